#pragma once
// Every message box of the program and the end of the program go through here,
// so that the widget layer can draw them and a test can read what was shown and
// script the answer.

#include <QList>
#include <QString>
#include <functional>

namespace vrd {

// Button and icon flags, with the classic message-box values (an error box of
// the recoverable class is vbRetryCancel | vbExclamation | vbDefaultButton2 = 309).
enum EstiloMensaje : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

// Answers.
enum RespuestaMensaje : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// A flag of a yes/no box's style for a question whose "No" undoes what the
// clerk typed or chose: it empties the boxes it asks about, or turns a chosen
// value into another. Esc, or the close box, is no answer there: the box
// returns vbCancel and the caller leaves every value as it was, the focus back
// where the question came from. The "No" button keeps its meaning. Elsewhere
// a yes/no box closed so answers "No", which changes nothing.
//
//   const int r = MsgBox(pregunta, vbYesNo | vbEscSinEleccion);
//   if (r == vbYes) ...; else if (r == vbNo) ...; else  // Esc: nothing changes
inline constexpr int vbEscSinEleccion = 0x1000;

inline constexpr int kMascaraBotones = 0x0F;
inline constexpr int kMascaraIcono = 0xF0;
inline constexpr int kMascaraDefecto = 0xF00;

// The answers of a box's buttons, in button order.
QList<int> RespuestasBotones(int estilo);

// The application's title: boxes shown without a title of their own carry it.
QString TituloAplicacion();

struct Mensaje {
    QString texto;
    QString titulo;
    int estilo = vbOKOnly;

    int botones() const { return estilo & kMascaraBotones; }
    int icono() const { return estilo & kMascaraIcono; }
    // The answer of the button that Enter would press.
    int respuestaPorDefecto() const;
    // The answer when the box is closed without a button (Esc or the close box).
    int respuestaAlCerrar() const;
};

class ServicioMensajes {
public:
    virtual ~ServicioMensajes() = default;
    virtual int Mostrar(const Mensaje &mensaje) = 0;
    // A wait the user is told of while it lasts (the empty text: it ended).
    // Called from whichever thread waits; nothing by default.
    virtual void AvisarEspera(const QString &texto) { (void)texto; }
};

// Shows a box and waits for the answer. An empty title means the application's.
int MsgBox(const QString &texto, int estilo = vbOKOnly, const QString &titulo = QString());
// How many boxes the program has begun to show: a step that must not follow a
// box shown meanwhile compares it before and after.
quint64 CajasMostradas();

// The text shown while the program waits for other workstations: a save
// that waits for their locks, or for the server's room for statements that
// their programs hold.
QString TextoEsperaGuardado();

// Tells the user of a wait while the object lives: the text shows from its
// making to its end. Waits inside one another show the innermost text and then
// the outer one again.
class AvisoDeEspera {
public:
    explicit AvisoDeEspera(const QString &texto);
    ~AvisoDeEspera();
    AvisoDeEspera(const AvisoDeEspera &) = delete;
    AvisoDeEspera &operator=(const AvisoDeEspera &) = delete;

private:
    QString m_anterior;
};

// Replaces the service; returns the previous one. Without a service installed the
// box is written to the standard error and answered with its default button.
ServicioMensajes *InstalarServicioMensajes(ServicioMensajes *servicio);

// Ends the program at once: no window's closing step runs.
void TerminarPrograma(int codigo = 0);

// Replaces what TerminarPrograma does (tests observe the end instead); returns
// the previous handler. After a handler returns, the caller goes on as if the
// step had been abandoned.
using ManejadorFin = std::function<void(int)>;
ManejadorFin InstalarManejadorFin(ManejadorFin manejador);

// Work that every end of the program does first, wherever the end was
// decided (an error it cannot go on from, a refused start): the sign-out of
// a session open here. It runs once per end; an end decided inside it ends
// the program without running it again. Returns the previous one.
using TareaAlTerminar = std::function<void()>;
TareaAlTerminar InstalarTareaAlTerminar(TareaAlTerminar tarea);

} // namespace vrd
