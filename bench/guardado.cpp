// N workstations (processes of their own, each with its own connection, as
// every clerk's program: each keeps its own prepared statements and key-lock
// rows) saving M rows each through the save runner, into one table and into
// a parent-and-child pair;
// prints saves per second (best of three rounds), failures, boxes and the
// tries run again (all rounds) for N = 1, 2, 4 and 8. Goal: no failure at any
// N, and throughput at 8 not below that at 1.
// Then the mix of a working day on a fresh database: 16 workstations each
// storing stays for new beneficiaries (the first header save, which takes the
// person's and the stay's keys) and, on each stay, the detail saves as the
// editors run them (the stay's row locked, its link rows read with a locking
// read, a row added: a diagnosis, a care area, a medication), the medication's
// correction as the editor stores it (the entry as read compared under its
// lock) and a header edit; ten rounds, each on emptied tables; then the same
// with 32 workstations; then both again with the server's room for prepared
// statements (max_prepared_stmt_count) set to 300 for all of them, set back
// after. Prints failed saves beside their goal of 0.
// Needs the private test database server (as the tests do: ./test.sh or
// VRD_DB_INSTANCE=test scripts/db.sh setup, with VRD_DB_ENV pointing at its
// conexion.env).
// Usage: bench_guardado [M [E]]  (M defaults to 200; E, stays per workstation
// and round of the mix, to 10)
#include "core/guardado.h"
#include "beneficiaries/afiliados.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "bench/datos/cajascontadas.h"
#include "bench/datos/procesospuesto.h"
#include "core/registroleido.h"
#include "services/medication/medicacion.h"
#include "tests/support/basedeprueba.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <algorithm>
#include <functional>

using namespace vrd;

namespace {

constexpr int kRondas = 3;
// The server's room for prepared statements in the mix's last runs: far below
// what 16 workstations keep prepared between them.
constexpr int kLugarEscaso = 300;

qint32 NuevaFila(Conexion &con, const QString &tabla, const QStringList &resto)
{
    Prestacion p;
    p.conConexion = &con;
    p.strTabla = tabla;
    p.strCampoCodigo = QStringLiteral("id");
    const qint32 maximo = p.Maximo();
    if (maximo < 0)
        return -1;
    // The bench's own tables: their rows name their columns.
    const QStringList columnas = tabla == QLatin1String("hijo")
                                     ? QStringList{QStringLiteral("id"), QStringLiteral("padre"), QStringLiteral("quien")}
                                     : QStringList{QStringLiteral("id"), QStringLiteral("quien")};
    p.propiedades = FilaEscrita::Con(columnas, ValoresDeTextos(QStringList{QString::number(maximo + 1)} + resto));
    return p.Insertar() ? maximo + 1 : -1;
}

struct Resultado {
    int guardados = 0;
    int fallidos = 0;
    int repeticiones = 0;
    int cajas = 0;
    qint64 ms = 0;
    QString primeraCaja;
};

struct Contadores {
    int guardados = 0, fallidos = 0, cuerpos = 0;

    // One save through the runner, counted.
    bool Guardar(Conexion &con, const std::function<bool()> &cuerpo)
    {
        const bool ok = EjecutarGuardado(
            con,
            [&] {
                ++cuerpos;
                return cuerpo();
            },
            QStringLiteral("bench"));
        ++(ok ? guardados : fallidos);
        return ok;
    }
};

// The workstations, each a process of its own (the program run again as
// "puesto", see PuestoHijo), started at once; que names the work each does
// (serie, padre e hijo, or the mix) and cuantos how much of it.
Resultado Correr(const QString &cadena, int puestos, const QString &que, int cuantos)
{
    const banco::Largada l =
        banco::CorrerEnProcesos(QStringLiteral("puesto"), puestos, cadena, {que, QString::number(cuantos)});
    Resultado r;
    r.ms = l.ms;
    for (const QStringList &campos : l.resultados) {
        if (campos.size() < 4) {
            // A workstation that never reported saved nothing it was given.
            r.fallidos += cuantos;
            continue;
        }
        r.guardados += campos[0].toInt();
        r.fallidos += campos[1].toInt();
        r.repeticiones += campos[2].toInt();
        r.cajas += campos[3].toInt();
        if (r.primeraCaja.isEmpty() && campos.size() > 4)
            r.primeraCaja = campos[4];
    }
    return r;
}

// The stay's row locked, as every detail editor's save begins; false when it
// is not there.
bool BloquearEstadia(Conexion &con, qint64 estadia)
{
    Prestacion p;
    p.conConexion = &con;
    p.strTabla = QStringLiteral("INTERNACION");
    p.strCamposTabla = QStringLiteral("C_INTERNACION");
    p.strCondicion = QStringLiteral("C_INTERNACION = ?");
    p.parametros = {estadia};
    return p.SeleccionBloqueada() && !p.regCampos->Eof();
}

// Rows of a link table under a condition, read as the editors read them
// inside their saves (locking); -1 when the read failed.
int ContarBloqueando(Conexion &con, const QString &tabla, const QString &condicion, const QVariantList &valores)
{
    Prestacion p;
    p.conConexion = &con;
    p.strTabla = tabla;
    p.strCamposTabla = QStringLiteral("1");
    p.strCondicion = condicion;
    p.parametros = valores;
    return p.SeleccionBloqueada() ? p.regCampos->RecordCount() : -1;
}

bool Insertar(Conexion &con, const QString &tabla, const QStringList &valores)
{
    Prestacion p;
    p.conConexion = &con;
    p.strTabla = tabla;
    // The bench's rows write "null" for NULL.
    for (const QString &v : valores)
        p.propiedades << (v == QLatin1String("null") ? QVariant() : QVariant(v));
    return p.Insertar();
}

// One workstation's stay: its first save (a new beneficiary, the stay's key),
// its detail saves and a header edit; each save through the runner. Counts
// the saves, the failed ones and the bodies run.
void JornadaDeEstadia(Conexion &con, int puesto, int n, Contadores &c)
{
    const QString beneficio =
        QStringLiteral("6%1%2").arg(puesto, 2, 10, QLatin1Char('0')).arg(n, 9, 10, QLatin1Char('0'));
    const DatosAfiliado datos{beneficio,
                              QStringLiteral("00"),
                              QStringLiteral("M"),
                              QStringLiteral("01/01/1980"),
                              QStringLiteral("PUESTO %1 PACIENTE %2").arg(puesto).arg(n),
                              QStringLiteral("DNI"),
                              QString::number(30000000 + puesto * 10000 + n)};
    const QDate ingreso(2024, 3, 1);
    qint64 estadia = 0;
    auto guardar = [&](const std::function<bool()> &cuerpo) { return c.Guardar(con, cuerpo); };
    const bool guardada = guardar([&] {
        ResolucionAfiliado r;
        QString numero;
        if (!ResolverBeneficio(con, false, datos, OpcionesResolucion{}, QString(), &r, &numero))
            return false;
        Prestacion p;
        p.conConexion = &con;
        p.strTabla = QStringLiteral("INTERNACION");
        p.strCampoCodigo = QStringLiteral("c_internacion");
        const qint32 maximo = p.Maximo();
        if (maximo < 0)
            return false;
        estadia = maximo + 1;
        const QString kN = QStringLiteral("null");
        return Insertar(con, QStringLiteral("INTERNACION"),
                        {QString::number(estadia),
                         kN,
                         QStringLiteral("5"),
                         QStringLiteral("1"),
                         kN,
                         kN,
                         QStringLiteral("1"),
                         kN,
                         kN,
                         numero,
                         QStringLiteral("00"),
                         QString::number(n),
                         kN,
                         kN,
                         TextoFecha(ingreso),
                         QStringLiteral("08:00"),
                         kN,
                         QStringLiteral("00:00"),
                         kN,
                         QStringLiteral("0"),
                         kN,
                         kN,
                         kN,
                         kN,
                         kN,
                         QStringLiteral("0"),
                         QStringLiteral("0"),
                         QStringLiteral("0"),
                         QStringLiteral("0"),
                         QStringLiteral("1")});
    });
    if (!guardada)
        return;
    // The principal admission diagnosis: the principal ones read first.
    guardar([&] {
        if (!BloquearEstadia(con, estadia))
            return false;
        if (ContarBloqueando(con, QStringLiteral("REL_DIAGNOSTICOSXINTERNACION"),
                             QStringLiteral("C_INTERNACION = ? AND m_tipo_diagnostico = 1 AND M_TIPO_DIAGNO_IN_EG = 1"),
                             {estadia}) != 0)
            return false;
        return Insertar(con, QStringLiteral("REL_DIAGNOSTICOSXINTERNACION"),
                        {QString::number(estadia), QStringLiteral("1"), QStringLiteral("A01"), QStringLiteral("1"),
                         QStringLiteral("1"), QStringLiteral("1")});
    });
    // The first care area: the open periods and the stay's periods read first.
    guardar([&] {
        if (!BloquearEstadia(con, estadia))
            return false;
        if (ContarBloqueando(con, QStringLiteral("DIA_ESTADIA_INTERNACION"),
                             QStringLiteral("C_INTERNACION = ? AND F_FECHA_EGRESO_AREA IS NULL"), {estadia}) != 0 ||
            ContarBloqueando(con, QStringLiteral("DIA_ESTADIA_INTERNACION"), QStringLiteral("C_INTERNACION = ?"),
                             {estadia}) != 0)
            return false;
        return Insertar(con, QStringLiteral("DIA_ESTADIA_INTERNACION"),
                        {QString::number(estadia), QStringLiteral("PISO"), TextoFecha(ingreso), QStringLiteral("08:00"),
                         QStringLiteral("null"), QStringLiteral("null"), QStringLiteral("0"), QStringLiteral("1")});
    });
    // A medication entry, as the medication editor stores it, then its dose
    // corrected: the editor's read of the entry, then its save.
    EntradaMedicacion e;
    e.monodroga = 1;
    e.dosis = QStringLiteral("1.5");
    e.fecha = ingreso.addDays(1);
    e.hora = QStringLiteral("09:00");
    qint32 entrada = 0;
    guardar([&] {
        return InsertarMedicacion(con, VarianteMedicacion::Internacion, estadia, e, &entrada) ==
               ResultadoMedicacion::Guardado;
    });
    const std::optional<RegistroLeido> leida = LeerRegistro(
        con, QStringLiteral("MEDICACION"), {QStringLiteral("C_MEDICACION")}, {entrada}, ColumnasMedicacionMostradas());
    e.dosis = QStringLiteral("2");
    guardar([&] {
        return leida && ActualizarMedicacion(con, VarianteMedicacion::Internacion, estadia, entrada, *leida, e) ==
                            ResultadoMedicacion::Guardado;
    });
    // A header edit: the stay's row locked, then written.
    guardar([&] {
        if (!BloquearEstadia(con, estadia))
            return false;
        return con.Ejecutar(QStringLiteral("UPDATE INTERNACION SET n_nro_historia_clinica = ? WHERE C_INTERNACION = ?"),
                            {1000 + n, estadia}) == 1;
    });
}

// One workstation's work as a child process: its connection opened, then,
// at the start, que done cuantos times; its result line is the saves, the
// failed ones, the bodies run again and the boxes shown (and the first one).
int PuestoHijo(int puesto, const QString &que, int cuantos)
{
    banco::CajasContadas cajas;
    InstalarServicioMensajes(&cajas);
    std::unique_ptr<Conexion> con;
    try {
        con = AbrirConexion(qEnvironmentVariable("VRD_BANCO_CADENA"));
    } catch (const ErrorVrd &) {
    }
    banco::EsperarLargada();
    Contadores c;
    const QString quien = QStringLiteral("p%1").arg(puesto);
    for (int n = 0; n < cuantos; ++n) {
        if (!con) {
            ++c.fallidos;
            continue;
        }
        if (que == QLatin1String("mezcla")) {
            try {
                JornadaDeEstadia(*con, puesto, n, c);
            } catch (const ErrorVrd &) {
                ++c.fallidos;
            }
            continue;
        }
        c.Guardar(*con, [&] {
            if (que == QLatin1String("serie"))
                return NuevaFila(*con, QStringLiteral("serie"), {quien}) > 0;
            const qint32 padre = NuevaFila(*con, QStringLiteral("padre"), {quien});
            return padre > 0 && NuevaFila(*con, QStringLiteral("hijo"), {QString::number(padre), quien}) > 0;
        });
    }
    InstalarServicioMensajes(nullptr);
    banco::DarResultado({QString::number(c.guardados), QString::number(c.fallidos),
                         QString::number(c.cuerpos - c.guardados - c.fallidos), QString::number(cajas.cajas),
                         QString(cajas.primera).replace(QStringLiteral("\r\n"), QStringLiteral(" / "))
                             .replace(QLatin1Char('\n'), QLatin1Char(' '))});
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc > 4 && QByteArray(argv[1]) == "puesto")
        return PuestoHijo(QString::fromLocal8Bit(argv[2]).toInt(), QString::fromLocal8Bit(argv[3]),
                          QString::fromLocal8Bit(argv[4]).toInt());
    QTextStream out(stdout);
    const int filas = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 200;
    const int estadias = argc > 2 ? qMax(1, QString::fromLocal8Bit(argv[2]).toInt()) : 10;

    prueba::BaseDePrueba base(QStringLiteral("bench_guardado"));
    if (!base.ok()) {
        out << "sin base de prueba: " << base.error() << Qt::endl;
        return 1;
    }
    if (!base.ejecutarSql(QStringLiteral("CREATE TABLE serie (id INT PRIMARY KEY, quien VARCHAR(10));"
                                         "CREATE TABLE padre (id INT PRIMARY KEY, quien VARCHAR(10));"
                                         "CREATE TABLE hijo (id INT PRIMARY KEY, padre INT NOT NULL, quien VARCHAR(10),"
                                         " KEY ix_hijo_padre (padre));"
                                         // The monodrug the medication entries name.
                                         "INSERT INTO MONODROGA (C_MONODROGA, DESCRIPCION) VALUES (1, 'BANCO');"))) {
        out << "no se pudieron crear las tablas" << Qt::endl;
        return 1;
    }
    // The boxes the workstations showed, and the first one's text.
    int cajas = 0;
    QString primeraCaja;
    auto anotarCajas = [&](const Resultado &r) {
        cajas += r.cajas;
        if (primeraCaja.isEmpty())
            primeraCaja = r.primeraCaja;
    };

    out << "guardados por puesto: " << filas << Qt::endl;
    out << "objetivo: 0 fallidos en todo N; guardados/s a 8 puestos no menos que a 1" << Qt::endl;
    bool cumple = true;
    for (const bool conHijo : {false, true}) {
        out << (conHijo ? "padre e hijo" : "una tabla") << Qt::endl;
        double aUno = 0;
        for (const int puestos : {1, 2, 4, 8}) {
            // The best of a few rounds: the machine's other load only ever slows a round down.
            const int cajasAntes = cajas;
            Resultado r;
            double porSegundo = 0;
            for (int ronda = 0; ronda < kRondas; ++ronda) {
                base.ejecutarSql(QStringLiteral("DELETE FROM serie; DELETE FROM padre; DELETE FROM hijo;"));
                const Resultado esta = Correr(base.cadenaConexion(), puestos,
                                              conHijo ? QStringLiteral("hijo") : QStringLiteral("serie"), filas);
                anotarCajas(esta);
                porSegundo = std::max(porSegundo, esta.ms > 0 ? esta.guardados * 1000.0 / esta.ms : 0);
                r.guardados += esta.guardados;
                r.fallidos += esta.fallidos;
                r.repeticiones += esta.repeticiones;
            }
            if (puestos == 1)
                aUno = porSegundo;
            const int cajasAhora = cajas - cajasAntes;
            cumple = cumple && r.fallidos == 0 && cajasAhora == 0 && (puestos != 8 || porSegundo >= aUno);
            out << QStringLiteral(
                       "  N=%1: %2 guardados, %3 fallidos, %4 cajas, %5 repetidos, %6 guardados/s (mejor ronda)")
                       .arg(puestos)
                       .arg(r.guardados)
                       .arg(r.fallidos)
                       .arg(cajasAhora)
                       .arg(r.repeticiones)
                       .arg(porSegundo, 0, 'f', 0)
                << Qt::endl;
        }
    }

    // The mix, on a fresh database every round: the tables emptied and no
    // table keyed yet; 16 workstations, then 32. Then the same with the
    // server's room for prepared statements (for all its sessions together)
    // far below what the workstations keep prepared between them.
    constexpr int kRondasMezcla = 10;
    const auto mezcla = [&](int puestosMezcla) {
        out << "mezcla: " << puestosMezcla << " puestos, " << estadias
            << " internaciones por puesto y ronda (alta, diagnostico, area, medicacion y su correccion, edicion), "
            << kRondasMezcla << " rondas" << Qt::endl;
        const int cajasAntes = cajas;
        Resultado r;
        for (int ronda = 0; ronda < kRondasMezcla; ++ronda) {
            base.ejecutarSql(QStringLiteral(
                "DELETE FROM INTERNACION; DELETE FROM REL_DIAGNOSTICOSXINTERNACION; DELETE FROM DIA_ESTADIA_INTERNACION;"
                "DELETE FROM MEDICACIONXINTERNACION; DELETE FROM MEDICACION; DELETE FROM AFILIADO; DELETE FROM PERSONA;"
                "DELETE FROM BENEFICIO; DELETE FROM CLAVES_BLOQUEO WHERE vch_tabla <> '*';"));
            const Resultado esta = Correr(base.cadenaConexion(), puestosMezcla, QStringLiteral("mezcla"), estadias);
            anotarCajas(esta);
            r.guardados += esta.guardados;
            r.fallidos += esta.fallidos;
            r.repeticiones += esta.repeticiones;
            r.ms += esta.ms;
        }
        const int cajasAhora = cajas - cajasAntes;
        cumple = cumple && r.fallidos == 0 && cajasAhora == 0;
        out << QStringLiteral("  N=%1: %2 guardados, %3 fallidos (objetivo 0), %4 cajas, %5 repetidos, %6 guardados/s")
                   .arg(puestosMezcla)
                   .arg(r.guardados)
                   .arg(r.fallidos)
                   .arg(cajasAhora)
                   .arg(r.repeticiones)
                   .arg(r.ms > 0 ? r.guardados * 1000.0 / r.ms : 0, 0, 'f', 0)
            << Qt::endl;
    };
    for (const int puestosMezcla : {16, 32})
        mezcla(puestosMezcla);
    {
        const prueba::AjusteGlobal lugar(QStringLiteral("max_prepared_stmt_count"), QString::number(kLugarEscaso));
        if (!lugar.ok()) {
            out << "lugar escaso no disponible: " << lugar.error() << Qt::endl;
            cumple = false;
        } else {
            out << "con lugar para " << kLugarEscaso
                << " sentencias preparadas en el servidor (max_prepared_stmt_count)" << Qt::endl;
            for (const int puestosMezcla : {16, 32})
                mezcla(puestosMezcla);
        }
    }
    if (cajas > 0)
        out << "primera caja: " << primeraCaja << Qt::endl;
    out << (cumple ? "objetivo cumplido" : "objetivo NO cumplido") << Qt::endl;
    return cumple ? 0 : 2;
}
