#pragma once
// The save of a stay's header, shared by the hospitalisation and the
// psychiatric stay. Nothing here shows or asks anything: each step runs inside
// the save runner's body on the caller's connection, and what it refuses is
// left in a ResultadoEstadia for the window to show once the runner has rolled
// back. What the two kinds do differently is said by AjustesGuardadoEstadia.
//
//   DatosInternacion d = ...;            // the window reads its controls
//   ResultadoEstadia r;
//   const bool ok = EjecutarGuardado(con, [&] { return GuardarInternacionNueva(con, d, &r); }, kNombre);
//   if (!ok) ... show r.rechazo ...

#include "beneficiaries/afiliados.h"
#include "core/filaescrita.h"
#include "core/referencias.h"
#include "core/registroleido.h"
#include "core/textonulo.h"
#include "services/shared/reglaorden.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>

namespace vrd {

class Conexion;
class Recordset;

// What a save body leaves for its caller to show after the rollback.
enum class RechazoEstadia {
    Ninguno,
    Abierta,      // the patient has a stay without discharge
    Anterior,     // a stay of the patient spans the admission day
    Misma,        // a stay of the patient with the same admission (and discharge)
    Superpuesta,  // a stay of the patient spans the admission moment
    Orden,        // modality "by order" without an order number
    Area,         // the admission day matches none of the stay's care areas
    Desaparecida, // the stay was deleted meanwhile
    Modificada,   // what the window shows was changed meanwhile at another workstation
    Resolucion,   // the beneficiary resolution refused (resolucion.rechazo)
    Fechas,       // a detail row lies outside the stay (fechasFuera)
};

// The detail lists whose dates must lie inside the stay.
enum class DetalleEstadia { Realizadas, Solicitadas, Medicacion };

// A Fechas refusal: the list holding a row outside the stay, and whether the
// row lies outside the admission and discharge (fueraDelRango) or before the
// admission of a stay checked without its discharge.
struct FechasFueraEstadia {
    DetalleEstadia detalle = DetalleEstadia::Realizadas;
    bool fueraDelRango = false;
};

struct ResultadoEstadia {
    RechazoEstadia rechazo = RechazoEstadia::Ninguno;
    qint64 clave = 0;               // the stay stored (a new one's key is drawn inside the save)
    QString beneficio;              // the benefit number written
    ResolucionAfiliado resolucion;  // the person created, or the refusal's text
    FechasFueraEstadia fechasFuera; // Fechas: which details lie outside the stay
    // The stay's shown columns as this save left them (read inside its
    // transaction): what the window keeps as read after a save.
    RegistroLeido leido;
};

// How the kinds differ on purpose.
struct AjustesGuardadoEstadia {
    QString objeto; // the window's name, for the error report
    QString tabla;  // the stays' table
    // What counts as a missing order number.
    ReglaNroOrden reglaOrden = ReglaNroOrden::TextoCeroOVacio;
    // Creating a beneficiary refuses an unknown kinship.
    bool exigirParentesco = false;
    // A new stay is also refused when another stay of the patient spans its
    // admission moment (date and hour).
    bool rechazaSuperpuesta = false;
    // The columns of the stay that the header shows and its save writes as
    // shown: an edit is refused when one of them changed since the window
    // read the stay.
    QStringList columnasMostradas;
    // The index that reaches one patient's stays at a point of care: a new
    // stay's checks, locking reads, read by it alone, whatever the server
    // makes of a small table, so that they lock that patient's stays and no
    // other (a stay held by an edit at another workstation is not waited for).
    QString indicePaciente;
};

// The header values both kinds store, as the window shows them. Texts are as
// typed; a null QVariant is SQL NULL.
struct DatosEstadia {
    // The working assignment the stay belongs to.
    QString red, prestador, boca;
    // The beneficiary: an existing pair (afiliado) writes its stored benefit
    // number (beneficioActual); another one is resolved from the block's data.
    bool afiliado = false;
    DatosAfiliado datosAfiliado;
    QString beneficioActual;
    QString parentesco;
    // Admission.
    QVariant modalidad; // the modality code
    QString nroOrden;   // as typed
    QVariant historiaClinica;
    QVariant tipoInternacion; // the stay type code
    QVariant hospitalizadoPor;
    QString fechaIngreso; // "dd/mm/yyyy" as typed
    QString horaIngreso;  // as typed
    // Discharge; fechaEgreso is empty while the box is blank.
    QString fechaEgreso;
    QString horaEgreso;
    QVariant motivoEgreso; // the discharge type code
    // An edit: the stay's shown columns as the window read them (empty: the
    // edit only locks the stay).
    RegistroLeido leido;
};

// Box texts as the stay columns take them, without a database.

// A date column's value from a box's text: NULL for an empty text, the date
// as "dd/mm/yyyy" when it reads as one; an unreadable text is written as
// typed when conservaIlegible, else as the empty date.
QVariant ValorFecha(const QString &texto, bool conservaIlegible);
// The date a box's text stands for (invalid when none).
QDate FechaDe(const QString &texto);

// The first fourteen columns of both stay tables, in column order: key, red,
// provider, point of care, the two columns the window never shows (aux 0 and
// 1), modality, order number, the third one (aux 2), benefit, kinship,
// clinical record, stay type, hospitalised by. aux: as stored; NULL each when
// absent.
FilaEscrita FilaCabeceraEstadia(const DatosEstadia &d, qint64 clave, const QString &beneficio,
                                 const QString &parentesco, const QVariantList &aux = {});
// The three columns the window never shows (vch_dato_aux1, vch_dato_aux2 and
// id_tipo_atencion), as stored, read by name from the stored row.
QVariantList AuxiliaresEstadia(const Recordset &fila);

// Steps of a save body. Each returns false when the save must stop: a
// gateway failure (handed to the runner) or a refusal left in *r.

// The benefit number the save writes (r->beneficio), resolving a new
// beneficiary when the pair is not stored.
bool ResolverBeneficiarioEstadia(Conexion &con, const AjustesGuardadoEstadia &a, const DatosEstadia &d,
                                 ResultadoEstadia *r);

// The rows every stay names: the working assignment's provider, point of
// care and network, and its modality, stay type and discharge type codes.
QList<Referencia> ReferenciasEstadia(const DatosEstadia &d);

// A query that refuses the save when it finds a row.
struct ChequeoEstadia {
    QString tabla, condicion;
    QVariantList valores;
    RechazoEstadia rechazo;
    FechasFueraEstadia fechasFuera; // Fechas: the details the query finds outside the stay
};
bool PasarChequeosEstadia(Conexion &con, const QString &objeto, const QList<ChequeoEstadia> &chequeos,
                          ResultadoEstadia *r);
// The same queries as locking reads, to go with a save's key locks, and the
// refusal their answers give (true when one found a row).
QList<Conexion::LecturaBloqueada> LecturasChequeos(const QList<ChequeoEstadia> &chequeos);
bool RechazoDeChequeos(const QList<ChequeoEstadia> &chequeos, const QList<QVariantList> &leidas, ResultadoEstadia *r);

// Saves that look at the patient's other stays queue on the patient: the
// beneficiary's AFILIADO row, locked until the commit. Taken before the
// stay's own row and before the key lock, in every save that takes them.
bool BloquearBeneficiarioEstadia(Conexion &con, const AjustesGuardadoEstadia &a, const QString &beneficio,
                                 const QString &parentesco);

// The stay's shown columns as stored now, inside the save (r->leido).
bool LeerEstadiaGuardada(Conexion &con, const AjustesGuardadoEstadia &a, qint64 clave, ResultadoEstadia *r);

// A new stay: the rows it names (a stored pair locked first), the typed
// beneficiary up to its rows, then the key locks last with the key and the
// patient's other stays read under them (they see what another workstation
// committed meanwhile), the order number, the beneficiary's rows, then the
// row fila(clave, beneficio) gives.
bool GuardarEstadiaNueva(Conexion &con, const AjustesGuardadoEstadia &a, const DatosEstadia &d,
                         const std::function<FilaEscrita(qint64, const QString &)> &fila, ResultadoEstadia *r);

// The stored stay's row, locked until the commit (*e holds it); a stay
// deleted meanwhile is refused as Desaparecida.
class Prestacion;
bool BloquearEstadia(Conexion &con, const AjustesGuardadoEstadia &a, qint64 clave, Prestacion *e, ResultadoEstadia *r);

// The stored stay locked and compared with the columns a window read
// (leido): refused as Modificada when one of them changed, as Desaparecida
// when the stay is gone.
bool VerificarEstadia(Conexion &con, const AjustesGuardadoEstadia &a, qint64 clave, const RegistroLeido &leido,
                      ResultadoEstadia *r);

// The first steps of every stay edit: the result started for stay clave, the
// benefit number it writes, the beneficiary locked
// (BloquearBeneficiarioEstadia), the stored row locked and compared with what
// the window read (d.leido: a change made meanwhile elsewhere is refused as
// Modificada), then the whole row in *e (BloquearEstadia) and the rows the
// stay names (ReferenciasEstadia). A typed beneficiary's rows are left in
// *pendiente for ReescribirEstadia, which takes the person key last.
bool EmpezarEstadiaEditada(Conexion &con, const AjustesGuardadoEstadia &a, const DatosEstadia &d, qint64 clave,
                           Prestacion *e, AfiliadoPorResolver *pendiente, ResultadoEstadia *r);

// A check for the same stay narrowed to the working network, when one is
// assigned.
void FiltrarPorRed(const DatosEstadia &d, QString *condicion, QVariantList *valores);

// The last steps of every stay edit, once its checks passed: a typed
// beneficiary's rows made under the person key's lock (the edit's last lock,
// with the rewrite made ready before it), the stay's row fila(benefit number)
// written over the stored one, and the row as stored read back into r.
bool ReescribirEstadia(Conexion &con, const AjustesGuardadoEstadia &a, const DatosEstadia &d, qint64 clave,
                       const std::function<FilaEscrita(const QString &)> &fila, AfiliadoPorResolver *pendiente,
                       ResultadoEstadia *r);

// Deletes a stay: locked first (a stay gone meanwhile is Desaparecida, not
// deleted "again"), then the rows of each table in tablas, the stay's table
// last, by the stay's key.
bool EliminarEstadia(Conexion &con, const AjustesGuardadoEstadia &a, const QStringList &tablas, qint64 clave,
                     ResultadoEstadia *r);

} // namespace vrd
