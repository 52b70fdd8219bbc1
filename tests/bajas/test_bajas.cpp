// A row deleted, deactivated or re-keyed at one workstation while another
// stores a row that names it, each in a process of its own through the
// windows' own saves: the stay's diagnosis and a performed practice of it,
// the medicine's key and a medication entry, the provider and a point of
// care, the network and a provider it takes in; and a medicine typed while
// the catalogue import loads the same code. One test body runs a table of
// races, 20 rounds each, half of them with the server slowed: no row ever
// names one that is gone or was deactivated before it was stored, and each
// side sees its window's own box or none, never the error box.
//
// This program started with VRD_OTRA_ESTACION set is the other workstation:
// it reads "<race>" from its input, opens and fills its side (B), answers
// "listo", waits for a line ("ya"), saves, and writes the boxes it saw as one
// line.

#include "core/conexion.h"
#include "core/config.h"
#include "core/mensajes.h"
#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/combo.h"
#include "core/ui/grilla.h"
#include "core/ui/lista.h"
#include "core/ui/ventanamdi.h"
#include "core/ui/ventanaspornombre.h"
#include "core/valores.h"
#include "exchange/imports/importacionnv.h"
#include "providers/frmbuscarprestadorxred.h"
#include "providers/frmprestadorabm.h"
#include "providers/frmprestadorbocas.h"
#include "providers/frmredabm.h"
#include "providers/frmredes.h"
#include "providers/ventanasprestadores.h"
#include "services/inpatient/frmprestacionesinternacionabm.h"
#include "services/inpatient/frmprestacionesinternacionbusqueda.h"
#include "services/inpatient_details/frmprestacionesintdiasestadia.h"
#include "services/inpatient_details/frmprestacionesintpracreal.h"
#include "services/medication/editormedicacion.h"
#include "services/medication/frmmedicamentos.h"
#include "services/medication/frmprestacionesintmedic.h"
#include "services/medication/ventanasmedicacion.h"
#include "tests/support/arranque.h"
#include "tests/support/altasdecarrera.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/mesadecarrera.h"
#include "tests/support/estadias.h"
#include "tests/support/guion.h"
#include "tests/support/seguridadinstalada.h"
#include "tests/support/tablas.h"
#include "tests/support/ventanas.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QtTest>

#include <functional>
#include <memory>

using namespace vrd;

namespace {

constexpr int kRondas = 20;

// Stay 10 (estadias.h) with its diagnoses A01, B02 and C03; DIPIRONA 1 AMP
// (2/500), the medicine its entries name; provider 52 (ALVAREZ ANA, an
// individual with its CUIT) without points of care, and the stay's provider
// 5 with point of care 1, professionals 1 and 2 and module 900 (its
// practices 420101 and 660001);
// network 7, which 52 may join.
const QString kBase = QStringLiteral(
    "DELETE FROM MEDICAMENTOS; DELETE FROM NMT_MEDICAMENTOSXMONODROGA;"
    "INSERT INTO MEDICAMENTOS (ni_codpresta, vch_codprestacion, vch_nombre, vch_presentacion, ni_activo) VALUES "
    "(2, '500', 'DIPIRONA', '1 AMP', 1);"
    "DELETE FROM RED; DELETE FROM CUIT; DELETE FROM PRESTADOR; DELETE FROM PRESTADOR_INSTITUCION;"
    "DELETE FROM PRESTADOR_INDIVIDUAL; DELETE FROM BOCA_ATENCION; DELETE FROM REL_PRESTADORESXRED;"
    "INSERT INTO CUIT (C_CUIT, D_NRO_CUIT, N_ACTIVO) VALUES (100, '30-50000001-1', 1), (102, '27-22222222-8', 1);"
    "INSERT INTO PROFESIONAL (C_PROFESIONAL, D_APELLIDOYNOMBRE, ID_ESPECIALIDAD, N_MATRICULA_NAC, "
    "ID_TIPO_DOCUMENTO, N_DOCUMENTO, N_ACTIVO) VALUES (3, 'ALVAREZ ANA', 1, 1111, 'DNI', 111, 1);"
    "INSERT INTO PRESTADOR (C_PRESTADOR, N_NRO_PRESTADOR, N_TIPO_PRESTADOR, N_ACTIVO, D_MAIL) VALUES "
    "(52, 'P52', 1, 1, 'a@b.com'), (5, 'P5', 2, 1, 'c@d.com');"
    "INSERT INTO PRESTADOR_INDIVIDUAL (C_PRESTADOR, C_CUIT, C_PROFESIONAL, N_ACTIVO) VALUES (52, 102, 3, 1);"
    "DELETE FROM REL_PROFESIONALESXPRESTADOR WHERE C_PRESTADOR = 52;"
    "DELETE FROM REL_PROFESIONALESXPRESTADOR WHERE C_PRESTADOR = 5;"
    "INSERT INTO REL_PROFESIONALESXPRESTADOR (C_PRESTADOR, C_PROFESIONAL, F_FECHA_RELACION, N_ACTIVO) VALUES "
    "(52, 3, '2020-01-01', 1), (5, 1, '2020-01-01', 1), (5, 2, '2020-01-01', 1);"
    "INSERT INTO BOCA_ATENCION (C_PRESTADOR, C_BOCA_ATENCION, ID_SUCURSAL, D_CALLE, D_PUERTA, N_ACTIVO) VALUES "
    "(5, 1, 1, 'MITRE', '1', 1);"
    "INSERT INTO RED (ID_RED, ABREVIATURA, DESCRIPCION, C_CUIT, CALLE, PUERTA, NPOSTAL, NI_ACTIVO) VALUES "
    "(7, 'REDSUR', 'Red del Sur', 100, 'BELGRANO', '10', '4000', 1);"
    "DELETE FROM REL_MODULOSXPRESTADOR WHERE C_PRESTADOR = 5 OR ID_MODULO_NOMEN = 900;"
    "DELETE FROM REL_PRACTICASXMODULO WHERE ID_MODULO_NOMEN = 900;"
    "INSERT INTO REL_MODULOSXPRESTADOR (C_PRESTADOR, ID_MODULO_NOMEN, N_ACTIVO) VALUES (5, 900, 1);"
    "INSERT INTO REL_PRACTICASXMODULO (ID_MODULO_NOMEN, VCH_CODPRESTACION) VALUES (900, '420101'), (900, '660001');");

// What a round leaves behind is told apart by when it was stored: the
// deactivations of the named rows and the rows naming them, in the order
// they were written, as far as their transactions committed.
const char *const kBitacora = R"(
DROP TABLE IF EXISTS bitacora; CREATE TABLE bitacora (n INT AUTO_INCREMENT PRIMARY KEY, que VARCHAR(10));
DROP TABLE IF EXISTS pausa; CREATE TABLE pausa (segundos DOUBLE); INSERT INTO pausa VALUES (0);
DELIMITER //
CREATE TRIGGER bit_red AFTER UPDATE ON RED FOR EACH ROW BEGIN
  IF NOT (OLD.NI_ACTIVO <=> 0) AND NEW.NI_ACTIVO = 0 THEN INSERT INTO bitacora (que) VALUES ('baja'); END IF;
  SET @p = SLEEP((SELECT segundos FROM pausa)); END//
CREATE TRIGGER bit_prestador AFTER UPDATE ON PRESTADOR FOR EACH ROW BEGIN
  IF NOT (OLD.N_ACTIVO <=> 0) AND NEW.N_ACTIVO = 0 THEN INSERT INTO bitacora (que) VALUES ('baja'); END IF;
  SET @p = SLEEP((SELECT segundos FROM pausa)); END//
CREATE TRIGGER bit_miembro BEFORE INSERT ON REL_PRESTADORESXRED FOR EACH ROW BEGIN
  SET @p = SLEEP((SELECT segundos FROM pausa)); INSERT INTO bitacora (que) VALUES ('alta'); END//
CREATE TRIGGER bit_boca BEFORE INSERT ON BOCA_ATENCION FOR EACH ROW BEGIN
  SET @p = SLEEP((SELECT segundos FROM pausa)); INSERT INTO bitacora (que) VALUES ('alta'); END//
CREATE TRIGGER pausa_practica BEFORE INSERT ON REL_PRACTICASREALIZADASXINTERNACION FOR EACH ROW
  SET @p = SLEEP((SELECT segundos FROM pausa))//
CREATE TRIGGER pausa_diagnostico BEFORE DELETE ON REL_DIAGNOSTICOSXINTERNACION FOR EACH ROW
  SET @p = SLEEP((SELECT segundos FROM pausa))//
CREATE TRIGGER pausa_medicacion BEFORE INSERT ON MEDICACION FOR EACH ROW
  SET @p = SLEEP((SELECT segundos FROM pausa))//
CREATE TRIGGER pausa_medicamento BEFORE INSERT ON MEDICAMENTOS FOR EACH ROW
  SET @p = SLEEP((SELECT segundos FROM pausa))//
DELIMITER ;
)";

// Rows stored after the row they name was deactivated.
const QString kAltasTrasLaBaja = QStringLiteral(
    "SELECT COUNT(*) FROM bitacora a JOIN bitacora b ON a.que = 'alta' AND b.que = 'baja' AND a.n > b.n");

// The boxes a side saw, one line (boxes apart by a unit separator).
QString Linea(const QStringList &cajas)
{
    QStringList c;
    for (QString t : cajas)
        c << t.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return c.join(QChar(0x1f));
}
QStringList DeLinea(const QString &linea)
{
    return linea.isEmpty() ? QStringList() : linea.split(QChar(0x1f));
}

// One workstation's part: its window opened and filled (false when it could
// not be), then its save. Questions its save asks are answered yes.
struct Lado {
    std::function<bool()> preparar;
    std::function<void()> guardar;
};

struct Carrera {
    QString nombre;
    Lado a, b;
    QString huerfanos;          // rows naming a row that is gone, or that was deactivated before them: must read 0
    QStringList intactas;       // reads that must read as in the base after every round (what no side touches)
    QStringList cajasA, cajasB; // the boxes each side may see (its whole save's), by their start
};

// Presses a window's button by its name.
void Pulsar(QWidget *ventana, const char *boton)
{
    if (auto *b = ventana ? ventana->findChild<QPushButton *>(QString::fromLatin1(boton)) : nullptr)
        b->click();
}

template <class T>
T *Abierta()
{
    QCoreApplication::processEvents();
    return FormularioExistente<T>();
}

// Stay 10 in its window, as its search hands it over for editing.
frmPrestacionesInternacionABM *Estadia10()
{
    return prueba::CargarEstadia<frmPrestacionesInternacionABM, frmPrestacionesInternacionBusqueda>(10);
}

Lado BajaDeDiagnosticoB02()
{
    return {[] {
                auto *f = Estadia10();
                if (!f)
                    return false;
                for (int r = 1; r < f->flgDiagnosticos->Rows(); ++r)
                    if (f->flgDiagnosticos->TextMatrix(r, 0) == QLatin1String("B02")) {
                        f->flgDiagnosticos->setRow(r);
                        f->flgDiagnosticos->setRowSel(r);
                        return true;
                    }
                return false;
            },
            [] {
                if (auto *f = FormularioExistente<frmPrestacionesInternacionABM>())
                    f->cmdEliminarDetalle_Click(frmPrestacionesInternacionABM::Diagnosticos);
            }};
}

Lado PracticaConB02()
{
    return {[] {
                auto *f = Estadia10();
                if (!f)
                    return false;
                f->cmdNuevoDetalle_Click(frmPrestacionesInternacionABM::PracRealizadas);
                auto *e = Abierta<frmPrestacionesIntPracReal>();
                if (!e)
                    return false;
                e->cboCodigo->setText(QStringLiteral("660001"));
                e->ArmarCombo(0);
                for (int i = 0; i < e->cboCodigoD->ListCount(); ++i)
                    if (e->cboCodigoD->List(i) == QLatin1String("B02"))
                        e->cboCodigoD->setListIndex(i);
                e->TxtFecha->setText(QStringLiteral("03/03/2024"));
                e->txtHoraIng->setText(QStringLiteral("11:00"));
                e->CboProfesional->setText(QStringLiteral("GARCIA"));
                return e->cboCodigoD->Text() == QLatin1String("B02") && e->cboCodigo->ListIndex() >= 0;
            },
            [] {
                if (auto *e = FormularioExistente<frmPrestacionesIntPracReal>())
                    e->cmdAceptar_Click();
            }};
}

// DIPIRONA opened for editing in its record and given code 501.
Lado DipironaRecodificada()
{
    return {[] {
                auto &m = Formulario<frmMedicamentos>();
                m.EditarMedicamento({2, QStringLiteral("500"), QStringLiteral("DIPIRONA"), QStringLiteral("1 AMP"), 1});
                if (!m.Cargar() || !m.Show())
                    return false;
                QCoreApplication::processEvents();
                m.txtCodigo->setText(QStringLiteral("501"));
                return m.txtCodigo->Text() == QLatin1String("501");
            },
            [] { Pulsar(FormularioExistente<frmMedicamentos>(), "cmdAceptar"); }};
}

// A dose of DIPIRONA 1 AMP entered in stay 10's medication.
Lado MedicacionConDipirona()
{
    return {[] {
                auto *f = Estadia10();
                if (!f)
                    return false;
                f->cmdNuevoDetalle_Click(frmPrestacionesInternacionABM::Medicamentos);
                QCoreApplication::processEvents();
                auto *e = FormularioExistente<frmPrestacionesIntMedic>();
                return e && prueba::DosisDeDipirona(*e, QStringLiteral("03/03/2024"), QStringLiteral("12:00"));
            },
            [] { Pulsar(FormularioExistente<frmPrestacionesIntMedic>(), "cmdAceptar"); }};
}

// Provider 52 deleted from its record, as the search opens it for deletion.
Lado BajaDelPrestador52()
{
    return {[] {
                auto *f = qobject_cast<frmPrestadorABM *>(VentanaPorNombre(QStringLiteral("frmPrestadorABM")));
                if (!f)
                    return false;
                f->strAccionPrestador = QStringLiteral("Eliminar");
                f->intCodPrestadorABM = 52;
                f->CargaComboP = true;
                if (!f->Cargar() || !f->Show())
                    return false;
                QCoreApplication::processEvents();
                auto *aceptar = f->findChild<QPushButton *>(QStringLiteral("cmdAceptar"));
                return aceptar && aceptar->isEnabled();
            },
            [] { Pulsar(FormularioExistente<frmPrestadorABM>(), "cmdAceptar"); }};
}

// A new point of care of provider 52, from its record.
Lado BocaDel52()
{
    return {[] { return prueba::BocaNuevaDel52(QStringLiteral("9"), QStringLiteral("ALSINA")) != nullptr; },
            [] { Pulsar(FormularioExistente<frmPrestadorBocas>(), "cmdAceptar"); }};
}

// Network 7 deleted from its record, opened from the networks' list.
Lado BajaDeLaRed7()
{
    return {[] {
                frmRedes *lista = prueba::ListaDeRedesEn(QStringLiteral("7"));
                if (!lista)
                    return false;
                lista->cmdEliminar->click();
                return Abierta<frmRedABM>() != nullptr;
            },
            [] { Pulsar(FormularioExistente<frmRedABM>(), "cmdAceptar"); }};
}

// Provider 52 taken into network 7, from the network's record.
Lado MiembroDeLaRed7()
{
    return {[] { return prueba::MiembroNuevoDeLaRed7() != nullptr; },
            [] { Pulsar(FormularioExistente<frmBuscarPrestadorxRed>(), "cmdAceptar"); }};
}

// A new medicine 2/777 typed in its record.
Lado MedicamentoNuevo777()
{
    return {[] {
                auto &m = Formulario<frmMedicamentos>();
                if (!m.Cargar() || !m.Show())
                    return false;
                QCoreApplication::processEvents();
                m.txtCodigo->setText(QStringLiteral("777"));
                m.TxtDescripcion->setText(QStringLiteral("TIPEADO"));
                m.txtPresentacion->setText(QStringLiteral("1 AMP"));
                return m.cboTipoPresta->Text().startsWith(QLatin1Char('2'));
            },
            [] { Pulsar(FormularioExistente<frmMedicamentos>(), "cmdAceptar"); }};
}

// The catalogue import of a MEDICAMENTOS section of ten codes, 770 to 779,
// from the program's folder.
Lado CatalogoConEl777()
{
    return {[] {
                QFile f(CarpetaPrograma() + QStringLiteral("/catalogo.txt"));
                if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                    return false;
                QByteArray texto = "MEDICAMENTOS\r\n";
                for (int i = 770; i < 780; ++i)
                    texto +=
                        "2;" + QByteArray::number(i) + ";CATALOGO" + QByteArray::number(i) + ";1 AMP;1;\\N;\\N;\\N\r\n";
                return f.write(texto) == texto.size();
            },
            [] {
                ImportacionNV imp({CarpetaPrograma() + QStringLiteral("/catalogo.txt"), CadenaConexion()});
                try {
                    imp.Ejecutar();
                } catch (const ErrorVrd &e) {
                    MsgBox(QStringLiteral("fallo de la importacion: ") + e.descripcion);
                }
            }};
}

// Back to the base before a round, whatever an earlier round or race left.
const QString kVuelta = QStringLiteral(
    "DELETE FROM REL_PRACTICASREALIZADASXINTERNACION WHERE VCH_CODDIAGNOSTICO = 'B02';"
    "INSERT IGNORE INTO REL_DIAGNOSTICOSXINTERNACION VALUES (10, 1, 'B02', 1, 2, 1);"
    "DELETE FROM MEDICACIONXINTERNACION WHERE C_MEDICACION <> 50;"
    "DELETE FROM MEDICACION WHERE C_MEDICACION <> 50;"
    "UPDATE MEDICAMENTOS SET vch_codprestacion = '500' WHERE vch_nombre = 'DIPIRONA';"
    "DELETE FROM MEDICAMENTOS WHERE vch_codprestacion LIKE '77_';"
    "DELETE FROM BOCA_ATENCION WHERE C_PRESTADOR = 52;"
    "UPDATE PRESTADOR SET N_ACTIVO = 1, F_TIMESTAMP = NULL WHERE C_PRESTADOR = 52;"
    "UPDATE PRESTADOR_INDIVIDUAL SET N_ACTIVO = 1, F_TIMESTAMP = NULL WHERE C_PRESTADOR = 52;"
    "UPDATE CUIT SET N_ACTIVO = 1, F_TIMESTAMP = NULL WHERE C_CUIT = 102;"
    "DELETE FROM REL_PRESTADORESXRED; UPDATE RED SET NI_ACTIVO = 1, DA_TIMESTAMP = NULL;");

const QString kPracticasRefusal = QStringLiteral("No puede eliminar el Diagnóstico ya que tiene Pràcticas Realizadas");

const QList<Carrera> &Carreras()
{
    static const QList<Carrera> carreras = [] {
        const QString practicasB02 = QStringLiteral(
            "SELECT COUNT(*) FROM REL_PRACTICASREALIZADASXINTERNACION P WHERE P.C_INTERNACION = 10 AND NOT EXISTS "
            "(SELECT 1 FROM REL_DIAGNOSTICOSXINTERNACION D WHERE D.C_INTERNACION = P.C_INTERNACION AND "
            "D.vch_coddiagnostico = P.VCH_CODDIAGNOSTICO)");
        const QString medicacionHuerfana = QStringLiteral(
            "SELECT COUNT(*) FROM MEDICACION M WHERE M.N_TIPOMEDICACION = 1 AND NOT EXISTS (SELECT 1 FROM "
            "MEDICAMENTOS X WHERE X.ni_codpresta = M.NI_CODPRESTA AND X.vch_codprestacion = M.VCH_CODPRESTACION)");
        const QString otrosDiagnosticos =
            QStringLiteral("SELECT GROUP_CONCAT(CONCAT(vch_coddiagnostico, M_TIPO_DIAGNO_IN_EG) ORDER BY 1) FROM "
                           "REL_DIAGNOSTICOSXINTERNACION WHERE C_INTERNACION = 10 AND vch_coddiagnostico <> 'B02'");
        const QString otrasPracticas =
            QStringLiteral("SELECT COUNT(*) FROM REL_PRACTICASREALIZADASXINTERNACION WHERE C_INTERNACION = 10 AND "
                           "VCH_CODDIAGNOSTICO = 'A01'");
        return QList<Carrera>{
            {QStringLiteral("diagnostico y practica que lo nombra"),
             BajaDeDiagnosticoB02(),
             PracticaConB02(),
             practicasB02,
             {otrosDiagnosticos, otrasPracticas},
             {kPracticasRefusal},
             {QStringLiteral("No Existe el diagnóstico"), QStringLiteral("La Internación seleccionada ya no existe."),
              MensajeRegistroEliminado()}},
            {QStringLiteral("codigo del medicamento y medicacion que lo nombra"),
             DipironaRecodificada(),
             MedicacionConDipirona(),
             medicacionHuerfana,
             {QStringLiteral("SELECT COUNT(*) FROM MEDICACION WHERE C_MEDICACION = 50")},
             {QStringLiteral("No se puede cambiar el Tipo ni el Código de un MEDICAMENTO")},
             {QStringLiteral("No Existe el Medicamento"), MensajeRegistroEliminado()}},
            {QStringLiteral("baja del prestador y boca de atencion"),
             BajaDelPrestador52(),
             BocaDel52(),
             kAltasTrasLaBaja,
             {QStringLiteral("SELECT COUNT(*) FROM BOCA_ATENCION WHERE C_PRESTADOR = 5 AND N_ACTIVO = 1")},
             {},
             {MensajeRegistroEliminado(), MensajeRegistroInactivo()}},
            {QStringLiteral("baja de la red y prestador que se le suma"),
             BajaDeLaRed7(),
             MiembroDeLaRed7(),
             kAltasTrasLaBaja,
             {},
             {},
             {QStringLiteral("La Red esta Inhabilitada")}},
            {QStringLiteral("medicamento tipeado mientras el catalogo lo carga"),
             MedicamentoNuevo777(),
             CatalogoConEl777(),
             // Every line of the file stored, and the code once.
             QStringLiteral("SELECT ABS(COUNT(*) - 10) + ABS(SUM(vch_codprestacion = '777') - 1) FROM MEDICAMENTOS "
                            "WHERE vch_codprestacion LIKE '77_'"),
             {QStringLiteral("SELECT CONCAT_WS('|', vch_nombre, vch_presentacion, ni_activo) FROM MEDICAMENTOS "
                             "WHERE vch_codprestacion = '500'")},
             {QStringLiteral("Ya existe un MEDICAMENTO con ese Código")},
             {QStringLiteral("El proceso de Importacion de Nomenclador y Vademecum ha finalizado")}},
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
    prueba::ValoresDeUsuario1();
    FijarValor(&ValoresTrabajo::strFuncionFechaSql, QStringLiteral("curdate()"));
}

// Either workstation's windows and working values.
void Preparar()
{
    RegistrarVentanasMedicamentos();
    RegistrarVentanasMedicacion();
    RegistrarVentanasPrestadores();
    RegistrarVentanasInternacion();
    RegistrarVentanasDetallesInternacion();
    PrepararValores();
}

// Runs a side's save and gives the boxes it showed.
QStringList Guardar(const Lado &lado, prueba::GuionMensajes &guion)
{
    guion.limpiar();
    guion.responder(vbYes);
    guion.responder(vbYes);
    lado.guardar();
    prueba::Vaciar();
    QStringList cajas = guion.textos();
    // The clerk's own question before the save is no answer of it.
    cajas.removeIf([](const QString &t) { return t.contains(QStringLiteral("¿Desea continuar?")); });
    return cajas;
}

bool Empieza(const QString &caja, const QStringList &comienzos)
{
    for (const QString &c : comienzos)
        if (caja.startsWith(c))
            return true;
    return false;
}

} // namespace

// The other workstation (see the top of the file).
static int OtraEstacion()
{
    prueba::GuionMensajes guion;
    return prueba::AtenderRondas(Preparar, [&](const QString &nombre, QTextStream &entrada, QTextStream &salida) {
        const Carrera *c = CarreraLlamada(nombre);
        if (!c)
            return 93;
        guion.limpiar();
        const bool listo = c->b.preparar();
        salida << (listo ? QStringLiteral("listo")
                         : QStringLiteral("sin ventana: ") + guion.textos().join(QLatin1Char('/')))
               << Qt::endl;
        // Only a side that is ready waits for the word, and saves on "ya".
        if (listo) {
            QString palabra;
            if (!entrada.readLineInto(&palabra))
                return -1;
            salida << (palabra == QLatin1String("ya") ? Linea(Guardar(c->b, guion)) : QString()) << Qt::endl;
        }
        return 0;
    });
}

class TestBajas : public QObject {
    Q_OBJECT

    prueba::MesaDeCarrera m_mesa;

    QString Valor1(const QString &sql) { return m_mesa.Valor1(sql); }

    void Sql(const QString &texto) { m_mesa.Ejecutar(texto); }

private Q_SLOTS:
    void initTestCase()
    {
        const QString error = m_mesa.Preparar(QStringLiteral("bajas"),
                                              QString::fromUtf8(prueba::kSeguridadInstalada) +
                                                  prueba::SemillaEstadia(false) + QStringLiteral(";") + kBase +
                                                  QString::fromUtf8(kBitacora),
                                              Preparar);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    void cleanup() { prueba::CerrarLaRonda(); }

    void cleanupTestCase() { m_mesa.Terminar(); }

    // The deletion, deactivation or re-key (this workstation) at the same
    // moment as a save naming the row (the other one), 20 rounds from the
    // same moment to well inside the other's save, the last ten with every
    // write slowed as on a busy server: never a row naming one gone or
    // deactivated before it; only the windows' own boxes; nothing else of
    // the base changed.
    void bajaYReferenciaAlMismoTiempo_data()
    {
        QTest::addColumn<QString>("carrera");
        for (const Carrera &c : Carreras())
            QTest::newRow(qPrintable(c.nombre)) << c.nombre;
    }
    void bajaYReferenciaAlMismoTiempo()
    {
        QFETCH(QString, carrera);
        const Carrera *c = CarreraLlamada(carrera);
        QVERIFY(c);
        Sql(kVuelta);
        QStringList intactas;
        for (const QString &sql : c->intactas)
            intactas << Valor1(sql);
        int ganoA = 0;
        for (int ronda = 0; ronda < kRondas; ++ronda) {
            Sql(kVuelta + QStringLiteral(";DELETE FROM bitacora;UPDATE pausa SET segundos = ") +
                (ronda >= kRondas / 2 ? QStringLiteral("0.05") : QStringLiteral("0")));
            prueba::GuionMensajes guion;
            QVERIFY(m_mesa.otra.Enviar(c->nombre));
            const QString listo = m_mesa.otra.Recibir();
            QVERIFY2(listo == QLatin1String("listo"), qPrintable(listo));
            // The other side waits for a word either way: a side that could
            // not be readied here lets it go without saving.
            const bool aLista = c->a.preparar();
            QVERIFY(m_mesa.otra.Enviar(aLista ? QStringLiteral("ya") : QStringLiteral("no")));
            if (!aLista) {
                m_mesa.otra.Recibir();
                QFAIL(qPrintable(QStringLiteral("A sin ventana: ") + guion.textos().join(QLatin1Char('/'))));
            }
            QThread::msleep((ronda % 5) * 20);
            const QStringList a = Guardar(c->a, guion);
            const QStringList b = DeLinea(m_mesa.otra.Recibir());
            prueba::CerrarLaRonda();
            const QString cual = QStringLiteral("ronda %1: A %2 / B %3")
                                     .arg(ronda)
                                     .arg(a.join(QLatin1Char('/')), b.join(QLatin1Char('/')));
            QVERIFY2(Valor1(c->huerfanos) == QLatin1String("0"), qPrintable(cual));
            for (const QString &caja : a)
                QVERIFY2(Empieza(caja, c->cajasA), qPrintable(cual));
            for (const QString &caja : b)
                QVERIFY2(Empieza(caja, c->cajasB), qPrintable(cual));
            for (qsizetype i = 0; i < c->intactas.size(); ++i)
                QVERIFY2(Valor1(c->intactas.at(i)) == intactas.at(i),
                         qPrintable(cual + QStringLiteral(": ") + c->intactas.at(i)));
            ganoA += a.isEmpty();
        }
        Sql(kVuelta + QStringLiteral(";UPDATE pausa SET segundos = 0"));
        qInfo("this workstation's save went through in %d of %d rounds", ganoA, kRondas);
    }
};

int main(int argc, char *argv[])
{
    QApplication aplicacion(argc, argv);
    if (prueba::EsLaOtraEstacion())
        return OtraEstacion();
    TestBajas prueba;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&prueba, argc, argv);
}

#include "test_bajas.moc"
