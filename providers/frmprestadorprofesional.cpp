/*
 * Edits one professional of the provider open in frmPrestadorABM: a new one is stored or an
 * existing one linked, and a linked one is changed or deactivated. AlCargar takes the action and
 * the keys from that record, disables it and fills the controls; AlDescargar gives it back.
 * cmdAceptar_Click validates and picks one of three saves by strAccion. Each save does its
 * database work in a lambda given to EjecutarGuardado, which reports through flags captured by
 * reference, and the method reads them afterwards to choose between a message, a reread of the
 * provider's tab and closing. Cerrada() is tested between those steps.
 */
#include "providers/frmprestadorprofesional.h"

#include "core/bajas.h"
#include "core/conexion.h"
#include "core/config.h"
#include "core/destinopendiente.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/referencias.h"
#include "core/registroleido.h"
#include "core/ui/cajatexto.h"
#include "core/ui/colores.h"
#include "core/ui/combo.h"
#include "core/ui/disposicion.h"
#include "core/ui/errorventana.h"
#include "core/ui/filtrotecla.h"
#include "core/ui/grilla.h"
#include "core/ui/medidas.h"
#include "core/ui/registroventana.h"
#include "core/ui/utilidades.h"
#include "core/validadores.h"
#include "core/valores.h"
#include "providers/bloquedomicilio.h"
#include "providers/datosprestador.h"
#include "providers/frmbuscarprofesional.h"
#include "providers/frmprestadorabm.h"
#include "providers/frmprestadoresbusqueda.h"
#include "providers/frmprofesionalabm.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace vrd {

namespace {

const QString kNombre = QStringLiteral("frmPrestadorProfesional");
const QString kTitulo = QStringLiteral("Profesional del Prestador");

// Fourteen values are bound, in the order in which FilaProfesional returns them, and the active
// flag is the constant 1. A column added here must take the same place in that list.
const QString kInsertarProfesional =
    QStringLiteral("INSERT INTO PROFESIONAL (C_PROFESIONAL, D_APELLIDOYNOMBRE, ID_ESPECIALIDAD, N_MATRICULA_NAC, "
                   "N_MATRICULA_PROV, ID_TIPO_DOCUMENTO, N_DOCUMENTO, CUIL, D_CALLE, D_PUERTA, D_PISO, "
                   "D_DEPARTAMENTO, NPOSTAL, D_TELEFONO, N_ACTIVO) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)");

// A new professional's key, taken last under the table's key lock, with the
// look-up by document again (a number that is no number belongs to none),
// which then sees what a save that held the lock before committed: the
// maximum, then the professional of that document if one was stored since.
// What runs under the key row (the insert and the link's, enlace) is made
// ready before it is asked for: one request each on the first save as on any
// later one.
QList<QVariantList> ClaveNuevaOPorDocumento(Conexion &conexion, bool esNumero, qlonglong documento, const QString &tipo,
                                            const QString &enlace)
{
    conexion.PrepararAntesDeLasClaves({kInsertarProfesional, enlace});
    // Read by the document's index alone: walked in key order for its first
    // row, a small table would have the locking read lock other professionals.
    QList<Conexion::LecturaBloqueada> lecturas{
        Conexion::LecturaMaximo(QStringLiteral("PROFESIONAL"), QStringLiteral("C_profesional"))};
    // The second read is added just for a numeric document, so the result has one or two entries:
    // 0 is the maximum key, 1 the professional of that document. The caller asks for entry 1 with
    // value(1), which is an empty list when there is no such entry.
    if (esNumero)
        lecturas.append({QStringLiteral("SELECT C_profesional FROM PROFESIONAL FORCE INDEX "
                                        "(IX_PROFESIONAL_DOCUMENTO) WHERE n_documento = ? AND id_tipo_documento = ? "
                                        "ORDER BY C_profesional LIMIT 1"),
                         {documento, tipo},
                         true});
    return conexion.BloquearClavesYLeer({QStringLiteral("PROFESIONAL")}, lecturas);
}

} // namespace

frmPrestadorProfesional::frmPrestadorProfesional()
{
    setObjectName(kNombre);
    setCaption(kTitulo);
    setBorde(Borde::Dialogo);
    auto *lblNombre = EtiquetaCampo(this, "Ap. y Nombre:", true);
    txtNombre = CajaCampo(this, "txtNombre", 60, kTeclaAlfanumerica, 4000);
    auto *lblMatricula = EtiquetaCampo(this, "Matrícula Nac:", true);
    txtMatriculaNac = CajaCampo(this, "txtMatriculaNac", 6, kTeclaNumeros, 900);
    auto *Label1 = EtiquetaCampo(this, "Matrícula Prov:", false);
    txtMatriculaPro = CajaCampo(this, "txtMatriculaPro", 6, kTeclaNumeros, 900);
    auto *lblRif = EtiquetaCampo(this, "CUIL:", false);
    txtRif = CajaCampo(this, "txtRif", 15, kTeclaNumerosGuion, 1600);
    auto *lblEspecialidad = EtiquetaCampo(this, "Especialidad:", true);
    cboEspecialidad = ListaCampo(this, "cboEspecialidad", 3000);
    auto *LblTipoDoc = EtiquetaCampo(this, "Tipo Documento:", true);
    CboTipoDoc = new Combo(this);
    CboTipoDoc->setObjectName(QStringLiteral("CboTipoDoc"));
    auto *LblNroDocumento = EtiquetaCampo(this, "Nro. Documento:", true);
    TxtNroDoc = CajaCampo(this, "TxtNroDoc", 15, kTeclaNumeros, 1600);
    chkActivo = new QCheckBox(QStringLiteral("Activo"), this);
    chkActivo->setObjectName(QStringLiteral("chkActivo"));
    chkActivo->setChecked(true);
    // Display only: no save in this window reads the tick. The insert writes 1 by itself and the
    // update leaves the flag out.
    chkActivo->setEnabled(false);
    FijarColorTexto(chkActivo, vbResaltado);

    frInstitucion = new QGroupBox(QStringLiteral(" Datos Generales "), this);
    domicilio = new BloqueDomicilio(frInstitucion);
    // These members point at the address block's own controls, so reading or disabling them here
    // acts on the block itself.
    txtCalle = domicilio->txtCalle;
    txtPuerta = domicilio->txtPuerta;
    txtPiso = domicilio->txtPiso;
    txtDepto = domicilio->txtDepto;
    TxtCuGeo = domicilio->TxtCuGeo;
    CmdBusca1 = domicilio->CmdBusca;
    txtTelefono = domicilio->txtTelefono;
    // The telephone of a professional here takes digits only.
    FiltrarTecla(txtTelefono, kTeclaNumeros);
    auto *gd = new QGridLayout(frInstitucion);
    domicilio->Ubicar(gd, 0, 3000);

    cmdAceptar = BotonComando(this, "cmdAceptar", "&Aceptar");
    cmdSeleccionar = BotonComando(this, "cmdSeleccionar", "&Seleccionar");
    cmdCerrar = BotonComando(this, "cmdCerrar", "Ce&rrar");
    setBotonPorDefecto(cmdAceptar);
    // Its Cerrar leaves without saving, as the other editors' Cancelar: Esc
    // presses it.
    setBotonCancelar(cmdCerrar);
    Image1 = BotonBorrarFormulario(this, QStringLiteral("Image1"));

    auto *g = new QGridLayout;
    g->addWidget(lblNombre, 0, 0);
    g->addWidget(txtNombre, 0, 1, 1, 3);
    g->addWidget(lblMatricula, 0, 4);
    g->addWidget(txtMatriculaNac, 0, 5);
    g->addWidget(lblEspecialidad, 1, 0);
    g->addWidget(cboEspecialidad, 1, 1, 1, 3);
    g->addWidget(Label1, 1, 4);
    g->addWidget(txtMatriculaPro, 1, 5);
    g->addWidget(LblTipoDoc, 2, 0);
    g->addWidget(CboTipoDoc, 2, 1);
    g->addWidget(LblNroDocumento, 2, 2);
    g->addWidget(TxtNroDoc, 2, 3);
    g->addWidget(lblRif, 2, 4);
    g->addWidget(txtRif, 2, 5);
    g->addWidget(chkActivo, 3, 0);
    TabPorFilas(g);
    auto *derecha = new QVBoxLayout;
    for (QPushButton *b : {cmdAceptar, cmdSeleccionar, cmdCerrar})
        derecha->addWidget(b);
    derecha->addWidget(Image1, 0, Qt::AlignHCenter);
    derecha->addStretch(1);
    auto *izquierda = new QVBoxLayout;
    izquierda->addLayout(g);
    izquierda->addWidget(frInstitucion);
    auto *capa = new QHBoxLayout(this);
    capa->addLayout(izquierda, 1);
    capa->addLayout(derecha);

    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdSeleccionar, &QPushButton::clicked, this, [this] { cmdSeleccionar_Click(); });
    connect(cmdCerrar, &QPushButton::clicked, this, [this] { cmdCerrar_Click(); });
    // Run through PasoVentana because clearing also reads both drop-down lists from the database
    // again.
    connect(Image1, &QToolButton::clicked, this, [this] {
        PasoVentana(
            this, [this] { LimpiaControles(); }, NombreObjeto);
    });
    connect(txtRif, &CajaTexto::LostFocus, this, [this] { txtRif_LostFocus(); });
}

// Looked up at each use instead of being kept, since the record may not be open; callers test for
// null before using it.
frmPrestadorABM *frmPrestadorProfesional::Prestador()
{
    return frmPrestadorABM::Abierto();
}

// The postcode that goes with the locality shown. A stored postcode that no locality row names is
// not here but in m_npostalGuardado.
QString frmPrestadorProfesional::Npostal() const
{
    return domicilio->strNpostal;
}

// Without an open provider record the action falls back to "Nuevo" and the provider key to 0. The
// action is taken here once, and the title, the validation and the choice of save all follow from
// it.
void frmPrestadorProfesional::AlCargar()
{
    NombreObjeto = kNombre;
    // Disabled while this window is open, so that the provider cannot change under it; AlDescargar
    // enables it again, also when the load below gives up and closes.
    if (frmPrestadorABM *f = Prestador())
        f->setEnabled(false);
    Centrar(9705, 4455, 420 + 420 + 400);
    PasoVentana(
        this,
        [this] {
            frmPrestadorABM *f = Prestador();
            strConexion = CadenaConexion();
            strAccion = f ? f->strAccionProf : QString();
            if (strAccion.isEmpty())
                strAccion = QStringLiteral("Nuevo");
            IntCodPrestadorAc = f ? f->intCodPrestadorABM : 0;
            setCaption(strAccion + QLatin1Char(' ') + kTitulo);
            // Both lists must be filled before LlenarFormulario, which selects the stored
            // speciality and document type by searching their entries.
            if (!ConstruirComboTipoDoc() || !ConstruirComboEspecialidad())
                return;
            if (strAccion == QLatin1String("Editar") || strAccion == QLatin1String("Eliminar")) {
                intCodProfesional = f ? f->intCodProfPrestador : 0;
                auto conexion = AbrirConexion(strConexion);
                Prestacion p;
                p.conConexion = conexion.get();
                // Joined with the link table so that a professional is read just when linked to
                // this provider. The link's own active flag is not tested, so a deactivated link
                // opens as well.
                if (!Seleccionar(p, QStringLiteral("PROFESIONAL P, REL_PROFESIONALESXPRESTADOR RPP"),
                                 QStringLiteral("P.*"),
                                 QStringLiteral("P.c_profesional=RPP.c_profesional AND RPP.c_prestador=? and "
                                                "RPP.C_profesional=?"),
                                 {IntCodPrestadorAc, intCodProfesional}))
                    return;
                // No such link: there is nothing to edit or remove, and the window closes after
                // letting go of its connection.
                if (p.regCampos->Eof()) {
                    conexion.reset();
                    cmdCerrar_Click();
                    return;
                }
                // The recordset is held on its own so that the connection can be released first;
                // LlenarFormulario opens another one for the locality.
                RecordsetPtr rs = p.regCampos;
                conexion.reset();
                // What the row held when read. AceptarEdicion compares the stored row with it
                // before writing, so it must be taken from the recordset and not from the
                // controls.
                m_leido = RegistroLeido::De(*rs, frmProfesionalABM::ColumnasMostradas());
                LlenarFormulario(*rs);
            }
            // Last, once the controls are filled: the professional to be removed is shown but
            // cannot be altered.
            if (strAccion == QLatin1String("Eliminar"))
                CancelarControles();
        },
        NombreObjeto);
}

// The entries are the type codes themselves, sorted by their description. The chosen text is
// written as ID_TIPO_DOCUMENTO and used in the look-up by document, so showing descriptions here
// would change what is stored. False means that the query failed and the list is empty.
bool frmPrestadorProfesional::ConstruirComboTipoDoc()
{
    CboTipoDoc->Clear();
    auto conexion = AbrirConexion(strConexion);
    Prestacion p;
    p.conConexion = conexion.get();
    if (!Seleccionar(p, QStringLiteral("TIPO_DOC AS TD"), QStringLiteral("TD.id_tipo_documento"), QString(), {},
                     QStringLiteral("TD.descripcion")))
        return false;
    for (Recordset &rs = *p.regCampos; !rs.Eof(); rs.MoveNext())
        CboTipoDoc->AddItem(rs.Fields(0).Texto().trimmed());
    return true;
}

// Lists the active specialities. A professional whose speciality was deactivated since finds no
// entry to select in LlenarFormulario, and ValidarDatosProfesional asks for one before the edit
// can be saved.
bool frmPrestadorProfesional::ConstruirComboEspecialidad()
{
    cboEspecialidad->Clear();
    auto conexion = AbrirConexion(strConexion);
    Prestacion p;
    p.conConexion = conexion.get();
    if (!Seleccionar(p, QStringLiteral("ESPECIALIDAD"),
                     QStringLiteral("id_especialidad,descripcion,id_especialidad as ES"),
                     QStringLiteral("ni_activo = 1"), {}, QStringLiteral("descripcion")))
        return false;
    for (Recordset &rs = *p.regCampos; !rs.Eof(); rs.MoveNext()) {
        // An entry reads description, " _ ", code: speciality 12 named PEDIATRIA shows as
        // "PEDIATRIA _ 12". The code is saved from the item data, not cut out of this text.
        cboEspecialidad->AddItem(rs.Fields(1).Texto().trimmed() + QStringLiteral(" _ ") +
                                 rs.Fields(2).Texto().trimmed());
        // NewIndex() is the place of the entry just added, so the code has to be attached before
        // the next AddItem.
        cboEspecialidad->setItemData(cboEspecialidad->NewIndex(), qint32(rs.Fields(0).Entero()));
    }
    return true;
}

void frmPrestadorProfesional::LlenarFormulario(const Recordset &rs)
{
    intCodProfesional = qint32(rs.Fields(QStringLiteral("c_profesional")).Entero());
    const std::pair<const char *, CajaTexto *> cajas[] = {{"d_apellidoynombre", txtNombre},
                                                          {"n_matricula_nac", txtMatriculaNac},
                                                          {"n_matricula_prov", txtMatriculaPro},
                                                          {"n_documento", TxtNroDoc},
                                                          {"cuil", txtRif},
                                                          {"D_CALLE", txtCalle},
                                                          {"D_PUERTA", txtPuerta},
                                                          {"D_PISO", txtPiso},
                                                          {"D_DEPARTAMENTO", txtDepto},
                                                          {"D_TELEFONO", txtTelefono}};
    // A null column leaves its box untouched instead of writing a text in it.
    for (const auto &[campo, caja] : cajas) {
        const Valor v = rs.Fields(QLatin1String(campo));
        if (!v.IsNull())
            caja->setText(v.Texto());
    }
    const qint32 especialidad = qint32(rs.Fields(QStringLiteral("id_especialidad")).Entero());
    // A null speciality selects nothing; the number read above is not used then, so it cannot
    // match an entry by accident.
    if (!rs.Fields(QStringLiteral("id_especialidad")).IsNull())
        for (int i = 0; i < cboEspecialidad->ListCount(); ++i)
            if (cboEspecialidad->ItemData(i) == especialidad) {
                cboEspecialidad->setListIndex(i);
                break;
            }
    const QString tipo = rs.Fields(QStringLiteral("id_tipo_documento")).Texto();
    for (int i = 0; i < CboTipoDoc->ListCount(); ++i)
        if (CboTipoDoc->List(i) == tipo) {
            CboTipoDoc->setListIndex(i);
            break;
        }
    // The stored postcode is kept even when no locality row names it: an
    // edit that picks no locality writes it back unchanged.
    m_npostalGuardado = rs.Fields(QStringLiteral("Npostal")).Texto().trimmed();
    // With no postcode stored there is no locality to look up.
    if (m_npostalGuardado.isEmpty())
        return;
    auto conexion = AbrirConexion(strConexion);
    Prestacion p;
    p.conConexion = conexion.get();
    if (Seleccionar(p, QStringLiteral("LOCALIDAD L"), QStringLiteral("L.Localidad, L.npostal"),
                    QStringLiteral("L.NPOSTAL=?"), {m_npostalGuardado}) &&
        !p.regCampos->Eof()) {
        // The locality's text and its postcode are set together, because FilaProfesional uses
        // strNpostal only while the locality box has text. When the look-up finds no row both stay
        // as they were and the stored postcode is written back instead.
        TxtCuGeo->setText(p.regCampos->Fields(0).Texto());
        domicilio->strNpostal = p.regCampos->Fields(1).Texto();
    }
}

// findChildren goes down through the group box, so the address boxes are cleared too. Filling the
// lists again drops what was selected in them; when the first query fails, the second is not
// tried.
void frmPrestadorProfesional::LimpiaControles()
{
    for (CajaTexto *c : findChildren<CajaTexto *>())
        c->clear();
    if (ConstruirComboTipoDoc())
        ConstruirComboEspecialidad();
}

// Locks the boxes and both lists but none of the buttons, so that Aceptar can still confirm the
// removal.
void frmPrestadorProfesional::CancelarControles()
{
    for (CajaTexto *c : findChildren<CajaTexto *>())
        c->setEnabled(false);
    CboTipoDoc->setEnabled(false);
    cboEspecialidad->setEnabled(false);
}

// Returns the first required field that is empty, named with its article so that cmdAceptar_Click
// can complete its sentence, as in "Debe ingresar la Calle", or an empty text when nothing is
// missing. The table's order is the order in which fields are asked for. A text of blanks counts
// as empty.
QString frmPrestadorProfesional::ValidarDatosProfesional()
{
    auto vacia = [](QWidget *w) {
        if (auto *c = qobject_cast<CajaTexto *>(w))
            return c->Text().trimmed().isEmpty();
        // The cast relies on the table below holding just CajaTexto and Combo controls; a control
        // of another class needs its own branch first.
        return static_cast<Combo *>(w)->Text().trimmed().isEmpty();
    };
    const std::pair<QWidget *, const char *> requeridos[] = {{txtNombre, "El nombre del Profesional"},
                                                             {txtMatriculaNac, "la Matrícula Nacional"},
                                                             {cboEspecialidad, "la Especialidad"},
                                                             {CboTipoDoc, "el Tipo de Documento"},
                                                             {TxtNroDoc, "el Número de Documento"},
                                                             {txtCalle, "la Calle"},
                                                             {txtPuerta, "la Puerta"}};
    for (const auto &[control, nombre] : requeridos)
        if (vacia(control)) {
            // A control that is hidden or disabled is not given the focus, yet its field is still
            // reported as missing.
            if (control->isEnabled() && control->isVisible())
                control->setFocus(Qt::OtherFocusReason);
            return QString::fromUtf8(nombre);
        }
    return QString();
}

// Drops a postcode left over from an earlier entry once the locality box is empty, except while a
// locality is still awaited. Editing and removing are left out because there the postcode belongs
// to the row that was read.
void frmPrestadorProfesional::AlActivar()
{
    if (!domicilio->EsperandoLocalidad() && TxtCuGeo->Text().isEmpty() && strAccion != QLatin1String("Editar") &&
        strAccion != QLatin1String("Eliminar"))
        domicilio->strNpostal.clear();
}

// The text ValidarCuit returns replaces the typed one. An empty box is skipped, as the CUIL is not
// required.
void frmPrestadorProfesional::txtRif_LostFocus()
{
    if (!txtRif->Text().isEmpty())
        txtRif->setText(ValidarCuit(txtRif->Text()));
}

// One row of PROFESIONAL as the insert and the update bind it, key first. The order is shared by
// both statements, so a value moved here would be written to the wrong column in each of them.
QVariantList frmPrestadorProfesional::FilaProfesional(qint32 clave) const
{
    const int i = cboEspecialidad->ListIndex();
    // No selection is stored as null, not as a code of 0.
    const QVariant especialidad = i >= 0 ? QVariant(cboEspecialidad->ItemData(i)) : QVariant();
    // Three cases. With a locality shown, its postcode goes in, or null if it has none. With the
    // box empty during an edit, the postcode read is kept: a stored 1406 that matched no locality
    // is written back as 1406. Otherwise the column is null.
    QVariant npostal;
    if (!TxtCuGeo->Text().trimmed().isEmpty())
        npostal = domicilio->strNpostal.isEmpty() ? QVariant() : QVariant(domicilio->strNpostal);
    else if (strAccion == QLatin1String("Editar") && !m_npostalGuardado.isEmpty())
        npostal = m_npostalGuardado;
    // The provincial number is optional, and an empty one is stored as null instead of an empty
    // text.
    const QString provincial = txtMatriculaPro->Text().trimmed();
    return {clave,
            txtNombre->Text(),
            especialidad,
            txtMatriculaNac->Text().trimmed(),
            provincial.isEmpty() ? QVariant() : QVariant(provincial),
            CboTipoDoc->ListIndex() >= 0 ? CboTipoDoc->Text() : QString(),
            TxtNroDoc->Text().trimmed(),
            txtRif->Text(),
            txtCalle->Text(),
            txtPuerta->Text(),
            txtPiso->Text(),
            txtDepto->Text(),
            npostal,
            txtTelefono->Text()};
}

// A removal skips the validation: its controls are locked, so a required field that was stored
// empty could not be filled in and would block it.
void frmPrestadorProfesional::cmdAceptar_Click()
{
    if (strAccion != QLatin1String("Eliminar")) {
        const QString falta = ValidarDatosProfesional();
        if (!falta.isEmpty()) {
            MsgBox(QStringLiteral("Debe ingresar ") + falta, vbOKOnly);
            return;
        }
    }
    if (strAccion == QLatin1String("Nuevo"))
        AceptarNuevo();
    else if (strAccion == QLatin1String("Editar"))
        AceptarEdicion();
    else if (strAccion == QLatin1String("Eliminar"))
        AceptarEliminacion();
}

// Ends in one of three ways that write: linking a professional found by document, linking one that
// appeared while the key lock was awaited, or inserting a new one and linking it. In each, clave
// holds the professional's key by the time the link is written. The values are read from the
// controls before the work starts.
void frmPrestadorProfesional::AceptarNuevo()
{
    const qint32 prestador = IntCodPrestadorAc;
    const QString tipo = CboTipoDoc->ListIndex() >= 0 ? CboTipoDoc->Text() : QString();
    bool esNumero = false;
    const qlonglong documento = TxtNroDoc->Text().trimmed().toLongLong(&esNumero);
    // The key is not known yet: 0 holds its place until the insert, where it is replaced.
    const QVariantList fila = FilaProfesional(0);
    bool ok = false;
    bool falloBusqueda = false;
    bool yaAsociado = false;
    qint32 clave = 0;
    // A link another writer (an import) stored after the check is told as
    // the check tells it.
    const AvisoClaveDuplicada duplicado({QStringLiteral("Ya se encuentra asociado ese profesional al Prestador")});
    PasoVentana(this, [&] {
        auto conexion = AbrirConexion(strConexion);
        ok = EjecutarGuardado(
            *conexion,
            [&] {
                // Set back inside the work, so that a repeated run would not inherit the outcome
                // of the one before.
                falloBusqueda = false;
                yaAsociado = false;
                // The professional by document (a number that is no number
                // belongs to none), first without a lock: one to create names
                // its speciality, document type and locality, held with the
                // provider before the key lock.
                bool encontrado = false;
                if (esNumero) {
                    Prestacion p;
                    p.conConexion = conexion.get();
                    // Ordered by key, so the lowest one is taken when several professionals share
                    // the document. The active flag is not part of the condition: a deactivated
                    // professional is found and linked too.
                    if (!Seleccionar(p, QStringLiteral("PROFESIONAL"), QStringLiteral("C_profesional"),
                                     QStringLiteral("n_documento= ? AND id_tipo_documento = ?"), {documento, tipo},
                                     QStringLiteral("C_profesional"))) {
                        falloBusqueda = true;
                        return false;
                    }
                    encontrado = !p.regCampos->Eof();
                    if (encontrado)
                        clave = qint32(p.regCampos->Fields(0).Entero());
                }
                QList<Referencia> referencias{Referencia::Prestador(prestador)};
                if (!encontrado)
                    referencias << ReferenciasProfesional(fila);
                if (!ExigirReferencias(*conexion, referencias, NombreObjeto))
                    return false;
                // Any link row for the pair counts as already associated, whether active or not,
                // since the flag is not in the condition.
                const QString enlazado = QStringLiteral("SELECT C_PROFESIONAL FROM REL_PROFESIONALESXPRESTADOR "
                                                        "WHERE C_prestador = ? AND C_profesional = ?");
                const QString insertarEnlace =
                    QStringLiteral("INSERT INTO REL_PROFESIONALESXPRESTADOR (C_PRESTADOR, C_PROFESIONAL, "
                                   "F_FECHA_RELACION, N_ACTIVO) VALUES (?, ?, ?, 1)");
                // A professional already stored is only linked and draws no
                // key: held in share mode by its key, still of this document,
                // with the link's row in one request, and no key row that
                // every new professional would wait for.
                if (encontrado) {
                    const qint32 hallado = clave;
                    const QList<QVariantList> leidas = conexion->LeerBloqueadas(
                        {{QStringLiteral("SELECT C_profesional FROM PROFESIONAL WHERE C_profesional = ? AND "
                                         "n_documento = ? AND id_tipo_documento = ?"),
                          {hallado, documento, tipo},
                          true},
                         {enlazado, {prestador, hallado}, false}});
                    // Given another document meanwhile, or gone: this one is
                    // a new professional after all, with what it names held.
                    encontrado = !leidas.value(0).isEmpty();
                    // Entry 0 is the professional, entry 1 the link. When both are there nothing
                    // is written: the false return ends the save and yaAsociado tells why.
                    if (encontrado && !leidas.value(1).isEmpty()) {
                        yaAsociado = true;
                        return false;
                    }
                    // The professional's own references were left out of the first call because it
                    // had been found; now that it must be inserted they are required as well.
                    if (!encontrado && !ExigirReferencias(*conexion, ReferenciasProfesional(fila), NombreObjeto))
                        return false;
                }
                if (!encontrado) {
                    const QList<QVariantList> leidas =
                        ClaveNuevaOPorDocumento(*conexion, esNumero, documento, tipo, insertarEnlace);
                    if (!leidas.value(1).isEmpty()) {
                        // Stored by another save since the look-up: linked.
                        clave = qint32(leidas[1].value(0).toLongLong());
                        // The professional turned up after the first look-up, so its link has not
                        // been checked yet. The pair is read here, locking, before the insert
                        // below.
                        const RecordsetPtr enlace =
                            conexion->Execute(enlazado + QStringLiteral(" FOR UPDATE"), {prestador, clave});
                        if (!enlace->Eof()) {
                            yaAsociado = true;
                            return false;
                        }
                    } else {
                        // The key comes from the maximum read under the key lock. Drawing it
                        // earlier would let two saves reach the same key.
                        clave = ClaveTrasMaximo(leidas.value(0).value(0), QStringLiteral("C_PROFESIONAL"));
                        QVariantList valores = fila;
                        valores[0] = clave;
                        conexion->Ejecutar(kInsertarProfesional, valores);
                    }
                }
                // Shared by all the paths that get this far. The relation's date is the
                // workstation's current date.
                conexion->Ejecutar(insertarEnlace, {prestador, clave, QDate::currentDate()});
                return true;
            },
            NombreObjeto, RegistroDeVentana(this, {QStringLiteral("Nuevo"), prestador}, OrigenRegistro::Nuevo));
    });
    if (Cerrada())
        return;
    if (!ok && GuardadoSinFila()) {
        // The provider or a code went meanwhile (the runner told it): the tab
        // shows what is stored now.
        frmPrestadorABM::ReleerPestanaYCerrar(*this, &frmPrestadorABM::ConstruirGrillaProfesional,
                                              [this] { cmdCerrar_Click(); });
        return;
    }
    // The work also returns false for this case and the next, so both are told apart before the
    // plain test of ok.
    if (yaAsociado) {
        MsgBox(QStringLiteral("Ya se encuentra asociado ese profesional al Prestador"), vbOKOnly);
        return;
    }
    // Nothing is known about the document when the look-up itself failed, so the window closes
    // instead of offering another try.
    if (falloBusqueda) {
        cmdCerrar_Click();
        return;
    }
    if (!ok)
        return;
    // Unlike an edit, a successful entry keeps the window open: the controls are cleared and the
    // focus returns to the name for the next professional.
    intCodProfesional = clave;
    PasoVentana(
        this, [this] { LimpiaControles(); }, NombreObjeto);
    if (Cerrada())
        return;
    chkActivo->setChecked(true);
    if (txtNombre->isEnabled())
        txtNombre->setFocus(Qt::OtherFocusReason);
    // Rereads the provider's tab so that the new link shows, then brings this window to the front
    // again if it is still open.
    frmPrestadorABM::ReleerPestana(&frmPrestadorABM::ConstruirGrillaProfesional);
    if (!Cerrada())
        Activar();
}

void frmPrestadorProfesional::AceptarEdicion()
{
    const qint32 clave = intCodProfesional;
    // The key appears twice in the update: as the first value, which sets C_PROFESIONAL to itself,
    // and once more at the end for the WHERE. That makes 15 values for 15 question marks.
    const QVariantList fila = FilaProfesional(clave);
    bool ok = false;
    bool modificado = false;
    bool eliminado = false;
    // This editor also edits a professional deleted before it was read; one
    // read active and deactivated since was deleted at another workstation.
    const QString activo =
        m_leido.valor(QStringLiteral("N_ACTIVO")).toLongLong() == 1 ? QStringLiteral("N_ACTIVO") : QString();
    PasoVentana(this, [&] {
        auto conexion = AbrirConexion(strConexion);
        ok = EjecutarGuardado(
            *conexion,
            [&] {
                // Still as this window read it? The update writes every
                // column the window shows.
                modificado = false;
                eliminado = false;
                // Must come before the update, which would otherwise overwrite another user's
                // change. The two flags it fills outlive the work and choose the message
                // afterwards.
                if (!RegistroComoLeido(VerificarRegistro(*conexion, QStringLiteral("PROFESIONAL"),
                                                         {QStringLiteral("C_profesional")}, {clave}, m_leido,
                                                         NombreObjeto, activo),
                                       &modificado, &eliminado))
                    return false;
                if (!ExigirReferencias(*conexion, ReferenciasProfesional(fila, m_leido), NombreObjeto))
                    return false;
                // The active flag stays as stored: only the professionals
                // list's Rehabilitar brings a deactivated professional back.
                conexion->Ejecutar(QStringLiteral("UPDATE PROFESIONAL SET C_PROFESIONAL = ?, D_APELLIDOYNOMBRE = ?, "
                                                  "ID_ESPECIALIDAD = ?, N_MATRICULA_NAC = ?, N_MATRICULA_PROV = ?, "
                                                  "ID_TIPO_DOCUMENTO = ?, N_DOCUMENTO = ?, CUIL = ?, D_CALLE = ?, "
                                                  "D_PUERTA = ?, D_PISO = ?, D_DEPARTAMENTO = ?, NPOSTAL = ?, "
                                                  "D_TELEFONO = ? WHERE C_profesional = ?"),
                                   QVariantList(fila) << clave);
                return true;
            },
            NombreObjeto, RegistroDeVentana(this, {QStringLiteral("Editar"), clave}));
    });
    if (Cerrada())
        return;
    // Handled before the other failures: what the save relied on is gone, so the tab is reread and
    // the window closes.
    if (!ok && GuardadoSinFila()) {
        frmPrestadorABM::ReleerPestanaYCerrar(*this, &frmPrestadorABM::ConstruirGrillaProfesional,
                                              [this] { cmdCerrar_Click(); });
        return;
    }
    // After a change by someone else, or another failure, the window stays open with what was
    // typed.
    if (AvisarCambioAjeno(modificado, eliminado) || !ok)
        return;
    chkActivo->setChecked(true);
    frmPrestadorABM::ReleerPestanaYCerrar(*this, &frmPrestadorABM::ConstruirGrillaProfesional,
                                          [this] { cmdCerrar_Click(); });
}

// Removes nothing physically: the link and the professional are both set inactive. The second
// update goes by the professional's key alone, so the professional becomes inactive for any other
// provider linked to it, while those links keep their own flag.
void frmPrestadorProfesional::AceptarEliminacion()
{
    const qint32 clave = intCodProfesional;
    const qint32 prestador = IntCodPrestadorAc;
    const QString registro = RegistroDeBorrado(this, QStringLiteral("REL_PROFESIONALESXPRESTADOR"),
                                               {QStringLiteral("Eliminar"), prestador, clave});
    bool ok = false;
    bool confirmada = false;
    PasoVentana(this, [&] {
        // Asked before the save's connection is opened, so no save is under way while the question
        // waits for an answer.
        confirmada = ConfirmarBorrado(strConexion, NombreObjeto, registro, [&] {
            return ConfirmarEliminacion(QStringLiteral("El Profesional"), txtNombre->Text().trimmed()) == vbYes;
        });
        if (!confirmada)
            return;
        auto conexion = AbrirConexion(strConexion);
        ok = EjecutarGuardado(
            *conexion,
            [&] {
                frmPrestadorABM::FilasDelPrestador(prestador);
                // The condition on n_activo makes the count tell what this save changed. With the
                // link active and the professional already inactive the counts are 1 and 0, and
                // the removal stands; 0 and 0 leads to the check below.
                const qint64 enlaces =
                    conexion->Ejecutar(QStringLiteral("UPDATE rel_profesionalesxprestador SET n_activo=0 where "
                                                      "n_activo='1' AND c_profesional=? AND c_prestador=?"),
                                       {clave, prestador});
                const qint64 profesionales =
                    conexion->Ejecutar(QStringLiteral("UPDATE profesional SET n_activo=0 where n_activo='1' AND "
                                                      "c_profesional=?"),
                                       {clave});
                // Both removed first at another workstation: nothing was
                // written, and the clerk is told so (or that it is gone).
                if (enlaces + profesionales == 0)
                    return BloquearParaBaja(*conexion, QStringLiteral("PROFESIONAL"), {QStringLiteral("c_profesional")},
                                            {clave}, NombreObjeto, QStringLiteral("n_activo"));
                return true;
            },
            NombreObjeto, registro);
    });
    // An answer other than yes leaves the window as it was.
    if (Cerrada() || !confirmada)
        return;
    if (!ok && GuardadoAvisado()) {
        frmPrestadorABM::ReleerPestanaYCerrar(*this, &frmPrestadorABM::ConstruirGrillaProfesional,
                                              [this] { cmdCerrar_Click(); });
        return;
    }
    if (!ok)
        return;
    PasoVentana(
        this, [this] { LimpiaControles(); }, NombreObjeto);
    if (Cerrada())
        return;
    chkActivo->setChecked(true);
    frmPrestadorABM::ReleerPestanaYCerrar(*this, &frmPrestadorABM::ConstruirGrillaProfesional,
                                          [this] { cmdCerrar_Click(); });
}

// The picker is shown with this window as its owner, and just when it has loaded.
void frmPrestadorProfesional::cmdSeleccionar_Click()
{
    PasoVentana(
        this,
        [this] {
            auto &picker = Formulario<frmBuscarProfesional>();
            if (picker.Cargar())
                picker.Show(this);
        },
        NombreObjeto);
}

// The picker belongs to this window, so it is unloaded first. AlDescargar makes the same check for
// closings that do not pass through here, such as the close box.
void frmPrestadorProfesional::cmdCerrar_Click()
{
    if (frmBuscarProfesional *picker = FormularioExistente<frmBuscarProfesional>())
        if (!picker->Cerrada())
            picker->Unload();
    Unload();
}

// Undoes what AlCargar did to the provider record, however the window is closed. A picker already
// closed by cmdCerrar_Click is skipped by the Cerrada() test.
void frmPrestadorProfesional::AlDescargar()
{
    if (frmBuscarProfesional *picker = FormularioExistente<frmBuscarProfesional>())
        if (!picker->Cerrada())
            picker->Unload();
    frmPrestadorABM *f = Prestador();
    if (!f)
        return;
    // In Qt a child disabled by itself stays disabled when its parent is enabled, so the button
    // and the grid are enabled separately.
    f->setEnabled(true);
    f->cmdNuevoProfesional->setEnabled(true);
    f->flgProfesional->setEnabled(true);
    f->PrestadorId = 0;
}

} // namespace vrd
