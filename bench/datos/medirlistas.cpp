#include "bench/datos/medirlistas.h"

#include "bench/datos/datosbanco.h"
#include "core/conexion.h"
#include "core/lecturapaginada.h"
#include "core/pasarela.h"
#include "core/ui/anchosgrilla.h"
#include "core/ui/grilla.h"
#include "core/ui/grillaclaves.h"
#include "core/ui/lista.h"
#include "core/ui/listapaginada.h"
#include "core/ui/soltaraparte.h"
#include "core/ui/utilidades.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>

namespace vrd::banco {

void Reposar()
{
    // A pause as short as a clerk's is still some tens of milliseconds: the
    // work the last step posted, and what that work posts in turn (a view's
    // delayed layout, then its paint), all runs.
    QElapsedTimer pausa;
    pausa.start();
    do
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    while (pausa.elapsed() < 20);
    while (SoltandoAparte())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

QList<double> MejoresAlternados(const QList<std::function<void()>> &pasos, const std::function<void()> &antes)
{
    QList<double> mejores(pasos.size(), -1);
    QElapsedTimer reloj;
    for (int i = 0; i < 6; ++i)
        for (int k = 0; k < pasos.size(); ++k) {
            antes();
            reloj.restart();
            pasos[k]();
            const double ms = reloj.nsecsElapsed() / 1e6;
            if (i > 0 && (mejores[k] < 0 || ms < mejores[k]))
                mejores[k] = ms;
        }
    return mejores;
}

namespace {

// A list this long or longer is held to the goal of Ctrl+End against the
// plain client's read.
constexpr int kFilasLargas = 100000;

// A figure as the lines print it: ms with one decimal.
QString Ms(double ms)
{
    return QString::number(ms, 'f', 1);
}

} // namespace


namespace {

// What one list's measure does with its view.
struct Vista {
    QWidget *widget;
    std::function<int()> filas;       // rows listed
    std::function<void()> alFinal;    // from the first row to the last, as the user does
    std::function<bool()> enLaUltima; // the current row is the last one
};

// Today's figure: either one run of today's way to the last row, on the
// same view (timed in turns with the way to the end), or a function that
// times it on its own, best of three, and gives its rows.
struct Hoy {
    std::function<void()> paso;
    // The same rows read whole in the list's own order, when the list has
    // one: what the order itself costs the server, beside the read as the
    // window's statement gives it (with no order).
    std::function<void()> enOrden;
    std::function<double(int *filas)> medido;
    // The floor: the same rows read by the client library alone and not
    // kept; answers the rows read.
    std::function<qint64()> desnuda;
    // The floor of the first rows: the first page's statement as the list
    // sent it, read by the client library alone; answers the rows read.
    std::function<qint64()> primera;
};

// Rows, first rows, count, last row, today's whole read, goals and load.
void Medir(QTextStream &out, const char *nombre, const Vista &v, const std::function<bool()> &buscar, const Hoy &hoyDe,
           const std::function<qint64()> &contar, int objetivoPrimeras, bool fragmento = false)
{
    // The memory as the program keeps it (app/main.cpp).
    ConservarMemoriaDeListas();
    QWidget *w = v.widget;
    if (!w->window()->isVisible()) {
        w->window()->resize(1000, 700);
        w->window()->show();
    }
    bool ok = true;
    // First rows: the search and the paint of the rows it shows. A
    // fragment's are judged beside the plain client's read of the same
    // rows: the two are timed in turns, so that a busy stretch of the
    // machine or the server weighs on both, not on whichever ran during it.
    auto primerasPaso = [&] {
        ok = buscar() && ok;
        w->repaint();
    };
    double primeras = -1, desnudaJunto = -1, pisoPrimera = -1;
    qint64 filasDesnudaJunto = -1, filasPrimera = -1;
    {
        QList<std::function<void()>> pasos{primerasPaso};
        if (hoyDe.primera)
            pasos << [&] { filasPrimera = hoyDe.primera(); };
        if (fragmento && hoyDe.desnuda)
            pasos << [&] { filasDesnudaJunto = hoyDe.desnuda(); };
        const QList<double> mejores = MejoresAlternados(pasos, Reposar);
        primeras = mejores[0];
        if (hoyDe.primera)
            pisoPrimera = mejores[1];
        if (fragmento && hoyDe.desnuda)
            desnudaJunto = mejores.last();
    }
    const int enPrimera = v.filas();
    qint64 total = -1;
    double cuenta = -1;
    if (contar)
        cuenta = Mejor(
            [&] {
                buscar();
                w->repaint();
                total = contar();
            },
            Reposar);
    // Last row: the search, then the way to the end, which fetches every row
    // left and moves to the last one, painted (the paint of the first rows
    // between them left out, as today's figure has one paint).
    int filas = 0;
    bool enLaUltima = false;
    auto alFinal = [&] {
        buscar();
        v.alFinal();
        w->repaint();
        filas = v.filas();
        enLaUltima = v.enLaUltima();
    };
    int filasHoy = 0;
    qint64 filasDesnuda = -1;
    double ultima = 0, hoy = -1, enOrden = -1, desnuda = -1;
    {
        QList<std::function<void()>> pasos{alFinal};
        int iHoy = -1, iOrden = -1, iDesnuda = -1;
        if (hoyDe.paso) {
            iHoy = int(pasos.size());
            pasos << [&] {
                hoyDe.paso();
                filasHoy = v.filas();
            };
            if (hoyDe.enOrden) {
                iOrden = int(pasos.size());
                pasos << hoyDe.enOrden;
            }
        }
        if (hoyDe.desnuda) {
            iDesnuda = int(pasos.size());
            pasos << [&] { filasDesnuda = hoyDe.desnuda(); };
        }
        const QList<double> mejores = MejoresAlternados(pasos, Reposar);
        ultima = mejores[0];
        if (iHoy >= 0)
            hoy = mejores[iHoy];
        if (iOrden >= 0)
            enOrden = mejores[iOrden];
        if (iDesnuda >= 0)
            desnuda = mejores[iDesnuda];
    }
    if (!hoyDe.paso && hoyDe.medido)
        hoy = hoyDe.medido(&filasHoy);
    // A new search right after the whole list was read: the old rows go
    // before the new ones show.
    const double trasLarga = Mejor(
        [&] {
            buscar();
            w->repaint();
        },
        [&] {
            Reposar();
            buscar();
            v.alFinal();
            w->repaint();
        });
    // A fragment's first page is the whole result when it fits one: the
    // server reads all it reads for it, whatever the window does.
    const bool comoFragmento = fragmento && desnudaJunto > 0 && filas == enPrimera && filasDesnudaJunto == filas;
    const double objetivo = comoFragmento ? std::max(double(objetivoPrimeras), 1.2 * desnudaJunto) : objetivoPrimeras;
    out << nombre << ": " << (ok ? filas : -1) << " filas (" << enPrimera << " en la primera vista)"
        << "; primeras filas en " << Ms(primeras) << " ms (objetivo " << Ms(objetivo) << " ms"
        << (comoFragmento ? ", fragmento: 1,2 x la lectura desnuda medida a la par, " + Ms(desnudaJunto) + " ms"
                          : QString())
        << (primeras <= objetivo ? "" : ", NO cumplido");
    // The floor of the first rows: the first page the list asked for, read
    // by the client library alone.
    auto piso = [&] {
        if (pisoPrimera >= 0)
            out << "; piso, su primera pagina con el cliente C, " << Ms(pisoPrimera) << " ms (" << filasPrimera
                << " filas)";
    };
    piso();
    out << ")";
    if (contar)
        out << "; con la cuenta exacta (" << total << ") en " << Ms(cuenta) << " ms";
    out << "; ultima fila tras " << (qobject_cast<Grilla *>(w) ? "Ctrl+Fin" : "Fin") << " en " << Ms(ultima) << " ms"
        << (enLaUltima ? "" : " (sin llegar a ella)");
    if (desnuda > 0) {
        // The floor is the rows read and not kept: what reading them costs
        // the server, the link and the client library, and no more. The goal
        // holds for a long list; a short one's figure is mostly its search
        // and its paint.
        const double razon = ultima / desnuda;
        const bool larga = filas >= kFilasLargas;
        out << " (" << (larga ? "objetivo <= 1.5 x " : "") << "la lectura desnuda de un cliente, " << Ms(desnuda)
            << " ms leyendo " << filasDesnuda << " filas en una sentencia sin guardarlas; razon "
            << QString::number(razon, 'f', 2)
            << (filasDesnuda != filas || (larga && razon > 1.5) ? ", NO cumplido" : "") << ")";
    }
    if (hoy >= 0)
        out << (desnuda > 0 ? "; la lista como era, " : " (objetivo: no mas que hoy, ") << Ms(hoy)
            << " ms leyendo y llenando " << filasHoy << " filas enteras"
            << (desnuda > 0 || ultima <= hoy ? "" : ", NO cumplido") << "; razon "
            << QString::number(hoy > 0 ? ultima / hoy : 0, 'f', 2) << (desnuda > 0 ? "" : ", objetivo <= 1)");
    if (enOrden > 0)
        out << "; las mismas filas enteras en el orden de la lista en " << Ms(enOrden) << " ms (razon "
            << QString::number(ultima / enOrden, 'f', 2) << ")";
    out << "; primeras filas de otra busqueda tras las " << filas << " filas en " << Ms(trasLarga) << " ms (objetivo "
        << Ms(objetivo) << " ms" << (trasLarga <= objetivo ? "" : ", NO cumplido");
    piso();
    out << "); carga " << CargaDeLaMaquina() << Qt::endl;
}

} // namespace

void MedirLista(QTextStream &out, const MedidaLista &m)
{
    Grilla *g = m.grilla;
    Vista v{g, [g] { return g->Rows() - 1; },
            [g] {
                if (g->Rows() > 1)
                    g->setRow(1);
                g->setFocus();
                QKeyEvent fin(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
                QCoreApplication::sendEvent(g, &fin);
            },
            [g] { return g->Row() == g->Rows() - 1; }};
    // Today the user reached the last row the same way: Ctrl+End over the
    // rows read whole.
    auto hoy = [&] {
        m.entero();
        v.alFinal();
        g->repaint();
    };
    Hoy h{m.entero ? hoy : std::function<void()>(), {}, {}, m.desnuda, {}};
    if (!m.cadena.isEmpty()) {
        // The list's own statements, as its last search sent them.
        const QString cadena = m.cadena;
        auto lista = [g] { return dynamic_cast<ListaPaginada *>(g->Fuente()); };
        h.primera = [lista, cadena] {
            const ListaPaginada *l = lista();
            if (!l)
                return qint64(-1);
            const SentenciaEnviada s =
                LecturaPaginada(l->Consulta()).SentenciaSiguiente(false, std::max(1, l->PrimeraPedida()));
            return LeerConCliente(cadena, s.texto, s.parametros);
        };
        if (!h.desnuda)
            h.desnuda = [lista, cadena] {
                const ListaPaginada *l = lista();
                return l ? LecturaDesnuda(cadena, l->Consulta()) : qint64(-1);
            };
    }
    Medir(out, m.nombre, v, m.buscar, h, m.contar, m.objetivoPrimeras, m.fragmento);
}

void MedirCuadro(QTextStream &out, const MedidaCuadro &m)
{
    CuadroListaPaginada *c = m.cuadro;
    Vista v{c, [c] { return c->ListCount(); },
            [c] {
                if (c->ListCount() > 0)
                    c->setListIndex(0);
                c->setFocus();
                QKeyEvent fin(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
                QCoreApplication::sendEvent(c, &fin);
            },
            [c] { return c->ListIndex() == c->ListCount() - 1; }};
    Hoy h{{}, {}, m.antes, {}, {}};
    if (!m.cadena.isEmpty()) {
        const QString cadena = m.cadena;
        h.primera = [c, cadena] {
            const SentenciaEnviada s = LecturaPaginada(c->Consulta()).SentenciaSiguiente();
            return LeerConCliente(cadena, s.texto, s.parametros);
        };
        h.desnuda = [c, cadena] { return LecturaDesnuda(cadena, c->Consulta()); };
    }
    Medir(out, m.nombre, v, m.buscar, h, {}, m.objetivoPrimeras);
}

double ListaComoAntes(const QString &cadena, const QString &tabla, const QString &campos, const QString &condicion,
                      const QString &orden, const std::function<QString(const QVector<QVariant> &)> &texto, int *filas,
                      const std::function<void(int fila, const QVector<QVariant> &)> &ademas)
{
    Lista lista;
    lista.resize(400, 500);
    lista.show();
    const double ms = Mejor([&] {
        auto con = AbrirConexion(cadena);
        Prestacion p;
        p.conConexion = con.get();
        lista.Clear();
        if (!Seleccionar(p, tabla, campos, condicion, {}, orden))
            return;
        lista.setUpdatesEnabled(false);
        const auto &leidas = p.regCampos->Filas();
        for (int i = 0; i < leidas.size(); ++i) {
            lista.AddItem(texto(leidas[i]));
            lista.setItemData(lista.NewIndex(), leidas[i].value(0).toInt());
            if (ademas)
                ademas(i, leidas[i]);
        }
        lista.setUpdatesEnabled(true);
        lista.repaint();
    });
    *filas = lista.ListCount();
    return ms;
}

qint64 MemoriaResidente()
{
    // A file of /proc has no size: it is read whole, not up to its "end".
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &linea : f.readAll().split('\n'))
        if (linea.startsWith("VmRSS:"))
            return linea.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

void MedirMemoriaHijo(QTextStream &out, Grilla *grilla, const std::function<bool()> &buscar,
                      const std::function<qint64(qint64 *bytes)> &desnuda)
{
    ConservarMemoriaDeListas();
    grilla->window()->resize(1000, 700);
    grilla->window()->show();
    // The rows' bytes first: the plain client's read leaves nothing kept.
    qint64 bytes = 0;
    desnuda(&bytes);
    if (!buscar())
        return;
    grilla->repaint();
    Reposar();
    const qint64 antes = MemoriaResidente();
    if (grilla->Rows() > 1)
        grilla->setRow(1);
    grilla->setFocus();
    QKeyEvent fin(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
    QCoreApplication::sendEvent(grilla, &fin);
    grilla->repaint();
    Reposar();
    const qint64 despues = MemoriaResidente();
    out << "memoria " << (grilla->Rows() - 1) << ' ' << bytes << ' ' << (despues - antes) << Qt::endl;
}

void MemoriaEnProcesos(QTextStream &out, const char *nombre, const QString &cadena, const QString &hijo,
                       const QStringList &tamanos, int objetivo)
{
    struct Medida {
        qint64 filas = -1, bytes = 0, kb = 0;
    };
    QList<Medida> medidas;
    for (const QString &tamano : tamanos) {
        QProcess p;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("VRD_BANCO_CADENA"), cadena);
        p.setProcessEnvironment(entorno);
        p.start(QCoreApplication::applicationFilePath(), {hijo, tamano});
        p.waitForFinished(-1);
        Medida m;
        for (const QByteArray &linea : p.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> partes = linea.split(' ');
            if (partes.size() == 4 && partes[0] == "memoria") {
                m.filas = partes[1].toLongLong();
                m.bytes = partes[2].toLongLong();
                m.kb = partes[3].toLongLong();
            }
        }
        medidas << m;
        out << nombre << ", memoria en un proceso propio: " << m.filas << " filas tras Ctrl+Fin, "
            << (m.kb * 1024 / qMax<qint64>(1, m.filas)) << " bytes por fila (" << QString::number(m.kb / 1024.0, 'f', 1)
            << " MB); sus valores, " << (m.bytes / qMax<qint64>(1, m.filas)) << " bytes por fila (razon "
            << QString::number(m.bytes > 0 ? m.kb * 1024.0 / m.bytes : 0, 'f', 2) << ", objetivo <= " << objetivo
            << (m.bytes > 0 && m.kb * 1024.0 <= objetivo * double(m.bytes) ? "" : ", NO cumplido") << ")" << Qt::endl;
    }
    // Between two sizes the fixed costs cancel: what one more row costs.
    if (medidas.size() == 2 && medidas[0].filas > 0 && medidas[1].filas > medidas[0].filas) {
        const double porFila = (medidas[1].kb - medidas[0].kb) * 1024.0 / double(medidas[1].filas - medidas[0].filas);
        const double bytesPorFila =
            double(medidas[1].bytes - medidas[0].bytes) / double(medidas[1].filas - medidas[0].filas);
        out << nombre << ", memoria por fila entre " << medidas[0].filas << " y " << medidas[1].filas
            << " filas: " << QString::number(porFila, 'f', 0) << " bytes, sus valores "
            << QString::number(bytesPorFila, 'f', 0) << " bytes (razon "
            << QString::number(bytesPorFila > 0 ? porFila / bytesPorFila : 0, 'f', 2) << ", objetivo <= " << objetivo
            << (porFila <= objetivo * bytesPorFila ? "" : ", NO cumplido") << ")" << Qt::endl;
    }
}

qint64 EsperarCuenta(const std::function<void(std::function<void(qint64)>)> &contar)
{
    qint64 n = -1;
    contar([&](qint64 total) { n = total; });
    while (n < 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return n;
}

void PlanesPaginados(QTextStream &out, Conexion &conexion, const ConsultaPaginada &consulta)
{
    LecturaPaginada l(consulta);
    SentenciaEnviada s = l.SentenciaSiguiente();
    out << "  plan de la primera pagina: " << PlanDe(conexion, s.texto, s.parametros) << Qt::endl;
    l.Leer(conexion, [](const LectorFilas &) {});
    if (l.Terminada())
        return;
    s = l.SentenciaSiguiente();
    out << "  plan de la pagina siguiente: " << PlanDe(conexion, s.texto, s.parametros) << Qt::endl;
}

} // namespace vrd::banco
