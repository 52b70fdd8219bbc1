#pragma once
// A search that runs when the clerk leaves one of its criteria boxes runs
// again only when its criteria changed since the search that listed the rows
// shown: leaving the box for the list (the first click of a double-click on
// a row) keeps the rows he is choosing from, rather than listing them anew
// between the two clicks.
//
//   m_criterios = CriteriosBuscados({cboTipo, txtCuit, txtNombre, chkActivo});
//   connect(txtNombre, &CajaTexto::LostFocus, this, [this] {
//       if (m_criterios.Cambiaron())
//           Buscar();
//   });
//   // in Buscar: Olvidar() first, Anotar() once the rows are listed.
//
// A criterion's value is what the window's record takes of it
// (ValorDeControl): a box's text, a drop-down list's entry, a check box's or
// option's state.

#include <QList>
#include <QPointer>
#include <QVariantList>
#include <QWidget>
#include <optional>

namespace vrd {

class CriteriosBuscados {
public:
    CriteriosBuscados() = default;
    explicit CriteriosBuscados(const QList<QWidget *> &criterios);
    // What the criteria hold differs from the last search's (or none is known).
    bool Cambiaron() const;
    // The rows listed now are the search of what the criteria hold.
    void Anotar();
    // The rows listed are no search of them any more (a failed or cleared one).
    void Olvidar() { m_buscados.reset(); }

private:
    QVariantList valores() const;
    QList<QPointer<QWidget>> m_criterios;
    std::optional<QVariantList> m_buscados;
};

} // namespace vrd
