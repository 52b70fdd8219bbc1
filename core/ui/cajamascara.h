#pragma once
// Masked edit box. Its text always holds the mask's separators and the prompt
// character in every position not yet typed, as the windows test it: an empty
// date box reads "__/__/____", a half-typed one "05/0_/____", and an hour box
// whose prompt is "0" reads "00:00" untouched and "10:05" once typed.
//
// Masks use the classic characters: "9" a digit, "#" a digit or sign, "?" a
// letter, "A" a letter or digit, "&" any character; anything else stands as a
// separator. Writing the empty form (or the empty text) clears the box; writing
// a text that does not fit the mask clears it too and setText answers false.
// The box selects its whole text when it gets the focus. Change reports every
// change of the text (typed or written by the program); GotFocus and LostFocus
// report the user moving into and out of the field, as foco.h describes.

#include <QLineEdit>

namespace vrd {

class CajaMascara : public QLineEdit {
    Q_OBJECT
public:
    static inline const QString kMascaraFecha = QStringLiteral("99/99/9999");
    static inline const QString kMascaraHora = QStringLiteral("99:99");

    explicit CajaMascara(QWidget *padre = nullptr);
    CajaMascara(const QString &mascara, QChar prompt, QWidget *padre = nullptr);

    // A date box "99/99/9999" with prompt "_"; an hour box "99:99" with the prompt given.
    static CajaMascara *Fecha(QWidget *padre = nullptr);
    static CajaMascara *Hora(QWidget *padre = nullptr, QChar prompt = QLatin1Char('0'));

    QString Mascara() const { return m_mascara; }
    void setMascara(const QString &mascara);
    QChar PromptChar() const { return m_prompt; }
    void setPromptChar(QChar prompt);

    // The text with separators and prompt characters.
    QString Text() const;
    // Writes a text in the mask's form; see the class comment.
    bool setText(const QString &texto);
    // The text of the untouched box, e.g. "__/__/____".
    QString TextoVacio() const;
    // True while no position has been typed (every position holds the prompt).
    bool Vacia() const { return Text() == TextoVacio(); }
    void Limpiar();
    // The mask's separator characters, e.g. "/".
    QString Separadores() const;
    // As wide as the mask's longest text at the box's font, a character more
    // for the caret and the margin of a button beside it, never narrower than
    // its design width (twips; 0: none); measured again at another desktop
    // font, so a date or an hour shows whole and no wider than a window
    // opened at that font shows it.
    void AnchoSegunMascara(int anchoTwips = 0);

Q_SIGNALS:
    void Change();
    void GotFocus();
    void LostFocus();

protected:
    void focusInEvent(QFocusEvent *evento) override;
    void focusOutEvent(QFocusEvent *evento) override;

private:
    void aplicarMascara();
    bool esPosicionEntrada(qsizetype i) const;
    bool encaja(QChar c, qsizetype i) const;

    QString m_mascara;
    QChar m_prompt = QLatin1Char('_');
};

} // namespace vrd
