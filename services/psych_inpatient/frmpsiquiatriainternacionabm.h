#pragma once
// The psychiatric stay: one stay of a beneficiary at the current provider and
// point of care, from admission to discharge, with four detail tabs
// (diagnoses, performed practices, requested practices, medication). Opened by
// name, "frmPsiquiatriaInternacionABM", from the menu, the start panel, the
// beneficiary hand-over and its search (which sets "Editar", "Consultar" or
// "Eliminar"); every detail editor hands it back in "Editar" when it closes.

#include "core/filaescrita.h"
#include "core/ui/egresopsi.h"
#include "services/psych_inpatient/datosinternacionpsi.h"
#include "services/psych_inpatient/traspasointernacionpsi.h"
#include "services/stay/ventanaestadia.h"

namespace vrd {

class Conexion;

class frmPsiquiatriaInternacionABM : public VentanaEstadia, public ControlesEgresoPsi {
    Q_OBJECT
public:
    frmPsiquiatriaInternacionABM();

    // The window's Aceptar checks, for a caller with no window.
    static const ChequeosAceptarEstadia &ChequeosAceptar();

    static constexpr int kPestanas = 4;

    // The order number's label (shown only with the modality that asks for one).
    QLabel *LabelNroOrden;

    bool ConstruirComboMprestacion();

    // Control states.
    void ActivarControles();
    void DesactivarControles() override;
    void DesactivarBotonosDeSolapas();

    // The handlers, callable by tests as the user's actions.
    void CmdNuevo_Click() override;
    void cmdBuscar_Click() override;
    void txtCUIT_LostFocus();
    void txtHoraIng_LostFocus() override;
    void txtFecEgreso_LostFocus() override;
    void txtHoraEgr_LostFocus() override;
    void cboModPrestacion_Cambio() override;

    // The psychiatric stay as shown, for its data module.
    DatosInternacionPsi LeerDatos(const QString &parentesco) const;
    // Besides the base rule, a stay not yet stored always refuses.
    bool DebeGrabarAntes(int icono = 0) override;

    // Closing step of a detail editor: enables the window again and sets
    // "Editar" while a stay is on screen (a stay opened to be consulted or
    // deleted keeps its mode).
    void AlCerrarEditor(EditorInternacionPsi editor);

    // PadreMedicacion.
    void AlCerrarMedicacion(bool huboGuardado) override;

    // ControlesEgresoPsi.
    QList<QWidget *> ControlesDeEgreso() const override;

protected:
    void AlCargar() override;
    bool ConstruirGrilla(Pestana p) override;
    bool RechazaBorrado(Pestana p, int fila) override;
    FilaEscrita FilaComparada(const QString &beneficio, const Recordset &guardada) const override;
    // The 21 values of INTERNACIONPSI.
    FilaEscrita ValoresInternacion(qint64 clave, const QString &beneficio, const QString &parentesco,
                                    const QVariantList &aux = {}) const override;
    QString NombreEditor(Pestana p) const override;
    FilaSolicitada FilaSolicitadaDe(int fila, const QVariantList &clave) const override;
    void AbrirMedicacion(const QString &modo, int clave = 0) override;

private:
    void ArmarControles();
    void EstadoFinal() override;
    void CambioDeModoAlCerrar();
    bool Nuevo();
    // A new stay stays on screen in "Editar" to take its details.
    bool Guardar(Conexion &con, bool nueva, const QString &parentesco) override;
    bool EliminarGuardada(Conexion &con, qint64 clave, ResultadoEstadia *r) override;
    void EliminacionCancelada() override;
    void EliminacionHecha() override;
    // Also no medication or practice after the discharge.
    bool ChequearEgreso(Conexion &con) override;
};

// Registers the psychiatric stay windows by name and the window's rows of the
// beneficiary hand-over. The program's main calls it once.
void RegistrarVentanasInternacionPsi();

} // namespace vrd
