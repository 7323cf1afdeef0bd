#pragma once
// What assistive technology hears of the game's controls: each control's role
// where it is not the one Qt gives its class (an image that acts as a button),
// and the texts the game shows one after another.
#include <QAccessible>
#include <QString>

class QWidget;

// From now on w tells assistive technology that it is a `role`.
void SetAccessibleRole(QWidget* w, QAccessible::Role role);
// Tells assistive technology that w now shows `text`, to be read out.
void Announce(QWidget* w, const QString& text);
