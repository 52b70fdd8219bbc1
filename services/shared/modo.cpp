/*
 * Converts mode texts to the enumeration and back by scanning one shared table, so both directions
 * agree.
 */
#include "services/shared/modo.h"

namespace vrd {

namespace {
struct NombreModo {
    Modo modo;
    const char *texto;
};
constexpr NombreModo kNombres[] = {
    {Modo::Ninguno, ""},          {Modo::Nuevo, "Nuevo"},         {Modo::Editar, "Editar"},
    {Modo::Eliminar, "Eliminar"}, {Modo::Consultar, "Consultar"}, {Modo::EditandoRelaciones, "Editando Relaciones"},
};
} // namespace

Modo ModoDeTexto(const QString &texto)
{
    for (const NombreModo &n : kNombres)
        if (texto == QLatin1String(n.texto))
            return n.modo;
    // Case and blanks count: "nuevo" ends here.
    return Modo::Otro;
}

QString TextoDeModo(Modo modo)
{
    for (const NombreModo &n : kNombres)
        if (n.modo == modo)
            return QString::fromLatin1(n.texto);
    // Otro has no row, so the text it was read from is lost.
    return QString();
}

} // namespace vrd
