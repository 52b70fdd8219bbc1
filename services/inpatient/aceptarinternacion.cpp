// The stay's Aceptar, its required-field check, the row list it writes and the
// change check that compares the same list with the stored row. One
// transaction per save through the save runner; refusals found inside it are
// shown after it rolled back.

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
#include "core/ui/errorventana.h"
#include "core/ui/foco.h"
#include "core/ui/utilidades.h"
#include "core/validadores.h"
#include "core/valores.h"
#include "services/shared/registrobloqueado.h"

#include <QGroupBox>
#include <QPushButton>
#include <QToolButton>

namespace vrd {

namespace {

const QString kNombre = QStringLiteral("frmPrestacionesInternacionABM");
const QString kDebeGrabar = QStringLiteral("Debe Grabar Antes la Internación.");
const QVariant kNulo; // SQL NULL

} // namespace

DatosInternacion frmPrestacionesInternacionABM::LeerDatos(const QString &parentesco) const
{
    DatosInternacion d;
    LeerCabecera(&d, parentesco);
    d.autopsia = cboAutopsia->Text() == QLatin1String("SI") ? QStringLiteral("1") : QStringLiteral("0");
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

QVariantList frmPrestacionesInternacionABM::ValoresInternacion(qint64 clave, const QString &beneficio,
                                                             const QString &parentesco, const QVariantList &aux) const
{
    return FilaInternacion(LeerDatos(parentesco), clave, beneficio, parentesco, aux);
}

QVariantList frmPrestacionesInternacionABM::FilaComparada(const QString &beneficio, const Recordset &guardada) const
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

bool frmPrestacionesInternacionABM::DebeGrabarAntes(int icono)
{
    if (!cmdAceptar->isEnabled())
        return false;
    const bool rechaza = strAccion == QLatin1String("Nuevo") ||
                         (strAccion == QLatin1String("Editar") && HayCambiosSinGrabar());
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

void frmPrestacionesInternacionABM::cmdAceptar_Click()
{
    PasoVentana(this, [this] {
        // A deletion asks and deletes: the field checks would keep an imported
        // or half-discharged stay from ever being deleted.
        if (strAccion == QLatin1String("Eliminar")) {
            if (GuardarEliminar())
                EstadoFinal();
            return;
        }
        CmdBusca1->setEnabled(false);
        bool fallo = false;
        const QString falta = ValidarCamposObligatorios(&fallo);
        if (!falta.isEmpty())
            MsgBox(QStringLiteral("Debe completar ") + falta, vbOKOnly | vbInformation,
                   QStringLiteral("Validacion de datos"));
        if (!falta.isEmpty() || fallo) {
            CmdBusca1->setEnabled(true);
            return;
        }
        const bool escribe = strAccion == QLatin1String("Nuevo") || strAccion == QLatin1String("Editar");
        if (escribe) {
            // Dates and hours still wrong when Aceptar runs (its Alt key skips
            // the boxes' own checks) never reach the tables.
            if (!ValidarFecha(txtFecIngreso->Text())) {
                MsgBox(QStringLiteral("Fecha de Ingreso Inválida."), vbOKOnly | vbInformation);
                Foco(txtFecIngreso);
                CmdBusca1->setEnabled(true);
                return;
            }
            const QString hora = txtHoraIng->Text().trimmed();
            if (hora.size() != 5) {
                MsgBox(QStringLiteral("El Formato para la hora es HH:MM"), vbOKOnly);
                txtHoraIng->setText(QStringLiteral("00:00"));
                CmdBusca1->setEnabled(true);
                return;
            }
            if (!ValidarHora(hora) || hora == QLatin1String("24:00")) {
                if (hora == QLatin1String("24:00"))
                    MsgBox(QStringLiteral("El Formato para la hora es HH:MM, y la hora no debe ser mayor a 23"),
                           vbOKOnly);
                Foco(txtHoraIng);
                CmdBusca1->setEnabled(true);
                return;
            }
            if (!txtFecEgreso->Vacia() && !ValidarFecha(txtFecEgreso->Text())) {
                MsgBox(QStringLiteral("Fecha Inválida."), vbOKOnly);
                Foco(txtFecEgreso);
                CmdBusca1->setEnabled(true);
                return;
            }
            if (Valores().strPrestadorActual == QLatin1String("_") || SinAsignar(Valores().strPrestadorActual)) {
                MsgBox(QStringLiteral("Tiene que Asignar un Prestador"), vbOKOnly | vbInformation);
                CmdBusca1->setEnabled(true);
                return;
            }
        }
        auto con = AbrirConexion(strConexion);
        const QString parentesco = ParentescoMostrado();
        if (!BuscarAfiliado(*con, parentesco))
            return;
        if (!txtFecEgreso->Vacia() && !EgresoConDiagnosticosPrincipales(*con))
            return;
        if (!escribe || Guardar(*con, strAccion == QLatin1String("Nuevo"), parentesco))
            EstadoFinal();
    }, kNombre);
}

bool frmPrestacionesInternacionABM::Guardar(Conexion &con, bool nueva, const QString &parentesco)
{
    if (!GuardarCabecera(con, nueva, LeerDatos(parentesco), GuardarInternacionNueva, GuardarInternacionEditada))
        return false;
    DesactivarControles();
    if (nueva)
        Act_Desc_Botones(false);
    cmdAceptar->setEnabled(false);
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
    Nuevo();
}

} // namespace vrd
