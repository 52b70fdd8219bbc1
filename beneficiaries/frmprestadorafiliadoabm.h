#pragma once
// The beneficiary record: a provider's staff create a beneficiary (benefit
// number, kinship, person) or correct one that a provider created. Nothing in
// the menus opens it; the provider's beneficiary list does, through its Nuevo
// and Editrar, and stays disabled while it is open:
//
//   auto &f = Formulario<FrmPrestadorAfiliadoABM>();
//   connect(&f, &FrmPrestadorAfiliadoABM::Aceptado, lista, ...);       // search again / clear selection
//   connect(&f, &VentanaMdi::Descargada, lista, ...);                  // enable Nuevo, Editar, the grid
//   if (!f.Cargar()) return;                  // an empty mode becomes "Nuevo"
//   // Nuevo:   f.intCodPersona = 0;
//   // Editrar: the row into cboBeneficio ... txtNroDoc; f.Activar_Desactivar_Controles(true);
//   //          f.strAccion = "Editar"; f.strNroAfiliado = ...; f.sParent = ...;
//   //          f.LeerAfiliado();   // the stored row shown and kept as read
//   f.Show(lista);                            // the list is enabled again when this closes
//
// In "Editar" the benefit number and kinship cannot change; the save then
// works on the stored pair and its own person row, whatever intCodPersona says,
// and writes nothing when the person's shown columns, or the person the pair
// points at, changed at another workstation since LeerAfiliado read them.

#include "beneficiaries/bloqueafiliado.h"
#include "core/registroleido.h"
#include "core/ui/ventanamdi.h"

#include <QString>

class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace vrd {

class CajaMascara;
class CajaTexto;
class Combo;

// The beneficiary's controls are a block's (ControlesAfiliado) but for the
// search button, and are read and locked as a block's are.
class FrmPrestadorAfiliadoABM : public VentanaMdi, public ControlesAfiliado {
    Q_OBJECT
public:
    FrmPrestadorAfiliadoABM();

    // "Nuevo" or "Editar"; empty while the load stopped early.
    QString strAccion;
    // The person row being edited; 0 makes the save create it.
    qint32 intCodPersona = 0;
    // The pair being edited.
    QString strNroAfiliado;
    QString sParent;
    // The benefit number of the pair the last Accept found stored, or "".
    QString IntCodBeneficio;

    QGroupBox *fraAfiliado;
    QLabel *Label11, *Label12, *Label16, *Label17, *Label13, *Label14, *Label15;
    QPushButton *cmdAceptar;
    QPushButton *cmdCerrar;

    // Enables (or disables) every text box, list and date box.
    void Activar_Desactivar_Controles(bool habilitar);
    // In "Editar": reads the pair strNroAfiliado, sParent with its person,
    // shows what is stored and keeps it as read (intCodPersona becomes its
    // person). A pair no longer stored leaves the fields as they are and keeps
    // nothing: the save then reports it gone. False when the read failed
    // (reported).
    bool LeerAfiliado();
    void cmdAceptar_Click();

Q_SIGNALS:
    // Accept ended and the window is about to close: after a save, or after
    // refusing a pair already stored. buscarDeNuevo: an edit was saved and the
    // list searches again with its criteria. The list then clears its grid's
    // selection and its status line.
    void Aceptado(bool buscarDeNuevo);

protected:
    void AlCargar() override;
    void AlActivar() override;

private:
    void ArmarControles();
    bool ConstruirComboTipoDoc();
    QString ValidarDatosAfiliado(bool *rechazado);
    void cboBeneficio_LostFocus();
    void TxtParentesco_LostFocus();
    void TxtFechaAlt_LostFocus();
    void ImageFechaAfi_Click();

    QString strConexion;
    QString m_nombre;
    QString strParentescoEncontrado;
    bool blAfiliadoExistente = false;
    // The pair's person key and the person's shown columns, as read.
    RegistroLeido m_leidoAfiliado;
    RegistroLeido m_leidoPersona;
};

} // namespace vrd
