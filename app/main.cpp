#include "core/config.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vordanes"));
    QApplication::setApplicationVersion(vrd::VersionPrograma());

    QMainWindow ventana;
    ventana.setWindowTitle(QStringLiteral("Sistema de Vordanes Version: ") + vrd::VersionPrograma());
    auto *etiqueta = new QLabel(QStringLiteral("Perfil de instalación: ") + vrd::PerfilConfigurado());
    etiqueta->setAlignment(Qt::AlignCenter);
    ventana.setCentralWidget(etiqueta);
    ventana.resize(800, 600);
    ventana.show();
    return app.exec();
}
