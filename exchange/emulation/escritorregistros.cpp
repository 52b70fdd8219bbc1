#include "exchange/emulation/escritorregistros.h"

#include "core/conexion.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "exchange/common/contextocorrida.h"

namespace vrd {

namespace {
const QString kPunto = QStringLiteral("vrd_registro");

QVariant NuloDe(int tipo)
{
    if (EsTipoEntero(tipo))
        return QVariant(QMetaType::fromType<qlonglong>());
    return QVariant(QMetaType::fromType<QString>());
}
} // namespace

EscritorRegistros::EscritorRegistros(ContextoCorrida &contexto, OpcionesEscritor opciones)
    : m_ctx(contexto), m_op(opciones)
{
    if (m_op.tamanoTramo < 1)
        m_op.tamanoTramo = 1;
}

EscritorRegistros::~EscritorRegistros()
{
    try {
        Terminar();
    } catch (const ErrorVrd &) {
        // The connection is gone; nothing is left to keep.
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
    m_claves.clear();
    m_enTramo = 0;
    if (con.EnTransaccion())
        con.CommitTrans();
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
    // The reads the run remembers may have seen the rows undone here.
    m_ctx.OlvidarLecturas();
    if (con.State() == Conexion::adStateOpen && con.EnTransaccion())
        con.RollbackTrans();
}

bool EscritorRegistros::Registro(const std::function<bool()> &cuerpo, bool unaFila)
{
    Abrir();
    Conexion &con = m_ctx.conexion();
    const QHash<QString, qint32> clavesAntes = m_claves;
    m_enRegistro = true;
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
        m_claves = clavesAntes;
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
        m_claves = clavesAntes;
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

EscritorRegistros::Resultado EscritorRegistros::Insertar(const QString &tabla, const QStringList &valores, bool padre)
{
    Conexion &con = m_ctx.conexion();
    const QVector<DefinicionCampo> campos = con.CamposDeTabla(tabla);
    const qsizetype n = valores.size();
    if (n > campos.size() || n == 0) {
        m_hayError = true;
        m_error = ErrorVrd{nroerror::ArgumentoInvalido,
                           QStringLiteral("%1 valores para las %2 columnas de %3").arg(n).arg(campos.size()).arg(tabla)};
        return Fallido;
    }
    QVariantList ligados;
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
            m_hayError = true;
            m_error = ErrorVrd{nroerror::ConversionDatos,
                               QStringLiteral("El valor \"%1\" no se puede convertir al tipo de la columna %2")
                                   .arg(v.left(200), campos.at(i).nombre)};
            return Fallido;
        }
        ligados << c;
    }
    const QString llave = tabla.toUpper() + QLatin1Char('/') + QString::number(n);
    auto it = m_sentencias.find(llave);
    if (it == m_sentencias.end()) {
        QStringList columnas, marcas;
        for (qsizetype i = 0; i < n; ++i) {
            columnas << QLatin1Char('`') + campos.at(i).nombre + QLatin1Char('`');
            marcas << QStringLiteral("?");
        }
        it = m_sentencias.insert(llave, QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" (") +
                                            columnas.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                                            marcas.join(QStringLiteral(", ")) + QLatin1Char(')'));
    }
    // A statement the server refuses is undone by the server alone; the
    // record's savepoint, set before its first row, undoes its earlier rows.
    // A record of one row has no earlier rows to undo.
    if (!m_conPunto && !(m_unaFila && m_filasRegistro == 0)) {
        Q_ASSERT(m_filasRegistro == 0);
        con.Ejecutar(QStringLiteral("SAVEPOINT ") + kPunto);
        m_conPunto = true;
    }
    try {
        con.EjecutarDeUnaVez(*it, ligados);
        ++m_filas;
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
