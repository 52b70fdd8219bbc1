#include "core/lecturapaginada.h"

#include "core/sentenciasdeunavez.h"

#include <QStringList>

#include <malloc.h>

namespace vrd {

namespace {

struct Texto {
    QString texto;
    QVariantList valores;
};

// A NULL of an order column is told with "<=> NULL", never "IS NULL": on a
// DATE or DATETIME column declared NOT NULL the server answers "IS NULL" true
// for a zero date too (and, read through an outer join, for both), while it
// sorts zero dates as the earliest date, not as NULL. A page that ended on a
// zero date, descending, would then match its own rows again and the list
// would never end. "<=> NULL" is true for a true NULL alone, and the server
// reads it as the same index range as "IS NULL".
QString EsNulo(const QString &columna)
{
    return columna + QStringLiteral(" <=> NULL");
}

// After the value v of one order column: false (no text) when nothing sorts
// after it.
bool Despues(const ClaveOrden &k, const QVariant &v, Texto *t)
{
    if (v.isNull()) {
        if (k.descendente)
            return false;                                      // NULL sorts last
        t->texto = k.columna + QStringLiteral(" IS NOT NULL"); // a zero date too, which sorts after NULL
        return true;
    }
    t->texto = k.descendente ? QStringLiteral("(%1 < ? OR %2)").arg(k.columna, EsNulo(k.columna))
                             : k.columna + QStringLiteral(" > ?");
    t->valores = {v};
    return true;
}

// A NULL is matched with "<=>": with "IS NULL" the server does not take the
// column as fixed and sorts the rest of the NULL group for every page (and
// would take the zero dates of a NOT NULL date column for NULL, see EsNulo).
Texto Igual(const ClaveOrden &k, const QVariant &v)
{
    if (v.isNull())
        return {EsNulo(k.columna), {}};
    return {k.columna + QStringLiteral(" = ?"), {v}};
}

// The rows after the last one read, as one condition:
//   a >= ? AND ((a > ?) OR (a = ? AND b > ?) OR (a = ? AND b = ? AND c > ?))
// The leading bound repeats the first column's range on its own, so that the
// optimizer starts the index range there even where it does not see through
// the disjunction. ">" becomes "<" for a descending column. Empty text with
// nothing after the last row.
Texto Siguientes(const QList<ClaveOrden> &orden, const QVariantList &ultima)
{
    Texto r;
    QStringList terminos;
    for (int i = 0; i < orden.size(); ++i) {
        Texto despues;
        if (!Despues(orden[i], ultima[i], &despues))
            continue;
        QStringList partes;
        for (int j = 0; j < i; ++j) {
            const Texto igual = Igual(orden[j], ultima[j]);
            partes << igual.texto;
            r.valores << igual.valores;
        }
        partes << despues.texto;
        r.valores << despues.valores;
        terminos << (partes.size() == 1 ? partes[0]
                                        : QLatin1Char('(') + partes.join(QStringLiteral(" AND ")) + QLatin1Char(')'));
    }
    if (terminos.isEmpty())
        return {};
    const ClaveOrden &a = orden[0];
    const QVariant &v = ultima[0];
    QString cota;
    QVariantList valoresCota;
    if (!v.isNull()) {
        cota = a.descendente ? QStringLiteral("(%1 <= ? OR %2)").arg(a.columna, EsNulo(a.columna))
                             : a.columna + QStringLiteral(" >= ?");
        valoresCota = {v};
    } else if (a.descendente) {
        cota = EsNulo(a.columna);
    }
    r.texto = QLatin1Char('(') + terminos.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    if (!cota.isEmpty()) {
        r.texto = cota + QStringLiteral(" AND ") + r.texto;
        r.valores = valoresCota + r.valores;
    }
    return r;
}

// The value of an order column to bind for the next page. A zero date, or
// one with a zero month or day, reads as no valid date, which would bind as
// NULL or as another date and move the position: it goes back as the text
// the server wrote, which the server compares as the date it is.
QVariant ValorDeClave(const LectorFilas &lector, int i)
{
    const QVariant v = lector.Fields(i).variant();
    if ((v.typeId() == QMetaType::QDate && !v.toDate().isValid()) ||
        (v.typeId() == QMetaType::QDateTime && !v.toDateTime().isValid()))
        return QString::fromLatin1(lector.TextoDelServidor(i));
    return v;
}

} // namespace

namespace {
int g_paginaListas = 500;
} // namespace

void ConservarMemoriaDeListas()
{
    // Up to 256 MB free at the top of the heap stay with the program.
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
}

int PaginaListas()
{
    return g_paginaListas;
}

void FijarPaginaListas(int filas)
{
    g_paginaListas = qMax(1, filas);
}

LecturaPaginada::LecturaPaginada(ConsultaPaginada consulta, int pagina)
    : m_consulta(std::move(consulta)), m_pagina(pagina > 0 ? pagina : PaginaListas())
{
}

SentenciaEnviada LecturaPaginada::SentenciaSiguiente(bool todo, int filas) const
{
    const int limite = todo ? 0 : (filas > 0 ? filas : m_pagina);
    if (m_ultima.isEmpty())
        return Sentencia({}, {}, limite, !todo);
    const Texto siguientes = Siguientes(m_consulta.orden, m_ultima);
    return Sentencia(siguientes.texto, siguientes.valores, limite, !todo);
}

SentenciaEnviada LecturaPaginada::Sentencia(const QString &posicion, const QVariantList &valores, int limite,
                                            bool conClaves) const
{
    SentenciaEnviada s;
    QStringList columnas, orden;
    for (const ClaveOrden &k : m_consulta.orden) {
        columnas << k.columna;
        if (!k.delRecorrido)
            orden << (k.descendente ? k.columna + QStringLiteral(" DESC") : k.columna);
    }
    const bool conLimite = limite > 0 && !m_consulta.orden.isEmpty();
    // A page found by its keys first, then read whole (see porClave).
    const bool porClave = conClaves && conLimite && !m_consulta.porClave.recorrido.isEmpty();
    // The rows must come in the index's order: a join buffer would give that
    // order up, and the server would then sort the whole rest of the result
    // for every page.
    s.texto = m_consulta.orden.isEmpty() ? QStringLiteral("SELECT ")
                                         : QStringLiteral("SET STATEMENT join_cache_level = 0 FOR SELECT ");
    s.texto += m_consulta.campos;
    if (conClaves && !columnas.isEmpty())
        s.texto += QStringLiteral(", ") + columnas.join(QStringLiteral(", "));
    QString texto; // the FROM text and what follows it, of the page or of its keys
    const QString &tablas = porClave ? m_consulta.porClave.recorrido : m_consulta.tablas;
    if (!tablas.isEmpty())
        texto += QStringLiteral(" FROM ") + tablas;
    QStringList condiciones;
    if (!m_consulta.condicion.trimmed().isEmpty()) {
        condiciones << QLatin1Char('(') + m_consulta.condicion + QLatin1Char(')');
        s.parametros = m_consulta.parametros;
    }
    if (!posicion.isEmpty()) {
        condiciones << posicion;
        s.parametros << valores;
    }
    if (!condiciones.isEmpty())
        texto += QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND "));
    const QString ordenado = orden.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + orden.join(QStringLiteral(", "));
    texto += ordenado;
    if (conLimite) {
        texto += QStringLiteral(" LIMIT ?");
        s.parametros << limite;
    }
    if (!porClave) {
        s.texto += texto;
        return s;
    }
    // The keys of the page, numbered, and its rows read by them: a NULL of an
    // order column matches its own row too (see EsNulo).
    QStringList claves, union_;
    for (int i = 0; i < columnas.size(); ++i) {
        claves << QStringLiteral("%1 AS k%2").arg(columnas[i]).arg(i);
        union_ << QStringLiteral("%1 <=> K.k%2").arg(columnas[i]).arg(i);
    }
    s.texto += QStringLiteral(" FROM (SELECT ") + claves.join(QStringLiteral(", ")) + texto +
               QStringLiteral(") AS K STRAIGHT_JOIN ") + m_consulta.porClave.filas + QStringLiteral(" WHERE ") +
               union_.join(QStringLiteral(" AND ")) + ordenado;
    return s;
}

int LecturaPaginada::Leer(Conexion &conexion, const std::function<void(const LectorFilas &)> &porFila, bool todo,
                          int filas)
{
    if (m_terminada)
        return 0;
    const int claves = int(m_consulta.orden.size());
    if (claves == 0)
        todo = true; // without an order there is no position to go on from
    if (!m_ultima.isEmpty() && Siguientes(m_consulta.orden, m_ultima).texto.isEmpty()) {
        m_terminada = true; // the last row read sorts after every other
        return 0;
    }
    const int limite = filas > 0 ? filas : m_pagina;
    int n = 0;
    QVariantList ultima(claves);
    // With empates, every field of each row of the page: the rest of the last
    // key's group is told from them (equal keys in the server's terms, letter
    // case aside, are not equal values here).
    QList<QVariantList> pagina;
    auto campos = [](const LectorFilas &f) {
        QVariantList v;
        v.reserve(f.FieldCount());
        for (int i = 0; i < f.FieldCount(); ++i)
            v << f.Fields(i).variant();
        return v;
    };
    // A page walks the list's index, read alone only by a statement
    // prepared anew (see SentenciasDeUnaVez).
    const SentenciasDeUnaVez deUnaVez;
    {
        const SentenciaEnviada s = SentenciaSiguiente(todo, limite);
        LectorFilas lector(conexion, s.texto, s.parametros);
        const int primera = lector.FieldCount() - claves;
        while (lector.Siguiente()) {
            porFila(lector);
            ++n;
            // Read to the end, no page follows and no group is left to
            // finish: neither the position nor copies are kept.
            if (todo)
                continue;
            for (int i = 0; i < claves; ++i)
                ultima[i] = ValorDeClave(lector, primera + i);
            if (m_consulta.empates)
                pagina << campos(lector);
        }
    }
    if (m_consulta.empates && !todo && n >= limite) {
        // The rest of the last key's group, under the same condition.
        QStringList iguales;
        QVariantList valores;
        for (int i = 0; i < claves; ++i) {
            const Texto igual = Igual(m_consulta.orden[i], ultima[i]);
            iguales << igual.texto;
            valores << igual.valores;
        }
        const SentenciaEnviada s = Sentencia(iguales.join(QStringLiteral(" AND ")), valores, 0);
        LectorFilas resto(conexion, s.texto, s.parametros);
        while (resto.Siguiente()) {
            const qsizetype leida = pagina.indexOf(campos(resto));
            if (leida >= 0) {
                pagina.removeAt(leida);
                continue;
            }
            porFila(resto);
            ++n;
        }
    }
    // Only a page read whole moves the position: after a failure above the
    // same page is asked again.
    if (n > 0 && !todo)
        m_ultima = std::move(ultima);
    m_leidas += n;
    if (todo || n < limite)
        m_terminada = true;
    return n;
}

qint64 LecturaPaginada::Contar(Conexion &conexion) const
{
    QString sql = QStringLiteral("SELECT COUNT(*)");
    // The walk by keys has the statement's inner joins alone, which are all
    // that decide whether a row counts.
    const QString &tablas = m_consulta.porClave.recorrido.isEmpty() ? m_consulta.tablas : m_consulta.porClave.recorrido;
    if (!tablas.isEmpty())
        sql += QStringLiteral(" FROM ") + tablas;
    if (!m_consulta.condicion.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + m_consulta.condicion;
    const SentenciasDeUnaVez deUnaVez;
    LectorFilas lector(conexion, sql, m_consulta.parametros);
    return lector.Siguiente() ? lector.Fields(0).Entero() : 0;
}

} // namespace vrd
