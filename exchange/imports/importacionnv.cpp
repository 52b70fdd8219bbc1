#include "exchange/imports/importacionnv.h"

#include "core/archivos.h"
#include "core/config.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/referencias.h"
#include "core/ui/reloj.h"
#include "exchange/common/contextocorrida.h"
#include "exchange/common/finimportacion.h"
#include "exchange/common/rutalog.h"
#include "exchange/common/textoarchivo.h"
#include "exchange/imports/cargacatalogo.h"
#include "exchange/imports/lectorcatalogo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <memory>
#include <optional>
#include <utility>

namespace vrd {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString FechaHoraGeneral()
{
    return Ahora().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

// A row line as the bulk file carries it: the server reads "\" as an escape,
// so each one is doubled and the text is stored as it stands. A field that
// is exactly "\N" stays the server's NULL, as catalogue files write it.
QString FilaDeCarga(const QString &fila)
{
    if (!fila.contains(QLatin1Char('\\')))
        return fila;
    QStringList campos = fila.split(QLatin1Char(';'));
    for (QString &c : campos)
        if (c != QLatin1String("\\N"))
            c.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    return campos.join(QLatin1Char(';'));
}

struct FalloGeneral {
    ErrorVrd error;
};

// The server's table names ignore the case of ASCII letters only: a dotless
// i, which upper-casing would turn into an I, names no table of ours.
QString NombreTablaServidor(const QString &nombre)
{
    qsizetype i = 0, n = nombre.size();
    while (i < n && BlancoSql(nombre.at(i)))
        ++i;
    while (n > i && BlancoSql(nombre.at(n - 1)))
        --n;
    QString r = nombre.mid(i, n - i);
    for (QChar &c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return r;
}

// A line as the log shows it: a control character would break the log's
// own lines or end its text in a reader, so it shows as "?".
QString LineaVisible(const QString &linea)
{
    QString r = linea;
    for (QChar &c : r)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char('?');
    return r;
}

// What the rows of a table name in another: its columns (as the file gives
// them, in order) hold the key of the named table's row. The schema keeps no
// foreign keys, so the load itself refuses a line naming a row that is not
// stored (by an earlier run, or by an earlier section of this one).
struct Relacion {
    QStringList columnas;
    QString tabla;
    QStringList claves;
};

const QList<Relacion> &RelacionesDe(const QString &tabla)
{
    static const QHash<QString, QList<Relacion>> relaciones{
        {QStringLiteral("REL_PRACTICASXMODULO"),
         {{{"ID_MODULO_NOMEN"}, "MODULO_NOMENCLADOR", {"ID_MODULO_NOMEN"}},
          // A module's practice is named by its code alone, of whatever type.
          {{"VCH_CODPRESTACION"}, "PRACTICA", {"VCH_CODPRESTACION"}}}},
        {QStringLiteral("NMT_MEDICAMENTOSXMONODROGA"),
         {{{"NI_CODPRESTA_MED", "VCH_CODPRESTACION_MED"}, "MEDICAMENTOS", {"ni_codpresta", "vch_codprestacion"}},
          {{"NI_CODPRESTA_MONO", "VCH_CODPRESTACION_MONO"}, "NMT_MED_MONODROGA", {"NI_CODPRESTA", "VCH_CODPRESTACION"}}}},
        {QStringLiteral("NMT_MED_MONODROGA"),
         {{{"C_MONODROGA"}, "MONODROGA", {"C_MONODROGA"}}, {{"C_FORMA_MED"}, "NMT_FORMA_MED", {"C_FORMA_MED"}}}},
        {QStringLiteral("DEPARTAMENTO"), {{{"id_provincia"}, "PROVINCIA", {"id_provincia"}}}},
        {QStringLiteral("LOCALIDAD"), {{{"id_departamento"}, "DEPARTAMENTO", {"id_departamento"}}}},
    };
    static const QList<Relacion> ninguna;
    const auto it = relaciones.constFind(tabla);
    return it == relaciones.cend() ? ninguna : *it;
}

// The named rows a request reads at most: a piece of rows is checked in a
// few requests, never one a row.
constexpr qsizetype kReferenciasPorPedido = 500;

// What one try of a piece's load found and did; each try starts from none.
struct CargaPieza {
    QVector<LineaCatalogo> filas;       // the rows sent to the bulk load
    QVector<RechazoCatalogo> faltantes; // rows naming rows that are not stored
    Prevision prevision;
    qint64 insertadas = 0;
    QVector<Aviso> avisos;         // the load's warnings, notes aside
    std::optional<ErrorVrd> fallo; // the failure that refused the piece
};

// The load of a run's sections on its connection: each piece of a section's
// rows by one bulk load, then the section's delete lines, each a save of its
// own through the save runner; all of it logged. A failure that ends the run
// is thrown as FalloGeneral.
class CargaCatalogo {
public:
    CargaCatalogo(ContextoCorrida &ctx, QString rutaLog, std::function<void(const QString &)> alAvanzar,
                  std::function<void(const EsperaNV &)> alEsperar)
        : m_ctx(ctx), m_con(ctx.conexion()), m_rutaLog(std::move(rutaLog)), m_alAvanzar(std::move(alAvanzar)),
          m_alEsperar(std::move(alEsperar)), m_guardados(ctx, {.tamano = 1})
    {
        PrepararSesion();
        m_con.Ejecutar(QStringLiteral("DELETE FROM vrd_claves_catalogo"));
    }

    // What the run's session holds for the load, made again on a session
    // the save runner opened anew (a connection lost, a COMMIT whose answer
    // was lost): every warning of a load kept, since each names a row of the
    // file; and the keys this run loaded, with their lines, kept by the
    // server, so that a table named twice, or a section read in pieces,
    // gives the file's own repeats without the client holding every key. On
    // a new session those start anew: the rows loaded before are then told
    // as stored before the run, still stored once.
    void PrepararSesion()
    {
        if (m_con.Sesion() == m_sesion)
            return;
        m_con.Ejecutar(QStringLiteral("SET SESSION max_error_count = 65535"));
        m_con.Ejecutar(QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS vrd_claves_catalogo (tabla VARCHAR(64) "
                                      "NOT NULL, clave VARBINARY(1000) NOT NULL, linea BIGINT NOT NULL, "
                                      "PRIMARY KEY (tabla, clave)) ENGINE=InnoDB"));
        m_sesion = m_con.Sesion();
    }

    // The columns and key of a section's table, asked at its first row or
    // delete line (linea).
    EstructuraTabla Estructura(const SeccionCatalogo &s, qint64 linea);
    void Pieza(const SeccionCatalogo &s, const PiezaCatalogo &p);
    void Fin(const SeccionCatalogo &s);

    bool tomada = false;         // a line was taken by a section (a skipped one included)
    LineasNoGrabadas noGrabadas; // lines of the file neither stored (as given) nor applied
    qint64 pendiente = 1;        // the first line not yet stored, applied or passed over
    qint64 lineas = 0;           // the file's lines

private:
    void Anotar(const QString &titulo, const QString &texto) { EscribirLog(m_rutaLog, titulo, texto); }
    // The box of rows naming rows that are not stored, once a section.
    void AvisarFaltantes(const SeccionCatalogo &s)
    {
        if (!std::exchange(m_avisada, true))
            MsgBox(QStringLiteral("Existen uno o mas datos faltantes en el archivo que impide completar las "
                                  "relaciones de la tabla: ") +
                       s.tabla,
                   vbCritical);
    }
    // The lines whose named rows are not stored: logged, counted, the box
    // once a section.
    void RechazarFaltantes(const SeccionCatalogo &s, const QVector<RechazoCatalogo> &faltantes);
    // The run stops at the save of lineas of section s (a piece's load, or
    // its delete line bajaSiguiente - 1) that stored nothing it knows of:
    // they are named with their fate (never as not stored when it is
    // unknown; none named when the load sent none), then each delete line of the section not applied before
    // siguiente; the lines from siguiente on are told as not read. Throws
    // FalloGeneral.
    [[noreturn]] void Detenida(const SeccionCatalogo &s, const TramoDetenido &d, const QList<qint64> &lineas,
                               qint64 siguiente, qsizetype bajaSiguiente);
    // The run stops after section s's delete line bajaSiguiente - 1 (0:
    // before the first): each of its delete lines from there before
    // siguiente is named as not applied; the lines from siguiente on are
    // told as not read. Throws FalloGeneral.
    [[noreturn]] void BajasNoAplicadas(const SeccionCatalogo &s, const TramoDetenido &d, qint64 siguiente,
                                       qsizetype bajaSiguiente);
    // A piece's rows, by one bulk load: one save through the runner (a lock
    // conflict runs it again), then what it did logged.
    void Cargar(const SeccionCatalogo &s, const QString &t, const QVector<LineaCatalogo> &filas);
    // The body of a piece's save: one try, from a clean start. A failure
    // of the piece's own is kept in c.fallo and refuses the save (false);
    // the runner's own (lock conflicts, the server's room) go through.
    bool CargarEnTransaccion(const SeccionCatalogo &s, const QString &t, const QString &ruta,
                             const QVector<LineaCatalogo> &pieza, CargaPieza &c);
    // What a committed piece did: its rows stored, left out, or changed;
    // then its keys kept for the run (ultima: the piece's last row).
    void AnotarCarga(const SeccionCatalogo &s, const QString &t, const CargaPieza &c, qint64 ultima);
    // The first line a stop at a piece whose last row is ultima leaves not
    // read: the piece's reading went on past that row to the lines it
    // refused, and those are named already.
    qint64 NoLeidaTrasPieza(qint64 ultima) const { return qMax(ultima, m_nombrada) + 1; }
    // Of a piece's rows, those whose named rows are stored, each of those held
    // in share mode to the end of the load's transaction; the others go to
    // faltantes, with their reasons.
    QVector<LineaCatalogo> ConFilasNombradas(const SeccionCatalogo &s, const QVector<LineaCatalogo> &filas,
                                             QVector<RechazoCatalogo> &faltantes);
    // Writes the bulk file.
    void EscribirArchivo(const QString &ruta, const QVector<LineaCatalogo> &filas);
    // The keys of the rows that the table holds already, with the lines of
    // this run that loaded them (0 when it held them before); formas
    // receives each stored row's FormaDeFila by key.
    QHash<QString, qint64> ClavesGuardadas(const QString &t, const EstructuraTabla &e,
                                           const QVector<LineaCatalogo> &filas, QHash<QString, QString> &formas);
    // The keys a piece loaded, with their lines.
    void AnotarCargadas(const QString &t, const QHash<QString, qint64> &nuevas);
    void Eliminar(const SeccionCatalogo &s, const QString &t, const BajaCatalogo &b);
    // After a delete line that changed no row: whether the table holds its
    // key active (with values other than the line's).
    bool FilaActivaConOtrosValores(const SeccionCatalogo &s, const QString &t, const BajaCatalogo &b);

    ContextoCorrida &m_ctx;
    Conexion &m_con;
    QString m_rutaLog;
    std::function<void(const QString &)> m_alAvanzar;
    std::function<void(const EsperaNV &)> m_alEsperar;
    // The section at hand: a piece of it was loaded; its missing related
    // rows were already told in a box.
    qint64 m_seccion = -1;
    bool m_cargada = false, m_avisada = false;
    // The saves of the pieces' loads and of the delete lines, one each (by
    // its first line), stopped as the roll's lines are when a save stores
    // nothing it knows of.
    EscritorTramos m_guardados;
    quint64 m_sesion = 0;  // the session PrepararSesion made ready
    qint64 m_nombrada = 0; // the last line a piece's refusals named
};

EstructuraTabla CargaCatalogo::Estructura(const SeccionCatalogo &s, qint64 linea)
{
    pendiente = linea;
    const QString t = ImportacionNV::TablaPermitida(s.tabla);
    if (t.isEmpty())
        throw FalloGeneral{ErrorVrd{NumeroErrorDesdeServidor(1146),
                                    QStringLiteral("Table '") + LineaVisible(s.tabla) +
                                        QStringLiteral("' doesn't exist (linea ") + QString::number(s.linea) +
                                        QLatin1Char(')'),
                                    1146}};
    EstructuraTabla e;
    // The file's order, each column found by name: a column the table lacks
    // ends the run with one box that names both.
    e.columnas = CamposLlamados(m_con.CamposDeTabla(t), t, *ImportacionNV::ColumnasCatalogo(t));
    RecordsetPtr k =
        m_con.Execute(QStringLiteral("SHOW KEYS FROM `") + t + QStringLiteral("` WHERE Key_name = 'PRIMARY'"));
    for (; !k->Eof(); k->MoveNext()) {
        const QString nombre = k->Fields(QStringLiteral("Column_name")).Texto();
        for (int i = 0; i < e.columnas.size(); ++i)
            if (e.columnas.at(i).nombre.compare(nombre, Qt::CaseInsensitive) == 0)
                e.clave << i;
    }
    return e;
}

void CargaCatalogo::Pieza(const SeccionCatalogo &s, const PiezaCatalogo &p)
{
    if (s.linea == 0) {
        for (const RechazoCatalogo &r : p.rechazos) {
            noGrabadas.Anotar(r.linea);
            Anotar(QStringLiteral("LINEA NO LEIDA"),
                   QStringLiteral("Linea %1: ").arg(r.linea) + r.motivo + kCrLf + LineaVisible(r.texto));
        }
        return;
    }
    if (m_seccion != s.linea) {
        m_seccion = s.linea;
        m_cargada = m_avisada = false;
    }
    tomada = true;
    for (const RechazoCatalogo &r : p.rechazos) {
        noGrabadas.Anotar(r.linea);
        Anotar(QStringLiteral("FILA RECHAZADA: ") + s.tabla,
               QStringLiteral("Linea %1: ").arg(r.linea) + r.motivo + kCrLf + LineaVisible(r.texto));
        m_nombrada = qMax(m_nombrada, r.linea);
    }
    if (p.filas.isEmpty())
        return;
    pendiente = p.filas.constFirst().linea;
    if (!p.rechazos.isEmpty())
        pendiente = qMin(pendiente, p.rechazos.constFirst().linea);
    Cargar(s, ImportacionNV::TablaPermitida(s.tabla), p.filas);
    m_cargada = true;
}

void CargaCatalogo::Fin(const SeccionCatalogo &s)
{
    if (s.linea == 0)
        return;
    if (s.omitida) {
        tomada = true;
        // Its lines are named: none of them is read.
        Anotar(QStringLiteral("TABLAS OMITIDAS"),
               s.tabla + (s.primera > 0 ? kCrLf + QStringLiteral("Lineas %1 a %2: no se importan, la tabla se omite")
                                                      .arg(s.primera)
                                                      .arg(s.ultima)
                                        : QString()));
        pendiente = qMax(pendiente, s.ultima + 1);
        return;
    }
    if (!s.bajas.isEmpty())
        tomada = true;
    const QString t = ImportacionNV::TablaPermitida(s.tabla);
    // The pause after the section's loads.
    if (m_seccion == s.linea && m_cargada) {
        EsperaNV espera{s.tabla, s.ultima, lineas, 0};
        Esperar(5, [&](qint64 faltan) {
            if (!m_alEsperar)
                return;
            espera.faltanMs = faltan;
            m_alEsperar(espera);
        });
        if (m_alAvanzar)
            m_alAvanzar(QStringLiteral("Insertada Tabla: ") + s.tabla);
    }
    // The rows first, then the delete lines: the file's last word on a row
    // holds however the lines of a section are ordered, and a run that
    // stopped midway ends, when run again, as one that did not. A delete
    // line that a later row line of the section gives again is that row's
    // earlier word: it is not applied.
    for (qsizetype k = 0; k < s.bajas.size(); ++k) {
        const BajaCatalogo &baja = s.bajas.at(k);
        if (baja.vuelve > 0) {
            Anotar(QStringLiteral("NO SE ELIMINO"),
                   QStringLiteral("Linea %1: la linea %2 del archivo vuelve a dar esa fila despues de la baja")
                           .arg(baja.fila.linea)
                           .arg(baja.vuelve) +
                       kCrLf + baja.fila.texto);
            noGrabadas.Anotar(baja.fila.linea);
            continue;
        }
        pendiente = baja.fila.linea;
        try {
            Eliminar(s, t, baja);
        } catch (const TramoDetenido &d) {
            // The section's rows are loaded: what was not applied is its
            // delete lines after this one, and the file after the section.
            Detenida(s, d, {baja.fila.linea}, qMax(baja.fila.linea, s.ultima) + 1, k + 1);
        }
    }
    pendiente = qMax(pendiente, s.ultima + 1);
}

void CargaCatalogo::RechazarFaltantes(const SeccionCatalogo &s, const QVector<RechazoCatalogo> &faltantes)
{
    for (const RechazoCatalogo &r : faltantes) {
        noGrabadas.Anotar(r.linea);
        Anotar(QStringLiteral("FILA RECHAZADA: ") + s.tabla,
               QStringLiteral("Linea %1: ").arg(r.linea) + r.motivo + kCrLf + LineaVisible(r.texto));
    }
    if (!faltantes.isEmpty())
        AvisarFaltantes(s);
}

void CargaCatalogo::Detenida(const SeccionCatalogo &s, const TramoDetenido &d, const QList<qint64> &lineas,
                             qint64 siguiente, qsizetype bajaSiguiente)
{
    const bool baja = bajaSiguiente > 0;
    if (lineas.isEmpty()) {
        // A load that sent none of its rows (each refused before it, and
        // named so): whatever became of its save, no line went with it.
        Anotar(QStringLiteral("IMPORTACION DETENIDA"),
               QStringLiteral("La importacion se detuvo al grabar la tabla %1, sin ninguna fila enviada (").arg(s.tabla) +
                   d.causa + QLatin1Char(')'));
        BajasNoAplicadas(s, d, siguiente, qMax<qsizetype>(bajaSiguiente, 0));
    }
    QString texto;
    if (baja)
        texto = NombrarLineas(lineas) +
                (lineas.size() == 1 ? QStringLiteral(": ") : QStringLiteral(": se grababan juntas y ")) +
                (d.incierto ? QStringLiteral("no se sabe si se aplico") : QStringLiteral("no se aplico"));
    else
        texto = d.incierto ? LineasDeDestinoIncierto(lineas) : LineasNoImportadas(lineas);
    if (!d.incierto)
        for (qint64 linea : lineas)
            noGrabadas.Anotar(linea);
    Anotar(QStringLiteral("IMPORTACION DETENIDA"), texto + QStringLiteral(" (") + d.causa + QLatin1Char(')'));
    BajasNoAplicadas(s, d, siguiente, qMax<qsizetype>(bajaSiguiente, 0));
}

void CargaCatalogo::BajasNoAplicadas(const SeccionCatalogo &s, const TramoDetenido &d, qint64 siguiente,
                                     qsizetype bajaSiguiente)
{
    // Those the lines not read leave out: after a load's stop, all of them
    // (they come after its rows).
    for (qsizetype j = bajaSiguiente; j < s.bajas.size(); ++j) {
        const LineaCatalogo &f = s.bajas.at(j).fila;
        if (f.linea >= siguiente)
            continue;
        noGrabadas.Anotar(f.linea);
        Anotar(QStringLiteral("NO SE ELIMINO"),
               QStringLiteral("Linea %1: la importacion se detuvo antes de aplicarla").arg(f.linea) + kCrLf + f.texto);
    }
    pendiente = siguiente;
    throw FalloGeneral{d};
}

void CargaCatalogo::EscribirArchivo(const QString &ruta, const QVector<LineaCatalogo> &filas)
{
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw ErrorVrd{75, QStringLiteral("Error de acceso a la ruta o el archivo")};
    QByteArray datos;
    for (const LineaCatalogo &fila : filas)
        datos += FilaDeCarga(fila.texto).toUtf8() + "\r\n";
    if (f.write(datos) != datos.size())
        throw ErrorVrd{61, QStringLiteral("Disco lleno")};
}

QHash<QString, qint64> CargaCatalogo::ClavesGuardadas(const QString &t, const EstructuraTabla &e,
                                                      const QVector<LineaCatalogo> &filas,
                                                      QHash<QString, QString> &formas)
{
    QHash<QString, qint64> claves;
    if (e.clave.isEmpty())
        return claves;
    // The piece's keys, once each, with the values that name them.
    QList<QStringList> buscadas;
    QSet<QString> vistas;
    for (const LineaCatalogo &f : filas) {
        const QStringList valores = f.texto.split(QLatin1Char(';'));
        const QString c = ClaveDeFila(valores, e);
        if (c.isEmpty() || vistas.contains(c))
            continue;
        vistas.insert(c);
        buscadas << valores;
    }
    // Every column as the server writes it, to compare with a line's text.
    QStringList nombres;
    for (const DefinicionCampo &c : e.columnas)
        nombres << QStringLiteral("CAST(`") + c.nombre + QStringLiteral("` AS CHAR)");
    QStringList valores;
    QVector<bool> nulos;
    // The piece's keys by all their columns but the last, that column's
    // values in one list: a form the server reads by its index.
    const auto valorDe = [&](const QStringList &fila, int i) {
        bool ok = false;
        const QVariant n =
            EsTipoEntero(e.columnas.at(i).tipo) ? ConvertirTexto(fila.at(i), e.columnas.at(i).tipo, &ok) : QVariant();
        return ok ? n : QVariant(fila.at(i));
    };
    const auto columna = [&](int i) { return QLatin1Char('`') + e.columnas.at(i).nombre + QLatin1Char('`'); };
    const int ultima = e.clave.constLast();
    for (qsizetype desde = 0; desde < buscadas.size(); desde += 500) {
        const qsizetype hasta = qMin(buscadas.size(), desde + 500);
        QList<QPair<QVariantList, QVariantList>> grupos; // the leading values, the last column's
        QHash<QString, qsizetype> grupoDe;
        for (qsizetype k = desde; k < hasta; ++k) {
            QVariantList delante;
            QString nombre;
            for (qsizetype j = 0; j + 1 < e.clave.size(); ++j) {
                delante << valorDe(buscadas.at(k), e.clave.at(j));
                nombre += QString::number(delante.constLast().typeId()) + QLatin1Char(':') +
                          delante.constLast().toString() + QChar(0x1f);
            }
            auto it = grupoDe.constFind(nombre);
            if (it == grupoDe.cend()) {
                it = grupoDe.insert(nombre, grupos.size());
                grupos.append({delante, {}});
            }
            grupos[*it].second << valorDe(buscadas.at(k), ultima);
        }
        QStringList condiciones;
        QVariantList p;
        for (const auto &[delante, ultimos] : std::as_const(grupos)) {
            QStringList terminos;
            for (qsizetype j = 0; j + 1 < e.clave.size(); ++j)
                terminos << columna(e.clave.at(j)) + QStringLiteral(" = ?");
            terminos << columna(ultima) + QStringLiteral(" IN (") + MarcasLigadas(ultimos.size()) + QLatin1Char(')');
            condiciones << QLatin1Char('(') + terminos.join(QStringLiteral(" AND ")) + QLatin1Char(')');
            p << delante << ultimos;
        }
        RecordsetPtr g =
            m_con.Execute(QStringLiteral("SELECT ") + nombres.join(QLatin1Char(',')) + QStringLiteral(" FROM `") + t +
                              QStringLiteral("` WHERE ") + condiciones.join(QStringLiteral(" OR ")),
                          p);
        for (; !g->Eof(); g->MoveNext()) {
            valores.clear();
            nulos.clear();
            for (int j = 0; j < e.columnas.size(); ++j) {
                nulos << g->Fields(j).IsNull();
                valores << g->Fields(j).Texto();
            }
            QString c;
            for (const int i : e.clave)
                c += ParteDeClave(valores.at(i), e.columnas.at(i));
            claves.insert(c, 0);
            formas.insert(c, FormaDeFila(valores, e, nulos));
        }
    }
    // Of the stored ones, those an earlier piece or section of this run loaded.
    const QStringList lista = claves.keys();
    for (qsizetype desde = 0; desde < lista.size(); desde += 500) {
        const QStringList parte = lista.mid(desde, 500);
        QVariantList p{t};
        for (const QString &c : parte)
            p << c.toUtf8();
        RecordsetPtr r = m_con.Execute(QStringLiteral("SELECT clave, linea FROM vrd_claves_catalogo WHERE tabla = ? "
                                                      "AND clave IN (") +
                                           MarcasLigadas(parte.size()) + QLatin1Char(')'),
                                       p);
        for (; !r->Eof(); r->MoveNext())
            claves.insert(QString::fromUtf8(r->Fields(0).variant().toByteArray()), r->Fields(1).Entero());
    }
    return claves;
}

void CargaCatalogo::AnotarCargadas(const QString &t, const QHash<QString, qint64> &nuevas)
{
    QVariantList p;
    qsizetype n = 0;
    const auto enviar = [&] {
        if (n == 0)
            return;
        QStringList filas(n, QStringLiteral("(?, ?, ?)"));
        m_con.Ejecutar(QStringLiteral("INSERT IGNORE INTO vrd_claves_catalogo (tabla, clave, linea) VALUES ") +
                           filas.join(QStringLiteral(", ")),
                       p);
        p.clear();
        n = 0;
    };
    for (auto it = nuevas.cbegin(); it != nuevas.cend(); ++it) {
        const QByteArray clave = it.key().toUtf8();
        // A key longer than the table keeps is told as the table's own.
        if (clave.size() > 1000)
            continue;
        p << t << clave << it.value();
        if (++n == 500)
            enviar();
    }
    enviar();
}

bool CargaCatalogo::CargarEnTransaccion(const SeccionCatalogo &s, const QString &t, const QString &ruta,
                                       const QVector<LineaCatalogo> &pieza, CargaPieza &c)
{
    // A try after a lock conflict finds again what the one before found,
    // and writes the bulk file anew.
    c = CargaPieza();
    try {
        PrepararSesion();
        // The rows the piece names first, held to the commit; the table's
        // key lock last.
        c.filas = ConFilasNombradas(s, pieza, c.faltantes);
        if (c.filas.isEmpty())
            return true;
        EscribirArchivo(ruta, c.filas);
        // The server leaves out a row whose key is stored already (or came
        // earlier in the file) without saying which: the same comparison
        // here names each by its line.
        QHash<QString, QString> formas;
        const QHash<QString, qint64> claves = ClavesGuardadas(t, s.estructura, c.filas, formas);
        c.prevision = PreverRepetidas(c.filas, s.estructura, claves, formas, s.retiradas);
        // Under the table's key lock, which a window's "Ya existe" check of
        // the same table takes too (the medicines record): that check waits
        // for the load and then sees its rows, instead of meeting them as a
        // duplicate key in its insert.
        m_con.BloquearClave(t);
        c.insertadas = m_con.Ejecutar(QStringLiteral("LOAD DATA LOCAL INFILE ") + LiteralRuta(ruta) +
                                      QStringLiteral(" INTO TABLE `") + t +
                                      QStringLiteral("` CHARACTER SET utf8mb4 FIELDS TERMINATED BY ';' "
                                                     "LINES TERMINATED BY '\\r\\n' (") +
                                      ListaDeColumnas(s.estructura.columnas) + QLatin1Char(')'));
        // Read before the commit: the warnings are the load's own.
        RecordsetPtr w = m_con.Execute(QStringLiteral("SHOW WARNINGS"));
        // Notes tell of blanks cut past a column's end: the server compares
        // the value as if they were there.
        for (; !w->Eof(); w->MoveNext())
            if (w->Fields(0).Texto().compare(QLatin1String("Note"), Qt::CaseInsensitive) != 0)
                c.avisos.append({int(w->Fields(1).Texto().toInt()), w->Fields(2).Texto()});
        return true;
    } catch (const ErrorVrd &e) {
        if (NoEsDelRegistro(e))
            throw;
        c.fallo = e;
        return false;
    }
}

void CargaCatalogo::Cargar(const SeccionCatalogo &s, const QString &t, const QVector<LineaCatalogo> &pieza)
{
    // The run's own folder: never the program's, where the user's file of
    // that name may be the very file being read.
    const QString ruta = m_ctx.ArchivoTemporal(t + QStringLiteral(".txt"));
    const qint64 primera = pieza.constFirst().linea, ultima = pieza.constLast().linea;
    CargaPieza c;
    try {
        // One save: a lost COMMIT's answer is learnt by the runner's
        // witness (rows stored are a load that went through, never a
        // failure); its boxes come after the rollback or the commit.
        m_guardados.EscribirTramo(int(primera), int(primera) + 1, {},
                                  [&](int) { return CargarEnTransaccion(s, t, ruta, pieza, c); });
    } catch (const TramoDetenido &d) {
        QFile::remove(ruta);
        // Stored or not, the server tells the workstation's next save: the
        // piece's lines are named with their fate, those refused before the
        // load (its last try's) as refused.
        if (d.incierto)
            RechazarFaltantes(s, c.faltantes);
        // Named by the lines the load sent: a line refused before it, or
        // just named as refused, is not named again among them.
        QSet<qint64> fuera;
        if (d.incierto)
            for (const RechazoCatalogo &r : c.faltantes)
                fuera.insert(r.linea);
        QList<qint64> lineas;
        for (const LineaCatalogo &f : pieza)
            if (!fuera.contains(f.linea))
                lineas << f.linea;
        Detenida(s, d, lineas, NoLeidaTrasPieza(ultima), 0);
    }
    QFile::remove(ruta);
    if (c.fallo) {
        // A failure of the piece's own ends the run: its rows are known not
        // stored, and named so, apart from the lines not read after them.
        if (!FaltaFilaRelacionada(c.fallo->codigoNativo)) {
            QList<qint64> lineas;
            for (const LineaCatalogo &f : pieza)
                lineas << f.linea;
            Detenida(s, TramoDetenido{*c.fallo, c.fallo->descripcion, false}, lineas, NoLeidaTrasPieza(ultima), 0);
        }
        // Rows that name a missing related row: the piece is logged and
        // the run goes on; the box once a section.
        // Named by the piece's rows: a line refused between them is named
        // already, as refused.
        QStringList textos;
        QList<qint64> lineas;
        for (const LineaCatalogo &f : pieza) {
            noGrabadas.Anotar(f.linea);
            textos << f.texto;
            lineas << f.linea;
        }
        Anotar(QStringLiteral("Error: ") + QString::number(c.fallo->numero),
               s.tabla + kCrLf + textos.join(kCrLf) + kCrLf + QStringLiteral("***") + c.fallo->descripcion + kCrLf +
                   NombrarLineas(lineas) +
                   (lineas.size() == 1 ? QStringLiteral(": no se importo") : QStringLiteral(": no se importaron")));
        AvisarFaltantes(s);
        return;
    }
    // Committed: the piece's lines are stored or named, whatever stops the
    // run from here on. No lock is held while the box waits for the clerk.
    pendiente = NoLeidaTrasPieza(ultima);
    RechazarFaltantes(s, c.faltantes);
    if (!c.filas.isEmpty())
        AnotarCarga(s, t, c, ultima);
}

void CargaCatalogo::AnotarCarga(const SeccionCatalogo &s, const QString &t, const CargaPieza &c, qint64 ultima)
{
    const Desenlace d = ClasificarAvisos(c.filas, s.estructura, c.prevision, c.avisos, c.insertadas);
    // The entry lists the rows stored; those left out have entries of their own.
    QStringList guardadas;
    for (const LineaCatalogo &f : c.filas)
        if (!d.fuera.contains(f.linea))
            guardadas << f.texto;
    if (c.insertadas > 0 && !guardadas.isEmpty())
        Anotar(QStringLiteral("INSERT: ") + s.tabla, guardadas.join(kCrLf));
    for (const qint64 linea : d.noGrabadas)
        noGrabadas.Anotar(linea);
    noGrabadas.AnotarSinLinea(d.sinLinea);
    const qint64 enviadas = c.filas.size();
    if (c.insertadas != enviadas || !d.omitidas.isEmpty()) {
        QString texto = QStringLiteral("Enviadas: %1 - Insertadas: %2 - No guardadas: %3")
                            .arg(enviadas)
                            .arg(c.insertadas)
                            .arg(enviadas - c.insertadas);
        for (const QString &a : d.omitidas)
            texto += kCrLf + a;
        Anotar(QStringLiteral("FILAS OMITIDAS: ") + s.tabla, texto);
    }
    if (!d.alteradas.isEmpty())
        Anotar(QStringLiteral("FILAS GUARDADAS CON CAMBIOS: ") + s.tabla,
               QStringLiteral("El servidor guardo estas filas con valores cambiados:") + kCrLf +
                   d.alteradas.join(kCrLf));
    // The piece is stored and told. A session the runner opened again has
    // lost the run's keys; a stop here (the server's room declined, or any
    // other failure, the connection lost among them) is told after the
    // piece's last row and leaves the section's delete lines unapplied.
    const auto detenida = [&](const TramoDetenido &d) {
        Anotar(QStringLiteral("IMPORTACION DETENIDA"),
               QStringLiteral("La importacion se detuvo despues de la linea %1, ya importada (").arg(ultima) +
                   d.causa + QLatin1Char(')'));
        BajasNoAplicadas(s, d, NoLeidaTrasPieza(ultima), 0);
    };
    try {
        PasoConLugar([&] {
            PrepararSesion();
            AnotarCargadas(t, c.prevision.nuevas);
        });
    } catch (const TramoDetenido &d) {
        detenida(d);
    } catch (const ErrorVrd &e) {
        detenida(TramoDetenido{e, e.descripcion, false});
    }
}

QVector<LineaCatalogo> CargaCatalogo::ConFilasNombradas(const SeccionCatalogo &s, const QVector<LineaCatalogo> &filas,
                                                        QVector<RechazoCatalogo> &faltantes)
{
    const QList<Relacion> &relaciones = RelacionesDe(ImportacionNV::TablaPermitida(s.tabla));
    const QVector<DefinicionCampo> &cols = s.estructura.columnas;
    // Each relation by the positions of its columns in the table.
    QList<QPair<const Relacion *, QVector<int>>> usadas;
    for (const Relacion &r : relaciones) {
        QVector<int> pos;
        for (const QString &c : r.columnas)
            for (int i = 0; i < cols.size(); ++i)
                if (cols.at(i).nombre.compare(c, Qt::CaseInsensitive) == 0)
                    pos << i;
        if (pos.size() == r.columnas.size())
            usadas.append({&r, pos});
    }
    if (usadas.isEmpty())
        return filas;
    // Each row named once, whatever the number of lines naming it; a line's
    // references by their place in that list (-1: it names none).
    QList<Referencia> nombradas;
    QHash<QString, qsizetype> lugar;
    QVector<QVector<qsizetype>> deLinea(filas.size());
    QVector<QStringList> valoresDe(filas.size());
    for (qsizetype f = 0; f < filas.size(); ++f) {
        valoresDe[f] = filas.at(f).texto.split(QLatin1Char(';'));
        for (const auto &[r, pos] : std::as_const(usadas)) {
            Referencia ref{r->tabla, r->claves, {}, QString()};
            QString nombre = r->tabla;
            for (const int i : pos) {
                const QString v = valoresDe[f].value(i);
                ref.valores << (v == QLatin1String("\\N") ? QVariant() : QVariant(v));
                nombre += QChar(0x1f) + v;
            }
            if (ref.Vacia()) {
                deLinea[f] << -1;
                continue;
            }
            auto it = lugar.constFind(nombre);
            if (it == lugar.cend()) {
                it = lugar.insert(nombre, nombradas.size());
                nombradas << ref;
            }
            deLinea[f] << *it;
        }
    }
    // Held in share mode, as a save holds what it names: a deletion or a key
    // change of one of them (which holds it for update, then counts what
    // names it) waits for this load to commit and counts its rows, or came
    // first and the row is not found here.
    QList<bool> estan;
    for (qsizetype desde = 0; desde < nombradas.size(); desde += kReferenciasPorPedido)
        estan << LeerReferencias(m_con, nombradas.mid(desde, kReferenciasPorPedido));
    QVector<LineaCatalogo> quedan;
    quedan.reserve(filas.size());
    for (qsizetype f = 0; f < filas.size(); ++f) {
        QStringList motivos;
        for (qsizetype k = 0; k < usadas.size(); ++k) {
            const qsizetype n = deLinea[f].at(k);
            if (n < 0 || estan.at(n))
                continue;
            const auto &[r, pos] = usadas.at(k);
            QStringList numeros, nombres, valores;
            for (const int i : pos) {
                numeros << QString::number(i + 1);
                nombres << cols.at(i).nombre;
                valores << valoresDe[f].value(i);
            }
            motivos << (pos.size() == 1 ? QStringLiteral("El campo %1 (%2) nombra una fila que no esta en la tabla "
                                                         "%3: \"%4\"")
                                        : QStringLiteral("Los campos %1 (%2) nombran una fila que no esta en la "
                                                         "tabla %3: \"%4\""))
                           .arg(numeros.join(QStringLiteral(" y ")), nombres.join(QStringLiteral(", ")), r->tabla,
                                valores.join(QLatin1Char(';')));
        }
        if (motivos.isEmpty())
            quedan << filas.at(f);
        else
            faltantes.append({filas.at(f).linea, filas.at(f).texto, motivos.join(QStringLiteral("; "))});
    }
    return quedan;
}

bool CargaCatalogo::FilaActivaConOtrosValores(const SeccionCatalogo &s, const QString &t, const BajaCatalogo &b)
{
    const QVector<DefinicionCampo> &cols = s.estructura.columnas;
    int activo = -1;
    for (int i = 0; i < cols.size(); ++i)
        if (cols.at(i).nombre.compare(QLatin1String("NI_ACTIVO"), Qt::CaseInsensitive) == 0)
            activo = i;
    if (activo < 0 || s.estructura.clave.isEmpty())
        return false;
    QStringList terminos;
    QVariantList p;
    for (const int i : s.estructura.clave) {
        if (i >= b.valores.size() || b.valores.at(i) == QLatin1String("\\N"))
            return false;
        terminos << QLatin1Char('`') + cols.at(i).nombre + QStringLiteral("` = ?");
        p << b.valores.at(i);
    }
    const QVariant n = m_con.PrimerValor(QStringLiteral("SELECT COUNT(*) FROM `") + t + QStringLiteral("` WHERE ") +
                                             terminos.join(QStringLiteral(" AND ")) + QStringLiteral(" AND `") +
                                             cols.at(activo).nombre + QStringLiteral("` <> 0"),
                                         p);
    return n.toLongLong() > 0;
}

void CargaCatalogo::Eliminar(const SeccionCatalogo &s, const QString &t, const BajaCatalogo &b)
{
    const QVector<DefinicionCampo> &cols = s.estructura.columnas;
    const QStringList &valores = b.valores;
    const bool completa = !cols.isEmpty() && valores.size() >= cols.size() - 1;
    bool ok = false;
    qint64 cambiadas = 0;
    if (completa) {
        QStringList terminos;
        QVariantList p;
        for (int i = 0; i < cols.size() - 1; ++i) {
            // Row lines write NULL as "\N": a delete line means the same.
            if (valores[i] == QLatin1String("\\N")) {
                terminos << QLatin1Char('`') + cols[i].nombre + QStringLiteral("` IS NULL");
                continue;
            }
            terminos << QLatin1Char('`') + cols[i].nombre + QStringLiteral("` = ?");
            p << valores[i];
        }
        const QString sql =
            QStringLiteral("UPDATE `") + t + QStringLiteral("` SET NI_ACTIVO = 0, DA_TIMESTAMP = curdate()") +
            (terminos.isEmpty() ? QString() : QStringLiteral(" WHERE ") + terminos.join(QStringLiteral(" AND ")));
        // A failure of the line's own is its refusal; a save that stored
        // nothing it knows of for another cause (its COMMIT's answer lost,
        // the session taken elsewhere) stops the run (TramoDetenido). Each
        // try starts unapplied: a try that ran before may have been undone.
        const int indice = int(b.fila.linea);
        m_guardados.EscribirTramo(indice, indice + 1, {}, [&](int) {
            ok = false;
            cambiadas = m_con.Ejecutar(sql, p);
            ok = true;
            return true;
        });
    }
    if (ok && cambiadas > 0) {
        Anotar(QStringLiteral("Se elimino:"), QStringLiteral("***  *** ") + b.fila.texto);
    } else if (ok && FilaActivaConOtrosValores(s, t, b)) {
        // The row the line withdraws stays active (another workstation
        // changed it, or the file names it with other values): the file's
        // word did not hold.
        noGrabadas.Anotar(b.fila.linea);
        Anotar(QStringLiteral("NO SE ELIMINO"),
               QStringLiteral("Linea %1: la fila de esa clave sigue activa: sus valores no son los de la linea")
                       .arg(b.fila.linea) +
                   kCrLf + b.fila.texto);
    } else if (ok) {
        Anotar(QStringLiteral("NO SE ELIMINO"),
               QStringLiteral("Linea %1: ninguna fila activa de la tabla coincide con la linea").arg(b.fila.linea) +
                   kCrLf + b.fila.texto);
    } else {
        noGrabadas.Anotar(b.fila.linea);
        Anotar(QStringLiteral("Eliminar"),
               b.fila.texto + kCrLf +
                   QStringLiteral("Ocurrio un error y no se pudo eliminar en la DB (linea %1)").arg(b.fila.linea));
    }
}

} // namespace

namespace {
// The catalogue and code tables that carry NI_ACTIVO and DA_TIMESTAMP (the
// security tables and the networks are no catalogue), each with its columns
// in the order a file's row gives their values. The file is positional: the
// load names these columns in this order, so that the table's physical order
// on a server, or a column the institute added to it, moves no value.
const QList<std::pair<QString, QStringList>> &Catalogos()
{
    static const QList<std::pair<QString, QStringList>> catalogos{
        {"AFJP", {"ID_AFJP", "ABREVIATURA", "DESCRIPCION", "NI_ACTIVO", "DA_TIMESTAMP"}},
        {"DEPARTAMENTO", {"id_departamento", "id_provincia", "descripcion", "ni_activo", "DA_TIMESTAMP"}},
        {"DIAGNOSTICO", {"NI_CODDIAGNO", "VCH_CODDIAGNOSTICO", "VCH_DESCRIPDIAGNOSTICO", "NI_ACTIVO", "DA_TIMESTAMP"}},
        {"ESPECIALIDAD", {"ID_ESPECIALIDAD", "DESCRIPCION", "NI_ACTIVO", "DA_TIMESTAMP"}},
        {"ESTADO_CIVIL", {"ID_ESTADO_CIVIL", "DESCRIPCION", "NI_ACTIVO", "DA_TIMESTAMP"}},
        {"LOCALIDAD", {"NPOSTAL", "LOCALIDAD", "id_departamento", "ni_activo", "DA_TIMESTAMP"}},
        {"LUGAR_OCURRENCIA", {"ID_LUGAR_OCURRENCIA", "VCH_NOMBRE", "NI_ACTIVO", "DA_TIMESTAMP"}},
        {"MEDICAMENTOS",
         {"ni_codpresta", "vch_codprestacion", "vch_nombre", "vch_presentacion", "ni_activo", "c_unidad_potencia_med",
          "c_tipo_unidad_med", "DA_TIMESTAMP"}},
        {"MODALIDAD_PRESTACION", {"id_modalidad_presta", "vch_nombre", "ni_activo", "DA_TIMESTAMP"}},
        {"MODULO_NOMENCLADOR",
         {"ID_MODULO_NOMEN", "VCH_NOMBRE_MODULO", "NI_NIVEL_MODULO", "NI_ACTIVO", "DA_TIMESTAMP"}},
        {"MONODROGA", {"C_MONODROGA", "DESCRIPCION", "NI_ACTIVO", "DA_TIMESTAMP"}},
        {"MOTIVO_BAJA", {"codigo_baja", "descripcion", "NI_ACTIVO", "DA_TIMESTAMP"}},
        {"NACIONALIDAD", {"ID_NACIONALIDAD", "ABREVIATURA", "DESCRIPCION", "NI_ACTIVO", "DA_TIMESTAMP"}},
        {"NMT_FORMA_MED", {"C_FORMA_MED", "D_FORMA_MED", "NI_ACTIVO", "DA_TIMESTAMP"}},
        {"NMT_MEDICAMENTOSXMONODROGA",
         {"NI_CODPRESTA_MED", "VCH_CODPRESTACION_MED", "NI_CODPRESTA_MONO", "VCH_CODPRESTACION_MONO", "NI_ACTIVO",
          "DA_TIMESTAMP"}},
        {"NMT_MED_MONODROGA",
         {"C_MONODROGA", "C_FORMA_MED", "D_POTENCIAS", "NI_CODPRESTA", "VCH_CODPRESTACION", "NI_ACTIVO",
          "DA_TIMESTAMP"}},
        {"NMT_TIPO_UNIDAD_MED", {"C_TIPO_UNIDAD_MED", "D_TIPO_UNIDAD_MED", "NI_ACTIVO", "DA_TIMESTAMP"}},
        {"NMT_UNIDAD_POTENCIA_MED", {"C_UNIDAD_POTENCIA_MED", "D_UNIDAD_POTENCIA_MED", "NI_ACTIVO", "DA_TIMESTAMP"}},
        {"PAIS", {"ID_PAIS", "DESCRIPCION", "NI_ACTIVO", "DA_TIMESTAMP"}},
        {"PARENTESCO", {"id_parentesco", "descripcion", "ni_activo", "DA_TIMESTAMP"}},
        {"PRACTICA", {"NI_CODPRESTA", "VCH_CODPRESTACION", "VCH_DESCRIPPRESTACION", "NI_ACTIVO", "DA_TIMESTAMP"}},
        {"PROVINCIA", {"id_provincia", "descripcion", "ni_activo", "DA_TIMESTAMP"}},
        {"REL_PRACTICASXMODULO", {"ID_MODULO_NOMEN", "VCH_CODPRESTACION", "NI_ACTIVO", "DA_TIMESTAMP"}},
        {"SUCURSAL", {"ID_SUCURSAL", "DESCRIPCION", "NI_ACTIVO", "DA_TIMESTAMP"}},
        {"TIPOPRESTA", {"NI_CODPRESTA", "VCH_NOMBRE", "NI_ACTIVO", "DA_TIMESTAMP"}},
        {"TIPO_ATENCION", {"id_tipo_atencion", "vch_nombre", "NI_ACTIVO", "DA_TIMESTAMP"}},
        {"TIPO_BENEFICIO", {"ID_TIPO_BENEFICIO", "DESCRIPCION", "NI_ACTIVO", "DA_TIMESTAMP"}},
        {"TIPO_DOC", {"id_tipo_documento", "descripcion", "ni_activo", "DA_TIMESTAMP"}},
        {"TIPO_EGRESO", {"id_tipo_egreso", "vch_nombre", "NI_ACTIVO", "DA_TIMESTAMP"}},
        {"TIPO_INTERNACION", {"id_tipo_internacion", "vch_nombre", "ni_psiquiatria", "NI_ACTIVO", "DA_TIMESTAMP"}},
    };
    return catalogos;
}
} // namespace

const QStringList &ImportacionNV::TablasCatalogo()
{
    static const QStringList tablas = [] {
        QStringList t;
        for (const auto &c : Catalogos())
            t << c.first;
        return t;
    }();
    return tablas;
}

const QStringList *ImportacionNV::ColumnasCatalogo(const QString &tabla)
{
    for (const auto &c : Catalogos())
        if (c.first.compare(tabla, Qt::CaseInsensitive) == 0)
            return &c.second;
    return nullptr;
}

QString ImportacionNV::TablaPermitida(const QString &nombre)
{
    const QString n = NombreTablaServidor(nombre);
    return TablasCatalogo().contains(n) ? n : QString();
}

ImportacionNV::ImportacionNV(OpcionesNV opciones) : m_op(std::move(opciones))
{
}

ImportacionNV::Resultado ImportacionNV::Ejecutar()
{
    const QString carpeta = CarpetaPrograma();
    const QString carpetaLog = ResolverRuta(QDir(carpeta).filePath(QStringLiteral("ErrLog")));
    QDir().mkpath(carpetaLog);
    const QString suspendido = QStringLiteral(
        "Uno o mas datos leidos en el archivo a importar no es valido!\r\nEl proceso ha sido suspendido!");

    if (m_op.archivo.isEmpty()) {
        MsgBox(QStringLiteral("Ingrese un nombre de Archivo para Importar."), vbInformation);
        return Resultado::SinArchivo;
    }
    const QString archivo = ResolverRuta(m_op.archivo);
    if (!ExisteArchivo(m_op.archivo) || QFileInfo(archivo).isDir()) {
        MsgBox(QStringLiteral("Ingrese un nombre de Archivo para Importar."), vbInformation);
        MsgBox(suspendido, vbCritical);
        return Resultado::Suspendido;
    }
    if (ContarLineas(m_op.archivo) < 1) {
        MsgBox(QStringLiteral("El archivo está vacio!"), vbInformation);
        MsgBox(suspendido, vbCritical);
        return Resultado::Suspendido;
    }
    // Read as windows-1252, a file saved in UTF-8 would store every accented
    // letter as two others: refused before anything is written.
    if (ArchivoEnUtf8(archivo)) {
        MsgBox(MensajeArchivoNoWindows1252(archivo), vbCritical);
        return Resultado::Suspendido;
    }

    // The run's turn comes before its log: a second workstation starts
    // nothing, not even a log that would replace the running one's.
    std::unique_ptr<ContextoCorrida> ctx;
    std::optional<ErrorVrd> sinConexion;
    try {
        ctx = std::make_unique<ContextoCorrida>(m_op.cadenaConexion);
        bool turno = false;
        PasoConLugar([&] { turno = ctx->TomarTurno(QStringLiteral("importacion_nv")); });
        if (!turno) {
            ContextoCorrida::AvisarCorridaEnCurso();
            return Resultado::EnCurso;
        }
    } catch (const ErrorVrd &e) {
        ctx.reset();
        sinConexion = e;
    }

    m_rutaLog =
        RutasLogCorrida(carpetaLog, Ahora(), {{QStringLiteral("IMP-NV-"), QStringLiteral(".LOG")}}).constFirst();
    {
        QFile log(m_rutaLog);
        if (!log.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw ErrorVrd{75, QStringLiteral("Error de acceso a la ruta o el archivo")};
        // Every date of the log in the program's one form, dd/mm/yyyy.
        const QString cabeza =
            QStringLiteral("Iniciando Proceso - ") + FechaHoraGeneral() + kCrLf + QString(52, QLatin1Char('*')) + kCrLf;
        log.write(cabeza.toLatin1());
    }

    qint64 totalLineas = ContarLineas(m_op.archivo);
    std::unique_ptr<CargaCatalogo> carga;
    // A stopped run's count stands as its log does when the error leaves;
    // a run stopped before its load began read none of the file's lines.
    auto noLeidas = [&] {
        NoLeidas(carga ? carga->pendiente : 1, totalLineas);
        m_noGrabadas = carga ? carga->noGrabadas.Cantidad() : 0;
    };
    try {
        if (sinConexion)
            throw FalloGeneral{*sinConexion};
        carga = std::make_unique<CargaCatalogo>(*ctx, m_rutaLog, alAvanzar, alEsperar);
        QFile entrada(archivo);
        if (!entrada.open(QIODevice::ReadOnly))
            throw FalloGeneral{ErrorVrd{53, QStringLiteral("No se ha encontrado el archivo")}};
        carga->lineas = totalLineas;
        // The file is read a piece at a time, never whole.
        LectorLineas lineas(entrada);
        LecturaCatalogo lectura;
        lectura.estructura = [&](const SeccionCatalogo &s, qint64 linea) { return carga->Estructura(s, linea); };
        lectura.pieza = [&](const SeccionCatalogo &s, const PiezaCatalogo &p) { carga->Pieza(s, p); };
        lectura.fin = [&](const SeccionCatalogo &s) { carga->Fin(s); };
        LeerCatalogo(lineas, lectura);
        if (!carga->tomada)
            EscribirLog(m_rutaLog, QStringLiteral("ARCHIVO SIN DATOS"),
                        QStringLiteral("Ninguna linea del archivo nombra una tabla con filas para importar."));
    } catch (const FalloGeneral &f) {
        ctx.reset();
        noLeidas();
        Fallar(f.error);
    } catch (const ErrorVrd &e) {
        ctx.reset();
        noLeidas();
        Fallar(e);
    }
    // The bulk files go with the run's folder, and its turn ends.
    ctx.reset();
    if (!carga->tomada) {
        // Nothing of the file could be used: no success to report.
        MsgBox(suspendido, vbCritical);
        return Resultado::Suspendido;
    }
    m_noGrabadas = carga->noGrabadas.Cantidad();
    AvisarFinImportacion(m_noGrabadas,
                         QStringLiteral("El proceso de Importacion de Nomenclador y Vademecum ha finalizado"),
                         QStringLiteral("\r\nEl archivo de log es: ") + m_rutaLog);
    EscribirLog(m_rutaLog, QStringLiteral("FIN PROCESO"), FechaHoraGeneral());
    return Resultado::Terminado;
}

void ImportacionNV::NoLeidas(qint64 desde, qint64 hasta)
{
    if (desde < 1 || desde > hasta)
        return;
    EscribirLog(m_rutaLog, QStringLiteral("LINEAS NO LEIDAS"), LineasNoLeidas(desde, hasta));
}

void ImportacionNV::Fallar(const ErrorVrd &error)
{
    MsgBox(QStringLiteral("Se ha producido un error, puede chequear el archivo de log en: ") + m_rutaLog, vbCritical);
    const QString t = QStringLiteral("ERROR GENERAL");
    EscribirLog(m_rutaLog, t,
                QStringLiteral("Se ha producido un fallo GENERAL en la operacion! ") + FechaHoraGeneral());
    EscribirLog(m_rutaLog, t, QStringLiteral("Descripcion: "));
    EscribirLog(m_rutaLog, t, QString::number(error.numero) + QStringLiteral("---") + error.descripcion);
    EscribirLog(m_rutaLog, t, QStringLiteral("*** EOF ***"));
    throw error;
}

} // namespace vrd
