#include "services/inpatient_details/frmprestacionesintpracreal.h"

#include "core/conexion.h"
#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/combo.h"
#include "core/ui/servicios.h"
#include "services/inpatient/frmprestacionesinternacionabm.h"
#include "services/inpatient/traspasointernacion.h"

#include <QPushButton>
#include <QToolButton>

namespace vrd {

ConfigRealizadas ConfigEditorRealizadasInternacion()
{
    ConfigRealizadas c = ConfigRealizadasDeEstadia(QStringLiteral("REL_DIAGNOSTICOSXINTERNACION"));
    c.par.codigoEnDescripcion = true;
    ConfigEditorDetalle &e = c.editor;
    e.nombre = QStringLiteral("frmPrestacionesIntPracReal");
    e.titulo = QStringLiteral("Prácticas Realizadas en Internación");
    e.ancho = 7950;
    e.alto = 4830;
    e.tablaPadre = QStringLiteral("INTERNACION");
    e.columnaPadre = QStringLiteral("C_INTERNACION");
    e.tablaEnlace = QStringLiteral("REL_PRACTICASREALIZADASXINTERNACION");
    e.columnaEnlace = QStringLiteral("C_INTERNACION");
    e.mensajePadreDesaparecido = QStringLiteral("La Internación seleccionada ya no existe.");
    e.mensajeSinElegir = QStringLiteral("Debe seleccionar el Código de la Práctica.");
    // No default button: Enter in the code or description box searches it.
    e.aceptarConEnter = false;
    c.mensajeHoraMayor = QStringLiteral("El Formato para la hora es HH:MM, y la hora no debe ser mayor a 23");
    c.mensajeMinutosMayor = QStringLiteral("El Formato para la hora es HH:MM, y los minutos no deben ser mayor a 59");
    return c;
}

frmPrestacionesIntPracReal::frmPrestacionesIntPracReal() : EditorPracticasRealizadas(ConfigEditorRealizadasInternacion())
{
    TxtFecha->setObjectName(QStringLiteral("txtFecha2"));
    txtHoraIng->setObjectName(QStringLiteral("txtHora"));
    // The day is typed within the stay, or picked.
    ImageFecha->setEnabled(true);
    connect(ImageFecha, &QToolButton::clicked, this, [this] {
        if (ElegirFechaEn(TxtFecha))
            TxtFecha_LostFocus();
    });
    Command1 = AgregarBotonLimpiar([this] { Command1_Click(); });
}

void frmPrestacionesIntPracReal::Command1_Click()
{
    // Every entry emptied and every list unselected, then a new row's start:
    // quantity 1, the first modality, the stay's diagnoses read again.
    LimpiarControles();
    TxtFecha->Limpiar();
    txtHoraIng->Limpiar();
    if (CboProfesional)
        CboProfesional->setListIndex(-1);
    TxtCantidad->setText(QStringLiteral("1"));
    if (cboModPrestacion->ListCount() > 0)
        cboModPrestacion->setListIndex(0);
    ArmarCombo2();
    cboCodigoD->setListIndex(-1);
    par->Vaciar();
    if (cboModPrestacion->isEnabled())
        cboModPrestacion->setFocus();
}

void frmPrestacionesIntPracReal::Cargado()
{
    const TraspasoInternacion t = TraspasoDe(this);
    QPointer<frmPrestacionesInternacionABM> v = t.ventana;
    const qint64 clave = t.internacion;
    registro.ventana = v.data();
    registro.clave = [clave] { return clave; };
    registro.fecha = [v] { return v ? v->txtFecIngreso->Text() : QString(); };
    registro.hora = [v] { return v ? v->txtHoraIng->Text() : QString(); };
    registro.fechaFin = [v] { return v && !v->txtFecEgreso->Vacia() ? v->txtFecEgreso->Text() : QString(); };
    registro.horaFin = [v] { return v ? v->txtHoraEgr->Text() : QString(); };
    registro.Reconstruir = [v] { return v ? v->ConstruirGrillaPracticaR() : false; };
    registro.modo = [v] { return v ? v->strAccion : QString(); };
    registro.modalidad = [v] {
        return v && v->cboModPrestacion->ListIndex() >= 0 ? int(v->cboModPrestacion->ItemData(v->cboModPrestacion->ListIndex()))
                                                          : 0;
    };
    // The mode is the editor's own from here on: the list of practices and
    // the first modality and diagnosis of a new row depend on it.
    strAccion = t.modo;
    EditorPracticasRealizadas::Cargado();
    TxtCantidad->setText(QStringLiteral("1"));
    const QVariantMap &c = t.controles;
    if (strAccion == QLatin1String("Editar")) {
        const QDateTime momento = t.clave.value(2).toDateTime();
        codPrestaFila = t.clave.value(0).toInt();
        MostrarFila(t.clave.value(1).toString(), momento.toString(QStringLiteral("dd/MM/yyyy HH:mm")),
                    c.value(QStringLiteral("TxtCantidad")).toString(), t.clave.value(4).toInt(),
                    c.value(QStringLiteral("txtNroOrden")).toString());
        ElegirProfesional(t.clave.value(3).toInt());
        ArmarCombo2(c.value(QStringLiteral("cboCodigoD")).toString());
        return;
    }
    if (cboModPrestacion->ListCount() > 0)
        cboModPrestacion->setListIndex(0);
    if (t.copia) {
        ElegirModalidad(c.value(QStringLiteral("cboModPrestacion")).toInt());
        txtNroOrden->setText(c.value(QStringLiteral("txtNroOrden")).toString());
        MostrarCopia(c.value(QStringLiteral("cboCodigo")).toString(), t.clave.value(0).toInt(),
                     c.value(QStringLiteral("cboCodigoD")).toString(),
                     c.value(QStringLiteral("CboProfesional")).toInt());
    }
    if (t.aceptarDeshabilitado)
        cmdAceptar->setEnabled(false);
}

void frmPrestacionesIntPracReal::AlDescargar()
{
    EditorPracticasRealizadas::AlDescargar();
    if (auto *v = TraspasoDe(this).ventana.data())
        v->AlCerrarEditor(EditorInternacion::PracticaRealizada);
}

} // namespace vrd
