#pragma once
// The message boxes drawn on screen. The program installs this service once at
// start (InstalarServiciosVentana); every MsgBox then shows an application-modal
// box with the buttons, icon and default button its flags ask for, and closing
// the box (Esc or the close box) answers what the flags name for a close: Cancel
// where there is one, No on Yes/No boxes, OK on OK-only boxes. Closed, the box
// leaves the window that showed it in front and active, the focus on the field
// the clerk was in (VueltaTrasLaCaja, ventanamdi.h).

#include "core/mensajes.h"

#include <QStringList>

namespace vrd {

class ServicioMensajesVentana : public ServicioMensajes {
public:
    int Mostrar(const Mensaje &mensaje) override;
    // The main window's status line says what the program waits for, with
    // the busy cursor, painted at once: the window thread is the one waiting.
    void AvisarEspera(const QString &texto) override;

private:
    bool m_esperando = false;
};

// The captions and answers of a box's buttons, in order.
QStringList TitulosBotones(int estilo);

// Installs the on-screen message service (once, at program start).
void InstalarServiciosVentana();

} // namespace vrd
