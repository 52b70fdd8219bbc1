#pragma once
// A link of the bench's own between the program and the test server: a TCP
// relay on the loopback address that holds every chunk of bytes a given delay
// in each direction (a link's latency, however many chunks are on their way),
// and counts what crosses it: the client's requests (the packets that start a
// command) and its round trips (each time the client speaks again after the
// server answered).

#include <QString>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace vrd::prueba {

class Relevo {
public:
    // Joins each connection made to Puerto() to the server's port destino.
    Relevo(quint16 destino, int retardoMs);
    ~Relevo();
    Relevo(const Relevo &) = delete;
    Relevo &operator=(const Relevo &) = delete;

    quint16 Puerto() const { return m_puerto; }
    quint64 Pedidos() const { return m_pedidos.load(); }
    quint64 IdasYVueltas() const { return m_idasYVueltas.load(); }
    quint64 Conexiones() const { return m_conexiones.load(); }

    struct Union;

private:
    void Aceptar();

    quint16 m_destino;
    std::chrono::nanoseconds m_retardo;
    int m_escucha = -1;
    quint16 m_puerto = 0;
    std::atomic<bool> m_fin{false};
    std::thread m_aceptador;
    std::mutex m_mutex;
    std::vector<std::unique_ptr<Union>> m_uniones;
    std::atomic<quint64> m_pedidos{0}, m_idasYVueltas{0}, m_conexiones{0};
};

// A connection string that goes by TCP to 127.0.0.1 on the given port
// (the relay's), with no socket.
QString CadenaPorTcp(const QString &cadena, quint16 puerto);

} // namespace vrd::prueba
