#pragma once
// A new hospitalisation as its window reads it once typed, for the data
// module's tests and the round-trip bench alike: provider 5, point of care 1,
// network 0, admitted on 10/04/2024 at 10:30, no discharge.

#include "services/inpatient/datosinternacion.h"

#include <QString>
#include <QVariant>

namespace vrd::prueba {

// A stay's header as its window reads it for a beneficiary (a stored pair,
// as the window's lookup before the save found it, or a new one) at provider
// 5, point of care 1, network 0.
inline void CabeceraEstadia(DatosEstadia *d, const DatosAfiliado &bloque, bool afiliado)
{
    d->red = QStringLiteral("0");
    d->prestador = QStringLiteral("5");
    d->boca = QStringLiteral("1");
    d->afiliado = afiliado;
    d->datosAfiliado = bloque;
    d->beneficioActual = afiliado ? bloque.beneficio : QString();
    d->parentesco = bloque.parentesco;
}

inline DatosInternacion InternacionNueva(const DatosAfiliado &bloque, bool afiliado)
{
    DatosInternacion d;
    CabeceraEstadia(&d, bloque, afiliado);
    d.modalidad = QStringLiteral("1");
    d.historiaClinica = QStringLiteral("77");
    d.tipoInternacion = QStringLiteral("1");
    d.hospitalizadoPor = QStringLiteral("Especialista");
    d.fechaIngreso = QStringLiteral("10/04/2024");
    d.horaIngreso = QStringLiteral("10:30");
    d.horaEgreso = QStringLiteral("00:00");
    d.autopsia = QStringLiteral("0");
    for (QVariant *dias : {&d.diasUti, &d.diasUce, &d.diasPiso, &d.diasGuardia})
        *dias = QStringLiteral("0");
    return d;
}

} // namespace vrd::prueba
