#include "core/ui/cajamascara.h"
#include "core/ui/combo.h"
#include "core/ui/grilla.h"
#include "core/ui/reloj.h"
#include "core/ui/servicios.h"
#include "core/valores.h"
#include "shell/eligefechacg.h"
#include "tests/support/ventanas.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

using namespace vrd;

namespace {
// The grid's six weeks, each as its seven cells joined by ",".
QStringList Semanas(const Grilla &g)
{
    QStringList s;
    for (int f = 1; f <= 6; ++f) {
        QStringList dias;
        for (int c = 0; c < 7; ++c)
            dias << g.TextMatrix(f, c);
        s << dias.join(QLatin1Char(','));
    }
    return s;
}

QStringList Semanas(const QVector<QStringList> &semanas)
{
    QStringList s;
    for (const QStringList &w : semanas)
        s << w.join(QLatin1Char(','));
    return s;
}

// Runs a step on the picker as soon as it is open and modal.
void AlAbrirse(std::function<void(EligeFechaCG *)> paso)
{
    auto *reloj = new QTimer(qApp);
    reloj->setInterval(5);
    QObject::connect(reloj, &QTimer::timeout, reloj, [reloj, paso] {
        if (auto *d = qobject_cast<EligeFechaCG *>(QApplication::activeModalWidget())) {
            reloj->stop();
            reloj->deleteLater();
            paso(d);
        }
    });
    reloj->start();
}
} // namespace

class TestEligeFecha : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Today is Tuesday 5 March 2024 (March 2024 begins on a Friday).
        InstalarReloj({[] { return QDateTime(QDate(2024, 3, 5), QTime(10, 0)); }, {}, {}});
    }

    void init() { ReiniciarValoresTrabajo(); }

    void semanas_data()
    {
        QTest::addColumn<int>("mes");
        QTest::addColumn<int>("anio");
        QTest::addColumn<QStringList>("semanas");
        QTest::newRow("febrero 2000, bisiesto")
            << 2 << 2000 << QStringList{",,1,2,3,4,5",          "6,7,8,9,10,11,12", "13,14,15,16,17,18,19",
                                        "20,21,22,23,24,25,26", "27,28,29,,,,",     ",,,,,,"};
        QTest::newRow("febrero 2100, no bisiesto")
            << 2 << 2100 << QStringList{",1,2,3,4,5,6",         "7,8,9,10,11,12,13", "14,15,16,17,18,19,20",
                                        "21,22,23,24,25,26,27", "28,,,,,,",          ",,,,,,"};
        QTest::newRow("febrero 1900, no bisiesto")
            << 2 << 1900
            << QStringList{",,,,1,2,3",      "4,5,6,7,8,9,10", "11,12,13,14,15,16,17", "18,19,20,21,22,23,24",
                           "25,26,27,28,,,", ",,,,,,"};
        QTest::newRow("febrero 2026 empieza en domingo")
            << 2 << 2026
            << QStringList{
                   "1,2,3,4,5,6,7", "8,9,10,11,12,13,14", "15,16,17,18,19,20,21", "22,23,24,25,26,27,28", ",,,,,,",
                   ",,,,,,"};
        QTest::newRow("octubre 2022 empieza en sabado")
            << 10 << 2022
            << QStringList{
                   ",,,,,,1",   "2,3,4,5,6,7,8", "9,10,11,12,13,14,15", "16,17,18,19,20,21,22", "23,24,25,26,27,28,29",
                   "30,31,,,,,"};
    }

    void semanas()
    {
        QFETCH(int, mes);
        QFETCH(int, anio);
        QFETCH(QStringList, semanas);
        QCOMPARE(Semanas(EligeFechaCG::SemanasDelMes(mes, anio)), semanas);
        if (anio > 2079)
            return; // the year list ends at 2079
        // Choosing the month and year in the lists lays it out and moves to day 1.
        EligeFechaCG d;
        d.Cboanio->setListIndex(anio - 1900);
        d.CboMes->setListIndex(mes - 1);
        QCOMPARE(Semanas(*d.MSFlexCalendar), semanas);
        QCOMPARE(d.MSFlexCalendar->Row(), 1);
        QCOMPARE(d.MSFlexCalendar->Text(), QStringLiteral("1"));
        QCOMPARE(d.lbFechactual->text(), d.CboMes->Text() + QLatin1Char(' ') + QString::number(anio));
        d.cmdAceptar->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.Elegida(), std::optional<QDate>(QDate(anio, mes, 1)));
    }

    void apertura()
    {
        EligeFechaCG d;
        QVERIFY(!d.Elegida());
        QCOMPARE(d.lbHoy->text(), QStringLiteral("05-03-2024"));
        QCOMPARE(d.lbFechactual->text(), QStringLiteral("Marzo 2024"));
        QCOMPARE(d.CboMes->ListCount(), 12);
        QCOMPARE(d.Cboanio->ListCount(), 180);
        QCOMPARE(d.Cboanio->Text(), QStringLiteral(" 2024"));
        QCOMPARE(d.MSFlexCalendar->TextMatrix(0, 3), QStringLiteral("Mier"));
        QCOMPARE(d.MSFlexCalendar->Row(), 2);
        QCOMPARE(d.MSFlexCalendar->Col(), 2);
        QCOMPARE(d.MSFlexCalendar->Text(), QStringLiteral("5"));
    }

    // Midnight passes at a month's end while the picker opens: the month shown,
    // "today" and the preselected day all come from one reading of the clock.
    void aperturaAMedianoche()
    {
        int lecturas = 0;
        const Reloj anterior = InstalarReloj({[&lecturas] {
                                                  return lecturas++ == 0
                                                             ? QDateTime(QDate(2024, 1, 31), QTime(23, 59, 59))
                                                             : QDateTime(QDate(2024, 2, 1), QTime(0, 0));
                                              },
                                              {},
                                              {}});
        EligeFechaCG d;
        InstalarReloj(anterior);
        QCOMPARE(d.lbHoy->text(), QStringLiteral("31-01-2024"));
        QCOMPARE(d.lbFechactual->text(), QStringLiteral("Enero 2024"));
        QCOMPARE(d.MSFlexCalendar->Text(), QStringLiteral("31"));
    }

    // Only the keys that choose take a day; Esc leaves without one, and any
    // other key leaves the picker open on the same cell with no answer.
    void teclas_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<bool>("abierto");
        QTest::addColumn<std::optional<QDate>>("dia");
        const std::optional<QDate> hoy = QDate(2024, 3, 5);
        const std::optional<QDate> ninguno;
        QTest::newRow("Enter") << int(Qt::Key_Return) << false << hoy;
        QTest::newRow("Enter del teclado numerico") << int(Qt::Key_Enter) << false << hoy;
        QTest::newRow("espacio") << int(Qt::Key_Space) << false << hoy;
        QTest::newRow("Esc cancela") << int(Qt::Key_Escape) << false << ninguno;
        QTest::newRow("un digito") << int(Qt::Key_7) << true << ninguno;
        QTest::newRow("una letra") << int(Qt::Key_X) << true << ninguno;
        QTest::newRow("retroceso") << int(Qt::Key_Backspace) << true << ninguno;
    }

    void teclas()
    {
        QFETCH(int, tecla);
        QFETCH(bool, abierto);
        QFETCH(std::optional<QDate>, dia);
        EligeFechaCG d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QTest::keyClick(d.MSFlexCalendar, Qt::Key(tecla));
        QCOMPARE(d.isVisible(), abierto);
        QCOMPARE(d.result(), int(dia ? QDialog::Accepted : QDialog::Rejected));
        QCOMPARE(d.Elegida(), dia);
        QCOMPARE(d.MSFlexCalendar->Text(), QStringLiteral("5"));
    }

    // Opened for a field that holds a day, the picker shows that day's month
    // with the day current (Enter gives it back unchanged); "Hoy :" is still
    // today. A day the year list cannot show opens on today.
    void aperturaEnLaFechaDelCampo_data()
    {
        QTest::addColumn<QDate>("inicial");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QDate>("elegida");
        QTest::newRow("22/06/2025") << QDate(2025, 6, 22) << QStringLiteral("Junio 2025") << QDate(2025, 6, 22);
        QTest::newRow("29/02/2000") << QDate(2000, 2, 29) << QStringLiteral("Febrero 2000") << QDate(2000, 2, 29);
        QTest::newRow("sin fecha") << QDate() << QStringLiteral("Marzo 2024") << QDate(2024, 3, 5);
        QTest::newRow("fuera de la lista") << QDate(1850, 1, 1) << QStringLiteral("Marzo 2024") << QDate(2024, 3, 5);
    }

    void aperturaEnLaFechaDelCampo()
    {
        QFETCH(QDate, inicial);
        QFETCH(QString, mes);
        QFETCH(QDate, elegida);
        EligeFechaCG d(nullptr, inicial);
        QCOMPARE(d.lbFechactual->text(), mes);
        QCOMPARE(d.lbHoy->text(), QStringLiteral("05-03-2024"));
        QTest::keyClick(d.MSFlexCalendar, Qt::Key_Return);
        QCOMPARE(d.Elegida(), std::optional<QDate>(elegida));
    }

    void flechasMueven()
    {
        EligeFechaCG d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QTest::keyClick(d.MSFlexCalendar, Qt::Key_Right);
        QTest::keyClick(d.MSFlexCalendar, Qt::Key_Down);
        QCOMPARE(d.result(), 0);
        QVERIFY(d.isVisible());
        QTest::keyClick(d.MSFlexCalendar, Qt::Key_Return);
        QCOMPARE(d.Elegida(), std::optional<QDate>(QDate(2024, 3, 13)));
        QVERIFY(!d.isVisible());
    }

    void celdaVaciaNoCierra()
    {
        EligeFechaCG d;
        d.MSFlexCalendar->setRow(6); // the sixth week of March 2024 holds only the 31st
        d.MSFlexCalendar->setCol(1);
        QTest::keyClick(d.MSFlexCalendar, Qt::Key_Return);
        d.cmdAceptar->click();
        emit d.MSFlexCalendar->DblClick();
        QCOMPARE(d.result(), 0);
        QVERIFY(!d.Elegida());
        d.cmdCancelar->click();
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QVERIFY(!d.Elegida());
    }

    // The desktop font changes with the picker open, one way and the other:
    // it is as large as one opened at the new font, its grid as large, and
    // every part of it (the grid's cells and captions, under their style
    // sheet) in the same font. The picker is the program's only window
    // here: nothing else makes its grid follow the desktop's font.
    void letraCambiadaConElSelectorAbierto_data()
    {
        QTest::addColumn<int>("desde");
        QTest::addColumn<int>("hasta");
        QTest::newRow("de 8 a 20 puntos") << 8 << 20;
        QTest::newRow("de 20 a 8 puntos") << 20 << 8;
    }

    void letraCambiadaConElSelectorAbierto()
    {
        QFETCH(int, desde);
        QFETCH(int, hasta);
        const QFont original = QApplication::font();
        auto conLetra = [&original](int puntos) {
            QFont f = original;
            f.setPointSize(puntos);
            QApplication::setFont(f);
            prueba::Vaciar();
        };
        conLetra(hasta);
        QSize abierta, grilla;
        QMap<QString, QString> letras;
        {
            EligeFechaCG d;
            d.show();
            prueba::AsentarDisposiciones();
            abierta = d.size();
            grilla = d.MSFlexCalendar->size();
            letras = prueba::LetrasDePartes(&d);
        }
        conLetra(desde);
        EligeFechaCG d;
        d.show();
        prueba::AsentarDisposiciones();
        QVERIFY(d.size() != abierta);
        conLetra(hasta);
        prueba::AsentarDisposiciones();
        QStringList fallas;
        auto medida = [](const QSize &s) { return QStringLiteral("%1x%2").arg(s.width()).arg(s.height()); };
        if (d.size() != abierta)
            fallas << QStringLiteral("picker %1, opened %2").arg(medida(d.size()), medida(abierta));
        if (d.MSFlexCalendar->size() != grilla)
            fallas << QStringLiteral("grid %1, opened %2").arg(medida(d.MSFlexCalendar->size()), medida(grilla));
        fallas << prueba::LetrasDistintas(prueba::LetrasDePartes(&d), letras) << prueba::ControlesRecortados(&d);
        d.cmdCancelar->click();
        QApplication::setFont(original);
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QStringLiteral("; "))));
    }

    // Through the program's picker: the field's own day is where it opens;
    // accepting writes the day chosen; Esc, wherever the focus stands in the
    // picker, and Cancelar leave the field as it was.
    void comoSelectorDeFechas()
    {
        InstalarSelectorFechaCG();
        std::unique_ptr<CajaMascara> caja(CajaMascara::Fecha());
        // An empty field: the picker opens on today; accepting a day writes it.
        AlAbrirse([](EligeFechaCG *d) {
            QCOMPARE(d->lbFechactual->text(), QStringLiteral("Marzo 2024"));
            d->CboMes->setListIndex(5);
            d->MSFlexCalendar->setRow(3);
            d->MSFlexCalendar->setCol(4);
            QTest::keyClick(d->MSFlexCalendar, Qt::Key_Return);
        });
        QVERIFY(ElegirFechaEn(caja.get()));
        QCOMPARE(caja->Text(), QStringLiteral("13/06/2024"));
        // Opened again on the field's day; Esc in the grid, in a list and
        // Cancelar each leave it, the earlier answer never handed back.
        AlAbrirse([](EligeFechaCG *d) {
            QCOMPARE(d->lbFechactual->text(), QStringLiteral("Junio 2024"));
            QCOMPARE(d->MSFlexCalendar->Text(), QStringLiteral("13"));
            QTest::keyClick(d->MSFlexCalendar, Qt::Key_Escape);
        });
        QVERIFY(!ElegirFechaEn(caja.get()));
        QCOMPARE(caja->Text(), QStringLiteral("13/06/2024"));
        AlAbrirse([](EligeFechaCG *d) {
            d->CboMes->setFocus();
            QTest::keyClick(d->CboMes, Qt::Key_Escape);
        });
        QVERIFY(!ElegirFechaEn(caja.get()));
        QCOMPARE(caja->Text(), QStringLiteral("13/06/2024"));
        AlAbrirse([](EligeFechaCG *d) { d->cmdCancelar->click(); });
        QVERIFY(!ElegirFechaEn(caja.get()));
        QCOMPARE(caja->Text(), QStringLiteral("13/06/2024"));
        AlAbrirse([](EligeFechaCG *d) { d->close(); });
        QVERIFY(!ElegirFecha());
        InstalarSelectorFecha({});
    }

    // Ctrl+F4 closes the window in front, whatever it is: opened by F4 on a
    // date box and moved off the box's day, the picker leaves on Ctrl+F4 as
    // on Esc, from the grid or from the month list, and the box keeps its
    // day.
    void ctrlF4CierraElSelector_data()
    {
        QTest::addColumn<bool>("enLaLista");
        QTest::newRow("en la grilla") << false;
        QTest::newRow("en la lista de meses") << true;
    }

    void ctrlF4CierraElSelector()
    {
        QFETCH(bool, enLaLista);
        InstalarSelectorFechaCG();
        std::unique_ptr<CajaMascara> caja(CajaMascara::Fecha());
        caja->setText(QStringLiteral("13/06/2024"));
        bool siguioAbierto = false;
        AlAbrirse([&siguioAbierto, enLaLista](EligeFechaCG *d) {
            QTest::keyClick(d->MSFlexCalendar, Qt::Key_Right);
            QWidget *foco = d->MSFlexCalendar;
            if (enLaLista) {
                d->CboMes->setFocus();
                foco = d->CboMes;
            }
            QTest::keyClick(foco, Qt::Key_F4, Qt::ControlModifier);
            // Closed here, so that the modal loop ends either way.
            siguioAbierto = d->isVisible();
            if (siguioAbierto)
                d->Cancelar();
        });
        const bool elegido = ElegirFechaEn(caja.get());
        InstalarSelectorFecha({});
        QVERIFY2(!siguioAbierto, "Ctrl+F4 left the date picker open");
        QVERIFY(!elegido);
        QCOMPARE(caja->Text(), QStringLiteral("13/06/2024"));
    }
};

QTEST_MAIN(TestEligeFecha)
#include "test_eligefecha.moc"
