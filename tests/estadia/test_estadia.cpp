// What both kinds of stay share: the pieces of the stay base checked without
// a window (the order-number rule, the Aceptar checks, a date column from its
// box), and the runs both stay windows answer alike, one table over the two
// kinds. What a kind does its own way stays in its own program.

#include "beneficiaries/ventanasbeneficiarios.h"
#include "core/conexion.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/combo.h"
#include "core/ui/grilla.h"
#include "core/ui/ventanaspornombre.h"
#include "core/valores.h"
#include "services/inpatient/datosinternacion.h"
#include "services/inpatient/frmprestacionesinternacionabm.h"
#include "services/inpatient/frmprestacionesinternacionbusqueda.h"
#include "services/psych_inpatient/datosinternacionpsi.h"
#include "services/psych_inpatient/frmpsiquiatriainternacionabm.h"
#include "services/psych_inpatient/frmpsiquiatriainternacionbusqueda.h"
#include "services/shared/reglaorden.h"
#include "services/stay/aceptarestadia.h"
#include "services/stay/datosestadia.h"
#include "tests/support/almismotiempo.h"
#include "tests/support/arranque.h"
#include "tests/support/asignacion.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/clavesvistas.h"
#include "tests/support/commitcortado.h"
#include "tests/support/estadias.h"
#include "tests/support/guion.h"
#include "tests/support/paginas.h"
#include "tests/support/registroservicio.h"
#include "tests/support/textostipeados.h"
#include "tests/support/ventanas.h"

#include <QMainWindow>
#include <QPushButton>
#include <QtTest>

using namespace vrd;
using vrd::prueba::Avisos;
using vrd::prueba::Textos;

namespace {

// Beneficiaries 600000000001/00 and 600000000002/00, and stay 10 of provider
// 5 at point of care 1 in each kind's table.
const QString kBase =
    QStringLiteral("DELETE FROM INTERNACION; DELETE FROM INTERNACIONPSI; DELETE FROM AFILIADO;"
                   "DELETE FROM PERSONA; DELETE FROM BENEFICIO;") +
    prueba::kAfiliadosPerezYDangelo +
    QStringLiteral("INSERT INTO INTERNACION (c_internacion, id_red, c_prestador, c_boca_atencion, "
                   "id_modalidad_presta, id_beneficio, id_parentesco, n_nro_historia_clinica, "
                   "id_tipo_internacion, f_fecha_ingreso, d_hora_ingreso, d_hora_egreso, m_autopsia, "
                   "n_dias_uti, n_dias_uce, n_dias_piso, n_dias_guardia, n_activo) VALUES "
                   "(10, NULL, 5, 1, 1, '600000000001', '00', 55, 1, '2024-03-01', '08:00', '00:00', 0, 0, 0, "
                   "0, 0, 1);"
                   "INSERT INTO INTERNACIONPSI (c_internacion, id_red, c_prestador, c_boca_atencion, "
                   "id_modalidad_presta, id_beneficio, id_parentesco, n_nro_historia_clinica, "
                   "id_tipo_internacion, f_fecha_ingreso, d_hora_ingreso, d_hora_egreso, n_activo) VALUES "
                   "(10, NULL, 5, 1, 1, '600000000001', '00', 55, 5, '2024-03-01', '08:00', '00:00', 1)");

template <class F>
VentanaEstadia *Abrir()
{
    return prueba::AbrirRegistro<F>();
}

template <class F>
VentanaEstadia *Abierta()
{
    return FormularioExistente<F>();
}

template <class F>
VentanaEstadia &Instancia()
{
    return Formulario<F>();
}

// A kind of stay as these runs drive it.
struct Clase {
    VentanaEstadia *(*abrir)();
    VentanaEstadia *(*abierta)();
    VentanaEstadia &(*instancia)();
    const char *tipoInternacion; // one of the kind's stay types
    const char *tabulacion;      // the first six stops of the Tab order
    const char *tabla;           // the stays' table
};

const Clase kInternacion{Abrir<frmPrestacionesInternacionABM>,
                         Abierta<frmPrestacionesInternacionABM>,
                         Instancia<frmPrestacionesInternacionABM>,
                         "Quirurgica",
                         "cboBeneficio,TxtParentesco,cboSexo,TxtFechaAlt,CboApeNom,cboTipoDoc",
                         "INTERNACION"};
const Clase kPsiquiatria{Abrir<frmPsiquiatriaInternacionABM>,
                         Abierta<frmPsiquiatriaInternacionABM>,
                         Instancia<frmPsiquiatriaInternacionABM>,
                         "Hospital de Dia",
                         "cboBeneficio,TxtParentesco,cboSexo,TxtFechaAlt,CboApeNom,cboTipoDoc",
                         "INTERNACIONPSI"};

const Clase &DeClase(bool psiquiatria)
{
    return psiquiatria ? kPsiquiatria : kInternacion;
}

// A kind of stay by its types, for the runs that reach the kind's own members:
// its window, search and values, the save of an edit, how the kind's stored
// stay is opened for editing, and the rows and captions the runs differ in.
struct TipoInternacion {
    using F = frmPrestacionesInternacionABM;
    using B = frmPrestacionesInternacionBusqueda;
    using Datos = DatosInternacion;
    static constexpr bool psiquiatria = false;
    static constexpr const char *tabla = "INTERNACION";

    static bool GuardarEditada(Conexion &con, const Datos &d, qint64 clave, ResultadoEstadia *r)
    {
        return GuardarInternacionEditada(con, d, clave, r);
    }

    // The stay loaded as the search loads it, then readied for editing.
    static F *AbrirEstadia(qint64 clave) { return prueba::CargarEstadia<F, B>(clave); }

    // Stays 21 and 22 of patient 600000000001/00, discharged 05/01 and 25/01/2024.
    static inline const QString kMismoPaciente = QStringLiteral(
        "DELETE FROM INTERNACION WHERE c_internacion IN (21, 22);"
        "INSERT INTO INTERNACION (c_internacion, c_prestador, c_boca_atencion, id_modalidad_presta, "
        "id_beneficio, id_parentesco, f_fecha_ingreso, d_hora_ingreso, f_fecha_egreso, d_hora_egreso, "
        "m_autopsia, n_dias_uti, n_dias_uce, n_dias_piso, n_dias_guardia, n_activo) VALUES "
        "(21, 5, 1, 1, '600000000001', '00', '2024-01-02', '08:00', '2024-01-05', '08:00', 0, 0, 0, 0, 0, 1),"
        "(22, 5, 1, 1, '600000000001', '00', '2024-01-20', '08:00', '2024-01-25', '08:00', 0, 0, 0, 0, 0, 1)");

    // Stays 11 (discharged, inactive), 12 (network 3), 13 (another provider)
    // and 14 (another point of care).
    static inline const QString kBusqueda =
        QStringLiteral("INSERT INTO INTERNACION (c_internacion, id_red, c_prestador, c_boca_atencion, id_beneficio, "
                       "id_parentesco, f_fecha_ingreso, d_hora_ingreso, f_fecha_egreso, n_activo) VALUES "
                       "(11, NULL, 5, 1, '600000000002', '00', '2024-01-10', '08:00', '2024-01-20', 0),"
                       "(12, 3, 5, 1, '600000000001', '00', '2024-04-10', '08:00', NULL, 1),"
                       "(13, NULL, 6, 1, '600000000002', '00', '2024-01-10', '08:00', NULL, 1),"
                       "(14, NULL, 5, 2, '600000000002', '00', '2024-01-10', '08:00', NULL, 1)");
    static inline const QString kCantidad = QStringLiteral("Cantidad de  Internaciones: ");
    // The list's columns before and after a search.
    static constexpr int kColumnasVacia = 11, kColumnasLlena = 11;
    // Stay 11's cells in the list: column and text.
    static QList<QPair<int, QString>> CeldasDe11()
    {
        return {{1, QStringLiteral("20/01/2024")}, {10, QStringLiteral("No")}, {0, QStringLiteral("10/01/2024")}};
    }
    // Stay 10 as the hand-overs find it, and what the window then shows.
    static inline const QString kEntregada = QStringLiteral(
        "UPDATE INTERNACION SET d_tipo_parto = 'M', n_hijos_varones_vivos = 2, d_hospitalizado_por = 'Especialista',"
        " m_autopsia = 1, n_dias_piso = 2.5, n_nro_orden = 9 WHERE c_internacion = 10");
    static QStringList Mostrados(F *f)
    {
        return {f->cboBeneficio->Text(),  f->CboApeNom->Text(),   f->cboSexo->Text(),      f->TxtFechaAlt->Text(),
                f->txtFecIngreso->Text(), f->txtHoraIng->Text(),  f->cboTipoParto->Text(), f->cboHosp->Text(),
                f->cboAutopsia->Text(),   f->txtNroOrden->Text(), f->txtPiso->Text(),      f->txtTotal->Text(),
                f->txtHistCli->Text(),    f->cboTipoInt->Text()};
    }
    static QStringList MostradosEsperados()
    {
        return {"600000000001", "PEREZ JUAN", "M", "05/03/1980", "01/03/2024", "08:00", "Multiple",
                "Especialista", "SI",         "9", "2.5",        "2.5",        "55",    "Clinica"};
    }
};

struct TipoInternacionPsi {
    using F = frmPsiquiatriaInternacionABM;
    using B = frmPsiquiatriaInternacionBusqueda;
    using Datos = DatosInternacionPsi;
    static constexpr bool psiquiatria = true;
    static constexpr const char *tabla = "INTERNACIONPSI";

    static bool GuardarEditada(Conexion &con, const Datos &d, qint64 clave, ResultadoEstadia *r)
    {
        return GuardarInternacionPsiEditada(con, d, clave, r);
    }

    // The stay handed over by the search for editing.
    static F *AbrirEstadia(qint64 clave) { return prueba::EntregarEstadia<F, B>(clave, B::Entrega::Editar); }

    // Stays 21 and 22 of patient 600000000001/00, both discharged 25/01/2024.
    static inline const QString kMismoPaciente =
        QStringLiteral("DELETE FROM INTERNACIONPSI WHERE c_internacion IN (21, 22);"
                       "INSERT INTO INTERNACIONPSI (c_internacion, c_prestador, c_boca_atencion, id_modalidad_presta, "
                       "id_beneficio, id_parentesco, f_fecha_ingreso, d_hora_ingreso, f_fecha_egreso, d_hora_egreso, "
                       "id_tipo_egreso, n_activo) VALUES "
                       "(21, 5, 1, 1, '600000000001', '00', '2024-01-02', '08:00', '2024-01-25', '08:00', 1, 1),"
                       "(22, 5, 1, 1, '600000000001', '00', '2024-01-20', '08:00', '2024-01-25', '08:00', 1, 1)");

    // Stays 11 (discharged, by order of prestation), 12 (network 3, no
    // modality), 13 (another provider) and 14 (another point of care).
    static inline const QString kBusqueda = QStringLiteral(
        "INSERT INTO INTERNACIONPSI (c_internacion, id_red, c_prestador, c_boca_atencion, id_modalidad_presta, "
        "id_beneficio, id_parentesco, f_fecha_ingreso, d_hora_ingreso, f_fecha_egreso, n_activo) VALUES "
        "(11, NULL, 5, 1, 2, '600000000002', '00', '2024-01-10', '08:00', '2024-01-20', 1),"
        "(12, 3, 5, 1, NULL, '600000000001', '00', '2024-04-10', '08:00', NULL, 1),"
        "(13, NULL, 6, 1, 1, '600000000002', '00', '2024-01-10', '08:00', NULL, 1),"
        "(14, NULL, 5, 2, 1, '600000000002', '00', '2024-01-10', '08:00', NULL, 1)");
    static inline const QString kCantidad = QStringLiteral("Cantidad de Psiquiatrias Internacion: ");
    static constexpr int kColumnasVacia = 10, kColumnasLlena = 11;
    static QList<QPair<int, QString>> CeldasDe11()
    {
        return {{1, QStringLiteral("20/01/2024")}, {2, QStringLiteral("Por orden de Prestacion")}};
    }
    // An hour of admission left NULL shows as "00:00".
    static inline const QString kEntregada = QStringLiteral(
        "UPDATE INTERNACIONPSI SET d_hospitalizado_por = 'Especialista', n_nro_orden = 9, id_modalidad_presta = 2,"
        " CUIT_PROF_DERIVANTE = '20-12345678-9', d_hora_ingreso = NULL WHERE c_internacion = 10");
    static QStringList Mostrados(F *f)
    {
        return {f->CboApeNom->Text(),   f->TxtFechaAlt->Text(), f->txtHoraIng->Text(), f->cboHosp->Text(),
                f->txtNroOrden->Text(), f->txtCUIT->Text(),     f->cboTipoInt->Text()};
    }
    static QStringList MostradosEsperados()
    {
        return {"PEREZ JUAN", "05/03/1980", "00:00", "Especialista", "9", "20-12345678-9", "Psiquiatrica Aguda"};
    }
};

} // namespace

class TestEstadia : public QObject {
    Q_OBJECT

    std::unique_ptr<prueba::BaseDePrueba> m_base;
    QMainWindow m_principal;

    QString Valor(const QString &sql) const { return m_base->fila(sql).value(0).toString(); }

    // One row a kind, for the runs whose data is the kind alone.
    static void PorClase()
    {
        QTest::addColumn<bool>("psiquiatria");
        QTest::newRow("internación") << false;
        QTest::newRow("psiquiatría") << true;
    }

    // Runs a kind's body for the row's kind: with TipoInternacion or
    // TipoInternacionPsi.
    template <class Cuerpo>
    static void PorTipo(Cuerpo &&cuerpo)
    {
        QFETCH(bool, psiquiatria);
        if (psiquiatria)
            cuerpo(TipoInternacionPsi{});
        else
            cuerpo(TipoInternacion{});
    }

    // Stay 10 open in K's window, its clinical history number typed as 99
    // and accepted with the COMMIT's answer lost: the save stored, its fate
    // left unknown.
    template <class K>
    void HistoriaIncierta(prueba::EnRelevo &enRelevo, prueba::GuionMensajes &guion, decltype(K::AbrirEstadia(10)) &f)
    {
        f = K::AbrirEstadia(10);
        QVERIFY(f);
        f->ActivarControles();
        f->cmdAceptar->setEnabled(true);
        f->txtHistCli->setText(QStringLiteral("99"));
        const QString incierto = prueba::DejarDestinoIncierto(guion, enRelevo.relevo, [f] { f->cmdAceptar_Click(); });
        QVERIFY2(incierto.isEmpty(), qPrintable(incierto));
    }

    template <class K>
    void EdicionInciertaPideGrabar()
    {
        const QString tabla = QLatin1String(K::tabla);
        QVERIFY(m_base->ejecutarSql(prueba::SemillaEstadia(K::psiquiatria)));
        const QString historia =
            QStringLiteral("SELECT n_nro_historia_clinica FROM %1 WHERE c_internacion = 10").arg(tabla);
        const QString todas = QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabla);
        const QString cuantas = Valor(todas);
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        prueba::GuionMensajes guion;
        decltype(K::AbrirEstadia(10)) f = nullptr;
        HistoriaIncierta<K>(enRelevo, guion, f);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(Valor(historia), QStringLiteral("99"));
        QVERIFY(f->cmdAceptar->isEnabled());
        QVERIFY(f->DebeGrabarAntes());
        QCOMPARE(guion.textos(), QStringList{QStringLiteral("Debe Grabar Antes la Internación.")});
        QVERIFY(f->cmdAceptar->isEnabled());
        guion.limpiar();
        f->cmdAceptar_Click();
        QCOMPARE(guion.textos(), QStringList{QStringLiteral("Los datos que se estaban guardando cuando se perdió "
                                                            "la conexión con el servidor quedaron guardados.")});
        QVERIFY(!f->cmdAceptar->isEnabled());
        QCOMPARE(Valor(historia), QStringLiteral("99"));
        QCOMPARE(Valor(todas), cuantas);
    }

    // See edicionInciertaYOtraEscrita.
    template <class K>
    void EdicionInciertaYOtraEscrita()
    {
        const QString tabla = QLatin1String(K::tabla);
        QVERIFY(m_base->ejecutarSql(prueba::SemillaEstadia(K::psiquiatria)));
        const QString estado = QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', c_internacion, "
                                              "IFNULL(n_nro_historia_clinica, 'N'), IFNULL(f_fecha_egreso, 'N'), "
                                              "n_activo) ORDER BY c_internacion) FROM %1")
                                   .arg(tabla);
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        prueba::GuionMensajes guion;
        decltype(K::AbrirEstadia(10)) f = nullptr;
        HistoriaIncierta<K>(enRelevo, guion, f);
        if (QTest::currentTestFailed())
            return;
        const QString guardada = Valor(estado);
        QVERIFY2(guardada.startsWith(QStringLiteral("10|99|")), qPrintable(guardada));
        f->txtHistCli->setText(QStringLiteral("77"));
        f->cmdAceptar_Click();
        const QString vistas = guion.textos().join(QStringLiteral(" / "));
        QVERIFY2(guion.cantidad() == 1 && guion.ultimo().texto.startsWith(QStringLiteral(
                                              "Los datos del guardado anterior, que se estaban guardando cuando se "
                                              "perdió la conexión con el servidor, quedaron guardados.")),
                 qPrintable(vistas));
        QCOMPARE(Valor(estado), QString(guardada).replace(QStringLiteral("10|99|"), QStringLiteral("10|77|")));
    }

    // Stay 10's clinical history number edited (to 99, and
    // then, when dosVeces, to 77 in a second save) in saves whose COMMIT's
    // answer is lost and whose fate is left unknown, each found stored when
    // the clerk accepts again; before the last Aceptar another workstation
    // writes otroPuesto. Plain only when what the last save wrote stands.
    template <class K>
    void EdicionInciertaYOtroPuesto(const QString &otroPuesto, bool plano, bool dosVeces)
    {
        const QString tabla = QLatin1String(K::tabla);
        QVERIFY(m_base->ejecutarSql(prueba::SemillaEstadia(K::psiquiatria)));
        const QString estado = QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', c_internacion, "
                                              "IFNULL(n_nro_historia_clinica, 'N'), IFNULL(f_fecha_egreso, 'N'), "
                                              "IFNULL(d_hora_egreso, 'N'), n_activo) ORDER BY c_internacion) FROM %1")
                                   .arg(tabla);
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        auto *f = K::AbrirEstadia(10);
        QVERIFY(f);
        const QString plain = QStringLiteral("Los datos que se estaban guardando cuando se perdió la conexión con el "
                                             "servidor quedaron guardados.");
        prueba::GuionMensajes guion;
        for (const QString &historia : dosVeces ? QStringList{"99", "77"} : QStringList{"99"}) {
            const bool ultima = historia == (dosVeces ? QLatin1String("77") : QLatin1String("99"));
            f->ActivarControles();
            f->cmdAceptar->setEnabled(true);
            f->txtHistCli->setText(historia);
            guion.limpiar();
            const QString incierto =
                prueba::DejarDestinoIncierto(guion, enRelevo.relevo, [f] { f->cmdAceptar_Click(); });
            QVERIFY2(incierto.isEmpty(), qPrintable(incierto));
            QVERIFY(Valor(estado).startsWith(QStringLiteral("10|") + historia + QLatin1Char('|')));
            if (ultima)
                QVERIFY(m_base->ejecutarSql(otroPuesto));
            const QString dejado = Valor(estado);
            guion.limpiar();
            f->cmdAceptar_Click();
            const QString vistas = guion.textos().join(QStringLiteral(" / "));
            if (!ultima || plano)
                QVERIFY2(guion.textos().value(0) == plain, qPrintable(vistas));
            else
                GUARDADO_NO_DICHO_INTACTO(guion);
            QCOMPARE(Valor(estado), dejado);
        }
    }

    template <class K>
    void MismoDiaAlMismoTiempo()
    {
        QVERIFY(m_base->ejecutarSql(prueba::SemillaEstadia(K::psiquiatria)));
        const QString tabla = QString::fromLatin1(K::tabla);
        for (int vuelta = 0; vuelta < 5; ++vuelta) {
            QVERIFY(m_base->ejecutarSql(K::kMismoPaciente));
            QList<typename K::Datos> datos;
            for (qint64 clave : {21, 22}) {
                auto *f = K::AbrirEstadia(clave);
                QVERIFY(f);
                f->txtFecIngreso->setText(QStringLiteral("15/01/2024"));
                typename K::Datos d = f->LeerDatos(f->ParentescoMostrado());
                d.afiliado = true;
                d.beneficioActual = QStringLiteral("600000000001");
                datos << d;
                CerrarTodasLasVentanas();
                prueba::Vaciar();
            }
            ResultadoEstadia r21, r22;
            const QList<bool> guardados = prueba::AlMismoTiempo(
                m_base->cadenaConexion(), {[&](Conexion &con) { return K::GuardarEditada(con, datos[0], 21, &r21); },
                                           [&](Conexion &con) { return K::GuardarEditada(con, datos[1], 22, &r22); }});
            QCOMPARE(int(guardados[0]) + int(guardados[1]), 1);
            QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE c_internacion IN (21, 22) "
                                          "AND f_fecha_ingreso = '2024-01-15'")
                               .arg(tabla)),
                     QStringLiteral("1"));
            const ResultadoEstadia &rechazada = guardados[0] ? r22 : r21;
            QCOMPARE(int(rechazada.rechazo), int(RechazoEstadia::Misma));
        }
    }

    template <class K>
    void CambioDeOtraEstacion()
    {
        QFETCH(QString, cambioA);
        QFETCH(QString, valorA);
        QFETCH(QString, columnas);
        QFETCH(QString, valores);
        QFETCH(QString, cambioB);
        QFETCH(bool, activa);
        QFETCH(QString, columnaB);
        QFETCH(QString, quedaA);
        QFETCH(QString, quedaB);
        QFETCH(bool, otraVez);
        QVERIFY(m_base->ejecutarSql(prueba::SemillaEstadia(K::psiquiatria)));
        auto valor = [this](const QString &cols) {
            return Valor(QStringLiteral("SELECT CONCAT_WS('|', %1) FROM %2 WHERE c_internacion = 10")
                             .arg(cols, QLatin1String(K::tabla)));
        };
        // B's change on screen: the clinical record, who sent the patient in,
        // or nothing typed over a locked header with Aceptar on.
        auto cambiarB = [&](typename K::F *f, bool reabierta) {
            if (cambioB.isEmpty()) {
                if (!reabierta) {
                    f->DesactivarControles();
                    f->cmdAceptar->setEnabled(true);
                }
                return;
            }
            if (activa) {
                f->ActivarControles();
                f->cmdAceptar->setEnabled(true);
            }
            if (cambioB == QLatin1String("hospitalizado"))
                f->cboHosp->setText(QStringLiteral("Especialista"));
            else
                f->txtHistCli->setText(QStringLiteral("77"));
        };
        prueba::GuionMensajes guion;
        auto *f = K::AbrirEstadia(10);
        QVERIFY(f);

        typename K::Datos a = f->LeerDatos(f->ParentescoMostrado());
        a.afiliado = true;
        a.beneficioActual = QStringLiteral("600000000001");
        if (cambioA == QLatin1String("historia")) {
            a.historiaClinica = valorA;
        } else if (cambioA == QLatin1String("hora")) {
            a.horaIngreso = valorA;
        } else if (cambioA == QLatin1String("orden")) {
            a.nroOrden = valorA;
        } else if (cambioA == QLatin1String("hospitalizado")) {
            a.hospitalizadoPor = valorA;
        } else if (cambioA == QLatin1String("egreso")) {
            const QStringList e = valorA.split(QLatin1Char('|'));
            a.fechaEgreso = e[0];
            a.horaEgreso = e[1];
            a.motivoEgreso = e[2];
        } else if constexpr (requires { a.cuitDerivante; }) {
            a.cuitDerivante = valorA;
        }
        {
            auto con = AbrirConexion(m_base->cadenaConexion());
            ResultadoEstadia r;
            QVERIFY(EjecutarGuardado(*con, [&] { return K::GuardarEditada(*con, a, 10, &r); }));
        }
        QCOMPARE(valor(columnas), valores);
        const QString antesB = valor(columnaB);

        cambiarB(f, false);
        f->cmdAceptar_Click();
        QCOMPARE(guion.textos(), QStringList{MensajeRegistroModificado()});
        QCOMPARE(valor(columnas), valores);
        QCOMPARE(valor(columnaB), antesB);

        // Reopened, B sees A's change and its own is stored beside it.
        CerrarTodasLasVentanas();
        prueba::Vaciar();
        f = K::AbrirEstadia(10);
        QVERIFY(f);
        cambiarB(f, true);
        f->cmdAceptar_Click();
        QVERIFY2(guion.cantidad() == 1, qPrintable(Textos(guion)));
        QCOMPARE(valor(columnas), quedaA);
        QCOMPARE(valor(columnaB), quedaB);
        if (!otraVez)
            return;
        // What it saved is what the window now compares with.
        f->ActivarControles();
        f->cmdAceptar->setEnabled(true);
        f->txtNroOrden->setText(QStringLiteral("456"));
        f->cmdAceptar_Click();
        QVERIFY2(guion.cantidad() == 1, qPrintable(Textos(guion)));
        QCOMPARE(valor(QStringLiteral("n_nro_orden")), QStringLiteral("456"));
    }

    template <class K>
    void Busqueda()
    {
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(QString, claves);
        QVERIFY(m_base->ejecutarSql(prueba::SemillaEstadia(K::psiquiatria)));
        QVERIFY(m_base->ejecutarSql(K::kBusqueda));
        prueba::GuionMensajes guion;
        auto *f = prueba::AbrirRegistro<typename K::F>();
        QVERIFY(f);
        f->cmdBuscar_Click();
        auto *b = FormularioExistente<typename K::B>();
        QVERIFY(b);
        QVERIFY(!f->isEnabled());
        QVERIFY(!b->chkSinEgreso->isChecked());
        QCOMPARE(b->FlgInternacion->Cols(), K::kColumnasVacia);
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
            b->TxtFdesde->setText(QStringLiteral("01/01/2024"));
            b->TxtFhasta->setText(QStringLiteral("31/01/2024"));
        } else if (campo == QLatin1String("rangotipeado")) {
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
        QCOMPARE(b->Label3->text(), K::kCantidad + QString::number(encontradas.size()));
        QCOMPARE(b->FlgInternacion->Cols(), K::kColumnasLlena);
        // No row chosen after a search.
        b->cmdEditar->click();
        if (!claves.isEmpty())
            QCOMPARE(guion.ultimo().texto, QStringLiteral("Debe seleccionar un item de la lista"));
        if (!campo.isEmpty())
            return;
        int fila = 0;
        for (int r = 1; r < b->FlgInternacion->Rows(); ++r)
            if (b->busqueda().ClaveFila(r).value(0).toInt() == 11)
                fila = r;
        QVERIFY(fila > 0);
        for (const auto &[columna, texto] : K::CeldasDe11())
            QCOMPARE(b->FlgInternacion->TextMatrix(fila, columna), texto);
        // Limpiar, where the kind has it, empties the list and its count.
        if (b->CmdLimpiar) {
            b->CmdLimpiar->click();
            QCOMPARE(b->FlgInternacion->Cols(), K::kColumnasVacia);
            QCOMPARE(b->Label3->text(), K::kCantidad.trimmed());
        }
    }

    // A stay window's control by its member's name: the base's by member
    // (the beneficiary block's search button has no object name), the
    // kind's own by object name.
    static QWidget *Control(VentanaEstadia *f, const QString &nombre)
    {
        const std::pair<const char *, QWidget *> base[] = {
            {"cboBeneficio", f->cboBeneficio}, {"TxtFechaAlt", f->TxtFechaAlt},
            {"CmdBusca1", f->CmdBusca1},       {"txtFecIngreso", f->txtFecIngreso},
            {"txtFecEgreso", f->txtFecEgreso}, {"cmdAceptar", f->cmdAceptar},
            {"CmdNuevo", f->CmdNuevo},         {"cmdNuevoDiagnosticos", f->cmdNuevoDiagnosticos},
            {"CmdCopiarPR", f->CmdCopiarPR},   {"CmdCopiarM", f->CmdCopiarM}};
        for (const auto &[n, w] : base)
            if (nombre == QLatin1String(n))
                return w;
        return f->findChild<QWidget *>(nombre);
    }

    template <class K>
    void Entregas()
    {
        using B = typename K::B;
        QFETCH(int, como);
        QFETCH(bool, borrada);
        QFETCH(QString, modo);
        QFETCH(QStringList, prendidos);
        QFETCH(QStringList, apagados);
        QFETCH(QString, accion);
        QVERIFY(m_base->ejecutarSql(prueba::SemillaEstadia(K::psiquiatria)));
        QVERIFY(m_base->ejecutarSql(K::kEntregada));
        prueba::GuionMensajes guion;
        auto *f = prueba::AbrirRegistro<typename K::F>();
        QVERIFY(f);
        // What the screen showed before is replaced by the stay.
        f->cboHosp->setText(QStringLiteral("Medico de Guardia"));
        f->cmdBuscar_Click();
        auto *b = FormularioExistente<B>();
        QVERIFY(b);
        b->Buscar();
        b->FlgInternacion->setRowSel(1);
        b->FlgInternacion->setRow(1);
        if (borrada) {
            QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(K::tabla))));
            QVERIFY(!b->Entregar(typename B::Entrega(como)));
            QCOMPARE(guion.ultimo().texto, QStringLiteral("La Internación seleccionada ya no existe."));
            QCOMPARE(b->FlgInternacion->Rows(), 1);
            return;
        }
        QVERIFY(b->Entregar(typename B::Entrega(como)));
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
        prueba::Vaciar();
        QVERIFY(!FormularioExistente<B>());
        f = FormularioExistente<typename K::F>();
        QVERIFY(f && f->isEnabled());
        QCOMPARE(f->intCodInternacion, qint64(10));
        QCOMPARE(f->intCodPersona, qint64(5));
        QCOMPARE(K::Mostrados(f), K::MostradosEsperados());
        QVERIFY(!f->txtNroOrden->isHidden());
        QCOMPARE(f->strAccion, modo);
        for (const QString &nombre : prendidos + apagados) {
            QWidget *w = Control(f, nombre);
            QVERIFY2(w, qPrintable(nombre));
            QVERIFY2(w->isEnabled() == prendidos.contains(nombre), qPrintable(nombre));
        }
        if (accion == QLatin1String("detalle")) {
            // Nothing changed: the tab command opens (hand-over built).
            f->cmdNuevoDetalle_Click(VentanaEstadia::Diagnosticos);
            QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
            QVERIFY(!f->cmdAceptar->isEnabled());
        } else if (accion == QLatin1String("eliminar")) {
            guion.responder(vbYes);
            f->cmdAceptar_Click();
            QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(K::tabla))),
                     QStringLiteral("0"));
        }
    }

    template <class K>
    void BusquedaPaginada()
    {
        using B = typename K::B;
        QFETCH(int, pagina);
        QFETCH(QString, estadias);
        QFETCH(QString, beneficio);
        QFETCH(QStringList, filas);
        QFETCH(int, entregada);
        QFETCH(bool, ceros);
        const prueba::PaginasDe paginas(pagina);
        QVERIFY(m_base->ejecutarSql(prueba::SemillaEstadia(K::psiquiatria)));
        QVERIFY(m_base->ejecutarSql(estadias));
        prueba::GuionMensajes guion;
        auto *f = prueba::AbrirRegistro<typename K::F>();
        QVERIFY(f);
        f->cmdBuscar_Click();
        auto *b = FormularioExistente<B>();
        QVERIFY(b);
        b->TxtBeneficio->setText(beneficio);
        Grilla *g = b->FlgInternacion;
        const QFontMetrics medida(g->font());
        const int nroOrden = 2;
        if (ceros) {
            // Walked by PageDown to the end.
            b->Buscar();
            QCOMPARE(g->Rows(), pagina + 1);
            QVERIFY(medida.horizontalAdvance(QStringLiteral("1000099999999999")) >= g->columnWidth(nroOrden));
            g->setFocus();
            for (int i = 0; i < 30 && b->busqueda().Filas() < 30; ++i)
                QTest::keyClick(g, Qt::Key_PageDown);
            QCOMPARE(prueba::ClaveYCelda(b->busqueda(), g, 0), filas);
        }
        b->Buscar();
        QCOMPARE(g->Rows(), pagina + 1);
        QTRY_COMPARE(b->Label3->text(), K::kCantidad + QString::number(filas.size()));
        g->setFocus();
        QCOMPARE(g->Row(), 0);
        QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(prueba::ClaveYCelda(b->busqueda(), g, 0), filas);
        QCOMPARE(g->Row(), int(filas.size()));
        if (ceros) {
            QCOMPARE(g->TextMatrix(10, nroOrden), QStringLiteral("1000099999999999"));
            QVERIFY(medida.horizontalAdvance(QStringLiteral("1000099999999999")) < g->columnWidth(nroOrden));
        }
        g->setRow(entregada);
        QVERIFY(b->Entregar(B::Entrega::Consultar));
        prueba::Vaciar();
        f = FormularioExistente<typename K::F>();
        QVERIFY(f);
        const QString fila = filas[entregada - 1];
        QCOMPARE(f->intCodInternacion, fila.section(QLatin1Char(' '), 0, 0).toLongLong());
        QCOMPARE(f->txtFecIngreso->Text(), fila.section(QLatin1Char(' '), 1));
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
    }

    template <class K>
    void Editar()
    {
        QFETCH(QString, preparar);
        QFETCH(bool, activa);
        QFETCH(QString, ingreso);
        QFETCH(QString, egreso);
        QFETCH(QString, mensaje);
        QFETCH(QString, titulo);
        const QString tabla = QLatin1String(K::tabla);
        QVERIFY(m_base->ejecutarSql(prueba::SemillaEstadia(K::psiquiatria)));
        if (!preparar.isEmpty())
            QVERIFY(m_base->ejecutarSql(preparar));
        prueba::GuionMensajes guion;
        auto *f = K::AbrirEstadia(10);
        QVERIFY(f);
        if (activa) {
            f->ActivarControles();
            f->cmdAceptar->setEnabled(true);
        }
        const QString fila = QStringLiteral("SELECT * FROM %1 WHERE c_internacion = 10").arg(tabla);
        const QVariantList antes = m_base->fila(fila);
        f->txtHistCli->setText(QStringLiteral("99"));
        if (!ingreso.isEmpty())
            f->txtFecIngreso->setText(ingreso);
        if (!egreso.isEmpty()) {
            f->txtFecEgreso->setText(egreso.left(10));
            f->txtHoraEgr->setText(egreso.mid(11));
            f->cboMotEgreso->setListIndex(0);
        }
        f->cmdAceptar_Click();
        QCOMPARE(Textos(guion), mensaje);
        if (mensaje.isEmpty()) {
            QCOMPARE(Valor(QStringLiteral("SELECT n_nro_historia_clinica FROM %1 WHERE c_internacion = 10").arg(tabla)),
                     QStringLiteral("99"));
            QVERIFY(!f->cmdAceptar->isEnabled() && f->cmdNuevoDiagnosticos->isEnabled());
            QCOMPARE(f->strAccion, QStringLiteral("Editar"));
        } else {
            QCOMPARE(m_base->fila(fila), antes);
            QVERIFY(f->cmdAceptar->isEnabled());
            if (!titulo.isEmpty())
                QCOMPARE(guion.ultimo().titulo, titulo);
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_base = std::make_unique<prueba::BaseDePrueba>(QStringLiteral("estadia"), prueba::OpcionesBase{true});
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        QVERIFY(m_base->ejecutarSql(QString::fromLatin1(prueba::kLugaresDeServicio)));
        QVERIFY(prueba::AbrirPrincipal(m_principal));
        RegistrarVentanasBeneficiarios();
        RegistrarVentanasInternacion();
        RegistrarVentanasInternacionPsi();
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

    // ------------------------------------------------------------------
    // Both windows.

    // Without a provider assigned the window closes after its box, unless it
    // was handed a stored stay with the "_" of no provider chosen.
    void prestador_data()
    {
        QTest::addColumn<bool>("psiquiatria");
        QTest::addColumn<QString>("prestador");
        QTest::addColumn<qint64>("estadia");
        QTest::addColumn<bool>("queda");
        for (bool psi : {false, true}) {
            const char *k = psi ? "psi " : "int ";
            QTest::addRow("%sasignado", k) << psi << "5" << qint64(0) << true;
            QTest::addRow("%sguion", k) << psi << "_" << qint64(0) << false;
            QTest::addRow("%sguion con estadia", k) << psi << "_" << qint64(10) << true;
            QTest::addRow("%scero", k) << psi << "0" << qint64(0) << false;
        }
        QTest::newRow("int vacio con estadia") << false << "" << qint64(10) << false;
        QTest::newRow("psi cero con estadia") << true << "0" << qint64(10) << false;
    }
    void prestador()
    {
        QFETCH(bool, psiquiatria);
        QFETCH(QString, prestador);
        QFETCH(qint64, estadia);
        QFETCH(bool, queda);
        const Clase &k = DeClase(psiquiatria);
        FijarValor(&ValoresTrabajo::strPrestadorActual, prestador);
        prueba::GuionMensajes guion;
        VentanaEstadia &f = k.instancia();
        f.intCodInternacion = estadia;
        QVERIFY(f.Cargar());
        f.Show();
        QCoreApplication::processEvents();
        prueba::Vaciar();
        QCOMPARE(k.abierta() != nullptr, queda);
        QCOMPARE(guion.textos().count(QStringLiteral("Tiene que Asignar un Prestador")), queda ? 0 : 1);
        if (!queda)
            QCOMPARE(Valores().strPrestadorActual, QStringLiteral("_"));
        if (queda && prestador == QLatin1String("_"))
            QVERIFY(!f.cmdAceptar->isEnabled() && !f.CmdNuevo->isEnabled() && !f.cmdBuscar->isEnabled());
    }

    // Active, the window keeps its fields in the order they stand: the
    // beneficiary's first, never the tabs, which would take the first keys.
    void tabulacion_data() { PorClase(); }
    void tabulacion()
    {
        QFETCH(bool, psiquiatria);
        VentanaEstadia *f = DeClase(psiquiatria).abrir();
        QVERIFY(f);
        QCOMPARE(prueba::CadenaTabulacion(f, 6).join(QLatin1Char(',')),
                 QString::fromUtf8(DeClase(psiquiatria).tabulacion));
    }

    // Whatever is typed as a new beneficiary's name is stored as typed by the
    // stay's save; the box holds no more than the column.
    void nombreComoSeEscribio_data()
    {
        QTest::addColumn<bool>("psiquiatria");
        QTest::addColumn<QString>("texto");
        for (bool psi : {false, true})
            for (const prueba::TextoTipeado &t : prueba::TextosTipeados(60))
                QTest::addRow("%s %s", psi ? "psi" : "int", t.nombre) << psi << t.texto;
    }
    void nombreComoSeEscribio()
    {
        QFETCH(bool, psiquiatria);
        QFETCH(QString, texto);
        const Clase &k = DeClase(psiquiatria);
        prueba::GuionMensajes guion;
        VentanaEstadia *f = k.abrir();
        QVERIFY(f);
        prueba::TipearAfiliado(*f, {"700000000009", "01", "F", "05/03/1990", texto, "DNI", "444"});
        f->txtFecIngreso->setText(QStringLiteral("05/03/2024"));
        f->txtHoraIng->setText(QStringLiteral("14:30"));
        f->txtHistCli->setText(QStringLiteral("77"));
        f->cboTipoInt->setText(QString::fromUtf8(k.tipoInternacion));
        f->cboHosp->setText(QStringLiteral("Especialista"));
        if (f->txtCUIT)
            f->txtCUIT->setText(QStringLiteral("20-12345678-6"));
        f->cmdAceptar_Click();
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
        QCOMPARE(f->intCodInternacion, qint64(11));
        QCOMPARE(Valor(QStringLiteral(
                     "SELECT P.apellido_nombre FROM AFILIADO A JOIN PERSONA P ON P.id_persona = A.id_persona "
                     "WHERE A.id_beneficio = '700000000009'")),
                 texto.left(60));
    }

    // Stays 21 and 22 of one patient moved at two workstations to the same
    // admission day, both pressing Aceptar at once: the saves queue on the
    // patient, so one is stored and the other is refused as the same stay
    // (the window's "Ya existe una Internación con estos datos"), each time.
    void mismoDiaAlMismoTiempo_data() { PorClase(); }
    void mismoDiaAlMismoTiempo()
    {
        PorTipo([this](auto k) { MismoDiaAlMismoTiempo<decltype(k)>(); });
    }

    // Two workstations edit stay 10. The other one (A) saves first, through
    // the window's own save body on a connection of its own and from the
    // stay as this window read it; this window (B) then presses Aceptar over
    // a screen that still shows what A replaced, with a change of its own or
    // none (its header locked): refused with the box, A's change stays and
    // B's column is not written. Reopened, B's change is stored beside A's;
    // in the hospitalisation a second save from the same screen is not
    // refused by the first one.
    void cambioDeOtraEstacion_data()
    {
        QTest::addColumn<bool>("psiquiatria");
        QTest::addColumn<QString>("cambioA"); // what A changes, and to what
        QTest::addColumn<QString>("valorA");
        QTest::addColumn<QString>("columnas"); // the columns A's change shows in, and their values
        QTest::addColumn<QString>("valores");
        QTest::addColumn<QString>("cambioB");  // what B changes on screen; empty: nothing
        QTest::addColumn<bool>("activa");      // B turns the controls and Aceptar on first
        QTest::addColumn<QString>("columnaB"); // where B's change shows
        QTest::addColumn<QString>("quedaA");   // A's columns once B saved again
        QTest::addColumn<QString>("quedaB");
        QTest::addColumn<bool>("otraVez"); // a second save from the same screen
        const QString historia = QStringLiteral("n_nro_historia_clinica");
        const QString hospitalizado = QStringLiteral("d_hospitalizado_por");
        QTest::newRow("int historia clinica") << false << "historia"
                                              << "30001" << historia << "30001"
                                              << "hospitalizado" << true << hospitalizado << "30001"
                                              << "Especialista" << true;
        QTest::newRow("int hora de ingreso") << false << "hora"
                                             << "09:30"
                                             << "d_hora_ingreso"
                                             << "09:30"
                                             << "historia" << true << historia << "09:30"
                                             << "77" << true;
        QTest::newRow("int numero de orden") << false << "orden"
                                             << "123"
                                             << "n_nro_orden"
                                             << "123"
                                             << "historia" << true << historia << "123"
                                             << "77" << true;
        QTest::newRow("int hospitalizado por") << false << "hospitalizado"
                                               << "Medico de Guardia" << hospitalizado << "Medico de Guardia"
                                               << "historia" << true << historia << "Medico de Guardia"
                                               << "77" << true;
        QTest::newRow("psi historia clinica, Aceptar sin tipear")
            << true << "historia"
            << "999" << historia << "999" << QString() << false << historia << "999"
            << "999" << false;
        QTest::newRow("psi historia clinica") << true << "historia"
                                              << "999" << historia << "999"
                                              << "historia" << false << historia << "77"
                                              << "77" << false;
        QTest::newRow("psi egreso") << true << "egreso"
                                    << "05/03/2024|10:00|1"
                                    << "f_fecha_egreso, d_hora_egreso, id_tipo_egreso"
                                    << "2024-03-05|10:00|1"
                                    << "historia" << false << historia << "2024-03-05|10:00|1"
                                    << "77" << false;
        QTest::newRow("psi cuit derivante") << true << "cuit"
                                            << "20-12345678-6"
                                            << "CUIT_PROF_DERIVANTE"
                                            << "20-12345678-6"
                                            << "historia" << false << historia << "20-12345678-6"
                                            << "77" << false;
        QTest::newRow("psi ingreso") << true << "hora"
                                     << "07:30"
                                     << "d_hora_ingreso"
                                     << "07:30"
                                     << "historia" << false << historia << "07:30"
                                     << "77" << false;
    }
    void cambioDeOtraEstacion()
    {
        PorTipo([this](auto k) { CambioDeOtraEstacion<decltype(k)>(); });
    }

    // The stay search over stays 10 to 14 (13 and 14 another provider's and
    // point of care's), by each criterion: the stays found, the count under
    // the list, no row chosen after a search, and stay 11's cells. The
    // hospitalisation matches texts anywhere, blanks included; the
    // psychiatric stay trims them, matches the benefit number from its start
    // and the document whole, and checks typed dates.
    void busqueda_data()
    {
        QTest::addColumn<bool>("psiquiatria");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("claves");
        struct Fila {
            const char *nombre, *campo;
            QString valor;
            const char *claves;
        };
        const Fila internacion[] = {
            {"todo", "", "", "10,11,12"},
            {"nombre en medio", "nombre", "ANGELO", "11"},
            {"comilla", "nombre", "D'ANG", "11"},
            {"porcentaje literal", "nombre", "100%", "11"},
            {"porcentaje solo", "nombre", "%", "11"},
            {"nombre en blanco", "nombre", "   ", "10,11,12"},
            {"documento en medio", "documento", "22", "11"},
            {"documento en blanco", "documento", "  ", ""},
            {"beneficio en medio", "beneficio", "0002", "11"},
            {"parentesco exacto", "parentesco", "0", ""},
            {"parentesco", "parentesco", "00", "10,11,12"},
            {"tipo doc", "tipo", "LC", "11"},
            {"sin egreso", "sinegreso", "", "10,12"},
            {"sin egreso con rango", "sinegresorango", "", ""},
            {"rango egreso", "rangoegreso", "", "11"},
            {"rango ingreso", "rangoingreso", "", "11"},
            {"red", "red", "3", "12"},
        };
        const Fila psiquiatria[] = {
            {"todo", "", "", "10,11,12"},
            {"beneficio prefijo", "beneficio", "60000000", "10,11,12"},
            {"beneficio en medio", "beneficio", "0002", ""},
            {"beneficio completo", "beneficio", "600000000002", "11"},
            {"parentesco exacto", "parentesco", "0", ""},
            {"parentesco", "parentesco", "00", "10,11,12"},
            {"documento exacto", "documento", "2222", "11"},
            {"documento parcial", "documento", "22", ""},
            {"documento con letras", "documento", "22 OR 1=1", ""},
            {"tipo doc", "tipo", "LC", "11"},
            {"nombre en medio", "nombre", "ANGELO", "11"},
            {"comilla", "nombre", "D'ANG", "11"},
            {"porcentaje literal", "nombre", "100%", "11"},
            {"porcentaje solo", "nombre", "%", "11"},
            {"sin egreso", "sinegreso", "", "10,12"},
            {"sin egreso con rango", "sinegresorango", "", ""},
            {"rango egreso", "rangoegreso", "", "11"},
            {"rango ingreso", "rangotipeado", "", "11"},
            {"fecha imposible avisada", "fechamala", "", ""},
            {"red", "red", "3", "12"},
        };
        for (const Fila &f : internacion)
            QTest::addRow("int %s", f.nombre) << false << f.campo << f.valor << f.claves;
        for (const Fila &f : psiquiatria)
            QTest::addRow("psi %s", f.nombre) << true << f.campo << f.valor << f.claves;
        // Hostile text finds what it literally names, never an error or every row.
        const QStringList hostiles{"' OR '1'='1", "_", "\\", "%' --", "\u00a4", "null", "\u00d1", QString(10000, 'A')};
        for (const char *campo : {"nombre", "documento", "beneficio", "parentesco"})
            for (const QString &h : hostiles)
                QTest::addRow("int hostil %s %s", campo, qPrintable(h.left(12))) << false << campo << h << "";
    }
    void busqueda()
    {
        PorTipo([this](auto k) { Busqueda<decltype(k)>(); });
    }

    // The three hand-offs of the search and the window they leave: the stay
    // as shown, the mode, the controls each mode turns on and off; the
    // hospitalisation's Editar then opens a tab's new entry, its Eliminar
    // deletes. A stay deleted meanwhile is handed to nobody.
    void entregas_data()
    {
        QTest::addColumn<bool>("psiquiatria");
        QTest::addColumn<int>("como");
        QTest::addColumn<bool>("borrada");
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QStringList>("prendidos");
        QTest::addColumn<QStringList>("apagados");
        QTest::addColumn<QString>("accion");
        using E = BusquedaInternacion::Entrega;
        const int consultar = int(E::Consultar), editar = int(E::Editar), eliminar = int(E::Eliminar);
        // The beneficiary stays locked in every mode.
        const QStringList internacion{"cboBeneficio", "CmdBusca1", "txtFecEgreso"};
        const QStringList psiquiatria{"cboBeneficio", "TxtFechaAlt"};
        QTest::newRow("int consultar") << false << consultar << false << "Consultar" << QStringList()
                                       << internacion + QStringList{"cmdNuevoDiagnosticos", "CmdCopiarPR",
                                                                    "cmdEditarExtra", "cmdEliminarDias",
                                                                    "txtFecIngreso"}
                                       << "";
        QTest::newRow("int editar") << false << editar << false << "Editar"
                                    << QStringList{"txtFecIngreso", "cmdAceptar", "cmdNuevoDiagnosticos", "CmdCopiarPR"}
                                    << internacion << "detalle";
        QTest::newRow("int eliminar") << false << eliminar << false << "Eliminar"
                                      << QStringList{"cmdAceptar", "cmdNuevoDiagnosticos"}
                                      << internacion + QStringList{"txtFecIngreso"} << "eliminar";
        QTest::newRow("int borrada") << false << eliminar << true << "" << QStringList() << QStringList() << "";
        QTest::newRow("psi consultar") << true << consultar << false << "Consultar" << QStringList{"CmdNuevo"}
                                       << psiquiatria + QStringList{"cmdAceptar", "txtFecIngreso",
                                                                    "cmdNuevoDiagnosticos", "CmdCopiarM"}
                                       << "";
        QTest::newRow("psi editar") << true << editar << false << "Editar"
                                    << QStringList{"cmdAceptar", "txtFecIngreso",        "txtFecEgreso",
                                                   "CmdBusca1",  "cmdNuevoDiagnosticos", "CmdCopiarPR"}
                                    << psiquiatria + QStringList{"CmdNuevo"} << "";
        QTest::newRow("psi eliminar") << true << eliminar << false << "Eliminar" << QStringList{"cmdAceptar"}
                                      << psiquiatria + QStringList{"txtFecIngreso", "cmdNuevoDiagnosticos"} << "";
        QTest::newRow("psi borrada") << true << editar << true << "" << QStringList() << QStringList() << "";
    }
    void entregas()
    {
        PorTipo([this](auto k) { Entregas<decltype(k)>(); });
    }

    // The search in pages: latest admission first, stays of one day by
    // number downwards, or with a benefit number by benefit and stay, ties
    // carried across the page boundaries; the first page at once, the count
    // whole, Ctrl+End the rest, and a stay beyond the first page handed over.
    // Stays with a zero admission date (old data and the emulation import
    // keep them) come last, and a page that ends among them goes on with the
    // rest of them: the list ends, by PageDown and by Ctrl+End. An order
    // number that first shows on a later page widens its column.
    void busquedaPaginada_data()
    {
        QTest::addColumn<bool>("psiquiatria");
        QTest::addColumn<int>("pagina");
        QTest::addColumn<QString>("estadias");
        QTest::addColumn<QString>("beneficio");
        QTest::addColumn<QStringList>("filas"); // stay, admission
        QTest::addColumn<int>("entregada");     // the list's row handed over
        QTest::addColumn<bool>("ceros");        // with the zero-dated stays and the long order number
        QTest::newRow("int fechas cero")
            << false << 3
            << "SET SESSION sql_mode = 'NO_ENGINE_SUBSTITUTION';"
               "INSERT INTO INTERNACION (c_internacion, c_prestador, c_boca_atencion, id_beneficio, id_parentesco, "
               "f_fecha_ingreso, d_hora_ingreso, n_activo) VALUES "
               "(20, 5, 1, '600000000002', '00', '2024-03-01', '08:00', 1),"
               "(21, 5, 1, '600000000002', '00', '2024-05-01', '08:00', 1),"
               "(22, 5, 1, '600000000002', '00', '2024-03-01', '08:00', 1),"
               "(23, 5, 1, '600000000002', '00', '2023-12-01', '08:00', 1),"
               "(24, 5, 1, '600000000002', '00', '2024-03-01', '08:00', 1),"
               "(25, 5, 1, '600000000002', '00', '0000-00-00', '08:00', 1),"
               "(26, 5, 1, '600000000002', '00', '0000-00-00', '08:00', 1),"
               "(27, 5, 1, '600000000002', '00', '0000-00-00', '08:00', 1),"
               "(28, 5, 1, '600000000002', '00', '0000-00-00', '08:00', 1);"
               "UPDATE INTERNACION SET n_nro_orden = 1000099999999999 WHERE c_internacion = 25"
            << QString()
            << QStringList{"21 01/05/2024", "24 01/03/2024", "22 01/03/2024", "20 01/03/2024", "10 01/03/2024",
                           "23 01/12/2023", "28 ",           "27 ",           "26 ",           "25 "}
            << 6 << true;
        const QString psi = QStringLiteral(
            "INSERT INTO INTERNACIONPSI (c_internacion, c_prestador, c_boca_atencion, id_beneficio, id_parentesco, "
            "f_fecha_ingreso, d_hora_ingreso, n_activo) VALUES "
            "(20, 5, 1, '600000000002', '00', '2024-03-01', '08:00', 1),"
            "(21, 5, 1, '600000000001', '00', '2024-05-01', '08:00', 1),"
            "(22, 5, 1, '600000000002', '00', '2024-03-01', '08:00', 1),"
            "(23, 5, 1, '600000000001', '00', '2023-12-01', '08:00', 1),"
            "(24, 5, 1, '600000000002', '00', '2024-03-01', '08:00', 1)");
        QTest::newRow("psi por ingreso") << true << 2 << psi << QString()
                                         << QStringList{"21 01/05/2024", "24 01/03/2024", "22 01/03/2024",
                                                        "20 01/03/2024", "10 01/03/2024", "23 01/12/2023"}
                                         << 5 << false;
        QTest::newRow("psi por beneficio") << true << 2 << psi << QStringLiteral("6000")
                                           << QStringList{"10 01/03/2024", "21 01/05/2024", "23 01/12/2023",
                                                          "20 01/03/2024", "22 01/03/2024", "24 01/03/2024"}
                                           << 5 << false;
    }
    void busquedaPaginada()
    {
        PorTipo([this](auto k) { BusquedaPaginada<decltype(k)>(); });
    }

    // Aceptar as the clerk meets it, by mode: the boxes in their order with
    // their icons and titles, the box a refusal rewrites or sends the focus
    // to, and the beneficiary search button, back on after every refusal
    // and left off by a mode that only looks (its checks run in the
    // hospitalisation, not in the psychiatric stay; nothing is written).
    // The psychiatric stay's discharge "24:00" is the start of its day,
    // before the admission hour. A box is "text|style|title" (untitled: no
    // title).
    void aceptarPorModo_data()
    {
        QTest::addColumn<bool>("psiquiatria");
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QStringList>("datos");
        QTest::addColumn<QString>("egreso"); // date, or date and hour
        QTest::addColumn<bool>("motivo");
        QTest::addColumn<QString>("cuit");
        QTest::addColumn<QStringList>("avisos");
        QTest::addColumn<QString>("foco");
        QTest::addColumn<QString>("hora");       // the admission hour's box after Aceptar
        QTest::addColumn<QString>("horaEgreso"); // the discharge hour's
        QTest::addColumn<QString>("cuitQueda");
        QTest::addColumn<bool>("busca");
        const QString mayor23 = QStringLiteral("El Formato para la hora es HH:MM, y la hora no debe ser mayor a 23");
        const QStringList veintitres{mayor23 + "|64|", mayor23 + "|0|"};
        const QString posterior = QStringLiteral("La Fecha y hora de Egreso debe ser mayor a la de Ingreso.|0|");
        const QStringList p = prueba::PacienteEstadia(QStringLiteral("05/03/2024"), QStringLiteral("10:00"));
        QStringList sinBeneficio = p;
        sinBeneficio[0] = QString();
        const QStringList veinticuatro = prueba::PacienteEstadia(QStringLiteral("05/03/2024"), QStringLiteral("24:00"));
        const QString nada;
        QTest::newRow("int nuevo, hora 24:00")
            << false << "Nuevo" << veinticuatro << nada << false << nada << veintitres << "txtHoraIng"
            << "24:00"
            << "00:00" << nada << true;
        // The discharge box, on a tab not shown, does not take the focus.
        QTest::newRow("int editar, egreso imposible") << false << "Editar" << p << "31/02/2024" << false << nada
                                                      << QStringList{"Fecha Inválida.|0|"} << nada << "10:00"
                                                      << "00:00" << nada << true;
        QTest::newRow("int consultar, falta el beneficio")
            << false << "Consultar" << sinBeneficio << nada << false << nada
            << QStringList{"Debe completar el Beneficio|64|Validacion de datos"} << "cboBeneficio"
            << "10:00"
            << "00:00" << nada << true;
        // Only the modes that write read the hour.
        QTest::newRow("int consultar, hora 24:00")
            << false << "Consultar" << veinticuatro << nada << false << nada << QStringList() << nada << "24:00"
            << "00:00" << nada << false;
        QTest::newRow("int modo desconocido")
            << false << "OTRA" << p << nada << false << nada << QStringList() << nada << "10:00"
            << "00:00" << nada << false;
        QTest::newRow("psi consultar, hora 24:00 y cuit inválido")
            << true << "Consultar" << veinticuatro << nada << false << "123" << QStringList() << nada << "24:00"
            << "00:00"
            << "123" << false;
        QTest::newRow("psi nuevo, hora 24:00")
            << true << "Nuevo" << veinticuatro << nada << false << "123" << veintitres << "txtHoraIng"
            << "24:00"
            << "00:00"
            << "123" << true;
        QTest::newRow("psi nuevo, egreso anterior al ingreso")
            << true << "Nuevo" << p << "04/03/2024 11:00" << true << nada << QStringList{posterior} << nada << "10:00"
            << "11:00" << nada << true;
        QTest::newRow("psi nuevo, egreso a las 24:00 del día del ingreso")
            << true << "Nuevo" << p << "05/03/2024 24:00" << true << nada << QStringList{posterior} << nada << "10:00"
            << "00:00" << nada << true;
        QTest::newRow("psi nuevo, egreso sin motivo")
            << true << "Nuevo" << p << "06/03/2024 11:00" << false << nada
            << QStringList{"Debe Ingresar Motivo de Egreso.|0|"} << nada << "10:00"
            << "11:00" << nada << true;
        QTest::newRow("psi nuevo, motivo sin egreso")
            << true << "Nuevo" << p << nada << true << nada << QStringList{"Debe Ingresar la Fecha  del Egreso.|0|"}
            << nada << "10:00"
            << "00:00" << nada << true;
        QTest::newRow("psi editar, cuit inválido")
            << true << "Editar" << p << nada << false << "123"
            << QStringList{"El CUIT ingresado no es valido|0|Error en el C.U.I.T."} << "txtCUIT"
            << "10:00"
            << "00:00" << nada << true;
    }
    void aceptarPorModo()
    {
        QFETCH(bool, psiquiatria);
        QFETCH(QString, modo);
        QFETCH(QStringList, datos);
        QFETCH(QString, egreso);
        QFETCH(bool, motivo);
        QFETCH(QString, cuit);
        QFETCH(QStringList, avisos);
        QFETCH(QString, foco);
        QFETCH(QString, hora);
        QFETCH(QString, horaEgreso);
        QFETCH(QString, cuitQueda);
        QFETCH(bool, busca);
        const Clase &k = DeClase(psiquiatria);
        QVERIFY(m_base->ejecutarSql(prueba::SemillaEstadia(psiquiatria)));
        prueba::GuionMensajes guion;
        VentanaEstadia *f = k.abrir();
        QVERIFY(f);
        prueba::LlenarEstadia(*f, datos);
        if (!egreso.isEmpty()) {
            f->txtFecEgreso->setText(egreso.left(10));
            if (egreso.size() > 10)
                f->txtHoraEgr->setText(egreso.mid(11));
        }
        if (motivo)
            f->cboMotEgreso->setListIndex(0);
        if (f->txtCUIT)
            f->txtCUIT->setText(cuit);
        f->strAccion = modo;
        f->CmdBusca1->setFocus();
        const QString cuenta = QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(k.tabla);
        const QString antes = Valor(cuenta);
        f->cmdAceptar_Click();
        QCOMPARE(Avisos(guion), avisos);
        if (!foco.isEmpty())
            QCOMPARE(f->focusWidget() ? f->focusWidget()->objectName() : QString(), foco);
        QCOMPARE(f->txtHoraIng->Text(), hora);
        QCOMPARE(f->txtHoraEgr->Text(), horaEgreso);
        if (f->txtCUIT)
            QCOMPARE(f->txtCUIT->Text(), cuitQueda);
        QCOMPARE(f->CmdBusca1->isEnabled(), busca);
        QCOMPARE(f->strAccion, modo);
        // A refusal leaves Aceptar on; a mode that only looks ends in the end state.
        QCOMPARE(f->cmdAceptar->isEnabled(), !avisos.isEmpty());
        QCOMPARE(Valor(cuenta), antes);
    }

    // The refusals of a new stay, before and inside its transaction: the
    // discharge entry (the psychiatric stay checks it whole), the patient's
    // other stays, the order number of "Por orden de Prestacion", the
    // kinship; nothing of a refused save is left, beneficiary rows included.
    void reglasNuevo_data()
    {
        QTest::addColumn<bool>("psiquiatria");
        // Another stay of the patient: provider, network, admission, hour,
        // discharge, hour (DEFAULT: the column's own).
        QTest::addColumn<QString>("otra");
        QTest::addColumn<QString>("red"); // the network assigned; empty: as the user's
        QTest::addColumn<QStringList>("paciente");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("mensaje");
        const QString orden =
            QStringLiteral("Debe ingresar un Nro. de Orden mayor a Cero(0) para la prestacion Seleccionada ");
        const QString abierta =
            QStringLiteral("Ya existe una Internación para ese Paciente que todavia no ha Egresado.");
        const QString altaAnterior =
            QStringLiteral("Ya existe una Internación de ese Paciente con  Fecha de Alta Anterior\r\n"
                           " y Fecha de Egreso Posterior");
        const QString nada;
        auto paciente = [](const char *ingreso, const char *hora = "10:00") {
            return prueba::PacienteEstadia(QString::fromLatin1(ingreso), QString::fromLatin1(hora));
        };
        const QStringList p = paciente("05/03/2024");
        // The hospitalisation.
        QTest::newRow("int abierta aqui")
            << false << "5|NULL|2024-01-10|08:00|NULL|DEFAULT" << nada << p << nada << abierta;
        QTest::newRow("int abierta en otro prestador")
            << false << "6|NULL|2024-01-10|08:00|NULL|DEFAULT" << nada << p << nada << nada;
        QTest::newRow("int dia del egreso anterior") << false << "5|NULL|2024-01-10|08:00|'2024-01-20'|DEFAULT" << nada
                                                     << paciente("20/01/2024") << nada << altaAnterior + " ";
        QTest::newRow("int dia siguiente") << false << "5|NULL|2024-01-10|08:00|'2024-01-20'|DEFAULT" << nada
                                           << paciente("21/01/2024") << nada << nada;
        QTest::newRow("int orden 00") << false << nada << nada << p << "orden=00" << nada;
        QTest::newRow("int orden 0") << false << nada << nada << p << "orden=0" << orden;
        QTest::newRow("int orden vacio") << false << nada << nada << p << "orden=" << orden;
        // The psychiatric stay.
        QTest::newRow("psi egreso no posterior") << true << nada << "0" << p << "egreso=05/03/2024 10:00"
                                                 << "La Fecha y hora de Egreso debe ser mayor a la de Ingreso.";
        QTest::newRow("psi egreso sin motivo") << true << nada << "0" << p << "egreso=06/03/2024 10:00"
                                               << "Debe Ingresar Motivo de Egreso.";
        QTest::newRow("psi motivo sin fecha") << true << nada << "0" << p << "motivo"
                                              << "Debe Ingresar la Fecha  del Egreso.";
        QTest::newRow("psi egreso sin diagnosticos")
            << true << nada << "0" << p << "egreso=06/03/2024 10:00;motivo"
            << "Para poder guardar un egreso, debe cumplir los siguientes requerimientos:\r\n"
               "Completar un Diagnostico Principal de Ingreso\r\nCompletar un Diagnostico Principal de Engreso";
        QTest::newRow("psi abierta") << true << "5|NULL|2024-01-10|08:00|NULL|NULL"
                                     << "0" << p << nada << abierta;
        QTest::newRow("psi abierta en otro prestador") << true << "6|NULL|2024-01-10|08:00|NULL|NULL"
                                                       << "0" << p << nada << nada;
        QTest::newRow("psi dia del egreso anterior") << true << "5|NULL|2024-01-10|08:00|'2024-01-20'|'09:00'"
                                                     << "0" << paciente("20/01/2024", "23:00") << nada << altaAnterior;
        QTest::newRow("psi dia siguiente") << true << "5|NULL|2024-01-10|08:00|'2024-01-20'|'09:00'"
                                           << "0" << paciente("21/01/2024", "23:00") << nada << nada;
        // An imported stay of the same admission day and hour whose discharge
        // precedes it (no other check sees it): a duplicate, the network
        // counting only above 0.
        const QString duplicada = QStringLiteral("Ya existe una Internación de psiquiatría con estos datos");
        QTest::newRow("psi duplicada red 0") << true << "5|3|2024-01-10|08:00|NULL|NULL"
                                             << "0" << paciente("10/01/2024", "08:00") << "cerrar" << duplicada;
        QTest::newRow("psi duplicada otra red") << true << "5|3|2024-01-10|08:00|NULL|NULL"
                                                << "4" << paciente("10/01/2024", "08:00") << "cerrar" << nada;
        QTest::newRow("psi duplicada misma red") << true << "5|4|2024-01-10|08:00|NULL|NULL"
                                                 << "4" << paciente("10/01/2024", "08:00") << "cerrar" << duplicada;
        // Overlap by minutes: a stay from 09/01 to 10/01 20:00 and an
        // admission at 10/01 20:01 is refused by the day check all the same.
        QTest::newRow("psi un minuto despues del egreso")
            << true << "5|NULL|2024-01-09|08:00|'2024-01-10'|'20:00'"
            << "0" << paciente("10/01/2024", "20:01") << nada << altaAnterior;
        QTest::newRow("psi orden 0") << true << nada << "0" << p << "orden=0" << orden;
        QTest::newRow("psi orden vacio") << true << nada << "0" << p << "orden=" << orden;
        QTest::newRow("psi orden 00") << true << nada << "0" << p << "orden=00" << nada;
        QStringList parentesco = p;
        parentesco[0] = QStringLiteral("700000000010");
        parentesco[1] = QStringLiteral("98");
        QTest::newRow("psi parentesco inexistente al crear")
            << true << nada << "0" << parentesco << nada << "El parentesco no existe/El parentesco no existe";
    }
    void reglasNuevo()
    {
        QFETCH(bool, psiquiatria);
        QFETCH(QString, otra);
        QFETCH(QString, red);
        QFETCH(QStringList, paciente);
        QFETCH(QString, extra);
        QFETCH(QString, mensaje);
        const Clase &k = DeClase(psiquiatria);
        const QString tabla = QLatin1String(k.tabla);
        QVERIFY(m_base->ejecutarSql(prueba::SemillaEstadia(psiquiatria)));
        if (!otra.isEmpty()) {
            const QStringList o = otra.split(QLatin1Char('|'));
            QVERIFY(m_base->ejecutarSql(
                QStringLiteral("INSERT INTO %7 (c_internacion, id_red, c_prestador, c_boca_atencion, "
                               "id_beneficio, id_parentesco, f_fecha_ingreso, d_hora_ingreso, f_fecha_egreso, "
                               "d_hora_egreso) VALUES (20, %2, %1, 1, '600000000002', '00', '%3', '%4', %5, %6)")
                    .arg(o[0], o[1], o[2], o[3], o[4], o[5], tabla)));
            if (extra == QLatin1String("cerrar"))
                QVERIFY(m_base->ejecutarSql(
                    QStringLiteral("UPDATE %1 SET f_fecha_egreso = '2024-01-09', d_hora_egreso = '09:00'").arg(tabla)));
        }
        if (!red.isEmpty())
            FijarValor(&ValoresTrabajo::strRedActual, red);
        prueba::GuionMensajes guion;
        VentanaEstadia *f = k.abrir();
        QVERIFY(f);
        prueba::LlenarEstadia(*f, paciente);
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
        auto cuenta = [this](const QString &t) { return Valor(QStringLiteral("SELECT COUNT(*) FROM ") + t); };
        const QString estadias = cuenta(tabla);
        const QString afiliados = cuenta(QStringLiteral("AFILIADO"));
        const QString personas = cuenta(QStringLiteral("PERSONA"));
        QVERIFY(f->CmdBusca1->isEnabled());
        f->cmdAceptar_Click();
        QCOMPARE(Textos(guion), mensaje);
        // A refused save leaves the beneficiary search as it was, whatever
        // the refusal: the clerk may have to look for another beneficiary.
        // A fault once here: the hospitalisation's Aceptar turned it off and
        // gave it back only for the refusals naming another stay.
        if (!mensaje.isEmpty())
            QVERIFY2(f->CmdBusca1->isEnabled(), qPrintable(QTest::currentDataTag()));
        QCOMPARE(cuenta(tabla), mensaje.isEmpty() ? QString::number(estadias.toInt() + 1) : estadias);
        if (!mensaje.isEmpty()) {
            QCOMPARE(cuenta(QStringLiteral("AFILIADO")), afiliados);
            QCOMPARE(cuenta(QStringLiteral("PERSONA")), personas);
            QCOMPARE(f->strAccion, QStringLiteral("Nuevo"));
        }
        if (mensaje.contains(QStringLiteral("Alta Anterior")))
            QCOMPARE(guion.ultimo().titulo, QStringLiteral("FECHA INVALIDA"));
        if (mensaje.startsWith(QStringLiteral("Para poder")))
            QVERIFY(f->txtFecEgreso->Vacia() && f->cboMotEgreso->ListIndex() < 0 &&
                    f->txtHoraEgr->Text() == QLatin1String("00:00"));
    }

    // A new stay of patient 600000000002 typed into the kind's window, over
    // the kind's seed: its rows, and every other row its save may touch.
    prueba::GuardadoCortado EstadiaNueva(bool psiquiatria)
    {
        const Clase &k = DeClase(psiquiatria);
        const QString tabla = QLatin1String(k.tabla);
        const QString detalles = psiquiatria ? QStringLiteral("REL_DIAGNOSTICOSXINTERNACIONPSI")
                                             : QStringLiteral("REL_DIAGNOSTICOSXINTERNACION");
        prueba::GuardadoCortado c;
        c.preparar = [this, psiquiatria] {
            prueba::ValoresDeUsuario1();
            if (psiquiatria)
                FijarValor(&ValoresTrabajo::strRedActual, QStringLiteral("0"));
            return m_base->ejecutarSql(kBase) && m_base->ejecutarSql(prueba::SemillaEstadia(psiquiatria));
        };
        c.abrirYTipear = [&k] {
            VentanaEstadia *f = k.abrir();
            if (f)
                prueba::LlenarEstadia(*f, prueba::PacienteEstadia(QStringLiteral("05/03/2024")));
            return f != nullptr;
        };
        c.aceptar = [&k] { k.abierta()->cmdAceptar_Click(); };
        c.ventana = [&k] { return k.abierta(); };
        // The patient's stays, and a new patient's (700000000011, with its
        // person) typed after a stay whose fate was left unknown.
        c.registro = prueba::Lectura(
            *m_base, QStringLiteral("SELECT CONCAT_WS(';', (SELECT GROUP_CONCAT(CONCAT_WS('|', c_internacion, "
                                    "IFNULL(id_red, 'N'), c_prestador, c_boca_atencion, id_beneficio, id_parentesco, "
                                    "f_fecha_ingreso, d_hora_ingreso, IFNULL(f_fecha_egreso, 'N'), n_activo) ORDER "
                                    "BY c_internacion) FROM %1 WHERE id_beneficio IN ('600000000002', "
                                    "'700000000011')), (SELECT GROUP_CONCAT(CONCAT_WS('|', id_persona, "
                                    "apellido_nombre, id_beneficio, id_parentesco)) FROM PERSONA JOIN AFILIADO "
                                    "USING (id_persona) WHERE nro_documento = 3333))")
                         .arg(tabla));
        c.esperado = QStringLiteral("11|N|5|1|600000000002|00|2024-03-05|10:00|N|1");
        c.resto = prueba::Lectura(
            *m_base,
            QStringLiteral("SELECT CONCAT_WS(';', (SELECT GROUP_CONCAT(CONCAT_WS('|', c_internacion, "
                           "id_beneficio, f_fecha_ingreso, d_hora_ingreso, n_activo) ORDER BY c_internacion) "
                           "FROM %1 WHERE id_beneficio NOT IN ('600000000002', '700000000011')), (SELECT "
                           "GROUP_CONCAT(CONCAT_WS('|', id_persona, apellido_nombre) ORDER BY id_persona) FROM "
                           "PERSONA WHERE nro_documento <> 3333), (SELECT GROUP_CONCAT(CONCAT_WS('|', id_beneficio, "
                           "id_parentesco, id_persona) ORDER BY id_beneficio) FROM AFILIADO WHERE id_beneficio <> "
                           "'700000000011'), (SELECT COUNT(*) FROM %2 WHERE c_internacion = 10))")
                .arg(tabla, detalles));
        return c;
    }

    // A new stay whose COMMIT is cut: its answer lost, the window goes on as
    // after the save and the stay is there once; the COMMIT lost, it is not
    // there and the typing stays. Its fate left unknown, another patient's
    // stay typed over it is stored and the clerk told; the same stay again
    // is not stored twice. Stay 10, its details and the beneficiaries stay.
    void commitCortado_data() { PorClase(); }
    void commitCortado()
    {
        QFETCH(bool, psiquiatria);
        const Clase &k = DeClase(psiquiatria);
        prueba::GuardadoCortado c = EstadiaNueva(psiquiatria);
        prueba::ProbarGuardadoCortado(*m_base, c);
        c.tipearOtro = [&] {
            prueba::LlenarEstadia(*k.abierta(), {"700000000011", "00", "M", "01/01/1980", "NUEVO PACIENTE", "LC",
                                                 "3333", "06/03/2024", "11:00"});
        };
        c.conOtro = QStringLiteral("11|N|5|1|600000000002|00|2024-03-05|10:00|N|1,12|N|5|1|700000000011|00|"
                                   "2024-03-06|11:00|N|1;7|NUEVO PACIENTE|700000000011|00");
        c.soloOtro = QStringLiteral("11|N|5|1|700000000011|00|2024-03-06|11:00|N|1;7|NUEVO PACIENTE|700000000011|00");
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

    // See EdicionInciertaYOtroPuesto. A stay's edit found stored, then given
    // a discharge at another workstation: the stay the clerk saved (with no
    // discharge) is no longer as he saved it, and he is not told plainly that
    // it stands. The day counts another workstation's area save recounts are
    // no part of what he saved: still plain.
    void edicionInciertaYOtroPuesto_data()
    {
        QTest::addColumn<bool>("psiquiatria");
        QTest::addColumn<QString>("otroPuesto");
        QTest::addColumn<bool>("plano");
        QTest::addColumn<bool>("dosVeces");
        const auto egreso = [](const char *tabla) {
            return QStringLiteral("UPDATE %1 SET f_fecha_egreso = '2024-12-31', d_hora_egreso = '12:00' "
                                  "WHERE c_internacion = 10")
                .arg(QLatin1String(tabla));
        };
        QTest::newRow("egreso dado despues") << false << egreso("INTERNACION") << false << false;
        QTest::newRow("dos guardados, egreso dado despues") << false << egreso("INTERNACION") << false << true;
        QTest::newRow("psi egreso dado despues") << true << egreso("INTERNACIONPSI") << false << false;
        const QString dias =
            QStringLiteral("UPDATE INTERNACION SET n_dias_uti = 2, n_dias_piso = 1.5 WHERE c_internacion = 10");
        QTest::newRow("dias recontados despues") << false << dias << true << false;
    }
    void edicionInciertaYOtroPuesto()
    {
        QFETCH(QString, otroPuesto);
        QFETCH(bool, plano);
        QFETCH(bool, dosVeces);
        PorTipo([&](auto k) { EdicionInciertaYOtroPuesto<decltype(k)>(otroPuesto, plano, dosVeces); });
    }

    // The care area that carries stay 10's discharge deleted, which undoes
    // the discharge, in a save whose COMMIT's answer is lost and whose fate
    // is left unknown; another workstation then writes otroPuesto, and the
    // clerk deletes the same area again: he is told it was stored, plainly
    // only when the stay still stands as the deletion left it. A discharge
    // given again is a change of it; day counts recounted are not.
    void borradoAreaEgresoInciertoYOtroPuesto_data()
    {
        QTest::addColumn<QString>("otroPuesto");
        QTest::addColumn<bool>("plano");
        QTest::newRow("nada despues") << QString() << true;
        QTest::newRow("egreso dado otra vez")
            << QStringLiteral("UPDATE INTERNACION SET f_fecha_egreso = '2024-03-06', d_hora_egreso = '09:00', "
                              "id_tipo_egreso = 1 WHERE c_internacion = 10")
            << false;
        QTest::newRow("dias recontados despues")
            << QStringLiteral("UPDATE INTERNACION SET n_dias_guardia = 2 WHERE c_internacion = 10") << true;
    }
    void borradoAreaEgresoInciertoYOtroPuesto()
    {
        using F = frmPrestacionesInternacionABM;
        QFETCH(QString, otroPuesto);
        QFETCH(bool, plano);
        QVERIFY(m_base->ejecutarSql(prueba::SemillaEstadia(false)));
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "UPDATE DIA_ESTADIA_INTERNACION SET M_ES_EGRESO = 1, F_FECHA_EGRESO_AREA = '2024-03-05', "
            "D_HORA_EGRESO_AREA = '12:00' WHERE D_AREA_INTERNACION = 'PISO';"
            "UPDATE INTERNACION SET f_fecha_egreso = '2024-03-05', d_hora_egreso = '12:00', id_tipo_egreso = 2, "
            "m_autopsia = 1, n_dias_piso = 3, n_dias_guardia = 1 WHERE c_internacion = 10")));
        const QString estado = QStringLiteral(
            "SELECT CONCAT_WS(';', (SELECT CONCAT_WS('|', IFNULL(f_fecha_egreso, 'N'), d_hora_egreso, "
            "IFNULL(id_tipo_egreso, 'N'), m_autopsia, n_dias_piso, n_dias_guardia, n_nro_historia_clinica) FROM "
            "INTERNACION WHERE c_internacion = 10), (SELECT GROUP_CONCAT(D_AREA_INTERNACION ORDER BY "
            "F_FECHA_INGRESO_AREA) FROM DIA_ESTADIA_INTERNACION WHERE C_INTERNACION = 10))");
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        auto *f = static_cast<F *>(TipoInternacion::AbrirEstadia(10));
        QVERIFY(f);
        f->cmdAceptar->setEnabled(false);
        const auto borrarPiso = [f] {
            f->flgDias->setRowSel(2);
            f->flgDias->setRow(2);
            f->cmdEliminarDetalle_Click(F::Dias);
        };
        // The question answered Yes, then the fate left unknown as
        // DejarDestinoIncierto leaves it.
        prueba::GuionMensajes guion;
        guion.responder(vbYes);
        enRelevo.relevo.CortarProximoCommit(prueba::Relevo::Corte::RespuestaCommit);
        const auto lejos = prueba::LejosAlComprobar(guion, enRelevo.relevo);
        borrarPiso();
        enRelevo.relevo.RechazarConexiones(false);
        QVERIFY2(*lejos && guion.cantidad() == 2 &&
                     guion.ultimo().texto.contains(QStringLiteral("todavía no se puede saber")),
                 qPrintable(guion.textos().join(QStringLiteral(" / "))));
        guion.limpiar();
        QCOMPARE(Valor(estado), QStringLiteral("N|00:00|N|0|0|0|55;GUARDIA"));
        if (!otroPuesto.isEmpty())
            QVERIFY(m_base->ejecutarSql(otroPuesto));
        const QString dejado = Valor(estado);
        guion.responder(vbYes);
        borrarPiso();
        const QString vistas = guion.textos().join(QStringLiteral(" / "));
        if (plano)
            QVERIFY2(guion.textos().contains(QStringLiteral("Los datos que se estaban guardando cuando se perdió la "
                                                            "conexión con el servidor quedaron guardados.")),
                     qPrintable(vistas));
        else
            GUARDADO_NO_DICHO_INTACTO(guion);
        QCOMPARE(Valor(estado), dejado);
        QCOMPARE(f->flgDias->Rows(), 2);
    }

private:
    // Stay 10 whose latest care area, PISO, carries the definitive discharge,
    // with the latter deleted in a save whose COMMIT's answer is lost
    // (stored) and whose fate is left unknown, through the relay enRelevo;
    // the window and the function that deletes PISO again.
    struct AreaConEgresoIncierta {
        explicit AreaConEgresoIncierta(prueba::BaseDePrueba &base) : enRelevo(base, QStringLiteral("VRDRED")) {}
        prueba::EnRelevo enRelevo;
        prueba::GuionMensajes guion;
        frmPrestacionesInternacionABM *f = nullptr;
        std::function<void()> borrarPiso;
    };
    void DejarAreaConEgresoIncierta(AreaConEgresoIncierta *a)
    {
        using F = frmPrestacionesInternacionABM;
        QVERIFY(m_base->ejecutarSql(prueba::SemillaEstadia(false)));
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "UPDATE DIA_ESTADIA_INTERNACION SET M_ES_EGRESO = 1, F_FECHA_EGRESO_AREA = '2024-03-05', "
            "D_HORA_EGRESO_AREA = '12:00' WHERE D_AREA_INTERNACION = 'PISO';"
            "UPDATE INTERNACION SET f_fecha_egreso = '2024-03-05', d_hora_egreso = '12:00', id_tipo_egreso = 2, "
            "m_autopsia = 1, n_dias_piso = 3, n_dias_guardia = 1 WHERE c_internacion = 10")));
        auto *f = static_cast<F *>(TipoInternacion::AbrirEstadia(10));
        QVERIFY(f);
        f->cmdAceptar->setEnabled(false);
        a->f = f;
        a->borrarPiso = [f] {
            f->flgDias->setRowSel(2);
            f->flgDias->setRow(2);
            f->cmdEliminarDetalle_Click(F::Dias);
        };
        DejarBorradoIncierto(a->enRelevo, a->guion, a->borrarPiso);
    }

    // The discharge f holds is the stay's stored one, and a save of the stay
    // checked against it finds it as read.
    static void EgresoComoGuardado(Conexion &con, const frmPrestacionesInternacionABM *f)
    {
        const std::optional<RegistroLeido> guardado = LeerEgresoInternacion(con, 10);
        QVERIFY(guardado);
        QCOMPARE(f->leidoEgreso.valores, guardado->valores);
        ResultadoEstadia r;
        QVERIFY(VerificarEstadia(con, AjustesGuardadoInternacion(), 10, f->leidoEgreso, &r));
    }

    // A deletion (borrar, its question answered Yes) whose COMMIT's answer is
    // lost (stored) and whose fate is left unknown.
    static void DejarBorradoIncierto(prueba::EnRelevo &enRelevo, prueba::GuionMensajes &guion,
                                     const std::function<void()> &borrar)
    {
        const QString incierto = prueba::BorrarSinDestino(guion, enRelevo.relevo, borrar);
        QVERIFY2(incierto.isEmpty(), qPrintable(incierto));
    }

private Q_SLOTS:
    // PISO's deletion, left unknown as above, is accepted again and told
    // stored, plainly. The window must then hold the stay's discharge as that
    // deletion left it (cleared), as after the same deletion on a whole link:
    // the areas editor compares it before it writes a discharge, and the
    // clerk's next definitive discharge would be refused as changed at another
    // workstation, though nobody touched it.
    void egresoLeidoTrasBorradoHallado()
    {
        AreaConEgresoIncierta a(*m_base);
        DejarAreaConEgresoIncierta(&a);
        if (QTest::currentTestFailed())
            return;
        prueba::GuionMensajes &guion = a.guion;
        guion.responder(vbYes);
        a.borrarPiso();
        QVERIFY2(guion.textos().contains(QStringLiteral("Los datos que se estaban guardando cuando se perdió la "
                                                        "conexión con el servidor quedaron guardados.")),
                 qPrintable(guion.textos().join(QStringLiteral(" / "))));
        auto con = AbrirConexion(m_base->cadenaConexion());
        EgresoComoGuardado(*con, a.f);
    }

    // PISO's deletion, left unknown as above, learnt stored by a save of
    // another window. The areas tab no longer lists PISO, and the window
    // holds the stay's discharge as that deletion left it (cleared), as when
    // its own Eliminar learns it: else the clerk's next definitive discharge
    // is refused as changed at another workstation, though nobody touched it,
    // and the header still shows a discharge the stay no longer has.
    void egresoLeidoTrasBorradoHalladoPorOtraVentana()
    {
        AreaConEgresoIncierta a(*m_base);
        DejarAreaConEgresoIncierta(&a);
        if (QTest::currentTestFailed())
            return;
        prueba::GuionMensajes &guion = a.guion;
        auto con = AbrirConexion(m_base->cadenaConexion());
        QVERIFY(EjecutarGuardado(
            *con, [] { return true; }, QStringLiteral("frmOtraVentana"), QStringLiteral("1")));
        QVERIFY2(guion.textos().filter(QStringLiteral("quedaron guardados")).size() == 1,
                 qPrintable(guion.textos().join(QStringLiteral(" / "))));
        QCOMPARE(a.f->flgDias->Rows(), 2);
        EgresoComoGuardado(*con, a.f);
    }

    // PISO's deletion, left unknown as above; the clerk then changes the
    // clinical history number (55 to 56) in the same window and accepts the
    // stay. Its save learns first that the deletion
    // was stored: one box says so, and the stay is then saved with his change
    // and with the discharge as that deletion left it (none), never the
    // discharge the window showed before it written back over it, nor
    // refused as changed elsewhere; the window shows no discharge after it.
    void edicionTrasBorradoDeAreaConEgreso()
    {
        AreaConEgresoIncierta a(*m_base);
        DejarAreaConEgresoIncierta(&a);
        if (QTest::currentTestFailed())
            return;
        prueba::GuionMensajes &guion = a.guion;
        const QString estado = QStringLiteral(
            "SELECT CONCAT_WS(';', (SELECT CONCAT_WS('|', IFNULL(f_fecha_egreso, 'N'), d_hora_egreso, "
            "IFNULL(id_tipo_egreso, 'N'), n_nro_historia_clinica) FROM INTERNACION WHERE c_internacion = 10), "
            "(SELECT GROUP_CONCAT(D_AREA_INTERNACION ORDER BY F_FECHA_INGRESO_AREA) FROM DIA_ESTADIA_INTERNACION "
            "WHERE C_INTERNACION = 10), (SELECT COUNT(*) FROM REL_DIAGNOSTICOSXINTERNACION WHERE C_INTERNACION = "
            "10))");
        const QString dejado = Valor(estado);
        QVERIFY2(dejado.startsWith(QStringLiteral("N|00:00|N|55;GUARDIA;")), qPrintable(dejado));
        a.f->ActivarControles();
        a.f->cmdAceptar->setEnabled(true);
        a.f->txtHistCli->setText(QStringLiteral("56"));
        a.f->cmdAceptar_Click();
        const QString vistas = guion.textos().join(QStringLiteral(" / "));
        QVERIFY2(guion.cantidad() == 1 && guion.ultimo().texto.startsWith(QStringLiteral(
                                              "Los datos del guardado anterior, que se estaban guardando cuando se "
                                              "perdió la conexión con el servidor, quedaron guardados.")),
                 qPrintable(vistas));
        QCOMPARE(Valor(estado), QString(dejado).replace(QStringLiteral("|55;"), QStringLiteral("|56;")));
        QCOMPARE(a.f->flgDias->Rows(), 2);
        QVERIFY2(a.f->txtFecEgreso->Text().trimmed().isEmpty() ||
                     a.f->txtFecEgreso->Text().trimmed() == QLatin1String("__/__/____"),
                 qPrintable(a.f->txtFecEgreso->Text()));
    }

    // A detail's deletion left unknown as above (PISO, which clears the
    // discharge; or the secondary diagnosis B02, which deletes its row
    // alone); another workstation then deletes the whole stay. The clerk
    // deletes the row again: one box says the deletion was stored and that
    // the stay was deleted since, never plainly, no failure box, and nothing
    // is written again: the stay stays gone.
    void borradoHalladoConLaEstadiaBorrada_data()
    {
        QTest::addColumn<bool>("area");
        QTest::newRow("area with the discharge") << true;
        QTest::newRow("secondary diagnosis") << false;
    }
    void borradoHalladoConLaEstadiaBorrada()
    {
        using F = frmPrestacionesInternacionABM;
        QFETCH(bool, area);
        AreaConEgresoIncierta a(*m_base);
        prueba::GuionMensajes &guion = a.guion;
        if (area) {
            DejarAreaConEgresoIncierta(&a);
        } else {
            QVERIFY(m_base->ejecutarSql(prueba::SemillaEstadia(false)));
            auto *f = static_cast<F *>(TipoInternacion::AbrirEstadia(10));
            QVERIFY(f);
            Grilla *g = f->flgDiagnosticos;
            int fila = 0;
            for (int r = 1; r < g->Rows() && !fila; ++r)
                if (g->TextMatrix(r, 0) == QLatin1String("B02"))
                    fila = r;
            QVERIFY(fila > 0);
            a.borrarPiso = [f, g, fila] {
                g->setRowSel(fila);
                g->setRow(fila);
                f->cmdEliminarDetalle_Click(F::Diagnosticos);
            };
            DejarBorradoIncierto(a.enRelevo, guion, a.borrarPiso);
        }
        if (QTest::currentTestFailed())
            return;
        const QString filas = QStringLiteral(
            "SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM INTERNACION), (SELECT COUNT(*) FROM DIA_ESTADIA_INTERNACION), "
            "(SELECT COUNT(*) FROM REL_DIAGNOSTICOSXINTERNACION), (SELECT COUNT(*) FROM MEDICACIONXINTERNACION), "
            "(SELECT COUNT(*) FROM REL_PRACTICASREALIZADASXINTERNACION), (SELECT COUNT(*) FROM "
            "REL_PRACTICASSOLICITADASXINTERNACION))");
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("DELETE FROM DIA_ESTADIA_INTERNACION WHERE C_INTERNACION = 10;"
                           "DELETE FROM REL_DIAGNOSTICOSXINTERNACION WHERE C_INTERNACION = 10;"
                           "DELETE FROM REL_PRACTICASREALIZADASXINTERNACION WHERE C_INTERNACION = 10;"
                           "DELETE FROM REL_PRACTICASSOLICITADASXINTERNACION WHERE C_INTERNACION = 10;"
                           "DELETE FROM MEDICACIONXINTERNACION WHERE C_INTERNACION = 10;"
                           "DELETE FROM INTERNACION WHERE C_INTERNACION = 10")));
        const QString dejado = Valor(filas);
        guion.responder(vbYes);
        a.borrarPiso();
        const QString vistas = guion.textos().join(QStringLiteral(" / "));
        GUARDADO_NO_DICHO_INTACTO(guion);
        QVERIFY2(guion.textos().filter(QStringLiteral("el registro al que pertenecían fue eliminado desde otra "
                                                      "estación de trabajo")).size() == 1,
                 qPrintable(vistas));
        QVERIFY2(guion.textos().filter(QStringLiteral("Error nro.")).isEmpty(), qPrintable(vistas));
        QVERIFY2(guion.textos().filter(QStringLiteral("¿Desea continuar?")).isEmpty(), qPrintable(vistas));
        QCOMPARE(Valor(filas), dejado);
    }

    // Stay 10's secondary diagnosis B02 deleted in a save that stored nothing
    // the window knows of: its COMMIT's answer lost and the fate left unknown,
    // or the COMMIT lost and the retry box answered Cancelar. The window keeps
    // what it listed for the clerk's next Eliminar, which learns the fate
    // first: the tab's Nuevo and Eliminar are on again, as after a refusal
    // (the care areas' tab does so already).
    void botonesTrasBorradoSinDestino_data()
    {
        QTest::addColumn<bool>("llego");
        QTest::newRow("respuesta perdida") << true;
        QTest::newRow("commit perdido") << false;
    }
    void botonesTrasBorradoSinDestino()
    {
        using F = frmPrestacionesInternacionABM;
        QFETCH(bool, llego);
        QVERIFY(m_base->ejecutarSql(prueba::SemillaEstadia(false)));
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        auto *f = static_cast<F *>(TipoInternacion::AbrirEstadia(10));
        QVERIFY(f);
        prueba::ProbarDetalleSinDestino(*m_base, enRelevo.relevo, f->flgDiagnosticos, QStringLiteral("B02"),
                                        f->cmdNuevoDiagnosticos, f->cmdEliminarDiagnosticos,
                                        [f] { f->cmdEliminarDetalle_Click(F::Diagnosticos); }, llego);
    }

    // Stay 10 deleted from its window in a save whose COMMIT's answer is lost
    // (stored) and whose fate is left unknown. The clerk's next Aceptar learns
    // that fate first: he is told the deletion was stored before, or without,
    // being asked again whether to delete; answering No to such a question
    // must not leave the fate untold.
    void eliminarEstadiaTrasDestinoInciertoSinPreguntar()
    {
        QVERIFY(m_base->ejecutarSql(prueba::SemillaEstadia(false)));
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        auto *f = TipoInternacion::AbrirEstadia(10);
        QVERIFY(f);
        f->strAccion = QStringLiteral("Eliminar");
        prueba::GuionMensajes guion;
        guion.responder(vbYes);
        enRelevo.relevo.CortarProximoCommit(prueba::Relevo::Corte::RespuestaCommit);
        const auto lejos = prueba::LejosAlComprobar(guion, enRelevo.relevo);
        f->cmdAceptar_Click();
        enRelevo.relevo.RechazarConexiones(false);
        QVERIFY2(*lejos && guion.ultimo().texto.contains(QStringLiteral("todavía no se puede saber")),
                 qPrintable(guion.textos().join(QStringLiteral(" / "))));
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM INTERNACION WHERE c_internacion = 10")),
                 QStringLiteral("0"));
        guion.limpiar();
        guion.responder(vbNo);
        f->cmdAceptar_Click();
        const QString vistas = guion.textos().join(QStringLiteral(" / "));
        // The fate let go before the next case, whatever the window did.
        {
            prueba::GuionMensajes otro;
            auto con = AbrirConexion(m_base->cadenaConexion());
            EjecutarGuardado(*con, [] { return true; });
        }
        QVERIFY2(guion.textos().contains(QStringLiteral("Los datos que se estaban guardando cuando se perdió la "
                                                        "conexión con el servidor quedaron guardados.")),
                 qPrintable(vistas));
        QVERIFY2(guion.textos().filter(QStringLiteral("¿Desea continuar?")).isEmpty(), qPrintable(vistas));
    }

    // Stay 10's secondary diagnosis B02 deleted in a save whose COMMIT never
    // reached the server, its fate left unknown; another workstation then
    // deletes B02. The clerk deletes it again: the first deletion is learnt
    // not stored, his deletion finds the row gone and says so, the list drops
    // it, and nothing else is written or told as stored.
    void borradoSinDestinoDeFilaYaBorrada()
    {
        using F = frmPrestacionesInternacionABM;
        QVERIFY(m_base->ejecutarSql(prueba::SemillaEstadia(false)));
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        auto *f = static_cast<F *>(TipoInternacion::AbrirEstadia(10));
        QVERIFY(f);
        f->cmdAceptar->setEnabled(false);
        Grilla *g = f->flgDiagnosticos;
        const auto filaB02 = [g] {
            for (int r = 1; r < g->Rows(); ++r)
                for (int c = 0; c < g->Cols(); ++c)
                    if (g->TextMatrix(r, c) == QLatin1String("B02"))
                        return r;
            return -1;
        };
        const auto borrar = [f, g, &filaB02] {
            g->setRowSel(filaB02());
            g->setRow(filaB02());
            f->cmdEliminarDetalle_Click(F::Diagnosticos);
        };
        QVERIFY(filaB02() > 0);
        const int filas = g->Rows();
        prueba::GuionMensajes guion;
        guion.responder(vbYes);
        enRelevo.relevo.CortarProximoCommit(prueba::Relevo::Corte::Commit);
        const auto lejos = prueba::LejosAlComprobar(guion, enRelevo.relevo);
        borrar();
        enRelevo.relevo.RechazarConexiones(false);
        QVERIFY2(*lejos && guion.ultimo().texto.contains(QStringLiteral("todavía no se puede saber")),
                 qPrintable(guion.textos().join(QStringLiteral(" / "))));
        const QString detalles = QStringLiteral(
            "SELECT CONCAT_WS(';', (SELECT GROUP_CONCAT(CONCAT(VCH_CODDIAGNOSTICO, n_activo) ORDER BY 1) FROM "
            "REL_DIAGNOSTICOSXINTERNACION WHERE C_INTERNACION = 10), (SELECT GROUP_CONCAT(D_AREA_INTERNACION ORDER "
            "BY 1) FROM DIA_ESTADIA_INTERNACION WHERE C_INTERNACION = 10))");
        QVERIFY(
            m_base->ejecutarSql(QStringLiteral("DELETE FROM REL_DIAGNOSTICOSXINTERNACION WHERE C_INTERNACION = 10 AND "
                                               "VCH_CODDIAGNOSTICO = 'B02'")));
        const QString dejado = Valor(detalles);
        guion.limpiar();
        guion.responder(vbYes);
        borrar();
        const QString vistas = guion.textos().join(QStringLiteral(" / "));
        QVERIFY2(guion.textos().contains(MensajeRegistroEliminado()), qPrintable(vistas));
        QVERIFY2(guion.textos().filter(QStringLiteral("quedaron guardados")).isEmpty(), qPrintable(vistas));
        QCOMPARE(Valor(detalles), dejado);
        QCOMPARE(g->Rows(), filas - 1);
        QCOMPARE(filaB02(), -1);
    }

    // A detail of stay 10 deleted (the latest care
    // area, PISO; or a diagnosis) in a save whose COMMIT's answer is lost
    // (stored) and whose fate is left unknown; another workstation then
    // writes otroPuesto, which leaves what the deletion wrote as it left it
    // but trips the window's own check before a deletion (a later area; a
    // definitive discharge). The clerk deletes the same row again: the
    // runner must learn the first deletion's fate before any such check, and
    // he is told it was stored, plainly (the row is still gone).
    void borradoInciertoAntesDelChequeo_data()
    {
        QTest::addColumn<int>("pestana");
        QTest::addColumn<int>("fila");
        QTest::addColumn<QString>("otroPuesto");
        QTest::newRow("area, otra posterior agregada")
            << int(frmPrestacionesInternacionABM::Dias) << 2
            << QStringLiteral("INSERT INTO DIA_ESTADIA_INTERNACION VALUES (10, 'UTI', '2024-03-06', '10:00', NULL, "
                              "NULL, NULL, 1)");
        QTest::newRow("diagnostico, egreso dado despues")
            << int(frmPrestacionesInternacionABM::Diagnosticos) << -1
            << QStringLiteral("UPDATE DIA_ESTADIA_INTERNACION SET M_ES_EGRESO = 1, F_FECHA_EGRESO_AREA = "
                              "'2024-03-05', D_HORA_EGRESO_AREA = '12:00' WHERE D_AREA_INTERNACION = 'PISO';"
                              "UPDATE INTERNACION SET f_fecha_egreso = '2024-03-05', d_hora_egreso = '12:00', "
                              "id_tipo_egreso = 2 WHERE c_internacion = 10");
    }
    void borradoInciertoAntesDelChequeo()
    {
        using F = frmPrestacionesInternacionABM;
        QFETCH(int, pestana);
        QFETCH(int, fila);
        QFETCH(QString, otroPuesto);
        QVERIFY(m_base->ejecutarSql(prueba::SemillaEstadia(false)));
        const QString detalles = QStringLiteral(
            "SELECT CONCAT_WS(';', (SELECT GROUP_CONCAT(D_AREA_INTERNACION ORDER BY F_FECHA_INGRESO_AREA) FROM "
            "DIA_ESTADIA_INTERNACION WHERE C_INTERNACION = 10), (SELECT COUNT(*) FROM REL_DIAGNOSTICOSXINTERNACION "
            "WHERE C_INTERNACION = 10 AND n_activo = 1))");
        const QString antes = Valor(detalles);
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        auto *f = static_cast<F *>(TipoInternacion::AbrirEstadia(10));
        QVERIFY(f);
        f->cmdAceptar->setEnabled(false);
        Grilla *g = pestana == F::Dias ? f->flgDias : f->flgDiagnosticos;
        // -1: the secondary diagnosis B02's row.
        for (int r = 1; fila < 0 && r < g->Rows(); ++r)
            for (int c = 0; c < g->Cols(); ++c)
                if (g->TextMatrix(r, c) == QLatin1String("B02"))
                    fila = r;
        QVERIFY(fila > 0);
        const auto borrar = [f, g, pestana, fila] {
            g->setRowSel(fila);
            g->setRow(fila);
            f->cmdEliminarDetalle_Click(F::Pestana(pestana));
        };
        prueba::GuionMensajes guion;
        guion.responder(vbYes);
        enRelevo.relevo.CortarProximoCommit(prueba::Relevo::Corte::RespuestaCommit);
        const auto lejos = prueba::LejosAlComprobar(guion, enRelevo.relevo);
        borrar();
        enRelevo.relevo.RechazarConexiones(false);
        QVERIFY2(*lejos && guion.ultimo().texto.contains(QStringLiteral("todavía no se puede saber")),
                 qPrintable(guion.textos().join(QStringLiteral(" / "))));
        const QString borrado = Valor(detalles);
        QVERIFY2(borrado != antes, qPrintable(borrado));
        QVERIFY(m_base->ejecutarSql(otroPuesto));
        guion.limpiar();
        guion.responder(vbYes);
        borrar();
        const QStringList cajas = guion.textos();
        // The fate let go before the next case, whatever the window did.
        {
            prueba::GuionMensajes otro;
            auto con = AbrirConexion(m_base->cadenaConexion());
            EjecutarGuardado(*con, [] { return true; });
        }
        QVERIFY2(cajas.contains(QStringLiteral("Los datos que se estaban guardando cuando se perdió la conexión con "
                                               "el servidor quedaron guardados.")),
                 qPrintable(cajas.join(QStringLiteral(" / "))));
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
        const auto fila = [pendientes](bool pendiente, const char *nombre, const QString &otroPuesto, bool plano) {
            if (pendiente == pendientes)
                QTest::newRow(nombre) << otroPuesto << plano;
        };
        fila(false, "la estadia cambiada", "UPDATE INTERNACION SET d_hora_ingreso = '11:00' WHERE c_internacion = 11",
             false);
        // The discharge the clerk left empty, given at another workstation.
        fila(false, "egreso dado despues",
             "UPDATE INTERNACION SET f_fecha_egreso = '2024-03-07', d_hora_egreso = '12:00' WHERE c_internacion = 11",
             false);
        fila(false, "la estadia borrada", "DELETE FROM INTERNACION WHERE c_internacion = 11", false);
        fila(false, "otra estadia cambiada", "UPDATE INTERNACION SET c_boca_atencion = 2 WHERE c_internacion = 10",
             true);
    }
    void ProbarCambiadaTrasIncierto()
    {
        QFETCH(QString, otroPuesto);
        QFETCH(bool, plano);
        prueba::GuardadoCortado c = EstadiaNueva(false);
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        QVERIFY(prueba::EmpezarGuardado(c));
        prueba::GuionMensajes guion;
        const QString incierto = prueba::DejarDestinoIncierto(guion, enRelevo.relevo, c.aceptar, true);
        QVERIFY2(incierto.isEmpty(), qPrintable(incierto));
        QCOMPARE(c.registro(), c.esperado);
        QVERIFY(m_base->ejecutarSql(otroPuesto));
        const QString dejado = c.registro();
        c.aceptar();
        const QString vistas = guion.textos().join(QStringLiteral(" / "));
        if (plano)
            QVERIFY2(guion.textos().value(0) == QStringLiteral("Los datos que se estaban guardando cuando se perdió la "
                                                               "conexión con el servidor quedaron guardados."),
                     qPrintable(vistas));
        else
            GUARDADO_NO_DICHO_INTACTO(guion);
        QCOMPARE(c.registro(), dejado);
    }

private Q_SLOTS:

    // A new stay whose COMMIT's answer is lost (stored) and whose fate is left
    // unknown; meanwhile another workstation records the patient's first two
    // days in intensive care, whose save writes the stay's day count as every
    // area's save does. The clerk accepts the same stay again: he is told the
    // stay was stored as he saved it (the day count is no part of what he
    // typed), it is there once, and no check of the patient's stays refuses
    // the stay just made.
    void estadiaConAreaDeOtroPuesto()
    {
        prueba::GuardadoCortado c = EstadiaNueva(false);
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        QVERIFY(prueba::EmpezarGuardado(c));
        prueba::GuionMensajes guion;
        const QString incierto = prueba::DejarDestinoIncierto(guion, enRelevo.relevo, c.aceptar);
        QVERIFY2(incierto.isEmpty(), qPrintable(incierto));
        QCOMPARE(prueba::ValorDe(c.registro), c.esperado);
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO DIA_ESTADIA_INTERNACION (C_INTERNACION, D_AREA_INTERNACION, F_FECHA_INGRESO_AREA, "
            "D_HORA_INGRESO_AREA, F_FECHA_EGRESO_AREA, D_HORA_EGRESO_AREA, M_ES_EGRESO, N_ACTIVO) VALUES "
            "(11, 'UTI', '2024-03-05', '10:00', '2024-03-07', '10:00', 0, 1);"
            "UPDATE INTERNACION SET N_DIAS_UTI = 2 WHERE c_internacion = 11")));
        c.aceptar();
        QCOMPARE(guion.textos(), QStringList{QStringLiteral("Los datos que se estaban guardando cuando se perdió la "
                                                            "conexión con el servidor quedaron guardados.")});
        QCOMPARE(prueba::ValorDe(c.registro), c.esperado);
    }

    // A new stay when the kind's table already holds the last key its column
    // takes: refused with the key's words, nothing stored, the typing kept.
    void claveAgotada_data() { PorClase(); }
    void claveAgotada()
    {
        QFETCH(bool, psiquiatria);
        prueba::ProbarClaveAgotada(
            *m_base, EstadiaNueva(psiquiatria),
            QStringLiteral("INSERT INTO %1 (c_internacion, c_prestador, c_boca_atencion, id_beneficio, id_parentesco, "
                           "f_fecha_ingreso) VALUES (2147483647, 5, 1, '600000000099', '00', '2020-01-01')")
                .arg(QLatin1String(DeClase(psiquiatria).tabla)),
            QStringLiteral("c_internacion"));
    }

    // Edits of stay 10 against the patient's other stays and the stay's own
    // details: the hospitalisation's admission moved onto another stay's day
    // or off its care areas, or under a stored discharge that its
    // medication follows; the psychiatric stay's discharge typed against its
    // practices and medication. The stay's own day passes; a refusal stores
    // nothing and leaves Aceptar on.
    void editar_data()
    {
        QTest::addColumn<bool>("psiquiatria");
        QTest::addColumn<QString>("preparar");
        QTest::addColumn<bool>("activa"); // the controls and Aceptar turned on first
        QTest::addColumn<QString>("ingreso");
        QTest::addColumn<QString>("egreso"); // date and hour, with the first discharge type
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("titulo"); // the refusal's title; empty: not compared
        const QString nada;
        // Stay 20 of the same patient from 10/01 to 20/01/2024; stay 10 with
        // no practices and a UTI area from 10/01/2024.
        const QString internacion = QStringLiteral(
            "INSERT INTO INTERNACION (c_internacion, c_prestador, c_boca_atencion, id_beneficio, id_parentesco, "
            "f_fecha_ingreso, d_hora_ingreso, f_fecha_egreso) VALUES "
            "(20, 5, 1, '600000000001', '00', '2024-01-10', '08:00', '2024-01-20');"
            "DELETE FROM REL_PRACTICASREALIZADASXINTERNACION; DELETE FROM REL_PRACTICASSOLICITADASXINTERNACION;"
            "INSERT INTO DIA_ESTADIA_INTERNACION VALUES (10, 'UTI', '2024-01-10', '09:00', NULL, NULL, NULL, 1)");
        QTest::newRow("int mismo dia propio") << false << internacion << true << "01/03/2024" << nada << nada << nada;
        QTest::newRow("int dia de otra estadia") << false << internacion << true << "10/01/2024" << nada
                                                 << "Ya existe una Internación con estos datos" << nada;
        // The stored discharge bounds the details (the header never edits it).
        QTest::newRow("int medicacion despues del egreso")
            << false
            << internacion +
                   QStringLiteral(";UPDATE INTERNACION SET f_fecha_egreso = '2024-03-01' WHERE c_internacion = 10")
            << true << "01/03/2024" << nada
            << "Existen MEDICAMENTOS con Fechas fuera del rango establecido \r\n Por la Fecha de Inicio y Egreso de la "
               "Prestación "
            << "FECHAS INVALIDAS";
        QTest::newRow("int sin areas en ese dia")
            << false << internacion << true << "29/02/2024" << nada
            << "La Fecha de Ingreso No coincide con ninguna de las areas de Internación." << nada;
        QTest::newRow("psi sin egreso, no es su propio duplicado")
            << true << nada << false << nada << nada << nada << nada;
        QTest::newRow("psi egreso valido") << true << nada << false << nada << "03/03/2024 12:00" << nada << nada;
        QTest::newRow("psi practica posterior al dia del egreso")
            << true << nada << false << nada << "02/03/2024 12:00"
            << "Tiene Practicas solicitadas posteriores a la fecha de Egreso Definitivo" << nada;
        QTest::newRow("psi practica realizada despues de la hora del egreso")
            << true << "DELETE FROM REL_PRACTICASSOLICITADASXINTERNACIONPSI" << false << nada << "02/03/2024 09:59"
            << "Existen PRACTICAS REALIZADAS con Fechas fuera del rango establecido \r\n Por la Fecha de Inicio y "
               "Egreso de la Prestación "
            << nada;
        QTest::newRow("psi practica realizada en el minuto del egreso")
            << true << "DELETE FROM REL_PRACTICASSOLICITADASXINTERNACIONPSI" << false << nada << "02/03/2024 10:00"
            << nada << nada;
        QTest::newRow("psi solicitada y medicacion del mismo dia")
            << true
            << "UPDATE REL_PRACTICASSOLICITADASXINTERNACIONPSI SET f_fecha_practica = '2024-03-02';"
               "UPDATE MEDICACION SET d_hora_medicacion = '23:00'"
            << false << nada << "02/03/2024 10:30" << nada << nada;
        QTest::newRow("psi medicacion posterior")
            << true
            << "DELETE FROM REL_PRACTICASSOLICITADASXINTERNACIONPSI;"
               "DELETE FROM REL_PRACTICASREALIZADASXINTERNACIONPSI;"
               "UPDATE MEDICACION SET f_fecha_medicacion = '2024-03-09'"
            << false << nada << "05/03/2024 10:00"
            << "Tiene Medicaciones posteriores a la fecha de Egreso Definitivo!\r\n"
               "Por favor corriga los datos y vuelva a intentar!"
            << nada;
        QTest::newRow("psi otra estadia con los mismos dias")
            << true
            << "INSERT INTO INTERNACIONPSI (c_internacion, c_prestador, c_boca_atencion, id_beneficio, id_parentesco,"
               " f_fecha_ingreso, d_hora_ingreso, f_fecha_egreso) VALUES "
               "(20, 5, 1, '600000000001', '00', '2024-03-01', '07:00', '2024-03-05')"
            << false << nada << "05/03/2024 10:00"
            << "Ya existe una Internación con estos datos" << nada;
        QTest::newRow("psi practica anterior al ingreso")
            << true << "UPDATE REL_PRACTICASREALIZADASXINTERNACIONPSI SET f_fecha_practica = '2024-02-28 10:00'"
            << false << nada << nada
            << "Existen PRACTICAS REALIZADAS con Fecha menor  a la fecha de Ingreso, VERIFIQUE POR FAVOR ! " << nada;
    }
    void editar()
    {
        PorTipo([this](auto k) { Editar<decltype(k)>(); });
    }

    // Stay 10's clinical history number edited to 99 in a save whose COMMIT's
    // answer is lost (stored) and whose fate is left unknown; the clerk then types 77 over it in the same window and
    // accepts. One box says the first save was stored and that his new data
    // is saved now, and 77 is what the stay holds: his own earlier save is
    // no change of another workstation that refuses it.
    void edicionInciertaYOtraEscrita_data() { PorClase(); }
    void edicionInciertaYOtraEscrita()
    {
        PorTipo([this](auto k) { EdicionInciertaYOtraEscrita<decltype(k)>(); });
    }

    // An edit of stay 10 whose COMMIT's answer is lost (stored) and whose fate
    // is left unknown. The stored row now matches the window, but the
    // clerk was never told it is stored: going on to the details asks him to
    // save first, his Aceptar tells him once that it was stored and stores
    // nothing more.
    void edicionInciertaPideGrabar_data() { PorClase(); }
    void edicionInciertaPideGrabar()
    {
        PorTipo([this](auto k) { EdicionInciertaPideGrabar<decltype(k)>(); });
    }

    // ------------------------------------------------------------------
    // The stay base's pieces, without a window.

    // The order-number rule of both kinds of stay, without a database: only
    // modality 2 needs a number; "0" is none; blanks are none where the kind
    // trims the number (the hospitalisation), a number where it does not.
    // The visit's reading, which the stays share the rule with, also takes a
    // "0" among blanks as none; the hospitalisation does not.
    void ordenFaltante_data()
    {
        QTest::addColumn<QVariant>("modalidad");
        QTest::addColumn<QString>("orden");
        QTest::addColumn<int>("regla");
        QTest::addColumn<bool>("falta");
        const QVariant dos = QStringLiteral("2");
        const int internacion = int(AjustesGuardadoInternacion().reglaOrden);
        const int psi = int(ReglaNroOrden::TextoCeroOVacio);
        const int visita = int(ReglaNroOrden::RecortadoCeroOVacio);
        QTest::newRow("vacío") << dos << "" << internacion << true;
        QTest::newRow("vacío sin recortar") << dos << "" << psi << true;
        QTest::newRow("cero") << dos << "0" << internacion << true;
        QTest::newRow("cero sin recortar") << dos << "0" << psi << true;
        QTest::newRow("blancos") << dos << "   " << internacion << true;
        QTest::newRow("blancos sin recortar") << dos << "   " << psi << false;
        QTest::newRow("número") << dos << "15" << internacion << false;
        QTest::newRow("otra modalidad") << QVariant(QStringLiteral("1")) << "" << internacion << false;
        QTest::newRow("sin modalidad") << QVariant() << "" << internacion << false;
        QTest::newRow("dos ceros") << dos << "00" << internacion << false;
        QTest::newRow("cero entre blancos") << dos << " 0 " << internacion << false;
        QTest::newRow("cero entre blancos sin recortar") << dos << " 0 " << psi << false;
        QTest::newRow("visita: cero entre blancos") << dos << " 0 " << visita << true;
        QTest::newRow("visita: blancos") << dos << "   " << visita << true;
        QTest::newRow("visita: dos ceros") << dos << "00" << visita << false;
        QTest::newRow("modalidad numérica") << QVariant(2) << "0" << internacion << true;
    }
    void ordenFaltante()
    {
        QFETCH(QVariant, modalidad);
        QFETCH(QString, orden);
        QFETCH(int, regla);
        QFETCH(bool, falta);
        QCOMPARE(FaltaNroOrden(modalidad, orden, ReglaNroOrden(regla)), falta);
    }

    // The checks of Aceptar of both kinds of stay, without a window: each row
    // breaks one check and every later one, so the refusal answered is the
    // first in the kind's order; the hospitalisation reads the hour by its
    // length and "24:00", the psychiatric stay checks the whole discharge
    // entry and the referring CUIT. A box is "text|style|title".
    void chequeosAceptar_data()
    {
        QTest::addColumn<bool>("psiquiatria");
        QTest::addColumn<QStringList>("valores"); // admission date, hour, discharge date, hour, motive, provider, CUIT
        QTest::addColumn<QStringList>("avisos");
        QTest::addColumn<int>("reescribe");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("foco");
        QTest::addColumn<QString>("horaEgreso"); // as the checks leave it
        QTest::addColumn<QString>("cuit");
        const QString vacia = QStringLiteral("__/__/____");
        const QString mayor23 = QStringLiteral("El Formato para la hora es HH:MM, y la hora no debe ser mayor a 23");
        const QString minutos59 =
            QStringLiteral("El Formato para la hora es HH:MM, y los minutos no deben ser mayor a 59");
        const QString prestador = QStringLiteral("Tiene que Asignar un Prestador|64|");
        const int ninguno = int(CampoAceptar::Ninguno);
        const int fechaIng = int(CampoAceptar::FechaIngreso), horaIng = int(CampoAceptar::HoraIngreso);
        const int fechaEgr = int(CampoAceptar::FechaEgreso), horaEgr = int(CampoAceptar::HoraEgreso);
        auto fila = [](const char *nombre, bool psi, QStringList valores, QStringList avisos, int reescribe,
                       const QString &texto, int foco) {
            const QString hora = valores[3], cuit = valores[6];
            QTest::newRow(nombre) << psi << valores << avisos << reescribe << texto << foco << hora << cuit;
        };
        // The hospitalisation.
        fila("int fecha de ingreso", false, {"31/02/2024", "8:00", "32/01/2024", "00:00", "0", "_", ""},
             {"Fecha de Ingreso Inválida.|64|"}, ninguno, {}, fechaIng);
        fila("int hora de otro largo", false, {"01/03/2024", "8:00", "32/01/2024", "00:00", "0", "_", ""},
             {"El Formato para la hora es HH:MM|0|"}, horaIng, "00:00", ninguno);
        fila("int hora 24:00", false, {"01/03/2024", "24:00", "32/01/2024", "00:00", "0", "_", ""},
             {mayor23 + "|64|", mayor23 + "|0|"}, ninguno, {}, horaIng);
        fila("int minutos", false, {"01/03/2024", "12:75", "32/01/2024", "00:00", "0", "_", ""}, {minutos59 + "|64|"},
             ninguno, {}, horaIng);
        fila("int fecha de egreso", false, {"01/03/2024", "08:00", "32/01/2024", "00:00", "0", "_", ""},
             {"Fecha Inválida.|0|"}, ninguno, {}, fechaEgr);
        fila("int prestador", false, {"01/03/2024", "08:00", vacia, "00:00", "0", "_", ""}, {prestador}, ninguno, {},
             ninguno);
        fila("int sin prestador", false, {"01/03/2024", "08:00", vacia, "00:00", "0", "0", ""}, {prestador}, ninguno,
             {}, ninguno);
        // What only the psychiatric stay checks passes here.
        fila("int aceptada", false, {"01/03/2024", "08:00", "01/03/2024", "24:00", "0", "5", ""}, {}, ninguno, {},
             ninguno);
        // The psychiatric stay.
        fila("psi fecha de ingreso", true, {"31/02/2024", "24:00", "32/01/2024", "10:61", "1", "_", "123"},
             {"Fecha de Ingreso Inválida.|0|"}, ninguno, {}, fechaIng);
        fila("psi hora 24:00", true, {"01/03/2024", "24:00", "32/01/2024", "10:61", "1", "_", "123"},
             {mayor23 + "|64|", mayor23 + "|0|"}, ninguno, {}, horaIng);
        fila("psi minutos", true, {"01/03/2024", "12:75", "32/01/2024", "10:61", "1", "_", "123"},
             {minutos59 + "|64|", mayor23 + "|0|"}, ninguno, {}, horaIng);
        fila("psi fecha de egreso", true, {"01/03/2024", "8:00", "32/01/2024", "10:61", "1", "_", "123"},
             {"Fecha de Egreso Inválida.|64|"}, ninguno, {}, fechaEgr);
        fila("psi hora de egreso", true, {"01/03/2024", "08:00", "02/03/2024", "10:61", "0", "_", "123"},
             {minutos59 + "|64|", mayor23 + "|0|"}, ninguno, {}, horaEgr);
        fila("psi egreso no posterior", true, {"01/03/2024", "08:00", "01/03/2024", "08:00", "0", "_", "123"},
             {"La Fecha y hora de Egreso debe ser mayor a la de Ingreso.|0|"}, ninguno, {}, ninguno);
        fila("psi sin motivo", true, {"01/03/2024", "08:00", "02/03/2024", "08:00", "0", "_", "123"},
             {"Debe Ingresar Motivo de Egreso.|0|"}, ninguno, {}, ninguno);
        fila("psi motivo sin fecha", true, {"01/03/2024", "08:00", vacia, "00:00", "1", "_", "123"},
             {"Debe Ingresar la Fecha  del Egreso.|0|"}, ninguno, {}, ninguno);
        fila("psi prestador", true, {"01/03/2024", "08:00", vacia, "00:00", "0", "_", "123"}, {prestador}, ninguno, {},
             ninguno);
        fila("psi cuit", true, {"01/03/2024", "08:00", vacia, "00:00", "0", "5", "123"},
             {"El CUIT ingresado no es valido|0|Error en el C.U.I.T."}, int(CampoAceptar::Cuit), "",
             int(CampoAceptar::Cuit));
        // A discharge at "24:00" is taken as "00:00" of that day; the CUIT is
        // left formatted.
        QTest::newRow("psi aceptada") << true << QStringList{"01/03/2024", "8:00", "02/03/2024", "24:00",
                                                             "1",          "5",    "20123456786"}
                                      << QStringList() << ninguno << QString() << ninguno << "00:00"
                                      << "20-12345678-6";
    }
    void chequeosAceptar()
    {
        QFETCH(bool, psiquiatria);
        QFETCH(QStringList, valores);
        QFETCH(QStringList, avisos);
        QFETCH(int, reescribe);
        QFETCH(QString, texto);
        QFETCH(int, foco);
        QFETCH(QString, horaEgreso);
        QFETCH(QString, cuit);
        ValoresAceptarEstadia v;
        v.fechaIngreso = valores[0];
        v.horaIngreso = valores[1];
        v.fechaEgreso = valores[2];
        v.egresoVacio = valores[2] == QLatin1String("__/__/____");
        v.horaEgreso = valores[3];
        v.motivoEgreso = valores[4] == QLatin1String("1");
        v.prestador = valores[5];
        v.cuit = valores[6];
        const RechazoAceptar r = PrimerRechazoAceptar(psiquiatria ? frmPsiquiatriaInternacionABM::ChequeosAceptar()
                                                                  : frmPrestacionesInternacionABM::ChequeosAceptar(),
                                                      &v);
        QStringList mostrados;
        for (const AvisoAceptar &a : r.avisos)
            mostrados << a.texto + QLatin1Char('|') + QString::number(a.estilo) + QLatin1Char('|') + a.titulo;
        QCOMPARE(mostrados, avisos);
        QCOMPARE(r.rechaza, !avisos.isEmpty());
        QCOMPARE(int(r.reescribe), reescribe);
        QCOMPARE(r.texto, texto);
        QCOMPARE(int(r.foco), foco);
        QCOMPARE(v.horaEgreso, horaEgreso);
        QCOMPARE(v.cuit, cuit);
    }

    // A date column from its box: NULL while blank, "dd/mm/yyyy" when it
    // reads as a date; what does not read is kept as typed only where the
    // kind stores it so.
    void valorFecha_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("conserva");
        QTest::addColumn<QVariant>("valor");
        QTest::newRow("vacía") << "" << true << QVariant();
        QTest::newRow("fecha") << "05/03/2024" << false << QVariant(QStringLiteral("05/03/2024"));
        QTest::newRow("sin ceros") << "5/3/2024" << true << QVariant(QStringLiteral("05/03/2024"));
        QTest::newRow("ilegible") << "31/02/2024" << false << QVariant(QString());
        QTest::newRow("ilegible conservada") << "31/02/2024" << true << QVariant(QStringLiteral("31/02/2024"));
    }
    void valorFecha()
    {
        QFETCH(QString, texto);
        QFETCH(bool, conserva);
        QFETCH(QVariant, valor);
        const QVariant v = ValorFecha(texto, conserva);
        QCOMPARE(v.isNull(), valor.isNull());
        QCOMPARE(v.toString(), valor.toString());
    }
};

QTEST_MAIN(TestEstadia)
#include "test_estadia.moc"
