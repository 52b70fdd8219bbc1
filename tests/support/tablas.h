#pragma once
// What the window tests of the provider side share to read what a save left
// behind and to pick rows and items the way a user would: a query's rows as
// one text, a grid row by its text, a combo item by its data or its text,
// a locality through the locality picker, and user 1's own grants.
//
// Header only: the programs that use it link the window libraries that
// vrd_testsupport does not.

#include "core/conexion.h"
#include "core/ui/combo.h"
#include "core/ui/grilla.h"
#include "core/ui/ventanamdi.h"
#include "core/valores.h"
#include "shell/frmcugeo.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/ventanas.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QStringList>
#include <QtTest>

namespace vrd::prueba {

// Every row of a query, read through a connection of its own, as
// "a|b;c|d" with NULL as "N".
inline QString Filas(const BaseDePrueba &base, const QString &sql)
{
    auto con = AbrirConexion(base.cadenaConexion());
    const RecordsetPtr rs = con->Execute(sql);
    QStringList filas;
    for (; !rs->Eof(); rs->MoveNext()) {
        QStringList campos;
        for (int i = 0; i < rs->FieldCount(); ++i) {
            const Valor v = rs->Fields(i);
            campos << (v.IsNull() ? QStringLiteral("N") : v.Texto());
        }
        filas << campos.join(QLatin1Char('|'));
    }
    return filas.join(QLatin1Char(';'));
}

// Every row of some tables, table by table (ordered by their first two
// columns), to tell what a save changed and that nothing else did.
using Instantanea = QList<std::pair<QString, QStringList>>;
inline Instantanea Tomar(const BaseDePrueba &base, const QStringList &tablas)
{
    Instantanea t;
    for (const QString &tabla : tablas)
        t.append({tabla, Filas(base, QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2").arg(tabla))
                             .split(QLatin1Char(';'), Qt::SkipEmptyParts)});
    return t;
}

// What changed from antes to despues: "TABLE -row" for each row gone, then
// "TABLE +row" for each row that is new, table by table.
inline QStringList Diferencias(const Instantanea &antes, const Instantanea &despues)
{
    QStringList d;
    for (qsizetype i = 0; i < antes.size(); ++i) {
        const auto &[tabla, filas] = antes[i];
        const QStringList &ahora = despues[i].second;
        for (const QString &f : filas)
            if (!ahora.contains(f))
                d << tabla + QStringLiteral(" -") + f;
        for (const QString &f : ahora)
            if (!filas.contains(f))
                d << tabla + QStringLiteral(" +") + f;
    }
    return d;
}

// The first data row of a grid whose column col reads texto, or -1.
inline int FilaDe(const Grilla *g, const QString &texto, int col = 0)
{
    for (int r = 1; r < g->Rows(); ++r)
        if (g->TextMatrix(r, col) == texto)
            return r;
    return -1;
}

// Selects a grid row as a click on it does.
inline void Elegir(Grilla *g, int fila)
{
    g->setRow(fila);
    g->setRowSel(fila);
}

// Selects the combo item holding dato; fails the test when there is none.
inline void ElegirDato(Combo *c, qint32 dato)
{
    for (int i = 0; i < c->ListCount(); ++i)
        if (c->ItemData(i) == dato) {
            c->setListIndex(i);
            return;
        }
    QFAIL("item not found");
}

// Selects the combo item reading texto; fails the test when there is none.
inline void ElegirTexto(Combo *c, const QString &texto)
{
    for (int i = 0; i < c->ListCount(); ++i)
        if (c->List(i) == texto) {
            c->setListIndex(i);
            return;
        }
    QFAIL("item not found");
}

// Opens the locality picker through a window's picture button, answers it
// with respuesta ("postcode _ name") and lets it close; false when the
// picker did not open.
inline bool ElegirLocalidad(QAbstractButton *boton, const QString &respuesta)
{
    boton->click();
    Vaciar();
    auto *cugeo = FormularioExistente<FrmCugeo>();
    if (!cugeo)
        return false;
    // The picker leaves the window that opened it enabled.
    QWidget *llamador = boton;
    while (llamador && !qobject_cast<VentanaMdi *>(llamador))
        llamador = llamador->parentWidget();
    if (!llamador || !llamador->isEnabled())
        return false;
    cugeo->cboPostal->AddItem(respuesta);
    cugeo->cboPostal->setListIndex(cugeo->cboPostal->ListCount() - 1);
    cugeo->cmdAceptar->click();
    Vaciar();
    return true;
}

// Opens the locality picker on its own, as another window would, and accepts
// respuesta in it; false when the picker did not open.
inline bool ElegirLocalidadAjena(const QString &respuesta)
{
    auto &cugeo = Formulario<FrmCugeo>();
    VentanaMdi &ventana = cugeo;
    if (!ventana.Cargar() || !ventana.Show())
        return false;
    cugeo.cboPostal->AddItem(respuesta);
    cugeo.cboPostal->setListIndex(cugeo.cboPostal->ListCount() - 1);
    cugeo.cmdAceptar->click();
    Vaciar();
    return true;
}

// Gives user 1 its own grants only (so that its group's full set does not
// count) and on funcion: none at all when derechos is empty, else new, delete
// and edit from its first three "0"/"1" letters, and search from a fourth.
inline bool DerechosPropios(BaseDePrueba &base, int funcion, const QString &derechos)
{
    QString sql = QStringLiteral("UPDATE USUARIOSVORDANES SET ni_permisospropios = 1 WHERE ni_codusuario = 1;");
    if (derechos.isEmpty()) {
        sql += QStringLiteral("UPDATE REL_USUARIOS_FUNCIONES SET ni_activo = 0 WHERE ni_codusuario = 1 AND "
                              "ni_codfuncion = %1;")
                   .arg(funcion);
    } else {
        QString acciones = QStringLiteral("ni_accionnuevo = %1, ni_accioneliminar = %2, ni_accioneditar = %3")
                               .arg(derechos.mid(0, 1), derechos.mid(1, 1), derechos.mid(2, 1));
        if (derechos.size() > 3)
            acciones += QStringLiteral(", ni_accionbuscar = %1").arg(derechos.mid(3, 1));
        sql += QStringLiteral("UPDATE REL_USUARIOS_FUNCIONES SET %1 WHERE ni_codusuario = 1 AND ni_codfuncion = %2;")
                   .arg(acciones)
                   .arg(funcion);
    }
    return base.ejecutarSql(sql);
}

} // namespace vrd::prueba
