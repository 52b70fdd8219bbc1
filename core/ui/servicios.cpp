/*
 * Sends each request for a date, a file, a folder or a program to the function installed for it,
 * or to a Qt fallback when none is. The installed functions live in statics shared by the whole
 * program, and installing hands back the previous one, so a caller can put it back later. A date
 * field's request passes through ElegirFechaEn to ElegirFecha, which keeps the opening day in a
 * shared place because the picker itself takes no arguments.
 */
#include "core/ui/servicios.h"

#include "core/conexion.h"
#include "core/ui/cajamascara.h"
#include "core/validadores.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLocale>
#include <QProcess>
#include <QVBoxLayout>
#include <utility>

namespace vrd {

namespace {
SelectorFecha &Selector()
{
    // Built at first use, so installing works however early it is called.
    static SelectorFecha s;
    return s;
}
DialogoArchivo &Archivo()
{
    static DialogoArchivo d;
    return d;
}
DialogoCarpeta &Carpeta()
{
    static DialogoCarpeta d;
    return d;
}
LanzadorProgramas &Lanzador()
{
    static LanzadorProgramas l;
    return l;
}
QDate &DiaInicial()
{
    static QDate d;
    return d;
}

// Stand-in used until the shell installs its own picker.
std::optional<QDate> CalendarioSimple()
{
    QDialog dialogo(QApplication::activeWindow());
    dialogo.setWindowTitle(QStringLiteral("Fecha"));
    auto *calendario = new QCalendarWidget(&dialogo);
    calendario->setLocale(QLocale(QLocale::Spanish));
    // An invalid day leaves the calendar on its own choice, today.
    if (DiaInicial().isValid())
        calendario->setSelectedDate(DiaInicial());
    auto *botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialogo);
    auto *capa = new QVBoxLayout(&dialogo);
    capa->addWidget(calendario);
    capa->addWidget(botones);
    QObject::connect(botones, &QDialogButtonBox::accepted, &dialogo, &QDialog::accept);
    QObject::connect(botones, &QDialogButtonBox::rejected, &dialogo, &QDialog::reject);
    // A double click or Enter on a day accepts it without the OK button.
    QObject::connect(calendario, &QCalendarWidget::activated, &dialogo, &QDialog::accept);
    if (dialogo.exec() == QDialog::Accepted)
        return calendario->selectedDate();
    return std::nullopt;
}
} // namespace

SelectorFecha InstalarSelectorFecha(SelectorFecha selector)
{
    // The moved-from function is left unspecified, so the next line must give it a value before
    // anything reads it.
    SelectorFecha anterior = std::move(Selector());
    Selector() = std::move(selector);
    return anterior;
}

std::optional<QDate> ElegirFecha(const QDate &inicial)
{
    // Held while this picker runs, and given back for an outer one.
    const QDate antes = std::exchange(DiaInicial(), inicial);
    // Put back by a destructor, so it also happens when the picker throws. If a picker opened on 3
    // May runs another on 9 June, DiaInicial reads 9 June inside the inner one and 3 May again
    // after it.
    struct Restaurar {
        QDate dia;
        ~Restaurar() { DiaInicial() = dia; }
    } restaurar{antes};
    return Selector() ? Selector()() : CalendarioSimple();
}

QDate DiaInicialDelSelector()
{
    return DiaInicial();
}

QDate FechaDeTexto(const QString &texto)
{
    const QString t = texto.trimmed();
    // Text that fails the check never reaches LeerFechaHora; the caller gets an invalid date
    // instead.
    if (t.isEmpty() || !ValidarFecha(t))
        return QDate();
    return LeerFechaHora(t).date();
}

bool ElegirFechaEn(CajaMascara *caja)
{
    // An empty or null box gives an invalid date, so the picker opens on today. With a null box
    // the picker still runs, and the answer tells only whether a day was accepted.
    const std::optional<QDate> elegida = ElegirFecha(caja && !caja->Vacia() ? FechaDeTexto(caja->Text()) : QDate());
    if (!caja)
        return elegida.has_value();
    if (elegida)
        caja->setText(TextoFecha(*elegida));
    // Done after a cancel too, so the clerk returns to the field either way.
    if (caja->isEnabled())
        caja->setFocus(Qt::OtherFocusReason);
    return elegida.has_value();
}

DialogoArchivo InstalarDialogoArchivo(DialogoArchivo dialogo)
{
    DialogoArchivo anterior = std::move(Archivo());
    Archivo() = std::move(dialogo);
    return anterior;
}

QString ElegirArchivo(QWidget *padre, const QString &titulo, const QString &carpeta, const QString &filtro)
{
    if (Archivo())
        return Archivo()(padre, titulo, carpeta, filtro);
    return QFileDialog::getOpenFileName(padre, titulo, carpeta, filtro);
}

DialogoCarpeta InstalarDialogoCarpeta(DialogoCarpeta dialogo)
{
    DialogoCarpeta anterior = std::move(Carpeta());
    Carpeta() = std::move(dialogo);
    return anterior;
}

QString ElegirCarpeta(QWidget *padre, const QString &titulo, const QString &carpeta)
{
    if (Carpeta())
        return Carpeta()(padre, titulo, carpeta);
    return QFileDialog::getExistingDirectory(padre, titulo, carpeta);
}

LanzadorProgramas InstalarLanzadorProgramas(LanzadorProgramas lanzador)
{
    LanzadorProgramas anterior = std::move(Lanzador());
    Lanzador() = std::move(lanzador);
    return anterior;
}

bool EjecutarPrograma(const PedidoPrograma &pedido)
{
    // The launcher receives the whole request, estado included; the fallback below is given only
    // program, arguments and folder.
    if (Lanzador())
        return Lanzador()(pedido);
    // A desktop program opens its own window; the requested window state is a
    // hint that the window manager may ignore.
    return QProcess::startDetached(pedido.programa, pedido.argumentos, pedido.carpeta);
}

} // namespace vrd
