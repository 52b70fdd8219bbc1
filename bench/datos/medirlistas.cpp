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
#include "core/ui/utilidades.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>

namespace vrd::banco {

namespace {

// Best of three after one run to warm the server's buffers, in ms to the
// nanosecond clock: whole milliseconds cannot tell 3.4 from 3.6. antes, when
// given, runs untimed before each timed step.
double Mejor(const std::function<void()> &paso, const std::function<void()> &antes = {})
{
    if (antes)
        antes();
    paso();
    double mejor = -1;
    QElapsedTimer reloj;
    for (int i = 0; i < 3; ++i) {
        if (antes)
            antes();
        reloj.restart();
        paso();
        const double ms = reloj.nsecsElapsed() / 1e6;
        if (mejor < 0 || ms < mejor)
            mejor = ms;
    }
    return mejor;
}

// A figure as the lines print it: ms with one decimal.
QString Ms(double ms)
{
    return QString::number(ms, 'f', 1);
}

} // namespace

QString CargaDeLaMaquina()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(f.readLine()).section(QLatin1Char(' '), 0, 2);
}

namespace {

// What one list's measure does with its view.
struct Vista {
    QWidget *widget;
    std::function<int()> filas;       // rows listed
    std::function<void()> alFinal;    // from the first row to the last, as the user does
    std::function<bool()> enLaUltima; // the current row is the last one
};

// Rows, first rows, count, last row, today's whole read, goals and load.
void Medir(QTextStream &out, const char *nombre, const Vista &v, const std::function<bool()> &buscar,
           const std::function<double(int *filas)> &hoyDe, const std::function<qint64()> &contar, int objetivoPrimeras)
{
    // The memory as the program keeps it (app/main.cpp).
    ConservarMemoriaDeListas();
    QWidget *w = v.widget;
    if (!w->window()->isVisible()) {
        w->window()->resize(1000, 700);
        w->window()->show();
    }
    bool ok = true;
    // First rows: the search and the paint of the rows it shows.
    const double primeras = Mejor([&] {
        ok = buscar() && ok;
        w->repaint();
    });
    const int enPrimera = v.filas();
    qint64 total = -1;
    double cuenta = -1;
    if (contar)
        cuenta = Mejor([&] {
            buscar();
            w->repaint();
            total = contar();
        });
    // Last row: the search, then the way to the end, which fetches every row
    // left and moves to the last one, painted (the paint of the first rows
    // between them left out, as today's figure has one paint).
    const double ultima = Mejor([&] {
        buscar();
        v.alFinal();
        w->repaint();
    });
    const int filas = v.filas();
    const bool enLaUltima = v.enLaUltima();
    // A new search right after the whole list was read: the old rows go
    // before the new ones show.
    const double trasLarga = Mejor(
        [&] {
            buscar();
            w->repaint();
        },
        [&] {
            buscar();
            v.alFinal();
            w->repaint();
        });
    int filasHoy = 0;
    const double hoy = hoyDe(&filasHoy);
    out << nombre << ": " << (ok ? filas : -1) << " filas (" << enPrimera << " en la primera vista)"
        << "; primeras filas en " << Ms(primeras) << " ms (objetivo " << objetivoPrimeras << " ms"
        << (primeras <= objetivoPrimeras ? "" : ", NO cumplido") << ")";
    if (contar)
        out << "; con la cuenta exacta (" << total << ") en " << Ms(cuenta) << " ms";
    out << "; ultima fila tras " << (qobject_cast<Grilla *>(w) ? "Ctrl+Fin" : "Fin") << " en " << Ms(ultima) << " ms"
        << (enLaUltima ? "" : " (sin llegar a ella)") << " (objetivo: no mas que hoy, " << Ms(hoy)
        << " ms leyendo y llenando " << filasHoy << " filas enteras" << (ultima <= hoy ? "" : ", NO cumplido")
        << "; razon " << QString::number(hoy > 0 ? ultima / hoy : 0, 'f', 2) << ", objetivo <= 1)"
        << "; primeras filas de otra busqueda tras las " << filas << " filas en " << Ms(trasLarga) << " ms (objetivo "
        << objetivoPrimeras << " ms" << (trasLarga <= objetivoPrimeras ? "" : ", NO cumplido") << "); carga "
        << CargaDeLaMaquina() << Qt::endl;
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
    auto hoy = [&](int *filas) {
        const double ms = Mejor([&] {
            m.entero();
            v.alFinal();
            g->repaint();
        });
        *filas = v.filas();
        return ms;
    };
    Medir(out, m.nombre, v, m.buscar, hoy, m.contar, m.objetivoPrimeras);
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
    Medir(out, m.nombre, v, m.buscar, m.antes, {}, m.objetivoPrimeras);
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

qint64 EsperarCuenta(const std::function<void(std::function<void(qint64)>)> &contar)
{
    qint64 n = -1;
    contar([&](qint64 total) { n = total; });
    while (n < 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return n;
}

void LlenarEntero(Grilla *grilla, const QString &cadena, const QString &titulos, const QString &anchos,
                  const ConsultaPaginada &consulta, int camposClave, const FormatoGrilla &formato)
{
    ArmarEncabezadoGrilla(titulos, anchos, grilla);
    QString sql = QStringLiteral("SELECT ") + consulta.campos + QStringLiteral(" FROM ") + consulta.tablas;
    if (!consulta.condicion.isEmpty())
        sql += QStringLiteral(" WHERE ") + consulta.condicion;
    auto con = AbrirConexion(cadena);
    LectorFilas lector(*con, sql, consulta.parametros);
    QList<QVariantList> claves;
    LlenarGrillaConClaves(grilla, lector, camposClave, formato, &claves);
    AnchosSegunTextos(grilla);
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
