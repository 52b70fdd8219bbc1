#include "services/shared/grilladetalle.h"

#include "core/bajas.h"
#include "core/conexion.h"
#include "core/destinopendiente.h"
#include "core/filasguardadas.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/ui/anchosgrilla.h"
#include "core/ui/errorventana.h"
#include "core/ui/grilla.h"
#include "core/ui/registroventana.h"
#include "core/ui/utilidades.h"
#include "core/ui/ventanamdi.h"
#include "security/permisos.h"

#include <QPushButton>

namespace vrd {

ConfigGrillaDetalle ConfigGrillaEstadia(const QString &objeto)
{
    ConfigGrillaDetalle c;
    c.formato.campoActivo = QStringLiteral("n_activo");
    c.formato.camposFechaHora = {QStringLiteral("f_fecha_practica")};
    c.formato.textoNulo = QString();
    c.objeto = objeto;
    return c;
}

GrillaDetalle::GrillaDetalle(QWidget *ventana, Grilla *grilla, QPushButton *nuevo, QPushButton *editar,
                             QPushButton *eliminar, ConfigGrillaDetalle config)
    : QObject(ventana), m_ventana(ventana), m_grilla(grilla), m_nuevo(nuevo), m_editar(editar), m_eliminar(eliminar),
      m_config(std::move(config))
{
    // A record's details are read column by column: the tab is as wide as
    // the grid's columns, the last one in sight without scrolling.
    m_grilla->setColumnasEnteras(true);
    // Enter or a double-click on a row edits it, as the tab's Editar does.
    if (auto *v = qobject_cast<VentanaMdi *>(ventana))
        v->setAbrirFila(grilla, {editar});
    if (m_eliminar)
        connect(m_eliminar, &QPushButton::clicked, this, [this] { Eliminar(); });
}

QVariantList GrillaDetalle::ClaveFila(int fila) const
{
    if (fila < 1 || fila >= m_grilla->Rows() || fila > m_claves.size())
        return {};
    return m_claves[fila - 1];
}

void GrillaDetalle::EditarEliminar(bool habilitar)
{
    if (m_editar)
        m_editar->setEnabled(habilitar);
    if (m_eliminar)
        m_eliminar->setEnabled(habilitar);
}

void GrillaDetalle::Botones(bool nuevo, bool editarEliminar)
{
    if (m_nuevo)
        m_nuevo->setEnabled(nuevo);
    EditarEliminar(editarEliminar);
}

bool GrillaDetalle::Construir()
{
    bool resultado = false;
    PasoVentana(m_ventana, [&] {
        resultado = false;
        m_filaRestituida = 0;
        // The row the clerk was on (an editor opened it) is found again by
        // its key once the grid is read.
        // What names the row is what its delete binds after the record's key
        // (the rest, an area's discharge say, may be what the editor changed).
        const qsizetype partes = m_config.condicionBorrado.count(QLatin1Char('?')) - 1;
        auto identidad = [partes](const QVariantList &clave) {
            return partes > 0 && partes < clave.size() ? clave.mid(0, partes) : clave;
        };
        const QVariantList actual = m_grilla->Row() >= 1 ? identidad(ClaveFila(m_grilla->Row())) : QVariantList();
        ArmarEncabezadoGrilla(m_config.titulos, m_config.anchos, m_grilla);
        m_claves.clear();
        m_lectura = NuevaLecturaDeLista();
        auto con = AbrirConexion(cadenaConexion ? cadenaConexion() : QString());
        Prestacion p;
        p.conConexion = con.get();
        if (!m_config.objeto.isEmpty())
            p.NombreObjeto = m_config.objeto;
        const qint64 clave = claveRegistro ? claveRegistro() : 0;
        if (!Seleccionar(p, m_config.tablas, m_config.campos, m_config.condicion, {clave}, m_config.orden))
            return;
        const int filas =
            LlenarGrillaConClaves(m_grilla, *p.regCampos, m_config.camposClave, m_config.formato, &m_claves);
        AnchosSegunTextos(m_grilla);
        EditarEliminar(filas > 0 && (!ofreceFilas || ofreceFilas()));
        for (qsizetype i = 0; !actual.isEmpty() && i < m_claves.size() && i + 1 < m_grilla->Rows(); ++i)
            if (identidad(m_claves[i]) == actual) {
                m_filaRestituida = int(i) + 1;
                m_grilla->setRow(m_filaRestituida);
                m_grilla->scrollTo(m_grilla->model()->index(int(i), 0));
                break;
            }
        resultado = true;
    });
    return resultado;
}

void GrillaDetalle::ReleerSiQuedoBorrado(qint64 registro, std::function<void()> releer)
{
    ReleerSiQuedoGuardado(this, [this, registro, releer = std::move(releer)] {
        // The window moved on to another record: its list is that record's.
        if ((claveRegistro ? claveRegistro() : 0) != registro)
            return;
        if (releer)
            releer();
        else
            Construir();
    });
}

void GrillaDetalle::Eliminar()
{
    PasoVentana(m_ventana, [&] {
        const int fila = m_grilla->RowSel();
        if (fila <= 0) {
            MsgBox(QStringLiteral("Debe seleccionar un item de la lista"));
            if (m_eliminar && m_eliminar->isEnabled())
                m_eliminar->setFocus();
            return;
        }
        if (m_config.Rechazo) {
            const QString rechazo = m_config.Rechazo(*this, fila);
            if (!rechazo.isEmpty()) {
                MsgBox(rechazo, vbOKOnly | vbInformation);
                m_grilla->setRow(0);
                return;
            }
        }
        const QVariantList claveFila = ClaveFila(fila);
        if (claveFila.isEmpty())
            return;
        // The list the row was chosen from: a fate learnt on the way reads it again.
        const quint64 lectura = m_lectura;
        Botones(false, false);
        m_grilla->setRow(fila);
        QStringList partes;
        for (int c : m_config.columnasDetalle)
            partes << m_grilla->TextMatrix(fila, c).trimmed();
        const QString detalle = partes.join(QStringLiteral(", ")).trimmed();
        const QString cadena = cadenaConexion ? cadenaConexion() : QString();
        const qint64 registro = claveRegistro ? claveRegistro() : 0;
        QVariantList parametros{registro};
        parametros += claveFila;
        // The tab's table and condition name the rows deleted: two tabs may
        // share a code, or a table.
        const QString guardado =
            RegistroDeBorrado(m_ventana, m_config.tablaEnlace + QStringLiteral(" WHERE ") + m_config.condicionBorrado,
                              QVariantList{QStringLiteral("Eliminar")} + parametros);
        if (!ConfirmarBorrado(cadena, m_config.objeto, guardado,
                              [&] { return ConfirmarEliminacion(m_config.que, detalle) == vbYes; })) {
            m_grilla->setRow(1);
            m_grilla->setCol(0);
            EditarEliminar(!m_grilla->TextMatrix(1, 0).isEmpty());
            m_grilla->setRow(0);
            if (m_nuevo)
                m_nuevo->setEnabled(true);
            return;
        }
        auto con = AbrirConexion(cadena);
        bool rechazado = false;
        const bool borrado = EjecutarGuardado(
            *con,
            [&] {
                rechazado = false;
                if (funcion && !DerechoVigente(*con, funcion(), DerechoEliminar))
                    return false;
                if (!m_config.tablaRegistro.isEmpty()) {
                    if (m_config.bloquearRegistro &&
                        !BloquearParaBaja(*con, m_config.tablaRegistro, {m_config.columnaRegistro}, {registro},
                                          m_config.objeto))
                        return false;
                    FilasDelRegistro(m_config.tablaRegistro, {m_config.columnaRegistro}, {registro});
                }
                // A row an editor's own save moved is told so, not as deleted elsewhere.
                if (!PermiteBorrarFila(m_config.tablaEnlace, m_config.condicionBorrado, parametros, lectura))
                    return false;
                if (m_config.RechazoBajoBloqueo) {
                    const std::optional<QString> rechazo = m_config.RechazoBajoBloqueo(*con, registro, claveFila);
                    if (!rechazo)
                        return false;
                    if (!rechazo->isEmpty()) {
                        rechazado = true;
                        RechazarGuardado({*rechazo, vbOKOnly | vbInformation});
                        return false;
                    }
                }
                Prestacion p;
                p.conConexion = con.get();
                if (!m_config.objeto.isEmpty())
                    p.NombreObjeto = m_config.objeto;
                p.strTabla = m_config.tablaEnlace;
                p.strCondicion = m_config.condicionBorrado;
                p.parametros = parametros;
                return p.EliminarFisico(FilasEsperadas::AlMenosUna);
            },
            m_config.objeto, guardado);
        con.reset();
        // Nothing stored that the window knows of (the fate left unknown, or
        // the COMMIT lost and Cancelar): the list stays as read, and the
        // clerk's next Eliminar learns the fate first; a fate another save of
        // the window learns stored reads the list again.
        if (!borrado && GuardadoIncierto())
            ReleerSiQuedoBorrado(registro);
        if (!borrado && GuardadoPorReintentar()) {
            Botones(true, true);
            return;
        }
        // A row another workstation deleted first leaves the list, and what
        // another one stored that refused the delete joins it: it is read again.
        if (!borrado && !GuardadoSinFila() && !(rechazado && GuardadoAvisado()))
            return;
        if (Construir()) {
            if (m_nuevo)
                m_nuevo->setEnabled(true);
            if (borrado && AlEliminar)
                AlEliminar();
        }
    });
}

} // namespace vrd
