/*
 * Builds the controls, headers and layouts that service windows have in common, and rearranges
 * them when a window does not fit. The small builders return one named control each, and the
 * header and row builders put such controls into frames and grids. Widgets are created under the
 * parent passed in, which then owns them. The header builders create empty value labels;
 * MostrarAsignacion fills them later from the shared session values. PasarAFila and SacarDeFila
 * are a pair: the first gathers pieces of a grid into one row, the second takes them out again so
 * the caller can place them anew.
 */
#include "services/shared/armadocontroles.h"

#include "core/ui/ajuste.h"
#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/colores.h"
#include "core/ui/combo.h"
#include "core/ui/disposicion.h"
#include "core/ui/filascampos.h"
#include "core/ui/filtrotecla.h"
#include "core/ui/medidas.h"
#include "core/ui/ventanamdi.h"
#include "core/valores.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

#include <memory>

namespace vrd {

QLabel *EtiquetaArmada(const QString &texto, QWidget *padre, bool resaltada)
{
    auto *l = new QLabel(texto, padre);
    if (resaltada)
        FijarColorTexto(l, vbResaltado);
    return l;
}

QPushButton *BotonArmado(const QString &texto, const QString &nombre, QWidget *padre)
{
    auto *b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    // Inside a dialog Qt makes push buttons auto-default, so Enter could press one that merely has
    // the focus; this turns that off.
    b->setAutoDefault(false);
    return b;
}

QToolButton *ImagenArmada(const QString &nombre, QWidget *padre)
{
    auto *i = new QToolButton(padre);
    i->setObjectName(nombre);
    i->setAutoRaise(true);
    // Clicking the image leaves the focus in the field being edited, and Tab passes over it.
    i->setFocusPolicy(Qt::NoFocus);
    i->setText(QStringLiteral("…"));
    return i;
}

// A negative clase leaves the box without a key filter; 0 and above is passed on as the filter's
// class.
CajaTexto *CajaArmada(const QString &nombre, int largo, QWidget *padre, int clase)
{
    auto *c = new CajaTexto(padre);
    c->setObjectName(nombre);
    c->setMaxLength(largo);
    if (clase >= 0)
        FiltrarTecla(c, clase);
    return c;
}

Combo *ComboArmado(const QString &nombre, QWidget *padre, const QStringList &items)
{
    auto *c = new Combo(padre);
    c->setObjectName(nombre);
    for (const QString &i : items)
        c->AddItem(i);
    return c;
}

CajaMascara *CajaFechaArmada(const QString &nombre, QWidget *padre)
{
    auto *c = CajaMascara::Fecha(padre);
    c->setObjectName(nombre);
    // The filter for numbers alone would not cover the mask's separators in a pasted date, so they
    // are allowed in addition when pasting.
    FiltrarTecla(c, kTeclaNumeros)->setAdemasAlPegar(c->Separadores());
    c->AnchoSegunMascara();
    return c;
}

CajaMascara *CajaHoraArmada(const QString &nombre, QWidget *padre, QChar vacio)
{
    auto *c = CajaMascara::Hora(padre, vacio);
    c->setObjectName(nombre);
    FiltrarTecla(c, kTeclaHora);
    c->AnchoSegunMascara();
    return c;
}

QToolButton *BotonBlanquear(const QString &nombre, QWidget *padre)
{
    auto *b = ImagenArmada(nombre, padre);
    b->setText(QStringLiteral("✚"));
    return b;
}

QVBoxLayout *ColumnaBotones(std::initializer_list<QPushButton *> botones)
{
    auto *columna = new QVBoxLayout;
    for (QPushButton *b : botones) {
        b->setMinimumSize(Px(1245), Px(345));
        columna->addWidget(b);
    }
    return columna;
}

// Stacks the blocks and the tabs inside the scrolling body and leaves the button column outside
// it, so the buttons stay in view while the body scrolls. The tabs have the only stretch in the
// stack and take the spare height.
void CapaVentanaServicio(QWidget *ventana, std::initializer_list<QWidget *> bloques, QWidget *pestanas,
                         QLayout *columna)
{
    auto *izquierda = new QVBoxLayout;
    for (QWidget *b : bloques)
        izquierda->addWidget(b);
    izquierda->addWidget(pestanas, 1);
    auto *capa = new QHBoxLayout(ventana);
    capa->addWidget(CuerpoDesplazable(izquierda, ventana), 1);
    capa->addLayout(columna);
    // Only a box layout can be handed on as the button column; with another kind of layout this
    // adjustment is skipped.
    if (auto *botones = qobject_cast<QBoxLayout *>(columna))
        PestanasEnterasEnElSitio(ventana, capa, botones);
}

void FechasAbajoSiNoCabe(VentanaMdi *ventana, int anchoTwips, int altoTwips, bool ultimaVez)
{
    ElegirForma(
        ventana, [=] { ventana->Centrar(anchoTwips, altoTwips, 420 + 420 + 320); }, ultimaVez);
}

void CuentaJuntoABotonesSiNoCabe(QWidget *ventana, QLabel *cuenta, QBoxLayout *donde, QBoxLayout *botones,
                                 int posicion)
{
    // Shared by the two blocks below, which outlive this call: the first notes the label's
    // position and the second puts it back there. A label taken from position 2 returns to 2.
    auto lugar = std::make_shared<int>(-1);
    OtraFormaSiNoCabe(
        ventana, Qt::Vertical,
        [=] {
            *lugar = donde->indexOf(cuenta);
            // The position has to be noted before this removal, since afterwards indexOf would
            // give -1 and the label would come back at the end.
            donde->removeWidget(cuenta);
            botones->insertWidget(posicion, cuenta, 1);
        },
        [=] {
            botones->removeWidget(cuenta);
            donde->insertWidget(*lugar, cuenta);
        });
}

namespace {

// Takes the piece out of capa or of a layout inside it; true when found.
bool QuitarDeCapa(QLayout *capa, QObject *pieza)
{
    // Searches depth first and returns right after taking the piece, because the removal shifts
    // the indexes this loop runs on.
    for (int i = 0; i < capa->count(); ++i) {
        QLayoutItem *item = capa->itemAt(i);
        if (item->widget() == pieza || item->layout() == pieza) {
            // A control's item goes; a layout is its own item and moves on.
            if (!capa->takeAt(i)->layout())
                delete item;
            return true;
        }
        if (item->layout() && QuitarDeCapa(item->layout(), pieza))
            return true;
    }
    return false;
}

} // namespace

// Moves the pieces, in the order given, into one new row across the whole width of the grid. Each
// may be a widget or a layout and may sit in a layout nested in the grid.
void PasarAFila(QGridLayout *grilla, int fila, std::initializer_list<QObject *> piezas)
{
    auto *nueva = new QHBoxLayout;
    for (QObject *pieza : piezas) {
        QuitarDeCapa(grilla, pieza);
        if (auto *w = qobject_cast<QWidget *>(pieza)) {
            nueva->addWidget(w);
        } else if (auto *l = qobject_cast<QLayout *>(pieza)) {
            // A layout that still has a parent is refused by addLayout, so it is detached first.
            l->setParent(nullptr);
            nueva->addLayout(l);
        }
    }
    // The stretch at the end takes the spare width, so the pieces stay together on the left.
    nueva->addStretch(1);
    grilla->addLayout(nueva, fila, 0, 1, qMax(1, grilla->columnCount()));
    // The layout around the grid's widget keeps its old least size until the
    // posted layout request runs: a window measured now would grow to the
    // width the pieces had side by side.
    if (QWidget *w = grilla->parentWidget())
        w->updateGeometry();
}

// Undoes the row made by PasarAFila. The list must not be empty, since its first piece is used to
// find the row. The pieces end up in no layout, and the caller has to place them again.
void SacarDeFila(QGridLayout *grilla, std::initializer_list<QObject *> piezas)
{
    // The row: the layout that holds the first piece.
    std::function<QLayout *(QLayout *)> fila = [&](QLayout *capa) -> QLayout * {
        for (int i = 0; i < capa->count(); ++i) {
            QLayoutItem *item = capa->itemAt(i);
            if (item->widget() == *piezas.begin() || item->layout() == *piezas.begin())
                return capa;
            if (item->layout())
                if (QLayout *hallada = fila(item->layout()))
                    return hallada;
        }
        return nullptr;
    };
    // Found before any piece is removed; afterwards the first piece would no longer lead to its
    // row.
    QLayout *hecha = fila(grilla);
    for (QObject *pieza : piezas) {
        QuitarDeCapa(grilla, pieza);
        if (auto *l = qobject_cast<QLayout *>(pieza))
            l->setParent(nullptr);
    }
    // If the first piece sat directly in the grid, the layout found is the grid itself, which must
    // not be deleted. A separate row is detached from the grid before it is deleted.
    if (hecha && hecha != grilla) {
        QuitarDeCapa(grilla, hecha);
        delete hecha;
    }
    // As in PasarAFila: the layout around the grid's widget measures it again.
    if (QWidget *w = grilla->parentWidget())
        w->updateGeometry();
}

namespace {

// The assignment header's frame with its three values, network and provider
// already on the first row; the caller places the point of care.
QGridLayout *MarcoAsignacion(QGroupBox *cabecera, QLabel *&red, QLabel *&prestador, QLabel *&boca)
{
    red = new QLabel(cabecera);
    prestador = new QLabel(cabecera);
    boca = new QLabel(cabecera);
    auto *gc = new QGridLayout(cabecera);
    gc->addWidget(EtiquetaArmada(QStringLiteral("Red:"), cabecera), 0, 0);
    gc->addWidget(red, 0, 1);
    gc->addWidget(EtiquetaArmada(QStringLiteral("Prestador:"), cabecera), 0, 2);
    gc->addWidget(prestador, 0, 3);
    return gc;
}

} // namespace

void MostrarAsignacion(QLabel *red, QLabel *prestador, QLabel *boca)
{
    // Copies the texts as they are at this moment; a later change of the assignment shows only
    // after another call.
    red->setText(Valores().strRedTexto);
    prestador->setText(Valores().strPrestadorTexto);
    boca->setText(Valores().strBocaTexto);
}

QGroupBox *CabeceraAsignacion(QWidget *padre, QLabel *&red, QLabel *&prestador, QLabel *&boca,
                              const FormaCabecera &forma)
{
    auto *cabecera = new QGroupBox(forma.titulo, padre);
    QGridLayout *gc = MarcoAsignacion(cabecera, red, prestador, boca);
    // MarcoAsignacion fills columns 0 to 3 of the first row, so the point of care goes either to
    // columns 4 and 5 beside them or to columns 0 and 1 of the second row.
    const int fila = forma.bocaEnSegundaFila ? 1 : 0;
    const int columna = forma.bocaEnSegundaFila ? 0 : 4;
    gc->addWidget(EtiquetaArmada(QStringLiteral("Boca de Atención:"), cabecera), fila, columna);
    gc->addWidget(boca, fila, columna + 1, 1, forma.columnasBoca);
    // A negative columnaElastica means that no column is given a stretch.
    if (forma.columnaElastica >= 0)
        gc->setColumnStretch(forma.columnaElastica, 1);
    return cabecera;
}

QGroupBox *CabeceraDeServicio(QWidget *padre, QLabel *&red, QLabel *&prestador, QLabel *&boca, bool bocaAparte,
                              Combo **profesional)
{
    auto *cabecera = new QGroupBox(padre);
    red = new QLabel(cabecera);
    prestador = new QLabel(cabecera);
    boca = new QLabel(cabecera);
    auto *filas = new FilasDeCampos(cabecera);
    filas->Campo({EtiquetaArmada(QStringLiteral("Red:"), cabecera), red});
    filas->Campo({EtiquetaArmada(QStringLiteral("Prestador:"), cabecera), prestador});
    if (bocaAparte)
        filas->Salto();
    filas->Campo({EtiquetaArmada(QStringLiteral("Boca de Atención:"), cabecera), boca});
    // The combo is optional: with a null pointer none is created, otherwise the new one is
    // returned through it.
    if (profesional) {
        *profesional = new Combo(cabecera);
        (*profesional)->setObjectName(QStringLiteral("cboProfesional"));
        (*profesional)->setMinimumWidth(Px(3600));
        filas->Campo({EtiquetaArmada(QStringLiteral("Profesional Actuante:"), cabecera, true), *profesional});
    }
    return cabecera;
}

QGroupBox *CabeceraAsignacionProfesional(QWidget *padre, QLabel *&red, QLabel *&prestador, QLabel *&boca,
                                         Combo *&profesional)
{
    return CabeceraDeServicio(padre, red, prestador, boca, true, &profesional);
}

QGridLayout *FilasAfiliadoBusqueda(QGroupBox *grupo, QWidget *beneficio, QWidget *parentesco, QWidget *tipoDoc,
                                   QWidget *nroDoc, QWidget *apeNom, int nombreColumnas)
{
    // The grid is installed on grupo, so the labels created below without a parent become its
    // children when added.
    auto *ga = new QGridLayout(grupo);
    ga->addWidget(new QLabel(QStringLiteral("Beneficio:")), 0, 0);
    ga->addWidget(beneficio, 0, 1);
    ga->addWidget(new QLabel(QStringLiteral("Parentesco:")), 0, 2);
    ga->addWidget(parentesco, 0, 3);
    ga->addWidget(new QLabel(QStringLiteral("Tipo Doc:")), 0, 4);
    ga->addWidget(tipoDoc, 0, 5);
    ga->addWidget(new QLabel(QStringLiteral("Nro. Doc.:")), 0, 6);
    ga->addWidget(nroDoc, 0, 7);
    ga->addWidget(new QLabel(QStringLiteral("Apellido y Nombre:")), 1, 0);
    // The name starts in column 1 and spans nombreColumnas columns; a value of 7 takes it to
    // column 7, under the document number.
    ga->addWidget(apeNom, 1, 1, 1, nombreColumnas);
    return ga;
}

} // namespace vrd
