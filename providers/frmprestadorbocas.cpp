/*
 * Edits one point of care of the provider whose window is open, as a dialog that keeps that window
 * disabled meanwhile. On loading it copies mode, provider key and row key from the provider
 * window, fills the branch list, then shows the stored row and keeps a snapshot of the columns it
 * read. Accept checks the required fields, builds one list of values and has it inserted or
 * updated inside the save runner, where the row is locked and compared with the snapshot first.
 * The save reports through flags why nothing was stored, and these decide whether the editor stays
 * open or closes. Closing goes through the cancel handler, also after a successful save, and gives
 * the provider window back.
 */
#include "providers/frmprestadorbocas.h"

#include "core/conexion.h"
#include "core/config.h"
#include "core/errores.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/textonulo.h"
#include "core/ui/cajatexto.h"
#include "core/ui/colores.h"
#include "core/ui/combo.h"
#include "core/ui/errorventana.h"
#include "core/ui/filtrotecla.h"
#include "core/ui/foco.h"
#include "core/ui/grilla.h"
#include "core/ui/medidas.h"
#include "core/ui/registroventana.h"
#include "core/valores.h"
#include "providers/bloquedomicilio.h"
#include "providers/frmprestadorabm.h"
#include "providers/frmprestadoresbusqueda.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace vrd {

namespace {

const QString kNombre = QStringLiteral("frmPrestadorBocas");
// Shown alone when an edit finds its code repeated, and followed by kVerifique for a new row; the
// leading space of kVerifique separates the two sentences.
const QString kYaExiste = QStringLiteral("Ya existe una Boca de Atenciòn con ese Còdigo.");
const QString kVerifique = QStringLiteral(" Verifique por Favor");

} // namespace

// Builds the controls once, empty and for an active row; nothing here reads the provider window or
// the database, which is left to AlCargar.
frmPrestadorBocas::frmPrestadorBocas()
{
    setObjectName(kNombre);
    setCaption(QStringLiteral("Bocas de Atención de un Prestador"));
    setBorde(Borde::Dialogo);
    frPrincipal = new QGroupBox(this);
    auto *lblId = new QLabel(QStringLiteral("Id.Boca At.:"), frPrincipal);
    MarcarEtiqueta(lblId, true);
    txtIdBoca = new CajaTexto(frPrincipal);
    txtIdBoca->setObjectName(QStringLiteral("txtIdBoca"));
    // Nine digits at most, so the largest code that can be typed, 999999999, still fits the 32-bit
    // keys of the provider window.
    txtIdBoca->setMaxLength(9);
    FiltrarTecla(txtIdBoca, kTeclaNumeros);
    auto *lblUgl = new QLabel(QStringLiteral("UGL:"), frPrincipal);
    MarcarEtiqueta(lblUgl, true);
    cboUGL = ListaCampo(frPrincipal, "cboUGL", 2800);
    domicilio = new BloqueDomicilio(frPrincipal);
    // These members point at the address block's own boxes, so both names reach one widget. The
    // postcode has no box: it stays in domicilio->strNpostal, while TxtCuGeo shows only the
    // locality's name.
    txtCalle = domicilio->txtCalle;
    txtPuerta = domicilio->txtPuerta;
    txtPiso = domicilio->txtPiso;
    txtDepto = domicilio->txtDepto;
    TxtCuGeo = domicilio->TxtCuGeo;
    CmdBusca1 = domicilio->CmdBusca;
    txtTelefono = domicilio->txtTelefono;
    chkActivo = new QCheckBox(QStringLiteral("Act&ivo"), frPrincipal);
    chkActivo->setObjectName(QStringLiteral("chkActivo"));
    chkActivo->setChecked(true);
    // The clerk can't change this box: it only shows the stored state, which LlenarFormulario
    // sets. Accept does nothing while it is unchecked.
    chkActivo->setEnabled(false);
    cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), frPrincipal);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), frPrincipal);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    for (QPushButton *b : {cmdAceptar, cmdCancelar}) {
        b->setAutoDefault(false);
        b->setMinimumSize(Px(1245), Px(345));
    }
    setBotonPorDefecto(cmdAceptar);
    setBotonCancelar(cmdCancelar);

    auto *g = new QGridLayout(frPrincipal);
    g->addWidget(lblId, 0, 0);
    g->addWidget(txtIdBoca, 0, 1);
    g->addWidget(lblUgl, 0, 2);
    g->addWidget(cboUGL, 0, 3, 1, 3);
    domicilio->Ubicar(g, 1, 2800);
    auto *abajo = new QHBoxLayout;
    abajo->addWidget(chkActivo);
    abajo->addStretch(1);
    abajo->addWidget(cmdAceptar);
    abajo->addWidget(cmdCancelar);
    g->addLayout(abajo, 4, 0, 1, 6);
    auto *capa = new QVBoxLayout(this);
    capa->addWidget(frPrincipal);

    connect(txtIdBoca, &CajaTexto::LostFocus, this, [this] { txtIdBoca_LostFocus(); });
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
}

// Asks for the open provider window at each use instead of keeping a pointer, which could outlive
// it. The answer may be null, so callers test it.
frmPrestadorABM *frmPrestadorBocas::Prestador()
{
    return frmPrestadorABM::Abierto();
}

QString frmPrestadorBocas::Npostal() const
{
    return domicilio->strNpostal;
}

// Takes its parameters from the provider window, so that window must have its mode and keys set
// before this one loads.
void frmPrestadorBocas::AlCargar()
{
    if (frmPrestadorABM *f = Prestador())
        f->setEnabled(false);
    Centrar(8400, 3720, 420 + 420 + 400, 200, 100);
    PasoVentana(this, [this] {
        frmPrestadorABM *f = Prestador();
        strAccion = f ? f->strAccionBocas : QString();
        // A missing mode, or no provider window at all, opens the editor for a new row.
        if (strAccion.isEmpty())
            strAccion = QStringLiteral("Nuevo");
        strConexion = CadenaConexion();
        intCodPrestadorABM = f ? f->intCodPrestadorABM : 0;
        intCodBocaABM = f ? f->intCodBocasPrestador : 0;
        setCaption(strAccion + QLatin1Char(' ') + QStringLiteral("Bocas de Atención de un Prestador"));
        // Enable everything first, then lock the code for an edit: HabilitarDatosBoca also covers
        // txtIdBoca, so the opposite order would unlock the key of a stored row.
        HabilitarDatosBoca(true);
        if (strAccion == QLatin1String("Editar"))
            txtIdBoca->setEnabled(false);
        // The list must be filled before the row is shown, because LlenarFormulario looks for the
        // row's branch among its items.
        if (!CargarComboUGL())
            return;
        if (strAccion != QLatin1String("Nuevo")) {
            // The key the row was opened with, used by the save to find the row whatever the code
            // box holds.
            m_codigoEditado = intCodBocaABM;
            auto conexion = AbrirConexion(strConexion);
            Prestacion p;
            p.conConexion = conexion.get();
            if (Seleccionar(p, QStringLiteral("BOCA_ATENCION"), QStringLiteral("*"),
                            QStringLiteral("C_PRESTADOR = ? AND C_BOCA_ATENCION=?"),
                            {intCodPrestadorABM, intCodBocaABM}) &&
                !p.regCampos->Eof()) {
                // The recordset is held on its own so that this connection can be released before
                // LlenarFormulario, which opens another one to look up the locality.
                RecordsetPtr rs = p.regCampos;
                conexion.reset();
                LlenarFormulario(*rs);
            }
        }
        // Runs after the row is shown, since only then does chkActivo hold the stored state. A
        // deactivated row is displayed with its data boxes locked.
        if (strAccion == QLatin1String("Editar") && !chkActivo->isChecked())
            HabilitarDatosBoca(false);
    });
}

// Lists the active branches as code, separator and description, with the code as item data: code 7
// described as NORTE becomes "7 _ NORTE" with data 7. LlenarFormulario cuts the text at that same
// separator, so the two must change together. Returns false only when the query fails; with no
// active branch it returns true.
bool frmPrestadorBocas::CargarComboUGL()
{
    auto conexion = AbrirConexion(strConexion);
    Prestacion p;
    p.conConexion = conexion.get();
    if (!Seleccionar(p, QStringLiteral("SUCURSAL"), QStringLiteral("ID_SUCURSAL, ID_SUCURSAL,DESCRIPCION"),
                     QStringLiteral("NI_ACTIVO=1"), {}, QStringLiteral("ID_SUCURSAL")))
        return false;
    if (!p.regCampos->Eof())
        cboUGL->Clear();
    for (Recordset &rs = *p.regCampos; !rs.Eof(); rs.MoveNext()) {
        cboUGL->AddItem(rs.Fields(1).Texto().trimmed() + QStringLiteral(" _ ") + rs.Fields(2).Texto().trimmed());
        // NewIndex is the item just added, so the data has to be set before the next AddItem.
        cboUGL->setItemData(cboUGL->NewIndex(), qint32(rs.Fields(0).Entero()));
    }
    return true;
}

void frmPrestadorBocas::LlenarFormulario(const Recordset &rs)
{
    // A null column leaves its box as it was, which is empty on a freshly opened window.
    auto copiar = [&rs](const char *campo, CajaTexto *caja) {
        const Valor v = rs.Fields(QLatin1String(campo));
        if (!v.IsNull())
            caja->setText(v.Texto());
    };
    // Snapshot of the columns an edit can change. ActualizarBoca compares it with the stored row
    // before writing, so a new editable column belongs here too, or another workstation's change
    // to it would be overwritten unnoticed.
    m_leido =
        RegistroLeido::De(rs, {QStringLiteral("ID_SUCURSAL"), QStringLiteral("D_CALLE"), QStringLiteral("D_PUERTA"),
                               QStringLiteral("D_PISO"), QStringLiteral("D_DEPARTAMENTO"), QStringLiteral("NPOSTAL"),
                               QStringLiteral("D_TELEFONO")});
    copiar("c_boca_atencion", txtIdBoca);
    if (const Valor v = rs.Fields(QStringLiteral("n_activo")); !v.IsNull())
        chkActivo->setChecked(v.Entero() == 1);
    copiar("D_CALLE", txtCalle);
    copiar("D_PUERTA", txtPuerta);
    copiar("D_PISO", txtPiso);
    copiar("D_DEPARTAMENTO", txtDepto);
    copiar("D_TELEFONO", txtTelefono);
    const QString sucursal = rs.Fields(QStringLiteral("id_sucursal")).Texto().trimmed();
    // Chooses the item whose text before the first separator is the stored code: "7 _ NORTE" gives
    // "7". A branch no longer active is not in the list, so this loop chooses nothing, and
    // ValidarDatosBoca asks for a branch while none is chosen.
    for (int i = 0; i < cboUGL->ListCount(); ++i)
        if (cboUGL->List(i).section(QStringLiteral(" _ "), 0, 0) == sucursal) {
            cboUGL->setListIndex(i);
            break;
        }
    // The stored postcode stays the point of care's even when no locality row
    // names it: an edit that picks no locality keeps it.
    m_npostalGuardado = rs.Fields(QStringLiteral("Npostal")).Texto().trimmed();
    if (m_npostalGuardado.isEmpty())
        return;
    auto conexion = AbrirConexion(strConexion);
    Prestacion p;
    p.conConexion = conexion.get();
    // Fills the box and the block's postcode only when the locality exists. Otherwise both stay as
    // they were and m_npostalGuardado alone carries the stored postcode to the save.
    if (Seleccionar(p, QStringLiteral("LOCALIDAD L"), QStringLiteral("L.localidad, L.npostal"),
                    QStringLiteral("L.NPOSTAL=?"), {m_npostalGuardado}) &&
        !p.regCampos->Eof()) {
        TxtCuGeo->setText(p.regCampos->Fields(0).Texto());
        domicilio->strNpostal = p.regCampos->Fields(1).Texto();
    }
}

// Switches the code box along with the data, so a caller that enables an edit must lock the code
// again afterwards.
void frmPrestadorBocas::HabilitarDatosBoca(bool habilitar)
{
    for (QWidget *w :
         std::initializer_list<QWidget *>{cboUGL, txtCalle, txtDepto, txtIdBoca, txtPiso, txtTelefono, txtPuerta})
        w->setEnabled(habilitar);
}

// Returns the name of the first missing field, ready to follow "Debe completar ", and puts the
// focus there; an empty string means complete. Floor, department, telephone and locality are not
// required.
QString frmPrestadorBocas::ValidarDatosBoca()
{
    auto nombrar = [](QWidget *c, const char *nombre) {
        // Focus moves only to a control that can take it; the name is returned either way.
        if (c->isEnabled() && c->isVisible())
            c->setFocus(Qt::OtherFocusReason);
        return QString::fromUtf8(nombre);
    };
    if (txtCalle->Text().trimmed().isEmpty())
        return nombrar(txtCalle, "la Calle");
    if (txtIdBoca->Text().trimmed().isEmpty())
        return nombrar(txtIdBoca, "el identificador de la Boca");
    if (txtPuerta->Text().trimmed().isEmpty())
        return nombrar(txtPuerta, "la Puerta");
    if (cboUGL->ListIndex() < 0)
        return nombrar(cboUGL, "la Sucursal");
    return QString();
}

// On a new row with no locality shown, drops a postcode left in the block, so that none is kept
// without its name on screen. While the block is waiting for a locality the postcode is left
// alone.
void frmPrestadorBocas::AlActivar()
{
    if (!domicilio->EsperandoLocalidad() && TxtCuGeo->Text().isEmpty() && strAccion == QLatin1String("Nuevo"))
        domicilio->strNpostal.clear();
}

// Early warning of a code this provider already uses; the same code under another provider is
// accepted. It takes no lock, so InsertarBoca checks again when saving. An edit skips it, because
// its code box is disabled.
void frmPrestadorBocas::txtIdBoca_LostFocus()
{
    const QString codigo = txtIdBoca->Text().trimmed();
    if (codigo.isEmpty() || !txtIdBoca->isEnabled())
        return;
    bool existe = false;
    // Starts as a failure so that a step ending before the query answers is not taken for a free
    // code.
    bool fallo = true;
    PasoVentana(this, [&] {
        auto conexion = AbrirConexion(strConexion);
        Prestacion p;
        p.conConexion = conexion.get();
        fallo = !Seleccionar(p, QStringLiteral("BOCA_ATENCION"), QStringLiteral("C_BOCA_ATENCION"),
                             QStringLiteral("C_BOCA_ATENCION= ? AND C_PRESTADOR = ?"),
                             {codigo.toLongLong(), intCodPrestadorABM});
        existe = !fallo && !p.regCampos->Eof();
    });
    // The window may have been closed during the step; its controls must not be touched then.
    if (Cerrada())
        return;
    if (fallo) {
        // Without an answer from the database the editor closes rather than go on with an
        // unchecked code.
        cmdCancelar_Click();
        return;
    }
    if (existe) {
        MsgBox(kYaExiste + kVerifique, vbInformation);
        Foco(txtIdBoca);
    }
}

// Validates, gathers the values, saves, then acts on the outcome. The tests after the save run
// from the specific causes to the general one, since several of them come with ok false and the
// last step closes the editor.
void frmPrestadorBocas::cmdAceptar_Click()
{
    if (!chkActivo->isChecked())
        return;
    const QString falta = ValidarDatosBoca();
    if (!falta.isEmpty()) {
        MsgBox(QStringLiteral("Debe completar ") + falta, vbOKOnly);
        return;
    }
    const QString codigo = txtIdBoca->Text().trimmed();
    const qint32 ugl = cboUGL->ItemData(cboUGL->ListIndex());
    // Three outcomes: a locality shown with its postcode saves that postcode; an edit with the box
    // empty keeps the stored one, so a stored 1900 that no locality names is written back as 1900;
    // anything else saves null.
    QVariant npostal;
    if (!TxtCuGeo->Text().trimmed().isEmpty() && !domicilio->strNpostal.isEmpty())
        npostal = domicilio->strNpostal;
    else if (strAccion == QLatin1String("Editar") && TxtCuGeo->Text().trimmed().isEmpty() &&
             !m_npostalGuardado.isEmpty())
        npostal = m_npostalGuardado;
    // The order is that of the columns in both the INSERT and the UPDATE, and Referencias reads
    // positions 0, 2 and 7, so a change here must be made in all of them. The final 1 is N_ACTIVO:
    // only active rows are saved.
    const QVariantList fila{intCodPrestadorABM,
                            strAccion == QLatin1String("Nuevo") ? QVariant(codigo.toLongLong())
                                                                : QVariant(m_codigoEditado),
                            ugl,
                            txtCalle->Text().trimmed(),
                            txtPuerta->Text().trimmed(),
                            TextoEnBlancoNulo(txtPiso->Text(), Recorte::Recortado),
                            TextoEnBlancoNulo(txtDepto->Text(), Recorte::Recortado),
                            npostal,
                            TextoEnBlancoNulo(txtTelefono->Text(), Recorte::Recortado),
                            1};
    bool duplicado = false;
    bool deBaja = false;
    bool modificado = false;
    const bool ok = GuardarBoca(strAccion == QLatin1String("Nuevo"), codigo, fila, &duplicado, &deBaja, &modificado);
    if (Cerrada())
        return;
    if (!ok && GuardadoSinFila()) {
        // The provider or a code the point of care names went meanwhile (the
        // runner told it): the tab shows what is stored now.
        frmPrestadorABM::ReleerPestanaYCerrar(*this, &frmPrestadorABM::ConstruirGrillaBocas,
                                              [this] { cmdCancelar_Click(); });
        return;
    }
    // Nothing was written; the editor stays open with what was typed.
    if (modificado) {
        MsgBox(MensajeRegistroModificado(), vbInformation);
        return;
    }
    if (deBaja) {
        // Deactivated rows are read-only here: the tab shows it as it now is.
        MsgBox(MensajeRegistroEliminado(), vbInformation);
        frmPrestadorABM::ReleerPestanaYCerrar(*this, &frmPrestadorABM::ConstruirGrillaBocas,
                                              [this] { cmdCancelar_Click(); });
        return;
    }
    // For a new row the code is taken; for an edit, GuardarBoca found more than one row with its
    // key. The editor stays open in both cases.
    if (duplicado) {
        MsgBox(strAccion == QLatin1String("Nuevo") ? kYaExiste + kVerifique : kYaExiste,
               strAccion == QLatin1String("Nuevo") ? vbInformation : vbOKOnly);
        return;
    }
    // Nothing stored for a cause that passes (the clerk said Cancelar to
    // trying again): what was typed stays for the next Aceptar.
    if (!ok && GuardadoPorReintentar())
        return;
    // The tab is read again only after a stored row, and before closing. That refresh may itself
    // close this editor, hence the test that follows. Other failures also end here, closing
    // without a refresh.
    if (ok)
        frmPrestadorABM::ReleerPestana(&frmPrestadorABM::ConstruirGrillaBocas);
    if (!Cerrada())
        cmdCancelar_Click();
}

// Returns true only when the save went through; the flags tell why it did not. With all of them
// false, the step failed or the runner gave up.
bool frmPrestadorBocas::GuardarBoca(bool nuevo, const QString &codigo, const QVariantList &fila, bool *duplicado,
                                    bool *deBaja, bool *modificado)
{
    bool ok = false;
    PasoVentana(this, [&] {
        auto conexion = AbrirConexion(strConexion);
        if (!nuevo) {
            Prestacion p;
            p.conConexion = conexion.get();
            p.strTabla = QStringLiteral("BOCA_ATENCION");
            // Counts the rows under the edited key before saving: a negative count is a failed
            // query, two or more is a duplicate. Zero goes on, and ActualizarBoca then reports the
            // missing row through deBaja.
            const qint32 n = p.CantRegistrosC(QStringLiteral("C_BOCA_ATENCION= ? AND C_PRESTADOR = ?"),
                                              {m_codigoEditado, intCodPrestadorABM});
            if (n < 0)
                return;
            if (n > 1) {
                *duplicado = true;
                return;
            }
        }
        // The body returns false to refuse the save after setting its flag, so a refusal is told
        // apart from an error, which arrives as an exception.
        ok = EjecutarGuardado(
            *conexion,
            [&] {
                return nuevo ? InsertarBoca(*conexion, codigo, fila, duplicado)
                             : ActualizarBoca(*conexion, fila, deBaja, modificado);
            },
            kNombre, RegistroDeVentana(this, {nuevo, codigo}, OrigenDe(nuevo)));
    });
    return ok;
}

QList<Referencia> frmPrestadorBocas::Referencias(const QVariantList &fila, const RegistroLeido &leido)
{
    // The provider, then the branch office and the locality the row names;
    // an edit checks the codes it changes.
    return {Referencia::Prestador(fila.value(0)),
            Referencia::Codigo(QStringLiteral("SUCURSAL"), QStringLiteral("ID_SUCURSAL"), fila.value(2))
                .SalvoLeido(leido.valor(QStringLiteral("ID_SUCURSAL"))),
            Referencia::Codigo(QStringLiteral("LOCALIDAD"), QStringLiteral("NPOSTAL"), fila.value(7),
                               QStringLiteral("ni_activo"))
                .SalvoLeido(leido.valor(QStringLiteral("NPOSTAL")))};
}

// Checks the referenced rows first, then the code, then inserts. A false return with duplicado
// still false means a reference or the locking read failed.
bool frmPrestadorBocas::InsertarBoca(Conexion &conexion, const QString &codigo, const QVariantList &fila,
                                     bool *duplicado)
{
    *duplicado = false;
    if (!ExigirReferencias(conexion, Referencias(fila), kNombre))
        return false;
    Prestacion p;
    p.conConexion = &conexion;
    p.strTabla = QStringLiteral("BOCA_ATENCION");
    p.strCampoCodigo = QStringLiteral("C_BOCA_ATENCION");
    p.strCamposTabla = QStringLiteral("C_BOCA_ATENCION");
    p.strCondicion = QStringLiteral("C_BOCA_ATENCION= ? AND C_PRESTADOR = ?");
    p.parametros = {codigo.toLongLong(), intCodPrestadorABM};
    // A locking read: a code another workstation is saving right now is
    // waited for and then found.
    if (!p.SeleccionBloqueada())
        return false;
    if (!p.regCampos->Eof()) {
        *duplicado = true;
        return false;
    }
    // Catches only the duplicate key and turns it into the same answer as the check above; other
    // errors go on to the save runner.
    try {
        conexion.Ejecutar(QStringLiteral("INSERT INTO BOCA_ATENCION (C_PRESTADOR, C_BOCA_ATENCION, "
                                         "ID_SUCURSAL, D_CALLE, D_PUERTA, D_PISO, D_DEPARTAMENTO, "
                                         "NPOSTAL, D_TELEFONO, N_ACTIVO) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          fila);
    } catch (const ErrorVrd &e) {
        // The key stops the second of two saves of one code.
        if (!EsClaveDuplicada(e.codigoNativo))
            throw;
        *duplicado = true;
        return false;
    }
    return true;
}

// Locks the row before checking it, so that nobody can change it between the checks and the
// update. The order is active, unchanged, references, write, and the first check that fails leaves
// the row untouched.
bool frmPrestadorBocas::ActualizarBoca(Conexion &conexion, const QVariantList &fila, bool *deBaja, bool *modificado)
{
    // Still active? Another workstation may have deactivated the row since
    // it was read; the update would bring it back.
    *deBaja = false;
    *modificado = false;
    const RecordsetPtr guardada = conexion.Execute(
        QStringLiteral("SELECT N_ACTIVO FROM BOCA_ATENCION WHERE C_BOCA_ATENCION = ? AND C_PRESTADOR = ? "
                       "FOR UPDATE"),
        {m_codigoEditado, intCodPrestadorABM});
    // A row that is gone and one that is deactivated get the same answer, since neither can be
    // edited any more.
    if (guardada->Eof() || guardada->Fields(0).Entero() != 1) {
        *deBaja = true;
        return false;
    }
    // Still as this window read it? The update writes every column it shows.
    if (!RegistroComoLeido(VerificarRegistro(conexion, QStringLiteral("BOCA_ATENCION"),
                                             {QStringLiteral("C_BOCA_ATENCION"), QStringLiteral("C_PRESTADOR")},
                                             {m_codigoEditado, intCodPrestadorABM}, m_leido, kNombre),
                           modificado, deBaja))
        return false;
    if (!ExigirReferencias(conexion, Referencias(fila, m_leido), kNombre))
        return false;
    // Twelve marks: the ten values of fila and the two of the key. An edit builds fila with the
    // key it was opened with, so setting the key columns leaves them unchanged.
    conexion.Ejecutar(QStringLiteral("UPDATE BOCA_ATENCION SET C_PRESTADOR = ?, C_BOCA_ATENCION = ?, "
                                     "ID_SUCURSAL = ?, D_CALLE = ?, D_PUERTA = ?, D_PISO = ?, "
                                     "D_DEPARTAMENTO = ?, NPOSTAL = ?, D_TELEFONO = ?, N_ACTIVO = ? "
                                     "WHERE C_BOCA_ATENCION = ? AND C_PRESTADOR = ?"),
                      QVariantList(fila) << m_codigoEditado << intCodPrestadorABM);
    return true;
}

void frmPrestadorBocas::cmdCancelar_Click()
{
    // Taken before Unload, after which only this local pointer is used and no member of the
    // editor. QPointer turns null if the provider window is destroyed meanwhile.
    QPointer<frmPrestadorABM> f = Prestador();
    Unload();
    if (f && !f->Cerrada())
        for (QPushButton *b : {f->cmdEditarBocas, f->cmdEliminarBocas, f->cmdNuevoBocas})
            b->setEnabled(true);
}

// Undoes what AlCargar did to the provider window, and clears the mode so that an old one is not
// taken up by the next opening. With the provider window already gone there is nothing to restore.
void frmPrestadorBocas::AlDescargar()
{
    frmPrestadorABM *f = Prestador();
    if (!f)
        return;
    f->flgBocas->setEnabled(true);
    f->strAccionBocas.clear();
    f->update();
    f->setEnabled(true);
}

} // namespace vrd
