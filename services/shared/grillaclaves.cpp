#include "services/shared/grillaclaves.h"

#include "core/conexion.h"
#include "core/ui/grilla.h"

namespace vrd {

int LlenarGrillaConClaves(Grilla *grilla, const Recordset &rs, int camposClave, const FormatoGrilla &formato,
                          QList<QVariantList> *claves)
{
    const auto &filas = rs.Filas();
    if (filas.isEmpty())
        return 0;
    const auto &campos = rs.Campos();
    const int total = int(campos.size());
    enum class Clase { Activo, FechaHora, Otro };
    QVector<Clase> clases(total, Clase::Otro);
    for (int j = camposClave; j < total; ++j) {
        const QString nombre = campos[j].nombre.toLower();
        if (nombre.compare(formato.campoActivo, Qt::CaseInsensitive) == 0)
            clases[j] = Clase::Activo;
        else if (formato.camposFechaHora.contains(nombre))
            clases[j] = Clase::FechaHora;
    }
    const bool redibujar = grilla->Redraw();
    grilla->setRedraw(false);
    grilla->setRows(1);
    grilla->setRows(int(filas.size()) + 1);
    for (int c = 0; c < grilla->Cols(); ++c)
        grilla->setColAlignment(c, Grilla::flexAlignLeftCenter);
    QList<QVariantList> nuevas;
    nuevas.reserve(filas.size());
    for (int i = 0; i < filas.size(); ++i) {
        const auto &fila = filas[i];
        QVariantList clave;
        clave.reserve(camposClave);
        for (int j = 0; j < camposClave && j < total; ++j)
            clave << fila[j];
        nuevas << clave;
        for (int j = camposClave; j < total && j - camposClave < grilla->Cols(); ++j) {
            const QVariant &crudo = fila[j];
            QString texto;
            if (clases[j] == Clase::Otro && !crudo.isNull() && crudo.typeId() == QMetaType::QString) {
                // Texts as read: the common case, without the conversions.
                grilla->setTextMatrix(i + 1, j - camposClave, crudo.toString());
                continue;
            }
            const Valor v(crudo);
            switch (clases[j]) {
            case Clase::Activo:
                texto = !v.IsNull() && v.Entero() == 1 ? QStringLiteral("Si") : QStringLiteral("No");
                break;
            case Clase::FechaHora:
                texto = v.IsNull() ? formato.textoNulo
                                   : v.FechaHora().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
                break;
            case Clase::Otro:
                texto = v.IsNull() ? formato.textoNulo : v.Texto();
                break;
            }
            grilla->setTextMatrix(i + 1, j - camposClave, texto);
        }
    }
    if (claves)
        *claves = std::move(nuevas);
    grilla->setRow(0);
    grilla->setRowSel(0);
    grilla->setRedraw(redibujar);
    return int(filas.size());
}

} // namespace vrd
