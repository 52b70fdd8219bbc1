#pragma once
// The medication editor: one dose of a monodrug or of a commercial medicine,
// with its date and hour, for a hospitalisation, a psychiatric stay or a
// psychiatric episode. One window design; the three windows only choose their
// settings (AjustesEditorMedicacion) and are opened through
// AbrirEditorMedicacion (entradamedicacion.h).
//
// The drug is named one of two ways, and choosing one locks the other:
// - a monodrug: a description from MONODROGA, then its form, concentration
//   and unit type, all of one monodrug presentation list;
// - a medicine: a name from MEDICAMENTOS, then a presentation, which carries
//   the medicine's own key pair.

#include "core/ui/ventanamdi.h"
#include "services/editors/editordetalle.h"
#include "services/medication/entradamedicacion.h"
#include "services/medication/medicacion.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <array>

class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;

namespace vrd {

class CajaMascara;
class CajaTexto;
class Combo;

struct AjustesEditorMedicacion {
    VarianteMedicacion variante = VarianteMedicacion::Internacion;
    QString nombre; // the window's registered name
    QString caption;
    int ancho = 8265; // twips
    bool botonMinimizar = false;
    QString etiquetaDosis;                         // "Cantidad:" / "Dosis (mg):"
    QString faltaDosis;                            // the dose's words after "Debe completar "
    bool presentacionObligatoria = false;          // a name needs its presentation before anything else
    bool veinticuatroEsCero = false;               // "24:00" becomes "00:00" on leaving the hour box
    bool soloDias = false;                         // the bounds compare days (an episode's treatment)
    bool limitesAlSalirFecha = false;              // the bounds are also checked on leaving the date box
    bool limpiarFechaFueraDeFin = false;           // the end-of-treatment refusal empties the date box
    bool habilitaEgresoPsi = false;                // gives the stay's discharge controls back
    bool descripcionTrasPresentacionVacia = false; // in "Editar" too
    bool listaTrasBuscarNombre = false;            // the name search opens the name list, found or not
    // Texts and icons.
    QString fechaInvalida;
    QString menorQueInicio, mayorQueFin; // at Accept
    int iconoLimites = 0;
    QString salirMenorQueInicio, salirMayorQueFin; // on leaving the date box
    int iconoNoExiste = 0;
    QString yaExiste;
    int iconoYaExiste = 0;
    QString yaSeCargo; // the text before " UNA MONODROGA" / " UN MEDICAMENTO"
    QString conEsosDatos;
    QString padreNoExiste; // the stay or episode deleted meanwhile
};

AjustesEditorMedicacion AjustesDe(VarianteMedicacion variante);

// The medication editor's row: for "Editar", the stored entry
// (C_MEDICACION), which the editor reads whole as it is now.
struct FilaMedicacion {
    qint32 medicacion = 0;
};

class EditorMedicacion : public VentanaMdi, public ReceptorDe<FilaMedicacion> {
    Q_OBJECT
public:
    explicit EditorMedicacion(const AjustesEditorMedicacion &ajustes);

    const AjustesEditorMedicacion &Ajustes() const { return m_ajustes; }

    // The record window it works for, given by its opener once the editor is
    // loaded and before its hand-over (AbrirEditorMedicacionEn); it must
    // outlive the editor.
    PadreMedicacion *padre = nullptr;
    // "Nuevo", or "Editar" of the stored entry fila.medicacion; an entry that
    // cannot be read closes the editor (its message shown).
    void Recibir(const QString &accion, const FilaMedicacion &fila) override;

    // Public members as the record windows and the save know them.
    QString strAccion;
    qint32 CodMedicacion = 0;
    QString intCodigo;       // stored monodrug of the entry edited
    qint32 IntCodPresta = 0; // stored medicine pair of the entry edited
    QString StrCodPrestacion;
    QString FechaSuministro; // 'yyyy-mm-dd'
    QString HoraSuministro;  // "HH:MM"
    QString strConexion;
    QString NombreObjeto;

    QGroupBox *Frame2, *frmedicamentos, *fraMuestra;
    Combo *CboDescripcion, *CboConcentracion, *CboForma, *CboTipUnidad, *cboCodigo;
    Combo *CboNombre, *CboPresentacion;
    QToolButton *CmdBusca[3];
    QLabel *Label1, *Label6, *Label5, *Label7, *Label2, *laber3, *Label4, *lblCantidad;
    CajaTexto *TxtCantidad;
    CajaMascara *txtFecha2, *txtHora;
    QToolButton *ImageFechaAfi;
    QPushButton *cmdAceptar, *cmdCancelar;

    // Lookups (each on a connection of its own; a failure keeps the fields).
    void ArmarCombo(int Index);
    void ArmarComboMedicamentos(int Index);
    void ArmaComboForm_Conc_Unid(qint32 Monodroga);

    // Handlers, callable by tests as the user's actions.
    void CmdBusca_Click(int Index);
    void CboDescripcion_Click();
    void CboNombre_Click();
    void CboDescripcion_Change();
    void CboNombre_Change();
    void CboPresentacion_Change();
    void cboCodigo_Change();
    void txtFecha2_LostFocus();
    void txtHora_LostFocus();
    void cmdAceptar_Click();
    void LimpiarControles();

    // The key pair of each presentation item.
    const QList<QPair<qint32, QString>> &ClavesPresentacion() const { return m_claves; }

protected:
    void AlCargar() override;
    void AlDescargar() override;

private:
    void ArmarControles();
    // One builder per group box; the layout and the connections follow.
    void ArmarMonodroga();
    void ArmarMedicamento();
    void ArmarMuestra();
    QHBoxLayout *ArmarBotones();
    void ConectarControles();
    void ColorEtiquetas(const QList<QLabel *> &etiquetas, bool habilitadas);
    bool CargarEntrada(qint32 clave);
    QString ValidarCamposEditor();
    bool FechaYHoraValidas();
    bool DentroDeLimites();
    bool ExisteDroga(bool medicamento);
    EntradaMedicacion EntradaEnPantalla(bool medicamento) const;
    void Guardar(const EntradaMedicacion &entrada);
    QDateTime Momento() const;

    AjustesEditorMedicacion m_ajustes;
    bool m_huboGuardado = false;
    EntradaMedicacion m_previa;
    // The stored entry's shown columns as read: a correction writes them all,
    // so it refuses when another workstation changed one meanwhile.
    RegistroLeido m_leida;
    // Concentration, form and unit type: the choice loading an entry made in
    // each list, and whether the clerk has chosen in it since.
    std::array<Combo *, 3> ListasClasificacion() const { return {CboConcentracion, CboForma, CboTipUnidad}; }
    struct EleccionCargada {
        int alCargar = -1;
        bool elegida = false;
    };
    EleccionCargada m_clasificacion[3];
    QList<QPair<qint32, QString>> m_claves; // per CboPresentacion item
    QStringList m_potencias;                // per CboConcentracion item
};

// Opens editor for padre in modo "Nuevo" or "Editar" (clave: the stored
// entry): loaded, handed its work (Recibir) and shown with padre's window
// disabled behind it. False when it could not open (its message shown).
bool AbrirEditorMedicacionEn(EditorMedicacion &editor, const QString &modo, PadreMedicacion *padre, qint32 clave);

} // namespace vrd
