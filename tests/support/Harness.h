#pragma once
// A headless game for tests: the real window and procedures, with a manual
// clock, Yes/No boxes answered from a script, a sound device that only
// records, blank pictures unless a test looks at them, and a private program
// folder and working directory.
#include "Fakes.h"
#include "platform/Random.h"
#include "content/Content.h"
#include "shell/FrmMain.h"

#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <memory>
#include <sys/resource.h>

// The content compiled into the game, loaded once per test process.
const Content& GameContent();

// Runs `what` in a child process that may make no file longer than `limit`
// bytes, as on a full disk; the child exits 0 when `what` returns true.
// Returns the child's exit status, or 128 and the signal that ended it. A
// child that hangs is ended after a minute. With ignoreLimitSignal false the
// child keeps the default action of SIGXFSZ (the end of the process) unless
// the game itself ignores it.
int InChild(rlim_t limit, const std::function<bool()>& what, bool ignoreLimitSignal = true);

// Tests of the game's logic see blank pictures of each file's size; tests
// of what the screen shows decode the files.
enum class PictureFiles { Blank, Decoded };

class Harness {
public:
    explicit Harness(PictureFiles pictureFiles = PictureFiles::Blank);
    ~Harness();

    ManualClock clock;
    ScriptedDialogs dialogs;
    RecordingSound sound;
    RecordingSpeech speech;
    Random random;
    std::unique_ptr<Pictures> pictures;
    QTemporaryDir appDir;   // program folder: links to the built pictures and music, own cgs/
    QTemporaryDir workDir;  // save slots
    QTemporaryDir userDir;  // the player's settings file, never the real one
    std::unique_ptr<Services> services;
    std::unique_ptr<FrmMain> f;

    // Creates and shows the window as the program does.
    void start();
    GameState& st() { return f->st; }

    // Clicks whatever the player would hit at a point of the 800 x 600 scene.
    void clickAt(int x, int y, Qt::MouseButton button = Qt::LeftButton);
    void click(QWidget* w, Qt::MouseButton button = Qt::LeftButton);
    // A click on the message area of the story window (or the card over it).
    void clickStory() { clickAt(400, 510); }
    // Clicks the story on, waiting out card locks, until the predicate holds.
    template <typename P>
    bool storyUntil(P done, int maxClicks = 2000) {
        for (int i = 0; i < maxClicks; ++i) {
            if (done()) return true;
            clickStory();
            clock.advance(1600);
        }
        return done();
    }
    QWidget* widgetAt(int x, int y) const;
    QString slotPath(int n) const;
    void writeSlot(int n, const QByteArray& text);
    // On the deduction screen: opens the riddle, gives the right answers of
    // case caseIndex and confirms them.
    void solveRiddle(int caseIndex);
};
