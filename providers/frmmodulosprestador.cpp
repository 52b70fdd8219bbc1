/*
 * Links a provider to nomenclator modules, and moves one of its links to another module. On
 * loading, the window disables the open provider record and copies from it the action, the
 * provider and the module being edited. Accepting checks the choice, stores it inside one guarded
 * save and notes the outcome in local flags, which are turned into messages only when the save is
 * over. A finished save has the record rebuild its modules grid and then closes this window.
 * Unloading enables the record again, so each way out has to pass through it.
 */
#include "providers/frmmodulosprestador.h"

#include "core/conexion.h"
#include "core/config.h"
#include "core/errores.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/referencias.h"
#include "core/registroleido.h"
#include "core/ui/combo.h"
#include "core/ui/errorventana.h"
#include "core/ui/grilla.h"
#include "core/ui/medidas.h"
#include "core/ui/registroventana.h"
#include "core/valores.h"
#include "providers/frmprestadorabm.h"
#include "providers/frmprestadoresbusqueda.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QPushButton>

namespace vrd {

namespace {

// Serves as the window's object name and also as the name handed to the reference check and to the
// save.
const QString kNombre = QStringLiteral("frmModulosPrestador");
// Set alone at first; AlCargar puts the action before it, as in "Nuevo Módulo Prestador".
const QString kTitulo = QStringLiteral("Módulo Prestador");

} // namespace

// Only builds the controls. The list and the values taken from the record wait for AlCargar, when
// the connection string is known.
frmModulosPrestador::frmModulosPrestador()
{
    setObjectName(kNombre);
    setCaption(kTitulo);
    setBorde(Borde::Dialogo);
    fraTipoPresta = new QGroupBox(QStringLiteral("Módulo Nomenclador"), this);
    cboModulo = ListaCampo(fraTipoPresta, "cboModulo", 6000);
    chkActivo = new QCheckBox(QStringLiteral("Act&ivo"), fraTipoPresta);
    chkActivo->setObjectName(QStringLiteral("chkActivo"));
    // Ticked and locked: the box shows the link's state and cannot be changed by a click.
    // cmdAceptar_Click reads it as a flag and stores nothing while it is unticked, so a new link
    // needs it to start ticked.
    chkActivo->setChecked(true);
    chkActivo->setEnabled(false);
    cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    for (QPushButton *b : {cmdAceptar, cmdCancelar}) {
        b->setAutoDefault(false);
        b->setMinimumSize(Px(1245), Px(345));
    }
    setBotonPorDefecto(cmdAceptar);
    setBotonCancelar(cmdCancelar);
    auto *h = new QHBoxLayout(fraTipoPresta);
    h->addWidget(cboModulo, 1);
    h->addWidget(chkActivo);
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdCancelar);
    auto *capa = new QVBoxLayout(this);
    capa->addWidget(fraTipoPresta);
    capa->addLayout(botones);

    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
}

// Looked up at each use rather than kept, because the record can close while this window is open.
// It may return null, so callers test it before using it.
frmPrestadorABM *frmModulosPrestador::Prestador()
{
    return frmPrestadorABM::Abierto();
}

void frmModulosPrestador::AlCargar()
{
    // The record waits disabled so that its tab cannot change under the edit; AlDescargar enables
    // it again.
    if (frmPrestadorABM *f = Prestador())
        f->setEnabled(false);
    Centrar(9735, 2310, 420 + 420 + 400, 200, 100);
    PasoVentana(this, [this] {
        frmPrestadorABM *f = Prestador();
        // No record, or a record with no action set, counts as "Nuevo".
        strAccion = f ? f->strAccionModulos : QString();
        if (strAccion.isEmpty())
            strAccion = QStringLiteral("Nuevo");
        strConexion = CadenaConexion();
        intCodPrestadorABM = f ? f->intCodPrestadorABM : 0;
        intCodModuloABM = f ? f->intCodModulosPrestador : 0;
        setCaption(strAccion + QLatin1Char(' ') + kTitulo);
        // Open by default; the edit branch below locks it again for a link that is not active.
        HabilitarComboModulo(true);
        if (!CargarComboModulo())
            return;
        // The link's module is found by its id, not by its position: for module 7 the entry whose
        // item data is 7 is chosen. The list holds active modules only, so a link to an inactive
        // module matches no entry and the selection is left alone.
        if (strAccion == QLatin1String("Editar")) {
            for (int i = 0; i < cboModulo->ListCount(); ++i)
                if (cboModulo->ItemData(i) == intCodModuloABM) {
                    cboModulo->setListIndex(i);
                    break;
                }
            // A link that is not active is shown but not editable: the list is locked here, and
            // the unticked box makes Aceptar do nothing.
            chkActivo->setChecked(f && f->intActivo == 1);
            if (!chkActivo->isChecked())
                HabilitarComboModulo(false);
        }
    });
}

// Returns false only when the query fails. The id is selected twice so that column 0 can go to the
// item data and column 1 to the text; id 12 reads as "12 _ " followed by the module's name.
bool frmModulosPrestador::CargarComboModulo()
{
    auto conexion = AbrirConexion(strConexion);
    Prestacion p;
    p.conConexion = conexion.get();
    if (!Seleccionar(p, QStringLiteral("MODULO_NOMENCLADOR"),
                     QStringLiteral("ID_MODULO_NOMEN,ID_MODULO_NOMEN, VCH_NOMBRE_MODULO"),
                     QStringLiteral("NI_ACTIVO=1"), {}, QStringLiteral("ID_MODULO_NOMEN ")))
        return false;
    // The old entries go only when there are rows to replace them; an empty result keeps the list
    // as it was and still counts as success.
    if (!p.regCampos->Eof())
        cboModulo->Clear();
    for (Recordset &rs = *p.regCampos; !rs.Eof(); rs.MoveNext()) {
        cboModulo->AddItem(rs.Fields(1).Texto().trimmed() + QStringLiteral(" _ ") + rs.Fields(2).Texto().trimmed());
        // NewIndex is the entry just added, so this must directly follow AddItem. The id kept here
        // is the value that is saved later.
        cboModulo->setItemData(cboModulo->NewIndex(), qint32(rs.Fields(0).Entero()));
    }
    return true;
}

// Leaves the active box unticked, the state in which Aceptar does nothing; a caller that goes on
// using the window has to tick it again.
void frmModulosPrestador::LimpiaControles()
{
    if (cboModulo->ListCount() > 0)
        cboModulo->setListIndex(-1);
    chkActivo->setChecked(false);
}

void frmModulosPrestador::HabilitarComboModulo(bool habilitar)
{
    cboModulo->setEnabled(habilitar);
}

// Returns an empty string when a module is chosen, otherwise the words that complete "Debe
// completar ". The focus moves to the list only if the list can take it.
QString frmModulosPrestador::ValidarDatosModulo()
{
    if (cboModulo->ListIndex() >= 0)
        return QString();
    if (cboModulo->isEnabled() && cboModulo->isVisible())
        cboModulo->setFocus(Qt::OtherFocusReason);
    return QStringLiteral("el Módulo del Prestador");
}

// Checks the choice, stores the link inside the guarded save, then answers each outcome in turn.
// Refusals that the clerk can correct leave the window open; the other outcomes close it.
void frmModulosPrestador::cmdAceptar_Click()
{
    if (!chkActivo->isChecked())
        return;
    const QString falta = ValidarDatosModulo();
    if (!falta.isEmpty()) {
        MsgBox(QStringLiteral("Debe completar ") + falta, vbOKOnly);
        return;
    }
    // From here the field holds the chosen module; the one the link had before is taken from the
    // record just below.
    intCodModuloABM = cboModulo->ItemData(cboModulo->ListIndex());
    frmPrestadorABM *f = Prestador();
    const qint32 prestador = intCodPrestadorABM;
    const qint32 modulo = intCodModuloABM;
    // The module the stored link has now, which together with the provider finds the row on an
    // edit. It stays apart from modulo because the edit may change that very column.
    const qint32 anterior = f ? f->intCodigo : 0;
    const bool nuevo = strAccion == QLatin1String("Nuevo");
    // Set inside the save and read after it, so that no message box waits for the clerk while rows
    // are locked.
    bool ok = false;
    bool deBaja = false;
    bool movido = false;
    QString rechazo;
    int estilo = vbOKOnly;
    PasoVentana(this, [&] {
        auto conexion = AbrirConexion(strConexion);
        ok = EjecutarGuardado(
            *conexion,
            [&] {
                // The save can be tried again, so each run forgets what an earlier one found.
                rechazo.clear();
                deBaja = false;
                movido = false;
                // The edited link, still as it was read? Another workstation
                // may have deactivated or moved it; the update would bring it
                // back, or change nothing and pass for saved. A link is never
                // deleted outright: one that is gone was moved to another
                // module, a change of what this window shows.
                if (!nuevo) {
                    // FOR UPDATE holds the row until the transaction ends, so the state checked
                    // here is still true when the UPDATE below runs.
                    const RecordsetPtr guardado = conexion->Execute(
                        QStringLiteral("SELECT N_ACTIVO FROM REL_MODULOSXPRESTADOR WHERE ID_MODULO_NOMEN = ? AND "
                                       "C_PRESTADOR = ? FOR UPDATE"),
                        {anterior, prestador});
                    if (guardado->Eof()) {
                        movido = true;
                        return false;
                    }
                    if (guardado->Fields(0).Entero() != 1) {
                        deBaja = true;
                        return false;
                    }
                }
                // The provider and the module the link names, held as they are.
                if (!ExigirReferencias(*conexion, {Referencia::Prestador(prestador), Referencia::Modulo(modulo)},
                                       kNombre))
                    return false;
                Prestacion p;
                p.conConexion = conexion.get();
                // Any stored link of the provider to the chosen module, active
                // or not, but the edited one itself.
                const QString condicion = nuevo ? QStringLiteral("ID_MODULO_NOMEN= ? AND C_PRESTADOR = ? ")
                                                : QStringLiteral("ID_MODULO_NOMEN= ? AND C_PRESTADOR = ? AND "
                                                                 "ID_MODULO_NOMEN <> ?");
                // Moving provider 50 from module 3 to 7 binds 7, 50, 3 and finds any stored 7/50
                // link. Saving it again with module 3 binds 3, 50, 3, which excludes its own row,
                // so the link does not clash with itself.
                QVariantList valores{modulo, prestador};
                if (!nuevo)
                    valores << anterior;
                p.strTabla = QStringLiteral("REL_MODULOSXPRESTADOR");
                p.strCamposTabla = QStringLiteral("ID_MODULO_NOMEN");
                p.strCondicion = condicion;
                p.parametros = valores;
                // A locking read: a link another workstation is saving right
                // now is waited for and then found; the key stops the rest.
                if (!p.SeleccionBloqueada())
                    return false;
                // Shared by the two ways a repeated pair is noticed: the read just made and the
                // duplicate key error of the write.
                auto rechazar = [&] {
                    if (nuevo) {
                        rechazo = QStringLiteral("Ya existe una relación entre el Módulo y el Prestador "
                                                 "seleccionados.") +
                                  QStringLiteral(" Verifique por Favor");
                        estilo = vbInformation;
                    } else {
                        rechazo = QStringLiteral("Ya existe una relación entre el Módulo y el Prestador Modificados");
                    }
                };
                if (!p.regCampos->Eof()) {
                    rechazar();
                    return false;
                }
                try {
                    if (nuevo) {
                        conexion->Ejecutar(QStringLiteral("INSERT INTO REL_MODULOSXPRESTADOR (C_PRESTADOR, "
                                                          "ID_MODULO_NOMEN, F_FECHA_RELACION, N_ACTIVO) "
                                                          "VALUES (?, ?, ?, 1)"),
                                           {prestador, modulo, QDate::currentDate()});
                    } else {
                        // SET writes the new module while WHERE still looks for the old one:
                        // moving provider 50 from module 3 to 7 binds 50, 7, 3, 50.
                        conexion->Ejecutar(QStringLiteral("UPDATE REL_MODULOSXPRESTADOR SET C_PRESTADOR = ?, "
                                                          "ID_MODULO_NOMEN = ?, F_FECHA_RELACION = NULL, N_ACTIVO = 1 "
                                                          "WHERE ID_MODULO_NOMEN= ? AND C_PRESTADOR = ?"),
                                           {prestador, modulo, anterior, prestador});
                    }
                } catch (const ErrorVrd &e) {
                    // A pair stored by another workstation after the read is refused like one that
                    // was found by it. Other errors go on to the save's own handling.
                    if (!EsClaveDuplicada(e.codigoNativo))
                        throw;
                    rechazar();
                    return false;
                }
                return true;
            },
            kNombre,
            RegistroDeVentana(this, {strAccion, prestador, anterior}, OrigenDe(strAccion == QLatin1String("Nuevo"))));
    });
    // The window may have been closed during the step; its controls are then left alone.
    if (Cerrada())
        return;
    if (!ok && GuardadoSinFila()) {
        // The provider or the module went meanwhile (the runner told it): the
        // tab shows the links as they now are.
        frmPrestadorABM::ReleerPestanaYCerrar(*this, &frmPrestadorABM::ConstruirGrillaModulo,
                                              [this] { cmdCancelar_Click(); });
        return;
    }
    if (deBaja || movido) {
        // Deactivated links are read-only here, and a moved one is no longer
        // the row this window shows: the tab shows the links as they now are.
        MsgBox(deBaja ? MensajeRegistroEliminado() : MensajeRegistroModificado(), vbInformation);
        frmPrestadorABM::ReleerPestanaYCerrar(*this, &frmPrestadorABM::ConstruirGrillaModulo,
                                              [this] { cmdCancelar_Click(); });
        return;
    }
    // The window stays open with the choice in place, so that another module can be picked.
    if (!rechazo.isEmpty()) {
        MsgBox(rechazo, estilo);
        return;
    }
    // Nothing stored for a cause that passes (the clerk said Cancelar to
    // trying again): what was typed stays for the next Aceptar.
    if (!ok && GuardadoPorReintentar())
        return;
    // The grid is rebuilt before this window closes, and that work may itself close it, hence the
    // second test.
    if (ok) {
        frmPrestadorABM::ReleerPestana(&frmPrestadorABM::ConstruirGrillaModulo);
        if (Cerrada())
            return;
        LimpiaControles();
        chkActivo->setChecked(true);
        // Set before closing, because AlDescargar reads it to put the focus on the tab's Nuevo
        // after an edit.
        m_editado = !nuevo;
    }
    // Reached after a successful save, and also after a failure that none of the cases above took.
    cmdCancelar_Click();
}

void frmModulosPrestador::cmdCancelar_Click()
{
    // Taken before Unload and held in a QPointer, which turns null if the record is destroyed
    // meanwhile.
    QPointer<frmPrestadorABM> f = Prestador();
    Unload();
    if (f && !f->Cerrada())
        for (QPushButton *b : {f->cmdEditarModulos, f->cmdEliminarModulos, f->cmdNuevoModulos})
            b->setEnabled(true);
}

// Gives the record back. If it has already closed there is nothing to restore.
void frmModulosPrestador::AlDescargar()
{
    frmPrestadorABM *f = Prestador();
    if (!f)
        return;
    f->flgModulos->setEnabled(true);
    // An action left here would be taken up by the next opening of this window.
    f->strAccionModulos.clear();
    f->update();
    // The record is enabled before the focus is set below: a button inside a disabled window
    // cannot take the focus.
    f->setEnabled(true);
    for (QPushButton *b : {f->cmdEditarModulos, f->cmdEliminarModulos, f->cmdNuevoModulos})
        b->setEnabled(true);
    if (m_editado && f->cmdNuevoModulos->isVisible())
        f->cmdNuevoModulos->setFocus(Qt::OtherFocusReason);
}

} // namespace vrd
