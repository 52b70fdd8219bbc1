#include "exchange/imports/importacionnv.h"

#include "core/archivos.h"
#include "core/config.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/ui/reloj.h"
#include "exchange/common/contextocorrida.h"
#include "exchange/common/finimportacion.h"
#include "exchange/common/rutalog.h"
#include "exchange/common/textoarchivo.h"
#include "exchange/imports/cargacatalogo.h"
#include "exchange/imports/lectorcatalogo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>

#include <memory>
#include <optional>

namespace vrd {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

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

// The last line of the file that a section holds.
qint64 UltimaLinea(const SeccionCatalogo &s)
{
    qint64 n = s.linea;
    for (const LineaCatalogo &f : s.filas)
        n = qMax(n, f.linea);
    for (const BajaCatalogo &b : s.bajas)
        n = qMax(n, b.fila.linea);
    for (const RechazoCatalogo &r : s.rechazos)
        n = qMax(n, r.linea);
    return n;
}

struct FalloGeneral {
    ErrorVrd error;
};

// The server's table names ignore the case of ASCII letters only: a dotless
// i, which upper-casing would turn into an I, names no table of ours.
QString NombreTablaServidor(const QString &nombre)
{
    qsizetype i = 0, n = nombre.size();
    while (i < n && BlancoSql(nombre.at(i)))
        ++i;
    while (n > i && BlancoSql(nombre.at(n - 1)))
        --n;
    QString r = nombre.mid(i, n - i);
    for (QChar &c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return r;
}

// A line as the log shows it: a control character would break the log's
// own lines or end its text in a reader, so it shows as "?".
QString LineaVisible(const QString &linea)
{
    QString r = linea;
    for (QChar &c : r)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char('?');
    return r;
}

// The load of a run's sections on its connection: each section's rows by one
// bulk load, then its delete lines, each in a transaction of its own; all of
// it logged. A failure that ends the run is thrown as FalloGeneral.
class CargaCatalogo {
public:
    CargaCatalogo(ContextoCorrida &ctx, QString rutaLog, std::function<void(const QString &)> alAvanzar,
                  std::function<void(const EsperaNV &)> alEsperar)
        : m_ctx(ctx), m_con(ctx.conexion()), m_rutaLog(std::move(rutaLog)), m_alAvanzar(std::move(alAvanzar)),
          m_alEsperar(std::move(alEsperar))
    {
    }

    // The columns and key of a section's table, asked at its first row or
    // delete line (linea).
    EstructuraTabla Estructura(const SeccionCatalogo &s, qint64 linea);
    void Seccion(const SeccionCatalogo &s);

    bool tomada = false;  // a line was taken by a section (a skipped one included)
    LineasNoGrabadas noGrabadas; // lines of the file neither stored (as given) nor applied
    qint64 pendiente = 0; // the first line not yet stored or applied, while a section works
    qint64 lineas = 0;    // the file's lines

private:
    void Anotar(const QString &titulo, const QString &texto) { EscribirLog(m_rutaLog, titulo, texto); }
    // The section's rows, by one bulk load.
    void Cargar(const SeccionCatalogo &s, const QString &t);
    // Writes the bulk file.
    void EscribirArchivo(const QString &ruta, const QVector<LineaCatalogo> &filas);
    // The table's keys before the load, with the lines of this run's earlier
    // sections that brought them; formas receives each stored row's
    // FormaDeFila by key.
    QHash<QString, qint64> ClavesGuardadas(const QString &t, const EstructuraTabla &e, QHash<QString, QString> &formas);
    void Eliminar(const SeccionCatalogo &s, const QString &t, const BajaCatalogo &b);
    // After a delete line that changed no row: whether the table holds its
    // key active (with values other than the line's).
    bool FilaActivaConOtrosValores(const SeccionCatalogo &s, const QString &t, const BajaCatalogo &b);

    ContextoCorrida &m_ctx;
    Conexion &m_con;
    QString m_rutaLog;
    std::function<void(const QString &)> m_alAvanzar;
    std::function<void(const EsperaNV &)> m_alEsperar;
    // Per table, the keys this run's earlier sections loaded, with the line
    // that carried each: a table named twice gives the file's own repeats.
    QHash<QString, QHash<QString, qint64>> m_clavesCargadas;
};

EstructuraTabla CargaCatalogo::Estructura(const SeccionCatalogo &s, qint64 linea)
{
    pendiente = linea;
    const QString t = ImportacionNV::TablaPermitida(s.tabla);
    if (t.isEmpty())
        throw FalloGeneral{ErrorVrd{NumeroErrorDesdeServidor(1146),
                                    QStringLiteral("Table '") + LineaVisible(s.tabla) +
                                        QStringLiteral("' doesn't exist (linea ") + QString::number(s.linea) +
                                        QLatin1Char(')'),
                                    1146}};
    EstructuraTabla e;
    e.columnas = m_con.CamposDeTabla(t);
    RecordsetPtr k =
        m_con.Execute(QStringLiteral("SHOW KEYS FROM `") + t + QStringLiteral("` WHERE Key_name = 'PRIMARY'"));
    for (; !k->Eof(); k->MoveNext()) {
        const QString nombre = k->Fields(QStringLiteral("Column_name")).Texto();
        for (int i = 0; i < e.columnas.size(); ++i)
            if (e.columnas.at(i).nombre.compare(nombre, Qt::CaseInsensitive) == 0)
                e.clave << i;
    }
    return e;
}

void CargaCatalogo::Seccion(const SeccionCatalogo &s)
{
    if (s.linea == 0) {
        for (const RechazoCatalogo &r : s.rechazos) {
            noGrabadas.Anotar(r.linea);
            Anotar(QStringLiteral("LINEA NO LEIDA"),
                   QStringLiteral("Linea %1: ").arg(r.linea) + r.motivo + kCrLf + LineaVisible(r.texto));
        }
        return;
    }
    if (s.omitida || !s.filas.isEmpty() || !s.bajas.isEmpty() || !s.rechazos.isEmpty())
        tomada = true;
    if (s.omitida) {
        Anotar(QStringLiteral("TABLAS OMITIDAS"), s.tabla);
        return;
    }
    for (const RechazoCatalogo &r : s.rechazos) {
        noGrabadas.Anotar(r.linea);
        Anotar(QStringLiteral("FILA RECHAZADA: ") + s.tabla,
               QStringLiteral("Linea %1: ").arg(r.linea) + r.motivo + kCrLf + LineaVisible(r.texto));
    }
    const QString t = ImportacionNV::TablaPermitida(s.tabla);
    // The rows first, then the delete lines: the file's last word on a row
    // holds however the lines of a section are ordered, and a run that
    // stopped midway ends, when run again, as one that did not. A delete
    // line that a later row line of the section gives again is that row's
    // earlier word: it is not applied.
    pendiente = s.filas.isEmpty() ? 0 : s.filas.constFirst().linea;
    if (!s.bajas.isEmpty() && (pendiente == 0 || s.bajas.constFirst().fila.linea < pendiente))
        pendiente = s.bajas.constFirst().fila.linea;
    if (!s.filas.isEmpty())
        Cargar(s, t);
    const QVector<qint64> vuelven = BajasQueVuelven(s);
    for (qsizetype b = 0; b < s.bajas.size(); ++b) {
        const BajaCatalogo &baja = s.bajas.at(b);
        if (vuelven.at(b) > 0) {
            Anotar(QStringLiteral("NO SE ELIMINO"),
                   QStringLiteral("Linea %1: la linea %2 del archivo vuelve a dar esa fila despues de la baja")
                           .arg(baja.fila.linea)
                           .arg(vuelven.at(b)) +
                       kCrLf + baja.fila.texto);
            continue;
        }
        pendiente = baja.fila.linea;
        Eliminar(s, t, baja);
    }
    pendiente = 0;
}

void CargaCatalogo::EscribirArchivo(const QString &ruta, const QVector<LineaCatalogo> &filas)
{
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw FalloGeneral{ErrorVrd{75, QStringLiteral("Error de acceso a la ruta o el archivo")}};
    QByteArray datos;
    for (const LineaCatalogo &fila : filas)
        datos += FilaDeCarga(fila.texto).toUtf8() + "\r\n";
    if (f.write(datos) != datos.size())
        throw FalloGeneral{ErrorVrd{61, QStringLiteral("Disco lleno")}};
}

QHash<QString, qint64> CargaCatalogo::ClavesGuardadas(const QString &t, const EstructuraTabla &e,
                                                      QHash<QString, QString> &formas)
{
    QHash<QString, qint64> claves;
    if (e.clave.isEmpty())
        return claves;
    // Every column as the server writes it, to compare with a line's text.
    QStringList nombres;
    for (const DefinicionCampo &c : e.columnas)
        nombres << QStringLiteral("CAST(`") + c.nombre + QStringLiteral("` AS CHAR)");
    RecordsetPtr g = m_con.Execute(QStringLiteral("SELECT ") + nombres.join(QLatin1Char(',')) +
                                   QStringLiteral(" FROM `") + t + QLatin1Char('`'));
    claves.reserve(g->RecordCount());
    formas.reserve(g->RecordCount());
    const QHash<QString, qint64> &cargadas = m_clavesCargadas[t];
    QStringList valores;
    QVector<bool> nulos;
    for (; !g->Eof(); g->MoveNext()) {
        valores.clear();
        nulos.clear();
        for (int j = 0; j < e.columnas.size(); ++j) {
            nulos << g->Fields(j).IsNull();
            valores << g->Fields(j).Texto();
        }
        QString c;
        for (const int i : e.clave)
            c += ParteDeClave(valores.at(i), e.columnas.at(i));
        claves.insert(c, cargadas.value(c, 0));
        formas.insert(c, FormaDeFila(valores, e, nulos));
    }
    return claves;
}

void CargaCatalogo::Cargar(const SeccionCatalogo &s, const QString &t)
{
    // The run's own folder: never the program's, where the user's file of
    // that name may be the very file being read.
    const QString ruta = m_ctx.ArchivoTemporal(t + QStringLiteral(".txt"));
    EscribirArchivo(ruta, s.filas);
    QStringList textos;
    textos.reserve(s.filas.size());
    for (const LineaCatalogo &f : s.filas)
        textos << f.texto;
    // The server leaves out a row whose key is stored already (or came
    // earlier in the file) without saying which: the same comparison here
    // names each by its line.
    QHash<QString, QString> formas;
    const QHash<QString, qint64> claves = ClavesGuardadas(t, s.estructura, formas);
    QHash<QString, qint64> retiradas;
    for (const BajaCatalogo &b : s.bajas) {
        const QString c = ClaveDeFila(b.valores, s.estructura);
        if (!c.isEmpty())
            retiradas.insert(c, qMax(retiradas.value(c, 0), b.fila.linea));
    }
    const Prevision prevision = PreverRepetidas(s.filas, s.estructura, claves, formas, retiradas);
    m_clavesCargadas[t].insert(prevision.nuevas);
    const QString sql = QStringLiteral("LOAD DATA LOCAL INFILE ") + LiteralRuta(ruta) +
                        QStringLiteral(" INTO TABLE `") + t +
                        QStringLiteral("` CHARACTER SET utf8mb4 FIELDS TERMINATED BY ';' "
                                       "LINES TERMINATED BY '\\r\\n'");
    qint64 insertadas = 0;
    QVector<Aviso> avisos;
    try {
        // Under the table's key lock, which a window's "Ya existe" check of
        // the same table takes too (the medicines record): that check waits
        // for the load and then sees its rows, instead of meeting them as a
        // duplicate key in its insert.
        Transaccion carga(m_con, Conexion::Aislamiento::LecturaConfirmada);
        m_con.BloquearClave(t);
        insertadas = m_con.Ejecutar(sql);
        RecordsetPtr w = m_con.Execute(QStringLiteral("SHOW WARNINGS"));
        // Notes tell of blanks cut past a column's end: the server compares
        // the value as if they were there.
        for (; !w->Eof(); w->MoveNext())
            if (w->Fields(0).Texto().compare(QLatin1String("Note"), Qt::CaseInsensitive) != 0)
                avisos.append({int(w->Fields(1).Texto().toInt()), w->Fields(2).Texto()});
        carga.Commit();
    } catch (const ErrorVrd &e) {
        if (!FaltaFilaRelacionada(e.codigoNativo))
            throw FalloGeneral{e};
        // Rows that name a missing related row: the section is logged and
        // the run goes on.
        for (const LineaCatalogo &f : s.filas)
            noGrabadas.Anotar(f.linea);
        Anotar(QStringLiteral("Error: ") + QString::number(e.numero),
               s.tabla + kCrLf + textos.join(kCrLf) + kCrLf + QStringLiteral("***") + e.descripcion + kCrLf +
                   QStringLiteral("No se importaron las lineas %1 a %2")
                       .arg(s.filas.constFirst().linea)
                       .arg(s.filas.constLast().linea));
        MsgBox(QStringLiteral("Existen uno o mas datos faltantes en el archivo que impide completar las relaciones "
                              "de la tabla: ") +
                   s.tabla,
               vbCritical);
        return;
    }
    const Desenlace d = ClasificarAvisos(s.filas, s.estructura, prevision, avisos, insertadas);
    // The entry lists the rows stored; those left out have entries of their own.
    QStringList guardadas;
    for (const LineaCatalogo &f : s.filas)
        if (!d.fuera.contains(f.linea))
            guardadas << f.texto;
    if (insertadas > 0 && !guardadas.isEmpty())
        Anotar(QStringLiteral("INSERT: ") + s.tabla, guardadas.join(kCrLf));
    for (const qint64 linea : d.noGrabadas)
        noGrabadas.Anotar(linea);
    noGrabadas.AnotarSinLinea(d.sinLinea);
    const qint64 enviadas = s.filas.size();
    if (insertadas != enviadas || !d.omitidas.isEmpty()) {
        QString texto = QStringLiteral("Enviadas: %1 - Insertadas: %2 - No guardadas: %3")
                            .arg(enviadas)
                            .arg(insertadas)
                            .arg(enviadas - insertadas);
        for (const QString &a : d.omitidas)
            texto += kCrLf + a;
        Anotar(QStringLiteral("FILAS OMITIDAS: ") + s.tabla, texto);
    }
    if (!d.alteradas.isEmpty())
        Anotar(QStringLiteral("FILAS GUARDADAS CON CAMBIOS: ") + s.tabla,
               QStringLiteral("El servidor guardo estas filas con valores cambiados:") + kCrLf +
                   d.alteradas.join(kCrLf));
    EsperaNV espera{s.tabla, UltimaLinea(s), lineas, 0};
    Esperar(5, [&](qint64 faltan) {
        if (!m_alEsperar)
            return;
        espera.faltanMs = faltan;
        m_alEsperar(espera);
    });
    if (m_alAvanzar)
        m_alAvanzar(QStringLiteral("Insertada Tabla: ") + s.tabla);
}

bool CargaCatalogo::FilaActivaConOtrosValores(const SeccionCatalogo &s, const QString &t, const BajaCatalogo &b)
{
    const QVector<DefinicionCampo> &cols = s.estructura.columnas;
    int activo = -1;
    for (int i = 0; i < cols.size(); ++i)
        if (cols.at(i).nombre.compare(QLatin1String("NI_ACTIVO"), Qt::CaseInsensitive) == 0)
            activo = i;
    if (activo < 0 || s.estructura.clave.isEmpty())
        return false;
    QStringList terminos;
    QVariantList p;
    for (const int i : s.estructura.clave) {
        if (i >= b.valores.size() || b.valores.at(i) == QLatin1String("\\N"))
            return false;
        terminos << QLatin1Char('`') + cols.at(i).nombre + QStringLiteral("` = ?");
        p << b.valores.at(i);
    }
    const QVariant n = m_con.PrimerValor(QStringLiteral("SELECT COUNT(*) FROM `") + t + QStringLiteral("` WHERE ") +
                                             terminos.join(QStringLiteral(" AND ")) + QStringLiteral(" AND `") +
                                             cols.at(activo).nombre + QStringLiteral("` <> 0"),
                                         p);
    return n.toLongLong() > 0;
}

void CargaCatalogo::Eliminar(const SeccionCatalogo &s, const QString &t, const BajaCatalogo &b)
{
    const QVector<DefinicionCampo> &cols = s.estructura.columnas;
    const QStringList &valores = b.valores;
    const bool completa = !cols.isEmpty() && valores.size() >= cols.size() - 1;
    bool ok = false;
    qint64 cambiadas = 0;
    if (completa) {
        QStringList terminos;
        QVariantList p;
        for (int i = 0; i < cols.size() - 1; ++i) {
            // Row lines write NULL as "\N": a delete line means the same.
            if (valores[i] == QLatin1String("\\N")) {
                terminos << QLatin1Char('`') + cols[i].nombre + QStringLiteral("` IS NULL");
                continue;
            }
            terminos << QLatin1Char('`') + cols[i].nombre + QStringLiteral("` = ?");
            p << valores[i];
        }
        const QString sql =
            QStringLiteral("UPDATE `") + t + QStringLiteral("` SET NI_ACTIVO = 0, DA_TIMESTAMP = curdate()") +
            (terminos.isEmpty() ? QString() : QStringLiteral(" WHERE ") + terminos.join(QStringLiteral(" AND ")));
        ok = EjecutarGuardado(m_con, [&] {
            try {
                cambiadas = m_con.Ejecutar(sql, p);
                return true;
            } catch (const ErrorVrd &e) {
                if (EsConflictoDeBloqueo(e))
                    throw;
                return false;
            }
        });
    }
    if (ok && cambiadas > 0) {
        Anotar(QStringLiteral("Se elimino:"), QStringLiteral("***  *** ") + b.fila.texto);
    } else if (ok && FilaActivaConOtrosValores(s, t, b)) {
        // The row the line withdraws stays active (another workstation
        // changed it, or the file names it with other values): the file's
        // word did not hold.
        noGrabadas.Anotar(b.fila.linea);
        Anotar(QStringLiteral("NO SE ELIMINO"),
               QStringLiteral("Linea %1: la fila de esa clave sigue activa: sus valores no son los de la linea")
                       .arg(b.fila.linea) +
                   kCrLf + b.fila.texto);
    } else if (ok) {
        Anotar(QStringLiteral("NO SE ELIMINO"),
               QStringLiteral("Linea %1: ninguna fila activa de la tabla coincide con la linea").arg(b.fila.linea) +
                   kCrLf + b.fila.texto);
    } else {
        noGrabadas.Anotar(b.fila.linea);
        Anotar(QStringLiteral("Eliminar"),
               b.fila.texto + kCrLf +
                   QStringLiteral("Ocurrio un error y no se pudo eliminar en la DB (linea %1)").arg(b.fila.linea));
    }
}

} // namespace

const QStringList &ImportacionNV::TablasCatalogo()
{
    // The catalogue and code tables that carry NI_ACTIVO and DA_TIMESTAMP;
    // the security tables and the networks are no catalogue.
    static const QStringList tablas{
        "AFJP",
        "DEPARTAMENTO",
        "DIAGNOSTICO",
        "ESPECIALIDAD",
        "ESTADO_CIVIL",
        "LOCALIDAD",
        "LUGAR_OCURRENCIA",
        "MEDICAMENTOS",
        "MODALIDAD_PRESTACION",
        "MODULO_NOMENCLADOR",
        "MONODROGA",
        "MOTIVO_BAJA",
        "NACIONALIDAD",
        "NMT_FORMA_MED",
        "NMT_MEDICAMENTOSXMONODROGA",
        "NMT_MED_MONODROGA",
        "NMT_TIPO_UNIDAD_MED",
        "NMT_UNIDAD_POTENCIA_MED",
        "PAIS",
        "PARENTESCO",
        "PRACTICA",
        "PROVINCIA",
        "REL_PRACTICASXMODULO",
        "SUCURSAL",
        "TIPOPRESTA",
        "TIPO_ATENCION",
        "TIPO_BENEFICIO",
        "TIPO_DOC",
        "TIPO_EGRESO",
        "TIPO_INTERNACION",
    };
    return tablas;
}

QString ImportacionNV::TablaPermitida(const QString &nombre)
{
    const QString n = NombreTablaServidor(nombre);
    return TablasCatalogo().contains(n) ? n : QString();
}

ImportacionNV::ImportacionNV(OpcionesNV opciones) : m_op(std::move(opciones))
{
}

ImportacionNV::Resultado ImportacionNV::Ejecutar()
{
    const QString carpeta = CarpetaPrograma();
    const QString carpetaLog = ResolverRuta(QDir(carpeta).filePath(QStringLiteral("ErrLog")));
    QDir().mkpath(carpetaLog);
    const QString suspendido = QStringLiteral(
        "Uno o mas datos leidos en el archivo a importar no es valido!\r\nEl proceso ha sido suspendido!");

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
    // Read as windows-1252, a file saved in UTF-8 would store every accented
    // letter as two others: refused before anything is written.
    if (ArchivoEnUtf8(archivo)) {
        MsgBox(MensajeArchivoNoWindows1252(archivo), vbCritical);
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

    m_rutaLog =
        RutasLogCorrida(carpetaLog, Ahora(), {{QStringLiteral("IMP-NV-"), QStringLiteral(".LOG")}}).constFirst();
    {
        QFile log(m_rutaLog);
        if (!log.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw ErrorVrd{75, QStringLiteral("Error de acceso a la ruta o el archivo")};
        const QString cabeza = QStringLiteral("Iniciando Proceso - ") +
                               Ahora().toString(QStringLiteral("MM-dd-yyyy hh:mm:ss")) + kCrLf +
                               QString(52, QLatin1Char('*')) + kCrLf;
        log.write(cabeza.toLatin1());
    }

    qint64 totalLineas = 0;
    std::unique_ptr<CargaCatalogo> carga;
    auto noLeidas = [&] { NoLeidas(carga ? carga->pendiente : 0, totalLineas); };
    try {
        if (sinConexion)
            throw FalloGeneral{*sinConexion};
        // Every warning of a load names a row of the file: none is cut off.
        ctx->conexion().Ejecutar(QStringLiteral("SET SESSION max_error_count = 65535"));
        carga = std::make_unique<CargaCatalogo>(*ctx, m_rutaLog, alAvanzar, alEsperar);
        QFile entrada(archivo);
        if (!entrada.open(QIODevice::ReadOnly))
            throw FalloGeneral{ErrorVrd{53, QStringLiteral("No se ha encontrado el archivo")}};
        QStringDecoder ansi("windows-1252");
        const QStringList lineas = LineasCatalogo(ansi.decode(entrada.readAll()));
        entrada.close();
        totalLineas = lineas.size();
        carga->lineas = totalLineas;
        LeerCatalogo(
            lineas, [&](const SeccionCatalogo &s, qint64 linea) { return carga->Estructura(s, linea); },
            [&](const SeccionCatalogo &s) { carga->Seccion(s); });
        if (!carga->tomada)
            EscribirLog(m_rutaLog, QStringLiteral("ARCHIVO SIN DATOS"),
                        QStringLiteral("Ninguna linea del archivo nombra una tabla con filas para importar."));
    } catch (const FalloGeneral &f) {
        ctx.reset();
        noLeidas();
        Fallar(f.error);
    } catch (const ErrorVrd &e) {
        ctx.reset();
        noLeidas();
        Fallar(e);
    }
    // The bulk files go with the run's folder, and its turn ends.
    ctx.reset();
    if (!carga->tomada) {
        // Nothing of the file could be used: no success to report.
        MsgBox(suspendido, vbCritical);
        return Resultado::Suspendido;
    }
    m_noGrabadas = carga->noGrabadas.Cantidad();
    AvisarFinImportacion(m_noGrabadas,
                         QStringLiteral("El proceso de Importacion de Nomenclador y Vademecum ha finalizado"),
                         QStringLiteral("\r\nEl archivo de log es: ") + m_rutaLog);
    EscribirLog(m_rutaLog, QStringLiteral("FIN PROCESO"), FechaHoraGeneral());
    return Resultado::Terminado;
}

void ImportacionNV::NoLeidas(qint64 desde, qint64 hasta)
{
    if (desde < 1 || desde > hasta)
        return;
    EscribirLog(
        m_rutaLog, QStringLiteral("LINEAS NO LEIDAS"),
        QStringLiteral("El proceso se detuvo: no se importaron las lineas %1 a %2 del archivo").arg(desde).arg(hasta));
}

void ImportacionNV::Fallar(const ErrorVrd &error)
{
    MsgBox(QStringLiteral("Se ha producido un error, puede chequear el archivo de log en: ") + m_rutaLog, vbCritical);
    const QString t = QStringLiteral("ERROR GENERAL");
    EscribirLog(m_rutaLog, t,
                QStringLiteral("Se ha producido un fallo GENERAL en la operacion! ") + FechaHoraGeneral());
    EscribirLog(m_rutaLog, t, QStringLiteral("Descripcion: "));
    EscribirLog(m_rutaLog, t, QString::number(error.numero) + QStringLiteral("---") + error.descripcion);
    EscribirLog(m_rutaLog, t, QStringLiteral("*** EOF ***"));
    throw error;
}

} // namespace vrd
