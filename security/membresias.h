#pragma once

#include "core/conexion.h"
#include "core/filaescrita.h"
#include "core/pasarela.h"

#include <QList>
#include <QString>
#include <QVariantList>

namespace vrd {

// Which account a membership save is about: a user's groups, or a group's users.
enum class LadoMembresia { Usuario, Grupo };

// The gateway set to the memberships of one account (cuenta, a user or a
// group, as lado says) with each account of the other kind in cuales:
// "cuenta = ? AND otra IN (...)", every pair by the primary key.
template <class Pasarela>
void CondicionMembresias(Pasarela &g, LadoMembresia lado, qint32 cuenta, const QList<qint32> &cuales)
{
    const bool delUsuario = lado == LadoMembresia::Usuario;
    g.strTabla = QStringLiteral("REL_USUARIOS_GRUPOSUSER");
    g.strCondicion = (delUsuario ? QStringLiteral("ni_codusuario = ? AND ni_codgrupouser IN (")
                                 : QStringLiteral("ni_codgrupouser = ? AND ni_codusuario IN (")) +
                     MarcasLigadas(cuales.size()) + QLatin1Char(')');
    g.parametros = {cuenta};
    for (qint32 otra : cuales)
        g.parametros << otra;
}

// The rows of new active memberships of cuenta with each of otras.
inline QList<FilaEscrita> FilasDeMembresias(LadoMembresia lado, qint32 cuenta, const QList<qint32> &otras)
{
    const bool delUsuario = lado == LadoMembresia::Usuario;
    QList<FilaEscrita> filas;
    for (qint32 otra : otras) {
        const QString usuario = QString::number(delUsuario ? cuenta : otra);
        const QString grupo = QString::number(delUsuario ? otra : cuenta);
        filas << FilaEscrita{usuario, grupo, QStringLiteral("1")};
    }
    return filas;
}

// The read of which of cuales have a membership row with cuenta (left or not).
template <class Pasarela>
void ArmarLecturaDeMembresias(Pasarela &g, LadoMembresia lado, qint32 cuenta, const QList<qint32> &cuales)
{
    CondicionMembresias(g, lado, cuenta, cuales);
    g.strCamposTabla =
        lado == LadoMembresia::Usuario ? QStringLiteral("ni_codgrupouser") : QStringLiteral("ni_codusuario");
    g.strOrden.clear();
}

// Makes active the memberships of one account (cuenta, a user or a group, as
// lado says) with each account of the other kind in otras, in three
// statements at most whatever their number: one read of which of them have a
// row (left or not), one UPDATE that sets those rows active again and one
// INSERT of the missing ones. guardadas are memberships the caller knows
// stored, because it holds their rows locked: they are not read again. A row
// another workstation stored since the caller's own reads is found by the
// read and set active, never inserted twice. The accounts themselves are the
// caller's to hold alive under their locks; this only writes the links.
// The gateway's members are left set for the last statement.
template <class Pasarela>
bool ActivarMembresias(Pasarela &g, LadoMembresia lado, qint32 cuenta, const QList<qint32> &otras,
                       const QList<qint32> &guardadas = {})
{
    QList<qint32> porLeer, reactivar;
    for (qint32 otra : otras)
        (guardadas.contains(otra) ? reactivar : porLeer) << otra;
    if (!porLeer.isEmpty()) {
        ArmarLecturaDeMembresias(g, lado, cuenta, porLeer);
        if (!g.Seleccion())
            return false;
        for (Recordset &rs = *g.regCampos; !rs.Eof(); rs.MoveNext())
            reactivar << qint32(rs.Fields(0).Entero());
    }
    if (!reactivar.isEmpty()) {
        CondicionMembresias(g, lado, cuenta, reactivar);
        g.propiedades = {QStringLiteral("1")};
        if (!g.ModificarRelacion())
            return false;
    }
    QList<qint32> faltan;
    for (qint32 otra : otras)
        if (!reactivar.contains(otra))
            faltan << otra;
    g.strTabla = QStringLiteral("REL_USUARIOS_GRUPOSUSER");
    return g.InsertarRelaciones(FilasDeMembresias(lado, cuenta, faltan));
}

} // namespace vrd
