#pragma once
// The cells of a Grilla and the model through which its view reads them. The
// grid writes the cells directly; the view sees the changes when the grid
// publishes them (once per burst of writes), so filling many rows costs one
// repaint, not one per cell.

#include <QAbstractTableModel>
#include <QByteArray>
#include <QVector>

namespace vrd {

class FuenteFilas;

class ModeloGrilla : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr qint8 kSinAlineacion = -1;
    static constexpr qint8 kAlineacionGeneral = 9;

    struct Fila {
        QVector<QString> textos;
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
