// Whatever a clerk types into a text field is stored as typed, through each
// kind of save: the words that once meant NULL, the old list separator,
// quotes, LIKE wildcards, accented letters and a text exactly as long as its
// column. One character more is refused, naming the column, with no row
// changed.

#include "beneficiaries/afiliados.h"
#include "providers/bloquedomicilio.h"
#include "providers/frmprestadorabm.h"
#include "providers/frmprestadorbocas.h"
#include "providers/frmprestadorprofesional.h"
#include "providers/frmprofesionalabm.h"
#include "providers/frmredabm.h"
#include "providers/frmredes.h"
#include "providers/ventanasprestadores.h"
#include "security/frmgrupotevan.h"
#include "security/frmgrupotevanabm.h"
#include "security/frmusuariotevan.h"
#include "security/frmusuariotevanabm.h"
#include "security/seguridad.h"
#include "services/medication/medicacion.h"

#include "core/conexion.h"
#include "core/guardado.h"
#include "core/pasarela.h"
#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/combo.h"
#include "core/ui/lista.h"
#include "core/ui/ventanamdi.h"
#include "core/ui/ventanaspornombre.h"
#include "core/valores.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/guion.h"
#include "tests/support/tablas.h"
#include "tests/support/textostipeados.h"
#include "tests/support/registroprestador.h"
#include "tests/support/ventanas.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QtTest>
#include <functional>

using namespace vrd;

namespace {

// One kind of save: what it writes the text into, how long that column is,
// the save itself (through its window, or the save function the windows
// call) and how to read the text back.
struct Clase {
    // Handed to RechazoTextoLargo to build the refusal expected on screen, so it has to match the
    // column name the save reports. Kinds with cortaAlEscribir never reach that check.
    QString columna;
    // Drives three things: the texts generated for the kind, the length quoted in the expected
    // refusal, and the point where a cutting box truncates. It is the limit that acts first, so
    // "usuario" and "grupo" carry 30, the size of their box, and not the 60 of the column.
    int largo;
    // Returns true only when the kind shows its own sign of success, such as a new code, an
    // emptied editor or a closed window. It also returns false when a window it needs does not
    // open, so a row that should save then fails on the first comparison.
    std::function<bool(const QString &)> guardar;
    // Finds the row by something other than the text under test (an id, a document number, a user
    // name) or reads a table that kFijos leaves empty. A text stored wrongly is therefore still
    // found and compared.
    QString lectura; // the stored text; no row when nothing was saved
    // A single number summed over the tables the save writes, so a row left behind in any of them
    // shows. It is read before every save but compared only after a refusal.
    QString cuenta;  // rows the save adds
    // The window's box takes no more than the column holds while typing:
    // one character more never reaches the save.
    bool cortaAlEscribir = false;
    // The one box a successful save shows (its beginning), empty: none.
    QString avisoAlGuardar;
};

// Repeated as a literal in kFijos, which deletes it, and in the "beneficiario" queries, which read
// it back; all of them have to change together.
const QString kBeneficio = QStringLiteral("800000000003");

// Run before every data row, so each save starts from the same tables whatever the previous row
// stored. The order matters: the AFILIADO row goes first, which leaves its PERSONA without a link,
// and the next statement removes every person no AFILIADO points to. The keys cleared here are the
// ones the saves type, such as network 20 and document 5000; changing one in a save means changing
// it here too.
const QString kFijos = QStringLiteral(
    "DELETE FROM AFILIADO WHERE id_beneficio = '800000000003';"
    "DELETE FROM PERSONA WHERE id_persona NOT IN (SELECT id_persona FROM AFILIADO);"
    "DELETE FROM BENEFICIO WHERE id_beneficio = '800000000003';"
    "DELETE FROM PROFESIONAL WHERE N_DOCUMENTO = 5000;"
    "DELETE FROM RED WHERE ID_RED = 20; DELETE FROM CUIT WHERE D_NRO_CUIT = '20-12345678-6';"
    "DELETE FROM MEDICACION; DELETE FROM MEDICACIONXINTERNACION; DELETE FROM INTERNACION;"
    "DELETE FROM MONODROGA WHERE C_MONODROGA = 1;"
    "INSERT INTO MONODROGA (C_MONODROGA, DESCRIPCION) VALUES (1, 'PARACETAMOL');"
    "INSERT INTO INTERNACION (c_internacion, c_prestador, c_boca_atencion, id_beneficio, id_parentesco,"
    " f_fecha_ingreso, d_hora_ingreso, f_fecha_egreso, d_hora_egreso) VALUES"
    " (100, 5, 1, '600000000001', '00', '2024-03-01', '10:00', '2024-03-05', '18:00');"
    // Provider 52, an individual (professional 1), for its tab editors.
    "DELETE FROM CUIT; DELETE FROM PRESTADOR; DELETE FROM PRESTADOR_INDIVIDUAL; DELETE FROM PRESTADOR_INSTITUCION;"
    "DELETE FROM PRESTADOR_RED; DELETE FROM REL_PROFESIONALESXPRESTADOR; DELETE FROM BOCA_ATENCION;"
    "DELETE FROM PROFESIONAL;"
    "INSERT INTO PROFESIONAL (C_PROFESIONAL, D_APELLIDOYNOMBRE, ID_ESPECIALIDAD, N_MATRICULA_NAC, ID_TIPO_DOCUMENTO,"
    " N_DOCUMENTO, N_ACTIVO) VALUES (1, 'ALVAREZ ANA', 1, 1111, 'DNI', 111, 1);"
    "INSERT INTO CUIT (C_CUIT, D_NRO_CUIT, N_ACTIVO) VALUES (102, '27-22222222-8', 1);"
    "INSERT INTO PRESTADOR (C_PRESTADOR, N_NRO_PRESTADOR, N_TIPO_PRESTADOR, N_ACTIVO, D_MAIL) VALUES"
    " (52, 'P52', 1, 1, 'a@b.com');"
    "INSERT INTO PRESTADOR_INDIVIDUAL (C_PRESTADOR, C_CUIT, C_PROFESIONAL, N_ACTIVO) VALUES (52, 102, 1, 1);"
    "INSERT INTO REL_PROFESIONALESXPRESTADOR (C_PRESTADOR, C_PROFESIONAL, F_FECHA_RELACION, N_ACTIVO) VALUES"
    " (52, 1, '2020-01-01', 1);"
    // ana (10), an account that can join a group.
    "DELETE FROM USUARIOSVORDANES WHERE ni_codusuario >= 2;"
    "DELETE FROM REL_USUARIOS_GRUPOSUSER WHERE ni_codusuario >= 2 OR ni_codgrupouser >= 3;"
    "DELETE FROM GRUPOSUSER WHERE ni_codgrupouser >= 3;"
    "INSERT INTO USUARIOSVORDANES (ni_codusuario, vch_username, ni_default, vch_apellidonombre, ni_cantlogs,"
    " ni_debecambiarpass, ni_nocambiarpass, ni_novencepass, ni_cuentadeshab, ni_cuentabloqueada, ni_permisospropios,"
    " ni_conectado, ni_estado, ni_activo) VALUES (10, 'ana', 0, 'Ana Alvarez', 0, 0, 0, 0, 0, 0, 0, 0, 3, 1);");

// Gives the window only if it is really on screen. FormularioExistente alone is not enough,
// because what it finds may be closed or hidden; those count as null here, which lets a caller use
// null as proof that an editor has closed.
template <class T>
T *Abierta()
{
    // Pending events run first, so that a show or a close still in the queue has taken effect
    // before the state is read.
    QCoreApplication::processEvents();
    T *v = FormularioExistente<T>();
    return v && !v->Cerrada() && v->isVisible() ? v : nullptr;
}

// The record of provider 52 in Editar, as the search hands it over.
frmPrestadorABM *RegistroPrestador()
{
    // Both tab editors start from here. Provider 52 and its professional 1 come from kFijos, and
    // callers check for null before touching the tabs.
    return prueba::RegistroPrestador({.clave = 52, .prestadorId = 1});
}

// An account list opened on its record window, as the menu does.
template <class L>
L &AbrirLista(const QString &destino)
{
    // The destination has to be set before CmdNuevo_Click, since the callers look up the record
    // window named there right after that click.
    auto &l = Formulario<L>();
    l.Cargar();
    l.Show();
    l.strFormularioDestino = destino;
    l.BuscarAcciones();
    return l;
}

// A save function run as a window runs it: in the save runner, on a
// connection of its own.
bool EnGuardado(const QString &cadena, const std::function<bool(Conexion &)> &cuerpo)
{
    // The connection is a local that outlives the runner, so the body can hold it by reference.
    // Being separate from the one the test reads with, it means the later queries see what the
    // save left in the database and not the state of a shared session.
    auto con = AbrirConexion(cadena);
    return EjecutarGuardado(*con, [&] { return cuerpo(*con); });
}

// Builds the table of kinds afresh on each call. The key is both part of the row label and the way
// textoComoSeEscribio finds its kind again, so keys must be unique: a second insert under the same
// key would replace the first. Only "beneficiario" and "medicacion" call a save function directly
// and use the connection string; the others go through windows.
QMap<QString, Clase> Clases(const QString &cadena)
{
    QMap<QString, Clase> c;
    // A new beneficiary, as every window that takes one resolves it.
    c.insert(QStringLiteral("beneficiario"),
             {QStringLiteral("apellido_nombre"), 60,
              [cadena](const QString &texto) {
                  // Filled by position, so the order must follow the struct: the text under test
                  // is the fifth value, the name.
                  const DatosAfiliado d{
                      kBeneficio, QStringLiteral("00"),  QStringLiteral("M"), QStringLiteral("01/01/2010"),
                      texto,      QStringLiteral("DNI"), QStringLiteral("9")};
                  // The call needs somewhere to put its result; the test ignores it and judges by
                  // the return value and the stored rows.
                  ResolucionAfiliado r;
                  return EnGuardado(cadena, [&](Conexion &con) { return ResolverAfiliado(con, d, {}, &r); });
              },
              QStringLiteral("SELECT P.apellido_nombre FROM AFILIADO A JOIN PERSONA P ON P.id_persona = A.id_persona "
                             "WHERE A.id_beneficio = '800000000003'"),
              QStringLiteral("SELECT (SELECT COUNT(*) FROM AFILIADO) + (SELECT COUNT(*) FROM PERSONA) + "
                             "(SELECT COUNT(*) FROM BENEFICIO)")});
    // A monodrug entry of a stay with its potency typed.
    c.insert(
        QStringLiteral("medicacion"),
        {QStringLiteral("D_POTENCIAS"), 60,
         [cadena](const QString &texto) {
             // Stay 100 and monodrug 1 come from kFijos, and the entry of 2 March at 10:30 falls
             // inside that stay, which runs from 1 to 5 March 2024. Only the potency changes
             // between rows.
             EntradaMedicacion e;
             e.monodroga = 1;
             e.fecha = QDate(2024, 3, 2);
             e.hora = QStringLiteral("10:30");
             e.dosis = QStringLiteral("1");
             e.potencia = texto;
             return EnGuardado(cadena, [&](Conexion &con) {
                 // Any result other than Guardado counts as not saved, which turns the enum into
                 // the bool the runner and the test expect.
                 return InsertarMedicacion(con, VarianteMedicacion::Internacion, 100, e) ==
                        ResultadoMedicacion::Guardado;
             });
         },
         QStringLiteral("SELECT D_POTENCIAS FROM MEDICACION"),
         QStringLiteral("SELECT (SELECT COUNT(*) FROM MEDICACION) + (SELECT COUNT(*) FROM MEDICACIONXINTERNACION)")});
    // A new network typed into its record window, opened from the list.
    c.insert(QStringLiteral("red"),
             {QStringLiteral("DESCRIPCION"), 60,
              [](const QString &texto) {
                  // Opens by name, which works because initTestCase registered the provider
                  // windows. Each step that can fail returns false at once, so a missing window
                  // fails the comparison instead of being dereferenced.
                  if (!AbrirVentana(QStringLiteral("frmRedes")))
                      return false;
                  QCoreApplication::processEvents();
                  auto *lista = FormularioExistente<frmRedes>();
                  if (!lista)
                      return false;
                  // The record window is reached through the list's own button, so it is opened as
                  // a clerk would open it; events are processed before looking it up.
                  lista->cmdNuevo->click();
                  QCoreApplication::processEvents();
                  auto *f = FormularioExistente<frmRedABM>();
                  if (!f)
                      return false;
                  // Network 20 and the CUIT below are both deleted by kFijos, so this is a new
                  // network on every row. The remaining boxes hold fixed values, which leaves the
                  // description as the only difference between rows.
                  f->txtIdentificador->setText(QStringLiteral("20"));
                  f->txtAbreviatura->setText(QStringLiteral("NUEVA"));
                  f->txtDescripcion->setText(texto);
                  f->txtCUIT->setText(QStringLiteral("20-12345678-6"));
                  f->txtCalle->setText(QStringLiteral("SARMIENTO"));
                  f->txtPuerta->setText(QStringLiteral("12"));
                  f->cmdAceptar->click();
                  // The code is text here, hence the comparison with "20" where the other record
                  // windows test a number against zero.
                  return f->intCodRed == QLatin1String("20");
              },
              QStringLiteral("SELECT DESCRIPCION FROM RED WHERE ID_RED = 20"),
              QStringLiteral("SELECT (SELECT COUNT(*) FROM RED) + (SELECT COUNT(*) FROM CUIT)"), true});
    // A new professional typed into the professional record window.
    c.insert(QStringLiteral("profesional"),
             {QStringLiteral("D_APELLIDOYNOMBRE"), 60,
              [](const QString &texto) {
                  if (!AbrirVentana(QStringLiteral("frmProfesionalABM")))
                      return false;
                  QCoreApplication::processEvents();
                  auto *f = FormularioExistente<frmProfesionalABM>();
                  if (!f)
                      return false;
                  // Document 5000, typed further down, is how the row is read back, so the name
                  // can hold quotes or wildcards without disturbing the query.
                  f->txtNombre->setText(texto);
                  f->txtMatriculaNac->setText(QStringLiteral("321"));
                  prueba::ElegirTexto(f->cboEspecialidad, QStringLiteral("Pediatría _ 2"));
                  prueba::ElegirTexto(f->CboTipoDoc, QStringLiteral("DNI"));
                  f->TxtNroDoc->setText(QStringLiteral("5000"));
                  f->txtCalle->setText(QStringLiteral("MAIPU"));
                  f->txtPuerta->setText(QStringLiteral("7"));
                  f->cmdAceptar->click();
                  // A code other than zero is the sign that the record was saved. This is the one
                  // kind that also expects a message on success, matched by its beginning only.
                  return f->intCodProfesional != 0;
              },
              QStringLiteral("SELECT D_APELLIDOYNOMBRE FROM PROFESIONAL WHERE N_DOCUMENTO = 5000"),
              QStringLiteral("SELECT COUNT(*) FROM PROFESIONAL"), true, QStringLiteral("El Profesional ")});
    // A new institution typed into the provider record.
    c.insert(QStringLiteral("prestador"),
             {QStringLiteral("D_DENOMINACION"), 30,
              [](const QString &texto) {
                  // The window comes back as a general type and is cast; a wrong type gives null
                  // and ends the save as false. The checks run left to right, so Cargar comes
                  // before Show and neither runs on null.
                  auto *f = qobject_cast<frmPrestadorABM *>(VentanaPorNombre(QStringLiteral("frmPrestadorABM")));
                  if (!f || !f->Cargar() || !f->Show())
                      return false;
                  QCoreApplication::processEvents();
                  // The institution type is chosen first. The text is read back from
                  // PRESTADOR_INSTITUCION, which kFijos empties, so the query needs no condition:
                  // the only row there can be the new one.
                  f->cboTipoPrestador->setListIndex(1);
                  f->txtCUIT->setText(QStringLiteral("30-60000002-7"));
                  f->txtEmail->setText(QStringLiteral("a@b.com"));
                  f->txtDenSocial->setText(texto);
                  f->txtCalle->setText(QStringLiteral("SARMIENTO"));
                  f->txtPuerta->setText(QStringLiteral("12"));
                  // The locality is handed over as an answer, so no search window has to be opened
                  // and driven.
                  f->domicilio->TomarRespuesta(QStringLiteral("4000 _ San Miguel de Tucumán"));
                  f->txtNroPrestador->setText(QStringLiteral("P9"));
                  f->chkMedico->setChecked(true);
                  prueba::ElegirDato(f->cboTipoIva, 2);
                  f->cmdAceptar->click();
                  return f->intCodPrestadorABM != 0;
              },
              QStringLiteral("SELECT D_DENOMINACION FROM PRESTADOR_INSTITUCION"),
              QStringLiteral("SELECT (SELECT COUNT(*) FROM PRESTADOR) + (SELECT COUNT(*) FROM PRESTADOR_INSTITUCION) + "
                             "(SELECT COUNT(*) FROM CUIT)"),
              true});
    // A new point of care, from the provider record's tab.
    c.insert(QStringLiteral("boca de atencion"),
             {QStringLiteral("D_CALLE"), 30,
              [](const QString &texto) {
                  frmPrestadorABM *f = RegistroPrestador();
                  if (!f)
                      return false;
                  f->cmdNuevoBocas->click();
                  // Uses Abierta and not FormularioExistente, so that the same test of "on screen"
                  // is applied before the save and after it.
                  auto *e = Abierta<frmPrestadorBocas>();
                  if (!e)
                      return false;
                  e->txtIdBoca->setText(QStringLiteral("5"));
                  // Setting the text from code moves no focus, so the handler that runs when the
                  // clerk leaves the box is called by hand.
                  e->txtIdBoca_LostFocus();
                  prueba::ElegirDato(e->cboUGL, 1);
                  e->txtCalle->setText(texto);
                  e->txtPuerta->setText(QStringLiteral("12"));
                  e->cmdAceptar->click();
                  // Success is read from the editor going away: still open after the click means
                  // not saved.
                  return !Abierta<frmPrestadorBocas>();
              },
              QStringLiteral("SELECT D_CALLE FROM BOCA_ATENCION WHERE C_PRESTADOR = 52 AND C_BOCA_ATENCION = 5"),
              QStringLiteral("SELECT COUNT(*) FROM BOCA_ATENCION"), true});
    // A new professional of the provider, from the record's tab.
    c.insert(QStringLiteral("profesional del prestador"),
             {QStringLiteral("D_APELLIDOYNOMBRE"), 60,
              [](const QString &texto) {
                  frmPrestadorABM *f = RegistroPrestador();
                  if (!f)
                      return false;
                  f->cmdNuevoProfesional->click();
                  auto *e = Abierta<frmPrestadorProfesional>();
                  if (!e)
                      return false;
                  // Document 999 identifies the new row when reading back, and the count covers
                  // the professional and the link to provider 52, since the save adds both.
                  e->txtNombre->setText(texto);
                  e->txtMatriculaNac->setText(QStringLiteral("123"));
                  prueba::ElegirDato(e->cboEspecialidad, 2);
                  e->CboTipoDoc->setText(QStringLiteral("DNI"));
                  e->TxtNroDoc->setText(QStringLiteral("999"));
                  e->txtCalle->setText(QStringLiteral("CALLE"));
                  e->txtPuerta->setText(QStringLiteral("7"));
                  e->cmdAceptar->click();
                  // Saved, the editor stays empty for the next one.
                  return e->txtNombre->Text().isEmpty();
              },
              QStringLiteral("SELECT D_APELLIDOYNOMBRE FROM PROFESIONAL WHERE N_DOCUMENTO = 999"),
              QStringLiteral("SELECT (SELECT COUNT(*) FROM PROFESIONAL) + "
                             "(SELECT COUNT(*) FROM REL_PROFESIONALESXPRESTADOR)"),
              true});
    // A new account; its box takes 30 of the column's 60.
    c.insert(QStringLiteral("usuario"),
             {QStringLiteral("vch_apellidonombre"), 30,
              [](const QString &texto) {
                  // The click handler is called on the list AbrirLista returns, and the account
                  // record is looked up straight after.
                  AbrirLista<frmUsuarioTevan>(QStringLiteral("frmUsuarioTevanABM")).CmdNuevo_Click();
                  auto *abm = FormularioExistente<frmUsuarioTevanABM>();
                  if (!abm)
                      return false;
                  abm->txtNombreUsuario->setText(QStringLiteral("nuevo"));
                  abm->txtApellidoNombre->setText(texto);
                  abm->cboTipoIdentidad->setListIndex(1);
                  abm->txtNumero->setText(QStringLiteral("3030"));
                  abm->txtClaveAcceso->setText(QStringLiteral("Secreto9"));
                  abm->txtClaveAccesoConfirmada->setText(QStringLiteral("Secreto9"));
                  abm->txtFechaAlta->setText(QStringLiteral("02/03/2021"));
                  abm->cmdAceptar_Click();
                  // A refused save leaves the code at zero. The row is then read by the fixed user
                  // name "nuevo", which kFijos clears along with every account from number 2 up.
                  return abm->intCodUsuario != 0;
              },
              QStringLiteral("SELECT vch_apellidonombre FROM USUARIOSVORDANES WHERE vch_username = 'nuevo'"),
              QStringLiteral("SELECT (SELECT COUNT(*) FROM USUARIOSVORDANES) + "
                             "(SELECT COUNT(*) FROM REL_USUARIOS_GRUPOSUSER)"),
              true});
    // A new group with a member; its box takes 30 of the column's 60.
    c.insert(QStringLiteral("grupo"),
             {QStringLiteral("vch_descripcion"), 30,
              [](const QString &texto) {
                  AbrirLista<frmGrupoTevan>(QStringLiteral("frmGrupoTevanABM")).CmdNuevo_Click();
                  auto *abm = FormularioExistente<frmGrupoTevanABM>();
                  // Null is tested before the list is used. The group needs at least one candidate
                  // member, which is why kFijos inserts ana.
                  if (!abm || abm->lstNoMiembros->ListCount() < 1)
                      return false;
                  // Select first, then add: the button acts on the selection. With a member in
                  // place the save writes to both tables the count sums, GRUPOSUSER and
                  // REL_USUARIOS_GRUPOSUSER.
                  abm->lstNoMiembros->setSelected(0, true);
                  abm->cmdAgregar->click();
                  abm->txtNombreGrupo->setText(QStringLiteral("Compras"));
                  abm->txtDescripcion->setText(texto);
                  abm->cmdAceptar_Click();
                  // Saved, the record is emptied for the next one.
                  return abm->txtNombreGrupo->text().isEmpty();
              },
              QStringLiteral("SELECT vch_descripcion FROM GRUPOSUSER WHERE vch_gruponame = 'Compras'"),
              QStringLiteral("SELECT (SELECT COUNT(*) FROM GRUPOSUSER) + "
                             "(SELECT COUNT(*) FROM REL_USUARIOS_GRUPOSUSER)"),
              true});
    return c;
}

} // namespace

// One data-driven test: textoComoSeEscribio_data crosses every kind with every typed text, and
// QtTest runs init, the test body and cleanup for each resulting row. The database and the main
// window are created once and shared by all rows, so what separates one row from the next is
// kFijos and the closing of windows.
class TestGuardadoTextos : public QObject {
    Q_OBJECT

    std::unique_ptr<prueba::BaseDePrueba> m_base;
    // Declared after m_base and so destroyed before it: the windows go while the database object
    // still exists.
    QMainWindow m_principal;

    // First column of the first row, as text. No row gives "<ninguna>", which keeps "nothing was
    // saved" apart from a row holding an empty or NULL value, since both of those read as an empty
    // string.
    QString Uno(const QString &sql) const
    {
        const QVariantList fila = m_base->fila(sql);
        return fila.isEmpty() ? QStringLiteral("<ninguna>") : fila.first().toString();
    }

private Q_SLOTS:
    // A failure here makes QtTest skip the rows, so none runs without a database or an active main
    // window.
    void initTestCase()
    {
        m_base = std::make_unique<prueba::BaseDePrueba>(QStringLiteral("guardado_textos"), prueba::OpcionesBase{true});
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        prueba::PrepararPrincipal(m_principal);
        m_principal.show();
        QVERIFY(QTest::qWaitForWindowActive(&m_principal));
        // Must come before any row, because the saves open their windows by name.
        RegistrarVentanasPrestadores();
        RegistrarVentanasSeguridad();
    }

    void init()
    {
        // The data is reset before the row and not after it, so a row that fails halfway cannot
        // spoil the next.
        QVERIFY(m_base->ejecutarSql(kFijos));
        ReiniciarValoresTrabajo();
        // Set after the reset, which would otherwise undo it. User 1 is the account kFijos keeps:
        // it deletes from number 2 up.
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 1);
    }

    void cleanup()
    {
        // Also runs when a row has failed, so an editor left open by a refused save is not picked
        // up by the next row's FormularioExistente.
        CerrarTodasLasVentanas();
        prueba::Vaciar();
    }

    void textoComoSeEscribio_data()
    {
        QTest::addColumn<QString>("clase");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("cabe");
        // Only the keys and lengths are used here and no save is run, so no connection string is
        // needed.
        const QMap<QString, Clase> clases = Clases(QString());
        for (auto it = clases.cbegin(); it != clases.cend(); ++it) {
            // Held in a variable because constData points into it while the inner loop builds
            // labels of the form "red: " followed by the name of the text.
            const QByteArray k = it.key().toUtf8();
            // The texts depend on the length, so each kind gets its own boundary: 30 characters
            // for "prestador", 60 for "red".
            for (const prueba::TextoTipeado &t : prueba::TextosTipeados(it->largo))
                QTest::addRow("%s: %s", k.constData(), t.nombre) << it.key() << t.texto << t.cabe;
        }
    }

    void textoComoSeEscribio()
    {
        QFETCH(QString, clase);
        QFETCH(QString, texto);
        QFETCH(bool, cabe);
        // Built again with the real connection string. value() would give an empty Clase for an
        // unknown key, and calling its empty guardar would throw; the keys come from the same map,
        // so that does not arise.
        const Clase c = Clases(m_base->cadenaConexion()).value(clase);
        const QString antes = Uno(c.cuenta);
        // Has to exist before the save, so that the messages shown during it are collected.
        prueba::GuionMensajes guion;
        const bool guardado = c.guardar(texto);
        // Two ways to succeed: the text fits, or the box cuts it. With 61 characters, "red" must
        // save because its box keeps 60, while "medicacion" must not.
        QCOMPARE(guardado, cabe || c.cortaAlEscribir);
        if (cabe || c.cortaAlEscribir) {
            // A successful save has to be silent, or show exactly the one announced message; an
            // unexpected warning fails the row even if the text was stored well.
            const QStringList avisos = guion.textos();
            QVERIFY2(c.avisoAlGuardar.isEmpty()
                         ? avisos.isEmpty()
                         : avisos.size() == 1 && avisos.constFirst().startsWith(c.avisoAlGuardar),
                     qPrintable(avisos.join(QLatin1Char('/'))));
            // A box cuts at its length in UTF-16 units, the save never cuts.
            QCOMPARE(Uno(c.lectura), c.cortaAlEscribir ? texto.left(c.largo) : texto);
        } else {
            // Reached only by "beneficiario" and "medicacion", the kinds with no box to cut the
            // text. Exactly one message is required, so the last one read below is the refusal
            // itself.
            QCOMPARE(guion.cantidad(), 1);
            const QString esperado = prueba::RechazoTextoLargo(c.columna, c.largo);
            QVERIFY2(guion.ultimo().texto.contains(esperado), qPrintable(guion.ultimo().texto));
            // The total catches a save that stopped halfway: a PERSONA or BENEFICIO left without
            // its AFILIADO would raise the count although the query for the text finds nothing.
            QCOMPARE(Uno(c.cuenta), antes);
            QCOMPARE(Uno(c.lectura), QStringLiteral("<ninguna>"));
        }
    }
};

// Supplies main with the application object the windows need. The moc file is included below
// because the class with Q_OBJECT is declared in this source and not in a header.
QTEST_MAIN(TestGuardadoTextos)
#include "test_guardado_textos.moc"
