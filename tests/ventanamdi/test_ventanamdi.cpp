#include "core/ui/ajuste.h"
#include "core/ui/cajatexto.h"
#include "core/ui/combo.h"
#include "core/ui/egresopsi.h"
#include "core/ui/errorventana.h"
#include "core/ui/medidas.h"
#include "core/ui/utilidades.h"
#include "core/ui/ventanamdi.h"
#include "tests/support/guion.h"
#include "tests/support/ventanas.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QPointer>
#include <QtTest>

using namespace vrd;

namespace {
// What the windows' steps did, in order.
QStringList g_pasos;

class Lista : public VentanaMdi {
    Q_OBJECT
public:
    Lista() { setCaption(QStringLiteral("Lista")); }

protected:
    void AlCargar() override { g_pasos << QStringLiteral("Lista.Cargar"); }
    void AlActivar() override { g_pasos << QStringLiteral("Lista.Activar"); }
    void AlDescargar() override { g_pasos << QStringLiteral("Lista.Descargar"); }
};

class Editor : public VentanaMdi {
    Q_OBJECT
public:
    Editor()
    {
        auto *capa = new QVBoxLayout(this);
        txtCodigo = new QLineEdit(this);
        txtNotas = new QPlainTextEdit(this);
        cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
        cmdCerrar = new QPushButton(QStringLiteral("Ce&rrar"), this);
        for (QWidget *w : {static_cast<QWidget *>(txtCodigo), static_cast<QWidget *>(txtNotas),
                           static_cast<QWidget *>(cmdAceptar), static_cast<QWidget *>(cmdCerrar)})
            capa->addWidget(w);
        setBotonPorDefecto(cmdAceptar);
        setBotonCancelar(cmdCerrar);
        connect(cmdAceptar, &QPushButton::clicked, this, [this] { ++aceptados; });
        connect(cmdCerrar, &QPushButton::clicked, this, [this] { Unload(); });
    }
    static inline bool s_cerrarAlCargar = false;
    static inline bool s_cerrarAlActivar = false;
    static inline bool s_sinBotonCerrar = false;
    QString strAccion;
    QString accionAlCargar;
    int aceptados = 0;
    QLineEdit *txtCodigo;
    QPlainTextEdit *txtNotas;
    QPushButton *cmdAceptar;
    QPushButton *cmdCerrar;

protected:
    void AlCargar() override
    {
        g_pasos << QStringLiteral("Editor.Cargar");
        accionAlCargar = strAccion;
        if (s_sinBotonCerrar)
            QuitarBotonCerrar(this);
        if (s_cerrarAlCargar)
            Unload();
    }
    void AlActivar() override
    {
        g_pasos << QStringLiteral("Editor.Activar");
        if (s_cerrarAlActivar)
            Unload();
    }
    void AlDescargar() override { g_pasos << QStringLiteral("Editor.Descargar"); }
};

// The editor an editor hands over to, with the same record window behind both.
class OtroEditor : public Editor {};

// A record window with two fields that check themselves when left.
class Ficha : public VentanaMdi {
    Q_OBJECT
public:
    Ficha()
    {
        auto *capa = new QVBoxLayout(this);
        txtNombre = new CajaTexto(this);
        txtFecha = new CajaTexto(this);
        cmdCerrar = new QPushButton(QStringLiteral("Ce&rrar"), this);
        capa->addWidget(txtNombre);
        capa->addWidget(txtFecha);
        capa->addWidget(cmdCerrar);
        setBotonCancelar(cmdCerrar);
        connect(cmdCerrar, &QPushButton::clicked, this, [this] { Unload(); });
        connect(txtFecha, &CajaTexto::GotFocus, this, [] { g_pasos << QStringLiteral("Fecha.GotFocus"); });
        connect(txtFecha, &CajaTexto::LostFocus, this, [] { g_pasos << QStringLiteral("Fecha.LostFocus"); });
    }
    CajaTexto *txtNombre;
    CajaTexto *txtFecha;
    QPushButton *cmdCerrar;
};

// A window whose load step fails the first time it runs.
class CargaFallida : public VentanaMdi {
    Q_OBJECT
public:
    static inline int s_cargas = 0;

protected:
    void AlCargar() override
    {
        g_pasos << QStringLiteral("Fallida.Cargar");
        if (++s_cargas == 1)
            throw ErrorVrd{53, QStringLiteral("No se encontró el archivo")};
    }
    void AlActivar() override { g_pasos << QStringLiteral("Fallida.Activar"); }
};

// An About box: selectable labels before its one button.
class AcercaDe : public VentanaMdi {
    Q_OBJECT
public:
    AcercaDe()
    {
        auto *capa = new QVBoxLayout(this);
        for (const char *t : {"VORDANES", "Versión 1.2.8"}) {
            auto *l = new QLabel(QString::fromUtf8(t), this);
            l->setTextInteractionFlags(Qt::TextSelectableByMouse);
            capa->addWidget(l);
        }
        cmdAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
        capa->addWidget(cmdAceptar);
    }
    QPushButton *cmdAceptar;
};

// A window whose activation step fails once when asked to.
class ActivacionFallida : public VentanaMdi {
    Q_OBJECT
public:
    static inline bool s_fallar = false;

protected:
    void AlActivar() override
    {
        g_pasos << QStringLiteral("FallaAct.Activar");
        if (std::exchange(s_fallar, false))
            throw ErrorVrd{53, QStringLiteral("No se encontró el archivo")};
    }
};

// A window whose load step shows it.
class SeMuestraSola : public VentanaMdi {
    Q_OBJECT
protected:
    void AlCargar() override
    {
        g_pasos << QStringLiteral("Sola.Cargar");
        Show();
        g_pasos << QStringLiteral("Sola.Mostrada");
    }
    void AlActivar() override { g_pasos << QStringLiteral("Sola.Activar"); }
};

// A fixed window drawn at a small font: labels and buttons placed by position
// side by side, and a laid-out frame of option groups.
class Apretada : public VentanaMdi {
    Q_OBJECT
public:
    Apretada()
    {
        lblNueva = new QLabel(QStringLiteral("Nueva Clave de Acceso:"), this);
        Ubicar(lblNueva, 240, 270, 900, 195);
        txtNueva = new QLineEdit(this);
        Ubicar(txtNueva, 1200, 240, 2000, 285);
        lblConfirma = new QLabel(QStringLiteral("Confirma clave:"), this);
        Ubicar(lblConfirma, 240, 630, 600, 195);
        txtConfirma = new QLineEdit(this);
        Ubicar(txtConfirma, 1200, 600, 2000, 285);
        cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
        Ubicar(cmdAceptar, 3300, 240, 600, 200);
        marco = new QGroupBox(QStringLiteral("Duración Máxima de Clave"), this);
        Ubicar(marco, 240, 1000, 3600, 300);
        auto *capa = new QVBoxLayout(marco);
        capa->addWidget(new QRadioButton(QStringLiteral("Clave nunca vence"), marco));
        capa->addWidget(new QRadioButton(QStringLiteral("Clave vence en"), marco));
    }
    QLabel *lblNueva;
    QLineEdit *txtNueva;
    QLabel *lblConfirma;
    QLineEdit *txtConfirma;
    QPushButton *cmdAceptar;
    QGroupBox *marco;

protected:
    void AlCargar() override { Dimensionar(4100, 1900); }
};

// The same contents laid out.
class ApretadaConCapa : public VentanaMdi {
    Q_OBJECT
public:
    ApretadaConCapa()
    {
        auto *capa = new QVBoxLayout(this);
        for (const char *t : {"Duración Máxima de Clave", "Duración Mínima de Clave", "Longitud Mínima de Clave",
                              "Historia de Clave"}) {
            auto *g = new QGroupBox(QString::fromUtf8(t), this);
            auto *dentro = new QVBoxLayout(g);
            dentro->addWidget(new QRadioButton(QStringLiteral("Permitir cambios inmediatamente"), g));
            dentro->addWidget(new QRadioButton(QStringLiteral("Permitir cambios en"), g));
            capa->addWidget(g);
        }
    }

protected:
    void AlCargar() override { Centrar(3000, 1500, 1160); }
};

// A fixed window whose lower half is a tab control with a grid and buttons.
class ConFichas : public VentanaMdi {
    Q_OBJECT
public:
    ConFichas()
    {
        setBorde(Borde::Dialogo);
        auto *capa = new QVBoxLayout(this);
        capa->addWidget(new QLineEdit(this));
        fichas = new QTabWidget(this);
        for (const char *t : {"Profesionales", "Bocas de Atención"}) {
            auto *pagina = new QGroupBox(fichas);
            auto *h = new QHBoxLayout(pagina);
            h->addWidget(new QTableWidget(1, 6, pagina), 1);
            auto *v = new QVBoxLayout;
            for (const char *b : {"&Nuevo", "&Editar", "E&liminar", "Re&habilitar"})
                v->addWidget(new QPushButton(QString::fromUtf8(b), pagina));
            h->addLayout(v);
            fichas->addTab(pagina, QString::fromUtf8(t));
        }
        capa->addWidget(fichas, 1);
    }
    QTabWidget *fichas;

protected:
    void AlCargar() override { Centrar(3000, 1500, 1160); }
};

// A fixed window laid out with a list over a row whose code box its layout
// holds at its size hint, narrower than its longest value: growing the
// window never gives the box more.
class CodigoRetenido : public VentanaMdi {
    Q_OBJECT
public:
    CodigoRetenido()
    {
        setBorde(Borde::Dialogo);
        auto *capa = new QGridLayout(this);
        lista = new Combo(this);
        lista->AddItem(QStringLiteral("420101 _ CONSULTA EN CONSULTORIO DE MEDICO ESPECIALISTA"));
        capa->addWidget(new QLabel(QStringLiteral("Práctica:"), this), 0, 0);
        capa->addWidget(lista, 0, 1);
        codigo = new QLineEdit(this);
        codigo->setMaxLength(24);
        codigo->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        auto *fila = new QHBoxLayout;
        fila->addWidget(codigo);
        fila->addWidget(new QLabel(QStringLiteral("Fecha:"), this));
        fila->addWidget(new QLineEdit(this));
        fila->addStretch(1);
        capa->addWidget(new QLabel(QStringLiteral("Código:"), this), 1, 0);
        capa->addLayout(fila, 1, 1);
        capa->setColumnStretch(1, 1);
    }
    Combo *lista;
    QLineEdit *codigo;

protected:
    void AlCargar() override { Centrar(3000, 1000, 1160); }
};

// Stand-in of the psychiatric stay window with its five discharge controls.
class EstadiaPsi : public VentanaMdi, public ControlesEgresoPsi {
    Q_OBJECT
public:
    EstadiaPsi()
    {
        for (int i = 0; i < 5; ++i) {
            auto *w = new QWidget(this);
            w->setObjectName(QStringLiteral("control%1").arg(i));
            w->setEnabled(false);
            w->installEventFilter(this);
            controles << w;
        }
        otro = new QWidget(this);
        otro->setEnabled(false);
    }
    QList<QWidget *> ControlesDeEgreso() const override { return controles; }
    QList<QWidget *> controles;
    QWidget *otro;
    QStringList habilitados;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::EnabledChange && static_cast<QWidget *>(o)->isEnabled())
            habilitados << o->objectName();
        return false;
    }
};
} // namespace

class TestVentanaMdi : public QObject {
    Q_OBJECT

    QMainWindow *m_principal = nullptr;
    QMdiArea *m_area = nullptr;
    QList<QMenu *> m_menus;

    QMenu *menuAbierto() const
    {
        for (QMenu *m : m_menus)
            if (m->isVisible())
                return m;
        return nullptr;
    }

    static void vaciar() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

private Q_SLOTS:
    void initTestCase()
    {
        m_principal = new QMainWindow;
        // Menus whose letters the windows' buttons use too, and one they do not.
        for (const char *m : {"&Afiliados", "&Red/Prestador", "Acerca &de", "E&xtras"})
            m_menus << m_principal->menuBar()->addMenu(QString::fromUtf8(m));
        for (QMenu *m : m_menus)
            m->addAction(QStringLiteral("Item"));
        m_area = new QMdiArea(m_principal);
        m_principal->setCentralWidget(m_area);
        m_principal->resize(800, 600);
        FijarAreaMdi(m_area);
        m_principal->show();
        QVERIFY(QTest::qWaitForWindowActive(m_principal));
    }

    void cleanupTestCase()
    {
        CerrarTodasLasVentanas();
        delete m_principal;
    }

    void init()
    {
        Editor::s_cerrarAlCargar = false;
        Editor::s_cerrarAlActivar = false;
        Editor::s_sinBotonCerrar = false;
        CargaFallida::s_cargas = 0;
        if (menuAbierto()) {
            menuAbierto()->close();
            QTest::qWait(10);
            m_principal->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(m_principal));
        }
        CerrarTodasLasVentanas();
        vaciar();
        g_pasos.clear();
    }

    void unaInstanciaPorClase()
    {
        Editor &a = Formulario<Editor>();
        QCOMPARE(&Formulario<Editor>(), &a);
        QVERIFY(!a.Cargada());
        a.strAccion = QStringLiteral("Editar"); // set before the load step reads it
        QVERIFY(a.Show());
        QCOMPARE(a.accionAlCargar, QStringLiteral("Editar"));
        QVERIFY(a.Show()); // showing again does not load again
        QCOMPARE(g_pasos, QStringList({"Editor.Cargar", "Editor.Activar"}));
        QVERIFY(a.Unload());
        QCOMPARE(FormularioExistente<Editor>(), nullptr);
        Editor &b = Formulario<Editor>(); // the next opening starts afresh
        QVERIFY(&b != &a);
        QCOMPARE(b.strAccion, QString());
        QVERIFY(!b.Cargada());
        b.Unload();
    }

    void cargaQueSeCierraSola()
    {
        Lista &lista = Formulario<Lista>();
        QVERIFY(lista.Show());
        Editor::s_cerrarAlCargar = true;
        QVERIFY(!Formulario<Editor>().Show(&lista)); // the caller carries on quietly
        QVERIFY(lista.isEnabled());
        QCOMPARE(FormularioExistente<Editor>(), nullptr);
        QCOMPARE(g_pasos, QStringList({"Lista.Cargar", "Lista.Activar", "Editor.Cargar", "Editor.Descargar"}));
        Editor::s_cerrarAlCargar = false;
        QVERIFY(!Formulario<Editor>().Cargada());
    }

    // A window that finds, when it becomes active, that it cannot stay.
    void activacionQueCierra()
    {
        Lista &lista = Formulario<Lista>();
        QVERIFY(lista.Show());
        Editor::s_cerrarAlActivar = true;
        QVERIFY(!Formulario<Editor>().Show(&lista));
        QVERIFY(lista.isEnabled());
        QCOMPARE(m_area->activeSubWindow(), lista.Marco());
        QCOMPARE(g_pasos, QStringList({"Lista.Cargar", "Lista.Activar", "Editor.Cargar", "Editor.Activar",
                                       "Editor.Descargar", "Lista.Activar"}));
        vaciar();
        QCOMPARE(m_area->subWindowList().size(), 1);
    }

    void llamadorDeshabilitadoHastaElCierre_data()
    {
        QTest::addColumn<int>("forma");
        QTest::newRow("Unload del programa") << 0;
        QTest::newRow("boton de cierre del usuario") << 1;
        QTest::newRow("boton Cerrar por Esc") << 2;
        QTest::newRow("error contestado con Cancelar") << 3;
        QTest::newRow("cierre de todas las ventanas") << 4;
        QTest::newRow("Ctrl+F4 del usuario") << 5;
    }

    void llamadorDeshabilitadoHastaElCierre()
    {
        QFETCH(int, forma);
        Lista &lista = Formulario<Lista>();
        QVERIFY(lista.Show());
        Editor &editor = Formulario<Editor>();
        QVERIFY(editor.Show(&lista));
        QVERIFY(!lista.isEnabled());
        QVERIFY(editor.isEnabled());
        QVERIFY(m_principal->isEnabled()); // the main window stays usable
        prueba::GuionMensajes guion;
        switch (forma) {
        case 0: QVERIFY(editor.Unload()); break;
        case 1: QVERIFY(editor.Marco()->close()); break;
        case 2: QTest::keyClick(editor.txtCodigo, Qt::Key_Escape); break;
        case 3:
            guion.responder(vbCancel);
            QCOMPARE(ManejarErrorFormulario(&editor, ErrorVrd{53, QStringLiteral("No se encontró")}), short(3));
            QVERIFY(guion.ultimo().texto.contains(QStringLiteral("Objeto: \r\n")));
            break;
        case 5: QTest::keyClick(editor.txtNotas, Qt::Key_F4, Qt::ControlModifier); break;
        default: QVERIFY(CerrarTodasLasVentanas()); break;
        }
        QVERIFY(editor.Cerrada());
        QVERIFY(g_pasos.contains(QStringLiteral("Editor.Descargar")));
        if (forma != 4) {
            QVERIFY(lista.isEnabled());
            QVERIFY(!lista.Cerrada());
            // The caller is the active child again, and its activation step ran.
            QCOMPARE(m_area->activeSubWindow(), lista.Marco());
            QCOMPARE(g_pasos.last(), QStringLiteral("Lista.Activar"));
        }
        if (forma == 5) {
            // The active child, with the focus on the area itself, closes too.
            m_area->setFocus();
            QTest::keyClick(m_area, Qt::Key_F4, Qt::ControlModifier);
            QVERIFY(lista.Cerrada());
        }
    }

    void activacion()
    {
        Lista &lista = Formulario<Lista>();
        lista.Show();
        Editor &editor = Formulario<Editor>();
        editor.Show(); // opened without a caller
        QCOMPARE(g_pasos, QStringList({"Lista.Cargar", "Lista.Activar", "Editor.Cargar", "Editor.Activar"}));
        m_area->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(lista.Marco()));
        QCOMPARE(g_pasos.last(), QStringLiteral("Lista.Activar"));
        lista.Activar(); // already active: nothing runs
        QCOMPARE(g_pasos.count(QStringLiteral("Lista.Activar")), 2);
        // The area deactivating every child for a moment (a box, another program) changes nothing.
        m_area->setActiveSubWindow(nullptr);
        m_area->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(lista.Marco()));
        QCOMPARE(g_pasos.count(QStringLiteral("Lista.Activar")), 2);
        editor.Activar();
        QCOMPARE(g_pasos.count(QStringLiteral("Editor.Activar")), 2);
    }

    void sinBotonCerrar()
    {
        Editor::s_sinBotonCerrar = true;
        Editor &editor = Formulario<Editor>();
        QVERIFY(editor.Show());
        auto *marco = qobject_cast<QMdiSubWindow *>(editor.Marco());
        QVERIFY(marco);
        QVERIFY(!(marco->windowFlags() & Qt::WindowCloseButtonHint));
        // The close box is drawn with the system menu: it is not drawn at all.
        QVERIFY(!(marco->windowFlags() & Qt::WindowSystemMenuHint));
        for (QAction *a : marco->systemMenu()->actions())
            QVERIFY(!a->shortcuts().contains(QKeySequence(QKeySequence::Close)));
        QVERIFY(!marco->close()); // the user cannot close it
        // Ctrl+F4 presses its own closing button (the cancel button here),
        // and does nothing while that one cannot be pressed.
        editor.cmdCerrar->setEnabled(false);
        QTest::keyClick(editor.txtCodigo, Qt::Key_F4, Qt::ControlModifier);
        QVERIFY(!editor.Cerrada());
        QVERIFY(editor.Unload()); // the program can
        QVERIFY(editor.Cerrada());
        QPointer<Editor> otro = &Formulario<Editor>();
        QVERIFY(otro->Show());
        int cerrados = 0;
        connect(otro->cmdCerrar, &QPushButton::clicked, this, [&cerrados] { ++cerrados; });
        QTest::keyClick(otro->txtCodigo, Qt::Key_F4, Qt::ControlModifier);
        QCOMPARE(cerrados, 1);
        QVERIFY(!otro || otro->Cerrada());
        Editor::s_sinBotonCerrar = false;
    }

    void enterYEsc()
    {
        Editor &editor = Formulario<Editor>();
        QVERIFY(editor.Show());
        editor.txtCodigo->setFocus();
        QTest::keyClick(editor.txtCodigo, Qt::Key_Return);
        QCOMPARE(editor.aceptados, 1);
        QTest::keyClick(editor.txtCodigo, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(editor.aceptados, 2);
        editor.txtNotas->setFocus(); // a multi-line field keeps its Enter
        QTest::keyClick(editor.txtNotas, Qt::Key_Return);
        QCOMPARE(editor.aceptados, 2);
        QCOMPARE(editor.txtNotas->toPlainText(), QStringLiteral("\n"));
        editor.cmdAceptar->setEnabled(false); // a disabled default button is not pressed
        QTest::keyClick(editor.txtCodigo, Qt::Key_Return);
        QCOMPARE(editor.aceptados, 2);
        editor.cmdAceptar->setEnabled(true);
        // A picture button the clerk tabbed to (a search or calendar picture)
        // takes its Enter as a push button does: the default is not pressed.
        auto *imagen = new QToolButton(&editor);
        editor.layout()->addWidget(imagen);
        imagen->show();
        int buscadas = 0;
        connect(imagen, &QToolButton::clicked, &editor, [&buscadas] { ++buscadas; });
        imagen->setFocus(Qt::TabFocusReason);
        QTest::keyClick(imagen, Qt::Key_Return);
        QCOMPARE(buscadas, 1);
        QCOMPARE(editor.aceptados, 2);
        editor.cmdCerrar->setFocus(); // Enter on a focused button presses that one
        QTest::keyClick(editor.cmdCerrar, Qt::Key_Return);
        QVERIFY(editor.Cerrada());
        QCOMPARE(editor.aceptados, 2);
    }

    void centrado()
    {
        m_principal->resize(800, 600);
        Editor &editor = Formulario<Editor>();
        QVERIFY(editor.Cargar());
        const QSize principal = m_principal->frameGeometry().size();
        editor.Centrar(6000, 3000, 1160);
        QCOMPARE(editor.Ancho(), 6000);
        QCOMPARE(editor.Alto(), 3000);
        QCOMPARE(editor.Marco()->x(), Px((Twips(principal.width()) - 6000) / 2.0));
        QCOMPARE(editor.Marco()->y(), Px((Twips(principal.height()) - 1160 - 3000) / 2.0));
        editor.Centrar(6000, 3000, 1240, 100, 200);
        QCOMPARE(editor.Marco()->x(), Px((Twips(principal.width()) - 6000 - 100) / 2.0));
        QCOMPARE(editor.Marco()->y(), Px((Twips(principal.height()) - 1240 - 3000 + 200) / 2.0));
        editor.Unload();
    }

    void errorDeVentana()
    {
        Editor &editor = Formulario<Editor>();
        QVERIFY(editor.Show());
        prueba::GuionMensajes guion;
        guion.responder(vbRetry);
        QCOMPARE(ManejarErrorFormulario(&editor, ErrorVrd{53, QStringLiteral("x")}), short(1));
        QVERIFY(!editor.Cerrada());
        QCOMPARE(ManejarErrorFormulario(&editor, ErrorVrd{9, QStringLiteral("Subíndice")}), short(2));
        QVERIFY(guion.terminado());
        QVERIFY(!editor.Cerrada());
        // A step under the trap runs again on Retry and goes on.
        guion.limpiar();
        guion.responder(vbRetry);
        int intentos = 0;
        QVERIFY(PasoVentana(&editor, [&] {
            if (++intentos == 1)
                throw ErrorVrd{53, QStringLiteral("No se encontró el archivo")};
        }));
        QCOMPARE(intentos, 2);
        QCOMPARE(guion.cantidad(), 1);
        // Answered with OK on an error of the action: the window closes, the step is left.
        QVERIFY(!PasoVentana(&editor, [] { throw ErrorVrd{5, QStringLiteral("x")}; }));
        QVERIFY(editor.Cerrada());
    }

    void egresoPsi()
    {
        HabilitarEgresoPsi(); // the window is not open: nothing happens
        EstadiaPsi &estadia = Formulario<EstadiaPsi>();
        QVERIFY(estadia.Show());
        HabilitarEgresoPsi();
        QCOMPARE(estadia.habilitados, QStringList({"control0", "control1", "control2", "control3", "control4"}));
        QVERIFY(!estadia.otro->isEnabled());
        estadia.Unload();
    }

    // Alt plus a button's underlined letter presses the button of the active
    // window, not the main menu with the same letter; the menu keeps the others.
    void teclasDeAcceso()
    {
        Editor &editor = Formulario<Editor>();
        QVERIFY(editor.Show());
        editor.txtCodigo->setFocus();
        QTest::keyClick(editor.txtCodigo, Qt::Key_A, Qt::AltModifier);
        QCOMPARE(editor.aceptados, 1);
        QCOMPARE(menuAbierto(), nullptr);
        QVERIFY(editor.cmdAceptar->hasFocus());
        QTest::keyClick(editor.cmdAceptar, Qt::Key_X, Qt::AltModifier); // no control has it
        QCOMPARE(menuAbierto(), m_menus.value(3));
        menuAbierto()->hide();
        QVERIFY(!editor.Cerrada());
        editor.txtCodigo->setFocus();
        QTest::keyClick(editor.txtCodigo, Qt::Key_R, Qt::AltModifier);
        QVERIFY(editor.Cerrada());
        QCOMPARE(menuAbierto(), nullptr);
        // A label whose field is disabled or hidden leaves its letter to the menu.
        vaciar();
        Ficha &ficha = Formulario<Ficha>();
        QVERIFY(ficha.Show());
        auto *etiqueta = new QLabel(QStringLiteral("Fecha &de alta"), &ficha);
        etiqueta->setBuddy(ficha.txtFecha);
        ficha.layout()->addWidget(etiqueta);
        etiqueta->show();
        for (int forma = 0; forma < 2; ++forma) {
            if (forma == 0)
                ficha.txtFecha->setEnabled(false);
            else
                ficha.txtFecha->hide();
            ficha.txtNombre->setFocus();
            QTest::keyClick(ficha.txtNombre, Qt::Key_D, Qt::AltModifier);
            QCOMPARE(menuAbierto(), m_menus.value(2));
            QTest::keyClick(menuAbierto(), Qt::Key_Escape);
            QTest::keyClick(m_principal->menuBar(), Qt::Key_Escape);
            QTRY_COMPARE(menuAbierto(), nullptr);
            ficha.txtFecha->setEnabled(true);
            ficha.txtFecha->show();
        }
        ficha.txtNombre->setFocus();
        QTest::keyClick(ficha.txtNombre, Qt::Key_D, Qt::AltModifier); // usable again: the field
        QVERIFY(ficha.txtFecha->hasFocus());
        QCOMPARE(menuAbierto(), nullptr);
        ficha.Unload();
        // With no child window active the menu has every letter.
        vaciar();
        m_principal->menuBar()->setFocus();
        QTest::keyClick(m_principal->menuBar(), Qt::Key_A, Qt::AltModifier);
        QCOMPARE(menuAbierto(), m_menus.value(0));
    }

    // A window opens on the first control Tab reaches, not on a label whose
    // text can be selected.
    void focoAlAbrir()
    {
        AcercaDe &v = Formulario<AcercaDe>();
        QVERIFY(v.Show());
        QTRY_VERIFY(v.cmdAceptar->hasFocus());
        v.Unload();
    }

    // Moving between fields raises the focus events; the window closing or being
    // disabled for a child window, and coming back, does not.
    void focoSoloEntreCampos()
    {
        Ficha &ficha = Formulario<Ficha>();
        QVERIFY(ficha.Show());
        ficha.txtNombre->setFocus();
        QCoreApplication::processEvents();
        g_pasos.clear();
        QTest::keyClick(ficha.txtNombre, Qt::Key_Tab);
        QVERIFY(ficha.txtFecha->hasFocus());
        QTest::keyClicks(ficha.txtFecha, "31/02/2008");
        QCOMPARE(g_pasos, QStringList({"Fecha.GotFocus"}));
        // A child window opens: the record window is disabled under the field.
        Editor &editor = Formulario<Editor>();
        QVERIFY(editor.Show(&ficha));
        QVERIFY(!ficha.isEnabled());
        QCoreApplication::processEvents();
        QCOMPARE(g_pasos, QStringList({"Fecha.GotFocus", "Editor.Cargar", "Editor.Activar"}));
        QVERIFY(editor.Unload());
        QCoreApplication::processEvents();
        QVERIFY(ficha.isEnabled());
        QTRY_VERIFY(ficha.txtFecha->hasFocus()); // back in the field it left
        QCOMPARE(g_pasos.filter(QStringLiteral("Fecha.")), QStringList({"Fecha.GotFocus"}));
        // Leaving by Tab is the user's move.
        ficha.txtFecha->setFocus();
        QCoreApplication::processEvents();
        g_pasos.clear();
        QTest::keyClick(ficha.txtFecha, Qt::Key_Tab);
        QTRY_COMPARE(g_pasos, QStringList({"Fecha.LostFocus"}));
        // Esc closes the window under the field: nothing runs afterwards.
        ficha.txtFecha->setFocus();
        QCoreApplication::processEvents();
        g_pasos.clear();
        QTest::keyClick(ficha.txtFecha, Qt::Key_Escape);
        QVERIFY(ficha.Cerrada());
        QTest::qWait(20);
        QCOMPARE(g_pasos.filter(QStringLiteral("Fecha.")), QStringList());
    }

    // An error out of the load step reaches the caller and leaves no instance:
    // the retry loads a fresh window.
    void cargaConError()
    {
        Lista &lista = Formulario<Lista>();
        QVERIFY(lista.Show());
        QPointer<CargaFallida> primera = &Formulario<CargaFallida>();
        bool fallo = false;
        try {
            primera->Show(&lista);
        } catch (const ErrorVrd &e) {
            fallo = e.numero == 53;
        }
        QVERIFY(fallo);
        QCOMPARE(FormularioExistente<CargaFallida>(), nullptr);
        QVERIFY(lista.isEnabled());
        vaciar();
        QVERIFY(primera.isNull());
        prueba::GuionMensajes guion;
        guion.responder(vbRetry);
        CargaFallida::s_cargas = 0; // it fails once more, then loads
        QVERIFY(PasoVentana(&lista, [&] { Formulario<CargaFallida>().Show(&lista); }));
        QCOMPARE(guion.cantidad(), 1);
        CargaFallida *segunda = FormularioExistente<CargaFallida>();
        QVERIFY(segunda && segunda->Cargada() && segunda->isVisible());
        QCOMPARE(g_pasos.count(QStringLiteral("Fallida.Cargar")), 3);
        QCOMPARE(g_pasos.last(), QStringLiteral("Fallida.Activar"));
        segunda->Unload();
        // The caller's field that had the focus has it again, as after any closing.
        Ficha &ficha = Formulario<Ficha>();
        QVERIFY(ficha.Show());
        ficha.txtFecha->setFocus();
        QCoreApplication::processEvents();
        CargaFallida::s_cargas = 0;
        QVERIFY_THROWS_EXCEPTION(ErrorVrd, Formulario<CargaFallida>().Show(&ficha));
        QVERIFY(ficha.isEnabled());
        QCOMPARE(m_area->activeSubWindow(), ficha.Marco());
        QTRY_VERIFY(ficha.txtFecha->hasFocus());
    }

    // The user going back to a window whose activation step fails: the error
    // box of the window answers it (here Retry), nothing escapes.
    void activacionConError()
    {
        Lista &lista = Formulario<Lista>();
        QVERIFY(lista.Show());
        ActivacionFallida &v = Formulario<ActivacionFallida>();
        QVERIFY(v.Show());
        m_area->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(lista.Marco()));
        prueba::GuionMensajes guion;
        guion.responder(vbRetry);
        ActivacionFallida::s_fallar = true;
        m_area->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(v.Marco()));
        QCOMPARE(guion.cantidad(), 1);
        QCOMPARE(g_pasos.count(QStringLiteral("FallaAct.Activar")), 3);
        QVERIFY(!v.Cerrada());
        QCOMPARE(m_area->activeSubWindow(), v.Marco());
        // Answered with Cancel, the window closes and the other one is active.
        m_area->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(lista.Marco()));
        guion.responder(vbCancel);
        ActivacionFallida::s_fallar = true;
        QPointer<ActivacionFallida> pv = &v;
        m_area->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(v.Marco()));
        QCOMPARE(guion.cantidad(), 2);
        vaciar();
        QVERIFY(pv.isNull() || pv->Cerrada());
        QCoreApplication::processEvents();
        QCOMPARE(m_area->activeSubWindow(), lista.Marco());
    }

    // A load step that shows its window: the activation step runs once, after it.
    void cargaQueSeMuestra_data()
    {
        QTest::addColumn<bool>("conShow");
        QTest::newRow("abierta con Show") << true;
        QTest::newRow("solo cargada") << false;
    }

    void cargaQueSeMuestra()
    {
        QFETCH(bool, conShow);
        SeMuestraSola &v = Formulario<SeMuestraSola>();
        QVERIFY(conShow ? v.Show() : v.Cargar());
        QCOMPARE(g_pasos, QStringList({"Sola.Cargar", "Sola.Mostrada", "Sola.Activar"}));
        QCOMPARE(m_area->activeSubWindow(), v.Marco());
    }

    // Showing a minimised window again brings it back; dialog borders have no
    // minimise or maximise button.
    void minimizadaYBordes()
    {
        Editor &editor = Formulario<Editor>();
        QVERIFY(editor.Show());
        QVERIFY(editor.Marco()->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(!(editor.Marco()->windowFlags() & Qt::WindowMaximizeButtonHint));
        Lista &lista = Formulario<Lista>();
        QVERIFY(lista.Show());
        editor.Marco()->showMinimized();
        QVERIFY(editor.Marco()->isMinimized());
        QVERIFY(Formulario<Editor>().Show());
        QVERIFY(!editor.Marco()->isMinimized());
        QCOMPARE(m_area->activeSubWindow(), editor.Marco());
        QVERIFY(editor.Marco()->height() > 40);
        // What grew while it was an icon shows whole once it is back.
        Apretada &a = Formulario<Apretada>();
        QVERIFY(a.Show());
        a.Marco()->showMinimized();
        a.lblConfirma->setText(QStringLiteral("Confirma la nueva clave de acceso del usuario:"));
        QCoreApplication::processEvents();
        QVERIFY(a.Show());
        QVERIFY(!a.Marco()->isMinimized());
        QCOMPARE(prueba::ControlesRecortados(&a), QStringList());
        a.Unload();
        editor.setBorde(VentanaMdi::Borde::Dialogo);
        QVERIFY(!(editor.Marco()->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(editor.Marco()->windowFlags() & Qt::WindowCloseButtonHint);
        editor.setBorde(VentanaMdi::Borde::Dimensionable);
        QVERIFY(editor.Marco()->windowFlags() & Qt::WindowMaximizeButtonHint);
    }

    // A fixed window grows from its design size until every control shows whole,
    // at the font of the desktop; controls placed side by side keep their order.
    void tamanoDeDisenoEsMinimo_data()
    {
        QTest::addColumn<int>("puntos");
        QTest::newRow("fuente del diseño") << 8;
        QTest::newRow("fuente grande") << 14;
        QTest::newRow("fuente muy grande") << 20;
    }

    void tamanoDeDisenoEsMinimo()
    {
        QFETCH(int, puntos);
        const QFont antes = QApplication::font();
        QFont f = antes;
        f.setPointSize(puntos);
        QApplication::setFont(f);
        Apretada &a = Formulario<Apretada>();
        QVERIFY(a.Show());
        QCOMPARE(prueba::ControlesRecortados(&a), QStringList());
        QVERIFY(a.Ancho() >= 4100 && a.Alto() >= 1900);
        QVERIFY(a.lblNueva->geometry().right() < a.txtNueva->x());
        QVERIFY(a.txtNueva->geometry().right() < a.cmdAceptar->x());
        QCOMPARE(a.txtNueva->x(), a.txtConfirma->x()); // the column stays aligned
        // Each label stays on its field's row.
        for (const auto &[rotulo, campo] : {std::pair{a.lblNueva, a.txtNueva}, std::pair{a.lblConfirma, a.txtConfirma}})
            QVERIFY2(qAbs(rotulo->geometry().center().y() - campo->geometry().center().y()) < campo->height() / 2,
                     qPrintable(QStringLiteral("%1 %2").arg(rotulo->y()).arg(campo->y())));
        QVERIFY(a.txtConfirma->geometry().bottom() < a.marco->y());
        // A caption written once the window shows widens its title bar to it.
        a.setCaption(QStringLiteral("Importacion de Nomenclador y Vademecum"));
        QCOMPARE(prueba::TextosCortados(&a), QStringList());
        ApretadaConCapa &b = Formulario<ApretadaConCapa>();
        QVERIFY(b.Show());
        QVERIFY2(prueba::ControlesRecortados(&b).isEmpty(), qPrintable(prueba::ControlesRecortados(&b).join("; ")));
        a.Unload();
        b.Unload();
        QApplication::setFont(antes);
    }

    // A window that already has children (or is sized twice) keeps one sizing
    // helper of its own: no child is ever taken for it.
    void tamanoDeDisenoConHijos()
    {
        QWidget w;
        auto *rotulo = new QLabel(QStringLiteral("Nombre"), &w);
        new QLineEdit(&w);
        FijarTamanoDiseno(&w, 3000, 1500);
        FijarTamanoDiseno(&w, 4500, 2250);
        QCOMPARE(rotulo->text(), QStringLiteral("Nombre"));
        QCOMPARE(w.findChildren<QObject *>(QStringLiteral("ajusteDeVentana"), Qt::FindDirectChildrenOnly).size(), 1);
        w.show();
        QVERIFY(w.width() >= Px(4500) && w.height() >= Px(2250));
    }

    // The window check sees a label off its box's row and a list narrower
    // than an entry, or showing part of its rows while the window has room;
    // the same windows set right pass it.
    void revisionDeRotulosYListas_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<bool>("bien");
        for (const char *caso : {"caja de su rotulo", "caja vecina", "caja debajo", "entrada", "filas"}) {
            QTest::addRow("%s mal", caso) << QString::fromUtf8(caso) << false;
            QTest::addRow("%s bien", caso) << QString::fromUtf8(caso) << true;
        }
    }

    void revisionDeRotulosYListas()
    {
        QFETCH(QString, caso);
        QFETCH(bool, bien);
        QWidget w;
        w.resize(420, 300);
        auto *rotulo = new QLabel(QStringLiteral("Confirma clave:"), &w);
        rotulo->setGeometry(10, 10, 130, 20);
        auto *caja = new QLineEdit(&w);
        auto *lista = new QListWidget(&w);
        lista->setObjectName(QStringLiteral("lstMiembros"));
        lista->hide();
        QString esperado;
        if (caso == QLatin1String("caja de su rotulo")) {
            // A buddy one row below its caption.
            rotulo->setBuddy(caja);
            caja->setGeometry(150, bien ? 9 : 40, 150, 24);
            esperado = QStringLiteral("Confirma clave:");
        } else if (caso == QLatin1String("caja vecina")) {
            // The field beside it, half a row down.
            caja->setGeometry(150, bien ? 9 : 24, 150, 24);
            esperado = QStringLiteral("Confirma clave:");
        } else if (caso == QLatin1String("caja debajo")) {
            // The field beside it slipped a whole row down, nothing left on
            // the caption's row.
            caja->setGeometry(150, bien ? 9 : 40, 150, 24);
            esperado = QStringLiteral("Confirma clave:");
        } else {
            caja->hide();
            rotulo->hide();
            lista->show();
            for (const char *e :
                 {"Administradores", "Auditores", "Facturacion", "Internacion", "Medicos", "Prestadores"})
                lista->addItem(QString::fromUtf8(e));
            const int fila = lista->sizeHintForRow(0);
            if (caso == QLatin1String("entrada"))
                lista->setGeometry(10, 10, bien ? 260 : lista->sizeHintForColumn(0) / 2, 8 * fila);
            else
                lista->setGeometry(10, 10, 260, bien ? 8 * fila : 3 * fila);
            esperado = QStringLiteral("lstMiembros");
        }
        w.show();
        QCoreApplication::processEvents();
        const QStringList avisos = prueba::ControlesRecortados(&w);
        if (bien)
            QVERIFY2(avisos.isEmpty(), qPrintable(avisos.join(QStringLiteral("; "))));
        else
            QVERIFY2(!avisos.isEmpty() && avisos.first().contains(esperado),
                     qPrintable(avisos.join(QStringLiteral("; "))));
    }

    // A tab control lays its pages out only once shown: a fixed window holding
    // one grows to what its layout needs, not by the pages' unplaced sizes.
    void fichasSinCrecerDeMas()
    {
        ConFichas &c = Formulario<ConFichas>();
        QVERIFY(c.Show());
        QCoreApplication::processEvents();
        QVERIFY2(prueba::ControlesRecortados(&c).isEmpty(), qPrintable(prueba::ControlesRecortados(&c).join("; ")));
        const QSize necesita = c.Marco()->minimumSizeHint().expandedTo(QSize(Px(3000), Px(1500)));
        QVERIFY2(c.Marco()->width() <= necesita.width() + 4 && c.Marco()->height() <= necesita.height() + 4,
                 qPrintable(QStringLiteral("%1x%2 > %3x%4")
                                .arg(c.Marco()->width())
                                .arg(c.Marco()->height())
                                .arg(necesita.width())
                                .arg(necesita.height())));
        c.Unload();
    }

    // A window that grows at the end of the area is moved back inside it, and
    // one placed past the end too: its buttons stay within reach.
    void crecidaDentroDelArea()
    {
        Apretada &a = Formulario<Apretada>();
        QVERIFY(a.Show());
        const QRect area(QPoint(0, 0), m_area->viewport()->size());
        a.Mover(Twips(area.width() - a.Marco()->width()), Twips(area.height() - a.Marco()->height()));
        QCOMPARE(a.Marco()->geometry().bottomRight(), area.bottomRight());
        a.lblConfirma->setText(QStringLiteral("Confirma la nueva clave de acceso del usuario, otra vez:"));
        QCoreApplication::processEvents();
        QCOMPARE(prueba::ControlesRecortados(&a), QStringList());
        QVERIFY(area.contains(a.Marco()->geometry()));
        a.Mover(Twips(area.width()), Twips(area.height()));
        QVERIFY(area.contains(a.Marco()->geometry()));
        a.Mover(300, 450); // a place inside stays as given
        QCOMPARE(a.Marco()->pos(), QPoint(20, 30));
        // Dragged partly out by the user, it stays there while it does not grow.
        a.Marco()->move(area.width() - 40, 30);
        a.lblNueva->setText(QStringLiteral("Nueva:"));
        QCoreApplication::processEvents();
        QCOMPARE(a.Marco()->pos(), QPoint(area.width() - 40, 30));
        a.Unload();
    }

    // A control that a larger window would give no more (a box its layout
    // holds narrower than its value) makes no window grow: narrowed and widened
    // again, the work area has each list measure its room anew and the
    // window lay itself out again, and the window keeps exactly its size.
    void anchoQueNoAyudaNoCrece()
    {
        CodigoRetenido &c = Formulario<CodigoRetenido>();
        QVERIFY(c.Show());
        prueba::AsentarDisposiciones();
        QVERIFY(c.codigo->width() < TamanoNecesario(c.codigo).width());
        const QSize abierta = c.Marco()->size();
        const QSize area = m_area->size();
        for (int vez = 0; vez < 3; ++vez) {
            m_area->resize(area.width() / 2, area.height());
            prueba::AsentarDisposiciones();
            m_area->resize(area);
            prueba::AsentarDisposiciones();
            QCOMPARE(c.Marco()->size(), abierta);
        }
        c.Unload();
    }

    // A window larger than the work area (a large desktop font makes them
    // grow) is scrolled to: the area shows scroll bars that reach each of
    // its corners, and none once it has closed.
    void areaConBarras()
    {
        Apretada &a = Formulario<Apretada>();
        QVERIFY(a.Show());
        QScrollBar *h = m_area->horizontalScrollBar();
        QScrollBar *v = m_area->verticalScrollBar();
        a.Mover(0, 0);
        prueba::AsentarDisposiciones();
        QVERIFY(!h->isVisible() && !v->isVisible());
        const QSize vista = m_area->viewport()->size();
        a.Dimensionar(Twips(vista.width() + 300), Twips(vista.height() + 200));
        a.cmdAceptar->move(a.width() - a.cmdAceptar->width() - 4, a.height() - a.cmdAceptar->height() - 4);
        prueba::AsentarDisposiciones();
        QVERIFY(h->isVisible() && v->isVisible());
        QCOMPARE(prueba::ControlesFueraDeAlcance(&a), QStringList());
        const QRect dentro = m_area->viewport()->rect();
        QVERIFY(dentro.contains(a.Marco()->geometry().topLeft()));
        h->setValue(h->maximum());
        v->setValue(v->maximum());
        QVERIFY(dentro.contains(a.Marco()->geometry().bottomRight()));
        QVERIFY(dentro.contains(QRect(a.cmdAceptar->mapTo(m_area->viewport(), QPoint(0, 0)), a.cmdAceptar->size())));
        a.Unload();
        vaciar();
        prueba::AsentarDisposiciones();
        QVERIFY(!h->isVisible() && !v->isVisible());
    }

    void traspasoEntreEditores_data()
    {
        QTest::addColumn<bool>("guardado");
        QTest::newRow("second editor closed by Esc") << false;
        QTest::newRow("second editor saved") << true;
    }

    // An editor opened from a record window's field hands over to another
    // editor for the same record: it hides (still loaded), and the record
    // window stays disabled under the second. The second closed unsaved
    // gives the record window back, in front, its focus on the field that
    // opened the first (the first stays hidden); saved, it brings the
    // first back instead, its focus on the button that handed over, not on
    // the one the focus passed to as it hid.
    void traspasoEntreEditores()
    {
        QFETCH(bool, guardado);
        Ficha &ficha = Formulario<Ficha>();
        QVERIFY(ficha.Show());
        m_principal->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_principal));
        ficha.txtFecha->setFocus();
        QTRY_VERIFY(ficha.txtFecha->hasFocus());
        Editor &primero = Formulario<Editor>();
        QVERIFY(primero.Show(&ficha));
        primero.cmdAceptar->setFocus();
        QTRY_VERIFY(primero.cmdAceptar->hasFocus());
        QTest::qWait(20); // the clerk's key comes later
        primero.Marco()->hide();
        OtroEditor &segundo = Formulario<OtroEditor>();
        QVERIFY(segundo.Show(&ficha));
        QVERIFY(!ficha.isEnabled());
        if (guardado)
            connect(&segundo, &VentanaMdi::Descargada, &primero, [&primero, &ficha] {
                primero.Marco()->show();
                primero.Activar();
                ficha.Marco()->setEnabled(false);
            });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(segundo.Cerrada());
        QTest::qWait(20);
        VentanaMdi *enFrente = guardado ? static_cast<VentanaMdi *>(&primero) : &ficha;
        QWidget *campo = guardado ? static_cast<QWidget *>(primero.cmdAceptar) : ficha.txtFecha;
        QCOMPARE(m_area->activeSubWindow(), enFrente->Marco());
        QCOMPARE(QApplication::focusWidget(), campo);
        QCOMPARE(primero.isVisible(), guardado);
        QCOMPARE(ficha.isEnabled(), !guardado);
    }

    // A control that loses the focus by being disabled (an Aceptar that
    // disables itself and the frame after it) hands it on to the next
    // control of its window once the step is over, or back to itself when
    // the step enabled it again.
    void focoDeBotonDeshabilitado()
    {
        Apretada &a = Formulario<Apretada>();
        QVERIFY(a.Show());
        m_principal->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_principal));
        a.cmdAceptar->setFocus();
        QTRY_VERIFY(a.cmdAceptar->hasFocus());
        a.cmdAceptar->setEnabled(false);
        a.marco->setEnabled(false);
        QCOMPARE(QApplication::focusWidget(), nullptr);
        QTRY_VERIFY(a.txtNueva->hasFocus());
        // Disabled and enabled again within one step: the focus stays.
        a.txtConfirma->setFocus();
        a.setEnabled(false);
        a.setEnabled(true);
        QTRY_VERIFY(a.txtConfirma->hasFocus());
        a.Unload();
    }
};

QTEST_MAIN(TestVentanaMdi)
#include "test_ventanamdi.moc"
