#pragma once
// The account policy editor: shows the one policy row as five groups of two
// options, each second option with a list of numbers, and saves the whole row
// at once (an update of the row it found, or the first row of an empty table).
//
// Option groups behave as option buttons do: choosing an option, by a click or
// from the program, runs its handler only when it was not chosen before.

#include "core/registroleido.h"
#include "core/ui/ventanamdi.h"

#include <QString>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace vrd {

class Combo;
struct PoliticaCuenta;

class frmPoliticaCuenta : public VentanaMdi {
    Q_OBJECT
public:
    frmPoliticaCuenta();

    // Refills the six lists and chooses the five first options, each with its
    // handler's effect.
    void LimpiaControles();
    void cmdAceptar_Click();

    int intCodFuncion = 0;
    QString strAcciones;
    QString strConexion;
    qint32 intCodPolitica = 0;
    QString NombreObjeto;

    QGroupBox *frClavesAcceso;
    QGroupBox *frDuracionMaximaClave;
    QRadioButton *optClaveNuncaVence;
    QRadioButton *optClaveVenceEn;
    Combo *cboClaveVenceEn;
    QGroupBox *frDuracionMinimaClave;
    QRadioButton *optPermitirCambiosInmediatamente;
    QRadioButton *optPermitirCambiosEn;
    Combo *cboPermitirCambiosEn;
    QGroupBox *frLongitudMinimaClave;
    QRadioButton *optPermitirClaveBlanco;
    QRadioButton *optAlMenos;
    Combo *cboAlMenos;
    QGroupBox *frHistoriaClave;
    QRadioButton *optNoRegistraHistoria;
    QRadioButton *optRecordar;
    Combo *cboRecordar;
    QRadioButton *optNoBloqueoCuenta;
    QRadioButton *optBloqueoCuenta;
    QGroupBox *frBloqueoCuenta;
    QLabel *lblBloquear;
    Combo *cboBloquearDespuesDe;
    QLabel *lblIntentos;
    QGroupBox *frDuracionBloqueo;
    QRadioButton *optBloqueoPermanente;
    QRadioButton *optDuracionBloqueo;
    Combo *cboDuracionBloqueo;
    QLabel *lblMinutos;
    QPushButton *cmdAceptar;
    QPushButton *cmdCerrar;

protected:
    void AlCargar() override;

private:
    void ArmarControles();
    void LlenarComboNumeros(int cantidad, Combo *lista);
    void LlenarListas();
    void CargarPolitica(const PoliticaCuenta &politica);
    QVariantList ListaValores() const;
    bool Guardar();
    void HabilitarDetallesBloqueo(bool habilitar);
    void optBloqueoCuenta_Click();
    void optNoBloqueoCuenta_Click();

    QButtonGroup *m_grupoDuracion = nullptr;
    // The policy as the window shows it: read at load, or as the last save
    // left it; empty when the table held no row.
    RegistroLeido m_leido;
};

} // namespace vrd
