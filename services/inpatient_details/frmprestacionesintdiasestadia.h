#pragma once
// One period of a stay in a care area ("UTI", "UCE", "PISO", "GUARDIA"),
// created or changed: its entry, its end, the area the patient moves to, or
// the stay's definitive discharge with its motive and autopsy answer. Opened
// by the "Días de Estadía" tab of the hospitalisation window, which hands over
// the mode and, for "Editar", the period's stored identity.
//
// Accept checks what was typed and the stay's diagnoses and practices (each
// refusal in its box, before anything is locked), then saves the period in
// one transaction through its data module (datosdiasestadia.h) and words
// what that refused; the window's discharge boxes change only after the
// commit. Saving unticked the very period that carried the discharge undoes
// the stay's discharge.

#include "core/registroleido.h"
#include "core/ui/ventanamdi.h"
#include "services/inpatient/traspasointernacion.h"
#include "services/inpatient_details/diasestadia.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class QToolButton;

namespace vrd {

class CajaMascara;
class Combo;
class frmPrestacionesInternacionABM;

class frmPrestacionesIntDiasEstadia : public VentanaMdi, public ReceptorDe<FilaDias> {
    Q_OBJECT
public:
    frmPrestacionesIntDiasEstadia();

    QString strArea;      // "Editar": the period's stored identity
    QString FechaIngreso; // 'yyyy-mm-dd'
    QString HoraIngreso;
    QString strAccion;
    QString FechaHoraIngresoAnterior; // the entry as shown when opened, "dd/mm/yyyyHH:MM"
    double dias_uce = 0, dias_piso = 0, dias_guardia = 0, dias_uti = 0;
    bool RetFormDiasEst = false; // handed over to the diagnosis editor
    QString strConexion;
    QString NombreObjeto;

    Combo *cboArea, *cboAreaCambia, *cboMotEgreso, *cboAutopsia;
    CajaMascara *TxtFecha, *txtHora, *TxtFecha2, *txtHora2;
    QToolButton *Image1, *ImageFechaAfi;
    QCheckBox *chkSinEgreso;
    QGroupBox *Frame1;
    QPushButton *cmdAceptar, *cmdDiag, *cmdCancelar;

    bool ConstruirComboTipoEgreso();
    void cmdAceptar_Click();
    void cmdDiag_Click();
    void chkSinEgreso_Click();
    void TxtFecha_LostFocus();
    void TxtFecha2_LostFocus();
    void Hora_LostFocus(CajaMascara *caja);
    void LimpiarControles();
    QString ValidarCamposEditor();
    // The mode and the period, once loaded.
    void Recibir(const QString &accion, const FilaDias &fila) override;

protected:
    void AlCargar() override;
    void AlDescargar() override;

private:
    // The stay's window: the one that opened this editor.
    frmPrestacionesInternacionABM *Ventana() const;
    // Hides this editor and opens the diagnosis editor for a principal of
    // admission or discharge; a save there shows this editor again.
    void AbrirDiagnosticos(bool egreso);
    bool ChequeosComunes();
    void MostrarEgreso(const DiasPorArea &dias);

    qint64 m_internacion = 0;
    // "Editar": the period's end as the stay's grid read it.
    RegistroLeido m_periodoLeido;
};

// Registers the stay's detail editors by name. The program's main calls it once.
void RegistrarVentanasDetallesInternacion();

} // namespace vrd
