/*
 * Routes message boxes, wait notices and the program's end through replaceable process-wide hooks.
 * The service pointer is looked up at each call, so a replacement takes effect at once, and it is
 * not owned here. Each installer hands back the previous hook for the caller to restore; the hooks
 * are plain globals, changed without a lock.
 */
#include "core/mensajes.h"

#include <atomic>

#include "core/temporales.h"

#include <QList>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>

namespace vrd {

namespace {
ServicioMensajes *g_servicio = nullptr;
ManejadorFin g_fin;
TareaAlTerminar g_alTerminar;

} // namespace

QList<int> RespuestasBotones(int estilo)
{
    switch (estilo & kMascaraBotones) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
    }
}

QString TituloAplicacion()
{
    return QStringLiteral("Vordanes");
}

int Mensaje::respuestaPorDefecto() const
{
    const QList<int> r = RespuestasBotones(estilo);
    // The default-button bits become an index: 309 & 0xF00 is 256, shifted 1, which in {vbRetry,
    // vbCancel} picks vbCancel. An index past the buttons, as vbDefaultButton3 on a yes/no box,
    // falls back to the first.
    const int i = (estilo & kMascaraDefecto) >> 8;
    return r.value(i, r.first());
}

int Mensaje::respuestaAlCerrar() const
{
    // Tested before the buttons, since a yes/no box would otherwise answer vbNo.
    if (estilo & vbEscSinEleccion)
        return vbCancel;
    switch (botones()) {
    case vbOKOnly: return vbOK;
    case vbYesNo: return vbNo;
    case vbAbortRetryIgnore: return vbAbort;
    default: return vbCancel;
    }
}

namespace {
std::atomic<quint64> g_cajas{0};
}

quint64 CajasMostradas()
{
    return g_cajas.load();
}

int MsgBox(const QString &texto, int estilo, const QString &titulo)
{
    ++g_cajas;
    Mensaje m{texto, titulo.isEmpty() ? TituloAplicacion() : titulo, estilo};
    if (g_servicio)
        return g_servicio->Mostrar(m);
    QTextStream err(stderr);
    err << "[" << m.titulo << "] " << m.texto << Qt::endl;
    return m.respuestaPorDefecto();
}

QString TextoEsperaGuardado()
{
    return QStringLiteral("Esperando a que otros puestos terminen de guardar...");
}

namespace {
// Per thread, so that simultaneous waits do not restore each other's text.
thread_local QString t_espera; // the text the thread shows now
}

AvisoDeEspera::AvisoDeEspera(const QString &texto) : m_anterior(t_espera)
{
    t_espera = texto;
    if (g_servicio)
        g_servicio->AvisarEspera(texto);
}

AvisoDeEspera::~AvisoDeEspera()
{
    // Nested notices must end in reverse order, on the thread that made them.
    t_espera = m_anterior;
    if (g_servicio)
        g_servicio->AvisarEspera(m_anterior);
}

ServicioMensajes *InstalarServicioMensajes(ServicioMensajes *servicio)
{
    ServicioMensajes *anterior = g_servicio;
    g_servicio = servicio;
    return anterior;
}

void TerminarPrograma(int codigo)
{
    static bool terminando = false;
    if (g_alTerminar && !terminando) {
        terminando = true;
        g_alTerminar();
        // Cleared so that, when g_fin returns below, a later end runs the task again.
        terminando = false;
    }
    // No destructor runs past this point: the runs' working files go now.
    BorrarCarpetasTemporales();
    if (g_fin) {
        g_fin(codigo);
        return;
    }
    // _Exit may drop buffered output, so it is flushed first.
    std::fflush(nullptr);
    std::_Exit(codigo);
}

TareaAlTerminar InstalarTareaAlTerminar(TareaAlTerminar tarea)
{
    TareaAlTerminar anterior = std::move(g_alTerminar);
    g_alTerminar = std::move(tarea);
    return anterior;
}

ManejadorFin InstalarManejadorFin(ManejadorFin manejador)
{
    ManejadorFin anterior = std::move(g_fin);
    g_fin = std::move(manejador);
    return anterior;
}

} // namespace vrd
