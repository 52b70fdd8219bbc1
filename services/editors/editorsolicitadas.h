#pragma once
// The requested-practice editor of a service record: a catalogue practice
// requested during the record, with a quantity. A record holds each practice
// code once. Where the date is the record's own (a visit) the date box only
// shows it; where it is a day within the stay or episode it is typed and
// checked against the record's bounds.

#include "services/editors/editordetalle.h"
#include "services/shared/parcodigo.h"

#include <QDate>

class QGroupBox;
class QToolButton;

namespace vrd {

class CajaMascara;
class CajaTexto;
class Combo;

struct ConfigSolicitadas {
    ConfigEditorDetalle editor;
    ConfigParCodigo par; // the PRACTICA pair (its filter: none, ni_codpresta 1, codes "33...")
    // The visit's editor leaves the settings below at their defaults.
    // The date written: the record's date as shown, or the day typed within
    // the record's bounds (not before its date, not after its end when it
    // has one; days only), refused with the two messages below.
    enum class Fecha { DelRegistro, DentroDelRegistro };
    Fecha fecha = Fecha::DelRegistro;
    QString mensajeAntesDelRegistro, mensajeDespuesDelRegistro;
    int estiloFueraDelRegistro = 0; // their boxes' buttons and icon (vbOKOnly)
    // The date box's object name, and whether its button opens the date
    // picker (the stays' editors name it as their windows do and let the
    // day be picked as well as typed).
    QString nombreFecha = QStringLiteral("TxtFecha");
    bool fechaConSelector = false;
    // With DentroDelRegistro, the record's start and end dates as a select
    // list of its table: the save reads them again under the record's lock
    // (another workstation may have moved the discharge since the editor
    // checked the day) and refuses a day now outside.
    QString columnasFechasRegistro;
    // A day within the record that opens on the record's own date.
    bool empiezaEnLaFechaDelRegistro = false;
    // A requesting professional of the current provider (deactivated ones
    // refused). The link rows then carry provider, professional and the
    // referral provider, and a row is the practice of one professional of one
    // provider on one day: its full key finds it, and an edit may move it to
    // another day, code or professional that no other row holds. The stored
    // referral provider is kept.
    bool conProfesional = false;
    // With a professional: a practice is held once per day whatever the
    // professional and provider (the link table's key is stay, practice and day).
    bool duplicadoPorDia = false;
    // The names that "Debe completar " reports: code, description, quantity.
    QStringList nombresCampos = {QStringLiteral("el Código"), QStringLiteral("la Descripción"),
                                 QStringLiteral("la Cantidad")};
    QString mensajeNoExiste = QStringLiteral("No existe la Práctica");
    int estiloNoExiste = 0;       // vbOKOnly
    int estiloDuplicadoNuevo = 0; // vbOKOnly: a new row the record holds
    // The buttons and icon of the "Debe completar " boxes.
    int estiloFalta = 0; // vbOKOnly
    // With a professional: an empty date is reported last, as a missing
    // field ("Debe completar la Fecha de la Práctica"), rather than first.
    bool fechaFaltaAlFinal = false;
    // Non-empty: an empty or impossible date is one more missing field after
    // the quantity, "Debe completar " followed by this name.
    QString nombreFechaFalta;
};

// Any practice of the catalogue, by code or description.
ConfigParCodigo ParCatalogoPracticas();
// The psychiatric practices that the psychiatric windows request, as their
// search's box names them.
OfertaCatalogo OfertaPsiquiatrica();

// The row a requested-practice editor is handed for "Editar": its practice,
// day and quantity and, where the rows carry them, its provider, professional
// and referral provider (empty or 0: none).
struct FilaSolicitada {
    QString codigo;
    QDate dia;
    QString cantidad;
    QString prestador, derivacion;
    qint32 profesional = 0;
    qint32 tipo = 0; // the practice's prestation type, where the row's key holds it
};

class EditorPracticasSolicitadas : public EditorDetalleDe<FilaSolicitada> {
    Q_OBJECT
public:
    explicit EditorPracticasSolicitadas(ConfigSolicitadas config);

    QString intCodigo; // "Editar": the edited row's code
    QString Fecha;     // "Editar": the edited row's date, "dd/mm/yyyy"
    // "Editar" with a professional: the row's stored provider, professional
    // and referral provider (empty: none).
    QString prestadorFila, derivacionFila;
    qint32 profesionalFila = 0;

    QGroupBox *fraMuestra;
    Combo *cboCodigo, *CboDescripcion;
    QToolButton *CmdBusca[2];
    CajaTexto *TxtCantidad;
    CajaMascara *TxtFecha;
    QToolButton *ImageFecha;
    Combo *CboProfesional = nullptr; // with a professional only
    ParCodigo *par;

    void ArmarCombo(int indice) { par->ArmarCombo(indice); }
    // "Editar": the row's practice, day and quantity shown, and with a
    // professional, the row's stored provider, professional and referral
    // provider kept and its professional chosen.
    void Recibir(const QString &accion, const FilaSolicitada &fila) override;
    void LimpiarControles();
    // Chooses the professional with that code (none when absent).
    void ElegirProfesional(qint32 id);

protected:
    void Cargado() override;
    bool PrepararGuardado() override;
    QString CondicionFilaEditada(QVariantList &parametros) const override;
    QString CondicionFilaEscrita(QVariantList &parametros) const override;
    std::function<void(EditorDetalle &)> EditarFilaEscrita() override;
    // The nomenclator entry of the practice chosen, as the save writes it.
    qint32 IdElegido() const { return m_id; }
    QList<QPair<QString, QVariant>> ValoresMostrados() const override;
    bool Escribir(Conexion &conexion, RechazoGuardado &rechazo) override;
    QList<Referencia> Referencias() const override;
    void TrasGuardar() override;

private:
    bool EscribirConProfesional(Conexion &conexion, RechazoGuardado &rechazo);
    qint32 ProfesionalElegido() const;
    // The day against the record's start and end dates (texts as shown or as
    // stored): the message to show when outside, else empty.
    QString FueraDelRegistro(const QDate &dia, const QString &inicio, const QString &fin) const;

    ConfigSolicitadas m_sol;
    VerificacionCodigo m_verificacion;
    qint32 m_id = 0;
    QString m_fechaEscrita;
    // "Editar": the quantity the list showed for the row.
    QString m_cantidadMostrada;
};

} // namespace vrd
