#include "core/errores.h"
#include "core/ui/anchosgrilla.h"
#include "core/ui/grilla.h"
#include "core/ui/grillaclaves.h"
#include "core/ui/listapaginada.h"
#include "core/ui/medidas.h"
#include "core/ui/registroventana.h"
#include "core/ui/soltaraparte.h"
#include "core/ui/utilidades.h"

#include "tests/support/basedeprueba.h"
#include "tests/support/guion.h"
#include "tests/support/ventanas.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QToolTip>
#include <QVBoxLayout>
#include <QtTest>

using namespace vrd;

namespace {
qint32 NumeroDeError(const std::function<void()> &f)
{
    try {
        f();
    } catch (const ErrorVrd &e) {
        return e.numero;
    }
    return 0;
}
} // namespace

class TestGrilla : public QObject {
    Q_OBJECT

    Grilla *m_grilla = nullptr;

    // What a list's fill does: header, then one row per record.
    void llenar(int filas)
    {
        ArmarEncabezadoGrilla(QStringLiteral("Codigo,Descripcion, Tipo Diag.,Activo"),
                              QStringLiteral("800,4000,1000,800"), m_grilla);
        for (int r = 1; r <= filas; ++r) {
            m_grilla->setRows(m_grilla->Rows() + 1);
            for (int c = 0; c < 4; ++c)
                m_grilla->setTextMatrix(r, c, QStringLiteral("f%1c%2").arg(r).arg(c));
        }
        m_grilla->setRow(0);
        m_grilla->Refresh();
    }

    // The rows of a paged list: lp (id, n) with ids 1 to filas, n "n<id>".
    // A list box on screen, its choices counted in clics.
    static bool EnPantalla(CuadroListaPaginada &cuadro, int *clics)
    {
        cuadro.resize(200, 100);
        cuadro.show();
        QObject::connect(&cuadro, &CuadroListaPaginada::Click, &cuadro, [clics] { ++*clics; });
        return QTest::qWaitForWindowExposed(&cuadro);
    }

    // An entry of rows (id, text): the text shown, the id as item data.
    static CuadroListaPaginada::Entrada EntradaIdTexto(const LectorFilas &f)
    {
        return CuadroListaPaginada::Entrada{f.Fields(1).Texto(), qint32(f.Fields(0).Entero()), {}};
    }

    static bool TablaLp(prueba::BaseDePrueba &base, int filas)
    {
        if (!base.ok()) {
            qWarning() << base.error();
            return false;
        }
        return base.ejecutarSql(QStringLiteral("CREATE TABLE lp (id INT PRIMARY KEY, n VARCHAR(10));"
                                               "INSERT INTO lp SELECT seq, CONCAT('n', seq) FROM seq_1_to_%1")
                                    .arg(filas));
    }

    // lp with filas rows, and falla(id), 0 for every row (after segundos on
    // each) but id = fila while bandera's flag is 1: there the server fails
    // as on a lock wait, with "falla".
    static bool TablaLpConFalla(prueba::BaseDePrueba &base, int filas, int fila, int bandera, double segundos)
    {
        if (!TablaLp(base, filas) ||
            !base.ejecutarSql(
                QStringLiteral("CREATE TABLE bandera (f INT); INSERT INTO bandera VALUES (%1)").arg(bandera)))
            return false;
        AbrirConexion(base.cadenaConexion())
            ->Ejecutar(QStringLiteral("CREATE FUNCTION falla(i INT) RETURNS INT NOT DETERMINISTIC READS SQL DATA "
                                      "IF i = %1 AND (SELECT f FROM bandera) = 1 THEN "
                                      "SIGNAL SQLSTATE 'HY000' SET MYSQL_ERRNO = 1205, MESSAGE_TEXT = 'falla'; "
                                      "ELSE RETURN SLEEP(%2); END IF")
                           .arg(fila)
                           .arg(segundos));
        return true;
    }

    // The rows of lp for which falla holds, by id.
    static ConsultaPaginada ConsultaFalla(bool descendente)
    {
        return {QStringLiteral("id, n"),
                QStringLiteral("lp"),
                QStringLiteral("falla(id) = 0"),
                {},
                {{QStringLiteral("id"), descendente}}};
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_grilla = new Grilla;
        m_grilla->resize(600, 400);
        m_grilla->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_grilla));
    }

    void cleanupTestCase() { delete m_grilla; }

    void encabezado()
    {
        m_grilla->setRows(5);
        m_grilla->setTextMatrix(3, 1, QStringLiteral("viejo"));
        ArmarEncabezadoGrilla(QStringLiteral("Codigo,Descripcion, Tipo Diag.,Activo"),
                              QStringLiteral("800,4000,1000,0"), m_grilla);
        QCOMPARE(m_grilla->Rows(), 1);
        QCOMPARE(m_grilla->Cols(), 4);
        QCOMPARE(m_grilla->Row(), 0);
        QCOMPARE(m_grilla->RowSel(), 0);
        QCOMPARE(m_grilla->TextMatrix(0, 0), QStringLiteral("Codigo"));
        QCOMPARE(m_grilla->TextMatrix(0, 2), QStringLiteral(" Tipo Diag.")); // the blank stays
        QCOMPARE(m_grilla->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral(" Tipo Diag."));
        QCOMPARE(m_grilla->ColWidth(1), 4000);
        QCOMPARE(m_grilla->columnWidth(1), Px(4000));
        QCOMPARE(m_grilla->ColWidth(3), 0);
        QVERIFY(m_grilla->isColumnHidden(3));
        QVERIFY(!m_grilla->isColumnHidden(2));
    }

    void encabezadoConAnchosDeMenos()
    {
        QCOMPARE(NumeroDeError(
                     [this] { ArmarEncabezadoGrilla(QStringLiteral("Uno,Dos"), QStringLiteral("900"), m_grilla); }),
                 9);
        // The columns before the missing width are set.
        QCOMPARE(m_grilla->Cols(), 2);
        QCOMPARE(m_grilla->TextMatrix(0, 0), QStringLiteral("Uno"));
        QCOMPARE(m_grilla->ColWidth(0), 900);
        QCOMPARE(NumeroDeError([this] {
                     ArmarEncabezadoGrilla(QStringLiteral("Uno,Dos"), QStringLiteral("900,ancho"), m_grilla);
                 }),
                 13);
        ArmarEncabezadoGrilla(QString(), QString(), m_grilla);
        QCOMPARE(m_grilla->Cols(), 0);
        QCOMPARE(m_grilla->Rows(), 1);
    }

    void filasYDatos()
    {
        llenar(3);
        QCOMPARE(m_grilla->Rows(), 4);              // header + 3 data rows
        QCOMPARE(m_grilla->model()->rowCount(), 3); // the view shows the data rows
        QCOMPARE(m_grilla->TextMatrix(3, 2), QStringLiteral("f3c2"));
        QCOMPARE(m_grilla->model()->index(2, 2).data().toString(), QStringLiteral("f3c2"));
        m_grilla->setRow(2);
        m_grilla->setCol(1);
        QCOMPARE(m_grilla->RowSel(), 2);
        QCOMPARE(m_grilla->Text(), QStringLiteral("f2c1"));
        m_grilla->setText(QStringLiteral("nuevo"));
        QCOMPARE(m_grilla->TextMatrix(2, 1), QStringLiteral("nuevo"));
        m_grilla->AddItem(QStringLiteral("a\tb\tc\td"), 1);
        QCOMPARE(m_grilla->Rows(), 5);
        QCOMPARE(m_grilla->TextMatrix(1, 3), QStringLiteral("d"));
        QCOMPARE(m_grilla->TextMatrix(2, 0), QStringLiteral("f1c0"));
        m_grilla->RemoveItem(1);
        QCOMPARE(m_grilla->TextMatrix(1, 0), QStringLiteral("f1c0"));
        m_grilla->Clear();
        QCOMPARE(m_grilla->Rows(), 4);
        QCOMPARE(m_grilla->TextMatrix(0, 0), QString());
        QCOMPARE(m_grilla->TextMatrix(3, 3), QString());
        m_grilla->setRows(2);
        QCOMPARE(m_grilla->Row(), 1); // the current row stays within the rows
    }

    void fueraDeRango()
    {
        llenar(2);
        QCOMPARE(NumeroDeError([this] { m_grilla->TextMatrix(3, 0); }), 381);
        QCOMPARE(NumeroDeError([this] { m_grilla->setTextMatrix(1, 4, QString()); }), 381);
        QCOMPARE(NumeroDeError([this] { m_grilla->setRow(3); }), 30009);
        QCOMPARE(NumeroDeError([this] { m_grilla->setCol(4); }), 30010);
        QCOMPARE(NumeroDeError([this] { m_grilla->setRows(0); }), 30009);
        QCOMPARE(NumeroDeError([this] { m_grilla->RemoveItem(0); }), 30009);
    }

    void alineacion()
    {
        llenar(2);
        QCOMPARE(m_grilla->ColAlignment(0), int(Grilla::flexAlignGeneral));
        m_grilla->setRow(1);
        m_grilla->setCol(2);
        m_grilla->setCellAlignment(Grilla::flexAlignRightCenter);
        QCOMPARE(m_grilla->CellAlignment(), int(Grilla::flexAlignRightCenter));
        m_grilla->Refresh();
        const auto a = m_grilla->model()->index(0, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
        QCOMPARE(a, Qt::AlignRight | Qt::AlignVCenter);
        m_grilla->setCol(1);
        QCOMPARE(m_grilla->CellAlignment(), int(Grilla::flexAlignGeneral));
        m_grilla->setColAlignment(1, Grilla::flexAlignCenterCenter);
        QCOMPARE(m_grilla->CellAlignment(), int(Grilla::flexAlignCenterCenter));

        // General alignment: a number to the right, a word to the left, even
        // one the number conversion would take.
        const std::pair<const char *, Qt::Alignment> generales[] = {{" 15 ", Qt::AlignRight}, {"0042", Qt::AlignRight},
                                                                    {"-1.5", Qt::AlignRight}, {"INF", Qt::AlignLeft},
                                                                    {"nan", Qt::AlignLeft},   {"ABC", Qt::AlignLeft}};
        for (const auto &[texto, lado] : generales) {
            m_grilla->setTextMatrix(1, 3, QLatin1String(texto));
            m_grilla->Refresh();
            const auto g = m_grilla->model()->index(0, 3).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
            QVERIFY2((g & Qt::AlignHorizontal_Mask) == lado, texto);
        }
    }

    // Each row keeps its cells in one record: a write, a longer or shorter
    // text, a cell past the last one written, rows added and removed,
    // columns cut and given back, all leave every other cell as it was. A
    // run of such steps is checked cell by cell against the texts written,
    // and the view reads the same texts.
    void celdasDeCadaFila()
    {
        const QString largo = QString(200, QLatin1Char('x'));
        const QString textos[] = {QString(),
                                  QStringLiteral("a"),
                                  QStringLiteral("Ñandú çà"),
                                  QStringLiteral("a\tb"),
                                  QStringLiteral("😀 fin"),
                                  largo,
                                  QString(20000, QChar(u'é')),
                                  QStringLiteral("0042")};
        ArmarEncabezadoGrilla(QStringLiteral("A,B,C,D,E"), QStringLiteral("500,500,500,500,500"), m_grilla);
        QList<QStringList> esperadas{{"A", "B", "C", "D", "E"}};
        auto comparar = [&](int paso) {
            QCOMPARE(m_grilla->Rows(), int(esperadas.size()));
            m_grilla->Refresh();
            for (int f = 0; f < esperadas.size(); ++f)
                for (int c = 0; c < m_grilla->Cols(); ++c) {
                    const QString visto = m_grilla->TextMatrix(f, c);
                    QVERIFY2(
                        visto == esperadas[f][c],
                        qPrintable(
                            QStringLiteral("paso %1, celda %2,%3: %4").arg(paso).arg(f).arg(c).arg(visto.left(20))));
                    if (f > 0)
                        QCOMPARE(m_grilla->model()->index(f - 1, c).data().toString(), visto);
                }
        };
        quint32 semilla = 7;
        auto azar = [&](int n) {
            semilla = semilla * 1103515245u + 12345u;
            return int((semilla >> 8) % quint32(n));
        };
        for (int paso = 0; paso < 400; ++paso) {
            const int columnas = m_grilla->Cols();
            switch (azar(10)) {
            case 0: {
                m_grilla->setRows(m_grilla->Rows() + 1);
                esperadas << QStringList(columnas, QString());
                break;
            }
            case 1:
                if (esperadas.size() > 1) {
                    const int f = 1 + azar(int(esperadas.size()) - 1);
                    m_grilla->RemoveItem(f);
                    esperadas.removeAt(f);
                }
                break;
            case 2: {
                const int f = 1 + azar(int(esperadas.size()));
                QStringList fila(columnas, QString());
                for (int c = 0; c < columnas; ++c)
                    fila[c] = textos[azar(8)].split(QLatin1Char('\t')).first();
                m_grilla->AddItem(fila.join(QLatin1Char('\t')), f);
                esperadas.insert(f, fila);
                break;
            }
            case 3:
                // Fewer columns cut the texts after them; given back, they are empty.
                if (azar(2) && columnas > 1) {
                    m_grilla->setCols(columnas - 1);
                    for (QStringList &fila : esperadas)
                        fila.removeLast();
                } else {
                    m_grilla->setCols(columnas + 1);
                    for (QStringList &fila : esperadas)
                        fila << QString();
                }
                break;
            default: {
                const int f = azar(int(esperadas.size()));
                const int c = azar(columnas);
                const QString &t = textos[azar(8)];
                m_grilla->setTextMatrix(f, c, t);
                esperadas[f][c] = t;
                break;
            }
            }
            comparar(paso);
            if (QTest::currentTestFailed())
                return;
        }
        m_grilla->Clear();
        for (QStringList &fila : esperadas)
            fila.fill(QString());
        comparar(-1);
    }

    // A list's keys come back as they were read, each with its type: they
    // are bound again to find the row (a NULL, a null text and an empty one
    // are three things), and nothing of a row runs into the next.
    void clavesDeLasFilas()
    {
        const QList<QVariantList> filas{
            {qlonglong(5), QStringLiteral("0012345678"), QStringLiteral("01"), qlonglong(-7)},
            {qlonglong(std::numeric_limits<qint64>::min()), qulonglong(std::numeric_limits<quint64>::max()),
             QStringLiteral("Ñandú 😀"), QDate(2024, 2, 29)},
            {QVariant(), QVariant(QMetaType(QMetaType::QString)), QVariant(QMetaType(QMetaType::LongLong)),
             QVariant(QMetaType(QMetaType::QDate))},
            {QString(), QStringLiteral(""), QDate(), QDateTime(QDate(2024, 3, 1), QTime(10, 20, 30, 400), Qt::UTC)},
            {1.25, QByteArray("a\0b", 3), QTime(8, 9), QString(300, QChar(u'x'))},
            {},
        };
        ClavesFilas claves;
        for (const QVariantList &f : filas)
            claves << f;
        QCOMPARE(claves.size(), filas.size());
        for (qsizetype i = 0; i < filas.size(); ++i) {
            const QVariantList leida = claves[i];
            QCOMPARE(leida.size(), filas[i].size());
            for (qsizetype j = 0; j < leida.size(); ++j) {
                const QString donde = QStringLiteral("fila %1 valor %2").arg(i).arg(j);
                QVERIFY2(leida[j].metaType() == filas[i][j].metaType(), qPrintable(donde));
                QVERIFY2(leida[j].isNull() == filas[i][j].isNull(), qPrintable(donde));
                QVERIFY2(leida[j] == filas[i][j] || (!leida[j].isValid() && !filas[i][j].isValid()), qPrintable(donde));
                if (leida[j].typeId() == QMetaType::QString)
                    QVERIFY2(leida[j].toString().isNull() == filas[i][j].toString().isNull(), qPrintable(donde));
            }
        }
        QCOMPARE(claves.mid(1, 2), filas.mid(1, 2));
        QCOMPARE(claves.value(filas.size()), QVariantList());
        claves.resize(2);
        QCOMPARE(claves.size(), qsizetype(2));
        QCOMPARE(claves.at(1), filas[1]);
    }

    // A list shows each kind of value as the data layer gives it as text:
    // through a statement with values (the pages after the first) and one
    // without, texts as written, whole numbers with and without sign, dates
    // "dd/mm/yyyy", the active flag as "Si"/"No", date-times in a column
    // named so "dd/mm/yyyy HH:mm", a text past any buffer whole, and NULL in
    // every kind of column as the list's text for it (the flag "No").
    void valoresDeUnaLista()
    {
        prueba::BaseDePrueba base(QStringLiteral("grilla_valores"));
        QVERIFY(base.ok());
        QVERIFY(base.ejecutarSql(QStringLiteral(
            "CREATE TABLE v (id INT PRIMARY KEY, t VARCHAR(30), e INT, u INT UNSIGNED, f DATE, n_activo TINYINT, "
            "d DECIMAL(6,2), fh DATETIME, g TEXT, r DOUBLE, fz DATETIME);"
            "INSERT INTO v VALUES (1, 'Ñandú çà', -42, 4294967295, '2024-02-29', 1, 12.50, '2024-03-01 10:20:00', "
            "REPEAT('x', 600), 1.5, '2024-03-01 00:00:00'), "
            "(2, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
            "(3, '', 0, 0, '0001-01-01', 0, 0, '2024-03-01 00:00:00', '', -0.25, '2024-03-01 08:09:10')")));
        const QStringList uno{
            QStringLiteral("Ñandú çà"),     "-42", "4294967295", "29/02/2024", "Si", "12.50", "01/03/2024 10:20",
            QString(600, QLatin1Char('x')), "1.5", "01/03/2024"};
        const QStringList dos{"(nulo)", "(nulo)", "(nulo)", "(nulo)", "No",
                              "(nulo)", "(nulo)", "(nulo)", "(nulo)", "(nulo)"};
        const QStringList tres{
            "", "0", "0", "01/01/0001", "No", "0.00", "01/03/2024 00:00", "", "-0.25", "01/03/2024 08:09:10"};
        FormatoGrilla formato;
        formato.camposFechaHora = {QStringLiteral("fh")};
        formato.textoNulo = QStringLiteral("(nulo)");
        for (const bool conValores : {true, false}) {
            ArmarEncabezadoGrilla(QStringLiteral("t,e,u,f,a,d,fh,g,r,fz"),
                                  QStringLiteral("500,500,500,500,500,500,500,500,500,500"), m_grilla);
            ListaPaginada lista;
            ConsultaPaginada q{QStringLiteral("id, t, e, u, f, n_activo, d, fh, g, r, fz"),
                               QStringLiteral("v"),
                               QString(),
                               {},
                               {{QStringLiteral("id"), false}}};
            if (conValores) {
                q.condicion = QStringLiteral("id > ?");
                q.parametros = {0};
            }
            QVERIFY(lista.Abrir(m_grilla, base.cadenaConexion(), q, 1, formato, QStringLiteral("prueba")));
            QCOMPARE(m_grilla->Rows(), 4);
            for (const auto &[fila, esperada] : {std::pair{1, uno}, {2, dos}, {3, tres}}) {
                QCOMPARE(lista.Claves()[fila - 1], QVariantList{qlonglong(fila)});
                for (int c = 0; c < esperada.size(); ++c)
                    QVERIFY2(m_grilla->TextMatrix(fila, c) == esperada[c],
                             qPrintable(QStringLiteral("%1: fila %2 columna %3: %4")
                                            .arg(conValores ? "con valores" : "sin valores")
                                            .arg(fila)
                                            .arg(c)
                                            .arg(m_grilla->TextMatrix(fila, c).left(20))));
            }
        }
    }

    // A click chooses one whole row; row 0 means nothing is chosen.
    void eleccionDelUsuario()
    {
        llenar(5);
        QSignalSpy clicks(m_grilla, &Grilla::Click);
        QSignalSpy seleccion(m_grilla, &Grilla::SelChange);
        QSignalSpy celda(m_grilla, &Grilla::RowColChange);
        QCOMPARE(m_grilla->RowSel(), 0);
        const QRect r = m_grilla->visualRect(m_grilla->model()->index(2, 1)); // data row 3
        QTest::mouseClick(m_grilla->viewport(), Qt::LeftButton, {}, r.center());
        QCOMPARE(m_grilla->Row(), 3);
        QCOMPARE(m_grilla->RowSel(), 3);
        QCOMPARE(m_grilla->Col(), 1);
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(seleccion.count(), 1);
        QCOMPARE(celda.count(), 1);
        // Shift+click would extend the selection; it stays one row.
        const QRect r2 = m_grilla->visualRect(m_grilla->model()->index(4, 1));
        QTest::mouseClick(m_grilla->viewport(), Qt::LeftButton, Qt::ShiftModifier, r2.center());
        QCOMPARE(m_grilla->Row(), 5);
        QCOMPARE(m_grilla->RowSel(), 5);
        QCOMPARE(m_grilla->selectionModel()->selectedRows().size(), 1);
        QTest::keyClick(m_grilla, Qt::Key_Up);
        QCOMPARE(m_grilla->RowSel(), 4);
        // The program's own moves raise nothing; a refill leaves nothing chosen.
        const int antes = seleccion.count();
        m_grilla->setRow(2);
        QCOMPARE(seleccion.count(), antes);
        QCOMPARE(m_grilla->selectionModel()->selectedRows().value(0).row(), 1);
        llenar(5);
        QCOMPARE(m_grilla->RowSel(), 0);
        QVERIFY(m_grilla->selectionModel()->selectedRows().isEmpty());
        QVERIFY(!m_grilla->currentIndex().isValid());
    }

    // Getting the focus by Tab or Shift+Tab with no current row makes the
    // selected row current, or else the first, highlighted as Down would
    // (the clerk sees where Enter and the arrows go); the program's focus
    // chooses nothing. Ctrl+click on the chosen row keeps it chosen and
    // highlighted.
    void focoYResaltado()
    {
        QWidget ventana;
        auto *antes = new QLineEdit(&ventana);
        auto *grilla = new Grilla(&ventana);
        auto *despues = new QLineEdit(&ventana);
        auto *capa = new QVBoxLayout(&ventana);
        for (QWidget *w :
             {static_cast<QWidget *>(antes), static_cast<QWidget *>(grilla), static_cast<QWidget *>(despues)})
            capa->addWidget(w);
        ArmarEncabezadoGrilla(QStringLiteral("Codigo,Usuario"), QStringLiteral("800,2000"), grilla);
        grilla->AddItem(QStringLiteral("1\tusuario1"));
        grilla->AddItem(QStringLiteral("2\tusuario2"));
        grilla->Refresh();
        ventana.show();
        QVERIFY(QTest::qWaitForWindowActive(&ventana));
        QSignalSpy eleccion(grilla, &Grilla::SelChange);
        antes->setFocus();
        QTest::keyClick(antes, Qt::Key_Tab);
        QVERIFY(grilla->hasFocus());
        QCOMPARE(grilla->Row(), 1);
        QCOMPARE(grilla->RowSel(), 1);
        QCOMPARE(grilla->currentIndex().row(), 0);
        QCOMPARE(grilla->selectionModel()->selectedRows().value(0).row(), 0);
        QCOMPARE(eleccion.count(), 1);
        // Back and in again: the row stays as the clerk left it.
        QTest::keyClick(grilla, Qt::Key_Down);
        QTest::keyClick(grilla, Qt::Key_Backtab);
        QVERIFY(antes->hasFocus());
        QTest::keyClick(antes, Qt::Key_Tab);
        QCOMPARE(grilla->Row(), 2);
        // From below, with a row selected and none current: that row.
        grilla->setRow(0);
        grilla->setRowSel(2);
        despues->setFocus();
        QTest::keyClick(despues, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(grilla->hasFocus());
        QCOMPARE(grilla->Row(), 2);
        QCOMPARE(grilla->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(grilla->selectionModel()->selectedRows().value(0).row(), 1);
        antes->setFocus();
        grilla->setRow(0);
        grilla->setFocus();
        QCOMPARE(grilla->Row(), 0);
        QVERIFY(grilla->selectionModel()->selectedRows().isEmpty());
        // An arrow is a move of the user's: it chooses, and the choice shows.
        QTest::keyClick(grilla, Qt::Key_Down);
        QCOMPARE(grilla->Row(), 1);
        QCOMPARE(grilla->selectionModel()->selectedRows().value(0).row(), 0);
        const QRect r = grilla->visualRect(grilla->model()->index(0, 1));
        QTest::mouseClick(grilla->viewport(), Qt::LeftButton, Qt::ControlModifier, r.center());
        QCOMPARE(grilla->Row(), 1);
        QCOMPARE(grilla->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(grilla->selectionModel()->selectedRows().value(0).row(), 0);
        // A click on the empty part below the rows chooses nothing and leaves
        // the chosen row highlighted.
        const QPoint vacio(r.center().x(), grilla->viewport()->height() - 3);
        QVERIFY(!grilla->indexAt(vacio).isValid());
        QTest::mouseClick(grilla->viewport(), Qt::LeftButton, {}, vacio);
        QCOMPARE(grilla->Row(), 1);
        QCOMPARE(grilla->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(grilla->selectionModel()->selectedRows().value(0).row(), 0);
    }

    // Tab and Shift+Tab leave the grid, however many rows it has; arrows stay inside.
    void tabSaleDeLaGrilla()
    {
        QWidget ventana;
        auto *antes = new QLineEdit(&ventana);
        auto *grilla = new Grilla(&ventana);
        auto *despues = new QLineEdit(&ventana);
        auto *capa = new QVBoxLayout(&ventana);
        for (QWidget *w :
             {static_cast<QWidget *>(antes), static_cast<QWidget *>(grilla), static_cast<QWidget *>(despues)})
            capa->addWidget(w);
        ArmarEncabezadoGrilla(QStringLiteral("A,B"), QStringLiteral("800,800"), grilla);
        for (int i = 1; i <= 50; ++i)
            grilla->AddItem(QStringLiteral("%1\tx").arg(i));
        grilla->Refresh();
        grilla->setRow(3);
        ventana.show();
        QVERIFY(QTest::qWaitForWindowActive(&ventana));
        grilla->setFocus();
        QTest::keyClick(grilla, Qt::Key_Right);
        QCOMPARE(grilla->Col(), 1);
        QTest::keyClick(grilla, Qt::Key_Tab);
        QVERIFY(despues->hasFocus());
        QCOMPARE(grilla->Row(), 3);
        grilla->setFocus();
        QTest::keyClick(grilla, Qt::Key_Tab, Qt::ShiftModifier);
        QVERIFY(antes->hasFocus());
    }

    // Columns widen to their values, a hidden one stays hidden, and one very
    // long text (an observation) takes at most half the screen: the columns
    // after it stay in sight and its tool tip shows it whole, unless the
    // view has room for more.
    void anchosSegunTextos()
    {
        ArmarEncabezadoGrilla(QStringLiteral("Fecha,Observacion,Oculta,Hora"), QStringLiteral("500,800,0,300"),
                              m_grilla);
        const QString largo = QStringLiteral("CONTROL ").repeated(40);
        m_grilla->setRows(2);
        const QStringList fila{QStringLiteral("10/12/2024"), largo, QStringLiteral("x"), QStringLiteral("09:15")};
        for (int c = 0; c < fila.size(); ++c)
            m_grilla->setTextMatrix(1, c, fila[c]);
        m_grilla->Refresh();
        AnchosSegunTextos(m_grilla);
        const QFontMetrics medida(m_grilla->font());
        for (int c : {0, 3})
            QVERIFY2(medida.horizontalAdvance(fila[c]) < m_grilla->columnWidth(c), qPrintable(fila[c]));
        QVERIFY(m_grilla->isColumnHidden(2));
        const int mitad = m_grilla->screen()->availableGeometry().width() / 2;
        const int otras = m_grilla->columnWidth(0) + m_grilla->columnWidth(3);
        QVERIFY(m_grilla->columnWidth(1) > Px(800));
        QCOMPARE(m_grilla->columnWidth(1), qMax(mitad, m_grilla->viewport()->width() - otras));

        auto ayuda = [this](int columna) {
            const QRect celda = m_grilla->visualRect(m_grilla->model()->index(0, columna));
            QVERIFY(celda.isValid());
            QHelpEvent evento(QEvent::ToolTip, celda.center(), m_grilla->viewport()->mapToGlobal(celda.center()));
            QCoreApplication::sendEvent(m_grilla->viewport(), &evento);
        };
        m_grilla->horizontalScrollBar()->setValue(0);
        ayuda(1);
        QTRY_COMPARE(QToolTip::text(), largo);
        ayuda(0);
        QTRY_VERIFY(!QToolTip::isVisible());

        // A view wider than its columns gives the capped column its room,
        // up to what its text needs, and takes it back when it narrows; the
        // other columns keep their widths.
        m_grilla->resize(mitad + otras + 300, 400);
        QTRY_COMPARE(m_grilla->columnWidth(1), m_grilla->viewport()->width() - otras);
        QVERIFY(m_grilla->columnWidth(1) > mitad + 250);
        m_grilla->resize(medida.horizontalAdvance(largo) + otras + 400, 400);
        QTRY_VERIFY(m_grilla->columnWidth(1) > medida.horizontalAdvance(largo));
        QVERIFY(m_grilla->horizontalHeader()->length() < m_grilla->viewport()->width());
        m_grilla->resize(mitad / 2, 400);
        QTRY_COMPARE(m_grilla->columnWidth(1), mitad);
        QCOMPARE(m_grilla->columnWidth(0) + m_grilla->columnWidth(3), otras);
        m_grilla->resize(600, 400);
    }

    // A text the measured rows did not widen its column for shows whole in a
    // tool tip over its cell; a text that fits shows none.
    void textoCortadoEnAyuda()
    {
        llenar(2);
        const QString largo(200, QLatin1Char('x'));
        m_grilla->setTextMatrix(2, 1, largo);
        m_grilla->Refresh();
        AnchosSegunTextos(m_grilla, 1);
        QCoreApplication::processEvents();
        auto ayudaEn = [&](int fila) {
            const QPoint centro = m_grilla->visualRect(m_grilla->model()->index(fila - 1, 1)).center();
            QHelpEvent ayuda(QEvent::ToolTip, centro, m_grilla->viewport()->mapToGlobal(centro));
            QCoreApplication::sendEvent(m_grilla->viewport(), &ayuda);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        QCOMPARE(ayudaEn(2), largo);
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
        QCOMPARE(ayudaEn(1), QString());
    }

    // Writes reach the view in one publication; with Redraw off not before it is back on.
    void publicacion()
    {
        llenar(0);
        m_grilla->setRedraw(false);
        m_grilla->setRows(101);
        m_grilla->setTextMatrix(100, 0, QStringLiteral("ultima"));
        QCoreApplication::processEvents();
        QCOMPARE(m_grilla->model()->rowCount(), 0);
        m_grilla->setRedraw(true);
        QCOMPARE(m_grilla->model()->rowCount(), 100);
        QCOMPARE(m_grilla->model()->index(99, 0).data().toString(), QStringLiteral("ultima"));
        m_grilla->setRows(51);
        QTRY_COMPARE(m_grilla->model()->rowCount(), 50);
    }

    // A paged list in pages of 3: the first page is there at once, the
    // view asks for the next ones while it shows the last rows written, the
    // scroll bar pulled to the bottom fetches another, Ctrl+End every row
    // left (the last one current). The keys stay beside their rows; a row
    // beyond the first page is chosen as any other; the count is exact.
    void listaPaginada()
    {
        prueba::BaseDePrueba base(QStringLiteral("grilla"));
        QVERIFY(TablaLp(base, 60));
        ArmarEncabezadoGrilla(QStringLiteral("Nombre"), QStringLiteral("1500"), m_grilla);
        ListaPaginada lista;
        const ConsultaPaginada q{QStringLiteral("id, n"),
                                 QStringLiteral("lp"),
                                 QStringLiteral("id > ?"),
                                 {0},
                                 {{QStringLiteral("id"), true}}};
        QVERIFY(lista.Abrir(m_grilla, base.cadenaConexion(), q, 1, FormatoGrilla{}, QStringLiteral("prueba"), 3));
        QCOMPARE(m_grilla->Rows(), 4);
        QCOMPARE(m_grilla->TextMatrix(1, 0), QStringLiteral("n60"));
        QCOMPARE(m_grilla->TextMatrix(3, 0), QStringLiteral("n58"));
        QCOMPARE(m_grilla->Row(), 0);
        qint64 total = -1;
        lista.Contar([&](qint64 n) { total = n; });
        QTRY_COMPARE(total, qint64(60));
        QTRY_VERIFY(m_grilla->Rows() > 4);
        QTest::qWait(50);
        const int vistas = m_grilla->Rows();
        QVERIFY2(vistas < 61, qPrintable(QString::number(vistas)));
        QScrollBar *barra = m_grilla->verticalScrollBar();
        // The bar's range follows the rows once the view has laid them out:
        // on a busy machine that comes later, so the scroll is repeated.
        QTRY_VERIFY((barra->setValue(barra->maximum()), m_grilla->Rows() > vistas));
        m_grilla->setRow(vistas + 1);
        QCOMPARE(m_grilla->RowSel(), vistas + 1);
        QCOMPARE(m_grilla->TextMatrix(vistas + 1, 0), QStringLiteral("n%1").arg(60 - vistas));
        QCOMPARE(lista.Claves()[vistas].value(0).toInt(), 60 - vistas);

        m_grilla->setFocus();
        QTest::keyClick(m_grilla, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(m_grilla->Rows(), 61);
        QCOMPARE(lista.Filas(), 60);
        QCOMPARE(m_grilla->Row(), 60);
        QCOMPARE(m_grilla->TextMatrix(60, 0), QStringLiteral("n1"));
        for (int r = 1; r <= 60; ++r)
            QCOMPARE(lista.Claves()[r - 1].value(0).toInt(), 61 - r);
        QVERIFY(!m_grilla->model()->canFetchMore({}));
        // Counted once every row is read: no statement needed.
        lista.Contar([&](qint64 n) { total = n; });
        QCOMPARE(total, qint64(60));

        // The arrow keys and PageDown go on past the rows fetched, one row or
        // one screen per key: the key that brings a page in is not lost, and
        // the view's current row stays the chosen one.
        QVERIFY(lista.Abrir(m_grilla, base.cadenaConexion(), q, 1, FormatoGrilla{}, QStringLiteral("prueba"), 3));
        m_grilla->setFocus();
        m_grilla->setRow(1);
        for (int i = 0; i < 30; ++i) {
            QTest::keyClick(m_grilla, Qt::Key_Down);
            QTest::qWait(5);
        }
        QCOMPARE(m_grilla->Row(), 31);
        QCOMPARE(m_grilla->TextMatrix(31, 0), QStringLiteral("n30"));
        QCOMPARE(m_grilla->currentIndex().row(), 30);
        for (int i = 0; i < 60 && m_grilla->Row() < 60; ++i) {
            QTest::keyClick(m_grilla, Qt::Key_PageDown);
            QTest::qWait(5);
        }
        QCOMPARE(m_grilla->Row(), 60);
        QCOMPARE(lista.Claves()[59].value(0).toInt(), 1);

        // A page that cannot be read is reported once; the list stops at the
        // rows it has and the view asks no more.
        QVERIFY(lista.Abrir(m_grilla, base.cadenaConexion(), q, 1, FormatoGrilla{}, QStringLiteral("prueba"), 3));
        QVERIFY(base.ejecutarSql(QStringLiteral("DROP TABLE lp")));
        {
            prueba::GuionMensajes guion;
            const int antes = m_grilla->Rows();
            m_grilla->TraerTodo();
            QCOMPARE(guion.cantidad(), 1);
            QVERIFY2(guion.ultimo().texto.contains(QStringLiteral("Objeto: prueba")), qPrintable(guion.ultimo().texto));
            QCOMPARE(m_grilla->Rows(), antes);
            QCOMPARE(lista.Claves().size(), qsizetype(antes - 1));
            QVERIFY(!m_grilla->model()->canFetchMore({}));
        }
        // A new header lets the list go.
        ArmarEncabezadoGrilla(QStringLiteral("Nombre"), QStringLiteral("1500"), m_grilla);
        QVERIFY(!m_grilla->Fuente());
    }

    // A long list read to its end at once: the columns hold the first rows'
    // texts and those of the last screen, where Ctrl+End leaves the view
    // (rows between them show whole in their tool tip). A new reading after
    // it shows its own rows alone, at once, the hidden column still hidden
    // and the widths kept; every caption shows whole at a large font.
    void listaLargaYLaSiguiente()
    {
        prueba::BaseDePrueba base(QStringLiteral("grilla"));
        QVERIFY(base.ok());
        QVERIFY(
            base.ejecutarSql(QStringLiteral("CREATE TABLE lp (id INT PRIMARY KEY, n VARCHAR(60), o VARCHAR(10));"
                                            "INSERT INTO lp SELECT seq, CONCAT('n', seq), 'oculta' FROM seq_1_to_3000;"
                                            "UPDATE lp SET n = REPEAT('W', 12) WHERE id = 2998;"
                                            "UPDATE lp SET n = REPEAT('M', 10) WHERE id = 7;")));
        QFont grande = m_grilla->font();
        grande.setPointSize(20);
        m_grilla->setFont(grande);
        ArmarEncabezadoGrilla(QStringLiteral("Nombre de la fila,Oculta"), QStringLiteral("300,0"), m_grilla);
        const QFontMetrics medida(m_grilla->font());
        QVERIFY(m_grilla->columnWidth(0) > medida.horizontalAdvance(QStringLiteral("Nombre de la fila")));
        ListaPaginada lista;
        const ConsultaPaginada q{
            QStringLiteral("id, n, o"), QStringLiteral("lp"), QString(), {}, {{QStringLiteral("id")}}};
        QVERIFY(lista.Abrir(m_grilla, base.cadenaConexion(), q, 1, FormatoGrilla{}, QStringLiteral("prueba"), 200));
        const int primera = lista.Filas();
        AnchosSegunTextos(m_grilla);
        QVERIFY(m_grilla->columnWidth(0) > medida.horizontalAdvance(QString(10, QLatin1Char('M'))));
        m_grilla->setFocus();
        QTest::keyClick(m_grilla, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(lista.Filas(), 3000);
        QCOMPARE(m_grilla->model()->rowCount(), 3000);
        QCOMPARE(m_grilla->TextMatrix(2998, 0), QString(12, QLatin1Char('W')));
        QVERIFY(m_grilla->columnWidth(0) > medida.horizontalAdvance(QString(12, QLatin1Char('W'))));
        QVERIFY(m_grilla->isColumnHidden(1));

        // The same reading again, the view left at the end of the long one,
        // shows its first rows from the top and reads no page beyond the
        // first until the user scrolls. Ctrl+End with no row chosen yet goes
        // to the last row all the same.
        m_grilla->scrollToBottom();
        QVERIFY(m_grilla->verticalScrollBar()->value() > 0);
        QVERIFY(lista.Abrir(m_grilla, base.cadenaConexion(), q, 1, FormatoGrilla{}, QStringLiteral("prueba"), 200));
        m_grilla->repaint();
        QCoreApplication::processEvents();
        QCOMPARE(m_grilla->verticalScrollBar()->value(), 0);
        QCOMPARE(lista.Filas(), primera);
        QCOMPARE(m_grilla->Row(), 0);
        QTest::keyClick(m_grilla, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(lista.Filas(), 3000);
        QCOMPARE(m_grilla->Row(), 3000);
        QCOMPARE(m_grilla->RowSel(), 3000);

        const int ancho = m_grilla->columnWidth(0);
        const ConsultaPaginada pocas{
            QStringLiteral("id, n, o"), QStringLiteral("lp"), QStringLiteral("id <= ?"), {3}, {{QStringLiteral("id")}}};
        QVERIFY(lista.Abrir(m_grilla, base.cadenaConexion(), pocas, 1, FormatoGrilla{}, QStringLiteral("prueba"), 200));
        QCOMPARE(m_grilla->Rows(), 4);
        QCOMPARE(m_grilla->model()->rowCount(), 3);
        QCOMPARE(m_grilla->model()->index(2, 0).data().toString(), QStringLiteral("n3"));
        QCOMPARE(m_grilla->Row(), 0);
        QVERIFY(!m_grilla->selectionModel()->hasSelection());
        QVERIFY(m_grilla->isColumnHidden(1));
        QCOMPARE(m_grilla->columnWidth(0), ancho);
        m_grilla->setRow(2);
        QCOMPARE(m_grilla->currentIndex().row(), 1);
        m_grilla->setFont(QFont());
    }

    // The desktop font grows while a list shows: its rows grow to the new
    // letters, and every caption and the texts of its rows show whole (none
    // here as wide as half the screen).
    void otraLetraConLaListaCargada()
    {
        ArmarEncabezadoGrilla(QStringLiteral("Apellido y Nombre,Documento"), QStringLiteral("600,600"), m_grilla);
        m_grilla->setRows(3);
        m_grilla->setTextMatrix(1, 0, QStringLiteral("GONZALEZ, MARIA JOSEFINA"));
        m_grilla->setTextMatrix(1, 1, QStringLiteral("20111222"));
        m_grilla->setTextMatrix(2, 0, QStringLiteral("PAZ, ANA"));
        m_grilla->Refresh();
        AnchosSegunTextos(m_grilla);
        QFont grande = m_grilla->font();
        grande.setPointSize(20);
        m_grilla->setFont(grande);
        m_grilla->Refresh();
        const QStringList cortadas = prueba::CeldasCortadas(m_grilla);
        const int alto = m_grilla->rowHeight(0);
        m_grilla->setFont(QFont());
        QVERIFY2(alto > QFontMetrics(grande).height(), qPrintable(QString::number(alto)));
        QVERIFY2(cortadas.isEmpty(), qPrintable(cortadas.join(QStringLiteral("; "))));
    }

    // A list replaced while its pages are still coming in: the old rows go a
    // slice at a time as the window idles, and the new list, read a page at a
    // time meanwhile, shows its own rows and keeps its own keys alone, every
    // one of them.
    void listaReemplazadaALaMitad()
    {
        prueba::BaseDePrueba base(QStringLiteral("grilla"));
        QVERIFY(base.ok());
        QVERIFY(base.ejecutarSql(QStringLiteral("CREATE TABLE lr (id INT PRIMARY KEY, n VARCHAR(20));"
                                                "INSERT INTO lr SELECT seq, CONCAT('v', seq) FROM seq_1_to_6000;")));
        const QList<ClaveOrden> orden{{QStringLiteral("id")}};
        for (int vuelta = 0; vuelta < 3; ++vuelta) {
            ArmarEncabezadoGrilla(QStringLiteral("Nombre"), QStringLiteral("1500"), m_grilla);
            ListaPaginada larga;
            QVERIFY(larga.Abrir(m_grilla, base.cadenaConexion(),
                                {QStringLiteral("id, n"), QStringLiteral("lr"), QString(), {}, orden}, 1,
                                FormatoGrilla{}, QStringLiteral("prueba"), 1500));
            while (larga.Filas() < 3000)
                larga.TraerMas(false);
            QVERIFY(larga.HayMas());
            QCOMPARE(m_grilla->Rows(), larga.Filas() + 1);

            ArmarEncabezadoGrilla(QStringLiteral("Nombre"), QStringLiteral("1500"), m_grilla);
            ListaPaginada nueva;
            QVERIFY(nueva.Abrir(
                m_grilla, base.cadenaConexion(),
                {QStringLiteral("id, n"), QStringLiteral("lr"), QStringLiteral("id % 3 = ?"), {vuelta}, orden}, 1,
                FormatoGrilla{}, QStringLiteral("prueba"), 250));
            while (nueva.HayMas()) {
                QCoreApplication::processEvents();
                nueva.TraerMas(false);
            }
            for (int i = 0; i < 50; ++i)
                QCoreApplication::processEvents();
            QCOMPARE(nueva.Filas(), 2000);
            QCOMPARE(m_grilla->Rows(), 2001);
            QCOMPARE(m_grilla->model()->rowCount(), 2000);
            QCOMPARE(nueva.Claves().size(), 2000);
            QStringList distintas;
            for (int f = 1; f <= 2000; ++f) {
                const int id = 3 * (f - 1) + (vuelta == 0 ? 3 : vuelta);
                if (m_grilla->TextMatrix(f, 0) != QStringLiteral("v%1").arg(id) ||
                    nueva.Claves()[f - 1].value(0).toInt() != id)
                    distintas << QStringLiteral("%1: %2").arg(f).arg(m_grilla->TextMatrix(f, 0));
            }
            QVERIFY2(distintas.isEmpty(), qPrintable(distintas.mid(0, 5).join(QStringLiteral("; "))));
        }
    }

    // A read to the end (Ctrl+End, End) that fails halfway, a lock wait on
    // the 30th row after the rows before it came: reported once, the rows the
    // failed read wrote go, the list keeps its first page and its keys alone
    // and asks no more. Once the lock is gone the same search read to the
    // end holds every row once, its key beside it, counted without a
    // statement. The list box the same.
    void finalInterrumpido()
    {
        prueba::BaseDePrueba base(QStringLiteral("grilla"));
        QVERIFY(TablaLpConFalla(base, 40, 30, 1, 0));
        auto con = AbrirConexion(base.cadenaConexion());
        const ConsultaPaginada q = ConsultaFalla(false);
        for (int bandera : {1, 0}) {
            con->Ejecutar(QStringLiteral("UPDATE bandera SET f = ?"), {bandera});
            const int filas = bandera ? 3 : 40;
            ArmarEncabezadoGrilla(QStringLiteral("Nombre"), QStringLiteral("1500"), m_grilla);
            ListaPaginada lista;
            QVERIFY(lista.Abrir(m_grilla, base.cadenaConexion(), q, 1, FormatoGrilla{}, QStringLiteral("prueba"), 3));
            QCOMPARE(lista.Filas(), 3);
            {
                prueba::GuionMensajes guion;
                m_grilla->setRow(1);
                m_grilla->setFocus();
                QTest::keyClick(m_grilla, Qt::Key_End, Qt::ControlModifier);
                QCOMPARE(guion.cantidad(), bandera);
                if (bandera)
                    QVERIFY2(guion.ultimo().texto.contains(QStringLiteral("falla")), qPrintable(guion.ultimo().texto));
            }
            QCOMPARE(lista.Filas(), filas);
            QCOMPARE(m_grilla->Rows(), filas + 1);
            QCOMPARE(m_grilla->model()->rowCount(), filas);
            QCOMPARE(lista.Claves().size(), filas);
            QStringList distintas;
            for (int f = 1; f <= filas; ++f)
                if (m_grilla->TextMatrix(f, 0) != QStringLiteral("n%1").arg(f) ||
                    lista.Claves()[f - 1].value(0).toInt() != f)
                    distintas << QStringLiteral("%1: %2").arg(f).arg(m_grilla->TextMatrix(f, 0));
            QVERIFY2(distintas.isEmpty(), qPrintable(distintas.join(QStringLiteral("; "))));
            QVERIFY(!m_grilla->model()->canFetchMore({}));
            if (!bandera) {
                QCOMPARE(m_grilla->Row(), 40);
                qint64 total = -1;
                lista.Contar([&](qint64 n) { total = n; });
                QCOMPARE(total, qint64(40));
            }

            CuadroListaPaginada cuadro;
            int clics = 0;
            QVERIFY(EnPantalla(cuadro, &clics));
            QVERIFY(cuadro.Abrir(base.cadenaConexion(), q, EntradaIdTexto, QStringLiteral("prueba"), 3));
            QCOMPARE(cuadro.ListCount(), 3);
            {
                prueba::GuionMensajes guion;
                cuadro.setFocus();
                QTest::keyClick(&cuadro, Qt::Key_End);
                QCOMPARE(guion.cantidad(), bandera);
            }
            QCOMPARE(cuadro.ListCount(), filas);
            for (int i = 0; i < filas; ++i)
                QCOMPARE(cuadro.ItemData(i), i + 1);
            QVERIFY(!cuadro.model()->canFetchMore({}));
        }
    }

    // A count over a slow result (each row costs the server 10 ms) goes on
    // while the window paints its first rows and runs what is queued behind
    // it; its total comes later. A count that fails is reported once (the
    // clerk leaves it: no total), and the next one counts every row.
    void cuentaSinDetenerLaVentana()
    {
        prueba::BaseDePrueba base(QStringLiteral("grilla"));
        QVERIFY(TablaLpConFalla(base, 60, 1, 0, 0.01));
        auto con = AbrirConexion(base.cadenaConexion());
        const ConsultaPaginada q = ConsultaFalla(true);
        ArmarEncabezadoGrilla(QStringLiteral("Nombre"), QStringLiteral("1500"), m_grilla);
        ListaPaginada lista;
        QVERIFY(lista.Abrir(m_grilla, base.cadenaConexion(), q, 1, FormatoGrilla{}, QStringLiteral("prueba"), 3));
        QCOMPARE(lista.Filas(), 3);

        struct Pintura : QObject {
            const qint64 *total = nullptr;
            qint64 alPintar = -2;
            bool eventFilter(QObject *, QEvent *e) override
            {
                if (e->type() == QEvent::Paint && alPintar == -2)
                    alPintar = *total;
                return false;
            }
        };
        qint64 total = -1;
        Pintura pintura;
        pintura.total = &total;
        m_grilla->viewport()->installEventFilter(&pintura);
        m_grilla->viewport()->update();
        lista.Contar([&](qint64 n) { total = n; });
        qint64 alReloj = -2;
        QTimer::singleShot(0, [&] { alReloj = total; });
        QTRY_VERIFY(alReloj != -2 && pintura.alPintar != -2);
        m_grilla->viewport()->removeEventFilter(&pintura);
        QCOMPARE(alReloj, qint64(-1));
        QCOMPARE(pintura.alPintar, qint64(-1));
        QTRY_COMPARE(total, qint64(60));

        con->Ejecutar(QStringLiteral("UPDATE bandera SET f = 1"));
        {
            prueba::GuionMensajes guion;
            guion.responder(kAbandonar);
            total = -1;
            lista.Contar([&](qint64 n) { total = n; });
            QTRY_COMPARE(guion.cantidad(), 1);
            QVERIFY2(guion.ultimo().texto.contains(QStringLiteral("falla")), qPrintable(guion.ultimo().texto));
            QTest::qWait(50);
            QCOMPARE(total, qint64(-1));
            QCOMPARE(guion.cantidad(), 1);
        }
        con->Ejecutar(QStringLiteral("UPDATE bandera SET f = 0"));
        lista.Contar([&](qint64 n) { total = n; });
        QTRY_COMPARE(total, qint64(60));
    }

    // A new search while its list's count is held up on the server: the
    // count given up is stopped there and does not hold up the new list's.
    void cuentaNuevaNoEsperaALaDejada()
    {
        prueba::BaseDePrueba base(QStringLiteral("grilla"));
        QVERIFY(TablaLpConFalla(base, 60, 0, 0, 0));
        auto con = AbrirConexion(base.cadenaConexion());
        con->Ejecutar(QStringLiteral("CREATE FUNCTION atascada(i INT) RETURNS INT NOT DETERMINISTIC READS SQL DATA "
                                     "RETURN IF(i = 1 AND (SELECT f FROM bandera) = 1, SLEEP(30), 0)"));
        const ConsultaPaginada dejada{QStringLiteral("id, n"),
                                      QStringLiteral("lp"),
                                      QStringLiteral("atascada(id) = 0"),
                                      {},
                                      {{QStringLiteral("id"), true}}};
        ConsultaPaginada nueva = ConsultaFalla(true);
        nueva.condicion = QStringLiteral("id > ?");
        nueva.parametros = {50};
        ArmarEncabezadoGrilla(QStringLiteral("Nombre"), QStringLiteral("1500"), m_grilla);
        ListaPaginada lista;
        QVERIFY(lista.Abrir(m_grilla, base.cadenaConexion(), dejada, 1, FormatoGrilla{}, QStringLiteral("prueba"), 3));
        con->Ejecutar(QStringLiteral("UPDATE bandera SET f = 1"));
        QList<qint64> vistos;
        lista.Contar([&](qint64 n) { vistos << -n; });
        const QString enCurso = QStringLiteral("SELECT ID FROM information_schema.PROCESSLIST "
                                               "WHERE INFO LIKE 'SELECT COUNT(*)%atascada%'");
        QTRY_VERIFY(con->PrimerValor(enCurso).isValid());
        // Should the count not be stopped, it ends with the test all the same.
        struct Detener {
            Conexion &con;
            const QString &enCurso;
            ~Detener()
            {
                const QVariant id = con.PrimerValor(enCurso);
                if (id.isValid())
                    con.Ejecutar(QStringLiteral("KILL QUERY ") + QString::number(id.toLongLong()));
            }
        } detener{*con, enCurso};
        prueba::GuionMensajes guion;
        QVERIFY(lista.Abrir(m_grilla, base.cadenaConexion(), nueva, 1, FormatoGrilla{}, QStringLiteral("prueba"), 3));
        lista.Contar([&](qint64 n) { vistos << n; });
        QTRY_VERIFY(!vistos.isEmpty());
        QCOMPARE(vistos, QList<qint64>{10});
        QVERIFY(!con->PrimerValor(enCurso).isValid());
        QCOMPARE(guion.cantidad(), 0);
    }

    // The record a window names to the save runner, with a paged grid and a
    // paged list box in it (3 rows a page): pages read by scrolling (what
    // the database held, not what the clerk chose) leave it as it was, so
    // the same record accepted again after a save whose fate was left
    // unknown is not taken for another; another row chosen in either list,
    // or other typing, is another record.
    void registroConListasPaginadas()
    {
        prueba::BaseDePrueba base(QStringLiteral("grilla_registro"));
        QVERIFY(TablaLp(base, 60));
        QWidget ventana;
        auto *caja = new QLineEdit(QStringLiteral("Red Norte"), &ventana);
        caja->setObjectName(QStringLiteral("txtDescripcion"));
        auto *grilla = new Grilla(&ventana);
        grilla->setObjectName(QStringLiteral("grdMiembros"));
        auto *cuadro = new CuadroListaPaginada(&ventana);
        cuadro->setObjectName(QStringLiteral("lstPrestadores"));
        auto *capa = new QVBoxLayout(&ventana);
        capa->addWidget(caja);
        capa->addWidget(grilla);
        capa->addWidget(cuadro);
        ArmarEncabezadoGrilla(QStringLiteral("Nombre"), QStringLiteral("1500"), grilla);
        const ConsultaPaginada q{QStringLiteral("id, n"),
                                 QStringLiteral("lp"),
                                 QStringLiteral("id > ?"),
                                 {0},
                                 {{QStringLiteral("id"), true}}};
        ListaPaginada lista;
        QVERIFY(lista.Abrir(grilla, base.cadenaConexion(), q, 1, FormatoGrilla{}, QStringLiteral("prueba"), 3));
        QVERIFY(cuadro->Abrir(base.cadenaConexion(), q, EntradaIdTexto, QStringLiteral("prueba"), 3));
        grilla->setRow(2);
        cuadro->setListIndex(1);
        const QVariantList propio{QStringLiteral("Editar"), 7};
        const QString antes = RegistroDeVentana(&ventana, propio);
        const int filas = grilla->Rows(), entradas = cuadro->ListCount();
        QVERIFY(lista.HayMas() && cuadro->HayMas());
        lista.TraerMas(false);
        cuadro->TraerMas(false);
        QVERIFY(grilla->Rows() > filas && cuadro->ListCount() > entradas);
        QCOMPARE(grilla->Row(), 2);
        QCOMPARE(cuadro->ListIndex(), 1);
        QCOMPARE(RegistroDeVentana(&ventana, propio), antes);
        grilla->setRow(filas); // a row of the page just read
        const QString otraFila = RegistroDeVentana(&ventana, propio);
        QVERIFY(otraFila != antes);
        grilla->setRow(2);
        cuadro->setListIndex(entradas);
        const QString otraEntrada = RegistroDeVentana(&ventana, propio);
        QVERIFY(otraEntrada != antes && otraEntrada != otraFila);
        cuadro->setListIndex(1);
        QCOMPARE(RegistroDeVentana(&ventana, propio), antes);
        caja->setText(QStringLiteral("Red Sur"));
        QVERIFY(RegistroDeVentana(&ventana, propio) != antes);
    }

    // A paged grid's rows chosen from 5 up to 3 (Row 5, RowSel 3) and from 3
    // down to 5 (Row 3, RowSel 5) are the same rows, but not the same record
    // for the windows that act on one end (the network's member removal takes
    // RowSel): had the removal of the member in row 3 been left unknown, the
    // removal of the member in row 5 would be taken for it ("quedaron
    // guardados") and never run. A grid that is not paged keeps the two apart.
    void listaPaginadaExtremoElegido()
    {
        prueba::BaseDePrueba base(QStringLiteral("grilla_extremo"));
        QVERIFY(TablaLp(base, 20));
        QWidget ventana;
        auto *grilla = new Grilla(&ventana);
        grilla->setObjectName(QStringLiteral("flgPrestador"));
        ArmarEncabezadoGrilla(QStringLiteral("Nombre"), QStringLiteral("1500"), grilla);
        ListaPaginada lista;
        QVERIFY(lista.Abrir(
            grilla, base.cadenaConexion(),
            ConsultaPaginada{QStringLiteral("id, n"), QStringLiteral("lp"), {}, {}, {{QStringLiteral("id"), true}}}, 1,
            FormatoGrilla{}, QStringLiteral("prueba"), 8));
        const QVariantList propio{QStringLiteral("Editar"), 7};
        grilla->setRow(5);
        grilla->setRowSel(3);
        QCOMPARE(grilla->RowSel(), 3);
        const QString hacia3 = RegistroDeVentana(&ventana, propio);
        grilla->setRow(3);
        grilla->setRowSel(5);
        QCOMPARE(grilla->RowSel(), 5);
        const QString hacia5 = RegistroDeVentana(&ventana, propio);
        QVERIFY2(hacia3 != hacia5, "the row acted on (RowSel 3 or 5) is not in the record");
    }

    // The list box of the same mechanism, in pages of 3: the first page at
    // once, the view asks for more while it shows its last entry and when its
    // bar reaches the bottom, End reads every entry left and makes the last
    // one current (a choice: Click). Each entry keeps its item data; one
    // beyond the first page is chosen as any other. A page that cannot be
    // read is reported once and the list keeps its entries.
    void cuadroListaPaginada()
    {
        prueba::BaseDePrueba base(QStringLiteral("grilla"));
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(base.ejecutarSql(QStringLiteral("CREATE TABLE lc (id INT PRIMARY KEY, n VARCHAR(10));"
                                                "INSERT INTO lc SELECT seq, CONCAT('n', seq) FROM seq_1_to_60")));
        CuadroListaPaginada cuadro;
        int clics = 0;
        QVERIFY(EnPantalla(cuadro, &clics));
        const ConsultaPaginada q{QStringLiteral("id, n"),
                                 QStringLiteral("lc"),
                                 QStringLiteral("id > ?"),
                                 {0},
                                 {{QStringLiteral("id"), true}}};
        QVERIFY(cuadro.Abrir(base.cadenaConexion(), q, EntradaIdTexto, QStringLiteral("prueba"), 3));
        QCOMPARE(cuadro.ListCount(), 3);
        QCOMPARE(cuadro.List(0), QStringLiteral("n60"));
        QCOMPARE(cuadro.ItemData(2), 58);
        QCOMPARE(cuadro.ListIndex(), -1);
        QTRY_VERIFY(cuadro.ListCount() > 3);
        QTest::qWait(50);
        const int vistas = cuadro.ListCount();
        QVERIFY2(vistas < 60, qPrintable(QString::number(vistas)));
        QScrollBar *barra = cuadro.verticalScrollBar();
        QTRY_VERIFY((barra->setValue(barra->maximum()), cuadro.ListCount() > vistas));
        cuadro.setListIndex(vistas);
        QCOMPARE(cuadro.ItemData(cuadro.ListIndex()), 60 - vistas);
        QCOMPARE(clics, 1);
        cuadro.setFocus();
        QTest::keyClick(&cuadro, Qt::Key_End);
        QCOMPARE(cuadro.ListCount(), 60);
        QCOMPARE(cuadro.ListIndex(), 59);
        QCOMPARE(cuadro.List(59), QStringLiteral("n1"));
        QCOMPARE(clics, 2);
        QVERIFY(!cuadro.model()->canFetchMore({}));
        QCOMPARE(NumeroDeError([&] { cuadro.ItemData(60); }), 381);

        // End with no entry chosen yet (the list just filled) goes to the
        // last one all the same, and chooses it.
        QVERIFY(cuadro.Abrir(base.cadenaConexion(), q, EntradaIdTexto, QStringLiteral("prueba"), 3));
        QCOMPARE(cuadro.ListIndex(), -1);
        QTest::keyClick(&cuadro, Qt::Key_End);
        QCOMPARE(cuadro.ListIndex(), 59);
        QCOMPARE(cuadro.List(59), QStringLiteral("n1"));
        QCOMPARE(clics, 3);

        QVERIFY(cuadro.Abrir(base.cadenaConexion(), q, EntradaIdTexto, QStringLiteral("prueba"), 3));
        QCOMPARE(cuadro.ListCount(), 3);
        QVERIFY(base.ejecutarSql(QStringLiteral("DROP TABLE lc")));
        prueba::GuionMensajes guion;
        cuadro.TraerTodo();
        QCOMPARE(guion.cantidad(), 1);
        QVERIFY2(guion.ultimo().texto.contains(QStringLiteral("Objeto: prueba")), qPrintable(guion.ultimo().texto));
        QCOMPARE(cuadro.ListCount(), 3);
        QVERIFY(!cuadro.model()->canFetchMore({}));
    }

    // A new search in the list box right after a long list read to its end
    // (End) and after a long one still being let go: it lists its own
    // entries alone, texts, item data and values, none chosen and none
    // highlighted, the view as long as the list; nothing of the lists before
    // answers, neither at once nor once the window has idled. End then
    // chooses its own last entry.
    void cuadroListaLargaYLaSiguiente()
    {
        prueba::BaseDePrueba base(QStringLiteral("grilla"));
        QVERIFY(TablaLp(base, 3000));
        CuadroListaPaginada cuadro;
        int clics = 0;
        QVERIFY(EnPantalla(cuadro, &clics));
        auto entrada = [](const LectorFilas &f) {
            return CuadroListaPaginada::Entrada{
                f.Fields(1).Texto(), qint32(f.Fields(0).Entero()), {f.Fields(0).variant(), f.Fields(1).variant()}};
        };
        const ConsultaPaginada larga{
            QStringLiteral("id, n"), QStringLiteral("lp"), QString(), {}, {{QStringLiteral("id")}}};
        const ConsultaPaginada pocas{QStringLiteral("id, n"),
                                     QStringLiteral("lp"),
                                     QStringLiteral("id > ?"),
                                     {2996},
                                     {{QStringLiteral("id"), true}}};
        auto comprobarPocas = [&] {
            QCOMPARE(cuadro.ListCount(), 4);
            QCOMPARE(cuadro.model()->rowCount(), 4);
            for (int i = 0; i < 4; ++i) {
                QCOMPARE(cuadro.List(i), QStringLiteral("n%1").arg(3000 - i));
                QCOMPARE(cuadro.ItemData(i), 3000 - i);
                QCOMPARE(cuadro.Valores(i), (QVariantList{3000 - i, QStringLiteral("n%1").arg(3000 - i)}));
                QCOMPARE(cuadro.model()->index(i, 0).data().toString(), QStringLiteral("n%1").arg(3000 - i));
            }
            QCOMPARE(cuadro.List(4), QString());
            QCOMPARE(NumeroDeError([&] { cuadro.ItemData(4); }), 381);
            QCOMPARE(NumeroDeError([&] { cuadro.Valores(2999); }), 381);
            QVERIFY(!cuadro.model()->index(4, 0).isValid());
            QCOMPARE(cuadro.ListIndex(), -1);
            QVERIFY(!cuadro.selectionModel()->hasSelection());
            QVERIFY(!cuadro.model()->canFetchMore({}));
        };
        for (const bool pendiente : {false, true}) {
            QVERIFY(cuadro.Abrir(base.cadenaConexion(), larga, entrada, QStringLiteral("prueba"), 200));
            cuadro.setFocus();
            QTest::keyClick(&cuadro, Qt::Key_End);
            QCOMPARE(cuadro.ListCount(), 3000);
            QCOMPARE(cuadro.ListIndex(), 2999);
            if (pendiente) {
                // Another long list replaces it before the window idles.
                QVERIFY(cuadro.Abrir(base.cadenaConexion(), larga, entrada, QStringLiteral("prueba"), 3000));
                QCOMPARE(cuadro.ListCount(), 3000);
                cuadro.setListIndex(1500);
            }
            const int antes = clics;
            QVERIFY(cuadro.Abrir(base.cadenaConexion(), pocas, entrada, QStringLiteral("prueba"), 200));
            QCOMPARE(clics, antes);
            // The entries before are still being let go.
            QVERIFY(SoltandoAparte());
            comprobarPocas();
            cuadro.repaint();
            QTRY_VERIFY(!SoltandoAparte());
            comprobarPocas();
            QTest::keyClick(&cuadro, Qt::Key_End);
            QCOMPARE(cuadro.ListIndex(), 3);
            QCOMPARE(cuadro.ItemData(3), 2997);
            QCOMPARE(clics, antes + 1);
        }
    }

    // Typing in the list box finds an entry not yet read: the pages come in
    // until one begins with what was typed, and it becomes the choice.
    void cuadroListaPaginadaTecleo()
    {
        prueba::BaseDePrueba base(QStringLiteral("grilla"));
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(base.ejecutarSql(
            QStringLiteral("CREATE TABLE lt (id INT PRIMARY KEY, n VARCHAR(10));"
                           "INSERT INTO lt SELECT seq, CONCAT('a', LPAD(seq, 3, '0')) FROM seq_1_to_40;"
                           "INSERT INTO lt VALUES (41, 'Pérez'), (42, 'zeta');"
                           "INSERT INTO lt SELECT 100 + seq, CONCAT('r', LPAD(seq, 3, '0')) FROM seq_1_to_20")));
        CuadroListaPaginada cuadro;
        int clics = 0;
        QVERIFY(EnPantalla(cuadro, &clics));
        const ConsultaPaginada q{
            QStringLiteral("id, n"), QStringLiteral("lt"), {}, {}, {{QStringLiteral("n")}, {QStringLiteral("id")}}};
        QVERIFY(cuadro.Abrir(base.cadenaConexion(), q, EntradaIdTexto, QStringLiteral("prueba"), 3));
        QTest::qWait(50);
        QVERIFY(cuadro.ListCount() < 40);
        cuadro.setFocus();
        QTest::keyClick(&cuadro, Qt::Key_P);
        QCOMPARE(cuadro.ListIndex() >= 0 ? cuadro.ItemData(cuadro.ListIndex()) : -1, 41);
        QCOMPARE(clics, 1);
        QVERIFY(cuadro.ListCount() < 62);
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
        QTest::keyClick(&cuadro, Qt::Key_Z);
        QCOMPARE(cuadro.ListIndex() >= 0 ? cuadro.ItemData(cuadro.ListIndex()) : -1, 42);
        QCOMPARE(cuadro.ListIndex(), 61);
        QCOMPARE(clics, 2);
        // A new search right after some keys, within the typing interval:
        // only what is typed on the new entries looks for one.
        QTest::keyClicks(&cuadro, QStringLiteral("a00"));
        QVERIFY(cuadro.Abrir(base.cadenaConexion(), q, EntradaIdTexto, QStringLiteral("prueba"), 3));
        QCOMPARE(cuadro.ListIndex(), -1);
        QTest::keyClicks(&cuadro, QStringLiteral("r002"));
        QCOMPARE(cuadro.ListIndex() >= 0 ? cuadro.List(cuadro.ListIndex()) : QString(), QStringLiteral("r002"));
        QCOMPARE(cuadro.ItemData(cuadro.ListIndex()), 102);
    }

    // The first page of a grid on screen is what it shows and a screen more,
    // not a whole page: the rest comes as the user scrolls, in the same
    // order. A grid not on screen reads a whole page.
    void primeraPaginaDeUnaPantalla()
    {
        prueba::BaseDePrueba base(QStringLiteral("grilla"));
        QVERIFY(TablaLp(base, 300));
        const ConsultaPaginada q{
            QStringLiteral("id, n"), QStringLiteral("lp"), QString(), {}, {{QStringLiteral("id")}}};
        ArmarEncabezadoGrilla(QStringLiteral("Nombre"), QStringLiteral("1500"), m_grilla);
        ListaPaginada lista;
        QVERIFY(lista.Abrir(m_grilla, base.cadenaConexion(), q, 1, FormatoGrilla{}, QStringLiteral("prueba"), 200));
        QTest::qWait(50);
        const int primeras = lista.Filas();
        QVERIFY2(primeras < 200, qPrintable(QString::number(primeras)));
        // The screen is full, and its last row is not the last read (the view
        // asked for nothing more).
        const int alPie = m_grilla->rowAt(m_grilla->viewport()->height() - 1);
        QVERIFY2(alPie > 0 && alPie < primeras, qPrintable(QStringLiteral("%1 %2").arg(alPie).arg(primeras)));
        for (int r = 1; r <= primeras; ++r)
            QCOMPARE(m_grilla->TextMatrix(r, 0), QStringLiteral("n%1").arg(r));
        m_grilla->setFocus();
        QTest::keyClick(m_grilla, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(lista.Filas(), 300);
        for (int r = 1; r <= 300; ++r)
            QCOMPARE(lista.Claves()[r - 1].value(0).toInt(), r);

        Grilla oculta;
        ArmarEncabezadoGrilla(QStringLiteral("Nombre"), QStringLiteral("1500"), &oculta);
        ListaPaginada otra;
        QVERIFY(otra.Abrir(&oculta, base.cadenaConexion(), q, 1, FormatoGrilla{}, QStringLiteral("prueba"), 200));
        QCOMPARE(otra.Filas(), 200);

        // A reading that asks for a first page of a few screens gets it whole.
        ConsultaPaginada densa = q;
        densa.primeraMinima = 150;
        ListaPaginada tercera;
        QVERIFY(
            tercera.Abrir(m_grilla, base.cadenaConexion(), densa, 1, FormatoGrilla{}, QStringLiteral("prueba"), 200));
        QCOMPARE(tercera.Filas(), 150);
    }
};

QTEST_MAIN(TestGrilla)
#include "test_grilla.moc"
