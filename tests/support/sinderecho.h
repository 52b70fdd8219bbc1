#pragma once
// A grant taken away under an open window: while it lives, no grant row of a
// function (the users' own nor the groups') allows one action, as another
// administrator would leave them; the rows allow it again when it goes.
//
//   {
//       prueba::SinDerecho sin(*m_base, funcion::Traslados, "ni_accionnuevo");
//       f->cmdAceptar_Click();        // refused with the rights box
//   }

#include "tests/support/basedeprueba.h"

#include <QString>

namespace vrd::prueba {

class SinDerecho {
public:
    SinDerecho(BaseDePrueba &base, int funcion, const QString &columna)
        : m_base(base), m_funcion(funcion), m_columna(columna)
    {
        m_ok = Fijar(0);
    }
    ~SinDerecho() { Fijar(1); }
    SinDerecho(const SinDerecho &) = delete;
    SinDerecho &operator=(const SinDerecho &) = delete;
    bool ok() const { return m_ok; }

private:
    bool Fijar(int valor)
    {
        return m_base.ejecutarSql(QStringLiteral("UPDATE REL_USUARIOS_FUNCIONES SET %1 = %2 WHERE ni_codfuncion = %3;"
                                                 "UPDATE REL_GRUPOSUSER_FUNCIONES SET %1 = %2 WHERE ni_codfuncion = %3")
                                      .arg(m_columna)
                                      .arg(valor)
                                      .arg(m_funcion));
    }
    BaseDePrueba &m_base;
    int m_funcion;
    QString m_columna;
    bool m_ok = false;
};

} // namespace vrd::prueba
