#include "bench/datos/datosbanco.h"

#include "core/validadores.h"
#include "tests/support/basedeprueba.h"

#include <QFile>
#include <QStringEncoder>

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

QString CuitEmulacion(int k)
{
    const QString diez = QStringLiteral("30%1").arg(k, 8, 10, QLatin1Char('0'));
    for (int d = 0; d <= 9; ++d) {
        const QString f = FormatearCuit(diez + QString::number(d));
        if (!f.isEmpty())
            return f;
    }
    return CuitEmulacion(k + 500000);
}

bool GenerarArchivoEmulacion(const QString &ruta, qint64 bytes, QString *error)
{
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    QStringEncoder ansi("windows-1252");
    qint64 escritos = 0;
    int numero = 0;
    auto linea = [&](const QString &texto) {
        const QByteArray b = ansi.encode(texto + QStringLiteral("\r\n"));
        f.write(b);
        escritos += b.size();
    };
    // Each record line, now and then bad or written twice.
    auto registro = [&](const QStringList &campos) {
        ++numero;
        if (numero % 50 == 7) {
            linea(campos.mid(0, campos.size() - 1).join(QLatin1Char(';'))); // a field short: dropped
            return;
        }
        linea(campos.join(QLatin1Char(';')));
        if (numero % 100 == 11)
            linea(campos.join(QLatin1Char(';')));
    };
    auto vacios = [](int n) { return QStringList(n, QString()); };
    const int redes = 20, profesionales = 2000, prestadores = 2000;

    linea(QStringLiteral("CABECERA"));
    linea(QStringLiteral("%1;a;b;c;d;e;banco;INST1").arg(CuitEmulacion(0)));
    linea(QStringLiteral("RED"));
    for (int r = 1; r <= redes; ++r) {
        QStringList c = vacios(13);
        c[0] = CuitEmulacion(900000 + r);
        c[3] = QStringLiteral("0");
        c[4] = QStringLiteral("RED %1").arg(r);
        c[5] = QStringLiteral("Red numero %1").arg(r);
        c[7] = QStringLiteral("Calle %1").arg(r);
        c[8] = QString::number(r);
        c[11] = QStringLiteral("1000");
        registro(c);
    }
    linea(QStringLiteral("PROFESIONAL"));
    for (int k = 1; k <= profesionales; ++k) {
        QStringList c = vacios(17);
        c[3] = QStringLiteral("0");
        c[4] = NombreDe(k);
        c[5] = QString::number(1 + k % 6);
        c[6] = QString::number(100000 + k);
        c[8] = QStringLiteral("DNI");
        c[9] = QString::number(DocumentoDe(k));
        c[11] = QStringLiteral("Calle");
        c[12] = QString::number(k % 900);
        c[15] = k % 40 == 0 ? QStringLiteral("9999") : QStringLiteral("1000"); // an unknown postcode now and then
        registro(c);
    }
    linea(QStringLiteral("PRESTADOR"));
    for (int k = 1; k <= prestadores; ++k) {
        QStringList c = vacios(26);
        const int tipo = k % 10 == 0 ? 3 : (k % 2 ? 1 : 2);
        c[1] = tipo == 3 ? CuitEmulacion(900000 + 1 + (k / 10) % redes) : CuitEmulacion(k);
        c[2] = tipo == 1 ? QString::number(100000 + k) : QString();
        c[5] = QStringLiteral("P%1").arg(k);
        c[6] = QString::number(k % 99999);
        c[7] = QString::number(tipo);
        c[8] = QString::number(1 + k % 2);
        c[9] = QStringLiteral("0");
        c[10] = k % 60 == 0 ? QStringLiteral("sin-arroba") : QStringLiteral("prestador%1@correo.com").arg(k);
        c[11] = QStringLiteral("01/02/2020");
        c[18] = QStringLiteral("Institucion %1").arg(k);
        c[19] = QStringLiteral("Calle");
        c[25] = QStringLiteral("INST1");
        registro(c);
    }
    linea(QStringLiteral("REL_PROFESIONALESXPRESTADOR"));
    for (int k = 1; k <= prestadores; k += 2) {
        QStringList c = vacios(6);
        c[1] = CuitEmulacion(k);
        c[2] = QString::number(100000 + k);
        registro(c);
    }
    linea(QStringLiteral("BOCA_ATENCION"));
    for (int k = 1; k <= prestadores; ++k) {
        if (k % 10 == 0)
            continue;
        QStringList c = vacios(12);
        c[1] = CuitEmulacion(k);
        c[4] = QString::number(1 + k % 3);
        c[5] = QStringLiteral("1");
        c[6] = QStringLiteral("Calle %1").arg(k);
        c[7] = QString::number(k % 999);
        c[10] = QStringLiteral("1000");
        registro(c);
    }
    linea(QStringLiteral("REL_MODULOSXPRESTADOR"));
    for (int k = 1; k <= prestadores; ++k) {
        QStringList c = vacios(6);
        c[1] = CuitEmulacion(k);
        c[4] = QString::number(1 + k % 20);
        c[5] = QStringLiteral("01/03/2020");
        registro(c);
    }
    linea(QStringLiteral("REL_PRESTADORESXRED"));
    for (int k = 1; k <= prestadores; k += 4) {
        QStringList c = vacios(6);
        c[0] = CuitEmulacion(900000 + 1 + k % redes);
        c[1] = CuitEmulacion(k);
        registro(c);
    }
    // Benefits and beneficiaries share what is left: two beneficiaries a benefit.
    const qint64 porAfiliado = 190;
    const int afiliados = int(qMax<qint64>(10, (bytes - escritos) / porAfiliado));
    linea(QStringLiteral("BENEFICIO"));
    auto beneficio = [](int n) { return QStringLiteral("6%1").arg(n / 2, 11, 10, QLatin1Char('0')); };
    for (int n = 0; n < afiliados; n += 2) {
        QStringList c = vacios(8);
        c[3] = beneficio(n);
        c[4] = QStringLiteral("1");
        c[5] = QStringLiteral("Jubilacion %1").arg(n);
        c[6] = QStringLiteral("1");
        c[7] = QStringLiteral("15/03/2001");
        registro(c);
    }
    linea(QStringLiteral("AFILIADO"));
    for (int n = 0; n < afiliados; ++n) {
        QStringList c = vacios(26);
        c[0] = NombreDe(n);
        c[1] = QStringLiteral("DNI");
        c[2] = QString::number(DocumentoDe(n));
        c[6] = QStringLiteral("Avenida Siempre Viva");
        c[7] = QString::number(n % 9999);
        c[10] = QStringLiteral("1000");
        c[11] = QStringLiteral("0381-4%1").arg(n % 1000000, 6, 10, QLatin1Char('0'));
        c[12] = QStringLiteral("%1/%2/19%3").arg(1 + n % 28, 2, 10, QLatin1Char('0')).arg(1 + n % 12, 2, 10, QLatin1Char('0')).arg(40 + n % 60);
        c[13] = n % 2 ? QStringLiteral("M") : QStringLiteral("F");
        c[16] = beneficio(n);
        c[17] = n % 2 ? QStringLiteral("01") : QStringLiteral("00");
        c[18] = QStringLiteral("1");
        registro(c);
    }
    f.close();
    return true;
}

} // namespace vrd::banco
