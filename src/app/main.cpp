// pylko: starts the game.
#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pylko"));
    QLabel placeholder(QStringLiteral("pylko"));
    placeholder.show();
    return app.exec();
}
