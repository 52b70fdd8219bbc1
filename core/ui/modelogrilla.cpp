#include "core/ui/modelogrilla.h"

#include "core/ui/grilla.h"

#include <algorithm>

namespace vrd {

ModeloGrilla::ModeloGrilla(QObject *padre) : QAbstractTableModel(padre)
{
}

int ModeloGrilla::rowCount(const QModelIndex &padre) const
{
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
        if (columna < a.size() && qint8(a[columna]) != kSinAlineacion)
            return qint8(a[columna]);
    }
    if (fila == 0)
        return 1; // header captions: left, vertically centred
    return columna >= 0 && columna < alineacionColumna.size() ? alineacionColumna[columna] : kAlineacionGeneral;
}

Qt::Alignment ModeloGrilla::AlineacionQt(int alineacion, const QString &texto)
{
    Qt::Alignment vertical = Qt::AlignVCenter;
    Qt::Alignment horizontal = Qt::AlignLeft;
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
    if (fila >= filas.size() || columna >= filas[fila].textos.size())
        return QVariant();
    switch (rol) {
    case Qt::DisplayRole: return filas[fila].textos[columna];
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(AlineacionQt(alineacion(fila, columna), filas[fila].textos[columna]));
    default: return QVariant();
    }
}

QVariant ModeloGrilla::headerData(int seccion, Qt::Orientation orientacion, int rol) const
{
    if (orientacion != Qt::Horizontal || filas.isEmpty() || seccion < 0 || seccion >= filas[0].textos.size())
        return QVariant();
    switch (rol) {
    case Qt::DisplayRole: return filas[0].textos[seccion];
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(AlineacionQt(alineacion(0, seccion), filas[0].textos[seccion]));
    default: return QVariant();
    }
}

Qt::ItemFlags ModeloGrilla::flags(const QModelIndex &indice) const
{
    return indice.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

bool ModeloGrilla::canFetchMore(const QModelIndex &padre) const
{
    return !padre.isValid() && fuente && fuente->HayMas();
}

void ModeloGrilla::fetchMore(const QModelIndex &padre)
{
    if (canFetchMore(padre))
        fuente->TraerMas(false);
}

bool ModeloGrilla::publicarReinicia() const
{
    // A new list after a long one: the view drops the old rows in one step
    // rather than taking their removal row by row.
    const int filasVivas = int(filas.size());
    const bool menosQueLasIdas = filasVivas < m_filasPublicadas && filasVivas - 1 < m_filasPublicadas - filasVivas;
    return columnas != m_columnasPublicadas || menosQueLasIdas;
}

bool ModeloGrilla::publicar()
{
    const int filasVivas = int(filas.size());
    if (publicarReinicia()) {
        beginResetModel();
        m_filasPublicadas = filasVivas;
        m_columnasPublicadas = columnas;
        endResetModel();
        return true;
    }
    if (filasVivas > m_filasPublicadas) {
        beginInsertRows(QModelIndex(), m_filasPublicadas - 1, filasVivas - 2);
        m_filasPublicadas = filasVivas;
        endInsertRows();
    } else if (filasVivas < m_filasPublicadas) {
        beginRemoveRows(QModelIndex(), filasVivas - 1, m_filasPublicadas - 2);
        m_filasPublicadas = filasVivas;
        endRemoveRows();
    }
    if (m_filasPublicadas > 1 && m_columnasPublicadas > 0)
        emit dataChanged(index(0, 0), index(m_filasPublicadas - 2, m_columnasPublicadas - 1));
    if (m_columnasPublicadas > 0)
        emit headerDataChanged(Qt::Horizontal, 0, m_columnasPublicadas - 1);
    return false;
}

} // namespace vrd
