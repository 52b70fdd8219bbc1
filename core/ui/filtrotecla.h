#pragma once
// The typing filter of text fields. Each field has a character class; only the
// class's characters (compared in lower case, so upper-case letters pass and
// stay upper case) and backspace reach the field:
//
//   0 "0123456789"                      4 "0123456789.,"
//   1 letters with ñ, and the blank     5 "0123456789:"
//   2 letters with ñ, blank, digits, "." 6 "0123456789-+()"
//   3 "0123456789-"                     any other class: none
//
// FiltrarTecla(clase, codigo) is the check on one key code (windows-1252): the
// code becomes 0 when the key is refused; every control character but
// backspace is refused. FiltrarTecla(campo, clase) puts the check on a field
// for good: typed characters are checked one by one, and text that arrives
// whole (paste by keyboard or menu, drag and drop, input methods) goes in only
// when every character of it passes, else nothing goes in. Keys that type
// nothing (arrows, Home, End, Delete, Tab), copy, cut and undo keep working, and
// Enter and Esc go on to the window's default and cancel buttons.

#include <QObject>
#include <QString>

class QWidget;

namespace vrd {

enum ClaseTecla : int {
    kTeclaNumeros = 0,
    kTeclaLetras = 1,
    kTeclaAlfanumerica = 2,
    kTeclaNumerosGuion = 3,
    kTeclaDecimal = 4,
    kTeclaHora = 5,
    kTeclaTelefono = 6,
};

// The accepted characters of a class (empty for an unknown class).
QString CaracteresDeClase(int clase);

// The check on one key code in windows-1252: sets codigo to 0 when refused.
void FiltrarTecla(int clase, int &codigo);

// True when every character of the text passes the class; characters of
// ademas (a mask's separators) pass too.
bool TextoPermitido(int clase, const QString &texto, const QString &ademas = QString());

class FiltroTecla : public QObject {
    Q_OBJECT
public:
    FiltroTecla(int clase, QObject *padre);
    int clase() const { return m_clase; }
    void setClase(int clase) { m_clase = clase; }
    // Characters that a pasted text may hold besides the class's (a masked
    // box's separators).
    void setAdemasAlPegar(const QString &caracteres) { m_ademas = caracteres; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    bool permitido(const QString &texto) const { return TextoPermitido(m_clase, texto, m_ademas); }
    int m_clase;
    QString m_ademas;
};

// Puts the class's filter on a field (a text box, a masked box, an editable
// combo), replacing the one it had. Returns the filter.
FiltroTecla *FiltrarTecla(QWidget *campo, int clase);

} // namespace vrd
