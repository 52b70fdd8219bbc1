#pragma once
// The hospitalisation: one stay of a beneficiary at the current provider and
// point of care, from admission to discharge, with its newborn data and five
// detail tabs (diagnoses, performed practices, requested practices,
// medication, days of stay by care area). Opened by name,
// "frmPrestacionesInternacionABM", from the menu, the start panel, the
// beneficiary hand-over and its search (which sets "Editar", "Consultar" or
// "Eliminar"); the detail editors set "Editando Relaciones" when they close.

#include "core/ui/ventanamdi.h"
#include "services/inpatient/traspasointernacion.h"
#include "services/medication/entradamedicacion.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace vrd {

class BloqueAfiliado;
class CajaMascara;
class CajaTexto;
class Combo;
class Conexion;
class Grilla;
class GrillaDetalle;

class frmPrestacionesInternacionABM : public VentanaMdi, public PadreMedicacion {
    Q_OBJECT
public:
    frmPrestacionesInternacionABM();

    enum Pestana { Diagnosticos = 0, PracRealizadas, PracSolicitadas, Medicamentos, Dias, kPestanas };

    QString strAccion;
    QString strConexion;
    qint64 intCodInternacion = 0;
    bool Afiliado = false;
    QString strCodParentesco;
    qint64 intCodPersona = 0;
    int intCodFuncion = 0;
    QString strAcciones;

    QLabel *LblMRed, *LblMPrestador, *LblMBoca;
    BloqueAfiliado *fraAfiliado;
    CajaTexto *cboBeneficio, *TxtParentesco, *CboApeNom, *txtNroDoc;
    Combo *cboSexo, *cboTipoDoc;
    CajaMascara *TxtFechaAlt;
    QToolButton *ImageFechaAfi, *CmdBusca1;
    // Admission.
    CajaMascara *txtFecIngreso, *txtHoraIng;
    QToolButton *Image1;
    Combo *cboModPrestacion, *cboTipoInt, *cboHosp;
    QLabel *Label8;
    CajaTexto *txtNroOrden, *txtHistCli;
    // Discharge and day counts (tab "Egreso").
    QTabWidget *TabPresInt;
    QGroupBox *FrEgreso, *FrameDias, *FrameExtra;
    CajaMascara *txtFecEgreso, *txtHoraEgr;
    QToolButton *Image2;
    Combo *cboMotEgreso, *cboAutopsia;
    CajaTexto *txtUTI, *txtUCE, *txtPiso, *txtGuardia, *txtTotal;
    // Newborn data.
    Combo *cboTipoParto;
    CajaTexto *txtHijosVarVivos, *txtHijasMuVivas, *txtHijosVaFall, *txtHijasMuFall;
    QPushButton *cmdEditarExtra, *cmdAceptarExtra;
    // Detail tabs.
    Grilla *flgDiagnosticos, *flgPracRealizadas, *flgPracSolicitadas, *flgMedicamentos, *flgDias;
    QPushButton *cmdNuevoDiagnosticos, *cmdEditarDiagnosticos, *cmdEliminarDiagnosticos;
    QPushButton *cmdNuevoPracReal, *cmdEditarPracReal, *cmdEliminarPracReal, *CmdCopiarPR;
    QPushButton *cmdNuevoPracSol, *cmdEditarPracSol, *cmdEliminarSol;
    QPushButton *cmdNuevoMed, *cmdEditarMed, *cmdEliminarMed, *CmdCopiarM;
    QPushButton *cmdNuevoDias, *cmdEditarDias, *cmdEliminarDias;
    // Window buttons.
    QPushButton *cmdAceptar, *CmdNuevo, *CmdEliminar, *cmdBuscar, *cmdCerrar;
    QToolButton *BorrarFormulario;

    // Code lists and grids; false when the reading failed (reported).
    bool ConstruirComboTipoDoc();
    bool ConstruirComboTipoEgreso();
    bool ConstruirComboTipoInternacion();
    bool ConstruirGrillaDiagnostico();
    bool ConstruirGrillaPracticaR();
    bool ConstruirGrillaPracticaS();
    bool ConstruirGrillaMonodrogas();
    bool ConstruirGrillaDiasEstadia();
    GrillaDetalle *Detalle(Pestana p) const { return m_detalles[p]; }
    // The stored key of a grid's data row (from 1); empty outside the grid.
    QVariantList ClaveFila(Pestana p, int fila) const;

    // Control states.
    void LimpiarFormulario();
    void ActivarControles();
    void DesactivarControles();
    void Act_Desc_Botones(bool valor);

    // The handlers, callable by tests as the user's actions.
    void CmdNuevo_Click();
    void cmdAceptar_Click();
    void cmdBuscar_Click();
    void cmdAceptarExtra_Click();
    void cmdEditarExtra_Click();
    void cmdNuevoDetalle_Click(Pestana p);
    void cmdEditarDetalle_Click(Pestana p);
    void cmdEliminarDetalle_Click(Pestana p);
    void CmdCopiarM_Click();
    void CmdCopiarPR_Click();
    void txtFecIngreso_LostFocus();
    void txtHoraIng_LostFocus();
    void txtFecEgreso_LostFocus();
    void txtHoraEgr_LostFocus();
    void cboModPrestacion_Cambio();

    // The Spanish name of the first missing required field ("" when none);
    // *fallo when a check refused by its own box (the kinship).
    QString ValidarCamposObligatorios(bool *fallo = nullptr);
    // Whether the header on screen differs from the stored stay (a missing
    // required field counts as a difference, after its box).
    bool HayCambiosSinGrabar();
    // The row list the save writes and the change check compares: the 30
    // values of INTERNACION in column order. aux: the three columns the
    // window never shows (5, 6 and 9), as stored; NULL each when absent.
    QVariantList ValoresInternacion(qint64 clave, const QString &beneficio, const QString &parentesco,
                                    const QVariantList &aux = {}) const;
    // The save-first rule of the detail commands: true (after "Debe Grabar
    // Antes la Internación.") while the header is not stored as shown.
    bool DebeGrabarAntes(int icono = 0);
    // Shows the day counts of each area and their total with at most two
    // decimals; the save writes back each stored count, not its rounded
    // text, unless the clerk typed another one.
    void MostrarDias(double uti, double uce, double piso, double guardia);
    // The count a day box stands for: the stored one while it shows it
    // untouched, else its text ("0" when blank).
    static QString TextoDias(const CajaTexto *caja);
    // Whether the clerk typed over the count the window last showed.
    static bool DiasTecleados(const CajaTexto *caja);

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
    void AlCerrarEditor(EditorInternacion editor, bool huboGuardado = false);

    // PadreMedicacion.
    QWidget *VentanaPadre() override { return this; }
    int ClavePadre() const override { return int(intCodInternacion); }
    QDateTime InicioPadre() const override;
    QDateTime FinPadre() const override;
    void ReconstruirGrillaMedicacion() override { ConstruirGrillaMonodrogas(); }
    void AlCerrarMedicacion(bool huboGuardado) override;

protected:
    void AlCargar() override;
    void AlActivar() override;
    void AlDescargar() override;

private:
    void ArmarControles();
    QList<QWidget *> Entradas() const;
    void EstadoFinal();
    void CambioDeModoAlCerrar(bool cambiaModo);
    bool Nuevo();
    bool GuardarNuevo(Conexion &con, const QString &parentesco);
    bool GuardarEditar(Conexion &con, const QString &parentesco);
    bool GuardarEliminar();
    void BotonesPestana(Pestana p, bool nuevo, bool editar, bool eliminar);
    bool ConstruirGrilla(Pestana p);
    bool EditarDiagnostico(int fila, TraspasoInternacion &t);
    bool EditarDias(int fila, TraspasoInternacion &t);
    bool EditarPracticaR(int fila, TraspasoInternacion &t);
    void EditarPracticaS(int fila, TraspasoInternacion &t);
    void AbrirMedicacion(const QString &modo, int clave = 0);

    GrillaDetalle *m_detalles[kPestanas] = {};
    QString m_beneficio;   // the benefit number the save settled
};

// Registers the hospitalisation windows by name and the window's rows of the
// beneficiary hand-over. The program's main calls it once.
void RegistrarVentanasInternacion();

} // namespace vrd
