#pragma once
// A record window as the medication editor sees it, for the tests that open
// the editor without a stay or an episode window: a stay or an episode on
// fixture rows, with its bounds, its grid rebuild and its closing step (a
// window in "Consultar" or "Eliminar" keeps its mode). It also shows the
// stay's discharge controls, which the psychiatric stay editor gives back.

#include "core/ui/egresopsi.h"
#include "core/ui/ventanamdi.h"
#include "services/medication/entradamedicacion.h"

#include <QDateTime>
#include <QList>
#include <QPushButton>
#include <QString>

namespace vrd::prueba {

class PadrePrueba : public VentanaMdi, public PadreMedicacion, public ControlesEgresoPsi {
public:
    PadrePrueba()
    {
        setObjectName(QStringLiteral("PadrePrueba"));
        for (int i = 0; i < 5; ++i) {
            egreso << new QPushButton(QStringLiteral("egreso %1").arg(i), this);
            egreso.last()->setGeometry(0, i * 30, 100, 25);
        }
    }
    qint64 clave = 100;
    QDateTime inicio, fin;
    QString strAccion = QStringLiteral("Editar");
    QString modoAlCerrar = QStringLiteral("Editando Relaciones");
    int reconstrucciones = 0;
    int cierres = 0;
    bool guardoAlCerrar = false;
    QList<QPushButton *> egreso;

    QWidget *VentanaPadre() override { return this; }
    int ClavePadre() const override { return int(clave); }
    QDateTime InicioPadre() const override { return inicio; }
    QDateTime FinPadre() const override { return fin; }
    void ReconstruirGrillaMedicacion() override { ++reconstrucciones; }
    void AlCerrarMedicacion(bool huboGuardado) override
    {
        ++cierres;
        guardoAlCerrar = huboGuardado;
        if (strAccion != QLatin1String("Consultar") && strAccion != QLatin1String("Eliminar"))
            strAccion = modoAlCerrar;
    }
    QList<QWidget *> ControlesDeEgreso() const override { return {egreso.begin(), egreso.end()}; }
};

} // namespace vrd::prueba
