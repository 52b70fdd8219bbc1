#pragma once
// Windows drawn at one font and shown at another: controls placed by position
// (no layout) grow to what they need to show whole, and the controls to their
// right and below move out by as much, so that columns and rows stay aligned.

#include <QList>
#include <QRect>
#include <QSize>
#include <Qt>

#include <functional>

class QAbstractScrollArea;
class QLayout;
class QLineEdit;
class QScrollArea;
class QTabWidget;
class QWidget;

namespace vrd {

// What a control needs to show whole: its size hint for controls whose text is
// their content (labels, buttons, option and check boxes; a button that shows
// only a picture, the picture's size); for fields, lists, grids and frames,
// whose size hint is only a preference, the least size they allow (a frame's
// takes in its caption and its layout's contents).
QSize TamanoNecesario(const QWidget *control);

// Whether w is a part of a composite control inside the window (a grid's
// header, a combo's line, a tab bar, the menu bar's overflow button, the pages
// of a tab widget not yet shown): such parts are sized by their control, never
// on their own.
bool EsParteDeControl(const QWidget *w, const QWidget *ventana);

// Grows the controls placed by position inside the container (containers
// inside it first) and answers how much further right and down they now reach.
// Containers with a layout are left to it (answers 0, 0). Nothing moves when
// everything already fits.
QSize AjustarControlesSueltos(QWidget *contenedor);

// Gives each short box of the window laid out by a layout its longest value
// (its maximum length in digits) as its least width, so that the layout
// keeps that room for it: a window that measures what its layout needs (a
// search deciding whether its dates go under its criteria) counts it.
void AnchosSegunValores(QWidget *ventana);

// While it lives, the window's layouts stand as Qt has just laid them out
// (the window handling its own layout request): measuring the room a box
// has reads what they hold instead of asking them all again, which would
// ask for yet another layout and keep an idle window laying itself out.
// Any width the fitting changes meanwhile ends it.
class RecienDispuesta
{
public:
    explicit RecienDispuesta(const QWidget *ventana);
    ~RecienDispuesta();
    RecienDispuesta(const RecienDispuesta &) = delete;
    RecienDispuesta &operator=(const RecienDispuesta &) = delete;

private:
    const QWidget *m_antes;
};

// Holds a short box to the width of its longest value (or of the least
// width it was drawn with, when that is more) at any font: the room a layout
// has beyond it goes elsewhere, and a date box reads as a date.
void AnchoDeSuValor(QLineEdit *caja);

// The widest the control may be for its window to stay within the room it
// opens in, whatever stands beside it or in its column; the whole room before
// it is laid out there. tomarAncho(n) makes the layouts take the control's
// least width as n for a moment, without resizing it, and tomarAncho(-1)
// gives it back: never call it while a layout is asking the control.
int AnchoQueDaLaVentana(const QWidget *control, const std::function<void(int)> &tomarAncho);

// The width a box needs for its longest value at its font: its maximum
// length (or its mask, or LargoDeSuValor) in digits, a password in its echo
// character; 0 for a box too long for that (a name, a description).
int AnchoDelValorMasLargo(const QLineEdit *caja);

// The box's longest value where the box itself must not cut what is typed or
// pasted (a password refused with a message past its length): measured as a
// maximum length is.
void LargoDeSuValor(QLineEdit *caja, int largo);

// A box too long to show its longest value whole (a name): the width drawn
// at the design font as its least, grown as the font's characters grow, so
// that it shows as many characters at any font, within the work area. One
// whose longest value is known short after all (a password, all echo
// characters) is held at least to that value, never below the drawn width.
void AnchoDeCajaLarga(QLineEdit *caja, int anchoTwips);

// The window's controls back to what its design and its load step made of
// them, measured at the font in use: the controls placed by position at their
// drawn places, each box at its drawn least width, then held again to its
// sample text, its characters or its value as it was when the window opened.
// The caller sizes the window again from its design size, as when it opened.
void VolverAlDiseno(QWidget *ventana);

// Grows the window's frame (marco: the window itself, or the MDI sub-window
// around it) until every control inside the window shows whole, its layouts
// given their say; it never shrinks it. Stops when growing does not help.
void CrecerHastaMostrarTodo(QWidget *ventana, QWidget *marco);

// For windows that are not child windows (dialogs, the splash, the loader):
// the design size in twips (for one that follows its contents, what its
// layout asks where that is more: DisenoALaLetra) as the least fixed size.
// The controls placed by position grow as AjustarControlesSueltos does, and
// the window as CrecerHastaMostrarTodo does, now and whenever it is shown or
// its layout asks.
void FijarTamanoDiseno(QWidget *ventana, int anchoTwips, int altoTwips);

// The window is its design size or what its layout asks at the font in use
// (its size hint), whichever is larger each way: called before the window
// is given its design size, which is then measured again whenever the
// desktop font changes, so that a window opened at a large font comes back
// to its design at a small one.
void DisenoSegunContenido(QWidget *ventana);
// The outer size a window given that design size (diseno) takes at the font
// in use: the design, or what its frame (marco) asks where the window
// follows its contents (DisenoSegunContenido) and that is more.
QSize DisenoALaLetra(const QWidget *ventana, const QWidget *marco, QSize diseno);

// Whether the window fits the room it opens in (SitioDeLaVentana) across
// (Horizontal) or down (Vertical): shown, at its size (it has grown to show
// each control whole); not shown yet, at what its layout asks, its short
// boxes given the room of their longest values.
bool CabeEnElSitio(QWidget *ventana, Qt::Orientation sentido);

// Another arrangement of a window laid out for the design's font, taken when
// the first does not fit its room at a larger one: a search its dates under
// its criteria, a picker its buttons beside its options. hacer lays the
// window out the other way, deshacer back the first way. The window keeps
// its arrangements in the order they are given; ElegirForma takes them.
// Across (Horizontal) or down (Vertical): the window does not fit its room
// that way (CabeEnElSitio).
void OtraFormaSiNoCabe(QWidget *ventana, Qt::Orientation sentido, std::function<void()> hacer,
                       std::function<void()> deshacer);
// The window's long box (AnchoDeCajaLarga) has not the room, within the room
// the window opens in and beside what its layout holds beside the box, to
// show as many characters as at the design font (a check box goes under the
// box rather than beside it); the box takes the room that gives it.
void OtraFormaSiLaCajaNoCabe(QWidget *ventana, QLineEdit *cajaLarga, std::function<void()> hacer,
                             std::function<void()> deshacer);

// Another arrangement taken when cabe, asked with the window laid out its
// first way, answers false (the column of commands under the body when the
// tabs beside it would not show whole): a test of the fonts and the room
// the window opens in, not of the size the window stands at.
void OtraFormaSi(QWidget *ventana, std::function<bool()> cabe, std::function<void()> hacer,
                 std::function<void()> deshacer);

// The tab widgets a scrolling body (CuerpoDesplazable) holds itself, shown
// or on a page not shown: not those of a list that scrolls within it.
QList<QTabWidget *> PestanasDelCuerpo(const QScrollArea *cuerpo);

// The width a tab widget needs to show every tab of its bar whole, beside
// the corner controls it holds: its bar never scrolls its tabs then.
int AnchoDePestanasEnteras(const QTabWidget *pestanas);

// Takes, in their order, each of the window's arrangements whose first way
// does not fit, the window measured again (medirDeNuevo: sized again from
// its design) after each one, and the earlier ones looked at again then.
// Answers whether it took any. With ultimaVez (the window measured as it
// shows) the choice stands from then on: later calls take nothing until the
// desktop font changes (VentanaMdi undoes the arrangements then with
// DeshacerFormas, and chooses again at the new font).
bool ElegirForma(QWidget *ventana, const std::function<void()> &medirDeNuevo, bool ultimaVez);

// The window laid out again its first way, its arrangements undone the last
// first, and its choice open again. Answers whether the window has any.
bool DeshacerFormas(QWidget *ventana);

// The body of a window that may outgrow the room it opens in (the MDI area,
// or the screen) at a large desktop font: it asks for what its contents need
// to show whole, up to what that room leaves beside the rest of the window
// (its command buttons), and scrolls within beyond that, always to the
// control with the focus, so that the buttons outside it stay in sight.
// It asks for the width at which its rows of fields (FilasDeCampos) stand
// each on one line, and lets them wrap where the room is narrower. Its short
// boxes are exactly as wide as their longest value (unless cajasSegunSuValor
// is false: a window laid out without a body keeps its boxes' widths, and
// looks the same where it fits). It asks for the width that shows its tabs
// whole too, but where the room is narrower its tab bars scroll their tabs
// rather than widen it. The body takes the contents' layout; the caller places the
// body in the window's own layout.
QScrollArea *CuerpoDesplazable(QLayout *contenido, QWidget *ventana, bool cajasSegunSuValor = true);

// Whether the control lies inside a scrolling body (CuerpoDesplazable): the
// body, not the control, decides how wide it is within the room it has.
bool EnCuerpoDesplazable(const QWidget *control);
// Whether the window holds a scrolling body: what it needs follows the room
// of the work area.
bool ConCuerpoDesplazable(const QWidget *ventana);

// Whatever control takes the focus (by Tab, a click or the program) is
// brought into sight: in the scrolling bodies around it, the innermost first,
// and in the MDI area. One watcher for the program, set up once.
void MostrarSiempreElFoco();

// The window's control with the focus brought into sight again as when it
// took the focus: the window was laid out anew around it (another font)
// while the focus stayed where it was. Its scrolling bodies show their start
// first, as when it opens, and the window keeps its left edge in the area's
// sight where the focus shows with it; a focus too far right for both is
// shown alone, the area moved the least way to it.
void LlevarElFocoALaVista(QWidget *ventana);

// Scrolls the area the least that shows r (in its view's coordinates), its
// start first when it is wider or taller than the view: nothing moves when
// it shows already.
void Acercar(QAbstractScrollArea *area, const QRect &r);

} // namespace vrd
