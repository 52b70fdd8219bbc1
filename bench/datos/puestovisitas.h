#pragma once
// A workstation of a bench that saves visits through their window, as the
// program starts one: the main window shown and active, the beneficiaries'
// and the visits' windows registered, user 1's working values.
//
// Header only: its users link the beneficiaries' and the visits' libraries.

#include "beneficiaries/ventanasbeneficiarios.h"
#include "services/ambulatory/frmprestacionesambulatorioabm.h"
#include "tests/support/arranque.h"

#include <QMainWindow>
#include <QTextStream>

namespace vrd::banco {

// False after saying on out that the main window did not show.
[[nodiscard]] inline bool PuestoDeVisitas(QTextStream &out, QMainWindow &principal)
{
    if (!prueba::AbrirPrincipal(principal)) {
        out << "no se pudo mostrar la ventana principal" << Qt::endl;
        return false;
    }
    RegistrarVentanasBeneficiarios();
    RegistrarVentanasAmbulatorio();
    prueba::ValoresDeUsuario1();
    return true;
}

} // namespace vrd::banco
