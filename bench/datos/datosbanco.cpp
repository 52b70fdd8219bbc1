#include "bench/datos/datosbanco.h"

#include "tests/support/basedeprueba.h"

#include <QStringList>

namespace vrd::banco {

namespace {
const QStringList kApellidos = {"GARCIA", "LOPEZ", "MARTINEZ", "RODRIGUEZ", "GONZALEZ", "FERNANDEZ", "PEREZ",
                                "SANCHEZ", "ROMERO", "SOSA", "TORRES", "ALVAREZ", "RUIZ", "RAMIREZ", "FLORES",
                                "BENITEZ", "ACOSTA", "MEDINA", "HERRERA", "SUAREZ"};
const QStringList kNombres = {"JUAN", "MARIA", "CARLOS", "ANA", "JOSE", "LAURA", "LUIS", "MARTA", "JORGE", "SILVIA",
                              "PEDRO", "ELENA", "MIGUEL", "ROSA", "DANIEL", "NORA", "RAUL", "BEATRIZ", "HUGO", "INES"};

QString Lista(const QStringList &l)
{
    return QLatin1Char('\'') + l.join(QStringLiteral("','")) + QLatin1Char('\'');
}

// The numbers 0 to cantidad - 1 as column n.
QString Secuencia(int cantidad)
{
    return QStringLiteral("(SELECT a.d + 10*b.d + 100*c.d + 1000*e.d + 10000*f.d + 100000*g.d + 1000000*h.d AS n "
                          "FROM BANCO_DIGITOS a, BANCO_DIGITOS b, BANCO_DIGITOS c, BANCO_DIGITOS e, BANCO_DIGITOS f, "
                          "BANCO_DIGITOS g, BANCO_DIGITOS h WHERE a.d + 10*b.d + 100*c.d + 1000*e.d + 10000*f.d + "
                          "100000*g.d + 1000000*h.d < %1) AS s")
        .arg(cantidad);
}
} // namespace

QString BeneficioDe(int n) { return QStringLiteral("1%1").arg(n / 2, 11, 10, QLatin1Char('0')); }
qint64 DocumentoDe(int n) { return 20000000LL + n; }
QString NombreDe(int n)
{
    return QStringLiteral("%1 %2 %3").arg(kApellidos[n % 20], kNombres[(n / 20) % 20]).arg(n);
}

bool GenerarAfiliados(prueba::BaseDePrueba &base, int cantidad, QString *error)
{
    const QString sql = QStringLiteral(
        "DROP TABLE IF EXISTS BANCO_DIGITOS;"
        "CREATE TABLE BANCO_DIGITOS (d INT NOT NULL PRIMARY KEY);"
        "INSERT INTO BANCO_DIGITOS VALUES (0),(1),(2),(3),(4),(5),(6),(7),(8),(9);"
        "DELETE FROM AFILIADO; DELETE FROM BENEFICIO; DELETE FROM PERSONA;"
        "INSERT INTO PERSONA (id_persona, apellido_nombre, id_tipo_documento, nro_documento, fecha_nacimiento, "
        "sexo, ni_alta_por_presta, fecha_alta, ni_activo) "
        "SELECT n + 1, CONCAT(ELT(1 + n MOD 20, %2), ' ', ELT(1 + (n DIV 20) MOD 20, %3), ' ', n), 'DNI', "
        "20000000 + n, DATE_ADD('1940-01-01', INTERVAL n MOD 25000 DAY), IF(n MOD 2 = 0, 'F', 'M'), "
        "IF(n MOD 100 = 0, 1, 0), CURDATE(), 1 FROM %1;"
        "INSERT INTO BENEFICIO (id_beneficio, ni_alta_por_presta, fecha_alta, ni_activo) "
        "SELECT CONCAT('1', LPAD(n, 11, '0')), 0, CURDATE(), 1 FROM %4;"
        "INSERT INTO AFILIADO (id_beneficio, id_parentesco, id_persona, ni_alta_por_presta, fecha_alta, ni_activo) "
        "SELECT CONCAT('1', LPAD(n DIV 2, 11, '0')), IF(n MOD 2 = 0, '00', IF(n MOD 1000 = 1, '05', '01')), n + 1, "
        "IF(n MOD 100 = 0, 1, 0), CURDATE(), IF(n MOD 50 = 3, 0, 1) FROM %1;"
        "DROP TABLE BANCO_DIGITOS;"
        "ANALYZE TABLE PERSONA, BENEFICIO, AFILIADO;")
        .arg(Secuencia(cantidad), Lista(kApellidos), Lista(kNombres), Secuencia((cantidad + 1) / 2));
    if (base.ejecutarSql(sql))
        return true;
    if (error)
        *error = QStringLiteral("no se pudieron generar los afiliados");
    return false;
}

QString ParentescoDe(int n)
{
    return n % 2 == 0 ? QStringLiteral("00") : n % 1000 == 1 ? QStringLiteral("05") : QStringLiteral("01");
}

bool GenerarVisitas(prueba::BaseDePrueba &base, int cantidad, int beneficiarios, int pares, QString *error)
{
    const int grande = cantidad / 10;
    const QString m = QStringLiteral("(n MOD %1)").arg(beneficiarios);
    const QString par = QStringLiteral("IF(n < %1, 0, 1 + n MOD %2)").arg(grande).arg(pares - 1);
    const QString sql = QStringLiteral(
        "DROP TABLE IF EXISTS BANCO_DIGITOS;"
        "CREATE TABLE BANCO_DIGITOS (d INT NOT NULL PRIMARY KEY);"
        "INSERT INTO BANCO_DIGITOS VALUES (0),(1),(2),(3),(4),(5),(6),(7),(8),(9);"
        "DELETE FROM AMBULATORIO; DELETE FROM REL_PROFESIONALESXPRESTADOR; DELETE FROM PROFESIONAL;"
        "INSERT INTO PROFESIONAL (C_PROFESIONAL, D_APELLIDOYNOMBRE, N_ACTIVO) "
        "SELECT n + 1, CONCAT('PROFESIONAL ', n), 1 FROM %4;"
        "INSERT INTO REL_PROFESIONALESXPRESTADOR (C_PRESTADOR, C_PROFESIONAL, N_ACTIVO) "
        "SELECT 1000 + n, n + 1, 1 FROM %4;"
        "INSERT INTO AMBULATORIO (c_ambulatorio, id_red, c_prestador, c_boca_atencion, c_profesional, "
        "f_fecha_atencion, id_beneficio, id_parentesco, n_activo) "
        "SELECT n + 1, NULL, 1000 + %2, 1, 1 + %2, DATE_ADD('2020-01-01', INTERVAL n MOD 1461 DAY), "
        "CONCAT('1', LPAD(%3 DIV 2, 11, '0')), IF(%3 MOD 2 = 0, '00', IF(%3 MOD 1000 = 1, '05', '01')), 1 FROM %1;"
        "DROP TABLE BANCO_DIGITOS;"
        "ANALYZE TABLE AMBULATORIO, PROFESIONAL, REL_PROFESIONALESXPRESTADOR;")
        .arg(Secuencia(cantidad), par, m, Secuencia(pares));
    if (base.ejecutarSql(sql))
        return true;
    if (error)
        *error = QStringLiteral("no se pudieron generar las visitas");
    return false;
}

bool GenerarTraslados(prueba::BaseDePrueba &base, int cantidad, int beneficiarios, int pares, QString *error)
{
    const int grande = cantidad / 10;
    const QString m = QStringLiteral("(n MOD %1)").arg(beneficiarios);
    const QString par = QStringLiteral("IF(n < %1, 0, 1 + n MOD %2)").arg(grande).arg(pares - 1);
    const QString sql = QStringLiteral(
        "DROP TABLE IF EXISTS BANCO_DIGITOS;"
        "CREATE TABLE BANCO_DIGITOS (d INT NOT NULL PRIMARY KEY);"
        "INSERT INTO BANCO_DIGITOS VALUES (0),(1),(2),(3),(4),(5),(6),(7),(8),(9);"
        "DELETE FROM TRASLADO;"
        "INSERT INTO TRASLADO (c_traslado, Id_red, C_prestador, C_boca_atencion, id_beneficio, id_parentesco, "
        "f_fecha_pedido, d_hora_pedido, f_fecha_despacho, d_hora_despacho, f_fecha_arribo, d_hora_arribo, "
        "f_fecha_liberacion, d_hora_liberacion, n_km_recorridos, d_estado_arribo, n_activo, id_modalidad_presta, "
        "n_nro_orden) "
        "SELECT n + 1, NULL, 1000 + %2, 1, CONCAT('1', LPAD(%3 DIV 2, 11, '0')), "
        "IF(%3 MOD 2 = 0, '00', IF(%3 MOD 1000 = 1, '05', '01')), "
        "DATE_ADD('2020-01-01', INTERVAL n MOD 1461 DAY), '10:00', DATE_ADD('2020-01-01', INTERVAL n MOD 1461 DAY), "
        "'10:10', DATE_ADD('2020-01-01', INTERVAL n MOD 1461 DAY), '10:30', "
        "DATE_ADD('2020-01-01', INTERVAL n MOD 1461 DAY), '11:00', 12.5, '1', 1, 1, '' FROM %1;"
        "DROP TABLE BANCO_DIGITOS;"
        "ANALYZE TABLE TRASLADO;")
        .arg(Secuencia(cantidad), par, m);
    if (base.ejecutarSql(sql))
        return true;
    if (error)
        *error = QStringLiteral("no se pudieron generar los traslados");
    return false;
}

bool GenerarEstadias(prueba::BaseDePrueba &base, int cantidad, int beneficiarios, int pares, QString *error)
{
    const int grande = cantidad / 10;
    const QString m = QStringLiteral("(n MOD %1)").arg(beneficiarios);
    const QString par = QStringLiteral("IF(n < %1, 0, 1 + n MOD %2)").arg(grande).arg(pares - 1);
    const QString sql = QStringLiteral(
        "DROP TABLE IF EXISTS BANCO_DIGITOS;"
        "CREATE TABLE BANCO_DIGITOS (d INT NOT NULL PRIMARY KEY);"
        "INSERT INTO BANCO_DIGITOS VALUES (0),(1),(2),(3),(4),(5),(6),(7),(8),(9);"
        "DELETE FROM INTERNACION;"
        "INSERT INTO INTERNACION (c_internacion, id_red, c_prestador, c_boca_atencion, id_modalidad_presta, "
        "id_beneficio, id_parentesco, f_fecha_ingreso, d_hora_ingreso, f_fecha_egreso, d_hora_egreso, m_autopsia, "
        "n_dias_uti, n_dias_uce, n_dias_piso, n_dias_guardia, n_activo) "
        "SELECT n + 1, NULL, 1000 + %2, 1, 1, CONCAT('1', LPAD(%3 DIV 2, 11, '0')), "
        "IF(%3 MOD 2 = 0, '00', IF(%3 MOD 1000 = 1, '05', '01')), DATE_ADD('2020-01-01', INTERVAL n MOD 1461 DAY), "
        "'08:00', IF(n MOD 3 = 0, NULL, DATE_ADD('2020-01-06', INTERVAL n MOD 1461 DAY)), '00:00', 0, 0, 0, 5, 0, 1 "
        "FROM %1;"
        "DROP TABLE BANCO_DIGITOS;"
        "ANALYZE TABLE INTERNACION;")
        .arg(Secuencia(cantidad), par, m);
    if (base.ejecutarSql(sql))
        return true;
    if (error)
        *error = QStringLiteral("no se pudieron generar las internaciones");
    return false;
}

} // namespace vrd::banco
