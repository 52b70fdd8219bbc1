// What a save and a long list cost in round trips, on the connections the
// program keeps.
//
// 1. The visit save through its window (Aceptar: the checks before the
//    transaction, then the save runner), for a new beneficiary each time,
//    once the program runs: client requests (counted by a relay that sees
//    every packet), connections opened, and statements the server ran
//    (Questions), per save, beside the statements the visit's own steps
//    need (goal: requests <= 1.5 x those; connections opened: 0).
//    The same three figures for other saves, each run as its window runs it
//    (the kept connection taken with AbrirConexion, the body inside the save
//    runner): a new hospitalisation for a new beneficiary, the first care
//    area period of that stay, a medication entry on it (the medication
//    editor's body), a new institution provider, a principal
//    diagnosis through the visit's editor and a new beneficiary through its
//    window; their goal is requests <= 1.5 x the statements the server ran
//    for them, with no connection opened.
// 2. The same save and a Ctrl+End over a 100,000-row list, timed through a
//    local TCP relay that holds every packet 10 ms in each direction (a
//    slow link), beside the same on the server's socket (goal: a visit save
//    in 0.4 s or less over that link).
//
// The relay (tests/support/relevo.h) is on the loopback address only: each
// chunk of bytes, either way, leaves it 10 ms after it came in, however many
// are on their way (a link's latency).
// Needs the private test database server (as the tests do: ./test.sh or
// VRD_DB_INSTANCE=test scripts/db.sh setup, with VRD_DB_ENV pointing at its
// conexion.env). Arguments: saves per figure (default 10), the relay's delay
// in ms each way (default 10).
#include "bench/datos/datosbanco.h"
#include "bench/datos/puestovisitas.h"
#include "beneficiaries/frmprestadorafiliadoabm.h"
#include "beneficiaries/ventanasbeneficiarios.h"
#include "core/conexion.h"
#include "core/config.h"
#include "core/guardado.h"
#include "core/ui/combo.h"
#include "core/ui/grilla.h"
#include "core/ui/grillaclaves.h"
#include "core/ui/listapaginada.h"
#include "core/ui/tablascodigo.h"
#include "core/ui/ventanaspornombre.h"
#include "core/valores.h"
#include "providers/datosprestador.h"
#include "services/ambulatory/frmdiagnosticosabm.h"
#include "services/ambulatory/frmprestacionesambulatorioabm.h"
#include "services/inpatient/datosinternacion.h"
#include "services/inpatient_details/datosdiasestadia.h"
#include "services/medication/medicacion.h"
#include "services/shared/parcodigo.h"
#include "tests/support/arranque.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/diagnosticonuevo.h"
#include "tests/support/guion.h"
#include "tests/support/internacionnueva.h"
#include "tests/support/registroservicio.h"
#include "tests/support/relevo.h"
#include "tests/support/ventanas.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPushButton>
#include <QTextStream>

#include <algorithm>
#include <vector>

using namespace vrd;
using prueba::PorTcp;
using prueba::UsarCadena;

namespace {

// The visit's own steps for a new visit of a beneficiary not yet recorded:
// the kinship check, the professional check, the beneficiary look-up, the
// one-visit-per-day select and count, the transaction's begin, the benefit
// and person look-ups, the BENEFICIO, PERSONA and AFILIADO rows (each a
// field template and an insert, the person's key a maximum), the duplicate
// test, the visit's key, its template and insert, and the commit.
constexpr int kSentenciasDeLaVisita = 1 + 1 + 1 + 2 + 1 + 2 + 2 + 3 + 2 + 1 + 1 + 2 + 1;

// The stored visits the diagnosis saves go to, one each.
constexpr int kPrimeraVisitaDiagnostico = 900000;

struct Medida {
    double ms = 0;         // per save, the mean
    double pedidos = 0;    // client requests per save
    double aperturas = 0;  // connections opened per save
    double sentencias = 0; // statements the server ran per save
    int fallidas = 0;
};

// One line per save: requests, statements and connections opened beside
// their goals (requests <= 1.5 x the server's statements; no connection).
void Imprimir(QTextStream &out, const QString &nombre, const Medida &m)
{
    const double tope = 1.5 * m.sentencias;
    out << QStringLiteral("%1: %2 pedidos del cliente (objetivo <= %3, 1,5 x las sentencias)%4; "
                          "%5 sentencias en el servidor; %6 conexiones abiertas (objetivo 0)%7; %8 fallidos")
               .arg(nombre)
               .arg(m.pedidos, 0, 'f', 1)
               .arg(tope, 0, 'f', 1)
               .arg(m.pedidos <= tope ? QString() : QStringLiteral(" NO cumplido"))
               .arg(m.sentencias, 0, 'f', 1)
               .arg(m.aperturas, 0, 'f', 2)
               .arg(m.aperturas == 0 ? QString() : QStringLiteral(" NO cumplido"))
               .arg(m.fallidas)
        << Qt::endl;
}

// Saves counted: n after one left out (what a program reads once); preparar
// runs before each outside the figures, guardar is the save, timed. pedidos
// reads the client requests the relay the connection string goes through
// has seen.
struct Contador {
    std::function<quint64()> pedidos;
    banco::SentenciasServidor &sentencias;
    const QString cadena;

    Medida contar(int n, const std::function<void(int)> &preparar, const std::function<bool(int)> &guardar)
    {
        Medida m;
        quint64 pedidosTotal = 0, aperturasTotal = 0;
        qint64 preguntasTotal = 0, nsTotal = 0;
        for (int i = 0; i <= n; ++i) {
            preparar(i);
            const quint64 pedidosAntes = pedidos();
            const quint64 aperturasAntes = Conexion::Aperturas();
            const qint64 preguntasAntes = sentencias.Enviadas();
            QElapsedTimer reloj;
            reloj.start();
            const bool ok = guardar(i);
            const qint64 ns = reloj.nsecsElapsed();
            const quint64 enviados = pedidos() - pedidosAntes;
            const quint64 aperturas = Conexion::Aperturas() - aperturasAntes;
            const qint64 preguntas = sentencias.Enviadas() - preguntasAntes;
            if (i == 0)
                continue;
            m.fallidas += ok ? 0 : 1;
            nsTotal += ns;
            pedidosTotal += enviados;
            aperturasTotal += aperturas;
            preguntasTotal += preguntas;
        }
        m.ms = double(nsTotal) / 1e6 / n;
        m.pedidos = double(pedidosTotal) / n;
        m.aperturas = double(aperturasTotal) / n;
        m.sentencias = double(preguntasTotal) / n;
        return m;
    }
    // A data module's body as its window runs it: the kept connection
    // taken for the save, the body inside the save runner.
    Medida medir(int n, const std::function<bool(Conexion &, int)> &guardar)
    {
        return contar(
            n, [](int) {},
            [&](int i) {
                auto con = AbrirConexion(cadena);
                return guardar(*con, i);
            });
    }
};

// n visit saves through the window on the counter's connection string, each
// for a new beneficiary (numero counts them over the whole run).
Medida Visitas(Contador c, int n, int &numero, prueba::GuionMensajes &guion)
{
    UsarCadena(c.cadena);
    frmPrestacionesAmbulatorioABM *f = prueba::AbrirRegistro<frmPrestacionesAmbulatorioABM>();
    Medida m;
    if (!f) {
        m.fallidas = n;
        return m;
    }
    f->strConexion = c.cadena;
    // The clerk's Nuevo and typing come first, outside the figures: what
    // is counted and timed is Aceptar alone.
    int cajas = 0;
    m = c.contar(
        n,
        [&](int) {
            ++numero;
            f->CmdNuevo->click();
            prueba::TipearAfiliado(*f, {QStringLiteral("7%1").arg(numero, 11, 10, QLatin1Char('0')),
                                        QStringLiteral("01"), QStringLiteral("F"), QStringLiteral("05/03/1990"),
                                        QStringLiteral("BANCO %1").arg(numero), QStringLiteral("DNI"),
                                        QString::number(40000000 + numero)});
            f->TxtFechaAtencion->setText(QStringLiteral("01/03/2024"));
            f->cboProfesional->setText(QStringLiteral("GARCIA"));
            cajas = guion.cantidad();
        },
        [&](int) {
            f->cmdAceptar_Click();
            return guion.cantidad() == cajas && f->intCodAmbulatorio > 0;
        });
    CerrarTodasLasVentanas();
    return m;
}

// Ctrl+End over the 100,000 rows, read in pages as the lists read them.
double AlFinal(const QString &cadena, int *filas)
{
    Grilla grilla;
    grilla.setCols(2);
    grilla.resize(600, 400);
    grilla.show();
    ListaPaginada lista;
    QElapsedTimer reloj;
    reloj.start();
    const ConsultaPaginada q{
        QStringLiteral("id, nombre, fecha"), QStringLiteral("filas"), {}, {}, {{QStringLiteral("id")}}};
    if (!lista.Abrir(&grilla, cadena, q, 1, FormatoGrilla{}, QStringLiteral("bench"))) {
        *filas = -1;
        return 0.0;
    }
    grilla.setFocus();
    QKeyEvent fin(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
    QCoreApplication::sendEvent(&grilla, &fin);
    grilla.repaint();
    *filas = lista.Filas();
    return double(reloj.nsecsElapsed()) / 1e6;
}

// The data modules' saves: a stay, its area, a medication entry on it, a provider.
void MedirGuardadosDeDatos(QTextStream &out, Contador &c, int guardados)
{
    std::vector<qint64> estadias;
    const Medida estadia = c.medir(guardados, [&](Conexion &con, int i) {
        const DatosInternacion d = prueba::InternacionNueva(
            {QStringLiteral("8%1").arg(i, 11, 10, QLatin1Char('0')), QStringLiteral("01"), QStringLiteral("M"),
             QStringLiteral("05/03/1980"), QStringLiteral("INTERNADO %1").arg(i), QStringLiteral("DNI"),
             QString::number(50000000 + i)},
            false);
        ResultadoEstadia r;
        const bool ok = EjecutarGuardado(
            con, [&] { return GuardarInternacionNueva(con, d, &r); }, QStringLiteral("bench"));
        estadias.push_back(ok ? r.clave : 0);
        return ok && r.rechazo == RechazoEstadia::Ninguno;
    });
    Imprimir(out, QStringLiteral("guardado de una internacion nueva (beneficiario nuevo)"), estadia);

    const Medida area = c.medir(guardados, [&](Conexion &con, int i) {
        DatosPeriodo d;
        d.internacion = estadias.at(size_t(i));
        d.area = QStringLiteral("UTI");
        d.fechaIngreso = QStringLiteral("2024-04-10");
        d.horaIngreso = QStringLiteral("10:30");
        ResultadoPeriodo r;
        const bool ok =
            d.internacion > 0 && EjecutarGuardado(
                                     con, [&] { return GuardarPeriodo(con, d, &r); }, QStringLiteral("bench"));
        return ok && r.rechazo == RechazoPeriodo::Ninguno;
    });
    Imprimir(out, QStringLiteral("guardado del area de esa internacion (primer periodo, UTI)"), area);

    // A monodrug entry on each of those stays, as the medication editor
    // stores a new one.
    const Medida medicacion = c.medir(guardados, [&](Conexion &con, int i) {
        EntradaMedicacion e;
        e.monodroga = 1;
        e.dosis = QStringLiteral("1.5");
        e.fecha = QDate(2024, 4, 11);
        e.hora = QStringLiteral("09:00");
        const qint64 padre = estadias.at(size_t(i));
        ResultadoMedicacion r = ResultadoMedicacion::Fallo;
        qint32 clave = 0;
        const bool ok =
            padre > 0 && EjecutarGuardado(
                             con,
                             [&] {
                                 r = InsertarMedicacion(con, VarianteMedicacion::Internacion, padre, e, &clave);
                                 return r == ResultadoMedicacion::Guardado;
                             },
                             QStringLiteral("bench"));
        return ok;
    });
    Imprimir(out, QStringLiteral("guardado de una medicacion (monodroga, en esa internacion)"), medicacion);

    const Medida prestador = c.medir(guardados, [&](Conexion &con, int i) {
        DatosPrestador d;
        d.objeto = QStringLiteral("frmPrestadorABM");
        d.tipo = QStringLiteral("2");
        d.numero = QStringLiteral("B%1").arg(i);
        d.sap = QString::number(900000 + i);
        d.instalacion = QStringLiteral("INS-B%1").arg(i);
        d.email = QStringLiteral("b%1@b.com").arg(i);
        d.cuit = QStringLiteral("30-7%1-1").arg(i, 7, 10, QLatin1Char('0'));
        d.denominacion = QStringLiteral("INSTITUCION BANCO %1").arg(i);
        d.calle = QStringLiteral("CALLE");
        d.puerta = QString::number(100 + i);
        ResultadoPrestador r;
        const bool ok = EjecutarGuardado(
            con, [&] { return GuardarPrestadorNuevo(con, d, &r); }, d.objeto);
        return ok && r.rechazo == RechazoPrestador::Ninguno;
    });
    Imprimir(out, QStringLiteral("guardado de un prestador nuevo (institucion)"), prestador);
}

// The saves of two windows: a visit's diagnosis editor, a beneficiary's record.
void MedirGuardadosDeVentanas(QTextStream &out, Contador &c, int guardados, prueba::BaseDePrueba &base,
                              prueba::GuionMensajes &guion)
{
    // A principal diagnosis added to a stored visit through the editor
    // the visit window opens (its Aceptar: the editor base's checks and
    // save), one visit each save.
    UsarCadena(c.cadena);
    frmPrestacionesAmbulatorioABM *v = prueba::AbrirRegistro<frmPrestacionesAmbulatorioABM>();
    Medida diagnostico;
    diagnostico.fallidas = guardados;
    if (v) {
        v->strConexion = c.cadena;
        v->strAccion = QStringLiteral("Editar");
        v->TxtFechaAtencion->setText(QStringLiteral("01/03/2024"));
        CargarComboModalidad(v->cboModPrestacion);
        v->cboModPrestacion->setListIndex(0);
        frmDiagnosticosABM *e = nullptr;
        diagnostico = c.contar(
            guardados,
            [&](int i) {
                v->intCodAmbulatorio = kPrimeraVisitaDiagnostico + i;
                e = prueba::DiagnosticoPrincipalNuevo(*v, QStringLiteral("Z99"));
            },
            [&](int) {
                if (!e)
                    return false;
                const int cajas = guion.cantidad();
                e->cmdAceptar->click();
                return guion.cantidad() == cajas;
            });
        CerrarTodasLasVentanas();
        // A save with no box that stored nothing is a failure too.
        const int guardadas = base.fila(QStringLiteral("SELECT COUNT(*) FROM REL_DIAGNOSTICOSXAMBULATORIO "
                                                       "WHERE c_ambulatorio >= %1")
                                            .arg(kPrimeraVisitaDiagnostico))
                                  .value(0)
                                  .toInt();
        diagnostico.fallidas = qMax(diagnostico.fallidas, guardados + 1 - guardadas);
    }
    Imprimir(out, QStringLiteral("guardado de un diagnostico (editor de la visita, principal)"), diagnostico);

    // A new beneficiary through its record window (Aceptar), as the
    // provider's beneficiary list opens it for Nuevo.
    FrmPrestadorAfiliadoABM *b = nullptr;
    Medida beneficiario = c.contar(
        guardados,
        [&](int i) {
            prueba::Vaciar();
            b = qobject_cast<FrmPrestadorAfiliadoABM *>(VentanaPorNombre(QStringLiteral("FrmPrestadorAfiliadoABM")));
            if (!b || !b->Cargar()) {
                b = nullptr;
                return;
            }
            prueba::TipearAfiliado(*b, {QStringLiteral("99%1").arg(i, 10, 10, QLatin1Char('0')), QStringLiteral("01"),
                                        QStringLiteral("F"), QStringLiteral("05/03/1990"),
                                        QStringLiteral("AFILIADA %1").arg(i), QStringLiteral("DNI"),
                                        QString::number(60000000 + i)});
            b->intCodPersona = 0;
            b->Show();
            QCoreApplication::processEvents();
        },
        [&](int) {
            if (!b)
                return false;
            const int cajas = guion.cantidad();
            b->cmdAceptar->click();
            return guion.cantidad() == cajas;
        });
    CerrarTodasLasVentanas();
    const int afiliados =
        base.fila(QStringLiteral("SELECT COUNT(*) FROM AFILIADO WHERE id_beneficio LIKE '99%'")).value(0).toInt();
    beneficiario.fallidas = qMax(beneficiario.fallidas, guardados + 1 - afiliados);
    Imprimir(out, QStringLiteral("guardado de un beneficiario nuevo (su ventana)"), beneficiario);
}

// Over a link with retardo ms each way: a read, a visit's save, Ctrl+End.
void MedirEnlaceLento(QTextStream &out, prueba::BaseDePrueba &base, quint16 puertoServidor, int retardo, int guardados,
                      int &numero, prueba::GuionMensajes &guion, banco::SentenciasServidor &sentencias)
{
    prueba::Relevo lento(puertoServidor, retardo);
    const QString cadenaLenta = PorTcp(base.cadenaConexion(), lento.Puerto());
    {
        // The link itself: one read with a value, one request, costs the
        // relay's two delays and no more.
        auto con = AbrirConexion(cadenaLenta);
        con->Execute(QStringLiteral("SELECT ? + 1"), {1});
        const int n = 20;
        QElapsedTimer reloj;
        reloj.start();
        for (int i = 0; i < n; ++i)
            con->Execute(QStringLiteral("SELECT ? + 1"), {i});
        const double ms = double(reloj.nsecsElapsed()) / 1e6 / n;
        out << QStringLiteral("una lectura con valores por el enlace: %1 ms (piso: %2 ms, ida y vuelta)")
                   .arg(ms, 0, 'f', 1)
                   .arg(2 * retardo)
            << Qt::endl;
    }
    const Medida directa =
        Visitas({[] { return quint64(0); }, sentencias, base.cadenaConexion()}, guardados, numero, guion);
    const Medida porEnlace = Visitas({[&] { return lento.Pedidos(); }, sentencias, cadenaLenta}, guardados, numero, guion);
    out << QStringLiteral("guardado de una visita: %1 ms por el enlace de %2 ms por paquete y sentido "
                          "(objetivo <= 400 ms)%3, %4 ms por el socket del servidor; %5 fallidos")
               .arg(porEnlace.ms, 0, 'f', 0)
               .arg(retardo)
               .arg(porEnlace.ms <= 400 ? QString() : QStringLiteral(" NO cumplido"))
               .arg(directa.ms, 0, 'f', 1)
               .arg(directa.fallidas + porEnlace.fallidas)
        << Qt::endl;
    // Each the better of two: the first read of the table warms the server.
    int filasDirecta = 0, filasLentas = 0;
    const double msDirecta =
        std::min(AlFinal(base.cadenaConexion(), &filasDirecta), AlFinal(base.cadenaConexion(), &filasDirecta));
    AlFinal(cadenaLenta, &filasLentas);
    const quint64 conexionesAntes = lento.Conexiones();
    const double msLenta = AlFinal(cadenaLenta, &filasLentas);
    out << QStringLiteral("Ctrl+Fin sobre %1 filas: %2 ms por el enlace lento (%3 conexiones nuevas), "
                          "%4 ms por el socket del servidor (%5 filas)")
               .arg(filasLentas)
               .arg(msLenta, 0, 'f', 0)
               .arg(lento.Conexiones() - conexionesAntes)
               .arg(msDirecta, 0, 'f', 0)
               .arg(filasDirecta)
        << Qt::endl;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const int guardados = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 10;
    const int retardo = argc > 2 ? qMax(0, QString::fromLocal8Bit(argv[2]).toInt()) : 10;

    prueba::BaseDePrueba base(QStringLiteral("bench_idayvuelta"), prueba::OpcionesBase{true});
    if (!base.ok() ||
        !base.ejecutarSql(
            QString::fromUtf8(prueba::kAsignacionUsuario1) +
            QStringLiteral(
                "DELETE FROM REL_PROFESIONALESXPRESTADOR; DELETE FROM PROFESIONAL;"
                "INSERT INTO PROFESIONAL (C_PROFESIONAL, D_APELLIDOYNOMBRE, N_ACTIVO) VALUES (1, 'GARCIA', 1);"
                "INSERT INTO REL_PROFESIONALESXPRESTADOR (C_PRESTADOR, C_PROFESIONAL, N_ACTIVO) VALUES (5, 1, 1);"
                "CREATE TABLE filas (id INT PRIMARY KEY, nombre VARCHAR(40), fecha DATE);"
                "INSERT INTO filas SELECT seq, CONCAT('Nombre ', seq), '2024-01-01' + INTERVAL seq % 900 DAY"
                " FROM seq_1_to_100000;"
                "INSERT IGNORE INTO MONODROGA (C_MONODROGA, DESCRIPCION) VALUES (1, 'BANCO');"
                "INSERT IGNORE INTO DIAGNOSTICO (NI_CODDIAGNO, VCH_CODDIAGNOSTICO, VCH_DESCRIPDIAGNOSTICO)"
                " VALUES (1, 'Z99', 'DIAGNOSTICO DEL BANCO');"
                "INSERT INTO AMBULATORIO SELECT 900000 + seq, NULL, 5, 1, 1, '2024-03-01', NULL, NULL, 1, NULL, NULL,"
                " '600000000001', '00', 1 FROM seq_0_to_10000;"))) {
        out << "sin base de prueba: " << base.error() << Qt::endl;
        return 1;
    }
    const quint16 puertoServidor = quint16(LeerCadenaConexion(base.cadenaConexion()).puerto);
    banco::SentenciasServidor sentencias(base);

    QMainWindow principal;
    if (!banco::PuestoDeVisitas(out, principal))
        return 1;
    prueba::GuionMensajes guion;

    int numero = 0;

    out << "guardados por cifra: " << guardados << Qt::endl;
    {
        prueba::Relevo contador(puertoServidor, 0);
        const Medida m = Visitas({[&] { return contador.Pedidos(); }, sentencias,
                                  PorTcp(base.cadenaConexion(), contador.Puerto())},
                                 guardados, numero, guion);
        const double tope = 1.5 * kSentenciasDeLaVisita;
        out << QStringLiteral("(sentencias de sus pasos: %1 contando plantillas, inicio y fin de la transaccion; "
                              "cota mas estricta, 1,5 x 16 = 24)")
                   .arg(kSentenciasDeLaVisita)
            << Qt::endl;
        out << QStringLiteral("guardado de una visita (beneficiario nuevo): %1 pedidos del cliente (objetivo <= %2, "
                              "1,5 x %3 sentencias de sus pasos)%4; %5 conexiones abiertas (objetivo 0)%6; "
                              "%7 sentencias en el servidor; %8 fallidos")
                   .arg(m.pedidos, 0, 'f', 1)
                   .arg(tope, 0, 'f', 1)
                   .arg(kSentenciasDeLaVisita)
                   .arg(m.pedidos <= tope ? QString() : QStringLiteral(" NO cumplido"))
                   .arg(m.aperturas, 0, 'f', 2)
                   .arg(m.aperturas == 0 ? QString() : QStringLiteral(" NO cumplido"))
                   .arg(m.sentencias, 0, 'f', 1)
                   .arg(m.fallidas)
            << Qt::endl;
    }
    {
        // The data modules' saves, each as its window runs it: the kept
        // connection taken for the save, the body inside the save runner.
        // The first save of each is left out (what a program reads once).
        prueba::Relevo contador(puertoServidor, 0);
        Contador c{[&] { return contador.Pedidos(); }, sentencias, PorTcp(base.cadenaConexion(), contador.Puerto())};
        // A first open outside the figures: the kept connection exists once
        // the program has run a while.
        AbrirConexion(c.cadena);
        MedirGuardadosDeDatos(out, c, guardados);
        MedirGuardadosDeVentanas(out, c, guardados, base, guion);
    }
    MedirEnlaceLento(out, base, puertoServidor, retardo, guardados, numero, guion, sentencias);
    Conexion::CerrarGuardadas();
    return 0;
}
