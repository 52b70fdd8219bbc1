#pragma once
// The rows of a Grilla and the model through which its view reads them. The
// grid writes the rows directly; the view sees the changes when the grid
// publishes them (once per burst of writes), so filling many rows costs one
// repaint, not one per cell.
//
// A row is one record, not a text object per cell: its cells' texts one after
// another in UTF-8, each after its length (see TextosFila), in a single
// block. The view makes a cell's text only when it paints it. A hundred
// thousand rows of seventeen columns then cost a hundred thousand blocks, not
// 1.7 million strings, both in memory and in the allocator's time.

#include <QAbstractTableModel>
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QVector>
#include <utility>

namespace vrd {

// The texts of one row's cells in one block, from column 0: each cell is its
// length in bytes (seven bits a byte, the high bit saying that more follow)
// and then its UTF-8 text. A block may hold fewer cells than the grid has
// columns: those after its last are empty.
class TextosFila {
public:
    TextosFila() = default;
    explicit TextosFila(QByteArray bloque) : m_bloque(std::move(bloque)) {}

    // Adds the next cell.
    void Agregar(QStringView texto);
    void AgregarUtf8(const char *datos, qsizetype largo);
    // No cells, the room kept for the next ones.
    void Reiniciar() { m_bloque.resize(0); }
    const QByteArray &Bloque() const { return m_bloque; }
    QByteArray Tomar() { return std::exchange(m_bloque, QByteArray()); }

    // Reading and writing the cells of a stored block.
    static QString Texto(const QByteArray &bloque, int columna);
    static qsizetype Largo(const QByteArray &bloque, int columna); // in UTF-8 bytes
    static void Fijar(QByteArray &bloque, int columna, QStringView texto);
    // Cuts the block after its first columnas cells.
    static void Cortar(QByteArray &bloque, int columnas);

private:
    QByteArray m_bloque;
};

class FuenteFilas;

class ModeloGrilla : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr qint8 kSinAlineacion = -1;
    static constexpr qint8 kAlineacionGeneral = 9;

    struct Fila {
        QByteArray textos;       // TextosFila's block; cells past its end are empty
        QByteArray alineaciones; // empty until a cell of the row gets its own alignment
    };

    explicit ModeloGrilla(QObject *padre = nullptr);

    // Cells: row 0 is the header row.
    QVector<Fila> filas;
    int columnas = 0;
    QVector<qint8> alineacionColumna;

    int rowCount(const QModelIndex &padre = QModelIndex()) const override;
    int columnCount(const QModelIndex &padre = QModelIndex()) const override;
    QVariant data(const QModelIndex &indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &indice) const override;
    // Rows beyond those written come from the source, a page at a time.
    bool canFetchMore(const QModelIndex &padre) const override;
    void fetchMore(const QModelIndex &padre) override;
    FuenteFilas *fuente = nullptr;

    // The effective alignment of a cell (its own, else its column's).
    int alineacion(int fila, int columna) const;
    static Qt::Alignment AlineacionQt(int alineacion, const QString &texto);

    // Makes the view see the cells as they are now; true when it did so by a
    // reset (a new header, or most rows gone), after which the view's columns
    // take their widths again.
    bool publicar();
    // Whether publicar() would reset the view.
    bool publicarReinicia() const;
    int filasPublicadas() const { return m_filasPublicadas; }
    int columnasPublicadas() const { return m_columnasPublicadas; }

private:
    int m_filasPublicadas = 1;
    int m_columnasPublicadas = 0;
};

} // namespace vrd
