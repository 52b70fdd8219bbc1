/*
 * Drives one GrillaCheck shown on screen, reading its text, widths, current row and signals after
 * program writes, clicks, key presses, resizes and font changes. The shared grid is made once and
 * redefined before each test, so rows and column settings don't carry over, while its size does.
 * Calls that take a column number count from 1, whereas the model, the header and columnWidth()
 * count from 0. The Tab test uses a grid of its own between two line edits, and the font test
 * builds a second one as its reference.
 */
#include "core/ui/grillacheck.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QtTest>

using namespace vrd;

class TestGrillaCheck : public QObject {
    Q_OBJECT

    GrillaCheck *m_grilla = nullptr;

    // What the function grid's definition does in the grant editors.
    void definirFunciones()
    {
        m_grilla->ResetGrid();
        // 7 letters and 27 blanks make a caption of 34 characters, well beyond the others, which
        // is what the width checks in columnasYCeldas() rest on.
        QString encabezado = QStringLiteral("Función") + QString(27, QLatin1Char(' '));
        // Nine captions after the first give the ten fields that DefineColumns() is told of. The
        // three blanks behind each are kept in the header text, so AjustarAlTitulo() has something
        // to trim.
        for (const char *c :
             {"Permitido", "Nuevo", "Editar", "Eliminar", "Buscar", "Imprimir", "Importar", "Exportar", "Ejecutar"})
            encabezado += QLatin1Char('|') + QString::fromLatin1(c) + QStringLiteral("   ");
        m_grilla->DefineColumns(1, 10, true, true, encabezado);
        m_grilla->setAllowEdit(true);
        for (int c = 2; c <= 10; ++c)
            m_grilla->setColumnKind(c, GrillaCheck::Casilla);
        m_grilla->setColumnEditable(1, false);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Made without a parent, so cleanupTestCase() has to delete it.
        m_grilla = new GrillaCheck;
        m_grilla->resize(900, 300);
        m_grilla->show();
        // The click test needs real cell rectangles, so the window must be on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(m_grilla));
    }

    void cleanupTestCase() { delete m_grilla; }

    // QtTest runs this before each test function; a test may leave rows, fitted widths or locked
    // columns behind, but not another size.
    void init() { definirFunciones(); }

    void columnasYCeldas()
    {
        QCOMPARE(m_grilla->ColCount(), 10);
        QCOMPARE(m_grilla->RowCount(), 0);
        // Row 0 stands for no current row; once there are rows the first becomes current, as
        // checked below.
        QCOMPARE(m_grilla->CurrentRow(), 0);
        QCOMPARE(m_grilla->CellText(1, 1), QString()); // no data rows: empty text
        QCOMPARE(m_grilla->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Nuevo   "));
        // Each column as wide as its caption with its blanks: the first is the widest.
        QVERIFY(m_grilla->columnWidth(0) > m_grilla->columnWidth(1));
        QVERIFY(m_grilla->columnWidth(1) > m_grilla->columnWidth(2));
        m_grilla->setRowCount(3);
        QCOMPARE(m_grilla->CurrentRow(), 1);
        QCOMPARE(m_grilla->CellText(2, 5), QString());
        m_grilla->setCellText(2, 1, QStringLiteral("Altas"));
        m_grilla->setCellText(2, 2, 1);
        QCOMPARE(m_grilla->CellText(2, 2), QStringLiteral("1"));
        // Model index (1, 1) is the cell written above as row 2, column 2. Its neighbour was never
        // written and must read as unchecked, not as a missing state.
        QCOMPARE(m_grilla->model()->index(1, 1).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
        QCOMPARE(m_grilla->model()->index(1, 2).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);
        m_grilla->ResetGrid();
        QCOMPARE(m_grilla->RowCount(), 0);
        QCOMPARE(m_grilla->ColCount(), 0);
    }

    void clicDelUsuario()
    {
        m_grilla->setRowCount(3);
        // The spies are attached after setRowCount(), so nothing it may emit enters the counts.
        QSignalSpy celdas(m_grilla, &GrillaCheck::CellChanged);
        QSignalSpy filas(m_grilla, &GrillaCheck::RowChanged);
        m_grilla->setCellText(1, 2, QStringLiteral("1")); // the program's writes raise nothing
        QCOMPARE(celdas.count(), 0);
        const QRect r = m_grilla->visualRect(m_grilla->model()->index(2, 3)); // row 3, column 4
        // visualRect() answers in viewport coordinates, so the click goes to the viewport and not
        // to the grid itself.
        QTest::mouseClick(m_grilla->viewport(), Qt::LeftButton, {}, r.center());
        QCOMPARE(m_grilla->CellText(3, 4), QStringLiteral("1"));
        QCOMPARE(m_grilla->CurrentRow(), 3);
        QCOMPARE(filas.count(), 1);
        // The signal carries the row being left: the current row went from 1 to 3, and the
        // argument is 1.
        QCOMPARE(filas.at(0).at(0).toInt(), 1);
        QCOMPARE(celdas.count(), 1);
        QCOMPARE(celdas.at(0).at(0).toInt(), 4);
        // The same cell again: the tick goes back to 0 and CellChanged comes a second time, but
        // the row stays, so RowChanged remains at one.
        QTest::mouseClick(m_grilla->viewport(), Qt::LeftButton, {}, r.center());
        QCOMPARE(m_grilla->CellText(3, 4), QStringLiteral("0"));
        QCOMPARE(celdas.count(), 2);
        QCOMPARE(filas.count(), 1);
    }

    void sinEdicion()
    {
        m_grilla->setRowCount(2);
        QSignalSpy celdas(m_grilla, &GrillaCheck::CellChanged);
        // Three separate locks are tried: the column's kind and flag, the whole grid's flag, and
        // one tick column's flag. The single CellChanged at the end shows that the refused calls
        // emitted nothing.
        QVERIFY(!m_grilla->AlternarCasilla(1, 1)); // text column, not editable
        m_grilla->setAllowEdit(false);
        QVERIFY(!m_grilla->AlternarCasilla(1, 2));
        m_grilla->setAllowEdit(true);
        m_grilla->setColumnEditable(3, false);
        QVERIFY(!m_grilla->AlternarCasilla(1, 3));
        QVERIFY(m_grilla->AlternarCasilla(1, 2));
        QCOMPARE(m_grilla->CellText(1, 2), QStringLiteral("1"));
        QCOMPARE(celdas.count(), 1);
    }

    // The tick columns as wide as their captions, without the blanks after
    // them; the names column keeps its longest name whole in a narrow grid,
    // which scrolls sideways, and takes the room the others leave in a wide
    // one. Its name longer later, the column follows.
    void columnaQueLlena()
    {
        for (int c = 2; c <= 10; ++c) {
            // Taken before the fit, when the width still includes the caption's three blanks.
            const int conBlancos = m_grilla->columnWidth(c - 1);
            m_grilla->AjustarAlTitulo(c);
            QCOMPARE(m_grilla->columnWidth(c - 1), m_grilla->AnchoTituloVisible(c));
            QVERIFY(m_grilla->columnWidth(c - 1) < conBlancos);
        }
        m_grilla->setColumnaQueLlena(1);
        m_grilla->setRowCount(2);
        m_grilla->setCellText(1, 1, QStringLiteral("Personas"));
        const QFontMetrics medida(m_grilla->font());
        // Room a cell takes beside its text: with a style margin of 3 it is 2 * (3 + 1) + 1 = 9
        // pixels.
        const int margen =
            2 * (m_grilla->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_grilla) + 1) + 1;
        auto entero = [&](const QString &texto) {
            return medida.horizontalAdvance(texto) + margen <= m_grilla->columnWidth(0);
        };
        m_grilla->resize(300, 300);
        // The new size reaches the layout through the event loop, hence the retrying check.
        QTRY_VERIFY(m_grilla->horizontalScrollBar()->maximum() > 0);
        const QString largo = QStringLiteral("Información de Vordanes (Exportación)");
        // Written while the grid is already narrow, so the column has to widen on the write
        // itself, without a resize to prompt it.
        m_grilla->setCellText(2, 1, largo);
        QVERIFY(entero(largo));
        QVERIFY(entero(QStringLiteral("Personas")));
        const int columnas = m_grilla->AnchoDeColumnas();
        QCOMPARE(m_grilla->horizontalHeader()->length(), columnas);
        m_grilla->resize(columnas + 400, 300);
        QTRY_COMPARE(m_grilla->horizontalHeader()->length(), m_grilla->viewport()->width());
        QCOMPARE(m_grilla->horizontalScrollBar()->maximum(), 0);
        // Of the 400 spare pixels the frame and the row header may take some; more than 300 must
        // still reach the first column.
        QVERIFY(m_grilla->columnWidth(0) > medida.horizontalAdvance(largo) + 300);
        // init() doesn't restore the size, so it is put back here.
        m_grilla->resize(900, 300);
    }

    // Tab and Shift+Tab go on to the neighbouring controls instead of walking the cells.
    void tabSaleDeLaGrilla()
    {
        QWidget ventana;
        // Qt's default tab order is the order of creation, so the three controls must be made in
        // this sequence.
        auto *antes = new QLineEdit(&ventana);
        auto *grilla = new GrillaCheck(&ventana);
        auto *despues = new QLineEdit(&ventana);
        auto *capa = new QVBoxLayout(&ventana);
        for (QWidget *w :
             {static_cast<QWidget *>(antes), static_cast<QWidget *>(grilla), static_cast<QWidget *>(despues)})
            capa->addWidget(w);
        grilla->DefineColumns(1, 3, true, true, QStringLiteral("Función|Permitido|Nuevo"));
        grilla->setRowCount(20);
        ventana.show();
        // Keyboard focus needs an active window, not just a visible one.
        QVERIFY(QTest::qWaitForWindowActive(&ventana));
        grilla->setFocus();
        // Proves that the grid does handle keys: the current row goes from 1 to 2, and must still
        // be 2 after both tabs.
        QTest::keyClick(grilla, Qt::Key_Down);
        QCOMPARE(grilla->CurrentRow(), 2);
        QTest::keyClick(grilla, Qt::Key_Tab);
        QVERIFY(despues->hasFocus());
        grilla->setFocus();
        QTest::keyClick(grilla, Qt::Key_Backtab);
        QVERIFY(antes->hasFocus());
        QCOMPARE(grilla->CurrentRow(), 2);
    }

    // The desktop's font changed with the grid open: the grid and its bold
    // titles follow it both ways, their columns as wide as in a grid made at
    // that font.
    void letraDelEscritorioCambiada()
    {
        const QFont original = QApplication::font();
        // Up to 20 points and then down to 8, so a width or height that can grow but not shrink is
        // caught.
        for (int puntos : {20, 8}) {
            // Fitted before the font changes: the grid must remember the fit and redo it at the
            // new size. It is repeated in each pass because definirFunciones() below undoes it.
            m_grilla->AjustarAlTitulo(2);
            QFont f = original;
            f.setPointSize(puntos);
            QApplication::setFont(f);
            // Lets the posted font change events reach the grid before it is measured.
            QCoreApplication::processEvents();
            GrillaCheck fresca;
            fresca.DefineColumns(1, 3, true, true, QStringLiteral("Función|Permitido|Nuevo"));
            QCOMPARE(m_grilla->font().pointSize(), puntos);
            QCOMPARE(m_grilla->horizontalHeader()->font().pointSize(), puntos);
            QVERIFY(m_grilla->horizontalHeader()->font().bold());
            QVERIFY(!m_grilla->font().bold());
            // The shared grid's caption has trailing blanks and the fresh one's has none; the
            // visible width leaves them out, so the two agree.
            QCOMPARE(m_grilla->AnchoTituloVisible(2), fresca.AnchoTituloVisible(2));
            QCOMPARE(m_grilla->columnWidth(1), fresca.AnchoTituloVisible(2));
            QList<int> anchos;
            for (int c = 0; c < m_grilla->ColCount(); ++c)
                anchos << m_grilla->columnWidth(c);
            definirFunciones();
            // Defining the grid again gives the widths proper to this font. Index 1 is skipped
            // because it was fitted to its title, while the definition counts the blanks.
            for (int c = 0; c < m_grilla->ColCount(); ++c)
                if (c != 1)
                    QCOMPARE(anchos[c], m_grilla->columnWidth(c));
            QCOMPARE(m_grilla->verticalHeader()->defaultSectionSize(), fresca.verticalHeader()->defaultSectionSize());
        }
        // The font belongs to the whole application, so it would outlast this test.
        QApplication::setFont(original);
    }
};

QTEST_MAIN(TestGrillaCheck)
#include "test_grillacheck.moc"
