// Oxt Quandrel: a detective adventure in the foggy harbour city of Rune.
#include "check/ContentCheck.h"
#include "comfort/Comforts.h"
#include "launch/Launch.h"
#include "launch/SmokeSave.h"
#include "platform/Files.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/EndSignals.h"
#include "platform/FirstFrame.h"
#include "platform/GamePads.h"
#include "platform/Pictures.h"
#include "platform/Random.h"
#include "platform/SoundDevice.h"
#include "platform/Speech.h"
#include "content/Content.h"
#include "shell/Fonts.h"
#include "window/Startup.h"
#include "title/OpeningMenu.h"
#include "window/GameWindow.h"

#include <QApplication>
#include <QLockFile>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>
#include <QTextStream>
#include <QTimer>
#include <utility>

namespace {

constexpr int kPadsAfterMs = 500;

// The content is compiled in, so this only meets a broken build.
void ShowContentErrors(const QStringList& errors) {
    MakeMessageBox(nullptr, QMessageBox::Critical, QStringLiteral("Oxt Quandrel"),
                   QStringLiteral("ゲームのデータが壊れています。\n") + errors.join(QLatin1Char('\n')),
                   QMessageBox::Ok)
        ->exec();
}

} // namespace

int main(int argc, char* argv[]) {
    IgnoreFileSizeLimitSignal();
    SetApplicationIdentity();
    if (AsksForTextOnly(argc, argv)) {
        QCoreApplication text(argc, argv);  // --help, --version and --check-content work without a display
        const LaunchOptions options = ParseCommandLine(text);
        QTextStream out(stdout);
        if (!options.contentToCheck.isEmpty()) return RunContentCheck(options.contentToCheck, out);
    }
    QApplication app(argc, argv);
    const LaunchOptions options = ParseCommandLine(app);
    // From here on a signal to end waits for the event loop, which closes the
    // window as its close button does; before the window, a box of the start
    // is closed and the start ends.
    EndSignals endSignals;
    const auto endStart = QObject::connect(&endSignals, &EndSignals::endRequested, &app, [] { QCoreApplication::exit(1); });
    // Boxes speak Japanese from the first one on.
    LoadDialogTranslation(DialogTranslationFolders(QCoreApplication::applicationDirPath()));
    QtDialogs dialogs;
    GameFolders folders;
    if (!ChooseGameFolders(options, &folders, dialogs)) return 1;
    std::unique_ptr<QLockFile> lock;
    if (!ClaimGameFolder(options, folders, dialogs, &lock)) return 1;
    InstallFontSubstitutes();

    QtClock clock;
    QtSoundDevice sound;
    Random random;
    FilePictures pictures;
    QtSpeech speech;
    Services services{clock, dialogs, sound, random, pictures, speech, folders.appPath, folders.slotsPath, {}, folders.recordsPath,
                      QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                          QStringLiteral("/oxtquandrel/settings.ini")};
    PrefetchStartPictures(services);

    // The title screen shows only titles and interface texts; the story and
    // the cases are read once it is up.
    const QString contentRoot = QStringLiteral(":/content");
    QStringList errors;
    Content content = Content::loadInterface(contentRoot, &errors);
    if (!errors.isEmpty()) {
        ShowContentErrors(errors);
        return 1;
    }

    GameWindow window(services, content);
    dialogs.setParent(&window);
    QObject::disconnect(endStart);
    window.closeOnEndSignals(endSignals);
    Form_Load(window);
    if (const QScreen* screen = window.screen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    AfterFirstFrame(window, [&content, contentRoot] {
        QStringList errors;
        content.loadStory(contentRoot, &errors);
        content.story.onReadErrors = [](const QStringList& errors) {
            ShowContentErrors(errors);
            QCoreApplication::exit(1);
        };
        if (errors.isEmpty()) return;
        ShowContentErrors(errors);
        QCoreApplication::exit(1);
    });
    // Game pads a moment after the first frame, out of the way of the first
    // click: SDL looks through the input devices as it starts.
    std::unique_ptr<GamePads> pads;
    QTimer::singleShot(kPadsAfterMs, &window, [&pads, &window] {
        pads = std::make_unique<GamePads>();
        window.comforts->attachPads(*pads);
    });
    if (options.smokeSaveSlot) ScheduleSmokeSave(window, options.smokeSaveSlot);
    return app.exec();
}
