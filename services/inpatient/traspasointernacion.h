#pragma once
// What the hospitalisation window hands to the editors of its detail tabs
// (diagnoses, days of stay by care area, performed and requested practices).
// The editors live in their own library and are registered by name; the
// window takes the one a tab names, links it to the stay, loads it and hands
// it the action and its own typed row (Recibir) before it shows it
// (traspasoestadia.h). The stay-area editor, a window of its own, takes its
// row, FilaDias, the same way.

#include "services/editors/editordetalle.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <optional>

namespace vrd {

enum class EditorInternacion { Diagnosticos, DiasEstadia, PracticaRealizada, PracticaSolicitada };

// The registered name of each editor.
QString NombreEditorInternacion(EditorInternacion editor);

// The stored key of a row, as the window's grids keep it beside the row:
//   diagnosis: vch_coddiagnostico, m_tipo_diagno_in_eg
//   care area: D_AREA_INTERNACION, F_FECHA_INGRESO_AREA (QDate), D_HORA_INGRESO_AREA,
//              then its end as read (ColumnasFinArea)
//   performed practice: ni_codpresta, vch_codprestacion, f_fecha_practica (QDateTime),
//                       C_PROFESIONAL, id_modalidad_presta
//   requested practice: vch_codprestacion, C_PRESTADOR, C_PROFESIONAL, F_FECHA_PRACTICA (QDate),
//                       ni_codpresta, C_PRESTADOR_ADERIVAR

// The stay-area editor's row: one period of the stay internacion in a care
// area.
struct FilaDias {
    qint64 internacion = 0;
    // "Editar": the period's stored identity (area, admission day and hour)
    // and its end as read with the grid (ColumnasFinArea), which the save
    // checks.
    QString area;
    QDate desde;
    QString hora;
    std::optional<QVariantList> finLeido;
    // What the entry and end boxes show; an unset one keeps the editor's own
    // start (a new period: the first of a stay starts at the admission).
    std::optional<QString> fecha, horaIngreso, fechaFin, horaFin;
    // The period carries the definitive discharge, with the window's motive
    // and autopsy answer (list positions; -1 none).
    bool egreso = false;
    int motivoEgreso = -1, autopsia = -1;
    // An earlier period than the latest is shown locked.
    bool editable = true;
};

} // namespace vrd
