/*
 * Indexes a sectioned import file in one pass, then serves its sections and episode blocks on
 * demand. Loading sets either a path or a text, walks the items, reports or keeps the refused
 * lines, and stores for sections and blocks the cursors and counts the readers need. Each reader
 * opens a source of its own and starts at a stored cursor, so several can be read side by side
 * without holding the records in memory. Loading must come first, and the source must stay
 * unchanged afterwards, because the cursors point into it.
 */
#include "exchange/emulation/archivoseccionado.h"

#include "exchange/common/emu.h"
#include "exchange/common/textoarchivo.h"
#include "exchange/emulation/bloqueepisodio.h"
#include "exchange/emulation/recorridoarchivo.h"

#include <utility>

namespace vrd {

const ArchivoSeccionado::Lectura &ArchivoSeccionado::Lectura::Emulacion()
{
    static const Lectura l = [] {
        Lectura r;
        r.planas = {QStringLiteral("CABECERA"),
                    QStringLiteral("RED"),
                    QStringLiteral("PROFESIONAL"),
                    QStringLiteral("PRESTADOR"),
                    QStringLiteral("REL_PROFESIONALESXPRESTADOR"),
                    QStringLiteral("BOCA_ATENCION"),
                    QStringLiteral("REL_MODULOSXPRESTADOR"),
                    QStringLiteral("REL_PRESTADORESXRED"),
                    QStringLiteral("BENEFICIO"),
                    QStringLiteral("AFILIADO"),
                    QStringLiteral("TRASLADO")};
        // Block names and their child sections are taken from the episode types themselves, so
        // this layout follows any change made there.
        for (TipoEpisodio (*tipo)() : {&TipoAmbulatorio, &TipoInternacion, &TipoAmbulatorioPsi, &TipoInternacionPsi}) {
            const TipoEpisodio t = tipo();
            QStringList hijas;
            for (const SeccionHija &h : t.hijas)
                hijas << h.nombre;
            r.bloques << qMakePair(t.bloque, hijas);
        }
        // The provider subtype rows come from the PRESTADOR lines, the
        // persons from the AFILIADO lines; PRESTACIONES only opens the blocks.
        r.planasOmitidas = {QStringLiteral("PRESTADOR_INDIVIDUAL"), QStringLiteral("PRESTADOR_INSTITUCION"),
                            QStringLiteral("PRESTADOR_RED"), QStringLiteral("PERSONA"), QStringLiteral("PRESTACIONES")};
        return r;
    }();
    return l;
}

const ArchivoSeccionado::Lectura &ArchivoSeccionado::Lectura::Legado()
{
    static const Lectura l = [] {
        // Starts from a copy of the other layout and moves TRASLADO and the blocks to the lists of
        // foreign names. The block names have to be copied before the list is cleared.
        Lectura r = Emulacion();
        r.planas.removeAll(QStringLiteral("TRASLADO"));
        r.planasAjenas = {QStringLiteral("TRASLADO")};
        for (const auto &b : std::as_const(r.bloques))
            r.bloquesAjenos << b.first;
        r.bloques.clear();
        return r;
    }();
    return l;
}

ArchivoSeccionado::ArchivoSeccionado() = default;
ArchivoSeccionado::~ArchivoSeccionado() = default;

bool ArchivoSeccionado::Cargar(const QString &ruta, const Rechazo &rechazo)
{
    bool ok = false;
    // Opened only to learn whether the file can be read. On failure the function returns before
    // touching any member, so what was loaded earlier stays.
    FuenteTexto prueba(ruta, &ok);
    if (!ok)
        return false;
    m_ruta = ruta;
    m_texto.clear();
    Recorrer(rechazo);
    return true;
}

void ArchivoSeccionado::CargarTexto(const QString &texto, const Rechazo &rechazo)
{
    // An empty path is what makes Fuente choose the text, so it has to be cleared before the walk.
    m_ruta.clear();
    m_texto = texto;
    Recorrer(rechazo);
}

std::unique_ptr<FuenteTexto> ArchivoSeccionado::Fuente() const
{
    if (m_ruta.isEmpty())
        return std::make_unique<FuenteTexto>(m_texto);
    return std::make_unique<FuenteTexto>(m_ruta, nullptr);
}

void ArchivoSeccionado::Recorrer(const Rechazo &rechazo)
{
    // Results of an earlier load are dropped first, so that a second load does not mix with it.
    m_rechazadas.clear();
    m_incompleto = false;
    m_planas.clear();
    m_bloques.clear();
    auto fuente = Fuente();
    // The refused lines' text is read back from a source of its own.
    auto textos = Fuente();
    RecorridoArchivo recorrido(m_lectura, [&](const LineaRechazada &r) {
        LineaRechazada conTexto = r;
        conTexto.texto = TextoDe(*textos, r);
        // A section left out on purpose does not make the file incomplete; any other reason does,
        // and once set the flag stays for the rest of the walk.
        m_incompleto = m_incompleto || r.motivo != Motivo::Omitida;
        // With a callback the refusals are passed on as they are found and m_rechazadas stays
        // empty; without one they pile up there.
        if (rechazo)
            rechazo(conTexto);
        else
            m_rechazadas << conTexto;
    });
    CorteArchivo corte(*fuente, m_lectura.planasOmitidas);
    // Refusals from the cutter go through the same walker as the items, so a single handler sees
    // them all.
    corte.alRechazar = [&](const RechazoCorte &r) { recorrido.Rechazo(r); };
    for (ItemCortado it; corte.Siguiente(it);)
        recorrido.Item(it);
    recorrido.Terminar();
    m_planas = recorrido.Planas();
    m_bloques = recorrido.Bloques();
}

QStringList ArchivoSeccionado::Items() const
{
    auto fuente = Fuente();
    CorteArchivo corte(*fuente, m_lectura.planasOmitidas);
    QStringList items;
    for (ItemCortado it; corte.Siguiente(it);)
        items << it.texto;
    return items;
}

// ---- the refusals ------------------------------------------------------------

namespace {
// A line of megabytes is named by its start.
QString Mostrada(const QString &linea, qint64 largo)
{
    // largo is the full length of the line while linea may hold only its first 1000 characters, so
    // the count shown is the real one.
    if (largo <= 1000)
        return linea;
    return linea + QStringLiteral("... (%1 caracteres)").arg(largo);
}
} // namespace

QString ArchivoSeccionado::TextoDe(FuenteTexto &f, const LineaRechazada &r) const
{
    // The lines from numero on, read one after the other; CR LF, CR and LF
    // each end one line.
    constexpr qint64 kMostrado = 1000;
    QStringList lineas;
    const qint64 n = f.size();
    qint64 p = r.inicio;
    qsizetype tramo = 0;
    for (qint64 numero = r.numero; tramo < r.lineas.size() && p <= n; ++numero) {
        while (tramo < r.lineas.size() && r.lineas.at(tramo).second < numero)
            ++tramo;
        if (tramo >= r.lineas.size())
            break;
        const bool mostrada = numero >= r.lineas.at(tramo).first;
        qint64 fin = p;
        while (fin < n && f.at(fin) != QLatin1Char('\r') && f.at(fin) != QLatin1Char('\n'))
            ++fin;
        // At most 1000 characters are fetched, however long the line is; its full length goes
        // along for the note.
        if (mostrada)
            lineas << Mostrada(f.mid(p, qMin(fin - p, kMostrado)), fin - p);
        if (fin >= n)
            break;
        // CR LF is stepped over as one end; otherwise the LF would count as an extra empty line
        // and shift the numbers after it.
        p = fin + (f.at(fin) == QLatin1Char('\r') && fin + 1 < n && f.at(fin + 1) == QLatin1Char('\n') ? 2 : 1);
    }
    return lineas.join(QStringLiteral("\r\n"));
}

QString ArchivoSeccionado::TextoEntrada(const LineaRechazada &r)
{
    const QString kCrLf = QStringLiteral("\r\n");
    const QString enLaLinea = r.hasta > r.numero ? QStringLiteral(" en las lineas %1 a %2").arg(r.numero).arg(r.hasta)
                                                 : QStringLiteral(" en la linea %1").arg(r.numero);
    // The line as read, its control characters shown by name.
    const auto visible = [&r] {
        QString v;
        for (const QChar ch : r.texto) {
            // Line breaks stay as they are because a refused text may span several lines. Other
            // control characters are spelled out, a tab as "<código 9>", so that they can be seen
            // in the log.
            if (ch != QLatin1Char('\r') && ch != QLatin1Char('\n') && PrimerControl(QStringView(&ch, 1)) == 0)
                v += ch.unicode() == 0 ? QStringLiteral("<NUL>")
                                       : QLatin1Char('<') + NombreControl(ch) + QLatin1Char('>');
            else
                v += ch;
        }
        return v;
    };
    switch (r.motivo) {
    case Motivo::Comillas: return QStringLiteral("Se encontraron comillas sin cerrar") + enLaLinea + kCrLf + r.texto;
    case Motivo::Campos: return QStringLiteral("Cantidad de campos incorrecta") + enLaLinea + kCrLf + r.texto;
    case Motivo::TrasComillas:
        return QStringLiteral("Hay texto despues de las comillas que cierran el registro") + enLaLinea + kCrLf +
               visible();
    case Motivo::Omitida:
        return (r.hasta > r.numero ? QStringLiteral("Lineas %1 a %2: ").arg(r.numero).arg(r.hasta)
                                   : QStringLiteral("Linea %1: ").arg(r.numero)) +
               QStringLiteral("la seccion ") + r.seccion +
               QStringLiteral(" no la lee esta importacion; sus datos no se importan de aqui") + kCrLf + r.texto;
    case Motivo::Control:
        // With a known field the message names the field and the first line, and adds the range
        // only when the record spans lines; without one it falls back to the general wording.
        return QStringLiteral("Se encontro el caracter de control ") + r.detalle +
               (r.campo >= 0 ? QStringLiteral(" en el campo [%1] de la linea %2").arg(r.campo).arg(r.numero) +
                                   (r.hasta > r.numero ? QStringLiteral(" (lineas %1 a %2)").arg(r.numero).arg(r.hasta)
                                                       : QString())
                             : enLaLinea) +
               kCrLf + visible();
    case Motivo::SinDatos:
        return QStringLiteral("La linea ") + QString::number(r.numero) + QStringLiteral(" no tiene datos") + kCrLf +
               r.texto;
    case Motivo::SinLeer:
        return (r.hasta > r.numero ? QStringLiteral("Lineas %1 a %2 no leidas: ").arg(r.numero).arg(r.hasta)
                                   : QStringLiteral("Linea %1 no leida: ").arg(r.numero)) +
               r.detalle + kCrLf + r.texto;
    }
    return r.texto;
}

// ---- the readers -------------------------------------------------------------

bool ArchivoSeccionado::Trae_Cabecera(const QString &seccion) const
{
    const auto it = m_planas.constFind(seccion);
    // A section whose name was seen but which was neither closed nor given a record does not count
    // as present.
    return it != m_planas.cend() && it->vista && (it->terminada || it->cantidad > 0);
}

qint64 ArchivoSeccionado::CantidadRegistros(const QString &seccion) const
{
    return m_planas.value(seccion).cantidad;
}

qint64 ArchivoSeccionado::LineaDeSeccion(const QString &seccion) const
{
    const Plana p = m_planas.value(seccion);
    // 0 stands for a section that was not seen, as real line numbers start at 1.
    return p.vista ? p.cursor.lineas + 1 : 0;
}

bool ArchivoSeccionado::Trae_Cabecera(const QString &seccion, QStringList &lineas) const
{
    lineas.clear();
    if (!Trae_Cabecera(seccion))
        return false;
    LectorSeccion lector = Seccion(seccion);
    QList<Item> registros;
    // Leer empties its list on each call, so the texts are copied out batch by batch. This puts
    // the whole section in memory; Seccion lets a caller avoid that.
    while (lector.Leer(registros, 1000))
        for (const Item &r : std::as_const(registros))
            lineas << r.texto;
    return true;
}

struct ArchivoSeccionado::LectorSeccion::Estado {
    // Declared before the cutter made on it, so it is destroyed after the cutter.
    std::unique_ptr<FuenteTexto> fuente;
    std::unique_ptr<CorteArchivo> corte;
    qint32 cantidad = 0;
    bool nombre = true; // the name item comes first
    bool fin = false;
};

ArchivoSeccionado::LectorSeccion::LectorSeccion(std::unique_ptr<Estado> e) : m_e(std::move(e))
{
}
// Defaulted here, where Estado is a complete type. A reader that has been moved from has no state
// left and must not be read again.
ArchivoSeccionado::LectorSeccion::LectorSeccion(LectorSeccion &&) noexcept = default;
ArchivoSeccionado::LectorSeccion::~LectorSeccion() = default;

bool ArchivoSeccionado::LectorSeccion::Leer(QList<Item> &registros, qsizetype maximo)
{
    registros.clear();
    // Hands out up to maximo records a call and returns false once none are left. With 2500
    // records and a maximum of 1000 the calls give 1000, 1000, 500 and then false.
    while (!m_e->fin && registros.size() < maximo) {
        ItemCortado it;
        if (!m_e->corte || !m_e->corte->Siguiente(it)) {
            m_e->fin = true;
            break;
        }
        if (std::exchange(m_e->nombre, false))
            continue;
        // An item without separators is a name, not a record, so the section ends there. fin keeps
        // later calls from reading on into the next section.
        if (it.separadores == 0) {
            m_e->fin = true;
            break;
        }
        // An item with another number of separators is passed over without ending the section.
        if (it.separadores == m_e->cantidad)
            registros << Item{it.texto, it.linea, it.hasta};
    }
    return !registros.isEmpty();
}

ArchivoSeccionado::LectorSeccion ArchivoSeccionado::Seccion(const QString &seccion) const
{
    auto e = std::make_unique<LectorSeccion::Estado>();
    const auto it = m_planas.constFind(seccion);
    e->cantidad = EMU::Cant_Campos(seccion);
    // For a section not seen, or one without a known field count, the reader gets no cutter, and
    // its first Leer returns false.
    if (it != m_planas.cend() && it->vista && e->cantidad > 0) {
        e->fuente = Fuente();
        e->corte = std::make_unique<CorteArchivo>(*e->fuente, m_lectura.planasOmitidas, it->cursor);
    }
    return LectorSeccion(std::move(e));
}

bool ArchivoSeccionado::Check_Cabecera(const QString &seccion, QStringList &campos, qint64 *linea) const
{
    const auto it = m_planas.constFind(seccion);
    if (it == m_planas.cend() || !it->conRegistro)
        return false;
    // Uses the record kept at load, so the file is not read again. "a;b;c" gives three fields, one
    // more than its separators. On false, campos and linea keep what they held.
    campos = it->registro.split(QLatin1Char(';'));
    if (linea)
        *linea = it->lineaRegistro;
    return true;
}

struct ArchivoSeccionado::LectorBloques::Estado {
    std::unique_ptr<FuenteTexto> fuente;
    std::unique_ptr<CorteArchivo> corte;
    QString nombre, fin; // upper case
};

ArchivoSeccionado::LectorBloques::LectorBloques(std::unique_ptr<Estado> e) : m_e(std::move(e))
{
}
ArchivoSeccionado::LectorBloques::LectorBloques(LectorBloques &&) noexcept = default;
ArchivoSeccionado::LectorBloques::~LectorBloques() = default;

bool ArchivoSeccionado::LectorBloques::Siguiente(Bloque &bloque)
{
    // The caller's block is emptied first, so a false return leaves no items of the previous block
    // in it.
    bloque = Bloque{};
    if (!m_e->corte)
        return false;
    ItemCortado it;
    bool abierto = false;
    while (m_e->corte->Siguiente(it)) {
        const QString mayus = NombreEnMayusculas(it);
        if (!abierto) {
            // Items up to the opening name are passed over, which also skips whatever stands
            // between two blocks of this type.
            if (mayus == m_e->nombre) {
                abierto = true;
                bloque.lineaNombre = it.linea;
            }
            continue;
        }
        if (mayus == m_e->fin) {
            bloque.lineaFin = it.linea;
            return true;
        }
        // Everything between the two names is kept in order, the child section names included;
        // EMU::Trae_Subcabecera needs those to find the child records.
        bloque.items << Item{it.texto, it.linea, it.hasta};
    }
    // A block without its end line is the file's last.
    m_e->corte.reset();
    // True here hands over a block that the end of the file cut short, with lineaFin left at its
    // default. The cutter is gone, so the next call returns false.
    return abierto;
}

ArchivoSeccionado::LectorBloques ArchivoSeccionado::Bloques(const QString &tipo) const
{
    auto e = std::make_unique<LectorBloques::Estado>();
    // Names are compared in upper case, so tipo may come in any letter case.
    e->nombre = tipo.toUpper();
    e->fin = QStringLiteral("FIN ") + e->nombre;
    const auto it = m_bloques.constFind(e->nombre);
    // Reading starts at the first block of the type, not at the top of the file. With no such
    // block the reader has no cutter and ends at once.
    if (it != m_bloques.cend() && it->cantidad > 0) {
        e->fuente = Fuente();
        e->corte = std::make_unique<CorteArchivo>(*e->fuente, m_lectura.planasOmitidas, it->primero);
    }
    return LectorBloques(std::move(e));
}

qint64 ArchivoSeccionado::CantidadBloques(const QString &tipo) const
{
    return m_bloques.value(tipo.toUpper()).cantidad;
}

} // namespace vrd
