#pragma once
// Scripted answers for message boxes and an observed program end, so that a
// test reads what the user would have seen and chooses what the user answers.

#include "core/mensajes.h"

#include <QList>
#include <QMutex>
#include <QQueue>
#include <QStringList>
#include <functional>

namespace vrd::prueba {

class GuionMensajes : public ServicioMensajes {
public:
    GuionMensajes();           // installs itself, and an end handler that records
    ~GuionMensajes() override; // restores the previous service and handler

    int Mostrar(const Mensaje &mensaje) override;
    void AvisarEspera(const QString &texto) override;

    // Runs as each box is shown, before it is answered: what another
    // workstation would find at that moment.
    std::function<void(const Mensaje &)> alMostrar;

    // Answers for the next boxes, in order; without one the box's default button answers.
    void responder(int respuesta) { m_respuestas.enqueue(respuesta); }
    void limpiar();

    const QList<Mensaje> &mostrados() const { return m_mostrados; }
    int cantidad() const { return int(m_mostrados.size()); }
    Mensaje ultimo() const { return m_mostrados.isEmpty() ? Mensaje{} : m_mostrados.last(); }
    QStringList textos() const;

    // Each waiting text the user was shown, in order (a wait's end is not
    // listed), and the one showing now (empty: none).
    QStringList esperas() const;
    QString esperaActual() const;
    // Runs as a waiting text shows, while the program waits.
    std::function<void(const QString &)> alEsperar;

    bool terminado() const { return m_terminado; }
    int codigoFin() const { return m_codigoFin; }

private:
    QList<Mensaje> m_mostrados;
    mutable QMutex m_mutexEsperas; // a wait may be told from another thread
    QStringList m_esperas;
    QString m_esperaActual;
    QQueue<int> m_respuestas;
    ServicioMensajes *m_anterior = nullptr;
    ManejadorFin m_finAnterior;
    bool m_terminado = false;
    int m_codigoFin = 0;
};

// The error number that an error box shows after "Error nro.: ".
qint32 NumeroDeError(const Mensaje &mensaje);

// The boxes shown (vistas), one for each expected, each starting with its
// expected text (cajas), in order.
inline bool CajasComienzan(const QStringList &vistas, const QStringList &cajas)
{
    if (vistas.size() != cajas.size())
        return false;
    for (int i = 0; i < cajas.size(); ++i)
        if (!vistas.at(i).startsWith(cajas.at(i)))
            return false;
    return true;
}

} // namespace vrd::prueba
