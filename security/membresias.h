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

// Makes active the memberships of one account (cuenta, a user or a group, as
// lado says) with each account of the other kind in otras, in three
// statements at most whatever their number: one read of which of them have a
// row (left or not), one UPDATE that sets those rows active again and one
// INSERT of the missing ones. guardadas are memberships the caller knows
// stored, because it holds their rows locked: they are not read again. A row
// another workstation stored since the caller's own reads is found by the
// read and set active, never inserted twice. The accounts themselves are the
// caller's to hold alive under their locks; this only writes the links.
template <class Pasarela>
bool ActivarMembresias(Pasarela &g, LadoMembresia lado, qint32 cuenta, const QList<qint32> &otras,
                       const QList<qint32> &guardadas = {})
{
    const QString tabla = QStringLiteral("REL_USUARIOS_GRUPOSUSER");
    const bool delUsuario = lado == LadoMembresia::Usuario;
    const QString columnaCuenta = delUsuario ? QStringLiteral("ni_codusuario") : QStringLiteral("ni_codgrupouser");
    const QString columnaOtra = delUsuario ? QStringLiteral("ni_codgrupouser") : QStringLiteral("ni_codusuario");
    // "cuenta = ? AND otra IN (...)": every pair by the primary key.
    auto condicion = [&](const QList<qint32> &cuales) {
        g.strTabla = tabla;
        g.strCondicion = columnaCuenta + QStringLiteral(" = ? AND ") + columnaOtra + QStringLiteral(" IN (") +
                         MarcasLigadas(cuales.size()) + QLatin1Char(')');
        g.parametros = {cuenta};
        for (qint32 otra : cuales)
            g.parametros << otra;
    };
    QList<qint32> porLeer, reactivar;
    for (qint32 otra : otras)
        (guardadas.contains(otra) ? reactivar : porLeer) << otra;
    if (!porLeer.isEmpty()) {
        condicion(porLeer);
        g.strCamposTabla = columnaOtra;
        g.strOrden.clear();
        if (!g.Seleccion())
            return false;
        for (Recordset &rs = *g.regCampos; !rs.Eof(); rs.MoveNext())
            reactivar << qint32(rs.Fields(0).Entero());
    }
    if (!reactivar.isEmpty()) {
        condicion(reactivar);
        g.propiedades = {QStringLiteral("1")};
        if (!g.ModificarRelacion())
            return false;
    }
    QList<FilaEscrita> nuevas;
    for (qint32 otra : otras) {
        if (reactivar.contains(otra))
            continue;
        const QString usuario = QString::number(delUsuario ? cuenta : otra);
        const QString grupo = QString::number(delUsuario ? otra : cuenta);
        nuevas << FilaEscrita{usuario, grupo, QStringLiteral("1")};
    }
    g.strTabla = tabla;
    return g.InsertarRelaciones(nuevas);
}

} // namespace vrd
