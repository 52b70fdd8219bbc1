#pragma once
// The main window's hidden pop-up menu "MnuPopup", which the provider's
// beneficiary list shows over its grid, and what its items ask of that list.
// The shell builds the menu and the beneficiaries answer it; neither knows the
// other, both know this header (header only).
//
//   // in the list's grid mouse-up handler (right button, rows present), and
//   // on the grid's keyboard context-menu event (over the chosen row):
//   if (QMenu *menu = MenuPopupPrincipal())
//       menu->popup(QCursor::pos());
//
// The menu's items call the list's public procedures through
// ProcedimientosListaBeneficiarios, which the list window implements
// (class FrmPrestadorAfiliadoBusqueda : public VentanaMdi, public
// ProcedimientosListaBeneficiarios), found among the open windows only while
// the window registry knows the list by name (core/ui/ventanaspornombre.h). An item
// does nothing while no open window implements it.

#include "core/ui/ventanamdi.h"

#include <QMenu>
#include <QWidget>

namespace vrd {

class ProcedimientosListaBeneficiarios {
public:
    virtual ~ProcedimientosListaBeneficiarios() = default;
    virtual void Nuevo() = 0;
    virtual void Editrar() = 0;
    virtual void CompletarPrestaAmbulatorio() = 0;
    virtual void CompletarPrestaInternacion() = 0;
    virtual void CompletarPsiAmbulatorio() = 0;
    virtual void CompletarPsiInternacion() = 0;
    virtual void CompletarTraslados() = 0;
};

inline QMenu *MenuPopupPrincipal()
{
    QWidget *principal = VentanaPrincipal();
    return principal ? principal->findChild<QMenu *>(QStringLiteral("MnuPopup")) : nullptr;
}

} // namespace vrd
