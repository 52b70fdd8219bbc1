#pragma once
// The professionals of the provider shown in the provider record, from the
// record's professionals tab: Nuevo links a professional (one already stored
// with the same document is linked as it is, unchanged; otherwise a new one is
// created from the inputs), Editar rewrites a professional's data, Eliminar
// removes the link and deactivates the professional for every provider.
// While a new one is being linked, "&Seleccionar" opens the professional
// picker, which fills the editor from a stored professional.

#include "core/registroleido.h"
#include "core/ui/ventanamdi.h"

#include <QString>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QToolButton;

namespace vrd {

class BloqueDomicilio;
class CajaTexto;
class Combo;
class Recordset;
class frmPrestadorABM;

class frmPrestadorProfesional : public VentanaMdi {
    Q_OBJECT
public:
    frmPrestadorProfesional();

    QString strAccion;
    QString strConexion;
    qint32 intCodProfesional = 0;
    qint32 IntCodPrestadorAc = 0;
    QString NombreObjeto;

    CajaTexto *txtNombre;
    CajaTexto *txtMatriculaNac;
    CajaTexto *txtMatriculaPro;
    CajaTexto *txtRif;
    Combo *cboEspecialidad;
    Combo *CboTipoDoc;
    CajaTexto *TxtNroDoc;
    QCheckBox *chkActivo;
    QGroupBox *frInstitucion;
    BloqueDomicilio *domicilio;
    CajaTexto *txtCalle, *txtPuerta, *txtPiso, *txtDepto, *TxtCuGeo, *txtTelefono;
    QToolButton *CmdBusca1;
    QPushButton *cmdAceptar;
    QPushButton *cmdSeleccionar;
    QPushButton *cmdCerrar;
    QToolButton *Image1;

    QString ValidarDatosProfesional();
    void LimpiaControles();
    // Fills the editor from a row carrying the PROFESIONAL columns.
    void LlenarFormulario(const Recordset &rs);
    void CancelarControles();
    bool ConstruirComboEspecialidad();
    bool ConstruirComboTipoDoc();

    void cmdAceptar_Click();
    void cmdSeleccionar_Click();
    void cmdCerrar_Click();
    void txtRif_LostFocus();

    QString Npostal() const;

protected:
    void AlCargar() override;
    void AlActivar() override;
    void AlDescargar() override;

private:
    static frmPrestadorABM *Prestador();
    void AceptarNuevo();
    void AceptarEdicion();
    void AceptarEliminacion();
    // The professional's row values in column order, from C_PROFESIONAL to D_TELEFONO.
    QVariantList FilaProfesional(qint32 clave) const;

    QString m_npostalGuardado;
    // The edited professional's shown columns, as read: an edit writes
    // nothing when another workstation changed one of them meanwhile.
    RegistroLeido m_leido;
};

} // namespace vrd
