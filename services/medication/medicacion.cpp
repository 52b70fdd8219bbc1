#include "services/medication/medicacion.h"

#include "core/pasarela.h"

namespace vrd {

QString TablaEnlaceMedicacion(VarianteMedicacion variante)
{
    switch (variante) {
    case VarianteMedicacion::Internacion:
        return QStringLiteral("MEDICACIONXINTERNACION");
    case VarianteMedicacion::InternacionPsi:
        return QStringLiteral("MEDICACIONXINTERNACIONPSI");
    case VarianteMedicacion::AmbulatorioPsi:
        return QStringLiteral("MEDICACIONXAMBULATORIOPSI");
    }
    return QString();
}

QString ColumnaPadreMedicacion(VarianteMedicacion variante)
{
    return variante == VarianteMedicacion::AmbulatorioPsi ? QStringLiteral("C_AMBULATORIO")
                                                          : QStringLiteral("C_INTERNACION");
}

namespace {
QString TablaUnion(VarianteMedicacion variante)
{
    return QStringLiteral("MEDICACION AS M inner join ") + TablaEnlaceMedicacion(variante) +
           QStringLiteral(" as MI on MI.C_MEDICACION = M.C_MEDICACION");
}

// The parent and the drug; the values of its "?" in order.
QString CondicionDroga(VarianteMedicacion variante, qint32 padre, const DosisMedicacion &d, QVariantList *valores)
{
    *valores << padre;
    QString c = QStringLiteral("MI.") + ColumnaPadreMedicacion(variante) + QStringLiteral(" = ?");
    if (d.medicamento) {
        c += QStringLiteral(" AND M.NI_CODPRESTA = ? AND M.VCH_CODPRESTACION = ?");
        *valores << d.codPresta << d.codPrestacion;
    } else {
        c += QStringLiteral(" AND M.C_MONODROGA = ?");
        *valores << d.monodroga;
    }
    return c;
}

QVariant Nulo(const QVariant &v)
{
    return v.isValid() ? v : QVariant(QMetaType(QMetaType::QString));
}
} // namespace

bool DosisExistentes(Conexion &con, VarianteMedicacion variante, qint32 padre, const DosisMedicacion &dosis,
                     const QDate &desde, const QDate &hasta, QSet<QPair<QDate, QString>> *existentes)
{
    Prestacion p;
    p.conConexion = &con;
    QVariantList valores;
    const QString condicion = CondicionDroga(variante, padre, dosis, &valores) +
                              QStringLiteral(" AND M.F_FECHA_MEDICACION BETWEEN ? AND ?");
    valores << desde << hasta;
    if (!Seleccionar(p, TablaUnion(variante), QStringLiteral("M.F_FECHA_MEDICACION, M.D_HORA_MEDICACION"), condicion,
                     valores))
        return false;
    for (const auto &f : p.regCampos->Filas())
        existentes->insert({Valor(f.value(0)).Fecha(), Valor(f.value(1)).Texto()});
    return true;
}

bool InsertarDosis(Conexion &con, VarianteMedicacion variante, qint32 padre, const DosisMedicacion &dosis,
                   bool *duplicada, qint32 *clave)
{
    *duplicada = false;
    Prestacion p;
    p.conConexion = &con;
    p.strTabla = TablaUnion(variante);
    QVariantList valores;
    const QString condicion = CondicionDroga(variante, padre, dosis, &valores) +
                              QStringLiteral(" AND M.F_FECHA_MEDICACION = ? AND M.D_HORA_MEDICACION = ?");
    valores << dosis.fecha << dosis.hora;
    const qint32 iguales = p.CantRegistrosC(condicion, valores);
    if (iguales < 0)
        return false;
    if (iguales > 0) {
        *duplicada = true;
        return true;
    }
    p.strTabla = QStringLiteral("MEDICACION");
    p.strCampoCodigo = QStringLiteral("C_MEDICACION");
    p.parametros.clear();
    const qint32 maximo = p.Maximo();
    if (maximo < 0)
        return false;
    const qint32 nueva = maximo + 1;
    if (dosis.medicamento) {
        con.Ejecutar(QStringLiteral("INSERT INTO MEDICACION (C_MEDICACION, C_MONODROGA, NI_CODPRESTA, "
                                    "VCH_CODPRESTACION, N_TIPOMEDICACION, Q_DOSIS, F_FECHA_MEDICACION, "
                                    "D_HORA_MEDICACION, N_ACTIVO) VALUES (?, NULL, ?, ?, 1, ?, ?, ?, 1)"),
                     {nueva, dosis.codPresta, dosis.codPrestacion, Nulo(dosis.dosis), dosis.fecha, dosis.hora});
    } else {
        con.Ejecutar(QStringLiteral("INSERT INTO MEDICACION (C_MEDICACION, C_MONODROGA, NI_CODPRESTA, "
                                    "VCH_CODPRESTACION, N_TIPOMEDICACION, Q_DOSIS, F_FECHA_MEDICACION, "
                                    "D_HORA_MEDICACION, N_ACTIVO, D_POTENCIAS, c_unidad_potencia_med, c_forma_med, "
                                    "c_tipo_unidad_med) VALUES (?, ?, NULL, NULL, 0, ?, ?, ?, 1, ?, ?, ?, ?)"),
                     {nueva, dosis.monodroga, Nulo(dosis.dosis), dosis.fecha, dosis.hora, Nulo(dosis.potencia),
                      Nulo(dosis.unidadPotencia), Nulo(dosis.forma), Nulo(dosis.tipoUnidad)});
    }
    con.Ejecutar(QStringLiteral("INSERT INTO ") + TablaEnlaceMedicacion(variante) + QStringLiteral(" (C_MEDICACION, ") +
                     ColumnaPadreMedicacion(variante) + QStringLiteral(", N_ACTIVO) VALUES (?, ?, 1)"),
                 {nueva, padre});
    if (clave)
        *clave = nueva;
    return true;
}

} // namespace vrd
