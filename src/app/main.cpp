#include "app/ProductEmblem.h"
#include "app/appStart.h"
#include "core/Memory.h"
#include "core/ui/Runtime.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv)
{
    core::settleAllocator();
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Corvantis"));
    // every window without a picture of its own shows the program's
    app.setWindowIcon(QIcon(productEmblem(64)));
    // The splash and the log-in window close before the main window opens; the
    // program must not end in between.
    app.setQuitOnLastWindowClosed(false);

    ui::DesktopRuntime desktop;
    ui::setRuntime(&desktop);

    appStart();

    // From here the program lives as long as the main window.
    app.setQuitOnLastWindowClosed(true);
    return app.exec();
}
