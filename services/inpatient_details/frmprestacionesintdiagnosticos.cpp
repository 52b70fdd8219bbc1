#include "services/inpatient_details/frmprestacionesintdiagnosticos.h"

#include "core/ui/combo.h"
#include "services/inpatient/frmprestacionesinternacionabm.h"
#include "services/inpatient/traspasointernacion.h"

#include <QRadioButton>

namespace vrd {

ConfigDiagnosticos ConfigEditorDiagnosticosInternacion()
{
    ConfigDiagnosticos c;
    ConfigEditorDetalle &e = c.editor;
    e.nombre = QStringLiteral("frmPrestacionesIntDiagnosticos");
    e.titulo = QStringLiteral("Diagnósticos en Internación");
    e.ancho = 7290;
    e.alto = 3600;
    e.tablaPadre = QStringLiteral("INTERNACION");
    e.columnaPadre = QStringLiteral("C_INTERNACION");
    e.tablaEnlace = QStringLiteral("REL_DIAGNOSTICOSXINTERNACION");
    e.columnaEnlace = QStringLiteral("C_INTERNACION");
    e.cerrarTrasNuevo = true;
    e.mensajePadreDesaparecido = QStringLiteral("La Internación seleccionada ya no existe.");
    e.mensajeSinElegir = QStringLiteral("Debe seleccionar el Código del Diagnóstico.");
    c.par.fuente.tablas = QStringLiteral("DIAGNOSTICO");
    c.par.fuente.campos = QStringLiteral("vch_coddiagnostico, vch_descripdiagnostico, ni_coddiagno");
    c.par.fuente.columnaCodigo = QStringLiteral("vch_coddiagnostico");
    c.par.fuente.columnaDescripcion = QStringLiteral("vch_descripdiagnostico");
    c.par.catalogo = {QStringLiteral("DIAGNOSTICO"), QStringLiteral("vch_coddiagnostico"),
                      QStringLiteral("vch_descripdiagnostico"), QStringLiteral("ni_coddiagno"), QString(), {}};
    c.par.despliegue = ConfigParCodigo::Despliegue::Buscada;
    c.par.idDelCatalogo = false;
    c.par.verificaDescripcion = false;
    c.par.codigoEnDescripcion = true;
    c.par.eleccionSoloUnica = true;
    c.principal = ConfigDiagnosticos::Principal::PorEtapa;
    c.columnaEtapa = QStringLiteral("M_TIPO_DIAGNO_IN_EG");
    c.secundarioExigePrincipal = true;
    c.noGuardaComoSecundario = true;
    c.preguntaPorOtrasPrincipales = true;
    c.mensajeNoExiste = QStringLiteral("No Existe el Diagnóstico");
    return c;
}

frmPrestacionesIntDiagnosticos::frmPrestacionesIntDiagnosticos()
    : EditorDiagnosticos(ConfigEditorDiagnosticosInternacion())
{
}

void frmPrestacionesIntDiagnosticos::Cargado()
{
    const TraspasoInternacion t = TraspasoDe(this);
    QPointer<frmPrestacionesInternacionABM> v = t.ventana;
    const qint64 clave = t.internacion;
    registro.ventana = v.data();
    registro.clave = [clave] { return clave; };
    registro.Reconstruir = [v] { return v ? v->ConstruirGrillaDiagnostico() : false; };
    registro.modo = [v] { return v ? v->strAccion : QString(); };
    strAccion = t.modo;
    setProperty("guardado", false);
    const QVariantMap &c = t.controles;
    if (strAccion == QLatin1String("Editar")) {
        TmpDiagnostico = t.miembros.value(QStringLiteral("TmpDiagnostico")).toString();
        TmpTipo = t.miembros.value(QStringLiteral("TmpTipo")).toString();
        const int etapa = t.miembros.value(QStringLiteral("TipoDiagnosticoIE"), 1).toInt();
        MostrarFila(t.miembros.value(QStringLiteral("intCodigo")).toString(),
                    t.miembros.value(QStringLiteral("intCodTipoDiag")).toInt() == 1, etapa);
    } else if (c.contains(QStringLiteral("opEgreso"))) {
        const bool egreso = c.value(QStringLiteral("opEgreso")).toBool();
        OpIngreso->setChecked(!egreso);
        opEgreso->setChecked(egreso);
        etapaFija = c.value(QStringLiteral("etapaFija")).toBool();
    }
}

void frmPrestacionesIntDiagnosticos::TrasGuardar()
{
    EditorDiagnosticos::TrasGuardar();
    // The stay-area editor that handed over comes back on this mark.
    setProperty("guardado", true);
}

void frmPrestacionesIntDiagnosticos::AlDescargar()
{
    EditorDiagnosticos::AlDescargar();
    if (auto *v = TraspasoDe(this).ventana.data())
        v->AlCerrarEditor(EditorInternacion::Diagnosticos);
}

} // namespace vrd
