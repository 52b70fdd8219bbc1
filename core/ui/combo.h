#pragma once
// Combo box with the list semantics the windows are written against:
// - ListIndex() is -1 while no item is chosen; adding items never chooses one.
// - Each item keeps a 32-bit ItemData (0 unless set).
// - Click runs exactly once for each choice, whether the user picks an item
//   (mouse, arrow keys; also the item already chosen) or the program
//   sets ListIndex to an item (also the one already chosen). Setting -1 runs it
//   only when an item was chosen. Clear() empties list and text and runs nothing.
// - Editable combos (Estilo::Editable) report Change once for each edit the
//   user types and once when the program writes Text; choosing an item from the
//   list changes the text without Change. Their ListIndex is -1 once the typed
//   text no longer is the chosen item's text. Typing an item's text (and leaving
//   the field, or Enter) chooses nothing: no Click, ListIndex unchanged.
// - A list combo's setText chooses the first item with exactly that text (as a
//   choice: Click runs) and leaves the choice alone when none has it. An
//   editable combo's setText writes the text (Change runs once) and ListIndex
//   then names the item with exactly that text, if any, without Click.
// - GotFocus and LostFocus report the user moving into and out of the field, as
//   foco.h describes.
// - A list combo is never narrower than its longest entry (its least size
//   follows the entries as they are added, whatever the font), up to half the
//   screen for a very long one, or up to the room its window can give it where
//   it opens when that is more: measured again once the window has its place,
//   and whenever that room changes (the window's area resized, another font).
//   A narrow room never makes it narrower than that, nor than the least the
//   widget itself needs. A combo set to adjust to a minimum contents length
//   keeps that choice. An editable one takes what its field gets.
// - The mouse wheel never chooses while the list is closed, focused or not:
//   the turn goes on to what holds the combo (a scrolling body scrolls), as
//   the clerk meant when the pointer crossed it. In the open list it scrolls
//   the entries, and only a click or Enter chooses.
// Out-of-range indexes raise ErrorVrd 380 (ListIndex) or 381 (ItemData).

#include "core/ui/comienzovisible.h"

#include <QComboBox>
#include <QPointer>

namespace vrd {

class Combo : public QComboBox {
    Q_OBJECT
public:
    enum class Estilo { Lista, Editable };

    explicit Combo(QWidget *padre = nullptr, Estilo estilo = Estilo::Lista);

    Estilo estilo() const { return m_estilo; }
    void setEstilo(Estilo estilo);

    void AddItem(const QString &texto, int indice = -1);
    void RemoveItem(int indice);
    void Clear();
    int ListCount() const { return count(); }
    QString List(int indice) const;          // "" out of range
    int NewIndex() const { return m_nuevo; } // position of the last item added, -1 none

    qint32 ItemData(int indice) const;
    void setItemData(int indice, qint32 dato);
    using QComboBox::setItemData;

    int ListIndex() const;
    void setListIndex(int indice);

    QString Text() const { return currentText(); }
    void setText(const QString &texto);

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;
    // The list opens with the chosen entry highlighted, or with nothing
    // chosen its first entry (highlighted only: Enter or a click chooses).
    void showPopup() override;

    // The least width raised to the entries at the font it has now, at once
    // (a window refitted at another font chooses its arrangement with it).
    void MedirALaLetra() { ajustarMinimo(); }

Q_SIGNALS:
    void Click();
    void Change();
    void GotFocus();
    void LostFocus();

protected:
    void focusInEvent(QFocusEvent *evento) override;
    void focusOutEvent(QFocusEvent *evento) override;
    void changeEvent(QEvent *evento) override;
    void showEvent(QShowEvent *evento) override;
    void wheelEvent(QWheelEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void prepararEdicion();
    void alElegirUsuario(int indice);
    void entradasCambiadas();
    int anchoEntradas() const;
    int anchoMaximo() const;
    bool siguesEntradas() const;
    void ajustarMinimo();
    void vigilarSitio();
    void pedirMedida();
    void medirDeNuevo();
    void tomarAncho(int ancho);
    QSize minimoDeQt() const;

    mutable int m_anchoEntradas = -1; // what the longest entry needs; -1 not measured since the last change
    mutable bool m_medido = false;    // the widget measured its least size once
    mutable bool m_medidoVacio = false; // and had no entries then
    bool m_otraLetra = false;         // the font changed since it was made
    int m_minimoPropio = 0;           // the least width the window gave the combo
    int m_minimoAplicado = 0;         // the least width last set here
    bool m_ajustePendiente = false;
    bool m_medidaPendiente = false;
    int m_tanteo = -1;                 // the least width it answers while the room is measured
    int m_minimoGuardado = 0;          // its least width meanwhile
    int m_sitio = -1;                  // the room its window gives it, as last measured; -1 not yet
    QPointer<QWidget> m_areaVigilada;  // the view of the MDI area its window opens in

    Estilo m_estilo;
    int m_nuevo = -1;
    int m_silencio = 0; // > 0 while the program changes the list itself
    LugarDelCursor m_lugar; // of its line, when it has one
};

} // namespace vrd
