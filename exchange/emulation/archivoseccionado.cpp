#include "exchange/emulation/archivoseccionado.h"

#include "exchange/common/emu.h"
#include "exchange/common/textoarchivo.h"
#include "exchange/emulation/bloqueepisodio.h"

#include <QFile>
#include <QSet>
#include <QStringDecoder>
#include <algorithm>

namespace vrd {

namespace {
// The episode blocks: their first line is checked by its own stage.
bool EsBloque(const QString &nombre)
{
    static const QStringList bloques{QStringLiteral("AMBULATORIO"), QStringLiteral("INTERNACION"),
                                     QStringLiteral("AMBULATORIOPSI"), QStringLiteral("INTERNACIONPSI")};
    return bloques.contains(nombre, Qt::CaseInsensitive);
}
} // namespace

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

bool ArchivoSeccionado::Cargar(const QString &ruta)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        return false;
    QStringDecoder ansi("windows-1252");
    CargarTexto(ansi.decode(archivo.readAll()));
    return true;
}

void ArchivoSeccionado::CargarTexto(const QString &texto)
{
    m_items.clear();
    m_rechazadas.clear();
    m_lineaItem.clear();
    m_inicioLinea.clear();
    m_refusado.clear();
    m_posLinea = m_inicioLineaActual = 0;
    m_lineas = 0;
    m_seccionActual.clear();
    m_primeroDeBloque = false;
    // Lines that gave only empty items: refused once the cut is over, when
    // nothing else of theirs was read.
    struct SinDatos {
        qint64 linea;
        qsizetype inicio;
        QString seccion;
    };
    QList<SinDatos> sinDatos;
    const qsizetype n = texto.size();
    qsizetype i = 0;
    auto finDeLinea = [&](qsizetype k) { return texto.at(k) == QLatin1Char('\r') || texto.at(k) == QLatin1Char('\n'); };
    while (i < n) {
        // Blanks before an item.
        while (i < n && (texto.at(i) == QLatin1Char(' ') || texto.at(i) == QLatin1Char('\t')))
            ++i;
        if (i >= n)
            break;
        if (finDeLinea(i)) {
            // An empty line (or blanks only) gives no item.
            if (texto.at(i) == QLatin1Char('\r') && i + 1 < n && texto.at(i + 1) == QLatin1Char('\n'))
                ++i;
            ++i;
            continue;
        }
        QString item;
        const qsizetype inicioItem = i;
        if (texto.at(i) == QLatin1Char('"')) {
            const qsizetype fin = texto.indexOf(QLatin1Char('"'), i + 1);
            qsizetype resto = fin + 1;
            if (fin >= 0)
                while (resto < n && texto.at(resto) != QLatin1Char(',') && !finDeLinea(resto))
                    ++resto;
            // Text after a closing quote found on a later line: the quote
            // closed is another record's opening one, not this item's end.
            const auto partida = [&] {
                const QStringView dentro = QStringView(texto).mid(i + 1, fin - i - 1);
                return (dentro.contains(QLatin1Char('\r')) || dentro.contains(QLatin1Char('\n'))) &&
                       !QStringView(texto).mid(fin + 1, resto - fin - 1).trimmed().isEmpty();
            };
            if (fin < 0 || partida()) {
                Rechazar(texto, i, Motivo::Comillas);
                i = FinDeLinea(texto, i);
                continue;
            }
            // Text after the closing quote would be dropped unseen: a record
            // whose first field alone is quoted ("PEREZ, MARIA";DNI;...)
            // would even be taken for a section's name.
            // The pieces after the next comma are still read.
            if (!QStringView(texto).mid(fin + 1, resto - fin - 1).trimmed().isEmpty()) {
                Rechazar(texto, i, Motivo::TrasComillas);
                i = resto < n && texto.at(resto) == QLatin1Char(',') ? resto + 1 : resto;
                continue;
            }
            item = texto.mid(i + 1, fin - i - 1);
            i = resto;
        } else {
            qsizetype k = i;
            while (k < n && texto.at(k) != QLatin1Char(',') && !finDeLinea(k))
                ++k;
            if (k < n && texto.at(k) == QLatin1Char(',')) {
                // A line with commas: cut at them only when every piece is a
                // record of its section; else a comma belongs to a field (a
                // name "PEREZ, MARIA", a telephone "4444, int 12").
                qsizetype eol = k;
                while (eol < n && !finDeLinea(eol))
                    ++eol;
                const QStringView linea = QStringView(texto).mid(i, eol - i);
                // A piece that opens a quote is an item of its own, as the
                // items are written.
                if (linea.contains(QLatin1Char(';'))) {
                    // An empty piece (a comma after the last record) is no
                    // field's text; a section's name followed by its records
                    // opens it ("AFILIADO,<record>"), while any other piece
                    // without ";" is a field's text ("4444, int 12").
                    qint32 esperado = EMU::Cant_Campos(m_seccionActual);
                    bool registros = true, comillas = false, nombreSolo = false;
                    for (const QStringView pieza : linea.split(QLatin1Char(','))) {
                        const QStringView t = pieza.trimmed();
                        comillas = comillas || t.startsWith(QLatin1Char('"'));
                        const qsizetype s = t.count(QLatin1Char(';'));
                        if (!t.isEmpty() && s == 0) {
                            esperado = EMU::Cant_Campos(t.toString());
                            nombreSolo = true;
                        } else if (s > 0) {
                            registros = registros && esperado > 0 && s == esperado;
                            nombreSolo = false;
                        }
                    }
                    registros = registros && !nombreSolo;
                    if (!registros && !comillas)
                        k = eol;
                }
            }
            qsizetype fin = k;
            while (fin > i && (texto.at(fin - 1) == QLatin1Char(' ') || texto.at(fin - 1) == QLatin1Char('\t')))
                --fin;
            item = texto.mid(i, fin - i);
            i = k;
        }
        // The separator after the item.
        if (i < n) {
            if (texto.at(i) == QLatin1Char(','))
                ++i;
            else if (finDeLinea(i)) {
                if (texto.at(i) == QLatin1Char('\r') && i + 1 < n && texto.at(i + 1) == QLatin1Char('\n'))
                    ++i;
                ++i;
            }
        }
        const qint64 linea = LineaEn(texto, inicioItem);
        if (QStringView(item).trimmed().isEmpty()) {
            sinDatos << SinDatos{linea, m_inicioLineaActual, m_seccionActual};
            continue;
        }
        // A control character is no part of any value; a line break inside
        // quotes is the text's own.
        qsizetype control = -1;
        for (qsizetype desde = 0; control < 0;) {
            const qsizetype c = PrimerControl(QStringView(item).mid(desde));
            if (c < 0)
                break;
            const QChar ch = item.at(desde + c);
            if (ch != QLatin1Char('\r') && ch != QLatin1Char('\n'))
                control = desde + c;
            desde += c + 1;
        }
        if (control >= 0) {
            const qsizetype campos = item.count(QLatin1Char(';'));
            Rechazar(texto, inicioItem, Motivo::Control, NombreControl(item.at(control)),
                     campos > 0 ? int(QStringView(item).left(control).count(QLatin1Char(';'))) : -1);
            continue;
        }
        const qsizetype separadores = item.count(QLatin1Char(';'));
        bool refusado = false;
        if (separadores == 0) {
            m_seccionActual = item;
            m_primeroDeBloque = EsBloque(item);
        } else {
            // A section no import reads has no count to miss.
            const qint32 cantidad =
                m_lectura.planasOmitidas.contains(m_seccionActual) ? 0 : EMU::Cant_Campos(m_seccionActual);
            if (!m_primeroDeBloque && cantidad > 0 && separadores != cantidad) {
                Rechazar(texto, inicioItem, Motivo::Campos);
                refusado = true;
            }
            m_primeroDeBloque = false;
        }
        m_items.append(item);
        m_lineaItem.append(linea);
        m_inicioLinea.append(m_inicioLineaActual);
        m_refusado.append(refusado);
    }
    // A line of empty items read nothing: refused, unless a piece of it was read.
    {
        QSet<qint64> refusadas;
        for (const LineaRechazada &r : std::as_const(m_rechazadas))
            refusadas.insert(r.numero);
        for (const SinDatos &s : std::as_const(sinDatos)) {
            if (refusadas.contains(s.linea) || std::binary_search(m_lineaItem.cbegin(), m_lineaItem.cend(), s.linea))
                continue;
            refusadas.insert(s.linea);
            LineaRechazada r;
            r.motivo = Motivo::SinDatos;
            r.numero = r.hasta = s.linea;
            r.texto = TextoDeLinea(texto, s.inicio);
            r.seccion = s.seccion;
            m_rechazadas.append(r);
        }
    }
    Indexar();
    Recorrer(texto);
    std::stable_sort(m_rechazadas.begin(), m_rechazadas.end(),
                     [](const LineaRechazada &a, const LineaRechazada &b) { return a.numero < b.numero; });
}

qsizetype ArchivoSeccionado::FinDeLinea(const QString &texto, qsizetype i)
{
    const qsizetype n = texto.size();
    while (i < n && texto.at(i) != QLatin1Char('\r') && texto.at(i) != QLatin1Char('\n'))
        ++i;
    if (i < n && texto.at(i) == QLatin1Char('\r') && i + 1 < n && texto.at(i + 1) == QLatin1Char('\n'))
        ++i;
    return i < n ? i + 1 : i;
}

qint64 ArchivoSeccionado::LineaEn(const QString &texto, qsizetype p)
{
    // CR LF, CR and LF each end one line.
    for (qsizetype k = m_posLinea; k < p; ++k) {
        const QChar ch = texto.at(k);
        if (ch == QLatin1Char('\n') ||
            (ch == QLatin1Char('\r') && (k + 1 >= texto.size() || texto.at(k + 1) != QLatin1Char('\n')))) {
            ++m_lineas;
            m_inicioLineaActual = k + 1;
        }
    }
    if (p > m_posLinea)
        m_posLinea = p;
    return m_lineas + 1;
}

QString ArchivoSeccionado::TextoDeLinea(const QString &texto, qsizetype inicio)
{
    // A line of megabytes is named by its start.
    constexpr qsizetype kMostrado = 1000;
    qsizetype fin = inicio;
    while (fin < texto.size() && texto.at(fin) != QLatin1Char('\r') && texto.at(fin) != QLatin1Char('\n'))
        ++fin;
    if (fin - inicio <= kMostrado)
        return texto.mid(inicio, fin - inicio);
    return texto.mid(inicio, kMostrado) + QStringLiteral("... (%1 caracteres)").arg(fin - inicio);
}

void ArchivoSeccionado::Rechazar(const QString &texto, qsizetype posicion, Motivo motivo, const QString &detalle,
                                 int campo)
{
    LineaRechazada r;
    r.numero = r.hasta = LineaEn(texto, posicion);
    if (!m_rechazadas.isEmpty() && m_rechazadas.last().numero == r.numero) {
        // A line cut at its commas: refused once, an open quote first.
        if (motivo == Motivo::Comillas)
            m_rechazadas.last().motivo = motivo;
        return;
    }
    r.motivo = motivo;
    r.texto = TextoDeLinea(texto, m_inicioLineaActual);
    r.seccion = m_seccionActual;
    r.detalle = detalle;
    r.campo = campo;
    m_rechazadas.append(r);
}

QString ArchivoSeccionado::TextoEntrada(const LineaRechazada &r)
{
    const QString kCrLf = QStringLiteral("\r\n");
    const QString numero = QString::number(r.numero);
    // The line as read, its control characters shown by name.
    const auto visible = [&r] {
        QString v;
        for (const QChar ch : r.texto) {
            if (PrimerControl(QStringView(&ch, 1)) == 0)
                v += ch.unicode() == 0 ? QStringLiteral("<NUL>")
                                       : QLatin1Char('<') + NombreControl(ch) + QLatin1Char('>');
            else
                v += ch;
        }
        return v;
    };
    switch (r.motivo) {
    case Motivo::Comillas:
        return QStringLiteral("Se encontraron comillas sin cerrar en la linea ") + numero + kCrLf + r.texto;
    case Motivo::Campos: return QStringLiteral("Cantidad de campos incorrecta en la linea ") + numero + kCrLf + r.texto;
    case Motivo::TrasComillas:
        return QStringLiteral("Hay texto despues de las comillas que cierran el registro en la linea ") + numero +
               kCrLf + visible();
    case Motivo::Omitida:
        return (r.hasta > r.numero ? QStringLiteral("Lineas %1 a %2: ").arg(r.numero).arg(r.hasta)
                                   : QStringLiteral("Linea %1: ").arg(r.numero)) +
               QStringLiteral("la seccion ") + r.seccion +
               QStringLiteral(" no la lee esta importacion; sus datos no se importan de aqui") + kCrLf + r.texto;
    case Motivo::Control:
        return QStringLiteral("Se encontro el caracter de control ") + r.detalle +
               (r.campo >= 0 ? QStringLiteral(" en el campo [%1] de la linea ").arg(r.campo)
                             : QStringLiteral(" en la linea ")) +
               numero + kCrLf + visible();
    case Motivo::SinDatos:
        return QStringLiteral("La linea ") + numero + QStringLiteral(" no tiene datos") + kCrLf + r.texto;
    case Motivo::SinLeer:
        return (r.hasta > r.numero ? QStringLiteral("Lineas %1 a %2 no leidas: ").arg(r.numero).arg(r.hasta)
                                   : QStringLiteral("Linea %1 no leida: ").arg(r.numero)) +
               r.detalle + kCrLf + r.texto;
    }
    return r.texto;
}

bool ArchivoSeccionado::Incompleto() const
{
    return std::any_of(m_rechazadas.cbegin(), m_rechazadas.cend(),
                       [](const LineaRechazada &r) { return r.motivo != Motivo::Omitida; });
}

bool ArchivoSeccionado::BuscarBloque(const QString &nombre, int desde, Bloque &b) const
{
    const int n = int(m_items.size());
    b = Bloque{};
    for (int k = std::max(desde, 0); k < n; ++k)
        if (m_separadores.at(k) == 0 && m_mayusculas.at(k) == nombre) {
            b.nombre = k;
            break;
        }
    if (b.nombre < 0)
        return false;
    const QString fin = QStringLiteral("FIN ") + nombre;
    b.primero = b.nombre + 1;
    b.fin = n;
    for (int k = b.primero; k < n; ++k)
        if (m_separadores.at(k) == 0 && m_mayusculas.at(k) == fin) {
            b.fin = b.cierre = k;
            break;
        }
    return true;
}

void ArchivoSeccionado::Recorrer(const QString &texto)
{
    const int n = int(m_items.size());
    // Items a reader takes, or that the cut refused already.
    QVector<bool> leido(m_refusado);
    const auto marcarPlana = [&](int nombre) {
        leido[nombre] = true;
        for (int k = nombre + 1; k < n && m_separadores.at(k) > 0; ++k)
            leido[k] = true;
    };
    for (const QString &s : std::as_const(m_lectura.planas)) {
        const auto it = m_primeraPorNombre.constFind(s);
        if (it == m_primeraPorNombre.cend())
            continue;
        if (s == QLatin1String("CABECERA")) {
            // The header stage reads one record, the first of its count.
            leido[*it] = true;
            const auto lista = m_porSeparadores.constFind(EMU::Cant_Campos(s));
            if (lista != m_porSeparadores.cend()) {
                const auto pos = std::upper_bound(lista->cbegin(), lista->cend(), *it);
                if (pos != lista->cend())
                    leido[*pos] = true;
            }
        } else {
            marcarPlana(*it);
        }
    }
    for (int k = 0; k < n; ++k)
        if (m_separadores.at(k) == 0 && m_lectura.planasAjenas.contains(m_items.at(k)))
            marcarPlana(k);
    // Every occurrence of a section no import reads: a note, its lines read.
    for (int k = 0; k < n; ++k) {
        if (m_separadores.at(k) != 0 || leido.at(k) || !m_lectura.planasOmitidas.contains(m_items.at(k)))
            continue;
        marcarPlana(k);
        int ultimo = k;
        while (ultimo + 1 < n && m_separadores.at(ultimo + 1) > 0)
            ++ultimo;
        LineaRechazada r;
        r.motivo = Motivo::Omitida;
        r.numero = m_lineaItem.at(k);
        r.hasta = m_lineaItem.at(ultimo);
        r.seccion = m_items.at(k);
        QStringList lineas;
        qint64 anterior = 0;
        for (int j = k; j <= ultimo; ++j) {
            if (m_lineaItem.at(j) == anterior || m_refusado.at(j))
                continue;
            anterior = m_lineaItem.at(j);
            lineas << TextoDeLinea(texto, m_inicioLinea.at(j));
        }
        r.texto = lineas.join(QStringLiteral("\r\n"));
        m_rechazadas.append(r);
    }

    // The blocks as the episode stages fetch them, and their child sections.
    QVector<int> bloqueDe(n, -1);
    QHash<QString, QStringList> hijasDe;
    for (const auto &tipo : std::as_const(m_lectura.bloques)) {
        const QString nombre = tipo.first.toUpper();
        hijasDe.insert(nombre, tipo.second);
        Bloque b;
        for (int desde = 0; BuscarBloque(nombre, desde, b); desde = b.cierre + 1) {
            leido[b.nombre] = true;
            if (b.cierre >= 0)
                leido[b.cierre] = true;
            for (int k = b.primero; k < b.fin; ++k)
                if (bloqueDe.at(k) < 0)
                    bloqueDe[k] = b.nombre;
            if (b.primero < b.fin)
                leido[b.primero] = true; // the episode, or its stage's refusal
            for (const QString &hija : tipo.second) {
                bool dentro = false;
                for (int k = b.primero; k < b.fin; ++k) {
                    if (m_separadores.at(k) > 0) {
                        if (dentro)
                            leido[k] = true;
                        continue;
                    }
                    if (dentro)
                        break;
                    dentro = m_items.at(k) == hija;
                    if (dentro)
                        leido[k] = true;
                }
            }
            if (b.cierre < 0)
                break;
        }
    }
    for (const QString &ajeno : std::as_const(m_lectura.bloquesAjenos)) {
        Bloque b;
        for (int desde = 0; BuscarBloque(ajeno.toUpper(), desde, b); desde = b.cierre + 1) {
            for (int k = b.nombre; k < b.fin; ++k)
                leido[k] = true;
            if (b.cierre < 0)
                break;
            leido[b.cierre] = true;
        }
    }

    // Why no reader takes the items after the name item ctx (-1: none).
    const auto nombreMostrado = [](const QString &nombre) {
        return nombre.size() <= 60 ? nombre : nombre.left(60) + QStringLiteral("...");
    };
    const auto lineaDe = [&](int k) { return QString::number(m_lineaItem.at(k)); };
    const auto razon = [&](int ctx) -> QString {
        if (ctx < 0)
            return QStringLiteral("fuera de toda seccion");
        const QString &nombre = m_items.at(ctx);
        const QString mostrado = QLatin1Char('"') + nombreMostrado(nombre) + QLatin1Char('"');
        const QString &mayus = m_mayusculas.at(ctx);
        if (leido.at(ctx) && !m_refusado.at(ctx)) {
            if (hijasDe.contains(mayus))
                return QStringLiteral("fuera de toda subseccion del bloque ") + mayus +
                       QStringLiteral(" de la linea ") + lineaDe(ctx);
            if (nombre == QLatin1String("CABECERA"))
                return QStringLiteral("la seccion CABECERA tiene un solo registro");
            return QStringLiteral("fuera de toda seccion");
        }
        const int bloque = bloqueDe.at(ctx);
        if (bloque >= 0) {
            const QString &tipo = m_mayusculas.at(bloque);
            const QString elBloque =
                QStringLiteral("el bloque ") + tipo + QStringLiteral(" de la linea ") + lineaDe(bloque);
            if (mayus == tipo)
                return QStringLiteral("el bloque ") + tipo + QStringLiteral(" se abre antes del FIN ") + tipo +
                       QStringLiteral(" d") + elBloque;
            if (hijasDe.value(tipo).contains(nombre))
                return QStringLiteral("la subseccion ") + nombre + QStringLiteral(" ya aparecio en ") + elBloque +
                       QStringLiteral(": solo se lee la primera");
            return mostrado + QStringLiteral(" no es una subseccion d") + elBloque;
        }
        if (m_lectura.planas.contains(nombre))
            return QStringLiteral("la seccion ") + nombre + QStringLiteral(" ya empezo en la linea ") +
                   lineaDe(m_primeraPorNombre.value(nombre)) + QStringLiteral(": solo se lee la primera");
        if (mayus.startsWith(QLatin1String("FIN ")) && hijasDe.contains(mayus.mid(4)))
            return mostrado + QStringLiteral(" no cierra ningun bloque abierto");
        return mostrado + QStringLiteral(" no es el nombre de ninguna seccion que se lea (los nombres van exactos y "
                                         "en mayusculas)");
    };

    int ctx = -1;
    for (int k = 0; k < n;) {
        if (m_separadores.at(k) == 0)
            ctx = k;
        if (leido.at(k)) {
            ++k;
            continue;
        }
        // A run: the item and the records after it that no reader takes.
        int ultimo = k;
        while (ultimo + 1 < n && !leido.at(ultimo + 1) && m_separadores.at(ultimo + 1) > 0)
            ++ultimo;
        LineaRechazada r;
        r.motivo = Motivo::SinLeer;
        r.numero = m_lineaItem.at(k);
        r.hasta = m_lineaItem.at(ultimo);
        r.seccion = ctx < 0 ? QString() : nombreMostrado(m_items.at(ctx));
        r.detalle = razon(ctx);
        QStringList lineas;
        qint64 anterior = 0;
        for (int j = k; j <= ultimo; ++j) {
            if (m_lineaItem.at(j) == anterior)
                continue;
            anterior = m_lineaItem.at(j);
            lineas << TextoDeLinea(texto, m_inicioLinea.at(j));
        }
        r.texto = lineas.join(QStringLiteral("\r\n"));
        m_rechazadas.append(r);
        k = ultimo + 1;
    }
}

void ArchivoSeccionado::Indexar()
{
    m_separadores.resize(m_items.size());
    m_mayusculas.resize(m_items.size());
    m_primeraPorNombre.clear();
    m_porSeparadores.clear();
    for (int k = 0; k < m_items.size(); ++k) {
        const QString &item = m_items.at(k);
        const int s = int(item.count(QLatin1Char(';')));
        m_separadores[k] = s;
        if (s == 0) {
            // No name is long: a line of megabytes is not copied again.
            m_mayusculas[k] = item.size() <= 64 ? item.toUpper() : QString();
            if (!m_primeraPorNombre.contains(item))
                m_primeraPorNombre.insert(item, k);
        } else {
            m_porSeparadores[s].append(k);
        }
    }
}

bool ArchivoSeccionado::Trae_Cabecera(const QString &seccion, QStringList &lineas) const
{
    lineas.clear();
    const auto it = m_primeraPorNombre.constFind(seccion);
    if (it == m_primeraPorNombre.cend())
        return false;
    const qint32 cantidad = EMU::Cant_Campos(seccion);
    if (cantidad <= 0)
        return false;
    for (int k = *it + 1; k < m_items.size(); ++k) {
        if (m_separadores.at(k) == 0)
            return true;
        if (m_separadores.at(k) == cantidad)
            lineas.append(m_items.at(k));
    }
    return !lineas.isEmpty();
}

bool ArchivoSeccionado::Check_Cabecera(const QString &seccion, QStringList &campos) const
{
    const auto it = m_primeraPorNombre.constFind(seccion);
    if (it == m_primeraPorNombre.cend())
        return false;
    const qint32 cantidad = EMU::Cant_Campos(seccion);
    if (cantidad <= 0)
        return false;
    const auto lista = m_porSeparadores.constFind(cantidad);
    if (lista == m_porSeparadores.cend())
        return false;
    const auto pos = std::upper_bound(lista->cbegin(), lista->cend(), *it);
    if (pos == lista->cend())
        return false;
    campos = m_items.at(*pos).split(QLatin1Char(';'));
    return true;
}

QString ArchivoSeccionado::Prestaciones(const QString &bloque, qint64 &posBloque) const
{
    // Item numbers count from 1; the block opens at a name item numbered at
    // least posBloque.
    Bloque b;
    if (!BuscarBloque(bloque.toUpper(), int(std::max<qint64>(posBloque, 1) - 1), b)) {
        posBloque = -1;
        return QString();
    }
    posBloque = b.cierre >= 0 ? b.cierre + 1 : -1;
    return QStringList(m_items.mid(b.primero, b.fin - b.primero)).join(QStringLiteral("\r\n"));
}

} // namespace vrd
