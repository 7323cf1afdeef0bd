// The game pad through SDL's game controller API, moved by SDL's own virtual
// controller: plugging in and out, the buttons and the stick, each button's
// command on the game, and play by pad against play by keys.
#include "Harness.h"
#include "VirtualPad.h"

#include "comfort/Comforts.h"
#include "comfort/SceneHost.h"
#include "platform/GamePads.h"
#include "platform/Widgets.h"
#include "scenario/TitleCard.h"
#include "title/OpeningMenu.h"

#include <QApplication>
#include <QMenu>
#include <QTest>

#include <SDL.h>

namespace {

using Button = GamePads::Button;

// A game controller plugged in through SDL, moved by the test.
class VirtualPad {
public:
    VirtualPad() {
        const SDL_VirtualJoystickDesc d = VirtualGameController("virtual pad");
        const int index = SDL_JoystickAttachVirtualEx(&d);
        joystick_ = SDL_JoystickOpen(index);
        instance_ = SDL_JoystickInstanceID(joystick_);
    }
    ~VirtualPad() { unplug(); }
    bool plugged() const { return joystick_ != nullptr; }
    void unplug() {
        if (!joystick_) return;
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == instance_) SDL_JoystickDetachVirtual(i);
    }
    void button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joystick_, b, down); }
    void axis(SDL_GameControllerAxis a, int value) { SDL_JoystickSetVirtualAxis(joystick_, a, Sint16(value)); }

private:
    SDL_Joystick* joystick_ = nullptr;
    SDL_JoystickID instance_ = -1;
};

struct Heard {
    Button button;
    bool pressed;
    bool operator==(const Heard&) const = default;
};

char* toString(const Heard& h) {
    return qstrdup(qPrintable(QStringLiteral("%1 %2").arg(int(h.button)).arg(h.pressed ? "down" : "up")));
}

} // namespace

class TestPad : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void plugButtonsStickUnplug();
    void buttonsDoTheirKeysCommands_data();
    void buttonsDoTheirKeysCommands();
    void keyGuideNamesTheButtonsOfTheLastInput();
    void openingByPadLikeKeys();

private:
    // A press and release, each handed over at once, as a player's would be.
    void tap(SDL_GameControllerButton b) {
        pad->button(b, true);
        pads->pump();
        pad->button(b, false);
        pads->pump();
    }
    std::unique_ptr<GamePads> pads;
    std::unique_ptr<VirtualPad> pad;
};

void TestPad::init() {
    pads = std::make_unique<GamePads>();
    pad = std::make_unique<VirtualPad>();
    QVERIFY(pad->plugged());
    pads->pump();
}

void TestPad::cleanup() {
    pad.reset();
    pads.reset();
}

// A controller plugged in is taken; each button comes once down and once up;
// the stick counts as a direction past half way and lets go below a quarter;
// unplugging lets go of whatever was held.
void TestPad::plugButtonsStickUnplug() {
    QCOMPARE(pads->count(), 1);
    QList<Heard> heard;
    pads->onButton = [&heard](Button b, bool pressed) { heard.append({b, pressed}); };
    const std::pair<SDL_GameControllerButton, Button> buttons[] = {
        {SDL_CONTROLLER_BUTTON_A, Button::A},          {SDL_CONTROLLER_BUTTON_B, Button::B},
        {SDL_CONTROLLER_BUTTON_X, Button::X},          {SDL_CONTROLLER_BUTTON_Y, Button::Y},
        {SDL_CONTROLLER_BUTTON_BACK, Button::Back},    {SDL_CONTROLLER_BUTTON_START, Button::Start},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Button::LeftShoulder},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Button::RightShoulder},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, Button::Up},   {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Button::Down},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Button::Left}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Button::Right}};
    for (const auto& [sdl, button] : buttons) {
        heard.clear();
        tap(sdl);
        QCOMPARE(heard, (QList<Heard>{{button, true}, {button, false}}));
    }

    heard.clear();
    const std::pair<int, QList<Heard>> stick[] = {
        {12000, {}},                              // not yet half way
        {30000, {{Button::Down, true}}},
        {12000, {}},                              // still held
        {4000, {{Button::Down, false}}},
        {-30000, {{Button::Up, true}}},
        {30000, {{Button::Up, false}, {Button::Down, true}}},
    };
    for (const auto& [value, expected] : stick) {
        heard.clear();
        pad->axis(SDL_CONTROLLER_AXIS_LEFTY, value);
        pads->pump();
        QCOMPARE(heard, expected);
    }

    heard.clear();
    pad->button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
    pads->pump();
    pad->unplug();
    pads->pump();
    QCOMPARE(pads->count(), 0);
    QCOMPARE(heard.size(), 3);
    QVERIFY(heard.contains(Heard{Button::Down, false}));
    QVERIFY(heard.contains(Heard{Button::LeftShoulder, false}));
}

// Each button does on the game what its key does.
void TestPad::buttonsDoTheirKeysCommands_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("effect");
    QTest::newRow("A goes on") << int(SDL_CONTROLLER_BUTTON_A) << "step";
    QTest::newRow("X hides the message") << int(SDL_CONTROLLER_BUTTON_X) << "hidden";
    QTest::newRow("Y opens the backlog") << int(SDL_CONTROLLER_BUTTON_Y) << "backlog";
    QTest::newRow("RB switches auto on") << int(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER) << "auto";
    QTest::newRow("BACK opens the key guide") << int(SDL_CONTROLLER_BUTTON_BACK) << "guide";
    QTest::newRow("START opens the settings") << int(SDL_CONTROLLER_BUTTON_START) << "settings";
}

void TestPad::buttonsDoTheirKeysCommands() {
    QFETCH(int, button);
    QFETCH(QString, effect);
    Harness h;
    h.start();
    Comforts& c = *h.f->comforts;
    c.attachPads(*pads);
    h.click(TitleOf(*h.f).comSTART);
    h.clickStory();
    const int step = h.st().gSTEP;
    tap(SDL_GameControllerButton(button));
    const QHash<QString, bool> effects{
        {"step", h.st().gSTEP != step}, {"hidden", c.textHidden()}, {"backlog", c.backlogOpen()},
        {"auto", c.autoAdvancing()},    {"guide", c.guideOpen()},
        {"settings", QApplication::activePopupWidget() == h.f->menuCOFIG}};
    for (auto it = effects.begin(); it != effects.end(); ++it)
        QVERIFY2(it.value() == (it.key() == effect), qPrintable(it.key()));
    // B goes back out of what opened.
    if (effect == "backlog" || effect == "settings") {
        tap(SDL_CONTROLLER_BUTTON_B);
        QVERIFY(!c.backlogOpen());
        QVERIFY(!QApplication::activePopupWidget());
    }
    // LB skips while it is held.
    pad->button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
    pads->pump();
    QVERIFY(c.skipping());
    pad->button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false);
    pads->pump();
    QVERIFY(!c.skipping());
}

// The key guide names the pad's buttons while the pad was the last used,
// and the keys again after a key.
void TestPad::keyGuideNamesTheButtonsOfTheLastInput() {
    Harness h;
    h.start();
    Comforts& c = *h.f->comforts;
    c.attachPads(*pads);
    tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);   // an entry chosen: A takes it
    tap(SDL_CONTROLLER_BUTTON_BACK);
    QVERIFY(c.guideOpen());
    QVERIFY(c.padUsedLast());
    const QString byPad = c.guideText();
    for (const char* name : {"pad.A", "pad.Up", "pad.Back", "pad.RB"})
        QVERIFY2(byPad.contains(h.f->text(name)), name);
    QVERIFY(!byPad.contains(h.f->text("keys.name.Return")));
    tap(SDL_CONTROLLER_BUTTON_B);
    QTest::keyClick(c.host(), Qt::Key_F1);
    QVERIFY(!c.padUsedLast());
    const QString byKeys = c.guideText();
    QVERIFY(byKeys.contains(h.f->text("keys.name.Return")));
    QVERIFY(!byKeys.contains(h.f->text("pad.A")));
}

// The title and the opening to the map played with the pad (d-pad down to
// the new game, then A) pass through exactly the states that the keys give.
void TestPad::openingByPadLikeKeys() {
    auto state = [](Harness& h) {
        const GameState& s = h.st();
        const QWidget* focus = h.f->focusWidget();
        return QStringLiteral("title %1 card %2 mode %3 step %4 lock %5 focus %6 | %7 | %8")
            .arg(shown(h.f->picOP)).arg(shown(h.f->picTITLE)).arg(s.gMODE).arg(s.gSTEP).arg(s.gCLICKLOCK)
            .arg(focus ? focus->objectName() : QString())
            .arg(h.f->lblMAIN[0]->caption(), CardOf(*h.f).lblTITLE->caption());
    };
    auto play = [&](Harness& h, const std::function<void(bool down)>& input) {
        QStringList states;
        for (int i = 0; i < 4; ++i) {
            input(true);
            states << state(h);
        }
        for (int n = 0; h.st().gMODE == Mode::Story && n < 400; ++n) {
            input(false);
            states << state(h);
            if (h.st().gCLICKLOCK == 2) h.clock.advance(1500);
        }
        return states;
    };
    Harness byKeys;
    byKeys.start();
    const QStringList keys = play(byKeys, [&](bool down) {
        QTest::keyClick(byKeys.f->comforts->host(), down ? Qt::Key_Down : Qt::Key_Return);
    });
    Harness byPad;
    byPad.start();
    byPad.f->comforts->attachPads(*pads);
    const QStringList pad = play(byPad, [&](bool down) {
        tap(down ? SDL_CONTROLLER_BUTTON_DPAD_DOWN : SDL_CONTROLLER_BUTTON_A);
    });
    QCOMPARE(byKeys.st().gMODE, qint16(Mode::Map));
    QVERIFY2(keys.size() > 30, "the opening was played");
    QCOMPARE(pad, keys);
}

QTEST_MAIN(TestPad)
#include "tst_pad.moc"
