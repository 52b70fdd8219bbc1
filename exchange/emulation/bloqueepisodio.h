#pragma once
// The episode blocks of an emulation file (ambulatory visits, stays,
// psychiatric episodes and stays) share one way of working: the block's first
// line is the episode, checked in a fixed order, tested against the stored
// episodes and written under a new key; then its child sections, each line
// checked and written on its own. One driver does that work; each kind of
// block is a table of settings (TipoEpisodio) with the few rules of its own.
//
// Check functions see the line's fields as read (EstadoBloque::c) and may set
// the block's codes (network, provider, professional) for the row builders.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

namespace vrd {

class CorridaEmulacion;
class EMU;

struct EstadoBloque {
    CorridaEmulacion &corrida;
    EMU &emu;
    QStringList &c;            // the line at hand, as read
    QString linea;             // the line at hand, as read (log text)
    QString episodio;          // the block's episode line
    qint32 clave = 0;          // the episode's new key
    qint32 red = 0;            // network code (0: none)
    qint32 prestador = 0;      // the installation's provider
    qint32 profesional = 0;    // the episode's, or the child line's, professional
    qint32 prestadorLinea = 0; // a child line's provider
    // The fields the entry of a failed check names, when the check tells
    // which of its fields failed (cleared before each check).
    QList<int> fallidos;
};

// How a failed check writes its entry.
enum class FormaEntrada {
    ConLinea,       // message, CR LF, the line at hand
    ConEpisodio,    // message, CR LF, the block's episode line
    Pegada,         // message and line with no break between them
    Sola,           // the message alone
    ConProfesional, // the message and the professional code, nothing else
};

struct Chequeo {
    QString mensaje;
    std::function<bool(EstadoBloque &)> pasa;
    FormaEntrada forma = FormaEntrada::ConLinea;
    QString titulo;           // empty: the section's title
    bool advertencia = false; // to the warnings log
    bool rechaza = true;      // false: the entry is written and the line goes on
    bool repeticion = false;  // a test against the block's own stored rows
    // The fields the check reads: its entry names each with its value (or
    // those the check set in EstadoBloque::fallidos).
    QList<int> campos = {};
};

struct SeccionHija {
    QString nombre; // the child section in the block
    QString titulo; // the log title of its entries
    int total = -1; // PgBar before it (-1: left as it is)
    QList<Chequeo> chequeos;
    QString tabla;
    // The row without anything the driver adds: for a plain row every value,
    // the episode key included; for a medication row the values after the
    // medication key.
    std::function<QStringList(EstadoBloque &, const QStringList &v)> fila;
    // True: the row takes the fields trimmed, an empty one as NULL. False:
    // the fields as read, blanks kept; an empty field becomes NULL only in a
    // date or number column, which an empty text cannot fill.
    bool completaNull = true;
    // False when a later check of the stage reads the section's table: its
    // rows are written at once instead of waiting to go many to a statement.
    bool diferible = true;
    // Non-empty: the row is a MEDICACION row under its own new key, written
    // together with its link row in this table (medication key, episode key, "1").
    QString tablaEnlace;
};

struct PruebaDuplicado {
    QString tabla;     // the episode table
    QString condicion; // "?" bound to the values below
    std::function<QVariantList(EstadoBloque &)> valores;
    QString mensaje;
    QList<int> campos; // the episode line's fields the test reads, named in its entry
};

struct TipoEpisodio {
    QString bloque;          // block name, and the episode entries' title
    QList<Chequeo> chequeos; // the episode checks and look-ups, in order
    PruebaDuplicado duplicado;
    int campoBeneficio = -1; // the episode line's beneficiary (benefit, kinship), set by its check
    int campoParentesco = -1;
    QString tabla; // the episode table
    QString columnaClave;
    // The episode row after Completa_NULL on the fields (v), the new key in e.clave.
    std::function<QStringList(EstadoBloque &, const QStringList &v)> fila;
    int totalEscrito = -1;       // PgBar once the episode row is written
    int totalFin = -1;           // PgBar when the stage ends
    QList<SeccionHija> hijas;    // in their fixed order
    bool registroActual = false; // keeps strRegistroActual with the section at hand
};

// The kinds of block, as the run works them.
TipoEpisodio TipoAmbulatorio();
TipoEpisodio TipoInternacion();
TipoEpisodio TipoAmbulatorioPsi();
TipoEpisodio TipoInternacionPsi();

// The parts of the kinds' tables that several kinds share.
namespace episodio {
// A date of a file field in any of the forms the converter reads (with or
// without time), as the child checks take it.
bool FechaValida(const QString &texto);
// The date of a file field as a value for the duplicate tests (null when it
// is not a date).
QVariant FechaValor(const QString &texto);
} // namespace episodio

} // namespace vrd
