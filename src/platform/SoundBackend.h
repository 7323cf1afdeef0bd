#pragma once
// What the runtime-loaded sound module provides: a player for one wave file at
// a time, driven from the sound thread. Generations tie notices to the play
// command they answer, so that a notice of an older track is recognised.
#include <QString>
#include <functional>

class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    // Plays the file from its start; ends any track before it.
    virtual void play(const QString& path, int generation) = 0;
    virtual void stop() = 0;
    virtual void setVolume(double volume) = 0;
    // Does what has fallen due (topping up the stream, noticing the end) and
    // returns the milliseconds until it wants to be called again, or -1.
    // Nothing else wakes the sound thread, which sleeps in between.
    virtual int service() = 0;
    // The track of that generation has played to its end.
    std::function<void(int generation)> onEnd;
    // The track could not be played (no sound server, unreadable file).
    std::function<void(int generation)> onError;
};

// The module's one entry point.
using CreateSoundBackend = SoundBackend* (*)();
#define OXT_SOUND_BACKEND_ENTRY "oxt_create_sound_backend"
