#include "core/ui/cuentaaparte.h"

#include "core/guardado.h"
#include "core/mensajes.h"

#include <QCoreApplication>
#include <QMutex>
#include <QThread>
#include <atomic>

namespace vrd {

namespace {

// The thread that counts, started with the first count and ended with the
// program; its connections are kept as any thread's.
std::atomic_bool g_cerrandoCuentas = false;
QThread *g_hiloCuentas = nullptr;
QObject *g_cuentas = nullptr;

// The count the thread is running: its owner, and the server session it runs
// on. The mutex is held while the count is stopped, so that the thread
// cannot take up the session again in between.
struct CuentaEnCurso {
    std::weak_ptr<int> vigente;
    QString cadena;
    quint64 sesion = 0;    // 0: none running
    bool detenida = false; // its session was ended: never kept
};
QMutex g_enCursoMutex;
CuentaEnCurso g_enCurso;

void TerminarCuentas()
{
    g_cerrandoCuentas = true;
    if (!g_hiloCuentas)
        return;
    DetenerCuentaDejada();
    g_hiloCuentas->quit();
    g_hiloCuentas->wait();
    delete g_cuentas;
    delete g_hiloCuentas;
    g_hiloCuentas = nullptr;
    g_cuentas = nullptr;
}

} // namespace

bool LeerOtraVez(const ErrorVrd &error, const QString &objeto)
{
    if (GuardadoEnCurso()) {
        AnotarFalloGuardado(error, objeto);
        return false;
    }
    const short respuesta = ManejarError(error.numero, error.descripcion, objeto);
    if (respuesta == kReintentar)
        return true;
    if (respuesta == kTerminar)
        TerminarPrograma(); // returns only when a test observes the end
    return false;
}

// A count nobody will see would hold up every count queued behind it. The
// whole session is ended, not only its statement: a KILL QUERY that reaches
// the session between two trips of the count (its prepare and its run) is
// lost, and the count would run to its end.
void DetenerCuentaDejada()
{
    QMutexLocker cerrojo(&g_enCursoMutex);
    if (!g_enCurso.sesion || g_enCurso.detenida || (!g_enCurso.vigente.expired() && !g_cerrandoCuentas))
        return;
    try {
        AbrirConexion(g_enCurso.cadena)
            ->Ejecutar(QStringLiteral("KILL CONNECTION ") + QString::number(g_enCurso.sesion));
    } catch (...) {
        // The count ends by itself then; only its wait is longer.
    }
    g_enCurso.detenida = true;
}

void ContarAparte(const QString &cadena, const std::weak_ptr<int> &vigente, std::function<qint64(Conexion &)> contar,
                  std::function<void(std::optional<qint64>, const ErrorVrd &)> listo)
{
    if (!g_hiloCuentas) {
        g_hiloCuentas = new QThread;
        g_hiloCuentas->setObjectName(QStringLiteral("cuentas"));
        g_cuentas = new QObject;
        g_cuentas->moveToThread(g_hiloCuentas);
        QObject::connect(
            g_hiloCuentas, &QThread::finished, g_cuentas, [] { Conexion::CerrarGuardadas(); }, Qt::DirectConnection);
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
            g_cerrandoCuentas = true;
            DetenerCuentaDejada();
        });
        g_hiloCuentas->start();
        qAddPostRoutine(TerminarCuentas);
    }
    QMetaObject::invokeMethod(
        g_cuentas,
        [cadena, vigente, contar = std::move(contar), listo = std::move(listo)] {
            if (vigente.expired() || g_cerrandoCuentas)
                return;
            std::optional<qint64> total;
            ErrorVrd error;
            std::unique_ptr<Conexion> con;
            try {
                con = AbrirConexion(cadena);
                {
                    QMutexLocker cerrojo(&g_enCursoMutex);
                    // Its owner may have gone while the connection was taken,
                    // before anyone could stop the count.
                    if (vigente.expired() || g_cerrandoCuentas)
                        return;
                    g_enCurso = {vigente, cadena, con->Sesion()};
                }
                total = contar(*con);
            } catch (const ErrorVrd &e) {
                error = e;
            } catch (const std::exception &e) {
                error = ErrorVrd{nroerror::ErrorNoEspecificado, QString::fromLocal8Bit(e.what())};
            }
            {
                QMutexLocker cerrojo(&g_enCursoMutex);
                if (g_enCurso.detenida && con)
                    con->Close();
                g_enCurso = {};
            }
            if (g_cerrandoCuentas || vigente.expired())
                return;
            // Its owner may go while the total is on its way.
            QMetaObject::invokeMethod(
                qApp,
                [vigente, listo, total, error] {
                    if (!vigente.expired() && !g_cerrandoCuentas)
                        listo(total, error);
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

} // namespace vrd
