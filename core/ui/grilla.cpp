#include "core/ui/grilla.h"

#include "core/ui/ajuste.h"
#include "core/ui/anchosgrilla.h"
#include "core/ui/errorcontrol.h"
#include "core/ui/marcofoco.h"
#include "core/ui/medidas.h"
#include "core/ui/modelogrilla.h"
#include "core/ui/soltaraparte.h"
#include "core/ui/utilidades.h"
#include "core/ui/ventanamdi.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimerEvent>
#include <iterator>

namespace vrd {

namespace {
[[noreturn]] void FilaInvalida()
{
    throw ErrorVrd{30009, QStringLiteral("Valor de fila no válido")};
}

[[noreturn]] void ColumnaInvalida()
{
    throw ErrorVrd{30010, QStringLiteral("Valor de columna no válido")};
}
} // namespace

Grilla::Grilla(QWidget *padre) : QTableView(padre), m_modelo(new ModeloGrilla(this))
{
    m_modelo->filas.resize(1);
    setModel(m_modelo);
    MarcarFoco(this);
    setCols(2);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &actual, const QModelIndex &) { alCambiarActual(actual); });
    connect(this, &QAbstractItemView::clicked, this, &Grilla::Click);
    connect(this, &QAbstractItemView::doubleClicked, this, &Grilla::DblClick);
    // A column that widens or hides asks the layout for room again.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        if (m_columnasEnteras)
            updateGeometry();
    });
}

Grilla::~Grilla() = default;

int Grilla::Rows() const
{
    return int(m_modelo->filas.size());
}
int Grilla::Cols() const
{
    return m_modelo->columnas;
}

void Grilla::validarFila(int fila) const
{
    if (fila < 0 || fila >= Rows())
        FilaInvalida();
}

void Grilla::validarColumna(int columna) const
{
    if (columna < 0 || columna >= Cols())
        ColumnaInvalida();
}

void Grilla::setRows(int filas)
{
    if (filas < 1)
        FilaInvalida();
    auto &f = m_modelo->filas;
    const int antes = int(f.size());
    // The rows of a long list are let go aside (see
    // soltaraparte.h): freeing a hundred thousand rows' texts here would hold
    // the next list up.
    // Whichever part is shorter changes places: most rows gone (a new list),
    // the few kept go into a vector of their own; a few gone (a list cut to
    // the rows it read), those few go aside and the rest stay where they are.
    if (antes - filas >= kSoltarAparteDesde && filas <= antes - filas) {
        QVector<ModeloGrilla::Fila> viejas = std::move(f);
        f = QVector<ModeloGrilla::Fila>(viejas.cbegin(), viejas.cbegin() + filas);
        SoltarAparte(std::move(viejas));
    } else if (antes - filas >= kSoltarAparteDesde) {
        QVector<ModeloGrilla::Fila> viejas(std::make_move_iterator(f.begin() + filas),
                                           std::make_move_iterator(f.end()));
        f.resize(filas);
        SoltarAparte(std::move(viejas));
    }
    f.resize(filas);
    if (m_fila >= filas)
        m_fila = filas - 1;
    if (m_filaSel >= filas)
        m_filaSel = filas - 1;
    cambio();
}

void Grilla::setCols(int columnas)
{
    if (columnas < 0)
        ColumnaInvalida();
    for (auto &f : m_modelo->filas) {
        if (columnas < m_modelo->columnas)
            TextosFila::Cortar(f.textos, columnas);
        if (!f.alineaciones.isEmpty())
            f.alineaciones.resize(columnas, char(ModeloGrilla::kSinAlineacion));
    }
    m_modelo->columnas = columnas;
    m_modelo->fuente = nullptr; // a new header: the rows of another list
    m_modelo->alineacionColumna.resize(columnas, ModeloGrilla::kAlineacionGeneral);
    m_anchos.resize(columnas, -1);
    m_anchosPropios.resize(columnas, -1);
    if (m_columna >= columnas)
        m_columna = qMax(0, columnas - 1);
    if (m_columnaSel >= columnas)
        m_columnaSel = qMax(0, columnas - 1);
    cambio();
    // The header sections must exist at once for widths and hidden columns.
    if (m_redraw)
        publicar();
}

void Grilla::setRow(int fila)
{
    validarFila(fila);
    m_fila = fila;
    m_filaSel = fila;
    if (!m_pendiente)
        aplicarSeleccion();
}

void Grilla::setCol(int columna)
{
    validarColumna(columna);
    m_columna = columna;
    m_columnaSel = columna;
    if (!m_pendiente)
        aplicarSeleccion();
}

void Grilla::ElegirFila(int fila)
{
    setRow(fila);
    setRowSel(fila);
    if (fila >= 1)
        scrollTo(model()->index(fila - 1, 0));
}

void Grilla::setRowSel(int fila)
{
    validarFila(fila);
    m_filaSel = fila;
    if (!m_pendiente)
        aplicarSeleccion();
}

void Grilla::setColSel(int columna)
{
    validarColumna(columna);
    m_columnaSel = columna;
}

QString Grilla::TextMatrix(int fila, int columna) const
{
    if (fila < 0 || fila >= Rows() || columna < 0 || columna >= Cols())
        SubindiceFueraDeIntervalo();
    return TextosFila::Texto(m_modelo->filas[fila].textos, columna);
}

void Grilla::setTextMatrix(int fila, int columna, const QString &texto)
{
    if (fila < 0 || fila >= Rows() || columna < 0 || columna >= Cols())
        SubindiceFueraDeIntervalo();
    TextosFila::Fijar(m_modelo->filas[fila].textos, columna, texto);
    cambio();
}

void Grilla::setTextosFila(int fila, TextosFila &&textos)
{
    if (fila < 0 || fila >= Rows())
        SubindiceFueraDeIntervalo();
    QByteArray bloque = textos.Tomar();
    TextosFila::Cortar(bloque, Cols());
    m_modelo->filas[fila].textos = std::move(bloque);
    cambio();
}

QString Grilla::Text() const
{
    return TextMatrix(m_fila, m_columna);
}
void Grilla::setText(const QString &texto)
{
    setTextMatrix(m_fila, m_columna, texto);
}

int Grilla::ColWidth(int columna) const
{
    if (columna < 0 || columna >= Cols())
        SubindiceFueraDeIntervalo();
    const int w = m_anchos[columna];
    return w < 0 ? Twips(horizontalHeader()->defaultSectionSize()) : w;
}

void Grilla::setColWidth(int columna, int twips)
{
    if (columna < 0 || columna >= Cols())
        SubindiceFueraDeIntervalo();
    if (twips < -1)
        ValorPropiedadInvalido();
    m_anchos[columna] = twips;
    m_anchosPropios[columna] = twips;
    // This column's section alone: a header of n columns built a width at a
    // time would resize n sections n times.
    if (columna < m_modelo->columnasPublicadas())
        aplicarAncho(columna);
}

void Grilla::setAnchoAjustado(int columna, int twips)
{
    validarColumna(columna);
    m_anchos[columna] = twips;
    if (columna < m_modelo->columnasPublicadas())
        aplicarAncho(columna);
}

int Grilla::ColAlignment(int columna) const
{
    validarColumna(columna);
    return m_modelo->alineacionColumna[columna];
}

void Grilla::setColAlignment(int columna, int alineacion)
{
    validarColumna(columna);
    if (alineacion < 0 || alineacion > flexAlignGeneral)
        ValorPropiedadInvalido();
    m_modelo->alineacionColumna[columna] = qint8(alineacion);
    cambio();
}

int Grilla::CellAlignment() const
{
    validarColumna(m_columna);
    return m_modelo->alineacion(m_fila, m_columna);
}

void Grilla::setCellAlignment(int alineacion)
{
    validarColumna(m_columna);
    if (alineacion < 0 || alineacion > flexAlignGeneral)
        ValorPropiedadInvalido();
    QByteArray &a = m_modelo->filas[m_fila].alineaciones;
    if (a.isEmpty())
        a = QByteArray(Cols(), char(ModeloGrilla::kSinAlineacion));
    a[m_columna] = char(alineacion);
    cambio();
}

void Grilla::Clear()
{
    for (auto &f : m_modelo->filas) {
        f.textos.clear();
        f.alineaciones.clear();
    }
    cambio();
}

void Grilla::AddItem(const QString &texto, int fila)
{
    const int posicion = fila < 0 ? Rows() : fila;
    if (posicion < 1 || posicion > Rows())
        FilaInvalida();
    ModeloGrilla::Fila nueva;
    TextosFila textos;
    const QStringList piezas = texto.split(QLatin1Char('\t'));
    for (int c = 0; c < Cols() && c < piezas.size(); ++c)
        textos.Agregar(piezas[c]);
    nueva.textos = textos.Tomar();
    m_modelo->filas.insert(posicion, std::move(nueva));
    if (m_fila >= posicion && m_fila > 0)
        ++m_fila;
    if (m_filaSel >= posicion && m_filaSel > 0)
        ++m_filaSel;
    cambio();
}

void Grilla::RemoveItem(int fila)
{
    if (fila < 1 || fila >= Rows())
        FilaInvalida();
    m_modelo->filas.removeAt(fila);
    if (m_fila >= Rows())
        m_fila = Rows() - 1;
    if (m_filaSel >= Rows())
        m_filaSel = Rows() - 1;
    cambio();
}

void Grilla::setFuente(FuenteFilas *fuente)
{
    m_modelo->fuente = fuente;
}

FuenteFilas *Grilla::Fuente() const
{
    return m_modelo->fuente;
}

void Grilla::TraerTodo()
{
    if (FuenteFilas *f = m_modelo->fuente; f && f->HayMas())
        f->TraerMas(true);
}

void Grilla::setRedraw(bool redraw)
{
    m_redraw = redraw;
    if (redraw && m_pendiente)
        publicar();
}

void Grilla::Refresh()
{
    publicar();
    // The view lays its rows and columns out now too, its scroll bars with
    // the widths set: left to its next paint, the layout would come after
    // the rows were painted and have them painted again, and the scroll
    // bars would be painted again a turn of the event loop later.
    if (m_geometrias.isActive()) {
        m_geometrias.stop();
        scheduleDelayedItemsLayout();
    }
    executeDelayedItemsLayout();
    viewport()->update();
}

void Grilla::cambio()
{
    if (m_pendiente)
        return;
    m_pendiente = true;
    if (m_redraw)
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_pendiente && m_redraw)
                    publicar();
            },
            Qt::QueuedConnection);
}

void Grilla::publicar()
{
    m_pendiente = false;
    m_sincronizando = true;
    // A new list shows from its first row: a view left at the end of a long
    // one would, its range cut short, take itself for at the end of the new
    // one and have its next page read before the first is shown.
    if (m_modelo->publicarReinicia())
        verticalScrollBar()->setValue(0);
    if (m_modelo->publicar())
        aplicarAnchos();
    m_sincronizando = false;
    aplicarSeleccion();
}

void Grilla::aplicarAnchos()
{
    const int n = qMin(int(m_anchos.size()), m_modelo->columnasPublicadas());
    for (int c = 0; c < n; ++c)
        aplicarAncho(c);
}

void Grilla::aplicarAncho(int c)
{
    QHeaderView *h = horizontalHeader();
    const int w = m_anchos[c];
    const int antes = h->sectionSize(c);
    const bool oculta = h->isSectionHidden(c);
    {
        // A width the program sets is painted with the view's next paint:
        // the view's own answer to a resized column paints the columns from
        // it to the right edge once more a turn of the event loop later,
        // after a list has painted its rows with their widths.
        const QSignalBlocker sinAviso(h);
        setColumnHidden(c, w == 0);
        if (w != 0)
            h->resizeSection(c, w < 0 ? h->defaultSectionSize() : qMax(1, Px(w)));
    }
    if (h->sectionSize(c) == antes && h->isSectionHidden(c) == oculta)
        return;
    viewport()->update();
    // The scroll bars follow the widths a turn of the event loop later, as
    // the view's own answer has them: a page shown short of the view's
    // bottom asks its source for more rows then, not sooner.
    if (!m_geometrias.isActive())
        m_geometrias.start(0, this);
    if (m_columnasEnteras)
        updateGeometry();
}

void Grilla::timerEvent(QTimerEvent *evento)
{
    if (evento->timerId() != m_geometrias.timerId()) {
        QTableView::timerEvent(evento);
        return;
    }
    m_geometrias.stop();
    updateGeometries();
}

void Grilla::setColumnasEnteras(bool enteras)
{
    m_columnasEnteras = enteras;
    updateGeometry();
}

void Grilla::setFilasEnVista(int filas)
{
    m_filasEnVista = qMax(0, filas);
    updateGeometry();
}

int Grilla::AnchoDeColumnas() const
{
    return horizontalHeader()->length() + 2 * frameWidth() +
           style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

QSize Grilla::sizeHint() const
{
    QSize deseado = QTableView::sizeHint();
    if (m_columnasEnteras && EnCuerpoDesplazable(this))
        deseado.setWidth(qMax(deseado.width(), AnchoDeColumnas()));
    return deseado;
}

QSize Grilla::minimumSizeHint() const
{
    QSize minimo = QTableView::minimumSizeHint();
    // Past the room its window has, the columns scroll sideways rather than
    // the window leaving the work area. Inside a scrolling body the columns
    // are only what the grid would like: the body gives it what room it has,
    // and never scrolls sideways for it.
    if (m_columnasEnteras && !EnCuerpoDesplazable(this))
        minimo.setWidth(qMax(minimo.width(), qMin(AnchoHastaElArea(this), AnchoDeColumnas())));
    if (m_filasEnVista > 0)
        minimo.setHeight(qMax(minimo.height(), AltoConFilas(this, m_filasEnVista)));
    return minimo;
}

void Grilla::aplicarSeleccion()
{
    QItemSelectionModel *sel = selectionModel();
    if (!sel || m_pendiente || m_moviendo)
        return;
    m_sincronizando = true;
    const int publicadas = m_modelo->filasPublicadas();
    const int desde = qMax(1, qMin(m_fila, m_filaSel));
    const int hasta = qMin(publicadas - 1, qMax(m_fila, m_filaSel));
    if (m_fila >= 1 && m_fila < publicadas && m_columna < m_modelo->columnasPublicadas())
        sel->setCurrentIndex(m_modelo->index(m_fila - 1, m_columna), QItemSelectionModel::NoUpdate);
    else
        sel->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    if (desde <= hasta && m_modelo->columnasPublicadas() > 0)
        sel->select(QItemSelection(m_modelo->index(desde - 1, 0), m_modelo->index(hasta - 1, 0)),
                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
        sel->clearSelection();
    m_sincronizando = false;
}

void Grilla::changeEvent(QEvent *evento)
{
    QTableView::changeEvent(evento);
    if (evento->type() == QEvent::FontChange) {
        // Rows as tall as the new letters: the header keeps the height it
        // was given for the font the grid was made with.
        verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
        // What the columns widened to at the old font says nothing of the new one.
        if (m_anchos != m_anchosPropios) {
            m_anchos = m_anchosPropios;
            aplicarAnchos();
        }
        AnchosConOtraLetra(this);
        if (m_filasEnVista > 0)
            updateGeometry();
    }
}

void Grilla::focusInEvent(QFocusEvent *evento)
{
    // The view makes its first cell current when it gets the focus with none;
    // that would choose row 1 unseen, and "delete" would act on it.
    m_sincronizando = true;
    QTableView::focusInEvent(evento);
    m_sincronizando = false;
    aplicarSeleccion();
    // Reached by Tab with no current row, it takes one, in sight, as Down
    // would: the row selected, or else the first. The clerk sees where the
    // keys go, and Enter or the arrows start there. A click chooses the row
    // clicked, and the program's own focus chooses none.
    const bool porTeclado =
        evento->reason() == Qt::TabFocusReason || evento->reason() == Qt::BacktabFocusReason;
    const int publicadas = m_modelo->filasPublicadas();
    if (!porTeclado || m_fila >= 1 || m_pendiente || publicadas < 2)
        return;
    const int fila = m_filaSel >= 1 && m_filaSel < publicadas ? m_filaSel : 1;
    // In the current column, or else the first one shown.
    const int columnas = m_modelo->columnasPublicadas();
    int columna = m_columna;
    if (columna >= columnas || isColumnHidden(columna))
        for (columna = 0; columna < columnas && isColumnHidden(columna);)
            ++columna;
    if (columna < columnas)
        setCurrentIndex(m_modelo->index(fila - 1, columna));
}

void Grilla::keyPressEvent(QKeyEvent *evento)
{
    // The last row is the list's last, not the last page's.
    if (evento->key() == Qt::Key_End)
        TraerTodo();
    QTableView::keyPressEvent(evento);
}

QModelIndex Grilla::moveCursor(CursorAction accion, Qt::KeyboardModifiers teclas)
{
    if (accion == MoveEnd && (teclas & Qt::ControlModifier)) {
        int columna = model() ? model()->columnCount() - 1 : 0;
        while (columna > 0 && isColumnHidden(columna))
            --columna;
        if (const QModelIndex ultima = UltimaSinActual(this, qMax(0, columna)); ultima.isValid())
            return ultima;
    }
    return QTableView::moveCursor(accion, teclas);
}

void Grilla::mousePressEvent(QMouseEvent *evento)
{
    QTableView::mousePressEvent(evento);
    // A press below the last row or beside the last column clears the view's
    // highlight and leaves the chosen row as it was: the highlight shows it again.
    if (!indexAt(evento->position().toPoint()).isValid())
        aplicarSeleccion();
}

void Grilla::mouseReleaseEvent(QMouseEvent *evento)
{
    QTableView::mouseReleaseEvent(evento);
    if (!indexAt(evento->position().toPoint()).isValid())
        aplicarSeleccion();
}

QItemSelectionModel::SelectionFlags Grilla::selectionCommand(const QModelIndex &indice, const QEvent *evento) const
{
    // Ctrl+click on the chosen row would clear the highlight and keep the row
    // chosen: the row stays chosen and highlighted.
    QItemSelectionModel::SelectionFlags f = QTableView::selectionCommand(indice, evento);
    if (f & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        f = QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    return f;
}

void Grilla::currentChanged(const QModelIndex &actual, const QModelIndex &anterior)
{
    // The view scrolls to its new current cell here, and the scroll may bring
    // a list's next page in. The chosen row is learnt only after this (in
    // alCambiarActual): publishing the page must not put the view back on the
    // row it is leaving, or the key that moved it would be lost.
    m_moviendo = true;
    QTableView::currentChanged(actual, anterior);
    m_moviendo = false;
}

void Grilla::alCambiarActual(const QModelIndex &actual)
{
    if (m_sincronizando || !actual.isValid())
        return;
    const int fila = actual.row() + 1;
    const int columna = actual.column();
    const bool movido = fila != m_fila || columna != m_columna;
    m_fila = fila;
    m_columna = columna;
    m_filaSel = fila;
    m_columnaSel = columna;
    if (movido)
        emit RowColChange();
    emit SelChange();
}

} // namespace vrd
