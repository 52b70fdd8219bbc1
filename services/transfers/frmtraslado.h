#pragma once
// The transfer or emergency record: one beneficiary carried by the current
// provider, with the request, dispatch, arrival and release of the transfer,
// the places, the distance, the state on arrival, the modality with its order
// number, and the practice and presumptive diagnosis. Opened by name,
// "frmTraslado", from the menu, the start panel, the beneficiary hand-over and
// the transfer search (which sets the mode: "Consultar", "Editar",
// "Eliminar"; "Nuevo" otherwise).

#include "beneficiaries/bloqueafiliado.h"
#include "core/registroleido.h"
#include "core/ui/ventanamdi.h"
#include "core/validadores.h"

#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace vrd {

class BloqueAfiliado;
class CajaMascara;
class CajaTexto;
class Combo;
class Conexion;
class ParCodigo;
class Recordset;

class frmTraslado : public VentanaMdi, public ControlesAfiliado {
    Q_OBJECT
    // The beneficiary hand-over reads and writes the mode by name.
    Q_PROPERTY(QString strAccion MEMBER strAccion)
    Q_PROPERTY(QString Accion MEMBER Accion)
public:
    frmTraslado();

    QString Accion;
    QString strAccion;
    QString strConexion;
    QString strCodParentesco;
    qint64 intCodTraslado = 0;
    qint64 intCodPersona = 0;
    bool Afiliado = false;
    int intCodFuncion = 0;
    QString strAcciones;

    QLabel *LblMRed, *LblMPrestador, *LblMBoca;
    BloqueAfiliado *fraAfiliado; // its controls under their own names (ControlesAfiliado)

    CajaMascara *txtFechaPedido, *txtHoraPedido;
    CajaMascara *TxtFechaDespacho, *txtHoraDespacho;
    CajaMascara *txtFechaArribo, *txtHoraArribo;
    CajaMascara *txtFechaLibera, *txtHoraLibera;
    QToolButton *ImageFechaPedido, *imgFechaDespacho, *ImageFechaArribo, *ImageFechaLiberacion;
    Combo *cboLugarArribo, *cboLugarLibera, *cboEstado, *cboModPrestacion;
    CajaTexto *txtDescriArribo, *txtDireccionArribo, *txtKmrecorridos, *txtNroOrden;
    QLabel *Label22;

    Combo *cboCodigo, *CboDescripcion, *cboDiagnostico, *CboDescriDiagno;
    QToolButton *cmdBuscaPractica[2];
    QToolButton *CmdBuscaDiagnostico[2];

    QCheckBox *chkActivo;
    QPushButton *cmdAceptar, *cmdBuscar, *Command1, *cmdCerrar;
    QToolButton *ImgTachito;

    // The mode the window acts in: "OTRA" (a beneficiary just handed over)
    // stands for the mode kept in Accion, and an empty mode for "Nuevo".
    QString ModoEfectivo() const;
    // True while the window shows a stored transfer.
    bool MuestraTraslado() const;

    void LimpiaControles();
    void HabilitarControles(bool habilitar);
    bool ConstruirComboLugarArribo();
    bool ConstruirComboLugarLibera();
    bool ConstruirComboTipoDoc();
    void MostrarTraslado(const Recordset &rs);

    // The handlers, callable by tests as the user's actions.
    void cmdAceptar_Click();
    void Command1_Click();
    void cmdBuscar_Click();
    void cmdCerrar_Click();
    void cboModPrestacion_Click();

    // Leaving a date box.
    void txtFechaPedido_LostFocus();
    void TxtFechaDespacho_LostFocus();
    void txtFechaArribo_LostFocus();
    void txtFechaLibera_LostFocus();
    // Leaving an hour box; each answers whether the hour stands (the save
    // stops at the first one refused).
    bool txtHoraPedido_LostFocus();
    bool txtHoraDespacho_LostFocus();
    bool txtHoraArribo_LostFocus();
    bool txtHoraLibera_LostFocus();
    void ElegirFecha_Click(CajaMascara *caja);

    // Practice and diagnosis: searches by code (0) or description (1) and the
    // catalogue checks of the pair shown; *clave gets the key of the matched
    // catalogue row.
    void ArmarCombo(int indice);
    void ArmarComboDiagnostico(int indice);
    // Whether the practice (the diagnosis) shown is in the catalogue; Fallo
    // when the look-up failed, already reported.
    Existencia ValidarCodigo(qint32 *clave = nullptr);
    Existencia ValidarDiagno(qint32 *clave = nullptr);

    // The first missing or invalid field's label; *parada when a box of its
    // own was shown (a kinship that does not exist).
    QString ObtenerCampoFaltante(bool *parada);
    void LimpiarDatosTraslado();

protected:
    void AlCargar() override;
    void AlActivar() override;
    void AlDescargar() override;

private:
    void ArmarControles();
    // One builder per group box; the layout and the connections follow.
    QGroupBox *ArmarCabecera();
    void ArmarAfiliado();
    QGroupBox *ArmarDatosTraslado();
    QGroupBox *ArmarCodigos();
    QVBoxLayout *ArmarBotones();
    void ConectarControles();
    void ArmarPares();
    void PasoCarga();
    bool GuardarNuevo(Conexion &con, const QVariantList &valores, const QString &parentesco);
    bool GuardarEditar(Conexion &con, const QVariantList &valores, const QString &parentesco);
    void Eliminar();
    void DespuesDeGuardar();

    // What the load step last applied, so that an activation reloads only
    // what a hand-off left unloaded.
    ParCodigo *m_practica = nullptr;
    ParCodigo *m_diagnostico = nullptr;
    QString m_modoCargado;
    qint64 m_trasladoCargado = -1;
    // The stored transfer's shown columns as the window read them: an edit
    // is refused when another workstation changed one of them meanwhile.
    RegistroLeido m_leido;
};

// The TRASLADO columns the transfer window shows.
QStringList ColumnasMostradasTraslado();

// Registers the transfer windows by name and the transfer window's row of the
// beneficiary hand-over. The program's main calls it once.
void RegistrarVentanasTraslados();

} // namespace vrd
