// Oxt Quandrel: a detective adventure in the foggy harbour city of Rune.
#include "check/ContentCheck.h"
#include "comfort/Comforts.h"
#include "launch/Launch.h"
#include "launch/SmokeSave.h"
#include "launch/StartPicture.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FirstFrame.h"
#include "platform/Pictures.h"
#include "platform/Random.h"
#include "platform/SoundDevice.h"
#include "platform/Style.h"
#include "content/Content.h"
#include "shell/Fonts.h"
#include "window/Startup.h"
#include "title/OpeningMenu.h"
#include "window/GameWindow.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>
#include <QTextStream>
#include <utility>

namespace {

// The content is compiled in, so this only meets a broken build.
void ShowContentErrors(const QStringList& errors) {
    MakeMessageBox(nullptr, QMessageBox::Critical, QStringLiteral("Oxt Quandrel"), errors.join(QLatin1Char('\n')),
                   QMessageBox::Ok)
        ->exec();
}

} // namespace

int main(int argc, char* argv[]) {
    SetApplicationIdentity();
    if (AsksForTextOnly(argc, argv)) {
        QCoreApplication text(argc, argv);  // --help, --version and --check-content work without a display
        const LaunchOptions options = ParseCommandLine(text);
        QTextStream out(stdout);
        if (!options.contentToCheck.isEmpty()) return RunContentCheck(options.contentToCheck, out);
    }
    QApplication app(argc, argv);
    const LaunchOptions options = ParseCommandLine(app);
    GameFolders folders;
    if (!ChooseGameFolders(options, &folders)) return 1;
    InstallGameStyle();
    InstallFontSubstitutes();
    LoadDialogTranslation(DialogTranslationFolders(QCoreApplication::applicationDirPath()));

    QtClock clock;
    QtDialogs dialogs;
    QtSoundDevice sound;
    Random random;
    FilePictures pictures;
    Services services{clock, dialogs, sound, random, pictures, folders.appPath, folders.slotsPath, {}, folders.recordsPath,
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

    // A picture of the title as an earlier start drew it stands in for the
    // first frame while the live title is built behind it. A check run
    // neither shows nor keeps one.
    const QString picturePath = options.smokeSaveSlot ? QString() : StartPicturePath();
    const QByteArray pictureKey =
        picturePath.isEmpty() ? QByteArray() : StartPictureKey(services, StartTitlePictureFile(services));
    StartPicture picture = ReadStartPicture(picturePath, pictureKey);
    if (!picture.isNull()) HoldFontWork();

    GameWindow window(services, content);
    dialogs.setParent(&window);
    StartCover* cover = nullptr;
    if (!picture.isNull() && window.comforts->mayOpenAt(picture.windowSize())) {
        cover = new StartCover(window, std::exchange(picture, {}));
    } else {
        picture = {};
        ReleaseFontWork();
        Form_Load(window);
    }
    if (const QScreen* screen = window.screen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    AfterFirstFrame(window, [&window, cover, &content, contentRoot] {
        if (cover) {
            cover->lift();
            Form_Load(window);
            delete cover;
        }
        QStringList errors;
        content.loadStory(contentRoot, &errors);
        if (errors.isEmpty()) return;
        ShowContentErrors(errors);
        QCoreApplication::exit(1);
    });
    KeepStartPicture(window, picturePath, pictureKey);
    if (options.smokeSaveSlot) ScheduleSmokeSave(window, options.smokeSaveSlot);
    const int code = app.exec();
    // A save or a reset changed the slots' captions on the title: the next
    // start's picture is drawn now, with the window gone and the fonts loaded,
    // rather than that start going without one.
    if (code == 0 && !(window.windowState() & Qt::WindowFullScreen))
        KeepNextStartPicture(services, content, picturePath, window.normalGeometry().size());
    return code;
}
