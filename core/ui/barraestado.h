#pragma once
// Status bar made of panels, addressed by position (from 1, left to right) or
// by key. A panel shows text, or the state of a lock key (insert, caps lock,
// num lock), drawn active or dimmed by the bar itself. A click on a panel
// raises PanelClick with its position and key.

#include <QStatusBar>

class QLabel;

namespace vrd {

class BarraEstado : public QStatusBar {
    Q_OBJECT
public:
    enum class TipoPanel { Texto, Insertar, Mayusculas, Numeros };

    explicit BarraEstado(QWidget *padre = nullptr);

    // Adds a panel at the right end; answers its position.
    int AgregarPanel(const QString &clave, const QString &texto, const QString &ayuda, int anchoTwips,
                     TipoPanel tipo = TipoPanel::Texto);

    int Paneles() const { return int(m_paneles.size()); }
    QLabel *Panel(int posicion) const; // nullptr out of range
    QLabel *Panel(const QString &clave) const;
    QString ClavePanel(int posicion) const;
    QString TextoPanel(int posicion) const;
    void setTextoPanel(int posicion, const QString &texto);
    QString TextoPanel(const QString &clave) const;
    void setTextoPanel(const QString &clave, const QString &texto);

    // State of a lock-key panel, as the bar last saw it.
    bool EstadoTecla(TipoPanel tipo) const;

Q_SIGNALS:
    void PanelClick(int posicion, const QString &clave);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    struct Datos {
        QString clave;
        TipoPanel tipo;
        QLabel *etiqueta;
    };
    void mostrarEstados();

    QList<Datos> m_paneles;
    const void *m_ultimaTecla = nullptr;
    quint64 m_marcaUltimaTecla = 0;
    bool m_insertar = true;
    bool m_mayusculas = false;
    bool m_numeros = false;
};

} // namespace vrd
