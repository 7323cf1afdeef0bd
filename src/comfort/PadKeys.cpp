/*
 * Turns game pad buttons into key events sent to whatever would take a real key press now. attach
 * routes the pads' button reports to button, which looks the button up in the table and sends its
 * key pressed or released. Start is the exception and pops up the settings menu under its title
 * instead. send sets sending_ for the span of a synchronous sendEvent, so the handlers it reaches
 * can tell pad keys apart from keyboard ones. buttonName reads the same table backwards for the
 * key guide.
 */
#include "PadKeys.h"

#include "shell/FrmMain.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace {

using Button = GamePads::Button;

struct Mapping {
    Button button;
    int key;
    const char* name;   // text key of the button's name
};
// No two rows share a nonzero key, so each key names at most one button; Start's 0 is never
// matched by buttonName.
const Mapping kMappings[] = {
    {Button::A, Qt::Key_Return, "pad.A"},
    {Button::B, Qt::Key_Escape, "pad.B"},
    {Button::X, Qt::Key_H, "pad.X"},
    {Button::Y, Qt::Key_PageUp, "pad.Y"},
    {Button::LeftShoulder, Qt::Key_Control, "pad.LB"},
    {Button::RightShoulder, Qt::Key_A, "pad.RB"},
    {Button::Back, Qt::Key_F1, "pad.Back"},
    {Button::Start, 0, "pad.Start"},
    {Button::Up, Qt::Key_Up, "pad.Up"},
    {Button::Down, Qt::Key_Down, "pad.Down"},
    {Button::Left, Qt::Key_Left, "pad.Left"},
    {Button::Right, Qt::Key_Right, "pad.Right"},
};

} // namespace

PadKeys::PadKeys(FrmMain& f, std::function<QWidget*()> keyTarget) : f_(f), keyTarget_(std::move(keyTarget)) {}

void PadKeys::attach(GamePads& pads) {
    // Assigning replaces any earlier onButton handler; the lambda captures this, so the pads call
    // into this object while they hold it.
    pads.onButton = [this](Button b, bool pressed) { button(b, pressed); };
}

int PadKeys::keyFor(Button b) {
    for (const Mapping& m : kMappings)
        if (m.button == b) return m.key;
    // Returns 0 for a button missing from the table, and button then sends nothing.
    return 0;
}

QString PadKeys::buttonName(int key) const {
    // Enter and Space are looked up as Return, so guide rows for them name the A button.
    if (key == Qt::Key_Enter || key == Qt::Key_Space) key = Qt::Key_Return;
    for (const Mapping& m : kMappings)
        if (m.key == key && key != 0) return f_.text(m.name);
    return QString();
}

void PadKeys::button(Button b, bool pressed) {
    if (b == Button::Start) {
        // The settings: the 環境設定 menu, opened under its title, where the
        // d-pad and A work as the arrows and Enter do.
        if (!pressed || QApplication::activePopupWidget() || QApplication::activeModalWidget()) return;
        QMenuBar* bar = f_.menuBar();
        // actionGeometry is in menu bar coordinates; mapToGlobal turns the title's bottom-left
        // into the screen point popup needs.
        const QRect title = bar->actionGeometry(f_.menuCOFIG->menuAction());
        f_.menuCOFIG->popup(bar->mapToGlobal(title.bottomLeft()));
        return;
    }
    if (const int key = keyFor(b)) send(key, pressed);
}

void PadKeys::send(int key, bool pressed) {
    // Where a key pressed now would go: an open menu, a box, the control
    // with the focus, or the game.
    QWidget* target = QApplication::activePopupWidget();
    if (!target) {
        QWidget* modal = QApplication::activeModalWidget();
        QWidget* window = modal ? modal : static_cast<QWidget*>(&f_);
        // The focus widget counts only while visible. Otherwise the modal box takes the key, or
        // with no modal this is null and keyTarget_ decides.
        target = window->focusWidget() && window->focusWidget()->isVisible() ? window->focusWidget() : modal;
    }
    if (!target) target = keyTarget_();
    // No modifiers: LB sends Ctrl as a key of its own, pressed and released with the button, not
    // as a modifier on other keys.
    QKeyEvent e(pressed ? QEvent::KeyPress : QEvent::KeyRelease, key, Qt::NoModifier);
    sending_ = true;
    QCoreApplication::sendEvent(target, &e);
    sending_ = false;
}
