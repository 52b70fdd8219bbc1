#pragma once
// A save typed into a real window whose COMMIT a relay cuts: delivered with
// its answer lost, or never delivered. The same record is saved three times
// from the same rows: once on a whole link (what a stored save looks like in
// the window), once with the answer lost, once with the COMMIT lost. Stored,
// the window must look as after the whole save, with no box of its own, and a
// second Aceptar must store nothing more; not stored, the retry box says so,
// Cancelar leaves the window as typed, nothing is written, and the next
// Aceptar stores the record once. Every other row of the tables the save
// writes stays as it was throughout.

#include "core/conexion.h"
#include "core/mensajes.h"
#include "core/ui/ventanamdi.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/guion.h"
#include "tests/support/relevo.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

#include <functional>

namespace vrd::prueba {

struct GuardadoCortado {
    // Puts the rows each try starts from (the record not stored).
    std::function<bool()> preparar;
    // Opens the window and types the record; false when it did not open.
    std::function<bool()> abrirYTipear;
    std::function<void()> aceptar;
    // The window the clerk sees after Aceptar (null: it closed), and the
    // list of records it reads again after a save, if any.
    std::function<QWidget *()> ventana, lista;
    // The record's rows as text, found by what was typed (not by a key the
    // save draws), so that a record stored twice reads as two; empty when
    // there is none.
    std::function<QString()> registro;
    QString esperado; // what registro reads once it is stored once
    // Every other row of the tables the save writes, as text (none: registro
    // shows rows gone too).
    std::function<QString()> resto;
};

// A read of the first value of a query, for registro and resto.
inline std::function<QString()> Lectura(BaseDePrueba &base, const QString &sql)
{
    return [&base, sql] { return base.fila(sql).value(0).toString(); };
}

// What the clerk sees of a window: each box's text, each button's and box's
// state (unless only what was typed is asked for), each list's cells, each
// label. Null: "<cerrada>".
inline QString EstadoVentana(QWidget *v, bool conEstados = true)
{
    if (!v)
        return QStringLiteral("<cerrada>");
    QStringList r;
    for (QWidget *w : v->findChildren<QWidget *>()) {
        const QString n = w->objectName() + QLatin1Char(!conEstados || w->isEnabled() ? '=' : '~');
        if (auto *c = qobject_cast<QLineEdit *>(w))
            r << n + c->text();
        else if (auto *c = qobject_cast<QComboBox *>(w); c && !c->isEditable())
            r << n + c->currentText();
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            r << n + b->text() + (b->isCheckable() && b->isChecked() ? QStringLiteral("[x]") : QString());
        else if (auto *l = qobject_cast<QLabel *>(w))
            r << n + l->text();
        else if (auto *t = qobject_cast<QTableView *>(w); t && t->model()) {
            const QAbstractItemModel *m = t->model();
            for (int i = 0; i < m->rowCount(); ++i)
                for (int j = 0; j < m->columnCount(); ++j)
                    r << n + QStringLiteral("[%1,%2]").arg(i).arg(j) + m->index(i, j).data().toString();
        }
    }
    return v->windowTitle() + QLatin1Char('\n') + r.join(QLatin1Char('\n'));
}

// The lines two states of a window differ in, for a failed check's message.
inline QString DiferenciaEstados(const QString &visto, const QString &esperado)
{
    const QStringList a = visto.split(QLatin1Char('\n')), b = esperado.split(QLatin1Char('\n'));
    QStringList r;
    for (qsizetype i = 0; i < qMax(a.size(), b.size()); ++i)
        if (a.value(i) != b.value(i))
            r << QStringLiteral("%1 in place of %2")
                     .arg(a.value(i, QStringLiteral("<nada>")), b.value(i, QStringLiteral("<nada>")));
    return r.join(QStringLiteral("; "));
}

#define VRD_COMPARAR_VENTANA(visto, esperado)                                                                          \
    do {                                                                                                               \
        const QString v_ = (visto), e_ = (esperado);                                                                   \
        QVERIFY2(v_ == e_, qPrintable(vrd::prueba::DiferenciaEstados(v_, e_)));                                        \
    } while (false)

// The three saves of c (see above), through a relay on the test server.
inline void ProbarGuardadoCortado(BaseDePrueba &base, const GuardadoCortado &c,
                                  const QString &perfil = QStringLiteral("VRDRED"))
{
    const auto valor = [](const std::function<QString()> &lectura) { return lectura ? lectura() : QString(); };
    Relevo relevo(quint16(LeerCadenaConexion(base.cadenaConexion()).puerto));
    Conexion::CerrarGuardadas();
    UsarCadena(PorTcp(base.cadenaConexion(), relevo.Puerto()), perfil);
    const auto fin = qScopeGuard([&] {
        CerrarTodasLasVentanas();
        Conexion::CerrarGuardadas();
        base.escribirConfig(perfil);
    });
    const auto estado = [&c](bool conEstados = true) {
        return EstadoVentana(c.ventana(), conEstados) +
               (c.lista ? QStringLiteral("\n--\n") + EstadoVentana(c.lista(), conEstados) : QString());
    };
    const auto empezar = [&]() -> bool {
        CerrarTodasLasVentanas();
        QCoreApplication::processEvents();
        return c.preparar() && c.abrirYTipear();
    };

    // On a whole link: the window after a stored save, and after Aceptar again.
    QVERIFY(empezar());
    const QString resto = valor(c.resto);
    QVERIFY(valor(c.registro).isEmpty());
    QStringList cajasExito, cajasOtraVez;
    QString tipeado, tipeadoSolo, exito, otraVez;
    {
        GuionMensajes guion;
        tipeado = estado();
        tipeadoSolo = estado(false);
        c.aceptar();
        QCOMPARE(valor(c.registro), c.esperado);
        cajasExito = guion.textos();
        exito = estado();
        guion.limpiar();
        c.aceptar();
        cajasOtraVez = guion.textos();
        otraVez = estado();
        QCOMPARE(valor(c.registro), c.esperado);
    }
    QVERIFY(tipeado != exito);

    for (const bool llego : {true, false}) {
        QVERIFY(empezar());
        VRD_COMPARAR_VENTANA(estado(), tipeado);
        GuionMensajes guion;
        guion.responder(vbCancel);
        relevo.CortarProximoCommit(llego ? Relevo::Corte::RespuestaCommit : Relevo::Corte::Commit);
        c.aceptar();
        QCOMPARE(relevo.Cortados(), llego ? 1 : 2);
        if (llego) {
            QCOMPARE(guion.textos(), cajasExito);
            VRD_COMPARAR_VENTANA(estado(), exito);
            QCOMPARE(valor(c.registro), c.esperado);
        } else {
            QCOMPARE(guion.cantidad(), 1);
            QCOMPARE(guion.ultimo().botones(), int(vbRetryCancel));
            QVERIFY2(guion.ultimo().texto.contains(QStringLiteral("no quedaron guardados")),
                     qPrintable(guion.ultimo().texto));
            // What the window turns off while it saves is its own affair,
            // as after any failed save; what was typed must all be there.
            VRD_COMPARAR_VENTANA(estado(false), tipeadoSolo);
            QVERIFY(valor(c.registro).isEmpty());
            QCOMPARE(valor(c.resto), resto);
            guion.limpiar();
            c.aceptar();
            QCOMPARE(guion.textos(), cajasExito);
            VRD_COMPARAR_VENTANA(estado(), exito);
            QCOMPARE(valor(c.registro), c.esperado);
        }
        guion.limpiar();
        c.aceptar();
        QCOMPARE(guion.textos(), cajasOtraVez);
        VRD_COMPARAR_VENTANA(estado(), otraVez);
        QCOMPARE(valor(c.registro), c.esperado);
        QCOMPARE(valor(c.resto), resto);
    }
}

} // namespace vrd::prueba
