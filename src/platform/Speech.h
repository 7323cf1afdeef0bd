#pragma once
// A voice that reads the game's texts aloud, for players who want the game to
// speak by itself without a screen reader.
#include <QString>
#include <functional>
#include <memory>

class Speech {
public:
    virtual ~Speech() = default;
    // Says text, cutting short whatever was being said.
    virtual void say(const QString& text) = 0;
    // Falls silent at once.
    virtual void stop() = 0;
    // Rate from -1 (slow) through 0 (normal) to 1 (fast); volume from 0 to 1.
    virtual void setRate(double rate) = 0;
    virtual void setVolume(double volume) = 0;
    // True while the voice speaks, false once it has finished or stopped.
    std::function<void(bool speaking)> onSpeaking;
    // The platform has no speech service: called once, at the first text.
    std::function<void()> onUnavailable;
};

// Speaks through Qt's text to speech (speech-dispatcher on Linux) in a
// Japanese voice where there is one. The engine is made at the first text,
// so that a game that never speaks never starts a speech service.
class QtSpeech final : public Speech {
public:
    QtSpeech();
    ~QtSpeech() override;
    void say(const QString& text) override;
    void stop() override;
    void setRate(double rate) override;
    void setVolume(double volume) override;

private:
    struct Engine;
    bool ready();
    std::unique_ptr<Engine> engine_;
    bool failed_ = false;
    double rate_ = 0;
    double volume_ = 1;
};
