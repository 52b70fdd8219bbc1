#pragma once
// Qt's own texts in Spanish: the standard buttons and the file and folder
// dialogs ("Ver en:", "&Abrir", "Cancelar") speak the program's language,
// whatever the workstation's language. The program installs it once at start;
// the translation is Qt's own file qtbase_es, which Debian's package
// qt6-translations-l10n puts in Qt's translations folder.

namespace vrd {

// Loads and installs Qt's Spanish translation (once; later calls answer as the
// first). False when the file is not found: Qt's texts then stay in English.
bool InstalarTraduccionQt();

} // namespace vrd
