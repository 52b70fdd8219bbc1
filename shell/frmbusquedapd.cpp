/*
 * Searches the catalogue of practices or that of diagnoses, as the action given to setAccion
 * decides, and lists code and description in a grid. The action may be set before or after the
 * window loads, since both setAccion and AlCargar lead to AplicarModo, which adapts the caption
 * and the module field. Buscar turns the filled criteria into one parameterised query on active
 * rows, joined by AND, then writes the rows and their count. An error during the search goes to
 * the form's error handler, which may ask for another try.
 */
#include "shell/frmbusquedapd.h"

#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/patronlike.h"
#include "core/ui/ajuste.h"
#include "core/ui/anchosgrilla.h"
#include "core/ui/cajatexto.h"
#include "core/ui/errorventana.h"
#include "core/ui/filtrotecla.h"
#include "core/ui/grilla.h"
#include "core/ui/medidas.h"
#include "core/ui/modelogrilla.h"
#include "core/ui/utilidades.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vrd {

namespace {
const QColor kFondoConFoco(255, 255, 192);

// Base is the palette role that text fields use for their background; the rest of the palette is
// kept.
void PintarFondo(QWidget *campo, const QColor &color)
{
    QPalette p = campo->palette();
    p.setColor(QPalette::Base, color);
    campo->setPalette(p);
}

} // namespace

FrmBusquedaPD::FrmBusquedaPD()
{
    // Provisional: AplicarModo sets the full caption when the window loads.
    setCaption(QStringLiteral("Busqueda de:"));
    // It has no Cerrar of its own: Esc is the keyboard's way out.
    setCerrarConEsc(true);

    fraOpciones = new QGroupBox(QStringLiteral("Opciones de Busqueda:"), this);
    lblCodigo = new QLabel(QStringLiteral("Codigo:"), fraOpciones);
    TxtCodigo = new CajaTexto(fraOpciones);
    Label2 = new QLabel(QStringLiteral("Modulo:"), fraOpciones);
    TxtModulo = new CajaTexto(fraOpciones);
    lblDescripcion = new QLabel(QStringLiteral("Descripción:"), fraOpciones);
    TxtDescripcion = new CajaTexto(fraOpciones);
    fraModoTexto = new QGroupBox(QStringLiteral("Opciones de Busqueda en modo Texto"), fraOpciones);
    Option1 = new QRadioButton(QStringLiteral("Comenzar desde el Principio"), fraModoTexto);
    Option2 = new QRadioButton(QStringLiteral("En cualquier parte del Texto"), fraModoTexto);
    Command1 = new QPushButton(QStringLiteral("&Buscar"), fraOpciones);
    // Enter in a criteria box searches (the boxes' key filter never sees it).
    setBotonPorDefecto(Command1);
    fraResultados = new QGroupBox(QStringLiteral("Resultados de la Busqueda:"), fraOpciones);
    flgPracticas = new Grilla(fraResultados);
    Label4 = new QLabel(fraResultados);

    // Only the outer frame's caption is bold.
    QFont negrita = fraOpciones->font();
    negrita.setBold(true);
    fraOpciones->setFont(negrita);
    QFont normal = negrita;
    normal.setBold(false);
    // A font set on the frame passes down to its children, so each direct child gets the normal
    // one back, and the widgets inside those inherit it from them. This has to come after the
    // children are created: one added later would turn out bold.
    for (QWidget *w : fraOpciones->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        w->setFont(normal);

    // The design's sizes as the least; larger where the desktop's font needs it.
    TxtCodigo->setMinimumWidth(Px(3465));
    TxtModulo->setMinimumWidth(Px(3315));
    flgPracticas->setMinimumWidth(Px(7935));
    // The rows the drawn window shows (more than the drawn grid: the frame
    // around it takes the window's height) stay in sight at every font size: the
    // window grows to them, and the grid takes what room the user gives it.
    FilasDeDiseno(flgPracticas, 2970);
    setEstirable(true);
    Command1->setMinimumSize(Px(1590), Px(390));

    auto *campos = new QGridLayout;
    campos->addWidget(lblCodigo, 0, 0);
    campos->addWidget(TxtCodigo, 0, 1);
    campos->addWidget(Label2, 0, 2);
    campos->addWidget(TxtModulo, 0, 3);
    campos->addWidget(lblDescripcion, 1, 0);
    campos->addWidget(TxtDescripcion, 1, 1, 1, 3);
    campos->setColumnStretch(1, 1);
    campos->setColumnStretch(3, 1);
    auto *opciones = new QHBoxLayout(fraModoTexto);
    opciones->addWidget(Option1);
    opciones->addSpacing(Px(600));
    opciones->addWidget(Option2);
    opciones->addStretch(1);
    auto *buscar = new QHBoxLayout;
    buscar->addStretch(1);
    buscar->addWidget(Command1);
    auto *resultados = new QVBoxLayout(fraResultados);
    resultados->addWidget(flgPracticas, 1);
    resultados->addWidget(Label4);
    auto *dentro = new QVBoxLayout(fraOpciones);
    dentro->addLayout(campos);
    dentro->addWidget(fraModoTexto);
    dentro->addLayout(buscar);
    dentro->addWidget(fraResultados, 1);
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(Px(75), Px(75), Px(75), Px(75));
    capa->addWidget(fraOpciones);

    // The handlers capture t by value, because the loop variable no longer exists when the signals
    // arrive.
    for (CajaTexto *t : {TxtCodigo, TxtModulo, TxtDescripcion}) {
        FiltrarTecla(t, kTeclaAlfanumerica);
        connect(t, &CajaTexto::GotFocus, this, [t] { PintarFondo(t, kFondoConFoco); });
        connect(t, &CajaTexto::LostFocus, this, [t] { PintarFondo(t, Qt::white); });
    }
    connect(Command1, &QPushButton::clicked, this, [this] { Buscar(); });
}

// Before loading, the action is only stored and AlCargar applies it; on a loaded window the change
// shows at once.
void FrmBusquedaPD::setAccion(const QString &accion)
{
    m_accion = accion;
    if (Cargada())
        AplicarModo();
}

// The module field is shown for practices only, as Buscar filters by module only in that mode.
void FrmBusquedaPD::AplicarModo()
{
    const bool practica = ModoPractica();
    setCaption(practica ? QStringLiteral("Busqueda de Practicas") : QStringLiteral("Busqueda de Diagnosticos"));
    TxtModulo->setVisible(practica);
    Label2->setVisible(practica);
}

void FrmBusquedaPD::AlCargar()
{
    AplicarModo();
    // Both options share a parent, so checking this one unchecks the other. Buscar looks only at
    // Option1 and takes its being off as a search anywhere in the text.
    Option2->setChecked(true);
    PasoVentana(this, [this] {
        ArmarEncabezadoGrilla(QStringLiteral("Codigo,Descripcion"), QStringLiteral("900,7000"), flgPracticas);
    });
    // The window may be closed by the time the grid step ends, and then it must not be laid out or
    // moved.
    if (Cerrada())
        return;
    DisenoSegunContenido(this);
    Dimensionar(8580, 4560);
    Mover(0, 0);
}

// At least one criterion is required, so an empty form does not list the whole catalogue. The
// texts are read once, before the loop, and a retry therefore searches for the same ones.
void FrmBusquedaPD::Buscar()
{
    const QString codigo = TxtCodigo->text();
    const QString descripcion = TxtDescripcion->text();
    const QString modulo = TxtModulo->text();
    if (codigo.isEmpty() && descripcion.isEmpty() && modulo.isEmpty()) {
        MsgBox(QStringLiteral("Por favor complete algun campo semiobligatorio."), vbOKOnly | vbInformation);
        TxtCodigo->setFocus(Qt::OtherFocusReason);
        return;
    }
    Activar();
    // Goes round again only when the error handler answers kReintentar. Each round opens its own
    // connection and builds the query from nothing, so conditions and parameters do not pile up.
    for (;;) {
        try {
            auto conexion = AbrirConexion();
            ArmarEncabezadoGrilla(QStringLiteral("Codigo,Descripcion"), QStringLiteral("900,7000"), flgPracticas);
            const bool desdeInicio = Option1->isChecked();
            Prestacion p;
            p.conConexion = conexion.get();
            // What was typed in a field, matched literally from the beginning or anywhere.
            auto filtrar = [&](const char *columna, const QString &texto) {
                if (texto.isEmpty())
                    return;
                // The clause and its value are added together, which keeps the parameters in the
                // order of the condition. With only the code 12 typed and Option1 on, one clause
                // is added, with PatronComienzo of 12 as its value.
                p.strCondicion += QStringLiteral(" and ") + CondicionLike(QLatin1String(columna));
                p.parametros << (desdeInicio ? PatronComienzo(texto) : PatronContiene(texto));
            };
            bool ningunModulo = false;
            if (ModoPractica()) {
                p.strTabla = QStringLiteral("PRACTICA AS P");
                p.strCamposTabla = QStringLiteral("P.vch_codprestacion, p.vch_descripprestacion");
                // The condition must be set before filtrar is called, since filtrar appends to it
                // and a later assignment would drop those clauses.
                p.strCondicion = QStringLiteral("P.ni_activo='1'");
                filtrar("p.vch_codprestacion", codigo);
                filtrar("p.vch_descripprestacion", descripcion);
                if (!modulo.isEmpty()) {
                    // The module is a number; any other text names no module.
                    bool numero = false;
                    // Text such as 12 gives id 12; 12a leaves numero false, so ningunModulo is set
                    // and the query is not run at all.
                    const qlonglong id = modulo.trimmed().toLongLong(&numero);
                    ningunModulo = !numero;
                    // The join is made only when a module is given. Without the module condition,
                    // a practice related to several modules would be listed once for each.
                    p.strTabla = QStringLiteral("PRACTICA AS P left join REL_PRACTICASXMODULO as M on "
                                                "p.vch_codprestacion=m.vch_codprestacion");
                    // A practice with no related module has NULL here and fails the comparison, so
                    // the left join ends up giving only the practices of that module. Its value
                    // goes last in the parameters, as its placeholder does in the condition.
                    p.strCondicion += QStringLiteral(" and M.id_modulo_nomen=?");
                    p.parametros << id;
                }
            } else {
                p.strTabla = QStringLiteral("DIAGNOSTICO AS D");
                // Both modes select code first and description second, the order in which the fill
                // loop and the grid's headings take them.
                p.strCamposTabla = QStringLiteral("D.vch_coddiagnostico, D.vch_descripdiagnostico");
                p.strCondicion = QStringLiteral("D.ni_activo='1'");
                filtrar("vch_coddiagnostico", codigo);
                filtrar("vch_descripdiagnostico", descripcion);
            }
            if (!ningunModulo) {
                if (!p.Seleccion())
                    return;
                // Filled in one pass with the view held back: a whole catalogue
                // shows at once.
                const auto &filas = p.regCampos->Filas();
                flgPracticas->setRedraw(false);
                // Row 0 holds the headings, so result i goes to grid row i + 1, and an empty
                // result leaves just the headings.
                flgPracticas->setRows(int(filas.size()) + 1);
                // Each row written as one block of its two texts.
                for (int i = 0; i < filas.size(); ++i) {
                    TextosFila textos;
                    for (int c = 0; c < 2; ++c) {
                        const QVariant &v = filas[i][c];
                        // A null code or description is shown as 0.
                        textos.Agregar(v.isNull() ? QStringLiteral("0") : Valor(v).Texto());
                    }
                    flgPracticas->setTextosFila(i + 1, std::move(textos));
                }
                flgPracticas->setColAlignment(0, Grilla::flexAlignLeftCenter);
                flgPracticas->setColAlignment(1, Grilla::flexAlignLeftCenter);
                flgPracticas->setRedraw(true);
            }
            // The heading row is not counted: 13 grid rows are 12 results. When the module was not
            // a number, this counts the grid as ArmarEncabezadoGrilla left it.
            Label4->setText(QStringLiteral("Cantidad de Resultados: ") + QString::number(flgPracticas->Rows() - 1));
            return;
        } catch (const ErrorVrd &e) {
            // The error may have come while redrawing was off, and the grid would then stay
            // frozen. The count is cleared too, so that one from an earlier search does not
            // remain.
            flgPracticas->setRedraw(true);
            Label4->clear();
            if (ManejarErrorFormulario(this, e) != kReintentar)
                return;
        }
    }
}

} // namespace vrd
