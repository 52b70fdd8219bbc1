#pragma once
// Combos filled from the code tables. Each filler reads the connection string,
// opens a connection of its own, selects through the gateway, fills the combo
// and releases everything; true when the selection ran (an empty combo then
// means no matching row), false when it did not.
//
// - CargarComboModalidad: the active service modalities by name; item text the
//   name, item data id_modalidad_presta. Without a connection the gateway
//   reports the closed connection itself and the answer is false.
// - CargarComboTipoDoc: the document-type codes in the order of their
//   descriptions, without item data. A missing configuration or a connection
//   that does not open answers false without a message.
// - CargarComboProfesionales / CargarComboProfesionalesActivos: the
//   professionals linked to the current provider (strPrestadorActual), all
//   links or only the active ones, by name; item text the name, item data
//   c_profesional. The provider code is bound as a value: "0" lists nothing and
//   answers true; a code that is not a whole number (empty, "_") is reported as
//   a failed step and answers false. A missing configuration or a connection
//   that does not open answers false without a message.
// Every filler empties the combo first (also when it then answers false).

namespace vrd {

class Combo;

bool CargarComboModalidad(Combo *combo);
bool CargarComboTipoDoc(Combo *combo);
bool CargarComboProfesionales(Combo *combo);
bool CargarComboProfesionalesActivos(Combo *combo);

} // namespace vrd
