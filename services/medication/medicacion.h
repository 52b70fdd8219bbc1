#pragma once
// One medication entry (a MEDICACION row and its link row to a stay or an
// episode) as every writer stores it: the editor, the repetition plan. No
// widgets here; the functions run inside the caller's transaction (a body of
// EjecutarGuardado) and never ask or tell the user anything.
//
//   EjecutarGuardado(*con, [&] {
//       resultado = InsertarMedicacion(*con, variante, padre, entrada, &clave);
//       return resultado == ResultadoMedicacion::Guardado;   // anything else rolls back
//   }, objeto);
//   if (resultado == ResultadoMedicacion::Duplicado) ... tell the user ...
//
// Rule of one parent: no two entries name the same drug (the same monodrug,
// or the same medicine key pair, both halves) at the same date and hour. The
// test runs after the MEDICACION key lock, as a locking read, so two
// workstations storing the same drug and moment meet on the lock and the
// second one sees the first one's row. It reaches the entries through the
// parent's link rows alone: an entry of another parent, which a correction
// there holds while it waits for that same key lock, is never read.

#include "core/filaescrita.h"
#include "core/registroleido.h"
#include "services/medication/entradamedicacion.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace vrd {

class Conexion;

// The link table of a variant and its parent key column.
struct EnlaceMedicacion {
    QString tabla;        // MEDICACIONXINTERNACION, MEDICACIONXINTERNACIONPSI, MEDICACIONXAMBULATORIOPSI
    QString columnaPadre; // C_INTERNACION or C_AMBULATORIO
    QString tablaPadre;   // INTERNACION, INTERNACIONPSI, AMBULATORIOPSI
    QString indicePadre;  // the link table's index on columnaPadre
};
EnlaceMedicacion EnlaceDe(VarianteMedicacion variante);

struct EntradaMedicacion {
    bool medicamento = false; // true: a commercial medicine; false: a monodrug
    qint32 monodroga = 0;     // C_MONODROGA of a monodrug entry
    qint32 codPresta = 0;     // NI_CODPRESTA of a medicine entry
    QString codPrestacion;    // VCH_CODPRESTACION of a medicine entry, as stored (leading zeros kept)
    QString dosis;            // "12.5": up to three whole digits and two decimals
    QDate fecha;
    QString hora; // "HH:MM"
    // Monodrug only. An empty optional stores NULL (the plan's "NO CLASIFICADA");
    // the editor's defaults, when nothing is chosen, are "1" and the codes 1.
    std::optional<QString> potencia = QStringLiteral("1");
    std::optional<qint32> unidadPotencia = 1;
    std::optional<qint32> forma = 1;
    std::optional<qint32> tipoUnidad = 1;
};

enum class ResultadoMedicacion {
    Guardado,
    Duplicado,       // the parent already holds the drug at that date and hour
    NoEncontrado,    // the entry to correct is no longer stored (deleted from another workstation)
    Modificado,      // a column the editor showed holds something else now (corrected at another workstation)
    NoAdmitido,      // a value the row cannot hold (a dose out of form, no medicine code)
    SinPadre,        // the stay or episode is no longer stored (deleted from another workstation)
    AntesDelPadre,   // before the stay's admission or the episode's start, as stored now
    DespuesDelPadre, // after the stay's discharge or the episode's end, as stored now
    Fallo,           // a gateway failure, already handed to the save runner
};

// The MEDICACION value list: 13 values for a monodrug, 9 for a medicine
// (the last four columns, 9 to 12 counting from 0, left alone), or 13 with
// those four NULL when anularMonodroga (a monodrug entry corrected into a
// medicine).
FilaEscrita ValoresMedicacion(qint32 clave, const EntradaMedicacion &entrada, bool anularMonodroga = false);

// The dose as stored ("12.5", "0.5", "7"), or the empty text when the typed
// text is not up to three whole digits with up to two decimals.
QString NormalizarDosis(const QString &texto);

// The parent's entries naming the entry's drug at its date and hour, other
// than excluida; read FOR UPDATE when bloquear (inside a transaction). -1 on a
// failure (reported by the gateway, or handed to the save runner).
qint32 ContarDuplicadosMedicacion(Conexion &con, VarianteMedicacion variante, qint64 padre,
                                  const EntradaMedicacion &entrada, qint32 excluida = 0, bool bloquear = true);

// Stores one new entry of the parent: the key lock and MAX+1, the parent row
// (read locked: a parent deleted meanwhile takes no entry, whose link would
// pass to the next stay or episode given its key), the duplicate test, the
// MEDICACION row and its link row (active flag 1). The entry must lie within
// the parent's dates as read under that lock (a discharge moved earlier at
// another workstation after the editor checked them). On Guardado the
// new key is left in *clave. Must run inside the caller's transaction.
ResultadoMedicacion InsertarMedicacion(Conexion &con, VarianteMedicacion variante, qint64 padre,
                                       const EntradaMedicacion &entrada, qint32 *clave = nullptr);

// The MEDICACION columns the editor shows (the kind of drug, the drug, its
// presentation, the dose, the date and the hour), each of which a correction
// writes from the screen.
QStringList ColumnasMedicacionMostradas();

// Corrects the stored entry clave of the parent. After the parent, locked,
// the entry is locked by its key and its link to the parent, and every column
// the editor showed must still hold what it read (leida, the entry's
// ColumnasMedicacionMostradas as read): otherwise nothing is written. Then the
// parent's dates as for a new entry, the duplicate test (other entries only)
// and the update. A monodrug entry turned into a medicine gets NULL potency
// and codes; a medicine entry corrected keeps them. The link row is not
// touched. Must run inside the caller's transaction.
ResultadoMedicacion ActualizarMedicacion(Conexion &con, VarianteMedicacion variante, qint64 padre, qint32 clave,
                                         const RegistroLeido &leida, const EntradaMedicacion &nueva);

} // namespace vrd
