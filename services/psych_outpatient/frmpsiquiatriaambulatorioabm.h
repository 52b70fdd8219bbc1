#pragma once
// The psychiatric outpatient episode: one course of treatment of one
// beneficiary at the current provider and point of care, from its start to
// its end (date, reason, remarks), with its diagnoses, performed and
// requested practices and medication in four tabs. Opened by name,
// "frmPsiquiatriaAmbulatorioABM", from the menu, the start panel, the
// beneficiary hand-over and the episode search (which moves it between modes:
// "Nuevo", "Editar", "Eliminar", or "" to view). The episode window with the
// episode's settings; the end of treatment, the medication and the copies
// are its own.

#include "services/episode/ventanaepisodio.h"
#include "services/medication/entradamedicacion.h"

#include <QDate>
#include <QString>

namespace vrd {

struct DatosPsiAmbulatorio;

// The episode's refusals as its window words them; the one for the details
// outside the episode's dates: which list (0 performed practices, 1 requested
// practices, 2 medication) and whether the episode has an end date.
AvisoEpisodio AvisoPsiAmbulatorio(const ResultadoEpisodio &r);
AvisoEpisodio AvisoFechasDetalle(int lista, bool conFin);

class frmPsiquiatriaAmbulatorioABM : public VentanaEpisodio, public PadreMedicacion {
    Q_OBJECT
public:
    frmPsiquiatriaAmbulatorioABM();

    // Tab pages: the end of treatment first, then the four detail lists.
    enum Pestana { Diagnosticos = 0, PracRealizadas, PracSolicitadas, Medicamentos, kPestanas };

    CajaMascara *txtFechaAtencion;
    CajaMascara *TxtFechaFin;
    QToolButton *ImageFechaFin;
    Combo *CboMotivoFin;
    CajaTexto *TxtObservaciones;
    Grilla *flgMedicamentos;
    QPushButton *CmdCopiarPR;
    QPushButton *cmdNuevoMed, *cmdEditarMed, *cmdEliminarMed, *CmdCopiarM;

    bool ConstruirGrillaPracticaR() override;
    bool ConstruirGrillaMonodrogas();
    bool ConstruirComboMprestacion();
    bool ConstruirComboTipoEgreso();
    void HabilitarControles() { Entradas(true); }

    // The handlers, callable by tests as the user's actions.
    void txtFechaAtencion_LostFocus();
    void TxtFechaFin_LostFocus();
    void cboModPrestacion_Click();
    void cmdEliminarMed_Click();
    void CmdCopiarPR_Click();
    void CmdCopiarM_Click();
    // The Spanish name of the first missing required field ("" when none);
    // *rechazado when a check refused by its own box.
    QString ValidarCamposObligatorios(bool *rechazado = nullptr);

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

private:
    QList<QPair<QString, QVariant>> ValoresMostrados() const override;
    void ArmarAtencion(QGroupBox *atencion) override;
    void ArmarPaginasPrevias() override;
    QList<QWidget *> EntradasPropias() const override;
    bool Nuevo() override;
    QString Validar(bool *rechazado) override { return ValidarCamposObligatorios(rechazado); }
    bool GuardarNuevo(Conexion &con) override;
    bool GuardarEditar(Conexion &con) override;
    bool AbrirDetallePropio(int tab, const QString &accion, const QVariantList &clave) override;
    bool AntesDeEditar(int tab) override;
    FilaRealizada FilaRealizadaDe(int fila, const QVariantList &clave) const override;
    bool ReconstruirDetalle(int tab) override;
    void ModalidadCambiada() override { cboModPrestacion_Click(); }
    void FechaAtencionDejada() override { txtFechaAtencion_LostFocus(); }
    bool DebeGrabarAntes(const QString &texto);
    DatosPsiAmbulatorio Datos() const;
};

// Registers the episode windows by name and the window's row of the
// beneficiary hand-over. The program's main calls it once.
void RegistrarVentanasPsiAmbulatorio();

} // namespace vrd
