#pragma once

// Opening a detail editor registered by name with what its window hands to
// it: the hand-over rides on the editor as a property the editor reads in its
// load step.

#include <QString>
#include <QVariant>

class QWidget;

namespace vrd {

// Puts the hand-over on the editor registered under nombre and shows it with
// the caller disabled behind it. An editor already open on another row is
// closed first, so it starts again from this hand-over. False when no editor
// of that name is registered or it did not open.
bool AbrirEditorRegistrado(const QString &nombre, const char *propiedad, const QVariant &traspaso, QWidget *llamador);

} // namespace vrd
