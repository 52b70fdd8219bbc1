/*
 * Compares the present values of a set of widgets with those Anotar last stored; until Anotar has
 * run, Cambiaron answers true.
 */
#include "core/ui/criteriosbuscados.h"

#include "core/ui/registroventana.h"

namespace vrd {

CriteriosBuscados::CriteriosBuscados(const QList<QWidget *> &criterios)
{
    for (QWidget *w : criterios)
        m_criterios << w;
}

QVariantList CriteriosBuscados::valores() const
{
    QVariantList v;
    // A widget destroyed meanwhile keeps its position, passed on as null.
    for (const QPointer<QWidget> &w : m_criterios)
        v << ValorDeControl(w.data());
    return v;
}

bool CriteriosBuscados::Cambiaron() const
{
    return !m_buscados || *m_buscados != valores();
}

void CriteriosBuscados::Anotar()
{
    m_buscados = valores();
}

} // namespace vrd
