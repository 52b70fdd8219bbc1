/*
 * Guards a deletion, deactivation or key change in two steps of one save: the row is locked and
 * checked, then the rows naming it are counted. Neither step writes; the caller must stop on false
 * or -1.
 */
#include "core/bajas.h"

#include "core/guardado.h"
#include "core/pasarela.h"
#include "core/registroleido.h"

namespace vrd {

bool BloquearParaBaja(Conexion &conexion, const QString &tabla, const QStringList &claves, const QVariantList &clave,
                      const QString &objeto, const QString &columnaActivo)
{
    bool desactivado = false;
    switch (VerificarRegistro(conexion, tabla, claves, clave, RegistroLeido{}, objeto, columnaActivo, &desactivado)) {
    case EstadoRegistro::Igual: return true;
    case EstadoRegistro::Modificado:
    case EstadoRegistro::Fallo: return false;
    case EstadoRegistro::Eliminado: break;
    }
    QStringList valores;
    for (const QVariant &v : clave)
        valores << v.toString();
    const QString fila = tabla + QLatin1Char(' ') + valores.join(QLatin1Char('/'));
    // Both cases arrive as Eliminado; desactivado, filled in by the check, tells a row still there
    // but inactive from one that is gone.
    AnotarFalloGuardado(desactivado ? ErrorVrd{nroerror::FilaInactiva, QStringLiteral("Ya inactiva: ") + fila}
                                    : ErrorVrd{nroerror::FilaNoEncontrada, QStringLiteral("No está: ") + fila},
                        objeto);
    return false;
}

qint32 ContarReferencias(Conexion &conexion, const QList<Referente> &referencias, const QString &objeto)
{
    Prestacion p;
    p.conConexion = &conexion;
    if (!objeto.isEmpty())
        p.NombreObjeto = objeto;
    qint32 total = 0;
    for (const Referente &r : referencias) {
        p.strTabla = r.tabla;
        const qint32 n = p.CantRegistrosC(r.condicion, r.parametros);
        // One failed count voids the sum: 2 followed by -1 gives -1, never 1.
        if (n < 0)
            return -1;
        total += n;
    }
    return total;
}

} // namespace vrd
