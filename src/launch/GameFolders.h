#pragma once
// Where the game finds its pictures and music and where it keeps what it
// writes. Two layouts:
//  - run from a build (data/ and parts/ beside the program): pictures, music,
//    gallery flags and conf.asf in the program folder, save slots in the
//    working directory;
//  - installed (no data/ beside the program, the read-only data folder found
//    at a fixed place relative to it): pictures and music from that folder,
//    save slots, gallery flags and conf.asf in the player's own game folder.
// A game folder chosen on the command line takes the slots and records in
// either layout.
#include <QString>

struct FolderInputs {
    QString programDir;     // folder of the running program
    QString workDir;        // the process's working directory
    QString installedData;  // data folder of an installed copy, relative to programDir
    QString userFolder;     // the player's own game folder
    QString chosenFolder;   // given on the command line; empty when not given
};

struct GameFolders {
    bool installed = false;   // the installed layout was found
    bool dataFound = false;   // data/ and parts/ exist in appPath
    bool ownFolder = false;   // slots and records live in a game folder of their own
    QString appPath;          // data/, parts/
    QString recordsPath;      // cgs/, conf.asf
    QString slotsPath;        // dat1.asf .. dat3.asf
};

GameFolders FindGameFolders(const FolderInputs& in);

// The player's own game folder: <user data folder>/oxtquandrel, for example
// ~/.local/share/oxtquandrel.
QString UserGameFolder();

// Makes sure folder holds what a first start needs: the three slots holding the
// empty record and the 46 gallery flags at 0. Files already there are kept as
// they are. False, with the reason in *problem, when the folder or a file
// cannot be created.
bool PrepareGameFolder(const QString& folder, QString* problem);
