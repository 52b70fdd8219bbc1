#include "beneficiaries/frmafiliadobusquedagral.h"

#include "beneficiaries/copiaafiliado.h"
#include "core/mensajes.h"
#include "core/ui/cajatexto.h"
#include "core/ui/errorventana.h"
#include "core/ui/grilla.h"
#include "core/ui/ventanaspornombre.h"
#include "security/permisos.h"

#include <QApplication>
#include <QPushButton>

namespace vrd {

namespace {
BusquedaAfiliados::Config ConfigGeneral()
{
    BusquedaAfiliados::Config c;
    c.nombreDesdeInicio = true;
    c.documentoExacto = true;
    c.conAltaPrestador = false;
    c.totalAlPasarse = true;
    c.titulos =
        QStringLiteral("Beneficio,Parentesco,Sexo,Fec. Nacimiento,Apellido y Nombre,Tipo Doc.,Nro. Documento,Activo");
    c.anchos = QStringLiteral("1500,500,500,1000,3000,800,1200,800");
    return c;
}

// The windows whose search this is.
bool EsOrigen(const QString &nombre)
{
    return !nombre.isEmpty() && BuscarTraspaso(nombre, OrigenTraspaso::BusquedaGeneral);
}

void HabilitarOrigen(const QString &nombre)
{
    if (EsOrigen(nombre))
        HabilitarVentana(VentanaAbiertaPorNombre(nombre));
}
} // namespace

frmAfiliadoBusquedaGral::frmAfiliadoBusquedaGral() : BusquedaAfiliados(ConfigGeneral())
{
    setObjectName(QStringLiteral("frmAfiliadoBusquedaGral"));
    setCaption(QStringLiteral("Búsqueda de Afiliado"));
    setBorde(Borde::Dialogo);
    cmdSeleccionar = new QPushButton(QStringLiteral("&Seleccionar"), this);
    cmdSeleccionar->setObjectName(QStringLiteral("cmdSeleccionar"));
    FijarTag(cmdSeleccionar, QStringLiteral("1"));
    AgregarBoton(cmdSeleccionar, cmdCerrar);
    setBotonCancelar(cmdCerrar);
    // Tab follows the buttons as they stand.
    setTabOrder(CmdLimpiar, cmdSeleccionar);
    setTabOrder(cmdSeleccionar, cmdCerrar);
    connect(cmdSeleccionar, &QPushButton::clicked, this, [this] { cmdSeleccionar_Click(); });
    // Enter or a double-click on a row takes it over, as Seleccionar does.
    setAbrirFila(flgPrestador, {cmdSeleccionar});
    connect(TxtParcer, &CajaTexto::LostFocus, this, [this] { TxtParcer_LostFocus(); });
}

bool AbrirBusquedaGeneral(const QString &origen)
{
    auto *busqueda =
        qobject_cast<frmAfiliadoBusquedaGral *>(VentanaPorNombre(QStringLiteral("frmAfiliadoBusquedaGral")));
    if (!busqueda)
        return false;
    busqueda->strFormularioOrigen = origen;
    QWidget *foco = QApplication::focusWidget();
    VentanaMdi *abridora = VentanaAbiertaPorNombre(origen);
    busqueda->m_focoOrigen = foco && abridora && abridora->isAncestorOf(foco) ? foco : nullptr;
    return busqueda->Cargar() && busqueda->Show();
}

void frmAfiliadoBusquedaGral::AlCargar()
{
    m_origen = strFormularioOrigen;
    CargarBusqueda();
}

void frmAfiliadoBusquedaGral::AlActivar()
{
    BusquedaAfiliados::AlActivar();
    // Another window opened the search meanwhile: the search answers to it now,
    // and the window it answered to before is usable again.
    if (strFormularioOrigen != m_origen) {
        HabilitarOrigen(m_origen);
        m_origen = strFormularioOrigen;
    }
}

void frmAfiliadoBusquedaGral::AlDescargar()
{
    HabilitarOrigen(strFormularioOrigen);
    // The opener in front again, the clerk's keys in its field.
    if (!EsOrigen(strFormularioOrigen))
        return;
    if (VentanaMdi *v = VentanaAbiertaPorNombre(strFormularioOrigen); v && v->isVisible()) {
        v->Activar();
        v->EnfocarCampo(m_focoOrigen);
    }
}

bool frmAfiliadoBusquedaGral::TamanoValido(qint64 tamano) const
{
    return tamano >= 1 && tamano <= 50;
}

void frmAfiliadoBusquedaGral::TxtParcer_LostFocus()
{
    bool numero = false;
    const double valor = TxtParcer->text().trimmed().toDouble(&numero);
    if (!numero)
        MsgBox(QStringLiteral("Solo Admite valor Numerico"));
    else if (valor > 50 || valor <= 0)
        MsgBox(QStringLiteral("Solo puede ver entre 1 y 50 registros"));
    else
        return;
    TxtParcer->setText(QStringLiteral("50"));
}

void frmAfiliadoBusquedaGral::cmdSeleccionar_Click()
{
    if (flgPrestador->Row() <= 0) {
        MsgBox(QStringLiteral("Debe Seleccionar un Item de la lista!"), vbOKOnly | vbInformation);
        return;
    }
    bool cerrar = false;
    PasoVentana(this, [&] {
        hide();
        if (QWidget *marco = Marco(); marco != this)
            marco->hide();
        // The target closed itself (no provider assigned): the search stays
        // loaded, hidden, and shows again as it was next time.
        cerrar = TraspasarAfiliado(flgPrestador, OrigenTraspaso::BusquedaGeneral, strFormularioOrigen) !=
                 ResultadoTraspaso::Cerrado;
    });
    if (cerrar)
        Unload();
}

} // namespace vrd
