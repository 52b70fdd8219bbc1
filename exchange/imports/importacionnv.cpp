#include "exchange/imports/importacionnv.h"

#include "core/archivos.h"
#include "core/config.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/ui/reloj.h"
#include "exchange/common/claveservidor.h"
#include "exchange/common/contextocorrida.h"
#include "exchange/common/rutalog.h"
#include "exchange/common/textoarchivo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

namespace vrd {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QStringList kOmitidas{"clase_practica",  "especialidad_sol", "especialidad_act", "nivel",
                            "nmt_tamanio_med", "vias_med",         "accion_med",       "cabecera"};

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

// One row line of the file, with its number for the log.
struct FilaLeida {
    qint64 linea = 0;
    QString texto;
};

// What may stand around a table's name in the statement without being part
// of it: the server's blanks, not a non-breaking one.
bool BlancoSql(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\v') || c == QLatin1Char('\f');
}

// A line holding nothing but blanks: no table line, no row, no end of a section.
bool LineaEnBlanco(const QString &linea)
{
    for (const QChar c : linea)
        if (!BlancoSql(c))
            return false;
    return true;
}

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

bool EsColumnaTexto(const DefinicionCampo &c)
{
    return c.tipo == tipodato::adVarWChar || c.tipo == tipodato::adLongVarWChar || c.tipo == tipodato::adVarChar ||
           c.tipo == tipodato::adChar;
}

// Longer than the column, as the server measures it: blanks past the end
// are cut without a word.
bool MasLargo(const QString &texto, qsizetype largo)
{
    qsizetype n = texto.size();
    while (n > largo && texto.at(n - 1) == QLatin1Char(' '))
        --n;
    return n > largo;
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

// The range of an integer column, as the server keeps it.
struct Rango {
    qlonglong minimo;
    qulonglong maximo;
};
Rango RangoEntero(int tipo)
{
    using namespace tipodato;
    switch (tipo) {
    case adTinyInt: return {-128, 127};
    case adSmallInt: return {-32768, 32767};
    case adInteger: return {std::numeric_limits<qint32>::min(), quint32(std::numeric_limits<qint32>::max())};
    case adBigInt: return {std::numeric_limits<qint64>::min(), quint64(std::numeric_limits<qint64>::max())};
    case adUnsignedTinyInt: return {0, 0xFFull};
    case adUnsignedSmallInt: return {0, 0xFFFFull};
    case adUnsignedInt: return {0, 0xFFFFFFFFull};
    default: return {0, ~0ull};
    }
}

// An integer the server stores as written in a column of this type (blanks
// around it aside): the loader would cut one past the range to its end and
// read a text, or the part of it before a comma, as a number.
bool EnteroQueGuarda(const QString &valor, int tipo)
{
    const Rango r = RangoEntero(tipo);
    const QString t = valor.trimmed();
    bool ok = false;
    if (r.minimo == 0) {
        const qulonglong n = t.toULongLong(&ok, 10);
        return ok && n <= r.maximo;
    }
    const qlonglong n = t.toLongLong(&ok, 10);
    return ok && n >= r.minimo && (n < 0 || qulonglong(n) <= r.maximo);
}

// A decimal the server stores as written, but for the digits past the
// column's scale, which it rounds: a point (never a comma) and no more
// whole digits than the column holds.
bool DecimalQueGuarda(const QString &valor, const DefinicionCampo &c)
{
    static const QRegularExpression numero(QStringLiteral("^[+-]?0*(\\d*)(?:\\.(\\d*))?$"));
    const QString t = valor.trimmed();
    const QRegularExpressionMatch m = numero.match(t);
    if (!m.hasMatch() || !t.contains(QRegularExpression(QStringLiteral("\\d"))))
        return false;
    return m.capturedLength(1) <= c.tamano - c.escala;
}

// A date, a date and hour or an hour as the server reads it from a bulk
// file without making it zero: "yyyy-mm-dd", "yyyy-mm-dd hh:mm[:ss]", "hh:mm[:ss]".
bool FechaQueGuarda(const QString &valor, int tipo)
{
    using namespace tipodato;
    static const QRegularExpression fecha(
        QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[ T](\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    static const QRegularExpression hora(QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))?$"));
    if (tipo == adDBTime) {
        const QRegularExpressionMatch m = hora.match(valor);
        return m.hasMatch() && QTime(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()).isValid();
    }
    const QRegularExpressionMatch m = fecha.match(valor);
    if (!m.hasMatch() || (tipo == adDBDate && m.hasCaptured(4)))
        return false;
    return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()).isValid() &&
           QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt()).isValid();
}

// Why column i would not hold the value as the file gives it, or the empty
// text. A delete line's value is compared, not stored: there "\N" asks for
// NULL and a text's length does not matter.
QString MotivoValor(qsizetype i, const QString &valor, const DefinicionCampo &c, bool borrado)
{
    using namespace tipodato;
    const QString campo = QStringLiteral("El campo %1 (%2) ").arg(i + 1).arg(c.nombre);
    if (valor == QLatin1String("\\N"))
        return borrado || c.admiteNulo ? QString() : campo + QStringLiteral("no puede ser nulo");
    const QString tal = campo + QStringLiteral("no guarda \"%1\" tal cual: ").arg(valor);
    if (EsTipoEntero(c.tipo)) {
        const Rango r = RangoEntero(c.tipo);
        return EnteroQueGuarda(valor, c.tipo)
                   ? QString()
                   : tal + QStringLiteral("no es un numero entero entre %1 y %2").arg(r.minimo).arg(r.maximo);
    }
    switch (c.tipo) {
    case adNumeric:
    case adDecimal:
        return DecimalQueGuarda(valor, c)
                   ? QString()
                   : tal + QStringLiteral("no es un numero con punto decimal de hasta %1 cifras enteras")
                               .arg(c.tamano - c.escala);
    case adSingle:
    case adDouble: {
        bool ok = false;
        const double n = ConvertirTexto(valor, c.tipo, &ok).toDouble();
        return ok && std::isfinite(n) ? QString() : tal + QStringLiteral("no es un numero con punto decimal");
    }
    case adDBDate:
        return FechaQueGuarda(valor, c.tipo) ? QString() : tal + QStringLiteral("no es una fecha valida aaaa-mm-dd");
    case adDBTimeStamp:
        return FechaQueGuarda(valor, c.tipo) ? QString()
                                             : tal + QStringLiteral("no es una fecha valida aaaa-mm-dd [hh:mm:ss]");
    case adDBTime:
        return FechaQueGuarda(valor, c.tipo) ? QString() : tal + QStringLiteral("no es una hora valida hh:mm:ss");
    default: break;
    }
    if (!borrado && EsColumnaTexto(c) && c.tamano > 0 && MasLargo(valor, c.tamano))
        return campo + QStringLiteral("tiene %1 caracteres, la columna admite %2").arg(valor.size()).arg(c.tamano);
    return QString();
}

// Why a row or delete line of a section cannot be used as it stands, or the
// empty text. campos: the line's values after the "[borrar]" marker for a
// delete line; a delete line's count is judged when it is applied, and its
// last value is not compared. Every value must reach its column as the file
// gives it.
QString MotivoRechazo(const QString &linea, const QStringList &campos, const QVector<DefinicionCampo> &columnas,
                      const QString &tabla, bool borrado)
{
    const qsizetype control = PrimerControl(linea);
    if (control >= 0) {
        const qsizetype campo = linea.left(control).count(QLatin1Char(';')) + 1;
        return QStringLiteral("Caracter de control %1 en el campo %2").arg(NombreControl(linea.at(control))).arg(campo);
    }
    if (!borrado && campos.size() != columnas.size())
        return QStringLiteral("Cantidad de campos incorrecta: %1 campos, la tabla %2 tiene %3")
            .arg(campos.size())
            .arg(tabla)
            .arg(columnas.size());
    const qsizetype n = borrado ? qMin(campos.size(), columnas.size() - 1) : campos.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QString motivo = MotivoValor(i, campos.at(i), columnas.at(i), borrado);
        if (!motivo.isEmpty())
            return motivo;
    }
    return QString();
}

// One value of a key as the server compares it: numbers by value, texts as
// the collation folds them. Empty when only the server can tell (a value it
// would convert with a warning, a NULL).
QString ParteDeClave(const QString &valor, const DefinicionCampo &c)
{
    if (EsTipoEntero(c.tipo)) {
        bool ok = false;
        const QVariant n = ConvertirTexto(valor, c.tipo, &ok);
        return ok ? n.toString() + QChar(0x1F) : QString();
    }
    if (EsColumnaTexto(c) && valor != QLatin1String("\\N"))
        return ClaveServidor(valor) + QChar(0x1F);
    return QString();
}

// A row's key as the server compares it, from its values at the key's
// columns; empty when only the server can tell.
QString ClaveDeFila(const QStringList &valores, const QVector<DefinicionCampo> &columnas, const QVector<int> &clave)
{
    QString c;
    for (const int i : clave) {
        const QString parte = i < valores.size() ? ParteDeClave(valores.at(i), columnas.at(i)) : QString();
        if (parte.isEmpty())
            return QString();
        c += parte;
    }
    return c;
}

// The row a warning of the bulk load names ("at row 3", "Row 3 ..."), 0 when none.
qint64 FilaDeAviso(const QString &aviso)
{
    static const QRegularExpression fila(QStringLiteral("(?:at row|^Row) (\\d+)"));
    const QRegularExpressionMatch m = fila.match(aviso);
    return m.hasMatch() ? m.captured(1).toLongLong() : 0;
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

    QString tabla;            // the current table as written
    qint64 lineaTabla = 0;    // its line
    bool omitida = false;     // a skipped table's section: its lines are passed over
    QVector<FilaLeida> filas; // its collected rows
    // Its delete lines with their values, applied once its rows are loaded.
    struct Baja {
        FilaLeida fila;
        QStringList valores;
    };
    QVector<Baja> bajas;
    QVector<DefinicionCampo> columnas;
    QVector<int> clave; // the indexes of its key's columns
    // Per table, the keys this run's earlier sections loaded, with the line
    // that carried each: a table named twice gives the file's own repeats.
    QHash<QString, QHash<QString, qint64>> clavesCargadas;
    bool tomada = false;  // a line was taken by a section (a skipped one included)
    bool sinLeer = false; // a line of the file was neither stored nor applied
    qint64 lineaActual = 0, totalLineas = 0;
    // The first line of the section not yet stored or applied.
    auto primeraPendiente = [&] {
        qint64 l = filas.isEmpty() ? 0 : filas.constFirst().linea;
        if (!bajas.isEmpty() && (l == 0 || bajas.constFirst().fila.linea < l))
            l = bajas.constFirst().fila.linea;
        return l == 0 ? lineaActual : l;
    };
    try {
        if (sinConexion)
            throw FalloGeneral{*sinConexion};
        Conexion &con = ctx->conexion();
        // Every warning of a load names a row of the file: none is cut off.
        con.Ejecutar(QStringLiteral("SET SESSION max_error_count = 65535"));
        auto permitida = [&](const QString &nombre) {
            const QString t = TablaPermitida(nombre);
            if (t.isEmpty())
                throw FalloGeneral{ErrorVrd{NumeroErrorDesdeServidor(1146),
                                            QStringLiteral("Table '") + LineaVisible(nombre) +
                                                QStringLiteral("' doesn't exist (linea ") +
                                                QString::number(lineaTabla) + QLatin1Char(')'),
                                            1146}};
            return t;
        };
        auto rechazar = [&](qint64 linea, const QString &texto, const QString &motivo) {
            sinLeer = true;
            EscribirLog(m_rutaLog, QStringLiteral("FILA RECHAZADA: ") + tabla,
                        QStringLiteral("Linea %1: ").arg(linea) + motivo + kCrLf + LineaVisible(texto));
        };

        auto cargar = [&] {
            const QString t = permitida(tabla);
            // The run's own folder: never the program's, where the user's
            // file of that name may be the very file being read.
            const QString ruta = ctx->ArchivoTemporal(t + QStringLiteral(".txt"));
            QStringList textos;
            textos.reserve(filas.size());
            for (const FilaLeida &f : std::as_const(filas))
                textos << f.texto;
            {
                QFile f(ruta);
                if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                    throw FalloGeneral{ErrorVrd{75, QStringLiteral("Error de acceso a la ruta o el archivo")}};
                QByteArray datos;
                for (const QString &fila : std::as_const(textos))
                    datos += FilaDeCarga(fila).toUtf8() + "\r\n";
                if (f.write(datos) != datos.size())
                    throw FalloGeneral{ErrorVrd{61, QStringLiteral("Disco lleno")}};
            }
            // The server leaves out a row whose key is stored already (or
            // came earlier in the file) without saying which: the same
            // comparison here names each by its line.
            struct Repetida {
                qint64 linea;
                qint64 primera; // the file's line that holds the key, 0 when the table did
                qint64 fila;    // its row in the bulk file
            };
            QVector<Repetida> repetidas;
            bool previstas = true;
            {
                QStringList nombres;
                for (int i : std::as_const(clave))
                    nombres << QLatin1Char('`') + columnas.at(i).nombre + QLatin1Char('`');
                previstas = !clave.isEmpty();
                QHash<QString, qint64> claves;
                if (previstas) {
                    RecordsetPtr g = con.Execute(QStringLiteral("SELECT ") + nombres.join(QLatin1Char(',')) +
                                                 QStringLiteral(" FROM `") + t + QLatin1Char('`'));
                    claves.reserve(g->RecordCount() + filas.size());
                    for (; !g->Eof(); g->MoveNext()) {
                        QString c;
                        for (int j = 0; j < clave.size(); ++j)
                            c += ParteDeClave(g->Fields(j).Texto(), columnas.at(clave.at(j)));
                        claves.insert(c, clavesCargadas.value(t).value(c, 0));
                    }
                }
                for (qsizetype f = 0; previstas && f < filas.size(); ++f) {
                    const QString c = ClaveDeFila(filas.at(f).texto.split(QLatin1Char(';')), columnas, clave);
                    previstas = !c.isEmpty();
                    if (!previstas)
                        break;
                    const auto antes = claves.constFind(c);
                    if (antes != claves.constEnd())
                        repetidas.append({filas.at(f).linea, antes.value(), f + 1});
                    else {
                        claves.insert(c, filas.at(f).linea);
                        clavesCargadas[t].insert(c, filas.at(f).linea);
                    }
                }
            }
            const QString sql = QStringLiteral("LOAD DATA LOCAL INFILE ") + LiteralRuta(ruta) +
                                QStringLiteral(" INTO TABLE `") + t +
                                QStringLiteral("` CHARACTER SET utf8mb4 FIELDS TERMINATED BY ';' "
                                               "LINES TERMINATED BY '\\r\\n'");
            qint64 insertadas = 0;
            struct Aviso {
                int codigo;
                QString texto;
            };
            QVector<Aviso> avisos;
            try {
                insertadas = con.Ejecutar(sql);
                RecordsetPtr w = con.Execute(QStringLiteral("SHOW WARNINGS"));
                // Notes tell of blanks cut past a column's end: the server
                // compares the value as if they were there.
                for (; !w->Eof(); w->MoveNext())
                    if (w->Fields(0).Texto().compare(QLatin1String("Note"), Qt::CaseInsensitive) != 0)
                        avisos.append({int(w->Fields(1).Texto().toInt()), w->Fields(2).Texto()});
            } catch (const ErrorVrd &e) {
                if (e.codigoNativo == 1452 || e.codigoNativo == 1216) {
                    // Rows that name a missing related row: the section is
                    // logged and the run goes on.
                    sinLeer = true;
                    EscribirLog(m_rutaLog, QStringLiteral("Error: ") + QString::number(e.numero),
                                tabla + kCrLf + textos.join(kCrLf) + kCrLf + QStringLiteral("***") + e.descripcion +
                                    kCrLf +
                                    QStringLiteral("No se importaron las lineas %1 a %2")
                                        .arg(filas.constFirst().linea)
                                        .arg(filas.constLast().linea));
                    MsgBox(QStringLiteral("Existen uno o mas datos faltantes en el archivo que impide completar las "
                                          "relaciones de la tabla: ") +
                               tabla,
                           vbCritical);
                    filas.clear();
                    return;
                }
                throw FalloGeneral{e};
            }
            EscribirLog(m_rutaLog, QStringLiteral("INSERT: ") + tabla, textos.join(kCrLf));
            // The server's warnings name the section's row; the log names the file's line.
            auto conLinea = [&](const QString &aviso) {
                const qint64 fila = FilaDeAviso(aviso);
                return fila >= 1 && fila <= filas.size()
                           ? QStringLiteral("Linea %1: ").arg(filas.at(fila - 1).linea) + aviso
                           : aviso;
            };
            // A row whose key is stored already is left as it stands, as
            // catalogue files resend rows; one naming a missing related row
            // is not stored either.
            const qint64 enviadas = filas.size();
            qint64 sinRelacion = 0;
            for (const Aviso &a : std::as_const(avisos))
                if (a.codigo == 1452 || a.codigo == 1216)
                    ++sinRelacion;
            // Named by line only when the server left out exactly those rows.
            const bool porLinea = previstas && enviadas - insertadas - sinRelacion == repetidas.size();
            QStringList omitidas, alteradas;
            // The rows (of the bulk file) the server left out: a warning on
            // one of them changed nothing stored.
            QSet<qint64> fuera;
            // A key the table held is the catalogue resending its rows; a
            // key the file gives twice loses one of its lines.
            if (porLinea)
                for (const Repetida &r : std::as_const(repetidas)) {
                    fuera.insert(r.fila);
                    if (r.primera == 0) {
                        omitidas << QStringLiteral(
                                        "Linea %1: ya hay una fila con esa clave en la tabla; quedo la que estaba")
                                        .arg(r.linea);
                    } else {
                        sinLeer = true;
                        omitidas << QStringLiteral(
                                        "Linea %1: la linea %2 del archivo ya trae esa clave; quedo la de la linea %2")
                                        .arg(r.linea)
                                        .arg(r.primera);
                    }
                }
            // When the keys read before the load did not foretell it (another
            // workstation stored a key meanwhile), the server's warnings name
            // the keys it met, in the rows' order: each is matched to the
            // next row that carries it. Whose row stayed is not known: the
            // box warns.
            static const QRegularExpression entrada(QStringLiteral("^Duplicate entry '(.*)' for key"));
            auto claveComoAviso = [&](const FilaLeida &f) {
                const QStringList valores = f.texto.split(QLatin1Char(';'));
                QStringList partes;
                for (const int i : std::as_const(clave)) {
                    bool ok = false;
                    const QVariant n = EsTipoEntero(columnas.at(i).tipo)
                                           ? ConvertirTexto(valores.at(i), columnas.at(i).tipo, &ok)
                                           : QVariant();
                    partes << (ok ? n.toString() : valores.at(i));
                }
                return partes.join(QLatin1Char('-'));
            };
            qsizetype siguiente = 0;
            for (const Aviso &a : std::as_const(avisos)) {
                if (a.codigo == 1062) {
                    if (!porLinea) {
                        sinLeer = true;
                        const QRegularExpressionMatch m = entrada.match(a.texto);
                        qsizetype f = siguiente;
                        while (m.hasMatch() && f < filas.size() &&
                               claveComoAviso(filas.at(f)).compare(m.captured(1), Qt::CaseInsensitive) != 0)
                            ++f;
                        if (m.hasMatch() && f < filas.size()) {
                            omitidas << QStringLiteral("Linea %1: ").arg(filas.at(f).linea) + a.texto;
                            fuera.insert(f + 1);
                            siguiente = f + 1;
                        } else {
                            omitidas << a.texto;
                        }
                    }
                } else if (a.codigo == 1452 || a.codigo == 1216) {
                    omitidas << conLinea(a.texto);
                    fuera.insert(FilaDeAviso(a.texto));
                    sinLeer = true;
                }
            }
            // Any other warning is a row stored with a value the server
            // changed, unless the row was left out.
            for (const Aviso &a : std::as_const(avisos))
                if (a.codigo != 1062 && a.codigo != 1452 && a.codigo != 1216 && !fuera.contains(FilaDeAviso(a.texto)))
                    alteradas << conLinea(a.texto);
            if (insertadas != enviadas || !omitidas.isEmpty()) {
                QString texto = QStringLiteral("Enviadas: %1 - Insertadas: %2 - No guardadas: %3")
                                    .arg(enviadas)
                                    .arg(insertadas)
                                    .arg(enviadas - insertadas);
                for (const QString &a : std::as_const(omitidas))
                    texto += kCrLf + a;
                EscribirLog(m_rutaLog, QStringLiteral("FILAS OMITIDAS: ") + tabla, texto);
            }
            if (!alteradas.isEmpty())
                EscribirLog(m_rutaLog, QStringLiteral("FILAS GUARDADAS CON CAMBIOS: ") + tabla,
                            QStringLiteral("El servidor guardo estas filas con valores cambiados:") + kCrLf +
                                alteradas.join(kCrLf));
            filas.clear();
            Esperar(5);
            if (alAvanzar)
                alAvanzar(QStringLiteral("Insertada Tabla: ") + tabla);
        };

        auto eliminar = [&](const FilaLeida &fila, const QStringList &valores) {
            const QString t = permitida(tabla);
            const QVector<DefinicionCampo> cols = con.CamposDeTabla(t);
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
                    (terminos.isEmpty() ? QString()
                                        : QStringLiteral(" WHERE ") + terminos.join(QStringLiteral(" AND ")));
                ok = EjecutarGuardado(con, [&] {
                    try {
                        cambiadas = con.Ejecutar(sql, p);
                        return true;
                    } catch (const ErrorVrd &e) {
                        if (EsConflictoDeBloqueo(e))
                            throw;
                        return false;
                    }
                });
            }
            if (ok && cambiadas > 0) {
                EscribirLog(m_rutaLog, QStringLiteral("Se elimino:"), QStringLiteral("***  *** ") + fila.texto);
            } else if (ok) {
                EscribirLog(
                    m_rutaLog, QStringLiteral("NO SE ELIMINO"),
                    QStringLiteral("Linea %1: ninguna fila activa de la tabla coincide con la linea").arg(fila.linea) +
                        kCrLf + fila.texto);
            } else {
                sinLeer = true;
                EscribirLog(
                    m_rutaLog, QStringLiteral("Eliminar"),
                    fila.texto + kCrLf +
                        QStringLiteral("Ocurrio un error y no se pudo eliminar en la DB (linea %1)").arg(fila.linea));
            }
        };

        // A section ends: its rows are loaded, then its delete lines are
        // applied, so the file's last word on a row holds however the
        // lines of a section are ordered, and a run that stopped midway
        // ends, when run again, as one that did not. A delete line that
        // a later row line of the section gives again is that row's
        // earlier word: it is not applied.
        auto cerrarSeccion = [&] {
            QHash<QString, qint64> ultimas; // the last row line of each key
            for (const FilaLeida &f : std::as_const(filas)) {
                const QString c = ClaveDeFila(f.texto.split(QLatin1Char(';')), columnas, clave);
                if (!c.isEmpty())
                    ultimas.insert(c, f.linea);
            }
            if (!filas.isEmpty())
                cargar();
            const QVector<Baja> pendientes = std::exchange(bajas, {});
            for (qsizetype b = 0; b < pendientes.size(); ++b) {
                const Baja &baja = pendientes.at(b);
                const QString c = ClaveDeFila(baja.valores, columnas, clave);
                const qint64 despues = c.isEmpty() ? 0 : ultimas.value(c, 0);
                if (despues > baja.fila.linea) {
                    EscribirLog(
                        m_rutaLog, QStringLiteral("NO SE ELIMINO"),
                        QStringLiteral("Linea %1: la linea %2 del archivo vuelve a dar esa fila despues de la baja")
                                .arg(baja.fila.linea)
                                .arg(despues) +
                            kCrLf + baja.fila.texto);
                    continue;
                }
                // What a failure leaves unread starts at the next delete line.
                bajas = pendientes.mid(b);
                eliminar(baja.fila, baja.valores);
            }
            bajas.clear();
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
        totalLineas = lineas.size();
        for (const QString &linea : std::as_const(lineas)) {
            ++lineaActual;
            if (!linea.contains(QLatin1Char(';'))) {
                // A blank line is no table's name: the section goes on.
                if (LineaEnBlanco(linea))
                    continue;
                if (!filas.isEmpty() || !bajas.isEmpty())
                    cerrarSeccion();
                tabla = linea;
                lineaTabla = lineaActual;
                columnas.clear();
                clave.clear();
                omitida = kOmitidas.contains(tabla.toLower());
                if (omitida) {
                    tomada = true;
                    EscribirLog(m_rutaLog, QStringLiteral("TABLAS OMITIDAS"), tabla);
                }
                continue;
            }
            if (omitida)
                continue;
            if (lineaTabla == 0) {
                sinLeer = true;
                EscribirLog(m_rutaLog, QStringLiteral("LINEA NO LEIDA"),
                            QStringLiteral("Linea %1: no hay una linea con el nombre de una tabla antes de ella")
                                    .arg(lineaActual) +
                                kCrLf + LineaVisible(linea));
                continue;
            }
            tomada = true;
            const FilaLeida fila{lineaActual, linea};
            const bool borrado = linea.left(8).compare(QLatin1String("[borrar]"), Qt::CaseInsensitive) == 0;
            if (columnas.isEmpty()) {
                const QString t = permitida(tabla);
                columnas = con.CamposDeTabla(t);
                RecordsetPtr k = con.Execute(QStringLiteral("SHOW KEYS FROM `") + t +
                                             QStringLiteral("` WHERE Key_name = 'PRIMARY'"));
                for (; !k->Eof(); k->MoveNext()) {
                    const QString nombre = k->Fields(QStringLiteral("Column_name")).Texto();
                    for (int i = 0; i < columnas.size(); ++i)
                        if (columnas.at(i).nombre.compare(nombre, Qt::CaseInsensitive) == 0)
                            clave << i;
                }
            }
            QStringList campos;
            if (borrado) {
                QString resto = linea;
                resto.remove(QStringLiteral("[borrar]"), Qt::CaseInsensitive);
                campos = resto.split(QLatin1Char(';'));
            } else {
                campos = linea.split(QLatin1Char(';'));
            }
            const QString motivo = MotivoRechazo(linea, campos, columnas, tabla, borrado);
            if (!motivo.isEmpty())
                rechazar(lineaActual, linea, motivo);
            else if (borrado)
                bajas.append({fila, campos});
            else
                filas << fila;
        }
        // The last section is loaded at the end of the file too.
        if (!filas.isEmpty() || !bajas.isEmpty()) {
            lineaActual = primeraPendiente();
            cerrarSeccion();
        }
        if (!tomada)
            EscribirLog(m_rutaLog, QStringLiteral("ARCHIVO SIN DATOS"),
                        QStringLiteral("Ninguna linea del archivo nombra una tabla con filas para importar."));
    } catch (const FalloGeneral &f) {
        ctx.reset();
        NoLeidas(primeraPendiente(), totalLineas);
        Fallar(f.error);
    } catch (const ErrorVrd &e) {
        ctx.reset();
        NoLeidas(primeraPendiente(), totalLineas);
        Fallar(e);
    }
    // The bulk files go with the run's folder, and its turn ends.
    ctx.reset();
    if (!tomada) {
        // Nothing of the file could be used: no success to report.
        MsgBox(suspendido, vbCritical);
        return Resultado::Suspendido;
    }
    const QString fin = QStringLiteral("El proceso de Importacion de Nomenclador y Vademecum ha finalizado");
    const QString conLog = QStringLiteral("\r\nEl archivo de log es: ") + m_rutaLog;
    if (sinLeer)
        MsgBox(fin + QStringLiteral(", pero hay lineas del archivo que no se pudieron leer") + conLog, vbExclamation);
    else
        MsgBox(fin + conLog, vbInformation);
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
