#pragma once
// The working assignment: the network (optional), the provider and the point of
// care for which the service windows record episodes. Accept sets the working
// values (strRedActual, strPrestadorActual, strBocaActual and their texts,
// core/valores.h) and the main window's caption; with "Predeterminado" ticked it
// also stores the choice as the database's one default assignment, which
// CargarAsignacionDefault (shell/asignaciondefault.h) loads at start.
//
// Accept checks its choice under lock, in one transaction with the default's
// write: a network, provider or point of care that another workstation
// deactivated (or took out of the lists) since the window listed it is refused
// with the record-deleted box, its list read again and nothing changed; a
// stored default that another workstation replaced since the window read it
// (at load, at "Limpiar", after such a refusal) is refused with the
// record-modified box and read again, so that a second Accept replaces it.
//
// Opened by name ("frmAsignarRed", not modal, nothing disabled):
//   AbrirVentana("frmAsignarRed");        or   Formulario<frmAsignarRed>().Show();

#include "core/registroleido.h"
#include "core/ui/ventanamdi.h"

#include <QString>

#include <optional>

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
    // What Accept found at another workstation's hand, told after the rollback.
    enum class Rechazo { Ninguno, Red, Prestador, Boca, Predeterminado };
    struct Eleccion {
        QString red; // "0": none
        qint64 prestador = 0;
        QString boca;
    };
    bool GuardarEleccion(Conexion &conexion, const Eleccion &e, bool predeterminado, Rechazo *rechazo);
    // The stored default as the window read it; nullopt: there was none.
    void LeerPredeterminado();

    void cboRed_Click();
    void CboPrestador_Click();
    void cmdAceptar_Click();
    void CmdLimpiar_Click();

    std::optional<RegistroLeido> m_predeterminado;
};

} // namespace vrd
