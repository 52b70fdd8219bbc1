/*
 * Maps window names, without regard to case, to the functions that give their windows. Two tables
 * share the lower-cased key, one holding the function and the other the spelling to list, so both
 * are filled together; opening runs lookup, load, then show.
 */
#include "core/ui/ventanaspornombre.h"

#include <QHash>

namespace vrd {

namespace {
QHash<QString, FabricaVentana> &Registro()
{
    // Built on the first call, so a registration works however early it runs.
    static QHash<QString, FabricaVentana> r;
    return r;
}

QHash<QString, QString> &NombresRegistrados()
{
    static QHash<QString, QString> n;
    return n;
}
} // namespace

void RegistrarVentana(const QString &nombre, FabricaVentana fabrica)
{
    Registro().insert(nombre.toLower(), std::move(fabrica));
    NombresRegistrados().insert(nombre.toLower(), nombre);
}

bool VentanaRegistrada(const QString &nombre)
{
    return Registro().contains(nombre.toLower());
}

QStringList VentanasRegistradas()
{
    QStringList nombres = NombresRegistrados().values();
    nombres.sort(Qt::CaseInsensitive);
    return nombres;
}

VentanaMdi *VentanaPorNombre(const QString &nombre)
{
    const auto it = Registro().constFind(nombre.toLower());
    return it == Registro().constEnd() ? nullptr : (*it)();
}

bool AbrirVentana(const QString &nombre, QWidget *llamador)
{
    VentanaMdi *v = VentanaPorNombre(nombre);
    if (!v || !v->Cargar())
        return false;
    return v->Show(llamador);
}

} // namespace vrd
