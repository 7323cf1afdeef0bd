#pragma once
// What the program does before its window: the command line and the choice of
// folders. The command line:
//   --help, --version
//   --game-folder <folder>  keep the save slots, gallery flags and conf.asf in <folder>
//   --check-content <folder> check a content folder as a writer left it, print
//                           every problem with its file and line, and end
//   --smoke-save <n>        (not listed in --help) for the installed-package check:
//                           once the window is up, save the start state into slot n,
//                           close the window and end; exit status 0 when the slot was written
#include "GameFolders.h"

#include <QString>
#include <memory>

class Dialogs;
class QCoreApplication;
class QLockFile;

struct LaunchOptions {
    QString gameFolder;  // empty: the folder of the layout
    int smokeSaveSlot = 0;  // 0: play normally
    QString contentToCheck;  // empty: play
};

// Program name, version and organisation, set before any application object.
void SetApplicationIdentity();
// True when the arguments ask only for --help, --version or --check-content,
// which need no display.
bool AsksForTextOnly(int argc, char** argv);
// Reads the arguments of app. --help, --version and bad arguments print their
// text and end the program here.
LaunchOptions ParseCommandLine(const QCoreApplication& app);
// Finds the folders of this start (GameFolders.h) and prepares a game folder of
// its own. False, after telling the player why, when the pictures and music
// are missing or that folder cannot be used. A check run (--smoke-save) has
// nobody to close a box: it is told on the standard error only.
bool ChooseGameFolders(const LaunchOptions& options, GameFolders* folders, Dialogs& dialogs);
// One copy of the game at a time on a folder of save slots: a second one
// would write over the first one's quick save and kept game. Takes the lock
// of the slots' folder for as long as *lock lives. False, after telling the
// player that the game is already running, when another copy holds it; a
// folder that takes no lock file (read-only) is played without one.
bool ClaimGameFolder(const LaunchOptions& options, const GameFolders& folders, Dialogs& dialogs,
                     std::unique_ptr<QLockFile>* lock);
