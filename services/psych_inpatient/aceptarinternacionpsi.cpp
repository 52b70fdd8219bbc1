// The psychiatric stay's part of Aceptar (the flow is the stay window's): the
// row list it writes and the change check that compares the same list with
// the stored row, the discharge against the stored details, the save of the
// header and the end state.

#include "services/psych_inpatient/frmpsiquiatriainternacionabm.h"

#include "beneficiaries/afiliados.h"
#include "beneficiaries/bloqueafiliado.h"
#include "core/conexion.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/combo.h"
#include "core/ui/foco.h"
#include "core/ui/utilidades.h"
#include "core/valores.h"
#include "services/shared/registrobloqueado.h"

#include <QGroupBox>
#include <QPushButton>
#include <QToolButton>

namespace vrd {

namespace {

const QString kNombre = QStringLiteral("frmPsiquiatriaInternacionABM");
const QString kDebeGrabar = QStringLiteral("Debe Grabar Antes la Internación.");

} // namespace

DatosInternacionPsi frmPsiquiatriaInternacionABM::LeerDatos(const QString &parentesco) const
{
    DatosInternacionPsi d;
    LeerCabecera(&d, parentesco);
    d.cuitDerivante = TextoEnBlancoNulo(txtCUIT->Text());
    return d;
}

FilaEscrita frmPsiquiatriaInternacionABM::ValoresInternacion(qint64 clave, const QString &beneficio,
                                                              const QString &parentesco, const QVariantList &aux) const
{
    return FilaInternacionPsi(LeerDatos(parentesco), clave, beneficio, parentesco, aux);
}

FilaEscrita frmPsiquiatriaInternacionABM::FilaComparada(const QString &beneficio, const Recordset &guardada) const
{
    return ValoresInternacion(intCodInternacion, beneficio, ParentescoMostrado(), AuxiliaresEstadia(guardada));
}

bool frmPsiquiatriaInternacionABM::DebeGrabarAntes(int icono)
{
    // No detail row is ever written for a stay that is not stored.
    bool rechaza = intCodInternacion == 0;
    if (!rechaza && cmdAceptar->isEnabled())
        rechaza = ModoActual() == Modo::Nuevo || (ModoActual() == Modo::Editar && HayCambiosSinGrabar());
    if (rechaza)
        MsgBox(kDebeGrabar, vbOKOnly | (icono ? icono : vbInformation));
    return rechaza;
}

void frmPsiquiatriaInternacionABM::EstadoFinal()
{
    Afiliado = false;
    DesactivarControles();
    for (QPushButton *b : {cmdNuevoDiagnosticos, cmdNuevoMed, cmdNuevoPracReal, cmdNuevoPracSol})
        b->setEnabled(true);
    cmdAceptar->setEnabled(false);
    CmdNuevo->setEnabled(true);
    FijarValor(&ValoresTrabajo::blAfiliadoCompletado, false);
}

// The discharge typed on the "Egreso" tab against the stay's stored details;
// false after its message.
bool frmPsiquiatriaInternacionABM::ChequearEgreso(Conexion &con)
{
    if (txtFecEgreso->Vacia())
        return true;
    const QDate egreso = LeerFechaHora(txtFecEgreso->Text()).date();
    const qint64 clave = intCodInternacion;
    Prestacion q;
    q.conConexion = &con;
    q.NombreObjeto = kNombre;
    // A check whose reading fails is skipped (the failure was shown).
    if (Seleccionar(q,
                    QStringLiteral("medicacion AS m INNER JOIN medicacionxinternacionpsi AS mp "
                                   "ON m.c_medicacion = mp.c_medicacion"),
                    QStringLiteral("1"), QStringLiteral("mp.C_INTERNACION = ? AND m.f_fecha_medicacion > ?"),
                    {clave, egreso}) &&
        !q.regCampos->Eof()) {
        MsgBox(QStringLiteral("Tiene Medicaciones posteriores a la fecha de Egreso Definitivo!\r\n"
                              "Por favor corriga los datos y vuelva a intentar!"),
               vbOKOnly | vbInformation);
        txtFecEgreso->Limpiar();
        Foco(txtFecEgreso);
        return false;
    }
    if (Seleccionar(q, QStringLiteral("rel_practicasrealizadasxinternacionpsi"), QStringLiteral("1"),
                    QStringLiteral("C_INTERNACION = ? AND DATE(f_fecha_practica) > ?"), {clave, egreso}) &&
        !q.regCampos->Eof()) {
        MsgBox(QStringLiteral("Tiene Practicas realizadas posteriores a la fecha de Egreso Definitivo"),
               vbOKOnly | vbInformation);
        return false;
    }
    if (Seleccionar(q, QStringLiteral("rel_practicassolicitadasxinternacionpsi"), QStringLiteral("1"),
                    QStringLiteral("C_INTERNACION = ? AND DATE(f_fecha_practica) > ?"), {clave, egreso}) &&
        !q.regCampos->Eof()) {
        MsgBox(QStringLiteral("Tiene Practicas solicitadas posteriores a la fecha de Egreso Definitivo"),
               vbOKOnly | vbInformation);
        return false;
    }
    return EgresoConDiagnosticosPrincipales(con);
}

bool frmPsiquiatriaInternacionABM::Guardar(Conexion &con, bool nueva, const QString &parentesco)
{
    if (!GuardarCabecera(con, nueva, LeerDatos(parentesco), GuardarInternacionPsiNueva, GuardarInternacionPsiEditada))
        return false;
    // A new stay stays on screen to take its details.
    if (nueva) {
        CmdBusca1->setEnabled(false);
        FijarModo(Modo::Editar);
    }
    return true;
}

bool frmPsiquiatriaInternacionABM::EliminarGuardada(Conexion &con, qint64 clave, ResultadoEstadia *r)
{
    return EliminarInternacionPsi(con, clave, r);
}

// Kept, the window becomes an empty new stay open for typing.
void frmPsiquiatriaInternacionABM::EliminacionCancelada()
{
    CmdEliminar->setEnabled(false);
    Nuevo();
}

// Deleted, the empty new stay is closed like a saved one: entries and Aceptar
// off until Nuevo; its tab buttons refuse, the stay having no key.
void frmPsiquiatriaInternacionABM::EliminacionHecha()
{
    Nuevo();
    EstadoFinal();
}

} // namespace vrd
