#include "Launch.h"

#include "platform/Dialogs.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QMessageBox>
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

bool ChooseGameFolders(const LaunchOptions& options, GameFolders* folders) {
    *folders = FindGameFolders({QCoreApplication::applicationDirPath(), QDir::currentPath(),
                                QStringLiteral(OXT_INSTALLED_DATA), UserGameFolder(), options.gameFolder});
    if (!folders->dataFound)
        qWarning("oxtquandrel: no pictures and music (data/, parts/) beside the program or installed for it");
    QString problem;
    if (!folders->ownFolder || PrepareGameFolder(folders->slotsPath, &problem)) return true;
    qWarning("oxtquandrel: %s", qPrintable(problem));
    // A check run has nobody to close a message box.
    if (!options.smokeSaveSlot)
        MakeMessageBox(nullptr, QMessageBox::Critical, QStringLiteral("Oxt Quandrel"),
                       problem + QStringLiteral("\nセーブデータを置く場所を用意できないため、ゲームを終了します。"),
                       QMessageBox::Ok)
            ->exec();
    return false;
}
