#pragma once
// What the saves of an episode (the ambulatory visit, the psychiatric
// outpatient episode) share, apart from any window: the refusal a save body
// leaves for its window to word after the rollback, the order-number check,
// the columns an edit keeps as stored, and the deletion of an episode with its
// detail rows. The bodies here run inside the save runner and never ask or
// tell the user anything.

#include "beneficiaries/afiliados.h"
#include "core/conexion.h"
#include "core/filaescrita.h"
#include "core/referencias.h"
#include "core/registroleido.h"
#include "core/textonulo.h"
#include "services/shared/reglaorden.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace vrd {

// The values every episode kind's save reads: the record, the working
// assignment, the start date and the beneficiary. Each kind's values add to it.
struct DatosEpisodio {
    qint64 clave = 0;             // the stored record (Editar)
    QString red, prestador, boca; // the working assignment
    qint64 profesional = 0;
    QString fechaAtencion; // start, "dd/mm/yyyy" as shown
    QString orden;         // as typed
    QString parentesco;    // the block's kinship as typed
    // A stored pair keeps its benefit number; a typed beneficiary is found or
    // created inside the save.
    bool afiliado = false;
    QString beneficioAfiliado;
    DatosAfiliado bloque;
    // Editar: the stored row's shown columns as the window read them, and
    // whether the window showed them from a list older than that reading.
    RegistroLeido leido;
    bool desfasado = false;
};

// A refusal found inside the transaction, for the window to word once the
// runner rolled back.
enum class RechazoEpisodio {
    Ninguno,
    Resolucion,     // the beneficiary resolution refused (resolucion.rechazo)
    Desaparecido,   // the record was deleted meanwhile
    Modificado,     // what the window shows was changed meanwhile at another workstation
    Duplicado,      // the patient has this very record already
    Abierto,        // the patient has an episode of this attention type without end
    Superpuesto,    // an episode of the patient spans the start date
    FechaPracticas, // a new start date that is no performed practice's day
    FechasDetalle,  // a detail row lies outside the episode (listaFuera, conFin)
};

// What a save body leaves for its window: the refusal, or the stored record's
// key, benefit number and resolved beneficiary.
struct ResultadoEpisodio {
    RechazoEpisodio rechazo = RechazoEpisodio::Ninguno;
    // FechasDetalle: the list holding the row (0 performed practices, 1
    // requested practices, 2 medication) and whether the episode has an end.
    int listaFuera = 0;
    bool conFin = false;
    // A deletion: the episode's own row could not be deleted (a failure the
    // runner reports, told apart for the window's own words).
    bool fallaEliminacion = false;
    qint64 clave = 0;
    QString beneficio;
    ResolucionAfiliado resolucion;
    // The stored row's shown columns as this save left them.
    RegistroLeido leido;
};

// How a kind stores the working network when there is none: the visit stores
// NULL for anything that is not a positive number, the episode only for "0"
// or nothing.
enum class ReglaRed { NulaSiNoPositiva, NulaSiCeroOVacia };

QVariant ValorRed(const QString &red, ReglaRed regla);

// The row's leading columns every kind stores alike, in column order: key,
// network, provider, point of care, professional, start date, the two columns
// the imports fill, modality, order number (trimmed), attention type, benefit
// number and kinship. Each kind appends its own.
FilaEscrita FilaEpisodio(const DatosEpisodio &d, qint64 clave, const QString &beneficio, ReglaRed red,
                          const QVariant &modalidad, const QVariant &tipoAtencion);

// Inside a save body: the beneficiary typed in the block found or created (or
// the stored one kept); a refusal of the resolution is left as Resolucion.
bool ResolverBeneficiarioEpisodio(Conexion &con, bool afiliado, const DatosAfiliado &datos,
                                  const OpcionesResolucion &opciones, const QString &actual,
                                  ResultadoEpisodio *resultado);

// How many of the professional's rows are deactivated (-1: the reading failed).
qint32 ProfesionalDesactivado(Conexion &con, qint64 profesional, const QString &objeto);

// Where a kind stores its episodes: the table, its key and the name its
// gateways report a failure under.
struct TablaEpisodio {
    QString tabla, columnaClave, objeto;
};

// Inside a save body, before anything else is locked: the beneficiary's
// AFILIADO row (the stored pair, or the one typed), so that two saves that
// check the beneficiary's other records queue there and the second sees what
// the first stored. Lock order everywhere: this row, then the record's own.
bool BloquearBeneficiarioEpisodio(Conexion &con, const DatosEpisodio &d);

// Inside a save body, after the beneficiary and before any check: the
// record's row locked and compared with the values the window read. A row
// gone meanwhile, or one whose shown columns another workstation changed, is
// refused as Desaparecido or Modificado (nothing written).
bool VerificarEpisodio(Conexion &con, const TablaEpisodio &t, const DatosEpisodio &d, ResultadoEpisodio *r);

// The rows every episode names: the working assignment's provider, point of
// care and network, and the professional.
QList<Referencia> ReferenciasEpisodio(const DatosEpisodio &d);

// Inside a save body, in the lock order of every save: the rows the new
// record names held and checked alive (a stored pair first, held for update;
// then ReferenciasEpisodio and the kind's codes), the beneficiary resolved up
// to its rows still to insert, then the key locks last, in one request with
// the reads that need them: the beneficiary's, the record's key (r->clave)
// and the kind's own checks (propias, given the benefit number; their
// answers in *leidas). Then the beneficiary's rows. False as the gateways,
// the references and the resolution answer.
bool EmpezarEpisodioNuevo(Conexion &con, const TablaEpisodio &t, const DatosEpisodio &d,
                          const OpcionesResolucion &opciones, const QList<Referencia> &codigos,
                          const std::function<QList<Conexion::LecturaBloqueada>(const QString &)> &propias,
                          QList<QVariantList> *leidas, ResultadoEpisodio *r);

// Inside a save body: the record's row (d.clave) locked, the beneficiary
// resolved as ResolverBeneficiarioEpisodio does, and the row rewritten with
// fila(the beneficiary's benefit number), where the columns this window
// never shows (columnas, at the positions posiciones) keep what the imports
// stored. A row gone meanwhile is refused as Desaparecido.
bool ReescribirEpisodio(Conexion &con, const TablaEpisodio &t, const DatosEpisodio &d,
                        const OpcionesResolucion &opciones, const QString &columnas, const QList<int> &posiciones,
                        const std::function<FilaEscrita(const QString &)> &fila, ResultadoEpisodio *r);

// The deletion of an episode: its row locked first (one another workstation
// deleted meanwhile is refused as Desaparecido, not deleted "again"), then
// its detail rows, then the row itself.
struct AjustesEliminacionEpisodio {
    TablaEpisodio tabla;
    QStringList tablasDetalle;
    QString objeto; // the window's name, for the lock's report
};

bool EliminarEpisodio(Conexion &con, const AjustesEliminacionEpisodio &ajustes, qint64 clave, ResultadoEpisodio *r);

} // namespace vrd
