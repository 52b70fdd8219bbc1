#include "core/filasguardadas.h"

#include "core/guardado.h"
#include "core/sentenciasdeunavez.h"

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

// A row read back, with the table it is of.
struct Fila {
    QString tabla; // lower case
    FilaGuardada fila;
};

// What one INSERT's text and values say of the rows it stored.
struct Insercion {
    QString tabla;
    QList<FilaGuardada> filas;
    bool actualiza = false; // ON DUPLICATE KEY UPDATE: rows already there may have changed
};

// One value of a row as its column must hold it: "`c` <=> ?" with the value
// to bind, or "`c` IS NULL"; nothing for an expression (the "?" in it are
// passed over in *marca) or a column other saves rewrite (EsAjena). A text
// must hold byte for byte: the column's collation takes letter case, accents
// and trailing spaces as equal, a clerk does not. The comparison by the
// collation stays first, for the index.
bool CondicionDeValor(const QList<Pieza> &valor, const QString &tabla, const QString &columna,
                      const QVariantList &valores, qsizetype *marca, QStringList *condiciones, QVariantList *ligados)
{
    const QString nombre = QLatin1Char('`') + columna + QLatin1Char('`');
    const bool ajena = EsAjena(tabla, columna);
    const auto ligar = [&](const QVariant &v, bool porBytes) {
        if (ajena)
            return;
        *condiciones << nombre + QStringLiteral(" <=> ?");
        *ligados << v;
        // A column of numbers or dates answers its charset as "binary": a
        // text bound to it is compared as the server converts it.
        if (porBytes) {
            *condiciones << QStringLiteral("(CHARSET(") + nombre + QStringLiteral(") = 'binary' OR BINARY ") + nombre +
                                QStringLiteral(" <=> BINARY ?)");
            *ligados << v;
        }
    };
    if (valor.size() == 1 && valor[0].clase == Pieza::Marca) {
        if (*marca >= valores.size())
            return false;
        const QVariant &v = valores[(*marca)++];
        ligar(v, v.typeId() == QMetaType::QString);
    } else if (valor.size() == 1 && EsPalabra(valor[0], QLatin1StringView("NULL"))) {
        if (!ajena)
            *condiciones << nombre + QStringLiteral(" IS NULL");
    } else if (valor.size() == 1 && valor[0].clase == Pieza::Texto) {
        ligar(valor[0].texto, true);
    } else if (valor.size() == 1 && valor[0].clase == Pieza::Numero) {
        ligar(valor[0].texto, false); // a number, as the server writes it
    } else if (valor.size() == 2 && EsSigno(valor[0], u'-') && valor[1].clase == Pieza::Numero) {
        ligar(QLatin1Char('-') + valor[1].texto, false);
    } else {
        *marca += std::count_if(valor.begin(), valor.end(), [](const Pieza &p) { return p.clase == Pieza::Marca; });
    }
    return true;
}

// "INSERT [modifiers] INTO t (columns) VALUES (...), (...) [RETURNING ... | ON
// DUPLICATE KEY UPDATE ...]": the rows it wrote. Nothing for any other form
// (INSERT IGNORE, which may have written none; INSERT ... SELECT), or for a
// text read otherwise than its values say.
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
        QStringList condiciones;
        QVariantList ligados;
        QList<Pieza> valor;
        int columna = 0;
        int hondura = 0;
        for (++i; i < p.size(); ++i) {
            if (hondura == 0 && (EsSigno(p[i], u',') || EsSigno(p[i], u')'))) {
                if (valor.isEmpty() || columna >= columnas.size() ||
                    !CondicionDeValor(valor, insercion.tabla, columnas[columna], valores, &marca, &condiciones,
                                      &ligados))
                    return std::nullopt;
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
        if (!condiciones.isEmpty())
            insercion.filas << FilaGuardada{insercion.tabla, condiciones.join(QStringLiteral(" AND ")), ligados};
        if (++i < p.size() && EsSigno(p[i], u','))
            ++i;
        else
            break;
    }
    if (i < p.size()) {
        if (EsPalabra(p[i], QLatin1StringView("ON")))
            insercion.actualiza = true;
        else if (!EsPalabra(p[i], QLatin1StringView("RETURNING")))
            return std::nullopt;
        if (!insercion.actualiza &&
            std::any_of(p.begin() + i, p.end(), [](const Pieza &x) { return x.clase == Pieza::Marca; }))
            return std::nullopt;
    }
    if (insercion.filas.isEmpty() || (!insercion.actualiza && marca != valores.size()))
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
    return v.size() == 1 && (v[0].clase == Pieza::Marca || v[0].clase == Pieza::Texto ||
                             v[0].clase == Pieza::Numero || EsPalabra(v[0], QLatin1StringView("NULL")));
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

// The state of the read of one UPDATE's WHERE: the row's key and the "?"
// passed so far.
struct LecturaDonde {
    const QString &tabla;
    const QStringList &asignadas; // the SET's columns, lower case
    const QStringList &fijadas;   // ... given a value the row is read by
    const QVariantList &valores;
    qsizetype marca = 0;
    QStringList condiciones;
    QVariantList ligados;
    // An equality that picks the row: on a column the SET does not assign,
    // or on one it gives a value read back (the key written again as it was).
    bool clave = false;
};

// A WHERE of AND-ed conditions (in parentheses or not): each equality on a
// column the SET does not assign becomes part of the row's condition, and
// one on assigned columns only is passed over (the value the SET gave them
// is read instead). False for any other form
// (OR, a range, a function): the row it changed is not known.
bool LeerDonde(const QList<Pieza> &w, LecturaDonde *l)
{
    for (const QList<Pieza> &c :
         Partir(w, 0, w.size(), [](const Pieza &p) { return EsPalabra(p, QLatin1StringView("AND")); })) {
        if (c.isEmpty())
            return false;
        if (EntreParentesis(c)) {
            if (!LeerDonde(c.mid(1, c.size() - 2), l))
                return false;
            continue;
        }
        // "c = v" or "c <=> v"
        const qsizetype signo = c.size() > 3 && EsSigno(c[1], u'<') && EsSigno(c[2], u'=') && EsSigno(c[3], u'>')
                                    ? 4
                                    : (c.size() > 2 && EsSigno(c[1], u'=') ? 2 : 0);
        const QList<Pieza> valor = signo ? c.mid(signo) : QList<Pieza>();
        if (signo && EsIdentificador(c[0]) && !l->asignadas.contains(c[0].texto.toLower()) && ValorSimple(valor)) {
            const qsizetype antes = l->condiciones.size();
            if (!CondicionDeValor(valor, l->tabla, c[0].texto, l->valores, &l->marca, &l->condiciones, &l->ligados))
                return false;
            l->clave = l->clave || l->condiciones.size() > antes;
            continue;
        }
        if (!SoloAsignadas(c, l->asignadas))
            return false;
        l->clave = l->clave || (signo && ValorSimple(valor) && l->fijadas.contains(c[0].texto.toLower()));
        l->marca += std::count_if(c.begin(), c.end(), [](const Pieza &p) { return p.clase == Pieza::Marca; });
    }
    return true;
}

// The table "UPDATE [LOW_PRIORITY] [IGNORE] t" names, and in *i the place
// past it; empty when it names more than one plain table.
QString TablaActualizada(const QList<Pieza> &p, qsizetype *i)
{
    *i = 1;
    while (*i < p.size() &&
           (EsPalabra(p[*i], QLatin1StringView("LOW_PRIORITY")) || EsPalabra(p[*i], QLatin1StringView("IGNORE"))))
        ++*i;
    if (*i >= p.size() || !EsIdentificador(p[*i]) || *i + 1 >= p.size() ||
        !EsPalabra(p[*i + 1], QLatin1StringView("SET")))
        return QString();
    return p[(*i)++].texto;
}

// "UPDATE t SET c = v, ... WHERE ...": the row it wrote, found by its key
// (the WHERE's equalities on columns the SET does not assign) and each
// value the SET gave (a column set by an expression is left out). Nothing
// when it cannot be read so; a row with no condition when every column it
// names is another save's (EsAjena).
std::optional<FilaGuardada> LeerActualizacion(const QList<Pieza> &p, const QVariantList &valores,
                                              const QString &tabla, qsizetype i)
{
    // p[i] is SET.
    qsizetype donde = i + 1;
    for (int hondura = 0; donde < p.size(); ++donde) {
        if (hondura == 0 && EsPalabra(p[donde], QLatin1StringView("WHERE")))
            break;
        hondura += EsSigno(p[donde], u'(') ? 1 : EsSigno(p[donde], u')') ? -1 : 0;
    }
    if (donde >= p.size())
        return std::nullopt; // every row of the table
    QStringList asignadas;
    QStringList fijadas;
    LecturaDonde l{tabla, asignadas, fijadas, valores};
    for (const QList<Pieza> &a : Partir(p, i + 1, donde, [](const Pieza &x) { return EsSigno(x, u','); })) {
        if (a.size() < 3 || !EsIdentificador(a[0]) || !EsSigno(a[1], u'='))
            return std::nullopt;
        asignadas << a[0].texto.toLower();
        const qsizetype antes = l.condiciones.size();
        if (!CondicionDeValor(a.mid(2), tabla, a[0].texto, valores, &l.marca, &l.condiciones, &l.ligados))
            return std::nullopt;
        if (l.condiciones.size() > antes)
            fijadas << asignadas.back();
    }
    if (!LeerDonde(p.mid(donde + 1), &l) || !l.clave || l.marca != valores.size())
        return std::nullopt;
    return FilaGuardada{tabla, l.condiciones.join(QStringLiteral(" AND ")), l.ligados};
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

// The rows noted so far of every table the statement names anywhere: it may
// have changed or deleted them.
void Olvidar(QList<Fila> *filas, const QList<Pieza> &piezas)
{
    filas->removeIf([&](const Fila &f) {
        return std::any_of(piezas.begin(), piezas.end(), [&](const Pieza &p) {
            return EsIdentificador(p) && p.texto.compare(f.tabla, Qt::CaseInsensitive) == 0;
        });
    });
}

// The row an UPDATE (s) wrote, noted in *filas: with its condition, or as
// one that cannot be checked. None for one that changed no row, or one of a
// table that says nothing of a record.
void AnotarActualizacion(QList<Fila> *filas, const QList<Pieza> &piezas, const SentenciaEnviada &s,
                         const QStringList &temporales)
{
    qsizetype i = 0;
    const QString tabla = TablaActualizada(piezas, &i);
    if (s.filas == 0 || (!tabla.isEmpty() && (EsDeLaMaquinaria(tabla) || EsTablaAjena(tabla) ||
                                              temporales.contains(tabla, Qt::CaseInsensitive))))
        return;
    std::optional<FilaGuardada> fila;
    if (!tabla.isEmpty())
        fila = LeerActualizacion(piezas, s.parametros, tabla, i);
    if (!fila)
        *filas << Fila{tabla.toLower(), FilaGuardada{tabla, QString(), {}, false}};
    else if (!fila->condicion.isEmpty())
        *filas << Fila{tabla.toLower(), *fila};
}

} // namespace

QList<FilaGuardada> FilasGuardadas(const QList<SentenciaEnviada> &escritas)
{
    QList<Fila> filas;
    QStringList temporales; // the save's own session tables: gone with the session
    for (const SentenciaEnviada &s : escritas) {
        const std::optional<QList<Pieza>> piezas = Piezas(s.texto);
        if (!piezas || piezas->isEmpty()) {
            // Read whole or not at all: a change nothing tells the reach of
            // leaves nothing to be held against; an update that wrote rows
            // no one can find leaves them unchecked.
            filas.clear();
            static const QRegularExpression actualiza(QStringLiteral("^\\s*update\\b"),
                                                      QRegularExpression::CaseInsensitiveOption);
            if (s.filas != 0 && actualiza.match(s.texto).hasMatch())
                filas << Fila{QString(), FilaGuardada{QString(), QString(), {}, false}};
            continue;
        }
        const Pieza &primera = piezas->front();
        if (EsPalabra(primera, QLatin1StringView("INSERT"))) {
            const std::optional<Insercion> insercion = LeerInsercion(*piezas, s.parametros);
            if (!insercion) {
                if (std::any_of(piezas->begin(), piezas->end(),
                                [](const Pieza &p) { return EsPalabra(p, QLatin1StringView("DUPLICATE")); }))
                    Olvidar(&filas, *piezas);
                continue;
            }
            if (insercion->actualiza) {
                Olvidar(&filas, *piezas);
                continue;
            }
            if (EsDeLaMaquinaria(insercion->tabla) || temporales.contains(insercion->tabla, Qt::CaseInsensitive))
                continue;
            for (const FilaGuardada &f : insercion->filas)
                filas << Fila{insercion->tabla.toLower(), f};
        } else if (EsPalabra(primera, QLatin1StringView("ROLLBACK"))) {
            filas.clear(); // to a savepoint: what came after it is undone
        } else if (EsPalabra(primera, QLatin1StringView("CREATE"))) {
            // CREATE TEMPORARY TABLE t: from now on t is the session's own
            // table, gone with it; the tables it names besides (LIKE, AS
            // SELECT, a column) stay the database's.
            const QString nueva = TemporalCreada(*piezas);
            if (nueva.isEmpty()) {
                Olvidar(&filas, *piezas);
                continue;
            }
            filas.removeIf([&](const Fila &f) { return f.tabla.compare(nueva, Qt::CaseInsensitive) == 0; });
            temporales << nueva;
        } else if (EsPalabra(primera, QLatin1StringView("UPDATE"))) {
            Olvidar(&filas, *piezas);
            AnotarActualizacion(&filas, *piezas, s, temporales);
        } else {
            Olvidar(&filas, *piezas);
        }
    }
    QList<FilaGuardada> guardadas;
    guardadas.reserve(filas.size());
    for (const Fila &f : filas)
        guardadas << f.fila;
    return guardadas;
}

namespace {

// Whether every row of filas (each with its condition) still holds; sinCambio
// when they all do.
EstadoFilas LeerFilas(Conexion &conexion, const QList<FilaGuardada> &filas, EstadoFilas sinCambio)
{
    // The server takes at most 65535 "?" in one statement.
    constexpr qsizetype kMarcasMaximas = 65535;
    try {
        for (qsizetype desde = 0; desde < filas.size();) {
            QStringList partes;
            QVariantList valores;
            const qsizetype primera = desde;
            for (; desde < filas.size() &&
                   (partes.isEmpty() || valores.size() + filas[desde].valores.size() <= kMarcasMaximas);
                 ++desde) {
                partes << QStringLiteral("(SELECT %1 FROM `").arg(desde - primera) + filas[desde].tabla +
                              QStringLiteral("` WHERE ") + filas[desde].condicion + QLatin1Char(')');
                valores << filas[desde].valores;
            }
            // A read that takes no lock: one request, whatever this
            // connection ran before it.
            const RecordsetPtr rs = conexion.Execute(partes.join(QStringLiteral(" UNION ALL ")), valores);
            QSet<qsizetype> halladas;
            for (const QVector<QVariant> &fila : rs->Filas())
                halladas.insert(fila.value(0).toLongLong());
            if (halladas.size() < partes.size())
                return EstadoFilas::Cambiadas;
        }
    } catch (const ErrorVrd &) {
        return EstadoFilas::Desconocido;
    }
    return sinCambio;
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

void OlvidarApartadas()
{
    t_apartadas = Apartadas();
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

} // namespace vrd
