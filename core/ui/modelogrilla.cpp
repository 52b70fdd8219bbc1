/*
 * Packs each row's texts into a byte block and serves them to Qt's views. Writers change filas and
 * columnas directly, while the row and column counts given to the view are the published ones,
 * which move only in publicar(). Between a write and its publicar() the two can differ, so the
 * reading methods check the live sizes. Row 0 of filas is the header, hence model row r is filas[r
 * + 1]. Every cell is located by Ubicar, which walks the block from its start.
 */
#include "core/ui/modelogrilla.h"

#include "core/ui/grilla.h"

#include <algorithm>

namespace vrd {

namespace {

void AgregarLargo(QByteArray &bloque, qsizetype largo)
{
    // Low seven bits first: 300 is written as 0xAC (44 with the high bit set) and then 0x02. A
    // length under 128 takes one byte, and an empty cell is a single zero byte.
    auto n = quint64(largo);
    while (n >= 0x80) {
        bloque.append(char(0x80 | (n & 0x7f)));
        n >>= 7;
    }
    bloque.append(char(n));
}

// Where cell columna lies in the block: [*inicio, *fin) its whole entry
// (length and text), *texto where its text begins. False when the block ends
// before it (*inicio is then the block's end, and *celdas, when asked, the
// cells it holds).
bool Ubicar(const QByteArray &bloque, int columna, qsizetype *inicio, qsizetype *texto, qsizetype *fin,
            int *celdas = nullptr)
{
    // Read as unsigned, so that bytes of 0x80 and above do not turn negative in the shifts below.
    const auto *d = reinterpret_cast<const uchar *>(bloque.constData());
    const qsizetype total = bloque.size();
    qsizetype p = 0;
    for (int c = 0;; ++c) {
        // Reaching the end here means c whole cells were passed, which is the count Fijar needs
        // for its padding.
        if (p >= total) {
            *inicio = *texto = *fin = total;
            if (celdas)
                *celdas = c;
            return false;
        }
        const qsizetype comienzo = p;
        quint64 largo = 0;
        int corrimiento = 0;
        uchar b;
        do {
            b = d[p++];
            largo |= quint64(b & 0x7f) << corrimiento;
            corrimiento += 7;
        } while ((b & 0x80) && p < total);
        if (c == columna) {
            *inicio = comienzo;
            *texto = p;
            *fin = qMin(total, p + qsizetype(largo));
            return true;
        }
        // Cells have no index, so finding one means hopping over all those before it; the cost
        // grows with the column.
        p += qsizetype(largo);
    }
}

} // namespace

void TextosFila::Agregar(QStringView texto)
{
    if (texto.isEmpty()) {
        // The same byte AgregarLargo writes for a length of 0, without the conversion.
        m_bloque.append('\0');
        return;
    }
    const QByteArray utf8 = texto.toUtf8();
    AgregarUtf8(utf8.constData(), utf8.size());
}

void TextosFila::AgregarUtf8(const char *datos, qsizetype largo)
{
    // The length counts bytes, not characters: "año" is stored as 4 and then its four bytes.
    AgregarLargo(m_bloque, largo);
    m_bloque.append(datos, largo);
}

QString TextosFila::Texto(const QByteArray &bloque, int columna)
{
    qsizetype inicio, texto, fin;
    // An absent cell and an empty one both give a null QString.
    if (!Ubicar(bloque, columna, &inicio, &texto, &fin) || fin == texto)
        return QString();
    return QString::fromUtf8(bloque.constData() + texto, fin - texto);
}

qsizetype TextosFila::Largo(const QByteArray &bloque, int columna)
{
    qsizetype inicio, texto, fin;
    return Ubicar(bloque, columna, &inicio, &texto, &fin) ? fin - texto : 0;
}

void TextosFila::Fijar(QByteArray &bloque, int columna, QStringView texto)
{
    qsizetype inicio, comienzo, fin;
    int celdas = 0;
    if (!Ubicar(bloque, columna, &inicio, &comienzo, &fin, &celdas)) {
        if (texto.isEmpty())
            return; // a cell past the block's end is empty already
        // The cells between the block's end and this one, empty.
        bloque.append(QByteArray(columna - celdas, '\0'));
        // The block is moved into t and back, so the cell is appended without first copying the
        // row.
        TextosFila t(std::move(bloque));
        t.Agregar(texto);
        bloque = t.Tomar();
        return;
    }
    TextosFila t;
    t.Agregar(texto);
    // Length and text are replaced together, since a new text may need a longer or shorter length;
    // the cells after it only shift.
    bloque.replace(inicio, fin - inicio, t.Bloque());
}

void TextosFila::Cortar(QByteArray &bloque, int columnas)
{
    qsizetype inicio, texto, fin;
    // The cell numbered columnas is the first one to go, so its start is where the cut falls. A
    // block with no such cell stays as it is.
    if (Ubicar(bloque, columnas, &inicio, &texto, &fin))
        bloque.truncate(inicio);
}

ModeloGrilla::ModeloGrilla(QObject *padre) : QAbstractTableModel(padre)
{
}

int ModeloGrilla::rowCount(const QModelIndex &padre) const
{
    // The published count includes the header, which the view does not count as a row; it starts
    // at 1, giving no rows.
    return padre.isValid() ? 0 : m_filasPublicadas - 1;
}

int ModeloGrilla::columnCount(const QModelIndex &padre) const
{
    return padre.isValid() ? 0 : m_columnasPublicadas;
}

int ModeloGrilla::alineacion(int fila, int columna) const
{
    if (fila >= 0 && fila < filas.size() && columna >= 0) {
        const QByteArray &a = filas[fila].alineaciones;
        // The cast matters where char is unsigned: a stored -1 would read as 255 and pass for an
        // alignment.
        if (columna < a.size() && qint8(a[columna]) != kSinAlineacion)
            return qint8(a[columna]);
    }
    // Tested before the column's alignment, so a caption without one of its own stays left even
    // over a right-aligned column.
    if (fila == 0)
        return 1; // header captions: left, vertically centred
    return columna >= 0 && columna < alineacionColumna.size() ? alineacionColumna[columna] : kAlineacionGeneral;
}

Qt::Alignment ModeloGrilla::AlineacionQt(int alineacion, const QString &texto)
{
    Qt::Alignment vertical = Qt::AlignVCenter;
    Qt::Alignment horizontal = Qt::AlignLeft;
    // Codes 0 to 8 run top, centre, bottom within left, centre and right: 5 is 3 + 2, centred and
    // at the bottom. Any other code is treated as general.
    switch (alineacion) {
    case 0: vertical = Qt::AlignTop; break;
    case 1: break;
    case 2: vertical = Qt::AlignBottom; break;
    case 3:
        horizontal = Qt::AlignHCenter;
        vertical = Qt::AlignTop;
        break;
    case 4: horizontal = Qt::AlignHCenter; break;
    case 5:
        horizontal = Qt::AlignHCenter;
        vertical = Qt::AlignBottom;
        break;
    case 6:
        horizontal = Qt::AlignRight;
        vertical = Qt::AlignTop;
        break;
    case 7: horizontal = Qt::AlignRight; break;
    case 8:
        horizontal = Qt::AlignRight;
        vertical = Qt::AlignBottom;
        break;
    default: {
        // General: numbers to the right, text to the left. The conversion
        // also takes "inf" and "nan", which in a list are words (an
        // abbreviation "INF"): a number has a digit.
        bool numero = false;
        texto.trimmed().toDouble(&numero);
        if (numero && std::any_of(texto.begin(), texto.end(), [](QChar c) { return c.isDigit(); }))
            horizontal = Qt::AlignRight;
        break;
    }
    }
    return horizontal | vertical;
}

QVariant ModeloGrilla::data(const QModelIndex &indice, int rol) const
{
    if (!indice.isValid())
        return QVariant();
    const int fila = indice.row() + 1;
    const int columna = indice.column();
    // The view may still ask for rows it was told of that have since left filas, until publicar()
    // runs.
    if (fila >= filas.size() || columna >= columnas)
        return QVariant();
    switch (rol) {
    case Qt::DisplayRole: return TextosFila::Texto(filas[fila].textos, columna);
    case Qt::TextAlignmentRole: {
        // Only the general alignment looks at the text.
        const int a = alineacion(fila, columna);
        return QVariant::fromValue(
            AlineacionQt(a, a == kAlineacionGeneral ? TextosFila::Texto(filas[fila].textos, columna) : QString()));
    }
    default: return QVariant();
    }
}

QVariant ModeloGrilla::headerData(int seccion, Qt::Orientation orientacion, int rol) const
{
    if (orientacion != Qt::Horizontal || filas.isEmpty() || seccion < 0 || seccion >= columnas)
        return QVariant();
    switch (rol) {
    case Qt::DisplayRole: return TextosFila::Texto(filas[0].textos, seccion);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(AlineacionQt(alineacion(0, seccion), TextosFila::Texto(filas[0].textos, seccion)));
    default: return QVariant();
    }
}

Qt::ItemFlags ModeloGrilla::flags(const QModelIndex &indice) const
{
    // Without the editable flag the view opens no editor of its own through the model.
    return indice.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

bool ModeloGrilla::canFetchMore(const QModelIndex &padre) const
{
    return !padre.isValid() && fuente && fuente->HayMas();
}

void ModeloGrilla::fetchMore(const QModelIndex &padre)
{
    // Asked again here, so that fuente is not used when it is null or has no more rows.
    if (canFetchMore(padre))
        fuente->TraerMas(false);
}

bool ModeloGrilla::publicarReinicia() const
{
    // A new list after a long one: the view drops the old rows in one step
    // rather than taking their removal row by row.
    const int filasVivas = int(filas.size());
    // Compares the data rows left with those gone: from 1001 published to 101, 100 < 900 resets;
    // from 1001 to 901, 900 < 100 is false and the rows are removed as a range.
    const bool menosQueLasIdas = filasVivas < m_filasPublicadas && filasVivas - 1 < m_filasPublicadas - filasVivas;
    return columnas != m_columnasPublicadas || menosQueLasIdas;
}

bool ModeloGrilla::publicar()
{
    const int filasVivas = int(filas.size());
    if (publicarReinicia()) {
        beginResetModel();
        // Both counts change between begin and end, as Qt requires: the view must find the old
        // ones before and the new ones after.
        m_filasPublicadas = filasVivas;
        m_columnasPublicadas = columnas;
        endResetModel();
        return true;
    }
    if (filasVivas > m_filasPublicadas) {
        // Model rows are one less than indices in filas: going from 11 to 14 inserts rows 10 to
        // 12. The removal below mirrors it, 14 to 11 taking out 10 to 12.
        beginInsertRows(QModelIndex(), m_filasPublicadas - 1, filasVivas - 2);
        m_filasPublicadas = filasVivas;
        endInsertRows();
    } else if (filasVivas < m_filasPublicadas) {
        beginRemoveRows(QModelIndex(), filasVivas - 1, m_filasPublicadas - 2);
        m_filasPublicadas = filasVivas;
        endRemoveRows();
    }
    // Writes are not tracked cell by cell, so all published cells are announced as changed. The
    // test keeps index() from being asked for a row or column that does not exist.
    if (m_filasPublicadas > 1 && m_columnasPublicadas > 0)
        emit dataChanged(index(0, 0), index(m_filasPublicadas - 2, m_columnasPublicadas - 1));
    if (m_columnasPublicadas > 0)
        emit headerDataChanged(Qt::Horizontal, 0, m_columnasPublicadas - 1);
    return false;
}

} // namespace vrd
