#pragma once
// The psychiatric stay's three detail editors on the shared editors: its
// diagnoses (admission or discharge, principal or secondary; closes after
// every save), its performed practices (provider, professional and one of the
// stay's diagnoses, within the stay to the minute, no modality) and its
// requested practices (type-1 codes "33…" on a day of the stay, by a
// professional, the stored referral provider kept). Each reads the window's
// hand-over when it loads and, closing by any way, gives the window back its
// discharge controls and its "Editar".

#include "services/editors/editordiagnosticos.h"
#include "services/editors/editorrealizadas.h"
#include "services/editors/editorsolicitadas.h"

namespace vrd {

class frmPsiquiatriaIntDiagnosticos : public EditorDiagnosticos {
    Q_OBJECT
public:
    frmPsiquiatriaIntDiagnosticos();

protected:
    void Cargado() override;
    void AlDescargar() override;
    void TrasGuardar() override;
};

class frmPsiquiatriaIntPracReal : public EditorPracticasRealizadas {
    Q_OBJECT
public:
    frmPsiquiatriaIntPracReal();

    void Recibir(const QString &accion, const FilaRealizada &fila) override;

protected:
    void Cargado() override;
    void AlDescargar() override;
    void TrasGuardar() override;
};

class frmPsiquiatriaIntPracSol : public EditorPracticasSolicitadas {
    Q_OBJECT
public:
    frmPsiquiatriaIntPracSol();

    qint32 codPrestaFila = 0; // "Editar": the row's stored ni_codpresta

    void Recibir(const QString &accion, const FilaSolicitada &fila) override;

protected:
    void Cargado() override;
    void AlDescargar() override;
    void TrasGuardar() override;
    QString CondicionFilaEditada(QVariantList &parametros) const override;
};

ConfigDiagnosticos ConfigEditorDiagnosticosInternacionPsi();
ConfigRealizadas ConfigEditorRealizadasInternacionPsi();
ConfigSolicitadas ConfigEditorSolicitadasInternacionPsi();

} // namespace vrd
