#pragma once
// One contract for every child window of the main window.
//
//   auto &f = Formulario<frmDiagnosticosABM>();   // the one instance, created on first use
//   f.strAccion = "Editar";                       // members may be set before loading
//   if (!f.Cargar()) return;                      // load step; false: it closed itself while loading
//   f.cboCodigo->setText(...);                    // controls are set after loading
//   f.Show(this);                                 // shows it; this window stays disabled meanwhile
//
// - Formulario<T>() gives the single instance of T, creating it (constructor
//   only, no load step) when there is none. After the window closes the next
//   call creates a fresh one.
// - Cargar() runs the load step AlCargar() once. The load step may close the
//   window (Unload()); Cargar() and Show() then answer false and the caller
//   carries on quietly. An error that escapes the load step goes on to the
//   caller and takes the half-loaded window away: the next opening starts
//   afresh and loads again.
// - Show(llamador) loads when needed, shows the window in the main window's MDI
//   area (or on its own when there is none), brings it back when minimised and
//   makes it the active child. Unless a step chose a control, the focus goes
//   to the first control that Tab reaches (not to a selectable label).
//   The caller, when given, is disabled until the window closes, whichever way
//   it closes, and is then enabled and made active again, its focus back on the
//   control that had it. A window opened over a caller another of its
//   windows already disabled (an editor that hands over to another for the
//   same record and hides meanwhile) gives the focus back to the control
//   that opened that one. A window the program hides while it stays loaded
//   has the focus back on its own control that had it when it is shown
//   again (the button that handed over). A window opened without a caller
//   (from the menu, over another window) gives the window that was active
//   before it its place in front and its focus back when it closes.
// - AlActivar() runs each time the window becomes the active child (its first
//   showing included, also when the load step shows the window itself: it runs
//   once the load step is over), not when the program's own boxes come and go.
//   An error out of it goes to the window's error box (as PasoVentana), since
//   the user's change of window has no caller to take it.
// - Closing (Unload() by the program, the close box or Ctrl+F4 by the user)
//   asks AlPedirCierre(porCodigo), which may refuse, then runs AlDescargar();
//   the instance is released afterwards. In a window without close box
//   Ctrl+F4 presses its closing button (setBotonCerrar) instead.
// - QuitarBotonCerrar(this) takes away the close box and the Close command:
//   the user can no longer close the window, the program still can (Unload()).
// - Inside the window, Enter presses the focused command button or else the
//   default button, and Esc presses the cancel button (if set and enabled),
//   or closes a window without one that setCerrarConEsc(true) marks;
//   multi-line text fields keep their Enter. Alt plus the underlined letter of
//   one of the active window's controls works that control (presses a button,
//   goes to a label's field); the main menu keeps the letters the window's
//   controls do not use. Ctrl+Tab and Ctrl+PageDown (with Shift, or
//   PageUp, back) go along the tabs of a window's tab widget (pestanas.h)
//   rather than to another child window. In a window without tabs Ctrl+Tab
//   (Ctrl+Shift+Tab back) goes to the next child window in the order they
//   opened, passing over a window disabled under one it opened.
// - A list, search or picker names its opening command with setAbrirFila:
//   Enter on a row of its grid, and a double-click on a row, press the first
//   of the buttons given that is shown and enabled (Editar before Consultar,
//   as the grant allows; the picker's choice). A command that refuses after
//   Enter (no row chosen) gives the focus back to the list, not to the
//   button it sends it to when the button itself is pressed. Enter in any
//   other grid of the program does nothing: it never runs a search again
//   under the row the clerk chose.
// - Borders: fixed with a minimise button (the default), fixed without
//   minimise or maximise button, a fixed dialog border (no minimise or
//   maximise button either), or sizable. The size of a fixed window is
//   the design size at least: it grows until each control shows whole at its
//   size hint (laid-out windows by their layout, controls placed by position
//   pushing the ones to their right and below outward). At another desktop
//   font an open window is sized again from its design, as one opened at that
//   font: it grows no further with each change and shrinks back with the font,
//   and an arrangement it chose by the font as it opened (ElegirForma) is
//   chosen again from its first way.
// - A control that loses the focus because it was disabled (an Aceptar that
//   disables itself once it has saved, or the frame around it) hands it on,
//   once the step that disabled it is over, to itself when enabled again, else
//   to the next control of its window that Tab reaches: the window keeps a
//   focused control, and its Alt keys stay its own.
// - The main window's MDI area scrolls to any child larger than itself (a
//   window grown at a large font), so that every control stays within reach.
// - Sizes and places are in twips (15 twips = 1 pixel) and refer to the
//   window's outer frame, placed within the main window's MDI area; a window
//   placed or grown past the area's end moves back in as far as it fits.
// - Windows live on the heap (Formulario<T>() creates them) and are deleted
//   after they close. Open them with Show(), not QWidget::show(). The main
//   window closes its children with CerrarTodasLasVentanas() before it goes.

#include <QAbstractButton>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <functional>
#include <typeindex>

class QAbstractItemView;
class QMdiArea;
class QMdiSubWindow;

namespace vrd {

// The main window's MDI area, where the child windows open; the main window
// sets it when it is created.
void FijarAreaMdi(QMdiArea *area);
QMdiArea *AreaMdi();
// The main window: the area's top-level window (nullptr without an area).
QWidget *VentanaPrincipal();
// The widest a control may grow for its window to stay within the room it
// opens in (the MDI area, or the screen for a window of its own, or the
// window itself when wider): that room less what the window holds beside
// the control.
int AnchoHastaElArea(const QWidget *control);
// The frame a control's window is shown in: its MDI sub-window, or the window
// itself when it has none.
const QWidget *MarcoDeVentana(const QWidget *control);
// The room a control's window has for its contents where it opens: the MDI
// area's view, or the screen's available geometry for a window of its own,
// less the borders of the window's frame (a child window's title bar and
// edges).
QSize SitioDeLaVentana(const QWidget *control);
// The contents of a control's window: the window its MDI frame holds, or the
// window itself.
const QWidget *ContenidoDeVentana(const QWidget *control);

class VentanaMdi;
namespace detalle {
VentanaMdi *BuscarFormulario(std::type_index clave);
void RegistrarFormulario(std::type_index clave, VentanaMdi *ventana);
} // namespace detalle

class VentanaMdi : public QWidget {
    Q_OBJECT
public:
    explicit VentanaMdi(QWidget *padre = nullptr);
    ~VentanaMdi() override;

    bool Cargar();
    bool Show(QWidget *llamador = nullptr);
    bool Unload();
    void Activar();
    // Puts the focus on campo when it can take it, else on the next control
    // Tab reaches after it (a field the step locked passes it on), else on
    // the control the window last had or its first.
    void EnfocarCampo(QWidget *campo);
    // Puts the focus on the first field Tab reaches (else its first control):
    // where an editor that saved and stays open takes the next entry, as it
    // opened for the first.
    void EnfocarPrimerCampo();
    // A record's Nuevo: paso empties the form under the window's error trap,
    // then the clerk starts on the window's first field, as when it opened.
    // Nuevo disables its own button, which handed the focus on to the next
    // button: the keys typed next pressed it. False when paso was abandoned.
    bool PasoNuevo(const std::function<void()> &paso, const QString &objeto);

    bool Cargada() const { return m_cargada; }
    bool Cerrada() const { return m_cerrada; }

    QWidget *Llamador() const { return m_llamador; }
    void setLlamador(QWidget *llamador);

    void setBotonPorDefecto(QAbstractButton *boton) { m_botonDefecto = boton; }
    void setBotonCancelar(QAbstractButton *boton) { m_botonCancelar = boton; }
    QAbstractButton *BotonPorDefecto() const { return m_botonDefecto; }
    QAbstractButton *BotonCancelar() const { return m_botonCancelar; }

    // The opening command of a list's rows (see the header): the first of
    // botones shown and enabled when the row is opened.
    void setAbrirFila(QAbstractItemView *lista, const QList<QAbstractButton *> &botones);
    // Presses that command for lista; false when it has none usable.
    bool AbrirFila(QAbstractItemView *lista);
    bool ConAbrirFila(const QAbstractItemView *lista) const { return m_abrirFila.contains(lista); }
    QList<QAbstractButton *> BotonesAbrirFila(const QAbstractItemView *lista) const
    {
        QList<QAbstractButton *> botones;
        for (const QPointer<QAbstractButton> &b : m_abrirFila.value(lista))
            if (b)
                botones << b;
        return botones;
    }

    QString Caption() const { return windowTitle(); }
    void setCaption(const QString &texto) { setWindowTitle(texto); }

    // The outer frame: the MDI sub-window, or the window itself when on its own.
    QWidget *Marco();
    enum class Borde { Fijo, FijoSinBotones, Dialogo, Dimensionable };
    // Fixed single border without maximise button (the default), the same
    // without minimise button either, a fixed dialog border (no minimise or
    // maximise button), or a sizable one.
    void setBorde(Borde borde);
    // A list window keeps the buttons of its border, and the user may still
    // make its frame larger (never smaller than the size a fixed one would
    // have): its layout gives the room to its grid.
    void setEstirable(bool estirable);
    bool Estirable() const { return m_estirable; }

    int Ancho();
    int Alto();
    int Izquierda();
    int Arriba();
    void Dimensionar(int anchoTwips, int altoTwips);
    void Mover(int izquierdaTwips, int arribaTwips);
    // Sizes the window and centres it on the main window:
    //   left = (main width - own width - restaAncho) / 2
    //   top  = (round(main height - restaAlto) - own height + sumaArriba) / 2
    void Centrar(int anchoTwips, int altoTwips, double restaAlto, int restaAncho = 0, int sumaArriba = 0);

    // A picker or search with no Cerrar button of its own closes with Esc as
    // with its close box (a window with a cancel button presses that one).
    void setCerrarConEsc(bool cerrar) { m_cerrarConEsc = cerrar; }
    bool CerrarConEsc() const { return m_cerrarConEsc; }

    // QuitarBotonCerrar(this) (utilidades.h) takes the close box away.
    bool SinBotonCerrar() const { return m_sinBotonCerrar; }
    // The button that closes a window without close box (its own checks
    // run): Ctrl+F4 presses it while it is usable, as the close box's key
    // does for the other windows. Without one, the cancel button serves.
    void setBotonCerrar(QAbstractButton *boton) { m_botonCerrar = boton; }
    QAbstractButton *BotonCerrar() const { return m_botonCerrar ? m_botonCerrar.data() : m_botonCancelar.data(); }

Q_SIGNALS:
    void Descargada();

protected:
    // What the window shows changed while it is open (another kind's tab):
    // it is sized again from its design, as a window opened on what it
    // shows now, and comes back to what its layout needs once that settled.
    void AjustarDeNuevo();

    virtual void AlCargar() {}
    virtual void AlActivar() {}
    virtual bool AlPedirCierre(bool porCodigo)
    {
        Q_UNUSED(porCodigo);
        return true;
    }
    virtual void AlDescargar() {}
    // Where the clerk starts when the window opens and no step placed the
    // focus: none, the first field Tab reaches. A window whose first fields
    // come filled (from the working assignment) names the one he fills.
    virtual QWidget *CampoInicial() const { return nullptr; }

    bool event(QEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    void changeEvent(QEvent *evento) override;

private:
    friend void detalle::RegistrarFormulario(std::type_index clave, VentanaMdi *ventana);
    friend class ActivacionMdi;
    friend class VigiaDelArea;
    friend void QuitarBotonCerrar(QWidget *ventana);
    void quitarBotonCerrar();
    void aplicarBanderas();
    void terminarCierre();
    void devolverAlLlamador();
    void devolverAlAnterior();
    void ejecutarActivacion();
    void descartarCargaFallida();
    void ajustarAlContenido();
    void reajustarALaLetra();
    void cenirAlContenido();
    void ajustarDesdeElDiseno();
    void mantenerEnElArea();
    void colocar(int izquierdaTwips, int arribaTwips); // Mover, keeping the centring
    void colocarCentrada();
    void seguirCentrada();
    QPoint lugarEnElArea() const;
    void mostrarSuComienzo();
    void enfocarPrimerControl(QWidget *elegido, QWidget *delMarco);
    bool enfocarCampoInicial();
    void cederFoco(QWidget *perdido);
    static void vigilarFocoPerdido();
    bool tomaFocoDeTab(QWidget *w) const;

    QMdiSubWindow *m_sub = nullptr;
    QPointer<QWidget> m_llamador;
    QPointer<QWidget> m_focoLlamador; // where the caller's focus was when it was disabled
    QPointer<VentanaMdi> m_anterior;  // the active child when this one opened without a caller
    QPointer<QWidget> m_focoAnterior; // the field the clerk left in m_anterior
    QPointer<QWidget> m_focoOculto;   // the field the clerk left when the program hid this one
    QPointer<QAbstractButton> m_botonDefecto;
    QPointer<QAbstractButton> m_botonCancelar;
    QPointer<QAbstractButton> m_botonCerrar;
    QHash<const QAbstractItemView *, QList<QPointer<QAbstractButton>>> m_abrirFila;
    std::optional<std::type_index> m_clave;
    bool m_cargada = false;
    bool m_enCarga = false;
    bool m_cerrada = false;
    bool m_cierrePorCodigo = false;
    bool m_sinBotonCerrar = false;
    bool m_cerrarConEsc = false;
    bool m_activacionPendiente = false;
    Borde m_borde = Borde::Fijo;
    QSize m_diseno;               // the outer design size in pixels, when fixed
    QSize m_crecidoSueltos{0, 0}; // what the controls placed by position grew
    bool m_ajustando = false;
    bool m_reajustePendiente = false; // another font, taken in once its events have run
    bool m_estirable = false;
    QSize m_minimoEstirable{0, 0}; // the least frame of a stretchable window
    // Centrar's numbers, and where it placed the window, while it stays
    // there at the font it was centred at.
    struct Centrado {
        int anchoTwips, altoTwips;
        double restaAlto;
        int restaAncho, sumaArriba;
        QPoint lugar; // in the area's scrolled contents
    };
    std::optional<Centrado> m_centrado;
};

// The single instance of a window class, created on first use.
template <class T>
T &Formulario()
{
    static_assert(std::is_base_of_v<VentanaMdi, T>, "a window class derives from VentanaMdi");
    if (VentanaMdi *v = detalle::BuscarFormulario(std::type_index(typeid(T))))
        return static_cast<T &>(*v);
    T *nueva = new T();
    detalle::RegistrarFormulario(std::type_index(typeid(T)), nueva);
    return *nueva;
}

// The instance of a window class when one exists (loaded or not), else nullptr.
template <class T>
T *FormularioExistente()
{
    return static_cast<T *>(detalle::BuscarFormulario(std::type_index(typeid(T))));
}

// What one of the program's boxes takes from the window the clerk works in,
// given back as the box closes (the object's end): that child window in
// front of the others and active again, whatever the desktop brought over
// it while the box showed (a window disabled under it), and the focus on
// the field the clerk was in. A step after the box may still move it.
//
//   VueltaTrasLaCaja vuelta;   // as the box is about to show
//   caja.exec();
class VueltaTrasLaCaja {
public:
    VueltaTrasLaCaja();
    ~VueltaTrasLaCaja();
    VueltaTrasLaCaja(const VueltaTrasLaCaja &) = delete;
    VueltaTrasLaCaja &operator=(const VueltaTrasLaCaja &) = delete;

private:
    QPointer<QWidget> m_foco;
    QPointer<VentanaMdi> m_ventana;
};

// Every child window that exists and has not closed.
QList<VentanaMdi *> VentanasAbiertas();

// Closes every child window by program (the main window's closing step);
// false when one of them refused.
bool CerrarTodasLasVentanas();

} // namespace vrd
