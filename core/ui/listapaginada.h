#pragma once
// A long list in a grid, read in pages as the user scrolls: the first page
// (what the grid shows, and a screen more) is shown at once, the next one
// when the view reaches the last rows written,
// every row left on End or Ctrl+End. The row keys stay beside the grid, one
// entry per row fetched (see grillaclaves.h), so selection, hand-over and
// every action on a row work on any row once it is fetched.
//
//   ArmarEncabezadoGrilla(titulos, anchos, grilla);
//   ConsultaPaginada q{campos, tablas, condicion, valores,
//                      {{"AM.f_fecha_atencion", true}, {"AM.c_ambulatorio", true}}};
//   if (!m_lista.Abrir(grilla, cadena, q, 1, formato, objeto)) return; // reported
//   m_lista.Contar([this](qint64 n) { Label3->setText("Cantidad: " + QString::number(n)); });
//   ... m_lista.Claves()[fila - 1] ...
//
// Each page is read on a connection of its own, opened for it and let go.
// A failed read is reported as the gateway reports it (again, end or leave);
// left, the list stops at the rows it has.

#include "core/lecturapaginada.h"
#include "core/ui/grilla.h"
#include "core/ui/grillaclaves.h"

#include <QElapsedTimer>
#include <QListView>
#include <QPointer>
#include <functional>
#include <memory>

namespace vrd {

class ModeloCuadroLista;

class ListaPaginada : public FuenteFilas {
public:
    ListaPaginada() = default;
    ~ListaPaginada() override;
    ListaPaginada(const ListaPaginada &) = delete;
    ListaPaginada &operator=(const ListaPaginada &) = delete;

    // A new reading into the grid, whose header is already built: its first
    // page is written below the header, every cell aligned left, no data row
    // chosen. The fields of consulta.campos are camposClave key fields, then
    // one per column. False when the read failed (reported): the grid keeps
    // its header alone and the keys stay as they were.
    bool Abrir(Grilla *grilla, const QString &cadena, ConsultaPaginada consulta, int camposClave,
               const FormatoGrilla &formato, const QString &objeto, int pagina = 0);

    bool HayMas() const override;
    void TraerMas(bool todo) override;

    // Data rows fetched so far (0 after a failed Abrir), and their keys
    // (entry i: grid row i + 1).
    int Filas() const { return m_filas; }
    const ClavesFilas &Claves() const { return m_claves; }
    // The statement parts of the reading (for its plan in the benches).
    const ConsultaPaginada &Consulta() const { return m_lectura.Consulta(); }
    // The rows the first page asked for (its statement's LIMIT).
    int PrimeraPedida() const { return m_primeraPedida; }

    // The exact number of rows of the whole result, given to mostrar: at once
    // when every row is already read, else counted on the server on a thread
    // of its own, while the window shows its first rows and takes keys, and
    // given later (a failed count is reported, and nothing shown). A new
    // Abrir, or a new header of the grid, before then cancels it.
    void Contar(std::function<void(qint64)> mostrar);

private:
    // Reads one page (or the rest; filas, when positive, bounds this page)
    // into the grid; false on a failure reported and given up.
    bool Leer(bool todo, int filas = 0);
    void Soltar();

    QPointer<Grilla> m_grilla;
    QString m_cadena;
    QString m_objeto;
    LecturaPaginada m_lectura;
    int m_camposClave = 0;
    FormatoGrilla m_formato;
    ClavesFilas m_claves;
    int m_filas = 0;
    int m_primeraPedida = 0;
    bool m_leyendo = false;
    bool m_abandonada = false;
    std::shared_ptr<int> m_vigencia = std::make_shared<int>(0); // changes with each Abrir
};

// A list box filled the same way: each entry is one row of the reading,
// its text and item data made from the row; the view asks for the next page
// when it reaches the last entry, End and Ctrl+End read every row left. The
// list-box calls of the windows: ListCount, List, ItemData, ListIndex (-1
// none) and Click on each choice by the user (mouse or keys). An entry not yet
// read is not there: the user reaches it by scrolling.
//
//   LstX->Abrir(cadena, consulta, [](const LectorFilas &f) {
//       return CuadroListaPaginada::Entrada{f.Fields(1).Texto(), qint32(f.Fields(0).Entero()), {}};
//   }, objeto);
class CuadroListaPaginada : public QListView, public FuenteFilas {
    Q_OBJECT
public:
    struct Entrada {
        QString texto;
        qint32 dato = 0;
        QVariantList valores; // kept beside the entry for its window (Valores)
    };
    using HacerEntrada = std::function<Entrada(const LectorFilas &)>;

    explicit CuadroListaPaginada(QWidget *padre = nullptr);
    ~CuadroListaPaginada() override;

    // A new reading: the entries listed go, the first page is listed, none
    // chosen. False when the read failed (reported): the list stays empty.
    bool Abrir(const QString &cadena, ConsultaPaginada consulta, HacerEntrada entrada, const QString &objeto,
               int pagina = 0);
    // No entries and nothing more to read.
    void Clear();
    const ConsultaPaginada &Consulta() const;

    bool HayMas() const override;
    void TraerMas(bool todo) override;
    void TraerTodo() { TraerMas(true); }

    int ListCount() const;
    QString List(int indice) const;                // "" out of range
    qint32 ItemData(int indice) const;             // ErrorVrd 381 out of range
    const QVariantList &Valores(int indice) const; // ErrorVrd 381 out of range
    int ListIndex() const;
    void setListIndex(int indice); // ErrorVrd 380 out of range; runs Click
    // Typing looks for the entry through the pages not yet read too.
    void keyboardSearch(const QString &texto) override;

Q_SIGNALS:
    void Click();
    // Entries desde..hasta (inclusive) were added at the end.
    void Agregadas(int desde, int hasta);

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    QModelIndex moveCursor(CursorAction accion, Qt::KeyboardModifiers teclas) override;

private:
    ModeloCuadroLista *m_modelo;
    QString m_cadena;
    QString m_objeto;
    LecturaPaginada m_lectura;
    HacerEntrada m_entrada;
    bool m_abierta = false;
    bool m_leyendo = false;
    bool m_abandonada = false;
    QString m_tecleado;    // what the user typed in a row on these entries
    QElapsedTimer m_tecla; // since the last letter typed
};

} // namespace vrd
