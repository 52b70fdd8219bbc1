#pragma once
// Progress bar with Min, Max and Value. A value outside Min..Max raises ErrorVrd
// 380 (invalid property value) and leaves the bar as it was, so a run that
// steps past its own count fails where it went wrong.

#include <QProgressBar>

namespace vrd {

class BarraProgreso : public QProgressBar {
    Q_OBJECT
public:
    explicit BarraProgreso(QWidget *padre = nullptr);

    int Min() const { return minimum(); }
    void setMin(int minimo);
    int Max() const { return maximum(); }
    void setMax(int maximo);
    int Value() const { return value(); }
    void setValue(int valor);
};

} // namespace vrd
