// The service searches' statements, with the index hints, the join order
// fixed from the service or from the person and the document number read as
// ranges, return exactly the rows of the criteria written as plain LIKE and
// comparisons, in the list's order, read whole, in pages and counted (a
// search by the patient alone walks a list index for each page's keys and
// then reads those rows): one table of cases per search over a
// small fixture whose document numbers begin alike in every way that
// matters. A search starts from the person only for person criteria that
// name few persons.

#include "core/conexion.h"
#include "core/lecturapaginada.h"
#include "core/patronlike.h"
#include "core/sentenciasdeunavez.h"
#include "core/ui/grilla.h"
#include "services/ambulatory/frmprestacionesambulatoriobusqueda.h"
#include "services/inpatient/frmprestacionesinternacionbusqueda.h"
#include "services/psych_inpatient/frmpsiquiatriainternacionbusqueda.h"
#include "services/psych_outpatient/frmpsiquiatriaambulatoriobusqueda.h"
#include "services/shared/busquedaservicio.h"
#include "services/transfers/frmtrasladosbusqueda.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/paginas.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace vrd;

Q_DECLARE_METATYPE(QList<vrd::CriterioBusqueda>)

namespace {

// Person k (1 to 9), beneficiary k, and one service row k of every kind at
// provider 5, point of care 1 (row 9 at provider 6), dated 2024-03-k; row 10
// at provider 5's point of care 2.
const qlonglong kDocumentos[] = {2005,  20050006, 120050006, 200500,  0,
                                 20059, 2006,     Q_INT64_C(9223372036854775807), 2005};
const char *const kBeneficios[] = {"100000000001", "100000000002", "200000000003", "100000000004", "300000000005",
                                   "100000000006", "100000000007", "100000000008", "100000000001"};
// Row 7's kinship is shorter than the column: equal to "0 " with its blank
// dropped, begun by "0" but not by "0 ".
const char *const kParentescos[] = {"00", "01", "00", "05", "00", "01", "0", "00", "01"};

QString Fixture()
{
    QStringList s;
    s << QStringLiteral("INSERT INTO PROFESIONAL (C_PROFESIONAL, D_APELLIDOYNOMBRE) VALUES (1, 'DOC UNO'), (2, 'DOC DOS')");
    for (int k = 1; k <= 9; ++k) {
        const QString b = QLatin1String(kBeneficios[k - 1]), p = QLatin1String(kParentescos[k - 1]);
        const QString prestador = k == 9 ? QStringLiteral("6") : QStringLiteral("5");
        const QString fecha = QStringLiteral("'2024-03-%1'").arg(k, 2, 10, QLatin1Char('0'));
        s << QStringLiteral("INSERT INTO PERSONA (id_persona, apellido_nombre, id_tipo_documento, nro_documento) "
                            "VALUES (%1, 'PERSONA %1', '%2', %3)")
                 .arg(k)
                 .arg(k % 2 ? QStringLiteral("DNI") : QStringLiteral("LC"))
                 .arg(kDocumentos[k - 1]);
        s << QStringLiteral("INSERT INTO AFILIADO (id_beneficio, id_parentesco, id_persona) VALUES ('%1', '%2', %3)")
                     .arg(b, p)
                     .arg(k);
        const QString comun = QStringLiteral("%1, %2, 1, '%3', '%4', %5").arg(k).arg(prestador, b, p, fecha);
        s << QStringLiteral("INSERT INTO AMBULATORIO (c_ambulatorio, c_prestador, c_boca_atencion, id_beneficio, "
                            "id_parentesco, f_fecha_atencion, c_profesional, n_activo) VALUES (%1, %2, 1)")
                 .arg(comun)
                 .arg(k % 2 + 1);
        s << QStringLiteral("INSERT INTO AMBULATORIOPSI (c_ambulatorio, c_prestador, c_boca_atencion, id_beneficio, "
                            "id_parentesco, f_fecha_atencion, c_profesional, f_fecha_egreso, n_activo) "
                            "VALUES (%1, %2, %3, 1)")
                 .arg(comun)
                 .arg(k % 2 + 1)
                 .arg(k % 3 ? QStringLiteral("NULL") : fecha);
        for (const char *t : {"INTERNACION", "INTERNACIONPSI"})
            s << QStringLiteral("INSERT INTO %1 (c_internacion, c_prestador, c_boca_atencion, id_beneficio, "
                                "id_parentesco, f_fecha_ingreso, f_fecha_egreso, n_activo) VALUES (%2, %3, 1)")
                     .arg(QLatin1String(t), comun, k % 3 ? QStringLiteral("NULL") : fecha);
        s << QStringLiteral("INSERT INTO TRASLADO (c_traslado, C_prestador, C_boca_atencion, id_beneficio, "
                            "id_parentesco, f_fecha_pedido, f_fecha_despacho, n_activo) VALUES (%1, %2, 1)")
                 .arg(comun, fecha);
    }
    // Row 10: person 2 (an LC) served at provider 5's other point of care,
    // latest of all: a search of point of care 1 never shows it, whichever
    // table it starts from.
    const QString otra = QStringLiteral("10, 5, 2, '100000000002', '01', '2024-03-10'");
    s << QStringLiteral("INSERT INTO AMBULATORIO (c_ambulatorio, c_prestador, c_boca_atencion, id_beneficio, "
                        "id_parentesco, f_fecha_atencion, c_profesional, n_activo) VALUES (%1, 1, 1)")
             .arg(otra);
    s << QStringLiteral("INSERT INTO AMBULATORIOPSI (c_ambulatorio, c_prestador, c_boca_atencion, id_beneficio, "
                        "id_parentesco, f_fecha_atencion, c_profesional, n_activo) VALUES (%1, 1, 1)")
             .arg(otra);
    for (const char *t : {"INTERNACION", "INTERNACIONPSI"})
        s << QStringLiteral("INSERT INTO %1 (c_internacion, c_prestador, c_boca_atencion, id_beneficio, "
                            "id_parentesco, f_fecha_ingreso, n_activo) VALUES (%2, 1)")
                 .arg(QLatin1String(t), otra);
    s << QStringLiteral("INSERT INTO TRASLADO (c_traslado, C_prestador, C_boca_atencion, id_beneficio, "
                        "id_parentesco, f_fecha_pedido, n_activo) VALUES (%1, 1)")
             .arg(otra);
    // Transfer 11, person 4's (an LC), latest at the point of care but
    // removed: never shown. Transfer 12, person 6's (an LC), with no date of
    // request: last in the list, and read by its key like any other.
    s << QStringLiteral("INSERT INTO TRASLADO (c_traslado, C_prestador, C_boca_atencion, id_beneficio, "
                        "id_parentesco, f_fecha_pedido, n_activo) VALUES (11, 5, 1, '100000000004', '05', "
                        "'2024-03-11', 0), (12, 5, 1, '100000000006', '01', NULL, 1)");
    // Visits and episodes 13 to 16 at point of care 1, of LC persons:
    // 13's professional is not stored (a visit is listed only with its
    // professional, an episode without), 14 is removed (never shown), 15
    // falls on 6's date (ties: the higher key first) and 16 on a zero date
    // (last in the list).
    s << QStringLiteral("SET SESSION sql_mode = ''");
    for (const char *t : {"AMBULATORIO", "AMBULATORIOPSI"})
        s << QStringLiteral("INSERT INTO %1 (c_ambulatorio, c_prestador, c_boca_atencion, id_beneficio, id_parentesco, "
                            "f_fecha_atencion, c_profesional, n_activo) VALUES "
                            "(13, 5, 1, '100000000002', '01', '2024-03-13', 9, 1), "
                            "(14, 5, 1, '100000000004', '05', '2024-03-14', 1, 0), "
                            "(15, 5, 1, '100000000006', '01', '2024-03-06', 2, 1), "
                            "(16, 5, 1, '100000000008', '00', '0000-00-00', 1, 1)")
                 .arg(QLatin1String(t));
    return s.join(QStringLiteral(";\n"));
}

// The keys (first field) the search's statement returns, read whole, in its
// order (sorted when it has none).
QList<qint64> Claves(Conexion &con, const ConsultaPaginada &consulta)
{
    QList<qint64> r;
    LecturaPaginada l(consulta);
    l.Leer(con, [&](const LectorFilas &f) { r << f.Fields(0).Entero(); }, true);
    if (consulta.orden.isEmpty())
        std::sort(r.begin(), r.end());
    return r;
}

// The same keys read a page of two rows at a time, as the list reads them.
QList<qint64> ClavesEnPaginas(Conexion &con, const ConsultaPaginada &consulta)
{
    QList<qint64> r;
    LecturaPaginada l(consulta, 2);
    while (!l.Terminada())
        l.Leer(con, [&](const LectorFilas &f) { r << f.Fields(0).Entero(); });
    return r;
}

// The walk cases: the search of provider 7's point of care 1 by the patient
// alone, walked by keys, and plain SQL's keys for it (esperadas), which the
// search gives whole, in pages, counted and as a page then Ctrl+End.
void RevisarPorClave(Conexion &con, const ConfigBusqueda &config, const QList<CriterioBusqueda> &criterios,
                     const QString &condicion, const QVariantList &valores, ConsultaPaginada *consulta,
                     ConsultaPaginada *llana, QList<qint64> *esperadas)
{
    const QVariantList fijos{7, 1};
    *consulta = BusquedaServicio(config).Consulta(fijos, criterios);
    QVERIFY(!consulta->porClave.recorrido.isEmpty());
    *llana = {config.campos, TablasLlanas(config), config.condicionFija + QStringLiteral(" AND ") + condicion,
              fijos + valores, consulta->orden};
    *esperadas = Claves(con, *llana);
    QVERIFY(esperadas->size() >= 3);
    QCOMPARE(Claves(con, *consulta), *esperadas);
    QCOMPARE(ClavesEnPaginas(con, *consulta), *esperadas);
    QCOMPARE(LecturaPaginada(*consulta).Contar(con), qint64(esperadas->size()));
    QList<qint64> r;
    LecturaPaginada l(*consulta, 2);
    l.Leer(con, [&](const LectorFilas &f) { r << f.Fields(0).Entero(); });
    l.Leer(con, [&](const LectorFilas &f) { r << f.Fields(0).Entero(); }, true);
    QCOMPARE(r, *esperadas);
}

// The walk of one index as the server ran it: the entries it passed and the
// pages it touched for them (ANALYZE), read from the table read by that
// index. An index read alone touches a page for many entries; a walk that
// reads each row whole touches one more for every entry.
struct LecturaDeIndice {
    qint64 entradas = -1;
    qint64 paginas = 0;
    bool soloIndice = false; // the plan reads the index alone ("using_index")
};

void BuscarIndice(const QJsonValue &v, const QString &indice, LecturaDeIndice *r)
{
    if (v.isArray()) {
        for (const QJsonValue &e : v.toArray())
            BuscarIndice(e, indice, r);
        return;
    }
    const QJsonObject o = v.toObject();
    if (o.value(QLatin1String("key")).toString() == indice && o.contains(QLatin1String("r_rows"))) {
        r->entradas = qRound64(o.value(QLatin1String("r_rows")).toDouble() * o.value(QLatin1String("r_loops")).toDouble());
        r->paginas = o.value(QLatin1String("r_engine_stats")).toObject().value(QLatin1String("pages_accessed")).toInteger();
        r->soloIndice = o.value(QLatin1String("using_index")).toBool();
        return;
    }
    for (const QJsonValue &e : o)
        BuscarIndice(e, indice, r);
}

// The statement run with ANALYZE on the connection, under its own settings,
// as a list sends it: prepared anew with its values, and let go.
LecturaDeIndice Analizar(Conexion &con, const SentenciaEnviada &s, const QString &indice)
{
    const SentenciasDeUnaVez deUnaVez;
    QString texto = s.texto;
    const QString para = QStringLiteral(" FOR SELECT ");
    if (texto.startsWith(QLatin1String("SET STATEMENT ")) && texto.contains(para))
        texto.replace(para, QStringLiteral(" FOR ANALYZE FORMAT=JSON SELECT "));
    else
        texto.prepend(QStringLiteral("ANALYZE FORMAT=JSON "));
    LectorFilas l(con, texto, s.parametros);
    LecturaDeIndice r;
    if (l.Siguiente())
        BuscarIndice(QJsonDocument::fromJson(l.Fields(0).Texto().toUtf8()).object(), indice, &r);
    return r;
}

// The statements this connection's session has prepared and closed so far.
std::pair<qint64, qint64> PreparadasYCerradas(Conexion &con)
{
    LectorFilas l(con, QStringLiteral("SHOW SESSION STATUS WHERE Variable_name IN ('Com_stmt_prepare', 'Com_stmt_close')"));
    QMap<QString, qint64> v;
    while (l.Siguiente())
        v.insert(l.Fields(0).Texto(), l.Fields(1).Entero());
    return {v.value(QStringLiteral("Com_stmt_prepare")), v.value(QStringLiteral("Com_stmt_close"))};
}

// Whether a plan's Extra names the item itself: "Using index" (the index
// read alone) is not "Using index condition" (a condition checked in the
// index, the row read whole unless every column read is in it).
bool ExtraDice(const QString &extra, const QString &item)
{
    return extra.split(QStringLiteral("; ")).contains(item);
}

// The five searches, in the order the tables of cases number them.
QList<ConfigBusqueda> Configs()
{
    return {ConfigBusquedaAmbulatorio(), ConfigBusquedaPsiAmbulatorio(), ConfigBusquedaInternacion(),
            ConfigBusquedaInternacionPsi(), ConfigBusquedaTraslados()};
}

} // namespace

class TestBusquedasCriterios : public QObject {
    Q_OBJECT
    std::unique_ptr<prueba::BaseDePrueba> m_base;

private Q_SLOTS:
    void initTestCase()
    {
        m_base = std::make_unique<prueba::BaseDePrueba>(QStringLiteral("busquedascriterios"));
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        QVERIFY2(m_base->ejecutarSql(Fixture()), qPrintable(m_base->error()));
    }

    // A document number's beginning as number ranges: the rows of its LIKE,
    // at every length the column holds, for digits led by a zero, the whole
    // largest value and past it; text that is no number keeps the LIKE.
    void comienzoNumero_data()
    {
        QTest::addColumn<QString>("digitos");
        QTest::addColumn<QList<qint64>>("personas");
        QTest::newRow("2005") << "2005" << QList<qint64>{1, 2, 4, 6, 9};
        QTest::newRow("numero entero") << "20050006" << QList<qint64>{2};
        QTest::newRow("no desde el medio") << "50006" << QList<qint64>{};
        QTest::newRow("cero") << "0" << QList<qint64>{5};
        QTest::newRow("ceros") << "00" << QList<qint64>{};
        QTest::newRow("cero delante") << "02005" << QList<qint64>{};
        QTest::newRow("el mayor") << "9223372036854775807" << QList<qint64>{8};
        QTest::newRow("prefijo del mayor") << "92233720368547758" << QList<qint64>{8};
        QTest::newRow("pasado el mayor") << "9223372036854775808" << QList<qint64>{};
        QTest::newRow("veinte cifras") << "92233720368547758070" << QList<qint64>{};
        QTest::newRow("una cifra") << "2" << QList<qint64>{1, 2, 4, 6, 7, 9};
        QTest::newRow("letras") << "20a" << QList<qint64>{};
        QTest::newRow("blanco") << "2005 " << QList<qint64>{};
    }
    void comienzoNumero()
    {
        QFETCH(QString, digitos);
        QFETCH(QList<qint64>, personas);
        auto con = AbrirConexion(m_base->cadenaConexion());
        CriterioBusqueda c{CriterioBusqueda::Comienzo, QStringLiteral("nro_documento"), digitos};
        c.numero = true;
        const CondicionBusqueda condicion = ArmarCondicion({}, {}, {c});
        const QList<qint64> numeros = Claves(*con, {QStringLiteral("id_persona"), QStringLiteral("PERSONA"),
                                                    condicion.texto, condicion.parametros, {}});
        const QList<qint64> like =
            Claves(*con, {QStringLiteral("id_persona"), QStringLiteral("PERSONA"), CondicionLike(QStringLiteral("nro_documento")),
                          {PatronComienzo(digitos)}, {}});
        QCOMPARE(numeros, like);
        QCOMPARE(numeros, personas);
    }

    // Every search with each criterion the clerk types: the rows of its
    // statement (index hints, number ranges) are those of the criterion
    // written plainly, over the same joins without hints.
    void criterios_data()
    {
        QTest::addColumn<int>("busqueda");
        QTest::addColumn<QList<CriterioBusqueda>>("criterios");
        QTest::addColumn<QString>("condicion");
        QTest::addColumn<QVariantList>("valores");
        QTest::addColumn<bool>("conRecorrido"); // the list's index is offered
        using C = CriterioBusqueda;
        auto doc = [](const QString &d) {
            C c{C::Comienzo, QStringLiteral("PE.nro_documento"), d, true};
            c.numero = true;
            return c;
        };
        const char *nombres[] = {"ambulatorio", "psiquiatria ambulatoria", "internacion", "internacion psiquiatrica",
                                 "traslado"};
        for (int b = 0; b < 5; ++b) {
            const bool estadia = b == 2 || b == 3;
            const QString t = estadia ? QStringLiteral("I") : QStringLiteral("AM");
            const QString fecha = estadia ? QStringLiteral("I.f_fecha_ingreso")
                                  : b == 4 ? QStringLiteral("AM.f_fecha_pedido")
                                           : QStringLiteral("AM.f_fecha_atencion");
            auto fila = [&](const char *caso, const QList<C> &criterios, const QString &condicion,
                            const QVariantList &valores, bool conRecorrido = true) {
                QTest::addRow("%s: %s", nombres[b], caso) << b << criterios << condicion << valores << conRecorrido;
            };
            fila("ninguno", {}, QStringLiteral("1"), {});
            fila("documento 2005", {doc(QStringLiteral("2005"))}, QStringLiteral("PE.nro_documento LIKE ?"),
                 {QStringLiteral("2005%")});
            fila("documento 0", {doc(QStringLiteral("0"))}, QStringLiteral("PE.nro_documento LIKE ?"),
                 {QStringLiteral("0%")});
            fila("documento con comodin", {doc(QStringLiteral("200_"))}, QStringLiteral("PE.nro_documento LIKE ?"),
                 {QStringLiteral("200_%")});
            fila("beneficio", {{C::Comienzo, t + QStringLiteral(".id_beneficio"), QStringLiteral("1000000000")}},
                 t + QStringLiteral(".id_beneficio LIKE ?"), {QStringLiteral("1000000000%")});
            fila("beneficio entero en cualquier parte",
                 {{.tipo = C::Contiene,
                   .columna = t + QStringLiteral(".id_beneficio"),
                   .valor = QStringLiteral("100000000001"),
                   .largo = 12}},
                 t + QStringLiteral(".id_beneficio LIKE ?"), {QStringLiteral("%100000000001%")});
            fila("beneficio corto en cualquier parte",
                 {{.tipo = C::Contiene,
                   .columna = t + QStringLiteral(".id_beneficio"),
                   .valor = QStringLiteral("0001"),
                   .largo = 12}},
                 t + QStringLiteral(".id_beneficio LIKE ?"), {QStringLiteral("%0001%")});
            // The kinship as the windows type it: a beginning, "%" and "_"
            // kept as pattern characters where the window keeps them; as wide
            // as the column it is also compared whole.
            const QString p = t + QStringLiteral(".id_parentesco");
            auto parentesco = [&](const QString &texto, bool comodines = false) {
                return C{.tipo = C::Comienzo, .columna = p, .valor = texto, .comodines = comodines, .largo = 2};
            };
            fila("parentesco", {parentesco(QStringLiteral("0"))}, p + QStringLiteral(" LIKE ?"), {QStringLiteral("0%")});
            fila("parentesco entero", {parentesco(QStringLiteral("05"))}, p + QStringLiteral(" LIKE ?"),
                 {QStringLiteral("05%")});
            fila("parentesco entero con comodin", {parentesco(QStringLiteral("0_"), true)}, p + QStringLiteral(" LIKE ?"),
                 {QStringLiteral("0_%")});
            fila("parentesco entero con comodin literal", {parentesco(QStringLiteral("0_"))}, QStringLiteral("1 = 0"), {});
            fila("parentesco con blanco", {parentesco(QStringLiteral("0 "))}, QStringLiteral("1 = 0"), {});
            fila("parentesco por su final", {parentesco(QStringLiteral("5"))}, QStringLiteral("1 = 0"), {});
            fila("parentesco raro", {{C::Igual, t + QStringLiteral(".id_parentesco"), QStringLiteral("05")}},
                 t + QStringLiteral(".id_parentesco = ?"), {QStringLiteral("05")});
            // Persons 2, 4, 6 and 8 hold an LC, the rest a DNI.
            fila("tipo de documento", {{C::Igual, QStringLiteral("PE.id_tipo_documento"), QStringLiteral("LC")}},
                 QStringLiteral("PE.id_tipo_documento = ?"), {QStringLiteral("LC")});
            fila("comienzo del tipo de documento",
                 {{C::Comienzo, QStringLiteral("PE.id_tipo_documento"), QStringLiteral("D"), true}},
                 QStringLiteral("PE.id_tipo_documento LIKE ?"), {QStringLiteral("D%")});
            fila("tipo y documento",
                 {{C::Igual, QStringLiteral("PE.id_tipo_documento"), QStringLiteral("LC")}, doc(QStringLiteral("200"))},
                 QStringLiteral("PE.id_tipo_documento = ? AND PE.nro_documento LIKE ?"),
                 {QStringLiteral("LC"), QStringLiteral("200%")});
            fila("tipo y beneficio",
                 {{C::Igual, QStringLiteral("PE.id_tipo_documento"), QStringLiteral("DNI")},
                  {C::Comienzo, t + QStringLiteral(".id_beneficio"), QStringLiteral("1000000000")}},
                 QStringLiteral("PE.id_tipo_documento = ? AND ") + t + QStringLiteral(".id_beneficio LIKE ?"),
                 {QStringLiteral("DNI"), QStringLiteral("1000000000%")});
            fila("nombre", {{C::Contiene, QStringLiteral("PE.apellido_nombre"), QStringLiteral("NA 4")}},
                 QStringLiteral("PE.apellido_nombre LIKE ?"), {QStringLiteral("%NA 4%")});
            fila("fechas", {{C::Desde, fecha, QDate(2024, 3, 2)}, {C::Hasta, fecha, QDate(2024, 3, 5)}},
                 fecha + QStringLiteral(" BETWEEN ? AND ?"), {QDate(2024, 3, 2), QDate(2024, 3, 5)});
            fila("beneficio y documento",
                 {{C::Comienzo, t + QStringLiteral(".id_beneficio"), QStringLiteral("1")}, doc(QStringLiteral("20"))},
                 t + QStringLiteral(".id_beneficio LIKE ? AND PE.nro_documento LIKE ?"),
                 {QStringLiteral("1%"), QStringLiteral("20%")});
            if (b < 2)
                fila("profesional", {{C::Igual, QStringLiteral("AM.c_profesional"), 2}},
                     QStringLiteral("AM.c_profesional = ?"), {2});
            if (b == 1)
                fila("fin de tratamiento entre dos fechas",
                     {{C::Desde, QStringLiteral("AM.f_fecha_egreso"), QDate(2024, 3, 3)},
                      {C::Hasta, QStringLiteral("AM.f_fecha_egreso"), QDate(2024, 3, 6)}},
                     QStringLiteral("AM.f_fecha_egreso BETWEEN ? AND ?"), {QDate(2024, 3, 3), QDate(2024, 3, 6)},
                     false);
            if (estadia) {
                fila("sin egreso", {{C::Igual, QStringLiteral("isnull(I.f_fecha_egreso)"), 1}},
                     QStringLiteral("I.f_fecha_egreso IS NULL"), {});
                fila("egreso", {{C::Desde, QStringLiteral("I.f_fecha_egreso"), QDate(2024, 3, 3)}},
                     QStringLiteral("I.f_fecha_egreso >= ?"), {QDate(2024, 3, 3)});
                // Both ends typed: read by the discharge index alone; the
                // ends are inside the range, a stay not discharged never is.
                fila("egreso entre dos fechas",
                     {{C::Desde, QStringLiteral("I.f_fecha_egreso"), QDate(2024, 3, 3)},
                      {C::Hasta, QStringLiteral("I.f_fecha_egreso"), QDate(2024, 3, 6)}},
                     QStringLiteral("I.f_fecha_egreso BETWEEN ? AND ?"), {QDate(2024, 3, 3), QDate(2024, 3, 6)},
                     false);
                fila("egreso de un dia y parentesco",
                     {{C::Desde, QStringLiteral("I.f_fecha_egreso"), QDate(2024, 3, 6)},
                      {C::Hasta, QStringLiteral("I.f_fecha_egreso"), QDate(2024, 3, 6)},
                      {C::Igual, t + QStringLiteral(".id_parentesco"), QStringLiteral("01")}},
                     QStringLiteral("I.f_fecha_egreso = ? AND I.id_parentesco = ?"),
                     {QDate(2024, 3, 6), QStringLiteral("01")}, false);
            }
            if (b == 4)
                fila("despacho", {{C::Igual, QStringLiteral("AM.f_fecha_despacho"), QDate(2024, 3, 6)}},
                     QStringLiteral("AM.f_fecha_despacho = ?"), {QDate(2024, 3, 6)});
        }
    }
    void criterios()
    {
        QFETCH(int, busqueda);
        QFETCH(QList<CriterioBusqueda>, criterios);
        QFETCH(QString, condicion);
        QFETCH(QVariantList, valores);
        QFETCH(bool, conRecorrido);
        const ConfigBusqueda config = Configs()[busqueda];
        const QVariantList fijos{5, 1};
        auto con = AbrirConexion(m_base->cadenaConexion());
        const BusquedaServicio b(config);
        const ConsultaPaginada consulta = b.Consulta(fijos, criterios);
        // From the service: the statement names the list's index, and the
        // criterion's beside it; a range of another date, its index alone.
        // The beneficiary and the person are joined after it, in that order.
        QVERIFY(consulta.tablas.startsWith(config.indices.tabla + QStringLiteral(" FORCE INDEX (")));
        QVERIFY(consulta.tablas.contains(QLatin1String(" STRAIGHT_JOIN AFILIADO AS AF ON ")));
        QCOMPARE(consulta.tablas.contains(config.indices.recorrido), conRecorrido);
        if (!conRecorrido)
            QCOMPARE(consulta.orden.first().columna, config.recorrido.first().columna);
        // The rows and their order are those of the criterion written
        // plainly, over the same joins, no hint, in the same order.
        const QList<qint64> esperadas =
            Claves(*con, {config.campos, TablasLlanas(config),
                          config.condicionFija + QStringLiteral(" AND ") + condicion, fijos + valores, consulta.orden});
        QCOMPARE(Claves(*con, consulta), esperadas);
        // In pages, and counted: the same rows. A search whose criteria all
        // name the patient finds each page's keys along the list index that
        // holds the beneficiary, and reads those rows alone.
        const bool soloDelPaciente =
            !criterios.isEmpty() && std::all_of(criterios.begin(), criterios.end(), [](const CriterioBusqueda &c) {
                return c.columna.startsWith(QLatin1String("PE."));
            });
        QCOMPARE(consulta.porClave.recorrido.contains(QStringLiteral("FORCE INDEX (%1)").arg(config.indices.lista)),
                 soloDelPaciente && !config.indices.lista.isEmpty());
        QCOMPARE(ClavesEnPaginas(*con, consulta), esperadas);
        QCOMPARE(LecturaPaginada(consulta).Contar(*con), qint64(esperadas.size()));
        // From the person, where a person criterion allows it: the same.
        if (std::any_of(criterios.begin(), criterios.end(), CriterioDePersona)) {
            const ConsultaPaginada desdePersona = b.Consulta(fijos, criterios, InicioBusqueda::Persona);
            QVERIFY(desdePersona.tablas.startsWith(QLatin1String("PERSONA AS PX FORCE INDEX (")));
            QCOMPARE(Claves(*con, desdePersona), esperadas);
            QCOMPARE(ClavesEnPaginas(*con, desdePersona), esperadas);
            QCOMPARE(LecturaPaginada(desdePersona).Contar(*con), qint64(esperadas.size()));
        }
        // Provider 6's row, the other point of care's and a removed
        // transfer never show.
        QVERIFY(!esperadas.contains(9));
        QVERIFY(!esperadas.contains(10));
        QVERIFY(!esperadas.contains(11));
        // Nor a removed visit or episode, nor a visit whose professional is
        // not stored.
        if (busqueda <= 1)
            QVERIFY(!esperadas.contains(14));
        if (busqueda == 0)
            QVERIFY(!esperadas.contains(13));
    }

    // A search by the patient alone finds a page's keys in the list index
    // itself: every column the walk names of the service's table is in it
    // (a column left out would read each row the walk passes, the cost the
    // walk by keys is there to save), and it is read in its order, unsorted.
    // The beneficiary and the person it looks up for each row it passes are
    // read in an index of theirs alone too, where those hold the columns the
    // criteria name (a document); for a name both are read by their keys.
    void recorridoPorClaveDelIndice()
    {
        using C = CriterioBusqueda;
        struct Caso {
            QList<C> criterios;
            bool enSusIndices; // else both read by their keys
        };
        const QList<Caso> casos{
            {{{C::Igual, QStringLiteral("PE.id_tipo_documento"), QStringLiteral("LC")}}, true},
            {{{C::Comienzo, QStringLiteral("PE.nro_documento"), QStringLiteral("2005"), false, false, true},
              {C::Igual, QStringLiteral("PE.id_tipo_documento"), QStringLiteral("LC")}},
             true},
            {{{C::Contiene, QStringLiteral("PE.apellido_nombre"), QStringLiteral("PERSONA")},
              {C::Igual, QStringLiteral("PE.id_tipo_documento"), QStringLiteral("LC")}},
             false},
        };
        auto con = AbrirConexion(m_base->cadenaConexion());
        for (const Caso &caso : casos)
            for (const ConfigBusqueda &config : Configs()) {
                QVERIFY2(!config.indices.lista.isEmpty(), qPrintable(config.indices.tabla));
                const ConsultaPaginada consulta = BusquedaServicio(config).Consulta({5, 1}, caso.criterios);
                SentenciaEnviada s = LecturaPaginada(consulta, 2).SentenciaSiguiente();
                s.texto.replace(QLatin1String("SET STATEMENT join_cache_level = 0 FOR "), QString());
                LectorFilas plan(*con, QStringLiteral("EXPLAIN ") + s.texto, s.parametros);
                QString lista, afiliado, persona;
                while (plan.Siguiente()) {
                    const QString tabla = plan.Fields(2).Texto(), indice = plan.Fields(5).Texto(),
                                  extra = plan.Fields(9).Texto();
                    if (indice == config.indices.lista)
                        lista = extra;
                    // The walk is the derived table's select; the page's
                    // rows, read after it by their keys, are the outer one's.
                    if (plan.Fields(0).Entero() == 1)
                        continue;
                    // The index named, and whether it was read alone.
                    const QString leida =
                        indice + (ExtraDice(extra, QStringLiteral("Using index")) ? QStringLiteral(" sola") : QString());
                    if (tabla == QLatin1String("AF"))
                        afiliado = leida;
                    else if (tabla == QLatin1String("PE"))
                        persona = leida;
                }
                const QString donde = config.indices.lista + QStringLiteral(": ") + caso.criterios.first().columna;
                QVERIFY2(ExtraDice(lista, QStringLiteral("Using index")) && !lista.contains(QLatin1String("filesort")),
                         qPrintable(donde + QStringLiteral(": ") + lista));
                QVERIFY2(caso.enSusIndices ? afiliado == QLatin1String("idx_afiliado_beneficio_persona sola")
                                           : afiliado.startsWith(QLatin1String("PRIMARY")),
                         qPrintable(donde + QStringLiteral(": AF ") + afiliado));
                QVERIFY2(caso.enSusIndices ? persona == QLatin1String("idx_persona_id_documento sola")
                                           : persona.startsWith(QLatin1String("PRIMARY")),
                         qPrintable(donde + QStringLiteral(": PE ") + persona));
            }
        // Its statements go with it: kept prepared, a later test's run of the
        // same text after writes to the table would no longer read the index
        // alone (the server's plan of a kept statement then reads the rows).
        con->Close();
    }


    // The walk by keys: provider 7's
    // stays and transfers, most on one date (ties), some with no date or a
    // zero date, one inactive (listed by the stays, hidden by the
    // transfers), one at the other point of care and one at provider 8, each
    // search by the patient alone read whole, in pages, a page then the rest,
    // counted, and with an unread row moved away by another workstation
    // between two pages: always plain SQL's rows in the list's order. A name
    // fragment with a quote, "_" and "%" typed as text is bound and matched
    // literally. Its persons hold a type of their own ("LE"), so that the
    // other cases' counts of persons stay as they are.
    void porClave_data()
    {
        QTest::addColumn<int>("busqueda");
        QTest::addColumn<QList<CriterioBusqueda>>("criterios");
        QTest::addColumn<QString>("condicion");
        QTest::addColumn<QVariantList>("valores");
        using C = CriterioBusqueda;
        const char *const nombres[] = {"internacion", "internacion psi", "traslados"};
        const int busquedas[] = {2, 3, 4};
        for (int i = 0; i < 3; ++i) {
            QTest::addRow("%s: tipo", nombres[i])
                << busquedas[i] << QList<C>{{C::Igual, QStringLiteral("PE.id_tipo_documento"), QStringLiteral("LE")}}
                << QStringLiteral("PE.id_tipo_documento = ?") << QVariantList{QStringLiteral("LE")};
            QTest::addRow("%s: nombre con comilla", nombres[i])
                << busquedas[i]
                << QList<C>{{C::Contiene, QStringLiteral("PE.apellido_nombre"), QStringLiteral("'ARC_%")}}
                << QStringLiteral("INSTR(PE.apellido_nombre, ?) > 0") << QVariantList{QStringLiteral("'ARC_%")};
        }
    }
    void porClave()
    {
        QFETCH(int, busqueda);
        QFETCH(QList<CriterioBusqueda>, criterios);
        QFETCH(QString, condicion);
        QFETCH(QVariantList, valores);
        static bool sembrado = false;
        if (!sembrado) {
            QStringList s{QStringLiteral("SET SESSION sql_mode = ''")};
            const char *const nombresPersona[] = {"D'ARC_%", "D'ARCXY", "PERSONA C", "PERSONA D"};
            for (int k = 0; k < 4; ++k) {
                s << QStringLiteral("INSERT INTO PERSONA (id_persona, apellido_nombre, id_tipo_documento, "
                                    "nro_documento) VALUES (%1, ?, '%2', %3)")
                         .arg(101 + k)
                         .arg(k == 3 ? QStringLiteral("DNI") : QStringLiteral("LE"))
                         .arg(7000 + k)
                         .replace(QLatin1String("?"), QStringLiteral("'%1'").arg(QString::fromLatin1(
                                                                               nombresPersona[k]).replace(
                                                                               QLatin1String("'"), QLatin1String("''"))));
                s << QStringLiteral("INSERT INTO AFILIADO (id_beneficio, id_parentesco, id_persona) "
                                    "VALUES ('70000000000%1', '00', %2)")
                         .arg(k)
                         .arg(101 + k);
            }
            // key, provider, point, person, date, active
            struct F {
                int clave, prestador, boca, persona;
                const char *fecha;
                int activo;
            };
            const F filas[] = {{101, 7, 1, 0, "'2024-05-01'", 1}, {102, 7, 1, 1, "'2024-05-01'", 1},
                               {103, 7, 1, 2, "'2024-05-01'", 1}, {104, 7, 1, 3, "'2024-05-01'", 1},
                               {105, 7, 1, 0, "'2024-05-01'", 1}, {106, 7, 1, 2, "'2024-05-01'", 1},
                               {107, 7, 1, 0, "NULL", 1},         {108, 7, 1, 2, "NULL", 1},
                               {109, 7, 1, 0, "'2024-05-02'", 0}, {110, 7, 2, 0, "'2024-05-03'", 1},
                               {111, 8, 1, 0, "'2024-05-03'", 1}, {112, 7, 1, 2, "'2024-04-30'", 1},
                               {113, 7, 1, 0, "'0000-00-00'", 1}, {114, 7, 1, 2, "'2024-05-01'", 1}};
            for (const F &f : filas) {
                const QString comun = QStringLiteral("%1, %2, %3, '70000000000%4', '00'")
                                          .arg(f.clave)
                                          .arg(f.prestador)
                                          .arg(f.boca)
                                          .arg(f.persona);
                // A stay's date of entry is never NULL: the zero date stands for it.
                const QString ingreso = QLatin1String(f.fecha) == QLatin1String("NULL") ? QStringLiteral("'0000-00-00'")
                                                                                        : QLatin1String(f.fecha);
                for (const char *t : {"INTERNACION", "INTERNACIONPSI"})
                    s << QStringLiteral("INSERT INTO %1 (c_internacion, c_prestador, c_boca_atencion, id_beneficio, "
                                        "id_parentesco, f_fecha_ingreso, n_activo) VALUES (%2, %3, %4)")
                             .arg(QLatin1String(t), comun, ingreso)
                             .arg(f.activo);
                s << QStringLiteral("INSERT INTO TRASLADO (c_traslado, C_prestador, C_boca_atencion, id_beneficio, "
                                    "id_parentesco, f_fecha_pedido, n_activo) VALUES (%1, %2, %3)")
                         .arg(comun, QLatin1String(f.fecha))
                         .arg(f.activo);
            }
            QVERIFY2(m_base->ejecutarSql(s.join(QStringLiteral(";\n"))), qPrintable(m_base->error()));
            sembrado = true;
        }
        const ConfigBusqueda config = Configs()[busqueda];
        auto con = AbrirConexion(m_base->cadenaConexion());
        ConsultaPaginada consulta, llana;
        QList<qint64> esperadas;
        RevisarPorClave(*con, config, criterios, condicion, valores, &consulta, &llana, &esperadas);
        if (QTest::currentTestFailed())
            return;
        for (qint64 ajena : {110, 111})
            QVERIFY(!esperadas.contains(ajena));
        QCOMPARE(esperadas.contains(109), busqueda != 4);
        // An unread row moved to another point of care between two pages.
        {
            const QString tabla = config.indices.tabla.section(QLatin1Char(' '), 0, 0);
            const QString clave = busqueda == 4 ? QStringLiteral("c_traslado") : QStringLiteral("c_internacion");
            const qint64 movida = esperadas[2];
            QList<qint64> r;
            LecturaPaginada l(consulta, 2);
            l.Leer(*con, [&](const LectorFilas &f) { r << f.Fields(0).Entero(); });
            QVERIFY(m_base->ejecutarSql(
                QStringLiteral("UPDATE %1 SET c_boca_atencion = 2 WHERE %2 = %3").arg(tabla, clave).arg(movida)));
            while (!l.Terminada())
                l.Leer(*con, [&](const LectorFilas &f) { r << f.Fields(0).Entero(); });
            const qint64 cuenta = l.Contar(*con);
            QVERIFY(m_base->ejecutarSql(
                QStringLiteral("UPDATE %1 SET c_boca_atencion = 1 WHERE %2 = %3").arg(tabla, clave).arg(movida)));
            QList<qint64> sin = esperadas;
            sin.removeAll(movida);
            QCOMPARE(r, sin);
            QCOMPARE(cuenta, qint64(sin.size()));
        }
    }


    // The first page of a search by the patient alone walks the list index for
    // its keys from the index alone, then reads the page by key; a database
    // without the list index fails the read with the server's word naming the
    // index, not an empty list.
    void planYFaltante()
    {
        using C = CriterioBusqueda;
        const QList<C> criterios{{C::Igual, QStringLiteral("PE.id_tipo_documento"), QStringLiteral("LE")}};
        auto con = AbrirConexion(m_base->cadenaConexion());
        for (int b : {2, 3, 4}) {
            const ConfigBusqueda config = Configs()[b];
            const ConsultaPaginada consulta = BusquedaServicio(config).Consulta({5, 1}, criterios);
            SentenciaEnviada s = LecturaPaginada(consulta, 2).SentenciaSiguiente();
            s.texto.replace(QLatin1String("SET STATEMENT join_cache_level = 0 FOR "), QString());
            LectorFilas plan(*con, QStringLiteral("EXPLAIN ") + s.texto, s.parametros);
            bool walk = false;
            while (plan.Siguiente()) {
                const QString tabla = plan.Fields(2).Texto(), tipo = plan.Fields(3).Texto(),
                              clave = plan.Fields(5).Texto(), extra = plan.Fields(9).Texto();
                qInfo().noquote() << config.indices.lista << tabla << tipo << clave << extra;
                if (clave == config.indices.lista) {
                    walk = true;
                    QVERIFY2(ExtraDice(extra, QStringLiteral("Using index")), qPrintable(extra));
                    QVERIFY2(!extra.contains(QLatin1String("filesort")), qPrintable(extra));
                }
                QVERIFY2(tipo != QLatin1String("ALL") || tabla.startsWith(QLatin1String("<derived")),
                         qPrintable(tabla + QLatin1Char(' ') + tipo));
            }
            QVERIFY(walk);
        }
        // The list index missing, as in a database scripts/db.sh has not
        // brought up to date.
        QVERIFY(m_base->ejecutarSql(QStringLiteral("ALTER TABLE INTERNACIONPSI DROP INDEX ix_intpsi_lista")));
        QString mensaje;
        try {
            const BusquedaServicio psi(Configs()[3]);
            LecturaPaginada l(psi.Consulta({5, 1}, criterios), 2);
            l.Leer(*con, [](const LectorFilas &) {});
        } catch (const ErrorVrd &e) {
            mensaje = e.descripcion;
        }
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "ALTER TABLE INTERNACIONPSI ADD INDEX ix_intpsi_lista (c_prestador, c_boca_atencion, f_fecha_ingreso DESC, "
            "C_INTERNACION DESC, id_beneficio, id_parentesco, id_red)")));
        qInfo().noquote() << "without the index:" << mensaje;
        QVERIFY2(mensaje.contains(QLatin1String("ix_intpsi_lista")), qPrintable(mensaje));
    }

    // Visits and psychiatric episodes of provider 7 walked by keys for a search
    // by the patient alone: many on one date (ties), one on a zero date, one
    // whose professional is not stored, one with none, one whose professional is
    // inactive, one removed, one at the other point of care and one at provider
    // 8; a name fragment with a quote, "_" and "%" typed as pattern characters,
    // as the windows send it. Whole, in pages, counted, a page then Ctrl+End,
    // and with writes of another workstation between two pages (a row before the
    // position, one after it, an unread row deleted, an unread visit's
    // professional deleted): always plain SQL's rows in the list's order.
    void visitasPorClave_data()
    {
        QTest::addColumn<int>("busqueda");
        QTest::addColumn<QList<CriterioBusqueda>>("criterios");
        QTest::addColumn<QString>("condicion");
        QTest::addColumn<QVariantList>("valores");
        using C = CriterioBusqueda;
        const char *const nombres[] = {"visitas", "ambulatorio psi"};
        for (int i = 0; i < 2; ++i) {
            QTest::addRow("%s: tipo", nombres[i])
                << i << QList<C>{{C::Comienzo, QStringLiteral("PE.id_tipo_documento"), QStringLiteral("LE"), true}}
                << QStringLiteral("PE.id_tipo_documento LIKE ?") << QVariantList{QStringLiteral("LE%")};
            QTest::addRow("%s: nombre con comilla y comodines", nombres[i])
                << i << QList<C>{{C::Contiene, QStringLiteral("PE.apellido_nombre"), QStringLiteral("L'OPEZ_%"), true}}
                << QStringLiteral("PE.apellido_nombre LIKE ?") << QVariantList{QStringLiteral("%L'OPEZ_%%")};
        }
    }
    void visitasPorClave()
    {
        QFETCH(int, busqueda);
        QFETCH(QList<CriterioBusqueda>, criterios);
        QFETCH(QString, condicion);
        QFETCH(QVariantList, valores);
        static bool sembrado = false;
        if (!sembrado) {
            QStringList s{QStringLiteral("SET SESSION sql_mode = ''"),
                          QStringLiteral("INSERT INTO PROFESIONAL (C_PROFESIONAL, D_APELLIDOYNOMBRE, N_ACTIVO) VALUES "
                                         "(70, 'DOC SETENTA', 1), (71, 'DOC INACTIVO', 0), (72, 'DOC BORRABLE', 1)"),
                          QStringLiteral("INSERT INTO PERSONA (id_persona, apellido_nombre, id_tipo_documento, "
                                         "nro_documento) VALUES (111, 'L''OPEZ_%', 'LE', 7100), (112, 'L''OPEZXY', "
                                         "'LE', 7101), (113, 'PERSONA G', 'LE', 7102), (114, 'PERSONA H', 'DNI', 7103)"),
                          QStringLiteral("INSERT INTO AFILIADO (id_beneficio, id_parentesco, id_persona) VALUES "
                                         "('700000000010', '00', 111), ('700000000011', '00', 112), "
                                         "('700000000012', '00', 113), ('700000000013', '00', 114)")};
            // key, provider, point, person, date, professional, active
            const char *const filas[] = {
                "201, 7, 1, 0, '2024-05-01', 70, 1", "202, 7, 1, 1, '2024-05-01', 71, 1",
                "203, 7, 1, 2, '2024-05-01', 72, 1", "204, 7, 1, 3, '2024-05-01', 70, 1",
                "205, 7, 1, 0, '2024-05-01', 999, 1", "206, 7, 1, 2, '2024-05-01', NULL, 1",
                "207, 7, 1, 0, '2024-05-01', 70, 1", "208, 7, 1, 2, '2024-05-01', 70, 1",
                "209, 7, 1, 0, '2024-05-02', 70, 0", "210, 7, 2, 0, '2024-05-03', 70, 1",
                "211, 8, 1, 0, '2024-05-03', 70, 1", "212, 7, 1, 2, '2024-04-30', 70, 1",
                "213, 7, 1, 0, '0000-00-00', 70, 1", "214, 7, 1, 1, '2024-05-01', 70, 1"};
            for (const char *t : {"AMBULATORIO", "AMBULATORIOPSI"})
                for (const char *f : filas) {
                    QStringList v = QString::fromLatin1(f).split(QStringLiteral(", "));
                    v[3] = QStringLiteral("'70000000001%1', '00'").arg(v[3]);
                    s << QStringLiteral("INSERT INTO %1 (c_ambulatorio, c_prestador, c_boca_atencion, id_beneficio, "
                                        "id_parentesco, f_fecha_atencion, c_profesional, n_activo) VALUES (%2)")
                             .arg(QLatin1String(t), v.join(QStringLiteral(", ")));
                }
            QVERIFY2(m_base->ejecutarSql(s.join(QStringLiteral(";\n"))), qPrintable(m_base->error()));
            sembrado = true;
        }
        const ConfigBusqueda config = Configs()[busqueda];
        const QString tabla = config.indices.tabla.section(QLatin1Char(' '), 0, 0);
        auto con = AbrirConexion(m_base->cadenaConexion());
        ConsultaPaginada consulta, llana;
        QList<qint64> esperadas;
        RevisarPorClave(*con, config, criterios, condicion, valores, &consulta, &llana, &esperadas);
        if (QTest::currentTestFailed())
            return;
        for (qint64 ajena : {204, 209, 210, 211})
            QVERIFY(!esperadas.contains(ajena));
        // A visit is listed only with a stored professional; an episode
        // whatever its professional.
        QCOMPARE(esperadas.contains(205), busqueda == 1);
        QCOMPARE(esperadas.contains(206), busqueda == 1 && condicion.contains(QLatin1String("id_tipo")));
        // Another workstation writes between the first page and the rest:
        // a row that sorts before the position (never shown), one after it
        // (shown), an unread row and an unread visit's professional deleted.
        QList<qint64> r;
        LecturaPaginada l(consulta, 2);
        l.Leer(*con, [&](const LectorFilas &f) { r << f.Fields(0).Entero(); });
        QCOMPARE(r, esperadas.mid(0, 2));
        const QString columnas = QStringLiteral("(c_ambulatorio, c_prestador, c_boca_atencion, id_beneficio, "
                                                "id_parentesco, f_fecha_atencion, c_profesional, n_activo)");
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("INSERT INTO %1 %2 VALUES (215, 7, 1, '700000000011', '00', '2024-05-01', 70, 1), "
                           "(216, 7, 1, '700000000011', '00', '2024-04-29', 70, 1);\n"
                           "DELETE FROM %1 WHERE c_ambulatorio = 201;\n"
                           "DELETE FROM PROFESIONAL WHERE C_PROFESIONAL = 72")
                .arg(tabla, columnas)));
        while (!l.Terminada())
            l.Leer(*con, [&](const LectorFilas &f) { r << f.Fields(0).Entero(); });
        const qint64 cuenta = l.Contar(*con);
        const QList<qint64> despues = Claves(*con, llana);
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("DELETE FROM %1 WHERE c_ambulatorio IN (215, 216);\n"
                           "INSERT INTO %1 %2 VALUES (201, 7, 1, '700000000010', '00', '2024-05-01', 70, 1);\n"
                           "INSERT INTO PROFESIONAL (C_PROFESIONAL, D_APELLIDOYNOMBRE, N_ACTIVO) VALUES "
                           "(72, 'DOC BORRABLE', 1)")
                .arg(tabla, columnas)));
        const qsizetype posicion = despues.indexOf(esperadas[1]);
        QVERIFY(posicion >= 0);
        QVERIFY(!despues.mid(posicion + 1).contains(215));
        QCOMPARE(r, esperadas.mid(0, 2) + despues.mid(posicion + 1));
        QCOMPARE(cuenta, qint64(despues.size()));
    }

    // A workstation assigned to a network sends the network with every
    // search. Searched by the patient beside it, the point of care is still
    // walked for a page's keys in the list index alone (which holds the
    // network), and the list shows the patient's rows of that network, in
    // its order, whole, in pages, counted and from the person alike: never
    // a row of another network or of none.
    void redYPaciente_data()
    {
        QTest::addColumn<int>("busqueda");
        QTest::addColumn<int>("red");
        QTest::addColumn<QList<qint64>>("filas"); // LC persons' rows at provider 5's point of care 1
        // Network 3 but row 6 (network 4) and row 8 (none); rows 13 and 16
        // are visits and episodes only, transfer 12 a transfer's.
        const QList<qint64> deLaRed3[] = {{15, 4, 2, 16}, {13, 15, 4, 2, 16}, {4, 2}, {4, 2}, {4, 2, 12}};
        const char *nombres[] = {"ambulatorio", "psiquiatria ambulatoria", "internacion", "internacion psiquiatrica",
                                 "traslado"};
        for (int b = 0; b < 5; ++b) {
            QTest::addRow("%s: red 3", nombres[b]) << b << 3 << deLaRed3[b];
            QTest::addRow("%s: red 4", nombres[b]) << b << 4 << QList<qint64>{6};
            QTest::addRow("%s: red sin filas", nombres[b]) << b << 5 << QList<qint64>{};
        }
    }
    void redYPaciente()
    {
        QFETCH(int, busqueda);
        QFETCH(int, red);
        QFETCH(QList<qint64>, filas);
        using C = CriterioBusqueda;
        const ConfigBusqueda config = Configs()[busqueda];
        const QString tabla = config.indices.tabla.section(QLatin1Char(' '), 0, 0);
        const QString alias = config.indices.tabla.section(QLatin1Char(' '), -1);
        const QString clave = busqueda == 4   ? QStringLiteral("c_traslado")
                              : busqueda >= 2 ? QStringLiteral("c_internacion")
                                              : QStringLiteral("c_ambulatorio");
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("UPDATE %1 SET id_red = CASE %2 WHEN 6 THEN 4 WHEN 8 THEN NULL ELSE 3 END WHERE %2 <= 16")
                .arg(tabla, clave)));
        const QList<C> criterios{{C::Igual, alias + QStringLiteral(".id_red"), red},
                                 {C::Igual, QStringLiteral("PE.id_tipo_documento"), QStringLiteral("LC")}};
        const QVariantList fijos{5, 1};
        auto con = AbrirConexion(m_base->cadenaConexion());
        const BusquedaServicio b(config);
        const ConsultaPaginada consulta = b.Consulta(fijos, criterios);
        QVERIFY(consulta.porClave.recorrido.contains(QStringLiteral("FORCE INDEX (%1)").arg(config.indices.lista)));
        // The first page explained as sent, join buffer off: the service's
        // table is read by the list index alone, and by its key for the page.
        SentenciaEnviada s = LecturaPaginada(consulta, 2).SentenciaSiguiente();
        s.texto.replace(QLatin1String("SET STATEMENT join_cache_level = 0 FOR "),
                        QLatin1String("SET STATEMENT join_cache_level = 0 FOR EXPLAIN "));
        QStringList lecturas;
        {
            LectorFilas plan(*con, s.texto, s.parametros);
            while (plan.Siguiente())
                if (plan.Fields(2).Texto() == alias)
                    lecturas << plan.Fields(5).Texto() + QStringLiteral(": ") + plan.Fields(9).Texto();
        }
        QVERIFY2(std::any_of(lecturas.begin(), lecturas.end(),
                             [&](const QString &l) { return l.startsWith(config.indices.lista + QLatin1Char(':')); }),
                 qPrintable(lecturas.join(QStringLiteral(" | "))));
        for (const QString &l : lecturas)
            QVERIFY2(l.startsWith(QLatin1String("PRIMARY:")) ||
                         (l.startsWith(config.indices.lista + QLatin1Char(':')) &&
                          l.split(QStringLiteral("; ")).contains(QLatin1String("Using index"))),
                     qPrintable(lecturas.join(QStringLiteral(" | "))));
        const ConsultaPaginada llana{config.campos, TablasLlanas(config),
                                     config.condicionFija + QStringLiteral(" AND ") + alias +
                                         QStringLiteral(".id_red = ? AND PE.id_tipo_documento = ?"),
                                     fijos + QVariantList{red, QStringLiteral("LC")}, consulta.orden};
        QCOMPARE(Claves(*con, llana), filas);
        for (const ConsultaPaginada &c : {consulta, b.Consulta(fijos, criterios, InicioBusqueda::Persona)}) {
            QCOMPARE(Claves(*con, c), filas);
            QCOMPARE(ClavesEnPaginas(*con, c), filas);
            QCOMPARE(LecturaPaginada(c).Contar(*con), qint64(filas.size()));
        }
        // Statements prepared on this connection leave with it.
        con->Close();
        QVERIFY(m_base->ejecutarSql(QStringLiteral("UPDATE %1 SET id_red = NULL").arg(tabla)));
    }

    // A workstation keeps its connection, and other workstations and its
    // own saves write to the service's table meanwhile. After a write the
    // server runs a statement kept prepared under a plan that no longer reads
    // the list index alone (its EXPLAIN then says "Using index condition"),
    // and the engine then may read each row the walk passes whole: a list
    // sends its page and count statements once (prepared anew, in one
    // request, its values bound) and lets them go. So sent, the walk of each
    // search by the patient alone, page and count, reads the list index
    // alone before and after the writes, as the server ran it (ANALYZE),
    // where a walk that reads each row whole touches a page for every row
    // (shown by the same walk forced along the search index, which lacks the
    // beneficiary). The list's pages and count are the rows of a whole read.
    void sentenciaGuardadaTrasEscritura()
    {
        using C = CriterioBusqueda;
        const QList<C> criterios{{C::Igual, QStringLiteral("PE.id_tipo_documento"), QStringLiteral("LC")}};
        auto con = AbrirConexion(m_base->cadenaConexion());
        for (const ConfigBusqueda &config : Configs()) {
            const ConsultaPaginada consulta = BusquedaServicio(config).Consulta({5, 1}, criterios);
            QVERIFY(!consulta.porClave.recorrido.isEmpty());
            // A page long enough to pass every row of the point of care.
            const SentenciaEnviada pagina = LecturaPaginada(consulta, 50).SentenciaSiguiente();
            const SentenciaEnviada cuenta{QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2")
                                              .arg(consulta.porClave.recorrido, consulta.condicion),
                                          consulta.parametros};
            const QString tabla = config.indices.tabla.section(QLatin1Char(' '), 0, 0);
            const prueba::GuardadoDeServicio guardado = prueba::GuardadoEnLaTabla(config, 290, 6);
            for (const auto &[que, s] : {std::pair{tabla + QStringLiteral(" page"), pagina},
                                         std::pair{tabla + QStringLiteral(" count"), cuenta}}) {
                const LecturaDeIndice antes = Analizar(*con, s, config.indices.lista);
                // Another workstation's save, then one of this workstation's own.
                QVERIFY(m_base->ejecutarSql(guardado.insercion + QStringLiteral(";\n") + guardado.borrado));
                const LecturaDeIndice otra = Analizar(*con, s, config.indices.lista);
                con->Ejecutar(guardado.insercion);
                con->Ejecutar(guardado.borrado);
                const LecturaDeIndice propia = Analizar(*con, s, config.indices.lista);
                QString forzada = s.texto;
                forzada.replace(QStringLiteral("FORCE INDEX (%1)").arg(config.indices.lista),
                                QStringLiteral("FORCE INDEX (%1)").arg(config.indices.recorrido));
                const LecturaDeIndice filas = Analizar(*con, {forzada, s.parametros}, config.indices.recorrido);
                qInfo().noquote() << que << "pages/entries before" << antes.paginas << "/" << antes.entradas
                                  << "after another's save" << otra.paginas << "/" << otra.entradas
                                  << "after its own" << propia.paginas << "/" << propia.entradas
                                  << "| rows read whole" << filas.paginas << "/" << filas.entradas;
                // The plan reads the index alone before and after the
                // writes. The pages touched show it too, but only on a quiet
                // server: while any other transaction is open on it, InnoDB
                // checks each entry changed since against its row, whoever
                // sends the statement, so they are only shown. (After a write
                // the server may check the fixed condition in the index
                // itself: the entries it drops there are then not counted as
                // passed.)
                for (const LecturaDeIndice &l : {antes, otra, propia})
                    QVERIFY2(l.entradas >= 5 && l.soloIndice, qPrintable(que));
                QVERIFY2(filas.entradas >= antes.entradas && filas.paginas > filas.entradas, qPrintable(que));
            }
            // The list's own reads after the writes: two pages and the
            // count, each statement prepared anew and let go.
            const QList<qint64> todas = Claves(*con, consulta);
            QVERIFY(todas.size() >= 3);
            const auto [preparadas, cerradas] = PreparadasYCerradas(*con);
            QList<qint64> r;
            LecturaPaginada l(consulta, 2);
            for (int i = 0; i < 2; ++i)
                l.Leer(*con, [&](const LectorFilas &f) { r << f.Fields(0).Entero(); });
            QCOMPARE(l.Contar(*con), qint64(todas.size()));
            QCOMPARE(r, todas.mid(0, 4));
            QCOMPARE(PreparadasYCerradas(*con), std::pair(preparadas + 3, cerradas + 3));
        }
        // Its kept statements go with it (see recorridoPorClaveDelIndice).
        con->Close();
    }

    // A search started from the person, its keys sorted alone and the page's
    // rows read by them, in every search: the LC persons' rows, whole, then a
    // page of two, then another workstation writes (a row of an LC person dated
    // after the position, one dated before it, an unread row moved to the other
    // point of care, an unread row's beneficiary given to a DNI person), then
    // the rest and the count: plain SQL's rows after the position, nothing read
    // twice.
    void desdePersonaEntrePaginas()
    {
        using C = CriterioBusqueda;
        const QList<C> criterios{{C::Igual, QStringLiteral("PE.id_tipo_documento"), QStringLiteral("LC")}};
        const QVariantList fijos{5, 1};
        auto con = AbrirConexion(m_base->cadenaConexion());
        for (const ConfigBusqueda &config : Configs()) {
            const QString tabla = config.indices.tabla.section(QLatin1Char(' '), 0, 0);
            const QString clave = config.recorrido.last().columna.section(QLatin1Char('.'), 1);
            const QString fecha = config.recorrido.first().columna.section(QLatin1Char('.'), 1);
            const ConsultaPaginada consulta = BusquedaServicio(config).Consulta(fijos, criterios, InicioBusqueda::Persona);
            QVERIFY(consulta.porClave.recorrido.startsWith(QLatin1String("PERSONA AS PX ")));
            const ConsultaPaginada llana{config.campos, TablasLlanas(config),
                                         config.condicionFija + QStringLiteral(" AND PE.id_tipo_documento = ?"),
                                         fijos + QVariantList{QStringLiteral("LC")}, consulta.orden};
            const QList<qint64> esperadas = Claves(*con, llana);
            QVERIFY2(esperadas.size() >= 4, qPrintable(tabla));
            QCOMPARE(Claves(*con, consulta), esperadas);
            QList<qint64> r;
            LecturaPaginada l(consulta, 2);
            l.Leer(*con, [&](const LectorFilas &f) { r << f.Fields(0).Entero(); });
            QCOMPARE(r, esperadas.mid(0, 2));
            const qint64 movida = esperadas[2], ajena = esperadas[3];
            QVariantList suyo; // the unread row's own beneficiary, given back after
            {
                LectorFilas f(*con, QStringLiteral("SELECT id_beneficio, id_parentesco FROM %1 WHERE %2 = ?")
                                        .arg(tabla, clave),
                              {ajena});
                QVERIFY(f.Siguiente());
                suyo = {f.Fields(0).Texto(), f.Fields(1).Texto()};
            }
            const QString profesional = tabla.startsWith(QLatin1String("AMBULATORIO")) ? QStringLiteral(", c_profesional")
                                                                                      : QString();
            const QString uno = profesional.isEmpty() ? QString() : QStringLiteral(", 1");
            QVERIFY(m_base->ejecutarSql(
                QStringLiteral("INSERT INTO %1 (%2, c_prestador, c_boca_atencion, id_beneficio, id_parentesco, %3, "
                               "n_activo%4) VALUES (401, 5, 1, '100000000004', '05', '2024-03-30', 1%5), "
                               "(402, 5, 1, '100000000002', '01', '2024-03-03', 1%5);\n"
                               "UPDATE %1 SET c_boca_atencion = 2 WHERE %2 = %6;\n"
                               "UPDATE %1 SET id_beneficio = '100000000001', id_parentesco = '00' WHERE %2 = %7")
                    .arg(tabla, clave, fecha, profesional, uno)
                    .arg(movida)
                    .arg(ajena)));
            const QList<qint64> despues = Claves(*con, llana);
            while (!l.Terminada())
                l.Leer(*con, [&](const LectorFilas &f) { r << f.Fields(0).Entero(); });
            const qint64 cuenta = l.Contar(*con);
            QVERIFY(m_base->ejecutarSql(
                QStringLiteral("DELETE FROM %1 WHERE %2 IN (401, 402);\n"
                               "UPDATE %1 SET c_boca_atencion = 1 WHERE %2 = %3;\n"
                               "UPDATE %1 SET id_beneficio = '%4', id_parentesco = '%5' WHERE %2 = %6")
                    .arg(tabla, clave)
                    .arg(movida)
                    .arg(suyo.value(0).toString(), suyo.value(1).toString())
                    .arg(ajena)));
            QVERIFY2(!despues.contains(movida) && !despues.contains(ajena) && despues.contains(401) &&
                         despues.contains(402),
                     qPrintable(tabla));
            const qsizetype posicion = despues.indexOf(esperadas[1]);
            QVERIFY(posicion >= 0);
            QCOMPARE(r, esperadas.mid(0, 2) + despues.mid(posicion + 1));
            QVERIFY(!r.contains(401));
            QCOMPARE(cuenta, qint64(despues.size()));
        }
    }

    // Where the search starts: from the person when its person criteria
    // name fewer persons than the bound, else from the service; criteria no
    // index of the person seeks never count persons. The window's search
    // reads by the start chosen and shows the criterion's rows in the list's
    // order.
    void inicio_data()
    {
        QTest::addColumn<QList<CriterioBusqueda>>("criterios");
        QTest::addColumn<int>("limite");
        QTest::addColumn<bool>("desdePersona");
        QTest::addColumn<QList<qint64>>("filas"); // visits at provider 5, latest first
        using C = CriterioBusqueda;
        auto doc = [](const QString &d, C::Tipo tipo = C::Comienzo) {
            C c{tipo, QStringLiteral("PE.nro_documento"), d, true};
            c.numero = tipo == C::Comienzo;
            return c;
        };
        const C lc{C::Igual, QStringLiteral("PE.id_tipo_documento"), QStringLiteral("LC")};
        QTest::newRow("un documento") << QList<C>{doc(QStringLiteral("20050006"))} << 3 << true << QList<qint64>{2};
        QTest::newRow("comienzo de muchos") << QList<C>{doc(QStringLiteral("2005"))} << 3 << false
                                            << QList<qint64>{15, 6, 4, 2, 1};
        QTest::newRow("tipo de pocos") << QList<C>{lc} << 5 << true << QList<qint64>{8, 15, 6, 4, 2, 16};
        QTest::newRow("tipo de tantos como el limite") << QList<C>{lc} << 4 << false
                                                       << QList<qint64>{8, 15, 6, 4, 2, 16};
        QTest::newRow("tipo y documento, pocos juntos")
            << QList<C>{lc, doc(QStringLiteral("2005"))} << 4 << true << QList<qint64>{15, 6, 4, 2};
        QTest::newRow("documento en cualquier parte") << QList<C>{doc(QStringLiteral("5000"), C::Contiene)} << 100
                                                      << false << QList<qint64>{3, 2};
        QTest::newRow("tipo que empieza con comodin")
            << QList<C>{{C::Comienzo, QStringLiteral("PE.id_tipo_documento"), QStringLiteral("_C"), true}} << 100
            << false << QList<qint64>{8, 15, 6, 4, 2, 16};
        QTest::newRow("ninguno de la persona")
            << QList<C>{{C::Comienzo, QStringLiteral("AM.id_beneficio"), QStringLiteral("1"), true}} << 100 << false
            << QList<qint64>{8, 7, 15, 6, 4, 2, 1, 16};
    }
    void inicio()
    {
        QFETCH(QList<CriterioBusqueda>, criterios);
        QFETCH(int, limite);
        QFETCH(bool, desdePersona);
        QFETCH(QList<qint64>, filas);
        auto con = AbrirConexion(m_base->cadenaConexion());
        ConfigBusqueda config = ConfigBusquedaAmbulatorio();
        config.indices.personasParaEmpezar = limite;
        BusquedaServicio b(config);
        const InicioBusqueda inicio = b.Inicio(*con, criterios);
        Grilla grilla;
        const bool buscada = b.Buscar(m_base->cadenaConexion(), &grilla, {5, 1}, criterios);
        QCOMPARE(inicio, desdePersona ? InicioBusqueda::Persona : InicioBusqueda::Servicio);
        QVERIFY(buscada);
        QCOMPARE(b.ConsultaBuscada().tablas.startsWith(QLatin1String("PERSONA AS PX ")), desdePersona);
        QList<qint64> mostradas;
        for (int fila = 1; fila <= b.Filas(); ++fila)
            mostradas << b.ClaveFila(fila).value(0).toLongLong();
        QCOMPARE(mostradas, filas);
    }
};

QTEST_MAIN(TestBusquedasCriterios)
#include "test_busquedascriterios.moc"
