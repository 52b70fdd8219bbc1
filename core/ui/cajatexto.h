#pragma once
// Text box. Text()/setText() as usual; Change reports every change of the text,
// typed or written by the program; GotFocus and LostFocus report the user
// moving into and out of the field, as foco.h describes. Locked makes it
// read-only.

#include <QLineEdit>

namespace vrd {

class CajaTexto : public QLineEdit {
    Q_OBJECT
public:
    explicit CajaTexto(QWidget *padre = nullptr);

    QString Text() const { return text(); }
    bool Locked() const { return isReadOnly(); }
    void setLocked(bool bloqueada) { setReadOnly(bloqueada); }

Q_SIGNALS:
    void Change();
    void GotFocus();
    void LostFocus();

protected:
    void focusInEvent(QFocusEvent *evento) override;
    void focusOutEvent(QFocusEvent *evento) override;
};

} // namespace vrd
