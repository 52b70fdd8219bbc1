#pragma once
// What the race tests between this workstation's windows and another
// workstation's process stand on: a base of their own seeded as the races
// need it, the kept connection that resets it between rounds, the main window
// the windows open in, and the other workstation, started once the windows
// are registered.
//
//   prueba::MesaDeCarrera m_mesa;   // in the test class
//   void initTestCase()
//   {
//       const QString error = m_mesa.Preparar(QStringLiteral("bajas"), semilla, [] { Registrar(); PrepararValores(); });
//       QVERIFY2(error.isEmpty(), qPrintable(error));
//   }
//   void cleanup() { prueba::CerrarLaRonda(); }
//   void cleanupTestCase() { m_mesa.Terminar(); }

#include "core/conexion.h"
#include "core/config.h"
#include "core/ui/ventanamdi.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/estacionenproceso.h"
#include "tests/support/ventanas.h"

#include <QMainWindow>
#include <QString>
#include <QTest>
#include <QTextStream>

#include <functional>
#include <memory>

namespace vrd::prueba {

struct MesaDeCarrera {
    std::unique_ptr<BaseDePrueba> base;
    std::unique_ptr<Conexion> con;
    QMainWindow principal;
    EstacionEnProceso otra;

    // The base (with the installed seed) and semilla run in it, the
    // connection, the main window shown; preparar registers the windows and
    // sets the working values, as the other workstation does on its own.
    // Empty when all is ready, else what failed.
    QString Preparar(const QString &nombre, const QString &semilla, const std::function<void()> &preparar)
    {
        base = std::make_unique<BaseDePrueba>(nombre, OpcionesBase{true});
        if (!base->ok())
            return base->error();
        if (!base->ejecutarSql(semilla))
            return QStringLiteral("the races' seed did not load");
        con = AbrirConexion(base->cadenaConexion());
        FijarCarpetaPrograma(base->carpetaPrograma());
        PrepararPrincipal(principal);
        principal.show();
        if (!QTest::qWaitForWindowActive(&principal))
            return QStringLiteral("the main window did not become active");
        preparar();
        if (!otra.Iniciar(base->carpetaPrograma()))
            return QStringLiteral("the other workstation did not start");
        return QString();
    }

    void Terminar()
    {
        otra.Terminar();
        con.reset();
    }

    QString Valor1(const QString &sql) { return ValorUnico(*con, sql); }

    // The statements of a text one by one on the kept connection (the client
    // program would cost a start per round).
    void Ejecutar(const QString &texto)
    {
        for (const QString &sql : texto.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (!sql.trimmed().isEmpty())
                con->Ejecutar(sql);
    }
};

// The end of a round at either workstation: its windows closed and gone.
inline void CerrarLaRonda()
{
    CerrarTodasLasVentanas();
    Vaciar();
}

// The other workstation of a race with windows: a main window as this one's,
// preparar (the windows registered, the working values), then ronda for each
// line read (the case's name), which reads the rest of its round from entrada
// and answers on salida; the round's windows are closed after it. It ends
// when the input does, or with ronda's answer when that is not 0 (-1: the
// input ended inside a round, which ends it normally).
inline int AtenderRondas(const std::function<void()> &preparar,
                         const std::function<int(const QString &, QTextStream &, QTextStream &)> &ronda)
{
    QMainWindow principal;
    PrepararPrincipal(principal);
    principal.show();
    preparar();
    QTextStream entrada(stdin);
    QTextStream salida(stdout);
    QString linea;
    while (entrada.readLineInto(&linea)) {
        const int fin = ronda(linea, entrada, salida);
        if (fin != 0)
            return fin < 0 ? 0 : fin;
        CerrarLaRonda();
    }
    return 0;
}

// The case of a race table by its name (the line the other workstation reads).
template <class Tabla>
const typename Tabla::value_type *CasoLlamado(const Tabla &tabla, const QString &nombre)
{
    for (const auto &caso : tabla)
        if (caso.nombre == nombre)
            return &caso;
    return nullptr;
}

} // namespace vrd::prueba
