#pragma once
// What the provider's beneficiary list and the general beneficiary search share:
// the criteria, the page-then-count search over the active beneficiaries with
// their benefit and person, the paging buttons with the status line, and the
// grid fill. Each window configures only where it differs (Config).
//
// Everything typed reaches the statement as a bound value; LIKE patterns match
// what was typed literally. A search always starts at the first match; an empty
// or unusable page size counts as 50 and is put back in its box.

#include "core/errores.h"
#include "core/lecturapaginada.h"
#include "core/ui/ventanamdi.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QBoxLayout;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace vrd {

class CajaTexto;
class Combo;
class Grilla;
class AgregadorFilas;
class Prestacion;

// The criteria of a search, as the boxes hold them.
struct CriteriosAfiliado {
    QString beneficio;      // from the start
    QString parentesco;     // exact
    QString tipoDocumento;  // exact
    QString nroDocumento;   // anywhere, or the exact number (DocumentoExacto)
    QString apellidoNombre; // anywhere, or from the start (NombreDesdeInicio)
    bool soloPrestador = false;
};

// The statement parts of a search: the join, the condition with its values.
struct ConsultaAfiliados {
    QString tabla;
    QString condicion;
    QVariantList parametros;
    bool vacia = true;          // no criterion given
    bool clavesPrimero = false; // the page finds its keys before it reads its rows
    // A fragment looked for anywhere: the walk along the beneficiaries in
    // benefit order that reads a page of a broad fragment (empty otherwise).
    QString tablaRecorrido;
    QString condicionRecorrido;
    // The longest walk tried, as a multiple of BusquedaAfiliados::filasRecorrido:
    // set by the narrow index the walk spares.
    int alcanceRecorrido = 0;
};

// The join over AFILIADO, BENEFICIO and PERSONA and the condition of the
// criteria; the general search compares the name from the start and the
// document as a number (a text that is no number matches nothing).
ConsultaAfiliados ArmarConsultaAfiliados(const CriteriosAfiliado &c, bool nombreDesdeInicio, bool documentoExacto);

// The gateway's select list, join, condition, order and values for one page
// of the search in benefit order, from the match numbered desde (0 = the
// first), with the fields campos. A query whose page finds its keys first
// (clavesPrimero) adds one field after them: the number of every match.
// examinar > 0: the page walks the beneficiaries in benefit order and stops
// at its last row, or after that many rows examined (only for a query with
// tablaRecorrido).
void ArmarPaginaAfiliados(const ConsultaAfiliados &q, Prestacion &p, const QString &campos, qint64 desde, int tamano,
                          qint64 examinar = 0);

// The gateway's table and values for counting the matches up to limite: the
// count stops there, so it costs little for a broad criterion (CantRegistros).
void ArmarSondeoAfiliados(const ConsultaAfiliados &q, Prestacion &p, qint32 limite);

class BusquedaAfiliados : public VentanaMdi {
    Q_OBJECT
public:
    struct Config {
        bool nombreDesdeInicio = false;
        bool documentoExacto = false;
        bool conAltaPrestador = true; // the "Alta Pres." column
        QString titulos;
        QString anchos;
        // ">" past the total writes the total as the current record.
        bool totalAlPasarse = false;
    };

    explicit BusquedaAfiliados(const Config &config);
    ~BusquedaAfiliados() override;

    QGroupBox *FraAfiliado;
    QLabel *lblBeneficio;
    CajaTexto *TxtBeneficio;
    QLabel *lblParentesco;
    CajaTexto *TxtParentesco;
    QLabel *lblTipoDoc;
    Combo *CboTipoDoc;
    QLabel *lblNroDoc;
    CajaTexto *TxtNroDoc;
    QLabel *lblApeNom;
    CajaTexto *TxtApeNom;
    QCheckBox *ChkxPrestador;
    QPushButton *cmdBuscar;
    QPushButton *CmdLimpiar;
    QPushButton *cmdCerrar;
    Grilla *flgPrestador;
    QPushButton *Command1;
    CajaTexto *TxtParcer;
    QPushButton *Command2;
    QLabel *Label1;

    QString strConexion;

    // Buscar: from the first match.
    void cmdBuscar_Click();
    void PaginaSiguiente();
    void PaginaAnterior();

    qint32 CantTotalRegistros() const { return intCantTotalRegistros; }
    qint32 RegistroActual() const { return intRegistroActual; }
    // True while the exact count of a search is still to come (its page
    // was full).
    bool ConteoPendiente() const { return m_conteoPendiente; }
    // False while CantTotalRegistros only stands in for a count still to
    // come, or for one that failed (until a page step counts again).
    bool TotalConocido() const { return m_totalConocido; }

    // A fragment looked for anywhere is broad when these many rows examined
    // along the benefit order (about a third as many beneficiaries, each
    // with its benefit and person) fill the page: its page is read so. A few
    // milliseconds at most, a small part of the narrow index's read.
    static inline qint32 filasRecorrido = 6000;

protected:
    // The shared load: size, rights, document types, grid header. False when
    // the load stopped early.
    bool CargarBusqueda();
    bool ConstruirComboTipoDoc();
    bool ConstruirGrillaAfiliado();
    CriteriosAfiliado Criterios() const;
    void MostrarPagina(AgregadorFilas &filas, qint32 total, bool amplia);
    // The page size in use; an empty or unusable one becomes 50 in its box.
    int TamanoPagina();
    virtual bool TamanoValido(qint64 tamano) const = 0;
    // After a page is written (con filas: rows were found).
    virtual void AlLlenarGrilla(bool conFilas) { Q_UNUSED(conFilas); }
    // Once the exact total of the search shown is known.
    virtual void AlConocerTotal() {}
    void ArmarEncabezado();
    void Limpiar();

    Config m_config;
    // The exact count of a search whose page does not tell it runs on the
    // program's counting thread, started before or with its page's reading,
    // while the page is read and painted; the status line and the paging
    // buttons wait for it.
    void EmpezarConteo(const ConsultaAfiliados &q);
    void ContarEnHilo();
    void LlegoConteo(std::optional<qint64> total, const ErrorVrd &error);
    // Drops the count of the search before (never shown); detener: one
    // running is stopped now rather than left to end.
    void SoltarConteo(bool detener = true);
    // After a search's page was read (resultado: shown): the grid painted
    // again, and a count that arrived while the page was read shown now.
    void TerminarBusqueda(bool resultado);
    bool m_conteoPendiente = false;
    bool m_armando = false; // a page is being read and shown
    std::shared_ptr<int> m_vigenciaConteo = std::make_shared<int>(0); // one per search
    ConsultaPaginada m_consultaConteo;
    // The count as soon as the counting thread has it (-1 before), for a
    // page that may show it at once.
    std::shared_ptr<std::atomic<qint64>> m_contadas = std::make_shared<std::atomic<qint64>>(-1);
    std::optional<std::pair<std::optional<qint64>, ErrorVrd>> m_conteoLlegado;
    QString m_etiquetaPendiente;
    qint32 intCantTotalRegistros = 0;
    qint32 intRegistroActual = 0;
    bool m_totalConocido = true;
    // "<" and ">" wait for a count, and are usable again; the focus a
    // disabled one loses goes back to it, unless the clerk moved it meanwhile.
    void DetenerPaginas();
    void SeguirPaginas(bool anterior = true, bool siguiente = true);
    // Shows the page a paging step set; one not shown leaves the offset at
    // desde and the paging buttons as they were.
    void PasoDePagina(qint32 desde, bool anterior, bool siguiente);
    QPointer<QWidget> m_botonConFoco;
    QPointer<QWidget> m_focoDejado;
    // A window's own command button, placed among the others before antesDe.
    void AgregarBoton(QPushButton *boton, QPushButton *antesDe);
    void AlActivar() override;
    QBoxLayout *m_botones = nullptr; // the command buttons
    // The criteria, the buttons, the list and the paging, in the forms a
    // large font may ask for.
    void Disponer();
    // The other layouts a large font may ask for (ElegirForma).
    void Reacomodar(bool ultimaVez);
};

} // namespace vrd
