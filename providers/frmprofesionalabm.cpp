/*
 * Creates, edits or deactivates one row of PROFESIONAL, according to the mode text in strAccion.
 * Loading sets the mode to Nuevo, fills the two lists and applies the rights; LeerProfesional then
 * fills the boxes for a stored row and keeps what it read in m_leido. Accept validates unless the
 * mode is Eliminar, then goes to Guardar or GuardarBaja, which both write through GuardarEnPaso.
 * An edit is checked against m_leido before it is written, so the read has to come first. After an
 * edit or a deactivation RefrescarLista rebuilds the professionals list if it is open, while a new
 * record leaves the window empty for the next one.
 */
#include "providers/frmprofesionalabm.h"

#include "core/config.h"
#include "core/destinopendiente.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/registroleido.h"
#include "core/ui/cajatexto.h"
#include "core/ui/cargacombo.h"
#include "core/ui/colores.h"
#include "core/ui/combo.h"
#include "core/ui/errorventana.h"
#include "core/ui/filtrotecla.h"
#include "core/ui/medidas.h"
#include "core/ui/registroventana.h"
#include "core/ui/tablascodigo.h"
#include "core/ui/utilidades.h"
#include "core/validadores.h"
#include "core/valores.h"
#include "providers/bloquedomicilio.h"
#include "providers/datosprestador.h"
#include "providers/frmprestadorabm.h"
#include "providers/frmprestadoresbusqueda.h"
#include "providers/frmprofesional.h"
#include "security/funciones.h"
#include "security/permisos.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <optional>

namespace vrd {

// These are the columns LeerProfesional reads into m_leido, which Guardar later hands to
// VerificarRegistro. The order differs from that of Valores, which starts with the key and has no
// N_ACTIVO: the document type is at index 4 here and at index 5 there, so the two lists must not
// be paired by position.
QStringList frmProfesionalABM::ColumnasMostradas()
{
    return {QStringLiteral("D_APELLIDOYNOMBRE"),
            QStringLiteral("ID_ESPECIALIDAD"),
            QStringLiteral("N_MATRICULA_NAC"),
            QStringLiteral("N_MATRICULA_PROV"),
            QStringLiteral("ID_TIPO_DOCUMENTO"),
            QStringLiteral("N_DOCUMENTO"),
            QStringLiteral("CUIL"),
            QStringLiteral("D_CALLE"),
            QStringLiteral("D_PUERTA"),
            QStringLiteral("D_PISO"),
            QStringLiteral("D_DEPARTAMENTO"),
            QStringLiteral("NPOSTAL"),
            QStringLiteral("D_TELEFONO"),
            QStringLiteral("N_ACTIVO")};
}

// Builds the boxes, lays them out and connects the buttons; nothing is read from the database
// until AlCargar. The labels made along the way are placed in the grid beside their boxes.
frmProfesionalABM::frmProfesionalABM()
{
    setCaption(QStringLiteral("Profesionales"));
    auto *lblNombre = EtiquetaCampo(this, "Ap. y Nombre:", true);
    txtNombre = CajaCampo(this, "txtNombre", 60, kTeclaAlfanumerica, 4000);
    auto *lblMatNac = EtiquetaCampo(this, "Matrícula Nac:", true);
    txtMatriculaNac = CajaCampo(this, "txtMatriculaNac", 6, kTeclaNumeros, 900);
    auto *lblMatPro = EtiquetaCampo(this, "Matrícula Prov:", false);
    txtMatriculaPro = CajaCampo(this, "txtMatriculaPro", 6, kTeclaNumeros, 900);
    auto *lblRif = EtiquetaCampo(this, "CUIL:", false);
    txtRif = CajaCampo(this, "txtRif", 15, kTeclaNumerosGuion, 1600);
    auto *lblEsp = EtiquetaCampo(this, "Especialidad:", true);
    cboEspecialidad = ListaCampo(this, "cboEspecialidad", 3000);
    auto *lblTipo = EtiquetaCampo(this, "Tipo Documento:", true);
    CboTipoDoc = ListaCampo(this, "CboTipoDoc", 1000);
    auto *lblDoc = EtiquetaCampo(this, "Nro. Documento:", true);
    TxtNroDoc = CajaCampo(this, "TxtNroDoc", 15, kTeclaNumeros, 1600);
    fraGenerales = new QGroupBox(QStringLiteral(" Datos Generales "), this);
    domicilio = new BloqueDomicilio(fraGenerales);
    // The address boxes belong to the block; these members are second pointers to the same
    // widgets, so the rest of the window can use them directly. The postal code has no box and
    // stays in domicilio->strNpostal.
    txtCalle = domicilio->txtCalle;
    txtPuerta = domicilio->txtPuerta;
    txtPiso = domicilio->txtPiso;
    txtDepto = domicilio->txtDepto;
    TxtCuGeo = domicilio->TxtCuGeo;
    CmdBusca1 = domicilio->CmdBusca;
    txtTelefono = domicilio->txtTelefono;
    auto *gg = new QGridLayout(fraGenerales);
    domicilio->Ubicar(gg, 0, 3000);
    chkActivo = new QCheckBox(QStringLiteral("Act&ivo"), this);
    chkActivo->setObjectName(QStringLiteral("chkActivo"));
    // Ticked from the start because cmdAceptar_Click does nothing while it is unticked.
    chkActivo->setChecked(true);
    chkActivo->setEnabled(false);
    MarcarEtiqueta(chkActivo, true);
    cmdAceptar = BotonComando(this, "cmdAceptar", "&Aceptar", "1");
    cmdBuscar = BotonComando(this, "cmdBuscar", "&Buscar", "4");
    cmdCerrar = BotonComando(this, "cmdCerrar", "Ce&rrar", nullptr);
    setBotonPorDefecto(cmdAceptar);
    Image1 = BotonBorrarFormulario(this, QStringLiteral("Image1"), false);

    auto *datos = new QGridLayout;
    datos->addWidget(lblNombre, 0, 0);
    datos->addWidget(txtNombre, 0, 1, 1, 3);
    datos->addWidget(chkActivo, 0, 4);
    datos->addWidget(lblMatNac, 1, 0);
    datos->addWidget(txtMatriculaNac, 1, 1);
    datos->addWidget(lblMatPro, 1, 2);
    datos->addWidget(txtMatriculaPro, 1, 3);
    datos->addWidget(lblRif, 2, 0);
    datos->addWidget(txtRif, 2, 1);
    datos->addWidget(lblEsp, 2, 2);
    datos->addWidget(cboEspecialidad, 2, 3, 1, 2);
    datos->addWidget(lblTipo, 3, 0);
    datos->addWidget(CboTipoDoc, 3, 1);
    datos->addWidget(lblDoc, 3, 2);
    datos->addWidget(TxtNroDoc, 3, 3);
    auto *izquierda = new QVBoxLayout;
    izquierda->addLayout(datos);
    izquierda->addWidget(fraGenerales);
    auto *derecha = new QVBoxLayout;
    for (QPushButton *b : {cmdAceptar, cmdBuscar, cmdCerrar})
        derecha->addWidget(b);
    derecha->addWidget(Image1, 0, Qt::AlignHCenter);
    derecha->addStretch(1);
    auto *capa = new QHBoxLayout(this);
    capa->setContentsMargins(Px(120), Px(60), Px(120), Px(120));
    capa->addLayout(izquierda, 1);
    capa->addLayout(derecha);

    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdBuscar, &QPushButton::clicked, this, [this] { cmdBuscar_Click(); });
    connect(cmdCerrar, &QPushButton::clicked, this, [this] { cmdCerrar_Click(); });
    connect(Image1, &QToolButton::clicked, this, [this] { LimpiaControles(); });
    connect(txtRif, &CajaTexto::LostFocus, this, [this] { txtRif_LostFocus(); });
}

// The code behind the locality shown in TxtCuGeo, which itself holds only the name.
QString frmProfesionalABM::Npostal() const
{
    return domicilio->strNpostal;
}

void frmProfesionalABM::AlCargar()
{
    QuitarBotonCerrar(this);
    setBotonCerrar(cmdCerrar);
    // Set before the step below, which receives the name as an argument.
    NombreObjeto = QStringLiteral("frmProfesionalABM");
    Centrar(9705, 4440, 420 + 420 + 400);
    PasoVentana(
        this,
        [this] {
            strConexion = CadenaConexion();
            // The window starts as a new record; a caller that wants another mode has to set it
            // after loading, or this line would overwrite it.
            strAccion = QStringLiteral("Nuevo");
            setCaption(QStringLiteral("Nuevo Profesionales"));
            // Either list failing ends the load here, before the rights are read, so strAcciones
            // is not filled by this load.
            if (!CargarComboTipoDoc(CboTipoDoc))
                return;
            if (!ConstruirComboEspecialidad())
                return;
            intCodFuncion = funcion::Profesionales;
            strAcciones = CargarPermisos(this, intCodFuncion, strConexion);
            // Opened from the list (again, after a save closed it): the list is
            // there already, as when it opened this one the first time. Shut
            // after the rights, which give Buscar back to whoever may search.
            if (const frmProfesional *lista = FormularioExistente<frmProfesional>(); lista && !lista->Cerrada())
                cmdBuscar->setEnabled(false);
        },
        NombreObjeto);
}

// Returns true only when the query succeeded and the list was filled. The result is set to false
// again inside the step, so it describes the latest run of the body.
bool frmProfesionalABM::ConstruirComboEspecialidad()
{
    bool hecho = false;
    PasoVentana(
        this,
        [&] {
            hecho = false;
            cboEspecialidad->Clear();
            auto conexion = AbrirConexion(strConexion);
            Prestacion p;
            p.conConexion = conexion.get();
            // Active specialities only, by description. LeerProfesional finds an item by its
            // ItemData and Valores cuts the id out of its text, so both rely on how the list is
            // filled here.
            if (!Seleccionar(p, QStringLiteral("ESPECIALIDAD"),
                             QStringLiteral("id_especialidad,descripcion,id_especialidad as ES"),
                             QStringLiteral("ni_activo = 1"), {}, QStringLiteral("descripcion")))
                return;
            CargarCombo(p.regCampos, cboEspecialidad);
            hecho = true;
        },
        NombreObjeto);
    return hecho;
}

// Empties the boxes and leaves both lists with nothing chosen, including the widgets nested in the
// group box, as findChildren searches all levels. The Activo tick and m_leido stay as they are.
// strNpostal is not reset here either, but Valores ignores it while TxtCuGeo is blank.
void frmProfesionalABM::LimpiaControles()
{
    for (CajaTexto *c : findChildren<CajaTexto *>())
        c->clear();
    for (Combo *c : findChildren<Combo *>())
        c->setListIndex(-1);
}

// Locks the text boxes and lists only; the Activo tick, the locality button and the command
// buttons keep their state. HabilitarControles(true) unlocks what this locks.
void frmProfesionalABM::CancelarControles()
{
    for (CajaTexto *c : findChildren<CajaTexto *>())
        c->setEnabled(false);
    for (Combo *c : findChildren<Combo *>())
        c->setEnabled(false);
}

// Covers chkActivo as well, so a caller that wants the tick locked must disable it afterwards, as
// VolverANuevo does.
void frmProfesionalABM::HabilitarControles(bool habilitar)
{
    for (QWidget *w : std::initializer_list<QWidget *>{txtNombre, txtMatriculaNac, txtMatriculaPro, txtTelefono,
                                                       txtCalle, txtPuerta, txtPiso, txtDepto, TxtCuGeo, txtRif,
                                                       TxtNroDoc, CboTipoDoc, cboEspecialidad, CmdBusca1, chkActivo})
        w->setEnabled(habilitar);
}

// Fills the locality alone: cuGeo is compared with NPOSTAL, the name goes to the box and the code
// to the address block. When the query fails or finds no row both keep their earlier content,
// which is why LeerProfesional empties them before calling.
void frmProfesionalABM::LlenarFormulario(const QString &cuGeo)
{
    PasoVentana(
        this,
        [&] {
            auto conexion = AbrirConexion(strConexion);
            Prestacion p;
            p.conConexion = conexion.get();
            if (!Seleccionar(p, QStringLiteral("LOCALIDAD L"), QStringLiteral("L.npostal, L.localidad"),
                             QStringLiteral("L.NPOSTAL = ?"), {cuGeo}) ||
                p.regCampos->Eof())
                return;
            TxtCuGeo->setText(p.regCampos->Fields(1).Texto());
            domicilio->strNpostal = p.regCampos->Fields(0).Texto();
        },
        NombreObjeto);
}

// Reads the row of intCodProfesional and shows it. False means the read failed or the window
// closed. True with m_leido empty means there is no such row, and the boxes are then left
// untouched, so a caller has to look at m_leido to tell the two apart.
bool frmProfesionalABM::LeerProfesional()
{
    // Dropped first, so that a failed read cannot leave the previous professional as the basis of
    // a later comparison.
    m_leido = {};
    // Stays set when the step fails before the read answers.
    bool fallo = true;
    std::optional<RegistroLeido> fila;
    PasoVentana(
        this,
        [&] {
            auto conexion = AbrirConexion(strConexion);
            fila = LeerRegistro(*conexion, QStringLiteral("PROFESIONAL"), {QStringLiteral("C_profesional")},
                                {intCodProfesional}, ColumnasMostradas(), &fallo);
        },
        NombreObjeto);
    if (fallo || Cerrada())
        return false;
    if (!fila)
        return true;
    m_leido = *fila;
    // Shown from this read, as the list shows a row: what the save compares
    // is what the clerk sees.
    auto texto = [&](const char *columna) {
        // A null column is shown as an empty box.
        const QVariant v = m_leido.valor(QLatin1String(columna));
        return v.isNull() ? QString() : Valor(v).Texto();
    };
    txtNombre->setText(texto("D_APELLIDOYNOMBRE"));
    int elegido = -1;
    const QVariant especialidad = m_leido.valor(QStringLiteral("ID_ESPECIALIDAD"));
    // Stops at the first match. A null speciality skips the search, because toInt would turn it
    // into 0 and could match an item numbered 0. With no match the index stays -1 and nothing is
    // chosen, for instance when the stored speciality is no longer active and so is not listed.
    for (int i = 0; i < cboEspecialidad->ListCount() && elegido < 0 && !especialidad.isNull(); ++i)
        if (cboEspecialidad->ItemData(i) == especialidad.toInt())
            elegido = i;
    cboEspecialidad->setListIndex(elegido);
    txtMatriculaNac->setText(texto("N_MATRICULA_NAC"));
    txtMatriculaPro->setText(texto("N_MATRICULA_PROV"));
    int tipo = -1;
    // The document type is stored as the text of its item, so it is matched by text and not by
    // ItemData.
    for (int i = 0; i < CboTipoDoc->ListCount() && tipo < 0; ++i)
        if (CboTipoDoc->List(i) == texto("ID_TIPO_DOCUMENTO"))
            tipo = i;
    CboTipoDoc->setListIndex(tipo);
    TxtNroDoc->setText(texto("N_DOCUMENTO"));
    txtRif->setText(texto("CUIL"));
    txtCalle->setText(texto("D_CALLE"));
    txtPuerta->setText(texto("D_PUERTA"));
    txtPiso->setText(texto("D_PISO"));
    txtDepto->setText(texto("D_DEPARTAMENTO"));
    TxtCuGeo->clear();
    domicilio->strNpostal.clear();
    if (!texto("NPOSTAL").trimmed().isEmpty())
        LlenarFormulario(texto("NPOSTAL"));
    txtTelefono->setText(texto("D_TELEFONO"));
    // LlenarFormulario runs a step of its own, during which the window may have closed, so this is
    // tested again.
    return !Cerrada();
}

// Returns the phrase for the first missing field, or an empty string when nothing is missing.
// cmdAceptar_Click puts it after "Debe ingresar ", so a blank national licence gives "Debe
// ingresar la Matrícula Nacional". Provincial licence, CUIL, floor, flat, locality and telephone
// may be blank.
QString frmProfesionalABM::ValidarDatosProfesional()
{
    auto nombrar = [](QWidget *c, const char *frase) {
        // The focus moves only to a box that can take it; the phrase is returned either way.
        if (c->isEnabled() && c->isVisible())
            c->setFocus(Qt::OtherFocusReason);
        return QString::fromUtf8(frase);
    };
    auto blanco = [](const QString &t) { return t.trimmed().isEmpty(); };
    if (blanco(txtNombre->Text()))
        return nombrar(txtNombre, "El nombre del Profesional");
    if (blanco(txtMatriculaNac->Text()))
        return nombrar(txtMatriculaNac, "la Matrícula Nacional");
    if (blanco(cboEspecialidad->Text()))
        return nombrar(cboEspecialidad, "la Especialidad");
    if (blanco(CboTipoDoc->Text()))
        return nombrar(CboTipoDoc, "el Tipo de Documento");
    if (blanco(TxtNroDoc->Text()))
        return nombrar(TxtNroDoc, "el Número de Documento");
    if (blanco(txtCalle->Text()))
        return nombrar(txtCalle, "la Calle");
    if (blanco(txtPuerta->Text()))
        return nombrar(txtPuerta, "la Puerta");
    return QString();
}

void frmProfesionalABM::txtRif_LostFocus()
{
    // CUIL is optional, so an empty box is not passed to ValidarCuit; otherwise its result
    // replaces what was typed.
    if (!txtRif->Text().isEmpty())
        txtRif->setText(ValidarCuit(txtRif->Text()));
}

// The values to store, key first, fourteen in all. The order is a contract: Guardar replaces index
// 0 with the new key, reads the document type at 5 and its number at 6, and appends the active
// flag as a fifteenth value for an insert.
QVariantList frmProfesionalABM::Valores(qint32 clave) const
{
    const QString item = cboEspecialidad->ListIndex() >= 0 ? cboEspecialidad->Text() : QString();
    // The speciality id follows " _ " in the item text: in "Cardiología _ 12" the mark is at 11,
    // so the text from 14 on gives "12". With nothing chosen, or no mark, the id is empty.
    const qsizetype p = item.indexOf(QStringLiteral(" _ "));
    const QString especialidad = p < 0 ? QString() : item.mid(p + 3).trimmed();
    const QString tipoDoc = CboTipoDoc->ListIndex() >= 0 ? CboTipoDoc->Text() : QString();
    const QString matPro = txtMatriculaPro->Text().trimmed();
    // A blank provincial licence is stored as null, not as empty text. The postal code is null too
    // unless both the locality box and the code behind it have content, so emptying the box is
    // enough to remove the locality.
    return {QString::number(clave),
            txtNombre->Text().trimmed(),
            especialidad,
            txtMatriculaNac->Text().trimmed(),
            matPro.isEmpty() ? QVariant() : QVariant(matPro),
            tipoDoc,
            TxtNroDoc->Text().trimmed(),
            txtRif->Text().trimmed(),
            txtCalle->Text().trimmed(),
            txtPuerta->Text().trimmed(),
            txtPiso->Text().trimmed(),
            txtDepto->Text().trimmed(),
            TxtCuGeo->Text().trimmed().isEmpty() || domicilio->strNpostal.trimmed().isEmpty()
                ? QVariant()
                : QVariant(domicilio->strNpostal.trimmed()),
            txtTelefono->Text().trimmed()};
}

void frmProfesionalABM::cmdAceptar_Click()
{
    if (!chkActivo->isChecked())
        return;
    // A deactivation needs only the key, so an old record with blank mandatory fields can still be
    // deactivated.
    if (strAccion != QLatin1String("Eliminar")) {
        const QString falta = ValidarDatosProfesional();
        if (!falta.isEmpty()) {
            MsgBox(QStringLiteral("Debe ingresar ") + falta, vbOKOnly);
            return;
        }
    }
    if (strAccion == QLatin1String("Nuevo") || strAccion == QLatin1String("Editar"))
        Guardar(strAccion == QLatin1String("Nuevo"));
    else if (strAccion == QLatin1String("Eliminar"))
        GuardarBaja();
}

// Identifies the operation to the save runner by mode and key. GuardarBaja passes the same text to
// ConfirmarBorrado before the save, so the confirmation and the write refer to one record.
QString frmProfesionalABM::RegistroGuardado() const
{
    // A deletion is of the professional's key, whatever the boxes show.
    if (strAccion == QLatin1String("Eliminar"))
        return RegistroDeBorrado(this, QStringLiteral("PROFESIONAL"), {strAccion, intCodProfesional});
    return RegistroDeVentana(this, {strAccion, intCodProfesional}, OrigenDe(strAccion == QLatin1String("Nuevo")));
}

// Opens the connection and runs cuerpo on it as one save. Returns false when the step fails, the
// right is missing or cuerpo returns false; callers that need the reason carry it out in their own
// variables.
bool frmProfesionalABM::GuardarEnPaso(const EntregasGuardado &entregas, const std::function<bool(Conexion &)> &cuerpo)
{
    bool ok = false;
    PasoVentana(
        this,
        [&] {
            auto conexion = AbrirConexion(strConexion);
            // The grant of the window's mode as it is now, not as read at load.
            ok = EjecutarGuardado(
                *conexion,
                [&] {
                    // The right is tested first, and without it cuerpo is not called at all.
                    return DerechoVigente(*conexion, funcion::Profesionales, DerechoDeAceptar(strAccion)) &&
                           cuerpo(*conexion);
                },
                NombreObjeto, RegistroGuardado(), entregas);
        },
        NombreObjeto);
    return ok;
}

void frmProfesionalABM::Guardar(bool nuevo)
{
    // An edit writes fourteen values: the active flag stays as stored, so a
    // professional deactivated meanwhile is not brought back by it.
    qint32 clave = nuevo ? 0 : intCodProfesional;
    // The boxes are read once, before the save starts, so the checks and the write inside it use
    // the same values.
    const QVariantList sinClave = Valores(clave);
    bool duplicado = false;
    bool modificado = false;
    bool eliminado = false;
    const bool ok = GuardarEnPaso(EntregasGuardado(clave), [&](Conexion &conexion) {
        // Cleared at the start of the body, so the message chosen afterwards reflects its last run
        // and not an earlier one.
        duplicado = false;
        modificado = false;
        eliminado = false;
        Prestacion p;
        p.conConexion = &conexion;
        p.strTabla = QStringLiteral("PROFESIONAL");
        if (!nuevo) {
            // Still as this window read it? The edit writes every column the
            // window shows; a deactivation saved meanwhile is a deletion.
            if (!RegistroComoLeido(VerificarRegistro(conexion, QStringLiteral("PROFESIONAL"),
                                                     {QStringLiteral("C_profesional")}, {clave}, m_leido, NombreObjeto,
                                                     QStringLiteral("N_ACTIVO")),
                                   &modificado, &eliminado))
                return false;
            if (!ExigirReferencias(conexion, ReferenciasProfesional(sinClave, m_leido), NombreObjeto))
                return false;
            // The key is both in the condition and first among the values, so the update writes
            // back the same key.
            p.strCondicion = QStringLiteral("C_profesional = ?");
            p.parametros = {clave};
            p.propiedades = sinClave;
            return p.Modificar(FilasEsperadas::AlMenosUna);
        }
        if (!ExigirReferencias(conexion, ReferenciasProfesional(sinClave), NombreObjeto))
            return false;
        // Completes a row for insertion: the key k replaces index 0 and "1" is added at the end as
        // the active flag. For key 57 that gives "57", the thirteen box values and "1". It works
        // on a copy, so it can be called first with 0 and then with the real key.
        const auto fila = [&sinClave](qint32 k) {
            QVariantList valores = sinClave;
            valores[0] = QString::number(k);
            valores << QStringLiteral("1");
            return valores;
        };
        // Made ready before the key row: under it, one request on the first save too.
        p.propiedades = fila(0);
        p.PrepararInsercion();
        // The key lock last, in one request with the key and the document
        // test: it keeps a second workstation out of that test until this
        // save ends. The test reads the document's index alone, whatever the
        // server makes of a small table, and so locks no other professional.
        const QList<QVariantList> leidas = conexion.BloquearClavesYLeer(
            {QStringLiteral("PROFESIONAL")},
            {Conexion::LecturaMaximo(QStringLiteral("PROFESIONAL"), QStringLiteral("C_profesional")),
             {QStringLiteral("SELECT C_profesional FROM PROFESIONAL FORCE INDEX (IX_PROFESIONAL_DOCUMENTO) WHERE "
                             "n_documento = ? AND id_tipo_documento = ?"),
              {sinClave[6], sinClave[5]},
              true}});
        // The second result holds professionals with the same document type and number. The query
        // does not filter on N_ACTIVO, so an inactive one also blocks the new record.
        if (!leidas.value(1).isEmpty()) {
            duplicado = true;
            return false;
        }
        // The key is derived from the maximum read under the lock; taken earlier, two workstations
        // could arrive at the same one. It replaces the 0 used to prepare the insert.
        clave = ClaveTrasMaximo(leidas.value(0).value(0), QStringLiteral("C_PROFESIONAL"));
        p.strCondicion.clear();
        p.parametros.clear();
        p.propiedades = fila(clave);
        return p.Insertar();
    });
    // The window may have been closed during the save, and then neither messages nor boxes are
    // touched.
    if (Cerrada())
        return;
    // The three known reasons come before the general test of ok, which is false for them too and
    // would return without a message. The boxes keep their content, so the clerk can correct and
    // accept again.
    if (duplicado) {
        MsgBox(QStringLiteral("Ya existe una persona con el tipo y número de documento indicados"), vbOKOnly);
        return;
    }
    if (eliminado) {
        MsgBox(MensajeRegistroEliminado(), vbInformation);
        return;
    }
    if (modificado) {
        MsgBox(MensajeRegistroModificado(), vbInformation);
        return;
    }
    if (!ok)
        return;
    if (nuevo) {
        // Kept beyond the message because AlDescargar passes this code to the provider window when
        // the professional was being created from there.
        intCodProfesional = clave;
        // The window empties for the next one: said first, a save is not
        // taken for a discard.
        MsgBox(
            QStringLiteral("El Profesional %1 se guardó con el código %2.").arg(txtNombre->Text().trimmed()).arg(clave),
            vbOKOnly | vbInformation);
    }
    LimpiaControles();
    chkActivo->setChecked(true);
    // The mode is still Nuevo, so the window stays open with the cursor on the name, ready for
    // another professional.
    if (nuevo) {
        if (txtNombre->isEnabled())
            txtNombre->setFocus(Qt::OtherFocusReason);
        return;
    }
    RefrescarLista(clave);
    Unload();
}

// Does nothing when the list is not open. Otherwise it enables the list, reads it again, brings it
// forward and chooses the row of elegido if it is shown.
void frmProfesionalABM::RefrescarLista(qint32 elegido)
{
    if (frmProfesional *lista = FormularioExistente<frmProfesional>(); lista && !lista->Cerrada()) {
        // The list no longer waits under this one: the focus stays on the
        // row it chooses, not where the clerk left the list.
        if (Llamador() == lista)
            setLlamador(nullptr);
        lista->Marco()->setEnabled(true);
        lista->ConstruirGrillaProfesional();
        // Tested again because rebuilding the grid may have closed the list.
        if (!lista->Cerrada()) {
            lista->Activar();
            lista->ElegirClave(elegido);
        }
    }
}

// Deactivates the professional and its active provider links in one save, after a confirmation. A
// failed step and a refusal both end here with nothing written.
void frmProfesionalABM::GuardarBaja()
{
    bool confirmada = false;
    if (!PasoVentana(
            this,
            [&] {
                confirmada = ConfirmarBorrado(strConexion, NombreObjeto, RegistroGuardado(), [&] {
                    return ConfirmarEliminacion(QStringLiteral("El Profesional"), txtNombre->Text().trimmed()) == vbYes;
                });
            },
            NombreObjeto) ||
        !confirmada)
        return;
    const qint32 clave = intCodProfesional;
    const bool ok = GuardarEnPaso(EntregasGuardado(), [&](Conexion &conexion) {
        Prestacion p;
        p.conConexion = &conexion;
        // The condition and its parameter serve both tables, since each has a C_profesional
        // column; only strTabla changes between the two calls.
        p.strCondicion = QStringLiteral("C_profesional = ?");
        p.parametros = {clave};
        // The professional's row first, held to the commit: a link being
        // stored for it meanwhile either committed before (and is
        // deactivated here) or waits and then finds it deactivated. One
        // deactivated first elsewhere is told so, and nothing is written.
        p.strTabla = QStringLiteral("PROFESIONAL");
        if (!p.Eliminar2(FilasEsperadas::UnaActiva))
            return false;
        // Its active links only: one deactivated before keeps its date.
        p.strTabla = QStringLiteral("REL_PROFESIONALESXPRESTADOR");
        return p.Eliminar2();
    });
    if (Cerrada())
        return;
    // The clerk has already been told why, so no second message is shown; the list is read again
    // because its rows may be out of date.
    if (!ok && GuardadoAvisado()) {
        RefrescarLista();
        return;
    }
    // Its fate told by the runner's box (stored nothing known yet).
    if (!ok && GuardadoPorReintentar())
        return;
    if (!ok) {
        MsgBox(QStringLiteral("No se pudo eliminar el Personal - Consulte al Administrador del Sistema"), vbOKOnly);
        return;
    }
    LimpiaControles();
    chkActivo->setChecked(true);
    // The mode is still Eliminar and the boxes are now blank, so the window is shut to input;
    // VolverANuevo opens it again.
    Marco()->setEnabled(false);
    RefrescarLista();
}

void frmProfesionalABM::cmdBuscar_Click()
{
    // Uses the list as a single form and shows it with this window as its caller, but only if it
    // loaded.
    auto &lista = Formulario<frmProfesional>();
    PasoVentana(this, [&] {
        if (lista.Cargar())
            lista.Show(this);
    });
}

// Puts the window back into new-record mode without clearing the boxes. The tick is locked after
// HabilitarControles, which would otherwise leave it enabled, and the rights kept since the load
// are applied last so that the enabling above does not override them.
void frmProfesionalABM::VolverANuevo(const QString &titulo)
{
    strAccion = QStringLiteral("Nuevo");
    setCaption(titulo);
    Marco()->setEnabled(true);
    HabilitarControles(true);
    chkActivo->setEnabled(false);
    chkActivo->setChecked(true);
    AplicarPermisos(this, strAcciones);
}

// In Nuevo mode the list closes together with this window. In the other modes the list is enabled,
// refreshed and brought forward before this window closes.
void frmProfesionalABM::cmdCerrar_Click()
{
    frmProfesional *lista = FormularioExistente<frmProfesional>();
    // A list object that is already closed counts as no list.
    if (lista && lista->Cerrada())
        lista = nullptr;
    if (strAccion == QLatin1String("Nuevo")) {
        if (lista) {
            // Set before Unload, so that the closing list does not hand its row back to a window
            // that is closing too.
            lista->m_dejarRegistro = true;
            lista->Unload();
        }
        Unload();
        return;
    }
    // Leaving a row: back to the list, read afresh.
    if (lista) {
        // Held during the refresh as well, because a failure there may close the list; it is
        // lowered afterwards so that a later close by the user behaves normally.
        lista->m_dejarRegistro = true;
        lista->Marco()->setEnabled(true);
        lista->ConstruirGrillaProfesional();
        if (!lista->Cerrada()) {
            // This window is about to unload, so the list must not keep it as its caller.
            lista->setLlamador(nullptr);
            lista->Activar();
        }
        lista->m_dejarRegistro = false;
    }
    Unload();
}

// Unlocks the boxes again on each activation, but only for an edit of an active professional; in
// the other cases they stay as they were set.
void frmProfesionalABM::AlActivar()
{
    // A locality picked for this window came in as its picker closed.
    if (strAccion == QLatin1String("Editar") && chkActivo->isChecked())
        HabilitarControles(true);
}

// When the window was opened to create a professional from the provider window, leaves that window
// the code in intCodProfesional. The flag is cleared even if the provider window no longer exists,
// so a later close does not pass a code again.
void frmProfesionalABM::AlDescargar()
{
    if (!blNuevoDesdePrestador)
        return;
    if (frmPrestadorABM *p = FormularioExistente<frmPrestadorABM>())
        p->PrestadorId = intCodProfesional;
    blNuevoDesdePrestador = false;
}

} // namespace vrd
