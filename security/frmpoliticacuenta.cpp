/*
 * Shows the one stored account policy as pairs of options with number lists, and writes it back
 * whole. Loading fills the lists, reads the row, keeps its key in intCodPolitica and its columns
 * in m_leido, and then sets the controls. Accept turns the controls back into values and saves
 * them: key 0 leads to an insert, another key to an update after the stored row has been compared
 * with m_leido. Choosing an option can run a handler that empties lists, so code that sets the
 * controls chooses the option first and the number after it.
 */
#include "security/frmpoliticacuenta.h"

#include "core/conexion.h"
#include "core/config.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/registroleido.h"
#include "core/ui/ajuste.h"
#include "core/ui/combo.h"
#include "core/ui/errorventana.h"
#include "core/ui/registroventana.h"
#include "security/funciones.h"
#include "security/permisos.h"
#include "security/politicacuenta.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

namespace vrd {

namespace {

constexpr int kFuncionPoliticas = funcion::PoliticaCuentas;
const QString kTabla = QStringLiteral("POLITICAS_CUENTAS");
const QString kClave = QStringLiteral("ni_codpoliticacuenta");

// The twelve values of the policy, as the window shows them and a save writes them.
QStringList ColumnasPolitica()
{
    // The order is that of the Campo values from 0 up. The load and the read after a save both use
    // this list, so the two snapshots hold the same columns in the same order.
    QStringList columnas;
    for (int c = 0; c < PoliticaCuenta::kCantidad; ++c)
        columnas << QLatin1String(PoliticaCuenta::Columna(PoliticaCuenta::Campo(c)));
    return columnas;
}

// A group of two options whose second one carries a number list.
struct GrupoClave {
    // 1 stands for the first option and 0 for the second; the number column counts only with the
    // second.
    PoliticaCuenta::Campo bandera;
    PoliticaCuenta::Campo numero;
    QRadioButton *primera;
    QRadioButton *segunda;
    Combo *lista;
};

// Chooses an option; its handler runs only when it was not chosen before.
void Elegir(QRadioButton *opcion)
{
    opcion->setChecked(true);
}

// The first item whose text is the number, or no selection.
void ElegirNumero(Combo *lista, qint64 numero)
{
    // The lists of this window start at 1, so a stored 0 matches no item and leaves the list
    // without a selection.
    for (int i = 0; i < lista->ListCount(); ++i) {
        if (lista->List(i).toLongLong() == numero) {
            lista->setListIndex(i);
            return;
        }
    }
    lista->setListIndex(-1);
}

// The number a list shows, 0 when it shows none.
qint32 NumeroDe(const Combo *lista)
{
    if (lista->ListIndex() < 0)
        return 0;
    // With "30" chosen the result is 30; a text that is no number would convert to 0.
    return qint32(std::lround(lista->Text().toDouble()));
}

// Puts the second option, its list and the unit on one line. Adding them to the layout makes the
// new row widget their parent, and the row in turn gets its parent from the layout the caller adds
// it to.
QWidget *FilaConLista(QRadioButton *opcion, Combo *lista, QLabel *unidad)
{
    auto *fila = new QWidget;
    auto *capa = new QHBoxLayout(fila);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(opcion);
    capa->addWidget(lista);
    capa->addWidget(unidad);
    capa->addStretch(1);
    return fila;
}

} // namespace

frmPoliticaCuenta::frmPoliticaCuenta()
{
    setCaption(QStringLiteral("Políticas de Cuentas"));
    ArmarControles();
}

// Creates and arranges the controls, called from the constructor. The connections come last, so
// the first choices made on the way reach no handler. The number lists are still empty here;
// LlenarListas fills them during the load.
void frmPoliticaCuenta::ArmarControles()
{
    // The captions are plain char literals with accented letters, so they are decoded as UTF-8.
    auto opcion = [this](const char *texto) { return new QRadioButton(QString::fromUtf8(texto), this); };
    auto lista = [this] {
        auto *c = new Combo(this);
        c->setMinimumContentsLength(3);
        return c;
    };
    auto etiqueta = [this](const char *texto) { return new QLabel(QString::fromUtf8(texto), this); };

    // Each group starts with its first option chosen, as designed; no handler runs for it.
    auto grupoClave = [&](QGroupBox *&marco, const char *titulo, QRadioButton *&primera, const char *textoPrimera,
                          QRadioButton *&segunda, const char *textoSegunda, Combo *&combo, const char *unidad) {
        // The frame, the options and the list are references to the window's own members: one call
        // creates them and stores them there, and the returned frame goes straight into the grid.
        marco = new QGroupBox(QString::fromUtf8(titulo), this);
        primera = opcion(textoPrimera);
        segunda = opcion(textoSegunda);
        combo = lista();
        primera->setChecked(true);
        // FilaConLista moves the second option into a row widget, so the two options have
        // different parents. Qt excludes radio buttons automatically only among siblings; without
        // this group both could be chosen at once.
        auto *grupo = new QButtonGroup(marco);
        grupo->addButton(primera);
        grupo->addButton(segunda);
        auto *capa = new QVBoxLayout(marco);
        capa->addWidget(primera);
        capa->addWidget(FilaConLista(segunda, combo, etiqueta(unidad)));
        return marco;
    };

    frClavesAcceso = new QGroupBox(QStringLiteral("Calves de Acceso"), this);
    auto *claves = new QGridLayout(frClavesAcceso);
    claves->addWidget(grupoClave(frDuracionMaximaClave, "Duración Máxima de Clave", optClaveNuncaVence,
                                 "Clave nunca vence", optClaveVenceEn, "Clave vence en", cboClaveVenceEn, "días"),
                      0, 0);
    claves->addWidget(grupoClave(frDuracionMinimaClave, "Duración Mínima de Clave", optPermitirCambiosInmediatamente,
                                 "Permitir cambios inmediatamente", optPermitirCambiosEn, "Permitir cambios en",
                                 cboPermitirCambiosEn, "días"),
                      0, 1);
    claves->addWidget(grupoClave(frLongitudMinimaClave, "Longitud Mínima de Clave", optPermitirClaveBlanco,
                                 "Permitir clave en blanco", optAlMenos, "Al menos", cboAlMenos, "caracteres"),
                      1, 0);
    claves->addWidget(grupoClave(frHistoriaClave, "Historia de Clave", optNoRegistraHistoria,
                                 "No registrar historia de clave", optRecordar, "Recordar", cboRecordar, "claves"),
                      1, 1);

    // The two lock options sit outside the frame they govern, so that they stay
    // usable while its details are greyed.
    optNoBloqueoCuenta = opcion("No bloquear cuenta");
    optBloqueoCuenta = opcion("Bloqueo de cuenta");
    optNoBloqueoCuenta->setChecked(true);
    auto *grupoBloqueo = new QButtonGroup(this);
    grupoBloqueo->addButton(optNoBloqueoCuenta);
    grupoBloqueo->addButton(optBloqueoCuenta);

    frBloqueoCuenta = new QGroupBox(this);
    lblBloquear = new QLabel(QStringLiteral("Bloquear después de"), frBloqueoCuenta);
    cboBloquearDespuesDe = new Combo(frBloqueoCuenta);
    cboBloquearDespuesDe->setMinimumContentsLength(3);
    lblIntentos = new QLabel(QStringLiteral("intentos erroneos de sesión"), frBloqueoCuenta);
    frDuracionBloqueo = new QGroupBox(QStringLiteral("Duración de Bloqueo"), frBloqueoCuenta);
    optBloqueoPermanente =
        new QRadioButton(QStringLiteral("Permanente (hasta que el Administrador desbloquee)"), frDuracionBloqueo);
    optDuracionBloqueo = new QRadioButton(QStringLiteral("Duración de"), frDuracionBloqueo);
    cboDuracionBloqueo = new Combo(frDuracionBloqueo);
    cboDuracionBloqueo->setMinimumContentsLength(3);
    lblMinutos = new QLabel(QStringLiteral("minutos"), frDuracionBloqueo);
    // Kept as a member because optNoBloqueoCuenta_Click has to lift its exclusivity for a moment.
    // Neither duration option is chosen yet.
    m_grupoDuracion = new QButtonGroup(frDuracionBloqueo);
    m_grupoDuracion->addButton(optBloqueoPermanente);
    m_grupoDuracion->addButton(optDuracionBloqueo);

    auto *filaIntentos = new QHBoxLayout;
    filaIntentos->addWidget(lblBloquear);
    filaIntentos->addWidget(cboBloquearDespuesDe);
    filaIntentos->addWidget(lblIntentos);
    filaIntentos->addStretch(1);
    auto *duracion = new QVBoxLayout(frDuracionBloqueo);
    duracion->addWidget(optBloqueoPermanente);
    auto *filaMinutos = new QHBoxLayout;
    filaMinutos->addWidget(optDuracionBloqueo);
    filaMinutos->addWidget(cboDuracionBloqueo);
    filaMinutos->addWidget(lblMinutos);
    filaMinutos->addStretch(1);
    duracion->addLayout(filaMinutos);
    auto *bloqueo = new QVBoxLayout(frBloqueoCuenta);
    bloqueo->addLayout(filaIntentos);
    bloqueo->addWidget(frDuracionBloqueo);

    cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    FijarTag(cmdAceptar, QStringLiteral("3"));
    cmdCerrar = new QPushButton(QStringLiteral("Ce&rrar"), this);
    setBotonPorDefecto(cmdAceptar);

    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdCerrar);
    // At a large font the policies scroll within, the commands under them
    // in sight.
    auto *politicas = new QVBoxLayout;
    politicas->addWidget(frClavesAcceso);
    politicas->addWidget(optNoBloqueoCuenta);
    politicas->addWidget(optBloqueoCuenta);
    politicas->addWidget(frBloqueoCuenta);
    politicas->addStretch(1);
    auto *capa = new QVBoxLayout(this);
    capa->addWidget(CuerpoDesplazable(politicas, this, false), 1);
    capa->addLayout(botones);

    // Handlers run when their option becomes chosen, never again while it stays so.
    auto alElegir = [this](QRadioButton *opt, auto accion) {
        // toggled also fires for the option that loses the choice; the test drops that signal, so
        // a change within a pair runs at most the handler of the newly chosen one. accion is
        // captured by value because the connection outlives this function.
        connect(opt, &QRadioButton::toggled, this, [accion](bool elegida) {
            if (elegida)
                accion();
        });
    };
    // An option that takes no number empties the list of its partner. The partners have no
    // handler: choosing one leaves its list as it is, for the user or CargarPolitica to set.
    alElegir(optClaveNuncaVence, [this] { cboClaveVenceEn->setListIndex(-1); });
    alElegir(optPermitirCambiosInmediatamente, [this] { cboPermitirCambiosEn->setListIndex(-1); });
    alElegir(optPermitirClaveBlanco, [this] { cboAlMenos->setListIndex(-1); });
    alElegir(optNoRegistraHistoria, [this] { cboRecordar->setListIndex(-1); });
    alElegir(optBloqueoPermanente, [this] { cboDuracionBloqueo->setListIndex(-1); });
    alElegir(optBloqueoCuenta, [this] { optBloqueoCuenta_Click(); });
    alElegir(optNoBloqueoCuenta, [this] { optNoBloqueoCuenta_Click(); });

    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdCerrar, &QPushButton::clicked, this, [this] { Unload(); });
}

void frmPoliticaCuenta::HabilitarDetallesBloqueo(bool habilitar)
{
    // Qt does not enable a child again with its parent once the child was disabled by its own
    // call, so both directions go through the same full list. The casts give the braced list a
    // single element type, which the loop needs.
    for (QWidget *w : {static_cast<QWidget *>(frBloqueoCuenta), static_cast<QWidget *>(lblBloquear),
                       static_cast<QWidget *>(cboBloquearDespuesDe), static_cast<QWidget *>(lblIntentos),
                       static_cast<QWidget *>(frDuracionBloqueo), static_cast<QWidget *>(optBloqueoPermanente),
                       static_cast<QWidget *>(optDuracionBloqueo), static_cast<QWidget *>(cboDuracionBloqueo),
                       static_cast<QWidget *>(lblMinutos)})
        w->setEnabled(habilitar);
}

// Locking starts out as permanent. CargarPolitica depends on it: when the stored row has no value
// for the permanent flag, this choice stands.
void frmPoliticaCuenta::optBloqueoCuenta_Click()
{
    HabilitarDetallesBloqueo(true);
    Elegir(optBloqueoPermanente);
}

void frmPoliticaCuenta::optNoBloqueoCuenta_Click()
{
    // The details are emptied before they are greyed, so the disabled frame shows no leftover
    // choice. It agrees with ListaValores, which writes 0 for all of them when locking is off.
    cboBloquearDespuesDe->setListIndex(-1);
    // Both duration options unchosen: the group allows it only for a moment.
    m_grupoDuracion->setExclusive(false);
    // Qt ignores an attempt to uncheck the chosen button of an exclusive group, so these two calls
    // work only while exclusivity is off.
    optBloqueoPermanente->setChecked(false);
    optDuracionBloqueo->setChecked(false);
    // Has to be back on before the frame is used again, or both duration options could be chosen
    // together. Unchecking ran no handler, so the minutes list is emptied separately below.
    m_grupoDuracion->setExclusive(true);
    cboDuracionBloqueo->setListIndex(-1);
    HabilitarDetallesBloqueo(false);
}

// Offers 1 to cantidad, so the number n sits at index n - 1, and leaves nothing chosen. 0 is not
// offered: it is the value written when the list does not apply. Whatever the list held before is
// dropped.
void frmPoliticaCuenta::LlenarComboNumeros(int cantidad, Combo *lista)
{
    lista->Clear();
    for (int n = 1; n <= cantidad; ++n)
        lista->AddItem(QString::number(n));
    lista->setListIndex(-1);
}

void frmPoliticaCuenta::LlenarListas()
{
    // The upper ends are the largest numbers the window offers: 90 days for both durations, 15
    // characters, 20 remembered passwords, 15 attempts and 60 minutes.
    LlenarComboNumeros(90, cboClaveVenceEn);
    LlenarComboNumeros(90, cboPermitirCambiosEn);
    LlenarComboNumeros(15, cboAlMenos);
    LlenarComboNumeros(20, cboRecordar);
    LlenarComboNumeros(15, cboBloquearDespuesDe);
    LlenarComboNumeros(60, cboDuracionBloqueo);
}

void frmPoliticaCuenta::LimpiaControles()
{
    // Refilling also drops the selection of each list. An option that is already chosen runs no
    // handler below, so its list would otherwise keep its number.
    LlenarListas();
    Elegir(optClaveNuncaVence);
    Elegir(optPermitirCambiosInmediatamente);
    Elegir(optPermitirClaveBlanco);
    Elegir(optNoRegistraHistoria);
    Elegir(optNoBloqueoCuenta);
}

void frmPoliticaCuenta::AlCargar()
{
    NombreObjeto = QStringLiteral("frmPoliticaCuenta");
    Centrar(9840, 5820, 420 + 420 + 400);
    strConexion = CadenaConexion();
    intCodFuncion = kFuncionPoliticas;
    PasoVentana(
        this,
        [&] {
            // An empty result ends the load here: the lists stay empty and the policy is not read.
            strAcciones = CargarPermisos(this, intCodFuncion, strConexion);
            if (strAcciones.isEmpty())
                return;
            LlenarListas();
            // Until the stored policy has been read the window shows only the
            // design's values: Accept would overwrite the policy with them.
            const bool aceptar = cmdAceptar->isEnabled();
            // The state found before is kept in aceptar, so a button that was already disabled is
            // not enabled by a successful read. The early return and an exception both skip the
            // line that puts it back, and Accept stays off.
            cmdAceptar->setEnabled(false);
            auto conexion = AbrirConexion(strConexion);
            Prestacion p;
            // A borrowed pointer: conexion is declared before p and therefore outlives it.
            p.conConexion = conexion.get();
            PoliticaCuenta politica;
            if (!LeerPoliticaCuenta(p, &politica))
                return;
            // The snapshot comes from the recordset left in p, without a second query. With no row
            // it stays empty and the key becomes 0, which turns the first save into an insert.
            m_leido = p.regCampos->Eof() ? RegistroLeido{} : RegistroLeido::De(*p.regCampos, ColumnasPolitica());
            intCodPolitica = politica.codigo.value_or(0);
            if (politica.HayFila())
                CargarPolitica(politica);
            cmdAceptar->setEnabled(aceptar);
        },
        NombreObjeto);
}

// Puts the stored values on the controls. A null flag leaves its options as they stand, and a null
// number leaves its list as it stands.
void frmPoliticaCuenta::CargarPolitica(const PoliticaCuenta &politica)
{
    using P = PoliticaCuenta;
    const auto &valor = politica.valores;

    const GrupoClave grupos[] = {
        {P::ClaveNuncaVence, P::VenceCantDias, optClaveNuncaVence, optClaveVenceEn, cboClaveVenceEn},
        {P::CambioInmediato, P::CambioCantDias, optPermitirCambiosInmediatamente, optPermitirCambiosEn,
         cboPermitirCambiosEn},
        {P::ClaveEnBlanco, P::AlMenosCantCaract, optPermitirClaveBlanco, optAlMenos, cboAlMenos},
        {P::NoHistoriaClave, P::RecordarCantClaves, optNoRegistraHistoria, optRecordar, cboRecordar},
    };
    for (const GrupoClave &g : grupos) {
        const auto bandera = valor[g.bandera];
        if (!bandera)
            continue;
        // A flag of 0 with 30 in VenceCantDias chooses "Clave vence en" and then the item "30"; a
        // flag of 1 chooses the first option and ignores the number. A value other than 1 is
        // treated like 0.
        if (*bandera == 1) {
            Elegir(g.primera);
            // Elegir runs no handler if the option was already chosen, so the list is emptied here
            // as well.
            g.lista->setListIndex(-1);
            continue;
        }
        Elegir(g.segunda);
        if (const auto numero = valor[g.numero])
            ElegirNumero(g.lista, *numero);
    }

    // Without a value here the whole lock section is left alone, whatever its other columns hold.
    const auto noBloquear = valor[P::NoBloquearCuenta];
    if (!noBloquear)
        return;
    if (*noBloquear == 1) {
        Elegir(optNoBloqueoCuenta);
        return;
    }
    // Has to come before the details: its handler enables them and chooses the permanent lock,
    // which would overwrite a duration set earlier.
    Elegir(optBloqueoCuenta);
    if (const auto despues = valor[P::BloquearDespuesDe])
        ElegirNumero(cboBloquearDespuesDe, *despues);
    const auto permanente = valor[P::BloqueoPermanente];
    if (!permanente)
        return;
    if (*permanente == 1) {
        Elegir(optBloqueoPermanente);
        cboDuracionBloqueo->setListIndex(-1);
        return;
    }
    // For a row with 5 attempts, permanent flag 0 and 30 minutes, the handler above has chosen the
    // permanent lock, the attempts list shows 5, and this line moves the choice to the duration
    // before "30" is selected.
    Elegir(optDuracionBloqueo);
    if (const auto minutos = valor[P::BloqueoCantMin])
        ElegirNumero(cboDuracionBloqueo, *minutos);
}

// The reverse of CargarPolitica: reads the controls into a fresh PoliticaCuenta and returns its
// value list. It touches neither the database nor the window's state.
QVariantList frmPoliticaCuenta::ListaValores() const
{
    using P = PoliticaCuenta;
    P politica;
    auto grupo = [&](P::Campo bandera, P::Campo numero, const QRadioButton *primera, const Combo *lista) {
        // "Recordar" with 5 gives flag 0 and number 5. The first option gives 1 and 0, even if a
        // number is still selected in the list; the second option with nothing selected gives 0
        // and 0.
        const bool primeraElegida = primera->isChecked();
        politica.valores[bandera] = primeraElegida ? 1 : 0;
        politica.valores[numero] = primeraElegida ? 0 : NumeroDe(lista);
    };
    grupo(P::ClaveNuncaVence, P::VenceCantDias, optClaveNuncaVence, cboClaveVenceEn);
    grupo(P::CambioInmediato, P::CambioCantDias, optPermitirCambiosInmediatamente, cboPermitirCambiosEn);
    grupo(P::ClaveEnBlanco, P::AlMenosCantCaract, optPermitirClaveBlanco, cboAlMenos);
    grupo(P::NoHistoriaClave, P::RecordarCantClaves, optNoRegistraHistoria, cboRecordar);
    // With locking off the three details are fixed at 0 instead of being read from the greyed
    // controls.
    if (optNoBloqueoCuenta->isChecked()) {
        politica.valores[P::NoBloquearCuenta] = 1;
        politica.valores[P::BloquearDespuesDe] = 0;
        politica.valores[P::BloqueoPermanente] = 0;
        politica.valores[P::BloqueoCantMin] = 0;
    } else {
        politica.valores[P::NoBloquearCuenta] = 0;
        politica.valores[P::BloquearDespuesDe] = NumeroDe(cboBloquearDespuesDe);
        // A permanent lock is stored as flag 1 with 0 minutes; a lock of 15 minutes as flag 0 with
        // 15.
        const bool permanente = optBloqueoPermanente->isChecked();
        politica.valores[P::BloqueoPermanente] = permanente ? 1 : 0;
        politica.valores[P::BloqueoCantMin] = permanente ? 0 : NumeroDe(cboDuracionBloqueo);
    }
    return politica.ListaValores();
}

// Returns true only when the row was stored and the window's key and snapshot were renewed from
// it. On a refusal or a failure both keep their old values, and so do the controls.
bool frmPoliticaCuenta::Guardar()
{
    // Taken once, before the save step, so the step writes the same values however often it runs.
    const QVariantList lista = ListaValores();
    auto conexion = AbrirConexion(strConexion);
    qint32 clave = 0;
    bool modificada = false;
    bool eliminada = false;
    RegistroLeido guardada;
    const bool ok = EjecutarGuardado(
        *conexion,
        [&] {
            // Set again at the start of the step, so that a repeated run would not carry over the
            // findings of an earlier one.
            modificada = false;
            eliminada = false;
            // Accept answers to the edit right, read again now.
            if (!DerechoVigente(*conexion, kFuncionPoliticas, DerechoEditar))
                return false;
            Cuenta c;
            c.conConexion = conexion.get();
            c.strTabla = kTabla;
            c.strCampoCodigo = kClave;
            // Taken from the member again on each run: a key given by an insert in an earlier,
            // failed run must not pass for that of a stored row.
            clave = intCodPolitica;
            c.propiedades = lista;
            if (clave == 0) {
                // The table holds one row. Read under the key lock: a row
                // stored meanwhile by another workstation is a policy this
                // window never showed, neither doubled nor overwritten. Its
                // insert made ready before: under the key row, one request.
                c.PrepararInsercion();
                // A negative result counts as a failure and a positive one as proof that a row
                // exists; exactly 0 lets the insert go on.
                const qint32 maximo = c.Maximo();
                if (maximo < 0)
                    return false;
                if (maximo > 0) {
                    modificada = true;
                    return false;
                }
                if (!c.Insertar())
                    return false;
                // After the insert the key is read from the first entry of propiedades; the read
                // below needs it to find the new row.
                clave = c.propiedades.value(0).toInt();
            } else {
                // Every value is written from the screen: each must still be
                // what the screen shows.
                if (!RegistroComoLeido(VerificarRegistro(*conexion, kTabla, {kClave}, {clave}, m_leido, NombreObjeto),
                                       &modificada, &eliminada))
                    return false;
                // The condition and parametros belong together: one placeholder, one value, with
                // the key bound instead of written into the text.
                c.strCondicion = kClave + QStringLiteral(" = ?");
                c.parametros = {clave};
                if (!c.Modificar(FilasEsperadas::AlMenosUna))
                    return false;
            }
            bool fallo = false;
            // Read back on the same connection, within the step, so the snapshot holds the values
            // as stored and not as typed. A failed read makes the whole step fail; a row that is
            // not found without a failure gives an empty record.
            guardada = LeerRegistro(*conexion, kTabla, {kClave}, {clave}, ColumnasPolitica(), &fallo)
                           .value_or(RegistroLeido{});
            return !fallo;
        },
        NombreObjeto, RegistroDeVentana(this), EntregasGuardado(clave, guardada));
    // The outcome is settled, so the connection is released before AvisarCambioAjeno runs and not
    // at the end of the function.
    conexion.reset();
    // AvisarCambioAjeno stands first on purpose: a conflict also makes ok false, and with the
    // operands swapped the call would be skipped in just that case.
    if (AvisarCambioAjeno(modificada, eliminada) || !ok)
        return false;
    // After a first insert the key is no longer 0, so the next Accept updates that row; the new
    // snapshot keeps that update from taking this window's own save for a foreign change.
    intCodPolitica = clave;
    m_leido = guardada;
    return true;
}

void frmPoliticaCuenta::cmdAceptar_Click()
{
    // The success message depends on Guardar returning true. The window stays open afterwards,
    // ready for another Accept.
    PasoVentana(
        this,
        [&] {
            if (Guardar())
                MsgBox(QStringLiteral("Las Póliticas de Cuentas han sido modificadas con éxito"), vbOKOnly);
        },
        NombreObjeto);
}

} // namespace vrd
