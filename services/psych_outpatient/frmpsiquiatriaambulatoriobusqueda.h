#pragma once
// The episode search: the active psychiatric outpatient episodes of the
// current provider and point of care (and network, when one is assigned),
// narrowed by professional, beneficiary data and ranges of start and end
// dates; hands the chosen episode to the episode window to view, edit or
// delete, or opens that window empty. Only the episode window's Buscar opens
// it, and that window stays disabled while it is open.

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
class frmPsiquiatriaAmbulatorioABM;

class FrmPsiquiatriaAmbulatorioBusqueda : public VentanaMdi {
    Q_OBJECT
public:
    FrmPsiquiatriaAmbulatorioBusqueda();

    QString strConexion;
    QString NombreObjeto;
    int intCodFuncion = 0;
    QString strAcciones;

    QLabel *LblMRed, *LblMPrestador, *LblMBoca;
    Combo *CboProfesional;
    CajaTexto *TxtBeneficio, *TxtParentesco, *TxtNroDoc, *TxtApeNom;
    CajaMascara *TxtFdesde, *TxtFHasta, *txtFechaEDesde, *txtFechaEHasta;
    Combo *CboTipoDoc;
    QToolButton *ImageFechaAfi, *Image3, *Image1, *Image2;
    Grilla *FlgAmbulatorio;
    QLabel *Label3;
    QPushButton *cmdBuscar, *CmdLimpiar, *cmdNuevo, *CmdConsultar, *cmdEditar, *cmdEliminar, *CmdCerrar;

    void ConstruirGrillaAmbulatorio();
    bool ConstruirComboProfesional();
    bool ConstruirComboTipoDoc();
    void LimpiarControles();

    enum class Entrega { Consultar, Editar, Eliminar };
    // Hands the selected row over; false when nothing was handed.
    bool Entregar(Entrega como);
    void Nuevo();

    const BusquedaServicio &busqueda() const { return m_busqueda; }

protected:
    void AlCargar() override;
    void AlDescargar() override;

private:
    void CopiarFila(frmPsiquiatriaAmbulatorioABM &f, int fila, Entrega como);
    BusquedaServicio m_busqueda;
};

} // namespace vrd
