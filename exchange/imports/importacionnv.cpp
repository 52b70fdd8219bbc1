#include "exchange/imports/importacionnv.h"

#include "core/archivos.h"
#include "core/config.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/ui/reloj.h"
#include "exchange/common/contextocorrida.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace vrd {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QStringList kOmitidas{"clase_practica", "especialidad_sol", "especialidad_act", "nivel",
                            "nmt_tamanio_med", "vias_med", "accion_med", "cabecera"};

QString FechaHoraGeneral()
{
    return Ahora().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

// A text as a quoted SQL literal (the one value that cannot be bound: the
// bulk load's file name).
QString Literal(const QString &texto)
{
    QString r;
    r.reserve(texto.size() + 2);
    r += QLatin1Char('\'');
    for (const QChar c : texto) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('\''))
            r += QLatin1Char('\\');
        r += c;
    }
    r += QLatin1Char('\'');
    return r;
}

struct FalloGeneral {
    ErrorVrd error;
};

} // namespace

const QStringList &ImportacionNV::TablasCatalogo()
{
    // The catalogue and code tables that carry NI_ACTIVO and DA_TIMESTAMP;
    // the security tables and the networks are no catalogue.
    static const QStringList tablas{
        "AFJP",          "DEPARTAMENTO",       "DIAGNOSTICO",
        "ESPECIALIDAD",  "ESTADO_CIVIL",       "LOCALIDAD",
        "LUGAR_OCURRENCIA", "MEDICAMENTOS",    "MODALIDAD_PRESTACION",
        "MODULO_NOMENCLADOR", "MONODROGA",     "MOTIVO_BAJA",
        "NACIONALIDAD",  "NMT_FORMA_MED",      "NMT_MEDICAMENTOSXMONODROGA",
        "NMT_MED_MONODROGA", "NMT_TIPO_UNIDAD_MED", "NMT_UNIDAD_POTENCIA_MED",
        "PAIS",          "PARENTESCO",         "PRACTICA",
        "PROVINCIA",     "REL_PRACTICASXMODULO", "SUCURSAL",
        "TIPOPRESTA",    "TIPO_ATENCION",      "TIPO_BENEFICIO",
        "TIPO_DOC",      "TIPO_EGRESO",        "TIPO_INTERNACION",
    };
    return tablas;
}

QString ImportacionNV::TablaPermitida(const QString &nombre)
{
    const QString n = nombre.trimmed().toUpper();
    return TablasCatalogo().contains(n) ? n : QString();
}

ImportacionNV::ImportacionNV(OpcionesNV opciones) : m_op(std::move(opciones)) {}

ImportacionNV::Resultado ImportacionNV::Ejecutar()
{
    const QString carpeta = CarpetaPrograma();
    const QString carpetaLog = ResolverRuta(QDir(carpeta).filePath(QStringLiteral("ErrLog")));
    QDir().mkpath(carpetaLog);
    QStringList escritos; // the bulk files this run wrote, by their exact paths
    auto borrarArchivos = [&] {
        for (const QString &r : std::as_const(escritos))
            QFile::remove(r);
        escritos.clear();
    };
    const QString suspendido =
        QStringLiteral("Uno o mas datos leidos en el archivo a importar no es valido!\r\nEl proceso ha sido suspendido!");

    if (m_op.archivo.isEmpty()) {
        MsgBox(QStringLiteral("Ingrese un nombre de Archivo para Importar."), vbInformation);
        return Resultado::SinArchivo;
    }
    const QString archivo = ResolverRuta(m_op.archivo);
    if (!ExisteArchivo(m_op.archivo) || QFileInfo(archivo).isDir()) {
        MsgBox(QStringLiteral("Ingrese un nombre de Archivo para Importar."), vbInformation);
        MsgBox(suspendido, vbCritical);
        return Resultado::Suspendido;
    }
    if (ContarLineas(m_op.archivo) < 1) {
        MsgBox(QStringLiteral("El archivo está vacio!"), vbInformation);
        MsgBox(suspendido, vbCritical);
        return Resultado::Suspendido;
    }

    m_rutaLog = QDir(carpetaLog).filePath(QStringLiteral("IMP-NV-") +
                                          Ahora().toString(QStringLiteral("dd-MM-yyyy_hh-mm")) + QStringLiteral(".LOG"));
    {
        QFile log(m_rutaLog);
        if (!log.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw ErrorVrd{75, QStringLiteral("Error de acceso a la ruta o el archivo")};
        const QString cabeza = QStringLiteral("Iniciando Proceso - ") +
                               Ahora().toString(QStringLiteral("MM-dd-yyyy hh:mm:ss")) + kCrLf +
                               QString(52, QLatin1Char('*')) + kCrLf;
        log.write(cabeza.toLatin1());
    }

    QString tabla;    // the current table as written
    QStringList filas; // its collected rows
    try {
        ContextoCorrida ctx(m_op.cadenaConexion);
        Conexion &con = ctx.conexion();
        auto permitida = [&](const QString &nombre) {
            const QString t = TablaPermitida(nombre);
            if (t.isEmpty())
                throw FalloGeneral{ErrorVrd{NumeroErrorDesdeServidor(1146),
                                            QStringLiteral("Table '") + nombre + QStringLiteral("' doesn't exist"), 1146}};
            return t;
        };

        auto cargar = [&] {
            const QString t = permitida(tabla);
            const QString ruta = QDir(carpeta).filePath(t + QStringLiteral(".txt"));
            {
                QFile f(ruta);
                if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                    throw FalloGeneral{ErrorVrd{75, QStringLiteral("Error de acceso a la ruta o el archivo")}};
                if (!escritos.contains(ruta))
                    escritos << ruta;
                const QByteArray datos = (filas.join(kCrLf) + kCrLf).toUtf8();
                if (f.write(datos) != datos.size())
                    throw FalloGeneral{ErrorVrd{61, QStringLiteral("Disco lleno")}};
            }
            const QString sql = QStringLiteral("LOAD DATA LOCAL INFILE ") + Literal(ruta) + QStringLiteral(" INTO TABLE `") +
                                t + QStringLiteral("` CHARACTER SET utf8mb4 FIELDS TERMINATED BY ';' "
                                                   "LINES TERMINATED BY '\\r\\n'");
            qint64 insertadas = 0;
            QStringList avisos;
            try {
                insertadas = con.Ejecutar(sql);
                RecordsetPtr w = con.Execute(QStringLiteral("SHOW WARNINGS"));
                for (; !w->Eof(); w->MoveNext())
                    avisos << w->Fields(2).Texto();
            } catch (const ErrorVrd &e) {
                if (e.codigoNativo == 1452 || e.codigoNativo == 1216) {
                    // Rows that name a missing related row: the section is
                    // logged and the run goes on.
                    EscribirLog(m_rutaLog, QStringLiteral("Error: ") + QString::number(e.numero),
                                tabla + kCrLf + filas.join(kCrLf) + kCrLf + QStringLiteral("***") + e.descripcion);
                    MsgBox(QStringLiteral("Existen uno o mas datos faltantes en el archivo que impide completar las "
                                          "relaciones de la tabla: ") + tabla,
                           vbCritical);
                    filas.clear();
                    return;
                }
                throw FalloGeneral{e};
            }
            EscribirLog(m_rutaLog, QStringLiteral("INSERT: ") + tabla, filas.join(kCrLf));
            const qint64 enviadas = filas.size();
            if (insertadas != enviadas || !avisos.isEmpty()) {
                QString texto = QStringLiteral("Enviadas: %1 - Insertadas: %2 - Advertencias: %3")
                                    .arg(enviadas).arg(insertadas).arg(avisos.size());
                for (const QString &a : std::as_const(avisos))
                    texto += kCrLf + a;
                EscribirLog(m_rutaLog, QStringLiteral("FILAS OMITIDAS: ") + tabla, texto);
            }
            filas.clear();
            Esperar(5);
            if (alAvanzar)
                alAvanzar(QStringLiteral("Insertada Tabla: ") + tabla);
        };

        auto eliminar = [&](const QString &linea) {
            const QString t = permitida(tabla);
            const QVector<DefinicionCampo> columnas = con.CamposDeTabla(t);
            QString resto = linea;
            resto.remove(QStringLiteral("[borrar]"), Qt::CaseInsensitive);
            const QStringList valores = resto.split(QLatin1Char(';'));
            const bool completa = !columnas.isEmpty() && valores.size() >= columnas.size() - 1;
            bool ok = false;
            if (completa) {
                QStringList terminos;
                QVariantList p;
                for (int i = 0; i < columnas.size() - 1; ++i) {
                    terminos << QLatin1Char('`') + columnas[i].nombre + QStringLiteral("` = ?");
                    p << valores[i];
                }
                const QString sql = QStringLiteral("UPDATE `") + t +
                                    QStringLiteral("` SET NI_ACTIVO = 0, DA_TIMESTAMP = curdate()") +
                                    (terminos.isEmpty() ? QString() : QStringLiteral(" WHERE ") + terminos.join(QStringLiteral(" AND ")));
                ok = EjecutarGuardado(con, [&] {
                    try {
                        con.Ejecutar(sql, p);
                        return true;
                    } catch (const ErrorVrd &e) {
                        if (EsConflictoDeBloqueo(e))
                            throw;
                        return false;
                    }
                });
            }
            if (ok)
                EscribirLog(m_rutaLog, QStringLiteral("Se elimino:"), QStringLiteral("***  *** ") + linea);
            else
                EscribirLog(m_rutaLog, QStringLiteral("Eliminar"),
                            linea + kCrLf + QStringLiteral("Ocurrio un error y no se pudo eliminar en la DB"));
        };

        QFile entrada(archivo);
        if (!entrada.open(QIODevice::ReadOnly))
            throw FalloGeneral{ErrorVrd{53, QStringLiteral("No se ha encontrado el archivo")}};
        QStringDecoder ansi("windows-1252");
        while (!entrada.atEnd()) {
            QByteArray bytes = entrada.readLine();
            while (bytes.endsWith('\n') || bytes.endsWith('\r'))
                bytes.chop(1);
            const QString linea = ansi.decode(bytes);
            if (!linea.contains(QLatin1Char(';'))) {
                if (!filas.isEmpty())
                    cargar();
                tabla = linea;
                if (kOmitidas.contains(tabla.toLower())) {
                    EscribirLog(m_rutaLog, QStringLiteral("TABLAS OMITIDAS"), tabla);
                    filas.clear();
                    tabla.clear();
                }
                continue;
            }
            if (tabla.isEmpty())
                continue;
            if (linea.left(8).compare(QLatin1String("[borrar]"), Qt::CaseInsensitive) == 0)
                eliminar(linea);
            else
                filas << linea;
        }
        // The last section is loaded at the end of the file too.
        if (!filas.isEmpty())
            cargar();
    } catch (const FalloGeneral &f) {
        Fallar(f.error, escritos);
    } catch (const ErrorVrd &e) {
        Fallar(e, escritos);
    }
    borrarArchivos();
    MsgBox(QStringLiteral("El proceso de Importacion de Nomenclador y Vademecum ha finalizado\r\nEl archivo de log es: ") +
               m_rutaLog,
           vbInformation);
    EscribirLog(m_rutaLog, QStringLiteral("FIN PROCESO"), FechaHoraGeneral());
    return Resultado::Terminado;
}

void ImportacionNV::Fallar(const ErrorVrd &error, QStringList &escritos)
{
    for (const QString &r : std::as_const(escritos))
        QFile::remove(r);
    escritos.clear();
    MsgBox(QStringLiteral("Se ha producido un error, puede chequear el archivo de log en: ") + m_rutaLog, vbCritical);
    const QString t = QStringLiteral("ERROR GENERAL");
    EscribirLog(m_rutaLog, t, QStringLiteral("Se ha producido un fallo GENERAL en la operacion! ") + FechaHoraGeneral());
    EscribirLog(m_rutaLog, t, QStringLiteral("Descripcion: "));
    EscribirLog(m_rutaLog, t, QString::number(error.numero) + QStringLiteral("---") + error.descripcion);
    EscribirLog(m_rutaLog, t, QStringLiteral("*** EOF ***"));
    throw error;
}

} // namespace vrd
