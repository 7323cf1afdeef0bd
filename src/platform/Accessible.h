#pragma once
// What assistive technology hears of the game's controls: each control's role
// where it is not the one Qt gives its class (an image that acts as a button),
// the texts the game shows one after another, and the control the player's
// selection rests on.
//
// A screen reader speaks the control that takes the focus and the new name of
// the focused one, so a new text goes out as the name of the control that
// shows it, which takes the focus (the story's line, a hint list, a riddle's
// question) until the player moves the selection on; the name stays for a
// reader that asks later. A text whose control is not shown yet (a notice
// about to come up) goes out in the window's notification instead, which
// screen readers speak wherever the focus is.
#include <QAccessible>
#include <QString>
#include <functional>

class QWidget;

// From now on w tells assistive technology that it is a `role`.
void SetAccessibleRole(QWidget* w, QAccessible::Role role);
// Tells assistive technology that w now shows `text`, to be read out; w
// takes the focus when it is shown.
void Announce(QWidget* w, const QString& text);
// The player's selection moved to w: it takes the focus, and its name is read out.
void FocusOn(QWidget* w);

// Everything read out in a window (announced texts and the names of the
// controls the selection moves to) is also handed to its listener: the game's
// own voice. One listener per window; an empty function removes it.
void SetReadOutListener(QWidget* window, std::function<void(const QString&)> listener);
// Hands text to the window's listener alone (a box the platform shows itself).
void ReadOut(QWidget* window, const QString& text);
