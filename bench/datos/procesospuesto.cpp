/*
 * Runs the bench's own executable again as several child processes and times them as one run.
 * Parent and child talk over the child's standard streams: the child prints a ready line and
 * blocks on its input, one newline releases it, and its result returns as a prefixed,
 * tab-separated line. In the child EsperarLargada must come before DarResultado, because the
 * parent drops whatever it reads ahead of the ready line.
 */
#include "bench/datos/procesospuesto.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <cstdio>
#include <memory>
#include <vector>

namespace vrd::banco {

namespace {
const QByteArray kListo = "listo";
const QByteArray kResultado = "resultado\t";
} // namespace

Largada CorrerEnProcesos(const QString &hijo, int puestos, const QString &cadena, const QStringList &argumentos)
{
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("VRD_BANCO_CADENA"), cadena);
    std::vector<std::unique_ptr<QProcess>> procesos;
    for (int i = 0; i < puestos; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(entorno);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QCoreApplication::applicationFilePath(), QStringList{hijo, QString::number(i)} + argumentos);
        procesos.push_back(std::move(p));
    }
    // Every one ready (or gone) before any starts.
    for (auto &p : procesos)
        for (;;) {
            // Buffered lines are tried before the state, so a child that said it was ready and
            // then ended still counts as ready.
            if (p->canReadLine()) {
                if (p->readLine().trimmed() == kListo)
                    break;
                continue;
            }
            if (p->state() == QProcess::NotRunning)
                break;
            p->waitForReadyRead(1000);
        }
    // Started only here, so the children's start-up and whatever they open before the ready line
    // stay out of ms.
    QElapsedTimer reloj;
    reloj.start();
    // Written out to each now: a write left in QProcess's buffer goes only
    // when that process is waited for, after the ones before it ended.
    for (auto &p : procesos)
        if (p->state() == QProcess::Running) {
            p->write("\n");
            p->waitForBytesWritten(10000);
        }
    Largada l;
    // Waiting in turn still gives the slowest: children ending at 300, 900 and 500 ms give about
    // 900.
    for (auto &p : procesos)
        p->waitForFinished(-1);
    l.ms = reloj.elapsed();
    for (auto &p : procesos) {
        QStringList campos;
        for (const QByteArray &linea : p->readAllStandardOutput().split('\n'))
            if (linea.startsWith(kResultado))
                campos = QString::fromUtf8(linea.mid(kResultado.size())).split(QLatin1Char('\t'));
        // Appended even when empty, so that the index stays the workstation's number.
        l.resultados << campos;
    }
    return l;
}

void EsperarLargada()
{
    std::fputs(kListo.constData(), stdout);
    std::fputc('\n', stdout);
    // Output to a pipe is held in a buffer: without the flush, parent and child would wait for
    // each other.
    std::fflush(stdout);
    char linea[16];
    if (!std::fgets(linea, sizeof linea, stdin))
        return;
}

void DarResultado(const QStringList &campos)
{
    const QByteArray linea = kResultado + campos.join(QLatin1Char('\t')).toUtf8() + '\n';
    std::fputs(linea.constData(), stdout);
    std::fflush(stdout);
}

} // namespace vrd::banco
