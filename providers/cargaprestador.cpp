// The provider window's load, activation and display of a stored provider.

#include "core/config.h"
#include "core/pasarela.h"
#include "core/ui/cajatexto.h"
#include "core/ui/combo.h"
#include "core/ui/errorventana.h"
#include "core/ui/medidas.h"
#include "core/valores.h"
#include "providers/bloquedomicilio.h"
#include "providers/datosprestador.h"
#include "providers/frmprestadorabm.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>

namespace vrd {

namespace {

// The first item whose item data is dato, or -1.
int ItemConDato(const Combo *combo, qint32 dato)
{
    // Callers test for -1 before setListIndex, so a code the list lacks leaves the combo as it
    // was.
    for (int i = 0; i < combo->ListCount(); ++i)
        if (combo->ItemData(i) == dato)
            return i;
    return -1;
}

// Writes a field unless it is NULL.
void SiNoNulo(const Recordset &rs, const char *campo, CajaTexto *caja)
{
    // A NULL leaves the box with the text it had; it does not empty it.
    const Valor v = rs.Fields(QLatin1String(campo));
    if (!v.IsNull())
        caja->setText(v.Texto());
}

} // namespace

// The order matters: the connection string comes first because the reads open with it, and the
// combos are filled before LeerPrestador, which looks the stored codes up in them.
void frmPrestadorABM::AlCargar()
{
    NombreObjeto = QStringLiteral("frmPrestadorABM");
    // The design's size; the window grows where the desktop's font needs it.
    Centrar(11610, 6600, 420 + 420 + 400, 200, 100);
    // AlDescargar empties the mode, so a load that finds none set starts as Nuevo.
    if (strAccionPrestador.isEmpty())
        strAccionPrestador = QStringLiteral("Nuevo");
    PasoVentana(this, [this] {
        strConexion = CadenaConexion();
        ArmarGrillas();
        AplicarModo();
        // A failed read or a window closed meanwhile ends the load here, before more steps touch
        // its fields.
        if (!CargarCombos() || Cerrada())
            return;
        const QString modo = strAccionPrestador;
        // Nuevo has no stored row to read: AplicarModo has just set its key to 0.
        if (modo != QLatin1String("ConsultarGolvar") && modo != QLatin1String("Nuevo")) {
            LeerPrestador();
            if (Cerrada() || !ConstruirGrillaModulo() || !ConstruirGrillaBocas() || !ConstruirGrillaProfesional())
                return;
        }
        // The stored active flag is known only after LeerPrestador, so the fields AplicarModo
        // enabled are locked again here for an inactive provider.
        if (modo == QLatin1String("Editar") && !chkActivo->isChecked())
            HabilitarDatos(false);
    });
}

// Sets the caption and what is enabled for the mode, before any data is read. ConsultarGolvar
// leaves the window untouched, and a mode not named below gets its caption only.
void frmPrestadorABM::AplicarModo()
{
    const QString modo = strAccionPrestador;
    if (modo == QLatin1String("ConsultarGolvar"))
        return;
    setCaption(modo + QStringLiteral(" Prestador"));
    if (modo == QLatin1String("Nuevo")) {
        intCodPrestadorABM = 0;
        HabilitarDatos(true);
        HabilitarBotones(true);
        cmdAceptar->setEnabled(true);
        cmdNuevo->setEnabled(false);
    } else if (modo == QLatin1String("Editar")) {
        HabilitarDatos(true);
        HabilitarBotones(false);
        // Set after HabilitarBotones(false), so that these three stay usable during an edit.
        for (QPushButton *b : {cmdAceptar, cmdBuscar, cmdCerrar})
            b->setEnabled(true);
        cmdNuevo->setEnabled(false);
        // An edit keeps its kind and its professional or network: cmdAceptar_Click takes the
        // latter from m_redProfGuardado. These lines follow HabilitarDatos(true) so that their
        // state stands.
        cboTipoPrestador->setEnabled(false);
        cboPrestador->setEnabled(false);
        // The tab buttons wait for the save: PasoFinal enables them once an Accept has gone
        // through.
        for (QPushButton *b : BotonesPestanas())
            b->setEnabled(false);
    } else if (modo == QLatin1String("Eliminar")) {
        // The fields are for reading only here; the Accept of a deactivation needs just the active
        // flag and the kind.
        HabilitarDatos(false);
        HabilitarBotones(false);
        cmdAceptar->setEnabled(true);
        cmdNuevo->setEnabled(false);
    } else if (modo == QLatin1String("Consultar")) {
        for (QPushButton *b : {cmdBuscar, cmdCerrar, cmdNuevo})
            b->setEnabled(true);
        cmdAceptar->setEnabled(false);
        for (QPushButton *b : BotonesPestanas())
            b->setEnabled(false);
        HabilitarDatos(false);
        HabilitarBotones(false);
    }
}

// Fills the IVA combo with the active kinds by description, each item carrying its C_IVA code as
// item data. False when the read fails, which ends AlCargar.
bool frmPrestadorABM::CargarCombos()
{
    auto conexion = AbrirConexion(strConexion);
    Prestacion p;
    // Prestacion gets a bare pointer, so conexion has to outlive the reads made through p.
    p.conConexion = conexion.get();
    if (!Seleccionar(p, QStringLiteral("TIPO_IVA"), QStringLiteral("C_IVA,D_DESCRIPCION"), QStringLiteral("N_ACTIVO=1"),
                     {}, QStringLiteral("D_DESCRIPCION")))
        return false;
    cboTipoIva->Clear();
    for (Recordset &rs = *p.regCampos; !rs.Eof(); rs.MoveNext()) {
        cboTipoIva->AddItem(rs.Fields(1).Texto().trimmed());
        cboTipoIva->setItemData(cboTipoIva->NewIndex(), qint32(rs.Fields(0).Entero()));
    }
    // The blank item goes in at index 0, ahead of the sorted ones, with code 0. cmdAceptar_Click
    // turns 0 into an empty strCodIva, so choosing it means no IVA kind.
    cboTipoIva->AddItem(QString(), 0);
    cboTipoIva->setItemData(0, 0);
    return true;
}

// Reads in two steps: the provider's kind first, since it decides which subtype table the second
// read joins, then the whole row for MostrarPrestador.
void frmPrestadorABM::LeerPrestador()
{
    auto conexion = AbrirConexion(strConexion);
    Prestacion p;
    p.conConexion = conexion.get();
    const QVariantList clave{intCodPrestadorABM};
    // Stays "0" when the provider is not found; the switch then reads nothing and the window shows
    // no record.
    strTipoPrestador = QStringLiteral("0");
    if (Seleccionar(p, QStringLiteral("PRESTADOR "), QStringLiteral("N_TIPO_PRESTADOR"),
                    QStringLiteral("C_PRESTADOR= ?"), clave) &&
        !p.regCampos->Eof())
        strTipoPrestador = p.regCampos->Fields(0).Texto();
    bool leido = false;
    switch (strTipoPrestador.toInt()) {
    case 1:
    case 2:
        // Kind 2 joins PRESTADOR_INSTITUCION and kind 1 PRESTADOR_INDIVIDUAL. These are inner
        // joins: a provider without its subtype row or its CUIT row gives no row, and nothing is
        // shown.
        leido = Seleccionar(
            p,
            strTipoPrestador == QLatin1String("2") ? QStringLiteral("PRESTADOR P, PRESTADOR_INSTITUCION PI, CUIT C")
                                                   : QStringLiteral("PRESTADOR P, PRESTADOR_INDIVIDUAL PI, CUIT C "),
            QStringLiteral("P.* , PI.*, C.D_NRO_CUIT , C.C_CUIT"),
            QStringLiteral("P.C_PRESTADOR= ? AND P.C_PRESTADOR=PI.C_PRESTADOR AND PI.C_CUIT=C.C_CUIT "), clave);
        break;
    case 3:
        // A network's CUIT hangs from RED, not from the subtype row, so the join passes through
        // R.C_CUIT.
        leido = Seleccionar(p, QStringLiteral("PRESTADOR P, PRESTADOR_RED PI, CUIT C, RED R"),
                            QStringLiteral("P.* , PI.*, C.D_NRO_CUIT, R.ID_RED CODIGO, R.C_CUIT "),
                            QStringLiteral("P.C_PRESTADOR= ? AND P.C_PRESTADOR=PI.C_PRESTADOR AND R.C_CUIT=C.C_CUIT "
                                           "AND R.ID_RED=PI.ID_RED"),
                            clave);
        break;
    default: break;
    }
    if (leido && !p.regCampos->Eof()) {
        // The row is held through rs while the first connection is let go, as MostrarPrestador may
        // open one of its own for the locality.
        RecordsetPtr rs = p.regCampos;
        conexion.reset();
        MostrarPrestador(*rs);
    }
}

// Fills the boxes from the joined row and keeps beside them what the Accept later works from: the
// rows as read, the professional or network, the CUIT and the postcode. The kind decides which of
// the later fields are read.
void frmPrestadorABM::MostrarPrestador(Recordset &rs)
{
    SiNoNulo(rs, "n_nro_prestador", txtNroPrestador);
    SiNoNulo(rs, "N_NRO_SAP", txtSap);
    if (const Valor v = rs.Fields(QStringLiteral("n_activo")); !v.IsNull())
        chkActivo->setChecked(v.Entero() == 1);
    if (const Valor v = rs.Fields(QStringLiteral("m_medico_cabecera")); !v.IsNull())
        chkMedico->setChecked(v.Entero() == 1);
    SiNoNulo(rs, "d_mail", txtEmail);
    SiNoNulo(rs, "c_instalacion", TxtIdInstala);
    if (const Valor v = rs.Fields(QStringLiteral("C_iva")); !v.IsNull()) {
        // The list holds only active IVA kinds, so a stored code can be missing from it; the combo
        // then keeps its selection.
        const int i = ItemConDato(cboTipoIva, qint32(v.Entero()));
        if (i >= 0)
            cboTipoIva->setListIndex(i);
    }
    const QString tipo = rs.Fields(QStringLiteral("n_tipo_Prestador")).Texto().trimmed();
    // Taken from the row and not from the boxes. GuardarPrestador passes both records to the save
    // as what the window holds as stored; a kind without a subtype table gets an empty second one.
    m_leidoPrestador = RegistroLeido::De(rs, ColumnasMostradasPrestador(QStringLiteral("PRESTADOR")));
    m_leidoSubtipo = TablaSubtipoPrestador(tipo).isEmpty()
                         ? RegistroLeido{}
                         : RegistroLeido::De(rs, ColumnasMostradasPrestador(TablaSubtipoPrestador(tipo)));
    // The kind is the part of the item before its first "_": an item "2_X" matches kind "2".
    // cmdAceptar_Click cuts the text the same way.
    for (int i = 0; i < cboTipoPrestador->ListCount(); ++i)
        if (cboTipoPrestador->List(i).section(QLatin1Char('_'), 0, 0).trimmed() == tipo) {
            cboTipoPrestador->setListIndex(i);
            break;
        }
    if (Cerrada())
        return;
    // The professional or network of the subtype row: the save of an edit or a
    // deactivation works on it even when it is no longer active (and so not
    // in the list).
    m_redProfGuardado = 0;
    // Kind 2 keeps the 0, which cmdAceptar_Click accepts for that kind alone.
    if (tipo == QLatin1String("1"))
        m_redProfGuardado = qint32(rs.Fields(QStringLiteral("c_profesional")).Entero());
    else if (tipo == QLatin1String("3"))
        m_redProfGuardado = qint32(rs.Fields(QStringLiteral("ID_RED")).Entero());
    if (m_redProfGuardado != 0) {
        const int i = ItemConDato(cboPrestador, m_redProfGuardado);
        if (i >= 0)
            cboPrestador->setListIndex(i);
        if (Cerrada())
            return;
    }
    SiNoNulo(rs, "D_NRO_CUIT", txtCUIT);
    // GuardarPrestador sends this as the number the provider was opened with while IntCuit is
    // empty; TrasGuardarEdicion replaces it after a saved edit.
    m_cuitCargado = rs.Fields(QStringLiteral("D_NRO_CUIT")).Texto();
    intCodCuit = rs.Fields(QStringLiteral("C_CUIT")).Texto();
    // The name and address boxes below belong to institutions; the other kinds end here.
    if (tipo != QLatin1String("2"))
        return;
    SiNoNulo(rs, "d_denominacion", txtDenSocial);
    SiNoNulo(rs, "D_CALLE", txtCalle);
    SiNoNulo(rs, "D_PUERTA", txtPuerta);
    SiNoNulo(rs, "D_PISO", txtPiso);
    SiNoNulo(rs, "D_DEPARTAMENTO", txtDepto);
    SiNoNulo(rs, "D_TELEFONO", txtTelefono);
    // The stored postcode stays the institution's even when no locality row
    // names it: an edit that picks no locality keeps it.
    m_npostalGuardado = rs.Fields(QStringLiteral("Npostal")).Texto().trimmed();
    if (m_npostalGuardado.isEmpty())
        return;
    auto conexion = AbrirConexion(strConexion);
    Prestacion p;
    p.conConexion = conexion.get();
    if (Seleccionar(p, QStringLiteral("LOCALIDAD L"), QStringLiteral("L.localidad, L.npostal"),
                    QStringLiteral("L.NPOSTAL=?"), {m_npostalGuardado}) &&
        !p.regCampos->Eof()) {
        // Name and postcode are set together, since strNpostal must be that of the locality shown.
        // With no locality row both stay as they were, and an edit falls back on
        // m_npostalGuardado.
        TxtCuGeo->setText(p.regCampos->Fields(0).Texto());
        domicilio->strNpostal = p.regCampos->Fields(1).Texto();
    }
}

void frmPrestadorABM::AlActivar()
{
    PasoVentana(this, [this] { Activacion(); });
}

// Takes up the professional or network left in PrestadorId. That number is a C_PROFESIONAL or an
// ID_RED, as the reads below use it, and not the provider's own key.
void frmPrestadorABM::Activacion()
{
    // A locality picked for this window came in as its picker closed (the
    // address block); nothing else is taken from the shared answer here.
    if (!domicilio->EsperandoLocalidad() && TxtCuGeo->Text().isEmpty() &&
        strAccionPrestador != QLatin1String("Editar") && strAccionPrestador != QLatin1String("Eliminar")) {
        // The box is already empty at this point; the postcode behind it goes too, so that none is
        // left without its locality.
        TxtCuGeo->clear();
        domicilio->strNpostal.clear();
    }
    // 0 means that nothing was picked; cmdAceptar_Click sets it back to 0 before a save.
    if (PrestadorId == 0)
        return;
    if (CargaComboP) {
        // The list is rebuilt before the search, so the index found belongs to the new items.
        CargaComboPrestador();
        if (Cerrada())
            return;
        const int i = ItemConDato(cboPrestador, PrestadorId);
        if (i >= 0)
            cboPrestador->setListIndex(i);
        if (Cerrada())
            return;
    }
    // An empty combo gives a null character, which matches neither kind; calling at(0) on an empty
    // text is not allowed. Kind 2 has no panel to fill here.
    const QChar tipo = cboTipoPrestador->Text().isEmpty() ? QChar() : cboTipoPrestador->Text().at(0);
    if (tipo == QLatin1Char('1')) {
        {
            // The inner block lets this connection go before ConstruirGrillaProfesional runs.
            auto conexion = AbrirConexion(strConexion);
            Prestacion p;
            p.conConexion = conexion.get();
            p.strCampoCodigo = QStringLiteral("C_PROFESIONAL");
            // Left joins, so that a professional without a locality or a specialty still gives a
            // row. The panel is filled and its tab shown only when one was found.
            if (Seleccionar(
                    p,
                    QStringLiteral("PROFESIONAL  LEFT JOIN LOCALIDAD ON PROFESIONAL.NPOSTAL = LOCALIDAD.NPOSTAL "
                                   "  LEFT JOIN ESPECIALIDAD E ON E.ID_ESPECIALIDAD=PROFESIONAL.ID_ESPECIALIDAD "),
                    QStringLiteral("PROFESIONAL.*, LOCALIDAD.LOCALIDAD,E.DESCRIPCION DESCESP"),
                    QStringLiteral("PROFESIONAL.C_PROFESIONAL= ?"), {PrestadorId}) &&
                !p.regCampos->Eof()) {
                LlenarPanelIndividual(*p.regCampos);
                MostrarPestanaDatos(kTabIndividual);
            }
        }
        if (!Cerrada())
            ConstruirGrillaProfesional();
    } else if (tipo == QLatin1Char('3')) {
        auto conexion = AbrirConexion(strConexion);
        Prestacion p;
        p.conConexion = conexion.get();
        p.strCampoCodigo = QStringLiteral("ID_RED");
        // Here too the left joins keep a network that lacks a locality or a CUIT.
        if (Seleccionar(p,
                        QStringLiteral("RED  LEFT JOIN LOCALIDAD ON RED.NPOSTAL = LOCALIDAD.NPOSTAL "
                                       "  LEFT JOIN CUIT ON RED.C_CUIT=CUIT.C_CUIT "),
                        QStringLiteral("RED.*, CUIT.D_NRO_CUIT, LOCALIDAD.LOCALIDAD "),
                        QStringLiteral("RED.ID_RED = ?"), {PrestadorId}) &&
            !p.regCampos->Eof()) {
            LlenarPanelRed(*p.regCampos);
            MostrarPestanaDatos(kTabRed);
        }
    }
}

// Sets each box whatever its field holds, unlike SiNoNulo, so that nothing stays from a
// professional shown before.
void frmPrestadorABM::LlenarPanelIndividual(Recordset &rs)
{
    auto texto = [&rs](const char *campo) { return rs.Fields(QLatin1String(campo)).Texto(); };
    txtIndApeyNom->setText(texto("d_apellidoynombre"));
    txtIndCalle->setText(texto("D_CALLE"));
    txtIndPuerta->setText(texto("D_PUERTA"));
    txtIndPiso->setText(texto("D_PISO"));
    txtIndDepto->setText(texto("D_DEPARTAMENTO"));
    // Postcode 1000 with locality "X" shows "1000 X". A NULL postcode empties the box, where
    // joining the parts would leave a lone blank.
    txtIndCugeo->setText(rs.Fields(QStringLiteral("Npostal")).IsNull()
                             ? QString()
                             : texto("Npostal") + QLatin1Char(' ') + texto("LOCALIDAD"));
    txtIndTelef->setText(texto("D_TELEFONO"));
    txtIndCuil->setText(texto("cuil"));
    txtIndMatriculaNac->setText(texto("n_matricula_nac"));
    txtIndMatriculaPro->setText(texto("n_matricula_prov"));
    txtIndTipoDni->setText(texto("id_tipo_documento"));
    TxtIndNroDoc->setText(texto("n_documento"));
    // Specialty 12 described as "X" shows "12-X"; without one the box is empty and not a bare "-".
    txtIndEspecialidad->setText(rs.Fields(QStringLiteral("id_especialidad")).IsNull()
                                    ? QString()
                                    : texto("id_especialidad") + QLatin1Char('-') + texto("DESCESP"));
}

// Works as LlenarPanelIndividual does, but RED names its columns otherwise: "calle" here,
// "D_CALLE" there.
void frmPrestadorABM::LlenarPanelRed(Recordset &rs)
{
    auto texto = [&rs](const char *campo) { return rs.Fields(QLatin1String(campo)).Texto(); };
    txtRedDescripcion->setText(texto("descripcion"));
    txtRedCalle->setText(texto("calle"));
    txtRedPuerta->setText(texto("puerta"));
    txtRedPiso->setText(texto("piso"));
    txtRedDepto->setText(texto("departamento"));
    txtRedCugeo->setText(rs.Fields(QStringLiteral("Npostal")).IsNull()
                             ? QString()
                             : texto("Npostal") + QLatin1Char(' ') + texto("LOCALIDAD"));
    txtRedTelef->setText(texto("telefono"));
    // Comes from the joined CUIT table, as RED itself holds only the C_CUIT key.
    txtRedCuit->setText(texto("D_NRO_CUIT"));
}

void frmPrestadorABM::AlDescargar()
{
    // Without this the next load would take over the old mode; empty, it becomes Nuevo in AlCargar
    // unless another is set first.
    strAccionPrestador.clear();
}

} // namespace vrd
