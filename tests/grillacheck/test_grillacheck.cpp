#include "core/ui/grillacheck.h"

#include <QHeaderView>
#include <QLineEdit>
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
        QString encabezado = QStringLiteral("Función") + QString(27, QLatin1Char(' '));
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
        m_grilla = new GrillaCheck;
        m_grilla->resize(900, 300);
        m_grilla->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_grilla));
    }

    void cleanupTestCase() { delete m_grilla; }

    void init() { definirFunciones(); }

    void columnasYCeldas()
    {
        QCOMPARE(m_grilla->ColCount(), 10);
        QCOMPARE(m_grilla->RowCount(), 0);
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
        QCOMPARE(m_grilla->model()->index(1, 1).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
        QCOMPARE(m_grilla->model()->index(1, 2).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);
        m_grilla->ResetGrid();
        QCOMPARE(m_grilla->RowCount(), 0);
        QCOMPARE(m_grilla->ColCount(), 0);
    }

    void clicDelUsuario()
    {
        m_grilla->setRowCount(3);
        QSignalSpy celdas(m_grilla, &GrillaCheck::CellChanged);
        QSignalSpy filas(m_grilla, &GrillaCheck::RowChanged);
        m_grilla->setCellText(1, 2, QStringLiteral("1")); // the program's writes raise nothing
        QCOMPARE(celdas.count(), 0);
        const QRect r = m_grilla->visualRect(m_grilla->model()->index(2, 3)); // row 3, column 4
        QTest::mouseClick(m_grilla->viewport(), Qt::LeftButton, {}, r.center());
        QCOMPARE(m_grilla->CellText(3, 4), QStringLiteral("1"));
        QCOMPARE(m_grilla->CurrentRow(), 3);
        QCOMPARE(filas.count(), 1);
        QCOMPARE(filas.at(0).at(0).toInt(), 1);
        QCOMPARE(celdas.count(), 1);
        QCOMPARE(celdas.at(0).at(0).toInt(), 4);
        QTest::mouseClick(m_grilla->viewport(), Qt::LeftButton, {}, r.center());
        QCOMPARE(m_grilla->CellText(3, 4), QStringLiteral("0"));
        QCOMPARE(celdas.count(), 2);
        QCOMPARE(filas.count(), 1);
    }

    void sinEdicion()
    {
        m_grilla->setRowCount(2);
        QSignalSpy celdas(m_grilla, &GrillaCheck::CellChanged);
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

    // Tab and Shift+Tab go on to the neighbouring controls instead of walking the cells.
    void tabSaleDeLaGrilla()
    {
        QWidget ventana;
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
        QVERIFY(QTest::qWaitForWindowActive(&ventana));
        grilla->setFocus();
        QTest::keyClick(grilla, Qt::Key_Down);
        QCOMPARE(grilla->CurrentRow(), 2);
        QTest::keyClick(grilla, Qt::Key_Tab);
        QVERIFY(despues->hasFocus());
        grilla->setFocus();
        QTest::keyClick(grilla, Qt::Key_Backtab);
        QVERIFY(antes->hasFocus());
        QCOMPARE(grilla->CurrentRow(), 2);
    }
};

QTEST_MAIN(TestGrillaCheck)
#include "test_grillacheck.moc"
