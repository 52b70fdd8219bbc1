#pragma once
// The episode window: one record of one beneficiary at the current provider
// and point of care (the ambulatory visit, the psychiatric outpatient
// episode), with its header, attention data, beneficiary block, detail tabs
// and button column, its Aceptar flow (checks, one run of the save runner,
// the refusal shown after the rollback) and its detail commands. Each kind
// gives its settings (AjustesEpisodio) and overrides only what it does
// differently: the attention box, its checks and save bodies.

#include "beneficiaries/bloqueafiliado.h"
#include "core/mensajes.h"
#include "core/ui/ventanamdi.h"
#include "core/ui/ventanaspornombre.h"
#include "services/editors/editordetalle.h"
#include "services/editors/editordiagnosticos.h"
#include "services/editors/editorrealizadas.h"
#include "services/editors/editorsolicitadas.h"
#include "services/episode/datosepisodio.h"
#include "services/shared/grilladetalle.h"
#include "services/shared/modo.h"

#include <QSize>
#include <QString>

#include <functional>
#include <vector>

class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace vrd {

class CajaMascara;
class CajaTexto;
class Combo;
class Conexion;
class Grilla;
class VentanaEpisodio;

// One detail tab: its caption, its controls' names, its grid and its editor.
struct PestanaEpisodio {
    QString titulo;
    QString grilla, nuevo, editar, eliminar;
    QString copiar; // "" : the tab has no Copiar
    ConfigGrillaDetalle config;
    // Loads the tab's editor for the window's record and hands it the action
    // and, for "Editar", the grid's row (AbrirEditorEpisodio); nullptr when
    // its load closed it.
    std::function<EditorDetalle *(VentanaEpisodio &, int tab, const QString &accion, int fila,
                                  const QVariantList &clave)>
        abrirEditor;
    // The window deletes the rows itself (the medication goes with its row).
    bool eliminaLaVentana = false;
    // Style of "Debe seleccionar un item de la lista" on Editar.
    int estiloElegir = 0;
    // Editar leaves the grid's selection at its head once the editor shows.
    bool vuelveAlInicioTrasEditar = false;
    // A new entry asks for a diagnosis first.
    bool exigeDiagnostico = false;
};

// A save's refusal as the window shows it: its box, and whether the
// beneficiary search is offered again.
struct AvisoEpisodio {
    QString texto, titulo;
    int estilo = vbOKOnly | vbInformation;
    bool buscaBeneficiario = false;
};

// A new record the patient has already, in the kind's box style: the
// beneficiary search is offered again.
AvisoEpisodio AvisoDuplicadoEpisodio(int estilo);

// The words of the refusals every kind's save can leave (the beneficiary
// resolution, the record gone or changed meanwhile); an empty text for the
// others.
AvisoEpisodio AvisoComunEpisodio(const ResultadoEpisodio &r);

struct AjustesEpisodio {
    QString nombre;          // registry and error-report name
    QString titulo;          // caption
    int ancho = 0, alto = 0; // twips
    QString nombreFecha;     // the start date box's object name
    QString tituloBloque;    // "" : the block's own caption
    AjustesBloqueAfiliado bloque;
    std::vector<PestanaEpisodio> pestanas;
    QSize botonDetalle; // minimum size of a tab's buttons; empty: none
    int filasDetalle = 3; // whole rows each detail grid shows at any font
    // Messages of the Aceptar flow.
    QString tituloValidacion;
    int estiloBeneficioErroneo = 0;
    int estiloGrabarAntes = 0;
    QString mensajeFallaEliminar;
    // An editor opened on a record writes into that one only, even when a
    // hand-over takes the window on to another record meanwhile; otherwise
    // it follows the window's current record.
    bool editorFijoAlRegistro = false;
    // Editar reads the row's code from its first cell rather than its key.
    bool codigoDeLaCelda = false;
    VentanaMdi::Borde borde = VentanaMdi::Borde::Fijo;
    AjustesEliminacionEpisodio eliminacion;
    // Words a refusal the kind's save left (AvisoComunEpisodio for the common ones).
    std::function<AvisoEpisodio(const ResultadoEpisodio &)> aviso = AvisoComunEpisodio;
    // The record's columns the window shows, kept as read for an edit.
    QStringList columnasMostradas;
    // Opens the kind's search with the window as its caller.
    std::function<void(VentanaMdi *)> abrirBusqueda;
};

class VentanaEpisodio : public VentanaMdi, public ControlesAfiliado {
    Q_OBJECT
public:
    // The mode as its text (what searches, hand-overs and editors set);
    // the window's rules read it through ModoActual.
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
    QToolButton *imgFechaAlta;
    Combo *cboTipoAtencion, *cboModPrestacion;
    QLabel *Label8;
    CajaTexto *txtNroOrden;
    BloqueAfiliado *fraAfiliado; // its controls under their own names (ControlesAfiliado)
    QTabWidget *TabPresInt;
    Grilla *flgDiagnosticos, *flgPracRealizadas, *flgPracSolicitadas;
    QPushButton *cmdNuevoDiagnosticos, *cmdEditarDiagnosticos, *cmdEliminarDiagnosticos;
    QPushButton *cmdNuevoPracReal, *cmdEditarPracReal, *cmdEliminarPracReal;
    QPushButton *cmdNuevoPracSol, *cmdEditarPracSol, *cmdEliminarSol;
    QPushButton *cmdAceptar, *cmdBuscar, *CmdNuevo, *cmdCerrar;
    QToolButton *Image1;

    Modo ModoActual() const { return ModoDeTexto(strAccion); }
    void FijarModo(Modo modo) { strAccion = TextoDeModo(modo); }

    bool ConstruirGrillaDiagnostico() { return m_detalles[0]->Construir(); }
    bool ConstruirGrillaPracticaS() { return m_detalles[2]->Construir(); }
    virtual bool ConstruirGrillaPracticaR() { return m_detalles[1]->Construir(); }
    bool ConstruirComboTAtencion();
    bool ConstruirComboTipoDoc();
    void CancelarControles() { Entradas(false); }
    void DeshabilitarTodos() { Entradas(false); }

    GrillaDetalle *Detalle(int tab) const { return m_detalles[size_t(tab)]; }
    QVariantList ClaveFila(int tab, int fila) const { return m_detalles[size_t(tab)]->ClaveFila(fila); }
    // What the detail editor of a tab reads of this window.
    RegistroDetalle RegistroParaEditores(int tab);
    // The row fila of a tab's grid (clave: its stored key) as the tab's
    // editor is handed it; the kind reads its performed practices.
    FilaDiagnostico FilaDiagnosticoDe(int fila, const QVariantList &clave) const;
    FilaSolicitada FilaSolicitadaDe(int fila, const QVariantList &clave) const;
    virtual FilaRealizada FilaRealizadaDe(int fila, const QVariantList &clave) const = 0;
    // The kind column of the diagnoses grid, one entry per row, while the
    // window lives.
    std::function<QStringList()> TiposDiagnostico() const;

    // The stored record (intCodAmbulatorio) read as the window shows it, for
    // an edit to know what it read; false when it is gone or the reading
    // failed (reported).
    bool LeerRegistroMostrado();
    const RegistroLeido &RegistroMostrado() const { return m_leido; }

    // The handlers, callable by tests as the user's actions.
    void cmdAceptar_Click();
    void CmdNuevo_Click();
    void cmdBuscar_Click();
    void cmdNuevoDetalle_Click(int tab);
    void cmdEditarDetalle_Click(int tab);

protected:
    explicit VentanaEpisodio(AjustesEpisodio ajustes);

    // Builds the controls; the kind's constructor calls it once.
    void ArmarVentana();
    // The attention box's own controls (date box, modality, order number,
    // attention type), in the kind's order and layout.
    virtual void ArmarAtencion(QGroupBox *atencion) = 0;
    // Tab pages before the detail tabs.
    virtual void ArmarPaginasPrevias() {}
    // Entries besides the common ones that Nuevo enables and a save disables.
    virtual QList<QWidget *> EntradasPropias() const { return {}; }
    virtual bool Nuevo() = 0;
    // Aceptar's checks before anything is written: the Spanish name of the
    // first missing field ("" none); *rechazado when a check refused by its
    // own box.
    virtual QString Validar(bool *rechazado) = 0;
    // Nuevo and Editar of a record that passed the checks.
    virtual bool GuardarNuevo(Conexion &con) = 0;
    virtual bool GuardarEditar(Conexion &con) = 0;
    // The tab's own Nuevo/Editar (the medication's editor); true when handled.
    virtual bool AbrirDetallePropio(int, const QString &, const QVariantList &) { return false; }
    // What the window shows of the record's columns, in their stored form
    // (a date as a date, a number or text as its text): a hand-over from a
    // list older than the record is told apart by these. Only columns the
    // window could show (a professional no longer listed is left out).
    virtual QList<QPair<QString, QVariant>> ValoresMostrados() const { return {}; }
    // A check of the kind's before a row is edited; true when it refused.
    virtual bool AntesDeEditar(int) { return false; }
    // The modality list changed; the date box was left.
    virtual void ModalidadCambiada() {}
    virtual void FechaAtencionDejada() {}
    // What an editor's save rebuilds: the tab's grid, and what the kind keeps
    // in step with it.
    virtual bool ReconstruirDetalle(int tab) { return m_detalles[size_t(tab)]->Construir(); }

    void AlDescargar() override;
    QWidget *CampoInicial() const override;
    // The load step's frame: the window placed, its connection, mode "Nuevo"
    // and first tab; the kind's steps run inside the window's error trap.
    void CargarVentana(const std::function<void()> &pasos);
    // Activation: true (focus on the tabs) while there is a provider to work
    // for; otherwise the assignment is marked as missing for the kind to say.
    bool ActivarConPrestador();
    // The modality list, the order number's label and its box, in this order.
    void ArmarModalidadYOrden(QGroupBox *atencion);

    void Entradas(bool habilitar);
    void BotonesDetalle(bool habilitar);
    void LimpiarControles();
    void MostrarAsignacion();
    // The values every kind's save reads, from the window's controls.
    void LlenarDatos(DatosEpisodio *d) const;
    // The first of the block's person fields (sex, birth date, name, document
    // kind and number) left empty, by its Spanish name; "" none.
    QString FaltaEnBloque();
    // What every kind shows alike: professional, start date, order number,
    // benefit number and kinship (ValoresMostrados).
    QList<QPair<QString, QVariant>> ValoresMostradosComunes() const;
    // The first of benefit number and kinship left empty; "" none.
    QString FaltaBeneficioParentesco();
    // True when the window has a provider to work for (or a record handed over).
    bool PrestadorAsignado() const;
    // A date box the user left: false when it is empty, or when it held no
    // date (said with estilo, the box emptied and the focus sent back).
    bool FechaDejada(CajaMascara *caja, int estilo);
    // Nuevo's first steps (a blank record, its entries enabled) and its last
    // (the block's sex list, the rights); the kind's lists come between.
    void EmpezarNuevo();
    bool TerminarNuevo();
    // A save of Nuevo or Editar: the order number the modality asks for, then
    // the kind's body in one run of the save runner; a refusal is shown after
    // the rollback.
    bool Guardar(Conexion &con, bool faltaNroOrden, const std::function<bool(ResultadoEpisodio *)> &cuerpo,
                 ResultadoEpisodio *r);
    // The record this window names to the save runner: a check of its own
    // before the runner asks about the same record's pending fate by it.
    QString RegistroGuardado() const;
    // The record's stored values after a save: beneficiary and person.
    void TomarResultado(const ResultadoEpisodio &r, bool afiliado, const QString &parentesco);
    // Guardar of the record as shown through a body of the kind's data
    // module, then what it settled: a new record's key, beneficiary, person.
    template <class Datos>
    bool GuardarDatos(Conexion &con, bool nuevo, const Datos &d, bool faltaNroOrden,
                      bool (*cuerpo)(Conexion &, const Datos &, ResultadoEpisodio *))
    {
        ResultadoEpisodio r;
        if (!Guardar(
                con, faltaNroOrden, [&](ResultadoEpisodio *x) { return cuerpo(con, d, x); }, &r))
            return false;
        if (nuevo)
            intCodAmbulatorio = r.clave;
        m_leido = r.leido;
        m_desfasado = false;
        TomarResultado(r, d.afiliado, d.parentesco);
        return true;
    }
    bool GuardarEliminar();

    CajaMascara *m_fecha = nullptr;    // the start date box
    CajaMascara *m_fechaFin = nullptr; // the end date box, where the kind has one
    QPushButton *m_botonesDetalle[8][4] = {};
    std::vector<GrillaDetalle *> m_detalles;
    const AjustesEpisodio m_ajustes;
    // The stored record's shown columns as the window last read or saved
    // them, and whether what it showed was older than that reading.
    RegistroLeido m_leido;
    bool m_desfasado = false;
};

// What each kind of editor is handed by the window, the action and, for
// "Editar", the grid's row fila (clave: its stored key) as the editor's own
// typed part: a diagnosis, with the kinds its grid lists; a requested
// practice; a performed practice.
void EntregarAlEditor(EditorDiagnosticos &editor, const VentanaEpisodio &v, const QString &accion, int fila,
                      const QVariantList &clave);
void EntregarAlEditor(EditorPracticasSolicitadas &editor, const VentanaEpisodio &v, const QString &accion, int fila,
                      const QVariantList &clave);
void EntregarAlEditor(EditorPracticasRealizadas &editor, const VentanaEpisodio &v, const QString &accion, int fila,
                      const QVariantList &clave);

// The kind's editor of a tab, loaded for the window's record and handed its
// work (EntregarAlEditor); nullptr when its load closed it.
template <class Editor>
EditorDetalle *AbrirEditorEpisodio(VentanaEpisodio &v, int tab, const QString &accion, int fila,
                                   const QVariantList &clave)
{
    auto &e = Formulario<Editor>();
    e.registro = v.RegistroParaEditores(tab);
    if (!e.Cargar())
        return nullptr;
    Editor *editor = FormularioExistente<Editor>();
    if (!editor)
        return nullptr;
    EntregarAlEditor(*editor, v, accion, fila, clave);
    editor->FilaEntregada();
    return editor;
}

// The episode window's row of the beneficiary hand-over.
void RegistrarTraspasoEpisodio(const QString &nombre);

// Registers a kind's episode window, its search and its three detail editors
// by name, then the window's row of the beneficiary hand-over.
template <class Ventana, class Busqueda, class Diagnosticos, class Solicitadas, class Realizadas>
void RegistrarVentanasEpisodio(const QString &ventana, const QString &busqueda, const QString &diagnosticos,
                               const QString &solicitadas, const QString &realizadas)
{
    RegistrarVentana<Ventana>(ventana);
    RegistrarVentana<Busqueda>(busqueda);
    RegistrarVentana<Diagnosticos>(diagnosticos);
    RegistrarVentana<Solicitadas>(solicitadas);
    RegistrarVentana<Realizadas>(realizadas);
    RegistrarTraspasoEpisodio(ventana);
}

} // namespace vrd
