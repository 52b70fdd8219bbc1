#pragma once
// What the sign-in and the permission loader need of the main window. The main
// window lives in the shell, which links against this library; it implements
// this port and installs it when the program starts.

#include <QList>
#include <QString>

class QAction;

namespace vrd {

// One menu item governed by grants: its family (e.g. "mnuPrestacionesItem"),
// its index within the family, its function code (0 when it has none) and the
// action that stands for it.
struct ItemGobernado {
    QString familia;
    int indice = 0;
    int codigoFuncion = 0;
    QAction *accion = nullptr;
};

class PuertoPrincipal {
public:
    virtual ~PuertoPrincipal() = default;
    // Loads (when needed) and shows MDIFormPrincipal; false when its load step
    // ended the program or closed it.
    virtual bool MostrarPrincipal() = 0;
    virtual bool PrincipalCargada() const = 0;
    // Closes the main window without signing out (failed sign-in, failed loader).
    virtual void CerrarPrincipal() = 0;
    // The governed items of the nine families, in the loader's search order.
    virtual QList<ItemGobernado> ItemsGobernados() = 0;
    // The first status-bar panel (the user panel).
    virtual void EscribirPanelUsuario(const QString &texto) = 0;
    // Shows the start panel FrmInicio (not modal).
    virtual void MostrarInicio() = 0;
    // The main window's "Cerrar Sesión": signs out, closes the main window
    // with its children and shows the sign-in window again.
    virtual void CerrarSesion() = 0;
};

void FijarPuertoPrincipal(PuertoPrincipal *puerto);
PuertoPrincipal *Principal();

} // namespace vrd
