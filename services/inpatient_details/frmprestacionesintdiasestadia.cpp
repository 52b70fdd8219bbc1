/*
 * Editor for one period of a stay in a care area. Recibir fills the boxes and remembers the period
 * as it was read; cmdAceptar_Click runs ChequeosComunes, gathers the boxes into a DatosPeriodo,
 * has GuardarPeriodo write it inside the save runner and then either words the refusal or
 * refreshes the stay's window. That window, reached through Ventana, holds the admission the
 * checks compare with and the discharge the save verifies, and it gets the new day counts back. A
 * definitive discharge needs principal diagnoses, so the editor can hide itself, hand over to the
 * diagnosis editor and return after a save there.
 */
#include "services/inpatient_details/frmprestacionesintdiasestadia.h"

#include "beneficiaries/copiaafiliado.h"
#include "core/conexion.h"
#include "core/config.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/ui/botoncampo.h"
#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/cargacombo.h"
#include "core/ui/combo.h"
#include "core/ui/disposicion.h"
#include "core/ui/errorventana.h"
#include "core/ui/filtrotecla.h"
#include "core/ui/foco.h"
#include "core/ui/medidas.h"
#include "core/ui/registroventana.h"
#include "core/ui/servicios.h"
#include "core/ui/ventanaspornombre.h"
#include "core/validadores.h"
#include "security/funciones.h"
#include "security/permisos.h"
#include "services/inpatient/detallesinternacion.h"
#include "services/inpatient/frmprestacionesinternacionabm.h"
#include "services/inpatient/traspasointernacion.h"
#include "services/inpatient_details/datosdiasestadia.h"
#include "services/inpatient_details/frmprestacionesintdiagnosticos.h"
#include "services/inpatient_details/frmprestacionesintpracreal.h"
#include "services/inpatient_details/frmprestacionesintpracsol.h"
#include "services/shared/armadocontroles.h"
#include "services/shared/combotipoegreso.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace vrd {

namespace {

const QString kNombre = QStringLiteral("frmPrestacionesIntDiasEstadia");
// Text of a date box with nothing typed. The code compares with it to tell "no date given" from a
// date, so it must match the mask's own blank text.
const QString kVacia = QStringLiteral("__/__/____");

// Gives 'yyyy-mm-dd', or an empty text when the date does not read. The fixed width with the year
// first is what lets ChequeosComunes compare moments as plain text.
QString Sql(const QString &fecha)
{
    const QDateTime f = LeerFechaHora(fecha.trimmed());
    return f.isValid() ? TextoFechaSql(f.date()) : QString();
}

} // namespace

frmPrestacionesIntDiasEstadia::frmPrestacionesIntDiasEstadia()
{
    setObjectName(kNombre);
    setCaption(QStringLiteral("Días de Estadía en Internación por Area"));
    setBorde(Borde::Dialogo);
    NombreObjeto = kNombre;
    auto *marco = new QGroupBox(this);
    // CalcularDiasEstadia matches these texts exactly, so an area spelled differently here would
    // be stored but add no minutes to the day count.
    const QStringList areas = {QStringLiteral("UTI"), QStringLiteral("UCE"), QStringLiteral("PISO"),
                               QStringLiteral("GUARDIA")};
    cboArea = new Combo(marco);
    cboArea->setObjectName(QStringLiteral("cboArea"));
    cboAreaCambia = new Combo(marco);
    cboAreaCambia->setObjectName(QStringLiteral("cboAreaCambia"));
    for (const QString &a : areas) {
        cboArea->AddItem(a);
        cboAreaCambia->AddItem(a);
    }
    TxtFecha = CajaMascara::Fecha(marco);
    TxtFecha->setObjectName(QStringLiteral("TxtFecha"));
    TxtFecha2 = CajaMascara::Fecha(marco);
    TxtFecha2->setObjectName(QStringLiteral("TxtFecha2"));
    txtHora = CajaMascara::Hora(marco);
    txtHora->setObjectName(QStringLiteral("txtHora"));
    txtHora2 = CajaMascara::Hora(marco);
    txtHora2->setObjectName(QStringLiteral("txtHora2"));
    for (CajaMascara *c : {TxtFecha, TxtFecha2}) {
        FiltrarTecla(c, kTeclaNumeros);
        c->AnchoSegunMascara();
    }
    for (CajaMascara *c : {txtHora, txtHora2}) {
        FiltrarTecla(c, kTeclaHora);
        c->AnchoSegunMascara();
    }
    Image1 = new QToolButton(marco);
    Image1->setObjectName(QStringLiteral("Image1"));
    ImageFechaAfi = new QToolButton(marco);
    ImageFechaAfi->setObjectName(QStringLiteral("ImageFechaAfi"));
    // Without a focus policy a click on the button leaves the focus in the date box, so picking a
    // date does not first set off that box's LostFocus check.
    for (QToolButton *b : {Image1, ImageFechaAfi}) {
        b->setText(QStringLiteral("…"));
        b->setFocusPolicy(Qt::NoFocus);
    }
    chkSinEgreso = new QCheckBox(QStringLiteral("Es Egreso Definitivo"), marco);
    chkSinEgreso->setObjectName(QStringLiteral("chkSinEgreso"));
    Frame1 = new QGroupBox(QStringLiteral("Motivo Egreso"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    // Motive and autopsy belong to a definitive discharge only; chkSinEgreso_Click enables the
    // frame when the box is ticked.
    Frame1->setEnabled(false);
    cboMotEgreso = new Combo(Frame1);
    cboMotEgreso->setObjectName(QStringLiteral("cboMotEgreso"));
    cboMotEgreso->setMinimumWidth(Px(2400));
    cboAutopsia = new Combo(Frame1);
    cboAutopsia->setObjectName(QStringLiteral("cboAutopsia"));
    // Both texts are compared as written when saving: "SI" becomes autopsy 1, "NO" or no choice
    // becomes 0.
    cboAutopsia->AddItem(QStringLiteral("SI"));
    cboAutopsia->AddItem(QStringLiteral("NO"));

    auto etiqueta = [&](const char *texto, bool requerida) {
        auto *l = new QLabel(QString::fromUtf8(texto), marco);
        if (requerida)
            l->setForegroundRole(QPalette::Highlight);
        return l;
    };
    auto *g = new QGridLayout(marco);
    g->addWidget(etiqueta("Ingresa a Area:", true), 0, 0);
    g->addWidget(cboArea, 0, 1);
    g->addWidget(etiqueta("Cambia a Area:", false), 0, 2);
    g->addWidget(cboAreaCambia, 0, 3, 1, 2);
    g->addWidget(etiqueta("Fecha Ingreso Area:", true), 1, 0);
    auto *f1 = new QHBoxLayout;
    f1->addWidget(TxtFecha);
    f1->addWidget(Image1);
    g->addLayout(f1, 1, 1);
    g->addWidget(etiqueta("Hora:", true), 1, 2);
    g->addWidget(txtHora, 1, 3);
    g->addWidget(etiqueta("Fecha Egreso Area:", false), 2, 0);
    auto *f2 = new QHBoxLayout;
    f2->addWidget(TxtFecha2);
    f2->addWidget(ImageFechaAfi);
    g->addLayout(f2, 2, 1);
    g->addWidget(etiqueta("Hora:", false), 2, 2);
    g->addWidget(txtHora2, 2, 3);
    g->addWidget(chkSinEgreso, 3, 0, 1, 4);
    auto *gm = new QHBoxLayout(Frame1);
    gm->addWidget(cboMotEgreso, 1);
    gm->addWidget(new QLabel(QStringLiteral("Autopsia:"), Frame1));
    gm->addWidget(cboAutopsia);

    cmdAceptar = BotonArmado(QStringLiteral("&Aceptar"), QStringLiteral("cmdAceptar"), this);
    // D opens the menu bar's "Acerca &de".
    cmdDiag = BotonArmado(QStringLiteral("D&iagnosticos"), QStringLiteral("cmdDiag"), this);
    cmdCancelar = BotonArmado(QStringLiteral("&Cerrar"), QStringLiteral("cmdCancelar"), this);
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    for (QPushButton *b : {cmdAceptar, cmdDiag, cmdCancelar}) {
        b->setMinimumSize(Px(1215), Px(375));
        botones->addWidget(b);
    }
    setBotonCancelar(cmdCancelar);
    auto *capa = new QVBoxLayout(this);
    capa->addWidget(marco);
    capa->addWidget(Frame1);
    capa->addLayout(botones);

    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdDiag, &QPushButton::clicked, this, [this] { cmdDiag_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { Unload(); });
    // Bound to clicked, which Qt does not emit for setChecked. Code that ticks or unticks the box
    // itself, as Recibir and LimpiarControles do, therefore has to call chkSinEgreso_Click
    // afterwards.
    connect(chkSinEgreso, &QCheckBox::clicked, this, [this] { chkSinEgreso_Click(); });
    connect(TxtFecha, &CajaMascara::LostFocus, this, [this] { TxtFecha_LostFocus(); });
    connect(TxtFecha2, &CajaMascara::LostFocus, this, [this] { TxtFecha2_LostFocus(); });
    connect(txtHora, &CajaMascara::LostFocus, this, [this] { Hora_LostFocus(txtHora); });
    connect(txtHora2, &CajaMascara::LostFocus, this, [this] { Hora_LostFocus(txtHora2); });
    connect(Image1, &QToolButton::clicked, this, [this] { ElegirFechaEn(TxtFecha); });
    connect(ImageFechaAfi, &QToolButton::clicked, this, [this] { ElegirFechaEn(TxtFecha2); });
    BotonDeCampo(Image1, {TxtFecha});
    BotonDeCampo(ImageFechaAfi, {TxtFecha2});
    TabPorFilas(g);
}

// Null when the caller is gone or is not the stay's window, so callers test it before use.
frmPrestacionesInternacionABM *frmPrestacionesIntDiasEstadia::Ventana() const
{
    return qobject_cast<frmPrestacionesInternacionABM *>(Llamador());
}

void frmPrestacionesIntDiasEstadia::AlCargar()
{
    NombreObjeto = kNombre;
    RetFormDiasEst = false;
    Centrar(7815, 3975, 420 + 420 + 320);
    strConexion = CadenaConexion();
}

// Takes the row the stay's window hands over. What identifies the period is kept apart from the
// boxes, because the user may change area, date and hour and the save still has to find the period
// as it was stored. For a new period those fields stay empty.
void frmPrestacionesIntDiasEstadia::Recibir(const QString &accion, const FilaDias &d)
{
    m_internacion = d.internacion;
    strAccion = accion;
    const bool editar = accion == QLatin1String("Editar");
    strArea = editar ? d.area : QString();
    FechaIngreso = editar ? TextoFechaSql(d.desde) : QString();
    HoraIngreso = editar ? d.hora : QString();
    // Date as shown plus hour, the same form cmdAceptar_Click builds from the boxes to see whether
    // the entry was moved.
    FechaHoraIngresoAnterior = editar ? d.fecha.value_or(QString()) + d.hora : QString();
    m_periodoLeido = {};
    // Column names paired with the values the grid read, so that the save can tell whether the
    // stored period changed since. Left empty when the row brings no such values.
    if (d.finLeido)
        m_periodoLeido = {ColumnasFinArea(), *d.finLeido};
    if (editar)
        cboArea->setText(d.area);
    // An absent value leaves its box as it was, so a missing end date keeps the blank mask that
    // reads as "no end".
    for (auto [texto, caja] : {std::pair{&d.fecha, TxtFecha}, std::pair{&d.horaIngreso, txtHora},
                               std::pair{&d.fechaFin, TxtFecha2}, std::pair{&d.horaFin, txtHora2}}) {
        if (*texto)
            caja->setText((*texto)->trimmed());
    }
    if (d.egreso) {
        chkSinEgreso->setChecked(true);
        // Must come before the two indexes are set: it loads the motive list, and it ends by
        // clearing both selections.
        chkSinEgreso_Click();
        // The discharge's motive and autopsy as the window shows them.
        if (d.motivoEgreso >= 0 && d.motivoEgreso < cboMotEgreso->ListCount())
            cboMotEgreso->setListIndex(d.motivoEgreso);
        if (d.autopsia >= 0 && d.autopsia < cboAutopsia->ListCount())
            cboAutopsia->setListIndex(d.autopsia);
    }
    // Only the latest period of a stay changes; an earlier one is shown locked.
    if (!d.editable) {
        // Locking cboAreaCambia also matters to ChequeosComunes, which asks for the next area only
        // while that list is enabled. An earlier period with an end would otherwise be refused for
        // lacking one.
        for (QWidget *w : std::initializer_list<QWidget *>{chkSinEgreso, cboAreaCambia, TxtFecha, txtHora, TxtFecha2,
                                                           txtHora2, cboArea, Image1, ImageFechaAfi})
            w->setEnabled(false);
    }
}

void frmPrestacionesIntDiasEstadia::AlDescargar()
{
    if (auto *v = Ventana())
        v->AlCerrarEditor(EditorInternacion::DiasEstadia);
}

// Returns the first missing field, worded to follow "Debe completar ", and moves the focus to it;
// an empty text means nothing is missing. Only presence is checked here, ChequeosComunes looks at
// the values.
QString frmPrestacionesIntDiasEstadia::ValidarCamposEditor()
{
    if (cboArea->Text().trimmed().isEmpty()) {
        Foco(cboArea, true);
        return QStringLiteral("el Area de Internación");
    }
    if (TxtFecha->Text().trimmed() == kVacia) {
        Foco(TxtFecha, true);
        return QStringLiteral("la Fecha de la Ingreso");
    }
    if (txtHora->Text().trimmed().isEmpty()) {
        Foco(txtHora, true);
        return QStringLiteral("la Hora de la Ingreso");
    }
    return QString();
}

// Prepares the boxes for the next new period once a save went through. The discharge box is
// unticked through its handler too, since that is what disables the motive frame and enables the
// next-area list again.
void frmPrestacionesIntDiasEstadia::LimpiarControles()
{
    for (Combo *c : {cboArea, cboAreaCambia, cboMotEgreso, cboAutopsia})
        c->setListIndex(-1);
    txtHora->setText(QStringLiteral("00:00"));
    txtHora2->setText(QStringLiteral("00:00"));
    if (chkSinEgreso->isChecked()) {
        chkSinEgreso->setChecked(false);
        chkSinEgreso_Click();
    }
}

// A blank date passes, as the field may be left and filled later; ValidarCamposEditor demands it
// on saving. A valid one is rewritten in the standard form, an invalid one is reported and
// cleared.
void frmPrestacionesIntDiasEstadia::TxtFecha_LostFocus()
{
    const QString t = TxtFecha->Text().trimmed();
    if (t == kVacia)
        return;
    if (ValidarFecha(t)) {
        TxtFecha->setText(TextoFecha(LeerFechaHora(t).date()));
        return;
    }
    MsgBox(QStringLiteral("Fecha de Ingreso Inválida."));
    Foco(TxtFecha, true);
    TxtFecha->Limpiar();
}

void frmPrestacionesIntDiasEstadia::TxtFecha2_LostFocus()
{
    const QString t = TxtFecha2->Text().trimmed();
    if (t == kVacia)
        return;
    if (ValidarFecha(t)) {
        TxtFecha2->setText(TextoFecha(LeerFechaHora(t).date()));
        return;
    }
    MsgBox(QStringLiteral("Fecha de Egreso Inválida."), vbOKOnly | vbInformation, QStringLiteral("ERROR"));
    Foco(TxtFecha2, true);
    TxtFecha2->Limpiar();
}

// Turns 24:00 into 00:00 without touching the date, then reports an hour above 23 and minutes
// above 59 separately, so 25:70 gives two messages. The text is left standing, which is why
// ChequeosComunes tests the hours again.
void frmPrestacionesIntDiasEstadia::Hora_LostFocus(CajaMascara *caja)
{
    if (caja->Text() == QLatin1String("24:00"))
        caja->setText(QStringLiteral("00:00"));
    const QString t = caja->Text().trimmed();
    if (t.left(2).toInt() > 23) {
        MsgBox(QStringLiteral("El Formato para la hora es HH:MM, y la hora no debe ser mayor a 23"));
        Foco(caja, true);
    }
    if (t.right(2).toInt() >= 60) {
        MsgBox(QStringLiteral("El Formato para la hora es HH:MM, y los minutos no deben ser mayor a 59"));
        Foco(caja, true);
    }
}

// A definitive discharge and a move to another area exclude each other: ticking clears and locks
// the next area, unticking gives it back. The motive list is loaded again at each tick, and the
// selections are cleared last so that neither state keeps an old motive or autopsy.
void frmPrestacionesIntDiasEstadia::chkSinEgreso_Click()
{
    if (chkSinEgreso->isChecked()) {
        ConstruirComboTipoEgreso();
        Frame1->setEnabled(true);
        cboAreaCambia->setListIndex(-1);
        cboAreaCambia->setEnabled(false);
    } else {
        Frame1->setEnabled(false);
        cboAreaCambia->setEnabled(true);
    }
    cboMotEgreso->setListIndex(-1);
    cboAutopsia->setListIndex(-1);
}

bool frmPrestacionesIntDiasEstadia::ConstruirComboTipoEgreso()
{
    return CargarComboTipoEgreso(this, cboMotEgreso, strConexion, NombreObjeto, NombreObjeto);
}

void frmPrestacionesIntDiasEstadia::cmdDiag_Click()
{
    AbrirDiagnosticos(true);
}

// Hides this editor and has the stay's window open the diagnosis editor, on the discharge stage
// for true and on admission for false. RetFormDiasEst marks the hand-over while it lasts; when the
// opening fails, the mark is taken back and this editor shown again.
void frmPrestacionesIntDiasEstadia::AbrirDiagnosticos(bool egreso)
{
    auto *v = Ventana();
    if (!v)
        return;
    RetFormDiasEst = true;
    Marco()->hide();
    if (!v->AbrirDiagnosticoDeArea(egreso)) {
        RetFormDiasEst = false;
        Marco()->show();
        return;
    }
    HabilitarVentana(v, false);
    // The opening call reports only success, so the window is looked up by name to follow its
    // closing.
    VentanaMdi *diag = VentanaPorNombre(NombreEditorInternacion(EditorInternacion::Diagnosticos));
    if (!diag)
        return;
    // A saved diagnosis brings this editor back; closing without one leaves
    // it hidden and the stay's window enabled.
    connect(diag, &VentanaMdi::Descargada, this, [this, diag = QPointer<VentanaMdi>(diag)] {
        // This editor returns only if it handed over, is itself still open and the diagnosis
        // editor carries the guardado mark its TrasGuardar sets. The QPointer covers a window
        // already destroyed when the signal arrives.
        if (!RetFormDiasEst || Cerrada() || !diag || !diag->property("guardado").toBool())
            return;
        Marco()->show();
        Activar();
        // Disabled once more, because the stay's window is left enabled when the diagnosis editor
        // closes and this editor is now in front of it again.
        if (auto *w = Ventana())
            HabilitarVentana(w, false);
    });
}

// Copies the saved discharge into the stay's window. It reads this editor's boxes, so it has to
// run before LimpiarControles empties them.
void frmPrestacionesIntDiasEstadia::MostrarEgreso(const DiasPorArea &d)
{
    auto *v = Ventana();
    if (!v)
        return;
    v->txtFecEgreso->setText(TextoFecha(LeerFechaHora(TxtFecha2->Text().trimmed()).date()));
    v->txtHoraEgr->setText(txtHora2->Text().trimmed());
    // The motive is carried over by position, not by code, so both lists must hold the motives in
    // the same order. A position past the end of the window's list selects nothing.
    v->cboMotEgreso->setListIndex(cboMotEgreso->ListIndex() < v->cboMotEgreso->ListCount() ? cboMotEgreso->ListIndex()
                                                                                           : -1);
    v->cboAutopsia->setListIndex(cboAutopsia->ListIndex());
    // Every area as stored, UTI too: the header save writes these counts back.
    v->MostrarDias(d.uti, d.uce, d.piso, d.guardia);
}

// The checks that may speak to the user or hand over to the diagnosis
// editor: all before the save's transaction opens.
bool frmPrestacionesIntDiasEstadia::ChequeosComunes()
{
    // Not tested for null here: cmdAceptar_Click makes sure the window exists before calling.
    auto *v = Ventana();
    const QString faltante = ValidarCamposEditor();
    if (!faltante.isEmpty()) {
        MsgBox(QStringLiteral("Debe completar ") + faltante);
        return false;
    }
    // An hour refused on leaving its box may still stand there: it is never stored.
    for (CajaMascara *caja : {txtHora, txtHora2}) {
        if (caja->Text() == QLatin1String("24:00"))
            caja->setText(QStringLiteral("00:00"));
        // Covers both hours, the end's too even when no end date is given. An empty or incomplete
        // hour reads as -1 as well and is refused.
        if (MinutoDelDia(caja->Text()) < 0) {
            const QString t = caja->Text().trimmed();
            MsgBox(t.left(2).toInt() > 23
                       ? QStringLiteral("El Formato para la hora es HH:MM, y la hora no debe ser mayor a 23")
                       : QStringLiteral("El Formato para la hora es HH:MM, y los minutos no deben ser mayor a 59"));
            Foco(caja, true);
            return false;
        }
    }
    if (!LeerFechaHora(TxtFecha->Text()).isValid()) {
        MsgBox(QStringLiteral("Fecha de Ingreso Inválida."));
        Foco(TxtFecha, true);
        return false;
    }
    const bool hayEgreso = TxtFecha2->Text().trimmed() != kVacia;
    if (hayEgreso && !LeerFechaHora(TxtFecha2->Text()).isValid()) {
        MsgBox(QStringLiteral("Fecha de Egreso Inválida."), vbOKOnly | vbInformation, QStringLiteral("ERROR"));
        Foco(TxtFecha2, true);
        return false;
    }
    const bool definitivo = chkSinEgreso->isChecked();
    const QString a2 = cboAreaCambia->Text().trimmed();
    // Date and hour joined as text, such as "2024-03-0509:30", which sorts before
    // "2024-03-0510:00". The order holds because Sql gives a fixed width and the loop above let
    // only five-character hours through.
    const QString d1h1 = Sql(TxtFecha->Text()) + txtHora->Text().trimmed();
    const QString d2 = hayEgreso ? Sql(TxtFecha2->Text()) : QString();
    const QString h2 = txtHora2->Text().trimmed();
    const QString d2h2 = d2 + h2;
    const QString dIhI = Sql(v->txtFecIngreso->Text()) + v->txtHoraIng->Text().trimmed();
    // A connection for these reads alone; the save opens its own later, so no transaction stays
    // open while a message waits for the user.
    auto con = AbrirConexion(strConexion);
    Prestacion p;
    p.conConexion = con.get();
    p.NombreObjeto = NombreObjeto;
    // Both stages need a principal diagnosis, but they are handled differently: a missing
    // discharge one only refuses the save, a missing admission one goes straight to the diagnosis
    // editor.
    if (definitivo) {
        // A failed read skips its check (the failure was shown).
        if (Seleccionar(p, QStringLiteral("REL_DIAGNOSTICOSXINTERNACION"), QStringLiteral("*"),
                        QStringLiteral("C_INTERNACION = ? AND m_tipo_diagno_in_eg = 2 AND m_tipo_diagnostico = 1"),
                        {m_internacion}) &&
            p.regCampos->Eof()) {
            MsgBox(QStringLiteral("Antes de Grabar el Egreso Definitivo debe grabar al menos un diagnóstico "
                                  "Principal de EGRESO"));
            return false;
        }
        if (Seleccionar(p, QStringLiteral("REL_DIAGNOSTICOSXINTERNACION"), QStringLiteral("*"),
                        QStringLiteral("C_INTERNACION = ? AND m_tipo_diagno_in_eg = 1 AND m_tipo_diagnostico = 1"),
                        {m_internacion}) &&
            p.regCampos->Eof()) {
            MsgBox(QStringLiteral("Antes de Grabar debe ingresar al menos un diagnóstico Principal de INGRESO"));
            // Lets the connection go before the other editor takes over; p still points to it and
            // must not be used after this.
            con.reset();
            AbrirDiagnosticos(false);
            return false;
        }
    }
    // An entry at the very moment of admission passes, as the stay's first period has to start
    // there.
    if (d1h1 < dIhI) {
        MsgBox(QStringLiteral("la Fecha de Ingreso al Area no Puede ser menor a la de Ingreso de la Internación."));
        Foco(TxtFecha, true);
        return false;
    }
    if (hayEgreso && d2h2 < d1h1) {
        MsgBox(QStringLiteral("la Fecha del Egreso no debe ser menor a la fecha de Ingreso"));
        return false;
    }
    if (hayEgreso) {
        if (d2h2 < dIhI) {
            MsgBox(QStringLiteral("la Fecha de Egreso al Area no Puede ser menor a la de Ingreso de la Internación."));
            Foco(TxtFecha2, true);
            return false;
        }
        if (h2.isEmpty()) {
            MsgBox(QStringLiteral("Debe Indicar la Hora de Egreso"));
            return false;
        }
        // The earlier comparison refused an end before the entry; this one also refuses an equal
        // moment, so a period lasts at least one minute.
        if (d2h2 <= d1h1) {
            MsgBox(QStringLiteral("La Fecha y Hora de Egreso debe ser mayor a la de Ingreso"));
            return false;
        }
    }
    // A next area needs an end, because the next period starts where this one stops. The reverse
    // holds too: an end without a definitive discharge must say where the patient goes, unless the
    // list is locked.
    if (!a2.isEmpty()) {
        if (!hayEgreso) {
            MsgBox(QStringLiteral("debe indicar Fecha de Egreso"));
            return false;
        }
        if (h2.isEmpty()) {
            MsgBox(QStringLiteral("debe indicar Hora de Egreso"));
            return false;
        }
    } else if (cboAreaCambia->isEnabled() && hayEgreso && !definitivo) {
        MsgBox(QStringLiteral("Debe indicar a que Area cambia"));
        return false;
    }
    if (definitivo) {
        if (!hayEgreso) {
            MsgBox(QStringLiteral("debe indicar Fecha de Egreso"));
            return false;
        }
        if (h2.isEmpty()) {
            MsgBox(QStringLiteral("debe indicar Hora de Egreso"));
            return false;
        }
        const QString motivo = cboMotEgreso->Text().trimmed();
        if (motivo.isEmpty() || cboMotEgreso->ListIndex() < 0) {
            MsgBox(QStringLiteral("Debe ingresar el Motivo de Egreso"));
            return false;
        }
        // The motive is recognised by its exact text in the list. A death needs an explicit answer
        // on the autopsy; with another motive a "SI" is dropped, so autopsy 0 is stored.
        if (motivo == QLatin1String("Defuncion")) {
            if (cboAutopsia->ListIndex() < 0) {
                MsgBox(QStringLiteral("Debe indicar si se realizo Autopsia o no."));
                return false;
            }
        } else if (cboAutopsia->Text() == QLatin1String("SI")) {
            cboAutopsia->setListIndex(-1);
        }
    }
    // The area was found filled in at the start, so two empty lists cannot meet here as equal.
    if (cboArea->Text() == cboAreaCambia->Text()) {
        MsgBox(QStringLiteral("No Puede cambiar a la misma Area"));
        return false;
    }
    // Comes after the end date was demanded, so d2 holds a date. With a discharge on the 10th at
    // 09:00, a practice on the 10th at 15:00 passes and one on the 11th refuses the save.
    if (definitivo) {
        const std::pair<const char *, const char *> tablas[] = {
            {"rel_practicasrealizadasxinternacion",
             "Tiene Practicas realizadas posteriores a la fecha de Egreso Definitivo"},
            {"rel_practicassolicitadasxinternacion",
             "Tiene Practicas solicitadas posteriores a la fecha de Egreso Definitivo"}};
        for (const auto &[tabla, mensaje] : tablas) {
            // Days only: a practice on the discharge day passes.
            if (Seleccionar(p, QString::fromLatin1(tabla), QStringLiteral("f_fecha_practica"),
                            QStringLiteral("C_INTERNACION = ? AND DATE(f_fecha_practica) > ?"), {m_internacion, d2}) &&
                !p.regCampos->Eof()) {
                MsgBox(QString::fromUtf8(mensaje));
                return false;
            }
        }
    }
    return true;
}

namespace {

// A refusal of the period's save, in the editor's words.
QString TextoRechazo(const ResultadoPeriodo &r, const DatosPeriodo &d)
{
    // The other period's area, as the refusal names it; d.area and d.areaCambia are those of the
    // period being saved. Mixing them up would send the user to the wrong period.
    const QString &area = r.area;
    const QString ocupada = QStringLiteral(" ya está en el área ") + area;
    // Every RechazoPeriodo has its case and there is no default, so a compiler that warns of
    // unhandled enumerators points out a new one. Ninguno falls through to the empty text.
    switch (r.rechazo) {
    case RechazoPeriodo::Ninguno: break;
    case RechazoPeriodo::EstadiaDesaparecida: return QStringLiteral("La Internación seleccionada ya no existe.");
    case RechazoPeriodo::Modificado: return MensajeRegistroModificado();
    case RechazoPeriodo::Eliminado: return MensajeRegistroEliminado();
    case RechazoPeriodo::PrimeraFueraDelIngreso:
        return QStringLiteral("La Fecha y Hora de Ingreso de la primer Area Debe coincidir con la de la internación.");
    case RechazoPeriodo::AreaSinEgreso:
        return (d.nuevo ? QStringLiteral("Al Area ") : QStringLiteral("El Area ")) + area +
               QStringLiteral(" le falta la fecha de Egreso");
    case RechazoPeriodo::FechaIngresoOcupada: return QStringLiteral("La Fecha de Ingreso") + ocupada;
    case RechazoPeriodo::IngresoOcupado:
        return d.nuevo ? QStringLiteral("La Hora de Ingreso") + ocupada
                       : QStringLiteral("La Fecha y Hora de Ingreso de ") + d.area + ocupada;
    case RechazoPeriodo::FechaCambioOcupada: return QStringLiteral("La Fecha de Ingreso de ") + d.areaCambia + ocupada;
    case RechazoPeriodo::CambioOcupado:
        return (d.nuevo ? QStringLiteral("La Hora de Ingreso de ") : QStringLiteral("La Fecha y Hora de Ingreso de ")) +
               d.areaCambia + ocupada;
    case RechazoPeriodo::PeriodoRepetido:
        return d.nuevo ? QStringLiteral("Ya existe los días de estadía el Area ") + area
                       : QStringLiteral("Ya existe Días de Atención en esa Area");
    case RechazoPeriodo::CambioRepetido:
        return (d.nuevo ? QStringLiteral("Ya existe los días de estadía en el Area ")
                        : QStringLiteral("Ya existe los días de estadía el Area ")) +
               area;
    case RechazoPeriodo::MedicacionFuera:
        return QStringLiteral("Existen MEDICAMENTOS con Fechas fuera del rango establecido \n Por la Fecha de Inicio "
                              "y Egreso de la Prestación ");
    case RechazoPeriodo::PeriodoIlegible:
        return QStringLiteral("El Area ") + area +
               QStringLiteral(" no tiene fecha y hora de ingreso y egreso válidas: no se pueden calcular los días de "
                              "estadía.");
    }
    return QString();
}

} // namespace

void frmPrestacionesIntDiasEstadia::cmdAceptar_Click()
{
    // The order counts: checks that may ask something come first, then the boxes are copied into a
    // DatosPeriodo, the runner saves it, the connection is released, and only then are messages
    // shown and the stay's window refreshed.
    PasoVentana(
        this,
        [this] {
            auto *v = Ventana();
            if (!v)
                return;
            if (!ChequeosComunes())
                return;
            const bool nuevo = strAccion == QLatin1String("Nuevo");
            // An action other than "Nuevo" or "Editar" saves nothing.
            if (!nuevo && strAccion != QLatin1String("Editar"))
                return;
            const bool hayEgreso = TxtFecha2->Text().trimmed() != kVacia;
            DatosPeriodo e;
            e.nuevo = nuevo;
            e.internacion = m_internacion;
            e.area = cboArea->Text();
            e.areaCambia = cboAreaCambia->Text();
            e.fechaIngreso = Sql(TxtFecha->Text());
            e.horaIngreso = txtHora->Text().trimmed();
            e.fechaEgreso = hayEgreso ? Sql(TxtFecha2->Text()) : QString();
            e.horaEgreso = txtHora2->Text().trimmed();
            // Compared as text with the entry noted by Recibir. For a new period that note is
            // empty, so the entry counts as moved.
            e.ingresoMovido = TxtFecha->Text().trimmed() + e.horaIngreso != FechaHoraIngresoAnterior;
            e.definitivo = chkSinEgreso->isChecked();
            if (e.definitivo) {
                // ChequeosComunes refused a discharge without a selected motive, so the index is
                // valid here.
                e.motivoEgreso = cboMotEgreso->ItemData(cboMotEgreso->ListIndex());
                e.autopsia = cboAutopsia->Text() == QLatin1String("SI") ? 1 : 0;
            }
            if (!nuevo) {
                // The stored identity, not the boxes: a period whose area or entry was just
                // changed is still looked up under its old values.
                e.anteriorArea = strArea;
                e.anteriorFecha = FechaIngreso;
                e.anteriorHora = HoraIngreso;
                e.periodoLeido = m_periodoLeido;
            }
            // Unticking counts as well: a period read with M_ES_EGRESO 1 and now saved without the
            // discharge undoes the stay's discharge, so that discharge has to be verified just as
            // when one is written.
            e.verificaEgreso = e.definitivo || m_periodoLeido.valor(QStringLiteral("M_ES_EGRESO")).toInt() == 1;

            // The grant check and GuardarPeriodo use this same connection, the one the runner
            // works on. The result is taken by reference, and GuardarPeriodo starts it afresh at
            // each run, so a repeated try leaves no old refusal in it.
            auto con = AbrirConexion(strConexion);
            ResultadoPeriodo r;
            // The stay window's grant as it is now.
            const bool ok = EjecutarGuardado(
                *con,
                [&] {
                    // The discharge the window holds at this try: the runner may
                    // have just learnt an earlier save of this window stored, and
                    // the window read its discharge again.
                    e.egresoLeido = v->leidoEgreso;
                    // The grant is tested first and the && stops there when it is lacking, so
                    // nothing of the period is written without it.
                    return DerechoVigente(*con, funcion::PrestacionesInternacion,
                                          nuevo ? DerechoNuevo : DerechoEditar) &&
                           GuardarPeriodo(*con, e, &r, NombreObjeto);
                },
                NombreObjeto, RegistroDeVentana(this, {nuevo, m_internacion}, OrigenDe(nuevo)), EntregasGuardado(r));
            // Released before a message box can wait for the user and before the window reads its
            // grid again.
            con.reset();
            // A failure that left no refusal gets no message from here; only a RechazoPeriodo is
            // worded.
            if (!ok) {
                if (r.rechazo == RechazoPeriodo::MedicacionFuera)
                    MsgBox(TextoRechazo(r, e), vbOKOnly | vbInformation, QStringLiteral("FECHAS INVALIDAS"));
                else if (r.rechazo != RechazoPeriodo::Ninguno)
                    MsgBox(TextoRechazo(r, e));
                // A period gone: nothing is left to edit, and the list drops it.
                if (!nuevo && (r.rechazo == RechazoPeriodo::Eliminado || GuardadoSinFila())) {
                    v->ConstruirGrillaDiasEstadia();
                    strAccion = QStringLiteral("Nuevo");
                    Unload();
                }
                return;
            }
            // The counts are kept in this editor and shown in the stay's window, both from the
            // result of the save, so they match what was stored.
            if (e.definitivo) {
                dias_uti = r.dias.uti;
                dias_uce = r.dias.uce;
                dias_piso = r.dias.piso;
                dias_guardia = r.dias.guardia;
                MostrarEgreso(r.dias);
            } else if (r.egresoDeshecho) {
                v->MostrarEgresoDeshecho();
            }
            // The window now holds the discharge as this save left it. With the old values its
            // next save would find a difference and refuse this editor's own change as one made
            // elsewhere.
            if (r.egresoGuardado && (e.definitivo || r.egresoDeshecho))
                v->leidoEgreso = *r.egresoGuardado;
            v->ConstruirGrillaDiasEstadia();
            LimpiarControles();
            // An edited period closes the editor; a new one leaves it open and emptied for the
            // period that follows.
            if (!nuevo) {
                strAccion = QStringLiteral("Nuevo");
                Unload();
                return;
            }
            // Open for the next period, from its first field.
            EnfocarPrimerCampo();
        },
        NombreObjeto);
}

// Ties each editor's class to the name it is opened by. These names must stay the same as those
// used for the lookups, as kNombre is for this editor's own object name.
void RegistrarVentanasDetallesInternacion()
{
    RegistrarVentana<frmPrestacionesIntDiasEstadia>(kNombre);
    RegistrarVentana<frmPrestacionesIntDiagnosticos>(QStringLiteral("frmPrestacionesIntDiagnosticos"));
    RegistrarVentana<frmPrestacionesIntPracSol>(QStringLiteral("frmPrestacionesIntPracSol"));
    RegistrarVentana<frmPrestacionesIntPracReal>(QStringLiteral("frmPrestacionesIntPracReal"));
}

} // namespace vrd
