#pragma once
// A stay's Aceptar and the whole order of its checks (ChequeosAceptarEstadia),
// run by VentanaEstadia::cmdAceptar_Click in two halves:
//
// - before the save's transaction, nothing locked, each refusal in its box:
//   1. the required fields (VentanaEstadia::ValidarCamposObligatorios);
//   2. what was typed (PrimerRechazoAceptar below): the dates and hours
//      still wrong when Aceptar runs (its Alt key skips the boxes' own
//      checks), the discharge entry, the working provider and the referring
//      CUIT; a function over the values the window read from its controls,
//      no widget;
//   3. the reads of stored rows: the discharge against the stay's stored
//      details (VentanaEstadia::ChequearEgreso) and the beneficiary lookup
//      (VentanaEstadia::BuscarAfiliado);
// - inside the transaction, no box: the checks of the kind's data module
//   against the stored stays; each refusal comes back in a ResultadoEstadia
//   and the window words it once the runner rolled back
//   (VentanaEstadia::MostrarRechazo).
//
// Steps 1 and 2 are VentanaEstadia::Validar, the step the episode base's
// Validar takes; the kinds differ only by their settings here.

#include <QList>
#include <QString>

namespace vrd {

// How a kind reads the admission hour.
enum class ReglaHoraIngreso {
    // A text of other than five characters is refused first ("El Formato para
    // la hora es HH:MM", the box set back to "00:00"); then the hour check,
    // followed by the kind's own box only for "24:00".
    CincoCaracteres,
    // The hour check, always followed by the kind's own box; an hour whose
    // first two characters pass 23 is refused too.
    HastaVeintitres,
};

// A kind's Aceptar: its checks and their messages, each where it runs.
struct ChequeosAceptarEstadia {
    // A mode that writes nothing still runs the required fields, the lookups
    // and the discharge requirement before the end state (else it goes
    // straight to the end state).
    bool revisaSinEscribir = false;
    // The beneficiary search button is off while steps 1 and 2 run and comes
    // back after their refusal; it stays off once they pass.
    bool bloqueaBusqueda = false;

    // 1. The required fields. The title of "Debe completar " and the missing
    // field; the admission date is asked first (else after the beneficiary);
    // the kinship typed is what precedes a "_" in its box (also as the save
    // writes it); an unknown kinship stops the checks (else it is only a
    // warning).
    QString tituloFaltante;
    bool ingresoPrimero = false;
    bool parentescoHastaGuion = false;
    bool parentescoDesconocidoDetiene = false;

    // 2. What was typed, in a mode that writes. The icon of "Fecha de Ingreso
    // Inválida." (also when the box is left).
    int iconoFechaIngreso = 0;
    ReglaHoraIngreso reglaHora = ReglaHoraIngreso::CincoCaracteres;
    // The refusal of a discharge date that is no date, and its style.
    QString textoFechaEgreso;
    int estiloFechaEgreso = 0;
    // The whole discharge entry: "24:00" taken as "00:00", its hour, after
    // the admission, a motive with a date and none without one.
    bool egresoCompleto = false;

    // 3. The reads: the discharge is checked against the stored details
    // before the beneficiary lookup (else after it).
    bool egresoAntesDelAfiliado = false;

    // Inside the transaction: the refusals whose words differ by kind, a stay
    // of the patient spanning the admission day, and the same stay again when
    // new.
    QString textoAnterior, textoMismaNueva;

    // After the commit: a new stay saved stays on screen to take its details
    // (no end state).
    bool nuevaSigueAbierta = false;
};

// What the checks read, as the window's controls hold it.
struct ValoresAceptarEstadia {
    QString fechaIngreso, horaIngreso; // the admission boxes' texts
    QString fechaEgreso, horaEgreso;   // the discharge boxes' texts
    bool egresoVacio = true;           // the discharge date box shows its empty mask
    bool motivoEgreso = false;         // a discharge motive is chosen
    QString prestador;                 // the working provider's code
    QString cuit;                      // the referring CUIT's box, where the kind has one:
                                       // when typed, it is stored checked and formatted
};

// The control a refusal speaks of.
enum class CampoAceptar { Ninguno, FechaIngreso, HoraIngreso, FechaEgreso, HoraEgreso, Cuit };

struct AvisoAceptar {
    QString texto;
    int estilo = 0;
    QString titulo;
    bool operator==(const AvisoAceptar &) const = default;
};

// The first refusal: its boxes in the order shown, then a control's text
// replaced (reescribe with texto), then the focus sent to a control.
struct RechazoAceptar {
    bool rechaza = false;
    QList<AvisoAceptar> avisos;
    CampoAceptar reescribe = CampoAceptar::Ninguno;
    QString texto;
    CampoAceptar foco = CampoAceptar::Ninguno;
};

// Runs the kind's checks in order over *v and answers the first refusal
// (rechaza false when all pass). What the checks settle is left in *v for the
// window to write back before it shows anything: a discharge hour "24:00" as
// "00:00", the CUIT formatted.
RechazoAceptar PrimerRechazoAceptar(const ChequeosAceptarEstadia &c, ValoresAceptarEstadia *v);

} // namespace vrd
