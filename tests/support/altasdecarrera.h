#pragma once
// The rows the race tests type at either workstation, each opened as the
// clerk reaches it and filled up to the moment before its accept button:
// a point of care and a module of provider 52 from its record, provider 52
// found by name to join a network, a dose of a medicine in the medication
// editor. Each answers null when a window did not open or the typing did not
// take, so a race knows its side was not ready.
//
// Header only: its users link the providers' and the medication libraries.

#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/combo.h"
#include "core/ui/lista.h"
#include "core/ui/ventanaspornombre.h"
#include "providers/frmbuscarprestadorxred.h"
#include "providers/frmmodulosprestador.h"
#include "providers/frmprestadorbocas.h"
#include "providers/frmredabm.h"
#include "providers/frmredes.h"
#include "services/medication/editormedicacion.h"
#include "tests/support/registroprestador.h"
#include "tests/support/tablas.h"
#include "tests/support/ventanas.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QString>

namespace vrd::prueba {

// The window a click of boton left open, after its events ran.
template <class T>
T *AbiertaTras(QAbstractButton *boton)
{
    boton->click();
    Vaciar();
    return FormularioExistente<T>();
}

// The editor of a new row of provider 52, from its record's command nuevo.
template <class E>
E *HijoNuevoDel52(QPushButton *frmPrestadorABM::*nuevo)
{
    frmPrestadorABM *f = RegistroPrestador({.clave = 52, .prestadorId = 1});
    return f ? AbiertaTras<E>(f->*nuevo) : nullptr;
}

// A new point of care of provider 52 (UGL 1, door 1), from its record.
inline frmPrestadorBocas *BocaNuevaDel52(const QString &codigo, const QString &calle)
{
    auto *e = HijoNuevoDel52<frmPrestadorBocas>(&frmPrestadorABM::cmdNuevoBocas);
    if (e) {
        e->txtIdBoca->setText(codigo);
        ElegirDato(e->cboUGL, 1);
        e->txtCalle->setText(calle);
        e->txtPuerta->setText(QStringLiteral("1"));
    }
    return e;
}

// Module 11 chosen for provider 52, from its record.
inline frmModulosPrestador *ModuloNuevoDel52()
{
    auto *e = HijoNuevoDel52<frmModulosPrestador>(&frmPrestadorABM::cmdNuevoModulos);
    if (e)
        ElegirDato(e->cboModulo, 11);
    return e;
}

// The networks' list, opened from the menu.
inline frmRedes *ListaDeRedes()
{
    if (!AbrirVentana(QStringLiteral("frmRedes")))
        return nullptr;
    Vaciar();
    return FormularioExistente<frmRedes>();
}

// The networks' list with network red's row chosen.
inline frmRedes *ListaDeRedesEn(const QString &red)
{
    frmRedes *lista = ListaDeRedes();
    if (lista)
        Elegir(lista->flgPrestador, FilaDe(lista->flgPrestador, red));
    return lista;
}

// Provider 52 (ALVAREZ) found by its name and chosen to join network 7, from
// the network's record.
inline frmBuscarPrestadorxRed *MiembroNuevoDeLaRed7()
{
    frmRedes *lista = ListaDeRedesEn(QStringLiteral("7"));
    auto *red = lista ? AbiertaTras<frmRedABM>(lista->cmdEditar) : nullptr;
    auto *p = red ? AbiertaTras<frmBuscarPrestadorxRed>(red->CmdAsignar) : nullptr;
    if (!p)
        return nullptr;
    p->TxtNumero->setText(QStringLiteral("ALVAREZ"));
    p->OpNombre->click();
    p->OpTipoDoc->click();
    if (p->LstProfesional->ListCount() != 1)
        return nullptr;
    p->LstProfesional->setListIndex(0);
    return p;
}

// One ampoule of DIPIRONA 1 AMP given on fecha at hora, picked in the editor
// as the clerk picks it: the name searched, then the name and the
// presentation chosen from their lists. False when the presentation did not
// take.
inline bool DosisDeDipirona(EditorMedicacion &e, const QString &fecha, const QString &hora)
{
    e.CboNombre->setText(QStringLiteral("DIPIRONA"));
    e.CmdBusca_Click(2);
    e.CboNombre->hidePopup();
    for (int i = 0; i < e.CboNombre->ListCount(); ++i)
        if (e.CboNombre->List(i) == QLatin1String("DIPIRONA"))
            e.CboNombre->setListIndex(i);
    for (int i = 0; i < e.CboPresentacion->ListCount(); ++i)
        if (e.CboPresentacion->List(i) == QLatin1String("1 AMP"))
            e.CboPresentacion->setListIndex(i);
    e.TxtCantidad->setText(QStringLiteral("1"));
    e.txtFecha2->setText(fecha);
    e.txtHora->setText(hora);
    return e.CboPresentacion->Text() == QLatin1String("1 AMP");
}

} // namespace vrd::prueba
