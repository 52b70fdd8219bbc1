#pragma once
// The beneficiary tables as every window writes and reads them: the three row
// value lists (BENEFICIO, PERSONA, AFILIADO), the offer of a stored
// beneficiary when a benefit number and kinship are typed, the document types
// in code order, and the resolution that a save runs for the beneficiary it
// refers to. What a window's beneficiary controls show comes here as values
// (DatosAfiliado); the controls themselves are the block's (bloqueafiliado.h).
//
// A save that refers to a beneficiary runs the resolution inside its own body,
// on its own connection:
//
//   OpcionesResolucion opciones;                 // the psychiatric windows: opciones.exigirParentesco = true
//   ResolucionAfiliado r;
//   const bool ok = EjecutarGuardado(*con, [&] {
//       r = {};
//       if (!ResolverAfiliado(*con, fraAfiliado->Datos(), opciones, &r))
//           return false;                        // failure reported, or r.rechazo to show
//       ... the service's own rows, with r.beneficio, r.parentesco, r.persona ...
//   }, nombre);
//   if (!ok && !r.rechazo.isEmpty()) MsgBox(r.rechazo, vbOKOnly);

#include "core/conexion.h"
#include "core/filaescrita.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace vrd {

// What a beneficiary block shows: the benefit number, the kinship code, the
// sex ("F" or "M"), the birth date "dd/mm/yyyy", the surname and name, the
// document type code and the document number.
struct DatosAfiliado {
    QString beneficio;
    QString parentesco;
    QString sexo;
    QString fechaNacimiento;
    QString apellidoNombre;
    QString tipoDocumento;
    QString nroDocumento;
};

// The rows that the provider windows write (the gateway's
// FilaEscrita, in the program's order of each table; a null QVariant is SQL NULL; hoy is the
// registration date). Each is one value shorter than its table: the last
// column keeps its default.
FilaEscrita ValoresBeneficio(const QString &beneficio, const QDate &hoy = QDate::currentDate());                 // 6
FilaEscrita ValoresPersona(qint32 persona, const DatosAfiliado &datos, const QDate &hoy = QDate::currentDate()); // 20
FilaEscrita ValoresAfiliado(const QString &beneficio, const QString &parentesco, qint32 persona,
                             const QDate &hoy = QDate::currentDate()); // 14

// The offer of a stored beneficiary: the active AFILIADO row of the pair, with
// its BENEFICIO and PERSONA rows. encontrado is false when there is none; the
// texts are those the block shows (birth date "dd/mm/yyyy", or "" when NULL).
struct OfertaAfiliado {
    bool encontrado = false;
    DatosAfiliado datos;
};
// On a connection of its own; false when the lookup failed (reported).
bool BuscarAfiliadoOfrecido(const QString &beneficio, const QString &parentesco, OfertaAfiliado *oferta);

// The TIPO_DOC codes in code order (trimmed); on a connection of its own.
// False when the reading failed (reported); the list is then empty.
bool LeerTiposDocumentoPorCodigo(QStringList *codigos);

// ---------------------------------------------------------------------------
// Resolution inside a save.

struct OpcionesResolucion {
    // Look the person up by document number, exact name and birth date and
    // share it; false always creates the person (the beneficiary window's Nuevo).
    bool buscarPersona = true;
    // Refuse creating an AFILIADO row whose kinship has no active PARENTESCO
    // row ("El parentesco no existe").
    bool exigirParentesco = false;
};

struct ResolucionAfiliado {
    bool afiliadoExistente = false; // the pair was stored (active or not): nothing was created
    QString beneficio;              // benefit number of the beneficiary
    QString parentesco;             // kinship code of the beneficiary
    qint32 persona = 0;             // its person key (0 only when nothing was resolved)
    bool beneficioCreado = false;
    bool personaCreada = false;
    bool afiliadoCreado = false;
    QString rechazo; // a refusal for the caller to show after the rollback
};

// The pair's stored AFILIADO row, with no filter on its active flag: fills
// afiliadoExistente, beneficio, parentesco and persona (its id_persona). False
// when the lookup failed (reported).
bool BuscarParAfiliado(Conexion &conexion, const QString &beneficio, const QString &parentesco, ResolucionAfiliado *r);

// Inside the caller's transaction: the pair lookup, and for a pair not stored
// the missing BENEFICIO, then under the person key's lock the pair again, the
// person lookup (when asked) and the PERSONA (key max+1) and AFILIADO rows. False when a step
// failed (reported) or the resolution refused (r->rechazo): the caller's body
// then returns false and the runner rolls everything back.
bool ResolverAfiliado(Conexion &conexion, const DatosAfiliado &datos, const OpcionesResolucion &opciones,
                      ResolucionAfiliado *r);

// ResolverAfiliado in its three steps, for a save that takes keys of its own
// and takes them all at once, last (Conexion::BloquearClavesYLeer):
//
//   AfiliadoPorResolver a;
//   if (!PrepararAfiliado(con, datos, opciones, &a)) return false;
//   const auto leidas = con.BloquearClavesYLeer(ClavesAfiliado(a) + {"VISITA"},
//                                               LecturasAfiliado(a) + {its own reads});
//   if (!TerminarAfiliado(con, leidas.mid(0, LecturasAfiliado(a).size()), &a)) return false;
//   ... its own rows, with a.r.beneficio, a.r.parentesco, a.r.persona ...
//
// 1. Before any key lock: the pair looked up (and locked when stored); for a
//    pair to create, its kinship held and checked, and the benefit row made
//    when missing (held for update: saves creating beneficiaries of one
//    number queue there).
// 2. The person key's table and the reads that go with it: the pair again,
//    the person key's maximum and the person to share, read under that lock.
// 3. The person and pair rows inserted, unless the pair was stored meanwhile.
struct AfiliadoPorResolver {
    DatosAfiliado datos;
    OpcionesResolucion opciones;
    ResolucionAfiliado r;
    bool crear = false; // the pair was not stored when first looked up
};
bool PrepararAfiliado(Conexion &conexion, const DatosAfiliado &datos, const OpcionesResolucion &opciones,
                      AfiliadoPorResolver *a);
QStringList ClavesAfiliado(const AfiliadoPorResolver &a);
QList<Conexion::LecturaBloqueada> LecturasAfiliado(const AfiliadoPorResolver &a);
bool TerminarAfiliado(Conexion &conexion, const QList<QVariantList> &leidas, AfiliadoPorResolver *a);

// A save body's first step: *r cleared, then the benefit number it writes, the
// one already held (affiliate) or the resolved one. False as ResolverAfiliado.
bool ResolverBeneficio(Conexion &conexion, bool afiliado, const DatosAfiliado &datos,
                       const OpcionesResolucion &opciones, const QString &actual, ResolucionAfiliado *r,
                       QString *beneficio);

// Inside a save whose record only names a beneficiary (a service, a
// transfer), once it resolved it (r): a person or a pair it found stored is
// the beneficiary's, shared by its every record and rewritten by its own
// window and the roll import, and says nothing of that save's record when it
// is found stored (core/filasguardadas.h). One it created holds what the
// clerk typed (the person's name, document, birth date and sex; the pair's
// benefit, kinship and person; and that they stand): that much is read back
// with the record, and a later change of it is told. The beneficiary
// window's own saves do not call it: there they are the record.
void ApartarBeneficiarioNombrado(const ResolucionAfiliado &r);

} // namespace vrd
