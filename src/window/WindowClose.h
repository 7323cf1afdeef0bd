#pragma once
// How the window ends. Its close (the title bar's button, Alt+F4, the
// window manager, a signal to end the program) keeps the game in progress
// for the next start and the player's settings, then stops the music and
// writes conf.asf. The menu's quit keeps the game and the settings and ends
// at once, leaving the music device and conf.asf alone. A logout keeps the
// game and the settings without ending.
class FrmMain;

// The window's own part of its close: stops the music and writes the
// settings file conf.asf.
void Form_Unload(FrmMain& f);
