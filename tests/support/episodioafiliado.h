#pragma once
// The values a second workstation saves for an episode of the stored
// beneficiary 600000000001 (kinship "00") at provider 5, point of care 1, by
// professional 1, with no network: each kind's test adds its own values.

#include "services/episode/datosepisodio.h"

#include <QString>

namespace vrd::prueba {

template <class Datos>
Datos EpisodioDeAfiliado(const QString &fechaAtencion)
{
    Datos d;
    d.red = QStringLiteral("0");
    d.prestador = QStringLiteral("5");
    d.boca = QStringLiteral("1");
    d.profesional = 1;
    d.fechaAtencion = fechaAtencion;
    d.parentesco = QStringLiteral("00");
    d.afiliado = true;
    d.beneficioAfiliado = QStringLiteral("600000000001");
    return d;
}

} // namespace vrd::prueba
