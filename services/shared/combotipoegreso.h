#pragma once
// The discharge-reason combo of the service windows: TIPO_EGRESO by its id,
// item text the name, item data id_tipo_EGRESO. Read on a connection of its
// own inside a window step named objeto; true when the selection ran. A
// non-empty objetoPasarela names the gateway in its error box instead of the
// gateway's own name.

#include <QString>

class QWidget;

namespace vrd {

class Combo;

bool CargarComboTipoEgreso(QWidget *ventana, Combo *combo, const QString &conexion, const QString &objeto,
                           const QString &objetoPasarela = QString());

} // namespace vrd
