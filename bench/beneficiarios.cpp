// The beneficiary searches over a million persons and beneficiaries: for each
// criterion, the count and the first page as the list and the general search
// send them, timed, beside their targets, with the plan's access per table;
// then the list window itself: the time to its first rows shown and to its
// exact count, best of five, beside the same Buscar as the list ran it
// before a broad search showed its rows ahead of its count (its count, then
// its page), and for a fragment the same page on the server, all timed in
// turns in the same run at the same load, with their processor times.
// Needs the private test database server (./test.sh or
// VRD_DB_INSTANCE=test scripts/db.sh setup). Argument: the number of
// beneficiaries (default 1000000).
#include "bench/datos/datosbanco.h"
#include "bench/datos/listasanteriores.h"
#include "bench/datos/medircriterios.h"
#include "bench/datos/medirlistas.h"
#include "beneficiaries/busquedaafiliados.h"
#include "beneficiaries/frmafiliadobusquedagral.h"
#include "beneficiaries/frmprestadorafiliadobusqueda.h"
#include "beneficiaries/ventanasbeneficiarios.h"
#include "core/conexion.h"
#include "core/config.h"
#include "core/pasarela.h"
#include "core/ui/cajatexto.h"
#include "core/ui/combo.h"
#include "core/ui/cuentaaparte.h"
#include "core/ui/grilla.h"
#include "core/valores.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/ventanas.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>

#include <functional>
#include <limits>

using namespace vrd;

namespace {
struct Caso {
    const char *nombre;
    CriteriosAfiliado criterios;
    bool general;
    int objetivoMs; // kFragmento: 1.2 x the server's own time for the same statement
};
// A fragment found anywhere in the text reads every row: no index serves it,
// so its goal is what the server takes for the same statement, not a fixed time.
constexpr int kFragmento = 0;

const QString kCampos = QStringLiteral("AF.id_beneficio,AF.id_parentesco,PE.sexo, PE.fecha_nacimiento,"
                                       "PE.apellido_nombre,PE.id_tipo_documento,PE.nro_documento,AF.ni_activo,"
                                       " AF.ni_alta_por_presta");

// The statement of the page a window reads first, as the server serves it
// best: for a fragment looked for anywhere, the walk in benefit order
// carried to the page's last row however far that is, or the narrow index's
// page, whichever the server reads faster (both hold the same rows); else the
// page of the criteria's own index.
SentenciaEnviada PaginaDeLaVentana(Conexion &conexion, const CriteriosAfiliado &c, bool general, int tamano)
{
    const ConsultaAfiliados q = ArmarConsultaAfiliados(c, general, general);
    Prestacion p;
    p.conConexion = &conexion;
    const QString campos = general ? kCampos.section(QLatin1Char(','), 0, 7) : kCampos;
    auto texto = [&] {
        return SentenciaEnviada{
            QStringLiteral("SELECT ") + p.strCamposTabla + QStringLiteral(" FROM ") + p.strTabla +
                (p.strCondicion.isEmpty() ? QString() : QStringLiteral(" WHERE ") + p.strCondicion) +
                QStringLiteral(" ORDER BY ") + p.strOrden,
            p.parametros};
    };
    ArmarPaginaAfiliados(q, p, campos, 0, tamano);
    const SentenciaEnviada indice = texto();
    if (q.tablaRecorrido.isEmpty())
        return indice;
    ArmarPaginaAfiliados(q, p, campos, 0, tamano, std::numeric_limits<qint32>::max());
    const SentenciaEnviada recorrido = texto();
    // Each read once after the index's page warmed the buffers: the two
    // differ many times over whenever the choice matters.
    auto leer = [&](const SentenciaEnviada &s) {
        QElapsedTimer reloj;
        reloj.start();
        banco::LeerConCliente(conexion, s.texto, s.parametros);
        return reloj.nsecsElapsed();
    };
    leer(indice);
    return leer(recorrido) < leer(indice) ? recorrido : indice;
}

// The first filas rows of the document type's search in benefit order (the
// page the list shows with that page size), as one statement read to its
// end: the search's own condition up to its row numbered filas.
ConsultaPaginada PaginaDelTipo(const QString &cadena, int filas)
{
    CriteriosAfiliado c;
    c.tipoDocumento = QStringLiteral("DNI");
    const ConsultaAfiliados q = ArmarConsultaAfiliados(c, false, false);
    auto con = AbrirConexion(cadena);
    auto rs = con->Execute(QStringLiteral("SELECT AF.id_beneficio, AF.id_parentesco FROM ") + q.tabla +
                               QStringLiteral(" WHERE ") + q.condicion +
                               QStringLiteral(" ORDER BY AF.id_beneficio, AF.id_parentesco LIMIT ?, 1"),
                           q.parametros + QVariantList{filas - 1});
    const QVariantList hasta{rs->Fields(0).Texto(), rs->Fields(1).Texto()};
    return {kCampos,
            q.tabla,
            q.condicion + QStringLiteral(" AND (AF.id_beneficio, AF.id_parentesco) <= (?, ?)"),
            q.parametros + hasta,
            {{QStringLiteral("AF.id_beneficio")}, {QStringLiteral("AF.id_parentesco")}}};
}

// Waits for the window's exact count asleep, as the program's event loop
// does. The count lands as a call posted to the application: each such call
// ends one wait, and a count still to come starts another; one posted before
// the wait is the wait's first event.
void EsperarConteo(BusquedaAfiliados &v)
{
    struct Llegadas : QObject {
        QEventLoop lazo;
        bool eventFilter(QObject *o, QEvent *e) override
        {
            if (o == qApp && e->type() == QEvent::MetaCall)
                lazo.quit();
            return false;
        }
    } llegadas;
    qApp->installEventFilter(&llegadas);
    while (v.ConteoPendiente())
        llegadas.lazo.exec();
    qApp->removeEventFilter(&llegadas);
}

// The clerk's way to a long page: the search first, then the size, then the
// search again. The page size may not pass the search's count (the window
// refuses it): a smaller base gives a page of every match. Answers the rows
// the page holds.
int PaginaLarga(BusquedaAfiliados &v, int filas)
{
    v.TxtParcer->setText(QStringLiteral("50"));
    v.cmdBuscar->click();
    EsperarConteo(v);
    filas = qMin(filas, v.CantTotalRegistros());
    v.TxtParcer->setText(QString::number(filas));
    return filas;
}
// The provider's beneficiary list in a main window of its own, to user 1,
// shown and laid out.
FrmPrestadorAfiliadoBusqueda &ListaMostrada(QMainWindow &principal)
{
    prueba::PrepararPrincipal(principal);
    principal.show();
    FijarValor(&ValoresTrabajo::intCodUsuarioActual, 1);
    RegistrarVentanasBeneficiarios();
    auto &lista = Formulario<FrmPrestadorAfiliadoBusqueda>();
    lista.Show();
    QApplication::processEvents();
    return lista;
}

// Runs leer on the session the window counts on, the counting thread's kept
// one, and waits for it; false when it failed. Two server sessions can run
// one statement at steadily different speeds: what is set beside the
// window's count runs where the count runs.
bool EnLaSesionQueCuenta(const QString &cadena, const std::function<void(Conexion &)> &leer)
{
    auto vigente = std::make_shared<int>(0);
    QEventLoop lazo;
    bool leida = false;
    ContarAparte(
        cadena, vigente,
        [&leer](Conexion &conexion) {
            leer(conexion);
            return qint64(0);
        },
        [&](std::optional<qint64> hecha, const ErrorVrd &) {
            leida = hecha.has_value();
            lazo.quit();
        });
    lazo.exec();
    return leida;
}

// The list's Buscar as it ran before a broad search showed its rows ahead
// of its count: the same steps around the reading as today's (the waiting
// text painted, the paging buttons off, then the grid's buttons, the status
// line and the paging buttons as the reading leaves them), with the reading
// as it was (its count, then its page). Answers the count.
qint32 BuscarComoAntes(FrmPrestadorAfiliadoBusqueda &lista, const QString &cadena, const CriteriosAfiliado &c,
                       int tamano)
{
    lista.Label1->setText(QStringLiteral("Espere que se está Procesando la Búsqueda..."));
    lista.Label1->repaint();
    lista.Command1->setEnabled(false);
    lista.Command2->setEnabled(false);
    const qint32 total = banco::AfiliadosComoAntes(
        lista.flgPrestador, c, tamano,
        [&cadena](const std::function<void(Conexion &)> &leer) { return EnLaSesionQueCuenta(cadena, leer); });
    const bool conFilas = lista.flgPrestador->Rows() > 1;
    lista.cmdEditar->setEnabled(conFilas);
    lista.cmdEliminar->setEnabled(conFilas);
    lista.cmdNuevo->setEnabled(true);
    if (total < 1)
        lista.Label1->setText(QStringLiteral("No se hallaron registros para esa búsqueda"));
    else
        lista.Label1->setText(
            QStringLiteral("Registro Actual: 0 Cant.Total de Registros Seleccionados: %1").arg(total));
    lista.Command1->setEnabled(true);
    lista.Command2->setEnabled(true);
    return total;
}

// The child process: the memory one page of filas rows of the list takes.
int MemoriaDeUnaPagina(QTextStream &out, int filas)
{
    const QString cadena = qEnvironmentVariable("VRD_BANCO_CADENA");
    // The window reads its connection from the program's configuration.
    QTemporaryDir carpeta;
    QDir(carpeta.path()).mkpath(QStringLiteral("Aplicacion Distribucion"));
    QFile ini(carpeta.path() + QStringLiteral("/Aplicacion Distribucion/RuriVodizeConfig.ini"));
    if (!ini.open(QIODevice::WriteOnly))
        return 1;
    ini.write("[Contador]\r\nValor=\r\n\r\n[Base]\r\nRuta=" + cadena.toLatin1() + "\r\n");
    ini.close();
    FijarCarpetaPrograma(carpeta.path());
    QMainWindow principal;
    auto &lista = ListaMostrada(principal);
    lista.CboTipoDoc->setText(QStringLiteral("DNI"));
    // The list's page is read whole by its search: its memory is the
    // growth from a page of 50 rows to the long one.
    ConservarMemoriaDeListas();
    lista.flgPrestador->window()->resize(1000, 700);
    const int enPagina = PaginaLarga(lista, filas);
    qint64 bytes = 0;
    banco::LecturaDesnuda(cadena, PaginaDelTipo(cadena, enPagina), &bytes);
    lista.flgPrestador->repaint();
    QApplication::processEvents();
    const qint64 antes = banco::MemoriaResidente();
    lista.cmdBuscar->click();
    lista.flgPrestador->repaint();
    QApplication::processEvents();
    const qint64 despues = banco::MemoriaResidente();
    out << "memoria " << (lista.flgPrestador->Rows() - 1) << ' ' << bytes << ' ' << (despues - antes) << Qt::endl;
    return 0;
}

// Each case's count and first page as the search's statements, best of
// three (a fragment's best of five, in turns with its floor), with their plans.
void MedirSentencias(QTextStream &out, Conexion &conexion, const QList<Caso> &casos)
{
    QElapsedTimer reloj;
    for (const Caso &c : casos) {
        const ConsultaAfiliados q = ArmarConsultaAfiliados(c.criterios, c.general, c.general);
        Prestacion p;
        p.conConexion = &conexion;
        p.strTabla = q.tabla;
        p.strCamposTabla = kCampos;
        p.strCondicion = q.condicion;
        p.parametros = q.parametros;
        // Once cold to warm the server's buffers, then the best of three
        // (banco::Mejor). A fragment's goal is the same statement read by a
        // plain client on the same session, taken in turns with ours so that
        // both see the same server (banco::MejoresAlternados, best of five).
        const bool fragmento = c.objetivoMs == kFragmento;
        auto enTurnos = [&](const std::function<void()> &nuestra, const QString &sql, const QVariantList &valores) {
            if (!fragmento)
                return std::pair{banco::Mejor(nuestra), -1.0};
            const QList<double> m = banco::MejoresAlternados(
                {nuestra, [&] { banco::LeerConCliente(conexion, sql, valores); }}, [] {});
            return std::pair{m.value(0), m.value(1)};
        };
        const QString sqlConteo =
            QStringLiteral("SELECT COUNT(af.id_beneficio) FROM %1 WHERE %2").arg(q.tabla, q.condicion);
        qint32 total = 0;
        const auto conteo = enTurnos(
            [&] { total = p.CantRegistrosClave(QStringLiteral("af.id_beneficio"), q.condicion, q.parametros); },
            sqlConteo, q.parametros);
        ArmarPaginaAfiliados(q, p, kCampos, 0, 50);
        const QString sqlPagina = QStringLiteral("SELECT ") + p.strCamposTabla + QStringLiteral(" FROM ") + p.strTabla +
                                  (p.strCondicion.isEmpty() ? QString() : QStringLiteral(" WHERE ") + p.strCondicion) +
                                  QStringLiteral(" ORDER BY ") + p.strOrden;
        bool ok = false;
        const auto pagina = enTurnos([&] { ok = p.Seleccion(); }, sqlPagina, p.parametros);
        const int filas = ok ? p.regCampos->RecordCount() : -1;
        auto objetivo = [&](double servidor) {
            if (!fragmento)
                return QStringLiteral("objetivo %1 ms").arg(c.objetivoMs);
            return QStringLiteral("objetivo %1 ms, fragmento: 1,2 x servidor, %2 ms")
                .arg(QString::number(1.2 * servidor, 'f', 1), QString::number(servidor, 'f', 1));
        };
        const double msConteo = conteo.first, msPagina = pagina.first;
        // The broad criterion's count is only reported: its target is the first page.
        const bool amplio =
            c.criterios.soloPrestador || (!c.criterios.tipoDocumento.isEmpty() && c.criterios.beneficio.isEmpty() &&
                                          c.criterios.apellidoNombre.isEmpty());
        const QString objetivoConteo =
            amplio ? QStringLiteral(" (solo informado)") : QStringLiteral(" (%1)").arg(objetivo(conteo.second));
        out << c.nombre << ": " << total << " coincidencias, " << filas << " en la pagina" << Qt::endl;
        out << "  conteo en " << QString::number(msConteo, 'f', 1) << " ms" << objetivoConteo << ", primera pagina en "
            << QString::number(msPagina, 'f', 1) << " ms (" << objetivo(pagina.second) << ")" << Qt::endl;
        out << "  plan conteo: " << banco::PlanDe(conexion, sqlConteo, q.parametros) << Qt::endl;
        out << "  plan pagina: " << banco::PlanDe(conexion, sqlPagina, p.parametros) << Qt::endl;
        // What the window sends before the page for a fragment anywhere: the
        // walk in benefit order.
        Prestacion s;
        s.conConexion = &conexion;
        if (!q.tablaRecorrido.isEmpty()) {
            ArmarPaginaAfiliados(q, s, kCampos, 0, 50, BusquedaAfiliados::filasRecorrido);
            reloj.restart();
            s.Seleccion();
            out << "  pagina por recorrido: " << reloj.elapsed() << " ms" << Qt::endl;
            out << "  plan recorrido: "
                << banco::PlanDe(conexion,
                        QStringLiteral("SELECT ") + kCampos + QStringLiteral(" FROM ") + s.strTabla +
                            QStringLiteral(" WHERE ") + s.strCondicion + QStringLiteral(" ORDER BY ") + s.strOrden,
                        s.parametros)
                << Qt::endl;
        }
    }
}

// The list window's Buscar for each case, best of five in turns with the
// former reading and the count read alone.
void MedirVentanaDeLaLista(QTextStream &out, FrmPrestadorAfiliadoBusqueda &lista, const QString &cadena,
                           Conexion &conexion, const QList<Caso> &casos)
{
    QElapsedTimer reloj;
    reloj.start();
    for (const Caso &c : casos) {
        if (c.general)
            continue;
        lista.TxtBeneficio->setText(c.criterios.beneficio);
        lista.TxtParentesco->setText(c.criterios.parentesco);
        lista.CboTipoDoc->setListIndex(-1);
        if (!c.criterios.tipoDocumento.isEmpty())
            lista.CboTipoDoc->setText(c.criterios.tipoDocumento);
        lista.TxtNroDoc->setText(c.criterios.nroDocumento);
        lista.TxtApeNom->setText(c.criterios.apellidoNombre);
        lista.ChkxPrestador->setChecked(c.criterios.soloPrestador);
        const int tamano = lista.TxtParcer->text().toInt();
        // A fragment looked for anywhere, which no index serves, is judged
        // beside the server's own time for the same page.
        const bool fragmento = !c.criterios.apellidoNombre.isEmpty() || !c.criterios.nroDocumento.isEmpty();
        const SentenciaEnviada pagina =
            fragmento ? PaginaDeLaVentana(conexion, c.criterios, false, tamano) : SentenciaEnviada{};
        // Taken in turns, so that neither finds the server's buffers as
        // the other left them more often, nor has a busy stretch of the
        // machine to itself; beside each, its least processor time.
        double antes = -1, primeras = -1, conteo = -1, servidor = -1, otraSesion = -1, cpuAntes = -1, cpuVentana = -1,
               cuentaSola = -1;
        const ConsultaAfiliados consulta = ArmarConsultaAfiliados(c.criterios, false, false);
        const QString cuenta =
            QStringLiteral("SELECT COUNT(*) FROM ") + consulta.tabla + QStringLiteral(" WHERE ") + consulta.condicion;
        auto ms = [&] { return reloj.nsecsElapsed() / 1e6; };
        auto menor = [](double &m, double t) { m = m < 0 ? t : qMin(m, t); };
        qint32 totalAntes = -1;
        int filasAntes = -1;
        for (int vez = 0; vez < 5; ++vez) {
            banco::Reposar();
            double cpu = banco::detalle::CpuDelHilo();
            reloj.restart();
            totalAntes = BuscarComoAntes(lista, cadena, c.criterios, tamano);
            lista.flgPrestador->repaint();
            // Its status line and buttons painted too, as the window's are
            // while it waits for its count.
            QApplication::processEvents();
            menor(antes, ms());
            menor(cpuAntes, banco::detalle::CpuDelHilo() - cpu);
            filasAntes = lista.flgPrestador->Rows() - 1;
            banco::Reposar();
            cpu = banco::detalle::CpuDelHilo();
            reloj.restart();
            lista.cmdBuscar->click();
            // A broad search paints its rows itself before its count: a
            // second paint here would be the bench's, not the window's.
            if (!lista.ConteoPendiente())
                lista.flgPrestador->repaint();
            const double t1 = ms();
            EsperarConteo(lista);
            // The exact count painted in the status line.
            QApplication::processEvents();
            menor(primeras, t1);
            menor(conteo, ms());
            menor(cpuVentana, banco::detalle::CpuDelHilo() - cpu);
            // The window's count statement alone, read by a plain client on
            // the session it runs on.
            banco::Reposar();
            EnLaSesionQueCuenta(cadena, [&](Conexion &sesion) {
                QElapsedTimer solo;
                solo.start();
                banco::LeerConCliente(sesion, cuenta, consulta.parametros);
                menor(cuentaSola, solo.nsecsElapsed() / 1e6);
            });
            if (fragmento) {
                // On the server session the window's page was read on, the
                // goal's measure (see MedirCriteriosVentana), and on another.
                auto leer = [&](Conexion &sesion, double &mejor) {
                    banco::Reposar();
                    reloj.restart();
                    banco::LeerConCliente(sesion, pagina.texto, pagina.parametros);
                    menor(mejor, ms());
                };
                auto suya = AbrirConexion(cadena);
                leer(*suya, servidor);
                leer(conexion, otraSesion);
            }
        }
        const double objetivo = fragmento ? qMax(50.0, 1.2 * servidor) : 50.0;
        out << c.nombre << ": " << lista.CantTotalRegistros() << " coincidencias, " << lista.flgPrestador->Rows() - 1
            << " filas";
        if (totalAntes != lista.CantTotalRegistros() || filasAntes != lista.flgPrestador->Rows() - 1)
            out << " (la lectura anterior: " << totalAntes << " coincidencias, " << filasAntes << " filas)";
        out << Qt::endl;
        out.setRealNumberNotation(QTextStream::FixedNotation);
        out.setRealNumberPrecision(1);
        out << "  primeras filas a la vista " << primeras << " ms (objetivo " << objetivo << " ms";
        if (fragmento)
            out << ", fragmento: 1,2 x servidor en la sesion de la ventana, " << servidor << " ms; en otra sesion "
                << otraSesion << " ms";
        // Where the count is the whole wait, the former reading sends the
        // same count statement on the same session: the two bests of five
        // differ by the server's own spread. The window's count is then held
        // to the count read alone, as a fragment's page is.
        const double topeConteo = qMax(antes, 1.2 * cuentaSola);
        out << (primeras <= objetivo ? "" : ", NO cumplido") << "), conteo exacto " << conteo
            << " ms (objetivo: no mas que antes, " << antes
            << " ms con la lectura anterior, conteo y pagina en la sesion que cuenta la ventana, o 1,2 x la cuenta "
               "sola en esa sesion, "
            << cuentaSola << " ms" << (conteo <= topeConteo ? "" : ", NO cumplido") << "); del procesador "
            << cpuVentana << " ms, antes " << cpuAntes << " ms; carga " << banco::CargaDeLaMaquina() << Qt::endl;
    }
}

// Every criterion of both windows as the clerk types it: the first rows
// shown beside the statement of the page the window showed, on the server
// alone, with its hints and without.
void MedirCriteriosDeAmbas(QTextStream &out, FrmPrestadorAfiliadoBusqueda &lista, const QString &cadena,
                           Conexion &conexion, int cantidad)
{
    const int medio = cantidad / 2 + 7;
    auto &general = Formulario<frmAfiliadoBusquedaGral>();
    general.Show();
    QApplication::processEvents();
    out << Qt::endl << "cada criterio de cada ventana (" << cantidad << " afiliados):" << Qt::endl;
    auto criterioVentana = [&](BusquedaAfiliados &v, bool esGeneral, const char *nombre, bool fragmento, auto fijar) {
        CriteriosAfiliado c;
        fijar(c);
        banco::CriterioVentana k{nombre, {}, {}, {}, fragmento};
        k.buscar = [&v, c] {
            v.TxtBeneficio->setText(c.beneficio);
            v.TxtParentesco->setText(c.parentesco);
            v.CboTipoDoc->setListIndex(-1);
            if (!c.tipoDocumento.isEmpty())
                v.CboTipoDoc->setText(c.tipoDocumento);
            v.TxtNroDoc->setText(c.nroDocumento);
            v.TxtApeNom->setText(c.apellidoNombre);
            v.ChkxPrestador->setChecked(c.soloPrestador);
            v.cmdBuscar->click();
            // A broad search has painted its rows itself.
            if (!v.ConteoPendiente())
                v.flgPrestador->repaint();
            return v.flgPrestador->Rows() >= 1;
        };
        k.filas = [&v] { return v.flgPrestador->Rows() - 1; };
        k.sentencia = [&, c, esGeneral] {
            return PaginaDeLaVentana(conexion, c, esGeneral, v.TxtParcer->text().toInt());
        };
        return k;
    };
    QList<banco::CriterioVentana> deLista, deGeneral;
    auto enLista = [&](const char *nombre, bool fragmento, auto fijar) {
        deLista << criterioVentana(lista, false, nombre, fragmento, fijar);
    };
    auto enGeneral = [&](const char *nombre, auto fijar) {
        deGeneral << criterioVentana(general, true, nombre, false, fijar);
    };
    enLista("un beneficio", false, [&](auto &c) { c.beneficio = banco::BeneficioDe(medio); });
    enLista("un beneficio y su parentesco", false, [&](auto &c) {
        c.beneficio = banco::BeneficioDe(medio);
        c.parentesco = banco::ParentescoDe(medio);
    });
    enLista("prefijo de beneficio (10 digitos)", false,
            [&](auto &c) { c.beneficio = banco::BeneficioDe(medio).left(10); });
    enLista("parentesco raro (05)", false, [&](auto &c) { c.parentesco = QStringLiteral("05"); });
    enLista("parentesco comun (01)", false, [&](auto &c) { c.parentesco = QStringLiteral("01"); });
    enLista("tipo de documento", false, [&](auto &c) { c.tipoDocumento = QStringLiteral("DNI"); });
    enLista("solo alta por prestador", false, [&](auto &c) { c.soloPrestador = true; });
    enLista("documento en cualquier parte (raro)", true,
            [&](auto &c) { c.nroDocumento = QString::number(banco::DocumentoDe(medio)).right(6); });
    enLista("documento en cualquier parte (comun)", true, [&](auto &c) { c.nroDocumento = QStringLiteral("123"); });
    enLista("parte rara del nombre", true, [&](auto &c) { c.apellidoNombre = QString::number(medio); });
    enLista("parte comun del nombre", true, [&](auto &c) { c.apellidoNombre = QStringLiteral("ARCIA"); });
    enLista("nombre y tipo de documento", true, [&](auto &c) {
        c.apellidoNombre = QString::number(medio);
        c.tipoDocumento = QStringLiteral("DNI");
    });
    enGeneral("un beneficio", [&](auto &c) { c.beneficio = banco::BeneficioDe(medio); });
    enGeneral("un documento", [&](auto &c) { c.nroDocumento = QString::number(banco::DocumentoDe(medio)); });
    enGeneral("un documento y su tipo", [&](auto &c) {
        c.nroDocumento = QString::number(banco::DocumentoDe(medio));
        c.tipoDocumento = QStringLiteral("DNI");
    });
    enGeneral("comienzo del nombre", [&](auto &c) { c.apellidoNombre = banco::NombreDe(medio).left(12); });
    enGeneral("parentesco raro (05)", [&](auto &c) { c.parentesco = QStringLiteral("05"); });
    enGeneral("tipo de documento", [&](auto &c) { c.tipoDocumento = QStringLiteral("DNI"); });
    banco::MedirCriteriosVentana(out, "lista de beneficiarios", cadena, deLista);
    banco::MedirCriteriosVentana(out, "busqueda general", cadena, deGeneral);
    general.Unload();
}

// A page of 100,000 rows (the page size the clerk may type) of the document
// type's search: its time beside the same rows read by a plain client in one
// statement.
void MedirPaginaLarga(QTextStream &out, FrmPrestadorAfiliadoBusqueda &lista, const QString &cadena)
{
    lista.TxtBeneficio->clear();
    lista.TxtParentesco->clear();
    lista.CboTipoDoc->setText(QStringLiteral("DNI"));
    lista.TxtNroDoc->clear();
    lista.TxtApeNom->clear();
    lista.ChkxPrestador->setChecked(false);
    const int enPagina = PaginaLarga(lista, 100000);
    qint64 leidas = 0;
    const ConsultaPaginada todas = PaginaDelTipo(cadena, enPagina);
    const double desnuda = banco::Mejor([&] { leidas = banco::LecturaDesnuda(cadena, todas); });
    const double pagina = banco::Mejor([&] {
        lista.cmdBuscar->click();
        lista.flgPrestador->repaint();
    });
    const int filas = lista.flgPrestador->Rows() - 1;
    out << "pagina de " << filas << " filas (tipo de documento): " << QString::number(pagina, 'f', 1)
        << " ms; la lectura desnuda de sus " << leidas << " filas " << QString::number(desnuda, 'f', 1) << " ms; razon "
        << QString::number(pagina / desnuda, 'f', 2) << " (objetivo 1,5"
        << (pagina <= 1.5 * desnuda ? "" : ", NO cumplido") << "); carga " << banco::CargaDeLaMaquina() << Qt::endl;
    lista.TxtParcer->setText(QStringLiteral("50"));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    // A process of its own that measures the memory of one page of the list.
    if (argc > 2 && QByteArray(argv[1]) == "memoria-hijo")
        return MemoriaDeUnaPagina(out, QString::fromLocal8Bit(argv[2]).toInt());
    const int cantidad = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;

    const auto baseDelBanco = banco::BaseDelBanco(out, QStringLiteral("bench_beneficiarios"));
    if (!baseDelBanco || !banco::AfiliadosGenerados(out, *baseDelBanco, cantidad))
        return 1;
    prueba::BaseDePrueba &base = *baseDelBanco;

    const int medio = cantidad / 2 + 7;
    QList<Caso> casos;
    auto caso = [&](const char *nombre, bool general, int objetivo, auto fijar) {
        Caso c{nombre, {}, general, objetivo};
        fijar(c.criterios);
        casos << c;
    };
    caso("beneficio (prefijo de 10)", false, 50, [&](auto &c) { c.beneficio = banco::BeneficioDe(medio).left(10); });
    caso("parentesco 05", false, 50, [&](auto &c) { c.parentesco = QStringLiteral("05"); });
    caso("documento exacto (general)", true, 50,
         [&](auto &c) { c.nroDocumento = QString::number(banco::DocumentoDe(medio)); });
    caso("nombre prefijo (general)", true, 50,
         [&](auto &c) { c.apellidoNombre = banco::NombreDe(medio).left(banco::NombreDe(medio).size() - 1); });
    caso("nombre en cualquier parte", false, kFragmento, [&](auto &c) { c.apellidoNombre = QString::number(medio); });
    // A fragment that a twentieth of the names hold: its matches are joined
    // and sorted, so its figures show what a broad fragment costs.
    caso("nombre en cualquier parte, amplio", false, kFragmento,
         [&](auto &c) { c.apellidoNombre = QStringLiteral("ARCIA"); });
    caso("documento en cualquier parte", false, kFragmento,
         [&](auto &c) { c.nroDocumento = QString::number(banco::DocumentoDe(medio)).right(6); });
    caso("solo alta por prestador", false, 50, [&](auto &c) { c.soloPrestador = true; });
    caso("tipo de documento solo", false, 50, [&](auto &c) { c.tipoDocumento = QStringLiteral("DNI"); });

    auto conexion = AbrirConexion(base.cadenaConexion());
    out << Qt::endl;
    MedirSentencias(out, *conexion, casos);

    // The list window: Buscar until its first rows are on screen, and until
    // its exact count is in the status line (after the rows for a broad one),
    // the window idle before each, as between two of the clerk's searches;
    // beside it the same Buscar as the list ran it before, which counted
    // first and showed its rows with the count: its time is the reference of
    // the exact count (goal: no slower than before).
    QMainWindow principal;
    auto &lista = ListaMostrada(principal);
    out << Qt::endl << "ventana de la lista (mejor de cinco; carga " << banco::CargaDeLaMaquina() << "):" << Qt::endl;
    MedirVentanaDeLaLista(out, lista, base.cadenaConexion(), *conexion, casos);

    MedirCriteriosDeAmbas(out, lista, base.cadenaConexion(), *conexion, cantidad);

    // A page of 100,000 rows of the document type's search, and the grid's
    // memory beside the rows' own bytes, in processes of their own.
    MedirPaginaLarga(out, lista, base.cadenaConexion());
    lista.Unload();
    banco::MemoriaEnProcesos(out, "pagina de la lista de beneficiarios", base.cadenaConexion(),
                             QStringLiteral("memoria-hijo"), {QStringLiteral("10000"), QStringLiteral("100000")});
    return 0;
}
