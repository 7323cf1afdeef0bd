#pragma once
// The game's one window as the program opens it: the frame with its controls
// (shell/FrmMain.h), the screens stacked on it, the ways between them, the
// events of the menu bar, the music timer and the developer buttons, the
// comforts on top, and the close handler.
#include "shell/FrmMain.h"

#include <memory>
#include <vector>

class EndSignals;
class ProgressKeeper;

class GameWindow final : public FrmMain {
public:
    GameWindow(Services& services, const Content& content);
    ~GameWindow() override;

    // Quick save and load, resume, rollback and the save notice.
    ProgressKeeper* keeper() const { return keeper_; }

    // A signal to end the program (SIGTERM, SIGINT, SIGHUP) closes the
    // window as its close button does, then ends the program.
    void closeOnEndSignals(EndSignals& ends);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void createScreens();
    void bindEvents();
    // The menu's quit: the game and the settings kept, and the end.
    void quit();
    // The game in progress and the player's settings kept at the end,
    // once however many ways the end comes by.
    void keepAtEnd();

    std::vector<std::unique_ptr<Screen>> screens_;
    ProgressKeeper* keeper_ = nullptr;
    bool quitting_ = false;
    bool kept_ = false;
};
