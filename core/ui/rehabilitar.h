#pragma once
// A control a step turns off while it runs and gives back on every way out of
// it, until the step reaches the point from which the control stays off:
//
//   Rehabilitar busqueda(CmdBusca1);     // off from here
//   if (!Revisar()) return;              // back on
//   busqueda.Soltar();                   // from here on it stays as the step leaves it

#include <QPointer>
#include <QWidget>

namespace vrd {

class Rehabilitar {
public:
    // A null control is passed over (a kind that does not turn it off).
    explicit Rehabilitar(QWidget *control) : m_control(control)
    {
        if (m_control)
            m_control->setEnabled(false);
    }
    ~Rehabilitar()
    {
        if (m_control)
            m_control->setEnabled(true);
    }
    Rehabilitar(const Rehabilitar &) = delete;
    Rehabilitar &operator=(const Rehabilitar &) = delete;

    void Soltar() { m_control = nullptr; }

private:
    // Guarded: the window may be closed while a box of the step waits.
    QPointer<QWidget> m_control;
};

} // namespace vrd
