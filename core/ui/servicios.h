#pragma once
// What a window asks of the desktop and a test must not wait on: the modal date
// picker, the file-open and folder dialogs, and starting an outside program.
// Each goes through a replaceable function; the program installs the real ones
// (the shell installs its date picker), a test installs scripted answers.

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace vrd {

class CajaMascara;

// Date picker: runs modally and answers the accepted day, or nothing when it
// was left without accepting one.
using SelectorFecha = std::function<std::optional<QDate>()>;
SelectorFecha InstalarSelectorFecha(SelectorFecha selector);
// Runs the picker, opening on inicial (the day the caller's field holds; an
// invalid date opens on today). Without an installed picker a plain calendar
// dialog serves.
std::optional<QDate> ElegirFecha(const QDate &inicial = QDate());
// The day the picker that runs now was asked to open on (invalid outside
// ElegirFecha, or when it opens on today).
QDate DiaInicialDelSelector();
// The date fields' calendar picture: runs the picker on the box's date,
// writes the accepted day as "dd/mm/yyyy" into the box, then puts the focus
// there when it is enabled. Left without a day, the box keeps its text.
bool ElegirFechaEn(CajaMascara *caja);
// The date a box's text holds, for the picker to open on: invalid when it
// holds none.
QDate FechaDeTexto(const QString &texto);

// File-open dialog: the chosen file's path, or the empty text when cancelled.
// filtro uses the dialog's own form, e.g. "Texto (*.txt);;Todos (*)".
using DialogoArchivo =
    std::function<QString(QWidget *padre, const QString &titulo, const QString &carpeta, const QString &filtro)>;
DialogoArchivo InstalarDialogoArchivo(DialogoArchivo dialogo);
QString ElegirArchivo(QWidget *padre, const QString &titulo, const QString &carpeta = QString(),
                      const QString &filtro = QString());

// Folder picker: the chosen folder, or the empty text when cancelled.
using DialogoCarpeta = std::function<QString(QWidget *padre, const QString &titulo, const QString &carpeta)>;
DialogoCarpeta InstalarDialogoCarpeta(DialogoCarpeta dialogo);
QString ElegirCarpeta(QWidget *padre, const QString &titulo, const QString &carpeta = QString());

// Starting an outside program without waiting for it.
enum class EstadoVentanaPrograma { Normal, Minimizada, Oculta };
struct PedidoPrograma {
    QString programa; // a name found on the search path, or a path
    QStringList argumentos;
    QString carpeta; // working folder; empty: the current one
    EstadoVentanaPrograma estado = EstadoVentanaPrograma::Normal;
};
using LanzadorProgramas = std::function<bool(const PedidoPrograma &pedido)>;
LanzadorProgramas InstalarLanzadorProgramas(LanzadorProgramas lanzador);
// True when the program started.
bool EjecutarPrograma(const PedidoPrograma &pedido);

} // namespace vrd
