/*
 * Runs the two delete checks and the cascading soft delete of BorradoLogico against a real
 * database, whose four small tables are built anew before each test. Two kinds of failure are told
 * apart: a foreseen refusal leaves its text in getMensajeError, while an unexpected database error
 * opens a box that GuionMensajes records. Tables, conditions and fields are handed over as
 * parallel lists separated by "|", with the values for each "?" given apart.
 */
#include "core/borradologico.h"
#include "core/pasarela.h"
#include "core/valores.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/guion.h"

#include <QtTest>

using namespace vrd;

namespace {
const QString kRelacionados =
    QStringLiteral("El ítem seleccionado no puede ser eliminado ya que tiene registros relacionados en otra tabla.");
const QString kNoCoinciden =
    QStringLiteral("No coinciden las cantidad de tablas con la cantidad de condiciones aplicadas a las mismas.");
} // namespace

class TestBorradoLogico : public QObject {
    Q_OBJECT

    std::unique_ptr<prueba::BaseDePrueba> m_base;

    qint64 Valor(const QString &sql) { return m_base->fila(sql).value(0).toLongLong(); }

private Q_SLOTS:
    void initTestCase()
    {
        FijarValor(&ValoresTrabajo::strFuncionFechaSql, QStringLiteral("curdate()"));
        m_base = std::make_unique<prueba::BaseDePrueba>(QStringLiteral("borradologico"));
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
    }

    void init()
    {
        // hijo is dropped first because its foreign key refers to padre. padre 1 has the child row
        // 10 and padre 2 has none; sinbaja lacks NI_ACTIVO and DA_TIMESTAMP, so a soft delete
        // there must fail.
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "DROP TABLE IF EXISTS hijo, padre, tres, sinbaja;"
            "CREATE TABLE padre (id INT PRIMARY KEY, nombre VARCHAR(20), NI_ACTIVO INT DEFAULT 1, DA_TIMESTAMP DATE);"
            "CREATE TABLE hijo (id INT PRIMARY KEY, padre INT, NI_ACTIVO INT DEFAULT 1, DA_TIMESTAMP DATE,"
            " FOREIGN KEY (padre) REFERENCES padre (id));"
            "CREATE TABLE tres (id INT PRIMARY KEY, NI_ACTIVO INT DEFAULT 1, DA_TIMESTAMP DATE);"
            "CREATE TABLE sinbaja (id INT PRIMARY KEY);"
            "INSERT INTO padre (id, nombre) VALUES (1, 'O''Brien'), (2, 'libre');"
            "INSERT INTO hijo (id, padre) VALUES (10, 1);"
            "INSERT INTO tres (id) VALUES (1);")));
    }

    void cleanupTestCase() { m_base.reset(); }

    void verificarCO()
    {
        prueba::GuionMensajes guion;
        BorradoLogico b;
        QCOMPARE(b.NombreObjeto, QStringLiteral("BorradoLogico.cls"));
        QCOMPARE(b.getMensajeError(), QString());
        b.setCadenaConexion(m_base->cadenaConexion());
        b.setTablaCO(QStringLiteral("padre"));
        b.setCondicionCO(QStringLiteral("nombre = ?"), {QStringLiteral("libre")});
        QVERIFY(b.VerificarCO());
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM padre")), 2); // the delete never stays

        // The value is bound, so its quote needs no doubling as it does in the INSERT of init.
        // This is padre 1, which hijo 10 refers to.
        b.setCondicionCO(QStringLiteral("nombre = ?"), {QStringLiteral("O'Brien")});
        QVERIFY(!b.VerificarCO()); // related rows: the message, no box
        QCOMPARE(b.getMensajeError(), kRelacionados);
        QCOMPARE(guion.cantidad(), 0);

        // Only the table changes; the condition set above stays. The empty message expected next
        // shows that a new run clears the text of the last one.
        b.setTablaCO(QStringLiteral("noexiste"));
        QVERIFY(!b.VerificarCO()); // any other failure: the box, no message
        QCOMPARE(b.getMensajeError(), QString());
        QCOMPARE(guion.cantidad(), 1);
        QVERIFY(guion.ultimo().texto.contains(QStringLiteral("\r\nObjeto: BorradoLogico.cls\r\n")));
    }

    void verificarCBL()
    {
        BorradoLogico b;
        b.setCadenaConexion(m_base->cadenaConexion());
        QVERIFY(b.VerificarCBL()); // empty lists
        b.setTablas(QStringLiteral("tres|hijo"));
        // One list of values per condition: none for id = 99, and 1 for padre = ?. No row of tres
        // has id 99, but hijo 10 has padre 1, and that one match is enough to refuse.
        b.setCondiciones(QStringLiteral("id = 99|padre = ?"), {{}, {1}});
        // Two tables and one field do not pair up, and this message wins over the related row that
        // hijo also holds.
        b.setCampos(QStringLiteral("id"));
        QVERIFY(!b.VerificarCBL());
        QCOMPARE(b.getMensajeError(), kNoCoinciden);
        b.setCampos(QStringLiteral("id|id"));
        QVERIFY(!b.VerificarCBL());
        QCOMPARE(b.getMensajeError(), kRelacionados);
        b.setCondiciones(QStringLiteral("id = 99|padre = ?"), {{}, {2}});
        QVERIFY(b.VerificarCBL());
        QCOMPARE(b.getMensajeError(), QString());
    }

    void eliminarCascada()
    {
        auto con = AbrirConexion(m_base->cadenaConexion());
        prueba::GuionMensajes guion;
        Prestacion p;
        // p keeps a bare pointer, so con must outlive it; declared first, con is destroyed last.
        p.conConexion = con.get();
        BorradoLogico b;
        QVERIFY(b.EliminarCascada(p)); // nothing listed: the gateway is not called
        QVERIFY(p.SentenciasEnviadas().isEmpty());

        b.setTablas(QStringLiteral("hijo|sinbaja|tres"));
        // Only the first condition has a marker, so the value lists may stop after it.
        b.setCondiciones(QStringLiteral("padre = ?|id = 1|id = 1"), {{1}});
        QVERIFY(!b.EliminarCascada(p)); // the second table has no soft-delete columns
        QCOMPARE(guion.cantidad(), 1);
        QCOMPARE(Valor(QStringLiteral("SELECT NI_ACTIVO FROM hijo WHERE id = 10")), 0); // the first stays deactivated
        QCOMPARE(Valor(QStringLiteral("SELECT NI_ACTIVO FROM tres WHERE id = 1")), 1);  // the third is not touched

        // One table now faces the three conditions still set from above.
        b.setTablas(QStringLiteral("hijo"));
        QVERIFY(!b.EliminarCascada(p));
        QCOMPARE(b.getMensajeError(), kNoCoinciden);
    }
};

QTEST_GUILESS_MAIN(TestBorradoLogico)
#include "test_borradologico.moc"
