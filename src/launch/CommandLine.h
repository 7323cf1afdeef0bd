#pragma once
// The program's command line:
//   --help, --version
//   --game-folder <folder>  keep the save slots, gallery flags and conf.asf in <folder>
//   --smoke-save <n>        (not listed in --help) for the installed-package check:
//                           once the window is up, save the start state into slot n,
//                           close the window and end; exit status 0 when the slot was written
#include <QString>

class QCoreApplication;

struct LaunchOptions {
    QString gameFolder;  // empty: the folder of the layout
    int smokeSaveSlot = 0;  // 0: play normally
};

// Program name, version and organisation, set before any application object.
void SetApplicationIdentity();
// True when the arguments ask only for --help or --version, which need no display.
bool AsksForTextOnly(int argc, char** argv);
// Reads the arguments of app. --help, --version and bad arguments print their
// text and end the program here.
LaunchOptions ParseCommandLine(const QCoreApplication& app);
// Folder of the installed read-only data, relative to the program's folder.
QString InstalledDataRelative();
