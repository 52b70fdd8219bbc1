#include "core/ui/registroventana.h"

#include "core/guardado.h"
#include "core/ui/grilla.h"
#include "core/ui/listapaginada.h"
#include "core/ui/modelogrilla.h"
#include "core/valores.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QComboBox>
#include <QCryptographicHash>
#include <QHash>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <algorithm>
#include <set>

namespace vrd {

namespace {

// A control's own parts (a list's box, a date box's calendar, a grid's cell
// editor) and what another window shows (a dialog or an editor opened over
// this one, which saves on its own) say nothing the control does not.
bool DeOtraEntrada(const QWidget *w, const QWidget *ventana)
{
    for (const QWidget *p = w; p && p != ventana; p = p->parentWidget()) {
        if (p->isWindow())
            return true;
        if (p == w)
            continue;
        if (qobject_cast<const QComboBox *>(p) || qobject_cast<const QAbstractSpinBox *>(p) ||
            qobject_cast<const QAbstractItemView *>(p) || qobject_cast<const QCalendarWidget *>(p))
            return true;
    }
    return false;
}

// A long list read in pages (a ListaPaginada's grid, a CuadroListaPaginada)
// holds the rows the clerk happened to scroll to, which are what the
// database held, not what he typed: only the rows chosen in it count, each
// by its key where the list keeps one beside it, else by its cells. Which
// end of a range is which counts too: a window may act on one end alone
// (RowSel, the row the choice ended on).
QString ListaLarga(const Grilla &g)
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    const auto *lista = dynamic_cast<const ListaPaginada *>(g.Fuente());
    const auto *m = qobject_cast<const ModeloGrilla *>(g.model());
    const auto fila = [&](int i) {
        if (lista)
            h.addData(HuellaGuardado(lista->Claves().value(i - 1)).toLatin1());
        else if (m)
            h.addData(m->filas.value(i).textos);
        h.addData(QByteArrayView("\x1f"));
    };
    for (int i = std::max(1, std::min(g.Row(), g.RowSel())); i <= std::max(g.Row(), g.RowSel()); ++i)
        fila(i);
    h.addData(QByteArrayView("\x1e"));
    fila(g.Row());
    fila(g.RowSel());
    return QString::fromLatin1(h.result().toHex());
}

QString ListaLarga(const CuadroListaPaginada &c)
{
    std::set<int> elegidas;
    if (const QItemSelectionModel *s = c.selectionModel())
        for (const QModelIndex &x : s->selectedIndexes())
            elegidas.insert(x.row());
    if (c.ListIndex() >= 0)
        elegidas.insert(c.ListIndex());
    QVariantList valores;
    for (int i : elegidas)
        valores << HuellaGuardado(QVariantList{c.ItemData(i), c.List(i)} + c.Valores(i));
    return HuellaGuardado(valores);
}

// A grid's cells and the rows chosen in it (by row only: the cell clicked
// in a chosen row does not make another record).
QString Cuadricula(const QAbstractItemView *v)
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    const auto separar = [&h] { h.addData(QByteArrayView("\x1f")); };
    if (const auto *c = qobject_cast<const CuadroListaPaginada *>(v))
        return ListaLarga(*c);
    if (const auto *g = qobject_cast<const Grilla *>(v)) {
        if (g->Fuente())
            return ListaLarga(*g);
        // Its rows as they are kept, block by block: a long list is read
        // in no time, with no text made of each cell.
        if (const auto *m = qobject_cast<const ModeloGrilla *>(g->model())) {
            h.addData(QByteArray::number(m->columnas));
            for (const ModeloGrilla::Fila &f : m->filas) {
                h.addData(f.textos);
                separar();
            }
        }
        h.addData(QStringLiteral("%1:%2").arg(g->Row()).arg(g->RowSel()).toUtf8());
        return QString::fromLatin1(h.result().toHex());
    }
    if (const QAbstractItemModel *m = v->model()) {
        for (int i = 0; i < m->rowCount(); ++i)
            for (int j = 0; j < m->columnCount(); ++j) {
                const QModelIndex x = m->index(i, j);
                h.addData(x.data(Qt::DisplayRole).toString().toUtf8());
                h.addData(QByteArray::number(x.data(Qt::CheckStateRole).toInt()));
                separar();
            }
    }
    std::set<int> elegidas;
    if (const QItemSelectionModel *s = v->selectionModel())
        for (const QModelIndex &x : s->selectedIndexes())
            elegidas.insert(x.row());
    h.addData(QByteArray::number(v->currentIndex().row()));
    for (int fila : elegidas)
        h.addData(QByteArrayLiteral(",") + QByteArray::number(fila));
    return QString::fromLatin1(h.result().toHex());
}

// Which opening of a window this is, the same for as long as it stays open.
// The runner keeps the fate of a save left unknown (or learnt by another
// save) for the record as the window holds it: for an edit or a deletion
// that is also what the window read, and with the window gone that fate must
// not answer for what the clerk accepts in the window opened again, which
// shows the row as stored now (another workstation may have changed it
// since) and saves it as a save of its own.
quint64 Apertura(const QWidget *ventana)
{
    static QHash<const QWidget *, quint64> aperturas;
    static quint64 ultima = 0;
    if (const auto it = aperturas.constFind(ventana); it != aperturas.cend())
        return *it;
    aperturas.insert(ventana, ++ultima);
    QObject::connect(ventana, &QObject::destroyed, [ventana] { aperturas.remove(ventana); });
    return ultima;
}

// What every record of a window's save holds besides what its boxes show:
// what the window knows of it (propio), the clerk and the working
// assignment, and for a stored row the window's opening.
QVariantList Propio(const QWidget *ventana, const QVariantList &propio, OrigenRegistro origen)
{
    QVariantList valores = propio;
    // The same typing saved by another clerk or under another working
    // assignment is another record: a visit typed alike at another provider
    // must not be taken for the one whose fate was left unknown.
    const ValoresTrabajo &trabajo = Valores();
    valores << trabajo.intCodUsuarioActual << trabajo.strRedActual << trabajo.strPrestadorActual
            << trabajo.strBocaActual;
    if (ventana && origen == OrigenRegistro::Guardado)
        valores << Apertura(ventana);
    return valores;
}

// The registro of a stored row's window ends with its opening ("...@n"): the
// runner tells by it the saves of this window from those of another opening
// of it (core/guardado.h, EscritosPropios).
QString ConApertura(const QString &huella, const QWidget *ventana, OrigenRegistro origen)
{
    return ventana && origen == OrigenRegistro::Guardado
               ? huella + QLatin1Char('@') + QString::number(Apertura(ventana))
               : huella;
}

} // namespace

QVariant ValorDeControl(const QWidget *w)
{
    if (const auto *c = qobject_cast<const QLineEdit *>(w))
        return c->text();
    if (const auto *c = qobject_cast<const QComboBox *>(w))
        return QStringList{c->currentText(), c->currentData().toString()};
    if (const auto *c = qobject_cast<const QAbstractSpinBox *>(w))
        return c->text();
    if (const auto *c = qobject_cast<const QAbstractButton *>(w))
        return c->isCheckable() ? QVariant(c->isChecked()) : QVariant();
    if (const auto *c = qobject_cast<const QTextEdit *>(w))
        return c->toPlainText();
    if (const auto *c = qobject_cast<const QPlainTextEdit *>(w))
        return c->toPlainText();
    if (const auto *c = qobject_cast<const QAbstractItemView *>(w))
        return Cuadricula(c);
    return {};
}

QString RegistroDeBorrado(const QWidget *ventana, const QString &tabla, const QVariantList &propio)
{
    QVariantList valores = Propio(ventana, QVariantList{tabla.toLower()} + propio, OrigenRegistro::Guardado);
    // Where RegistroDeVentana has its null mark: a text, so that neither is
    // ever taken for the other.
    valores << QStringLiteral("borrado");
    return ConApertura(HuellaGuardado(valores), ventana, OrigenRegistro::Guardado);
}

QString RegistroDeVentana(const QWidget *ventana, const QVariantList &propio, OrigenRegistro origen)
{
    QVariantList valores = Propio(ventana, propio, origen);
    valores << QVariant(); // what the window knows, apart from what it shows
    if (ventana) {
        for (const QWidget *w : ventana->findChildren<QWidget *>()) {
            if (DeOtraEntrada(w, ventana))
                continue;
            const QVariant v = ValorDeControl(w);
            if (!v.isValid())
                continue;
            // Named, so that a value moved to another box is another record.
            valores << w->objectName()
                    << (v.typeId() == QMetaType::QStringList ? v.toStringList().join(QChar(0x1e)) : v.toString());
        }
    }
    return ConApertura(HuellaGuardado(valores), ventana, origen);
}

} // namespace vrd
