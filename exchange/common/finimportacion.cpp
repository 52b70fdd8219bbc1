/*
 * Keeps the tally of file lines an import did not store, and words the Spanish messages that
 * report it. Lines are held as separate runs keyed by first line, with a running total adjusted
 * whenever runs merge, so a line named twice counts once. The text functions hold no state: they
 * take plain counts, and choose singular or plural and which sentences apply. A stopped run's text
 * is put together from its cause, its place in the file, the fate of the earlier lines and the log
 * path, while a finished run goes straight to a message box.
 */
#include "exchange/common/finimportacion.h"

#include "core/mensajes.h"
#include "exchange/common/contextocorrida.h"

#include <QRegularExpression>

#include <iterator>

namespace vrd {

void LineasNoGrabadas::Anotar(qint64 linea, qint64 hasta)
{
    if (linea < 1)
        return;
    // A missing end arrives as 0, so the range shrinks to the one line. The arithmetic below
    // relies on hasta never being below linea.
    if (hasta < linea)
        hasta = linea;
    // The runs that touch [linea, hasta] or are next to it become one.
    auto it = m_tramos.upperBound(linea);
    // upperBound gives the first run that starts after linea, so only the run before it can
    // already hold linea or end right next to it.
    if (it != m_tramos.begin()) {
        auto antes = std::prev(it);
        if (antes.value() >= linea - 1)
            it = antes;
    }
    qint64 desde = linea;
    // Each run reached is taken out of the total and the map, and the range grows to cover it.
    // With runs 3-5 and 8-9, noting 6-7 starts at 3-5 (5 >= 6 - 1), takes off 3, then takes off 2
    // for 8-9 since 8 <= 7 + 1, and stores 3-9 for 7: the total grows by 2, the lines that are
    // new.
    while (it != m_tramos.end() && it.key() <= hasta + 1) {
        desde = qMin(desde, it.key());
        hasta = qMax(hasta, it.value());
        m_cantidad -= it.value() - it.key() + 1;
        it = m_tramos.erase(it);
    }
    // By now no stored run touches desde..hasta, which keeps the runs apart and lets CantidadEntre
    // add them up without counting a line twice.
    m_tramos.insert(desde, hasta);
    m_cantidad += hasta - desde + 1;
}

bool LineasNoGrabadas::AnotarEntrada(const QString &texto)
{
    static const QRegularExpression inicio(QStringLiteral("^Lineas? (\\d+)(?: a (\\d+))?: "));
    const QRegularExpressionMatch m = inicio.match(texto);
    if (!m.hasMatch())
        return false;
    // Without the " a N" part the second capture is empty and converts to 0, which Anotar reads as
    // a single line.
    Anotar(m.captured(1).toLongLong(), m.captured(2).toLongLong());
    return true;
}

qint64 LineasNoGrabadas::CantidadEntre(qint64 desde, qint64 hasta) const
{
    qint64 cantidad = 0;
    // The run that starts before desde may reach into it.
    auto it = m_tramos.upperBound(desde);
    if (it != m_tramos.begin())
        --it;
    // Each run adds only its overlap. For 5 to 20, a run 3-9 gives 9 - 5 + 1 = 5. The run stepped
    // back to may end before desde, which makes the difference zero or negative, and qMax keeps
    // that from lowering the sum.
    for (; it != m_tramos.end() && it.key() <= hasta; ++it)
        cantidad += qMax<qint64>(0, qMin(hasta, it.value()) - qMax(desde, it.key()) + 1);
    return cantidad;
}

void LineasNoGrabadas::Limpiar()
{
    m_tramos.clear();
    m_cantidad = 0;
}

QString TextoNoGrabadas(qint64 cantidad)
{
    return cantidad == 1 ? QStringLiteral("1 linea del archivo no se grabo")
                         : QStringLiteral("%1 lineas del archivo no se grabaron").arg(cantidad);
}

namespace {
// Where the stop was, after "La importación terminó ": its lines, their fate
// and the lines after them.
QString DondeTermino(const ParadaImportacion &p)
{
    // "Lineas 2 y 4" as the box says it: "2 y 4".
    const QString lineas = NombrarLineas(p.lineas).section(QLatin1Char(' '), 1);
    if (p.lineas.size() == 1) {
        const QString en = QStringLiteral("en la línea %1 del archivo: ").arg(lineas);
        if (p.incierto)
            return en + (p.posteriores ? QStringLiteral("no se sabe si quedó importada, y las posteriores no se "
                                                        "importaron")
                                       : QStringLiteral("no se sabe si quedó importada"));
        return en + (p.posteriores ? QStringLiteral("esa línea y las siguientes no se importaron")
                                   : QStringLiteral("esa línea no se importó"));
    }
    // A line between them that the save did not send is none of the stop's:
    // the lines after the stop are those after its last.
    const QString en = QStringLiteral("en las líneas %1 del archivo, que se grababan juntas: ").arg(lineas);
    const QString despues = QStringLiteral("las posteriores a la línea %1").arg(p.lineas.constLast());
    if (p.incierto)
        return en + QStringLiteral("no se sabe si quedaron importadas") +
               (p.posteriores ? QStringLiteral(", y ") + despues + QStringLiteral(" no se importaron") : QString());
    return en + (p.posteriores ? QStringLiteral("esas líneas y ") + despues + QStringLiteral(" no se importaron")
                               : QStringLiteral("esas líneas no se importaron"));
}
} // namespace

QString TextoParada(const ParadaImportacion &parada, const QString &rutaLog)
{
    QString texto = parada.causa + QStringLiteral(".\r\n");
    if (!parada.lineas.isEmpty()) {
        texto += QStringLiteral("La importación terminó ") + DondeTermino(parada) + QLatin1Char('.');
        // The sentence names the first and last line of the stop, so it needs at least two of
        // them.
        if (const qint64 entre = parada.noGrabadasEntre; entre > 0 && parada.lineas.size() > 1)
            texto += QStringLiteral(" Entre la línea %1 y la %2, ")
                         .arg(parada.lineas.constFirst())
                         .arg(parada.lineas.constLast()) +
                     (entre == 1 ? QStringLiteral("1 línea no se grabó (vea el log).")
                                 : QStringLiteral("%1 líneas no se grabaron (vea el log).").arg(entre));
        texto += AntesDeLaParada(parada.escritas, parada.noGrabadasAntes) + QStringLiteral("\r\n");
    } else if (parada.noGrabadasAntes > 0)
        texto += QStringLiteral("Hasta allí, ") + TextoNoGrabadas(parada.noGrabadasAntes) +
                 QStringLiteral(" (vea el log).\r\n");
    return texto + QStringLiteral("Vea el log: ") + rutaLog;
}

QString AntesDeLaParada(qint64 escritas, qint64 noGrabadasAntes)
{
    // A stop on the file's first line has none before it.
    if (escritas == 0 && noGrabadasAntes == 0)
        return QString();
    // Both counts being zero was dealt with above, so here some lines were stored, and in the next
    // test some were refused. The order of the tests matters.
    if (noGrabadasAntes == 0)
        return QStringLiteral(" Las anteriores quedaron importadas.");
    if (escritas == 0)
        return QStringLiteral(" Ninguna de las anteriores se grabó (vea el log).");
    return noGrabadasAntes == 1
               ? QStringLiteral(" Las anteriores quedaron importadas, salvo 1 que no se grabó (vea el log).")
               : QStringLiteral(" Las anteriores quedaron importadas, salvo %1 que no se grabaron (vea el log).")
                     .arg(noGrabadasAntes);
}

void AvisarFinImportacion(qint64 noGrabadas, const QString &fin, const QString &conLog, const QString &correcto)
{
    // correcto replaces the text only when nothing was refused; a run with refused lines gets
    // conLog in its box whatever correcto holds.
    if (noGrabadas > 0)
        MsgBox(fin + QStringLiteral(", pero ") + TextoNoGrabadas(noGrabadas) + conLog, vbExclamation);
    else
        MsgBox(correcto.isEmpty() ? fin + conLog : correcto, vbInformation);
}

} // namespace vrd
