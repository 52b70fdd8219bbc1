// Many clerks saving at once: workstations are processes of their own, each
// with the visit window open, saving visits of new beneficiaries back to back
// through its Aceptar (the checks before the transaction, then the save).
//
// 1. The round trips a visit save of a new beneficiary spends holding a row
//    of the key-lock table (CLAVES_BLOQUEO), from the request that takes the
//    first one to the commit that lets them go, counted over the bench's own
//    link (a relay adding the given delay each way) on the window's own
//    connection: goal at most 5; floor 5 (the request that takes the keys
//    with their maxima, the three inserts that carry the drawn keys and the
//    commit).
// 2. Saves per second of 1, 2, 4, 8 and 16 workstations over that link:
//    goal at 8 at least twice 3.4/s, and at 1 no slower than 1.6/s; beside
//    each, its floor and the ceiling that the link puts on saves queued on
//    one key row (one save at a time for the round trips it holds it).
// 3. The same curve on the server's socket, each beside its floor: goal no
//    failure.
// The floor of a point: a save of the window recorded right after it (its
// requests as the server's general log writes them, every value in place),
// replayed back to back by as many processes of the client library alone
// over the same link, each request as one request, each with a beneficiary
// of its own typed in place of the recorded one. Each replay ends in
// ROLLBACK where the save committed: its drawn keys are literal and the same
// in every replay, so none may stay (the test server writes its log at
// commit without waiting for the disk, so the two cost alike).
// Failures are saves that showed a box or stored nothing.
//
// Run it with scripts/bench.sh puestos [arguments] (the private test
// database server, as the tests use it). Arguments: seconds per point of the curves (default 8), the
// relay's delay in ms each way (default 10), saves counted in 1 (default 10).
// Final figures are to be taken on a quiet machine.
#include "bench/datos/pisocliente.h"
#include "bench/datos/procesospuesto.h"
#include "bench/datos/puestovisitas.h"
#include "tests/support/relevo.h"
#include "beneficiaries/ventanasbeneficiarios.h"
#include "core/conexion.h"
#include "core/config.h"
#include "services/ambulatory/frmprestacionesambulatorioabm.h"
#include "tests/support/arranque.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/guion.h"
#include "tests/support/idasbajoclave.h"
#include "tests/support/registroservicio.h"
#include "tests/support/ventanas.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMainWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>

using namespace vrd;

namespace {

// The goals the issue set against the figures of the code before it.
constexpr double kHoyA8 = 3.4;
constexpr double kHoyA1 = 1.6;
constexpr int kObjetivoIdasYVueltas = 5;

// Every window of the program reads its connection string here.
void UsarCadena(const QString &cadena)
{
    QDir().mkpath(QFileInfo(RutaArchivoConfig()).absolutePath());
    QFile f(RutaArchivoConfig());
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write("[Contador]\r\nValor=\r\n\r\n[Base]\r\nRuta=" + cadena.toLatin1() + "\r\n");
}

// The visit window open on cadena, ready to save new visits; null when it
// did not open.
frmPrestacionesAmbulatorioABM *AbrirVisitas(const QString &cadena)
{
    UsarCadena(cadena);
    frmPrestacionesAmbulatorioABM *f = prueba::AbrirRegistro<frmPrestacionesAmbulatorioABM>();
    if (f)
        f->strConexion = cadena;
    return f;
}

// What the clerk types for visit n of a workstation in a series: a
// beneficiary nobody else types, new each time. The program's workstations
// are 0 to 15 and the ones of the bench's own window 97 to 99; the floor's
// processes take 50 on.
struct Tipeados {
    QString numero, nombre, documento;
};
Tipeados TipeadosDe(int serie, int puesto, int n)
{
    return {QStringLiteral("7%1%2%3")
                .arg(serie % 10)
                .arg(puesto, 2, 10, QLatin1Char('0'))
                .arg(n, 8, 10, QLatin1Char('0')),
            QStringLiteral("PUESTO %1 %2 %3").arg(serie).arg(puesto).arg(n),
            QString::number(30000000 + puesto * 100000 + n)};
}
constexpr int kPuestoGrabado = 97;
constexpr int kPrimerPuestoPiso = 50;

// One visit of a new beneficiary through Aceptar, as a clerk types it: true
// when it showed no box and stored the visit.
bool GuardarVisita(frmPrestacionesAmbulatorioABM &f, prueba::GuionMensajes &guion, int serie, int puesto, int n)
{
    f.CmdNuevo->click();
    const Tipeados t = TipeadosDe(serie, puesto, n);
    prueba::TipearAfiliado(f, {t.numero, QStringLiteral("01"), QStringLiteral("F"), QStringLiteral("05/03/1990"),
                               t.nombre, QStringLiteral("DNI"), t.documento});
    f.TxtFechaAtencion->setText(QStringLiteral("01/03/2024"));
    f.cboProfesional->setText(QStringLiteral("GARCIA"));
    const int cajas = guion.cantidad();
    f.cmdAceptar_Click();
    return guion.cantidad() == cajas && f.intCodAmbulatorio > 0;
}

// A workstation (the program run again as "puesto", see
// bench/datos/procesospuesto.h): opens the window, saves once (what a
// program reads once), waits for the start, saves back to back for the
// seconds given and answers its saves, its failures and its ms.
int Puesto(int puesto, int serie, double segundos)
{
    const QString cadena = qEnvironmentVariable("VRD_BANCO_CADENA");
    QTemporaryDir carpeta;
    FijarCarpetaPrograma(carpeta.path());
    QMainWindow principal;
    QTextStream salida(stderr);
    if (!banco::PuestoDeVisitas(salida, principal))
        return 1;
    prueba::GuionMensajes guion;
    frmPrestacionesAmbulatorioABM *f = AbrirVisitas(cadena);
    int n = 0;
    if (!f || !GuardarVisita(*f, guion, serie, puesto, n++)) {
        salida << "sin ventana: " << guion.textos().join(QLatin1Char('/')) << Qt::endl;
        return 1;
    }
    banco::EsperarLargada();
    int guardados = 0, fallidos = 0;
    QElapsedTimer reloj;
    reloj.start();
    while (reloj.elapsed() < qint64(segundos * 1000))
        ++(GuardarVisita(*f, guion, serie, puesto, n++) ? guardados : fallidos);
    banco::DarResultado({QString::number(guardados), QString::number(fallidos), QString::number(reloj.elapsed())});
    CerrarTodasLasVentanas();
    Conexion::CerrarGuardadas();
    return 0;
}

struct Curva {
    int guardados = 0, fallidos = 0;
    double porSegundo = 0;
};

// The workstations' answers summed: saves, failures and saves per second
// over the longest run.
Curva Resumir(const banco::Largada &l)
{
    Curva c;
    double msMayor = 0;
    for (const QStringList &r : l.resultados) {
        if (r.size() < 3) {
            ++c.fallidos; // a workstation that never started
            continue;
        }
        c.guardados += r[0].toInt();
        c.fallidos += r[1].toInt();
        msMayor = qMax(msMayor, r[2].toDouble());
    }
    c.porSegundo = msMayor > 0 ? c.guardados * 1000.0 / msMayor : 0;
    return c;
}

// n workstations saving for the seconds given on cadena, started together.
Curva Correr(const QString &cadena, int n, double segundos, int serie)
{
    return Resumir(banco::CorrerEnProcesos(QStringLiteral("puesto"), n, cadena,
                                           {QString::number(serie), QString::number(segundos)}));
}

// One save of the window as the server received it (see the floor at the
// top): the requests of each session it used, in order, and the settings
// each session made before it.
struct Grabacion {
    int serie = 0;
    QList<QStringList> preambulos;       // per session, in the order they first speak in the save
    QList<QPair<int, QString>> pedidos;  // the session's number and the request
    QString error;
};

const QString kMarca = QStringLiteral("SELECT 'puestos: el guardado grabado empieza'");

// Which of the recorded requests a session sent before the save are its
// settings, which the replay's session makes first.
bool EsAjuste(const QString &sql)
{
    const QString m = sql.trimmed().toUpper();
    return m.startsWith(QLatin1String("SET ")) && !m.startsWith(QLatin1String("SET STATEMENT"));
}

// The window saves a first visit on a fresh connection (what a program reads
// once), then a second, recorded: the general log is on before any
// statement is prepared, so every execution is written with its values.
// The rows the second one stored go after, so that the replays insert them
// again. cadena: the server's socket (the requests are the same over any
// link).
Grabacion Grabar(prueba::BaseDePrueba &base, const QString &cadena, int serie)
{
    Grabacion g;
    g.serie = serie;
    Conexion::CerrarGuardadas();
    QList<banco::PeticionGrabada> peticiones;
    int visita = 0;
    {
        banco::LecturasDeUnaCorrida log(cadena);
        if (!log.ok()) {
            g.error = log.error();
            return g;
        }
        QMainWindow principal;
        const bool abierta = prueba::AbrirPrincipal(principal);
        prueba::ValoresDeUsuario1();
        prueba::GuionMensajes guion;
        frmPrestacionesAmbulatorioABM *f = abierta ? AbrirVisitas(cadena) : nullptr;
        const bool primera = f && GuardarVisita(*f, guion, serie, kPuestoGrabado, 0);
        banco::LeerConCliente(cadena, kMarca);
        const bool segunda = primera && GuardarVisita(*f, guion, serie, kPuestoGrabado, 1);
        visita = f ? f->intCodAmbulatorio : 0;
        peticiones = log.Peticiones();
        CerrarTodasLasVentanas();
        Conexion::CerrarGuardadas();
        if (!segunda) {
            g.error = QStringLiteral("el guardado no se grabo: ") + guion.textos().join(QLatin1Char('/'));
            return g;
        }
    }
    qsizetype marca = -1;
    for (qsizetype i = 0; i < peticiones.size() && marca < 0; ++i)
        if (peticiones[i].sql.trimmed() == kMarca)
            marca = i;
    if (marca < 0) {
        g.error = QStringLiteral("el registro general del servidor no tiene la marca");
        return g;
    }
    QList<quint64> sesiones;
    for (qsizetype i = marca + 1; i < peticiones.size(); ++i) {
        const banco::PeticionGrabada &p = peticiones[i];
        if (p.sesion == peticiones[marca].sesion)
            continue;
        if (!sesiones.contains(p.sesion)) {
            sesiones << p.sesion;
            QStringList ajustes;
            for (qsizetype k = 0; k < marca; ++k)
                if (peticiones[k].sesion == p.sesion && EsAjuste(peticiones[k].sql))
                    ajustes << peticiones[k].sql;
            g.preambulos << ajustes;
        }
        g.pedidos << qMakePair(int(sesiones.indexOf(p.sesion)), p.sql);
    }
    const Tipeados t = TipeadosDe(serie, kPuestoGrabado, 1);
    const int persona =
        base.fila(QStringLiteral("SELECT id_persona FROM PERSONA WHERE nro_documento = ?"), {t.documento}).value(0).toInt();
    if (!base.ejecutarSql(QStringLiteral("DELETE FROM AMBULATORIO WHERE c_ambulatorio = %1; "
                                         "DELETE FROM AFILIADO WHERE id_beneficio = '%2'; "
                                         "DELETE FROM BENEFICIO WHERE id_beneficio = '%2'; "
                                         "DELETE FROM PERSONA WHERE id_persona = %3;")
                              .arg(visita)
                              .arg(t.numero)
                              .arg(persona)))
        g.error = base.error();
    return g;
}

bool Escribir(const Grabacion &g, const QString &ruta)
{
    QJsonArray preambulos, pedidos;
    for (const QStringList &p : g.preambulos)
        preambulos << QJsonArray::fromStringList(p);
    for (const auto &[sesion, sql] : g.pedidos)
        pedidos << QJsonArray{sesion, sql};
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           f.write(QJsonDocument(QJsonObject{{QStringLiteral("serie"), g.serie},
                                             {QStringLiteral("preambulos"), preambulos},
                                             {QStringLiteral("pedidos"), pedidos}})
                       .toJson()) > 0;
}

Grabacion Leer(const QString &ruta)
{
    QFile f(ruta);
    Grabacion g;
    if (!f.open(QIODevice::ReadOnly)) {
        g.error = f.errorString();
        return g;
    }
    const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
    g.serie = o.value(QStringLiteral("serie")).toInt();
    for (const QJsonValue &p : o.value(QStringLiteral("preambulos")).toArray()) {
        QStringList ajustes;
        for (const QJsonValue &sql : p.toArray())
            ajustes << sql.toString();
        g.preambulos << ajustes;
    }
    for (const QJsonValue &p : o.value(QStringLiteral("pedidos")).toArray())
        g.pedidos << qMakePair(p.toArray().at(0).toInt(), p.toArray().at(1).toString());
    return g;
}

// A floor's workstation (the bench run again as "piso"): the recorded save's
// requests sent by the client library alone, on as many sessions as the
// window used, its own beneficiary in place of the recorded one, ended in
// ROLLBACK where the save committed; once before the start, then back to
// back for the seconds given. Answers as Puesto does.
int Piso(int puesto, const QString &archivo, double segundos)
{
    QTextStream salida(stderr);
    const Grabacion g = Leer(archivo);
    const QString cadena = qEnvironmentVariable("VRD_BANCO_CADENA");
    const Tipeados grabado = TipeadosDe(g.serie, kPuestoGrabado, 1), suyo = TipeadosDe(g.serie, kPrimerPuestoPiso + puesto, 1);
    std::vector<std::unique_ptr<banco::SesionCliente>> sesiones;
    for (const QStringList &ajustes : g.preambulos) {
        sesiones.push_back(std::make_unique<banco::SesionCliente>(cadena));
        for (const QString &sql : ajustes)
            sesiones.back()->Enviar(sql);
    }
    QList<QPair<int, QString>> pedidos;
    for (auto [sesion, sql] : g.pedidos) {
        if (sql.trimmed().compare(QLatin1String("COMMIT"), Qt::CaseInsensitive) == 0)
            sql = QStringLiteral("ROLLBACK");
        sql.replace(grabado.numero, suyo.numero).replace(grabado.nombre, suyo.nombre).replace(grabado.documento, suyo.documento);
        pedidos << qMakePair(sesion, sql);
    }
    QString error;
    auto repetir = [&] {
        for (const auto &[sesion, sql] : pedidos)
            if (!sesiones[size_t(sesion)]->Enviar(sql)) {
                error = sesiones[size_t(sesion)]->error() + QStringLiteral(" en: ") + sql.left(300);
                for (auto &s : sesiones)
                    s->Enviar(QStringLiteral("ROLLBACK"));
                return false;
            }
        return true;
    };
    if (!g.error.isEmpty() || pedidos.isEmpty() || !repetir()) {
        salida << "el piso no se repitio: " << g.error << error << Qt::endl;
        return 1;
    }
    banco::EsperarLargada();
    int hechos = 0, fallidos = 0;
    QElapsedTimer reloj;
    reloj.start();
    while (reloj.elapsed() < qint64(segundos * 1000))
        ++(repetir() ? hechos : fallidos);
    if (fallidos > 0)
        salida << "piso, " << fallidos << " fallidos; el ultimo: " << error << Qt::endl;
    banco::DarResultado({QString::number(hechos), QString::number(fallidos), QString::number(reloj.elapsed())});
    return 0;
}

// The floor of a point of n workstations, on cadena: a save recorded now,
// replayed by n processes of the client library alone (Piso).
// *pedidos gets the requests of the recorded save, *sesiones its sessions.
Curva CorrerPiso(prueba::BaseDePrueba &base, const QString &cadena, int n, double segundos, int serie,
                 const QString &archivo, QString *error, int *pedidos, int *sesiones)
{
    const Grabacion g = Grabar(base, base.cadenaConexion(), serie);
    if (!g.error.isEmpty() || !Escribir(g, archivo)) {
        *error = g.error.isEmpty() ? QStringLiteral("no se escribio ") + archivo : g.error;
        return {};
    }
    *pedidos = int(g.pedidos.size());
    *sesiones = int(g.preambulos.size());
    return Resumir(banco::CorrerEnProcesos(QStringLiteral("piso"), n, cadena, {archivo, QString::number(segundos)}));
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 4 && QByteArray(argv[1]) == "puesto")
        return Puesto(QString::fromLocal8Bit(argv[2]).toInt(), QString::fromLocal8Bit(argv[3]).toInt(),
                      QString::fromLocal8Bit(argv[4]).toDouble());
    if (argc > 4 && QByteArray(argv[1]) == "piso")
        return Piso(QString::fromLocal8Bit(argv[2]).toInt(), QString::fromLocal8Bit(argv[3]),
                    QString::fromLocal8Bit(argv[4]).toDouble());
    QTextStream out(stdout);
    const double segundos = argc > 1 ? qMax(1.0, QString::fromLocal8Bit(argv[1]).toDouble()) : 8;
    const int retardo = argc > 2 ? qMax(0, QString::fromLocal8Bit(argv[2]).toInt()) : 10;
    const int contados = argc > 3 ? qMax(1, QString::fromLocal8Bit(argv[3]).toInt()) : 10;

    prueba::BaseDePrueba base(QStringLiteral("bench_puestos"), prueba::OpcionesBase{true});
    if (!base.ok() || !base.ejecutarSql(QString::fromUtf8(prueba::kAsignacionUsuario1) + QStringLiteral(
                          "DELETE FROM REL_PROFESIONALESXPRESTADOR; DELETE FROM PROFESIONAL;"
                          "INSERT INTO PROFESIONAL (C_PROFESIONAL, D_APELLIDOYNOMBRE, N_ACTIVO) VALUES (1, 'GARCIA', 1);"
                          "INSERT INTO REL_PROFESIONALESXPRESTADOR (C_PRESTADOR, C_PROFESIONAL, N_ACTIVO) "
                          "VALUES (5, 1, 1);"))) {
        out << "sin base de prueba: " << base.error() << Qt::endl;
        return 1;
    }
    FijarCarpetaPrograma(base.carpetaPrograma());
    const quint16 puertoServidor = quint16(LeerCadenaConexion(base.cadenaConexion()).puerto);
    prueba::Relevo enlace(puertoServidor, retardo);
    const QString cadenaEnlace = prueba::PorTcp(base.cadenaConexion(), enlace.Puerto());
    out << QStringLiteral("enlace: %1 ms por sentido; %2 s por punto de las curvas").arg(retardo).arg(segundos)
        << Qt::endl;
    bool cumple = true;

    double bajoClave = 0;
    {
        QMainWindow principal;
        if (!banco::PuestoDeVisitas(out, principal))
            return 1;
        prueba::GuionMensajes guion;
        frmPrestacionesAmbulatorioABM *f = AbrirVisitas(cadenaEnlace);
        prueba::IdasBajoClave idas(enlace);
        idas.medir = true;
        int fallidos = f && GuardarVisita(*f, guion, 9, 99, 0) ? 0 : 1;
        idas.porTransaccion.clear();
        QElapsedTimer reloj;
        reloj.start();
        for (int i = 1; f && i <= contados; ++i)
            fallidos += GuardarVisita(*f, guion, 9, 99, i) ? 0 : 1;
        const double ms = double(reloj.elapsed()) / contados;
        bajoClave = idas.Media();
        const bool ok = bajoClave > 0 && bajoClave <= kObjetivoIdasYVueltas && fallidos == 0 && f;
        cumple = cumple && ok;
        out << QStringLiteral("idas y vueltas con una fila de CLAVES_BLOQUEO tomada, por guardado de una visita "
                              "(beneficiario nuevo): %1 (objetivo <= %2; piso 5: la toma con sus maximos, los tres "
                              "insert que llevan las claves y el commit)%3; Aceptar en %4 ms por el enlace; "
                              "%5 fallidos")
                   .arg(bajoClave, 0, 'f', 1)
                   .arg(kObjetivoIdasYVueltas)
                   .arg(ok ? QString() : QStringLiteral(" NO cumplido"))
                   .arg(ms, 0, 'f', 0)
                   .arg(fallidos)
            << Qt::endl;
        CerrarTodasLasVentanas();
        Conexion::CerrarGuardadas();
    }

    int serie = 0;
    const QString grabacion = QDir(base.carpetaPrograma()).filePath(QStringLiteral("guardado-grabado.json"));
    for (const bool porEnlace : {true, false}) {
        out << (porEnlace ? QStringLiteral("por el enlace:") : QStringLiteral("por el socket del servidor:"))
            << Qt::endl;
        for (const int n : {1, 2, 4, 8, 16}) {
            const QString cadena = porEnlace ? cadenaEnlace : base.cadenaConexion();
            Curva c = Correr(cadena, n, segundos, ++serie);
            // A save with no box that stored nothing is a failure too. The
            // series' workstations are 00 to 15 (the bench's own window
            // saves as 97 to 99).
            const int guardadas = base.fila(QStringLiteral("SELECT COUNT(*) FROM AMBULATORIO WHERE id_beneficio "
                                                           "BETWEEN ? AND ?"),
                                            {QStringLiteral("7%100").arg(serie % 10), QStringLiteral("7%116").arg(serie % 10)})
                                      .value(0)
                                      .toInt() -
                                  n; // each workstation's first save, before the count
            c.fallidos += qMax(0, c.guardados - guardadas);
            QString errorPiso;
            int pedidos = 0, sesiones = 0;
            const Curva piso = CorrerPiso(base, cadena, n, segundos, serie, grabacion, &errorPiso, &pedidos, &sesiones);
            QString objetivo;
            bool ok = c.fallidos == 0;
            if (porEnlace && n == 8) {
                objetivo = QStringLiteral(" (objetivo >= %1, el doble de %2)").arg(2 * kHoyA8, 0, 'f', 1).arg(kHoyA8);
                ok = ok && c.porSegundo >= 2 * kHoyA8;
            } else if (porEnlace && n == 1) {
                objetivo = QStringLiteral(" (objetivo >= %1)").arg(kHoyA1, 0, 'f', 1);
                ok = ok && c.porSegundo >= kHoyA1;
            }
            const QString delPiso =
                errorPiso.isEmpty()
                    ? QStringLiteral("; piso, el mismo guardado (%5 pedidos en %6 sesiones) repetido por el "
                                     "cliente C en %1 procesos: %2/s (%3 repetidos, %4 fallidos)")
                          .arg(n)
                          .arg(piso.porSegundo, 0, 'f', 1)
                          .arg(piso.guardados)
                          .arg(piso.fallidos)
                          .arg(pedidos)
                          .arg(sesiones)
                    : QStringLiteral("; piso NO medido: ") + errorPiso;
            // One key row, one save at a time through the round trips it holds it.
            const QString techo =
                porEnlace && bajoClave > 0
                    ? QStringLiteral("; techo del enlace sobre una fila de clave: %1/s")
                          .arg(1000.0 / (bajoClave * 2 * retardo), 0, 'f', 1)
                    : QString();
            cumple = cumple && ok;
            out << QStringLiteral("  %1 puestos: %2 guardados/s%3%4%5; %6 guardados, %7 fallidos (objetivo 0)%8")
                       .arg(n, 2)
                       .arg(c.porSegundo, 0, 'f', 1)
                       .arg(objetivo)
                       .arg(delPiso)
                       .arg(techo)
                       .arg(c.guardados)
                       .arg(c.fallidos)
                       .arg(ok ? QString() : QStringLiteral(" NO cumplido"))
                << Qt::endl;
        }
    }
    out << (cumple ? "objetivos cumplidos" : "objetivos NO cumplidos") << Qt::endl;
    return cumple ? 0 : 2;
}
