#include "services/shared/busquedaservicio.h"

#include "core/conexion.h"
#include "core/errores.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/patronlike.h"
#include "core/ui/anchosgrilla.h"
#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/combo.h"
#include "core/ui/grilla.h"
#include "core/ui/servicios.h"
#include "core/ui/utilidades.h"
#include "core/validadores.h"
#include "core/valores.h"

#include <QDate>

namespace vrd {

namespace {

bool Vacio(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return true;
    if (v.typeId() == QMetaType::QString)
        return v.toString().isEmpty();
    return false;
}

// With comodines only the escape character itself is escaped: "%" and "_"
// keep their meaning.
QString Texto(const CriterioBusqueda &c)
{
    const QString t = c.valor.toString();
    if (!c.comodines)
        return Literal(t);
    QString r = t;
    r.replace(kEscapeLike, QString(2, kEscapeLike));
    return r;
}

} // namespace

CondicionBusqueda ArmarCondicion(const QString &fija, const QVariantList &fijos,
                                 const QList<CriterioBusqueda> &criterios)
{
    CondicionBusqueda r{fija, fijos};
    auto agregar = [&](const QString &condicion, const QVariant &valor) {
        if (!r.texto.isEmpty())
            r.texto += QStringLiteral(" AND ");
        r.texto += condicion;
        r.parametros << valor;
    };
    for (const CriterioBusqueda &c : criterios) {
        const bool vacio = Vacio(c.valor);
        if (vacio && !(c.vacioCondiciona && (c.tipo == CriterioBusqueda::Comienzo || c.tipo == CriterioBusqueda::Contiene)))
            continue;
        switch (c.tipo) {
        case CriterioBusqueda::Igual:
            agregar(c.columna + QStringLiteral(" = ?"), c.valor);
            break;
        case CriterioBusqueda::Comienzo:
            agregar(CondicionLike(c.columna), Texto(c) + QLatin1Char('%'));
            break;
        case CriterioBusqueda::Contiene:
            agregar(CondicionLike(c.columna), QLatin1Char('%') + Texto(c) + QLatin1Char('%'));
            break;
        case CriterioBusqueda::Desde:
            agregar(c.columna + QStringLiteral(" >= ?"), c.valor);
            break;
        case CriterioBusqueda::Hasta:
            agregar(c.columna + QStringLiteral(" <= ?"), c.valor);
            break;
        }
    }
    return r;
}

bool BusquedaServicio::Buscar(const QString &cadena, Grilla *grilla, const QVariantList &fijos,
                              const QList<CriterioBusqueda> &criterios)
{
    ArmarEncabezadoGrilla(m_config.titulos, m_config.anchos, grilla);
    m_filas = 0;
    const CondicionBusqueda condicion = ArmarCondicion(m_config.condicionFija, fijos, criterios);
    // The gateway's select, but read as the server sends it and written to the
    // grid row by row: a provider's whole list is 100,000 rows, and holding
    // them in a recordset first costs as much again as showing them.
    QString sql = QStringLiteral("SELECT ") + m_config.campos;
    if (!m_config.tablas.isEmpty())
        sql += QStringLiteral(" FROM ") + m_config.tablas;
    if (!condicion.texto.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + condicion.texto;
    if (!m_config.orden.trimmed().isEmpty())
        sql += QStringLiteral(" ORDER BY ") + m_config.orden;
    auto con = AbrirConexion(cadena);
    const QString objeto = m_config.objeto.isEmpty() ? Prestacion().NombreObjeto : m_config.objeto;
    // Failures are reported and answered as the gateway's: again, end, or
    // leave with the header alone (the fill has taken back any rows read).
    if (FalloGuardadoAnotado())
        return false;
    for (;;) {
        try {
            LectorFilas lector(*con, sql, condicion.parametros);
            m_filas = LlenarGrillaConClaves(grilla, lector, m_config.camposClave, m_config.formato, &m_claves);
            AnchosSegunTextos(grilla);
            return true;
        } catch (const ErrorVrd &error) {
            if (GuardadoEnCurso()) {
                AnotarFalloGuardado(error, objeto);
                return false;
            }
            const short respuesta = ManejarError(error.numero, error.descripcion, objeto);
            if (respuesta == kReintentar)
                continue;
            if (respuesta == kTerminar)
                TerminarPrograma(); // returns only when a test observes the end
            return false;
        }
    }
}

std::optional<int> BusquedaServicio::FilaElegida(Grilla *grilla) const
{
    const int fila = grilla->RowSel();
    if (fila <= 0 || fila > m_filas) {
        MsgBox(QStringLiteral("Debe seleccionar un item de la lista"));
        return std::nullopt;
    }
    return fila;
}

std::optional<int> BusquedaServicio::FilaParaEntregar(const QString &cadena, Grilla *grilla, QWidget *foco,
                                                      const std::function<void()> &buscarDeNuevo,
                                                      bool claveEnGrilla)
{
    const auto fila = FilaElegida(grilla);
    if (!fila || (claveEnGrilla && grilla->TextMatrix(*fila, 0).isEmpty())) {
        if (fila)
            MsgBox(QStringLiteral("Debe seleccionar un item de la lista"));
        if (foco->isEnabled())
            foco->setFocus();
        return std::nullopt;
    }
    bool desaparecida = false;
    if (!Releer(cadena, *fila, &desaparecida)) {
        // A row deleted meanwhile is handed to nobody.
        if (desaparecida)
            buscarDeNuevo();
        return std::nullopt;
    }
    return fila;
}

QVariantList BusquedaServicio::ClaveFila(int fila) const
{
    if (fila < 1 || fila > m_filas || fila > m_claves.size())
        return {};
    return m_claves[fila - 1];
}

bool BusquedaServicio::Releer(const QString &cadena, int fila, bool *desaparecida)
{
    if (desaparecida)
        *desaparecida = false;
    const QVariantList clave = ClaveFila(fila);
    if (clave.isEmpty())
        return false;
    if (m_config.tablaRelectura.isEmpty())
        return true;
    auto con = AbrirConexion(cadena);
    Prestacion p;
    p.conConexion = con.get();
    if (!m_config.objeto.isEmpty())
        p.NombreObjeto = m_config.objeto;
    if (!Seleccionar(p, m_config.tablaRelectura, QStringLiteral("1"), m_config.condicionRelectura,
                     clave.mid(0, m_config.camposRelectura)))
        return false;
    if (p.regCampos->Eof()) {
        if (desaparecida)
            *desaparecida = true;
        MsgBox(m_config.mensajeDesaparecida, vbOKOnly | vbInformation);
        return false;
    }
    return true;
}

QDate FechaCaja(const CajaTexto *caja)
{
    const QString t = caja->Text().trimmed();
    return t.isEmpty() ? QDate() : LeerFechaHora(t).date();
}

QVariant FechaCriterio(const CajaTexto *caja)
{
    const QDate d = FechaCaja(caja);
    return d.isValid() ? QVariant(d) : QVariant();
}

void ElegirFechaCaja(CajaTexto *caja)
{
    if (ElegirFecha())
        caja->setText(TextoFecha(dtFechaElegida));
}

QVariant FechaCriterio(const CajaMascara *caja)
{
    if (caja->Vacia() || !ValidarFecha(caja->Text()))
        return QVariant();
    return QVariant(LeerFechaHora(caja->Text()).date());
}

bool FechasValidas(std::initializer_list<CajaMascara *> cajas)
{
    for (CajaMascara *caja : cajas) {
        if (caja->Vacia() || ValidarFecha(caja->Text()))
            continue;
        MsgBox(QStringLiteral("Fecha Inválida."), vbOKOnly | vbInformation);
        if (caja->isEnabled() && caja->isVisible())
            caja->setFocus(Qt::OtherFocusReason);
        caja->setCursorPosition(0);
        return false;
    }
    return true;
}

QVariant RedCriterio(const QString &red)
{
    const qint64 n = red.toLongLong();
    return n > 0 ? QVariant(n) : QVariant();
}

QVariant DatoCriterio(const Combo *combo)
{
    const int i = combo->ListIndex();
    return i >= 0 ? QVariant(combo->ItemData(i)) : QVariant();
}

void ElegirTexto(Combo *combo, const QString &texto)
{
    for (int i = 0; i < combo->ListCount(); ++i)
        if (combo->List(i) == texto) {
            combo->setListIndex(i);
            return;
        }
}

void ElegirDato(Combo *combo, const Valor &v)
{
    if (v.IsNull())
        return;
    for (int i = 0; i < combo->ListCount(); ++i)
        if (combo->ItemData(i) == v.Entero()) {
            combo->setListIndex(i);
            return;
        }
}

} // namespace vrd
