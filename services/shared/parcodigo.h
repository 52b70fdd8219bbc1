#pragma once
// A catalogue row picked through a pair of editable lists, code and
// description, kept on one position, with a search button beside each: button
// 0 lists the rows whose code begins with the typed code, button 1 the rows
// whose description holds the typed text anywhere. The code list's item data
// is the row's numeric id (ni_coddiagno, ni_codpresta). Every detail editor
// and the transfer window take one or two pairs, each with its own settings:
//
//   ConfigParCodigo c;
//   c.fuente.tablas = "DIAGNOSTICO";
//   c.fuente.campos = "vch_coddiagnostico, vch_descripdiagnostico, ni_coddiagno";  // code, text, id
//   c.fuente.columnaCodigo = "vch_coddiagnostico";
//   c.fuente.columnaDescripcion = "vch_descripdiagnostico";
//   c.catalogo = {"DIAGNOSTICO", "vch_coddiagnostico", "vch_descripdiagnostico", "ni_coddiagno"};
//   m_par = new ParCodigo(this, cboCodigo, CboDescripcion, CmdBusca0, CmdBusca1, c);
//   m_par->cadenaConexion = [this] { return strConexion; };
//
// The typed text is matched literally (LIKE with core's Literal, bound), so
// "%", "_" and quotes are plain characters. A search fills both lists in one
// pass from a model. A search that finds nothing the window offers, while the
// catalogue table holds what was typed, says so in a box and keeps the typed
// text (a window that offers part of its catalogue words it in Oferta); one
// that the catalogue does not hold either empties both lists. The catalogue check (ValidarCodigo) answers whether the
// texts shown name a catalogue row and which one; IdParaGuardar then gives the
// id to write: the chosen entry's item data when the texts are that entry's,
// else the checked row's id or nothing, as the settings say.

#include <QAbstractButton>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

class QToolButton;
class QWidget;

namespace vrd {

class Combo;
class Conexion;
class Recordset;

// Where a search reads: three fields, code, description and id, in that order.
struct FuenteCatalogo {
    QString tablas;             // FROM text, joins allowed
    QString campos;             // "code, description, id"
    QString columnaCodigo;      // searched by prefix (button 0)
    QString columnaDescripcion; // searched anywhere (button 1)
    QString condicion;          // a fixed filter, "" none
    QVariantList parametros;    // the values of the "?" of tablas, then of condicion
    bool todas = false;         // every row, whatever was typed: no search condition
    QString orden;
};

// The catalogue table that the check reads.
struct CatalogoVerificacion {
    QString tabla;
    QString columnaCodigo;
    QString columnaDescripcion;
    QString columnaId;
    QString condicion; // a fixed filter, "" none
    QVariantList parametros;
};

// How a window words the part of its catalogue that it offers, for the box of
// a search that found none of it: "El código X no está entre " + ofrecidos +
// "." and, on a line of its own, origen (where the offered rows come from,
// what to change to have the code offered), when given.
struct OfertaCatalogo {
    QString ofrecidos;
    QString origen;
};

struct ConfigParCodigo;
// A pair over one catalogue table: its search and its check read the same
// code, description and id columns.
ConfigParCodigo ParDeCatalogo(const QString &tabla, const QString &codigo, const QString &descripcion,
                              const QString &id);
// Any diagnosis of the catalogue, by code or description.
ConfigParCodigo ParCatalogoDiagnosticos();

struct ConfigParCodigo {
    FuenteCatalogo fuente;
    // When the source depends on the moment (the mode, a modality): asked at
    // every search in place of fuente.
    std::function<FuenteCatalogo()> Fuente;
    CatalogoVerificacion catalogo;
    // The check: code and description name one row, or the code alone does.
    bool verificaDescripcion = true;
    // A code typed (or changed) without picking an entry: true takes the id
    // of the row the check found; false refuses it (IdParaGuardar answers nothing).
    bool idDelCatalogo = true;
    // The description list shows each entry as its code, a blank and its
    // description; the search by description and the check read the
    // description alone (Descripcion()).
    bool codigoEnDescripcion = false;
    // Which list drops down after a search.
    enum class Despliegue { Ninguna, Descripcion, Buscada };
    Despliegue despliegue = Despliegue::Descripcion;
    // The entry chosen after a fill: 0 the first, -1 none.
    int eleccionTrasLlenar = 0;
    // Only a search with a single hit chooses it (eleccionTrasLlenar otherwise).
    bool eleccionSoloUnica = false;
    QString objeto; // the object name that failures report
    // The part of the catalogue the window offers, asked when a search finds
    // nothing (it may depend on the moment: a mode, a modality). Without it
    // the box speaks of what the window offers.
    std::function<OfertaCatalogo()> Oferta;
};

// The answer of the catalogue check.
struct VerificacionCodigo {
    bool existe = false;         // a row matches
    bool fallo = false;          // the read failed (reported)
    qint32 id = 0;               // the matching row's id
    QString codigo, descripcion; // the texts checked
};

class ParCodigo : public QObject {
    Q_OBJECT
public:
    // The two lists are made editable; any of the buttons may be null.
    ParCodigo(QWidget *ventana, Combo *codigo, Combo *descripcion, QAbstractButton *buscaCodigo,
              QAbstractButton *buscaDescripcion, ConfigParCodigo config);

    // Makes a search button with the magnifier picture and its tooltip.
    static QToolButton *CrearBotonBusqueda(QWidget *padre, const QString &nombre);

    std::function<QString()> cadenaConexion;
    // After a search whose read failed (already reported): the window clears
    // what it clears. Without it both lists are emptied.
    std::function<void()> AlFallarBusqueda;

    // The search of button indice (0 by code, 1 by description); false when
    // its read failed.
    bool ArmarCombo(int indice);
    // Fills both lists from a result of three fields (code, description, id)
    // in one pass; the number of rows.
    int Llenar(const Recordset &filas);
    // Empties both lists and their texts.
    void Vaciar();
    // The lookup of an edit or a copy: searches by the code as a prefix and
    // chooses the entry equal to it (the one with that id too, when given),
    // never a longer code that the server returned first. False when the
    // read failed; without such an entry the code stays typed, nothing chosen.
    bool MostrarCodigo(const QString &codigo, std::optional<qint32> id = std::nullopt);

    // The catalogue check on a connection of its own (or the one given).
    VerificacionCodigo ValidarCodigo(Conexion *conexion = nullptr) const;
    // The id to write for a check that found a row: the chosen entry's item
    // data when the texts shown are that entry's, else the checked row's id
    // when the settings take it, else nothing (refused).
    std::optional<qint32> IdParaGuardar(const VerificacionCodigo &verificacion) const;

    QString Codigo() const;
    // The description shown, without the code where the list shows it.
    QString Descripcion() const;
    // The search beside one of the two boxes, or nullptr.
    QAbstractButton *BotonBusqueda(const QWidget *caja) const;
    Combo *cboCodigo() const { return m_codigo; }
    Combo *cboDescripcion() const { return m_descripcion; }
    const ConfigParCodigo &config() const { return m_config; }
    void setConfig(ConfigParCodigo config) { m_config = std::move(config); }

private:
    void Acoplar(Combo *desde, Combo *hacia);
    // A search of button indice that found nothing the window offers: the
    // earlier entries go; the typed texts stay, with a box that says so, when
    // the catalogue holds what was typed, or when that could not be read
    // (the failure was reported).
    void SinHallazgo(int indice, const QString &buscado);
    // Whether the catalogue table holds what search indice looked for: its
    // row count, -1 when the read failed (reported).
    qint32 EnElCatalogo(int indice, const QString &buscado) const;

    QPointer<QWidget> m_ventana;
    Combo *m_codigo;
    Combo *m_descripcion;
    QPointer<QAbstractButton> m_busca[2];
    ConfigParCodigo m_config;
    bool m_acoplando = false;
    bool m_mostrando = false; // a stored row's code shown: no search the user made
};

} // namespace vrd
