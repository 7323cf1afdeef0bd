#pragma once
// Stand-ins for the platform services, shared by the tests, the soak and the
// benchmarks: a manual clock, Yes/No boxes answered from a script, a sound
// device and a voice that only record, and blank pictures of each file's size.
#include "ManualClock.h"
#include "platform/Dialogs.h"
#include "platform/Pictures.h"
#include "platform/SoundDevice.h"
#include "platform/Speech.h"

#include <QHash>
#include <QSize>
#include <deque>
#include <functional>

class ScriptedDialogs final : public Dialogs {
public:
    std::deque<bool> answers;   // next answers; an empty queue asks unscripted
    std::function<bool()> unscripted;   // the answer past the script; none: No
    QStringList asked;          // prompts shown
    QStringList informed;       // failure messages shown
    bool askYesNo(const QString& title, const QString& prompt) override;
    void inform(const QString& title, const QString& text) override;
};

// Keeps the device's mode as the music code expects it; plays nothing.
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

// Keeps every text it is given, speaking until finish() or the next text; one
// made unavailable has no speech service and says so at its first text.
class RecordingSpeech final : public Speech {
public:
    QStringList said;
    bool speaking = false;
    bool unavailable = false;
    double rate = 0;
    double volume = 1;
    void say(const QString& text) override;
    void stop() override;
    void setRate(double r) override { rate = r; }
    void setVolume(double v) override { volume = v; }
    // The text being said comes to its end.
    void finish();

private:
    bool told_ = false;
};

// For tests of the game's logic: every picture file gives a blank picture of
// the size its header announces, without decoding it; a missing or broken
// file gives none, as a real load would. Prefetching does nothing.
class BlankPictures final : public Pictures {
public:
    QPixmap load(const QString& path) override;
    QPixmap take(const QString& path) override { return load(path); }
    void prefetch(const QStringList&) override {}
    void dropPrefetched() override {}

private:
    QHash<QString, QSize> sizes_;
    QHash<quint64, QPixmap> blanks_;   // by width and height
};
