#pragma once
// The monthly provider export window: gathers the month, the year and the
// provider choice, runs CorridaExportacion (exchange/exportacion.h) and shows
// its progress and closing status. Opened by name ("frmVordanesExportacion")
// from the main menu and the start panel.

#include "core/ui/ventanamdi.h"

#include <QString>
#include <QStringList>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace vrd {

class BarraProgreso;
class CajaTexto;
class Combo;

class frmVordanesExportacion : public VentanaMdi {
    Q_OBJECT
public:
    frmVordanesExportacion();

    QGroupBox *Frame2;
    CajaTexto *Text1;
    QPushButton *Command1;
    QGroupBox *Frame1;
    QLabel *LblCantidad;
    CajaTexto *TxtCodEnvio;
    QLabel *LblFecha0;
    Combo *CboMes;
    QLabel *LblFecha1;
    Combo *Cboanio;
    QCheckBox *chkTodos;
    Combo *cboPrestador;
    QLabel *Label1;
    BarraProgreso *pgbar;
    QPushButton *cmdAceptar;
    QPushButton *cmdCancelar;

    QString strConexion;
    QString strMesEnvio;

    bool CargarPrestadoresExportacion();
    // "Si" when the provider has rows that the file of the period ("MM-yyyy")
    // would write; a failed read throws ErrorVrd.
    QString BuscarMes(const QString &intCodPrestador, const QString &FechaMes);

protected:
    void AlCargar() override;
    bool AlPedirCierre(bool porCodigo) override;
    void AlDescargar() override;

private:
    void CboMes_Click();
    void chkTodos_Click();
    void Command1_Click();
    void cmdAceptar_Click();
    void HabilitarControles(bool habilitar);

    // The text files of this window's runs whose archive was made and checked;
    // the only ones the window removes when it closes.
    QStringList m_archivados;
    bool m_exportando = false;
};

} // namespace vrd
