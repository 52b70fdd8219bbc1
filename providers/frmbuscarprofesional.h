#pragma once
// The professional picker of the provider's professional editor: every
// active professional, read once when it opens and filtered in memory as the
// user types (by name, or by document type and number); Accept hands the
// chosen professional's stored row to the editor, which then links it
// unchanged. While it is open the editor waits disabled.

#include "core/ui/ventanamdi.h"

#include <QListView>
#include <QString>
#include <QVector>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace vrd {

class CajaTexto;
class Combo;
class ModeloListaEnMemoria;

// A list box over rows already in memory: the entries are a choice of them
// (by position) shown with one of their texts, each keeping its row's key as
// its item data. Listing another choice is one reset of the view, however
// many entries it holds. The list-box calls of the windows: ListCount, List,
// ItemData, ListIndex (-1 none) and Click on each choice by the user.
class ListaEnMemoria : public QListView {
    Q_OBJECT
public:
    explicit ListaEnMemoria(QWidget *padre = nullptr);

    // Shows textos[f] for each f of filas; claves[f] is its item data. The
    // vectors are the caller's and must outlive the showing.
    void Mostrar(const QVector<QString> *textos, const QVector<qint32> *claves, QVector<int> filas);

    int ListCount() const;
    QString List(int indice) const;  // "" out of range
    qint32 ItemData(int indice) const;
    int ListIndex() const;
    void setListIndex(int indice);

Q_SIGNALS:
    void Click();

private:
    ModeloListaEnMemoria *m_modelo;
};

class frmBuscarProfesional : public VentanaMdi {
    Q_OBJECT
public:
    frmBuscarProfesional();

    QString strConexion;

    QGroupBox *FrTipoBusqueda;
    QRadioButton *OpTipoDoc;
    QRadioButton *OpNombre;
    QLabel *LblTipoDoc;
    Combo *CboTipoDoc;
    QLabel *LblNumero;
    CajaTexto *TxtNumero;
    ListaEnMemoria *LstProfesional;
    QPushButton *cmdAceptar;
    QPushButton *cmdCerrar;

    bool ConstruirComboTipoDoc();

    void OpNombre_Click();
    void OpTipoDoc_Click();
    void CboTipoDoc_Click();
    void TxtNumero_Change();
    void cmdAceptar_Click();
    void cmdCerrar_Click();

protected:
    void AlCargar() override;

private:
    enum class Forma { Nombre, NombreNumero, NumeroNombre };
    // Lists the professionals that pass the filter, in the order read.
    template <class Filtro> void Listar(Forma forma, Filtro &&pasa);

    // The professionals read at opening, column by column.
    QVector<qint32> m_claves;
    QVector<QString> m_nombres, m_tipos, m_documentos;
    QVector<QString> m_nombreNumero, m_numeroNombre;   // the entries' texts
    QVector<QString> m_nombresMayus, m_documentosMayus;
    QVector<bool> m_nombreNulo, m_documentoNulo;
    QString m_tipoElegido;
    // What the list shows now.
    bool m_listado = false;
    Forma m_formaListada = Forma::Nombre;
    QVector<int> m_filasListadas;
};

} // namespace vrd
