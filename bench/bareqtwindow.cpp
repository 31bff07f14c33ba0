// The toolkit's floor: a Qt Widgets program that shows one empty window and
// nothing else, built with the app's flags, to measure Tintora's start-up
// and memory against in the same run.
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(340, 770);
    window.show();
    return QApplication::exec();
}
