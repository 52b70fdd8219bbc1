/*
 * Finds the program's folder, resolves paths under it and reads single entries out of the INI file
 * kept there. A lookup by the shorthand functions takes the folder from CarpetaPrograma, passes
 * through RutaArchivoConfig and ends in LeerArchivoConfig, which decodes the whole file and scans
 * it line by line. Nothing read is cached; the only state kept is the folder override, so
 * FijarCarpetaPrograma has to run before the first lookup that should use it.
 */
#include "core/config.h"

#include "core/mensajes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace vrd {

namespace {
// Empty means no override, so fixing an empty folder brings back the environment variable and the
// defaults after it.
QString g_carpeta;
constexpr qsizetype kLargoMaximoValor = 2047;

// The file as its editor saved it: UTF-8 when the bytes are valid UTF-8 (what
// most editors on Linux write, with or without a byte-order mark), else the
// windows-1252 of the program's own installations. Plain ASCII reads the same
// either way.
QString DecodificarArchivo(QByteArray bytes)
{
    // Left in, the mark would become three characters before the first line in the windows-1252
    // reading, and a section header there would no longer start with "[".
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    // Stateless makes a sequence cut off at the end of the bytes count as an error instead of
    // being held for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString texto = utf8(bytes);
    if (!utf8.hasError())
        return texto;
    QStringDecoder ansi("windows-1252");
    return ansi(bytes);
}
} // namespace

QString CarpetaPrograma()
{
    if (!g_carpeta.isEmpty())
        return g_carpeta;
    const QString env = qEnvironmentVariable("VORDANES_HOME");
    if (!env.isEmpty())
        return env;
    // applicationDirPath needs the application object; before it exists the current directory
    // stands in.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

void FijarCarpetaPrograma(const QString &carpeta)
{
    g_carpeta = carpeta;
}

QString ResolverRuta(const QString &ruta)
{
    QString normal = QDir::fromNativeSeparators(ruta);
    if (QFileInfo::exists(normal))
        return normal;
    const bool absoluta = normal.startsWith(QLatin1Char('/'));
    const QStringList partes = normal.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString actual = absoluta ? QStringLiteral("/") : QStringLiteral(".");
    for (qsizetype i = 0; i < partes.size(); ++i) {
        const QString &parte = partes[i];
        QString siguiente = QDir(actual).filePath(parte);
        // An exact spelling wins over a variant in another case. When neither exists the component
        // stays as given, and those after it are simply appended.
        if (!QFileInfo::exists(siguiente)) {
            const QStringList entradas =
                QDir(actual).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            for (const QString &e : entradas) {
                if (e.compare(parte, Qt::CaseInsensitive) == 0) {
                    siguiente = QDir(actual).filePath(e);
                    break;
                }
            }
        }
        actual = siguiente;
    }
    if (!absoluta && actual.startsWith(QLatin1String("./")))
        actual = actual.mid(2);
    return actual;
}

QString RutaArchivoConfig()
{
    return ResolverRuta(CarpetaPrograma() + QStringLiteral("/Aplicacion Distribucion/RuriVodizeConfig.ini"));
}

QString LeerArchivoConfig(const QString &ruta, const QString &seccion, const QString &clave, bool avisar)
{
    QString valor;
    QFile archivo(ResolverRuta(ruta));
    if (archivo.open(QIODevice::ReadOnly)) {
        const QString texto = DecodificarArchivo(archivo.readAll());
        bool enSeccion = false;
        bool hallado = false;
        const QStringList lineas = texto.split(QLatin1Char('\n'));
        for (const QString &bruta : lineas) {
            const QString linea = bruta.trimmed();
            if (linea.isEmpty() || linea.startsWith(QLatin1Char(';')))
                continue;
            if (linea.startsWith(QLatin1Char('['))) {
                const qsizetype fin = linea.indexOf(QLatin1Char(']'));
                // For "[Base]" fin is 5, so four characters from position 1 are taken; without "]"
                // the rest of the line is the name.
                const QString nombre = linea.mid(1, fin < 0 ? -1 : fin - 1).trimmed();
                enSeccion = nombre.compare(seccion, Qt::CaseInsensitive) == 0;
                continue;
            }
            if (!enSeccion)
                continue;
            // Only the first "=" separates, so a connection string keeps its own: "Ruta=a=1;b=2"
            // gives "a=1;b=2".
            const qsizetype igual = linea.indexOf(QLatin1Char('='));
            if (igual < 0)
                continue;
            if (linea.left(igual).trimmed().compare(clave, Qt::CaseInsensitive) != 0)
                continue;
            valor = linea.mid(igual + 1).trimmed();
            // A value may stand between double or single quotes; they are not part of it.
            for (const QLatin1Char comilla : {QLatin1Char('"'), QLatin1Char('\'')}) {
                // The size check keeps a lone quote from serving as both ends.
                if (valor.size() >= 2 && valor.startsWith(comilla) && valor.endsWith(comilla)) {
                    valor = valor.mid(1, valor.size() - 2);
                    break;
                }
            }
            hallado = true;
            // The first match decides, even with an empty value; later repeats are ignored.
            break;
        }
        if (!hallado)
            valor.clear();
    }
    if (valor.size() > kLargoMaximoValor)
        valor.truncate(kLargoMaximoValor);
    // An entry that is present but empty warns like a missing one.
    if (valor.isEmpty() && avisar)
        MsgBox(QStringLiteral("No se encontró la entrada [") + seccion + QStringLiteral("] ") + clave,
               vbExclamation | vbOKOnly, ruta);
    return valor;
}

QString PerfilConfigurado()
{
    return LeerArchivoConfig(RutaArchivoConfig(), QStringLiteral("Contador"), QStringLiteral("Valor"));
}

QString CadenaConexion()
{
    return LeerArchivoConfig(RutaArchivoConfig(), QStringLiteral("Base"), QStringLiteral("Ruta"));
}

QString NombreBaseDeDatos(const QString &cadenaConexion)
{
    // Empty items count towards the position: "a=1;;c=3;d=4;e=5;f=ventas" gives "ventas".
    const QStringList items = cadenaConexion.split(QLatin1Char(';'));
    if (items.size() < 6)
        return QString();
    const QString &item = items.at(5);
    const qsizetype igual = item.indexOf(QLatin1Char('='));
    return igual < 0 ? QString() : item.mid(igual + 1);
}

QString VersionPrograma()
{
    return QStringLiteral("%1.%2.%3").arg(VRD_VERSION_MAJOR).arg(VRD_VERSION_MINOR).arg(VRD_VERSION_REVISION);
}

} // namespace vrd
