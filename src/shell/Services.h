#pragma once
// What the game needs from the platform. The real program passes Qt-backed
// services; tests pass a manual clock, scripted dialogs, a recording device,
// blank pictures of the right size and a voice that only records.
#include <QString>
#include <functional>

class Clock;
class Dialogs;
class SoundDevice;
class Random;
class Pictures;
class Speech;

struct Services {
    Clock& clock;
    Dialogs& dialogs;
    SoundDevice& sound;
    Random& random;
    Pictures& pictures;
    Speech& speech;   // the game's own voice, when the player turns it on
    QString appPath;  // program folder: data, parts, cgs, conf.asf
    QString workDir;  // working directory (an installed game: its own folder): the save slots
    // Ends the program at once, without the window's close handler; when empty
    // the application's event loop is left. Tests put a recorder here.
    std::function<void()> endProgram;
    // Folder of the gallery flags (cgs/) and conf.asf when they do not live in
    // the program folder, as in an installed game; empty: the program folder.
    QString recordsPath;
    // The player's own settings file (INI: window, volume, lines read); empty
    // keeps them in memory for this run only.
    QString userSettings;
};
