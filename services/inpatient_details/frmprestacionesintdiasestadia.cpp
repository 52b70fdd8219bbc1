#include "services/inpatient_details/frmprestacionesintdiasestadia.h"

#include "beneficiaries/traspasoafiliado.h"
#include "core/config.h"
#include "core/conexion.h"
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
#include "core/ui/registro.h"
#include "core/ui/servicios.h"
#include "core/validadores.h"
#include "services/inpatient/frmprestacionesinternacionabm.h"
#include "services/inpatient/traspasointernacion.h"
#include "services/inpatient_details/frmprestacionesintdiagnosticos.h"
#include "services/inpatient_details/frmprestacionesintpracreal.h"
#include "services/inpatient_details/frmprestacionesintpracsol.h"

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
    setBorde(Borde::Fijo);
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

    cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdDiag = new QPushButton(QStringLiteral("&Diagnosticos"), this);
    cmdDiag->setObjectName(QStringLiteral("cmdDiag"));
    cmdCancelar = new QPushButton(QStringLiteral("&Cerrar"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    for (QPushButton *b : {cmdAceptar, cmdDiag, cmdCancelar}) {
        b->setAutoDefault(false);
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
    strArea = t.miembros.value(QStringLiteral("strArea")).toString();
    FechaIngreso = t.miembros.value(QStringLiteral("FechaIngreso")).toString();
    HoraIngreso = t.miembros.value(QStringLiteral("HoraIngreso")).toString();
    FechaHoraIngresoAnterior = t.miembros.value(QStringLiteral("FechaHoraIngresoAnterior")).toString();
    const QVariantMap &c = t.controles;
    if (c.contains(QStringLiteral("cboArea")))
        cboArea->setText(c.value(QStringLiteral("cboArea")).toString());
    for (auto [nombre, caja] : {std::pair{"TxtFecha", TxtFecha}, std::pair{"txtHora", txtHora},
                                std::pair{"TxtFecha2", TxtFecha2}, std::pair{"txtHora2", txtHora2}}) {
        const QString clave = QString::fromLatin1(nombre);
        if (c.contains(clave))
            caja->setText(c.value(clave).toString().trimmed());
    }
    if (c.value(QStringLiteral("chkSinEgreso")).toBool()) {
        chkSinEgreso->setChecked(true);
        chkSinEgreso_Click();
        // The discharge's motive and autopsy as the window shows them.
        const int mot = c.value(QStringLiteral("cboMotEgreso"), -1).toInt();
        if (mot >= 0 && mot < cboMotEgreso->ListCount())
            cboMotEgreso->setListIndex(mot);
        const int aut = c.value(QStringLiteral("cboAutopsia"), -1).toInt();
        if (aut >= 0 && aut < cboAutopsia->ListCount())
            cboAutopsia->setListIndex(aut);
    }
    // Only the latest period of a stay changes; an earlier one is shown locked.
    if (c.contains(QStringLiteral("edicionHabilitada")) && !c.value(QStringLiteral("edicionHabilitada")).toBool()) {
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
    bool ok = false;
    PasoVentana(this, [&] {
        auto con = AbrirConexion(strConexion);
        Prestacion p;
        p.conConexion = con.get();
        p.NombreObjeto = NombreObjeto;
        p.strTabla = QStringLiteral("TIPO_EGRESO");
        p.strCamposTabla = QStringLiteral("id_tipo_EGRESO, VCH_NOMBRE");
        p.strOrden = QStringLiteral("id_tipo_EGRESO");
        if (!p.Seleccion())
            return;
        CargarCombo(p.regCampos, cboMotEgreso);
        ok = true;
    }, NombreObjeto);
    return ok;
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
    t.controles = {{QStringLiteral("OpIngreso"), !egreso},
                   {QStringLiteral("opEgreso"), egreso},
                   {QStringLiteral("etapaFija"), true}};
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

void frmPrestacionesIntDiasEstadia::cmdAceptar_Click()
{
    PasoVentana(this, [this] {
        auto *v = Ventana();
        if (!v)
            return;
        if (!ChequeosComunes())
            return;
        const bool nuevo = strAccion == QLatin1String("Nuevo");
        if (!nuevo && strAccion != QLatin1String("Editar"))
            return;
        const qint64 cod = m_internacion;
        const bool definitivo = chkSinEgreso->isChecked();
        const bool hayEgreso = TxtFecha2->Text().trimmed() != kVacia;
        const QString a1 = cboArea->Text().trimmed();
        const QString a2 = cboAreaCambia->Text().trimmed();
        const QString d1 = Sql(TxtFecha->Text()), h1 = txtHora->Text().trimmed();
        const QString d2 = hayEgreso ? Sql(TxtFecha2->Text()) : QString();
        const QString h2 = txtHora2->Text().trimmed();
        const QVariant fe = hayEgreso ? QVariant(d2) : QVariant();
        const QVariant he = h2.isEmpty() ? QVariant() : QVariant(h2);
        const QString d1h1 = d1 + h1, d2h2 = d2 + h2;
        const QString anteriorArea = nuevo ? QString() : strArea;
        const QString anteriorFecha = nuevo ? QString() : FechaIngreso;
        const QString anteriorHora = nuevo ? QString() : HoraIngreso;
        // Leaves out the period being edited, as stored.
        const QString otra = nuevo ? QString()
                                   : QStringLiteral(" AND NOT (D_AREA_INTERNACION = ? AND F_FECHA_INGRESO_AREA = ? "
                                                    "AND D_HORA_INGRESO_AREA = ?)");
        const QVariantList otraValores =
            nuevo ? QVariantList{} : QVariantList{anteriorArea, anteriorFecha, anteriorHora};

        auto con = AbrirConexion(strConexion);
        QString rechazo;
        bool medicacionFuera = false;
        DiasPorArea dias;
        bool egresoDeshecho = false;
        const bool ok = EjecutarGuardado(*con, [&] {
            rechazo.clear();
            medicacionFuera = false;
            egresoDeshecho = false;
            Prestacion p;
            p.conConexion = con.get();
            p.NombreObjeto = NombreObjeto;
            // Saves of one stay's periods queue here.
            p.strTabla = QStringLiteral("INTERNACION");
            p.strCamposTabla = QStringLiteral("C_INTERNACION, F_FECHA_INGRESO, D_HORA_INGRESO");
            p.strCondicion = QStringLiteral("C_INTERNACION = ?");
            p.strOrden.clear();
            p.parametros = {cod};
            if (!p.SeleccionBloqueada())
                return false;
            if (p.regCampos->Eof()) {
                rechazo = QStringLiteral("La Internación seleccionada ya no existe.");
                return false;
            }
            // The admission as stored now, not as the stay's window shows it:
            // another workstation may have moved it since.
            const QString dIhI =
                TextoFechaSql(p.regCampos->Fields(1).Fecha()) + p.regCampos->Fields(2).Texto().trimmed();
            // The area of the first period under a condition; nullopt after a failed read.
            auto area = [&](const QString &condicion, const QVariantList &valores) -> std::optional<QString> {
                p.strTabla = QStringLiteral("DIA_ESTADIA_INTERNACION");
                p.strCamposTabla = QStringLiteral("D_AREA_INTERNACION, M_ES_EGRESO");
                p.strCondicion = QStringLiteral("C_INTERNACION = ? AND ") + condicion;
                p.strOrden = QStringLiteral("F_FECHA_INGRESO_AREA, D_HORA_INGRESO_AREA");
                p.parametros = QVariantList{cod} + valores;
                if (!p.SeleccionBloqueada())
                    return std::nullopt;
                return p.regCampos->Eof() ? QString() : p.regCampos->Fields(0).Texto();
            };
            auto hay = [&](const QString &condicion, const QVariantList &valores, const QString &antes,
                           const QString &despues = QString()) -> int {
                const auto a = area(condicion, valores);
                if (!a)
                    return -1;
                if (a->isEmpty())
                    return 0;
                rechazo = antes + *a + despues;
                return 1;
            };
            const QString clave = QStringLiteral("D_AREA_INTERNACION = ? AND F_FECHA_INGRESO_AREA = ? AND "
                                                 "D_HORA_INGRESO_AREA = ?");
            bool guardadoEgreso = false;
            if (nuevo) {
                p.strTabla = QStringLiteral("DIA_ESTADIA_INTERNACION");
                const qint32 n = p.CantRegistrosC(QStringLiteral("C_INTERNACION = ?"), {cod});
                if (n < 0)
                    return false;
                if (n == 0 && d1h1 != dIhI) {
                    rechazo = QStringLiteral("La Fecha y Hora de Ingreso de la primer Area Debe coincidir con la de "
                                             "la internación.");
                    return false;
                }
                int r = hay(QStringLiteral("F_FECHA_EGRESO_AREA IS NULL"), {}, QStringLiteral("Al Area "),
                            QStringLiteral(" le falta la fecha de Egreso"));
                if (r == 0)
                    r = hay(QStringLiteral("? > F_FECHA_INGRESO_AREA AND ? < F_FECHA_EGRESO_AREA"), {d1, d1},
                            QStringLiteral("La Fecha de Ingreso ya está en el área "));
                if (r == 0)
                    r = hay(QStringLiteral("CONCAT(F_FECHA_EGRESO_AREA, D_HORA_EGRESO_AREA) > ? AND "
                                           "CONCAT(F_FECHA_INGRESO_AREA, D_HORA_INGRESO_AREA) <= ?"),
                            {d1h1, d1h1}, QStringLiteral("La Hora de Ingreso ya está en el área "));
                if (r == 0 && !a2.isEmpty())
                    r = hay(QStringLiteral("? > F_FECHA_INGRESO_AREA AND ? < F_FECHA_EGRESO_AREA"), {d2, d2},
                            QStringLiteral("La Fecha de Ingreso de ") + cboAreaCambia->Text() +
                                QStringLiteral(" ya está en el área "));
                if (r == 0 && !a2.isEmpty())
                    r = hay(QStringLiteral("CONCAT(F_FECHA_EGRESO_AREA, D_HORA_EGRESO_AREA) >= ?"), {d2h2},
                            QStringLiteral("La Hora de Ingreso de ") + cboAreaCambia->Text() +
                                QStringLiteral(" ya está en el área "));
                if (r != 0)
                    return false;
                r = hay(clave, {a1, d1, h1}, QStringLiteral("Ya existe los días de estadía el Area "));
                if (r != 0)
                    return false;
            } else {
                // The period as stored now: gone, or whether it carries the discharge.
                const auto propia = area(clave, {anteriorArea, anteriorFecha, anteriorHora});
                if (!propia)
                    return false;
                if (propia->isEmpty()) {
                    rechazo = QStringLiteral("El registro fue eliminado desde otra estación de trabajo. No se "
                                             "guardaron los cambios.");
                    return false;
                }
                guardadoEgreso = p.regCampos->Fields(1).Entero() == 1;
                int r = 0;
                if (!a2.isEmpty())
                    r = hay(QStringLiteral("F_FECHA_EGRESO_AREA IS NULL AND D_AREA_INTERNACION <> ?") + otra,
                            QVariantList{a1} + otraValores, QStringLiteral("El Area "),
                            QStringLiteral(" le falta la fecha de Egreso"));
                if (r == 0 && !a2.isEmpty())
                    r = hay(QStringLiteral("CONCAT(F_FECHA_EGRESO_AREA, D_HORA_EGRESO_AREA) > ? AND "
                                           "CONCAT(F_FECHA_INGRESO_AREA, D_HORA_INGRESO_AREA) <= ? AND "
                                           "D_AREA_INTERNACION <> ?") + otra,
                            QVariantList{d2h2, d2h2, cboArea->Text()} + otraValores,
                            QStringLiteral("La Fecha y Hora de Ingreso de ") + cboAreaCambia->Text() +
                                QStringLiteral(" ya está en el área "));
                if (r == 0 && TxtFecha->Text().trimmed() + h1 != FechaHoraIngresoAnterior)
                    r = hay(QStringLiteral("CONCAT(F_FECHA_EGRESO_AREA, D_HORA_EGRESO_AREA) > ? AND "
                                           "CONCAT(F_FECHA_INGRESO_AREA, D_HORA_INGRESO_AREA) <= ?") + otra,
                            QVariantList{d1h1, d1h1} + otraValores,
                            QStringLiteral("La Fecha y Hora de Ingreso de ") + cboArea->Text() +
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
                p.parametros = {cod, hayEgreso ? d2h2 : kVacia, dIhI};
                if (p.Seleccion() && !p.regCampos->Eof()) {
                    medicacionFuera = true;
                    return false;
                }
                // A new identity may not be another period's.
                r = hay(clave + otra, QVariantList{a1, d1, h1} + otraValores, QString());
                if (r < 0)
                    return false;
                if (r > 0) {
                    rechazo = QStringLiteral("Ya existe Días de Atención en esa Area");
                    return false;
                }
            }
            Prestacion w;
            w.conConexion = con.get();
            w.NombreObjeto = NombreObjeto;
            w.strTabla = QStringLiteral("DIA_ESTADIA_INTERNACION");
            w.propiedades = {QString::number(cod), a1, d1, h1, fe, he,
                             definitivo ? QStringLiteral("1") : QStringLiteral("0"), QStringLiteral("1")};
            if (nuevo) {
                if (!w.Insertar())
                    return false;
            } else {
                w.strCondicion = QStringLiteral("C_INTERNACION = ? AND ") + clave;
                w.parametros = {cod, anteriorArea, anteriorFecha, anteriorHora};
                if (!w.Modificar())
                    return false;
            }
            if (!a2.isEmpty()) {
                const int r = hay(clave, {a2, fe, he}, nuevo ? QStringLiteral("Ya existe los días de estadía en el Area ")
                                                           : QStringLiteral("Ya existe los días de estadía el Area "));
                if (r != 0)
                    return false;
                w.strCondicion.clear();
                w.parametros.clear();
                w.propiedades = {QString::number(cod), a2, fe, he, QVariant(), QVariant(), QStringLiteral("0"),
                                 QStringLiteral("1")};
                if (!w.Insertar())
                    return false;
            }
            if (definitivo) {
                QList<PeriodoArea> periodos;
                QString error;
                if (!LeerPeriodosArea(*con, cod, periodos, &error, NombreObjeto)) {
                    rechazo = error;
                    return false;
                }
                dias = CalcularDiasEstadia(periodos);
                for (double *x : {&dias.uti, &dias.uce, &dias.piso, &dias.guardia})
                    if (*x > 0 && *x < 1)
                        *x = 1;
                con->Ejecutar(QStringLiteral("UPDATE INTERNACION SET F_FECHA_EGRESO = ?, D_HORA_EGRESO = ?, "
                                             "ID_TIPO_EGRESO = ?, M_AUTOPSIA = ?, N_DIAS_UTI = ?, N_DIAS_UCE = ?, "
                                             "N_DIAS_PISO = ?, N_DIAS_GUARDIA = ? WHERE C_INTERNACION = ?"),
                              {d2, he, cboMotEgreso->ItemData(cboMotEgreso->ListIndex()),
                               cboAutopsia->Text() == QLatin1String("SI") ? 1 : 0, dias.uti, dias.uce, dias.piso,
                               dias.guardia, cod});
            } else if (guardadoEgreso) {
                // The period that carried the discharge, saved without it.
                if (!frmPrestacionesInternacionABM::DeshacerEgreso(*con, cod))
                    return false;
                egresoDeshecho = true;
            }
            return true;
        }, NombreObjeto);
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
        if (definitivo) {
            dias_uti = dias.uti;
            dias_uce = dias.uce;
            dias_piso = dias.piso;
            dias_guardia = dias.guardia;
            MostrarEgreso(dias);
        } else if (egresoDeshecho) {
            v->MostrarEgresoDeshecho();
        }
        v->ConstruirGrillaDiasEstadia();
        LimpiarControles();
        if (!nuevo) {
            strAccion = QStringLiteral("Nuevo");
            Unload();
        }
    }, NombreObjeto);
}

void RegistrarVentanasDetallesInternacion()
{
    RegistrarVentana<frmPrestacionesIntDiasEstadia>(kNombre);
    RegistrarVentana<frmPrestacionesIntDiagnosticos>(QStringLiteral("frmPrestacionesIntDiagnosticos"));
    RegistrarVentana<frmPrestacionesIntPracSol>(QStringLiteral("frmPrestacionesIntPracSol"));
    RegistrarVentana<frmPrestacionesIntPracReal>(QStringLiteral("frmPrestacionesIntPracReal"));
}

} // namespace vrd
