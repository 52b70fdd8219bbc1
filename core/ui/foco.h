#pragma once
// Focus events that count as the user moving between fields. A focus change
// caused by a message box or a popup opening and closing is not one: a field
// that checks its value when it loses the focus must not run again when the
// box it showed takes the focus away and gives it back.
//
// The fields (CajaTexto, CajaMascara, Combo) report those moves through their
// GotFocus and LostFocus signals, all in the same way: AvisarFoco.

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace vrd {

// Sends the clerk back to a field after its check: only a field that can take
// the focus gets it (enabled, and shown unless tambienOculto: a field of a
// window still being filled keeps it for when the window shows). A missing
// field is passed over.
// Its whole text is selected, as when Tab comes into it: the clerk types the
// value again over it (a box may have given the field its focus back already,
// with the cursor wherever it was). An editable drop-down is typed into as a
// text box is, so its text is selected the same way.
inline void Foco(QWidget *campo, bool tambienOculto = false)
{
    if (!campo || !campo->isEnabled() || (!tambienOculto && !campo->isVisible()))
        return;
    campo->setFocus(Qt::OtherFocusReason);
    if (auto *caja = qobject_cast<QLineEdit *>(campo))
        caja->selectAll();
    else if (auto *lista = qobject_cast<QComboBox *>(campo); lista && lista->lineEdit())
        lista->lineEdit()->selectAll();
}

// A command shut while the step it started runs (Importar while its file
// picker, its boxes and its run are open): Qt hands the focus it held on to
// the next control, where the clerk's next Enter would press that one
// (Cerrar). Opened again, the command takes the focus back when it held it
// as its step began and the focus has not gone to another window since.
class MandoEnCurso
{
public:
    MandoEnCurso(QWidget *ventana, QWidget *mando)
        : m_ventana(ventana), m_mando(mando), m_teniaFoco(mando && mando->hasFocus())
    {
    }
    void Reabrir()
    {
        if (!m_mando)
            return;
        m_mando->setEnabled(true);
        QWidget *foco = QApplication::focusWidget();
        if (m_teniaFoco && m_ventana && (!foco || m_ventana->isAncestorOf(foco)))
            Foco(m_mando);
    }

private:
    QPointer<QWidget> m_ventana;
    QPointer<QWidget> m_mando;
    bool m_teniaFoco;
};

inline bool EsCambioDeCampo(const QFocusEvent *evento)
{
    switch (evento->reason()) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason: return false;
    default: return true;
    }
}

namespace detalle {
// True while the field's window is open, shown and enabled: a field that loses
// the focus because its window closes, or because the program disables the
// window to open another one, is not left by the user.
bool CampoUtilizable(const QWidget *campo);
// Notes that the field lost the focus without the user leaving it.
void RetenerCampo(QWidget *campo);
// True (once) when the field gets back the focus it was holding then.
bool RetomarCampo(QWidget *campo);
} // namespace detalle

// Called from a field's focusInEvent and focusOutEvent, after the widget's own
// handling: when the event is a move between fields, GotFocus runs at once and
// LostFocus once the focus has arrived at the next field, so that its handler
// may show a box and put the focus back. Neither runs when the focus goes with
// the window (closing, or disabled while a child window is open) nor when it
// comes back with it.
template <class Campo>
void AvisarFoco(Campo *campo, const QFocusEvent *evento)
{
    if (!EsCambioDeCampo(evento))
        return;
    if (evento->gotFocus()) {
        if (!detalle::RetomarCampo(campo))
            emit campo->GotFocus();
        return;
    }
    if (!detalle::CampoUtilizable(campo)) {
        detalle::RetenerCampo(campo);
        return;
    }
    QMetaObject::invokeMethod(
        campo,
        [campo] {
            if (detalle::CampoUtilizable(campo))
                emit campo->LostFocus();
        },
        Qt::QueuedConnection);
}

} // namespace vrd
