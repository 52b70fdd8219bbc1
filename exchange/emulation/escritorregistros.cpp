#include "exchange/emulation/escritorregistros.h"

#include "core/conexion.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "exchange/common/contextocorrida.h"

#include <algorithm>
#include <utility>

namespace vrd {

namespace {
const QString kPunto = QStringLiteral("vrd_registro");

QVariant NuloDe(int tipo)
{
    if (EsTipoEntero(tipo))
        return QVariant(QMetaType::fromType<qlonglong>());
    return QVariant(QMetaType::fromType<QString>());
}

// The connection is gone (lost, killed, server shut down): every later
// statement fails alike, so no row is to blame.
bool ConexionCaida(int codigoNativo)
{
    return codigoNativo == 2006 || codigoNativo == 2013 || codigoNativo == 1927 || codigoNativo == 1053;
}

// A failure no row is to blame for: the transaction or the connection is gone.
bool Perdida(const Conexion &con, const ErrorVrd &e)
{
    return con.TransaccionPerdida() || ConexionCaida(e.codigoNativo);
}
} // namespace

EscritorRegistros::EscritorRegistros(ContextoCorrida &contexto, OpcionesEscritor opciones)
    : m_ctx(contexto), m_op(opciones)
{
    if (m_op.tamanoTramo < 1)
        m_op.tamanoTramo = 1;
    m_ctx.FijarAntesDeLeer([this](const QStringList &tablas) { AntesDeLeer(tablas); });
}

EscritorRegistros::~EscritorRegistros()
{
    m_ctx.FijarAntesDeLeer({});
    try {
        Terminar();
    } catch (const ErrorVrd &) {
        // The connection is gone; nothing is left to keep.
        m_diferidas.clear();
        m_fallidas.clear();
    }
}

void EscritorRegistros::Abrir()
{
    Conexion &con = m_ctx.conexion();
    if (!con.EnTransaccion()) {
        con.BeginTrans();
        m_enTramo = 0;
        m_claves.clear();
    }
}

void EscritorRegistros::Terminar()
{
    Conexion &con = m_ctx.conexion();
    Vaciar();
    m_claves.clear();
    m_enTramo = 0;
    if (con.EnTransaccion())
        con.CommitTrans();
    Avisar();
}

void EscritorRegistros::Avisar()
{
    QList<qint64> marcas;
    const auto fallidas = std::exchange(m_fallidas, {});
    for (const auto &f : fallidas) {
        // As a record that failed on its own: the box once the chunk has ended.
        if (!m_op.silencioso)
            ManejarError(f.second.numero, f.second.descripcion, QStringLiteral("clsPrestacion"));
        marcas << f.first;
    }
    if (m_fallas)
        m_fallas(marcas);
}

void EscritorRegistros::AntesDeLeer(const QStringList &tablas)
{
    if (m_diferidas.isEmpty())
        return;
    bool nombrada = false;
    for (const Diferida &d : std::as_const(m_diferidas))
        for (const QString &t : tablas)
            nombrada = nombrada || d.tabla.compare(t, Qt::CaseInsensitive) == 0 ||
                       (!d.enlace.isEmpty() && d.enlace.compare(t, Qt::CaseInsensitive) == 0);
    // The rows go; what they failed waits for the commit.
    if (nombrada)
        Vaciar();
}

qsizetype EscritorRegistros::FinDeTanda(const QList<Diferida> &filas, const QList<qsizetype> &indices,
                                        qsizetype desde) const
{
    // Many alike rows to a statement, within the server's limit of bound
    // values and the smallest packet a server takes (kPesoSentencia); without
    // a strict mode each row alone (Vaciar).
    const qsizetype maximo = m_estricto ? 500 : 1;
    const Diferida &d0 = filas.at(indices.at(desde));
    const auto peso = [](const Diferida &d) { return PesoValores(d.valores) + PesoValores(d.valoresEnlace); };
    qsizetype total = peso(d0);
    qsizetype hasta = desde + 1;
    for (; hasta < indices.size() && hasta - desde < maximo; ++hasta) {
        const Diferida &d = filas.at(indices.at(hasta));
        if (d.tabla.compare(d0.tabla, Qt::CaseInsensitive) != 0 || d.enlace.compare(d0.enlace, Qt::CaseInsensitive) != 0 ||
            d.valores.size() != d0.valores.size() || d.valoresEnlace.size() != d0.valoresEnlace.size() ||
            (total += peso(d)) > kPesoSentencia)
            break;
    }
    return hasta;
}

void EscritorRegistros::Vaciar()
{
    if (m_diferidas.isEmpty())
        return;
    Conexion &con = m_ctx.conexion();
    // Without a strict mode the server stores a NULL meant for a NOT NULL
    // column of a multi-row statement as the column's empty value, where it
    // refuses the row alone: there each row goes alone (FinDeTanda).
    if (m_estricto < 0) {
        const RecordsetPtr rs = con.Execute(QStringLiteral("SELECT @@SESSION.sql_mode"));
        m_estricto = !rs->Eof() && rs->Fields(0).Texto().contains(QLatin1String("STRICT_"), Qt::CaseInsensitive);
    }
    const QList<Diferida> filas = std::exchange(m_diferidas, {});
    QStringList orden;
    QHash<QString, QList<qsizetype>> porTabla;
    QList<qsizetype> enlazadas;
    for (qsizetype i = 0; i < filas.size(); ++i) {
        if (!filas.at(i).columnaClave.isEmpty()) {
            enlazadas << i;
            continue;
        }
        const QString t = filas.at(i).tabla.toUpper();
        auto it = porTabla.find(t);
        if (it == porTabla.end()) {
            orden << t;
            it = porTabla.insert(t, {});
        }
        it->append(i);
    }
    // No row depends on a row of another table, so a table's rows in their
    // order meet what they would have met one by one.
    QList<qsizetype> refusadas;
    QHash<qsizetype, ErrorVrd> errores;
    // In file order, also when a later statement gives the chunk up.
    const auto anotar = [&] {
        std::sort(refusadas.begin(), refusadas.end());
        for (qsizetype i : std::as_const(refusadas))
            m_fallidas << qMakePair(filas.at(i).marca, errores.value(i));
    };
    try {
        for (const QString &t : std::as_const(orden)) {
            const QList<qsizetype> &indices = porTabla[t];
            for (qsizetype desde = 0; desde < indices.size();) {
                const qsizetype columnas = filas.at(indices.at(desde)).valores.size();
                const qsizetype hasta = FinDeTanda(filas, indices, desde);
                const QString &tabla = filas.at(indices.at(desde)).tabla;
                QVariantList ligados;
                ligados.reserve(columnas * (hasta - desde));
                for (qsizetype k = desde; k < hasta; ++k)
                    ligados << filas.at(indices.at(k)).valores;
                const auto refusar = [&](qsizetype k, const ErrorVrd &e) {
                    if (Perdida(con, e))
                        throw e;
                    if (m_op.silencioso && EsClaveDuplicada(e.codigoNativo))
                        return;
                    refusadas << indices.at(k);
                    errores.insert(indices.at(k), e);
                };
                try {
                    con.EjecutarDeUnaVez(Sentencia(tabla, columnas, hasta - desde), ligados);
                } catch (const ErrorVrd &e) {
                    if (hasta - desde == 1) {
                        refusar(desde, e);
                    } else {
                        if (Perdida(con, e))
                            throw;
                        // The server undid the whole statement: row by row tells
                        // which rows it refuses.
                        for (qsizetype k = desde; k < hasta; ++k) {
                            try {
                                con.EjecutarDeUnaVez(Sentencia(tabla, columnas, 1), filas.at(indices.at(k)).valores);
                            } catch (const ErrorVrd &e2) {
                                refusar(k, e2);
                            }
                        }
                    }
                }
                desde = hasta;
            }
        }
        if (!enlazadas.isEmpty())
            VaciarEnlazadas(filas, enlazadas, [&](qsizetype i, const ErrorVrd &e) {
                refusadas << i;
                errores.insert(i, e);
            });
    } catch (const ErrorVrd &) {
        anotar();
        throw;
    }
    anotar();
}

void EscritorRegistros::VaciarEnlazadas(const QList<Diferida> &filas, const QList<qsizetype> &indices,
                                        const std::function<void(qsizetype, const ErrorVrd &)> &refusar)
{
    Conexion &con = m_ctx.conexion();
    const QString lote = QStringLiteral("vrd_lote");
    const auto conClave = [](QVariantList v, qint32 clave) {
        v[0] = QVariant(qlonglong(clave));
        return v;
    };
    for (qsizetype desde = 0; desde < indices.size();) {
        const Diferida &d0 = filas.at(indices.at(desde));
        const QString llave = d0.tabla.toUpper();
        const qsizetype hasta = FinDeTanda(filas, indices, desde);
        m_clavesDeEnvio.insert(llave);
        if (m_enRegistro)
            m_envioEnRegistro = true;
        const qint32 primera = NuevaClave(d0.tabla, d0.columnaClave);
        m_claves[llave] = primera - 1;
        bool enviadas = false;
        if (hasta - desde > 1) {
            // All of them under consecutive keys, as when none is refused.
            QVariantList ligados, enlaces;
            for (qsizetype k = desde; k < hasta; ++k) {
                const qint32 clave = NuevaClave(d0.tabla, d0.columnaClave);
                ligados << conClave(filas.at(indices.at(k)).valores, clave);
                enlaces << conClave(filas.at(indices.at(k)).valoresEnlace, clave);
            }
            con.Ejecutar(QStringLiteral("SAVEPOINT ") + lote);
            try {
                con.EjecutarDeUnaVez(Sentencia(d0.tabla, d0.valores.size(), hasta - desde), ligados);
                con.EjecutarDeUnaVez(Sentencia(d0.enlace, d0.valoresEnlace.size(), hasta - desde), enlaces);
                enviadas = true;
            } catch (const ErrorVrd &e) {
                if (Perdida(con, e))
                    throw;
                con.Ejecutar(QStringLiteral("ROLLBACK TO SAVEPOINT ") + lote);
                m_claves[llave] = primera - 1;
            }
        }
        // One record at a time, as Registro writes them: a refused record
        // leaves its key to the next.
        for (qsizetype k = desde; k < hasta && !enviadas; ++k) {
            const Diferida &d = filas.at(indices.at(k));
            const qint32 clave = NuevaClave(d.tabla, d.columnaClave);
            con.Ejecutar(QStringLiteral("SAVEPOINT ") + lote);
            try {
                con.EjecutarDeUnaVez(Sentencia(d.tabla, d.valores.size(), 1), conClave(d.valores, clave));
            } catch (const ErrorVrd &e) {
                if (Perdida(con, e))
                    throw;
                m_claves[llave] = clave - 1;
                refusar(indices.at(k), e);
                continue;
            }
            try {
                con.EjecutarDeUnaVez(Sentencia(d.enlace, d.valoresEnlace.size(), 1), conClave(d.valoresEnlace, clave));
            } catch (const ErrorVrd &e) {
                if (Perdida(con, e))
                    throw;
                if (m_op.silencioso && EsClaveDuplicada(e.codigoNativo))
                    continue;
                // The row goes with its link.
                con.Ejecutar(QStringLiteral("ROLLBACK TO SAVEPOINT ") + lote);
                m_claves[llave] = clave - 1;
                refusar(indices.at(k), e);
            }
        }
        desde = hasta;
    }
}

void EscritorRegistros::RestaurarClaves(const QHash<QString, qint32> &antes)
{
    // Keys that waiting records took when sent inside the record stay taken.
    QHash<QString, qint32> claves = antes;
    if (m_envioEnRegistro) {
        for (const QString &t : std::as_const(m_clavesDeEnvio)) {
            const auto it = m_claves.constFind(t);
            if (it != m_claves.cend())
                claves[t] = *it;
            else
                claves.remove(t);
        }
    }
    m_claves = claves;
}

bool EscritorRegistros::DiferirConEnlace(const QString &tabla, const QString &columna, const QStringList &valores,
                                         const QString &tablaEnlace, const QStringList &valoresEnlace, qint64 marca)
{
    Q_ASSERT(!m_enRegistro);
    // The key itself is taken when the rows are sent, but the table's key
    // lock and maximum are taken here, at the chunk's first such record, as a
    // record written at once takes them: a lock another workstation holds
    // past the wait stops the run at this record, not at the chunk's end
    // after the later records were kept.
    Abrir();
    const QString llave = tabla.toUpper();
    if (!m_claves.contains(llave))
        m_claves.insert(llave, NuevaClave(tabla, columna) - 1);
    const QString clavePrevia = QStringLiteral("0"); // converts as the key will
    QVariantList fila, enlace;
    ErrorVrd error;
    if (!Convertir(tabla, QStringList{clavePrevia} + valores, fila, error) ||
        !Convertir(tablaEnlace, QStringList{clavePrevia} + valoresEnlace, enlace, error))
        return Registro([&] {
            const QString clave = QString::number(NuevaClave(tabla, columna));
            if (Insertar(tabla, QStringList{clave} + valores, true) != Escrito)
                return false;
            return Insertar(tablaEnlace, QStringList{clave} + valoresEnlace) != Fallido;
        });
    m_diferidas.append(Diferida{tabla, fila, marca, columna, tablaEnlace, enlace});
    m_ctx.AnotarEscritura(tabla);
    m_ctx.AnotarEscritura(tablaEnlace);
    if (++m_enTramo >= m_op.tamanoTramo)
        Terminar();
    return true;
}

bool EscritorRegistros::Diferir(const QString &tabla, const QStringList &valores, qint64 marca)
{
    Q_ASSERT(!m_enRegistro);
    QVariantList ligados;
    ErrorVrd error;
    if (!Convertir(tabla, valores, ligados, error))
        return Registro([&] { return Insertar(tabla, valores) != Fallido; }, true);
    Abrir();
    m_diferidas.append(Diferida{tabla, ligados, marca});
    m_ctx.AnotarEscritura(tabla);
    if (++m_enTramo >= m_op.tamanoTramo)
        Terminar();
    return true;
}

void EscritorRegistros::Conservar()
{
    try {
        Terminar();
    } catch (const ErrorVrd &) {
        try {
            Descartar();
        } catch (const ErrorVrd &) {
            // The connection is gone: so is what it held.
        }
    }
}

void EscritorRegistros::Descartar()
{
    Conexion &con = m_ctx.conexion();
    m_claves.clear();
    m_enTramo = 0;
    m_diferidas.clear();
    // The reads the run remembers may have seen the rows undone here.
    m_ctx.OlvidarLecturas();
    // Rows the server refused before the chunk was given up failed as they
    // would have one by one, where their failure came before the chunk's end.
    try {
        if (con.State() == Conexion::adStateOpen && con.EnTransaccion())
            con.RollbackTrans();
    } catch (const ErrorVrd &) {
        Avisar();
        throw;
    }
    Avisar();
}

bool EscritorRegistros::Registro(const std::function<bool()> &cuerpo, bool unaFila)
{
    Abrir();
    Conexion &con = m_ctx.conexion();
    const QHash<QString, qint32> clavesAntes = m_claves;
    m_enRegistro = true;
    m_envioEnRegistro = false;
    m_conPunto = false;
    m_unaFila = unaFila;
    m_filasRegistro = 0;
    m_hayError = false;
    bool ok = false;
    try {
        ok = cuerpo();
    } catch (...) {
        // The record that failed is undone; the chunk's earlier records are
        // the caller's to keep (Conservar) or drop.
        m_enRegistro = false;
        if (m_filasRegistro > 0)
            m_ctx.OlvidarLecturas();
        if (m_conPunto && con.State() == Conexion::adStateOpen && con.EnTransaccion() && !con.TransaccionPerdida()) {
            try {
                con.Ejecutar(QStringLiteral("ROLLBACK TO SAVEPOINT ") + kPunto);
            } catch (const ErrorVrd &) {
                Descartar();
            }
        }
        RestaurarClaves(clavesAntes);
        throw;
    }
    m_enRegistro = false;
    if (con.TransaccionPerdida())
        throw ErrorVrd{nroerror::ErrorNoEspecificado,
                       QStringLiteral("El servidor deshizo la transacción en curso de la importación")};
    if (!ok || m_hayError) {
        // A record that wrote nothing has nothing to undo: a refused
        // statement is undone by the server alone. The savepoint is set anew
        // by the next record, so it is never released.
        if (m_filasRegistro > 0)
            m_ctx.OlvidarLecturas();
        if (m_conPunto)
            con.Ejecutar(QStringLiteral("ROLLBACK TO SAVEPOINT ") + kPunto);
        RestaurarClaves(clavesAntes);
        ok = false;
    }
    if (m_hayError && !m_op.silencioso) {
        // Nothing waits on the user while the chunk holds its locks.
        Terminar();
        const ErrorVrd error = m_error;
        m_hayError = false;
        ManejarError(error.numero, error.descripcion, QStringLiteral("clsPrestacion"));
        return false;
    }
    m_hayError = false;
    if (++m_enTramo >= m_op.tamanoTramo)
        Terminar();
    return ok;
}

bool EscritorRegistros::Convertir(const QString &tabla, const QStringList &valores, QVariantList &ligados,
                                  ErrorVrd &error)
{
    const QVector<DefinicionCampo> campos = m_ctx.conexion().CamposDeTabla(tabla);
    const qsizetype n = valores.size();
    if (n > campos.size() || n == 0) {
        error = ErrorVrd{nroerror::ArgumentoInvalido,
                         QStringLiteral("%1 valores para las %2 columnas de %3").arg(n).arg(campos.size()).arg(tabla)};
        return false;
    }
    ligados.clear();
    ligados.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        const QString &v = valores.at(i);
        if (v == QLatin1String("null") || v == QLatin1String("NULL")) {
            ligados << NuloDe(campos.at(i).tipo);
            continue;
        }
        bool ok = false;
        const QVariant c = ConvertirTexto(v, campos.at(i).tipo, &ok);
        if (!ok) {
            error = ErrorVrd{nroerror::ConversionDatos,
                             QStringLiteral("El valor \"%1\" no se puede convertir al tipo de la columna %2")
                                 .arg(v.left(200), campos.at(i).nombre)};
            return false;
        }
        ligados << c;
    }
    return true;
}

const QString &EscritorRegistros::Sentencia(const QString &tabla, qsizetype columnas, qsizetype filas)
{
    const QString llave = tabla.toUpper() + QLatin1Char('/') + QString::number(columnas) + QLatin1Char('/') +
                          QString::number(filas);
    auto it = m_sentencias.find(llave);
    if (it == m_sentencias.end()) {
        const QVector<DefinicionCampo> campos = m_ctx.conexion().CamposDeTabla(tabla);
        QStringList nombres, marcas;
        for (qsizetype i = 0; i < columnas; ++i) {
            nombres << QLatin1Char('`') + campos.at(i).nombre + QLatin1Char('`');
            marcas << QStringLiteral("?");
        }
        const QString fila = QLatin1Char('(') + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
        QStringList valores;
        for (qsizetype i = 0; i < filas; ++i)
            valores << fila;
        it = m_sentencias.insert(llave, QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" (") +
                                            nombres.join(QStringLiteral(", ")) + QStringLiteral(") VALUES ") +
                                            valores.join(QStringLiteral(", ")));
    }
    return *it;
}

EscritorRegistros::Resultado EscritorRegistros::Insertar(const QString &tabla, const QStringList &valores, bool padre)
{
    Conexion &con = m_ctx.conexion();
    QVariantList ligados;
    ErrorVrd error;
    if (!Convertir(tabla, valores, ligados, error)) {
        m_hayError = true;
        m_error = error;
        return Fallido;
    }
    const QString &sentencia = Sentencia(tabla, ligados.size(), 1);
    // A statement the server refuses is undone by the server alone; the
    // record's savepoint, set before its first row, undoes its earlier rows.
    // A record of one row has no earlier rows to undo.
    if (!m_conPunto && !(m_unaFila && m_filasRegistro == 0)) {
        Q_ASSERT(m_filasRegistro == 0);
        // Waiting rows go before the savepoint: a read inside the record
        // would send them after it, and the record's failure undo them
        // unreported.
        Vaciar();
        con.Ejecutar(QStringLiteral("SAVEPOINT ") + kPunto);
        m_conPunto = true;
    }
    try {
        con.EjecutarDeUnaVez(sentencia, ligados);
        ++m_filasRegistro;
        m_ctx.AnotarEscritura(tabla);
        return Escrito;
    } catch (const ErrorVrd &e) {
        if (con.TransaccionPerdida())
            throw;
        if (m_op.silencioso && !padre && EsClaveDuplicada(e.codigoNativo))
            return Omitido;
        m_hayError = true;
        m_error = e;
        return Fallido;
    }
}

qint32 EscritorRegistros::NuevaClave(const QString &tabla, const QString &columna)
{
    const QString llave = tabla.toUpper();
    auto it = m_claves.find(llave);
    if (it != m_claves.end())
        return ++*it;
    Conexion &con = m_ctx.conexion();
    con.BloquearClave(tabla);
    // A locking read: the chunk's look-ups came before the lock, and a plain
    // read would answer from then, missing keys another workstation
    // committed while this one waited for the lock.
    RecordsetPtr rs =
        con.Execute(QStringLiteral("SELECT MAX(") + columna + QStringLiteral(") FROM ") + tabla + QStringLiteral(" FOR UPDATE"));
    const qint64 maximo = rs->Eof() ? 0 : rs->Fields(0).Entero();
    if (maximo >= std::numeric_limits<qint32>::max())
        throw ErrorVrd{nroerror::Desbordamiento,
                       QStringLiteral("Desbordamiento: la clave siguiente a %1 no cabe en 32 bits").arg(maximo)};
    const qint32 clave = qint32(maximo) + 1;
    m_claves.insert(llave, clave);
    return clave;
}

} // namespace vrd
