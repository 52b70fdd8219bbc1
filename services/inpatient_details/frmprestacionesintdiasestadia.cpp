#include "services/inpatient_details/frmprestacionesintdiasestadia.h"

#include "beneficiaries/copiaafiliado.h"
#include "core/conexion.h"
#include "core/config.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/cargacombo.h"
#include "core/ui/combo.h"
#include "core/ui/errorventana.h"
#include "core/ui/filtrotecla.h"
#include "core/ui/foco.h"
#include "core/ui/medidas.h"
#include "core/ui/servicios.h"
#include "core/ui/ventanaspornombre.h"
#include "core/validadores.h"
#include "services/inpatient/detallesinternacion.h"
#include "services/inpatient/frmprestacionesinternacionabm.h"
#include "services/inpatient/traspasointernacion.h"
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
const QString kVacia = QStringLiteral("__/__/____");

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
        c->setMinimumWidth(c->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + Px(240));
    }
    for (CajaMascara *c : {txtHora, txtHora2}) {
        FiltrarTecla(c, kTeclaHora);
        c->setMinimumWidth(c->fontMetrics().horizontalAdvance(QStringLiteral("00:000")) + Px(240));
    }
    Image1 = new QToolButton(marco);
    Image1->setObjectName(QStringLiteral("Image1"));
    ImageFechaAfi = new QToolButton(marco);
    ImageFechaAfi->setObjectName(QStringLiteral("ImageFechaAfi"));
    for (QToolButton *b : {Image1, ImageFechaAfi}) {
        b->setText(QStringLiteral("…"));
        b->setFocusPolicy(Qt::NoFocus);
    }
    chkSinEgreso = new QCheckBox(QStringLiteral("Es Egreso Definitivo"), marco);
    chkSinEgreso->setObjectName(QStringLiteral("chkSinEgreso"));
    Frame1 = new QGroupBox(QStringLiteral("Motivo Egreso"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setEnabled(false);
    cboMotEgreso = new Combo(Frame1);
    cboMotEgreso->setObjectName(QStringLiteral("cboMotEgreso"));
    cboMotEgreso->setMinimumWidth(Px(2400));
    cboAutopsia = new Combo(Frame1);
    cboAutopsia->setObjectName(QStringLiteral("cboAutopsia"));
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
    cmdDiag = BotonArmado(QStringLiteral("&Diagnosticos"), QStringLiteral("cmdDiag"), this);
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
    connect(chkSinEgreso, &QCheckBox::clicked, this, [this] { chkSinEgreso_Click(); });
    connect(TxtFecha, &CajaMascara::LostFocus, this, [this] { TxtFecha_LostFocus(); });
    connect(TxtFecha2, &CajaMascara::LostFocus, this, [this] { TxtFecha2_LostFocus(); });
    connect(txtHora, &CajaMascara::LostFocus, this, [this] { Hora_LostFocus(txtHora); });
    connect(txtHora2, &CajaMascara::LostFocus, this, [this] { Hora_LostFocus(txtHora2); });
    connect(Image1, &QToolButton::clicked, this, [this] { ElegirFechaEn(TxtFecha); });
    connect(ImageFechaAfi, &QToolButton::clicked, this, [this] { ElegirFechaEn(TxtFecha2); });
}

frmPrestacionesInternacionABM *frmPrestacionesIntDiasEstadia::Ventana() const
{
    return m_ventana.data();
}

void frmPrestacionesIntDiasEstadia::AlCargar()
{
    NombreObjeto = kNombre;
    RetFormDiasEst = false;
    Centrar(7815, 3975, 420 + 420 + 320);
    strConexion = CadenaConexion();
    const TraspasoInternacion t = TraspasoDe(this);
    m_ventana = t.ventana;
    m_internacion = t.internacion;
    strAccion = t.modo;
    const TraspasoDias &d = t.dias;
    strArea = d.strArea;
    FechaIngreso = d.FechaIngreso;
    HoraIngreso = d.HoraIngreso;
    FechaHoraIngresoAnterior = d.FechaHoraIngresoAnterior;
    m_periodoLeido = {};
    if (d.periodoLeido)
        m_periodoLeido = {ColumnasFinArea(), *d.periodoLeido};
    if (d.cboArea)
        cboArea->setText(*d.cboArea);
    for (auto [texto, caja] : {std::pair{&d.TxtFecha, TxtFecha}, std::pair{&d.txtHora, txtHora},
                               std::pair{&d.TxtFecha2, TxtFecha2}, std::pair{&d.txtHora2, txtHora2}}) {
        if (*texto)
            caja->setText((*texto)->trimmed());
    }
    if (d.chkSinEgreso) {
        chkSinEgreso->setChecked(true);
        chkSinEgreso_Click();
        // The discharge's motive and autopsy as the window shows them.
        if (d.cboMotEgreso >= 0 && d.cboMotEgreso < cboMotEgreso->ListCount())
            cboMotEgreso->setListIndex(d.cboMotEgreso);
        if (d.cboAutopsia >= 0 && d.cboAutopsia < cboAutopsia->ListCount())
            cboAutopsia->setListIndex(d.cboAutopsia);
    }
    // Only the latest period of a stay changes; an earlier one is shown locked.
    if (!d.edicionHabilitada) {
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

void frmPrestacionesIntDiasEstadia::AbrirDiagnosticos(bool egreso)
{
    auto *v = Ventana();
    if (!v)
        return;
    TraspasoInternacion t;
    t.editor = EditorInternacion::Diagnosticos;
    t.modo = QStringLiteral("Nuevo");
    t.internacion = m_internacion;
    t.ventana = v;
    t.diagnostico.OpIngreso = !egreso;
    t.diagnostico.opEgreso = egreso;
    t.diagnostico.etapaFija = true;
    RetFormDiasEst = true;
    Marco()->hide();
    if (!AbrirEditorInternacion(t)) {
        RetFormDiasEst = false;
        Marco()->show();
        return;
    }
    HabilitarVentana(v, false);
    VentanaMdi *diag = VentanaPorNombre(NombreEditorInternacion(EditorInternacion::Diagnosticos));
    if (!diag)
        return;
    // A saved diagnosis brings this editor back; closing without one leaves
    // it hidden and the stay's window enabled.
    connect(diag, &VentanaMdi::Descargada, this, [this, diag = QPointer<VentanaMdi>(diag)] {
        if (!RetFormDiasEst || Cerrada() || !diag || !diag->property("guardado").toBool())
            return;
        Marco()->show();
        Activar();
        if (auto *w = Ventana())
            HabilitarVentana(w, false);
    });
}

void frmPrestacionesIntDiasEstadia::MostrarEgreso(const DiasPorArea &d)
{
    auto *v = Ventana();
    if (!v)
        return;
    v->txtFecEgreso->setText(TextoFecha(LeerFechaHora(TxtFecha2->Text().trimmed()).date()));
    v->txtHoraEgr->setText(txtHora2->Text().trimmed());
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
    const QString d1h1 = Sql(TxtFecha->Text()) + txtHora->Text().trimmed();
    const QString d2 = hayEgreso ? Sql(TxtFecha2->Text()) : QString();
    const QString h2 = txtHora2->Text().trimmed();
    const QString d2h2 = d2 + h2;
    const QString dIhI = Sql(v->txtFecIngreso->Text()) + v->txtHoraIng->Text().trimmed();
    auto con = AbrirConexion(strConexion);
    Prestacion p;
    p.conConexion = con.get();
    p.NombreObjeto = NombreObjeto;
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
            con.reset();
            AbrirDiagnosticos(false);
            return false;
        }
    }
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
        if (d2h2 <= d1h1) {
            MsgBox(QStringLiteral("La Fecha y Hora de Egreso debe ser mayor a la de Ingreso"));
            return false;
        }
    }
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
        if (motivo == QLatin1String("Defuncion")) {
            if (cboAutopsia->ListIndex() < 0) {
                MsgBox(QStringLiteral("Debe indicar si se realizo Autopsia o no."));
                return false;
            }
        } else if (cboAutopsia->Text() == QLatin1String("SI")) {
            cboAutopsia->setListIndex(-1);
        }
    }
    if (cboArea->Text() == cboAreaCambia->Text()) {
        MsgBox(QStringLiteral("No Puede cambiar a la misma Area"));
        return false;
    }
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

// The values of one Accept, read from the editor before the transaction opens.
struct PeriodoEditado {
    bool nuevo = true;
    qint64 internacion = 0;
    bool definitivo = false;            // the stay's definitive discharge
    bool hayEgreso = false;             // the period's end is given
    QString a1, a2;                     // the area, the area moved to (trimmed)
    QString textoArea, textoAreaCambia; // the same as the boxes show them
    QString d1, h1, d2, h2;             // entry and end, 'yyyy-mm-dd' and "HH:MM"
    QVariant fe, he;                    // the end as stored: NULL when not given
    QString d1h1, d2h2;
    bool ingresoMovido = false;                        // the entry differs from the one shown at opening
    QString anteriorArea, anteriorFecha, anteriorHora; // "Editar": the stored identity
    QVariant motivoEgreso;
    int autopsia = 0;
    // "Editar": the period as the grid read it; and, when this save writes
    // or undoes the stay's discharge, that discharge as the stay's window
    // shows it. A change made elsewhere to either since is refused.
    RegistroLeido periodoLeido;
    bool verificaEgreso = false;
    RegistroLeido egresoLeido;
};

const QString kClavePeriodo = QStringLiteral("D_AREA_INTERNACION = ? AND F_FECHA_INGRESO_AREA = ? AND "
                                             "D_HORA_INGRESO_AREA = ?");

// One run of the save of a period, inside the save runner: the stay row
// locked, the checks against the other periods, the period, the next period of
// an area change, the discharge. A refusal leaves its text in rechazo.
class GuardadoPeriodo {
public:
    GuardadoPeriodo(Conexion &con, const PeriodoEditado &e, const QString &objeto) : m_con(con), m_e(e)
    {
        p.conConexion = &con;
        p.NombreObjeto = objeto;
    }

    bool Ejecutar()
    {
        QString ingreso;
        if (!IngresoBloqueado(&ingreso))
            return false;
        bool guardadoEgreso = false;
        if (!(m_e.nuevo ? ChequearNuevo(ingreso) : ChequearEdicion(ingreso, &guardadoEgreso)))
            return false;
        if (!(GrabarPeriodo() && GrabarAreaSiguiente() && GrabarEgreso(guardadoEgreso)))
            return false;
        // The discharge as this save leaves it is what the stay's window
        // shows from now on.
        egresoGuardado = LeerEgresoInternacion(m_con, m_e.internacion);
        return egresoGuardado.has_value();
    }

    QString rechazo;
    std::optional<RegistroLeido> egresoGuardado;
    bool medicacionFuera = false;
    DiasPorArea dias;
    bool egresoDeshecho = false;

private:
    // Saves of one stay's periods queue on its row. The admission as stored
    // now, not as the stay's window shows it: another workstation may have
    // moved it since.
    bool IngresoBloqueado(QString *ingreso)
    {
        p.strTabla = QStringLiteral("INTERNACION");
        p.strCamposTabla = QStringLiteral("C_INTERNACION, F_FECHA_INGRESO, D_HORA_INGRESO");
        p.strCondicion = QStringLiteral("C_INTERNACION = ?");
        p.strOrden.clear();
        p.parametros = {m_e.internacion};
        if (!p.SeleccionBloqueada())
            return false;
        if (p.regCampos->Eof()) {
            rechazo = QStringLiteral("La Internación seleccionada ya no existe.");
            return false;
        }
        *ingreso = TextoFechaSql(p.regCampos->Fields(1).Fecha()) + p.regCampos->Fields(2).Texto().trimmed();
        ResultadoEstadia r;
        if (m_e.verificaEgreso &&
            !VerificarEstadia(m_con, AjustesGuardadoInternacion(), m_e.internacion, m_e.egresoLeido, &r)) {
            if (r.rechazo == RechazoEstadia::Modificada)
                rechazo = MensajeRegistroModificado();
            else if (r.rechazo == RechazoEstadia::Desaparecida)
                rechazo = QStringLiteral("La Internación seleccionada ya no existe.");
            return false;
        }
        return true;
    }

    // The area of the first period under a condition; nullopt after a failed read.
    std::optional<QString> Area(const QString &condicion, const QVariantList &valores)
    {
        p.strTabla = QStringLiteral("DIA_ESTADIA_INTERNACION");
        p.strCamposTabla = QStringLiteral("D_AREA_INTERNACION, M_ES_EGRESO");
        p.strCondicion = QStringLiteral("C_INTERNACION = ? AND ") + condicion;
        p.strOrden = QStringLiteral("F_FECHA_INGRESO_AREA, D_HORA_INGRESO_AREA");
        p.parametros = QVariantList{m_e.internacion} + valores;
        if (!p.SeleccionBloqueada())
            return std::nullopt;
        return p.regCampos->Eof() ? QString() : p.regCampos->Fields(0).Texto();
    }

    // 1 when a period meets the condition (rechazo names its area), 0 when
    // none does, -1 after a failed read.
    int Hay(const QString &condicion, const QVariantList &valores, const QString &antes,
            const QString &despues = QString())
    {
        const auto a = Area(condicion, valores);
        if (!a)
            return -1;
        if (a->isEmpty())
            return 0;
        rechazo = antes + *a + despues;
        return 1;
    }

    bool ChequearNuevo(const QString &ingreso)
    {
        const qint64 cod = m_e.internacion;
        p.strTabla = QStringLiteral("DIA_ESTADIA_INTERNACION");
        const qint32 n = p.CantRegistrosC(QStringLiteral("C_INTERNACION = ?"), {cod});
        if (n < 0)
            return false;
        if (n == 0 && m_e.d1h1 != ingreso) {
            rechazo = QStringLiteral("La Fecha y Hora de Ingreso de la primer Area Debe coincidir con la de "
                                     "la internación.");
            return false;
        }
        int r = Hay(QStringLiteral("F_FECHA_EGRESO_AREA IS NULL"), {}, QStringLiteral("Al Area "),
                    QStringLiteral(" le falta la fecha de Egreso"));
        if (r == 0)
            r = Hay(QStringLiteral("? > F_FECHA_INGRESO_AREA AND ? < F_FECHA_EGRESO_AREA"), {m_e.d1, m_e.d1},
                    QStringLiteral("La Fecha de Ingreso ya está en el área "));
        if (r == 0)
            r = Hay(QStringLiteral("CONCAT(F_FECHA_EGRESO_AREA, D_HORA_EGRESO_AREA) > ? AND "
                                   "CONCAT(F_FECHA_INGRESO_AREA, D_HORA_INGRESO_AREA) <= ?"),
                    {m_e.d1h1, m_e.d1h1}, QStringLiteral("La Hora de Ingreso ya está en el área "));
        if (r == 0 && !m_e.a2.isEmpty())
            r = Hay(QStringLiteral("? > F_FECHA_INGRESO_AREA AND ? < F_FECHA_EGRESO_AREA"), {m_e.d2, m_e.d2},
                    QStringLiteral("La Fecha de Ingreso de ") + m_e.textoAreaCambia +
                        QStringLiteral(" ya está en el área "));
        if (r == 0 && !m_e.a2.isEmpty())
            r = Hay(QStringLiteral("CONCAT(F_FECHA_EGRESO_AREA, D_HORA_EGRESO_AREA) >= ?"), {m_e.d2h2},
                    QStringLiteral("La Hora de Ingreso de ") + m_e.textoAreaCambia +
                        QStringLiteral(" ya está en el área "));
        if (r != 0)
            return false;
        return Hay(kClavePeriodo, {m_e.a1, m_e.d1, m_e.h1}, QStringLiteral("Ya existe los días de estadía el Area ")) ==
               0;
    }

    bool ChequearEdicion(const QString &ingreso, bool *guardadoEgreso)
    {
        // Leaves out the period being edited, as stored.
        const QString otra = QStringLiteral(" AND NOT (D_AREA_INTERNACION = ? AND F_FECHA_INGRESO_AREA = ? "
                                            "AND D_HORA_INGRESO_AREA = ?)");
        const QVariantList otraValores{m_e.anteriorArea, m_e.anteriorFecha, m_e.anteriorHora};
        const QString eliminado = MensajeRegistroEliminado();
        // The period as the grid read it: the editor writes its whole row, so
        // an end moved elsewhere meanwhile would go back unseen.
        switch (VerificarRegistro(m_con, QStringLiteral("DIA_ESTADIA_INTERNACION"),
                                  {QStringLiteral("C_INTERNACION"), QStringLiteral("D_AREA_INTERNACION"),
                                   QStringLiteral("F_FECHA_INGRESO_AREA"), QStringLiteral("D_HORA_INGRESO_AREA")},
                                  QVariantList{m_e.internacion} + otraValores, m_e.periodoLeido, p.NombreObjeto)) {
        case EstadoRegistro::Igual: break;
        case EstadoRegistro::Modificado: rechazo = MensajeRegistroModificado(); return false;
        case EstadoRegistro::Eliminado: rechazo = eliminado; return false;
        case EstadoRegistro::Fallo: return false;
        }
        // The period as stored now: gone, or whether it carries the discharge.
        const auto propia = Area(kClavePeriodo, otraValores);
        if (!propia)
            return false;
        if (propia->isEmpty()) {
            rechazo = eliminado;
            return false;
        }
        *guardadoEgreso = p.regCampos->Fields(1).Entero() == 1;
        int r = 0;
        if (!m_e.a2.isEmpty())
            r = Hay(QStringLiteral("F_FECHA_EGRESO_AREA IS NULL AND D_AREA_INTERNACION <> ?") + otra,
                    QVariantList{m_e.a1} + otraValores, QStringLiteral("El Area "),
                    QStringLiteral(" le falta la fecha de Egreso"));
        if (r == 0 && !m_e.a2.isEmpty())
            r = Hay(QStringLiteral("CONCAT(F_FECHA_EGRESO_AREA, D_HORA_EGRESO_AREA) > ? AND "
                                   "CONCAT(F_FECHA_INGRESO_AREA, D_HORA_INGRESO_AREA) <= ? AND "
                                   "D_AREA_INTERNACION <> ?") +
                        otra,
                    QVariantList{m_e.d2h2, m_e.d2h2, m_e.textoArea} + otraValores,
                    QStringLiteral("La Fecha y Hora de Ingreso de ") + m_e.textoAreaCambia +
                        QStringLiteral(" ya está en el área "));
        if (r == 0 && m_e.ingresoMovido)
            r = Hay(QStringLiteral("CONCAT(F_FECHA_EGRESO_AREA, D_HORA_EGRESO_AREA) > ? AND "
                                   "CONCAT(F_FECHA_INGRESO_AREA, D_HORA_INGRESO_AREA) <= ?") +
                        otra,
                    QVariantList{m_e.d1h1, m_e.d1h1} + otraValores,
                    QStringLiteral("La Fecha y Hora de Ingreso de ") + m_e.textoArea +
                        QStringLiteral(" ya está en el área "));
        if (r != 0)
            return false;
        // Medication outside the stay's admission and this period's end.
        p.strTabla = QStringLiteral("MEDICACION AS MED, MEDICACIONXINTERNACION MXI");
        p.strCamposTabla = QStringLiteral("MED.vch_codprestacion, MED.F_fecha_medicacion");
        p.strCondicion = QStringLiteral("MXI.c_internacion = ? AND MXI.C_medicacion = MED.C_medicacion AND "
                                        "(CONCAT(MED.F_FECHA_MEDICACION, MED.D_Hora_medicacion) > ? OR "
                                        "CONCAT(MED.F_FECHA_MEDICACION, MED.D_Hora_medicacion) < ?)");
        p.strOrden = QStringLiteral("MED.F_FECHA_MEDICACION");
        p.parametros = {m_e.internacion, m_e.hayEgreso ? m_e.d2h2 : kVacia, ingreso};
        if (p.Seleccion() && !p.regCampos->Eof()) {
            medicacionFuera = true;
            return false;
        }
        // A new identity may not be another period's.
        r = Hay(kClavePeriodo + otra, QVariantList{m_e.a1, m_e.d1, m_e.h1} + otraValores, QString());
        if (r < 0)
            return false;
        if (r > 0) {
            rechazo = QStringLiteral("Ya existe Días de Atención en esa Area");
            return false;
        }
        return true;
    }

    bool GrabarPeriodo()
    {
        w.conConexion = &m_con;
        w.NombreObjeto = p.NombreObjeto;
        w.strTabla = QStringLiteral("DIA_ESTADIA_INTERNACION");
        w.propiedades = {QString::number(m_e.internacion),
                         m_e.a1,
                         m_e.d1,
                         m_e.h1,
                         m_e.fe,
                         m_e.he,
                         m_e.definitivo ? QStringLiteral("1") : QStringLiteral("0"),
                         QStringLiteral("1")};
        if (m_e.nuevo)
            return w.Insertar();
        w.strCondicion = QStringLiteral("C_INTERNACION = ? AND ") + kClavePeriodo;
        w.parametros = {m_e.internacion, m_e.anteriorArea, m_e.anteriorFecha, m_e.anteriorHora};
        return w.Modificar();
    }

    // The period of the area the patient moves to, opened at this one's end.
    bool GrabarAreaSiguiente()
    {
        if (m_e.a2.isEmpty())
            return true;
        const int r = Hay(kClavePeriodo, {m_e.a2, m_e.fe, m_e.he},
                          m_e.nuevo ? QStringLiteral("Ya existe los días de estadía en el Area ")
                                    : QStringLiteral("Ya existe los días de estadía el Area "));
        if (r != 0)
            return false;
        w.strCondicion.clear();
        w.parametros.clear();
        w.propiedades = {QString::number(m_e.internacion),
                         m_e.a2,
                         m_e.fe,
                         m_e.he,
                         QVariant(),
                         QVariant(),
                         QStringLiteral("0"),
                         QStringLiteral("1")};
        return w.Insertar();
    }

    // The definitive discharge with the day count, or the undo of a
    // discharge whose period was saved without it.
    bool GrabarEgreso(bool guardadoEgreso)
    {
        const qint64 cod = m_e.internacion;
        if (m_e.definitivo) {
            QList<PeriodoArea> periodos;
            QString error;
            if (!LeerPeriodosArea(m_con, cod, periodos, &error, p.NombreObjeto)) {
                rechazo = error;
                return false;
            }
            dias = CalcularDiasEstadia(periodos);
            for (double *x : {&dias.uti, &dias.uce, &dias.piso, &dias.guardia})
                if (*x > 0 && *x < 1)
                    *x = 1;
            m_con.Ejecutar(
                QStringLiteral("UPDATE INTERNACION SET F_FECHA_EGRESO = ?, D_HORA_EGRESO = ?, "
                               "ID_TIPO_EGRESO = ?, M_AUTOPSIA = ?, N_DIAS_UTI = ?, N_DIAS_UCE = ?, "
                               "N_DIAS_PISO = ?, N_DIAS_GUARDIA = ? WHERE C_INTERNACION = ?"),
                {m_e.d2, m_e.he, m_e.motivoEgreso, m_e.autopsia, dias.uti, dias.uce, dias.piso, dias.guardia, cod});
        } else if (guardadoEgreso) {
            if (!frmPrestacionesInternacionABM::DeshacerEgreso(m_con, cod))
                return false;
            egresoDeshecho = true;
        }
        return true;
    }

    Conexion &m_con;
    const PeriodoEditado &m_e;
    Prestacion p; // the reads and locks
    Prestacion w; // the period's writes
};

} // namespace

void frmPrestacionesIntDiasEstadia::cmdAceptar_Click()
{
    PasoVentana(
        this,
        [this] {
            auto *v = Ventana();
            if (!v)
                return;
            if (!ChequeosComunes())
                return;
            const bool nuevo = strAccion == QLatin1String("Nuevo");
            if (!nuevo && strAccion != QLatin1String("Editar"))
                return;
            PeriodoEditado e;
            e.nuevo = nuevo;
            e.internacion = m_internacion;
            e.definitivo = chkSinEgreso->isChecked();
            e.hayEgreso = TxtFecha2->Text().trimmed() != kVacia;
            e.textoArea = cboArea->Text();
            e.textoAreaCambia = cboAreaCambia->Text();
            e.a1 = e.textoArea.trimmed();
            e.a2 = e.textoAreaCambia.trimmed();
            e.d1 = Sql(TxtFecha->Text());
            e.h1 = txtHora->Text().trimmed();
            e.d2 = e.hayEgreso ? Sql(TxtFecha2->Text()) : QString();
            e.h2 = txtHora2->Text().trimmed();
            e.fe = e.hayEgreso ? QVariant(e.d2) : QVariant();
            e.he = e.h2.isEmpty() ? QVariant() : QVariant(e.h2);
            e.d1h1 = e.d1 + e.h1;
            e.d2h2 = e.d2 + e.h2;
            e.ingresoMovido = TxtFecha->Text().trimmed() + e.h1 != FechaHoraIngresoAnterior;
            if (!nuevo) {
                e.anteriorArea = strArea;
                e.anteriorFecha = FechaIngreso;
                e.anteriorHora = HoraIngreso;
            }
            if (e.definitivo) {
                e.motivoEgreso = cboMotEgreso->ItemData(cboMotEgreso->ListIndex());
                e.autopsia = cboAutopsia->Text() == QLatin1String("SI") ? 1 : 0;
            }
            if (!nuevo)
                e.periodoLeido = m_periodoLeido;
            e.verificaEgreso = e.definitivo || m_periodoLeido.valor(QStringLiteral("M_ES_EGRESO")).toInt() == 1;
            e.egresoLeido = v->leidoEgreso;

            auto con = AbrirConexion(strConexion);
            QString rechazo;
            bool medicacionFuera = false;
            DiasPorArea dias;
            bool egresoDeshecho = false;
            std::optional<RegistroLeido> egresoGuardado;
            const bool ok = EjecutarGuardado(
                *con,
                [&] {
                    GuardadoPeriodo g(*con, e, NombreObjeto);
                    const bool hecho = g.Ejecutar();
                    rechazo = g.rechazo;
                    medicacionFuera = g.medicacionFuera;
                    dias = g.dias;
                    egresoDeshecho = g.egresoDeshecho;
                    egresoGuardado = g.egresoGuardado;
                    return hecho;
                },
                NombreObjeto);
            con.reset();
            if (!ok) {
                if (medicacionFuera) {
                    MsgBox(QStringLiteral("Existen MEDICAMENTOS con Fechas fuera del rango establecido \n Por la Fecha "
                                          "de Inicio y Egreso de la Prestación "),
                           vbOKOnly | vbInformation, QStringLiteral("FECHAS INVALIDAS"));
                } else if (!rechazo.isEmpty()) {
                    MsgBox(rechazo);
                }
                return;
            }
            if (e.definitivo) {
                dias_uti = dias.uti;
                dias_uce = dias.uce;
                dias_piso = dias.piso;
                dias_guardia = dias.guardia;
                MostrarEgreso(dias);
            } else if (egresoDeshecho) {
                v->MostrarEgresoDeshecho();
            }
            if (egresoGuardado && (e.definitivo || egresoDeshecho))
                v->leidoEgreso = *egresoGuardado;
            v->ConstruirGrillaDiasEstadia();
            LimpiarControles();
            if (!nuevo) {
                strAccion = QStringLiteral("Nuevo");
                Unload();
            }
        },
        NombreObjeto);
}

void RegistrarVentanasDetallesInternacion()
{
    RegistrarVentana<frmPrestacionesIntDiasEstadia>(kNombre);
    RegistrarVentana<frmPrestacionesIntDiagnosticos>(QStringLiteral("frmPrestacionesIntDiagnosticos"));
    RegistrarVentana<frmPrestacionesIntPracSol>(QStringLiteral("frmPrestacionesIntPracSol"));
    RegistrarVentana<frmPrestacionesIntPracReal>(QStringLiteral("frmPrestacionesIntPracReal"));
}

} // namespace vrd
