#include "core/ui/criteriosbuscados.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

namespace vrd {

CriteriosBuscados::CriteriosBuscados(const QList<QWidget *> &criterios)
{
    for (QWidget *w : criterios)
        m_criterios << w;
}

QStringList CriteriosBuscados::valores() const
{
    QStringList v;
    for (const QPointer<QWidget> &w : m_criterios) {
        if (auto *caja = qobject_cast<QLineEdit *>(w.data()))
            v << caja->text();
        else if (auto *lista = qobject_cast<QComboBox *>(w.data()))
            v << QString::number(lista->currentIndex()) + QLatin1Char('|') + lista->currentText();
        else if (auto *boton = qobject_cast<QAbstractButton *>(w.data()))
            v << QString::number(int(boton->isChecked()));
        else
            v << QString();
    }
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
