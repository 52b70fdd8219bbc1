#include "exchange/emulation/corteitems.h"

#include "exchange/common/emu.h"
#include "exchange/common/textoarchivo.h"

#include <utility>

namespace vrd {

CorteArchivo::CorteArchivo(FuenteTexto &fuente, QStringList sinCuenta, const CursorCorte &desde)
    : m_f(fuente), m_sinCuenta(std::move(sinCuenta)), m_i(desde.pos), m_posLinea(desde.posLinea),
      m_lineas(desde.lineas), m_inicioLineaActual(desde.inicioLinea), m_seccion(desde.seccion),
      m_primero(desde.primeroDeBloque)
{
}

QString NombreEnMayusculas(const ItemCortado &it)
{
    return it.separadores == 0 && it.texto.size() <= 64 ? it.texto.toUpper() : QString();
}

bool CorteArchivo::EsBloque(const QString &nombre)
{
    static const QStringList bloques{QStringLiteral("AMBULATORIO"), QStringLiteral("INTERNACION"),
                                     QStringLiteral("AMBULATORIOPSI"), QStringLiteral("INTERNACIONPSI")};
    return bloques.contains(nombre, Qt::CaseInsensitive);
}

bool CorteArchivo::Siguiente(ItemCortado &item)
{
    while (m_sigue >= m_salida.size()) {
        m_salida.clear();
        m_sigue = 0;
        if (!Paso()) {
            CerrarGrupo();
            if (m_salida.isEmpty())
                return false;
        }
    }
    item = std::move(m_salida[m_sigue++]);
    return true;
}

bool CorteArchivo::FinDeLinea(qint64 k)
{
    const QChar c = m_f.at(k);
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

qint64 CorteArchivo::SiguienteLinea(qint64 i)
{
    const qint64 n = m_f.size();
    while (i < n && !FinDeLinea(i))
        ++i;
    if (i < n && m_f.at(i) == QLatin1Char('\r') && i + 1 < n && m_f.at(i + 1) == QLatin1Char('\n'))
        ++i;
    return i < n ? i + 1 : i;
}

bool CorteArchivo::HayFinDeLinea(qint64 desde, qint64 hasta)
{
    for (qint64 k = desde; k < hasta; ++k)
        if (FinDeLinea(k))
            return true;
    return false;
}

qint64 CorteArchivo::LineaEn(qint64 p)
{
    // CR LF, CR and LF each end one line.
    const qint64 n = m_f.size();
    for (qint64 k = m_posLinea; k < p; ++k) {
        const QChar ch = m_f.at(k);
        if (ch == QLatin1Char('\n') ||
            (ch == QLatin1Char('\r') && (k + 1 >= n || m_f.at(k + 1) != QLatin1Char('\n')))) {
            ++m_lineas;
            m_inicioLineaActual = k + 1;
        }
    }
    if (p > m_posLinea)
        m_posLinea = p;
    return m_lineas + 1;
}

void CorteArchivo::AbrirGrupo(qint64 linea)
{
    m_grupoAbierto = true;
    m_grupoDesde = m_grupoHasta = linea;
    m_grupoInicio = m_inicioLineaActual;
    m_seccionGrupo = m_seccion;
    m_primeroGrupo = m_primero;
    m_grupoVacio = false;
    m_rechazo.reset();
    m_grupo.clear();
}

void CorteArchivo::CerrarGrupo()
{
    if (!m_grupoAbierto)
        return;
    m_grupoAbierto = false;
    if (m_rechazo) {
        // Nothing of the lines is read: the state is as before them.
        m_rechazo->hasta = qMax(m_rechazo->numero, m_grupoHasta);
        m_seccion = m_seccionGrupo;
        m_primero = m_primeroGrupo;
        m_grupo.clear();
        if (alRechazar)
            alRechazar(*m_rechazo);
        m_rechazo.reset();
        return;
    }
    if (m_grupo.isEmpty()) {
        if (m_grupoVacio && alRechazar) {
            RechazoCorte r;
            r.motivo = MotivoRechazo::SinDatos;
            r.numero = r.hasta = m_grupoDesde;
            r.inicio = m_grupoInicio;
            r.seccion = m_seccion;
            alRechazar(r);
        }
        return;
    }
    m_salida.append(std::move(m_grupo));
    m_grupo.clear();
}

void CorteArchivo::Rechazar(MotivoRechazo motivo, const QString &detalle, int campo)
{
    // Refused once, an open quote first.
    if (m_rechazo) {
        if (motivo == MotivoRechazo::Comillas)
            m_rechazo->motivo = motivo;
        return;
    }
    RechazoCorte r;
    r.motivo = motivo;
    r.numero = r.hasta = m_grupoDesde;
    r.inicio = m_grupoInicio;
    // The section the lines were read in: a name among them opens nothing.
    r.seccion = m_seccionGrupo;
    r.detalle = detalle;
    r.campo = campo;
    m_rechazo = r;
}

bool CorteArchivo::Paso()
{
    const qint64 n = m_f.size();
    qint64 i = m_i;
    // Blanks before an item.
    while (i < n && (m_f.at(i) == QLatin1Char(' ') || m_f.at(i) == QLatin1Char('\t')))
        ++i;
    if (i >= n) {
        m_i = i;
        return false;
    }
    if (FinDeLinea(i)) {
        // An empty line (or blanks only) gives no item.
        if (m_f.at(i) == QLatin1Char('\r') && i + 1 < n && m_f.at(i + 1) == QLatin1Char('\n'))
            ++i;
        m_i = i + 1;
        return true;
    }
    const qint64 inicioItem = i;
    const qint64 linea = LineaEn(inicioItem);
    // A line that an item of the group ended on belongs to the group.
    if (!m_grupoAbierto || linea != m_grupoHasta) {
        CerrarGrupo();
        AbrirGrupo(linea);
    }
    const qint64 inicioLinea = m_inicioLineaActual;
    QString item;
    if (m_f.at(i) == QLatin1Char('"')) {
        const qint64 fin = m_f.indexOf(QLatin1Char('"'), i + 1);
        qint64 resto = fin + 1;
        if (fin >= 0)
            while (resto < n && m_f.at(resto) != QLatin1Char(',') && !FinDeLinea(resto))
                ++resto;
        const bool conTexto = fin >= 0 && !m_f.mid(fin + 1, resto - fin - 1).trimmed().isEmpty();
        if (fin < 0 || conTexto) {
            // Text after a closing quote found on a later line: the quote
            // closed is another record's opening one, not this item's end.
            // Text after a closing quote on its own line would be dropped
            // unseen: a record whose first field alone is quoted ("PEREZ,
            // MARIA";DNI;...) would even be taken for a section's name.
            Rechazar(fin < 0 || HayFinDeLinea(i + 1, fin) ? MotivoRechazo::Comillas : MotivoRechazo::TrasComillas);
            m_i = SiguienteLinea(i);
            return true;
        }
        item = m_f.mid(i + 1, fin - i - 1);
        i = resto;
    } else {
        qint64 k = i;
        while (k < n && m_f.at(k) != QLatin1Char(',') && !FinDeLinea(k))
            ++k;
        if (k < n && m_f.at(k) == QLatin1Char(',')) {
            // A line with commas: cut at them only when every piece is a
            // record of its section; else a comma belongs to a field (a
            // name "PEREZ, MARIA", a telephone "4444, int 12").
            qint64 eol = k;
            while (eol < n && !FinDeLinea(eol))
                ++eol;
            const QString linea = m_f.mid(i, eol - i);
            // A piece that opens a quote is an item of its own, as the
            // items are written.
            if (linea.contains(QLatin1Char(';'))) {
                // An empty piece (a comma after the last record) is no
                // field's text; a section's name followed by its records
                // opens it ("AFILIADO,<record>"), while any other piece
                // without ";" is a field's text ("4444, int 12").
                qint32 esperado = EMU::Cant_Campos(m_seccion);
                // A quote after a comma opens an item of its own only when
                // what comes before the comma is one (a record of the
                // section, or a section's name): in "PEREZ, "TITO" JUAN;..."
                // the comma and the quotes are the field's.
                const QStringView primera = QStringView(linea).left(k - i).trimmed();
                const qsizetype s0 = primera.count(QLatin1Char(';'));
                const bool primeraEsItem =
                    s0 == 0 ? EMU::Cant_Campos(primera.toString()) > 0 : esperado > 0 && s0 == esperado;
                bool registros = true, comillas = false, nombreSolo = false;
                qsizetype desde = 0;
                for (const QStringView pieza : QStringView(linea).split(QLatin1Char(','))) {
                    const QStringView t = pieza.trimmed();
                    // A quoted piece opens an item only when what its quotes
                    // hold is one (a record, or a section's name): in
                    // "...;4444, "int" 12" the quotes are the last field's.
                    if (!comillas && t.startsWith(QLatin1Char('"'))) {
                        const qsizetype abre = linea.indexOf(QLatin1Char('"'), desde);
                        const qsizetype cierra = linea.indexOf(QLatin1Char('"'), abre + 1);
                        const QString dentro = linea.mid(abre + 1, cierra - abre - 1).trimmed();
                        const qsizetype sd = dentro.count(QLatin1Char(';'));
                        comillas = cierra < 0 || (sd == 0 ? EMU::Cant_Campos(dentro) > 0 : sd == esperado);
                    }
                    desde += pieza.size() + 1;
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
                if (!registros && !(comillas && primeraEsItem))
                    k = eol;
            }
        }
        qint64 fin = k;
        while (fin > i && (m_f.at(fin - 1) == QLatin1Char(' ') || m_f.at(fin - 1) == QLatin1Char('\t')))
            --fin;
        item = m_f.mid(i, fin - i);
        i = k;
    }
    // The line the item ends on, and the separator after it.
    m_grupoHasta = LineaEn(i);
    bool trasComa = false;
    if (i < n) {
        if (m_f.at(i) == QLatin1Char(',')) {
            ++i;
            trasComa = true;
        } else if (FinDeLinea(i)) {
            if (m_f.at(i) == QLatin1Char('\r') && i + 1 < n && m_f.at(i + 1) == QLatin1Char('\n'))
                ++i;
            ++i;
        }
    }
    m_i = i;
    if (QStringView(item).trimmed().isEmpty()) {
        m_grupoVacio = true;
        return true;
    }
    return Registro(item, inicioItem, linea, inicioLinea, trasComa);
}

bool CorteArchivo::Registro(const QString &item, qint64 inicioItem, qint64 linea, qint64 inicioLinea, bool trasComa)
{
    // Refused: the rest of the line the item ended on is not read either.
    const auto rechazar = [&](MotivoRechazo motivo, const QString &detalle = QString(), int campo = -1) {
        Rechazar(motivo, detalle, campo);
        if (trasComa)
            m_i = SiguienteLinea(m_i);
        return true;
    };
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
    const qsizetype separadores = item.count(QLatin1Char(';'));
    if (control >= 0)
        return rechazar(MotivoRechazo::Control, NombreControl(item.at(control)),
                        separadores > 0 ? int(QStringView(item).left(control).count(QLatin1Char(';'))) : -1);
    ItemCortado it;
    it.antes = CursorCorte{inicioItem, inicioItem, linea - 1, inicioLinea, m_seccion, m_primero};
    if (separadores == 0) {
        m_seccion = item;
        m_primero = EsBloque(item);
    } else {
        // A section no import reads has no count to miss.
        const qint32 cantidad = m_sinCuenta.contains(m_seccion) ? 0 : EMU::Cant_Campos(m_seccion);
        const bool primero = std::exchange(m_primero, false);
        if (!primero && cantidad > 0 && separadores != cantidad)
            return rechazar(MotivoRechazo::Campos);
    }
    it.texto = item;
    it.linea = linea;
    it.hasta = m_grupoHasta;
    it.inicioLinea = inicioLinea;
    it.separadores = int(separadores);
    m_grupo.append(std::move(it));
    return true;
}

} // namespace vrd
