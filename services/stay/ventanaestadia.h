#pragma once
// The stay record window, shared by the hospitalisation and the psychiatric
// stay: the assignment header, the beneficiary block, the admission group, the
// discharge tab, the four detail tabs every stay has (diagnoses, performed
// practices, requested practices, medication), the window buttons, the code
// lists, the grids, the discharge bounds the medication editor reads, and the
// steps of load, activation and closing that both kinds take alike.
//
// Each kind is a subclass that passes its AjustesVentanaEstadia (names,
// captions, tables, what it has that the other has not) and builds its window
// from the builders below in its own order, adding what only it has (the
// hospitalisation's newborn data and care-area days).

#include "beneficiaries/bloqueafiliado.h"
#include "core/filaescrita.h"
#include "core/ui/ventanamdi.h"
#include "services/editors/editordiagnosticos.h"
#include "services/editors/editorrealizadas.h"
#include "services/editors/editorsolicitadas.h"
#include "services/medication/entradamedicacion.h"
#include "services/shared/grilladetalle.h"
#include "services/shared/modo.h"
#include "services/stay/aceptarestadia.h"
#include "services/stay/datosestadia.h"
#include "services/stay/pestanadetalle.h"

#include <QDateTime>
#include <QString>

#include <optional>

class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;
class QVBoxLayout;

namespace vrd {

class CajaMascara;
class CajaTexto;
class Conexion;
class Prestacion;
class Recordset;
class Combo;
class Grilla;

// The most detail tabs a stay window has.
inline constexpr int VentanaEstadiaPestanas = 5;

// What a kind of stay window says about itself.
struct AjustesVentanaEstadia {
    QString nombre; // the registered window name
    QString titulo; // the caption
    // The beneficiary block's date message and what a refusal clears.
    int estiloMensajeFecha = 0;
    bool reescribirFecha = true;
    bool limpiaFechaInvalida = true;
    bool rechazoLimpiaDatos = false;
    // The admission group's captions, and the order number's label (text and
    // object name).
    QString etiquetaModalidad, etiquetaHistoria, etiquetaHospitalizado;
    QString etiquetaOrden, nombreEtiquetaOrden;
    // The referring professional's CUIT under the admission.
    bool cuitDerivante = false;
    // The discharge tab's autopsy list.
    bool autopsia = false;
    // The discharge hour box selects its text when entered.
    bool seleccionaHoraEgreso = false;
    // Each detail tab button carries the rights it needs (new and copy 1,
    // edit 3, delete 2).
    bool permisosEnPestanas = false;
    // The window's Eliminar button: caption, object name and rights tag.
    QString textoEliminar, nombreEliminar, tagEliminar;
    // The TIPO_INTERNACION rows the stay type list offers (NI_PSIQUIATRIA).
    int psiquiatria = 0;
    int filasDetalle = 3; // whole rows each detail grid shows at any font
    // The medication the stay's medication editor and plan write.
    VarianteMedicacion variante = VarianteMedicacion::Internacion;
    // How the kinds' detail commands differ:
    // - the icon of their refusals (vbInformation, or 0 for none);
    int iconoAvisos = 0;
    // - the icon of "choose an item" when Delete finds no row, per tab;
    int iconoElegirAlBorrar[VentanaEstadiaPestanas] = {};
    // - a command that ends without acting leaves no row chosen (the row
    //   selection too, not only the current row);
    bool limpiaSeleccion = false;
    // - Delete disables the header boxes while it runs;
    bool borradoBloqueaCabecera = false;
    // - the medication copy follows the medication tab's Edit;
    bool copiaMedicacionConEdicion = false;
    // - a cancelled diagnosis delete leaves Edit and Delete enabled;
    bool diagnosticosConBotones = false;
    // - the icon of "choose an item" when Edit finds no row, per tab;
    int iconoElegirAlEditar[VentanaEstadiaPestanas] = {};
    // - Edit of a performed practice takes the grid's current row (not its
    //   selection);
    bool practicaPorFilaActual = false;
    // - Edit of a requested practice leaves its grid without a current row;
    bool solicitadaSinFilaTrasEditar = false;
    // - a diagnosis with performed practices opens to be seen, not edited
    //   (else it does not open);
    bool diagnosticoConPracticasSoloLectura = false;
    // - how many of a row's key fields Delete binds, per tab (0: all).
    int partesClaveAlBorrar[VentanaEstadiaPestanas] = {};
    // The table of the stays.
    QString tabla;
    // The table of the stay's diagnoses, as the kind's statements spell it.
    QString tablaDiagnosticos;
    // The stay's columns the header shows and writes (the kind's save
    // settings): kept as read, to refuse an edit over a change made
    // elsewhere meanwhile.
    QStringList columnasLeidas;
    // Aceptar: every check and its messages, in their order
    // (aceptarestadia.h).
    ChequeosAceptarEstadia aceptar;
};

class VentanaEstadia : public VentanaMdi, public PadreMedicacion, public ControlesAfiliado {
    Q_OBJECT
public:
    enum Pestana { Diagnosticos = 0, PracRealizadas, PracSolicitadas, Medicamentos, Dias };
    static constexpr int kPestanasMaximo = VentanaEstadiaPestanas;

    // The mode as its text (what searches, hand-overs and editors set);
    // the window's rules read it through ModoActual.
    QString strAccion;
    QString strConexion;
    // The rights on the window's function; every tagged button follows them.
    QString strAcciones;
    qint64 intCodInternacion = 0;
    bool Afiliado = false;
    QString strCodParentesco;
    qint64 intCodPersona = 0;
    // The stored stay's header columns as the window read them (on loading
    // it, and after each of its saves).
    RegistroLeido leido;

    QLabel *LblMRed, *LblMPrestador, *LblMBoca;
    BloqueAfiliado *fraAfiliado; // its controls under their own names (ControlesAfiliado)
    // Admission.
    CajaMascara *txtFecIngreso, *txtHoraIng;
    QToolButton *Image1;
    Combo *cboModPrestacion, *cboTipoInt, *cboHosp;
    QLabel *Label8;
    CajaTexto *txtNroOrden, *txtHistCli;
    CajaTexto *txtCUIT = nullptr; // with cuitDerivante
    // Discharge (tab "Egreso").
    QTabWidget *TabPresInt;
    QGroupBox *FrEgreso;
    QLabel *LabelMotEgreso, *LabelHoraEgr;
    CajaMascara *txtFecEgreso, *txtHoraEgr;
    QToolButton *Image2;
    Combo *cboMotEgreso;
    Combo *cboAutopsia = nullptr; // with autopsia
    // Detail tabs.
    Grilla *flgDiagnosticos, *flgPracRealizadas, *flgPracSolicitadas, *flgMedicamentos;
    QPushButton *cmdNuevoDiagnosticos, *cmdEditarDiagnosticos, *cmdEliminarDiagnosticos;
    QPushButton *cmdNuevoPracReal, *cmdEditarPracReal, *cmdEliminarPracReal, *CmdCopiarPR;
    QPushButton *cmdNuevoPracSol, *cmdEditarPracSol, *cmdEliminarSol;
    QPushButton *cmdNuevoMed, *cmdEditarMed, *cmdEliminarMed, *CmdCopiarM;
    // Window buttons.
    QPushButton *cmdAceptar, *CmdNuevo, *CmdEliminar, *cmdBuscar, *cmdCerrar;
    QToolButton *BorrarFormulario;

    // Code lists and grids; false when the reading failed (reported).
    bool ConstruirComboTipoDoc();
    bool ConstruirComboTipoEgreso();
    bool ConstruirComboTipoInternacion();
    bool ConstruirGrillaDiagnostico() { return ConstruirGrilla(Diagnosticos); }
    bool ConstruirGrillaPracticaR() { return ConstruirGrilla(PracRealizadas); }
    bool ConstruirGrillaPracticaS() { return ConstruirGrilla(PracSolicitadas); }
    bool ConstruirGrillaMonodrogas() { return ConstruirGrilla(Medicamentos); }
    GrillaDetalle *Detalle(Pestana p) const { return m_detalles[p]; }
    // The stored key of a grid's data row (from 1); empty outside the grid.
    QVariantList ClaveFila(Pestana p, int fila) const;

    // Empties every box, list and grid and shows the first tab.
    void LimpiarFormulario();

    Modo ModoActual() const { return ModoDeTexto(strAccion); }
    void FijarModo(Modo modo) { strAccion = TextoDeModo(modo); }

    // The handlers, callable by tests as the user's actions.
    virtual void CmdNuevo_Click() = 0;
    // Aceptar by the mode: a deletion asks and deletes; a mode that writes
    // runs the kind's ChequeosAceptarEstadia in their order, before the
    // save's transaction (Validar, ChequearEgreso, BuscarAfiliado) and inside
    // it (the kind's Guardar, through its data module).
    void cmdAceptar_Click();
    virtual void cmdBuscar_Click() = 0;
    void cmdNuevoDetalle_Click(Pestana p);
    void cmdEditarDetalle_Click(Pestana p);
    void cmdEliminarDetalle_Click(Pestana p);
    void CmdCopiarM_Click();
    void CmdCopiarPR_Click();
    virtual void txtFecIngreso_LostFocus();
    virtual void txtHoraIng_LostFocus() = 0;
    virtual void txtFecEgreso_LostFocus() = 0;
    virtual void txtHoraEgr_LostFocus() = 0;
    virtual void cboModPrestacion_Cambio() = 0;

    // The admission box as the user left it: false while blank, or after
    // the box refused a date that does not read (the focus goes back); else
    // *ingreso, written back "dd/mm/yyyy".
    bool RevisarFechaIngreso(QDate *ingreso);
    // Aceptar's step 1 and the save-first rule's: the Spanish name of the
    // first missing required field ("" when none); *fallo when a check
    // refused by its own box (the kinship); *sinRespuesta as well when the
    // kinship could not be looked up (its failure was shown): nothing goes on.
    QString ValidarCamposObligatorios(bool *fallo = nullptr, bool *sinRespuesta = nullptr);
    // Whether the header on screen differs from the stored stay (a missing
    // required field counts as a difference, after its box, and so does an
    // edit whose save's fate the runner still owes the clerk).
    bool HayCambiosSinGrabar();
    // The kinship as the save writes it.
    QString ParentescoMostrado() const;
    // The columns of leido.
    const QStringList &ColumnasLeidas() const { return m_ajustes.columnasLeidas; }

    // The save-first rule of the detail commands: true (after "Debe Grabar
    // Antes la Internación.") while the header is not stored as shown.
    virtual bool DebeGrabarAntes(int icono = 0) = 0;
    // The row list the save writes and the change check compares: the values
    // of the kind's stay table in column order. aux: the three columns the
    // window never shows (4, 5 and 8, counting from 0), as stored; NULL each
    // when absent.
    virtual FilaEscrita ValoresInternacion(qint64 clave, const QString &beneficio, const QString &parentesco,
                                            const QVariantList &aux = {}) const = 0;

    // PadreMedicacion.
    QWidget *VentanaPadre() override { return this; }
    int ClavePadre() const override { return int(intCodInternacion); }
    QDateTime InicioPadre() const override;
    QDateTime FinPadre() const override;
    void ReconstruirGrillaMedicacion() override { ConstruirGrillaMonodrogas(); }

protected:
    explicit VentanaEstadia(AjustesVentanaEstadia ajustes);

    // A stay window needs a provider: without one it says so and closes.
    void AlActivar() override;
    // Closing without a provider and without a stay asks for the assignment.
    void AlDescargar() override;

    // Builders, each in the order its controls are created.
    QGroupBox *ArmarAsignacion();
    void ArmarAfiliado();
    QGroupBox *ArmarIngreso();
    // The tabs (TabPresInt) and the discharge tab's page, not added yet; le
    // is the page's row, for the kind's own boxes.
    QWidget *ArmarEgreso(QHBoxLayout *&le);
    // The detail tabs, with their buttons' handlers: the four every stay
    // has, and propia for a fifth; the page of each is added to TabPresInt
    // by AgregarPestana, in the kind's own order.
    void ArmarPestanas(const ConfigGrillaDetalle *configs, int cuantas, const DefPestanaDetalle *propia = nullptr);
    void AgregarPestana(Pestana p);
    // The four tabs every stay has, in their order.
    void AgregarPestanasComunes();
    QVBoxLayout *ArmarBotones();
    // The signals both kinds connect alike.
    void ConectarControles();
    // The load's first values: the working assignment's captions, mode
    // "Nuevo" unless one was handed over, both hours "00:00".
    void ValoresIniciales();
    // Without a provider to work for, the window's buttons stay off.
    void BloquearSinPrestador();

    virtual bool ConstruirGrilla(Pestana p) = 0;
    virtual void DesactivarControles() = 0;
    void BotonesPestana(Pestana p, bool nuevo, bool editar, bool eliminar);
    void SinFilaElegida(Grilla *g) const;
    // The kind's editors: the name each tab's editor is registered under;
    // New and Edit of a tab of the kind's own (its lookups, the controls
    // disabled, its editor opened); the medication editor.
    virtual QString NombreEditor(Pestana p) const = 0;
    virtual void AbrirPestanaPropia(Pestana, const QString &, int, const QVariantList &) {}
    virtual void AbrirMedicacion(const QString &modo, int clave = 0) = 0;
    // The tab's editor opened in mode accion and handed fila; false when it
    // did not open.
    template <class Fila>
    bool AbrirEditorCon(Pestana p, const QString &accion, const Fila &fila);
    // The row fila of a tab's grid (clave: its stored key) as the tab's
    // editor is handed it. A diagnosis is looked up first: false (after its
    // box) when one a performed practice uses is refused. The kind reads its
    // requested practices, and what else its performed ones keep; a copy of a
    // performed practice starts from the same row, its moment and quantity
    // left for the user.
    bool FilaDiagnosticoDe(int fila, const QVariantList &clave, FilaDiagnostico *f);
    virtual FilaRealizada FilaRealizadaDe(int fila, const QVariantList &clave) const;
    virtual FilaSolicitada FilaSolicitadaDe(int fila, const QVariantList &clave) const = 0;
    // Delete's own rules of a kind: a refusal by its box before anything
    // (true: refused); a refusal found by a lookup before the question (its
    // text); a step inside the delete's save before the row goes (false:
    // failed; egreso: the stay's discharge as the step left it, when it
    // undid one); what follows the save, committed (ok) or not.
    virtual bool RechazaBorrado(Pestana, int) { return false; }
    virtual QString RechazoPrevioBorrado(Pestana, const QVariantList &, Prestacion &) { return {}; }
    virtual bool BorrarPrevio(Conexion &, Pestana, const QVariantList &, std::optional<RegistroLeido> *)
    {
        return true;
    }
    virtual void TrasBorrado(Pestana, bool, const std::optional<RegistroLeido> &) {}

    // The boxes, lists and pictures the window enables and disables together.
    QList<QWidget *> Entradas() const;
    void HabilitarEntradas(bool habilitar);
    // The discharge hour h as typed: false when its hour passes 23 or its
    // minutes 59 (after its box, the focus sent back).
    bool HoraEgresoEnRango(const QString &h);
    // Warns when discharge date and hour do not come after the admission's.
    void AvisarEgresoNoPosterior();
    virtual QList<QWidget *> EntradasPropias() const { return {}; }
    // The kind's own grid headers, when the form is emptied.
    virtual void LimpiarPropio() {}
    // The row the change check compares with the stored one (guardada).
    virtual FilaEscrita FilaComparada(const QString &beneficio, const Recordset &guardada) const = 0;
    // What a header found unchanged enables besides the window's buttons.
    virtual void SinCambios() {}
    // What the header's save gives the runner as its registro.
    QString RegistroCabecera(bool nueva) const;
    // Runs a kind's save body (its data module's) in the save runner and
    // takes what it settled: a new stay's key, the benefit number, the
    // kinship and a person created. A refusal is shown after the rollback.
    bool GuardarEstadia(Conexion &con, bool nueva, const DatosEstadia &d,
                        const std::function<bool(ResultadoEstadia *)> &cuerpo);
    // The same for the header as shown, new or edited, through the kind's
    // data module: its new and its edit body.
    template <class Datos>
    bool GuardarCabecera(Conexion &con, bool nueva, const Datos &d,
                         bool (*nuevo)(Conexion &, const Datos &, ResultadoEstadia *),
                         bool (*editado)(Conexion &, const Datos &, qint64, ResultadoEstadia *))
    {
        const qint64 clave = intCodInternacion;
        return GuardarEstadia(
            con, nueva, d, [&](ResultadoEstadia *r) { return nueva ? nuevo(con, d, r) : editado(con, d, clave, r); });
    }
    // Looks the beneficiary shown up by benefit number and kinship and keeps
    // what it found for the save; false when the reading failed (shown).
    bool BuscarAfiliado(Conexion &con, const QString &parentesco);
    // A discharge is stored only with the principal diagnoses of admission
    // and of discharge: false without them, after its box, with the discharge
    // boxes emptied.
    bool EgresoConDiagnosticosPrincipales(Conexion &con);
    // The deletion of the stay on screen, after its question: true when the
    // stay is gone (deleted, or deleted meanwhile elsewhere). The kind gives
    // its data module's body and what follows a question answered No and a
    // stay gone.
    bool GuardarEliminar();
    virtual bool EliminarGuardada(Conexion &con, qint64 clave, ResultadoEstadia *r) = 0;
    virtual void EliminacionCancelada() {}
    virtual void EliminacionHecha() = 0;
    // Aceptar's steps, in the order of ChequeosAceptarEstadia. Before the
    // transaction: the required fields and, in a mode that writes, what was
    // typed (false after the refusal's boxes); the discharge against the
    // stay's stored details (false after its box; the default asks only for
    // the principal diagnoses). Inside it: the header stored as shown, new or
    // edited, through the kind's data module, its refusals worded after the
    // rollback (MostrarRechazo), with the buttons set after. Then the end
    // state of an Aceptar that is done.
    bool Validar(bool escribe);
    ValoresAceptarEstadia ValoresAceptar() const;
    QWidget *ControlAceptar(CampoAceptar campo) const;
    virtual bool ChequearEgreso(Conexion &con);
    virtual bool Guardar(Conexion &con, bool nueva, const QString &parentesco) = 0;
    virtual void EstadoFinal() = 0;
    // Shows what a save refused, after its rollback (nueva: a new stay's).
    void MostrarRechazo(const ResultadoEstadia &r, bool nueva);
    // The header values both kinds store, as shown.
    void LeerCabecera(DatosEstadia *d, const QString &parentesco) const;

    const AjustesVentanaEstadia m_ajustes;
    GrillaDetalle *m_detalles[kPestanasMaximo] = {};
    PestanaDetalle m_pestanas[kPestanasMaximo];
    QString m_titulos[kPestanasMaximo];
    QString m_beneficio; // the benefit number the save settled
};

// The words of a Fechas refusal: the list holding a row outside the stay.
QString TextoFechasFueraEstadia(const FechasFueraEstadia &f);

// A kind's rows of the beneficiary hand-over (from the list and from the
// general search) for its stay window registered by name.
void RegistrarTraspasoEstadia(const QString &nombre);

} // namespace vrd
