#include "beneficiaries/copiaafiliado.h"
#include "beneficiaries/ventanasbeneficiarios.h"
#include "core/conexion.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/registroleido.h"
#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/combo.h"
#include "core/ui/grilla.h"
#include "core/ui/servicios.h"
#include "core/ui/ventanaspornombre.h"
#include "core/valores.h"
#include "services/medication/frmplanm.h"
#include "services/medication/frmpsiquiatriaambmedic.h"
#include "services/medication/ventanasmedicacion.h"
#include "services/psych_outpatient/datospsiambulatorio.h"
#include "services/psych_outpatient/frmpsiquiatriaambdiagnosticos.h"
#include "services/psych_outpatient/frmpsiquiatriaambpracreal.h"
#include "services/psych_outpatient/frmpsiquiatriaambpracsol.h"
#include "services/psych_outpatient/frmpsiquiatriaambulatorioabm.h"
#include "services/psych_outpatient/frmpsiquiatriaambulatoriobusqueda.h"
#include "services/shared/grilladetalle.h"
#include "services/shared/parcodigo.h"
#include "security/funciones.h"
#include "tests/support/arranque.h"
#include "tests/support/asignacion.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/commitcortado.h"
#include "tests/support/episodioafiliado.h"
#include "tests/support/guion.h"
#include "tests/support/otraestacion.h"
#include "tests/support/paginas.h"
#include "tests/support/registroservicio.h"
#include "tests/support/textostipeados.h"
#include "tests/support/ventanas.h"

#include <QDir>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include <optional>

#include <functional>

using namespace vrd;

class TestPsiAmbulatorio : public QObject {
    Q_OBJECT

    std::unique_ptr<prueba::BaseDePrueba> m_base;
    QMainWindow m_principal;

    // Provider 5, point of care 1, one active professional (1); beneficiary
    // 600000000001/00 stored; episode 10 from 01/05/2008 to 10/05/2008 with a
    // performed practice at 14:30 of its last day and a medication entry.
    bool Preparar()
    {
        return m_base->ejecutarSql(
            QStringLiteral(
                "DELETE FROM REL_DIAGNOSTICOSXAMBULATORIOPSI; DELETE FROM REL_PRACTICASREALIZADASXAMBULATORIOPSI;"
                "DELETE FROM REL_PRACTICASSOLICITADASXAMBULATORIOPSI; DELETE FROM MEDICACIONXAMBULATORIOPSI;"
                "DELETE FROM MEDICACION; DELETE FROM AMBULATORIOPSI; DELETE FROM AFILIADO; DELETE FROM PERSONA;"
                "DELETE FROM BENEFICIO; DELETE FROM REL_PROFESIONALESXPRESTADOR; DELETE FROM PROFESIONAL;"
                "DELETE FROM PRACTICA; DELETE FROM DIAGNOSTICO; DELETE FROM TIPO_ATENCION; DELETE FROM MODALIDAD_PRESTACION;"
                "INSERT INTO TIPO_ATENCION (id_tipo_atencion, vch_nombre) VALUES (1, 'CONSULTA'), (2, 'GUARDIA');"
                "INSERT INTO MODALIDAD_PRESTACION (id_modalidad_presta, vch_nombre, ni_activo) VALUES "
                "(1, 'Ambulatoria', 1), (2, 'Por orden de Prestacion', 1);"
                "INSERT IGNORE INTO PARENTESCO (id_parentesco, descripcion, ni_activo) VALUES ('00', 'TITULAR', 1);"
                "INSERT INTO PROFESIONAL (C_PROFESIONAL, D_APELLIDOYNOMBRE, N_ACTIVO) VALUES (1, 'GARCIA', 1);"
                "INSERT INTO REL_PROFESIONALESXPRESTADOR (C_PRESTADOR, C_PROFESIONAL, N_ACTIVO) VALUES (5, 1, 1);"
                "INSERT INTO PRACTICA (NI_CODPRESTA, VCH_CODPRESTACION, VCH_DESCRIPPRESTACION) VALUES "
                "(1, '330101', 'ENTREVISTA'), (1, '330102', 'PSICOTERAPIA'), (1, '420101', 'CONSULTA');"
                "DELETE FROM REL_PRACTICASXMODULO; DELETE FROM REL_MODULOSXPRESTADOR;"
                "INSERT INTO REL_PRACTICASXMODULO (ID_MODULO_NOMEN, VCH_CODPRESTACION) VALUES (100, '330101'), "
                "(100, '330102');"
                "INSERT INTO REL_MODULOSXPRESTADOR (C_PRESTADOR, ID_MODULO_NOMEN, N_ACTIVO) VALUES (5, 100, 1);"
                "INSERT INTO DIAGNOSTICO (NI_CODDIAGNO, VCH_CODDIAGNOSTICO, VCH_DESCRIPDIAGNOSTICO) VALUES "
                "(1, 'F32', 'DEPRESION'), (1, 'F41', 'ANSIEDAD');") +
            prueba::kAfiliadoPerez +
            QStringLiteral(
                "INSERT INTO AMBULATORIOPSI VALUES (10, NULL, 5, 1, 1, '2008-05-01', 'X', NULL, 1, NULL, 1, "
                "'600000000001', '00', '2008-05-10', NULL, 'OBS', 1);"
                "INSERT INTO REL_DIAGNOSTICOSXAMBULATORIOPSI VALUES (10, 1, 'F32', 1, 1), (10, 1, 'F41', 2, 1);"
                "INSERT INTO REL_PRACTICASREALIZADASXAMBULATORIOPSI VALUES "
                "(10, 1, '330101', '2008-05-10 14:30:00', 1, NULL, 1, 1);"
                "INSERT INTO REL_PRACTICASSOLICITADASXAMBULATORIOPSI VALUES (10, 1, '330101', '2008-05-02', 1, '0', 7, 1);"
                "INSERT INTO MEDICACION (C_MEDICACION, n_tipomedicacion, q_dosis, f_fecha_medicacion, d_hora_medicacion) "
                "VALUES (40, 2, 2.50, '2008-05-03', '08:00');"
                "INSERT INTO MEDICACIONXAMBULATORIOPSI VALUES (40, 10, 1);"));
    }

    frmPsiquiatriaAmbulatorioABM *Abrir() { return prueba::AbrirRegistro<frmPsiquiatriaAmbulatorioABM>(); }

    // The search's first episode handed over to the record for editing, as
    // the clerk's Editar does; entreMedio (false: give up) runs after the
    // search read its list and before the hand-over.
    frmPsiquiatriaAmbulatorioABM *EditarPrimeraFila(const std::function<bool()> &entreMedio = {})
    {
        auto *b = &Formulario<FrmPsiquiatriaAmbulatorioBusqueda>();
        if (!b->Cargar())
            return nullptr;
        b->ConstruirGrillaAmbulatorio();
        b->FlgAmbulatorio->setRow(1);
        b->FlgAmbulatorio->setRowSel(1);
        if (entreMedio && !entreMedio())
            return nullptr;
        if (!b->Entregar(FrmPsiquiatriaAmbulatorioBusqueda::Entrega::Editar))
            return nullptr;
        return FormularioExistente<frmPsiquiatriaAmbulatorioABM>();
    }

    QString Uno(const QString &sql) const { return m_base->fila(sql).value(0).toString(); }

    // Episode 10 on screen, in "Editar", as its search leaves it.
    frmPsiquiatriaAmbulatorioABM *Episodio()
    {
        auto *f = Abrir();
        if (!f)
            return nullptr;
        f->intCodAmbulatorio = 10;
        f->strAccion = QStringLiteral("Editar");
        f->txtFechaAtencion->setText(QStringLiteral("01/05/2008"));
        f->TxtFechaFin->setText(QStringLiteral("10/05/2008"));
        f->ConstruirGrillaDiagnostico();
        f->ConstruirGrillaPracticaR();
        f->ConstruirGrillaPracticaS();
        f->ConstruirGrillaMonodrogas();
        f->cmdNuevoDiagnosticos->setEnabled(true);
        f->cmdNuevoPracReal->setEnabled(true);
        f->cmdNuevoPracSol->setEnabled(true);
        f->cmdAceptar->setEnabled(false);
        return f;
    }

    static void Llenar(frmPsiquiatriaAmbulatorioABM *f, const QString &beneficio, const QString &parentesco,
                       const QString &inicio, int tipo, int modalidad, const QString &orden)
    {
        f->txtFechaAtencion->setText(inicio);
        f->cboTipoAtencion->setListIndex(f->cboTipoAtencion->findData(tipo));
        f->cboModPrestacion->setListIndex(f->cboModPrestacion->findData(modalidad));
        f->txtNroOrden->setText(orden);
        if (f->cboProfesional->ListIndex() < 0)
            f->cboProfesional->setListIndex(0);
        prueba::TipearAfiliado(*f, {beneficio, parentesco, "F", "01/01/1990", "GOMEZ ANA", "DNI", "222"});
    }

    static void Elegir(ParCodigo *par, const QString &codigo)
    {
        par->cboCodigo()->setText(codigo);
        par->ArmarCombo(0);
        for (int i = 0; i < par->cboCodigo()->ListCount(); ++i)
            if (par->cboCodigo()->List(i) == codigo) {
                par->cboCodigo()->setListIndex(i);
                return;
            }
    }

    QString Realizadas() const
    {
        return Uno(QStringLiteral(
            "SELECT GROUP_CONCAT(CONCAT_WS('|', vch_codprestacion, DATE_FORMAT(f_fecha_practica, '%d/%m/%Y %H:%i'), "
            "q_cantidad, ifnull(C_PROFESIONAL_SOLICITA, '')) ORDER BY f_fecha_practica SEPARATOR ';') "
            "FROM REL_PRACTICASREALIZADASXAMBULATORIOPSI WHERE c_ambulatorio = 10"));
    }

    // Selects the row of g that shows codigo in any column.
    static bool ElegirCodigo(Grilla *g, const QString &codigo)
    {
        for (int r = 1; r < g->Rows(); ++r)
            for (int c = 0; c < g->Cols(); ++c)
                if (g->TextMatrix(r, c) == codigo) {
                    g->setRowSel(r);
                    g->setRow(r);
                    return true;
                }
        return false;
    }

    static bool ListaCodigo(const Grilla *g, const QString &codigo)
    {
        for (int r = 1; r < g->Rows(); ++r)
            for (int c = 0; c < g->Cols(); ++c)
                if (g->TextMatrix(r, c) == codigo)
                    return true;
        return false;
    }

    // Episode 10's F41 deleted in a save whose COMMIT's answer is lost
    // (stored) and whose fate is left unknown, on the window f.
    static QString BorrarF41SinDestino(frmPsiquiatriaAmbulatorioABM *f, prueba::Relevo &relevo,
                                       prueba::GuionMensajes &guion)
    {
        if (!ElegirCodigo(f->flgDiagnosticos, QStringLiteral("F41")))
            return QStringLiteral("F41 not listed");
        return prueba::BorrarSinDestino(guion, relevo, [f] { f->cmdEliminarDiagnosticos->click(); });
    }

    // Episode 10's window on a relay to the test server, F41's deletion
    // left unknown (stored) in it; error says what failed, empty when so.
    struct F41SinDestino {
        explicit F41SinDestino(TestPsiAmbulatorio &t) : enRelevo(*t.m_base, QStringLiteral("VRDRED")), f(t.Episodio())
        {
            error = f ? BorrarF41SinDestino(f, enRelevo.relevo, guion) : QStringLiteral("no episode");
        }
        prueba::EnRelevo enRelevo;
        frmPsiquiatriaAmbulatorioABM *f;
        prueba::GuionMensajes guion;
        QString error;
    };

    // The names of the buttons on among botones.
    static QStringList Encendidos(const QList<QPushButton *> &botones)
    {
        QStringList r;
        for (QPushButton *boton : botones)
            if (boton->isEnabled())
                r << boton->objectName();
        return r;
    }

    // The clerk's Buscar on f, the beneficiary's episodes listed, and
    // Consultar (or como) on episodio's row: "" once handed over, else what
    // failed.
    static QString ConsultarDesdeLaBusqueda(
        frmPsiquiatriaAmbulatorioABM *f, qint64 episodio,
        FrmPsiquiatriaAmbulatorioBusqueda::Entrega como = FrmPsiquiatriaAmbulatorioBusqueda::Entrega::Consultar)
    {
        f->cmdBuscar_Click();
        auto *b = FormularioExistente<FrmPsiquiatriaAmbulatorioBusqueda>();
        if (!b)
            return QStringLiteral("no search");
        b->TxtBeneficio->setText(QStringLiteral("600000000001"));
        b->cmdBuscar->click();
        int fila = 0;
        const QStringList leidas = prueba::ClaveYCelda(b->busqueda(), b->FlgAmbulatorio, 1);
        for (int i = 0; i < leidas.size(); ++i)
            if (leidas[i].section(QLatin1Char(' '), 0, 0) == QString::number(episodio))
                fila = i + 1;
        if (fila == 0)
            return QStringLiteral("not listed: ") + leidas.join(QStringLiteral(" / "));
        b->FlgAmbulatorio->setRow(fila);
        b->FlgAmbulatorio->setRowSel(fila);
        if (!b->Entregar(como))
            return QStringLiteral("not handed over");
        prueba::Vaciar();
        return {};
    }

    // ConsultarDesdeLaBusqueda, then the window found again: "" when it
    // shows episodio, else what failed.
    static QString ConsultarYVolver(
        frmPsiquiatriaAmbulatorioABM *&f, qint64 episodio,
        FrmPsiquiatriaAmbulatorioBusqueda::Entrega como = FrmPsiquiatriaAmbulatorioBusqueda::Entrega::Consultar)
    {
        if (const QString fallo = ConsultarDesdeLaBusqueda(f, episodio, como); !fallo.isEmpty())
            return fallo;
        f = FormularioExistente<frmPsiquiatriaAmbulatorioABM>();
        if (!f)
            return QStringLiteral("the window is gone");
        if (f->intCodAmbulatorio != episodio)
            return QStringLiteral("it shows episode %1").arg(f->intCodAmbulatorio);
        return {};
    }

    // The medication tab's Editar on its first row: the editor it opened.
    static frmPsiquiatriaAmbMedic *EditarPrimeraMedicacion(frmPsiquiatriaAmbulatorioABM *f)
    {
        f->flgMedicamentos->setRow(1);
        f->flgMedicamentos->setRowSel(1);
        f->cmdEditarDetalle_Click(frmPsiquiatriaAmbulatorioABM::Medicamentos);
        return FormularioExistente<frmPsiquiatriaAmbMedic>();
    }

    // Medication entry 40 as LITIO 300 in tablets, with the catalogue rows
    // that name it.
    bool Litio300EnLaEntrada40()
    {
        return m_base->ejecutarSql(QStringLiteral(
            "DELETE FROM MONODROGA; DELETE FROM NMT_FORMA_MED; DELETE FROM NMT_MED_MONODROGA;"
            "INSERT INTO MONODROGA (C_MONODROGA, DESCRIPCION) VALUES (1, 'LITIO');"
            "INSERT INTO NMT_FORMA_MED (C_FORMA_MED, D_FORMA_MED) VALUES (10, 'COMPRIMIDO');"
            "INSERT INTO NMT_MED_MONODROGA (C_MONODROGA, C_FORMA_MED, D_POTENCIAS, NI_CODPRESTA, VCH_CODPRESTACION) "
            "VALUES (1, 10, '300', 900, 'L300');"
            "UPDATE MEDICACION SET C_MONODROGA = 1, N_TIPOMEDICACION = 0, c_forma_med = 10, D_POTENCIAS = '300' "
            "WHERE C_MEDICACION = 40;"));
    }

    // A save of another window, which learns first what became of the
    // deletion left unknown.
    bool GuardarEnOtraVentana()
    {
        auto con = AbrirConexion(m_base->cadenaConexion());
        return EjecutarGuardado(
            *con, [] { return true; }, QStringLiteral("frmOtraVentana"), QStringLiteral("1"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_base = std::make_unique<prueba::BaseDePrueba>(QStringLiteral("psiambulatorio"), prueba::OpcionesBase{true});
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        QVERIFY(m_base->ejecutarSql(QString::fromLatin1(prueba::kLugaresDeServicio)));
        QVERIFY(prueba::AbrirPrincipal(m_principal));
        RegistrarVentanasBeneficiarios();
        RegistrarVentanasPsiAmbulatorio();
        RegistrarVentanasMedicacion();
    }

    void init()
    {
        QVERIFY(Preparar());
        prueba::ValoresDeUsuario1();
    }

    void cleanup()
    {
        CerrarTodasLasVentanas();
        prueba::Vaciar();
    }

    void activacion_data()
    {
        QTest::addColumn<QString>("prestador");
        QTest::addColumn<qint64>("episodio");
        QTest::addColumn<bool>("queda");
        QTest::newRow("asignado") << "5" << qint64(0) << true;
        QTest::newRow("cero") << "0" << qint64(0) << false;
        QTest::newRow("guion") << "_" << qint64(0) << false;
        QTest::newRow("guion con episodio") << "_" << qint64(10) << true;
    }
    void activacion()
    {
        QFETCH(QString, prestador);
        QFETCH(qint64, episodio);
        QFETCH(bool, queda);
        FijarValor(&ValoresTrabajo::strPrestadorActual, prestador);
        prueba::GuionMensajes guion;
        auto &f = Formulario<frmPsiquiatriaAmbulatorioABM>();
        f.intCodAmbulatorio = episodio;
        QVERIFY(f.Cargar());
        f.Show();
        QCoreApplication::processEvents();
        prueba::Vaciar();
        QCOMPARE(FormularioExistente<frmPsiquiatriaAmbulatorioABM>() != nullptr, queda);
        QCOMPARE(guion.textos().contains(QStringLiteral("Tiene que Asignar un Prestador")), !queda);
    }

    // An accepted activation leaves the fields in their order: the tabs never
    // take the clerk's first keys.
    void tabulacion()
    {
        FijarValor(&ValoresTrabajo::strPrestadorActual, QStringLiteral("5"));
        prueba::GuionMensajes guion;
        auto &f = Formulario<frmPsiquiatriaAmbulatorioABM>();
        QVERIFY(f.Cargar());
        f.Show();
        QCoreApplication::processEvents();
        QCOMPARE(prueba::CadenaTabulacion(&f, 1), QStringList{QStringLiteral("cboProfesional")});
    }

    // The leaving checks of the start and end boxes.
    void fechas_data()
    {
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("fin");
        QTest::addColumn<bool>("saleFin"); // which box is left
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<bool>("vaciada");
        QTest::newRow("fin antes") << "10/05/2008"
                                   << "09/05/2008" << true
                                   << "La fecha de Finalizacion no puede ser menor a la fecha de Atencion!" << true;
        QTest::newRow("inicio despues") << "10/05/2008"
                                        << "09/05/2008" << false
                                        << "La fecha de Atencion no puede ser mayor a la fecha de Finalizacion!"
                                        << true;
        QTest::newRow("iguales") << "10/05/2008"
                                 << "10/05/2008" << true << "" << false;
        QTest::newRow("31 de febrero") << "10/05/2008"
                                       << "31/02/2008" << true << "Fecha Inválida." << true;
        QTest::newRow("parcial") << "10/05/2008"
                                 << "1_/05/2008" << true << "Fecha Inválida." << true;
        QTest::newRow("intacta") << "10/05/2008"
                                 << "__/__/____" << true << "" << true;
    }
    void fechas()
    {
        QFETCH(QString, inicio);
        QFETCH(QString, fin);
        QFETCH(bool, saleFin);
        QFETCH(QString, mensaje);
        QFETCH(bool, vaciada);
        auto *f = Abrir();
        QVERIFY(f);
        prueba::GuionMensajes guion;
        f->txtFechaAtencion->setText(inicio);
        f->TxtFechaFin->setText(fin);
        if (saleFin)
            f->TxtFechaFin_LostFocus();
        else
            f->txtFechaAtencion_LostFocus();
        QCOMPARE(guion.textos().join(QLatin1Char('/')), mensaje);
        QCOMPARE((saleFin ? f->TxtFechaFin : f->txtFechaAtencion)->Vacia(), vaciada);
    }

    // Alt+A pressed with the end date half typed (the box is not left, so
    // its leaving check does not run): the date's own refusal, not the
    // server's conversion error; the window stays with what was typed, the
    // episode as stored, and saves once the date is whole.
    void finAMediasConAltA()
    {
        auto *f = EditarPrimeraFila();
        QVERIFY(f);
        m_principal.show();
        QVERIFY(QTest::qWaitForWindowActive(&m_principal));
        const QString guardado = QStringLiteral("SELECT CONCAT_WS('|', COUNT(*), MIN(f_fecha_egreso), "
                                                "MIN(d_observaciones)) FROM AMBULATORIOPSI");
        const QString antes = Uno(guardado);
        prueba::GuionMensajes guion;
        f->TxtObservaciones->setText(QStringLiteral("CAMBIO"));
        auto altA = [&] {
            guion.limpiar();
            QTest::keyClick(f->TxtFechaFin, Qt::Key_A, Qt::AltModifier);
            QTRY_VERIFY(guion.cantidad() > 0 || Uno(guardado) != antes);
        };
        f->TxtFechaFin->setFocus();
        f->TxtFechaFin->Limpiar();
        f->TxtFechaFin->setCursorPosition(0);
        QTest::keyClicks(f->TxtFechaFin, QStringLiteral("111"));
        QCOMPARE(f->TxtFechaFin->Text(), QStringLiteral("11/1_/____"));
        altA();
        QCOMPARE(guion.textos(), QStringList{QStringLiteral("Fecha Inválida.")});
        prueba::Vaciar();
        QVERIFY(FormularioExistente<frmPsiquiatriaAmbulatorioABM>() == f && !f->Cerrada());
        QCOMPARE(f->TxtObservaciones->Text(), QStringLiteral("CAMBIO"));
        QVERIFY(f->TxtFechaFin->Vacia());
        QCOMPARE(Uno(guardado), antes);

        f->TxtFechaFin->setFocus();
        f->TxtFechaFin->setCursorPosition(0);
        QTest::keyClicks(f->TxtFechaFin, QStringLiteral("10052008"));
        altA();
        QCOMPARE(guion.textos(), QStringList());
        QCOMPARE(Uno(guardado), QStringLiteral("1|2008-05-10|CAMBIO"));
    }

    // A new beneficiary: the three rows and the episode in one save; the
    // window turns to "Editar" with the detail buttons on. A second open
    // episode of the same attention type is refused with nothing left.
    void nuevoBeneficiario()
    {
        auto *f = Abrir();
        QVERIFY(f);
        prueba::GuionMensajes guion;
        guion.responder(vbNo);
        f->txtFechaAtencion->setText(QStringLiteral("01/06/2008"));
        f->cboTipoAtencion->setListIndex(f->cboTipoAtencion->findData(1));
        prueba::TipearAfiliado(*f, {"600000000002", "00", "F", "01/01/1990", "GOMEZ ANA", "DNI", "222"});
        f->cmdAceptar_Click();
        QVERIFY2(f->intCodAmbulatorio == 11, qPrintable(guion.textos().join(QLatin1Char('/'))));
        QCOMPARE(f->strAccion, QStringLiteral("Editar"));
        // Aceptar stays for the end of treatment.
        QVERIFY(f->cmdNuevoDiagnosticos->isEnabled() && f->cmdAceptar->isEnabled());
        QCOMPARE(Uno(QStringLiteral("SELECT COUNT(*) FROM AFILIADO WHERE id_beneficio = '600000000002'")),
                 QStringLiteral("1"));
        QCOMPARE(Uno(QStringLiteral("SELECT id_red IS NULL FROM AMBULATORIOPSI WHERE c_ambulatorio = 11")),
                 QStringLiteral("1"));
        // Again, as a new episode: still open, same attention type.
        f->CmdNuevo_Click();
        f->txtFechaAtencion->setText(QStringLiteral("05/06/2008"));
        f->cboTipoAtencion->setListIndex(f->cboTipoAtencion->findData(1));
        f->cboProfesional->setListIndex(0);
        prueba::TipearAfiliado(*f, {"600000000002", "00", "F", "01/01/1990", "GOMEZ ANA", "DNI", "222"});
        guion.limpiar();
        f->cmdAceptar_Click();
        QVERIFY(guion.textos().contains(
            QStringLiteral("Ya existe un Ambulatorio Psiquiatrico para ese Paciente que todavia no ha Egresado.")));
        QCOMPARE(Uno(QStringLiteral("SELECT COUNT(*) FROM AMBULATORIOPSI")), QStringLiteral("2"));
    }

    // Editar of episode 10: the practice at 14:30 of the end day passes;
    // moving the end a day earlier is refused and the row stays; the import's
    // column stays as stored.
    void editarFechas()
    {
        auto *f = Abrir();
        QVERIFY(f);
        auto *b = &Formulario<FrmPsiquiatriaAmbulatorioBusqueda>();
        QVERIFY(b->Cargar());
        b->ConstruirGrillaAmbulatorio();
        QCOMPARE(b->FlgAmbulatorio->Rows(), 2);
        QCOMPARE(b->FlgAmbulatorio->TextMatrix(1, 1), QStringLiteral("01/05/2008"));
        b->FlgAmbulatorio->setRow(1);
        b->FlgAmbulatorio->setRowSel(1);
        QVERIFY(b->Entregar(FrmPsiquiatriaAmbulatorioBusqueda::Entrega::Editar));
        f = FormularioExistente<frmPsiquiatriaAmbulatorioABM>();
        QVERIFY(f);
        QCOMPARE(f->strAccion, QStringLiteral("Editar"));
        QCOMPARE(f->TxtFechaFin->Text(), QStringLiteral("10/05/2008"));
        QCOMPARE(f->flgPracRealizadas->TextMatrix(1, 2), QStringLiteral("10/05/2008 14:30"));
        prueba::GuionMensajes guion;
        f->TxtObservaciones->setText(QStringLiteral("CAMBIO"));
        f->cmdAceptar_Click();
        QVERIFY2(guion.cantidad() == 0, qPrintable(guion.textos().join(QLatin1Char('/'))));
        QCOMPARE(Uno(QStringLiteral("SELECT CONCAT(d_observaciones, vch_dato_aux1) FROM AMBULATORIOPSI "
                                    "WHERE c_ambulatorio = 10")),
                 QStringLiteral("CAMBIOX"));
        f->HabilitarControles();
        f->TxtFechaFin->setText(QStringLiteral("09/05/2008"));
        f->TxtObservaciones->setText(QStringLiteral("OTRO"));
        f->cmdAceptar_Click();
        QVERIFY(guion.textos().join(QLatin1Char('/')).contains(QStringLiteral("Existen Practicas REALIZADAS")));
        QCOMPARE(Uno(QStringLiteral("SELECT CONCAT(d_observaciones, f_fecha_egreso) FROM AMBULATORIOPSI "
                                    "WHERE c_ambulatorio = 10")),
                 QStringLiteral("CAMBIO2008-05-10"));
        // Deleted meanwhile at another workstation: refused, nothing written back.
        guion.limpiar();
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM AMBULATORIOPSI WHERE c_ambulatorio = 10;")));
        f->TxtFechaFin->setText(QStringLiteral("10/05/2008"));
        f->cmdAceptar_Click();
        QCOMPARE(guion.textos(), QStringList{MensajeRegistroEliminado()});
        QCOMPARE(Uno(QStringLiteral("SELECT COUNT(*) FROM AMBULATORIOPSI")), QStringLiteral("0"));
    }

    // Two workstations edit episode 10: the other stores other observations
    // while this window shows the first ones (or after the search this
    // window opened it from was read); this window's change is refused with
    // the message and the other's stays; opened again it is stored.
    void editarCambiadoEnOtroPuesto_data()
    {
        QTest::addColumn<bool>("listaVieja");
        QTest::newRow("abierto") << false;
        QTest::newRow("lista vieja") << true;
    }
    void editarCambiadoEnOtroPuesto()
    {
        QFETCH(bool, listaVieja);
        QVERIFY(Abrir());
        const QString otro =
            QStringLiteral("UPDATE AMBULATORIOPSI SET d_observaciones = 'OTRA ESTACION' WHERE c_ambulatorio = 10");
        auto *f = listaVieja ? EditarPrimeraFila([&] { return m_base->ejecutarSql(otro); }) : EditarPrimeraFila();
        QVERIFY(f);
        prueba::GuionMensajes guion;
        if (!listaVieja)
            QVERIFY(m_base->ejecutarSql(otro));
        f->TxtObservaciones->setText(QStringLiteral("CAMBIO"));
        f->cmdAceptar_Click();
        QCOMPARE(guion.textos(), QStringList{MensajeRegistroModificado()});
        const QString fila = QStringLiteral("SELECT d_observaciones FROM AMBULATORIOPSI WHERE c_ambulatorio = 10");
        QCOMPARE(Uno(fila), QStringLiteral("OTRA ESTACION"));
        QVERIFY(f->cmdAceptar->isEnabled());
        guion.limpiar();
        f = EditarPrimeraFila();
        QVERIFY(f);
        QCOMPARE(f->TxtObservaciones->Text(), QStringLiteral("OTRA ESTACION"));
        f->TxtObservaciones->setText(QStringLiteral("CAMBIO"));
        f->cmdAceptar_Click();
        QVERIFY2(guion.cantidad() == 0, qPrintable(guion.textos().join(QLatin1Char('/'))));
        QCOMPARE(Uno(fila), QStringLiteral("CAMBIO"));
    }

    // Stored values the window shows in another form (letter case, blanks,
    // an order number, no observations at all): opened from the search and
    // saved with nothing changed elsewhere, the edit is stored without a box.
    void editarSinCambioEnOtroPuesto_data()
    {
        QTest::addColumn<QString>("cambio");
        QTest::newRow("minusculas") << "d_observaciones = 'control mensual'";
        QTest::newRow("blancos") << "d_observaciones = '  CON BLANCOS  '";
        QTest::newRow("sin observaciones") << "d_observaciones = NULL";
        QTest::newRow("observaciones vacias") << "d_observaciones = ''";
        QTest::newRow("acentos") << "d_observaciones = 'ATENCIÓN ÑANDÚ'";
        QTest::newRow("orden") << "n_nro_orden = 123, id_modalidad_presta = 2";
        QTest::newRow("sin profesional") << "c_profesional = NULL";
    }
    void editarSinCambioEnOtroPuesto()
    {
        QFETCH(QString, cambio);
        QVERIFY(Abrir());
        QVERIFY(
            m_base->ejecutarSql(QStringLiteral("UPDATE AMBULATORIOPSI SET %1 WHERE c_ambulatorio = 10").arg(cambio)));
        auto *f = EditarPrimeraFila();
        QVERIFY(f);
        prueba::GuionMensajes guion;
        f->cmdAceptar_Click();
        QVERIFY2(!guion.textos().contains(MensajeRegistroModificado()),
                 qPrintable(guion.textos().join(QLatin1Char('/'))));
    }

    // Two workstations open an episode of one beneficiary at once, a few
    // times over: exactly one is stored, the other gets the refusal.
    void abiertoALaVez()
    {
        for (int vez = 0; vez < 3; ++vez) {
            QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM AMBULATORIOPSI WHERE c_ambulatorio > 10")));
            auto d = prueba::EpisodioDeAfiliado<DatosPsiAmbulatorio>(QStringLiteral("20/06/2008"));
            d.modalidad = QStringLiteral("1");
            d.tipoAtencion = QStringLiteral("1");
            prueba::OtraEstacion otra(m_base->cadenaConexion(), [d](Conexion &con) {
                ResultadoEpisodio r;
                return GuardarPsiAmbulatorioNuevo(con, d, &r);
            });
            otra.Empezar();
            auto *f = Abrir();
            QVERIFY(f);
            prueba::GuionMensajes guion;
            Llenar(f, QStringLiteral("600000000001"), QStringLiteral("00"), QStringLiteral("20/06/2008"), 1, 1,
                   QString());
            f->cmdAceptar_Click();
            QVERIFY(otra.Esperar());
            QVERIFY(otra.Confirmo());
            QCOMPARE(guion.textos(), QStringList{QStringLiteral("Ya existe un Ambulatorio Psiquiatrico para ese "
                                                                "Paciente que todavia no ha Egresado.")});
            QCOMPARE(Uno(QStringLiteral("SELECT COUNT(*) FROM AMBULATORIOPSI")), QStringLiteral("2"));
            CerrarTodasLasVentanas();
            prueba::Vaciar();
        }
    }

    // Deleting the episode removes its details and links; MEDICACION stays.
    // The medication grid keeps the key and the dose as stored.
    void eliminar()
    {
        auto *f = Abrir();
        QVERIFY(f);
        f->intCodAmbulatorio = 10;
        QVERIFY(f->ConstruirGrillaMonodrogas());
        QCOMPARE(f->flgMedicamentos->TextMatrix(1, 5), QStringLiteral("2.50"));
        QCOMPARE(f->ClaveFila(frmPsiquiatriaAmbulatorioABM::Medicamentos, 1).value(0).toInt(), 40);
        f->strAccion = QStringLiteral("Eliminar");
        prueba::GuionMensajes guion;
        guion.responder(vbYes);
        f->cmdAceptar_Click();
        QCOMPARE(Uno(QStringLiteral("SELECT COUNT(*) FROM AMBULATORIOPSI WHERE c_ambulatorio = 10")),
                 QStringLiteral("0"));
        QCOMPARE(Uno(QStringLiteral("SELECT COUNT(*) FROM MEDICACIONXAMBULATORIOPSI")), QStringLiteral("0"));
        QCOMPARE(Uno(QStringLiteral("SELECT COUNT(*) FROM MEDICACION")), QStringLiteral("1"));
        QCOMPARE(f->strAccion, QStringLiteral("Nuevo"));
    }

    // An episode another workstation deleted after this one opened it: the
    // deletion says it no longer exists instead of reporting success.
    void eliminarYaBorrado()
    {
        auto *f = Abrir();
        QVERIFY(f);
        f->intCodAmbulatorio = 10;
        f->strAccion = QStringLiteral("Eliminar");
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("DELETE FROM MEDICACIONXAMBULATORIOPSI WHERE c_ambulatorio = 10;"
                           "DELETE FROM REL_DIAGNOSTICOSXAMBULATORIOPSI WHERE c_ambulatorio = 10;"
                           "DELETE FROM REL_PRACTICASREALIZADASXAMBULATORIOPSI WHERE c_ambulatorio = 10;"
                           "DELETE FROM REL_PRACTICASSOLICITADASXAMBULATORIOPSI WHERE c_ambulatorio = 10;"
                           "DELETE FROM AMBULATORIOPSI WHERE c_ambulatorio = 10")));
        prueba::GuionMensajes guion;
        guion.responder(vbYes);
        f->cmdAceptar_Click();
        QCOMPARE(guion.cantidad(), 2);
        QCOMPARE(guion.ultimo().texto, MensajeRegistroEliminado());
        QCOMPARE(f->strAccion, QStringLiteral("Nuevo"));
    }

    // Episode 10 deleted in a save whose COMMIT's answer is lost (stored) and
    // whose fate is left unknown; another workstation then writes otroPuesto.
    // The clerk accepts the deletion again: he is not asked again whether to
    // delete, nothing is deleted or written again, one box says it was stored (plainly only while the episode and
    // its rows are still gone, never "no longer exists"), and the window goes
    // on as after a deletion.
    void eliminarTrasDestinoIncierto_data()
    {
        QTest::addColumn<QString>("otroPuesto");
        QTest::addColumn<bool>("plano");
        QTest::newRow("nada despues") << QString() << true;
        QTest::newRow("otro episodio con la misma clave")
            << QStringLiteral("INSERT INTO AMBULATORIOPSI VALUES (10, NULL, 5, 1, 1, '2008-06-01', 'X', NULL, 1, NULL, "
                              "1, '600000000001', '00', '2008-06-10', NULL, 'OTRO', 1)")
            << false;
        QTest::newRow("diagnostico vuelto a grabar desde otra estacion")
            << QStringLiteral("INSERT INTO REL_DIAGNOSTICOSXAMBULATORIOPSI VALUES (10, 1, 'F32', 1, 1)") << false;
    }
    void eliminarTrasDestinoIncierto()
    {
        QFETCH(QString, otroPuesto);
        QFETCH(bool, plano);
        const QString filas = QStringLiteral(
            "SELECT CONCAT_WS('|', IFNULL((SELECT GROUP_CONCAT(d_observaciones) FROM AMBULATORIOPSI), '-'), "
            "(SELECT COUNT(*) FROM REL_DIAGNOSTICOSXAMBULATORIOPSI), (SELECT COUNT(*) FROM "
            "REL_PRACTICASREALIZADASXAMBULATORIOPSI), (SELECT COUNT(*) FROM REL_PRACTICASSOLICITADASXAMBULATORIOPSI), "
            "(SELECT COUNT(*) FROM MEDICACIONXAMBULATORIOPSI), (SELECT COUNT(*) FROM MEDICACION))");
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        auto *f = Abrir();
        QVERIFY(f);
        f->intCodAmbulatorio = 10;
        f->strAccion = QStringLiteral("Eliminar");
        prueba::GuionMensajes guion;
        guion.responder(vbYes);
        enRelevo.relevo.CortarProximoCommit(prueba::Relevo::Corte::RespuestaCommit);
        const auto lejos = prueba::LejosAlComprobar(guion, enRelevo.relevo);
        f->cmdAceptar_Click();
        enRelevo.relevo.RechazarConexiones(false);
        QVERIFY2(*lejos && guion.ultimo().texto.contains(QStringLiteral("todavía no se puede saber")),
                 qPrintable(guion.textos().join(QStringLiteral(" / "))));
        QCOMPARE(Uno(filas), QStringLiteral("-|0|0|0|0|1"));
        if (!otroPuesto.isEmpty())
            QVERIFY(m_base->ejecutarSql(otroPuesto));
        const QString dejado = Uno(filas);
        guion.limpiar();
        // Stored: the question is not asked again (a No there would leave
        // the fate untold, the window on a deleted episode).
        guion.responder(vbNo);
        f->cmdAceptar_Click();
        const QString vistas = guion.textos().join(QStringLiteral(" / "));
        if (plano)
            QVERIFY2(guion.textos().contains(QStringLiteral("Los datos que se estaban guardando cuando se perdió la "
                                                            "conexión con el servidor quedaron guardados.")),
                     qPrintable(vistas));
        else
            GUARDADO_NO_DICHO_INTACTO(guion);
        QVERIFY2(!guion.textos().contains(MensajeRegistroEliminado()), qPrintable(vistas));
        QVERIFY2(guion.textos().filter(QStringLiteral("¿Desea continuar?")).isEmpty(), qPrintable(vistas));
        QCOMPARE(Uno(filas), dejado);
        QCOMPARE(f->strAccion, QStringLiteral("Nuevo"));
    }

    // Episode 10's secondary diagnosis F41 deleted in a save that stored
    // nothing the window knows of: its COMMIT's answer lost and the fate left
    // unknown, or the COMMIT lost and the retry box answered Cancelar. The
    // window keeps the row listed for the clerk's next Eliminar, which learns
    // the fate first: the tab's Nuevo and Eliminar are on again, as after a
    // refusal or a "No" to the question.
    void botonesTrasBorradoSinDestino_data()
    {
        QTest::addColumn<bool>("llego");
        QTest::newRow("respuesta perdida") << true;
        QTest::newRow("commit perdido") << false;
    }
    void botonesTrasBorradoSinDestino()
    {
        QFETCH(bool, llego);
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        auto *f = Episodio();
        QVERIFY(f);
        prueba::ProbarDetalleSinDestino(*m_base, enRelevo.relevo, f->flgDiagnosticos, QStringLiteral("F41"),
                                        f->cmdNuevoDiagnosticos, f->cmdEliminarDiagnosticos,
                                        [f] { f->cmdEliminarDiagnosticos->click(); }, llego);
    }

    // Episode 10's diagnosis F41 deleted in a save whose fate was left
    // unknown (its COMMIT's answer lost: stored; or the COMMIT lost: not
    // stored), then the clerk's next Eliminar. On another row of the same
    // grid (F43) he is asked about that row, told once what became of F41,
    // and F43 is deleted; F41 is not deleted twice. On F41 again, not stored:
    // he is asked again, and his No deletes nothing and leaves the tab
    // usable. F32 stays throughout.
    void borradoDeDetalleTrasDestinoIncierto_data()
    {
        QTest::addColumn<bool>("llego");
        QTest::addColumn<QString>("siguiente");
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<QString>("quedan");
        QTest::newRow("stored, another row") << true << "F43" << int(vbYes) << "F32";
        QTest::newRow("not stored, the same row, No") << false << "F41" << int(vbNo) << "F32,F41,F43";
    }
    void borradoDeDetalleTrasDestinoIncierto()
    {
        QFETCH(bool, llego);
        QFETCH(QString, siguiente);
        QFETCH(int, respuesta);
        QFETCH(QString, quedan);
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO DIAGNOSTICO (NI_CODDIAGNO, VCH_CODDIAGNOSTICO, VCH_DESCRIPDIAGNOSTICO) VALUES "
            "(1, 'F43', 'ESTRES'); INSERT INTO REL_DIAGNOSTICOSXAMBULATORIOPSI VALUES (10, 1, 'F43', 3, 1);")));
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        auto *f = Episodio();
        QVERIFY(f);
        Grilla *g = f->flgDiagnosticos;
        const auto elegir = [g](const QString &codigo) {
            for (int r = 1; r < g->Rows(); ++r)
                for (int c = 0; c < g->Cols(); ++c)
                    if (g->TextMatrix(r, c) == codigo) {
                        g->setRowSel(r);
                        g->setRow(r);
                        return true;
                    }
            return false;
        };
        QVERIFY(elegir(QStringLiteral("F41")));
        prueba::GuionMensajes guion;
        guion.responder(vbYes);
        enRelevo.relevo.CortarProximoCommit(llego ? prueba::Relevo::Corte::RespuestaCommit
                                                  : prueba::Relevo::Corte::Commit);
        const auto lejos = prueba::LejosAlComprobar(guion, enRelevo.relevo);
        f->cmdEliminarDiagnosticos->click();
        enRelevo.relevo.RechazarConexiones(false);
        QVERIFY2(*lejos && guion.ultimo().texto.contains(QStringLiteral("todavía no se puede saber")),
                 qPrintable(guion.textos().join(QStringLiteral(" / "))));
        guion.limpiar();
        QVERIFY(elegir(siguiente));
        guion.responder(respuesta);
        f->cmdEliminarDiagnosticos->click();
        const QString vistas = guion.textos().join(QStringLiteral(" / "));
        QVERIFY2(!guion.textos().isEmpty() && guion.textos().constFirst().startsWith(QStringLiteral("Está por eliminar")) &&
                     guion.textos().constFirst().contains(siguiente),
                 qPrintable(vistas));
        QVERIFY2(guion.textos().filter(QStringLiteral("¿Desea continuar?")).size() == 1, qPrintable(vistas));
        QVERIFY2(guion.textos().filter(QStringLiteral("quedaron guardados")).size() == (llego ? 1 : 0),
                 qPrintable(vistas));
        QCOMPARE(Uno(QStringLiteral("SELECT GROUP_CONCAT(vch_coddiagnostico ORDER BY 1) FROM "
                                    "REL_DIAGNOSTICOSXAMBULATORIOPSI")),
                 quedan);
        QStringList listados;
        for (int r = 1; r < g->Rows(); ++r)
            for (int c = 0; c < g->Cols(); ++c)
                if (g->TextMatrix(r, c).startsWith(QLatin1Char('F')))
                    listados << g->TextMatrix(r, c);
        listados.sort();
        QCOMPARE(listados.join(QLatin1Char(',')), quedan);
        QVERIFY(f->cmdNuevoDiagnosticos->isEnabled());
        QVERIFY(f->cmdEliminarDiagnosticos->isEnabled());
    }

    // Episode 10's diagnosis F41 deleted in a save whose COMMIT's answer is
    // lost (stored) and whose fate is left unknown. The clerk's next Eliminar
    // of F41 with the server away again while the program asks: only the box
    // that asks whether to look again, which he leaves with its default
    // (Enter or Esc: Cancelar): no question, no other box, nothing deleted,
    // the tab usable. Once the server is back, the next Eliminar tells him it
    // was stored, without the question, and F41 is not deleted twice.
    void borradoDeDetalleConElServidorAunLejos()
    {
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        auto *f = Episodio();
        QVERIFY(f);
        Grilla *g = f->flgDiagnosticos;
        const auto elegir = [g] {
            for (int r = 1; r < g->Rows(); ++r)
                for (int c = 0; c < g->Cols(); ++c)
                    if (g->TextMatrix(r, c) == QLatin1String("F41")) {
                        g->setRowSel(r);
                        g->setRow(r);
                        return true;
                    }
            return false;
        };
        QVERIFY(elegir());
        prueba::GuionMensajes guion;
        guion.responder(vbYes);
        enRelevo.relevo.CortarProximoCommit(prueba::Relevo::Corte::RespuestaCommit);
        const auto lejos = prueba::LejosAlComprobar(guion, enRelevo.relevo);
        f->cmdEliminarDiagnosticos->click();
        enRelevo.relevo.RechazarConexiones(false);
        QVERIFY2(*lejos && guion.ultimo().texto.contains(QStringLiteral("todavía no se puede saber")),
                 qPrintable(guion.textos().join(QStringLiteral(" / "))));
        const QString diagnosticos =
            QStringLiteral("SELECT GROUP_CONCAT(vch_coddiagnostico ORDER BY 1) FROM REL_DIAGNOSTICOSXAMBULATORIOPSI");
        guion.limpiar();
        QVERIFY(elegir());
        const auto otraVezLejos = prueba::LejosAlComprobar(guion, enRelevo.relevo);
        f->cmdEliminarDiagnosticos->click();
        enRelevo.relevo.RechazarConexiones(false);
        QVERIFY(*otraVezLejos);
        const QStringList segunda = guion.textos();
        QCOMPARE(Uno(diagnosticos), QStringLiteral("F32"));
        const bool usable = f->cmdNuevoDiagnosticos->isEnabled() && f->cmdEliminarDiagnosticos->isEnabled();
        QVERIFY2(usable && segunda.size() == 1 && segunda.constFirst().contains(QStringLiteral("todavía no se puede saber")),
                 qPrintable(QStringLiteral("tab usable: %1; boxes: ").arg(usable) +
                            segunda.join(QStringLiteral(" / "))));
        guion.limpiar();
        QVERIFY(elegir());
        f->cmdEliminarDiagnosticos->click();
        QCOMPARE(guion.textos(), QStringList{QStringLiteral("Los datos que se estaban guardando cuando se perdió la "
                                                            "conexión con el servidor quedaron guardados.")});
        QCOMPARE(Uno(diagnosticos), QStringLiteral("F32"));
        QVERIFY(f->cmdNuevoDiagnosticos->isEnabled());
    }

    // Episode 10's diagnosis F41 deleted in a save whose COMMIT's answer is
    // lost (stored) and whose fate is left unknown; another workstation then
    // deletes the whole episode. The clerk's next Eliminar of F41: one box
    // says the deletion was stored, and he learns the episode is gone (never
    // the plain words alone, as if his episode stood as he left it while its
    // list empties); no failure box, nothing written again.
    void borradoDeDetalleHalladoConElEpisodioBorrado()
    {
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        auto *f = Episodio();
        QVERIFY(f);
        Grilla *g = f->flgDiagnosticos;
        const auto elegir = [g] {
            for (int r = 1; r < g->Rows(); ++r)
                for (int c = 0; c < g->Cols(); ++c)
                    if (g->TextMatrix(r, c) == QLatin1String("F41")) {
                        g->setRowSel(r);
                        g->setRow(r);
                        return true;
                    }
            return false;
        };
        QVERIFY(elegir());
        prueba::GuionMensajes guion;
        guion.responder(vbYes);
        enRelevo.relevo.CortarProximoCommit(prueba::Relevo::Corte::RespuestaCommit);
        const auto lejos = prueba::LejosAlComprobar(guion, enRelevo.relevo);
        f->cmdEliminarDiagnosticos->click();
        enRelevo.relevo.RechazarConexiones(false);
        QVERIFY2(*lejos && guion.ultimo().texto.contains(QStringLiteral("todavía no se puede saber")),
                 qPrintable(guion.textos().join(QStringLiteral(" / "))));
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "DELETE FROM REL_DIAGNOSTICOSXAMBULATORIOPSI WHERE C_AMBULATORIO = 10;"
            "DELETE FROM REL_PRACTICASREALIZADASXAMBULATORIOPSI WHERE C_AMBULATORIO = 10;"
            "DELETE FROM REL_PRACTICASSOLICITADASXAMBULATORIOPSI WHERE C_AMBULATORIO = 10;"
            "DELETE FROM MEDICACIONXAMBULATORIOPSI WHERE C_AMBULATORIO = 10;"
            "DELETE FROM AMBULATORIOPSI WHERE C_AMBULATORIO = 10")));
        const QString filas = QStringLiteral(
            "SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM AMBULATORIOPSI), (SELECT COUNT(*) FROM "
            "REL_DIAGNOSTICOSXAMBULATORIOPSI), (SELECT COUNT(*) FROM MEDICACIONXAMBULATORIOPSI))");
        const QString dejado = Uno(filas);
        guion.limpiar();
        QVERIFY(elegir());
        f->cmdEliminarDiagnosticos->click();
        const QString vistas = guion.textos().join(QStringLiteral(" / "));
        QVERIFY2(guion.textos().filter(QStringLiteral("quedaron guardados")).size() == 1, qPrintable(vistas));
        QVERIFY2(guion.textos().contains(MensajeRegistroEliminado()) ||
                     !guion.textos().contains(QStringLiteral("Los datos que se estaban guardando cuando se perdió la "
                                                             "conexión con el servidor quedaron guardados.")),
                 qPrintable(vistas));
        QVERIFY2(guion.textos().filter(QStringLiteral("el registro al que pertenecían fue eliminado desde otra "
                                                      "estación de trabajo")).size() == 1,
                 qPrintable(vistas));
        QVERIFY2(guion.textos().filter(QStringLiteral("Error nro.")).isEmpty(), qPrintable(vistas));
        QVERIFY2(guion.textos().filter(QStringLiteral("¿Desea continuar?")).isEmpty(), qPrintable(vistas));
        QCOMPARE(Uno(filas), dejado);
    }

    // Episode 10's diagnosis coded 330101 deleted in a save whose COMMIT's
    // answer is lost (stored) and whose fate is left unknown; then, in the
    // same window, the clerk deletes the requested practice 330101, another
    // row of another tab that only shares the code. That is a deletion of
    // its own: he is asked about the practice, told once what became of the
    // diagnosis, and the practice is deleted; the diagnosis is not deleted
    // twice and F32, F41 and the performed practice stay.
    void borradoDeOtraPestanaConElMismoCodigo()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO DIAGNOSTICO (NI_CODDIAGNO, VCH_CODDIAGNOSTICO, VCH_DESCRIPDIAGNOSTICO) VALUES "
            "(1, '330101', 'OTRO'); INSERT INTO REL_DIAGNOSTICOSXAMBULATORIOPSI VALUES (10, 1, '330101', 3, 1);")));
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        auto *f = Episodio();
        QVERIFY(f);
        const auto elegir = [](Grilla *g, const QString &codigo) {
            for (int r = 1; r < g->Rows(); ++r)
                for (int c = 0; c < g->Cols(); ++c)
                    if (g->TextMatrix(r, c) == codigo) {
                        g->setRowSel(r);
                        g->setRow(r);
                        return true;
                    }
            return false;
        };
        QVERIFY(elegir(f->flgDiagnosticos, QStringLiteral("330101")));
        prueba::GuionMensajes guion;
        guion.responder(vbYes);
        enRelevo.relevo.CortarProximoCommit(prueba::Relevo::Corte::RespuestaCommit);
        const auto lejos = prueba::LejosAlComprobar(guion, enRelevo.relevo);
        f->cmdEliminarDiagnosticos->click();
        enRelevo.relevo.RechazarConexiones(false);
        QVERIFY2(*lejos && guion.ultimo().texto.contains(QStringLiteral("todavía no se puede saber")),
                 qPrintable(guion.textos().join(QStringLiteral(" / "))));
        guion.limpiar();
        QVERIFY(elegir(f->flgPracSolicitadas, QStringLiteral("330101")));
        guion.responder(vbYes);
        f->cmdEliminarSol->click();
        const QString vistas = guion.textos().join(QStringLiteral(" / "));
        const QString solicitadas = Uno(QStringLiteral("SELECT COUNT(*) FROM REL_PRACTICASSOLICITADASXAMBULATORIOPSI "
                                                       "WHERE c_ambulatorio = 10"));
        QVERIFY2(solicitadas == QLatin1String("0"),
                 qPrintable(QStringLiteral("requested practices left: %1; boxes: %2").arg(solicitadas, vistas)));
        QVERIFY2(guion.textos().filter(QStringLiteral("¿Desea continuar?")).size() == 1, qPrintable(vistas));
        QVERIFY2(guion.textos().filter(QStringLiteral("quedaron guardados")).size() == 1, qPrintable(vistas));
        QCOMPARE(Uno(QStringLiteral("SELECT GROUP_CONCAT(vch_coddiagnostico ORDER BY 1) FROM "
                                    "REL_DIAGNOSTICOSXAMBULATORIOPSI")),
                 QStringLiteral("F32,F41"));
        QCOMPARE(Uno(QStringLiteral("SELECT COUNT(*) FROM REL_PRACTICASREALIZADASXAMBULATORIOPSI")), QStringLiteral("1"));
        for (int r = 1; r < f->flgPracSolicitadas->Rows(); ++r)
            QVERIFY(f->flgPracSolicitadas->TextMatrix(r, 0) != QLatin1String("330101"));
    }

    // Episode 10's diagnosis F41 deleted in a save whose COMMIT's answer is
    // lost (stored) and whose fate is left unknown; the clerk then accepts
    // an edit of the episode (another save of the same window). He is told
    // once that the deletion was stored, the edit is stored, and the tab no
    // longer lists F41 as if it stood: his next Eliminar of a row still
    // shown would ask about a diagnosis already deleted.
    void edicionTrasBorradoDeDetalleIncierto()
    {
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        auto *f = EditarPrimeraFila();
        QVERIFY(f);
        Grilla *g = f->flgDiagnosticos;
        const auto listado = [g] {
            for (int r = 1; r < g->Rows(); ++r)
                for (int c = 0; c < g->Cols(); ++c)
                    if (g->TextMatrix(r, c) == QLatin1String("F41"))
                        return r;
            return 0;
        };
        const int fila = listado();
        QVERIFY(fila > 0);
        g->setRowSel(fila);
        g->setRow(fila);
        prueba::GuionMensajes guion;
        guion.responder(vbYes);
        enRelevo.relevo.CortarProximoCommit(prueba::Relevo::Corte::RespuestaCommit);
        const auto lejos = prueba::LejosAlComprobar(guion, enRelevo.relevo);
        f->cmdEliminarDiagnosticos->click();
        enRelevo.relevo.RechazarConexiones(false);
        QVERIFY2(*lejos && guion.ultimo().texto.contains(QStringLiteral("todavía no se puede saber")),
                 qPrintable(guion.textos().join(QStringLiteral(" / "))));
        guion.limpiar();
        f->TxtObservaciones->setText(QStringLiteral("CAMBIO"));
        f->cmdAceptar_Click();
        const QString vistas = guion.textos().join(QStringLiteral(" / "));
        QVERIFY2(guion.textos().filter(QStringLiteral("quedaron guardados")).size() == 1, qPrintable(vistas));
        QCOMPARE(Uno(QStringLiteral("SELECT d_observaciones FROM AMBULATORIOPSI WHERE c_ambulatorio = 10")),
                 QStringLiteral("CAMBIO"));
        QCOMPARE(Uno(QStringLiteral("SELECT GROUP_CONCAT(vch_coddiagnostico ORDER BY 1) FROM "
                                    "REL_DIAGNOSTICOSXAMBULATORIOPSI")),
                 QStringLiteral("F32"));
        QVERIFY2(listado() == 0, qPrintable(vistas + QStringLiteral(" [F41 still listed]")));
    }

    // Episode 10's diagnosis F41 deleted in a save whose COMMIT's answer is
    // lost (stored) and whose fate is left unknown; another workstation then
    // changes the episode's observations, the episode standing. The clerk's
    // next Eliminar of F41: the plain box alone (never that the episode was
    // deleted), no question, nothing written again.
    void borradoDeDetalleHalladoConElEpisodioCambiado()
    {
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        auto *f = Episodio();
        QVERIFY(f);
        Grilla *g = f->flgDiagnosticos;
        const auto elegir = [g] {
            for (int r = 1; r < g->Rows(); ++r)
                for (int c = 0; c < g->Cols(); ++c)
                    if (g->TextMatrix(r, c) == QLatin1String("F41")) {
                        g->setRowSel(r);
                        g->setRow(r);
                        return true;
                    }
            return false;
        };
        QVERIFY(elegir());
        prueba::GuionMensajes guion;
        guion.responder(vbYes);
        enRelevo.relevo.CortarProximoCommit(prueba::Relevo::Corte::RespuestaCommit);
        const auto lejos = prueba::LejosAlComprobar(guion, enRelevo.relevo);
        f->cmdEliminarDiagnosticos->click();
        enRelevo.relevo.RechazarConexiones(false);
        QVERIFY2(*lejos && guion.ultimo().texto.contains(QStringLiteral("todavía no se puede saber")),
                 qPrintable(guion.textos().join(QStringLiteral(" / "))));
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("UPDATE AMBULATORIOPSI SET D_OBSERVACIONES = 'OTRA' WHERE C_AMBULATORIO = 10")));
        const QString filas = QStringLiteral(
            "SELECT CONCAT_WS('|', (SELECT GROUP_CONCAT(d_observaciones) FROM AMBULATORIOPSI), (SELECT "
            "GROUP_CONCAT(vch_coddiagnostico ORDER BY 1) FROM REL_DIAGNOSTICOSXAMBULATORIOPSI), (SELECT COUNT(*) "
            "FROM MEDICACIONXAMBULATORIOPSI))");
        QCOMPARE(Uno(filas), QStringLiteral("OTRA|F32|1"));
        guion.limpiar();
        QVERIFY(elegir());
        f->cmdEliminarDiagnosticos->click();
        QCOMPARE(guion.textos(), QStringList{QStringLiteral("Los datos que se estaban guardando cuando se perdió la "
                                                            "conexión con el servidor quedaron guardados.")});
        QCOMPARE(Uno(filas), QStringLiteral("OTRA|F32|1"));
        QVERIFY(f->cmdNuevoDiagnosticos->isEnabled());
    }

    // F41's deletion left unknown (stored), then the clerk closes the
    // episode's window; a save of another window learns the deletion stored.
    // One box tells it, nothing breaks, F41 is deleted once and every other
    // row of the episode stays; the episode opened again lists F32 alone.
    void releidoConLaVentanaCerrada()
    {
        F41SinDestino incierto(*this);
        QVERIFY2(incierto.error.isEmpty(), qPrintable(incierto.error));
        auto *f = incierto.f;
        prueba::GuionMensajes &guion = incierto.guion;
        CerrarTodasLasVentanas();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(GuardarEnOtraVentana());
        const QString vistas = guion.textos().join(QStringLiteral(" / "));
        QVERIFY2(guion.cantidad() == 1 && guion.ultimo().texto.contains(QStringLiteral("quedaron guardados")),
                 qPrintable(vistas));
        const QString filas = QStringLiteral(
            "SELECT CONCAT_WS('|', (SELECT GROUP_CONCAT(vch_coddiagnostico ORDER BY 1) FROM "
            "REL_DIAGNOSTICOSXAMBULATORIOPSI), (SELECT COUNT(*) FROM REL_PRACTICASREALIZADASXAMBULATORIOPSI), "
            "(SELECT COUNT(*) FROM REL_PRACTICASSOLICITADASXAMBULATORIOPSI), (SELECT COUNT(*) FROM "
            "MEDICACIONXAMBULATORIOPSI), (SELECT COUNT(*) FROM AMBULATORIOPSI))");
        QCOMPARE(Uno(filas), QStringLiteral("F32|1|1|1|1"));
        guion.limpiar();
        f = Episodio();
        QVERIFY(f);
        QVERIFY(!ListaCodigo(f->flgDiagnosticos, QStringLiteral("F41")));
        QVERIFY(ListaCodigo(f->flgDiagnosticos, QStringLiteral("F32")));
        QCOMPARE(guion.cantidad(), 0);
    }

    // F41's deletion left unknown (stored); the clerk then consults episode
    // 11 through the search, which the same window shows with its detail
    // buttons off, as any consultation. A save of another window learns the
    // deletion stored: the tabs list episode 11's rows, and the consultation
    // stays one, with no Editar or Eliminar offered on those rows.
    void releidoConOtroEpisodioEnConsulta()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO AMBULATORIOPSI VALUES (11, NULL, 5, 1, 1, '2008-07-01', 'X', NULL, 1, NULL, 1, "
            "'600000000001', '00', '2008-07-10', NULL, 'OTRO', 1);"
            "INSERT INTO REL_DIAGNOSTICOSXAMBULATORIOPSI VALUES (11, 1, 'F32', 1, 1);"
            "INSERT INTO REL_PRACTICASSOLICITADASXAMBULATORIOPSI VALUES (11, 1, '330102', '2008-07-02', 1, '0', 7, "
            "1);")));
        F41SinDestino incierto(*this);
        QVERIFY2(incierto.error.isEmpty(), qPrintable(incierto.error));
        auto *f = incierto.f;
        prueba::GuionMensajes &guion = incierto.guion;
        const QString consulta = ConsultarYVolver(f, 11);
        QVERIFY2(consulta.isEmpty(), qPrintable(consulta));
        const QList<QPushButton *> fila11{f->cmdEditarDiagnosticos, f->cmdEliminarDiagnosticos, f->cmdEditarPracSol,
                                          f->cmdEliminarSol};
        for (QPushButton *boton : fila11)
            QVERIFY2(!boton->isEnabled(), qPrintable(boton->objectName() + QStringLiteral(" on before the save")));
        guion.limpiar();
        QVERIFY(GuardarEnOtraVentana());
        const QString vistas = guion.textos().join(QStringLiteral(" / "));
        QVERIFY2(guion.textos().filter(QStringLiteral("quedaron guardados")).size() == 1, qPrintable(vistas));
        QCOMPARE(Uno(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(c_ambulatorio, vch_coddiagnostico) ORDER BY 1) FROM "
                                    "REL_DIAGNOSTICOSXAMBULATORIOPSI")),
                 QStringLiteral("10F32,11F32"));
        QCOMPARE(f->intCodAmbulatorio, qint64(11));
        QVERIFY(ListaCodigo(f->flgPracSolicitadas, QStringLiteral("330102")));
        QVERIFY(!ListaCodigo(f->flgPracSolicitadas, QStringLiteral("330101")));
        const QStringList encendidos = Encendidos(fila11);
        QVERIFY2(encendidos.isEmpty(), qPrintable(QStringLiteral("consultation offers after the save: ") +
                                                  encendidos.join(QStringLiteral(", "))));
    }

    // F41's deletion left unknown (stored); the clerk then deletes the
    // requested practice 330101 in another tab, whose COMMIT's answer is
    // lost too and whose fate is left unknown. He is asked about the
    // practice and told once that the diagnosis was deleted; the diagnoses
    // tab no longer lists F41, the practices tab still lists 330101. A save
    // of another window learns the practice's deletion stored: one box, and
    // the practices tab no longer lists it. Each row is deleted once; F32,
    // the performed practice and the medication stay.
    void dosBorradosSinDestinoEnDosPestanas()
    {
        F41SinDestino incierto(*this);
        QVERIFY2(incierto.error.isEmpty(), qPrintable(incierto.error));
        auto *f = incierto.f;
        prueba::GuionMensajes &guion = incierto.guion;
        prueba::Relevo &relevo = incierto.enRelevo.relevo;
        QVERIFY(ElegirCodigo(f->flgPracSolicitadas, QStringLiteral("330101")));
        guion.responder(vbYes);
        relevo.CortarProximoCommit(prueba::Relevo::Corte::RespuestaCommit);
        // The first check (the diagnosis's fate) reaches the server; the
        // second (the practice's own) does not.
        int comprobaciones = 0;
        guion.alEsperar = [&](const QString &texto) {
            if (texto.startsWith(QStringLiteral("Comprobando si los datos quedaron guardados")) &&
                ++comprobaciones == 2) {
                relevo.RechazarConexiones(true);
                relevo.CortarTodas();
            }
        };
        f->cmdEliminarSol->click();
        relevo.RechazarConexiones(false);
        guion.alEsperar = nullptr;
        const QStringList cajas = guion.textos();
        const QString vistas = cajas.join(QStringLiteral(" / "));
        QVERIFY2(comprobaciones == 2 && cajas.size() == 3, qPrintable(vistas));
        QVERIFY2(cajas[0].contains(QStringLiteral("¿Desea continuar?")), qPrintable(vistas));
        QVERIFY2(cajas[1].startsWith(QStringLiteral("Los datos del guardado anterior")) &&
                     cajas[1].contains(QStringLiteral("quedaron guardados")),
                 qPrintable(vistas));
        QVERIFY2(cajas[2].contains(QStringLiteral("todavía no se puede saber")), qPrintable(vistas));
        const QString filas = QStringLiteral(
            "SELECT CONCAT_WS('|', (SELECT GROUP_CONCAT(vch_coddiagnostico ORDER BY 1) FROM "
            "REL_DIAGNOSTICOSXAMBULATORIOPSI), (SELECT COUNT(*) FROM REL_PRACTICASREALIZADASXAMBULATORIOPSI), "
            "(SELECT COUNT(*) FROM REL_PRACTICASSOLICITADASXAMBULATORIOPSI), (SELECT COUNT(*) FROM "
            "MEDICACIONXAMBULATORIOPSI), (SELECT COUNT(*) FROM AMBULATORIOPSI))");
        QCOMPARE(Uno(filas), QStringLiteral("F32|1|0|1|1"));
        QVERIFY2(!ListaCodigo(f->flgDiagnosticos, QStringLiteral("F41")), "F41 still listed");
        QVERIFY(ListaCodigo(f->flgDiagnosticos, QStringLiteral("F32")));
        QVERIFY(ListaCodigo(f->flgPracSolicitadas, QStringLiteral("330101")));
        guion.limpiar();
        QVERIFY(GuardarEnOtraVentana());
        QVERIFY2(guion.cantidad() == 1 && guion.ultimo().texto.contains(QStringLiteral("quedaron guardados")),
                 qPrintable(guion.textos().join(QStringLiteral(" / "))));
        QVERIFY2(!ListaCodigo(f->flgPracSolicitadas, QStringLiteral("330101")), "330101 still listed");
        QVERIFY(ListaCodigo(f->flgDiagnosticos, QStringLiteral("F32")));
        QCOMPARE(Uno(filas), QStringLiteral("F32|1|0|1|1"));
        // Nothing owed any more: the next deletion in either tab asks its
        // question alone.
        guion.limpiar();
        QVERIFY(ElegirCodigo(f->flgDiagnosticos, QStringLiteral("F32")));
        guion.responder(vbNo);
        f->cmdEliminarDiagnosticos->click();
        QVERIFY2(guion.cantidad() == 1 && guion.ultimo().texto.contains(QStringLiteral("¿Desea continuar?")),
                 qPrintable(guion.textos().join(QStringLiteral(" / "))));
        QCOMPARE(Uno(filas), QStringLiteral("F32|1|0|1|1"));
    }

    // F41's deletion left unknown (stored); another workstation then codes
    // F41 on episode 10 again. A save of another window learns the deletion
    // stored, and the tab, read again, lists the new F41. The clerk's
    // Eliminar of that row is a deletion of its own: he is asked, and it is
    // deleted (never taken for the earlier one, told stored with the row
    // left in place); F32 and the rest of the episode stay.
    void filaGrabadaOtraVezTrasReleer()
    {
        F41SinDestino incierto(*this);
        QVERIFY2(incierto.error.isEmpty(), qPrintable(incierto.error));
        auto *f = incierto.f;
        prueba::GuionMensajes &guion = incierto.guion;
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("INSERT INTO REL_DIAGNOSTICOSXAMBULATORIOPSI VALUES (10, 1, 'F41', 2, 1)")));
        QVERIFY(GuardarEnOtraVentana());
        QVERIFY2(guion.cantidad() == 1 && guion.ultimo().texto.contains(QStringLiteral("quedaron guardados")),
                 qPrintable(guion.textos().join(QStringLiteral(" / "))));
        QVERIFY2(ListaCodigo(f->flgDiagnosticos, QStringLiteral("F41")), "the new F41 is not listed");
        guion.limpiar();
        QVERIFY(ElegirCodigo(f->flgDiagnosticos, QStringLiteral("F41")));
        guion.responder(vbYes);
        f->cmdEliminarDiagnosticos->click();
        const QString vistas = guion.textos().join(QStringLiteral(" / "));
        const QString diagnosticos = Uno(QStringLiteral("SELECT GROUP_CONCAT(vch_coddiagnostico ORDER BY 1) FROM "
                                                        "REL_DIAGNOSTICOSXAMBULATORIOPSI"));
        QVERIFY2(diagnosticos == QLatin1String("F32"),
                 qPrintable(QStringLiteral("diagnoses left: %1; boxes: %2").arg(diagnosticos, vistas)));
        QVERIFY2(guion.textos().filter(QStringLiteral("¿Desea continuar?")).size() == 1, qPrintable(vistas));
        QVERIFY2(guion.textos().filter(QStringLiteral("quedaron guardados")).isEmpty(), qPrintable(vistas));
        QVERIFY(!ListaCodigo(f->flgDiagnosticos, QStringLiteral("F41")));
        QCOMPARE(Uno(QStringLiteral("SELECT COUNT(*) FROM MEDICACIONXAMBULATORIOPSI")), QStringLiteral("1"));
    }

    // F41's deletion left unknown (stored) on episode 10, which the clerk
    // goes on editing: the diagnoses tab keeps Editar and Eliminar on. He
    // then edits the requested practice in its editor (quantity 4), which
    // leaves the episode's window disabled while it is open; its save learns
    // the deletion stored, and the diagnoses tab is read again meanwhile.
    // Once the editor closes, the tab lists F32 alone and still offers
    // Editar and Eliminar on it, as the episode is still being edited.
    void releidoConUnEditorAbierto()
    {
        F41SinDestino incierto(*this);
        QVERIFY2(incierto.error.isEmpty(), qPrintable(incierto.error));
        auto *f = incierto.f;
        prueba::GuionMensajes &guion = incierto.guion;
        QVERIFY(f->cmdEditarDiagnosticos->isEnabled() && f->cmdEliminarDiagnosticos->isEnabled());
        f->flgPracSolicitadas->setRow(1);
        f->flgPracSolicitadas->setRowSel(1);
        f->cmdEditarDetalle_Click(frmPsiquiatriaAmbulatorioABM::PracSolicitadas);
        auto *e = FormularioExistente<frmPsiquiatriaAmbPracSol>();
        QVERIFY(e);
        QVERIFY(!f->isEnabled());
        e->TxtCantidad->setText(QStringLiteral("4"));
        e->cmdAceptar->click();
        prueba::Vaciar();
        const QString vistas = guion.textos().join(QStringLiteral(" / "));
        QVERIFY2(guion.cantidad() == 1 && guion.ultimo().texto.contains(QStringLiteral("quedaron guardados")),
                 qPrintable(vistas));
        QVERIFY(!FormularioExistente<frmPsiquiatriaAmbPracSol>());
        QCOMPARE(Uno(QStringLiteral("SELECT CONCAT_WS('|', (SELECT GROUP_CONCAT(vch_coddiagnostico ORDER BY 1) FROM "
                                    "REL_DIAGNOSTICOSXAMBULATORIOPSI), (SELECT GROUP_CONCAT(q_cantidad) FROM "
                                    "REL_PRACTICASSOLICITADASXAMBULATORIOPSI), (SELECT COUNT(*) FROM "
                                    "REL_PRACTICASREALIZADASXAMBULATORIOPSI), (SELECT COUNT(*) FROM "
                                    "MEDICACIONXAMBULATORIOPSI))")),
                 QStringLiteral("F32|4|1|1"));
        QVERIFY(f->isEnabled());
        QVERIFY2(!ListaCodigo(f->flgDiagnosticos, QStringLiteral("F41")), "F41 still listed");
        QVERIFY(ListaCodigo(f->flgDiagnosticos, QStringLiteral("F32")));
        QStringList apagados;
        for (QPushButton *boton : {f->cmdNuevoDiagnosticos, f->cmdEditarDiagnosticos, f->cmdEliminarDiagnosticos})
            if (!boton->isEnabled())
                apagados << boton->objectName();
        QVERIFY2(apagados.isEmpty(), qPrintable(QStringLiteral("off while the episode is edited: ") +
                                                apagados.join(QStringLiteral(", "))));
    }

    // F41's deletion left unknown (stored); the clerk then consults the same
    // episode 10 through the search, in the same window, its detail buttons
    // off. A save of another window learns the deletion stored, and the
    // diagnoses tab is read again for the record it names: F32 alone, with
    // Editar and Eliminar still off, as a consultation has them. Nothing
    // else of the episode is deleted.
    void releidoEnConsultaDelMismoEpisodio()
    {
        F41SinDestino incierto(*this);
        QVERIFY2(incierto.error.isEmpty(), qPrintable(incierto.error));
        auto *f = incierto.f;
        prueba::GuionMensajes &guion = incierto.guion;
        const QString consulta = ConsultarYVolver(f, 10);
        QVERIFY2(consulta.isEmpty(), qPrintable(consulta));
        QVERIFY(ListaCodigo(f->flgDiagnosticos, QStringLiteral("F32")));
        QVERIFY(GuardarEnOtraVentana());
        QVERIFY2(guion.cantidad() == 1 && guion.ultimo().texto.contains(QStringLiteral("quedaron guardados")),
                 qPrintable(guion.textos().join(QStringLiteral(" / "))));
        QCOMPARE(f->intCodAmbulatorio, qint64(10));
        QCOMPARE(f->flgDiagnosticos->Rows(), 2);
        QVERIFY(ListaCodigo(f->flgDiagnosticos, QStringLiteral("F32")));
        QCOMPARE(Uno(QStringLiteral("SELECT CONCAT_WS('|', (SELECT GROUP_CONCAT(vch_coddiagnostico ORDER BY 1) FROM "
                                    "REL_DIAGNOSTICOSXAMBULATORIOPSI), (SELECT COUNT(*) FROM "
                                    "REL_PRACTICASREALIZADASXAMBULATORIOPSI), (SELECT COUNT(*) FROM "
                                    "REL_PRACTICASSOLICITADASXAMBULATORIOPSI), (SELECT COUNT(*) FROM "
                                    "MEDICACIONXAMBULATORIOPSI))")),
                 QStringLiteral("F32|1|1|1"));
        const QStringList encendidos =
            Encendidos({f->cmdNuevoDiagnosticos, f->cmdEditarDiagnosticos, f->cmdEliminarDiagnosticos});
        QVERIFY2(encendidos.isEmpty(), qPrintable(QStringLiteral("consultation offers after the save: ") +
                                                  encendidos.join(QStringLiteral(", "))));
    }

    // Episode 10's medication entry deleted in a save whose COMMIT's answer
    // is lost (stored) and whose fate is left unknown; the clerk then
    // consults episode 11 (one medication entry of its own) through the
    // search, which the same window shows with its detail buttons off. A
    // save of another window learns the deletion stored: the medication tab
    // lists episode 11's entry, and the consultation stays one, with no
    // Editar, Eliminar or Copiar offered on it. Nothing else is deleted.
    void medicacionReleidaConOtroEpisodioEnConsulta()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO AMBULATORIOPSI VALUES (11, NULL, 5, 1, 1, '2008-07-01', 'X', NULL, 1, NULL, 1, "
            "'600000000001', '00', '2008-07-10', NULL, 'OTRO', 1);"
            "INSERT INTO MEDICACION (C_MEDICACION, n_tipomedicacion, q_dosis, f_fecha_medicacion, d_hora_medicacion) "
            "VALUES (41, 2, 7.25, '2008-07-03', '09:00');"
            "INSERT INTO MEDICACIONXAMBULATORIOPSI VALUES (41, 11, 1);")));
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        auto *f = Episodio();
        QVERIFY(f);
        QCOMPARE(f->flgMedicamentos->TextMatrix(1, 5), QStringLiteral("2.50"));
        f->flgMedicamentos->setRow(1);
        f->flgMedicamentos->setRowSel(1);
        prueba::GuionMensajes guion;
        const QString incierto = prueba::BorrarSinDestino(guion, enRelevo.relevo, [f] { f->cmdEliminarMed->click(); });
        QVERIFY2(incierto.isEmpty(), qPrintable(incierto));
        const QString medicacion = QStringLiteral(
            "SELECT CONCAT_WS('|', (SELECT GROUP_CONCAT(CONCAT(c_ambulatorio, ':', c_medicacion) ORDER BY 1) FROM "
            "MEDICACIONXAMBULATORIOPSI), (SELECT GROUP_CONCAT(c_medicacion ORDER BY 1) FROM MEDICACION), "
            "(SELECT COUNT(*) FROM REL_DIAGNOSTICOSXAMBULATORIOPSI))");
        QCOMPARE(Uno(medicacion), QStringLiteral("11:41|41|2"));
        const QString consulta = ConsultarYVolver(f, 11);
        QVERIFY2(consulta.isEmpty(), qPrintable(consulta));
        const QList<QPushButton *> medicamentos{f->cmdNuevoMed, f->cmdEditarMed, f->cmdEliminarMed, f->CmdCopiarM};
        for (QPushButton *boton : medicamentos)
            QVERIFY2(!boton->isEnabled(), qPrintable(boton->objectName() + QStringLiteral(" on before the save")));
        QCOMPARE(f->flgMedicamentos->TextMatrix(1, 5), QStringLiteral("7.25"));
        QVERIFY(GuardarEnOtraVentana());
        const QString vistas = guion.textos().join(QStringLiteral(" / "));
        QVERIFY2(guion.cantidad() == 1 && guion.ultimo().texto.contains(QStringLiteral("quedaron guardados")),
                 qPrintable(vistas));
        QCOMPARE(Uno(medicacion), QStringLiteral("11:41|41|2"));
        QCOMPARE(f->intCodAmbulatorio, qint64(11));
        QCOMPARE(f->flgMedicamentos->Rows(), 2);
        QCOMPARE(f->flgMedicamentos->TextMatrix(1, 5), QStringLiteral("7.25"));
        const QStringList encendidos = Encendidos(medicamentos);
        QVERIFY2(encendidos.isEmpty(), qPrintable(QStringLiteral("consultation offers after the save: ") +
                                                  encendidos.join(QStringLiteral(", "))));
    }

    // Episode 10 with a second medication entry (41, dose 7.25). Its first
    // entry (2.50) is deleted in a save whose COMMIT's answer is lost
    // (stored) and whose fate is left unknown; the search then hands episode
    // 10 itself over to the same window, to be consulted or deleted. A save
    // of another window learns the deletion stored: the tab lists 7.25
    // alone, and neither Nuevo, Editar, Eliminar nor Copiar is offered on
    // it, as that mode has them. Nothing else is deleted.
    void medicacionReleidaEnElMismoEpisodio_data()
    {
        QTest::addColumn<int>("como");
        QTest::newRow("consultar") << int(FrmPsiquiatriaAmbulatorioBusqueda::Entrega::Consultar);
        QTest::newRow("eliminar") << int(FrmPsiquiatriaAmbulatorioBusqueda::Entrega::Eliminar);
    }
    void medicacionReleidaEnElMismoEpisodio()
    {
        QFETCH(int, como);
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO MEDICACION (C_MEDICACION, n_tipomedicacion, q_dosis, f_fecha_medicacion, d_hora_medicacion) "
            "VALUES (41, 2, 7.25, '2008-07-03', '09:00');"
            "INSERT INTO MEDICACIONXAMBULATORIOPSI VALUES (41, 10, 1);")));
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        auto *f = Episodio();
        QVERIFY(f);
        QCOMPARE(f->flgMedicamentos->Rows(), 3);
        int fila = 0;
        for (int r = 1; r < f->flgMedicamentos->Rows(); ++r)
            if (f->flgMedicamentos->TextMatrix(r, 5) == QLatin1String("2.50"))
                fila = r;
        QVERIFY(fila > 0);
        f->flgMedicamentos->setRow(fila);
        f->flgMedicamentos->setRowSel(fila);
        prueba::GuionMensajes guion;
        const QString incierto = prueba::BorrarSinDestino(guion, enRelevo.relevo, [f] { f->cmdEliminarMed->click(); });
        QVERIFY2(incierto.isEmpty(), qPrintable(incierto));
        guion.alEsperar = nullptr;
        const QString medicacion = QStringLiteral(
            "SELECT CONCAT_WS('|', (SELECT GROUP_CONCAT(CONCAT(c_ambulatorio, ':', c_medicacion) ORDER BY 1) FROM "
            "MEDICACIONXAMBULATORIOPSI), (SELECT GROUP_CONCAT(c_medicacion ORDER BY 1) FROM MEDICACION), "
            "(SELECT COUNT(*) FROM REL_DIAGNOSTICOSXAMBULATORIOPSI), (SELECT COUNT(*) FROM AMBULATORIOPSI))");
        const QString dejado = Uno(medicacion);
        QVERIFY2(dejado.startsWith(QStringLiteral("10:41|41|2|")), qPrintable(dejado));
        const QString entrega = ConsultarYVolver(f, 10, FrmPsiquiatriaAmbulatorioBusqueda::Entrega(como));
        QVERIFY2(entrega.isEmpty(), qPrintable(entrega));
        const QList<QPushButton *> medicamentos{f->cmdNuevoMed, f->cmdEditarMed, f->cmdEliminarMed, f->CmdCopiarM};
        for (QPushButton *boton : medicamentos)
            QVERIFY2(!boton->isEnabled(), qPrintable(boton->objectName() + QStringLiteral(" on before the save")));
        QVERIFY(GuardarEnOtraVentana());
        const QString vistas = guion.textos().join(QStringLiteral(" / "));
        QVERIFY2(guion.cantidad() == 1 && guion.ultimo().texto.contains(QStringLiteral("quedaron guardados")),
                 qPrintable(vistas));
        QCOMPARE(Uno(medicacion), dejado);
        QCOMPARE(f->intCodAmbulatorio, qint64(10));
        QCOMPARE(f->flgMedicamentos->Rows(), 2);
        QCOMPARE(f->flgMedicamentos->TextMatrix(1, 5), QStringLiteral("7.25"));
        const QStringList encendidos = Encendidos(medicamentos);
        QVERIFY2(encendidos.isEmpty(),
                 qPrintable(QStringLiteral("offered after the save: ") + encendidos.join(QStringLiteral(", "))));
    }

    // A clerk whose grant on the psychiatric visits allows deleting alone
    // (no new, no edit). F41's deletion left unknown (stored); a save of
    // another window learns it stored and the diagnoses tab is read again:
    // F32 alone, Eliminar on it, and neither Nuevo nor Editar, which the
    // grant refuses, whatever turned them on. The grant is put back after.
    void releidoSegunLosDerechos()
    {
        const QString grant = QStringLiteral(
            "SELECT CONCAT_WS('|', (SELECT ni_permisospropios FROM USUARIOSVORDANES WHERE ni_codusuario = 1), "
            "ni_accionnuevo, ni_accioneliminar, ni_accioneditar, ni_accionbuscar, ni_activo) FROM "
            "REL_USUARIOS_FUNCIONES WHERE ni_codusuario = 1 AND ni_codfuncion = %1")
                                  .arg(funcion::PsiquiatriaAmbulatoria);
        const QStringList antes = Uno(grant).split(QLatin1Char('|'));
        QCOMPARE(antes.size(), 6);
        auto devolver = qScopeGuard([this, antes] {
            m_base->ejecutarSql(
                QStringLiteral("UPDATE USUARIOSVORDANES SET ni_permisospropios = %1 WHERE ni_codusuario = 1;"
                               "UPDATE REL_USUARIOS_FUNCIONES SET ni_accionnuevo = %2, ni_accioneliminar = %3, "
                               "ni_accioneditar = %4, ni_accionbuscar = %5, ni_activo = %6 WHERE ni_codusuario = 1 "
                               "AND ni_codfuncion = %7")
                    .arg(antes[0], antes[1], antes[2], antes[3], antes[4], antes[5])
                    .arg(funcion::PsiquiatriaAmbulatoria));
        });
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("UPDATE USUARIOSVORDANES SET ni_permisospropios = 1 WHERE ni_codusuario = 1;"
                           "UPDATE REL_USUARIOS_FUNCIONES SET ni_accionnuevo = 0, ni_accioneliminar = 1, "
                           "ni_accioneditar = 0, ni_accionbuscar = 1, ni_activo = 1 WHERE ni_codusuario = 1 AND "
                           "ni_codfuncion = %1")
                .arg(funcion::PsiquiatriaAmbulatoria)));
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        auto *f = Episodio();
        QVERIFY(f);
        QVERIFY(!f->cmdNuevoDiagnosticos->isEnabled() && !f->cmdEditarDiagnosticos->isEnabled());
        QVERIFY(f->cmdEliminarDiagnosticos->isEnabled());
        prueba::GuionMensajes guion;
        const QString incierto = BorrarF41SinDestino(f, enRelevo.relevo, guion);
        QVERIFY2(incierto.isEmpty(), qPrintable(incierto));
        guion.alEsperar = nullptr;
        QVERIFY(GuardarEnOtraVentana());
        QVERIFY2(guion.cantidad() == 1 && guion.ultimo().texto.contains(QStringLiteral("quedaron guardados")),
                 qPrintable(guion.textos().join(QStringLiteral(" / "))));
        QCOMPARE(f->flgDiagnosticos->Rows(), 2);
        QVERIFY(ListaCodigo(f->flgDiagnosticos, QStringLiteral("F32")));
        QCOMPARE(Uno(QStringLiteral("SELECT GROUP_CONCAT(vch_coddiagnostico ORDER BY 1) FROM "
                                    "REL_DIAGNOSTICOSXAMBULATORIOPSI")),
                 QStringLiteral("F32"));
        const QStringList encendidos =
            Encendidos({f->cmdNuevoDiagnosticos, f->cmdEditarDiagnosticos, f->cmdEliminarDiagnosticos});
        QCOMPARE(encendidos.join(QLatin1Char(' ')), f->cmdEliminarDiagnosticos->objectName());
    }

    // The detail buttons before the first save, and the selection checks.
    void comandos()
    {
        auto *f = Abrir();
        QVERIFY(f);
        prueba::GuionMensajes guion;
        for (auto p : {frmPsiquiatriaAmbulatorioABM::Diagnosticos, frmPsiquiatriaAmbulatorioABM::PracRealizadas,
                       frmPsiquiatriaAmbulatorioABM::PracSolicitadas, frmPsiquiatriaAmbulatorioABM::Medicamentos})
            f->cmdNuevoDetalle_Click(p);
        QCOMPARE(guion.textos(), QStringList(4, QStringLiteral("Debe Grabar Antes el Ambulatorio.")));
        QCOMPARE(f->flgDiagnosticos->Rows(), 1);
        QVERIFY(!f->cmdEditarDiagnosticos->isEnabled() && !f->CmdCopiarPR->isEnabled() && !f->CmdCopiarM->isEnabled());
        CerrarTodasLasVentanas();
        prueba::Vaciar();
        f = Episodio();
        QVERIFY(f);
        guion.limpiar();
        f->cmdEditarDetalle_Click(frmPsiquiatriaAmbulatorioABM::PracSolicitadas);
        f->CmdCopiarPR_Click();
        QCOMPARE(guion.textos(), QStringList(2, QStringLiteral("Debe seleccionar un item de la lista")));
        // The principal goes only without secondaries.
        guion.limpiar();
        f->flgDiagnosticos->setRow(1);
        f->flgDiagnosticos->setRowSel(1);
        QCOMPARE(f->flgDiagnosticos->TextMatrix(1, 2), QStringLiteral("Principal"));
        f->cmdEliminarDiagnosticos->click();
        QCOMPARE(guion.textos(),
                 QStringList{QStringLiteral("No puede eliminar un Diagnostico Principal habiendo Diagnosticos "
                                            "Secundarios!")});
        QCOMPARE(Uno(QStringLiteral("SELECT COUNT(*) FROM REL_DIAGNOSTICOSXAMBULATORIOPSI")), QStringLiteral("2"));
        // A medication entry goes with its MEDICACION row; the grid and keys follow.
        guion.limpiar();
        guion.responder(vbYes);
        f->flgMedicamentos->setRow(1);
        f->flgMedicamentos->setRowSel(1);
        f->cmdEliminarMed->click();
        QCOMPARE(Uno(QStringLiteral("SELECT COUNT(*) FROM MEDICACION")), QStringLiteral("0"));
        QCOMPARE(f->flgMedicamentos->Rows(), 1);
        QVERIFY(f->ClaveFila(frmPsiquiatriaAmbulatorioABM::Medicamentos, 1).isEmpty());
        QVERIFY(f->cmdNuevoMed->isEnabled() && !f->cmdEditarMed->isEnabled() && !f->CmdCopiarM->isEnabled());
        // No diagnosis: the performed editor opens with its Aceptar off.
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM REL_DIAGNOSTICOSXAMBULATORIOPSI")));
        f->ConstruirGrillaDiagnostico();
        guion.limpiar();
        f->cmdNuevoDetalle_Click(frmPsiquiatriaAmbulatorioABM::PracRealizadas);
        QCOMPARE(guion.textos(), QStringList{QStringLiteral("Debe ingresar al menos un diagnostico!")});
        auto *e = FormularioExistente<frmPsiquiatriaAmbPracReal>();
        QVERIFY(e);
        QVERIFY(!e->cmdAceptar->isEnabled());
    }

    // The performed-practice editor has no default button: Enter in the code
    // box searches that code and saves nothing.
    void realizadaEnterBusca()
    {
        auto *f = Episodio();
        QVERIFY(f);
        f->cmdNuevoDetalle_Click(frmPsiquiatriaAmbulatorioABM::PracRealizadas);
        auto *e = FormularioExistente<frmPsiquiatriaAmbPracReal>();
        QVERIFY(e);
        prueba::GuionMensajes guion;
        const QString filas = QStringLiteral("SELECT COUNT(*) FROM REL_PRACTICASREALIZADASXAMBULATORIOPSI");
        const QString antes = Uno(filas);
        e->cboCodigo->setText(QStringLiteral("330102"));
        QTest::keyClick(e->cboCodigo->lineEdit(), Qt::Key_Return);
        QVERIFY2(guion.cantidad() == 0, qPrintable(guion.textos().join(QLatin1Char('/'))));
        QVERIFY(e->cboCodigo->ListCount() > 0);
        QCOMPARE(Uno(filas), antes);
        e->Unload();
        prueba::Vaciar();
    }

    // Performed practices: within the episode's days (its last day included,
    // the day after refused at Accept), "24:00" saved as 00:00 of that day,
    // duplicates to the minute, the requesting professional written and kept
    // for the next row.
    void realizadas()
    {
        auto *f = Episodio();
        QVERIFY(f);
        prueba::GuionMensajes guion;
        f->cmdNuevoDetalle_Click(frmPsiquiatriaAmbulatorioABM::PracRealizadas);
        auto *e = FormularioExistente<frmPsiquiatriaAmbPracReal>();
        QVERIFY(e);
        QVERIFY(e->CboProfesional);
        e->ElegirProfesional(QStringLiteral("GARCIA"));
        Elegir(e->par, QStringLiteral("330102"));
        e->TxtFecha->setText(QStringLiteral("11/05/2008"));
        e->txtHoraIng->setText(QStringLiteral("10:00"));
        e->cmdAceptar->click();
        QCOMPARE(guion.textos(), QStringList{QStringLiteral("La Fecha de Práctica no puede ser mayor a la Fecha de "
                                                            "Egreso ")});
        QCOMPARE(Realizadas(), QStringLiteral("330101|10/05/2008 14:30|1|1"));
        guion.limpiar();
        e->TxtFecha->setText(QStringLiteral("10/05/2008"));
        e->txtHoraIng->setText(QStringLiteral("24:00"));
        e->cmdAceptar->click();
        QVERIFY2(guion.cantidad() == 0, qPrintable(guion.textos().join(QLatin1Char('/'))));
        QCOMPARE(Realizadas(), QStringLiteral("330102|10/05/2008 00:00|1|1;330101|10/05/2008 14:30|1|1"));
        QCOMPARE(f->flgPracRealizadas->Rows(), 3);
        QCOMPARE(e->CboProfesional->Text(), QStringLiteral("GARCIA"));
        // The same practice at the same minute again.
        Elegir(e->par, QStringLiteral("330101"));
        e->TxtFecha->setText(QStringLiteral("10/05/2008"));
        e->txtHoraIng->setText(QStringLiteral("14:30"));
        e->TxtCantidad->setText(QStringLiteral("1"));
        e->cmdAceptar->click();
        QCOMPARE(guion.textos(),
                 QStringList{QStringLiteral("La practica ya se encuentra cargada para este Ambulatorio!")});
        QCOMPARE(guion.ultimo().estilo, int(vbOKOnly | vbInformation));
        // No date at Accept: the required-field box, with no icon.
        guion.limpiar();
        e->TxtFecha->Limpiar();
        e->cmdAceptar->click();
        QCOMPARE(guion.textos(), QStringList{QStringLiteral("Debe completar La fecha, ya que es invalida!")});
        QCOMPARE(guion.ultimo().estilo, int(vbOKOnly));
        QCOMPARE(Realizadas(), QStringLiteral("330102|10/05/2008 00:00|1|1;330101|10/05/2008 14:30|1|1"));
    }

    // The requesting professional: one is required and a deactivated one
    // refused; an edit offers every professional of the provider, and a change
    // of the professional alone is saved, keeping the column the editor never
    // shows.
    void realizadasProfesional()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO PROFESIONAL (C_PROFESIONAL, D_APELLIDOYNOMBRE, N_ACTIVO) VALUES (2, 'LOPEZ', 1), "
            "(3, 'DIAZ', 0);"
            "INSERT INTO REL_PROFESIONALESXPRESTADOR (C_PRESTADOR, C_PROFESIONAL, N_ACTIVO) VALUES (5, 2, 0), "
            "(5, 3, 1);"
            "UPDATE REL_PRACTICASREALIZADASXAMBULATORIOPSI SET c_prestador_solicita = 9 WHERE c_ambulatorio = 10;")));
        auto *f = Episodio();
        QVERIFY(f);
        prueba::GuionMensajes guion;
        f->cmdNuevoDetalle_Click(frmPsiquiatriaAmbulatorioABM::PracRealizadas);
        auto *e = FormularioExistente<frmPsiquiatriaAmbPracReal>();
        QVERIFY(e);
        QCOMPARE(e->CboProfesional->objectName(), QStringLiteral("CboProfecional"));
        QCOMPARE(e->CboProfesional->ListCount(), 2);
        QCOMPARE(e->CboProfesional->ListIndex(), -1);
        // The professional is asked for before the practice.
        e->cmdAceptar->click();
        QCOMPARE(guion.textos(), QStringList{QStringLiteral("Debe completar El Profesional")});
        guion.limpiar();
        e->ElegirProfesional(QStringLiteral("DIAZ"));
        e->cmdAceptar->click();
        QCOMPARE(guion.textos(),
                 QStringList{QStringLiteral(
                     "Debe completar Cambiar el profesional, ya que el mismo se encuentra Desactivado!")});
        guion.limpiar();
        Elegir(e->par, QStringLiteral("330102"));
        e->txtHoraIng->setText(QStringLiteral("09:00"));
        e->TxtCantidad->setText(QStringLiteral("3"));
        e->cmdAceptar->click();
        QCOMPARE(guion.textos(),
                 QStringList{QStringLiteral(
                     "Debe completar Cambiar el profesional, ya que el mismo se encuentra Desactivado!")});
        QCOMPARE(Realizadas(), QStringLiteral("330101|10/05/2008 14:30|1|1"));
        // Limpiar: a fresh entry with the professionals read again; the hour stays.
        e->Command1->click();
        QCOMPARE(e->cboCodigo->Text(), QString());
        QCOMPARE(e->CboDescripcion->ListCount(), 0);
        QCOMPARE(e->TxtCantidad->Text(), QStringLiteral("1"));
        QVERIFY(e->TxtFecha->Vacia());
        QCOMPARE(e->txtHoraIng->Text(), QStringLiteral("09:00"));
        QCOMPARE(e->CboProfesional->ListCount(), 2);
        QCOMPARE(e->CboProfesional->ListIndex(), -1);
        QCOMPARE(e->strAccion, QStringLiteral("Nuevo"));
        e->Unload();
        prueba::Vaciar();
        guion.limpiar();
        f->flgPracRealizadas->setRow(1);
        f->flgPracRealizadas->setRowSel(1);
        f->cmdEditarDetalle_Click(frmPsiquiatriaAmbulatorioABM::PracRealizadas);
        e = FormularioExistente<frmPsiquiatriaAmbPracReal>();
        QVERIFY(e);
        QCOMPARE(e->CboProfesional->Text(), QStringLiteral("GARCIA"));
        QCOMPARE(e->CboProfesional->ListCount(), 3);
        e->ElegirProfesional(QStringLiteral("LOPEZ"));
        e->cmdAceptar->click();
        QVERIFY2(guion.cantidad() == 0, qPrintable(guion.textos().join(QLatin1Char('/'))));
        QCOMPARE(Realizadas(), QStringLiteral("330101|10/05/2008 14:30|1|2"));
        QCOMPARE(Uno(QStringLiteral("SELECT c_prestador_solicita FROM REL_PRACTICASREALIZADASXAMBULATORIOPSI "
                                    "WHERE c_ambulatorio = 10")),
                 QStringLiteral("9"));
    }

    // Requested practices: codes "33..." only, a day of the episode, and an
    // imported row keeps its module and referral when edited.
    void solicitadas()
    {
        auto *f = Episodio();
        QVERIFY(f);
        prueba::GuionMensajes guion;
        f->cmdNuevoDetalle_Click(frmPsiquiatriaAmbulatorioABM::PracSolicitadas);
        auto *e = FormularioExistente<frmPsiquiatriaAmbPracSol>();
        QVERIFY(e);
        QCOMPARE(e->TxtFecha->Text(), QStringLiteral("01/05/2008"));
        e->cboCodigo->setText(QString());
        e->ArmarCombo(0);
        QStringList lista;
        for (int i = 0; i < e->cboCodigo->ListCount(); ++i)
            lista << e->cboCodigo->List(i);
        lista.sort();
        QCOMPARE(lista.join(QLatin1Char('|')), QStringLiteral("330101|330102"));
        Elegir(e->par, QStringLiteral("330102"));
        e->TxtCantidad->setText(QStringLiteral("2"));
        e->TxtFecha->setText(QStringLiteral("11/05/2008"));
        e->cmdAceptar->click();
        QCOMPARE(guion.textos(), QStringList{QStringLiteral("la Fecha de la Práctica no Puede ser mayor a la de "
                                                            "Egreso del Ambulatorio.")});
        // An empty or impossible date is a missing field: the information
        // icon, the caret in the date.
        for (const QString &fecha : {QString(), QStringLiteral("31/02/2008")}) {
            guion.limpiar();
            e->TxtFecha->Limpiar();
            if (!fecha.isEmpty())
                e->TxtFecha->setText(fecha);
            e->cmdAceptar->click();
            QCOMPARE(guion.textos(), QStringList{QStringLiteral("Debe completar La fecha, ya que es invalida!")});
            QCOMPARE(guion.ultimo().estilo, vbOKOnly | vbInformation);
            QCOMPARE(e->focusWidget(), static_cast<QWidget *>(e->TxtFecha));
        }
        e->Unload();
        prueba::Vaciar();
        guion.limpiar();
        f->flgPracSolicitadas->setRow(1);
        f->flgPracSolicitadas->setRowSel(1);
        f->cmdEditarDetalle_Click(frmPsiquiatriaAmbulatorioABM::PracSolicitadas);
        e = FormularioExistente<frmPsiquiatriaAmbPracSol>();
        QVERIFY(e);
        e->TxtCantidad->setText(QStringLiteral("4"));
        e->cmdAceptar->click();
        QVERIFY2(guion.cantidad() == 0, qPrintable(guion.textos().join(QLatin1Char('/'))));
        QCOMPARE(Uno(QStringLiteral("SELECT CONCAT(q_cantidad, '|', C_PRESTADOR_ADERIVAR, '|', id_modulo_nomen) "
                                    "FROM REL_PRACTICASSOLICITADASXAMBULATORIOPSI WHERE c_ambulatorio = 10")),
                 QStringLiteral("4|0|7"));
    }

    // A new principal over the stored one: Yes demotes it in the same save.
    void diagnosticos()
    {
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("DELETE FROM REL_DIAGNOSTICOSXAMBULATORIOPSI WHERE vch_coddiagnostico = 'F41'")));
        auto *f = Episodio();
        QVERIFY(f);
        prueba::GuionMensajes guion;
        guion.responder(vbYes);
        f->cmdNuevoDetalle_Click(frmPsiquiatriaAmbulatorioABM::Diagnosticos);
        auto *e = FormularioExistente<frmPsiquiatriaAmbDiagnosticos>();
        QVERIFY(e);
        Elegir(e->par, QStringLiteral("F41"));
        e->OpPrincipal->setChecked(true);
        e->cmdAceptar->click();
        QCOMPARE(Uno(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(vch_coddiagnostico, m_tipo_diagnostico) ORDER BY 1) "
                                    "FROM REL_DIAGNOSTICOSXAMBULATORIOPSI")),
                 QStringLiteral("F322,F411"));
        QCOMPARE(f->flgDiagnosticos->Rows(), 3);
    }

    // The refusals of a new episode, each leaving nothing; and what passes.
    void guardarNuevo_data()
    {
        QTest::addColumn<QString>("beneficio");
        QTest::addColumn<QString>("parentesco");
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("modalidad");
        QTest::addColumn<QString>("orden");
        QTest::addColumn<QString>("mensaje"); // empty: saved
        QTest::addColumn<QString>("observaciones");
        const QString orden =
            QStringLiteral("Debe ingresar un Nro. de Orden mayor a Cero(0) para la prestacion Seleccionada ");
        const QString dentro = QStringLiteral(
            "Ya existe un Ambulatorio de ese Paciente con Fecha de Alta Anterior\r\n y Fecha de Egreso Posterior");
        const QString b1 = QStringLiteral("600000000001");
        QTest::newRow("orden 0") << b1 << "00"
                                 << "20/06/2008" << 1 << 2 << "0" << orden << "";
        QTest::newRow("orden vacio") << b1 << "00"
                                     << "20/06/2008" << 1 << 2 << "" << orden << "";
        QTest::newRow("orden 00") << b1 << "00"
                                  << "20/06/2008" << 1 << 2 << "00"
                                  << ""
                                  << "";
        QTest::newRow("sobre el inicio de otro") << b1 << "00"
                                                 << "01/05/2008" << 2 << 1 << "" << dentro << "";
        QTest::newRow("sobre el fin de otro") << b1 << "00"
                                              << "10/05/2008" << 2 << 1 << "" << dentro << "";
        QTest::newRow("un dia despues") << b1 << "00"
                                        << "11/05/2008" << 2 << 1 << ""
                                        << ""
                                        << "";
        QTest::newRow("parentesco inexistente") << "600000000002"
                                                << "77"
                                                << "20/06/2008" << 1 << 1 << ""
                                                << "El parentesco no existe"
                                                << "";
        // The word null is an observation like any other.
        QTest::newRow("observacion null") << b1 << "00"
                                          << "20/06/2008" << 1 << 1 << ""
                                          << ""
                                          << "null";
        QTest::newRow("observacion NULL") << b1 << "00"
                                          << "20/06/2008" << 1 << 1 << ""
                                          << ""
                                          << "NULL";
        QTest::newRow("observacion con null dentro") << b1 << "00"
                                                     << "20/06/2008" << 1 << 1 << ""
                                                     << ""
                                                     << "null 2";
    }
    void guardarNuevo()
    {
        QFETCH(QString, beneficio);
        QFETCH(QString, parentesco);
        QFETCH(QString, inicio);
        QFETCH(int, tipo);
        QFETCH(int, modalidad);
        QFETCH(QString, orden);
        QFETCH(QString, mensaje);
        QFETCH(QString, observaciones);
        auto *f = Abrir();
        QVERIFY(f);
        prueba::GuionMensajes guion;
        Llenar(f, beneficio, parentesco, inicio, tipo, modalidad, orden);
        f->TxtObservaciones->setText(observaciones);
        f->cmdAceptar_Click();
        const QString episodios = Uno(QStringLiteral("SELECT COUNT(*) FROM AMBULATORIOPSI"));
        if (mensaje.isEmpty()) {
            QVERIFY2(guion.cantidad() == 0, qPrintable(guion.textos().join(QLatin1Char('/'))));
            QCOMPARE(episodios, QStringLiteral("2"));
            QCOMPARE(f->strAccion, QStringLiteral("Editar"));
            if (!observaciones.isEmpty())
                QCOMPARE(Uno(QStringLiteral("SELECT d_observaciones FROM AMBULATORIOPSI WHERE c_ambulatorio = 11")),
                         observaciones);
        } else {
            QVERIFY2(guion.textos().count(mensaje) == 1, qPrintable(guion.textos().join(QLatin1Char('/'))));
            QCOMPARE(episodios, QStringLiteral("1"));
            QCOMPARE(Uno(QStringLiteral("SELECT COUNT(*) FROM BENEFICIO")), QStringLiteral("1"));
            QCOMPARE(f->strAccion, QStringLiteral("Nuevo"));
        }
    }

    // Whatever is typed into the observations is stored as typed; the box
    // holds no more than the column.
    void observacionComoSeEscribio_data() { prueba::FilasTextosTipeados(180); }
    void observacionComoSeEscribio()
    {
        QFETCH(QString, texto);
        auto *f = Abrir();
        QVERIFY(f);
        prueba::GuionMensajes guion;
        Llenar(f, QStringLiteral("600000000001"), QStringLiteral("00"), QStringLiteral("20/06/2008"), 1, 1, QString());
        f->TxtObservaciones->setText(texto);
        f->cmdAceptar_Click();
        QVERIFY2(guion.cantidad() == 0, qPrintable(guion.textos().join(QLatin1Char('/'))));
        QCOMPARE(Uno(QStringLiteral("SELECT d_observaciones FROM AMBULATORIOPSI WHERE c_ambulatorio = 11")),
                 texto.left(180));
    }

    // The medication tab's Editar and Copiar open the entry selected, by its
    // stored key: the edit shows its dose, date and hour; the plan repeats it
    // with its stored dose.
    void medicacionEditarCopiar()
    {
        QVERIFY(Litio300EnLaEntrada40());
        auto *f = Episodio();
        QVERIFY(f);
        prueba::GuionMensajes guion;
        auto *m = EditarPrimeraMedicacion(f);
        QVERIFY2(m, qPrintable(guion.textos().join(QLatin1Char('/'))));
        QCOMPARE(m->strAccion, QStringLiteral("Editar"));
        QCOMPARE(m->CodMedicacion, 40);
        QCOMPARE(m->TxtCantidad->Text(), QStringLiteral("2.50"));
        QCOMPARE(m->txtFecha2->Text(), QStringLiteral("03/05/2008"));
        QCOMPARE(m->txtHora->Text(), QStringLiteral("08:00"));
        QVERIFY2(guion.cantidad() == 0, qPrintable(guion.textos().join(QLatin1Char('/'))));
        m->Unload();
        QCoreApplication::processEvents();
        f->CmdCopiarM_Click();
        auto *plan = FormularioExistente<FrmPlanM>();
        QVERIFY2(plan, qPrintable(guion.textos().join(QLatin1Char('/'))));
        QCOMPARE(plan->CodMedicacion, 40);
        QCOMPARE(plan->entrada.dosis, QStringLiteral("2.50"));
        QVERIFY2(guion.cantidad() == 0, qPrintable(guion.textos().join(QLatin1Char('/'))));
    }

    // Medication entry 40 of episode 10 edited (its hour typed as 09:00)
    // with the COMMIT's answer lost (stored) and the fate left unknown: the
    // editor stays open. The clerk types another hour and accepts again. The
    // first save is told stored, the hour it wrote is the editor's own, not
    // another workstation's change: the second is stored over it, with no box
    // that blames another workstation. A dose another workstation changed
    // meanwhile still refuses it, and stays; no other entry changes.
    void medicacionSobreLaPropiaIncierta_data()
    {
        QTest::addColumn<QString>("otroPuesto");
        QTest::addColumn<QString>("queda"); // entry 40: date|hour|dose; empty: refused, as it was left
        QTest::newRow("sin otro puesto") << QString() << "2008-05-03|10:00|2.50";
        QTest::newRow("otro puesto cambia la dosis")
            << "UPDATE MEDICACION SET Q_DOSIS = 4 WHERE C_MEDICACION = 40" << QString();
    }
    void medicacionSobreLaPropiaIncierta()
    {
        QFETCH(QString, otroPuesto);
        QFETCH(QString, queda);
        const QString fila = QStringLiteral(
            "SELECT CONCAT_WS('|', F_FECHA_MEDICACION, D_HORA_MEDICACION, Q_DOSIS) FROM MEDICACION WHERE C_MEDICACION = 40");
        const QString otras = QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', C_MEDICACION, F_FECHA_MEDICACION, "
                                             "D_HORA_MEDICACION, Q_DOSIS, N_ACTIVO) ORDER BY C_MEDICACION) FROM "
                                             "MEDICACION WHERE C_MEDICACION <> 40");
        prueba::SoltarDestinoPendiente(*m_base);
        QVERIFY(Litio300EnLaEntrada40());
        const QString resto = Uno(otras);
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        auto *f = Episodio();
        QVERIFY(f);
        prueba::GuionMensajes guion;
        auto *m = EditarPrimeraMedicacion(f);
        QVERIFY(m);
        QCOMPARE(m->CodMedicacion, 40);
        m->txtHora->setText(QStringLiteral("09:00"));
        const QString incierto = prueba::DejarDestinoIncierto(guion, enRelevo.relevo, [m] { m->cmdAceptar_Click(); });
        QVERIFY2(incierto.isEmpty(), qPrintable(incierto));
        QCOMPARE(Uno(fila), QStringLiteral("2008-05-03|09:00|2.50"));
        QVERIFY(FormularioExistente<frmPsiquiatriaAmbMedic>() == m);
        if (!otroPuesto.isEmpty())
            QVERIFY(m_base->ejecutarSql(otroPuesto));
        const QString dejada = Uno(fila);
        m->txtHora->setText(QStringLiteral("10:00"));
        m->cmdAceptar_Click();
        prueba::Vaciar();
        const QStringList cajas = guion.textos();
        const QString vistas = Uno(fila) + QStringLiteral(": ") + cajas.join(QStringLiteral(" / "));
        QVERIFY2(cajas.value(0).startsWith(QStringLiteral("Los datos del guardado anterior")), qPrintable(vistas));
        QVERIFY2(cajas.contains(MensajeRegistroModificado()) == queda.isEmpty(), qPrintable(vistas));
        QVERIFY2(Uno(fila) == (queda.isEmpty() ? dejada : queda), qPrintable(vistas));
        QCOMPARE(Uno(otras), resto);
    }

    // The hand-over from a beneficiary list: the row is copied into the block;
    // onto a stored episode the window first starts a new one.
    void traspaso_data()
    {
        QTest::addColumn<qint64>("episodio");
        QTest::newRow("ventana vacia") << qint64(0);
        QTest::newRow("sobre un episodio") << qint64(10);
    }
    void traspaso()
    {
        QFETCH(qint64, episodio);
        prueba::GuionMensajes guion;
        auto *f = episodio ? Episodio() : Abrir();
        QVERIFY(f);
        Grilla fuente;
        fuente.setCols(9);
        fuente.setRows(2);
        const QStringList fila = {"100000000009", "03", "F", "02/03/2001", "NOMBRE X", "DNI", "777"};
        for (int c = 0; c < 7; ++c)
            fuente.setTextMatrix(1, c, fila[c]);
        fuente.setRow(1);
        QCOMPARE(TraspasarAfiliado(&fuente, OrigenTraspaso::Lista, QStringLiteral("frmPsiquiatriaAmbulatorioABM")),
                 ResultadoTraspaso::Copiado);
        QCOMPARE(f->intCodAmbulatorio, qint64(0));
        QCOMPARE(f->strAccion, QStringLiteral("Nuevo"));
        QCOMPARE(f->cboBeneficio->Text(), QStringLiteral("100000000009"));
        QCOMPARE(f->TxtParentesco->Text(), QStringLiteral("03"));
        QCOMPARE(f->CboApeNom->Text(), QStringLiteral("NOMBRE X"));
        QCOMPARE(f->txtNroDoc->Text(), QStringLiteral("777"));
        QCOMPARE(f->TxtFechaAlt->Text(), QStringLiteral("02/03/2001"));
        QCOMPARE(f->flgPracRealizadas->Rows(), 1);
        QVERIFY(!f->cmdNuevoDiagnosticos->isEnabled());
    }

    // A known benefit with a kinship not yet stored: the beneficiary is added
    // to the benefit, sharing the person when document, name and birth date
    // match a stored one.
    void guardarBeneficiario_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("nacimiento");
        QTest::addColumn<QString>("persona"); // the new AFILIADO row's person
        QTest::addColumn<QString>("personas");
        QTest::newRow("persona nueva") << "GOMEZ ANA"
                                       << "222"
                                       << "01/01/1990"
                                       << "6"
                                       << "2";
        QTest::newRow("persona reutilizada") << "PEREZ JUAN"
                                             << "111"
                                             << "05/03/1980"
                                             << "5"
                                             << "1";
    }
    void guardarBeneficiario()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, documento);
        QFETCH(QString, nacimiento);
        QFETCH(QString, persona);
        QFETCH(QString, personas);
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT IGNORE INTO PARENTESCO (id_parentesco, descripcion, ni_activo) VALUES ('01', 'CONYUGE', 1);")));
        auto *f = Abrir();
        QVERIFY(f);
        prueba::GuionMensajes guion;
        Llenar(f, QStringLiteral("600000000001"), QStringLiteral("01"), QStringLiteral("20/06/2008"), 1, 1, QString());
        f->CboApeNom->setText(nombre);
        f->txtNroDoc->setText(documento);
        f->TxtFechaAlt->setText(nacimiento);
        f->cmdAceptar_Click();
        QVERIFY2(f->intCodAmbulatorio == 11, qPrintable(guion.textos().join(QLatin1Char('/'))));
        QCOMPARE(Uno(QStringLiteral("SELECT CONCAT(id_beneficio, '/', id_parentesco) FROM AMBULATORIOPSI "
                                    "WHERE c_ambulatorio = 11")),
                 QStringLiteral("600000000001/01"));
        QCOMPARE(Uno(QStringLiteral("SELECT id_persona FROM AFILIADO WHERE id_beneficio = '600000000001' "
                                    "AND id_parentesco = '01'")),
                 persona);
        QCOMPARE(Uno(QStringLiteral("SELECT COUNT(*) FROM PERSONA")), personas);
        QCOMPARE(Uno(QStringLiteral("SELECT COUNT(*) FROM BENEFICIO")), QStringLiteral("1"));
    }

    // A stored beneficiary whose kinship PARENTESCO lacks: warned once, saved.
    void parentescoGuardado()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO AFILIADO (id_beneficio, id_parentesco, id_persona, ni_alta_por_presta, fecha_alta, "
            "ni_activo) VALUES ('600000000001', '88', 5, 1, '2020-01-01', 1);")));
        auto *f = Abrir();
        QVERIFY(f);
        prueba::GuionMensajes guion;
        Llenar(f, QStringLiteral("600000000001"), QStringLiteral("88"), QStringLiteral("20/06/2008"), 1, 1, QString());
        f->cmdAceptar_Click();
        QCOMPARE(guion.textos(), QStringList{QStringLiteral("El parentesco no existe")});
        QCOMPARE(Uno(QStringLiteral("SELECT id_parentesco FROM AMBULATORIOPSI WHERE c_ambulatorio = 11")),
                 QStringLiteral("88"));
    }

    // A kinship that cannot be looked up (the server away, its statement
    // failing) is told with the error box alone, never as one that does not
    // exist, and the episode is not stored.
    void parentescoSinRespuesta_data() { prueba::CasosSinRespuesta(); }
    void parentescoSinRespuesta()
    {
        QFETCH(bool, conexion);
        auto *f = Abrir();
        QVERIFY(f);
        prueba::GuionMensajes guion;
        Llenar(f, QStringLiteral("600000000001"), QStringLiteral("00"), QStringLiteral("20/06/2008"), 1, 1, QString());
        const QString antes = Uno(QStringLiteral("SELECT COUNT(*) FROM AMBULATORIOPSI"));
        {
            prueba::SinRespuesta sinRespuesta(*m_base, conexion, QStringLiteral("PARENTESCO"));
            QVERIFY(sinRespuesta.ok());
            f->cmdAceptar_Click();
        }
        QCOMPARE(guion.cantidad(), 1);
        QVERIFY2(guion.ultimo().texto.contains(QLatin1String("DETALLE TECNICO")), qPrintable(guion.ultimo().texto));
        QCOMPARE(Uno(QStringLiteral("SELECT COUNT(*) FROM AMBULATORIOPSI")), antes);
    }

    // The same patient, professional, start and attention type: a duplicate
    // whatever the network at network 0, only within the same network above 0.
    // (Stored data with an end before its start is the only way past the
    // overlap checks that run first.)
    void duplicado_data()
    {
        QTest::addColumn<QString>("red");
        QTest::addColumn<bool>("rechazado");
        QTest::newRow("red 0") << "0" << true;
        QTest::newRow("la misma red") << "3" << true;
        QTest::newRow("otra red") << "4" << false;
    }
    void duplicado()
    {
        QFETCH(QString, red);
        QFETCH(bool, rechazado);
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("INSERT INTO AMBULATORIOPSI VALUES (12, 3, 5, 1, 1, '2008-07-01', NULL, NULL, 1, NULL, 1, "
                           "'600000000001', '00', '2008-06-30', NULL, NULL, 1);")));
        FijarValor(&ValoresTrabajo::strRedActual, red);
        auto *f = Abrir();
        QVERIFY(f);
        prueba::GuionMensajes guion;
        Llenar(f, QStringLiteral("600000000001"), QStringLiteral("00"), QStringLiteral("01/07/2008"), 1, 1, QString());
        f->cmdAceptar_Click();
        const QString episodios = Uno(QStringLiteral("SELECT COUNT(*) FROM AMBULATORIOPSI"));
        if (rechazado) {
            QCOMPARE(guion.textos(), QStringList{QStringLiteral("Ya existe un Ambulatorio con estos datos")});
            QCOMPARE(episodios, QStringLiteral("2"));
        } else {
            QVERIFY2(guion.cantidad() == 0, qPrintable(guion.textos().join(QLatin1Char('/'))));
            QCOMPARE(Uno(QStringLiteral("SELECT id_red FROM AMBULATORIOPSI WHERE c_ambulatorio = 13")), red);
        }
    }

    // The criteria: prefixes, a fragment anywhere, inclusive start bounds,
    // end bounds leaving open episodes out.
    void busqueda_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<int>("filas");
        QTest::newRow("beneficio 600") << "TxtBeneficio"
                                       << "600" << 2;
        QTest::newRow("beneficio 601") << "TxtBeneficio"
                                       << "601" << 0;
        QTest::newRow("parentesco 0") << "TxtParentesco"
                                      << "0" << 2;
        QTest::newRow("parentesco 1") << "TxtParentesco"
                                      << "1" << 0;
        QTest::newRow("GOM en cualquier parte") << "TxtApeNom"
                                                << "OMEZ" << 1;
        QTest::newRow("inicio desde el dia") << "TxtFdesde"
                                             << "01/05/2008" << 2;
        QTest::newRow("inicio hasta el dia") << "TxtFHasta"
                                             << "01/05/2008" << 1;
        QTest::newRow("fin desde") << "txtFechaEDesde"
                                   << "10/05/2008" << 1;
        QTest::newRow("fin hasta") << "txtFechaEHasta"
                                   << "01/01/2030" << 1;
        QTest::newRow("porcentaje literal") << "TxtApeNom"
                                            << "%'" << 0;
        QTest::newRow("inicio tecleado sin barras") << "TxtFdesde"
                                                    << "02052008" << 1;
        QTest::newRow("fecha imposible") << "TxtFdesde"
                                         << "31/02/2008" << -1;
        QTest::newRow("fecha a medias") << "txtFechaEHasta"
                                        << "10/05" << -1;
    }
    void busqueda()
    {
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(int, filas);
        // A second, open episode of another person, without a document.
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO PERSONA (id_persona, apellido_nombre, id_tipo_documento, nro_documento, fecha_nacimiento, "
            "sexo, ni_alta_por_presta, fecha_alta, ni_activo) VALUES (6, 'GOMEZ ANA', NULL, NULL, NULL, 'F', 1, "
            "'2020-01-01', 1);"
            "INSERT INTO AFILIADO (id_beneficio, id_parentesco, id_persona, ni_alta_por_presta, fecha_alta, "
            "ni_activo) VALUES ('600000000001', '01', 6, 1, '2020-01-01', 1);"
            "INSERT INTO AMBULATORIOPSI VALUES (12, NULL, 5, 1, 1, '2008-06-01', NULL, NULL, 1, NULL, 1, "
            "'600000000001', '01', NULL, NULL, NULL, 1);")));
        QVERIFY(Abrir());
        auto *b = &Formulario<FrmPsiquiatriaAmbulatorioBusqueda>();
        QVERIFY(b->Cargar());
        prueba::GuionMensajes guion;
        if (auto *fecha = b->findChild<CajaMascara *>(campo)) {
            // Dates are typed as a clerk types them, with or without the bars.
            QVERIFY(fecha->isEnabled());
            fecha->setCursorPosition(0);
            QTest::keyClicks(fecha, valor);
            if (valor.size() == 10)
                QCOMPARE(fecha->Text(), valor);
        } else {
            auto *caja = b->findChild<CajaTexto *>(campo);
            QVERIFY(caja);
            caja->setText(valor);
        }
        b->ConstruirGrillaAmbulatorio();
        if (filas < 0) {
            // A date that does not check is reported and nothing is searched.
            QCOMPARE(guion.textos(), QStringList{QStringLiteral("Fecha Inválida.")});
            QCOMPARE(b->FlgAmbulatorio->Rows(), 1);
            QCOMPARE(b->Label3->text(), QStringLiteral("Cantidad Psiquiatria Ambulatorio:"));
            return;
        }
        QCOMPARE(b->FlgAmbulatorio->Rows() - 1, filas);
        QCOMPARE(b->Label3->text(), QStringLiteral("Cantidad de Psiquiatrias Ambulatorio: ") + QString::number(filas));
        QCOMPARE(guion.cantidad(), 0);
        b->CmdLimpiar->click();
        QCOMPARE(b->Label3->text(), QStringLiteral("Cantidad de Psiquiatrias Ambulatorio: "));
        QVERIFY(b->TxtFdesde->Vacia() && b->txtFechaEHasta->Vacia());
    }

    // In pages of 3: latest start first (episodes of one day by number,
    // downwards), or with a benefit number by benefit, relationship and
    // episode, ties on both carried across the page boundary; the first page
    // at once, the count whole, Ctrl+End the rest, and an episode beyond the
    // first page handed over.
    void busquedaPaginada_data()
    {
        QTest::addColumn<QString>("beneficio");
        QTest::addColumn<QStringList>("filas"); // episode, start
        QTest::newRow("por inicio") << QString() << QStringList{"33 01/09/2008", "10 01/05/2008", "32 01/03/2008",
                                                                "31 01/03/2008", "34 01/02/2008", "30 01/01/2008"};
        QTest::newRow("por beneficio") << QStringLiteral("6000")
                                       << QStringList{"10 01/05/2008", "31 01/03/2008", "32 01/03/2008",
                                                      "34 01/02/2008", "30 01/01/2008", "33 01/09/2008"};
    }
    void busquedaPaginada()
    {
        QFETCH(QString, beneficio);
        QFETCH(QStringList, filas);
        const prueba::PaginasDe paginas(3);
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO PERSONA (id_persona, apellido_nombre, ni_alta_por_presta, fecha_alta, ni_activo) "
            "VALUES (6, 'GOMEZ ANA', 1, '2020-01-01', 1);"
            "INSERT INTO AFILIADO (id_beneficio, id_parentesco, id_persona, ni_alta_por_presta, fecha_alta, "
            "ni_activo) VALUES ('600000000001', '01', 6, 1, '2020-01-01', 1);"
            "INSERT INTO AMBULATORIOPSI VALUES "
            "(30, NULL, 5, 1, 1, '2008-01-01', NULL, NULL, 1, NULL, 1, '600000000001', '01', NULL, NULL, NULL, 1),"
            "(31, NULL, 5, 1, 1, '2008-03-01', NULL, NULL, 1, NULL, 1, '600000000001', '00', NULL, NULL, NULL, 1),"
            "(32, NULL, 5, 1, 1, '2008-03-01', NULL, NULL, 1, NULL, 1, '600000000001', '00', NULL, NULL, NULL, 1),"
            "(33, NULL, 5, 1, 1, '2008-09-01', NULL, NULL, 1, NULL, 1, '600000000001', '01', NULL, NULL, NULL, 1),"
            "(34, NULL, 5, 1, 1, '2008-02-01', NULL, NULL, 1, NULL, 1, '600000000001', '00', NULL, NULL, NULL, 1);")));
        QVERIFY(Abrir());
        auto *b = &Formulario<FrmPsiquiatriaAmbulatorioBusqueda>();
        QVERIFY(b->Cargar());
        prueba::GuionMensajes guion;
        b->TxtBeneficio->setText(beneficio);
        b->cmdBuscar->click();
        Grilla *g = b->FlgAmbulatorio;
        QCOMPARE(g->Rows(), 4);
        QTRY_COMPARE(b->Label3->text(), QStringLiteral("Cantidad de Psiquiatrias Ambulatorio: 6"));
        g->setFocus();
        QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);
        const QStringList leidas = prueba::ClaveYCelda(b->busqueda(), g, 1);
        QCOMPARE(leidas, filas);
        g->setRow(5);
        QVERIFY(b->Entregar(FrmPsiquiatriaAmbulatorioBusqueda::Entrega::Consultar));
        prueba::Vaciar();
        auto *f = FormularioExistente<frmPsiquiatriaAmbulatorioABM>();
        QVERIFY(f);
        QCOMPARE(f->intCodAmbulatorio, qint64(filas[4].section(QLatin1Char(' '), 0, 0).toInt()));
        QCOMPARE(guion.cantidad(), 0);
    }

    // Each calendar picture runs the search after the picker, a day chosen
    // or not; a chosen day narrows the list.
    void busquedaCalendario()
    {
        QVERIFY(Abrir());
        auto *b = &Formulario<FrmPsiquiatriaAmbulatorioBusqueda>();
        QVERIFY(b->Cargar());
        prueba::GuionMensajes guion;
        bool elegir = false;
        SelectorFecha anterior = InstalarSelectorFecha([&]() -> std::optional<QDate> {
            if (!elegir)
                return std::nullopt;
            return QDate(2030, 1, 1);
        });
        b->ImageFechaAfi->click();
        QCOMPARE(b->Label3->text(), QStringLiteral("Cantidad de Psiquiatrias Ambulatorio: 1"));
        QVERIFY(b->TxtFdesde->Vacia());
        elegir = true;
        b->ImageFechaAfi->click();
        QCOMPARE(b->TxtFdesde->Text(), QStringLiteral("01/01/2030"));
        QCOMPARE(b->Label3->text(), QStringLiteral("Cantidad de Psiquiatrias Ambulatorio: 0"));
        InstalarSelectorFecha(anterior);
        QCOMPARE(guion.cantidad(), 0);
    }

    // A user's round: a new beneficiary's episode, a principal diagnosis, a
    // requested and a performed practice, a medication entry, the end on the
    // performed practice's day, found again with Buscar, consulted and
    // deleted. With VRD_CAPTURAS set every step leaves a picture.
    void recorrido()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "DELETE FROM REL_DIAGNOSTICOSXAMBULATORIOPSI; DELETE FROM REL_PRACTICASREALIZADASXAMBULATORIOPSI;"
            "DELETE FROM REL_PRACTICASSOLICITADASXAMBULATORIOPSI; DELETE FROM MEDICACIONXAMBULATORIOPSI;"
            "DELETE FROM MEDICACION; DELETE FROM AMBULATORIOPSI;"
            "DELETE FROM MONODROGA; DELETE FROM NMT_FORMA_MED; DELETE FROM NMT_UNIDAD_POTENCIA_MED;"
            "DELETE FROM NMT_TIPO_UNIDAD_MED; DELETE FROM NMT_MED_MONODROGA;"
            "INSERT INTO MONODROGA (C_MONODROGA, DESCRIPCION) VALUES (2, 'IBUPROFENO');"
            "INSERT INTO NMT_FORMA_MED (C_FORMA_MED, D_FORMA_MED) VALUES (10, 'COMPRIMIDO');"
            "INSERT INTO NMT_UNIDAD_POTENCIA_MED (C_UNIDAD_POTENCIA_MED, D_UNIDAD_POTENCIA_MED) VALUES (20, 'mg');"
            "INSERT INTO NMT_TIPO_UNIDAD_MED (C_TIPO_UNIDAD_MED, D_TIPO_UNIDAD_MED) VALUES (30, 'UNIDAD');"
            "INSERT INTO NMT_MED_MONODROGA (C_MONODROGA, C_FORMA_MED, D_POTENCIAS, NI_CODPRESTA, "
            "VCH_CODPRESTACION) VALUES (2, 10, '400', 900, 'I400');")));
        const QString carpeta = qEnvironmentVariable("VRD_CAPTURAS");
        int paso = 0;
        auto foto = [&](QWidget *w, const char *que) {
            if (carpeta.isEmpty() || !w)
                return;
            prueba::Vaciar();
            QDir().mkpath(carpeta);
            w->window()->grab().save(
                QStringLiteral("%1/psi-%2-%3.png").arg(carpeta).arg(++paso, 2, 10, QChar('0')).arg(QLatin1String(que)));
        };
        auto *f = Abrir();
        QVERIFY(f);
        prueba::GuionMensajes guion;
        Llenar(f, QStringLiteral("600000000002"), QStringLiteral("00"), QStringLiteral("01/06/2008"), 1, 1, QString());
        foto(f, "episodio");
        f->cmdAceptar_Click();
        QVERIFY2(f->intCodAmbulatorio == 1, qPrintable(guion.textos().join(QLatin1Char('/'))));
        const qint64 clave = f->intCodAmbulatorio;
        QVERIFY(f->cmdAceptar->isEnabled());
        foto(f, "guardado");

        pasoDetallesDelEpisodio(f, foto);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(guion.cantidad() == 0, qPrintable(guion.textos().join(QLatin1Char('/'))));
        QCOMPARE(f->flgDiagnosticos->Rows(), 2);
        QCOMPARE(f->flgPracSolicitadas->Rows(), 2);
        QCOMPARE(f->flgPracRealizadas->Rows(), 2);
        QCOMPARE(f->flgMedicamentos->Rows(), 2);
        // Rows listed after the first save can be copied and deleted at once,
        // without reopening the episode through Buscar.
        for (QPushButton *b : {f->cmdEditarMed, f->cmdEliminarMed, f->CmdCopiarM, f->cmdEditarPracReal,
                               f->cmdEliminarPracReal, f->CmdCopiarPR})
            QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));

        // The end of treatment on the performed practice's day: Aceptar is
        // still there for it after the first save.
        f->TabPresInt->setCurrentIndex(0);
        f->TxtFechaFin->setText(QStringLiteral("05/06/2008"));
        QVERIFY(f->cmdAceptar->isEnabled());
        foto(f, "fin");
        f->cmdAceptar_Click();
        QVERIFY2(guion.cantidad() == 0, qPrintable(guion.textos().join(QLatin1Char('/'))));
        QCOMPARE(Uno(QStringLiteral("SELECT f_fecha_egreso FROM AMBULATORIOPSI WHERE c_ambulatorio = %1").arg(clave)),
                 QStringLiteral("2008-06-05"));

        // Found again, consulted, then deleted.
        f->cmdBuscar_Click();
        auto *b = FormularioExistente<FrmPsiquiatriaAmbulatorioBusqueda>();
        QVERIFY(b);
        b->TxtBeneficio->setText(QStringLiteral("600000000002"));
        b->cmdBuscar->click();
        QCOMPARE(b->FlgAmbulatorio->Rows(), 2);
        b->FlgAmbulatorio->setRow(1);
        b->FlgAmbulatorio->setRowSel(1);
        foto(b, "busqueda");
        QVERIFY(b->Entregar(FrmPsiquiatriaAmbulatorioBusqueda::Entrega::Consultar));
        prueba::Vaciar();
        f = FormularioExistente<frmPsiquiatriaAmbulatorioABM>();
        QVERIFY(f);
        QCOMPARE(f->strAccion, QString());
        QCOMPARE(f->TxtFechaFin->Text(), QStringLiteral("05/06/2008"));
        QVERIFY(!f->txtFechaAtencion->isEnabled());
        foto(f, "consulta");
        f->cmdBuscar_Click();
        b = FormularioExistente<FrmPsiquiatriaAmbulatorioBusqueda>();
        QVERIFY(b);
        b->cmdBuscar->click();
        b->FlgAmbulatorio->setRow(1);
        b->FlgAmbulatorio->setRowSel(1);
        QVERIFY(b->Entregar(FrmPsiquiatriaAmbulatorioBusqueda::Entrega::Eliminar));
        prueba::Vaciar();
        f = FormularioExistente<frmPsiquiatriaAmbulatorioABM>();
        QVERIFY(f);
        QCOMPARE(f->strAccion, QStringLiteral("Eliminar"));
        foto(f, "eliminar");
        guion.responder(vbYes);
        f->cmdAceptar->click();
        QCOMPARE(Uno(QStringLiteral("SELECT COUNT(*) FROM AMBULATORIOPSI")), QStringLiteral("0"));
        QCOMPARE(Uno(QStringLiteral("SELECT COUNT(*) FROM REL_DIAGNOSTICOSXAMBULATORIOPSI")), QStringLiteral("0"));
        QCOMPARE(Uno(QStringLiteral("SELECT COUNT(*) FROM MEDICACION")), QStringLiteral("1"));
        // No row chosen: nothing is handed over.
        f->cmdBuscar_Click();
        b = FormularioExistente<FrmPsiquiatriaAmbulatorioBusqueda>();
        QVERIFY(b);
        guion.limpiar();
        QVERIFY(!b->Entregar(FrmPsiquiatriaAmbulatorioBusqueda::Entrega::Editar));
        QCOMPARE(guion.textos(), QStringList{QStringLiteral("Debe seleccionar un item de la lista")});
    }

    // Criteria are bound: hostile text finds nothing and breaks nothing.
    void busquedaHostil()
    {
        QVERIFY(Abrir());
        auto *b = &Formulario<FrmPsiquiatriaAmbulatorioBusqueda>();
        QVERIFY(b->Cargar());
        prueba::GuionMensajes guion;
        b->TxtApeNom->setText(QStringLiteral("' OR 1=1 -- "));
        b->ConstruirGrillaAmbulatorio();
        QCOMPARE(b->FlgAmbulatorio->Rows(), 1);
        QCOMPARE(guion.cantidad(), 0);
        b->TxtApeNom->setText(QStringLiteral("PEREZ"));
        b->ConstruirGrillaAmbulatorio();
        QCOMPARE(b->FlgAmbulatorio->Rows(), 2);
    }

    // The episode window unloaded by the program under an open diagnosis
    // editor: the editor reads no list of the closed window.
    void editorTrasCerrarElEpisodio()
    {
        frmPsiquiatriaAmbulatorioABM *f = Episodio();
        QVERIFY(f);
        prueba::GuionMensajes guion;
        f->cmdNuevoDetalle_Click(frmPsiquiatriaAmbulatorioABM::Diagnosticos);
        prueba::Vaciar();
        auto *e = FormularioExistente<frmPsiquiatriaAmbDiagnosticos>();
        QVERIFY(e);
        QCOMPARE(e->tiposGrilla(), (QStringList{QStringLiteral("Principal"), QStringLiteral("Secundario")}));
        f->Unload();
        prueba::Vaciar();
        QVERIFY(!FormularioExistente<frmPsiquiatriaAmbulatorioABM>());
        QCOMPARE(e->tiposGrilla(), QStringList());
    }

    // The episode's row as the save module writes it, and the order number the
    // "by order" modality asks for (taken as typed: only "0" or nothing is
    // none). No database: the module's values for a small input.
    void valoresEpisodio_data()
    {
        QTest::addColumn<QString>("red");
        QTest::addColumn<QString>("orden");
        QTest::addColumn<QString>("fin");
        QTest::addColumn<bool>("faltaOrden");
        QTest::addColumn<QVariant>("redGuardada");
        QTest::addColumn<QVariant>("ordenGuardado");
        QTest::addColumn<QVariant>("finGuardado");
        QTest::newRow("por orden vacia") << "0"
                                         << ""
                                         << "" << true << QVariant() << QVariant() << QVariant();
        QTest::newRow("por orden cero") << ""
                                        << "0"
                                        << "" << true << QVariant() << QVariant("0") << QVariant();
        QTest::newRow("por orden ceros") << "3"
                                         << "00"
                                         << "10/05/2008" << false << QVariant("3") << QVariant("00")
                                         << QVariant("10/05/2008");
        QTest::newRow("red negativa") << "-1"
                                      << "55"
                                      << "" << false << QVariant("-1") << QVariant("55") << QVariant();
    }
    void valoresEpisodio()
    {
        QFETCH(QString, red);
        QFETCH(QString, orden);
        QFETCH(QString, fin);
        QFETCH(bool, faltaOrden);
        QFETCH(QVariant, redGuardada);
        QFETCH(QVariant, ordenGuardado);
        QFETCH(QVariant, finGuardado);
        DatosPsiAmbulatorio d;
        d.red = red;
        d.prestador = QStringLiteral("5");
        d.boca = QStringLiteral("1");
        d.profesional = 1;
        d.fechaAtencion = QStringLiteral("01/05/2008");
        d.modalidad = QStringLiteral("2");
        d.tipoAtencion = QStringLiteral("1");
        d.orden = orden;
        d.parentesco = QStringLiteral("00");
        d.fechaFin = fin;
        d.observaciones = QStringLiteral(" control ");
        QCOMPARE(FaltaNroOrdenPsiAmbulatorio(d), faltaOrden);
        const QVariantList esperados{QStringLiteral("12"), redGuardada,
                                     QStringLiteral("5"),  QStringLiteral("1"),
                                     QStringLiteral("1"),  QStringLiteral("01/05/2008"),
                                     QVariant(),           QVariant(),
                                     QStringLiteral("2"),  ordenGuardado,
                                     QStringLiteral("1"),  QStringLiteral("600000000001"),
                                     QStringLiteral("00"), finGuardado,
                                     QVariant(),           QStringLiteral("control"),
                                     QStringLiteral("1")};
        QCOMPARE(FilaPsiAmbulatorio(d, 12, QStringLiteral("600000000001")), esperados);
    }

    // The refusal for details outside the episode's dates names the list and
    // whether the episode has ended.
    void rechazoFechasDetalle_data()
    {
        QTest::addColumn<int>("lista");
        QTest::addColumn<bool>("conFin");
        QTest::addColumn<QString>("texto");
        QTest::newRow("realizadas con fin")
            << 0 << true
            << "Existen Practicas REALIZADAS con Fechas fuera del rango establecido \r\n Por la Fecha de Inicio y "
               "Egreso de la Prestación ";
        QTest::newRow("solicitadas abierto")
            << 1 << false
            << "Existen PRACTICAS SOLICITADAS con Fecha menor  a la fecha de Ingreso, VERIFIQUE POR FAVOR ! ";
        QTest::newRow("medicamentos abierto")
            << 2 << false << "Existen MEDICAMENTOS con  Fecha menor  a la fecha de Ingreso, VERIFIQUE POR FAVOR !";
        QTest::newRow("medicamentos con fin")
            << 2 << true
            << "Existen MEDICAMENTOS con Fechas fuera del rango establecido \r\n Por la Fecha de Inicio y Egreso de "
               "la Prestación ";
    }
    void rechazoFechasDetalle()
    {
        QFETCH(int, lista);
        QFETCH(bool, conFin);
        QFETCH(QString, texto);
        const AvisoEpisodio r = AvisoFechasDetalle(lista, conFin);
        QCOMPARE(r.texto, texto);
        QCOMPARE(r.titulo, QStringLiteral("FECHAS INVALIDAS"));
        QCOMPARE(r.estilo, vbOKOnly | vbInformation);
    }

private:
    // A step of the round above: each detail editor adds its row, with its picture.

    void pasoDetallesDelEpisodio(frmPsiquiatriaAmbulatorioABM *f, const std::function<void(QWidget *, const char *)> &foto)
    {
        f->TabPresInt->setCurrentIndex(1);
        f->cmdNuevoDiagnosticos->click();
        auto *d = FormularioExistente<frmPsiquiatriaAmbDiagnosticos>();
        QVERIFY(d);
        Elegir(d->par, QStringLiteral("F32"));
        foto(d, "diagnostico");
        d->cmdAceptar->click();
        d->Unload();
        prueba::Vaciar();

        f->TabPresInt->setCurrentIndex(3);
        f->cmdNuevoPracSol->click();
        auto *sol = FormularioExistente<frmPsiquiatriaAmbPracSol>();
        QVERIFY(sol);
        Elegir(sol->par, QStringLiteral("330102"));
        sol->TxtCantidad->setText(QStringLiteral("1"));
        sol->TxtFecha->setText(QStringLiteral("03/06/2008"));
        foto(sol, "solicitada");
        sol->cmdAceptar->click();
        sol->Unload();
        prueba::Vaciar();

        f->TabPresInt->setCurrentIndex(2);
        f->cmdNuevoPracReal->click();
        auto *real = FormularioExistente<frmPsiquiatriaAmbPracReal>();
        QVERIFY(real);
        Elegir(real->par, QStringLiteral("330101"));
        real->TxtFecha->setText(QStringLiteral("05/06/2008"));
        real->txtHoraIng->setText(QStringLiteral("16:00"));
        real->ElegirProfesional(QStringLiteral("GARCIA"));
        foto(real, "realizada");
        real->cmdAceptar->click();
        real->Unload();
        prueba::Vaciar();

        f->TabPresInt->setCurrentIndex(4);
        f->cmdNuevoMed->click();
        auto *m = FormularioExistente<frmPsiquiatriaAmbMedic>();
        QVERIFY(m);
        m->CboDescripcion->setText(QStringLiteral("IBU"));
        m->CmdBusca_Click(1);
        m->CboDescripcion->hidePopup();
        if (m->CboDescripcion->ListIndex() < 0 && m->CboDescripcion->ListCount() > 0)
            m->CboDescripcion->setListIndex(0);
        m->TxtCantidad->setText(QStringLiteral("1"));
        m->txtFecha2->setText(QStringLiteral("05/06/2008"));
        m->txtHora->setText(QStringLiteral("08:00"));
        foto(m, "medicacion");
        m->cmdAceptar->click();
        prueba::Vaciar();
        if (auto *abierto = FormularioExistente<frmPsiquiatriaAmbMedic>())
            abierto->Unload();
        prueba::Vaciar();
    }
};

QTEST_MAIN(TestPsiAmbulatorio)
#include "test_psiambulatorio.moc"
