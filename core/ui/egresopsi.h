#pragma once
// The discharge controls of the psychiatric stay record window, which its
// detail editors give back to the user just before they close. The stay window
// implements ControlesEgresoPsi; HabilitarEgresoPsi finds its open instance.

#include <QList>

class QWidget;

namespace vrd {

class ControlesEgresoPsi {
public:
    virtual ~ControlesEgresoPsi() = default;
    // In this order: the discharge-date picture, the discharge date box, the
    // discharge hour box, the discharge reason list and the Accept button.
    virtual QList<QWidget *> ControlesDeEgreso() const = 0;
};

// Enables those five controls, in that order, on the open stay window; does
// nothing when that window is not open.
void HabilitarEgresoPsi();

} // namespace vrd
