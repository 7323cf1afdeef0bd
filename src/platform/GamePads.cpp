#include "GamePads.h"

#include <QFileSystemWatcher>
#include <QSocketNotifier>
#include <QTimer>

#include <SDL.h>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The stick counts as pushed beyond this, and as back once below the lower
// mark, so that a stick held near the edge does not flicker.
constexpr int kPushed = 16000;
constexpr int kReleased = 8000;

const char* const kInputFolder = "/dev/input";

} // namespace

struct GamePads::Pad {
    SDL_GameController* controller = nullptr;
    // Our own reading end of the controller's device: readable whenever the
    // controller sends something, which is when SDL has news to read.
    int fd = -1;
    std::unique_ptr<QSocketNotifier> wake;
    // The stick's directions now pushed: up, down, left, right.
    std::array<bool, 4> pushed{};
    ~Pad() {
        wake.reset();
        if (fd >= 0) ::close(fd);
        if (controller) SDL_GameControllerClose(controller);
    }
};

GamePads::GamePads() {
    // The game keeps its own signal handlers (a signal closes the window as
    // its close button does), and controllers speak while the window is in
    // the background too: there is no SDL window to have the focus.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
    started_ = true;
    // Plugging a controller in or out changes the folder of input devices;
    // SDL sees the device once the system has set it up, a moment later.
    auto* watcher = new QFileSystemWatcher(this);
    if (watcher->addPath(QString::fromLatin1(kInputFolder)))
        connect(watcher, &QFileSystemWatcher::directoryChanged, this, [this] { replugSoon(); });
    pump();
}

GamePads::~GamePads() {
    pads_.clear();
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void GamePads::replugSoon() {
    pump();
    for (int ms : {300, 1500}) QTimer::singleShot(ms, this, [this] { pump(); });
}

void GamePads::pump() {
    if (!started_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            added(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            removed(e.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            static const std::pair<int, Button> kButtons[] = {
                {SDL_CONTROLLER_BUTTON_A, Button::A},
                {SDL_CONTROLLER_BUTTON_B, Button::B},
                {SDL_CONTROLLER_BUTTON_X, Button::X},
                {SDL_CONTROLLER_BUTTON_Y, Button::Y},
                {SDL_CONTROLLER_BUTTON_BACK, Button::Back},
                {SDL_CONTROLLER_BUTTON_START, Button::Start},
                {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Button::LeftShoulder},
                {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Button::RightShoulder},
                {SDL_CONTROLLER_BUTTON_DPAD_UP, Button::Up},
                {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Button::Down},
                {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Button::Left},
                {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Button::Right}};
            const auto pad = pads_.find(e.cbutton.which);
            if (pad == pads_.end()) break;
            for (const auto& [sdl, b] : kButtons)
                if (sdl == e.cbutton.button) press(b, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const auto pad = pads_.find(e.caxis.which);
            if (pad != pads_.end()) stick(*pad->second, e.caxis.axis, e.caxis.value);
            break;
        }
        default:
            break;
        }
    }
}

void GamePads::added(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    const int instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (pads_.count(instance)) {
        SDL_GameControllerClose(controller);
        return;
    }
    auto pad = std::make_unique<Pad>();
    pad->controller = controller;
    // A controller without a device file (SDL's virtual ones) is moved by
    // whoever pumps.
    if (const char* path = SDL_GameControllerPath(controller); path && *path)
        pad->fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (pad->fd >= 0) {
        pad->wake = std::make_unique<QSocketNotifier>(pad->fd, QSocketNotifier::Read);
        Pad* p = pad.get();   // owns the notifier, so outlives this connection
        connect(p->wake.get(), &QSocketNotifier::activated, this, [this, p] {
            char drained[512];
            while (::read(p->fd, drained, sizeof drained) > 0) {
            }
            if (errno == ENODEV) {
                // Unplugged: the file stays readable for ever; SDL tells of
                // the unplugging on this pump or one soon after.
                p->wake->setEnabled(false);
                replugSoon();
                return;
            }
            pump();
        });
    }
    pads_[instance] = std::move(pad);
}

void GamePads::removed(int instance) {
    const auto pad = pads_.find(instance);
    if (pad == pads_.end()) return;
    // What it held was let go already: SDL recentres a controller's buttons
    // and sticks before it tells of the unplugging.
    pads_.erase(pad);
}

void GamePads::stick(Pad& pad, int axis, int value) {
    if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return;
    const bool vertical = axis == SDL_CONTROLLER_AXIS_LEFTY;
    const size_t less = vertical ? 0 : 2, more = vertical ? 1 : 3;
    auto set = [&](size_t i, bool on) {
        if (pad.pushed[i] == on) return;
        pad.pushed[i] = on;
        static const Button kDirections[] = {Button::Up, Button::Down, Button::Left, Button::Right};
        press(kDirections[i], on);
    };
    if (value <= -kPushed) set(less, true);
    else if (value > -kReleased) set(less, false);
    if (value >= kPushed) set(more, true);
    else if (value < kReleased) set(more, false);
}

void GamePads::press(Button b, bool down) {
    if (onButton) onButton(b, down);
}
