#include "beneficiaries/bloqueafiliado.h"
#include "beneficiaries/ventanasbeneficiarios.h"
#include "core/conexion.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/registroleido.h"
#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/colores.h"
#include "core/ui/combo.h"
#include "core/ui/egresopsi.h"
#include "core/ui/grilla.h"
#include "core/ui/ventanaspornombre.h"
#include "core/valores.h"
#include "services/medication/frmplanm.h"
#include "services/medication/ventanasmedicacion.h"
#include "services/psych_inpatient/datosinternacionpsi.h"
#include "services/psych_inpatient/frmpsiquiatriaintdiagnosticos.h"
#include "services/psych_inpatient/frmpsiquiatriainternacionabm.h"
#include "services/psych_inpatient/frmpsiquiatriainternacionbusqueda.h"
#include "services/psych_inpatient/frmpsiquiatriaintpracreal.h"
#include "services/psych_inpatient/frmpsiquiatriaintpracsol.h"
#include "services/psych_inpatient/traspasointernacionpsi.h"
#include "services/shared/grilladetalle.h"
#include "tests/support/almismotiempo.h"
#include "tests/support/arranque.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/clavesvistas.h"
#include "tests/support/guion.h"
#include "tests/support/paginas.h"
#include "tests/support/registroservicio.h"
#include "tests/support/tablas.h"
#include "tests/support/textostipeados.h"
#include "tests/support/ventanas.h"

#include <QCheckBox>
#include <QDir>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

using namespace vrd;
using vrd::prueba::Avisos;
using vrd::prueba::Textos;
using F = frmPsiquiatriaInternacionABM;
using B = frmPsiquiatriaInternacionBusqueda;

namespace {

// Beneficiaries 600000000001/00 (person 5) and 600000000002/00 (person 6);
// stay 10 of provider 5 at point of care 1, open since 01/03/2024 08:00, with
// A01 principal and B02 secondary at admission, C03 principal and A01
// secondary at discharge, one performed practice (B02, 02/03/2024 10:00), one
// requested practice (03/03/2024, referral provider "20-12345678-9") and one
// medication entry (dose 2.50, 02/03/2024).
const QString kBase =
    QStringLiteral(
        "DELETE FROM INTERNACIONPSI; DELETE FROM REL_DIAGNOSTICOSXINTERNACIONPSI;"
        "DELETE FROM REL_PRACTICASREALIZADASXINTERNACIONPSI; DELETE FROM REL_PRACTICASSOLICITADASXINTERNACIONPSI;"
        "DELETE FROM MEDICACIONXINTERNACIONPSI; DELETE FROM MEDICACION; DELETE FROM AFILIADO; DELETE FROM PERSONA;"
        "DELETE FROM BENEFICIO; DELETE FROM DIAGNOSTICO; DELETE FROM PRACTICA; DELETE FROM PROFESIONAL;"
        "DELETE FROM PARENTESCO WHERE id_parentesco = '98';"
        "INSERT INTO PARENTESCO (id_parentesco, descripcion, ni_activo) VALUES ('98', 'Baja', 0);"
        "DELETE FROM REL_PROFESIONALESXPRESTADOR;"
        "INSERT INTO PROFESIONAL (C_PROFESIONAL, D_APELLIDOYNOMBRE, N_ACTIVO) VALUES (1, 'GARCIA', 1), (2, 'LOPEZ', 1);"
        "INSERT INTO REL_PROFESIONALESXPRESTADOR (C_PRESTADOR, C_PROFESIONAL, N_ACTIVO) VALUES (5, 1, 1), (5, 2, 1);"
        "DELETE FROM REL_MODULOSXPRESTADOR WHERE C_PRESTADOR = 5 OR ID_MODULO_NOMEN = 900;"
        "DELETE FROM REL_PRACTICASXMODULO WHERE ID_MODULO_NOMEN = 900;"
        "INSERT INTO REL_MODULOSXPRESTADOR (C_PRESTADOR, ID_MODULO_NOMEN, N_ACTIVO) VALUES (5, 900, 1);"
        "INSERT INTO REL_PRACTICASXMODULO (ID_MODULO_NOMEN, VCH_CODPRESTACION) VALUES (900, '420101'), (900, '660001');"
        "INSERT INTO DIAGNOSTICO (NI_CODDIAGNO, VCH_CODDIAGNOSTICO, VCH_DESCRIPDIAGNOSTICO) VALUES "
        "(1, 'A01', 'FIEBRE'), (1, 'B02', 'TOS'), (1, 'C03', 'DOLOR');"
        "INSERT INTO PRACTICA (NI_CODPRESTA, VCH_CODPRESTACION, VCH_DESCRIPPRESTACION) VALUES "
        "(1, '420101', 'CONSULTA'), (1, '660001', 'HEMOGRAMA'), (2, '660001', 'HEMOGRAMA BIS'),"
        " (1, '330101', 'PSICOTERAPIA'), (1, '330102', 'ENTREVISTA');") +
    prueba::kAfiliadosPerezYDangelo +
    QStringLiteral(
        "INSERT INTO INTERNACIONPSI (c_internacion, id_red, c_prestador, c_boca_atencion, id_modalidad_presta, "
        "id_beneficio, id_parentesco, n_nro_historia_clinica, id_tipo_internacion, f_fecha_ingreso, d_hora_ingreso, "
        "d_hora_egreso, n_activo) VALUES "
        "(10, NULL, 5, 1, 1, '600000000001', '00', 55, 5, '2024-03-01', '08:00', '00:00', 1);"
        "INSERT INTO REL_DIAGNOSTICOSXINTERNACIONPSI VALUES (10, 1, 'A01', 1, 1, 1), (10, 1, 'B02', 1, 2, 1),"
        " (10, 1, 'C03', 2, 1, 1), (10, 1, 'A01', 2, 2, 1);"
        "INSERT INTO REL_PRACTICASREALIZADASXINTERNACIONPSI VALUES "
        "(10, 5, 1, 1, '660001', '2024-03-02 10:00:00', 1, 1, 'B02', 1);"
        "INSERT INTO REL_PRACTICASSOLICITADASXINTERNACIONPSI VALUES "
        "(10, 5, 1, 1, '330101', '2024-03-03', 1, '20-12345678-9', 1);"
        "INSERT INTO MEDICACION (C_MEDICACION, N_TIPOMEDICACION, Q_DOSIS, F_FECHA_MEDICACION, D_HORA_MEDICACION, "
        "N_ACTIVO) VALUES (50, 0, 2.50, '2024-03-02', '09:00', 1);"
        "INSERT INTO MEDICACIONXINTERNACIONPSI VALUES (50, 10, 1)");

// Every column of a stay, NULL as "N".
const QString kFila = QStringLiteral(
    "SELECT CONCAT_WS('|', c_internacion, IFNULL(id_red,'N'), c_prestador, c_boca_atencion, IFNULL(vch_dato_aux1,'N'), "
    "IFNULL(vch_dato_aux2,'N'), IFNULL(id_modalidad_presta,'N'), IFNULL(n_nro_orden,'N'), "
    "IFNULL(id_tipo_atencion,'N'), id_beneficio, id_parentesco, IFNULL(n_nro_historia_clinica,'N'), "
    "IFNULL(id_tipo_internacion,'N'), IFNULL(d_hospitalizado_por,'N'), IFNULL(CUIT_PROF_DERIVANTE,'N'), "
    "f_fecha_ingreso, IFNULL(d_hora_ingreso,'N'), IFNULL(f_fecha_egreso,'N'), IFNULL(d_hora_egreso,'N'), "
    "IFNULL(id_tipo_egreso,'N'), IFNULL(n_activo,'N')) FROM INTERNACIONPSI WHERE c_internacion = %1");

template <class E>
E *AbrirEditor(F *f, F::Pestana p)
{
    f->cmdNuevoDetalle_Click(p);
    return FormularioExistente<E>();
}

} // namespace

class TestInternacionPsi : public QObject {
    Q_OBJECT

    std::unique_ptr<prueba::BaseDePrueba> m_base;
    QMainWindow m_principal;

    QString Valor(const QString &sql) const { return m_base->fila(sql).value(0).toString(); }
    QString Cuenta(const QString &tabla) const { return Valor(QStringLiteral("SELECT COUNT(*) FROM ") + tabla); }

    F *Abrir() { return prueba::AbrirRegistro<F>(); }

    // The stay handed over by the search.
    F *AbrirEstadia(qint64 clave, B::Entrega como = B::Entrega::Editar)
    {
        F *f = Abrir();
        if (!f)
            return nullptr;
        f->cmdBuscar_Click();
        auto *b = FormularioExistente<B>();
        if (!b)
            return nullptr;
        b->Buscar();
        for (int r = 1; r < b->FlgInternacion->Rows(); ++r)
            if (b->busqueda().ClaveFila(r).value(0).toLongLong() == clave) {
                b->FlgInternacion->setRow(r);
                b->FlgInternacion->setRowSel(r);
            }
        if (!b->Entregar(como))
            return nullptr;
        prueba::Vaciar();
        return FormularioExistente<F>();
    }

    static void Llenar(F *f, const QStringList &v)
    {
        prueba::TipearAfiliado(*f, v);
        if (v.value(7).isEmpty())
            f->txtFecIngreso->Limpiar();
        else
            f->txtFecIngreso->setText(v.value(7));
        f->txtHoraIng->setText(v.value(8, QStringLiteral("00:00")));
    }

    static QStringList Paciente(const QString &ingreso, const QString &hora = QStringLiteral("10:00"))
    {
        return {"600000000002", "00", "F", "02/01/1990", "D'ANGELO 100% ANA", "LC", "2222", ingreso, hora};
    }

    static int FilaDiagnostico(F *f, const QString &codigo, const QString &etapa)
    {
        for (int r = 1; r < f->flgDiagnosticos->Rows(); ++r)
            if (f->flgDiagnosticos->TextMatrix(r, 0) == codigo && f->flgDiagnosticos->TextMatrix(r, 3) == etapa)
                return r;
        return -1;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_base = std::make_unique<prueba::BaseDePrueba>(QStringLiteral("internacionpsi"), prueba::OpcionesBase{true});
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        QVERIFY(prueba::AbrirPrincipal(m_principal));
        RegistrarVentanasBeneficiarios();
        RegistrarVentanasInternacionPsi();
        RegistrarVentanasMedicacion();
    }

    void init()
    {
        QVERIFY(m_base->ejecutarSql(kBase));
        prueba::ValoresDeUsuario1();
    }

    void cleanup()
    {
        CerrarTodasLasVentanas();
        prueba::Vaciar();
    }

    // In pages of 2: latest admission first (stays of one day by number,
    // downwards), or with a benefit number by benefit and stay, ties carried
    // across the page boundaries; the first page at once, the count whole,
    // Ctrl+End the rest, and a stay beyond the first page handed over.
    void busquedaPaginada_data()
    {
        QTest::addColumn<QString>("beneficio");
        QTest::addColumn<QStringList>("filas"); // stay, admission
        QTest::newRow("por ingreso") << QString() << QStringList{"21 01/05/2024", "24 01/03/2024", "22 01/03/2024",
                                                                 "20 01/03/2024", "10 01/03/2024", "23 01/12/2023"};
        QTest::newRow("por beneficio") << QStringLiteral("6000")
                                       << QStringList{"10 01/03/2024", "21 01/05/2024", "23 01/12/2023",
                                                      "20 01/03/2024", "22 01/03/2024", "24 01/03/2024"};
    }
    void busquedaPaginada()
    {
        QFETCH(QString, beneficio);
        QFETCH(QStringList, filas);
        const prueba::PaginasDe paginas(2);
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO INTERNACIONPSI (c_internacion, c_prestador, c_boca_atencion, id_beneficio, id_parentesco, "
            "f_fecha_ingreso, d_hora_ingreso, n_activo) VALUES "
            "(20, 5, 1, '600000000002', '00', '2024-03-01', '08:00', 1),"
            "(21, 5, 1, '600000000001', '00', '2024-05-01', '08:00', 1),"
            "(22, 5, 1, '600000000002', '00', '2024-03-01', '08:00', 1),"
            "(23, 5, 1, '600000000001', '00', '2023-12-01', '08:00', 1),"
            "(24, 5, 1, '600000000002', '00', '2024-03-01', '08:00', 1)")));
        prueba::GuionMensajes guion;
        F *f = Abrir();
        QVERIFY(f);
        f->cmdBuscar_Click();
        auto *b = FormularioExistente<B>();
        QVERIFY(b);
        b->TxtBeneficio->setText(beneficio);
        b->Buscar();
        Grilla *g = b->FlgInternacion;
        QCOMPARE(g->Rows(), 3);
        QTRY_COMPARE(b->Label3->text(), QStringLiteral("Cantidad de Psiquiatrias Internacion: 6"));
        g->setFocus();
        QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);
        const QStringList leidas = prueba::ClaveYCelda(b->busqueda(), g, 0);
        QCOMPARE(leidas, filas);
        g->setRow(5);
        QVERIFY(b->Entregar(B::Entrega::Consultar));
        prueba::Vaciar();
        f = FormularioExistente<F>();
        QVERIFY(f);
        QCOMPARE(f->intCodInternacion, qint64(filas[4].section(QLatin1Char(' '), 0, 0).toInt()));
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
    }

    // ------------------------------------------------------------------
    // Window.

    // The window as it opens: the psychiatric stay types only, the medication
    // tab in front, the order number hidden, every tab button off.
    void apertura()
    {
        prueba::GuionMensajes guion;
        F *f = Abrir();
        QVERIFY(f);
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
        QCOMPARE(f->strAccion, QStringLiteral("Nuevo"));
        QCOMPARE(f->cboTipoInt->ListCount(), 3);
        QCOMPARE(f->cboTipoInt->List(0), QStringLiteral("Psiquiatrica Aguda"));
        QCOMPARE(f->TabPresInt->tabText(f->TabPresInt->currentIndex()), QStringLiteral("Medicamentos"));
        QCOMPARE(f->cboModPrestacion->Text(), QStringLiteral("Afiliado Propio"));
        QVERIFY(f->txtNroOrden->isHidden());
        f->cboModPrestacion->setText(QStringLiteral("Por orden de Prestacion"));
        QVERIFY(!f->txtNroOrden->isHidden());
        for (QPushButton *b : {f->cmdNuevoDiagnosticos, f->cmdEditarMed, f->CmdCopiarM, f->CmdCopiarPR,
                               f->cmdEliminarSol, f->cmdNuevoPracReal})
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
        QVERIFY(f->cmdAceptar->isEnabled() && f->CmdNuevo->isEnabled() && f->cmdBuscar->isEnabled());
        QVERIFY(f->CmdEliminar->isHidden());
        QCOMPARE(f->ControlesDeEgreso(),
                 (QList<QWidget *>{f->Image2, f->txtFecEgreso, f->txtHoraEgr, f->cboMotEgreso, f->cmdAceptar}));
    }

    // This window's beneficiary block: an impossible birth date stays for the
    // user to mend; declining a stored beneficiary empties the block but the
    // document type.
    void bloqueAfiliado()
    {
        F *f = Abrir();
        QVERIFY(f);
        prueba::GuionMensajes guion;
        f->TxtFechaAlt->setText(QStringLiteral("31/02/1990"));
        f->fraAfiliado->TxtFechaAlt_LostFocus();
        QCOMPARE(guion.ultimo().texto, QStringLiteral("Fecha de Nac. Inválida."));
        QCOMPARE(guion.ultimo().estilo & vbInformation, 0);
        QCOMPARE(f->TxtFechaAlt->Text(), QStringLiteral("31/02/1990"));
        f->CboApeNom->setText(QStringLiteral("ALGUIEN"));
        f->txtNroDoc->setText(QStringLiteral("99"));
        f->cboSexo->setText(QStringLiteral("F"));
        f->cboTipoDoc->setText(QStringLiteral("LC"));
        f->cboBeneficio->setText(QStringLiteral("600000000001"));
        f->TxtParentesco->setText(QStringLiteral("00"));
        guion.responder(vbNo);
        f->fraAfiliado->TxtParentesco_LostFocus();
        QCOMPARE(guion.ultimo().texto,
                 QStringLiteral("El numero de beneficiario ya  existe, desea cargar los datos asociados?"));
        QVERIFY(f->cboBeneficio->Text().isEmpty() && f->TxtParentesco->Text().isEmpty() &&
                f->CboApeNom->Text().isEmpty() && f->txtNroDoc->Text().isEmpty() && f->TxtFechaAlt->Vacia());
        QCOMPARE(f->cboSexo->ListIndex(), -1);
        QCOMPARE(f->cboTipoDoc->Text(), QStringLiteral("LC"));
    }

    // The admission and discharge boxes' own checks.
    void campos_data()
    {
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensajes");
        QTest::addColumn<QString>("queda");
        QTest::newRow("ingreso 24:00") << "horaIng"
                                       << "24:00"
                                       << "El Formato para la hora es HH:MM, y la hora no debe ser mayor a 23"
                                       << "24:00";
        QTest::newRow("ingreso 25:70") << "horaIng"
                                       << "25:70"
                                       << "El Formato para la hora es HH:MM, y la hora no debe ser mayor a 23/"
                                          "El Formato para la hora es HH:MM, y los minutos no deben ser mayor a 59"
                                       << "25:70";
        QTest::newRow("egreso 24:00") << "horaEgr"
                                      << "24:00"
                                      << "La Fecha y hora de Egreso debe ser mayor a la de Ingreso."
                                      << "00:00";
        QTest::newRow("egreso en el minuto del ingreso") << "horaEgr"
                                                         << "08:00"
                                                         << "La Fecha y hora de Egreso debe ser mayor a la de Ingreso."
                                                         << "08:00";
        QTest::newRow("egreso un minuto despues") << "horaEgr"
                                                  << "08:01"
                                                  << ""
                                                  << "08:01";
        QTest::newRow("fecha de egreso anterior") << "fecEgr"
                                                  << "29/02/2024"
                                                  << "La Fecha de Egreso debe ser mayor a la de Ingreso."
                                                  << "";
        QTest::newRow("fecha de egreso imposible") << "fecEgr"
                                                   << "31/02/2024"
                                                   << "Fecha de Egreso Inválida."
                                                   << "";
        QTest::newRow("fecha de egreso valida") << "fecEgr"
                                                << "05/03/2024"
                                                << ""
                                                << "";
        QTest::newRow("fecha de ingreso imposible") << "fecIng"
                                                    << "31/02/2024"
                                                    << "Fecha de Ingreso Inválida."
                                                    << "";
    }
    void campos()
    {
        QFETCH(QString, caja);
        QFETCH(QString, texto);
        QFETCH(QString, mensajes);
        QFETCH(QString, queda);
        F *f = Abrir();
        QVERIFY(f);
        f->txtFecIngreso->setText(QStringLiteral("01/03/2024"));
        f->txtHoraIng->setText(QStringLiteral("08:00"));
        f->txtFecEgreso->setText(QStringLiteral("01/03/2024"));
        prueba::GuionMensajes guion;
        if (caja == QLatin1String("horaIng")) {
            f->txtHoraIng->setText(texto);
            f->txtHoraIng_LostFocus();
            QCOMPARE(f->txtHoraIng->Text(), queda);
        } else if (caja == QLatin1String("horaEgr")) {
            f->txtHoraEgr->setText(texto);
            f->txtHoraEgr_LostFocus();
            QCOMPARE(f->txtHoraEgr->Text(), queda);
        } else if (caja == QLatin1String("fecEgr")) {
            f->txtFecEgreso->setText(texto);
            f->txtFecEgreso_LostFocus();
            // A valid discharge date marks the discharge's fields as required.
            if (mensajes.isEmpty() && !texto.isEmpty())
                QCOMPARE(ColorTexto(f->LabelMotEgreso), vbResaltado);
        } else {
            f->txtFecIngreso->setText(texto);
            f->txtFecIngreso_LostFocus();
        }
        QCOMPARE(Textos(guion), mensajes);
    }

    // The change check on a stay as the search loaded it.
    void cambios_data()
    {
        QTest::addColumn<QString>("preparar");
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<bool>("hay");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("sin cambios") << ""
                                     << "" << false << "";
        QTest::newRow("motivo cambiado") << ""
                                         << "motivo" << true << "";
        QTest::newRow("hora guardada nula") << "UPDATE INTERNACIONPSI SET d_hora_egreso = NULL WHERE c_internacion = 10"
                                            << "" << true << "";
        QTest::newRow("blanco al final") << ""
                                         << "blanco" << true << "";
        QTest::newRow("obligatorio vaciado") << ""
                                             << "vaciar" << true << "Debe completar la Fecha de Ingreso";
        QTest::newRow("con cuit y red nula")
            << "UPDATE INTERNACIONPSI SET CUIT_PROF_DERIVANTE = '20-12345678-9', d_hospitalizado_por = 'Especialista'"
               " WHERE c_internacion = 10"
            << "" << false << "";
    }
    void cambios()
    {
        QFETCH(QString, preparar);
        QFETCH(QString, cambio);
        QFETCH(bool, hay);
        QFETCH(QString, mensaje);
        if (!preparar.isEmpty())
            QVERIFY(m_base->ejecutarSql(preparar));
        prueba::GuionMensajes guion;
        F *f = AbrirEstadia(10);
        QVERIFY(f);
        if (cambio == QLatin1String("motivo"))
            f->cboMotEgreso->setListIndex(1);
        else if (cambio == QLatin1String("blanco"))
            f->txtHistCli->setText(QStringLiteral("55 "));
        else if (cambio == QLatin1String("vaciar"))
            f->txtFecIngreso->Limpiar();
        QCOMPARE(f->HayCambiosSinGrabar(), hay);
        QCOMPARE(guion.ultimo().texto, mensaje);
        QCOMPARE(f->cmdAceptar->isEnabled(), hay);
    }

    // ------------------------------------------------------------------
    // Save.

    // Aceptar as the clerk meets it, by mode: a mode that only looks goes
    // straight to the end state without a check (the beneficiary search
    // off with the header); a writing one refuses with the boxes in their
    // order (icons and titles), rewrites or focuses the box the refusal
    // names, and leaves the beneficiary search button as it was. A box is "text|style|title" (untitled: no title).
    void aceptarPorModo_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QString>("hora");
        QTest::addColumn<QString>("egreso"); // date and hour, or nothing
        QTest::addColumn<bool>("motivo");
        QTest::addColumn<QString>("cuit");
        QTest::addColumn<QStringList>("avisos");
        QTest::addColumn<QString>("foco");
        QTest::addColumn<QString>("horaEgreso"); // the discharge hour's box after Aceptar
        QTest::addColumn<QString>("cuitQueda");
        const QString mayor23 = QStringLiteral("El Formato para la hora es HH:MM, y la hora no debe ser mayor a 23");
        const QString posterior = QStringLiteral("La Fecha y hora de Egreso debe ser mayor a la de Ingreso.|0|");
        QTest::newRow("consultar, hora 24:00 y cuit inválido")
            << "Consultar"
            << "24:00" << QString() << false << "123" << QStringList() << QString() << "00:00"
            << "123";
        QTest::newRow("nuevo, hora 24:00")
            << "Nuevo"
            << "24:00" << QString() << false << "123" << QStringList{mayor23 + "|64|", mayor23 + "|0|"} << "txtHoraIng"
            << "00:00"
            << "123";
        QTest::newRow("nuevo, egreso anterior al ingreso")
            << "Nuevo"
            << "10:00"
            << "04/03/2024 11:00" << true << "" << QStringList{posterior} << QString() << "11:00"
            << "";
        // The discharge's "24:00" is the start of its day, before the admission hour.
        QTest::newRow("nuevo, egreso a las 24:00 del día del ingreso")
            << "Nuevo"
            << "10:00"
            << "05/03/2024 24:00" << true << "" << QStringList{posterior} << QString() << "00:00"
            << "";
        QTest::newRow("nuevo, egreso sin motivo")
            << "Nuevo"
            << "10:00"
            << "06/03/2024 11:00" << false << "" << QStringList{"Debe Ingresar Motivo de Egreso.|0|"} << QString()
            << "11:00"
            << "";
        QTest::newRow("nuevo, motivo sin egreso")
            << "Nuevo"
            << "10:00" << QString() << true << "" << QStringList{"Debe Ingresar la Fecha  del Egreso.|0|"} << QString()
            << "00:00"
            << "";
        QTest::newRow("editar, cuit inválido")
            << "Editar"
            << "10:00" << QString() << false << "123"
            << QStringList{"El CUIT ingresado no es valido|0|Error en el C.U.I.T."} << "txtCUIT"
            << "00:00"
            << "";
    }
    void aceptarPorModo()
    {
        QFETCH(QString, modo);
        QFETCH(QString, hora);
        QFETCH(QString, egreso);
        QFETCH(bool, motivo);
        QFETCH(QString, cuit);
        QFETCH(QStringList, avisos);
        QFETCH(QString, foco);
        QFETCH(QString, horaEgreso);
        QFETCH(QString, cuitQueda);
        prueba::GuionMensajes guion;
        F *f = Abrir();
        QVERIFY(f);
        Llenar(f, Paciente(QStringLiteral("05/03/2024"), hora));
        if (!egreso.isEmpty()) {
            f->txtFecEgreso->setText(egreso.left(10));
            f->txtHoraEgr->setText(egreso.mid(11));
        }
        if (motivo)
            f->cboMotEgreso->setListIndex(0);
        f->txtCUIT->setText(cuit);
        f->strAccion = modo;
        f->CmdBusca1->setFocus();
        const bool busca = f->CmdBusca1->isEnabled() && modo != QLatin1String("Consultar");
        const QString antes = Cuenta(QStringLiteral("INTERNACIONPSI"));
        f->cmdAceptar_Click();
        QCOMPARE(Avisos(guion), avisos);
        if (!foco.isEmpty())
            QCOMPARE(f->focusWidget() ? f->focusWidget()->objectName() : QString(), foco);
        QCOMPARE(f->txtHoraIng->Text(), hora);
        QCOMPARE(f->txtHoraEgr->Text(), horaEgreso);
        QCOMPARE(f->txtCUIT->Text(), cuitQueda);
        QCOMPARE(f->CmdBusca1->isEnabled(), busca);
        QCOMPARE(f->strAccion, modo);
        QCOMPARE(f->cmdAceptar->isEnabled(), !avisos.isEmpty());
        QCOMPARE(Cuenta(QStringLiteral("INTERNACIONPSI")), antes);
    }

    // A new stay for a beneficiary not yet stored: the 21 values, the
    // beneficiary rows, the state after the save; a second save of the same
    // person does not add it again; the second Aceptar opens the tabs.
    void guardarNuevo()
    {
        prueba::GuionMensajes guion;
        F *f = Abrir();
        QVERIFY(f);
        Llenar(f, {"700000000009", "01", "F", "05/03/1990", "NUEVA ANA", "DNI", "444", "05/03/2024", "14:30"});
        f->txtHistCli->setText(QStringLiteral("77"));
        f->cboTipoInt->setText(QStringLiteral("Hospital de Dia"));
        f->cboHosp->setText(QStringLiteral("Especialista"));
        f->txtCUIT->setText(QStringLiteral("20-12345678-6"));
        f->cmdAceptar_Click();
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
        QCOMPARE(f->intCodInternacion, qint64(11));
        QCOMPARE(Valor(kFila.arg(11)), QStringLiteral("11|N|5|1|N|N|1|N|N|700000000009|01|77|7|Especialista|"
                                                      "20-12345678-6|2024-03-05|14:30|N|00:00|N|1"));
        QCOMPARE(Cuenta(QStringLiteral("AFILIADO WHERE id_beneficio = '700000000009'")), QStringLiteral("1"));
        QCOMPARE(f->strAccion, QStringLiteral("Editar"));
        QVERIFY(f->cmdAceptar->isEnabled() && f->txtFecIngreso->isEnabled() && !f->CmdBusca1->isEnabled());
        QVERIFY(!f->cmdNuevoDiagnosticos->isEnabled());
        // Second Aceptar: the stay rewritten, the tabs' Nuevo open.
        f->cmdAceptar_Click();
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
        QVERIFY(!f->cmdAceptar->isEnabled() && f->CmdNuevo->isEnabled() && !f->txtFecIngreso->isEnabled());
        for (QPushButton *b : {f->cmdNuevoDiagnosticos, f->cmdNuevoMed, f->cmdNuevoPracReal, f->cmdNuevoPracSol})
            QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
        // The same person, another kinship, a later stay: one PERSONA row.
        f->CmdNuevo_Click();
        Llenar(f, {"700000000009", "02", "F", "05/03/1990", "NUEVA ANA", "DNI", "444", "05/04/2024", "14:30"});
        f->cmdAceptar_Click();
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
        QCOMPARE(Cuenta(QStringLiteral("PERSONA WHERE nro_documento = '444'")), QStringLiteral("1"));
        QCOMPARE(Cuenta(QStringLiteral("AFILIADO WHERE id_beneficio = '700000000009'")), QStringLiteral("2"));
    }

    // The referring CUIT is checked and formatted by the save itself
    // (Aceptar by its Alt key never runs the box's leave step): an invalid
    // one is refused with its box before anything is stored.
    void cuitDerivante_data()
    {
        QTest::addColumn<QString>("cuit");
        QTest::addColumn<QString>("guardado"); // empty: nothing stored
        QTest::newRow("corto") << "12345"
                               << "";
        QTest::newRow("incompleto") << "20-1234"
                                    << "";
        QTest::newRow("hostil") << "x' OR 1=1"
                                << "";
        QTest::newRow("digito errado") << "20-12345678-9"
                                       << "";
        QTest::newRow("sin guiones") << "20123456786"
                                     << "20-12345678-6";
    }
    void cuitDerivante()
    {
        QFETCH(QString, cuit);
        QFETCH(QString, guardado);
        prueba::GuionMensajes guion;
        F *f = Abrir();
        QVERIFY(f);
        Llenar(f, {"700000000009", "01", "F", "05/03/1990", "NUEVA ANA", "DNI", "444", "05/03/2024", "14:30"});
        f->txtCUIT->setText(cuit);
        f->cmdAceptar_Click();
        if (guardado.isEmpty()) {
            QCOMPARE(guion.cantidad(), 1);
            QCOMPARE(guion.ultimo().titulo, QStringLiteral("Error en el C.U.I.T."));
            QCOMPARE(Cuenta(QStringLiteral("INTERNACIONPSI WHERE c_internacion = 11")), QStringLiteral("0"));
            QCOMPARE(Cuenta(QStringLiteral("AFILIADO WHERE id_beneficio = '700000000009'")), QStringLiteral("0"));
        } else {
            QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
            QCOMPARE(Valor(QStringLiteral("SELECT CUIT_PROF_DERIVANTE FROM INTERNACIONPSI WHERE c_internacion = 11")),
                     guardado);
        }
    }

    // Refusals before and inside a new stay's transaction; nothing of a
    // refused save is left, beneficiary rows included.
    void reglasNuevo_data()
    {
        QTest::addColumn<QString>(
            "otra"); // another stay of the patient: provider, network, admission, hour, discharge, hour
        QTest::addColumn<QString>("red");
        QTest::addColumn<QStringList>("paciente");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("mensaje");
        const QStringList p = Paciente(QStringLiteral("05/03/2024"), QStringLiteral("10:00"));
        QTest::newRow("egreso no posterior") << ""
                                             << "0" << p << "egreso=05/03/2024 10:00"
                                             << "La Fecha y hora de Egreso debe ser mayor a la de Ingreso.";
        QTest::newRow("egreso sin motivo") << ""
                                           << "0" << p << "egreso=06/03/2024 10:00"
                                           << "Debe Ingresar Motivo de Egreso.";
        QTest::newRow("motivo sin fecha") << ""
                                          << "0" << p << "motivo"
                                          << "Debe Ingresar la Fecha  del Egreso.";
        QTest::newRow("egreso sin diagnosticos")
            << ""
            << "0" << p << "egreso=06/03/2024 10:00;motivo"
            << "Para poder guardar un egreso, debe cumplir los siguientes requerimientos:\r\n"
               "Completar un Diagnostico Principal de Ingreso\r\nCompletar un Diagnostico Principal de Engreso";
        QTest::newRow("abierta") << "5|NULL|2024-01-10|08:00|NULL|NULL"
                                 << "0" << p << ""
                                 << "Ya existe una Internación para ese Paciente que todavia no ha Egresado.";
        QTest::newRow("abierta en otro prestador") << "6|NULL|2024-01-10|08:00|NULL|NULL"
                                                   << "0" << p << ""
                                                   << "";
        QStringList diaEgreso = p;
        diaEgreso[7] = QStringLiteral("20/01/2024");
        diaEgreso[8] = QStringLiteral("23:00");
        QTest::newRow("dia del egreso anterior")
            << "5|NULL|2024-01-10|08:00|'2024-01-20'|'09:00'"
            << "0" << diaEgreso << ""
            << "Ya existe una Internación de ese Paciente con  Fecha de Alta Anterior\r\n y Fecha de Egreso Posterior";
        QStringList siguiente = diaEgreso;
        siguiente[7] = QStringLiteral("21/01/2024");
        QTest::newRow("dia siguiente") << "5|NULL|2024-01-10|08:00|'2024-01-20'|'09:00'"
                                       << "0" << siguiente << ""
                                       << "";
        // An imported stay of the same admission day and hour whose discharge
        // precedes it (no other check sees it): a duplicate, the network
        // counting only above 0.
        QStringList mismo = p;
        mismo[7] = QStringLiteral("10/01/2024");
        mismo[8] = QStringLiteral("08:00");
        QTest::newRow("duplicada red 0") << "5|3|2024-01-10|08:00|NULL|NULL"
                                         << "0" << mismo << "cerrar"
                                         << "Ya existe una Internación de psiquiatría con estos datos";
        QTest::newRow("duplicada otra red") << "5|3|2024-01-10|08:00|NULL|NULL"
                                            << "4" << mismo << "cerrar"
                                            << "";
        QTest::newRow("duplicada misma red") << "5|4|2024-01-10|08:00|NULL|NULL"
                                             << "4" << mismo << "cerrar"
                                             << "Ya existe una Internación de psiquiatría con estos datos";
        // Overlap by minutes: a stay from 09/01 to 10/01 20:00 and an
        // admission at 10/01 19:59 (the day check also refuses it), at 20:01 passes.
        QStringList antes = p;
        antes[7] = QStringLiteral("10/01/2024");
        antes[8] = QStringLiteral("20:01");
        QTest::newRow("un minuto despues del egreso")
            << "5|NULL|2024-01-09|08:00|'2024-01-10'|'20:00'"
            << "0" << antes << ""
            << "Ya existe una Internación de ese Paciente con  Fecha de Alta Anterior\r\n y Fecha de Egreso Posterior";
        const QString orden =
            QStringLiteral("Debe ingresar un Nro. de Orden mayor a Cero(0) para la prestacion Seleccionada ");
        QTest::newRow("orden 0") << ""
                                 << "0" << p << "orden=0" << orden;
        QTest::newRow("orden vacio") << ""
                                     << "0" << p << "orden=" << orden;
        QTest::newRow("orden 00") << ""
                                  << "0" << p << "orden=00"
                                  << "";
        QStringList parentesco = p;
        parentesco[0] = QStringLiteral("700000000010");
        parentesco[1] = QStringLiteral("98");
        QTest::newRow("parentesco inexistente al crear") << ""
                                                         << "0" << parentesco << ""
                                                         << "El parentesco no existe/El parentesco no existe";
    }
    void reglasNuevo()
    {
        QFETCH(QString, otra);
        QFETCH(QString, red);
        QFETCH(QStringList, paciente);
        QFETCH(QString, extra);
        QFETCH(QString, mensaje);
        if (!otra.isEmpty()) {
            const QStringList o = otra.split(QLatin1Char('|'));
            QVERIFY(m_base->ejecutarSql(
                QStringLiteral("INSERT INTO INTERNACIONPSI (c_internacion, id_red, c_prestador, c_boca_atencion, "
                               "id_beneficio, id_parentesco, f_fecha_ingreso, d_hora_ingreso, f_fecha_egreso, "
                               "d_hora_egreso) VALUES (20, %2, %1, 1, '600000000002', '00', '%3', '%4', %5, %6)")
                    .arg(o[0], o[1], o[2], o[3], o[4], o[5])));
            if (extra == QLatin1String("cerrar"))
                QVERIFY(m_base->ejecutarSql(QStringLiteral(
                    "UPDATE INTERNACIONPSI SET f_fecha_egreso = '2024-01-09', d_hora_egreso = '09:00'")));
        }
        FijarValor(&ValoresTrabajo::strRedActual, red);
        prueba::GuionMensajes guion;
        F *f = Abrir();
        QVERIFY(f);
        Llenar(f, paciente);
        for (const QString &e : extra.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            if (e.startsWith(QLatin1String("egreso="))) {
                f->txtFecEgreso->setText(e.mid(7, 10));
                f->txtHoraEgr->setText(e.mid(18, 5));
            } else if (e == QLatin1String("motivo")) {
                f->cboMotEgreso->setListIndex(0);
            } else if (e.startsWith(QLatin1String("orden="))) {
                f->cboModPrestacion->setText(QStringLiteral("Por orden de Prestacion"));
                f->txtNroOrden->setText(e.mid(6));
            }
        }
        const QString estadias = Cuenta(QStringLiteral("INTERNACIONPSI"));
        const QString afiliados = Cuenta(QStringLiteral("AFILIADO"));
        const QString personas = Cuenta(QStringLiteral("PERSONA"));
        f->cmdAceptar_Click();
        QCOMPARE(Textos(guion), mensaje);
        QCOMPARE(Cuenta(QStringLiteral("INTERNACIONPSI")),
                 mensaje.isEmpty() ? QString::number(estadias.toInt() + 1) : estadias);
        if (!mensaje.isEmpty()) {
            QCOMPARE(Cuenta(QStringLiteral("AFILIADO")), afiliados);
            QCOMPARE(Cuenta(QStringLiteral("PERSONA")), personas);
            QCOMPARE(f->strAccion, QStringLiteral("Nuevo"));
        }
        if (mensaje.contains(QStringLiteral("Alta Anterior")))
            QCOMPARE(guion.ultimo().titulo, QStringLiteral("FECHA INVALIDA"));
        if (mensaje.startsWith(QStringLiteral("Para poder")))
            QVERIFY(f->txtFecEgreso->Vacia() && f->cboMotEgreso->ListIndex() < 0 &&
                    f->txtHoraEgr->Text() == QLatin1String("00:00"));
    }

    // Edits of stay 10: the discharge against the stay's details.
    void editar_data()
    {
        QTest::addColumn<QString>("preparar");
        QTest::addColumn<QString>("egreso");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("sin egreso, no es su propio duplicado") << ""
                                                               << ""
                                                               << "";
        QTest::newRow("egreso valido") << ""
                                       << "03/03/2024 12:00"
                                       << "";
        QTest::newRow("practica posterior al dia del egreso")
            << ""
            << "02/03/2024 12:00"
            << "Tiene Practicas solicitadas posteriores a la fecha de Egreso Definitivo";
        QTest::newRow("practica realizada despues de la hora del egreso")
            << "DELETE FROM REL_PRACTICASSOLICITADASXINTERNACIONPSI"
            << "02/03/2024 09:59"
            << "Existen PRACTICAS REALIZADAS con Fechas fuera del rango establecido \r\n Por la Fecha de Inicio y "
               "Egreso de la Prestación ";
        QTest::newRow("practica realizada en el minuto del egreso")
            << "DELETE FROM REL_PRACTICASSOLICITADASXINTERNACIONPSI"
            << "02/03/2024 10:00"
            << "";
        QTest::newRow("solicitada y medicacion del mismo dia")
            << "UPDATE REL_PRACTICASSOLICITADASXINTERNACIONPSI SET f_fecha_practica = '2024-03-02';"
               "UPDATE MEDICACION SET d_hora_medicacion = '23:00'"
            << "02/03/2024 10:30"
            << "";
        QTest::newRow("medicacion posterior") << "DELETE FROM REL_PRACTICASSOLICITADASXINTERNACIONPSI;"
                                                 "DELETE FROM REL_PRACTICASREALIZADASXINTERNACIONPSI;"
                                                 "UPDATE MEDICACION SET f_fecha_medicacion = '2024-03-09'"
                                              << "05/03/2024 10:00"
                                              << "Tiene Medicaciones posteriores a la fecha de Egreso Definitivo!\r\n"
                                                 "Por favor corriga los datos y vuelva a intentar!";
        QTest::newRow("otra estadia con los mismos dias")
            << "INSERT INTO INTERNACIONPSI (c_internacion, c_prestador, c_boca_atencion, id_beneficio, id_parentesco,"
               " f_fecha_ingreso, d_hora_ingreso, f_fecha_egreso) VALUES "
               "(20, 5, 1, '600000000001', '00', '2024-03-01', '07:00', '2024-03-05')"
            << "05/03/2024 10:00"
            << "Ya existe una Internación con estos datos";
        QTest::newRow("practica anterior al ingreso")
            << "UPDATE REL_PRACTICASREALIZADASXINTERNACIONPSI SET f_fecha_practica = '2024-02-28 10:00'"
            << ""
            << "Existen PRACTICAS REALIZADAS con Fecha menor  a la fecha de Ingreso, VERIFIQUE POR FAVOR ! ";
    }
    void editar()
    {
        QFETCH(QString, preparar);
        QFETCH(QString, egreso);
        QFETCH(QString, mensaje);
        if (!preparar.isEmpty())
            QVERIFY(m_base->ejecutarSql(preparar));
        prueba::GuionMensajes guion;
        F *f = AbrirEstadia(10);
        QVERIFY(f);
        f->txtHistCli->setText(QStringLiteral("99"));
        if (!egreso.isEmpty()) {
            f->txtFecEgreso->setText(egreso.left(10));
            f->txtHoraEgr->setText(egreso.mid(11));
            f->cboMotEgreso->setListIndex(0);
        }
        const QString antes = Valor(kFila.arg(10));
        f->cmdAceptar_Click();
        QCOMPARE(Textos(guion), mensaje);
        if (mensaje.isEmpty()) {
            QCOMPARE(Valor(QStringLiteral("SELECT n_nro_historia_clinica FROM INTERNACIONPSI WHERE c_internacion=10")),
                     QStringLiteral("99"));
            QVERIFY(!f->cmdAceptar->isEnabled() && f->cmdNuevoDiagnosticos->isEnabled());
            QCOMPARE(f->strAccion, QStringLiteral("Editar"));
        } else {
            QCOMPARE(Valor(kFila.arg(10)), antes);
            QVERIFY(f->cmdAceptar->isEnabled());
        }
    }

    // Two workstations edit stay 10. The other one (A) saves first, through
    // the window's own save body on a connection of its own and from the
    // stay as this window read it; this window (B) then presses Aceptar over
    // a screen that still shows what A replaced, having typed nothing (its
    // header locked) or another change: refused with the box, A's change
    // stays. Reopened, B's save is stored beside A's change.
    void cambioDeOtraEstacion_data()
    {
        QTest::addColumn<QString>("cambioA");  // what A changes
        QTest::addColumn<QString>("columnas"); // the columns A's change shows in, and their values
        QTest::addColumn<QString>("valores");
        QTest::addColumn<bool>("tipeaB"); // B types a clinical record number 77
        QTest::newRow("historia clinica, Aceptar sin tipear") << "historia"
                                                              << "n_nro_historia_clinica"
                                                              << "999" << false;
        QTest::newRow("historia clinica") << "historia"
                                          << "n_nro_historia_clinica"
                                          << "999" << true;
        QTest::newRow("egreso") << "egreso"
                                << "f_fecha_egreso, d_hora_egreso, id_tipo_egreso"
                                << "2024-03-05|10:00|1" << true;
        QTest::newRow("cuit derivante") << "cuit"
                                        << "CUIT_PROF_DERIVANTE"
                                        << "20-12345678-6" << true;
        QTest::newRow("ingreso") << "ingreso"
                                 << "d_hora_ingreso"
                                 << "07:30" << true;
    }
    void cambioDeOtraEstacion()
    {
        QFETCH(QString, cambioA);
        QFETCH(QString, columnas);
        QFETCH(QString, valores);
        QFETCH(bool, tipeaB);
        auto valor = [this](const QString &cols) {
            return Valor(
                QStringLiteral("SELECT CONCAT_WS('|', %1) FROM INTERNACIONPSI WHERE c_internacion = 10").arg(cols));
        };
        const QString historia = QStringLiteral("n_nro_historia_clinica");
        prueba::GuionMensajes guion;
        F *f = AbrirEstadia(10);
        QVERIFY(f);

        DatosInternacionPsi a = f->LeerDatos(f->ParentescoMostrado());
        a.afiliado = true;
        a.beneficioActual = QStringLiteral("600000000001");
        if (cambioA == QLatin1String("historia")) {
            a.historiaClinica = QStringLiteral("999");
        } else if (cambioA == QLatin1String("egreso")) {
            a.fechaEgreso = QStringLiteral("05/03/2024");
            a.horaEgreso = QStringLiteral("10:00");
            a.motivoEgreso = QStringLiteral("1");
        } else if (cambioA == QLatin1String("cuit")) {
            a.cuitDerivante = QStringLiteral("20-12345678-6");
        } else {
            a.horaIngreso = QStringLiteral("07:30");
        }
        {
            auto con = AbrirConexion(m_base->cadenaConexion());
            ResultadoEstadia r;
            QVERIFY(EjecutarGuardado(*con, [&] { return GuardarInternacionPsiEditada(*con, a, 10, &r); }));
        }
        QCOMPARE(valor(columnas), valores);
        const QString historiaA = valor(historia);

        if (tipeaB) {
            f->txtHistCli->setText(QStringLiteral("77"));
        } else {
            f->DesactivarControles();
            f->cmdAceptar->setEnabled(true);
        }
        f->cmdAceptar_Click();
        QCOMPARE(guion.textos(), QStringList{MensajeRegistroModificado()});
        QCOMPARE(valor(columnas), valores);
        QCOMPARE(valor(historia), historiaA);

        // Reopened, B sees A's change and its own is stored beside it.
        CerrarTodasLasVentanas();
        prueba::Vaciar();
        f = AbrirEstadia(10);
        QVERIFY(f);
        if (tipeaB)
            f->txtHistCli->setText(QStringLiteral("77"));
        f->cmdAceptar_Click();
        QVERIFY2(guion.cantidad() == 1, qPrintable(Textos(guion)));
        QCOMPARE(valor(columnas), cambioA == QLatin1String("historia") && tipeaB ? QStringLiteral("77") : valores);
        QCOMPARE(valor(historia), tipeaB ? QStringLiteral("77") : historiaA);
    }

    // A new stay stays open for editing once stored: its next saves compare
    // with what it stored, and are not refused by their own window.
    void nuevaYGuardadaOtraVez()
    {
        prueba::GuionMensajes guion;
        F *f = Abrir();
        QVERIFY(f);
        Llenar(f, Paciente(QStringLiteral("10/04/2024")));
        f->cmdAceptar_Click();
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
        const qint64 clave = f->intCodInternacion;
        QVERIFY(clave > 0);
        QCOMPARE(f->strAccion, QStringLiteral("Editar"));
        for (const QString &historia : {QStringLiteral("31"), QStringLiteral("32")}) {
            f->txtHistCli->setText(historia);
            f->cmdAceptar_Click();
            QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
            QCOMPARE(Valor(QStringLiteral("SELECT n_nro_historia_clinica FROM INTERNACIONPSI WHERE c_internacion = %1")
                               .arg(clave)),
                     historia);
            f->ActivarControles();
            f->cmdAceptar->setEnabled(true);
        }
    }

    // Stays 21 and 22 of one patient, discharged the same day, moved at two
    // workstations to the same admission day, both pressing Aceptar at once:
    // the saves queue on the patient, so one is stored and the other is
    // refused as the same stay ("Ya existe una Internación con estos datos"),
    // each time.
    void mismoDiaAlMismoTiempo()
    {
        for (int vuelta = 0; vuelta < 5; ++vuelta) {
            QVERIFY(m_base->ejecutarSql(QStringLiteral(
                "DELETE FROM INTERNACIONPSI WHERE c_internacion IN (21, 22);"
                "INSERT INTO INTERNACIONPSI (c_internacion, c_prestador, c_boca_atencion, id_modalidad_presta, "
                "id_beneficio, id_parentesco, f_fecha_ingreso, d_hora_ingreso, f_fecha_egreso, d_hora_egreso, "
                "id_tipo_egreso, n_activo) VALUES "
                "(21, 5, 1, 1, '600000000001', '00', '2024-01-02', '08:00', '2024-01-25', '08:00', 1, 1),"
                "(22, 5, 1, 1, '600000000001', '00', '2024-01-20', '08:00', '2024-01-25', '08:00', 1, 1)")));
            QList<DatosInternacionPsi> datos;
            for (qint64 clave : {21, 22}) {
                F *f = AbrirEstadia(clave);
                QVERIFY(f);
                f->txtFecIngreso->setText(QStringLiteral("15/01/2024"));
                DatosInternacionPsi d = f->LeerDatos(f->ParentescoMostrado());
                d.afiliado = true;
                d.beneficioActual = QStringLiteral("600000000001");
                datos << d;
                CerrarTodasLasVentanas();
                prueba::Vaciar();
            }
            ResultadoEstadia r21, r22;
            const QList<bool> guardados = prueba::AlMismoTiempo(
                m_base->cadenaConexion(),
                {[&](Conexion &con) { return GuardarInternacionPsiEditada(con, datos[0], 21, &r21); },
                 [&](Conexion &con) { return GuardarInternacionPsiEditada(con, datos[1], 22, &r22); }});
            QCOMPARE(int(guardados[0]) + int(guardados[1]), 1);
            QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM INTERNACIONPSI WHERE c_internacion IN (21, 22) "
                                          "AND f_fecha_ingreso = '2024-01-15'")),
                     QStringLiteral("1"));
            const ResultadoEstadia &rechazada = guardados[0] ? r22 : r21;
            QCOMPARE(int(rechazada.rechazo), int(RechazoEstadia::Misma));
        }
    }

    // A deletion asks and deletes the stay with its details, keeps the
    // medication rows, and leaves an empty new stay: closed (entries and
    // Aceptar off, the tabs' new-entry buttons on) once deleted, open for
    // typing when declined; its tab buttons refuse either way. A stay its own
    // checks would refuse is deleted all the same.
    void eliminar_data()
    {
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<QString>("preparar");
        QTest::addColumn<QString>("otra"); // what another workstation commits once the stay is shown
        QTest::newRow("si") << int(vbYes) << ""
                            << "";
        QTest::newRow("no") << int(vbNo) << ""
                            << "";
        QTest::newRow("practica despues del egreso")
            << int(vbYes) << "UPDATE INTERNACIONPSI SET f_fecha_egreso = '2024-03-01', d_hora_egreso = '09:00'"
            << "";
        // Said to exist no more, not reported deleted.
        QTest::newRow("borrada en otra estacion")
            << int(vbYes) << ""
            << "DELETE FROM MEDICACIONXINTERNACIONPSI; DELETE FROM REL_DIAGNOSTICOSXINTERNACIONPSI;"
               "DELETE FROM REL_PRACTICASREALIZADASXINTERNACIONPSI; DELETE FROM REL_PRACTICASSOLICITADASXINTERNACIONPSI;"
               "DELETE FROM INTERNACIONPSI";
    }
    void eliminar()
    {
        QFETCH(int, respuesta);
        QFETCH(QString, preparar);
        QFETCH(QString, otra);
        if (!preparar.isEmpty())
            QVERIFY(m_base->ejecutarSql(preparar));
        prueba::GuionMensajes guion;
        F *f = AbrirEstadia(10, B::Entrega::Eliminar);
        QVERIFY(f);
        QVERIFY(f->cmdAceptar->isEnabled() && !f->cmdNuevoDiagnosticos->isEnabled());
        if (!otra.isEmpty())
            QVERIFY(m_base->ejecutarSql(otra));
        guion.responder(respuesta);
        f->cmdAceptar_Click();
        QCOMPARE(guion.mostrados().first().texto,
                 QStringLiteral("Está por eliminar  la Internación de : PEREZ JUAN. ¿Desea continuar?"));
        QCOMPARE(guion.mostrados().size(), otra.isEmpty() ? 1 : 2);
        if (!otra.isEmpty())
            QCOMPARE(guion.ultimo().texto, MensajeRegistroEliminado());
        const QString quedan = respuesta == vbYes ? QStringLiteral("0") : QStringLiteral("1");
        for (const char *tabla : {"INTERNACIONPSI", "MEDICACIONXINTERNACIONPSI", "REL_DIAGNOSTICOSXINTERNACIONPSI",
                                  "REL_PRACTICASREALIZADASXINTERNACIONPSI", "REL_PRACTICASSOLICITADASXINTERNACIONPSI"})
            QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) > 0 FROM %1").arg(QLatin1String(tabla))), quedan);
        QCOMPARE(Cuenta(QStringLiteral("MEDICACION")), QStringLiteral("1"));
        QCOMPARE(f->strAccion, QStringLiteral("Nuevo"));
        QCOMPARE(f->intCodInternacion, qint64(0));
        const bool borrada = respuesta == vbYes;
        QCOMPARE(f->cmdAceptar->isEnabled(), !borrada);
        for (QWidget *w : std::initializer_list<QWidget *>{f->cboBeneficio, f->txtFecIngreso, f->txtFecEgreso})
            QVERIFY2(w->isEnabled() != borrada, qPrintable(w->objectName()));
        QVERIFY(f->CmdNuevo->isEnabled());
        QVERIFY(!f->Afiliado);
        // No tab command writes for stay 0, whatever its buttons say.
        for (QPushButton *b : {f->cmdNuevoDiagnosticos, f->cmdNuevoMed, f->cmdNuevoPracReal, f->cmdNuevoPracSol})
            QVERIFY2(b->isEnabled() == borrada, qPrintable(b->objectName()));
        f->cmdAceptar->setEnabled(false);
        for (F::Pestana p : {F::Diagnosticos, F::Medicamentos}) {
            guion.limpiar();
            f->cmdNuevoDetalle_Click(p);
            QCOMPARE(guion.ultimo().texto, QStringLiteral("Debe Grabar Antes la Internación."));
        }
        QVERIFY(!FormularioExistente<frmPsiquiatriaIntDiagnosticos>());
    }

    // ------------------------------------------------------------------
    // Tabs and grids.

    void grillas()
    {
        F *f = AbrirEstadia(10);
        QVERIFY(f);
        QCOMPARE(f->flgDiagnosticos->Rows(), 5);
        QCOMPARE(f->flgDiagnosticos->TextMatrix(0, 2), QStringLiteral(" Tipo Diag."));
        QCOMPARE(f->flgDiagnosticos->TextMatrix(1, 0), QStringLiteral("A01"));
        QCOMPARE(f->flgDiagnosticos->TextMatrix(1, 2), QStringLiteral("Principal"));
        QCOMPARE(f->flgDiagnosticos->TextMatrix(1, 3), QStringLiteral("Ingreso"));
        QCOMPARE(f->flgPracRealizadas->TextMatrix(1, 3), QStringLiteral("02/03/2024 10:00"));
        QCOMPARE(f->flgPracRealizadas->TextMatrix(1, 5), QStringLiteral("GARCIA"));
        QCOMPARE(f->flgPracSolicitadas->TextMatrix(1, 5), QStringLiteral("20-12345678-9"));
        QCOMPARE(f->flgMedicamentos->TextMatrix(1, 4), QStringLiteral("Monodroga"));
        QCOMPARE(f->flgMedicamentos->TextMatrix(1, 5), QStringLiteral("2.50"));
        QCOMPARE(f->flgMedicamentos->TextMatrix(1, 10), QStringLiteral("02/03/2024"));
        QCOMPARE(f->ClaveFila(F::Medicamentos, 1).value(0).toInt(), 50);
        for (QPushButton *b : {f->cmdEditarDiagnosticos, f->CmdCopiarPR, f->CmdCopiarM, f->cmdEliminarSol})
            QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
        for (Grilla *g : {f->flgDiagnosticos, f->flgMedicamentos})
            QCOMPARE(g->RowSel(), 0);
    }

    // The save-first guard of the fourteen buttons.
    void guarda_data()
    {
        QTest::addColumn<QString>("estado");
        QTest::addColumn<bool>("rechaza");
        QTest::newRow("nuevo con aceptar") << "nuevo" << true;
        QTest::newRow("editar con un cambio") << "cambio" << true;
        QTest::newRow("editar sin cambios") << "editar" << false;
        QTest::newRow("aceptar deshabilitado") << "deshabilitado" << false;
        QTest::newRow("clave 0") << "cero" << true;
    }
    void guarda()
    {
        QFETCH(QString, estado);
        QFETCH(bool, rechaza);
        F *f = AbrirEstadia(10);
        QVERIFY(f);
        if (estado == QLatin1String("nuevo"))
            f->strAccion = QStringLiteral("Nuevo");
        else if (estado == QLatin1String("cambio"))
            f->txtHistCli->setText(QStringLiteral("1"));
        else if (estado == QLatin1String("deshabilitado")) {
            f->txtHistCli->setText(QStringLiteral("1"));
            f->cmdAceptar->setEnabled(false);
        } else if (estado == QLatin1String("cero")) {
            f->intCodInternacion = 0;
            f->cmdAceptar->setEnabled(false);
        }
        prueba::GuionMensajes guion;
        f->cmdNuevoDetalle_Click(F::PracSolicitadas);
        QCOMPARE(guion.ultimo().texto, rechaza ? QStringLiteral("Debe Grabar Antes la Internación.") : QString());
        auto *sol = FormularioExistente<frmPsiquiatriaIntPracSol>();
        QCOMPARE(sol ? sol->strAccion : QString(), rechaza ? QString() : QStringLiteral("Nuevo"));
        // Eliminar and Copiar refuse the same way, before any selection.
        guion.limpiar();
        f->CmdCopiarM_Click();
        QCOMPARE(guion.ultimo().texto, rechaza ? QStringLiteral("Debe Grabar Antes la Internación.")
                                               : QStringLiteral("Debe seleccionar un item de la lista"));
    }

    // Deleting diagnoses: the principal with secondaries of its stage, the
    // discharge principal with a discharge filled, a diagnosis a practice
    // uses, and one stage of a code recorded at both.
    void eliminarDiagnostico_data()
    {
        QTest::addColumn<QString>("preparar");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("etapa");
        QTest::addColumn<bool>("egresoCargado");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("quedan"); // code/stage of the stored rows
        const QString todos = QStringLiteral("A01/1,A01/2,B02/1,C03/2");
        QTest::newRow("principal con secundario de ingreso")
            << ""
            << "A01"
            << "Ingreso" << false << "No puede eliminar un Diagnostico Principal habiendo Diagnosticos Secundarios!"
            << todos;
        QTest::newRow("principal de egreso con egreso cargado")
            << "DELETE FROM REL_DIAGNOSTICOSXINTERNACIONPSI WHERE vch_coddiagnostico = 'A01' AND m_tipo_diagno_in_eg = 2"
            << "C03"
            << "Egreso" << true
            << "No puede eliminar un Diagnostico Principal de Egreso con Fecha y Motivo de Egreso cargados "
            << "A01/1,B02/1,C03/2";
        QTest::newRow("usado por una practica")
            << ""
            << "B02"
            << "Ingreso" << false
            << "Está por eliminar El Diagnóstico: B02, TOS. ¿Desea continuar?/"
               "No puede eliminar el Diagnóstico ya que tiene Pràcticas Realizadas Asociadas."
            << todos;
        QTest::newRow("secundario de egreso, su gemelo de ingreso queda")
            << ""
            << "A01"
            << "Egreso" << false << "Está por eliminar El Diagnóstico: A01, FIEBRE. ¿Desea continuar?"
            << "A01/1,B02/1,C03/2";
        QTest::newRow("principal de ingreso, su gemelo de egreso queda")
            << "DELETE FROM REL_DIAGNOSTICOSXINTERNACIONPSI WHERE vch_coddiagnostico = 'B02'"
            << "A01"
            << "Ingreso" << false << "Está por eliminar El Diagnóstico: A01, FIEBRE. ¿Desea continuar?"
            << "A01/2,C03/2";
    }
    void eliminarDiagnostico()
    {
        QFETCH(QString, preparar);
        QFETCH(QString, codigo);
        QFETCH(QString, etapa);
        QFETCH(bool, egresoCargado);
        QFETCH(QString, mensaje);
        QFETCH(QString, quedan);
        if (!preparar.isEmpty())
            QVERIFY(m_base->ejecutarSql(preparar));
        F *f = AbrirEstadia(10);
        QVERIFY(f);
        f->cmdAceptar->setEnabled(false);
        if (egresoCargado) {
            f->txtFecEgreso->setText(QStringLiteral("05/03/2024"));
            f->cboMotEgreso->setListIndex(0);
        }
        const int fila = FilaDiagnostico(f, codigo, etapa);
        QVERIFY(fila > 0);
        f->flgDiagnosticos->setRow(fila);
        f->flgDiagnosticos->setRowSel(fila);
        prueba::GuionMensajes guion;
        guion.responder(vbYes);
        f->cmdEliminarDetalle_Click(F::Diagnosticos);
        QCOMPARE(Textos(guion), mensaje);
        QCOMPARE(Valor(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(vch_coddiagnostico, '/', m_tipo_diagno_in_eg) "
                                      "ORDER BY vch_coddiagnostico, m_tipo_diagno_in_eg) "
                                      "FROM REL_DIAGNOSTICOSXINTERNACIONPSI")),
                 quedan);
        if (egresoCargado)
            QVERIFY(f->txtFecEgreso->isEnabled() && f->cboMotEgreso->isEnabled() && f->cmdAceptar->isEnabled());
        QVERIFY(f->cmdNuevoDiagnosticos->isEnabled());
        QCOMPARE(f->flgDiagnosticos->RowSel(), 0);
    }

    // Deleting a practice or a medication entry removes exactly that row
    // (the medication with its MEDICACION row).
    void eliminarDetalle_data()
    {
        QTest::addColumn<int>("pestana");
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("que");
        QTest::newRow("realizada") << int(F::PracRealizadas) << "REL_PRACTICASREALIZADASXINTERNACIONPSI"
                                   << "Está por eliminar la Práctica Realizada: 660001, HEMOGRAMA. ¿Desea continuar?";
        QTest::newRow("solicitada") << int(F::PracSolicitadas) << "REL_PRACTICASSOLICITADASXINTERNACIONPSI"
                                    << "Está por eliminar La practica: 330101, PSICOTERAPIA. ¿Desea continuar?";
        QTest::newRow("medicacion") << int(F::Medicamentos) << "MEDICACION"
                                    << "Está por eliminar La Monodroga : ,. ¿Desea continuar?";
    }
    void eliminarDetalle()
    {
        QFETCH(int, pestana);
        QFETCH(QString, tabla);
        QFETCH(QString, que);
        // A twin row of another stay and another moment stays.
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("INSERT INTO REL_PRACTICASREALIZADASXINTERNACIONPSI VALUES "
                           "(10, 5, 1, 1, '660001', '2024-03-02 11:00:00', 1, 1, 'B02', 1);"
                           "INSERT INTO REL_PRACTICASSOLICITADASXINTERNACIONPSI VALUES "
                           "(10, 5, 1, 1, '330101', '2024-03-04', 1, NULL, 1);"
                           "INSERT INTO MEDICACION (C_MEDICACION, N_TIPOMEDICACION, Q_DOSIS, F_FECHA_MEDICACION, "
                           "D_HORA_MEDICACION, N_ACTIVO) VALUES (51, 0, 1, '2024-03-03', '09:00', 1);"
                           "INSERT INTO MEDICACIONXINTERNACIONPSI VALUES (51, 10, 1)")));
        F *f = AbrirEstadia(10);
        QVERIFY(f);
        f->cmdAceptar->setEnabled(false);
        const auto p = F::Pestana(pestana);
        Grilla *g = f->Detalle(p)->grilla();
        QCOMPARE(g->Rows(), 3);
        g->setRow(1);
        g->setRowSel(1);
        const QVariantList clave = f->ClaveFila(p, 1);
        prueba::GuionMensajes guion;
        guion.responder(vbYes);
        f->cmdEliminarDetalle_Click(p);
        QCOMPARE(guion.mostrados().value(0).texto, que);
        QCOMPARE(Cuenta(tabla), QStringLiteral("1"));
        QCOMPARE(g->Rows(), 2);
        QVERIFY(f->ClaveFila(p, 1) != clave);
    }

    // The medication copy hands the plan the stored entry: a dose of 2.50
    // stays 2.50; the window waits disabled until the plan closes.
    void copiaMedicacion()
    {
        F *f = AbrirEstadia(10);
        QVERIFY(f);
        f->cmdAceptar->setEnabled(false);
        f->flgMedicamentos->setRow(1);
        f->flgMedicamentos->setRowSel(1);
        prueba::GuionMensajes guion;
        f->CmdCopiarM_Click();
        auto *plan = FormularioExistente<FrmPlanM>();
        QVERIFY2(plan, qPrintable(Textos(guion)));
        QCOMPARE(plan->CodMedicacion, 50);
        QCOMPARE(plan->entrada.dosis.toDouble(), 2.5);
        QVERIFY(!f->isEnabled());
        plan->Cerrar();
        prueba::Vaciar();
        QVERIFY(f->isEnabled());
    }

    // The performed-practice New without diagnoses; Editar of a diagnosis
    // used by a practice opens locked; the hand-overs carry the row's key.
    void traspasos()
    {
        F *f = AbrirEstadia(10);
        QVERIFY(f);
        f->cmdAceptar->setEnabled(false);
        prueba::GuionMensajes guion;
        const int fila = FilaDiagnostico(f, QStringLiteral("B02"), QStringLiteral("Ingreso"));
        f->flgDiagnosticos->setRow(fila);
        f->flgDiagnosticos->setRowSel(fila);
        f->cmdEditarDetalle_Click(F::Diagnosticos);
        QCOMPARE(guion.ultimo().texto,
                 QStringLiteral("No puede Editar el Diagnóstico ya que tiene Prácticas Realizadas Asociadas."));
        auto *d = FormularioExistente<frmPsiquiatriaIntDiagnosticos>();
        QVERIFY(d);
        QCOMPARE(d->strAccion, QStringLiteral("Editar"));
        QCOMPARE(d->intCodigo, QStringLiteral("B02"));
        QCOMPARE(d->TipoDiagnosticoIE, 1);
        QVERIFY(!d->cboCodigo->isEnabled() && !d->cmdAceptar->isEnabled());
        f->setEnabled(true);
        f->flgPracSolicitadas->setRow(1);
        f->flgPracSolicitadas->setRowSel(1);
        f->cmdEditarDetalle_Click(F::PracSolicitadas);
        auto *s = FormularioExistente<frmPsiquiatriaIntPracSol>();
        QVERIFY(s);
        QCOMPARE(s->strAccion, QStringLiteral("Editar"));
        QCOMPARE(s->derivacionFila, QStringLiteral("20-12345678-9"));
        QCOMPARE(s->TxtFecha->Text(), QStringLiteral("03/03/2024"));
        f->setEnabled(true);
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM REL_DIAGNOSTICOSXINTERNACIONPSI")));
        QVERIFY(f->ConstruirGrillaDiagnostico());
        guion.limpiar();
        f->cmdNuevoDetalle_Click(F::PracRealizadas);
        auto *r = FormularioExistente<frmPsiquiatriaIntPracReal>();
        QVERIFY(r && !r->cmdAceptar->isEnabled());
        // The closing hook: the window back in "Editar", enabled.
        f->setEnabled(false);
        f->strAccion = QStringLiteral("Nuevo");
        f->AlCerrarEditor(EditorInternacionPsi::PracticaRealizada);
        QVERIFY(f->isEnabled());
        QCOMPARE(f->strAccion, QStringLiteral("Editar"));
        // The editors give the discharge controls back through the shared hook.
        f->DesactivarControles();
        f->cmdAceptar->setEnabled(false);
        HabilitarEgresoPsi();
        QVERIFY(f->txtFecEgreso->isEnabled() && f->cboMotEgreso->isEnabled() && f->cmdAceptar->isEnabled());
        QVERIFY(!f->txtFecIngreso->isEnabled());
    }

    // ------------------------------------------------------------------
    // Editors.

    // A new diagnosis closes the editor; every way of closing gives the
    // window back enabled, in "Editar", with its discharge controls.
    void editorDiagnostico_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("egreso");
        QTest::addColumn<bool>("principal");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("quedan");
        const QString antes = QStringLiteral("A01/1/1,A01/2/2,B02/1/2,C03/2/1");
        QTest::newRow("secundario de ingreso") << "C03" << false << false << ""
                                               << "A01/1/1,A01/2/2,B02/1/2,C03/1/2,C03/2/1";
        QTest::newRow("codigo ya en la etapa") << "B02" << false << false << "Ya existe el diagnóstico" << antes;
        QTest::newRow("codigo escrito sin elegir")
            << "Z99" << false << false << "Debe completar la Descripción" << antes;
        QTest::newRow("cerrado sin guardar") << "" << false << false << "" << antes;
    }
    void editorDiagnostico()
    {
        QFETCH(QString, codigo);
        QFETCH(bool, egreso);
        QFETCH(bool, principal);
        QFETCH(QString, mensaje);
        QFETCH(QString, quedan);
        F *f = AbrirEstadia(10);
        QVERIFY(f);
        f->cmdAceptar->setEnabled(false);
        auto *e = AbrirEditor<frmPsiquiatriaIntDiagnosticos>(f, F::Diagnosticos);
        QVERIFY(e);
        QVERIFY(!f->isEnabled() && !f->txtFecEgreso->isEnabled());
        QCOMPARE(e->windowTitle(), QStringLiteral("Diagnósticos en Internación Psiquiátrica"));
        prueba::GuionMensajes guion;
        if (codigo.isEmpty()) {
            e->Unload();
        } else {
            e->cboCodigo->setText(codigo);
            if (codigo != QLatin1String("Z99"))
                e->ArmarCombo(0);
            e->opEgreso->setChecked(egreso);
            e->OpIngreso->setChecked(!egreso);
            e->OpPrincipal->setChecked(principal);
            e->OpSecundario->setChecked(!principal);
            e->cmdAceptar_Click();
            QCOMPARE(guion.ultimo().texto, mensaje);
            if (!mensaje.isEmpty())
                e->Unload();
        }
        prueba::Vaciar();
        QVERIFY(!FormularioExistente<frmPsiquiatriaIntDiagnosticos>());
        QCOMPARE(Valor(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('/', vch_coddiagnostico, m_tipo_diagno_in_eg, "
                                      "m_tipo_diagnostico) ORDER BY vch_coddiagnostico, m_tipo_diagno_in_eg) "
                                      "FROM REL_DIAGNOSTICOSXINTERNACIONPSI")),
                 quedan);
        QVERIFY(f->isEnabled());
        QCOMPARE(f->strAccion, QStringLiteral("Editar"));
        QVERIFY(f->txtFecEgreso->isEnabled() && f->cboMotEgreso->isEnabled() && f->cmdAceptar->isEnabled());
        QCOMPARE(f->flgDiagnosticos->Rows(), quedan.count(QLatin1Char(',')) + 2);
    }

    // Performed practices: bounds to the minute, the duplicate moment, a
    // row of another prestation type edited by its own key.
    void editorRealizada_data()
    {
        QTest::addColumn<QString>("momento");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("estilo");
        const QString sinFecha = QStringLiteral("Debe completar la Fecha de la Práctica ya que es invalida!");
        QTest::newRow("en el minuto del ingreso") << "01/03/2024 08:00"
                                                  << "" << 0;
        QTest::newRow("un minuto antes") << "01/03/2024 07:59"
                                         << "la Fecha de Práctica no Puede ser menor a la de Ingreso de la Internación."
                                         << (vbOKOnly | vbInformation);
        QTest::newRow("en el minuto del egreso") << "05/03/2024 12:00"
                                                 << "" << 0;
        QTest::newRow("un minuto despues")
            << "05/03/2024 12:01"
            << "la Fecha de Práctica no Puede ser mayor a la de Egreso de la Internación." << int(vbOKOnly);
        QTest::newRow("momento repetido") << "02/03/2024 10:00"
                                          << "repetido" << 0;
        QTest::newRow("sin fecha") << "__/__/____ 10:00" << sinFecha << (vbOKOnly | vbInformation);
        QTest::newRow("dia que no existe") << "31/02/2024 10:00" << sinFecha << (vbOKOnly | vbInformation);
    }
    void editorRealizada()
    {
        QFETCH(QString, momento);
        QFETCH(QString, mensaje);
        QFETCH(int, estilo);
        F *f = AbrirEstadia(10);
        QVERIFY(f);
        f->cmdAceptar->setEnabled(false);
        f->txtFecEgreso->setText(QStringLiteral("05/03/2024"));
        f->txtHoraEgr->setText(QStringLiteral("12:00"));
        auto *e = AbrirEditor<frmPsiquiatriaIntPracReal>(f, F::PracRealizadas);
        QVERIFY(e);
        QVERIFY(e->cboModPrestacion->isHidden());
        prueba::GuionMensajes guion;
        e->cboCodigo->setText(QStringLiteral("660001"));
        e->ArmarCombo(0);
        e->TxtFecha->setText(momento.left(10));
        e->txtHoraIng->setText(momento.mid(11));
        e->CboProfesional->setText(QStringLiteral("LOPEZ"));
        e->cmdAceptar_Click();
        const QString filas = Valor(QStringLiteral(
            "SELECT GROUP_CONCAT(CONCAT_WS('|', C_PRESTADOR, c_profesional, ni_codpresta, vch_codprestacion, "
            "DATE_FORMAT(f_fecha_practica, '%d/%m/%Y %H:%i'), vch_coddiagnostico) ORDER BY f_fecha_practica) "
            "FROM REL_PRACTICASREALIZADASXINTERNACIONPSI"));
        if (mensaje.isEmpty()) {
            QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
            QVERIFY(filas.contains(QStringLiteral("5|2|1|660001|") + momento));
            QCOMPARE(f->flgPracRealizadas->Rows(), 3);
        } else if (mensaje == QLatin1String("repetido")) {
            QVERIFY(guion.ultimo().texto.contains(QStringLiteral("Ya existe!")));
            QCOMPARE(filas, QStringLiteral("5|1|1|660001|02/03/2024 10:00|B02"));
        } else {
            QCOMPARE(guion.textos(), QStringList{mensaje});
            QCOMPARE(guion.ultimo().estilo, estilo);
            QCOMPARE(filas, QStringLiteral("5|1|1|660001|02/03/2024 10:00|B02"));
        }
    }

    // The copy opens a new row with the copied row's practice, diagnosis and
    // professional, quantity 1 and the date left for the clerk; this kind
    // shows no modality or order number.
    void editorRealizadaCopia()
    {
        F *f = AbrirEstadia(10);
        QVERIFY(f);
        f->cmdAceptar->setEnabled(false);
        prueba::GuionMensajes guion;
        f->flgPracRealizadas->setRow(1);
        f->flgPracRealizadas->setRowSel(1);
        f->CmdCopiarPR_Click();
        QCoreApplication::processEvents();
        auto *e = FormularioExistente<frmPsiquiatriaIntPracReal>();
        QVERIFY(e);
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
        QCOMPARE(e->strAccion, QStringLiteral("Nuevo"));
        QCOMPARE(e->cboCodigo->Text(), QStringLiteral("660001"));
        QCOMPARE(e->cboCodigoD->Text(), QStringLiteral("B02"));
        QCOMPARE(e->CboProfesional->Text(), QStringLiteral("GARCIA"));
        QCOMPARE(e->TxtCantidad->Text(), QStringLiteral("1"));
        QVERIFY(e->cboModPrestacion->isHidden() && e->txtNroOrden->isHidden());
        QCOMPARE(e->cboModPrestacion->ListIndex(), -1);
        QCOMPARE(e->txtNroOrden->Text(), QString());
        QVERIFY(e->cmdAceptar->isEnabled());
        e->TxtFecha->setText(QStringLiteral("03/03/2024"));
        e->txtHoraIng->setText(QStringLiteral("09:15"));
        e->cmdAceptar_Click();
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
        QCOMPARE(Valor(QStringLiteral(
                     "SELECT GROUP_CONCAT(CONCAT_WS('|', C_PRESTADOR, c_profesional, ni_codpresta, vch_codprestacion, "
                     "DATE_FORMAT(f_fecha_practica, '%d/%m/%Y %H:%i'), vch_coddiagnostico) ORDER BY f_fecha_practica) "
                     "FROM REL_PRACTICASREALIZADASXINTERNACIONPSI")),
                 QStringLiteral("5|1|1|660001|02/03/2024 10:00|B02,5|1|1|660001|03/03/2024 09:15|B02"));
        prueba::Vaciar();
    }

    // The editor has no default button: Enter in the code box searches that
    // code and saves nothing.
    void editorRealizadaEnterBusca()
    {
        F *f = AbrirEstadia(10);
        QVERIFY(f);
        f->cmdAceptar->setEnabled(false);
        auto *e = AbrirEditor<frmPsiquiatriaIntPracReal>(f, F::PracRealizadas);
        QVERIFY(e);
        prueba::GuionMensajes guion;
        const QString filas = QStringLiteral("SELECT COUNT(*) FROM REL_PRACTICASREALIZADASXINTERNACIONPSI");
        const QString antes = Valor(filas);
        e->cboCodigo->setText(QStringLiteral("660001"));
        QTest::keyClick(e->cboCodigo->lineEdit(), Qt::Key_Return);
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
        QVERIFY(e->cboCodigo->ListCount() > 0);
        QCOMPARE(Valor(filas), antes);
        e->Unload();
        prueba::Vaciar();
    }

    // A row of another prestation type, edited without touching its practice,
    // keeps its own practice (both key halves); the other rows stay.
    void editorRealizadaOtroTipo_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("descripcion");
        QTest::newRow("con gemelo de tipo 1") << "660001"
                                              << "HEMOGRAMA BIS";
        QTest::newRow("solo de tipo 2") << "770001"
                                        << "SOLO TIPO DOS";
    }
    void editorRealizadaOtroTipo()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, descripcion);
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("INSERT INTO PRACTICA (NI_CODPRESTA, VCH_CODPRESTACION, VCH_DESCRIPPRESTACION) VALUES "
                           "(2, '770001', 'SOLO TIPO DOS');"
                           "INSERT INTO REL_PRACTICASREALIZADASXINTERNACIONPSI VALUES "
                           "(10, 5, 1, 2, '%1', '2024-03-04 10:00:00', 1, 1, 'B02', 1)")
                .arg(codigo)));
        F *f = AbrirEstadia(10);
        QVERIFY(f);
        f->cmdAceptar->setEnabled(false);
        int fila = 0;
        for (int r = 1; r < f->flgPracRealizadas->Rows(); ++r)
            if (f->ClaveFila(F::PracRealizadas, r).value(0).toInt() == 2)
                fila = r;
        QVERIFY(fila > 0);
        f->flgPracRealizadas->setRow(fila);
        f->flgPracRealizadas->setRowSel(fila);
        f->cmdEditarDetalle_Click(F::PracRealizadas);
        auto *e = FormularioExistente<frmPsiquiatriaIntPracReal>();
        QVERIFY(e);
        QCOMPARE(e->windowTitle(), QStringLiteral("Prácticas Realizadas en Internación Psiquiátrica"));
        QCOMPARE(e->CboDescripcion->Text(), descripcion);
        prueba::GuionMensajes guion;
        e->TxtCantidad->setText(QStringLiteral("4"));
        e->cmdAceptar_Click();
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
        QCOMPARE(Valor(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(DAY(f_fecha_practica), ':', ni_codpresta, ':', "
                                      "vch_codprestacion, ':', q_cantidad) ORDER BY f_fecha_practica) "
                                      "FROM REL_PRACTICASREALIZADASXINTERNACIONPSI")),
                 QStringLiteral("2:1:660001:1,4:2:%1:4").arg(codigo));
        prueba::Vaciar();
        QVERIFY(f->isEnabled() && f->txtFecEgreso->isEnabled());
    }

    // Requested practices: a "33…" code on a day of the stay, the stored
    // referral provider kept by an edit, an invalid date refused.
    void editorSolicitada_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("dia");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("estilo");
        const int informacion = vbOKOnly | vbInformation;
        QTest::newRow("dia del ingreso") << "330102"
                                         << "01/03/2024"
                                         << "" << 0;
        QTest::newRow("dia del egreso") << "330102"
                                        << "05/03/2024"
                                        << "" << 0;
        QTest::newRow("antes del ingreso")
            << "330102"
            << "29/02/2024"
            << "la Fecha de la Práctica no Puede ser menor a la Fecha de Ingreso de la Internación." << informacion;
        QTest::newRow("despues del egreso")
            << "330102"
            << "06/03/2024"
            << "la Fecha de la Práctica no Puede ser Mayor a la Fecha de Egreso de la Internación." << informacion;
        QTest::newRow("fecha imposible") << "330102"
                                         << "31/02/2024"
                                         << "Fecha Inválida." << -1;
        QTest::newRow("mismo dia otro profesional") << "330101"
                                                    << "03/03/2024"
                                                    << "Ya existe la Práctica" << informacion;
        // The practice leaves the catalogue while the editor holds it.
        QTest::newRow("practica retirada") << "330102"
                                           << "03/03/2024"
                                           << "No Existe la Práctica" << informacion;
        QTest::newRow("fuera de los 33") << "420101"
                                         << "03/03/2024"
                                         << "" << 0;
    }
    void editorSolicitada()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, dia);
        QFETCH(QString, mensaje);
        QFETCH(int, estilo);
        F *f = AbrirEstadia(10);
        QVERIFY(f);
        f->cmdAceptar->setEnabled(false);
        f->txtFecEgreso->setText(QStringLiteral("05/03/2024"));
        auto *e = AbrirEditor<frmPsiquiatriaIntPracSol>(f, F::PracSolicitadas);
        QVERIFY(e);
        QCOMPARE(e->windowTitle(), QStringLiteral("Prácticas Solicitadas en Internación de Psiquiatría"));
        prueba::GuionMensajes guion;
        e->cboCodigo->setText(codigo);
        e->ArmarCombo(0);
        // Only type-1 codes "33…" are offered.
        if (!codigo.startsWith(QLatin1String("33"))) {
            QCOMPARE(e->cboCodigo->ListCount(), 0);
            return;
        }
        e->cboCodigo->setListIndex(0);
        e->TxtCantidad->setText(QStringLiteral("1"));
        e->TxtFecha->setText(dia);
        e->CboProfesional->setText(QStringLiteral("LOPEZ"));
        if (QByteArray(QTest::currentDataTag()) == "practica retirada")
            QVERIFY(m_base->ejecutarSql(
                QStringLiteral("UPDATE PRACTICA SET vch_codprestacion = '339999' WHERE vch_codprestacion = '330102'")));
        e->cmdAceptar_Click();
        const QString filas = Valor(QStringLiteral(
            "SELECT GROUP_CONCAT(CONCAT_WS('|', vch_codprestacion, DATE_FORMAT(f_fecha_practica, '%d/%m/%Y'), "
            "C_PROFESIONAL, IFNULL(C_PRESTADOR_ADERIVAR, 'N')) ORDER BY f_fecha_practica) "
            "FROM REL_PRACTICASSOLICITADASXINTERNACIONPSI"));
        if (mensaje.isEmpty()) {
            QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
            QVERIFY(filas.contains(codigo + QLatin1Char('|') + dia + QStringLiteral("|2|N")));
        } else {
            QVERIFY2(guion.textos().contains(mensaje), qPrintable(Textos(guion)));
            if (estilo >= 0)
                QCOMPARE(guion.ultimo().estilo, estilo);
            QCOMPARE(filas, QStringLiteral("330101|03/03/2024|1|20-12345678-9"));
        }
    }

    void editorSolicitadaEditar()
    {
        F *f = AbrirEstadia(10);
        QVERIFY(f);
        f->cmdAceptar->setEnabled(false);
        f->flgPracSolicitadas->setRow(1);
        f->flgPracSolicitadas->setRowSel(1);
        f->cmdEditarDetalle_Click(F::PracSolicitadas);
        auto *e = FormularioExistente<frmPsiquiatriaIntPracSol>();
        QVERIFY(e);
        QCOMPARE(e->TxtFecha->Text(), QStringLiteral("03/03/2024"));
        prueba::GuionMensajes guion;
        e->TxtFecha->setText(QStringLiteral("04/03/2024"));
        e->TxtCantidad->setText(QStringLiteral("3"));
        e->cmdAceptar_Click();
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
        QCOMPARE(Valor(QStringLiteral(
                     "SELECT CONCAT_WS('|', vch_codprestacion, DATE_FORMAT(f_fecha_practica, '%d/%m/%Y'), q_cantidad, "
                     "IFNULL(C_PRESTADOR_ADERIVAR, 'N')) FROM REL_PRACTICASSOLICITADASXINTERNACIONPSI")),
                 QStringLiteral("330101|04/03/2024|3|20-12345678-9"));
        prueba::Vaciar();
        QVERIFY(f->isEnabled() && f->txtFecEgreso->isEnabled() && f->cmdAceptar->isEnabled());
    }

    // A type-2 twin of the requested row, same code and day: each edit
    // rewrites its own row only and keeps its type.
    void editorSolicitadaOtroTipo()
    {
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("INSERT INTO PRACTICA (NI_CODPRESTA, VCH_CODPRESTACION, VCH_DESCRIPPRESTACION) VALUES "
                           "(2, '330101', 'PSICOTERAPIA BIS');"
                           "INSERT INTO REL_PRACTICASSOLICITADASXINTERNACIONPSI VALUES "
                           "(10, 5, 1, 2, '330101', '2024-03-03', 1, NULL, 1)")));
        F *f = AbrirEstadia(10);
        QVERIFY(f);
        QCOMPARE(f->flgPracSolicitadas->Rows(), 3);
        for (const int tipo : {1, 2}) {
            int fila = 0;
            for (int r = 1; r < f->flgPracSolicitadas->Rows(); ++r)
                if (f->ClaveFila(F::PracSolicitadas, r).value(0).toInt() == tipo)
                    fila = r;
            QVERIFY(fila > 0);
            f->cmdAceptar->setEnabled(false);
            f->flgPracSolicitadas->setRow(fila);
            f->flgPracSolicitadas->setRowSel(fila);
            f->cmdEditarDetalle_Click(F::PracSolicitadas);
            auto *e = FormularioExistente<frmPsiquiatriaIntPracSol>();
            QVERIFY(e);
            QCOMPARE(e->CboDescripcion->Text(),
                     tipo == 1 ? QStringLiteral("PSICOTERAPIA") : QStringLiteral("PSICOTERAPIA BIS"));
            prueba::GuionMensajes guion;
            e->TxtCantidad->setText(QString::number(tipo + 3));
            e->cmdAceptar_Click();
            QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
            prueba::Vaciar();
            QTRY_VERIFY(!FormularioExistente<frmPsiquiatriaIntPracSol>());
        }
        QCOMPARE(Valor(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', ni_codpresta, vch_codprestacion, q_cantidad, "
                                      "IFNULL(C_PRESTADOR_ADERIVAR, 'N')) ORDER BY ni_codpresta) "
                                      "FROM REL_PRACTICASSOLICITADASXINTERNACIONPSI")),
                 QStringLiteral("1|330101|4|20-12345678-9,2|330101|5|N"));
    }

    // A user's round: a stay for a new beneficiary, saved again for the
    // tabs, its principal admission and discharge diagnoses, both kinds of
    // practice and a repeated medication entry, the discharge, then found
    // again, consulted and deleted. With VRD_CAPTURAS set, each window is
    // pictured there.
    void recorrido()
    {
        const QString capturas = qEnvironmentVariable("VRD_CAPTURAS");
        auto foto = [&](VentanaMdi *v, const char *nombre) {
            if (!capturas.isEmpty() && v)
                v->Marco()->grab().save(QDir(capturas).filePath(QString::fromLatin1(nombre) + QStringLiteral(".png")));
        };
        prueba::GuionMensajes guion;
        F *f = Abrir();
        QVERIFY(f);
        Llenar(f, {"700000000017", "00", "M", "10/10/1975", "GOMEZ PEDRO", "DNI", "30111222", "10/06/2024", "09:30"});
        f->cboTipoInt->setText(QStringLiteral("Psiquiatrica Aguda"));
        f->cboHosp->setText(QStringLiteral("Especialista"));
        f->cmdAceptar_Click();
        f->cmdAceptar_Click();
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
        const qint64 clave = f->intCodInternacion;
        foto(f, "psi_estadia_guardada");
        auto diagnostico = [&](const QString &codigo, bool egreso) {
            auto *e = AbrirEditor<frmPsiquiatriaIntDiagnosticos>(f, F::Diagnosticos);
            QVERIFY(e);
            e->cboCodigo->setText(codigo);
            e->ArmarCombo(0);
            e->OpIngreso->setChecked(!egreso);
            e->opEgreso->setChecked(egreso);
            e->OpPrincipal->setChecked(true);
            if (egreso)
                foto(e, "psi_diagnostico");
            e->cmdAceptar_Click();
            prueba::Vaciar();
        };
        diagnostico(QStringLiteral("A01"), false);
        diagnostico(QStringLiteral("C03"), true);
        auto *r = AbrirEditor<frmPsiquiatriaIntPracReal>(f, F::PracRealizadas);
        QVERIFY(r);
        r->cboCodigo->setText(QStringLiteral("660001"));
        r->ArmarCombo(0);
        r->TxtFecha->setText(QStringLiteral("11/06/2024"));
        r->txtHoraIng->setText(QStringLiteral("10:00"));
        r->CboProfesional->setText(QStringLiteral("GARCIA"));
        foto(r, "psi_practica_realizada");
        r->cmdAceptar_Click();
        r->cmdCancelar->click();
        prueba::Vaciar();
        auto *s = AbrirEditor<frmPsiquiatriaIntPracSol>(f, F::PracSolicitadas);
        QVERIFY(s);
        s->cboCodigo->setText(QStringLiteral("330101"));
        s->ArmarCombo(0);
        s->cboCodigo->setListIndex(0);
        s->TxtFecha->setText(QStringLiteral("12/06/2024"));
        s->TxtCantidad->setText(QStringLiteral("1"));
        s->CboProfesional->setText(QStringLiteral("LOPEZ"));
        foto(s, "psi_practica_solicitada");
        s->cmdAceptar_Click();
        s->cmdCancelar->click();
        prueba::Vaciar();
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
        // A medication entry of the stay, repeated by the plan on two days.
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral(
                "INSERT INTO MEDICACION (C_MEDICACION, N_TIPOMEDICACION, Q_DOSIS, F_FECHA_MEDICACION, D_HORA_MEDICACION, "
                "N_ACTIVO) VALUES (60, 0, 1, '2024-06-11', '08:00', 1);"
                "INSERT INTO MEDICACIONXINTERNACIONPSI VALUES (60, %1, 1)")
                .arg(clave)));
        QVERIFY(f->ConstruirGrillaMonodrogas());
        f->flgMedicamentos->setRow(1);
        f->flgMedicamentos->setRowSel(1);
        f->CmdCopiarM_Click();
        auto *plan = FormularioExistente<FrmPlanM>();
        QVERIFY(plan);
        plan->TxTFechaI->setText(QStringLiteral("12/06/2024"));
        plan->TxtFechaF->setText(QStringLiteral("13/06/2024"));
        plan->txtHora->setText(QStringLiteral("20:00"));
        QVERIFY(plan->Agregar());
        foto(plan, "psi_plan_medicacion");
        QVERIFY(plan->Aceptar());
        prueba::Vaciar();
        QCOMPARE(Cuenta(QStringLiteral("MEDICACIONXINTERNACIONPSI WHERE C_INTERNACION = %1").arg(clave)),
                 QStringLiteral("3"));
        // The discharge.
        QVERIFY(f->isEnabled() && f->txtFecEgreso->isEnabled());
        f->txtFecEgreso->setText(QStringLiteral("15/06/2024"));
        f->txtHoraEgr->setText(QStringLiteral("11:00"));
        f->cboMotEgreso->setText(QStringLiteral("Alta Medica"));
        f->TabPresInt->setCurrentIndex(0);
        foto(f, "psi_estadia_egreso");
        QVERIFY(f->cmdAceptar->isEnabled());
        f->cmdAceptar->click();
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
        QCOMPARE(Valor(QStringLiteral("SELECT CONCAT(f_fecha_egreso, ' ', d_hora_egreso, ' ', id_tipo_egreso) "
                                      "FROM INTERNACIONPSI WHERE c_internacion = %1")
                           .arg(clave)),
                 QStringLiteral("2024-06-15 11:00 1"));
        // Found again, consulted, deleted.
        f->cmdBuscar_Click();
        auto *b = FormularioExistente<B>();
        QVERIFY(b);
        b->TxtNroDoc->setText(QStringLiteral("30111222"));
        b->Buscar();
        QCOMPARE(b->FlgInternacion->Rows(), 2);
        b->FlgInternacion->setRow(1);
        b->FlgInternacion->setRowSel(1);
        foto(b, "psi_busqueda");
        QVERIFY(b->Entregar(B::Entrega::Consultar));
        prueba::Vaciar();
        f = FormularioExistente<F>();
        QVERIFY(f);
        QCOMPARE(f->strAccion, QStringLiteral("Consultar"));
        QCOMPARE(f->flgPracRealizadas->Rows(), 2);
        foto(f, "psi_estadia_consulta");
        f->cmdBuscar_Click();
        b = FormularioExistente<B>();
        b->TxtNroDoc->setText(QStringLiteral("30111222"));
        b->Buscar();
        b->FlgInternacion->setRow(1);
        b->FlgInternacion->setRowSel(1);
        QVERIFY(b->Entregar(B::Entrega::Eliminar));
        prueba::Vaciar();
        f = FormularioExistente<F>();
        guion.responder(vbYes);
        f->cmdAceptar_Click();
        QCOMPARE(Cuenta(QStringLiteral("INTERNACIONPSI WHERE c_internacion = %1").arg(clave)), QStringLiteral("0"));
        QCOMPARE(Cuenta(QStringLiteral("MEDICACION WHERE C_MEDICACION >= 60")), QStringLiteral("3"));
    }

    // ------------------------------------------------------------------
    // Search.

    void busqueda_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("claves");
        QTest::newRow("todo") << ""
                              << ""
                              << "10,11,12";
        QTest::newRow("beneficio prefijo") << "beneficio"
                                           << "60000000"
                                           << "10,11,12";
        QTest::newRow("beneficio en medio") << "beneficio"
                                            << "0002"
                                            << "";
        QTest::newRow("beneficio completo") << "beneficio"
                                            << "600000000002"
                                            << "11";
        QTest::newRow("parentesco exacto") << "parentesco"
                                           << "0"
                                           << "";
        QTest::newRow("parentesco") << "parentesco"
                                    << "00"
                                    << "10,11,12";
        QTest::newRow("documento exacto") << "documento"
                                          << "2222"
                                          << "11";
        QTest::newRow("documento parcial") << "documento"
                                           << "22"
                                           << "";
        QTest::newRow("documento con letras") << "documento"
                                              << "22 OR 1=1"
                                              << "";
        QTest::newRow("tipo doc") << "tipo"
                                  << "LC"
                                  << "11";
        QTest::newRow("nombre en medio") << "nombre"
                                         << "ANGELO"
                                         << "11";
        QTest::newRow("comilla") << "nombre"
                                 << "D'ANG"
                                 << "11";
        QTest::newRow("porcentaje literal") << "nombre"
                                            << "100%"
                                            << "11";
        QTest::newRow("porcentaje solo") << "nombre"
                                         << "%"
                                         << "11";
        QTest::newRow("sin egreso") << "sinegreso"
                                    << ""
                                    << "10,12";
        QTest::newRow("sin egreso con rango") << "sinegresorango"
                                              << ""
                                              << "";
        QTest::newRow("rango egreso") << "rangoegreso"
                                      << ""
                                      << "11";
        QTest::newRow("rango ingreso") << "rangoingreso"
                                       << ""
                                       << "11";
        QTest::newRow("fecha imposible avisada") << "fechamala"
                                                 << ""
                                                 << "";
        QTest::newRow("red") << "red"
                             << "3"
                             << "12";
    }
    void busqueda()
    {
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(QString, claves);
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO INTERNACIONPSI (c_internacion, id_red, c_prestador, c_boca_atencion, id_modalidad_presta, "
            "id_beneficio, id_parentesco, f_fecha_ingreso, d_hora_ingreso, f_fecha_egreso, n_activo) VALUES "
            "(11, NULL, 5, 1, 2, '600000000002', '00', '2024-01-10', '08:00', '2024-01-20', 1),"
            "(12, 3, 5, 1, NULL, '600000000001', '00', '2024-04-10', '08:00', NULL, 1),"
            "(13, NULL, 6, 1, 1, '600000000002', '00', '2024-01-10', '08:00', NULL, 1),"
            "(14, NULL, 5, 2, 1, '600000000002', '00', '2024-01-10', '08:00', NULL, 1)")));
        prueba::GuionMensajes guion;
        F *f = Abrir();
        QVERIFY(f);
        f->cmdBuscar_Click();
        auto *b = FormularioExistente<B>();
        QVERIFY(b);
        QVERIFY(!f->isEnabled());
        QVERIFY(!b->chkSinEgreso->isChecked());
        QCOMPARE(b->FlgInternacion->Cols(), 10);
        if (campo == QLatin1String("nombre"))
            b->TxtApeNom->setText(valor);
        else if (campo == QLatin1String("documento"))
            b->TxtNroDoc->setText(valor);
        else if (campo == QLatin1String("beneficio"))
            b->TxtBeneficio->setText(valor);
        else if (campo == QLatin1String("parentesco"))
            b->TxtParentesco->setText(valor);
        else if (campo == QLatin1String("tipo"))
            b->CboTipoDoc->setText(valor);
        else if (campo == QLatin1String("sinegreso"))
            b->chkSinEgreso->setChecked(true);
        else if (campo == QLatin1String("sinegresorango")) {
            b->chkSinEgreso->setChecked(true);
            b->txtFechaEDesde->setText(QStringLiteral("01/01/2024"));
        } else if (campo == QLatin1String("rangoegreso")) {
            b->txtFechaEDesde->setText(QStringLiteral("20/01/2024"));
            b->txtFechaEHasta->setText(QStringLiteral("20/01/2024"));
        } else if (campo == QLatin1String("rangoingreso")) {
            // Typed as a clerk types: with the bars, and digits alone.
            QTest::keyClicks(b->TxtFdesde, QStringLiteral("01/01/2024"));
            QTest::keyClicks(b->TxtFhasta, QStringLiteral("31012024"));
            QCOMPARE(b->TxtFdesde->Text(), QStringLiteral("01/01/2024"));
            QCOMPARE(b->TxtFhasta->Text(), QStringLiteral("31/01/2024"));
        } else if (campo == QLatin1String("fechamala")) {
            QTest::keyClicks(b->TxtFdesde, QStringLiteral("31/02/2024"));
        } else if (campo == QLatin1String("red"))
            FijarValor(&ValoresTrabajo::strRedActual, valor);
        b->Buscar();
        if (campo == QLatin1String("fechamala")) {
            // Reported, never dropped: no search runs with the bound left out.
            QCOMPARE(guion.textos(), QStringList{QStringLiteral("Fecha Inválida.")});
            QCOMPARE(b->FlgInternacion->Rows(), 1);
            QCOMPARE(b->TxtFdesde->Text(), QStringLiteral("31/02/2024"));
            return;
        }
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
        const QStringList encontradas = prueba::ClavesVistas(b->busqueda());
        QCOMPARE(encontradas.join(QLatin1Char(',')), claves);
        QCOMPARE(b->Label3->text(),
                 QStringLiteral("Cantidad de Psiquiatrias Internacion: ") + QString::number(encontradas.size()));
        QCOMPARE(b->FlgInternacion->Cols(), 11);
        b->cmdEditar->click();
        if (!claves.isEmpty())
            QCOMPARE(guion.ultimo().texto, QStringLiteral("Debe seleccionar un item de la lista"));
        if (campo.isEmpty()) {
            for (int r = 1; r < b->FlgInternacion->Rows(); ++r)
                if (b->busqueda().ClaveFila(r).value(0).toInt() == 11) {
                    QCOMPARE(b->FlgInternacion->TextMatrix(r, 1), QStringLiteral("20/01/2024"));
                    QCOMPARE(b->FlgInternacion->TextMatrix(r, 2), QStringLiteral("Por orden de Prestacion"));
                }
            b->CmdLimpiar->click();
            QCOMPARE(b->FlgInternacion->Cols(), 10);
            QCOMPARE(b->Label3->text(), QStringLiteral("Cantidad de Psiquiatrias Internacion:"));
        }
    }

    // The three hand-offs and their control states; a stay deleted
    // meanwhile is handed to nobody.
    void entregas_data()
    {
        QTest::addColumn<int>("como");
        QTest::newRow("consultar") << int(B::Entrega::Consultar);
        QTest::newRow("editar") << int(B::Entrega::Editar);
        QTest::newRow("eliminar") << int(B::Entrega::Eliminar);
        QTest::newRow("borrada") << -1;
    }
    void entregas()
    {
        QFETCH(int, como);
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "UPDATE INTERNACIONPSI SET d_hospitalizado_por = 'Especialista', n_nro_orden = 9, id_modalidad_presta = 2,"
            " CUIT_PROF_DERIVANTE = '20-12345678-9', d_hora_ingreso = NULL WHERE c_internacion = 10")));
        prueba::GuionMensajes guion;
        F *f = Abrir();
        QVERIFY(f);
        f->cboHosp->setText(QStringLiteral("Medico de Guardia"));
        f->cmdBuscar_Click();
        auto *b = FormularioExistente<B>();
        QVERIFY(b);
        b->Buscar();
        b->FlgInternacion->setRowSel(1);
        b->FlgInternacion->setRow(1);
        if (como < 0) {
            QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM INTERNACIONPSI")));
            QVERIFY(!b->Entregar(B::Entrega::Editar));
            QCOMPARE(guion.ultimo().texto, QStringLiteral("La Internación seleccionada ya no existe."));
            QCOMPARE(b->FlgInternacion->Rows(), 1);
            return;
        }
        QVERIFY(b->Entregar(B::Entrega(como)));
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
        prueba::Vaciar();
        QVERIFY(!FormularioExistente<B>());
        f = FormularioExistente<F>();
        QVERIFY(f && f->isEnabled());
        QCOMPARE(f->intCodInternacion, qint64(10));
        QCOMPARE(f->intCodPersona, qint64(5));
        QCOMPARE(f->CboApeNom->Text(), QStringLiteral("PEREZ JUAN"));
        QCOMPARE(f->TxtFechaAlt->Text(), QStringLiteral("05/03/1980"));
        QCOMPARE(f->txtHoraIng->Text(), QStringLiteral("00:00"));
        QCOMPARE(f->cboHosp->Text(), QStringLiteral("Especialista"));
        QCOMPARE(f->txtNroOrden->Text(), QStringLiteral("9"));
        QVERIFY(!f->txtNroOrden->isHidden());
        QCOMPARE(f->txtCUIT->Text(), QStringLiteral("20-12345678-9"));
        QCOMPARE(f->cboTipoInt->Text(), QStringLiteral("Psiquiatrica Aguda"));
        QVERIFY(!f->cboBeneficio->isEnabled() && !f->TxtFechaAlt->isEnabled());
        switch (B::Entrega(como)) {
        case B::Entrega::Consultar:
            QCOMPARE(f->strAccion, QStringLiteral("Consultar"));
            QVERIFY(!f->cmdAceptar->isEnabled() && f->CmdNuevo->isEnabled() && !f->txtFecIngreso->isEnabled());
            QVERIFY(!f->cmdNuevoDiagnosticos->isEnabled() && !f->CmdCopiarM->isEnabled());
            break;
        case B::Entrega::Editar:
            QCOMPARE(f->strAccion, QStringLiteral("Editar"));
            QVERIFY(f->cmdAceptar->isEnabled() && !f->CmdNuevo->isEnabled() && f->txtFecIngreso->isEnabled());
            QVERIFY(f->txtFecEgreso->isEnabled() && f->CmdBusca1->isEnabled());
            QVERIFY(f->cmdNuevoDiagnosticos->isEnabled() && f->CmdCopiarPR->isEnabled());
            break;
        case B::Entrega::Eliminar:
            QCOMPARE(f->strAccion, QStringLiteral("Eliminar"));
            QVERIFY(f->cmdAceptar->isEnabled() && !f->txtFecIngreso->isEnabled());
            QVERIFY(!f->cmdNuevoDiagnosticos->isEnabled());
            break;
        }
    }

    // Without rights for the search every tagged button stays off, also
    // after a search; a failed search applies the rights again.
    void busquedaDerechos()
    {
        prueba::GuionMensajes guion;
        F *f = Abrir();
        QVERIFY(f);
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 999);
        f->cmdBuscar_Click();
        auto *b = FormularioExistente<B>();
        QVERIFY(b);
        QVERIFY(guion.ultimo().texto.startsWith(QStringLiteral("Ha ocurrido un error")));
        for (QPushButton *c : {b->cmdBuscar, b->CmdLimpiar, b->cmdEditar, b->cmdEliminar})
            QVERIFY2(!c->isEnabled(), qPrintable(c->objectName()));
        b->Buscar();
        for (QPushButton *c : {b->cmdBuscar, b->CmdLimpiar, b->cmdEditar, b->cmdEliminar})
            QVERIFY2(!c->isEnabled(), qPrintable(c->objectName()));
        QVERIFY(b->cmdConsultar->isEnabled());
        b->cmdCerrar->click();
        prueba::Vaciar();
        QVERIFY(f->isEnabled());
        // Without edit and delete: a failed query leaves them off all the same.
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 1);
        const QString sinEditar = QStringLiteral(
            "UPDATE REL_USUARIOS_FUNCIONES SET ni_accioneditar = %1, ni_accioneliminar = %1 WHERE ni_codfuncion = 14004;"
            "UPDATE REL_GRUPOSUSER_FUNCIONES SET ni_accioneditar = %1, ni_accioneliminar = %1 "
            "WHERE ni_codfuncion = 14004");
        QVERIFY(m_base->ejecutarSql(sinEditar.arg(0)));
        f->cmdBuscar_Click();
        b = FormularioExistente<B>();
        QVERIFY(b && b->cmdBuscar->isEnabled() && !b->cmdEditar->isEnabled() && !b->cmdEliminar->isEnabled());
        QVERIFY(m_base->ejecutarSql(QStringLiteral("RENAME TABLE INTERNACIONPSI TO INTERNACIONPSI_X")));
        b->Buscar();
        QVERIFY(m_base->ejecutarSql(QStringLiteral("RENAME TABLE INTERNACIONPSI_X TO INTERNACIONPSI")));
        QVERIFY(!guion.textos().isEmpty());
        QVERIFY(!b->cmdEditar->isEnabled() && !b->cmdEliminar->isEnabled());
        QCOMPARE(b->FlgInternacion->Rows(), 1);
        b->Buscar();
        QVERIFY(b->FlgInternacion->Rows() > 1 && !b->cmdEditar->isEnabled() && b->cmdConsultar->isEnabled());
        QVERIFY(m_base->ejecutarSql(sinEditar.arg(1)));
    }

    // A partial grant on the stay's function holds on every path: the load,
    // the blank form, a save, and the search's hand-overs, none of them turns
    // on a button the grant refuses. Buttons listed are the enabled ones among
    // Aceptar, Nuevo, Buscar and the diagnosis tab's new/edit/delete.
    void derechosParciales_data()
    {
        QTest::addColumn<QString>("derechos"); // new, delete, edit, search
        QTest::addColumn<QString>("carga");
        QTest::addColumn<QString>("blanco");
        QTest::addColumn<bool>("guarda");
        QTest::addColumn<QString>("consultar");
        QTest::addColumn<QString>("editar");
        QTest::newRow("todo") << "1111"
                              << "Aceptar Nuevo Buscar"
                              << "Aceptar Nuevo Buscar" << true << "Nuevo Buscar"
                              << "Aceptar Buscar DNuevo DEditar DEliminar";
        QTest::newRow("solo buscar") << "0001"
                                     << "Buscar"
                                     << "Buscar" << false << "Buscar"
                                     << "Buscar";
        QTest::newRow("nuevo sin eliminar") << "1001"
                                            << "Aceptar Nuevo Buscar"
                                            << "Aceptar Nuevo Buscar" << true << "Nuevo Buscar"
                                            << "Aceptar Buscar DNuevo";
        QTest::newRow("solo editar") << "0010"
                                     << ""
                                     << "" << false << ""
                                     << "DEditar";
        QTest::newRow("eliminar y editar") << "0110"
                                           << ""
                                           << "" << false << ""
                                           << "DEditar DEliminar";
    }
    void derechosParciales()
    {
        QFETCH(QString, derechos);
        QFETCH(QString, carga);
        QFETCH(QString, blanco);
        QFETCH(bool, guarda);
        QFETCH(QString, consultar);
        QFETCH(QString, editar);
        QVERIFY(prueba::DerechosPropios(*m_base, 14004, derechos));
        auto habilitados = [](F *f) {
            QStringList h;
            const std::pair<const char *, QAbstractButton *> botones[] = {{"Aceptar", f->cmdAceptar},
                                                                          {"Nuevo", f->CmdNuevo},
                                                                          {"Buscar", f->cmdBuscar},
                                                                          {"DNuevo", f->cmdNuevoDiagnosticos},
                                                                          {"DEditar", f->cmdEditarDiagnosticos},
                                                                          {"DEliminar", f->cmdEliminarDiagnosticos}};
            for (const auto &[nombre, b] : botones)
                if (b->isEnabled())
                    h << QString::fromLatin1(nombre);
            return h.join(QLatin1Char(' '));
        };
        prueba::GuionMensajes guion;
        F *f = Abrir();
        QVERIFY(f);
        QCOMPARE(habilitados(f), carga);
        // The blank-form button carries no grant of its own but turns Aceptar on.
        f->BorrarFormulario->click();
        QCOMPARE(habilitados(f), blanco);
        Llenar(f, {"700000000009", "01", "F", "05/03/1990", "NUEVA ANA", "DNI", "444", "05/03/2024", "14:30"});
        f->cboTipoInt->setText(QStringLiteral("Hospital de Dia"));
        f->cboHosp->setText(QStringLiteral("Especialista"));
        f->cmdAceptar->click();
        f->cmdAceptar->click();
        QCOMPARE(Cuenta(QStringLiteral("INTERNACIONPSI WHERE id_beneficio = '700000000009'")),
                 guarda ? QStringLiteral("1") : QStringLiteral("0"));
        if (guarda) // Stored, then rewritten: the tabs open for new rows.
            QCOMPARE(habilitados(f), QStringLiteral("Nuevo Buscar DNuevo"));
        CerrarTodasLasVentanas();
        prueba::Vaciar();
        f = AbrirEstadia(10, B::Entrega::Consultar);
        QVERIFY(f);
        QCOMPARE(habilitados(f), consultar);
        CerrarTodasLasVentanas();
        prueba::Vaciar();
        f = AbrirEstadia(10, B::Entrega::Editar);
        QVERIFY(f);
        QCOMPARE(habilitados(f), editar);
        const QString antes = Valor(kFila.arg(10));
        f->txtHistCli->setText(QStringLiteral("99"));
        f->cmdAceptar->click();
        QCOMPARE(Valor(kFila.arg(10)) == antes, !editar.contains(QStringLiteral("Aceptar")));
    }

    // The INTERNACIONPSI row a stay's values make, column by column: the
    // referring CUIT after the header, and a date that does not read kept as
    // typed.
    void filaInternacionPsi()
    {
        DatosInternacionPsi d;
        d.red = QStringLiteral("3");
        d.prestador = QStringLiteral("5");
        d.boca = QStringLiteral("1");
        d.modalidad = QStringLiteral("1");
        d.historiaClinica = QStringLiteral("H9");
        d.tipoInternacion = QStringLiteral("7");
        d.cuitDerivante = QStringLiteral("20-11111111-2");
        d.fechaIngreso = QStringLiteral("1/3/2024");
        d.horaIngreso = QStringLiteral("08:00");
        d.fechaEgreso = QStringLiteral("31/02/2024");
        d.horaEgreso = QStringLiteral("10:00");
        d.motivoEgreso = QStringLiteral("2");
        const QVariantList f = FilaInternacionPsi(d, 4, QStringLiteral("600000000001"), QStringLiteral("00"));
        QCOMPARE(f.size(), 21);
        const QStringList esperado{"4",          "3",     "5",          "1",     "",
                                   "",           "1",     "",           "",      "600000000001",
                                   "00",         "H9",    "7",          "",      "20-11111111-2",
                                   "01/03/2024", "08:00", "31/02/2024", "10:00", "2",
                                   "1"};
        for (int i = 0; i < f.size(); ++i)
            QCOMPARE(f[i].toString(), esperado[i]);
        for (int i : {4, 5, 7, 8, 13})
            QVERIFY2(f[i].isNull(), qPrintable(QString::number(i)));
    }
};

QTEST_MAIN(TestInternacionPsi)
#include "test_internacionpsi.moc"
