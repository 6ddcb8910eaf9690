#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    application.setApplicationName("Quirelle Reports");
    QWidget window;
    window.setObjectName("frmReport");
    window.setWindowTitle("Quirelle Reports");
    window.resize(640, 480);
    window.show();
    return application.exec();
}
