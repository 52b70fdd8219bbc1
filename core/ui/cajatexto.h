#pragma once
// Text box. Text()/setText() as usual; Change reports every change of the text,
// typed or written by the program; GotFocus and LostFocus report the user
// moving into and out of the field, as foco.h describes. Locked makes it
// read-only. A text the program writes shows from its beginning (a long name
// in a narrow box shows its first words), unless the clerk is in the box:
// there the cursor goes to its end, to type on. A box that shows a stored
// value for reading (a name in a read-only tab) asks its layout for the room
// to show it whole (PideSuTexto); its least width stays what it was given.

#include "core/ui/comienzovisible.h"

#include <QLineEdit>

namespace vrd {

class CajaTexto : public QLineEdit {
    Q_OBJECT
public:
    explicit CajaTexto(QWidget *padre = nullptr);

    QString Text() const { return text(); }
    void setText(const QString &texto);
    bool Locked() const { return isReadOnly(); }
    void setLocked(bool bloqueada) { setReadOnly(bloqueada); }
    void setPideSuTexto(bool pide);

    QSize sizeHint() const override;

Q_SIGNALS:
    void Change();
    void GotFocus();
    void LostFocus();

protected:
    void focusInEvent(QFocusEvent *evento) override;
    void focusOutEvent(QFocusEvent *evento) override;
    void changeEvent(QEvent *evento) override;

private:
    bool m_pideSuTexto = false;
    LugarDelCursor m_lugar;
};

} // namespace vrd
