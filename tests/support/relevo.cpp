#include "tests/support/relevo.h"

#include "core/config.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <condition_variable>
#include <deque>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vrd::prueba {

struct Relevo::Union {
    int cliente = -1, servidor = -1;
    std::unique_ptr<Tramo> ida, vuelta;
    std::atomic<bool> cortarRespuesta{false}; // the server's next answer is lost
    // The server spoke since the client last did: the client's next chunk
    // starts a new round trip.
    std::atomic<bool> respondio{true};
    void Cortar()
    {
        ::shutdown(cliente, SHUT_RDWR);
        ::shutdown(servidor, SHUT_RDWR);
    }
};

// One direction of a relayed connection: each chunk read goes out retardo
// after it arrived, in order, while the next ones are already read (a
// latency, never a delay per chunk that adds up); the two directions run
// apart. A thread reads and another writes, so the delay is held to the
// clock's precision, not to an event loop's turn. The client's side reads
// the protocol's packets: it counts the requests (the packets that start a
// command: sequence number 0) and the round trips, and tells the relay of
// each COMMIT.
class Tramo {
public:
    Tramo(Relevo &relevo, Relevo::Union &u, bool delCliente)
        : m_relevo(relevo), m_union(u), m_delCliente(delCliente),
          m_desde(delCliente ? u.cliente : u.servidor), m_hacia(delCliente ? u.servidor : u.cliente)
    {
        m_lector = std::thread([this] { Leer(); });
        m_escritor = std::thread([this] { Escribir(); });
    }
    ~Tramo()
    {
        m_lector.join();
        m_escritor.join();
    }

private:
    using Reloj = std::chrono::steady_clock;
    void Leer()
    {
        char bloque[65536];
        for (;;) {
            const ssize_t n = ::recv(m_desde, bloque, sizeof bloque, 0);
            const auto llegada = Reloj::now();
            bool pasa = true;
            if (n > 0 && m_delCliente) {
                if (m_union.respondio.exchange(false))
                    ++m_relevo.m_idasYVueltas;
                pasa = Leidos(bloque, n);
            } else if (n > 0) {
                m_union.respondio = true;
                pasa = m_relevo.AlResponder(m_union);
            }
            std::lock_guard<std::mutex> cerrojo(m_mutex);
            if (n > 0 && !pasa)
                continue; // lost on the way; the connection is being cut
            m_cola.push_back({llegada + m_relevo.m_retardo, n > 0 ? QByteArray(bloque, n) : QByteArray()});
            m_hay.notify_one();
            if (n <= 0)
                return; // the end (an empty chunk) goes through the same delay
        }
    }
    void Escribir()
    {
        for (;;) {
            std::pair<Reloj::time_point, QByteArray> trozo;
            {
                std::unique_lock<std::mutex> cerrojo(m_mutex);
                m_hay.wait(cerrojo, [this] { return !m_cola.empty(); });
                trozo = std::move(m_cola.front());
                m_cola.pop_front();
            }
            std::this_thread::sleep_until(trozo.first);
            if (trozo.second.isEmpty()) {
                ::shutdown(m_hacia, SHUT_WR);
                return;
            }
            for (qsizetype hecho = 0; hecho < trozo.second.size();) {
                const ssize_t n = ::send(m_hacia, trozo.second.constData() + hecho, size_t(trozo.second.size() - hecho),
                                         MSG_NOSIGNAL);
                if (n <= 0)
                    break;
                hecho += n;
            }
        }
    }
    // The protocol's packets: three bytes of length and one of sequence, then
    // the payload, whose first bytes tell the command. False when the chunk
    // must not go on.
    bool Leidos(const char *datos, qsizetype largo)
    {
        bool pasa = true;
        for (qsizetype i = 0; i < largo;) {
            if (m_restan > 0) {
                const qsizetype n = qMin<qsizetype>(m_restan, largo - i);
                if (m_inicio.size() < kInicio && m_pedido)
                    m_inicio.append(datos + i, qMin<qsizetype>(n, kInicio - m_inicio.size()));
                m_restan -= n;
                i += n;
                if (m_restan == 0 && m_pedido)
                    pasa = Pedido() && pasa;
                continue;
            }
            m_cabecera.append(datos[i++]);
            if (m_cabecera.size() < 4)
                continue;
            const auto b = [&](int k) { return qint64(static_cast<unsigned char>(m_cabecera[k])); };
            m_restan = b(0) | (b(1) << 8) | (b(2) << 16);
            m_pedido = b(3) == 0;
            m_inicio.clear();
            if (m_pedido)
                ++m_relevo.m_pedidos;
            m_cabecera.clear();
            if (m_restan == 0 && m_pedido)
                pasa = Pedido() && pasa;
        }
        return pasa;
    }
    // A whole command's first bytes: a text query (3) that is a COMMIT.
    bool Pedido()
    {
        m_pedido = false;
        const bool esCommit = m_inicio.size() >= 7 && m_inicio[0] == '\x03' &&
                              m_inicio.mid(1, 6).trimmed().toUpper().startsWith("COMMIT");
        return !m_relevo.AlPedir(m_union, esCommit);
    }

    static constexpr qsizetype kInicio = 16;
    Relevo &m_relevo;
    Relevo::Union &m_union;
    bool m_delCliente;
    int m_desde, m_hacia;
    std::mutex m_mutex;
    std::condition_variable m_hay;
    std::deque<std::pair<Reloj::time_point, QByteArray>> m_cola;
    QByteArray m_cabecera, m_inicio;
    qint64 m_restan = 0;
    bool m_pedido = false;
    std::thread m_lector, m_escritor;
};

Relevo::Relevo(quint16 destino, int retardoMs) : m_destino(destino), m_retardo(std::chrono::milliseconds(retardoMs))
{
    m_escucha = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in dir{};
    dir.sin_family = AF_INET;
    dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t largo = sizeof dir;
    if (::bind(m_escucha, reinterpret_cast<sockaddr *>(&dir), sizeof dir) == 0 && ::listen(m_escucha, 64) == 0 &&
        ::getsockname(m_escucha, reinterpret_cast<sockaddr *>(&dir), &largo) == 0)
        m_puerto = ntohs(dir.sin_port);
    m_aceptador = std::thread([this] { Aceptar(); });
}

Relevo::~Relevo()
{
    m_fin = true;
    ::shutdown(m_escucha, SHUT_RDWR);
    m_aceptador.join();
    ::close(m_escucha);
    std::lock_guard<std::mutex> cerrojo(m_mutex);
    for (const auto &u : m_uniones)
        u->Cortar();
    for (auto &u : m_uniones) {
        u->ida.reset();
        u->vuelta.reset();
        ::close(u->cliente);
        ::close(u->servidor);
    }
}

void Relevo::Aceptar()
{
    while (!m_fin) {
        const int cliente = ::accept(m_escucha, nullptr, nullptr);
        if (cliente < 0)
            return;
        if (m_rechazar) {
            ::close(cliente);
            continue;
        }
        const int servidor = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in dir{};
        dir.sin_family = AF_INET;
        dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        dir.sin_port = htons(m_destino);
        if (::connect(servidor, reinterpret_cast<sockaddr *>(&dir), sizeof dir) != 0) {
            ::close(servidor);
            ::close(cliente);
            continue;
        }
        const int uno = 1;
        ::setsockopt(cliente, IPPROTO_TCP, TCP_NODELAY, &uno, sizeof uno);
        ::setsockopt(servidor, IPPROTO_TCP, TCP_NODELAY, &uno, sizeof uno);
        ++m_conexiones;
        std::lock_guard<std::mutex> cerrojo(m_mutex);
        auto u = std::make_unique<Union>();
        u->cliente = cliente;
        u->servidor = servidor;
        u->ida = std::make_unique<Tramo>(*this, *u, true);
        u->vuelta = std::make_unique<Tramo>(*this, *u, false);
        m_uniones.push_back(std::move(u));
    }
}

void Relevo::CortarTodas()
{
    std::lock_guard<std::mutex> cerrojo(m_mutex);
    for (const auto &u : m_uniones)
        u->Cortar();
}

bool Relevo::AlPedir(Union &u, bool esCommit)
{
    if (!esCommit)
        return false;
    int armado = int(Corte::Commit);
    if (m_corte.compare_exchange_strong(armado, int(Corte::Ninguno))) {
        ++m_cortados;
        u.Cortar();
        return true;
    }
    armado = int(Corte::RespuestaCommit);
    if (m_corte.compare_exchange_strong(armado, int(Corte::Ninguno)))
        u.cortarRespuesta = true;
    return false;
}

bool Relevo::AlResponder(Union &u)
{
    if (!u.cortarRespuesta.exchange(false))
        return true;
    ++m_cortados;
    u.Cortar();
    return false;
}

QString PorTcp(const QString &cadena, quint16 puerto)
{
    QString c = cadena;
    c.replace(QRegularExpression(QStringLiteral("Server=[^;]*")), QStringLiteral("Server=127.0.0.1"));
    c.replace(QRegularExpression(QStringLiteral("Port=[^;]*")), QStringLiteral("Port=%1").arg(puerto));
    c.replace(QRegularExpression(QStringLiteral("Socket=[^;]*")), QStringLiteral("Socket="));
    return c;
}

void UsarCadena(const QString &cadena, const QString &perfil)
{
    QDir().mkpath(QFileInfo(RutaArchivoConfig()).absolutePath());
    QFile f(RutaArchivoConfig());
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write("[Contador]\r\nValor=" + perfil.toLatin1() + "\r\n\r\n[Base]\r\nRuta=" + cadena.toLatin1() + "\r\n");
}

} // namespace vrd::prueba
