// Oxt Quandrel: a detective adventure in the foggy harbour city of Rune.
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Random.h"
#include "platform/SoundDevice.h"
#include "shell/Content.h"
#include "shell/Fonts.h"
#include "shell/FrmMain.h"
#include "shell/Startup.h"
#include "title/OpeningMenu.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QScreen>
#include <future>

int main(int argc, char* argv[]) {
    // The content needs no application object: it is read while Qt starts.
    QStringList errors;
    auto loading = std::async(std::launch::async, [&errors] { return Content::load(QStringLiteral(":/content"), &errors); });
    QApplication app(argc, argv);
    InstallFontSubstitutes();

    QtClock clock;
    QtDialogs dialogs;
    QtSoundDevice sound;
    Random random;
    Services services{clock, dialogs, sound, random, QCoreApplication::applicationDirPath(), QDir::currentPath()};
    PrefetchTitlePicture(services);

    const Content content = loading.get();
    if (!errors.isEmpty()) {
        QMessageBox::critical(nullptr, QStringLiteral("Oxt Quandrel"), errors.join(QLatin1Char('\n')));
        return 1;
    }

    FrmMain window(services, content);
    dialogs.setParent(&window);
    Form_Load(window);
    if (const QScreen* screen = window.screen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    return app.exec();
}
