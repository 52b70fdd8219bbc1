#pragma once
// The hospitalisation: one stay of a beneficiary at the current provider and
// point of care, from admission to discharge, with its newborn data and five
// detail tabs (diagnoses, performed practices, requested practices,
// medication, days of stay by care area). Opened by name,
// "frmPrestacionesInternacionABM", from the menu, the start panel, the
// beneficiary hand-over and its search (which sets "Editar", "Consultar" or
// "Eliminar"); the detail editors set "Editando Relaciones" when they close.

#include "core/filaescrita.h"
#include "services/inpatient/datosinternacion.h"
#include "services/inpatient/traspasointernacion.h"
#include "services/stay/ventanaestadia.h"

class QGroupBox;
class QPushButton;

namespace vrd {

class CajaTexto;
class Combo;
class Conexion;
class Grilla;

class frmPrestacionesInternacionABM : public VentanaEstadia {
    Q_OBJECT
public:
    frmPrestacionesInternacionABM();

    // The window's Aceptar checks, for a caller with no window.
    static const ChequeosAceptarEstadia &ChequeosAceptar();

    static constexpr int kPestanas = 5;

    int intCodFuncion = 0;

    // Day counts (tab "Egreso").
    QGroupBox *FrameDias, *FrameExtra;
    CajaTexto *txtUTI, *txtUCE, *txtPiso, *txtGuardia, *txtTotal;
    // Newborn data.
    Combo *cboTipoParto;
    CajaTexto *txtHijosVarVivos, *txtHijasMuVivas, *txtHijosVaFall, *txtHijasMuFall;
    QPushButton *cmdEditarExtra, *cmdAceptarExtra;
    // The stay's discharge as the window shows it (ColumnasEgresoInternacion),
    // read with the stay and again by every save of this window that writes
    // it; the stay-area editor compares it before it writes the discharge.
    RegistroLeido leidoEgreso;
    // The newborn data as the window shows them (ColumnasRecienNacidoInternacion).
    RegistroLeido leidoRecienNacido;

    // The care-area days tab.
    Grilla *flgDias;
    QPushButton *cmdNuevoDias, *cmdEditarDias, *cmdEliminarDias;

    // Code lists and grids; false when the reading failed (reported).
    bool ConstruirGrillaDiasEstadia() { return ConstruirGrilla(Dias); }

    // Control states.
    void ActivarControles();
    void DesactivarControles() override;
    void Act_Desc_Botones(bool valor);

    // The handlers, callable by tests as the user's actions.
    void CmdNuevo_Click() override;
    void cmdBuscar_Click() override;
    void cmdAceptarExtra_Click();
    void cmdEditarExtra_Click();
    void txtFecIngreso_LostFocus() override;
    void txtHoraIng_LostFocus() override;
    void txtFecEgreso_LostFocus() override;
    void txtHoraEgr_LostFocus() override;
    void cboModPrestacion_Cambio() override;

    // The hospitalisation as shown, for its data module.
    DatosInternacion LeerDatos(const QString &parentesco) const;
    bool DebeGrabarAntes(int icono = 0) override;
    // Shows the day counts of each area and their total with at most two
    // decimals; the save writes back each stored count, not its rounded
    // text, unless the clerk typed another one.
    void MostrarDias(double uti, double uce, double piso, double guardia);
    // The count a day box stands for: the stored one while it shows it
    // untouched, else its text ("0" when blank).
    static QString TextoDias(const CajaTexto *caja);

    // Undo of the definitive discharge. DeshacerEgreso writes the stay row
    // (discharge cleared, day counts 0) on the caller's connection inside the
    // caller's transaction; MostrarEgresoDeshecho clears the window's
    // discharge boxes and day counts, once the caller has committed.
    static bool DeshacerEgreso(Conexion &conexion, qint64 internacion);
    void MostrarEgresoDeshecho();

    // Closing step of a detail editor: enables the window again, rebuilds
    // nothing, and applies the mode rule (area, requested-practice and
    // medication editors turn "Editar" and "Nuevo" into "Editando Relaciones";
    // "Consultar" and "Eliminar" stay).
    void AlCerrarEditor(EditorInternacion editor);
    // The diagnosis editor opened from the stay-area editor: a new diagnosis
    // of the stage it fixes (egreso: discharge). False when it did not open.
    bool AbrirDiagnosticoDeArea(bool egreso);

    // PadreMedicacion.
    void AlCerrarMedicacion(bool huboGuardado) override;

protected:
    void AlCargar() override;
    bool ConstruirGrilla(Pestana p) override;
    QList<QWidget *> EntradasPropias() const override;
    void LimpiarPropio() override;
    QString RechazoPrevioBorrado(Pestana p, const QVariantList &clave, Prestacion &q) override;
    bool BorrarPrevio(Conexion &con, Pestana p, const QVariantList &clave,
                      std::optional<RegistroLeido> *egreso) override;
    void TrasBorrado(Pestana p, bool ok, const std::optional<RegistroLeido> &egreso) override;
    FilaEscrita FilaComparada(const QString &beneficio, const Recordset &guardada) const override;
    // The 30 values of INTERNACION.
    FilaEscrita ValoresInternacion(qint64 clave, const QString &beneficio, const QString &parentesco,
                                    const QVariantList &aux = {}) const override;
    void SinCambios() override;
    QString NombreEditor(Pestana p) const override;
    // The care areas' tab: New and Edit of a period, after their lookups.
    void AbrirPestanaPropia(Pestana p, const QString &accion, int fila, const QVariantList &clave) override;
    // Besides the base's row, the modality and order number.
    FilaRealizada FilaRealizadaDe(int fila, const QVariantList &clave) const override;
    FilaSolicitada FilaSolicitadaDe(int fila, const QVariantList &clave) const override;
    void AbrirMedicacion(const QString &modo, int clave = 0) override;

private:
    void ArmarControles();
    void EstadoFinal() override;
    void CambioDeModoAlCerrar(bool cambiaModo);
    bool Nuevo();
    bool Guardar(Conexion &con, bool nueva, const QString &parentesco) override;
    bool EliminarGuardada(Conexion &con, qint64 clave, ResultadoEstadia *r) override;
    void EliminacionHecha() override;
    // The stay-area editor's row: a new period (false: refused, after its
    // box, or a failed lookup), or the period of row fila of the grid.
    bool FilaDiasNueva(FilaDias *d);
    bool FilaDiasDe(int fila, const QVariantList &clave, FilaDias *d);

    QString m_rechazoBorrado;                         // an area's delete refused inside its save
};

// Registers the hospitalisation windows by name and the window's rows of the
// beneficiary hand-over. The program's main calls it once.
void RegistrarVentanasInternacion();

} // namespace vrd
