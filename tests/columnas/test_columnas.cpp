// Every table the program writes, changed on the server the way the
// institute's own systems may change it (a column added at the start, in the
// middle or at the end, two columns swapped): each write of the gateway's
// copies still stores each value in the column it is for, and nothing else
// of the row moves. A column the program writes that is gone is told once,
// naming the table and the column; a table changed and put back under a
// running program is written again without a restart.
#include "core/filaescrita.h"
#include "core/guardado.h"
#include "core/pasarela.h"
#include "core/valores.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/guion.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

using namespace vrd;

namespace {

// A copy of the gateway and one of its writes, with where its values start
// in the program's list of the table and whether it draws the key itself.
struct Escritor {
    QString clase;
    QString metodo;
    int desde = 0;
    bool clavePropia = false;
};

// The copy the program writes each table with.
QString ClaseDe(const QString &tabla)
{
    const QString t = tabla.toUpper();
    if (t == QLatin1String("CUIT"))
        return QStringLiteral("Cuit");
    if (t == QLatin1String("RED"))
        return QStringLiteral("Red");
    if (t == QLatin1String("POLITICAS_CUENTAS"))
        return QStringLiteral("Cuenta");
    if (t == QLatin1String("USUARIOSVORDANES") || t.startsWith(QLatin1String("REL_USUARIOS_")))
        return QStringLiteral("UsuarioTevan");
    if (t == QLatin1String("GRUPOSUSER") || t.startsWith(QLatin1String("REL_GRUPOSUSER_")))
        return QStringLiteral("GrupoTevan");
    return QStringLiteral("Prestacion");
}

// The writes a copy offers, each as the copy's rules place its values.
QList<Escritor> EscritoresDe(const QString &clase)
{
    if (clase == QLatin1String("Cuenta"))
        return {{clase, QStringLiteral("Insertar"), 1, true}, {clase, QStringLiteral("Modificar"), 1}};
    if (clase == QLatin1String("UsuarioTevan") || clase == QLatin1String("GrupoTevan"))
        return {{clase, QStringLiteral("Insertar"), 1, true},
                {clase, QStringLiteral("InsertarTrasMaximo"), 1, true},
                {clase, QStringLiteral("Modificar"), 1},
                {clase, QStringLiteral("InsertarRelacion"), 0},
                {clase, QStringLiteral("InsertarRelaciones"), 0},
                {clase, QStringLiteral("ModificarRelacion"), 2}};
    return {{clase, QStringLiteral("Insertar"), 0},
            {clase, QStringLiteral("Modificar"), clase == QLatin1String("Cuit") ? 1 : 0},
            {clase, QStringLiteral("InsertarRelacion"), 0},
            {clase, QStringLiteral("InsertarRelaciones"), 0},
            {clase, QStringLiteral("ModificarRelacion"), 0}};
}

template <class P>
bool Llamar(P &p, const QString &metodo)
{
    if (metodo == QLatin1String("Insertar"))
        return p.Insertar();
    if (metodo == QLatin1String("Modificar"))
        return p.Modificar(FilasEsperadas::AlMenosUna);
    if constexpr (requires { p.InsertarTrasMaximo(QVariant()); }) {
        if (metodo == QLatin1String("InsertarTrasMaximo"))
            return p.InsertarTrasMaximo(QVariant(qlonglong(0))); // the table is empty
    }
    if constexpr (requires { p.InsertarRelacion(); }) {
        if (metodo == QLatin1String("InsertarRelacion"))
            return p.InsertarRelacion();
        if (metodo == QLatin1String("InsertarRelaciones"))
            return p.InsertarRelaciones({p.propiedades});
        if (metodo == QLatin1String("ModificarRelacion"))
            return p.ModificarRelacion(FilasEsperadas::AlMenosUna);
    }
    qFatal("method not offered by this class");
}

// Runs f on a fresh gateway of the named copy.
template <class F>
void ConClase(const QString &clase, F &&f)
{
    if (clase == QLatin1String("Cuit")) {
        Cuit p;
        f(p);
    } else if (clase == QLatin1String("Red")) {
        Red p;
        f(p);
    } else if (clase == QLatin1String("Cuenta")) {
        Cuenta p;
        f(p);
    } else if (clase == QLatin1String("UsuarioTevan")) {
        UsuarioTevan p;
        f(p);
    } else if (clase == QLatin1String("GrupoTevan")) {
        GrupoTevan p;
        f(p);
    } else {
        Prestacion p;
        f(p);
    }
}

// A column as the server declares it.
struct Columna {
    QString tipo; // DATA_TYPE, lower case
    int largo = 0;
    int escala = 0;
};

// A value for column i of a table, of its type, different from every other
// column's (so that a value in its neighbour's column shows), and its text
// as the server gives the stored value back (CAST(... AS CHAR)). base moves
// every value, for a row that an update overwrites.
QPair<QString, QString> ValorDe(const Columna &c, int i, int base)
{
    const int n = base + i;
    if (c.tipo.endsWith(QLatin1String("int")))
        return {QString::number(n), QString::number(n)};
    if (c.tipo == QLatin1String("decimal"))
        return {QString::number(n), QString::number(n) + (c.escala > 0 ? "." + QString(c.escala, '0') : QString())};
    if (c.tipo == QLatin1String("double"))
        return {QString::number(n) + QStringLiteral(".25"), QString::number(n) + QStringLiteral(".25")};
    const QDate dia(2000 + n % 20, 1 + i % 12, 1 + n % 28);
    if (c.tipo == QLatin1String("date"))
        return {TextoFecha(dia), dia.toString(QStringLiteral("yyyy-MM-dd"))};
    if (c.tipo == QLatin1String("datetime")) {
        const QString hora = QStringLiteral("10:%1").arg(i % 60, 2, 10, QLatin1Char('0'));
        return {TextoFecha(dia) + QLatin1Char(' ') + hora, dia.toString(QStringLiteral("yyyy-MM-dd ")) + hora + ":00"};
    }
    // Texts: as long as the column lets them be, and still one per column.
    QString t = QStringLiteral("v%1").arg(n);
    if (c.largo > 0 && t.size() > c.largo)
        t = QString(QChar(u'A' + n % 26)) + QString(c.largo - 1, QChar(u'a' + i % 26));
    return {t, t};
}

} // namespace

class TestColumnas : public QObject {
    Q_OBJECT

    std::unique_ptr<prueba::BaseDePrueba> m_base;
    std::unique_ptr<Conexion> m_con; // the fixture's own rows and reads
    QString m_cambio;                // the change the tables carry now
    QHash<QString, QHash<QString, Columna>> m_columnas;
    QHash<QString, QStringList> m_clave;

    QString Cadena() const { return m_base->cadenaConexion(); }

    // The server's own description of each table the program writes, read
    // once from the schema as made.
    void LeerTablas()
    {
        auto con = AbrirConexion(Cadena());
        for (const QString &tabla : TablasDelPrograma()) {
            const RecordsetPtr rs = con->Execute(
                QStringLiteral("SELECT COLUMN_NAME, DATA_TYPE, IFNULL(CHARACTER_MAXIMUM_LENGTH, 0), "
                               "IFNULL(NUMERIC_SCALE, 0), COLUMN_KEY FROM information_schema.COLUMNS "
                               "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ?"),
                {tabla});
            for (; !rs->Eof(); rs->MoveNext()) {
                const QString nombre = rs->Fields(0).Texto().toLower();
                m_columnas[tabla].insert(nombre, {rs->Fields(1).Texto().toLower(), int(rs->Fields(2).Entero()),
                                                  int(rs->Fields(3).Entero())});
                if (rs->Fields(4).Texto() == QLatin1String("PRI"))
                    m_clave[tabla] << nombre;
            }
        }
    }

    // The database made again: no session of the program may go on in the
    // one dropped.
    bool Recrear()
    {
        m_con.reset();
        Conexion::CerrarGuardadas();
        const bool ok = m_base->recrear();
        m_con = AbrirConexion(Cadena());
        return ok;
    }

    // Every table the program writes, changed the same way.
    bool Cambiar(const QString &cambio)
    {
        if (!Recrear())
            return false;
        QStringList sql;
        for (const QString &tabla : TablasDelPrograma()) {
            const QStringList &c = *ColumnasDelPrograma(tabla);
            if (cambio == QLatin1String("al principio"))
                sql << QStringLiteral("ALTER TABLE %1 ADD COLUMN vrd_agregada INT NULL FIRST").arg(tabla);
            else if (cambio == QLatin1String("en el medio"))
                sql << QStringLiteral("ALTER TABLE %1 ADD COLUMN vrd_agregada INT NULL AFTER %2")
                           .arg(tabla, c[(c.size() - 1) / 2]);
            else if (cambio == QLatin1String("al final"))
                sql << QStringLiteral("ALTER TABLE %1 ADD COLUMN vrd_agregada INT NULL").arg(tabla);
            else // the second column moved after the third (or before the first)
                sql << QStringLiteral("ALTER TABLE %1 MODIFY COLUMN %2 %3")
                           .arg(tabla, m_base->definicionColumna(tabla, c[1]),
                                c.size() > 2 ? QStringLiteral("AFTER ") + c[2] : QStringLiteral("FIRST"));
        }
        return m_base->ejecutarSql(sql.join(QStringLiteral(";\n")));
    }

    // The row as stored, column by column of the program's list (the added
    // column last), as the server writes each value.
    QStringList Guardada(const QString &tabla)
    {
        QStringList columnas;
        for (const QString &c : *ColumnasDelPrograma(tabla))
            columnas << QStringLiteral("CAST(%1 AS CHAR)").arg(c);
        if (m_cambio != QLatin1String("dos columnas cambiadas"))
            columnas << QStringLiteral("IFNULL(vrd_agregada, '<nulo>')");
        const RecordsetPtr rs = m_con->Execute(QStringLiteral("SELECT ") + columnas.join(QStringLiteral(", ")) +
                                               QStringLiteral(" FROM ") + tabla);
        QStringList r;
        for (int i = 0; !rs->Eof() && i < rs->FieldCount(); ++i)
            r << (rs->Fields(i).IsNull() ? QStringLiteral("<nulo>") : rs->Fields(i).Texto());
        return r;
    }

private Q_SLOTS:
    void initTestCase()
    {
        FijarValor(&ValoresTrabajo::strFuncionFechaSql, QStringLiteral("curdate()"));
        m_base = std::make_unique<prueba::BaseDePrueba>(QStringLiteral("columnas"));
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        m_con = AbrirConexion(Cadena());
        LeerTablas();
    }

    void cleanupTestCase()
    {
        m_con.reset();
        m_base.reset();
    }

    // What the program knows of each table is there in the schema it ships.
    void listasDelProgramaEnElEsquema()
    {
        QVERIFY(!TablasDelPrograma().isEmpty());
        for (const QString &tabla : TablasDelPrograma())
            for (const QString &c : *ColumnasDelPrograma(tabla))
                QVERIFY2(m_columnas.value(tabla).contains(c.toLower()), qPrintable(tabla + QLatin1Char('.') + c));
    }

    void escriturasPorNombre_data()
    {
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("clase");
        QTest::addColumn<QString>("metodo");
        QTest::addColumn<int>("desde");
        QTest::addColumn<bool>("clavePropia");
        for (const char *cambio : {"al principio", "en el medio", "al final", "dos columnas cambiadas"})
            for (const QString &tabla : TablasDelPrograma())
                for (const Escritor &e : EscritoresDe(ClaseDe(tabla)))
                    QTest::addRow("%s, %s, %s.%s", cambio, qPrintable(tabla), qPrintable(e.clase),
                                  qPrintable(e.metodo))
                        << QString::fromLatin1(cambio) << tabla << e.clase << e.metodo << e.desde << e.clavePropia;
    }

    void escriturasPorNombre()
    {
        QFETCH(QString, cambio);
        QFETCH(QString, tabla);
        QFETCH(QString, clase);
        QFETCH(QString, metodo);
        QFETCH(int, desde);
        QFETCH(bool, clavePropia);
        if (cambio != m_cambio) {
            QVERIFY2(Cambiar(cambio), qPrintable(m_base->error()));
            m_cambio = cambio;
        }
        const QStringList &columnas = *ColumnasDelPrograma(tabla);
        const QStringList &clave = m_clave.value(tabla);
        // The values the write gives, and the row an update finds: the key
        // the same in both, so that the update finds its row.
        QStringList dados, leidos, anteriores, anterioresLeidos;
        for (int i = 0; i < columnas.size(); ++i) {
            const Columna &c = m_columnas[tabla][columnas[i].toLower()];
            const auto nuevo = ValorDe(c, i, 10);
            const auto viejo = clave.contains(columnas[i].toLower()) ? nuevo : ValorDe(c, i, 50);
            dados << nuevo.first;
            leidos << nuevo.second;
            anteriores << viejo.first;
            anterioresLeidos << viejo.second;
        }
        const bool esUpdate = metodo.startsWith(QLatin1String("Modificar"));
        QStringList esperado = leidos;
        if (clavePropia)
            esperado[0] = QStringLiteral("1"); // the table is empty: maximum 0
        for (int i = 0; i < desde && !clavePropia; ++i)
            esperado[i] = anterioresLeidos[i]; // an update that starts after them leaves them
        // Each case in a transaction of its own, rolled back: the next one
        // finds the table as the change left it, and nothing waits on a disk.
        Transaccion caso(*m_con);
        m_con->Ejecutar(QStringLiteral("DELETE FROM ") + tabla);
        if (esUpdate)
            m_con->Ejecutar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(tabla, columnas.join(QStringLiteral(", ")), MarcasLigadas(columnas.size())),
                            ValoresDeTextos(anterioresLeidos));

        prueba::GuionMensajes guion;
        bool ok = false;
        ConClase(clase, [&](auto &p) {
            p.conConexion = m_con.get();
            p.strTabla = tabla;
            p.strCampoCodigo = columnas[0];
            p.propiedades = ValoresDeTextos(dados.mid(clavePropia ? 1 : desde));
            if (esUpdate) {
                QStringList condicion;
                QVariantList valores;
                for (int i = 0; i < columnas.size(); ++i)
                    if (clave.contains(columnas[i].toLower())) {
                        condicion << columnas[i] + QStringLiteral(" = ?");
                        valores << anterioresLeidos[i];
                    }
                p.strCondicion = condicion.join(QStringLiteral(" AND "));
                p.parametros = valores;
            }
            ok = Llamar(p, metodo);
        });
        QVERIFY2(ok, qPrintable(guion.textos().join(QLatin1Char('\n'))));
        QCOMPARE(guion.cantidad(), 0);
        if (m_cambio != QLatin1String("dos columnas cambiadas"))
            esperado << QStringLiteral("<nulo>"); // the added column holds what nobody wrote
        QCOMPARE(Guardada(tabla), esperado);
    }

    // A column the program writes that is gone: one box, in the save runner
    // after its rollback, naming the table and the column; nothing stored,
    // the write before it in the same save undone.
    void columnaQueYaNoEsta()
    {
        QVERIFY(Recrear());
        m_cambio.clear();
        QVERIFY(m_base->ejecutarSql(QStringLiteral("ALTER TABLE REL_USUARIOS_GRUPOSUSER DROP COLUMN ni_activo")));
        auto con = AbrirConexion(Cadena());
        prueba::GuionMensajes guion;
        const bool ok = EjecutarGuardado(*con, [&] {
            GrupoTevan g;
            g.conConexion = con.get();
            g.strTabla = QStringLiteral("GRUPOSUSER");
            g.strCampoCodigo = QStringLiteral("ni_codgrupouser");
            g.propiedades = ValoresDeTextos({QStringLiteral("Nuevo"), QStringLiteral("0"), QStringLiteral("d"),
                                      QStringLiteral("0"), QStringLiteral("1")});
            if (!g.Insertar())
                return false;
            g.strTabla = QStringLiteral("REL_USUARIOS_GRUPOSUSER");
            g.propiedades = {QStringLiteral("20"), QStringLiteral("3"), QStringLiteral("1")};
            return g.InsertarRelacion();
        });
        QVERIFY(!ok);
        QCOMPARE(guion.cantidad(), 1);
        QVERIFY2(guion.ultimo().texto.contains(QStringLiteral("REL_USUARIOS_GRUPOSUSER")) &&
                     guion.ultimo().texto.contains(QStringLiteral("ni_activo")),
                 qPrintable(guion.ultimo().texto));
        QVERIFY(!guion.terminado());
        QCOMPARE(prueba::ValorUnico(*con, QStringLiteral("SELECT COUNT(*) FROM GRUPOSUSER")), QStringLiteral("0"));
        QCOMPARE(prueba::ValorUnico(*con, QStringLiteral("SELECT COUNT(*) FROM REL_USUARIOS_GRUPOSUSER")),
                 QStringLiteral("0"));
    }

    // A row of values longer than the program's list of its table: the
    // value with no column is refused, nothing sent.
    void valorSinColumna()
    {
        prueba::GuionMensajes guion;
        Cuit c;
        c.conConexion = m_con.get();
        c.strTabla = QStringLiteral("CUIT");
        c.strCondicion = QStringLiteral("C_CUIT = 1");
        c.propiedades = {QStringLiteral("20-12345678-9"), QStringLiteral("1"), QVariant(), QStringLiteral("de mas")};
        QVERIFY(!c.Modificar());
        QCOMPARE(guion.cantidad(), 1);
        QCOMPARE(prueba::NumeroDeError(guion.ultimo()), nroerror::ArgumentoInvalido);
        QVERIFY2(guion.ultimo().texto.contains(QStringLiteral("El valor 3 (\"de mas\") no tiene columna: CUIT tiene 4")),
                 qPrintable(guion.ultimo().texto));
        for (const SentenciaEnviada &e : c.SentenciasEnviadas())
            QVERIFY2(!e.texto.startsWith(QLatin1String("UPDATE")), qPrintable(e.texto));
    }

    // A table changed and put back while the program runs: the program read
    // its columns while it was changed, and after it is put back a write
    // stores as if nothing had happened (no box, no restart); while it is
    // changed, the write is refused once, naming the column.
    void tablaCambiadaYRepuesta_data()
    {
        QTest::addColumn<QString>("cambiar");
        QTest::addColumn<QString>("reponer");
        QTest::addColumn<QString>("guardadas");
        QTest::newRow("otro tipo") << "DELETE FROM CUIT; ALTER TABLE CUIT MODIFY D_NRO_CUIT BIGINT NULL"
                                   << "ALTER TABLE CUIT MODIFY D_NRO_CUIT VARCHAR(20) NULL" << "3:20-12345678-9:1";
        QTest::newRow("mas corta") << "DELETE FROM CUIT; ALTER TABLE CUIT MODIFY D_NRO_CUIT VARCHAR(5) NULL"
                                   << "ALTER TABLE CUIT MODIFY D_NRO_CUIT VARCHAR(20) NULL" << "3:20-12345678-9:1";
        QTest::newRow("quitada") << "ALTER TABLE CUIT DROP COLUMN N_ACTIVO"
                                 << "ALTER TABLE CUIT ADD COLUMN N_ACTIVO TINYINT NOT NULL DEFAULT 1 AFTER D_NRO_CUIT"
                                 << "1:20-12345678-9:1,3:20-12345678-9:1";
    }

    void tablaCambiadaYRepuesta()
    {
        QFETCH(QString, cambiar);
        QFETCH(QString, reponer);
        QFETCH(QString, guardadas);
        QVERIFY(Recrear());
        m_cambio.clear();
        auto con = AbrirConexion(Cadena());
        // Another program's session changes the table: this one is not told.
        QSqlDatabase otra = m_base->abrirQt(QStringLiteral("otra"));
        const auto otroPrograma = [&](const QString &sql) {
            QSqlQuery q(otra);
            for (const QString &s : sql.split(QStringLiteral("; ")))
                QVERIFY2(q.exec(s), qPrintable(q.lastError().text()));
        };
        const auto guardar = [&](int clave) {
            return EjecutarGuardado(*con, [&] {
                Cuit c;
                c.conConexion = con.get();
                c.strTabla = QStringLiteral("CUIT");
                c.propiedades = {QString::number(clave), QStringLiteral("20-12345678-9"), QStringLiteral("1")};
                return c.Insertar();
            });
        };
        prueba::GuionMensajes guion;
        QVERIFY(guardar(1)); // the columns are read as they stand
        otroPrograma(cambiar);
        QVERIFY(!guardar(2));
        QCOMPARE(guion.cantidad(), 1);
        QVERIFY2(guion.ultimo().texto.contains(QStringLiteral("D_NRO_CUIT")) ||
                     guion.ultimo().texto.contains(QStringLiteral("N_ACTIVO")),
                 qPrintable(guion.ultimo().texto));
        otroPrograma(reponer);
        guion.limpiar();
        QVERIFY2(guardar(3), qPrintable(guion.textos().join(QLatin1Char('\n'))));
        QCOMPARE(guion.cantidad(), 0);
        QCOMPARE(prueba::ValorUnico(*con, QStringLiteral("SELECT GROUP_CONCAT(C_CUIT, ':', D_NRO_CUIT, ':', "
                                                         "N_ACTIVO ORDER BY C_CUIT) FROM CUIT")),
                 guardadas);
        otra = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("otra"));
    }
};

QTEST_GUILESS_MAIN(TestColumnas)
#include "test_columnas.moc"
