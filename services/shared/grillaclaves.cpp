/*
 * Turns a recordset into grid rows in one pass, splitting each record into a key kept outside the
 * grid and the cells shown. Columns are classified once by field name, so the row loop only looks
 * up a class per cell. Plain texts, dates and whole numbers take a short path; nulls, flags,
 * date-times and other types go through Valor. Keys gather in a local list that replaces the
 * caller's after the last row.
 */
#include "services/shared/grillaclaves.h"

#include "core/conexion.h"
#include "core/ui/grilla.h"

namespace vrd {

namespace {

// "dd/mm/yyyy" written digit by digit: a long list has a date or two on every
// row, and the general date formatting costs more than the rest of the cell.
// Years outside 1 to 9999 go the general way.
bool TextoFechaRapido(const QDate &fecha, QString *texto)
{
    int anio = 0, mes = 0, dia = 0;
    fecha.getDate(&anio, &mes, &dia);
    // The year is written as two pairs of digits, so a value above 9999 would push the first pair
    // past '9'.
    if (!fecha.isValid() || anio < 1 || anio > 9999)
        return false;
    QChar c[10];
    auto dos = [](QChar *d, int n) {
        d[0] = QChar(u'0' + n / 10);
        d[1] = QChar(u'0' + n % 10);
    };
    dos(c, dia);
    c[2] = QLatin1Char('/');
    dos(c + 3, mes);
    c[5] = QLatin1Char('/');
    // Year 2024 splits into 20 and 24, so 7 March 2024 becomes "07/03/2024".
    dos(c + 6, anio / 100);
    dos(c + 8, anio % 100);
    *texto = QString(c, 10);
    return true;
}

} // namespace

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
        // The name is lowered because contains is case-sensitive: an entry of camposFechaHora with
        // capitals would never match.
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
        // With camposClave 1, field 3 lands in column 2; fields beyond the grid's last column are
        // dropped.
        for (int j = camposClave; j < total && j - camposClave < grilla->Cols(); ++j) {
            const QVariant &crudo = fila[j];
            QString texto;
            // A continue in the switch moves on to the next field, its cell done; a break falls to
            // the Valor conversion below, as a date outside the quick range does.
            if (clases[j] == Clase::Otro && !crudo.isNull()) {
                // Texts as read: the common case, without the conversions;
                // dates and whole numbers written straight.
                switch (crudo.typeId()) {
                case QMetaType::QString:
                    grilla->setTextMatrix(i + 1, j - camposClave, crudo.toString());
                    continue;
                case QMetaType::QDate:
                    if (TextoFechaRapido(crudo.toDate(), &texto)) {
                        grilla->setTextMatrix(i + 1, j - camposClave, texto);
                        continue;
                    }
                    break;
                case QMetaType::LongLong:
                    grilla->setTextMatrix(i + 1, j - camposClave, QString::number(crudo.toLongLong()));
                    continue;
                default:
                    break;
                }
            }
            const Valor v(crudo);
            switch (clases[j]) {
            case Clase::Activo:
                // Null is tested before the number is read, so a null flag shows "No" and not
                // textoNulo.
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
    // Puts back the state found on entry, so a caller that had already turned redrawing off keeps
    // it off.
    grilla->setRedraw(redibujar);
    return int(filas.size());
}

} // namespace vrd
