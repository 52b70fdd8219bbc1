#pragma once
// The About box: the program's identity and version from its version block,
// and a way to the workstation's system-information tool. Closing it empties
// the user panel of the main window's status bar.

#include "core/ui/ventanamdi.h"

class QFrame;
class QLabel;
class QPushButton;

namespace vrd {

class frmAboutVordanes : public VentanaMdi {
    Q_OBJECT
public:
    frmAboutVordanes();

    // Starts the system-information tool, or says that none is available.
    void StartSysInfo();

    QLabel *Picture1;
    QLabel *lblTitle;
    QLabel *lblVersion;
    QLabel *lblDescription;
    QLabel *lblCompany;
    QLabel *lblTrademark;
    QLabel *lblDisclaimer;
    QFrame *Line1[2];
    QPushButton *cmdOK;
    QPushButton *cmdSysInfo;

protected:
    void AlCargar() override;
    void AlDescargar() override;
};

} // namespace vrd
