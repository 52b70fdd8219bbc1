#pragma once
// A workstation of a bench never waits on a box: each one is counted (the
// first one's text kept) and answered with its default button (Cancel on the
// retry box); the waits the program announces are counted too.

#include "core/mensajes.h"

#include <QString>

namespace vrd::banco {

class CajasContadas : public ServicioMensajes {
public:
    int Mostrar(const Mensaje &mensaje) override
    {
        if (cajas++ == 0)
            primera = mensaje.texto;
        return mensaje.respuestaPorDefecto();
    }
    void AvisarEspera(const QString &texto) override
    {
        if (!texto.isEmpty())
            ++esperas;
    }
    int cajas = 0, esperas = 0;
    QString primera; // what the first box said
};

} // namespace vrd::banco
