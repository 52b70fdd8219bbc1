#pragma once
// The write of one medication dose: its MEDICACION row and the link row that
// ties it to a stay or an episode, under the rule that one record holds one
// drug at most once per day and hour. No widgets: the caller runs it inside
// its save runner and tells the user afterwards.

#include "core/conexion.h"
#include "services/medication/entradamedicacion.h"

#include <QDate>
#include <QPair>
#include <QSet>
#include <QString>
#include <QVariant>

namespace vrd {

// The link table of a variant and its parent key column.
QString TablaEnlaceMedicacion(VarianteMedicacion variante);
QString ColumnaPadreMedicacion(VarianteMedicacion variante);

// One dose: a commercial medicine (its key pair) or a monodrug (its code,
// potency and codes; a null code is written NULL).
struct DosisMedicacion {
    bool medicamento = false;
    qint32 codPresta = 0;
    QString codPrestacion;
    qint32 monodroga = 0;
    QVariant dosis;
    QDate fecha;
    QString hora;   // "HH:MM"
    QVariant potencia;
    QVariant unidadPotencia;
    QVariant forma;
    QVariant tipoUnidad;
};

// The days and hours at which the parent already holds the dose's drug
// between desde and hasta. False after the gateway reported a failure.
bool DosisExistentes(Conexion &con, VarianteMedicacion variante, qint32 padre, const DosisMedicacion &dosis,
                     const QDate &desde, const QDate &hasta, QSet<QPair<QDate, QString>> *existentes);

// Inside the caller's transaction: when the parent holds the drug at that day
// and hour already, writes nothing and sets *duplicada; else writes the
// entry under a new key (the largest plus one, read under the key lock) and
// its link row. False on a failure (the save runner reports it).
bool InsertarDosis(Conexion &con, VarianteMedicacion variante, qint32 padre, const DosisMedicacion &dosis,
                   bool *duplicada, qint32 *clave = nullptr);

} // namespace vrd
