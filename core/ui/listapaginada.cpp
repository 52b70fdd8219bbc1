#include "core/ui/listapaginada.h"

#include "core/conexion.h"
#include "core/errores.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/ui/anchosgrilla.h"
#include "core/ui/cuentaaparte.h"
#include "core/ui/errorcontrol.h"
#include "core/ui/soltaraparte.h"
#include "core/ui/utilidades.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <optional>

namespace vrd {

namespace {

// One page read on a connection of its own (the one the program keeps for
// the string: no new connection per page), again as long as the user asks
// after a failure; deshacer drops what a failed read left. False when the
// user gave the read up.
bool LeerPagina(const QString &cadena, const QString &objeto, const std::function<void(Conexion &)> &leer,
                const std::function<void()> &deshacer)
{
    for (;;) {
        try {
            auto con = AbrirConexion(cadena);
            leer(*con);
            return true;
        } catch (const ErrorVrd &error) {
            deshacer();
            if (!LeerOtraVez(error, objeto))
                return false;
        }
    }
}

// The first page: the rows the grid shows at its height and a screen more,
// so that the first rows cost what the user sees (a fragment found in one
// row of twenty is not searched for through ten thousand rows first); the
// view asks for the next page when the user scrolls near the end. A grid not
// on screen reads a whole page.
int PrimeraPagina(const Grilla *grilla, int pagina, int minima)
{
    if (!grilla->isVisible())
        return pagina;
    const int alto = qMax(1, grilla->verticalHeader()->defaultSectionSize());
    const int enVista = grilla->viewport()->height() / alto + 1;
    return qBound(1, qMax(2 * enVista, minima), pagina);
}

} // namespace

ListaPaginada::~ListaPaginada()
{
    Soltar();
    m_vigencia.reset();
    DetenerCuentaDejada();
    // A search replaces its list with a new one: the keys of a long list go
    // aside, as its rows do, not before the new rows show.
    SoltarAparte(std::move(m_claves));
}

void ListaPaginada::Soltar()
{
    if (m_grilla && m_grilla->Fuente() == this)
        m_grilla->setFuente(nullptr);
}

bool ListaPaginada::Abrir(Grilla *grilla, const QString &cadena, ConsultaPaginada consulta, int camposClave,
                          const FormatoGrilla &formato, const QString &objeto, int pagina)
{
    Soltar();
    m_vigencia = std::make_shared<int>(0);
    DetenerCuentaDejada();
    m_grilla = grilla;
    m_cadena = cadena;
    m_objeto = objeto;
    m_lectura = LecturaPaginada(std::move(consulta), pagina);
    m_camposClave = camposClave;
    m_formato = formato;
    m_abandonada = false;
    m_filas = 0;
    if (FalloGuardadoAnotado())
        return false;
    // The keys of the rows read replace the old ones only once the first page
    // has been read: a failed search leaves them as they were.
    ClavesFilas anteriores = std::move(m_claves);
    m_claves.clear();
    const bool redibujar = grilla->Redraw();
    grilla->setRedraw(false);
    grilla->setRows(1);
    m_primeraPedida = PrimeraPagina(grilla, m_lectura.TamanoPagina(), m_lectura.Consulta().primeraMinima);
    if (!Leer(false, m_primeraPedida)) {
        m_claves = std::move(anteriores);
        grilla->setRedraw(redibujar);
        return false;
    }
    // The keys of a long list before go as its rows do (soltaraparte.h).
    SoltarAparte(std::move(anteriores));
    for (int c = 0; c < grilla->Cols(); ++c)
        grilla->setColAlignment(c, Grilla::flexAlignLeftCenter);
    grilla->setRow(0);
    grilla->setRowSel(0);
    grilla->setRedraw(redibujar);
    grilla->setFuente(this);
    return true;
}

bool ListaPaginada::HayMas() const
{
    return m_grilla && !m_leyendo && !m_abandonada && !m_lectura.Terminada();
}

void ListaPaginada::TraerMas(bool todo)
{
    if (!HayMas())
        return;
    const bool redibujar = m_grilla->Redraw();
    m_grilla->setRedraw(false);
    Leer(todo);
    m_grilla->setRedraw(redibujar);
    // The view asked for the rows: it sees them now, not after the event loop.
    m_grilla->Refresh();
}

bool ListaPaginada::Leer(bool todo, int filas)
{
    m_leyendo = true;
    std::optional<AgregadorFilas> agregador;
    const bool leida = LeerPagina(
        m_cadena, m_objeto,
        [&](Conexion &con) {
            // The order's columns, read after the select list's, are not shown
            // (a read to the end has none).
            agregador.emplace(m_grilla, m_camposClave, m_formato, &m_claves,
                              todo ? 0 : int(m_lectura.Consulta().orden.size()));
            m_lectura.Leer(
                con, [&](const LectorFilas &fila) { agregador->Agregar(fila); }, todo, filas);
            const int antes = m_filas;
            m_filas += agregador->Terminar();
            // A value wider than the rows read before (an order number the
            // first screen did not hold) widens its column.
            AnchosConFilasNuevas(m_grilla, antes + 1, m_filas);
        },
        [&] {
            if (agregador)
                agregador->Deshacer();
        });
    m_abandonada = !leida;
    m_leyendo = false;
    return leida;
}

void ListaPaginada::Contar(std::function<void(qint64)> mostrar)
{
    if (!m_grilla)
        return;
    if (m_lectura.Terminada()) {
        mostrar(Filas());
        return;
    }
    // The server counts on a thread of its own, while the window paints its
    // first rows and takes the clerk's keys: a count over a long result takes
    // as long as reading it.
    std::weak_ptr<int> vigente = m_vigencia;
    // A page size of its own: the lists' page size is the window thread's
    // setting, and a count reads no page.
    ContarAparte(
        m_cadena, vigente,
        [consulta = m_lectura.Consulta()](Conexion &con) { return LecturaPaginada(consulta, 1).Contar(con); },
        [this, mostrar](std::optional<qint64> total, const ErrorVrd &error) {
            // A new header of the grid has made the list another.
            if (!m_grilla || m_grilla->Fuente() != this)
                return;
            if (total)
                mostrar(*total);
            else if (LeerOtraVez(error, m_objeto))
                Contar(mostrar);
        });
}

class ModeloCuadroLista : public QAbstractListModel {
public:
    ModeloCuadroLista(CuadroListaPaginada *cuadro) : QAbstractListModel(cuadro), m_cuadro(cuadro) {}

    QVector<CuadroListaPaginada::Entrada> entradas;

    int rowCount(const QModelIndex &padre = QModelIndex()) const override
    {
        return padre.isValid() ? 0 : int(entradas.size());
    }
    QVariant data(const QModelIndex &indice, int rol = Qt::DisplayRole) const override
    {
        const int r = indice.row();
        if (!indice.isValid() || r < 0 || r >= entradas.size())
            return QVariant();
        if (rol == Qt::DisplayRole)
            return entradas[r].texto;
        if (rol == Qt::UserRole)
            return entradas[r].dato;
        return QVariant();
    }
    bool canFetchMore(const QModelIndex &padre) const override { return !padre.isValid() && m_cuadro->HayMas(); }
    void fetchMore(const QModelIndex &padre) override
    {
        if (!padre.isValid())
            m_cuadro->TraerMas(false);
    }
    void Vaciar()
    {
        // The entries of a long list go aside (soltaraparte.h): freeing a
        // hundred thousand texts and their values here would hold the next
        // list up, and leave the allocator sorting their memory while the
        // next page is read.
        beginResetModel();
        SoltarAparte(std::move(entradas));
        entradas.clear();
        endResetModel();
    }
    void Agregar(QVector<CuadroListaPaginada::Entrada> &&nuevas)
    {
        if (nuevas.isEmpty())
            return;
        const int desde = int(entradas.size());
        beginInsertRows(QModelIndex(), desde, desde + int(nuevas.size()) - 1);
        entradas.append(std::move(nuevas));
        endInsertRows();
    }

private:
    CuadroListaPaginada *m_cuadro;
};

CuadroListaPaginada::CuadroListaPaginada(QWidget *padre) : QListView(padre), m_modelo(new ModeloCuadroLista(this))
{
    setModel(m_modelo);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every entry is one line: the view need not measure each of them.
    setUniformItemSizes(true);
    connect(this, &QListView::clicked, this, [this] { emit Click(); });
}

CuadroListaPaginada::~CuadroListaPaginada() = default;

bool CuadroListaPaginada::Abrir(const QString &cadena, ConsultaPaginada consulta, HacerEntrada entrada,
                                const QString &objeto, int pagina)
{
    Clear();
    m_cadena = cadena;
    m_objeto = objeto;
    m_lectura = LecturaPaginada(std::move(consulta), pagina);
    m_entrada = std::move(entrada);
    m_abierta = true;
    if (FalloGuardadoAnotado()) {
        m_abandonada = true;
        return false;
    }
    TraerMas(false);
    return !m_abandonada;
}

void CuadroListaPaginada::Clear()
{
    m_abierta = false;
    m_abandonada = false;
    m_lectura = LecturaPaginada();
    m_modelo->Vaciar();
    m_tecleado.clear();
}

const ConsultaPaginada &CuadroListaPaginada::Consulta() const
{
    return m_lectura.Consulta();
}

bool CuadroListaPaginada::HayMas() const
{
    return m_abierta && !m_leyendo && !m_abandonada && !m_lectura.Terminada();
}

void CuadroListaPaginada::TraerMas(bool todo)
{
    if (!HayMas())
        return;
    m_leyendo = true;
    QVector<Entrada> nuevas;
    const bool leida = LeerPagina(
        m_cadena, m_objeto,
        [&](Conexion &con) {
            m_lectura.Leer(
                con, [&](const LectorFilas &fila) { nuevas << m_entrada(fila); }, todo);
        },
        [&] { nuevas.clear(); });
    m_abandonada = !leida;
    m_leyendo = false;
    const int desde = ListCount();
    const int n = int(nuevas.size());
    m_modelo->Agregar(std::move(nuevas));
    if (n > 0)
        emit Agregadas(desde, desde + n - 1);
}

int CuadroListaPaginada::ListCount() const
{
    return int(m_modelo->entradas.size());
}

QString CuadroListaPaginada::List(int indice) const
{
    return indice >= 0 && indice < ListCount() ? m_modelo->entradas[indice].texto : QString();
}

qint32 CuadroListaPaginada::ItemData(int indice) const
{
    if (indice < 0 || indice >= ListCount())
        IndicePropiedadInvalido();
    return m_modelo->entradas[indice].dato;
}

const QVariantList &CuadroListaPaginada::Valores(int indice) const
{
    if (indice < 0 || indice >= ListCount())
        IndicePropiedadInvalido();
    return m_modelo->entradas[indice].valores;
}

int CuadroListaPaginada::ListIndex() const
{
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

void CuadroListaPaginada::setListIndex(int indice)
{
    if (indice < -1 || indice >= ListCount())
        ValorPropiedadInvalido();
    if (indice < 0) {
        setCurrentIndex(QModelIndex());
        clearSelection();
    } else {
        setCurrentIndex(m_modelo->index(indice));
    }
    emit Click();
}

void CuadroListaPaginada::keyboardSearch(const QString &texto)
{
    // The entry typed may not have been read yet: the pages come in until
    // one from the current entry on begins with it. The search is the box's
    // own, over what was typed since its entries were set, so that letters
    // typed on a list another search replaced never join the new ones.
    if (texto.isEmpty()) {
        m_tecleado.clear();
        return;
    }
    const bool nueva =
        m_tecleado.isEmpty() || !m_tecla.isValid() || m_tecla.elapsed() > QApplication::keyboardInputInterval();
    if (nueva)
        m_tecleado.clear();
    m_tecleado += texto;
    m_tecla.start();
    // A new word looks from the entry after the chosen one; the same letter
    // again steps to the next entry with it.
    QString buscado = m_tecleado;
    const bool mismaLetra = buscado.count(buscado.front()) == buscado.size();
    if (mismaLetra)
        buscado = buscado.left(1);
    const int actual = ListIndex();
    const int desde = actual < 0 ? 0 : (nueva || mismaLetra ? actual + 1 : actual);
    auto buscar = [&](int inicio, int fin) {
        for (int i = inicio; i < fin; ++i)
            if (List(i).startsWith(buscado, Qt::CaseInsensitive))
                return i;
        return -1;
    };
    int hallada = buscar(desde, ListCount());
    while (hallada < 0 && HayMas()) {
        const int antes = ListCount();
        TraerMas(false);
        if (ListCount() == antes)
            break;
        hallada = buscar(antes, ListCount());
    }
    // None further on: from the first entry, as the list wraps.
    if (hallada < 0)
        hallada = buscar(0, qMin(desde, ListCount()));
    if (hallada >= 0)
        setCurrentIndex(m_modelo->index(hallada));
}

void CuadroListaPaginada::keyPressEvent(QKeyEvent *evento)
{
    // The last entry is the list's last, not the last page's.
    if (evento->key() == Qt::Key_End)
        TraerTodo();
    const int antes = ListIndex();
    QListView::keyPressEvent(evento);
    if (ListIndex() != antes)
        emit Click();
}

QModelIndex CuadroListaPaginada::moveCursor(CursorAction accion, Qt::KeyboardModifiers teclas)
{
    if (const QModelIndex ultima = accion == MoveEnd ? UltimaSinActual(this) : QModelIndex(); ultima.isValid())
        return ultima;
    return QListView::moveCursor(accion, teclas);
}

} // namespace vrd
