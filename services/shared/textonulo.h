#pragma once
// What every save stores for an optional text box.

#include <QString>
#include <QVariant>

namespace vrd {

// NULL for a blank text (empty or only spaces), else the text as typed.
inline QVariant TextoEnBlancoNulo(const QString &texto)
{
    return texto.trimmed().isEmpty() ? QVariant() : QVariant(texto);
}

} // namespace vrd
