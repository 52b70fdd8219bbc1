#pragma once
// The performed-practice editor of a service record: a practice of the
// provider's nomenclator modules performed at a date and hour, with a
// quantity and, where the record has them, a service modality with its order
// number. The modality is stored as its id; the one whose id is 2 is given by
// order: it needs an order number, and its practices are the whole catalogue.
// A record holds a practice once per minute.

#include "services/editors/editordetalle.h"
#include "services/shared/parcodigo.h"

#include <QDateTime>

class QGroupBox;
class QLabel;
class QToolButton;

namespace vrd {

class CajaMascara;
class CajaTexto;
class Combo;

inline constexpr int kModalidadPorOrden = 2;

struct ConfigRealizadas {
    ConfigEditorDetalle editor;
    ConfigParCodigo par; // the check and the pair's settings; the source is the modules'
    // The visit's editor uses conModalidad, hora24GuardaEnElActo and
    // mensajeDuplicado of the settings below and leaves the rest at their
    // defaults. sinModulosTodos is read by no code yet.
    // A provider without modules: nothing to offer, or every module's practices.
    bool sinModulosTodos = false;
    bool conModalidad = true; // modality and order number
    // A professional of the current provider: the active ones are listed (one
    // alone is chosen at load), one is required and a deactivated one refused;
    // it stays chosen for the next row. What it stands for is columnaProfesional's:
    // - empty: the professional who performed it. The link rows then carry
    //   provider, professional and diagnosis, a row is keyed by its own
    //   ni_codpresta too, and an edit that changes nothing is refused;
    // - a column's name: the requesting professional, written to that column
    //   after the kept columns (ConfigEditorDetalle::columnasConservadas), the
    //   row otherwise laid out as without a professional; a change of the
    //   professional alone is a change.
    bool conProfesional = false;
    QString columnaProfesional;
    QString objetoProfesional = QStringLiteral("CboProfesional"); // the list's object name
    // The professional checked before every other field, its absence reported
    // as "El Profesional" without moving the focus.
    bool profesionalPrimero = false;
    // The record's own diagnoses as a second pair.
    bool conParDiagnostico = false;
    ConfigParCodigo parDiagnostico; // the record's diagnoses (every row, whatever was typed)
    // Their link table (keyed by the record's link column): the save holds
    // the chosen diagnosis's rows there and refuses, as a row deleted
    // elsewhere, one the record no longer lists.
    QString tablaDiagnosticos;
    // "24:00" at Accept: shown as "00:00" and saved only at a second Accept,
    // or saved at once as 00:00 of that date.
    bool hora24GuardaEnElActo = false;
    // The date and hour: not before the record's date (and hour, when it has
    // one), and with fechaHastaElFin not after its end either, to the minute.
    bool fechaHastaElFin = false;
    // With fechaHastaElFin, the bounds by whole days instead: the date box
    // starts on the record's date, a day after the end is refused at Accept
    // with the leaving step's message, and the minute messages below go unused.
    bool fechaPorDia = false;
    QString mensajeAntesDelRegistro, mensajeDespuesDelRegistro;
    int estiloAntesDelRegistro = 0; // the minute bound's early box (vbOKOnly)
    // With fechaHastaElFin, the record's start date, start hour, end date and
    // end hour as a select list of its table: the save reads them again under
    // the record's lock (another workstation may have moved the discharge
    // since the editor checked the date) and refuses a date now outside.
    QString columnasFechasRegistro;
    QString mensajeDuplicado = QStringLiteral("Ya existe la Práctica");
    int estiloDuplicado = 0; // its box's buttons and icon (vbOKOnly)
    // A new row's duplicate: "%1" stands for the practice's description; empty: mensajeDuplicado.
    QString mensajeDuplicadoNuevo;
    QString mensajeSinCambios = QStringLiteral("La Práctica no tiene cambios");
    QString mensajeNoExiste = QStringLiteral("No existe la Práctica");
    // The buttons and icon of the "Debe completar " boxes of the fields.
    int estiloFalta = 0; // vbOKOnly
    // An empty or impossible date at Accept: its box, and whether an empty
    // date of a stay gets that box too rather than " Debe Informar …".
    QString mensajeFechaInvalida = QStringLiteral("Fecha Inválida.");
    int estiloFechaInvalida = 0; // vbOKOnly
    bool fechaVaciaComoInvalida = false;
    // The names "Debe completar " reports: practice code, description, quantity.
    QStringList nombresCampos = {QStringLiteral("el Código"), QStringLiteral("la Descripción"),
                                 QStringLiteral("la Cantidad")};
    // The hour box's leaving step: with these set, an hour above 23 or
    // minutes above 59 clear the box with their own message; empty: the
    // format message, the box left as typed.
    QString mensajeHoraMayor, mensajeMinutosMayor;
    // After a new row: only the practice is cleared and the quantity set to 1
    // (modality, order number, date, hour and professional stay for the next).
    bool conservaTrasNuevo = false;
};

// The performed practices of a stay: any practice, and a diagnosis among the
// stay's own (read through its link table, whose parent key is C_INTERNACION).
ConfigRealizadas ConfigRealizadasDeEstadia(const QString &diagnosticosDeLaEstadia);

// The row a performed-practice editor is handed for "Editar": its practice,
// moment, quantity, modality (its id, 0 none) and order number and, where the
// rows carry them, its prestation type, its professional (by code, or by the
// name a list shows) and one of the record's diagnoses (empty or 0: none).
struct FilaRealizada {
    QString codigo;
    QDateTime momento;
    QString cantidad;
    int modalidad = 0;
    QString orden;
    qint32 tipo = 0;
    qint32 profesional = 0;
    QString nombreProfesional;
    QString diagnostico;
};

class EditorPracticasRealizadas : public EditorDetalleDe<FilaRealizada> {
    Q_OBJECT
public:
    explicit EditorPracticasRealizadas(ConfigRealizadas config);

    QString intCodigo;        // "Editar": the edited row's code
    QString Fecha;            // "Editar": its date and hour, "dd/mm/yyyy HH:mm"
    qint32 codPrestaFila = 0; // "Editar" with a professional: the row's stored ni_codpresta
    bool blPorOrden = false;  // the chosen modality is given by order

    QGroupBox *fraMuestra;
    QLabel *Label8;
    Combo *cboModPrestacion;
    CajaTexto *txtNroOrden;
    Combo *cboCodigo, *CboDescripcion;
    QToolButton *CmdBusca[2];
    CajaTexto *TxtCantidad;
    CajaMascara *TxtFecha;
    QToolButton *ImageFecha;
    CajaMascara *txtHoraIng;
    Combo *CboProfesional = nullptr;                         // with a professional only
    Combo *cboCodigoD = nullptr, *cboDescripcionD = nullptr; // with the diagnosis pair only
    ParCodigo *par;
    ParCodigo *parD = nullptr;

    void ArmarCombo(int indice) { par->ArmarCombo(indice); }
    // Chooses the modality with that id (none when absent).
    void ElegirModalidad(int id);
    // "Editar": the row shown (its type kept as codPrestaFila) and, where the
    // professional is the row's own, its professional chosen; with the
    // diagnosis pair, the record's diagnoses listed with the row's chosen.
    void Recibir(const QString &accion, const FilaRealizada &fila) override;
    // The row's values shown: code, "dd/mm/yyyy HH:mm", quantity, modality
    // id, order number (a copy starts from them too).
    void MostrarFila(const QString &codigo, const QString &fechaHora, const QString &cantidad, int modalidad,
                     const QString &orden);
    void LimpiarControles();
    // Chooses the professional of that code, or showing that name (none when absent).
    void ElegirProfesional(qint32 id);
    void ElegirProfesional(const QString &nombre);
    // Lists the record's diagnoses and chooses the entry of that code (the
    // first entry when empty).
    void ArmarCombo2(const QString &codigo = QString());
    // A copied row as a new row's start: its practice (of its own prestation
    // type), diagnosis and professional; quantity 1, no day, hour 00:00.
    void MostrarCopia(const QString &codigo, qint32 tipo, const QString &diagnostico, qint32 profesional);

    // The leaving steps of the date and hour boxes.
    void TxtFecha_LostFocus();
    void txtHoraIng_LostFocus();

protected:
    void Cargado() override;
    void AlActivar() override;
    // The practice pair shows a stored row's code (MostrarFila); a kind whose
    // rows may hold a practice its searches do not offer shows it otherwise.
    virtual void MostrarPractica(const QString &codigo) { par->MostrarCodigo(codigo); }
    bool PrepararGuardado() override;
    QString CondicionFilaEditada(QVariantList &parametros) const override;
    QString CondicionFilaEscrita(QVariantList &parametros) const override;
    QString CondicionFila(qint32 tipo, const QString &codigo, const QDateTime &fechaHora,
                          QVariantList &parametros) const;
    std::function<void(EditorDetalle &)> EditarFilaEscrita() override;
    QList<QPair<QString, QVariant>> ValoresMostrados() const override;
    bool Escribir(Conexion &conexion, RechazoGuardado &rechazo) override;
    QList<Referencia> Referencias() const override;
    void TrasGuardar() override;
    QWidget *CampoDeLaSiguiente() const override;

private:
    void cboModPrestacion_Click();
    FuenteCatalogo Fuente() const;
    // The practices offered are the provider's modules' (not the whole catalogue).
    bool SoloDelPrestador() const;
    // What the box of a search that found none of the offered practices says
    // they are, and where they come from.
    OfertaCatalogo Oferta() const;
    int ModalidadElegida() const;

    // The professional is the row's own (with provider and diagnosis).
    bool ProfesionalActuante() const;
    // The save of a row with professional and diagnosis.
    bool Escribe(Conexion &conexion, RechazoGuardado &rechazo);
    // The date and hour against the record's bounds (texts as the record
    // window shows them or as stored); what to tell when outside, else nothing.
    RechazoGuardado FueraDelRegistro(const QDate &fecha, const QTime &hora, const QString &inicio,
                                     const QString &horaInicio, const QString &fin, const QString &horaFin) const;
    // Inside the save, the record locked: the date against its stored bounds.
    bool DentroDelRegistroGuardado(Conexion &conexion, RechazoGuardado &rechazo);

    ConfigRealizadas m_real;
    qint32 m_idD = 0;
    qint32 m_profesional = 0;
    VerificacionCodigo m_verificacion;
    qint32 m_id = 0;
    QDateTime m_fechaHora;
    QString m_orden;
    // "Editar": the quantity the list showed for the row.
    QString m_cantidadMostrada;
};

} // namespace vrd
