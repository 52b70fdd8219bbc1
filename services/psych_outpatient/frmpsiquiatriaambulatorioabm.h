#pragma once
// The psychiatric outpatient episode: one course of treatment of one
// beneficiary at the current provider and point of care, from its start to
// its end (date, reason, remarks), with its diagnoses, performed and
// requested practices and medication in four tabs. Opened by name,
// "frmPsiquiatriaAmbulatorioABM", from the menu, the start panel, the
// beneficiary hand-over and the episode search (which moves it between modes:
// "Nuevo", "Editar", "Eliminar", or "" to view).

#include "core/ui/ventanamdi.h"
#include "services/medication/entradamedicacion.h"
#include "services/shared/editordetalle.h"

#include <QDate>
#include <QString>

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

class frmPsiquiatriaAmbulatorioABM : public VentanaMdi, public PadreMedicacion {
    Q_OBJECT
public:
    frmPsiquiatriaAmbulatorioABM();

    // Tab pages: the end of treatment first, then the four detail lists.
    enum Pestana { Diagnosticos = 0, PracRealizadas, PracSolicitadas, Medicamentos, kPestanas };

    QString strAccion;
    QString strConexion;
    QString strCodParentesco;
    QString IntCodBeneficio;
    qint64 intCodPersona = 0;
    qint64 intCodAmbulatorio = 0;
    bool Afiliado = false;
    int intCodFuncion = 0;
    QString strAcciones;

    QLabel *LblMRed, *LblMPrestador, *LblMBoca;
    Combo *cboProfesional;
    CajaMascara *txtFechaAtencion;
    QToolButton *imgFechaAlta;
    Combo *cboTipoAtencion, *cboModPrestacion;
    QLabel *Label8;
    CajaTexto *txtNroOrden;
    BloqueAfiliado *fraAfiliado;
    CajaTexto *cboBeneficio, *TxtParentesco, *CboApeNom, *txtNroDoc;
    Combo *cboSexo, *cboTipoDoc;
    CajaMascara *TxtFechaAlt;
    QToolButton *ImageFechaAfi, *CmdBusca1;
    QTabWidget *TabPresInt;
    CajaMascara *TxtFechaFin;
    QToolButton *ImageFechaFin;
    Combo *CboMotivoFin;
    CajaTexto *TxtObservaciones;
    Grilla *flgDiagnosticos, *flgPracRealizadas, *flgPracSolicitadas, *flgMedicamentos;
    QPushButton *cmdNuevoDiagnosticos, *cmdEditarDiagnosticos, *cmdEliminarDiagnosticos;
    QPushButton *cmdNuevoPracReal, *cmdEditarPracReal, *cmdEliminarPracReal, *CmdCopiarPR;
    QPushButton *cmdNuevoPracSol, *cmdEditarPracSol, *cmdEliminarSol;
    QPushButton *cmdNuevoMed, *cmdEditarMed, *cmdEliminarMed, *CmdCopiarM;
    QPushButton *cmdAceptar, *cmdBuscar, *CmdNuevo, *cmdCerrar;
    QToolButton *Image1;

    bool ConstruirGrillaDiagnostico();
    bool ConstruirGrillaPracticaR();
    bool ConstruirGrillaPracticaS();
    bool ConstruirGrillaMonodrogas();
    bool ConstruirComboMprestacion();
    bool ConstruirComboTAtencion();
    bool ConstruirComboTipoDoc();
    bool ConstruirComboTipoEgreso();
    void CancelarControles();
    void HabilitarControles();
    void DeshabilitarTodos();

    GrillaDetalle *Detalle(Pestana p) const { return m_detalles[p]; }
    QVariantList ClaveFila(Pestana p, int fila) const;

    // The handlers, callable by tests as the user's actions.
    void cmdAceptar_Click();
    void CmdNuevo_Click();
    void cmdBuscar_Click();
    void txtFechaAtencion_LostFocus();
    void TxtFechaFin_LostFocus();
    void cboModPrestacion_Click();
    void cmdNuevoDetalle_Click(Pestana p);
    void cmdEditarDetalle_Click(Pestana p);
    void cmdEliminarMed_Click();
    void CmdCopiarPR_Click();
    void CmdCopiarM_Click();
    // The Spanish name of the first missing required field ("" when none);
    // *rechazado when a check refused by its own box.
    QString ValidarCamposObligatorios(bool *rechazado = nullptr);

    // What the detail editors read of this window.
    RegistroDetalle RegistroParaEditores(Pestana p);

    // PadreMedicacion.
    QWidget *VentanaPadre() override { return this; }
    int ClavePadre() const override { return int(intCodAmbulatorio); }
    QDateTime InicioPadre() const override;
    QDateTime FinPadre() const override;
    void ReconstruirGrillaMedicacion() override { ConstruirGrillaMonodrogas(); }
    void AlCerrarMedicacion(bool) override {}

protected:
    void AlCargar() override;
    void AlActivar() override;
    void AlDescargar() override;

private:
    void ArmarControles();
    void LimpiarControles();
    void HabilitarTodos();
    void Entradas(bool habilitar);
    void BotonesDetalle(bool habilitar);
    bool Nuevo();
    bool GuardarNuevo(Conexion &con);
    bool GuardarEditar(Conexion &con);
    bool GuardarEliminar();
    QVariantList ValoresEpisodio(qint64 clave, const QString &beneficio, const QString &parentesco) const;
    bool DebeGrabarAntes(const QString &texto);

    GrillaDetalle *m_detalles[kPestanas] = {};
};

// Registers the episode windows by name and the window's row of the
// beneficiary hand-over. The program's main calls it once.
void RegistrarVentanasPsiAmbulatorio();

} // namespace vrd
