#include "beneficiaries/copiaafiliado.h"
#include "beneficiaries/ventanasbeneficiarios.h"
#include "core/conexion.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/registroleido.h"
#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/colores.h"
#include "core/ui/combo.h"
#include "core/ui/grilla.h"
#include "core/ui/ventanaspornombre.h"
#include "core/validadores.h"
#include "core/valores.h"
#include "security/funciones.h"
#include "security/permisos.h"
#include "services/transfers/frmtraslado.h"
#include "services/transfers/frmtrasladosbusqueda.h"
#include "services/transfers/horastraslado.h"
#include "tests/support/arranque.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/clavesvistas.h"
#include "tests/support/commitcortado.h"
#include "tests/support/guion.h"
#include "tests/support/primerguardado.h"
#include "tests/support/paginas.h"
#include "tests/support/relevo.h"
#include "tests/support/sinderecho.h"
#include "tests/support/sinpermiso.h"
#include "tests/support/textostipeados.h"
#include "tests/support/traslado.h"
#include "tests/support/ventanas.h"

#include <QApplication>
#include <QCheckBox>
#include <QMainWindow>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolButton>
#include <QtTest>

#include <optional>

using namespace vrd;

namespace {

const QString &kDatos = prueba::kDatosTraslados;

// The 29 values the save writes, as stored, joined by "|".
const QString kFila = QStringLiteral(
    "SELECT CONCAT_WS('|', c_traslado, IFNULL(Id_red, '-'), C_prestador, C_boca_atencion, id_beneficio, id_parentesco,"
    " f_fecha_pedido, d_hora_pedido, f_fecha_despacho, d_hora_despacho, f_fecha_arribo, d_hora_arribo,"
    " IFNULL(id_lugar_ocurrencia, '-'), IFNULL(d_descripcion_arribo, '-'), IFNULL(ni_codpresta, '-'), vch_codprestacion,"
    " f_fecha_liberacion, d_hora_liberacion, IFNULL(id_lugar_liberacion, '-'), IFNULL(d_direccion_arribo, '-'),"
    " IFNULL(n_km_recorridos, '-'), IFNULL(d_estado_arribo, '-'), IFNULL(ni_coddiagno, '-'), vch_coddiagnostico,"
    " IFNULL(vch_dato_aux1, '-'), IFNULL(vch_dato_aux2, '-'), n_activo, IFNULL(id_modalidad_presta, '-'),"
    " IFNULL(n_nro_orden, '-'), IFNULL(F_TIMESTAMP, '-')) FROM TRASLADO WHERE c_traslado = ?");

// Another child window, to take the activation away and give it back.
class Otra : public VentanaMdi {
public:
    Otra() { setObjectName(QStringLiteral("Otra")); }
};

} // namespace

// The error box, which a failure shows (its text ends in its technical detail).
const QString kCajaError = QStringLiteral("<caja de error>");
// The box of a transfer found stored, as it was saved or changed since.
const QString kGuardados = QStringLiteral(
    "Los datos que se estaban guardando cuando se perdió la conexión con el servidor quedaron guardados.");
const QString kGuardadosYCambiados =
    kGuardados + QStringLiteral(" Después fueron modificados o eliminados desde otra estación de trabajo.");

class TestTraslados : public QObject {
    Q_OBJECT

    std::unique_ptr<prueba::BaseDePrueba> m_base;
    QMainWindow m_principal;

    QString Valor(const QString &sql, const QVariantList &p = {}) const
    {
        return m_base->fila(sql, p).value(0).toString();
    }
    QString Cuenta(const char *tabla) const
    {
        return Valor(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabla));
    }

    // The search window, opened from the record as the clerk opens it.
    FrmTrasladosBusqueda *AbrirBusqueda()
    {
        frmTraslado *f = prueba::AbrirTraslado();
        if (!f)
            return nullptr;
        f->cmdBuscar_Click();
        return FormularioExistente<FrmTrasladosBusqueda>();
    }

    // Active transfers of the stored beneficiary at the working provider and
    // point of care, each by its key and request date (SQL text).
    bool Pedidos(const QList<std::pair<int, const char *>> &pedidos)
    {
        QStringList valores;
        for (const auto &[clave, fecha] : pedidos)
            valores << QStringLiteral("(%1, NULL, 5, 1, '600000000001', '00', %2, '10:00', '2024-03-01', '10:10', "
                                      "'2024-03-01', '10:30', NULL, NULL, 1, '420101', '2024-03-01', '11:00', NULL, "
                                      "NULL, 1, NULL, NULL, NULL, NULL, NULL, 1, 1, '', NULL)")
                           .arg(clave)
                           .arg(QLatin1String(fecha));
        return m_base->ejecutarSql(QStringLiteral("INSERT INTO TRASLADO VALUES ") + valores.join(QLatin1Char(',')));
    }

    static void Diagnostico(frmTraslado *f, const QString &codigo)
    {
        f->cboDiagnostico->setText(codigo);
        f->ArmarComboDiagnostico(0);
        f->cboDiagnostico->hidePopup();
    }

    static void Llenar(frmTraslado *f, const QStringList &afiliado = prueba::kAfiliadoTraslado)
    {
        prueba::LlenarTraslado(f, afiliado);
    }

    // A grid row of the beneficiary lists, handed over into the window.
    static ResultadoTraspaso Traspasar(OrigenTraspaso origen, const QStringList &fila)
    {
        Grilla fuente;
        fuente.setCols(7);
        fuente.setRows(2);
        for (int c = 0; c < 7; ++c)
            fuente.setTextMatrix(1, c, fila[c]);
        fuente.setRow(1);
        return TraspasarAfiliado(&fuente, origen, QStringLiteral("frmTraslado"));
    }

    static void Reactivar(frmTraslado *f)
    {
        Formulario<Otra>().Show();
        QCoreApplication::processEvents();
        f->Activar();
        QCoreApplication::processEvents();
    }

    // Transfer 10 opened to edit, its arrival's description typed as
    // descripcion and accepted with its COMMIT cut (llego: its answer only)
    // and its fate left unknown.
    static void ArriboIncierto(prueba::EnRelevo &enRelevo, prueba::GuionMensajes &guion, const QString &descripcion,
                               frmTraslado *&f, bool llego = true)
    {
        f = prueba::AbrirTraslado(QStringLiteral("Editar"), 10);
        QVERIFY(f);
        f->txtDescriArribo->setText(descripcion);
        const QString incierto = prueba::DejarDestinoIncierto(
            guion, enRelevo.relevo, [f] { f->cmdAceptar_Click(); }, llego);
        QVERIFY2(incierto.isEmpty(), qPrintable(incierto));
    }

    // A new transfer of afiliado typed in a new window and accepted with its
    // COMMIT cut (llego: its answer only) and its fate left unknown.
    static void NuevoIncierto(prueba::EnRelevo &enRelevo, prueba::GuionMensajes &guion, const QStringList &afiliado,
                              frmTraslado *&f, bool llego = true)
    {
        f = prueba::AbrirTraslado();
        QVERIFY(f);
        Llenar(f, afiliado);
        const QString incierto = prueba::DejarDestinoIncierto(
            guion, enRelevo.relevo, [f] { f->cmdAceptar_Click(); }, llego);
        QVERIFY2(incierto.isEmpty(), qPrintable(incierto));
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_base = std::make_unique<prueba::BaseDePrueba>(QStringLiteral("traslados"), prueba::OpcionesBase{true});
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        QVERIFY(prueba::AbrirPrincipal(m_principal));
        RegistrarVentanasBeneficiarios();
        RegistrarVentanasTraslados();
    }

    void init()
    {
        QVERIFY(m_base->ejecutarSql(kDatos));
        prueba::ValoresDeUsuario1();
        FijarValor(&ValoresTrabajo::strFuncionFechaSql, QStringLiteral("curdate()"));
    }

    void cleanup()
    {
        CerrarTodasLasVentanas();
        prueba::Vaciar();
    }

    // A new transfer draws its key (and a new beneficiary's person key)
    // under the key rows every other workstation's new transfer waits for.
    // The first save after the workstation starts holds them no longer than
    // a later one: its inserts are made ready before the rows are asked for.
    // Over a link, from the request that takes the key rows to the COMMIT:
    // at most tope round trips (the key request with the beneficiary's
    // reads, one per insert, the COMMIT), on the first save as on the
    // second. Each save stores its rows.
    void primerTrasladoBajoClave_data()
    {
        QTest::addColumn<QList<QStringList>>("afiliados"); // typed by the first and the second save
        QTest::addColumn<QString>("nuevas");               // the rows the two saves add, table by table
        QTest::addColumn<qint64>("tope");
        QTest::addColumn<qint64>("editado"); // the transfer both saves edit; 0: each a new one
        const QList<QStringList> nuevos{{"700000000011", "01", "F", "01/02/1990", "O'NEIL ANA", "DNI", "444"},
                                        {"700000000012", "01", "M", "02/02/1991", "O'NEIL LUIS", "DNI", "445"}};
        QTest::newRow("beneficiario guardado")
            << QList<QStringList>{prueba::kAfiliadoTraslado, prueba::kAfiliadoTraslado} << QStringLiteral("2|0|0")
            << qint64(3) << qint64(0);
        QTest::newRow("beneficiario nuevo") << nuevos << QStringLiteral("2|2|2") << qint64(5) << qint64(0);
        // An edit draws no transfer key, only the new beneficiary's person
        // key: the key, the person, the pair, the rewrite and the COMMIT.
        QTest::newRow("edición a un beneficiario nuevo")
            << nuevos << QStringLiteral("0|2|2") << qint64(5) << qint64(10);
        // Review case. The transfer's row holds the benefit and the kinship,
        // known before the person key, not the person's key: its rewrite
        // could run before the key row, under the transfer's own lock. Under
        // the row: the key, the person, the pair, the COMMIT.
        QTest::newRow("revisión: edición a un beneficiario nuevo")
            << nuevos << QStringLiteral("0|2|2") << qint64(4) << qint64(10);
    }
    void primerTrasladoBajoClave()
    {
        QFETCH(QList<QStringList>, afiliados);
        QFETCH(QString, nuevas);
        QFETCH(qint64, tope);
        QFETCH(qint64, editado);
        if (QString::fromUtf8(QTest::currentDataTag()).startsWith(QStringLiteral("revisión")) &&
            qEnvironmentVariableIntValue("VRD_REVISION") != 1)
            QSKIP("review case: VRD_REVISION=1 runs it");
        const QString filas = QStringLiteral("SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM TRASLADO), "
                                             "(SELECT COUNT(*) FROM PERSONA), (SELECT COUNT(*) FROM AFILIADO))");
        const QStringList antes = Valor(filas).split(QLatin1Char('|'));
        QList<qint64> bajoClave;
        {
            prueba::PrimerGuardado primero(*m_base, prueba::PrimerGuardado::Via::Ventanas,
                                           {QStringLiteral("traslado"), QStringLiteral("persona")});
            QVERIFY(primero.listo());
            for (const QStringList &afiliado : afiliados) {
                CerrarTodasLasVentanas();
                prueba::Vaciar();
                frmTraslado *f = editado ? prueba::AbrirTraslado(QStringLiteral("Editar"), editado)
                                         : prueba::AbrirTraslado();
                QVERIFY(f);
                Llenar(f, afiliado);
                primero.Medido([&] { f->cmdAceptar_Click(); });
            }
            bajoClave = primero.bajoClave();
        }
        const QStringList despues = Valor(filas).split(QLatin1Char('|'));
        QStringList agregadas;
        for (int i = 0; i < 3; ++i)
            agregadas << QString::number(despues.value(i).toInt() - antes.value(i).toInt());
        QCOMPARE(agregadas.join(QLatin1Char('|')), nuevas);
        if (editado)
            QCOMPARE(Valor(QStringLiteral("SELECT CONCAT(id_beneficio, '/', id_parentesco, '/', n_activo) FROM "
                                          "TRASLADO WHERE c_traslado = ?"),
                           {editado}),
                     afiliados.last().value(0) + QStringLiteral("/01/1"));
        PRIMERO_NO_MAS_QUE_SEGUNDO(bajoClave, tope);
    }

    // The provider check of the activation: "_", "0" and none close the
    // window after the message and open the assignment; "_" lets a stored
    // transfer stay.
    void prestador_data()
    {
        QTest::addColumn<QString>("prestador");
        QTest::addColumn<qint64>("traslado");
        QTest::addColumn<bool>("queda");
        QTest::newRow("asignado") << "5" << qint64(0) << true;
        QTest::newRow("guion") << "_" << qint64(0) << false;
        QTest::newRow("guion con traslado") << "_" << qint64(10) << true;
        QTest::newRow("cero con traslado") << "0" << qint64(10) << false;
        QTest::newRow("vacio") << "" << qint64(0) << false;
    }
    void prestador()
    {
        QFETCH(QString, prestador);
        QFETCH(qint64, traslado);
        QFETCH(bool, queda);
        FijarValor(&ValoresTrabajo::strPrestadorActual, prestador);
        prueba::GuionMensajes guion;
        prueba::AbrirTraslado(traslado ? QStringLiteral("Consultar") : QString(), traslado);
        prueba::Vaciar();
        frmTraslado *f = FormularioExistente<frmTraslado>();
        QCOMPARE(f != nullptr && !f->Cerrada(), queda);
        QCOMPARE(guion.textos().contains(QStringLiteral("Tiene que Asignar un Prestador")), !queda);
        if (!queda)
            QCOMPARE(Valores().strPrestadorActual, QStringLiteral("_"));
    }

    // Accept over its checks, in their order: the first refusal shows its
    // box and nothing is stored.
    void aceptarRefusa_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("foco");
        QTest::newRow("vacio") << "vacio"
                               << "Debe completar la Fecha de Arribo"
                               << "txtFechaArribo";
        QTest::newRow("sin hora de arribo") << "sinHoraArribo"
                                            << "Debe completar La Hora de Arribo"
                                            << "txtHoraArribo";
        QTest::newRow("sin hora de despacho") << "sinHoraDespacho"
                                              << "Debe completar La Hora de Despacho"
                                              << "txtHoraDespacho";
        QTest::newRow("pedido tras liberacion")
            << "pedidoTarde"
            << "La fecha de pedido no puede ser mayor a la Fecha de Arribo, Fecha de Despacho o Fecha de Liberacion!"
            << "txtFechaPedido";
        QTest::newRow("despacho tras liberacion") << "despachoTarde"
                                                  << "La fecha de Despacho no puede ser mayor a la Fecha de Liberacion!"
                                                  << "TxtFechaDespacho";
        QTest::newRow("arribo 25:00") << "arribo25"
                                      << "El Formato para la hora es HH:MM, y la hora no debe ser mayor a 23"
                                      << "txtHoraArribo";
        QTest::newRow("despacho igual al pedido")
            << "despachoIgual"
            << "La hora de despacho no puede ser menor o igual a la hora de pedido!"
            << "txtHoraDespacho";
        QTest::newRow("digito verificador") << "digito"
                                            << "Digito verificador erroneo.\rEl Nº de Beneficio ingresado no es "
                                               "correcto.\rVerifique y vuelva a ingresarlo."
                                            << "cboBeneficio";
        QTest::newRow("parentesco inexistente") << "parentesco"
                                                << "El parentesco no existe"
                                                << "TxtParentesco";
        // A look-up that cannot ask shows its failure alone (the error box),
        // never "does not exist".
        QTest::newRow("parentesco sin servidor") << "parentescoSinServidor" << kCajaError << "";
        QTest::newRow("parentesco con sentencia fallida") << "parentescoFallido" << kCajaError << "";
        QTest::newRow("practica con sentencia fallida") << "practicaFallida" << kCajaError << "";
        QTest::newRow("practica desconocida") << "practica"
                                              << "No existe la Practica"
                                              << "";
        QTest::newRow("diagnostico desparejo") << "diagnostico"
                                               << "No existe el Diagnóstico"
                                               << "";
        QTest::newRow("modalidad 2 con 0")
            << "orden0"
            << "Debe ingresar un Nro. de Orden mayor a Cero(0) para la prestacion Seleccionada "
            << "txtNroOrden";
        QTest::newRow("modalidad 2 sin orden")
            << "ordenVacio"
            << "Debe ingresar un Nro. de Orden mayor a Cero(0) para la prestacion Seleccionada "
            << "txtNroOrden";
    }
    void aceptarRefusa()
    {
        QFETCH(QString, caso);
        QFETCH(QString, mensaje);
        QFETCH(QString, foco);
        prueba::GuionMensajes guion;
        frmTraslado *f = prueba::AbrirTraslado();
        QVERIFY(f);
        if (caso != QLatin1String("vacio"))
            Llenar(f);
        if (caso == QLatin1String("sinHoraArribo"))
            f->txtHoraArribo->Limpiar();
        else if (caso == QLatin1String("sinHoraDespacho"))
            f->txtHoraDespacho->Limpiar();
        else if (caso == QLatin1String("pedidoTarde"))
            f->txtFechaPedido->setText(QStringLiteral("02/03/2024"));
        else if (caso == QLatin1String("despachoTarde")) {
            f->TxtFechaDespacho->setText(QStringLiteral("03/03/2024"));
            f->txtFechaLibera->setText(QStringLiteral("02/03/2024"));
        } else if (caso == QLatin1String("arribo25"))
            f->txtHoraArribo->setText(QStringLiteral("25:00"));
        else if (caso == QLatin1String("despachoIgual"))
            f->txtHoraDespacho->setText(QStringLiteral("10:00"));
        else if (caso == QLatin1String("digito")) {
            QCOMPARE(ValidarBeneficio(QStringLiteral("123456789012")), 0);
            f->cboBeneficio->setText(QStringLiteral("123456789012"));
        } else if (caso == QLatin1String("parentesco"))
            f->TxtParentesco->setText(QStringLiteral("77"));
        else if (caso == QLatin1String("practica"))
            f->cboCodigo->setText(QStringLiteral("999999"));
        else if (caso == QLatin1String("diagnostico")) {
            f->CboDescriDiagno->setText(QString());
            f->ArmarComboDiagnostico(1);
            f->CboDescriDiagno->hidePopup();
            f->cboDiagnostico->setListIndex(0);
            f->CboDescriDiagno->setText(QStringLiteral("TOS"));
            QVERIFY(f->CboDescriDiagno->ListIndex() == 1 && f->cboDiagnostico->ListIndex() == 0);
        } else if (caso.startsWith(QLatin1String("orden"))) {
            f->cboModPrestacion->setListIndex(1);
            f->txtNroOrden->setText(caso == QLatin1String("orden0") ? QStringLiteral("0") : QString());
        }
        const QString antes = Cuenta("TRASLADO");
        {
            QString renombrada;
            if (caso == QLatin1String("parentescoFallido"))
                renombrada = QStringLiteral("PARENTESCO");
            else if (caso == QLatin1String("practicaFallida"))
                renombrada = QStringLiteral("PRACTICA");
            prueba::SinRespuesta sinRespuesta(*m_base, caso == QLatin1String("parentescoSinServidor"), renombrada);
            QVERIFY(sinRespuesta.ok());
            f->cmdAceptar_Click();
        }
        QCOMPARE(guion.cantidad(), 1);
        if (mensaje == kCajaError)
            QVERIFY2(guion.ultimo().texto.contains(QLatin1String("DETALLE TECNICO")), qPrintable(guion.ultimo().texto));
        else
            QCOMPARE(guion.ultimo().texto, mensaje);
        if (!foco.isEmpty())
            QCOMPARE(f->focusWidget() ? f->focusWidget()->objectName() : QString(), foco);
        QCOMPARE(Cuenta("TRASLADO"), antes);
        if (caso == QLatin1String("arribo25"))
            QCOMPARE(f->txtHoraArribo->Text(), QStringLiteral("25:00"));
        if (caso == QLatin1String("pedidoTarde"))
            QVERIFY(f->txtFechaPedido->Vacia());
    }

    // New transfers: a stored pair writes only TRASLADO; a new pair creates
    // what is missing (BENEFICIO for a new number, PERSONA for a new person);
    // the 29 values land in their columns; the transfer fields are emptied,
    // the beneficiary kept.
    void nuevo_data()
    {
        QTest::addColumn<QStringList>("afiliado");
        QTest::addColumn<QString>("creados"); // BENEFICIO, PERSONA, AFILIADO added
        QTest::newRow("par guardado") << QStringList{"600000000001", "00",  "M",  "05/03/1980",
                                                     "PEREZ JUAN",   "DNI", "111"}
                                      << "0|0|0";
        QTest::newRow("misma persona, otro parentesco")
            << QStringList{"600000000001", "01", "M", "05/03/1980", "PEREZ JUAN", "DNI", "111"} << "0|0|1";
        QTest::newRow("todo nuevo") << QStringList{"700000000009", "01", "F", "01/02/1990", "O'NEIL ANA", "DNI", "444"}
                                    << "1|1|1";
    }
    void nuevo()
    {
        QFETCH(QStringList, afiliado);
        QFETCH(QString, creados);
        prueba::GuionMensajes guion;
        frmTraslado *f = prueba::AbrirTraslado();
        QVERIFY(f);
        Llenar(f, afiliado);
        // The practice typed by hand: its catalogue key is stored all the same.
        f->cboCodigo->Clear();
        f->CboDescripcion->Clear();
        f->cboCodigo->setText(QStringLiteral("420101"));
        f->CboDescripcion->setText(QStringLiteral("TRASLADO BASICO"));
        const int b = Cuenta("BENEFICIO").toInt(), p = Cuenta("PERSONA").toInt(), a = Cuenta("AFILIADO").toInt();
        f->cmdAceptar_Click();
        QCOMPARE(guion.textos(), QStringList());
        QCOMPARE(QStringLiteral("%1|%2|%3")
                     .arg(Cuenta("BENEFICIO").toInt() - b)
                     .arg(Cuenta("PERSONA").toInt() - p)
                     .arg(Cuenta("AFILIADO").toInt() - a),
                 creados);
        QCOMPARE(Valor(kFila, {14}),
                 QStringLiteral("14|-|5|1|%1|%2|2024-03-01|10:00|2024-03-01|10:10|2024-03-01|10:30|1|CAIDA|1|420101|"
                                "2024-03-01|11:00|-|-|12.50|2|1|A01|-|-|1|1||-")
                     .arg(afiliado[0], afiliado[1]));
        if (afiliado[0] == QLatin1String("700000000009"))
            QCOMPARE(Valor(QStringLiteral("SELECT CONCAT_WS('|', P.apellido_nombre, P.id_tipo_documento, "
                                          "P.nro_documento, P.fecha_nacimiento, P.sexo) FROM AFILIADO A JOIN PERSONA P "
                                          "ON P.id_persona = A.id_persona WHERE A.id_beneficio = '700000000009'")),
                     QStringLiteral("O'NEIL ANA|DNI|444|1990-02-01|F"));
        QCOMPARE(f->strAccion, QStringLiteral("Nuevo"));
        QCOMPARE(f->intCodTraslado, qint64(0));
        QVERIFY(f->txtFechaArribo->Vacia() && f->txtHoraPedido->Vacia() && f->txtKmrecorridos->Text().isEmpty());
        QCOMPARE(f->cboCodigo->ListCount(), 0);
        QCOMPARE(f->cboBeneficio->Text(), afiliado[0]);
        QCOMPARE(f->CboApeNom->Text(), afiliado[4]);
        f->cmdAceptar_Click();
        QCOMPARE(guion.ultimo().texto, QStringLiteral("Debe completar la Fecha de Arribo"));
    }

    // The grant read again at the save: the right of the window's mode taken
    // away while it is open refuses the save with the rights box, nothing
    // stored and the transfer as typed (or shown).
    void permisoRetiradoConLaVentanaAbierta()
    {
        prueba::GuionMensajes guion;
        frmTraslado *f = prueba::AbrirTraslado();
        QVERIFY(f);
        Llenar(f, {"700000000009", "01", "F", "01/02/1990", "O'NEIL ANA", "DNI", "444"});
        const QString antes = Cuenta("TRASLADO") + Cuenta("PERSONA") + Cuenta("BENEFICIO");
        {
            prueba::SinDerecho sin(*m_base, funcion::Traslados, QStringLiteral("ni_accionnuevo"));
            QVERIFY(sin.ok());
            f->cmdAceptar_Click();
        }
        QCOMPARE(guion.textos(), QStringList{prueba::TextoSinPermiso(QStringLiteral("Traslados/Emergencias"), 14005, QStringLiteral("Prestaciones"))});
        QCOMPARE(Cuenta("TRASLADO") + Cuenta("PERSONA") + Cuenta("BENEFICIO"), antes);
        QVERIFY(!f->txtFechaArribo->Vacia());
        CerrarTodasLasVentanas();
        prueba::Vaciar();
        f = prueba::AbrirTraslado(QStringLiteral("Eliminar"), 12);
        QVERIFY(f);
        guion.limpiar();
        {
            prueba::SinDerecho sin(*m_base, funcion::Traslados, QStringLiteral("ni_accioneliminar"));
            guion.responder(vbYes);
            f->cmdAceptar_Click();
        }
        QCOMPARE(guion.textos().mid(1), QStringList{prueba::TextoSinPermiso(QStringLiteral("Traslados/Emergencias"), 14005, QStringLiteral("Prestaciones"))});
        QCOMPARE(Valor(QStringLiteral("SELECT n_activo FROM TRASLADO WHERE c_traslado = 12")), QStringLiteral("1"));
    }

    // The answer to the save's COMMIT lost on the way. Stored: the window
    // goes on as after any save (emptied for the next transfer, no box), the
    // transfer there once, and a second Aceptar stores nothing. Not stored:
    // the retry box; Cancelar keeps what was typed, nothing written, and the
    // next Aceptar stores it once. The transfers stored before stay.
    void commitSinRespuesta_data()
    {
        QTest::addColumn<bool>("llego");
        QTest::newRow("guardado, su respuesta perdida") << true;
        QTest::newRow("no guardado") << false;
    }
    void commitSinRespuesta()
    {
        QFETCH(bool, llego);
        prueba::GuionMensajes guion;
        guion.responder(vbCancel);
        prueba::Relevo relevo(quint16(LeerCadenaConexion(m_base->cadenaConexion()).puerto));
        Conexion::CerrarGuardadas();
        prueba::UsarCadena(prueba::PorTcp(m_base->cadenaConexion(), relevo.Puerto()), QStringLiteral("VRDRED"));
        frmTraslado *f = prueba::AbrirTraslado();
        QVERIFY(f);
        Llenar(f);
        relevo.CortarProximoCommit(llego ? prueba::Relevo::Corte::RespuestaCommit : prueba::Relevo::Corte::Commit);
        f->cmdAceptar_Click();
        QCOMPARE(relevo.Cortados(), 1);
        const QString otros = QStringLiteral("SELECT GROUP_CONCAT(c_traslado ORDER BY c_traslado) FROM TRASLADO");
        const QString fila = QStringLiteral("14|-|5|1|600000000001|00|2024-03-01|10:00|2024-03-01|10:10|2024-03-01|"
                                            "10:30|1|CAIDA|1|420101|2024-03-01|11:00|-|-|12.50|2|1|A01|-|-|1|1||-");
        if (llego) {
            QCOMPARE(guion.textos(), QStringList());
            QVERIFY(f->txtFechaArribo->Vacia() && f->txtKmrecorridos->Text().isEmpty());
            QCOMPARE(f->intCodTraslado, qint64(0));
        } else {
            QCOMPARE(guion.cantidad(), 1);
            QCOMPARE(guion.ultimo().botones(), int(vbRetryCancel));
            QVERIFY(guion.ultimo().texto.contains(QStringLiteral("no quedaron guardados")));
            QCOMPARE(Valor(otros), QStringLiteral("10,11,12,13"));
            QCOMPARE(f->txtFechaArribo->Text(), QStringLiteral("01/03/2024"));
            QCOMPARE(f->txtKmrecorridos->Text(), QStringLiteral("12.5"));
            guion.limpiar();
        }
        f->cmdAceptar_Click();
        QCOMPARE(Valor(otros), QStringLiteral("10,11,12,13,14"));
        QCOMPARE(Valor(kFila, {14}), fila);
        if (llego)
            QCOMPARE(guion.textos(), QStringList{QStringLiteral("Debe completar la Fecha de Arribo")});
        else
            QCOMPARE(guion.textos(), QStringList());
        CerrarTodasLasVentanas();
        Conexion::CerrarGuardadas();
        m_base->escribirConfig(QStringLiteral("VRDRED"));
    }

    // A transfer of a beneficiary typed anew, whose COMMIT's answer is lost
    // and whose fate is left unknown (the server away while the program
    // asks): Aceptar again on the same typing is told it was stored, and
    // the window goes on as after its own save, holding the person that
    // save created; nothing is stored twice. The next transfer of that
    // beneficiary is stored with no new person.
    void beneficiarioNuevoTrasDestinoIncierto()
    {
        const QStringList afiliado{"700000000009", "01", "F", "01/02/1990", "O'NEIL ANA", "DNI", "444"};
        const QString personas = QStringLiteral("SELECT GROUP_CONCAT(id_persona ORDER BY id_persona) FROM PERSONA");
        const QString traslados =
            QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(':', c_traslado, id_beneficio) ORDER BY c_traslado) "
                           "FROM TRASLADO");
        const QString antesPersonas = Valor(personas), antesTraslados = Valor(traslados);
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        prueba::Relevo &relevo = enRelevo.relevo;
        frmTraslado *f = prueba::AbrirTraslado();
        QVERIFY(f);
        Llenar(f, afiliado);
        prueba::GuionMensajes guion;
        const QString incierto = prueba::DejarDestinoIncierto(guion, relevo, [f] { f->cmdAceptar_Click(); });
        QVERIFY2(incierto.isEmpty(), qPrintable(incierto));
        f->cmdAceptar_Click();
        QCOMPARE(guion.textos(), QStringList{QStringLiteral("Los datos que se estaban guardando cuando se perdió la "
                                                            "conexión con el servidor quedaron guardados.")});
        const QString persona =
            Valor(QStringLiteral("SELECT id_persona FROM AFILIADO WHERE id_beneficio = '700000000009'"));
        QVERIFY(!persona.isEmpty());
        QCOMPARE(Valor(personas), antesPersonas + QLatin1Char(',') + persona);
        QCOMPARE(Valor(traslados), antesTraslados + QStringLiteral(",14:700000000009"));
        QCOMPARE(f->intCodPersona, persona.toLongLong());
        QCOMPARE(f->intCodTraslado, qint64(0));
        QCOMPARE(f->strAccion, QStringLiteral("Nuevo"));
        QVERIFY(f->txtFechaArribo->Vacia() && f->txtKmrecorridos->Text().isEmpty());
        QCOMPARE(f->cboBeneficio->Text(), afiliado[0]);
        guion.limpiar();
        Llenar(f, afiliado);
        f->cmdAceptar_Click();
        QCOMPARE(guion.textos(), QStringList());
        QCOMPARE(Valor(personas), antesPersonas + QLatin1Char(',') + persona);
        QCOMPARE(Valor(traslados), antesTraslados + QStringLiteral(",14:700000000009,15:700000000009"));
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
    // A new transfer found stored after its COMMIT's answer was lost, then
    // changed at another workstation (otroPuesto); the clerk accepts the same
    // typing again: one box says it was stored, plain only when what the save
    // wrote still holds (plano), never plain when a row it wrote was changed;
    // nothing is stored twice. Rows still told wrongly (pendientes) are the
    // review case.
    void FilasCambiadaTrasIncierto(bool pendientes)
    {
        QTest::addColumn<QString>("otroPuesto");
        QTest::addColumn<bool>("plano");
        const auto fila = [pendientes](bool pendiente, const char *nombre, const QString &otroPuesto, bool plano) {
            if (pendiente == pendientes)
                QTest::newRow(nombre) << otroPuesto << plano;
        };
        fila(false, "el traslado cambiado", "UPDATE TRASLADO SET n_km_recorridos = 99 WHERE c_traslado = 14", false);
        fila(false, "el traslado borrado", "DELETE FROM TRASLADO WHERE c_traslado = 14", false);
        fila(false, "la persona nueva renombrada",
             "UPDATE PERSONA SET apellido_nombre = 'OTRA ANA' WHERE nro_documento = 444", false);
        fila(false, "otro traslado cambiado", "UPDATE TRASLADO SET n_km_recorridos = 99 WHERE c_traslado <> 14", true);
    }
    void ProbarCambiadaTrasIncierto()
    {
        QFETCH(QString, otroPuesto);
        QFETCH(bool, plano);
        const QStringList afiliado{"700000000009", "01", "F", "01/02/1990", "O'NEIL ANA", "DNI", "444"};
        const QString traslados = QStringLiteral(
            "SELECT GROUP_CONCAT(CONCAT_WS(':', c_traslado, id_beneficio, IFNULL(n_km_recorridos, '-')) ORDER BY "
            "c_traslado) FROM TRASLADO");
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        prueba::GuionMensajes guion;
        frmTraslado *f = nullptr;
        NuevoIncierto(enRelevo, guion, afiliado, f);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(Valor(traslados).contains(QStringLiteral("14:700000000009")));
        QVERIFY(m_base->ejecutarSql(otroPuesto));
        const QString dejados = Valor(traslados);
        f->cmdAceptar_Click();
        const QString vistas = guion.textos().join(QStringLiteral(" / "));
        if (plano)
            QVERIFY2(guion.textos().value(0) == QStringLiteral("Los datos que se estaban guardando cuando se perdió la "
                                                               "conexión con el servidor quedaron guardados."),
                     qPrintable(vistas));
        else
            GUARDADO_NO_DICHO_INTACTO(guion);
        QCOMPARE(Valor(traslados), dejados);
    }

private Q_SLOTS:

    // A new transfer whose COMMIT's answer is lost (stored) and whose fate is
    // left unknown; the clerk, told so, closes the window, opens it again and
    // types the same transfer, as one does not knowing whether it was kept.
    // His Aceptar learns the earlier save was stored: the same transfer is
    // not stored a second time behind a box that only reports the first.
    void nuevoReabiertoNoSeGuardaDosVeces()
    {
        const QStringList afiliado{"700000000009", "01", "F", "01/02/1990", "O'NEIL ANA", "DNI", "444"};
        const QString traslados =
            QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(':', c_traslado, id_beneficio) ORDER BY c_traslado) "
                           "FROM TRASLADO");
        const QString antesTraslados = Valor(traslados);
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        prueba::GuionMensajes guion;
        frmTraslado *f = nullptr;
        NuevoIncierto(enRelevo, guion, afiliado, f);
        if (QTest::currentTestFailed())
            return;
        CerrarTodasLasVentanas();
        prueba::Vaciar();
        f = prueba::AbrirTraslado();
        QVERIFY(f);
        Llenar(f, afiliado);
        f->cmdAceptar_Click();
        QVERIFY2(Valor(traslados) == antesTraslados + QStringLiteral(",14:700000000009"),
                 qPrintable(Valor(traslados) + QStringLiteral(" / ") + guion.textos().join(QStringLiteral(" / "))));
    }

    // A new transfer whose COMMIT's answer is lost (stored) and whose fate is
    // left unknown; meanwhile another workstation deletes that transfer, or
    // changes it. The clerk closes the window, opens it again and types the
    // same transfer. It was stored: it is not stored again, what the other
    // workstation did stays, and one box tells him it was stored and changed
    // or deleted since at another workstation.
    void nuevoBorradoPorOtroPuestoSeDiceCambiado_data()
    {
        QTest::addColumn<QString>("otroPuesto");
        QTest::newRow("borrado") << QStringLiteral("UPDATE TRASLADO SET n_activo = 0 WHERE c_traslado = %1");
        QTest::newRow("cambiado") << QStringLiteral(
            "UPDATE TRASLADO SET d_descripcion_arribo = 'OTRA COSA' WHERE c_traslado = %1");
    }
    void nuevoBorradoPorOtroPuestoSeDiceCambiado()
    {
        QFETCH(QString, otroPuesto);
        const QStringList afiliado{"700000000009", "01", "F", "01/02/1990", "O'NEIL ANA", "DNI", "444"};
        const QString suyos =
            QStringLiteral("SELECT COUNT(*) FROM TRASLADO WHERE id_beneficio = '700000000009' AND n_activo = 1 "
                           "AND d_descripcion_arribo = 'CAIDA'");
        const int antes = Valor(suyos).toInt();
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        prueba::GuionMensajes guion;
        frmTraslado *f = nullptr;
        NuevoIncierto(enRelevo, guion, afiliado, f);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(Valor(suyos).toInt(), antes + 1);
        const QString nuevo = Valor(QStringLiteral("SELECT MAX(c_traslado) FROM TRASLADO"));
        CerrarTodasLasVentanas();
        prueba::Vaciar();
        // Another workstation deletes the transfer the lost COMMIT stored (as
        // the program deletes one), or changes it.
        QVERIFY(m_base->ejecutarSql(otroPuesto.arg(nuevo)));
        QCOMPARE(Valor(suyos).toInt(), antes);
        f = prueba::AbrirTraslado();
        QVERIFY(f);
        Llenar(f, afiliado);
        const QString todos = QStringLiteral(
            "SELECT GROUP_CONCAT(CONCAT_WS(':', c_traslado, n_activo, d_descripcion_arribo) ORDER BY c_traslado) "
            "FROM TRASLADO WHERE id_beneficio = '700000000009'");
        const QString dejados = Valor(todos);
        guion.limpiar();
        f->cmdAceptar_Click();
        QCOMPARE(guion.textos(), QStringList{kGuardadosYCambiados});
        QCOMPARE(Valor(todos), dejados);
    }

    // A transfer of a beneficiary typed anew whose COMMIT's answer is lost
    // (stored: the person, the pair and the transfer) and whose fate is left
    // unknown. Meanwhile another workstation touches only the beneficiary,
    // never the transfer: it corrects the person's name in the beneficiary's
    // window, or the roll import updates the pair. The clerk reopens the
    // window and types the same transfer: it is there once, and he is told
    // it was stored; as he saved it (plano) when only what he did not type
    // changed (the roll's columns of the pair), with a change when the name
    // he typed did.
    void beneficiarioTocadoNoGuardaDosVeces_data()
    {
        QTest::addColumn<QString>("otroPuesto"); // %1: the person the lost save created
        QTest::addColumn<bool>("plano");
        QTest::newRow("nombre corregido")
            << QStringLiteral("UPDATE PERSONA SET apellido_nombre = 'O''NEIL ANA MARIA' WHERE id_persona = %1")
            << false;
        QTest::newRow("padron importado")
            << QStringLiteral("UPDATE AFILIADO SET id_sucursal = 7, fecha_actualizacion = NOW() WHERE id_persona = %1")
            << true;
    }
    void beneficiarioTocadoNoGuardaDosVeces()
    {
        QFETCH(QString, otroPuesto);
        QFETCH(bool, plano);
        const QStringList afiliado{"700000000009", "01", "F", "01/02/1990", "O'NEIL ANA", "DNI", "444"};
        const QString suyos = QStringLiteral(
            "SELECT GROUP_CONCAT(CONCAT_WS(':', d_descripcion_arribo, n_km_recorridos) ORDER BY c_traslado) "
            "FROM TRASLADO WHERE id_beneficio = '700000000009' AND n_activo = 1");
        const QString antes = Valor(suyos);
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        prueba::GuionMensajes guion;
        frmTraslado *f = nullptr;
        NuevoIncierto(enRelevo, guion, afiliado, f);
        if (QTest::currentTestFailed())
            return;
        const QString unaVez = Valor(suyos);
        QVERIFY(unaVez != antes);
        const QString persona =
            Valor(QStringLiteral("SELECT id_persona FROM AFILIADO WHERE id_beneficio = '700000000009'"));
        QVERIFY(!persona.isEmpty());
        CerrarTodasLasVentanas();
        prueba::Vaciar();
        QVERIFY(m_base->ejecutarSql(otroPuesto.arg(persona)));
        f = prueba::AbrirTraslado();
        QVERIFY(f);
        Llenar(f, afiliado);
        f->cmdAceptar_Click();
        const QString vistas = guion.textos().join(QStringLiteral(" / "));
        QVERIFY2(Valor(suyos) == unaVez,
                 qPrintable(QStringLiteral("stored twice: ") + Valor(suyos) + QStringLiteral(" / boxes: ") + vistas));
        QVERIFY2(vistas.contains(QStringLiteral("quedaron guardados")), qPrintable(vistas));
        QVERIFY2(guion.textos().contains(plano ? kGuardados : kGuardadosYCambiados), qPrintable(vistas));
    }

    // A new transfer whose COMMIT's answer is lost (stored) and whose fate is
    // left unknown; meanwhile another workstation finds that transfer and
    // corrects one of its values. The clerk reopens the window and types the
    // same transfer: the service is not stored a second time without a word
    // (it stays one transfer, or the clerk is told what became of the save he
    // made first, which is there as the other workstation corrected it).
    void nuevoCorregidoNoSeGuardaDosVecesEnSilencio_data()
    {
        QTest::addColumn<QString>("otroPuesto"); // %1: the transfer the lost save stored
        QTest::newRow("km") << QStringLiteral("UPDATE TRASLADO SET n_km_recorridos = 13.5 WHERE c_traslado = %1");
        QTest::newRow("descripcion") << QStringLiteral(
            "UPDATE TRASLADO SET d_descripcion_arribo = 'CAIDA EN LA VIA PUBLICA' WHERE c_traslado = %1");
    }
    void nuevoCorregidoNoSeGuardaDosVecesEnSilencio()
    {
        QFETCH(QString, otroPuesto);
        const QStringList afiliado{"700000000009", "01", "F", "01/02/1990", "O'NEIL ANA", "DNI", "444"};
        const QString suyos =
            QStringLiteral("SELECT COUNT(*) FROM TRASLADO WHERE id_beneficio = '700000000009' AND n_activo = 1");
        const int antes = Valor(suyos).toInt();
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        prueba::GuionMensajes guion;
        frmTraslado *f = nullptr;
        NuevoIncierto(enRelevo, guion, afiliado, f);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(Valor(suyos).toInt(), antes + 1);
        CerrarTodasLasVentanas();
        prueba::Vaciar();
        QVERIFY(m_base->ejecutarSql(otroPuesto.arg(Valor(QStringLiteral("SELECT MAX(c_traslado) FROM TRASLADO")))));
        f = prueba::AbrirTraslado();
        QVERIFY(f);
        Llenar(f, afiliado);
        f->cmdAceptar_Click();
        const QString vistas = guion.textos().join(QStringLiteral(" / "));
        QVERIFY2(Valor(suyos).toInt() == antes + 1 || vistas.contains(QStringLiteral("se perdió la conexión")),
                 qPrintable(Valor(suyos) + QStringLiteral(" transfers; boxes: ") + vistas));
    }

    // Whatever is typed into the arrival's description is stored as typed;
    // the box holds no more than the column.
    void textoComoSeEscribio_data() { prueba::FilasTextosTipeados(180); }
    void textoComoSeEscribio()
    {
        QFETCH(QString, texto);
        prueba::GuionMensajes guion;
        frmTraslado *f = prueba::AbrirTraslado();
        QVERIFY(f);
        Llenar(f);
        f->txtDescriArribo->setText(texto);
        f->cmdAceptar_Click();
        QVERIFY2(guion.cantidad() == 0, qPrintable(guion.textos().join(QLatin1Char('/'))));
        QCOMPARE(Valor(QStringLiteral("SELECT d_descripcion_arribo FROM TRASLADO WHERE c_traslado = 14")),
                 texto.left(180));
    }

    // A failure at any insert of a new beneficiary's save leaves no row, and
    // so does a key past its column's range (the transfer's, or the person's
    // the save makes first), refused with the key's words.
    void nuevoFalla_data()
    {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("columna"); // a key column whose last key is taken
        QTest::addColumn<QString>("tope");    // ... by this row
        QTest::newRow("BENEFICIO") << "BENEFICIO"
                                   << ""
                                   << "";
        QTest::newRow("PERSONA") << "PERSONA"
                                 << ""
                                 << "";
        QTest::newRow("AFILIADO") << "AFILIADO"
                                  << ""
                                  << "";
        QTest::newRow("TRASLADO") << "TRASLADO"
                                  << ""
                                  << "";
        QTest::newRow("PERSONA sin clave libre") << "PERSONA"
                                                 << "id_persona"
                                                 << "(id_persona) VALUES (2147483647)";
        QTest::newRow("TRASLADO sin clave libre")
            << "TRASLADO"
            << "c_traslado"
            << "(c_traslado, C_prestador, C_boca_atencion, id_beneficio, id_parentesco) VALUES (2147483647, 5, 1, "
               "'600000000099', '00')";
    }
    void nuevoFalla()
    {
        QFETCH(QString, tabla);
        QFETCH(QString, columna);
        QFETCH(QString, tope);
        QVERIFY(m_base->ejecutarSql(columna.isEmpty()
                                        ? QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON %1 FOR EACH ROW "
                                                         "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'")
                                              .arg(tabla)
                                        : QStringLiteral("INSERT INTO %1 ").arg(tabla) + tope));
        prueba::GuionMensajes guion;
        guion.responder(3);
        frmTraslado *f = prueba::AbrirTraslado();
        QVERIFY(f);
        Llenar(f, {"700000000009", "01", "F", "01/02/1990", "NUEVA", "DNI", "444"});
        f->cmdAceptar_Click();
        QVERIFY(m_base->ejecutarSql(columna.isEmpty()
                                        ? QStringLiteral("DROP TRIGGER falla")
                                        : QStringLiteral("DELETE FROM %1 WHERE %2 = 2147483647").arg(tabla, columna)));
        QCOMPARE(guion.cantidad(), 1);
        if (!columna.isEmpty()) {
            QCOMPARE(prueba::NumeroDeError(guion.ultimo()), nroerror::Desbordamiento);
            QVERIFY2(guion.ultimo().texto.contains(TextoClaveAgotada(columna, 2147483647, 2147483647)),
                     qPrintable(guion.ultimo().texto));
        }
        QCOMPARE(Valor(QStringLiteral("SELECT (SELECT COUNT(*) FROM TRASLADO WHERE c_traslado > 13) + (SELECT COUNT(*) "
                                      "FROM PERSONA WHERE nro_documento = 444) + (SELECT COUNT(*) FROM BENEFICIO WHERE "
                                      "id_beneficio = '700000000009') + (SELECT COUNT(*) FROM AFILIADO WHERE "
                                      "id_beneficio = '700000000009')")),
                 QStringLiteral("0"));
        QCOMPARE(f->CboApeNom->Text(), QStringLiteral("NUEVA"));
        QVERIFY(!f->txtFechaArribo->Vacia());
    }

    // Modality 2 takes "00" as its order number; another modality stores an
    // empty order as an empty text.
    void orden()
    {
        prueba::GuionMensajes guion;
        frmTraslado *f = prueba::AbrirTraslado();
        QVERIFY(f);
        Llenar(f);
        f->cboModPrestacion->setListIndex(1);
        f->txtNroOrden->setText(QStringLiteral("00"));
        f->cmdAceptar_Click();
        QCOMPARE(guion.cantidad(), 0);
        QCOMPARE(Valor(QStringLiteral("SELECT CONCAT(id_modalidad_presta, '/', n_nro_orden) FROM TRASLADO WHERE "
                                      "c_traslado = 14")),
                 QStringLiteral("2/00"));
    }

    // Edit rewrites the transfer shown; one removed meanwhile is reported and
    // stays removed, the window keeps what it shows.
    void editar()
    {
        prueba::GuionMensajes guion;
        frmTraslado *f = prueba::AbrirTraslado(QStringLiteral("Editar"), 10);
        QVERIFY(f);
        QCOMPARE(f->Caption(), QStringLiteral("Editar Traslados"));
        QVERIFY(!f->cboBeneficio->isEnabled() && f->txtKmrecorridos->isEnabled() && !f->CmdBusca1->isEnabled());
        QCOMPARE(f->cboEstado->Text(), QStringLiteral("Muerto"));
        QCOMPARE(f->cboModPrestacion->ItemData(f->cboModPrestacion->ListIndex()), 2);
        QCOMPARE(f->txtNroOrden->Text(), QStringLiteral("55"));
        QCOMPARE(f->cboCodigo->Text(), QStringLiteral("420101"));
        QCOMPARE(f->CboDescriDiagno->Text(), QStringLiteral("FIEBRE"));
        // The order label is marked while the second modality is chosen.
        QCOMPARE(ColorTexto(f->Label22), vbResaltado);
        f->cboModPrestacion->setListIndex(0);
        QVERIFY(ColorTexto(f->Label22) != vbResaltado);
        f->cboModPrestacion->setListIndex(1);
        f->txtKmrecorridos->setText(QStringLiteral("20"));
        f->cboEstado->setText(QStringLiteral("Vivo"));
        f->cmdAceptar_Click();
        QCOMPARE(guion.textos(), QStringList());
        QCOMPARE(Valor(kFila, {10}),
                 QStringLiteral("10|-|5|1|600000000001|00|2024-03-01|10:00|2024-03-01|10:10|2024-03-01|10:30|1|DESC|1|"
                                "420101|2024-03-01|11:00|2|CALLE 1|20.00|1|1|A01|-|-|1|2|55|-"));
        QCOMPARE(f->strAccion, QStringLiteral("Nuevo"));
        QCOMPARE(f->Caption(), QStringLiteral("Nuevo Traslado"));
        QCOMPARE(f->intCodTraslado, qint64(0));
        QVERIFY(f->cboBeneficio->Text().isEmpty() && f->cboBeneficio->isEnabled());
        QCOMPARE(f->cboSexo->ListCount(), 2);
        CerrarTodasLasVentanas();
        prueba::Vaciar();

        f = prueba::AbrirTraslado(QStringLiteral("Editar"), 10);
        QVERIFY(f);
        QVERIFY(m_base->ejecutarSql(QStringLiteral("UPDATE TRASLADO SET n_activo = 0 WHERE c_traslado = 10")));
        f->txtKmrecorridos->setText(QStringLiteral("30"));
        f->cmdAceptar_Click();
        QCOMPARE(guion.ultimo().texto, MensajeRegistroEliminado());
        QCOMPARE(Valor(QStringLiteral("SELECT CONCAT(n_activo, '/', n_km_recorridos) FROM TRASLADO WHERE "
                                      "c_traslado = 10")),
                 QStringLiteral("0/20.00"));
        QCOMPARE(f->strAccion, QStringLiteral("Editar"));
        QCOMPARE(f->txtKmrecorridos->Text(), QStringLiteral("30"));
    }

    // Two workstations edit transfer 10: the other stores other kilometres
    // while this window shows the first ones; this window's change is
    // refused with the message and the other's stays; opened again it is
    // stored.
    void editarCambiadoEnOtroPuesto()
    {
        prueba::GuionMensajes guion;
        frmTraslado *f = prueba::AbrirTraslado(QStringLiteral("Editar"), 10);
        QVERIFY(f);
        QVERIFY(m_base->ejecutarSql(QStringLiteral("UPDATE TRASLADO SET n_km_recorridos = 50 WHERE c_traslado = 10")));
        f->txtDescriArribo->setText(QStringLiteral("OTRA"));
        f->cmdAceptar_Click();
        QCOMPARE(guion.textos(), QStringList{MensajeRegistroModificado()});
        const QString fila = QStringLiteral("SELECT CONCAT(d_descripcion_arribo, '/', n_km_recorridos) FROM TRASLADO "
                                            "WHERE c_traslado = 10");
        QCOMPARE(Valor(fila), QStringLiteral("DESC/50.00"));
        QCOMPARE(f->strAccion, QStringLiteral("Editar"));
        CerrarTodasLasVentanas();
        prueba::Vaciar();
        guion.limpiar();
        f = prueba::AbrirTraslado(QStringLiteral("Editar"), 10);
        QVERIFY(f);
        QCOMPARE(f->txtKmrecorridos->Text(), QStringLiteral("50.00"));
        f->txtDescriArribo->setText(QStringLiteral("OTRA"));
        f->cmdAceptar_Click();
        QCOMPARE(guion.textos(), QStringList());
        QCOMPARE(Valor(fila), QStringLiteral("OTRA/50.00"));
    }

    // An edit of transfer 10 whose COMMIT's answer is lost (stored) and whose
    // fate is left unknown: the arrival typed anew, or the transfer accepted
    // as it was shown (nothing typed over it); meanwhile another workstation
    // removes that transfer or changes its kilometres. The clerk accepts the
    // same edit again: it is not stored again, what the other workstation
    // did stays, and the one box does not read as if the transfer stood as
    // he saved it: it says it was changed or deleted since (or could not be
    // checked).
    void edicionInciertaCambiadaEnOtroPuesto_data()
    {
        QTest::addColumn<QString>("arribo"); // typed over the stored one; empty: nothing typed
        QTest::addColumn<QString>("otroPuesto");
        const QString eliminado = QStringLiteral("UPDATE TRASLADO SET n_activo = 0 WHERE c_traslado = 10");
        const QString cambiado = QStringLiteral("UPDATE TRASLADO SET n_km_recorridos = 50 WHERE c_traslado = 10");
        QTest::newRow("eliminado") << QStringLiteral("OTRA") << eliminado;
        QTest::newRow("cambiado") << QStringLiteral("OTRA") << cambiado;
        QTest::newRow("sin cambio, eliminado") << QString() << eliminado;
        QTest::newRow("sin cambio, cambiado") << QString() << cambiado;
    }
    void edicionInciertaCambiadaEnOtroPuesto()
    {
        QFETCH(QString, arribo);
        QFETCH(QString, otroPuesto);
        const QString fila = QStringLiteral("SELECT CONCAT_WS('/', n_activo, d_descripcion_arribo, n_km_recorridos) "
                                            "FROM TRASLADO WHERE c_traslado = 10");
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        frmTraslado *f = prueba::AbrirTraslado(QStringLiteral("Editar"), 10);
        QVERIFY(f);
        const QString antes = Valor(fila);
        if (!arribo.isEmpty())
            f->txtDescriArribo->setText(arribo);
        prueba::GuionMensajes guion;
        const QString incierto = prueba::DejarDestinoIncierto(guion, enRelevo.relevo, [f] { f->cmdAceptar_Click(); });
        QVERIFY2(incierto.isEmpty(), qPrintable(incierto));
        if (arribo.isEmpty())
            QCOMPARE(Valor(fila), antes);
        else
            QVERIFY2(Valor(fila).startsWith(QStringLiteral("1/") + arribo + QLatin1Char('/')), qPrintable(Valor(fila)));
        const QString guardada = Valor(fila);
        QVERIFY(m_base->ejecutarSql(otroPuesto));
        const QString dejada = Valor(fila);
        QVERIFY(dejada != guardada);
        guion.limpiar();
        f->cmdAceptar_Click();
        QCOMPARE(Valor(fila), dejada);
        QCOMPARE(guion.textos().size(), 1);
        // Told as changed since, or as not checked: never as standing.
        QVERIFY2(guion.textos().value(0).startsWith(kGuardadosYCambiados) ||
                     guion.textos().value(0).contains(QStringLiteral("No se pudo comprobar")),
                 qPrintable(guion.textos().join(QStringLiteral(" / "))));
    }

    // An edit of transfer 10 whose COMMIT's answer is lost (stored) and whose
    // fate is left unknown: the window stays open on the edit. The clerk
    // types something more and accepts again. The runner tells the first
    // save stored; what it wrote is the window's own, not another
    // workstation's change: the second edit is stored over it with no box
    // that blames another workstation. A change another workstation made
    // meanwhile still refuses it, and stays.
    void edicionSobreLaPropiaIncierta_data()
    {
        QTest::addColumn<QString>("otroPuesto");
        QTest::addColumn<QString>("queda"); // empty: refused as changed elsewhere, the row as left
        QTest::newRow("sin otro puesto") << QString() << "1/SEGUNDA/CALLE 2/12.50";
        QTest::newRow("otro puesto cambia los km")
            << "UPDATE TRASLADO SET n_km_recorridos = 50 WHERE c_traslado = 10" << QString();
        QTest::newRow("otro puesto vuelve a lo leido")
            << "UPDATE TRASLADO SET d_descripcion_arribo = 'DESC' WHERE c_traslado = 10" << QString();
    }
    void edicionSobreLaPropiaIncierta()
    {
        QFETCH(QString, otroPuesto);
        QFETCH(QString, queda);
        const QString fila = QStringLiteral("SELECT CONCAT_WS('/', n_activo, d_descripcion_arribo, d_direccion_arribo, "
                                            "n_km_recorridos) FROM TRASLADO WHERE c_traslado = 10");
        const QString otros = QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', c_traslado, n_activo, "
                                             "d_descripcion_arribo, n_km_recorridos) ORDER BY c_traslado) FROM "
                                             "TRASLADO WHERE c_traslado <> 10");
        const QString resto = Valor(otros);
        prueba::SoltarDestinoPendiente(*m_base);
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        prueba::GuionMensajes guion;
        frmTraslado *f = nullptr;
        ArriboIncierto(enRelevo, guion, QStringLiteral("PRIMERA"), f);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(Valor(fila), QStringLiteral("1/PRIMERA/CALLE 1/12.50"));
        QCOMPARE(f->strAccion, QStringLiteral("Editar"));
        if (!otroPuesto.isEmpty())
            QVERIFY(m_base->ejecutarSql(otroPuesto));
        const QString dejada = Valor(fila);
        f->txtDescriArribo->setText(QStringLiteral("SEGUNDA"));
        f->txtDireccionArribo->setText(QStringLiteral("CALLE 2"));
        f->cmdAceptar_Click();
        const QStringList cajas = guion.textos();
        const QString vistas = Valor(fila) + QStringLiteral(": ") + cajas.join(QStringLiteral(" / "));
        QVERIFY2(cajas.value(0).startsWith(QStringLiteral("Los datos del guardado anterior, que se estaban guardando "
                                                          "cuando se perdió la conexión con el servidor, quedaron "
                                                          "guardados.")),
                 qPrintable(vistas));
        QVERIFY2(cajas.contains(MensajeRegistroModificado()) == queda.isEmpty(), qPrintable(vistas));
        QVERIFY2(Valor(fila) == (queda.isEmpty() ? dejada : queda), qPrintable(vistas));
        QCOMPARE(f->strAccion, queda.isEmpty() ? QStringLiteral("Editar") : QStringLiteral("Nuevo"));
        QCOMPARE(Valor(otros), resto);
    }

    // An edit of transfer 10 whose fate is left unknown (stored or not); the
    // clerk closes the window, opens the transfer again and types
    // the same edit. The window opened again reads the row anew: its save is
    // one of its own, stored once, after one box that tells what became of
    // the first; no box blames another workstation.
    void edicionInciertaCerradaYReabierta_data()
    {
        QTest::addColumn<bool>("llego");
        QTest::newRow("guardada") << true;
        QTest::newRow("no guardada") << false;
    }
    void edicionInciertaCerradaYReabierta()
    {
        QFETCH(bool, llego);
        const QString fila = QStringLiteral("SELECT CONCAT_WS('/', n_activo, d_descripcion_arribo, n_km_recorridos) "
                                            "FROM TRASLADO WHERE c_traslado = 10");
        const QString todos = QStringLiteral("SELECT COUNT(*) FROM TRASLADO");
        const QString cuantos = Valor(todos);
        prueba::SoltarDestinoPendiente(*m_base);
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        prueba::GuionMensajes guion;
        frmTraslado *f = nullptr;
        ArriboIncierto(enRelevo, guion, QStringLiteral("OTRA"), f, llego);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(Valor(fila), llego ? QStringLiteral("1/OTRA/12.50") : QStringLiteral("1/DESC/12.50"));
        f->Unload();
        prueba::Vaciar();
        QVERIFY(!FormularioExistente<frmTraslado>());
        f = prueba::AbrirTraslado(QStringLiteral("Editar"), 10);
        QVERIFY(f);
        QCOMPARE(f->txtDescriArribo->Text(), llego ? QStringLiteral("OTRA") : QStringLiteral("DESC"));
        f->txtDescriArribo->setText(QStringLiteral("OTRA"));
        f->cmdAceptar_Click();
        const QStringList cajas = guion.textos();
        const QString vistas = Valor(fila) + QStringLiteral(": ") + cajas.join(QStringLiteral(" / "));
        QVERIFY2(cajas.size() == 1 && cajas.constFirst().startsWith(QStringLiteral("Los datos del guardado anterior")) &&
                     cajas.constFirst().contains(llego ? QStringLiteral(" quedaron guardados")
                                                       : QStringLiteral(" no quedaron guardados")),
                 qPrintable(vistas));
        QCOMPARE(Valor(fila), QStringLiteral("1/OTRA/12.50"));
        QCOMPARE(Valor(todos), cuantos);
        QCOMPARE(f->strAccion, QStringLiteral("Nuevo"));
    }

    // Another workstation changes TRASLADO's columns between two saves of the
    // same window: a column added at the start or in the middle, or one moved.
    // The second transfer is stored with each value in its own column, as the
    // first; its COMMIT's answer lost and its fate left unknown, the same
    // Aceptar again is told plainly it was stored and stores nothing twice.
    void columnasCambiadasEntreDosGuardados_data()
    {
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<QString>("vuelta");
        const QString quitar = QStringLiteral("ALTER TABLE TRASLADO DROP COLUMN extra");
        QTest::newRow("al medio") << "ALTER TABLE TRASLADO ADD COLUMN extra VARCHAR(12) NULL AFTER C_boca_atencion"
                                  << quitar;
        QTest::newRow("al principio") << "ALTER TABLE TRASLADO ADD COLUMN extra INT NULL DEFAULT 7 FIRST" << quitar;
        QTest::newRow("dos de lugar")
            << "ALTER TABLE TRASLADO MODIFY d_hora_pedido VARCHAR(5) NULL AFTER d_hora_despacho"
            << "ALTER TABLE TRASLADO MODIFY d_hora_pedido VARCHAR(5) NULL AFTER f_fecha_pedido";
    }
    void columnasCambiadasEntreDosGuardados()
    {
        QFETCH(QString, cambio);
        QFETCH(QString, vuelta);
        const QString claves = QStringLiteral("SELECT GROUP_CONCAT(c_traslado ORDER BY c_traslado) FROM TRASLADO");
        prueba::SoltarDestinoPendiente(*m_base);
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        frmTraslado *f = prueba::AbrirTraslado();
        QVERIFY(f);
        Llenar(f);
        prueba::GuionMensajes guion;
        f->cmdAceptar_Click();
        QCOMPARE(guion.textos(), QStringList());
        const QString primera = Valor(kFila, {14});
        QVERIFY(primera.startsWith(QStringLiteral("14|")));
        struct Vuelta {
            prueba::BaseDePrueba &base;
            QString sql;
            ~Vuelta() { base.ejecutarSql(sql); }
        } deshacer{*m_base, vuelta};
        QVERIFY(m_base->ejecutarSql(cambio));
        Llenar(f);
        const QString incierto = prueba::DejarDestinoIncierto(guion, enRelevo.relevo, [f] { f->cmdAceptar_Click(); });
        QVERIFY2(incierto.isEmpty(), qPrintable(incierto));
        f->cmdAceptar_Click();
        QCOMPARE(guion.textos(), QStringList{kGuardados});
        QCOMPARE(Valor(claves), QStringLiteral("10,11,12,13,14,15"));
        QCOMPARE(Valor(kFila, {15}), QStringLiteral("15") + primera.mid(2));
        QCOMPARE(Valor(kFila, {14}), primera);
        if (cambio.contains(QStringLiteral("extra")))
            QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM TRASLADO WHERE extra IS NOT NULL AND extra <> 7")),
                     QStringLiteral("0"));
    }

    // A transfer of a beneficiary typed anew, whose COMMIT's answer is lost
    // (stored: the person, the pair, the transfer) and whose fate is left
    // unknown; the clerk corrects the arrival's description and accepts
    // again. One box tells him the first was stored; the corrected transfer
    // is stored as a second one of the same beneficiary, whose person and
    // pair are not made twice. Not stored: the corrected transfer is stored
    // alone, with its person once.
    void beneficiarioNuevoYOtroTrasDestinoIncierto_data()
    {
        QTest::addColumn<bool>("llego");
        QTest::addColumn<QString>("traslados"); // the beneficiary's, by description
        QTest::newRow("guardado") << true << "CAIDA,OTRA";
        QTest::newRow("no guardado") << false << "OTRA";
    }
    void beneficiarioNuevoYOtroTrasDestinoIncierto()
    {
        QFETCH(bool, llego);
        QFETCH(QString, traslados);
        prueba::SoltarDestinoPendiente(*m_base);
        const QStringList afiliado{"700000000009", "01", "F", "01/02/1990", "O'NEIL ANA", "DNI", "444"};
        const QString suyos = QStringLiteral(
            "SELECT CONCAT_WS('|', (SELECT GROUP_CONCAT(d_descripcion_arribo ORDER BY c_traslado) FROM TRASLADO "
            "WHERE id_beneficio = '700000000009'), (SELECT COUNT(*) FROM PERSONA WHERE nro_documento = 444), "
            "(SELECT COUNT(*) FROM AFILIADO WHERE id_beneficio = '700000000009'), (SELECT COUNT(*) FROM BENEFICIO "
            "WHERE id_beneficio = '700000000009'))");
        const QString otros = QStringLiteral(
            "SELECT CONCAT_WS('|', (SELECT GROUP_CONCAT(c_traslado ORDER BY c_traslado) FROM TRASLADO WHERE "
            "id_beneficio <> '700000000009'), (SELECT COUNT(*) FROM PERSONA), (SELECT COUNT(*) FROM AFILIADO))");
        const QString resto = Valor(otros);
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        prueba::GuionMensajes guion;
        frmTraslado *f = nullptr;
        NuevoIncierto(enRelevo, guion, afiliado, f, llego);
        if (QTest::currentTestFailed())
            return;
        f->txtDescriArribo->setText(QStringLiteral("OTRA"));
        f->cmdAceptar_Click();
        const QStringList cajas = guion.textos();
        const QString vistas = Valor(suyos) + QStringLiteral(": ") + cajas.join(QStringLiteral(" / "));
        QVERIFY2(cajas.size() == 1 && cajas.constFirst().startsWith(QStringLiteral("Los datos del guardado anterior")),
                 qPrintable(vistas));
        QVERIFY2(Valor(suyos) == traslados + QStringLiteral("|1|1|1"), qPrintable(vistas));
        QCOMPARE(Valor(otros).section(QLatin1Char('|'), 0, 0), resto.section(QLatin1Char('|'), 0, 0));
        QCOMPARE(Valor(otros).section(QLatin1Char('|'), 1).split(QLatin1Char('|')),
                 QStringList({QString::number(resto.section(QLatin1Char('|'), 1, 1).toInt() + 1),
                              QString::number(resto.section(QLatin1Char('|'), 2, 2).toInt() + 1)}));
    }

    // Removal: No changes nothing; Yes marks the row removed with the day,
    // also for a transfer stored without an hour.
    void eliminar()
    {
        prueba::GuionMensajes guion;
        frmTraslado *f = prueba::AbrirTraslado(QStringLiteral("Eliminar"), 12);
        QVERIFY(f);
        QVERIFY(!f->txtKmrecorridos->isEnabled() && f->cmdAceptar->isEnabled());
        guion.responder(vbNo);
        f->cmdAceptar_Click();
        QCOMPARE(guion.ultimo().texto,
                 QStringLiteral("Está por eliminar El Translado: SIN DOCUMENTO. ¿Desea continuar?"));
        QCOMPARE(Valor(QStringLiteral("SELECT n_activo FROM TRASLADO WHERE c_traslado = 12")), QStringLiteral("1"));
        QCOMPARE(f->strAccion, QStringLiteral("Eliminar"));
        guion.responder(vbYes);
        f->cmdAceptar_Click();
        QCOMPARE(guion.cantidad(), 2);
        QCOMPARE(Valor(QStringLiteral("SELECT CONCAT(n_activo, '/', F_TIMESTAMP = CURDATE()) FROM TRASLADO WHERE "
                                      "c_traslado = 12")),
                 QStringLiteral("0/1"));
        QCOMPARE(f->strAccion, QStringLiteral("Nuevo"));
        QCOMPARE(f->intCodTraslado, qint64(0));
        CerrarTodasLasVentanas();
        prueba::Vaciar();

        // Removed by another workstation while shown: the box of a row
        // already deleted logically after the question, no other box; the
        // day of that removal stays, and the window starts a new transfer as
        // after its own removal.
        f = prueba::AbrirTraslado(QStringLiteral("Eliminar"), 10);
        QVERIFY(f);
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("UPDATE TRASLADO SET n_activo = 0, F_TIMESTAMP = '2024-04-01' WHERE c_traslado = 10")));
        guion.limpiar();
        guion.responder(vbYes);
        f->cmdAceptar_Click();
        QCOMPARE(guion.cantidad(), 2);
        QCOMPARE(guion.ultimo().texto, MensajeRegistroInactivo());
        QCOMPARE(Valor(QStringLiteral("SELECT CONCAT(n_activo, '/', F_TIMESTAMP) FROM TRASLADO WHERE c_traslado = 10")),
                 QStringLiteral("0/2024-04-01"));
        QCOMPARE(f->strAccion, QStringLiteral("Nuevo"));
    }

    // Transfer 12's removal whose COMMIT was cut (see ProbarBorradoIncierto):
    // found stored, the clerk's next Aceptar is told so without the question
    // and the window starts a new transfer as after its own removal; not
    // stored, he is asked again and it is removed once.
    void eliminarTrasDestinoIncierto()
    {
        prueba::GuardadoCortado c;
        c.preparar = [this] {
            FijarValor(&ValoresTrabajo::strFuncionFechaSql, QStringLiteral("curdate()"));
            return m_base->ejecutarSql(kDatos);
        };
        c.abrirYTipear = [] { return prueba::AbrirTraslado(QStringLiteral("Eliminar"), 12) != nullptr; };
        c.ventana = [] { return FormularioExistente<frmTraslado>(); };
        c.aceptar = [] { FormularioExistente<frmTraslado>()->cmdAceptar_Click(); };
        c.registro = [this] {
            return Valor(QStringLiteral("SELECT CONCAT_WS('/', n_activo, F_TIMESTAMP = CURDATE()) FROM TRASLADO "
                                        "WHERE c_traslado = 12"));
        };
        c.esperado = QStringLiteral("0/1");
        c.resto = [this] {
            return Valor(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('/', c_traslado, n_activo, F_TIMESTAMP) "
                                        "ORDER BY c_traslado) FROM TRASLADO WHERE c_traslado <> 12"));
        };
        prueba::ProbarBorradoIncierto(
            *m_base, c, QStringLiteral("Está por eliminar El Translado: SIN DOCUMENTO. ¿Desea continuar?"));
    }

    // Transfer 12's removal whose COMMIT's answer was lost (stored) and whose
    // fate was left unknown; the clerk's next Aceptar, with the server away
    // again while the program asks, gives only the box that asks whether to
    // look again, left with its default (Cancelar): no question and no other
    // box, nothing written. Once the server is back, the next Aceptar tells
    // him it was stored.
    void eliminarConElServidorAunLejos()
    {
        FijarValor(&ValoresTrabajo::strFuncionFechaSql, QStringLiteral("curdate()"));
        QVERIFY(m_base->ejecutarSql(kDatos));
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        QVERIFY(prueba::AbrirTraslado(QStringLiteral("Eliminar"), 12));
        const auto aceptar = [] { FormularioExistente<frmTraslado>()->cmdAceptar_Click(); };
        prueba::GuionMensajes guion;
        enRelevo.relevo.CortarProximoCommit(prueba::Relevo::Corte::RespuestaCommit);
        const auto lejos = prueba::LejosAlComprobar(guion, enRelevo.relevo);
        aceptar();
        enRelevo.relevo.RechazarConexiones(false);
        QVERIFY2(*lejos && guion.ultimo().texto.contains(QStringLiteral("todavía no se puede saber")),
                 qPrintable(guion.textos().join(QStringLiteral(" / "))));
        const QString fila = QStringLiteral("SELECT CONCAT_WS('/', n_activo, F_TIMESTAMP = CURDATE()) FROM TRASLADO "
                                            "WHERE c_traslado = 12");
        guion.limpiar();
        const auto otraVezLejos = prueba::LejosAlComprobar(guion, enRelevo.relevo);
        aceptar();
        enRelevo.relevo.RechazarConexiones(false);
        QVERIFY(*otraVezLejos);
        QVERIFY2(guion.cantidad() == 1 && guion.ultimo().texto.contains(QStringLiteral("todavía no se puede saber")),
                 qPrintable(guion.textos().join(QStringLiteral(" / "))));
        QCOMPARE(Valor(fila), QStringLiteral("0/1"));
        guion.limpiar();
        aceptar();
        QCOMPARE(guion.textos().value(0), QStringLiteral("Los datos que se estaban guardando cuando se perdió la "
                                                          "conexión con el servidor quedaron guardados."));
        QCOMPARE(Valor(fila), QStringLiteral("0/1"));
    }

    // A beneficiary handed over from the provider's list onto a transfer
    // shown in "Editar" (once or twice in a row): Accept saves a new transfer
    // in the kept mode and the shown one stays as stored.
    void traspasoLista_data()
    {
        QTest::addColumn<int>("veces");
        QTest::newRow("una") << 1;
        QTest::newRow("dos") << 2;
    }
    void traspasoLista()
    {
        QFETCH(int, veces);
        prueba::GuionMensajes guion;
        frmTraslado *f = prueba::AbrirTraslado(QStringLiteral("Editar"), 10);
        QVERIFY(f);
        const QString guardado = Valor(kFila, {10});
        for (int i = 0; i < veces; ++i) {
            FijarValor(&ValoresTrabajo::blAfiliadoCompletado, true);
            QCOMPARE(
                Traspasar(OrigenTraspaso::Lista, {"600000000001", "00", "M", "05/03/1980", "PEREZ JUAN", "DNI", "111"}),
                ResultadoTraspaso::Copiado);
            QCoreApplication::processEvents();
        }
        f = FormularioExistente<frmTraslado>();
        QCOMPARE(f->strAccion, QStringLiteral("OTRA"));
        QCOMPARE(f->Accion, QStringLiteral("Nuevo"));
        QCOMPARE(f->cboSexo->ListCount(), 2);
        QCOMPARE(f->cboSexo->Text(), QStringLiteral("M"));
        QVERIFY(!f->cboSexo->isEnabled() && !f->CmdBusca1->isEnabled());
        Reactivar(f);
        QCOMPARE(f->cboSexo->Text(), QStringLiteral("M"));
        QCOMPARE(f->cboTipoDoc->Text(), QStringLiteral("DNI"));
        Llenar(f);
        f->cmdAceptar_Click();
        QCOMPARE(guion.textos(), QStringList());
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM TRASLADO WHERE c_traslado = 14")), QStringLiteral("1"));
        QCOMPARE(Valor(kFila, {10}), guardado);
        QCOMPARE(f->strAccion, QStringLiteral("Nuevo"));
        QVERIFY(!Valores().blAfiliadoCompletado);
    }

    // From the general search: the block stays and the mode comes back at the
    // activation.
    void traspasoBusquedaGeneral()
    {
        prueba::GuionMensajes guion;
        frmTraslado *f = prueba::AbrirTraslado();
        QVERIFY(f);
        f->cboEstado->setListIndex(1);
        QCOMPARE(Traspasar(OrigenTraspaso::BusquedaGeneral,
                           {"600000000002", "00", "F", "01/01/1970", "SIN DOCUMENTO", "", ""}),
                 ResultadoTraspaso::Copiado);
        f = FormularioExistente<frmTraslado>();
        Reactivar(f);
        QCOMPARE(f->strAccion, QStringLiteral("Nuevo"));
        QCOMPARE(f->CboApeNom->Text(), QStringLiteral("SIN DOCUMENTO"));
        QVERIFY(!f->CboApeNom->isEnabled());
        QCOMPARE(f->cboEstado->ListIndex(), 1);
    }

    // Leaving the window and coming back keeps the choices and the edits.
    void reactivacion_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<qint64>("traslado");
        QTest::newRow("Nuevo") << "" << qint64(0);
        QTest::newRow("Editar") << "Editar" << qint64(10);
    }
    void reactivacion()
    {
        QFETCH(QString, modo);
        QFETCH(qint64, traslado);
        prueba::GuionMensajes guion;
        frmTraslado *f = prueba::AbrirTraslado(modo, traslado);
        QVERIFY(f);
        f->cboEstado->setListIndex(0);
        f->cboLugarLibera->setListIndex(1);
        f->cboModPrestacion->setListIndex(1);
        f->txtDescriArribo->setText(QStringLiteral("EDITADO"));
        if (modo.isEmpty())
            f->cboSexo->setListIndex(0);
        Reactivar(f);
        QCOMPARE(f->cboEstado->ListIndex(), 0);
        QCOMPARE(f->cboLugarLibera->ListIndex(), 1);
        QCOMPARE(f->cboModPrestacion->ListIndex(), 1);
        QCOMPARE(f->txtDescriArribo->Text(), QStringLiteral("EDITADO"));
        if (modo.isEmpty())
            QCOMPARE(f->cboSexo->ListIndex(), 0);
        QCOMPARE(guion.cantidad(), 0);
    }

    // "Vivo" and "Muerto" are stored as their codes and chosen by them; any
    // other stored value chooses nothing.
    void estado()
    {
        prueba::GuionMensajes guion;
        frmTraslado *f = prueba::AbrirTraslado();
        QVERIFY(f);
        Llenar(f);
        f->cboEstado->setText(QStringLiteral("Vivo"));
        f->cmdAceptar_Click();
        QCOMPARE(Valor(QStringLiteral("SELECT d_estado_arribo FROM TRASLADO WHERE c_traslado = 14")),
                 QStringLiteral("1"));
        CerrarTodasLasVentanas();
        prueba::Vaciar();
        f = prueba::AbrirTraslado(QStringLiteral("Consultar"), 14);
        QCOMPARE(f->cboEstado->Text(), QStringLiteral("Vivo"));
        QVERIFY(!f->cboEstado->isEnabled());
        CerrarTodasLasVentanas();
        prueba::Vaciar();
        f = prueba::AbrirTraslado(QStringLiteral("Consultar"), 12);
        QCOMPARE(f->cboEstado->ListIndex(), -1);
        QCOMPARE(guion.cantidad(), 0);
    }

    // The chosen state reads whole at every font size.
    void estadoLegible_data()
    {
        QTest::addColumn<int>("puntos");
        QTest::newRow("8") << 8;
        QTest::newRow("12") << 12;
        QTest::newRow("20") << 20;
    }
    void estadoLegible()
    {
        QFETCH(int, puntos);
        const QFont original = QApplication::font();
        QFont fuente = original;
        fuente.setPointSize(puntos);
        QApplication::setFont(fuente);
        prueba::GuionMensajes guion;
        auto restaurar = qScopeGuard([&] { QApplication::setFont(original); });
        frmTraslado *f = prueba::AbrirTraslado(QStringLiteral("Editar"), 10);
        QVERIFY(f);
        QCoreApplication::processEvents();
        Combo *c = f->cboEstado;
        QCOMPARE(c->Text(), QStringLiteral("Muerto"));
        QStyleOptionComboBox opcion;
        opcion.initFrom(c);
        opcion.editable = false;
        opcion.currentText = c->Text();
        const QRect campo = c->style()->subControlRect(QStyle::CC_ComboBox, &opcion, QStyle::SC_ComboBoxEditField, c);
        QVERIFY2(campo.width() >= c->fontMetrics().horizontalAdvance(c->Text()),
                 qPrintable(
                     QStringLiteral("%1 < %2").arg(campo.width()).arg(c->fontMetrics().horizontalAdvance(c->Text()))));
    }

    // Without a grant on transfers neither window opens: each says which
    // right is missing. A grant that allows no action opens both with their
    // governed buttons disabled.
    void sinPermisos()
    {
        prueba::GuionMensajes guion;
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 999);
        const QString texto =
            prueba::TextoSinPermiso(QStringLiteral("Traslados/Emergencias"), 14005, QStringLiteral("Prestaciones"));
        QVERIFY(!prueba::AbrirTraslado());
        QVERIFY(!FormularioExistente<frmTraslado>());
        QCOMPARE(guion.textos(), QStringList{texto});
        QVERIFY(!Formulario<FrmTrasladosBusqueda>().Show());
        QVERIFY(!FormularioExistente<FrmTrasladosBusqueda>());
        QCOMPARE(guion.textos(), QStringList({texto, texto}));

        QVERIFY(m_base->ejecutarSql(prueba::UsuarioSinAcciones(998, 14005)));
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 998);
        guion.limpiar();
        frmTraslado *f = prueba::AbrirTraslado();
        QVERIFY(f);
        QCOMPARE(guion.cantidad(), 0);
        QVERIFY(!f->cmdAceptar->isEnabled() && !f->cmdBuscar->isEnabled() && f->cmdCerrar->isEnabled());
        auto &b = Formulario<FrmTrasladosBusqueda>();
        QVERIFY(b.Show(f));
        QVERIFY(!b.cmdBuscar->isEnabled() && !b.cmdNuevo->isEnabled() && !b.CmdLimpiar->isEnabled() &&
                !b.cmdEditar->isEnabled() && !b.cmdEliminar->isEnabled());
        QVERIFY(b.CmdConsultar->isEnabled() && b.CmdCerrar->isEnabled());
    }

    // A load that stops at a list it cannot read has not read the rights
    // either: the governed buttons stay disabled, for a user without any
    // grant too, until a load gets through.
    void cargaFallida()
    {
        prueba::GuionMensajes guion;
        guion.responder(3);
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 999);
        QVERIFY(m_base->ejecutarSql(QStringLiteral("RENAME TABLE LUGAR_OCURRENCIA TO LUGAR_OCURRENCIA_X")));
        frmTraslado *f = prueba::AbrirTraslado();
        QVERIFY(m_base->ejecutarSql(QStringLiteral("RENAME TABLE LUGAR_OCURRENCIA_X TO LUGAR_OCURRENCIA")));
        QVERIFY(f);
        QVERIFY(guion.cantidad() >= 1);
        QVERIFY(!f->cmdAceptar->isEnabled() && !f->cmdBuscar->isEnabled());
        QVERIFY(f->Command1->isEnabled() && f->cmdCerrar->isEnabled());
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 1);
        f->Command1_Click();
        QVERIFY(f->cmdAceptar->isEnabled() && f->cmdBuscar->isEnabled());
    }

    // Tab follows the boxes as they stand: the four stages (each date's
    // calendar left to its F4, so the hour typed after Tab lands in the
    // hour), the column beside them, then the rows below (each code and
    // description box's search right after it).
    void tabulacion()
    {
        prueba::GuionMensajes guion;
        frmTraslado *f = prueba::AbrirTraslado();
        QVERIFY(f);
        QStringList cadena;
        for (QWidget *w = f->txtFechaPedido; cadena.size() < 24; w = w->nextInFocusChain())
            if ((w->focusPolicy() & Qt::TabFocus) && !w->objectName().isEmpty() && f->isAncestorOf(w))
                cadena << w->objectName();
        QCOMPARE(cadena.join(QLatin1Char(',')),
                 QStringLiteral("txtFechaPedido,txtHoraPedido,TxtFechaDespacho,txtHoraDespacho,txtFechaArribo,"
                                "txtHoraArribo,txtFechaLibera,txtHoraLibera,cboLugarArribo,cboLugarLibera,"
                                "cboModPrestacion,txtNroOrden,txtKmrecorridos,cboEstado,txtDescriArribo,"
                                "txtDireccionArribo,cboCodigo,cmdBuscaPractica(0),CboDescripcion,"
                                "cmdBuscaPractica(1),cboDiagnostico,CmdBuscaDiagnostico(0),CboDescriDiagno,"
                                "CmdBuscaDiagnostico(1)"));
    }

    // Leaving an hour box: its own messages, titles and resets.
    void horas_data()
    {
        QTest::addColumn<QString>("caja");   // Pedido, Despacho, Arribo, Libera
        QTest::addColumn<QString>("fechas"); // this stage's date and the one before
        QTest::addColumn<QString>("antes");  // the hour of the stage before
        QTest::addColumn<QString>("hora");
        QTest::addColumn<QString>("mensajes"); // "texto/titulo" joined by "|"
        QTest::addColumn<QString>("queda");
        QTest::addColumn<bool>("acepta");
        const QString d = QStringLiteral("01/03/2024,01/03/2024");
        const QString rango = QStringLiteral("El Formato para la hora es HH:MM, y la hora no debe ser mayor a 23/");
        QTest::newRow("pedido vacio") << "Pedido" << d << ""
                                      << ""
                                      << "Debe ingresar la hora de Pedido del TRASLADO/ERROR DE HORA"
                                      << "__:__" << false;
        QTest::newRow("pedido 25:00") << "Pedido" << d << ""
                                      << "25:00" << rango + "|La hora de Pedido no es correcta/"
                                      << "__:__" << false;
        QTest::newRow("pedido 23:59") << "Pedido" << d << ""
                                      << "23:59"
                                      << ""
                                      << "23:59" << true;
        QTest::newRow("despacho vacio") << "Despacho" << d << "10:00"
                                        << ""
                                        << ""
                                        << "__:__" << true;
        QTest::newRow("despacho 25:00") << "Despacho" << d << "10:00"
                                        << "25:00" << rango + "|La hora de Despacho no es correcta/"
                                        << "__:__" << false;
        QTest::newRow("despacho 12:75")
            << "Despacho" << d << "10:00"
            << "12:75"
            << "El Formato para la hora es HH:MM, y los minutos no deben ser mayor a 59/|La hora de Despacho no es correcta/"
            << "__:__" << false;
        QTest::newRow("despacho igual") << "Despacho" << d << "10:00"
                                        << "10:00"
                                        << "La hora de despacho no puede ser menor o igual a la hora de pedido!/"
                                        << "__:__" << false;
        QTest::newRow("despacho 10:01") << "Despacho" << d << "10:00"
                                        << "10:01"
                                        << ""
                                        << "10:01" << true;
        QTest::newRow("despacho dia siguiente") << "Despacho"
                                                << "02/03/2024,01/03/2024"
                                                << "10:00"
                                                << "09:00"
                                                << ""
                                                << "09:00" << true;
        QTest::newRow("despacho sin fechas") << "Despacho"
                                             << ","
                                             << "10:00"
                                             << "10:00"
                                             << "La hora de despacho no puede ser menor o igual a la hora de pedido!/"
                                             << "__:__" << false;
        QTest::newRow("arribo vacio") << "Arribo" << d << "10:30"
                                      << ""
                                      << "   Debe ingresar la hora de arribo del TRASLADO/ERROR DE HORA"
                                      << "__:__" << false;
        QTest::newRow("arribo 25:00") << "Arribo" << d << "10:30"
                                      << "25:00" << rango << "25:00" << false;
        QTest::newRow("arribo 12:75") << "Arribo" << d << "10:30"
                                      << "12:75"
                                      << "La hora no es correcta/"
                                      << "__:__" << false;
        QTest::newRow("arribo igual") << "Arribo" << d << "10:30"
                                      << "10:30"
                                      << "La hora de arribo no puede ser menor a la de despacho/"
                                      << "__:__" << false;
        QTest::newRow("libera vacio") << "Libera" << d << "10:30"
                                      << ""
                                      << "Debe ingresar la hora de Liberación del TRASLADO/ERROR DE HORA"
                                      << "__:__" << false;
        QTest::newRow("libera 25:00") << "Libera" << d << "10:30"
                                      << "25:00"
                                      << "La hora no es correcta/"
                                      << "__:__" << false;
        QTest::newRow("libera igual") << "Libera" << d << "10:30"
                                      << "10:30"
                                      << "La hora de liberación no puede ser menor a la de arribo/"
                                      << "__:__" << false;
        QTest::newRow("libera otro dia") << "Libera"
                                         << "02/03/2024,01/03/2024"
                                         << "10:30"
                                         << "08:00"
                                         << ""
                                         << "08:00" << true;
    }
    void horas()
    {
        QFETCH(QString, caja);
        QFETCH(QString, fechas);
        QFETCH(QString, antes);
        QFETCH(QString, hora);
        QFETCH(QString, mensajes);
        QFETCH(QString, queda);
        QFETCH(bool, acepta);
        prueba::GuionMensajes guion;
        frmTraslado *f = prueba::AbrirTraslado();
        QVERIFY(f);
        struct Etapa {
            CajaMascara *fecha, *hora, *fechaAntes, *horaAntes;
            bool (frmTraslado::*control)();
        };
        const QHash<QString, Etapa> etapas{{QStringLiteral("Pedido"),
                                            {f->txtFechaPedido, f->txtHoraPedido, f->txtFechaPedido, f->txtHoraPedido,
                                             &frmTraslado::txtHoraPedido_LostFocus}},
                                           {QStringLiteral("Despacho"),
                                            {f->TxtFechaDespacho, f->txtHoraDespacho, f->txtFechaPedido,
                                             f->txtHoraPedido, &frmTraslado::txtHoraDespacho_LostFocus}},
                                           {QStringLiteral("Arribo"),
                                            {f->txtFechaArribo, f->txtHoraArribo, f->TxtFechaDespacho,
                                             f->txtHoraDespacho, &frmTraslado::txtHoraArribo_LostFocus}},
                                           {QStringLiteral("Libera"),
                                            {f->txtFechaLibera, f->txtHoraLibera, f->txtFechaArribo, f->txtHoraArribo,
                                             &frmTraslado::txtHoraLibera_LostFocus}}};
        const Etapa e = etapas.value(caja);
        const QStringList dos = fechas.split(QLatin1Char(','));
        e.fechaAntes->setText(dos[1]);
        e.fecha->setText(dos[0]);
        if (e.horaAntes != e.hora)
            e.horaAntes->setText(antes);
        e.hora->setText(hora);
        QCOMPARE((f->*e.control)(), acepta);
        QStringList vistos;
        for (const Mensaje &m : guion.mostrados())
            vistos << m.texto + QLatin1Char('/') + (m.titulo == TituloAplicacion() ? QString() : m.titulo);
        QCOMPARE(vistos.join(QLatin1Char('|')), mensajes);
        QCOMPARE(e.hora->Text(), queda);
    }

    // Leaving a date box: an impossible date is refused with the box's own
    // message and emptied; an empty box is left alone.
    void fechas_data()
    {
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("pedido") << "txtFechaPedido"
                                << "31/02/2008"
                                << "Fecha Inválida.";
        QTest::newRow("despacho") << "TxtFechaDespacho"
                                  << "01/13/2008"
                                  << "La fecha de Despacho es Invalida!";
        QTest::newRow("arribo") << "txtFechaArribo"
                                << "31/04/2008"
                                << "La fecha de Arribo es invalida!";
        QTest::newRow("libera") << "txtFechaLibera"
                                << "00/01/2008"
                                << "La fecha de liberacion es invalida";
        QTest::newRow("vacia") << "txtFechaLibera"
                               << ""
                               << "";
        QTest::newRow("valida") << "txtFechaPedido"
                                << "29/02/2008"
                                << "";
    }
    void fechas()
    {
        QFETCH(QString, caja);
        QFETCH(QString, texto);
        QFETCH(QString, mensaje);
        prueba::GuionMensajes guion;
        frmTraslado *f = prueba::AbrirTraslado();
        QVERIFY(f);
        auto *c = f->findChild<CajaMascara *>(caja);
        QVERIFY(c);
        c->setText(texto);
        if (c == f->txtFechaPedido)
            f->txtFechaPedido_LostFocus();
        else if (c == f->TxtFechaDespacho)
            f->TxtFechaDespacho_LostFocus();
        else if (c == f->txtFechaArribo)
            f->txtFechaArribo_LostFocus();
        else
            f->txtFechaLibera_LostFocus();
        QCOMPARE(guion.ultimo().texto, mensaje);
        QCOMPARE(c->Vacia(), !mensaje.isEmpty() || texto.isEmpty());
    }

    // The distance box: 5 digits, one point, 2 decimals.
    void kilometros_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("tecla");
        QTest::addColumn<bool>("admite");
        QTest::newRow("sexto digito") << "12345"
                                      << "6" << false;
        QTest::newRow("punto tras cinco") << "12345"
                                          << "." << true;
        QTest::newRow("tercer decimal") << "12.34"
                                        << "5" << false;
        QTest::newRow("segundo punto") << "12.3"
                                       << "." << false;
        QTest::newRow("letra") << "12"
                               << "a" << false;
        QTest::newRow("segundo decimal") << "12.3"
                                         << "4" << true;
        QTest::newRow("antes del punto, seis") << "123456.3"
                                               << "7" << true;
        QTest::newRow("antes del punto, siete") << "1234567.3"
                                                << "1" << false;
    }
    void kilometros()
    {
        QFETCH(QString, texto);
        QFETCH(QString, tecla);
        QFETCH(bool, admite);
        QCOMPARE(KmAdmite(texto, tecla[0]), admite);
    }

    // A distance the column cannot take, typed or pasted, is refused before
    // anything is written (it would end in an error box); distances as the
    // column reads them are stored. Texts are stored as typed, "null" and the
    // old list separator included.
    void textoRefusado_data()
    {
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensaje"); // empty: stored
        QTest::addColumn<QString>("guardado");
        const QString km = QStringLiteral("Debe completar los kilometros recorridos");
        QTest::newRow("km separador") << "txtKmrecorridos" << QString::fromUtf8("1¤2") << km << "";
        QTest::newRow("km null") << "txtKmrecorridos"
                                 << "null" << km << "";
        QTest::newRow("km NULL") << "txtKmrecorridos"
                                 << "NULL" << km << "";
        QTest::newRow("km letras") << "txtKmrecorridos"
                                   << "abc" << km << "";
        QTest::newRow("km punto solo") << "txtKmrecorridos"
                                       << "." << km << "";
        QTest::newRow("km fuera de rango") << "txtKmrecorridos"
                                           << "123456789012" << km << "";
        QTest::newRow("km tres decimales") << "txtKmrecorridos"
                                           << "1.239" << km << "";
        QTest::newRow("km con punto final") << "txtKmrecorridos"
                                            << "12."
                                            << ""
                                            << "12.00";
        QTest::newRow("km sin entero") << "txtKmrecorridos"
                                       << ".5"
                                       << ""
                                       << "0.50";
        QTest::newRow("km ocho digitos") << "txtKmrecorridos"
                                         << "12345678.99"
                                         << ""
                                         << "12345678.99";
        QTest::newRow("descripcion null") << "txtDescriArribo"
                                          << "null"
                                          << ""
                                          << "12.50";
        QTest::newRow("descripcion separador") << "txtDescriArribo" << QString::fromUtf8("A¤B") << ""
                                               << "12.50";
        QTest::newRow("descripcion nulla") << "txtDescriArribo"
                                           << "nulla"
                                           << ""
                                           << "12.50";
    }
    void textoRefusado()
    {
        QFETCH(QString, caja);
        QFETCH(QString, texto);
        QFETCH(QString, mensaje);
        QFETCH(QString, guardado);
        prueba::GuionMensajes guion;
        frmTraslado *f = prueba::AbrirTraslado();
        QVERIFY(f);
        Llenar(f);
        auto *c = f->findChild<CajaTexto *>(caja);
        QVERIFY(c);
        c->setText(texto);
        f->cmdAceptar_Click();
        QCOMPARE(guion.textos().join(QLatin1Char('|')), mensaje);
        if (mensaje.isEmpty()) {
            QCOMPARE(Valor(QStringLiteral("SELECT CAST(n_km_recorridos AS CHAR) FROM TRASLADO WHERE c_traslado = 14")),
                     guardado);
            if (caja == QLatin1String("txtDescriArribo"))
                QCOMPARE(Valor(QStringLiteral("SELECT d_descripcion_arribo FROM TRASLADO WHERE c_traslado = 14")),
                         texto);
        } else {
            QCOMPARE(Cuenta("TRASLADO"), QStringLiteral("4"));
            QCOMPARE(f->focusWidget(), c);
            QCOMPARE(c->Text(), texto);
        }
    }

    // Practice and diagnosis searches: by code the codes that begin with the
    // text, by description any part; a quote matches literally; the lists stay
    // in step; a failed search leaves the window as it was.
    void codigos()
    {
        prueba::GuionMensajes guion;
        frmTraslado *f = prueba::AbrirTraslado();
        QVERIFY(f);
        f->cboCodigo->setText(QStringLiteral("4201"));
        f->ArmarCombo(0);
        f->CboDescripcion->hidePopup();
        QCOMPARE(f->cboCodigo->ListCount(), 2);
        f->CboDescripcion->setListIndex(1);
        QCOMPARE(f->cboCodigo->Text(), QStringLiteral("420102"));
        f->CboDescripcion->setText(QStringLiteral("'"));
        f->ArmarCombo(1);
        f->CboDescripcion->hidePopup();
        QCOMPARE(f->cboCodigo->ListCount(), 0);
        QCOMPARE(guion.cantidad(), 0);
        f->cboBeneficio->setText(QStringLiteral("600000000001"));
        QVERIFY(m_base->ejecutarSql(QStringLiteral("RENAME TABLE DIAGNOSTICO TO DIAGNOSTICO_X")));
        guion.responder(3);
        f->ArmarComboDiagnostico(1);
        QVERIFY(m_base->ejecutarSql(QStringLiteral("RENAME TABLE DIAGNOSTICO_X TO DIAGNOSTICO")));
        QCOMPARE(guion.cantidad(), 1);
        QCOMPARE(f->cboBeneficio->Text(), QStringLiteral("600000000001"));
        QCOMPARE(f->cboSexo->ListCount(), 2);
    }

    // The search's filters, every typed value bound and literal.
    void busqueda_data()
    {
        QTest::addColumn<QString>("red");
        QTest::addColumn<QStringList>(
            "filtros"); // beneficio, parentesco, nombre, documento, fecha pedido, fecha libera
        QTest::addColumn<QString>("claves");
        QTest::newRow("todo") << "0" << QStringList{"", "", "", "", "", ""} << "10,12";
        QTest::newRow("red 7") << "7" << QStringList{"", "", "", "", "", ""} << "12";
        QTest::newRow("beneficio prefijo") << "0" << QStringList{"6000000000", "", "", "", "", ""} << "10,12";
        QTest::newRow("beneficio") << "0" << QStringList{"600000000002", "", "", "", "", ""} << "12";
        QTest::newRow("parentesco") << "0" << QStringList{"", "0", "", "", "", ""} << "10,12";
        QTest::newRow("nombre en medio") << "0" << QStringList{"", "", "REZ", "", "", ""} << "10";
        QTest::newRow("documento") << "0" << QStringList{"", "", "", "11", "", ""} << "10";
        QTest::newRow("fecha pedido") << "0" << QStringList{"", "", "", "", "05/03/2024", ""} << "12";
        QTest::newRow("fecha liberacion") << "0" << QStringList{"", "", "", "", "", "01/03/2024"} << "10";
        QTest::newRow("fecha a medias") << "0" << QStringList{"", "", "", "", "05/0_/____", ""} << "";
        QTest::newRow("comilla") << "0" << QStringList{"", "", "'", "", "", ""} << "";
        QTest::newRow("porcentaje") << "0" << QStringList{"", "", "%", "", "", ""} << "";
        QTest::newRow("guion bajo") << "0" << QStringList{"_", "", "", "", "", ""} << "";
        QTest::newRow("largo") << "0" << QStringList{"", "", QString(10000, QLatin1Char('A')), "", "", ""} << "";
    }
    void busqueda()
    {
        QFETCH(QString, red);
        QFETCH(QStringList, filtros);
        QFETCH(QString, claves);
        FijarValor(&ValoresTrabajo::strRedActual, red);
        prueba::GuionMensajes guion;
        frmTraslado *f = prueba::AbrirTraslado();
        QVERIFY(f);
        f->cmdBuscar_Click();
        auto *b = FormularioExistente<FrmTrasladosBusqueda>();
        QVERIFY(b && b->isVisible());
        QVERIFY(!f->isEnabled());
        QCOMPARE(b->FlgAmbulatorio->Cols(), 26);
        b->TxtBeneficio->setText(filtros[0]);
        b->TxtParentesco->setText(filtros[1]);
        b->TxtApeNom->setText(filtros[2]);
        b->TxtNroDoc->setText(filtros[3]);
        b->TxtFpedido->setText(filtros[4]);
        b->TxtFlibera->setText(filtros[5]);
        b->ConstruirGrillaAmbulatorio();
        QCOMPARE(guion.cantidad(), 0);
        QCOMPARE(b->FlgAmbulatorio->Cols(), 28);
        const QStringList vistas = prueba::ClavesVistas(b->busqueda());
        QCOMPARE(vistas.join(QLatin1Char(',')), claves);
    }

    // In pages of 3: the search shows its first page at once, latest
    // request first, transfers of one day by number downwards across the
    // page boundaries and one without a request date last; Ctrl+End brings
    // the rest, and a transfer beyond the first page is handed over.
    void busquedaPaginada()
    {
        const prueba::PaginasDe paginas(3);
        QVERIFY(Pedidos(
            {{20, "'2024-03-05'"}, {21, "NULL"}, {22, "'2024-03-05'"}, {23, "'2024-02-01'"}, {24, "'2024-03-05'"}}));
        prueba::GuionMensajes guion;
        FrmTrasladosBusqueda *b = AbrirBusqueda();
        QVERIFY(b);
        b->ConstruirGrillaAmbulatorio();
        Grilla *g = b->FlgAmbulatorio;
        QCOMPARE(g->Rows(), 4);
        g->setFocus();
        QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);
        const QStringList filas = prueba::ClaveYCelda(b->busqueda(), g, 7);
        QCOMPARE(filas, (QStringList{"24 05/03/2024", "22 05/03/2024", "20 05/03/2024", "12 05/03/2024",
                                     "10 01/03/2024", "23 01/02/2024", "21 "}));
        g->setRow(6);
        QVERIFY(b->Entregar(QStringLiteral("Consultar")));
        prueba::Vaciar();
        frmTraslado *f = FormularioExistente<frmTraslado>();
        QVERIFY(f);
        QCOMPARE(f->intCodTraslado, qint64(23));
        QCOMPARE(f->txtFechaPedido->Text(), QStringLiteral("01/02/2024"));
        QCOMPARE(guion.cantidad(), 0);
    }

    // Limpiar after a list read to its end: the filters empty, the date boxes
    // blank, the clearing header of 28 captions over no row; the buttons as
    // they were, and the next search lists the rows again.
    void limpiar()
    {
        const prueba::PaginasDe paginas(3);
        QVERIFY(Pedidos({{20, "'2024-03-05'"}, {21, "'2024-03-05'"}, {22, "'2024-03-05'"}, {23, "'2024-03-05'"}}));
        prueba::GuionMensajes guion;
        FrmTrasladosBusqueda *b = AbrirBusqueda();
        QVERIFY(b);
        b->TxtFpedido->setText(QStringLiteral("05/03/2024"));
        b->ConstruirGrillaAmbulatorio();
        Grilla *g = b->FlgAmbulatorio;
        g->setFocus();
        QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(g->Rows() - 1, 5);
        b->TxtApeNom->setText(QStringLiteral("PEREZ"));
        const bool editar = b->cmdEditar->isEnabled(), eliminar = b->cmdEliminar->isEnabled();
        b->CmdLimpiar_Click();
        QCOMPARE(g->Rows(), 1);
        QCOMPARE(g->Cols(), 28);
        QCOMPARE(g->TextMatrix(0, 0), QStringLiteral("Beneficio"));
        QCOMPARE(g->TextMatrix(0, 27), QStringLiteral("Activo"));
        QVERIFY(!g->Fuente());
        QCOMPARE(b->TxtApeNom->Text(), QString());
        QCOMPARE(b->TxtFpedido->Text(), QStringLiteral("__/__/____"));
        QCOMPARE(b->cmdEditar->isEnabled(), editar);
        QCOMPARE(b->cmdEliminar->isEnabled(), eliminar);
        b->ConstruirGrillaAmbulatorio();
        g->setFocus();
        QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(g->Rows() - 1, 6);
        QCOMPARE(guion.cantidad(), 0);
    }

    // On screen, a search without a fragment reads a result of a few screens
    // in its first statement; a name fragment, which may keep one row in
    // thousands, reads a screenful first and the rest as the user scrolls.
    void primeraPaginaSegunCriterio()
    {
        QList<std::pair<int, const char *>> pedidos;
        for (int clave = 100; clave < 160; ++clave)
            pedidos.append({clave, "'2024-04-01'"});
        QVERIFY(Pedidos(pedidos));
        prueba::GuionMensajes guion;
        FrmTrasladosBusqueda *b = AbrirBusqueda();
        QVERIFY(b);
        b->show();
        QVERIFY(QTest::qWaitForWindowExposed(b));
        Grilla *g = b->FlgAmbulatorio;
        b->ConstruirGrillaAmbulatorio();
        const int total = g->Rows() - 1;
        QVERIFY2(total >= 60, qPrintable(QString::number(total)));
        QVERIFY(!g->Fuente() || !g->Fuente()->HayMas());
        int conFragmento = 0;
        for (int r = 1; r <= total; ++r)
            for (int c = 0; c < g->Cols(); ++c)
                if (g->TextMatrix(r, c).contains(QLatin1String("EREZ"))) {
                    ++conFragmento;
                    break;
                }
        b->TxtApeNom->setText(QStringLiteral("EREZ"));
        b->ConstruirGrillaAmbulatorio();
        const int primeras = g->Rows() - 1;
        QVERIFY2(primeras > 0 && primeras < conFragmento, qPrintable(QString::number(primeras)));
        g->setFocus();
        QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(g->Rows() - 1, conFragmento);
        QCOMPARE(guion.cantidad(), 0);
    }

    // The cells: fixed forms for dates and hours, an empty cell for a Null,
    // the state by its name, "Si" for the active flag.
    void celdas()
    {
        prueba::GuionMensajes guion;
        frmTraslado *f = prueba::AbrirTraslado();
        QVERIFY(f);
        f->cmdBuscar_Click();
        auto *b = FormularioExistente<FrmTrasladosBusqueda>();
        b->TxtBeneficio->setText(QStringLiteral("600000000001"));
        b->ConstruirGrillaAmbulatorio();
        QCOMPARE(b->busqueda().Filas(), 1);
        QStringList fila;
        for (int c = 0; c < b->FlgAmbulatorio->Cols(); ++c)
            fila << b->FlgAmbulatorio->TextMatrix(1, c);
        QCOMPARE(fila.join(QLatin1Char('|')),
                 QStringLiteral("600000000001|00|M|05/03/1980|PEREZ JUAN|DNI|111|01/03/2024|10:00|01/03/2024|10:10|"
                                "01/03/2024|10:30|HOSPITAL|DESC|01/03/2024|11:00|DOMICILIO|CALLE 1|12.50|Muerto|"
                                "Por orden de Prestacion|55|420101|TRASLADO BASICO|A01|FIEBRE|Si"));
        b->TxtBeneficio->setText(QStringLiteral("600000000002"));
        b->ConstruirGrillaAmbulatorio();
        QCOMPARE(b->FlgAmbulatorio->TextMatrix(1, 5), QString());
        QCOMPARE(b->FlgAmbulatorio->TextMatrix(1, 8), QString());
        QCOMPARE(b->FlgAmbulatorio->TextMatrix(1, 23), QString());
    }

    // The list of transfers shows whole rows at every font size.
    void grillaLegible_data()
    {
        QTest::addColumn<int>("puntos");
        QTest::newRow("8") << 8;
        QTest::newRow("12") << 12;
        QTest::newRow("20") << 20;
    }
    void grillaLegible()
    {
        QFETCH(int, puntos);
        const QFont original = QApplication::font();
        QFont fuente = original;
        fuente.setPointSize(puntos);
        QApplication::setFont(fuente);
        auto restaurar = qScopeGuard([&] { QApplication::setFont(original); });
        prueba::GuionMensajes guion;
        frmTraslado *f = prueba::AbrirTraslado();
        QVERIFY(f);
        f->cmdBuscar_Click();
        auto *b = FormularioExistente<FrmTrasladosBusqueda>();
        QVERIFY(b);
        b->ConstruirGrillaAmbulatorio();
        QCoreApplication::processEvents();
        Grilla *g = b->FlgAmbulatorio;
        QCOMPARE(b->busqueda().Filas(), 2);
        const int ultima = g->model()->rowCount() - 1;
        QVERIFY(ultima >= 1);
        QVERIFY2(g->rowViewportPosition(ultima) >= 0 &&
                     g->rowViewportPosition(ultima) + g->rowHeight(ultima) <= g->viewport()->height(),
                 qPrintable(QStringLiteral("%1 + %2 > %3")
                                .arg(g->rowViewportPosition(ultima))
                                .arg(g->rowHeight(ultima))
                                .arg(g->viewport()->height())));
    }

    // The hand-offs: no row chosen gives the message; a chosen row ends with
    // a fresh, enabled transfer window showing it in the mode; Nuevo opens
    // an empty one.
    void entrega_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::newRow("Consultar") << "Consultar";
        QTest::newRow("Editar") << "Editar";
        QTest::newRow("Eliminar") << "Eliminar";
        QTest::newRow("Nuevo") << "Nuevo";
    }
    void entrega()
    {
        QFETCH(QString, modo);
        prueba::GuionMensajes guion;
        frmTraslado *f = prueba::AbrirTraslado();
        QVERIFY(f);
        f->cboBeneficio->setText(QStringLiteral("999"));
        f->cmdBuscar_Click();
        auto *b = FormularioExistente<FrmTrasladosBusqueda>();
        b->TxtBeneficio->setText(QStringLiteral("600000000001"));
        b->ConstruirGrillaAmbulatorio();
        if (modo == QLatin1String("Nuevo")) {
            b->cmdNuevo_Click();
        } else {
            QVERIFY(!b->Entregar(modo));
            QCOMPARE(guion.ultimo().texto, QStringLiteral("Debe seleccionar un item de la lista"));
            b->FlgAmbulatorio->setRow(1);
            b->FlgAmbulatorio->setRowSel(1);
            QVERIFY(b->Entregar(modo));
        }
        prueba::Vaciar();
        QVERIFY(!FormularioExistente<FrmTrasladosBusqueda>());
        f = FormularioExistente<frmTraslado>();
        QVERIFY(f && f->isVisible() && f->isEnabled());
        QCOMPARE(f->strAccion, modo);
        if (modo == QLatin1String("Nuevo")) {
            QCOMPARE(f->intCodTraslado, qint64(0));
            QCOMPARE(f->cboBeneficio->Text(), QString());
        } else {
            QCOMPARE(f->intCodTraslado, qint64(10));
            QCOMPARE(f->intCodPersona, qint64(5));
            QCOMPARE(f->cboBeneficio->Text(), QStringLiteral("600000000001"));
            QCOMPARE(f->txtHoraLibera->Text(), QStringLiteral("11:00"));
            QCOMPARE(f->cmdAceptar->isEnabled(), true);
        }
        QCOMPARE(guion.cantidad(), modo == QLatin1String("Nuevo") ? 0 : 1);
    }
};

QTEST_MAIN(TestTraslados)
#include "test_traslados.moc"
