// Oxt Quandrel: a detective adventure in the foggy harbour city of Rune.
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Random.h"
#include "platform/SoundDevice.h"
#include "shell/Content.h"
#include "shell/Fonts.h"
#include "shell/FrmMain.h"
#include "shell/Startup.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    InstallFontSubstitutes();

    QStringList errors;
    const Content content = Content::load(QStringLiteral(":/content"), &errors);
    if (!errors.isEmpty()) {
        QMessageBox::critical(nullptr, QStringLiteral("Oxt Quandrel"), errors.join(QLatin1Char('\n')));
        return 1;
    }

    QtClock clock;
    QtDialogs dialogs;
    QtSoundDevice sound;
    Random random;
    Services services{clock, dialogs, sound, random, QCoreApplication::applicationDirPath(), QDir::currentPath(), {},
                      QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
                          QStringLiteral("/settings.ini")};

    FrmMain window(services, content);
    dialogs.setParent(&window);
    Form_Load(window);
    if (const QScreen* screen = window.screen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    return app.exec();
}
