/*
 * Reads a connection string of "key=value" items parted by ";" into a DatosConexion, from left to
 * right. Each turn of the loop takes one item and leaves i just past its ";", or at the end. Items
 * it can't use are passed over without an error, so missing fields keep their defaults.
 */
#include "core/conexion.h"

namespace vrd {

// ---------------------------------------------------------------------------
// Connection string

DatosConexion LeerCadenaConexion(const QString &cadena)
{
    DatosConexion d;
    qsizetype i = 0;
    const qsizetype n = cadena.size();
    while (i < n) {
        const qsizetype igual = cadena.indexOf(QLatin1Char('='), i);
        const qsizetype puntoComa = cadena.indexOf(QLatin1Char(';'), i);
        // In "foo;Server=x" the ";" at 3 comes before the "=" at 10, so i moves to 4 and "foo" is
        // not taken as part of the key.
        if (igual < 0 || (puntoComa >= 0 && puntoComa < igual)) {
            // an item without "=": nothing to read in it
            if (puntoComa < 0)
                break;
            i = puntoComa + 1;
            continue;
        }
        const QString clave = cadena.mid(i, igual - i).trimmed().toLower();
        qsizetype j = igual + 1;
        while (j < n && cadena[j] == QLatin1Char(' '))
            ++j;
        QString valor;
        // Braces let a value hold ";" and outer spaces, and "}}" inside them stands for one "}":
        // {a;b}}c} reads as a;b}c. Without a closing brace the value runs to the end of the
        // string.
        if (j < n && cadena[j] == QLatin1Char('{')) {
            ++j;
            while (j < n) {
                if (cadena[j] == QLatin1Char('}')) {
                    if (j + 1 < n && cadena[j + 1] == QLatin1Char('}')) {
                        valor += QLatin1Char('}');
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                valor += cadena[j++];
            }
            // Whatever stands between the closing brace and the next ";" is dropped.
            const qsizetype fin = cadena.indexOf(QLatin1Char(';'), j);
            i = fin < 0 ? n : fin + 1;
        } else {
            const qsizetype fin = cadena.indexOf(QLatin1Char(';'), j);
            // Only the first "=" parts key from value, so "database=a=b" gives "a=b". Length -1
            // takes the rest of the string.
            valor = cadena.mid(j, fin < 0 ? -1 : fin - j).trimmed();
            i = fin < 0 ? n : fin + 1;
        }
        // Unknown keys are ignored and a later item overwrites an earlier one: "server=a;host=b"
        // leaves b. A port that is not a number becomes 0.
        if (clave == QLatin1String("driver"))
            d.driver = valor;
        else if (clave == QLatin1String("server") || clave == QLatin1String("host"))
            d.servidor = valor;
        else if (clave == QLatin1String("port"))
            d.puerto = valor.toInt();
        else if (clave == QLatin1String("socket"))
            d.socket = valor;
        else if (clave == QLatin1String("charset"))
            d.charset = valor;
        else if (clave == QLatin1String("database"))
            d.base = valor;
        else if (clave == QLatin1String("uid") || clave == QLatin1String("user") || clave == QLatin1String("user id"))
            d.usuario = valor;
        else if (clave == QLatin1String("pwd") || clave == QLatin1String("password"))
            d.clave = valor;
    }
    return d;
}

} // namespace vrd
