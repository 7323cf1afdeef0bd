#pragma once
// Comforts of a modern adventure on top of the game: keys and the wheel, the
// click-wait marker, the backlog, skip and auto, scaling and full screen, and
// the volume. Keys and the wheel go to the screen on top (shell/Screen.h), whose
// answers run the handlers a click reaches, so locks and modes apply exactly as
// for clicks; with none of these inputs used the game plays as it always did.
#include "ReadSteps.h"
#include "UserSettings.h"

#include <QObject>
#include <QPointF>
#include <QSize>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class BacklogPanel;
class GamePads;
class PadKeys;
class DriveSign;
class FrmMain;
class GameLabel;
class GameView;
class Marker;
class SceneHost;
class QAction;
class QMouseEvent;
class QMenu;
class QWidget;
class Timer;
class Voice;

class Comforts : public QObject {
    Q_OBJECT
public:
    // Puts the scene into its scaling holder and adds the settings menu items.
    explicit Comforts(FrmMain& f);
    ~Comforts() override;

    // Holds the scene; its scaling view exists once the window was scaled.
    SceneHost* host() const { return host_; }
    GameView* view() const;
    BacklogPanel* backlog() const { return backlog_; }
    UserSettings& settings() { return settings_; }
    ReadSteps& readSteps() { return read_; }

    // Keys and wheel. Each returns true when it used the input.
    bool keyPressed(int key, Qt::KeyboardModifiers modifiers);
    void keyReleased(int key);
    // angle in eighths of a degree as Qt reports it: positive is wheel up.
    bool wheelTurned(int angle);
    // A mouse button pressed or released on the game, before the control
    // under the pointer has it (through the input router).
    // True when the click was the comforts' own and goes no further.
    bool clicked(const QMouseEvent& e);

    // Keys of the window's own commands (quick save and load, resume,
    // rollback), asked before the screen on top: true when one was used.
    std::function<bool(int key)> commandKey;

    // A game pad's buttons become the keys that do the same (PadKeys.h).
    void attachPads(GamePads& pads);
    // The last key came from the pad: the key guide names its buttons.
    bool padUsedLast() const { return padLast_; }

    // What a left click on the current screen does, ending skip and auto.
    void advance();

    // The click-wait marker: where it stands while the game waits for a
    // click to go on, nothing otherwise.
    std::optional<QPointF> waitPlace() const;
    bool markerVisible() const;
    void refreshMarker();
    // One turn of the blink: what the marker's timer does every kBlinkMs.
    // Each turn repaints the marker's corner, so the blink is kept slow, and
    // after three blinks (kBlinkForMs) without input the marker stays lit: by
    // then the player has seen it, and one who reads on or steps away costs
    // the machine nothing.
    static constexpr int kBlinkMs = 800;
    static constexpr int kBlinkForMs = 4800;
    void blink();

    void openBacklog();
    void closeBacklog();
    bool backlogOpen() const;

    // The key guide: what each key does on the current screen, its own keys
    // first, then those that work everywhere. One row per meaning.
    struct KeyRow {
        std::vector<int> keys;   // Qt key codes
        QString what;
    };
    std::vector<KeyRow> keyGuide() const;
    // The rows of the window's own command keys (see commandKey) for the
    // screen on top.
    std::function<std::vector<KeyRow>()> commandKeyRows;
    // The key's name as the guide writes it ("Enter", "↑", "F1").
    QString keyName(int key) const;
    void openGuide();
    void closeGuide();
    bool guideOpen() const;
    QString guideText() const;

    // The message window hidden by H or the middle button, to look at the
    // picture; any click or key brings it back and does nothing else.
    void hideText();
    void showText();
    bool textHidden() const { return !hiddenText_.empty(); }
    // The AUTO or SKIP sign in the scene's corner, while either runs.
    bool signShown() const;

    void setSkip(bool on);
    bool skipping() const { return skip_; }
    void setAuto(bool on);
    bool autoAdvancing() const { return auto_; }
    // How long auto waits on a line before going on, at the normal auto speed.
    static int autoDelayMs(const QString& line);
    // The same at the player's auto speed.
    int autoDelay(const QString& line) const { return autoDelayMs(line) * autoSpeed_ / 100; }

    // Text speed: characters a second as a line is typed out, 0 for the whole
    // line at once. Auto speed: auto's pause as a percentage of the normal one.
    static constexpr int kTextSpeeds[] = {0, 80, 40, 20};
    static constexpr int kAutoSpeeds[] = {60, 100, 160};
    // Each choice is kept with the settings, unless store is false.
    void setTextSpeed(int charsPerSecond, bool store = true);
    int textSpeed() const { return textSpeed_; }
    void setAutoSpeed(int percent, bool store = true);
    int autoSpeed() const { return autoSpeed_; }
    // A line is being typed out; a click or a go-on key shows it whole.
    bool typing() const { return typing_ != nullptr; }
    QAction* actionTextSpeed(int i) const { return textSpeedItems_[static_cast<size_t>(i)]; }
    QAction* actionAutoSpeed(int i) const { return autoSpeedItems_[static_cast<size_t>(i)]; }


    // Keeps the window's geometry and writes the settings, telling the
    // player when the file cannot be written. For the window's close.
    bool storeSettings();

    void setVolume(int percent);
    int volume() const { return volume_; }
    // The game's own voice (V); the music is lowered while it speaks.
    Voice& voice() const { return *voice_; }
    static constexpr int kDuckedPercent = 35;   // of the music's volume
    // How long VOICE ON or OFF shows in the corner after V.
    static constexpr int kVoiceSignMs = 1500;
    void setFullScreen(bool on);

    QAction* actionVolume(int percent) const { return volumeItems_[static_cast<size_t>(percent / 10)]; }
    QAction* actionFullScreen() const { return fullScreenItem_; }
    QAction* actionBacklog() const { return backlogItem_; }
    QAction* actionSkip() const { return skipItem_; }
    QAction* actionAuto() const { return autoItem_; }
    QAction* actionKeyGuide() const { return guideItem_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void createMenuItems();
    void restoreWindow();
    bool ours(QObject* o) const;
    void escape();
    void driveTick();
    void updateDrive();
    void lineShown(GameLabel* label, const QString& line);
    void typeTick();
    bool finishTyping();
    void updateSign();
    void applyVolume();
    bool swallowClick(const QMouseEvent& e);

    FrmMain& f_;
    UserSettings settings_;
    ReadSteps read_;
    SceneHost* host_ = nullptr;
    BacklogPanel* backlog_ = nullptr;
    Marker* marker_ = nullptr;
    DriveSign* sign_ = nullptr;
    QWidget* guide_ = nullptr;
    std::vector<QWidget*> hiddenText_;
    std::unique_ptr<Timer> type_;
    GameLabel* typing_ = nullptr;
    int typed_ = 0;
    int textSpeed_ = 0;
    int autoSpeed_ = 100;
    std::array<QAction*, std::size(kTextSpeeds)> textSpeedItems_{};
    std::array<QAction*, std::size(kAutoSpeeds)> autoSpeedItems_{};
    bool swallowRelease_ = false;
    bool refreshDue_ = false;
    std::unique_ptr<Timer> blink_;
    std::unique_ptr<Timer> drive_;
    std::unique_ptr<Timer> voiceSign_;
    bool blinkOn_ = true;
    int blinks_ = 0;   // turns since the last input
    QPointF lastPlace_;
    bool skip_ = false;
    bool heldSkip_ = false;
    bool auto_ = false;
    QString autoLine_;
    int autoWaited_ = 0;
    int volume_ = 100;
    bool ducked_ = false;
    std::unique_ptr<PadKeys> pad_;
    bool padLast_ = false;
    std::unique_ptr<Voice> voice_;
    std::array<QAction*, 11> volumeItems_{};
    QAction* fullScreenItem_ = nullptr;
    QAction* backlogItem_ = nullptr;
    QAction* skipItem_ = nullptr;
    QAction* autoItem_ = nullptr;
    QAction* guideItem_ = nullptr;
};
