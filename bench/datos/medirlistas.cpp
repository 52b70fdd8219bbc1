#include "bench/datos/medirlistas.h"

#include "bench/datos/datosbanco.h"
#include "core/conexion.h"
#include "core/lecturapaginada.h"
#include "core/ui/anchosgrilla.h"
#include "core/ui/grilla.h"
#include "core/ui/grillaclaves.h"
#include "core/ui/utilidades.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>

namespace vrd::banco {

namespace {

// Best of three after one run to warm the server's buffers.
qint64 Mejor(const std::function<void()> &paso)
{
    paso();
    qint64 mejor = -1;
    QElapsedTimer reloj;
    for (int i = 0; i < 3; ++i) {
        reloj.restart();
        paso();
        const qint64 ms = reloj.elapsed();
        if (mejor < 0 || ms < mejor)
            mejor = ms;
    }
    return mejor;
}

} // namespace

QString CargaDeLaMaquina()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(f.readLine()).section(QLatin1Char(' '), 0, 2);
}

void MedirLista(QTextStream &out, const MedidaLista &m)
{
    // The memory as the program keeps it (app/main.cpp).
    ConservarMemoriaDeListas();
    Grilla *g = m.grilla;
    if (!g->window()->isVisible()) {
        g->window()->resize(1000, 700);
        g->window()->show();
    }
    bool ok = true;
    // First rows: the search and the paint of the rows it shows.
    const qint64 primeras = Mejor([&] {
        ok = m.buscar() && ok;
        g->repaint();
    });
    const int enPrimera = g->Rows() - 1;
    qint64 total = -1, cuenta = -1;
    if (m.contar)
        cuenta = Mejor([&] {
            m.buscar();
            g->repaint();
            total = m.contar();
        });
    // Last row: the search, then Ctrl+End from the first row, which fetches
    // every row left and moves to the last one, painted (the paint of the
    // first rows between them left out, as today's figure has one paint).
    const qint64 ultima = Mejor([&] {
        m.buscar();
        if (g->Rows() > 1)
            g->setRow(1);
        g->setFocus();
        QKeyEvent fin(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
        QCoreApplication::sendEvent(g, &fin);
        g->repaint();
    });
    const int filas = g->Rows() - 1;
    const bool enLaUltima = g->Row() == filas;
    const qint64 hoy = Mejor([&] {
        m.entero();
        g->repaint();
    });
    const int filasHoy = g->Rows() - 1;
    out << m.nombre << ": " << (ok ? filas : -1) << " filas (" << enPrimera << " en la primera vista)"
        << "; primeras filas en " << primeras << " ms (objetivo " << m.objetivoPrimeras << " ms"
        << (primeras <= m.objetivoPrimeras ? "" : ", NO cumplido") << ")";
    if (m.contar)
        out << "; con la cuenta exacta (" << total << ") en " << cuenta << " ms";
    out << "; ultima fila tras Ctrl+Fin en " << ultima << " ms" << (enLaUltima ? "" : " (sin llegar a ella)")
        << " (objetivo: no mas que hoy, " << hoy << " ms leyendo y llenando " << filasHoy << " filas enteras"
        << (ultima <= hoy ? "" : ", NO cumplido") << "); carga " << CargaDeLaMaquina() << Qt::endl;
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
