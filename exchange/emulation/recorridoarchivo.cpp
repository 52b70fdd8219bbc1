/*
 * Follows the cut items of a sectioned file in order, indexing its sections and blocks and
 * reporting the lines that no reader takes. Item hands each one to Plano and EnBloques, which keep
 * separate states and answer whether it is read; unread items gather in runs explained by Razon.
 * Rechazo brings in the refusals found while cutting. Everything reported waits in m_pendientes
 * until Soltar can send it out in line order, so items must arrive in file order and Terminar must
 * come last.
 */
#include "exchange/emulation/recorridoarchivo.h"

#include "exchange/common/emu.h"

#include <algorithm>
#include <limits>

namespace vrd {

namespace {
const QString kCabecera = QStringLiteral("CABECERA");

// Keeps a long stray line from filling the log: a name of 61 characters shows its first 60 and
// three dots.
QString NombreMostrado(const QString &nombre)
{
    return nombre.size() <= 60 ? nombre : nombre.left(60) + QStringLiteral("...");
}

// Orders refusals that start on the same line. Motives not listed go first and an unread run goes
// last.
int Fase(MotivoRechazo m)
{
    switch (m) {
    case MotivoRechazo::SinDatos: return 1;
    case MotivoRechazo::Omitida: return 2;
    case MotivoRechazo::SinLeer: return 3;
    default: return 0;
    }
}
} // namespace

RecorridoArchivo::RecorridoArchivo(const ArchivoSeccionado::Lectura &lectura, Salida salida)
    : m_l(lectura), m_salida(std::move(salida))
{
    // Each flat section gets its entry up front, so one that the file lacks still has an entry,
    // not marked as seen.
    for (const QString &s : m_l.planas)
        m_planas.insert(s, ArchivoSeccionado::Plana{});
    for (const auto &b : m_l.bloques) {
        Tipo t;
        // Block names are compared in upper case, so they are stored that way. Child names stay as
        // given because they must match the item's text exactly.
        t.nombre = b.first.toUpper();
        t.hijas = b.second;
        m_tipos << t;
    }
    for (const QString &b : m_l.bloquesAjenos) {
        Tipo t;
        t.nombre = b.toUpper();
        t.ajeno = true;
        m_tipos << t;
    }
    for (Tipo &t : m_tipos) {
        // A block named X is closed by the line "FIN X". Each child section gets its own state
        // slot.
        t.fin = QStringLiteral("FIN ") + t.nombre;
        t.estado.resize(t.hijas.size());
    }
}

void RecorridoArchivo::Anotar(const Linea &r)
{
    m_pendientes << Pendiente{r, Fase(r.motivo)};
}

void RecorridoArchivo::Soltar(qint64 desde)
{
    // A run still open may name lines from its first on.
    if (m_nota)
        desde = qMin(desde, m_nota->r.numero);
    if (m_sinLeer)
        desde = qMin(desde, m_sinLeer->r.numero);
    std::stable_sort(m_pendientes.begin(), m_pendientes.end(), [](const Pendiente &a, const Pendiente &b) {
        return a.r.numero != b.r.numero ? a.r.numero < b.r.numero : a.fase < b.fase;
    });
    // The comparison is strict, so entries of line desde itself wait: that line may still bring
    // another refusal that sorts before them.
    qsizetype n = 0;
    for (; n < m_pendientes.size() && m_pendientes.at(n).r.numero < desde; ++n)
        m_salida(m_pendientes.at(n).r);
    m_pendientes.remove(0, n);
}

void RecorridoArchivo::Rechazo(const RechazoCorte &c)
{
    Linea r;
    r.motivo = c.motivo;
    r.numero = c.numero;
    r.hasta = c.hasta;
    r.inicio = c.inicio;
    r.seccion = c.seccion;
    r.detalle = c.detalle;
    r.campo = c.campo;
    r.lineas = {qMakePair(c.numero, c.hasta)};
    Anotar(r);
    // Releases only what lies before this refusal, which itself stays queued until a later call.
    Soltar(c.numero);
}

void RecorridoArchivo::Abrir(std::optional<Tramo> &t, MotivoRechazo motivo, const ItemCortado &it,
                             const QString &seccion, const QString &detalle)
{
    // A run still open in t is queued first; overwriting it would lose its entry.
    Cerrar(t);
    Tramo n;
    n.r.motivo = motivo;
    n.r.numero = it.linea;
    n.r.inicio = it.inicioLinea;
    n.r.seccion = seccion;
    n.r.detalle = detalle;
    t = n;
    Agregar(t, it);
}

void RecorridoArchivo::Agregar(std::optional<Tramo> &t, const ItemCortado &it)
{
    // Several items can share a line, which counts once.
    if (it.linea == t->ultima)
        return;
    if (t->lineas >= kLineasPorEntrada) {
        // The same refusal goes on in an entry of its own.
        const Tramo anterior = *t;
        // Cerrar empties t, so the motive, section and detail are taken from the copy; references
        // into t would no longer be valid. The new run starts its line count afresh, so the call
        // back into this method through Abrir does not split again.
        Cerrar(t);
        Abrir(t, anterior.r.motivo, it, anterior.r.seccion, anterior.r.detalle);
        return;
    }
    if (!t->r.lineas.isEmpty() && t->r.lineas.last().second + 1 == it.linea)
        t->r.lineas.last().second = it.linea;
    else
        t->r.lineas << qMakePair(it.linea, it.linea);
    t->ultima = it.linea;
    ++t->lineas;
}

void RecorridoArchivo::Cerrar(std::optional<Tramo> &t)
{
    if (!t)
        return;
    t->r.hasta = t->ultima;
    Anotar(t->r);
    t.reset();
}

// Follows the flat sections and tells whether one of them takes the item. Names change the state;
// records are judged by the state the last name left.
bool RecorridoArchivo::Plano(const ItemCortado &it, bool nombre)
{
    bool leido = false;
    if (nombre) {
        // A name ends the records of the section before it.
        Cerrar(m_nota);
        m_leyendo = false;
        if (!m_contada.isEmpty())
            m_planas[m_contada].terminada = true;
        m_contada.clear();
        // Only the first occurrence is indexed. A repeated name matches no branch here, which
        // leaves m_leyendo false and its records unread by the flat side.
        const auto p = m_planas.find(it.texto);
        if (p != m_planas.end() && !p->vista) {
            p->vista = true;
            p->cursor = it.antes;
            leido = true;
            m_contada = it.texto;
            // The section now waits for a first record with its own number of separators. Sections
            // whose count is 0 are left out, since an item without separators is a name.
            if (EMU::Cant_Campos(it.texto) > 0)
                m_sinRegistro << it.texto;
            // The header stage reads one record, the first of its count.
            if (it.texto == kCabecera)
                m_cabeceraPendiente = true;
            else
                m_leyendo = true;
        } else if (m_l.planasAjenas.contains(it.texto)) {
            leido = m_leyendo = true;
        } else if (m_l.planasOmitidas.contains(it.texto)) {
            // Every occurrence of a section no import reads: a note, its lines read.
            leido = m_leyendo = true;
            Abrir(m_nota, MotivoRechazo::Omitida, it, it.texto, QString());
        }
        return leido;
    }
    leido = m_leyendo;
    // Records with another number of separators are still read, but do not add to the count.
    if (!m_contada.isEmpty() && it.separadores == EMU::Cant_Campos(m_contada))
        ++m_planas[m_contada].cantidad;
    if (m_nota)
        Agregar(m_nota, it);
    // A later name does not end this wait, so the header's record may be found beyond the next
    // name line.
    if (m_cabeceraPendiente && it.separadores == EMU::Cant_Campos(kCabecera)) {
        m_cabeceraPendiente = false;
        leido = true;
    }
    // One record can serve several waiting sections, even after another name has begun. k stays
    // put after a removal because the next entry has moved into its place.
    for (qsizetype k = 0; k < m_sinRegistro.size();) {
        if (EMU::Cant_Campos(m_sinRegistro.at(k)) != it.separadores) {
            ++k;
            continue;
        }
        ArchivoSeccionado::Plana &p = m_planas[m_sinRegistro.at(k)];
        p.conRegistro = true;
        p.registro = it.texto;
        p.lineaRegistro = it.linea;
        m_sinRegistro.removeAt(k);
    }
    return leido;
}

// Offers the item to every block type, each with its own open or closed state. tipo and
// lineaBloque return the first open block that is not another import's, for Razon to name.
bool RecorridoArchivo::EnBloques(const ItemCortado &it, const QString &mayus, int &tipo, qint64 &lineaBloque)
{
    const bool nombre = it.separadores == 0;
    bool leido = false;
    for (int t = 0; t < m_tipos.size(); ++t) {
        Tipo &e = m_tipos[t];
        if (!e.abierto) {
            // The next block opens at its name, after the last one's end line.
            if (nombre && mayus == e.nombre) {
                e.abierto = e.primero = leido = true;
                e.linea = it.linea;
                // Every block starts its children anew, so a child read in the last block can be
                // read again in this one.
                e.estado.fill(Hija::Buscando);
                if (!e.ajeno) {
                    ArchivoSeccionado::IndiceBloques &b = m_bloques[e.nombre];
                    if (b.cantidad++ == 0)
                        b.primero = it.antes;
                }
            }
            continue;
        }
        if (nombre && mayus == e.fin) {
            e.abierto = false;
            leido = true;
            continue;
        }
        // Another import's block is passed over whole.
        if (e.ajeno) {
            leido = true;
            continue;
        }
        if (tipo < 0) {
            tipo = t;
            lineaBloque = e.linea;
        }
        // The episode, or its stage's refusal.
        if (std::exchange(e.primero, false))
            leido = true;
        // Each child section: its first name line in the block and its records.
        for (qsizetype h = 0; h < e.hijas.size(); ++h) {
            // With children A and B, name A opens A, name B finishes A and opens B, and a second A
            // finds its state at Hecha and stays unread.
            if (!nombre) {
                leido = leido || e.estado.at(h) == Hija::Dentro;
            } else if (e.estado.at(h) == Hija::Dentro) {
                e.estado[h] = Hija::Hecha;
            } else if (e.estado.at(h) == Hija::Buscando && it.texto == e.hijas.at(h)) {
                e.estado[h] = Hija::Dentro;
                leido = true;
            }
        }
    }
    return leido;
}

void RecorridoArchivo::Item(const ItemCortado &it)
{
    const bool nombre = it.separadores == 0;
    const QString mayus = NombreEnMayusculas(it);
    int tipo = -1;
    qint64 lineaBloque = 0;
    const bool plano = Plano(it, nombre);
    // Plano has already run, and EnBloques stands on the left of the operator, so both see every
    // item. Skipping either would leave its state behind the file.
    const bool leido = EnBloques(it, mayus, tipo, lineaBloque) || plano;
    // Set before Razon is called below, which explains an unread name, or the records after it,
    // from this context.
    if (nombre)
        m_ctx = Contexto{true, it.texto, mayus, it.linea, leido, tipo, lineaBloque};
    if (leido) {
        // An item that is read ends the run. An unread name always begins a new one, and unread
        // records join the run already open.
        Cerrar(m_sinLeer);
    } else if (nombre || !m_sinLeer) {
        // A run: an item and the records after it that no reader takes.
        Abrir(m_sinLeer, MotivoRechazo::SinLeer, it, m_ctx.hay ? NombreMostrado(m_ctx.texto) : QString(), Razon());
        m_sinLeer->r.conNombre = nombre;
    } else {
        Agregar(m_sinLeer, it);
    }
    Soltar(it.linea);
}

// Words the reason from the last name seen. The tests go from the particular to the general, so
// their order decides which text appears.
QString RecorridoArchivo::Razon() const
{
    if (!m_ctx.hay)
        return QStringLiteral("fuera de toda seccion");
    const auto hijasDe = [this](const QString &mayus) -> const Tipo * {
        for (const Tipo &t : m_tipos)
            if (!t.ajeno && t.nombre == mayus)
                return &t;
        return nullptr;
    };
    const QString &nombre = m_ctx.texto;
    const QString mostrado = QLatin1Char('"') + NombreMostrado(nombre) + QLatin1Char('"');
    // The name itself was read, so the reason concerns records after it that have no reader.
    if (m_ctx.leido) {
        if (hijasDe(m_ctx.mayus))
            return QStringLiteral("fuera de toda subseccion del bloque ") + m_ctx.mayus +
                   QStringLiteral(" de la linea ") + QString::number(m_ctx.linea);
        if (nombre == kCabecera)
            return QStringLiteral("la seccion CABECERA tiene un solo registro");
        return QStringLiteral("fuera de toda seccion");
    }
    if (m_ctx.tipo >= 0) {
        const Tipo &t = m_tipos.at(m_ctx.tipo);
        // Begins with "el" so that a "d" put before it reads "del bloque".
        const QString elBloque = QStringLiteral("el bloque ") + t.nombre + QStringLiteral(" de la linea ") +
                                 QString::number(m_ctx.lineaBloque);
        if (m_ctx.mayus == t.nombre)
            return QStringLiteral("el bloque ") + t.nombre + QStringLiteral(" se abre antes del FIN ") + t.nombre +
                   QStringLiteral(" d") + elBloque;
        if (t.hijas.contains(nombre))
            return QStringLiteral("la subseccion ") + nombre + QStringLiteral(" ya aparecio en ") + elBloque +
                   QStringLiteral(": solo se lee la primera");
        return mostrado + QStringLiteral(" no es una subseccion d") + elBloque;
    }
    if (m_l.planas.contains(nombre))
        return QStringLiteral("la seccion ") + nombre + QStringLiteral(" ya empezo en la linea ") +
               QString::number(m_planas.value(nombre).cursor.lineas + 1) + QStringLiteral(": solo se lee la primera");
    if (m_ctx.mayus.startsWith(QLatin1String("FIN ")) && hijasDe(m_ctx.mayus.mid(4)))
        return mostrado + QStringLiteral(" no cierra ningun bloque abierto");
    return mostrado + QStringLiteral(" no es el nombre de ninguna seccion que se lea (los nombres van exactos y "
                                     "en mayusculas)");
}

void RecorridoArchivo::Terminar()
{
    // Both runs must be closed before the release, since an open one would hold back its own entry
    // and those after it.
    Cerrar(m_nota);
    Cerrar(m_sinLeer);
    Soltar(std::numeric_limits<qint64>::max());
}

} // namespace vrd
