// A save and the removal of the row it names, at the same moment, at two
// workstations, each a process of its own. This one saves through its window
// a row naming another stored row (its parent): a point of care, a module
// link and a network membership of a provider, a visit of a new beneficiary
// at a point of care by a professional, a medication entry of a medicine, a
// diagnosis of a visit. The other one removes that parent as every removal of
// the program does (the parent's row held for update, then what names it
// counted, then the removal written, or refused when something names it): a
// deletion, a deactivation or a key change. One test body runs the table of
// races, 20 rounds each, a quarter of them with the server slowed. After each
// round no row names a parent gone or inactive, the save stored its row
// exactly when the removal was refused, and the clerk saw nothing, or the box
// of a record deleted at another workstation (the window's own box where its
// Part words the case), never a technical one.
//
// This program started with VRD_OTRA_ESTACION set is the other workstation: it
// reads a race's name from its input, answers "listo", waits for a line
// ("ya" and a pause in ms), removes the parent after that pause and writes
// what came of it ("hecha", "rechazada" or the failure).

#include "core/conexion.h"
#include "core/guardado.h"
#include "core/referencias.h"
#include "core/config.h"
#include "core/mensajes.h"
#include "core/registroleido.h"
#include "core/ui/combo.h"
#include "core/ui/lista.h"
#include "core/ui/listapaginada.h"
#include "core/ui/ventanamdi.h"
#include "core/ui/ventanaspornombre.h"
#include "core/valores.h"
#include "beneficiaries/ventanasbeneficiarios.h"
#include "providers/frmbuscarprestadorxred.h"
#include "providers/frmmodulosprestador.h"
#include "providers/frmprestadorabm.h"
#include "providers/frmprestadorbocas.h"
#include "providers/frmredabm.h"
#include "providers/frmredes.h"
#include "providers/ventanasprestadores.h"
#include "services/ambulatory/frmdiagnosticosabm.h"
#include "services/ambulatory/frmprestacionesambulatorioabm.h"
#include "services/medication/editormedicacion.h"
#include "services/medication/entradamedicacion.h"
#include "services/medication/frmprestacionesintmedic.h"
#include "services/shared/parcodigo.h"
#include "tests/support/altasdecarrera.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/diagnosticonuevo.h"
#include "tests/support/mesadecarrera.h"
#include "tests/support/guion.h"
#include "tests/support/otraestacion.h"
#include "tests/support/padremedicacion.h"
#include "tests/support/registroservicio.h"
#include "tests/support/tablas.h"
#include "tests/support/registroprestador.h"
#include "tests/support/ventanas.h"

#include <QApplication>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTextStream>
#include <QThread>
#include <QtTest>

#include <functional>
#include <memory>

using namespace vrd;

namespace {

constexpr int kRondas = 20;

// Provider 52 (ALVAREZ ANA, an individual) with point of care 1, professional
// 1 on its staff, no module and no network; module 11; network 7; the
// medicine DIPIRONA (2, '500'); stay 100 at that point of care; visit 900
// there; the diagnosis Z99.
const char *const kBase = R"(
DELETE FROM PROFESIONAL; DELETE FROM RED; DELETE FROM CUIT; DELETE FROM PRESTADOR; DELETE FROM PRESTADOR_INDIVIDUAL;
DELETE FROM REL_PROFESIONALESXPRESTADOR; DELETE FROM BOCA_ATENCION; DELETE FROM REL_MODULOSXPRESTADOR;
DELETE FROM MODULO_NOMENCLADOR; DELETE FROM REL_PRESTADORESXRED;
INSERT INTO PROFESIONAL (C_PROFESIONAL, D_APELLIDOYNOMBRE, ID_ESPECIALIDAD, N_MATRICULA_NAC, ID_TIPO_DOCUMENTO,
  N_DOCUMENTO, N_ACTIVO) VALUES (1, 'ALVAREZ ANA', 1, 1111, 'DNI', 111, 1);
INSERT INTO CUIT (C_CUIT, D_NRO_CUIT, N_ACTIVO) VALUES (102, '27-22222222-8', 1), (100, '30-50000001-1', 1);
INSERT INTO PRESTADOR (C_PRESTADOR, N_NRO_PRESTADOR, N_TIPO_PRESTADOR, N_ACTIVO, D_MAIL) VALUES
  (52, 'P52', 1, 1, 'a@b.com');
INSERT INTO PRESTADOR_INDIVIDUAL (C_PRESTADOR, C_CUIT, C_PROFESIONAL, N_ACTIVO) VALUES (52, 102, 1, 1);
INSERT INTO REL_PROFESIONALESXPRESTADOR (C_PRESTADOR, C_PROFESIONAL, F_FECHA_RELACION, N_ACTIVO) VALUES
  (52, 1, '2020-01-01', 1);
INSERT INTO BOCA_ATENCION (C_PRESTADOR, C_BOCA_ATENCION, ID_SUCURSAL, D_CALLE, D_PUERTA, N_ACTIVO) VALUES
  (52, 1, 1, 'MAIPU', '1', 1);
INSERT INTO MODULO_NOMENCLADOR (ID_MODULO_NOMEN, VCH_NOMBRE_MODULO, NI_NIVEL_MODULO, NI_ACTIVO) VALUES (11, 'AAA', 1, 1);
INSERT INTO RED (ID_RED, ABREVIATURA, DESCRIPCION, C_CUIT, CALLE, PUERTA, NPOSTAL, NI_ACTIVO) VALUES
  (7, 'REDSUR', 'Red del Sur', 100, 'BELGRANO', '10', '4000', 1);
DELETE FROM MEDICACION; DELETE FROM MEDICACIONXINTERNACION; DELETE FROM MEDICAMENTOS; DELETE FROM INTERNACION;
INSERT INTO MEDICAMENTOS (ni_codpresta, vch_codprestacion, vch_nombre, vch_presentacion, ni_activo) VALUES
  (2, '500', 'DIPIRONA', '1 AMP', 1);
INSERT INTO INTERNACION (c_internacion, c_prestador, c_boca_atencion, id_beneficio, id_parentesco, f_fecha_ingreso,
  d_hora_ingreso) VALUES (100, 52, 1, '600000000001', '00', '2024-03-01', '10:00');
DELETE FROM AMBULATORIO; DELETE FROM REL_DIAGNOSTICOSXAMBULATORIO; DELETE FROM DIAGNOSTICO;
INSERT INTO AMBULATORIO (c_ambulatorio, c_prestador, c_boca_atencion, c_profesional, f_fecha_atencion, id_beneficio,
  id_parentesco, n_activo) VALUES (900, 52, 1, 1, '2024-03-01', '600000000001', '00', 1);
INSERT INTO DIAGNOSTICO (NI_CODDIAGNO, VCH_CODDIAGNOSTICO, VCH_DESCRIPDIAGNOSTICO, NI_ACTIVO) VALUES
  (1, 'Z99', 'DIAGNOSTICO DE PRUEBA', 1);
)";

// A slowed server, for a quarter of the rounds: every write of the rows a
// save stores, and of the parents a removal changes, takes as long as the
// pause the round sets.
const char *const kPausas = R"(
DROP TABLE IF EXISTS pausa_prueba; CREATE TABLE pausa_prueba (segundos DECIMAL(4, 2) NOT NULL PRIMARY KEY);
INSERT INTO pausa_prueba VALUES (0);
DROP TRIGGER IF EXISTS lenta_boca; DROP TRIGGER IF EXISTS lenta_modulo; DROP TRIGGER IF EXISTS lenta_red;
DROP TRIGGER IF EXISTS lenta_visita; DROP TRIGGER IF EXISTS lenta_medicacion; DROP TRIGGER IF EXISTS lenta_diagnostico;
DROP TRIGGER IF EXISTS lenta_prestador; DROP TRIGGER IF EXISTS lenta_medicamento;
CREATE TRIGGER lenta_boca BEFORE INSERT ON BOCA_ATENCION FOR EACH ROW SET @p = SLEEP((SELECT MAX(segundos) FROM pausa_prueba));
CREATE TRIGGER lenta_modulo BEFORE INSERT ON REL_MODULOSXPRESTADOR FOR EACH ROW SET @p = SLEEP((SELECT MAX(segundos) FROM pausa_prueba));
CREATE TRIGGER lenta_red BEFORE INSERT ON REL_PRESTADORESXRED FOR EACH ROW SET @p = SLEEP((SELECT MAX(segundos) FROM pausa_prueba));
CREATE TRIGGER lenta_visita BEFORE INSERT ON AMBULATORIO FOR EACH ROW SET @p = SLEEP((SELECT MAX(segundos) FROM pausa_prueba));
CREATE TRIGGER lenta_medicacion BEFORE INSERT ON MEDICACION FOR EACH ROW SET @p = SLEEP((SELECT MAX(segundos) FROM pausa_prueba));
CREATE TRIGGER lenta_diagnostico BEFORE INSERT ON REL_DIAGNOSTICOSXAMBULATORIO FOR EACH ROW SET @p = SLEEP((SELECT MAX(segundos) FROM pausa_prueba));
CREATE TRIGGER lenta_prestador BEFORE UPDATE ON PRESTADOR FOR EACH ROW SET @p = SLEEP((SELECT MAX(segundos) FROM pausa_prueba));
CREATE TRIGGER lenta_medicamento BEFORE UPDATE ON MEDICAMENTOS FOR EACH ROW SET @p = SLEEP((SELECT MAX(segundos) FROM pausa_prueba));
)";

// How the other workstation removes the parent, as the program's removals
// do: held for update, then what names it counted (committed rows: the
// transaction reads committed ones), then changed, or refused.
struct Baja {
    QString bloquear; // the parent's row, FOR UPDATE
    QString contar;   // COUNT(*) of the rows that name it
    QString cambiar;  // the deletion, deactivation or key change
};

// One race: the save at this workstation, the removal at the other.
struct Carrera {
    QString nombre;
    QString vuelta; // back to the base before a round (the parent alive, nothing naming it)
    std::function<VentanaMdi *()> abrir;
    std::function<void(VentanaMdi *)> aceptar;
    Baja baja;
    QString guardada;   // COUNT(*) of the row the save stores
    QString huerfanas;  // COUNT(*) of rows naming a parent gone or inactive
    QStringList rechazos; // the box of a save that met the removal (any one of them, alone)
    bool cierra = true;   // the editor closes after the record-deleted box
};

// A new point of care 5 of provider 52, from its record.
VentanaMdi *Boca()
{
    return prueba::BocaNuevaDel52(QStringLiteral("5"), QStringLiteral("ALSINA"));
}

// A visit of a new beneficiary (each round its own) by ALVAREZ ANA.
VentanaMdi *Visita()
{
    static int numero = 0;
    ++numero;
    auto *f = prueba::AbrirRegistro<frmPrestacionesAmbulatorioABM>();
    if (!f)
        return nullptr;
    prueba::TipearAfiliado(*f, {QStringLiteral("7%1").arg(numero, 11, 10, QLatin1Char('0')), QStringLiteral("01"),
                                QStringLiteral("F"), QStringLiteral("05/03/1990"),
                                QStringLiteral("CARRERA %1").arg(numero), QStringLiteral("DNI"),
                                QString::number(40000000 + numero)});
    f->TxtFechaAtencion->setText(QStringLiteral("01/03/2024"));
    f->cboProfesional->setText(QStringLiteral("ALVAREZ ANA"));
    return f;
}

// DIPIRONA at stay 100, through the medication editor.
VentanaMdi *Medicacion()
{
    auto &padre = Formulario<prueba::PadrePrueba>();
    padre.clave = 100;
    padre.inicio = LeerFechaHora(QStringLiteral("01/03/2024 10:00"));
    padre.fin = QDateTime();
    if (!padre.Cargar() || !padre.Show() ||
        !AbrirEditorMedicacion(VarianteMedicacion::Internacion, QStringLiteral("Nuevo"), &padre, 0))
        return nullptr;
    QCoreApplication::processEvents();
    auto *e = FormularioExistente<frmPrestacionesIntMedic>();
    if (!e)
        return nullptr;
    prueba::DosisDeDipirona(*e, QStringLiteral("02/03/2024"), QStringLiteral("09:00"));
    return e;
}

// Z99 as the principal diagnosis of visit 900, through the visit's editor.
VentanaMdi *Diagnostico()
{
    auto *v = prueba::AbrirRegistro<frmPrestacionesAmbulatorioABM>();
    if (!v)
        return nullptr;
    v->strAccion = QStringLiteral("Editar");
    v->intCodAmbulatorio = 900;
    v->TxtFechaAtencion->setText(QStringLiteral("01/03/2024"));
    return prueba::DiagnosticoPrincipalNuevo(*v, QStringLiteral("Z99"));
}

void Aceptar(VentanaMdi *v)
{
    if (auto *b = v->findChild<QPushButton *>(QStringLiteral("cmdAceptar")))
        b->click();
}

const QList<Carrera> &Carreras()
{
    static const QList<Carrera> carreras = [] {
        // The record-deleted box, or the window's own check before the save
        // when the removal came before it.
        const QStringList eliminado{MensajeRegistroEliminado()};
        const QStringList profesional{
            MensajeRegistroEliminado(),
            QStringLiteral("Debe completar el profesional, ya que el mismo se encuentra Desactivado!")};
        const QStringList medicamento{MensajeRegistroEliminado(), QStringLiteral("No Existe el Medicamento")};
        const QStringList diagnostico{MensajeRegistroEliminado(), QStringLiteral("No Existe el Diagnóstico")};
        // The provider's removals: deactivated, or deleted outright (as the
        // institute's systems may).
        const auto prestador = [](const QString &hijos) {
            return Baja{QStringLiteral("SELECT 1 FROM PRESTADOR WHERE C_PRESTADOR = 52 FOR UPDATE"), hijos,
                        QStringLiteral("UPDATE PRESTADOR SET N_ACTIVO = 0 WHERE C_PRESTADOR = 52")};
        };
        const auto prestadorBorrado = [](const QString &hijos) {
            return Baja{QStringLiteral("SELECT 1 FROM PRESTADOR WHERE C_PRESTADOR = 52 FOR UPDATE"), hijos,
                        QStringLiteral("DELETE FROM PRESTADOR WHERE C_PRESTADOR = 52")};
        };
        // Every parent back alive and as it was.
        const QString vivo = QStringLiteral(
            "INSERT IGNORE INTO PRESTADOR (C_PRESTADOR, N_NRO_PRESTADOR, N_TIPO_PRESTADOR, N_ACTIVO, D_MAIL) VALUES "
            "(52, 'P52', 1, 1, 'a@b.com'); UPDATE PRESTADOR SET N_ACTIVO = 1 WHERE C_PRESTADOR = 52;"
            "UPDATE BOCA_ATENCION SET N_ACTIVO = 1 WHERE C_BOCA_ATENCION = 1; UPDATE PROFESIONAL SET N_ACTIVO = 1;"
            "UPDATE MODULO_NOMENCLADOR SET NI_ACTIVO = 1; UPDATE DIAGNOSTICO SET NI_ACTIVO = 1;"
            "UPDATE MEDICAMENTOS SET vch_codprestacion = '500' WHERE vch_nombre = 'DIPIRONA';");
        // Rows naming provider 52 that is no longer there active.
        const auto sinPrestador = [](const QString &tabla) {
            return QStringLiteral("SELECT COUNT(*) FROM ") + tabla +
                   QStringLiteral(" H WHERE H.C_PRESTADOR = 52 AND NOT EXISTS (SELECT 1 FROM PRESTADOR P WHERE "
                                  "P.C_PRESTADOR = 52 AND P.N_ACTIVO = 1)");
        };
        const QString bocas = QStringLiteral("SELECT COUNT(*) FROM BOCA_ATENCION WHERE C_PRESTADOR = 52 AND "
                                             "C_BOCA_ATENCION = 5");
        const QString modulos = QStringLiteral("SELECT COUNT(*) FROM REL_MODULOSXPRESTADOR WHERE C_PRESTADOR = 52");
        const QString miembros = QStringLiteral("SELECT COUNT(*) FROM REL_PRESTADORESXRED WHERE C_PRESTADOR = 52");
        const QString visitas = QStringLiteral("SELECT COUNT(*) FROM AMBULATORIO WHERE c_ambulatorio <> 900");
        const QString medicacion =
            QStringLiteral("SELECT COUNT(*) FROM MEDICACION M JOIN MEDICACIONXINTERNACION MI ON MI.C_MEDICACION = "
                           "M.C_MEDICACION WHERE MI.C_INTERNACION = 100");
        const QString diagnosticos =
            QStringLiteral("SELECT COUNT(*) FROM REL_DIAGNOSTICOSXAMBULATORIO WHERE c_ambulatorio = 900");
        // Point of care 5 of provider 52 against the provider's removal.
        const auto boca = [&](const QString &nombre, const Baja &baja) {
            return Carrera{nombre,
                           vivo + "DELETE FROM BOCA_ATENCION WHERE C_BOCA_ATENCION = 5;",
                           Boca,
                           Aceptar,
                           baja,
                           bocas,
                           sinPrestador(QStringLiteral("BOCA_ATENCION")) + QStringLiteral(" AND H.C_BOCA_ATENCION = 5"),
                           eliminado};
        };
        return QList<Carrera>{
            boca(QStringLiteral("boca de atencion: prestador dado de baja"),
                 prestador(QStringLiteral("SELECT COUNT(*) FROM BOCA_ATENCION WHERE C_PRESTADOR = 52 AND N_ACTIVO = "
                                          "1 AND C_BOCA_ATENCION = 5"))),
            boca(QStringLiteral("boca de atencion: prestador borrado"),
                 prestadorBorrado(QStringLiteral("SELECT COUNT(*) FROM BOCA_ATENCION WHERE C_PRESTADOR = 52 AND "
                                                 "C_BOCA_ATENCION = 5"))),
            {QStringLiteral("modulo de un prestador: prestador dado de baja"),
             vivo + "DELETE FROM REL_MODULOSXPRESTADOR;", prueba::ModuloNuevoDel52, Aceptar, prestador(modulos), modulos,
             sinPrestador(QStringLiteral("REL_MODULOSXPRESTADOR")), eliminado},
            {QStringLiteral("modulo de un prestador: modulo dado de baja"), vivo + "DELETE FROM REL_MODULOSXPRESTADOR;",
             prueba::ModuloNuevoDel52,
             Aceptar,
             {QStringLiteral("SELECT 1 FROM MODULO_NOMENCLADOR WHERE ID_MODULO_NOMEN = 11 FOR UPDATE"), modulos,
              QStringLiteral("UPDATE MODULO_NOMENCLADOR SET NI_ACTIVO = 0 WHERE ID_MODULO_NOMEN = 11")},
             modulos,
             QStringLiteral("SELECT COUNT(*) FROM REL_MODULOSXPRESTADOR R WHERE NOT EXISTS (SELECT 1 FROM "
                            "MODULO_NOMENCLADOR M WHERE M.ID_MODULO_NOMEN = R.ID_MODULO_NOMEN AND M.NI_ACTIVO = 1)"),
             eliminado},
            {QStringLiteral("prestador de una red: prestador dado de baja"),
             vivo + "DELETE FROM REL_PRESTADORESXRED;", prueba::MiembroNuevoDeLaRed7, Aceptar, prestador(miembros), miembros,
             sinPrestador(QStringLiteral("REL_PRESTADORESXRED")), eliminado},
            {QStringLiteral("visita: boca de atencion dada de baja"),
             vivo + "DELETE FROM AMBULATORIO WHERE c_ambulatorio <> 900;",
             Visita, Aceptar,
             {QStringLiteral("SELECT 1 FROM BOCA_ATENCION WHERE C_PRESTADOR = 52 AND C_BOCA_ATENCION = 1 FOR UPDATE"),
              QStringLiteral("SELECT COUNT(*) FROM AMBULATORIO WHERE c_prestador = 52 AND c_boca_atencion = 1 AND "
                             "c_ambulatorio <> 900"),
              QStringLiteral("UPDATE BOCA_ATENCION SET N_ACTIVO = 0 WHERE C_PRESTADOR = 52 AND C_BOCA_ATENCION = 1")},
             visitas,
             QStringLiteral("SELECT COUNT(*) FROM AMBULATORIO A WHERE c_ambulatorio <> 900 AND NOT EXISTS (SELECT 1 "
                            "FROM BOCA_ATENCION B WHERE B.C_PRESTADOR = A.c_prestador AND B.C_BOCA_ATENCION = "
                            "A.c_boca_atencion AND B.N_ACTIVO = 1)"),
             eliminado, false},
            {QStringLiteral("visita: profesional dado de baja"),
             vivo + "DELETE FROM AMBULATORIO WHERE c_ambulatorio <> 900;",
             Visita, Aceptar,
             {QStringLiteral("SELECT 1 FROM PROFESIONAL WHERE C_PROFESIONAL = 1 FOR UPDATE"),
              QStringLiteral("SELECT COUNT(*) FROM AMBULATORIO WHERE c_profesional = 1 AND c_ambulatorio <> 900"),
              QStringLiteral("UPDATE PROFESIONAL SET N_ACTIVO = 0 WHERE C_PROFESIONAL = 1")},
             visitas,
             QStringLiteral("SELECT COUNT(*) FROM AMBULATORIO A WHERE c_ambulatorio <> 900 AND NOT EXISTS (SELECT 1 "
                            "FROM PROFESIONAL P WHERE P.C_PROFESIONAL = A.c_profesional AND P.N_ACTIVO = 1)"),
             profesional, false},
            {QStringLiteral("visita: prestador borrado"),
             vivo + "DELETE FROM AMBULATORIO WHERE c_ambulatorio <> 900;", Visita, Aceptar,
             prestadorBorrado(QStringLiteral("SELECT COUNT(*) FROM AMBULATORIO WHERE c_prestador = 52 AND "
                                             "c_ambulatorio <> 900")),
             visitas, sinPrestador(QStringLiteral("AMBULATORIO")) + QStringLiteral(" AND H.c_ambulatorio <> 900"),
             eliminado, false},
            {QStringLiteral("medicacion: codigo del medicamento cambiado"),
             vivo + "DELETE FROM MEDICACIONXINTERNACION; DELETE FROM MEDICACION;",
             Medicacion, Aceptar,
             {QStringLiteral("SELECT 1 FROM MEDICAMENTOS WHERE ni_codpresta = 2 AND vch_codprestacion = '500' FOR "
                             "UPDATE"),
              QStringLiteral("SELECT COUNT(*) FROM MEDICACION WHERE NI_CODPRESTA = 2 AND VCH_CODPRESTACION = '500'"),
              QStringLiteral("UPDATE MEDICAMENTOS SET vch_codprestacion = '501' WHERE ni_codpresta = 2 AND "
                             "vch_codprestacion = '500'")},
             medicacion,
             QStringLiteral("SELECT COUNT(*) FROM MEDICACION M WHERE M.N_TIPOMEDICACION = 1 AND NOT EXISTS (SELECT 1 "
                            "FROM MEDICAMENTOS D WHERE D.ni_codpresta = M.NI_CODPRESTA AND D.vch_codprestacion = "
                            "M.VCH_CODPRESTACION AND D.ni_activo = 1)"),
             medicamento},
            {QStringLiteral("diagnostico de una visita: codigo dado de baja"),
             vivo + "DELETE FROM REL_DIAGNOSTICOSXAMBULATORIO;",
             Diagnostico, Aceptar,
             {QStringLiteral("SELECT 1 FROM DIAGNOSTICO WHERE NI_CODDIAGNO = 1 AND VCH_CODDIAGNOSTICO = 'Z99' FOR "
                             "UPDATE"),
              QStringLiteral("SELECT COUNT(*) FROM REL_DIAGNOSTICOSXAMBULATORIO WHERE vch_coddiagnostico = 'Z99'"),
              QStringLiteral("UPDATE DIAGNOSTICO SET NI_ACTIVO = 0 WHERE NI_CODDIAGNO = 1 AND VCH_CODDIAGNOSTICO = "
                             "'Z99'")},
             diagnosticos,
             QStringLiteral("SELECT COUNT(*) FROM REL_DIAGNOSTICOSXAMBULATORIO R WHERE NOT EXISTS (SELECT 1 FROM "
                            "DIAGNOSTICO D WHERE D.VCH_CODDIAGNOSTICO = R.vch_coddiagnostico AND D.NI_ACTIVO = 1)"),
             diagnostico},
        };
    }();
    return carreras;
}

const Carrera *CarreraLlamada(const QString &nombre)
{
    return prueba::CasoLlamado(Carreras(), nombre);
}

void PrepararValores()
{
    ReiniciarValoresTrabajo();
    FijarValor(&ValoresTrabajo::intCodUsuarioActual, 1);
    FijarValor(&ValoresTrabajo::strFuncionFechaSql, QStringLiteral("curdate()"));
    FijarValor(&ValoresTrabajo::strRedActual, QStringLiteral("0"));
    FijarValor(&ValoresTrabajo::strPrestadorActual, QStringLiteral("52"));
    FijarValor(&ValoresTrabajo::strBocaActual, QStringLiteral("1"));
}

// The removal, as the other workstation runs it.
QString Quitar(Conexion &con, const Baja &b)
{
    try {
        Transaccion t(con, Conexion::Aislamiento::LecturaConfirmada);
        if (con.Execute(b.bloquear)->Eof())
            return QStringLiteral("ausente");
        if (con.Execute(b.contar)->Fields(0).Entero() > 0)
            return QStringLiteral("rechazada");
        con.Ejecutar(b.cambiar);
        t.Commit();
        return QStringLiteral("hecha");
    } catch (const ErrorVrd &e) {
        return QStringLiteral("fallo: ") + e.descripcion;
    }
}

} // namespace

// The other workstation (see the top of the file).
static int OtraEstacion()
{
    QTextStream entrada(stdin);
    QTextStream salida(stdout);
    QString linea;
    std::unique_ptr<Conexion> con;
    try {
        con = AbrirConexion();
    } catch (const ErrorVrd &) {
        return 91;
    }
    while (entrada.readLineInto(&linea)) {
        const QStringList p = linea.split(QLatin1Char('\t'));
        const Carrera *c = CarreraLlamada(p.value(0));
        if (!c)
            return 93;
        salida << "listo" << Qt::endl;
        if (!entrada.readLineInto(&linea))
            break;
        QThread::msleep(linea.section(QLatin1Char('\t'), 1).toULong());
        salida << Quitar(*con, c->baja) << Qt::endl;
    }
    return 0;
}

class TestReferencias : public QObject {
    Q_OBJECT

    prueba::MesaDeCarrera m_mesa;

    QString Valor1(const QString &sql) { return m_mesa.Valor1(sql); }


private Q_SLOTS:
    void initTestCase()
    {
        const QString error =
            m_mesa.Preparar(QStringLiteral("referencias"), QString::fromUtf8(kBase) + QString::fromUtf8(kPausas), [] {
                RegistrarVentanasPrestadores();
                RegistrarVentanasBeneficiarios();
                RegistrarVentanasAmbulatorio();
                PrepararValores();
            });
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    void cleanup() { prueba::CerrarLaRonda(); }

    void cleanupTestCase() { m_mesa.Terminar(); }

    // The parents of a save are read in one request, each locked in share
    // mode: there and active is alive; gone, inactive or an empty reference
    // (no network) as they are; one dead parent fails the save as a record
    // deleted elsewhere, with the runner's box and nothing written.
    void referenciasEnUnPedido()
    {
        m_mesa.Ejecutar(QStringLiteral("UPDATE PRESTADOR SET N_ACTIVO = 1; UPDATE MODULO_NOMENCLADOR SET "
                                        "NI_ACTIVO = 0; DELETE FROM REL_MODULOSXPRESTADOR;"));
        auto con = AbrirConexion(m_mesa.base->cadenaConexion());
        const QList<Referencia> referencias{Referencia::Prestador(52), Referencia::Modulo(11),
                                            Referencia::Prestador(53), Referencia::Red(QStringLiteral("0")),
                                            Referencia::Boca(52, 1)};
        con->RegistrarSentencias();
        QCOMPARE(LeerReferencias(*con, referencias), (QList<bool>{true, false, false, true, true}));
        QCOMPARE(con->SentenciasRegistradas().size(), 1);
        QVERIFY(con->SentenciasRegistradas().first().texto.contains(QLatin1String("LOCK IN SHARE MODE")));

        prueba::GuionMensajes guion;
        const bool guardado = EjecutarGuardado(*con, [&] {
            if (!ExigirReferencias(*con, {Referencia::Prestador(52), Referencia::Modulo(11)}, QString()))
                return false;
            con->Ejecutar(QStringLiteral("INSERT INTO REL_MODULOSXPRESTADOR (C_PRESTADOR, ID_MODULO_NOMEN, "
                                         "N_ACTIVO) VALUES (52, 11, 1)"));
            return true;
        });
        QVERIFY(!guardado);
        QVERIFY(GuardadoSinFila());
        QCOMPARE(guion.textos(), QStringList{MensajeRegistroEliminado()});
        QCOMPARE(Valor1(QStringLiteral("SELECT COUNT(*) FROM REL_MODULOSXPRESTADOR")), QStringLiteral("0"));
        m_mesa.Ejecutar(QStringLiteral("UPDATE MODULO_NOMENCLADOR SET NI_ACTIVO = 1"));
    }

    // A save's key rows, the maxima and the checks that need them go in one
    // request, and the reads see what the key holder before committed; a
    // table's first key ever makes its key row and reads again under it.
    void clavesYLecturasEnUnPedido()
    {
        m_mesa.Ejecutar(QStringLiteral("DROP TABLE IF EXISTS serie; CREATE TABLE serie (id INT PRIMARY KEY, v "
                                        "VARCHAR(10)); INSERT INTO serie VALUES (4, 'a'), (9, 'b');"
                                        "DELETE FROM CLAVES_BLOQUEO WHERE vch_tabla = 'serie';"));
        auto con = AbrirConexion(m_mesa.base->cadenaConexion());
        const QList<Conexion::LecturaBloqueada> lecturas{
            Conexion::LecturaMaximo(QStringLiteral("serie"), QStringLiteral("id")),
            {QStringLiteral("SELECT v FROM serie WHERE id = ?"), {4}, true}};
        for (const bool primera : {true, false}) {
            Transaccion t(*con, Conexion::Aislamiento::LecturaConfirmada);
            con->RegistrarSentencias();
            const QList<QVariantList> leidas = con->BloquearClavesYLeer({QStringLiteral("serie")}, lecturas);
            QCOMPARE(leidas.value(0).size(), 1);
            QCOMPARE(leidas.value(0).value(0).toLongLong(), 9);
            QCOMPARE(leidas.value(1).value(0).toString(), QStringLiteral("a"));
            // The first time, the key row is made and the reads run again.
            QCOMPARE(con->SentenciasRegistradas().size(), primera ? 3 : 1);
            t.Commit();
        }
        // Another workstation holding the key: the request waits for its
        // commit and then reads its row.
        prueba::OtraEstacion otra(m_mesa.base->cadenaConexion(), [](Conexion &suya) {
            suya.BloquearClave(QStringLiteral("serie"));
            suya.Ejecutar(QStringLiteral("INSERT INTO serie VALUES (10, 'c')"));
            return true;
        });
        otra.Empezar();
        Transaccion t(*con, Conexion::Aislamiento::LecturaConfirmada);
        QCOMPARE(con->BloquearClavesYLeer({QStringLiteral("serie")}, lecturas).value(0).value(0).toLongLong(), 10);
        QVERIFY(otra.Esperar());
        QVERIFY(otra.Confirmo());
    }

    // An edited row verified in the request that takes the key rows, with a
    // maximum and a one-column check: as read (a text, a date-time, a real, a
    // NULL, each as its own kind) it is Igual, in a transaction that reads
    // committed rows (one request) as in one that reads its snapshot; a text
    // that only changed its letter case, a date-time a minute later, a
    // deactivation and a deletion are told as VerificarRegistro tells them.
    // The other reads give their values as they do alone.
    void verificacionConLasClaves_data()
    {
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<bool>("confirmada");
        QTest::addColumn<int>("estado");
        QTest::addColumn<bool>("desactivado");
        const int igual = int(EstadoRegistro::Igual);
        const int modificado = int(EstadoRegistro::Modificado);
        const int eliminado = int(EstadoRegistro::Eliminado);
        QTest::newRow("as read") << "" << true << igual << false;
        QTest::newRow("as read, snapshot") << "" << false << igual << false;
        QTest::newRow("letter case") << "UPDATE ficha SET nombre = 'Ana' WHERE id = 3" << true << modificado << false;
        QTest::newRow("a minute later") << "UPDATE ficha SET alta = alta + INTERVAL 1 MINUTE WHERE id = 3" << true
                                        << modificado << false;
        QTest::newRow("deactivated") << "UPDATE ficha SET activo = 0 WHERE id = 3" << true << eliminado << true;
        QTest::newRow("deactivated, snapshot")
            << "UPDATE ficha SET activo = 0 WHERE id = 3" << false << eliminado << true;
        QTest::newRow("gone") << "DELETE FROM ficha WHERE id = 3" << true << eliminado << false;
    }
    void verificacionConLasClaves()
    {
        QFETCH(QString, cambio);
        QFETCH(bool, confirmada);
        QFETCH(int, estado);
        QFETCH(bool, desactivado);
        m_mesa.Ejecutar(QStringLiteral(
            "DROP TABLE IF EXISTS ficha; CREATE TABLE ficha (id INT PRIMARY KEY, nombre VARCHAR(20), alta DATETIME, "
            "precio DOUBLE, nota VARCHAR(10) NULL, activo INT);"
            "INSERT INTO ficha VALUES (3, 'ANA', '2024-03-01 08:30:00', 12.5, NULL, 1), (7, 'BETO', NULL, 1, 'x', 1)"));
        auto con = AbrirConexion(m_mesa.base->cadenaConexion());
        const QStringList columnas{QStringLiteral("nombre"), QStringLiteral("alta"), QStringLiteral("precio"),
                                   QStringLiteral("nota")};
        const std::optional<RegistroLeido> leido =
            LeerRegistro(*con, QStringLiteral("ficha"), {QStringLiteral("id")}, {3}, columnas);
        QVERIFY(leido);
        if (!cambio.isEmpty())
            m_mesa.Ejecutar(cambio);
        Transaccion t(*con, confirmada ? Conexion::Aislamiento::LecturaConfirmada : Conexion::Aislamiento::DelServidor);
        const QList<QVariantList> leidas = con->BloquearClavesYLeer(
            {QStringLiteral("ficha")}, {Conexion::LecturaMaximo(QStringLiteral("ficha"), QStringLiteral("id")),
                                        LecturaDeVerificacion(QStringLiteral("ficha"), {QStringLiteral("id")}, {3},
                                                              *leido, QStringLiteral("activo")),
                                        {QStringLiteral("SELECT nombre FROM ficha WHERE id = ?"), {7}, true}});
        bool fueDesactivado = false;
        QCOMPARE(int(EstadoDeVerificacion(leidas.value(1), QStringLiteral("ficha"), {QStringLiteral("id")}, {3}, *leido,
                                          QStringLiteral("activo"), &fueDesactivado)),
                 estado);
        QCOMPARE(fueDesactivado, desactivado);
        QCOMPARE(leidas.value(0).size(), 1);
        QCOMPARE(leidas.value(0).value(0).toLongLong(), 7);
        QCOMPARE(leidas.value(2).size(), 1);
        QCOMPARE(leidas.value(2).value(0).toString(), QStringLiteral("BETO"));
        // The verified row stays locked to the end of the transaction.
        if (estado == int(EstadoRegistro::Igual)) {
            auto otra = AbrirConexion(m_mesa.base->cadenaConexion());
            otra->Ejecutar(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
            bool esperaAgotada = false;
            try {
                otra->Ejecutar(QStringLiteral("UPDATE ficha SET precio = 2 WHERE id = 3"));
            } catch (const ErrorVrd &) {
                esperaAgotada = true;
            }
            QVERIFY(esperaAgotada);
        }
    }

    // A save and the removal of its parent at the same moment: one of them
    // waits for the other. The save stores its row when the removal, coming
    // second, counts it and is refused; a save that comes second finds the
    // parent gone and tells the clerk so, storing nothing. No row names a
    // parent gone or inactive.
    void guardadoYBajaAlMismoTiempo_data()
    {
        QTest::addColumn<QString>("carrera");
        for (const Carrera &c : Carreras())
            QTest::newRow(qPrintable(c.nombre)) << c.nombre;
    }
    void guardadoYBajaAlMismoTiempo()
    {
        QFETCH(QString, carrera);
        const Carrera *c = CarreraLlamada(carrera);
        QVERIFY(c);
        int guardadas = 0;
        for (int ronda = 0; ronda < kRondas; ++ronda) {
            const bool lenta = ronda % 4 == 3;
            m_mesa.Ejecutar(c->vuelta);
            m_mesa.con->Ejecutar(QStringLiteral("UPDATE pausa_prueba SET segundos = ?"), {lenta ? 0.05 : 0.0});
            VentanaMdi *v = c->abrir();
            QVERIFY2(v, qPrintable(QStringLiteral("ronda %1: sin ventana").arg(ronda)));
            QPointer<VentanaMdi> ventana(v);
            if (!m_mesa.otra.Enviar(c->nombre))
                QFAIL("sin otra estacion");
            QCOMPARE(m_mesa.otra.Recibir(), QStringLiteral("listo"));
            prueba::GuionMensajes guion;
            // The removal from the same moment to a little after the save
            // began (its checks before the transaction take a few ms).
            QVERIFY(m_mesa.otra.Enviar(QStringLiteral("ya\t%1").arg((ronda % 5) * 2)));
            c->aceptar(v);
            prueba::Vaciar();
            const QString otra = m_mesa.otra.Recibir();
            const QStringList cajas = guion.textos();
            const QString cual = QStringLiteral("ronda %1: cajas [%2], la baja %3")
                                     .arg(ronda)
                                     .arg(cajas.join(QStringLiteral(" / ")), otra);
            QVERIFY2(Valor1(c->huerfanas) == QLatin1String("0"), qPrintable(cual));
            const bool guardada = Valor1(c->guardada) == QLatin1String("1");
            if (guardada) {
                QVERIFY2(cajas.isEmpty() && otra == QLatin1String("rechazada"), qPrintable(cual));
                ++guardadas;
            } else {
                QVERIFY2(cajas.size() == 1 && c->rechazos.contains(cajas.first()) && otra == QLatin1String("hecha"),
                         qPrintable(cual));
                if (c->cierra && cajas.first() == MensajeRegistroEliminado())
                    QVERIFY2(!ventana || ventana->Cerrada(), qPrintable(cual));
            }
            prueba::CerrarLaRonda();
        }
        qInfo("the save came first in %d of %d rounds", guardadas, kRondas);
    }
};

int main(int argc, char *argv[])
{
    QApplication aplicacion(argc, argv);
    if (prueba::EsLaOtraEstacion())
        return OtraEstacion();
    TestReferencias prueba;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&prueba, argc, argv);
}

#include "test_referencias.moc"
