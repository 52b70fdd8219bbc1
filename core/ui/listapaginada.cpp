#include "core/ui/listapaginada.h"

#include "core/errores.h"
#include "core/guardado.h"
#include "core/mensajes.h"

#include <QHeaderView>
#include <QTimer>

namespace vrd {

namespace {

// A failed read answered as the gateway answers it: true to read again.
bool OtraVez(const ErrorVrd &error, const QString &objeto)
{
    if (GuardadoEnCurso()) {
        AnotarFalloGuardado(error, objeto);
        return false;
    }
    const short respuesta = ManejarError(error.numero, error.descripcion, objeto);
    if (respuesta == kReintentar)
        return true;
    if (respuesta == kTerminar)
        TerminarPrograma(); // returns only when a test observes the end
    return false;
}

// The first page: the rows the grid shows at its height and a screen more,
// so that the first rows cost what the user sees (a fragment found in one
// row of twenty is not searched for through ten thousand rows first); the
// view asks for the next page when the user scrolls near the end. A grid not
// on screen reads a whole page.
int PrimeraPagina(const Grilla *grilla, int pagina)
{
    if (!grilla->isVisible())
        return pagina;
    const int alto = qMax(1, grilla->verticalHeader()->defaultSectionSize());
    const int enVista = grilla->viewport()->height() / alto + 1;
    return qBound(1, 2 * enVista, pagina);
}

} // namespace

ListaPaginada::~ListaPaginada()
{
    Soltar();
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
    QList<QVariantList> anteriores = std::move(m_claves);
    m_claves.clear();
    const bool redibujar = grilla->Redraw();
    grilla->setRedraw(false);
    grilla->setRows(1);
    if (!Leer(false, PrimeraPagina(grilla, m_lectura.TamanoPagina()))) {
        m_claves = std::move(anteriores);
        grilla->setRedraw(redibujar);
        return false;
    }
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
    for (;;) {
        // The order's columns, read after the select list's, are not shown.
        AgregadorFilas agregador(m_grilla, m_camposClave, m_formato, &m_claves,
                                 int(m_lectura.Consulta().orden.size()));
        try {
            auto con = AbrirConexion(m_cadena);
            m_lectura.Leer(*con, [&](const LectorFilas &fila) { agregador.Agregar(fila); }, todo, filas);
            m_filas += agregador.Terminar();
            m_leyendo = false;
            return true;
        } catch (const ErrorVrd &error) {
            agregador.Deshacer();
            if (!OtraVez(error, m_objeto)) {
                m_abandonada = true;
                m_leyendo = false;
                return false;
            }
        }
    }
}

void ListaPaginada::Contar(std::function<void(qint64)> mostrar)
{
    if (!m_grilla)
        return;
    if (m_lectura.Terminada()) {
        mostrar(Filas());
        return;
    }
    std::weak_ptr<int> vigente = m_vigencia;
    QTimer::singleShot(0, m_grilla.data(), [this, vigente, mostrar = std::move(mostrar)] {
        // A new search, or a new header, has made the list another.
        if (vigente.expired() || !m_grilla || m_grilla->Fuente() != this)
            return;
        if (m_lectura.Terminada()) {
            mostrar(Filas());
            return;
        }
        while (!vigente.expired()) {
            try {
                auto con = AbrirConexion(m_cadena);
                const qint64 total = m_lectura.Contar(*con);
                if (!vigente.expired())
                    mostrar(total);
                return;
            } catch (const ErrorVrd &error) {
                if (!OtraVez(error, m_objeto))
                    return;
            }
        }
    });
}

} // namespace vrd
