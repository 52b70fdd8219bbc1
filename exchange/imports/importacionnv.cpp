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
#include <QRegularExpression>
#include <QStringDecoder>

#include <memory>
#include <optional>

namespace vrd {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QStringList kOmitidas{"clase_practica", "especialidad_sol", "especialidad_act", "nivel",
                            "nmt_tamanio_med", "vias_med", "accion_med", "cabecera"};

QString FechaHoraGeneral()
{
    return Ahora().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

// A row line as the bulk file carries it: the server reads "\" as an escape,
// so each one is doubled and the text is stored as it stands. A field that
// is exactly "\N" stays the server's NULL, as catalogue files write it.
QString FilaDeCarga(const QString &fila)
{
    if (!fila.contains(QLatin1Char('\\')))
        return fila;
    QStringList campos = fila.split(QLatin1Char(';'));
    for (QString &c : campos)
        if (c != QLatin1String("\\N"))
            c.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    return campos.join(QLatin1Char(';'));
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

    // The run's turn comes before its log: a second workstation starts
    // nothing, not even a log that would replace the running one's.
    std::unique_ptr<ContextoCorrida> ctx;
    std::optional<ErrorVrd> sinConexion;
    try {
        ctx = std::make_unique<ContextoCorrida>(m_op.cadenaConexion);
        if (!ctx->TomarTurno(QStringLiteral("importacion_nv"))) {
            ContextoCorrida::AvisarCorridaEnCurso();
            return Resultado::EnCurso;
        }
    } catch (const ErrorVrd &e) {
        ctx.reset();
        sinConexion = e;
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
    bool usado = false; // a section loaded, a table skipped or a delete line applied
    try {
        if (sinConexion)
            throw FalloGeneral{*sinConexion};
        Conexion &con = ctx->conexion();
        auto permitida = [&](const QString &nombre) {
            const QString t = TablaPermitida(nombre);
            if (t.isEmpty())
                throw FalloGeneral{ErrorVrd{NumeroErrorDesdeServidor(1146),
                                            QStringLiteral("Table '") + nombre + QStringLiteral("' doesn't exist"), 1146}};
            return t;
        };

        auto cargar = [&] {
            usado = true;
            const QString t = permitida(tabla);
            // The run's own folder: never the program's, where the user's
            // file of that name may be the very file being read.
            const QString ruta = ctx->ArchivoTemporal(t + QStringLiteral(".txt"));
            {
                QFile f(ruta);
                if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                    throw FalloGeneral{ErrorVrd{75, QStringLiteral("Error de acceso a la ruta o el archivo")}};
                QByteArray datos;
                for (const QString &fila : std::as_const(filas))
                    datos += FilaDeCarga(fila).toUtf8() + "\r\n";
                if (f.write(datos) != datos.size())
                    throw FalloGeneral{ErrorVrd{61, QStringLiteral("Disco lleno")}};
            }
            const QString sql = QStringLiteral("LOAD DATA LOCAL INFILE ") + LiteralRuta(ruta) + QStringLiteral(" INTO TABLE `") +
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
        // A line ends at CR LF, LF or CR alone, as the line count reads it;
        // the last line needs no end.
        QStringDecoder ansi("windows-1252");
        const QString texto = ansi.decode(entrada.readAll());
        QStringList lineas = texto.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
        entrada.close();
        if (!lineas.isEmpty() && lineas.constLast().isEmpty())
            lineas.removeLast();
        for (const QString &linea : std::as_const(lineas)) {
            if (!linea.contains(QLatin1Char(';'))) {
                if (!filas.isEmpty())
                    cargar();
                tabla = linea;
                if (kOmitidas.contains(tabla.toLower())) {
                    usado = true;
                    EscribirLog(m_rutaLog, QStringLiteral("TABLAS OMITIDAS"), tabla);
                    filas.clear();
                    tabla.clear();
                }
                continue;
            }
            if (tabla.isEmpty())
                continue;
            if (linea.left(8).compare(QLatin1String("[borrar]"), Qt::CaseInsensitive) == 0) {
                usado = true;
                eliminar(linea);
            } else {
                filas << linea;
            }
        }
        // The last section is loaded at the end of the file too.
        if (!filas.isEmpty())
            cargar();
        if (!usado)
            EscribirLog(m_rutaLog, QStringLiteral("ARCHIVO SIN DATOS"),
                        QStringLiteral("Ninguna linea del archivo nombra una tabla con filas para importar."));
    } catch (const FalloGeneral &f) {
        ctx.reset();
        Fallar(f.error);
    } catch (const ErrorVrd &e) {
        ctx.reset();
        Fallar(e);
    }
    // The bulk files go with the run's folder, and its turn ends.
    ctx.reset();
    if (!usado) {
        // Nothing of the file could be used: no success to report.
        MsgBox(suspendido, vbCritical);
        return Resultado::Suspendido;
    }
    MsgBox(QStringLiteral("El proceso de Importacion de Nomenclador y Vademecum ha finalizado\r\nEl archivo de log es: ") +
               m_rutaLog,
           vbInformation);
    EscribirLog(m_rutaLog, QStringLiteral("FIN PROCESO"), FechaHoraGeneral());
    return Resultado::Terminado;
}

void ImportacionNV::Fallar(const ErrorVrd &error)
{
    MsgBox(QStringLiteral("Se ha producido un error, puede chequear el archivo de log en: ") + m_rutaLog, vbCritical);
    const QString t = QStringLiteral("ERROR GENERAL");
    EscribirLog(m_rutaLog, t, QStringLiteral("Se ha producido un fallo GENERAL en la operacion! ") + FechaHoraGeneral());
    EscribirLog(m_rutaLog, t, QStringLiteral("Descripcion: "));
    EscribirLog(m_rutaLog, t, QString::number(error.numero) + QStringLiteral("---") + error.descripcion);
    EscribirLog(m_rutaLog, t, QStringLiteral("*** EOF ***"));
    throw error;
}

} // namespace vrd
