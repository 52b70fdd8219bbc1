#pragma once
// What every save stores for an optional text box: SQL NULL for a blank text
// (empty or only spaces), else the text.

#include <QString>
#include <QVariant>

namespace vrd {

// How a text that is not blank is stored.
enum class Recorte {
    TalCual,   // as typed, spaces around kept
    Recortado, // without the spaces around it
};

// NULL for a blank text, or for one that reads vacio once trimmed (a masked
// box's empty form, "__/__/____"); else the text, trimmed as recorte says.
inline QVariant TextoEnBlancoNulo(const QString &texto, Recorte recorte = Recorte::TalCual, QLatin1String vacio = {})
{
    const QString recortado = texto.trimmed();
    if (recortado.isEmpty() || (!vacio.isEmpty() && recortado == vacio))
        return QVariant();
    return recorte == Recorte::Recortado ? QVariant(recortado) : QVariant(texto);
}

} // namespace vrd
