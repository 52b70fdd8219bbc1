#pragma once
// The psychiatric stay's save as a data module: the stay's values as the
// window shows them, the INTERNACIONPSI row they make, and the bodies the
// window runs inside the save runner (new, edit, delete). Nothing here shows
// or asks anything; refusals come back in the ResultadoEstadia.

#include "core/filaescrita.h"
#include "services/stay/datosestadia.h"

namespace vrd {

struct DatosInternacionPsi : DatosEstadia {
    QVariant cuitDerivante; // the referring professional's CUIT, checked and formatted
};

// How the psychiatric stay stores its header.
const AjustesGuardadoEstadia &AjustesGuardadoInternacionPsi();

// The 21 values of INTERNACIONPSI in column order (aux: the columns 4, 5 and
// 8, counting from 0, as stored; NULL each when absent).
FilaEscrita FilaInternacionPsi(const DatosInternacionPsi &d, qint64 clave, const QString &beneficio,
                                const QString &parentesco, const QVariantList &aux = {});

// Bodies for the save runner; false leaves a refusal in *r, or a failure for
// the runner.
bool GuardarInternacionPsiNueva(Conexion &con, const DatosInternacionPsi &d, ResultadoEstadia *r);
bool GuardarInternacionPsiEditada(Conexion &con, const DatosInternacionPsi &d, qint64 clave, ResultadoEstadia *r);
// The medication rows the links point to stay in place.
bool EliminarInternacionPsi(Conexion &con, qint64 clave, ResultadoEstadia *r);

} // namespace vrd
