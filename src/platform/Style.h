#pragma once
// The widget style the game runs with: the platform's own (or the one asked
// for with -style), with one start-up cost moved out of the way. Every menu
// bar makes an overflow button with an icon from the style at once, and the
// first icon Qt reads from a file makes it load every image plugin (and
// their libraries) to ask which of them reads it. That button only shows
// when the menus do not fit across the window, so its icon is read when it
// is first drawn.

// Call once the application object exists and before any widget is made.
void InstallGameStyle();
