#pragma once
// A screen of the game: one panel of the scene, the bindings of its controls
// and what the player's keys mean on it. The window stacks the screens; every
// key and wheel turn reaches the one on top through InputRouter, and a click
// reaches the control it lands on, which its screen has bound, after the
// router's click handlers have seen it. The comforts (backlog, skip, auto, the
// click-wait marker) ask the current screen and know none of them.
#include <QEvent>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class GameLabel;
class QMouseEvent;
class QObject;
class QWidget;

class Screen {
public:
    virtual ~Screen() = default;

    // The panel that shows this screen.
    virtual QWidget* panel() const = 0;

    // Go on: what a left click on the screen does; also Return, Space, →,
    // Page Down and the wheel turned down.
    virtual void advance() {}
    // Back: what a right click on the message does; also Esc.
    virtual void escape() {}
    // Number key n (1..6): true when the screen used it.
    virtual bool choose(int) { return false; }
    // A key the screen reads before the common ones (the title's arrows, the
    // plan box's Y and N): true when it used it. Unlike the inputs above it
    // leaves skip and auto running.
    virtual bool key(int) { return false; }

    // Where the click-wait marker stands, in scene pixels, while the screen
    // waits for a click to go on.
    virtual std::optional<QPointF> waitPlace() const { return std::nullopt; }
    // The line that auto reads before it goes on, while the screen would go
    // on by itself; null when auto waits.
    virtual const GameLabel* autoLine() const { return nullptr; }
    // The story step the next advance runs, when skip may run it.
    struct StoryStep {
        QString script;
        int step = 0;
        // Skip goes past it only when it was seen; else it stops before it.
        bool onlyIfSeen = false;
    };
    virtual std::optional<StoryStep> skipStep() const { return std::nullopt; }
    // Goes on past the present step while skip runs; the card screen does not
    // wait out its lock for a card already seen.
    virtual void skipOver() { advance(); }

    // The message window the player may hide to look at the picture (H, the
    // middle button): its frame and line, or nothing.
    virtual std::vector<QWidget*> textWindow() const { return {}; }

    // What the player's keys do on this screen just now, for the key guide.
    // Go on and back stand for all the keys that give advance and escape;
    // numbers are the n that choose takes; own keys are those key reads.
    struct KeyUse {
        enum Kind { GoOn, Back, Numbers, Own };
        Kind kind = Own;
        std::vector<int> keys;   // Qt key codes (Own) or numbers 1..6 (Numbers)
        QString what;            // a short description in the game's words
    };
    virtual std::vector<KeyUse> keyUses() const { return {}; }
};

// The screens in the order they stack, topmost first; the current one is the
// highest that is shown.
class InputRouter {
public:
    InputRouter();
    ~InputRouter();
    void add(Screen* screen) { screens_.push_back(screen); }
    Screen* current() const;
    const std::vector<Screen*>& screens() const { return screens_; }
    // The screen of kind S.
    template <class S>
    S* find() const {
        for (Screen* s : screens_)
            if (auto* found = dynamic_cast<S*>(s)) return found;
        return nullptr;
    }

    // Every press, double click and release of a mouse button on `area` (the
    // window's central widget, with the scene in it) reaches the click
    // handlers first, in the order they were added, and then the control it
    // lands on. A handler that returns true swallows the event. Installed once
    // by the window; a handler lives as long as its owner.
    using ClickHandler = std::function<bool(const QMouseEvent&)>;
    void watchClicks(QWidget* area);
    void addClickHandler(QObject* owner, ClickHandler handler);

private:
    bool click(QObject* watched, const QMouseEvent& e);

    class ClickFilter;
    struct Handler {
        QPointer<QObject> owner;
        ClickHandler run;
    };
    // The last event handed on: a press no control takes is offered to each
    // parent in turn, and is one click all the same.
    struct Seen {
        QEvent::Type type = QEvent::None;
        Qt::MouseButton button = Qt::NoButton;
        quint64 timestamp = 0;
        QPointF global;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Screen*> screens_;
    std::unique_ptr<ClickFilter> filter_;
    QPointer<QWidget> area_;
    std::vector<Handler> handlers_;
    std::optional<Seen> last_;
};

// The corner of a message frame where the click-wait marker sits, in scene pixels.
QPointF MarkerCorner(const QWidget* scene, const QWidget* frame);
