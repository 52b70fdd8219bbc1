/*
 * Builds the settings of the stay search and reads one stay joined to its beneficiary. Leer has to
 * succeed before any other method of EstadiaLeida is called, since they all take their fields from
 * the recordset it leaves in m_p.
 */
#include "services/stay/busquedaestadia.h"

namespace vrd {

ConfigBusqueda ConfigBusquedaEstadia(const QString &tabla, const QString &objeto)
{
    ConfigBusqueda c;
    c.camposClave = 1;
    // The two marks are filled by position: Buscar passes the provider first and the point of care
    // second.
    c.condicionFija = QStringLiteral("I.C_PRESTADOR = ? AND I.C_BOCA_ATENCION = ?");
    c.recorrido = {{QStringLiteral("I.f_fecha_ingreso"), true}, {QStringLiteral("I.c_internacion"), true}};
    c.formato.textoNulo = QString();
    c.tablaRelectura = tabla;
    c.condicionRelectura = QStringLiteral("c_internacion = ?");
    c.camposRelectura = 1;
    c.mensajeDesaparecida = QStringLiteral("La Internación seleccionada ya no existe.");
    c.objeto = objeto;
    return c;
}

bool EstadiaLeida::Leer(const QString &cadena, const QString &tabla, const QString &objeto, qint64 internacion)
{
    m_con = AbrirConexion(cadena);
    // m_p holds a bare pointer to the connection m_con owns; m_con is declared first, so it is
    // destroyed after m_p.
    m_p.conConexion = m_con.get();
    m_p.NombreObjeto = objeto;
    // A stay without its AFILIADO row gives no row and reads as not stored; one without a PERSONA
    // row is read with null person fields.
    if (!Seleccionar(m_p,
                     tabla + QStringLiteral(" I INNER JOIN AFILIADO AS A ON I.id_beneficio = A.id_beneficio "
                                            "AND I.id_parentesco = A.id_parentesco "
                                            "LEFT JOIN PERSONA AS PE ON PE.id_persona = A.id_persona"),
                     QStringLiteral("I.*, A.id_persona AS a_persona, PE.sexo, PE.fecha_nacimiento, "
                                    "PE.apellido_nombre, PE.id_tipo_documento, PE.nro_documento"),
                     QStringLiteral("I.c_internacion = ?"), {internacion}))
        return false;
    return !m_p.regCampos->Eof();
}

Valor EstadiaLeida::v(const char *campo) const
{
    return m_p.regCampos->Fields(QString::fromLatin1(campo));
}

QString EstadiaLeida::texto(const char *campo) const
{
    const Valor valor = v(campo);
    return valor.IsNull() ? QString() : valor.Texto();
}

RegistroLeido EstadiaLeida::Leido(const QStringList &columnas) const
{
    return RegistroLeido::De(*m_p.regCampos, columnas);
}

QString EstadiaLeida::Hora(const char *campo) const
{
    // Only a null becomes "00:00"; an empty stored text comes back empty.
    return v(campo).IsNull() ? QStringLiteral("00:00") : texto(campo);
}

void EstadiaLeida::Fecha(CajaMascara *caja, const char *campo) const
{
    const Valor valor = v(campo);
    const QDate d = valor.Fecha();
    if (valor.IsNull() || !d.isValid())
        caja->Limpiar();
    else
        caja->setText(TextoFecha(d));
}

} // namespace vrd
