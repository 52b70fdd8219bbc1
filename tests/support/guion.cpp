/*
 * Stands in for the message service from construction to destruction, so boxes and waits raised by
 * the program land here instead of on a screen. Each box goes through the reaction, then the
 * record, then the queue of answers. Only the wait texts are guarded by the mutex; boxes, answers
 * and the end state are not.
 */
#include "tests/support/guion.h"

namespace vrd::prueba {

GuionMensajes::GuionMensajes()
{
    m_anterior = InstalarServicioMensajes(this);
    m_finAnterior = InstalarManejadorFin([this](int codigo) {
        m_terminado = true;
        m_codigoFin = codigo;
    });
}

GuionMensajes::~GuionMensajes()
{
    InstalarServicioMensajes(m_anterior);
    // The installed handler captures this, so it must not outlive the object.
    InstalarManejadorFin(std::move(m_finAnterior));
}

int GuionMensajes::Mostrar(const Mensaje &mensaje)
{
    // A reaction may let itself go (alMostrar = nullptr) and still go on:
    // it runs from a copy that outlives that.
    if (alMostrar) {
        // The box is not yet in m_mostrados here, and an answer the reaction queues can serve this
        // same box.
        const auto reaccion = alMostrar;
        reaccion(mensaje);
    }
    m_mostrados.append(mensaje);
    if (!m_respuestas.isEmpty())
        return m_respuestas.dequeue();
    return mensaje.respuestaPorDefecto();
}

void GuionMensajes::AvisarEspera(const QString &texto)
{
    {
        QMutexLocker cerrojo(&m_mutexEsperas);
        m_esperaActual = texto;
        if (!texto.isEmpty())
            m_esperas << texto;
    }
    // Runs with the mutex released: it is not recursive, so a reaction calling esperas() would
    // otherwise deadlock.
    if (alEsperar && !texto.isEmpty()) {
        const auto reaccion = alEsperar;
        reaccion(texto);
    }
}

QStringList GuionMensajes::esperas() const
{
    QMutexLocker cerrojo(&m_mutexEsperas);
    return m_esperas;
}

QString GuionMensajes::esperaActual() const
{
    QMutexLocker cerrojo(&m_mutexEsperas);
    return m_esperaActual;
}

// Both reactions and the wait text now showing are kept.
void GuionMensajes::limpiar()
{
    m_mostrados.clear();
    m_respuestas.clear();
    {
        QMutexLocker cerrojo(&m_mutexEsperas);
        m_esperas.clear();
    }
    m_terminado = false;
    m_codigoFin = 0;
}

QStringList GuionMensajes::textos() const
{
    QStringList t;
    for (const Mensaje &m : m_mostrados)
        t << m.texto;
    return t;
}

qint32 NumeroDeError(const Mensaje &mensaje)
{
    const qsizetype i = mensaje.texto.indexOf(QStringLiteral("Error nro.: "));
    // 12 is the label's length: "Error nro.: 1062\r\nabc" gives 1062, and text that is no number
    // gives 0.
    return mensaje.texto.mid(i + 12).section(QStringLiteral("\r\n"), 0, 0).trimmed().toInt();
}

} // namespace vrd::prueba
