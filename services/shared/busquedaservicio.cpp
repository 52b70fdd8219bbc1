#include "services/shared/busquedaservicio.h"

#include "core/conexion.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/patronlike.h"
#include "core/ui/grilla.h"
#include "core/ui/utilidades.h"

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
    auto con = AbrirConexion(cadena);
    Prestacion p;
    p.conConexion = con.get();
    if (!m_config.objeto.isEmpty())
        p.NombreObjeto = m_config.objeto;
    if (!Seleccionar(p, m_config.tablas, m_config.campos, condicion.texto, condicion.parametros, m_config.orden))
        return false;
    m_filas = LlenarGrillaConClaves(grilla, *p.regCampos, m_config.camposClave, m_config.formato, &m_claves);
    return true;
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

} // namespace vrd
