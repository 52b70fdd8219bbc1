/*
 * Repeats one medication over a range of days at a list of hours and records the resulting doses
 * in a single save. The window that opens it must first set padre, variante and entrada, which are
 * only read here. Agregar collects the hours; Aceptar checks the boxes, combines days and hours
 * into doses, tests them against the dates of the stay or episode, and writes them all or none. On
 * unloading, padre is told whether any dose was recorded.
 */
#include "services/medication/frmplanm.h"

#include "core/conexion.h"
#include "core/config.h"
#include "core/destinopendiente.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/ui/botoncampo.h"
#include "core/ui/cajamascara.h"
#include "core/ui/combo.h"
#include "core/ui/foco.h"
#include "core/ui/disposicion.h"
#include "core/ui/errorventana.h"
#include "core/ui/registroventana.h"
#include "core/ui/servicios.h"
#include "core/ui/utilidades.h"
#include "core/validadores.h"
#include "security/permisos.h"
#include "services/shared/funcionregistro.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

namespace vrd {

namespace {
const QString kNombre = QStringLiteral("FrmPlanM");

QString TextoDia(const QDate &dia)
{
    return TextoFecha(dia);
}

// Used twice by Aceptar: for doses found recorded before the save, and for those the save itself
// skipped.
void AvisarDuplicada(const QDate &dia, const QString &hora)
{
    MsgBox(QStringLiteral("Ya existe una medicacion para el dia: ") + TextoDia(dia) + QStringLiteral(" Hora: ") + hora,
           vbInformation);
}

// A dose outside the stay's or the episode's dates; nothing of the plan is written.
void AvisarFuera(VarianteMedicacion variante, const QDate &dia, const QString &hora)
{
    const QString que = variante == VarianteMedicacion::AmbulatorioPsi ? QStringLiteral("del tratamiento")
                                                                       : QStringLiteral("de la internación");
    MsgBox(QStringLiteral("La medicación del dia: ") + TextoDia(dia) + QStringLiteral(" Hora: ") + hora +
               QStringLiteral(" queda fuera de las fechas ") + que + QStringLiteral(". No se grabó ninguna dosis."),
           vbInformation);
}
} // namespace

FrmPlanM::FrmPlanM()
{
    setObjectName(kNombre);
    setCaption(QStringLiteral("Plan de Repeticiones de Medicacion"));
    setBorde(Borde::Dialogo);
    TxTFechaI = CajaMascara::Fecha(this);
    TxTFechaI->setObjectName(QStringLiteral("TxTFechaI"));
    TxtFechaF = CajaMascara::Fecha(this);
    TxtFechaF->setObjectName(QStringLiteral("TxtFechaF"));
    txtHora = CajaMascara::Hora(this);
    txtHora->setObjectName(QStringLiteral("txtHora"));
    // The samples are one digit longer than the contents, 11 characters for a date of 10 and 6 for
    // an hour of 5, which leaves some spare width.
    for (CajaMascara *c : {TxTFechaI, TxtFechaF})
        AnchoSegunMuestra(c, QStringLiteral("00/00/00000"), 12);
    AnchoSegunMuestra(txtHora, QStringLiteral("00:000"), 12);
    auto calendario = [this](const QString &nombre) {
        auto *b = new QToolButton(this);
        b->setObjectName(nombre);
        b->setText(QStringLiteral("…"));
        b->setToolTip(QStringLiteral("Calendario"));
        // Tab goes from one date box to the next without stopping at the calendar buttons, and a
        // click on one does not move the focus to it.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    ImageFechaAfi = calendario(QStringLiteral("ImageFechaAfi"));
    Image1 = calendario(QStringLiteral("Image1"));
    auto boton = [this](const QString &texto, const QString &nombre) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(nombre);
        b->setAutoDefault(false);
        return b;
    };
    CmdAdd = boton(QStringLiteral("Ag&regar"), QStringLiteral("CmdAdd"));
    // Made before the commands so that Tab reaches the hours added before Aceptar.
    CboHoras = new Combo(this);
    CboHoras->setObjectName(QStringLiteral("CboHoras"));
    CboHoras->setMinimumWidth(txtHora->minimumWidth() + 30);
    CmdAceptar = boton(QStringLiteral("&Aceptar"), QStringLiteral("CmdAceptar"));
    CmdCerrar = boton(QStringLiteral("&Cerrar"), QStringLiteral("CmdCerrar"));

    auto *duracion = new QGroupBox(QStringLiteral("Duracion de la Medicacion:"), this);
    auto *gd = new QGridLayout(duracion);
    auto *inicio = new QLabel(QStringLiteral("Fecha Inicio:"), this);
    inicio->setBuddy(TxTFechaI);
    auto *fin = new QLabel(QStringLiteral("Fecha Fin:"), this);
    fin->setBuddy(TxtFechaF);
    gd->addWidget(inicio, 0, 0);
    gd->addWidget(TxTFechaI, 0, 1);
    gd->addWidget(ImageFechaAfi, 0, 2);
    gd->addWidget(fin, 1, 0);
    gd->addWidget(TxtFechaF, 1, 1);
    gd->addWidget(Image1, 1, 2);
    auto *horas = new QGroupBox(QStringLiteral("Horas de Medicacion:"), this);
    auto *gh = new QGridLayout(horas);
    auto *toma = new QLabel(QStringLiteral("Hora de Toma:"), this);
    toma->setBuddy(txtHora);
    gh->addWidget(toma, 0, 0);
    gh->addWidget(txtHora, 0, 1);
    gh->addWidget(CmdAdd, 0, 2);
    gh->addWidget(CboHoras, 1, 1, 1, 2);
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(CmdAceptar);
    botones->addWidget(CmdCerrar);
    auto *capa = new QVBoxLayout(this);
    capa->addWidget(duracion);
    capa->addWidget(horas);
    capa->addLayout(botones);

    connect(ImageFechaAfi, &QToolButton::clicked, this, [this] { ElegirFechaEn(TxTFechaI); });
    connect(Image1, &QToolButton::clicked, this, [this] { ElegirFechaEn(TxtFechaF); });
    BotonDeCampo(ImageFechaAfi, {TxTFechaI});
    BotonDeCampo(Image1, {TxtFechaF});
    // The result is not used here: leaving the box only warns and returns the focus. Agregar runs
    // the same check and stops on a false.
    connect(txtHora, &CajaMascara::LostFocus, this, [this] { ValidarHoraToma(); });
    connect(CmdAdd, &QPushButton::clicked, this, [this] { Agregar(); });
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { Aceptar(); });
    connect(CmdCerrar, &QPushButton::clicked, this, [this] { Cerrar(); });
}

void FrmPlanM::AlCargar()
{
    // Only the hand-over opens a plan: there is nothing to repeat without it.
    if (!padre) {
        Unload();
        return;
    }
    // AlDescargar and Aceptar test this as well as padre before calling through padre, since the
    // record window can close first.
    m_ventanaPadre = padre->VentanaPadre();
    QuitarBotonCerrar(this);
    // Its Cerrar leaves without saving, as an editor's Cancelar: Esc and
    // Ctrl+F4 press it.
    setBotonCancelar(CmdCerrar);
    Centrar(5000, 4200, 420 + 420 + 320);
    PasoVentana(this, [this] { strConexion = CadenaConexion(); });
}

// Runs however the window is left. After Cerrar with nothing recorded padre still gets the call,
// with false.
void FrmPlanM::AlDescargar()
{
    // Program end may close the record window first.
    if (padre && m_ventanaPadre)
        padre->AlCerrarMedicacion(m_huboGuardado);
}

// Checks the hour in the box and says what is wrong with it. An empty box passes, so a caller that
// needs an hour has to test for that itself, as Agregar does.
bool FrmPlanM::ValidarHoraToma()
{
    const QString t = txtHora->Text();
    // Tested before the range check, which would refuse an hour of 24. The box is rewritten, so
    // what is read afterwards is "00:00".
    if (t == QLatin1String("24:00")) {
        txtHora->setText(QStringLiteral("00:00"));
        return true;
    }
    if (t.isEmpty())
        return true;
    // The focus returns to the box so that the hour can be corrected, but only while the box is
    // enabled.
    auto volver = [this] {
        if (txtHora->isEnabled())
            Foco(txtHora);
    };
    const QString r = t.trimmed();
    // Both digits of the hour are required: "08:30" passes and "8:30", with 4 characters, does
    // not. The fixed length is also what lets Agregar sort the hours as text.
    if (r.size() != 5) {
        MsgBox(QStringLiteral("El Formato para la hora es HH:MM"), vbInformation);
        volver();
        return false;
    }
    bool valida = true;
    // Hour and minutes are tested independently, so "25:70" brings both messages before the result
    // is false.
    if (r.left(2).toInt() > 23) {
        MsgBox(QStringLiteral("El Formato para la hora es HH:MM, y la hora no debe ser mayor a 23"), vbInformation);
        volver();
        valida = false;
    }
    if (r.right(2).toInt() > 59) {
        MsgBox(QStringLiteral("El Formato para la hora es HH:MM, y los minutos no deben ser mayor a 59"),
               vbInformation);
        volver();
        valida = false;
    }
    return valida;
}

bool FrmPlanM::Agregar()
{
    // The hour as leaving the box would leave it: an hour out of range is not listed.
    if (!ValidarHoraToma())
        return false;
    // Read after the check and not before it, because the check may have turned "24:00" into
    // "00:00".
    const QString hora = txtHora->Text().trimmed();
    if (hora.isEmpty())
        return false;
    // The position of the first later hour; the list's own count means that none was found, and
    // the hour then goes at the end through -1. With "08:00" and "20:00" listed, "14:00" gets
    // position 1 and lands between them.
    int antes = CboHoras->ListCount();
    for (int i = 0; i < CboHoras->ListCount(); ++i) {
        const QString h = CboHoras->List(i);
        if (h == hora) {
            MsgBox(QStringLiteral("La hora de toma ya existe!"), vbInformation);
            return false;
        }
        if (h > hora && antes == CboHoras->ListCount())
            antes = i;
    }
    // Kept in text order, which is time order for "HH:MM".
    CboHoras->AddItem(hora, antes < CboHoras->ListCount() ? antes : -1);
    return true;
}

// Stops at the first dose outside the dates and tells the user which one it is. A start or end
// that is not valid sets no limit on its side, as with a stay that has no discharge yet.
bool FrmPlanM::DentroDelPadre(const QList<Dosis> &dosis)
{
    const QDateTime inicio = padre->InicioPadre();
    const QDateTime fin = padre->FinPadre();
    // The episode is bounded by days; the stays by the moment of admission
    // and discharge, as their own saves check their medication.
    const bool soloDias = variante == VarianteMedicacion::AmbulatorioPsi;
    for (const Dosis &d : dosis) {
        const QDateTime momento(d.dia, LeerHora(d.hora));
        // The limits themselves are inside. With an admission on the 5th at 10:00, a dose on the
        // 5th at 08:00 is too early for a stay, but not for an episode, which compares only the
        // day.
        const bool antes = inicio.isValid() && (soloDias ? d.dia < inicio.date() : momento < inicio);
        const bool despues = fin.isValid() && (soloDias ? d.dia > fin.date() : momento > fin);
        if (!antes && !despues)
            continue;
        AvisarFuera(variante, d.dia, d.hora);
        return false;
    }
    return true;
}

// True only when the save went through. What the boxes and padre can decide is checked before a
// connection is opened, and each refusal leaves the window open with its contents.
bool FrmPlanM::Aceptar()
{
    if (!padre || !m_ventanaPadre)
        return false;
    // Asked for at each press and not kept from loading, so the doses go to the key the record
    // window has now.
    intCodigoPrest = padre->ClavePadre();
    if (TxTFechaI->Vacia() || !ValidarFecha(TxTFechaI->Text())) {
        MsgBox(QStringLiteral("Por Favor complete la fecha de Inicio en forma Correcta!"), vbInformation);
        return false;
    }
    if (TxtFechaF->Vacia() || !ValidarFecha(TxtFechaF->Text())) {
        MsgBox(QStringLiteral("Por Favor complete la fecha de Fin en forma Correcta!"), vbInformation);
        return false;
    }
    if (CboHoras->ListCount() < 1) {
        MsgBox(QStringLiteral("Por Favor complete las horas de toma!"), vbInformation);
        return false;
    }
    const QDate desde = LeerFechaHora(TxTFechaI->Text()).date();
    const QDate hasta = LeerFechaHora(TxtFechaF->Text()).date();
    // Equal dates are accepted and give a plan of one day.
    if (hasta < desde) {
        MsgBox(QStringLiteral("La fecha de Fin no puede ser anterior a la fecha de Inicio!"), vbInformation);
        if (TxtFechaF->isEnabled())
            Foco(TxtFechaF);
        return false;
    }
    // Each day is combined with each hour: 3 days and 2 hours give 6 doses, ordered by day and
    // then by hour because the list is sorted.
    QList<Dosis> dosis;
    for (QDate dia = desde; dia <= hasta; dia = dia.addDays(1))
        for (int i = 0; i < CboHoras->ListCount(); ++i)
            dosis.append({dia, CboHoras->List(i)});
    if (!DentroDelPadre(dosis))
        return false;

    // Both carry the outcome out of the step, so that the window is unloaded after it has ended.
    // With both still false, the attempt stopped early or failed and the window stays open.
    bool terminado = false;
    bool perdida = false;
    PasoVentana(
        this,
        [&] {
            auto con = AbrirConexion(strConexion);
            // The hours are the plan as much as what the boxes show: the list
            // holds them with none of its entries chosen.
            QStringList horas;
            for (int i = 0; i < CboHoras->ListCount(); ++i)
                horas << CboHoras->List(i);
            const QString registro = RegistroDeVentana(this, {intCodigoPrest, horas}, OrigenRegistro::Nuevo);
            // Doses already recorded are told before anything is locked, but
            // not those of this very plan whose save's fate was left unknown:
            // the runner tells that one...
            const bool propio = DestinoPendienteAntes(*con, kNombre, registro);
            QList<EntradaMedicacion> aEscribir;
            for (const Dosis &d : dosis) {
                // A copy of the medication to repeat, in which only the date and the hour change.
                EntradaMedicacion una = entrada;
                una.fecha = d.dia;
                una.hora = d.hora;
                if (propio) {
                    aEscribir.append(una);
                    continue;
                }
                const qint32 iguales = ContarDuplicadosMedicacion(*con, variante, intCodigoPrest, una, 0, false);
                // A negative count is no count: the attempt ends before anything is written, and
                // the plan stays open to be tried again.
                if (iguales < 0)
                    return;
                // A dose already recorded is told and left out, and the others go on. If every
                // dose is a duplicate the list is empty, and a run that succeeds then records
                // nothing.
                if (iguales > 0)
                    AvisarDuplicada(d.dia, d.hora);
                else
                    aEscribir.append(una);
            }
            // ...and tested again inside the run, which writes all of its doses or none.
            QList<EntradaMedicacion> saltadas;
            int escritas = 0;
            ResultadoMedicacion rechazo = ResultadoMedicacion::Guardado;
            std::optional<EntradaMedicacion> fuera;
            const bool ok = EjecutarGuardado(
                *con,
                [&] {
                    // Reset inside the body, so that if it is run again the results describe the
                    // last run alone and not doses that were undone.
                    saltadas.clear();
                    escritas = 0;
                    rechazo = ResultadoMedicacion::Guardado;
                    fuera.reset();
                    // The record window's grant as it is now: the plan adds entries.
                    if (!DerechoVigente(*con, FuncionDeRegistro(EnlaceDe(variante).tablaPadre), DerechoNuevo))
                        return false;
                    for (const EntradaMedicacion &una : aEscribir) {
                        // A duplicate is skipped and the run goes on; any other refusal returns
                        // false, which undoes the doses already inserted. For a dose outside the
                        // dates, fuera keeps which one it was, and the fall through records the
                        // reason.
                        switch (const ResultadoMedicacion r = InsertarMedicacion(*con, variante, intCodigoPrest, una)) {
                        case ResultadoMedicacion::Guardado: ++escritas; break;
                        case ResultadoMedicacion::Duplicado: saltadas.append(una); break;
                        case ResultadoMedicacion::AntesDelPadre:
                        case ResultadoMedicacion::DespuesDelPadre: fuera = una; [[fallthrough]];
                        case ResultadoMedicacion::NoAdmitido:
                        case ResultadoMedicacion::SinPadre: rechazo = r; return false;
                        default: return false;
                        }
                    }
                    return true;
                },
                kNombre, registro, EntregasGuardado(saltadas, escritas));
            // Nothing was written. The causes found by the body are told here; a false for another
            // cause, such as a missing right, gets no message from this block.
            if (!ok) {
                if (rechazo == ResultadoMedicacion::NoAdmitido)
                    MsgBox(QStringLiteral("La medicación a repetir no tiene una dosis o un código que se puedan "
                                          "grabar. No se grabó ninguna dosis."),
                           vbInformation);
                else if (rechazo == ResultadoMedicacion::SinPadre)
                    MsgBox(variante == VarianteMedicacion::AmbulatorioPsi
                               ? QStringLiteral("El Ambulatorio seleccionado ya no existe. No se grabó ninguna dosis.")
                               : QStringLiteral("La Internación seleccionada ya no existe. No se grabó ninguna dosis."),
                           vbInformation);
                else if (fuera)
                    // The record's dates changed at another workstation since they were checked.
                    AvisarFuera(variante, fuera->fecha, fuera->hora);
                // The drug gone meanwhile (the runner told it): nothing left to repeat.
                perdida = GuardadoSinFila();
                return;
            }
            // Told once the run has ended, so that no message box waits for the user while rows
            // are locked.
            for (const EntradaMedicacion &una : saltadas)
                AvisarDuplicada(una.fecha, una.hora);
            // Stays true once a dose has been recorded. A run that only skipped duplicates leaves
            // it as it was, so padre is not told of a change.
            m_huboGuardado = m_huboGuardado || escritas > 0;
            terminado = true;
        },
        kNombre);
    // The plan closes although nothing was recorded, and the result is false. The record window's
    // grid is read again first, so that it stops showing the medication that is gone.
    if (perdida) {
        if (m_ventanaPadre)
            padre->ReconstruirGrillaMedicacion();
        Unload();
        return false;
    }
    if (!terminado)
        return false;
    // Tested again because the record window may have closed during the save or its messages. The
    // grid is rebuilt before Unload, so it is already current when AlDescargar calls padre.
    if (m_ventanaPadre)
        padre->ReconstruirGrillaMedicacion();
    Unload();
    return true;
}

// Leaves without asking: dates and hours entered but not accepted are dropped.
void FrmPlanM::Cerrar()
{
    Unload();
}

} // namespace vrd
