#pragma once
// The cut of a sectioned import file into items, the way its readers read it.
//
// Line ends and commas separate items, blanks before an item are skipped, an
// item that begins with a double quote runs to the next one (commas and
// semicolons inside stay) and the rest of its line up to the next comma is
// dropped. Unquoted items lose their trailing blanks. An unquoted record line
// is cut at its commas only when every piece is a record of its section's
// field count (a section's name before its records and empty pieces aside):
// otherwise a comma is part of a field and the line is one item (unless a
// piece opens a quote). An empty line, or one holding only empty items (""
// or ","), gives no item: it neither ends a section nor starts one, and it is
// refused.
//
// A line is read whole or not at all: when the cut refuses anything of it,
// none of its items is given, and the reading goes on with the next line. It
// refuses a double quote that no later one closes (it would take the rest of
// the file), one closed on a later line with text after the closing quote (a
// stray quote that met the quote opening a later record: it would swallow the
// lines between), text after a closing quote (it would be dropped unseen), a
// control character (a NUL, a form feed; a line break inside quotes is text),
// and a record whose field count is not its section's (the first record of an
// episode block is left to its stage). Lines tied by an item that runs over
// several of them are refused together.
//
//   FuenteTexto f(texto);
//   CorteArchivo corte(f, {});
//   for (ItemCortado it; corte.Siguiente(it);) ...

#include "exchange/emulation/fuentetexto.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace vrd {

// Why lines were not read; Omitida is a note, not a loss: lines of a section
// no import reads.
enum class MotivoRechazo { Comillas, Campos, Control, SinDatos, SinLeer, TrasComillas, Omitida };

// Where a cut stands before an item: the cut started there gives that item
// and the ones after it again.
struct CursorCorte {
    qint64 pos = 0;
    qint64 posLinea = 0;    // line ends are counted up to here
    qint64 lineas = 0;      // line ends before posLinea
    qint64 inicioLinea = 0; // where the line holding posLinea starts
    QString seccion;        // the last name item
    bool primeroDeBloque = false;
};

struct ItemCortado {
    QString texto;
    qint64 linea = 0;       // the line it starts on, from 1
    qint64 hasta = 0;       // the line it ends on (a quoted line break runs it over several)
    qint64 inicioLinea = 0; // where that line starts
    int separadores = 0;    // its ";"
    CursorCorte antes;
};

// A name item in upper case, as block names and end lines compare; empty for
// a record, or for an item too long to be a name (a line of megabytes is not
// copied again).
QString NombreEnMayusculas(const ItemCortado &it);

// Lines the cut refused: numero to hasta (one line but when an item ran over
// several).
struct RechazoCorte {
    MotivoRechazo motivo = MotivoRechazo::Comillas;
    qint64 numero = 0;
    qint64 hasta = 0;
    qint64 inicio = 0; // where line numero starts
    QString seccion;   // the last name item before it
    QString detalle;   // Control: the character's name
    int campo = -1;    // Control: the field that holds it, from 0 (-1: a line without fields)
};

class CorteArchivo {
public:
    // sinCuenta: sections whose records have no field count to miss.
    CorteArchivo(FuenteTexto &fuente, QStringList sinCuenta, const CursorCorte &desde = {});

    // The next item; false at the file's end.
    bool Siguiente(ItemCortado &item);
    // Told of each refusal as it is found, in line order.
    std::function<void(const RechazoCorte &)> alRechazar;

    // Whether a name opens an episode block, whose first record is left to its stage.
    static bool EsBloque(const QString &nombre);

private:
    bool Paso();
    void AbrirGrupo(qint64 linea);
    void CerrarGrupo();
    void Rechazar(MotivoRechazo motivo, const QString &detalle = QString(), int campo = -1);
    bool FinDeLinea(qint64 k);
    // The start of the line after the one that holds position i.
    qint64 SiguienteLinea(qint64 i);
    bool HayFinDeLinea(qint64 desde, qint64 hasta);
    // The line (from 1) that holds position p, and where it starts; p never goes back.
    qint64 LineaEn(qint64 p);
    bool Registro(const QString &item, qint64 inicioItem, qint64 linea, qint64 inicioLinea, bool trasComa);

    FuenteTexto &m_f;
    QStringList m_sinCuenta;
    qint64 m_i = 0;
    qint64 m_posLinea = 0;
    qint64 m_lineas = 0;
    qint64 m_inicioLineaActual = 0;
    QString m_seccion;
    bool m_primero = false;

    // The items of the lines at hand, given once their last line is read whole.
    bool m_grupoAbierto = false;
    qint64 m_grupoDesde = 0;
    qint64 m_grupoHasta = 0; // the line where the group's last item ended
    qint64 m_grupoInicio = 0;
    QString m_seccionGrupo;
    bool m_primeroGrupo = false;
    bool m_grupoVacio = false; // it held empty items
    std::optional<RechazoCorte> m_rechazo;
    QList<ItemCortado> m_grupo;

    QList<ItemCortado> m_salida;
    qsizetype m_sigue = 0;
};

} // namespace vrd
