#pragma once
// A headless game for tests: the real window and procedures, with a manual
// clock, Yes/No boxes answered from a script, a sound device that only
// records, and a private program folder and working directory.
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Random.h"
#include "platform/SoundDevice.h"
#include "content/Content.h"
#include "shell/FrmMain.h"

#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <memory>

class ScriptedDialogs final : public Dialogs {
public:
    std::deque<bool> answers;   // next answers; an empty queue answers No
    QStringList asked;          // prompts shown
    QStringList informed;       // failure messages shown
    bool askYesNo(const QString& title, const QString& prompt) override;
    void inform(const QString& title, const QString& text) override;
};

class RecordingSound final : public SoundDevice {
public:
    QStringList commands;       // "open 001.wav", "play", "stop", "close"
    QString file;               // file name of the open track
    bool open(const QString& path) override;
    void play() override;
    void stop() override;
    void close() override;
    Mode mode() const override { return mode_; }
    void setVolume(double v) override { volume = v; }
    double volume = 1.0;        // last loudness set, kept apart from the commands
    // The track plays to its end.
    void finish();
    Mode mode_ = Mode::NotOpen;
};

// The content compiled into the game, loaded once per test process.
const Content& GameContent();

class Harness {
public:
    Harness();
    ~Harness();

    ManualClock clock;
    ScriptedDialogs dialogs;
    RecordingSound sound;
    Random random;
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
