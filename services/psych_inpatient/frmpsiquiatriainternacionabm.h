#pragma once
// The psychiatric stay: one stay of a beneficiary at the current provider and
// point of care, from admission to discharge, with four detail tabs
// (diagnoses, performed practices, requested practices, medication). Opened by
// name, "frmPsiquiatriaInternacionABM", from the menu, the start panel, the
// beneficiary hand-over and its search (which sets "Editar", "Consultar" or
// "Eliminar"); every detail editor hands it back in "Editar" when it closes.

#include "core/ui/egresopsi.h"
#include "core/ui/ventanamdi.h"
#include "services/psych_inpatient/traspasointernacionpsi.h"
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

class frmPsiquiatriaInternacionABM : public VentanaMdi, public PadreMedicacion, public ControlesEgresoPsi {
    Q_OBJECT
public:
    frmPsiquiatriaInternacionABM();

    enum Pestana { Diagnosticos = 0, PracRealizadas, PracSolicitadas, Medicamentos, kPestanas };

    QString strAccion;
    QString strConexion;
    // The rights on the window's function; every tagged button follows them.
    QString strAcciones;
    qint64 intCodInternacion = 0;
    bool Afiliado = false;
    QString strCodParentesco;
    qint64 intCodPersona = 0;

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
    QLabel *Label8, *LabelNroOrden;
    CajaTexto *txtNroOrden, *txtHistCli, *txtCUIT;
    // Discharge (tab "Egreso").
    QTabWidget *TabPresInt;
    QGroupBox *FrEgreso;
    QLabel *LabelMotEgreso, *LabelHoraEgr;
    CajaMascara *txtFecEgreso, *txtHoraEgr;
    QToolButton *Image2;
    Combo *cboMotEgreso;
    // Detail tabs.
    Grilla *flgDiagnosticos, *flgPracRealizadas, *flgPracSolicitadas, *flgMedicamentos;
    QPushButton *cmdNuevoDiagnosticos, *cmdEditarDiagnosticos, *cmdEliminarDiagnosticos;
    QPushButton *cmdNuevoPracReal, *cmdEditarPracReal, *cmdEliminarPracReal, *CmdCopiarPR;
    QPushButton *cmdNuevoPracSol, *cmdEditarPracSol, *cmdEliminarSol;
    QPushButton *cmdNuevoMed, *cmdEditarMed, *cmdEliminarMed, *CmdCopiarM;
    // Window buttons.
    QPushButton *cmdAceptar, *CmdNuevo, *CmdEliminar, *cmdBuscar, *cmdCerrar;
    QToolButton *BorrarFormulario;

    // Code lists and grids; false when the reading failed (reported).
    bool ConstruirComboMprestacion();
    bool ConstruirComboTipoDoc();
    bool ConstruirComboTipoEgreso();
    bool ConstruirComboTipoInternacion();
    bool ConstruirGrillaDiagnostico();
    bool ConstruirGrillaPracticaR();
    bool ConstruirGrillaPracticaS();
    bool ConstruirGrillaMonodrogas();
    GrillaDetalle *Detalle(Pestana p) const { return m_detalles[p]; }
    // The stored key of a grid's data row (from 1); empty outside the grid.
    QVariantList ClaveFila(Pestana p, int fila) const;

    // Control states.
    void LimpiarFormulario();
    void ActivarControles();
    void DesactivarControles();
    void DesactivarBotonosDeSolapas();

    // The handlers, callable by tests as the user's actions.
    void CmdNuevo_Click();
    void cmdAceptar_Click();
    void cmdBuscar_Click();
    void cmdNuevoDetalle_Click(Pestana p);
    void cmdEditarDetalle_Click(Pestana p);
    void cmdEliminarDetalle_Click(Pestana p);
    void CmdCopiarM_Click();
    void CmdCopiarPR_Click();
    void txtFecIngreso_LostFocus();
    void txtCUIT_LostFocus();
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
    // The row list the save writes and the change check compares: the 21
    // values of INTERNACIONPSI in column order. aux: the three columns the
    // window never shows (5, 6 and 9), as stored; NULL each when absent.
    QVariantList ValoresInternacion(qint64 clave, const QString &beneficio, const QString &parentesco,
                                    const QVariantList &aux = {}) const;
    // The save-first rule of the detail commands: true (after "Debe Grabar
    // Antes la Internación.") while the header is not stored as shown.
    bool DebeGrabarAntes(int icono = 0);

    // Closing step of a detail editor: enables the window again and sets
    // "Editar" while a stay is on screen (a stay opened to be consulted or
    // deleted keeps its mode).
    void AlCerrarEditor(EditorInternacionPsi editor, bool huboGuardado = false);

    // PadreMedicacion.
    QWidget *VentanaPadre() override { return this; }
    int ClavePadre() const override { return int(intCodInternacion); }
    QDateTime InicioPadre() const override;
    QDateTime FinPadre() const override;
    void ReconstruirGrillaMedicacion() override { ConstruirGrillaMonodrogas(); }
    void AlCerrarMedicacion(bool huboGuardado) override;

    // ControlesEgresoPsi.
    QList<QWidget *> ControlesDeEgreso() const override;

protected:
    void AlCargar() override;
    void AlActivar() override;
    void AlDescargar() override;

private:
    void ArmarControles();
    QList<QWidget *> Entradas() const;
    void EstadoFinal();
    void CambioDeModoAlCerrar();
    bool Nuevo();
    bool GuardarNuevo(Conexion &con, const QString &parentesco);
    bool GuardarEditar(Conexion &con, const QString &parentesco);
    bool GuardarEliminar();
    bool ChequearEgreso(Conexion &con);
    void BotonesPestana(Pestana p, bool nuevo, bool editar, bool eliminar);
    bool ConstruirGrilla(Pestana p);
    bool EditarDiagnostico(int fila, TraspasoInternacionPsi &t);
    void EditarPracticaR(int fila, TraspasoInternacionPsi &t);
    void EditarPracticaS(int fila, TraspasoInternacionPsi &t);

    GrillaDetalle *m_detalles[kPestanas] = {};
    QString m_beneficio;   // the benefit number the save settled
};

// Registers the psychiatric stay windows by name and the window's rows of the
// beneficiary hand-over. The program's main calls it once.
void RegistrarVentanasInternacionPsi();

} // namespace vrd
