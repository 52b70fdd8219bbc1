#pragma once
// A window's figures for one criterion as the clerk types it, for the lists
// and pickers that are not service searches (those have MedirCriterios): the
// first rows shown (the window's own search and its paint), beside the
// statement of the page it showed timed on the server alone (read by a
// client), the two timed in turns, best of five each; the same statement
// without its index hints (best of three), the
// rows of each (they must agree), and the plan's tables. Goal: 50 ms; a
// fragment looked for anywhere, which no index serves, 1.2 times the
// server's own time for its statement, read on the server session the
// window's search used, in the same turns. A long scan runs at the speed of
// the processor that server thread is on: two sessions with the same plan
// and the same rows read have been seen half again apart, each steady over a
// whole run on a quiet machine. Only the window's own session tells the
// window's overhead from the server's; the other session's time is printed
// beside it.
// Header only: the benches that include it link the window's library.

#include "bench/datos/datosbanco.h"
#include "bench/datos/medirlistas.h"
#include "core/conexion.h"
#include "core/lecturapaginada.h"

#include <QElapsedTimer>
#include <QMap>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>
#include <ctime>
#include <functional>
#include <utility>

namespace vrd::banco {

struct CriterioVentana {
    const char *nombre;
    // Types the criterion and runs the window's search until its first rows
    // are painted; false when it failed.
    std::function<bool()> buscar;
    // The statement of the page the window showed first, with its values.
    std::function<SentenciaEnviada()> sentencia;
    // The rows shown.
    std::function<int()> filas;
    bool fragmento = false;
    // Run untimed before each search (empty: nothing).
    std::function<void()> antes;
};

// The first page of a paged list: as many rows as the window asked for (a
// screenful for a grid, PaginaListas() for a list box), which a rare
// criterion reads to the end to find its few.
inline SentenciaEnviada PrimeraPagina(const ConsultaPaginada &consulta, int filas)
{
    return LecturaPaginada(consulta).SentenciaSiguiente(false, std::max(filas, 1));
}

namespace detalle {
// The processor time of the calling thread, in ms.
inline double CpuDelHilo()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The window's search (buscar) and the same page's statement read by the
// client library alone (s, on a connection of its own: the floor), timed in
// turns (MejoresAlternados) with pausa before each: answers the best of each
// in ms; cpu takes the search's least processor time, filas the statement's
// rows. With enSuSesion, the same statement is also read by the client
// library on the server session the window's search just used (the
// connection its thread keeps for cadena), as a third turn: its best goes to
// enSuSesion, and the two sessions' ids to sesiones. antes, when it has a
// text, is a statement the search sends before the page: the floor reads it
// too.
inline std::pair<double, double> VentanaYServidor(const std::function<void()> &buscar, Conexion &conexion,
                                                  const SentenciaEnviada &s, const std::function<void()> &pausa,
                                                  double *cpu, qint64 *filas, const QString &cadena,
                                                  double *enSuSesion = nullptr,
                                                  std::pair<quint64, quint64> *sesiones = nullptr,
                                                  const SentenciaEnviada &antes = {})
{
    *cpu = -1;
    QList<std::function<void()>> pasos{[&] {
                                           const double antes = CpuDelHilo();
                                           buscar();
                                           const double ms = CpuDelHilo() - antes;
                                           if (*cpu < 0 || ms < *cpu)
                                               *cpu = ms;
                                       },
                                       [&] {
                                           if (!antes.texto.isEmpty())
                                               LeerConCliente(cadena, antes.texto, antes.parametros);
                                           *filas = LeerConCliente(cadena, s.texto, s.parametros);
                                       }};
    if (enSuSesion)
        pasos << [&] {
            auto suya = AbrirConexion(cadena);
            if (sesiones)
                *sesiones = {conexion.Sesion(), suya->Sesion()};
            LeerConCliente(*suya, s.texto, s.parametros);
        };
    const QList<double> mejores = MejoresAlternados(pasos, pausa);
    if (enSuSesion)
        *enSuSesion = mejores.value(2);
    return {mejores.value(0), mejores.value(1)};
}

// The session variables that differ between two server sessions, beyond
// those every session has of its own ("name: a / b"; empty when none): a
// session served slower for a setting of its own would show here.
inline QString VariablesDistintas(Conexion &una, Conexion &otra)
{
    auto variables = [](Conexion &c) {
        QMap<QString, QString> m;
        LectorFilas lector(c, QStringLiteral("SHOW SESSION VARIABLES"));
        while (lector.Siguiente())
            m.insert(lector.Fields(0).Texto(), lector.Fields(1).Texto());
        return m;
    };
    static const QStringList kPropias{QStringLiteral("pseudo_thread_id"), QStringLiteral("rand_seed1"),
                                      QStringLiteral("rand_seed2"), QStringLiteral("timestamp")};
    const auto a = variables(una), b = variables(otra);
    QStringList distintas;
    for (auto it = a.begin(); it != a.end(); ++it)
        if (!kPropias.contains(it.key()) && b.value(it.key()) != it.value())
            distintas << it.key() + QStringLiteral(": ") + it.value() + QStringLiteral(" / ") + b.value(it.key());
    return distintas.join(QStringLiteral(", "));
}

// ", en la sesion de la ventana …": a fragment's page read on the window's
// own server session (enSuSesion, in ms), the two sessions' ids, and
// whether their variables differ.
inline void DecirSuSesion(QTextStream &out, Conexion &conexion, const QString &cadena, double enSuSesion,
                          std::pair<quint64, quint64> sesiones)
{
    auto suya = AbrirConexion(cadena);
    const QString distintas = VariablesDistintas(conexion, *suya);
    out << ", en la sesion de la ventana " << QString::number(enSuSesion, 'f', 1) << " ms (sesiones "
        << sesiones.first << " y " << sesiones.second << (sesiones.first == sesiones.second ? ", LA MISMA" : "")
        << (distintas.isEmpty() ? QStringLiteral(", las mismas variables")
                                : QStringLiteral(", VARIABLES DISTINTAS: ") + distintas)
        << ")";
}

} // namespace detalle

inline void MedirCriteriosVentana(QTextStream &out, const char *ventana, const QString &cadena,
                                  const QList<CriterioVentana> &casos)
{
    auto con = AbrirConexion(cadena);
    static const QRegularExpression kIndices(
        QStringLiteral(" (FORCE|USE|IGNORE) INDEX( FOR (ORDER BY|JOIN|GROUP BY))? \\([^)]*\\)"));
    for (const CriterioVentana &caso : casos) {
        bool ok = true;
        // Before each search the window idles, as it does between two of
        // the clerk's searches: the last one's paint and count are not
        // charged to the next.
        auto pausa = [&] {
            if (caso.antes)
                caso.antes();
            Reposar();
        };
        // Once, so that the page it showed is known.
        pausa();
        ok = caso.buscar();
        const SentenciaEnviada conIndices = caso.sentencia();
        SentenciaEnviada sinIndices = conIndices;
        sinIndices.texto.remove(kIndices);
        // The window's search and the same page's statement on the server,
        // timed in turns (MejoresAlternados): a busy stretch of the machine
        // weighs on both, not on whichever ran during it. Beside the window's
        // time, its own work (the thread's processor time): on a loaded
        // machine the rest is the server's and the wait for a processor.
        double cpu = -1;
        qint64 filasServidor = 0, filasSin = 0;
        // A fragment's statement is read a third way, on the server session
        // of the window's own search: its goal's measure.
        double enSuSesion = -1;
        std::pair<quint64, quint64> sesiones{0, 0};
        const auto [primeras, servidor] = detalle::VentanaYServidor(
            [&] { ok = caso.buscar() && ok; }, *con, conIndices, pausa, &cpu, &filasServidor, cadena,
            caso.fragmento ? &enSuSesion : nullptr, &sesiones);
        // The rows it shows, as the window stands after its own search.
        pausa();
        caso.buscar();
        const int filas = caso.filas();
        const double sin = MejorConCliente(cadena, sinIndices.texto, sinIndices.parametros, &filasSin);
        const double objetivo = caso.fragmento ? std::max(50.0, 1.2 * enSuSesion) : 50.0;
        out << ventana << " / " << caso.nombre << ": " << (ok ? filas : -1) << " filas en la primera vista"
            << "; primeras filas en " << QString::number(primeras, 'f', 1) << " ms (objetivo "
            << QString::number(objetivo, 'f', 1) << " ms" << (caso.fragmento ? ", fragmento: 1,2 x servidor en la sesion de la ventana" : "")
            << (primeras <= objetivo ? "" : ", NO cumplido") << "; del procesador " << QString::number(cpu, 'f', 1)
            << " ms); piso, la misma pagina con el cliente C "
            << QString::number(servidor, 'f', 1) << " ms (" << filasServidor << " filas)";
        if (caso.fragmento)
            detalle::DecirSuSesion(out, *con, cadena, enSuSesion, sesiones);
        if (sinIndices.texto != conIndices.texto)
            out << ", sin indicaciones " << QString::number(sin, 'f', 1) << " ms"
                << (filasSin == filasServidor ? "" : " (OTRAS FILAS)");
        else
            out << ", sin indicaciones: la misma sentencia";
        out << "; carga " << CargaDeLaMaquina() << Qt::endl;
        out << "    plan: " << PlanDe(*con, conIndices.texto, conIndices.parametros) << Qt::endl;
        if (sinIndices.texto != conIndices.texto)
            out << "    plan sin indicaciones: " << PlanDe(*con, sinIndices.texto, sinIndices.parametros) << Qt::endl;
    }
}

} // namespace vrd::banco
