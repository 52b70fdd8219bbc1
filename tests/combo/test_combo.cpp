#include "core/errores.h"
#include "core/ui/combo.h"
#include "core/ui/lista.h"
#include "core/ui/ventanamdi.h"

#include <QAbstractItemView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

using namespace vrd;

namespace {
// A child window in a 700x400 area with one captioned list per caption, one
// under another in a grid: the lists, for the caller to fill before it shows
// the area (Mostrar).
QList<vrd::Combo *> ListasEnElArea(QMdiArea &area, const QStringList &titulos)
{
    area.resize(700, 400);
    auto *contenido = new QWidget;
    auto *capa = new QGridLayout(contenido);
    QList<vrd::Combo *> listas;
    for (const QString &titulo : titulos) {
        const int fila = int(listas.size());
        capa->addWidget(new QLabel(titulo, contenido), fila, 0);
        listas << new vrd::Combo(contenido);
        capa->addWidget(listas.last(), fila, 1);
    }
    area.addSubWindow(contenido);
    return listas;
}

bool Mostrar(QMdiArea &area)
{
    area.show();
    area.subWindowList().constFirst()->show();
    return QTest::qWaitForWindowExposed(&area);
}
} // namespace

class TestCombo : public QObject {
    Q_OBJECT

    QWidget *m_ventana = nullptr;
    Combo *m_lista = nullptr;
    Combo *m_editable = nullptr;

    static void llenar(Combo *c)
    {
        c->Clear();
        for (const char *t : {"Ambulatoria", "Internacion", "Por orden de Prestacion"}) {
            c->AddItem(QString::fromLatin1(t));
            c->setItemData(c->NewIndex(), 10 + c->NewIndex());
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_ventana = new QWidget;
        auto *capa = new QVBoxLayout(m_ventana);
        m_lista = new Combo(m_ventana);
        m_editable = new Combo(m_ventana, Combo::Estilo::Editable);
        capa->addWidget(m_lista);
        capa->addWidget(m_editable);
        m_ventana->show();
        QVERIFY(QTest::qWaitForWindowActive(m_ventana));
    }

    void cleanupTestCase() { delete m_ventana; }

    void init()
    {
        llenar(m_lista);
        llenar(m_editable);
    }

    void agregarNoEligeNada()
    {
        for (Combo *c : {m_lista, m_editable}) {
            QCOMPARE(c->ListIndex(), -1);
            QCOMPARE(c->ListCount(), 3);
            QCOMPARE(c->Text(), QString());
            QCOMPARE(c->ItemData(2), 12);
            QCOMPARE(c->List(1), QStringLiteral("Internacion"));
            QCOMPARE(c->List(7), QString());
        }
        m_lista->AddItem(QStringLiteral("Primera"), 0);
        QCOMPARE(m_lista->NewIndex(), 0);
        QCOMPARE(m_lista->ItemData(0), 0);
        QCOMPARE(m_lista->ListIndex(), -1);
    }

    void eleccionPorCodigoUnClick()
    {
        QSignalSpy clicks(m_lista, &Combo::Click);
        m_lista->setListIndex(1);
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(m_lista->Text(), QStringLiteral("Internacion"));
        m_lista->setListIndex(1); // the item already chosen, chosen again
        QCOMPARE(clicks.count(), 2);
        m_lista->setListIndex(-1);
        QCOMPARE(clicks.count(), 3);
        QCOMPARE(m_lista->Text(), QString());
        m_lista->setListIndex(-1); // nothing chosen before: nothing happens
        QCOMPARE(clicks.count(), 3);
        m_lista->setText(QStringLiteral("Por orden de Prestacion"));
        QCOMPARE(clicks.count(), 4);
        QCOMPARE(m_lista->ListIndex(), 2);
        m_lista->setText(QStringLiteral("No esta"));
        QCOMPARE(clicks.count(), 4);
        QCOMPARE(m_lista->ListIndex(), 2);
        m_lista->Clear();
        QCOMPARE(clicks.count(), 4);
        QCOMPARE(m_lista->ListIndex(), -1);
        QCOMPARE(m_lista->Text(), QString());
    }

    void eleccionDelUsuarioUnClick()
    {
        QSignalSpy clicks(m_lista, &Combo::Click);
        m_lista->setFocus();
        QTest::keyClick(m_lista, Qt::Key_Down);
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(m_lista->ListIndex(), 0);
        // Choosing from the open list, also the item already chosen.
        m_lista->showPopup();
        QAbstractItemView *vista = m_lista->view();
        QTRY_VERIFY(vista->isVisible());
        const QRect celda = vista->visualRect(vista->model()->index(0, 0));
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, celda.center());
        QCOMPARE(clicks.count(), 2);
        QCOMPARE(m_lista->ListIndex(), 0);
    }

    void editableCambioUnaVezPorEdicion()
    {
        QSignalSpy cambios(m_editable, &Combo::Change);
        QSignalSpy clicks(m_editable, &Combo::Click);
        m_editable->setFocus();
        QTest::keyClicks(m_editable, "Int");
        QCOMPARE(cambios.count(), 3);
        QCOMPARE(clicks.count(), 0);
        QCOMPARE(m_editable->Text(), QStringLiteral("Int"));
        QCOMPARE(m_editable->ListIndex(), -1);
        m_editable->setListIndex(1); // choosing changes the text without Change
        QCOMPARE(cambios.count(), 3);
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(m_editable->Text(), QStringLiteral("Internacion"));
        QTest::keyClick(m_editable, Qt::Key_Backspace);
        QCOMPARE(cambios.count(), 4);
        QCOMPARE(m_editable->ListIndex(), -1); // the text no longer is the chosen item's
        m_editable->setText(QStringLiteral("Ambulatoria"));
        QCOMPARE(cambios.count(), 5);
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(m_editable->ListIndex(), 0);
        m_editable->setText(QStringLiteral("otra cosa"));
        QCOMPARE(cambios.count(), 6);
        QCOMPARE(m_editable->ListIndex(), -1);
        m_editable->AddItem(QStringLiteral("Nueva"));
        QCOMPARE(m_editable->Text(), QStringLiteral("otra cosa"));
        QCOMPARE(cambios.count(), 6);
    }

    // Typing an item's exact text is typing: leaving the field or Enter chooses
    // nothing; a choice from the open list still is one.
    void editableTecleoNoElige()
    {
        QSignalSpy clicks(m_editable, &Combo::Click);
        m_editable->setFocus();
        QTest::keyClicks(m_editable, "Internacion");
        m_lista->setFocus();
        QCOMPARE(clicks.count(), 0);
        QCOMPARE(m_editable->ListIndex(), -1);
        QCOMPARE(m_editable->Text(), QStringLiteral("Internacion"));
        m_editable->setFocus();
        m_editable->lineEdit()->clear();
        QTest::keyClicks(m_editable, "Ambulatoria");
        QTest::keyClick(m_editable, Qt::Key_Return);
        QCOMPARE(clicks.count(), 0);
        QCOMPARE(m_editable->ListIndex(), -1);
        m_editable->showPopup();
        QAbstractItemView *vista = m_editable->view();
        QTRY_VERIFY(vista->isVisible());
        const QRect celda = vista->visualRect(vista->model()->index(2, 0));
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, celda.center());
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(m_editable->ListIndex(), 2);
        QCOMPARE(m_editable->ItemData(m_editable->ListIndex()), 12);
    }

    void fueraDeRango()
    {
        auto numero = [](auto &&f) {
            try {
                f();
            } catch (const ErrorVrd &e) {
                return e.numero;
            }
            return 0;
        };
        QCOMPARE(numero([this] { m_lista->setListIndex(3); }), 380);
        QCOMPARE(numero([this] { m_lista->setListIndex(-2); }), 380);
        QCOMPARE(numero([this] { m_lista->ItemData(3); }), 381);
        QCOMPARE(numero([this] { m_lista->setItemData(-1, 5); }), 381);
    }

    void listaConDatosYSeleccionMultiple()
    {
        Lista lista(nullptr, true);
        for (int i = 0; i < 3; ++i) {
            lista.AddItem(QStringLiteral("Grupo %1").arg(i));
            lista.setItemData(lista.NewIndex(), 100 + i);
        }
        QCOMPARE(lista.ListIndex(), -1);
        QCOMPARE(lista.SelCount(), 0);
        QSignalSpy clicks(&lista, &Lista::Click);
        lista.setSelected(0, true);
        lista.setSelected(2, true);
        QCOMPARE(clicks.count(), 2);
        QCOMPARE(lista.SelCount(), 2);
        QVERIFY(lista.Selected(2) && !lista.Selected(1));
        QCOMPARE(lista.ItemData(2), 102);
        lista.RemoveItem(0);
        QCOMPARE(lista.ListCount(), 2);
        QCOMPARE(lista.List(1), QStringLiteral("Grupo 2"));
        QCOMPARE(lista.SelCount(), 1);
    }

    // End in a list just filled, with no entry chosen yet, goes to the last
    // entry and chooses it, as from any other entry.
    void finSinEntradaElegida()
    {
        Lista lista;
        for (const char *texto : {"Ana", "Beto", "Carla"})
            lista.AddItem(QLatin1String(texto));
        QCOMPARE(lista.ListIndex(), -1);
        QSignalSpy clicks(&lista, &Lista::Click);
        QTest::keyClick(&lista, Qt::Key_End);
        QCOMPARE(lista.ListIndex(), 2);
        QCOMPARE(clicks.count(), 1);
        QTest::keyClick(&lista, Qt::Key_Home);
        QTest::keyClick(&lista, Qt::Key_End);
        QCOMPARE(lista.ListIndex(), 2);
    }

    // A list filled after it was shown, in a layout that squeezes it, at a
    // large font and with a least width of its own below its longest entry:
    // the entry shows whole. A list set to a minimum contents length keeps
    // its choice.
    void anchoDeLaEntradaMasLarga()
    {
        QWidget ventana;
        QFont grande = ventana.font();
        grande.setPointSize(20);
        ventana.setFont(grande);
        auto *capa = new QHBoxLayout(&ventana);
        auto *lista = new Combo(&ventana);
        lista->setMinimumWidth(40);
        auto *corta = new Combo(&ventana);
        corta->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        corta->setMinimumContentsLength(3);
        capa->addWidget(lista);
        capa->addWidget(corta);
        capa->addStretch(1);
        ventana.resize(200, 60);
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        const QString larga = QStringLiteral("Por orden de Prestacion");
        for (Combo *c : {lista, corta}) {
            c->AddItem(QStringLiteral("Ambulatoria"));
            c->AddItem(larga);
            c->setListIndex(1);
        }
        ventana.resize(200, 60);
        const int texto = lista->fontMetrics().horizontalAdvance(larga);
        QTRY_VERIFY2(lista->width() > texto, qPrintable(QString::number(lista->width())));
        QVERIFY(corta->width() < texto);
    }

    // A child window with a list of very long entries over another list, in
    // an area narrower than the entry: the list takes the whole room the
    // area leaves its window (the list under it shares its column, and takes
    // none of it), no more. The area made wide enough: the entry shows whole.
    void entradaMuyLargaSegunElArea()
    {
        QMdiArea area;
        const QList<Combo *> listas = ListasEnElArea(area, {QStringLiteral("Prestador:"), QStringLiteral("Boca:")});
        Combo *larga = listas[0];
        Combo *otra = listas[1];
        QGridLayout *capa = qobject_cast<QGridLayout *>(larga->parentWidget()->layout());
        const QString texto = QStringLiteral("20-99999991-1 _ ") + QString(60, QLatin1Char('W'));
        larga->AddItem(texto);
        otra->AddItem(QStringLiteral("1_AVENIDA MARISCAL MONTGOMERY"));
        QVERIFY(Mostrar(area));
        auto necesita = [&] { return capa->totalMinimumSize().width(); };
        QTRY_COMPARE(necesita(), SitioDeLaVentana(larga).width());
        QVERIFY(larga->minimumSizeHint().width() < larga->fontMetrics().horizontalAdvance(texto));
        area.resize(larga->fontMetrics().horizontalAdvance(texto) + 400, 400);
        QTRY_VERIFY2(larga->minimumSizeHint().width() > larga->fontMetrics().horizontalAdvance(texto),
                     qPrintable(QString::number(larga->minimumSizeHint().width())));
        QVERIFY(necesita() < SitioDeLaVentana(larga).width());
    }

    // An area narrower than its window: the room measured there is less than
    // the lists need, and they keep their entries up to half the screen and
    // never less than the widget's own least width.
    void areaAngostaNoAprietaLasListas()
    {
        QMdiArea area;
        const QList<Combo *> listas = ListasEnElArea(
            area, {QStringLiteral("Tipo Doc.:"), QStringLiteral("Prestador:"), QStringLiteral("Boca:")});
        Combo *corta = listas[0];
        Combo *larga = listas[1];
        Combo *vacia = listas[2];
        const QString documento = QStringLiteral("LIBRETA DE ENROLAMIENTO");
        for (const char *t : {"DNI", "CI", "LC"})
            corta->AddItem(QString::fromLatin1(t));
        corta->AddItem(documento);
        const QString texto = QStringLiteral("20-99999991-1 _ ") + QString(80, QLatin1Char('W'));
        larga->AddItem(texto);
        QVERIFY(Mostrar(area));
        const int mitad = larga->screen()->availableGeometry().width() / 2;
        QVERIFY(larga->fontMetrics().horizontalAdvance(texto) > mitad);
        area.resize(120, 400);
        QTRY_VERIFY(SitioDeLaVentana(larga).width() < 120);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        QVERIFY2(corta->minimumSizeHint().width() > corta->fontMetrics().horizontalAdvance(documento),
                 qPrintable(QString::number(corta->minimumSizeHint().width())));
        QVERIFY2(larga->minimumSizeHint().width() >= mitad, qPrintable(QString::number(larga->minimumSizeHint().width())));
        // The widget's own least width takes in its entries: the long one's
        // is held to half the screen too.
        for (Combo *c : {corta, larga, vacia}) {
            QVERIFY(c->minimumSizeHint().width() >= qMin(c->QComboBox::minimumSizeHint().width(), mitad));
            QVERIFY2(c->width() >= c->minimumSizeHint().width(),
                     qPrintable(QStringLiteral("%1 of %2").arg(c->width()).arg(c->minimumSizeHint().width())));
        }
    }
};

QTEST_MAIN(TestCombo)
#include "test_combo.moc"
