#pragma once
// The frame of the game's one window: the game state, the services and the
// content, the panels, the timers and the menu bar, and every control under the
// name the rest of the program uses. Each screen (shell/Screen.h) creates the
// controls of its own panel and binds them; the window of window/GameWindow.h
// stacks the screens on this frame. Behaviour lives in the subsystem folders as
// procedures that take the frame.
#include "GameState.h"
#include "Screen.h"
#include "Services.h"

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>

class QAction;
class QMenu;
class QPushButton;
class GameLabel;
class GameImage;
class GamePanel;
class Timer;
class Comforts;
struct Content;

class FrmMain : public QMainWindow {
    Q_OBJECT
public:
    FrmMain(Services& services, const Content& content);
    ~FrmMain() override;

    GameState st;
    Services& sv;
    const Content& ct;

    // Paths below the program folder and the working directory.
    QString appFile(const QString& relative) const;
    QString dataPicture(const QString& id) const;   // data/<id>.asf
    QString partsFile(const QString& name) const;   // parts/<name>
    QString recordFile(const QString& relative) const;  // cgs/<n>.asf, conf.asf
    // Fixed interface text by key (content/texts.json).
    QString text(const char* key) const;

    // Scene: 800 x 600 below the menu bar.
    QWidget* scene = nullptr;

    // Panels, topmost first.
    GamePanel* picOMAKE = nullptr;
    GamePanel* picOP = nullptr;
    GamePanel* picTITLE = nullptr;
    GamePanel* picSUIRI = nullptr;
    GamePanel* picEND = nullptr;
    GamePanel* picRIDDLE = nullptr;
    GamePanel* winOPEN = nullptr;
    GamePanel* picTYOUSA = nullptr;

    // Controls on the story window (index 0) and the deduction screen (index 1).
    std::array<GameLabel*, 2> lblMAIN{};
    std::array<GameImage*, 2> imgMSSG{};
    std::array<GameImage*, 2> imgMAIN{};
    std::array<GameImage*, 2> imgLEFT{};
    std::array<GameImage*, 2> imgRIGHT{};

    // Developer controls, outside the visible scene.
    QPushButton* comALL0 = nullptr;
    QPushButton* comALLHINT = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

    // Timers.
    std::unique_ptr<Timer> timWAIT;
    std::unique_ptr<Timer> timENDING;
    std::array<std::unique_ptr<Timer>, 6> tim;  // tim1..tim5 (index 1..5)
    std::unique_ptr<Timer> timBGM;

    // Menu bar.
    QAction* menuSV = nullptr;
    QMenu* menuCOFIG = nullptr;
    QAction* menuBGM = nullptr;
    QMenu* menuSAVE = nullptr;
    std::array<QAction*, 4> menuSAV{};   // menuSAV1..menuSAV3 (index 1..3)
    QMenu* menuLOAD = nullptr;
    std::array<QAction*, 4> menuLOADn{}; // menuLOAD1..menuLOAD3 (index 1..3)
    QAction* menuTITLE = nullptr;

    // Menus are enabled and disabled as a whole entry.
    void setMenuEnabled(QMenu* menu, bool on);
    void setMenuEnabled(QAction* action, bool on);
    bool menuEnabled(QMenu* menu) const;
    bool menuEnabled(QAction* action) const;

    // The screens, topmost first: keys and the wheel go to the one on top.
    InputRouter router;

    // Ways into screens whose folders lie above the caller's; the window fills
    // them in. The deduction screen's NEXT goes to the map, the last ending
    // slide back to the title, and the title's gallery entry opens the gallery;
    // the menu's quit keeps the player's own settings as a close does; the
    // verdict of a case shows its closing line on the title card; a save or
    // load tells the player with a short notice on the scene.
    struct Ways {
        std::function<void()> toMap;
        std::function<void()> toTitleAfterEnding;
        std::function<void()> openGallery;
        std::function<void()> storeSettings;
        std::function<void(const QString&)> showCard;
        std::function<void(const QString&)> notify;
    };
    Ways ways;

    // Keys, wheel, backlog, skip and auto, scaling and volume (comfort/), put
    // on by the window.
    Comforts* comforts = nullptr;

signals:
    // A story script is about to run one of its steps.
    void scriptStepRun(const QString& script, int step);
    // A wait for the player's click began without any input: a card's lock
    // ran out, the week's last strip came to rest, the last ending slide came
    // up. Nothing polls for these; the click-wait marker follows this.
    void waitChanged();

private:
    void createPanels();
    void createDeveloperControls();
    void createTimers();
    void createMenuBar();
};
