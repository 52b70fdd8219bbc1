#include "core/ui/botoncampo.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

namespace vrd {

namespace {
class TeclaDeSelector : public QObject {
public:
    TeclaDeSelector(QWidget *campo, QAbstractButton *boton) : QObject(campo), m_boton(boton) {}

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() != QEvent::KeyPress)
            return QObject::eventFilter(objeto, evento);
        auto *k = static_cast<QKeyEvent *>(evento);
        if (!EsTeclaDeSelector(k->key(), int(k->modifiers())))
            return false;
        // A button hidden or disabled by the window's state (a date that
        // cannot be picked) leaves the key unused, as the mouse finds it.
        if (!m_boton || !m_boton->isVisibleTo(m_boton->window()) || !m_boton->isEnabled())
            return false;
        k->accept();
        m_boton->click();
        return true;
    }

private:
    QPointer<QAbstractButton> m_boton;
};

// Notes on a box the search that Enter presses; the window's key handling
// asks for it (BusquedaConEnter) before it presses the default button.
class EnterDeBusqueda : public QObject {
public:
    EnterDeBusqueda(QWidget *campo, QAbstractButton *boton) : QObject(campo), boton(boton) {}
    EnterDeBusqueda(QWidget *campo, std::function<void()> buscar) : QObject(campo), buscar(std::move(buscar)) {}
    QPointer<QAbstractButton> boton;
    std::function<void()> buscar;
};

const EnterDeBusqueda *MarcaDeBusqueda(const QWidget *campo)
{
    if (!campo)
        return nullptr;
    // The line of an editable drop-down list stands for the list.
    if (auto *lista = qobject_cast<QComboBox *>(campo->parentWidget()); lista && lista->lineEdit() == campo)
        campo = lista;
    for (QObject *hijo : campo->children())
        if (auto *marca = dynamic_cast<EnterDeBusqueda *>(hijo))
            return marca;
    return nullptr;
}
} // namespace

bool EsTeclaDeSelector(int tecla, int modificadores)
{
    const int mods = modificadores & ~int(Qt::KeypadModifier);
    return (tecla == Qt::Key_F4 && mods == 0) || (tecla == Qt::Key_Down && mods == int(Qt::AltModifier));
}

void BotonDeCampo(QAbstractButton *boton, const QList<QWidget *> &campos)
{
    if (!boton)
        return;
    QWidget *primero = nullptr;
    bool conTecla = false;
    for (QWidget *campo : campos) {
        if (!campo)
            continue;
        if (!primero)
            primero = campo;
        if (!qobject_cast<QComboBox *>(campo)) {
            campo->installEventFilter(new TeclaDeSelector(campo, boton));
            conTecla = true;
        }
    }
    // A click leaves the focus in the field, as before.
    boton->setFocusPolicy(conTecla ? Qt::NoFocus : Qt::TabFocus);
    if (!conTecla && primero)
        QWidget::setTabOrder(primero, boton);
}

void LupaDeCampo(QAbstractButton *boton, const QList<QWidget *> &campos)
{
    if (!boton)
        return;
    BotonDeCampo(boton, campos);
    for (QWidget *campo : campos)
        if (campo)
            new EnterDeBusqueda(campo, boton);
}

void CriterioConEnter(const QList<QWidget *> &campos, const std::function<void()> &buscar)
{
    for (QWidget *campo : campos)
        if (campo)
            new EnterDeBusqueda(campo, buscar);
}

QAbstractButton *BusquedaConEnter(const QWidget *campo)
{
    const EnterDeBusqueda *marca = MarcaDeBusqueda(campo);
    return marca ? marca->boton.data() : nullptr;
}

bool BuscarConEnter(const QWidget *campo)
{
    const EnterDeBusqueda *marca = MarcaDeBusqueda(campo);
    if (!marca || !marca->buscar || !campo->isEnabled())
        return false;
    // A copy: the search may close the window and its boxes with it.
    const std::function<void()> buscar = marca->buscar;
    buscar();
    return true;
}

} // namespace vrd
