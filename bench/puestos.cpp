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
//    each, the ceiling that the link puts on saves queued on one key row
//    (one save at a time for the round trips it holds it).
// 3. The same curve on the server's socket: goal no failure.
// Failures are saves that showed a box or stored nothing.
//
// Needs the private test database server (as the tests do: ./test.sh or
// VRD_DB_INSTANCE=test scripts/db.sh setup, with VRD_DB_ENV pointing at its
// conexion.env). Arguments: seconds per point of the curves (default 8), the
// relay's delay in ms each way (default 10), saves counted in 1 (default 10).
// Final figures are to be taken on a quiet machine.
#include "bench/datos/procesospuesto.h"
#include "bench/datos/relevo.h"
#include "beneficiaries/ventanasbeneficiarios.h"
#include "core/conexion.h"
#include "core/config.h"
#include "services/ambulatory/frmprestacionesambulatorioabm.h"
#include "tests/support/arranque.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/guion.h"
#include "tests/support/registroservicio.h"
#include "tests/support/ventanas.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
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

// One visit of a new beneficiary through Aceptar, as a clerk types it: true
// when it showed no box and stored the visit.
bool GuardarVisita(frmPrestacionesAmbulatorioABM &f, prueba::GuionMensajes &guion, int serie, int puesto, int n)
{
    f.CmdNuevo->click();
    const QString numero = QStringLiteral("7%1%2%3")
                               .arg(serie % 10)
                               .arg(puesto, 2, 10, QLatin1Char('0'))
                               .arg(n, 8, 10, QLatin1Char('0'));
    prueba::TipearAfiliado(f, {numero, QStringLiteral("01"), QStringLiteral("F"), QStringLiteral("05/03/1990"),
                               QStringLiteral("PUESTO %1 %2 %3").arg(serie).arg(puesto).arg(n), QStringLiteral("DNI"),
                               QString::number(30000000 + puesto * 100000 + n)});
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
    if (!prueba::AbrirPrincipal(principal)) {
        salida << "sin ventana principal" << Qt::endl;
        return 1;
    }
    RegistrarVentanasBeneficiarios();
    RegistrarVentanasAmbulatorio();
    prueba::ValoresDeUsuario1();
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

// n workstations saving for the seconds given on cadena, started together.
Curva Correr(const QString &cadena, int n, double segundos, int serie)
{
    const banco::Largada l = banco::CorrerEnProcesos(QStringLiteral("puesto"), n, cadena,
                                                     {QString::number(serie), QString::number(segundos)});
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

// Round trips holding a key-lock row per transaction that took one, over the
// relay, read from what the program's connections register: from the
// request that takes the first key row to the commit, both counted.
class IdasBajoClave {
public:
    explicit IdasBajoClave(const prueba::Relevo &relevo) : m_relevo(relevo)
    {
        Conexion::FijarTrazaDelPrograma([this](const QString &texto) { Anotar(texto); });
    }
    ~IdasBajoClave() { Conexion::FijarTrazaDelPrograma({}); }
    void Reiniciar() { m_total = m_transacciones = 0; }
    double Media() const { return m_transacciones > 0 ? double(m_total) / m_transacciones : 0; }

private:
    void Anotar(const QString &texto)
    {
        if (texto == QLatin1String("BEGIN")) {
            m_desde = -1;
        } else if (texto == QLatin1String("COMMIT") || texto == QLatin1String("ROLLBACK")) {
            if (m_desde >= 0) {
                m_total += qint64(m_relevo.IdasYVueltas()) - m_desde + 1;
                ++m_transacciones;
            }
            m_desde = -1;
        } else if (m_desde < 0 && texto.contains(QLatin1String("CLAVES_BLOQUEO"), Qt::CaseInsensitive)) {
            m_desde = qint64(m_relevo.IdasYVueltas());
        }
    }
    const prueba::Relevo &m_relevo;
    qint64 m_desde = -1, m_total = 0, m_transacciones = 0;
};

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 4 && QByteArray(argv[1]) == "puesto")
        return Puesto(QString::fromLocal8Bit(argv[2]).toInt(), QString::fromLocal8Bit(argv[3]).toInt(),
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
    const QString cadenaEnlace = prueba::CadenaPorTcp(base.cadenaConexion(), enlace.Puerto());
    out << QStringLiteral("enlace: %1 ms por sentido; %2 s por punto de las curvas").arg(retardo).arg(segundos)
        << Qt::endl;
    bool cumple = true;

    double bajoClave = 0;
    {
        QMainWindow principal;
        if (!prueba::AbrirPrincipal(principal)) {
            out << "no se pudo mostrar la ventana principal" << Qt::endl;
            return 1;
        }
        RegistrarVentanasBeneficiarios();
        RegistrarVentanasAmbulatorio();
        prueba::ValoresDeUsuario1();
        prueba::GuionMensajes guion;
        frmPrestacionesAmbulatorioABM *f = AbrirVisitas(cadenaEnlace);
        IdasBajoClave idas(enlace);
        int fallidos = f && GuardarVisita(*f, guion, 9, 99, 0) ? 0 : 1;
        idas.Reiniciar();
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
    for (const bool porEnlace : {true, false}) {
        out << (porEnlace ? QStringLiteral("por el enlace:") : QStringLiteral("por el socket del servidor:"))
            << Qt::endl;
        for (const int n : {1, 2, 4, 8, 16}) {
            Curva c = Correr(porEnlace ? cadenaEnlace : base.cadenaConexion(), n, segundos, ++serie);
            // A save with no box that stored nothing is a failure too.
            const int guardadas = base.fila(QStringLiteral("SELECT COUNT(*) FROM AMBULATORIO WHERE id_beneficio LIKE ?"),
                                            {QStringLiteral("7%1%").arg(serie % 10)})
                                      .value(0)
                                      .toInt() -
                                  n; // each workstation's first save, before the count
            c.fallidos += qMax(0, c.guardados - guardadas);
            QString objetivo;
            bool ok = c.fallidos == 0;
            if (porEnlace && n == 8) {
                objetivo = QStringLiteral(" (objetivo >= %1, el doble de %2)").arg(2 * kHoyA8, 0, 'f', 1).arg(kHoyA8);
                ok = ok && c.porSegundo >= 2 * kHoyA8;
            } else if (porEnlace && n == 1) {
                objetivo = QStringLiteral(" (objetivo >= %1)").arg(kHoyA1, 0, 'f', 1);
                ok = ok && c.porSegundo >= kHoyA1;
            }
            // One key row, one save at a time through the round trips it holds it.
            const QString techo =
                porEnlace && bajoClave > 0
                    ? QStringLiteral("; techo del enlace sobre una fila de clave: %1/s")
                          .arg(1000.0 / (bajoClave * 2 * retardo), 0, 'f', 1)
                    : QString();
            cumple = cumple && ok;
            out << QStringLiteral("  %1 puestos: %2 guardados/s%3%4; %5 guardados, %6 fallidos (objetivo 0)%7")
                       .arg(n, 2)
                       .arg(c.porSegundo, 0, 'f', 1)
                       .arg(objetivo)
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
