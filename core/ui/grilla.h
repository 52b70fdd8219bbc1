#pragma once
// Grid of the lists and detail tabs. Row 0 is the header row and counts in
// Rows(); data rows are 1 to Rows() - 1; columns are 0 to Cols() - 1 (there is
// no fixed column). Row()/Col() name the current cell and RowSel() the end row
// of the selection; a selection is always one whole row: whenever the user
// moves or clicks, RowSel becomes Row. Row 0 as the current or selected row
// means that no data row is chosen; setting Row also sets RowSel.
//
// Widths are in twips (ColWidth 0 hides the column, -1 the default width).
// Alignments use the classic numbering (flexAlignLeftCenter = 1, ...,
// flexAlignGeneral = 9: numbers right, text left); CellAlignment works on the
// current cell, ColAlignment on a whole column. Clear() empties every cell (the
// header too) and drops cell alignments, keeping rows, columns and widths.
//
// Getting the focus by Tab (or Shift+Tab) with rows and no current row makes
// the selected row current, or else the first, as Down would (RowColChange,
// SelChange); any other way of getting it chooses none. The highlight always
// shows Row/RowSel. Tab and Shift+Tab go on to the next control, the arrows
// move between cells.
//
// Click, DblClick, SelChange and RowColChange report the user's actions only;
// what the program sets raises nothing. Cells are held apart from the view,
// which is brought up to date once per burst of writes (or at once by
// Refresh(), or when Redraw is set back to true), so 100,000 rows fill fast;
// each row is held as one record of its texts (modelogrilla.h), which the
// view reads as it paints.
// An index out of range raises ErrorVrd: 30009 bad row, 30010 bad column,
// 381 a TextMatrix or ColWidth subscript.
//
// A long list gives the grid a source of rows (setFuente): the view asks it
// for the next page whenever the user scrolls to the last rows written (the
// model's canFetchMore/fetchMore), and End or Ctrl+End first fetch every row
// still missing. Rows() and every row operation see the rows fetched so far.
// A new header (setCols) lets the source go.

#include <QBasicTimer>
#include <QTableView>

namespace vrd {

class ModeloGrilla;
class TextosFila;

// What gives a grid its rows page by page as the view needs them.
class FuenteFilas {
public:
    virtual ~FuenteFilas() = default;
    virtual bool HayMas() const = 0;
    // Writes the next page below the grid's last row (with todo, every row
    // left) and shows it; a failure is reported there.
    virtual void TraerMas(bool todo) = 0;
};

class Grilla : public QTableView {
    Q_OBJECT
public:
    enum Alineacion : int {
        flexAlignLeftTop = 0,
        flexAlignLeftCenter = 1,
        flexAlignLeftBottom = 2,
        flexAlignCenterTop = 3,
        flexAlignCenterCenter = 4,
        flexAlignCenterBottom = 5,
        flexAlignRightTop = 6,
        flexAlignRightCenter = 7,
        flexAlignRightBottom = 8,
        flexAlignGeneral = 9,
    };

    explicit Grilla(QWidget *padre = nullptr);
    ~Grilla() override;

    int Rows() const;
    void setRows(int filas); // at least 1 (the header row)
    int Cols() const;
    void setCols(int columnas);
    int FixedRows() const { return 1; }

    int Row() const { return m_fila; }
    void setRow(int fila);
    int Col() const { return m_columna; }
    void setCol(int columna);
    int RowSel() const { return m_filaSel; }
    void setRowSel(int fila);
    // The row (1..) current and selected, scrolled into sight: a list read
    // again chooses the row the clerk was on.
    void ElegirFila(int fila);
    int ColSel() const { return m_columnaSel; }
    void setColSel(int columna);

    QString TextMatrix(int fila, int columna) const;
    void setTextMatrix(int fila, int columna, const QString &texto);
    // A whole row's cells at once (a long list's fill): the block's cells
    // from column 0, the columns after them empty.
    void setTextosFila(int fila, TextosFila &&textos);
    QString Text() const; // the current cell
    void setText(const QString &texto);

    int ColWidth(int columna) const; // twips
    void setColWidth(int columna, int twips);
    // A column widened (or narrowed back) to what its caption and texts need
    // at the font in use: another font starts again from the width the
    // program set (setColWidth), as a grid made at that font would.
    void setAnchoAjustado(int columna, int twips);
    int ColAlignment(int columna) const;
    void setColAlignment(int columna, int alineacion);
    int CellAlignment() const; // the current cell
    void setCellAlignment(int alineacion);

    void Clear();
    // Adds a row at the end or before fila; the text's tab-separated fields
    // fill its cells from column 0.
    void AddItem(const QString &texto, int fila = -1);
    void RemoveItem(int fila);

    void setFuente(FuenteFilas *fuente);
    FuenteFilas *Fuente() const;
    // Fetches every row the source still holds back.
    void TraerTodo();

    // A grid that shows every visible column whole: its least width is that of
    // its columns (with its frame and a vertical scroll bar), so a window laid
    // out around it grows to them at any font, and again whenever a column
    // widens (a longer text, another font). Inside a scrolling body, its
    // columns are the width it would like, the least being the body's room.
    // Off by default: a long list's columns may well be wider than any window.
    void setColumnasEnteras(bool enteras);
    bool columnasEnteras() const { return m_columnasEnteras; }
    // A grid that keeps its header and this many whole rows in sight at its
    // font, a horizontal scroll bar under them or not: its least height, so a
    // window laid out around it grows to them at any font. 0 (the default):
    // the view's own least height.
    void setFilasEnVista(int filas);
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

    bool Redraw() const { return m_redraw; }
    void setRedraw(bool redraw);
    void Refresh();

Q_SIGNALS:
    void Click();
    void DblClick();
    void SelChange();
    void RowColChange();

protected:
    // A new font (the desktop's, or the one the window takes once shown)
    // widens each column to its caption again (see AnchosConOtraLetra).
    void changeEvent(QEvent *evento) override;
    void focusInEvent(QFocusEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    QModelIndex moveCursor(CursorAction accion, Qt::KeyboardModifiers teclas) override;
    void mousePressEvent(QMouseEvent *evento) override;
    void mouseReleaseEvent(QMouseEvent *evento) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &indice,
                                                         const QEvent *evento = nullptr) const override;
    void currentChanged(const QModelIndex &actual, const QModelIndex &anterior) override;
    void timerEvent(QTimerEvent *evento) override;

private:
    // The columns whole, with the frame and a vertical scroll bar.
    int AnchoDeColumnas() const;
    void validarFila(int fila) const;
    void validarColumna(int columna) const;
    void cambio();
    void publicar();
    void aplicarAnchos();
    void aplicarAncho(int columna);
    void aplicarSeleccion();
    void alCambiarActual(const QModelIndex &actual);

    ModeloGrilla *m_modelo;
    QVector<int> m_anchos;
    QVector<int> m_anchosPropios; // as the program set them, before any widening
    int m_fila = 0;
    int m_columna = 0;
    int m_filaSel = 0;
    int m_columnaSel = 0;
    bool m_redraw = true;
    bool m_columnasEnteras = false;
    int m_filasEnVista = 0;
    bool m_pendiente = false;
    bool m_sincronizando = false;
    bool m_moviendo = false; // the view is taking a new current cell
    QBasicTimer m_geometrias; // the scroll bars wait for the widths set
};

} // namespace vrd
