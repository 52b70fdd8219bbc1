// The network record's member tab: the grid of the providers that belong to
// the network, the picker that adds one and the removal of one.

#include "core/conexion.h"
#include "core/destinopendiente.h"
#include "core/filasguardadas.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/ui/errorventana.h"
#include "core/ui/grilla.h"
#include "core/ui/grillaclaves.h"
#include "core/ui/registroventana.h"
#include "core/ui/utilidades.h"
#include "providers/frmbuscarprestadorxred.h"
#include "providers/frmredabm.h"

#include <QPushButton>

namespace vrd {

namespace {

const QString kGuardarCambios = QStringLiteral("Primero debe guardar los cambios realizados!");
const QString kTitulosMiembros = QStringLiteral("CUIT,Descripcion,Tipo Presta.,Activo");
const QString kAnchosMiembros = QStringLiteral("1300,2000,1200,800");

} // namespace

bool frmRedABM::ConstruirGrillaPrestador()
{
    bool hecho = false;
    PasoVentana(this, [&] {
        hecho = false;
        ArmarEncabezadoGrilla(kTitulosMiembros, kAnchosMiembros, flgPrestador);
        const QString tabla =
            QStringLiteral("PRESTADOR AS P "
                           " INNER JOIN REL_PRESTADORESXRED AS RPR ON P.C_prestador = RPR.C_prestador "
                           " LEFT JOIN PRESTADOR_INDIVIDUAL AS PRI ON PRI.C_PRESTADOR = P.C_PRESTADOR "
                           " LEFT JOIN PROFESIONAL AS PRO ON PRO.C_PROFESIONAL = PRI.C_PROFESIONAL "
                           " LEFT JOIN CUIT ON CUIT.C_CUIT=PRI.C_CUIT "
                           " LEFT JOIN PRESTADOR_INSTITUCION PRIT ON PRIT.C_PRESTADOR = P.C_PRESTADOR "
                           " LEFT JOIN CUIT AS CUITI ON CUITI.C_CUIT = PRIT.C_CUIT "
                           " LEFT JOIN PRESTADOR_RED as PRED on PRED.C_PRESTADOR = P.C_PRESTADOR "
                           " LEFT JOIN RED as R on PRED.ID_RED=R.ID_RED "
                           " LEFT JOIN CUIT AS CUITR on cuitr.c_cuit=r.c_cuit");
        const QString campos = QStringLiteral(
            "P.C_PRESTADOR, if(not isnull(CUIT.D_NRO_CUIT),CUIT.D_NRO_CUIT, "
            " if(not isnull(CUITI.D_NRO_CUIT),CUITI.D_NRO_CUIT,"
            " if(not isnull(CUITR.D_NRO_CUIT),CUITR.D_NRO_CUIT,'')))  AS D_NRO_CUIT, "
            " if(not isnull(PRO.D_APELLIDOYNOMBRE),PRO.D_APELLIDOYNOMBRE, "
            " if(not isnull(PRIT.D_DENOMINACION),PRIT.D_DENOMINACION,"
            " if(not isnull(R.descripcion),R.Descripcion, ''))) AS Descripcion, "
            " if(not isnull(PRO.c_profesional),'Individual', "
            " if(not isnull(PRIT.C_prestador),'Institución', if(not isnull(PRED.C_prestador),'Red','')))  as "
            "TipoPresta, P.n_activo ");
        // A page at a time as the grid scrolls, in the members' key order
        // (the order the network's member rows are stored in).
        ConsultaPaginada q{campos,
                           tabla,
                           QStringLiteral("P.n_activo = 1 and RPR.id_red = ?"),
                           {intCodRed.toInt()},
                           {{QStringLiteral("RPR.C_PRESTADOR")}}};
        if (!m_miembros.Abrir(flgPrestador, strConexion, q, 1, FormatoGrilla{}, QString()))
            return;
        const int filas = m_miembros.Filas();
        cmdEliminar->setEnabled(filas > 0);
        hecho = true;
    });
    return hecho;
}

bool frmRedABM::RedActiva(const QString &mensaje)
{
    bool activa = false;
    bool leida = false;
    PasoVentana(this, [&] {
        auto conexion = AbrirConexion(strConexion);
        Prestacion p;
        p.conConexion = conexion.get();
        leida = Seleccionar(p, QStringLiteral("RED"), QStringLiteral("ID_RED"),
                            QStringLiteral("Id_Red = ? And ni_Activo = 1"), {intCodRed.toInt()});
        activa = leida && !p.regCampos->Eof();
    });
    if (leida && !activa && !Cerrada())
        MsgBox(mensaje, vbOKOnly);
    return activa;
}

void frmRedABM::CmdAsignar_Click()
{
    if (ChequeaCambios()) {
        MsgBox(kGuardarCambios, vbInformation);
        return;
    }
    if (!RedActiva(QStringLiteral("La Red esta Inhabilitada")) || Cerrada())
        return;
    auto &picker = Formulario<frmBuscarPrestadorxRed>();
    PasoVentana(this, [&] {
        if (picker.Cargar())
            picker.Show(this);
    });
    if (!Cerrada())
        cmdEliminar->setEnabled(true);
}

void frmRedABM::cmdEliminar_Click()
{
    if (ChequeaCambios()) {
        MsgBox(kGuardarCambios, vbInformation);
        return;
    }
    const int fila = flgPrestador->RowSel();
    if (fila <= 0 || fila > m_miembros.Claves().size()) {
        MsgBox(QStringLiteral("Debe seleccionar un item de la lista"), vbOKOnly);
        if (CmdAsignar->isEnabled() && CmdAsignar->isVisible())
            CmdAsignar->setFocus(Qt::OtherFocusReason);
        return;
    }
    flgPrestador->setCol(1);
    const QString nombre = flgPrestador->TextMatrix(fila, 1).trimmed();
    const qint32 prestador = m_miembros.Claves()[fila - 1].value(0).toInt();
    // A save of its own, never the record's edit or deletion: a fate the
    // network's own save left pending does not stand for this removal.
    const QString registro = RegistroDeBorrado(this, QStringLiteral("REL_PRESTADORESXRED"),
                                               {QStringLiteral("Quitar"), intCodRed, prestador});
    // The network's state is read inside the question: a removal of this
    // member whose fate was left unknown is told first, whatever another
    // workstation did to the network since.
    if (!ConfirmarBaja(
            [&] {
                return RedActiva(QStringLiteral("La Red esta Inhabilitada, No puede ELIMINAR")) && !Cerrada() &&
                       ConfirmarEliminacion(QStringLiteral("El Prestador"), nombre) == vbYes;
            },
            registro) ||
        Cerrada())
        return;
    const qint32 id = intCodRed.toInt();
    const bool ok = Guardar(
        [&](Conexion &conexion) {
            // Found stored later, the removal is told as one from a network
            // deleted since when the network was switched off meanwhile.
            FilasDelRegistro(QStringLiteral("RED"), {QStringLiteral("ID_RED")}, {id}, QStringLiteral("NI_ACTIVO"));
            Prestacion p;
            p.conConexion = &conexion;
            p.strTabla = QStringLiteral("REL_PRESTADORESXRED");
            p.strCondicion = QStringLiteral("id_red = ? and C_prestador = ?");
            p.parametros = {id, prestador};
            return p.Eliminar3(FilasEsperadas::AlMenosUna);
        },
        EntregasGuardado(), registro);
    if (Cerrada())
        return;
    if (!ok && GuardadoIncierto())
        ReleerSiQuedoGuardado(this, [this] { ConstruirGrillaPrestador(); });
    // Refused with its own box (the grant taken away), or its fate told by
    // the runner's (stored nothing known yet): nothing more to say.
    if (!ok && (GuardadoAvisado() || GuardadoPorReintentar()) && !GuardadoSinFila())
        return;
    if (!ok && !GuardadoSinFila()) {
        MsgBox(QStringLiteral("No se pudo eliminar el Prestador - Consulte al Administrador del Sistema"),
               vbInformation);
        return;
    }
    // A membership another workstation removed first leaves the list too.
    ConstruirGrillaPrestador();
    if (!Cerrada())
        cmdAceptar->setEnabled(true);
}

} // namespace vrd
