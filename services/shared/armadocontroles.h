#pragma once

// The small builders the service windows put their controls together with:
// each names the control and gives it the house defaults, so a window's
// layout code reads as the list of its controls.

#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>

class QBoxLayout;
class QGridLayout;
class QObject;
class QGroupBox;
class QLabel;
class QLayout;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace vrd {

class CajaMascara;
class CajaTexto;
class Combo;
class VentanaMdi;

// Takes each piece (a control or a layout) out of wherever it stands in
// grilla's layouts and lays them out in this order on a row of their own,
// the fila-th of grilla, across all its columns: a search whose criteria do
// not fit the work area at a large font puts its dates under them.
void PasarAFila(QGridLayout *grilla, int fila, std::initializer_list<QObject *> piezas);

// Undoes PasarAFila: takes the pieces out of the row it made of them (the
// row goes); the caller lays them out again where they stood.
void SacarDeFila(QGridLayout *grilla, std::initializer_list<QObject *> piezas);

// A search lays its dates out under its criteria (its arrangement given to
// OtraFormaSiNoCabe across) when the window does not fit the work area's
// width, and is then placed again at its design size (in twips); see
// ElegirForma for ultimaVez.
void FechasAbajoSiNoCabe(VentanaMdi *ventana, int anchoTwips, int altoTwips, bool ultimaVez);

// A search too tall for the work area (a large font) puts its count line
// beside its command buttons, before the item at posicion among them (-1:
// after the last), and gives the height of the line it had in donde to the
// list; the window's arrangement down (OtraFormaSiNoCabe), undone as the
// font changes.
void CuentaJuntoABotonesSiNoCabe(QWidget *ventana, QLabel *cuenta, QBoxLayout *donde, QBoxLayout *botones,
                                 int posicion = -1);

// A caption; a highlighted one is drawn in the highlight colour.
QLabel *EtiquetaArmada(const QString &texto, QWidget *padre, bool resaltada = false);

// A button that never becomes the default one on Enter.
QPushButton *BotonArmado(const QString &texto, const QString &nombre, QWidget *padre);

// The small "…" button beside a date that opens its calendar; it takes no focus.
QToolButton *ImagenArmada(const QString &nombre, QWidget *padre);

// The beneficiary rows of a service search's "Afiliado" group: benefit,
// kinship, document type and number on the first row, the name below them
// across nombreColumnas columns. Answers the group's grid for the rows the
// search adds after them.
QGridLayout *FilasAfiliadoBusqueda(QGroupBox *grupo, QWidget *beneficio, QWidget *parentesco, QWidget *tipoDoc,
                                   QWidget *nroDoc, QWidget *apeNom, int nombreColumnas);

// A text box of at most largo characters, with the key class given (none when negative).
CajaTexto *CajaArmada(const QString &nombre, int largo, QWidget *padre, int clase = -1);

// A list holding the given items in their order.
Combo *ComboArmado(const QString &nombre, QWidget *padre, const QStringList &items = {});

// A "dd/mm/yyyy" date box that takes digits, typed or pasted with their separators.
CajaMascara *CajaFechaArmada(const QString &nombre, QWidget *padre);

// An "HH:MM" hour box that takes the hour keys; vacio stands for each digit
// not yet typed.
CajaMascara *CajaHoraArmada(const QString &nombre, QWidget *padre, QChar vacio = QLatin1Char('0'));

// The "✚" button that clears the form for a new entry.
QToolButton *BotonBlanquear(const QString &nombre, QWidget *padre);

// The column of a window's main buttons, each at the house button size.
QVBoxLayout *ColumnaBotones(std::initializer_list<QPushButton *> botones);

// A service window's frame: its blocks stacked on the left with the tabs
// taking what height is left, beside the column of its main buttons (under
// them, in a row, where the tabs would not show whole beside it).
void CapaVentanaServicio(QWidget *ventana, std::initializer_list<QWidget *> bloques, QWidget *pestanas,
                         QLayout *columna);

// Where the assignment header differs from the service windows' own row: the
// searches frame it under a caption, and some put the point of care on a
// second row.
struct FormaCabecera {
    QString titulo;                 // the frame's caption; none in the service windows
    bool bocaEnSegundaFila = false; // the point of care under the network
    int columnasBoca = 1;           // how many grid columns the point of care spans
    int columnaElastica = 5;        // the column that takes the width left over; -1: none
};

// The header with the current assignment: network, provider and point of care.
QGroupBox *CabeceraAsignacion(QWidget *padre, QLabel *&red, QLabel *&prestador, QLabel *&boca,
                              const FormaCabecera &forma = {});

// The working assignment's texts in the header's labels.
void MostrarAsignacion(QLabel *red, QLabel *prestador, QLabel *boca);

// The assignment header of a service window: its values as fields on lines
// that wrap (FilasDeCampos); bocaAparte starts the point of care on a line of
// its own; with profesional, the acting professional's list follows it.
QGroupBox *CabeceraDeServicio(QWidget *padre, QLabel *&red, QLabel *&prestador, QLabel *&boca, bool bocaAparte = false,
                              Combo **profesional = nullptr);

// The same header on two lines, with the acting professional's list beside the point of care.
QGroupBox *CabeceraAsignacionProfesional(QWidget *padre, QLabel *&red, QLabel *&prestador, QLabel *&boca,
                                         Combo *&profesional);

} // namespace vrd
