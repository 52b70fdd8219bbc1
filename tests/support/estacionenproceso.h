#pragma once
// Another workstation as a process of its own, for races that a thread of the
// test cannot show (its own client library state, its own event loop, its
// own windows). The test program starts itself again with the test base's
// program folder in an environment variable; the copy answers lines on its
// standard output to the lines the test writes on its standard input.
//
//   int main(int argc, char *argv[])
//   {
//       QApplication aplicacion(argc, argv);
//       if (prueba::EsLaOtraEstacion())
//           return OtraEstacion();        // reads lines, answers lines
//       ...
//   }
//
//   prueba::EstacionEnProceso m_otra;    // in the test class
//   QVERIFY(m_otra.Iniciar(m_base->carpetaPrograma()));
//   QVERIFY(m_otra.Enviar(QStringLiteral("carrera")));
//   QCOMPARE(m_otra.Recibir(), QStringLiteral("listo"));

#include "core/config.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace vrd::prueba {

inline constexpr char kVariableEstacion[] = "VRD_OTRA_ESTACION";

// True in the copy started as the other workstation, whose program folder
// (and so its connection settings) is then the test base's.
inline bool EsLaOtraEstacion()
{
    if (!qEnvironmentVariableIsSet(kVariableEstacion))
        return false;
    FijarCarpetaPrograma(qEnvironmentVariable(kVariableEstacion));
    return true;
}

class EstacionEnProceso {
public:
    EstacionEnProceso() = default;
    EstacionEnProceso(const EstacionEnProceso &) = delete;
    EstacionEnProceso &operator=(const EstacionEnProceso &) = delete;
    ~EstacionEnProceso() { Terminar(); }

    bool Iniciar(const QString &carpetaPrograma)
    {
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QString::fromLatin1(kVariableEstacion), carpetaPrograma);
        m_proceso.setProcessEnvironment(entorno);
        m_proceso.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_proceso.start(QCoreApplication::applicationFilePath(), QStringList());
        return m_proceso.waitForStarted(30000);
    }

    bool Enviar(const QString &linea)
    {
        m_proceso.write((linea + QLatin1Char('\n')).toUtf8());
        return m_proceso.waitForBytesWritten(30000);
    }

    // Its next line; "<sin respuesta>" after a minute of silence.
    QString Recibir()
    {
        while (!m_proceso.canReadLine())
            if (!m_proceso.waitForReadyRead(60000))
                return QStringLiteral("<sin respuesta>");
        return QString::fromUtf8(m_proceso.readLine()).chopped(1);
    }

    // Its input closed, it ends on its own; one that does not is killed.
    void Terminar()
    {
        if (m_proceso.state() == QProcess::NotRunning)
            return;
        m_proceso.closeWriteChannel();
        if (!m_proceso.waitForFinished(30000))
            m_proceso.kill();
    }

private:
    QProcess m_proceso;
};

} // namespace vrd::prueba
