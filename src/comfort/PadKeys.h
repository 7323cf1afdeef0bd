#pragma once
// The game pad as a third source of the keyboard's commands: each button
// becomes the key that does the same, sent where a key pressed now would go
// (the game, an open menu or a box), so that it takes exactly the keys' way.
//   A: Enter (go on, confirm)       B: Esc (back)
//   d-pad, left stick: the arrows   X: H (hide the message)
//   Y: Page Up (the backlog)        LB held: Ctrl held (skip)
//   RB: A (auto)                    Start: the settings    Back: F1 (key guide)
#include "platform/GamePads.h"

#include <QString>

class FrmMain;
class QWidget;

class PadKeys {
public:
    // keyTarget: where the game takes keys when no control has the focus.
    PadKeys(FrmMain& f, std::function<QWidget*()> keyTarget);
    void attach(GamePads& pads);
    // A button, as the pad reports it.
    void button(GamePads::Button b, bool pressed);
    // True while a key made from a button is on its way.
    bool sending() const { return sending_; }
    // The key a button gives (0 for Start, which opens the settings).
    static int keyFor(GamePads::Button b);
    // The button that gives a key, as the key guide names it; empty for a
    // key no button gives.
    QString buttonName(int key) const;

private:
    void send(int key, bool pressed);
    FrmMain& f_;
    std::function<QWidget*()> keyTarget_;
    bool sending_ = false;
};
