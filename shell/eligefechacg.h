#pragma once
// The calendar date picker: a small modal window with a month list, a year
// list and the month laid out in six weeks from Sunday to Saturday. Its answer
// is Elegida(): the accepted day, or nothing.
//
// Windows never open it themselves: their calendar buttons call ElegirFecha or
// ElegirFechaEn (core/ui/servicios.h), which run it once InstalarSelectorFechaCG
// has made it the program's date picker.
//
// - It opens on the day its caller's field holds (ElegirFecha's inicial), or
//   on today when the field holds none.
// - Each opening starts without an answer, so a picker closed any other way
//   than by accepting a day never hands back an earlier answer.
// - A double-click on the grid, cmdAceptar, or Enter or Space while the grid
//   has the focus accepts the current cell; arrows, paging keys and Tab only
//   move, and other keys do nothing: a key typed by mistake never writes a
//   day into the caller's field. A cell without a day keeps the picker open
//   with the answer unset.
// - cmdCancelar, and Esc anywhere in the picker, leave the answer empty: the
//   caller's field keeps what it held.

#include <QDate>
#include <QDialog>
#include <QStringList>
#include <QVector>
#include <optional>

class QLabel;
class QPushButton;

namespace vrd {

class Combo;
class Grilla;

class EligeFechaCG : public QDialog {
    Q_OBJECT
public:
    // inicial: the day it opens on; an invalid date opens on today.
    explicit EligeFechaCG(QWidget *padre = nullptr, const QDate &inicial = QDate());
    ~EligeFechaCG() override;

    QLabel *lbFechactual;
    Combo *CboMes;
    Combo *Cboanio;
    Grilla *MSFlexCalendar;
    QLabel *LbTitu;
    QLabel *lbHoy;
    QPushButton *cmdAceptar;
    QPushButton *cmdCancelar;

    // The weeks of a month as the grid shows them: six rows of seven texts,
    // Sunday first, the day numbers and the empty text where there is no day.
    // An impossible month or year gives six empty weeks.
    static QVector<QStringList> SemanasDelMes(int mes, int anio);

    int ObtenerMes() const;  // 1 to 12; 0 when no month is chosen
    int ObtenerAnio() const; // the chosen year; 0 when none is chosen

    // Accepts the current cell (closes the picker when it holds a day).
    void Aceptar();
    void Cancelar();

    // The accepted day; nothing while none was accepted.
    std::optional<QDate> Elegida() const { return m_elegida; }

protected:
    void changeEvent(QEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    // The grid's cells and its size at the font in use.
    void MedirCalendario();
    void ArmarCalendario();
    void MostrarFechaActual();
    void AlCambiarMes();

    // Today, read once per opening: the month shown and the day preselected
    // agree even when midnight passes while the picker opens.
    QDate m_hoy;
    // The day it opens on: the caller's, or today.
    QDate m_inicial;
    std::optional<QDate> m_elegida;
};

// Makes EligeFechaCG the date picker that ElegirFecha runs (modal, over the
// active window, on the day ElegirFecha was given).
void InstalarSelectorFechaCG();

} // namespace vrd
