/*
 * Drives CajaMascara boxes for a date and for hours inside one real window, by simulated keys and
 * by setText, and compares the text, caret, focus and signals that result. The window is built
 * once and shared, and init() empties the boxes before each test function and each data row, so no
 * case sees what an earlier one left. The data tables pick a box by its index in cajas(), so that
 * order and the first column must change together.
 */
#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/validadores.h"

#include <QVBoxLayout>
#include <QtTest>

using namespace vrd;

class TestCajaMascara : public QObject {
    Q_OBJECT

    QWidget *m_ventana = nullptr;
    CajaTexto *m_otro = nullptr;
    CajaMascara *m_fecha = nullptr;
    CajaMascara *m_hora = nullptr;
    CajaMascara *m_horaBlanca = nullptr;

    // The boxes as the data tables number them: 0 date, 1 hour, 2 hour with "_".
    QList<CajaMascara *> cajas() const { return {m_fecha, m_hora, m_horaBlanca}; }

private Q_SLOTS:
    void initTestCase()
    {
        m_ventana = new QWidget;
        auto *capa = new QVBoxLayout(m_ventana);
        // Created before the date box: Qt tabs in creation order unless told otherwise, and
        // seleccionaTodoAlEntrar counts on one Tab from here reaching m_fecha.
        m_otro = new CajaTexto(m_ventana);
        m_fecha = CajaMascara::Fecha(m_ventana);
        m_hora = CajaMascara::Hora(m_ventana);
        m_horaBlanca = CajaMascara::Hora(m_ventana, QLatin1Char('_'));
        capa->addWidget(m_otro);
        for (CajaMascara *c : cajas())
            capa->addWidget(c);
        m_ventana->show();
        // Focus and Tab need an active window; if this check fails, QtTest runs none of the tests.
        QVERIFY(QTest::qWaitForWindowActive(m_ventana));
    }

    // The boxes are children of the window, so deleting it frees them too.
    void cleanupTestCase() { delete m_ventana; }

    void init()
    {
        for (CajaMascara *c : cajas())
            c->Limpiar();
        // Focus rests outside the masked boxes, so a later setFocus() on one of them is a real
        // entry.
        m_otro->setFocus();
    }

    void sinTocar()
    {
        QCOMPARE(m_fecha->Text(), QStringLiteral("__/__/____"));
        QVERIFY(m_fecha->Vacia());
        // With "0" as the prompt, an untouched hour reads the same as a typed midnight.
        QCOMPARE(m_hora->Text(), QStringLiteral("00:00"));
        QCOMPARE(m_horaBlanca->Text(), QStringLiteral("__:__"));
        QCOMPARE(m_fecha->TextoVacio(), QStringLiteral("__/__/____"));
        // The date mask holds two slashes, but the separator is given once.
        QCOMPARE(m_fecha->Separadores(), QStringLiteral("/"));
    }

    void tecleado_data()
    {
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QString>("texto");
        QTest::newRow("fecha completa") << 0 << "05032024"
                                        << "05/03/2024";
        // Digits fill the positions in order and step over the slash: 0 and 5 make the day, and
        // the next 0 opens the month.
        QTest::newRow("fecha a medio escribir") << 0 << "050"
                                                << "05/0_/____";
        // The letters are dropped without using up a position, leaving 0, 5, 0, 3.
        QTest::newRow("fecha con letras") << 0 << "0a5x03"
                                          << "05/03/____";
        QTest::newRow("hora con prompt 0") << 1 << "1005"
                                           << "10:05";
        // The 9 lands in the tens place and the prompts fill the rest; the mask takes digits
        // without checking the range of an hour.
        QTest::newRow("hora a medio escribir") << 1 << "9"
                                               << "90:00";
        QTest::newRow("hora con prompt _") << 2 << "10"
                                           << "10:__";
    }

    void tecleado()
    {
        QFETCH(int, caja);
        QFETCH(QString, teclas);
        QFETCH(QString, texto);
        CajaMascara *c = cajas().at(caja);
        c->setFocus();
        QTest::keyClicks(c, teclas);
        QCOMPARE(c->Text(), texto);
    }

    // A check that empties the box while the clerk is in it leaves the caret
    // at the start, so the next digits are taken, not lost past the mask.
    void limpiarVuelveAlComienzo()
    {
        m_fecha->setFocus();
        QTest::keyClicks(m_fecha, "31022024");
        // Eight digits and two slashes put the caret at 10, past the last position, where further
        // digits would have no place.
        QCOMPARE(m_fecha->cursorPosition(), 10);
        m_fecha->Limpiar();
        QCOMPARE(m_fecha->cursorPosition(), 0);
        QTest::keyClicks(m_fecha, "28022024");
        QCOMPARE(m_fecha->Text(), QStringLiteral("28/02/2024"));
    }

    void aMedioEscribirNoEsFecha()
    {
        m_fecha->setFocus();
        QTest::keyClicks(m_fecha, "3102");
        // The untyped year stays in Text() as prompts, and ValidarFecha receives them as they
        // stand.
        QCOMPARE(m_fecha->Text(), QStringLiteral("31/02/____"));
        QVERIFY(!ValidarFecha(m_fecha->Text()));
    }

    void escritura_data()
    {
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<bool>("cabe");
        QTest::addColumn<QString>("texto");
        QTest::newRow("fecha") << 0 << "05/03/2024" << true << "05/03/2024";
        QTest::newRow("mascara vacia limpia") << 0 << "__/__/____" << true << "__/__/____";
        QTest::newRow("texto vacio limpia") << 0 << "" << true << "__/__/____";
        QTest::newRow("a medio escribir") << 0 << "05/0_/____" << true << "05/0_/____";
        // Eight characters against a mask of ten: single digits are not padded, and the refusal
        // empties the box instead of keeping the earlier date.
        QTest::newRow("no cabe: limpia") << 0 << "5/3/2024" << false << "__/__/____";
        QTest::newRow("no cabe: letras") << 0 << "aa/bb/cccc" << false << "__/__/____";
        QTest::newRow("hora") << 1 << "14:30" << true << "14:30";
        QTest::newRow("hora vacia con prompt 0") << 1 << "00:00" << true << "00:00";
        QTest::newRow("posicion sin teclear antes de una cifra") << 0 << "_5/__/____" << true << "_5/__/____";
        // Gaps stay where they are; the digits are not pushed together to close them.
        QTest::newRow("fecha con huecos") << 0 << "0_/1_/2__4" << true << "0_/1_/2__4";
        QTest::newRow("hora con huecos") << 2 << "_5:_0" << true << "_5:_0";
        // This box's prompt is "0", so "_" is neither a digit nor its prompt and the whole text is
        // refused.
        QTest::newRow("hora con otro prompt no cabe") << 1 << "1_:__" << false << "00:00";
        // Digits of other scripts are the plain ones the dates are read with.
        QTest::newRow("cifras arabigas") << 0 << QString::fromUtf8("٠٥/٠٣/٢٠٢٤") << true << "05/03/2024";
        QTest::newRow("cifras de ancho completo") << 2 << QString::fromUtf8("１４:３０") << true << "14:30";
    }

    void escritura()
    {
        QFETCH(int, caja);
        QFETCH(QString, escrito);
        QFETCH(bool, cabe);
        QFETCH(QString, texto);
        CajaMascara *c = cajas().at(caja);
        c->setText(caja == 0 ? QStringLiteral("01/01/2001") : QStringLiteral("01:01")); // something to clear
        QCOMPARE(c->setText(escrito), cabe);
        QCOMPARE(c->Text(), texto);
    }

    void seleccionaTodoAlEntrar()
    {
        m_fecha->setText(QStringLiteral("05/03/2024"));
        m_otro->setFocus();
        QCoreApplication::processEvents(); // what earlier focus changes reported
        QSignalSpy entrada(m_fecha, &CajaMascara::GotFocus);
        QSignalSpy salida(m_fecha, &CajaMascara::LostFocus);
        QTest::keyClick(m_otro, Qt::Key_Tab);
        QVERIFY(m_fecha->hasFocus());
        QCOMPARE(m_fecha->selectedText(), QStringLiteral("05/03/2024"));
        QCOMPARE(entrada.count(), 1);
        // Typing replaces the whole date.
        QTest::keyClicks(m_fecha, "1");
        QCOMPARE(m_fecha->Text(), QStringLiteral("1_/__/____"));
        QTest::keyClick(m_fecha, Qt::Key_Tab);
        QCOMPARE(salida.count(), 0); // reported once the focus has arrived at the next field
        // QTRY_COMPARE runs the event loop while it waits, which lets the pending signal arrive.
        QTRY_COMPARE(salida.count(), 1);
    }

    void cambioUnaVezPorCambio()
    {
        QSignalSpy cambios(m_hora, &CajaMascara::Change);
        m_hora->setText(QStringLiteral("10:05"));
        QCOMPARE(cambios.count(), 1);
        m_hora->setFocus();
        m_hora->selectAll();
        QTest::keyClicks(m_hora, "12");
        // One for setText and one for each of the two keys; the "1" that replaces the selection
        // counts once, not once for clearing and again for writing.
        QCOMPARE(cambios.count(), 3);
    }
};

QTEST_MAIN(TestCajaMascara)
#include "test_cajamascara.moc"
