#include "exchange/emulation/archivoseccionado.h"

#include "exchange/common/emu.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>

namespace vrd {

namespace {
// The episode blocks: their first line is checked by its own stage.
bool EsBloque(const QString &nombre)
{
    static const QStringList bloques{QStringLiteral("AMBULATORIO"), QStringLiteral("INTERNACION"),
                                     QStringLiteral("AMBULATORIOPSI"), QStringLiteral("INTERNACIONPSI")};
    return bloques.contains(nombre, Qt::CaseInsensitive);
}
} // namespace

bool ArchivoSeccionado::Cargar(const QString &ruta)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        return false;
    QStringDecoder ansi("windows-1252");
    CargarTexto(ansi.decode(archivo.readAll()));
    return true;
}

void ArchivoSeccionado::CargarTexto(const QString &texto)
{
    m_items.clear();
    m_rechazadas.clear();
    m_posRechazo = m_inicioRechazo = 0;
    m_lineasRechazo = 0;
    m_seccionActual.clear();
    m_primeroDeBloque = false;
    const qsizetype n = texto.size();
    qsizetype i = 0;
    auto finDeLinea = [&](qsizetype k) { return texto.at(k) == QLatin1Char('\r') || texto.at(k) == QLatin1Char('\n'); };
    while (i < n) {
        // Blanks before an item.
        while (i < n && (texto.at(i) == QLatin1Char(' ') || texto.at(i) == QLatin1Char('\t')))
            ++i;
        if (i >= n)
            break;
        if (finDeLinea(i)) {
            // An empty line (or blanks only) gives no item.
            if (texto.at(i) == QLatin1Char('\r') && i + 1 < n && texto.at(i + 1) == QLatin1Char('\n'))
                ++i;
            ++i;
            continue;
        }
        QString item;
        const qsizetype inicioItem = i;
        if (texto.at(i) == QLatin1Char('"')) {
            const qsizetype fin = texto.indexOf(QLatin1Char('"'), i + 1);
            qsizetype resto = fin + 1;
            if (fin >= 0)
                while (resto < n && texto.at(resto) != QLatin1Char(',') && !finDeLinea(resto))
                    ++resto;
            // Text after a closing quote found on a later line: the quote
            // closed is another record's opening one, not this item's end.
            const auto partida = [&] {
                const QStringView dentro = QStringView(texto).mid(i + 1, fin - i - 1);
                return (dentro.contains(QLatin1Char('\r')) || dentro.contains(QLatin1Char('\n'))) &&
                       !QStringView(texto).mid(fin + 1, resto - fin - 1).trimmed().isEmpty();
            };
            if (fin < 0 || partida()) {
                Rechazar(texto, i, Motivo::Comillas);
                i = FinDeLinea(texto, i);
                continue;
            }
            item = texto.mid(i + 1, fin - i - 1);
            i = resto;
        } else {
            qsizetype k = i;
            while (k < n && texto.at(k) != QLatin1Char(',') && !finDeLinea(k))
                ++k;
            qsizetype fin = k;
            while (fin > i && (texto.at(fin - 1) == QLatin1Char(' ') || texto.at(fin - 1) == QLatin1Char('\t')))
                --fin;
            item = texto.mid(i, fin - i);
            i = k;
        }
        // The separator after the item.
        if (i < n) {
            if (texto.at(i) == QLatin1Char(','))
                ++i;
            else if (finDeLinea(i)) {
                if (texto.at(i) == QLatin1Char('\r') && i + 1 < n && texto.at(i + 1) == QLatin1Char('\n'))
                    ++i;
                ++i;
            }
        }
        const qsizetype separadores = item.count(QLatin1Char(';'));
        if (!item.isEmpty() && separadores == 0) {
            m_seccionActual = item;
            m_primeroDeBloque = EsBloque(item);
        } else if (separadores > 0) {
            const qint32 cantidad = EMU::Cant_Campos(m_seccionActual);
            if (!m_primeroDeBloque && cantidad > 0 && separadores != cantidad)
                Rechazar(texto, inicioItem, Motivo::Campos);
            m_primeroDeBloque = false;
        }
        m_items.append(item);
    }
    Indexar();
}

qsizetype ArchivoSeccionado::FinDeLinea(const QString &texto, qsizetype i)
{
    const qsizetype n = texto.size();
    while (i < n && texto.at(i) != QLatin1Char('\r') && texto.at(i) != QLatin1Char('\n'))
        ++i;
    if (i < n && texto.at(i) == QLatin1Char('\r') && i + 1 < n && texto.at(i + 1) == QLatin1Char('\n'))
        ++i;
    return i < n ? i + 1 : i;
}

void ArchivoSeccionado::Rechazar(const QString &texto, qsizetype posicion, Motivo motivo)
{
    // Line ends before it: CR LF, CR and LF each end one line. Refusals come
    // in file order: the count goes on from the last one.
    LineaRechazada r;
    for (qsizetype k = m_posRechazo; k < posicion; ++k) {
        const QChar ch = texto.at(k);
        if (ch == QLatin1Char('\n') || (ch == QLatin1Char('\r') && texto.at(k + 1) != QLatin1Char('\n'))) {
            ++m_lineasRechazo;
            m_inicioRechazo = k + 1;
        }
    }
    m_posRechazo = posicion;
    r.numero = m_lineasRechazo + 1;
    if (!m_rechazadas.isEmpty() && m_rechazadas.last().numero == r.numero) {
        // A line cut at its commas: refused once, an open quote first.
        if (motivo == Motivo::Comillas)
            m_rechazadas.last().motivo = motivo;
        return;
    }
    r.motivo = motivo;
    const qsizetype inicio = m_inicioRechazo;
    qsizetype fin = inicio;
    while (fin < texto.size() && texto.at(fin) != QLatin1Char('\r') && texto.at(fin) != QLatin1Char('\n'))
        ++fin;
    r.texto = texto.mid(inicio, fin - inicio);
    r.seccion = m_seccionActual;
    m_rechazadas.append(r);
}

void ArchivoSeccionado::Indexar()
{
    m_separadores.resize(m_items.size());
    m_mayusculas.resize(m_items.size());
    m_primeraPorNombre.clear();
    m_porSeparadores.clear();
    for (int k = 0; k < m_items.size(); ++k) {
        const QString &item = m_items.at(k);
        const int s = int(item.count(QLatin1Char(';')));
        m_separadores[k] = s;
        if (s == 0) {
            m_mayusculas[k] = item.toUpper();
            if (!m_primeraPorNombre.contains(item))
                m_primeraPorNombre.insert(item, k);
        } else {
            m_porSeparadores[s].append(k);
        }
    }
}

bool ArchivoSeccionado::Trae_Cabecera(const QString &seccion, QStringList &lineas) const
{
    lineas.clear();
    const auto it = m_primeraPorNombre.constFind(seccion);
    if (it == m_primeraPorNombre.cend())
        return false;
    const qint32 cantidad = EMU::Cant_Campos(seccion);
    if (cantidad <= 0)
        return false;
    for (int k = *it + 1; k < m_items.size(); ++k) {
        if (m_separadores.at(k) == 0)
            return true;
        if (m_separadores.at(k) == cantidad)
            lineas.append(m_items.at(k));
    }
    return !lineas.isEmpty();
}

bool ArchivoSeccionado::Check_Cabecera(const QString &seccion, QStringList &campos) const
{
    const auto it = m_primeraPorNombre.constFind(seccion);
    if (it == m_primeraPorNombre.cend())
        return false;
    const qint32 cantidad = EMU::Cant_Campos(seccion);
    if (cantidad <= 0)
        return false;
    const auto lista = m_porSeparadores.constFind(cantidad);
    if (lista == m_porSeparadores.cend())
        return false;
    const auto pos = std::upper_bound(lista->cbegin(), lista->cend(), *it);
    if (pos == lista->cend())
        return false;
    campos = m_items.at(*pos).split(QLatin1Char(';'));
    return true;
}

QString ArchivoSeccionado::Prestaciones(const QString &bloque, qint64 &posBloque) const
{
    const QString nombre = bloque.toUpper();
    const QString fin = QStringLiteral("FIN ") + nombre;
    QString texto;
    bool abierto = false;
    bool primero = true;
    // Item numbers count from 1; the block opens at a name item numbered at
    // least posBloque.
    qint64 desde = std::max<qint64>(posBloque, 1);
    for (qint64 numero = desde; numero <= m_items.size(); ++numero) {
        const int k = int(numero - 1);
        const bool sinSeparador = m_separadores.at(k) == 0;
        if (abierto) {
            if (sinSeparador && m_mayusculas.at(k) == fin) {
                posBloque = numero;
                return texto;
            }
            if (!primero)
                texto += QStringLiteral("\r\n");
            texto += m_items.at(k);
            primero = false;
        } else if (sinSeparador && m_mayusculas.at(k) == nombre) {
            abierto = true;
        }
    }
    posBloque = -1;
    return texto;
}

} // namespace vrd
