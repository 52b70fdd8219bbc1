#include "shell/eligefechacg.h"

#include "core/ui/ajuste.h"
#include "core/ui/anchosgrilla.h"
#include "core/ui/combo.h"
#include "core/ui/disposicion.h"
#include "core/ui/errorventana.h"
#include "core/ui/formatos.h"
#include "core/ui/grilla.h"
#include "core/ui/medidas.h"
#include "core/ui/reloj.h"
#include "core/ui/servicios.h"
#include "core/ui/utilidades.h"
#include "core/ui/ventanamdi.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace vrd {

namespace {
constexpr int kSemanas = 6;
constexpr int kDias = 7;
// A day's column as drawn, in twips.
constexpr int kAnchoDia = 555;

const QColor kAzulOscuro(0, 0, 192);
const QColor kTextoCelda(0, 0, 255);
const QColor kFondoActual(64, 128, 128);

// Cells white with blue day numbers; the current cell (the day the picker acts
// on) stands out whether or not the grid has the focus. The grid's own whole-row
// selection is not drawn.
class CeldaCalendario : public QStyledItemDelegate {
public:
    explicit CeldaCalendario(QAbstractItemView *vista) : QStyledItemDelegate(vista), m_vista(vista) {}

    void paint(QPainter *pintor, const QStyleOptionViewItem &opcion, const QModelIndex &indice) const override
    {
        const bool actual = indice == m_vista->currentIndex();
        pintor->fillRect(opcion.rect, actual ? kFondoActual : QColor(Qt::white));
        pintor->setPen(kTextoCelda);
        pintor->drawText(opcion.rect, Qt::AlignCenter, indice.data().toString());
    }

private:
    QAbstractItemView *m_vista;
};
} // namespace

EligeFechaCG::EligeFechaCG(QWidget *padre, const QDate &inicial)
    : QDialog(padre, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Calendario"));
    setModal(true);

    // No caption and no close box: a plain frame, left only through its own controls.
    auto *marco = new QFrame(this);
    marco->setFrameShape(QFrame::Box);
    marco->setFrameShadow(QFrame::Plain);
    auto *fondo = new QVBoxLayout(this);
    fondo->setContentsMargins(0, 0, 0, 0);
    fondo->addWidget(marco);

    QFont negrita = font();
    negrita.setBold(true);
    QPalette azul = palette();
    azul.setColor(QPalette::WindowText, kAzulOscuro);

    lbFechactual = new QLabel(marco);
    lbFechactual->setFont(negrita);
    lbFechactual->setPalette(azul);
    AnchoSegunMuestra(lbFechactual, QStringLiteral("Septiembre 2000"), 4);
    CboMes = new Combo(marco);
    CboMes->setFont(negrita);
    Cboanio = new Combo(marco);
    Cboanio->setFont(negrita);

    MSFlexCalendar = new Grilla(marco);
    MSFlexCalendar->setItemDelegate(new CeldaCalendario(MSFlexCalendar));
    MSFlexCalendar->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MSFlexCalendar->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MSFlexCalendar->setStyleSheet(
        QStringLiteral("QTableView { background-color: rgb(128,128,128); gridline-color: rgb(192,192,192); }"
                       "QHeaderView::section { background-color: rgb(0,128,255); color: white;"
                       " border: 0px; border-right: 1px solid black; border-bottom: 1px solid black; padding: 0px; }"));
    // The style sheet would hold the fonts it found: the cells and the
    // captions follow the desktop's.
    LetraDerivada(MSFlexCalendar->verticalHeader());
    LetraDerivada(MSFlexCalendar->horizontalHeader());
    LetraDerivada(MSFlexCalendar);
    QHeaderView *encabezado = MSFlexCalendar->horizontalHeader();
    encabezado->setDefaultAlignment(Qt::AlignCenter);
    encabezado->setSectionResizeMode(QHeaderView::Fixed);

    LbTitu = new QLabel(QStringLiteral("Hoy :"), marco);
    LbTitu->setFont(negrita);
    lbHoy = new QLabel(marco);
    lbHoy->setFont(negrita);
    lbHoy->setPalette(azul);

    cmdAceptar = new QPushButton(QStringLiteral("Aceptar"), marco);
    cmdCancelar = new QPushButton(QStringLiteral("Cancelar"), marco);
    // Enter belongs to the grid (it accepts there); no button answers it elsewhere.
    cmdAceptar->setAutoDefault(false);
    cmdCancelar->setAutoDefault(false);

    auto *capa = new QGridLayout(marco);
    capa->setContentsMargins(Px(90), Px(90), Px(90), Px(90));
    capa->addWidget(lbFechactual, 0, 0);
    capa->addWidget(CboMes, 0, 1);
    capa->addWidget(Cboanio, 0, 2);
    capa->addWidget(MSFlexCalendar, 1, 0, 1, 3, Qt::AlignCenter);
    auto *pie = new QHBoxLayout;
    pie->addWidget(LbTitu);
    pie->addWidget(lbHoy);
    pie->addStretch(1);
    pie->addWidget(cmdAceptar);
    pie->addWidget(cmdCancelar);
    capa->addLayout(pie, 2, 0, 1, 3);

    setTabOrder(MSFlexCalendar, CboMes);
    setTabOrder(CboMes, Cboanio);
    setTabOrder(Cboanio, cmdCancelar);
    setTabOrder(cmdCancelar, cmdAceptar);

    PasoVentana(this, [this, &inicial] {
        ArmarEncabezadoGrilla(QStringLiteral("Dom,Lun,Mar,Mier,Jue,Vie,Sab"),
                              QStringLiteral("555,555,555,555,555,555,555"), MSFlexCalendar);
        MSFlexCalendar->setRows(kSemanas + 1);
        MedirCalendario();
        for (int c = 0; c < kDias; ++c) {
            MSFlexCalendar->setRow(0);
            MSFlexCalendar->setCol(c);
            MSFlexCalendar->setCellAlignment(Grilla::flexAlignCenterCenter);
        }

        m_hoy = Hoy();
        // A day the lists cannot show opens on today.
        m_inicial = inicial.isValid() && inicial.year() >= 1900 && inicial.year() <= 2079 ? inicial : m_hoy;
        CargarComboMeses(CboMes);
        CargarComboAnios(Cboanio);
        MostrarFechaActual();
        ArmarCalendario();
        // The picker opens on its first day's cell.
        const QString hoy = QString::number(m_inicial.day());
        [&] {
            for (int f = 1; f <= kSemanas; ++f)
                for (int c = 0; c < kDias; ++c)
                    if (MSFlexCalendar->TextMatrix(f, c) == hoy) {
                        MSFlexCalendar->setRow(f);
                        MSFlexCalendar->setCol(c);
                        return;
                    }
        }();
        MSFlexCalendar->Refresh();
    });

    // Sized once the lists hold their names: its design, or what its layout
    // asks at the font in use where that is more; measured again at another
    // desktop font.
    DisenoSegunContenido(this);
    FijarTamanoDiseno(this, 4260, 2940);
    move(Px(4455), Px(1575));

    // Connected after filling, so that the fill's own choices lay out nothing twice.
    connect(CboMes, &Combo::Click, this, [this] { AlCambiarMes(); });
    connect(Cboanio, &Combo::Click, this, [this] { AlCambiarMes(); });
    connect(MSFlexCalendar, &Grilla::DblClick, this, [this] { Aceptar(); });
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { Aceptar(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { Cancelar(); });
    MSFlexCalendar->installEventFilter(this);
    CboMes->installEventFilter(this);
    Cboanio->installEventFilter(this);
    MSFlexCalendar->setFocus(Qt::OtherFocusReason);
}

EligeFechaCG::~EligeFechaCG() = default;

QVector<QStringList> EligeFechaCG::SemanasDelMes(int mes, int anio)
{
    QVector<QStringList> semanas(kSemanas, QStringList(kDias, QString()));
    const QDate primero(anio, mes, 1);
    if (!primero.isValid())
        return semanas;
    const int dias = primero.daysInMonth();
    const int columna = primero.dayOfWeek() % 7; // Sunday 0 ... Saturday 6
    for (int dia = 1; dia <= dias; ++dia) {
        const int posicion = columna + dia - 1;
        semanas[posicion / kDias][posicion % kDias] = QString::number(dia);
    }
    return semanas;
}

void EligeFechaCG::MedirCalendario()
{
    // The design's cell sizes as the least; larger where the desktop's font needs it.
    const QFontMetrics medida(font());
    const int alto = qMax(Px(1770) / (kSemanas + 1), medida.height() + 4);
    int celda = qMax(Px(3885) / kDias, medida.horizontalAdvance(QStringLiteral("Mier")) + 10);
    // Every day as wide as the widest day's caption needs, the captions
    // measured from the drawn widths: what they took at another font says
    // nothing of this one.
    for (int c = 0; c < MSFlexCalendar->Cols(); ++c)
        MSFlexCalendar->setColWidth(c, kAnchoDia);
    AnchosSegunTitulos(MSFlexCalendar);
    for (int c = 0; c < MSFlexCalendar->Cols(); ++c)
        celda = qMax(celda, Px(MSFlexCalendar->ColWidth(c)));
    for (int c = 0; c < MSFlexCalendar->Cols(); ++c)
        MSFlexCalendar->setColWidth(c, Twips(celda));
    MSFlexCalendar->verticalHeader()->setDefaultSectionSize(alto);
    MSFlexCalendar->horizontalHeader()->setFixedHeight(alto);
    MSFlexCalendar->setFixedSize(celda * kDias + 2 * MSFlexCalendar->frameWidth(),
                                 alto * (kSemanas + 1) + 2 * MSFlexCalendar->frameWidth());
}

void EligeFechaCG::changeEvent(QEvent *evento)
{
    QDialog::changeEvent(evento);
    // At another desktop font the cells are measured as in a picker opened
    // at it (the grid and its captions hold the new font by now), before the
    // window fits itself around them again.
    if (evento->type() == QEvent::FontChange)
        MedirCalendario();
}

int EligeFechaCG::ObtenerMes() const
{
    return CboMes->ListIndex() + 1;
}

int EligeFechaCG::ObtenerAnio() const
{
    const int i = Cboanio->ListIndex();
    return i < 0 ? 0 : Cboanio->List(i).trimmed().toInt();
}

void EligeFechaCG::ArmarCalendario()
{
    const QVector<QStringList> semanas = SemanasDelMes(ObtenerMes(), ObtenerAnio());
    for (int f = 0; f < kSemanas; ++f)
        for (int c = 0; c < kDias; ++c)
            MSFlexCalendar->setTextMatrix(f + 1, c, semanas[f][c]);
}

void EligeFechaCG::MostrarFechaActual()
{
    // The month of the day it opens on; "Hoy :" always today.
    const QDate &dia = m_inicial;
    const int anio = dia.year() - 1900;
    if (anio >= 0 && anio < Cboanio->ListCount())
        Cboanio->setListIndex(anio);
    CboMes->setListIndex(dia.month() - 1);
    lbHoy->setText(FormatoFechaGuiones(m_hoy));
    lbFechactual->setText(CboMes->Text() + QLatin1Char(' ') + QString::number(ObtenerAnio()));
}

void EligeFechaCG::AlCambiarMes()
{
    PasoVentana(this, [this] {
        ArmarCalendario();
        // Day 1 of the month shown becomes the current cell.
        const QDate primero(ObtenerAnio(), ObtenerMes(), 1);
        MSFlexCalendar->setRow(1);
        MSFlexCalendar->setCol(primero.isValid() ? primero.dayOfWeek() % 7 : 0);
        MSFlexCalendar->Refresh();
        lbFechactual->setText(CboMes->Text() + QLatin1Char(' ') + QString::number(ObtenerAnio()));
    });
}

void EligeFechaCG::Aceptar()
{
    PasoVentana(this, [this] {
        if (MSFlexCalendar->Row() < 1)
            return;
        const QString texto = MSFlexCalendar->Text();
        if (texto.isEmpty())
            return; // no day here: the picker stays open
        const QDate dia(ObtenerAnio(), ObtenerMes(), texto.toInt());
        if (!dia.isValid())
            return;
        m_elegida = dia;
        accept();
    });
}

namespace {
bool EsCtrlF4(const QKeyEvent *k)
{
    return k->key() == Qt::Key_F4 && (k->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}
} // namespace

void EligeFechaCG::Cancelar()
{
    m_elegida.reset();
    reject();
}

bool EligeFechaCG::eventFilter(QObject *objeto, QEvent *evento)
{
    // Ctrl+F4 closes every other window of the program: here it leaves as
    // Cancelar does, before a month or year list takes F4 as its own.
    if (evento->type() == QEvent::KeyPress && EsCtrlF4(static_cast<QKeyEvent *>(evento))) {
        Cancelar();
        return true;
    }
    if (objeto == MSFlexCalendar && evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        switch (tecla->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space: Aceptar(); return true;
        case Qt::Key_Escape: Cancelar(); return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: break;
        default:
            // Keys that only move (arrows, paging) keep moving; a key that
            // types is no choice of a day: it does nothing, so a stray
            // keystroke never writes a day the clerk did not choose.
            if (!tecla->text().isEmpty())
                return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void EligeFechaCG::keyPressEvent(QKeyEvent *evento)
{
    // Esc leaves the picker as Cancelar does, wherever the focus is in it
    // (an open month or year list takes its Esc first, and only closes).
    if (evento->key() == Qt::Key_Escape || EsCtrlF4(evento)) {
        evento->accept();
        Cancelar();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void InstalarSelectorFechaCG()
{
    InstalarSelectorFecha([] {
        QWidget *padre = QApplication::activeWindow();
        if (!padre)
            padre = VentanaPrincipal();
        EligeFechaCG selector(padre, DiaInicialDelSelector());
        selector.exec();
        return selector.Elegida();
    });
}

} // namespace vrd
