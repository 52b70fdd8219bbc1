// The catalogue import and the beneficiary roll import, run headless and
// through their windows against the real server.

#include "core/archivos.h"
#include "core/conexion.h"
#include "core/config.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/ui/barraprogreso.h"
#include "core/ui/reloj.h"
#include "core/ui/servicios.h"
#include "core/ui/ventanaspornombre.h"
#include "core/valores.h"
#include "exchange/common/finimportacion.h"
#include "exchange/common/textoarchivo.h"
#include "exchange/imports/frmimponv.h"
#include "exchange/imports/frmimportaciongolvar.h"
#include "exchange/imports/importacionnv.h"
#include "exchange/imports/importacionpadron.h"
#include "exchange/imports/ventanasimportaciones.h"
#include "beneficiaries/afiliados.h"
#include "core/guardado.h"
#include "core/sesionpropia.h"
#include "tests/support/archivoemulacion.h"
#include "tests/support/carreradecerrojos.h"
#include "tests/support/primerguardado.h"
#include "tests/support/relevo.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/guion.h"
#include "tests/support/otraestacion.h"
#include "tests/support/ventanas.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QStringEncoder>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <chrono>
#include <future>
#include <thread>

using namespace vrd;

namespace {

// One roll line, field by field (positions of the institute's layout).
struct LineaRoll {
    QString tipo = " 1", beneficio = "150000000005", parentesco = "00", cuil = "20-12345678-6", nombre = "PEREZ JUAN",
            nacimiento = "19500102", tipoDoc = "DNI", documento = "12345678", nacionalidad = "A", pais = "032",
            sexo = "M", civil = "S", vto = "20301231", afjp = "ORIG", alta = "20000315", baja = "        ",
            codigoBaja = "", sucursal = "01", agencia = "02", corresponsalia = "03", calle = "SAN MARTIN",
            puerta = "123", piso = "1", depto = "A", localidad = "1000", area = "011", telefono = "44445555";

    QString Texto() const
    {
        QString l(257, QLatin1Char(' '));
        auto poner = [&](int pos, int largo, const QString &v) {
            l.replace(pos - 1, largo, v.leftJustified(largo, QLatin1Char(' '), true));
        };
        poner(1, 2, "RR");
        poner(3, 2, tipo);
        poner(5, 12, beneficio);
        poner(17, 2, parentesco);
        poner(19, 13, cuil);
        poner(32, 40, nombre);
        poner(72, 8, nacimiento);
        poner(80, 3, tipoDoc);
        poner(83, 8, documento);
        poner(94, 1, nacionalidad);
        poner(95, 3, pais);
        poner(98, 1, sexo);
        poner(99, 1, civil);
        poner(100, 8, vto);
        poner(108, 4, afjp);
        poner(112, 8, alta);
        poner(120, 8, baja);
        poner(128, 2, codigoBaja);
        poner(130, 2, sucursal);
        poner(132, 2, agencia);
        poner(134, 2, corresponsalia);
        poner(169, 30, calle);
        poner(199, 5, puerta);
        poner(209, 2, piso);
        poner(211, 3, depto);
        poner(230, 9, localidad);
        poner(239, 5, area);
        poner(244, 14, telefono);
        return l;
    }
};

// Line i of a generated roll: a family of porBeneficio lines on each
// benefit, kinships in turn, names and documents of their own.
LineaRoll Generada(int i, int porBeneficio)
{
    LineaRoll l;
    l.beneficio = QStringLiteral("7000000000%1").arg(i / porBeneficio, 2, 10, QLatin1Char('0'));
    l.parentesco = QStringList{"00", "01", "03"}[i % 3];
    l.nombre = QStringLiteral("NOMBRE %1").arg(i);
    l.documento = QString::number(1000 + i);
    return l;
}

void Escribir(const QString &ruta, const QStringList &lineas)
{
    QVERIFY(prueba::EscribirAnsi(ruta, lineas.isEmpty() ? QString() : lineas.join(prueba::kCrLf) + prueba::kCrLf));
}

QString Leer(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("<sin archivo>");
    return QString::fromLatin1(f.readAll());
}

// The titles of a log, in order.
QStringList Titulos(const QString &ruta)
{
    QStringList t;
    for (const QString &l : prueba::LeerAnsi(ruta).split(QStringLiteral("\r\n")))
        if (l.startsWith(QLatin1Char('[')) && l.endsWith(QLatin1Char(']')))
            t << l.mid(1, l.size() - 2);
    return t;
}

// The entries of a log, in order, each "title|text" with the text's lines
// joined by "\n"; the two header lines are left out.
QStringList Entradas(const QString &ruta)
{
    QStringList e;
    QStringList lineas = prueba::LeerAnsi(ruta).split(QStringLiteral("\r\n"));
    if (!lineas.isEmpty() && lineas.constLast().isEmpty())
        lineas.removeLast();
    for (const QString &l : std::as_const(lineas)) {
        if (l.startsWith(QLatin1Char('[')) && l.endsWith(QLatin1Char(']')))
            e << l.mid(1, l.size() - 2) + QLatin1Char('|');
        else if (!e.isEmpty())
            e.last() += (e.last().endsWith(QLatin1Char('|')) ? QString() : QStringLiteral("\n")) + l;
    }
    return e;
}

// The entries of a log as Entradas gives them, but the run's general error
// entry, which repeats the error the run ends with.
QStringList EntradasDichas(const QString &ruta)
{
    QStringList dichas;
    for (const QString &e : Entradas(ruta))
        if (!e.startsWith(QLatin1String("ERROR GENERAL|")))
            dichas << e;
    return dichas;
}

// The entries of a log, in order: the title, a line end and the first line
// of the text.
QStringList EntradasBreves(const QString &ruta)
{
    QStringList t;
    const QStringList lineas = prueba::LeerAnsi(ruta).split(QStringLiteral("\r\n"));
    for (qsizetype i = 0; i < lineas.size(); ++i)
        if (lineas[i].startsWith(QLatin1Char('[')) && lineas[i].endsWith(QLatin1Char(']')))
            t << lineas[i].mid(1, lineas[i].size() - 2) + QLatin1Char('\n') + lineas.value(i + 1);
    return t;
}

// Another workstation taking a person key: it holds the key lock with its
// person written but not committed (and, when told, the benefit and the
// titular beneficiary of the default roll line on it), and commits a moment
// later, while this workstation's import already waits for the lock.
class OtroPuesto {
public:
    OtroPuesto(const QString &cadena, qint32 clave, bool conAfiliado = false)
    {
        std::promise<void> listo;
        std::future<void> esperado = listo.get_future();
        m_hilo = std::thread([cadena, clave, conAfiliado, &listo] {
            try {
                auto con = AbrirConexion(cadena);
                con->BeginTrans();
                con->BloquearClave(QStringLiteral("PERSONA"));
                con->Ejecutar(
                    QStringLiteral("INSERT INTO PERSONA (id_persona, apellido_nombre) VALUES (?, 'OTRO PUESTO')"),
                    {clave});
                if (conAfiliado) {
                    con->Ejecutar(QStringLiteral("INSERT INTO BENEFICIO (id_beneficio, id_tipo_beneficio, "
                                                 "denominacion_beneficio, fecha_alta) VALUES ('150000000005', 1, "
                                                 "'OTRO PUESTO', '2000-03-15')"));
                    con->Ejecutar(QStringLiteral("INSERT INTO AFILIADO (id_beneficio, id_parentesco, id_persona, "
                                                 "id_sucursal, id_agencia, id_corresponsalia, id_afjp, fecha_alta) "
                                                 "VALUES ('150000000005', '00', ?, 1, 2, 3, 5, '2000-03-15')"),
                                  {clave});
                }
                listo.set_value();
                std::this_thread::sleep_for(std::chrono::milliseconds(1500));
                con->CommitTrans();
            } catch (const ErrorVrd &e) {
                qWarning("otro puesto: %s", qPrintable(e.descripcion));
                listo.set_value();
            }
        });
        esperado.wait();
    }
    ~OtroPuesto() { m_hilo.join(); }

private:
    std::thread m_hilo;
};

// Lines as a catalogue file gives them: windows-1252, each ended by CR LF.
QByteArray Ansi(const QStringList &l)
{
    QStringEncoder e("windows-1252");
    return QByteArray(e.encode(l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
}

// Rows as Filas() shows them: a person of a default roll line, a beneficiary
// with the default line's values unless told.
QString FilaPersona(int id, const QString &nombre)
{
    return QStringLiteral("P|%1|%2|SAN MARTIN|01144445555|1").arg(id).arg(nombre);
}
QString FilaAfiliado(const QString &b, const QString &k, int persona, const QString &sucursal = "1",
                     const QString &afjp = "5", const QString &codigo = "<nulo>")
{
    return QStringList{"A", b, k, QString::number(persona), sucursal, "2", "3", afjp, codigo}.join(QLatin1Char('|'));
}

} // namespace

namespace {
// A session check that answers yes so many times, then no (the session
// taken at another workstation).
int s_sesionesQueQuedan = 0;
bool SesionHastaAgotarse()
{
    return s_sesionesQueQuedan-- > 0;
}
} // namespace

class TestImportaciones : public QObject {
    Q_OBJECT
    std::unique_ptr<prueba::BaseDePrueba> m_base;
    std::unique_ptr<prueba::GuionMensajes> m_guion;
    QMainWindow m_principal;
    QString m_roll;

    QString Carpeta() const { return m_base->carpetaPrograma(); }
    QString Temporal() const { return QDir(Carpeta()).filePath(QStringLiteral("tmp")); }
    // What the runs left in the temporary folder.
    QStringList Restos() const
    {
        return QDir(Temporal()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    void VaciarRoll()
    {
        QVERIFY(
            m_base->ejecutarSql(QStringLiteral("DELETE FROM AFILIADO; DELETE FROM PERSONA; DELETE FROM BENEFICIO")));
        QDir log(QDir(Carpeta()).filePath(QStringLiteral("ErrLog")));
        for (const QString &f : log.entryList(QDir::Files))
            log.remove(f);
    }

    // Imports the lines; answers the run's log path.
    QString Importar(const QStringList &lineas, int tramo = 2000, ImportacionPadron *fuera = nullptr)
    {
        Escribir(m_roll, lineas);
        ImportacionPadron imp(OpcionesRoll(tramo));
        const auto r = imp.Ejecutar();
        if (r != ImportacionPadron::Resultado::Terminado)
            qWarning("resultado %d", int(r));
        if (fuera)
            *fuera = imp;
        return imp.RutaLog();
    }

    // A case run line by line (chunks of 1) and in chunks of the usual size.
    static void FilasLineaYTramo()
    {
        QTest::addColumn<int>("tramo");
        QTest::newRow("linea a linea") << 1;
        QTest::newRow("tramo") << OpcionesPadron().tamanoTramo;
    }

    // A roll run's options: the test's roll, at a chunk size, through a
    // connection string (empty: the test server's).
    OpcionesPadron OpcionesRoll(int tramo = OpcionesPadron().tamanoTramo, const QString &cadena = {}) const
    {
        OpcionesPadron op;
        op.archivo = m_roll;
        op.cadenaConexion = cadena.isEmpty() ? m_base->cadenaConexion() : cadena;
        op.tamanoTramo = tramo;
        return op;
    }

    // The stored beneficiary 150000000000/00 (person 500, GUARDADO, branch
    // 1) and the person key's row.
    void GuardarBeneficiario()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO BENEFICIO (id_beneficio, id_tipo_beneficio, denominacion_beneficio, fecha_alta) "
            "VALUES ('150000000000', 1, 'GUARDADO', '2000-03-15');"
            "INSERT INTO PERSONA (id_persona, apellido_nombre, id_tipo_documento, nro_documento, sexo) "
            "VALUES (500, 'GUARDADO', 'DNI', 11111111, 'M');"
            "INSERT INTO AFILIADO (id_beneficio, id_parentesco, id_persona, id_sucursal, id_agencia, "
            "id_corresponsalia, id_afjp, fecha_alta) VALUES ('150000000000', '00', 500, 1, 2, 3, 5, '2000-03-15');"
            "INSERT IGNORE INTO CLAVES_BLOQUEO (vch_tabla) VALUES ('persona');")));
    }

    // The roll of a chunk cut at its second line, written to the test's
    // roll: the stored beneficiary renamed (its branch one the chunk cannot
    // vouch for), the same again with another branch (the cut), then two new
    // beneficiaries.
    QList<LineaRoll> EscribirRollDeCorte()
    {
        LineaRoll dudoso, otraVez, nuevo, otro;
        dudoso.beneficio = "150000000000";
        dudoso.nombre = "CAMBIADO";
        dudoso.documento = "11111111";
        dudoso.sucursal = "-1";
        otraVez = dudoso;
        otraVez.sucursal = "07";
        nuevo.beneficio = "150000000002";
        nuevo.documento = "33333333";
        otro.beneficio = "150000000003";
        otro.documento = "44444444";
        Escribir(m_roll, {dudoso.Texto(), otraVez.Texto(), nuevo.Texto(), otro.Texto()});
        return {dudoso, otraVez, nuevo, otro};
    }

    QString Fila(const QString &sql, const QVariantList &p = {})
    {
        auto con = AbrirConexion(m_base->cadenaConexion());
        return prueba::FilaComoTexto(*con, sql, p);
    }

    QString Volcado()
    {
        auto con = AbrirConexion(m_base->cadenaConexion());
        QString t;
        for (const char *tabla : {"BENEFICIO", "PERSONA", "AFILIADO"}) {
            RecordsetPtr rs =
                con->Execute(QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2").arg(QString::fromLatin1(tabla)));
            for (; !rs->Eof(); rs->MoveNext()) {
                QStringList c;
                for (int i = 0; i < rs->FieldCount(); ++i)
                    c << (rs->Fields(i).IsNull() ? QStringLiteral("<nulo>") : rs->Fields(i).Texto());
                t += QString::fromLatin1(tabla) + QLatin1Char(':') + c.join(QLatin1Char('|')) + QLatin1Char('\n');
            }
        }
        return t;
    }

    // The columns the roll writes that the small rolls look at, a row a line.
    QStringList Filas()
    {
        auto con = AbrirConexion(m_base->cadenaConexion());
        QStringList t;
        const std::pair<const char *, const char *> consultas[] = {
            {"B", "SELECT id_beneficio, id_tipo_beneficio, denominacion_beneficio FROM BENEFICIO ORDER BY 1"},
            {"P", "SELECT id_persona, apellido_nombre, calle, telefono, id_nacionalidad FROM PERSONA ORDER BY 1"},
            {"A",
             "SELECT id_beneficio, id_parentesco, id_persona, id_sucursal, id_agencia, id_corresponsalia, id_afjp, "
             "codigo_baja FROM AFILIADO ORDER BY 1, 2"}};
        for (const auto &[letra, sql] : consultas) {
            RecordsetPtr rs = con->Execute(QString::fromLatin1(sql));
            for (; !rs->Eof(); rs->MoveNext()) {
                QStringList c{QString::fromLatin1(letra)};
                for (int i = 0; i < rs->FieldCount(); ++i)
                    c << (rs->Fields(i).IsNull() ? QStringLiteral("<nulo>") : rs->Fields(i).Texto());
                t << c.join(QLatin1Char('|'));
            }
        }
        return t;
    }

    // One roll line refused, or stored, at a chunk size.
    void RechazadaEnTramo(const QString &linea, const QStringList &titulos, int tramo)
    {
        VaciarRoll();
        ImportacionPadron imp({});
        const QString log = Importar({linea}, tramo, &imp);
        QCOMPARE(Titulos(log), titulos);
        QCOMPARE(
            Fila(
                "SELECT (SELECT COUNT(*) FROM BENEFICIO), (SELECT COUNT(*) FROM PERSONA), (SELECT COUNT(*) FROM AFILIADO)"),
            QStringLiteral("0|0|0"));
        QVERIFY(imp.HuboErrores());
        // The end box warns, counts the line once whatever its entries, and names the log.
        QCOMPARE(imp.NoGrabadas(), 1);
        QCOMPARE(m_guion->cantidad(), 1);
        QCOMPARE(m_guion->ultimo().icono(), int(vbExclamation));
        QCOMPARE(m_guion->ultimo().texto,
                 QStringLiteral("El proceso de Importacion del Padron ha finalizado, pero 1 linea del archivo no se "
                                "grabo\r\nPara conocer mas detalles puede revisar el archivo de LOG:\r\n") +
                     log);
        // The entry's text is the line's key data.
        QVERIFY2(Leer(log).contains(QStringLiteral("','")), qPrintable(Leer(log)));
    }

    // avisos: the titles of a stored line's notes, each of what it was
    // stored without; the end box then warns and counts the line.
    void EscritaEnTramo(const QString &linea, const QString &persona, const QString &afiliado, const QString &tipo,
                        int tramo, const QStringList &avisos = {})
    {
        VaciarRoll();
        ImportacionPadron imp({});
        const QString log = Importar({linea}, tramo, &imp);
        QCOMPARE(Titulos(log), avisos);
        QCOMPARE(QFile::exists(log), !avisos.isEmpty());
        QCOMPARE(imp.NoGrabadas(), avisos.isEmpty() ? 0 : 1);
        QCOMPARE(m_guion->cantidad(), avisos.isEmpty() ? 0 : 1);
        if (!avisos.isEmpty()) {
            QCOMPARE(m_guion->ultimo().icono(), int(vbExclamation));
            QVERIFY(Leer(log).contains(QStringLiteral("Linea 1: 150000000005','00','")));
        }
        QCOMPARE(
            Fila("SELECT apellido_nombre, id_tipo_documento, nro_documento, id_estado_civil, id_nacionalidad, id_pais, "
                 "calle, puerta, piso, departamento, npostal, telefono, fecha_nacimiento, sexo, cuil FROM PERSONA"),
            persona);
        QCOMPARE(
            Fila("SELECT id_persona, id_sucursal, id_agencia, id_corresponsalia, id_afjp, fecha_alta, vto_afiliacion, "
                 "fecha_baja, codigo_baja FROM AFILIADO"),
            afiliado);
        QCOMPARE(
            Fila("SELECT id_beneficio, id_tipo_beneficio, fecha_alta, ni_activo, fecha_actualizacion FROM BENEFICIO"),
            QStringLiteral("150000000005|%1|15/03/2000|1|03/08/2007 10:00:05").arg(tipo));
    }

    // Module 900 with its practice 660001; practices 420101 and 660001;
    // DIPIRONA (2/500) and its monodrug presentation 2/900500 (monodrug 1,
    // form 10); no province, department or locality 2xxx.
    void BaseDeRelaciones()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "DELETE FROM REL_PRACTICASXMODULO; DELETE FROM MODULO_NOMENCLADOR; DELETE FROM PRACTICA;"
            "DELETE FROM MEDICAMENTOS; DELETE FROM NMT_MED_MONODROGA; DELETE FROM NMT_MEDICAMENTOSXMONODROGA;"
            "DELETE FROM MONODROGA; DELETE FROM NMT_FORMA_MED; DELETE FROM PROVINCIA; DELETE FROM DEPARTAMENTO;"
            "DELETE FROM LOCALIDAD WHERE NPOSTAL LIKE '2%';"
            "INSERT INTO MODULO_NOMENCLADOR VALUES (900, 'MODULO', 1, 1, NULL);"
            "INSERT INTO PRACTICA VALUES (1, '420101', 'CONSULTA', 1, NULL), (1, '660001', 'HEMOGRAMA', 1, NULL);"
            "INSERT INTO REL_PRACTICASXMODULO VALUES (900, '660001', 1, NULL);"
            "INSERT INTO MEDICAMENTOS (ni_codpresta, vch_codprestacion, vch_nombre, vch_presentacion, ni_activo) "
            "VALUES (2, '500', 'DIPIRONA', '10 COMP', 1);"
            "INSERT INTO MONODROGA VALUES (1, 'DIPIRONA', 1, NULL);"
            "INSERT INTO NMT_FORMA_MED VALUES (10, 'COMPRIMIDO', 1, NULL);"
            "INSERT INTO NMT_MED_MONODROGA VALUES (1, 10, '500', 2, '900500', 1, NULL);")));
        QDir log(QDir(Carpeta()).filePath(QStringLiteral("ErrLog")));
        for (const QString &f : log.entryList({"IMP-NV-*"}, QDir::Files))
            log.remove(f);
    }

    // The rows that name others, one table after another (module:practice,
    // medicine:presentation, presentation:monodrug:form, department:province,
    // locality:department).
    QString Relaciones()
    {
        return Fila(QStringLiteral(
            "SELECT CONCAT_WS(' | ', "
            "IFNULL((SELECT GROUP_CONCAT(CONCAT(ID_MODULO_NOMEN, ':', VCH_CODPRESTACION) ORDER BY 1) FROM "
            "REL_PRACTICASXMODULO), ''), "
            "IFNULL((SELECT GROUP_CONCAT(CONCAT(VCH_CODPRESTACION_MED, ':', VCH_CODPRESTACION_MONO) ORDER BY 1) FROM "
            "NMT_MEDICAMENTOSXMONODROGA), ''), "
            "IFNULL((SELECT GROUP_CONCAT(CONCAT_WS(':', VCH_CODPRESTACION, IFNULL(C_MONODROGA, '-'), "
            "IFNULL(C_FORMA_MED, '-')) ORDER BY 1) FROM NMT_MED_MONODROGA), ''), "
            "IFNULL((SELECT GROUP_CONCAT(CONCAT(id_departamento, ':', IFNULL(id_provincia, '-')) ORDER BY 1) FROM "
            "DEPARTAMENTO), ''), "
            "IFNULL((SELECT GROUP_CONCAT(CONCAT(NPOSTAL, ':', IFNULL(id_departamento, '-')) ORDER BY 1) FROM LOCALIDAD "
            "WHERE NPOSTAL LIKE '2%'), ''))"));
    }

    // Another connection inside a transaction, with the server's lock wait
    // cut to a second (the saved connections closed first, so that a run
    // opens its own under that wait): whatever it locks, a run waits for
    // past the wait, until reteniendo ends.
    class OtraConexionRetiene {
    public:
        explicit OtraConexionRetiene(const QString &cadena)
            : m_cerradas((Conexion::CerrarGuardadas(), true)),
              espera(QStringLiteral("innodb_lock_wait_timeout"), QStringLiteral("1")), otra(AbrirConexion(cadena))
        {
            reteniendo.emplace(*otra, Conexion::Aislamiento::LecturaConfirmada);
        }

    private:
        const bool m_cerradas;

    public:
        const prueba::AjusteGlobal espera;
        std::unique_ptr<Conexion> otra;
        std::optional<Transaccion> reteniendo;
    };

private Q_SLOTS:
    void initTestCase()
    {
        m_base = std::make_unique<prueba::BaseDePrueba>(QStringLiteral("importaciones"));
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        // The runs' working files go to a temporary folder of the test's own.
        QVERIFY(QDir().mkpath(Temporal()));
        qputenv("TMPDIR", QFile::encodeName(Temporal()));
        m_guion = std::make_unique<prueba::GuionMensajes>();
        Reloj r;
        r.ahora = [] { return QDateTime(QDate(2007, 8, 3), QTime(10, 0, 5)); };
        // Waits pass at once: the clock moves by what is slept.
        static qint64 ms = 0;
        r.milisegundos = [] { return ms; };
        r.dormir = [](int paso) { ms += paso; };
        InstalarReloj(r);
        prueba::PrepararPrincipal(m_principal);
        m_principal.show();
        RegistrarVentanasImportaciones();
        m_roll = QDir(Carpeta()).filePath(QStringLiteral("padron.txt"));
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO TIPO_BENEFICIO (ID_TIPO_BENEFICIO, DESCRIPCION) VALUES (1, 'Jubilacion'), (2, 'Pension');"
            "INSERT INTO PARENTESCO (id_parentesco, descripcion) VALUES ('00', 'Titular'), ('01', 'Conyuge'), ('03', 'Hijo');"
            "INSERT INTO TIPO_DOC (id_tipo_documento, descripcion) VALUES ('DNI', 'DNI'), ('LC', 'LC');"
            "INSERT INTO PAIS (ID_PAIS, DESCRIPCION) VALUES (32, 'Argentina');"
            "INSERT INTO ESTADO_CIVIL (ID_ESTADO_CIVIL, DESCRIPCION) VALUES ('S', 'Soltero'), ('C', 'Casado');"
            "INSERT INTO NACIONALIDAD (ID_NACIONALIDAD, ABREVIATURA, DESCRIPCION) VALUES (1, 'A', 'Argentina');"
            "INSERT INTO AFJP (ID_AFJP, ABREVIATURA, DESCRIPCION) VALUES (5, 'ORIG', 'Origenes');"
            "INSERT INTO LOCALIDAD (NPOSTAL, LOCALIDAD) VALUES ('1000', 'CABA'), ('1900', 'La Plata');"
            // The windows open only with the module's grant.
            "INSERT INTO REL_USUARIOS_FUNCIONES (ni_codusuario, ni_codfuncion, ni_permisofuncionuser, ni_activo)"
            " VALUES (1, 15005, 1, 1);")));
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 1);
    }

    void init() { m_guion->limpiar(); }

    // ---- roll -----------------------------------------------------------

    void lineasRechazadas_data()
    {
        QTest::addColumn<QString>("linea");
        QTest::addColumn<QStringList>("titulos");
        LineaRoll l;
        l.tipo = "9";
        l.sexo = "X";
        QTest::newRow("tipo y sexo") << l.Texto()
                                     << QStringList{"Tipo de Beneficio Inexistente 9",
                                                    "Sexo Invalido, debe ser M o F: X"};
        l = {};
        l.civil = "Z";
        QTest::newRow("estado civil") << l.Texto() << QStringList{"Estado Civil Inexistente Z"};
        l = {};
        l.nacimiento = "";
        QTest::newRow("nacimiento en blanco") << l.Texto() << QStringList{"Fecha de Nacimiento Erronea: "};
        l = {};
        l.localidad = "99999";
        QTest::newRow("localidad") << l.Texto() << QStringList{" CUGEO inexistente 99999"};
        l = {};
        l.documento = "0";
        l.nombre = "";
        l.alta = "20001340";
        QTest::newRow("documento, nombre y alta")
            << l.Texto()
            << QStringList{"Falta el Nombre y Apellido del Afiliado", "Numero de Documento Invalido: 0",
                           "Fecha de Alta Erronea: 20001340"};
        l = {};
        l.beneficio = "";
        l.parentesco = "99";
        l.tipoDoc = "XX";
        l.pais = "999";
        QTest::newRow("beneficio, parentesco, documento, pais")
            << l.Texto()
            << QStringList{"El Beneficio no puede ser vacio", "Parentesco Inexistente 99",
                           "Tipo de Documento Inexistente XX", "Pais Inexistente 999"};
        // A number field holds digits and padding blanks, or its line is
        // refused naming it: nothing else is read as part of a number.
        l = {};
        l.documento = "-0000001";
        QTest::newRow("documento negativo")
            << l.Texto() << QStringList{"El campo numero de documento debe tener solo digitos: -0000001"};
        l = {};
        l.documento = "+1234567";
        l.pais = "+32";
        QTest::newRow("documento y pais con signo")
            << l.Texto()
            << QStringList{"El campo pais debe tener solo digitos: +32",
                           "El campo numero de documento debe tener solo digitos: +1234567"};
        l = {};
        l.documento = "12.345.6";
        QTest::newRow("documento con puntos")
            << l.Texto() << QStringList{"El campo numero de documento debe tener solo digitos: 12.345.6"};
        l = {};
        l.puerta = "12B";
        QTest::newRow("puerta con letra") << l.Texto() << QStringList{"El campo puerta debe tener solo digitos: 12B"};
        l = {};
        l.localidad = "1000A";
        QTest::newRow("localidad con letra")
            << l.Texto() << QStringList{"El campo localidad debe tener solo digitos: 1000A"};
        // A written date that is no day: stored NULL it would read as none.
        l = {};
        l.baja = "20240431";
        l.codigoBaja = "FA";
        QTest::newRow("baja imposible") << l.Texto() << QStringList{"Fecha invalida en fecha de baja: 20240431"};
        l = {};
        l.vto = "19000229";
        QTest::newRow("vencimiento imposible")
            << l.Texto() << QStringList{"Fecha invalida en vencimiento de afiliacion: 19000229"};
        l = {};
        l.vto = "xx";
        QTest::newRow("vencimiento con letras")
            << l.Texto() << QStringList{"Fecha invalida en vencimiento de afiliacion: xx"};
        // Quotes in a refused date are shown as a refused number shows them.
        l = {};
        l.vto = "2030'231";
        l.nacimiento = "1950\"102";
        l.alta = "2000'315";
        QTest::newRow("fechas con comillas")
            << l.Texto()
            << QStringList{"Fecha invalida en vencimiento de afiliacion: 2030`231",
                           "Fecha de Nacimiento Erronea: 1950``102", "Fecha de Alta Erronea: 2000`315"};
        // Valid fields, refused by the server: nothing of the line stays.
        l = {};
        l.sucursal = "";
        QTest::newRow("sucursal en blanco")
            << l.Texto() << QStringList{"Error de Insercion de en AFILIADO (campo sucursal: \"\")"};
        l = {};
        l.agencia = "AB";
        QTest::newRow("agencia no numerica")
            << l.Texto() << QStringList{"Error de Insercion de en AFILIADO (campo agencia: \"AB\")"};
    }
    void lineasRechazadas()
    {
        QFETCH(QString, linea);
        QFETCH(QStringList, titulos);
        // In chunks and line by line alike.
        for (const int tramo : {2000, 1}) {
            init();
            RechazadaEnTramo(linea, titulos, tramo);
        }
    }
    void lineaEscrita_data()
    {
        QTest::addColumn<QString>("linea");
        QTest::addColumn<QString>("persona");
        QTest::addColumn<QString>("afiliado");
        QTest::addColumn<QString>("tipo"); // the benefit's type as stored
        QTest::addColumn<QStringList>("avisos");
        const QString afiBase = "1|1|2|3|5|15/03/2000|31/12/2030|<nulo>|<nulo>";
        const QString persona =
            "PEREZ JUAN|DNI|12345678|S|1|32|SAN MARTIN|123|1|A|1000|01144445555|02/01/1950|M|20-12345678-6";
        LineaRoll l;
        QTest::newRow("completa") << l.Texto() << persona << afiBase << "1" << QStringList{};
        // A type code written with its leading zero finds its type, as the
        // server compares the number column.
        for (const QString tipo : {"01", "02", "2 "}) {
            l = {};
            l.tipo = tipo;
            QTest::newRow(qPrintable("tipo " + tipo)) << l.Texto() << persona << afiBase << tipo.trimmed().right(1) << QStringList{};
        }
        l = {};
        l.nombre = "PEREZ \"TITO\" O'HARA";
        QTest::newRow("comillas")
            << l.Texto()
            << "PEREZ ``TITO`` O`HARA|DNI|12345678|S|1|32|SAN MARTIN|123|1|A|1000|01144445555|02/01/1950|M|20-12345678-6"
            << afiBase << "1" << QStringList{};
        l = {};
        l.puerta = "";
        l.localidad = "";
        l.civil = "0";
        l.cuil = "20-12345678-0";
        l.nacionalidad = "0";
        l.area = "";
        l.telefono = "";
        l.calle = "";
        l.piso = "";
        l.depto = "";
        QTest::newRow("blancos y nulos")
            << l.Texto()
            << "PEREZ JUAN|DNI|12345678|<nulo>|<nulo>|32|<nulo>|<nulo>|<nulo>|<nulo>|<nulo>|<nulo>|02/01/1950|M|<nulo>"
            << afiBase << "1" << QStringList{"CUIL Invalido: 20-12345678-0 (se grabo sin CUIL)"};
        l = {};
        l.civil = "";
        l.cuil = "00-00000000-0";
        l.localidad = "000001000";
        l.nacionalidad = "Q";
        l.afjp = "";
        l.vto = "        ";
        l.baja = "20070102";
        l.codigoBaja = "FA";
        l.sexo = "f";
        QTest::newRow("ceros y fechas")
            << l.Texto()
            << "PEREZ JUAN|DNI|12345678|<nulo>|<nulo>|32|SAN MARTIN|123|1|A|1000|01144445555|02/01/1950|F|<nulo>"
            << "1|1|2|3|<nulo>|15/03/2000|<nulo>|02/01/2007|FA"
            << "1" << QStringList{"Nacionalidad Inexistente: Q (se grabo sin nacionalidad)"};
        // Codes not found and a CUIL of a wrong check digit: stored without
        // them, each named with its value.
        l = {};
        l.nacionalidad = "Z";
        l.afjp = "XXXX";
        l.cuil = "20-12345678-0";
        QTest::newRow("codigos no hallados")
            << l.Texto()
            << "PEREZ JUAN|DNI|12345678|S|<nulo>|32|SAN MARTIN|123|1|A|1000|01144445555|02/01/1950|M|<nulo>"
            << "1|1|2|3|<nulo>|15/03/2000|31/12/2030|<nulo>|<nulo>" << "1"
            << QStringList{"Nacionalidad Inexistente: Z (se grabo sin nacionalidad)",
                           "AFJP Inexistente: XXXX (se grabo sin AFJP)",
                           "CUIL Invalido: 20-12345678-0 (se grabo sin CUIL)"};
        // A text that reads "null" is that text.
        l = {};
        l.nombre = "null";
        l.calle = "null";
        QTest::newRow("texto null")
            << l.Texto() << "null|DNI|12345678|S|1|32|null|123|1|A|1000|01144445555|02/01/1950|M|20-12345678-6"
            << afiBase << "1" << QStringList{};
    }
    void lineaEscrita()
    {
        QFETCH(QString, linea);
        QFETCH(QString, persona);
        QFETCH(QString, afiliado);
        QFETCH(QString, tipo);
        QFETCH(QStringList, avisos);
        // In chunks and line by line alike.
        for (const int tramo : {2000, 1}) {
            init();
            EscritaEnTramo(linea, persona, afiliado, tipo, tramo, avisos);
        }
    }
    void existenteSeActualiza()
    {
        VaciarRoll();
        LineaRoll l;
        Importar({l.Texto()});
        // The same beneficiary again: person kept, differing columns updated;
        // a removal date the roll now gives is recorded...
        LineaRoll cambio = l;
        cambio.nombre = "GOMEZ ANA";
        cambio.tipo = "2";
        cambio.sucursal = "07";
        cambio.baja = "20070101";
        cambio.codigoBaja = "XY";
        cambio.documento = "999";
        Importar({cambio.Texto()});
        QCOMPARE(Fila("SELECT COUNT(*), MAX(apellido_nombre), MAX(nro_documento) FROM PERSONA"),
                 QStringLiteral("1|PEREZ JUAN|12345678"));
        QCOMPARE(Fila("SELECT id_tipo_beneficio, denominacion_beneficio FROM BENEFICIO"),
                 QStringLiteral("2|GOMEZ ANA"));
        QCOMPARE(Fila("SELECT id_sucursal, fecha_baja, codigo_baja FROM AFILIADO"), QStringLiteral("7|01/01/2007|XY"));
        // ... and one it no longer gives is cleared.
        Importar({l.Texto()});
        QCOMPARE(Fila("SELECT id_sucursal, fecha_baja, codigo_baja, vto_afiliacion FROM AFILIADO"),
                 QStringLiteral("1|<nulo>|<nulo>|31/12/2030"));
        QCOMPARE(Fila("SELECT COUNT(*) FROM PERSONA"), QStringLiteral("1"));
    }

    void beneficioCompartidoYResultado()
    {
        VaciarRoll();
        LineaRoll titular, conyuge, malo, hijo;
        conyuge.parentesco = "01";
        conyuge.nombre = "LOPEZ MARIA";
        conyuge.sexo = "F";
        malo.beneficio = "150000000013";
        malo.sexo = "";
        hijo.parentesco = "03";
        hijo.nombre = "PEREZ LUIS";
        ImportacionPadron imp({});
        Importar({titular.Texto(), "", conyuge.Texto(), malo.Texto(), hijo.Texto()}, 2000, &imp);
        QCOMPARE(Fila("SELECT COUNT(*), MAX(denominacion_beneficio) FROM BENEFICIO"), QStringLiteral("1|PEREZ LUIS"));
        QCOMPARE(
            Fila(
                "SELECT GROUP_CONCAT(CONCAT(a.id_parentesco, ':', p.id_persona, ':', p.apellido_nombre) ORDER BY a.id_parentesco) "
                "FROM AFILIADO a JOIN PERSONA p ON p.id_persona = a.id_persona"),
            QStringLiteral("00:1:PEREZ JUAN,01:2:LOPEZ MARIA,03:3:PEREZ LUIS"));
        QCOMPARE(imp.LineasLeidas(), 5);
        QCOMPARE(imp.TextoResultado(), QStringLiteral("Hubo Errores al importar el archivo ") + m_roll);
        Importar({titular.Texto()}, 2000, &imp);
        QCOMPARE(imp.TextoResultado(), QStringLiteral("Se ha importado  el archivo sin Errores") + m_roll);
    }

    void archivoFaltanteYVacio()
    {
        OpcionesPadron op;
        op.cadenaConexion = m_base->cadenaConexion();
        op.archivo = QDir(Carpeta()).filePath(QStringLiteral("no-existe.txt"));
        QCOMPARE(ImportacionPadron(op).Ejecutar(), ImportacionPadron::Resultado::SinArchivo);
        Escribir(m_roll, {});
        op.archivo = m_roll;
        QCOMPARE(ImportacionPadron(op).Ejecutar(), ImportacionPadron::Resultado::Vacio);
        QCOMPARE(m_guion->textos(), (QStringList{"Ingrese un nombre de Archivo para Importar.",
                                                 "El archivo está vacio, No se importó nada."}));
    }

    void detenerEntreLineas()
    {
        VaciarRoll();
        QStringList lineas;
        for (int i = 0; i < 6; ++i) {
            LineaRoll l;
            l.parentesco = i % 2 ? "01" : "00";
            l.beneficio = QStringLiteral("7000000000%1").arg(i / 2, 2, 10, QLatin1Char('0'));
            lineas << l.Texto();
        }
        Escribir(m_roll, lineas);
        ImportacionPadron imp(OpcionesRoll(4));
        int preguntas = 0;
        imp.detener = [&] { return ++preguntas > 3; };
        QCOMPARE(imp.Ejecutar(), ImportacionPadron::Resultado::Detenido);
        QCOMPARE(imp.LineasLeidas(), 3);
        QCOMPARE(Fila("SELECT COUNT(*) FROM AFILIADO"), QStringLiteral("3"));
    }

    // Line ends mixed: a lone CR ends a line as the line count says, so no
    // line hides behind another one.
    void finesDeLineaMezclados()
    {
        VaciarRoll();
        LineaRoll a, b, c;
        b.parentesco = "01";
        c.parentesco = "03";
        QFile f(m_roll);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(a.Texto().toLatin1() + "\r" + b.Texto().toLatin1() + "\r\r\n" + c.Texto().toLatin1() + "\n");
        f.close();
        ImportacionPadron imp(OpcionesRoll());
        QCOMPARE(imp.Ejecutar(), ImportacionPadron::Resultado::Terminado);
        QCOMPARE(imp.LineasLeidas(), qint64(ContarLineasTexto(m_roll)));
        QCOMPARE(imp.LineasLeidas(), 4);
        QVERIFY(!imp.HuboErrores());
        QCOMPARE(Fila("SELECT GROUP_CONCAT(id_parentesco ORDER BY id_parentesco) FROM AFILIADO"),
                 QStringLiteral("00,01,03"));
    }

    // Two workstations import at once: a person key the other one commits
    // while this run waits for the key lock is seen, not taken again. When
    // the other one also writes the titular this roll brings, every chunk
    // size finds it once the lock is had and updates it, as a later run
    // would, instead of taking it for new and meeting its key.
    void dosPuestosClavePersona_data()
    {
        QTest::addColumn<int>("tramo");
        QTest::addColumn<bool>("mismoAfiliado");
        QTest::addColumn<QString>("afiliados"); // person/branch, titular first
        QTest::addColumn<QString>("personas");
        QTest::newRow("linea a linea") << 1 << false << "2/7,3/1"
                                       << "3";
        QTest::newRow("tramo") << 2000 << false << "2/7,3/1"
                               << "3";
        QTest::newRow("mismo afiliado, linea a linea") << 1 << true << "1/7,2/1"
                                                       << "2";
        QTest::newRow("mismo afiliado, tramo") << 2000 << true << "1/7,2/1"
                                               << "2";
    }

    void dosPuestosClavePersona()
    {
        QFETCH(int, tramo);
        QFETCH(bool, mismoAfiliado);
        QFETCH(QString, afiliados);
        QFETCH(QString, personas);
        VaciarRoll();
        LineaRoll titular, conyuge;
        titular.sucursal = "07";
        conyuge.parentesco = "01";
        conyuge.documento = "22333444";
        Escribir(m_roll, {titular.Texto(), conyuge.Texto()});
        ImportacionPadron imp(OpcionesRoll(tramo));
        {
            OtroPuesto otro(m_base->cadenaConexion(), 1, mismoAfiliado);
            QCOMPARE(imp.Ejecutar(), ImportacionPadron::Resultado::Terminado);
        }
        // The beneficiary the other one stored keeps its person, named.
        QCOMPARE(Titulos(imp.RutaLog()),
                 mismoAfiliado ? QStringList{QStringLiteral(
                                     "El Afiliado ya existe: se conserva su persona guardada (difiere de lo guardado: "
                                     "apellido_nombre \"PEREZ JUAN\" (guardado \"OTRO PUESTO\"), id_tipo_documento "
                                     "\"DNI\" (guardado \"\"), nro_documento \"12345678\" (guardado \"\"), sexo "
                                     "\"M\" (guardado \"\"))")}
                               : QStringList{});
        QCOMPARE(imp.NoGrabadas(), mismoAfiliado ? 1 : 0);
        QCOMPARE(imp.TramosRepetidos(), 0);
        QCOMPARE(Fila("SELECT denominacion_beneficio FROM BENEFICIO"), QStringLiteral("PEREZ JUAN"));
        QCOMPARE(Fila("SELECT GROUP_CONCAT(CONCAT(id_persona, '/', id_sucursal) ORDER BY id_parentesco) FROM AFILIADO"),
                 afiliados);
        QCOMPARE(Fila("SELECT COUNT(*) FROM PERSONA"), personas);
    }

    // A roll line that makes a benefit, written while a window saves a new
    // beneficiary of the same benefit number: the window holds the benefit
    // row and then asks for the person key, so a line must not hold the
    // person key and then wait for that benefit row. Neither save may end in
    // a deadlock and run again; both beneficiaries are stored, on one
    // benefit, with a person each.
    void padronSinInterbloqueoConVentana_data()
    {
        QTest::addColumn<int>("tramo");
        QTest::addColumn<QStringList>("parentescos"); // the roll's lines on the benefit
        QTest::addColumn<QString>("afiliados");
        QTest::newRow("linea a linea") << 1 << QStringList{"00"} << "00,01";
        QTest::newRow("tramo") << 2000 << QStringList{"00", "03"} << "00,01,03";
    }

    void padronSinInterbloqueoConVentana()
    {
        QFETCH(int, tramo);
        QFETCH(QStringList, parentescos);
        QFETCH(QString, afiliados);
        VaciarRoll();
        QStringList lineas;
        for (const QString &k : parentescos) {
            LineaRoll l;
            l.parentesco = k;
            l.documento = QString::number(30000000 + k.toInt());
            lineas << l.Texto();
        }
        Escribir(m_roll, lineas);
        ImportacionPadron imp(OpcionesRoll(tramo));
        const QString cadena = m_base->cadenaConexion();
        bool esperoLaLinea = false;
        {
            // The window's new beneficiary (spouse of the roll's benefit):
            // the benefit row made and held, then the person key.
            prueba::CarreraDeCerrojos carrera(cadena, [&](Conexion &con, const auto &retener) {
                DatosAfiliado d;
                d.beneficio = QStringLiteral("150000000005");
                d.parentesco = QStringLiteral("01");
                d.sexo = QStringLiteral("F");
                d.apellidoNombre = QStringLiteral("VENTANA ANA");
                d.tipoDocumento = QStringLiteral("DNI");
                d.nroDocumento = QStringLiteral("27000111");
                OpcionesResolucion o;
                o.buscarPersona = false;
                AfiliadoPorResolver a;
                if (!PrepararAfiliado(con, d, o, &a))
                    return false;
                retener();
                // Only once the import writes the benefit (and so waits for
                // the row this save holds) does the window ask for the key.
                auto mirar = AbrirConexion(cadena);
                for (int i = 0; i < 100 && !esperoLaLinea; ++i) {
                    // The import's statement on the benefits (its locking
                    // read, or its write) running; this poll's own text would
                    // match too, so its connection is left out.
                    esperoLaLinea = mirar->Execute(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST "
                                                                  "WHERE ID <> CONNECTION_ID() AND DB = DATABASE() "
                                                                  "AND COMMAND <> 'Sleep' AND INFO LIKE '%BENEFICIO%'"))
                                        ->Fields(0)
                                        .Entero() > 0;
                    if (!esperoLaLinea)
                        QThread::msleep(50);
                }
                return TerminarAfiliado(con, con.BloquearClavesYLeer(ClavesAfiliado(a), LecturasAfiliado(a)), &a);
            });
            QVERIFY(carrera.Correr([&] { QCOMPARE(imp.Ejecutar(), ImportacionPadron::Resultado::Terminado); }));
            QVERIFY(carrera.OtraGuardo());
            qInfo().noquote() << "the import wrote the benefit while the window held it:" << esperoLaLinea;
            QVERIFY(esperoLaLinea);
            QVERIFY2(carrera.UnaVezCadaUna(), qPrintable(carrera.Veces()));
        }
        QCOMPARE(m_guion->cantidad(), 0);
        QCOMPARE(imp.NoGrabadas(), 0);
        QCOMPARE(Fila("SELECT GROUP_CONCAT(id_beneficio) FROM BENEFICIO"), QStringLiteral("150000000005"));
        QCOMPARE(Fila("SELECT GROUP_CONCAT(id_parentesco ORDER BY id_parentesco) FROM AFILIADO"), afiliados);
        QCOMPARE(Fila("SELECT COUNT(*), COUNT(DISTINCT id_persona) FROM AFILIADO"),
                 QStringLiteral("%1|%1").arg(parentescos.size() + 1));
        QCOMPARE(Fila("SELECT COUNT(*) FROM PERSONA"), QString::number(parentescos.size() + 1));
    }

    // A chunk that must send its first lines before a later line overwrites
    // a value the server may refuse (a branch of "-1"), and then goes on
    // over the rest of its lines. Meanwhile a window saves a new beneficiary
    // of a benefit number that the rest of the chunk names and that did not
    // exist when the chunk first read its benefits: the window makes and
    // holds that benefit row, then asks for the person key. It makes it
    // while the chunk is held at its first write (before the first lines
    // took the person key), or while the first lines wait for the person
    // key (after the chunk held every benefit the rest names that existed).
    // The rest must not wait for that benefit row while it holds the person
    // key: neither side's save may end in a deadlock and run again (the
    // first lines and the rest are saves of their own), and every
    // beneficiary is stored, each with a person of its own.
    void padronPartidoSinInterbloqueoConVentana_data()
    {
        QTest::addColumn<QString>("freno"); // what a third connection holds meanwhile
        QTest::newRow("beneficiario guardado") << "afiliado";
        QTest::newRow("clave de personas") << "clave";
    }

    void padronPartidoSinInterbloqueoConVentana()
    {
        QFETCH(QString, freno);
        VaciarRoll();
        GuardarBeneficiario();
        LineaRoll guardado, dudoso, otraVez, nuevo;
        guardado.beneficio = "150000000000"; // a stored beneficiary, its branch changed: written before the key
        guardado.nombre = "GUARDADO";
        guardado.documento = "11111111";
        guardado.sucursal = "05";
        dudoso.beneficio = "150000000001"; // a new one with a branch the chunk cannot vouch for
        dudoso.documento = "22222222";
        dudoso.sucursal = "-1";
        otraVez = dudoso; // the same beneficiary again: the chunk sends what came before it
        otraVez.sucursal = "01";
        nuevo.beneficio = "150000000009"; // a new benefit the window makes meanwhile
        nuevo.documento = "33333333";
        Escribir(m_roll, {guardado.Texto(), dudoso.Texto(), otraVez.Texto(), nuevo.Texto()});
        ImportacionPadron imp(OpcionesRoll(2000));
        const QString cadena = m_base->cadenaConexion();
        bool primera = true;
        bool detenida = false, esperaBeneficio = false;
        bool sinRepetir = false;
        QString veces;
        {
            prueba::CarreraDeCerrojos carrera(cadena, [&](Conexion &con, const auto &retener) {
                DatosAfiliado d;
                d.beneficio = QStringLiteral("150000000009");
                d.parentesco = QStringLiteral("01");
                d.sexo = QStringLiteral("F");
                d.apellidoNombre = QStringLiteral("VENTANA ANA");
                d.tipoDocumento = QStringLiteral("DNI");
                d.nroDocumento = QStringLiteral("27000111");
                OpcionesResolucion o;
                o.buscarPersona = false;
                AfiliadoPorResolver a;
                if (!primera)
                    return PrepararAfiliado(con, d, o, &a) &&
                           TerminarAfiliado(con, con.BloquearClavesYLeer(ClavesAfiliado(a), LecturasAfiliado(a)), &a);
                primera = false;
                // A third connection holds the stored beneficiary's row, so
                // that the chunk stops at its first write, after its first
                // read of the benefits; or the person key, so that it stops
                // when its first lines ask for it.
                auto frenado = AbrirConexion(cadena);
                auto mirar = AbrirConexion(cadena);
                auto esperando = [&](const QString &como) {
                    for (int i = 0; i < 200; ++i) {
                        if (mirar
                                ->Execute(
                                    QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE DB = "
                                                   "DATABASE() AND ID <> CONNECTION_ID() AND COMMAND <> "
                                                   "'Sleep' AND TIME_MS > 150 AND INFO LIKE ?"),
                                    {como})
                                ->Fields(0)
                                .Entero() > 0)
                            return true;
                        QThread::msleep(25);
                    }
                    return false;
                };
                std::optional<Transaccion> frenando;
                frenando.emplace(*frenado, Conexion::Aislamiento::LecturaConfirmada);
                if (freno == QLatin1String("clave"))
                    frenado->BloquearClaves({QStringLiteral("PERSONA")});
                else
                    frenado->Execute(QStringLiteral("SELECT id_sucursal FROM AFILIADO WHERE id_beneficio = "
                                                    "'150000000000' AND id_parentesco = '00' FOR UPDATE"));
                retener();
                detenida = esperando(freno == QLatin1String("clave") ? QStringLiteral("%CLAVES_BLOQUEO%")
                                                                     : QStringLiteral("%INTO AFILIADO%"));
                if (!PrepararAfiliado(con, d, o, &a))
                    return false;
                frenando.reset();
                esperaBeneficio = esperando(QStringLiteral("%FROM BENEFICIO%"));
                return TerminarAfiliado(con, con.BloquearClavesYLeer(ClavesAfiliado(a), LecturasAfiliado(a)), &a);
            });
            QVERIFY(carrera.Correr([&] { QCOMPARE(imp.Ejecutar(), ImportacionPadron::Resultado::Terminado); }));
            qInfo().noquote() << "chunk held:" << detenida
                              << "/ the rest's read waited for the window's benefit:" << esperaBeneficio << "/"
                              << carrera.Veces();
            QVERIFY(carrera.OtraGuardo());
            QVERIFY(detenida);
            sinRepetir = carrera.CadaGuardadoUnaVez(2);
            veces = carrera.Veces();
        }
        QCOMPARE(m_guion->cantidad(), 0);
        QCOMPARE(imp.NoGrabadas(), 0);
        QCOMPARE(imp.TramosRepetidos(), 0);
        QCOMPARE(Fila("SELECT GROUP_CONCAT(id_beneficio ORDER BY id_beneficio) FROM BENEFICIO"),
                 QStringLiteral("150000000000,150000000001,150000000009"));
        QCOMPARE(
            Fila("SELECT GROUP_CONCAT(CONCAT(id_beneficio, '/', id_parentesco, '/', IFNULL(id_sucursal, '-')) ORDER BY "
                 "id_beneficio, id_parentesco) FROM AFILIADO"),
            QStringLiteral("150000000000/00/5,150000000001/00/1,150000000009/00/1,150000000009/01/-"));
        QCOMPARE(Fila("SELECT COUNT(*), COUNT(DISTINCT id_persona) FROM AFILIADO"), QStringLiteral("4|4"));
        QCOMPARE(Fila("SELECT COUNT(*) FROM PERSONA"), QStringLiteral("4"));
        QVERIFY2(sinRepetir, qPrintable(veces));
    }

private:
    // While it lives, the server is out of reach through relevo from the
    // moment the program asks what became of a save (the clerk answers
    // Cancelar); Volver lets connections in again.
    class LejosAlPreguntar {
    public:
        LejosAlPreguntar(prueba::GuionMensajes &guion, prueba::Relevo &relevo) : m_guion(guion), m_relevo(relevo)
        {
            guion.alEsperar = [&relevo](const QString &texto) {
                if (texto.startsWith(QLatin1String("Comprobando si los datos")))
                    relevo.RechazarConexiones(true);
            };
        }
        ~LejosAlPreguntar() { m_guion.alEsperar = {}; }
        void Volver()
        {
            m_guion.alEsperar = {};
            m_relevo.RechazarConexiones(false);
        }

    private:
        prueba::GuionMensajes &m_guion;
        prueba::Relevo &m_relevo;
    };

    // A save of another window, which learns any fate a run left pending:
    // the cases after start with none.
    void AprenderPendiente()
    {
        auto con = AbrirConexion(m_base->cadenaConexion());
        EjecutarGuardado(*con, [] { return true; });
    }

    // The roll run in chunks of tramo lines on a relay: the COMMIT of the
    // save that waits for the person key another connection holds loses its
    // answer, and the server is out of reach while its fate is asked (the
    // clerk answers Cancelar). Then a save learns the fate left pending, for
    // the cases after this one.
    struct PadronIncierto {
        bool cortado = false; // the cut was armed
        int cortados = 0;
        std::optional<ErrorVrd> error;
        QStringList entradas; // the log's, as EntradasBreves gives them
        QString filas;        // the beneficiaries stored
        QString rutaLog;
        qint64 noGrabadas = 0;
    };
    PadronIncierto CorrerPadronIncierto(int tramo)
    {
        PadronIncierto r;
        prueba::Relevo relevo(quint16(LeerCadenaConexion(m_base->cadenaConexion()).puerto));
        const QString porRelevo = prueba::PorTcp(m_base->cadenaConexion(), relevo.Puerto());
        LejosAlPreguntar lejos(*m_guion, relevo);
        ImportacionPadron imp(OpcionesRoll(tramo, porRelevo));
        r.cortado =
            CortarAlEsperar(relevo, porRelevo, QStringLiteral("clave"), prueba::Relevo::Corte::RespuestaCommit, [&] {
                try {
                    imp.Ejecutar();
                } catch (const ErrorVrd &e) {
                    r.error = e;
                }
            });
        lejos.Volver();
        r.cortados = relevo.Cortados();
        r.rutaLog = imp.RutaLog();
        r.noGrabadas = imp.NoGrabadas();
        r.entradas = EntradasBreves(imp.RutaLog());
        r.filas = Fila("SELECT GROUP_CONCAT(id_beneficio ORDER BY id_beneficio) FROM AFILIADO");
        AprenderPendiente();
        m_guion->limpiar();
        qInfo().noquote() << "log:" << r.entradas.join(QStringLiteral(" // "))
                          << "/ error:" << (r.error ? r.error->descripcion : QStringLiteral("<none>"))
                          << "/ not stored:" << r.noGrabadas << "/ rows:" << r.filas;
        return r;
    }

private Q_SLOTS:
    // Runs correr while another connection holds the person key ("clave") or
    // the stored beneficiary 150000000000/00 ("afiliado"); once a session of
    // the import (seen through its link) waits for it, arms the cut of the
    // next COMMIT on the link and lets go. True when it was armed.
    bool CortarAlEsperar(prueba::Relevo &relevo, const QString &porRelevo, const QString &freno,
                         prueba::Relevo::Corte corte, const std::function<void()> &correr)
    {
        const QString cadena = m_base->cadenaConexion();
        std::atomic<bool> listo{false}, armado{false};
        std::thread otra([&] {
            auto con = AbrirConexion(cadena);
            auto mirar = AbrirConexion(porRelevo); // sees the import's sessions (same host)
            std::optional<Transaccion> t;
            t.emplace(*con, Conexion::Aislamiento::LecturaConfirmada);
            if (freno == QLatin1String("clave"))
                con->BloquearClaves({QStringLiteral("PERSONA")});
            else
                con->Execute(QStringLiteral("SELECT id_sucursal FROM AFILIADO WHERE id_beneficio = "
                                            "'150000000000' AND id_parentesco = '00' FOR UPDATE"));
            listo = true;
            const QString como = freno == QLatin1String("clave") ? QStringLiteral("%CLAVES_BLOQUEO%")
                                                                 : QStringLiteral("%AFILIADO%");
            for (int i = 0; i < 400 && !armado; ++i) {
                if (mirar->Execute(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE DB = "
                                                  "DATABASE() AND COMMAND <> 'Sleep' AND TIME_MS > 150 AND INFO "
                                                  "LIKE ? AND ID <> CONNECTION_ID()"),
                                   {como})
                        ->Fields(0)
                        .Entero() > 0) {
                    relevo.CortarProximoCommit(corte);
                    armado = true;
                }
                if (!armado)
                    QThread::msleep(25);
            }
            t.reset();
        });
        while (!listo)
            QThread::msleep(5);
        correr();
        otra.join();
        return armado;
    }

    // A chunk cut where a line overwrites a doubtful value commits its first
    // lines, and the rest is a save of its own. The roll: line 1 renames the
    // stored beneficiary with a branch the chunk cannot vouch for, line 2 is
    // the same beneficiary again (the cut), lines 3 and 4 are new ones (the
    // rest asks for the person key). Another connection holds the stored
    // beneficiary ("afiliado": the first part waits for it) or the person key
    // ("clave": the rest, or line 3 alone, waits for it); then the next COMMIT
    // is cut on the link.
    // A first part whose COMMIT answer is lost is found stored, and the rest
    // goes on: nothing is stored twice, and every line is counted and logged
    // as with an intact link. A COMMIT lost on its way, its retry box
    // answered Cancelar, stops the run at the first line of that save: every
    // line stored before it is counted and its note logged, as line by line
    // gives them, and the log and the error name the line it stopped at.
    void padronPartidoCommitCortado_data()
    {
        QTest::addColumn<int>("tramo");
        QTest::addColumn<QString>("freno");
        QTest::addColumn<int>("corte");        // prueba::Relevo::Corte
        QTest::addColumn<QString>("afiliados"); // benefit/person/branch after the run
        QTest::addColumn<int>("escritas");     // lines stored and counted
        QTest::addColumn<int>("parada");       // the line the run stopped at; 0: it ended
        QTest::addColumn<QString>("caja");     // what the last box says
        using C = prueba::Relevo::Corte;
        const QString fin = QStringLiteral("2 lineas del archivo no se grabaron");
        const QString todos = QStringLiteral("150000000000/500/7,150000000002/501/1,150000000003/502/1");
        const QString perdido =
            QStringLiteral("Se perdió la conexión con el servidor al confirmar los datos, que no quedaron guardados.");
        QTest::newRow("entero") << 2000 << "afiliado" << int(C::Ninguno) << todos << 4 << 0 << fin;
        QTest::newRow("primera parte sin respuesta") << 2000 << "afiliado" << int(C::RespuestaCommit) << todos << 4
                                                     << 0 << fin;
        // Lines 1 and 2 are saves of their own; line 3's COMMIT is lost.
        QTest::newRow("resto perdido, linea a linea")
            << 1 << "clave" << int(C::Commit) << "150000000000/500/7" << 2 << 3 << perdido;
        // Line 1 is committed at the cut; the rest's COMMIT is lost.
        QTest::newRow("resto perdido, tramo partido")
            << 2000 << "clave" << int(C::Commit) << "150000000000/500/-1" << 1 << 2 << perdido;
    }

    void padronPartidoCommitCortado()
    {
        QFETCH(int, tramo);
        QFETCH(QString, freno);
        QFETCH(int, corte);
        QFETCH(QString, afiliados);
        QFETCH(int, escritas);
        QFETCH(int, parada);
        QFETCH(QString, caja);
        VaciarRoll();
        GuardarBeneficiario();
        const QList<LineaRoll> lineas = EscribirRollDeCorte();
        prueba::Relevo relevo(quint16(LeerCadenaConexion(m_base->cadenaConexion()).puerto));
        ImportacionPadron imp(OpcionesRoll(tramo, prueba::PorTcp(m_base->cadenaConexion(), relevo.Puerto())));
        ImportacionPadron::Resultado r = ImportacionPadron::Resultado::Detenido;
        std::optional<ErrorVrd> error;
        QVERIFY(CortarAlEsperar(relevo, prueba::PorTcp(m_base->cadenaConexion(), relevo.Puerto()), freno,
                                prueba::Relevo::Corte(corte), [&] {
                                    try {
                                        r = imp.Ejecutar(); // a retry box: its default, Cancelar
                                    } catch (const ErrorVrd &e) {
                                        error = e;
                                    }
                                }));
        QCOMPARE(relevo.Cortados(), corte == int(prueba::Relevo::Corte::Ninguno) ? 0 : 1);
        QCOMPARE(error.has_value(), parada != 0);
        QCOMPARE(m_guion->cantidad(), 1);
        QVERIFY2(m_guion->ultimo().texto.contains(caja), qPrintable(m_guion->ultimo().texto));
        // Each beneficiary once; none after the line the run stopped at.
        QCOMPARE(Fila("SELECT GROUP_CONCAT(CONCAT(id_beneficio, '/', id_persona, '/', IFNULL(id_sucursal, '-')) "
                      "ORDER BY id_beneficio) FROM AFILIADO"),
                 afiliados);
        const int personas = int(afiliados.count(QLatin1Char(',')) + 1);
        QCOMPARE(Fila("SELECT COUNT(*), (SELECT COUNT(*) FROM BENEFICIO) FROM PERSONA"),
                 QStringLiteral("%1|%1").arg(personas));
        QCOMPARE(imp.LineasEscritas(), qint64(escritas));
        // The stored lines of the stored beneficiary, each with its note; then
        // the line the run stopped at.
        const QStringList entradas = EntradasBreves(imp.RutaLog());
        const int notas = qMin(escritas, 2);
        QCOMPARE(entradas.size(), notas + (parada ? 1 : 0));
        for (int i = 0; i < notas; ++i)
            QVERIFY2(entradas[i].startsWith(QLatin1String("El Afiliado ya existe: se conserva su persona guardada")) &&
                         entradas[i].contains(QStringLiteral("\nLinea %1: 150000000000','00','").arg(i + 1)),
                     qPrintable(entradas[i]));
        if (parada == 0) {
            QCOMPARE(r, ImportacionPadron::Resultado::Terminado);
            QCOMPARE(imp.NoGrabadas(), 2);
            QCOMPARE(imp.TramosRepetidos(), 0);
            return;
        }
        const QString beneficio = lineas[parada - 1].beneficio;
        QVERIFY2(entradas.constLast().startsWith(
                     QStringLiteral("Se perdió la conexión con el servidor al confirmar los registros, que no quedaron "
                                    "guardados: la importacion termino en esta linea, que no se importo, ni las "
                                    "siguientes\nLinea %1: %2','00','")
                         .arg(parada)
                         .arg(beneficio)),
                 qPrintable(entradas.constLast()));
        // The lines before it are stored with their saved person kept, not
        // as the file gives them: named and counted, so the box says so.
        const QString salvo = notas == 1 ? QStringLiteral("salvo 1 que no se grabó (vea el log).")
                                         : QStringLiteral("salvo %1 que no se grabaron (vea el log).").arg(notas);
        QVERIFY2(error->descripcion.contains(QStringLiteral("La importación terminó en la línea %1 del archivo: esa "
                                                            "línea y las siguientes no se importaron. Las anteriores "
                                                            "quedaron importadas, ")
                                                 .arg(parada) +
                                             salvo),
                 qPrintable(error->descripcion));
        QVERIFY2(error->descripcion.contains(imp.RutaLog()), qPrintable(error->descripcion));
    }

    // The rest of a split chunk loses its COMMIT's answer and the server is
    // out of reach while its fate is asked (the clerk answers Cancelar): the
    // rest (lines 2 to 4) may be stored. The log and the error name every
    // line whose fate is unknown and say nothing false of them (the server
    // ran that COMMIT: lines 3 and 4 are stored, and no word says otherwise).
    // A run of the same file once the server is back learns the fate first,
    // stores nothing twice and counts every line.
    void padronDestinoIncierto()
    {
        VaciarRoll();
        GuardarBeneficiario();
        EscribirRollDeCorte();
        prueba::Relevo relevo(quint16(LeerCadenaConexion(m_base->cadenaConexion()).puerto));
        const QString porRelevo = prueba::PorTcp(m_base->cadenaConexion(), relevo.Puerto());
        // The server goes out of reach as the fate is asked.
        LejosAlPreguntar lejos(*m_guion, relevo);
        ImportacionPadron imp(OpcionesRoll(2000, porRelevo));
        std::optional<ErrorVrd> error;
        QVERIFY(CortarAlEsperar(relevo, porRelevo, QStringLiteral("clave"), prueba::Relevo::Corte::RespuestaCommit,
                                [&] {
                                    try {
                                        imp.Ejecutar(); // the box that asks again: its default, Cancelar
                                    } catch (const ErrorVrd &e) {
                                        error = e;
                                    }
                                }));
        lejos.Volver();
        const bool incierto = GuardadoIncierto();
        const QString log = Leer(imp.RutaLog());
        const QString rows = Fila("SELECT GROUP_CONCAT(CONCAT(id_beneficio, '/', id_persona, '/', "
                                  "IFNULL(id_sucursal, '-')) ORDER BY id_beneficio) FROM AFILIADO");
        const QStringList entradas = EntradasBreves(imp.RutaLog());
        qInfo().noquote() << "fate unknown:" << incierto << "/ boxes:" << m_guion->textos().join(QStringLiteral(" // "))
                          << "/ rows:" << rows << "/ log:" << entradas.join(QStringLiteral(" // "))
                          << "/ error:" << (error ? error->descripcion : QStringLiteral("<none>"));

        // The same file again, the server back: the first save learns the
        // fate; nothing twice, every line counted (the pending fate is also
        // cleared here for the cases after this one).
        m_guion->limpiar();
        ImportacionPadron otraVuelta(OpcionesRoll(2000));
        std::optional<ErrorVrd> errorOtra = prueba::ErrorDeCorrida(otraVuelta);
        const QString todos = QStringLiteral("150000000000/500/7,150000000002/501/1,150000000003/502/1");
        const QString filasOtra = Fila("SELECT GROUP_CONCAT(CONCAT(id_beneficio, '/', id_persona, '/', "
                                       "IFNULL(id_sucursal, '-')) ORDER BY id_beneficio) FROM AFILIADO");
        const QString cuentas = Fila("SELECT COUNT(*), (SELECT COUNT(*) FROM BENEFICIO) FROM PERSONA");
        qInfo().noquote() << "again: boxes:" << m_guion->textos().join(QStringLiteral(" // ")) << "/ rows:" << filasOtra
                          << "/ written:" << otraVuelta.LineasEscritas();

        // What the stopped run showed.
        QVERIFY(error.has_value());
        QVERIFY(incierto);
        QCOMPARE(rows, todos); // the server ran the rest's COMMIT: lines 2 to 4 are stored
        QVERIFY2(!entradas.isEmpty() && entradas.constLast().contains(QStringLiteral("no se sabe si")) &&
                     entradas.constLast().contains(
                         QStringLiteral("\nLineas 2 a 4: se grababan juntas desde la Linea 2: 150000000000','00','")),
                 qPrintable(entradas.join(QStringLiteral(" // "))));
        // The run again: held.
        QVERIFY2(!errorOtra, qPrintable(errorOtra ? errorOtra->descripcion : QString()));
        QCOMPARE(filasOtra, todos);
        QCOMPARE(cuentas, QStringLiteral("3|3"));
        QCOMPARE(otraVuelta.LineasEscritas(), qint64(4));
        // Lines 3 and 4 are named with line 2, and neither the log nor the
        // error says that the lines after line 2 were not imported.
        static const QRegularExpression hastaCuatro(QStringLiteral("\\bL[ií]neas? (2 a |2, 3 y )?4\\b"),
                                                    QRegularExpression::CaseInsensitiveOption);
        QVERIFY2(hastaCuatro.match(log).hasMatch(), qPrintable(log));
        QVERIFY2(hastaCuatro.match(error->descripcion).hasMatch(), qPrintable(error->descripcion));
        QVERIFY2(!log.contains(QStringLiteral("no se importaron las siguientes")), qPrintable(log));
        QVERIFY2(!error->descripcion.contains(QStringLiteral("las siguientes no se importaron")),
                 qPrintable(error->descripcion));
    }

    // The roll's chunk of unknown fate (its COMMIT's answer lost, the
    // server out of reach while its fate is asked; the server ran it) after
    // line 1, stored with its saved person kept (not as the file gives it,
    // so counted). In the row "rechazada dentro", line 3 (sex Q) is refused
    // before the save and never sent: it is named once, as refused, and the
    // entry of unknown fate names the lines the save sent, 2 and 4. In both
    // rows the lines of unknown fate are not counted among those not
    // stored, and the error box says that line 1, before the stop, was not
    // stored as given.
    // A fault once here: the entry of unknown fate named lines 2 to 4 and
    // counted them; the box said every line before the stop was imported.
    void padronInciertoCuentaYNombra_data()
    {
        QTest::addColumn<bool>("rechazadaDentro");
        QTest::newRow("sin rechazada dentro") << false;
        QTest::newRow("rechazada dentro") << true;
    }
    void padronInciertoCuentaYNombra()
    {
        QFETCH(bool, rechazadaDentro);
        VaciarRoll();
        GuardarBeneficiario();
        QList<LineaRoll> lineas = EscribirRollDeCorte();
        if (rechazadaDentro) {
            lineas[2].sexo = "Q";
            QStringList textos;
            for (const LineaRoll &l : lineas)
                textos << l.Texto();
            Escribir(m_roll, textos);
        }
        const PadronIncierto r = CorrerPadronIncierto(2000);
        QVERIFY(r.cortado);
        const std::optional<ErrorVrd> &error = r.error;
        const QStringList &entradas = r.entradas;
        const QString &filas = r.filas;
        const QString todo = entradas.join(QStringLiteral(" // "));
        QVERIFY(error.has_value());
        QCOMPARE(filas, rechazadaDentro ? QStringLiteral("150000000000,150000000003")
                                        : QStringLiteral("150000000000,150000000002,150000000003"));
        // Line 1 is named and counted; line 3 too in the second row.
        QVERIFY2(entradas.value(0).contains(QLatin1String("\nLinea 1: ")), qPrintable(todo));
        QVERIFY2(error->descripcion.contains(
                     QStringLiteral("Las anteriores quedaron importadas, salvo 1 que no se grabó (vea el log).")),
                 qPrintable(error->descripcion));
        // Line 3, refused between the lines the save sent, is counted apart.
        QCOMPARE(error->descripcion.contains(
                     QStringLiteral(" quedaron importadas. Entre la línea 2 y la 4, 1 línea no se grabó (vea el log). "
                                    "Las anteriores")),
                 rechazadaDentro);
        // The entry of unknown fate names the lines the save sent.
        const QString enviadas = rechazadaDentro ? QStringLiteral("Lineas 2 y 4") : QStringLiteral("Lineas 2 a 4");
        QVERIFY2(entradas.constLast().contains(QLatin1Char('\n') + enviadas +
                                               QStringLiteral(": se grababan juntas desde la Linea 2: ")),
                 qPrintable(todo));
        const qint64 rechazadas = rechazadaDentro ? 2 : 1;
        if (!rechazadaDentro) {
            QCOMPARE(r.noGrabadas, rechazadas);
            return;
        }
        static const QRegularExpression lineaTres(QStringLiteral("\\bL[ií]neas? ([0-9]+ a [4-9]|3)\\b"),
                                                  QRegularExpression::CaseInsensitiveOption);
        QStringList nombranTres;
        for (const QString &e : entradas)
            if (lineaTres.match(e).hasMatch())
                nombranTres << e;
        QVERIFY2(nombranTres.size() == 1 && nombranTres.constFirst().startsWith(QLatin1String("Sexo Invalido")),
                 qPrintable(todo));
        QVERIFY2(!lineaTres.match(error->descripcion).hasMatch(), qPrintable(error->descripcion));
        QCOMPARE(r.noGrabadas, rechazadas);
    }

    // ---- a refused last line after the stop's lines ----------------------

    // The roll's chunk of unknown fate (as above, lines 2 to 4 sent
    // together) with a fifth line, the file's last, refused as it was read
    // (sex Q) and holding a windows-1252 name. Line 5 was read and judged:
    // the log names it once with its number and reason, the name as the file
    // gives it, and counts it; the entry of unknown fate still names lines 2
    // to 4 and nothing is stored from line 5.
    void padronInciertoRechazadaAlFinal()
    {
        VaciarRoll();
        GuardarBeneficiario();
        QList<LineaRoll> lineas = EscribirRollDeCorte();
        LineaRoll ultima;
        ultima.beneficio = "150000000004";
        ultima.documento = "55555555";
        ultima.nombre = QStringLiteral("PE\u00d1A \u00c1NGEL");
        ultima.sexo = "Q";
        lineas << ultima;
        QStringList textos;
        for (const LineaRoll &l : lineas)
            textos << l.Texto();
        Escribir(m_roll, textos);
        const PadronIncierto r = CorrerPadronIncierto(2000);
        QVERIFY(r.cortado);
        const std::optional<ErrorVrd> &error = r.error;
        const QStringList &entradas = r.entradas;
        const QString &filas = r.filas;
        const QString todo = entradas.join(QStringLiteral(" // "));
        QVERIFY(error.has_value());
        QCOMPARE(filas, QStringLiteral("150000000000,150000000002,150000000003"));
        QVERIFY2(entradas.constLast().contains(QStringLiteral("\nLineas 2 a 4: se grababan juntas desde la Linea 2: ")),
                 qPrintable(todo));
        static const QRegularExpression lineaCinco(QStringLiteral("\\bLineas? ([0-9]+ a 5|5)\\b"));
        QStringList nombranCinco;
        for (const QString &e : entradas)
            if (lineaCinco.match(e).hasMatch())
                nombranCinco << e;
        QVERIFY2(nombranCinco.size() == 1 && nombranCinco.constFirst().startsWith(QLatin1String("Sexo Invalido")) &&
                     nombranCinco.constFirst().contains(QStringLiteral("PE\u00d1A \u00c1NGEL")),
                 qPrintable(todo));
        // Line 1 (stored with its saved person kept) and line 5.
        QCOMPARE(r.noGrabadas, qint64(2));
    }

    // The roll's chunk of unknown fate with a refused line between the lines
    // the save sent (3, sex Q) and two after them (5 and 6, sex Q, the first
    // with a windows-1252 name), the file's last; or the same followed by a
    // valid new beneficiary (7), which the save sends too, so 5 and 6 fall
    // between its lines. Each refused line is named once with its reason and
    // counted once (the name as the file gives it); the box counts those
    // between the sent lines apart; the entry of unknown fate names the sent
    // lines; nothing is stored from the refused lines.
    void padronInciertoRechazadasEntreYTras_data()
    {
        QTest::addColumn<bool>("validaAlFinal");
        QTest::addColumn<QString>("enviadas"); // the entry of unknown fate
        QTest::addColumn<QString>("filas");
        QTest::addColumn<QString>("entre"); // the box's count of lines between
        QTest::newRow("dos tras las enviadas")
            << false << "Lineas 2 y 4" << "150000000000,150000000003"
            << QString("Entre la línea 2 y la 4, 1 línea no se grabó (vea el log).");
        QTest::newRow("una valida al final")
            << true << "Lineas 2, 4 y 7" << "150000000000,150000000003,150000000006"
            << QString("Entre la línea 2 y la 7, 3 líneas no se grabaron (vea el log).");
    }
    void padronInciertoRechazadasEntreYTras()
    {
        QFETCH(bool, validaAlFinal);
        QFETCH(QString, enviadas);
        QFETCH(QString, filas);
        QFETCH(QString, entre);
        VaciarRoll();
        GuardarBeneficiario();
        QList<LineaRoll> lineas = EscribirRollDeCorte();
        lineas[2].sexo = "Q";
        LineaRoll cinco, seis, siete;
        cinco.beneficio = "150000000004";
        cinco.documento = "55555555";
        cinco.nombre = QStringLiteral("PE\u00d1A \u00c1NGEL");
        cinco.sexo = "Q";
        seis.beneficio = "150000000005";
        seis.documento = "66666666";
        seis.sexo = "Q";
        siete.beneficio = "150000000006";
        siete.documento = "77777777";
        lineas << cinco << seis;
        if (validaAlFinal)
            lineas << siete;
        QStringList textos;
        for (const LineaRoll &l : lineas)
            textos << l.Texto();
        Escribir(m_roll, textos);
        const PadronIncierto r = CorrerPadronIncierto(2000);
        QVERIFY(r.cortado);
        const std::optional<ErrorVrd> &error = r.error;
        const QStringList &entradas = r.entradas;
        const QString &guardadas = r.filas;
        const QString todo = entradas.join(QStringLiteral(" // "));
        QVERIFY(error.has_value());
        QCOMPARE(guardadas, filas);
        QVERIFY2(entradas.constLast().contains(QLatin1Char('\n') + enviadas +
                                               QStringLiteral(": se grababan juntas desde la Linea 2: ")),
                 qPrintable(todo));
        for (const int n : {3, 5, 6}) {
            QStringList nombran;
            for (const QString &e : entradas)
                if (e.contains(QStringLiteral("\nLinea %1: ").arg(n)))
                    nombran << e;
            QVERIFY2(nombran.size() == 1 && nombran.constFirst().startsWith(QLatin1String("Sexo Invalido")),
                     qPrintable(QStringLiteral("line %1: ").arg(n) + todo));
        }
        QVERIFY2(todo.contains(QStringLiteral("PE\u00d1A \u00c1NGEL")), qPrintable(todo));
        // Line 1 (stored with its saved person kept), 3, 5 and 6.
        QCOMPARE(r.noGrabadas, qint64(4));
        QVERIFY2(error->descripcion.contains(
                     entre + QStringLiteral(" Las anteriores quedaron importadas, salvo 1 que no se grabó (vea el log).")),
                 qPrintable(error->descripcion));
    }

    // The same with the save known not stored: a chunk of a new beneficiary
    // (line 1) and a last line refused as it was read (sex Q, a windows-1252
    // name); another connection holds the person key past the server's lock
    // wait, and the run stops at line 1. Line 2 is named once with its
    // number and reason, the name as the file gives it, and both lines are
    // counted.
    void padronDetenidoRechazadaAlFinal()
    {
        VaciarRoll();
        LineaRoll uno, dos;
        dos.beneficio = "150000000013";
        dos.documento = "55555555";
        dos.nombre = QStringLiteral("PE\u00d1A \u00c1NGEL");
        dos.sexo = "Q";
        Escribir(m_roll, {uno.Texto(), dos.Texto()});
        OtraConexionRetiene retiene(m_base->cadenaConexion());
        QVERIFY2(retiene.espera.ok(), qPrintable(retiene.espera.error()));
        retiene.otra->BloquearClaves({QStringLiteral("PERSONA")});
        ImportacionPadron imp(OpcionesRoll(2000));
        const std::optional<ErrorVrd> error = prueba::ErrorDeCorrida(imp);
        retiene.reteniendo.reset();
        m_guion->limpiar();
        const QStringList entradas = EntradasBreves(imp.RutaLog());
        const QString todo = entradas.join(QStringLiteral(" // "));
        qInfo().noquote() << "log:" << todo << "/ error:" << (error ? error->descripcion : QStringLiteral("<none>"))
                          << "/ not stored:" << imp.NoGrabadas();
        QVERIFY(error.has_value());
        QCOMPARE(Fila("SELECT COUNT(*) FROM AFILIADO"), QStringLiteral("0"));
        QVERIFY2(entradas.filter(QStringLiteral("\nLinea 1: ")).size() == 1, qPrintable(todo));
        const QStringList dosVeces = entradas.filter(QStringLiteral("\nLinea 2: "));
        QVERIFY2(dosVeces.size() == 1 && dosVeces.constFirst().startsWith(QLatin1String("Sexo Invalido")) &&
                     dosVeces.constFirst().contains(QStringLiteral("PE\u00d1A \u00c1NGEL")),
                 qPrintable(todo));
        QCOMPARE(imp.NoGrabadas(), qint64(2));
    }

    // The roll written line by line: line 3 (a new person, which waits for
    // the person key another connection holds) loses its COMMIT's answer
    // and the server is out of reach while its fate is asked (the clerk
    // answers Cancelar); the server ran it. Lines 1 and 2 are stored with
    // their saved person kept (named and counted). Line 3 is named once as
    // of unknown fate and not counted; line 4 is not stored. The error box
    // names line 3 as of unknown fate, says the later lines were not
    // imported, and that 2 earlier lines were not stored as given.
    void padronLineaInciertaUnoAUno()
    {
        VaciarRoll();
        GuardarBeneficiario();
        EscribirRollDeCorte();
        const PadronIncierto r = CorrerPadronIncierto(1);
        QVERIFY(r.cortado);
        const std::optional<ErrorVrd> &error = r.error;
        const QStringList &entradas = r.entradas;
        const QString &filas = r.filas;
        const QString todo = entradas.join(QStringLiteral(" // "));
        QVERIFY(error.has_value());
        QCOMPARE(r.cortados, 1);
        QCOMPARE(filas, QStringLiteral("150000000000,150000000002"));
        QCOMPARE(entradas.size(), 3);
        QVERIFY2(entradas[0].contains(QLatin1String("\nLinea 1: ")) &&
                     entradas[1].contains(QLatin1String("\nLinea 2: ")),
                 qPrintable(todo));
        QVERIFY2(entradas[2].contains(QLatin1String("no se sabe si se importo")) &&
                     entradas[2].contains(QLatin1String("\nLinea 3: ")),
                 qPrintable(todo));
        QVERIFY2(
            error->descripcion.contains(QStringLiteral("La importación terminó en la línea 3 del archivo: no se sabe "
                                                       "si quedó importada, y las posteriores no se importaron. "
                                                       "Las anteriores quedaron importadas, salvo 2 que no se "
                                                       "grabaron (vea el log).")),
            qPrintable(error->descripcion));
        QVERIFY2(error->descripcion.contains(r.rutaLog), qPrintable(error->descripcion));
        QCOMPARE(r.noGrabadas, qint64(2));
    }

    // A run stopped at a line (here a new person with no key left) after an
    // earlier line was refused: the refused line and the stop line were
    // reached and not stored, each named in the log, so the count of lines
    // not stored is 2, and the error the clerk sees (the only box of a
    // stopped run) does not say that every line before the stop was
    // imported. The stop is the file's last line: neither the error nor
    // the log says later lines were not imported.
    void detenidaTrasLineaRechazada_data()
    {
        FilasLineaYTramo();
    }
    void detenidaTrasLineaRechazada()
    {
        QFETCH(int, tramo);
        VaciarRoll();
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO PERSONA (id_persona, apellido_nombre, id_tipo_documento, nro_documento, sexo) "
            "VALUES (2147483646, 'GUARDADO', 'DNI', 12345678, 'M');")));
        LineaRoll nuevo, malo, conyuge;
        malo.beneficio = "150000000013";
        malo.sexo = "Q";
        conyuge.parentesco = "01";
        conyuge.nombre = "LOPEZ MARIA";
        Escribir(m_roll, {nuevo.Texto(), malo.Texto(), conyuge.Texto()});
        ImportacionPadron imp(OpcionesRoll(tramo));
        const std::optional<ErrorVrd> error = prueba::ErrorDeCorrida(imp);
        QVERIFY(error.has_value());
        // The log names line 2 (refused) and line 3 (the stop); line 1 is stored.
        const QStringList entradas = EntradasBreves(imp.RutaLog());
        QCOMPARE(entradas.size(), 2);
        QVERIFY2(entradas[0].startsWith(QLatin1String("Sexo Invalido")) && entradas[0].contains("\nLinea 2: "),
                 qPrintable(entradas[0]));
        // Line 3 is the file's last: no entry says later lines were not imported.
        QVERIFY2(entradas[1].contains("\nLinea 3: ") && !entradas[1].contains(QLatin1String("siguientes")) &&
                     !entradas[1].contains(QLatin1String("posteriores")),
                 qPrintable(entradas[1]));
        QCOMPARE(Fila("SELECT GROUP_CONCAT(CONCAT(id_beneficio, '/', id_parentesco)) FROM AFILIADO"),
                 QStringLiteral("150000000005/00"));
        QCOMPARE(imp.LineasEscritas(), qint64(1));
        // The error does not tell the clerk that line 2 was imported.
        QVERIFY2(error->descripcion.contains(QStringLiteral("La importación terminó en la línea 3 del archivo: esa "
                                                            "línea no se importó. Las anteriores quedaron importadas, "
                                                            "salvo 1 que no se grabó (vea el log).")),
                 qPrintable(error->descripcion));
        QVERIFY2(!error->descripcion.contains(QStringLiteral("Las anteriores quedaron importadas.")),
                 qPrintable(error->descripcion));
        // The counts stand as the log does.
        QCOMPARE(imp.NoGrabadas(), qint64(2));
        QCOMPARE(imp.TramosRepetidos(), tramo > 1 ? 1 : 0);
    }

    // A run whose lines meet another workstation holding the person key
    // past the save runner's wait: the runner gives up with its technical
    // box, and the run stops at the line it could not store, named in the
    // log and the error with those after it; nothing is counted as written
    // that was not stored. Every line is stored, or named (a line after the
    // stop by the stop's "esa línea y las siguientes").
    void padronBloqueoAgotado_data()
    {
        FilasLineaYTramo();
    }
    void padronBloqueoAgotado()
    {
        QFETCH(int, tramo);
        VaciarRoll();
        LineaRoll uno, dos;
        dos.beneficio = "150000000013";
        Escribir(m_roll, {uno.Texto(), dos.Texto()});
        OtraConexionRetiene retiene(m_base->cadenaConexion());
        QVERIFY2(retiene.espera.ok(), qPrintable(retiene.espera.error()));
        retiene.otra->BloquearClaves({QStringLiteral("PERSONA")});
        ImportacionPadron imp(OpcionesRoll(tramo));
        const std::optional<ErrorVrd> error = prueba::ErrorDeCorrida(imp);
        retiene.reteniendo.reset();
        const QString filas = Fila("SELECT IFNULL(GROUP_CONCAT(CONCAT(id_beneficio, '/', id_parentesco) ORDER BY "
                                   "id_beneficio), '') FROM AFILIADO");
        const QString log = imp.HuboErrores() ? Leer(imp.RutaLog()) : QString();
        const QString dicho = log + (error ? error->descripcion : QString());
        qInfo().noquote() << "boxes:" << m_guion->textos().join(QStringLiteral(" // ")) << "/ log:" << log
                          << "/ error:" << (error ? error->descripcion : QStringLiteral("<none>")) << "/ rows:" << filas
                          << "/ written:" << imp.LineasEscritas();
        QVERIFY2(error.has_value(), "the run did not stop");
        const QRegularExpressionMatch parada =
            QRegularExpression(QStringLiteral("terminó en la línea (\\d+) del archivo: esa línea y las siguientes no se "
                                              "importaron"))
                .match(error->descripcion);
        const QStringList lineas{QStringLiteral("150000000005/00"), QStringLiteral("150000000013/00")};
        for (int i = 0; i < lineas.size(); ++i) {
            const bool guardada = filas.split(QLatin1Char(',')).contains(lineas[i]);
            const bool nombrada = (parada.hasMatch() && parada.captured(1).toInt() <= i + 1) ||
                                  dicho.contains(QStringLiteral("Linea %1").arg(i + 1)) ||
                                  dicho.contains(QStringLiteral("línea %1").arg(i + 1)) ||
                                  dicho.contains(QStringLiteral("Lineas 1 a %1").arg(i + 1));
            QVERIFY2(guardada || nombrada, qPrintable(QStringLiteral("line %1 neither stored nor named").arg(i + 1)));
        }
        // Lines counted as written are lines stored.
        QCOMPARE(imp.LineasEscritas(), qint64(filas.isEmpty() ? 0 : filas.split(QLatin1Char(',')).size()));
    }

    // A roll run that stores new beneficiaries holds the person key no more
    // round trips on the program's first run than on its next one, and no
    // more than its writes need: the benefits held (or written) and the
    // beneficiaries read before it, as a window holds the benefit first;
    // then the key taken with the person key's maximum in one request, the
    // inserts of the person and the beneficiary (or a load of each, with its
    // warnings counted, for a chunk), and the COMMIT.
    void padronBajoClave_data()
    {
        QTest::addColumn<int>("tramo");
        QTest::addColumn<int>("lineas"); // per run, each a new beneficiary on a new benefit
        QTest::addColumn<qint64>("tope");
        QTest::newRow("linea a linea") << 1 << 1 << qint64(4);
        // A load is two round trips (the statement, the file) and its
        // warnings count one more.
        QTest::newRow("tramo") << 2000 << 2 << qint64(8);
    }

    void padronBajoClave()
    {
        QFETCH(int, tramo);
        QFETCH(int, lineas);
        QFETCH(qint64, tope);
        VaciarRoll();
        QList<qint64> bajoClave;
        {
            prueba::PrimerGuardado primero(*m_base, prueba::PrimerGuardado::Via::Conexion, {QStringLiteral("persona")});
            QVERIFY(primero.listo());
            for (int corrida = 0; corrida < 2; ++corrida) {
                QStringList texto;
                for (int i = 0; i < lineas; ++i) {
                    LineaRoll l = Generada(corrida * lineas + i, 1);
                    texto << l.Texto();
                }
                Escribir(m_roll, texto);
                ImportacionPadron imp(
                    OpcionesRoll(tramo, prueba::PorTcp(m_base->cadenaConexion(), primero.relevo().Puerto())));
                primero.Medido([&] { QCOMPARE(imp.Ejecutar(), ImportacionPadron::Resultado::Terminado); });
                QCOMPARE(imp.NoGrabadas(), 0);
            }
            bajoClave = primero.bajoClave();
        }
        QCOMPARE(Fila("SELECT COUNT(*), (SELECT COUNT(*) FROM PERSONA), (SELECT COUNT(*) FROM BENEFICIO) FROM AFILIADO"),
                 QStringLiteral("%1|%1|%1").arg(2 * lineas));
        PRIMERO_NO_MAS_QUE_SEGUNDO(bajoClave, tope);
    }

    // A chunk the server refuses is written again line by line: the same
    // rows and the same log, byte for byte, as line by line from the start.
    void tramoFallidoIgualLineaALinea()
    {
        QStringList lineas;
        for (int i = 0; i < 14; ++i) {
            LineaRoll l = Generada(i, 3);
            if (i == 4)
                l.sucursal = ""; // refused by the server
            if (i == 6)
                l.sexo = "Q"; // refused by the checks
            if (i == 9)
                l.agencia = "ZZ"; // refused by the server
            if (i == 11)
                l.tipo = "2"; // an update of a benefit within the chunk
            lineas << l.Texto();
        }
        lineas << lineas[2]; // the same beneficiary again, with its changes
        // The same roll again, over the rows it wrote, with changes and in
        // another order (the chunks then read their rows by list).
        QStringList otra = lineas;
        std::reverse(otra.begin(), otra.end());
        for (QString &l : otra)
            l.replace(31, 6, QStringLiteral("CAMBIO"));
        VaciarRoll();
        ImportacionPadron rapido({});
        Importar(lineas, 5, &rapido);
        QVERIFY(rapido.TramosRepetidos() >= 1);
        const QString logRapido = Leer(Importar(otra, 5, &rapido));
        const QString filasRapido = Volcado();
        VaciarRoll();
        Importar(lineas, 1);
        const QString logLento = Leer(Importar(otra, 1));
        const QString filasLento = Volcado();
        QCOMPARE(filasRapido, filasLento);
        QCOMPARE(logRapido, logLento);
        QVERIFY(filasRapido.contains(QStringLiteral("CAMBIO")));
        // The two runs of the minute, a log each.
        // The second run renames every stored beneficiary: the twelve lines it
        // stores each name the stored person they keep.
        QStringList titulos =
            Titulos(QDir(Carpeta()).filePath(QStringLiteral("ErrLog/IMPO_PADRON03-08-2007_10-00.LOG"))) +
            Titulos(QDir(Carpeta()).filePath(QStringLiteral("ErrLog/IMPO_PADRON03-08-2007_10-00-2.LOG")));
        const qsizetype renombradas = titulos.removeIf([](const QString &t) {
            return t.startsWith(QLatin1String("El Afiliado ya existe: se conserva su persona guardada (difiere de lo "
                                              "guardado: apellido_nombre \"CAMBIO"));
        });
        QCOMPARE(renombradas, qsizetype(12));
        QCOMPARE(titulos,
                 (QStringList{
                     "Error de Insercion de en AFILIADO (campo sucursal: \"\")", "Sexo Invalido, debe ser M o F: Q",
                     "Error de Insercion de en AFILIADO (campo agencia: \"ZZ\")",
                     "Error de Insercion de en AFILIADO (campo agencia: \"ZZ\")", "Sexo Invalido, debe ser M o F: Q",
                     "Error de Insercion de en AFILIADO (campo sucursal: \"\")"}));
        QCOMPARE(Fila("SELECT COUNT(*) FROM AFILIADO"), QStringLiteral("11"));
    }

    // Small rolls, each imported at several chunk sizes: every size gives
    // the rows and the log of line after line, and those are the rows and
    // log entries expected of the roll (an entry ending in "*" is the
    // statement's failure, followed by the server's own text).
    void rollsPequenos_data()
    {
        QTest::addColumn<QString>("previo"); // rows stored before the run
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<QStringList>("titulos");
        QTest::addColumn<QStringList>("filas");
        // The stored person, as Filas() shows it.
        const QString personaGuardada = QStringLiteral("P|1|GUARDADO|<nulo>|<nulo>|<nulo>");
        const QString guardado = QStringLiteral(
            "INSERT INTO BENEFICIO (id_beneficio, id_tipo_beneficio, denominacion_beneficio, fecha_alta) "
            "VALUES ('ABC000000001', 1, 'GUARDADO', '2000-03-15');"
            "INSERT INTO PERSONA (id_persona, apellido_nombre, id_tipo_documento, nro_documento, sexo) "
            "VALUES (1, 'GUARDADO', 'DNI', 12345678, 'M');"
            "INSERT INTO AFILIADO (id_beneficio, id_parentesco, id_persona, id_sucursal, id_agencia, id_corresponsalia, "
            "id_afjp, fecha_alta, vto_afiliacion) VALUES ('ABC000000001', '00', 1, 1, 2, 3, %1, '2000-03-15', '2030-12-31');");

        // A stored beneficiary, or one given again, keeps its person: the
        // line names what differs.
        const QString difiere =
            QStringLiteral("El Afiliado ya existe: se conserva su persona guardada (difiere de lo guardado: %1)");
        filasRollsPersonasGuardadas(personaGuardada, guardado, difiere);
        filasRollsCamposYCodigos(personaGuardada, guardado, difiere);
    }
    void rollsPequenos()
    {
        QFETCH(QString, previo);
        QFETCH(QStringList, lineas);
        QFETCH(QStringList, titulos);
        QFETCH(QStringList, filas);
        QString logLineaALinea, filasLineaALinea;
        for (const int tramo : {1, 7, 13, OpcionesPadron().tamanoTramo}) {
            VaciarRoll();
            if (!previo.isEmpty())
                QVERIFY(m_base->ejecutarSql(previo));
            ImportacionPadron imp({});
            const QString log = Importar(lineas, tramo, &imp);
            const QStringList obtenidos = Titulos(log);
            QVERIFY2(obtenidos.size() == titulos.size(),
                     qPrintable(QStringLiteral("tramo %1: %2").arg(tramo).arg(obtenidos.join(QStringLiteral(" / ")))));
            for (int i = 0; i < titulos.size(); ++i) {
                const bool prefijo = titulos[i].endsWith(QLatin1Char('*'));
                QVERIFY2(prefijo
                             ? obtenidos[i].startsWith(titulos[i].chopped(1)) && obtenidos[i].size() > titulos[i].size()
                             : obtenidos[i] == titulos[i],
                         qPrintable(QStringLiteral("tramo %1: %2").arg(tramo).arg(obtenidos[i])));
            }
            QCOMPARE(imp.HuboErrores(), !titulos.isEmpty());
            // A roll whose lines all go in never needs a chunk written again.
            if (titulos.isEmpty())
                QCOMPARE(imp.TramosRepetidos(), 0);
            const QString obtenidas = Filas().join(QLatin1Char('\n'));
            QCOMPARE(obtenidas, filas.join(QLatin1Char('\n')));
            // Byte for byte what line after line gives.
            if (tramo == 1) {
                logLineaALinea = Leer(log);
                filasLineaALinea = Volcado();
            } else {
                QCOMPARE(Leer(log), logLineaALinea);
                QCOMPARE(Volcado(), filasLineaALinea);
            }
        }
    }

    void textosHostiles()
    {
        VaciarRoll();
        const QStringList hostiles{
            "'", "\"", "' OR '1'='1", "%", QString(QChar(0x00A4)), "\\", "x\\'y", QString(10000, QLatin1Char('W'))};
        QStringList lineas;
        int n = 0;
        for (const QString &h : hostiles) {
            for (int campo = 0; campo < 8; ++campo) {
                LineaRoll l;
                l.beneficio = QStringLiteral("7%1").arg(n++, 11, 10, QLatin1Char('0'));
                QString *destinos[] = {&l.nombre,   &l.calle, &l.piso, &l.depto,
                                       &l.telefono, &l.cuil,  &l.afjp, &l.codigoBaja};
                *destinos[campo] = h;
                lineas << l.Texto();
            }
            LineaRoll b;
            b.beneficio = h;
            lineas << b.Texto();
            LineaRoll k;
            k.parentesco = h;
            lineas << k.Texto();
        }
        // A 10,000-character line: the fields are where they always are.
        lineas << LineaRoll{}.Texto() + QString(10000, QLatin1Char('\''));
        ImportacionPadron imp({});
        const QString log = Importar(lineas, 2000, &imp);
        // Every line is either written or logged, and the end box counts those
        // logged (a written line too when it names what it was stored without).
        QCOMPARE(m_guion->cantidad(), 1);
        QCOMPARE(m_guion->ultimo().icono(), int(vbExclamation));
        QSet<QString> nombradas;
        static const QRegularExpression linea(QStringLiteral("\r\nLinea (\\d+): "));
        for (auto it = linea.globalMatch(Leer(log)); it.hasNext();)
            nombradas.insert(it.next().captured(1));
        QCOMPARE(imp.NoGrabadas(), nombradas.size());
        QVERIFY(imp.NoGrabadas() >= lineas.size() - Fila("SELECT COUNT(*) FROM AFILIADO").toInt());
        const int escritas = Fila("SELECT COUNT(*) FROM AFILIADO").toInt();
        QVERIFY(escritas > 0);
        const QString texto = Leer(log);
        QVERIFY2(!texto.contains(QStringLiteral("SQL syntax")), qPrintable(texto));
        QCOMPARE(Fila("SELECT COUNT(*) FROM PERSONA WHERE apellido_nombre = ?", {QStringLiteral("` OR `1`=`1")}),
                 QStringLiteral("1"));
        QCOMPARE(Fila("SELECT COUNT(*) FROM PERSONA WHERE apellido_nombre = ?", {QStringLiteral("x\\`y")}),
                 QStringLiteral("1"));
        QCOMPARE(Fila("SELECT COUNT(*) FROM PERSONA WHERE calle = ?", {QStringLiteral("%")}), QStringLiteral("1"));
        QCOMPARE(Fila("SELECT COUNT(*) FROM PERSONA WHERE apellido_nombre = ?", {QString(QChar(0x00A4))}),
                 QStringLiteral("1"));
    }

    // A roll cut while it is read: the lines counted and never read are
    // named in the log and in the result, which is no clean one.
    void rollCortado_data()
    {
        FilasLineaYTramo();
    }
    void rollCortado()
    {
        QFETCH(int, tramo);
        VaciarRoll();
        QStringList lineas;
        for (int i = 0; i < 5; ++i)
            lineas << Generada(i, 3).Texto();
        Escribir(m_roll, lineas);
        const qint64 dosLineas = 2 * (lineas[0].size() + 2);
        ImportacionPadron imp(OpcionesRoll(tramo));
        // Counted whole, then cut before its first line is read.
        imp.alAvanzar = [&](const AvancePadron &a) {
            if (a.leidas == 0 && a.total == 5)
                QFile::resize(m_roll, dosLineas);
        };
        try {
            QCOMPARE(imp.Ejecutar(), ImportacionPadron::Resultado::Terminado);
        } catch (const ErrorVrd &e) {
            QFAIL(qPrintable(e.descripcion));
        }
        QCOMPARE(imp.LineasLeidas(), 2);
        QVERIFY(imp.Cortado());
        QVERIFY(imp.HuboErrores());
        QCOMPARE(
            Fila(
                "SELECT GROUP_CONCAT(CONCAT(id_beneficio, '/', id_parentesco) ORDER BY id_beneficio, id_parentesco) FROM AFILIADO"),
            QStringLiteral("700000000000/00,700000000000/01"));
        QCOMPARE(
            EntradasBreves(imp.RutaLog()),
            QStringList{QStringLiteral("El archivo se acorto durante la importacion: tenia 5 lineas al contarlas y se "
                                       "leyeron 2\nLineas 3 a 5: no se leyeron ni se importaron (") +
                        m_roll + ")"});
        QCOMPARE(imp.TextoResultado(),
                 QStringLiteral("Hubo Errores al importar el archivo ") + m_roll +
                     QStringLiteral(": se acorto mientras se leia y se leyeron 2 de sus 5 lineas"));
    }

    // A stored person at the key before the last: the next new person takes
    // the last key, the one after ends the run at its line (the lines before
    // it written, no key wrapped), and the log and the error box say why.
    void clavePersonaAgotada_data()
    {
        QTest::addColumn<int>("tramo");
        QTest::newRow("linea a linea") << 1;
        QTest::newRow("tramo de dos") << 2;
        QTest::newRow("tramo de tres") << 3;
        QTest::newRow("tramo de cuatro") << 4;
        QTest::newRow("tramo") << OpcionesPadron().tamanoTramo;
    }
    void clavePersonaAgotada()
    {
        QFETCH(int, tramo);
        VaciarRoll();
        const QString previo = QStringLiteral(
            "INSERT INTO BENEFICIO (id_beneficio, id_tipo_beneficio, denominacion_beneficio, fecha_alta) "
            "VALUES ('ABC000000001', 1, 'GUARDADO', '2000-03-15');"
            "INSERT INTO PERSONA (id_persona, apellido_nombre, id_tipo_documento, nro_documento, sexo) "
            "VALUES (2147483646, 'GUARDADO', 'DNI', 12345678, 'M');"
            "INSERT INTO AFILIADO (id_beneficio, id_parentesco, id_persona, id_sucursal, id_agencia, id_corresponsalia, "
            "id_afjp, fecha_alta) VALUES ('ABC000000001', '00', 2147483646, 1, 2, 3, 5, '2000-03-15');");
        QVERIFY(m_base->ejecutarSql(previo));
        LineaRoll nuevo, malo, guardado, conyuge, otro;
        malo.beneficio = "150000000013";
        malo.sexo = "Q";
        guardado.beneficio = "ABC000000001";
        guardado.nombre = "GUARDADO";
        guardado.sucursal = "04";
        conyuge.parentesco = "01";
        conyuge.nombre = "LOPEZ MARIA";
        otro.beneficio = "150000000021";
        otro.nombre = "OTRO";
        Escribir(m_roll, {nuevo.Texto(), malo.Texto(), guardado.Texto(), conyuge.Texto(), otro.Texto()});
        ImportacionPadron imp(OpcionesRoll(tramo));
        ErrorVrd error;
        try {
            imp.Ejecutar();
        } catch (const ErrorVrd &e) {
            error = e;
        }
        QCOMPARE(error.numero, nroerror::Desbordamiento);
        QVERIFY2(error.descripcion.contains(QStringLiteral("terminó en la línea 4 del archivo")),
                 qPrintable(error.descripcion));
        QVERIFY2(error.descripcion.contains(imp.RutaLog()), qPrintable(error.descripcion));
        const QStringList filas{"B|150000000005|1|PEREZ JUAN",
                                "B|ABC000000001|1|GUARDADO",
                                "P|2147483646|GUARDADO|<nulo>|<nulo>|<nulo>",
                                "P|2147483647|PEREZ JUAN|SAN MARTIN|01144445555|1",
                                "A|150000000005|00|2147483647|1|2|3|5|<nulo>",
                                "A|ABC000000001|00|2147483646|4|2|3|5|<nulo>"};
        QCOMPARE(Filas(), filas);
        const QStringList entradas{
            QStringLiteral("Sexo Invalido, debe ser M o F: Q\nLinea 2: 150000000013','00','20-12345678-6','PEREZ JUAN"),
            QStringLiteral("Desbordamiento: la clave siguiente a 2147483647 no cabe en PERSONA.id_persona (máximo "
                           "2147483647): la importacion termino en esta linea, que no se importo, ni las siguientes\n"
                           "Linea 4: 150000000005','01','20-12345678-6','LOPEZ MARIA")};
        QCOMPARE(EntradasBreves(imp.RutaLog()), entradas);
        QCOMPARE(m_guion->cantidad(), 0);

        if (tramo != OpcionesPadron().tamanoTramo)
            return;
        // Through the window: the error box names the line, the window is
        // left as after any other run-time error, and nothing more is written.
        const auto anterior = InstalarDialogoArchivo(
            [this](QWidget *, const QString &, const QString &, const QString &) { return m_roll; });
        QVERIFY(AbrirDesdeRegistro("frmImportacionGolvar"));
        auto *v = qobject_cast<frmImportacionGolvar *>(VentanaPorNombre(QStringLiteral("frmImportacionGolvar")));
        QVERIFY(v);
        QPointer<frmImportacionGolvar> ventana = v;
        v->cmdAceptar->click();
        prueba::Vaciar();
        QCOMPARE(m_guion->cantidad(), 1);
        QCOMPARE(prueba::NumeroDeError(m_guion->ultimo()), nroerror::Desbordamiento);
        QVERIFY2(m_guion->ultimo().texto.contains(QStringLiteral("terminó en la línea 4 del archivo")),
                 qPrintable(m_guion->ultimo().texto));
        QVERIFY(!m_guion->terminado());
        QCOMPARE(Filas(), filas);
        if (ventana && !ventana->Cerrada()) {
            QCOMPARE(ventana->cmdCancelar->text(), QStringLiteral("&Cerrar"));
            QVERIFY(ventana->cmdAceptar->isEnabled());
            ventana->cmdCancelar->click();
            prueba::Vaciar();
        }
        InstalarDialogoArchivo(anterior);
    }

    // Codes are found as a query on their column finds them: a code-table
    // value with a leading blank or a tab is not the roll's code; one with a
    // trailing non-breaking blank is, written either way.
    void codigosComoElServidor()
    {
        VaciarRoll();
        const QString nbsp(QChar(0x00A0));
        {
            auto con = AbrirConexion(m_base->cadenaConexion());
            con->Ejecutar(QStringLiteral("INSERT INTO LOCALIDAD (NPOSTAL, LOCALIDAD) VALUES (?, 'Blanco'), (?, 'Tab')"),
                          {QStringLiteral(" 2000"), QStringLiteral("\t3000")});
            con->Ejecutar(
                QStringLiteral("INSERT INTO TIPO_DOC (id_tipo_documento, descripcion) VALUES (?, 'Tab'), (?, 'Nbsp')"),
                {QStringLiteral("CU\t"), QStringLiteral("PA") + nbsp});
            con->Ejecutar(QStringLiteral("INSERT INTO ESTADO_CIVIL (ID_ESTADO_CIVIL, DESCRIPCION) VALUES (?, 'Tab')"),
                          {QStringLiteral("\t4")});
        }
        QStringList lineas;
        int n = 0;
        auto linea = [&](const std::function<void(LineaRoll &)> &cambiar) {
            LineaRoll l;
            l.beneficio = QStringLiteral("7%1").arg(++n, 11, 10, QLatin1Char('0'));
            cambiar(l);
            lineas << l.Texto();
        };
        linea([](LineaRoll &l) { l.localidad = "2000"; });
        linea([](LineaRoll &l) { l.localidad = "3000"; });
        linea([](LineaRoll &l) { l.tipoDoc = "CU"; });
        linea([](LineaRoll &l) { l.civil = "4"; });
        linea([&](LineaRoll &l) { l.tipoDoc = QStringLiteral("PA") + nbsp; });
        linea([](LineaRoll &l) { l.tipoDoc = "PA"; });
        const QString log = Importar(lineas);
        QCOMPARE(
            EntradasBreves(log),
            (QStringList{" CUGEO inexistente 2000\nLinea 1: 700000000001','00','20-12345678-6','PEREZ JUAN",
                         " CUGEO inexistente 3000\nLinea 2: 700000000002','00','20-12345678-6','PEREZ JUAN",
                         "Tipo de Documento Inexistente CU\nLinea 3: 700000000003','00','20-12345678-6','PEREZ JUAN",
                         "Estado Civil Inexistente 4\nLinea 4: 700000000004','00','20-12345678-6','PEREZ JUAN"}));
        QCOMPARE(Fila("SELECT GROUP_CONCAT(id_beneficio ORDER BY 1) FROM AFILIADO"),
                 QStringLiteral("700000000005,700000000006"));
        // Every code stored is one a row of its table equals.
        QCOMPARE(Fila("SELECT COUNT(*) FROM PERSONA p WHERE NOT EXISTS (SELECT 1 FROM TIPO_DOC t "
                      "WHERE t.id_tipo_documento = p.id_tipo_documento) OR NOT EXISTS (SELECT 1 FROM LOCALIDAD l "
                      "WHERE l.NPOSTAL = p.npostal) OR NOT EXISTS (SELECT 1 FROM ESTADO_CIVIL e "
                      "WHERE e.ID_ESTADO_CIVIL = p.id_estado_civil)"),
                 QStringLiteral("0"));
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "DELETE FROM LOCALIDAD WHERE LOCALIDAD IN ('Blanco', 'Tab'); DELETE FROM TIPO_DOC WHERE descripcion IN "
            "('Tab', 'Nbsp'); DELETE FROM ESTADO_CIVIL WHERE DESCRIPCION = 'Tab'")));
    }

    // A control character inside a field refuses its line with an entry
    // that names it, its position and its field; one in positions nobody
    // reads is no value. The lines around them go in.
    void caracteresDeControl()
    {
        VaciarRoll();
        LineaRoll nul, tab, avance, relleno, bueno;
        nul.nombre = QStringLiteral("PEREZ") + QChar(0) + QStringLiteral("MARIA");
        tab.beneficio = "150000000013";
        tab.tipoDoc = QStringLiteral("DN\t");
        avance.beneficio = "150000000021";
        avance.calle = QStringLiteral("SAN\fMARTIN");
        relleno.beneficio = "150000000039";
        QString conRelleno = relleno.Texto();
        conRelleno[150] = QChar(0);
        bueno.parentesco = "01";
        // A byte windows-1252 gives no character (0x81) reads as a C1 control:
        // refused as well, while the bytes it maps to letters (0x80, 0x8A, 0x9A) go in.
        LineaRoll c1, letras;
        c1.beneficio = "150000000047";
        c1.nombre = QStringLiteral("PE") + QChar(0x81) + QStringLiteral("REZ");
        letras.beneficio = "150000000055";
        letras.nombre = QStringLiteral("PE") + QChar(0x20AC) + QChar(0x160) + QChar(0x161) + QStringLiteral("Z");
        const QString log =
            Importar({nul.Texto(), tab.Texto(), avance.Texto(), conRelleno, bueno.Texto(), c1.Texto(), letras.Texto()});
        {
            QFile crudo(m_roll);
            QVERIFY(crudo.open(QIODevice::ReadOnly));
            const QByteArray bytes = crudo.readAll();
            QVERIFY(bytes.contains("PE\x81REZ"));
            QVERIFY(bytes.contains("PE\x80\x8a\x9aZ"));
        }
        QCOMPARE(EntradasBreves(log),
                 (QStringList{"Caracter de control NUL (código 0) en la posicion 37 (apellido y nombre)\n"
                              "Linea 1: 150000000005','00','20-12345678-6','PEREZ?MARIA",
                              "Caracter de control código 9 en la posicion 82 (tipo de documento)\n"
                              "Linea 2: 150000000013','00','20-12345678-6','PEREZ JUAN",
                              "Caracter de control código 12 en la posicion 172 (calle)\n"
                              "Linea 3: 150000000021','00','20-12345678-6','PEREZ JUAN",
                              "Caracter de control código 129 en la posicion 34 (apellido y nombre)\n"
                              "Linea 6: 150000000047','00','20-12345678-6','PE?REZ"}));
        QCOMPARE(
            Fila(
                "SELECT GROUP_CONCAT(CONCAT(id_beneficio, '/', id_parentesco) ORDER BY id_beneficio, id_parentesco) FROM AFILIADO"),
            QStringLiteral("150000000005/01,150000000039/00,150000000055/00"));
        QCOMPARE(
            Fila(
                "SELECT apellido_nombre FROM PERSONA WHERE apellido_nombre LIKE 'PE%Z' AND apellido_nombre <> 'PEREZ JUAN'"),
            QStringLiteral("PE") + QChar(0x20AC) + QChar(0x160) + QChar(0x161) + QStringLiteral("Z"));
        QCOMPARE(Fila("SELECT COUNT(*) FROM PERSONA WHERE INSTR(CONCAT(apellido_nombre, calle), CHAR(0)) > 0"),
                 QStringLiteral("0"));
    }

    // A roll saved in UTF-8 is refused before anything is written; the same
    // roll in windows-1252 goes in as written.
    void archivoEnUtf8()
    {
        VaciarRoll();
        LineaRoll l;
        l.nombre = QStringLiteral("PÉREZ JOSÉ");
        {
            QFile f(m_roll);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(l.Texto().toUtf8() + "\r\n");
        }
        OpcionesPadron op;
        op.archivo = m_roll;
        op.cadenaConexion = m_base->cadenaConexion();
        QCOMPARE(ImportacionPadron(op).Ejecutar(), ImportacionPadron::Resultado::NoWindows1252);
        QCOMPARE(m_guion->textos(), QStringList{MensajeArchivoNoWindows1252(m_roll)});
        QCOMPARE(Fila("SELECT (SELECT COUNT(*) FROM BENEFICIO) + (SELECT COUNT(*) FROM PERSONA)"), QStringLiteral("0"));
        QCOMPARE(QDir(QDir(Carpeta()).filePath(QStringLiteral("ErrLog"))).entryList(QDir::Files), QStringList{});
        Escribir(m_roll, {l.Texto()});
        QCOMPARE(ImportacionPadron(op).Ejecutar(), ImportacionPadron::Resultado::Terminado);
        QCOMPARE(Fila("SELECT apellido_nombre FROM PERSONA"), QStringLiteral("PÉREZ JOSÉ"));
    }

    // Runs started in the same minute write a log each; a run without
    // errors writes none.
    void dosCorridasEnUnMinuto()
    {
        VaciarRoll();
        LineaRoll a, b, c;
        a.sexo = "Q";
        b.parentesco = "99";
        ImportacionPadron uno({}), dos({}), tres({});
        const QString log1 = Importar({a.Texto()}, 2000, &uno);
        const QString log2 = Importar({b.Texto()}, 2000, &dos);
        const QString log3 = Importar({c.Texto()}, 2000, &tres);
        QCOMPARE(QFileInfo(log1).fileName(), QStringLiteral("IMPO_PADRON03-08-2007_10-00.LOG"));
        QCOMPARE(QFileInfo(log2).fileName(), QStringLiteral("IMPO_PADRON03-08-2007_10-00-2.LOG"));
        QCOMPARE(Titulos(log1), QStringList{"Sexo Invalido, debe ser M o F: Q"});
        QCOMPARE(Titulos(log2), QStringList{"Parentesco Inexistente 99"});
        QVERIFY(!tres.HuboErrores());
        QCOMPARE(QDir(QDir(Carpeta()).filePath(QStringLiteral("ErrLog"))).entryList(QDir::Files),
                 (QStringList{"IMPO_PADRON03-08-2007_10-00-2.LOG", "IMPO_PADRON03-08-2007_10-00.LOG"}));
        QVERIFY(!QFile::exists(log3));
    }

    // ---- roll window ----------------------------------------------------

    void ventanaPadron()
    {
        VaciarRoll();
        LineaRoll a, b;
        b.parentesco = "01";
        Escribir(m_roll, {a.Texto(), b.Texto()});
        const auto anterior = InstalarDialogoArchivo(
            [this](QWidget *, const QString &, const QString &, const QString &) { return m_roll; });
        QVERIFY(AbrirDesdeRegistro("frmImportacionGolvar"));
        auto *v = qobject_cast<frmImportacionGolvar *>(VentanaPorNombre(QStringLiteral("frmImportacionGolvar")));
        QVERIFY(v);
        QCOMPARE(v->TxtFecha->text(), QStringLiteral("03/08/2007"));
        QVERIFY(!v->TxtFecha->isEnabled());
        // Esc while the run reads: it stops before its first line and the
        // window closes after the run.
        QPointer<frmImportacionGolvar> cerrada = v;
        QApplication::postEvent(v, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        v->cmdAceptar->click();
        prueba::Vaciar();
        QCOMPARE(Fila("SELECT COUNT(*) FROM AFILIADO"), QStringLiteral("0"));
        QVERIFY(!cerrada || cerrada->Cerrada());
        // Opened again, no stop is left over: the whole roll goes in.
        QVERIFY(AbrirDesdeRegistro("frmImportacionGolvar"));
        v = qobject_cast<frmImportacionGolvar *>(VentanaPorNombre(QStringLiteral("frmImportacionGolvar")));
        QVERIFY(v);
        v->cmdAceptar->click();
        QCOMPARE(Fila("SELECT COUNT(*) FROM AFILIADO"), QStringLiteral("2"));
        QCOMPARE(v->Label1->text(), QStringLiteral("Se ha importado  el archivo sin Errores") + m_roll);
        QVERIFY(v->cmdAceptar->isEnabled());
        QCOMPARE(v->cmdCancelar->text(), QStringLiteral("&Cerrar"));
        v->cmdCancelar->click();
        prueba::Vaciar();
        InstalarDialogoArchivo(anterior);
    }

    // ---- catalogue ------------------------------------------------------

    void catalogo()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "DELETE FROM TIPO_ATENCION; DELETE FROM TIPO_EGRESO;"
            "INSERT INTO TIPO_ATENCION VALUES (1, 'Uno', 1, NULL), (2, 'Dos', 1, NULL), (3, 'O''Hara', 1, NULL);"
            "INSERT INTO TIPO_EGRESO VALUES (1, 'Alta', 1, NULL);")));
        const QString otro = QDir(Carpeta()).filePath(QStringLiteral("otro.txt"));
        Escribir(otro, {"no se toca"});
        const QString ruta = QDir(Carpeta()).filePath(QStringLiteral("catalogo.txt"));
        Escribir(ruta, {"9;antes;1;\\N", "clase_practica", "8;omitida;1;\\N", "TIPO_ATENCION", "[BORRAR]1;Uno;1;",
                        "5;Cinco;1;\\N", "tipo_atencion ", "6;Se'is;1;\\N", "[borrar]99;Nada;1;", "[borrar]3;O'Hara;1;",
                        "[borrar]4;", "TIPO_EGRESO", "1;Repetida;1;\\N", QStringLiteral("2;Ñandú;1;\\N")});
        ImportacionNV imp({ruta, m_base->cadenaConexion()});
        QStringList estados;
        imp.alAvanzar = [&](const QString &e) { estados << e; };
        QCOMPARE(imp.Ejecutar(), ImportacionNV::Resultado::Terminado);
        QCOMPARE(
            Fila(
                "SELECT GROUP_CONCAT(CONCAT(id_tipo_atencion, ':', vch_nombre, ':', NI_ACTIVO) ORDER BY 1) FROM TIPO_ATENCION"),
            QStringLiteral("1:Uno:0,2:Dos:1,3:O'Hara:0,5:Cinco:1,6:Se'is:1"));
        QCOMPARE(
            Fila(
                "SELECT GROUP_CONCAT(CONCAT(id_tipo_egreso, ':', vch_nombre, ':', HEX(vch_nombre) LIKE '%0D%') ORDER BY 1) FROM TIPO_EGRESO"),
            QStringLiteral("1:Alta:0,2:Ñandú:0"));
        QCOMPARE(Titulos(imp.RutaLog()).join(QLatin1Char(',')),
                 (QStringList{"LINEA NO LEIDA", "TABLAS OMITIDAS", "INSERT: TIPO_ATENCION", "Se elimino:",
                              "FILA RECHAZADA: tipo_atencion ", "INSERT: tipo_atencion ", "NO SE ELIMINO",
                              "Se elimino:", "INSERT: TIPO_EGRESO", "FILAS OMITIDAS: TIPO_EGRESO", "FIN PROCESO"})
                     .join(QLatin1Char(',')));
        const QString log = Leer(imp.RutaLog());
        // Its dates are written one way, dd/mm/yyyy, at its start as at its end.
        QVERIFY(log.startsWith(QStringLiteral("Iniciando Proceso - 03/08/2007 10:00:05\r\n") +
                               QString(52, QLatin1Char('*')) + "\r\n"));
        QVERIFY(log.endsWith(QStringLiteral("[FIN PROCESO]\r\n03/08/2007 10:00:05\r\n")));
        QVERIFY(!log.contains(QRegularExpression(QStringLiteral("\\b\\d\\d-\\d\\d-\\d{4}\\b"))));
        QVERIFY(log.contains(QStringLiteral("[Se elimino:]\r\n***  *** [borrar]3;O'Hara;1;\r\n")));
        QVERIFY(log.contains(QStringLiteral("[NO SE ELIMINO]\r\nLinea 9: ninguna fila activa de la tabla coincide "
                                            "con la linea\r\n[borrar]99;Nada;1;\r\n")));
        QVERIFY(log.contains(
            QStringLiteral("[LINEA NO LEIDA]\r\nLinea 1: no hay una linea con el nombre de una tabla antes de "
                           "ella\r\n9;antes;1;\\N\r\n")));
        QVERIFY(
            log.contains(QStringLiteral("[FILA RECHAZADA: tipo_atencion ]\r\nLinea 11: Cantidad de campos "
                                        "incorrecta: 2 campos, la tabla tipo_atencion  tiene 4\r\n[borrar]4;\r\n")));
        QVERIFY(log.contains(QStringLiteral("Enviadas: 2 - Insertadas: 1")));
        QCOMPARE(estados, (QStringList{"Insertada Tabla: TIPO_ATENCION", "Insertada Tabla: tipo_atencion ",
                                       "Insertada Tabla: TIPO_EGRESO"}));
        // A row before the first table and a delete line refused: the box warns.
        QCOMPARE(m_guion->ultimo().texto,
                 QStringLiteral("El proceso de Importacion de Nomenclador y Vademecum ha finalizado, pero %1\r\nEl "
                                "archivo de log es: ")
                         .arg(TextoNoGrabadas(3)) +
                     imp.RutaLog());
        // Only the run's own bulk files are gone.
        QVERIFY(QFile::exists(otro));
        QVERIFY(QDir(Carpeta()).entryList({"TIPO_*.txt"}, QDir::Files).isEmpty());
    }

    // The example catalogue that the README gives a first installation, as
    // it stands in db/: each of its rows stored, the end box without a warning.
    void catalogoDeEjemplo()
    {
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("DELETE FROM DIAGNOSTICO; DELETE FROM PRACTICA; "
                           "DELETE FROM MODULO_NOMENCLADOR; DELETE FROM REL_PRACTICASXMODULO;"
                           "DELETE FROM NMT_FORMA_MED; DELETE FROM NMT_UNIDAD_POTENCIA_MED;"
                           "DELETE FROM NMT_TIPO_UNIDAD_MED; DELETE FROM MONODROGA;"
                           "DELETE FROM NMT_MED_MONODROGA; DELETE FROM MEDICAMENTOS;"
                           "DELETE FROM NMT_MEDICAMENTOSXMONODROGA;"
                           // The roll's code tables, kept aside for the other tests.
                           "CREATE TABLE aparte_tipo AS SELECT * FROM TIPO_BENEFICIO;"
                           "CREATE TABLE aparte_pais AS SELECT * FROM PAIS;"
                           "CREATE TABLE aparte_ec AS SELECT * FROM ESTADO_CIVIL;"
                           "DELETE FROM TIPO_BENEFICIO; DELETE FROM PAIS; DELETE FROM ESTADO_CIVIL;")));
        ImportacionNV imp({QStringLiteral(VRD_SOURCE_DIR "/db/catalogo-ejemplo.txt"), m_base->cadenaConexion()});
        const auto resultado = imp.Ejecutar();
        const QString codigos = Fila(QStringLiteral(
            "SELECT CONCAT_WS(';', (SELECT GROUP_CONCAT(CONCAT_WS('|', ID_TIPO_BENEFICIO, DESCRIPCION, NI_ACTIVO) ORDER "
            "BY 1) FROM TIPO_BENEFICIO), (SELECT GROUP_CONCAT(CONCAT_WS('|', ID_PAIS, DESCRIPCION, NI_ACTIVO)) FROM "
            "PAIS), (SELECT GROUP_CONCAT(CONCAT_WS('|', ID_ESTADO_CIVIL, DESCRIPCION, NI_ACTIVO) ORDER BY 1) FROM "
            "ESTADO_CIVIL))"));
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "DELETE FROM TIPO_BENEFICIO; INSERT INTO TIPO_BENEFICIO SELECT * FROM aparte_tipo; DROP TABLE aparte_tipo;"
            "DELETE FROM PAIS; INSERT INTO PAIS SELECT * FROM aparte_pais; DROP TABLE aparte_pais;"
            "DELETE FROM ESTADO_CIVIL; INSERT INTO ESTADO_CIVIL SELECT * FROM aparte_ec; DROP TABLE aparte_ec;")));
        QCOMPARE(resultado, ImportacionNV::Resultado::Terminado);
        QCOMPARE(codigos, QStringLiteral("1|JUBILACION|1,2|PENSION|1;1|ARGENTINA|1;C|CASADO/A|1,S|SOLTERO/A|1"));
        QCOMPARE(m_guion->ultimo().texto,
                 QStringLiteral("El proceso de Importacion de Nomenclador y Vademecum ha finalizado\r\nEl archivo de "
                                "log es: ") +
                     imp.RutaLog());
        const struct {
            const char *sql, *filas;
        } tablas[] = {
            {"SELECT NI_CODDIAGNO, VCH_CODDIAGNOSTICO, VCH_DESCRIPDIAGNOSTICO, NI_ACTIVO, DA_TIMESTAMP FROM DIAGNOSTICO",
             "1|J00|RINOFARINGITIS AGUDA|1|<nulo>"},
            {"SELECT NI_CODPRESTA, VCH_CODPRESTACION, VCH_DESCRIPPRESTACION, NI_ACTIVO, DA_TIMESTAMP FROM PRACTICA "
             "ORDER BY 2 DESC",
             "1|420101|CONSULTA MÉDICA|1|<nulo>;1|390101|TRASLADO EN AMBULANCIA|1|<nulo>"},
            {"SELECT ID_MODULO_NOMEN, VCH_NOMBRE_MODULO, NI_NIVEL_MODULO, NI_ACTIVO, DA_TIMESTAMP FROM "
             "MODULO_NOMENCLADOR ORDER BY 1 DESC",
             "100|CONSULTAS|1|1|<nulo>;39|TRASLADOS|1|1|<nulo>"},
            {"SELECT ID_MODULO_NOMEN, VCH_CODPRESTACION, NI_ACTIVO, DA_TIMESTAMP FROM REL_PRACTICASXMODULO ORDER BY 1 "
             "DESC",
             "100|420101|1|<nulo>;39|390101|1|<nulo>"},
            {"SELECT C_FORMA_MED, D_FORMA_MED, NI_ACTIVO, DA_TIMESTAMP FROM NMT_FORMA_MED", "10|COMPRIMIDO|1|<nulo>"},
            {"SELECT C_UNIDAD_POTENCIA_MED, D_UNIDAD_POTENCIA_MED, NI_ACTIVO, DA_TIMESTAMP FROM NMT_UNIDAD_POTENCIA_MED",
             "20|mg|1|<nulo>"},
            {"SELECT C_TIPO_UNIDAD_MED, D_TIPO_UNIDAD_MED, NI_ACTIVO, DA_TIMESTAMP FROM NMT_TIPO_UNIDAD_MED",
             "30|UNIDAD|1|<nulo>"},
            {"SELECT C_MONODROGA, DESCRIPCION, NI_ACTIVO, DA_TIMESTAMP FROM MONODROGA", "1|PARACETAMOL|1|<nulo>"},
            {"SELECT C_MONODROGA, C_FORMA_MED, D_POTENCIAS, NI_CODPRESTA, VCH_CODPRESTACION, NI_ACTIVO, DA_TIMESTAMP "
             "FROM NMT_MED_MONODROGA",
             "1|10|500|2|900500|1|<nulo>"},
            {"SELECT ni_codpresta, vch_codprestacion, vch_nombre, vch_presentacion, ni_activo, c_unidad_potencia_med, "
             "c_tipo_unidad_med, DA_TIMESTAMP FROM MEDICAMENTOS",
             "2|0012345|FEBRANOL|10 COMP|1|20|30|<nulo>"},
            {"SELECT NI_CODPRESTA_MED, VCH_CODPRESTACION_MED, NI_CODPRESTA_MONO, VCH_CODPRESTACION_MONO, NI_ACTIVO, "
             "DA_TIMESTAMP FROM NMT_MEDICAMENTOSXMONODROGA",
             "2|0012345|2|900500|1|<nulo>"},
        };
        // Every row of each table, and no other.
        auto con = AbrirConexion(m_base->cadenaConexion());
        for (const auto &t : tablas) {
            QStringList filas;
            for (RecordsetPtr rs = con->Execute(QString::fromUtf8(t.sql)); !rs->Eof(); rs->MoveNext()) {
                QStringList c;
                for (int i = 0; i < rs->FieldCount(); ++i)
                    c << (rs->Fields(i).IsNull() ? QStringLiteral("<nulo>") : rs->Fields(i).Texto());
                filas << c.join(QLatin1Char('|'));
            }
            QCOMPARE(filas.join(QLatin1Char(';')), QString::fromUtf8(t.filas));
        }
    }

    // The text is stored as it stands, whatever ends its lines: backslashes
    // (one before ";" too), CR LF, LF, CR alone, a last line without an end.
    void catalogoTextoComoEsta_data()
    {
        QTest::addColumn<QByteArray>("fin");
        QTest::newRow("CR LF") << QByteArray("\r\n");
        QTest::newRow("LF") << QByteArray("\n");
        QTest::newRow("CR") << QByteArray("\r");
    }
    void catalogoTextoComoEsta()
    {
        QFETCH(QByteArray, fin);
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM TIPO_EGRESO")));
        const QString ruta = QDir(Carpeta()).filePath(QStringLiteral("catalogo.txt"));
        {
            QFile f(ruta);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("TIPO_EGRESO" + fin + "1;A\\B;1;\\N" + fin + "2;fin\\;1;\\N" + fin + "3;\\\\x\\n;1;\\N");
        }
        ImportacionNV imp({ruta, m_base->cadenaConexion()});
        QCOMPARE(imp.Ejecutar(), ImportacionNV::Resultado::Terminado);
        QCOMPARE(Fila("SELECT GROUP_CONCAT(CONCAT(id_tipo_egreso, ':', vch_nombre, ':', NI_ACTIVO, ':', "
                      "DA_TIMESTAMP IS NULL) ORDER BY 1 SEPARATOR '|') FROM TIPO_EGRESO"),
                 QStringLiteral("1:A\\B:1:1|2:fin\\:1:1|3:\\\\x\\n:1:1"));
        QCOMPARE(Titulos(imp.RutaLog()), (QStringList{"INSERT: TIPO_EGRESO", "FIN PROCESO"}));
        QVERIFY(Leer(imp.RutaLog())
                    .contains(QStringLiteral(
                        "[INSERT: TIPO_EGRESO]\r\n1;A\\B;1;\\N\r\n2;fin\\;1;\\N\r\n3;\\\\x\\n;1;\\N\r\n")));
        QVERIFY(m_guion->ultimo().texto.startsWith(
            QStringLiteral("El proceso de Importacion de Nomenclador y Vademecum ha finalizado")));
        QCOMPARE(Restos(), QStringList{});
    }

    // A file of which no line could be used (no table named, or nothing
    // but table names) is no success: the run is suspended and says why.
    void catalogoSinNadaUtil_data()
    {
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<QStringList>("titulos");
        QTest::newRow("filas sin tabla") << QStringList{"1;Uno;1;\\N", "2;Dos;1;\\N"}
                                         << QStringList{"LINEA NO LEIDA", "LINEA NO LEIDA", "ARCHIVO SIN DATOS"};
        QTest::newRow("fila tras linea vacia")
            << QStringList{"", "1;Uno;1;\\N"} << QStringList{"LINEA NO LEIDA", "ARCHIVO SIN DATOS"};
        QTest::newRow("solo tablas") << QStringList{"TIPO_EGRESO", "TIPO_ATENCION"} << QStringList{"ARCHIVO SIN DATOS"};
    }
    void catalogoSinNadaUtil()
    {
        QFETCH(QStringList, lineas);
        QFETCH(QStringList, titulos);
        const QString ruta = QDir(Carpeta()).filePath(QStringLiteral("catalogo.txt"));
        Escribir(ruta, lineas);
        ImportacionNV imp({ruta, m_base->cadenaConexion()});
        QCOMPARE(imp.Ejecutar(), ImportacionNV::Resultado::Suspendido);
        QCOMPARE(m_guion->textos(), QStringList{"Uno o mas datos leidos en el archivo a importar no es valido!\r\n"
                                                "El proceso ha sido suspendido!"});
        QCOMPARE(Titulos(imp.RutaLog()), titulos);
    }

    // The input file sits in the program's folder under a table's name: it
    // is read, never written or removed.
    void catalogoArchivoConNombreDeTabla_data()
    {
        QTest::addColumn<QString>("tabla");
        for (const QString &t : ImportacionNV::TablasCatalogo())
            QTest::newRow(qPrintable(t)) << t;
    }
    void catalogoArchivoConNombreDeTabla()
    {
        QFETCH(QString, tabla);
        const QString ruta = QDir(Carpeta()).filePath(tabla + QStringLiteral(".txt"));
        QStringList lineas{tabla};
        const qsizetype columnas = AbrirConexion(m_base->cadenaConexion())->CamposDeTabla(tabla).size();
        for (int i = 0; i < 50; ++i)
            lineas << QStringLiteral("97;Z%1").arg(i) + QStringLiteral(";\\N").repeated(columnas - 2);
        lineas << QStringLiteral("[borrar]97;Z;1;");
        Escribir(ruta, lineas);
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray antes = f.readAll();
        f.close();
        ImportacionNV imp({ruta, m_base->cadenaConexion()});
        try {
            imp.Ejecutar();
        } catch (const ErrorVrd &) {
            // Whatever the server made of the rows, the file is what counts.
        }
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), antes);
        f.close();
        QVERIFY(QFile::remove(ruta));
        QCOMPARE(Restos(), QStringList{});
        auto con = AbrirConexion(m_base->cadenaConexion());
        const QString clave = con->CamposDeTabla(tabla).value(0).nombre;
        con->Ejecutar(QStringLiteral("DELETE FROM `%1` WHERE `%2` = '97'").arg(tabla, clave));
    }

    // One run of each import at a time across workstations: a second one,
    // on a connection of its own, is told and starts nothing (no log, no
    // row); once the first has ended, it runs.
    void unaCorridaALaVez()
    {
        VaciarRoll();
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM TIPO_EGRESO; DELETE FROM TIPO_ATENCION")));
        const QString primero = QDir(Carpeta()).filePath(QStringLiteral("catalogo.txt"));
        const QString segundo = QDir(Carpeta()).filePath(QStringLiteral("catalogo2.txt"));
        Escribir(primero, {"TIPO_EGRESO", "5;Cinco;1;\\N", "TIPO_ATENCION", "7;Siete;1;\\N"});
        Escribir(segundo, {"TIPO_EGRESO", "6;Seis;1;\\N"});
        LineaRoll l;
        Escribir(m_roll, {l.Texto()});
        const QString enCurso = QStringLiteral("Hay una importación en curso en otro puesto.\r\n"
                                               "Podrá importar cuando haya finalizado.");

        ImportacionNV::Resultado otroCatalogo = ImportacionNV::Resultado::Terminado;
        ImportacionPadron::Resultado padron = ImportacionPadron::Resultado::SinArchivo;
        QString logOtro;
        ImportacionNV imp({primero, m_base->cadenaConexion()});
        imp.alAvanzar = [&](const QString &) {
            if (!logOtro.isNull())
                return;
            ImportacionNV otro({segundo, m_base->cadenaConexion()});
            otroCatalogo = otro.Ejecutar();
            logOtro = otro.RutaLog() + QLatin1Char('|') + m_guion->ultimo().texto;
            // Another import is no other run of this one.
            OpcionesPadron op;
            op.archivo = m_roll;
            op.cadenaConexion = m_base->cadenaConexion();
            padron = ImportacionPadron(op).Ejecutar();
        };
        QCOMPARE(imp.Ejecutar(), ImportacionNV::Resultado::Terminado);
        QCOMPARE(otroCatalogo, ImportacionNV::Resultado::EnCurso);
        QCOMPARE(logOtro, QLatin1Char('|') + enCurso);
        QCOMPARE(padron, ImportacionPadron::Resultado::Terminado);
        QCOMPARE(Fila("SELECT GROUP_CONCAT(id_tipo_egreso) FROM TIPO_EGRESO"), QStringLiteral("5"));
        ImportacionNV despues({segundo, m_base->cadenaConexion()});
        QCOMPARE(despues.Ejecutar(), ImportacionNV::Resultado::Terminado);
        QCOMPARE(Fila("SELECT GROUP_CONCAT(id_tipo_egreso ORDER BY 1) FROM TIPO_EGRESO"), QStringLiteral("5,6"));

        // The roll: a second run while the first reads is told and writes nothing.
        VaciarRoll();
        LineaRoll m;
        m.beneficio = "600000000001";
        const QString roll2 = QDir(Carpeta()).filePath(QStringLiteral("padron2.txt"));
        Escribir(roll2, {m.Texto()});
        OpcionesPadron op;
        op.archivo = m_roll;
        op.cadenaConexion = m_base->cadenaConexion();
        ImportacionPadron uno(op);
        ImportacionPadron::Resultado segundoPadron = ImportacionPadron::Resultado::Terminado;
        QString caja;
        uno.alAvanzar = [&](const AvancePadron &) {
            if (!caja.isNull())
                return;
            OpcionesPadron op2 = op;
            op2.archivo = roll2;
            segundoPadron = ImportacionPadron(op2).Ejecutar();
            caja = m_guion->ultimo().texto;
        };
        QCOMPARE(uno.Ejecutar(), ImportacionPadron::Resultado::Terminado);
        QCOMPARE(segundoPadron, ImportacionPadron::Resultado::EnCurso);
        QCOMPARE(caja, enCurso);
        QCOMPARE(Fila("SELECT GROUP_CONCAT(id_beneficio) FROM BENEFICIO"), QStringLiteral("150000000005"));
        ImportacionPadron dos([&] {
            OpcionesPadron o = op;
            o.archivo = roll2;
            return o;
        }());
        QCOMPARE(dos.Ejecutar(), ImportacionPadron::Resultado::Terminado);
        QCOMPARE(Fila("SELECT GROUP_CONCAT(id_beneficio ORDER BY 1) FROM BENEFICIO"),
                 QStringLiteral("150000000005,600000000001"));
        QCOMPARE(Restos(), QStringList{});
        QVERIFY(QFile::remove(segundo) && QFile::remove(roll2));
    }

    void catalogoNombreRechazado_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::newRow("blanco al final de una omitida") << "Clase_Practica ";
        QTest::newRow("tabla de seguridad") << "USUARIOSVORDANES";
        QTest::newRow("red") << "RED";
        QTest::newRow("comilla") << "TIPO_EGRESO` (x) SELECT 1 -- '";
        QTest::newRow("ruta") << "../TIPO_EGRESO";
    }
    void catalogoNombreRechazado()
    {
        QFETCH(QString, nombre);
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("DELETE FROM TIPO_EGRESO; INSERT INTO TIPO_EGRESO VALUES (1, 'Alta', 1, NULL)")));
        const QString ruta = QDir(Carpeta()).filePath(QStringLiteral("catalogo.txt"));
        Escribir(ruta, {nombre, "[borrar]1;Alta;1;", "7;Siete;1;\\N", "TIPO_EGRESO", "8;Ocho;1;\\N"});
        ImportacionNV imp({ruta, m_base->cadenaConexion()});
        bool fallo = false;
        try {
            imp.Ejecutar();
        } catch (const ErrorVrd &e) {
            fallo = e.codigoNativo == 1146;
        }
        QVERIFY(fallo);
        QCOMPARE(Fila("SELECT GROUP_CONCAT(CONCAT(id_tipo_egreso, ':', NI_ACTIVO)) FROM TIPO_EGRESO"),
                 QStringLiteral("1:1"));
        QCOMPARE(QDir(Carpeta()).entryList({"*.txt"}, QDir::Files),
                 (QStringList{"catalogo.txt", "otro.txt", "padron.txt"}));
        QCOMPARE(m_guion->ultimo().texto,
                 QStringLiteral("Se ha producido un error, puede chequear el archivo de log en: ") + imp.RutaLog());
        const QStringList t = Titulos(imp.RutaLog());
        QCOMPARE(t.count(QStringLiteral("ERROR GENERAL")), 4);
        QVERIFY(!t.contains(QStringLiteral("Se elimino:")));
    }

    void catalogoArchivoFaltanteYVacio()
    {
        ImportacionNV sin({QString(), m_base->cadenaConexion()});
        QCOMPARE(sin.Ejecutar(), ImportacionNV::Resultado::SinArchivo);
        ImportacionNV falta({QDir(Carpeta()).filePath("nada.txt"), m_base->cadenaConexion()});
        QCOMPARE(falta.Ejecutar(), ImportacionNV::Resultado::Suspendido);
        const QString vacio = QDir(Carpeta()).filePath(QStringLiteral("vacio.dat"));
        Escribir(vacio, {});
        ImportacionNV vac({vacio, m_base->cadenaConexion()});
        QCOMPARE(vac.Ejecutar(), ImportacionNV::Resultado::Suspendido);
        const QString suspendido = QStringLiteral(
            "Uno o mas datos leidos en el archivo a importar no es valido!\r\nEl proceso ha sido suspendido!");
        QCOMPARE(m_guion->textos(), (QStringList{"Ingrese un nombre de Archivo para Importar.",
                                                 "Ingrese un nombre de Archivo para Importar.", suspendido,
                                                 "El archivo está vacio!", suspendido}));
    }

    // Small hand-made catalogue files: every line is stored, applied or
    // named in the log with its number, and the end box warns when a line
    // was not; nothing else of the tables moves.
    void catalogoLineas_data()
    {
        QTest::addColumn<QByteArray>("archivo");
        QTest::addColumn<QString>("egresos");      // TIPO_EGRESO after the run: id:name:active
        QTest::addColumn<QString>("atenciones");   // TIPO_ATENCION after the run
        QTest::addColumn<QStringList>("entradas"); // the log's entries, FIN PROCESO aside
        QTest::addColumn<QString>("caja"); // the end box: "aviso N" (lines not stored), "fin", "falla" or a text
        const QString antes = QStringLiteral("1:Alta:1,2:<nulo>:1");
        const QString x60(60, QLatin1Char('x'));
        const QString repetida =
            QStringLiteral("Linea %1: ya hay una fila con esa clave en la tabla; quedo la que estaba");
        const QString repetidaEnArchivo =
            QStringLiteral("Linea %1: la linea %2 del archivo ya trae esa clave; quedo la de la linea %2");
        const QString otros = QStringLiteral(
            "Linea %1: ya hay una fila con esa clave en la tabla, con otros valores; quedo la que estaba");

        filasCatalogoSeccionesYClaves(antes, x60, repetida, repetidaEnArchivo, otros);
        filasCatalogoValoresYBajas(antes, repetida);
        filasCatalogoReenviosYArchivos(antes, repetida, otros);
    }
    void catalogoLineas()
    {
        QFETCH(QByteArray, archivo);
        QFETCH(QString, egresos);
        QFETCH(QString, atenciones);
        QFETCH(QStringList, entradas);
        QFETCH(QString, caja);
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("DELETE FROM TIPO_ATENCION; DELETE FROM TIPO_EGRESO;"
                           "INSERT INTO TIPO_ATENCION VALUES (1, 'Uno', 1, NULL);"
                           "INSERT INTO TIPO_EGRESO VALUES (1, 'Alta', 1, NULL), (2, NULL, 1, NULL);")));
        QDir log(QDir(Carpeta()).filePath(QStringLiteral("ErrLog")));
        for (const QString &f : log.entryList({"IMP-NV-*"}, QDir::Files))
            log.remove(f);
        const QString ruta = QDir(Carpeta()).filePath(QStringLiteral("catalogo.txt"));
        {
            QFile f(ruta);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(archivo);
        }
        ImportacionNV imp({ruta, m_base->cadenaConexion()});
        ImportacionNV::Resultado r = ImportacionNV::Resultado::Fallo;
        bool fallo = false;
        try {
            r = imp.Ejecutar();
        } catch (const ErrorVrd &) {
            fallo = true;
        }
        const QString filas =
            QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(':', %1, IFNULL(vch_nombre, '<nulo>'), NI_ACTIVO, "
                           "IF(DA_TIMESTAMP IS NULL, NULL, 'baja')) ORDER BY 1) FROM %2");
        QCOMPARE(Fila(filas.arg("id_tipo_egreso", "TIPO_EGRESO")), egresos);
        QCOMPARE(Fila(filas.arg("id_tipo_atencion", "TIPO_ATENCION")), atenciones);
        const QString fin = QStringLiteral("El proceso de Importacion de Nomenclador y Vademecum ha finalizado");
        const QString conLog = QStringLiteral("\r\nEl archivo de log es: ") + imp.RutaLog();
        if (caja == QLatin1String("falla")) {
            QVERIFY(fallo);
            QCOMPARE(m_guion->textos(),
                     QStringList{QStringLiteral("Se ha producido un error, puede chequear el archivo de log en: ") +
                                 imp.RutaLog()});
            QCOMPARE(Entradas(imp.RutaLog()), entradas);
        } else if (entradas.isEmpty()) {
            // Refused before anything: no log, no row.
            QCOMPARE(r, ImportacionNV::Resultado::Suspendido);
            QCOMPARE(m_guion->textos(), QStringList{caja});
            QVERIFY(log.entryList({"IMP-NV-*"}, QDir::Files).isEmpty());
        } else {
            QVERIFY(!fallo);
            QCOMPARE(r, ImportacionNV::Resultado::Terminado);
            QCOMPARE(Entradas(imp.RutaLog()), entradas + QStringList{"FIN PROCESO|03/08/2007 10:00:05"});
            const bool aviso = caja.startsWith(QLatin1String("aviso "));
            const qint64 noGrabadas = aviso ? caja.mid(6).toLongLong() : 0;
            QCOMPARE(imp.NoGrabadas(), noGrabadas);
            QCOMPARE(m_guion->textos(),
                     QStringList{fin + (aviso ? QStringLiteral(", pero ") + TextoNoGrabadas(noGrabadas) : QString()) +
                                 conLog});
            QCOMPARE(m_guion->ultimo().icono(), aviso ? int(vbExclamation) : int(vbInformation));
        }
        QCOMPARE(Restos(), QStringList{});
    }

    // A day of the calendar is stored as written; a date the server would
    // keep with zero parts, make zero or move is refused at its line.
    void catalogoFechas()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM TIPO_EGRESO")));
        const QString ruta = QDir(Carpeta()).filePath(QStringLiteral("catalogo.txt"));
        Escribir(ruta, {"TIPO_EGRESO", "5;Cinco;1;0000-00-00", "6;Seis;1;2020-00-15", "7;Siete;1;2020-02-00",
                        "8;Ocho;1;2020-02-29", "9;Nueve;1;0000-02-29", "10;Diez;1;2021-02-29", "11;Once;1;2020-2-3"});
        ImportacionNV imp({ruta, m_base->cadenaConexion()});
        QCOMPARE(imp.Ejecutar(), ImportacionNV::Resultado::Terminado);
        QCOMPARE(Fila(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(id_tipo_egreso, '=', CAST(DA_TIMESTAMP AS CHAR)) "
                                     "ORDER BY id_tipo_egreso) FROM TIPO_EGRESO")),
                 QStringLiteral("8=2020-02-29,11=2020-02-03"));
        // A zero month or day is no day: stored, it would read back as no
        // date at all, nor as an empty one.
        const QString rechazo = QStringLiteral("FILA RECHAZADA: TIPO_EGRESO|Linea %1: El campo 4 (DA_TIMESTAMP) no "
                                               "guarda \"%2\" tal cual: no es una fecha valida aaaa-mm-dd\n");
        QCOMPARE(Entradas(imp.RutaLog()).mid(0, 5),
                 (QStringList{rechazo.arg(2).arg("0000-00-00") + "5;Cinco;1;0000-00-00",
                              rechazo.arg(3).arg("2020-00-15") + "6;Seis;1;2020-00-15",
                              rechazo.arg(4).arg("2020-02-00") + "7;Siete;1;2020-02-00",
                              rechazo.arg(6).arg("0000-02-29") + "9;Nueve;1;0000-02-29",
                              rechazo.arg(7).arg("2021-02-29") + "10;Diez;1;2021-02-29"}));
        QCOMPARE(m_guion->ultimo().texto.section(QStringLiteral("\r\n"), 0, 0),
                 QStringLiteral("El proceso de Importacion de Nomenclador y Vademecum ha finalizado, pero ") +
                     TextoNoGrabadas(5));
        QCOMPARE(m_guion->ultimo().icono(), int(vbExclamation));
    }

    // A catalogue file is positional: its rows reach the columns its fields
    // mean whatever the server's table looks like now (a column added at
    // the start or in the middle, two columns swapped); the added column
    // holds nothing, no line is refused, the end box does not warn.
    // A fault once here: exchange/imports/importacionnv.cpp (CargaCatalogo::Cargar)
    // loaded without naming columns, into the table's physical order.
    void catalogoColumnasPorNombre_data()
    {
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<QString>("deshacer");
        QTest::newRow("al principio") << "ALTER TABLE TIPO_EGRESO ADD COLUMN vrd_nueva VARCHAR(60) NULL FIRST"
                                      << "ALTER TABLE TIPO_EGRESO DROP COLUMN vrd_nueva";
        QTest::newRow("en el medio") << "ALTER TABLE TIPO_EGRESO ADD COLUMN vrd_nueva VARCHAR(60) NULL AFTER "
                                        "id_tipo_egreso"
                                     << "ALTER TABLE TIPO_EGRESO DROP COLUMN vrd_nueva";
        QTest::newRow("dos cambiadas") << "ALTER TABLE TIPO_EGRESO MODIFY COLUMN vch_nombre VARCHAR(60) NULL FIRST"
                                       << "ALTER TABLE TIPO_EGRESO MODIFY COLUMN vch_nombre VARCHAR(60) NULL AFTER "
                                          "id_tipo_egreso";
    }
    void catalogoColumnasPorNombre()
    {
        QFETCH(QString, cambio);
        QFETCH(QString, deshacer);
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM TIPO_EGRESO; INSERT INTO TIPO_EGRESO (id_tipo_egreso, "
                                                   "vch_nombre, NI_ACTIVO) VALUES (1, 'Alta', 1); ") +
                                    cambio));
        const QString ruta = QDir(Carpeta()).filePath(QStringLiteral("catalogo.txt"));
        Escribir(ruta, {"TIPO_EGRESO", "5;Cinco;1;\\N", "6;Seis;0;2020-02-29"});
        ImportacionNV imp({ruta, m_base->cadenaConexion()});
        const ImportacionNV::Resultado r = imp.Ejecutar();
        const QString filas = Fila(QStringLiteral(
            "SELECT GROUP_CONCAT(CONCAT_WS(':', id_tipo_egreso, vch_nombre, NI_ACTIVO, IFNULL(DA_TIMESTAMP, '-')) "
            "ORDER BY id_tipo_egreso) FROM TIPO_EGRESO"));
        const QString agregada = cambio.contains(QLatin1String("vrd_nueva"))
                                     ? Fila(QStringLiteral("SELECT COUNT(vrd_nueva) FROM TIPO_EGRESO"))
                                     : QStringLiteral("0");
        QVERIFY(m_base->ejecutarSql(deshacer));
        QCOMPARE(r, ImportacionNV::Resultado::Terminado);
        QCOMPARE(filas, QStringLiteral("1:Alta:1:-,5:Cinco:1:-,6:Seis:0:2020-02-29"));
        QCOMPARE(agregada, QStringLiteral("0"));
        QCOMPARE(Titulos(imp.RutaLog()), (QStringList{"INSERT: TIPO_EGRESO", "FIN PROCESO"}));
        QCOMPARE(m_guion->ultimo().icono(), int(vbInformation));
    }

    // Each catalogue's file order is its table's order in the schema the
    // program ships: files made for it load as they always did.
    void catalogoOrdenDelArchivo()
    {
        for (const QString &t : ImportacionNV::TablasCatalogo()) {
            const QString esquema =
                Fila(QStringLiteral("SELECT GROUP_CONCAT(LOWER(COLUMN_NAME) ORDER BY ORDINAL_POSITION) FROM "
                                    "information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ?"),
                     {t});
            QCOMPARE(ImportacionNV::ColumnasCatalogo(t)->join(QLatin1Char(',')).toLower(), esquema);
        }
    }

    // A section longer than the pieces it is read and loaded in ends as one
    // read whole: a key given again in a later piece is named at its line,
    // a stored key with other values too; a delete line before its row's
    // return is not applied, one after the rows is.
    void catalogoEnPiezas()
    {
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("DELETE FROM TIPO_EGRESO; INSERT INTO TIPO_EGRESO VALUES (7, 'Siete viejo', 1, NULL)")));
        const int n = 25000;
        QStringList lineas{"TIPO_EGRESO", "[borrar]24000;Egreso 24000;1;"};
        for (int i = 1; i <= n; ++i)
            lineas << QStringLiteral("%1;Egreso %1;1;\\N").arg(i);
        lineas << "3;Otro tres;1;\\N"
               << "[borrar]10;Egreso 10;1;";
        const QString ruta = QDir(Carpeta()).filePath(QStringLiteral("catalogo.txt"));
        Escribir(ruta, lineas);
        ImportacionNV imp({ruta, m_base->cadenaConexion()});
        QCOMPARE(imp.Ejecutar(), ImportacionNV::Resultado::Terminado);
        QCOMPARE(
            Fila(QStringLiteral(
                "SELECT CONCAT_WS('|', COUNT(*), SUM(vch_nombre = CONCAT('Egreso ', "
                "id_tipo_egreso)), (SELECT vch_nombre FROM TIPO_EGRESO WHERE id_tipo_egreso = 3), "
                "(SELECT vch_nombre FROM TIPO_EGRESO WHERE id_tipo_egreso = 7), (SELECT GROUP_CONCAT(CONCAT_WS(':', "
                "id_tipo_egreso, NI_ACTIVO, DA_TIMESTAMP IS NULL)) FROM TIPO_EGRESO WHERE "
                "id_tipo_egreso IN (10, 24000))) FROM TIPO_EGRESO")),
            QStringLiteral("25000|24999|Egreso 3|Siete viejo|10:0:0,24000:1:1"));
        // Each entry's first line and how many lines follow it: a piece's
        // rows are named in its own entry.
        QStringList entradas;
        for (const QString &e : Entradas(imp.RutaLog()))
            entradas << e.section(QLatin1Char('\n'), 0, 1) + QStringLiteral(" (%1)").arg(e.count(QLatin1Char('\n')));
        QCOMPARE(
            entradas,
            (QStringList{"INSERT: TIPO_EGRESO|1;Egreso 1;1;\\N\n2;Egreso 2;1;\\N (9998)",
                         "FILAS OMITIDAS: TIPO_EGRESO|Enviadas: 10000 - Insertadas: 9999 - No guardadas: 1\nLinea 9: "
                         "ya hay una fila con esa clave en la tabla, con otros valores; quedo la que estaba (1)",
                         "INSERT: TIPO_EGRESO|10001;Egreso 10001;1;\\N\n10002;Egreso 10002;1;\\N (9999)",
                         "INSERT: TIPO_EGRESO|20001;Egreso 20001;1;\\N\n20002;Egreso 20002;1;\\N (4999)",
                         "FILAS OMITIDAS: TIPO_EGRESO|Enviadas: 5001 - Insertadas: 5000 - No guardadas: 1\nLinea "
                         "25003: la linea 5 del archivo ya trae esa clave; quedo la de la linea 5 (1)",
                         "NO SE ELIMINO|Linea 2: la linea 24002 del archivo vuelve a dar esa fila despues de la "
                         "baja\n[borrar]24000;Egreso 24000;1; (1)",
                         "Se elimino:|***  *** [borrar]10;Egreso 10;1; (0)", "FIN PROCESO|03/08/2007 10:00:05 (0)"}));
        // The repeated keys and the delete line a later row gives again.
        QCOMPARE(imp.NoGrabadas(), 3);
        QCOMPARE(m_guion->ultimo().texto.section(QStringLiteral("\r\n"), 0, 0),
                 QStringLiteral("El proceso de Importacion de Nomenclador y Vademecum ha finalizado, pero ") +
                     TextoNoGrabadas(3));
        QCOMPARE(m_guion->ultimo().icono(), int(vbExclamation));
    }

    // A key of two columns is looked up as the server compares each: the
    // number by value ("02" is 2), the code by the collation; each stored
    // key met is named at its line, counted when its values differ.
    void catalogoClaveDeDosColumnas()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "DELETE FROM PRACTICA; INSERT INTO PRACTICA (NI_CODPRESTA, VCH_CODPRESTACION, VCH_DESCRIPPRESTACION, "
            "NI_ACTIVO) VALUES (1, 'A', 'x', 1), (2, 'A', 'y', 1), (2, 'b', 'z', 1)")));
        const QString ruta = QDir(Carpeta()).filePath(QStringLiteral("catalogo.txt"));
        Escribir(ruta, {"PRACTICA", "1;A;x;1;\\N", "2;A;otra;1;\\N", "02;B;z;1;\\N", "3;A;nueva;1;\\N"});
        ImportacionNV imp({ruta, m_base->cadenaConexion()});
        QCOMPARE(imp.Ejecutar(), ImportacionNV::Resultado::Terminado);
        QCOMPARE(Fila(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(':', NI_CODPRESTA, VCH_CODPRESTACION, "
                                     "VCH_DESCRIPPRESTACION) ORDER BY NI_CODPRESTA, VCH_CODPRESTACION) FROM PRACTICA")),
                 QStringLiteral("1:A:x,2:A:y,2:b:z,3:A:nueva"));
        // "B" finds "b", but is not what the row holds.
        QCOMPARE(Entradas(imp.RutaLog()),
                 (QStringList{"INSERT: PRACTICA|3;A;nueva;1;\\N",
                              "FILAS OMITIDAS: PRACTICA|Enviadas: 4 - Insertadas: 1 - No guardadas: 3\n"
                              "Linea 2: ya hay una fila con esa clave en la tabla; quedo la que estaba\n"
                              "Linea 3: ya hay una fila con esa clave en la tabla, con otros valores; quedo la que "
                              "estaba\n"
                              "Linea 4: ya hay una fila con esa clave en la tabla, con otros valores; quedo la que "
                              "estaba",
                              "FIN PROCESO|03/08/2007 10:00:05"}));
        QCOMPARE(imp.NoGrabadas(), 2);
    }

    // A run stopped after a section's rows were loaded (the program killed)
    // and then run again ends with the rows of a run that was not stopped;
    // so does a run made twice, whose second log tells what it did: nothing
    // stored again, nothing deactivated again.
    void catalogoCorridaCortada_data()
    {
        QTest::addColumn<QString>("corte"); // the status after which the run stops, or empty
        QTest::newRow("sin corte") << QString();
        QTest::newRow("tras las filas de la primera seccion") << "Insertada Tabla: TIPO_EGRESO";
        QTest::newRow("tras las filas de la segunda seccion") << "Insertada Tabla: TIPO_ATENCION";
    }
    void catalogoCorridaCortada()
    {
        QFETCH(QString, corte);
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("DELETE FROM TIPO_ATENCION; DELETE FROM TIPO_EGRESO;"
                           "INSERT INTO TIPO_ATENCION VALUES (1, 'Uno', 1, NULL);"
                           "INSERT INTO TIPO_EGRESO VALUES (1, 'Alta', 1, NULL), (2, NULL, 1, NULL);")));
        const QString ruta = QDir(Carpeta()).filePath(QStringLiteral("catalogo.txt"));
        Escribir(ruta, {"TIPO_EGRESO", "5;Cinco;1;\\N", "[borrar]5;Cinco;1;", "[borrar]1;Alta;1;", "6;Seis;1;\\N",
                        "TIPO_ATENCION", "[borrar]7;Siete;1;", "7;Siete;1;\\N", "8;Ocho;1;\\N", "[borrar]8;Ocho;1;"});
        struct Corte {};
        ImportacionNV primera({ruta, m_base->cadenaConexion()});
        primera.alAvanzar = [&](const QString &estado) {
            if (estado == corte)
                throw Corte{};
        };
        bool cortada = false;
        try {
            QCOMPARE(primera.Ejecutar(), ImportacionNV::Resultado::Terminado);
        } catch (const Corte &) {
            cortada = true;
        }
        QCOMPARE(cortada, !corte.isEmpty());
        m_guion->limpiar();
        ImportacionNV otra({ruta, m_base->cadenaConexion()});
        QCOMPARE(otra.Ejecutar(), ImportacionNV::Resultado::Terminado);
        const QString filas =
            QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(':', %1, IFNULL(vch_nombre, '<nulo>'), NI_ACTIVO, "
                           "IF(DA_TIMESTAMP IS NULL, NULL, 'baja')) ORDER BY 1) FROM %2");
        QCOMPARE(Fila(filas.arg("id_tipo_egreso", "TIPO_EGRESO")),
                 QStringLiteral("1:Alta:0:baja,2:<nulo>:1,5:Cinco:0:baja,6:Seis:1"));
        QCOMPARE(Fila(filas.arg("id_tipo_atencion", "TIPO_ATENCION")),
                 QStringLiteral("1:Uno:1,7:Siete:1,8:Ocho:0:baja"));
        // The delete line of 7 that its later row gives again is not applied.
        QCOMPARE(m_guion->ultimo().icono(), int(vbExclamation));
        QVERIFY(m_guion->ultimo().texto.contains(TextoNoGrabadas(1)));
        QCOMPARE(Restos(), QStringList{});
        if (!corte.isEmpty())
            return;
        // The second of two whole runs.
        const QString yaEsta =
            QStringLiteral("Linea %1: ya hay una fila con esa clave en la tabla; quedo la que estaba");
        const QString sinFila = QStringLiteral("NO SE ELIMINO|Linea %1: ninguna fila activa de la tabla coincide con "
                                               "la linea\n");
        QCOMPARE(Entradas(otra.RutaLog()),
                 (QStringList{"FILAS OMITIDAS: TIPO_EGRESO|Enviadas: 2 - Insertadas: 0 - No guardadas: 2\n" +
                                  yaEsta.arg(2) + "\n" + yaEsta.arg(5),
                              sinFila.arg(3) + "[borrar]5;Cinco;1;", sinFila.arg(4) + "[borrar]1;Alta;1;",
                              "FILAS OMITIDAS: TIPO_ATENCION|Enviadas: 2 - Insertadas: 0 - No guardadas: 2\n" +
                                  yaEsta.arg(8) + "\n" + yaEsta.arg(9),
                              "NO SE ELIMINO|Linea 7: la linea 8 del archivo vuelve a dar esa fila despues de la baja\n"
                              "[borrar]7;Siete;1;",
                              sinFila.arg(10) + "[borrar]8;Ocho;1;", "FIN PROCESO|03/08/2007 10:00:05"}));
    }

    // Another workstation stores a key of the section between the run's
    // reading of the table's keys and its load: the row the server then
    // leaves out is still named by its line, and the box warns.
    // Two runs in one minute: the second writes a log of its own, and the
    // first run's log stays as that run left it.
    void catalogoDosCorridasEnUnMinuto()
    {
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("DELETE FROM TIPO_EGRESO; INSERT INTO TIPO_EGRESO VALUES (1, 'Alta', 1, NULL);")));
        QDir log(QDir(Carpeta()).filePath(QStringLiteral("ErrLog")));
        for (const QString &f : log.entryList({"IMP-NV-*"}, QDir::Files))
            log.remove(f);
        const QString ruta = QDir(Carpeta()).filePath(QStringLiteral("catalogo.txt"));
        QStringList rutas;
        QList<QStringList> entradas;
        for (const char *archivo : {"TIPO_EGRESO\r\n5;Cinco;1;\\N\r\n", "TIPO_EGRESO\r\n6;Seis;1;\\N\r\n"}) {
            {
                QFile f(ruta);
                QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                f.write(archivo);
            }
            ImportacionNV imp({ruta, m_base->cadenaConexion()});
            QCOMPARE(imp.Ejecutar(), ImportacionNV::Resultado::Terminado);
            rutas << imp.RutaLog();
            entradas << Entradas(imp.RutaLog());
        }
        QCOMPARE(Fila(QStringLiteral("SELECT GROUP_CONCAT(id_tipo_egreso ORDER BY 1) FROM TIPO_EGRESO")),
                 QStringLiteral("1,5,6"));
        QVERIFY(rutas.at(0) != rutas.at(1));
        QVERIFY(rutas.at(1).endsWith(QStringLiteral("-2.LOG")));
        QCOMPARE(log.entryList({"IMP-NV-*"}, QDir::Files).size(), 2);
        QVERIFY(entradas.at(0).contains(QStringLiteral("FIN PROCESO|03/08/2007 10:00:05")));
        QCOMPARE(Entradas(rutas.at(0)), entradas.at(0));
    }

    void catalogoClaveGuardadaPorOtraEstacion()
    {
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("DELETE FROM TIPO_EGRESO; INSERT INTO TIPO_EGRESO VALUES (1, 'Alta', 1, NULL);")));
        const QString ruta = QDir(Carpeta()).filePath(QStringLiteral("catalogo.txt"));
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM TIPO_ATENCION")));
        Escribir(ruta,
                 {"TIPO_ATENCION", "7;Siete;1;\\N", "TIPO_EGRESO", "1;Alta;1;\\N", "9;Nueve;1;\\N", "10;Diez;1;\\N"});
        prueba::OtraEstacion otra(m_base->cadenaConexion(), [](Conexion &con) {
            con.Ejecutar(QStringLiteral("INSERT INTO TIPO_EGRESO VALUES (?, ?, 1, NULL)"), {9, QStringLiteral("Otra")});
            return true;
        });
        ImportacionNV imp({ruta, m_base->cadenaConexion()});
        // Its row is written, not committed, just before the section is read.
        imp.alAvanzar = [&](const QString &estado) {
            if (estado.endsWith(QLatin1String("TIPO_ATENCION")))
                otra.Empezar();
        };
        QCOMPARE(imp.Ejecutar(), ImportacionNV::Resultado::Terminado);
        QVERIFY(otra.Esperar());
        QVERIFY(otra.Confirmo());
        QCOMPARE(
            Fila(
                "SELECT GROUP_CONCAT(CONCAT(id_tipo_egreso, ':', vch_nombre) ORDER BY id_tipo_egreso) FROM TIPO_EGRESO"),
            QStringLiteral("1:Alta,9:Otra,10:Diez"));
        const QStringList e = Entradas(imp.RutaLog());
        QCOMPARE(e.size(), 4);
        QCOMPARE(e.at(2), QStringLiteral("FILAS OMITIDAS: TIPO_EGRESO|Enviadas: 3 - Insertadas: 1 - No guardadas: 2\n"
                                         "Linea 4: Duplicate entry '1' for key 'PRIMARY'\n"
                                         "Linea 5: Duplicate entry '9' for key 'PRIMARY'"));
        QCOMPARE(m_guion->ultimo().texto,
                 QStringLiteral("El proceso de Importacion de Nomenclador y Vademecum ha finalizado, pero %1\r\nEl "
                                "archivo de log es: ")
                         .arg(TextoNoGrabadas(2)) +
                     imp.RutaLog());
        QCOMPARE(Restos(), QStringList{});
    }

    // ---- rows a catalogue's lines name ------------------------------------

    // A line naming a row that is not stored (nor given by an earlier
    // section of the file) is refused and named with its line, field and
    // value, and the box tells of the missing related rows; the rest of the
    // file is stored as it gives it, the stored rows stay.
    void catalogoFilasQueNombranOtras_data()
    {
        QTest::addColumn<QStringList>("archivo");
        QTest::addColumn<QString>("relaciones");
        QTest::addColumn<QStringList>("entradas"); // the log's, FIN PROCESO aside
        QTest::addColumn<QStringList>("faltantes"); // the tables the missing rows' boxes name
        QTest::addColumn<int>("noGrabadas");
        const QString faltaEn = QStringLiteral("El campo %1 (%2) nombra una fila que no esta en la tabla %3: \"%4\"");
        const QString faltanEn =
            QStringLiteral("Los campos %1 (%2) nombran una fila que no esta en la tabla %3: \"%4\"");
        const QString antes = QStringLiteral(" | 900500:1:10 |  | ");

        QTest::newRow("modulo y practica que no estan")
            << QStringList{"REL_PRACTICASXMODULO", "999;420101;1;\\N", "900;420101;1;\\N", "900;999999;1;\\N"}
            << "900:420101,900:660001 | " + antes
            << QStringList{"FILA RECHAZADA: REL_PRACTICASXMODULO|Linea 2: " +
                               faltaEn.arg("1", "ID_MODULO_NOMEN", "MODULO_NOMENCLADOR", "999") +
                               "\n999;420101;1;\\N",
                           "FILA RECHAZADA: REL_PRACTICASXMODULO|Linea 4: " +
                               faltaEn.arg("2", "VCH_CODPRESTACION", "PRACTICA", "999999") + "\n900;999999;1;\\N",
                           "INSERT: REL_PRACTICASXMODULO|900;420101;1;\\N"}
            << QStringList{"REL_PRACTICASXMODULO"} << 2;
        QTest::newRow("medicamento y presentacion que no estan")
            << QStringList{"NMT_MEDICAMENTOSXMONODROGA", "2;999;2;900500;1;\\N", "2;500;2;999;1;\\N",
                           "2;500;2;900500;1;\\N"}
            << "900:660001 | 500:900500" + antes
            << QStringList{"FILA RECHAZADA: NMT_MEDICAMENTOSXMONODROGA|Linea 2: " +
                               faltanEn.arg("1 y 2", "NI_CODPRESTA_MED, VCH_CODPRESTACION_MED", "MEDICAMENTOS",
                                            "2;999") +
                               "\n2;999;2;900500;1;\\N",
                           "FILA RECHAZADA: NMT_MEDICAMENTOSXMONODROGA|Linea 3: " +
                               faltanEn.arg("3 y 4", "NI_CODPRESTA_MONO, VCH_CODPRESTACION_MONO",
                                            "NMT_MED_MONODROGA", "2;999") +
                               "\n2;500;2;999;1;\\N",
                           "INSERT: NMT_MEDICAMENTOSXMONODROGA|2;500;2;900500;1;\\N"}
            << QStringList{"NMT_MEDICAMENTOSXMONODROGA"} << 2;
        QTest::newRow("dadas antes en el archivo, o ninguna")
            << QStringList{"MODULO_NOMENCLADOR", "950;NUEVO;1;1;\\N", "REL_PRACTICASXMODULO", "950;420101;1;\\N",
                           "MONODROGA",          "2;IBUPROFENO;1;\\N", "NMT_MED_MONODROGA",     "2;10;400;2;900400;1;\\N",
                           "\\N;\\N;;2;900401;1;\\N", "PROVINCIA", "7;SIETE;1;\\N", "DEPARTAMENTO", "70;7;SETENTA;1;\\N",
                           "71;\\N;SIN PROVINCIA;1;\\N", "LOCALIDAD", "2000;DOS MIL;70;1;\\N"}
            << "900:660001,950:420101 |  | 900400:2:10,900401:-:-,900500:1:10 | 70:7,71:- | 2000:70"
            << QStringList{"INSERT: MODULO_NOMENCLADOR|950;NUEVO;1;1;\\N",
                           "INSERT: REL_PRACTICASXMODULO|950;420101;1;\\N",
                           "INSERT: MONODROGA|2;IBUPROFENO;1;\\N",
                           "INSERT: NMT_MED_MONODROGA|2;10;400;2;900400;1;\\N\n\\N;\\N;;2;900401;1;\\N",
                           "INSERT: PROVINCIA|7;SIETE;1;\\N",
                           "INSERT: DEPARTAMENTO|70;7;SETENTA;1;\\N\n71;\\N;SIN PROVINCIA;1;\\N",
                           "INSERT: LOCALIDAD|2000;DOS MIL;70;1;\\N"}
            << QStringList{} << 0;
        QTest::newRow("dadas despues en el archivo")
            << QStringList{"REL_PRACTICASXMODULO", "951;420101;1;\\N", "NMT_MED_MONODROGA", "3;99;300;2;900300;1;\\N",
                           "DEPARTAMENTO", "80;8;OCHENTA;1;\\N", "LOCALIDAD", "2001;DOS MIL UNO;80;1;\\N",
                           "MODULO_NOMENCLADOR", "951;OTRO;1;1;\\N", "PROVINCIA", "8;OCHO;1;\\N"}
            << "900:660001 | " + antes
            << QStringList{"FILA RECHAZADA: REL_PRACTICASXMODULO|Linea 2: " +
                               faltaEn.arg("1", "ID_MODULO_NOMEN", "MODULO_NOMENCLADOR", "951") +
                               "\n951;420101;1;\\N",
                           "FILA RECHAZADA: NMT_MED_MONODROGA|Linea 4: " +
                               faltaEn.arg("1", "C_MONODROGA", "MONODROGA", "3") + "; " +
                               faltaEn.arg("2", "C_FORMA_MED", "NMT_FORMA_MED", "99") +
                               "\n3;99;300;2;900300;1;\\N",
                           "FILA RECHAZADA: DEPARTAMENTO|Linea 6: " +
                               faltaEn.arg("2", "id_provincia", "PROVINCIA", "8") + "\n80;8;OCHENTA;1;\\N",
                           "FILA RECHAZADA: LOCALIDAD|Linea 8: " +
                               faltaEn.arg("3", "id_departamento", "DEPARTAMENTO", "80") +
                               "\n2001;DOS MIL UNO;80;1;\\N",
                           "INSERT: MODULO_NOMENCLADOR|951;OTRO;1;1;\\N", "INSERT: PROVINCIA|8;OCHO;1;\\N"}
            << QStringList{"REL_PRACTICASXMODULO", "NMT_MED_MONODROGA", "DEPARTAMENTO", "LOCALIDAD"} << 4;
    }
    void catalogoFilasQueNombranOtras()
    {
        QFETCH(QStringList, archivo);
        QFETCH(QString, relaciones);
        QFETCH(QStringList, entradas);
        QFETCH(QStringList, faltantes);
        QFETCH(int, noGrabadas);
        BaseDeRelaciones();
        const QString ruta = QDir(Carpeta()).filePath(QStringLiteral("catalogo.txt"));
        Escribir(ruta, archivo);
        ImportacionNV imp({ruta, m_base->cadenaConexion()});
        QCOMPARE(imp.Ejecutar(), ImportacionNV::Resultado::Terminado);
        QCOMPARE(Relaciones(), relaciones);
        QCOMPARE(Entradas(imp.RutaLog()), entradas + QStringList{"FIN PROCESO|03/08/2007 10:00:05"});
        QCOMPARE(imp.NoGrabadas(), qint64(noGrabadas));
        QStringList cajas;
        for (const QString &t : faltantes)
            cajas << QStringLiteral("Existen uno o mas datos faltantes en el archivo que impide completar las "
                                    "relaciones de la tabla: ") +
                         t;
        cajas << QStringLiteral("El proceso de Importacion de Nomenclador y Vademecum ha finalizado") +
                     (noGrabadas > 0 ? QStringLiteral(", pero ") + TextoNoGrabadas(noGrabadas) : QString()) +
                     QStringLiteral("\r\nEl archivo de log es: ") + imp.RutaLog();
        QCOMPARE(m_guion->textos(), cajas);
        // The medicine and the module the lines named are as they were.
        QCOMPARE(Fila("SELECT GROUP_CONCAT(CONCAT(vch_codprestacion, ':', vch_nombre)) FROM MEDICAMENTOS"),
                 QStringLiteral("500:DIPIRONA"));
        QCOMPARE(Restos(), QStringList{});
    }

    // Another workstation gives DIPIRONA another code while the catalogue
    // links it to its monodrug, as the medicines' record does: the medicine's
    // row held, the rows naming it counted (none yet), the key changed. The
    // load waits for it and then refuses the link, which would name a code
    // that no longer exists.
    void catalogoMedicamentoRecodificadoEnOtraEstacion()
    {
        BaseDeRelaciones();
        const QString ruta = QDir(Carpeta()).filePath(QStringLiteral("catalogo.txt"));
        Escribir(ruta, {"NMT_MEDICAMENTOSXMONODROGA", "2;500;2;900500;1;\\N"});
        prueba::OtraEstacion otra(m_base->cadenaConexion(), [](Conexion &con) {
            con.Execute(QStringLiteral("SELECT 1 FROM MEDICAMENTOS WHERE ni_codpresta = 2 AND vch_codprestacion = "
                                       "'500' FOR UPDATE"));
            if (con.PrimerValor(QStringLiteral("SELECT COUNT(*) FROM NMT_MEDICAMENTOSXMONODROGA WHERE "
                                               "NI_CODPRESTA_MED = 2 AND VCH_CODPRESTACION_MED = '500'"))
                    .toLongLong() > 0)
                return false;
            con.Ejecutar(QStringLiteral("UPDATE MEDICAMENTOS SET vch_codprestacion = '501' WHERE ni_codpresta = 2 "
                                        "AND vch_codprestacion = '500'"));
            return true;
        });
        otra.Empezar();
        ImportacionNV imp({ruta, m_base->cadenaConexion()});
        QCOMPARE(imp.Ejecutar(), ImportacionNV::Resultado::Terminado);
        QVERIFY(otra.Esperar());
        QVERIFY(otra.Confirmo());
        QCOMPARE(Fila("SELECT GROUP_CONCAT(vch_codprestacion) FROM MEDICAMENTOS"), QStringLiteral("501"));
        QCOMPARE(Fila("SELECT COUNT(*) FROM NMT_MEDICAMENTOSXMONODROGA"), QStringLiteral("0"));
        QCOMPARE(Entradas(imp.RutaLog()),
                 (QStringList{"FILA RECHAZADA: NMT_MEDICAMENTOSXMONODROGA|Linea 2: Los campos 1 y 2 "
                              "(NI_CODPRESTA_MED, VCH_CODPRESTACION_MED) nombran una fila que no esta en la tabla "
                              "MEDICAMENTOS: \"2;500\"\n2;500;2;900500;1;\\N",
                              "FIN PROCESO|03/08/2007 10:00:05"}));
        QCOMPARE(m_guion->textos().value(0),
                 QStringLiteral("Existen uno o mas datos faltantes en el archivo que impide completar las relaciones "
                                "de la tabla: NMT_MEDICAMENTOSXMONODROGA"));
        QCOMPARE(imp.NoGrabadas(), qint64(1));
    }

    // Another workstation holds what a piece's load needs past the server's
    // lock wait: the key lock of the table, a row the piece names, a row it
    // writes (inserted, not committed). Let go once, the load runs again as
    // any save does, with the waiting text, and stores the piece once; its
    // lines are logged once (one refused for the province it names, one left
    // out for its stored key), the rows stored before stay. Held to the end,
    // the run stops at the piece after the runner's box, which no lock of the
    // load outlives, and names its lines as not imported.
    void catalogoCargaTrasBloqueo_data()
    {
        QTest::addColumn<QString>("retenido");
        QTest::addColumn<bool>("suelta");
        QTest::newRow("clave de la tabla") << "clave" << true;
        QTest::newRow("fila nombrada") << "provincia" << true;
        QTest::newRow("fila que la carga escribe") << "fila" << true;
        QTest::newRow("clave de la tabla hasta el final") << "clave" << false;
    }
    void catalogoCargaTrasBloqueo()
    {
        QFETCH(QString, retenido);
        QFETCH(bool, suelta);
        BaseDeRelaciones();
        QVERIFY(m_base->ejecutarSql(QStringLiteral("INSERT INTO PROVINCIA VALUES (7, 'SIETE', 1, NULL);"
                                                   "INSERT INTO DEPARTAMENTO VALUES (70, 7, 'SETENTA', 1, NULL);")));
        const QString ruta = QDir(Carpeta()).filePath(QStringLiteral("catalogo.txt"));
        Escribir(ruta, {"DEPARTAMENTO", "70;7;SETENTA;1;\\N", "71;7;SETENTA Y UNO;1;\\N", "72;9;SIN PROVINCIA;1;\\N",
                        "73;7;SETENTA Y TRES;1;\\N"});
        OtraConexionRetiene retiene(m_base->cadenaConexion());
        QVERIFY2(retiene.espera.ok(), qPrintable(retiene.espera.error()));
        if (retenido == QLatin1String("clave"))
            retiene.otra->BloquearClaves({QStringLiteral("DEPARTAMENTO")});
        else if (retenido == QLatin1String("provincia"))
            retiene.otra->Execute(QStringLiteral("SELECT 1 FROM PROVINCIA WHERE id_provincia = 7 FOR UPDATE"));
        else
            retiene.otra->Ejecutar(
                QStringLiteral("INSERT INTO DEPARTAMENTO VALUES (73, 7, 'DE OTRA ESTACION', 1, NULL)"));
        int soltada = 0;
        m_guion->alEsperar = [&](const QString &texto) {
            if (suelta && texto == TextoEsperaGuardado() && retiene.reteniendo) {
                retiene.reteniendo.reset(); // rolled back
                ++soltada;
            }
        };
        // What each box finds: the province the piece names, which the
        // load holds to its end, free again.
        auto mirar = AbrirConexion(m_base->cadenaConexion());
        QStringList provinciaEnCaja;
        m_guion->alMostrar = [&](const Mensaje &) {
            try {
                mirar->Execute(QStringLiteral("SELECT 1 FROM PROVINCIA WHERE id_provincia = 7 FOR UPDATE NOWAIT"));
                provinciaEnCaja << QStringLiteral("libre");
            } catch (const ErrorVrd &e) {
                provinciaEnCaja << e.descripcion;
            }
        };
        const auto sinGuion = qScopeGuard([this] {
            m_guion->alEsperar = {};
            m_guion->alMostrar = {};
        });
        ImportacionNV imp({ruta, m_base->cadenaConexion()});
        std::optional<ErrorVrd> error;
        try {
            QCOMPARE(imp.Ejecutar(), ImportacionNV::Resultado::Terminado);
        } catch (const ErrorVrd &e) {
            error = e;
        }
        retiene.reteniendo.reset();
        qInfo().noquote() << "boxes:" << m_guion->textos().join(QStringLiteral(" // ")) << "/ log:"
                          << Entradas(imp.RutaLog()).join(QStringLiteral(" // "));
        QVERIFY(m_guion->esperas().contains(TextoEsperaGuardado()));
        QCOMPARE(provinciaEnCaja, QStringList(m_guion->cantidad(), QStringLiteral("libre")));
        const QString faltante =
            QStringLiteral("FILA RECHAZADA: DEPARTAMENTO|Linea 4: El campo 2 (id_provincia) nombra una fila que no "
                           "esta en la tabla PROVINCIA: \"9\"\n72;9;SIN PROVINCIA;1;\\N");
        if (!suelta) {
            QVERIFY(error.has_value());
            QCOMPARE(Relaciones(), QStringLiteral("900:660001 |  | 900500:1:10 | 70:7 | "));
            const QStringList e = Entradas(imp.RutaLog());
            QCOMPARE(e.value(0), QStringLiteral("IMPORTACION DETENIDA|Lineas 2 a 5: se grababan juntas y no se "
                                                "importaron (El servidor no guardó los registros (vea el mensaje "
                                                "anterior))"));
            QVERIFY2(e.value(1).startsWith(QLatin1String("ERROR GENERAL|")), qPrintable(e.join(" // ")));
            QCOMPARE(imp.NoGrabadas(), qint64(4));
            QCOMPARE(m_guion->cantidad(), 2); // the runner's, then the run's
            QCOMPARE(Restos(), QStringList{});
            return;
        }
        QVERIFY(!error.has_value());
        QCOMPARE(soltada, 1);
        QCOMPARE(Relaciones(), QStringLiteral("900:660001 |  | 900500:1:10 | 70:7,71:7,73:7 | "));
        QCOMPARE(Fila(QStringLiteral("SELECT GROUP_CONCAT(descripcion ORDER BY 1) FROM DEPARTAMENTO")),
                 QStringLiteral("SETENTA,SETENTA Y TRES,SETENTA Y UNO"));
        QCOMPARE(Entradas(imp.RutaLog()),
                 (QStringList{faltante, "INSERT: DEPARTAMENTO|71;7;SETENTA Y UNO;1;\\N\n73;7;SETENTA Y TRES;1;\\N",
                              "FILAS OMITIDAS: DEPARTAMENTO|Enviadas: 3 - Insertadas: 2 - No guardadas: 1\nLinea 2: "
                              "ya hay una fila con esa clave en la tabla; quedo la que estaba",
                              "FIN PROCESO|03/08/2007 10:00:05"}));
        QCOMPARE(imp.NoGrabadas(), qint64(1));
        QCOMPARE(m_guion->textos(),
                 (QStringList{QStringLiteral("Existen uno o mas datos faltantes en el archivo que impide completar "
                                             "las relaciones de la tabla: DEPARTAMENTO"),
                              QStringLiteral("El proceso de Importacion de Nomenclador y Vademecum ha finalizado, "
                                             "pero ") +
                                  TextoNoGrabadas(1) + QStringLiteral("\r\nEl archivo de log es: ") + imp.RutaLog()}));
        QCOMPARE(Restos(), QStringList{});
    }

    void ventanaCatalogo()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM TIPO_EGRESO")));
        const QString ruta = QDir(Carpeta()).filePath(QStringLiteral("catalogo.txt"));
        Escribir(ruta, {"TIPO_EGRESO", "4;Cuatro;1;\\N"});
        const auto anterior =
            InstalarDialogoArchivo([&](QWidget *, const QString &, const QString &, const QString &) { return ruta; });
        QVERIFY(AbrirDesdeRegistro("FrmImpoNV"));
        auto *v = qobject_cast<FrmImpoNV *>(VentanaPorNombre(QStringLiteral("FrmImpoNV")));
        QVERIFY(v);
        QVERIFY(v->PgBar->isHidden());
        // What the window shows while the run waits after a table: the table,
        // how far the file is read, and that it waits.
        QStringList enEspera;
        Reloj mirado = InstalarReloj({});
        Reloj reloj = mirado;
        reloj.dormir = [&](int paso) {
            const QString visto = v->Label2->text() + QLatin1Char('|') + QString::number(v->PgBar->value());
            if (!enEspera.contains(visto))
                enEspera << visto;
            mirado.dormir(paso);
        };
        InstalarReloj(reloj);
        v->cmdAceptar->click();
        InstalarReloj(mirado);
        QCOMPARE(enEspera, (QStringList{"Insertada Tabla: TIPO_EGRESO - esperando 5 s|19",
                                        "Insertada Tabla: TIPO_EGRESO - esperando 4 s|19",
                                        "Insertada Tabla: TIPO_EGRESO - esperando 3 s|19",
                                        "Insertada Tabla: TIPO_EGRESO - esperando 2 s|19",
                                        "Insertada Tabla: TIPO_EGRESO - esperando 1 s|19"}));
        QCOMPARE(Fila("SELECT COUNT(*) FROM TIPO_EGRESO"), QStringLiteral("1"));
        QVERIFY(v->cmdAceptar->isEnabled());
        QVERIFY(!v->PgBar->isHidden());
        QCOMPARE(v->PgBar->value(), 20);
        v->cmdCancelar->click();
        prueba::Vaciar();
        InstalarDialogoArchivo(anterior);
    }

private:
    static bool AbrirDesdeRegistro(const char *nombre)
    {
        VentanaMdi *v = VentanaPorNombre(QString::fromLatin1(nombre));
        return v && v->Cargar() && v->Show();
    }

private:
    // The rows of the small files above, in named groups.

    static void filasCatalogoSeccionesYClaves(const QString &antes, const QString &x60, const QString &repetida, const QString &repetidaEnArchivo, const QString &otros)
    {
        QTest::newRow("linea vacia dentro de una seccion")
            << Ansi({"TIPO_EGRESO", "5;Cinco;1;\\N", "", " \t", "6;Seis;1;\\N", "[borrar]1;Alta;1;", "TIPO_ATENCION",
                     "", "7;Siete;1;\\N"})
            << "1:Alta:0:baja,2:<nulo>:1,5:Cinco:1,6:Seis:1"
            << "1:Uno:1,7:Siete:1"
            << QStringList{"INSERT: TIPO_EGRESO|5;Cinco;1;\\N\n6;Seis;1;\\N", "Se elimino:|***  *** [borrar]1;Alta;1;",
                           "INSERT: TIPO_ATENCION|7;Siete;1;\\N"}
            << "fin";
        QTest::newRow("filas antes de la primera tabla")
            << Ansi({"", "9;Antes;1;\\N", "[borrar]1;Alta;1;", "TIPO_EGRESO", "5;Cinco;1;\\N"}) << antes + ",5:Cinco:1"
            << "1:Uno:1"
            << QStringList{"LINEA NO LEIDA|Linea 2: no hay una linea con el nombre de una tabla antes de ella\n9;Antes;1;\\N",
                           "LINEA NO LEIDA|Linea 3: no hay una linea con el nombre de una tabla antes de ella\n[borrar]1;Alta;1;",
                           "INSERT: TIPO_EGRESO|5;Cinco;1;\\N"}
            << "aviso 2";
        QTest::newRow("campos de mas y de menos")
            << Ansi({"TIPO_EGRESO", "8;Dos;campos;de;mas;1;2024-01-01", "9;corto", "5;Cinco;1;\\N", "6;Seis;1;\\N;"})
            << antes + ",5:Cinco:1"
            << "1:Uno:1"
            << QStringList{"FILA RECHAZADA: TIPO_EGRESO|Linea 2: Cantidad de campos incorrecta: 7 campos, la tabla "
                           "TIPO_EGRESO tiene 4\n8;Dos;campos;de;mas;1;2024-01-01",
                           "FILA RECHAZADA: TIPO_EGRESO|Linea 3: Cantidad de campos incorrecta: 2 campos, la tabla "
                           "TIPO_EGRESO tiene 4\n9;corto",
                           "FILA RECHAZADA: TIPO_EGRESO|Linea 5: Cantidad de campos incorrecta: 5 campos, la tabla "
                           "TIPO_EGRESO tiene 4\n6;Seis;1;\\N;",
                           "INSERT: TIPO_EGRESO|5;Cinco;1;\\N"}
            << "aviso 3";
        QTest::newRow("texto mas largo que su columna")
            << Ansi({"TIPO_EGRESO", "5;" + x60 + "y;1;\\N", "6;" + x60 + ";1;\\N", "7;" + x60 + "   ;1;\\N"})
            << antes + ",6:" + x60 + ":1,7:" + x60 + ":1"
            << "1:Uno:1"
            << QStringList{"FILA RECHAZADA: TIPO_EGRESO|Linea 2: El campo 2 (vch_nombre) tiene 61 caracteres, la "
                           "columna admite 60\n5;" +
                               x60 + "y;1;\\N",
                           "INSERT: TIPO_EGRESO|6;" + x60 + ";1;\\N\n7;" + x60 + "   ;1;\\N"}
            << "aviso 1";
        // "\N" names a NULL: row 1, whose name is not NULL, stays active,
        // and the box says so.
        QTest::newRow("baja con \\N") << Ansi({"TIPO_EGRESO", "[borrar]1;\\N;1;", "[borrar]2;\\N;1;"})
                                      << "1:Alta:1,2:<nulo>:0:baja"
                                      << "1:Uno:1"
                                      << QStringList{"NO SE ELIMINO|Linea 2: la fila de esa clave sigue activa: sus "
                                                     "valores no son los de la linea\n[borrar]1;\\N;1;",
                                                     "Se elimino:|***  *** [borrar]2;\\N;1;"}
                                      << "aviso 1";
        QTest::newRow("tabla con tabulacion al final")
            << Ansi({"TIPO_EGRESO\t", "5;Cinco;1;\\N"}) << antes + ",5:Cinco:1"
            << "1:Uno:1" << QStringList{"INSERT: TIPO_EGRESO\t|5;Cinco;1;\\N"} << "fin";
        QTest::newRow("NUL y salto de pagina en un campo")
            << Ansi({"TIPO_EGRESO", QStringLiteral("5;PEREZ") + QChar(0) + "MARIA;1;\\N", "[borrar]1;Al\fta;1;",
                     "6;Seis;1;\\N", "[borrar]2;\\N;1;\x01"})
            << "1:Alta:1,2:<nulo>:1,6:Seis:1"
            << "1:Uno:1"
            << QStringList{"FILA RECHAZADA: TIPO_EGRESO|Linea 2: Caracter de control NUL (código 0) en el campo 2\n"
                           "5;PEREZ?MARIA;1;\\N",
                           "FILA RECHAZADA: TIPO_EGRESO|Linea 3: Caracter de control código 12 en el campo 2\n"
                           "[borrar]1;Al?ta;1;",
                           "FILA RECHAZADA: TIPO_EGRESO|Linea 5: Caracter de control código 1 en el campo 4\n"
                           "[borrar]2;\\N;1;?",
                           "INSERT: TIPO_EGRESO|6;Seis;1;\\N"}
            << "aviso 3";
        // The server's own outcome of a load it leaves out, named by line:
        // keys equal as the server compares them (a number by value, a text
        // whatever its case and trailing blanks).
        QTest::newRow("filas que el servidor deja")
            << Ansi({"TIPO_EGRESO", "1;Repetida;1;\\N", "05;Cinco;1;\\N", "5;Otra;1;\\N", "6;Seis;1;\\N", "TIPO_DOC",
                     "dni;Otro;1;\\N", "DNI ;Otro;1;\\N"})
            << antes + ",5:Cinco:1,6:Seis:1"
            << "1:Uno:1"
            << QStringList{"INSERT: TIPO_EGRESO|05;Cinco;1;\\N\n6;Seis;1;\\N",
                           "FILAS OMITIDAS: TIPO_EGRESO|Enviadas: 4 - Insertadas: 2 - No guardadas: 2\n" +
                               otros.arg(2) + "\n" + repetidaEnArchivo.arg(4).arg(3),
                           "FILAS OMITIDAS: TIPO_DOC|Enviadas: 2 - Insertadas: 0 - No guardadas: 2\n" + otros.arg(7) +
                               "\n" + otros.arg(8)}
            << "aviso 4";
        // A key the file gives twice: the later line is not stored, and the
        // box says so; a key the table holds is the catalogue's own resend.
        QTest::newRow("clave repetida en el archivo")
            << Ansi({"TIPO_EGRESO", "1;Alta;1;\\N", "5;Cinco;1;\\N", "5;Otra;1;\\N"}) << antes + ",5:Cinco:1"
            << "1:Uno:1"
            << QStringList{"INSERT: TIPO_EGRESO|5;Cinco;1;\\N",
                           "FILAS OMITIDAS: TIPO_EGRESO|Enviadas: 3 - Insertadas: 1 - No guardadas: 2\n" +
                               repetida.arg(2) + "\n" + repetidaEnArchivo.arg(4).arg(3)}
            << "aviso 1";
        QTest::newRow("clave repetida en otra seccion de la tabla")
            << Ansi({"TIPO_EGRESO", "5;Cinco;1;\\N", "TIPO_ATENCION", "7;Siete;1;\\N", "TIPO_EGRESO", "5;Otra;1;\\N",
                     "6;Seis;1;\\N"})
            << antes + ",5:Cinco:1,6:Seis:1"
            << "1:Uno:1,7:Siete:1"
            << QStringList{"INSERT: TIPO_EGRESO|5;Cinco;1;\\N", "INSERT: TIPO_ATENCION|7;Siete;1;\\N",
                           "INSERT: TIPO_EGRESO|6;Seis;1;\\N",
                           "FILAS OMITIDAS: TIPO_EGRESO|Enviadas: 2 - Insertadas: 1 - No guardadas: 1\n" +
                               repetidaEnArchivo.arg(6).arg(2)}
            << "aviso 1";
        // The same rows resent, numbers written otherwise and blanks after a
        // text included.
        QTest::newRow("clave reenviada")
            << Ansi({"TIPO_EGRESO", "01;Alta ; +1 ;\\N", "5;Cinco;1;\\N", "2;\\N;1;\\N"}) << antes + ",5:Cinco:1"
            << "1:Uno:1"
            << QStringList{"INSERT: TIPO_EGRESO|5;Cinco;1;\\N",
                           "FILAS OMITIDAS: TIPO_EGRESO|Enviadas: 3 - Insertadas: 1 - No guardadas: 2\n" +
                               repetida.arg(2) + "\n" + repetida.arg(4)}
            << "fin";
    }

    static void filasCatalogoValoresYBajas(const QString &antes, const QString &repetida)
    {
        // A key the server would store changed (cut to its range, a text
        // read as 0, NULL made 0 or empty) is refused at its line.
        const QString entero = QStringLiteral("no es un numero entero entre -2147483648 y 2147483647");
        QTest::newRow("clave que el servidor cambiaria")
            << Ansi({"TIPO_EGRESO", "3000000000;Grande;1;\\N", "abc;Letras;1;\\N", "\\N;Nula;1;\\N", ";Vacia;1;\\N",
                     "-2147483648;Minima;1;\\N", "TIPO_DOC", "\\N;Nulo;1;\\N"})
            << "-2147483648:Minima:1," + antes << "1:Uno:1"
            << QStringList{"FILA RECHAZADA: TIPO_EGRESO|Linea 2: El campo 1 (id_tipo_egreso) no guarda \"3000000000\" "
                           "tal cual: " +
                               entero + "\n3000000000;Grande;1;\\N",
                           "FILA RECHAZADA: TIPO_EGRESO|Linea 3: El campo 1 (id_tipo_egreso) no guarda \"abc\" tal "
                           "cual: " +
                               entero + "\nabc;Letras;1;\\N",
                           "FILA RECHAZADA: TIPO_EGRESO|Linea 4: El campo 1 (id_tipo_egreso) no puede ser nulo\n"
                           "\\N;Nula;1;\\N",
                           "FILA RECHAZADA: TIPO_EGRESO|Linea 5: El campo 1 (id_tipo_egreso) no guarda \"\" tal cual: " +
                               entero + "\n;Vacia;1;\\N",
                           "INSERT: TIPO_EGRESO|-2147483648;Minima;1;\\N",
                           "FILA RECHAZADA: TIPO_DOC|Linea 8: El campo 1 (id_tipo_documento) no puede ser nulo\n"
                           "\\N;Nulo;1;\\N"}
            << "aviso 5";
        // A text key given empty or blanks only would be a row no picker can
        // show: refused at its line, its value quoted.
        QTest::newRow("clave de texto en blanco")
            << Ansi({"TIPO_DOC", "   ;Blancos;1;\\N", ";Vacia;1;\\N", "TIPO_EGRESO", "5;Cinco;1;\\N"})
            << antes + ",5:Cinco:1" << "1:Uno:1"
            << QStringList{"FILA RECHAZADA: TIPO_DOC|Linea 2: El campo 1 (id_tipo_documento) no puede estar en "
                           "blanco: \"   \"\n   ;Blancos;1;\\N",
                           "FILA RECHAZADA: TIPO_DOC|Linea 3: El campo 1 (id_tipo_documento) no puede estar en "
                           "blanco: \"\"\n;Vacia;1;\\N",
                           "INSERT: TIPO_EGRESO|5;Cinco;1;\\N"}
            << "aviso 2";
        // Any other value the server would store changed, judged by its
        // column's type: a text in a number, a decimal comma, a number past
        // a TINYINT's range, NULL where the column takes none, an impossible
        // or otherwise written date; a delete line's values too (2,5 would
        // deactivate row 2). Blanks around a number, a leap day and the
        // type's end pass.
        const QString activo = QStringLiteral("FILA RECHAZADA: TIPO_EGRESO|Linea %1: El campo 3 (NI_ACTIVO) ");
        const QString tinyint = QStringLiteral(" tal cual: no es un numero entero entre -128 y 127\n");
        const QString fecha = QStringLiteral("FILA RECHAZADA: TIPO_EGRESO|Linea %1: El campo 4 (DA_TIMESTAMP) no "
                                             "guarda \"%2\" tal cual: no es una fecha valida aaaa-mm-dd\n");
        QTest::newRow("valores que el servidor cambiaria")
            << Ansi({"TIPO_EGRESO", "5;Cinco;abc;\\N", "6;Seis;2,5;\\N", "7;Siete;1;2020-02-30", "8;Ocho;\\N;\\N",
                     "9;Nueve;300;\\N", "10;Diez; 1 ;2020-02-29", "11;Once;1;29/02/2020", "[borrar]2,5;x;1;",
                     "12;Doce;-128;\\N"})
            << "1:Alta:1,10:Diez:1:baja,12:Doce:-128,2:<nulo>:1"
            << "1:Uno:1"
            << QStringList{activo.arg(2) + "no guarda \"abc\"" + tinyint + "5;Cinco;abc;\\N",
                           activo.arg(3) + "no guarda \"2,5\"" + tinyint + "6;Seis;2,5;\\N",
                           fecha.arg(4).arg("2020-02-30") + "7;Siete;1;2020-02-30",
                           activo.arg(5) + "no puede ser nulo\n8;Ocho;\\N;\\N",
                           activo.arg(6) + "no guarda \"300\"" + tinyint + "9;Nueve;300;\\N",
                           fecha.arg(8).arg("29/02/2020") + "11;Once;1;29/02/2020",
                           "FILA RECHAZADA: TIPO_EGRESO|Linea 9: El campo 1 (id_tipo_egreso) no guarda \"2,5\" tal "
                           "cual: " +
                               entero + "\n[borrar]2,5;x;1;",
                           "INSERT: TIPO_EGRESO|10;Diez; 1 ;2020-02-29\n12;Doce;-128;\\N"}
            << "aviso 7";
        // A section's delete lines take effect after its rows: the file's
        // last word on a row holds. A delete line that a later row line
        // gives again, or that matches no active row, changes nothing and
        // says so with its line; neither loses anything of the file.
        const QString sinFila = QStringLiteral("NO SE ELIMINO|Linea %1: ninguna fila activa de la tabla coincide con "
                                               "la linea\n");
        const QString vuelve = QStringLiteral("NO SE ELIMINO|Linea %1: la linea %2 del archivo vuelve a dar esa fila "
                                              "despues de la baja\n");
        QTest::newRow("alta y luego baja")
            << Ansi({"TIPO_EGRESO", "5;Cinco;1;\\N", "[borrar]5;Cinco;1;"}) << antes + ",5:Cinco:0:baja"
            << "1:Uno:1" << QStringList{"INSERT: TIPO_EGRESO|5;Cinco;1;\\N", "Se elimino:|***  *** [borrar]5;Cinco;1;"}
            << "fin";
        QTest::newRow("baja y luego alta")
            << Ansi({"TIPO_EGRESO", "[borrar]5;Cinco;1;", "5;Cinco;1;\\N", "[borrar]1;Alta;1;", "1;Alta;1;\\N",
                     "[borrar]2;\\N;1;"})
            << "1:Alta:1,2:<nulo>:0:baja,5:Cinco:1"
            << "1:Uno:1"
            << QStringList{"INSERT: TIPO_EGRESO|5;Cinco;1;\\N",
                           "FILAS OMITIDAS: TIPO_EGRESO|Enviadas: 2 - Insertadas: 1 - No guardadas: 1\n" +
                               repetida.arg(5),
                           vuelve.arg(2).arg(3) + "[borrar]5;Cinco;1;", vuelve.arg(4).arg(5) + "[borrar]1;Alta;1;",
                           "Se elimino:|***  *** [borrar]2;\\N;1;"}
            << "aviso 2";
        QTest::newRow("baja que no encuentra la fila")
            << Ansi({"TIPO_EGRESO", "[borrar]9;Nueve;1;", "TIPO_ATENCION", "[borrar]1;Uno;1;", "[borrar]1;Uno;1;"})
            << antes << "1:Uno:0:baja"
            << QStringList{sinFila.arg(2) + "[borrar]9;Nueve;1;", "Se elimino:|***  *** [borrar]1;Uno;1;",
                           sinFila.arg(5) + "[borrar]1;Uno;1;"}
            << "fin";
    }

    static void filasCatalogoReenviosYArchivos(const QString &antes, const QString &repetida, const QString &otros)
    {
        // A delete line that names a row the table holds active with other
        // values (another workstation renamed it) leaves it active: the
        // file's word did not hold, and the box says so.
        QTest::newRow("baja de una fila activa con otros valores")
            << Ansi({"TIPO_EGRESO", "[borrar]1;Otra;1;", "[borrar]2;\\N;1;"}) << "1:Alta:1,2:<nulo>:0:baja"
            << "1:Uno:1"
            << QStringList{"NO SE ELIMINO|Linea 2: la fila de esa clave sigue activa: sus valores no son los de la "
                           "linea\n[borrar]1;Otra;1;",
                           "Se elimino:|***  *** [borrar]2;\\N;1;"}
            << "aviso 1";
        // A delete line gives every column or every one but the last; with
        // more or fewer values it is refused as a row line is.
        QTest::newRow("baja con campos de mas o de menos")
            << Ansi({"TIPO_EGRESO", "[borrar]1;Alta;1;;x", "[borrar]1;Alta", "[borrar]2;\\N;1"})
            << "1:Alta:1,2:<nulo>:0:baja"
            << "1:Uno:1"
            << QStringList{"FILA RECHAZADA: TIPO_EGRESO|Linea 2: Cantidad de campos incorrecta: 5 campos, la tabla "
                           "TIPO_EGRESO tiene 4\n[borrar]1;Alta;1;;x",
                           "FILA RECHAZADA: TIPO_EGRESO|Linea 3: Cantidad de campos incorrecta: 2 campos, la tabla "
                           "TIPO_EGRESO tiene 4\n[borrar]1;Alta",
                           "Se elimino:|***  *** [borrar]2;\\N;1"}
            << "aviso 2";
        // A row the table holds under the same key with other values (a new
        // name, or deactivated by an earlier delete line) is left as it
        // stands, as the bulk load does: the file's values were not stored,
        // and the box says so. The same row resent is no news.
        QTest::newRow("clave reenviada con otros valores")
            << Ansi({"TIPO_EGRESO", "1;Renombrada;1;\\N", "2;\\N;1;\\N", "TIPO_ATENCION", "[borrar]1;Uno;1;",
                     "TIPO_ATENCION", "1;Uno;1;\\N"})
            << antes << "1:Uno:0:baja"
            << QStringList{"FILAS OMITIDAS: TIPO_EGRESO|Enviadas: 2 - Insertadas: 0 - No guardadas: 2\n" +
                               otros.arg(2) + "\n" + repetida.arg(3),
                           "Se elimino:|***  *** [borrar]1;Uno;1;",
                           "FILAS OMITIDAS: TIPO_ATENCION|Enviadas: 1 - Insertadas: 0 - No guardadas: 1\n" +
                               otros.arg(7)}
            << "aviso 2";
        // Line ends of every kind, a table named twice, quotes kept as
        // text, windows-1252's letters among 0x80 to 0x9F (the bytes it
        // leaves without a letter are control characters, refused as such),
        // a last line without its end.
        QTest::newRow("fines de linea mezclados y bytes altos")
            << QByteArray("TIPO_EGRESO\r5;\"Cinco\";1;\\N\n6;\x80\x8A\x9F;1;\\N\r\n\r\nTIPO_EGRESO\r\n7;Siete;1;\\N")
            << antes + ",5:\"Cinco\":1,6:" + QStringLiteral("\u20AC\u0160\u0178") + ":1,7:Siete:1"
            << "1:Uno:1"
            << QStringList{"INSERT: TIPO_EGRESO|5;\"Cinco\";1;\\N\n6;" + QStringLiteral("\u20AC\u0160\u0178") +
                               ";1;\\N",
                           "INSERT: TIPO_EGRESO|7;Siete;1;\\N"}
            << "fin";
        // A name the server would not take for the table: the run ends
        // before its rows, and says which lines it left.
        QTest::newRow("tabla con NBSP")
            << Ansi({"TIPO_ATENCION", "7;Siete;1;\\N", QStringLiteral("TIPO_EGRESO") + QChar(0xA0), "5;Cinco;1;\\N",
                     "6;Seis;1;\\N"})
            << antes << "1:Uno:1,7:Siete:1"
            << QStringList{"INSERT: TIPO_ATENCION|7;Siete;1;\\N",
                           "LINEAS NO LEIDAS|El proceso se detuvo: no se importaron las lineas 4 a 5 del archivo",
                           "ERROR GENERAL|Se ha producido un fallo GENERAL en la operacion! 03/08/2007 10:00:05",
                           "ERROR GENERAL|Descripcion: ",
                           QStringLiteral("ERROR GENERAL|%1---Table 'TIPO_EGRESO\u00A0' doesn't exist (linea 3)")
                               .arg(NumeroErrorDesdeServidor(1146)),
                           "ERROR GENERAL|*** EOF ***"}
            << "falla";
        QTest::newRow("archivo en UTF-8")
            << QStringLiteral("TIPO_EGRESO\r\n5;Ñandú;1;\\N\r\n[borrar]1;Alta;1;\r\n").toUtf8() << antes << "1:Uno:1"
            << QStringList{} << MensajeArchivoNoWindows1252(QStringLiteral("catalogo.txt"));
    }

    static void filasRollsPersonasGuardadas(const QString &personaGuardada, const QString &guardado, const QString &difiere)
    {
        LineaRoll otraPersona;
        otraPersona.beneficio = "ABC000000001";
        otraPersona.nombre = "OTRA PERSONA";
        otraPersona.documento = "99999999";
        otraPersona.sexo = "F";
        LineaRoll otraVez = otraPersona;
        otraVez.beneficio = "150000000013";
        LineaRoll primeraVez = otraVez;
        primeraVez.nombre = "PRIMERA";
        primeraVez.documento = "11111111";
        primeraVez.sexo = "M";
        QTest::newRow("otra persona")
            << guardado.arg(5) << QStringList{otraPersona.Texto(), primeraVez.Texto(), otraVez.Texto()}
            << QStringList{difiere.arg("apellido_nombre \"OTRA PERSONA\" (guardado \"GUARDADO\"), nro_documento "
                                       "\"99999999\" (guardado \"12345678\"), sexo \"F\" (guardado \"M\")"),
                           difiere.arg("apellido_nombre \"OTRA PERSONA\" (guardado \"PRIMERA\"), nro_documento "
                                       "\"99999999\" (guardado \"11111111\"), sexo \"F\" (guardado \"M\")")}
            << QStringList{"B|150000000013|1|OTRA PERSONA", "B|ABC000000001|1|OTRA PERSONA", personaGuardada,
                           "P|2|PRIMERA|SAN MARTIN|01144445555|1", FilaAfiliado("150000000013", "00", 2),
                           FilaAfiliado("ABC000000001", "00", 1)};

        // A line the server refuses, then a good line of the same beneficiary.
        LineaRoll titular, malo, bueno, otro;
        titular.nombre = "TITULAR";
        malo.parentesco = bueno.parentesco = "01";
        malo.nombre = "MALO";
        malo.sucursal = "";
        bueno.nombre = "BUENO";
        otro.beneficio = "150000000013";
        otro.nombre = "OTRO";
        QTest::newRow("rechazada y luego buena")
            << QString() << QStringList{titular.Texto(), malo.Texto(), bueno.Texto(), otro.Texto()}
            << QStringList{"Error de Insercion de en AFILIADO (campo sucursal: \"\")"}
            << QStringList{"B|150000000005|1|BUENO",
                           "B|150000000013|1|OTRO",
                           FilaPersona(1, "TITULAR"),
                           FilaPersona(2, "BUENO"),
                           FilaPersona(3, "OTRO"),
                           FilaAfiliado("150000000005", "00", 1),
                           FilaAfiliado("150000000005", "01", 2),
                           FilaAfiliado("150000000013", "00", 3)};

        // A good line, its beneficiary again with a value the server refuses,
        // and again with a good change.
        LineaRoll primero, agencia, sucursal;
        agencia.agencia = "AB";
        sucursal.sucursal = "07";
        QTest::newRow("buena, rechazada, cambio")
            << QString() << QStringList{primero.Texto(), agencia.Texto(), sucursal.Texto()}
            << QStringList{"Error de Modif.en afiliado*"}
            << QStringList{"B|150000000005|1|PEREZ JUAN", FilaPersona(1, "PEREZ JUAN"), FilaAfiliado("150000000005", "00", 1, "7")};

        // A value the server takes although it may not (a signed agency),
        // overwritten by a later line of its beneficiary: the chunk sends it
        // first and goes on over the written rows.
        LineaRoll uno, dos, tres, cuatro;
        uno.nombre = "UNO";
        uno.agencia = "-1";
        dos.beneficio = "150000000013";
        dos.nombre = "DOS";
        tres.nombre = "TRES";
        cuatro.parentesco = "01";
        cuatro.nombre = "CUATRO";
        QTest::newRow("dudoso aceptado") << QString()
                                         << QStringList{uno.Texto(), dos.Texto(), tres.Texto(), cuatro.Texto()}
                                         << QStringList{difiere.arg("apellido_nombre \"TRES\" (guardado \"UNO\")")}
                                         << QStringList{"B|150000000005|1|CUATRO",
                                                        "B|150000000013|1|DOS",
                                                        FilaPersona(1, "UNO"),
                                                        FilaPersona(2, "DOS"),
                                                        FilaPersona(3, "CUATRO"),
                                                        FilaAfiliado("150000000005", "00", 1),
                                                        FilaAfiliado("150000000005", "01", 3),
                                                        FilaAfiliado("150000000013", "00", 2)};
    }

    static void filasRollsCamposYCodigos(const QString &personaGuardada, const QString &guardado, const QString &difiere)
    {
        // Lines that end before the branch: the missing fields are empty, not
        // NULL, and the server refuses them for a new and a stored beneficiary.
        LineaRoll corta;
        corta.calle = corta.puerta = corta.piso = corta.depto = corta.localidad = corta.area = corta.telefono = "";
        LineaRoll cortaGuardada = corta;
        cortaGuardada.beneficio = "ABC000000001";
        QTest::newRow("linea corta") << guardado.arg(5)
                                     << QStringList{corta.Texto().left(129), cortaGuardada.Texto().left(129)}
                                     << QStringList{"Error de Insercion de en AFILIADO (campo sucursal: \"\")",
                                                    "Error de Modif.en afiliado*"}
                                     << QStringList{"B|ABC000000001|1|GUARDADO", personaGuardada,
                                                    FilaAfiliado("ABC000000001", "00", 1)};

        // A field that reads "null" is that text, a benefit number too.
        LineaRoll nulos, beneficioNulo;
        nulos.nombre = "null";
        nulos.calle = "null";
        nulos.area = "";
        nulos.telefono = "null";
        beneficioNulo.beneficio = "null";
        QTest::newRow("null") << QString() << QStringList{nulos.Texto(), beneficioNulo.Texto()} << QStringList{}
                              << QStringList{"B|150000000005|1|null",    "B|null|1|PEREZ JUAN",
                                             "P|1|null|null|null|1",     "P|2|PEREZ JUAN|SAN MARTIN|01144445555|1",
                                             FilaAfiliado("150000000005", "00", 1), FilaAfiliado("null", "00", 2)};

        // Codes and keys found as the server compares them: accents and
        // letter case do not count.
        LineaRoll acentos;
        acentos.beneficio = QStringLiteral("ábc000000001");
        acentos.nacionalidad = QStringLiteral("á");
        acentos.afjp = QStringLiteral("Órig");
        acentos.nombre = "NUEVO NOMBRE";
        acentos.sucursal = "04";
        QTest::newRow("acentos") << guardado.arg("NULL") << QStringList{acentos.Texto()}
                                 << QStringList{difiere.arg("apellido_nombre \"NUEVO NOMBRE\" (guardado \"GUARDADO\")")}
                                 << QStringList{"B|ABC000000001|1|NUEVO NOMBRE", personaGuardada,
                                                FilaAfiliado("ABC000000001", "00", 1, "4")};
        LineaRoll nuevoConAcentos = acentos;
        nuevoConAcentos.beneficio = "150000000005";
        QTest::newRow("nacionalidad y afjp con acentos")
            << QString() << QStringList{nuevoConAcentos.Texto()} << QStringList{}
            << QStringList{"B|150000000005|1|NUEVO NOMBRE", FilaPersona(1, "NUEVO NOMBRE"), FilaAfiliado("150000000005", "00", 1, "4")};

        // No fund in the roll reads as fund 0: a stored 0 stays, another
        // stored fund is cleared.
        LineaRoll sinFondo;
        sinFondo.beneficio = "ABC000000001";
        sinFondo.afjp = "";
        sinFondo.nombre = "GUARDADO";
        QTest::newRow("fondo 0 guardado")
            << guardado.arg(0) << QStringList{sinFondo.Texto()} << QStringList{}
            << QStringList{"B|ABC000000001|1|GUARDADO", personaGuardada, FilaAfiliado("ABC000000001", "00", 1, "1", "0")};
        QTest::newRow("fondo 5 guardado")
            << guardado.arg(5) << QStringList{sinFondo.Texto()} << QStringList{}
            << QStringList{"B|ABC000000001|1|GUARDADO", personaGuardada, FilaAfiliado("ABC000000001", "00", 1, "1", "<nulo>")};

        // Twenty lines over three benefits and several chunk borders: bad
        // lines of every kind, each logged once in file order.
        QStringList lineas;
        for (int i = 0; i < 20; ++i) {
            LineaRoll l = Generada(i, 7);
            l.codigoBaja = i % 2 ? "X" : "";
            switch (i % 5) {
            case 1: l.corresponsalia = ""; break;
            case 3: l.sexo = "Q"; break;
            default: break;
            }
            lineas << l.Texto();
        }
        // A blank office fails an insert (lines 2, 12, 17) or the update of
        // a stored beneficiary (line 7); a refused line leaves its pair new
        // for the next line of it, and its benefit's name as it was.
        const QString sexo = QStringLiteral("Sexo Invalido, debe ser M o F: Q");
        const QString insercion = QStringLiteral("Error de Insercion de en AFILIADO (campo corresponsalia: \"\")");
        // A kinship given again in its benefit keeps the first person.
        const auto repetido = [&](int i, int antes) {
            return difiere.arg(QStringLiteral("apellido_nombre \"NOMBRE %1\" (guardado \"NOMBRE %2\"), nro_documento "
                                              "\"%3\" (guardado \"%4\")")
                                   .arg(i)
                                   .arg(antes)
                                   .arg(1000 + i)
                                   .arg(1000 + antes));
        };
        QTest::newRow("veinte lineas") << QString() << lineas
                                       << QStringList{insercion, sexo,      repetido(5, 2), "Error de Modif.en afiliado*",
                                                      sexo,      repetido(10, 7), insercion, repetido(12, 9),
                                                      sexo,      insercion, repetido(17, 14), sexo}
                                       << QStringList{"B|700000000000|1|NOMBRE 5",
                                                      "B|700000000001|1|NOMBRE 12",
                                                      "B|700000000002|1|NOMBRE 19",
                                                      FilaPersona(1, "NOMBRE 0"),
                                                      FilaPersona(2, "NOMBRE 2"),
                                                      FilaPersona(3, "NOMBRE 4"),
                                                      FilaPersona(4, "NOMBRE 7"),
                                                      FilaPersona(5, "NOMBRE 9"),
                                                      FilaPersona(6, "NOMBRE 14"),
                                                      FilaPersona(7, "NOMBRE 15"),
                                                      FilaPersona(8, "NOMBRE 19"),
                                                      FilaAfiliado("700000000000", "00", 1),
                                                      FilaAfiliado("700000000000", "01", 3),
                                                      FilaAfiliado("700000000000", "03", 2, "1", "5", "X"),
                                                      FilaAfiliado("700000000001", "00", 5),
                                                      FilaAfiliado("700000000001", "01", 4),
                                                      FilaAfiliado("700000000002", "00", 7, "1", "5", "X"),
                                                      FilaAfiliado("700000000002", "01", 8, "1", "5", "X"),
                                                      FilaAfiliado("700000000002", "03", 6, "1", "5", "X")};
    }
private:
    // A catalogue run of ruta whose first save loses its COMMIT's answer,
    // the server out of reach while its fate is asked (the clerk answers
    // Cancelar); consulta read right after it; then the same file run again
    // with the server back and a save, which learn the fate left pending so
    // that no case after this one is told of it.
    struct CatalogoIncierto {
        std::optional<ErrorVrd> error;
        QString log, rutaLog, filas;
        QStringList cajas;
        qint64 noGrabadas = 0;
        int cortados = 0;
    };
    // What follows the run: nothing (the case runs the file again itself),
    // a save alone, or the file again and a save.
    enum class Despues { Nada, Guardado, OtraVezYGuardado };
    CatalogoIncierto CorrerCatalogoIncierto(const QString &ruta, const QString &consulta,
                                            Despues despues = Despues::OtraVezYGuardado)
    {
        CatalogoIncierto c;
        prueba::Relevo relevo(quint16(LeerCadenaConexion(m_base->cadenaConexion()).puerto));
        LejosAlPreguntar lejos(*m_guion, relevo);
        relevo.CortarProximoCommit(prueba::Relevo::Corte::RespuestaCommit);
        ImportacionNV imp({ruta, prueba::PorTcp(m_base->cadenaConexion(), relevo.Puerto())});
        try {
            imp.Ejecutar();
        } catch (const ErrorVrd &e) {
            c.error = e;
        }
        lejos.Volver();
        c.rutaLog = imp.RutaLog();
        c.log = prueba::LeerAnsi(c.rutaLog);
        c.cajas = m_guion->textos();
        c.noGrabadas = imp.NoGrabadas();
        c.cortados = relevo.Cortados();
        c.filas = consulta.isEmpty() ? QString() : Fila(consulta);
        m_guion->limpiar();
        if (despues == Despues::OtraVezYGuardado) {
            ImportacionNV otra({ruta, m_base->cadenaConexion()});
            try {
                otra.Ejecutar();
            } catch (const ErrorVrd &) {
            }
        }
        // A fate still left pending (the run of the file again stopped
        // before its first save, or none ran) is learnt here.
        if (despues != Despues::Nada)
            AprenderPendiente();
        m_guion->limpiar();
        return c;
    }

private Q_SLOTS:
    // ---- stops and fates told as they are -------------------------------

    // A catalogue run whose table load loses its COMMIT's answer, the server
    // out of reach while its fate is asked (the clerk answers Cancelar): the
    // server ran that COMMIT, so the rows of lines 2 and 3 are stored. The
    // log must name those lines as of unknown fate, never say that they were
    // not imported. A run of the same file once the server is back learns
    // the fate first and stores nothing twice.
    void catalogoCargaDestinoIncierto()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM TIPO_ATENCION")));
        const QString ruta = QDir(Carpeta()).filePath(QStringLiteral("catalogo.txt"));
        Escribir(ruta, {"TIPO_ATENCION", "5;Cinco;1;\\N", "6;Seis;1;\\N"});
        const CatalogoIncierto c = CorrerCatalogoIncierto(
            ruta, QStringLiteral("SELECT GROUP_CONCAT(id_tipo_atencion ORDER BY 1) FROM TIPO_ATENCION"));
        QCOMPARE(c.cortados, 1);
        QCOMPARE(c.filas, QStringLiteral("5,6")); // the server ran the COMMIT
        // Nothing stored twice by the run of the file again.
        QCOMPARE(Fila(QStringLiteral("SELECT COUNT(*) FROM TIPO_ATENCION")), QStringLiteral("2"));
        static const QRegularExpression noImportadas(QStringLiteral("no se importaron las lineas 2 a 3"),
                                                     QRegularExpression::CaseInsensitiveOption);
        QVERIFY2(!noImportadas.match(c.log).hasMatch(), qPrintable(c.log));
        QVERIFY2(c.log.contains(QStringLiteral("Lineas 2 a 3: se grababan juntas y no se sabe si quedaron importadas")),
                 qPrintable(c.log));
        // Lines of unknown fate are not counted as not stored.
        QVERIFY(c.error.has_value());
        QCOMPARE(c.noGrabadas, qint64(0));
    }

    // A catalogue delete line whose COMMIT's answer is lost, the server out
    // of reach while its fate is asked (Cancelar): the server ran it, the row
    // is withdrawn. The log must not say that the line could not be applied,
    // nor the end box count it as not stored without saying its fate is
    // unknown; the run stops there, and the delete line after it is named.
    void catalogoBajaDestinoIncierto()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM TIPO_ATENCION; INSERT INTO TIPO_ATENCION VALUES "
                                                   "(7, 'Siete', 1, NULL), (8, 'Ocho', 1, NULL);")));
        const QString ruta = QDir(Carpeta()).filePath(QStringLiteral("catalogo.txt"));
        Escribir(ruta, {"TIPO_ATENCION", "[borrar]7;Siete;1;", "[borrar]8;Ocho;1;"});
        const CatalogoIncierto c = CorrerCatalogoIncierto(
            ruta, QStringLiteral("SELECT GROUP_CONCAT(NI_ACTIVO ORDER BY id_tipo_atencion) FROM TIPO_ATENCION"));
        qInfo().noquote() << "boxes:" << c.cajas.join(QStringLiteral(" // ")) << "/ log:" << c.log;
        QCOMPARE(c.cortados, 1);
        QCOMPARE(c.filas, QStringLiteral("0,1")); // the server ran the first withdrawal; the run stopped there
        QVERIFY2(!c.log.contains(QStringLiteral("no se pudo eliminar")), qPrintable(c.log));
        QVERIFY2(c.log.contains(QStringLiteral("Linea 2: no se sabe si se aplico")), qPrintable(c.log));
        // The delete line after it is named as not applied, and counted.
        QVERIFY2(c.log.contains(QStringLiteral("Linea 3: la importacion se detuvo antes de aplicarla")),
                 qPrintable(c.log));
        QVERIFY(c.error.has_value());
        QCOMPARE(c.noGrabadas, qint64(1));
    }

    // A catalogue table load whose COMMIT's answer is lost, the server in
    // reach to be asked: the runner finds the rows stored, and the run goes
    // on as after a load that committed (its entry, the next section's
    // load, no line counted). The same file again stores nothing twice and
    // names each line as already stored, as given.
    void catalogoCargaCommitSinRespuestaGuardada()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM TIPO_ATENCION; DELETE FROM TIPO_EGRESO;")));
        const QString ruta = QDir(Carpeta()).filePath(QStringLiteral("catalogo.txt"));
        Escribir(ruta, {"TIPO_ATENCION", "5;Cinco;1;\\N", "6;Seis;1;\\N", "TIPO_EGRESO", "9;Nueve;1;\\N"});
        prueba::Relevo relevo(quint16(LeerCadenaConexion(m_base->cadenaConexion()).puerto));
        relevo.CortarProximoCommit(prueba::Relevo::Corte::RespuestaCommit);
        ImportacionNV imp({ruta, prueba::PorTcp(m_base->cadenaConexion(), relevo.Puerto())});
        std::optional<ErrorVrd> error = prueba::ErrorDeCorrida(imp);
        const QStringList cajas = m_guion->textos();
        m_guion->limpiar();
        const auto sinFin = [](QStringList e) {
            e.removeIf([](const QString &x) { return x.startsWith(QLatin1String("FIN PROCESO|")); });
            return e;
        };
        const QStringList entradas = sinFin(Entradas(imp.RutaLog()));
        const QString filas = QStringLiteral("SELECT CONCAT((SELECT GROUP_CONCAT(id_tipo_atencion ORDER BY 1) FROM "
                                             "TIPO_ATENCION), '/', (SELECT GROUP_CONCAT(id_tipo_egreso) FROM "
                                             "TIPO_EGRESO))");
        qInfo().noquote() << "boxes:" << cajas.join(QStringLiteral(" // "))
                          << "/ log:" << entradas.join(QStringLiteral(" // ")) << "/ not stored:" << imp.NoGrabadas();
        QCOMPARE(relevo.Cortados(), 1);
        QVERIFY2(!error.has_value(), qPrintable(error ? error->descripcion : QString()));
        QCOMPARE(Fila(filas), QStringLiteral("5,6/9"));
        QCOMPARE(entradas, (QStringList{"INSERT: TIPO_ATENCION|5;Cinco;1;\\N\n6;Seis;1;\\N",
                                        "INSERT: TIPO_EGRESO|9;Nueve;1;\\N"}));
        QCOMPARE(imp.NoGrabadas(), qint64(0));
        QVERIFY2(!cajas.isEmpty() &&
                     cajas.constLast().startsWith(
                         QStringLiteral("El proceso de Importacion de Nomenclador y Vademecum ha finalizado")) &&
                     !cajas.constLast().contains(QStringLiteral("pero")),
                 qPrintable(cajas.join(QStringLiteral(" // "))));
        // The same file again: every line already stored, once.
        ImportacionNV otra({ruta, m_base->cadenaConexion()});
        QCOMPARE(otra.Ejecutar(), ImportacionNV::Resultado::Terminado);
        const QStringList cajasOtra = m_guion->textos();
        m_guion->limpiar();
        QCOMPARE(Fila(filas), QStringLiteral("5,6/9"));
        const QString repetida =
            QStringLiteral("Linea %1: ya hay una fila con esa clave en la tabla; quedo la que estaba");
        QCOMPARE(sinFin(Entradas(otra.RutaLog())),
                 (QStringList{QStringLiteral("FILAS OMITIDAS: TIPO_ATENCION|Enviadas: 2 - Insertadas: 0 - No "
                                             "guardadas: 2\n") +
                                  repetida.arg(2) + QLatin1Char('\n') + repetida.arg(3),
                              QStringLiteral("FILAS OMITIDAS: TIPO_EGRESO|Enviadas: 1 - Insertadas: 0 - No guardadas: "
                                             "1\n") +
                                  repetida.arg(5)}));
        // Each row is in the table as its line gives it: none counted.
        QCOMPARE(otra.NoGrabadas(), qint64(0));
        QCOMPARE(cajasOtra.size(), 1);
    }

    // A catalogue load chosen by the server as a deadlock's victim: it holds
    // province 7 (the rows name it) and waits for the table's key lock,
    // which another workstation holds while it asks for province 7 too.
    // The runner runs the load again once the other one is done: each line
    // stored once, logged as a plain load, no box but the end's, nothing
    // counted.
    void catalogoCargaInterbloqueada()
    {
        BaseDeRelaciones();
        QVERIFY(m_base->ejecutarSql(QStringLiteral("INSERT INTO PROVINCIA VALUES (7, 'SIETE', 1, NULL);")));
        const QString ruta = QDir(Carpeta()).filePath(QStringLiteral("catalogo.txt"));
        Escribir(ruta, {"DEPARTAMENTO", "71;7;SETENTA Y UNO;1;\\N", "72;7;SETENTA Y DOS;1;\\N"});
        const auto interbloqueos = [this] {
            auto con = AbrirConexion(m_base->cadenaConexion());
            return con->Execute(QStringLiteral("SHOW GLOBAL STATUS LIKE 'Innodb_deadlocks'"))->Fields(1).Entero();
        };
        const qint64 antes = interbloqueos();
        const QString cadena = m_base->cadenaConexion();
        std::atomic<bool> listo{false}, vioEspera{false}, tomo{false};
        std::thread otro([&] {
            try {
                auto con = AbrirConexion(cadena);
                auto mirar = AbrirConexion(cadena);
                con->BeginTrans();
                // Heavier than the load: the server ends the load, not this one.
                con->Ejecutar(QStringLiteral("INSERT INTO DEPARTAMENTO SELECT seq + 1000, 7, 'OTRO', 1, NULL FROM "
                                             "seq_1_to_300"));
                con->BloquearClave(QStringLiteral("DEPARTAMENTO"));
                listo = true;
                for (int i = 0; i < 400 && !vioEspera; ++i) {
                    if (prueba::FilaComoTexto(*mirar,
                                              QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST "
                                                             "WHERE DB = DATABASE() AND COMMAND <> 'Sleep' AND TIME_MS "
                                                             "> 150 AND INFO LIKE '%CLAVES_BLOQUEO%' AND ID <> ?"),
                                              {con->Sesion()}) != QLatin1String("0"))
                        vioEspera = true;
                    else
                        QThread::msleep(25);
                }
                con->Execute(QStringLiteral("SELECT 1 FROM PROVINCIA WHERE id_provincia = 7 FOR UPDATE"));
                tomo = true;
                QThread::msleep(300);
                con->RollbackTrans();
            } catch (const ErrorVrd &e) {
                qWarning("otro puesto: %s", qPrintable(e.descripcion));
                listo = true;
            }
        });
        while (!listo)
            QThread::msleep(10);
        ImportacionNV imp({ruta, m_base->cadenaConexion()});
        std::optional<ErrorVrd> error = prueba::ErrorDeCorrida(imp);
        otro.join();
        const QStringList cajas = m_guion->textos();
        m_guion->limpiar();
        QStringList entradas = Entradas(imp.RutaLog());
        entradas.removeIf([](const QString &x) { return x.startsWith(QLatin1String("FIN PROCESO|")); });
        qInfo().noquote() << "boxes:" << cajas.join(QStringLiteral(" // "))
                          << "/ log:" << entradas.join(QStringLiteral(" // ")) << "/ not stored:" << imp.NoGrabadas();
        QVERIFY(vioEspera);
        QVERIFY(tomo);
        QCOMPARE(interbloqueos() - antes, qint64(1));
        QVERIFY2(!error.has_value(), qPrintable(error ? error->descripcion : QString()));
        QCOMPARE(Fila(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(id_departamento, ':', descripcion) ORDER BY 1) "
                                     "FROM DEPARTAMENTO")),
                 QStringLiteral("71:SETENTA Y UNO,72:SETENTA Y DOS"));
        QCOMPARE(entradas, QStringList{"INSERT: DEPARTAMENTO|71;7;SETENTA Y UNO;1;\\N\n72;7;SETENTA Y DOS;1;\\N"});
        QCOMPARE(imp.NoGrabadas(), qint64(0));
        QCOMPARE(cajas.size(), 1);
        QCOMPARE(Restos(), QStringList{});
    }

    // Bytes windows-1252 gives no character (0x81, 0x8D, 0x8F, 0x90, 0x9D)
    // in a catalogue field: each line is stored as the file gives it or
    // refused and named with its line number, never stored changed
    // without a word.
    void catalogoBytesSinCaracter()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM TIPO_EGRESO")));
        const QString ruta = QDir(Carpeta()).filePath(QStringLiteral("catalogo.txt"));
        const QByteArray bytes("\x81\x8D\x8F\x90\x9D");
        {
            QFile f(ruta);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QByteArray datos("TIPO_EGRESO\r\n");
            for (int i = 0; i < bytes.size(); ++i)
                datos += QByteArray::number(i + 1) + ";A" + bytes.at(i) + "B;1;\\N\r\n";
            f.write(datos);
        }
        ImportacionNV imp({ruta, m_base->cadenaConexion()});
        try {
            imp.Ejecutar();
        } catch (const ErrorVrd &) {
        }
        const QString log = Leer(imp.RutaLog());
        auto con = AbrirConexion(m_base->cadenaConexion());
        qInfo().noquote() << "log:" << log << "/ not stored:" << imp.NoGrabadas();
        qint64 rechazadas = 0;
        for (int i = 0; i < bytes.size(); ++i) {
            const QString linea = QStringLiteral("Linea %1").arg(i + 2);
            const RecordsetPtr r = con->Execute(QStringLiteral("SELECT vch_nombre FROM TIPO_EGRESO WHERE "
                                                               "id_tipo_egreso = ?"),
                                                {i + 1});
            const QString dado = QStringLiteral("A") + QChar(uchar(bytes.at(i))) + QStringLiteral("B");
            if (r->Eof()) {
                ++rechazadas;
                QVERIFY2(log.contains(linea + QLatin1Char(':')), qPrintable(linea + QStringLiteral(" / ") + log));
                continue;
            }
            const QString guardado = r->Fields(0).Texto();
            QVERIFY2(guardado == dado,
                     qPrintable(linea + QStringLiteral(": stored as U+") +
                                QString::number(guardado.size() > 1 ? guardado.at(1).unicode() : 0, 16)));
        }
        QCOMPARE(imp.NoGrabadas(), rechazadas);
    }

    // A very long line (1 MiB, past any buffer of the reader) between two
    // good ones: it is refused and named with its line number, and the
    // lines around it are stored as given.
    void catalogoLineaMuyLarga()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM TIPO_EGRESO")));
        const QString ruta = QDir(Carpeta()).filePath(QStringLiteral("catalogo.txt"));
        {
            QFile f(ruta);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("TIPO_EGRESO\r\n5;Cinco;1;\\N\r\n6;" + QByteArray(1 << 20, 'x') + ";1;\\N\r\n7;Siete;1;\\N\r\n");
        }
        ImportacionNV imp({ruta, m_base->cadenaConexion()});
        try {
            imp.Ejecutar();
        } catch (const ErrorVrd &e) {
            QFAIL(qPrintable(e.descripcion));
        }
        const QStringList entradas = Entradas(imp.RutaLog());
        QString breve;
        for (const QString &e : entradas)
            breve += e.left(200) + QStringLiteral(" // ");
        qInfo().noquote() << "log:" << breve << "/ not stored:" << imp.NoGrabadas();
        QCOMPARE(Fila(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(id_tipo_egreso, ':', vch_nombre) ORDER BY 1) FROM "
                                     "TIPO_EGRESO")),
                 QStringLiteral("5:Cinco,7:Siete"));
        QCOMPARE(entradas.filter(QRegularExpression(QStringLiteral("^[^|]*\\|Linea 3: "))).size(), 1);
        QCOMPARE(imp.NoGrabadas(), qint64(1));
    }

    // A roll run the clerk stops (Esc) after a refused line: lines 1 and 2
    // are read (1 refused, 2 stored), lines 3 and 4 never. The end box is
    // the only word the clerk gets (the window closes): it must not say the
    // process finished, and it must name the lines not imported.
    void padronDetenidoConRechazada()
    {
        VaciarRoll();
        QStringList lineas;
        for (int i = 0; i < 4; ++i) {
            LineaRoll l = Generada(i, 1);
            if (i == 0)
                l.sexo = "Q";
            lineas << l.Texto();
        }
        Escribir(m_roll, lineas);
        ImportacionPadron imp(OpcionesRoll(2000));
        int preguntas = 0;
        imp.detener = [&] { return ++preguntas > 2; };
        QCOMPARE(imp.Ejecutar(), ImportacionPadron::Resultado::Detenido);
        QCOMPARE(imp.LineasLeidas(), 2);
        QCOMPARE(Fila("SELECT GROUP_CONCAT(id_beneficio) FROM AFILIADO"), QStringLiteral("700000000001"));
        QCOMPARE(m_guion->cantidad(), 1);
        const QString caja = m_guion->ultimo().texto;
        QVERIFY2(!caja.contains(QStringLiteral("ha finalizado")), qPrintable(caja));
        static const QRegularExpression sinImportar(QStringLiteral("l[ií]neas 3 a 4"),
                                                    QRegularExpression::CaseInsensitiveOption);
        QVERIFY2(sinImportar.match(caja).hasMatch(), qPrintable(caja));
        QVERIFY2(caja.contains(QStringLiteral("se detuvo a pedido del usuario")) &&
                     caja.contains(QStringLiteral("salvo 1 que no se grabó")),
                 qPrintable(caja));
    }

    // The session of a chunk's run is taken at another workstation while a
    // refused chunk is written again line by line: line 1 is refused by the
    // server (an empty branch), and the saves of lines 2 and 3 then write
    // nothing (the runner finds the session gone before their bodies run).
    // Neither line is stored: the run must stop at line 2 and name it, or
    // name each line, and never count a line as written that is not stored.
    void padronSesionPerdidaTrasRechazada()
    {
        VaciarRoll();
        QStringList lineas;
        for (int i = 0; i < 3; ++i) {
            LineaRoll l = Generada(i, 1);
            if (i == 0)
                l.sucursal = ""; // refused by the server
            lineas << l.Texto();
        }
        Escribir(m_roll, lineas);
        // The chunk's save and line 1's own find the session; the next do not.
        s_sesionesQueQuedan = 2;
        FijarComprobacionSesion(&SesionHastaAgotarse);
        const auto sinComprobacion = qScopeGuard([] { FijarComprobacionSesion(nullptr); });
        ImportacionPadron imp(OpcionesRoll(2000));
        const std::optional<ErrorVrd> error = prueba::ErrorDeCorrida(imp);
        FijarComprobacionSesion(nullptr);
        const QString log = imp.HuboErrores() ? Leer(imp.RutaLog()) : QString();
        const QString dicho = log + (error ? error->descripcion : QString());
        qInfo().noquote() << "boxes:" << m_guion->textos().join(QStringLiteral(" // ")) << "/ log:" << log
                          << "/ error:" << (error ? error->descripcion : QStringLiteral("<none>"))
                          << "/ written:" << imp.LineasEscritas() << "/ not stored:" << imp.NoGrabadas();
        QCOMPARE(imp.TramosRepetidos(), 1);
        QCOMPARE(Fila("SELECT COUNT(*) FROM AFILIADO"), QStringLiteral("0"));
        // Lines counted as written are lines stored.
        QCOMPARE(imp.LineasEscritas(), qint64(0));
        QVERIFY2(dicho.contains(QStringLiteral("Linea 2")) || dicho.contains(QStringLiteral("línea 2")),
                 qPrintable(dicho));
    }
    // A catalogue run that stops (a table name the server would not take)
    // after it refused a line: as a stopped roll run does, the run's count
    // of lines not stored stands as its log does when the error leaves
    // (line 2 refused, lines 4 and 5 not read).
    void catalogoDetenidoCuenta()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM TIPO_ATENCION")));
        const QString ruta = QDir(Carpeta()).filePath(QStringLiteral("catalogo.txt"));
        {
            QFile f(ruta);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(Ansi({"TIPO_ATENCION", "9;corto", "7;Siete;1;\\N", QStringLiteral("TIPO_EGRESO") + QChar(0xA0),
                          "5;Cinco;1;\\N"}));
        }
        ImportacionNV imp({ruta, m_base->cadenaConexion()});
        std::optional<ErrorVrd> error = prueba::ErrorDeCorrida(imp);
        const QStringList entradas = Entradas(imp.RutaLog());
        QVERIFY(error.has_value());
        QCOMPARE(Fila(QStringLiteral("SELECT GROUP_CONCAT(id_tipo_atencion) FROM TIPO_ATENCION")), QStringLiteral("7"));
        QVERIFY2(entradas.value(0).startsWith(QLatin1String("FILA RECHAZADA: TIPO_ATENCION|Linea 2: ")),
                 qPrintable(entradas.join(QStringLiteral(" // "))));
        QVERIFY2(imp.NoGrabadas() >= 1, qPrintable(QString::number(imp.NoGrabadas())));
    }

    // ---- review: stops of the catalogue and the roll --------------------

    // A catalogue run whose table load fails (not of unknown fate) and
    // ends the run, in a section whose delete line comes before its rows:
    // delete lines are applied after the section's rows, so line 2 is never
    // applied. The log must name it with that fate; "no se importaron las
    // lineas 3 a 3" leaves it out.
    void catalogoCargaFallidaNombraBajas_data()
    {
        QTest::addColumn<bool>("bloqueo");
        QTest::newRow("COMMIT que no llega") << false;
        QTest::newRow("clave de la tabla retenida") << true;
    }
    void catalogoCargaFallidaNombraBajas()
    {
        QFETCH(bool, bloqueo);
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("DELETE FROM TIPO_ATENCION; INSERT INTO TIPO_ATENCION VALUES (7, 'Siete', 1, NULL);")));
        const QString ruta = QDir(Carpeta()).filePath(QStringLiteral("catalogo.txt"));
        Escribir(ruta, {"TIPO_ATENCION", "[borrar]7;Siete;1;", "5;Cinco;1;\\N"});
        prueba::Relevo relevo(quint16(LeerCadenaConexion(m_base->cadenaConexion()).puerto));
        std::optional<prueba::AjusteGlobal> espera;
        std::unique_ptr<Conexion> otra;
        std::optional<Transaccion> reteniendo;
        if (bloqueo) {
            Conexion::CerrarGuardadas();
            espera.emplace(QStringLiteral("innodb_lock_wait_timeout"), QStringLiteral("1"));
            QVERIFY2(espera->ok(), qPrintable(espera->error()));
            otra = AbrirConexion(m_base->cadenaConexion());
            reteniendo.emplace(*otra, Conexion::Aislamiento::LecturaConfirmada);
            otra->BloquearClave(QStringLiteral("TIPO_ATENCION"));
        } else {
            relevo.CortarProximoCommit(prueba::Relevo::Corte::Commit);
        }
        ImportacionNV imp({ruta, prueba::PorTcp(m_base->cadenaConexion(), relevo.Puerto())});
        std::optional<ErrorVrd> error = prueba::ErrorDeCorrida(imp);
        reteniendo.reset();
        const QStringList entradas = Entradas(imp.RutaLog());
        qInfo().noquote() << "boxes:" << m_guion->textos().join(QStringLiteral(" // "))
                          << "/ log:" << entradas.join(QStringLiteral(" // ")) << "/ not stored:" << imp.NoGrabadas();
        QVERIFY(error.has_value());
        QCOMPARE(Fila(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(id_tipo_atencion, '/', NI_ACTIVO)) FROM "
                                     "TIPO_ATENCION")),
                 QStringLiteral("7/1"));
        QVERIFY2(entradas.join(QLatin1Char('\n')).contains(QStringLiteral("Linea 2")),
                 qPrintable(entradas.join(QStringLiteral(" // "))));
        // Line 3's load known not stored, line 2 read and not applied: both
        // counted, each named once.
        QVERIFY2(entradas.filter(QStringLiteral("Linea 3: no se importo")).size() == 1,
                 qPrintable(entradas.join(QStringLiteral(" // "))));
        QVERIFY2(entradas.filter(QStringLiteral("Linea 2: la importacion se detuvo antes de aplicarla")).size() == 1,
                 qPrintable(entradas.join(QStringLiteral(" // "))));
        QCOMPARE(imp.NoGrabadas(), qint64(2));
    }

    // A table load that stops the run, whose piece holds a line refused
    // before the load (too few fields), between its rows or after them, and
    // a section after it in the file. The load's fate unknown (its COMMIT's
    // answer lost, the server out of reach while its fate is asked), or its
    // rows refused by the server for a cause of their own (a trigger): the
    // refused line is named once, as refused; the stop names the lines the
    // load sent, and the lines not read are those after the refused one.
    // Only lines known not stored are counted.
    // Faults once here: exchange/imports/importacionnv.cpp (Cargar) took the line after
    // the piece's last row for the first line not read, and on the server's
    // refusal named the lines not read from the piece's first line: a
    // refused line was named again in "no se importaron las lineas 4 a 6"
    // (or "2 a 6").
    void catalogoDetenidaNombraRechazadaUnaVez_data()
    {
        QTest::addColumn<QStringList>("archivo");
        QTest::addColumn<bool>("disparador");
        QTest::addColumn<QStringList>("esperadas");
        QTest::addColumn<QString>("filas");
        QTest::addColumn<qint64>("noGrabadas");
        const QString rechazada = QStringLiteral("FILA RECHAZADA: TIPO_ATENCION|Linea %1: Cantidad de campos "
                                                 "incorrecta: 2 campos, la tabla TIPO_ATENCION tiene 4\n9;corto");
        const QString noLeidas =
            QStringLiteral("LINEAS NO LEIDAS|El proceso se detuvo: no se importaron las lineas 5 a 6 del archivo");
        const QStringList enMedio{"TIPO_ATENCION", "5;Cinco;1;\\N", "9;corto",
                                  "6;Seis;1;\\N",  "TIPO_EGRESO",   "3;Tres;1;\\N"};
        const QStringList alFinal{"TIPO_ATENCION", "5;Cinco;1;\\N", "6;Seis;1;\\N",
                                  "9;corto",       "TIPO_EGRESO",   "3;Tres;1;\\N"};
        QTest::newRow("incierta, rechazada entre las filas")
            << enMedio << false
            << QStringList{rechazada.arg(3),
                           QStringLiteral("IMPORTACION DETENIDA|Lineas 2 y 4: se grababan juntas y no se sabe si "
                                          "quedaron importadas"),
                           noLeidas}
            << QStringLiteral("5,6/0") << qint64(1);
        QTest::newRow("incierta, rechazada tras las filas")
            << alFinal << false
            << QStringList{rechazada.arg(4),
                           QStringLiteral("IMPORTACION DETENIDA|Lineas 2 a 3: se grababan juntas y no se sabe si "
                                          "quedaron importadas"),
                           noLeidas}
            << QStringLiteral("5,6/0") << qint64(1);
        QTest::newRow("rechazada por el servidor")
            << alFinal << true
            << QStringList{rechazada.arg(4),
                           QStringLiteral("IMPORTACION DETENIDA|Lineas 2 a 3: se grababan juntas y no se importaron ("),
                           noLeidas}
            << QStringLiteral("/0") << qint64(3);
    }
    void catalogoDetenidaNombraRechazadaUnaVez()
    {
        QFETCH(QStringList, archivo);
        QFETCH(bool, disparador);
        QFETCH(QStringList, esperadas);
        QFETCH(QString, filas);
        QFETCH(qint64, noGrabadas);
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM TIPO_ATENCION; DELETE FROM TIPO_EGRESO")));
        if (disparador)
            QVERIFY(m_base->ejecutarSql(
                QStringLiteral("CREATE TRIGGER vrd_prueba_carga BEFORE INSERT ON TIPO_ATENCION FOR EACH ROW "
                               "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'carga rechazada'")));
        const auto sinDisparador = qScopeGuard([&] {
            if (disparador)
                m_base->ejecutarSql(QStringLiteral("DROP TRIGGER IF EXISTS vrd_prueba_carga"));
        });
        const QString ruta = QDir(Carpeta()).filePath(QStringLiteral("catalogo.txt"));
        Escribir(ruta, archivo);
        const CatalogoIncierto c = CorrerCatalogoIncierto(
            ruta,
            QStringLiteral("SELECT CONCAT(IFNULL((SELECT GROUP_CONCAT(id_tipo_atencion ORDER BY 1) FROM "
                           "TIPO_ATENCION), ''), '/', (SELECT COUNT(*) FROM TIPO_EGRESO))"),
            Despues::Guardado);
        const QStringList dichas = EntradasDichas(c.rutaLog);
        const QString todo = dichas.join(QStringLiteral(" // "));
        qInfo().noquote() << "log:" << todo << "/ not stored:" << c.noGrabadas;
        // The server's refusal comes before any COMMIT: nothing to cut.
        QCOMPARE(c.cortados, disparador ? 0 : 1);
        QVERIFY(c.error.has_value());
        QVERIFY2(!disparador || c.error->descripcion.contains(QStringLiteral("carga rechazada")),
                 qPrintable(c.error->descripcion));
        QCOMPARE(c.filas, filas);
        QCOMPARE(dichas.size(), esperadas.size());
        for (qsizetype i = 0; i < esperadas.size(); ++i)
            QVERIFY2(dichas.at(i).startsWith(esperadas.at(i)), qPrintable(todo));
        QCOMPARE(c.noGrabadas, noGrabadas);
    }

    // A table load the server refuses as rows naming one that
    // is not stored (the answer 1452, here from a trigger), whose piece holds
    // line 3, refused before the load for too few fields. The run goes on to
    // the next section. Line 3 is named once, as refused: the load's entry
    // names the lines it sent, 2 and 4, never "2 a 4"; lines 2 to 4 are
    // counted once each.
    void catalogoSinRelacionadaNombraRechazadaUnaVez()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM TIPO_ATENCION; DELETE FROM TIPO_EGRESO")));
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("CREATE TRIGGER vrd_prueba_carga BEFORE INSERT ON TIPO_ATENCION FOR EACH ROW SIGNAL "
                           "SQLSTATE '23000' SET MYSQL_ERRNO = 1452, MESSAGE_TEXT = 'fila relacionada ausente'")));
        const auto sinDisparador =
            qScopeGuard([&] { m_base->ejecutarSql(QStringLiteral("DROP TRIGGER IF EXISTS vrd_prueba_carga")); });
        const QString ruta = QDir(Carpeta()).filePath(QStringLiteral("catalogo.txt"));
        Escribir(ruta, {"TIPO_ATENCION", "5;Cinco;1;\\N", "9;corto", "6;Seis;1;\\N", "TIPO_EGRESO", "3;Tres;1;\\N"});
        ImportacionNV imp({ruta, m_base->cadenaConexion()});
        QCOMPARE(imp.Ejecutar(), ImportacionNV::Resultado::Terminado);
        const QStringList entradas = Entradas(imp.RutaLog());
        const QString todo = entradas.join(QStringLiteral(" // "));
        QStringList rechazada, carga;
        for (const QString &e : entradas) {
            if (e.startsWith(QLatin1String("FILA RECHAZADA: TIPO_ATENCION|Linea 3: ")))
                rechazada << e;
            if (e.startsWith(QLatin1String("Error: ")))
                carga << e;
        }
        QCOMPARE(rechazada.size(), 1);
        QCOMPARE(carga.size(), 1);
        QVERIFY2(carga.constFirst().contains(QStringLiteral("fila relacionada ausente")), qPrintable(todo));
        // The entry's last line names the lines the load sent.
        const QString nombradas = carga.constFirst().section(QLatin1Char('\n'), -1);
        QVERIFY2(!nombradas.contains(QStringLiteral("2 a 4")) && nombradas.contains(QStringLiteral("2 y 4")),
                 qPrintable(todo));
        QCOMPARE(Fila(QStringLiteral("SELECT CONCAT(IFNULL((SELECT GROUP_CONCAT(id_tipo_atencion) FROM "
                                     "TIPO_ATENCION), ''), '/', (SELECT COUNT(*) FROM TIPO_EGRESO))")),
                 QStringLiteral("/1"));
        QCOMPARE(imp.NoGrabadas(), qint64(3));
    }

    // A piece (lines 2 and 3, line 4 refused for too few
    // fields) is loaded and committed; the connection is lost as its keys
    // are recorded for the run, and the server is out of reach. Lines 2 and
    // 3 are stored and named so, line 4 as refused: the stop may name as not
    // read only the lines after line 4 (5 and 6), never the stored rows or
    // line 4 again; the count is line 4's alone.
    void catalogoConexionPerdidaAlAnotarClaves()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM TIPO_ATENCION; DELETE FROM TIPO_EGRESO")));
        const QString ruta = QDir(Carpeta()).filePath(QStringLiteral("catalogo.txt"));
        Escribir(ruta, {"TIPO_ATENCION", "5;Cinco;1;\\N", "6;Seis;1;\\N", "9;corto", "TIPO_EGRESO", "3;Tres;1;\\N"});
        prueba::Relevo relevo(quint16(LeerCadenaConexion(m_base->cadenaConexion()).puerto));
        bool cortado = false;
        Conexion::FijarTrazaDelPrograma([&](const QString &sql) {
            if (cortado || !sql.contains(QLatin1String("vrd_claves_catalogo")) ||
                !sql.trimmed().startsWith(QLatin1String("INSERT"), Qt::CaseInsensitive))
                return;
            cortado = true;
            relevo.RechazarConexiones(true);
            relevo.CortarTodas();
        });
        const auto sinTraza = qScopeGuard([&] {
            Conexion::FijarTrazaDelPrograma({});
            relevo.RechazarConexiones(false);
        });
        ImportacionNV imp({ruta, prueba::PorTcp(m_base->cadenaConexion(), relevo.Puerto())});
        std::optional<ErrorVrd> error = prueba::ErrorDeCorrida(imp);
        Conexion::FijarTrazaDelPrograma({});
        relevo.RechazarConexiones(false);
        QVERIFY(cortado);
        QVERIFY(error.has_value());
        const QStringList dichas = EntradasDichas(imp.RutaLog());
        const QString todo = dichas.join(QStringLiteral(" // "));
        qInfo().noquote() << "log:" << todo << "/ not stored:" << imp.NoGrabadas();
        QCOMPARE(Fila(QStringLiteral("SELECT CONCAT(IFNULL((SELECT GROUP_CONCAT(id_tipo_atencion ORDER BY 1) FROM "
                                     "TIPO_ATENCION), ''), '/', (SELECT COUNT(*) FROM TIPO_EGRESO))")),
                 QStringLiteral("5,6/0"));
        QVERIFY2(dichas.size() >= 3, qPrintable(todo));
        QVERIFY2(dichas.at(0).startsWith(QStringLiteral("FILA RECHAZADA: TIPO_ATENCION|Linea 4: ")), qPrintable(todo));
        QCOMPARE(dichas.at(1), QStringLiteral("INSERT: TIPO_ATENCION|5;Cinco;1;\\N\n6;Seis;1;\\N"));
        QCOMPARE(
            dichas.constLast(),
            QStringLiteral("LINEAS NO LEIDAS|El proceso se detuvo: no se importaron las lineas 5 a 6 del archivo"));
        // Between them at most the stop's own entry, naming no line as not imported.
        for (qsizetype i = 2; i + 1 < dichas.size(); ++i)
            QVERIFY2(dichas.at(i).startsWith(QLatin1String("IMPORTACION DETENIDA|La importacion se detuvo despues de "
                                                           "la linea 3, ya importada")),
                     qPrintable(todo));
        QCOMPARE(imp.NoGrabadas(), qint64(1));
    }

    // A table load whose every row names a row that is not
    // stored (line 2) sends nothing, and its COMMIT's answer is lost with
    // the server out of reach (Cancelar). Line 2 is named once, as refused,
    // and counted: never also as a line that may have been imported, since
    // the load never sent it. The lines after it (3 and 4) are not read.
    void catalogoInciertaSinFilasEnviadas()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM REL_PRACTICASXMODULO; DELETE FROM TIPO_EGRESO")));
        const QString ruta = QDir(Carpeta()).filePath(QStringLiteral("catalogo.txt"));
        Escribir(ruta, {"REL_PRACTICASXMODULO", "99999;ZZZ999;1;\\N", "TIPO_EGRESO", "3;Tres;1;\\N"});
        const CatalogoIncierto c = CorrerCatalogoIncierto(
            ruta,
            QStringLiteral("SELECT CONCAT((SELECT COUNT(*) FROM REL_PRACTICASXMODULO), '/', (SELECT COUNT(*) FROM "
                           "TIPO_EGRESO))"),
            Despues::Guardado);
        const QStringList dichas = EntradasDichas(c.rutaLog);
        const QString todo = dichas.join(QStringLiteral(" // "));
        QCOMPARE(c.cortados, 1);
        QVERIFY(c.error.has_value());
        QCOMPARE(c.filas, QStringLiteral("0/0"));
        QVERIFY2(dichas.size() >= 2, qPrintable(todo));
        QVERIFY2(dichas.constFirst().startsWith(QStringLiteral("FILA RECHAZADA: REL_PRACTICASXMODULO|Linea 2: ")),
                 qPrintable(todo));
        QCOMPARE(
            dichas.constLast(),
            QStringLiteral("LINEAS NO LEIDAS|El proceso se detuvo: no se importaron las lineas 3 a 4 del archivo"));
        // Between them at most the stop's own entry, naming no line.
        static const QRegularExpression linea(QStringLiteral("\\bLineas? \\d"));
        for (qsizetype i = 1; i + 1 < dichas.size(); ++i)
            QVERIFY2(dichas.at(i).startsWith(QLatin1String("IMPORTACION DETENIDA|")) &&
                         !linea.match(dichas.at(i)).hasMatch(),
                     qPrintable(todo));
        QCOMPARE(c.noGrabadas, qint64(1));
    }

    // A table load loses its COMMIT's answer, the server out of reach while
    // its fate is asked (Cancelar; the server ran it): on the file's first
    // row, with a section after it, or on its last rows, the file's lines
    // ended by CR LF, by LF, or the last with no end; a last line refused
    // for too few fields holding a windows-1252 name. The log names each line
    // once: the refused one as the file gives it, the load's as of unknown
    // fate, and lines as not read only when some follow the stop. The file
    // run again stores every row once.
    void catalogoParadaEnLosExtremos_data()
    {
        QTest::addColumn<QStringList>("archivo");
        QTest::addColumn<QByteArray>("fin");
        QTest::addColumn<bool>("ultimoSalto");
        QTest::addColumn<QStringList>("esperadas");
        QTest::addColumn<QString>("filas");
        QTest::addColumn<qint64>("noGrabadas");
        const QStringList dos{"TIPO_ATENCION", "5;Cinco;1;\\N", "6;Seis;1;\\N"};
        const QString incierta =
            QStringLiteral("IMPORTACION DETENIDA|Lineas 2 a 3: se grababan juntas y no se sabe si quedaron importadas");
        QTest::newRow("primera fila") << QStringList{"TIPO_ATENCION", "5;Cinco;1;\\N", "TIPO_EGRESO", "3;Tres;1;\\N"}
                                      << QByteArray("\r\n") << true
                                      << QStringList{QStringLiteral("IMPORTACION DETENIDA|Linea 2: "),
                                                     QStringLiteral("LINEAS NO LEIDAS|El proceso se detuvo: no se "
                                                                    "importaron las lineas 3 a 4 del archivo")}
                                      << QStringLiteral("5|0") << qint64(0);
        QTest::newRow("ultimas, CR LF") << dos << QByteArray("\r\n") << true << QStringList{incierta}
                                        << QStringLiteral("5,6|0") << qint64(0);
        QTest::newRow("ultimas, LF") << dos << QByteArray("\n") << true << QStringList{incierta}
                                     << QStringLiteral("5,6|0") << qint64(0);
        QTest::newRow("ultimas, sin salto final") << dos << QByteArray("\r\n") << false << QStringList{incierta}
                                                  << QStringLiteral("5,6|0") << qint64(0);
        const QString nombre = QStringLiteral("9;Pe\u00f1a \u00c1ngel");
        const QString rechazada = QStringLiteral("FILA RECHAZADA: TIPO_ATENCION|Linea 4: Cantidad de campos "
                                                 "incorrecta: 2 campos, la tabla TIPO_ATENCION tiene 4\n") +
                                  nombre;
        QTest::newRow("rechazada al final") << (QStringList(dos) << nombre) << QByteArray("\r\n") << true
                                            << QStringList{rechazada, incierta} << QStringLiteral("5,6|0")
                                            << qint64(1);
        QTest::newRow("rechazada al final, sin salto final")
            << (QStringList(dos) << nombre) << QByteArray("\r\n") << false << QStringList{rechazada, incierta}
            << QStringLiteral("5,6|0") << qint64(1);
    }
    void catalogoParadaEnLosExtremos()
    {
        QFETCH(QStringList, archivo);
        QFETCH(QByteArray, fin);
        QFETCH(bool, ultimoSalto);
        QFETCH(QStringList, esperadas);
        QFETCH(QString, filas);
        QFETCH(qint64, noGrabadas);
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM TIPO_ATENCION; DELETE FROM TIPO_EGRESO")));
        const QString ruta = QDir(Carpeta()).filePath(QStringLiteral("catalogo.txt"));
        {
            QStringEncoder ansi("windows-1252");
            QByteArray bytes = ansi.encode(archivo.join(QString::fromLatin1(fin)));
            if (ultimoSalto)
                bytes += fin;
            QFile f(ruta);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        }
        const QString consulta =
            QStringLiteral("SELECT CONCAT(IFNULL((SELECT GROUP_CONCAT(id_tipo_atencion ORDER BY 1) FROM TIPO_ATENCION), "
                           "''), '|', (SELECT COUNT(*) FROM TIPO_EGRESO))");
        const CatalogoIncierto c = CorrerCatalogoIncierto(ruta, consulta);
        QStringList dichas;
        for (const QString &e : Entradas(c.rutaLog))
            if (!e.startsWith(QLatin1String("ERROR GENERAL|")))
                dichas << e;
        const QString todo = dichas.join(QStringLiteral(" // "));
        qInfo().noquote() << "log:" << todo << "/ not stored:" << c.noGrabadas;
        QCOMPARE(c.cortados, 1);
        QVERIFY(c.error.has_value());
        QCOMPARE(c.filas, filas);
        QVERIFY2(dichas.size() == esperadas.size(), qPrintable(todo));
        for (qsizetype i = 0; i < esperadas.size(); ++i)
            QVERIFY2(dichas.at(i).startsWith(esperadas.at(i)), qPrintable(todo));
        QCOMPARE(c.noGrabadas, noGrabadas);
        // Run again: every row once.
        QCOMPARE(Fila(consulta), filas == QLatin1String("5|0") ? QStringLiteral("5|1") : filas);
    }

    // The same file run again after a table load of unknown fate (the
    // server ran the COMMIT): nothing is stored twice, and the second run,
    // the workstation's next writing of those rows, learns the fate left
    // pending and tells it; no later save of another window is left to tell
    // the clerk of an import he has already run again.
    void catalogoRepetidaAprendeDestino()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM TIPO_ATENCION")));
        const QString ruta = QDir(Carpeta()).filePath(QStringLiteral("catalogo.txt"));
        Escribir(ruta, {"TIPO_ATENCION", "5;Cinco;1;\\N", "6;Seis;1;\\N"});
        QCOMPARE(CorrerCatalogoIncierto(ruta, QString(), Despues::Nada).cortados, 1);
        ImportacionNV otra({ruta, m_base->cadenaConexion()});
        std::optional<ErrorVrd> error = prueba::ErrorDeCorrida(otra);
        const QStringList cajasOtra = m_guion->textos();
        const QString logOtra = prueba::LeerAnsi(otra.RutaLog());
        m_guion->limpiar();
        // A save of another window after the second run.
        AprenderPendiente();
        const QStringList cajasDespues = m_guion->textos();
        m_guion->limpiar();
        qInfo().noquote() << "second run boxes:" << cajasOtra.join(QStringLiteral(" // ")) << "/ log:" << logOtra
                          << "/ not stored:" << otra.NoGrabadas()
                          << "/ later boxes:" << cajasDespues.join(QStringLiteral(" // "));
        QCOMPARE(Fila(QStringLiteral("SELECT COUNT(*) FROM TIPO_ATENCION")), QStringLiteral("2"));
        QVERIFY(!error.has_value());
        QCOMPARE(otra.NoGrabadas(), qint64(0));
        QVERIFY2(cajasOtra.join(QLatin1Char(' ')).contains(QStringLiteral("quedaron guardados")),
                 qPrintable(cajasOtra.join(QStringLiteral(" // "))));
        QVERIFY2(!cajasDespues.join(QLatin1Char(' ')).contains(QStringLiteral("guardado anterior")),
                 qPrintable(cajasDespues.join(QStringLiteral(" // "))));
    }

    // A roll save whose body never runs (the session taken at another
    // workstation): on the file's first line (the chunk's own save), on the
    // last line of a chunk written again line by line, and line by line.
    // The run stops at that line and names it; lines counted as written
    // are the lines stored.
    void padronGuardadoSinCorrer_data()
    {
        QTest::addColumn<int>("tramo");
        QTest::addColumn<int>("sesiones");   // session checks that find it
        QTest::addColumn<bool>("rechazada"); // line 1 refused by the server
        QTest::addColumn<int>("parada");
        QTest::addColumn<QString>("guardados");
        QTest::newRow("primera linea, tramo") << 2000 << 0 << false << 1 << QString();
        QTest::newRow("ultima linea, tramo repetido") << 2000 << 3 << true << 3 << QStringLiteral("700000000001");
        QTest::newRow("linea a linea") << 1 << 1 << false << 2 << QStringLiteral("700000000000");
    }
    void padronGuardadoSinCorrer()
    {
        QFETCH(int, tramo);
        QFETCH(int, sesiones);
        QFETCH(bool, rechazada);
        QFETCH(int, parada);
        QFETCH(QString, guardados);
        VaciarRoll();
        QStringList lineas;
        for (int i = 0; i < 3; ++i) {
            LineaRoll l = Generada(i, 1);
            if (i == 0 && rechazada)
                l.sucursal = ""; // refused by the server
            lineas << l.Texto();
        }
        Escribir(m_roll, lineas);
        s_sesionesQueQuedan = sesiones;
        FijarComprobacionSesion(&SesionHastaAgotarse);
        const auto sinComprobacion = qScopeGuard([] { FijarComprobacionSesion(nullptr); });
        ImportacionPadron imp(OpcionesRoll(tramo));
        const std::optional<ErrorVrd> error = prueba::ErrorDeCorrida(imp);
        FijarComprobacionSesion(nullptr);
        const QString log = imp.HuboErrores() ? Leer(imp.RutaLog()) : QString();
        const QString dicho = log + (error ? error->descripcion : QString());
        const QString filas = Fila("SELECT IFNULL(GROUP_CONCAT(id_beneficio ORDER BY 1), '') FROM AFILIADO");
        QVERIFY2(error.has_value(), "the run did not stop");
        QCOMPARE(filas, guardados);
        QCOMPARE(imp.LineasEscritas(), qint64(guardados.isEmpty() ? 0 : 1));
        QVERIFY2(dicho.contains(QStringLiteral("Linea %1").arg(parada)) ||
                     dicho.contains(QStringLiteral("línea %1").arg(parada)),
                 qPrintable(dicho));
        // The refused line and the line stopped at are counted as not
        // stored; no other line is.
        QCOMPARE(imp.NoGrabadas(), qint64(rechazada ? 2 : 1));
    }

    // The session taken at another workstation before a catalogue run's
    // first save: the run must not write in the name of a user who is gone.
    // Its table load asks as every save does: nothing is loaded or deleted.
    void catalogoSesionTomadaAntesDeCargar()
    {
        QVERIFY(
            m_base->ejecutarSql(QStringLiteral("DELETE FROM TIPO_ATENCION; DELETE FROM TIPO_EGRESO; INSERT INTO "
                                               "TIPO_ATENCION VALUES (7, 'Siete', 1, NULL), (8, 'Ocho', 1, NULL);")));
        const QString ruta = QDir(Carpeta()).filePath(QStringLiteral("catalogo.txt"));
        Escribir(ruta, {"TIPO_ATENCION", "[borrar]7;Siete;1;", "5;Cinco;1;\\N", "[borrar]8;Ocho;1;", "TIPO_EGRESO",
                        "3;Tres;1;\\N"});
        s_sesionesQueQuedan = 0;
        FijarComprobacionSesion(&SesionHastaAgotarse);
        const auto sinComprobacion = qScopeGuard([] { FijarComprobacionSesion(nullptr); });
        ImportacionNV imp({ruta, m_base->cadenaConexion()});
        try {
            imp.Ejecutar();
        } catch (const ErrorVrd &) {
        }
        FijarComprobacionSesion(nullptr);
        const QString log = prueba::LeerAnsi(imp.RutaLog());
        QCOMPARE(Fila(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(id_tipo_atencion, '/', NI_ACTIVO) ORDER BY 1) FROM "
                                     "TIPO_ATENCION")),
                 QStringLiteral("7/1,8/1"));
        QCOMPARE(Fila(QStringLiteral("SELECT COUNT(*) FROM TIPO_EGRESO")), QStringLiteral("0"));
        QVERIFY2(!log.contains(QStringLiteral("[INSERT: TIPO_ATENCION]")), qPrintable(log));
    }

    // A catalogue run whose second delete line's save never runs (the
    // session taken at another workstation after the first one), in a
    // section with a delete line before its row and one after it, and a
    // section after: the row is loaded and the first delete line applied;
    // the delete line stopped at is named as not applied and counted, the
    // lines after the section as not read; nothing else is said of any line.
    void catalogoSesionTomadaEnBaja()
    {
        const QStringList esperadas{
            QStringLiteral("INSERT: TIPO_ATENCION|5;Cinco;1;\\N"), QStringLiteral("Se elimino:|***  *** "),
            QStringLiteral("IMPORTACION DETENIDA|Linea 4: no se aplico (Los registros no se guardaron: el guardado "
                           "terminó antes de escribirlos (vea el mensaje anterior))"),
            QStringLiteral("LINEAS NO LEIDAS|El proceso se detuvo: no se importaron las lineas 5 a 6 del archivo")};
        QVERIFY(
            m_base->ejecutarSql(QStringLiteral("DELETE FROM TIPO_ATENCION; DELETE FROM TIPO_EGRESO; INSERT INTO "
                                               "TIPO_ATENCION VALUES (7, 'Siete', 1, NULL), (8, 'Ocho', 1, NULL);")));
        const QString ruta = QDir(Carpeta()).filePath(QStringLiteral("catalogo.txt"));
        Escribir(ruta, {"TIPO_ATENCION", "[borrar]7;Siete;1;", "5;Cinco;1;\\N", "[borrar]8;Ocho;1;", "TIPO_EGRESO",
                        "3;Tres;1;\\N"});
        s_sesionesQueQuedan = 2; // the load's save and the first delete line's
        FijarComprobacionSesion(&SesionHastaAgotarse);
        const auto sinComprobacion = qScopeGuard([] { FijarComprobacionSesion(nullptr); });
        ImportacionNV imp({ruta, m_base->cadenaConexion()});
        std::optional<ErrorVrd> error = prueba::ErrorDeCorrida(imp);
        FijarComprobacionSesion(nullptr);
        const QStringList dichas = EntradasDichas(imp.RutaLog());
        QVERIFY(error.has_value());
        QCOMPARE(Fila(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(id_tipo_atencion, '/', NI_ACTIVO) ORDER BY 1) FROM "
                                     "TIPO_ATENCION")),
                 QStringLiteral("5/1,7/0,8/1"));
        QCOMPARE(Fila(QStringLiteral("SELECT COUNT(*) FROM TIPO_EGRESO")), QStringLiteral("0"));
        QCOMPARE(dichas.size(), esperadas.size());
        for (qsizetype i = 0; i < esperadas.size(); ++i)
            QVERIFY2(dichas.at(i).startsWith(esperadas.at(i)), qPrintable(dichas.join(QStringLiteral(" // "))));
        QCOMPARE(imp.NoGrabadas(), qint64(1));
    }

    // A catalogue delete line whose COMMIT never reaches the server: the
    // runner learns it was not stored and offers to try again. Cancelar
    // stops the run there, the line named as not applied and the next
    // delete line as never applied, both counted; Reintentar applies it once
    // and the run goes on.
    void catalogoBajaCommitNoLlega_data()
    {
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<QString>("activos");
        QTest::addColumn<QStringList>("esperadas");
        QTest::addColumn<qint64>("noGrabadas");
        QTest::newRow("Cancelar")
            << int(vbCancel) << QStringLiteral("7/1,8/1")
            << QStringList{QStringLiteral("IMPORTACION DETENIDA|Linea 2: no se aplico (Se perdió la conexión con el "
                                          "servidor al confirmar los registros, que no quedaron guardados)"),
                           QStringLiteral("NO SE ELIMINO|Linea 3: la importacion se detuvo antes de aplicarla")}
            << qint64(2);
        QTest::newRow("Reintentar") << int(vbRetry) << QStringLiteral("7/0,8/0")
                                    << QStringList{QStringLiteral("Se elimino:|***  *** "),
                                                   QStringLiteral("Se elimino:|***  *** "),
                                                   QStringLiteral("FIN PROCESO|")}
                                    << qint64(0);
    }
    void catalogoBajaCommitNoLlega()
    {
        QFETCH(int, respuesta);
        QFETCH(QString, activos);
        QFETCH(QStringList, esperadas);
        QFETCH(qint64, noGrabadas);
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM TIPO_ATENCION; INSERT INTO TIPO_ATENCION VALUES "
                                                   "(7, 'Siete', 1, NULL), (8, 'Ocho', 1, NULL);")));
        const QString ruta = QDir(Carpeta()).filePath(QStringLiteral("catalogo.txt"));
        Escribir(ruta, {"TIPO_ATENCION", "[borrar]7;Siete;1;", "[borrar]8;Ocho;1;"});
        prueba::Relevo relevo(quint16(LeerCadenaConexion(m_base->cadenaConexion()).puerto));
        relevo.CortarProximoCommit(prueba::Relevo::Corte::Commit);
        m_guion->responder(respuesta);
        ImportacionNV imp({ruta, prueba::PorTcp(m_base->cadenaConexion(), relevo.Puerto())});
        try {
            imp.Ejecutar();
        } catch (const ErrorVrd &) {
        }
        const QStringList dichas = EntradasDichas(imp.RutaLog());
        const QString todo = dichas.join(QStringLiteral(" // "));
        QCOMPARE(relevo.Cortados(), 1);
        QVERIFY2(m_guion->textos().join(QLatin1Char(' ')).contains(QStringLiteral("intentar guardarlos otra vez")),
                 qPrintable(m_guion->textos().join(QStringLiteral(" // "))));
        QCOMPARE(Fila(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(id_tipo_atencion, '/', NI_ACTIVO) ORDER BY 1) FROM "
                                     "TIPO_ATENCION")),
                 activos);
        QCOMPARE(dichas.size(), esperadas.size());
        for (qsizetype i = 0; i < esperadas.size(); ++i)
            QVERIFY2(dichas.at(i).startsWith(esperadas.at(i)), qPrintable(todo));
        QCOMPARE(imp.NoGrabadas(), noGrabadas);
    }

    // A table load whose COMMIT never reaches the server (the runner finds
    // the rows not stored and offers its retry box), in a section with a
    // delete line after the rows. "Cancelar": lines 2 and 3 named once as
    // not imported and counted, the delete line with the lines not read
    // after them, the table as it was. "Reintentar": the rows stored once,
    // the delete line applied, nothing counted.
    void catalogoCargaCommitNoLlega_data()
    {
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<QString>("filas");
        QTest::addColumn<QStringList>("esperadas");
        QTest::addColumn<qint64>("noGrabadas");
        QTest::newRow("Cancelar")
            << int(vbCancel) << QStringLiteral("7/1")
            << QStringList{QStringLiteral("IMPORTACION DETENIDA|Lineas 2 a 3: se grababan juntas y no se importaron (Se "
                                          "perdió la conexión con el servidor al confirmar los registros, que no "
                                          "quedaron guardados)"),
                           QStringLiteral("LINEAS NO LEIDAS|El proceso se detuvo: no se importo la linea 4 del "
                                          "archivo")}
            << qint64(2);
        QTest::newRow("Reintentar") << int(vbRetry) << QStringLiteral("5/1,6/1,7/0")
                                    << QStringList{QStringLiteral("INSERT: TIPO_ATENCION|5;Cinco;1;\\N\n6;Seis;1;\\N"),
                                                   QStringLiteral("Se elimino:|***  *** "),
                                                   QStringLiteral("FIN PROCESO|")}
                                    << qint64(0);
    }
    void catalogoCargaCommitNoLlega()
    {
        QFETCH(int, respuesta);
        QFETCH(QString, filas);
        QFETCH(QStringList, esperadas);
        QFETCH(qint64, noGrabadas);
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("DELETE FROM TIPO_ATENCION; INSERT INTO TIPO_ATENCION VALUES (7, 'Siete', 1, NULL);")));
        const QString ruta = QDir(Carpeta()).filePath(QStringLiteral("catalogo.txt"));
        Escribir(ruta, {"TIPO_ATENCION", "5;Cinco;1;\\N", "6;Seis;1;\\N", "[borrar]7;Siete;1;"});
        prueba::Relevo relevo(quint16(LeerCadenaConexion(m_base->cadenaConexion()).puerto));
        relevo.CortarProximoCommit(prueba::Relevo::Corte::Commit);
        m_guion->responder(respuesta);
        ImportacionNV imp({ruta, prueba::PorTcp(m_base->cadenaConexion(), relevo.Puerto())});
        try {
            imp.Ejecutar();
        } catch (const ErrorVrd &) {
        }
        const QStringList dichas = EntradasDichas(imp.RutaLog());
        const QString todo = dichas.join(QStringLiteral(" // "));
        QCOMPARE(relevo.Cortados(), 1);
        QVERIFY2(m_guion->textos().join(QLatin1Char(' ')).contains(QStringLiteral("intentar guardarlos otra vez")),
                 qPrintable(m_guion->textos().join(QStringLiteral(" // "))));
        QCOMPARE(Fila(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(id_tipo_atencion, '/', NI_ACTIVO) ORDER BY 1) FROM "
                                     "TIPO_ATENCION")),
                 filas);
        QCOMPARE(dichas.size(), esperadas.size());
        for (qsizetype i = 0; i < esperadas.size(); ++i)
            QVERIFY2(dichas.at(i).startsWith(esperadas.at(i)), qPrintable(todo));
        QCOMPARE(imp.NoGrabadas(), noGrabadas);
    }
};

QTEST_MAIN(TestImportaciones)
#include "test_importaciones.moc"
