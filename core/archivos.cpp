#include "core/archivos.h"

#include "core/config.h"
#include "core/errores.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace vrd {

namespace {
// The path with "/" for every "\" (the program's paths come written for Windows).
QString ConBarras(const QString &ruta)
{
    QString r = ruta;
    r.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return r;
}

QString RutaLocal(const QString &ruta)
{
    return ResolverRuta(ConBarras(ruta));
}

QByteArray Ansi(const QString &texto)
{
    QStringEncoder codificador("windows-1252");
    return codificador(texto);
}

// Counts lines read in blocks; pausa runs between blocks of about 20 ms.
template <typename Pausa>
qint32 Contar(const QString &ruta, Pausa pausa)
{
    QFile archivo(RutaLocal(ruta));
    if (!archivo.open(QIODevice::ReadOnly))
        return 0;
    qint32 lineas = 0;
    bool lineaAbierta = false; // characters seen since the last break
    bool trasCR = false;       // the last byte was a CR (a following LF belongs to it)
    QElapsedTimer reloj;
    reloj.start();
    char bloque[65536];
    for (;;) {
        const qint64 leidos = archivo.read(bloque, sizeof bloque);
        if (leidos < 0)
            return 0;
        if (leidos == 0)
            break;
        for (qint64 i = 0; i < leidos; ++i) {
            const char c = bloque[i];
            if (c == '\r') {
                ++lineas;
                lineaAbierta = false;
                trasCR = true;
            } else if (c == '\n') {
                if (!trasCR)
                    ++lineas;
                lineaAbierta = false;
                trasCR = false;
            } else {
                lineaAbierta = true;
                trasCR = false;
            }
        }
        if (reloj.elapsed() >= 20) {
            pausa();
            reloj.restart();
        }
    }
    if (lineaAbierta)
        ++lineas;
    return lineas;
}
} // namespace

namespace {
// The error of a file routine for the system's failure: a full disk, a
// write-protected one, a missing folder, no access, or the device failing.
ErrorVrd ErrorDeArchivo(int codigo, bool alAbrir)
{
    switch (codigo) {
    case ENOSPC:
    case EDQUOT: return ErrorVrd{61, QStringLiteral("Disco lleno")};
    case EROFS: return ErrorVrd{70, QStringLiteral("Permiso denegado: el disco está protegido contra escritura")};
    case ENOENT:
    case ENOTDIR: return ErrorVrd{76, QStringLiteral("No se ha encontrado la ruta de acceso")};
    default:
        if (alAbrir)
            return ErrorVrd{75, QStringLiteral("Error de acceso a la ruta o el archivo")};
        return ErrorVrd{57,
                        QStringLiteral("Error de E/S en el dispositivo: ") + QString::fromLocal8Bit(strerror(codigo))};
    }
}
} // namespace

void EscribirLog(const QString &ruta, const QString &titulo, const QString &texto)
{
    if (ruta.isEmpty())
        return;
    const QString local = RutaLocal(ruta);
    if (!QFileInfo(local).absoluteDir().exists())
        throw ErrorVrd{76, QStringLiteral("No se ha encontrado la ruta de acceso")};
    const QByteArray entrada =
        Ansi(QLatin1Char('[') + titulo + QStringLiteral("]\r\n") + texto + QStringLiteral("\r\n"));
    // Written without a buffer of our own and closed here, so that a full disk
    // or a failing device is known before the call returns: an importer must
    // not report a run whose log never reached the disk.
    const int archivo = ::open(QFile::encodeName(local).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (archivo < 0)
        throw ErrorDeArchivo(errno, true);
    qsizetype escritos = 0;
    while (escritos < entrada.size()) {
        const ssize_t n = ::write(archivo, entrada.constData() + escritos, size_t(entrada.size() - escritos));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int codigo = n < 0 ? errno : ENOSPC; // nothing written and no error: no room left
            ::close(archivo);
            throw ErrorDeArchivo(codigo, false);
        }
        escritos += n;
    }
    if (::close(archivo) != 0 && errno != EINTR)
        throw ErrorDeArchivo(errno, false);
}

bool ExisteArchivo(const QString &ruta)
{
    if (ruta.isEmpty())
        return false;
    QString r = ConBarras(ruta);
    while (r.size() > 1 && r.endsWith(QLatin1Char('/')))
        r.chop(1);
    const qsizetype barra = r.lastIndexOf(QLatin1Char('/'));
    const QString nombre = barra < 0 ? r : r.mid(barra + 1);
    if (!nombre.contains(QLatin1Char('*')) && !nombre.contains(QLatin1Char('?')))
        return QFileInfo::exists(ResolverRuta(r));
    const QString carpeta = barra < 0 ? QStringLiteral(".") : (barra == 0 ? QStringLiteral("/") : r.left(barra));
    QDir dir(ResolverRuta(carpeta));
    if (!dir.exists())
        return false;
    // Without QDir::CaseSensitive the pattern matches whatever the letter case.
    dir.setNameFilters({nombre});
    dir.setFilter(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    return !dir.entryList().isEmpty();
}

qint32 ContarLineas(const QString &ruta)
{
    return Contar(ruta, [] {});
}

qint32 ContarLineasTexto(const QString &ruta)
{
    return Contar(ruta, [] { QCoreApplication::processEvents(); });
}

QString EncriptarTexto(const QString &texto, const QString &clave)
{
    return MezcladorLineas(clave).Encriptar(texto);
}

MezcladorLineas::MezcladorLineas(const QString &clave) : m_ansi("windows-1252")
{
    const QByteArray bytes = m_ansi.encode(clave);
    for (unsigned char c : bytes)
        m_digitos += QByteArray::number(int(c));
    m_ansi.resetState();
}

void MezcladorLineas::Mezclar(char *destino)
{
    static const char hex[] = "0123456789ABCDEF";
    qsizetype posicion = 0;
    for (unsigned char c : std::as_const(m_bytes)) {
        const int v = c ^ (m_digitos[posicion] - '0');
        posicion = (posicion + 1) % m_digitos.size();
        *destino++ = hex[v >> 4];
        *destino++ = hex[v & 0xF];
    }
}

QString MezcladorLineas::Encriptar(const QString &texto)
{
    if (texto.isEmpty())
        return QString();
    if (m_digitos.isEmpty())
        throw ErrorVrd{nroerror::ArgumentoInvalido, QStringLiteral("La clave de mezcla está vacía")};
    // Every line starts from a fresh encoder, as a converter opened for it would.
    m_bytes = m_ansi.encode(texto);
    m_ansi.resetState();
    QByteArray salida(m_bytes.size() * 2, Qt::Uninitialized);
    Mezclar(salida.data());
    return QString::fromLatin1(salida);
}

QByteArray MezcladorLineas::Linea(const QString &plana)
{
    if (plana.isEmpty())
        return QByteArrayLiteral("\"\"\r\n");
    if (m_digitos.isEmpty())
        throw ErrorVrd{nroerror::ArgumentoInvalido, QStringLiteral("La clave de mezcla está vacía")};
    m_bytes = m_ansi.encode(plana);
    m_ansi.resetState();
    QByteArray linea(m_bytes.size() * 2 + 4, Qt::Uninitialized);
    linea[0] = '"';
    Mezclar(linea.data() + 1);
    char *fin = linea.data() + 1 + m_bytes.size() * 2;
    fin[0] = '"';
    fin[1] = '\r';
    fin[2] = '\n';
    return linea;
}

} // namespace vrd
