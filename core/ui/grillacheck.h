#pragma once
// Check-box grid of the grant editors and the unlock window. Rows and columns
// count from 1: row 0 is the header, data rows are 1 to RowCount(), columns 1
// to ColCount() in caption order. A cell holds text; a number written into it
// reads back as its decimal text, and a cell never written (or out of range)
// reads as the empty text. A check-box column shows a tick while its cell holds
// "1"; the user's click on such a cell (or Space) writes "1" or "0", if
// AllowEdit is true and the column is editable.
//
// DefineColumns takes the header text with one caption per column separated by
// "|"; each column is as wide as its caption, trailing blanks included, in the
// header font. A reset grid has no data rows; CurrentRow() is 0 without data
// rows and 1 as soon as they exist, and follows the user's moves.
//
// Tab and Shift+Tab go on to the next control; the arrows move between cells.
//
// CellChanged (column, old text, new text) and RowChanged (previous row, new
// row) report the user's actions only, never the program's writes; when they
// run, CurrentRow() and the cell already hold the new values.

#include <QTableView>

namespace vrd {

class GrillaCheck : public QTableView {
    Q_OBJECT
public:
    enum TipoColumna { Texto = 0, Casilla = 1 };

    explicit GrillaCheck(QWidget *padre = nullptr);
    ~GrillaCheck() override;

    void ResetGrid();
    // filasEncabezado is always 1 here; the two flags are accepted and kept.
    void DefineColumns(int filasEncabezado, int columnas, bool bandera1, bool bandera2, const QString &encabezado);

    bool AllowEdit() const { return m_permiteEdicion; }
    void setAllowEdit(bool permite);
    TipoColumna ColumnKind(int columna) const;
    void setColumnKind(int columna, TipoColumna tipo);
    bool ColumnEditable(int columna) const;
    void setColumnEditable(int columna, bool editable);

    int RowCount() const;
    void setRowCount(int filas);
    int ColCount() const;
    int CurrentRow() const { return m_filaActual; }

    QString CellText(int fila, int columna) const;
    void setCellText(int fila, int columna, const QString &texto);
    void setCellText(int fila, int columna, qint64 numero) { setCellText(fila, columna, QString::number(numero)); }

    // What column columna (from 1) needs to show its caption without the
    // blanks after it. The grid is never narrower than all captions so shown.
    int AnchoTituloVisible(int columna) const;
    // Makes column columna as wide as AnchoTituloVisible: no wider than its
    // caption needs, whatever blanks follow it.
    void AjustarAlTitulo(int columna);
    // Column columna (from 1) shows its caption and every text of its rows
    // whole, at any font, and takes besides whatever room the other columns
    // leave in the view: a view narrower than the columns scrolls sideways
    // rather than cut its texts. 0 (the default, and after ResetGrid): no
    // column does, each keeps its width.
    void setColumnaQueLlena(int columna);
    // The width of the columns with that column's texts whole, without the
    // frame or the scroll bars.
    int AnchoDeColumnas() const;
    // Holds the grid to its rows, up to filas of them (a longer list
    // scrolls), and to its columns with their texts whole, no wider than its
    // window can be in the work area (past that the grid scrolls sideways
    // within itself, its scroll bar under the rows); never below the least
    // size it has when this is first set. Measured again by MostrarFilas once
    // its rows are filled, and at every font it takes, so that a window
    // fitted again at another font finds it as a window opened there does.
    // 0 (the default): the grid keeps the least size it is given.
    void setFilasALaVista(int filas);
    void MostrarFilas();
    // Keeps its header and at least this many whole rows in sight at its
    // font, however few rows it holds (see FilasDeDiseno): its least height,
    // so a window laid out around it grows to them at any font. 0 (the
    // default): no such height.
    void setFilasEnVista(int filas);
    // MostrarFilas against its window's frame set anew (another font), the
    // width the old frame let it take given up first: what the window holds
    // beside it is read as in a window opened at the new font.
    void MostrarFilasDeNuevo();
    QSize minimumSizeHint() const override;

    bool Redraw() const { return m_redraw; }
    void setRedraw(bool redraw);
    void RefreshGrid();

    // What the user does, for tests and keyboard handling: toggles a check-box
    // cell as a click does (nothing when the cell cannot be changed).
    bool AlternarCasilla(int fila, int columna);

Q_SIGNALS:
    void CellChanged(int columna, const QString &anterior, const QString &nuevo);
    void RowChanged(int filaAnterior, int filaNueva);

protected:
    void changeEvent(QEvent *evento) override;
    bool viewportEvent(QEvent *evento) override;

private:
    class Modelo;
    class Delegado;

    bool editable(int columna) const;
    int anchoTitulo(const QString &titulo) const;
    // What the filling column needs: its caption and its widest text.
    int anchoQueLlena() const;
    // The filling column widened to its texts and the room of the view.
    void llenar();
    void cambioDeUsuario(int fila, int columna, const QString &anterior, const QString &nuevo);
    void alCambiarActual(const QModelIndex &actual);

    Modelo *m_modelo;
    bool m_permiteEdicion = true;
    bool m_redraw = true;
    int m_filaActual = 0;
    bool m_sincronizando = false;
    int m_columnaQueLlena = 0;
    int m_filasALaVista = 0;
    int m_filasEnVista = 0;
    int altoDeDiseno() const; // the least height of those rows, 0 without them
    QSize m_minimoDibujado; // the least size before it followed its rows
    bool m_llenando = false;
    // The columns made as wide as their title without its trailing spaces
    // (the rest as wide as the whole title): measured again at another font.
    QVector<bool> m_alTituloVisible;
};

} // namespace vrd
