#pragma once
// The detail editors of the service records (diagnoses, requested and
// performed practices of a visit, a stay or a psychiatric episode): small
// child windows opened by a record window's tab buttons, in mode "Nuevo" or
// "Editar", that write one link row per Accept.
//
//   auto &e = Formulario<frmDiagnosticosABM>();
//   e.registro = ...;                 // what the record window gives (key, dates, grid builder)
//   if (!e.Cargar()) return;
//   e.Recibir("Editar", fila);        // the action and the row, as the editor's own typed part
//   e.Show(registroVentana);          // the record window stays disabled meanwhile
//
// Every save runs the same way: the checks that need the user (required
// fields, the catalogue check, the date bounds, the principal question) come
// first, with no transaction open; then one transaction locks the parent row
// (SELECT ... FOR UPDATE of the visit, stay or episode), so that two
// workstations saving details of one record queue there, checks again what
// the first checks relied on (a check that now answers otherwise ends the
// save, rolled back), writes and commits. An edited row that disappeared
// meanwhile is reported, nothing is written and the editor closes, its list
// rebuilt without the row; one another workstation changed since the editor
// read it (every column, as read when the editor was shown) is refused the
// same way and the editor closes, its list rebuilt, to be opened again. A record or row gone, or changed, is told before the
// checks of what was typed, so that the refusal names its real cause. After a save the record
// window's grid builder runs; "Nuevo" stays open for the next row (or closes,
// as the editor's settings say), "Editar" closes. Any other mode saves nothing.
// No editor makes a key: link rows are keyed by their parent and code.

#include "core/referencias.h"
#include "core/registroleido.h"
#include "core/ui/ventanamdi.h"

#include <QPointer>
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

class QGridLayout;
class QLabel;
class QPushButton;
class QToolButton;

namespace vrd {

class Combo;
class Conexion;
class ParCodigo;
class Prestacion;
struct ConfigParCodigo;

// What a record window gives its detail editors; each is asked when needed,
// so the editor always reads what the record window shows at that moment.
struct RegistroDetalle {
    QPointer<VentanaMdi> ventana;      // the caller, disabled while the editor is open
    std::function<qint64()> clave;     // the parent's key
    std::function<QString()> fecha;    // the attention or admission date as shown, "dd/mm/yyyy"
    std::function<QString()> hora;     // the admission hour as shown, "HH:MM"; empty: none
    std::function<QString()> fechaFin; // the discharge or end date as shown; empty: open
    std::function<QString()> horaFin;
    std::function<bool()> Reconstruir; // the editor's grid builder
    std::function<QString()> modo;     // the record window's mode
    std::function<int()> modalidad;    // the id of the record's own modality, 0 none
    // Which read of the record's list was shown when the editor was given
    // its row (GrillaDetalle::Lectura), taken then: the row is read later,
    // at its showing or its Aceptar, perhaps from a list read again since.
    // 0: taken as read before any save.
    quint64 lecturaLista = 0;
};

// A refusal found while the transaction is open: shown after the rollback.
struct RechazoGuardado {
    QString texto;
    int estilo = 0; // vbOKOnly
    QString titulo;
    QWidget *foco = nullptr;
    bool Hay() const { return !texto.isEmpty(); }
    // A count the save took under its locks: -1 (a failure, told already)
    // stops the save, rows found refuse it with texto (and estilo when
    // given). True when it found none.
    bool SinFilas(qint64 cuenta, const QString &textoRechazo, std::optional<int> estiloRechazo = std::nullopt)
    {
        if (cuenta > 0) {
            texto = textoRechazo;
            if (estiloRechazo)
                estilo = *estiloRechazo;
        }
        return cuenta == 0;
    }
};

struct ConfigEditorDetalle {
    QString nombre;                // the window's name (registration, error reports)
    QString titulo;                // caption
    int ancho = 7290, alto = 3000; // twips
    QString tablaPadre;            // AMBULATORIO, INTERNACION, AMBULATORIOPSI, INTERNACIONPSI
    QString columnaPadre;          // its key column
    QString tablaEnlace;           // REL_...X<parent>
    QString columnaEnlace;         // the parent's key in the link table
    bool cerrarTrasNuevo = false;  // a "Nuevo" save closes the editor too
    bool botonMinimizar = true;    // false: a fixed border without minimise button
    // Enter presses Aceptar; without it Enter in the code or description box
    // runs that box's search.
    bool aceptarConEnter = true;
    // The parent disappeared before the save, and the edited row did.
    QString mensajePadreDesaparecido = QStringLiteral("El registro ya no existe.");
    QString mensajeFilaDesaparecida = MensajeRegistroEliminado();
    // Columns of the link table between the quantity and the active flag
    // that the editor never shows (an import's module, referral or requesting
    // provider): a new row writes them NULL, an edited row keeps them.
    QStringList columnasConservadas;
    // A code typed without picking an entry, where the pair refuses it.
    QString mensajeSinElegir = QStringLiteral("Debe seleccionar un item de la lista");
    // Every way of closing (Cerrar, the close box, Esc, the end of an edit):
    // what the record window does then (its mode, its discharge button),
    // which reads the record's mode (RegistroDetalle::modo) to leave a
    // record being deleted or viewed alone.
    std::function<void()> AlCerrar;
};

// An editor of an outpatient visit's rows (tablaPadre AMBULATORIO or
// AMBULATORIOPSI), its link table keyed by c_ambulatorio.
ConfigEditorDetalle ConfigEditorDeAmbulatorio(const QString &tablaPadre, const QString &nombre, const QString &titulo,
                                              int ancho, int alto, const QString &tablaEnlace);
// An editor of a stay's rows (tablaPadre INTERNACION or INTERNACIONPSI), its
// link table keyed by C_INTERNACION; it has no minimise button.
ConfigEditorDetalle ConfigEditorDeEstadia(const QString &tablaPadre, const QString &nombre, const QString &titulo,
                                          int ancho, int alto, const QString &tablaEnlace);

class EditorDetalle : public VentanaMdi {
    Q_OBJECT
public:
    explicit EditorDetalle(ConfigEditorDetalle config, QWidget *padre = nullptr);

    QString strAccion;
    QString strConexion;
    QString NombreObjeto;
    RegistroDetalle registro;

    QPushButton *cmdAceptar = nullptr;
    QPushButton *cmdCancelar = nullptr;

    const ConfigEditorDetalle &config() const { return m_config; }

    // Accept: the save.
    void cmdAceptar_Click();
    // After its opener handed it a row (Recibir): an editor already shown
    // reads that row now, so that a change another workstation makes before
    // the clerk's Aceptar is refused, never taken for the row as handed.
    void FilaEntregada();

protected:
    void AlCargar() override;
    void AlDescargar() override;
    // "Editar": the edited row is read as the editor is shown, once per
    // opening; the save refuses it when another workstation changed it since.
    void showEvent(QShowEvent *e) override;

    // Adds the Aceptar and Cerrar buttons below the given content.
    void ArmarBotones(QWidget *contenido);
    // A "&Limpiar" button between Aceptar and Cerrar, in tab order too, that
    // runs alPulsar.
    QPushButton *AgregarBotonLimpiar(std::function<void()> alPulsar);
    // The code and description pair of the editors, made one after the other
    // so they follow in tab order.
    void CrearCamposCodigo(QWidget *marco, int anchoDescripcion, Combo *&codigo, Combo *&descripcion,
                           QToolButton *(&busca)[2]);
    // The pair on rows fila and fila + 1 of the grid, the code's search button
    // beside the code, not at the row's end.
    void UbicarCamposCodigo(QGridLayout *g, int fila, const std::function<QLabel *(const QString &)> &etiqueta,
                            Combo *codigo, Combo *descripcion, QToolButton *const (&busca)[2]);
    // The pair's lookups, on the editor's connection and under its object
    // name unless the settings name one.
    ParCodigo *UnirCamposCodigo(ConfigParCodigo cp, Combo *codigo, Combo *descripcion, QToolButton *const (&busca)[2],
                                std::function<void()> alFallar);
    // The editor's own load steps (after the size, place and connection string).
    virtual void Cargado() {}
    // The checks with the user, before the transaction; false stops the save.
    virtual bool PrepararGuardado() = 0;
    // The key of the edited row in the link table (condition and values, the
    // parent's key included); empty: no row to look for.
    virtual QString CondicionFilaEditada(QVariantList &parametros) const = 0;
    // "Editar", inside the save after the write: the key the write left the
    // row under (a changed code, date or hour moves it); by default the
    // edited row's.
    virtual QString CondicionFilaEscrita(QVariantList &parametros) const { return CondicionFilaEditada(parametros); }
    // Taken at the same moment: what makes an editor of this kind edit the
    // row under that key (its fields naming the edited row), run once a save
    // left unknown is learnt stored on the editor still on that row, or on
    // one opened since on that row as it was; nothing by default.
    virtual std::function<void(EditorDetalle &)> EditarFilaEscrita() { return {}; }
    // Inside the transaction, the parent locked and the edited row found:
    // the checks again and the write. False with rechazo set refuses the save;
    // false without it is a failure (the save runner reports it).
    virtual bool Escribir(Conexion &conexion, RechazoGuardado &rechazo) = 0;
    // The rows the row to write names (the code chosen, the professional...),
    // held and checked alive inside the transaction, after the parent and
    // the edited row and before Escribir: one gone meanwhile refuses the save
    // as a row deleted at another workstation.
    virtual QList<Referencia> Referencias() const { return {}; }
    // "Editar": what the editor shows of the edited row's columns, in the
    // stored form (a date as a date, a number or text as its text), taken
    // from the list it was opened from. A list older than the row it showed
    // (another workstation saved the row since) is told apart by these: the
    // save is refused as for a change made while the editor was open.
    virtual QList<QPair<QString, QVariant>> ValoresMostrados() const { return {}; }
    // True when the editor shows what fila (the edited row as read) holds;
    // by default every ValoresMostrados column matches.
    virtual bool MuestraLaFila(const RegistroLeido &fila) const;
    // After a committed save, before the grid is rebuilt: the editor's clearing.
    virtual void TrasGuardar() {}
    // Where a new entry saved leaves the focus for the next one: by default
    // (nullptr) the first field, as the editor opened; an editor that keeps
    // the first fields' values for the next entry names the one to fill.
    virtual QWidget *CampoDeLaSiguiente() const { return nullptr; }
    // After a save that was refused or failed.
    virtual void TrasFallo() {}

    qint64 Clave() const { return registro.clave ? registro.clave() : 0; }
    // "Editar": a column of the edited row as read when the editor was given
    // it; nothing for a new row (see Referencia::SalvoLeido).
    QVariant ValorLeido(const QString &columna) const;
    QString FechaRegistro() const { return registro.fecha ? registro.fecha() : QString(); }
    // A gateway on the connection with the editor's object name.
    void Preparar(Prestacion &p, Conexion &conexion) const;
    // Rows of the link table under a condition, read with a lock (the latest
    // committed state); -1 when the read failed.
    int ContarEnlace(Conexion &conexion, const QString &condicion, const QVariantList &parametros) const;
    // The parent's row read again inside the save, where it is locked: the
    // given columns (a select list of the parent's table) as texts, NULL as
    // empty; no values when the row is gone. False when the reading failed.
    bool LeerPadre(Conexion &conexion, const QString &columnas, QStringList *valores) const;
    // The values of columnasConservadas to write: NULL each for a new row,
    // the edited row's stored values otherwise. False when the reading failed.
    bool ValoresConservados(Conexion &conexion, QVariantList *valores) const;

private:
    // MovidaAntes: the row the editor was opened on, from the record's list
    // as it was before, was moved to another key by the window's own earlier
    // save, learnt stored since; whatever is under the old key now is not it.
    enum class EstadoFila { Igual, Modificada, Eliminada, MovidaAntes, PadreEliminado, Fallo };
    // The parent and, in "Editar", the edited row against what the editor
    // read: with bloqueando inside the save (the rows stay locked), without
    // it before the checks that ask the user, so that a refusal names its
    // real cause first.
    EstadoFila Estado(Conexion &conexion, bool bloqueando) const;
    // False when the reading failed (reported); a row gone is read as none.
    bool LeerFilaEditada();
    // In "Editar", the row handed over when it is not the one read.
    void LeerSiOtraFila();
    // The row read is the one the editor now edits (an open editor may be
    // given another row of its list without being shown again).
    bool FilaLeidaEsLaEditada() const;
    // After a refusal for the parent's or the row's state: a row another
    // workstation changed closes the editor, its list rebuilt.
    void TrasRechazoPorEstado(EstadoFila estado);
    // "Editar", inside the save after the write: the edited row as this save
    // leaves it, read under the key the write left (empty when no row is
    // there), and that key.
    bool LeerEscrita(Conexion &conexion, RegistroLeido *escrita, QVariantList *clave) const;
    // After a save left unknown: once learnt stored, the editor still on its
    // row, or one of that record opened since on the row the save moved,
    // edits the row under the key the save left and holds escrita as read,
    // as after a save of its own; one opened since on that row where the key
    // did not move takes the row it read for this save's own; an editor given
    // another row keeps it. The move is noted for a deletion from the list as
    // it was (AnotarFilaMovida), and the record's list is read again.
    void SeguirGuardadoIncierto(const RegistroLeido &escrita, const QVariantList &claveEscrita,
                                const std::function<void(EditorDetalle &)> &editarEscrita);
    // Once that save is learnt stored: this editor, on the row it had before
    // it or opened since on that row as the record's list still showed it
    // (primera: the row as the save first read it, under clave; lectura: the
    // last list read before the save), edits the row under the key the save
    // left (claveEscrita), escrita held as read. True when it did.
    bool SeguirFilaMovida(const RegistroLeido &primera, const QVariantList &clave, quint64 lectura,
                          const RegistroLeido &escrita, const QVariantList &claveEscrita,
                          const std::function<void(EditorDetalle &)> &editar);

    ConfigEditorDetalle m_config;
    // The edited row, every column, as read when the editor was shown.
    RegistroLeido m_fila;
    bool m_filaLeida = false;
    // The key of the row read (the parameters of CondicionFilaEditada), and
    // that condition.
    QVariantList m_claveLeida;
    QString m_condicionLeida;
    // What the editor showed was not what the row held when it was read.
    bool m_filaDesfasada = false;
    // The read of the record's list the row read was chosen from.
    quint64 m_lecturaLista = 0;
};

// What takes its work as one row shape (Fila) from the window that opens it:
// every opener, of either family, hands it over the same way, once the editor
// is loaded and before it shows: Recibir, with the action ("Nuevo" or
// "Editar") and, for "Editar", the row as typed values (a "Nuevo" passes an
// empty row unless the row type says what a new one starts with). A kind
// that keeps more of the row overrides it and calls the base first.
template <class Fila>
class ReceptorDe {
public:
    virtual ~ReceptorDe() = default;

    virtual void Recibir(const QString &accion, const Fila &fila) = 0;
};

// A detail editor of one row shape.
template <class Fila>
class EditorDetalleDe : public EditorDetalle, public ReceptorDe<Fila> {
public:
    using EditorDetalle::EditorDetalle;
};

} // namespace vrd
