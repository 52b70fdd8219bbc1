/*
 * Copies seven cells of a chosen grid row into the beneficiary block of another window, guided by
 * a table of per-window rules. ReglaEstandar builds a rule, RegistrarTraspaso stores it in one
 * shared list, and TraspasarAfiliado looks it up by window name and origin before it touches the
 * target. The hand-over then keeps a fixed order: read the cells, find and load the window, reset
 * a stored record, fill and lock the controls, run the closing step, show the window. Early exits
 * come back as a ResultadoTraspaso, while a missing control is thrown as ErrorVrd.
 */
#include "beneficiaries/copiaafiliado.h"

#include "core/errores.h"
#include "core/mensajes.h"
#include "core/ui/cajamascara.h"
#include "core/ui/combo.h"
#include "core/ui/grilla.h"
#include "core/ui/ventanamdi.h"
#include "core/ui/ventanaspornombre.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QList>
#include <QMdiSubWindow>

namespace vrd {

namespace {
QList<ReglaTraspaso> &Reglas()
{
    // Built on the first call, so a row registered during start-up finds the list ready whatever
    // the order of initialization.
    static QList<ReglaTraspaso> r;
    return r;
}

// The run-time error of an object that a step needs and does not find.
constexpr qint32 kObjetoRequerido = 424;

bool MismoNombre(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A control of the block; a window without it cannot take a beneficiary.
template <class T>
T *Control(VentanaMdi &v, const QString &nombre)
{
    // Both the type and the object name must match: a control with the right name but another
    // class counts as missing.
    T *c = v.findChild<T *>(nombre);
    if (!c)
        throw ErrorVrd{kObjetoRequerido,
                       QStringLiteral("La ventana %1 no tiene el control %2").arg(v.objectName(), nombre)};
    return c;
}

void Elegir(QComboBox *combo, int indice)
{
    if (auto *c = qobject_cast<Combo *>(combo))
        c->setListIndex(indice);
    else
        combo->setCurrentIndex(indice);
}

QDate FechaDiaPrimero(const QString &texto)
{
    // The formats are tried in order and the first valid reading wins: "5/3/1980" fails
    // "dd/MM/yyyy" and is read by "d/M/yyyy" as 5 March. An impossible day such as 31/02/1980 fits
    // none and gives the invalid date.
    const QString t = texto.trimmed();
    for (const char *formato : {"dd/MM/yyyy", "d/M/yyyy", "dd/MM/yy", "d/M/yy"}) {
        const QDate d = QDate::fromString(t, QLatin1String(formato));
        if (d.isValid())
            return d;
    }
    return {};
}
} // namespace

// Names are compared with their exact case here, while the look-ups in the table ignore case.
ReglaTraspaso ReglaEstandar(const QString &ventana, OrigenTraspaso origen)
{
    using R = ReglaTraspaso;
    R r;
    r.ventana = ventana;
    r.origen = origen;
    if (ventana == QLatin1String("frmPrestacionesAmbulatorioABM")) {
        r.tipoDocRecortado = true;
        r.busca = R::Busca::Habilitar;
    } else if (ventana == QLatin1String("frmPrestacionesInternacionABM")) {
        // Only BusquedaGeneral takes this branch; Lista and Ambos both get the sex and date
        // reading below.
        if (origen == OrigenTraspaso::BusquedaGeneral) {
            r.mensaje = R::Mensaje::Ninguno;
            r.tipoDocRecortado = true;
        } else {
            r.sexo = R::Sexo::Minuscula;
            r.fecha = R::Fecha::Formateada;
        }
    } else if (ventana == QLatin1String("frmPsiquiatriaAmbulatorioABM")) {
        r.mensaje = R::Mensaje::B;
        r.sexo = R::Sexo::MayusculaRecortada;
        r.fecha = R::Fecha::SoloFecha;
    } else if (ventana == QLatin1String("frmTraslado")) {
        r.busca = R::Busca::Bloquear;
        r.asegurarItemsSexo = true;
        r.AlCerrar = CierreTrasladoOtra;
    }
    return r;
}

void RegistrarTraspaso(const ReglaTraspaso &regla)
{
    auto &r = Reglas();
    // Replacing in place keeps at most one row per name and origin. A row for Ambos does not
    // replace one for Lista; both stay, and BuscarTraspaso chooses between them.
    for (auto &existente : r)
        if (MismoNombre(existente.ventana, regla.ventana) && existente.origen == regla.origen) {
            existente = regla;
            return;
        }
    r.append(regla);
}

void QuitarTraspaso(const QString &ventana)
{
    Reglas().removeIf([&](const ReglaTraspaso &r) { return MismoNombre(r.ventana, ventana); });
}

// The pointer leads into the shared list, so it holds only until a row is registered or removed;
// copy the rule before running anything that may do so.
const ReglaTraspaso *BuscarTraspaso(const QString &ventana, OrigenTraspaso origen)
{
    // A row for the exact origin wins wherever it stands in the list, and one for Ambos is only
    // the fallback. With rows for Ambos and Lista, asking for Lista gives the second and
    // BusquedaGeneral the first.
    const ReglaTraspaso *ambos = nullptr;
    for (const auto &r : Reglas()) {
        if (!MismoNombre(r.ventana, ventana))
            continue;
        if (r.origen == origen)
            return &r;
        if (r.origen == OrigenTraspaso::Ambos)
            ambos = &r;
    }
    return ambos;
}

void CierreTrasladoOtra(VentanaMdi &ventana, bool mostrabaRegistro)
{
    const QString otra = QStringLiteral("OTRA");
    // Read before strAccion is overwritten below. From "Editar" with no stored record shown,
    // Accion becomes "Editar" and strAccion "OTRA".
    const QString modo = ventana.property("strAccion").toString();
    if (mostrabaRegistro)
        ventana.setProperty("Accion", QStringLiteral("Nuevo"));
    else if (modo != otra)
        ventana.setProperty("Accion", modo);
    // Already "OTRA": an earlier hand-over kept the mode; it stays.
    ventana.setProperty("strAccion", otra);
}

VentanaMdi *VentanaAbiertaPorNombre(const QString &nombre)
{
    // Without this, an empty name would match a window that has no object name.
    if (nombre.isEmpty())
        return nullptr;
    for (VentanaMdi *v : VentanasAbiertas()) {
        QString clase = QString::fromLatin1(v->metaObject()->className());
        // Drops the namespace: in "vrd::frmTraslado" the last colon is at 4, so the name starts at
        // 5. Without a colon, -1 + 1 keeps it whole.
        clase = clase.mid(clase.lastIndexOf(QLatin1Char(':')) + 1);
        if (MismoNombre(v->objectName(), nombre) || MismoNombre(clase, nombre))
            return v;
    }
    return nullptr;
}

void HabilitarVentana(QWidget *ventana, bool habilitada)
{
    if (!ventana)
        return;
    ventana->setEnabled(habilitada);
    // In Qt a child of a disabled parent stays disabled, so the frame must change together with
    // the window.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(ventana->parentWidget()))
        sub->setEnabled(habilitada);
}

ResultadoTraspaso TraspasarAfiliado(Grilla *grilla, OrigenTraspaso origen, const QString &ventana)
{
    using R = ReglaTraspaso;
    const ReglaTraspaso *encontrada = BuscarTraspaso(ventana, origen);
    if (!encontrada || !grilla)
        return ResultadoTraspaso::SinDestino;
    const ReglaTraspaso regla = *encontrada; // the target's steps may register rows

    // Rows count as chosen from 1 up. With Mensaje::Ninguno the call ends without a box.
    if (grilla->Row() <= 0) {
        if (regla.mensaje == R::Mensaje::A)
            MsgBox(QStringLiteral("Debe seleccionar un item de la lista"), vbOKOnly);
        else if (regla.mensaje == R::Mensaje::B)
            MsgBox(QStringLiteral("Debe seleccionar un item de la lista"), vbOKOnly | vbInformation);
        return ResultadoTraspaso::SinFila;
    }
    // The row is read before the target's steps run: they may refill lists.
    const int fila = grilla->Row();
    QStringList celdas;
    for (int c = 0; c <= 6; ++c)
        celdas << grilla->TextMatrix(fila, c);

    VentanaMdi *v = VentanaPorNombre(ventana);
    if (!v)
        return ResultadoTraspaso::SinDestino;
    // A window with one of its editors open over it is never reset under that
    // editor, which writes onto the record the window showed: the editor comes
    // forward instead. The search the window opened itself is the source here.
    if (v->Cargada() && !v->Cerrada()) {
        // Climbs from the grid to the window that holds it. If there is none, fuente stays null
        // and no window is exempted below.
        VentanaMdi *fuente = nullptr;
        for (QWidget *w = grilla; w && !fuente; w = w->parentWidget())
            fuente = qobject_cast<VentanaMdi *>(w);
        for (VentanaMdi *encima : VentanasAbiertas())
            if (encima != v && encima != fuente && encima->Llamador() == v) {
                encima->Activar();
                return ResultadoTraspaso::Ocupado;
            }
    }
    if (!v->Cargar())
        return ResultadoTraspaso::Cerrado;
    // Asked before Nuevo runs, because those steps may change the answer, and AlCerrar still needs
    // it at the end.
    const bool mostrabaRegistro = regla.MuestraRegistro && regla.MuestraRegistro(*v);
    if (mostrabaRegistro && regla.Nuevo) {
        regla.Nuevo(*v);
        if (v->Cerrada())
            return ResultadoTraspaso::Cerrado;
    }

    // All nine controls are looked up before the first is written, so a missing one throws with no
    // cell copied.
    auto *beneficio = Control<QLineEdit>(*v, bloque::Beneficio);
    auto *parentesco = Control<QLineEdit>(*v, bloque::Parentesco);
    auto *sexo = Control<QComboBox>(*v, bloque::Sexo);
    auto *fecha = Control<CajaMascara>(*v, bloque::Fecha);
    auto *apeNom = Control<QLineEdit>(*v, bloque::ApeNom);
    auto *tipoDoc = Control<QComboBox>(*v, bloque::TipoDoc);
    auto *nroDoc = Control<QLineEdit>(*v, bloque::NroDoc);
    auto *imagen = Control<QWidget>(*v, bloque::ImagenFecha);
    auto *busca = Control<QWidget>(*v, bloque::Busca);

    // Disabled explicitly before the window is enabled: enabling a parent does not undo a child's
    // own lock.
    if (regla.busca == R::Busca::Bloquear)
        busca->setEnabled(false);
    HabilitarVentana(v);

    beneficio->setText(celdas[0]);
    beneficio->setEnabled(false);
    parentesco->setText(celdas[1]);
    parentesco->setEnabled(false);

    // The choice below goes by position, so "F" must be item 0 and "M" item 1.
    if (regla.asegurarItemsSexo &&
        !(sexo->count() == 2 && sexo->itemText(0) == QLatin1String("F") && sexo->itemText(1) == QLatin1String("M"))) {
        // Held once: repeated hand-overs never grow the list.
        if (auto *c = qobject_cast<Combo *>(sexo)) {
            c->Clear();
            c->AddItem(QStringLiteral("F"));
            c->AddItem(QStringLiteral("M"));
        } else {
            sexo->clear();
            sexo->addItems({QStringLiteral("F"), QStringLiteral("M")});
        }
    }
    const QString s = celdas[2];
    // Whatever does not match, an empty cell included, selects item 1. The cell " f " counts as
    // "F" under MayusculaRecortada but not under Minuscula, which does not trim.
    bool femenino = false;
    switch (regla.sexo) {
    case R::Sexo::Exacto: femenino = s == QLatin1String("F"); break;
    case R::Sexo::Minuscula: femenino = s.toLower() == QLatin1String("f"); break;
    case R::Sexo::MayusculaRecortada: femenino = s.toUpper().trimmed() == QLatin1String("F"); break;
    }
    Elegir(sexo, femenino ? 0 : 1);
    sexo->setEnabled(false);

    const QString f = celdas[3];
    if (f.isEmpty()) {
        fecha->Limpiar();
    } else {
        switch (regla.fecha) {
        case R::Fecha::Texto: fecha->setText(f); break;
        case R::Fecha::Formateada: {
            const QDate d = FechaDiaPrimero(f);
            // "5/3/1980" is written as "05/03/1980"; text that is no date goes in unchanged.
            fecha->setText(d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : f);
            break;
        }
        case R::Fecha::SoloFecha:
            if (FechaDiaPrimero(f).isValid())
                fecha->setText(f);
            else
                fecha->Limpiar();
            break;
        }
    }
    fecha->setEnabled(false);

    apeNom->setText(celdas[4]);
    apeNom->setEnabled(false);

    // Items are compared whole, so a cell padded with blanks finds its unpadded item only when the
    // rule trims.
    const QString tipo = regla.tipoDocRecortado ? celdas[5].trimmed() : celdas[5];
    for (int i = 0; i < tipoDoc->count(); ++i)
        if (tipoDoc->itemText(i) == tipo) {
            Elegir(tipoDoc, i);
            break;
        }
    tipoDoc->setEnabled(false);

    nroDoc->setText(celdas[6]);
    nroDoc->setEnabled(false);
    grilla->setCol(6);

    imagen->setEnabled(false);
    if (regla.busca == R::Busca::Habilitar)
        busca->setEnabled(true);
    if (regla.AlCerrar)
        regla.AlCerrar(*v, mostrabaRegistro);

    // Show can fail or the window can close itself while showing, so both are tested before it is
    // activated.
    if (!v->Show() || v->Cerrada())
        return ResultadoTraspaso::Cerrado;
    v->Activar();
    // The keys go to a field: the block's search button, or the field after
    // the block when the hand-over locked it.
    v->EnfocarCampo(busca);
    return ResultadoTraspaso::Copiado;
}

} // namespace vrd
