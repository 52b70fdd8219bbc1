#pragma once
// The ambulatory visit: one beneficiary seen on one day by one professional of
// the current provider at the current point of care, with its diagnoses,
// performed and requested practices in three tabs. Opened by name,
// "frmPrestacionesAmbulatorioABM", from the menu, the start panel, the
// beneficiary hand-over and the visit search (which moves it between modes:
// "Nuevo", "Editar", "Eliminar", or "" to view).

#include "core/ui/ventanamdi.h"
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
class Grilla;
class GrillaDetalle;
class Conexion;

class frmPrestacionesAmbulatorioABM : public VentanaMdi {
    Q_OBJECT
public:
    frmPrestacionesAmbulatorioABM();

    QString strAccion;
    QString strConexion;
    QString strCodParentesco;
    QString IntCodBeneficio;
    qint64 intCodPersona = 0;
    qint64 intCodAmbulatorio = 0;
    int intCodFuncion = 0;
    QString strAcciones;
    bool Afiliado = false;

    QLabel *LblMRed, *LblMPrestador, *LblMBoca;
    Combo *cboProfesional;
    CajaMascara *TxtFechaAtencion;
    QToolButton *imgFechaAlta;
    QLabel *Label7;
    Combo *cboModPrestacion;
    QLabel *Label8;
    CajaTexto *txtNroOrden;
    BloqueAfiliado *fraAfiliado;
    // The block's controls, under the names the rest of the window uses.
    CajaTexto *cboBeneficio;
    CajaTexto *TxtParentesco;
    Combo *cboSexo;
    CajaMascara *TxtFechaAlt;
    QToolButton *ImageFechaAfi;
    CajaTexto *CboApeNom;
    Combo *cboTipoDoc;
    CajaTexto *txtNroDoc;
    QToolButton *CmdBusca1;
    QTabWidget *TabPresInt;
    Grilla *flgDiagnosticos, *flgPracRealizadas, *flgPracSolicitadas;
    QPushButton *cmdNuevoDiagnosticos, *cmdEditarDiagnosticos, *cmdEliminarDiagnosticos;
    QPushButton *cmdNuevoPracReal, *cmdEditarPracReal, *cmdEliminarPracReal;
    QPushButton *cmdNuevoPracSol, *cmdEditarPracSol, *cmdEliminarSol;
    QPushButton *cmdAceptar, *cmdBuscar, *CmdNuevo, *cmdCerrar;
    QToolButton *Image1;
    Combo *cboTipoAtencion;

    void CancelarControles();
    void HabilitarControles();
    bool ConstruirGrillaPracticaS();
    bool ConstruirGrillaPracticaR();
    bool ConstruirGrillaDiagnostico();
    bool ConstruirComboProfesional();
    bool ConstruirComboTAtencion();
    bool ConstruirComboTipoDoc();

    // The stored attention date of the visit handed over for editing: a
    // changed date is checked against it, whatever the focus did meanwhile.
    void FijarFechaGuardada(const QDate &fecha) { dtFechaAtencionAnterior = fecha; }
    QDate FechaGuardada() const { return dtFechaAtencionAnterior; }

    // The handlers, callable by tests as the user's actions.
    void cmdAceptar_Click();
    void CmdNuevo_Click();
    void cmdBuscar_Click();
    void TxtFechaAtencion_LostFocus();
    void cboModPrestacion_Cambio();
    void cmdNuevoDetalle_Click(int tab);
    void cmdEditarDetalle_Click(int tab);
    QString ValidarDatosAmbulatorio(bool *rechazado = nullptr);

    GrillaDetalle *Detalle(int tab) const { return m_detalles[tab]; }
    // What the detail editor of a tab reads of this window.
    RegistroDetalle RegistroParaEditores(int tab);

protected:
    void AlCargar() override;
    void AlActivar() override;
    void AlDescargar() override;

private:
    void ArmarControles();
    void LimpiarControles();
    void HabilitarTodos();
    void DeshabilitarTodos();
    void Entradas(bool habilitar);
    void BotonesTabs(bool habilitar);
    bool Nuevo();
    // The save's modes; each answers whether it stored.
    bool GuardarNuevo(Conexion &con, const QString &parentesco, const QString &modalidad);
    bool GuardarEditar(Conexion &con, const QString &parentesco, const QString &modalidad);
    bool GuardarEliminar();
    QVariantList ValoresAmbulatorio(qint64 clave, const QString &beneficio, const QString &parentesco,
                                   const QString &modalidad) const;

    QDate dtFechaAtencionAnterior;
    GrillaDetalle *m_detalles[3] = {};
};

// Registers the ambulatory windows by name and the visit window's row of the
// beneficiary hand-over. The program's main calls it once.
void RegistrarVentanasAmbulatorio();

} // namespace vrd
