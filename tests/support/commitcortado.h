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
//
// ProbarDestinoIncierto leaves the COMMIT's fate unknown (the server out of
// reach while the program asks, the clerk's Cancelar), then the clerk types
// another record in the same window and accepts: that one is stored, one box
// tells what became of the first, which is there once or not at all. Or the
// clerk accepts the first again: stored, he is told so and the window goes on
// as after a save, nothing stored twice; not stored, it is stored once.
//
// ProbarClaveAgotada saves the same record when its table's key range is used
// up.

#include "core/conexion.h"
#include "core/errores.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/ui/grilla.h"
#include "core/ui/ventanamdi.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/guion.h"
#include "tests/support/relevo.h"
#include "tests/support/ventanas.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

#include <functional>
#include <memory>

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
    // For ProbarDestinoIncierto: types another record over what a failed
    // save left in the window, and what registro reads once it is stored
    // after the record (conOtro) or alone (soloOtro).
    std::function<void()> tipearOtro;
    QString conOtro, soloOtro;
    // The other record of a new record's save stands beside the first
    // (nuevoConOtro) or alone (nuevoSolo); an edit's types over the same
    // record, so that its second value stands either way (editado).
    void Otro(bool nuevo, const QString &nuevoConOtro, const QString &nuevoSolo, const QString &editado)
    {
        conOtro = nuevo ? nuevoConOtro : editado;
        soloOtro = nuevo ? nuevoSolo : editado;
    }
};

// The two records a window's cut save is tried on: a new one, and one
// edited (a test's bool "nuevo").
inline void NuevoYEditado()
{
    QTest::addColumn<bool>("nuevo");
    QTest::newRow("nuevo") << true;
    QTest::newRow("editado") << false;
}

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

inline QString ValorDe(const std::function<QString()> &lectura)
{
    return lectura ? lectura() : QString();
}

// What the clerk sees of c's window (and its list), for the drives below.
inline QString EstadoGuardado(const GuardadoCortado &c, bool conEstados = true)
{
    return EstadoVentana(c.ventana(), conEstados) +
           (c.lista ? QStringLiteral("\n--\n") + EstadoVentana(c.lista(), conEstados) : QString());
}

// Every window of the program on a relay to the test server while it lives.
class EnRelevo {
public:
    EnRelevo(BaseDePrueba &base, const QString &perfil)
        : m_base(base), m_perfil(perfil), relevo(quint16(LeerCadenaConexion(base.cadenaConexion()).puerto))
    {
        Conexion::CerrarGuardadas();
        UsarCadena(PorTcp(base.cadenaConexion(), relevo.Puerto()), perfil);
    }
    ~EnRelevo()
    {
        CerrarTodasLasVentanas();
        Conexion::CerrarGuardadas();
        m_base.escribirConfig(m_perfil);
    }

private:
    BaseDePrueba &m_base;
    QString m_perfil;

public:
    Relevo relevo;
};

// Opens c's window on the rows it starts from, the record typed.
inline bool EmpezarGuardado(const GuardadoCortado &c)
{
    CerrarTodasLasVentanas();
    QCoreApplication::processEvents();
    return c.preparar() && c.abrirYTipear();
}

// The three saves of c (see above), through a relay on the test server.
inline void ProbarGuardadoCortado(BaseDePrueba &base, const GuardadoCortado &c,
                                  const QString &perfil = QStringLiteral("VRDRED"))
{
    const auto valor = ValorDe;
    EnRelevo enRelevo(base, perfil);
    Relevo &relevo = enRelevo.relevo;
    const auto estado = [&c](bool conEstados = true) { return EstadoGuardado(c, conEstados); };
    const auto empezar = [&c] { return EmpezarGuardado(c); };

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

// c's save when the table it draws its new key from already holds the last
// key an INT column takes (tope: "INSERT INTO <table> ..." storing that row,
// columna: the key column as the refusal names it): one error box with the
// refusal's words, nothing stored, every other row as it was, and what was
// typed still in the window. The row is taken away afterwards.
inline void ProbarClaveAgotada(BaseDePrueba &base, const GuardadoCortado &c, const QString &tope,
                               const QString &columna)
{
    const QString tabla = tope.section(QLatin1Char(' '), 2, 2);
    struct Quitar {
        BaseDePrueba &base;
        QString sql;
        ~Quitar() { base.ejecutarSql(sql); }
    } quitar{base, QStringLiteral("DELETE FROM %1 WHERE %2 = 2147483647").arg(tabla, columna)};
    CerrarTodasLasVentanas();
    QCoreApplication::processEvents();
    QVERIFY(c.preparar());
    QVERIFY(base.ejecutarSql(tope));
    QVERIFY(c.abrirYTipear());
    const QString resto = ValorDe(c.resto);
    const QString tipeado = EstadoGuardado(c, false);
    GuionMensajes guion;
    c.aceptar();
    QCOMPARE(guion.cantidad(), 1);
    QCOMPARE(NumeroDeError(guion.ultimo()), nroerror::Desbordamiento);
    QVERIFY2(guion.ultimo().texto.contains(TextoClaveAgotada(columna, 2147483647, 2147483647)),
             qPrintable(guion.ultimo().texto));
    VRD_COMPARAR_VENTANA(EstadoGuardado(c, false), tipeado);
    QVERIFY(ValorDe(c.registro).isEmpty());
    QCOMPARE(ValorDe(c.resto), resto);
}

// Leaves the fate of the save whose COMMIT the relay cuts next unknown: the
// server out of reach, on every connection the program keeps, from the
// moment the program asks what became of the save (its Retry/Cancel box then
// takes its default answer, Cancelar). The flag says that moment came; the
// caller lets connections in again after the save.
inline std::shared_ptr<bool> LejosAlComprobar(GuionMensajes &guion, Relevo &relevo)
{
    auto lejos = std::make_shared<bool>(false);
    guion.alEsperar = [lejos, &relevo](const QString &texto) {
        if (!*lejos && texto.startsWith(QStringLiteral("Comprobando si los datos quedaron guardados"))) {
            *lejos = true;
            relevo.RechazarConexiones(true);
            relevo.CortarTodas();
        }
    };
    return lejos;
}

// The clerk's Aceptar (aceptar) with the next COMMIT cut (llego: its answer
// only) and the server away while the program asks what became of the save:
// its fate is left unknown, the box's default answer (Cancelar) taken. Empty
// when so, and the box forgotten; else the boxes that came instead.
inline QString DejarDestinoIncierto(GuionMensajes &guion, Relevo &relevo, const std::function<void()> &aceptar,
                                    bool llego = true)
{
    relevo.CortarProximoCommit(llego ? Relevo::Corte::RespuestaCommit : Relevo::Corte::Commit);
    const auto lejos = LejosAlComprobar(guion, relevo);
    aceptar();
    relevo.RechazarConexiones(false);
    if (!*lejos || guion.cantidad() != 1 || !guion.ultimo().texto.contains(QStringLiteral("todavía no se puede saber")))
        return QStringLiteral("not left unknown: ") + guion.textos().join(QStringLiteral(" / "));
    guion.limpiar();
    return {};
}

// A deletion (borrar, its question answered Sí) whose COMMIT's answer is
// lost, so that it is stored, with the server away while the program asks
// what became of it: its fate is left unknown. Empty when so, and the boxes
// forgotten; else the boxes that came instead.
inline QString BorrarSinDestino(GuionMensajes &guion, Relevo &relevo, const std::function<void()> &borrar)
{
    guion.responder(vbYes);
    relevo.CortarProximoCommit(Relevo::Corte::RespuestaCommit);
    const auto lejos = LejosAlComprobar(guion, relevo);
    borrar();
    relevo.RechazarConexiones(false);
    if (!*lejos || guion.cantidad() == 0 || !guion.ultimo().texto.contains(QStringLiteral("todavía no se puede saber")))
        return QStringLiteral("not left unknown: ") + guion.textos().join(QStringLiteral(" / "));
    guion.limpiar();
    return {};
}

// Lets go a fate an earlier case left unknown: a save that writes nothing
// learns it, its box told to a script of its own, so that the case starts
// with none pending.
inline void SoltarDestinoPendiente(BaseDePrueba &base)
{
    GuionMensajes otro;
    auto con = AbrirConexion(base.cadenaConexion());
    EjecutarGuardado(*con, [] { return true; });
}

// A fate left unknown (stored) learnt by a save of another window, one that
// writes nothing: its one box says it was stored. Empty when so, and the box
// forgotten; else the boxes that came instead.
inline QString AprendidoEnOtraVentana(BaseDePrueba &base, GuionMensajes &guion)
{
    auto con = AbrirConexion(base.cadenaConexion());
    if (!EjecutarGuardado(*con, [] { return true; }))
        return QStringLiteral("the other window's save failed: ") + guion.textos().join(QLatin1Char('/'));
    Vaciar();
    if (guion.cantidad() != 1 || !guion.ultimo().texto.contains(QStringLiteral("quedaron guardados")))
        return guion.textos().join(QLatin1Char('/'));
    guion.limpiar();
    return {};
}

// On a whole link, c's save from its first rows: the rows it leaves alone
// (resto), its boxes and the window after it (exito), what a stored save shows.
inline void GuardarEntero(const GuardadoCortado &c, QString *resto, QStringList *cajas, QString *exito)
{
    QVERIFY(EmpezarGuardado(c));
    *resto = ValorDe(c.resto);
    GuionMensajes guion;
    c.aceptar();
    QCOMPARE(ValorDe(c.registro), c.esperado);
    *cajas = guion.textos();
    *exito = EstadoGuardado(c);
}

// The saves of c after one whose fate was left unknown (see above), through
// a relay on the test server.
inline void ProbarDestinoIncierto(BaseDePrueba &base, const GuardadoCortado &c,
                                  const QString &perfil = QStringLiteral("VRDRED"))
{
    EnRelevo enRelevo(base, perfil);
    Relevo &relevo = enRelevo.relevo;
    QString resto, exito;
    QStringList cajasExito;
    GuardarEntero(c, &resto, &cajasExito, &exito);
    if (QTest::currentTestFailed())
        return;
    const QString seGuardo = QStringLiteral("Los datos que se estaban guardando cuando se perdió la conexión con el "
                                            "servidor quedaron guardados.");
    // The same record stored last.
    for (const auto &[otro, llego] : {std::pair{true, true}, {true, false}, {false, false}, {false, true}}) {
        {
            const QString caso = QStringLiteral("%1, %2").arg(llego ? "stored" : "not stored",
                                                              otro ? "another record" : "the same record");
            QVERIFY(EmpezarGuardado(c));
            GuionMensajes guion;
            const QString incierto = DejarDestinoIncierto(guion, relevo, c.aceptar, llego);
            QVERIFY2(relevo.Cortados() > 0, qPrintable(caso));
            QVERIFY2(incierto.isEmpty(), qPrintable(caso + QStringLiteral(": ") + incierto));
            if (otro)
                c.tipearOtro();
            c.aceptar();
            const QStringList cajas = guion.textos();
            const QString vistas = caso + QStringLiteral(": ") + cajas.join(QStringLiteral(" / "));
            if (otro) {
                // One box tells the first record's fate, then the second is saved as any save.
                const QString anterior = llego ? QStringLiteral("Los datos del guardado anterior, que se estaban "
                                                                "guardando cuando se perdió la conexión con el "
                                                                "servidor, quedaron guardados.")
                                               : QStringLiteral("Los datos del guardado anterior, que se estaban "
                                                                "guardando cuando se perdió la conexión con el "
                                                                "servidor, no quedaron guardados.");
                QVERIFY2(!cajas.isEmpty() && cajas.constFirst().startsWith(anterior), qPrintable(vistas));
                QVERIFY2(cajas.filter(QStringLiteral("se perdió la conexión")).size() == 1, qPrintable(vistas));
                const QString guardados = ValorDe(c.registro);
                QVERIFY2(guardados == (llego ? c.conOtro : c.soloOtro),
                         qPrintable(QStringLiteral("%1 stored in place of %2; %3")
                                        .arg(guardados, llego ? c.conOtro : c.soloOtro, vistas)));
            } else {
                QCOMPARE(cajas, llego ? QStringList{seGuardo} + cajasExito : cajasExito);
                // Told stored, the save's body did not run again: the window
                // has what the stored run drew (a new key, a person) all the
                // same, and looks as after a save of its own.
                VRD_COMPARAR_VENTANA(EstadoGuardado(c), exito);
                QCOMPARE(ValorDe(c.registro), c.esperado);
            }
            QCOMPARE(ValorDe(c.resto), resto);
        }
    }
}

// A deletion of c's record (c.aceptar: the clerk's Aceptar, its question
// answered with the box's default, Yes) whose fate was left unknown, then
// accepted again, through a relay on the test server. pregunta: the
// deletion's question. Stored: that fate is learnt before the question, which
// is not asked again (a No there would leave it untold); one box says it was
// stored, then what a deletion on a whole link shows after its question, and
// the window looks as after it; nothing is deleted twice. Not stored: the
// question is asked again, and the record is deleted once. Every other row of
// the tables stays as it was. dicho: the box that tells it was stored, when
// the rows the deletion wrote cannot be read back to say how they stand.
inline void ProbarBorradoIncierto(BaseDePrueba &base, const GuardadoCortado &c, const QString &pregunta,
                                  const QString &perfil = QStringLiteral("VRDRED"), const QString &dicho = QString())
{
    EnRelevo enRelevo(base, perfil);
    Relevo &relevo = enRelevo.relevo;
    QString resto, exito;
    QStringList cajasExito;
    GuardarEntero(c, &resto, &cajasExito, &exito);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(!cajasExito.isEmpty() && cajasExito.constFirst() == pregunta,
             qPrintable(cajasExito.join(QStringLiteral(" / "))));
    const QString seGuardo = !dicho.isEmpty() ? dicho
                                              : QStringLiteral("Los datos que se estaban guardando cuando se perdió "
                                                               "la conexión con el servidor quedaron guardados.");
    for (const bool llego : {true, false}) {
        const QString caso = QLatin1String(llego ? "stored" : "not stored");
        QVERIFY(EmpezarGuardado(c));
        const QString antes = ValorDe(c.registro);
        GuionMensajes guion;
        relevo.CortarProximoCommit(llego ? Relevo::Corte::RespuestaCommit : Relevo::Corte::Commit);
        const auto lejos = LejosAlComprobar(guion, relevo);
        c.aceptar();
        relevo.RechazarConexiones(false);
        const QStringList primeras{pregunta, guion.ultimo().texto};
        QVERIFY2(*lejos && guion.textos() == primeras &&
                     primeras.constLast().contains(QStringLiteral("todavía no se puede saber")),
                 qPrintable(caso + QStringLiteral(": ") + guion.textos().join(QStringLiteral(" / "))));
        QCOMPARE(ValorDe(c.registro), llego ? c.esperado : antes);
        guion.limpiar();
        c.aceptar();
        const QStringList cajas = guion.textos();
        QVERIFY2(cajas == (llego ? QStringList{seGuardo} + cajasExito.mid(1) : cajasExito),
                 qPrintable(caso + QStringLiteral(": ") + cajas.join(QStringLiteral(" / "))));
        VRD_COMPARAR_VENTANA(EstadoGuardado(c), exito);
        QCOMPARE(ValorDe(c.registro), c.esperado);
        QCOMPARE(ValorDe(c.resto), resto);
    }
}

// A detail row of an open window (the one of grilla g that shows codigo)
// deleted by eliminar, its question answered Yes, in a save that stores
// nothing the window knows of: its COMMIT's answer lost and the fate left
// unknown (llego), or the COMMIT lost and the retry box answered Cancelar.
// The window keeps the row listed for the clerk's next Eliminar, which learns
// the fate first: the tab's nuevo and borrar are on again, as after a refusal.
// Another save that learns the deletion stored (llego) lists the tab again,
// without the row.
inline void ProbarDetalleSinDestino(BaseDePrueba &base, Relevo &relevo, Grilla *g, const QString &codigo,
                                    QAbstractButton *nuevo, QAbstractButton *borrar,
                                    const std::function<void()> &eliminar, bool llego)
{
    int fila = -1;
    for (int r = 1; fila < 0 && r < g->Rows(); ++r)
        for (int c = 0; c < g->Cols(); ++c)
            if (g->TextMatrix(r, c) == codigo)
                fila = r;
    QVERIFY(fila > 0);
    g->setRowSel(fila);
    g->setRow(fila);
    const int filas = g->Rows();
    QVERIFY(nuevo->isEnabled() && borrar->isEnabled());
    GuionMensajes guion;
    guion.responder(vbYes);
    guion.responder(vbCancel);
    relevo.CortarProximoCommit(llego ? Relevo::Corte::RespuestaCommit : Relevo::Corte::Commit);
    const auto lejos = llego ? LejosAlComprobar(guion, relevo) : nullptr;
    eliminar();
    relevo.RechazarConexiones(false);
    const QString vistas = guion.textos().join(QStringLiteral(" / "));
    QVERIFY2(llego ? guion.ultimo().texto.contains(QStringLiteral("todavía no se puede saber"))
                   : guion.ultimo().texto.contains(QStringLiteral("no quedaron guardados")),
             qPrintable(vistas));
    QVERIFY(nuevo->isEnabled());
    QVERIFY(borrar->isEnabled());
    QCOMPARE(g->Rows(), filas);
    // The fate let go before the next case, whatever the window did.
    {
        GuionMensajes otro;
        auto con = AbrirConexion(base.cadenaConexion());
        EjecutarGuardado(*con, [] { return true; });
    }
    QCOMPARE(g->Rows(), llego ? filas - 1 : filas);
}

// The three saves of c (ProbarGuardadoCortado), then, unless they failed, its
// save whose fate is left unknown (ProbarDestinoIncierto).
inline void ProbarGuardadoYDestino(BaseDePrueba &base, const GuardadoCortado &c,
                                   const QString &perfil = QStringLiteral("VRDRED"))
{
    ProbarGuardadoCortado(base, c, perfil);
    if (!QTest::currentTestFailed())
        ProbarDestinoIncierto(base, c, perfil);
}

} // namespace vrd::prueba

// A save found stored after its COMMIT's answer was lost, whose rows were
// changed since: the clerk's next Aceptar gives one box that says it was
// stored, and says so with its change, or that nothing could be checked:
// never the plain words that tell his data stands as he typed it.
#define GUARDADO_NO_DICHO_INTACTO(guion)                                                                             \
    do {                                                                                                             \
        const QString vistas_ = (guion).textos().join(QStringLiteral(" / "));                                        \
        QVERIFY2((guion).textos().filter(QStringLiteral("quedaron guardados")).size() == 1, qPrintable(vistas_));    \
        QVERIFY2(!(guion).textos().contains(QStringLiteral("Los datos que se estaban guardando cuando se perdió la " \
                                                           "conexión con el servidor quedaron guardados.")),         \
                 qPrintable(vistas_));                                                                               \
    } while (false)
