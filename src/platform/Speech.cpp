/*
 * Makes the speech engine on the first text that say() is given, through ready(), and keeps it for
 * the rest of the run. ready() picks a Japanese locale if the engine offers one, applies the
 * stored rate and volume, and wires state changes to onSpeaking and errors to onUnavailable.
 * setRate() and setVolume() store clamped values, so an engine made later starts with them.
 */
#include "Speech.h"

#include <QLocale>
#include <QTextToSpeech>

struct QtSpeech::Engine {
    QTextToSpeech tts;
    bool speaking = false;
};

QtSpeech::QtSpeech() = default;
QtSpeech::~QtSpeech() = default;

// Makes the engine the first time; false when there is no speech.
bool QtSpeech::ready() {
    // Once the engine exists, its current state alone decides; failed_ is not read on this path.
    if (engine_) return engine_->tts.state() != QTextToSpeech::Error;
    if (failed_) return false;
    if (!QTextToSpeech::availableEngines().isEmpty()) engine_ = std::make_unique<Engine>();
    if (!engine_ || engine_->tts.state() == QTextToSpeech::Error) {
        engine_.reset();
        failed_ = true;
        if (onUnavailable) onUnavailable();
        return false;
    }
    QTextToSpeech& tts = engine_->tts;
    for (const QLocale& locale : tts.availableLocales()) {
        if (locale.language() == QLocale::Japanese) {
            tts.setLocale(locale);
            break;
        }
    }
    tts.setRate(rate_);
    tts.setVolume(volume_);
    // engine_->speaking holds the last reported value, so onSpeaking fires only on a change: going
    // from Paused to Ready, both not speaking, reports nothing.
    QObject::connect(&tts, &QTextToSpeech::stateChanged, &tts, [this](QTextToSpeech::State state) {
        const bool speaking = state == QTextToSpeech::Speaking;
        if (speaking == engine_->speaking) return;
        engine_->speaking = speaking;
        if (onSpeaking) onSpeaking(speaking);
    });
    // A service that goes away later is told of once, as at the start.
    QObject::connect(&tts, &QTextToSpeech::errorOccurred, &tts, [this] {
        // failed_ may already be set by nothing but this handler here, since a failed start leaves
        // no engine to connect to.
        if (failed_) return;
        failed_ = true;
        if (onUnavailable) onUnavailable();
    });
    return true;
}

void QtSpeech::say(const QString& text) {
    if (text.trimmed().isEmpty() || !ready()) return;
    engine_->tts.say(text);
}

void QtSpeech::stop() {
    if (engine_) engine_->tts.stop();
}

void QtSpeech::setRate(double rate) {
    // Kept even without an engine, so that ready() applies it when it makes one.
    rate_ = qBound(-1.0, rate, 1.0);
    if (engine_) engine_->tts.setRate(rate_);
}

void QtSpeech::setVolume(double volume) {
    volume_ = qBound(0.0, volume, 1.0);
    if (engine_) engine_->tts.setVolume(volume_);
}
