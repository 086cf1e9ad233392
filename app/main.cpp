#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Ulvera");
    QLabel ventana("Ulvera Revudeza");
    ventana.setWindowTitle("Ulvera Revudeza");
    ventana.setAlignment(Qt::AlignCenter);
    ventana.resize(480, 320);
    ventana.show();
    return app.exec();
}
