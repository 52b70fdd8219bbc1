#pragma once
// A deletion, a deactivation or a key change of a row that other rows name.
// The schema has no foreign keys: the program alone keeps a row from naming
// one that is gone. A save that writes a row naming another one holds that
// row in share mode and checks it is there and active; the save that deletes,
// deactivates or re-keys it holds it exclusively first, and only then counts
// what names it. The two meet on the row: whichever comes second waits, and
// then either finds the row gone (the naming save) or counts the new row (the
// deletion), since every save's transaction reads committed rows.
//
//   EjecutarGuardado(con, [&] {
//       if (!BloquearParaBaja(con, "MEDICAMENTOS", {"ni_codpresta", "vch_codprestacion"}, clave, objeto,
//                             "ni_activo"))
//           return false;                              // gone or inactive: told by the runner
//       const qint32 n = ContarReferencias(con, {{"MEDICACION", "ni_codpresta = ? AND ...", clave}}, objeto);
//       if (n < 0) return false;                       // a failed count: the runner reports it
//       if (n > 0) { rechazo = EnUso; return false; }  // the window shows its refusal
//       ... write ...
//   }, objeto);

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace vrd {

class Conexion;

// Inside a save: locks the row of tabla whose key columns (claves) hold clave
// to the end of the transaction (a locking read). True while it is there and,
// with columnaActivo, active. Gone, the save runner is handed the failure of a
// row deleted elsewhere; inactive, that of a row already deactivated: it rolls
// back and shows that box. False too when the read failed (the runner reports
// it). Take it before the references are counted and before any key lock.
bool BloquearParaBaja(Conexion &conexion, const QString &tabla, const QStringList &claves, const QVariantList &clave,
                      const QString &objeto, const QString &columnaActivo = QString());

// The rows of one table that name the row (its referrers): condicion with "?" bound to
// parametros.
struct Referente {
    QString tabla;
    QString condicion;
    QVariantList parametros;
};

// How many rows name it, over every reference given, counted once the row is
// held by BloquearParaBaja; -1 when a count failed (the runner reports it).
qint32 ContarReferencias(Conexion &conexion, const QList<Referente> &referencias, const QString &objeto);

} // namespace vrd
