#include "bench/datos/relevo.h"

#include <QByteArray>
#include <QRegularExpression>

#include <condition_variable>
#include <deque>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vrd::prueba {

namespace {

using Reloj = std::chrono::steady_clock;

// What the two directions of one connection share: whether the server spoke
// since the client last did (the client's next chunk is then a new round trip).
struct Turno {
    std::atomic<bool> respondio{true};
};

// One direction of a relayed connection: each chunk read goes out retardo
// after it arrived, in order, while the next ones are already read (a
// latency, never a delay per chunk that adds up); the two directions run
// apart. A thread reads and another writes, so the delay is held to the
// clock's precision, not to an event loop's turn. The client's side counts
// the requests it sends (the packets that start a command: sequence number 0)
// and its round trips.
class Tramo {
public:
    Tramo(int desde, int hacia, std::chrono::nanoseconds retardo, bool delCliente, Turno *turno,
          std::atomic<quint64> *pedidos, std::atomic<quint64> *idasYVueltas)
        : m_desde(desde), m_hacia(hacia), m_retardo(retardo), m_delCliente(delCliente), m_turno(turno),
          m_pedidos(pedidos), m_idasYVueltas(idasYVueltas)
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
    void Leer()
    {
        char bloque[65536];
        for (;;) {
            const ssize_t n = ::recv(m_desde, bloque, sizeof bloque, 0);
            const auto llegada = Reloj::now();
            if (n > 0) {
                if (m_delCliente) {
                    Contar(bloque, n);
                    if (m_turno->respondio.exchange(false))
                        ++*m_idasYVueltas;
                } else {
                    m_turno->respondio = true;
                }
            }
            std::lock_guard<std::mutex> cerrojo(m_mutex);
            m_cola.push_back({llegada + m_retardo, n > 0 ? QByteArray(bloque, n) : QByteArray()});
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
    // The protocol's packets: three bytes of length and one of sequence.
    void Contar(const char *datos, qsizetype largo)
    {
        for (qsizetype i = 0; i < largo;) {
            if (m_restan > 0) {
                const qsizetype n = qMin<qsizetype>(m_restan, largo - i);
                m_restan -= n;
                i += n;
                continue;
            }
            m_cabecera.append(datos[i++]);
            if (m_cabecera.size() < 4)
                continue;
            const auto b = [&](int k) { return qint64(static_cast<unsigned char>(m_cabecera[k])); };
            m_restan = b(0) | (b(1) << 8) | (b(2) << 16);
            if (b(3) == 0)
                ++*m_pedidos;
            m_cabecera.clear();
        }
    }

    int m_desde, m_hacia;
    std::chrono::nanoseconds m_retardo;
    bool m_delCliente;
    Turno *m_turno;
    std::atomic<quint64> *m_pedidos, *m_idasYVueltas;
    std::mutex m_mutex;
    std::condition_variable m_hay;
    std::deque<std::pair<Reloj::time_point, QByteArray>> m_cola;
    QByteArray m_cabecera;
    qint64 m_restan = 0;
    std::thread m_lector, m_escritor;
};

} // namespace

struct Relevo::Union {
    int cliente = -1, servidor = -1;
    Turno turno;
    std::unique_ptr<Tramo> ida, vuelta;
};

Relevo::Relevo(quint16 destino, int retardoMs) : m_destino(destino), m_retardo(std::chrono::milliseconds(retardoMs))
{
    m_escucha = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in dir{};
    dir.sin_family = AF_INET;
    dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t largo = sizeof dir;
    if (::bind(m_escucha, reinterpret_cast<sockaddr *>(&dir), sizeof dir) == 0 && ::listen(m_escucha, 128) == 0 &&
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
    for (const auto &u : m_uniones) {
        ::shutdown(u->cliente, SHUT_RDWR);
        ::shutdown(u->servidor, SHUT_RDWR);
    }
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
        // The server speaks first (its greeting): the client's first chunk is a new round trip.
        u->ida = std::make_unique<Tramo>(cliente, servidor, m_retardo, true, &u->turno, &m_pedidos, &m_idasYVueltas);
        u->vuelta = std::make_unique<Tramo>(servidor, cliente, m_retardo, false, &u->turno, nullptr, nullptr);
        m_uniones.push_back(std::move(u));
    }
}

QString CadenaPorTcp(const QString &cadena, quint16 puerto)
{
    QString c = cadena;
    c.replace(QRegularExpression(QStringLiteral("Server=[^;]*")), QStringLiteral("Server=127.0.0.1"));
    c.replace(QRegularExpression(QStringLiteral("Port=[^;]*")), QStringLiteral("Port=%1").arg(puerto));
    c.replace(QRegularExpression(QStringLiteral("Socket=[^;]*")), QStringLiteral("Socket="));
    return c;
}

} // namespace vrd::prueba
