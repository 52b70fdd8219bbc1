#include "exchange/common/contextocorrida.h"

#include "core/config.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/temporales.h"
#include "exchange/common/claveservidor.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryFile>

#include <stdexcept>
#include <utility>

namespace vrd {

ContextoCorrida::ContextoCorrida(const QString &cadenaConexion)
    : m_cadena(cadenaConexion.isEmpty() ? CadenaConexion() : cadenaConexion)
{
    m_conexion = AbrirConexion(m_cadena);
}

ContextoCorrida::~ContextoCorrida()
{
    // The server frees the lock with the connection anyway; saying so ends
    // the turn before the connection's own clean-up, whatever that costs.
    if (!m_turno.isEmpty() && m_conexion) {
        try {
            if (m_conexion->EnTransaccion())
                m_conexion->RollbackTrans();
            m_conexion->Execute(QStringLiteral("SELECT RELEASE_LOCK(?)"), {m_turno});
        } catch (const ErrorVrd &) {
        }
    }
}

bool ContextoCorrida::TomarTurno(const QString &corrida)
{
    // Named per schema: runs on other schemas of the same server do not wait.
    RecordsetPtr nombre =
        m_conexion->Execute(QStringLiteral("SELECT CONCAT('vrd:', LEFT(DATABASE(), 40), ':', ?)"), {corrida});
    const QString turno = nombre->Fields(0).Texto();
    RecordsetPtr rs = m_conexion->Execute(QStringLiteral("SELECT GET_LOCK(?, 0)"), {turno});
    if (rs->Eof() || rs->Fields(0).IsNull())
        throw ErrorVrd{nroerror::ErrorNoEspecificado, QStringLiteral("No se pudo reservar la corrida ") + corrida};
    if (rs->Fields(0).Entero() != 1)
        return false;
    m_turno = turno;
    return true;
}

void ContextoCorrida::AvisarCorridaEnCurso()
{
    MsgBox(QStringLiteral("Hay una importación en curso en otro puesto.\r\n"
                          "Podrá importar cuando haya finalizado."),
           vbInformation);
}

QString ContextoCorrida::ArchivoTemporal(const QString &nombre)
{
    if (!m_temporal)
        m_temporal = std::make_unique<CarpetaTemporal>();
    return m_temporal->Ruta(nombre);
}

namespace {
QString Llave(const QString &tabla, const QString &columna)
{
    return tabla.toUpper() + QLatin1Char('.') + columna.toUpper();
}
} // namespace

bool CodigosColumna::Contiene(const QString &texto) const
{
    const QString clave = ClaveCodigo(texto, tipo);
    return !clave.isEmpty() && claves.contains(clave);
}

QVariant MapaCodigos::Valor(const QString &texto) const
{
    const QString clave = ClaveCodigo(texto, tipo);
    return clave.isEmpty() ? QVariant() : valores.value(clave);
}

const CodigosColumna &ContextoCorrida::Codigos(const QString &tabla, const QString &columna)
{
    const QString llave = Llave(tabla, columna);
    auto it = m_codigos.find(llave);
    if (it != m_codigos.end())
        return *it;
    CodigosColumna codigos;
    LecturaPropia propia(*this);
    RecordsetPtr rs = m_conexion->Execute(QStringLiteral("SELECT %1 FROM %2").arg(columna, tabla));
    codigos.tipo = rs->Campo(0).tipo;
    for (const auto &fila : rs->Filas())
        if (!fila.value(0).isNull())
            codigos.claves.insert(ClaveCodigo(Valor(fila.value(0)).Texto(), codigos.tipo));
    return *m_codigos.insert(llave, codigos);
}

MapaCodigos ContextoCorrida::Mapa(const QString &tabla, const QString &columnaBuscada, const QString &columnaValor)
{
    const QString llave = Llave(tabla, columnaBuscada) + QLatin1Char('>') + columnaValor.toUpper();
    auto it = m_mapas.find(llave);
    if (it != m_mapas.end())
        return *it;
    MapaCodigos mapa;
    // The first row in key order answers, as a query's first row would.
    LecturaPropia propia(*this);
    RecordsetPtr rs = m_conexion->Execute(
        QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %2").arg(columnaBuscada, columnaValor, tabla));
    mapa.tipo = rs->Campo(0).tipo;
    for (const auto &fila : rs->Filas()) {
        if (fila.value(0).isNull())
            continue;
        const QString clave = ClaveCodigo(Valor(fila.value(0)).Texto(), mapa.tipo);
        if (!mapa.valores.contains(clave))
            mapa.valores.insert(clave, fila.value(1));
    }
    m_mapas.insert(llave, mapa);
    return mapa;
}

QVariant ContextoCorrida::BuscarPor(const QString &tabla, const QString &columnaBuscada, const QString &columnaValor,
                                    const QString &texto)
{
    return Mapa(tabla, columnaBuscada, columnaValor).Valor(texto);
}

void ContextoCorrida::AnotarCodigo(const QString &tabla, const QString &columna, const QString &valor)
{
    auto it = m_codigos.find(Llave(tabla, columna));
    if (it != m_codigos.end())
        it->claves.insert(ClaveCodigo(valor, it->tipo));
}

namespace {
// The values of a read as a key: each with its type, so that the text "1"
// and the number 1 (which the server may compare apart) stay apart. False for
// a type whose text does not tell its value whole.
bool ClaveLectura(const QString &sql, const QVariantList &valores, QString &clave)
{
    clave = sql;
    for (const QVariant &v : valores) {
        clave += QChar(0x1f);
        const int tipo = v.metaType().id();
        clave += QString::number(tipo);
        if (v.isNull()) {
            clave += QStringLiteral("N");
            continue;
        }
        clave += QLatin1Char(':');
        switch (tipo) {
        case QMetaType::QString: clave += v.toString(); break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong: clave += v.toString(); break;
        case QMetaType::QDate: clave += v.toDate().toString(Qt::ISODate); break;
        default: return false;
        }
    }
    return true;
}
} // namespace

namespace {
bool g_vigilarLecturas = false;
} // namespace

void ContextoCorrida::VigilarLecturas(bool activo)
{
    g_vigilarLecturas = activo;
}

QVariant ContextoCorrida::PrimerValor(const QString &sql, const QVariantList &valores, const QStringList &tablas)
{
    if (m_anotar) {
        QString clave;
        const bool conClave = ClaveLectura(sql, valores, clave);
        bool memoria = conClave && LecturasDe(tablas).respuestas.contains(clave);
        MarcaLectura marca;
        try {
            marca = m_anotar(tablas, memoria);
        } catch (const ErrorVrd &) {
            // Rows sent for it failed (a lock conflict may have ended the
            // transaction): the read is not noted, and the chunk must not pass.
            m_falloAnotado = true;
            throw;
        }
        // Taken after the hook, which may send rows and forget reads.
        Lecturas &grupo = LecturasDe(tablas);
        QVariant v;
        if (memoria) {
            v = grupo.respuestas.value(clave);
        } else {
            try {
                LecturaPropia propia(*this);
                v = m_conexion->PrimerValor(sql, valores);
            } catch (const ErrorVrd &) {
                m_falloAnotado = true;
                throw;
            }
            if (conClave && marca.guardar)
                Recordar(grupo, clave, v);
        }
        m_anotadas << LecturaAnotada{sql, valores, grupo.tablas, v, marca.orden, marca.envio};
        return v;
    }
    const auto leer = [&] {
        if (m_antesDeLeer)
            m_antesDeLeer(tablas);
        return m_conexion->PrimerValor(sql, valores);
    };
    QString clave;
    if (!ClaveLectura(sql, valores, clave))
        return leer();
    Lecturas &grupo = LecturasDe(tablas);
    auto r = grupo.respuestas.constFind(clave);
    if (r != grupo.respuestas.cend())
        return *r;
    const QVariant v = leer();
    Recordar(grupo, clave, v);
    return v;
}

void ContextoCorrida::IniciarAnotacion(AntesDeAnotar antes)
{
    m_anotar = std::move(antes);
    m_anotadas.clear();
    m_escritasAnotadas.clear();
    m_falloAnotado = false;
    if (g_vigilarLecturas)
        m_conexion->FijarVigia([this](const QString &sql) {
            static const QRegularExpression lectura(QStringLiteral("^[\\s(]*(SELECT|WITH)\\b"),
                                                    QRegularExpression::CaseInsensitiveOption);
            if (m_propias == 0 && lectura.match(sql).hasMatch())
                throw std::logic_error("Lectura directa dentro de una tanda: " + sql.left(200).toStdString());
        });
}

QList<ContextoCorrida::LecturaAnotada> ContextoCorrida::TerminarAnotacion(bool *fallo)
{
    m_anotar = {};
    m_conexion->FijarVigia({});
    for (const QString &t : std::as_const(m_escritasAnotadas))
        AnotarEscritura(t);
    m_escritasAnotadas.clear();
    if (fallo)
        *fallo = m_falloAnotado;
    m_falloAnotado = false;
    return std::exchange(m_anotadas, {});
}

void ContextoCorrida::Recordar(Lecturas &grupo, const QString &clave, const QVariant &valor)
{
    // A file names ever new values (a beneficiary a line): past a bound the
    // oldest answers go, all at once, and are asked again when named again.
    if (grupo.respuestas.size() >= kRecordadas)
        grupo.respuestas.clear();
    grupo.respuestas.insert(clave, valor);
}

ContextoCorrida::Lecturas &ContextoCorrida::LecturasDe(const QStringList &tablas)
{
    QStringList nombres;
    for (const QString &t : tablas)
        nombres << t.toUpper();
    const QString grupo = nombres.join(QLatin1Char('|'));
    auto it = m_lecturas.find(grupo);
    if (it == m_lecturas.end())
        it = m_lecturas.insert(grupo, Lecturas{nombres, {}});
    return *it;
}

qsizetype PesoValores(const QVariantList &valores)
{
    qsizetype peso = 0;
    for (const QVariant &v : valores)
        peso += 16 + (v.metaType().id() == QMetaType::QString ? 3 * v.toString().size() : 0);
    return peso;
}

qsizetype FinDeLote(qsizetype desde, qsizetype cantidad, qsizetype maximo,
                    const std::function<qsizetype(qsizetype)> &peso)
{
    qsizetype hasta = desde + 1;
    qsizetype total = peso(desde);
    while (hasta < cantidad && hasta - desde < maximo && (total += peso(hasta)) <= kPesoSentencia)
        ++hasta;
    return hasta;
}

void ContextoCorrida::PrecargarValores(const QString &sql, const QList<QVariantList> &juegos, const QStringList &tablas)
{
    Precargar(sql, juegos, tablas, false);
}

void ContextoCorrida::PrecargarPrimeros(const QString &sql, const QList<QVariantList> &juegos,
                                        const QStringList &tablas)
{
    Precargar(sql, juegos, tablas, true);
}

void ContextoCorrida::Precargar(const QString &sql, const QList<QVariantList> &juegos, const QStringList &tablas,
                                bool primeros)
{
    // Batches big enough to save most round trips, small enough to keep the
    // statement and its bound values modest (kPesoSentencia).
    constexpr int kLote = 200;
    Lecturas &grupo = LecturasDe(tablas);
    QStringList claves;
    QList<QVariantList> pendientes;
    QSet<QString> vistas;
    for (const QVariantList &valores : juegos) {
        QString clave;
        if (!ClaveLectura(sql, valores, clave) || grupo.respuestas.contains(clave) || vistas.contains(clave))
            continue;
        vistas.insert(clave);
        claves << clave;
        pendientes << valores;
    }
    // The answers asked now must stay until the lines that asked ahead read them.
    if (grupo.respuestas.size() + pendientes.size() > kRecordadas)
        grupo.respuestas.clear();
    for (qsizetype desde = 0, hasta = 0; desde < pendientes.size(); desde = hasta) {
        hasta = FinDeLote(desde, pendientes.size(), kLote, [&](qsizetype i) { return PesoValores(pendientes.at(i)); });
        QString texto;
        QVariantList ligados;
        for (qsizetype i = desde; i < hasta; ++i) {
            if (i > desde)
                texto += QStringLiteral(" UNION ALL ");
            texto += QStringLiteral("SELECT ") + QString::number(i - desde);
            texto += QStringLiteral(", (") + (primeros ? PrimeraFila(sql) : sql) + QLatin1Char(')');
            ligados << pendientes.at(i);
        }
        if (m_antesDeLeer)
            m_antesDeLeer(tablas);
        RecordsetPtr rs;
        try {
            LecturaPropia propia(*this);
            rs = m_conexion->Execute(texto, ligados);
        } catch (const ErrorVrd &) {
            return;
        }
        for (const QVariantList &fila : rs->Filas()) {
            if (fila.size() < 2)
                continue;
            const qsizetype i = desde + fila.first().toLongLong();
            if (i < desde || i >= hasta)
                continue;
            grupo.respuestas.insert(claves.at(i), primeros && fila.at(1).isNull() ? QVariant() : fila.at(1));
        }
    }
}

void ContextoCorrida::AnotarEscritura(const QString &tabla)
{
    const QString nombre = tabla.toUpper();
    // While a chunk notes its reads the answers stay as of its start: its
    // check compares them with what the written rows make of them.
    if (m_anotar) {
        m_escritasAnotadas.insert(nombre);
        return;
    }
    for (auto it = m_lecturas.begin(); it != m_lecturas.end(); ++it)
        if (it->tablas.contains(nombre))
            it->respuestas.clear();
}

void ContextoCorrida::OlvidarLecturas()
{
    m_lecturas.clear();
}

QString PrimeraFila(const QString &sql)
{
    // A read that already ends in a limit takes no second one: it is asked
    // as a derived table, whose own limit keeps its order.
    static const QRegularExpression limite(QStringLiteral("\\bLIMIT\\s+\\d+(\\s*(,|\\bOFFSET\\b)\\s*\\d+)?\\s*$"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (limite.match(sql).hasMatch())
        return QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(") AS vrd_primera LIMIT 1");
    return sql + QStringLiteral(" LIMIT 1");
}

QString LiteralRuta(const QString &ruta)
{
    QString r;
    r.reserve(ruta.size() + 2);
    r += QLatin1Char('\'');
    for (const QChar c : ruta) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('\''))
            r += QLatin1Char('\\');
        r += c;
    }
    r += QLatin1Char('\'');
    return r;
}

namespace {
void AgregarCampo(QByteArray &b, const QVariant &v)
{
    if (v.isNull()) {
        b += "\\N";
        return;
    }
    switch (v.metaType().id()) {
    case QMetaType::Int: b += QByteArray::number(v.toInt()); return;
    case QMetaType::LongLong: b += QByteArray::number(v.toLongLong()); return;
    case QMetaType::QDate: b += v.toDate().toString(Qt::ISODate).toLatin1(); return;
    case QMetaType::QDateTime: b += v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toLatin1(); return;
    default: break;
    }
    b += TextoDeCarga(v.toString()).toUtf8();
}
} // namespace

QString TextoDeCarga(const QString &texto)
{
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto) {
        switch (c.unicode()) {
        case '\\': r += QLatin1String("\\\\"); break;
        case '\t': r += QLatin1String("\\t"); break;
        case '\n': r += QLatin1String("\\n"); break;
        case '\r': r += QLatin1String("\\r"); break;
        case 0: r += QLatin1String("\\0"); break;
        default: r += c;
        }
    }
    return r;
}

ContextoCorrida::ResultadoCarga ContextoCorrida::CargaMasiva(const QString &tabla, const QString &columnas,
                                                             const QList<QVariantList> &filas)
{
    ResultadoCarga r;
    r.enviadas = filas.size();
    if (filas.isEmpty())
        return r;
    QTemporaryFile archivo(ArchivoTemporal(QStringLiteral("carga_XXXXXX.tsv")));
    if (!archivo.open())
        throw ErrorVrd{75, QStringLiteral("No se pudo crear el archivo temporal de la carga")};
    QByteArray b;
    b.reserve(1 << 20);
    for (const QVariantList &fila : filas) {
        for (qsizetype i = 0; i < fila.size(); ++i) {
            if (i)
                b += '\t';
            AgregarCampo(b, fila[i]);
        }
        b += '\n';
        if (b.size() > (1 << 20)) {
            if (archivo.write(b) != b.size())
                throw ErrorVrd{61, QStringLiteral("No queda lugar en el disco")};
            b.clear();
        }
    }
    if (archivo.write(b) != b.size() || !archivo.flush())
        throw ErrorVrd{61, QStringLiteral("No queda lugar en el disco")};
    AnotarEscritura(tabla);
    r.insertadas = m_conexion->Ejecutar(QStringLiteral("LOAD DATA LOCAL INFILE ") + LiteralRuta(archivo.fileName()) +
                                        QStringLiteral(" INTO TABLE ") + tabla +
                                        QStringLiteral(" CHARACTER SET utf8mb4 FIELDS TERMINATED BY '\\t' "
                                                       "LINES TERMINATED BY '\\n' (") +
                                        columnas + QLatin1Char(')'));
    RecordsetPtr n = m_conexion->Execute(QStringLiteral("SHOW COUNT(*) WARNINGS"));
    if (!n->Eof() && n->Fields(0).Entero() > 0) {
        RecordsetPtr w = m_conexion->Execute(QStringLiteral("SHOW WARNINGS"));
        for (; !w->Eof(); w->MoveNext())
            r.avisos << w->Fields(2).Texto();
        if (r.avisos.isEmpty())
            r.avisos << QStringLiteral("%1 advertencias").arg(n->Fields(0).Entero());
    }
    return r;
}

bool NoEsDelRegistro(const ErrorVrd &error)
{
    return EsConflictoDeBloqueo(error) || EsSinLugarParaSentencias(error);
}

EscritorTramos::EscritorTramos(ContextoCorrida &contexto, OpcionesTramo opciones)
    : m_ctx(contexto), m_opciones(opciones), m_corrida(RegistroUnico())
{
    if (m_opciones.tamano < 1)
        m_opciones.tamano = 1;
}

namespace {
// Runs a step whose failures are a refusal: false. Not those the save runner
// answers: lock conflicts, which it reruns, and the server's room for
// statements taken by other workstations, for which it offers its retry box
// (sinLugar then tells the caller, in case the clerk declines it).
template <typename F>
bool Refusable(F &&f, bool &sinLugar)
{
    sinLugar = false;
    try {
        return f();
    } catch (const ErrorVrd &e) {
        sinLugar = EsSinLugarParaSentencias(e);
        if (NoEsDelRegistro(e))
            throw;
        return false;
    }
}

// The stop at the save under way: causa says why, its error names the
// record it stopped at (the caller), the server's number with it.
TramoDetenido Detencion(const QString &causa, const QString &cola, int codigoNativo = 0, bool incierto = false)
{
    TramoDetenido d;
    d.causa = causa;
    d.incierto = incierto;
    d.numero = nroerror::ErrorNoEspecificado;
    d.descripcion = causa + cola;
    d.codigoNativo = codigoNativo;
    return d;
}

[[noreturn]] void Detener(const QString &causa, const QString &cola, int codigoNativo = 0, bool incierto = false)
{
    throw Detencion(causa, cola, codigoNativo, incierto);
}

// A record the clerk chose not to write again for want of room is never
// refused silently as its own: the run stops there, with what it stored
// (cola: where).
[[noreturn]] void
SinLugarDeclinado(const QString &cola = QStringLiteral(": la importación se detuvo en el registro que no se guardó."))
{
    Detener(QStringLiteral("El servidor no tiene lugar para más sentencias (las de otros puestos lo ocupan)"), cola,
            1461);
}

// Records whose COMMIT was lost and were not stored (the clerk declined to
// try again), or whose fate is still unknown: never taken for refused lines
// nor written again one by one (a stored chunk would be stored twice). The
// run stops there, with what it stored; the workstation's next save learns
// the chunk's fate first and tells the clerk.
void SinConfirmarDetiene()
{
    throw DetencionSinConfirmar(GuardadoIncierto());
}

// A save the runner gave up on for a cause no record is to blame for (a
// lock another workstation held past its waiting, the connection lost
// before the COMMIT): its records were neither stored nor refused, so the
// run stops at them rather than count them as written.
void SinGuardarDetiene()
{
    Detener(QStringLiteral("El servidor no guardó los registros (vea el mensaje anterior)"),
            QStringLiteral(": la importación se detuvo allí."));
}

// A save that ended before its body ran (the session taken at another
// workstation, a connection that could not be opened again and the clerk
// left, an earlier save's fate still unknown): nothing was sent, nothing
// refused; the runner told the clerk why.
void SinCorrerDetiene()
{
    Detener(QStringLiteral("Los registros no se guardaron: el guardado terminó antes de escribirlos (vea el "
                           "mensaje anterior)"),
            QStringLiteral(": la importación se detuvo allí."));
}

// After a save of the chunk writer that stored nothing it knows of: the
// run stops when its body never ran (corrio), when the cause was the
// server's room, a lost COMMIT, or anything else that is no refusal of its
// records (rechazado: a record or the chunk refused itself, which the
// writer logs and goes on from).
void DetenerSiNoSeSabe(bool corrio, bool sinLugar, bool rechazado)
{
    if (!corrio)
        SinCorrerDetiene();
    if (sinLugar)
        SinLugarDeclinado();
    if (GuardadoPorReintentar())
        SinConfirmarDetiene();
    if (!rechazado)
        SinGuardarDetiene();
}
} // namespace

TramoDetenido DetencionSinConfirmar(bool incierto)
{
    return Detencion(incierto ? QStringLiteral("Se perdió la conexión con el servidor al confirmar los registros, y "
                                               "no se sabe si quedaron guardados")
                              : QStringLiteral("Se perdió la conexión con el servidor al confirmar los registros, que "
                                               "no quedaron guardados"),
                     QStringLiteral(": la importación se detuvo allí."), 0, incierto);
}

void PasoConLugar(const std::function<void()> &paso)
{
    for (;;) {
        try {
            paso();
            return;
        } catch (const ErrorVrd &error) {
            if (!EsSinLugarParaSentencias(error))
                throw;
            // Nothing of the step is kept and no lock of a save is held
            // while the clerk reads the box.
            if (!PreguntarReintentoSinLugar(error, QStringLiteral("Importacion")))
                SinLugarDeclinado(QStringLiteral(": la importación se detuvo allí."));
        }
    }
}

QString LineasNoImportadas(const QList<qint64> &lineas)
{
    return NombrarLineas(lineas) + (lineas.size() == 1 ? QStringLiteral(": no se importo")
                                                       : QStringLiteral(": se grababan juntas y no se importaron"));
}

QList<qint64> LineasDe(qint64 desde, qint64 hasta)
{
    QList<qint64> lineas;
    for (qint64 l = desde; l <= hasta; ++l)
        lineas << l;
    return lineas;
}

QList<qint64> LineasDeRegistros(const QList<qint64> &primeras, const std::function<qint64(qint64)> &fin)
{
    QList<qint64> lineas;
    for (const qint64 primera : primeras)
        for (qint64 l = qMax(primera, lineas.isEmpty() ? primera : lineas.constLast() + 1); l <= qMax(primera, fin(primera));
             ++l)
            lineas << l;
    return lineas;
}

QString LineasDeDestinoIncierto(const QList<qint64> &lineas)
{
    if (lineas.size() == 1)
        return QStringLiteral("Linea %1: no se sabe si quedo importada").arg(lineas.constFirst());
    return NombrarLineas(lineas) + QStringLiteral(": se grababan juntas y no se sabe si quedaron importadas");
}

QString NombrarLineas(const QList<qint64> &lineas)
{
    QStringList tramos;
    for (qsizetype i = 0; i < lineas.size();) {
        qsizetype j = i;
        while (j + 1 < lineas.size() && lineas.at(j + 1) == lineas.at(j) + 1)
            ++j;
        tramos << (j == i ? QString::number(lineas.at(i))
                          : QStringLiteral("%1 a %2").arg(lineas.at(i)).arg(lineas.at(j)));
        i = j + 1;
    }
    if (tramos.isEmpty())
        return QString();
    const QString inicio = lineas.size() == 1 ? QStringLiteral("Linea ") : QStringLiteral("Lineas ");
    if (tramos.size() == 1)
        return inicio + tramos.constFirst();
    const QString ultimo = tramos.takeLast();
    return inicio + tramos.join(QStringLiteral(", ")) + QStringLiteral(" y ") + ultimo;
}

QString LineasNoLeidas(qint64 desde, qint64 hasta)
{
    if (hasta <= desde)
        return QStringLiteral("El proceso se detuvo: no se importo la linea %1 del archivo").arg(desde);
    return QStringLiteral("El proceso se detuvo: no se importaron las lineas %1 a %2 del archivo")
        .arg(desde)
        .arg(hasta);
}

QString EscritorTramos::Registro(int desde, int hasta) const
{
    return QStringLiteral("%1:%2-%3").arg(m_corrida).arg(desde).arg(hasta);
}

int EscritorTramos::EscribirTramo(int desde, int hasta, const Tramo &tramo, const Uno &uno, const Hecho &hecho)
{
    Conexion &con = m_ctx.conexion();
    bool sinLugar = false;
    // Whether the last try's body refused (returned false) rather than
    // failed: each try of the runner sets it anew. Each save starts with
    // neither it nor whether its body ran (corrio): a save that ends before
    // its body runs (the session taken at another workstation, a connection
    // that cannot be opened again and the clerk leaves) stored nothing and
    // refused nothing, and the run stops at it, never taking it for the
    // refusal of the record before.
    bool rechazado = false;
    bool corrio = false;
    const auto intento = [&](auto &&cuerpo) {
        corrio = true;
        rechazado = false;
        const bool ok = Refusable(cuerpo, sinLugar);
        rechazado = !ok;
        return ok;
    };
    const auto guardar = [&](auto &&cuerpo, const QString &registro) {
        corrio = rechazado = sinLugar = false;
        return EjecutarGuardado(con, [&] { return intento(cuerpo); }, QString(), registro);
    };
    if (m_opciones.estrategia == EstrategiaTramo::PuntoPorRegistro) {
        if (!EjecutarGuardado(con, [&] {
                corrio = true;
                for (int i = desde; i < hasta; ++i) {
                    con.Ejecutar(QStringLiteral("SAVEPOINT vrd_registro"));
                    if (Refusable([&] { return uno(i); }, sinLugar))
                        con.Ejecutar(QStringLiteral("RELEASE SAVEPOINT vrd_registro"));
                    else
                        con.Ejecutar(QStringLiteral("ROLLBACK TO SAVEPOINT vrd_registro"));
                }
                return true;
            }, QString(), Registro(desde, hasta)))
            DetenerSiNoSeSabe(corrio, sinLugar, false);
        return hasta - desde;
    }
    if (hasta - desde > 1 && tramo) {
        if (guardar([&] { return tramo(desde, hasta); }, Registro(desde, hasta)))
            return hasta - desde;
        DetenerSiNoSeSabe(corrio, sinLugar, rechazado);
        ++m_repetidos;
    }
    for (int i = desde; i < hasta; ++i) {
        if (!guardar([&] { return uno(i); }, Registro(i, i + 1)))
            DetenerSiNoSeSabe(corrio, sinLugar, rechazado);
        if (hecho)
            hecho(i);
    }
    return hasta - desde > 1 && tramo ? 0 : hasta - desde;
}

} // namespace vrd
