#include "exchange/emulation/escritorregistros.h"

#include "core/conexion.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "exchange/common/contextocorrida.h"

#include <QHash>
#include <QRegularExpression>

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

// A failure no row is to blame for: the transaction or the connection is gone
// (lost, killed, server shutting down), so every later statement fails alike.
bool Perdida(const Conexion &con, const ErrorVrd &e)
{
    return con.TransaccionPerdida() || EsConexionPerdida(e.codigoNativo);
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
    // A failure of another kind left a chunk unchecked: its rows are not kept.
    if (m_optimista) {
        DescartarOptimista();
        return;
    }
    try {
        Terminar();
    } catch (const ErrorVrd &) {
        // The connection is gone; nothing is left to keep.
        m_diferidas.clear();
        m_fallidas.clear();
    }
}

void EscritorRegistros::SeguirSesion()
{
    const quint64 sesion = m_ctx.conexion().Sesion();
    if (sesion == m_sesion)
        return;
    // A new session: what the old one held (the copies, its mode) is gone.
    m_sesion = sesion;
    m_sombras.clear();
    m_sombrasConFilas.clear();
    m_sombrasVaciadas.clear();
    m_estricto = -1;
}

void EscritorRegistros::Abrir()
{
    Conexion &con = m_ctx.conexion();
    SeguirSesion();
    if (!con.EnTransaccion()) {
        con.BeginTrans(Conexion::Aislamiento::DelServidor, IniciarTestigo(con));
        m_enTramo = 0;
        m_claves.clear();
        m_lineas.clear();
    }
}

void EscritorRegistros::AnotarLinea()
{
    const qint64 linea = m_lineaActual ? m_lineaActual() : 0;
    if (linea <= 0)
        return;
    // Kept in the file's order, each once: a line refused in between was
    // never sent and is not among them.
    const auto donde = std::lower_bound(m_lineas.begin(), m_lineas.end(), linea);
    if (donde == m_lineas.end() || *donde != linea)
        m_lineas.insert(donde, linea);
}

void EscritorRegistros::Terminar()
{
    // Only the chunk's check ends an optimistic chunk: a box or a pause
    // before it works the chunk again one record at a time.
    if (m_optimista)
        throw RepetirTanda{};
    Conexion &con = m_ctx.conexion();
    Vaciar();
    m_claves.clear();
    m_enTramo = 0;
    // A COMMIT whose answer was lost is found out by the witness: a chunk
    // stored goes on as committed, never failed nor written twice.
    if (con.EnTransaccion()) {
        bool incierto = false;
        try {
            ConfirmarConTestigo(con, [&] { con.CommitTrans(); }, QStringLiteral("clsPrestacion"), &incierto);
        } catch (const ErrorVrd &e) {
            // The witness answered (not stored) or was left unknown; any
            // other failure of the COMMIT is the run's error.
            if (!(incierto || EsConexionPerdida(e.codigoNativo)) || !m_detenida || m_lineas.isEmpty())
                throw;
            // Not stored, or not known (the workstation's next save learns
            // it): the rows the server refused are told first, then the
            // chunk's lines.
            Avisar();
            m_detenida(m_lineas, DetencionSinConfirmar(incierto));
            throw;
        }
        SeguirSesion();
    }
    Avisar();
}

void EscritorRegistros::Avisar()
{
    QList<qint64> marcas;
    const auto fallidas = std::exchange(m_fallidas, {});
    m_causasFallidas.clear();
    m_duplicadas.clear();
    for (const auto &f : fallidas) {
        m_causasFallidas.insert(f.first, f.second.descripcion);
        // A stored key is a record that exists: the run names it, no box.
        // Any other refusal as a record that failed on its own: the box once
        // the chunk has ended.
        if (EsClaveDuplicada(f.second.codigoNativo))
            m_duplicadas.insert(f.first);
        else if (!m_op.silencioso)
            ManejarError(f.second.numero, f.second.descripcion, QStringLiteral("clsPrestacion"));
        marcas << f.first;
    }
    if (m_fallas)
        m_fallas(marcas);
}

void EscritorRegistros::AntesDeLeer(const QStringList &tablas)
{
    if (m_diferidas.isEmpty() || m_optimista)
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
        if (d.tabla.compare(d0.tabla, Qt::CaseInsensitive) != 0 ||
            d.enlace.compare(d0.enlace, Qt::CaseInsensitive) != 0 || d.valores.size() != d0.valores.size() ||
            d.valoresEnlace.size() != d0.valoresEnlace.size() || (total += peso(d)) > kPesoSentencia)
            break;
    }
    return hasta;
}

void EscritorRegistros::Vaciar(const QSet<QString> *soloTablas)
{
    if (m_diferidas.isEmpty())
        return;
    Conexion &con = m_ctx.conexion();
    // Without a strict mode the server stores a NULL meant for a NOT NULL
    // column of a multi-row statement as the column's empty value, where it
    // refuses the row alone: there each row goes alone (FinDeTanda).
    if (m_estricto < 0) {
        const ContextoCorrida::LecturaPropia propia(m_ctx); // the session's setting, no table's rows
        const RecordsetPtr rs = con.Execute(QStringLiteral("SELECT @@SESSION.sql_mode"));
        m_estricto = !rs->Eof() && rs->Fields(0).Texto().contains(QLatin1String("STRICT_"), Qt::CaseInsensitive);
    }
    QList<Diferida> filas;
    if (!soloTablas) {
        filas = std::exchange(m_diferidas, {});
    } else {
        // Only the rows of the named tables go; the others keep waiting in order.
        QList<Diferida> quedan;
        for (Diferida &d : m_diferidas) {
            if (soloTablas->contains(d.tabla.toUpper()) ||
                (!d.enlace.isEmpty() && soloTablas->contains(d.enlace.toUpper())))
                filas << std::move(d);
            else
                quedan << std::move(d);
        }
        m_diferidas = std::move(quedan);
        if (filas.isEmpty())
            return;
    }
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
    if (m_optimista)
        ++m_envio;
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
                    refusadas << indices.at(k);
                    errores.insert(indices.at(k), e);
                };
                const QString llave = tabla.toUpper();
                const bool verificada = m_optimista && m_verificadas.contains(llave);
                bool deRegistro = false;
                for (qsizetype k = desde; k < hasta; ++k)
                    deRegistro = deRegistro || filas.at(indices.at(k)).deRegistro;
                if (m_optimista)
                    m_envioDe.insert(llave, m_envio);
                try {
                    con.Ejecutar(Sentencia(tabla, columnas, hasta - desde), ligados);
                    if (verificada) {
                        // The copy that tells the chunk's rows apart, each with its place.
                        QVariantList copia;
                        copia.reserve(ligados.size() + (hasta - desde));
                        for (qsizetype k = desde; k < hasta; ++k)
                            copia << filas.at(indices.at(k)).valores << QVariant(filas.at(indices.at(k)).orden)
                                  << QVariant(m_envio);
                        con.Ejecutar(Sentencia(tabla, columnas, hasta - desde, true), copia);
                        m_sombrasConFilas.insert(tabla);
                    }
                } catch (const ErrorVrd &e) {
                    // A refused row of a record, or of a table the chunk's
                    // reads are checked against, leaves the chunk unlike the
                    // records one by one: it is worked again.
                    if (m_optimista && (verificada || deRegistro))
                        throw RepetirTanda{};
                    if (hasta - desde == 1) {
                        refusar(desde, e);
                    } else {
                        if (Perdida(con, e))
                            throw;
                        // The server undid the whole statement: row by row tells
                        // which rows it refuses.
                        for (qsizetype k = desde; k < hasta; ++k) {
                            try {
                                con.Ejecutar(Sentencia(tabla, columnas, 1), filas.at(indices.at(k)).valores);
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
        if (m_optimista) {
            if (m_verificadas.contains(llave) || m_verificadas.contains(d0.enlace.toUpper()))
                throw RepetirTanda{};
            m_envioDe.insert(llave, m_envio);
            m_envioDe.insert(d0.enlace.toUpper(), m_envio);
        }
        m_clavesDeEnvio.insert(llave);
        if (m_enRegistro)
            m_envioEnRegistro = true;
        if (!m_claves.contains(llave))
            m_claves.insert(llave, LeerMaximo(d0.tabla, d0.columnaClave));
        const qint64 primera = m_claves.value(llave) + 1;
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
                con.Ejecutar(Sentencia(d0.tabla, d0.valores.size(), hasta - desde), ligados);
                con.Ejecutar(Sentencia(d0.enlace, d0.valoresEnlace.size(), hasta - desde), enlaces);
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
                con.Ejecutar(Sentencia(d.tabla, d.valores.size(), 1), conClave(d.valores, clave));
            } catch (const ErrorVrd &e) {
                if (Perdida(con, e))
                    throw;
                m_claves[llave] = clave - 1;
                refusar(indices.at(k), e);
                continue;
            }
            try {
                con.Ejecutar(Sentencia(d.enlace, d.valoresEnlace.size(), 1), conClave(d.valoresEnlace, clave));
            } catch (const ErrorVrd &e) {
                if (Perdida(con, e))
                    throw;
                // The row goes with its link.
                con.Ejecutar(QStringLiteral("ROLLBACK TO SAVEPOINT ") + lote);
                m_claves[llave] = clave - 1;
                refusar(indices.at(k), e);
            }
        }
        desde = hasta;
    }
}

void EscritorRegistros::RestaurarClaves(const QHash<QString, qint64> &antes)
{
    // Keys that waiting records took when sent inside the record stay taken.
    QHash<QString, qint64> claves = antes;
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
        m_claves.insert(llave, LeerMaximo(tabla, columna));
    const QString clavePrevia = QStringLiteral("0"); // converts as the key will
    QVariantList fila, enlace;
    ErrorVrd error;
    if (!Convertir(tabla, QStringList{clavePrevia} + valores, fila, error) ||
        !Convertir(tablaEnlace, QStringList{clavePrevia} + valoresEnlace, enlace, error))
        return Registro([&] {
            const QString clave = QString::number(NuevaClave(tabla, columna));
            if (Insertar(tabla, QStringList{clave} + valores) != Escrito)
                return false;
            return Insertar(tablaEnlace, QStringList{clave} + valoresEnlace) != Fallido;
        });
    Encolar(Diferida{tabla, fila, marca, columna, tablaEnlace, enlace});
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
    Encolar(Diferida{tabla, ligados, marca});
    return true;
}

void EscritorRegistros::Encolar(Diferida d)
{
    AnotarLinea();
    if (m_optimista)
        AnotarFila(d);
    m_ctx.AnotarEscritura(d.tabla);
    if (!d.enlace.isEmpty())
        m_ctx.AnotarEscritura(d.enlace);
    m_diferidas.append(std::move(d));
    // A chunk's rows wait for its check; otherwise a full batch commits.
    if (!m_optimista && ++m_enTramo >= m_op.tamanoTramo)
        Terminar();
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
    if (m_optimista) {
        // The record's rows wait with the chunk's; nothing to undo on the server.
        const QHash<QString, qint64> clavesAntes = m_claves;
        m_enRegistro = true;
        m_envioEnRegistro = false;
        m_capturadas.clear();
        m_filasRegistro = 0;
        m_hayError = false;
        m_duplicado = false;
        m_causa.clear();
        bool ok = false;
        try {
            ok = cuerpo();
        } catch (...) {
            m_enRegistro = false;
            m_capturadas.clear();
            RestaurarClaves(clavesAntes);
            throw;
        }
        m_enRegistro = false;
        const bool fallo = std::exchange(m_hayError, false);
        if (fallo)
            m_causa = m_error.descripcion;
        if (!ok || fallo) {
            // Reads after its first row met a row the chunk never sends.
            if (!m_capturadas.isEmpty())
                throw RepetirTanda{};
            RestaurarClaves(clavesAntes);
            return false;
        }
        for (Diferida &d : m_capturadas)
            m_diferidas.append(std::move(d));
        m_capturadas.clear();
        AnotarLinea();
        return true;
    }
    Conexion &con = m_ctx.conexion();
    const QHash<QString, qint64> clavesAntes = m_claves;
    m_enRegistro = true;
    m_envioEnRegistro = false;
    m_conPunto = false;
    m_unaFila = unaFila;
    m_filasRegistro = 0;
    m_hayError = false;
    m_errorDeDato = false;
    m_duplicado = false;
    m_causa.clear();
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
    if (m_hayError) {
        m_causa = m_error.descripcion;
        m_duplicado = EsClaveDuplicada(m_error.codigoNativo);
    }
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
    if (m_hayError && EsSinLugarParaSentencias(m_error)) {
        // Other workstations' statements took the server's room past the
        // wait: no fault of the record. The chunk keeps the records before
        // it, no lock is held while the clerk reads the runner's retry box,
        // and the record is written again or the run stops on it.
        const ErrorVrd error = m_error;
        m_hayError = false;
        Terminar();
        if (!PreguntarReintentoSinLugar(error, QStringLiteral("clsPrestacion")))
            throw error;
        return Registro(cuerpo, unaFila);
    }
    // A key already stored is a record that exists: its stage names it, with
    // no box in any mode.
    if (m_hayError && !m_errorDeDato && !m_duplicado && !m_op.silencioso) {
        // Nothing waits on the user while the chunk holds its locks.
        Terminar();
        const ErrorVrd error = m_error;
        m_hayError = false;
        ManejarError(error.numero, error.descripcion, QStringLiteral("clsPrestacion"));
        return false;
    }
    m_hayError = false;
    if (ok)
        AnotarLinea();
    if (++m_enTramo >= m_op.tamanoTramo)
        Terminar();
    return ok;
}

namespace {
bool MasLargo(const QString &texto, qsizetype largo)
{
    qsizetype n = texto.size();
    while (n > largo && texto.at(n - 1) == QLatin1Char(' '))
        --n;
    return n > largo;
}
} // namespace

bool EscritorRegistros::Convertir(const QString &tabla, const QStringList &valores, QVariantList &ligados,
                                  ErrorVrd &error)
{
    // Values go to the program's columns of the table by name: a column the
    // institute added anywhere, or two it swapped, move nothing.
    const qsizetype n = valores.size();
    QVector<DefinicionCampo> campos;
    try {
        campos = CamposEscritos(m_ctx.conexion(), tabla, n);
    } catch (const ErrorVrd &e) {
        // A column gone from the table, named with it: the record's refusal.
        if (e.codigoNativo != 1054 || m_ctx.conexion().TransaccionPerdida())
            throw;
        error = e;
        return false;
    }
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
        const QVariant c = ConvertirTexto(v, campos.at(i), &ok);
        if (!ok) {
            error = ErrorVrd{nroerror::ConversionDatos, TextoNoConvierte(v, campos.at(i))};
            return false;
        }
        // The server would refuse it (trailing blanks aside) with this text;
        // far longer, the value would not even reach it whole and would cost
        // the run its connection: never sent, the same error shown. Only a
        // column of characters counts them: a decimal's digits were judged
        // against its precision and scale above.
        if (EsTipoTexto(campos.at(i).tipo) && campos.at(i).tamano > 0 && MasLargo(c.toString(), campos.at(i).tamano)) {
            constexpr int kDemasiadoLargo = 1406;
            error = ErrorVrd{NumeroErrorDesdeServidor(kDemasiadoLargo),
                             QStringLiteral("[MariaDB %1] Data too long for column '%2' at row 1")
                                 .arg(kDemasiadoLargo)
                                 .arg(campos.at(i).nombre)};
            return false;
        }
        ligados << c;
    }
    return true;
}

QString EscritorRegistros::Sentencia(const QString &tabla, qsizetype columnas, qsizetype filas, bool copia)
{
    const QString llave = (copia ? QStringLiteral("~") : QString()) + tabla.toUpper() + QLatin1Char('/') +
                          QString::number(columnas) + QLatin1Char('/') + QString::number(filas);
    auto it = m_sentencias.find(llave);
    if (it == m_sentencias.end()) {
        // One text per table and number of rows: a long run meets hundreds
        // of them, each of some kilobytes; they are made again when needed.
        constexpr qsizetype kSentencias = 64;
        if (m_sentencias.size() >= kSentencias)
            m_sentencias.clear();
        // The copy of an optimistic chunk's verified table also keeps each
        // row's place and send.
        const QString nombres = ListaDeColumnas(CamposEscritos(m_ctx.conexion(), tabla, columnas)) +
                                (copia ? QStringLiteral(", vrd_orden, vrd_envio") : QString());
        const QString fila = QLatin1Char('(') + MarcasLigadas(columnas + (copia ? 2 : 0)) + QLatin1Char(')');
        QStringList valores;
        for (qsizetype i = 0; i < filas; ++i)
            valores << fila;
        it = m_sentencias.insert(llave, QStringLiteral("INSERT INTO ") +
                                            (copia ? QStringLiteral("vrd_sombra_") : QString()) + tabla +
                                            QStringLiteral(" (") + nombres + QStringLiteral(") VALUES ") +
                                            valores.join(QStringLiteral(", ")));
    }
    return *it;
}

EscritorRegistros::Resultado EscritorRegistros::Insertar(const QString &tabla, const QStringList &valores)
{
    Conexion &con = m_ctx.conexion();
    QVariantList ligados;
    ErrorVrd error;
    if (m_optimista) {
        // A value that does not convert fails its record at once, as one
        // by one; one the server would refuse with a box is not refused
        // while the chunk waits.
        if (!Convertir(tabla, valores, ligados, error)) {
            if (error.numero != nroerror::ConversionDatos)
                throw RepetirTanda{};
            m_hayError = true;
            m_error = error;
            return Fallido;
        }
        Diferida d{tabla, ligados, -1};
        d.deRegistro = true;
        AnotarFila(d);
        m_capturadas << d;
        ++m_filasRegistro;
        return Escrito;
    }
    if (!Convertir(tabla, valores, ligados, error)) {
        // A value the column cannot hold never reaches the server: the
        // line's own fault, refused in the log by its stage, with no box for
        // a database error that did not happen. A text too long is refused
        // as the server would have refused it, with its box.
        m_hayError = true;
        m_error = error;
        m_errorDeDato = error.numero == nroerror::ConversionDatos;
        return Fallido;
    }
    const QString sentencia = Sentencia(tabla, ligados.size(), 1);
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
        con.Ejecutar(sentencia, ligados);
        ++m_filasRegistro;
        m_ctx.AnotarEscritura(tabla);
        return Escrito;
    } catch (const ErrorVrd &e) {
        if (con.TransaccionPerdida())
            throw;
        m_hayError = true;
        m_error = e;
        return Fallido;
    }
}

namespace {
// The key rows a chunk takes when it first needs a table's key, in the order
// the windows take them: a provider's or a network's CUIT key before the
// table's own (a chunk that held the provider key and then asked for the CUIT
// key would deadlock with a window saving a provider). A row the chunk holds
// already is not asked for again.
QStringList ClavesEnOrden(const QString &tabla)
{
    const QString llave = tabla.toUpper();
    if (llave == QLatin1String("PRESTADOR") || llave == QLatin1String("RED"))
        return {QStringLiteral("CUIT"), tabla};
    return {tabla};
}
} // namespace

qint32 EscritorRegistros::NuevaClave(const QString &tabla, const QString &columna)
{
    const QString llave = tabla.toUpper();
    auto it = m_claves.find(llave);
    if (it == m_claves.end())
        it = m_claves.insert(llave, LeerMaximo(tabla, columna));
    // Every key column is a signed 32-bit INT: a key past it is never
    // written, wrapped or cut; the run ends on it.
    if (*it >= std::numeric_limits<qint32>::max())
        throw ErrorVrd{nroerror::Desbordamiento,
                       QStringLiteral("Desbordamiento: la clave siguiente a %1 de %2.%3 pasa el rango de la columna")
                           .arg(*it)
                           .arg(tabla, columna)};
    return qint32(++*it);
}

qint64 EscritorRegistros::LeerMaximo(const QString &tabla, const QString &columna)
{
    Conexion &con = m_ctx.conexion();
    // Taken under the key lock, never checked against the chunk's rows.
    ContextoCorrida::LecturaPropia propia(m_ctx);
    // The maximum is a locking read, in the key's own request: the chunk's
    // look-ups came before the lock, and a plain read would answer from
    // then, missing keys another workstation committed while this one
    // waited for the lock.
    const QVariant maximo =
        con.BloquearClavesYLeer(ClavesEnOrden(tabla), {Conexion::LecturaMaximo(tabla, columna)}).value(0).value(0);
    return maximo.isNull() ? 0 : maximo.toLongLong();
}

void EscritorRegistros::AnotarFila(Diferida &d)
{
    d.orden = ++m_orden;
    m_tablasElemento.insert(d.tabla.toUpper());
    if (!d.enlace.isEmpty())
        m_tablasElemento.insert(d.enlace.toUpper());
    m_ctx.AnotarEscritura(d.tabla);
}

ContextoCorrida::MarcaLectura EscritorRegistros::AntesDeAnotar(const QStringList &tablas, bool &memoria)
{
    QSet<QString> nombradas;
    bool propias = false, verificada = false, enviadas = false;
    for (const QString &t : tablas) {
        const QString llave = t.toUpper();
        nombradas.insert(llave);
        propias = propias || m_tablasElemento.contains(llave);
        verificada = verificada || m_verificadas.contains(llave);
    }
    // A read the item's own rows may change, or one of an item that repeats
    // an earlier item's test, is asked of the server after the waiting rows
    // of its tables: it then answers as the records one by one would have,
    // where the chunk's check would find it wrong. Other reads answer from
    // memory: items meeting rows of other items are rare.
    if (propias || (m_elementoChoca && verificada)) {
        memoria = false;
        Vaciar(&nombradas);
    }
    // A remembered answer is as of the chunk's start; the server's is
    // remembered only while none of the chunk's rows of its tables went.
    if (memoria)
        return {m_orden, m_envioInicio, false};
    for (const QString &t : std::as_const(nombradas))
        enviadas = enviadas || EnviadaEnTanda(t);
    return {m_orden, m_envio, !enviadas};
}

void EscritorRegistros::IniciarOptimista(const QList<QPair<QString, QString>> &claves, const QStringList &verificadas,
                                         const QList<TablaBloqueada> &bloqueadas)
{
    Q_ASSERT(!m_optimista && m_diferidas.isEmpty());
    Conexion &con = m_ctx.conexion();
    SeguirSesion();
    m_verificadas.clear();
    m_bloqueadas.clear();
    for (const TablaBloqueada &t : bloqueadas)
        m_bloqueadas.insert(t.tabla.toUpper(), t);
    for (const QString &t : verificadas) {
        const QString llave = t.toUpper();
        m_verificadas.insert(llave);
        if (m_sombras.contains(llave))
            continue;
        // Made outside any transaction: changing a table's columns commits.
        // A copy an earlier writer left on the connection holds other places.
        if (con.EnTransaccion())
            Terminar();
        con.Ejecutar(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS vrd_sombra_") + t);
        // InnoDB like the tables it copies, whatever the server's default
        // engine: the copies and their emptying follow the chunk's transaction.
        // No index: the check asks hundreds of OR'd conditions of a few
        // hundred rows at once, where weighing ranges over an index costs the
        // server several times the plain scan.
        con.Ejecutar(QStringLiteral("CREATE TEMPORARY TABLE vrd_sombra_") + t +
                     QStringLiteral(" ENGINE=InnoDB AS SELECT * FROM ") + t + QStringLiteral(" LIMIT 0"));
        con.Ejecutar(QStringLiteral("ALTER TABLE vrd_sombra_") + t +
                     QStringLiteral(" ADD COLUMN vrd_orden BIGINT NOT NULL DEFAULT 0, "
                                    "ADD COLUMN vrd_envio BIGINT NOT NULL DEFAULT 0"));
        m_sombras.insert(llave);
    }
    m_tablasElemento.clear();
    m_elementoChoca = false;
    m_envioInicio = m_envio;
    Abrir();
    // An earlier chunk's copies were all sent before this chunk began, so no
    // read of it can count them; left in place they would only lengthen
    // every scan of a long run. Undone with a chunk that fails, they come
    // back and are emptied again by the next one (DescartarOptimista).
    for (const QString &t : std::as_const(m_sombrasConFilas))
        con.Ejecutar(QStringLiteral("DELETE FROM vrd_sombra_") + t);
    m_sombrasVaciadas = std::exchange(m_sombrasConFilas, {});
    for (const auto &c : claves)
        if (!m_claves.contains(c.first.toUpper()))
            m_claves.insert(c.first.toUpper(), LeerMaximo(c.first, c.second));
    // What an earlier chunk remembered of these tables was read before these
    // locks: another workstation may have committed since, where a record's
    // locking re-check would see it.
    for (const auto &c : claves)
        m_ctx.AnotarEscritura(c.first);
    for (const QString &t : verificadas)
        m_ctx.AnotarEscritura(t);
    m_optimista = true;
    m_ctx.IniciarAnotacion([this](const QStringList &tablas, bool &memoria) { return AntesDeAnotar(tablas, memoria); });
}

namespace {
// Each of the other reads asked again, in batches: whether it finds a row,
// and the first row's value, as it answered then.
bool RelecturasIguales(Conexion &con, const QList<const ContextoCorrida::LecturaAnotada *> &otras)
{
    for (qsizetype desde = 0, hasta = 0; desde < otras.size(); desde = hasta) {
        hasta = FinDeLote(desde, otras.size(), 100, [&](qsizetype i) { return 2 * PesoValores(otras.at(i)->valores); });
        // A row holding NULL stays apart from no row.
        QString texto;
        QVariantList ligados;
        for (qsizetype i = desde; i < hasta; ++i) {
            texto += (i > desde ? QStringLiteral(" UNION ALL SELECT ") : QStringLiteral("SELECT ")) +
                     QString::number(i - desde) + QStringLiteral(", EXISTS(") + otras.at(i)->sql +
                     QStringLiteral("), (") + PrimeraFila(otras.at(i)->sql) + QLatin1Char(')');
            ligados << otras.at(i)->valores << otras.at(i)->valores;
        }
        const RecordsetPtr rs = con.Execute(texto, ligados);
        qsizetype vistas = 0;
        for (const QVariantList &fila : rs->Filas()) {
            if (fila.size() < 3)
                return false;
            const qsizetype i = desde + fila.first().toLongLong();
            if (i < desde || i >= hasta)
                return false;
            const ContextoCorrida::LecturaAnotada &l = *otras.at(i);
            // PrimerValor answers no row with an invalid value, a NULL with a typed null one.
            const bool hay = fila.at(1).toLongLong() != 0;
            if (hay != l.respuesta.isValid() || (hay && (fila.at(2).isNull() != l.respuesta.isNull() ||
                                                         fila.at(2).toString() != l.respuesta.toString())))
                return false;
            ++vistas;
        }
        if (vistas != hasta - desde)
            return false;
    }
    return true;
}

// The rows of tabla that the conditions (each with its values, in order)
// match, read plainly and by a locking read: whether the two agree. Each
// condition is a part of its own, read by the index of the column the
// records check when it names that column alone, whatever the server makes
// of a small table: as one list of conditions, a long list of values walks
// the whole index, and the locking read locks every row of it.
bool FilasIgualesBloqueadas(Conexion &con, const QString &tabla, const TablaBloqueada &porIndice,
                            const QStringList &condiciones, const QVariantList &valores)
{
    // A row's columns the conditions name tell which of them it meets:
    // those alone are compared, as a sorted list.
    static const QRegularExpression columna(QStringLiteral("\\b([A-Za-z_][A-Za-z0-9_]*)\\s*=\\s*\\?"));
    QStringList columnas;
    for (const QString &condicion : condiciones)
        for (auto m = columna.globalMatch(condicion); m.hasNext();) {
            const QString c = m.next().captured(1);
            if (!columnas.contains(c, Qt::CaseInsensitive))
                columnas << c;
        }
    const bool indice = columnas.size() == 1 && !porIndice.indice.isEmpty() &&
                        columnas.first().compare(porIndice.columna, Qt::CaseInsensitive) == 0;
    const QString parte =
        QStringLiteral("(SELECT ") + (columnas.isEmpty() ? QStringLiteral("*") : columnas.join(QStringLiteral(", "))) +
        QStringLiteral(" FROM ") + tabla +
        (indice ? QStringLiteral(" FORCE INDEX (") + porIndice.indice + QLatin1Char(')') : QString()) +
        QStringLiteral(" WHERE %1%2)");
    const auto contenido = [&](const QString &bloqueo) {
        QStringList partes;
        for (const QString &condicion : condiciones)
            partes << parte.arg(condicion, bloqueo);
        QStringList todas;
        const RecordsetPtr rs = con.Execute(partes.join(QStringLiteral(" UNION ALL ")), valores);
        for (const QVariantList &fila : rs->Filas()) {
            QStringList c;
            for (const QVariant &v : fila)
                c << (v.isNull() ? QStringLiteral("\x01") : v.toString());
            todas << c.join(QChar(0x1f));
        }
        todas.sort();
        return todas;
    };
    return contenido(QString()) == contenido(QStringLiteral(" LOCK IN SHARE MODE"));
}
} // namespace

bool EscritorRegistros::CerrarOptimista()
{
    Conexion &con = m_ctx.conexion();
    Vaciar();
    bool fallo = false;
    const QList<ContextoCorrida::LecturaAnotada> lecturas = m_ctx.TerminarAnotacion(&fallo);
    if (fallo)
        return false;
    static const QRegularExpression cuenta(
        QStringLiteral("^\\s*SELECT\\s+COUNT\\(\\*\\)(?:\\s+AS\\s+\\w+)?\\s+FROM\\s+(\\w+)\\s+WHERE\\s+(.+)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    struct Cuenta {
        QString tabla, condicion;
        const ContextoCorrida::LecturaAnotada *lectura;
    };
    QList<Cuenta> cuentas;
    QList<const ContextoCorrida::LecturaAnotada *> otras;
    for (const ContextoCorrida::LecturaAnotada &l : lecturas) {
        bool toca = false;
        for (const QString &t : l.tablas)
            toca = toca || EnviadaEnTanda(t);
        if (!toca)
            continue;
        const QRegularExpressionMatch m = cuenta.match(l.sql);
        if (m.hasMatch() && l.tablas.size() == 1 && m.captured(1).toUpper() == l.tablas.first()) {
            // Only a table the chunk checks has its rows in the copy: an
            // earlier chunk's copy of another table holds none of this one's.
            if (!m_verificadas.contains(l.tablas.first()))
                return false;
            cuentas << Cuenta{m.captured(1), m.captured(2), &l};
            continue;
        }
        // Any other read (a key looked up through a join) is asked again.
        // Rows only came, and each read met at most the rows given before it:
        // a read that finds now what it found then found the same in between.
        otras << &l;
    }
    if (!RelecturasIguales(con, otras))
        return false;
    // A count answered as the records one by one would have met it when no
    // row of the chunk given before it (orden) had yet gone to the server
    // when it was answered (envio): each table's copy is asked at once
    // whether any row is such a row for any of its reads.
    constexpr qsizetype kLote = 200;
    QHash<QString, QList<const Cuenta *>> porTabla;
    QSet<QString> vistas;
    for (const Cuenta &c : std::as_const(cuentas)) {
        QString clave = c.tabla.toUpper() + QChar(0x1f) + c.condicion + QChar(0x1f) +
                        QString::number(c.lectura->orden) + QChar(0x1f) + QString::number(c.lectura->envio);
        for (const QVariant &v : c.lectura->valores)
            clave += QChar(0x1f) + QString::number(v.metaType().id()) + QLatin1Char(':') + v.toString();
        if (vistas.contains(clave))
            continue;
        vistas.insert(clave);
        porTabla[c.tabla.toUpper()] << &c;
    }
    for (auto it = porTabla.cbegin(); it != porTabla.cend(); ++it) {
        const QList<const Cuenta *> &lista = it.value();
        const bool bloqueada = m_bloqueadas.contains(it.key());
        for (qsizetype desde = 0, hasta = 0; desde < lista.size(); desde = hasta) {
            hasta = FinDeLote(desde, lista.size(), kLote,
                              [&](qsizetype i) { return PesoValores(lista.at(i)->lectura->valores); });
            QString texto =
                QStringLiteral("SELECT COUNT(*) FROM vrd_sombra_") + lista.at(desde)->tabla + QStringLiteral(" WHERE ");
            QVariantList ligados;
            // The same conditions without the marks, for the locking re-read below.
            QStringList condiciones;
            QVariantList valores;
            for (qsizetype i = desde; i < hasta; ++i) {
                const Cuenta &c = *lista.at(i);
                const QString o = i > desde ? QStringLiteral(" OR (") : QStringLiteral("(");
                texto += o + QLatin1Char('(') + c.condicion + QStringLiteral(") AND vrd_orden <= ? AND vrd_envio > ?)");
                ligados << c.lectura->valores << QVariant(c.lectura->orden) << QVariant(c.lectura->envio);
                if (bloqueada) {
                    condiciones << c.condicion;
                    valores << c.lectura->valores;
                }
            }
            const QVariant n = con.PrimerValor(texto, ligados);
            if (n.isNull() || n.toLongLong() != 0)
                return false;
            // The reads answered as of the chunk's start. A plain read of the
            // records one by one answers as of its batch's first read, so
            // another workstation's edit committed since is missed alike;
            // but a record's locking re-check under the key lock sees it.
            // For those tables the rows the chunk's counts match, read
            // plainly and by a locking read, must agree.
            if (!bloqueada)
                continue;
            if (!FilasIgualesBloqueadas(con, lista.at(desde)->tabla, m_bloqueadas.value(it.key()), condiciones,
                                        valores))
                return false;
        }
    }
    // A lock conflict the server ended the transaction with, met by a step
    // that went on (a look-up read as not found): nothing of the chunk is left.
    if (con.TransaccionPerdida())
        return false;
    m_sombrasVaciadas.clear();
    m_optimista = false;
    return true;
}

void EscritorRegistros::DescartarOptimista() noexcept
{
    m_ctx.TerminarAnotacion();
    m_optimista = false;
    m_enRegistro = false;
    m_capturadas.clear();
    m_diferidas.clear();
    m_fallidas.clear();
    m_claves.clear();
    m_enTramo = 0;
    m_tablasElemento.clear();
    // The rollback gives back what the chunk emptied.
    m_sombrasConFilas.unite(std::exchange(m_sombrasVaciadas, {}));
    try {
        Conexion &con = m_ctx.conexion();
        if (con.State() == Conexion::adStateOpen && con.EnTransaccion())
            con.RollbackTrans();
    } catch (const ErrorVrd &) {
        // The connection is gone: the chunk worked again meets it.
    }
}

} // namespace vrd
