// The hospitalisation's part of Aceptar (the flow is the stay window's): the
// row list it writes and the change check that compares the same list with
// the stored row, the save of the header and the end state.

#include "services/inpatient/frmprestacionesinternacionabm.h"

#include "beneficiaries/afiliados.h"
#include "beneficiaries/bloqueafiliado.h"
#include "core/conexion.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/combo.h"
#include "core/ui/utilidades.h"
#include "core/valores.h"
#include "services/shared/registrobloqueado.h"

#include <QGroupBox>
#include <QPushButton>

namespace vrd {

namespace {

const QString kDebeGrabar = QStringLiteral("Debe Grabar Antes la Internación.");
const QVariant kNulo; // SQL NULL

} // namespace

// The screen is reduced to the values the row is built from, so the save and the change check both
// start here. Blank child counts become NULL rather than zero.
DatosInternacion frmPrestacionesInternacionABM::LeerDatos(const QString &parentesco) const
{
    DatosInternacion d;
    LeerCabecera(&d, parentesco);
    // Anything but an exact SI, a blank combo included, is written as 0.
    d.autopsia = cboAutopsia->Text() == QLatin1String("SI") ? QStringLiteral("1") : QStringLiteral("0");
    // Only the first character of the chosen text is kept as the code, and a blank choice gives
    // NULL.
    d.tipoParto = cboTipoParto->Text().trimmed().isEmpty() ? kNulo : QVariant(cboTipoParto->Text().left(1));
    d.hijosVivos = TextoEnBlancoNulo(txtHijosVarVivos->Text());
    d.hijasVivas = TextoEnBlancoNulo(txtHijasMuVivas->Text());
    d.hijosFallecidos = TextoEnBlancoNulo(txtHijosVaFall->Text());
    d.hijasFallecidas = TextoEnBlancoNulo(txtHijasMuFall->Text());
    d.diasUti = TextoDias(txtUTI);
    d.diasUce = TextoDias(txtUCE);
    d.diasPiso = TextoDias(txtPiso);
    d.diasGuardia = TextoDias(txtGuardia);
    return d;
}

FilaEscrita frmPrestacionesInternacionABM::ValoresInternacion(qint64 clave, const QString &beneficio,
                                                               const QString &parentesco, const QVariantList &aux) const
{
    return FilaInternacion(LeerDatos(parentesco), clave, beneficio, parentesco, aux);
}

// The auxiliary values come from the stored row, and so do the discharge, newborn and day columns.
// A difference from that row can therefore only come from columns the header itself writes.
FilaEscrita frmPrestacionesInternacionABM::FilaComparada(const QString &beneficio, const Recordset &guardada) const
{
    return ConservarAjenasInternacion(
        ValoresInternacion(intCodInternacion, beneficio, ParentescoMostrado(), AuxiliaresEstadia(guardada)), guardada);
}

void frmPrestacionesInternacionABM::SinCambios()
{
    cmdAceptarExtra->setEnabled(false);
    cmdEditarExtra->setEnabled(true);
    FrameExtra->setEnabled(true);
}

// True means the caller must stop. A new stay is refused for as long as Aceptar is enabled, an
// edited one only when something really changed; with Aceptar disabled nothing is pending and no
// message appears.
bool frmPrestacionesInternacionABM::DebeGrabarAntes(int icono)
{
    if (!cmdAceptar->isEnabled())
        return false;
    const bool rechaza = ModoActual() == Modo::Nuevo || (ModoActual() == Modo::Editar && HayCambiosSinGrabar());
    if (rechaza)
        MsgBox(kDebeGrabar, vbOKOnly | icono);
    return rechaza;
}

void frmPrestacionesInternacionABM::EstadoFinal()
{
    Afiliado = false;
    DesactivarControles();
    cmdAceptar->setEnabled(false);
    CmdNuevo->setEnabled(true);
    cmdAceptarExtra->setEnabled(false);
    cmdEditarExtra->setEnabled(true);
    FrameExtra->setEnabled(true);
    FijarValor(&ValoresTrabajo::blAfiliadoCompletado, false);
}

bool frmPrestacionesInternacionABM::Guardar(Conexion &con, bool nueva, const QString &parentesco)
{
    // A failed save returns before any control is touched, so the clerk keeps the typed data and
    // can press Aceptar again.
    if (!GuardarCabecera(con, nueva, LeerDatos(parentesco), GuardarInternacionNueva, GuardarInternacionEditada))
        return false;
    DesactivarControles();
    if (nueva)
        Act_Desc_Botones(false);
    cmdAceptar->setEnabled(false);
    // Only a stay just created needs its detail buttons switched on here; an edit leaves them as
    // they were.
    if (nueva) {
        for (QPushButton *b : {cmdNuevoDiagnosticos, cmdNuevoDias, cmdNuevoMed, cmdNuevoPracReal, cmdNuevoPracSol})
            b->setEnabled(true);
        CmdCopiarPR->setEnabled(false);
    }
    return true;
}

bool frmPrestacionesInternacionABM::EliminarGuardada(Conexion &con, qint64 clave, ResultadoEstadia *r)
{
    return EliminarInternacion(con, clave, r);
}

void frmPrestacionesInternacionABM::EliminacionHecha()
{
    // The window is emptied first and then put in its resting state, so that the button states set
    // by EstadoFinal are the ones that remain.
    Nuevo();
    EstadoFinal();
}

} // namespace vrd
