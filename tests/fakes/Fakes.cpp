#include "Fakes.h"

#include <QFileInfo>

bool ScriptedDialogs::askYesNo(const QString&, const QString& prompt) {
    asked.append(prompt);
    if (onShown) onShown(prompt);
    if (answers.empty()) return unscripted && unscripted();
    const bool yes = answers.front();
    answers.pop_front();
    return yes;
}

void ScriptedDialogs::inform(const QString&, const QString& text) {
    informed.append(text);
    if (onShown) onShown(text);
}

bool RecordingSound::open(const QString& path) {
    file = QFileInfo(path).fileName();
    commands.append(QStringLiteral("open ") + file);
    // The open is recorded even for a missing file; the device is then not open, and a later play
    // leaves it so.
    if (!QFileInfo(path).exists()) {
        mode_ = Mode::NotOpen;
        return false;
    }
    mode_ = Mode::Stopped;
    return true;
}
void RecordingSound::play() {
    commands.append(QStringLiteral("play"));
    if (mode_ != Mode::NotOpen) mode_ = Mode::Playing;
}
void RecordingSound::stop() {
    commands.append(QStringLiteral("stop"));
    if (mode_ == Mode::Playing) mode_ = Mode::Stopped;
}
void RecordingSound::close() {
    commands.append(QStringLiteral("close"));
    mode_ = Mode::NotOpen;
}
void RecordingSound::finish() {
    // Only a playing track can end, so onFinished never fires after stop or close.
    if (mode_ != Mode::Playing) return;
    mode_ = Mode::Stopped;
    if (onFinished) onFinished();
}

QPixmap BlankPictures::load(const QString& path) {
    auto size = sizes_.constFind(path);
    // The size in each path's header is read once and cached, an invalid size for a missing file
    // included.
    if (size == sizes_.constEnd()) size = sizes_.insert(path, PictureFileSize(path));
    if (!size->isValid()) return {};
    // Blanks are shared by size, with the width in the high 32 bits of the key and the height in
    // the low; 800 x 600 gives 800 << 32 | 600.
    QPixmap& blank = blanks_[quint64(size->width()) << 32 | quint32(size->height())];
    if (blank.isNull()) {
        blank = QPixmap(*size);
        blank.fill(Qt::black);
    }
    return blank;
}

void RecordingSpeech::say(const QString& text) {
    if (unavailable) {
        // told_ makes onUnavailable fire only at the first text, however many follow.
        if (!told_ && onUnavailable) onUnavailable();
        told_ = true;
        return;
    }
    said.append(text);
    // onSpeaking(true) fires only when speech starts, not for each further text while speaking.
    if (!speaking && onSpeaking) onSpeaking(true);
    speaking = true;
}

void RecordingSpeech::stop() { finish(); }

void RecordingSpeech::finish() {
    // Finishing while silent does nothing, so stop after finish does not fire onSpeaking(false) a
    // second time.
    if (!speaking) return;
    speaking = false;
    if (onSpeaking) onSpeaking(false);
}
