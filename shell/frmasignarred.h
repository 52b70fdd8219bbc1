#pragma once
// The working assignment: the network (optional), the provider and the point of
// care for which the service windows record episodes. Accept sets the working
// values (strRedActual, strPrestadorActual, strBocaActual and their texts,
// core/valores.h) and the main window's caption; with "Predeterminado" ticked it
// also stores the choice as the database's one default assignment, which
// CargarAsignacionDefault (shell/asignaciondefault.h) loads at start.
//
// Opened by name ("frmAsignarRed", not modal, nothing disabled):
//   AbrirVentana("frmAsignarRed");        or   Formulario<frmAsignarRed>().Show();

#include "core/ui/ventanamdi.h"

#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;

namespace vrd {

class Combo;
class Conexion;

class frmAsignarRed : public VentanaMdi {
    Q_OBJECT
public:
    frmAsignarRed();

    QLabel *lblRed;
    QLabel *lblPrestador;
    QLabel *lblBocas;
    Combo *cboRed;
    Combo *cboPrestador;
    Combo *cboBocas;
    QCheckBox *ChkDefault;
    QPushButton *cmdAceptar;
    QPushButton *CmdLimpiar;
    QPushButton *cmdCancelar;

    QString strConexion;

protected:
    void AlCargar() override;

private:
    bool CargarCombos();
    bool CargarPrestadores();
    bool CargarPrestadoresRed();
    bool CargarBocas();
    bool GuardarPredeterminado(Conexion &conexion);

    void cboRed_Click();
    void CboPrestador_Click();
    void cmdAceptar_Click();
    void CmdLimpiar_Click();
};

} // namespace vrd
