/*
 * Checks the key filter through both forms of FiltrarTecla: one rewrites a single key code in
 * place, the other puts a class of allowed characters on a widget. Most widget tests share one
 * text box in one window, built once, then emptied and focused before each test or data row. The
 * class set on the box is not undone here, so each test that sends it input sets its own first.
 * Input arrives as a user's would: keys, clipboard, drop and context menu. The last two tests put
 * the filter on a masked date box and an editable combo.
 */
#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/combo.h"
#include "core/ui/filtrotecla.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QVBoxLayout>
#include <QtTest>

using namespace vrd;

namespace {
// Types text key by key; characters beyond ASCII go as key events with their text.
void Teclear(QWidget *w, const QString &texto)
{
    for (QChar c : texto) {
        // The first code outside ASCII is 128. Ñ (0xD1) takes the second branch, where the key is
        // Key_unknown and only the event's text tells which character was typed.
        if (c.unicode() < 128)
            QTest::keyClick(w, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}
} // namespace

class TestFiltroTecla : public QObject {
    Q_OBJECT

    QWidget *m_ventana = nullptr;
    // Child of m_ventana, which deletes it.
    CajaTexto *m_caja = nullptr;

private Q_SLOTS:
    void initTestCase()
    {
        m_ventana = new QWidget;
        auto *capa = new QVBoxLayout(m_ventana);
        m_caja = new CajaTexto(m_ventana);
        capa->addWidget(m_caja);
        m_ventana->show();
        // Without an active window the box would not get keyboard focus, which the typing tests
        // rely on.
        QVERIFY(QTest::qWaitForWindowActive(m_ventana));
    }

    void cleanupTestCase() { delete m_ventana; }

    void init()
    {
        // Runs before each data row too, so a row expecting an empty field cannot see the text of
        // the one before.
        m_caja->clear();
        m_caja->setFocus();
    }

    // The check on one key code, as the key-press handlers call it.
    void codigos_data()
    {
        QTest::addColumn<int>("clase");
        QTest::addColumn<int>("codigo");
        // What the variable must hold after the call: the same code when the key is taken, 0 when
        // it is refused.
        QTest::addColumn<int>("esperado");
        QTest::newRow("1: A mayuscula pasa igual") << 1 << int('A') << int('A');
        QTest::newRow("1: a pasa") << 1 << int('a') << int('a');
        QTest::newRow("1: N con tilde mayuscula pasa") << 1 << 0xD1 << 0xD1;
        QTest::newRow("1: blanco pasa") << 1 << int(' ') << int(' ');
        QTest::newRow("1: digito no") << 1 << int('5') << 0;
        // 0xE1 is á in Latin-1. Class 1 takes Ñ but not accented vowels, hence "Ñandú" ends as
        // "Ñand" in tecleo.
        QTest::newRow("1: acento no") << 1 << 0xE1 << 0;
        QTest::newRow("1: retroceso") << 1 << 8 << 8;
        QTest::newRow("0: digito") << 0 << int('7') << int('7');
        QTest::newRow("0: guion no") << 0 << int('-') << 0;
        QTest::newRow("0: Enter no") << 0 << 13 << 0;
        QTest::newRow("0: Esc no") << 0 << 27 << 0;
        // As a bare code, Ctrl+V (22) is refused. On a widget the same shortcut still pastes, as
        // pegarConTeclado checks.
        QTest::newRow("0: Ctrl+V no") << 0 << 22 << 0;
        QTest::newRow("0: Ctrl+C no") << 0 << 3 << 0;
        QTest::newRow("0: retroceso") << 0 << 8 << 8;
        QTest::newRow("2: punto") << 2 << int('.') << int('.');
        QTest::newRow("2: Z") << 2 << int('Z') << int('Z');
        QTest::newRow("2: coma no") << 2 << int(',') << 0;
        QTest::newRow("3: guion") << 3 << int('-') << int('-');
        QTest::newRow("4: coma") << 4 << int(',') << int(',');
        QTest::newRow("5: dos puntos") << 5 << int(':') << int(':');
        QTest::newRow("5: barra no") << 5 << int('/') << 0;
        QTest::newRow("6: parentesis") << 6 << int('(') << int('(');
        QTest::newRow("6: mas") << 6 << int('+') << int('+');
        // No class 9 is defined for the filter's users here: letters and digits are both refused,
        // and only backspace gets through.
        QTest::newRow("9: letra no") << 9 << int('a') << 0;
        QTest::newRow("9: digito no") << 9 << int('1') << 0;
        QTest::newRow("9: retroceso") << 9 << 8 << 8;
    }

    void codigos()
    {
        QFETCH(int, clase);
        QFETCH(int, codigo);
        QFETCH(int, esperado);
        // FiltrarTecla writes its answer into the variable it receives.
        int tecla = codigo;
        FiltrarTecla(clase, tecla);
        QCOMPARE(tecla, esperado);
    }

    // The same filter on a field, typed key by key.
    void tecleo_data()
    {
        QTest::addColumn<int>("clase");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("numeros") << 0 << "a1-b2 3"
                                 << "123";
        QTest::newRow("letras") << 1 << "Ab1 c"
                                << "Ab c";
        QTest::newRow("letras con enie") << 1 << QString::fromUtf8("Ñandú") << QString::fromUtf8("Ñand");
        // Each character is judged alone, not the number as a whole: only the x goes, and both the
        // comma and the dot stay.
        QTest::newRow("decimal") << 4 << "1,5x.2"
                                 << "1,5.2";
        QTest::newRow("hora") << 5 << "12:3a0"
                              << "12:30";
        QTest::newRow("telefono") << 6 << "(0341)+4-5a"
                                  << "(0341)+4-5";
        QTest::newRow("clase desconocida") << 9 << "abc123"
                                           << "";
    }

    void tecleo()
    {
        QFETCH(int, clase);
        QFETCH(QString, tecleado);
        QFETCH(QString, esperado);
        // The rows reuse one box, so this class must replace the previous row's; with class 0
        // still in force, "letras" would lose its letters.
        FiltrarTecla(m_caja, clase);
        Teclear(m_caja, tecleado);
        QCOMPARE(m_caja->text(), esperado);
    }

    void edicionYNavegacionSiguenAndando()
    {
        FiltrarTecla(m_caja, kTeclaNumeros);
        QTest::keyClicks(m_caja, "13");
        QTest::keyClick(m_caja, Qt::Key_Left);
        // Typed between the two digits: "13", one step left, then 2 gives "123".
        QTest::keyClicks(m_caja, "2");
        QCOMPARE(m_caja->text(), QStringLiteral("123"));
        QTest::keyClick(m_caja, Qt::Key_Home);
        QTest::keyClick(m_caja, Qt::Key_Delete);
        QCOMPARE(m_caja->text(), QStringLiteral("23"));
        QTest::keyClick(m_caja, Qt::Key_End);
        QTest::keyClick(m_caja, Qt::Key_Backspace);
        QCOMPARE(m_caja->text(), QStringLiteral("2"));
        // Enter is not swallowed: the field (and the window's default button) sees it.
        QSignalSpy enter(m_caja, &QLineEdit::returnPressed);
        QTest::keyClick(m_caja, Qt::Key_Return);
        QCOMPARE(enter.count(), 1);
    }

    void pegarConTeclado_data()
    {
        QTest::addColumn<QString>("portapapeles");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("todo permitido") << "2024"
                                        << "2024";
        QTest::newRow("algo prohibido: nada entra") << "20-24"
                                                    << "";
        // The line break counts as a forbidden character, so the digits before it stay out as
        // well.
        QTest::newRow("salto de linea: nada entra") << "2024\n"
                                                    << "";
    }

    void pegarConTeclado()
    {
        QFETCH(QString, portapapeles);
        QFETCH(QString, esperado);
        FiltrarTecla(m_caja, kTeclaNumeros);
        QGuiApplication::clipboard()->setText(portapapeles);
        QTest::keyClick(m_caja, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(m_caja->text(), esperado);
        // Otherwise the second paste would add to the first and give "20242024".
        m_caja->clear();
        QTest::keyClick(m_caja, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(m_caja->text(), esperado);
    }

    void soltarTexto()
    {
        FiltrarTecla(m_caja, kTeclaNumeros);
        // The mime data lives on the stack; sendEvent returns only after the box has handled the
        // event, so it outlasts both.
        auto soltar = [this](const QString &texto) {
            QMimeData datos;
            datos.setText(texto);
            QDragEnterEvent entrar(QPoint(5, 5), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(m_caja, &entrar);
            QDropEvent evento(QPointF(5, 5), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(m_caja, &evento);
        };
        // Refused whole: were "12" kept from it, the next drop would not leave exactly "12".
        soltar(QStringLiteral("12x"));
        QCOMPARE(m_caja->text(), QString());
        soltar(QStringLiteral("12"));
        QCOMPARE(m_caja->text(), QStringLiteral("12"));
    }

    void menuContextualPegar_data()
    {
        QTest::addColumn<QString>("portapapeles");
        QTest::addColumn<bool>("habilitado");
        QTest::newRow("permitido") << "123" << true;
        QTest::newRow("prohibido") << "12a" << false;
    }

    // The menu's Paste is offered only for text that the field's class takes.
    void menuContextualPegar()
    {
        QFETCH(QString, portapapeles);
        QFETCH(bool, habilitado);
        FiltrarTecla(m_caja, kTeclaNumeros);
        QGuiApplication::clipboard()->setText(portapapeles);
        // Starts as the opposite of what is expected, so a value never read from the menu cannot
        // pass.
        bool pegarHabilitado = !habilitado;
        bool visto = false;
        // Queued before the menu opens, because the checks follow sendEvent directly: the timer
        // has to fire in the menu's own event loop, while sendEvent is still running.
        QTimer::singleShot(0, [&] {
            QMenu *menu = nullptr;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *m = qobject_cast<QMenu *>(w); m && m->isVisible())
                    menu = m;
            if (!menu)
                return;
            // Paste is recognised by the shortcut after the tab in its text, so the test does not
            // depend on the menu's language.
            const QString atajo = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
            for (QAction *a : menu->actions()) {
                if (a->text().endsWith(QLatin1Char('\t') + atajo)) {
                    pegarHabilitado = a->isEnabled();
                    visto = true;
                }
            }
            // Ends the menu's loop, letting sendEvent return.
            menu->close();
        });
        QContextMenuEvent evento(QContextMenuEvent::Mouse, QPoint(5, 5), m_caja->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(m_caja, &evento);
        // Fails when no menu appeared or none of its entries carried the Paste shortcut.
        QVERIFY(visto);
        QCOMPARE(pegarHabilitado, habilitado);
    }

    void cajaMascaraPegaConSeparadores()
    {
        auto *fecha = CajaMascara::Fecha(m_ventana);
        m_ventana->layout()->addWidget(fecha);
        FiltrarTecla(fecha, kTeclaNumeros);
        fecha->setFocus();
        fecha->selectAll();
        // The slashes are not digits, yet the date goes in whole; a plain box with this class
        // refuses "20-24" entirely.
        QGuiApplication::clipboard()->setText(QStringLiteral("05/03/2024"));
        QTest::keyClick(fecha, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(fecha->Text(), QStringLiteral("05/03/2024"));
        // Leaves the shared window as it was. If a check above fails, the function returns early
        // and the window deletes the box later.
        delete fecha;
    }

    void comboEditable()
    {
        auto *combo = new Combo(m_ventana, Combo::Estilo::Editable);
        m_ventana->layout()->addWidget(combo);
        FiltrarTecla(combo, kTeclaNumeros);
        combo->setFocus();
        // The keys go to the combo itself, not to an inner editor; the a is dropped and "45"
        // remains.
        QTest::keyClicks(combo, "4a5");
        QCOMPARE(combo->Text(), QStringLiteral("45"));
        delete combo;
    }
};

QTEST_MAIN(TestFiltroTecla)
#include "test_filtrotecla.moc"
