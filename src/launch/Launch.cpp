#include "Launch.h"

#include "platform/Dialogs.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLockFile>
#include <cstdio>
#include <cstdlib>

#ifndef OXT_VERSION
#define OXT_VERSION "0"
#endif
#ifndef OXT_INSTALLED_DATA
#define OXT_INSTALLED_DATA "../share/games/oxtquandrel"
#endif

void SetApplicationIdentity() {
    QCoreApplication::setApplicationName(QStringLiteral("oxtquandrel"));
    QCoreApplication::setApplicationVersion(QStringLiteral(OXT_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("local.oxt.oxtquandrel"));
    // The menu bar stays in the window above the scene, also on desktops that
    // offer a global menu; nor does the window ask the session bus about one
    // before its first frame.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
}

bool AsksForTextOnly(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "-h" || a == "--help" || a == "-?" || a == "--help-all" || a == "-v" || a == "--version" ||
            a == "--check-content" || a.startsWith("--check-content="))
            return true;
    }
    return false;
}

LaunchOptions ParseCommandLine(const QCoreApplication& app) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Oxt Quandrel, a detective adventure in the foggy harbour city of Rune.\n"
        "Run from a build, the game keeps its records in the program folder and the save\n"
        "slots in the working directory; installed, it keeps both in the player's own\n"
        "game folder (~/.local/share/oxtquandrel)."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption folder(QStringLiteral("game-folder"),
                                    QStringLiteral("Keep the save slots, gallery flags and settings in <folder>, "
                                                   "created with empty slots if needed."),
                                    QStringLiteral("folder"));
    QCommandLineOption smoke(QStringLiteral("smoke-save"),
                             QStringLiteral("Save the start state into slot <n>, close and end."),
                             QStringLiteral("n"));
    smoke.setFlags(QCommandLineOption::HiddenFromHelp);
    const QCommandLineOption check(QStringLiteral("check-content"),
                                   QStringLiteral("Check the story, cases and texts in <folder> (the content/ folder of "
                                                  "the sources), print each problem with its file and line, and end; "
                                                  "exit status 0 when there is none."),
                                   QStringLiteral("folder"));
    parser.addOption(folder);
    parser.addOption(smoke);
    parser.addOption(check);
    // The content is already being read on another thread when the game's own
    // application parses, so a bad argument ends the process at once, without
    // running static destructors under that thread's feet.
    auto fail = [](const QString& text) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(text));
        std::fflush(stderr);
        std::_Exit(2);
    };
    if (!qobject_cast<const QGuiApplication*>(&app)) parser.process(app);  // --help, --version: print and end
    else if (!parser.parse(app.arguments())) fail(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        fail(QStringLiteral("unexpected argument '%1' (see --help)").arg(parser.positionalArguments().first()));
    LaunchOptions options;
    if (parser.isSet(folder)) {
        options.gameFolder = parser.value(folder);
        if (options.gameFolder.isEmpty()) fail(QStringLiteral("--game-folder needs a folder name"));
    }
    if (parser.isSet(check)) {
        options.contentToCheck = parser.value(check);
        if (options.contentToCheck.isEmpty()) fail(QStringLiteral("--check-content needs a folder name"));
    }
    if (parser.isSet(smoke)) {
        bool ok = false;
        options.smokeSaveSlot = parser.value(smoke).toInt(&ok);
        if (!ok || options.smokeSaveSlot < 1 || options.smokeSaveSlot > 3)
            fail(QStringLiteral("--smoke-save takes a slot number from 1 to 3"));
    }
    return options;
}

namespace {

// Tells the player why the game ends before its window: on the standard
// error, and in a box unless a check run has nobody to close it.
bool refuseStart(const LaunchOptions& options, Dialogs& dialogs, const QString& text) {
    qWarning("oxtquandrel: %s", qPrintable(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '))));
    if (!options.smokeSaveSlot) dialogs.inform(QStringLiteral("Oxt Quandrel"), text);
    return false;
}

} // namespace

bool ChooseGameFolders(const LaunchOptions& options, GameFolders* folders, Dialogs& dialogs) {
    *folders = FindGameFolders({QCoreApplication::applicationDirPath(), QDir::currentPath(),
                                QStringLiteral(OXT_INSTALLED_DATA), UserGameFolder(), options.gameFolder});
    if (!folders->dataFound) {
        QStringList missing;
        for (const char* name : {"data", "parts"}) {
            const QString folder = QDir(folders->appPath).filePath(QLatin1String(name));
            if (!QFileInfo(folder).isDir()) missing << QDir::toNativeSeparators(folder);
        }
        return refuseStart(options, dialogs,
                           QStringLiteral("ゲームの絵と音楽のフォルダが見つかりません：\n%1\n"
                                          "ゲームを入れ直してください。ゲームを終了します。")
                               .arg(missing.join(QLatin1Char('\n'))));
    }
    QString problem;
    if (!folders->ownFolder || PrepareGameFolder(folders->slotsPath, &problem)) return true;
    return refuseStart(options, dialogs,
                       problem + QStringLiteral("\nセーブデータを置く場所を用意できないため、ゲームを終了します。"));
}

bool ClaimGameFolder(const LaunchOptions& options, const GameFolders& folders, Dialogs& dialogs,
                     std::unique_ptr<QLockFile>* lock) {
    *lock = std::make_unique<QLockFile>(QDir(folders.slotsPath).filePath(QStringLiteral("oxtquandrel.lock")));
    // Held for as long as the game runs: never taken over for its age, only
    // from a copy that is no longer running.
    (*lock)->setStaleLockTime(0);
    if ((*lock)->tryLock(0)) return true;
    if ((*lock)->error() != QLockFile::LockFailedError) {
        lock->reset();
        return true;
    }
    lock->reset();
    return refuseStart(options, dialogs,
                       QStringLiteral("Oxt Quandrel はもう起動しています。\n"
                                      "同じセーブデータで二つ同時には遊べないため、こちらは終了します。"));
}
