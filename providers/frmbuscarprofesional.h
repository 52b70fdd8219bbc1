#pragma once
// The professional picker of the provider's professional editor: every
// active professional, read once when it opens and filtered in memory as the
// user types (by name, or by document type and number); Accept hands the
// chosen professional's stored row to the editor, which then links it
// unchanged. While it is open the editor waits disabled.

#include "core/ui/ventanamdi.h"

#include <QString>
#include <QVector>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace vrd {

class CajaTexto;
class Combo;
class Lista;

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
    Lista *LstProfesional;
    QPushButton *cmdAceptar;
    QPushButton *cmdCerrar;

    bool ConstruirComboTipoDoc();

    void OpNombre_Click();
    void OpTipoDoc_Click();
    void CboTipoDoc_Click();
    void TxtNumero_Change();
    void cmdAceptar_Click();
    void cmdCerrar_Click();

    // Professionals read at opening.
    int ProfesionalesLeidos() const { return int(m_claves.size()); }

protected:
    void AlCargar() override;

private:
    enum class Forma { Nombre, NombreNumero, NumeroNombre };
    // Lists the professionals that pass the filter, in the order read.
    template <class Filtro> void Listar(Forma forma, Filtro &&pasa);

    // The professionals read at opening, column by column.
    QVector<qint32> m_claves;
    QVector<QString> m_nombres, m_tipos, m_documentos;
    QVector<QString> m_nombresMayus, m_documentosMayus;
    QVector<bool> m_nombreNulo, m_documentoNulo;
    QString m_tipoElegido;
};

} // namespace vrd
