#include "exchange/imports/lectorcatalogo.h"

#include "exchange/common/textoarchivo.h"
#include "exchange/imports/cargacatalogo.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

#include <cmath>
#include <limits>

namespace vrd {

bool BlancoSql(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\v') || c == QLatin1Char('\f');
}

namespace {

const QStringList kOmitidas{"clase_practica",  "especialidad_sol", "especialidad_act", "nivel",
                            "nmt_tamanio_med", "vias_med",         "accion_med",       "cabecera"};

// A line holding nothing but blanks: no table line, no row, no end of a section.
bool LineaEnBlanco(const QString &linea)
{
    for (const QChar c : linea)
        if (!BlancoSql(c))
            return false;
    return true;
}

} // namespace

bool EsColumnaTexto(const DefinicionCampo &c)
{
    return c.tipo == tipodato::adVarWChar || c.tipo == tipodato::adLongVarWChar || c.tipo == tipodato::adVarChar ||
           c.tipo == tipodato::adChar;
}

namespace {

// Longer than the column, as the server measures it: blanks past the end
// are cut without a word.
bool MasLargo(const QString &texto, qsizetype largo)
{
    qsizetype n = texto.size();
    while (n > largo && texto.at(n - 1) == QLatin1Char(' '))
        --n;
    return n > largo;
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

// A number's text without the blanks around it that the server skips when
// it reads a number: spaces, tabs and line ends, never a non-breaking space
// (before a number it makes the server read a 0).
QString RecortarComoServidor(const QString &valor)
{
    const auto blanco = [](QChar c) {
        return c == QLatin1Char(' ') || (c >= QLatin1Char('\t') && c <= QLatin1Char('\r'));
    };
    qsizetype a = 0, b = valor.size();
    while (a < b && blanco(valor.at(a)))
        ++a;
    while (b > a && blanco(valor.at(b - 1)))
        --b;
    return valor.mid(a, b - a);
}

// An integer the server stores as written in a column of this type (blanks
// around it aside): the loader would cut one past the range to its end and
// read a text, or the part of it before a comma, as a number.
bool EnteroQueGuarda(const QString &valor, int tipo)
{
    const Rango r = RangoEntero(tipo);
    const QString t = RecortarComoServidor(valor);
    bool ok = false;
    if (r.minimo == 0) {
        const qulonglong n = t.toULongLong(&ok, 10);
        return ok && n <= r.maximo;
    }
    const qlonglong n = t.toLongLong(&ok, 10);
    return ok && n >= r.minimo && (n < 0 || qulonglong(n) <= r.maximo);
}

// A decimal the server reads whole: a point (never a comma) and no more
// whole digits than the column holds (MasDecimales judges its places).
bool DecimalQueGuarda(const QString &valor, const DefinicionCampo &c)
{
    static const QRegularExpression numero(QStringLiteral("^[+-]?0*(\\d*)(?:\\.(\\d*))?$"));
    const QString t = RecortarComoServidor(valor);
    const QRegularExpressionMatch m = numero.match(t);
    if (!m.hasMatch() || !t.contains(QRegularExpression(QStringLiteral("\\d"))))
        return false;
    return m.capturedLength(1) <= c.tamano - c.escala;
}

// A decimal with more places than the column's scale: the server would
// round it. Zeros past the last digit change nothing.
bool MasDecimales(const QString &valor, const DefinicionCampo &c)
{
    static const QRegularExpression numero(QStringLiteral("^[+-]?\\d*(?:\\.(\\d*?)0*)?$"));
    const QRegularExpressionMatch m = numero.match(RecortarComoServidor(valor));
    return m.capturedLength(1) > c.escala;
}

// A date, a date and hour or an hour as the server reads it from a bulk
// file without making it zero: "yyyy-mm-dd", "yyyy-mm-dd hh:mm[:ss]", and
// for a TIME column "[-]h:mm[:ss]" up to the type's 838 hours.
bool FechaQueGuarda(const QString &valor, int tipo)
{
    using namespace tipodato;
    static const QRegularExpression fecha(
        QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[ T](\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    static const QRegularExpression hora(QStringLiteral("^-?(\\d{1,3}):(\\d{2})(?::(\\d{2}))?$"));
    if (tipo == adDBTime) {
        const QRegularExpressionMatch m = hora.match(valor);
        return m.hasMatch() && m.captured(1).toInt() <= 838 && m.captured(2).toInt() < 60 && m.captured(3).toInt() < 60;
    }
    const QRegularExpressionMatch m = fecha.match(valor);
    if (!m.hasMatch() || (tipo == adDBDate && m.hasCaptured(4)))
        return false;
    // A day of the calendar: the server would keep a zero month or day
    // (0000-00-00, 2020-00-15) or the year 0 as written, and the program
    // reads such a value back as neither a date nor an empty one.
    const int anio = m.captured(1).toInt(), mes = m.captured(2).toInt(), dia = m.captured(3).toInt();
    return QDate::isValid(anio, mes, dia) &&
           QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt()).isValid();
}

// Why column i would not hold the value as the file gives it, or the empty
// text. A delete line's value is compared, not stored: there "\N" asks for
// NULL and a text's length does not matter. A required column (a key's, or
// one that takes no NULL) holds something: blanks only are no value.
QString MotivoValor(qsizetype i, const QString &valor, const DefinicionCampo &c, bool requerido, bool borrado)
{
    using namespace tipodato;
    const QString campo = QStringLiteral("El campo %1 (%2) ").arg(i + 1).arg(c.nombre);
    if (valor == QLatin1String("\\N"))
        return borrado || (c.admiteNulo && !requerido) ? QString() : campo + QStringLiteral("no puede ser nulo");
    if (!borrado && (requerido || !c.admiteNulo) && EsColumnaTexto(c) && EnBlanco(valor))
        return campo + QStringLiteral("no puede estar en blanco: \"%1\"").arg(valor);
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
        if (!DecimalQueGuarda(valor, c))
            return tal + QStringLiteral("no es un numero con punto decimal de hasta %1 cifras enteras")
                             .arg(c.tamano - c.escala);
        return MasDecimales(valor, c) ? tal + QStringLiteral("tiene mas de %1 decimales").arg(c.escala) : QString();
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
// delete line, whose last value is not compared. Every value must reach its
// column as the file gives it.
QString MotivoRechazo(const QString &linea, const QStringList &campos, const EstructuraTabla &estructura,
                      const QString &tabla, bool borrado)
{
    const QVector<DefinicionCampo> &columnas = estructura.columnas;
    const qsizetype control = PrimerControl(linea);
    if (control >= 0) {
        const qsizetype campo = linea.left(control).count(QLatin1Char(';')) + 1;
        return QStringLiteral("Caracter de control %1 en el campo %2").arg(NombreControl(linea.at(control))).arg(campo);
    }
    // A delete line gives every column, or every one but the last, which it
    // does not compare; with more or fewer its values name other columns.
    const bool cuenta = campos.size() == columnas.size() || (borrado && campos.size() == columnas.size() - 1);
    if (!cuenta)
        return QStringLiteral("Cantidad de campos incorrecta: %1 campos, la tabla %2 tiene %3")
            .arg(campos.size())
            .arg(tabla)
            .arg(columnas.size());
    const qsizetype n = borrado ? qMin(campos.size(), columnas.size() - 1) : campos.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QString motivo = MotivoValor(i, campos.at(i), columnas.at(i), estructura.clave.contains(int(i)), borrado);
        if (!motivo.isEmpty())
            return motivo;
    }
    return QString();
}

} // namespace

bool TablaOmitida(const QString &tabla)
{
    return kOmitidas.contains(tabla.toLower());
}

namespace {

const QString kSinTabla = QStringLiteral("no hay una linea con el nombre de una tabla antes de ella");

bool EsBaja(const QString &linea)
{
    return linea.left(8).compare(QLatin1String("[borrar]"), Qt::CaseInsensitive) == 0;
}

QStringList ValoresDeBaja(const QString &linea)
{
    QString resto = linea;
    resto.remove(QStringLiteral("[borrar]"), Qt::CaseInsensitive);
    return resto.split(QLatin1Char(';'));
}

// The first reading of a section, from the line after its name to the next
// name: its valid delete lines, which later row line of it gives each one's
// key again, its first and last lines. The table's columns are asked here,
// at its first row or delete line.
void LeerBajas(LectorLineas &lineas, SeccionCatalogo &s, const LecturaCatalogo &lectura)
{
    QHash<QString, QList<qsizetype>> abiertas; // the delete lines of each key read so far
    QString linea;
    bool leida = false;
    while (true) {
        const LectorLineas::Marca antes = lineas.Aqui();
        if (!lineas.Siguiente(linea))
            break;
        const bool nombre = !linea.contains(QLatin1Char(';'));
        if (nombre && !LineaEnBlanco(linea)) {
            lineas.Volver(antes);
            break;
        }
        if (s.primera == 0)
            s.primera = lineas.Leidas();
        s.ultima = lineas.Leidas();
        if (nombre || s.omitida || s.linea == 0)
            continue;
        if (!leida) {
            s.estructura = lectura.estructura(s, lineas.Leidas());
            leida = true;
        }
        if (EsBaja(linea)) {
            const QStringList valores = ValoresDeBaja(linea);
            if (!MotivoRechazo(linea, valores, s.estructura, s.tabla, true).isEmpty())
                continue;
            const QString clave = ClaveDeFila(valores, s.estructura);
            if (!clave.isEmpty()) {
                abiertas[clave] << s.bajas.size();
                s.retiradas.insert(clave, lineas.Leidas());
            }
            s.bajas.append({{lineas.Leidas(), linea}, valores, 0});
            continue;
        }
        if (abiertas.isEmpty())
            continue;
        // A row line after a delete line of its key is that row's last word.
        const auto it = abiertas.constFind(ClaveDeFila(linea.split(QLatin1Char(';')), s.estructura));
        if (it != abiertas.cend())
            for (const qsizetype b : *it)
                s.bajas[b].vuelve = lineas.Leidas();
    }
}

// The second reading: the section's row lines a piece at a time, with the
// lines refused among them.
void LeerFilas(LectorLineas &lineas, const SeccionCatalogo &s, const LecturaCatalogo &lectura)
{
    PiezaCatalogo p;
    QString linea;
    while (lineas.Leidas() < s.ultima && lineas.Siguiente(linea)) {
        if (!linea.contains(QLatin1Char(';')))
            continue;
        const qint64 n = lineas.Leidas();
        if (s.linea == 0) {
            p.rechazos.append({n, linea, kSinTabla});
        } else {
            const bool borrado = EsBaja(linea);
            const QStringList campos = borrado ? ValoresDeBaja(linea) : linea.split(QLatin1Char(';'));
            const QString motivo = MotivoRechazo(linea, campos, s.estructura, s.tabla, borrado);
            if (!motivo.isEmpty())
                p.rechazos.append({n, linea, motivo});
            else if (!borrado)
                p.filas.append({n, linea});
        }
        if (p.filas.size() >= lectura.tamanoPieza) {
            lectura.pieza(s, p);
            p = PiezaCatalogo{};
        }
    }
    if (!p.filas.isEmpty() || !p.rechazos.isEmpty())
        lectura.pieza(s, p);
}

} // namespace

void LeerCatalogo(LectorLineas &lineas, const LecturaCatalogo &lectura)
{
    QString linea;
    // The lines before the first table's name, if any, are a section of no table.
    SeccionCatalogo s;
    while (true) {
        const LectorLineas::Marca inicio = lineas.Aqui();
        LeerBajas(lineas, s, lectura);
        if (!s.omitida && s.primera > 0) {
            const LectorLineas::Marca despues = lineas.Aqui();
            lineas.Volver(inicio);
            LeerFilas(lineas, s, lectura);
            lineas.Volver(despues);
        }
        if (s.linea > 0 || s.primera > 0)
            lectura.fin(s);
        // The next table's name, or the end.
        if (!lineas.Siguiente(linea))
            break;
        s = SeccionCatalogo{};
        s.tabla = linea;
        s.linea = lineas.Leidas();
        s.omitida = TablaOmitida(linea);
    }
}

} // namespace vrd
