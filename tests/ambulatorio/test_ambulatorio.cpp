#include "beneficiaries/bloqueafiliado.h"
#include "beneficiaries/copiaafiliado.h"
#include "beneficiaries/frmafiliadobusquedagral.h"
#include "beneficiaries/ventanasbeneficiarios.h"
#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/combo.h"
#include "core/ui/grillaclaves.h"
#include "core/ui/utilidades.h"
#include "core/ui/ventanaspornombre.h"
#include "core/valores.h"
#include "security/funciones.h"
#include "security/permisos.h"
#include "services/ambulatory/datosambulatorio.h"
#include "services/ambulatory/detallesambulatorio.h"
#include "services/ambulatory/frmprestacionesambulatorioabm.h"
#include "services/ambulatory/frmprestacionesambulatoriobusqueda.h"
#include "services/shared/busquedaservicio.h"
#include "services/shared/grilladetalle.h"
#include "tests/support/clavesvistas.h"
#include "tests/support/ventanas.h"
#include <QMainWindow>
#include <QTabWidget>
#include <QToolButton>

#include "core/conexion.h"
#include "core/lecturapaginada.h"
#include "core/mensajes.h"
#include "core/registroleido.h"
#include "core/ui/grilla.h"
#include "tests/support/arranque.h"
#include "tests/support/asignacion.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/commitcortado.h"
#include "tests/support/episodioafiliado.h"
#include "tests/support/guion.h"
#include "tests/support/otraestacion.h"
#include "tests/support/paginas.h"
#include "tests/support/registroservicio.h"
#include "tests/support/sinderecho.h"
#include "tests/support/sinpermiso.h"
#include "tests/support/textostipeados.h"

#include <QDate>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <QVBoxLayout>
#include <QtTest>
#include <atomic>
#include <optional>
#include <thread>

Q_DECLARE_METATYPE(vrd::CriterioBusqueda)

using namespace vrd;

namespace {

// Visit 10 with diagnoses (a principal, a secondary, one whose code is not in
// the catalogue), performed practices (two at the same code and day, to the
// minute apart; one with NULL cells) and requested practices (a code listed
// twice in the catalogue).
const QString kDetalles =
    QStringLiteral("DELETE FROM REL_DIAGNOSTICOSXAMBULATORIO; DELETE FROM REL_PRACTICASREALIZADASXAMBULATORIO;"
                   "DELETE FROM REL_PRACTICASSOLICITADASXAMBULATORIO; DELETE FROM DIAGNOSTICO; DELETE FROM PRACTICA;"
                   "INSERT INTO DIAGNOSTICO (NI_CODDIAGNO, VCH_CODDIAGNOSTICO, VCH_DESCRIPDIAGNOSTICO) VALUES "
                   "(1, 'A01', 'FIEBRE'), (1, 'B02', 'TOS'), (1, 'C''3', 'COMILLA');"
                   "INSERT INTO PRACTICA (NI_CODPRESTA, VCH_CODPRESTACION, VCH_DESCRIPPRESTACION) VALUES "
                   "(1, '420101', 'CONSULTA'), (1, '660001', 'HEMOGRAMA'), (2, '660001', 'HEMOGRAMA BIS');"
                   "INSERT INTO REL_DIAGNOSTICOSXAMBULATORIO VALUES (10, 1, 'A01', 1, 1), (10, 1, 'B02', 2, NULL),"
                   " (10, 1, 'Z99', 2, 1), (11, 1, 'A01', 1, 1), (12, 1, 'C''3', 2, 1);"
                   "INSERT INTO REL_PRACTICASREALIZADASXAMBULATORIO VALUES "
                   "(10, 1, '420101', '2024-03-01 14:30:00', 1, 1, 2, '55'),"
                   "(10, 1, '420101', '2024-03-01 14:31:00', 2, 1, NULL, NULL);"
                   "INSERT INTO REL_PRACTICASSOLICITADASXAMBULATORIO VALUES (10, 1, '660001', '2024-03-01', 3, 1),"
                   " (10, 1, '420101', '2024-03-01', 1, 0);");

// The visits the rows of kDetalles belong to.
const QString kVisitasConDetalles = QStringLiteral(
    "INSERT INTO AMBULATORIO VALUES (10, NULL, 5, 1, 1, '2024-03-01', NULL, NULL, NULL, NULL, NULL, '600000000001', "
    "'00', 1), (11, NULL, 5, 1, 1, '2024-03-01', NULL, NULL, NULL, NULL, NULL, '600000000001', '00', 1), "
    "(12, NULL, 5, 1, 1, '2024-03-01', NULL, NULL, NULL, NULL, NULL, '600000000001', '00', 1)");

struct Tab {
    QWidget ventana;
    Grilla *grilla;
    QPushButton *nuevo, *editar, *eliminar;
    GrillaDetalle *detalle;
    qint64 clave = 10;
    Tab(const ConfigGrillaDetalle &c, const QString &cadena)
    {
        auto *l = new QVBoxLayout(&ventana);
        grilla = new Grilla;
        nuevo = new QPushButton(QStringLiteral("&Nuevo"));
        editar = new QPushButton(QStringLiteral("&Editar"));
        eliminar = new QPushButton(QStringLiteral("E&liminar"));
        for (QWidget *w : {static_cast<QWidget *>(grilla), static_cast<QWidget *>(nuevo),
                           static_cast<QWidget *>(editar), static_cast<QWidget *>(eliminar)})
            l->addWidget(w);
        detalle = new GrillaDetalle(&ventana, grilla, nuevo, editar, eliminar, c);
        detalle->cadenaConexion = [cadena] { return cadena; };
        detalle->claveRegistro = [this] { return clave; };
    }
    QString Filas() const
    {
        QStringList r;
        for (int i = 1; i < grilla->Rows(); ++i) {
            QStringList c;
            for (int j = 0; j < grilla->Cols(); ++j)
                c << grilla->TextMatrix(i, j);
            r << c.join(QLatin1Char('|'));
        }
        return r.join(QLatin1Char(';'));
    }
    QString Botones() const
    {
        return QString::number(nuevo->isEnabled()) + QString::number(editar->isEnabled()) +
               QString::number(eliminar->isEnabled());
    }
};

} // namespace

class TestAmbulatorio : public QObject {
    Q_OBJECT

    std::unique_ptr<prueba::BaseDePrueba> m_base;
    QMainWindow m_principal;

    // Provider 5 with one active professional (1) and a link to professional
    // 2, deactivated; beneficiary 600000000001/00 stored, person 5.
    bool Preparar()
    {
        return m_base->ejecutarSql(
            QStringLiteral(
                "DELETE FROM AMBULATORIO; DELETE FROM AFILIADO; DELETE FROM PERSONA; DELETE FROM BENEFICIO;"
                "DELETE FROM REL_PROFESIONALESXPRESTADOR; DELETE FROM PROFESIONAL;"
                "INSERT INTO PROFESIONAL (C_PROFESIONAL, D_APELLIDOYNOMBRE, N_ACTIVO) VALUES (1, 'GARCIA', 1), "
                "(2, 'LOPEZ', 1), (3, 'OTRO', 1);"
                "INSERT INTO REL_PROFESIONALESXPRESTADOR (C_PRESTADOR, C_PROFESIONAL, N_ACTIVO) VALUES (5, 1, 1), "
                "(5, 2, 0), (6, 1, 1), (6, 3, 1);") +
            prueba::kAfiliadoPerez);
    }

    frmPrestacionesAmbulatorioABM *Abrir() { return prueba::AbrirRegistro<frmPrestacionesAmbulatorioABM>(); }

    // The search window, opened from the record as the clerk opens it.
    FrmPrestacionesAmbulatorioBusqueda *AbrirBusqueda()
    {
        frmPrestacionesAmbulatorioABM *f = Abrir();
        if (!f)
            return nullptr;
        f->cmdBuscar->click();
        return FormularioExistente<FrmPrestacionesAmbulatorioBusqueda>();
    }

    static void Llenar(frmPrestacionesAmbulatorioABM *f, const QStringList &v)
    {
        prueba::TipearAfiliado(*f, v);
        f->TxtFechaAtencion->setText(v.value(7));
        f->cboProfesional->setText(v.value(8));
    }

    QString Contar(const QString &sql) const { return m_base->fila(sql).value(0).toString(); }

private Q_SLOTS:
    void initTestCase()
    {
        m_base = std::make_unique<prueba::BaseDePrueba>(QStringLiteral("ambulatorio"), prueba::OpcionesBase{true});
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        QVERIFY(m_base->ejecutarSql(QString::fromLatin1(prueba::kLugaresDeServicio)));
        QVERIFY(prueba::AbrirPrincipal(m_principal));
        RegistrarVentanasBeneficiarios();
        RegistrarVentanasAmbulatorio();
    }

    void init()
    {
        QVERIFY(m_base->ejecutarSql(kDetalles));
        QVERIFY(Preparar());
        prueba::ValoresDeUsuario1();
    }

    void cleanup()
    {
        CerrarTodasLasVentanas();
        prueba::Vaciar();
    }

    // The provider test of the window's activation: "_", "0" and none close
    // the window after the message; "_" lets a stored visit stay.
    void prestador_data()
    {
        QTest::addColumn<QString>("prestador");
        QTest::addColumn<qint64>("visita");
        QTest::addColumn<bool>("queda");
        QTest::newRow("asignado") << "5" << qint64(0) << true;
        QTest::newRow("guion") << "_" << qint64(0) << false;
        QTest::newRow("guion con visita") << "_" << qint64(10) << true;
        QTest::newRow("cero con visita") << "0" << qint64(10) << false;
        QTest::newRow("vacio con visita") << "" << qint64(10) << false;
    }
    void prestador()
    {
        QFETCH(QString, prestador);
        QFETCH(qint64, visita);
        QFETCH(bool, queda);
        FijarValor(&ValoresTrabajo::strPrestadorActual, prestador);
        prueba::GuionMensajes guion;
        auto &f = Formulario<frmPrestacionesAmbulatorioABM>();
        f.intCodAmbulatorio = visita;
        QVERIFY(f.Cargar());
        f.Show();
        QCoreApplication::processEvents();
        prueba::Vaciar();
        QCOMPARE(FormularioExistente<frmPrestacionesAmbulatorioABM>() != nullptr, queda);
        QCOMPARE(guion.textos().contains(QStringLiteral("Para poder ingresar debe Asignar un Prestador")), !queda);
        if (!queda)
            QCOMPARE(Valores().strPrestadorActual, QStringLiteral("_"));
        else // accepted, the fields keep their order: the first keys go to the professional
            QCOMPARE(prueba::CadenaTabulacion(&f, 1), QStringList{QStringLiteral("cboProfesional")});
    }

    // A stored visit stays on screen with the provider code "_": its Buscar
    // opens the search with no professional to list and no error.
    void buscarSinPrestador()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO AMBULATORIO VALUES (20, NULL, 5, 1, 1, '2024-03-01', NULL, NULL, NULL, NULL, NULL, "
            "'600000000001', '00', 1)")));
        prueba::GuionMensajes guion;
        guion.responder(3);
        auto &f = Formulario<frmPrestacionesAmbulatorioABM>();
        f.intCodAmbulatorio = 20;
        QVERIFY(f.Cargar());
        f.Show();
        QCoreApplication::processEvents();
        FijarValor(&ValoresTrabajo::strPrestadorActual, QStringLiteral("_"));
        f.cmdBuscar->click();
        QCoreApplication::processEvents();
        QVERIFY2(guion.cantidad() == 0, qPrintable(guion.textos().join(QLatin1Char('/'))));
        auto *b = FormularioExistente<FrmPrestacionesAmbulatorioBusqueda>();
        QVERIFY(b);
        QCOMPARE(b->CboProfesional->ListCount(), 0);
        QCOMPARE(b->FlgAmbulatorio->Cols(), 12);
        b->cmdBuscar->click();
        QCOMPARE(b->Label3->text(), QStringLiteral("Cantidad de  Ambulatorio: 0"));
    }

    // Rights at load and after Nuevo; the sole professional is chosen at
    // load only.
    void permisos()
    {
        prueba::GuionMensajes guion;
        frmPrestacionesAmbulatorioABM *f = Abrir();
        QVERIFY(f);
        QCOMPARE(f->cboProfesional->Text(), QStringLiteral("GARCIA"));
        QVERIFY(f->cmdAceptar->isEnabled() && f->CmdNuevo->isEnabled() && f->cmdBuscar->isEnabled());
        f->CmdNuevo->click();
        QCOMPARE(f->cboProfesional->ListIndex(), -1);
        CerrarTodasLasVentanas();
        prueba::Vaciar();
        // No grant: the window does not open, and the box names the right.
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 999);
        guion.limpiar();
        QVERIFY(!Abrir());
        prueba::Vaciar();
        QVERIFY(!FormularioExistente<frmPrestacionesAmbulatorioABM>());
        QCOMPARE(guion.textos(), QStringList{prueba::TextoSinPermiso(QStringLiteral("Prestaciones Ambulatorias"), 14001,
                                                                     QStringLiteral("Prestaciones"))});
        // A grant without any action: every governed button off, the
        // picture still clears.
        QVERIFY(m_base->ejecutarSql(prueba::UsuarioSinAcciones(998, 14001)));
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 998);
        f = Abrir();
        QVERIFY(f);
        QVERIFY(!f->cmdAceptar->isEnabled() && !f->CmdNuevo->isEnabled() && !f->cmdBuscar->isEnabled());
        QVERIFY(f->cmdCerrar->isEnabled());
        f->cboBeneficio->setText(QStringLiteral("123"));
        f->Image1->click();
        QCOMPARE(f->cboBeneficio->Text(), QString());
        CerrarTodasLasVentanas();
        prueba::Vaciar();
        // No "new" right: Aceptar and Nuevo off at load and after Nuevo,
        // Buscar on; the picture still clears.
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 1);
        const QString sinNuevo = QStringLiteral("UPDATE REL_USUARIOS_FUNCIONES SET ni_accionnuevo = %1 "
                                                "WHERE ni_codfuncion = 14001; UPDATE REL_GRUPOSUSER_FUNCIONES "
                                                "SET ni_accionnuevo = %1 WHERE ni_codfuncion = 14001");
        QVERIFY(m_base->ejecutarSql(sinNuevo.arg(0)));
        f = Abrir();
        QVERIFY(f);
        QVERIFY(!f->cmdAceptar->isEnabled() && !f->CmdNuevo->isEnabled() && f->cmdBuscar->isEnabled());
        f->cboBeneficio->setText(QStringLiteral("123"));
        f->Image1->click();
        QCOMPARE(f->cboBeneficio->Text(), QString());
        QVERIFY(!f->cmdAceptar->isEnabled() && !f->CmdNuevo->isEnabled());
        QVERIFY(m_base->ejecutarSql(sinNuevo.arg(1)));
        // The tabs' Nuevo before the visit is stored.
        f->cmdNuevoDetalle_Click(0);
        QCOMPARE(guion.ultimo().texto, QStringLiteral("Debe Grabar Antes el Ambulatorio."));
    }

    // The grant read again at the save: taken away while the window is open,
    // the save is refused with the rights box and nothing is stored, the
    // visit as typed; given back, the same Accept stores it. The tabs'
    // buttons follow the grant too, whatever enables them: without the right
    // to add, a stored visit offers no tab's Nuevo.
    void permisoRetiradoConLaVentanaAbierta()
    {
        prueba::GuionMensajes guion;
        frmPrestacionesAmbulatorioABM *f = Abrir();
        QVERIFY(f);
        const QStringList datos{"700000000009", "01", "F", "05/03/1990", "NUEVA", "DNI", "444", "01/03/2024", "GARCIA"};
        Llenar(f, datos);
        {
            prueba::SinDerecho sin(*m_base, funcion::PrestacionesAmbulatorias, QStringLiteral("ni_accionnuevo"));
            QVERIFY(sin.ok());
            f->cmdAceptar_Click();
        }
        QCOMPARE(guion.textos(), QStringList{prueba::TextoSinPermiso(QStringLiteral("Prestaciones Ambulatorias"), 14001,
                                                                     QStringLiteral("Prestaciones"))});
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM AMBULATORIO")), QStringLiteral("0"));
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM PERSONA")), QStringLiteral("1"));
        QCOMPARE(f->intCodAmbulatorio, qint64(0));
        QCOMPARE(f->CboApeNom->Text(), QStringLiteral("NUEVA"));
        guion.limpiar();
        f->cmdAceptar_Click();
        QVERIFY2(guion.cantidad() == 0, qPrintable(guion.textos().join(QLatin1Char('/'))));
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM AMBULATORIO")), QStringLiteral("1"));
        QVERIFY(f->cmdNuevoDiagnosticos->isEnabled() && f->cmdNuevoPracReal->isEnabled());
        CerrarTodasLasVentanas();
        prueba::Vaciar();
        // Without the right to add, opened on the stored visit: its tabs
        // add nothing.
        prueba::SinDerecho sin(*m_base, funcion::PrestacionesAmbulatorias, QStringLiteral("ni_accionnuevo"));
        FrmPrestacionesAmbulatorioBusqueda *b = AbrirBusqueda();
        QVERIFY(b);
        b->TxtFdesde->setText(QStringLiteral("01/03/2024"));
        b->TxtFhasta->setText(QStringLiteral("01/03/2024"));
        b->cmdBuscar->click();
        b->FlgAmbulatorio->setRow(1);
        QVERIFY(b->Entregar(FrmPrestacionesAmbulatorioBusqueda::Entrega::Editar));
        prueba::Vaciar();
        f = FormularioExistente<frmPrestacionesAmbulatorioABM>();
        QVERIFY(f);
        QCOMPARE(f->strAccion, QStringLiteral("Editar"));
        for (QPushButton *boton : {f->cmdNuevoDiagnosticos, f->cmdNuevoPracReal, f->cmdNuevoPracSol})
            QVERIFY2(!boton->isEnabled(), qPrintable(boton->objectName()));
    }

    // A kinship that cannot be looked up (the server away, or its statement
    // failing) is told with the error box alone, never as a kinship that
    // does not exist, and nothing is stored.
    void parentescoSinRespuesta_data() { prueba::CasosSinRespuesta(); }
    void parentescoSinRespuesta()
    {
        QFETCH(bool, conexion);
        prueba::GuionMensajes guion;
        frmPrestacionesAmbulatorioABM *f = Abrir();
        QVERIFY(f);
        Llenar(f, {"600000000001", "00", "M", "05/03/1980", "PEREZ JUAN", "DNI", "111", "01/03/2024", "GARCIA"});
        {
            prueba::SinRespuesta sinRespuesta(*m_base, conexion, QStringLiteral("PARENTESCO"));
            QVERIFY(sinRespuesta.ok());
            f->cmdAceptar_Click();
        }
        QCOMPARE(guion.cantidad(), 1);
        QVERIFY2(guion.ultimo().texto.contains(QLatin1String("DETALLE TECNICO")), qPrintable(guion.ultimo().texto));
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM AMBULATORIO")), QStringLiteral("0"));
    }

    // A load that stops at a list it cannot read has not read the rights
    // either: the governed buttons stay disabled until a load gets through.
    void cargaFallida()
    {
        prueba::GuionMensajes guion;
        guion.responder(3);
        QVERIFY(m_base->ejecutarSql(QStringLiteral("RENAME TABLE TIPO_ATENCION TO TIPO_ATENCION_X")));
        frmPrestacionesAmbulatorioABM *f = Abrir();
        QVERIFY(m_base->ejecutarSql(QStringLiteral("RENAME TABLE TIPO_ATENCION_X TO TIPO_ATENCION")));
        QVERIFY(f);
        QVERIFY(guion.cantidad() >= 1);
        QVERIFY(!f->cmdAceptar->isEnabled() && !f->CmdNuevo->isEnabled() && !f->cmdBuscar->isEnabled());
        QVERIFY(f->cmdCerrar->isEnabled());
    }

    // The attention date: a day that does not exist is refused and cleared.
    void fechaAtencion()
    {
        prueba::GuionMensajes guion;
        frmPrestacionesAmbulatorioABM *f = Abrir();
        QVERIFY(f);
        f->TxtFechaAtencion->setText(QStringLiteral("31/02/2024"));
        f->TxtFechaAtencion_LostFocus();
        QCOMPARE(guion.ultimo().texto, QStringLiteral("Fecha Inválida."));
        QVERIFY(f->TxtFechaAtencion->Vacia());
    }

    // Whatever is typed as a new beneficiary's name is stored as typed by the
    // visit's save; the box holds no more than the column.
    void nombreComoSeEscribio_data() { prueba::FilasTextosTipeados(60); }
    void nombreComoSeEscribio()
    {
        QFETCH(QString, texto);
        prueba::GuionMensajes guion;
        frmPrestacionesAmbulatorioABM *f = Abrir();
        QVERIFY(f);
        Llenar(f, {"700000000009", "01", "F", "05/03/1990", texto, "DNI", "444", "01/03/2024", "GARCIA"});
        f->cmdAceptar_Click();
        QVERIFY2(guion.cantidad() == 0, qPrintable(guion.textos().join(QLatin1Char('/'))));
        QCOMPARE(f->intCodAmbulatorio, qint64(1));
        QCOMPARE(Contar(QStringLiteral(
                     "SELECT P.apellido_nombre FROM AFILIADO A JOIN PERSONA P ON P.id_persona = A.id_persona "
                     "WHERE A.id_beneficio = '700000000009'")),
                 texto.left(60));
    }

    // A new beneficiary's visit: BENEFICIO, PERSONA, AFILIADO and AMBULATORIO
    // in one save; a second visit that day is refused, also at another point
    // of care; the quote in the name is stored as typed.
    void guardarNuevo()
    {
        prueba::GuionMensajes guion;
        frmPrestacionesAmbulatorioABM *f = Abrir();
        QVERIFY(f);
        const QStringList datos{"700000000009", "01",  "F",          "05/03/1990", "D'ANGELO ANA",
                                "DNI",          "444", "01/03/2024", "GARCIA"};
        Llenar(f, datos);
        f->cmdAceptar_Click();
        QVERIFY2(guion.cantidad() == 0, qPrintable(guion.textos().join(QLatin1Char('/'))));
        QCOMPARE(f->intCodAmbulatorio, qint64(1));
        QVERIFY(!f->cmdAceptar->isEnabled() && f->cmdNuevoDiagnosticos->isEnabled());
        QCOMPARE(
            Contar(QStringLiteral("SELECT CONCAT_WS('|', c_ambulatorio, IFNULL(id_red,'N'), c_prestador, "
                                  "c_boca_atencion, c_profesional, f_fecha_atencion, IFNULL(id_modalidad_presta,'N'), "
                                  "IFNULL(n_nro_orden,'N'), id_beneficio, id_parentesco, n_activo) FROM AMBULATORIO")),
            QStringLiteral("1|N|5|1|1|2024-03-01|N|N|700000000009|01|1"));
        QCOMPARE(Contar(QStringLiteral("SELECT apellido_nombre FROM PERSONA WHERE id_persona = 6")),
                 QStringLiteral("D'ANGELO ANA"));
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM AFILIADO WHERE id_beneficio = '700000000009' AND "
                                       "id_persona = 6")),
                 QStringLiteral("1"));
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM BENEFICIO WHERE id_beneficio = '700000000009'")),
                 QStringLiteral("1"));
        // The same beneficiary that day at another point of care.
        FijarValor(&ValoresTrabajo::strBocaActual, QStringLiteral("2"));
        f->CmdNuevo->click();
        Llenar(f, datos);
        f->cmdAceptar_Click();
        QVERIFY(guion.ultimo().texto.startsWith(QStringLiteral("El Beneficiario: 700000000009 ya tiene registrado")));
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM AMBULATORIO")), QStringLiteral("1"));
        QCOMPARE(f->intCodAmbulatorio, qint64(0));
        // Provider "_": nothing is written.
        FijarValor(&ValoresTrabajo::strPrestadorActual, QStringLiteral("_"));
        Llenar(f, {"600000000001", "00", "M", "05/03/1980", "PEREZ JUAN", "DNI", "111", "02/03/2024", "GARCIA"});
        f->cmdAceptar_Click();
        QCOMPARE(guion.ultimo().texto, QStringLiteral("Para poder ingresar debe Asignar un Prestador"));
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM AMBULATORIO")), QStringLiteral("1"));
    }

    // A new beneficiary's visit typed over visits 10 to 12 and their details:
    // its rows, and every other row its save may touch.
    prueba::GuardadoCortado VisitaNueva()
    {
        prueba::GuardadoCortado c;
        c.preparar = [this] {
            return m_base->ejecutarSql(kDetalles) && Preparar() && m_base->ejecutarSql(kVisitasConDetalles);
        };
        c.abrirYTipear = [this] {
            frmPrestacionesAmbulatorioABM *f = Abrir();
            if (f)
                Llenar(f,
                       {"700000000009", "01", "F", "05/03/1990", "D'ANGELO ANA", "DNI", "444", "01/03/2024", "GARCIA"});
            return f != nullptr;
        };
        c.aceptar = [] { FormularioExistente<frmPrestacionesAmbulatorioABM>()->cmdAceptar_Click(); };
        c.ventana = [] { return FormularioExistente<frmPrestacionesAmbulatorioABM>(); };
        c.registro = prueba::Lectura(
            *m_base,
            QStringLiteral(
                "SELECT CONCAT_WS(';', (SELECT GROUP_CONCAT(CONCAT_WS('|', c_ambulatorio, IFNULL(id_red, 'N'), "
                "c_prestador, c_boca_atencion, c_profesional, f_fecha_atencion, id_beneficio, id_parentesco, n_activo)) "
                "FROM AMBULATORIO WHERE id_beneficio = '700000000009'), (SELECT GROUP_CONCAT(CONCAT_WS('|', id_persona, "
                "apellido_nombre, id_tipo_documento, sexo, fecha_nacimiento)) FROM PERSONA WHERE nro_documento = 444), "
                "(SELECT GROUP_CONCAT(CONCAT_WS('|', id_parentesco, id_persona)) FROM AFILIADO WHERE id_beneficio = "
                "'700000000009'), (SELECT GROUP_CONCAT(id_beneficio) FROM BENEFICIO WHERE id_beneficio = "
                "'700000000009'))"));
        c.esperado =
            QStringLiteral("13|N|5|1|1|2024-03-01|700000000009|01|1;6|D'ANGELO ANA|DNI|F|1990-03-05;01|6;700000000009");
        c.resto = prueba::Lectura(
            *m_base,
            QStringLiteral(
                "SELECT CONCAT_WS(';', (SELECT GROUP_CONCAT(CONCAT_WS('|', c_ambulatorio, c_profesional, "
                "f_fecha_atencion, id_beneficio) ORDER BY c_ambulatorio) FROM AMBULATORIO WHERE id_beneficio <> "
                "'700000000009'), (SELECT GROUP_CONCAT(CONCAT_WS('|', id_persona, apellido_nombre) ORDER BY id_persona) "
                "FROM PERSONA WHERE nro_documento <> 444), (SELECT GROUP_CONCAT(id_beneficio) FROM AFILIADO WHERE "
                "id_beneficio <> '700000000009'), (SELECT COUNT(*) FROM REL_DIAGNOSTICOSXAMBULATORIO), (SELECT COUNT(*) "
                "FROM REL_PRACTICASREALIZADASXAMBULATORIO), (SELECT COUNT(*) FROM REL_PRACTICASSOLICITADASXAMBULATORIO))"));
        return c;
    }

    // A new beneficiary's visit whose COMMIT is cut: its answer lost, the
    // window goes on as after the save and the visit is there once; the
    // COMMIT lost, it is not there and the typing stays. Its fate left
    // unknown, the next day's visit typed over it is stored and the clerk
    // told; the same visit again is not stored twice. Visits 10 to 12 and
    // their details stay.
    // A fault once here: every window but the transfer's named only itself to
    // the save runner, so the next day's visit was taken for the first one:
    // "quedaron guardados", the window emptied, and it was never stored.
    void commitCortado()
    {
        prueba::GuardadoCortado c = VisitaNueva();
        prueba::ProbarGuardadoCortado(*m_base, c);
        // After a visit whose fate was left unknown: the same beneficiary's
        // visit of the next day.
        c.tipearOtro = [] {
            FormularioExistente<frmPrestacionesAmbulatorioABM>()->TxtFechaAtencion->setText(
                QStringLiteral("02/03/2024"));
        };
        c.conOtro = QStringLiteral("13|N|5|1|1|2024-03-01|700000000009|01|1,14|N|5|1|1|2024-03-02|700000000009|01|1;"
                                   "6|D'ANGELO ANA|DNI|F|1990-03-05;01|6;700000000009");
        c.soloOtro =
            QStringLiteral("13|N|5|1|1|2024-03-02|700000000009|01|1;6|D'ANGELO ANA|DNI|F|1990-03-05;01|6;700000000009");
        prueba::ProbarDestinoIncierto(*m_base, c);
    }

    void cambiadaTrasIncierto_data() { FilasCambiadaTrasIncierto(false); }
    void cambiadaTrasIncierto() { ProbarCambiadaTrasIncierto(); }
    // Review (VRD_REVISION=1): the rows of FilasCambiadaTrasIncierto still told wrongly.
    void revisionCambiadaTrasIncierto_data() { FilasCambiadaTrasIncierto(true); }
    void revisionCambiadaTrasIncierto()
    {
        if (qEnvironmentVariable("VRD_REVISION") != QLatin1String("1"))
            QSKIP("review case: VRD_REVISION=1");
        if (!QTest::currentDataTag())
            QSKIP("no row of FilasCambiadaTrasIncierto is still told wrongly");
        ProbarCambiadaTrasIncierto();
    }

private:
    // A save found stored after its COMMIT's answer was lost, then changed at
    // another workstation (otroPuesto), and the clerk accepts the same record
    // again: one box says it was stored, plain only when what the save wrote
    // still holds (plano), never plain when a row it wrote was changed; the
    // save does not run again. Rows still told wrongly (pendientes) are the
    // review case.
    void FilasCambiadaTrasIncierto(bool pendientes)
    {
        QTest::addColumn<QString>("otroPuesto");
        QTest::addColumn<bool>("plano");
        // The clerk types the next day's visit before he accepts: he is told
        // of the earlier one as it stands, and the new one is saved.
        QTest::addColumn<bool>("otra");
        const auto fila = [pendientes](bool pendiente, const char *nombre, const QString &otroPuesto, bool plano,
                                       bool otra) {
            if (pendiente == pendientes)
                QTest::newRow(nombre) << otroPuesto << plano << otra;
        };
        fila(false, "la visita cambiada", "UPDATE AMBULATORIO SET c_profesional = 2 WHERE c_ambulatorio = 13", false,
             false);
        fila(false, "la visita borrada", "DELETE FROM AMBULATORIO WHERE c_ambulatorio = 13", false, false);
        fila(false, "la persona nueva renombrada",
             "UPDATE PERSONA SET apellido_nombre = 'OTRA ANA' WHERE nro_documento = 444", false, false);
        fila(false, "la visita borrada, la del dia siguiente tipeada",
             "DELETE FROM AMBULATORIO WHERE c_ambulatorio = 13", false, true);
        fila(false, "otra visita cambiada", "UPDATE AMBULATORIO SET c_profesional = 2 WHERE c_ambulatorio = 10", true,
             false);
    }
    void ProbarCambiadaTrasIncierto()
    {
        QFETCH(QString, otroPuesto);
        QFETCH(bool, plano);
        QFETCH(bool, otra);
        prueba::GuardadoCortado c = VisitaNueva();
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        QVERIFY(prueba::EmpezarGuardado(c));
        prueba::GuionMensajes guion;
        const QString incierto = prueba::DejarDestinoIncierto(guion, enRelevo.relevo, c.aceptar, true);
        QVERIFY2(incierto.isEmpty(), qPrintable(incierto));
        QCOMPARE(c.registro(), c.esperado);
        QVERIFY(m_base->ejecutarSql(otroPuesto));
        const QString dejado = c.registro();
        if (otra)
            FormularioExistente<frmPrestacionesAmbulatorioABM>()->TxtFechaAtencion->setText(
                QStringLiteral("02/03/2024"));
        c.aceptar();
        const QString vistas = guion.textos().join(QStringLiteral(" / "));
        if (plano)
            QVERIFY2(guion.textos().value(0) == QStringLiteral("Los datos que se estaban guardando cuando se perdió la "
                                                               "conexión con el servidor quedaron guardados."),
                     qPrintable(vistas));
        else if (otra)
            QVERIFY2(guion.textos().value(0) ==
                         QStringLiteral("Los datos del guardado anterior, que se estaban guardando cuando se perdió la "
                                        "conexión con el servidor, quedaron guardados. Después fueron modificados o "
                                        "eliminados desde otra estación de trabajo. Ahora se guardan los que acaba de "
                                        "aceptar."),
                     qPrintable(vistas));
        else
            GUARDADO_NO_DICHO_INTACTO(guion);
        if (!otra)
            QCOMPARE(c.registro(), dejado);
    }

private Q_SLOTS:

    // A new visit when the table already holds the last key its column takes:
    // refused with the key's words, nothing stored (not the person it makes
    // before the visit), the typing kept.
    void claveAgotada()
    {
        prueba::ProbarClaveAgotada(
            *m_base, VisitaNueva(),
            QStringLiteral("INSERT INTO AMBULATORIO (c_ambulatorio, c_prestador, c_boca_atencion, "
                           "f_fecha_atencion, id_beneficio, id_parentesco) VALUES (2147483647, "
                           "5, 1, '2020-01-01', '600000000099', '00')"),
            QStringLiteral("c_ambulatorio"));
    }

    // A new beneficiary's visit whose COMMIT's answer was lost (stored) and
    // whose fate was left unknown, accepted again as it stands in the window
    // (the day's other visits and details in the base). The window's look-up
    // of the beneficiary's visits of the day must not answer before the save
    // runner learns what became of the first save (it would say "ya tiene
    // registrado" of the visit just made, keep no key and leave the fate
    // pending): told stored, the window behaves as after its own save, visit
    // 13 is the window's and its details may be added.
    void visitaInciertaAceptadaOtraVez()
    {
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        CerrarTodasLasVentanas();
        QCoreApplication::processEvents();
        QVERIFY(m_base->ejecutarSql(kDetalles) && Preparar() && m_base->ejecutarSql(kVisitasConDetalles));
        frmPrestacionesAmbulatorioABM *f = Abrir();
        QVERIFY(f);
        Llenar(f, {"700000000009", "01", "F", "05/03/1990", "D'ANGELO ANA", "DNI", "444", "01/03/2024", "GARCIA"});
        prueba::GuionMensajes guion;
        const QString incierto = prueba::DejarDestinoIncierto(guion, enRelevo.relevo, [f] { f->cmdAceptar_Click(); });
        QVERIFY2(incierto.isEmpty(), qPrintable(incierto));
        f->cmdAceptar_Click();
        const QStringList cajas = guion.textos();
        // Learn the fate, so that no later case meets it.
        {
            prueba::GuionMensajes otro;
            auto con = AbrirConexion(m_base->cadenaConexion());
            EjecutarGuardado(*con, [] { return true; });
        }
        QCOMPARE(Contar(QStringLiteral("SELECT GROUP_CONCAT(c_ambulatorio) FROM AMBULATORIO WHERE id_beneficio = "
                                       "'700000000009'")),
                 QStringLiteral("13"));
        // Seen: "El Beneficiario: 700000000009 ya tiene registrado un Ambulatorio para la fecha: 01/03/2024..."
        QVERIFY2(cajas.value(0) == QStringLiteral("Los datos que se estaban guardando cuando se perdió la conexión con "
                                                  "el servidor quedaron guardados."),
                 qPrintable(cajas.join(QStringLiteral(" / "))));
        QCOMPARE(f->intCodAmbulatorio, qint64(13)); // seen: 0
        QVERIFY(f->cmdNuevoDiagnosticos->isEnabled());
        QVERIFY(!f->cmdAceptar->isEnabled());
    }

    // As above, but before the clerk accepts again another workstation
    // corrects the new beneficiary's name in the beneficiary's window: the
    // visit itself is untouched, the name the save created as he typed it is
    // not. The clerk is told the save was stored and changed since, the
    // window holds visit 13, and no look-up of the day's visits refuses the
    // visit just made.
    void visitaInciertaConBeneficiarioCorregido()
    {
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        CerrarTodasLasVentanas();
        QCoreApplication::processEvents();
        QVERIFY(m_base->ejecutarSql(kDetalles) && Preparar() && m_base->ejecutarSql(kVisitasConDetalles));
        frmPrestacionesAmbulatorioABM *f = Abrir();
        QVERIFY(f);
        Llenar(f, {"700000000009", "01", "F", "05/03/1990", "D'ANGELO ANA", "DNI", "444", "01/03/2024", "GARCIA"});
        prueba::GuionMensajes guion;
        const QString incierto = prueba::DejarDestinoIncierto(guion, enRelevo.relevo, [f] { f->cmdAceptar_Click(); });
        QVERIFY2(incierto.isEmpty(), qPrintable(incierto));
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("UPDATE PERSONA SET apellido_nombre = 'D''ANGELO ANA MARIA' WHERE id_persona = "
                           "(SELECT id_persona FROM AFILIADO WHERE id_beneficio = '700000000009')")));
        f->cmdAceptar_Click();
        const QStringList cajas = guion.textos();
        // Learn the fate, so that no later case meets it.
        {
            prueba::GuionMensajes otro;
            auto con = AbrirConexion(m_base->cadenaConexion());
            EjecutarGuardado(*con, [] { return true; });
        }
        QCOMPARE(Contar(QStringLiteral("SELECT GROUP_CONCAT(c_ambulatorio) FROM AMBULATORIO WHERE id_beneficio = "
                                       "'700000000009'")),
                 QStringLiteral("13"));
        QVERIFY2(cajas.value(0) == QStringLiteral("Los datos que se estaban guardando cuando se perdió la conexión con "
                                                  "el servidor quedaron guardados. Después fueron modificados o "
                                                  "eliminados desde otra estación de trabajo."),
                 qPrintable(cajas.join(QStringLiteral(" / "))));
        QCOMPARE(f->intCodAmbulatorio, qint64(13));
    }

    // A visit at provider 5 whose COMMIT's fate was left unknown, then the
    // same beneficiary's visit of that day typed alike at provider 6 (the
    // clerk moved to its point of care; GARCIA works at both): that is
    // another record, stored after a box about the first, though the
    // assignment it saves under shows in labels only.
    void asignacionEsOtroRegistro()
    {
        const QStringList visita{"600000000001", "00",  "M",          "05/03/1980", "PEREZ JUAN",
                                 "DNI",          "111", "01/03/2024", "GARCIA"};
        const QString visitas =
            QStringLiteral("SELECT IFNULL(GROUP_CONCAT(c_prestador ORDER BY c_prestador), '') FROM AMBULATORIO "
                           "WHERE id_beneficio = '600000000001' AND f_fecha_atencion = '2024-03-01'");
        {
            prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
            prueba::Relevo &relevo = enRelevo.relevo;
            frmPrestacionesAmbulatorioABM *f = Abrir();
            QVERIFY(f);
            Llenar(f, visita);
            prueba::GuionMensajes guion;
            const QString incierto = prueba::DejarDestinoIncierto(guion, relevo, [f] { f->cmdAceptar_Click(); });
            QVERIFY2(incierto.isEmpty(), qPrintable(incierto));
            CerrarTodasLasVentanas();
            prueba::Vaciar();
            FijarValor(&ValoresTrabajo::strPrestadorActual, QStringLiteral("6"));
            FijarValor(&ValoresTrabajo::strBocaActual, QStringLiteral("1"));
            f = Abrir();
            QVERIFY(f);
            Llenar(f, visita);
            f->cmdAceptar_Click();
            const QString vistas = Contar(visitas) + QStringLiteral(": ") + guion.textos().join(QStringLiteral(" / "));
            QVERIFY2(!guion.textos().isEmpty() &&
                         guion.textos().constFirst().startsWith(QStringLiteral("Los datos del guardado anterior")),
                     qPrintable(vistas));
            QVERIFY2(Contar(visitas) == QStringLiteral("5,6"), qPrintable(vistas));
        }
    }

    // Leaving the benefit box: numbers from 6, 7, 8 and 99 pass whatever
    // their last digit; others need theirs.
    void beneficio_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<bool>("aviso");
        QTest::newRow("6") << "600000000007" << false;
        QTest::newRow("7") << "700000000001" << false;
        QTest::newRow("8") << "800000000002" << false;
        QTest::newRow("99") << "990000000005" << false;
        QTest::newRow("digito bien") << "100000000031" << false;
        QTest::newRow("digito mal") << "100000000032" << true;
        QTest::newRow("vacio") << "" << false;
    }
    void beneficio()
    {
        QFETCH(QString, numero);
        QFETCH(bool, aviso);
        prueba::GuionMensajes guion;
        frmPrestacionesAmbulatorioABM *f = Abrir();
        QVERIFY(f);
        f->cboBeneficio->setText(numero);
        f->fraAfiliado->cboBeneficio_LostFocus();
        QCOMPARE(guion.cantidad(), aviso ? 1 : 0);
        if (aviso)
            QVERIFY(guion.ultimo().texto.startsWith(QStringLiteral("Digito verificador erroneo.\r")));
        QCOMPARE(f->cboBeneficio->Text(), numero);
    }

    // The offer of a stored beneficiary: Yes fills and locks the block, No
    // clears benefit and kinship; an inactive one is not offered, yet the
    // save finds it and creates nothing.
    void oferta_data()
    {
        QTest::addColumn<QString>("parentesco");
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<QString>("visto");
        QTest::newRow("si") << "00" << int(vbYes) << "600000000001|00|M|05/03/1980|PEREZ JUAN|DNI|111|bloqueado";
        QTest::newRow("no") << "00" << int(vbNo) << "||||||";
        QTest::newRow("inactivo") << "01" << int(vbYes) << "600000000001|01|||||";
    }
    void oferta()
    {
        QFETCH(QString, parentesco);
        QFETCH(int, respuesta);
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO AFILIADO (id_beneficio, id_parentesco, id_persona, ni_activo) VALUES ('600000000001', '01', 5, 0)")));
        prueba::GuionMensajes guion;
        guion.responder(respuesta);
        frmPrestacionesAmbulatorioABM *f = Abrir();
        QVERIFY(f);
        f->cboBeneficio->setText(QStringLiteral("600000000001"));
        f->TxtParentesco->setText(parentesco);
        f->fraAfiliado->TxtParentesco_LostFocus();
        const DatosAfiliado d = f->fraAfiliado->Datos();
        QString visto = QStringList{d.beneficio,      d.parentesco,
                                    d.sexo,           f->TxtFechaAlt->Vacia() ? QString() : d.fechaNacimiento,
                                    d.apellidoNombre, d.tipoDocumento,
                                    d.nroDocumento}
                            .join(QLatin1Char('|'));
        bool bloqueado = true;
        for (const QString &n : ControlesBloqueAfiliado())
            if (QWidget *w = f->findChild<QWidget *>(n))
                bloqueado = bloqueado && !w->isEnabled();
        if (bloqueado)
            visto += QStringLiteral("|bloqueado");
        QTEST(visto, "visto");
        if (parentesco == QLatin1String("01")) {
            QCOMPARE(guion.cantidad(), 0);
            Llenar(f, {"600000000001", "01", "F", "01/01/2000", "OTRA", "DNI", "9", "01/03/2024", "GARCIA"});
            f->cmdAceptar_Click();
            QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM PERSONA")), QStringLiteral("1"));
            QCOMPARE(Contar(QStringLiteral("SELECT id_parentesco FROM AMBULATORIO")), QStringLiteral("01"));
        }
    }

    // A stored benefit number with a new kinship gets only its AFILIADO row;
    // a person with the same document, name and birth date is shared.
    void beneficioExistente()
    {
        prueba::GuionMensajes guion;
        frmPrestacionesAmbulatorioABM *f = Abrir();
        QVERIFY(f);
        Llenar(f, {"600000000001", "03", "M", "05/03/1980", "PEREZ JUAN", "DNI", "111", "01/03/2024", "GARCIA"});
        f->cmdAceptar_Click();
        QCOMPARE(guion.cantidad(), 0);
        QCOMPARE(
            Contar(QStringLiteral("SELECT CONCAT((SELECT COUNT(*) FROM BENEFICIO), (SELECT COUNT(*) FROM PERSONA), "
                                  "(SELECT id_persona FROM AFILIADO WHERE id_parentesco = '03'))")),
            QStringLiteral("115"));
    }

    // The hand-over from a list: the row is copied and locked, the general
    // search's button stays usable; a stored visit on screen is cleared first.
    void traspaso_data()
    {
        QTest::addColumn<int>("origen");
        QTest::addColumn<QStringList>("celdas");
        QTest::addColumn<qint64>("visita");
        QTest::addColumn<QString>("visto");
        QTest::newRow("lista") << int(OrigenTraspaso::Lista) << QStringList{"F", "02/03/2001", " LC "} << qint64(0)
                               << "0|02/03/2001|LC|1|0";
        QTest::newRow("general, f minuscula") << int(OrigenTraspaso::BusquedaGeneral) << QStringList{"f", "", "DNI"}
                                              << qint64(0) << "1|__/__/____|DNI|1|0";
        QTest::newRow("sobre una visita") << int(OrigenTraspaso::Lista) << QStringList{"M", "02/03/2001", "DNI"}
                                          << qint64(20) << "1|02/03/2001|DNI|1|0";
    }
    void traspaso()
    {
        QFETCH(int, origen);
        QFETCH(QStringList, celdas);
        QFETCH(qint64, visita);
        prueba::GuionMensajes guion;
        frmPrestacionesAmbulatorioABM *f = Abrir();
        QVERIFY(f);
        f->intCodAmbulatorio = visita;
        Grilla fuente;
        fuente.setCols(9);
        fuente.setRows(2);
        const QStringList fila = {"100000000009", "03", celdas[0], celdas[1], "NOMBRE X", celdas[2], "777"};
        for (int c = 0; c < 7; ++c)
            fuente.setTextMatrix(1, c, fila[c]);
        fuente.setRow(1);
        QCOMPARE(TraspasarAfiliado(&fuente, OrigenTraspaso(origen), QStringLiteral("frmPrestacionesAmbulatorioABM")),
                 ResultadoTraspaso::Copiado);
        const QString visto = QStringLiteral("%1|%2|%3|%4|%5")
                                  .arg(f->cboSexo->ListIndex())
                                  .arg(f->TxtFechaAlt->Text(), f->cboTipoDoc->Text())
                                  .arg(f->CmdBusca1->isEnabled())
                                  .arg(f->cboBeneficio->isEnabled());
        QTEST(visto, "visto");
        QCOMPARE(f->intCodAmbulatorio, qint64(0));
        QCOMPARE(f->cboBeneficio->Text(), QStringLiteral("100000000009"));
    }

    // The block's search button opens the general search for this window,
    // which stays disabled until the search closes.
    void busquedaGeneral()
    {
        prueba::GuionMensajes guion;
        frmPrestacionesAmbulatorioABM *f = Abrir();
        QVERIFY(f);
        f->CmdBusca1->click();
        auto *g =
            qobject_cast<frmAfiliadoBusquedaGral *>(VentanaAbiertaPorNombre(QStringLiteral("frmAfiliadoBusquedaGral")));
        QVERIFY(g);
        QCOMPARE(g->strFormularioOrigen, QStringLiteral("frmPrestacionesAmbulatorioABM"));
        QVERIFY(!f->isEnabled());
        g->Unload();
        prueba::Vaciar();
        QVERIFY(f->isEnabled());
    }

    // A visit of the same beneficiary and day stored after the first check
    // (here by a trigger while the save makes the beneficiary's benefit row,
    // before the save's key request) is found by the read under lock: the
    // save is refused and leaves nothing.
    void visitaEntreMedio()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "CREATE TRIGGER afiliado_visita AFTER INSERT ON BENEFICIO FOR EACH ROW "
            "INSERT INTO AMBULATORIO VALUES (50, NULL, 5, 2, 3, '2024-03-01', NULL, NULL, NULL, NULL, NULL, "
            "NEW.id_beneficio, '01', 1)")));
        prueba::GuionMensajes guion;
        frmPrestacionesAmbulatorioABM *f = Abrir();
        QVERIFY(f);
        Llenar(f, {"700000000009", "01", "F", "05/03/1990", "NUEVA", "DNI", "444", "01/03/2024", "GARCIA"});
        f->cmdAceptar_Click();
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DROP TRIGGER afiliado_visita")));
        QCOMPARE(guion.ultimo().texto, QStringLiteral("Ya existe un Ambulatorio con estos datos"));
        QCOMPARE(Contar(QStringLiteral("SELECT (SELECT COUNT(*) FROM AMBULATORIO) + (SELECT COUNT(*) FROM AFILIADO "
                                       "WHERE id_beneficio = '700000000009')")),
                 QStringLiteral("0"));
        QVERIFY(f->cmdAceptar->isEnabled());
        QVERIFY(f->CmdBusca1->isEnabled());
    }

    // Aceptar by its Alt key leaves the focus in a date box, so its leaving
    // check never runs: an impossible or partial date is refused by the save.
    void fechaAtencionSinSalir_data()
    {
        QTest::addColumn<QString>("nacimiento");
        QTest::addColumn<QString>("fecha");
        QTest::addColumn<QString>("falta");
        QTest::newRow("31/02") << "05/03/1990"
                               << "31/02/2024"
                               << "la fecha de atencion";
        QTest::newRow("parcial") << "05/03/1990"
                                 << "12/03/20"
                                 << "la fecha de atencion";
        QTest::newRow("nacimiento 31/02") << "31/02/1990"
                                          << "01/03/2024"
                                          << "la Fecha de Nacimiento";
    }
    void fechaAtencionSinSalir()
    {
        QFETCH(QString, nacimiento);
        QFETCH(QString, fecha);
        QFETCH(QString, falta);
        prueba::GuionMensajes guion;
        frmPrestacionesAmbulatorioABM *f = Abrir();
        QVERIFY(f);
        Llenar(f, {"700000000009", "01", "F", nacimiento, "NUEVA", "DNI", "444", fecha, "GARCIA"});
        f->cmdAceptar_Click();
        QCOMPARE(guion.ultimo().texto, QStringLiteral("Debe completar ") + falta);
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM AMBULATORIO")), QStringLiteral("0"));
        QVERIFY(f->cmdAceptar->isEnabled());
    }

    // The keyed fill writes dates and whole numbers straight: the same text
    // as the general conversion, for every year a date column holds.
    void llenadoTextos()
    {
        const QVariant valores[] = {QVariant(QDate(2024, 3, 1)),
                                    QVariant(QDate(999, 12, 31)),
                                    QVariant(QDate(9999, 12, 31)),
                                    QVariant(QDate(1, 1, 9)),
                                    QVariant(QDate(-5, 1, 1)),
                                    QVariant(qlonglong(-42)),
                                    QVariant(qlonglong(1234567890123)),
                                    QVariant(QMetaType(QMetaType::QDate)),
                                    QVariant(QDateTime(QDate(2024, 3, 1), QTime(9, 5)))};
        QVector<QVector<QVariant>> filas;
        for (const QVariant &v : valores)
            filas.append({QVariant(qlonglong(1)), v});
        const Recordset rs({{QStringLiteral("clave")}, {QStringLiteral("valor")}}, filas);
        Grilla g;
        ArmarEncabezadoGrilla(QStringLiteral("Valor"), QStringLiteral("1000"), &g);
        QList<QVariantList> claves;
        QCOMPARE(LlenarGrillaConClaves(&g, rs, 1, FormatoGrilla{}, &claves), int(std::size(valores)));
        for (int i = 0; i < int(std::size(valores)); ++i)
            QCOMPARE(g.TextMatrix(i + 1, 0), Valor(valores[i]).Texto());
    }

    // The search writes rows to the grid as the server sends them, a page
    // at a time. A read that fails after rows of its first page have arrived
    // is reported once, as the gateway's read (a server failure leaves the
    // action): while the box is up and after it, the grid shows its header
    // alone and the keys are the last good search's. A later page that fails
    // is reported once too and leaves the pages before it, their keys beside
    // them, and nothing more asked. The next search lists every row once.
    void busquedaFallaAMitad()
    {
        // The row whose subquery gives two rows fails the statement there.
        QVERIFY(m_base->ejecutarSql(QStringLiteral("CREATE OR REPLACE TABLE corte (n INT)")));
        QVERIFY(m_base->ejecutarSql(QStringLiteral("INSERT INTO corte VALUES (0)")));
        ConfigBusqueda c;
        c.titulos = QStringLiteral("Numero");
        c.anchos = QStringLiteral("1000");
        c.tablas = QStringLiteral("seq_1_to_3000 S");
        c.campos = QStringLiteral("S.seq AS clave, S.seq AS numero");
        c.condicionFija = QStringLiteral("(SELECT T.seq FROM seq_1_to_2 T WHERE T.seq <= "
                                         "IF(S.seq = (SELECT n FROM corte), 2, 1)) = ?");
        c.recorrido = {{QStringLiteral("S.seq")}};
        c.objeto = QStringLiteral("clsBusquedaPrueba");
        BusquedaServicio b(c);
        Grilla g;
        QVERIFY(b.Buscar(m_base->cadenaConexion(), &g, {1}, {}));
        QCOMPARE(b.Filas(), PaginaListas());
        g.TraerTodo();
        QCOMPARE(b.Filas(), 3000);

        auto unaCaja = [](prueba::GuionMensajes &guion) {
            QCOMPARE(guion.cantidad(), 1);
            QVERIFY2(guion.ultimo().texto.contains(QStringLiteral("Objeto: clsBusquedaPrueba")),
                     qPrintable(guion.ultimo().texto));
            QVERIFY2(guion.ultimo().texto.contains(QStringLiteral("Subquery returns more than 1 row")),
                     qPrintable(guion.ultimo().texto));
            QVERIFY(!guion.terminado());
        };
        QVERIFY(m_base->ejecutarSql(QStringLiteral("UPDATE corte SET n = 250")));
        {
            prueba::GuionMensajes guion;
            int filasEnCaja = -1;
            guion.alMostrar = [&](const Mensaje &) { filasEnCaja = g.Rows(); };
            QVERIFY(!b.Buscar(m_base->cadenaConexion(), &g, {1}, {}));
            unaCaja(guion);
            QCOMPARE(filasEnCaja, 1);
        }
        QCOMPARE(b.Filas(), 0);
        QCOMPARE(g.Rows(), 1);
        QCOMPARE(g.TextMatrix(0, 0), QStringLiteral("Numero"));
        QCOMPARE(b.Claves().size(), qsizetype(3000));
        QVERIFY(b.ClaveFila(1).isEmpty());

        QVERIFY(m_base->ejecutarSql(QStringLiteral("UPDATE corte SET n = 2500")));
        {
            prueba::GuionMensajes guion;
            QVERIFY(b.Buscar(m_base->cadenaConexion(), &g, {1}, {}));
            g.TraerTodo();
            unaCaja(guion);
            g.TraerTodo();
            QVERIFY(!g.model()->canFetchMore({}));
            QCOMPARE(guion.cantidad(), 1);
        }
        QCOMPARE(b.Filas(), PaginaListas());
        QCOMPARE(g.Rows(), PaginaListas() + 1);
        QCOMPARE(b.Claves().size(), qsizetype(PaginaListas()));
        QCOMPARE(b.ClaveFila(PaginaListas()).value(0).toInt(), PaginaListas());

        QVERIFY(m_base->ejecutarSql(QStringLiteral("UPDATE corte SET n = 0")));
        QVERIFY(b.Buscar(m_base->cadenaConexion(), &g, {1}, {}));
        g.TraerTodo();
        QCOMPARE(b.Filas(), 3000);
        QCOMPARE(g.Rows(), 3001);
        QCOMPARE(g.TextMatrix(2500, 0), QStringLiteral("2500"));
        QCOMPARE(b.ClaveFila(3000).value(0).toInt(), 3000);
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DROP TABLE corte")));
    }

    // Two workstations store the same new beneficiary's visit at once: the
    // other one holds its rows uncommitted while this save runs, then commits.
    // This save is refused with the duplicate message and adds nothing.
    void dosPuestosBeneficiarioNuevo()
    {
        std::atomic<int> listo{0};
        std::thread otro([&] {
            {
                QSqlDatabase db = m_base->abrirQt(QStringLiteral("otroPuesto"));
                QSqlQuery q(db);
                const bool ok =
                    q.exec(QStringLiteral("START TRANSACTION")) &&
                    q.exec(QStringLiteral("INSERT INTO CLAVES_BLOQUEO (vch_tabla) VALUES ('ambulatorio') "
                                          "ON DUPLICATE KEY UPDATE vch_tabla = VALUES(vch_tabla)")) &&
                    q.exec(QStringLiteral("INSERT INTO BENEFICIO VALUES ('700000000009', NULL, NULL, 1, "
                                          "'2020-01-01', 1, NULL)")) &&
                    q.exec(QStringLiteral("INSERT INTO PERSONA (id_persona, apellido_nombre, id_tipo_documento, "
                                          "nro_documento, fecha_nacimiento, sexo, ni_alta_por_presta, fecha_alta, "
                                          "ni_activo) VALUES (6, 'NUEVA', 'DNI', 444, '1990-03-05', 'F', 1, "
                                          "'2020-01-01', 1)")) &&
                    q.exec(QStringLiteral("INSERT INTO AFILIADO (id_beneficio, id_parentesco, id_persona, "
                                          "ni_alta_por_presta, fecha_alta, ni_activo) VALUES ('700000000009', "
                                          "'01', 6, 1, '2020-01-01', 1)")) &&
                    q.exec(QStringLiteral("INSERT INTO AMBULATORIO VALUES (1, NULL, 5, 1, 1, '2024-03-01', NULL, "
                                          "NULL, NULL, NULL, NULL, '700000000009', '01', 1)"));
                listo = ok ? 1 : -1;
                QThread::msleep(1500);
                q.exec(ok ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
            }
            QSqlDatabase::removeDatabase(QStringLiteral("otroPuesto"));
        });
        while (listo == 0)
            QThread::msleep(10);
        prueba::GuionMensajes guion;
        guion.responder(1);
        frmPrestacionesAmbulatorioABM *f = listo == 1 ? Abrir() : nullptr;
        if (f) {
            Llenar(f, {"700000000009", "01", "F", "05/03/1990", "NUEVA", "DNI", "444", "01/03/2024", "GARCIA"});
            f->cmdAceptar_Click();
        }
        otro.join();
        QVERIFY(f);
        QCOMPARE(guion.ultimo().texto, QStringLiteral("Ya existe un Ambulatorio con estos datos"));
        QCOMPARE(Contar(QStringLiteral("SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM AMBULATORIO), (SELECT COUNT(*) "
                                       "FROM PERSONA), (SELECT COUNT(*) FROM AFILIADO WHERE id_beneficio = "
                                       "'700000000009'))")),
                 QStringLiteral("1|2|1"));
        QVERIFY(f->cmdAceptar->isEnabled());
    }

    // The network goes to the visit only when one is assigned; the order rule
    // refuses modality 2 without a number.
    void redYOrden()
    {
        prueba::GuionMensajes guion;
        FijarValor(&ValoresTrabajo::strRedActual, QStringLiteral("7"));
        frmPrestacionesAmbulatorioABM *f = Abrir();
        QVERIFY(f);
        f->CmdNuevo->click();
        Llenar(f, {"600000000001", "00", "M", "05/03/1980", "PEREZ JUAN", "DNI", "111", "01/03/2024", "GARCIA"});
        f->cboModPrestacion->setListIndex(f->cboModPrestacion->findText(QStringLiteral("Por orden de Prestacion")));
        f->txtNroOrden->setText(QStringLiteral("0"));
        f->cmdAceptar_Click();
        QCOMPARE(guion.ultimo().titulo, QStringLiteral("Validacion de Datos"));
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM AMBULATORIO")), QStringLiteral("0"));
        f->txtNroOrden->setText(QStringLiteral("12"));
        guion.limpiar();
        f->cmdAceptar_Click();
        QCOMPARE(guion.cantidad(), 0);
        QCOMPARE(
            Contar(QStringLiteral("SELECT CONCAT_WS('|', id_red, id_modalidad_presta, n_nro_orden) FROM AMBULATORIO")),
            QStringLiteral("7|2|12"));
    }

    // A failure on the last insert leaves none of the beneficiary's rows.
    void guardarFallaUltimo()
    {
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("CREATE TRIGGER ambulatorio_rechazo BEFORE INSERT ON AMBULATORIO FOR EACH ROW "
                           "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'rechazo'")));
        prueba::GuionMensajes guion;
        guion.responder(3);
        frmPrestacionesAmbulatorioABM *f = Abrir();
        QVERIFY(f);
        Llenar(f, {"700000000009", "01", "F", "05/03/1990", "NUEVA", "DNI", "444", "01/03/2024", "GARCIA"});
        f->cmdAceptar_Click();
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DROP TRIGGER ambulatorio_rechazo")));
        QCOMPARE(Contar(QStringLiteral("SELECT (SELECT COUNT(*) FROM AMBULATORIO) + (SELECT COUNT(*) FROM PERSONA "
                                       "WHERE id_persona = 6) + (SELECT COUNT(*) FROM BENEFICIO WHERE id_beneficio = "
                                       "'700000000009')")),
                 QStringLiteral("0"));
        QVERIFY(f->cmdAceptar->isEnabled());
        QCOMPARE(f->CboApeNom->Text(), QStringLiteral("NUEVA"));
    }

    // The search's criteria: prefixes, a name anywhere with "%" and "_" as
    // pattern characters, the network only when one is assigned, inactive
    // visits never, a person without document still listed.
    void criterios_data()
    {
        QTest::addColumn<QString>("red");
        QTest::addColumn<QStringList>("criterios"); // beneficio, parentesco, nombre, documento
        QTest::addColumn<QString>("claves");
        QTest::newRow("todo") << "0" << QStringList{"", "", "", ""} << "30,32";
        QTest::newRow("red 7") << "7" << QStringList{"", "", "", ""} << "30";
        QTest::newRow("documento prefijo") << "0" << QStringList{"", "", "", "11"} << "30";
        QTest::newRow("parentesco") << "0" << QStringList{"", "01", "", ""} << "32";
        QTest::newRow("beneficio prefijo") << "0" << QStringList{"6000", "", "", ""} << "30,32";
        QTest::newRow("guion bajo es comodin") << "0" << QStringList{"", "", "_EREZ", ""} << "30";
        QTest::newRow("por ciento es comodin") << "0" << QStringList{"", "", "P%JUAN", ""} << "30";
        QTest::newRow("comilla") << "0" << QStringList{"", "", "'", ""} << "";
        QTest::newRow("beneficio ajeno") << "0" << QStringList{"7", "", "", ""} << "";
    }
    void criterios()
    {
        QFETCH(QString, red);
        QFETCH(QStringList, criterios);
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO PERSONA (id_persona, apellido_nombre, id_tipo_documento, nro_documento, ni_activo) VALUES "
            "(6, 'SIN DOCUMENTO', NULL, NULL, 1);"
            "INSERT INTO AFILIADO (id_beneficio, id_parentesco, id_persona, ni_activo) VALUES ('600000000001', '01', 6, 1);"
            "INSERT INTO AMBULATORIO VALUES (30, 7, 5, 1, 1, '2024-05-01', NULL, NULL, NULL, NULL, NULL, "
            "'600000000001', '00', 1), (31, 7, 5, 1, 1, '2024-05-02', NULL, NULL, NULL, NULL, NULL, "
            "'600000000001', '00', 0), (32, NULL, 5, 1, 1, '2024-05-03', NULL, NULL, NULL, NULL, NULL, "
            "'600000000001', '01', 1), (33, NULL, 5, 2, 1, '2024-05-03', NULL, NULL, NULL, NULL, NULL, "
            "'600000000001', '01', 1);")));
        FijarValor(&ValoresTrabajo::strRedActual, red);
        prueba::GuionMensajes guion;
        FrmPrestacionesAmbulatorioBusqueda *b = AbrirBusqueda();
        QVERIFY(b);
        b->TxtBeneficio->setText(criterios[0]);
        b->TxtParentesco->setText(criterios[1]);
        b->TxtApeNom->setText(criterios[2]);
        b->TxtNroDoc->setText(criterios[3]);
        b->cmdBuscar->click();
        const QStringList claves = prueba::ClavesVistas(b->busqueda());
        QTEST(claves.join(QLatin1Char(',')), "claves");
        QCOMPARE(b->Label3->text(), QStringLiteral("Cantidad de  Ambulatorio: %1").arg(claves.size()));
        QCOMPARE(guion.cantidad(), 0);
        b->Unload();
        prueba::Vaciar();
        QVERIFY(FormularioExistente<frmPrestacionesAmbulatorioABM>()->isEnabled());
    }

    // A professional who holds a small share of the point of care's visits
    // keeps few rows of the walk along the dates, as a fragment of the name
    // does: on screen the first page is a screenful, not a hundred rows read
    // through the whole walk; Ctrl+End, no row chosen yet, brings the rest and
    // goes to the last row, and the count is exact.
    void profesionalPocoFrecuente()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO REL_PROFESIONALESXPRESTADOR (C_PRESTADOR, C_PROFESIONAL, N_ACTIVO) VALUES (5, 3, 1);"
            "INSERT INTO AMBULATORIO SELECT seq, NULL, 5, 1, IF(seq % 50 = 0, 3, 1), "
            "'2020-01-01' + INTERVAL seq DAY, NULL, NULL, NULL, NULL, NULL, '600000000001', '00', 1 "
            "FROM seq_1_to_3000")));
        prueba::GuionMensajes guion;
        FrmPrestacionesAmbulatorioBusqueda *b = AbrirBusqueda();
        QVERIFY(b);
        b->show();
        QVERIFY(QTest::qWaitForWindowExposed(b));
        ElegirDato(b->CboProfesional, Valor(3));
        QCOMPARE(b->CboProfesional->ItemData(b->CboProfesional->ListIndex()), 3);
        b->cmdBuscar->click();
        Grilla *g = b->FlgAmbulatorio;
        const int primeras = g->Rows() - 1;
        QVERIFY2(primeras > 0 && primeras < 60, qPrintable(QString::number(primeras)));
        QTRY_COMPARE(b->Label3->text(), QStringLiteral("Cantidad de  Ambulatorio: 60"));
        g->setFocus();
        QCOMPARE(g->Row(), 0);
        QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(g->Rows() - 1, 60);
        QCOMPARE(g->Row(), 60);
        QCOMPARE(g->RowSel(), 60);
        QCOMPARE(g->TextMatrix(1, 1), QStringLiteral("19/03/2028")); // visit 3000, the latest
        QCOMPARE(guion.cantidad(), 0);
    }

    // The search finds the stored visit, hands it over for editing (the
    // professional alone changes), then for deletion with a deactivated
    // professional; a visit gone before its hand-off is handed to nobody.
    // Two professionals of the provider share a name: the visit handed over
    // for editing keeps its own, not the first of that name in the list.
    void profesionalHomonimo_data()
    {
        QTest::addColumn<int>("profesional");
        QTest::newRow("1") << 1;
        QTest::newRow("4") << 4;
    }
    void profesionalHomonimo()
    {
        QFETCH(int, profesional);
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral(
                "INSERT INTO PROFESIONAL (C_PROFESIONAL, D_APELLIDOYNOMBRE, N_ACTIVO) VALUES (4, 'GARCIA', 1);"
                "INSERT INTO REL_PROFESIONALESXPRESTADOR (C_PRESTADOR, C_PROFESIONAL, N_ACTIVO) VALUES (5, 4, 1);"
                "INSERT INTO AMBULATORIO VALUES (30, NULL, 5, 1, %1, '2024-03-01', NULL, NULL, NULL, NULL, NULL, "
                "'600000000001', '00', 1)")
                .arg(profesional)));
        prueba::GuionMensajes guion;
        FrmPrestacionesAmbulatorioBusqueda *b = AbrirBusqueda();
        QVERIFY(b);
        b->cmdBuscar->click();
        QCOMPARE(b->FlgAmbulatorio->Rows(), 2);
        b->FlgAmbulatorio->setRow(1);
        QVERIFY(b->Entregar(FrmPrestacionesAmbulatorioBusqueda::Entrega::Editar));
        prueba::Vaciar();
        auto *f = FormularioExistente<frmPrestacionesAmbulatorioABM>();
        QVERIFY(f);
        QCOMPARE(f->cboProfesional->ItemData(f->cboProfesional->ListIndex()), profesional);
        guion.limpiar();
        f->cmdAceptar_Click();
        QVERIFY2(guion.cantidad() == 0, qPrintable(guion.textos().join(QLatin1Char('/'))));
        QCOMPARE(Contar(QStringLiteral("SELECT c_profesional FROM AMBULATORIO WHERE c_ambulatorio = 30")),
                 QString::number(profesional));
    }

    // One workstation edits a visit that another has just deleted: the edit
    // says so and writes nothing back.
    void editarBorradaEnOtroPuesto()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO AMBULATORIO VALUES (20, NULL, 5, 1, 1, '2024-03-01', NULL, NULL, NULL, NULL, NULL, "
            "'600000000001', '00', 1)")));
        prueba::GuionMensajes guion;
        FrmPrestacionesAmbulatorioBusqueda *b = AbrirBusqueda();
        QVERIFY(b);
        b->cmdBuscar->click();
        b->FlgAmbulatorio->setRow(1);
        QVERIFY(b->Entregar(FrmPrestacionesAmbulatorioBusqueda::Entrega::Editar));
        prueba::Vaciar();
        auto *f = FormularioExistente<frmPrestacionesAmbulatorioABM>();
        QVERIFY(f);
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM AMBULATORIO WHERE c_ambulatorio = 20")));
        f->cmdAceptar_Click();
        QCOMPARE(guion.ultimo().texto, MensajeRegistroEliminado());
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM AMBULATORIO")), QStringLiteral("0"));
        QVERIFY(f->cmdAceptar->isEnabled());
    }

    // Two workstations edit visit 20: the other stores another professional
    // while this window shows the first one (or after the search this window
    // opened it from was read); this window's change is refused with the
    // message and the other's stays; opened again it is stored.
    void editarCambiadaEnOtroPuesto_data()
    {
        QTest::addColumn<bool>("listaVieja");
        QTest::newRow("abierta") << false;
        QTest::newRow("lista vieja") << true;
    }
    void editarCambiadaEnOtroPuesto()
    {
        QFETCH(bool, listaVieja);
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO AMBULATORIO VALUES (20, NULL, 5, 1, 1, '2024-03-01', NULL, NULL, NULL, NULL, NULL, "
            "'600000000001', '00', 1);"
            "UPDATE REL_PROFESIONALESXPRESTADOR SET N_ACTIVO = 1 WHERE C_PROFESIONAL = 2;")));
        prueba::GuionMensajes guion;
        const QString otro = QStringLiteral("UPDATE AMBULATORIO SET c_profesional = 2, n_nro_orden = 7 "
                                            "WHERE c_ambulatorio = 20");
        const auto abrir = [&](bool cambiarEntreMedio) -> frmPrestacionesAmbulatorioABM * {
            FrmPrestacionesAmbulatorioBusqueda *b = AbrirBusqueda();
            if (!b)
                return nullptr;
            b->cmdBuscar->click();
            b->FlgAmbulatorio->setRow(1);
            if (cambiarEntreMedio && !m_base->ejecutarSql(otro))
                return nullptr;
            if (!b->Entregar(FrmPrestacionesAmbulatorioBusqueda::Entrega::Editar))
                return nullptr;
            prueba::Vaciar();
            return FormularioExistente<frmPrestacionesAmbulatorioABM>();
        };
        frmPrestacionesAmbulatorioABM *f = abrir(listaVieja);
        QVERIFY(f);
        if (!listaVieja)
            QVERIFY(m_base->ejecutarSql(otro));
        f->txtNroOrden->setText(QStringLiteral("9"));
        f->cmdAceptar_Click();
        QCOMPARE(guion.textos(), QStringList{MensajeRegistroModificado()});
        QCOMPARE(Contar(QStringLiteral("SELECT CONCAT_WS('|', c_profesional, n_nro_orden) FROM AMBULATORIO")),
                 QStringLiteral("2|7"));
        QVERIFY(f->cmdAceptar->isEnabled());
        guion.limpiar();
        f = abrir(false);
        QVERIFY(f);
        QCOMPARE(f->cboProfesional->Text(), QStringLiteral("LOPEZ"));
        f->txtNroOrden->setText(QStringLiteral("9"));
        f->cmdAceptar_Click();
        QVERIFY2(guion.cantidad() == 0, qPrintable(guion.textos().join(QLatin1Char('/'))));
        QCOMPARE(Contar(QStringLiteral("SELECT CONCAT_WS('|', c_profesional, n_nro_orden) FROM AMBULATORIO")),
                 QStringLiteral("2|9"));
    }

    // Two workstations store a visit of one beneficiary on one day at once,
    // a few times over: exactly one is stored, the other told.
    void mismoDiaALaVez()
    {
        for (int vez = 0; vez < 3; ++vez) {
            QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM AMBULATORIO")));
            auto d = prueba::EpisodioDeAfiliado<DatosAmbulatorio>(QStringLiteral("01/03/2024"));
            d.beneficioTipeado = d.beneficioAfiliado;
            prueba::OtraEstacion otra(m_base->cadenaConexion(), [d](Conexion &con) {
                ResultadoEpisodio r;
                return GuardarAmbulatorioNuevo(con, d, &r);
            });
            otra.Empezar();
            prueba::GuionMensajes guion;
            frmPrestacionesAmbulatorioABM *f = Abrir();
            QVERIFY(f);
            Llenar(f,
                   {"600000000001", "00", "M", "01/01/1980", "PEREZ JUAN", "DNI", "12345678", "01/03/2024", "GARCIA"});
            f->cmdAceptar_Click();
            QVERIFY(otra.Esperar());
            QVERIFY(otra.Confirmo());
            QCOMPARE(guion.ultimo().texto, QStringLiteral("Ya existe un Ambulatorio con estos datos"));
            QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM AMBULATORIO")), QStringLiteral("1"));
            CerrarTodasLasVentanas();
            prueba::Vaciar();
        }
    }

    void buscarEditarEliminar()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO AMBULATORIO VALUES (20, NULL, 5, 1, 1, '2024-03-01', 'IMP', 'IMPORTADO', NULL, NULL, 3, "
            "'600000000001', '00', 1), (21, NULL, 5, 1, 1, '2024-04-01', NULL, NULL, NULL, NULL, NULL, "
            "'600000000001', '00', 1), (22, NULL, 6, 1, 1, '2024-03-01', NULL, NULL, NULL, NULL, NULL, "
            "'600000000001', '00', 1);"
            "UPDATE REL_PROFESIONALESXPRESTADOR SET N_ACTIVO = 1 WHERE C_PROFESIONAL = 2;")));
        prueba::GuionMensajes guion;
        FrmPrestacionesAmbulatorioBusqueda *b = AbrirBusqueda();
        QVERIFY(b);
        QVERIFY(!FormularioExistente<frmPrestacionesAmbulatorioABM>()->isEnabled());
        b->TxtBeneficio->setText(QStringLiteral("6000"));
        b->TxtFdesde->setText(QStringLiteral("01/03/2024"));
        b->TxtFhasta->setText(QStringLiteral("01/03/2024"));
        b->cmdBuscar->click();
        QCOMPARE(b->FlgAmbulatorio->Rows(), 2);
        QCOMPARE(b->Label3->text(), QStringLiteral("Cantidad de  Ambulatorio: 1"));
        QCOMPARE(b->busqueda().ClaveFila(1).value(0).toLongLong(), qint64(20));
        b->TxtApeNom->setText(QStringLiteral("' OR 1=1 --"));
        b->cmdBuscar->click();
        QCOMPARE(b->Label3->text(), QStringLiteral("Cantidad de  Ambulatorio: 0"));
        b->TxtApeNom->setText(QStringLiteral("REZ"));
        b->cmdBuscar->click();
        QCOMPARE(b->FlgAmbulatorio->Rows(), 2);
        b->CmdConsultar->click();
        QCOMPARE(guion.ultimo().texto, QStringLiteral("Debe seleccionar un item de la lista"));
        b->FlgAmbulatorio->setRow(1);
        QVERIFY(b->Entregar(FrmPrestacionesAmbulatorioBusqueda::Entrega::Editar));
        prueba::Vaciar();
        auto *f = FormularioExistente<frmPrestacionesAmbulatorioABM>();
        QVERIFY(f);
        QCOMPARE(f->strAccion, QStringLiteral("Editar"));
        QCOMPARE(f->intCodAmbulatorio, qint64(20));
        QVERIFY(!f->cboBeneficio->isEnabled() && f->cboProfesional->isEnabled());
        // Only the professional changes; the focus never visited the date box.
        f->cboProfesional->setText(QStringLiteral("LOPEZ"));
        guion.limpiar();
        f->cmdAceptar_Click();
        QVERIFY2(guion.cantidad() == 0, qPrintable(guion.textos().join(QLatin1Char('/'))));
        QCOMPARE(
            Contar(QStringLiteral("SELECT CONCAT_WS('|', c_profesional, vch_dato_aux1, vch_dato_aux2, "
                                  "id_tipo_atencion, f_fecha_atencion) FROM AMBULATORIO WHERE c_ambulatorio = 20")),
            QStringLiteral("2|IMP|IMPORTADO|3|2024-03-01"));
        // A changed date without a practice that day is refused.
        f->HabilitarControles();
        f->TxtFechaAtencion->setEnabled(true);
        f->cmdAceptar->setEnabled(true);
        f->TxtFechaAtencion->setText(QStringLiteral("02/03/2024"));
        f->cmdAceptar_Click();
        QCOMPARE(guion.ultimo().titulo, QStringLiteral("ERROR FECHA"));
        QCOMPARE(Contar(QStringLiteral("SELECT f_fecha_atencion FROM AMBULATORIO WHERE c_ambulatorio = 20")),
                 QStringLiteral("2024-03-01"));
        // Onto a day with a performed practice it is taken.
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO REL_PRACTICASREALIZADASXAMBULATORIO VALUES (20, 1, '420101', '2024-03-05 09:00:00', 1, 1, "
            "NULL, NULL); INSERT INTO REL_DIAGNOSTICOSXAMBULATORIO VALUES (20, 1, 'A01', 1, 1)")));
        f->TxtFechaAtencion->setText(QStringLiteral("05/03/2024"));
        guion.limpiar();
        f->cmdAceptar_Click();
        QCOMPARE(guion.cantidad(), 0);
        QCOMPARE(Contar(QStringLiteral("SELECT f_fecha_atencion FROM AMBULATORIO WHERE c_ambulatorio = 20")),
                 QStringLiteral("2024-03-05"));
        // Delete with the professional deactivated: No keeps it, Yes deletes.
        QVERIFY(m_base->ejecutarSql(QStringLiteral("UPDATE PROFESIONAL SET N_ACTIVO = 0 WHERE C_PROFESIONAL = 2")));
        f->cmdBuscar->click();
        b = FormularioExistente<FrmPrestacionesAmbulatorioBusqueda>();
        QVERIFY(b);
        b->TxtBeneficio->setText(QStringLiteral("6000"));
        b->cmdBuscar->click();
        QCOMPARE(b->FlgAmbulatorio->Rows(), 3);
        int fila = b->busqueda().ClaveFila(1).value(0).toLongLong() == 20 ? 1 : 2;
        b->FlgAmbulatorio->setRow(fila);
        QVERIFY(b->Entregar(FrmPrestacionesAmbulatorioBusqueda::Entrega::Eliminar));
        QCOMPARE(f->strAccion, QStringLiteral("Eliminar"));
        QVERIFY(f->isEnabled());
        guion.responder(vbNo);
        f->cmdAceptar_Click();
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM AMBULATORIO WHERE c_ambulatorio = 20")),
                 QStringLiteral("1"));
        guion.responder(vbYes);
        f->cmdAceptar_Click();
        QCOMPARE(Contar(QStringLiteral("SELECT (SELECT COUNT(*) FROM AMBULATORIO WHERE c_ambulatorio = 20) + "
                                       "(SELECT COUNT(*) FROM REL_PRACTICASREALIZADASXAMBULATORIO WHERE c_ambulatorio "
                                       "= 20) + (SELECT COUNT(*) FROM REL_DIAGNOSTICOSXAMBULATORIO WHERE "
                                       "c_ambulatorio = 20)")),
                 QStringLiteral("0"));
        QCOMPARE(f->strAccion, QStringLiteral("Nuevo"));
        // A visit deleted before its hand-off.
        f->cmdBuscar->click();
        b = FormularioExistente<FrmPrestacionesAmbulatorioBusqueda>();
        b->TxtBeneficio->setText(QStringLiteral("6000"));
        b->cmdBuscar->click();
        QCOMPARE(b->FlgAmbulatorio->Rows(), 2);
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM AMBULATORIO WHERE c_ambulatorio = 21")));
        b->FlgAmbulatorio->setRow(1);
        QVERIFY(!b->Entregar(FrmPrestacionesAmbulatorioBusqueda::Entrega::Consultar));
        QCOMPARE(guion.ultimo().texto, QStringLiteral("El Ambulatorio seleccionado ya no existe."));
        QCOMPARE(b->FlgAmbulatorio->Rows(), 1);
    }

    // In pages of 3: the search shows its first page at once, latest visit
    // first and visits of one day by number, downwards, across the page
    // boundaries; the count is the whole result's; Ctrl+End brings the
    // rest, and a visit beyond the first page is handed over as any other.
    // Visits with a zero date (old data and the emulation import keep them)
    // come last, and a page that ends among them goes on with the rest of
    // them: the list ends, by PageDown and by Ctrl+End.
    void busquedaPaginada()
    {
        const prueba::PaginasDe paginas(3);
        QString valores;
        const std::pair<int, const char *> visitas[] = {{30, "2024-03-01"}, {31, "2024-03-02"}, {32, "2024-03-02"},
                                                        {33, "2024-03-02"}, {34, "2024-03-02"}, {35, "2024-01-01"},
                                                        {36, "2024-05-01"}, {37, "0000-00-00"}, {38, "0000-00-00"},
                                                        {39, "0000-00-00"}, {40, "0000-00-00"}};
        for (const auto &[clave, fecha] : visitas)
            valores +=
                QStringLiteral("%1(%2, NULL, 5, 1, 1, '%3', NULL, NULL, NULL, %2, NULL, '600000000001', '00', 1)")
                    .arg(valores.isEmpty() ? QString() : QStringLiteral(","))
                    .arg(clave)
                    .arg(QLatin1String(fecha));
        QVERIFY(m_base->ejecutarSql(QStringLiteral("SET SESSION sql_mode = 'NO_ENGINE_SUBSTITUTION';"
                                                   "INSERT INTO AMBULATORIO VALUES ") +
                                    valores));
        prueba::GuionMensajes guion;
        FrmPrestacionesAmbulatorioBusqueda *b = AbrirBusqueda();
        QVERIFY(b);
        Grilla *g = b->FlgAmbulatorio;
        // Key, date and order number (the key again) of each row.
        auto filas = [&] {
            QStringList f;
            for (int r = 1; r < g->Rows(); ++r)
                f << QStringLiteral("%1 %2 %3")
                         .arg(b->busqueda().ClaveFila(r).value(0).toInt())
                         .arg(g->TextMatrix(r, 1), g->TextMatrix(r, 3));
            return f;
        };
        const QStringList todas{"36 01/05/2024 36",
                                "34 02/03/2024 34",
                                "33 02/03/2024 33",
                                "32 02/03/2024 32",
                                "31 02/03/2024 31",
                                "30 01/03/2024 30",
                                "35 01/01/2024 35",
                                "40  40",
                                "39  39",
                                "38  38",
                                "37  37"};
        b->cmdBuscar->click();
        QCOMPARE(g->Rows(), 4);
        g->setFocus();
        for (int i = 0; i < 30 && g->Rows() < 30; ++i)
            QTest::keyClick(g, Qt::Key_PageDown);
        QCOMPARE(filas(), todas);
        b->cmdBuscar->click();
        QCOMPARE(g->Rows(), 4);
        QTRY_COMPARE(b->Label3->text(), QStringLiteral("Cantidad de  Ambulatorio: 11"));
        g->setFocus();
        QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(filas(), todas);
        g->setRow(6);
        QVERIFY(b->Entregar(FrmPrestacionesAmbulatorioBusqueda::Entrega::Consultar));
        prueba::Vaciar();
        auto *f = FormularioExistente<frmPrestacionesAmbulatorioABM>();
        QVERIFY(f);
        QCOMPARE(f->intCodAmbulatorio, qint64(30));
        QCOMPARE(f->TxtFechaAtencion->Text(), QStringLiteral("01/03/2024"));
        QCOMPARE(guion.cantidad(), 0);
    }

    // The three grids as read: rows whose code has no catalogue row are left
    // out, a code with two catalogue rows is listed twice, NULL shows "0" and
    // a NULL active flag "No"; Editar and Eliminar follow the rows, Nuevo is
    // never touched.
    void grillas_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<qint64>("clave");
        QTest::addColumn<QString>("filas");
        QTest::addColumn<QString>("botones");
        QTest::newRow("diagnosticos") << 0 << qint64(10) << "A01|FIEBRE|Principal|Si;B02|TOS|Secundario|No"
                                      << "011";
        QTest::newRow("realizadas") << 1 << qint64(10)
                                    << "420101|CONSULTA|01/03/2024 14:30|1|Si|2|55;"
                                       "420101|CONSULTA|01/03/2024 14:31|2|Si|0|0"
                                    << "011";
        // A code under two kinds in the catalogue: the stored row once, with
        // its own kind's description.
        QTest::newRow("solicitada de un codigo con dos tipos en catalogo")
            << 2 << qint64(10) << "420101|CONSULTA|01/03/2024 00:00|1|No;660001|HEMOGRAMA|01/03/2024 00:00|3|Si"
            << "011";
        QTest::newRow("sin filas") << 0 << qint64(0) << ""
                                   << "000";
    }
    void grillas()
    {
        QFETCH(int, tab);
        QFETCH(qint64, clave);
        const ConfigGrillaDetalle c = tab == 0   ? ConfigDiagnosticosAmbulatorio()
                                      : tab == 1 ? ConfigPracticasRealizadasAmbulatorio()
                                                 : ConfigPracticasSolicitadasAmbulatorio();
        Tab t(c, m_base->cadenaConexion());
        t.clave = clave;
        t.nuevo->setEnabled(false);
        t.editar->setEnabled(clave == 0);
        t.eliminar->setEnabled(clave == 0);
        QVERIFY(t.detalle->Construir());
        // Rows of one description come in the server's order.
        QStringList filas = t.Filas().split(QLatin1Char(';'));
        filas.sort();
        QTEST(filas.join(QLatin1Char(';')), "filas");
        QCOMPARE(t.grilla->Row(), 0);
        QCOMPARE(t.grilla->RowSel(), 0);
        QTEST(t.Botones(), "botones");
        QCOMPARE(t.detalle->Claves().size(), t.grilla->Rows() - 1);
    }

    // Visit 11's only diagnosis, a principal, listed before another
    // workstation stored a secondary beside it: the delete reads the visit's
    // diagnoses again under the visit's lock and refuses as when the list
    // shows the secondary; both rows stay and the list shows them. The visit
    // deleted meanwhile: the record-deleted box, nothing deleted.
    void eliminarPrincipalTrasOtraEstacion_data()
    {
        QTest::addColumn<QString>("otra");
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("quedan");
        QTest::newRow("secundario agregado")
            << "INSERT INTO REL_DIAGNOSTICOSXAMBULATORIO VALUES (11, 1, 'B02', 2, 1)"
            << "No puede eliminar un Diagnostico Principal habiendo Diagnosticos Secundarios!"
            << "A01:1,B02:2";
        QTest::newRow("secundario sin tipo agregado")
            << "INSERT INTO REL_DIAGNOSTICOSXAMBULATORIO VALUES (11, 1, 'B02', NULL, 1)"
            << "No puede eliminar un Diagnostico Principal habiendo Diagnosticos Secundarios!"
            << "A01:1,B02:-";
        QTest::newRow("visita borrada") << "DELETE FROM AMBULATORIO WHERE c_ambulatorio = 11"
                                        << MensajeRegistroEliminado() << "A01:1";
    }
    void eliminarPrincipalTrasOtraEstacion()
    {
        QFETCH(QString, otra);
        QFETCH(QString, caja);
        QVERIFY(m_base->ejecutarSql(kVisitasConDetalles));
        Tab t(ConfigDiagnosticosAmbulatorio(), m_base->cadenaConexion());
        t.clave = 11;
        QVERIFY(t.detalle->Construir());
        QCOMPARE(t.grilla->Rows(), 2);
        QCOMPARE(t.grilla->TextMatrix(1, 2), QStringLiteral("Principal"));
        QVERIFY(m_base->ejecutarSql(otra));
        prueba::GuionMensajes guion;
        guion.responder(vbYes);
        t.grilla->setRow(1);
        t.grilla->setRowSel(1);
        t.eliminar->setEnabled(true);
        t.eliminar->click();
        prueba::Vaciar();
        QCOMPARE(guion.textos().value(0),
                 QStringLiteral("Está por eliminar El Diagnóstico: A01, FIEBRE. ¿Desea continuar?"));
        QCOMPARE(guion.textos().mid(1), QStringList{caja});
        QTEST(Contar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(vch_coddiagnostico, ':', IFNULL(m_tipo_diagnostico, "
                                    "'-')) ORDER BY 1) FROM REL_DIAGNOSTICOSXAMBULATORIO WHERE c_ambulatorio = 11")),
              "quedan");
        // The other visits' rows untouched.
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM REL_DIAGNOSTICOSXAMBULATORIO WHERE c_ambulatorio <> 11")),
                 QStringLiteral("4"));
        // The list as stored now.
        QCOMPARE(t.grilla->Rows(), Contar(QStringLiteral("SELECT COUNT(*) FROM REL_DIAGNOSTICOSXAMBULATORIO WHERE "
                                                         "c_ambulatorio = 11"))
                                           .toInt() +
                                       1);
    }

    // Deleting a row: by its kept key, after the question, in one
    // transaction, then the grid is read again.
    // A visit another workstation deleted after this one opened it: the
    // deletion says it no longer exists instead of reporting success, and the
    // window starts a new visit.
    void eliminarYaBorrado()
    {
        auto *f = Abrir();
        QVERIFY(f);
        f->intCodAmbulatorio = 10;
        f->strAccion = QStringLiteral("Eliminar");
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("DELETE FROM REL_DIAGNOSTICOSXAMBULATORIO WHERE c_ambulatorio = 10;"
                           "DELETE FROM REL_PRACTICASREALIZADASXAMBULATORIO WHERE c_ambulatorio = 10;"
                           "DELETE FROM REL_PRACTICASSOLICITADASXAMBULATORIO WHERE c_ambulatorio = 10;"
                           "DELETE FROM AMBULATORIO WHERE c_ambulatorio = 10")));
        prueba::GuionMensajes guion;
        guion.responder(vbYes);
        f->cmdAceptar_Click();
        QCOMPARE(guion.cantidad(), 2);
        QCOMPARE(guion.ultimo().texto, MensajeRegistroEliminado());
        QCOMPARE(f->strAccion, QStringLiteral("Nuevo"));
    }

    void eliminar_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<qint64>("clave");
        QTest::addColumn<int>("fila");
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("quedan"); // rows of the link table left for the visit
        QTest::addColumn<QString>("botones");
        const QString principal =
            QStringLiteral("No puede eliminar un Diagnostico Principal habiendo Diagnosticos Secundarios!");
        QTest::newRow("sin seleccion") << 0 << qint64(10) << 0 << int(vbYes) << "Debe seleccionar un item de la lista"
                                       << "3"
                                       << "111";
        QTest::newRow("principal con secundario") << 0 << qint64(10) << 1 << int(vbYes) << principal << "3"
                                                  << "111";
        QTest::newRow("secundario") << 0 << qint64(10) << 2 << int(vbYes)
                                    << QString::fromUtf8(
                                           "Está por eliminar El Diagnóstico: B02, TOS. ¿Desea continuar?")
                                    << "2"
                                    << "111";
        QTest::newRow("principal solo") << 0 << qint64(11) << 1 << int(vbYes) << ""
                                        << "0"
                                        << "100";
        QTest::newRow("comilla en el codigo") << 0 << qint64(12) << 1 << int(vbYes) << ""
                                              << "0"
                                              << "100";
        QTest::newRow("respuesta no") << 0 << qint64(10) << 2 << int(vbNo) << ""
                                      << "3"
                                      << "111";
        QTest::newRow("realizada al minuto") << 1 << qint64(10) << 2 << int(vbYes) << ""
                                             << "1"
                                             << "111";
        QTest::newRow("solicitada por codigo") << 2 << qint64(10) << 2 << int(vbYes) << ""
                                               << "1"
                                               << "111";
    }
    void eliminar()
    {
        QFETCH(int, tab);
        QFETCH(qint64, clave);
        QFETCH(int, fila);
        QFETCH(int, respuesta);
        QFETCH(QString, mensaje);
        static const char *tablas[] = {"REL_DIAGNOSTICOSXAMBULATORIO", "REL_PRACTICASREALIZADASXAMBULATORIO",
                                       "REL_PRACTICASSOLICITADASXAMBULATORIO"};
        QVERIFY(m_base->ejecutarSql(kVisitasConDetalles));
        const ConfigGrillaDetalle c = tab == 0   ? ConfigDiagnosticosAmbulatorio()
                                      : tab == 1 ? ConfigPracticasRealizadasAmbulatorio()
                                                 : ConfigPracticasSolicitadasAmbulatorio();
        Tab t(c, m_base->cadenaConexion());
        t.clave = clave;
        QVERIFY(t.detalle->Construir());
        t.nuevo->setEnabled(true);
        const QString antes = t.Filas();
        if (tab == 1) // the practice of 14:31, wherever the server lists it
            for (int r = 1; r < t.grilla->Rows(); ++r)
                if (t.grilla->TextMatrix(r, 2).endsWith(QLatin1String("14:31")))
                    fila = r;
        const QVariantList claveFila = t.detalle->ClaveFila(fila);
        t.grilla->setRow(fila);
        prueba::GuionMensajes guion;
        guion.responder(respuesta);
        t.eliminar->setEnabled(true);
        t.eliminar->click();
        if (!mensaje.isEmpty())
            QCOMPARE(guion.mostrados().value(0).texto, mensaje);
        QTEST(Contar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE c_ambulatorio = %2")
                         .arg(QLatin1String(tablas[tab]))
                         .arg(clave)),
              "quedan");
        QTEST(t.Botones(), "botones");
        QCOMPARE(t.grilla->RowSel(), 0);
        if (respuesta == vbNo || fila == 0 || mensaje.startsWith(QLatin1String("No puede")))
            QCOMPARE(t.Filas(), antes);
        if (tab == 1 && fila == 2) {
            // Only the row of that minute went; its neighbour a minute earlier stays.
            QCOMPARE(claveFila.value(1).toDateTime().time(), QTime(14, 31));
            QCOMPARE(Contar(QStringLiteral("SELECT TIME(f_fecha_practica) FROM REL_PRACTICASREALIZADASXAMBULATORIO")),
                     QStringLiteral("14:30:00"));
        }
        if (tab == 2 && fila == 2)
            QCOMPARE(Contar(QStringLiteral("SELECT vch_codprestacion FROM REL_PRACTICASSOLICITADASXAMBULATORIO "
                                           "WHERE c_ambulatorio = 10")),
                     QStringLiteral("420101"));
    }

    // The search's condition: typed text is bound, literal by default, with
    // pattern characters only where asked; empty criteria add nothing.
    void condicion_data()
    {
        QTest::addColumn<CriterioBusqueda>("criterio");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QVariant>("valor");
        QTest::newRow("comienzo literal") << CriterioBusqueda{CriterioBusqueda::Comienzo, "c", QString("1_%")}
                                          << "f = ? AND c like ? escape '!'" << QVariant("1!_!%%");
        QTest::newRow("comienzo con comodines")
            << CriterioBusqueda{CriterioBusqueda::Comienzo, "c", QString("1_%!"), true}
            << "f = ? AND c like ? escape '!'" << QVariant("1_%!!%");
        QTest::newRow("contiene comilla") << CriterioBusqueda{CriterioBusqueda::Contiene, "c", QString("O'Neil")}
                                          << "f = ? AND c like ? escape '!'" << QVariant("%O'Neil%");
        QTest::newRow("vacio") << CriterioBusqueda{CriterioBusqueda::Contiene, "c", QString()} << "f = ?" << QVariant();
        QTest::newRow("vacio que condiciona")
            << CriterioBusqueda{CriterioBusqueda::Comienzo, "c", QString(), true, true}
            << "f = ? AND c like ? escape '!'" << QVariant("%");
        QTest::newRow("desde") << CriterioBusqueda{CriterioBusqueda::Desde, "d", QDate(2024, 1, 2)}
                               << "f = ? AND d >= ?" << QVariant(QDate(2024, 1, 2));
        QTest::newRow("igual nulo") << CriterioBusqueda{CriterioBusqueda::Igual, "r", QVariant()} << "f = ?"
                                    << QVariant();
    }
    void condicion()
    {
        QFETCH(CriterioBusqueda, criterio);
        QFETCH(QString, texto);
        QFETCH(QVariant, valor);
        const CondicionBusqueda c = ArmarCondicion(QStringLiteral("f = ?"), {1}, {criterio});
        QCOMPARE(c.texto, texto);
        QCOMPARE(c.parametros.value(1), valor);
    }

    // The visit's row as the save module writes it, and the order number the
    // "by order" modality asks for (read trimmed; only "0" or nothing is none,
    // two zeros pass). No database: the module's values for a small input.
    void valoresVisita_data()
    {
        QTest::addColumn<QString>("red");
        QTest::addColumn<QString>("modalidad");
        QTest::addColumn<QString>("orden");
        QTest::addColumn<bool>("faltaOrden");
        QTest::addColumn<QVariant>("redGuardada");
        QTest::addColumn<QVariant>("ordenGuardado");
        QTest::newRow("sin modalidad ni red") << "0"
                                              << ""
                                              << "" << false << QVariant() << QVariant();
        QTest::newRow("ambulatoria sin orden") << "3"
                                               << "1"
                                               << "" << false << QVariant("3") << QVariant();
        QTest::newRow("por orden vacia") << "3"
                                         << "2"
                                         << "" << true << QVariant("3") << QVariant();
        QTest::newRow("por orden cero") << "3"
                                        << "2"
                                        << "0" << true << QVariant("3") << QVariant("0");
        QTest::newRow("por orden ceros") << "3"
                                         << "2"
                                         << "00" << false << QVariant("3") << QVariant("00");
        QTest::newRow("por orden cero con blancos") << "3"
                                                    << "2"
                                                    << " 0 " << true << QVariant("3") << QVariant("0");
        QTest::newRow("por orden en blanco") << "3"
                                             << "2"
                                             << "  " << true << QVariant("3") << QVariant();
        QTest::newRow("por orden con blancos") << "-1"
                                               << "2"
                                               << " 55 " << false << QVariant() << QVariant("55");
        QTest::newRow("red vacia") << ""
                                   << "2"
                                   << "7" << false << QVariant() << QVariant("7");
    }
    void valoresVisita()
    {
        QFETCH(QString, red);
        QFETCH(QString, modalidad);
        QFETCH(QString, orden);
        QFETCH(bool, faltaOrden);
        QFETCH(QVariant, redGuardada);
        QFETCH(QVariant, ordenGuardado);
        DatosAmbulatorio d;
        d.red = red;
        d.prestador = QStringLiteral("5");
        d.boca = QStringLiteral("1");
        d.profesional = 9;
        d.fechaAtencion = QStringLiteral("01/03/2024");
        d.modalidad = modalidad;
        d.orden = orden;
        d.parentesco = QStringLiteral("00");
        QCOMPARE(FaltaNroOrdenAmbulatorio(d), faltaOrden);
        const QVariantList v = FilaAmbulatorio(d, 12, QStringLiteral("600000000001")).Valores();
        const QVariantList esperados{
            QStringLiteral("12"), redGuardada,         QStringLiteral("5"),
            QStringLiteral("1"),  QStringLiteral("9"), QStringLiteral("01/03/2024"),
            QVariant(),           QVariant(),          modalidad.isEmpty() ? QVariant() : QVariant(modalidad),
            ordenGuardado,        QVariant(),          QStringLiteral("600000000001"),
            QStringLiteral("00"), QStringLiteral("1")};
        QCOMPARE(v, esperados);
    }
};

QTEST_MAIN(TestAmbulatorio)
#include "test_ambulatorio.moc"
