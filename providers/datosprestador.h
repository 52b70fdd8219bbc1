#pragma once
// The provider record's save as a data module: the provider's values as the
// window shows them, the rows they make, and the bodies the window runs inside
// the save runner (new, edit, deactivation). Nothing here shows or asks
// anything; refusals come back in the ResultadoPrestador for the window to
// show once the runner has rolled back.
//
//   DatosPrestador d = ...;              // the window reads its controls
//   ResultadoPrestador r;
//   const bool ok = EjecutarGuardado(con, [&] { return GuardarPrestadorNuevo(con, d, &r); }, objeto);
//   if (!ok) ... show r.rechazo, or close unless r.quedar ...

#include "core/filaescrita.h"
#include "core/referencias.h"
#include "core/registroleido.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace vrd {

class Conexion;

// The subtype table of a kind ("1", "2", "3"; empty for any other), and the
// columns of PRESTADOR or of a subtype table that the window shows.
QString TablaSubtipoPrestador(const QString &tipo);
QStringList ColumnasMostradasPrestador(const QString &tabla);

// The codes a professional's value list names (key, name, speciality, two
// licences, document type, number, CUIL, street, door, floor, flat,
// locality, telephone): the speciality, the document type, the locality;
// for an edit, those that differ from the row as leido holds it.
QList<Referencia> ReferenciasProfesional(const QVariantList &fila, const RegistroLeido &leido = {});

// The provider's values as the window shows them. Texts are as typed unless
// said otherwise; the save trims them.
struct DatosPrestador {
    QString objeto;     // the window's name, for the error report
    QString tipo;       // "1" individual, "2" institution, "3" network
    qint32 clave = 0;   // the stored provider (an edit)
    qint32 redProf = 0; // the professional (kind 1) or the network (kind 3)
    QString numero, sap, instalacion;
    QString iva;         // the VAT category's code; empty for none
    bool medico = false; // "Es Méd.Cabecera"
    QString email;
    QString cuit; // the number as the CUIT check gave it, trimmed
    // The institution (kind 2); npostal is the locality's postcode, empty
    // for none.
    QString denominacion, calle, puerta, piso, depto, telefono, npostal;
    // An edit: the CUIT number the window opened the provider with and the
    // code of its CUIT row as the window read it (for a network, the
    // network's), and the shown columns of PRESTADOR and of the subtype row
    // as the window read them (empty: the edit only locks the row).
    QString cuitMostrado;
    QString codigoCuit;
    RegistroLeido leidoPrestador, leidoSubtipo;
};

// What a save body leaves for its caller to show after the rollback.
enum class RechazoPrestador {
    Ninguno,
    Instalacion,  // another provider holds the installation id
    Cuit,         // an active CUIT row holds the number
    Numero,       // another provider holds the number or the SAP number
    Red,          // the network is already a provider
    Profesional,  // the professional is already an individual provider
    Relacion,     // the professional is already on the new provider's staff
    Denominacion, // another institution holds the name
    DadoDeBaja,   // the provider was deactivated or deleted meanwhile
    Modificado,   // what the window shows was changed meanwhile at another workstation
};

struct ResultadoPrestador {
    RechazoPrestador rechazo = RechazoPrestador::Ninguno;
    // A failure (handed to the runner) after which the window stays open.
    bool quedar = false;
    qint32 clave = 0;   // the provider stored (a new one's key is drawn inside the save)
    QString codigoCuit; // the code of the CUIT row the provider holds after the save
    // The stored rows' shown columns as this save left them (read inside its
    // transaction): what the window keeps as read after a save.
    RegistroLeido leidoPrestador, leidoSubtipo;
};

// The 13 values of PRESTADOR in column order: both dates are the day of the
// save ("dd/mm/yyyy"), the two columns between them NULL.
FilaEscrita FilaPrestador(const DatosPrestador &d, qint32 clave, const QString &fecha);

// Bodies for the save runner; false leaves a refusal in *r, or a failure for
// the runner. Both write the provider as active with its subtype row; a new
// individual or institution gets a CUIT row of its own, a new individual the
// link that puts its professional on its staff; an edit that changes the CUIT
// number of an individual or institution replaces its CUIT row.
bool GuardarPrestadorNuevo(Conexion &con, const DatosPrestador &d, ResultadoPrestador *r);
bool GuardarPrestadorEditado(Conexion &con, const DatosPrestador &d, ResultadoPrestador *r);

// The deactivation of provider clave of kind tipo (the first character of the
// kind's item): its subtype row, for an individual or an institution the CUIT
// row it holds, and its PRESTADOR row.
bool EliminarPrestador(Conexion &con, const QString &tipo, qint32 clave);

} // namespace vrd
