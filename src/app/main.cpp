// pylko: a two-dimensional hit-and-blow puzzle. Creates the shared state and the main window.
#include <QApplication>

#include "app/module1.h"
#include "game/gameclock.h"
#include "game/randomsource.h"
#include "ui/main/form1.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pylko"));

    Module1 module;
    ClockSeededRandom random;
    SteadyDayClock clock;
    Form1 form1(module, random, clock);
    // The end button and the main window's frame end the program at once, whatever other
    // window is open.
    QObject::connect(&form1, &Form1::endRequested, &app, &QCoreApplication::quit,
                     Qt::DirectConnection);
    form1.show();
    return QApplication::exec();
}
