/*
 * Exercises the UI helper library with Qt Test, from combo loading and message boxes to waits,
 * date picking, dialogs, bars, colours and number formats. The combo loading tests build a
 * recordset in memory, hand it to a loader and compare the resulting list as plain strings. Where
 * a helper depends on the clock, the user or the desktop, the test installs a replacement through
 * an Instalar function, keeps the previous one that the call returns and puts it back later. That
 * order matters because the installed service outlives the call and later slots would otherwise
 * meet the replacement.
 */
#include "core/mensajes.h"
#include "core/ui/barraestado.h"
#include "core/ui/barraprogreso.h"
#include "core/ui/cajamascara.h"
#include "core/ui/cargacombo.h"
#include "core/ui/colores.h"
#include "core/ui/combo.h"
#include "core/ui/formatos.h"
#include "core/ui/mensajesventana.h"
#include "core/ui/servicios.h"
#include "core/ui/utilidades.h"
#include "core/valores.h"
#include "tests/support/guion.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace vrd;

namespace {
// Builds a recordset without a database. Columns are named c0, c1 and so on, and the callers pass
// rows with exactly `campos` values, because the number of columns decides how a loader composes
// the text.
RecordsetPtr Resultado(int campos, const QVector<QVector<QVariant>> &filas)
{
    QVector<DefinicionCampo> definicion;
    for (int i = 0; i < campos; ++i)
        definicion.append(DefinicionCampo{QStringLiteral("c%1").arg(i)});
    return std::make_shared<Recordset>(definicion, filas);
}

// Flattens each entry to "text=data", such as "Uno=1", so that a single comparison checks order,
// text and item data together.
QStringList Items(const Combo &c)
{
    QStringList t;
    for (int i = 0; i < c.ListCount(); ++i)
        t << c.List(i) + QLatin1Char('=') + QString::number(c.ItemData(i));
    return t;
}

// A clock whose day is fixed and whose waits pass at once.
struct RelojDePrueba {
    // Moves only when the wait function below is called, so a loop that polls this counter until
    // time has passed ends without real delay.
    qint64 ms = 1000;
    qint64 dormido = 0;
    Reloj anterior;
    // The date is captured by value and stays the same however far `ms` advances. The other two
    // functions capture `this`, so the object must stay at the same address while it is installed.
    explicit RelojDePrueba(const QDateTime &ahora)
    {
        anterior = InstalarReloj(Reloj{[ahora] { return ahora; }, [this] { return ms; },
                                       [this](int paso) {
                                           ms += paso;
                                           dormido += paso;
                                       }});
    }
    // Restoring in the destructor also covers a failed QCOMPARE, which returns early from the test
    // slot.
    ~RelojDePrueba() { InstalarReloj(anterior); }
};
} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data is not run as a test
// itself but supplies the rows for the slot it is named after.
class TestUtilidadesUi : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The first column becomes the item data and the column count decides the text: two columns
    // give the second one trimmed, three join the second and third with " _ ", and four use the
    // second alone.
    void cargarCombo()
    {
        Combo combo;
        combo.AddItem(QStringLiteral("viejo"));
        RecordsetPtr vacio = Resultado(2, {});
        CargarCombo(vacio, &combo);
        QVERIFY(!vacio);                                  // released all the same
        QCOMPARE(Items(combo), QStringList({"viejo=0"})); // an empty result keeps the list
        // The result has a row, so the list is replaced: "viejo" must be gone and the outer spaces
        // trimmed.
        RecordsetPtr dos = Resultado(2, {{7, QStringLiteral("  Pérez, Ana  ")}});
        CargarCombo(dos, &combo);
        QVERIFY(!dos);
        QCOMPARE(Items(combo), QStringList({QString::fromUtf8("Pérez, Ana=7")}));
        // Loading must leave nothing selected.
        QCOMPARE(combo.ListIndex(), -1);
        RecordsetPtr tres = Resultado(3, {{4, QStringLiteral("20-12345678-3 "), QStringLiteral(" Clínica Sur")}});
        CargarCombo(tres, &combo);
        QCOMPARE(Items(combo), QStringList({QString::fromUtf8("20-12345678-3 _ Clínica Sur=4")}));
        // C and D are expected to be ignored here, unlike the third column in the case above.
        RecordsetPtr cuatro = Resultado(4, {{5, QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}});
        CargarCombo(cuatro, &combo);
        QCOMPARE(Items(combo), QStringList({"B=5"}));
    }

    // Unlike CargarCombo, this loader adds after the existing entries, so Uno survives the second
    // call. Both recordsets must still be released.
    void agregarCombo()
    {
        Combo combo;
        RecordsetPtr a = Resultado(2, {{1, QStringLiteral("Uno")}});
        RecordsetPtr b = Resultado(2, {{2, QStringLiteral("Dos")}, {3, QStringLiteral("Tres")}});
        AgregarCombo(a, &combo);
        AgregarCombo(b, &combo);
        QCOMPARE(Items(combo), QStringList({"Uno=1", "Dos=2", "Tres=3"}));
        QVERIFY(!a && !b);
    }

    // A row whose code cannot be read ends the load without an error reaching the caller. Rows
    // before it stay, and later ones are not added even when they are valid: here Uno is kept and
    // Tres is missing.
    void cargarComboSeDetieneEnUnaFilaIlegible()
    {
        Combo combo;
        RecordsetPtr rs = Resultado(
            2, {{1, QStringLiteral("Uno")}, {QVariant(), QStringLiteral("Sin codigo")}, {3, QStringLiteral("Tres")}});
        CargarCombo(rs, &combo);
        QCOMPARE(Items(combo), QStringList({"Uno=1"}));
        QVERIFY(!rs);
        // 99999999999 is beyond the 32-bit maximum of 2147483647, so the very first row stops the
        // load. The count of 0 also shows that the old Uno was cleared before the row failed.
        RecordsetPtr grande = Resultado(2, {{QStringLiteral("99999999999"), QStringLiteral("X")}});
        CargarCombo(grande, &combo);
        QCOMPARE(combo.ListCount(), 0);
    }

    void confirmarEliminacion()
    {
        prueba::GuionMensajes guion;
        // Scripts one answer only. The second confirmation below has none queued and gets the
        // default button, vbYes.
        guion.responder(vbNo);
        QCOMPARE(ConfirmarEliminacion(QString::fromUtf8("El Diagnóstico"), QStringLiteral("A09, Diarrea")), int(vbNo));
        QCOMPARE(guion.ultimo().texto,
                 QString::fromUtf8("Está por eliminar El Diagnóstico: A09, Diarrea. ¿Desea continuar?"));
        QCOMPARE(guion.ultimo().titulo, QString::fromUtf8("Atención"));
        QCOMPARE(guion.ultimo().estilo, int(vbExclamation | vbYesNo));
        // The style carries no default-button flag, so the first button, Yes, is the default.
        QCOMPARE(guion.ultimo().respuestaPorDefecto(), int(vbYes));
        // An empty description is not treated specially: the colon and the full stop stay in the
        // text.
        QCOMPARE(ConfirmarEliminacion(QStringLiteral("La Red"), QString()), int(vbYes));
        QCOMPARE(guion.ultimo().texto, QString::fromUtf8("Está por eliminar La Red: . ¿Desea continuar?"));
    }

    void mesesYAnios()
    {
        RelojDePrueba reloj(QDateTime(QDate(2008, 3, 15), QTime(10, 0)));
        Combo meses;
        Combo anios;
        // The spies must be connected before loading, since the loaders select the current month
        // and year themselves and that selection raises the single Click counted below.
        QSignalSpy clickMes(&meses, &Combo::Click);
        QSignalSpy clickAnio(&anios, &Combo::Click);
        CargarComboMeses(&meses);
        CargarComboAnios(&anios);
        QCOMPARE(meses.ListCount(), 12);
        QCOMPARE(meses.List(0), QStringLiteral("Enero"));
        QCOMPARE(meses.List(8), QStringLiteral("Septiembre"));
        // Indexes start at zero, so March is 2. For the years, 2008 - 1900 gives 108, and 1900 to
        // 2079 makes 180 entries.
        QCOMPARE(meses.ListIndex(), 2);
        QCOMPARE(clickMes.count(), 1);
        QCOMPARE(anios.ListCount(), 180);
        QCOMPARE(anios.List(0), QStringLiteral(" 1900"));
        QCOMPARE(anios.List(179), QStringLiteral(" 2079"));
        QCOMPARE(anios.ListIndex(), 108);
        QCOMPARE(clickAnio.count(), 1);
    }

    void esperar()
    {
        RelojDePrueba reloj(QDateTime::currentDateTime());
        int pendientes = 0;
        // A zero timer fires only when events are processed, so a count of 1 shows that Esperar
        // lets pending events run.
        QTimer::singleShot(0, [&] { ++pendientes; });
        Esperar(3);
        QCOMPARE(pendientes, 1); // the pending events ran once, at the start
        // Three seconds are 3000 ms. The upper bound leaves room for the last step to overshoot,
        // but by less than 100 ms.
        QVERIFY(reloj.dormido >= 3000);
        QVERIFY(reloj.dormido < 3100);
        reloj.dormido = 0;
        // Zero and negative durations must not call the wait function at all.
        Esperar(0);
        Esperar(-1);
        QCOMPARE(reloj.dormido, 0);
    }

    void seleccionarYDesplegar()
    {
        // The window is the parent of the widgets created below, so they are deleted with it when
        // the slot ends.
        QWidget ventana;
        auto *capa = new QVBoxLayout(&ventana);
        auto *texto = new QLineEdit(QStringLiteral("Gomez"), &ventana);
        auto *fecha = CajaMascara::Fecha(&ventana);
        auto *combo = new Combo(&ventana);
        capa->addWidget(texto);
        capa->addWidget(fecha);
        capa->addWidget(combo);
        combo->AddItem(QStringLiteral("a"));
        fecha->setText(QStringLiteral("05/03/2024"));
        ventana.show();
        QVERIFY(QTest::qWaitForWindowActive(&ventana));
        SeleccionarTexto(texto);
        QCOMPARE(texto->selectedText(), QStringLiteral("Gomez"));
        SeleccionarTexto(fecha);
        QCOMPARE(fecha->selectedText(), QStringLiteral("05/03/2024"));
        DesplegarCombo(combo);
        // Polls instead of checking once, because the popup may become visible only after further
        // events are handled.
        QTRY_VERIFY(combo->view()->isVisible());
        combo->hidePopup();
        QuitarBotonCerrar(&ventana);
        QVERIFY(!(ventana.windowFlags() & Qt::WindowCloseButtonHint));
    }

    // Values in each row must follow the order and types of these columns. Enumerators are cast to
    // int because Qt Test checks each value's type against its column.
    void cajaDeMensajesEnPantalla_data()
    {
        QTest::addColumn<int>("estilo");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QStringList>("botones");
        QTest::addColumn<int>("icono");
        QTest::addColumn<QString>("defecto");
        QTest::addColumn<int>("respuesta");
        QTest::newRow("OK con Enter") << int(vbOKOnly) << int(Qt::Key_Return) << QStringList{"Aceptar"}
                                      << int(QMessageBox::NoIcon) << "Aceptar" << int(vbOK);
        // Default and escape differ here: Sí is the default button, yet Esc must answer vbNo.
        QTest::newRow("Si/No, Esc es No")
            << int(vbYesNo | vbExclamation) << int(Qt::Key_Escape) << QStringList{QString::fromUtf8("Sí"), "No"}
            << int(QMessageBox::Warning) << QString::fromUtf8("Sí") << int(vbNo);
        // vbDefaultButton2 moves the default to the second button, so Enter answers vbCancel
        // instead of vbRetry.
        QTest::newRow("Reintentar/Cancelar, Cancelar por defecto")
            << int(vbRetryCancel | vbExclamation | vbDefaultButton2) << int(Qt::Key_Return)
            << QStringList{"Reintentar", "Cancelar"} << int(QMessageBox::Warning) << "Cancelar" << int(vbCancel);
        QTest::newRow("Reintentar/Cancelar, Esc es Cancelar")
            << int(vbRetryCancel | vbCritical) << int(Qt::Key_Escape) << QStringList{"Reintentar", "Cancelar"}
            << int(QMessageBox::Critical) << "Reintentar" << int(vbCancel);
        // No button flag is given, which means OK only. With that single button, Esc still answers
        // vbOK.
        QTest::newRow("informacion") << int(vbInformation) << int(Qt::Key_Escape) << QStringList{"Aceptar"}
                                     << int(QMessageBox::Information) << "Aceptar" << int(vbOK);
    }

    void cajaDeMensajesEnPantalla()
    {
        QFETCH(int, estilo);
        QFETCH(int, tecla);
        QFETCH(QStringList, botones);
        QFETCH(int, icono);
        QFETCH(QString, defecto);
        QFETCH(int, respuesta);
        ServicioMensajesVentana servicio;
        ServicioMensajes *anterior = InstalarServicioMensajes(&servicio);
        QStringList vistos;
        QString porDefecto;
        QString texto;
        QString titulo;
        // Matches no QMessageBox icon value, so a box that was never inspected cannot pass the
        // icon comparison.
        int iconoVisto = -1;
        // MsgBox blocks until the box closes, so the inspection is queued beforehand and runs
        // inside the modal event loop. It copies what it needs and then sends the key that closes
        // the box and lets MsgBox return.
        QTimer::singleShot(0, [&] {
            auto *caja = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!caja)
                return;
            for (QAbstractButton *b : caja->buttons())
                vistos << b->text();
            porDefecto = caja->defaultButton() ? caja->defaultButton()->text() : QString();
            texto = caja->text();
            titulo = caja->windowTitle();
            iconoVisto = caja->icon();
            QTest::keyClick(caja, Qt::Key(tecla));
        });
        const int r = MsgBox(QStringLiteral("Primera\r\nSegunda"), estilo);
        // Put back before the comparisons, because a failing one leaves the slot and `servicio` is
        // a local object.
        InstalarServicioMensajes(anterior);
        QCOMPARE(r, respuesta);
        // Button order varies with the platform style, so both lists are sorted and only the set
        // of captions is compared.
        std::sort(vistos.begin(), vistos.end());
        std::sort(botones.begin(), botones.end());
        QCOMPARE(vistos, botones);
        QCOMPARE(porDefecto, defecto);
        QCOMPARE(iconoVisto, icono);
        // The CR LF pair in the prompt must reach the box as a single line feed.
        QCOMPARE(texto, QStringLiteral("Primera\nSegunda"));
        QCOMPARE(titulo, QStringLiteral("Vordanes"));
    }

    void selectorDeFecha()
    {
        QWidget ventana;
        auto *capa = new QVBoxLayout(&ventana);
        auto *fecha = CajaMascara::Fecha(&ventana);
        auto *otro = new QLineEdit(&ventana);
        capa->addWidget(fecha);
        capa->addWidget(otro);
        ventana.show();
        QVERIFY(QTest::qWaitForWindowActive(&ventana));
        // Focus starts on the other field, so the later hasFocus check shows that ElegirFechaEn
        // moved it.
        otro->setFocus();
        bool aceptar = true;
        // Plays the user: returns a fixed date, or no value for a cancelled choice. `aceptar` is
        // captured by reference, so changing it later switches the same picker to cancelling.
        SelectorFecha anterior = InstalarSelectorFecha([&]() -> std::optional<QDate> {
            if (!aceptar)
                return std::nullopt;
            return QDate(2024, 3, 5);
        });
        QVERIFY(ElegirFechaEn(fecha));
        QCOMPARE(fecha->Text(), QStringLiteral("05/03/2024"));
        QVERIFY(fecha->hasFocus());
        aceptar = false;
        // Emptied first, so that an untouched mask after the cancelled choice shows that no date
        // was written.
        fecha->Limpiar();
        QVERIFY(!ElegirFechaEn(fecha));
        QCOMPARE(fecha->Text(), QStringLiteral("__/__/____"));
        InstalarSelectorFecha(anterior);
    }

    void dialogosYProgramas()
    {
        // Echoes its arguments joined by a bar, so one comparison proves that title, folder and
        // filter arrive unchanged and in order.
        DialogoArchivo a =
            InstalarDialogoArchivo([](QWidget *, const QString &titulo, const QString &carpeta, const QString &filtro) {
                return titulo + QLatin1Char('|') + carpeta + QLatin1Char('|') + filtro;
            });
        QCOMPARE(ElegirArchivo(nullptr, QStringLiteral("Abrir"), QStringLiteral("/tmp"), QStringLiteral("*.txt")),
                 QStringLiteral("Abrir|/tmp|*.txt"));
        InstalarDialogoArchivo(a);
        DialogoCarpeta c = InstalarDialogoCarpeta(
            [](QWidget *, const QString &, const QString &) { return QStringLiteral("/srv/export"); });
        QCOMPARE(ElegirCarpeta(nullptr, QStringLiteral("Carpeta")), QStringLiteral("/srv/export"));
        InstalarDialogoCarpeta(c);
        QList<PedidoPrograma> pedidos;
        // Records the request and reports success, so no real program is started.
        LanzadorProgramas l = InstalarLanzadorProgramas([&](const PedidoPrograma &p) {
            pedidos << p;
            return true;
        });
        QVERIFY(EjecutarPrograma({QStringLiteral("calc"), {}, QString(), EstadoVentanaPrograma::Minimizada}));
        QCOMPARE(pedidos.size(), 1);
        QCOMPARE(pedidos[0].programa, QStringLiteral("calc"));
        QCOMPARE(int(pedidos[0].estado), int(EstadoVentanaPrograma::Minimizada));
        InstalarLanzadorProgramas(l);
    }

    void barras()
    {
        BarraProgreso progreso;
        progreso.setMin(0);
        progreso.setMax(20);
        progreso.setValue(20);
        try {
            // The maximum is 20, so 21 must throw error 380. QFAIL is reached only if nothing is
            // thrown, and the check after the block confirms that the rejected value did not
            // replace 20.
            progreso.setValue(21);
            QFAIL("a value beyond the maximum must fail");
        } catch (const ErrorVrd &e) {
            QCOMPARE(e.numero, 380);
        }
        QCOMPARE(progreso.Value(), 20);

        BarraEstado barra;
        barra.AgregarPanel(QStringLiteral("Panel Usuario"), QString(), QStringLiteral("Nombre de Usuario"), 1700);
        barra.AgregarPanel(QStringLiteral("Panel Insert"), QStringLiteral("INS"), QString(), 400,
                           BarraEstado::TipoPanel::Insertar);
        barra.AgregarPanel(QStringLiteral("Panel Calculadora"), QString(), QString(), 260);
        // Panels are numbered from 1 and can also be reached by key: 1 and "Panel Usuario" are the
        // same panel. With three panels, asking for number 4 gives null.
        barra.setTextoPanel(1, QStringLiteral("admin"));
        QCOMPARE(barra.TextoPanel(QStringLiteral("Panel Usuario")), QStringLiteral("admin"));
        QCOMPARE(barra.Paneles(), 3);
        QCOMPARE(barra.Panel(4), nullptr);
        barra.show();
        QVERIFY(QTest::qWaitForWindowExposed(&barra));
        QSignalSpy clicks(&barra, &BarraEstado::PanelClick);
        // The signal must carry both the panel's number, 3, and its key.
        QTest::mouseClick(barra.Panel(QStringLiteral("Panel Calculadora")), Qt::LeftButton);
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(clicks.at(0).at(0).toInt(), 3);
        QCOMPARE(clicks.at(0).at(1).toString(), QStringLiteral("Panel Calculadora"));
        // A key that travels up through several widgets counts once.
        const bool insertar = barra.EstadoTecla(BarraEstado::TipoPanel::Insertar);
        QWidget ventana;
        // Neither widget belongs to the bar, so the bar must notice keys pressed elsewhere in the
        // application. Counting the key at both the child and its parent would toggle twice and
        // end where it began.
        auto *interior = new QWidget(&ventana);
        QTest::keyClick(interior, Qt::Key_Insert);
        QCOMPARE(barra.EstadoTecla(BarraEstado::TipoPanel::Insertar), !insertar);
        QCOMPARE(barra.Panel(2)->isEnabled(), !insertar);
    }

    void colores()
    {
        QLabel etiqueta;
        QCOMPARE(ColorTexto(&etiqueta), vbTextoVentana);
        FijarColorTexto(&etiqueta, vbResaltado);
        QCOMPARE(ColorTexto(&etiqueta), vbResaltado);
        // A system colour is resolved through the application palette, here its highlight role,
        // rather than to a fixed RGB value.
        QCOMPARE(etiqueta.palette().color(QPalette::WindowText), QApplication::palette().color(QPalette::Highlight));
        MarcarEtiqueta(&etiqueta, false);
        QCOMPARE(etiqueta.palette().color(QPalette::WindowText), QColor(Qt::black));
        QCOMPARE(ColorVb(0x0000FF), QColor(255, 0, 0)); // &H00BBGGRR
        // The blue byte is the highest of the three: 0xC0 is 192, with green and red at zero.
        QCOMPARE(ColorVb(0xC00000), QColor(0, 0, 192));
    }

    void formatosFijos()
    {
        // German writes a decimal comma and groups with dots, so the results below show that the
        // formats follow their arguments and not the default locale.
        QLocale::setDefault(QLocale(QLocale::German));
        const QDateTime momento(QDate(2024, 3, 5), QTime(14, 5));
        QCOMPARE(FormatoFechaHora(momento), QStringLiteral("05/03/2024 14:05"));
        QCOMPARE(FormatoFechaGuiones(momento.date()), QStringLiteral("05-03-2024"));
        QCOMPARE(FormatoNumero(1234.5, 2), QStringLiteral("1234.50"));
        QCOMPARE(FormatoNumero(1234.5, 1, QLatin1Char(',')), QStringLiteral("1234,5"));
        double v = 0;
        QVERIFY(LeerNumero(QStringLiteral(" 12,75 "), &v, QLatin1Char(',')));
        QCOMPARE(v, 12.75);
        // Outer spaces are accepted above, but a grouping dot is not: with a comma as decimal
        // separator, "1.234,5" must be refused.
        QVERIFY(!LeerNumero(QStringLiteral("1.234,5"), &v, QLatin1Char(',')));
        // A non-negative number keeps a leading space where a negative one has its minus sign.
        QCOMPARE(TextoStr(5), QStringLiteral(" 5"));
        QCOMPARE(TextoStr(-5), QStringLiteral("-5"));
        QLocale::setDefault(QLocale::c());
    }
};

QTEST_MAIN(TestUtilidadesUi)
#include "test_utilidadesui.moc"
