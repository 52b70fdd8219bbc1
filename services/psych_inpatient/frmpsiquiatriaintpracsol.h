#pragma once
// The psychiatric stay's requested practices: type-1 codes "33…" on a day of
// the stay, by a professional, the stored referral provider kept. It takes the
// window's row once loaded (Recibir) and, closing by any way, gives the window
// back its discharge controls and its "Editar".

#include "services/editors/editorsolicitadas.h"

namespace vrd {

class frmPsiquiatriaIntPracSol : public EditorPracticasSolicitadas {
    Q_OBJECT
public:
    frmPsiquiatriaIntPracSol();

    qint32 codPrestaFila = 0; // "Editar": the row's stored ni_codpresta

    void Recibir(const QString &accion, const FilaSolicitada &fila) override;

protected:
    void AlDescargar() override;
    void TrasGuardar() override;
    QString CondicionFilaEditada(QVariantList &parametros) const override;
    QString CondicionFilaEscrita(QVariantList &parametros) const override;
    std::function<void(EditorDetalle &)> EditarFilaEscrita() override;
};

} // namespace vrd
