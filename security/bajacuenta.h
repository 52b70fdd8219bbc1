#pragma once

#include "core/conexion.h"
#include "core/destinopendiente.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/ui/registroventana.h"
#include "security/permisos.h"

#include <QLatin1String>
#include <QString>
#include <QVariant>

#include <initializer_list>

namespace vrd {

// The record a removal names to the save runner: the account it removes,
// from the window that asks (none: a removal made without one).
inline QString RegistroBajaCuenta(const QWidget *ventana, const QString &condicion, qint32 codigo)
{
    return RegistroDeBorrado(ventana, condicion, {QStringLiteral("Baja"), codigo});
}

// Asked before the removal's transaction opens, so no box waits while rows are
// locked. The default account is refused outright. A removal of the same
// account (condicion, codigo) from the same window whose fate was left
// unknown is learnt first, and the question left out when it is owed
// (core/destinopendiente.h).
inline bool ConfirmarBajaCuenta(bool esDefault, const QString &avisoDefault, const QString &pregunta,
                                const QString &strConexion, const QString &nombreObjeto, const QString &condicion,
                                qint32 codigo, const QWidget *ventana)
{
    if (esDefault) {
        MsgBox(avisoDefault, vbOKOnly | vbInformation);
        return false;
    }
    return ConfirmarBorrado(strConexion, nombreObjeto, RegistroBajaCuenta(ventana, condicion, codigo), [&] {
        return MsgBox(pregunta, vbYesNo | vbQuestion, QStringLiteral("Atención")) == vbYes;
    });
}

// Takes an account (a user or a group) out of use in one transaction: its rows
// in each table, in the order given, so the relations go before the account
// itself (the last table). The account's own row is locked before any of them:
// a save that adds a membership compares the accounts it links under their
// rows' locks, so it either ends before the removal starts (and its
// membership goes with the others) or waits and finds the account gone.
// The connection is closed on return, before the caller shows anything.
// The delete right on funcion is read again inside the transaction. ventana:
// the window that asked (see RegistroBajaCuenta).
template <class Pasarela>
bool DarDeBajaCuenta(const QString &strConexion, int funcion, const QString &condicion, qint32 codigo,
                     std::initializer_list<const char *> tablas, const QString &nombreObjeto, const QWidget *ventana)
{
    auto con = AbrirConexion(strConexion);
    return EjecutarGuardado(
        *con,
        [&] {
            if (!DerechoVigente(*con, funcion, DerechoEliminar))
                return false;
            Pasarela g;
            g.conConexion = con.get();
            g.strTabla = QLatin1String(*(tablas.end() - 1));
            g.strCamposTabla = QStringLiteral("ni_activo");
            g.strCondicion = condicion;
            g.parametros = {codigo};
            g.strOrden.clear();
            if (!g.SeleccionBloqueada())
                return false;
            // The account itself comes last: when another workstation took it
            // out of use first, the removal says so and nothing is kept.
            const char *cuenta = *(tablas.end() - 1);
            for (const char *tabla : tablas) {
                g.strTabla = QLatin1String(tabla);
                if (!g.Eliminar(tabla == cuenta ? FilasEsperadas::UnaActiva : FilasEsperadas::LasQueHaya))
                    return false;
            }
            return true;
        },
        nombreObjeto, RegistroBajaCuenta(ventana, condicion, codigo));
}

} // namespace vrd
