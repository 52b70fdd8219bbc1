#pragma once
// What the window tests share: a stand-in main window whose MDI area the child
// windows open in, and letting closed windows go before a test looks for them.

#include "core/ui/ajuste.h"
#include "core/ui/grilla.h"
#include "core/ui/grillacheck.h"
#include "core/ui/ventanamdi.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMap>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionHeader>
#include <QStyleOptionTitleBar>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

#include <algorithm>
#include <functional>
#include <limits>

namespace vrd::prueba {

// Gives the main window an MDI area and makes it the area windows open in.
inline QMdiArea *PrepararPrincipal(QMainWindow &principal)
{
    auto *area = new QMdiArea;
    principal.setCentralWidget(area);
    principal.resize(1024, 700);
    FijarAreaMdi(area);
    return area;
}

// A second window of a kind beside the one the program opens: another
// workstation's, open on the same record and saving through the window's own
// code. It is not the program's instance, so the program's look-ups
// (Formulario<T>(), FormularioExistente<T>()) go on finding the first one.
// antes sets what its opener would set before the load; nullptr when the load
// closed it. It is deleted after it closes.
template <class T>
T *OtraVentana(const std::function<void(T &)> &antes = {})
{
    auto *v = new T;
    if (antes)
        antes(*v);
    if (!v->Cargar() || !v->Show())
        return nullptr;
    QCoreApplication::processEvents();
    return v;
}

// Deletes the windows that closed (their deleteLater) and runs pending events.
inline void Vaciar()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Runs posted events until the layouts have settled. A font change or a new
// size reaches a window's outer layouts one round of posted layout requests
// after another (a control's new size hint asks its parent to lay out again,
// and that one its own parent in the next round), and one round of events
// runs only what was posted before it began: a fixed pause settles them on an
// idle machine and leaves them half done on a busy one. Two rounds in a row
// without a layout request mean nothing is left to lay out.
inline void AsentarDisposiciones()
{
    struct Contador : QObject {
        int pedidos = 0;
        bool eventFilter(QObject *, QEvent *evento) override
        {
            if (evento->type() == QEvent::LayoutRequest)
                ++pedidos;
            return false;
        }
    } contador;
    QCoreApplication::instance()->installEventFilter(&contador);
    for (int tranquilas = 0, vuelta = 0; tranquilas < 2 && vuelta < 200; ++vuelta) {
        contador.pedidos = 0;
        QCoreApplication::processEvents();
        tranquilas = contador.pedidos == 0 ? tranquilas + 1 : 0;
    }
    QCoreApplication::instance()->removeEventFilter(&contador);
}

// The first fields Tab reaches in a window, from its start: those shown and
// enabled, by object name (class name when unnamed).
inline QStringList CadenaTabulacion(QWidget *ventana, int cuantos)
{
    QStringList cadena;
    for (QWidget *w = ventana->nextInFocusChain(); w != ventana && cadena.size() < cuantos; w = w->nextInFocusChain())
        if (ventana->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->isEnabled() &&
            w->isVisibleTo(ventana))
            cadena << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    return cadena;
}

// The captions of a visible horizontal header that their columns cut, as
// the header draws them (blanks after a caption show nothing); and a list's
// columns that reach past its view (the last ones cut or out of sight, to be
// scrolled to) though the grid with all of them would fit in the room its
// window may take (AnchoHastaElArea). Only a list that asks its window for all
// its columns is held to that: a search's results scroll sideways by design.
inline QStringList EncabezadosCortados(QHeaderView *h)
{
    QStringList cortados;
    if (h->orientation() != Qt::Horizontal || !h->isVisible() || !h->model())
        return cortados;
    const QString grilla = h->parentWidget()->objectName().isEmpty()
                               ? QString::fromLatin1(h->parentWidget()->metaObject()->className())
                               : h->parentWidget()->objectName();
    for (int i = 0; i < h->count(); ++i) {
        if (h->isSectionHidden(i) || h->sectionSize(i) == 0)
            continue;
        QStyleOptionHeader opcion;
        opcion.initFrom(h);
        opcion.orientation = Qt::Horizontal;
        opcion.section = i;
        opcion.text = h->model()->headerData(i, Qt::Horizontal).toString();
        while (opcion.text.endsWith(QLatin1Char(' ')))
            opcion.text.chop(1);
        if (opcion.text.isEmpty())
            continue;
        const int necesita = h->style()->sizeFromContents(QStyle::CT_HeaderSection, &opcion, QSize(), h).width();
        if (h->sectionSize(i) < necesita)
            cortados << QStringLiteral("encabezado %1 \"%2\": %3 < %4")
                            .arg(grilla, opcion.text)
                            .arg(h->sectionSize(i))
                            .arg(necesita);
    }
    if (auto *vista = qobject_cast<Grilla *>(h->parentWidget()); vista && vista->columnasEnteras()) {
        const int columnas = h->length();
        const int visibles = vista->viewport()->width();
        int sitio = AnchoHastaElArea(vista);
        // A scrolling body that scrolls down keeps its vertical bar beside
        // the grid, and never scrolls sideways for it.
        for (QWidget *p = vista->parentWidget(); p; p = p->parentWidget())
            if (auto *cuerpo = qobject_cast<QScrollArea *>(p);
                cuerpo && cuerpo->objectName() == QLatin1String("cuerpoDesplazable")) {
                if (cuerpo->verticalScrollBar()->isVisible())
                    sitio -= cuerpo->verticalScrollBar()->width();
                break;
            }
        if (columnas > visibles && columnas + vista->width() - visibles <= sitio)
            cortados << QStringLiteral("columnas de %1 fuera de la vista: %2 < %3 (sitio %4)")
                            .arg(grilla)
                            .arg(visibles)
                            .arg(columnas)
                            .arg(sitio);
    }
    return cortados;
}

// The texts of a window that its controls cut: a grid column narrower than
// its header caption, a list combo narrower than its longest entry while its
// window could still grow to it within the room it opens in (one set to a
// minimum contents length chose to be narrow, but never so narrow as to cut
// the entry chosen), and the caption of a child window that its title bar shortens.
// Each entry names the text, the width it has and the width it needs.
inline QStringList TextosCortados(QWidget *ventana)
{
    QStringList cortados;
    auto nombre = [](const QWidget *w) {
        return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    };
    for (QHeaderView *h : ventana->findChildren<QHeaderView *>())
        cortados << EncabezadosCortados(h);
    for (QComboBox *c : ventana->findChildren<QComboBox *>()) {
        if (!c->isVisible() || c->isEditable())
            continue;
        const bool estrecha = c->sizeAdjustPolicy() == QComboBox::AdjustToMinimumContentsLengthWithIcon;
        QStyleOptionComboBox opcion;
        opcion.initFrom(c);
        opcion.editable = false;
        opcion.subControls = QStyle::SC_All;
        const int campo =
            c->style()->subControlRect(QStyle::CC_ComboBox, &opcion, QStyle::SC_ComboBoxEditField, c).width();
        // A list is excused only once its window could give it no more: the
        // window grown by what the entry lacks would leave the room it opens in.
        const int suVentana = ContenidoDeVentana(c)->width();
        const int sitio = SitioDeLaVentana(c).width();
        // A narrow one answers for its chosen entry only (none chosen: nothing).
        const int desde = estrecha ? c->currentIndex() : 0;
        const int hasta = estrecha ? c->currentIndex() : c->count() - 1;
        for (int i = qMax(0, desde); i <= hasta; ++i) {
            const int texto = c->fontMetrics().horizontalAdvance(c->itemText(i));
            if (texto > campo && suVentana + texto - campo <= sitio) {
                cortados
                    << QStringLiteral("lista %1 \"%2\": %3 < %4").arg(nombre(c), c->itemText(i)).arg(campo).arg(texto);
                break;
            }
        }
    }
    // The child window's caption, as the styles draw it: bold, a few pixels
    // in from the ends of the title bar's label.
    auto *marco = qobject_cast<QMdiSubWindow *>(ventana->parentWidget());
    if (marco && !ventana->windowTitle().isEmpty() && (marco->windowFlags() & Qt::WindowTitleHint) &&
        !(marco->windowFlags() & Qt::FramelessWindowHint)) {
        QStyleOptionTitleBar opcion;
        opcion.initFrom(marco);
        opcion.subControls = QStyle::SC_All;
        opcion.titleBarFlags = marco->windowFlags();
        opcion.titleBarState = int(marco->windowState());
        opcion.text = marco->windowTitle();
        QFont letra = QApplication::font("QMdiSubWindowTitleBar");
        letra.setBold(true);
        opcion.fontMetrics = QFontMetrics(letra);
        opcion.rect =
            QRect(0, 0, marco->width(), marco->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opcion, marco));
        const int etiqueta =
            marco->style()->subControlRect(QStyle::CC_TitleBar, &opcion, QStyle::SC_TitleBarLabel, marco).width() - 14;
        const int texto = opcion.fontMetrics.horizontalAdvance(opcion.text);
        if (texto > etiqueta)
            cortados << QStringLiteral("titulo \"%1\": %2 < %3").arg(opcion.text).arg(etiqueta).arg(texto);
    }
    return cortados;
}

// The texts a grid's visible columns cut: its captions (as TextosCortados
// measures them) and every cell of its rows, as "row,column text".
inline QStringList CeldasCortadas(QTableView *grilla)
{
    QStringList cortadas;
    const QAbstractItemModel *m = grilla->model();
    const QFontMetrics medida(grilla->font());
    for (int c = 0; c < m->columnCount(); ++c) {
        if (grilla->isColumnHidden(c) || grilla->columnWidth(c) == 0)
            continue;
        for (int r = 0; r < m->rowCount(); ++r) {
            const QString texto = m->index(r, c).data().toString();
            if (medida.horizontalAdvance(texto) >= grilla->columnWidth(c))
                cortadas << QStringLiteral("%1,%2 %3").arg(r + 1).arg(c).arg(texto);
        }
    }
    return cortadas << EncabezadosCortados(grilla->horizontalHeader());
}

// How much wider a grid's visible columns together would have to be for no
// cell of its rows to be cut (as CeldasCortadas measures them).
inline int AnchoQueFaltaALasCeldas(const QTableView *grilla)
{
    int falta = 0;
    const QAbstractItemModel *m = grilla->model();
    const QFontMetrics medida(grilla->font());
    for (int c = 0; c < m->columnCount(); ++c) {
        if (grilla->isColumnHidden(c) || grilla->columnWidth(c) == 0)
            continue;
        int mayor = 0;
        for (int r = 0; r < m->rowCount(); ++r)
            mayor = qMax(mayor, medida.horizontalAdvance(m->index(r, c).data().toString()) + 1);
        falta += qMax(0, mayor - grilla->columnWidth(c));
    }
    return falta;
}

// The labels of a window that stand off the boxes they name: a label's box
// (its buddy, or else the nearest field to its right that reaches into the
// label's height, or, with no other field, button or label on the label's
// row, the nearest field that starts within a line under it) must stand on the
// label's row, the middle of the one within the height of the other, or the
// label right above its buddy. A label with a buddy and none beside it is
// listed too. Each entry names the label and the two places.
inline QStringList RotulosFueraDeFila(QWidget *ventana)
{
    QStringList fuera;
    auto lugar = [ventana](const QWidget *w) { return QRect(w->mapTo(ventana, QPoint(0, 0)), w->size()); };
    auto visible = [ventana](const QWidget *w) {
        return w->isVisible() && !w->isWindow() && !EsParteDeControl(w, ventana);
    };
    QList<QWidget *> campos;
    for (QWidget *w : ventana->findChildren<QWidget *>())
        if ((qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w)) &&
            visible(w))
            campos << w;
    // What else may stand beside a caption: a button, a check box, a label
    // showing a value.
    QList<QWidget *> vecinos;
    for (QWidget *w : ventana->findChildren<QWidget *>())
        if ((qobject_cast<QAbstractButton *>(w) || qobject_cast<QLabel *>(w)) && visible(w))
            vecinos << w;
    for (QLabel *l : ventana->findChildren<QLabel *>()) {
        if (!visible(l) || l->text().trimmed().isEmpty())
            continue;
        const QRect r = lugar(l);
        QWidget *caja = l->buddy();
        if (caja && !visible(caja))
            caja = nullptr;
        if (!l->buddy()) {
            int distancia = std::numeric_limits<int>::max();
            QWidget *encontrada = nullptr;
            for (QWidget *c : campos) {
                const QRect k = lugar(c);
                if (k.left() > r.left() && k.top() <= r.bottom() && r.top() <= k.bottom() &&
                    k.left() - r.left() < distancia) {
                    distancia = k.left() - r.left();
                    caja = c;
                }
            }
            // With nothing on its row to its right, the field just under it
            // (a caption over its box) or one that slipped a row down: the
            // nearest that reaches right of the caption's start and starts
            // within a line under it.
            const bool acompanado = std::any_of(vecinos.cbegin(), vecinos.cend(), [&](const QWidget *v) {
                const QRect k = lugar(v);
                return v != l && k.left() > r.left() && k.top() <= r.bottom() && r.top() <= k.bottom();
            });
            for (QWidget *c : campos) {
                const QRect k = lugar(c);
                const int lejos = qMax(0, k.left() - r.left());
                if (!caja && !acompanado && k.right() > r.left() && k.top() > r.bottom() &&
                    k.top() - r.bottom() <= l->fontMetrics().height() && lejos < distancia) {
                    distancia = lejos;
                    encontrada = c;
                }
            }
            if (encontrada)
                caja = encontrada;
            if (!caja)
                continue;
        }
        const QRect k = caja ? lugar(caja) : QRect();
        const bool enFila = caja && ((r.center().y() >= k.top() && r.center().y() <= k.bottom()) ||
                                     (k.center().y() >= r.top() && k.center().y() <= r.bottom()));
        // A caption over a list or a box: right above it, within a line.
        const bool encima = caja && k.left() < r.right() && r.left() < k.right() && k.top() > r.center().y() &&
                            k.top() - r.bottom() <= l->fontMetrics().height();
        if (!enFila && !encima)
            fuera << QStringLiteral("rotulo \"%1\" at %2,%3 %4x%5, its box %6 at %7,%8 %9x%10")
                         .arg(l->text())
                         .arg(r.x())
                         .arg(r.y())
                         .arg(r.width())
                         .arg(r.height())
                         .arg(caja ? caja->objectName() : QStringLiteral("(none)"))
                         .arg(k.x())
                         .arg(k.y())
                         .arg(k.width())
                         .arg(k.height());
    }
    return fuera;
}

// The entries that a list cuts: each one wider than the list shows (one read
// by scrolling sideways counts as cut), and the rows out of sight while the
// window, grown by as much as they need, would still fit where it is shown
// (room: how much taller the window may grow), but in a search grid, which
// pages through its rows. At most the first 200 rows are looked at; a longer
// list never fits.
inline QStringList EntradasCortadas(QAbstractItemView *lista, const QString &nombre, int lugar)
{
    QStringList cortadas;
    const QAbstractItemModel *m = lista->model();
    if (!m)
        return cortadas;
    const int filas = qMin(m->rowCount(lista->rootIndex()), 200);
    const int ancho = lista->viewport()->width();
    int alto = 0;
    if (auto *tabla = qobject_cast<QTableView *>(lista)) {
        for (int c = 0; c < m->columnCount(); ++c) {
            if (tabla->isColumnHidden(c) || tabla->columnWidth(c) == 0)
                continue;
            for (int r = 0; r < filas; ++r) {
                const QModelIndex i = m->index(r, c);
                if (m->data(i, Qt::CheckStateRole).isValid() || m->data(i).toString().isEmpty())
                    continue;
                const int necesita = lista->sizeHintForIndex(i).width();
                if (necesita > tabla->columnWidth(c))
                    cortadas << QStringLiteral("lista %1 %2,%3 \"%4\": %5 < %6")
                                    .arg(nombre)
                                    .arg(r + 1)
                                    .arg(c)
                                    .arg(m->data(i).toString())
                                    .arg(tabla->columnWidth(c))
                                    .arg(necesita);
            }
        }
        for (int r = 0; r < filas; ++r)
            alto += tabla->isRowHidden(r) ? 0 : tabla->rowHeight(r);
    } else {
        const int columna = qobject_cast<QListView *>(lista) ? qobject_cast<QListView *>(lista)->modelColumn() : 0;
        const int espacio = qobject_cast<QListView *>(lista) ? qobject_cast<QListView *>(lista)->spacing() : 0;
        for (int r = 0; r < filas; ++r) {
            const QModelIndex i = m->index(r, columna, lista->rootIndex());
            const QSize necesita = lista->sizeHintForIndex(i);
            alto += necesita.height() + 2 * espacio;
            if (necesita.width() + 2 * espacio > ancho)
                cortadas << QStringLiteral("lista %1 \"%2\": %3 < %4")
                                .arg(nombre, m->data(i).toString())
                                .arg(ancho)
                                .arg(necesita.width() + 2 * espacio);
        }
    }
    // A search grid pages through its rows by design.
    const int falta = alto - lista->viewport()->height();
    if (!lista->inherits("vrd::Grilla") && m->rowCount(lista->rootIndex()) <= filas && falta > 0 && falta <= lugar)
        cortadas << QStringLiteral("lista %1: %2 rows, %3 px of them out of sight").arg(nombre).arg(filas).arg(falta);
    return cortadas;
}

// The entries that the window's lists, grids and combo lists cut (see
// EntradasCortadas): a combo's list as it drops down. A window shown in the
// main window's work area has the room left below it there; one on its own,
// the screen's.
inline QStringList ListasCortadas(QWidget *ventana)
{
    QStringList cortadas;
    auto nombre = [](const QWidget *w) {
        return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    };
    QWidget *marco = ventana;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(ventana->parentWidget()))
        marco = sub;
    int lugar = 0;
    if (marco != ventana && marco->parentWidget())
        lugar = marco->parentWidget()->height() - marco->height();
    else if (ventana->screen())
        lugar = ventana->screen()->availableGeometry().height() - ventana->window()->frameGeometry().height();
    for (QAbstractItemView *v : ventana->findChildren<QAbstractItemView *>()) {
        if (!v->isVisible() || v->isWindow() || qobject_cast<QComboBox *>(v->parentWidget()) ||
            v->window() != ventana->window())
            continue;
        cortadas << EntradasCortadas(v, nombre(v), lugar);
    }
    for (QComboBox *c : ventana->findChildren<QComboBox *>()) {
        if (!c->isVisible() || c->count() == 0)
            continue;
        // A dropped list shows as many rows as the combo allows (those past
        // that are scrolled to by design); its rows draw as menu items, as
        // wide as a menu's least width at least, so each entry is held to
        // its text.
        c->showPopup();
        QCoreApplication::processEvents();
        QAbstractItemView *v = c->view();
        const int ancho = v->viewport()->width();
        for (int i = 0; i < c->count(); ++i) {
            const int texto = v->fontMetrics().horizontalAdvance(c->itemText(i));
            if (texto > ancho) {
                cortadas << QStringLiteral("lista desplegada %1 \"%2\": %3 < %4")
                                .arg(nombre(c), c->itemText(i))
                                .arg(ancho)
                                .arg(texto);
                break;
            }
        }
        c->hidePopup();
        QCoreApplication::processEvents();
    }
    return cortadas;
}

// The font of every part of the window in sight, down to a grid's cells and
// headers and a list's line, by the path of classes, names and places among
// their like that leads to it: its points and weight.
inline QMap<QString, QString> LetrasDePartes(QWidget *ventana)
{
    QMap<QString, QString> letras;
    const std::function<void(QWidget *, const QString &)> recorrer = [&](QWidget *padre, const QString &camino) {
        QHash<QString, int> vistas;
        for (QObject *o : padre->children()) {
            auto *w = qobject_cast<QWidget *>(o);
            if (!w || w->isWindow() || !w->isVisible())
                continue;
            const QString clase =
                QStringLiteral("%1 %2").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName());
            const QString propio = QStringLiteral("%1/%2#%3").arg(camino, clase).arg(vistas[clase]++);
            letras.insert(propio, QStringLiteral("%1pt%2")
                                      .arg(w->font().pointSizeF())
                                      .arg(w->font().bold() ? QStringLiteral(" bold") : QString()));
            recorrer(w, propio);
        }
    };
    recorrer(ventana, QString());
    return letras;
}

// The parts (LetrasDePartes) in another font now than in the window opened
// afresh (abierta), each with both fonts. A part only one of them shows has
// no font to compare.
inline QStringList LetrasDistintas(const QMap<QString, QString> &ahora, const QMap<QString, QString> &abierta)
{
    QStringList distintas;
    for (auto it = abierta.cbegin(); it != abierta.cend(); ++it)
        if (ahora.contains(it.key()) && ahora[it.key()] != it.value())
            distintas << QStringLiteral("%1 in %2, opened in %3").arg(it.key(), ahora[it.key()], it.value());
    return distintas;
}

// The controls of a window that do not show whole: each visible control whose
// visible part (what its containers and the window leave of it) is smaller
// than its size hint. Fields, lists, grids and frames, whose size hint is a
// wish rather than a need, are held to their minimum size hint. Each entry
// names the control and its visible and needed sizes; the texts that the
// controls cut follow (TextosCortados), then the labels off their boxes' rows
// (RotulosFueraDeFila) and the entries the lists cut (ListasCortadas).
inline QStringList ControlesRecortados(QWidget *ventana)
{
    QStringList recortados = TextosCortados(ventana);
    recortados << RotulosFueraDeFila(ventana) << ListasCortadas(ventana);
    const QList<QWidget *> controles = ventana->findChildren<QWidget *>();
    for (QWidget *w : controles) {
        if (w->isWindow() || !w->isVisible() || EsParteDeControl(w, ventana))
            continue;
        QRect visible(w->mapTo(ventana, QPoint(0, 0)), w->size());
        for (QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
            visible &= QRect(p->mapTo(ventana, QPoint(0, 0)), p->size());
            if (p == ventana)
                break;
        }
        // A sibling drawn over the control that reaches past its right or
        // bottom end hides the rest of it (a field over the end of its label).
        const QRect propio = w->geometry();
        const QObjectList hermanos = w->parentWidget()->children();
        for (qsizetype i = hermanos.indexOf(w) + 1; i < hermanos.size(); ++i) {
            auto *q = qobject_cast<QWidget *>(hermanos[i]);
            if (!q || q->isWindow() || !q->isVisible() || !q->geometry().intersects(propio))
                continue;
            const QRect r = q->geometry();
            if (r.left() > propio.left() && r.right() > propio.right())
                visible.setWidth(qMin(visible.width(), r.left() - propio.left()));
            else if (r.top() > propio.top() && r.bottom() > propio.bottom())
                visible.setHeight(qMin(visible.height(), r.top() - propio.top()));
        }
        QSize necesita = w->minimumSizeHint();
        auto *etiqueta = qobject_cast<QLabel *>(w);
        if (etiqueta && etiqueta->wordWrap())
            necesita.setHeight(etiqueta->heightForWidth(w->width()));
        else if ((etiqueta && !etiqueta->hasScaledContents()) || qobject_cast<QAbstractButton *>(w))
            necesita = w->sizeHint();
        // A button that only shows a picture needs room for the picture.
        if (auto *b = qobject_cast<QAbstractButton *>(w); b && b->text().isEmpty() && !b->icon().isNull())
            necesita = b->iconSize();
        // A control held below its wish on purpose (a "<" button, a field
        // for two digits) is held to what it was allowed.
        necesita = necesita.boundedTo(w->maximumSize());
        if (visible.width() < necesita.width() || visible.height() < necesita.height())
            recortados << QStringLiteral("%1 %2 \"%3\": %4x%5 < %6x%7")
                              .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(),
                                   etiqueta                             ? etiqueta->text()
                                   : qobject_cast<QAbstractButton *>(w) ? qobject_cast<QAbstractButton *>(w)->text()
                                                                        : QString())
                              .arg(visible.width())
                              .arg(visible.height())
                              .arg(necesita.width())
                              .arg(necesita.height());
    }
    return recortados;
}

// ControlesRecortados over every page of the window's tabs, as a clerk goes
// through them: each enabled tab made current in turn, the one shown before
// current again at the end. Each entry once; those of a page other than the
// one the window showed lead with its tab's caption.
inline QStringList ControlesRecortadosEnPestanas(QWidget *ventana)
{
    QStringList recortados = ControlesRecortados(ventana);
    QSet<QString> vistos(recortados.cbegin(), recortados.cend());
    for (QTabWidget *t : ventana->findChildren<QTabWidget *>()) {
        if (!t->isVisible())
            continue;
        const int antes = t->currentIndex();
        for (int i = 0; i < t->count(); ++i) {
            if (i == antes || !t->isTabEnabled(i) || !t->isTabVisible(i))
                continue;
            t->setCurrentIndex(i);
            AsentarDisposiciones();
            for (const QString &r : ControlesRecortados(ventana))
                if (!vistos.contains(r)) {
                    vistos.insert(r);
                    recortados << QStringLiteral("%1: %2").arg(t->tabText(i).remove(QLatin1Char('&')), r);
                }
        }
        t->setCurrentIndex(antes);
        AsentarDisposiciones();
    }
    return recortados;
}

// The controls of a child window that the user cannot bring into sight: the
// main window's work area shows a part of it, and its scroll bars reach only
// so far. Each visible control (one larger than the area at least as far as
// the area shows) must fit in the area at some position of the scroll bars.
// Each entry names the control and where it lies in the area's view.
inline QStringList ControlesFueraDeAlcance(QWidget *ventana)
{
    QStringList fuera;
    auto *v = qobject_cast<VentanaMdi *>(ventana);
    QMdiArea *area = v ? AreaMdi() : nullptr;
    if (!area || !v->Marco() || v->Marco()->parentWidget() != area->viewport())
        return fuera;
    QWidget *vista = area->viewport();
    // At a position p of a scroll bar the control starts at inicio + valor - p.
    auto alcanza = [](int inicio, int largo, int vista, const QScrollBar *barra) {
        const int enContenido = inicio + barra->value();
        largo = qMin(largo, vista);
        return qMax(barra->minimum(), enContenido + largo - vista) <= qMin(barra->maximum(), enContenido);
    };
    const QList<QWidget *> controles = ventana->findChildren<QWidget *>();
    for (QWidget *w : controles) {
        if (w->isWindow() || !w->isVisible() || EsParteDeControl(w, ventana))
            continue;
        const QRect r(w->mapTo(vista, QPoint(0, 0)), w->size());
        if (!alcanza(r.x(), r.width(), vista->width(), area->horizontalScrollBar()) ||
            !alcanza(r.y(), r.height(), vista->height(), area->verticalScrollBar()))
            fuera << QStringLiteral("%1 %2 at %3,%4 %5x%6 in %7x%8")
                         .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
                         .arg(r.x())
                         .arg(r.y())
                         .arg(r.width())
                         .arg(r.height())
                         .arg(vista->width())
                         .arg(vista->height());
    }
    return fuera;
}

// The short boxes (a maximum length of at most 15 characters, a mask's
// included: numbers, codes, dates) narrower than their longest value written in digits of their
// font: the least a benefit number, a licence, a floor or a date needs to
// read whole. Each entry names the box, its width and what it needs.
inline QStringList CajasAngostas(QWidget *ventana)
{
    QStringList angostas;
    for (QLineEdit *c : ventana->findChildren<QLineEdit *>()) {
        if (c->isWindow() || !c->isVisible() || EsParteDeControl(c, ventana) || c->maxLength() > 15)
            continue;
        const QMargins m = c->textMargins();
        const int necesita = c->fontMetrics().horizontalAdvance(QString(c->maxLength(), QLatin1Char('0'))) +
                             m.left() + m.right() +
                             2 * c->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, c);
        if (c->width() < necesita)
            angostas << QStringLiteral("%1 of %2 characters: %3 px < %4")
                            .arg(c->objectName())
                            .arg(c->maxLength())
                            .arg(c->width())
                            .arg(necesita);
    }
    return angostas;
}

// Whether the clerk sees the control whole (of a tab bar, its current tab):
// within the view (the work area's viewport) and within the view of every
// scrolling body around it in its window.
inline bool EnVista(QWidget *control, QWidget *vista)
{
    QRect r(QPoint(0, 0), control->size());
    if (auto *t = qobject_cast<QTabBar *>(control); t && t->currentIndex() >= 0)
        r = t->tabRect(t->currentIndex());
    for (QWidget *p = control->parentWidget(); p && p != vista; p = p->parentWidget())
        if (auto *s = qobject_cast<QAbstractScrollArea *>(p); s && s->viewport()->isAncestorOf(control))
            if (!s->viewport()->rect().contains(QRect(control->mapTo(s->viewport(), r.topLeft()), r.size())))
                return false;
    return vista->rect().contains(QRect(control->mapTo(vista, r.topLeft()), r.size()));
}

// The whole data rows a grid keeps in sight under its header, room left for
// a horizontal scroll bar.
inline int FilasEnteras(const QTableView *g)
{
    const int libre = g->height() - 2 * g->frameWidth() - g->horizontalHeader()->height() -
                      g->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, g);
    return qMax(0, libre) / qMax(1, g->verticalHeader()->defaultSectionSize());
}

// The whole rows of the visible grids of a window, lists and grids of ticks
// alike, by name (a grid without one by its place).
inline QMap<QString, int> FilasDeLasGrillas(QWidget *ventana)
{
    QMap<QString, int> filas;
    int i = 0;
    for (QTableView *g : ventana->findChildren<QTableView *>()) {
        if (!qobject_cast<Grilla *>(g) && !qobject_cast<GrillaCheck *>(g))
            continue;
        ++i;
        if (g->isVisible())
            filas.insert(g->objectName().isEmpty() ? QString::number(i) : g->objectName(), FilasEnteras(g));
    }
    return filas;
}

// The whole entries the visible list boxes of a window keep in sight, by
// name (one without a name by its place), each entry a line of text as the
// list's delegate sizes it.
inline QMap<QString, int> FilasDeLasListas(QWidget *ventana)
{
    QMap<QString, int> filas;
    int i = 0;
    for (QListView *l : ventana->findChildren<QListView *>()) {
        if (l->isWindow() || qobject_cast<QComboBox *>(l->parentWidget()))
            continue;
        ++i;
        if (!l->isVisible())
            continue;
        QStyleOptionViewItem opcion;
        opcion.initFrom(l);
        opcion.features = QStyleOptionViewItem::HasDisplay;
        opcion.text = QStringLiteral("Ag");
        const int alto = l->style()->sizeFromContents(QStyle::CT_ItemViewItem, &opcion, QSize(), l).height();
        filas.insert(l->objectName().isEmpty() ? QString::number(i) : l->objectName(),
                     l->viewport()->height() / qMax(1, alto));
    }
    return filas;
}

} // namespace vrd::prueba
