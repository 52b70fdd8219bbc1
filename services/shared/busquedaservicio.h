#pragma once
// The service searches: a statement made of fixed texts and the criteria the
// user filled, every typed value bound; one pass that fills the grid and the
// row keys kept beside it; and the hand-off of a chosen row, read again by its
// key so that a row deleted meanwhile is handed to nobody.
//
//   ConfigBusqueda c;                       // per search: tables, fields (keys first), fixed condition
//   BusquedaServicio b(c);
//   QList<CriterioBusqueda> criterios{
//       {CriterioBusqueda::Comienzo, "AF.id_beneficio", TxtBeneficio->text()},
//       {CriterioBusqueda::Desde, "AM.f_fecha_atencion", fecha}, ...};
//   if (!b.Buscar(strConexion, FlgAmbulatorio, {prestador, boca}, criterios)) return;
//   ...
//   const auto fila = b.FilaElegida(FlgAmbulatorio);   // "Debe seleccionar ..." when none
//   if (!fila) return;
//   if (!b.Releer(strConexion, *fila)) { ... gone: b's message shown, search again ... }
//
// Defaults: typed text matches literally; a criterion whose text is empty (or
// whose value is null) adds no condition. A search in which "%" and "_"
// typed by the clerk stay pattern characters sets comodines; one that keeps a condition for an
// empty text sets vacioCondiciona.

#include "core/ui/grillaclaves.h"
#include "core/ui/listapaginada.h"
#include "core/ui/ventanamdi.h"

#include <QCoreApplication>
#include <QEvent>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

namespace vrd {

class CajaMascara;
class CajaTexto;
class Conexion;
class Combo;
class Valor;

// The date typed in a search box: invalid when the box is empty or its text
// is no date.
QDate FechaCaja(const CajaTexto *caja);
// The same date as a criterion's value: null (no condition) unless valid.
QVariant FechaCriterio(const CajaTexto *caja);
// A search box's calendar picture: the accepted day written into the box as
// "dd/mm/yyyy"; the focus stays where it was.
void ElegirFechaCaja(CajaTexto *caja);
// The same for a masked date box: null while it is untouched.
QVariant FechaCriterio(const CajaMascara *caja);
// Whether every touched date box holds a valid date; the first that does not
// is reported ("Fecha Inválida.") and takes the focus, so no search runs
// with a bound the clerk typed left out.
bool FechasValidas(std::initializer_list<CajaMascara *> cajas);
// The network a search is narrowed to: null (no condition) unless red is a
// positive number.
QVariant RedCriterio(const QString &red);
// The chosen item's ItemData as a criterion's value: null when none is chosen.
QVariant DatoCriterio(const Combo *combo);
// Chooses the item showing texto, or the item whose ItemData is v; the
// choice stays as it was when none matches (or v is null).
void ElegirTexto(Combo *combo, const QString &texto);
void ElegirDato(Combo *combo, const Valor &v);

// A search hands rows to its register window; while the search runs, an open
// register is held still.
template <class Registro>
void HabilitarRegistroAbierto(bool habilitar)
{
    if (auto *f = FormularioExistente<Registro>())
        if (!f->Cerrada())
            f->setEnabled(habilitar);
}

// Each hand-over starts from a freshly loaded register window: one still
// open is closed and gone before the new one is made.
template <class Registro>
void DescartarRegistroAbierto()
{
    if (auto *vieja = FormularioExistente<Registro>()) {
        vieja->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

struct CriterioBusqueda {
    enum Tipo { Igual, Comienzo, Contiene, Desde, Hasta };
    Tipo tipo = Igual;
    QString columna;
    QVariant valor;         // text, number or QDate
    bool comodines = false; // "%" and "_" typed stay pattern characters
    bool vacioCondiciona = false;
    // A whole-number column: a beginning typed in digits is read as the
    // ranges of the numbers that begin so (CondicionComienzoNumero), which an
    // index seeks; the rows are those of the LIKE.
    bool numero = false;
    // The column's width in characters: a fragment or a beginning as wide
    // can only be the whole value, which the condition then also compares
    // for equality, so that an index finds it (and reads it in its order).
    int largo = 0;
};

struct ConfigBusqueda {
    QString titulos;
    QString anchos;
    // The FROM text of a search of its own tables. A service search leaves it
    // empty: its statement joins the service's table (indices.tabla), the
    // service's beneficiary (AFILIADO AS AF, on the service's benefit number
    // and kinship) and the beneficiary's person (PERSONA AS PE) in the order
    // its criteria call for (InicioBusqueda), then otrasTablas.
    QString tablas;
    // The joins after those three: each a lookup of a code of the service row
    // (professional, modality...), read after it, so a STRAIGHT_JOIN or a
    // LEFT JOIN.
    QString otrasTablas;
    QString campos; // camposClave key fields first, then one per column
    int camposClave = 1;
    QString condicionFija; // with "?" for the fixed values given to Buscar
    // The order the rows are read in, a page at a time (see
    // lecturapaginada.h): an index's columns, the table's key last, so that
    // each page is a range of that index. Empty: the whole result at once,
    // in the server's order.
    QList<ClaveOrden> recorrido;
    // Another order for a search narrowed by a criterion on columna (the
    // first listed whose criterion adds a condition): the order of the index
    // that starts from that column.
    struct Recorrido {
        QString columna;
        QList<ClaveOrden> orden;
    };
    QList<Recorrido> recorridosPorCriterio;
    // The indexes the server may read the service's table by, when the
    // statement starts from it. The list's own index is among them (see
    // PorCriterio::rango), so that a point of care's rows are never found by
    // a scan of the whole table; beside it, the index that serves each
    // criterion on the service's own columns, so that one beneficiary's rows
    // are not found by walking every row of the point of care. The server
    // picks among them by its estimates of the rows each reads, the page's
    // LIMIT counted; the order stays the list's.
    struct Indices {
        QString tabla;     // the service's table as the statement names it: "AMBULATORIO AS AM"
        QString recorrido; // the index of the list's order
        struct PorCriterio {
            QString columna; // a criterion's column, as the criteria name it
            QString indice;
            // A date of the row other than the list's: with both ends of its
            // range typed, this index alone is offered, not the list's. The
            // rows of a month lie together along the list's order, far from
            // its start, where the server, reckoning them spread evenly,
            // would walk to them; read by this index they are few to sort.
            bool rango = false;
        };
        QList<PorCriterio> porCriterio;
        // The index of the service's table that starts with the point of
        // care, then the benefit number (and kinship): the way in from a
        // beneficiary, when the statement starts from the person. Led by
        // the point of care, it reads only the rows the list can show, not
        // every service of each person named elsewhere.
        QString beneficiario;
        // The index of the list's order that also holds every other column of
        // the service's table the walk reads (the fixed condition's, the
        // beneficiary's keys, the workstation's network): a search whose criteria all name the
        // beneficiary or the person walks it for the page's keys alone and
        // reads only the page's rows whole (ConsultaPaginada::porClave),
        // where a type one patient in fifty holds would read fifty rows for
        // each one shown. The walk keeps every row the statement keeps:
        // where otrasTablas holds an inner join, that join is named again in
        // listaInternas (its table read by its key, after the criteria), so
        // that a row it drops is never a page's key.
        QString lista;
        QString listaInternas;
        // The fewest persons that make a search walk the point of care rather
        // than start from them (InicioBusqueda). A start from P persons costs
        // some three index lookups each; a walk passes 76 x N / P rows for a
        // first page of 76 (N persons stored), each a whole row read, or an
        // entry of the list index when the walk is by keys (lista), some
        // three times cheaper. At a million persons, first pages measured in
        // every search: from 1,000 persons the start from them is the quicker
        // (16-23 ms against 200-530 for the walk), from 8,000 the walk by
        // keys in most (37-62 ms against 43-68); the two meet near 6,000. A
        // search where they meet later sets its own figure. Tests make it
        // small to show both starts over a few rows.
        int personasParaEmpezar = 6000;
    };
    Indices indices;
    FormatoGrilla formato;
    // The re-read at hand-off: a select of tablaRelectura under
    // condicionRelectura, which binds the row's key fields (or the first
    // camposRelectura of them). Empty table: no re-read.
    QString tablaRelectura;
    QString condicionRelectura;
    int camposRelectura = 1;
    QString mensajeDesaparecida = QStringLiteral("El registro seleccionado ya no existe.");
    QString objeto;
};

// Where a service search's statement starts its join. The order is fixed
// (STRAIGHT_JOIN): the server's estimates, made as if every row were read,
// would start from the beneficiary or the person for a criterion that names
// most of them, and sort a whole point of care for a page of twenty.
enum class InicioBusqueda {
    // The service's table, read along the list's index (or the index of a
    // criterion on its own columns): the page ends after its rows, or after
    // as many more as the criteria on the beneficiary and the person skip.
    Servicio,
    // The persons the person criteria name, in their index, then their
    // beneficiaries and those beneficiaries' services at the point of care,
    // sorted: for criteria that name fewer persons than
    // Indices::personasParaEmpezar, whose services a walk of the point of care would
    // meet only now and then. Only the rows that stay are read whole.
    Persona,
};

// Whether the criterion, as filled in, names persons by an index of
// theirs (a document number or type, whole or its beginning): only such
// criteria may start the statement from the person.
bool CriterioDePersona(const CriterioBusqueda &criterio);

// The condition text and the values it binds.
struct CondicionBusqueda {
    QString texto;
    QVariantList parametros;
};

// The service table's index hint for the criteria as filled in (see
// ConfigBusqueda::indices): "FORCE INDEX (list's, criterion's, ...)", the
// list's left out for a range of another date (PorCriterio::rango); empty
// without indices.
QString IndicesSegunCriterios(const ConfigBusqueda::Indices &indices, const QList<CriterioBusqueda> &criterios);
// The FROM text of a search with these criteria, started where inicio says,
// every table's index and the join order fixed; config.tablas for a search
// of its own tables.
QString TablasSegunCriterios(const ConfigBusqueda &config, const QList<CriterioBusqueda> &criterios,
                             InicioBusqueda inicio = InicioBusqueda::Servicio);
// The same tables with no hint and the join order left to the server.
QString TablasLlanas(const ConfigBusqueda &config);

// The fixed condition followed by the criteria's conditions, joined by AND.
CondicionBusqueda ArmarCondicion(const QString &fija, const QVariantList &fijos,
                                 const QList<CriterioBusqueda> &criterios);

class BusquedaServicio {
public:
    explicit BusquedaServicio(ConfigBusqueda config) : m_config(std::move(config)) {}

    // Resets the grid to its header and searches; the grid and the keys get
    // the first page of the matching rows, the rest as the user scrolls (a
    // paged list). False when the reading failed (reported): the grid keeps
    // its header alone and the keys stay as they were.
    bool Buscar(const QString &cadena, Grilla *grilla, const QVariantList &fijos,
                const QList<CriterioBusqueda> &criterios);
    // The statement of a search, in pages along its order (the criterion's
    // own where one applies), its join started where inicio says.
    ConsultaPaginada Consulta(const QVariantList &fijos, const QList<CriterioBusqueda> &criterios,
                              InicioBusqueda inicio = InicioBusqueda::Servicio) const;
    // Where these criteria start the statement (InicioBusqueda): from the
    // person when the person criteria typed (CriterioDePersona) name fewer
    // than the search's Indices::personasParaEmpezar persons, counted on con in one short read
    // that stops there; else from the service. Throws ErrorVrd when the
    // count fails.
    InicioBusqueda Inicio(Conexion &con, const QList<CriterioBusqueda> &criterios) const;
    // The count Inicio reads, with its values: no text when the criteria
    // name no person by an index.
    SentenciaEnviada SentenciaPersonas(const QList<CriterioBusqueda> &criterios) const;
    // The statement of the last search, as it started.
    const ConsultaPaginada &ConsultaBuscada() const { return m_lista->Consulta(); }
    // The grid's chosen data row, or nothing after "Debe seleccionar un item
    // de la lista".
    std::optional<int> FilaElegida(Grilla *grilla) const;
    // Reads the row again by its key: true when it is still there; false when
    // it is gone (the message was shown) or the reading failed (reported).
    bool Releer(const QString &cadena, int fila, bool *desaparecida = nullptr);
    // The chosen row for a hand-off, read again: nothing when none is chosen
    // (the focus back on foco when it is enabled) or it cannot be handed;
    // when it is gone, buscarDeNuevo shows the grid as it is now. With
    // claveEnGrilla, a row whose first cell is empty counts as none chosen.
    std::optional<int> FilaParaEntregar(const QString &cadena, Grilla *grilla, QWidget *foco,
                                        const std::function<void()> &buscarDeNuevo, bool claveEnGrilla = false);

    // The exact number of rows found, given to mostrar when it is known: at
    // once after a search that read them all, else once the first rows are
    // shown.
    void Contar(std::function<void(qint64)> mostrar) const { m_lista->Contar(std::move(mostrar)); }

    QVariantList ClaveFila(int fila) const;
    const ClavesFilas &Claves() const { return m_lista->Claves(); }
    int Filas() const { return m_lista->Filas(); } // rows fetched so far
    int PrimeraPedida() const { return m_lista->PrimeraPedida(); } // the first page's LIMIT
    const ConfigBusqueda &config() const { return m_config; }

private:
    ConfigBusqueda m_config;
    std::unique_ptr<ListaPaginada> m_lista = std::make_unique<ListaPaginada>();
};

} // namespace vrd
