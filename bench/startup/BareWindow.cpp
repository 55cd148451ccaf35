// The floor the game's start-up is measured against: a bare Qt Widgets window of the game's outer
// size with the same menu bar, and nothing else.
#include <QApplication>
#include <QMenuBar>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Bare window");
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* menuBar = new QMenuBar(&window);
    QMenu* file = menuBar->addMenu("ファイル");
    QObject::connect(file->addAction("終了"), &QAction::triggered, &window, &QWidget::close);
    menuBar->addAction("バージョン情報");
    layout->setMenuBar(menuBar);
    window.resize(780, 322);
    window.show();
    return app.exec();
}
