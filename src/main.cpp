// Oxt Quandrel: a detective adventure in the foggy harbour city of Rune.
#include "launch/Launch.h"
#include "launch/SmokeSave.h"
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
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>
#include <future>

int main(int argc, char* argv[]) {
    SetApplicationIdentity();
    if (AsksForTextOnly(argc, argv)) {
        QCoreApplication text(argc, argv);  // --help and --version work without a display
        ParseCommandLine(text);
    }
    // The content needs no application object: it is read while Qt starts.
    QStringList errors;
    auto loading = std::async(std::launch::async, [&errors] { return Content::load(QStringLiteral(":/content"), &errors); });
    QApplication app(argc, argv);
    const LaunchOptions options = ParseCommandLine(app);
    GameFolders folders;
    if (!ChooseGameFolders(options, &folders)) return 1;
    InstallFontSubstitutes();
    LoadDialogTranslation(DialogTranslationFolders(QCoreApplication::applicationDirPath()));

    QtClock clock;
    QtDialogs dialogs;
    QtSoundDevice sound;
    Random random;
    Services services{clock, dialogs, sound, random, folders.appPath, folders.slotsPath, {}, folders.recordsPath,
                      QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                          QStringLiteral("/oxtquandrel/settings.ini")};
    PrefetchStartPictures(services);

    const Content content = loading.get();
    if (!errors.isEmpty()) {
        MakeMessageBox(nullptr, QMessageBox::Critical, QStringLiteral("Oxt Quandrel"), errors.join(QLatin1Char('\n')),
                       QMessageBox::Ok)
            ->exec();
        return 1;
    }

    FrmMain window(services, content);
    dialogs.setParent(&window);
    Form_Load(window);
    if (const QScreen* screen = window.screen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    if (options.smokeSaveSlot) ScheduleSmokeSave(window, options.smokeSaveSlot);
    return app.exec();
}
