#pragma once
// The splash window, the program's first window. It refuses a second running
// copy of the program, shows the product picture until the user clicks its
// continue button or presses Enter, reads the installation profile and hands
// over to the sign-in window.
//
//   auto *splash = new frmPresenta;           // deletes itself when it closes
//   if (!splash->Cargar()) return 0;          // another copy runs: the program ended
//   splash->show();

#include <QWidget>

class QLabel;

namespace vrd {

class BotonImagen;

class frmPresenta : public QWidget {
    Q_OBJECT
public:
    explicit frmPresenta(QWidget *padre = nullptr);

    // The single-instance test: false when another copy of the program runs
    // (the box has been shown and the program ended).
    bool Cargar();
    // Continue: the profile, then the sign-in; the splash closes.
    void Continuar();

    QLabel *Image1;
    BotonImagen *Picture2;

protected:
    bool event(QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    bool m_continuado = false;
};

// A picture that acts as a button: a click or Enter (when it has the focus)
// raises Click.
class BotonImagen : public QWidget {
    Q_OBJECT
public:
    explicit BotonImagen(QWidget *padre = nullptr);
Q_SIGNALS:
    void Click();

protected:
    void paintEvent(QPaintEvent *evento) override;
    void mouseReleaseEvent(QMouseEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    void enterEvent(QEnterEvent *evento) override;
    void leaveEvent(QEvent *evento) override;

private:
    bool m_resaltado = false;
};

// True while this process holds the workstation's single-instance lock, taking
// it when free. The lock is the user's on one display: another copy run by the
// same user on the same display finds it taken. It is released when the
// process ends, however it ends.
bool TomarInstanciaUnica();
// Where the lock lives: "vordanes-<user>-<display>.lock" in the user's runtime
// folder; tests point it elsewhere, an empty path brings the usual one back.
QString ArchivoInstanciaUnica();
void FijarArchivoInstanciaUnica(const QString &ruta);

} // namespace vrd
