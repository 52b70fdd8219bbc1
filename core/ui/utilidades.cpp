/*
 * Helpers that windows call to set up their controls and to ask before a deletion: close box, grid
 * header, combo lists, text selection. They do not call one another; each acts on the control
 * passed in or returns its answer. The two date combos are filled by appending entries and then
 * choosing one by its position, so they count on receiving an empty combo.
 */
#include "core/ui/utilidades.h"

#include "core/errores.h"
#include "core/mensajes.h"
#include "core/ui/anchosgrilla.h"
#include "core/ui/combo.h"
#include "core/ui/formatos.h"
#include "core/ui/grilla.h"
#include "core/ui/ventanamdi.h"

#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>
#include <cmath>

namespace vrd {

void QuitarBotonCerrar(QWidget *ventana)
{
    if (!ventana)
        return;
    // A VentanaMdi rebuilds its window flags from its own members, so flags changed directly here
    // would be lost at its next rebuild.
    if (auto *v = qobject_cast<VentanaMdi *>(ventana)) {
        v->quitarBotonCerrar();
        return;
    }
    QWidget *w = ventana->window();
    const bool visible = w->isVisible();
    w->setWindowFlags((w->windowFlags() | Qt::CustomizeWindowHint) & ~Qt::WindowCloseButtonHint);
    w->setWindowState(w->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    // Changing the flags hides a visible window, so one that was showing before is shown again.
    if (visible && !w->isVisible())
        w->show();
}

void DesplegarCombo(QComboBox *combo)
{
    if (combo)
        combo->showPopup();
}

void ArmarEncabezadoGrilla(const QString &titulos, const QString &anchos, Grilla *grilla)
{
    // An empty list holds no captions at all.
    const QStringList t = titulos.isEmpty() ? QStringList() : titulos.split(QLatin1Char(','));
    const QStringList a = anchos.isEmpty() ? QStringList() : anchos.split(QLatin1Char(','));
    const int n = int(t.size());
    // The rows of the list before go at once, not cell by cell: a long list
    // would hold a new search up.
    grilla->setRows(1);
    grilla->Clear();
    grilla->setCols(n);
    grilla->setRow(0);
    for (int i = 0; i < n; ++i) {
        // Widths beyond the last caption are ignored: captions "A,B" with widths "500,700,900"
        // never read 900.
        if (i >= a.size())
            throw ErrorVrd{nroerror::IndiceFueraDeRango, QStringLiteral("Subíndice fuera del intervalo")};
        bool ok = false;
        // The C locale keeps the point as decimal separator on every workstation; an empty width
        // fails the conversion.
        const double ancho = QLocale::c().toDouble(a[i].trimmed(), &ok);
        if (!ok)
            throw ErrorVrd{13, QStringLiteral("No coinciden los tipos")};
        // Under the default rounding mode halves go to the even number: 2.5 gives 2, 3.5 gives 4.
        grilla->setColWidth(i, int(std::nearbyint(ancho)));
        grilla->setCol(i);
        grilla->setText(t[i]);
    }
    // The cursor back where a new grid has it: a row chosen later shows from
    // its first column, not scrolled to the last caption written.
    if (n > 0)
        grilla->setCol(0);
    // Runs last because it needs both the captions and the requested widths in place.
    AnchosSegunTitulos(grilla);
}

QModelIndex UltimaSinActual(const QAbstractItemView *vista, int columna)
{
    const QAbstractItemModel *modelo = vista->model();
    if (vista->currentIndex().isValid() || !modelo || modelo->rowCount() == 0)
        return {};
    return modelo->index(modelo->rowCount() - 1, columna);
}

int ConfirmarEliminacion(const QString &que, const QString &detalle)
{
    return MsgBox(QStringLiteral("Está por eliminar ") + que + QStringLiteral(": ") + detalle + QStringLiteral(". ") +
                      QStringLiteral("¿Desea continuar?"),
                  vbExclamation | vbYesNo, QStringLiteral("Atención"));
}

void SeleccionarTexto(QWidget *control)
{
    // A null control fails every cast below and nothing happens; so does a combo that is not
    // editable, whose lineEdit() is null.
    QLineEdit *linea = qobject_cast<QLineEdit *>(control);
    if (!linea)
        if (auto *combo = qobject_cast<QComboBox *>(control))
            linea = combo->lineEdit();
    if (linea) {
        linea->selectAll();
        // A click that gave the focus places the cursor afterwards; select again then.
        QTimer::singleShot(0, linea, [linea] {
            // The focus may have moved on before this queued call runs; a field deleted meanwhile
            // cancels it.
            if (linea->hasFocus())
                linea->selectAll();
        });
        return;
    }
    if (auto *texto = qobject_cast<QTextEdit *>(control))
        texto->selectAll();
    else if (auto *plano = qobject_cast<QPlainTextEdit *>(control))
        plano->selectAll();
}

void CargarComboMeses(Combo *combo)
{
    static const char *const meses[] = {"Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
                                        "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};
    for (const char *m : meses)
        combo->AddItem(QString::fromLatin1(m));
    // Months count from 1 and entries from 0: March is 3, entry 2.
    combo->setListIndex(Hoy().month() - 1);
}

void CargarComboAnios(Combo *combo)
{
    for (int anio = 1900; anio <= 2079; ++anio)
        combo->AddItem(TextoStr(anio));
    // Each entry's position is its year less 1900: 2024 gives 124, and 2079 gives 179, the last.
    const int posicion = Hoy().year() - 1900;
    if (posicion >= 0 && posicion < combo->ListCount())
        combo->setListIndex(posicion);
}

} // namespace vrd
