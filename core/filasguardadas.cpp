#include "core/filasguardadas.h"

#include "core/sentenciasdeunavez.h"

#include <QRegularExpression>

#include <algorithm>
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

// What says nothing of a record as its window saved it: the rows every
// record of a beneficiary shares (its person, its pairs), which the
// beneficiary's window and the roll import rewrite; and the columns that
// other saves rewrite in a record's own row (a stay's day count and
// discharge, which each area's save recomputes; an account's sign-in state).
// An empty list: the whole table.
bool EsAjena(const QString &tabla, const QString &columna)
{
    static const QHash<QString, QStringList> ajenas{
        {QStringLiteral("persona"), {}},
        {QStringLiteral("afiliado"), {}},
        {QStringLiteral("beneficio"), {}},
        {QStringLiteral("internacion"),
         {QStringLiteral("f_fecha_egreso"), QStringLiteral("d_hora_egreso"), QStringLiteral("id_tipo_egreso"),
          QStringLiteral("m_autopsia"), QStringLiteral("n_dias_uti"), QStringLiteral("n_dias_uce"),
          QStringLiteral("n_dias_piso"), QStringLiteral("n_dias_guardia")}},
        {QStringLiteral("usuariosvordanes"),
         {QStringLiteral("da_fechaprimerlog"), QStringLiteral("da_fechaultimolog"), QStringLiteral("ni_cantlogs"),
          QStringLiteral("ni_conectado"), QStringLiteral("vch_nroip"), QStringLiteral("ni_estado")}},
    };
    const auto it = ajenas.constFind(tabla.toLower());
    return it != ajenas.constEnd() && (it->isEmpty() || columna.isEmpty() || it->contains(columna.toLower()));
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

} // namespace

QList<FilaGuardada> FilasGuardadas(const QList<SentenciaEnviada> &escritas)
{
    QList<Fila> filas;
    QStringList temporales; // the save's own session tables: gone with the session
    for (const SentenciaEnviada &s : escritas) {
        const std::optional<QList<Pieza>> piezas = Piezas(s.texto);
        if (!piezas || piezas->isEmpty()) {
            // Read whole or not at all: a change nothing tells the reach of
            // leaves nothing to be held against.
            filas.clear();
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
            // CREATE TEMPORARY TABLE [IF NOT EXISTS] t: it hides a table of
            // that name from now on.
            Olvidar(&filas, *piezas);
            for (const Pieza &p : *piezas)
                if (EsIdentificador(p))
                    temporales << p.texto;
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

EstadoFilas FilasSiguen(Conexion &conexion, const QList<FilaGuardada> &filas)
{
    // The server takes at most 65535 "?" in one statement.
    constexpr qsizetype kMarcasMaximas = 65535;
    // Statements made for this one read: the connection keeps none of them.
    const SentenciasDeUnaVez unaVez;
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
    return EstadoFilas::Siguen;
}

} // namespace vrd
