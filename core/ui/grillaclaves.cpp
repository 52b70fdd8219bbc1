#include "core/ui/grillaclaves.h"

#include "core/conexion.h"
#include "core/ui/grilla.h"
#include "core/ui/modelogrilla.h"

#include <QDataStream>
#include <QIODevice>
#include <charconv>
#include <optional>

namespace vrd {

namespace {

// "dd/mm/yyyy" written digit by digit: a long list has a date or two on every
// row, and the general date formatting costs more than the rest of the cell.
// Years outside 1 to 9999 go the general way.
bool TextoFechaRapido(const QDate &fecha, QString *texto)
{
    int anio = 0, mes = 0, dia = 0;
    fecha.getDate(&anio, &mes, &dia);
    if (!fecha.isValid() || anio < 1 || anio > 9999)
        return false;
    QChar c[10];
    auto dos = [](QChar *d, int n) {
        d[0] = QChar(u'0' + n / 10);
        d[1] = QChar(u'0' + n % 10);
    };
    dos(c, dia);
    c[2] = QLatin1Char('/');
    dos(c + 3, mes);
    c[5] = QLatin1Char('/');
    dos(c + 6, anio / 100);
    dos(c + 8, anio % 100);
    *texto = QString(c, 10);
    return true;
}

enum class Clase { Activo, FechaHora, Otro };

// How each field becomes cell text, from the field names.
QVector<Clase> Clases(const QVector<DefinicionCampo> &campos, int camposClave, const FormatoGrilla &formato)
{
    const int total = int(campos.size());
    QVector<Clase> clases(total, Clase::Otro);
    for (int j = camposClave; j < total; ++j) {
        const QString nombre = campos[j].nombre.toLower();
        if (nombre.compare(formato.campoActivo, Qt::CaseInsensitive) == 0)
            clases[j] = Clase::Activo;
        else if (formato.camposFechaHora.contains(nombre))
            clases[j] = Clase::FechaHora;
    }
    return clases;
}

QString TextoCelda(const QVariant &crudo, Clase clase, const FormatoGrilla &formato)
{
    if (clase == Clase::Otro && !crudo.isNull()) {
        // Texts as read: the common case, without the conversions; dates and
        // whole numbers written straight.
        QString texto;
        switch (crudo.typeId()) {
        case QMetaType::QString: return crudo.toString();
        case QMetaType::QDate:
            if (TextoFechaRapido(crudo.toDate(), &texto))
                return texto;
            break;
        case QMetaType::LongLong: return QString::number(crudo.toLongLong());
        default: break;
        }
    }
    const Valor v(crudo);
    switch (clase) {
    case Clase::Activo: return !v.IsNull() && v.Entero() == 1 ? QStringLiteral("Si") : QStringLiteral("No");
    case Clase::FechaHora:
        return v.IsNull() ? formato.textoNulo : v.FechaHora().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    case Clase::Otro: break;
    }
    return v.IsNull() ? formato.textoNulo : v.Texto();
}

// Room for a text of a statement with values read as it stands: a longer
// one is read the general way.
constexpr qsizetype kEspacioTexto = 512;

// The cell's text added to the row's block. Texts, whole numbers, dates and
// NULLs go from the reader's bytes to the block, with no object made for the
// value or its text; anything else the general way (TextoCelda), which gives
// the same texts.
void AgregarCelda(TextosFila &textos, const LectorFilas &fila, int j, Clase clase, const FormatoGrilla &formato,
                  char *espacio)
{
    if (clase != Clase::FechaHora) {
        const LectorFilas::ValorCrudo v = fila.Crudo(j, espacio, kEspacioTexto);
        switch (v.clase) {
        case LectorFilas::ValorCrudo::Nulo:
            if (clase == Clase::Activo)
                textos.AgregarUtf8("No", 2);
            else
                textos.Agregar(formato.textoNulo);
            return;
        case LectorFilas::ValorCrudo::Texto:
            if (clase != Clase::Otro)
                break;
            textos.AgregarUtf8(v.datos, v.largo);
            return;
        case LectorFilas::ValorCrudo::Entero:
        case LectorFilas::ValorCrudo::SinSigno: {
            if (clase == Clase::Activo) {
                textos.AgregarUtf8(v.entero == 1 ? "Si" : "No", 2);
                return;
            }
            char cifras[24];
            const auto r = v.clase == LectorFilas::ValorCrudo::SinSigno
                               ? std::to_chars(cifras, cifras + sizeof cifras, quint64(v.entero))
                               : std::to_chars(cifras, cifras + sizeof cifras, v.entero);
            textos.AgregarUtf8(cifras, r.ptr - cifras);
            return;
        }
        case LectorFilas::ValorCrudo::Fecha:
            if (clase != Clase::Otro || v.anio < 1 || v.anio > 9999 || !QDate::isValid(v.anio, v.mes, v.dia))
                break;
            {
                char c[10];
                auto dos = [](char *d, int n) {
                    d[0] = char('0' + n / 10);
                    d[1] = char('0' + n % 10);
                };
                dos(c, v.dia);
                c[2] = '/';
                dos(c + 3, v.mes);
                c[5] = '/';
                dos(c + 6, v.anio / 100);
                dos(c + 8, v.anio % 100);
                textos.AgregarUtf8(c, 10);
            }
            return;
        case LectorFilas::ValorCrudo::Otra: break;
        }
    }
    textos.Agregar(TextoCelda(fila.Fields(j).variant(), clase, formato));
}

// Every cell aligned left and vertically centred, no data row chosen.
void Terminar(Grilla *grilla, bool redibujar)
{
    for (int c = 0; c < grilla->Cols(); ++c)
        grilla->setColAlignment(c, Grilla::flexAlignLeftCenter);
    grilla->setRow(0);
    grilla->setRowSel(0);
    grilla->setRedraw(redibujar);
}

// A key value's record: its kind, then what it holds. Numbers and lengths
// are written seven bits a byte; a signed number zigzagged first, so that a
// small negative one is short too.
enum TipoClave : char { kInvalida, kNula, kEntero, kSinSigno, kTexto, kFecha, kOtra };

void EscribirNumero(QByteArray &b, quint64 n)
{
    while (n >= 0x80) {
        b.append(char(0x80 | (n & 0x7f)));
        n >>= 7;
    }
    b.append(char(n));
}

quint64 LeerNumero(const QByteArray &b, qsizetype &p)
{
    quint64 n = 0;
    int corrimiento = 0;
    while (p < b.size()) {
        const auto c = uchar(b[p++]);
        n |= quint64(c & 0x7f) << corrimiento;
        corrimiento += 7;
        if (!(c & 0x80))
            break;
    }
    return n;
}

quint64 Zigzag(qint64 n)
{
    return (quint64(n) << 1) ^ quint64(n >> 63);
}

qint64 DesZigzag(quint64 n)
{
    return qint64(n >> 1) ^ -qint64(n & 1);
}

void EscribirBytes(QByteArray &b, const QByteArray &datos)
{
    EscribirNumero(b, quint64(datos.size()));
    b.append(datos);
}

QByteArray LeerBytes(const QByteArray &b, qsizetype &p)
{
    const auto n = qsizetype(LeerNumero(b, p));
    const QByteArray r = b.mid(p, n);
    p += n;
    return r;
}

} // namespace

void ClavesFilas::append(const QVariantList &valores)
{
    EmpezarFila();
    for (const QVariant &v : valores)
        AgregarValor(v);
    TerminarFila();
}

void ClavesFilas::EmpezarFila()
{
    // Put together in room kept from row to row, stored at its own length.
    m_armado.resize(0);
}

void ClavesFilas::TerminarFila()
{
    m_filas.append(QByteArray(m_armado.constData(), m_armado.size()));
}

void ClavesFilas::AgregarEntero(qint64 n)
{
    m_armado.append(kEntero);
    EscribirNumero(m_armado, Zigzag(n));
}

void ClavesFilas::AgregarSinSigno(quint64 n)
{
    m_armado.append(kSinSigno);
    EscribirNumero(m_armado, n);
}

void ClavesFilas::AgregarTextoUtf8(const char *datos, qsizetype largo)
{
    m_armado.append(kTexto);
    EscribirNumero(m_armado, quint64(largo));
    m_armado.append(datos, largo);
}

void ClavesFilas::AgregarFecha(const QDate &fecha)
{
    m_armado.append(kFecha);
    EscribirNumero(m_armado, Zigzag(fecha.toJulianDay()));
}

void ClavesFilas::AgregarValor(const QVariant &v)
{
    QByteArray &b = m_armado;
    if (!v.isValid()) {
        b.append(kInvalida);
        return;
    }
    if (v.isNull()) {
        b.append(kNula);
        EscribirNumero(b, quint64(v.typeId()));
        return;
    }
    switch (v.typeId()) {
    case QMetaType::LongLong: AgregarEntero(v.toLongLong()); return;
    case QMetaType::ULongLong: AgregarSinSigno(v.toULongLong()); return;
    case QMetaType::QString:
        // A null text apart from an empty one: the record keeps which.
        if (!v.toString().isNull()) {
            const QByteArray utf8 = v.toString().toUtf8();
            AgregarTextoUtf8(utf8.constData(), utf8.size());
            return;
        }
        break;
    case QMetaType::QDate:
        if (v.toDate().isValid()) {
            AgregarFecha(v.toDate());
            return;
        }
        break;
    default: break;
    }
    QByteArray otra;
    QDataStream flujo(&otra, QIODevice::WriteOnly);
    flujo << v;
    b.append(kOtra);
    EscribirBytes(b, otra);
}

QVariantList ClavesFilas::at(qsizetype i) const
{
    const QByteArray &b = m_filas.at(i);
    QVariantList valores;
    qsizetype p = 0;
    while (p < b.size()) {
        switch (TipoClave(b[p++])) {
        case kInvalida: valores << QVariant(); break;
        case kNula: valores << QVariant(QMetaType(int(LeerNumero(b, p)))); break;
        case kEntero: valores << QVariant(qlonglong(DesZigzag(LeerNumero(b, p)))); break;
        case kSinSigno: valores << QVariant(qulonglong(LeerNumero(b, p))); break;
        case kTexto: {
            const QString texto = QString::fromUtf8(LeerBytes(b, p));
            valores << QVariant(texto.isNull() ? QStringLiteral("") : texto);
            break;
        }
        case kFecha: valores << QVariant(QDate::fromJulianDay(DesZigzag(LeerNumero(b, p)))); break;
        case kOtra: {
            QVariant v;
            QDataStream flujo(LeerBytes(b, p));
            flujo >> v;
            valores << v;
            break;
        }
        }
    }
    return valores;
}

QVariantList ClavesFilas::value(qsizetype i) const
{
    return i >= 0 && i < size() ? at(i) : QVariantList();
}

QList<QVariantList> ClavesFilas::mid(qsizetype desde, qsizetype cantidad) const
{
    QList<QVariantList> r;
    const qsizetype hasta = cantidad < 0 ? size() : qMin(size(), desde + cantidad);
    for (qsizetype i = qMax<qsizetype>(0, desde); i < hasta; ++i)
        r << at(i);
    return r;
}

int LlenarGrillaConClaves(Grilla *grilla, const Recordset &rs, int camposClave, const FormatoGrilla &formato,
                          QList<QVariantList> *claves)
{
    const auto &filas = rs.Filas();
    if (filas.isEmpty())
        return 0;
    const int total = int(rs.Campos().size());
    const QVector<Clase> clases = Clases(rs.Campos(), camposClave, formato);
    const bool redibujar = grilla->Redraw();
    grilla->setRedraw(false);
    grilla->setRows(1);
    grilla->setRows(int(filas.size()) + 1);
    QList<QVariantList> nuevas;
    nuevas.reserve(filas.size());
    const int columnas = grilla->Cols();
    for (int i = 0; i < filas.size(); ++i) {
        const auto &fila = filas[i];
        QVariantList clave;
        clave.reserve(camposClave);
        for (int j = 0; j < camposClave && j < total; ++j)
            clave << fila[j];
        nuevas << clave;
        TextosFila textos;
        for (int j = camposClave; j < total && j - camposClave < columnas; ++j)
            textos.Agregar(TextoCelda(fila[j], clases[j], formato));
        grilla->setTextosFila(i + 1, std::move(textos));
    }
    if (claves)
        *claves = std::move(nuevas);
    Terminar(grilla, redibujar);
    return int(filas.size());
}

AgregadorFilas::AgregadorFilas(Grilla *grilla, int camposClave, const FormatoGrilla &formato,
                               QList<QVariantList> *claves, int camposOcultos)
    : m_grilla(grilla), m_camposClave(camposClave), m_formato(formato), m_claves(claves),
      m_camposOcultos(camposOcultos), m_filasAntes(grilla->Rows()), m_clavesAntes(claves ? int(claves->size()) : 0),
      m_capacidad(grilla->Rows())
{
}

AgregadorFilas::AgregadorFilas(Grilla *grilla, int camposClave, const FormatoGrilla &formato, ClavesFilas *claves,
                               int camposOcultos)
    : m_grilla(grilla), m_camposClave(camposClave), m_formato(formato), m_clavesCompactas(claves),
      m_camposOcultos(camposOcultos), m_filasAntes(grilla->Rows()), m_clavesAntes(claves ? int(claves->size()) : 0),
      m_capacidad(grilla->Rows())
{
}

void AgregadorFilas::Agregar(const LectorFilas &fila)
{
    const int total = fila.FieldCount() - m_camposOcultos;
    if (m_clases.isEmpty())
        for (Clase c : Clases(fila.Campos().mid(0, total), m_camposClave, m_formato))
            m_clases << int(c);
    // The count is not known ahead: the grid grows by blocks (as many rows
    // again as this fill has written) and is cut to the rows written at the
    // end.
    const int n = m_filasAntes + m_escritas;
    if (n >= m_capacidad) {
        m_capacidad = n + qMax(1024, m_escritas);
        m_grilla->setRows(m_capacidad);
    }
    char espacio[kEspacioTexto];
    if (m_clavesCompactas) {
        // Whole numbers, texts and dates go from the reader's bytes to the
        // record, typed as Fields would give them; anything else by Fields.
        ClavesFilas &c = *m_clavesCompactas;
        c.EmpezarFila();
        for (int j = 0; j < m_camposClave && j < total; ++j) {
            const LectorFilas::ValorCrudo v = fila.Crudo(j, espacio, kEspacioTexto);
            switch (v.clase) {
            case LectorFilas::ValorCrudo::Entero: c.AgregarEntero(v.entero); continue;
            case LectorFilas::ValorCrudo::SinSigno: c.AgregarSinSigno(quint64(v.entero)); continue;
            case LectorFilas::ValorCrudo::Texto: c.AgregarTextoUtf8(v.datos, v.largo); continue;
            case LectorFilas::ValorCrudo::Fecha:
                if (v.anio > 0 && QDate::isValid(v.anio, v.mes, v.dia)) {
                    c.AgregarFecha(QDate(v.anio, v.mes, v.dia));
                    continue;
                }
                break;
            default: break;
            }
            c.AgregarValor(fila.Fields(j).variant());
        }
        c.TerminarFila();
    } else if (m_claves) {
        QVariantList clave;
        clave.reserve(m_camposClave);
        for (int j = 0; j < m_camposClave && j < total; ++j)
            clave << fila.Fields(j).variant();
        *m_claves << std::move(clave);
    }
    const int columnas = m_grilla->Cols();
    // The row is put together in room kept from row to row, and stored in a
    // block of its own length: one allocation per row.
    m_armado.Reiniciar();
    for (int j = m_camposClave; j < total && j - m_camposClave < columnas; ++j)
        AgregarCelda(m_armado, fila, j, Clase(m_clases[j]), m_formato, espacio);
    const QByteArray &armado = m_armado.Bloque();
    m_grilla->setTextosFila(n, TextosFila(QByteArray(armado.constData(), armado.size())));
    ++m_escritas;
}

int AgregadorFilas::Terminar()
{
    m_grilla->setRows(m_filasAntes + m_escritas);
    m_capacidad = m_grilla->Rows();
    return m_escritas;
}

void AgregadorFilas::Deshacer()
{
    m_grilla->setRows(m_filasAntes);
    m_capacidad = m_filasAntes;
    if (m_claves && m_claves->size() > m_clavesAntes)
        m_claves->resize(m_clavesAntes);
    if (m_clavesCompactas && m_clavesCompactas->size() > m_clavesAntes)
        m_clavesCompactas->resize(m_clavesAntes);
    m_escritas = 0;
}

int LlenarGrillaConClaves(Grilla *grilla, LectorFilas &lector, int camposClave, const FormatoGrilla &formato,
                          QList<QVariantList> *claves)
{
    const bool redibujar = grilla->Redraw();
    grilla->setRedraw(false);
    // The keys of the rows read replace the old ones only once the read has
    // ended well; the grid keeps its rows until the first row arrives.
    QList<QVariantList> nuevas;
    std::optional<AgregadorFilas> agregador;
    try {
        while (lector.Siguiente()) {
            if (!agregador) {
                grilla->setRows(1);
                agregador.emplace(grilla, camposClave, formato, &nuevas);
            }
            agregador->Agregar(lector);
        }
    } catch (...) {
        // Rows half read are shown to nobody.
        if (agregador)
            agregador->Deshacer();
        grilla->setRedraw(redibujar);
        throw;
    }
    if (!agregador) {
        grilla->setRedraw(redibujar);
        return 0;
    }
    const int n = agregador->Terminar();
    if (claves)
        *claves = std::move(nuevas);
    Terminar(grilla, redibujar);
    return n;
}

} // namespace vrd
