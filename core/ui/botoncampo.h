#pragma once
// The picture button beside a field (a calendar beside a date, a magnifier
// beside a code or a name) is a command the clerk reaches from the keyboard
// as well as with the mouse:
//
//   BotonDeCampo(boton, {txtFecha});              // calendar of one box
//   BotonDeCampo(CmdBusca1, {txtNroDoc, cboBeneficio});
//
// - F4 or Alt+Down in any of the fields presses it, as they open a drop-down
//   list, while the button is shown and enabled. A drop-down list keeps those
//   keys for its own list.
// - A button that one of its fields opens so is no Tab stop: Tab from a date
//   goes on to its hour, and the keys typed next land there (a stop on the
//   button between them took them). A button beside drop-down lists alone
//   has no other key: it takes the Tab stop right after the first field,
//   and Space or Enter on it presses it.
// Pressing opens the picker; only the picker's own choice changes a value.
//
//   LupaDeCampo(CmdBusca0, {cboCodigo});         // search of what was typed
//
// A search of what the box holds (a code's beginning, part of a name) is a
// BotonDeCampo, and Enter in the box presses it as well, before the window's
// default button: the clerk who typed a code and pressed Enter meant to look
// it up, not to save a record still without it.

#include <QList>
#include <functional>

class QAbstractButton;
class QWidget;

namespace vrd {

void BotonDeCampo(QAbstractButton *boton, const QList<QWidget *> &campos);
void LupaDeCampo(QAbstractButton *boton, const QList<QWidget *> &campos);

// A criteria box of a search that has no button of its own (a picker whose
// options run it): Enter there runs buscar, before the window's default
// button, as Enter in a box with a LupaDeCampo presses its search.
void CriterioConEnter(const QList<QWidget *> &campos, const std::function<void()> &buscar);

// The search that Enter in campo (or in the line of its drop-down list)
// presses, or nullptr.
QAbstractButton *BusquedaConEnter(const QWidget *campo);
// Runs the search CriterioConEnter gave campo; false when it has none.
bool BuscarConEnter(const QWidget *campo);

// True when the key (F4 or Alt+Down) opens a field's picker.
bool EsTeclaDeSelector(int tecla, int modificadores);

} // namespace vrd
