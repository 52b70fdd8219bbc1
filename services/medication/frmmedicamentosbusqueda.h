#pragma once
// The catalogue search: lists the commercial medicines whose name begins with
// the typed text (deleted ones too, one line per catalogue row, by code),
// shows the active presentations of a clicked name, and hands a medicine to
// the record window for editing, sets that window to a new medicine, or
// deactivates a medicine. Opened by the record window's Buscar (which stays
// disabled meanwhile) or by its name.

#include "core/ui/ventanamdi.h"

#include <functional>

class QPushButton;

namespace vrd {

class CajaTexto;
class CuadroListaPaginada;
class Grilla;
class Lista;

class frmMedicamentosBusqueda : public VentanaMdi {
    Q_OBJECT
public:
    frmMedicamentosBusqueda();

    int intCodFuncion = 0;
    QString strConexion;

    CajaTexto *TxtDescripcion;
    QPushButton *CmdBuscar, *cmdNuevo, *cmdEditar, *cmdEliminar, *cmdCerrar;
    // Read in pages as the user scrolls, the selection grid written row for
    // row with it.
    CuadroListaPaginada *LstMedicamentos;
    Lista *LstPresentacion;
    // One row per listed name, in the list's order: type, code, name,
    // presentation, "Si"/"No"; its selected row is the medicine acted on.
    Grilla *flgMedicamentos;

    // Lists the catalogue rows whose name begins with prefijo (taken
    // literally; empty: the whole catalogue). False when none was found or
    // the query failed.
    bool ConstruirGrillaMEDICAMENTOS(const QString &prefijo);
    // The Buscar button: a typed name becomes the filter; an empty box runs
    // the last search again.
    void ArmarFiltroMedicamentos();
    void Nuevo();
    void Editar();
    void Eliminar();

protected:
    void AlCargar() override;
    void AlActivar() override;
    void AlDescargar() override;

private:
    void CargarPresentaciones(const QString &nombre);
    void ElegirNombre();
    void ElegirPresentacion();
    void LimpiarBusqueda();
    void AgregarAGrilla(int desde, int hasta);
    QString m_filtro;
    // At a font where the window is taller than its room, the command
    // buttons go beside the lists (decided once, when it first shows).
};

} // namespace vrd
