#pragma once
// Game controllers through SDL's game controller API (with its database of
// controllers), beside Qt's event loop. SDL is asked for news only when there
// can be some: when a controller's device file has input, when the folder of
// input devices changes (a controller plugged in or out), and when the owner
// pumps (tests pump after moving SDL's virtual controllers). While nothing
// happens nothing runs: no timer polls an idle controller.
#include <QObject>
#include <functional>
#include <map>
#include <memory>

class GamePads final : public QObject {
public:
    // The buttons the game reads; the left stick pushed past half way gives
    // the four directions as the d-pad does.
    enum class Button { A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, Up, Down, Left, Right };

    // Starts SDL's controller support and takes the controllers plugged in
    // now; without it (no SDL, no input devices) there are simply no pads.
    GamePads();
    ~GamePads() override;
    // Each button pressed (true) or released (false), on any controller.
    std::function<void(Button, bool pressed)> onButton;
    // Controllers open now.
    int count() const { return int(pads_.size()); }
    // Handles whatever SDL has for us now: plugs, unplugs, buttons, the stick.
    void pump();

private:
    struct Pad;
    void added(int deviceIndex);
    void removed(int instance);
    void stick(Pad& pad, int axis, int value);
    void press(Button b, bool down);
    void replugSoon();
    bool started_ = false;
    std::map<int, std::unique_ptr<Pad>> pads_;   // by SDL's instance id
};
