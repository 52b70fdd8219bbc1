// The benefit and beneficiary stages.
#include "exchange/emulation/corridaemulacion.h"

#include "core/archivos.h"
#include "core/conexion.h"
#include "core/config.h"
#include "core/guardado.h"
#include "core/pasarela.h"
#include "core/ui/reloj.h"
#include "core/validadores.h"
#include "exchange/common/camposentrada.h"
#include "exchange/common/claveservidor.h"
#include "exchange/common/contextocorrida.h"
#include "exchange/common/emu.h"
#include "exchange/emulation/escritorregistros.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QStringEncoder>

#include <limits>
#include <optional>
#include <utility>

namespace vrd {

namespace {
const QString kCrLf = QStringLiteral("\r\n");

// The first field longer than its limit, -1 when none.
int Excede(const QStringList &c, std::initializer_list<std::pair<int, int>> limites)
{
    for (const auto &l : limites)
        if (c.value(l.first).size() > l.second)
            return l.first;
    return -1;
}

QString ComoFecha(const QString &texto)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2})[/-](\\d{1,2})[/-](\\d{4})\\s*$"));
    const auto m = re.match(texto);
    if (!m.hasMatch())
        return texto;
    return QStringLiteral("%1/%2/%3")
        .arg(m.captured(1).toInt(), 2, 10, QLatin1Char('0'))
        .arg(m.captured(2).toInt(), 2, 10, QLatin1Char('0'))
        .arg(m.captured(3));
}

// The row of the bulk file a warning of the load names (from 1); 0 when it names none.
qint64 FilaDeAviso(const QString &aviso)
{
    static const QRegularExpression re(QStringLiteral("\\brow (\\d+)"), QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(aviso);
    return m.hasMatch() ? m.captured(1).toLongLong() : 0;
}

// The place among all (from 0) of the k-th one not left out (quitados:
// the places left out, ascending).
qint64 Restante(qint64 k, const QList<qint64> &quitados)
{
    qint64 lugar = k;
    for (const qint64 q : quitados) {
        if (q > lugar)
            break;
        ++lugar;
    }
    return lugar;
}

// Writes the bulk file again without its rows at the places given (from 0,
// ascending), a row at a time.
void QuitarFilas(const QString &ruta, const QList<qint64> &quitadas)
{
    const QString nueva = ruta + QStringLiteral(".sig");
    {
        QFile origen(ruta), destino(nueva);
        if (!origen.open(QIODevice::ReadOnly) || !destino.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw ErrorVrd{75, QStringLiteral("No se pudo crear ") + nueva};
        qsizetype q = 0;
        for (qint64 fila = 0; !origen.atEnd(); ++fila) {
            const QByteArray l = origen.readLine();
            if (q < quitadas.size() && quitadas.at(q) == fila) {
                ++q;
                continue;
            }
            if (destino.write(l) != l.size())
                throw ErrorVrd{61, QStringLiteral("No queda lugar en el disco")};
        }
        if (!destino.flush())
            throw ErrorVrd{61, QStringLiteral("No queda lugar en el disco")};
    }
    QFile::remove(ruta);
    if (!QFile::rename(nueva, ruta))
        throw ErrorVrd{75, QStringLiteral("No se pudo crear ") + ruta};
}

} // namespace

// The benefit stage's loader: the accepted lines go to a bulk file a piece
// at a time, each piece loaded by one statement, so memory does not grow
// with the section. A line whose benefit is stored already (before the run,
// by an earlier piece or an earlier line of this piece) is not loaded: it
// is named as existing, and counted when the stored row holds other values.
// The entries of a piece's lines wait for its load, so that a row the
// server refuses is logged at its line's place.
class CorridaEmulacion::CargaBeneficios {
public:
    explicit CargaBeneficios(CorridaEmulacion &c)
        : m_c(c), m_campos(CamposEscritos(c.m_ctx->conexion(), QStringLiteral("BENEFICIO"), 6)),
          m_archivo(c.m_ctx->ArchivoTemporal(QStringLiteral("EMU_BEN.txt")))
    {
    }
    ~CargaBeneficios()
    {
        m_archivo.close();
        if (m_archivo.exists())
            m_archivo.remove();
    }
    // Before a window of the section's lines: a piece grown past its size
    // is loaded, and the stored rows of the window's benefits are read.
    void Prever(const QStringList &lineas);
    void Linea(const QString &linea, const QStringList &c);
    // Loads the waiting piece and writes its lines' entries.
    void Cargar();
    bool HuboCarga() const { return m_cargas > 0; }

private:
    static constexpr qsizetype kPieza = 20000;
    struct Anotada {
        qint64 registro; // its line's place among the piece's lines
        QString texto;   // naming its line
        bool advertencia, contar;
    };
    struct Fila {
        qint64 registro, linea;
        QString texto;
        QString guardado; // its values as LecturaComparable reads a stored row
    };
    // The values a line gives the benefit's compared columns: type, name and
    // registration date, as the bulk file loads them.
    static QList<ValorDado> Dados(const QStringList &c)
    {
        const auto nulo = [](const QString &v) { return v.isEmpty() ? QStringLiteral("null") : v; };
        return {{1, nulo(c[4])}, {2, nulo(c[5])}, {4, c[7]}};
    }
    void Anotar(qint64 registro, const QString &texto, bool advertencia, bool contar)
    {
        m_entradas << Anotada{registro, m_c.EnLinea(texto), advertencia, contar};
    }
    void Existente(qint64 registro, const QStringList &c, const QString &linea, const QString &guardado);

    CorridaEmulacion &m_c;
    QVector<DefinicionCampo> m_campos;
    QFile m_archivo;
    QStringEncoder m_ansi{"windows-1252"};
    QHash<QString, QString> m_guardados; // the window's stored benefits, by ClaveServidor
    QList<Fila> m_filas;                 // the piece's rows, in file order
    QHash<QString, qsizetype> m_enPieza; // the piece's benefits, by ClaveServidor
    QList<Anotada> m_entradas;           // the piece's lines' entries, waiting for its load
    qint64 m_registro = -1;              // the line at hand's place in the piece
    int m_cargas = 0;
};

void CorridaEmulacion::CargaBeneficios::Prever(const QStringList &lineas)
{
    if (m_filas.size() >= kPieza)
        Cargar();
    m_guardados.clear();
    QStringList numeros;
    // Only numbers a line can go on with: any other is refused before.
    for (const QString &l : lineas)
        if (const QString n = l.section(QLatin1Char(';'), 3, 3); ValidarBeneficio(n) >= 1)
            numeros << n;
    numeros.removeDuplicates();
    // "SELECT <the compared columns as one text>": the id goes before it.
    const QString valores = ExpresionComparable(m_campos, Dados(QStringList(8)));
    for (qsizetype i = 0; i < numeros.size(); i += 500) {
        const QStringList parte = numeros.mid(i, 500);
        RecordsetPtr rs = m_c.m_ctx->conexion().Execute(QStringLiteral("SELECT id_beneficio, ") + valores +
                                                            QStringLiteral(" FROM BENEFICIO WHERE id_beneficio IN (") +
                                                            MarcasLigadas(parte.size()) + QLatin1Char(')'),
                                                        ValoresDeTextos(parte));
        for (const auto &f : rs->Filas())
            m_guardados.insert(ClaveServidor(f.value(0).toString()), f.value(1).toString());
    }
}

void CorridaEmulacion::CargaBeneficios::Existente(qint64 registro, const QStringList &c, const QString &linea,
                                                  const QString &guardado)
{
    const QStringList d = Diferencias(guardado, m_campos, Dados(c));
    QString texto = ConDetalle(QStringLiteral("Ya existe un registro para el beneficio: ") + c[3] +
                                   QStringLiteral(" y para el tipo: ") + c[4] + kCrLf + linea,
                               NombrarCampos(c, {3}));
    if (!d.isEmpty())
        texto = ConDetalle(texto, QStringLiteral("difiere de lo guardado: ") + d.join(QStringLiteral(", ")));
    Anotar(registro, texto, true, !d.isEmpty());
}

void CorridaEmulacion::CargaBeneficios::Linea(const QString &linea, const QStringList &c)
{
    ++m_registro;
    auto rechazar = [&](const QString &m, const QList<int> &campos, bool conLinea = true) {
        Anotar(m_registro, ConDetalle(conLinea ? m + kCrLf + linea : m, NombrarCampos(c, campos)), false, true);
    };
    for (int i : {0, 1, 2})
        if (!c[i].isEmpty())
            return rechazar(QStringLiteral("Problema con Valores Null"), {i});
    for (int i : {3, 6, 7})
        if (c[i].trimmed().isEmpty())
            return rechazar(QStringLiteral("Problema con Valores Null"), {i});
    if (const int largo = Excede(c, {{3, 15}, {4, 2}, {5, 30}, {6, 1}}); largo >= 0)
        return rechazar(QStringLiteral("Problema con Longitud de Campos en: "), {largo});
    if (ValidarBeneficio(c[3]) < 1)
        return rechazar(QStringLiteral("Numero de Benecifio Invalido: ") + c[3], {3}, false);
    if (!ValidarFecha(c[7]))
        return rechazar(QStringLiteral("Fecha invalida!: ") + c[7], {7}, false);
    const QString clave = ClaveServidor(c[3]);
    // Stored before this piece, or given by an earlier line of it.
    if (const auto g = m_guardados.constFind(clave); g != m_guardados.cend())
        return Existente(m_registro, c, linea, *g);
    if (const auto p = m_enPieza.constFind(clave); p != m_enPieza.cend())
        return Existente(m_registro, c, linea, m_filas.at(*p).guardado);
    if (!m_archivo.isOpen() && !m_archivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw ErrorVrd{75, QStringLiteral("No se pudo crear ") + m_archivo.fileName()};
    const QString fecha = QDate::fromString(c[7], QStringLiteral("dd/MM/yyyy")).toString(QStringLiteral("yyyy-MM-dd"));
    const QByteArray fila =
        m_ansi.encode(QStringList{TextoDeCarga(c[3]), c[4].isEmpty() ? QStringLiteral("\\N") : TextoDeCarga(c[4]),
                                  c[5].isEmpty() ? QStringLiteral("\\N") : TextoDeCarga(c[5]), QStringLiteral("0"),
                                  fecha, QStringLiteral("1")}
                          .join(QLatin1Char(';')) +
                      kCrLf);
    if (m_archivo.write(fila) != fila.size())
        throw ErrorVrd{61, QStringLiteral("No queda lugar en el disco")};
    const QChar nulo(0x01), separador(0x1F);
    m_enPieza.insert(clave, m_filas.size());
    m_filas << Fila{m_registro, m_c.m_linea, linea,
                    (c[4].isEmpty() ? QString(nulo) : c[4]) + separador + (c[5].isEmpty() ? QString(nulo) : c[5]) +
                        separador + fecha};
}

void CorridaEmulacion::CargaBeneficios::Cargar()
{
    QHash<qsizetype, QString> rechazadas;
    QStringList avisos, duplicadas;
    QString causa;
    bool cargado = true;
    std::optional<TramoDetenido> detenida;
    if (!m_filas.isEmpty()) {
        if (!m_archivo.flush())
            throw ErrorVrd{61, QStringLiteral("No queda lugar en el disco")};
        m_archivo.close();
        cargado =
            m_c.EMU_I_Beneficio(m_archivo.fileName(), m_filas.size(), rechazadas, duplicadas, avisos, causa, detenida);
        ++m_cargas;
        m_archivo.remove();
    }
    // A row the server would change, named at its line's place.
    for (auto it = rechazadas.cbegin(); it != rechazadas.cend(); ++it) {
        const Fila &f = m_filas.at(it.key());
        const EnLineas en(m_c, f.linea);
        Anotar(f.registro,
               QStringLiteral("Ocurrio un error y no se pudo escribir en la DB: ") + it.value() + kCrLf + f.texto,
               false, true);
    }
    // A row whose benefit another workstation stored meanwhile: an existing one.
    for (const QString &d : std::as_const(duplicadas)) {
        const auto p = m_enPieza.constFind(ClaveServidor(d));
        if (p == m_enPieza.cend()) {
            // A key the server tells in another form: its line is one of the piece's.
            const EnLineas en(m_c, m_filas.first().linea, m_filas.last().linea);
            Anotar(m_filas.first().registro,
                   QStringLiteral("Ya existe un registro para el beneficio: ") + d +
                       QStringLiteral(" (una de estas lineas no se grabo)"),
                   true, true);
            continue;
        }
        const Fila &f = m_filas.at(*p);
        const EnLineas en(m_c, f.linea);
        const QStringList c = f.texto.split(QLatin1Char(';'));
        const QVariant g = m_c.m_emu->Primero(LecturaComparable(m_campos, Dados(c)) +
                                                  QStringLiteral(" FROM BENEFICIO WHERE id_beneficio = ? LIMIT 1"),
                                              {c.value(3)}, {QStringLiteral("BENEFICIO")});
        Existente(f.registro, c, f.texto, g.toString());
    }
    std::stable_sort(m_entradas.begin(), m_entradas.end(),
                     [](const Anotada &a, const Anotada &b) { return a.registro < b.registro; });
    for (const Anotada &e : std::as_const(m_entradas))
        m_c.Entrada(e.advertencia, e.contar, QStringLiteral("BENEFICIO"), e.texto);
    // A load that stopped (of unknown fate, the workstation's next save
    // learns it; or known not stored, the clerk declining to try again)
    // stops the run at the piece's lines as any stopped save does.
    if (!cargado && detenida) {
        QList<qint64> enviadas;
        for (const Fila &f : std::as_const(m_filas))
            enviadas << f.linea;
        m_c.SinConfirmar(enviadas, *detenida);
    }
    if (!cargado) {
        // Every row of the piece is lost: its lines are named, and why.
        const EnLineas en(m_c, m_filas.constFirst().linea, m_filas.constLast().linea);
        for (const QString &a : std::as_const(avisos))
            m_c.Log(QStringLiteral("BENEFICIO"), a);
        m_c.Log(QStringLiteral("BENEFICIO"),
                QStringLiteral("Los beneficios no han sido insertados en la Base de Datos!") +
                    (causa.isEmpty() ? QString() : kCrLf + causa));
    }
    m_entradas.clear();
    m_filas.clear();
    m_enPieza.clear();
    m_registro = -1;
}

void CorridaEmulacion::EtapaBeneficio()
{
    const QString titulo = QStringLiteral("BENEFICIO");
    if (m_archivo.CantidadRegistros(titulo) <= 0)
        return;
    CargaBeneficios carga(*this);
    RecorrerSeccion(
        titulo, [&](const QString &linea, QStringList &c) { carga.Linea(linea, c); }, nullptr, kVentana,
        [&] { carga.Prever(strDatosSeccion); });
    carga.Cargar();
    // The pause after the section's loads, once.
    if (carga.HuboCarga())
        Esperar(5);
}

namespace {
// What one try of the benefits' load found: the rows the server would
// change (by the file's row, from 1), its warnings no row is named in, and
// the benefits it met stored. Each try sets it anew.
struct IntentoBeneficios {
    QMap<qint64, QStringList> cambiadas;
    QStringList sinFila;
    QStringList claves;
    bool limpia = false;
};

// One try of the load of the rows still in the file (restantes), inside the
// save's transaction: true when the server took every row as given (a
// benefit already stored is skipped by its key), so that the load is kept.
bool CargarBeneficiosUnaVez(Conexion &con, const QString &ruta, qint64 restantes, IntentoBeneficios &t)
{
    t = IntentoBeneficios();
    // Set on every try: the runner may have opened the connection again.
    con.Ejecutar(QStringLiteral("SET SESSION max_error_count = 65535"));
    const qint64 insertadas =
        con.Ejecutar(QStringLiteral("LOAD DATA LOCAL INFILE ") + LiteralRuta(ruta) +
                     QStringLiteral(" IGNORE INTO TABLE BENEFICIO CHARACTER SET latin1 FIELDS TERMINATED BY ';' "
                                    "LINES TERMINATED BY '\\r\\n' (id_beneficio, id_tipo_beneficio, "
                                    "denominacion_beneficio, ni_alta_por_presta, fecha_alta, ni_activo)"));
    RecordsetPtr cuenta = con.Execute(QStringLiteral("SHOW COUNT(*) WARNINGS"));
    const qint64 total = cuenta->Eof() ? 0 : cuenta->Fields(0).Entero();
    qint64 leidos = 0;
    RecordsetPtr rs = con.Execute(QStringLiteral("SHOW WARNINGS"));
    for (; !rs->Eof(); rs->MoveNext(), ++leidos) {
        const qint64 codigo = rs->Fields(1).Entero();
        if (EsClaveDuplicada(int(codigo))) {
            static const QRegularExpression entrada(QStringLiteral("^Duplicate entry '(.*)' for key"));
            if (const auto m = entrada.match(rs->Fields(2).Texto()); m.hasMatch())
                t.claves << m.captured(1);
            continue;
        }
        const QString texto = rs->Fields(0).Texto() + QStringLiteral(" ") + QString::number(codigo) +
                              QStringLiteral(": ") + rs->Fields(2).Texto();
        const qint64 fila = FilaDeAviso(texto);
        if (fila >= 1 && fila <= restantes)
            t.cambiadas[fila] << texto;
        else
            t.sinFila << texto;
    }
    // Warnings past the listed ones are all skipped keys only when every
    // row skipped gave one and nothing else did.
    const bool todosVistos = leidos == total || total == restantes - insertadas;
    t.limpia = t.cambiadas.isEmpty() && t.sinFila.isEmpty() && todosVistos;
    return t.limpia;
}
} // namespace

bool CorridaEmulacion::EMU_I_Beneficio(const QString &ruta, qsizetype filas, QHash<qsizetype, QString> &rechazadas,
                                       QStringList &duplicadas, QStringList &avisos, QString &causa,
                                       std::optional<TramoDetenido> &detenida)
{
    detenida.reset();
    // The run's open chunk first: the load is a save of its own on the
    // run's connection.
    m_escritor->Terminar();
    // Each load of the file is one save of the runner: a lock conflict runs
    // it again from a clean start, its boxes come after the rollback, and a
    // lost COMMIT's answer is learnt by its witness (rows stored are a load
    // that went through, never loaded again).
    EscritorTramos guardados(*m_ctx, {1});
    bool ok = false;
    try {
        // The rows still to load, by their place in the file. The server skips
        // a benefit already stored (its key) and takes every other row whole
        // or changed: a load that changed rows is undone and loaded again
        // without them, each refused at its line.
        QList<qint64> quitadas; // the rows left out so far, ascending
        while (quitadas.size() < filas) {
            const qint64 restantes = filas - quitadas.size();
            IntentoBeneficios t;
            std::optional<ErrorVrd> fallo;
            guardados.EscribirTramo(0, 1, {}, [&](int) {
                fallo.reset();
                try {
                    return CargarBeneficiosUnaVez(m_ctx->conexion(), ruta, restantes, t);
                } catch (const ErrorVrd &e) {
                    fallo = e;
                    throw;
                }
            });
            if (t.limpia) {
                duplicadas = t.claves;
                break;
            }
            if (fallo)
                throw *fallo;
            if (t.cambiadas.isEmpty()) {
                // What the server changed cannot be told row by row: nothing is loaded.
                avisos = t.sinFila;
                throw ErrorVrd{0, QStringLiteral("Carga sin completar")};
            }
            // The file again without the rows the server would change.
            QList<qint64> estaVez, originales;
            for (auto it = t.cambiadas.cbegin(); it != t.cambiadas.cend(); ++it) {
                estaVez << it.key() - 1;
                originales << Restante(it.key() - 1, quitadas);
                rechazadas.insert(originales.last(), it->join(QStringLiteral("; ")));
            }
            QuitarFilas(ruta, estaVez);
            quitadas << originales;
            std::sort(quitadas.begin(), quitadas.end());
        }
        m_ctx->AnotarEscritura(QStringLiteral("BENEFICIO"));
        ok = true;
    } catch (const TramoDetenido &d) {
        detenida = d;
        causa = QString::number(d.numero) + QStringLiteral("---") + d.descripcion;
    } catch (const ErrorVrd &e) {
        causa = QString::number(e.numero) + QStringLiteral("---") + e.descripcion;
    }
    return ok;
}

void CorridaEmulacion::EtapaBeneficioLegado()
{
    const QString titulo = QStringLiteral("BENEFICIO");
    RecorrerSeccion(titulo, [&](const QString &linea, QStringList &c) {
        auto rechazar = [&](const QString &m, const QList<int> &campos) {
            Log(titulo, ConDetalle(m + kCrLf + linea, NombrarCampos(c, campos)));
        };
        for (int i : {0, 1, 2})
            if (!c[i].isEmpty())
                return rechazar(QStringLiteral("Problema con Valores Null"), {i});
        for (int i : {3, 6, 7})
            if (c[i].trimmed().isEmpty())
                return rechazar(QStringLiteral("Problema con Valores Null"), {i});
        if (const int largo = Excede(c, {{3, 15}, {4, 2}, {5, 30}, {6, 1}}); largo >= 0)
            return rechazar(QStringLiteral("Problema con Longitud de Campos en: "), {largo});
        QStringList v = c;
        Completa_NULL(v);
        const QStringList fila{v[3], v[4], v[5], QStringLiteral("0"), v[7], QStringLiteral("1")};
        // An existing benefit is named; the line counts as not stored when
        // the stored row holds another type, name or date.
        if (m_emu->Cuenta_Registros(titulo, QStringLiteral("*"), QStringLiteral("id_beneficio = ?"), {c[3]}) > 0)
            return Existente(titulo,
                             ConDetalle(QStringLiteral("Ya existe un registro para el beneficio: ") + c[3] +
                                            QStringLiteral(" y para el tipo: ") + c[4],
                                        NombrarCampos(c, {3})),
                             DiferenciasGuardadas(titulo, QStringLiteral("id_beneficio = ?"), {c[3]},
                                                  {{1, fila[1]}, {2, fila[2]}, {4, fila[4]}}));
        if (!m_escritor->Registro([&] { return m_escritor->Insertar(titulo, fila) != EscritorRegistros::Fallido; },
                                  true))
            NoEscrito(titulo, QStringLiteral("Ocurrio un error y no se pudo escribir en la DB"), linea, titulo, fila);
    });
}

namespace {
QString Par(const QString &beneficio, const QString &parentesco)
{
    return ClaveServidor(beneficio) + QChar(0x1f) + ClaveServidor(parentesco);
}
} // namespace

// The rows of one beneficiary: its person under the key given, and its
// affiliation (values after Completa_NULL).
struct FilasAfiliado {
    QStringList persona, afiliado;
    FilasAfiliado(const QStringList &v, const QString &clave)
    {
        persona << clave;
        for (int i = 0; i <= 15; ++i)
            persona << v[i];
        persona << QStringLiteral("1") << CorridaEmulacion::HoyTexto() << QStringLiteral("1");
        afiliado = QStringList{v[16],
                               v[17],
                               clave,
                               v[18],
                               v[19],
                               v[20],
                               v[21],
                               QStringLiteral("1"),
                               CorridaEmulacion::HoyTexto(),
                               v[22],
                               v[23],
                               v[24],
                               v[25],
                               QStringLiteral("1")};
    }
};

// What reading an AFILIADO line gives: the values of its rows, or why it
// goes no further (an entry's title and message, the line after them).
struct CorridaEmulacion::LecturaAfiliado {
    enum class Resultado { Fila, Rechazo, Existe };
    Resultado resultado = Resultado::Fila;
    QString titulo, mensaje;
    QStringList valores;
    QString beneficio, parentesco; // as read
    QList<int> campos;             // the fields a refusal names, with their values
    QStringList diferencias;       // an existing beneficiary: what the stored rows hold otherwise
};

// The loader of the beneficiary stage: it stores the rows the reading
// gives, in bulk a chunk at a time (the legacy import: line by line), and
// holds the entries of the lines after waiting rows, so that a waiting
// row's failure takes its place among them. It also answers what the
// reading asks of the stored rows: the benefits of the window's lines and
// the beneficiaries stored for them (asked of the server at once before
// the window's lines) and the pairs it wrote.
class CorridaEmulacion::CargaAfiliados {
public:
    CargaAfiliados(CorridaEmulacion &c, bool enBloque) : m_c(c), m_con(c.m_ctx->conexion()), m_enBloque(enBloque) {}
    bool EnBloque() const { return m_enBloque; }
    void Prever(const QStringList &lineas);
    bool BeneficioExiste(const QString &beneficio) const { return m_beneficios.contains(ClaveServidor(beneficio)); }
    bool ParExiste(const QString &beneficio, const QString &parentesco);
    // The select list that reads a stored pair's beneficiary and person as
    // one text (A and P their tables).
    QString Lectura();
    // What the stored person and beneficiary of an existing pair hold other
    // than the line's values (after Completa_NULL).
    QStringList Diferencias(const QString &beneficio, const QString &parentesco, const QStringList &v);
    // Whether a code table the run never writes holds the value: each asked once.
    bool Existe(const QString &tabla, const QString &columna, const QString &valor);
    // An entry of the line of that place; contar: counted among the lines
    // not stored (a refusal's always are).
    void Anotar(qsizetype orden, bool advertencia, bool contar, const QString &titulo, const QString &texto);
    void Agregar(const QString &linea, const LecturaAfiliado &lectura, qsizetype orden, qint64 numero);
    // Stores the waiting rows.
    void Vaciar();

private:
    struct Pendiente {
        QString linea;
        QStringList valores;
        qsizetype orden; // the line's place in the section
        qint64 numero;   // the file's line
    };
    struct Retenida {
        qsizetype orden;
        bool advertencia, contar;
        QString titulo, texto; // naming its line
    };
    bool EscribirUno(const QString &linea, const QStringList &v);
    bool CargarBloque();
    // The columns a beneficiary's rows give (FilasAfiliado), by the
    // program's names, read when first needed: a column gone from the table
    // ends the stage with one box that names both.
    const QVector<DefinicionCampo> &CamposPersona();
    const QVector<DefinicionCampo> &CamposAfiliado();
    void SoltarHasta(qsizetype orden);

    CorridaEmulacion &m_c;
    Conexion &m_con;
    bool m_enBloque;
    QVector<DefinicionCampo> m_camposPersona, m_camposAfiliado;
    QSet<QString> m_beneficios, m_pares;
    // The stored pairs' rows as LecturaGuardada reads them, by Par.
    QHash<QString, QString> m_guardados;
    QString m_lectura; // that read's select list
    QHash<QString, bool> m_existe;
    QList<Pendiente> m_bloque;
    // A pair is taken once its line's rows are known written: a queued line
    // that fails leaves it to a later line, as line by line.
    QSet<QString> m_paresEnEspera;
    QList<Retenida> m_retenidas;
};

void CorridaEmulacion::CargaAfiliados::Prever(const QStringList &lineas)
{
    m_beneficios.clear();
    m_pares.clear();
    QStringList numeros;
    // Only numbers a line can go on with: any other is refused before its
    // look-up, and may be far too long to send.
    for (const QString &l : lineas)
        if (const QString n = l.section(QLatin1Char(';'), 16, 16); ValidarBeneficio(n) >= 1)
            numeros << n;
    numeros.removeDuplicates();
    for (qsizetype i = 0; i < numeros.size(); i += 500) {
        const QStringList parte = numeros.mid(i, 500);
        const QVariantList valores = ValoresDeTextos(parte);
        const QString marcas = MarcasLigadas(parte.size());
        RecordsetPtr b = m_con.Execute(
            QStringLiteral("SELECT id_beneficio FROM BENEFICIO WHERE id_beneficio IN (") + marcas + ')', valores);
        for (const auto &f : b->Filas())
            m_beneficios.insert(ClaveServidor(f.value(0).toString()));
        RecordsetPtr a = m_con.Execute(QStringLiteral("SELECT A.id_beneficio, A.id_parentesco, ") + Lectura() +
                                           QStringLiteral(" FROM AFILIADO A LEFT JOIN PERSONA P ON P.id_persona = "
                                                          "A.id_persona WHERE A.id_beneficio IN (") +
                                           marcas + ')',
                                       valores);
        for (const auto &f : a->Filas()) {
            const QString par = Par(f.value(0).toString(), f.value(1).toString());
            m_pares.insert(par);
            m_guardados.insert(par, f.value(2).toString());
        }
    }
}

namespace {
// The beneficiary's columns a line gives (places in the program's list of
// AFILIADO's columns, fields of the line) and its person's (PERSONA's 1 to
// 16, fields 0 to 15): the rows' places in FilasAfiliado.
const QList<QPair<int, int>> kAfiliadoDado{{3, 18}, {4, 19}, {5, 20}, {6, 21}, {9, 22}, {10, 23}, {11, 24}, {12, 25}};
} // namespace

QString CorridaEmulacion::CargaAfiliados::Lectura()
{
    if (m_lectura.isEmpty()) {
        QList<ValorDado> afiliado, persona;
        for (const auto &p : kAfiliadoDado)
            afiliado << ValorDado{p.first, {}};
        for (int i = 1; i <= 16; ++i)
            persona << ValorDado{i, {}};
        // Both rows as one text: the beneficiary's, CHAR(30), the person's.
        m_lectura = QStringLiteral("CONCAT(") + ExpresionComparable(CamposAfiliado(), afiliado, QStringLiteral("A")) +
                    QStringLiteral(", CHAR(30), ") +
                    ExpresionComparable(CamposPersona(), persona, QStringLiteral("P")) + QLatin1Char(')');
    }
    return m_lectura;
}

QStringList CorridaEmulacion::CargaAfiliados::Diferencias(const QString &beneficio, const QString &parentesco,
                                                          const QStringList &v)
{
    const QString par = Par(beneficio, parentesco);
    QString guardado = m_guardados.value(par);
    if (!m_guardados.contains(par)) {
        // Stored by this run, or read line by line: asked alone.
        guardado = m_c.m_emu
                       ->Primero(QStringLiteral("SELECT ") + Lectura() +
                                     QStringLiteral(" FROM AFILIADO A LEFT JOIN PERSONA P ON P.id_persona = "
                                                    "A.id_persona WHERE A.id_beneficio = ? AND A.id_parentesco = ? "
                                                    "LIMIT 1"),
                                 {beneficio, parentesco}, {QStringLiteral("AFILIADO"), QStringLiteral("PERSONA")})
                       .toString();
    }
    QList<ValorDado> afiliado, persona;
    for (const auto &p : kAfiliadoDado)
        afiliado << ValorDado{p.first, v.value(p.second)};
    for (int i = 1; i <= 16; ++i)
        persona << ValorDado{i, v.value(i - 1)};
    return vrd::Diferencias(guardado.section(QChar(30), 0, 0), CamposAfiliado(), afiliado) +
           vrd::Diferencias(guardado.section(QChar(30), 1), CamposPersona(), persona);
}

bool CorridaEmulacion::CargaAfiliados::ParExiste(const QString &beneficio, const QString &parentesco)
{
    if (!m_enBloque)
        return m_c.m_emu->Cuenta_Registros(QStringLiteral("AFILIADO"), QStringLiteral("*"),
                                           QStringLiteral("id_beneficio = ? AND iD_parentesco = ?"),
                                           {beneficio, parentesco}) > 0;
    // A waiting line of the same pair decides this one: its rows go first.
    if (m_paresEnEspera.contains(Par(beneficio, parentesco)))
        Vaciar();
    return m_pares.contains(Par(beneficio, parentesco));
}

bool CorridaEmulacion::CargaAfiliados::Existe(const QString &tabla, const QString &columna, const QString &valor)
{
    const QString llave = tabla + QChar(0x1f) + valor;
    auto it = m_existe.find(llave);
    if (it == m_existe.end())
        it = m_existe.insert(llave, m_c.m_emu->Cuenta_Registros(tabla, QStringLiteral("*"),
                                                                columna + QStringLiteral(" = ?"), {valor}) > 0);
    return *it;
}

void CorridaEmulacion::CargaAfiliados::Anotar(qsizetype orden, bool advertencia, bool contar, const QString &titulo,
                                              const QString &texto)
{
    if (!m_bloque.isEmpty())
        m_retenidas << Retenida{orden, advertencia, contar, titulo, m_c.EnLinea(texto)};
    else if (advertencia)
        m_c.Entrada(true, contar, titulo, m_c.EnLinea(texto));
    else
        m_c.Log(titulo, texto);
}

void CorridaEmulacion::CargaAfiliados::SoltarHasta(qsizetype orden)
{
    qsizetype n = 0;
    for (; n < m_retenidas.size() && m_retenidas.at(n).orden < orden; ++n) {
        const Retenida &e = m_retenidas.at(n);
        m_c.Entrada(e.advertencia, e.contar, e.titulo, e.texto);
    }
    m_retenidas.remove(0, n);
}

void CorridaEmulacion::CargaAfiliados::Agregar(const QString &linea, const LecturaAfiliado &lectura, qsizetype orden,
                                               qint64 numero)
{
    if (!m_enBloque) {
        EscribirUno(linea, lectura.valores);
        return;
    }
    m_paresEnEspera.insert(Par(lectura.beneficio, lectura.parentesco));
    m_bloque.append({linea, lectura.valores, orden, numero});
    if (m_bloque.size() >= 2000)
        Vaciar();
}

bool CorridaEmulacion::CargaAfiliados::EscribirUno(const QString &linea, const QStringList &v)
{
    QString fallo;
    QStringList fila;
    m_c.m_escritor->Registro([&] {
        const QString clave =
            QString::number(m_c.m_escritor->NuevaClave(QStringLiteral("PERSONA"), QStringLiteral("id_persona")));
        const FilasAfiliado filas(v, clave);
        if (m_c.m_escritor->Insertar(QStringLiteral("PERSONA"), filas.persona) == EscritorRegistros::Fallido) {
            fallo = QStringLiteral("PERSONA");
            fila = filas.persona;
            return false;
        }
        if (m_c.m_escritor->Insertar(QStringLiteral("AFILIADO"), filas.afiliado) == EscritorRegistros::Fallido) {
            fallo = QStringLiteral("AFILIADO");
            fila = filas.afiliado;
            return false;
        }
        return true;
    });
    if (!fallo.isEmpty())
        m_c.NoEscrito(fallo, QStringLiteral("Ocurrio un error y no se pudo escribir en la DB"), linea, fallo, fila);
    return fallo.isEmpty();
}

bool CorridaEmulacion::CargaAfiliados::CargarBloque()
{
    // The keys under the table's lock, in the bloc's transaction; a value
    // that would not go in, or a load the server does not take whole, and
    // the rows go one by one instead. The maximum goes with the key, a
    // locking read: what the key's last holder committed.
    const QVariant maximo =
        m_con
            .BloquearClavesYLeer({QStringLiteral("PERSONA")},
                                 {Conexion::LecturaMaximo(QStringLiteral("PERSONA"), QStringLiteral("id_persona"))})
            .value(0)
            .value(0);
    qint64 clave = maximo.isNull() ? 0 : maximo.toLongLong();
    QList<QVariantList> personas, afiliados;
    const QString tablaPersona = QStringLiteral("PERSONA"), tablaAfiliado = QStringLiteral("AFILIADO");
    EscritorRegistros &escritor = *m_c.m_escritor;
    for (const Pendiente &p : std::as_const(m_bloque)) {
        const FilasAfiliado filas(p.valores, QString::number(++clave));
        QVariantList fp, fa;
        ErrorVrd error;
        // Converted as the rows one by one would be, each to its column by name.
        if (clave > std::numeric_limits<qint32>::max() || !escritor.Convertir(tablaPersona, filas.persona, fp, error) ||
            !escritor.Convertir(tablaAfiliado, filas.afiliado, fa, error))
            return false;
        personas << fp;
        afiliados << fa;
    }
    // Each value to the column its place in FilasAfiliado means, named:
    // wherever the table has it.
    if (!m_c.m_ctx->CargaMasiva(tablaPersona, ListaDeColumnas(CamposPersona()), personas).Completa())
        return false;
    return m_c.m_ctx->CargaMasiva(tablaAfiliado, ListaDeColumnas(CamposAfiliado()), afiliados).Completa();
}

const QVector<DefinicionCampo> &CorridaEmulacion::CargaAfiliados::CamposPersona()
{
    // The person's key, the line's 16 fields and the three the run sets.
    if (m_camposPersona.isEmpty())
        m_camposPersona = CamposEscritos(m_con, QStringLiteral("PERSONA"), 20);
    return m_camposPersona;
}

const QVector<DefinicionCampo> &CorridaEmulacion::CargaAfiliados::CamposAfiliado()
{
    if (m_camposAfiliado.isEmpty())
        m_camposAfiliado = CamposEscritos(m_con, QStringLiteral("AFILIADO"), 14);
    return m_camposAfiliado;
}

void CorridaEmulacion::CargaAfiliados::Vaciar()
{
    if (m_bloque.isEmpty())
        return;
    m_c.m_escritor->Terminar();
    // A column gone is told before anything begins (one box for the stage).
    CamposPersona();
    CamposAfiliado();
    // The bloc is one save of the runner: a lock conflict runs it again from
    // a clean start, and a lost COMMIT's answer is learnt by its witness (a
    // bloc stored goes on as committed, never failed nor written again).
    bool entero = false;
    std::optional<ErrorVrd> perdida; // the connection gone in the bloc's body
    try {
        EscritorTramos guardado(*m_c.m_ctx, {1});
        guardado.EscribirTramo(0, 1, {}, [&](int) {
            entero = false;
            perdida.reset();
            try {
                entero = CargarBloque();
            } catch (const ErrorVrd &e) {
                if (m_con.State() != Conexion::adStateOpen)
                    perdida = e;
                throw;
            }
            return entero;
        });
    } catch (const TramoDetenido &d) {
        // Stored or not, or not known: the run stops at the bloc's lines.
        const QList<Pendiente> lineas = std::exchange(m_bloque, {});
        m_paresEnEspera.clear();
        // The other lines' entries first, each at its known fate.
        SoltarHasta(std::numeric_limits<qsizetype>::max());
        QList<qint64> enviadas;
        for (const Pendiente &p : lineas)
            enviadas << p.numero;
        m_c.DetenidaEn(enviadas, d);
        throw;
    }
    const QList<Pendiente> lineas = std::exchange(m_bloque, {});
    m_paresEnEspera.clear();
    if (perdida)
        throw *perdida;
    if (entero) {
        for (const Pendiente &p : lineas)
            m_pares.insert(Par(p.valores[16], p.valores[17]));
    } else {
        m_c.m_ctx->OlvidarLecturas();
        for (const Pendiente &p : lineas) {
            SoltarHasta(p.orden);
            const EnLineas en(m_c, p.numero);
            if (EscribirUno(p.linea, p.valores))
                m_pares.insert(Par(p.valores[16], p.valores[17]));
        }
        m_c.m_escritor->Terminar();
    }
    SoltarHasta(std::numeric_limits<qsizetype>::max());
}

CorridaEmulacion::LecturaAfiliado CorridaEmulacion::LeerAfiliado(const QStringList &c, CargaAfiliados &carga)
{
    using R = LecturaAfiliado::Resultado;
    const QString titulo = QStringLiteral("AFILIADO");
    // Each refusal names the fields it read and their values.
    const auto rechazo = [&](const QString &mensaje, const QList<int> &campos, const QString &t = QString()) {
        return LecturaAfiliado{R::Rechazo, t.isEmpty() ? titulo : t, mensaje, {}, {}, {}, campos, {}};
    };
    for (int i : {0, 1, 2, 12, 13, 16, 17})
        if (c[i].trimmed().isEmpty())
            return rechazo(QStringLiteral("Problema con Valores Null"), {i});
    if (ValidarBeneficio(c[16]) < 1)
        return rechazo(QStringLiteral("BENEFICIO INVALIDO: "), {16});
    if (!m_aj.legado && !carga.BeneficioExiste(c[16]))
        return rechazo(QStringLiteral("El beneficio no existe"), {16});
    if (!ValidarFecha(ComoFecha(c[12])))
        return rechazo(QStringLiteral("Problema con Fecha de Nacimiento INVALIDA: "), {12});
    const QString sexo = c[13].toUpper();
    if (sexo != QLatin1String("M") && sexo != QLatin1String("F"))
        return rechazo(QStringLiteral("SEXO Invalido: "), {13}, QStringLiteral("PERSONA"));
    if (const int largo = Excede(c, {{0, 60}, {1, 3},  {2, 15}, {3, 2},   {4, 3},   {5, 3},   {6, 30},  {7, 5},
                                     {8, 2},  {9, 5},  {10, 9}, {11, 20}, {14, 15}, {15, 15}, {16, 15}, {17, 4},
                                     {18, 2}, {19, 2}, {20, 2}, {22, 2},  {23, 11}, {25, 10}});
        largo >= 0)
        return rechazo(QStringLiteral("Problema con Longitud de Campos en: "), {largo});
    // The code tables a run never writes are read once.
    if (m_ctx
            ->BuscarPor(QStringLiteral("TIPO_DOC"), QStringLiteral("id_tipo_documento"),
                        QStringLiteral("id_tipo_documento"), c[1])
            .isNull())
        return rechazo(QStringLiteral("El Tipo de Documento es INVALIDO!"), {1});
    if (carga.ParExiste(c[16], c[17])) {
        QStringList v = c;
        Completa_NULL(v);
        return LecturaAfiliado{R::Existe, titulo,   QStringLiteral("Este Afiliado Ya existe!"), {}, c[16],
                               c[17],     {16, 17}, carga.Diferencias(c[16], c[17], v)};
    }
    if (m_aj.legado &&
        m_emu->Cuenta_Registros(QStringLiteral("PERSONA"), QStringLiteral("*"),
                                QStringLiteral("id_tipo_documento = ? AND nro_documento = ?"), {c[1], c[2]}) > 0)
        return rechazo(QStringLiteral("Esta Persona Ya existe!"), {1, 2}, QStringLiteral("PERSONA"));
    if (!c[21].isEmpty() && !carga.Existe(QStringLiteral("AFJP"), QStringLiteral("id_afjp"), c[21]))
        return rechazo(QStringLiteral("No Existe la AFJP!"), {21});
    if (m_ctx
            ->BuscarPor(QStringLiteral("PARENTESCO"), QStringLiteral("id_parentesco"), QStringLiteral("id_parentesco"),
                        c[17])
            .isNull())
        return rechazo(QStringLiteral("El parentesco no existe! "), {17});
    if (!c[18].isEmpty() && !carga.Existe(QStringLiteral("SUCURSAL"), QStringLiteral("id_sucursal"), c[18]))
        return rechazo(QStringLiteral("La Sucursal no existe! "), {18});
    LecturaAfiliado fila{R::Fila, QString(), QString(), c, c[16], c[17], {}, {}};
    Completa_NULL(fila.valores);
    return fila;
}

void CorridaEmulacion::EtapaAfiliado()
{
    // Lines go to the server in bulk, a chunk at a time; a chunk the server
    // does not take whole is written again record by record. The legacy
    // import writes line by line.
    CargaAfiliados carga(*this, !m_aj.legado);
    qsizetype orden = 0;
    RecorrerSeccion(
        QStringLiteral("AFILIADO"),
        [&](const QString &linea, QStringList &c) {
            ++orden;
            const LecturaAfiliado l = LeerAfiliado(c, carga);
            if (l.resultado == LecturaAfiliado::Resultado::Fila)
                carga.Agregar(linea, l, orden, m_linea);
            else if (l.resultado == LecturaAfiliado::Resultado::Existe)
                // An existing beneficiary counts as not stored when its
                // stored rows hold other values than the line.
                carga.Anotar(orden, true, !l.diferencias.isEmpty(), l.titulo,
                             ConDetalle(ConDetalle(l.mensaje + kCrLf + linea, NombrarCampos(c, l.campos)),
                                        l.diferencias.isEmpty() ? QString()
                                                                : QStringLiteral("difiere de lo guardado: ") +
                                                                      l.diferencias.join(QStringLiteral(", "))));
            else
                carga.Anotar(orden, false, true, l.titulo,
                             ConDetalle(l.mensaje + kCrLf + linea, NombrarCampos(c, l.campos)));
        },
        nullptr, carga.EnBloque() ? 2000 : kVentana,
        carga.EnBloque() ? std::function<void()>([&] { carga.Prever(strDatosSeccion); }) : std::function<void()>());
    carga.Vaciar();
}

} // namespace vrd
