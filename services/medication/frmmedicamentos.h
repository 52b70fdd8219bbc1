#pragma once
// The medicine record: creates and edits one commercial medicine of the
// catalogue (prestation type, troquel code, name, presentation). No menu item
// opens it: it is reached by its name (AbrirVentana("frmMedicamentos")), and
// its Buscar opens the catalogue search, which hands it a medicine to edit or
// sets it back to a new one.

#include "core/registroleido.h"
#include "core/ui/ventanamdi.h"

class QCheckBox;
class QPushButton;
class QToolButton;

namespace vrd {

class CajaTexto;
class Combo;

class frmMedicamentos : public VentanaMdi {
    Q_OBJECT
public:
    frmMedicamentos();

    // The mode ("Nuevo" or "Editar"); set it through FijarAccion so that the
    // next activation applies it.
    QString strAccion;
    // In "Editar": the key of the row being edited (type and code).
    int IntCodPresta = 0;
    QString intCodMedicamento;
    int intCodFuncion = 0;
    QString strConexion;

    Combo *cboTipoPresta;
    CajaTexto *txtCodigo, *TxtDescripcion, *txtPresentacion;
    QCheckBox *chkActivo;
    QPushButton *cmdAceptar, *Command1, *cmdCancelar;
    QToolButton *ImgTrash;

    // Sets the mode; it takes effect (caption, fields) at the next activation.
    void FijarAccion(const QString &accion);
    // "Editar" on a catalogue row as the search read it: type, code, name,
    // presentation and active flag, in that order.
    void EditarMedicamento(const QVariantList &fila);

    bool ConstruirComboTipoPresta();
    // Clears every enabled field and preselects the type of a new medicine.
    void Limpiar();
    // True when a save committed.
    bool Aceptar();
    void Buscar();

protected:
    void AlCargar() override;
    void AlActivar() override;

private:
    void HabilitarControles(bool habilitar);
    void ElegirTipoNuevo();
    void ElegirTipo(int codigo);
    bool m_modoPendiente = true;
    // In "Editar": the row's shown columns as the search read them; an edit
    // writes them all, so it refuses when another workstation changed one
    // meanwhile.
    RegistroLeido m_leido;
};

} // namespace vrd
