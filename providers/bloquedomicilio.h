#pragma once
// The address block of the provider-side windows (an institution, a point of
// care, a network, a professional): street to telephone, the locked locality
// box, its picture button that opens the locality picker, and the postcode
// behind the locality shown.
//
// The locality picker is one window shared by every opener and signals its
// answer to all who listen. A block takes that answer only when it opened the
// picker itself, once, and as the picker closes: a locality picked for one
// window never lands in another one's box.
//
//   auto *d = new BloqueDomicilio(marco);      // creates the fields on marco
//   d->Ubicar(grilla, fila, ancho);            // lays them out, three rows
//   d->strNpostal, d->TxtCuGeo->Text()        // what the save writes

#include <QObject>
#include <QPointer>
#include <QString>

class QGridLayout;
class QLabel;
class QToolButton;
class QWidget;

namespace vrd {

class CajaTexto;

class BloqueDomicilio : public QObject {
    Q_OBJECT
public:
    explicit BloqueDomicilio(QWidget *marco);

    QLabel *lblCalle;
    CajaTexto *txtCalle;
    QLabel *lblPuerta;
    CajaTexto *txtPuerta;
    QLabel *lblPiso;
    CajaTexto *txtPiso;
    QLabel *lblDepto;
    CajaTexto *txtDepto;
    QLabel *lblCuGeo;
    CajaTexto *TxtCuGeo;
    QToolButton *CmdBusca; // element 1 of the windows' button array
    QLabel *lblTelefono;
    CajaTexto *txtTelefono;

    // Lays the block out in grilla from row fila on, three rows over six
    // columns (street and door; floor, flat and telephone; locality and its
    // button), gives the street and locality boxes a width of ancho twips at
    // the design font (the street the rest of its row beside the door) and
    // tabs row by row: the telephone sits beside the flat, above the locality.
    void Ubicar(QGridLayout *grilla, int fila, int ancho);

    // Postcode of the locality that TxtCuGeo shows.
    QString strNpostal;

    // Opens the locality picker for this block.
    void BuscarLocalidad();
    // Writes a picker answer ("postcode _ name"): the name after the first "_"
    // into TxtCuGeo, the postcode before it into strNpostal, both trimmed.
    void TomarRespuesta(const QString &respuesta);
    // True while this block waits for the picker it opened.
    bool EsperandoLocalidad() const { return m_esperando; }

Q_SIGNALS:
    // The picker this block opened answered with a locality.
    void LocalidadElegida();

private:
    void AlResponderSelector(const QString &respuesta);
    void AlCerrarSelector();
    bool m_esperando = false;
    QString m_respuesta; // the picker's answer, kept until it closes
};

} // namespace vrd
