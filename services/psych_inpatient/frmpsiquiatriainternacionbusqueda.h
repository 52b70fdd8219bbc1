#pragma once
// The psychiatric stay search: the stays of the current provider and point of
// care (and network, when one is assigned), narrowed by beneficiary data,
// admission and discharge ranges and "Sin Egreso"; hands the chosen stay to
// the psychiatric stay window to view, edit or delete it. Only that window's
// Buscar opens it, and that window stays disabled while it is open.

#include "core/ui/ventanamdi.h"
#include "services/shared/busquedaservicio.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace vrd {

class CajaMascara;
class CajaTexto;
class Combo;
class Grilla;
class frmPsiquiatriaInternacionABM;

class frmPsiquiatriaInternacionBusqueda : public VentanaMdi {
    Q_OBJECT
public:
    frmPsiquiatriaInternacionBusqueda();

    QString strConexion;
    QString NombreObjeto;
    int intCodFuncion = 0;
    QString strAcciones;

    QLabel *LblMRed, *LblMPrestador, *LblMBoca;
    CajaTexto *TxtBeneficio, *TxtParentesco, *TxtApeNom, *TxtNroDoc;
    Combo *CboTipoDoc;
    QCheckBox *chkSinEgreso;
    CajaMascara *TxtFdesde, *TxtFhasta, *txtFechaEDesde, *txtFechaEHasta;
    QToolButton *ImageFechaAfi, *Image3, *Image1, *Image2, *BorrarFormulario;
    Grilla *FlgInternacion;
    QLabel *Label3;
    QPushButton *cmdBuscar, *CmdLimpiar, *cmdConsultar, *cmdEditar, *cmdEliminar, *cmdCerrar;

    bool ConstruirComboTipoDoc();
    // The search (Buscar, or a document type chosen by the user).
    void Buscar();
    void Borrar();

    enum class Entrega { Consultar, Editar, Eliminar };
    // Hands the selected stay over; false when nothing was handed.
    bool Entregar(Entrega como);

    const BusquedaServicio &busqueda() const { return m_busqueda; }

    // Fills the psychiatric stay window from the stay's stored rows; false
    // when the stay is no longer stored (nothing is copied).
    static bool CargarInternacion(frmPsiquiatriaInternacionABM &f, qint64 internacion);

protected:
    void AlCargar() override;
    void AlDescargar() override;

private:
    BusquedaServicio m_busqueda;
};

} // namespace vrd
