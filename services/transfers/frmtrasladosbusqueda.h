#pragma once
// The transfer search: the active transfers of the current provider and point
// of care (and network, when one is assigned), narrowed by beneficiary data
// and the four dates; hands the chosen transfer to the transfer window to
// consult, edit or remove it, or opens that window for a new one. Only the
// transfer window's Buscar opens it, and that window stays disabled while it
// is open.

#include "core/ui/ventanamdi.h"
#include "services/shared/busquedaservicio.h"

class QLabel;
class QPushButton;
class QToolButton;

namespace vrd {

class CajaMascara;
class CajaTexto;
class Combo;
class Grilla;

// The search's statement, columns and hand-off check.
ConfigBusqueda ConfigBusquedaTraslados();

class FrmTrasladosBusqueda : public VentanaMdi {
    Q_OBJECT
public:
    FrmTrasladosBusqueda();

    QString strConexion;
    QString NombreObjeto;
    int intCodFuncion = 0;
    QString strAcciones;

    QLabel *LblMRed, *LblMPrestador, *LblMBoca;
    CajaTexto *TxtBeneficio, *TxtParentesco, *TxtNroDoc, *TxtApeNom;
    Combo *CboTipoDoc;
    CajaMascara *TxtFpedido, *TxtFdespacho, *TxtFarribo, *TxtFlibera;
    QToolButton *ImageFechaPedido, *ImageFechaDespacho, *ImageFechaArribo, *ImageFechaLibera;
    Grilla *FlgAmbulatorio;
    QPushButton *cmdBuscar, *CmdLimpiar, *cmdNuevo, *CmdConsultar, *cmdEditar, *cmdEliminar, *CmdCerrar;

    void ConstruirGrillaAmbulatorio();
    // The statement's settings, fixed values and criteria for the filters
    // as they stand.
    void ArmarFiltros(ConfigBusqueda *config, QVariantList *fijos, QList<CriterioBusqueda> *criterios) const;
    bool ConstruirComboTipoDoc();
    void LimpiarControles();
    void CmdLimpiar_Click();
    void ElegirFecha_Click(CajaMascara *caja);

    // Hands the selected row over in the mode ("Consultar", "Editar",
    // "Eliminar"); false when nothing was handed.
    bool Entregar(const QString &modo);
    void cmdNuevo_Click();

    const BusquedaServicio &busqueda() const { return m_busqueda; }

protected:
    void AlCargar() override;
    void AlActivar() override;
    void AlDescargar() override;

private:
    BusquedaServicio m_busqueda;
};

} // namespace vrd
