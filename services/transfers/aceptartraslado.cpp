// The transfer window's Aceptar: the checks in their order, then one
// transaction per save through the save runner. Refusals found inside the
// transaction are shown after it rolled back; nothing of a refused or failed
// save is stored.

#include "services/transfers/frmtraslado.h"

#include "beneficiaries/afiliados.h"
#include "beneficiaries/bloqueafiliado.h"
#include "core/conexion.h"
#include "core/destinopendiente.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/referencias.h"
#include "core/registroleido.h"
#include "core/textonulo.h"
#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/combo.h"
#include "core/ui/errorventana.h"
#include "core/ui/foco.h"
#include "core/ui/registroventana.h"
#include "core/ui/utilidades.h"
#include "core/validadores.h"
#include "core/valores.h"
#include "security/funciones.h"
#include "security/permisos.h"
#include "services/shared/reglaorden.h"

#include <QPushButton>
#include <QRegularExpression>

namespace vrd {

namespace {

const QString kNombre = QStringLiteral("frmTraslado");
const QVariant kNulo; // SQL NULL
const QString kTituloHora = QStringLiteral("ERROR DE HORA");

QDate Fecha(const CajaMascara *caja)
{
    return QDate::fromString(caja->Text(), QStringLiteral("dd/MM/yyyy"));
}

QVariant HoraONulo(const CajaMascara *caja)
{
    return caja->Vacia() ? kNulo : QVariant(caja->Text());
}

QVariant DatoONulo(const Combo *combo)
{
    const int i = combo->ListIndex();
    return i >= 0 ? QVariant(QString::number(combo->ItemData(i))) : kNulo;
}

// A distance the column takes as it reads: digits, at most one point and two
// decimals. Pasted text passes the key filter, so the save looks again.
bool EsDistancia(const QString &texto)
{
    static const QRegularExpression kDistancia(QStringLiteral("^(\\d{1,8}(\\.\\d{0,2})?|\\.\\d{1,2})$"));
    return kDistancia.match(texto).hasMatch();
}

// What a save body leaves for its caller to show after the rollback.
enum class Rechazo { Ninguno, Resolucion, Eliminado, Modificado };

// A beneficiary not stored yet is resolved inside the save, and the row takes
// the benefit number it settled; false when it failed (a refusal is in *r).
bool ResolverEnFila(Conexion &con, bool afiliado, const DatosAfiliado &datos, QVariantList &fila, ResolucionAfiliado *r,
                    Rechazo *rechazo)
{
    if (afiliado)
        return true;
    if (!ResolverAfiliado(con, datos, OpcionesResolucion{}, r)) {
        if (!r->rechazo.isEmpty())
            *rechazo = Rechazo::Resolucion;
        return false;
    }
    ApartarBeneficiarioNombrado(*r);
    fila[4] = r->beneficio.isEmpty() ? datos.beneficio : r->beneficio;
    return true;
}

// The rows a transfer names, from its row's values: the working assignment,
// the places of arrival and release, the practice, the diagnosis and the
// modality.
QList<Referencia> ReferenciasTraslado(const QVariantList &fila)
{
    const auto lugar = [](const QVariant &v) {
        return Referencia::Codigo(QStringLiteral("LUGAR_OCURRENCIA"), QStringLiteral("ID_LUGAR_OCURRENCIA"), v);
    };
    return {Referencia::Prestador(fila.value(2)),
            Referencia::Boca(fila.value(2), fila.value(3)),
            Referencia::Red(fila.value(1)),
            lugar(fila.value(12)),
            Referencia::Practica(fila.value(14), fila.value(15)),
            lugar(fila.value(18)),
            Referencia::Diagnostico(fila.value(22), fila.value(23)),
            Referencia::Codigo(QStringLiteral("MODALIDAD_PRESTACION"), QStringLiteral("id_modalidad_presta"),
                               fila.value(27), QStringLiteral("ni_activo"))};
}

} // namespace

QString frmTraslado::ObtenerCampoFaltante(bool *parada)
{
    *parada = false;
    auto falta = [](QWidget *campo, const char *etiqueta) {
        Foco(campo);
        return QString::fromUtf8(etiqueta);
    };
    auto vacia = [](const CajaMascara *c) { return c->Vacia(); };
    auto blanco = [](const QString &t) { return t.trimmed().isEmpty(); };
    auto invalida = [](const CajaMascara *c) { return !ValidarFecha(c->Text()); };
    if (vacia(txtFechaArribo))
        return falta(txtFechaArribo, "la Fecha de Arribo");
    if (vacia(txtFechaPedido))
        return falta(txtFechaPedido, "la Fecha de Pedido");
    if (vacia(TxtFechaDespacho))
        return falta(TxtFechaDespacho, "la Fecha de Despacho");
    if (vacia(txtFechaLibera))
        return falta(txtFechaLibera, "la Fecha de Liberacion");
    if (vacia(TxtFechaAlt))
        return falta(TxtFechaAlt, "la Fecha de Nacimiento");
    if (vacia(txtHoraArribo))
        return falta(txtHoraArribo, "La Hora de Arribo");
    if (vacia(txtHoraPedido))
        return falta(txtHoraPedido, "La Hora de Pedido");
    if (vacia(txtHoraDespacho))
        return falta(txtHoraDespacho, "La Hora de Despacho");
    if (vacia(txtHoraLibera))
        return falta(txtHoraLibera, "La Hora de Liberacion");
    if (blanco(cboBeneficio->Text()))
        return falta(cboBeneficio, "el Beneficio");
    if (blanco(TxtParentesco->Text()))
        return falta(TxtParentesco, "el Parentesco");
    if (const Existencia parentesco = ExisteParentesco(TxtParentesco->Text()); parentesco != Existencia::Existe) {
        // A look-up that could not ask has shown its failure: no word more.
        if (parentesco == Existencia::NoExiste) {
            MsgBox(QStringLiteral("El parentesco no existe"), vbOKOnly);
            Foco(TxtParentesco);
        }
        *parada = true;
        return QString();
    }
    if (blanco(cboSexo->Text()))
        return falta(cboSexo, "el Sexo");
    if (invalida(TxtFechaAlt))
        return falta(TxtFechaAlt, "la Fecha de Nacimiento");
    if (blanco(CboApeNom->Text()))
        return falta(CboApeNom, "el Apellido y Nombre");
    if (blanco(cboTipoDoc->Text()))
        return falta(cboTipoDoc, "el Tipo de Documento");
    if (blanco(txtNroDoc->Text()))
        return falta(txtNroDoc, "el Número de Documento");
    if (invalida(txtFechaPedido))
        return falta(txtFechaPedido, "la Fecha de Pedido");
    if (invalida(TxtFechaDespacho))
        return falta(TxtFechaDespacho, "la Fecha de Despacho");
    if (invalida(txtFechaArribo))
        return falta(txtFechaArribo, "la Fecha de Arribo");
    if (invalida(txtFechaLibera))
        return falta(txtFechaLibera, "la Fecha de Liberación");
    if (blanco(txtKmrecorridos->Text()) || !EsDistancia(txtKmrecorridos->Text()))
        return falta(txtKmrecorridos, "los kilometros recorridos");
    if (blanco(cboCodigo->Text()))
        return falta(cboCodigo, "el Código de Práctica ");
    if (blanco(CboDescripcion->Text()))
        return falta(CboDescripcion, "la Descripción");
    if (cboDiagnostico->ListIndex() < 0)
        return falta(cboDiagnostico, "El Diagnostico Presuntivo");
    if (CboDescriDiagno->ListIndex() < 0)
        return falta(CboDescriDiagno, "La descripcion del Diagnostico Presuntivo");
    return QString();
}

void frmTraslado::LimpiarDatosTraslado()
{
    for (Combo *c : {cboLugarArribo, cboLugarLibera, cboEstado})
        c->setListIndex(-1);
    for (Combo *c : {cboCodigo, CboDescripcion, CboDescriDiagno, cboDiagnostico})
        c->Clear();
    for (CajaTexto *c : {txtDescriArribo, txtDireccionArribo, txtKmrecorridos, txtNroOrden})
        c->setText(QString());
    for (CajaMascara *c : {txtFechaPedido, TxtFechaDespacho, txtFechaArribo, txtFechaLibera, txtHoraPedido,
                           txtHoraDespacho, txtHoraArribo, txtHoraLibera})
        c->Limpiar();
}

void frmTraslado::cmdAceptar_Click()
{
    PasoVentana(
        this,
        [this] {
            const QString modo = ModoEfectivo();
            // A removal needs no field checks: every field is locked, and a
            // transfer stored without a value must still be removable.
            if (modo == QLatin1String("Eliminar")) {
                Eliminar();
                return;
            }
            bool parada = false;
            const QString falta = ObtenerCampoFaltante(&parada);
            if (parada)
                return;
            if (!falta.isEmpty()) {
                MsgBox(QStringLiteral("Debe completar ") + falta, vbOKOnly);
                return;
            }
            const QDate pedido = Fecha(txtFechaPedido), despacho = Fecha(TxtFechaDespacho),
                        arribo = Fecha(txtFechaArribo), liberacion = Fecha(txtFechaLibera);
            if (pedido > arribo || pedido > despacho || pedido > liberacion) {
                MsgBox(QStringLiteral("La fecha de pedido no puede ser mayor a la Fecha de Arribo, Fecha de Despacho o "
                                      "Fecha de Liberacion!"),
                       vbOKOnly | vbInformation);
                txtFechaPedido->Limpiar();
                Foco(txtFechaPedido);
                return;
            }
            if (despacho > liberacion) {
                MsgBox(QStringLiteral("La fecha de Despacho no puede ser mayor a la Fecha de Liberacion!"),
                       vbOKOnly | vbInformation);
                TxtFechaDespacho->Limpiar();
                Foco(TxtFechaDespacho);
                return;
            }
            // The hours: the first one refused ends the save, after its own box.
            struct Hora {
                CajaMascara *caja;
                const char *mensaje;
                bool (frmTraslado::*control)();
            };
            const Hora horas[] = {
                {txtHoraPedido, "Debe ingresar la hora de Pedido del TRASLADO", &frmTraslado::txtHoraPedido_LostFocus},
                {txtHoraArribo, "   Debe ingresar la hora de arribo del TRASLADO",
                 &frmTraslado::txtHoraArribo_LostFocus},
                {txtHoraDespacho, "Debe ingresar la hora de Despacho del TRASLADO",
                 &frmTraslado::txtHoraDespacho_LostFocus},
                {txtHoraLibera, "Debe ingresar la hora de Liberación del TRASLADO",
                 &frmTraslado::txtHoraLibera_LostFocus},
            };
            for (const Hora &h : horas) {
                if (h.caja->Vacia() || h.caja->Text().trimmed().isEmpty()) {
                    MsgBox(QString::fromUtf8(h.mensaje), vbOKOnly | vbInformation, kTituloHora);
                    return;
                }
                if (!(this->*h.control)())
                    return;
            }
            if (ValidarBeneficio(cboBeneficio->Text()) == 0) {
                MsgBox(TresLineasBeneficio(), vbOKOnly);
                Foco(cboBeneficio);
                return;
            }
            qint32 practica = 0;
            // A look-up that could not ask has shown its failure: no word more.
            if (const Existencia e = ValidarCodigo(&practica); e != Existencia::Existe) {
                if (e == Existencia::NoExiste)
                    MsgBox(QStringLiteral("No existe la Practica"), vbOKOnly);
                return;
            }
            QVariant diagnostico = kNulo;
            if (!cboDiagnostico->Text().isEmpty()) {
                qint32 clave = 0;
                if (const Existencia e = ValidarDiagno(&clave); e != Existencia::Existe) {
                    if (e == Existencia::NoExiste)
                        MsgBox(QStringLiteral("No existe el Diagnóstico"), vbOKOnly);
                    return;
                }
                diagnostico = QString::number(clave);
            }
            auto con = AbrirConexion(strConexion);
            const QString parentesco = TxtParentesco->Text();
            const QVariant modalidad = DatoONulo(cboModPrestacion);
            const QString orden = txtNroOrden->Text();
            if (modalidad.toString() == QLatin1String("2") && (orden == QLatin1String("0") || orden.isEmpty())) {
                MsgBox(MensajeNroOrden(), vbOKOnly | vbInformation, QStringLiteral("Validacion de Datos"));
                Foco(txtNroOrden);
                return;
            }
            ResolucionAfiliado par;
            if (!BuscarParAfiliado(*con, cboBeneficio->Text(), parentesco, &par))
                return;
            Afiliado = par.afiliadoExistente;
            strCodParentesco = Afiliado ? par.parentesco : QString();
            // A stored pair's person is the one the window holds (a pair typed
            // anew gets the one its save creates): also the pair a save whose
            // fate was left unknown stored, found stored now.
            if (Afiliado)
                intCodPersona = par.persona;
            const QString beneficio = Afiliado ? par.beneficio : cboBeneficio->Text();

            const QVariantList valores{
                QString(), // the key, set by the mode
                Valores().strRedActual.toLongLong() > 0 ? QVariant(Valores().strRedActual) : kNulo,
                Valores().strPrestadorActual,
                Valores().strBocaActual,
                beneficio,
                parentesco,
                txtFechaPedido->Text(),
                HoraONulo(txtHoraPedido),
                TxtFechaDespacho->Text(),
                HoraONulo(txtHoraDespacho),
                txtFechaArribo->Text(),
                HoraONulo(txtHoraArribo),
                DatoONulo(cboLugarArribo),
                TextoEnBlancoNulo(txtDescriArribo->Text()),
                QString::number(practica),
                cboCodigo->Text(),
                txtFechaLibera->Text(),
                HoraONulo(txtHoraLibera),
                DatoONulo(cboLugarLibera),
                TextoEnBlancoNulo(txtDireccionArribo->Text()),
                TextoEnBlancoNulo(txtKmrecorridos->Text()),
                DatoONulo(cboEstado),
                diagnostico,
                cboDiagnostico->Text(),
                kNulo,
                kNulo,
                QStringLiteral("1"),
                modalidad,
                orden,
            };
            if (modo == QLatin1String("Nuevo"))
                GuardarNuevo(*con, valores, parentesco);
            else if (modo == QLatin1String("Editar"))
                GuardarEditar(*con, valores, parentesco);
            else {
                FijarValor(&ValoresTrabajo::blAfiliadoCompletado, false);
                Afiliado = false;
            }
        },
        kNombre);
}

bool frmTraslado::GuardarNuevo(Conexion &con, const QVariantList &valores, const QString &parentesco)
{
    const DatosAfiliado datos = fraAfiliado->Datos();
    const bool afiliado = Afiliado;
    ResolucionAfiliado r;
    Rechazo rechazo = Rechazo::Ninguno;
    qint64 clave = 0;
    const bool ok = EjecutarGuardado(
        con,
        [&] {
            rechazo = Rechazo::Ninguno;
            r = {};
            // The grant as it is now, not as the window read it at load:
            // the one its Aceptar answers to in every mode (new, or accept).
            if (!DerechoVigente(con, funcion::Traslados, DerechoNuevo))
                return false;
            QVariantList fila = valores;
            // The rows the transfer names, a stored pair first, held for update.
            QList<Referencia> referencias;
            if (afiliado)
                referencias << Referencia::Afiliado(fila.value(4), parentesco).Exclusiva();
            if (!ExigirReferencias(con, referencias << ReferenciasTraslado(fila), kNombre))
                return false;
            AfiliadoPorResolver pendiente;
            if (!afiliado && !PrepararAfiliado(con, datos, OpcionesResolucion{}, &pendiente)) {
                r = pendiente.r;
                if (!r.rechazo.isEmpty())
                    rechazo = Rechazo::Resolucion;
                return false;
            }
            Prestacion p;
            p.conConexion = &con;
            p.strTabla = QStringLiteral("TRASLADO");
            // Made ready before the key rows (any key gives the same
            // statement): under them, one request on the first save too.
            p.propiedades = fila;
            p.propiedades[0] = QStringLiteral("0");
            p.PrepararInsercion();
            // The key locks last, with the beneficiary's reads and the key.
            const QList<Conexion::LecturaBloqueada> delAfiliado = LecturasAfiliado(pendiente);
            const QList<QVariantList> leidas = con.BloquearClavesYLeer(
                ClavesAfiliado(pendiente) << QStringLiteral("TRASLADO"),
                QList<Conexion::LecturaBloqueada>(delAfiliado)
                    << Conexion::LecturaMaximo(QStringLiteral("TRASLADO"), QStringLiteral("c_traslado")));
            if (!afiliado) {
                if (!TerminarAfiliado(con, leidas.mid(0, delAfiliado.size()), &pendiente))
                    return false;
                ApartarBeneficiarioNombrado(pendiente.r);
                r = pendiente.r;
                fila[4] = r.beneficio.isEmpty() ? datos.beneficio : r.beneficio;
            }
            clave = ClaveTrasMaximo(leidas.value(delAfiliado.size()).value(0), QStringLiteral("c_traslado"));
            intCodTraslado = clave;
            fila[0] = QString::number(clave);
            p.propiedades = fila;
            return p.Insertar();
        },
        kNombre, RegistroDeVentana(this, {QStringLiteral("Nuevo")}, OrigenRegistro::Nuevo), EntregasGuardado(r));
    if (!ok) {
        if (rechazo == Rechazo::Resolucion)
            MsgBox(r.rechazo, vbOKOnly);
        return false;
    }
    strCodParentesco = parentesco;
    if (!afiliado)
        intCodPersona = r.persona;
    strAccion = QStringLiteral("Nuevo");
    m_modoCargado = strAccion;
    LimpiarDatosTraslado();
    HabilitarControles(true);
    intCodTraslado = 0;
    AplicarPermisos(this, strAcciones);
    FijarValor(&ValoresTrabajo::blAfiliadoCompletado, false);
    Afiliado = false;
    // Open for the next transfer of the same beneficiary, from its first date.
    EnfocarCampo(txtFechaPedido);
    return true;
}

bool frmTraslado::GuardarEditar(Conexion &con, const QVariantList &valores, const QString &parentesco)
{
    const DatosAfiliado datos = fraAfiliado->Datos();
    const bool afiliado = Afiliado;
    const qint64 clave = intCodTraslado;
    const QString beneficio = valores.value(4).toString();
    const RegistroLeido leido = m_leido;
    ResolucionAfiliado r;
    Rechazo rechazo = Rechazo::Ninguno;
    const bool ok = EjecutarGuardado(
        con,
        [&] {
            rechazo = Rechazo::Ninguno;
            r = {};
            if (!DerechoVigente(con, funcion::Traslados, DerechoNuevo))
                return false;
            QVariantList fila = valores;
            fila[0] = QString::number(clave);
            // The beneficiary's row first, the transfer's after, as every save
            // of a beneficiary's records locks them.
            ResolucionAfiliado par;
            if (!BuscarParAfiliado(con, afiliado ? beneficio : datos.beneficio, parentesco, &par))
                return false;
            // Only a transfer still active is written: one removed meanwhile
            // stays removed.
            Prestacion q;
            q.conConexion = &con;
            q.strTabla = QStringLiteral("TRASLADO");
            q.strCamposTabla = QStringLiteral("c_traslado");
            q.strCondicion = QStringLiteral("c_traslado = ? AND n_activo = 1");
            q.parametros = {clave};
            if (!q.SeleccionBloqueada())
                return false;
            if (q.regCampos->Eof()) {
                rechazo = Rechazo::Eliminado;
                return false;
            }
            switch (VerificarRegistro(con, QStringLiteral("TRASLADO"), {QStringLiteral("c_traslado")}, {clave}, leido,
                                      kNombre)) {
            case EstadoRegistro::Igual: break;
            case EstadoRegistro::Modificado: rechazo = Rechazo::Modificado; return false;
            case EstadoRegistro::Eliminado: rechazo = Rechazo::Eliminado; return false;
            case EstadoRegistro::Fallo: return false;
            }
            if (!ExigirReferencias(con, ReferenciasTraslado(fila), kNombre))
                return false;
            Prestacion p;
            p.conConexion = &con;
            p.strTabla = QStringLiteral("TRASLADO");
            p.strCondicion = QStringLiteral("c_traslado = ?");
            p.parametros = {clave};
            // A beneficiary not stored yet takes the person key: the rewrite
            // is made ready before it, so that under it only the request runs.
            if (!afiliado) {
                p.propiedades = fila;
                p.PrepararModificacion();
            }
            if (!ResolverEnFila(con, afiliado, datos, fila, &r, &rechazo))
                return false;
            p.propiedades = fila;
            return p.Modificar(FilasEsperadas::AlMenosUna);
        },
        kNombre, RegistroDeVentana(this, {QStringLiteral("Editar"), clave}));
    if (!ok) {
        if (rechazo == Rechazo::Resolucion)
            MsgBox(r.rechazo, vbOKOnly);
        else if (rechazo == Rechazo::Modificado)
            MsgBox(MensajeRegistroModificado(), vbOKOnly | vbInformation);
        else if (rechazo == Rechazo::Eliminado)
            MsgBox(MensajeRegistroEliminado(), vbOKOnly | vbInformation);
        return false;
    }
    strCodParentesco = parentesco;
    DespuesDeGuardar();
    return true;
}

void frmTraslado::Eliminar()
{
    const qint64 clave = intCodTraslado;
    const QString registro = RegistroDeBorrado(this, QStringLiteral("TRASLADO"), {QStringLiteral("Eliminar"), clave});
    if (!ConfirmarBorrado(strConexion, kNombre, registro, [&] {
            return ConfirmarEliminacion(QStringLiteral("El Translado"), CboApeNom->Text().trimmed()) == vbYes;
        }))
        return;
    auto con = AbrirConexion(strConexion);
    const bool ok = EjecutarGuardado(
        *con,
        [&] {
            if (!DerechoVigente(*con, funcion::Traslados, DerechoEliminar))
                return false;
            Prestacion p;
            p.conConexion = con.get();
            p.strTabla = QStringLiteral("TRASLADO");
            // A transfer another workstation removed meanwhile keeps the day of
            // its removal, and the clerk is told it was removed already.
            p.strCondicion = QStringLiteral("C_traslado = ?");
            p.parametros = {clave};
            return p.Eliminar2(FilasEsperadas::UnaActiva);
        },
        kNombre, registro);
    con.reset();
    // Refused with its own box, or its fate told by the runner's (stored
    // nothing known yet): nothing more to say.
    if (!ok && (GuardadoAvisado() || GuardadoPorReintentar()) && !GuardadoSinFila())
        return;
    if (!ok && !GuardadoSinFila()) {
        MsgBox(QStringLiteral("No se pudo eliminar el Translado - Consulte al Administrador del Sistema"), vbOKOnly);
        return;
    }
    // A transfer another workstation removed first is gone all the same: the
    // window leaves it as after its own removal.
    DespuesDeGuardar();
}

// After an edit or a removal the window starts a new transfer, its lists
// filled again, and the clerk starts it on its first field as Nuevo leaves
// him: Aceptar's key left the focus on a button, where his next keys were
// lost.
void frmTraslado::DespuesDeGuardar()
{
    LimpiaControles();
    HabilitarControles(true);
    strAccion = QStringLiteral("Nuevo");
    PasoCarga();
    intCodTraslado = 0;
    m_trasladoCargado = 0;
    FijarValor(&ValoresTrabajo::blAfiliadoCompletado, false);
    Afiliado = false;
    EnfocarPrimerCampo();
}

} // namespace vrd
