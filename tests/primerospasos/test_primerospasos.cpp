// The README's first steps for a hospitalisation, as a newcomer takes them:
// the example catalogue imported through its window, then a new stay with a
// care area, a diagnosis and a medicine of that catalogue, each through the
// window and editor the README names; the example roll imported through its
// window; the transfer practice of the example catalogue found by the
// transfer window's magnifier.

#include "beneficiaries/ventanasbeneficiarios.h"
#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/combo.h"
#include "core/ui/grilla.h"
#include "core/ui/reloj.h"
#include "core/ui/servicios.h"
#include "core/ui/ventanaspornombre.h"
#include "exchange/imports/frmimponv.h"
#include "exchange/imports/frmimportaciongolvar.h"
#include "exchange/imports/importacionnv.h"
#include "exchange/imports/ventanasimportaciones.h"
#include "services/inpatient/frmprestacionesinternacionabm.h"
#include "services/inpatient_details/frmprestacionesintdiagnosticos.h"
#include "services/inpatient_details/frmprestacionesintdiasestadia.h"
#include "services/medication/frmprestacionesintmedic.h"
#include "services/medication/ventanasmedicacion.h"
#include "services/transfers/frmtraslado.h"
#include "tests/support/archivoemulacion.h"
#include "tests/support/arranque.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/estadias.h"
#include "tests/support/guion.h"
#include "tests/support/registroservicio.h"
#include "tests/support/ventanas.h"

#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

using namespace vrd;
using F = frmPrestacionesInternacionABM;

// Qt Test runs the private slots in declaration order, with initTestCase first and cleanupTestCase
// last wherever they stand. The tests share one database and one main window, so rows written by
// one remain for the next. The paso... methods sit under plain private, which keeps them from
// running as tests of their own; they only work inside the first test, on the stay it has just
// opened.
class TestPrimerosPasos : public QObject {
    Q_OBJECT

    std::unique_ptr<prueba::BaseDePrueba> m_base;
    // Declared after m_base and therefore destroyed before it, so the main window goes while the
    // database object still exists.
    QMainWindow m_principal;

    // Gives the first column of the first row as text. A NULL, such as GROUP_CONCAT over no rows,
    // comes back as an empty string, so a missing row shows up as a failed comparison with the
    // expected text.
    QString Valor(const QString &sql) const { return m_base->fila(sql).value(0).toString(); }

    // findChildren searches recursively, so labels inside frames and tabs are found too. Callers
    // test with contains(), which leaves the position and number of labels free to change.
    static QStringList Etiquetas(QWidget *w)
    {
        QStringList r;
        for (const QLabel *l : w->findChildren<QLabel *>())
            r << l->text();
        return r;
    }

private Q_SLOTS:
    // Prepares what the tests share. The database comes first, and the windows are registered here
    // because the tests later ask for some of them by name.
    void initTestCase()
    {
        m_base = std::make_unique<prueba::BaseDePrueba>(QStringLiteral("primerospasos"), prueba::OpcionesBase{true});
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        Reloj r;
        // The import's waits pass at once: the clock moves by what is slept.
        static qint64 ms = 0;
        // Both lambdas work on the same static counter, which needs no capture and outlives this
        // method. A wait of 500, for example, adds 500 to ms at once, so a loop that compares
        // times sees its period elapsed without real delay.
        r.milisegundos = [] { return ms; };
        r.dormir = [](int paso) { ms += paso; };
        InstalarReloj(r);
        QVERIFY(prueba::AbrirPrincipal(m_principal));
        RegistrarVentanasBeneficiarios();
        RegistrarVentanasImportaciones();
        RegistrarVentanasInternacion();
        RegistrarVentanasDetallesInternacion();
        RegistrarVentanasMedicacion();
        RegistrarVentanasTraslados();
        prueba::ValoresDeUsuario1();
    }

    // The example catalogue, when an earlier step did not load it already.
    void CatalogoDeEjemplo()
    {
        // The row count of PAIS serves as the mark that a catalogue is present: anything other
        // than 0 skips the import, which makes repeated calls cheap. Being a slot, this method
        // also runs as a test by itself, before the tests that call it.
        if (Valor(QStringLiteral("SELECT COUNT(*) FROM PAIS")) != QLatin1String("0"))
            return;
        prueba::GuionMensajes guion;
        // Runs the import class directly with the file and the connection string, without its
        // window; the window's own path is exercised in the hospitalisation test.
        ImportacionNV imp({QStringLiteral(VRD_SOURCE_DIR "/db/catalogo-ejemplo.txt"), m_base->cadenaConexion()});
        QCOMPARE(imp.Ejecutar(), ImportacionNV::Resultado::Terminado);
    }

    // Closes the windows while the main window and the database are still alive, since both are
    // members destroyed only with the test object.
    void cleanupTestCase()
    {
        CerrarTodasLasVentanas();
        prueba::Vaciar();
    }

    // One stay is carried from import to discharge, and the stored rows are compared at the end.
    // The order matters: the stay must be saved before its details are added, and the discharge
    // needs the principal diagnosis at discharge to be there already.
    void internacionConAreaDiagnosticoYMedicamento()
    {
        prueba::GuionMensajes guion;
        // 1. The example catalogue, typed into the import's file dialog.
        const QString ejemplo = QStringLiteral(VRD_SOURCE_DIR "/db/catalogo-ejemplo.txt");
        // The replacement answers the file dialog with the example path, so no real dialog waits
        // for a user. It holds ejemplo by reference and is valid only while that variable lives;
        // the previous handler is put back right after the click.
        const auto anterior = InstalarDialogoArchivo(
            [&](QWidget *, const QString &, const QString &, const QString &) { return ejemplo; });
        VentanaMdi *imp = VentanaPorNombre(QStringLiteral("FrmImpoNV"));
        QVERIFY(imp && imp->Cargar() && imp->Show());
        auto *nv = qobject_cast<FrmImpoNV *>(imp);
        QVERIFY(nv);
        QCOMPARE(nv->cmdAceptar->text(), QStringLiteral("&Importar"));
        nv->cmdAceptar->click();
        InstalarDialogoArchivo(anterior);
        QCOMPARE(guion.cantidad(), 1);
        // Only the start of the text is compared, so whatever follows the first line of the end
        // box may vary.
        QVERIFY2(guion.ultimo().texto.startsWith(
                     QStringLiteral("El proceso de Importacion de Nomenclador y Vademecum ha finalizado\r\n")),
                 qPrintable(guion.ultimo().texto));
        nv->cmdCancelar->click();
        prueba::Vaciar();
        // The import left one recorded box. Clearing it lets the later checks for a count of 0
        // mean that no step of the stay raised a message.
        guion.limpiar();

        // 2. A new stay: the beneficiary typed, the admission, Aceptar.
        F *f = prueba::AbrirRegistro<F>();
        QVERIFY(f);
        QCOMPARE(f->Caption(), QStringLiteral("Prestaciones Internación"));
        QVERIFY(Etiquetas(f).contains(QStringLiteral("Ingreso Fec.:")));
        // Dates are typed day first: 01/03/2024 is the first of March and is expected back from
        // the database as 2024-03-01.
        prueba::LlenarEstadia(
            *f, {"100000000004", "00", "F", "05/03/1990", "GOMEZ ANA", "DNI", "444", "01/03/2024", "08:00"});
        f->cmdAceptar->click();
        QVERIFY2(guion.cantidad() == 0, qPrintable(guion.textos().join('/')));
        // Read only after Aceptar, when the form holds the number of the saved stay. A value above
        // 0 shows that it was stored, and the queries below select by it.
        const qint64 estadia = f->intCodInternacion;
        QVERIFY(estadia > 0);
        QStringList pestanas;
        for (int i = 0; i < f->TabPresInt->count(); ++i)
            pestanas << f->TabPresInt->tabText(i);
        // The tabs are looked up by title, whatever their order. The titles carry accents, hence
        // the conversion from UTF-8 before comparing.
        for (const char *p : {"Diagnósticos", "Medicamentos", "Días de Estadía"})
            QVERIFY2(pestanas.contains(QString::fromUtf8(p)), qPrintable(pestanas.join('|')));

        pasoAreaDePiso(f, guion);
        // A failed QVERIFY or QCOMPARE inside a helper returns from that helper only. Without this
        // test after each step, the next one would go on with a form or a row that is not there.
        if (QTest::currentTestFailed())
            return;
        pasoDiagnosticosDeIngresoYEgreso(f, guion);
        if (QTest::currentTestFailed())
            return;
        pasoMedicamentoPorNombreYPorMonodroga(f, guion);
        if (QTest::currentTestFailed())
            return;
        pasoEgresoDefinitivo(f, guion);
        if (QTest::currentTestFailed())
            return;
        // The stay as stored, and each of its rows.
        const QString c = QString::number(estadia);
        // CONCAT_WS drops NULL arguments, which would shift the columns after them; IFNULL keeps
        // the discharge date in its place. The stay runs from 1 March 08:00 to 3 March 10:00, two
        // days and two hours. n_dias_piso holds that in days, about 2.083, so times 24 and rounded
        // it gives 50.
        QCOMPARE(Valor("SELECT CONCAT_WS('|', c_prestador, c_boca_atencion, id_beneficio, id_parentesco, "
                       "f_fecha_ingreso, d_hora_ingreso, IFNULL(f_fecha_egreso, 'N'), d_hora_egreso, id_tipo_egreso, "
                       "ROUND(n_dias_piso * 24), n_activo) FROM INTERNACION WHERE c_internacion = " +
                       c),
                 QStringLiteral("5|1|100000000004|00|2024-03-01|08:00|2024-03-03|10:00|1|50|1"));
        // The admission date and hour of the area were not typed in the editor, so this also
        // proves that they were taken over from the stay. A second area row would add a part after
        // a semicolon and fail the comparison.
        QCOMPARE(Valor("SELECT GROUP_CONCAT(CONCAT_WS('|', D_AREA_INTERNACION, F_FECHA_INGRESO_AREA, "
                       "D_HORA_INGRESO_AREA, IFNULL(F_FECHA_EGRESO_AREA, 'N')) SEPARATOR ';') "
                       "FROM DIA_ESTADIA_INTERNACION WHERE C_INTERNACION = " +
                       c),
                 QStringLiteral("PISO|2024-03-01|08:00|2024-03-03"));
        // Two rows with the same code J00 are expected, differing in M_TIPO_DIAGNO_IN_EG: 1 for
        // the admission, 2 for the discharge. The closing 1 in both is the principal diagnosis.
        // Ordering by that column fixes which comes first.
        QCOMPARE(Valor("SELECT GROUP_CONCAT(CONCAT_WS('|', NI_CODDIAGNO, VCH_CODDIAGNOSTICO, M_TIPO_DIAGNO_IN_EG, "
                       "M_TIPO_DIAGNOSTICO) ORDER BY M_TIPO_DIAGNO_IN_EG SEPARATOR ';') "
                       "FROM REL_DIAGNOSTICOSXINTERNACION WHERE C_INTERNACION = " +
                       c),
                 QStringLiteral("1|J00|1|1;1|J00|2|1"));
        // The 09:00 row, entered by name, has type 1, its practice codes and no monodrug fields.
        // The 21:00 row, entered by monodrug, has type 0, no practice codes, monodrug 1, form 10,
        // potency 500, unit 20 and unit type 30. IFNULL writes a dash for each empty field so that
        // the two kinds can be told apart.
        QCOMPARE(
            Valor(
                "SELECT GROUP_CONCAT(CONCAT_WS('|', M.N_TIPOMEDICACION, IFNULL(M.NI_CODPRESTA, '-'), "
                "IFNULL(M.VCH_CODPRESTACION, '-'), IFNULL(M.C_MONODROGA, '-'), IFNULL(M.c_forma_med, '-'), "
                "IFNULL(M.D_POTENCIAS, '-'), IFNULL(M.c_unidad_potencia_med, '-'), "
                "IFNULL(M.c_tipo_unidad_med, '-'), M.Q_DOSIS, M.F_FECHA_MEDICACION, M.D_HORA_MEDICACION) ORDER BY M.D_HORA_MEDICACION "
                "SEPARATOR ';') FROM "
                "MEDICACIONXINTERNACION MI JOIN MEDICACION M ON M.C_MEDICACION = MI.C_MEDICACION "
                "WHERE MI.C_INTERNACION = " +
                c),
            QStringLiteral("1|2|0012345|-|-|-|-|-|1.00|2024-03-02|09:00;0|-|-|1|10|500|20|30|2.00|2024-03-02|21:00"));
        // The grids count their heading as a row: one area gives 2, two diagnoses give 3 and two
        // medicines give 3.
        QCOMPARE(f->flgDias->Rows(), 2);
        QCOMPARE(f->flgDiagnosticos->Rows(), 3);
        QCOMPARE(f->flgMedicamentos->Rows(), 3);
    }

    // The example roll beside the example catalogue, through the roll's
    // window as the README's step takes it: the two good lines stored (one
    // benefit, its titular and spouse), the two refused lines named in the
    // log with their line numbers, one entry per bad field, and the end box
    // warns of them. Its code tables come with the example catalogue.
    void padronDeEjemplo()
    {
        CatalogoDeEjemplo();
        // Removes the three benefits of the example roll so that the result does not depend on
        // rows already there. The affiliates go before the benefits they belong to. PERSONA is
        // left untouched.
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "DELETE FROM AFILIADO WHERE id_beneficio IN ('151234567898', '200000000013', '301234567805');"
            "DELETE FROM BENEFICIO WHERE id_beneficio IN ('151234567898', '200000000013', '301234567805');")));
        // Counted after the deletions and before the import, because other tests may already have
        // added persons; only the difference is checked at the end.
        const QString antes = Valor(QStringLiteral("SELECT COUNT(*) FROM PERSONA"));
        prueba::GuionMensajes guion;
        const QString ejemplo = QStringLiteral(VRD_SOURCE_DIR "/db/padron-ejemplo.txt");
        const auto anterior = InstalarDialogoArchivo(
            [&](QWidget *, const QString &, const QString &, const QString &) { return ejemplo; });
        VentanaMdi *v = VentanaPorNombre(QStringLiteral("frmImportacionGolvar"));
        QVERIFY(v && v->Cargar() && v->Show());
        auto *w = qobject_cast<frmImportacionGolvar *>(v);
        QVERIFY(w);
        QCOMPARE(w->cmdAceptar->text(), QStringLiteral("&Importar"));
        w->cmdAceptar->click();
        InstalarDialogoArchivo(anterior);
        QCOMPARE(w->Label1->text(), QStringLiteral("Hubo Errores al importar el archivo ") + ejemplo);
        const QString log = QDir(m_base->carpetaPrograma()).filePath(QStringLiteral("ErrLog"));
        // The pattern leaves the middle of the log's name open. Requiring exactly one match
        // guarantees that first() has an element and that the log read is the one of this import.
        const QStringList logs = QDir(log).entryList({QStringLiteral("IMPO_PADRON*.LOG")}, QDir::Files);
        QCOMPARE(logs.size(), 1);
        const QString rutaLog = QDir(log).filePath(logs.first());
        // Comparing the whole list checks the number of boxes as well as the text: a single box,
        // ending with the full path of the log found above.
        QCOMPARE(guion.textos(), QStringList{QStringLiteral("El proceso de Importacion del Padron ha finalizado, pero "
                                                            "2 lineas del archivo no se grabaron\r\nPara conocer mas "
                                                            "detalles puede revisar el archivo de LOG:\r\n") +
                                             rutaLog});
        // These are the beginnings of the two refused lines as the log repeats them, with quotes
        // and commas between the fields. They are kept in variables because each appears once per
        // bad field.
        const QString tercera = QStringLiteral("Linea 3: 200000000013','09','','LOPEZ PEDRO");
        const QString cuarta = QStringLiteral("Linea 4: 301234567805','00','','DIAZ ROSA");
        // Each entry is a reason in brackets followed by the refused line. Two lines with two bad
        // fields each make four entries, or eight texts, in the order of the file. Blank lines
        // between entries are skipped.
        QCOMPARE(prueba::LeerAnsi(rutaLog).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts),
                 QStringList({"[Parentesco Inexistente 09]", tercera, "[Sexo Invalido, debe ser M o F: X]", tercera,
                              "[Pais Inexistente 999]", cuarta, "[Fecha de Nacimiento Erronea: ]", cuarta}));
        w->cmdCancelar->click();
        prueba::Vaciar();

        // The query asks for all three benefits, so a refused one that was stored after all would
        // appear beside the good one. The denomination expected is the name of the affiliate with
        // kinship 01, not that of kinship 00.
        QCOMPARE(Valor("SELECT GROUP_CONCAT(CONCAT_WS('|', id_beneficio, id_tipo_beneficio, denominacion_beneficio, "
                       "fecha_alta) ORDER BY id_beneficio SEPARATOR ';') FROM BENEFICIO WHERE id_beneficio IN "
                       "('151234567898', '200000000013', '301234567805')"),
                 QStringLiteral("151234567898|1|GARCIA MARIA|2020-01-01"));
        // Joins each affiliate to its person, ordered by kinship so that 00 comes before 01. The
        // address and telephone fields may be NULL, and IFNULL shows them as a dash: the second
        // person has no telephone.
        QCOMPARE(Valor("SELECT GROUP_CONCAT(CONCAT_WS('|', A.id_beneficio, A.id_parentesco, P.apellido_nombre, "
                       "P.id_tipo_documento, P.nro_documento, P.fecha_nacimiento, P.sexo, P.cuil, P.id_pais, "
                       "P.id_estado_civil, IFNULL(P.calle, '-'), IFNULL(P.puerta, '-'), IFNULL(P.npostal, '-'), "
                       "IFNULL(P.telefono, '-'), A.id_sucursal, A.id_agencia, A.id_corresponsalia, A.fecha_alta) "
                       "ORDER BY A.id_parentesco SEPARATOR ';') FROM AFILIADO A JOIN PERSONA P ON P.id_persona = "
                       "A.id_persona WHERE A.id_beneficio IN ('151234567898', '200000000013', '301234567805')"),
                 QStringLiteral("151234567898|00|PEREZ JUAN CARLOS|DNI|12345678|1975-03-20|M|20-12345678-6|1|C|"
                                "AV SIEMPRE VIVA|742|1000|01145551234|1|1|1|2020-01-01;"
                                "151234567898|01|GARCIA MARIA|DNI|25123456|1978-08-12|F|27-25123456-1|1|C|"
                                "AV SIEMPRE VIVA|742|1000|-|1|1|1|2020-01-01"));
        // Nothing else came in: the two persons of the good lines only.
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM PERSONA")), QString::number(antes.toInt() + 2));
    }

    // The transfer practice of the example catalogue, found by the transfer
    // window's magnifier; the visit's practice, which the catalogue holds
    // but the transfer window does not offer, named in a box and kept typed.
    void trasladoDeEjemplo()
    {
        CatalogoDeEjemplo();
        prueba::GuionMensajes guion;
        auto *f = prueba::AbrirRegistro<frmTraslado>();
        QVERIFY(f);
        // The code is typed and the first magnifier pressed, as a user would do. A code that is
        // offered fills in the description and raises no box.
        f->cboCodigo->setText(QStringLiteral("390101"));
        f->cmdBuscaPractica[0]->click();
        f->CboDescripcion->hidePopup();
        QCOMPARE(guion.cantidad(), 0);
        QCOMPARE(f->cboCodigo->Text(), QStringLiteral("390101"));
        QCOMPARE(f->CboDescripcion->Text(), QStringLiteral("TRASLADO EN AMBULANCIA"));
        f->cboCodigo->setText(QStringLiteral("420101"));
        f->cmdBuscaPractica[0]->click();
        // The same window and button are used again, now with a code that is not offered. Since
        // the first search recorded nothing, the list must hold this one message.
        QCOMPARE(guion.textos(),
                 QStringList{QStringLiteral("El código 420101 no está entre las prácticas de traslado.\r\nSe "
                                            "ofrecen las prácticas (tipo 1) de los módulos 39, 40 y 73 del nomenclador "
                                            "(tabla REL_PRACTICASXMODULO del catálogo).")});
        QCOMPARE(f->cboCodigo->Text(), QStringLiteral("420101"));
        f->Unload();
        prueba::Vaciar();
    }

private:
    // The steps of the first stay, each checked where it happens.

    void pasoAreaDePiso(F *f, prueba::GuionMensajes &guion)
    {
        // 3. The care area: PISO from the admission on.
        f->cmdNuevoDias->click();
        prueba::Vaciar();
        // The editor is looked up among the open forms after the click on the new button, and the
        // pointer may be null, hence the check before its first use.
        auto *d = FormularioExistente<frmPrestacionesIntDiasEstadia>();
        QVERIFY(d);
        QCOMPARE(d->Caption(), QStringLiteral("Días de Estadía en Internación por Area"));
        QCOMPARE(d->cboArea->ListCount(), 4);
        QCOMPARE(d->cmdCancelar->text(), QStringLiteral("&Cerrar"));
        QVERIFY(Etiquetas(d).contains(QStringLiteral("Ingresa a Area:")));
        // Nothing has been typed here yet: the editor proposes the admission date of the stay, and
        // the step accepts it together with the hour.
        QCOMPARE(d->TxtFecha->Text(), QStringLiteral("01/03/2024"));
        d->cboArea->setText(QStringLiteral("PISO"));
        d->cmdAceptar->click();
        prueba::Vaciar();
        // Unlike the diagnosis editor, this one stays open after saving, so it has to be closed
        // with its own button before the next step.
        QVERIFY2(FormularioExistente<frmPrestacionesIntDiasEstadia>() == d, "area editor closed");
        d->cmdCancelar->click();
        prueba::Vaciar();
        QVERIFY2(guion.cantidad() == 0, qPrintable(guion.textos().join('/')));
    }

    // Records J00 twice, first for the admission and then for the discharge. Both must be in place
    // before pasoEgresoDefinitivo.
    void pasoDiagnosticosDeIngresoYEgreso(F *f, prueba::GuionMensajes &guion)
    {
        // 4. The diagnosis: its code and the magnifier beside it.
        f->cmdNuevoDiagnosticos->click();
        prueba::Vaciar();
        auto *g = FormularioExistente<frmPrestacionesIntDiagnosticos>();
        QVERIFY(g);
        g->cboCodigo->setText(QStringLiteral("J00"));
        g->CmdBusca[0]->click();
        g->cboCodigo->hidePopup();
        QCOMPARE(g->CboDescripcion->Text(), QStringLiteral("J00 RINOFARINGITIS AGUDA"));
        // No option has been clicked at this point: a new diagnosis starts as principal and for
        // the admission. The first save relies on those defaults.
        QVERIFY(g->OpPrincipal->isChecked() && g->OpIngreso && g->OpIngreso->isChecked());
        QCOMPARE(QStringList({g->OpIngreso->text(), g->OpPrincipal->text(), g->cmdCancelar->text()}),
                 QStringList({"Ingreso", "Principal", "&Cerrar"}));
        g->cmdAceptar->click();
        prueba::Vaciar();
        QVERIFY2(guion.cantidad() == 0, qPrintable(guion.textos().join('/')));
        // The editor closes after its save. The same code as the principal
        // diagnosis at discharge, which the discharge asks for.
        QVERIFY(!FormularioExistente<frmPrestacionesIntDiagnosticos>());
        f->cmdNuevoDiagnosticos->click();
        prueba::Vaciar();
        // The first editor is gone, so the old pointer must not be used again; g is set to the
        // newly opened one.
        g = FormularioExistente<frmPrestacionesIntDiagnosticos>();
        QVERIFY(g && g->opEgreso);
        QCOMPARE(g->opEgreso->text(), QStringLiteral("Egreso"));
        // Only the discharge option is clicked. Principal is left at its default, and the check
        // before saving confirms that it still stands.
        g->opEgreso->click();
        g->cboCodigo->setText(QStringLiteral("J00"));
        g->CmdBusca[0]->click();
        g->cboCodigo->hidePopup();
        QVERIFY(g->OpPrincipal->isChecked() && g->opEgreso->isChecked());
        g->cmdAceptar->click();
        prueba::Vaciar();
        QVERIFY(!FormularioExistente<frmPrestacionesIntDiagnosticos>());
        QVERIFY2(guion.cantidad() == 0, qPrintable(guion.textos().join('/')));
    }

    // Saves two medicines from the same editor, one by name and one by monodrug. The different
    // hours, 09:00 and 21:00, let the final query put them in a fixed order.
    void pasoMedicamentoPorNombreYPorMonodroga(F *f, prueba::GuionMensajes &guion)
    {
        // 5. The medicine: its list stays empty until part of the name is
        // typed and the magnifier beside it pressed.
        f->TabPresInt->setCurrentIndex(F::Medicamentos + 1);
        f->cmdNuevoMed->click();
        prueba::Vaciar();
        auto *e = FormularioExistente<frmPrestacionesIntMedic>();
        QVERIFY(e && e->isVisible());
        QCOMPARE(e->Caption(), QStringLiteral("Medicamentos en Internación"));
        QVERIFY(Etiquetas(e).contains(QStringLiteral("Nombre:")));
        QVERIFY(Etiquetas(e).contains(QStringLiteral("Presentacion:")));
        QCOMPARE(e->CmdBusca[2]->toolTip(), QStringLiteral("Buscar Contacto"));
        QStringList marcos;
        for (const QGroupBox *m : e->findChildren<QGroupBox *>())
            marcos << m->title().trimmed();
        QVERIFY2(marcos.contains(QStringLiteral("Medicamento")) && marcos.contains(QStringLiteral("Monodroga")),
                 qPrintable(marcos.join('|')));
        for (const char *l :
             {"Descripción:", "Forma:", "Concentración:", "Tipo Unidad:", "Cantidad:", "Fecha:", "Hora:"})
            QVERIFY2(Etiquetas(e).contains(QString::fromUtf8(l)), l);
        QCOMPARE(e->cmdCancelar->text(), QStringLiteral("&Cerrar"));
        QCOMPARE(e->CboNombre->ListCount(), 0);
        // Part of the name is enough: FEB must reduce the list to one entry. The search does not
        // have to choose it, so the entry is selected explicitly before the presentation is looked
        // at.
        e->CboNombre->setText(QStringLiteral("FEB"));
        e->CmdBusca[2]->click();
        e->CboNombre->hidePopup();
        QCOMPARE(e->CboNombre->ListCount(), 1);
        e->CboNombre->setListIndex(0);
        QCOMPARE(e->CboNombre->Text(), QStringLiteral("FEBRANOL"));
        QCOMPARE(e->CboPresentacion->ListCount(), 1);
        e->CboPresentacion->setListIndex(0);
        QCOMPARE(e->CboPresentacion->Text(), QStringLiteral("10 COMP"));
        e->TxtCantidad->setText(QStringLiteral("1"));
        e->txtFecha2->setText(QStringLiteral("02/03/2024"));
        e->txtHora->setText(QStringLiteral("09:00"));
        e->cmdAceptar->click();
        QVERIFY2(guion.cantidad() == 0, qPrintable(guion.textos().join('/')));
        // The editor has to remain open after the save, because the second medicine is entered
        // through the same pointer.
        QVERIFY(e->isVisible());
        // The other way: the monodrug, by a part of its description and the
        // magnifier beside it, with the form, potency and unit the example
        // catalogue gives it.
        QVERIFY(e->CboDescripcion->isEnabled());
        // Here the search itself selects the single match, with no list index set. Form,
        // concentration and unit type are not typed either; they must arrive with the monodrug.
        // The text 500 - mg is later stored in two columns, potency 500 and unit 20.
        e->CboDescripcion->setText(QStringLiteral("PARA"));
        e->CmdBusca[1]->click();
        e->CboDescripcion->hidePopup();
        QCOMPARE(e->CboDescripcion->Text(), QStringLiteral("PARACETAMOL"));
        QCOMPARE(QStringList({e->CboForma->Text(), e->CboConcentracion->Text(), e->CboTipUnidad->Text()}),
                 QStringList({"COMPRIMIDO", "500 - mg", "UNIDAD"}));
        e->TxtCantidad->setText(QStringLiteral("2"));
        e->txtFecha2->setText(QStringLiteral("02/03/2024"));
        e->txtHora->setText(QStringLiteral("21:00"));
        e->cmdAceptar->click();
        QVERIFY2(guion.cantidad() == 0, qPrintable(guion.textos().join('/')));
        e->cmdCancelar->click();
        prueba::Vaciar();
    }

    // Reopens the care area saved earlier and closes the stay through it, so the discharge reaches
    // both the area row and the stay itself, as the final queries check.
    void pasoEgresoDefinitivo(F *f, prueba::GuionMensajes &guion)
    {
        // 6. The definitive discharge, on the care area's row: the month of
        // the discharge is the month whose export carries the stay.
        f->TabPresInt->setCurrentIndex(f->TabPresInt->count() - 1);
        // Row 0 is the heading, so 1 is the first area. Current row and end of selection are both
        // set, which marks that single row for the edit button.
        f->flgDias->setRow(1);
        f->flgDias->setRowSel(1);
        f->cmdEditarDias->click();
        prueba::Vaciar();
        auto *d = FormularioExistente<frmPrestacionesIntDiasEstadia>();
        QVERIFY(d);
        QVERIFY(Etiquetas(d).contains(QStringLiteral("Fecha Egreso Area:")));
        QCOMPARE(d->chkSinEgreso->text(), QStringLiteral("Es Egreso Definitivo"));
        d->TxtFecha2->setText(QStringLiteral("03/03/2024"));
        d->txtHora2->setText(QStringLiteral("10:00"));
        // Ticking the definitive discharge has to come before the reason: the test requires the
        // reason's box to be enabled once it is ticked. The reason chosen here is the
        // id_tipo_egreso of 1 expected in the stay.
        d->chkSinEgreso->click();
        QVERIFY(d->cboMotEgreso->isEnabled());
        d->cboMotEgreso->setText(QStringLiteral("Alta Medica"));
        d->cboAutopsia->setText(QStringLiteral("NO"));
        d->cmdAceptar->click();
        prueba::Vaciar();
        QVERIFY2(guion.cantidad() == 0, qPrintable(guion.textos().join('/')));
        // The step accepts either outcome, the editor open or closed after saving. The pointer d
        // is used again only if the form is still found, as it would no longer be valid after
        // closing.
        if (FormularioExistente<frmPrestacionesIntDiasEstadia>())
            d->cmdCancelar->click();
        prueba::Vaciar();
    }
};

// Supplies main() with the application object the windows need, then runs the slots. The moc
// include below is required because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(TestPrimerosPasos)
#include "test_primerospasos.moc"
