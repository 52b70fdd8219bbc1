#include "services/stay/editoresestadia.h"

#include "core/conexion.h"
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
    QPointer<VentanaEstadia> v = ventana;
    registro.ventana = ventana;
    registro.clave = [internacion] { return internacion; };
    registro.fecha = [v] { return v ? v->txtFecIngreso->Text() : QString(); };
    registro.hora = [v] { return v ? v->txtHoraIng->Text() : QString(); };
    registro.fechaFin = [v] { return v && !v->txtFecEgreso->Vacia() ? v->txtFecEgreso->Text() : QString(); };
    registro.horaFin = [v] { return v ? v->txtHoraEgr->Text() : QString(); };
    registro.Reconstruir = [v, grilla] { return v ? ((*v).*grilla)() : false; };
    registro.modo = [v] { return v ? v->strAccion : QString(); };
    registro.modalidad = [v] {
        return v && v->cboModPrestacion->ListIndex() >= 0
                   ? int(v->cboModPrestacion->ItemData(v->cboModPrestacion->ListIndex()))
                   : 0;
    };
}

void RecibirRealizada(EditorPracticasRealizadas &editor, const DatosTraspaso &t)
{
    const TraspasoRealizada &r = t.realizada;
    editor.TxtCantidad->setText(QStringLiteral("1"));
    // The row by its full stored key, whatever its prestation type.
    FilaRealizada fila;
    if (t.modo == QLatin1String("Editar")) {
        fila.tipo = t.clave.value(0).toInt();
        fila.codigo = t.clave.value(1).toString();
        fila.momento = t.clave.value(2).toDateTime();
        fila.profesional = t.clave.value(3).toInt();
        fila.cantidad = r.TxtCantidad;
        fila.modalidad = r.cboModPrestacion;
        fila.orden = r.txtNroOrden;
        fila.diagnostico = r.cboCodigoD;
    }
    editor.Recibir(t.modo, fila);
    if (t.modo == QLatin1String("Editar"))
        return;
    if (editor.cboModPrestacion->ListCount() > 0)
        editor.cboModPrestacion->setListIndex(0);
    if (t.copia) {
        editor.ElegirModalidad(r.cboModPrestacion);
        editor.txtNroOrden->setText(r.txtNroOrden);
        editor.MostrarCopia(r.cboCodigo, t.clave.value(0).toInt(), r.cboCodigoD, r.CboProfesional);
    }
    if (t.aceptarDeshabilitado)
        editor.cmdAceptar->setEnabled(false);
}

void FechaDeEstadia(EditorPracticasRealizadas &editor)
{
    editor.TxtFecha->setObjectName(QStringLiteral("txtFecha2"));
    editor.txtHoraIng->setObjectName(QStringLiteral("txtHora"));
    editor.ImageFecha->setEnabled(true);
    QObject::connect(editor.ImageFecha, &QToolButton::clicked, &editor, [e = &editor] {
        if (ElegirFechaEn(e->TxtFecha))
            e->TxtFecha_LostFocus();
    });
}

void SolicitadaDeEstadia(ConfigSolicitadas &c)
{
    c.nombresCampos = {QStringLiteral("el Código de la Práctica"), QStringLiteral("la Descripción de la Práctica"),
                       QStringLiteral("la Cantidad")};
    c.mensajeNoExiste = QStringLiteral("No Existe la Práctica");
    c.nombreFecha = QStringLiteral("txtFecha2");
    c.fechaConSelector = true;
}

void AbrirSolicitadaEnEstadia(EditorPracticasSolicitadas &editor, VentanaEstadia *ventana, const DatosTraspaso &t,
                              const FilaSolicitada &fila)
{
    EnlazarEstadia(editor.registro, ventana, t.internacion, &VentanaEstadia::ConstruirGrillaPracticaS);
    editor.Recibir(t.modo, fila);
}

TraspasoSolicitada SolicitadaDeFila(qint32 tipo, const QString &codigo, const QDate &dia, const QString &cantidad,
                                    qint32 profesional, const QString &derivacion)
{
    TraspasoSolicitada s;
    s.intCodP = tipo;
    s.intCodigo = codigo;
    s.Fecha = TextoFecha(dia);
    s.FechaPractica = TextoFechaSql(dia);
    s.cboCodigo = codigo;
    s.txtFecha2 = TextoFecha(dia);
    s.TxtCantidad = cantidad;
    s.CboProfesional = profesional;
    s.cboPrestador = derivacion;
    return s;
}

} // namespace vrd
