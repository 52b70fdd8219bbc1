#include "core/filasguardadas.h"

#include "core/guardado.h"
#include "core/sentenciasdeunavez.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <optional>

namespace vrd {

namespace {

// One piece of a statement's text.
struct Pieza {
    // Otra: a piece that is no value of its own (a text with escapes, 0x1F).
    enum Clase { Palabra, Nombre, Texto, Numero, Marca, Signo, Otra };
    Clase clase = Signo;
    QString texto; // a word as written; a name or a text without its quotes
};

bool EsPalabra(const Pieza &p, QLatin1StringView palabra)
{
    return p.clase == Pieza::Palabra && p.texto.compare(palabra, Qt::CaseInsensitive) == 0;
}

bool EsSigno(const Pieza &p, char16_t signo)
{
    return p.clase == Pieza::Signo && p.texto.size() == 1 && p.texto.front() == signo;
}

bool EsIdentificador(const Pieza &p)
{
    return p.clase == Pieza::Palabra || p.clase == Pieza::Nombre;
}

// A quoted name or text from its opening quote at i: its value into *valor,
// and the position past its closing quote; -1 when it is not closed. A text
// with a backslash is told apart (*barra): what it holds depends on the
// server's escapes, and it is not taken as a value.
qsizetype LeerCita(const QString &sql, qsizetype i, QString *valor, bool *barra)
{
    const QChar cierre = sql[i];
    for (++i; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c == u'\\' && cierre != u'`')
            *barra = true;
        if (c == cierre) {
            if (i + 1 < sql.size() && sql[i + 1] == cierre) {
                valor->append(c);
                ++i;
                continue;
            }
            return i + 1;
        }
        valor->append(c);
    }
    return -1;
}

// The statement's pieces; nothing for a text it cannot read whole (a
// comment, a quote left open).
std::optional<QList<Pieza>> Piezas(const QString &sql)
{
    static const QRegularExpression numero(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
    QList<Pieza> piezas;
    for (qsizetype i = 0; i < sql.size();) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == u'\'' || c == u'"' || c == u'`') {
            Pieza p;
            bool barra = false;
            const qsizetype fin = LeerCita(sql, i, &p.texto, &barra);
            if (fin < 0)
                return std::nullopt;
            p.clase = c == u'`' ? Pieza::Nombre : barra ? Pieza::Otra : Pieza::Texto;
            piezas << p;
            i = fin;
            continue;
        }
        if (c == u'#' || sql.mid(i, 2) == QLatin1String("--") || sql.mid(i, 2) == QLatin1String("/*"))
            return std::nullopt;
        qsizetype j = i + 1;
        if (c.isDigit()) {
            while (j < sql.size() && (sql[j].isLetterOrNumber() || sql[j] == u'_' || sql[j] == u'.'))
                ++j;
            // A number as the server writes it; anything else that starts
            // with a digit (1e5, 0x1F) counts as an expression.
            const QString texto = sql.mid(i, j - i);
            piezas << Pieza{numero.match(texto).hasMatch() ? Pieza::Numero : Pieza::Otra, texto};
        } else if (c.isLetter() || c == u'_' || c == u'$' || c == u'@') {
            while (j < sql.size() && (sql[j].isLetterOrNumber() || sql[j] == u'_' || sql[j] == u'$'))
                ++j;
            piezas << Pieza{Pieza::Palabra, sql.mid(i, j - i)};
        } else {
            piezas << Pieza{c == u'?' ? Pieza::Marca : Pieza::Signo, QString(c)};
        }
        i = j;
    }
    return piezas;
}

// The program's own bookkeeping, which says nothing of a record.
bool EsDeLaMaquinaria(const QString &tabla)
{
    return tabla.compare(QLatin1String("TESTIGOS_GUARDADO"), Qt::CaseInsensitive) == 0 ||
           tabla.compare(QLatin1String("CLAVES_BLOQUEO"), Qt::CaseInsensitive) == 0;
}

// What the running try set apart (ApartarDeLaRelectura): lower-case tables,
// each with the columns set apart, or none for the whole table.
struct Apartadas {
    QHash<QString, QSet<QString>> columnas;
    QSet<QString> enteras;
};
thread_local Apartadas t_apartadas;
// The records the running try's rows are of (FilasDelRegistro).
thread_local QList<FilaGuardada> t_registros;

// What says nothing of a record as its save wrote it: a table or a column its
// writer set apart. An empty columna: whether any of the table is.
bool EsAjena(const QString &tabla, const QString &columna)
{
    const QString t = tabla.toLower();
    if (t_apartadas.enteras.contains(t))
        return true;
    const auto it = t_apartadas.columnas.constFind(t);
    return it != t_apartadas.columnas.constEnd() && (columna.isEmpty() || it->contains(columna.toLower()));
}

// A table none of whose rows say anything of a record (see EsAjena).
bool EsTablaAjena(const QString &tabla)
{
    return t_apartadas.enteras.contains(tabla.toLower());
}

// One column's value in a row as a save left it: a value bound or a
// literal of the statement, or NULL.
struct Valor {
    QString columna; // lower case
    QString nombre;  // as written
    bool nulo = false;
    QVariant v;
    bool porBytes = false; // a text: it must hold byte for byte
    // A key of an UPDATE's or a DELETE's WHERE: the statement reached its
    // rows by the column's collation, and they are found again so.
    bool porIntercalacion = false;
};

// The value valor (a statement's pieces) gives columna into *leido; nothing
// there for an expression (its "?" are passed over in *marca). False when
// the statement's values run out.
bool LeerValor(const QList<Pieza> &valor, const QString &columna, const QVariantList &valores, qsizetype *marca,
               std::optional<Valor> *leido)
{
    leido->reset();
    Valor x{columna.toLower(), columna};
    if (valor.size() == 1 && valor[0].clase == Pieza::Marca) {
        if (*marca >= valores.size())
            return false;
        x.v = valores[(*marca)++];
        // A text bound as bytes is a text all the same, held byte for byte.
        x.porBytes = x.v.typeId() == QMetaType::QString || x.v.typeId() == QMetaType::QByteArray;
    } else if (valor.size() == 1 && EsPalabra(valor[0], QLatin1StringView("NULL"))) {
        x.nulo = true;
    } else if (valor.size() == 1 && valor[0].clase == Pieza::Texto) {
        // '' is an empty text, never NULL.
        x.v = valor[0].texto.isNull() ? QStringLiteral("") : valor[0].texto;
        x.porBytes = true;
    } else if (valor.size() == 1 && valor[0].clase == Pieza::Numero) {
        x.v = valor[0].texto; // a number, as the server writes it
    } else if (valor.size() == 2 && EsSigno(valor[0], u'-') && valor[1].clase == Pieza::Numero) {
        x.v = QLatin1Char('-') + valor[1].texto;
    } else {
        *marca += std::count_if(valor.begin(), valor.end(), [](const Pieza &p) { return p.clase == Pieza::Marca; });
        return true;
    }
    *leido = x;
    return true;
}

// What a value is to the server: a text (bound or quoted), a number (bound or
// written), a date, or anything else.
enum class Clase { Texto, Numero, Fecha, Otra };

Clase ClaseDe(const Valor &x)
{
    if (x.porBytes)
        return Clase::Texto;
    switch (x.v.typeId()) {
    case QMetaType::QString: // a number written in the statement
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Double:
    case QMetaType::Float: return Clase::Numero;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime: return Clase::Fecha;
    default: return Clase::Otra;
    }
}

// A date and time bound ("?", after the table's and the column's names) as
// the column keeps it: a DATE column its date, a DATETIME or TIMESTAMP column
// as many decimals of its seconds as it has (cut or rounded as the server
// does when it stores it); any other column the value itself.
QString ComoLaColumna()
{
    static const QString texto = [] {
        QString segun;
        for (int decimales = 0; decimales < 6; ++decimales)
            segun += QStringLiteral(" WHEN DATETIME_PRECISION = %1 THEN CAST(v AS DATETIME(%1))").arg(decimales);
        return QStringLiteral("(SELECT COALESCE((SELECT CASE WHEN DATA_TYPE = 'date' THEN CAST(v AS DATE) WHEN "
                              "DATA_TYPE NOT IN ('datetime', 'timestamp') THEN v") +
               segun +
               QStringLiteral(" ELSE v END FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND "
                              "TABLE_NAME = ? AND COLUMN_NAME = ?), v) FROM (SELECT CAST(? AS DATETIME(6)) AS v) AS "
                              "ligado)");
    }();
    return texto;
}

// The condition a column holds x: "`c` <=> ?" with the value to bind, or
// "`c` IS NULL". A text must hold byte for byte: the column's collation
// takes letter case, accents and trailing spaces as equal, a clerk does not.
// The comparison by the collation stays first, for the index. A date and
// time is compared as the column keeps it (ComoLaColumna).
void CondicionDeValor(const QString &tabla, const Valor &x, QStringList *condiciones, QVariantList *ligados)
{
    const QString nombre = QLatin1Char('`') + x.nombre + QLatin1Char('`');
    if (x.nulo) {
        *condiciones << nombre + QStringLiteral(" IS NULL");
        return;
    }
    // A key of a WHERE is compared as its statement compared it: a moment
    // with milliseconds reached no row whose column keeps whole seconds.
    if (x.v.typeId() == QMetaType::QDateTime && !x.porIntercalacion) {
        *condiciones << nombre + QStringLiteral(" <=> ") + ComoLaColumna();
        *ligados << tabla << x.nombre << x.v;
        return;
    }
    *condiciones << nombre + QStringLiteral(" <=> ?");
    *ligados << x.v;
    // A column of numbers or dates answers its charset as "binary": a text
    // bound to it is compared as the server converts it. A number the save
    // wrote in a column of texts is kept as its text ('7'): another text of
    // the same number ('07') is not what it wrote.
    const bool numero = ClaseDe(x) == Clase::Numero;
    if ((x.porBytes || numero) && !x.porIntercalacion) {
        *condiciones << QStringLiteral("(CHARSET(") + nombre + QStringLiteral(") = 'binary' OR BINARY ") + nombre +
                            (numero ? QStringLiteral(" <=> BINARY CAST(? AS CHAR))")
                                    : QStringLiteral(" <=> BINARY ?)"));
        *ligados << x.v;
    }
}

// CondicionDeValor, nothing for a column other saves rewrite (EsAjena).
void Condicion(const QString &tabla, const Valor &x, QStringList *condiciones, QVariantList *ligados)
{
    if (!EsAjena(tabla, x.columna))
        CondicionDeValor(tabla, x, condiciones, ligados);
}

// What one INSERT's text and values say of the rows it stored: each row's
// values (a column given an expression is left out).
struct Insercion {
    QString tabla;
    QList<QList<Valor>> filas;
    QList<QStringList> porExpresion; // each row's columns given an expression, lower case
};

// "INSERT [modifiers] INTO t (columns) VALUES (...), (...) [RETURNING ...]":
// the rows it wrote. Nothing for any other form (INSERT IGNORE, which may
// have written none; INSERT ... SELECT; ON DUPLICATE KEY UPDATE, which may
// have changed a row already there), or for a text read otherwise than its
// values say.
std::optional<Insercion> LeerInsercion(const QList<Pieza> &p, const QVariantList &valores)
{
    qsizetype i = 1;
    for (; i < p.size() && !EsPalabra(p[i], QLatin1StringView("INTO")); ++i)
        if (p[i].clase != Pieza::Palabra || EsPalabra(p[i], QLatin1StringView("IGNORE")))
            return std::nullopt;
    if (++i >= p.size() || !EsIdentificador(p[i]))
        return std::nullopt;
    Insercion insercion;
    insercion.tabla = p[i].texto;
    QStringList columnas;
    if (++i >= p.size() || !EsSigno(p[i], u'('))
        return std::nullopt;
    // Names, each followed by "," or the closing ")".
    for (++i; i + 1 < p.size() && EsIdentificador(p[i]); i += 2) {
        columnas << p[i].texto;
        if (EsSigno(p[i + 1], u')'))
            break;
        if (!EsSigno(p[i + 1], u','))
            return std::nullopt;
    }
    if (columnas.isEmpty() || ++i >= p.size() || !EsSigno(p[i], u')') || ++i >= p.size() ||
        !(EsPalabra(p[i], QLatin1StringView("VALUES")) || EsPalabra(p[i], QLatin1StringView("VALUE"))))
        return std::nullopt;
    qsizetype marca = 0;
    for (++i; i < p.size() && EsSigno(p[i], u'(');) {
        QList<Valor> fila;
        QStringList porExpresion;
        QList<Pieza> valor;
        int columna = 0;
        int hondura = 0;
        for (++i; i < p.size(); ++i) {
            if (hondura == 0 && (EsSigno(p[i], u',') || EsSigno(p[i], u')'))) {
                std::optional<Valor> x;
                if (valor.isEmpty() || columna >= columnas.size() ||
                    !LeerValor(valor, columnas[columna], valores, &marca, &x))
                    return std::nullopt;
                if (x)
                    fila << *x;
                else
                    porExpresion << columnas[columna].toLower();
                ++columna;
                valor.clear();
                if (EsSigno(p[i], u')'))
                    break;
                continue;
            }
            hondura += EsSigno(p[i], u'(') ? 1 : EsSigno(p[i], u')') ? -1 : 0;
            valor << p[i];
        }
        if (i >= p.size() || columna != columnas.size())
            return std::nullopt;
        insercion.filas << fila;
        insercion.porExpresion << porExpresion;
        if (++i < p.size() && EsSigno(p[i], u','))
            ++i;
        else
            break;
    }
    if (i < p.size() && (!EsPalabra(p[i], QLatin1StringView("RETURNING")) ||
                         std::any_of(p.begin() + i, p.end(), [](const Pieza &x) { return x.clase == Pieza::Marca; })))
        return std::nullopt;
    if (insercion.filas.isEmpty() || marca != valores.size())
        return std::nullopt;
    return insercion;
}

// The pieces [desde, hasta) of p split where corta says, outside parentheses.
QList<QList<Pieza>> Partir(const QList<Pieza> &p, qsizetype desde, qsizetype hasta,
                           const std::function<bool(const Pieza &)> &corta)
{
    QList<QList<Pieza>> partes{{}};
    int hondura = 0;
    for (qsizetype i = desde; i < hasta; ++i) {
        if (hondura == 0 && corta(p[i])) {
            partes << QList<Pieza>();
            continue;
        }
        hondura += EsSigno(p[i], u'(') ? 1 : EsSigno(p[i], u')') ? -1 : 0;
        partes.back() << p[i];
    }
    return partes;
}

// Whether c is one group in parentheses: its first "(" closes at its end.
bool EntreParentesis(const QList<Pieza> &c)
{
    if (c.size() < 2 || !EsSigno(c.front(), u'(') || !EsSigno(c.back(), u')'))
        return false;
    int hondura = 0;
    for (qsizetype i = 0; i + 1 < c.size(); ++i) {
        hondura += EsSigno(c[i], u'(') ? 1 : EsSigno(c[i], u')') ? -1 : 0;
        if (hondura == 0)
            return false;
    }
    return true;
}

// A value a condition can hold: one "?", a text, a number, NULL.
bool ValorSimple(const QList<Pieza> &v)
{
    if (v.size() == 2)
        return EsSigno(v[0], u'-') && v[1].clase == Pieza::Numero;
    return v.size() == 1 && (v[0].clase == Pieza::Marca || v[0].clase == Pieza::Texto || v[0].clase == Pieza::Numero ||
                             EsPalabra(v[0], QLatin1StringView("NULL")));
}

// A condition that tests only columns the SET assigns (their value before
// it, "NOT (n_activo <=> 0)"): the value the SET gave them is what is read.
bool SoloAsignadas(const QList<Pieza> &c, const QStringList &asignadas)
{
    return std::all_of(c.begin(), c.end(), [&](const Pieza &p) {
        if (EsPalabra(p, QLatin1StringView("NOT")) || EsPalabra(p, QLatin1StringView("IS")) ||
            EsPalabra(p, QLatin1StringView("NULL")))
            return true;
        if (EsIdentificador(p))
            return asignadas.contains(p.texto.toLower());
        return p.clase != Pieza::Otra;
    });
}

// What an UPDATE or a DELETE says of the rows it changed.
struct Cambio {
    QList<Valor> clave;       // the WHERE's equalities, on the rows as they were
    QList<Valor> asignados;   // the SET's values
    QStringList porExpresion; // columns the SET gives an expression, lower case
    bool mas = false;         // the WHERE also tests assigned columns' values before it
    bool ninguna = false;     // an equality "= NULL": it reached no row
    // The values of the WHERE's one "c IN (?, ...)": the statement is the
    // union of its equalities with c = each of them.
    QList<Valor> lista;
};

// A value that may reach the server as NULL.
bool PuedeSerNulo(const Valor &x)
{
    return x.nulo || !x.v.isValid() || x.v.isNull() || (x.v.typeId() == QMetaType::QString && x.v.toString().isNull());
}

// "c IN (?, ...)" of bound values, none of which may be NULL: each value
// into *lista, compared as the statement compared it. False for any other
// list.
bool LeerLista(const QList<Pieza> &c, const QVariantList &valores, qsizetype *marca, QList<Valor> *lista)
{
    for (const QList<Pieza> &v :
         Partir(c, 3, c.size() - 1, [](const Pieza &p) { return EsSigno(p, u','); })) {
        std::optional<Valor> x;
        if (v.size() != 1 || v[0].clase != Pieza::Marca || !LeerValor(v, c[0].texto, valores, marca, &x) || !x ||
            PuedeSerNulo(*x))
            return false;
        x->porIntercalacion = true;
        *lista << *x;
    }
    return !lista->isEmpty();
}

// A WHERE of AND-ed conditions (in parentheses or not): each equality
// "c = v" or "c <=> v" becomes part of the key. A condition on assigned
// columns only (their value before the SET: "NOT (n_activo <=> 0)") is
// passed over, noted in mas. One "c IN (?, ...)" goes to lista. False for
// any other form (OR, a range, a function): the rows it changed are not
// known.
bool LeerIgualdades(const QList<Pieza> &w, const QStringList &asignadas, const QVariantList &valores, qsizetype *marca,
                    Cambio *cambio)
{
    for (const QList<Pieza> &c :
         Partir(w, 0, w.size(), [](const Pieza &p) { return EsPalabra(p, QLatin1StringView("AND")); })) {
        if (c.isEmpty())
            return false;
        if (EntreParentesis(c)) {
            if (!LeerIgualdades(c.mid(1, c.size() - 2), asignadas, valores, marca, cambio))
                return false;
            continue;
        }
        const qsizetype signo = c.size() > 3 && EsSigno(c[1], u'<') && EsSigno(c[2], u'=') && EsSigno(c[3], u'>')
                                    ? 4
                                    : (c.size() > 2 && EsSigno(c[1], u'=') ? 2 : 0);
        const QList<Pieza> valor = signo ? c.mid(signo) : QList<Pieza>();
        if (signo && EsIdentificador(c[0]) && ValorSimple(valor)) {
            std::optional<Valor> x;
            if (!LeerValor(valor, c[0].texto, valores, marca, &x) || !x)
                return false;
            // "c = NULL" holds on no row, whatever c holds.
            if (signo == 2 && PuedeSerNulo(*x))
                cambio->ninguna = true;
            x->porIntercalacion = true;
            cambio->clave << *x;
            continue;
        }
        if (c.size() > 3 && EsIdentificador(c[0]) && EsPalabra(c[1], QLatin1StringView("IN")) &&
            EntreParentesis(c.mid(2))) {
            if (!cambio->lista.isEmpty() || !LeerLista(c, valores, marca, &cambio->lista))
                return false;
            continue;
        }
        if (asignadas.isEmpty() || !SoloAsignadas(c, asignadas))
            return false;
        cambio->mas = true;
        *marca += std::count_if(c.begin(), c.end(), [](const Pieza &p) { return p.clase == Pieza::Marca; });
    }
    return true;
}

// "DELETE [modifiers] x FROM t [[AS] x] [USE|FORCE|IGNORE INDEX|KEY (...)]",
// p[*i] at x: t when x names it (the table itself or its alias) and FROM
// names no other table, and in *i the place past it; empty otherwise. One
// table and one name: it removes what "DELETE FROM t" with the same WHERE
// would.
QString TablaDeBorradoNombrado(const QList<Pieza> &p, qsizetype *i)
{
    const QString nombrada = p[*i].texto;
    qsizetype k = *i + 1;
    if (k + 1 >= p.size() || !EsPalabra(p[k], QLatin1StringView("FROM")) || !EsIdentificador(p[k + 1]))
        return QString();
    const QString tabla = p[k + 1].texto;
    k += 2;
    QString alias;
    if (k < p.size() && EsPalabra(p[k], QLatin1StringView("AS")))
        ++k;
    if (k < p.size() && EsIdentificador(p[k]) && !EsPalabra(p[k], QLatin1StringView("WHERE")) &&
        !EsPalabra(p[k], QLatin1StringView("USE")) && !EsPalabra(p[k], QLatin1StringView("FORCE")) &&
        !EsPalabra(p[k], QLatin1StringView("IGNORE")))
        alias = p[k++].texto;
    else if (k > 0 && EsPalabra(p[k - 1], QLatin1StringView("AS")))
        return QString();
    if (nombrada.compare(alias.isEmpty() ? tabla : alias, Qt::CaseInsensitive) != 0)
        return QString();
    // An index hint chooses how the rows are found, not which.
    while (k + 1 < p.size() &&
           (EsPalabra(p[k], QLatin1StringView("USE")) || EsPalabra(p[k], QLatin1StringView("FORCE")) ||
            EsPalabra(p[k], QLatin1StringView("IGNORE"))) &&
           (EsPalabra(p[k + 1], QLatin1StringView("INDEX")) || EsPalabra(p[k + 1], QLatin1StringView("KEY")))) {
        k += 2;
        if (k < p.size() && EsPalabra(p[k], QLatin1StringView("FOR")))
            return QString();
        if (k >= p.size() || !EsSigno(p[k], u'('))
            return QString();
        while (k < p.size() && !EsSigno(p[k], u')'))
            ++k;
        if (k++ >= p.size())
            return QString();
    }
    if (k >= p.size() || !EsPalabra(p[k], QLatin1StringView("WHERE")))
        return QString();
    *i = k;
    return tabla;
}

// The one plain table a statement writes: "INSERT|REPLACE [modifiers] [INTO]
// t", "UPDATE [modifiers] t", "DELETE [modifiers] FROM t" (or "DELETE t
// FROM t ...", TablaDeBorradoNombrado); and in *i the place past it. Empty
// when it is not so.
QString TablaEscrita(const QList<Pieza> &p, qsizetype *i)
{
    const bool borra = EsPalabra(p.front(), QLatin1StringView("DELETE"));
    *i = 1;
    while (*i < p.size() && p[*i].clase == Pieza::Palabra) {
        static const QStringList modificadores{QStringLiteral("LOW_PRIORITY"), QStringLiteral("IGNORE"),
                                               QStringLiteral("QUICK"), QStringLiteral("DELAYED"),
                                               QStringLiteral("HIGH_PRIORITY")};
        const bool entrada = EsPalabra(p[*i], QLatin1StringView("INTO")) || EsPalabra(p[*i], QLatin1StringView("FROM"));
        if (!entrada && !modificadores.contains(p[*i].texto, Qt::CaseInsensitive))
            break;
        ++*i;
        if (entrada)
            break;
    }
    if (*i >= p.size() || !EsIdentificador(p[*i]))
        return QString();
    if (borra && !EsPalabra(p[*i - 1], QLatin1StringView("FROM")))
        return TablaDeBorradoNombrado(p, i);
    return p[(*i)++].texto;
}

// The place of the WHERE at the top level of p from desde; p.size() when none.
qsizetype Donde(const QList<Pieza> &p, qsizetype desde)
{
    for (int hondura = 0; desde < p.size(); ++desde) {
        if (hondura == 0 && EsPalabra(p[desde], QLatin1StringView("WHERE")))
            break;
        hondura += EsSigno(p[desde], u'(') ? 1 : EsSigno(p[desde], u')') ? -1 : 0;
    }
    return desde;
}

// "UPDATE t SET c = v, ... WHERE <equalities>", p[i] past t: its key and
// its values. Nothing when it cannot be read so (no WHERE, an alias or more
// tables, a WHERE of another form).
std::optional<Cambio> LeerActualizacion(const QList<Pieza> &p, const QVariantList &valores, qsizetype i)
{
    if (i >= p.size() || !EsPalabra(p[i], QLatin1StringView("SET")))
        return std::nullopt;
    const qsizetype donde = Donde(p, i + 1);
    if (donde >= p.size())
        return std::nullopt; // every row of the table
    Cambio cambio;
    QStringList asignadas;
    qsizetype marca = 0;
    for (const QList<Pieza> &a : Partir(p, i + 1, donde, [](const Pieza &x) { return EsSigno(x, u','); })) {
        if (a.size() < 3 || !EsIdentificador(a[0]) || !EsSigno(a[1], u'='))
            return std::nullopt;
        asignadas << a[0].texto.toLower();
        std::optional<Valor> x;
        if (!LeerValor(a.mid(2), a[0].texto, valores, &marca, &x))
            return std::nullopt;
        if (x)
            cambio.asignados << *x;
        else
            cambio.porExpresion << asignadas.back();
    }
    if (!LeerIgualdades(p.mid(donde + 1), asignadas, valores, &marca, &cambio) ||
        (cambio.clave.isEmpty() && cambio.lista.isEmpty()) || marca != valores.size())
        return std::nullopt;
    return cambio;
}

// "DELETE FROM t WHERE <equalities>", p[i] past t: its key. Nothing for any
// other form.
std::optional<Cambio> LeerBorrado(const QList<Pieza> &p, const QVariantList &valores, qsizetype i)
{
    if (i >= p.size() || !EsPalabra(p[i], QLatin1StringView("WHERE")))
        return std::nullopt;
    Cambio cambio;
    qsizetype marca = 0;
    if (!LeerIgualdades(p.mid(i + 1), {}, valores, &marca, &cambio) ||
        (cambio.clave.isEmpty() && cambio.lista.isEmpty()) || marca != valores.size())
        return std::nullopt;
    return cambio;
}

const Valor *Buscar(const QList<Valor> &valores, const QString &columna)
{
    for (const Valor &x : valores)
        if (x.columna == columna)
            return &x;
    return nullptr;
}

enum class Igualdad { Igual, Distinto, NoSe };

// A text as the collations of the tables (utf8mb4_spanish_ci,
// utf8mb4_general_ci) may compare it: compatibility forms taken apart (º as o,
// ² as 2), no accents or other marks, no letter case, no trailing spaces.
// Nothing when a character is left that those collations may weigh otherwise
// (ß as ss or as s, a control character the one ignores): nothing sure can be
// said of such a text.
std::optional<QString> Plegado(const QString &texto)
{
    QString plegado;
    for (const QChar c : texto.normalized(QString::NormalizationForm_KD)) {
        const QChar::Category clase = c.category();
        if (clase == QChar::Mark_NonSpacing || clase == QChar::Mark_SpacingCombining || clase == QChar::Mark_Enclosing)
            continue;
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return std::nullopt;
        plegado.append(c.toLower());
    }
    while (plegado.endsWith(u' '))
        plegado.chop(1);
    return plegado;
}

// A whole number's value; nothing for a number with a fraction (a column
// may round or cut it as it stores it) or past the range a text column
// compares exactly (it compares a number with its text as doubles).
std::optional<qint64> Entero(const Valor &x)
{
    constexpr qint64 kExactos = qint64(1) << 53;
    bool ok = false;
    qint64 n = 0;
    if (x.v.typeId() == QMetaType::QString) {
        n = x.v.toString().toLongLong(&ok); // as written in the statement
    } else if (x.v.typeId() == QMetaType::ULongLong || x.v.typeId() == QMetaType::ULong) {
        ok = x.v.toULongLong() < quint64(kExactos);
        n = ok ? qint64(x.v.toULongLong()) : 0;
    } else if (x.v.typeId() != QMetaType::Double && x.v.typeId() != QMetaType::Float) {
        n = x.v.toLongLong(&ok);
    }
    return ok && n < kExactos && n > -kExactos ? std::optional<qint64>(n) : std::nullopt;
}

// A text and a number: equal only when the text is the number as the server
// writes it (a column of either kind then holds one value for both);
// different when the text is another whole number.
Igualdad TextoYNumero(const QString &texto, const Valor &numero)
{
    const std::optional<qint64> n = Entero(numero);
    if (!n)
        return Igualdad::NoSe;
    if (texto == QString::number(*n))
        return Igualdad::Igual;
    Valor t;
    t.v = texto.trimmed();
    const std::optional<qint64> otro = Entero(t);
    return otro && *otro != *n ? Igualdad::Distinto : Igualdad::NoSe;
}

// Two texts: one when byte for byte. Two different whole numbers ('12' and
// ' 13') differ in a column of numbers or of texts alike; any other text
// that starts as a number or a date ('007' and '7', '2026-12-17') says
// nothing sure: what a column of numbers or dates makes of it is not known
// here. Otherwise different only when no collation can take them as one.
Igualdad DosTextos(const QString &a, const QString &b)
{
    if (a == b)
        return Igualdad::Igual;
    Valor na;
    Valor nb;
    na.v = a.trimmed();
    nb.v = b.trimmed();
    const std::optional<qint64> ea = Entero(na);
    const std::optional<qint64> eb = Entero(nb);
    if (ea && eb)
        return *ea == *eb ? Igualdad::NoSe : Igualdad::Distinto;
    const auto comoNumero = [](const QString &t) {
        const QString s = t.trimmed();
        return !s.isEmpty() && (s.front().isDigit() || s.front() == u'-' || s.front() == u'+' || s.front() == u'.');
    };
    if (comoNumero(a) || comoNumero(b))
        return Igualdad::NoSe;
    const std::optional<QString> pa = Plegado(a);
    const std::optional<QString> pb = Plegado(b);
    return pa && pb && *pa != *pb ? Igualdad::Distinto : Igualdad::NoSe;
}

// Whether the server takes a and b as one value in whatever column holds
// them: Igual only when surely so, Distinto only when no collation or
// conversion can make them equal.
Igualdad Comparar(const Valor &a, const Valor &b)
{
    if ((a.nulo && !PuedeSerNulo(b)) || (b.nulo && !PuedeSerNulo(a)))
        return Igualdad::Distinto;
    if (PuedeSerNulo(a) || PuedeSerNulo(b))
        return Igualdad::NoSe;
    const Clase ca = ClaseDe(a);
    const Clase cb = ClaseDe(b);
    if (ca == Clase::Texto && cb == Clase::Texto)
        return DosTextos(a.v.toString(), b.v.toString());
    if (ca == Clase::Numero && cb == Clase::Numero) {
        const std::optional<qint64> na = Entero(a);
        const std::optional<qint64> nb = Entero(b);
        if (na && nb)
            return *na == *nb ? Igualdad::Igual : Igualdad::Distinto;
        return Igualdad::NoSe; // a fraction the column may round or cut
    }
    if (ca == Clase::Texto && cb == Clase::Numero)
        return TextoYNumero(a.v.toString(), b);
    if (ca == Clase::Numero && cb == Clase::Texto)
        return TextoYNumero(b.v.toString(), a);
    if (ca == cb && a.v.typeId() == b.v.typeId() && a.v == b.v)
        return Igualdad::Igual; // the same date, the same bytes
    return Igualdad::NoSe;
}

enum class Alcance { No, Si, Quizas };

// Whether a statement whose WHERE holds the equalities clave reaches a row
// known to hold fila: No when one of them cannot hold on it, Si when each
// holds.
Alcance Alcanza(const QList<Valor> &clave, const QList<Valor> &fila)
{
    Alcance alcance = Alcance::Si;
    for (const Valor &k : clave) {
        const Valor *f = Buscar(fila, k.columna);
        const Igualdad igualdad = f ? Comparar(k, *f) : Igualdad::NoSe;
        if (igualdad == Igualdad::Distinto)
            return Alcance::No;
        if (igualdad == Igualdad::NoSe)
            alcance = Alcance::Quizas;
    }
    return alcance;
}

// The new table of "CREATE [OR REPLACE] TEMPORARY TABLE [IF NOT EXISTS] t";
// empty for any other statement.
QString TemporalCreada(const QList<Pieza> &p)
{
    qsizetype i = 1;
    if (i + 1 < p.size() && EsPalabra(p[i], QLatin1StringView("OR")) &&
        EsPalabra(p[i + 1], QLatin1StringView("REPLACE")))
        i += 2;
    if (i + 2 >= p.size() || !EsPalabra(p[i], QLatin1StringView("TEMPORARY")) ||
        !EsPalabra(p[i + 1], QLatin1StringView("TABLE")))
        return QString();
    i += 2;
    if (i + 3 < p.size() && EsPalabra(p[i], QLatin1StringView("IF")) && EsPalabra(p[i + 1], QLatin1StringView("NOT")) &&
        EsPalabra(p[i + 2], QLatin1StringView("EXISTS")))
        i += 3;
    return i < p.size() && EsIdentificador(p[i]) ? p[i].texto : QString();
}

// Rows the save left, as they are read back: clave picks them and each of
// them holds valores; at least minimo of those found hold them, at most
// maximo are found (-1: no bound). A DELETE's rows: none, or as many as the
// save inserted again.
// One not comprobable is never taken as holding.
struct Fila {
    QString tabla; // as written; empty: not known
    QList<Valor> clave;
    QList<Valor> valores;
    qint64 minimo = 1;
    qint64 maximo = -1;
    bool comprobable = true;
    // Its key's columns were changed by the UPDATE that wrote it, or an
    // INSERT wrote it: the rows it finds are its own only when they make a
    // unique key of the table.
    bool porClaveUnica = false;
    // How many rows its UPDATE found is not known (only how many it
    // changed): finding minimo says nothing sure, fewer still tells a change.
    bool cuentaIncierta = false;
    // The rows of an UPDATE: as many as its WHERE found; finding more by its
    // key (rows that held its values before it and were not among them, or
    // rows added since) leaves which hold them unknown. -1: no such bound.
    qint64 exactas = -1;
    // Columns the save gave an expression (a date the server takes): what
    // they hold is not known; unless its writer set them apart, finding the
    // row says nothing sure.
    QStringList porExpresion;
    // The rows of an UPDATE by a key that may not be unique: one of them
    // deleted while another workstation adds one holding the same values
    // reads the same, so that finding them all holds is sure only when the
    // key is unique; fewer holding is a change all the same.
    bool faltaSegura = false;

    QList<Valor> Todos() const { return clave + valores; }
    bool Borrada() const { return maximo >= 0; }
};

bool DeTabla(const Fila &f, const QString &tabla)
{
    return f.tabla.compare(tabla, Qt::CaseInsensitive) == 0;
}

// A statement whose reach is not known (on tabla, or on any table when it
// is empty): the rows noted of it cannot be checked, nor what it wrote.
void Incierta(QList<Fila> *filas, const QString &tabla)
{
    for (Fila &f : *filas)
        if (tabla.isEmpty() || DeTabla(f, tabla))
            f.comprobable = false;
    Fila incierta;
    incierta.tabla = tabla;
    incierta.comprobable = false;
    *filas << incierta;
}

// The row of an UPDATE reached by it: read as the UPDATE left it.
void Aplicar(const Cambio &cambio, Fila *f)
{
    for (const QString &columna : cambio.porExpresion) {
        f->clave.removeIf([&](const Valor &y) { return y.columna == columna; });
        f->valores.removeIf([&](const Valor &y) { return y.columna == columna; });
    }
    f->porExpresion += cambio.porExpresion;
    for (const Valor &x : cambio.asignados) {
        f->porExpresion.removeAll(x.columna);
        Valor *y = nullptr;
        for (QList<Valor> *lista : {&f->clave, &f->valores})
            for (Valor &z : *lista)
                if (z.columna == x.columna)
                    y = &z;
        if (y)
            *y = x;
        else
            f->valores << x;
    }
    f->comprobable = !f->clave.isEmpty();
}

// Whether an UPDATE (cambio) gives a value to a column a noted row is read
// by (its key, its values, a column given an expression).
bool Toca(const Cambio &cambio, const Fila &f)
{
    const QList<Valor> todos = f.Todos();
    const auto leida = [&](const QString &columna) {
        return Buscar(todos, columna) != nullptr || f.porExpresion.contains(columna);
    };
    return std::any_of(cambio.asignados.begin(), cambio.asignados.end(),
                       [&](const Valor &x) { return leida(x.columna); }) ||
           std::any_of(cambio.porExpresion.begin(), cambio.porExpresion.end(), leida);
}

// The rows noted before of the table a later UPDATE or DELETE (cambio)
// writes: one it cannot reach (its key equalities cannot hold on it), or an
// UPDATE gives no value it is read by, is read as before; one it surely
// reaches is read as it left it (a DELETE's is gone: the DELETE's own row
// tells it); any other cannot be checked.
void Alcanzar(QList<Fila> *filas, const QString &tabla, const Cambio &cambio, bool borra)
{
    QList<Fila> quedan;
    for (Fila &f : *filas) {
        if (DeTabla(f, tabla) && f.comprobable && (borra || Toca(cambio, f))) {
            const Alcance alcance = Alcanza(cambio.clave, f.Todos());
            if (alcance == Alcance::Si && borra)
                continue;
            if (alcance == Alcance::Quizas || (alcance == Alcance::Si && (f.Borrada() || cambio.mas)))
                f.comprobable = false;
            else if (alcance == Alcance::Si)
                Aplicar(cambio, &f);
        }
        quedan << f;
    }
    *filas = quedan;
}

// A row an INSERT wrote (its values): a DELETE noted before whose key it
// holds now finds one row more.
void AnotarAlta(QList<Fila> *filas, const QString &tabla, const QList<Valor> &valores, const QStringList &porExpresion)
{
    for (Fila &f : *filas) {
        if (!DeTabla(f, tabla) || !f.comprobable)
            continue;
        if (f.exactas >= 0) {
            // An UPDATE's rows: the new row is one more found by its key,
            // and one more holding its values when it holds them.
            if (Alcanza(f.clave, valores) == Alcance::Si) {
                ++f.exactas;
                f.minimo += Alcanza(f.valores, valores) == Alcance::Si ? 1 : 0;
            }
            continue;
        }
        if (!f.Borrada())
            continue;
        const Alcance alcance = Alcanza(f.clave, valores);
        if (alcance == Alcance::Quizas) {
            f.comprobable = false;
        } else if (alcance == Alcance::Si) {
            ++f.minimo;
            ++f.maximo;
        }
    }
    Fila fila;
    fila.tabla = tabla;
    fila.clave = valores;
    // A row is told from an equal one (older, or written by the same save)
    // only by a unique key among its columns.
    fila.porClaveUnica = true;
    fila.porExpresion = porExpresion;
    fila.comprobable = !valores.isEmpty();
    *filas << fila;
}

// The rows an UPDATE (cambio) wrote: found by its key as it left it, each
// holding the SET's values; at least as many as its WHERE found (halladas,
// changed or not: a row that held the values already is the save's all the
// same). When only the rows it changed (cambiadas) are known, at least those,
// and finding them says nothing sure.
void AnotarActualizacion(QList<Fila> *filas, const QString &tabla, const Cambio &cambio, qint64 cambiadas,
                         qint64 halladas)
{
    Alcanzar(filas, tabla, cambio, false);
    Fila fila;
    fila.tabla = tabla;
    for (const Valor &k : cambio.clave) {
        const Valor *asignado = Buscar(cambio.asignados, k.columna);
        // A key column the SET changes: the rows it changed look afterwards
        // like any other with those values (a visit's principal diagnosis
        // demoted among its secondary ones), unless they make a unique key.
        if (cambio.porExpresion.contains(k.columna) || (asignado && Comparar(k, *asignado) != Igualdad::Igual))
            fila.porClaveUnica = true;
        if (!cambio.porExpresion.contains(k.columna))
            fila.clave << (asignado ? *asignado : k);
    }
    for (const Valor &a : cambio.asignados)
        if (!Buscar(fila.clave, a.columna))
            fila.valores << a;
    fila.cuentaIncierta = halladas < 0;
    fila.minimo = halladas >= 0 ? halladas : std::max<qint64>(cambiadas, 1);
    fila.exactas = halladas;
    fila.porExpresion = cambio.porExpresion;
    fila.faltaSegura = !fila.porClaveUnica;
    fila.comprobable = !fila.clave.isEmpty();
    // A row deleted before whose key the UPDATE moves rows into (a line
    // renumbered into a deleted one's place) finds them now.
    for (Fila &f : *filas) {
        if (!DeTabla(f, tabla) || !f.comprobable || !f.Borrada())
            continue;
        const Alcance alcance = Alcanza(f.clave, fila.Todos());
        if (alcance == Alcance::Quizas || (alcance == Alcance::Si && halladas < 0)) {
            f.comprobable = false;
        } else if (alcance == Alcance::Si) {
            f.minimo += halladas;
            f.maximo += halladas;
        }
    }
    *filas << fila;
}

// An UPDATE's or a DELETE's WHERE as keys of equalities, one for each value
// of its "IN" list: nothing when two values may be taken as one (which of
// them found a row would not be known).
std::optional<QList<Cambio>> PorClave(const Cambio &cambio)
{
    if (cambio.lista.isEmpty())
        return QList<Cambio>{cambio};
    QList<Cambio> claves;
    for (qsizetype k = 0; k < cambio.lista.size(); ++k) {
        for (qsizetype j = 0; j < k; ++j)
            if (Comparar(cambio.lista[j], cambio.lista[k]) != Igualdad::Distinto)
                return std::nullopt;
        Cambio c = cambio;
        c.lista.clear();
        c.clave << cambio.lista[k];
        claves << c;
    }
    return claves;
}

// The rows an UPDATE by several keys (claves) wrote. Only how many all of
// them found is known: each key found exactly one row when they found one
// each and the keys are unique; otherwise which found what is not known.
void AnotarPorClaves(QList<Fila> *filas, const QString &tabla, const QList<Cambio> &claves, qint64 halladas)
{
    if (halladas != claves.size()) {
        Incierta(filas, tabla);
        return;
    }
    for (const Cambio &c : claves) {
        AnotarActualizacion(filas, tabla, c, 1, 1);
        // One row each only by a unique key: otherwise nothing sure.
        filas->back().porClaveUnica = true;
        filas->back().faltaSegura = false;
    }
}

// What a save's statements noted so far.
struct Lectura {
    QList<Fila> filas;
    QStringList temporales;             // the save's own session tables: gone with the session
    QHash<QString, QList<Fila>> puntos; // the rows noted at each savepoint
};

// "ROLLBACK [WORK] [TO [SAVEPOINT] x]": what came after x (or everything)
// is undone.
void Deshacer(Lectura *l, const QList<Pieza> &p)
{
    qsizetype i = 1;
    if (i < p.size() && EsPalabra(p[i], QLatin1StringView("WORK")))
        ++i;
    if (i == p.size()) {
        l->filas.clear();
        return;
    }
    if (EsPalabra(p[i], QLatin1StringView("TO")))
        ++i;
    if (i < p.size() && EsPalabra(p[i], QLatin1StringView("SAVEPOINT")))
        ++i;
    const auto punto =
        i + 1 == p.size() && EsIdentificador(p[i]) ? l->puntos.constFind(p[i].texto.toLower()) : l->puntos.constEnd();
    if (punto == l->puntos.constEnd())
        Incierta(&l->filas, QString());
    else
        l->filas = *punto;
}

// Notes in l what one statement (s, its pieces p) left of the save's rows.
void Anotar(Lectura *l, const SentenciaEnviada &s, const QList<Pieza> &p)
{
    const Pieza &primera = p.front();
    if (EsPalabra(primera, QLatin1StringView("SAVEPOINT"))) {
        if (p.size() == 2 && EsIdentificador(p[1]))
            l->puntos[p[1].texto.toLower()] = l->filas;
        else
            Incierta(&l->filas, QString());
        return;
    }
    if (EsPalabra(primera, QLatin1StringView("ROLLBACK"))) {
        Deshacer(l, p);
        return;
    }
    if (EsPalabra(primera, QLatin1StringView("CREATE"))) {
        // CREATE TEMPORARY TABLE t: from now on t is the session's own
        // table, gone with it; the tables it names besides (LIKE, AS
        // SELECT, a column) stay the database's.
        const QString nueva = TemporalCreada(p);
        if (nueva.isEmpty()) {
            Incierta(&l->filas, QString());
            return;
        }
        l->filas.removeIf([&](const Fila &f) { return DeTabla(f, nueva); });
        l->temporales << nueva;
        return;
    }
    const bool alta = EsPalabra(primera, QLatin1StringView("INSERT"));
    const bool cambia = EsPalabra(primera, QLatin1StringView("UPDATE"));
    const bool borra = EsPalabra(primera, QLatin1StringView("DELETE"));
    qsizetype i = 0;
    const QString tabla =
        alta || cambia || borra || EsPalabra(primera, QLatin1StringView("REPLACE")) ? TablaEscrita(p, &i) : QString();
    // The program's bookkeeping, a table set apart whole, the save's own
    // session tables say nothing of a record.
    if (!tabla.isEmpty() &&
        (EsDeLaMaquinaria(tabla) || EsTablaAjena(tabla) || l->temporales.contains(tabla, Qt::CaseInsensitive)))
        return;
    if (alta) {
        if (const std::optional<Insercion> insercion = LeerInsercion(p, s.parametros)) {
            for (qsizetype k = 0; k < insercion->filas.size(); ++k)
                AnotarAlta(&l->filas, tabla, insercion->filas[k], insercion->porExpresion[k]);
            return;
        }
    } else if (cambia) {
        const std::optional<Cambio> cambio = LeerActualizacion(p, s.parametros, i);
        const std::optional<QList<Cambio>> claves = cambio ? PorClave(*cambio) : std::nullopt;
        if (claves) {
            if (cambio->ninguna)
                return; // it reached no row
            if (cambio->lista.isEmpty())
                AnotarActualizacion(&l->filas, tabla, *cambio, s.filas, s.halladas);
            else
                AnotarPorClaves(&l->filas, tabla, *claves, s.halladas);
            return;
        }
    } else if (borra) {
        const std::optional<Cambio> cambio = LeerBorrado(p, s.parametros, i);
        const std::optional<QList<Cambio>> claves = cambio ? PorClave(*cambio) : std::nullopt;
        if (claves) {
            if (cambio->ninguna)
                return; // it reached no row
            for (const Cambio &c : *claves) {
                Alcanzar(&l->filas, tabla, c, true);
                Fila borrada;
                borrada.tabla = tabla;
                borrada.clave = c.clave;
                borrada.minimo = borrada.maximo = 0;
                l->filas << borrada;
            }
            return;
        }
    }
    // Anything not taken apart (REPLACE, INSERT IGNORE or ... SELECT, an
    // UPDATE or DELETE not by key, any other statement): its reach is not
    // known.
    Incierta(&l->filas, tabla);
}

// The digits of a number's fraction as written, trailing zeros aside (none
// for a whole number); kSinForma for a text that is no plain number.
constexpr int kSinForma = 99;
int Decimales(const QString &texto)
{
    static const QRegularExpression numero(QStringLiteral("^[+-]?([0-9]*)(\\.([0-9]*))?$"));
    const QRegularExpressionMatch m = numero.match(texto.trimmed());
    if (!m.hasMatch() || (m.captured(1).isEmpty() && m.captured(3).isEmpty()))
        return kSinForma;
    QString fraccion = m.captured(3);
    while (fraccion.endsWith(u'0'))
        fraccion.chop(1);
    return int(fraccion.size());
}

// The digits of a number's fraction, as Decimales; a binary fraction as its
// shortest decimal text.
int DecimalesDe(const Valor &x)
{
    switch (x.v.typeId()) {
    case QMetaType::QString: return Decimales(x.v.toString());
    case QMetaType::Double:
    case QMetaType::Float: return Decimales(QString::number(x.v.toDouble(), 'f', QLocale::FloatingPointShortest));
    default: return 0;
    }
}

// Whether a column may keep x otherwise than the save wrote it: a condition
// on the column's row of information_schema.COLUMNS (its values into
// *ligados). Always so for kinds that keep values by rules of their own (an
// ENUM its member's letter case, a FLOAT the nearest single, a YEAR, a padded
// BINARY); a number's fraction past the column's places (an integer's none)
// is rounded; a CHAR drops trailing spaces; a TIME keeps the digits of its
// seconds it has; a date column keeps what its kind holds of a text. A date
// and time into a date column is read as the column keeps it (ComoLaColumna).
QString ConservaOtro(const Valor &x, QVariantList *ligados)
{
    QStringList riesgos{QStringLiteral("DATA_TYPE IN ('enum', 'set', 'float', 'year', 'binary')")};
    const auto fraccion = [&](int digitos) {
        riesgos << QStringLiteral("NUMERIC_SCALE < ?");
        *ligados << digitos;
    };
    switch (ClaseDe(x)) {
    case Clase::Texto: {
        static const QRegularExpression dia(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
        static const QRegularExpression momento(
            QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}(:[0-9]{2})?$"));
        const QString texto = x.v.toString();
        fraccion(Decimales(texto));
        riesgos << QStringLiteral("DATA_TYPE = 'time'");
        if (texto.endsWith(u' '))
            riesgos << QStringLiteral("DATA_TYPE = 'char'");
        if (momento.match(texto).hasMatch())
            riesgos << QStringLiteral("DATA_TYPE = 'date'");
        else if (!dia.match(texto).hasMatch())
            riesgos << QStringLiteral("DATA_TYPE IN ('date', 'datetime', 'timestamp')");
        break;
    }
    case Clase::Numero:
        fraccion(DecimalesDe(x));
        riesgos << QStringLiteral("DATA_TYPE IN ('time', 'date', 'datetime', 'timestamp')");
        break;
    case Clase::Fecha:
        if (x.v.typeId() == QMetaType::QTime) {
            const int milesimas = x.v.toTime().msec();
            riesgos << QStringLiteral("(DATA_TYPE = 'time' AND DATETIME_PRECISION < ?)")
                    << QStringLiteral("DATA_TYPE IN ('date', 'datetime', 'timestamp')");
            *ligados << (milesimas == 0 ? 0 : Decimales(QStringLiteral("0.%1").arg(milesimas, 3, 10, QLatin1Char('0'))));
        } else {
            riesgos << QStringLiteral("DATA_TYPE = 'time'");
        }
        break;
    case Clase::Otra: return QStringLiteral("1");
    }
    return riesgos.join(QStringLiteral(" OR "));
}

// Whether a column of tabla the save wrote (the values of valores, a WHERE's
// keys aside) may keep its value otherwise (ConservaOtro): "0" when none,
// else a condition read with the rows (its values into *ligados).
QString ConservanOtro(const QString &tabla, const QList<Valor> &valores, QVariantList *ligados)
{
    QStringList columnas;
    QVariantList propios;
    for (const Valor &x : valores) {
        if (x.porIntercalacion || PuedeSerNulo(x) || EsAjena(tabla, x.columna))
            continue;
        propios << x.columna;
        columnas << QStringLiteral("(LOWER(COLUMN_NAME) = ? AND (") + ConservaOtro(x, &propios) +
                        QStringLiteral("))");
    }
    if (columnas.isEmpty())
        return QStringLiteral("0");
    *ligados << tabla << propios;
    return QStringLiteral("EXISTS (SELECT 1 FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND "
                          "TABLE_NAME = ? AND (") +
           columnas.join(QStringLiteral(" OR ")) + QStringLiteral("))");
}

// The read of a row: its conditions, with what its writer set apart left
// out. Nothing when none of its key is left.
std::optional<FilaGuardada> Guardada(const Fila &f)
{
    FilaGuardada g;
    g.tabla = f.tabla;
    g.comprobable = f.comprobable;
    g.minimo = f.minimo;
    g.maximo = f.maximo;
    g.cuentaIncierta = f.cuentaIncierta;
    g.exactas = f.exactas;
    // A column given an expression: finding the rows still tells a change,
    // never that they stand.
    if (!std::all_of(f.porExpresion.begin(), f.porExpresion.end(),
                     [&](const QString &columna) { return EsAjena(f.tabla, columna); }))
        g.cuentaIncierta = true;
    if (!f.comprobable)
        return g;
    QStringList clave;
    for (const Valor &x : f.clave)
        Condicion(f.tabla, x, &clave, &g.valores);
    if (clave.isEmpty())
        return std::nullopt; // every column it names is another save's
    g.condicion = clave.join(QStringLiteral(" AND "));
    if (f.porClaveUnica || f.faltaSegura) {
        // A NULL makes no unique key: a unique index takes any number of
        // rows with NULL in one of its columns. An empty name, which no
        // column has, stands for a key left with no column.
        for (const Valor &x : f.clave)
            if (!EsAjena(f.tabla, x.columna) && !PuedeSerNulo(x))
                g.claveUnica << x.columna;
        if (g.claveUnica.isEmpty())
            g.claveUnica << QString();
        g.faltaSegura = f.faltaSegura && !f.porClaveUnica;
    }
    QStringList retenidas;
    for (const Valor &x : f.valores)
        Condicion(f.tabla, x, &retenidas, &g.valoresRetenidos);
    g.retenida = retenidas.join(QStringLiteral(" AND "));
    g.conservaOtro = ConservanOtro(f.tabla, f.Todos(), &g.valoresConservaOtro);
    return g;
}

} // namespace

QList<FilaGuardada> FilasGuardadas(const QList<SentenciaEnviada> &escritas)
{
    Lectura l;
    for (const SentenciaEnviada &s : escritas) {
        const std::optional<QList<Pieza>> piezas = Piezas(s.texto);
        if (!piezas || piezas->isEmpty())
            Incierta(&l.filas, QString()); // not read whole: its reach is not known
        else
            Anotar(&l, s, *piezas);
    }
    QList<FilaGuardada> guardadas;
    for (const Fila &f : l.filas)
        if (const std::optional<FilaGuardada> g = Guardada(f))
            guardadas << *g;
    return guardadas + t_registros;
}

namespace {

// A value as a statement gave it, plain: NULL as a null value.
QVariant Simple(const Valor &x)
{
    return x.nulo ? QVariant() : x.v;
}

// What one UPDATE (its pieces p) by key wrote, into *escritos.
void AnotarValoresEscritos(QList<ValoresEscritos> *escritos, const SentenciaEnviada &s, const QList<Pieza> &p,
                           const QStringList &temporales)
{
    const bool cambia = EsPalabra(p.front(), QLatin1StringView("UPDATE"));
    const bool reemplaza = EsPalabra(p.front(), QLatin1StringView("REPLACE")) ||
                           (EsPalabra(p.front(), QLatin1StringView("INSERT")) &&
                            std::any_of(p.begin(), p.end(), [](const Pieza &x) {
                                return EsPalabra(x, QLatin1StringView("DUPLICATE"));
                            }));
    if (!cambia && !reemplaza)
        return;
    qsizetype i = 0;
    const QString tabla = TablaEscrita(p, &i);
    if (tabla.isEmpty() || EsDeLaMaquinaria(tabla) || temporales.contains(tabla, Qt::CaseInsensitive))
        return;
    const std::optional<Cambio> cambio = cambia ? LeerActualizacion(p, s.parametros, i) : std::nullopt;
    const std::optional<QList<Cambio>> claves = cambio ? PorClave(*cambio) : std::nullopt;
    if (cambio && cambio->ninguna)
        return;
    if (!claves) {
        // Which rows it changed, and how, is not known: no later save may
        // take a change of that table for this one's.
        if (s.halladas != 0) {
            ValoresEscritos e;
            e.tabla = tabla;
            e.sinUbicar = true;
            *escritos << e;
        }
        return;
    }
    for (const Cambio &c : *claves) {
        ValoresEscritos e;
        e.tabla = tabla;
        e.halladas = claves->size() == 1 ? s.halladas : -1;
        for (const Valor &k : c.clave) {
            if (c.porExpresion.contains(k.columna))
                continue;
            const Valor *asignado = Buscar(c.asignados, k.columna);
            e.columnasClave << k.nombre;
            e.clave << Simple(asignado ? *asignado : k);
            e.claveAntes << Simple(k);
        }
        for (const Valor &a : c.asignados) {
            e.columnas << a.nombre;
            e.valores << Simple(a);
            QStringList condiciones;
            CondicionLigada conserva;
            CondicionDeValor(tabla, a, &condiciones, &conserva.valores);
            conserva.sql = condiciones.join(QStringLiteral(" AND "));
            e.conservan << conserva;
        }
        e.porExpresion = c.porExpresion;
        *escritos << e;
    }
}

} // namespace

QList<ValoresEscritos> ValoresEscritosPor(const QList<SentenciaEnviada> &escritas)
{
    QList<ValoresEscritos> escritos;
    QStringList temporales;
    for (const SentenciaEnviada &s : escritas) {
        const std::optional<QList<Pieza>> piezas = Piezas(s.texto);
        if (!piezas || piezas->isEmpty())
            continue;
        if (EsPalabra(piezas->front(), QLatin1StringView("CREATE")))
            if (const QString nueva = TemporalCreada(*piezas); !nueva.isEmpty())
                temporales << nueva;
        AnotarValoresEscritos(&escritos, s, *piezas, temporales);
    }
    return escritos;
}

namespace {

// Whether every row of filas (each with its condition) still holds; sinCambio
// when they all do.
EstadoFilas LeerFilas(Conexion &conexion, const QList<FilaGuardada> &filas, EstadoFilas sinCambio)
{
    // The server takes at most 65535 "?" in one statement.
    constexpr qsizetype kMarcasMaximas = 65535;
    bool cambiadas = false;
    bool sinRegistro = false;
    try {
        for (qsizetype desde = 0; desde < filas.size();) {
            QStringList partes;
            QVariantList valores;
            const qsizetype primera = desde;
            for (; desde < filas.size(); ++desde) {
                const FilaGuardada &f = filas[desde];
                const qsizetype marcas = f.valores.size() + f.valoresRetenidos.size() + f.claveUnica.size() + 1 +
                                         f.valoresConservaOtro.size();
                if (!partes.isEmpty() && valores.size() + marcas > kMarcasMaximas)
                    break;
                // How many rows the key finds, and how many of them hold the
                // values: a row another workstation added since is not one
                // of the save's.
                const QString retenidas = f.retenida.isEmpty()
                                              ? QStringLiteral("COUNT(*)")
                                              : QStringLiteral("COALESCE(SUM(") + f.retenida + QStringLiteral("), 0)");
                // Whether its key columns make a unique key of the table:
                // otherwise the rows found may be others.
                QString unica = QStringLiteral("1");
                QVariantList valoresUnica;
                if (!f.claveUnica.isEmpty()) {
                    unica = QStringLiteral("EXISTS (SELECT 1 FROM information_schema.STATISTICS WHERE TABLE_SCHEMA "
                                           "= DATABASE() AND TABLE_NAME = ? AND NON_UNIQUE = 0 GROUP BY INDEX_NAME "
                                           "HAVING SUM(LOWER(COLUMN_NAME) NOT IN (") +
                            MarcasLigadas(f.claveUnica.size()) + QStringLiteral(")) = 0)");
                    valoresUnica << f.tabla;
                    for (const QString &columna : f.claveUnica)
                        valoresUnica << columna;
                }
                partes << QStringLiteral("(SELECT ") + QString::number(desde - primera) +
                              QStringLiteral(", COUNT(*), ") + retenidas + QStringLiteral(", ") + unica +
                              QStringLiteral(", ") + f.conservaOtro + QStringLiteral(" FROM `") + f.tabla +
                              QStringLiteral("` WHERE ") + f.condicion + QLatin1Char(')');
                valores << f.valoresRetenidos << valoresUnica << f.valoresConservaOtro << f.valores;
            }
            // A read that takes no lock: one request, whatever this
            // connection ran before it.
            const RecordsetPtr rs = conexion.Execute(partes.join(QStringLiteral(" UNION ALL ")), valores);
            QSet<qsizetype> leidas;
            for (const QVector<QVariant> &fila : rs->Filas()) {
                const qsizetype k = fila.value(0).toLongLong();
                const qint64 n = fila.value(1).toLongLong();
                const FilaGuardada &f = filas[primera + std::clamp<qsizetype>(k, 0, desde - primera - 1)];
                const bool unica = fila.value(3).toLongLong() != 0;
                const bool falta = fila.value(2).toLongLong() < f.minimo || (f.maximo >= 0 && n > f.maximo);
                // A column that keeps values otherwise, or no unique key where
                // the rows are told apart only by one: what it found says nothing.
                if (f.registro)
                    sinRegistro = sinRegistro || n == 0;
                else if (fila.value(4).toLongLong() != 0 || (!unica && !f.faltaSegura))
                    sinCambio = EstadoFilas::Desconocido;
                else if (falta)
                    cambiadas = true;
                else if (!unica || f.cuentaIncierta || (f.exactas >= 0 && n > f.exactas))
                    sinCambio = EstadoFilas::Desconocido;
                leidas.insert(k);
            }
            if (leidas.size() < partes.size())
                return EstadoFilas::Cambiadas;
        }
    } catch (const ErrorVrd &) {
        return EstadoFilas::Desconocido;
    }
    // The record gone says why its rows changed, or that they stand only as
    // rows of a record no longer there.
    if (sinRegistro)
        return EstadoFilas::RegistroEliminado;
    return cambiadas ? EstadoFilas::Cambiadas : sinCambio;
}

} // namespace

EstadoFilas FilasSiguen(Conexion &conexion, const QList<FilaGuardada> &filas)
{
    // Statements made for this one read: the connection keeps none of them.
    const SentenciasDeUnaVez unaVez;
    QList<FilaGuardada> comprobables;
    for (const FilaGuardada &f : filas)
        if (f.comprobable)
            comprobables << f;
    const EstadoFilas sinCambio = comprobables.size() < filas.size() ? EstadoFilas::Desconocido : EstadoFilas::Siguen;
    return comprobables.isEmpty() ? sinCambio : LeerFilas(conexion, comprobables, sinCambio);
}

void ApartarDeLaRelectura(const QString &tabla, const QStringList &columnas)
{
    if (!GuardadoEnCurso())
        return;
    const QString t = tabla.toLower();
    if (columnas.isEmpty()) {
        t_apartadas.enteras.insert(t);
        return;
    }
    QSet<QString> &c = t_apartadas.columnas[t];
    for (const QString &columna : columnas)
        c.insert(columna.toLower());
}

void FilasDelRegistro(const QString &tabla, const QStringList &claves, const QVariantList &clave,
                      const QString &activo)
{
    if (!GuardadoEnCurso())
        return;
    FilaGuardada f;
    f.tabla = tabla;
    QStringList condiciones;
    for (const QString &columna : claves)
        condiciones << QLatin1Char('`') + columna + QStringLiteral("` = ?");
    // A row switched off is no longer found: as a row removed.
    if (!activo.isEmpty())
        condiciones << QLatin1Char('`') + activo + QStringLiteral("` <> 0");
    f.condicion = condiciones.join(QStringLiteral(" AND "));
    f.valores = clave;
    f.registro = true;
    t_registros << f;
}

void OlvidarApartadas()
{
    t_apartadas = Apartadas();
    t_registros.clear();
}

bool NombraTablaDe(const QList<SentenciaEnviada> &escritas, const QList<FilaGuardada> &filas)
{
    for (const SentenciaEnviada &s : escritas) {
        const std::optional<QList<Pieza>> piezas = Piezas(s.texto);
        if (!piezas)
            return true; // not read: it may name any
        for (const Pieza &p : *piezas)
            if (EsIdentificador(p) && std::any_of(filas.begin(), filas.end(), [&](const FilaGuardada &f) {
                    return f.tabla.isEmpty() || f.tabla.compare(p.texto, Qt::CaseInsensitive) == 0;
                }))
                return true;
    }
    return false;
}

bool CompartenTabla(const QList<FilaGuardada> &escritas, const QList<FilaGuardada> &filas)
{
    return std::any_of(escritas.begin(), escritas.end(), [&](const FilaGuardada &e) {
        return std::any_of(filas.begin(), filas.end(), [&](const FilaGuardada &f) {
            return e.tabla.isEmpty() || f.tabla.isEmpty() || e.tabla.compare(f.tabla, Qt::CaseInsensitive) == 0;
        });
    });
}

} // namespace vrd
