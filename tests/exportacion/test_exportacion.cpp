#include "core/archivos.h"
#include "core/conexion.h"
#include "core/filaescrita.h"
#include "core/guardado.h"
#include "core/config.h"
#include "core/mensajes.h"
#include "core/ui/barraprogreso.h"
#include "core/ui/cajatexto.h"
#include "core/ui/combo.h"
#include "core/ui/reloj.h"
#include "core/ui/servicios.h"
#include "core/ui/ventanaspornombre.h"
#include "exchange/archivador.h"
#include "exchange/exportacion.h"
#include "exchange/frmvordanesexportacion.h"
#include "exchange/lineaexportacion.h"
#include "exchange/ventanasexchange.h"
#include "tests/support/archivoemulacion.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/commitcortado.h"
#include "tests/support/guion.h"
#include "tests/support/ventanas.h"

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMutex>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>
#include <thread>

using namespace vrd;

namespace {
const QString kClave = QStringLiteral("ClaveDeMezclaArchivo");
const QString kLineaClave = QStringLiteral("\r\n[Exportacion]\r\nClaveMezcla=ClaveDeMezclaArchivo");
const QStringList kMaestros{"RED",
                            "PROFESIONAL",
                            "PRESTADOR",
                            "PRESTADOR_INDIVIDUAL",
                            "PRESTADOR_INSTITUCION",
                            "PRESTADOR_RED",
                            "REL_PROFESIONALESXPRESTADOR",
                            "BOCA_ATENCION",
                            "REL_MODULOSXPRESTADOR",
                            "REL_PRESTADORESXRED"};

// The plain lines of an export file, undoing the scrambling; a line that is not
// a quoted hexadecimal text comes back as "<mal formada>".
QStringList LeerPlano(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("<sin archivo>")};
    const QByteArray todo = f.readAll();
    QString digitos;
    for (const QChar c : kClave)
        digitos += QString::number(c.unicode());
    QStringList lineas;
    const QList<QByteArray> partes = todo.split('\n');
    for (int i = 0; i < partes.size(); ++i) {
        QByteArray l = partes[i];
        if (i == partes.size() - 1 && l.isEmpty())
            break;
        if (!l.endsWith('\r') || l.size() < 3 || l[0] != '"' || l[l.size() - 2] != '"') {
            lineas << QStringLiteral("<mal formada>");
            continue;
        }
        const QByteArray hex = l.mid(1, l.size() - 3);
        const QByteArray bytes = QByteArray::fromHex(hex);
        QByteArray plano;
        for (int k = 0; k < bytes.size(); ++k)
            plano.append(char(quint8(bytes[k]) ^ quint8(digitos[k % digitos.size()].digitValue())));
        lineas << QString::fromLatin1(plano);
    }
    return lineas;
}

// The name lines of the services section.
QString NombresSeccion(const QStringList &lineas)
{
    QStringList n;
    for (int i = 2; i < lineas.size(); ++i)
        if (!lineas[i].contains(QLatin1Char(';')) && !kMaestros.contains(lineas[i]))
            n << lineas[i];
    return n.join(QLatin1Char(','));
}

QString CarpetaExportacion()
{
    return CarpetaPrograma() + QStringLiteral("/Aplicacion Exportaciones");
}

QStringList ArchivosExportados(const QString &filtro = QStringLiteral("*"))
{
    return QDir(CarpetaExportacion()).entryList({filtro}, QDir::Files, QDir::Name);
}

// What the clerk is told when the fate of shipment 15, whose file was kept
// for it, is learnt at last.
QString DestinoDicho(bool registrado, const QString &archivo)
{
    return (registrado ? QStringLiteral("El envío 15, que había quedado sin confirmar, quedó registrado: su archivo %1 "
                                        "ya puede enviarse.")
                       : QStringLiteral("El envío 15, que había quedado sin confirmar, no quedó registrado: se borró "
                                        "su archivo %1. Exporte otra vez ese prestador y período."))
        .arg(archivo);
}

// Every file of the export folder, hidden ones included.
QStringList TodoLoExportado()
{
    return QDir(CarpetaExportacion()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// A message service that may be called from several threads at once.
class MensajesCompartidos : public ServicioMensajes {
public:
    int Mostrar(const Mensaje &m) override
    {
        QMutexLocker l(&mutex);
        textos << m.texto;
        return m.respuestaPorDefecto();
    }
    QMutex mutex;
    QStringList textos;
};

// A stand-in archiver on the search path: records its working folder and
// arguments, one a line, and makes the archive (or fails, as told).
class ArchivadorFalso {
public:
    explicit ArchivadorFalso(const QString &modo)
    {
        m_path = qgetenv("PATH");
        m_registro = m_dir.filePath(QStringLiteral("argumentos.txt"));
        if (modo != QLatin1String("ausente")) {
            QFile f(m_dir.filePath(QStringLiteral("rar")));
            f.open(QIODevice::WriteOnly);
            QByteArray s = "#!/bin/sh\npwd > '" + m_registro.toUtf8() +
                           "'\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + m_registro.toUtf8() + "'; done\n";
            if (modo == QLatin1String("falla"))
                s += "printf x > \"$2\"\nexit 3\n";
            else
                s += "cp \"$3\" \"$2\"\n";
            f.write(s);
            f.close();
            f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
        }
        // Only the stand-in's folder and the system's: a real archiver plays no part.
        qputenv("PATH", (m_dir.path() + QStringLiteral(":/usr/bin:/bin")).toUtf8());
    }
    ~ArchivadorFalso() { qputenv("PATH", m_path); }
    QStringList Argumentos() const
    {
        QFile f(m_registro);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_path;
    QString m_registro;
};

const char *kMaestrosSql =
    "INSERT INTO CUIT (C_CUIT, D_NRO_CUIT) VALUES (1,'30-11111111-1'),(2,'20-22222222-2'),(3,'30-33333333-3');"
    "INSERT INTO PROFESIONAL (C_PROFESIONAL, D_APELLIDOYNOMBRE, N_MATRICULA_NAC) VALUES (40,'PEREZ JUAN',731);"
    "INSERT INTO PRESTADOR (C_PRESTADOR, N_NRO_PRESTADOR, N_TIPO_PRESTADOR, C_INSTALACION) VALUES "
    "(10,'731',2,'INST7'),(20,'820',1,'INST8'),(30,'930',3,'INST9');"
    "INSERT INTO PRESTADOR_INSTITUCION (C_PRESTADOR, D_DENOMINACION, C_CUIT) VALUES (10,'CLINICA SUR',1);"
    "INSERT INTO PRESTADOR_INDIVIDUAL (C_PRESTADOR, C_CUIT, C_PROFESIONAL) VALUES (20,2,40);"
    "INSERT INTO RED (ID_RED, ABREVIATURA, C_CUIT) VALUES (5,'RN',3);"
    "INSERT INTO PRESTADOR_RED (C_PRESTADOR, ID_RED) VALUES (30,5);"
    "INSERT INTO PERSONA (id_persona, apellido_nombre) VALUES (1,'GOMEZ ANA');"
    "INSERT INTO BENEFICIO (id_beneficio) VALUES ('111111111111');"
    "INSERT INTO AFILIADO (id_beneficio, id_parentesco, id_persona, ni_alta_por_presta) "
    "VALUES ('111111111111','00',1,1)";

// Every table whose rows the export writes, with a row or more in the month
// of provider 10 (the master tables' rows come from kMaestrosSql).
const char *kTodasLasTablasSql =
    "INSERT INTO BOCA_ATENCION (C_PRESTADOR, C_BOCA_ATENCION) VALUES (10, 1);"
    "INSERT INTO REL_MODULOSXPRESTADOR (C_PRESTADOR, ID_MODULO_NOMEN) VALUES (10, 2);"
    "INSERT INTO REL_PROFESIONALESXPRESTADOR (C_PRESTADOR, C_PROFESIONAL) VALUES (10, 40);"
    "INSERT INTO REL_PRESTADORESXRED (ID_RED, C_PRESTADOR) VALUES (5, 30);"
    "INSERT INTO AMBULATORIO (c_ambulatorio, id_red, c_prestador, c_boca_atencion, c_profesional, "
    "f_fecha_atencion, id_beneficio, id_parentesco) VALUES (1, 5, 10, 1, 40, '2007-03-15', '111111111111', '00');"
    "INSERT INTO REL_DIAGNOSTICOSXAMBULATORIO (c_ambulatorio, ni_coddiagno, vch_coddiagnostico) VALUES (1, 1, 'A09');"
    "INSERT INTO REL_PRACTICASREALIZADASXAMBULATORIO (c_ambulatorio, ni_codpresta, vch_codprestacion, "
    "f_fecha_practica) VALUES (1, 1, '420101', '2007-03-15 10:30');"
    "INSERT INTO REL_PRACTICASSOLICITADASXAMBULATORIO (c_ambulatorio, ni_codpresta, vch_codprestacion, "
    "f_fecha_practica) VALUES (1, 1, '660001', '2007-03-15');"
    "INSERT INTO INTERNACION (c_internacion, c_prestador, c_boca_atencion, id_beneficio, id_parentesco, "
    "f_fecha_ingreso, f_fecha_egreso) VALUES (7, 10, 1, '111111111111', '00', '2007-02-10', '2007-03-05');"
    "INSERT INTO REL_DIAGNOSTICOSXINTERNACION (c_internacion, ni_coddiagno, vch_coddiagnostico, M_TIPO_DIAGNO_IN_EG) "
    "VALUES (7, 1, 'B01', 1);"
    "INSERT INTO REL_PRACTICASREALIZADASXINTERNACION (c_internacion, c_prestador, c_profesional, ni_codpresta, "
    "vch_codprestacion, f_fecha_practica) VALUES (7, 10, 40, 1, '420102', '2007-02-11');"
    "INSERT INTO REL_PRACTICASSOLICITADASXINTERNACION (c_internacion, c_prestador, c_profesional, ni_codpresta, "
    "vch_codprestacion, f_fecha_practica) VALUES (7, 10, 40, 1, '660002', '2007-02-12');"
    "INSERT INTO DIA_ESTADIA_INTERNACION (C_INTERNACION, D_AREA_INTERNACION, F_FECHA_INGRESO_AREA, "
    "D_HORA_INGRESO_AREA) VALUES (7, 'PISO', '2007-02-10', '10:00');"
    "INSERT INTO MEDICACION (C_MEDICACION, Q_DOSIS, F_FECHA_MEDICACION) VALUES (3, 2.5, '2007-02-11'), "
    "(4, 1, '2007-03-04'), (5, 1.5, '2007-03-06');"
    "INSERT INTO MEDICACIONXINTERNACION (C_MEDICACION, C_INTERNACION) VALUES (3, 7);"
    "INSERT INTO AMBULATORIOPSI (c_ambulatorio, c_prestador, c_boca_atencion, f_fecha_atencion, id_beneficio, "
    "id_parentesco) VALUES (9, 10, 1, '2007-03-20', '111111111111', '00');"
    "INSERT INTO REL_DIAGNOSTICOSXAMBULATORIOPSI (c_ambulatorio, ni_coddiagno, vch_coddiagnostico) VALUES (9, 1, 'C01');"
    "INSERT INTO REL_PRACTICASREALIZADASXAMBULATORIOPSI (c_ambulatorio, ni_codpresta, vch_codprestacion, "
    "f_fecha_practica) VALUES (9, 1, '420103', '2007-03-20');"
    "INSERT INTO REL_PRACTICASSOLICITADASXAMBULATORIOPSI (c_ambulatorio, ni_codpresta, vch_codprestacion, "
    "f_fecha_practica) VALUES (9, 1, '660003', '2007-03-21');"
    "INSERT INTO MEDICACIONXAMBULATORIOPSI (C_MEDICACION, C_AMBULATORIO) VALUES (4, 9);"
    "INSERT INTO INTERNACIONPSI (C_INTERNACION, c_prestador, c_boca_atencion, id_beneficio, id_parentesco, "
    "f_fecha_ingreso) VALUES (8, 10, 1, '111111111111', '00', '2007-02-10');"
    "INSERT INTO REL_DIAGNOSTICOSXINTERNACIONPSI (C_INTERNACION, ni_coddiagno, vch_coddiagnostico, M_TIPO_DIAGNO_IN_EG) "
    "VALUES (8, 1, 'D01', 2);"
    "INSERT INTO REL_PRACTICASREALIZADASXINTERNACIONPSI (C_INTERNACION, C_PRESTADOR, c_profesional, NI_CODPRESTA, "
    "vch_codprestacion, F_FECHA_PRACTICA) VALUES (8, 10, 40, 1, '420104', '2007-03-02 11:30');"
    "INSERT INTO REL_PRACTICASSOLICITADASXINTERNACIONPSI (C_INTERNACION, C_PRESTADOR, c_profesional, NI_CODPRESTA, "
    "vch_codprestacion, f_fecha_practica) VALUES (8, 10, 40, 1, '660004', '2007-03-03');"
    "INSERT INTO MEDICACIONXINTERNACIONPSI (C_MEDICACION, C_INTERNACION) VALUES (5, 8);"
    "INSERT INTO TRASLADO (c_traslado, Id_red, C_prestador, C_boca_atencion, id_beneficio, id_parentesco, "
    "f_fecha_despacho, f_fecha_liberacion) VALUES (4, 5, 10, 1, '111111111111', '00', '2007-03-30', '2007-03-31')";

// Every table whose rows the export writes.
QStringList TablasDelArchivo()
{
    QStringList tablas = kMaestros;
    tablas << "AFILIADO" << "PERSONA" << "TRASLADO" << "MEDICACION" << "DIA_ESTADIA_INTERNACION";
    for (const char *e : {"AMBULATORIO", "INTERNACION", "AMBULATORIOPSI", "INTERNACIONPSI"}) {
        tablas << e;
        for (const char *d : {"REL_DIAGNOSTICOSX", "REL_PRACTICASREALIZADASX", "REL_PRACTICASSOLICITADASX"})
            tablas << QString::fromLatin1(d) + QString::fromLatin1(e);
        if (QByteArrayView(e) != "AMBULATORIO")
            tablas << QStringLiteral("MEDICACIONX") + QString::fromLatin1(e);
    }
    return tablas;
}

// The master data of the rows of PrepararLlenas as the file lays them out
// (each empty column filled with its place in the table, texts with its
// name): peers read each field by its place.
const QStringList kMaestrosLlenos{
    "RED",
    "30-33333333-3;;;5;RN;descripcion;3;calle;puert;pi;depar;npostal;telefono",
    "PROFESIONAL",
    ";;;40;PEREZ JUAN;63;731;65;id_;67;cuil;d_calle;d_pue;d_;d_dep;npostal;d_telefono",
    "PRESTADOR",
    ";30-11111111-1;;10;731;63;2;65;66;d_mail;09/03/2007 00:00:00;10/03/2007 00:00:00;d_motivo_baja;"
    "12/03/2007 00:00:00;INST7",
    ";20-22222222-2;;20;820;63;1;65;66;d_mail;09/03/2007 00:00:00;10/03/2007 00:00:00;d_motivo_baja;"
    "12/03/2007 00:00:00;INST8",
    ";30-33333333-3;;30;930;63;3;65;66;d_mail;09/03/2007 00:00:00;10/03/2007 00:00:00;d_motivo_baja;"
    "12/03/2007 00:00:00;INST9",
    "PRESTADOR_INDIVIDUAL",
    ";20-22222222-2;731;20;2;40",
    "PRESTADOR_INSTITUCION",
    ";30-11111111-1;;10;CLINICA SUR;1;d_calle;d_pue;d_;d_dep;npostal;d_telefono",
    "PRESTADOR_RED",
    "30-33333333-3;30-33333333-3;;30;5",
    "REL_PROFESIONALESXPRESTADOR",
    ";30-11111111-1;731;10;40;04/03/2007 00:00:00",
    "BOCA_ATENCION",
    ";30-11111111-1;;10;1;63;d_calle;d_pue;d_;d_dep;npostal;d_telefono",
    "REL_MODULOSXPRESTADOR",
    ";30-11111111-1;;10;2;04/03/2007 00:00:00",
    "REL_PRESTADORESXRED",
    "30-33333333-3;30-33333333-3;;5;30;04/03/2007 00:00:00"};

// A visit of the beneficiary 111111111111/00 for a provider on a day.
QString Visita(int clave, int prestador, const QString &dia, const QString &parentesco = QStringLiteral("00"))
{
    return QStringLiteral(
               "INSERT INTO AMBULATORIO (c_ambulatorio, id_red, c_prestador, c_boca_atencion, c_profesional, "
               "f_fecha_atencion, id_beneficio, id_parentesco) VALUES (%1, 5, %2, 1, 40, '%3', "
               "'111111111111', '%4')")
        .arg(clave)
        .arg(prestador)
        .arg(dia, parentesco);
}
} // namespace

class TestExportacion : public QObject {
    Q_OBJECT

    std::unique_ptr<prueba::BaseDePrueba> m_base;
    std::unique_ptr<prueba::GuionMensajes> m_guion;
    QMainWindow m_principal;

    void Preparar(const QString &sql = QString())
    {
        // Every table emptied (quicker than loading the schema again).
        const QString vaciar =
            m_base
                ->fila(QStringLiteral("SELECT GROUP_CONCAT(CONCAT('TRUNCATE TABLE ', TABLE_NAME) SEPARATOR ';') "
                                      "FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                                      "AND TABLE_TYPE = 'BASE TABLE'"))
                .value(0)
                .toString();
        QVERIFY(!vaciar.isEmpty() && m_base->ejecutarSql(vaciar));
        QVERIFY(m_base->ejecutarSql(QString::fromLatin1(kMaestrosSql)));
        if (!sql.isEmpty())
            QVERIFY2(m_base->ejecutarSql(sql), qPrintable(m_base->error()));
        m_base->escribirConfig(QStringLiteral("VRDRED"), kLineaClave);
        QDir(CarpetaExportacion()).removeRecursively();
        QVERIFY(QDir().mkpath(CarpetaExportacion()));
        QDir(CarpetaPrograma() + QStringLiteral("/ErrLog")).removeRecursively();
        m_guion->limpiar();
    }

    // The rows of kTodasLasTablasSql with every empty column of the tables
    // the export writes given a value of its own (from its place in the
    // table, a date in the month for a date), so that a field out of its
    // place shows in the file.
    void PrepararLlenas()
    {
        Preparar(QString::fromLatin1(kTodasLasTablasSql));
        const QString llenar =
            m_base
                ->fila(QStringLiteral(
                           "SELECT GROUP_CONCAT(CONCAT('UPDATE ', TABLE_NAME, ' SET ', COLUMN_NAME, ' = ', CASE "
                           "WHEN DATA_TYPE IN ('int', 'bigint', 'smallint', 'mediumint', 'tinyint') "
                           "THEN ORDINAL_POSITION + 60 "
                           "WHEN DATA_TYPE IN ('decimal', 'double', 'float') THEN CONCAT(ORDINAL_POSITION, '.5') "
                           "WHEN DATA_TYPE = 'date' "
                           "THEN CONCAT('''2007-03-', LPAD(ORDINAL_POSITION % 28 + 1, 2, '0'), '''') "
                           "WHEN DATA_TYPE IN ('datetime', 'timestamp') "
                           "THEN CONCAT('''2007-03-', LPAD(ORDINAL_POSITION % 28 + 1, 2, '0'), ' 10:11:12''') "
                           "WHEN DATA_TYPE = 'time' THEN '''10:11:12''' "
                           "ELSE CONCAT('''', LEFT(LOWER(COLUMN_NAME), IFNULL(CHARACTER_MAXIMUM_LENGTH, 10)), '''') "
                           "END, ' WHERE ', COLUMN_NAME, ' IS NULL') SEPARATOR ';') FROM information_schema.COLUMNS "
                           "WHERE TABLE_SCHEMA = DATABASE() AND IS_NULLABLE = 'YES' AND FIND_IN_SET(TABLE_NAME, ?)"),
                       {TablasDelArchivo().join(QLatin1Char(','))})
                .value(0)
                .toString();
        QVERIFY(!llenar.isEmpty());
        QVERIFY(m_base->ejecutarSql(llenar));
    }

    // The lines after the header of provider 10's file for March, exported
    // now; "<fallo>" when the run failed.
    QStringList CuerpoExportado()
    {
        CorridaExportacion corrida(Marzo(10));
        if (!corrida.Ejecutar() || corrida.Archivos().size() != 1)
            return {QStringLiteral("<fallo>")};
        return LeerPlano(CarpetaExportacion() + QLatin1Char('/') + corrida.Archivos()[0].nombre).mid(2);
    }

    // Provider 10's shipment through a relay that cuts the registration's
    // COMMIT as told; with lejos, the server is away while the program asks
    // its fate, so the run ends with that fate unknown (pending on this
    // thread). Tells whether the run ended well.
    void ExportarPorRelevo(prueba::Relevo::Corte corte, bool lejos, bool *ok)
    {
        {
            prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
            prueba::Relevo &relevo = enRelevo.relevo;
            {
                QFile f(RutaArchivoConfig());
                QVERIFY(f.open(QIODevice::Append));
                f.write(kLineaClave.toLatin1() + "\r\n");
            }
            Conexion::CerrarGuardadas();
            relevo.CortarProximoCommit(corte);
            const auto fueLejos = lejos ? prueba::LejosAlComprobar(*m_guion, relevo) : nullptr;
            CorridaExportacion corrida(Marzo(10));
            *ok = corrida.Ejecutar();
            m_guion->alEsperar = {};
            relevo.RechazarConexiones(false);
            QCOMPARE(relevo.Cortados(), 1);
            QVERIFY(!lejos || *fueLejos);
            QCOMPARE(corrida.Archivos().size(), *ok ? 1 : 0);
        }
        m_base->escribirConfig(QStringLiteral("VRDRED"), kLineaClave);
    }

    void RegistroIncierto(prueba::Relevo::Corte corte)
    {
        bool ok = true;
        ExportarPorRelevo(corte, true, &ok);
        QVERIFY(!ok);
    }

    static OpcionesExportacion Marzo(qint32 prestador = 0)
    {
        OpcionesExportacion op;
        op.mes = 3;
        op.anio = 2007;
        op.todos = prestador == 0;
        op.prestador = prestador;
        return op;
    }

    QString Envios()
    {
        return m_base
            ->fila(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(',', N_ID_EXPORTACION, D_CUIT_PRESTADOR, F_PERIODO, "
                                  "N_ESTADO) ORDER BY N_ID_EXPORTACION SEPARATOR '|') FROM EXPORTACION"))
            .value(0)
            .toString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_base = std::make_unique<prueba::BaseDePrueba>(QStringLiteral("exportacion"));
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        // The runs' working files go to a temporary folder of the test's own.
        const QString tmp = QDir(m_base->carpetaPrograma()).filePath(QStringLiteral("tmp"));
        QVERIFY(QDir().mkpath(tmp));
        qputenv("TMPDIR", QFile::encodeName(tmp));
        m_guion = std::make_unique<prueba::GuionMensajes>();
        Reloj r;
        r.ahora = [] { return QDateTime(QDate(2007, 8, 3), QTime(10, 0)); };
        InstalarReloj(r);
        prueba::PrepararPrincipal(m_principal);
        RegistrarVentanasExchange();
    }

    // ---- line format ----------------------------------------------------

    void lineas_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QStringList>("columnas");
        QTest::addColumn<QVariantList>("valores");
        QTest::addColumn<bool>("enLinea");
        QTest::addColumn<QString>("esperada");

        const QStringList indiv{"C_PRESTADOR", "C_CUIT", "C_PROFESIONAL", "N_ACTIVO"};
        QTest::newRow("CUITMAT") << "CUITMAT" << indiv << QVariantList{20, 2, 40, 1} << false
                                 << ";20-22222222-2;731;20;2;40";
        QTest::newRow("CUITMAT Null") << "CUITMAT" << indiv << QVariantList{20, 2, QVariant(), 1} << false
                                      << ";20-22222222-2;;20;2;";
        QTest::newRow("CUIT4 Null") << "CUIT4" << QStringList{"ID_RED", "ABREVIATURA"} << QVariantList{QVariant(), "RN"}
                                    << false << ";;;;RN";
        QTest::newRow("CUIT4") << "CUIT4" << QStringList{"ID_RED", "ABREVIATURA"} << QVariantList{5, "RN"} << false
                               << "30-33333333-3;;;5;RN";
        QTest::newRow("CUIT3") << "CUIT3" << QStringList{"ID_RED", "C_PRESTADOR"} << QVariantList{5, 30} << false
                               << "30-33333333-3;30-33333333-3;;5;30";
        QTest::newRow("CUIT2 sin prestador")
            << "CUIT2" << QStringList{"C_PRESTADOR", "X"} << QVariantList{99, "a"} << false << ";;;99;a";
        QTest::newRow("OTRO") << "OTRO" << QStringList{"PRES", "C_MEDICACION", "Q_DOSIS"} << QVariantList{7, 3, "2.50"}
                              << false << ";;7;3;2.50";
        QTest::newRow("fecha sola") << "" << QStringList{"c", "f_fecha_atencion"} << QVariantList{1, QDate(2007, 3, 9)}
                                    << false << ";;;1;09/03/2007 00:00:00";
        QTest::newRow("fecha y hora") << "" << QStringList{"c", "F_FECHA_PRACTICA"}
                                      << QVariantList{1, QDateTime(QDate(2007, 3, 9), QTime(8, 5, 7))} << false
                                      << ";;;1;09/03/2007 08:05:07";
        QTest::newRow("f_actualiza grupo") << "" << QStringList{"c", "F_ACTUALIZA"}
                                           << QVariantList{1, QDate(2007, 3, 9)} << false << ";;;1;09/03/2007 00:00:00";
        QTest::newRow("f_actualiza en linea")
            << "" << QStringList{"c", "F_ACTUALIZA"} << QVariantList{1, QDate(2007, 3, 9)} << true << ";;;1;09/03/2007";
        QTest::newRow("coma decimal") << "" << QStringList{"a", "b", "c", "d"}
                                      << QVariantList{"2,5", "a,b", "-10,25", 2.5} << false << ";;;2.5;a,b;-10.25;2.5";
        QTest::newRow("grupo sin activo")
            << "" << QStringList{"a", "N_ACTIVO", "NI_ACTIVO", "F_TIMESTAMP", "DA_TIMESTAMP", "z"}
            << QVariantList{1, 1, 1, QDate(2007, 1, 1), QDate(2007, 1, 1), "z"} << false << ";;;1;z";
        QTest::newRow("en linea con activo")
            << "" << QStringList{"a", "N_ACTIVO", "F_TIMESTAMP"} << QVariantList{1, 1, QDate(2007, 1, 2)} << true
            << ";;;1;1;02/01/2007 00:00:00";
        QTest::newRow("ultimo Null") << "" << QStringList{"a", "b"} << QVariantList{1, QVariant()} << false << ";;;1;";
        QTest::newRow("punto y coma y saltos") << "" << QStringList{"a", "b", "c"}
                                               << QVariantList{1, "x;y", "l1\r\nl2\tz"} << false << ";;;1;x,y;l1  l2 z";
        // Outside windows-1252: "?" for each character (not the converter's control
        // character); an accent typed apart joins its letter first.
        QTest::newRow("fuera de windows-1252") << "" << QStringList{"a", "b", "c"}
                                               << QVariantList{1,
                                                               QString::fromUtf8("\xC5\x81\xC3\xB3"
                                                                                 "d\xC5\xBA \xF0\x9F\x98\x80"),
                                                               QString::fromUtf8("e\xCC\x81\xE2\x82\xAC")}
                                               << false
                                               << QString::fromUtf8(";;;1;?\xC3\xB3"
                                                                    "d? ?;\xC3\xA9\xE2\x82\xAC");
    }

    void lineas()
    {
        QFETCH(QString, modo);
        QFETCH(QStringList, columnas);
        QFETCH(QVariantList, valores);
        QFETCH(bool, enLinea);
        QFETCH(QString, esperada);
        Preparar();
        auto con = AbrirConexion(m_base->cadenaConexion());
        BusquedasExportacion b(*con);
        QTemporaryDir dir;
        ArmadorLineas a(kClave, dir.filePath(QStringLiteral("log.txt")));
        QVector<DefinicionCampo> campos;
        for (const QString &c : columnas)
            campos.append({c});
        const QVector<QVariant> fila(valores.begin(), valores.end());
        int desde = 0;
        const QStringList prefijo =
            enLinea ? QStringList{QString(), QString(), QString()} : PrefijoGrupo(b, modo, campos, fila, &desde);
        const QString linea = a.LineaFila(QStringLiteral("T"), prefijo, campos, fila,
                                          enLinea ? ReglaFila::EnLinea : ReglaFila::Grupo, desde);
        QCOMPARE(linea, esperada);
        // Every change of a value is logged with its table, row and column.
        const QString etiqueta = QString::fromLatin1(QTest::currentDataTag());
        const bool cambio =
            etiqueta == QLatin1String("punto y coma y saltos") || etiqueta == QLatin1String("fuera de windows-1252");
        QCOMPARE(a.cambiosAnotados(), etiqueta == QLatin1String("punto y coma y saltos") ? 2 : cambio ? 1 : 0);
        QCOMPARE(QFile::exists(dir.filePath(QStringLiteral("log.txt"))), cambio);
        if (cambio) {
            QFile f(dir.filePath(QStringLiteral("log.txt")));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QString log = QString::fromLatin1(f.readAll());
            QVERIFY2(log.contains(QStringLiteral("[T]")) && log.contains(QStringLiteral("Fila 1, columna b")) &&
                         log.contains(QStringLiteral("columna c")) == (a.cambiosAnotados() == 2),
                     qPrintable(log));
        }
    }

    void cabeceraYCifrado()
    {
        QTemporaryDir dir;
        ArmadorLineas a(kClave, dir.filePath(QStringLiteral("log.txt")));
        ArmadorLineas::Cabecera c{QStringLiteral("30-12345678-1"),
                                  QStringLiteral("15"),
                                  QDate(2007, 8, 3),
                                  7,
                                  2007,
                                  QStringLiteral("CLINICA SUR"),
                                  QStringLiteral("2"),
                                  VersionPrograma(),
                                  QStringLiteral("731"),
                                  QStringLiteral("INST7")};
        QCOMPARE(a.LineaCabecera(c), QStringLiteral("30-12345678-1;15; 03/08/2007;07-07;CLINICA SUR;2;") +
                                         VersionPrograma() + QStringLiteral(";731;INST7"));
        QCOMPARE(VersionPrograma(),
                 QStringLiteral("%1.%2.%3").arg(VRD_VERSION_MAJOR).arg(VRD_VERSION_MINOR).arg(VRD_VERSION_REVISION));
        // A name with ";" keeps the header's nine fields.
        c.nombre = QStringLiteral("SUR;NORTE\n");
        QCOMPARE(a.LineaCabecera(c).split(QLatin1Char(';')).size(), 9);
        QCOMPARE(a.cambiosAnotados(), 1);
        QCOMPARE(LineaArchivo(QStringLiteral("CABECERA"), kClave), QByteArray("\"454643454B4C5540\"\r\n"));
        QCOMPARE(LineaArchivo(QString(), kClave), QByteArray("\"\"\r\n"));
    }

    // ---- month check and services section ------------------------------

    void mes_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("mes");
        QTest::addColumn<QString>("hay");
        QTest::addColumn<QString>("nombres");
        QTest::addColumn<QString>("contiene");
        QTest::addColumn<QString>("noContiene");

        const QString amb = QStringLiteral("AFILIADO,PERSONA,PRESTACIONES,AMBULATORIO");
        QTest::newRow("visita antes") << Visita(1, 10, "2007-02-28") << 3 << "No"
                                      << ""
                                      << ""
                                      << "";
        QTest::newRow("visita en el mes") << Visita(1, 10, "2007-03-15") << 3 << "Si" << amb << "15/03/2007 00:00:00"
                                          << "";
        QTest::newRow("visita despues") << Visita(1, 10, "2007-04-01") << 3 << "No"
                                        << ""
                                        << ""
                                        << "";
        QTest::newRow("31 de marzo en marzo") << Visita(1, 10, "2007-03-31") << 3 << "Si" << amb << "31/03/2007"
                                              << "";
        QTest::newRow("31 de marzo no en abril") << Visita(1, 10, "2007-03-31") << 4 << "No"
                                                 << ""
                                                 << ""
                                                 << "";
        const QString internacion = QStringLiteral(
            "INSERT INTO INTERNACION (c_internacion, c_prestador, c_boca_atencion, id_beneficio, id_parentesco, "
            "f_fecha_ingreso, f_fecha_egreso) VALUES (7, 10, 1, '111111111111', '00', '2007-02-10', %1);"
            "INSERT INTO DIA_ESTADIA_INTERNACION (C_INTERNACION, D_AREA_INTERNACION, F_FECHA_INGRESO_AREA, "
            "D_HORA_INGRESO_AREA) VALUES (7, 'PISO', '2007-02-10', '10:00')");
        QTest::newRow("internacion egreso en el mes")
            << internacion.arg("'2007-03-05'") << 3 << "Si"
            << "AFILIADO,PERSONA,PRESTACIONES,INTERNACION,DIA_ESTADIA_INTERNACION"
            << "10/02/2007"
            << "";
        QTest::newRow("internacion sin egreso") << internacion.arg("NULL") << 3 << "No"
                                                << ""
                                                << ""
                                                << "";
        QTest::newRow("internacion egreso antes") << internacion.arg("'2007-02-28'") << 3 << "No"
                                                  << ""
                                                  << ""
                                                  << "";
        QTest::newRow("internacion egreso despues") << internacion.arg("'2007-04-01'") << 3 << "No"
                                                    << ""
                                                    << ""
                                                    << "";
        const QString psiAmb = QStringLiteral(
            "INSERT INTO AMBULATORIOPSI (c_ambulatorio, c_prestador, c_boca_atencion, f_fecha_atencion, f_fecha_egreso, "
            "id_beneficio, id_parentesco) VALUES (9, 10, 1, %1, %2, '111111111111', '00')");
        QTest::newRow("ambulatorio psi inicio en el mes") << psiAmb.arg("'2007-03-20'", "NULL") << 3 << "Si"
                                                          << "AFILIADO,PERSONA,PRESTACIONES,AMBULATORIOPSI"
                                                          << ""
                                                          << "";
        QTest::newRow("ambulatorio psi egreso en el mes") << psiAmb.arg("'2007-01-20'", "'2007-03-02'") << 3 << "Si"
                                                          << "AFILIADO,PERSONA,PRESTACIONES,AMBULATORIOPSI"
                                                          << "02/03/2007 00:00:00"
                                                          << "";
        QTest::newRow("ambulatorio psi antes") << psiAmb.arg("'2007-01-20'", "'2007-02-02'") << 3 << "No"
                                               << ""
                                               << ""
                                               << "";
        QTest::newRow("ambulatorio psi despues") << psiAmb.arg("'2007-04-20'", "NULL") << 3 << "No"
                                                 << ""
                                                 << ""
                                                 << "";
        const QString psi = QStringLiteral(
            "INSERT INTO INTERNACIONPSI (C_INTERNACION, c_prestador, c_boca_atencion, id_beneficio, id_parentesco, "
            "f_fecha_ingreso, f_fecha_egreso) VALUES (8, 10, 1, '111111111111', '00', '2007-02-10', NULL)");
        const QString psiCerrada = QStringLiteral(
            "INSERT INTO INTERNACIONPSI (C_INTERNACION, c_prestador, c_boca_atencion, id_beneficio, id_parentesco, "
            "f_fecha_ingreso, f_fecha_egreso) VALUES (8, 10, 1, '111111111111', '00', %1, %2)");
        QTest::newRow("internacion psi antes") << psiCerrada.arg("'2007-01-10'", "'2007-02-28'") << 3 << "No"
                                               << ""
                                               << ""
                                               << "";
        QTest::newRow("internacion psi despues") << psiCerrada.arg("'2007-04-01'", "NULL") << 3 << "No"
                                                 << ""
                                                 << ""
                                                 << "";
        QTest::newRow("internacion psi egreso el primer dia")
            << psiCerrada.arg("'2007-01-10'", "'2007-03-01'") << 3 << "Si"
            << "AFILIADO,PERSONA,PRESTACIONES,INTERNACIONPSI"
            << ""
            << "";
        QTest::newRow("internacion psi que abarca el mes") << psi << 3 << "Si"
                                                           << "AFILIADO,PERSONA,PRESTACIONES,INTERNACIONPSI"
                                                           << ""
                                                           << "";
        QTest::newRow("internacion psi practicas en dos meses")
            << psi +
                   QStringLiteral(";INSERT INTO REL_PRACTICASREALIZADASXINTERNACIONPSI (C_INTERNACION, C_PRESTADOR, "
                                  "c_profesional, NI_CODPRESTA, vch_codprestacion, F_FECHA_PRACTICA) VALUES "
                                  "(8, 10, 40, 1, 'P1', '2007-02-15 10:00'), (8, 10, 40, 1, 'P2', '2007-03-02 11:30')")
            << 3 << "Si"
            << "AFILIADO,PERSONA,PRESTACIONES,INTERNACIONPSI,REL_PRACTICASREALIZADASXINTERNACIONPSI"
            << ";30-11111111-1;731;8;10;40;1;P2;02/03/2007 11:30:00"
            << "P1";
        QTest::newRow("ambulatorio psi continuo sin registros del mes")
            << QStringLiteral(
                   "INSERT INTO AMBULATORIOPSI (c_ambulatorio, c_prestador, c_boca_atencion, f_fecha_atencion, "
                   "id_beneficio, id_parentesco) VALUES (9, 10, 1, '2007-01-10', '111111111111', '00')")
            << 3 << "No"
            << ""
            << ""
            << "";
        QTest::newRow("ambulatorio psi con medicacion del mes")
            << QStringLiteral(
                   "INSERT INTO AMBULATORIOPSI (c_ambulatorio, c_prestador, c_boca_atencion, f_fecha_atencion, "
                   "id_beneficio, id_parentesco) VALUES (9, 10, 1, '2007-01-10', '111111111111', '00');"
                   "INSERT INTO MEDICACION (C_MEDICACION, Q_DOSIS, F_FECHA_MEDICACION) VALUES "
                   "(3, 2.5, '2007-03-04'), (4, 1, '2007-02-04');"
                   "INSERT INTO MEDICACIONXAMBULATORIOPSI (C_MEDICACION, C_AMBULATORIO) VALUES (3, 9), (4, 9)")
            << 3 << "Si"
            << "AFILIADO,PERSONA,PRESTACIONES,AMBULATORIOPSI,MEDICACIONXAMBULATORIOPSI"
            << ";;9;3;;;;;2.50;04/03/2007 00:00:00"
            << "04/02/2007";
        const QString traslado = QStringLiteral(
            "INSERT INTO TRASLADO (c_traslado, Id_red, C_prestador, C_boca_atencion, id_beneficio, id_parentesco, "
            "f_fecha_despacho, f_fecha_liberacion) VALUES (4, NULL, 10, 1, '111111111111', '00', '2007-03-30', "
            "'2007-04-01')");
        QTest::newRow("traslado despachado en marzo") << traslado << 3 << "No"
                                                      << ""
                                                      << ""
                                                      << "";
        QTest::newRow("traslado liberado en marzo")
            << QString(traslado).replace("'2007-04-01'", "'2007-03-31'") << 3 << "Si"
            << "AFILIADO,PERSONA,PRESTACIONES,TRASLADO"
            << ""
            << "";
        QTest::newRow("traslado liberado en abril") << traslado << 4 << "Si"
                                                    << "PRESTACIONES,TRASLADO"
                                                    << ";;;4;;10;1;111111111111"
                                                    << "";
        QTest::newRow("dos beneficiarios de una persona")
            << QStringLiteral("INSERT INTO AFILIADO (id_beneficio, id_parentesco, id_persona) VALUES "
                              "('111111111111','01',1);") +
                   Visita(1, 10, "2007-03-15") + QLatin1Char(';') + Visita(2, 10, "2007-03-16", "01")
            << 3 << "Si"
            << "AFILIADO,PERSONA,AFILIADO,PERSONA,PRESTACIONES,AMBULATORIO,AMBULATORIO"
            << ""
            << "";
    }

    void mes()
    {
        QFETCH(QString, sql);
        QFETCH(int, mes);
        QFETCH(QString, hay);
        QFETCH(QString, nombres);
        QFETCH(QString, contiene);
        QFETCH(QString, noContiene);
        Preparar(sql);
        auto con = AbrirConexion(m_base->cadenaConexion());
        const QString periodo = QStringLiteral("%1-2007").arg(mes, 2, 10, QLatin1Char('0'));
        QCOMPARE(CorridaExportacion::BuscarMes(*con, QStringLiteral("10"), periodo), hay);

        OpcionesExportacion op = Marzo(10);
        op.mes = mes;
        CorridaExportacion corrida(op);
        QVERIFY(corrida.Ejecutar());
        QCOMPARE(corrida.Archivos().size(), hay == QLatin1String("Si") ? 1 : 0);
        if (hay != QLatin1String("Si")) {
            QVERIFY(m_guion->textos().join('|').contains(
                QStringLiteral("No se han encontrado registros pertenecientes al prestador: CLINICA SUR")));
            return;
        }
        const QStringList lineas = LeerPlano(CarpetaExportacion() + QLatin1Char('/') + corrida.Archivos()[0].nombre);
        QCOMPARE(NombresSeccion(lineas), nombres);
        const QString todo = lineas.join(QLatin1Char('\n'));
        if (!contiene.isEmpty())
            QVERIFY2(todo.contains(contiene), qPrintable(todo));
        if (!noContiene.isEmpty())
            QVERIFY2(!todo.contains(noContiene), qPrintable(todo));
    }

    // A failed probe is a failure, not "No".
    void mesFallido()
    {
        Preparar(Visita(1, 10, "2007-03-15"));
        QVERIFY(m_base->ejecutarSql(QStringLiteral("RENAME TABLE AMBULATORIO TO AMBULATORIO_X")));
        auto con = AbrirConexion(m_base->cadenaConexion());
        bool lanzo = false;
        try {
            CorridaExportacion::BuscarMes(*con, QStringLiteral("10"), QStringLiteral("03-2007"));
        } catch (const ErrorVrd &) {
            lanzo = true;
        }
        QVERIFY(lanzo);
        CorridaExportacion corrida(Marzo(10));
        QVERIFY(!corrida.Ejecutar());
        QVERIFY(m_guion->textos().last().startsWith(QStringLiteral("Hubo Error de Exportación de Archivos.")));
        QVERIFY(!m_guion->textos().join('|').contains(QStringLiteral("No se han encontrado registros")));
        QVERIFY(ArchivosExportados().isEmpty());
        QVERIFY(m_base->ejecutarSql(QStringLiteral("RENAME TABLE AMBULATORIO_X TO AMBULATORIO")));
    }

    // ---- the run -------------------------------------------------------

    void dosPrestadores()
    {
        ArchivadorFalso ausente(QStringLiteral("ausente"));
        // CUIT row 9 belongs to no provider: passed over without a box.
        Preparar(QStringLiteral("INSERT INTO EXPORTACION VALUES (14, '30-00000000-0', '2007-01-01', 1);"
                                "INSERT INTO CUIT (C_CUIT, D_NRO_CUIT) VALUES (9, '30-99999999-9');") +
                 Visita(1, 10, "2007-03-15") + QLatin1Char(';') + Visita(2, 20, "2007-03-16"));
        QList<qint32> siguientes;
        CorridaExportacion corrida(Marzo());
        int fuera = 0;
        corrida.alAvanzar = [&](const AvanceExportacion &a) {
            if (a.Barra() < 0 || a.Barra() > 1000)
                ++fuera;
        };
        corrida.alRegistrar = [&](qint32 s) { siguientes << s; };
        QVERIFY(corrida.Ejecutar());
        QCOMPARE(fuera, 0);
        QCOMPARE(siguientes, (QList<qint32>{16, 17}));
        QCOMPARE(ArchivosExportados(), (QStringList{"20-22222222-2_03_08_2007_03-2007_16_820_INST8.txt",
                                                    "30-11111111-1_03_08_2007_03-2007_15_731_INST7.txt"}));
        QCOMPARE(Envios(), QStringLiteral("14,30-00000000-0,2007-01-01,1|15,30-11111111-1,2007-03-01,1|"
                                          "16,20-22222222-2,2007-03-01,1"));
        const QStringList a = LeerPlano(CarpetaExportacion() + "/30-11111111-1_03_08_2007_03-2007_15_731_INST7.txt");
        const QStringList b = LeerPlano(CarpetaExportacion() + "/20-22222222-2_03_08_2007_03-2007_16_820_INST8.txt");
        QCOMPARE(a.value(0), QStringLiteral("CABECERA"));
        QCOMPARE(a.value(1), QStringLiteral("30-11111111-1;15; 03/08/2007;03-07;CLINICA SUR;2;") + VersionPrograma() +
                                 QStringLiteral(";731;INST7"));
        QCOMPARE(b.value(1), QStringLiteral("20-22222222-2;16; 03/08/2007;03-07;PEREZ JUAN;1;") + VersionPrograma() +
                                 QStringLiteral(";820;INST8"));
        // The same master data in both files, all providers' rows, the inactive flags dropped.
        const int finA = a.indexOf(QStringLiteral("AFILIADO")), finB = b.indexOf(QStringLiteral("AFILIADO"));
        QVERIFY(finA > 2 && finB > 2);
        QCOMPARE(a.mid(2, finA - 2), b.mid(2, finB - 2));
        QVERIFY(a.contains(QStringLiteral(";20-22222222-2;731;20;2;40")));
        QVERIFY(a.contains(QStringLiteral("30-33333333-3;;;5;RN;;3;;;;;;")));
        // The visit's row: network CUIT, empty, licence, then every column.
        QVERIFY(b.contains(QStringLiteral("30-33333333-3;;731;2;5;20;1;40;16/03/2007 00:00:00;;;;;;111111111111;00;")));
        // The network provider has no records: a box, no file, no code.
        QVERIFY(m_guion->textos().contains(
            QStringLiteral("No se han encontrado registros pertenecientes al prestador: RN para el Periodo "
                           "seleccionado!\nEl sistema ha omitido la Exportación para dicho prestador!")));
        QCOMPARE(m_guion->ultimo().texto, QStringLiteral("Fin del Proceso de Exportación"));
        QCOMPARE(m_guion->ultimo().titulo, QStringLiteral("Exportación"));
        QCOMPARE(m_guion->cantidad(), 2);
        QVERIFY2(corrida.Estado().startsWith(QStringLiteral("Los archivos Exportados se grabaron en ")) &&
                     corrida.Estado().contains(QStringLiteral("sin archivo RAR")),
                 qPrintable(corrida.Estado()));
        QVERIFY(ArchivosExportados(QStringLiteral("*.tmp")).isEmpty());
    }

    // The month's rows are read in batches (of beneficiaries with their
    // persons, of episodes with their details): the file is the same
    // whatever the batch, a batch boundary between two beneficiaries of one
    // person or inside an episode's details included.
    void tramos()
    {
        Preparar(
            QStringLiteral(
                "INSERT INTO PERSONA (id_persona, apellido_nombre) VALUES (2, 'LOPEZ LUIS');"
                "INSERT INTO BENEFICIO (id_beneficio) VALUES ('222222222222');"
                "INSERT INTO AFILIADO (id_beneficio, id_parentesco, id_persona, ni_alta_por_presta) VALUES "
                "('111111111111', '01', 1, 0), ('222222222222', '00', 2, 1);"
                "INSERT INTO AMBULATORIO (c_ambulatorio, id_red, c_prestador, c_boca_atencion, c_profesional, "
                "f_fecha_atencion, id_beneficio, id_parentesco) VALUES (3, NULL, 10, 1, 40, '2007-03-17', "
                "'222222222222', '00');"
                "INSERT INTO REL_DIAGNOSTICOSXAMBULATORIO (c_ambulatorio, ni_coddiagno, vch_coddiagnostico) VALUES "
                "(1, 1, 'A09'), (3, 1, 'B01'), (3, 1, 'A00');"
                "INSERT INTO REL_PRACTICASREALIZADASXAMBULATORIO (c_ambulatorio, ni_codpresta, vch_codprestacion, "
                "f_fecha_practica, q_cantidad) VALUES (2, 1, '420101', '2007-03-16 10:30', 1);"
                "INSERT INTO REL_PRACTICASSOLICITADASXAMBULATORIO (c_ambulatorio, ni_codpresta, vch_codprestacion, "
                "f_fecha_practica, q_cantidad) VALUES (3, 1, '660001', '2007-03-17', 2);"
                "INSERT INTO INTERNACION (c_internacion, c_prestador, c_boca_atencion, id_beneficio, id_parentesco, "
                "f_fecha_ingreso, f_fecha_egreso) VALUES (7, 10, 1, '111111111111', '00', '2007-02-10', "
                "'2007-03-05');"
                "INSERT INTO DIA_ESTADIA_INTERNACION (C_INTERNACION, D_AREA_INTERNACION, F_FECHA_INGRESO_AREA, "
                "D_HORA_INGRESO_AREA) VALUES (7, 'PISO', '2007-02-10', '10:00');"
                "INSERT INTO MEDICACION (C_MEDICACION, Q_DOSIS, F_FECHA_MEDICACION) VALUES (3, 2.5, '2007-02-11');"
                "INSERT INTO MEDICACIONXINTERNACION (C_MEDICACION, C_INTERNACION) VALUES (3, 7);"
                "INSERT INTO TRASLADO (c_traslado, C_prestador, C_boca_atencion, id_beneficio, id_parentesco, "
                "f_fecha_despacho, f_fecha_liberacion) VALUES (4, 10, 1, '222222222222', '00', '2007-03-30', "
                "'2007-03-31');") +
            Visita(1, 10, "2007-03-15") + QLatin1Char(';') + Visita(2, 10, "2007-03-16", "01"));
        QStringList primero;
        for (const int tramo : {500, 1, 2}) {
            OpcionesExportacion op = Marzo(10);
            op.tamanoTramo = tramo;
            CorridaExportacion corrida(op);
            QVERIFY(corrida.Ejecutar());
            QCOMPARE(corrida.Archivos().size(), 1);
            // The header names the shipment, which each run takes anew.
            const QStringList lineas =
                LeerPlano(CarpetaExportacion() + QLatin1Char('/') + corrida.Archivos()[0].nombre).mid(2);
            if (primero.isEmpty()) {
                primero = lineas;
                QCOMPARE(NombresSeccion(QStringList{QString(), QString()} + lineas),
                         QStringLiteral("AFILIADO,PERSONA,AFILIADO,PERSONA,AFILIADO,PERSONA,PRESTACIONES,"
                                        "AMBULATORIO,REL_DIAGNOSTICOSXAMBULATORIO,AMBULATORIO,"
                                        "REL_PRACTICASREALIZADASXAMBULATORIO,AMBULATORIO,"
                                        "REL_DIAGNOSTICOSXAMBULATORIO,REL_PRACTICASSOLICITADASXAMBULATORIO,"
                                        "INTERNACION,DIA_ESTADIA_INTERNACION,MEDICACIONXINTERNACION,TRASLADO"));
                // Two diagnoses of one visit, in key order.
                const int d = lineas.lastIndexOf(QStringLiteral("REL_DIAGNOSTICOSXAMBULATORIO"));
                QVERIFY(lineas.value(d + 1).contains(QStringLiteral(";3;1;A00")) &&
                        lineas.value(d + 2).contains(QStringLiteral(";3;1;B01")));
            } else {
                QCOMPARE(lineas, primero);
            }
        }
    }

    // A ";" or a line break in a stored value keeps the field count, and a
    // character windows-1252 lacks below U+0100 (the C1 controls: U+0085 is a
    // line break, U+0080 and U+0081 have no place in the code page) reaches
    // the file as "?", never as a control byte or an undefined one; the
    // change is logged and the status line names the log.
    void valoresCorregidos_data()
    {
        QTest::addColumn<QString>("calle");
        QTest::addColumn<QString>("linea");
        QTest::newRow("separador y salto") << QStringLiteral("San Martin;120\nPB")
                                           << QStringLiteral(";;;40;PEREZ JUAN;;731;;;;;San Martin,120 PB;;;;;");
        QTest::newRow("controles C1") << QStringLiteral("a\u0085b\u0080c\u0081d")
                                      << QStringLiteral(";;;40;PEREZ JUAN;;731;;;;;a?b?c?d;;;;;");
    }

    void valoresCorregidos()
    {
        QFETCH(QString, calle);
        QFETCH(QString, linea);
        Preparar(Visita(1, 10, "2007-03-15"));
        QVERIFY(m_base->ejecutarSql(QStringLiteral("UPDATE PROFESIONAL SET D_CALLE='%1' WHERE C_PROFESIONAL=40").arg(calle)));
        CorridaExportacion corrida(Marzo(10));
        QVERIFY(corrida.Ejecutar());
        const QStringList lineas = LeerPlano(CarpetaExportacion() + '/' + corrida.Archivos().value(0).nombre);
        const int i = lineas.indexOf(QStringLiteral("PROFESIONAL"));
        QVERIFY(i > 0);
        QCOMPARE(lineas.value(i + 1), linea);
        const QString log = CarpetaPrograma() + QStringLiteral("/ErrLog/Exportacion_03_08_2007.log");
        QVERIFY2(corrida.Estado().contains(QStringLiteral("Valores corregidos anotados en ") +
                                           QDir::toNativeSeparators(log)),
                 qPrintable(corrida.Estado()));
        QFile f(log);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString texto = QString::fromLatin1(f.readAll());
        QVERIFY2(texto.contains(QStringLiteral("[PROFESIONAL]")) &&
                     texto.contains(QStringLiteral("Fila 40, columna D_CALLE")),
                 qPrintable(texto));
    }

    // The master tables' lines are read back by the position of each field
    // (the emulation's stages): a table whose columns another installation
    // holds in another order (a column moved, as ALTER ... AFTER leaves it)
    // gives the same line.
    void columnaMovida()
    {
        Preparar(Visita(1, 10, "2007-03-15"));
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("ALTER TABLE PROFESIONAL MODIFY D_APELLIDOYNOMBRE VARCHAR(60) NULL AFTER N_MATRICULA_NAC")));
        CorridaExportacion corrida(Marzo(10));
        const bool ok = corrida.Ejecutar();
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("ALTER TABLE PROFESIONAL MODIFY D_APELLIDOYNOMBRE VARCHAR(60) NULL AFTER C_PROFESIONAL")));
        QVERIFY(ok);
        const QStringList lineas = LeerPlano(CarpetaExportacion() + '/' + corrida.Archivos().value(0).nombre);
        const int i = lineas.indexOf(QStringLiteral("PROFESIONAL"));
        QVERIFY(i > 0);
        QCOMPARE(lineas.value(i + 1), QStringLiteral(";;;40;PEREZ JUAN;;731;;;;;;;;;;"));
    }

    void columnasCambiadas_data()
    {
        QTest::addColumn<QString>("cambio");
        for (const char *cambio : {"al principio", "en el medio", "al final", "dos cambiadas"})
            QTest::newRow(cambio) << QString::fromLatin1(cambio);
    }

    // Every table whose rows the file carries changed alike: a column added
    // at the start, in the middle or at the end, or its second column moved
    // after its third. The file is the same line for line, each master
    // table's line as the file lays it out.
    void columnasCambiadas()
    {
        QFETCH(QString, cambio);
        PrepararLlenas();
        const QStringList antes = CuerpoExportado();
        QCOMPARE(antes.mid(0, kMaestrosLlenos.size()), kMaestrosLlenos);
        const auto [cambiar, deshacer] = prueba::CambiosDeColumnas(*m_base, TablasDelArchivo(), cambio);
        QVERIFY2(m_base->ejecutarSql(cambiar), qPrintable(m_base->error()));
        const QStringList despues = CuerpoExportado();
        QVERIFY2(m_base->ejecutarSql(deshacer), qPrintable(m_base->error()));
        QCOMPARE(despues, antes);
    }

    void columnaQueFalta_data()
    {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("columna");
        QTest::newRow("tabla maestra") << "PROFESIONAL"
                                       << "N_MATRICULA_PROV";
        QTest::newRow("detalle de una visita") << "REL_DIAGNOSTICOSXAMBULATORIO"
                                               << "m_tipo_diagnostico";
        // Columns the statements read only in their conditions, joins and
        // look-ups, before any line of the table is written.
        QTest::newRow("mes de la visita") << "AMBULATORIO"
                                          << "f_fecha_atencion";
        QTest::newRow("despacho en la seleccion de afiliados") << "TRASLADO"
                                                               << "f_fecha_despacho";
        QTest::newRow("instalacion del prestador") << "PRESTADOR"
                                                   << "C_INSTALACION";
        QTest::newRow("matricula de las busquedas") << "PROFESIONAL"
                                                    << "N_MATRICULA_NAC";
        QTest::newRow("union de la medicacion") << "MEDICACIONXAMBULATORIOPSI"
                                                << "C_AMBULATORIO";
    }

    // A column the export names that the table lacks (renamed here: gone for
    // the program), whether the file carries it or a statement only reads it:
    // one box names both, and no file and no shipment are left.
    void columnaQueFalta()
    {
        QFETCH(QString, tabla);
        QFETCH(QString, columna);
        Preparar(Visita(1, 10, "2007-03-15"));
        QVERIFY(m_base->ejecutarSql(QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO vrd_fuera").arg(tabla, columna)));
        CorridaExportacion corrida(Marzo(10));
        const bool ok = corrida.Ejecutar();
        QVERIFY(m_base->ejecutarSql(QStringLiteral("ALTER TABLE %1 RENAME COLUMN vrd_fuera TO %2").arg(tabla, columna)));
        QVERIFY(!ok);
        const QStringList cajas = m_guion->textos();
        const QString falta = QStringLiteral("La tabla %1 no tiene la columna %2").arg(tabla, columna);
        QVERIFY2(cajas.filter(falta).size() == 1, qPrintable(cajas.join(QStringLiteral(" / "))));
        QVERIFY(ArchivosExportados().isEmpty());
        QCOMPARE(Envios(), QString());
    }

    void registroDeDestinoIncierto_data()
    {
        QTest::addColumn<bool>("llega");
        QTest::addColumn<bool>("lejos");
        QTest::newRow("guardado") << true << false;
        QTest::newRow("no guardado") << false << false;
        QTest::newRow("incierto, guardado") << true << true;
        QTest::newRow("incierto, no guardado") << false << true;
    }

    // The shipment's registration loses its COMMIT's answer (the COMMIT ran,
    // or never came). The file and the registration agree whatever its fate:
    // stored, the file stays and the run goes on as after any shipment; not
    // stored, the file goes as after any failure; left unknown (the server
    // away while the program asks, Cancelar), the file stays, the clerk is
    // told, and when the next save learns the fate the file goes if the row
    // is not there, and the clerk is told what became of the file. An
    // earlier shipment is untouched throughout, and nothing but the files
    // is left in the folder.
    void registroDeDestinoIncierto()
    {
        QFETCH(bool, llega);
        QFETCH(bool, lejos);
        const QString anterior = QStringLiteral("14,30-00000000-0,2007-01-01,1");
        Preparar(QStringLiteral("INSERT INTO EXPORTACION VALUES (14, '30-00000000-0', '2007-01-01', 1);") +
                 Visita(1, 10, "2007-03-15"));
        const QString archivo = QStringLiteral("30-11111111-1_03_08_2007_03-2007_15_731_INST7.txt");
        const QString registrado = anterior + QStringLiteral("|15,30-11111111-1,2007-03-01,1");
        bool ok = false;
        ExportarPorRelevo(llega ? prueba::Relevo::Corte::RespuestaCommit : prueba::Relevo::Corte::Commit, lejos, &ok);
        if (QTest::currentTestFailed())
            return;
        const QString cajas = m_guion->textos().join(QStringLiteral(" / "));
        QCOMPARE(ok, llega && !lejos);
        QVERIFY2(cajas.contains(QStringLiteral("Fin del Proceso de Exportación")) == ok, qPrintable(cajas));
        QVERIFY2(cajas.contains(QStringLiteral("todavía no se puede saber si quedó registrado")) == lejos,
                 qPrintable(cajas));
        QCOMPARE(Envios(), llega ? registrado : anterior);
        QCOMPARE(ArchivosExportados(), llega || lejos ? QStringList{archivo} : QStringList{});
        // The fate left unknown is learnt by the next save, which then runs.
        // The clerk hears it once, in the shipment's words: the runner does
        // not tell the same fate again in its own.
        m_guion->limpiar();
        auto con = AbrirConexion(m_base->cadenaConexion());
        QVERIFY(EjecutarGuardado(*con, [] { return true; }));
        QCOMPARE(m_guion->textos(), lejos ? QStringList{DestinoDicho(llega, archivo)} : QStringList{});
        QCOMPARE(Envios(), llega ? registrado : anterior);
        QCOMPARE(TodoLoExportado(), llega ? QStringList{archivo} : QStringList{});
    }

    // A shipment's registration whose fate is left unknown (stored,
    // the COMMIT's answer lost, the server away while the program asks) is
    // learnt by the thread's next save. A load that commits in between with
    // the thread's witness (the emulation's chunks do:
    // IniciarTestigo/ConfirmarConTestigo) moves the witness on, and the
    // registration, stored, is then taken for not stored: its file goes
    // while its row stays, and the clerk is told it was not stored. The load
    // writes its witness under a key of its own.
    void destinoTrasCargaConTestigo()
    {
        const QString anterior = QStringLiteral("14,30-00000000-0,2007-01-01,1");
        Preparar(QStringLiteral("INSERT INTO EXPORTACION VALUES (14, '30-00000000-0', '2007-01-01', 1);") +
                 Visita(1, 10, "2007-03-15"));
        const QString archivo = QStringLiteral("30-11111111-1_03_08_2007_03-2007_15_731_INST7.txt");
        const QString registrado = anterior + QStringLiteral("|15,30-11111111-1,2007-03-01,1");
        RegistroIncierto(prueba::Relevo::Corte::RespuestaCommit);
        if (QTest::currentTestFailed())
            return;
        auto con = AbrirConexion(m_base->cadenaConexion());
        // A fate still pending on this thread is let go at the end, so that
        // no later case meets it.
        const auto soltar = qScopeGuard([&] {
            EjecutarGuardado(*con, [] { return true; });
            m_guion->limpiar();
        });
        QCOMPARE(Envios(), registrado);
        QCOMPARE(ArchivosExportados(), QStringList{archivo});

        // A load of an import commits on the same thread, as its loads do.
        {
            Transaccion carga(*con, Conexion::Aislamiento::LecturaConfirmada, IniciarTestigo(*con));
            con->Ejecutar(QStringLiteral("INSERT INTO CUIT (C_CUIT, D_NRO_CUIT) VALUES (9, '30-99999999-9')"));
            ConfirmarConTestigo(*con, [&] { carga.Commit(); }, QStringLiteral("CUIT"));
        }
        m_guion->limpiar();
        QVERIFY(EjecutarGuardado(*con, [] { return true; }));
        const QString cajas = m_guion->textos().join(QStringLiteral(" / "));
        QCOMPARE(Envios(), registrado);
        // The registration is stored: its file stays, and the one box says so.
        const QStringList archivos = ArchivosExportados();
        QVERIFY2(archivos == QStringList{archivo} && m_guion->textos() == QStringList{DestinoDicho(true, archivo)},
                 qPrintable(QStringLiteral("archivos: [%1]; cajas: %2").arg(archivos.join(QLatin1Char(',')), cajas)));
    }

    void destinoInciertoTrasReinicio_data()
    {
        QTest::addColumn<bool>("llega");
        QTest::addColumn<bool>("averigua");
        QTest::newRow("no guardado") << false << true;
        QTest::newRow("guardado") << true << true;
        QTest::newRow("todavia sin saberlo") << false << false;
    }

    // A registration whose fate is left unknown keeps its file, and the
    // program ends before any save learns that fate (a new thread stands for
    // the program started again: a fate still pending is the thread's). Its
    // next export learns it before drawing a code: not stored, the kept file
    // goes and the next shipment takes its code; stored, the kept file is
    // that shipment and the next shipment takes the next code. Either way
    // each code names one file, the clerk is told, and nothing else is left
    // in the folder or among the witness rows. While the fate cannot be
    // learnt (the witness table out of reach here), the run stops before it
    // draws a code: no file, no shipment, the kept file and its note stay.
    void destinoInciertoTrasReinicio()
    {
        QFETCH(bool, llega);
        QFETCH(bool, averigua);
        ArchivadorFalso sinArchivador(QStringLiteral("ausente"));
        const QString anterior = QStringLiteral("14,30-00000000-0,2007-01-01,1");
        Preparar(QStringLiteral("INSERT INTO EXPORTACION VALUES (14, '30-00000000-0', '2007-01-01', 1);") +
                 Visita(1, 10, "2007-03-15") + QLatin1Char(';') + Visita(2, 20, "2007-03-16"));
        RegistroIncierto(llega ? prueba::Relevo::Corte::RespuestaCommit : prueba::Relevo::Corte::Commit);
        if (QTest::currentTestFailed())
            return;
        // The first registration's fate, still pending on this thread, is let
        // go at the end, so that no later case meets it.
        const auto soltar = qScopeGuard([this] {
            auto con = AbrirConexion(m_base->cadenaConexion());
            EjecutarGuardado(*con, [] { return true; });
            m_guion->limpiar();
        });
        const QString guardado = anterior + QStringLiteral("|15,30-11111111-1,2007-03-01,1");
        const QString conservado = QStringLiteral("30-11111111-1_03_08_2007_03-2007_15_731_INST7.txt");
        QCOMPARE(Envios(), llega ? guardado : anterior);
        QCOMPARE(ArchivosExportados(), QStringList{conservado});

        // The program started again exports the other provider.
        MensajesCompartidos mensajes;
        ServicioMensajes *previo = InstalarServicioMensajes(&mensajes);
        bool ok = false;
        const QString cadena = m_base->cadenaConexion();
        if (!averigua)
            QVERIFY(m_base->ejecutarSql(QStringLiteral("RENAME TABLE TESTIGOS_GUARDADO TO TESTIGOS_X")));
        std::thread otra([&] {
            OpcionesExportacion op = Marzo(20);
            op.cadenaConexion = cadena;
            CorridaExportacion c(op);
            ok = c.Ejecutar();
        });
        otra.join();
        InstalarServicioMensajes(previo);
        if (!averigua) {
            QVERIFY(m_base->ejecutarSql(QStringLiteral("RENAME TABLE TESTIGOS_X TO TESTIGOS_GUARDADO")));
            QVERIFY(!ok);
            QCOMPARE(Envios(), anterior);
            QCOMPARE(TodoLoExportado(), QStringList({QLatin1Char('.') + conservado + QStringLiteral(".pendiente"),
                                                     conservado}));
            const QString espera = QStringLiteral("Todavía no se puede saber si quedó registrado el envío 15, cuyo "
                                                  "archivo %1 quedó en la carpeta de exportación.")
                                       .arg(conservado);
            QVERIFY2(mensajes.textos.join('|').contains(espera), qPrintable(mensajes.textos.join('|')));
            return;
        }
        QVERIFY2(ok, qPrintable(mensajes.textos.join('|')));
        const QString codigo = llega ? QStringLiteral("16") : QStringLiteral("15");
        QCOMPARE(Envios(), (llega ? guardado : anterior) + QStringLiteral("|%1,20-22222222-2,2007-03-01,1").arg(codigo));
        const QString nuevo = QStringLiteral("20-22222222-2_03_08_2007_03-2007_%1_820_INST8.txt").arg(codigo);
        QCOMPARE(TodoLoExportado(), llega ? QStringList({nuevo, conservado}) : QStringList{nuevo});
        QVERIFY2(mensajes.textos.contains(DestinoDicho(llega, conservado)), qPrintable(mensajes.textos.join('|')));
        QCOMPARE(m_base->fila(QStringLiteral("SELECT COUNT(*) FROM TESTIGOS_GUARDADO WHERE da_fecha > '9000-01-01'"))
                     .value(0)
                     .toInt(),
                 0);
    }

    // As above (not stored), but the note beside the kept file cannot be
    // written (here a folder stands in its place; a full disk or a share
    // without that right does the same). The clerk is not promised that the
    // next export learns the fate if the program ends first: after a restart
    // nothing does. The next shipment never takes the kept file's code: one
    // file named with code 15 in the folder.
    void notaQueNoSeEscribe()
    {
        ArchivadorFalso sinArchivador(QStringLiteral("ausente"));
        Preparar(QStringLiteral("INSERT INTO EXPORTACION VALUES (14, '30-00000000-0', '2007-01-01', 1);") +
                 Visita(1, 10, "2007-03-15") + QLatin1Char(';') + Visita(2, 20, "2007-03-16"));
        const QString conservado = QStringLiteral("30-11111111-1_03_08_2007_03-2007_15_731_INST7.txt");
        QVERIFY(QDir(CarpetaExportacion()).mkdir(QLatin1Char('.') + conservado + QStringLiteral(".pendiente")));
        RegistroIncierto(prueba::Relevo::Corte::Commit);
        if (QTest::currentTestFailed())
            return;
        const QString dicho = m_guion->textos().join(QStringLiteral(" / "));
        // In this test's thread the fate is still pending: let go at the end.
        const auto soltar = qScopeGuard([this] {
            auto con = AbrirConexion(m_base->cadenaConexion());
            EjecutarGuardado(*con, [] { return true; });
            m_guion->limpiar();
        });
        QCOMPARE(ArchivosExportados(), QStringList{conservado});

        // The program started again exports the other provider.
        MensajesCompartidos mensajes;
        ServicioMensajes *previo = InstalarServicioMensajes(&mensajes);
        bool ok = false;
        const QString cadena = m_base->cadenaConexion();
        std::thread otra([&] {
            OpcionesExportacion op = Marzo(20);
            op.cadenaConexion = cadena;
            CorridaExportacion c(op);
            ok = c.Ejecutar();
        });
        otra.join();
        InstalarServicioMensajes(previo);
        const QStringList con15 = ArchivosExportados(QStringLiteral("*_03-2007_15_*.txt"));
        const bool prometido = dicho.contains(QStringLiteral("la próxima exportación"));
        QVERIFY2(!prometido || con15.size() == 1,
                 qPrintable(QStringLiteral("ok %1; files: %2; told: %3; then: %4")
                                .arg(ok)
                                .arg(con15.join(QLatin1Char(',')), dicho, mensajes.textos.join('|'))));
        // Told the truth: nothing learns the fate once the program ends, and
        // only this program's word makes the file safe to send. No promise
        // about the code: a workstation exporting to another folder may draw
        // it.
        QVERIFY2(!prometido && dicho.contains(QStringLiteral("si el programa se cierra antes, nada lo averiguará")) &&
                     dicho.contains(QStringLiteral("No envíe el archivo sin que este programa le diga que el envío 15 "
                                                   "quedó registrado")) &&
                     !dicho.contains(QStringLiteral("ningún otro envío")),
                 qPrintable(dicho));
        QVERIFY2(ok, qPrintable(mensajes.textos.join('|')));
        QCOMPARE(con15, QStringList{conservado});
        QCOMPARE(Envios(), QStringLiteral("14,30-00000000-0,2007-01-01,1|16,20-22222222-2,2007-03-01,1"));
        QCOMPARE(ArchivosExportados(),
                 (QStringList{QStringLiteral("20-22222222-2_03_08_2007_03-2007_16_820_INST8.txt"), conservado}));
    }

    // A registration left unknown (stored or not) and, in the same program
    // run, the next export: it learns the fate before drawing a code, and
    // the clerk hears it once, in the shipment's words (the save runner's
    // own box would tell the same fate again). Stored, the next shipment
    // takes the next code; not stored, the kept file went and its code is
    // taken again.
    void destinoDichoUnaVez_data()
    {
        QTest::addColumn<bool>("llega");
        QTest::newRow("guardado") << true;
        QTest::newRow("no guardado") << false;
    }
    void destinoDichoUnaVez()
    {
        QFETCH(bool, llega);
        ArchivadorFalso sinArchivador(QStringLiteral("ausente"));
        const QString anterior = QStringLiteral("14,30-00000000-0,2007-01-01,1");
        Preparar(QStringLiteral("INSERT INTO EXPORTACION VALUES (14, '30-00000000-0', '2007-01-01', 1);") +
                 Visita(1, 10, "2007-03-15") + QLatin1Char(';') + Visita(2, 20, "2007-03-16"));
        RegistroIncierto(llega ? prueba::Relevo::Corte::RespuestaCommit : prueba::Relevo::Corte::Commit);
        if (QTest::currentTestFailed())
            return;
        const QString conservado = QStringLiteral("30-11111111-1_03_08_2007_03-2007_15_731_INST7.txt");
        m_guion->limpiar();
        CorridaExportacion corrida(Marzo(20));
        QVERIFY(corrida.Ejecutar());
        const QStringList cajas = m_guion->textos();
        QCOMPARE(cajas.filter(QStringLiteral("sin confirmar")), QStringList{DestinoDicho(llega, conservado)});
        QVERIFY2(cajas.filter(QStringLiteral("se perdió la conexión")).isEmpty(), qPrintable(cajas.join('|')));
        const QString codigo = llega ? QStringLiteral("16") : QStringLiteral("15");
        QCOMPARE(Envios(), (llega ? anterior + QStringLiteral("|15,30-11111111-1,2007-03-01,1") : anterior) +
                               QStringLiteral("|%1,20-22222222-2,2007-03-01,1").arg(codigo));
        const QString nuevo = QStringLiteral("20-22222222-2_03_08_2007_03-2007_%1_820_INST8.txt").arg(codigo);
        QCOMPARE(TodoLoExportado(), llega ? QStringList({nuevo, conservado}) : QStringList{nuevo});
    }

    // A note beside a kept file without its witness row: the row is written
    // in the registration's transaction and stays while the note does, so
    // the registration was not stored. A shipment row with the same code,
    // provider and period does not make it ours: another workstation
    // exporting to another folder draws the free code (see
    // notaDecididaPorEnvioAjeno). The file and the note go, the clerk is
    // told, and the next shipment takes a code no file carries.
    void notaSinTestigo_data()
    {
        QTest::addColumn<QString>("envios");
        QTest::newRow("envio igual de otro puesto") << "(15, '30-11111111-1', '2007-03-01', 1)";
        QTest::newRow("sin envio") << "";
        QTest::newRow("codigo de otro prestador") << "(15, '30-00000000-0', '2007-03-01', 1)";
    }
    void notaSinTestigo()
    {
        QFETCH(QString, envios);
        ArchivadorFalso sinArchivador(QStringLiteral("ausente"));
        QString sql = QStringLiteral("INSERT INTO EXPORTACION VALUES (14, '30-00000000-0', '2007-01-01', 1)");
        if (!envios.isEmpty())
            sql += QStringLiteral(", ") + envios;
        Preparar(sql + QLatin1Char(';') + Visita(2, 20, "2007-03-16"));
        const QString conservado = QStringLiteral("30-11111111-1_03_08_2007_03-2007_15_731_INST7.txt");
        {
            QFile archivo(CarpetaExportacion() + QLatin1Char('/') + conservado);
            QVERIFY(archivo.open(QIODevice::WriteOnly));
            archivo.write("CABECERA\r\n");
            QFile nota(CarpetaExportacion() + QStringLiteral("/.") + conservado + QStringLiteral(".pendiente"));
            QVERIFY(nota.open(QIODevice::WriteOnly));
            nota.write("testigo=" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "\nenvio=15\n");
        }
        const QString antes = Envios();
        CorridaExportacion corrida(Marzo(20));
        QVERIFY(corrida.Ejecutar());
        QVERIFY2(m_guion->textos().contains(DestinoDicho(false, conservado)), qPrintable(m_guion->textos().join('|')));
        const QString codigo = !envios.isEmpty() ? QStringLiteral("16") : QStringLiteral("15");
        QCOMPARE(Envios(), antes + QStringLiteral("|%1,20-22222222-2,2007-03-01,1").arg(codigo));
        const QString nuevo = QStringLiteral("20-22222222-2_03_08_2007_03-2007_%1_820_INST8.txt").arg(codigo);
        QCOMPARE(TodoLoExportado(), QStringList{nuevo});
    }

    // Another workstation's export: a thread of its own with its own
    // connection, into folder carpeta. Tells whether the run ended well.
    bool ExportarEnOtroPuesto(qint32 prestador, const QString &carpeta, QStringList *textos)
    {
        MensajesCompartidos mensajes;
        ServicioMensajes *previo = InstalarServicioMensajes(&mensajes);
        bool ok = false;
        const QString cadena = m_base->cadenaConexion();
        std::thread otra([&] {
            OpcionesExportacion op = Marzo(prestador);
            op.cadenaConexion = cadena;
            op.carpetaExportacion = carpeta;
            CorridaExportacion c(op);
            ok = c.Ejecutar();
        });
        otra.join();
        InstalarServicioMensajes(previo);
        *textos = mensajes.textos;
        return ok;
    }

    // A registration left unknown (not stored) whose note cannot be written:
    // the clerk is told what holds. When the box says that no other shipment
    // will carry the kept file's number while the file lies in the folder,
    // that must hold for every workstation, those exporting to another
    // folder too; otherwise a clerk who checks "shipment 15 registered?"
    // finds another's shipment 15 and sends a file that was never registered.
    void numeroPrometidoEnOtraCarpeta()
    {
        ArchivadorFalso sinArchivador(QStringLiteral("ausente"));
        Preparar(QStringLiteral("INSERT INTO EXPORTACION VALUES (14, '30-00000000-0', '2007-01-01', 1);") +
                 Visita(1, 10, "2007-03-15") + QLatin1Char(';') + Visita(2, 20, "2007-03-16"));
        const QString conservado = QStringLiteral("30-11111111-1_03_08_2007_03-2007_15_731_INST7.txt");
        QVERIFY(QDir(CarpetaExportacion()).mkdir(QLatin1Char('.') + conservado + QStringLiteral(".pendiente")));
        RegistroIncierto(prueba::Relevo::Corte::Commit);
        if (QTest::currentTestFailed())
            return;
        const QString dicho = m_guion->textos().join(QStringLiteral(" / "));
        const auto soltar = qScopeGuard([this] {
            auto con = AbrirConexion(m_base->cadenaConexion());
            EjecutarGuardado(*con, [] { return true; });
            m_guion->limpiar();
        });
        QCOMPARE(ArchivosExportados(), QStringList{conservado});

        const QString otraCarpeta = CarpetaPrograma() + QStringLiteral("/Exportaciones del otro puesto");
        QDir(otraCarpeta).removeRecursively();
        QVERIFY(QDir().mkpath(otraCarpeta));
        QStringList textos;
        QVERIFY(ExportarEnOtroPuesto(20, otraCarpeta, &textos));
        const bool prometido = dicho.contains(QStringLiteral("ningún otro envío llevará el número 15"));
        QVERIFY2(!prometido || !(QLatin1Char('|') + Envios()).contains(QStringLiteral("|15,")),
                 qPrintable(QStringLiteral("told: %1; shipments now: %2; other folder: %3")
                                .arg(dicho, Envios(), QDir(otraCarpeta).entryList(QDir::Files).join(','))));
    }

    // A registration left unknown and not stored keeps its file and its note
    // (its witness row never existed). Before the program runs again,
    // another workstation exporting to another folder registers the same
    // provider and period, and draws the free code 15. The program started
    // again must not take the kept file for that registered shipment: its
    // own registration was not stored. Told "registered, may be sent", the
    // clerk sends a second file carrying code 15.
    void notaDecididaPorEnvioAjeno()
    {
        ArchivadorFalso sinArchivador(QStringLiteral("ausente"));
        const QString anterior = QStringLiteral("14,30-00000000-0,2007-01-01,1");
        Preparar(QStringLiteral("INSERT INTO EXPORTACION VALUES (14, '30-00000000-0', '2007-01-01', 1);") +
                 Visita(1, 10, "2007-03-15") + QLatin1Char(';') + Visita(2, 20, "2007-03-16"));
        RegistroIncierto(prueba::Relevo::Corte::Commit);
        if (QTest::currentTestFailed())
            return;
        const auto soltar = qScopeGuard([this] {
            auto con = AbrirConexion(m_base->cadenaConexion());
            EjecutarGuardado(*con, [] { return true; });
            m_guion->limpiar();
        });
        const QString conservado = QStringLiteral("30-11111111-1_03_08_2007_03-2007_15_731_INST7.txt");
        QCOMPARE(Envios(), anterior);
        QCOMPARE(TodoLoExportado(), QStringList({QLatin1Char('.') + conservado + QStringLiteral(".pendiente"),
                                                 conservado}));

        const QString otraCarpeta = CarpetaPrograma() + QStringLiteral("/Exportaciones del otro puesto");
        QDir(otraCarpeta).removeRecursively();
        QVERIFY(QDir().mkpath(otraCarpeta));
        QStringList textos;
        QVERIFY(ExportarEnOtroPuesto(10, otraCarpeta, &textos));
        QCOMPARE(Envios(), anterior + QStringLiteral("|15,30-11111111-1,2007-03-01,1"));

        // The program started again (a thread of its own) exports provider
        // 20 into its own folder, and first settles the note.
        QVERIFY(ExportarEnOtroPuesto(20, CarpetaExportacion(), &textos));
        QVERIFY2(!textos.contains(DestinoDicho(true, conservado)), qPrintable(textos.join('|')));
        QVERIFY2(!ArchivosExportados().contains(conservado), qPrintable(ArchivosExportados().join(',')));
    }

    // A registration left unknown (not stored) keeps its file and its note,
    // and the clerk is told the next save learns the fate. Before it does,
    // another workstation exporting to the same folder settles the note (it
    // deletes the file and tells its own clerk). This program's next save
    // still owes its clerk the fate he was promised: he hears once what
    // became of shipment 15, never nothing.
    void destinoSaldadoPorOtroPuesto()
    {
        ArchivadorFalso sinArchivador(QStringLiteral("ausente"));
        Preparar(QStringLiteral("INSERT INTO EXPORTACION VALUES (14, '30-00000000-0', '2007-01-01', 1);") +
                 Visita(1, 10, "2007-03-15") + QLatin1Char(';') + Visita(2, 20, "2007-03-16"));
        RegistroIncierto(prueba::Relevo::Corte::Commit);
        if (QTest::currentTestFailed())
            return;
        const QString conservado = QStringLiteral("30-11111111-1_03_08_2007_03-2007_15_731_INST7.txt");
        QCOMPARE(ArchivosExportados(), QStringList{conservado});
        QStringList otro;
        QVERIFY(ExportarEnOtroPuesto(20, CarpetaExportacion(), &otro));
        QVERIFY2(otro.contains(DestinoDicho(false, conservado)), qPrintable(otro.join('|')));
        m_guion->limpiar();
        auto con = AbrirConexion(m_base->cadenaConexion());
        QVERIFY(EjecutarGuardado(*con, [] { return true; }));
        const QStringList cajas = m_guion->textos();
        m_guion->limpiar();
        QVERIFY2(cajas.filter(QStringLiteral("15")).size() == 1, qPrintable(cajas.join('|')));
    }

    // A registration left unknown keeps its file and its note. The next save
    // learns the fate while the export folder cannot be reached (a share gone
    // for a moment): the clerk is told the shipment is registered and its
    // file may be sent, or that it is not and its file, which could not be
    // deleted, must not be sent. The folder comes back and the next export
    // settles the note it finds. The clerk hears once what became of
    // shipment 15, not a second time in a later export (nor is a file he may
    // have sent and moved away announced again as ready to send); the note
    // and its row go, the registered file stays, the other one goes.
    void destinoConCarpetaAusente_data()
    {
        QTest::addColumn<bool>("llega");
        QTest::newRow("registrado") << true;
        QTest::newRow("no registrado") << false;
    }
    void destinoConCarpetaAusente()
    {
        QFETCH(bool, llega);
        ArchivadorFalso sinArchivador(QStringLiteral("ausente"));
        Preparar(QStringLiteral("INSERT INTO EXPORTACION VALUES (14, '30-00000000-0', '2007-01-01', 1);") +
                 Visita(1, 10, "2007-03-15") + QLatin1Char(';') + Visita(2, 20, "2007-03-16"));
        RegistroIncierto(llega ? prueba::Relevo::Corte::RespuestaCommit : prueba::Relevo::Corte::Commit);
        if (QTest::currentTestFailed())
            return;
        const QString conservado = QStringLiteral("30-11111111-1_03_08_2007_03-2007_15_731_INST7.txt");
        QCOMPARE(ArchivosExportados(), QStringList{conservado});
        const QString anterior = Envios();
        m_guion->limpiar();
        const QString fuera = CarpetaExportacion() + QStringLiteral(".fuera");
        QDir(fuera).removeRecursively();
        QVERIFY(QDir().rename(CarpetaExportacion(), fuera));
        auto volver = qScopeGuard([&] {
            if (!QFileInfo::exists(CarpetaExportacion()))
                QDir().rename(fuera, CarpetaExportacion());
        });
        {
            auto con = AbrirConexion(m_base->cadenaConexion());
            QVERIFY(EjecutarGuardado(*con, [] { return true; }));
        }
        QStringList cajas = m_guion->textos();
        m_guion->limpiar();
        QVERIFY(QDir().rename(fuera, CarpetaExportacion()));
        QStringList luego;
        QVERIFY2(ExportarEnOtroPuesto(20, CarpetaExportacion(), &luego), qPrintable(luego.join('|')));
        cajas += luego;
        QVERIFY2(cajas.filter(QStringLiteral("El envío 15,")).size() == 1, qPrintable(cajas.join('|')));
        const QString codigo = llega ? QStringLiteral("16") : QStringLiteral("15");
        const QString nuevo = QStringLiteral("20-22222222-2_03_08_2007_03-2007_%1_820_INST8.txt").arg(codigo);
        QCOMPARE(TodoLoExportado(), llega ? QStringList({nuevo, conservado}) : QStringList{nuevo});
        QCOMPARE(Envios(), anterior + QStringLiteral("|%1,20-22222222-2,2007-03-01,1").arg(codigo));
        QCOMPARE(m_base->fila(QStringLiteral("SELECT COUNT(*) FROM TESTIGOS_GUARDADO WHERE da_fecha > '9000-01-01'"))
                     .value(0)
                     .toInt(),
                 0);
    }

    // A kept file's registration learnt not stored after a program restart,
    // while the file cannot be deleted (here a folder stands at its name; a
    // file held open by another program on a shared folder does the same).
    // The clerk is never told "se borró su archivo" while it lies there: he
    // is told it is still there and must not be sent.
    void archivoQueNoSeBorra()
    {
        ArchivadorFalso sinArchivador(QStringLiteral("ausente"));
        Preparar(QStringLiteral("INSERT INTO EXPORTACION VALUES (14, '30-00000000-0', '2007-01-01', 1);") +
                 Visita(2, 20, "2007-03-16"));
        const QString conservado = QStringLiteral("30-11111111-1_03_08_2007_03-2007_15_731_INST7.txt");
        const QString ruta = CarpetaExportacion() + QLatin1Char('/') + conservado;
        {
            QVERIFY(QDir().mkpath(ruta));
            QFile dentro(ruta + QStringLiteral("/CABECERA"));
            QVERIFY(dentro.open(QIODevice::WriteOnly));
            QFile nota(CarpetaExportacion() + QStringLiteral("/.") + conservado + QStringLiteral(".pendiente"));
            QVERIFY(nota.open(QIODevice::WriteOnly));
            nota.write("testigo=" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "\nenvio=15\n");
        }
        CorridaExportacion corrida(Marzo(20));
        corrida.Ejecutar();
        const QStringList cajas = m_guion->textos();
        QVERIFY2(!(QFileInfo::exists(ruta) && cajas.contains(DestinoDicho(false, conservado))),
                 qPrintable(cajas.join('|')));
        // Told so, and the note that remembers the file stays for the next
        // export to try again.
        QVERIFY2(cajas.filter(QStringLiteral("no se pudo borrar su archivo ") + conservado).size() == 1,
                 qPrintable(cajas.join('|')));
        QVERIFY(
            QFileInfo::exists(CarpetaExportacion() + QStringLiteral("/.") + conservado + QStringLiteral(".pendiente")));
    }

    void omitidos_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("sin instalacion")
            << "UPDATE PRESTADOR SET C_INSTALACION=NULL WHERE C_PRESTADOR=10"
            << "Existen Datos obligatorios Faltantes!\nPor Favor chequee que el prestador:\n"
               "'CLINICA SUR'\nposea:\n\nNumero de Instalacion\nNombre de Usuario";
        QTest::newRow("barra en instalacion") << "UPDATE PRESTADOR SET C_INSTALACION='A/B' WHERE C_PRESTADOR=10"
                                              << "Existen Datos que no pueden formar el nombre del archivo!";
        QTest::newRow("dos puntos en numero") << "UPDATE PRESTADOR SET N_NRO_PRESTADOR='..' WHERE C_PRESTADOR=10"
                                              << "Existen Datos que no pueden formar el nombre del archivo!";
        QTest::newRow("cuit vacio") << "UPDATE CUIT SET D_NRO_CUIT='' WHERE C_CUIT=1"
                                    << "Existen Datos que no pueden formar el nombre del archivo!";
        QTest::newRow("comillas en cuit") << "UPDATE CUIT SET D_NRO_CUIT='30-1\"1' WHERE C_CUIT=1"
                                          << "Existen Datos que no pueden formar el nombre del archivo!";
        // Only a CUIT of the stored form names a file.
        QTest::newRow("punto y coma en cuit") << "UPDATE CUIT SET D_NRO_CUIT='30-1111;111-1' WHERE C_CUIT=1"
                                              << "Existen Datos que no pueden formar el nombre del archivo!";
        QTest::newRow("cuit sin guiones") << "UPDATE CUIT SET D_NRO_CUIT='30111111111' WHERE C_CUIT=1"
                                          << "Existen Datos que no pueden formar el nombre del archivo!";
        QTest::newRow("blanco en cuit") << "UPDATE CUIT SET D_NRO_CUIT=' 30-11111111-1' WHERE C_CUIT=1"
                                        << "Existen Datos que no pueden formar el nombre del archivo!";
        // Stored values whose file name would pass the file system's length limit.
        QTest::newRow("nombre largo")
            << "UPDATE CUIT SET D_NRO_CUIT=REPEAT(CONVERT(X'F09F9880' USING utf8mb4), 20) WHERE C_CUIT=1;"
               "UPDATE PRESTADOR SET C_INSTALACION=REPEAT(CONVERT(X'F09F9880' USING utf8mb4), 20), "
               "N_NRO_PRESTADOR=REPEAT(CONVERT(X'F09F9880' USING utf8mb4), 16) WHERE C_PRESTADOR=10"
            << "Existen Datos que no pueden formar el nombre del archivo!";
        QTest::newRow("sin registros") << "DELETE FROM AMBULATORIO"
                                       << "No se han encontrado registros pertenecientes al prestador: CLINICA SUR";
    }

    void omitidos()
    {
        QFETCH(QString, sql);
        QFETCH(QString, mensaje);
        Preparar(Visita(1, 10, "2007-03-15") + QLatin1Char(';') + sql);
        CorridaExportacion corrida(Marzo());
        QVERIFY(corrida.Ejecutar());
        QVERIFY2(m_guion->textos().join('|').contains(mensaje), qPrintable(m_guion->textos().join('|')));
        QVERIFY(ArchivosExportados().isEmpty());
        QCOMPARE(Envios(), QString());
        // Nothing written: the last line names no folder as holding files.
        QCOMPARE(corrida.Estado(), QStringLiteral("No se grabo ningun archivo de Exportacion"));
    }

    // With one provider chosen, that very provider is exported, not another
    // that shares its CUIT number.
    void prestadorElegido()
    {
        Preparar(QStringLiteral(
                     "INSERT INTO CUIT (C_CUIT, D_NRO_CUIT) VALUES (6,'30-66666666-6'),(7,'30-66666666-6');"
                     "INSERT INTO PRESTADOR (C_PRESTADOR, N_NRO_PRESTADOR, N_TIPO_PRESTADOR, C_INSTALACION, N_ACTIVO) "
                     "VALUES (61,'610',2,'I61',0),(62,'620',2,'I62',1);"
                     "INSERT INTO PRESTADOR_INSTITUCION (C_PRESTADOR, D_DENOMINACION, C_CUIT) VALUES "
                     "(61,'VIEJA',6),(62,'NUEVA',7);") +
                 Visita(1, 61, "2007-03-15") + QLatin1Char(';') + Visita(2, 62, "2007-03-15"));
        CorridaExportacion corrida(Marzo(62));
        QVERIFY(corrida.Ejecutar());
        QCOMPARE(ArchivosExportados(), QStringList{"30-66666666-6_03_08_2007_03-2007_1_620_I62.txt"});
        QCOMPARE(LeerPlano(CarpetaExportacion() + "/" + ArchivosExportados().first()).value(1).section(';', 4, 4),
                 QStringLiteral("NUEVA"));
    }

    // The program ended while a file is being written (a termination signal,
    // an error box's "end"): no destructor runs past the end, and still no
    // working file is left behind, in the export folder or anywhere else.
    void finDelProgramaAMitad()
    {
        Preparar(Visita(1, 10, "2007-03-15"));
        const auto restos = [] {
            QStringList r;
            for (const QString &carpeta : {CarpetaExportacion(), qEnvironmentVariable("TMPDIR")}) {
                QDirIterator it(carpeta, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                QDirIterator::Subdirectories);
                while (it.hasNext())
                    if (const QString f = it.next(); f.endsWith(QLatin1String(".tmp")))
                        r << f;
            }
            return r;
        };
        QStringList antes, alTerminar;
        bool terminado = false;
        CorridaExportacion corrida(Marzo(10));
        corrida.alAvanzar = [&](const AvanceExportacion &) {
            if (terminado)
                return;
            antes = restos();
            if (antes.isEmpty())
                return;
            terminado = true;
            ManejadorFin anterior = InstalarManejadorFin([&](int) { alTerminar = restos(); });
            TerminarPrograma(0);
            InstalarManejadorFin(std::move(anterior));
        };
        corrida.Ejecutar();
        QVERIFY(terminado);
        QCOMPARE(alTerminar, QStringList{});
        QCOMPARE(restos(), QStringList{});
    }

    // A group failing midway: earlier files stay, the unfinished one goes, no shipment for it.
    void fallaAMitad()
    {
        Preparar(Visita(1, 10, "2007-03-15") +
                 QStringLiteral(";INSERT INTO INTERNACION (c_internacion, c_prestador, c_boca_atencion, id_beneficio, "
                                "id_parentesco, f_fecha_ingreso, f_fecha_egreso) VALUES (7, 20, 1, '111111111111', "
                                "'00', '2007-02-10', '2007-03-05')"));
        // The table goes once the first file is recorded: the second
        // provider's stay reads it.
        const auto devolver = qScopeGuard([this] {
            m_base->ejecutarSql(QStringLiteral("RENAME TABLE DIA_ESTADIA_X TO DIA_ESTADIA_INTERNACION"));
        });
        CorridaExportacion corrida(Marzo());
        corrida.alRegistrar = [this](qint32) {
            QVERIFY(m_base->ejecutarSql(QStringLiteral("RENAME TABLE DIA_ESTADIA_INTERNACION TO DIA_ESTADIA_X")));
        };
        QVERIFY(!corrida.Ejecutar());
        QCOMPARE(ArchivosExportados(), QStringList{"30-11111111-1_03_08_2007_03-2007_1_731_INST7.txt"});
        QCOMPARE(Envios(), QStringLiteral("1,30-11111111-1,2007-03-01,1"));
        const QStringList t = m_guion->textos();
        QVERIFY(t.contains(QStringLiteral("Hubo un error en la Exportación de DIA_ESTADIA_INTERNACION")));
        QCOMPARE(t.last(),
                 QStringLiteral("Hubo Error de Exportación de Archivos.\nArchivo: 20-22222222-2 (PEREZ JUAN)"));
        QVERIFY(!t.contains(QStringLiteral("Fin del Proceso de Exportación")));
    }

    // Two workstations exporting at once: each file its own code.
    void simultaneas()
    {
        Preparar(Visita(1, 10, "2007-03-15") + QLatin1Char(';') + Visita(2, 20, "2007-03-16"));
        MensajesCompartidos mensajes;
        ServicioMensajes *anterior = InstalarServicioMensajes(&mensajes);
        bool ok1 = false, ok2 = false;
        const QString cadena = m_base->cadenaConexion();
        auto correr = [cadena](bool *ok) {
            OpcionesExportacion op = Marzo();
            op.cadenaConexion = cadena;
            CorridaExportacion c(op);
            *ok = c.Ejecutar();
        };
        std::thread h1(correr, &ok1), h2(correr, &ok2);
        h1.join();
        h2.join();
        InstalarServicioMensajes(anterior);
        QVERIFY2(ok1 && ok2, qPrintable(mensajes.textos.join('|')));
        const QString envios = Envios();
        QCOMPARE(envios.split('|').size(), 4);
        QCOMPARE(m_base->fila(QStringLiteral("SELECT COUNT(DISTINCT N_ID_EXPORTACION), MIN(N_ID_EXPORTACION), "
                                             "MAX(N_ID_EXPORTACION) FROM EXPORTACION")),
                 (QVariantList{4, 1, 4}));
        QCOMPARE(ArchivosExportados(QStringLiteral("*.txt")).size(), 4);
    }

    // A shipment that cannot be recorded: every box comes with nothing held
    // that another workstation's shipment would wait for.
    void envioFallidoSinBloqueos()
    {
        Preparar(Visita(1, 10, "2007-03-15"));
        QStringList retenidos;
        m_guion->alMostrar = [&](const Mensaje &m) {
            const QVariantList f =
                m_base->fila(QStringLiteral("SELECT IS_USED_LOCK(CONCAT(DATABASE(), '/EXPORTACION')), 1"));
            if (f.size() != 2)
                retenidos << QStringLiteral("<sin lectura>");
            else if (!f.value(0).isNull())
                retenidos << m.texto.left(40);
        };
        // The table goes when the file is ready to be recorded (the run
        // checked it at its start).
        bool quitada = false;
        CorridaExportacion corrida(Marzo(10));
        corrida.alAvanzar = [&](const AvanceExportacion &a) {
            if (!quitada && a.estado == QLatin1String("EXPORTACION"))
                quitada = m_base->ejecutarSql(QStringLiteral("RENAME TABLE EXPORTACION TO EXPORTACION_X"));
        };
        const bool hecho = corrida.Ejecutar();
        m_guion->alMostrar = nullptr;
        if (quitada)
            QVERIFY(m_base->ejecutarSql(QStringLiteral("RENAME TABLE EXPORTACION_X TO EXPORTACION")));
        QVERIFY(quitada);
        QVERIFY(!hecho);
        QVERIFY(m_guion->cantidad() >= 2);
        QVERIFY2(retenidos.isEmpty(), qPrintable(retenidos.join('|')));
        QVERIFY(ArchivosExportados(QStringLiteral("*.txt")).isEmpty());
    }

    // The export folder belongs to the installation: when it is missing the
    // run says so and writes nothing, and makes no folder of its own.
    void sinCarpeta()
    {
        Preparar(Visita(1, 10, "2007-03-15"));
        QVERIFY(QDir(CarpetaExportacion()).removeRecursively());
        CorridaExportacion corrida(Marzo(10));
        QVERIFY(!corrida.Ejecutar());
        QVERIFY2(m_guion->mostrados().size() >= 1 && prueba::NumeroDeError(m_guion->mostrados().first()) == 76,
                 qPrintable(m_guion->textos().join('|')));
        QVERIFY(!QDir(CarpetaExportacion()).exists());
        QCOMPARE(Envios(), QString());
    }

    // A folder that cannot be written: the box says so and names the file that
    // was being made; nothing is left and nothing recorded.
    void carpetaSinPermiso()
    {
        Preparar(Visita(1, 10, "2007-03-15"));
        OpcionesExportacion op = Marzo(10);
        op.carpetaExportacion = QStringLiteral("/proc");
        CorridaExportacion corrida(op);
        QVERIFY(!corrida.Ejecutar());
        QCOMPARE(m_guion->textos(), QStringList{"Ud No cuenta con los permisos necesarios para completar la accion\n"
                                                "Por favor ponganse en contacto con su Administrador\n"
                                                "Archivo: 30-11111111-1 (CLINICA SUR)"});
        QVERIFY(corrida.Estado().contains(QStringLiteral("30-11111111-1 (CLINICA SUR)")));
        QCOMPARE(Envios(), QString());
    }

    void sinClave()
    {
        Preparar(Visita(1, 10, "2007-03-15"));
        m_base->escribirConfig(QStringLiteral("VRDRED"));
        CorridaExportacion corrida(Marzo());
        QVERIFY(!corrida.Ejecutar());
        QVERIFY(m_guion->ultimo().texto.startsWith(QStringLiteral("No se encontró la clave de mezcla")));
        QVERIFY(ArchivosExportados().isEmpty());
        QCOMPARE(Envios(), QString());
    }

    // ---- the archive ---------------------------------------------------

    void archivo_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<int>("resultado");
        QTest::newRow("presente") << "presente" << int(ResultadoArchivo::Archivado);
        QTest::newRow("ausente") << "ausente" << int(ResultadoArchivo::SinArchivador);
        QTest::newRow("falla") << "falla" << int(ResultadoArchivo::Fallido);
    }

    void archivo()
    {
        QFETCH(QString, modo);
        QFETCH(int, resultado);
        ArchivadorFalso archivador(modo);
        // A blank in a stored field reaches the archiver inside one argument.
        Preparar(Visita(1, 10, "2007-03-15") +
                 QStringLiteral(";UPDATE PRESTADOR SET C_INSTALACION='INST 7' WHERE C_PRESTADOR=10"));
        CorridaExportacion corrida(Marzo(10));
        QVERIFY(corrida.Ejecutar());
        QCOMPARE(corrida.Archivos().size(), 1);
        QCOMPARE(int(corrida.Archivos()[0].archivo), resultado);
        const QString txt = QStringLiteral("30-11111111-1_03_08_2007_03-2007_1_731_INST 7.txt");
        const QString rar = QStringLiteral("30-11111111-1_03_08_2007_03-2007_1_731_INST 7.rar");
        QCOMPARE(corrida.Archivos()[0].nombre, txt);
        QVERIFY(QFile::exists(CarpetaExportacion() + '/' + txt));
        QCOMPARE(QFile::exists(CarpetaExportacion() + '/' + rar), modo == QLatin1String("presente"));
        QCOMPARE(Envios(), QStringLiteral("1,30-11111111-1,2007-03-01,1"));
        if (modo != QLatin1String("ausente"))
            QCOMPARE(archivador.Argumentos(), (QStringList{QDir(CarpetaExportacion()).canonicalPath(), "a", rar, txt}));
        // The last line names the file where the user fetches it.
        const QString carpeta = QDir::toNativeSeparators(corrida.CarpetaExportacion() + '/');
        QCOMPARE(corrida.Estado(),
                 QStringLiteral("Los archivos Exportados se grabaron en ") + carpeta +
                     (modo == QLatin1String("presente") ? rar : txt + QStringLiteral(" (sin archivo RAR)")));
    }

    // ---- the window ----------------------------------------------------

    void ventana()
    {
        QVERIFY(VentanaRegistrada(QStringLiteral("frmVordanesExportacion")));
        Preparar(Visita(1, 10, "2007-03-15") + QLatin1Char(';') + Visita(2, 20, "2007-03-16") +
                 QStringLiteral(";UPDATE PRESTADOR SET N_ACTIVO=0 WHERE C_PRESTADOR=30"));
        ArchivadorFalso archivador(QStringLiteral("presente"));
        QVERIFY(AbrirVentana(QStringLiteral("frmVordanesExportacion")));
        auto *f = FormularioExistente<frmVordanesExportacion>();
        QVERIFY(f);
        QCOMPARE(f->Caption(), QStringLiteral("Vordanes - Exportación de Prestaciones"));
        QCOMPARE(f->TxtCodEnvio->Text(), QStringLiteral("1"));
        QCOMPARE(f->strMesEnvio, Hoy().toString(QStringLiteral("MM")));
        QVERIFY(f->chkTodos->isChecked());
        QVERIFY(!f->cboPrestador->isEnabled());
        QVERIFY(f->cmdAceptar->isEnabled());
        QCOMPARE(f->Text1->Text(), CarpetaPrograma());
        // Active providers: institutions, then individuals, then networks.
        QStringList items;
        for (int i = 0; i < f->cboPrestador->ListCount(); ++i)
            items << f->cboPrestador->List(i) + '=' + QString::number(f->cboPrestador->ItemData(i));
        QCOMPARE(items, (QStringList{"30-11111111-1 _ CLINICA SUR=10", "20-22222222-2 _ PEREZ JUAN=20"}));

        f->chkTodos->click();
        QVERIFY(f->cboPrestador->isEnabled());
        QCOMPARE(f->cboPrestador->ListIndex(), -1);
        f->cmdAceptar->click();
        QCOMPARE(m_guion->ultimo().texto, QStringLiteral("Por favor seleccione un prestador!"));
        f->chkTodos->click();
        QVERIFY(!f->cboPrestador->isEnabled());

        f->CboMes->setListIndex(2);
        QCOMPARE(f->strMesEnvio, QStringLiteral("03"));
        f->Cboanio->setText(QStringLiteral(" 2007"));
        m_guion->limpiar();
        f->cmdAceptar->click();
        QCOMPARE(m_guion->ultimo().texto, QStringLiteral("Fin del Proceso de Exportación"));
        QCOMPARE(f->TxtCodEnvio->Text(), QStringLiteral("3"));
        QVERIFY(f->Label1->text().startsWith(QStringLiteral("Los archivos Exportados se grabaron en ")));
        // The status names both files, and all of it shows in its room.
        QVERIFY2(f->Label1->heightForWidth(f->Label1->width()) <= f->Label1->height(),
                 qPrintable(QStringLiteral("%1 px of text in %2 px: %3")
                                .arg(f->Label1->heightForWidth(f->Label1->width()))
                                .arg(f->Label1->height())
                                .arg(f->Label1->text())));
        QVERIFY(!f->pgbar->isVisible());
        QVERIFY(f->cmdAceptar->isEnabled() && f->cmdCancelar->isEnabled() && !f->TxtCodEnvio->isEnabled());
        QCOMPARE(ArchivosExportados(QStringLiteral("*.txt")).size(), 2);
        QCOMPARE(ArchivosExportados(QStringLiteral("*.rar")).size(), 2);

        // A text file the window did not archive stays when it closes.
        QFile ajeno(CarpetaExportacion() + QStringLiteral("/otro.txt"));
        QVERIFY(ajeno.open(QIODevice::WriteOnly));
        ajeno.close();
        f->cmdCancelar->click();
        prueba::Vaciar();
        QCOMPARE(ArchivosExportados(QStringLiteral("*.txt")), QStringList{"otro.txt"});
        QCOMPARE(ArchivosExportados(QStringLiteral("*.rar")).size(), 2);
    }

    void ventanaSinArchivador()
    {
        Preparar(Visita(1, 10, "2007-03-15"));
        ArchivadorFalso archivador(QStringLiteral("ausente"));
        QVERIFY(AbrirVentana(QStringLiteral("frmVordanesExportacion")));
        auto *f = FormularioExistente<frmVordanesExportacion>();
        QVERIFY(f);
        f->CboMes->setListIndex(2);
        f->Cboanio->setText(QStringLiteral(" 2007"));
        // A close asked while the run serves the window's events waits for its end.
        bool intentado = false, cerrada = true;
        QTimer::singleShot(0, f, [&] {
            intentado = true;
            cerrada = f->Unload();
        });
        f->cmdAceptar->click();
        QVERIFY(intentado);
        QVERIFY(!cerrada);
        QVERIFY(!f->Cerrada());
        QVERIFY(f->Label1->text().contains(QStringLiteral("sin archivo RAR")));
        f->cmdCancelar->click();
        prueba::Vaciar();
        QCOMPARE(ArchivosExportados(), QStringList{"30-11111111-1_03_08_2007_03-2007_1_731_INST7.txt"});
    }

    // Keyboard: Enter exports, Esc closes; while the run works neither key
    // starts a second run or closes the window.
    void teclado()
    {
        Preparar(Visita(1, 10, "2007-03-15"));
        ArchivadorFalso archivador(QStringLiteral("ausente"));
        m_principal.show();
        QVERIFY(AbrirVentana(QStringLiteral("frmVordanesExportacion")));
        auto *f = FormularioExistente<frmVordanesExportacion>();
        QVERIFY(f);
        QVERIFY(QTest::qWaitForWindowExposed(&m_principal));
        f->CboMes->setListIndex(2);
        f->Cboanio->setText(QStringLiteral(" 2007"));
        int pulsadas = 0;
        QTimer t;
        QObject::connect(&t, &QTimer::timeout, f, [&] {
            if (!f->pgbar->isVisible() || pulsadas > 0)
                return;
            ++pulsadas;
            QWidget *foco = QApplication::focusWidget() ? QApplication::focusWidget() : f->Label1;
            QTest::keyClick(foco, Qt::Key_Return);
            QTest::keyClick(foco, Qt::Key_Escape);
        });
        t.start(0);
        QTest::keyClick(f->CboMes, Qt::Key_Return);
        t.stop();
        QCOMPARE(pulsadas, 1);
        QCOMPARE(m_guion->ultimo().texto, QStringLiteral("Fin del Proceso de Exportación"));
        QVERIFY(!f->Cerrada());
        QCOMPARE(Envios(), QStringLiteral("1,30-11111111-1,2007-03-01,1"));
        QTest::keyClick(f->CboMes, Qt::Key_Escape);
        prueba::Vaciar();
        QVERIFY(!FormularioExistente<frmVordanesExportacion>());
        m_principal.hide();
    }

    void carpetaTemporal_data()
    {
        QTest::addColumn<QString>("elegida");
        QTest::addColumn<QString>("esperada");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("cancelada") << ""
                                   << "<antes>"
                                   << "";
        QTest::newRow("de red") << "//servidor/export"
                                << "<programa>"
                                << "La carpeta seleccionada es invalida!";
        QTest::newRow("sin permiso") << "/proc"
                                     << "<programa>"
                                     << "Por favor seleccione otra carpeta!\nUsted no cuenta con los permisos "
                                        "suficientes en la carpeta Seleccionada";
        QTest::newRow("escribible") << "<temporal>"
                                    << "<temporal>"
                                    << "";
    }

    void carpetaTemporal()
    {
        QFETCH(QString, elegida);
        QFETCH(QString, esperada);
        QFETCH(QString, mensaje);
        Preparar();
        QTemporaryDir temporal;
        const auto traducir = [&](const QString &t) {
            if (t == QLatin1String("<temporal>"))
                return temporal.path();
            if (t == QLatin1String("<programa>"))
                return CarpetaPrograma();
            return t;
        };
        QString titulo;
        DialogoCarpeta previo = InstalarDialogoCarpeta([&](QWidget *, const QString &t, const QString &) {
            titulo = t;
            return traducir(elegida);
        });
        QVERIFY(AbrirVentana(QStringLiteral("frmVordanesExportacion")));
        auto *f = FormularioExistente<frmVordanesExportacion>();
        QVERIFY(f);
        f->Text1->setText(QStringLiteral("/antes"));
        f->Command1->click();
        InstalarDialogoCarpeta(previo);
        QCOMPARE(titulo, QStringLiteral("Seleccione el directorio donde se crearan los archivos temporales!."));
        QCOMPARE(f->Text1->Text(),
                 esperada == QLatin1String("<antes>") ? QStringLiteral("/antes") : traducir(esperada));
        QCOMPARE(m_guion->cantidad() > 0 ? m_guion->ultimo().texto : QString(), mensaje);
        QVERIFY(!QFile::exists(temporal.filePath(QStringLiteral("test.txt"))));
        f->cmdCancelar->click();
        prueba::Vaciar();
    }

    void cleanupTestCase() { InstalarReloj(Reloj{}); }
};

QTEST_MAIN(TestExportacion)
#include "test_exportacion.moc"
