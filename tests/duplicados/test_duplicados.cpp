// Two workstations saving the same name or key at the same moment, each in a
// process of its own through the window's own save: the medicine, user, group,
// professional, network, provider and beneficiary records. One test body runs
// a table of races: never two rows where one is allowed, and the save that
// comes second gets its window's duplicate box, its window open with what the
// clerk typed (the beneficiary record closes after its box, handing over the
// stored beneficiary). Then a user deleted at one workstation while a group
// record at another adds him, and the same saves when their table's key range
// is used up.
//
// This program started with VRD_OTRA_ESTACION set is the other workstation:
// it reads "<race>\t<side>" from its input, opens and fills that side's window,
// answers "listo", waits for a line ("ya"), saves, and writes what it saw as
// one line (see Resultado::Linea).

#include "beneficiaries/frmprestadorafiliadoabm.h"
#include "beneficiaries/ventanasbeneficiarios.h"
#include "core/conexion.h"
#include "core/config.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/combo.h"
#include "core/ui/grilla.h"
#include "core/ui/lista.h"
#include "core/ui/listapaginada.h"
#include "core/ui/ventanamdi.h"
#include "core/ui/ventanaspornombre.h"
#include "core/valores.h"
#include "providers/frmbuscarprestadorxred.h"
#include "providers/frmmodulosprestador.h"
#include "providers/frmprestadorabm.h"
#include "providers/frmprestadorbocas.h"
#include "providers/frmprofesionalabm.h"
#include "providers/frmredabm.h"
#include "providers/frmredes.h"
#include "providers/ventanasprestadores.h"
#include "security/frmgrupotevan.h"
#include "security/frmgrupotevanabm.h"
#include "security/frmusuariotevan.h"
#include "security/frmusuariotevanabm.h"
#include "security/seguridad.h"
#include "services/medication/frmmedicamentos.h"
#include "services/medication/ventanasmedicacion.h"
#include "tests/support/altasdecarrera.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/mesadecarrera.h"
#include "tests/support/guion.h"
#include "tests/support/seguridadinstalada.h"
#include "tests/support/tablas.h"
#include "tests/support/registroprestador.h"
#include "tests/support/ventanas.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTextStream>
#include <QThread>
#include <QtTest>

#include <functional>
#include <memory>

using namespace vrd;

namespace {

// Both processes build the same list of races, so a race's name and a side letter are enough to
// tell the other workstation what to open. A round restores the base, gets B's window filled there
// and A's filled here, then releases the two saves. Guardar reduces each save to a Resultado, and
// B's comes back as one line of text. The tests hold both results against what each Lado expects
// and count the rows in the database. The used-up key test runs side A alone. kRondas is how often
// a race is repeated, since one round may not hit the overlap.
constexpr int kRondas = 20;

// DIPIRONA is the one medicine; ana (10) and zoe (20) are active users, zoe a
// member of the installed group 2 only; Ventas (3) is a group without members;
// provider 52 is ALVAREZ ANA, with no point of care, no module and no
// network; 11 is a module; 7 is a network.
const char *const kBase = R"(
DELETE FROM MEDICACION; DELETE FROM NMT_MEDICAMENTOSXMONODROGA; DELETE FROM MEDICAMENTOS;
INSERT INTO MEDICAMENTOS (ni_codpresta, vch_codprestacion, vch_nombre, vch_presentacion, ni_activo) VALUES
  (2, '500', 'DIPIRONA', '1 AMP', 1);
INSERT INTO USUARIOSVORDANES (ni_codusuario, vch_username, vch_apellidonombre, vch_password, ni_permisospropios,
  ni_activo) VALUES (10, 'ana', 'Ana Alvarez', 'clave1', 0, 1), (20, 'zoe', 'Zoe Zapata', 'clave2', 0, 1);
INSERT INTO GRUPOSUSER (ni_codgrupouser, vch_gruponame, ni_default, vch_descripcion, ni_cuentadeshab, ni_activo) VALUES
  (3, 'Ventas', 0, 'Equipo de ventas', 0, 1);
INSERT INTO REL_USUARIOS_GRUPOSUSER (ni_codusuario, ni_codgrupouser, ni_activo) VALUES (10, 2, 1), (20, 2, 1);
DELETE FROM PROFESIONAL; DELETE FROM RED; DELETE FROM CUIT; DELETE FROM PRESTADOR; DELETE FROM PRESTADOR_INSTITUCION;
DELETE FROM PRESTADOR_INDIVIDUAL; DELETE FROM REL_PROFESIONALESXPRESTADOR; DELETE FROM BOCA_ATENCION;
INSERT INTO PROFESIONAL (C_PROFESIONAL, D_APELLIDOYNOMBRE, ID_ESPECIALIDAD, N_MATRICULA_NAC, ID_TIPO_DOCUMENTO,
  N_DOCUMENTO, N_ACTIVO) VALUES (1, 'ALVAREZ ANA', 1, 1111, 'DNI', 111, 1);
INSERT INTO CUIT (C_CUIT, D_NRO_CUIT, N_ACTIVO) VALUES (102, '27-22222222-8', 1);
INSERT INTO PRESTADOR (C_PRESTADOR, N_NRO_PRESTADOR, N_TIPO_PRESTADOR, N_ACTIVO, D_MAIL) VALUES
  (52, 'P52', 1, 1, 'a@b.com');
INSERT INTO PRESTADOR_INDIVIDUAL (C_PRESTADOR, C_CUIT, C_PROFESIONAL, N_ACTIVO) VALUES (52, 102, 1, 1);
INSERT INTO REL_PROFESIONALESXPRESTADOR (C_PRESTADOR, C_PROFESIONAL, F_FECHA_RELACION, N_ACTIVO) VALUES
  (52, 1, '2020-01-01', 1);
DELETE FROM REL_MODULOSXPRESTADOR; DELETE FROM MODULO_NOMENCLADOR;
INSERT INTO MODULO_NOMENCLADOR (ID_MODULO_NOMEN, VCH_NOMBRE_MODULO, NI_NIVEL_MODULO, NI_ACTIVO) VALUES (11, 'AAA', 1, 1);
DELETE FROM REL_PRESTADORESXRED;
INSERT INTO CUIT (C_CUIT, D_NRO_CUIT, N_ACTIVO) VALUES (100, '30-50000001-1', 1);
INSERT INTO RED (ID_RED, ABREVIATURA, DESCRIPCION, C_CUIT, CALLE, PUERTA, NPOSTAL, NI_ACTIVO) VALUES
  (7, 'REDSUR', 'Red del Sur', 100, 'BELGRANO', '10', '4000', 1);
)";

// Each write of the three tables takes a while, as on a busy server: a save
// that checks while another one writes the same name would pass its check
// unless it waits for that one.
const char *const kPausas = R"(
DROP TRIGGER IF EXISTS pausa_med_i; DROP TRIGGER IF EXISTS pausa_med_u;
DROP TRIGGER IF EXISTS pausa_usu_i; DROP TRIGGER IF EXISTS pausa_usu_u;
DROP TRIGGER IF EXISTS pausa_gru_i; DROP TRIGGER IF EXISTS pausa_gru_u;
CREATE TRIGGER pausa_med_i BEFORE INSERT ON MEDICAMENTOS FOR EACH ROW SET @p = SLEEP(0.02);
CREATE TRIGGER pausa_med_u BEFORE UPDATE ON MEDICAMENTOS FOR EACH ROW SET @p = SLEEP(0.02);
CREATE TRIGGER pausa_usu_i BEFORE INSERT ON USUARIOSVORDANES FOR EACH ROW SET @p = SLEEP(0.02);
CREATE TRIGGER pausa_usu_u BEFORE UPDATE ON USUARIOSVORDANES FOR EACH ROW SET @p = SLEEP(0.02);
CREATE TRIGGER pausa_gru_i BEFORE INSERT ON GRUPOSUSER FOR EACH ROW SET @p = SLEEP(0.02);
CREATE TRIGGER pausa_gru_u BEFORE UPDATE ON GRUPOSUSER FOR EACH ROW SET @p = SLEEP(0.02);
DROP TRIGGER IF EXISTS pausa_pro_i; DROP TRIGGER IF EXISTS pausa_cuit_i;
CREATE TRIGGER pausa_pro_i BEFORE INSERT ON PROFESIONAL FOR EACH ROW SET @p = SLEEP(0.02);
CREATE TRIGGER pausa_cuit_i BEFORE INSERT ON CUIT FOR EACH ROW SET @p = SLEEP(0.02);
DROP TRIGGER IF EXISTS pausa_afi_i; DROP TRIGGER IF EXISTS pausa_pre_i; DROP TRIGGER IF EXISTS pausa_boca_i;
CREATE TRIGGER pausa_boca_i BEFORE INSERT ON BOCA_ATENCION FOR EACH ROW SET @p = SLEEP(0.02);
DROP TRIGGER IF EXISTS pausa_mod_i; DROP TRIGGER IF EXISTS pausa_red_i;
CREATE TRIGGER pausa_red_i BEFORE INSERT ON REL_PRESTADORESXRED FOR EACH ROW SET @p = SLEEP(0.02);
CREATE TRIGGER pausa_mod_i BEFORE INSERT ON REL_MODULOSXPRESTADOR FOR EACH ROW SET @p = SLEEP(0.02);
CREATE TRIGGER pausa_pre_i BEFORE INSERT ON PRESTADOR FOR EACH ROW SET @p = SLEEP(0.02);
CREATE TRIGGER pausa_afi_i BEFORE INSERT ON AFILIADO FOR EACH ROW SET @p = SLEEP(0.02);
)";

// What one workstation saw of its save.
struct Resultado {
    QStringList cajas;    // the boxes, in order
    bool abierta = false; // its window still open afterwards
    // Left empty when the window has closed, as its fields are then not read.
    QString tipeado;      // what its window shows of what was typed

    // Gives three fields parted by tabs: the boxes joined by the 0x1f character, 1 or 0 for an
    // open window, and the typed text. A save that stored silently and closed its window gives an
    // empty first field, then 0, then an empty third field.
    QString Linea() const
    {
        QStringList c;
        // Each box is copied because replace works in place and the method is const. Line breaks
        // become spaces since the reader takes one line per answer: a box with a break in it would
        // otherwise be cut in two and put the following rounds out of step.
        for (QString t : cajas)
            c << t.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        return c.join(QChar(0x1f)) + QLatin1Char('\t') + (abierta ? QLatin1Char('1') : QLatin1Char('0')) +
               QLatin1Char('\t') + tipeado;
    }
    // The reverse of Linea, except that line breaks inside a box stay spaces. Missing fields read
    // as empty, so an empty line gives no boxes, a closed window and nothing typed.
    static Resultado DeLinea(const QString &linea)
    {
        const QStringList p = linea.split(QLatin1Char('\t'));
        // Splitting an empty string gives a list with one empty entry, which would count as a box.
        // The boxes are therefore split only when the first field has text, and a silent save
        // keeps an empty list.
        Resultado r;
        if (!p.value(0).isEmpty())
            r.cajas = p.value(0).split(QChar(0x1f));
        r.abierta = p.value(1) == QLatin1String("1");
        r.tipeado = p.value(2);
        return r;
    }
};

// Whether the boxes are those given, each known by its start.
bool Empiezan(const QStringList &cajas, const QStringList &comienzos)
{
    // The counts must agree, so an extra box fails the match even when the first ones fit. Two
    // empty lists match, which is how a save that stores without any box is recognised as a
    // success.
    if (cajas.size() != comienzos.size())
        return false;
    for (qsizetype i = 0; i < cajas.size(); ++i)
        if (!cajas[i].startsWith(comienzos[i]))
            return false;
    return true;
}

// One workstation's part in a race: its window, opened and filled as a clerk
// fills it, and its save.
struct Lado {
    // Gives the filled window, ready to be saved, or null when it did not open. It runs once per
    // round, in the process that plays this side.
    std::function<VentanaMdi *()> abrir;
    // Casts to the class of window that abrir opens, so the two must be changed together.
    std::function<QString(VentanaMdi *)> tipeado; // the fields the clerk typed, joined by "|"
    // Ronda compares side A with this before the release, so a field that did not take its text
    // stops the round. After the save it shows that the loser's window kept what was typed.
    QString esperado;                             // what tipeado gives right after abrir
    // Compared whole, not by its start, so the punctuation and spacing must be exactly those of
    // the window.
    QString caja;                                 // its duplicate box
    // Left empty for a window that stores without a box. Starts are enough because a success box
    // may end in a key that changes from round to round.
    QStringList exito;                            // the boxes of its save when it stores (their starts)
    // Guardar queues the yes before the save and takes the question out of the boxes it reports.
    QString pregunta;                             // a question its Aceptar asks first, answered yes
    bool cierra = false; // its window closes after its duplicate box (it hands the stored one over)
    // Presses the window's cmdAceptar button, found by its object name. Sides that set their own
    // function call the window's handler directly instead.
    std::function<void(VentanaMdi *)> aceptar = [](VentanaMdi *v) {
        if (auto *b = v->findChild<QPushButton *>(QStringLiteral("cmdAceptar")))
            b->click();
    };
};

// One race: two sides that are played at once against the same rows, and how to clean up and judge
// it. The name is also what the other process looks it up by, so it must be unique and hold no
// tab, the mark that parts name and side.
struct Carrera {
    QString nombre;
    Lado a, b;
    // Run at the start of a round rather than at its end, so a round that failed halfway does not
    // spoil the next one.
    QString deshacer;    // back to the base before a round
    // An empty list keeps the race out of mismoNombreAlMismoTiempo, which is how the deletion race
    // gets a test of its own.
    QStringList unaFila; // reads that must each give 1 after the round
};

template <class L>
L &AbrirLista(const QString &destino)
{
    // The list is loaded and shown first, then told which record window it serves, and
    // BuscarAcciones comes last, with that name already set.
    auto &l = Formulario<L>();
    l.Cargar();
    l.Show();
    l.strFormularioDestino = destino;
    l.BuscarAcciones();
    return l;
}

// Gives the row whose first column is exactly nombre, capitals included, or -1 when no row has it.
int FilaDe(Grilla *g, const QString &nombre)
{
    // Starts at 1, so row 0 is never given as a match.
    for (int r = 1; r < g->Rows(); ++r)
        if (g->TextMatrix(r, 0) == nombre)
            return r;
    return -1;
}

// A security record opened from its list: the row named fila edited, or a
// new one when fila is empty.
template <class L, class R>
R *AbrirRegistro(const QString &destino, const QString &fila)
{
    // The record is reached through the list's own handlers, as a clerk would reach it, so the
    // list must already hold the row to be edited. That is why the base is restored before any
    // window is opened.
    auto &lista = AbrirLista<L>(destino);
    if (fila.isEmpty()) {
        lista.CmdNuevo_Click();
    } else {
        lista.grilla->setRow(FilaDe(lista.grilla, fila));
        lista.cmdEditar_Click();
    }
    // Null when the list opened no record; the callers test for it and pass the null on.
    return FormularioExistente<R>();
}

// Gives the index of the first entry that starts with prefijo, or -1 when there is none. A user
// can thus be picked by 'zoe' whatever the list shows after it.
int Item(Lista *l, const QString &prefijo)
{
    for (int i = 0; i < l->ListCount(); ++i)
        if (l->List(i).startsWith(prefijo))
            return i;
    return -1;
}

// The medicine record: a new one, or DIPIRONA opened for editing.
Lado Medicamento(const QString &codigo, const QString &nombre, const QString &presentacion, const QString &caja,
                 bool editarDipirona = false)
{
    Lado l;
    // The texts are captured by value: the function's arguments are gone by the time the window is
    // opened, while the Lado lives on in the static list of races.
    l.abrir = [=]() -> VentanaMdi * {
        // When editing, the five values repeat DIPIRONA's row in kBase, key 2 included, and must
        // change with it. The texts set below then go over what the record loaded: in the race for
        // code M1 the name and presentation stay the same and only the code moves from 500 to M1.
        auto *f = prueba::OtraVentana<frmMedicamentos>([&](frmMedicamentos &m) {
            if (editarDipirona)
                m.EditarMedicamento({2, QStringLiteral("500"), QStringLiteral("DIPIRONA"), QStringLiteral("1 AMP"), 1});
        });
        if (!f)
            return nullptr;
        f->txtCodigo->setText(codigo);
        f->TxtDescripcion->setText(nombre);
        f->txtPresentacion->setText(presentacion);
        return f;
    };
    l.tipeado = [](VentanaMdi *v) {
        auto *f = static_cast<frmMedicamentos *>(v);
        return QStringList{f->txtCodigo->Text(), f->TxtDescripcion->Text(), f->txtPresentacion->Text()}.join(
            QLatin1Char('|'));
    };
    // Built from the same three texts and in the same order as tipeado reads them, for example
    // 'M1|ASPIRINA|20 COMP'.
    l.esperado = QStringList{codigo, nombre, presentacion}.join(QLatin1Char('|'));
    l.caja = caja;
    return l;
}

// The user record: a new account, or ana's opened from the list and renamed.
Lado Usuario(const QString &nombre, bool editarAna)
{
    Lado l;
    l.abrir = [=]() -> VentanaMdi * {
        // An empty name asks AbrirRegistro for a new record; 'ana' makes it edit her row.
        auto *u = AbrirRegistro<frmUsuarioTevan, frmUsuarioTevanABM>(QStringLiteral("frmUsuarioTevanABM"),
                                                                    editarAna ? QStringLiteral("ana") : QString());
        if (!u)
            return nullptr;
        u->txtNombreUsuario->setText(nombre);
        // Only a new account gets a full name and a password. For ana these fields stay as her
        // record loaded them, so the race changes nothing but her user name.
        if (!editarAna) {
            u->txtApellidoNombre->setText(QStringLiteral("Pedro Perez"));
            u->txtClaveAcceso->setText(QStringLiteral("clave9"));
            u->txtClaveAccesoConfirmada->setText(QStringLiteral("clave9"));
        }
        return u;
    };
    l.tipeado = [](VentanaMdi *v) {
        auto *u = static_cast<frmUsuarioTevanABM *>(v);
        return QStringList{u->txtNombreUsuario->text(), u->txtApellidoNombre->text()}.join(QLatin1Char('|'));
    };
    // The second part is typed text for a new account, but for ana it is the full name stored in
    // kBase, so it also shows that her row was the one opened.
    l.esperado = nombre + (editarAna ? QStringLiteral("|Ana Alvarez") : QStringLiteral("|Pedro Perez"));
    // The box of an edited user ends in a full stop and that of a new one does not. The loser's
    // box is compared whole, so both forms are needed.
    l.caja = editarAna ? QStringLiteral("Ya existe un Usuario de Tevan con ese Nombre de Usuario.")
                       : QStringLiteral("Ya existe un Usuario de Tevan con ese Nombre de Usuario");
    // A stored edit is announced with a box, while a new account is stored silently and leaves
    // exito empty. Without this entry, an edit that won would be taken for a loser.
    if (editarAna)
        l.exito = {QStringLiteral("El usuario ha sido modificado Correctamente!")};
    l.aceptar = [](VentanaMdi *v) { static_cast<frmUsuarioTevanABM *>(v)->cmdAceptar_Click(); };
    return l;
}

// The group record: a new group (with the members named), or Ventas opened
// from the list and renamed.
Lado Grupo(const QString &nombre, bool editarVentas, const QStringList &miembros = {})
{
    Lado l;
    l.abrir = [=]() -> VentanaMdi * {
        auto *g = AbrirRegistro<frmGrupoTevan, frmGrupoTevanABM>(QStringLiteral("frmGrupoTevanABM"),
                                                                editarVentas ? QStringLiteral("Ventas") : QString());
        if (!g)
            return nullptr;
        g->txtNombreGrupo->setText(nombre);
        if (!editarVentas)
            g->txtDescripcion->setText(QStringLiteral("Equipo nuevo"));
        // All the members are selected first and cmdAgregar is pressed once for the lot. Item
        // looks each one up among the non-members, so a name given here must be in that list when
        // the window opens.
        for (const QString &m : miembros)
            g->lstNoMiembros->setSelected(Item(g->lstNoMiembros, m), true);
        if (!miembros.isEmpty())
            g->cmdAgregar->click();
        return g;
    };
    l.tipeado = [](VentanaMdi *v) {
        auto *g = static_cast<frmGrupoTevanABM *>(v);
        return QStringList{g->txtNombreGrupo->text(), g->txtDescripcion->text()}.join(QLatin1Char('|'));
    };
    // The members are not part of this text, so a group that differs only in them would still
    // compare equal. For Ventas the description comes from its row in kBase.
    l.esperado = nombre + (editarVentas ? QStringLiteral("|Equipo de ventas") : QStringLiteral("|Equipo nuevo"));
    // As with users, the edited record's box has a full stop that the new record's lacks.
    l.caja = editarVentas ? QStringLiteral("Ya existe un Grupo de Tevan con ese Nombre de Grupo.")
                          : QStringLiteral("Ya existe un Grupo de Tevan con ese Nombre de Grupo");
    l.aceptar = [](VentanaMdi *v) { static_cast<frmGrupoTevanABM *>(v)->cmdAceptar_Click(); };
    return l;
}

// A new professional with the document given.
Lado Profesional(const QString &nombre, const QString &documento)
{
    Lado l;
    l.abrir = [=]() -> VentanaMdi * {
        if (!AbrirVentana(QStringLiteral("frmProfesionalABM")))
            return nullptr;
        // Pending events are handled before the window is looked up and filled.
        QCoreApplication::processEvents();
        auto *f = FormularioExistente<frmProfesionalABM>();
        if (!f)
            return nullptr;
        f->txtNombre->setText(nombre);
        f->txtMatriculaNac->setText(QStringLiteral("321"));
        // The choices are made by their full visible text, so both must match entries of the
        // combos exactly.
        prueba::ElegirTexto(f->cboEspecialidad, QStringLiteral("Pediatría _ 2"));
        prueba::ElegirTexto(f->CboTipoDoc, QStringLiteral("DNI"));
        f->TxtNroDoc->setText(documento);
        f->txtCalle->setText(QStringLiteral("MAIPU"));
        f->txtPuerta->setText(QStringLiteral("7"));
        return f;
    };
    l.tipeado = [](VentanaMdi *v) {
        auto *f = static_cast<frmProfesionalABM *>(v);
        return QStringList{f->txtNombre->Text(), f->TxtNroDoc->Text()}.join(QLatin1Char('|'));
    };
    // Only the name and the document are compared. The sides of the race differ in name and share
    // the document, so the text also tells whose window it is.
    l.esperado = nombre + QLatin1Char('|') + documento;
    l.caja = QStringLiteral("Ya existe una persona con el tipo y número de documento indicados");
    // The box goes on with the key the professional was given, which is not known beforehand, so
    // the text stops just before it. It holds this side's name, so a box about the other
    // professional would not count as a success.
    l.exito = {QStringLiteral("El Profesional %1 se guardó con el código ").arg(nombre)};
    return l;
}

// A new network with the CUIT given, from the networks' list.
Lado Red(const QString &identificador, const QString &abreviatura, const QString &cuit)
{
    Lado l;
    l.abrir = [=]() -> VentanaMdi * {
        // The new record is opened with the button of the networks' list. Without a list there is
        // no button to press, and the null goes back to the caller.
        frmRedes *lista = prueba::ListaDeRedes();
        auto *f = lista ? prueba::AbiertaTras<frmRedABM>(lista->cmdNuevo) : nullptr;
        if (!f)
            return nullptr;
        f->txtIdentificador->setText(identificador);
        f->txtAbreviatura->setText(abreviatura);
        f->txtDescripcion->setText(QStringLiteral("Red Nueva"));
        f->txtCUIT->setText(cuit);
        f->txtCalle->setText(QStringLiteral("SARMIENTO"));
        f->txtPuerta->setText(QStringLiteral("12"));
        return f;
    };
    l.tipeado = [](VentanaMdi *v) {
        auto *f = static_cast<frmRedABM *>(v);
        return QStringList{f->txtIdentificador->Text(), f->txtAbreviatura->Text(), f->txtCUIT->Text()}.join(
            QLatin1Char('|'));
    };
    l.esperado = QStringList{identificador, abreviatura, cuit}.join(QLatin1Char('|'));
    // The two networks of the race have different identifiers and abbreviations, 20 NUEVA and 21
    // OTRA, so it is the shared CUIT that must stop the second one.
    l.caja = QStringLiteral("Ya existe un CUIT con ese Número.");
    return l;
}

// A new institution as provider, with the CUIT, name and provider number given.
Lado Institucion(const QString &cuit, const QString &denominacion, const QString &numero, const QString &caja)
{
    Lado l;
    l.abrir = [=]() -> VentanaMdi * {
        // qobject_cast gives null both when there is no such window and when it is of another
        // class, so one test covers both. Loading and showing can each fail too, and all of these
        // end as a side without a window.
        auto *f = qobject_cast<frmPrestadorABM *>(VentanaPorNombre(QStringLiteral("frmPrestadorABM")));
        if (!f || !f->Cargar() || !f->Show())
            return nullptr;
        QCoreApplication::processEvents();
        // The kind of provider is chosen before the rest is filled in.
        f->cboTipoPrestador->setListIndex(1);
        f->txtCUIT->setText(cuit);
        f->txtEmail->setText(QStringLiteral("a@b.com"));
        f->txtDenSocial->setText(denominacion);
        f->txtCalle->setText(QStringLiteral("SARMIENTO"));
        f->txtPuerta->setText(QStringLiteral("12"));
        f->txtNroPrestador->setText(numero);
        return f;
    };
    l.tipeado = [](VentanaMdi *v) {
        auto *f = static_cast<frmPrestadorABM *>(v);
        return QStringList{f->txtCUIT->Text(), f->txtDenSocial->Text(), f->txtNroPrestador->Text()}.join(
            QLatin1Char('|'));
    };
    // The CUIT, the name and the number are the three values that may collide. Each provider race
    // shares one of them between its sides and keeps the other two apart, so the duplicate box
    // tells which check stopped the save.
    l.esperado = QStringList{cuit, denominacion, numero}.join(QLatin1Char('|'));
    l.caja = caja;
    return l;
}

// A new point of care of provider 52, from the provider's record.
Lado Boca(const QString &codigo, const QString &calle)
{
    Lado l;
    // The code and the street are typed by the shared helper, which must leave them as tipeado
    // reads them below.
    l.abrir = [=]() -> VentanaMdi * { return prueba::BocaNuevaDel52(codigo, calle); };
    l.tipeado = [](VentanaMdi *v) {
        auto *e = static_cast<frmPrestadorBocas *>(v);
        return QStringList{e->txtIdBoca->Text(), e->txtCalle->Text()}.join(QLatin1Char('|'));
    };
    // In the race both sides use code 5 with different streets, ALSINA and BOLIVAR, so the street
    // shows that the loser kept its own text and did not take over the stored one.
    l.esperado = codigo + QLatin1Char('|') + calle;
    l.caja = QStringLiteral("Ya existe una Boca de Atenciòn con ese Còdigo. Verifique por Favor");
    return l;
}

// Module 11 linked to provider 52, from the provider's record.
Lado Modulo()
{
    Lado l;
    l.abrir = []() -> VentanaMdi * { return prueba::ModuloNuevoDel52(); };
    l.tipeado = [](VentanaMdi *v) { return static_cast<frmModulosPrestador *>(v)->cboModulo->Text(); };
    // The key and name of the module in kBase, as the combo shows them; changing that row means
    // changing this text.
    l.esperado = QStringLiteral("11 _ AAA");
    l.caja = QStringLiteral("Ya existe una relación entre el Módulo y el Prestador seleccionados. Verifique por Favor");
    return l;
}

// Provider 52 assigned to network 7, from the network's record: the
// provider found by its name.
Lado MiembroDeRed()
{
    Lado l;
    l.abrir = []() -> VentanaMdi * { return prueba::MiembroNuevoDeLaRed7(); };
    l.tipeado = [](VentanaMdi *v) { return static_cast<frmBuscarPrestadorxRed *>(v)->TxtNumero->Text(); };
    // The text the provider was searched by, not his key or his full name.
    l.esperado = QStringLiteral("ALVAREZ");
    // The two spaces before 'relación' belong to the text, as it is compared whole.
    l.caja = QStringLiteral("Ya existe la  relación con esa Red");
    return l;
}

// A new beneficiary, benefit 800000000003 kinship 02, with the name given.
Lado Afiliado(const QString &nombre)
{
    Lado l;
    l.abrir = [=]() -> VentanaMdi * {
        auto *f = qobject_cast<FrmPrestadorAfiliadoABM *>(VentanaPorNombre(QStringLiteral("FrmPrestadorAfiliadoABM")));
        if (!f || !f->Cargar())
            return nullptr;
        // Every field is set before the window is shown, the other way round from the provider's
        // record.
        f->cboBeneficio->setText(QStringLiteral("800000000003"));
        f->TxtParentesco->setText(QStringLiteral("02"));
        f->cboSexo->setText(QStringLiteral("M"));
        f->TxtFechaAlt->setText(QStringLiteral("01/12/2001"));
        f->CboApeNom->setText(nombre);
        f->cboTipoDoc->setText(QStringLiteral("DNI"));
        f->txtNroDoc->setText(QStringLiteral("444"));
        f->Show();
        QCoreApplication::processEvents();
        return f;
    };
    // The window closes after its duplicate box, so there is nothing to compare later. esperado is
    // left empty too, which lets this side through the check that Ronda makes before the release.
    l.tipeado = [](VentanaMdi *) { return QString(); };
    // The leading space is part of the box and is kept by Linea and DeLinea, so it must stay here.
    l.caja = QStringLiteral(" Ya existe un Afiliado con ese número, por favor verifique");
    l.cierra = true;
    return l;
}

// zoe deleted from her record, opened from the users' list; the question is
// answered yes.
Lado BajaDeZoe()
{
    Lado l;
    l.abrir = []() -> VentanaMdi * {
        auto &lista = AbrirLista<frmUsuarioTevan>(QStringLiteral("frmUsuarioTevanABM"));
        // zoe must be in the list, so the restoring statements make her active again before this
        // window is opened.
        lista.grilla->setRow(FilaDe(lista.grilla, QStringLiteral("zoe")));
        lista.cmdEliminar_Click();
        // cmdEliminar_Click only opens her record for deletion. Nothing is deleted until Aceptar
        // is pressed and its question answered, which leaves the deletion waiting for the release
        // like any other save.
        return FormularioExistente<frmUsuarioTevanABM>();
    };
    l.tipeado = [](VentanaMdi *) { return QString(); };
    // Compared whole with the first box. If it differed, the question would stay among the boxes
    // and the deletion would seem to have been refused.
    l.pregunta = QStringLiteral("Está por Eliminar el Usuario seleccionado. ¿Desea continuar?");
    l.aceptar = [](VentanaMdi *v) { static_cast<frmUsuarioTevanABM *>(v)->cmdAceptar_Click(); };
    return l;
}

// Back to the base before a round, each for the table its race writes.
const QString kVueltaMedicamentos =
    QStringLiteral("DELETE FROM MEDICAMENTOS WHERE vch_nombre <> 'DIPIRONA';"
                   "UPDATE MEDICAMENTOS SET vch_codprestacion = '500' WHERE vch_codprestacion <> '500';");
// The memberships go before the users they point to. Users 1, 10 and 20 stay; any other is one
// that a race added. The last condition leaves ana alone when her name is unchanged, which also
// spares the pause that the update trigger makes for each row it touches.
const QString kVueltaUsuarios =
    QStringLiteral("DELETE FROM REL_USUARIOS_GRUPOSUSER WHERE ni_codusuario NOT IN (1, 10, 20);"
                   "DELETE FROM USUARIOSVORDANES WHERE ni_codusuario NOT IN (1, 10, 20);"
                   "UPDATE USUARIOSVORDANES SET vch_username = 'ana' WHERE ni_codusuario = 10 AND "
                   "vch_username <> 'ana';");
// The same for groups: memberships first, then the groups other than 1, 2 and 3, and last the name
// of Ventas if a race changed it.
const QString kVueltaGrupos =
    QStringLiteral("DELETE FROM REL_USUARIOS_GRUPOSUSER WHERE ni_codgrupouser NOT IN (1, 2, 3);"
                   "DELETE FROM GRUPOSUSER WHERE ni_codgrupouser NOT IN (1, 2, 3);"
                   "UPDATE GRUPOSUSER SET vch_gruponame = 'Ventas' WHERE ni_codgrupouser = 3 AND "
                   "vch_gruponame <> 'Ventas';");

// The table of races, built on first use and kept unchanged for the whole run, so pointers into it
// stay valid. Both processes run this same code, so a name means the same race in each.
const QList<Carrera> &Carreras()
{
    static const QList<Carrera> carreras = [] {
        const QString yaNombre = QStringLiteral("Ya existe ESE MEDICAMENTO con ese Nombre y Presentación");
        const QString yaCodigo = QStringLiteral("Ya existe un MEDICAMENTO con ese Código");
        // Counts by name and presentation together, as the same name with another presentation is
        // another medicine.
        const QString medNombre = QStringLiteral(
            "SELECT COUNT(*) FROM MEDICAMENTOS WHERE vch_nombre = 'ASPIRINA' AND vch_presentacion = '20 COMP'");
        const QString medCodigo = QStringLiteral("SELECT COUNT(*) FROM MEDICAMENTOS WHERE vch_codprestacion = 'M1'");
        // Must give 1 after every medicine race: it shows that DIPIRONA's row was neither lost nor
        // doubled, whether or not the race edited it.
        const QString dipirona = QStringLiteral("SELECT COUNT(*) FROM MEDICAMENTOS WHERE vch_nombre = 'DIPIRONA'");
        const QString pepe = QStringLiteral("SELECT COUNT(*) FROM USUARIOSVORDANES WHERE vch_username = 'pepe'");
        // Counts by key and not by name, because a race may have renamed ana to 'pepe'. It must
        // still give 1.
        const QString ana = QStringLiteral("SELECT COUNT(*) FROM USUARIOSVORDANES WHERE ni_codusuario = 10");
        const QString compras = QStringLiteral("SELECT COUNT(*) FROM GRUPOSUSER WHERE vch_gruponame = 'Compras'");
        // By key for the same reason: Ventas may now be called Compras.
        const QString ventas = QStringLiteral("SELECT COUNT(*) FROM GRUPOSUSER WHERE ni_codgrupouser = 3");
        // Two different CUITs, for the races where the number or the name must be the only thing
        // that collides. The CUIT race gives the first one to both sides.
        const QString kCuitA = QStringLiteral("30-60000002-7");
        const QString kCuitB = QStringLiteral("30-71234567-1");
        const QString yaCuit = QStringLiteral("Ya existe un CUIT con ese Número.");
        const QString yaNumero = QStringLiteral("Ya existe un Prestador con ese Numero.");
        const QString yaDenominacion = QStringLiteral("Ya existe esa Institucion como Prestador con esa Denominación.");
        // Leaves provider 52 and the CUITs 100 and 102, which belong to the network and the
        // provider of kBase. The institutions can all go, as kBase has none.
        const QString vueltaPrestadores = QStringLiteral("DELETE FROM PRESTADOR WHERE C_PRESTADOR <> 52; "
                                                         "DELETE FROM PRESTADOR_INSTITUCION; "
                                                         "DELETE FROM CUIT WHERE C_CUIT NOT IN (100, 102);");
        // Counts every provider a race has added. Together with the read of the shared value it
        // catches a loser that left a provider row behind without the rest of its record.
        const QString prestadores = QStringLiteral("SELECT COUNT(*) FROM PRESTADOR WHERE C_PRESTADOR <> 52");
        // Where a new record races an edited one, the reads must hold whoever wins. For code M1,
        // either ASPIRINA is stored with it or DIPIRONA now carries it: one row with M1 and one
        // DIPIRONA in both cases. The deletion race comes last, with no reads.
        return QList<Carrera>{
            {QStringLiteral("medicamento: nombre y presentacion"),
             Medicamento(QStringLiteral("M1"), QStringLiteral("ASPIRINA"), QStringLiteral("20 COMP"), yaNombre),
             Medicamento(QStringLiteral("M2"), QStringLiteral("ASPIRINA"), QStringLiteral("20 COMP"), yaNombre),
             kVueltaMedicamentos,
             {medNombre, dipirona}},
            {QStringLiteral("medicamento: codigo"),
             Medicamento(QStringLiteral("M1"), QStringLiteral("ASPIRINA"), QStringLiteral("20 COMP"), yaCodigo),
             Medicamento(QStringLiteral("M1"), QStringLiteral("IBUPROFENO"), QStringLiteral("10 COMP"), yaCodigo),
             kVueltaMedicamentos,
             {medCodigo, dipirona}},
            {QStringLiteral("medicamento: codigo nuevo y codigo editado"),
             Medicamento(QStringLiteral("M1"), QStringLiteral("ASPIRINA"), QStringLiteral("20 COMP"), yaCodigo),
             Medicamento(QStringLiteral("M1"), QStringLiteral("DIPIRONA"), QStringLiteral("1 AMP"),
                         QStringLiteral("Ya existe ese MEDICAMENTO"), true),
             kVueltaMedicamentos,
             {medCodigo, dipirona}},
            {QStringLiteral("usuario: nombre"),
             Usuario(QStringLiteral("pepe"), false),
             Usuario(QStringLiteral("pepe"), false),
             kVueltaUsuarios,
             {pepe, ana}},
            {QStringLiteral("usuario: nombre nuevo y nombre editado"),
             Usuario(QStringLiteral("pepe"), false),
             Usuario(QStringLiteral("pepe"), true),
             kVueltaUsuarios,
             {pepe, ana}},
            {QStringLiteral("grupo: nombre"),
             Grupo(QStringLiteral("Compras"), false),
             Grupo(QStringLiteral("Compras"), false),
             kVueltaGrupos,
             {compras, ventas}},
            {QStringLiteral("grupo: nombre nuevo y nombre editado"),
             Grupo(QStringLiteral("Compras"), false),
             Grupo(QStringLiteral("Compras"), true),
             kVueltaGrupos,
             {compras, ventas}},
            {QStringLiteral("profesional: documento"),
             Profesional(QStringLiteral("NUEVO NORA"), QStringLiteral("5000")),
             Profesional(QStringLiteral("OTRO OSCAR"), QStringLiteral("5000")),
             QStringLiteral("DELETE FROM PROFESIONAL WHERE C_PROFESIONAL <> 1;"),
             {QStringLiteral(
                 "SELECT COUNT(*) FROM PROFESIONAL WHERE ID_TIPO_DOCUMENTO = 'DNI' AND N_DOCUMENTO = 5000")}},
            {QStringLiteral("red: CUIT"),
             Red(QStringLiteral("20"), QStringLiteral("NUEVA"), QStringLiteral("20-12345678-6")),
             Red(QStringLiteral("21"), QStringLiteral("OTRA"), QStringLiteral("20-12345678-6")),
             QStringLiteral("DELETE FROM RED WHERE ID_RED <> 7; DELETE FROM CUIT WHERE C_CUIT NOT IN (100, 102);"),
             {QStringLiteral("SELECT COUNT(*) FROM CUIT WHERE D_NRO_CUIT = '20-12345678-6'"),
              QStringLiteral("SELECT COUNT(*) FROM RED WHERE ID_RED <> 7")}},
            {QStringLiteral("prestador: CUIT"),
             Institucion(kCuitA, QStringLiteral("CLINICA NUEVA"), QStringLiteral("P1"), yaCuit),
             Institucion(kCuitA, QStringLiteral("CLINICA OTRA"), QStringLiteral("P2"), yaCuit),
             vueltaPrestadores,
             {QStringLiteral("SELECT COUNT(*) FROM CUIT WHERE D_NRO_CUIT = '%1'").arg(kCuitA), prestadores}},
            {QStringLiteral("prestador: numero"),
             Institucion(kCuitA, QStringLiteral("CLINICA NUEVA"), QStringLiteral("P1"), yaNumero),
             Institucion(kCuitB, QStringLiteral("CLINICA OTRA"), QStringLiteral("P1"), yaNumero),
             vueltaPrestadores,
             {QStringLiteral("SELECT COUNT(*) FROM PRESTADOR WHERE N_NRO_PRESTADOR = 'P1'"), prestadores}},
            {QStringLiteral("prestador: denominacion"),
             Institucion(kCuitA, QStringLiteral("CLINICA NUEVA"), QStringLiteral("P1"), yaDenominacion),
             Institucion(kCuitB, QStringLiteral("CLINICA NUEVA"), QStringLiteral("P2"), yaDenominacion),
             vueltaPrestadores,
             {QStringLiteral("SELECT COUNT(*) FROM PRESTADOR_INSTITUCION WHERE D_DENOMINACION = 'CLINICA NUEVA'"),
              prestadores}},
            {QStringLiteral("boca de atencion: codigo"),
             Boca(QStringLiteral("5"), QStringLiteral("ALSINA")),
             Boca(QStringLiteral("5"), QStringLiteral("BOLIVAR")),
             QStringLiteral("DELETE FROM BOCA_ATENCION;"),
             {QStringLiteral("SELECT COUNT(*) FROM BOCA_ATENCION WHERE C_PRESTADOR = 52 AND C_BOCA_ATENCION = 5")}},
            {QStringLiteral("modulo de un prestador"),
             Modulo(),
             Modulo(),
             QStringLiteral("DELETE FROM REL_MODULOSXPRESTADOR;"),
             {QStringLiteral(
                 "SELECT COUNT(*) FROM REL_MODULOSXPRESTADOR WHERE C_PRESTADOR = 52 AND ID_MODULO_NOMEN = 11")}},
            {QStringLiteral("prestador de una red"),
             MiembroDeRed(),
             MiembroDeRed(),
             QStringLiteral("DELETE FROM REL_PRESTADORESXRED;"),
             {QStringLiteral("SELECT COUNT(*) FROM REL_PRESTADORESXRED WHERE ID_RED = 7 AND C_PRESTADOR = 52")}},
            {QStringLiteral("afiliado: beneficio y parentesco"),
             Afiliado(QStringLiteral("RUIZ PEDRO")),
             Afiliado(QStringLiteral("RUIZ PABLO")),
             QStringLiteral("DELETE FROM AFILIADO WHERE id_beneficio = '800000000003';"
                            "DELETE FROM PERSONA WHERE apellido_nombre LIKE 'RUIZ P%';"
                            "DELETE FROM BENEFICIO WHERE id_beneficio = '800000000003';"),
             {QStringLiteral("SELECT COUNT(*) FROM AFILIADO WHERE id_beneficio = '800000000003'"),
              QStringLiteral("SELECT COUNT(*) FROM PERSONA WHERE apellido_nombre LIKE 'RUIZ P%'"),
              QStringLiteral("SELECT COUNT(*) FROM BENEFICIO WHERE id_beneficio = '800000000003'")}},
            {QStringLiteral("baja de un usuario y grupo que lo suma"),
             Grupo(QStringLiteral("Compras"), false, {QStringLiteral("zoe")}),
             BajaDeZoe(),
             kVueltaGrupos + QStringLiteral("UPDATE USUARIOSVORDANES SET ni_activo = 1, DA_TIMESTAMP = NULL WHERE "
                                            "ni_codusuario = 20; UPDATE REL_USUARIOS_GRUPOSUSER SET ni_activo = 1, "
                                            "DA_TIMESTAMP = NULL WHERE ni_codusuario = 20;"),
             {}},
        };
    }();
    return carreras;
}

// Null for a name that is not in the table; each caller checks it.
const Carrera *CarreraLlamada(const QString &nombre)
{
    return prueba::CasoLlamado(Carreras(), nombre);
}

// Either workstation's windows and working values.
void Preparar()
{
    // Passed to both processes as their set-up, so the two workstations register the same windows
    // and work with the same values. The two values are set after the reset, so that it cannot
    // undo them.
    RegistrarVentanasSeguridad();
    RegistrarVentanasMedicamentos();
    RegistrarVentanasPrestadores();
    RegistrarVentanasBeneficiarios();
    ReiniciarValoresTrabajo();
    FijarValor(&ValoresTrabajo::intCodUsuarioActual, 1);
    FijarValor(&ValoresTrabajo::strFuncionFechaSql, QStringLiteral("curdate()"));
}

// Runs a side's save in its open window and tells what the clerk saw.
Resultado Guardar(const Lado &lado, VentanaMdi *ventana, prueba::GuionMensajes &guion)
{
    // The save may destroy its own window. The QPointer then turns null, where a plain pointer
    // would be left pointing at freed memory.
    QPointer<VentanaMdi> v(ventana);
    // Forgets the boxes shown while the window was opened and filled, so that only those of the
    // save are judged. The answer must be queued after this and before the save, because the
    // question comes up inside it.
    guion.limpiar();
    if (!lado.pregunta.isEmpty())
        guion.responder(vbYes);
    lado.aceptar(v);
    prueba::Vaciar();
    Resultado r;
    r.cajas = guion.textos();
    // The question is the clerk's own step before the save, not its answer.
    if (!lado.pregunta.isEmpty() && r.cajas.value(0) == lado.pregunta)
        r.cajas.removeFirst();
    // Closed can mean destroyed or merely marked as closed, and both are tested. The fields are
    // read only from an open window, as tipeado uses the pointer without checking it.
    r.abierta = v && !v->Cerrada();
    r.tipeado = r.abierta ? lado.tipeado(v) : QString();
    return r;
}

} // namespace

// The other workstation (see the top of the file).
static int OtraEstacion()
{
    // One script of boxes serves all the rounds of this process; Guardar clears it before each
    // save.
    prueba::GuionMensajes guion;
    return prueba::AtenderRondas(Preparar, [&](const QString &linea, QTextStream &entrada, QTextStream &salida) {
        // The request is the race's name, a tab and the side. An unknown race ends the callback
        // with 93, before any window is opened.
        const QStringList p = linea.split(QLatin1Char('\t'));
        const Carrera *c = CarreraLlamada(p.value(0));
        if (!c)
            return 93;
        // Any side other than A is taken as B, the one that Ronda asks for.
        const Lado &lado = p.value(1) == QLatin1String("A") ? c->a : c->b;
        VentanaMdi *v = lado.abrir();
        // Qt::endl also flushes. Without that the answer could sit in the buffer while the test
        // waits for it and this process waits for the next line, and neither would go on.
        salida << (v ? "listo" : "sin ventana") << Qt::endl;
        // The line itself is not looked at: its arrival is the signal to save. The end of the
        // input gives -1.
        QString palabra;
        if (!entrada.readLineInto(&palabra))
            return -1;
        // A line is written even without a window, so each request is followed by the same two
        // answers and the reader keeps its place.
        salida << (v ? Guardar(lado, v, guion).Linea() : QString()) << Qt::endl;
        return 0;
    });
}

// Plays side A and judges both sides. m_mesa holds the test database and the line to the other
// process for all the tests, so they depend on each round being fully read before the next one is
// asked for.
class TestDuplicados : public QObject {
    Q_OBJECT

    prueba::MesaDeCarrera m_mesa;

    QString Valor1(const QString &sql) { return m_mesa.Valor1(sql); }


    // One round: the other workstation opens side B, this one side A; both
    // save at once (this one after pausa ms). What each of them saw.
    bool Ronda(const Carrera &c, int pausa, Resultado *a, Resultado *b)
    {
        // Comes before either window is opened, because lists and records show what the base holds
        // at that moment.
        m_mesa.Ejecutar(c.deshacer);
        prueba::GuionMensajes guion;
        // Waiting for 'listo' means B's window is open and filled before A's is begun. The slow
        // part of each side is thus over before the release, and only the saves themselves
        // overlap.
        if (!m_mesa.otra.Enviar(c.nombre + QStringLiteral("\tB")) || m_mesa.otra.Recibir() != QLatin1String("listo"))
            return false;
        VentanaMdi *v = c.a.abrir();
        // A's fields are read back before the save. A text that a field had changed or refused
        // would make the two sides save different things, and the round would then prove nothing.
        if (!v || c.a.tipeado(v) != c.a.esperado)
            return false;
        // From here the other process is saving. This one goes straight on to its own save without
        // waiting for an answer; reading B's result first would put the two saves one after the
        // other and there would be no race.
        if (!m_mesa.otra.Enviar(QStringLiteral("ya")))
            return false;
        // A delay puts A's save at a chosen point inside B's. With 0 both start as close together
        // as two processes can.
        if (pausa > 0)
            QThread::msleep(pausa);
        *a = Guardar(c.a, v, guion);
        *b = Resultado::DeLinea(m_mesa.otra.Recibir());
        prueba::CerrarLaRonda();
        return true;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The installed security comes first, since kBase adds users and a group to it. The pauses
        // come last, so that the rows of kBase are not slowed by the triggers.
        const QString error = m_mesa.Preparar(QStringLiteral("duplicados"),
                                              QString::fromUtf8(prueba::kSeguridadInstalada) +
                                                  QString::fromUtf8(kBase) + QString::fromUtf8(kPausas),
                                              Preparar);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    // Runs after every test row as well, because a failed check or a round given up early leaves
    // before the closing at the end of Ronda.
    void cleanup() { prueba::CerrarLaRonda(); }

    void cleanupTestCase() { m_mesa.Terminar(); }

    // Two clerks save one name (or one key) at the same moment: one row is
    // stored; the other clerk gets the window's duplicate box, and the window
    // stays open with what was typed, to be corrected.
    void mismoNombreAlMismoTiempo_data()
    {
        QTest::addColumn<QString>("carrera");
        // One test row per race, so a failure carries the race's name. Races without reads are
        // left out.
        for (const Carrera &c : Carreras())
            if (!c.unaFila.isEmpty())
                QTest::newRow(qPrintable(c.nombre)) << c.nombre;
    }
    void mismoNombreAlMismoTiempo()
    {
        QFETCH(QString, carrera);
        const Carrera *c = CarreraLlamada(carrera);
        QVERIFY(c);
        int ganoA = 0;
        for (int ronda = 0; ronda < kRondas; ++ronda) {
            Resultado a, b;
            QVERIFY2(Ronda(*c, 0, &a, &b), qPrintable(QStringLiteral("ronda %1").arg(ronda)));
            const QString cual = QStringLiteral("ronda %1: A %2 / B %3").arg(ronda).arg(a.Linea(), b.Linea());
            // Each read must give exactly 1: 2 would mean that both saves passed their check, and
            // 0 that neither stored.
            for (const QString &sql : c->unaFila)
                QVERIFY2(Valor1(sql) == QLatin1String("1"), qPrintable(cual + QStringLiteral(": ") + sql));
            // A has won when its boxes are those of a successful save. For the group's race that
            // means no box at all; for the professional's, a single one starting 'El Profesional
            // NUEVO NORA se guardó con el código '.
            const bool aGano = Empiezan(a.cajas, c->a.exito);
            // If A did not win, B must have; two refused saves fail here. Two successful ones fail
            // below, where B as the loser has no duplicate box to show.
            QVERIFY2(aGano || Empiezan(b.cajas, c->b.exito), qPrintable(cual));
            const Resultado &perdedor = aGano ? b : a;
            const Lado &lado = aGano ? c->b : c->a;
            // Exactly one box, the whole text. A general database error in its place, or a second
            // box after it, fails the race.
            QVERIFY2(perdedor.cajas == QStringList{lado.caja}, qPrintable(cual));
            // The beneficiary's window must have closed after handing the stored one over. The
            // others must still be open and show every compared field as it was typed.
            if (lado.cierra)
                QVERIFY2(!perdedor.abierta, qPrintable(cual));
            else
                QVERIFY2(perdedor.abierta && perdedor.tipeado == lado.esperado, qPrintable(cual));
            // Adds 1 when A won. The count is only printed: it tells whether both orders came up,
            // and no particular share is demanded.
            ganoA += aGano;
        }
        qInfo("A stored first in %d of %d rounds", ganoA, kRondas);
    }

    // A user deleted at one workstation while a group record at another
    // adds him to a new group: whichever comes first, the user ends deleted
    // and a member of no group. The group's save that meets the deletion
    // gets the shared box of a record changed elsewhere and stores nothing.
    void bajaDeUnMiembroNuevo()
    {
        // Here side A is the group record that adds zoe and side B is her deletion.
        const Carrera *c = CarreraLlamada(QStringLiteral("baja de un usuario y grupo que lo suma"));
        QVERIFY(c);
        // The deletion takes a while between its first membership and the
        // user's own row, as on a busy server.
        QVERIFY(m_mesa.base->ejecutarSql(QStringLiteral(
            "DROP TRIGGER IF EXISTS pausa_baja;\nDELIMITER //\nCREATE TRIGGER pausa_baja BEFORE UPDATE ON "
            "REL_USUARIOS_GRUPOSUSER FOR EACH ROW IF OLD.ni_codusuario = 20 AND OLD.ni_activo = 1 AND "
            "NEW.ni_activo = 0 THEN SET @p = SLEEP(0.15); END IF//\nDELIMITER ;\n")));
        // Removes the trigger however the test ends, as a failed QVERIFY returns from the middle
        // of it. Left in place, it would go on delaying changes to zoe's memberships in later
        // tests.
        struct Quitar {
            prueba::BaseDePrueba &base;
            ~Quitar() { base.ejecutarSql(QStringLiteral("DROP TRIGGER IF EXISTS pausa_baja")); }
        } quitar{*m_mesa.base};
        int rechazado = 0;
        for (int ronda = 0; ronda < kRondas; ++ronda) {
            // The delay goes 0, 15, 30 and so on up to 135 ms, then starts again: round 7 waits
            // 105 ms and round 17 does too. The longest stays under the 150 ms that the trigger
            // sleeps. The trigger acts only when a membership goes from active to inactive, so
            // restoring zoe between rounds is not slowed.
            Resultado a, b;
            // From the same moment to well inside the deletion's pause.
            QVERIFY2(Ronda(*c, (ronda % 10) * 15, &a, &b), qPrintable(QStringLiteral("ronda %1").arg(ronda)));
            const QString cual = QStringLiteral("ronda %1: A %2 / B %3").arg(ronda).arg(a.Linea(), b.Linea());
            // The deletion must go through in every round. Its question has already been taken out
            // by Guardar, so any box left is a refusal or an error.
            QVERIFY2(b.cajas.isEmpty(), qPrintable(cual));
            QVERIFY2(Valor1(QStringLiteral("SELECT ni_activo FROM USUARIOSVORDANES WHERE ni_codusuario = 20")) ==
                         QLatin1String("0"),
                     qPrintable(cual));
            // Counts active memberships in any group, so it also catches zoe left in the new one
            // by a save that overlapped her deletion.
            QVERIFY2(Valor1(QStringLiteral("SELECT COUNT(*) FROM REL_USUARIOS_GRUPOSUSER WHERE ni_codusuario = 20 "
                                           "AND ni_activo = 1")) == QLatin1String("0"),
                     qPrintable(cual));
            // Read for every round and judged by what A saw: the group must exist if its save was
            // silent, and must not if it was refused.
            const QString grupo = Valor1(QStringLiteral("SELECT COUNT(*) FROM GRUPOSUSER WHERE vch_gruponame = "
                                                        "'Compras'"));
            if (a.cajas.isEmpty()) {
                QVERIFY2(grupo == QLatin1String("1"), qPrintable(cual));
            } else {
                // The one refusal allowed. The group is then missing altogether, not stored
                // without the member who was deleted.
                QVERIFY2(a.cajas == QStringList{MensajeRegistroModificado()}, qPrintable(cual));
                QVERIFY2(grupo == QLatin1String("0"), qPrintable(cual));
                // Printed at the end to show how often the two really met. A run where they never
                // did would still pass.
                ++rechazado;
            }
        }
        qInfo("the group's save met the deletion in %d of %d rounds", rechazado, kRondas);
    }

    // A save whose table holds the last key its INT column takes: one error
    // box naming the column and the limit, the same words from every window
    // and from the gateway's own keys; nothing stored, not even the rows the
    // save writes before the key (a provider's CUIT). A window that stays
    // open after the box still shows what was typed.
    void claveAgotada_data()
    {
        QTest::addColumn<QString>("carrera");
        QTest::addColumn<QString>("tope");
        QTest::addColumn<QString>("columna");
        QTest::addColumn<QStringList>("nada");
        // Leaves out 2147483647 as well as 52, because one of the rows below puts a provider with
        // that key there itself.
        const QString prestadores =
            QStringLiteral("SELECT COUNT(*) FROM PRESTADOR WHERE C_PRESTADOR NOT IN (52, 2147483647)");
        // The CUIT of side A of 'prestador: CUIT'. When it is the provider's key that runs out,
        // the CUIT has been written before the failure, and 0 here shows that it was undone.
        const QString cuitPrestador = QStringLiteral("SELECT COUNT(*) FROM CUIT WHERE D_NRO_CUIT = '30-60000002-7'");
        QTest::newRow("profesional") << "profesional: documento"
                                     << "INSERT INTO PROFESIONAL (C_PROFESIONAL, N_ACTIVO) VALUES (2147483647, 0)"
                                     << "C_PROFESIONAL"
                                     << QStringList{"SELECT COUNT(*) FROM PROFESIONAL WHERE N_DOCUMENTO = 5000"};
        QTest::newRow("red, su CUIT") << "red: CUIT"
                                      << "INSERT INTO CUIT (C_CUIT, N_ACTIVO) VALUES (2147483647, 0)"
                                      << "C_CUIT"
                                      << QStringList{"SELECT COUNT(*) FROM CUIT WHERE D_NRO_CUIT = '20-12345678-6'",
                                                     "SELECT COUNT(*) FROM RED WHERE ID_RED <> 7"};
        QTest::newRow("prestador, su CUIT") << "prestador: CUIT"
                                            << "INSERT INTO CUIT (C_CUIT, N_ACTIVO) VALUES (2147483647, 0)"
                                            << "C_CUIT" << QStringList{cuitPrestador, prestadores};
        QTest::newRow("prestador, su clave")
            << "prestador: CUIT"
            << "INSERT INTO PRESTADOR (C_PRESTADOR, N_TIPO_PRESTADOR, N_ACTIVO) VALUES (2147483647, 2, 0)"
            << "C_PRESTADOR" << QStringList{cuitPrestador, prestadores};
        QTest::newRow("afiliado, su persona")
            << "afiliado: beneficio y parentesco"
            << "INSERT INTO PERSONA (id_persona, apellido_nombre) VALUES (2147483647, 'ULTIMA')"
            << "id_persona"
            << QStringList{"SELECT COUNT(*) FROM AFILIADO WHERE id_beneficio = '800000000003'",
                           "SELECT COUNT(*) FROM PERSONA WHERE apellido_nombre LIKE 'RUIZ P%'",
                           "SELECT COUNT(*) FROM BENEFICIO WHERE id_beneficio = '800000000003'"};
        QTest::newRow("usuario") << "usuario: nombre"
                                 << "INSERT INTO USUARIOSVORDANES (ni_codusuario, vch_username, ni_activo) VALUES "
                                    "(2147483647, 'tope', 0)"
                                 << "ni_codusuario"
                                 << QStringList{"SELECT COUNT(*) FROM USUARIOSVORDANES WHERE vch_username = 'pepe'"};
        QTest::newRow("grupo") << "grupo: nombre"
                               << "INSERT INTO GRUPOSUSER (ni_codgrupouser, vch_gruponame, ni_activo) VALUES "
                                  "(2147483647, 'Tope', 0)"
                               << "ni_codgrupouser"
                               << QStringList{"SELECT COUNT(*) FROM GRUPOSUSER WHERE vch_gruponame = 'Compras'"};
    }
    // Uses side A of a race without the other workstation, as the window and its typed text are
    // already described there.
    void claveAgotada()
    {
        QFETCH(QString, carrera);
        QFETCH(QString, tope);
        QFETCH(QString, columna);
        QFETCH(QStringList, nada);
        const Carrera *c = CarreraLlamada(carrera);
        QVERIFY(c);
        m_mesa.Ejecutar(c->deshacer);
        // 2147483647 is the highest value of a signed INT. With that key taken, the next one would
        // be 2147483648, which the column cannot hold.
        m_mesa.Ejecutar(tope + QLatin1Char(';'));
        // The table's name is the third word of tope: 'INSERT INTO PROFESIONAL (...' gives
        // PROFESIONAL, and the statement becomes 'DELETE FROM PROFESIONAL WHERE C_PROFESIONAL =
        // 2147483647;'. A new row must therefore start with those three words, parted by single
        // spaces, and its columna must be the key of that same table.
        const QString quitar =
            QStringLiteral("DELETE FROM %1 WHERE %2 = 2147483647;").arg(tope.section(QLatin1Char(' '), 2, 2), columna);
        // Takes the row out on every way out of the test, failed checks included. The races' own
        // clean-up does not cover them all, PERSONA's for one, and a row left behind would make
        // later saves on that table fail.
        struct Quitar {
            prueba::MesaDeCarrera &mesa;
            QString sql;
            ~Quitar() { mesa.Ejecutar(sql); }
        } alFinal{m_mesa, quitar};
        prueba::GuionMensajes guion;
        VentanaMdi *v = c->a.abrir();
        QVERIFY(v);
        // As in Ronda, the typed text is checked before the save, so a failure afterwards is due
        // to the save and not to the filling.
        QCOMPARE(c->a.tipeado(v), c->a.esperado);
        const Resultado r = Guardar(c->a, v, guion);
        QCOMPARE(r.cajas.size(), 1);
        // The number is taken from the box as it was shown; the line below then checks that its
        // words name the column.
        QCOMPARE(prueba::NumeroDeError(guion.ultimo()), nroerror::Desbordamiento);
        QVERIFY2(r.cajas[0].contains(TextoClaveAgotada(columna, 2147483647, 2147483647)), qPrintable(r.cajas[0]));
        // Some windows close after an error and some stay open. Both are accepted here, but an
        // open one must not have lost the typed text.
        if (r.abierta)
            QCOMPARE(r.tipeado, c->a.esperado);
        // Each read must give 0, those on rows written before the failing key included: a part of
        // the record that stayed would show up here.
        for (const QString &sql : nada)
            QVERIFY2(Valor1(sql) == QLatin1String("0"), qPrintable(sql));
    }
};

int main(int argc, char *argv[])
{
    // Made before the roles part, since both open windows and Qt needs the application object for
    // that.
    QApplication aplicacion(argc, argv);
    // Decided before any test object exists: the other workstation is this same program, and it
    // must serve rounds instead of running the tests again.
    if (prueba::EsLaOtraEstacion())
        return OtraEstacion();
    TestDuplicados prueba;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&prueba, argc, argv);
}

#include "test_duplicados.moc"
