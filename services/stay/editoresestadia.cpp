/*
 * Ties a detail editor to the stay window that opened it and gives the practice editors their
 * starting values. The record's functions read the window's boxes when they are called, not when
 * they are set up, so an editor sees dates changed after it opened. The other functions set up an
 * editor or its configuration in place. CopiarRealizada fills an editor that RecibirRealizada has
 * already handed its row, so that order matters.
 */
#include "services/stay/editoresestadia.h"

#include "core/conexion.h"
#include "core/ui/botoncampo.h"
#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/combo.h"
#include "core/ui/servicios.h"
#include "services/editors/editorrealizadas.h"
#include "services/editors/editorsolicitadas.h"
#include "services/stay/ventanaestadia.h"

#include <QPushButton>
#include <QToolButton>

namespace vrd {

void EnlazarEstadia(RegistroDetalle &registro, VentanaEstadia *ventana, qint64 internacion,
                    bool (VentanaEstadia::*grilla)())
{
    // Each function below keeps its own copy of this guarded pointer; once the window is destroyed
    // it turns null and they answer with blanks, 0 or false.
    QPointer<VentanaEstadia> v = ventana;
    registro.ventana = ventana;
    // Held by value: the window sets its own key to 0 on closing, while the editor keeps the stay
    // it was opened for.
    registro.clave = [internacion] { return internacion; };
    registro.fecha = [v] { return v ? v->txtFecIngreso->Text() : QString(); };
    registro.hora = [v] { return v ? v->txtHoraIng->Text() : QString(); };
    // A blank discharge date gives an empty text instead of the empty mask. The hour below has no
    // such test and may read 00:00 for a stay still open.
    registro.fechaFin = [v] { return v && !v->txtFecEgreso->Vacia() ? v->txtFecEgreso->Text() : QString(); };
    registro.horaFin = [v] { return v ? v->txtHoraEgr->Text() : QString(); };
    registro.Reconstruir = [v, grilla] { return v ? ((*v).*grilla)() : false; };
    registro.modo = [v] { return v ? v->strAccion : QString(); };
    // 0 stands for no modality: nothing selected, or the window gone.
    registro.modalidad = [v] {
        return v && v->cboModPrestacion->ListIndex() >= 0
                   ? int(v->cboModPrestacion->ItemData(v->cboModPrestacion->ListIndex()))
                   : 0;
    };
}

void RecibirRealizada(EditorPracticasRealizadas &editor, const QString &accion, const FilaRealizada &fila)
{
    // Set before Recibir, so that any quantity Recibir writes prevails.
    editor.TxtCantidad->setText(QStringLiteral("1"));
    editor.Recibir(accion, fila);
    if (accion != QLatin1String("Editar") && editor.cboModPrestacion->ListCount() > 0)
        editor.cboModPrestacion->setListIndex(0);
}

void CopiarRealizada(EditorPracticasRealizadas &editor, const FilaRealizada &fila)
{
    editor.ElegirModalidad(fila.modalidad);
    editor.txtNroOrden->setText(fila.orden);
    editor.MostrarCopia(fila.codigo, fila.tipo, fila.diagnostico, fila.profesional);
}

void FechaDeEstadia(EditorPracticasRealizadas &editor)
{
    editor.TxtFecha->setObjectName(QStringLiteral("txtFecha2"));
    editor.txtHoraIng->setObjectName(QStringLiteral("txtHora"));
    editor.ImageFecha->setEnabled(true);
    // A picked date goes through the same check as a typed one, but only when the picker returns
    // true.
    QObject::connect(editor.ImageFecha, &QToolButton::clicked, &editor, [e = &editor] {
        if (ElegirFechaEn(e->TxtFecha))
            e->TxtFecha_LostFocus();
    });
    BotonDeCampo(editor.ImageFecha, {editor.TxtFecha});
}

void SolicitadaDeEstadia(ConfigSolicitadas &c)
{
    c.nombresCampos = {QStringLiteral("el Código de la Práctica"), QStringLiteral("la Descripción de la Práctica"),
                       QStringLiteral("la Cantidad")};
    c.mensajeNoExiste = QStringLiteral("No Existe la Práctica");
    c.nombreFecha = QStringLiteral("txtFecha2");
    c.fechaConSelector = true;
}

} // namespace vrd
