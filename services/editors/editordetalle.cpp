#include "services/editors/editordetalle.h"

#include "core/conexion.h"
#include "core/config.h"
#include "core/destinopendiente.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/ui/combo.h"
#include "core/ui/errorventana.h"
#include "core/ui/foco.h"
#include "core/ui/medidas.h"
#include "core/ui/registroventana.h"
#include "security/permisos.h"
#include "services/shared/armadocontroles.h"
#include "services/shared/funcionregistro.h"
#include "services/shared/parcodigo.h"
#include "services/shared/valormostrado.h"

#include <QApplication>
#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace vrd {

EditorDetalle::EditorDetalle(ConfigEditorDetalle config, QWidget *padre)
    : VentanaMdi(padre), m_config(std::move(config))
{
    setObjectName(m_config.nombre);
    setCaption(m_config.titulo);
    if (!m_config.botonMinimizar)
        setBorde(Borde::FijoSinBotones);
    NombreObjeto = m_config.nombre;
}

namespace {

// An editor whose parent's key column is also its link table's.
ConfigEditorDetalle ConfigEditorDe(const QString &tablaPadre, const QString &columna, const QString &nombre,
                                   const QString &titulo, int ancho, int alto, const QString &tablaEnlace,
                                   const QString &mensajePadreDesaparecido)
{
    ConfigEditorDetalle c;
    c.nombre = nombre;
    c.titulo = titulo;
    c.ancho = ancho;
    c.alto = alto;
    c.tablaPadre = tablaPadre;
    c.columnaPadre = columna;
    c.tablaEnlace = tablaEnlace;
    c.columnaEnlace = columna;
    c.mensajePadreDesaparecido = mensajePadreDesaparecido;
    return c;
}

} // namespace

ConfigEditorDetalle ConfigEditorDeAmbulatorio(const QString &tablaPadre, const QString &nombre, const QString &titulo,
                                              int ancho, int alto, const QString &tablaEnlace)
{
    return ConfigEditorDe(tablaPadre, QStringLiteral("c_ambulatorio"), nombre, titulo, ancho, alto, tablaEnlace,
                          QStringLiteral("El Ambulatorio seleccionado ya no existe."));
}

ConfigEditorDetalle ConfigEditorDeEstadia(const QString &tablaPadre, const QString &nombre, const QString &titulo,
                                          int ancho, int alto, const QString &tablaEnlace)
{
    ConfigEditorDetalle c = ConfigEditorDe(tablaPadre, QStringLiteral("C_INTERNACION"), nombre, titulo, ancho, alto,
                                           tablaEnlace, QStringLiteral("La Internación seleccionada ya no existe."));
    c.botonMinimizar = false;
    return c;
}

QPushButton *EditorDetalle::AgregarBotonLimpiar(std::function<void()> alPulsar)
{
    auto *boton = BotonArmado(QStringLiteral("&Limpiar"), QStringLiteral("Command1"), this);
    boton->setMinimumSize(cmdCancelar->minimumSize());
    for (auto *fila : findChildren<QHBoxLayout *>()) {
        const int i = fila->indexOf(cmdCancelar);
        if (i >= 0) {
            fila->insertWidget(i, boton);
            break;
        }
    }
    setTabOrder(cmdAceptar, boton);
    setTabOrder(boton, cmdCancelar);
    connect(boton, &QPushButton::clicked, this, std::move(alPulsar));
    return boton;
}

void EditorDetalle::CrearCamposCodigo(QWidget *marco, int anchoDescripcion, Combo *&codigo, Combo *&descripcion,
                                      QToolButton *(&busca)[2])
{
    codigo = new Combo(marco, Combo::Estilo::Editable);
    codigo->setObjectName(QStringLiteral("cboCodigo"));
    codigo->setMinimumWidth(Px(1800));
    descripcion = new Combo(marco, Combo::Estilo::Editable);
    descripcion->setObjectName(QStringLiteral("CboDescripcion"));
    descripcion->setMinimumWidth(Px(anchoDescripcion));
    busca[0] = ParCodigo::CrearBotonBusqueda(marco, QStringLiteral("CmdBusca0"));
    busca[1] = ParCodigo::CrearBotonBusqueda(marco, QStringLiteral("CmdBusca1"));
}

void EditorDetalle::UbicarCamposCodigo(QGridLayout *g, int fila,
                                       const std::function<QLabel *(const QString &)> &etiqueta, Combo *codigo,
                                       Combo *descripcion, QToolButton *const (&busca)[2])
{
    g->addWidget(etiqueta(QStringLiteral("Código:")), fila, 0);
    auto *filaCodigo = new QHBoxLayout;
    filaCodigo->addWidget(codigo);
    filaCodigo->addWidget(busca[0]);
    filaCodigo->addStretch(1);
    g->addLayout(filaCodigo, fila, 1, 1, 2);
    g->addWidget(etiqueta(QStringLiteral("Descripción:")), fila + 1, 0);
    g->addWidget(descripcion, fila + 1, 1);
    g->addWidget(busca[1], fila + 1, 2);
}

ParCodigo *EditorDetalle::UnirCamposCodigo(ConfigParCodigo cp, Combo *codigo, Combo *descripcion,
                                           QToolButton *const (&busca)[2], std::function<void()> alFallar)
{
    if (cp.objeto.isEmpty())
        cp.objeto = NombreObjeto;
    auto *par = new ParCodigo(this, codigo, descripcion, busca[0], busca[1], cp);
    par->cadenaConexion = [this] { return strConexion; };
    par->AlFallarBusqueda = std::move(alFallar);
    return par;
}

void EditorDetalle::ArmarBotones(QWidget *contenido)
{
    cmdAceptar = BotonArmado(QStringLiteral("&Aceptar"), QStringLiteral("cmdAceptar"), this);
    cmdCancelar = BotonArmado(QStringLiteral("&Cerrar"), QStringLiteral("cmdCancelar"), this);
    for (QPushButton *b : {cmdAceptar, cmdCancelar})
        b->setMinimumSize(Px(1215), Px(375));
    setBotonCancelar(cmdCancelar);
    if (m_config.aceptarConEnter)
        setBotonPorDefecto(cmdAceptar);
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdCancelar);
    auto *capa = new QVBoxLayout(this);
    capa->addWidget(contenido, 1);
    capa->addLayout(botones);
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { Unload(); });
}

void EditorDetalle::AlCargar()
{
    Centrar(m_config.ancho, m_config.alto, 420 + 420 + 320);
    strConexion = CadenaConexion();
    Cargado();
}

void EditorDetalle::AlDescargar()
{
    m_fila = {};
    m_filaLeida = false;
    m_filaDesfasada = false;
    m_claveLeida.clear();
    m_condicionLeida.clear();
    if (m_config.AlCerrar)
        m_config.AlCerrar();
}

void EditorDetalle::showEvent(QShowEvent *e)
{
    VentanaMdi::showEvent(e);
    LeerSiOtraFila();
}

void EditorDetalle::FilaEntregada()
{
    // One not shown yet reads it as it shows.
    if (isVisible())
        LeerSiOtraFila();
}

void EditorDetalle::LeerSiOtraFila()
{
    if (strAccion == QLatin1String("Editar") && !FilaLeidaEsLaEditada())
        PasoVentana(
            this, [this] { LeerFilaEditada(); }, NombreObjeto);
}

bool EditorDetalle::FilaLeidaEsLaEditada() const
{
    QVariantList parametros;
    CondicionFilaEditada(parametros);
    // The same key handed over again from a list read since may name
    // another row (another workstation's, under a key the window's own save
    // moved away from).
    return m_filaLeida && m_claveLeida == parametros && registro.lecturaLista <= m_lecturaLista;
}

bool EditorDetalle::LeerFilaEditada()
{
    m_fila = {};
    m_filaLeida = true;
    m_filaDesfasada = false;
    m_lecturaLista = registro.lecturaLista;
    QVariantList parametros;
    const QString condicion = CondicionFilaEditada(parametros);
    m_claveLeida = parametros;
    m_condicionLeida = condicion;
    if (condicion.isEmpty())
        return true;
    auto con = AbrirConexion(strConexion);
    Prestacion p;
    Preparar(p, *con);
    p.strTabla = m_config.tablaEnlace;
    p.strCamposTabla = QStringLiteral("*");
    p.strCondicion = condicion;
    p.parametros = parametros;
    // A failed read is no row read: it is read again at the clerk's Aceptar.
    if (!p.Seleccion()) {
        m_filaLeida = false;
        return false;
    }
    // A row gone already is reported by the save, whatever is under its key then.
    if (!p.regCampos || p.regCampos->Eof())
        return true;
    m_fila = RegistroLeido::De(*p.regCampos);
    m_filaDesfasada = !MuestraLaFila(m_fila);
    return true;
}

bool EditorDetalle::MuestraLaFila(const RegistroLeido &fila) const
{
    return MuestraLoLeido(fila, ValoresMostrados());
}

EditorDetalle::EstadoFila EditorDetalle::Estado(Conexion &conexion, bool bloqueando) const
{
    Prestacion padre;
    Preparar(padre, conexion);
    padre.strTabla = m_config.tablaPadre;
    padre.strCamposTabla = m_config.columnaPadre;
    padre.strCondicion = m_config.columnaPadre + QStringLiteral(" = ?");
    padre.parametros = {Clave()};
    if (!(bloqueando ? padre.SeleccionBloqueada() : padre.Seleccion()))
        return EstadoFila::Fallo;
    if (!padre.regCampos || padre.regCampos->RecordCount() == 0)
        return EstadoFila::PadreEliminado;
    if (strAccion != QLatin1String("Editar"))
        return EstadoFila::Igual;
    QVariantList parametros;
    const QString condicion = CondicionFilaEditada(parametros);
    if (condicion.isEmpty())
        return EstadoFila::Igual;
    // Still on the old key of a row the window's own save moved, chosen
    // from the list as it was (another workstation's row may be there now,
    // or none): the row the list showed is not under it any more.
    if (FilaMovidaAntes(m_config.tablaEnlace, condicion, parametros, m_lecturaLista))
        return EstadoFila::MovidaAntes;
    Prestacion p;
    Preparar(p, conexion);
    p.strTabla = m_config.tablaEnlace;
    p.strCamposTabla = m_fila.vacio() ? m_config.columnaEnlace : m_fila.columnas.join(QStringLiteral(", "));
    p.strCondicion = condicion;
    p.parametros = parametros;
    if (!(bloqueando ? p.SeleccionBloqueada() : p.Seleccion()))
        return EstadoFila::Fallo;
    // Gone when the editor read it: a row under that key now is another
    // workstation's, stored since.
    if (!p.regCampos || p.regCampos->Eof() || m_fila.vacio())
        return EstadoFila::Eliminada;
    if (m_filaDesfasada)
        return EstadoFila::Modificada;
    if (!m_fila.vacio() && !ColumnasCambiadas(m_fila, RegistroLeido::De(*p.regCampos)).isEmpty())
        return EstadoFila::Modificada;
    return EstadoFila::Igual;
}

bool EditorDetalle::LeerEscrita(Conexion &conexion, RegistroLeido *escrita, QVariantList *clave) const
{
    *escrita = {};
    QVariantList &parametros = *clave;
    const QString condicion = strAccion == QLatin1String("Editar") ? CondicionFilaEscrita(parametros) : QString();
    if (condicion.isEmpty())
        return true;
    Prestacion p;
    Preparar(p, conexion);
    p.strTabla = m_config.tablaEnlace;
    p.strCamposTabla = QStringLiteral("*");
    p.strCondicion = condicion;
    p.parametros = parametros;
    if (!p.SeleccionBloqueada())
        return false;
    if (p.regCampos && !p.regCampos->Eof())
        *escrita = RegistroLeido::De(*p.regCampos);
    return true;
}

bool EditorDetalle::SeguirFilaMovida(const RegistroLeido &primera, const QVariantList &clave, quint64 lectura,
                                     const RegistroLeido &escrita, const QVariantList &claveEscrita,
                                     const std::function<void(EditorDetalle &)> &editar)
{
    // Given another row of its list since, read or not yet, the editor is no
    // longer on that row.
    if (escrita.vacio() || !m_filaLeida || m_claveLeida != clave || !FilaLeidaEsLaEditada())
        return false;
    // The editor that saved holds that very read. One opened since from the
    // list as it was before the save found nothing under the old key, and
    // shows the row as the save first read it: the save's own move, not a
    // deletion at another workstation.
    const bool propia = m_fila.lectura == primera.lectura;
    const bool reabierta = m_fila.vacio() && !primera.vacio() && clave != claveEscrita && !m_filaDesfasada &&
                           m_lecturaLista <= lectura && MuestraLaFila(primera);
    if (!(propia || reabierta) || (clave != claveEscrita && !editar))
        return false;
    if (editar)
        editar(*this);
    // What the clerk typed stays; the row it names is the one the save left.
    m_fila = escrita;
    m_claveLeida = claveEscrita;
    // Held as the save left it, which is as new as a list read now.
    m_lecturaLista = NuevaLecturaDeLista();
    QVariantList parametros;
    m_condicionLeida = CondicionFilaEditada(parametros);
    m_filaDesfasada = false;
    return true;
}

void EditorDetalle::SeguirGuardadoIncierto(const RegistroLeido &escrita, const QVariantList &claveEscrita,
                                           const std::function<void(EditorDetalle &)> &editarEscrita)
{
    // Stored, the edit is this editor's own: still open on the row it read
    // (the clerk typed on), it edits that row as the save left it, under the
    // key the save left it. Closed since and opened again from the record's
    // list, which still showed the row as it was before the save, it follows
    // that row the same way when the save moved it; when it did not, what
    // it read is that save's own row, not another workstation's change. An
    // editor given another row meanwhile keeps it. Any other editor, and a
    // deletion, whose row was chosen from the list as it was is told the
    // move (FilaMovidaAntes, PermiteBorrarFila). The record's list is
    // read again, so that the next opening shows the row as stored. An
    // editor living on after its record window (the program closing every
    // window) follows alone.
    QObject *dueno = registro.ventana ? static_cast<QObject *>(registro.ventana.data()) : this;
    SeguirSiQuedoGuardado(dueno, [editor = QPointer<EditorDetalle>(this), clase = metaObject(),
                                  tabla = m_config.tablaEnlace, guardadoEn = Clave(), claveRegistro = registro.clave,
                                  reconstruir = registro.Reconstruir, primera = m_fila, clave = m_claveLeida,
                                  condicion = m_condicionLeida, lectura = UltimaLecturaDeLista(), escrita, claveEscrita,
                                  editarEscrita] {
        const bool movida = !escrita.vacio() && clave != claveEscrita;
        if (movida)
            AnotarFilaMovida(tabla, primera, condicion, clave, lectura);
        const bool seguida =
            editor && editor->SeguirFilaMovida(primera, clave, lectura, escrita, claveEscrita, editarEscrita);
        if (!seguida && !escrita.vacio()) {
            const auto ventanas = QApplication::allWidgets();
            for (QWidget *w : ventanas) {
                auto *otro = qobject_cast<EditorDetalle *>(w);
                if (!otro || otro == editor || otro->metaObject() != clase || otro->m_config.tablaEnlace != tabla ||
                    otro->Clave() != guardadoEn ||
                    otro->SeguirFilaMovida(primera, clave, lectura, escrita, claveEscrita, editarEscrita))
                    continue;
                if (otro->FilaLeidaEsLaEditada() && otro->m_claveLeida == claveEscrita && !otro->m_fila.vacio() &&
                    ColumnasCambiadas(otro->m_fila, escrita).isEmpty())
                    otro->m_filaDesfasada = false;
            }
        }
        if (reconstruir && claveRegistro && claveRegistro() == guardadoEn)
            reconstruir();
    });
}

void EditorDetalle::TrasRechazoPorEstado(EstadoFila estado)
{
    if (estado != EstadoFila::Modificada && estado != EstadoFila::Eliminada && estado != EstadoFila::MovidaAntes) {
        TrasFallo();
        return;
    }
    // The row has to be opened again, from a list that shows it as stored
    // now; a row gone leaves that list.
    if (registro.Reconstruir)
        registro.Reconstruir();
    strAccion = QStringLiteral("Nuevo");
    Unload();
}

QVariant EditorDetalle::ValorLeido(const QString &columna) const
{
    return strAccion == QLatin1String("Editar") ? m_fila.valor(columna) : QVariant();
}

void EditorDetalle::Preparar(Prestacion &p, Conexion &conexion) const
{
    p.conConexion = &conexion;
    p.NombreObjeto = NombreObjeto;
}

int EditorDetalle::ContarEnlace(Conexion &conexion, const QString &condicion, const QVariantList &parametros) const
{
    Prestacion p;
    Preparar(p, conexion);
    p.strTabla = m_config.tablaEnlace;
    p.strCamposTabla = m_config.columnaEnlace;
    p.strCondicion = condicion;
    p.parametros = parametros;
    if (!p.SeleccionBloqueada())
        return -1;
    return p.regCampos ? p.regCampos->RecordCount() : 0;
}

bool EditorDetalle::LeerPadre(Conexion &conexion, const QString &columnas, QStringList *valores) const
{
    valores->clear();
    Prestacion p;
    Preparar(p, conexion);
    p.strTabla = m_config.tablaPadre;
    p.strCamposTabla = columnas;
    p.strCondicion = m_config.columnaPadre + QStringLiteral(" = ?");
    p.parametros = {Clave()};
    if (!p.SeleccionBloqueada())
        return false;
    if (p.regCampos->Eof())
        return true;
    for (int i = 0; i < p.regCampos->FieldCount(); ++i) {
        const Valor v = p.regCampos->Fields(i);
        *valores << (v.IsNull() ? QString() : v.Texto());
    }
    return true;
}

bool EditorDetalle::ValoresConservados(Conexion &conexion, QVariantList *valores) const
{
    valores->clear();
    if (m_config.columnasConservadas.isEmpty())
        return true;
    QVariantList parametros;
    const QString condicion = strAccion == QLatin1String("Editar") ? CondicionFilaEditada(parametros) : QString();
    if (condicion.isEmpty()) {
        for (qsizetype i = 0; i < m_config.columnasConservadas.size(); ++i)
            *valores << QVariant();
        return true;
    }
    Prestacion p;
    Preparar(p, conexion);
    p.strTabla = m_config.tablaEnlace;
    p.strCamposTabla = m_config.columnasConservadas.join(QStringLiteral(", "));
    p.strCondicion = condicion;
    p.parametros = parametros;
    if (!p.SeleccionBloqueada())
        return false;
    for (int i = 0; i < m_config.columnasConservadas.size(); ++i) {
        const bool hay = p.regCampos && !p.regCampos->Eof();
        const Valor v = hay ? p.regCampos->Fields(i) : Valor();
        *valores << (!hay || v.IsNull() ? QVariant() : QVariant(v.Texto()));
    }
    return true;
}

void EditorDetalle::cmdAceptar_Click()
{
    PasoVentana(
        this,
        [this] {
            const bool nuevo = strAccion == QLatin1String("Nuevo");
            if (!nuevo && strAccion != QLatin1String("Editar"))
                return;
            // A record or row gone, or a row another workstation changed, is
            // told before any check of what the clerk typed; not after a save
            // of this very row whose fate was left unknown: the runner tells
            // what became of it (stored, the change is this editor's own).
            // An earlier save of another row or of other values is learnt
            // first and told, so that the row is compared with what it left.
            auto rechazoPorEstado = [this](EstadoFila estado, RechazoGuardado &rechazo) {
                rechazo.estilo = vbOKOnly | vbInformation;
                if (estado == EstadoFila::PadreEliminado)
                    rechazo.texto = m_config.mensajePadreDesaparecido;
                else if (estado == EstadoFila::Eliminada)
                    rechazo.texto = m_config.mensajeFilaDesaparecida;
                else if (estado == EstadoFila::Modificada)
                    rechazo.texto = MensajeRegistroModificado();
                else if (estado == EstadoFila::MovidaAntes)
                    rechazo.texto = MensajeClaveCambiadaAntes();
                return estado == EstadoFila::Igual;
            };
            // An editor already open when it was given this row was not shown
            // again: the row is read now, and what the list showed is checked
            // against it.
            if (!nuevo && !FilaLeidaEsLaEditada() && !LeerFilaEditada())
                return;
            auto con = AbrirConexion(strConexion);
            RechazoGuardado rechazo;
            RegistroLeido escrita;
            QVariantList claveEscrita;
            std::function<void(EditorDetalle &)> editarEscrita;
            const auto registroEditado = [this] {
                return RegistroDeVentana(this, {strAccion, Clave()}, OrigenDe(strAccion == QLatin1String("Nuevo")));
            };
            EstadoFila estado =
                DestinoAnteriorAntes(*con, NombreObjeto, registroEditado()) ? EstadoFila::Igual : Estado(*con, false);
            if (estado == EstadoFila::Fallo)
                return;
            if (!rechazoPorEstado(estado, rechazo)) {
                con.reset();
                MsgBox(rechazo.texto, rechazo.estilo, rechazo.titulo);
                TrasRechazoPorEstado(estado);
                return;
            }
            con.reset();
            if (!PrepararGuardado())
                return;
            con = AbrirConexion(strConexion);
            const bool guardado = EjecutarGuardado(
                *con,
                [&] {
                    rechazo = RechazoGuardado{};
                    editarEscrita = {};
                    // The record window's grant as it is now.
                    if (!DerechoVigente(*con, FuncionDeRegistro(m_config.tablaPadre), DerechoDeAccion(strAccion)))
                        return false;
                    // Saves of details of one record queue here, so that what each
                    // one checks still holds when it writes.
                    estado = Estado(*con, true);
                    if (estado == EstadoFila::Fallo || !rechazoPorEstado(estado, rechazo))
                        return false;
                    if (!ExigirReferencias(*con, Referencias(), NombreObjeto) || !Escribir(*con, rechazo) ||
                        !LeerEscrita(*con, &escrita, &claveEscrita))
                        return false;
                    editarEscrita = EditarFilaEscrita();
                    return true;
                },
                NombreObjeto, registroEditado());
            con.reset();
            if (!guardado && GuardadoIncierto())
                SeguirGuardadoIncierto(escrita, claveEscrita, editarEscrita);
            if (!guardado) {
                // The row went between the check and the write: the runner told it.
                if (GuardadoSinFila()) {
                    TrasRechazoPorEstado(EstadoFila::Eliminada);
                    return;
                }
                if (estado == EstadoFila::Modificada || estado == EstadoFila::Eliminada ||
                    estado == EstadoFila::MovidaAntes) {
                    MsgBox(rechazo.texto, rechazo.estilo, rechazo.titulo);
                    TrasRechazoPorEstado(estado);
                    return;
                }
                if (rechazo.Hay()) {
                    MsgBox(rechazo.texto, rechazo.estilo, rechazo.titulo);
                    Foco(rechazo.foco);
                }
                TrasFallo();
                return;
            }
            m_fila = {};
            m_filaLeida = false;
            m_filaDesfasada = false;
            TrasGuardar();
            if (registro.Reconstruir)
                registro.Reconstruir();
            if (!nuevo || m_config.cerrarTrasNuevo) {
                strAccion = QStringLiteral("Nuevo");
                Unload();
                return;
            }
            // Staying open for the next row: what the rebuilt list now allows,
            // and the first field ready for it.
            AlActivar();
            if (QWidget *campo = CampoDeLaSiguiente())
                EnfocarCampo(campo);
            else
                EnfocarPrimerCampo();
        },
        NombreObjeto);
}

} // namespace vrd
