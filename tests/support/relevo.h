#pragma once
// A link between the program and the database server, on the loopback
// address only: it joins each connection made to its port to the server's
// port, holds every chunk of bytes a while in each direction when asked (a
// slow link's latency), counts the client's requests and its round trips
// (each time the client speaks again after the server answered), and can cut a
// connection at the moment a COMMIT is on its way: before the server gets it,
// or after the server ran it, its answer lost (a network cut at the worst
// moment).

#include <QString>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace vrd::prueba {

class Tramo;

class Relevo {
public:
    // Where the next COMMIT a client sends through the relay is cut.
    enum class Corte {
        Ninguno,
        Commit,          // the COMMIT never reaches the server: nothing is stored
        RespuestaCommit, // the server runs it; its answer is lost
    };

    Relevo(quint16 destino, int retardoMs = 0);
    ~Relevo();
    Relevo(const Relevo &) = delete;
    Relevo &operator=(const Relevo &) = delete;

    quint16 Puerto() const { return m_puerto; }
    quint64 Pedidos() const { return m_pedidos.load(); }
    quint64 Conexiones() const { return m_conexiones.load(); }
    quint64 IdasYVueltas() const { return m_idasYVueltas.load(); }

    // Arms the cut of the next COMMIT (of any connection); it cuts once.
    void CortarProximoCommit(Corte corte) { m_corte.store(int(corte)); }
    // How many COMMITs were cut so far.
    int Cortados() const { return m_cortados.load(); }
    // While true, each new connection is closed as soon as it comes (the
    // server out of reach); those already joined go on.
    void RechazarConexiones(bool rechazar) { m_rechazar.store(rechazar); }
    // Cuts every connection joined so far (the ones a program keeps open
    // too): with RechazarConexiones, the server is out of reach at once.
    void CortarTodas();

private:
    friend class Tramo;
    struct Union;
    void Aceptar();
    // A COMMIT is on its way on u: true when it must not go on (the cut of
    // the COMMIT itself); the answer's cut is left to the other direction.
    bool AlPedir(Union &u, bool esCommit);
    // A chunk of the server's answer on u: false when it must be lost.
    bool AlResponder(Union &u);

    quint16 m_destino;
    std::chrono::nanoseconds m_retardo;
    int m_escucha = -1;
    quint16 m_puerto = 0;
    std::atomic<bool> m_fin{false};
    std::thread m_aceptador;
    std::mutex m_mutex;
    std::vector<std::unique_ptr<Union>> m_uniones;
    std::atomic<quint64> m_pedidos{0}, m_conexiones{0}, m_idasYVueltas{0};
    std::atomic<int> m_corte{int(Corte::Ninguno)};
    std::atomic<int> m_cortados{0};
    std::atomic<bool> m_rechazar{false};
};

// A connection string that goes by TCP to the loopback address and that
// port, with no socket.
QString PorTcp(const QString &cadena, quint16 puerto);

// Every window of the program reads its connection string from the
// configuration file: this one from now on, with that profile.
void UsarCadena(const QString &cadena, const QString &perfil = QString());

} // namespace vrd::prueba
