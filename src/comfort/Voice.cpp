/*
 * Connects the main window's platform speech to a Voice submenu and to the player's stored
 * settings. The constructor hooks the speech callbacks, one for lowering the music and one for the
 * unavailable notice, and restores rate and volume. addMenu builds the checkable items and only
 * then restores on/off, which installs the read-out listener and the dialog hook. Each setter
 * updates the member, the speech engine, the menu check and the settings together. The destructor
 * clears every hook whose lambda captures this.
 */
#include "Voice.h"

#include "UserSettings.h"
#include "platform/Accessible.h"
#include "platform/Dialogs.h"
#include "platform/Speech.h"
#include "shell/FrmMain.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QTimer>
#include <algorithm>

namespace {

const QString kOnKey = QStringLiteral("voice/on");
const QString kRateKey = QStringLiteral("voice/rate");
const QString kVolumeKey = QStringLiteral("voice/volume");

} // namespace

Voice::Voice(FrmMain& f, UserSettings& settings, std::function<void(bool)> duck)
    : f_(f), settings_(settings), duck_(std::move(duck)) {
    Speech& speech = f_.sv.speech;
    // duck_ may be empty, and calling an empty std::function throws, hence the test.
    speech.onSpeaking = [this](bool speaking) {
        if (duck_) duck_(speaking);
    };
    // Told once, when the box can come up without cutting into a step.
    speech.onUnavailable = [this] {
        // told_ limits the notice to one per Voice object, however often speech reports it is
        // unavailable.
        if (told_) return;
        told_ = true;
        // A zero-delay single shot posts the box to the event loop, so it opens after the current
        // callback returns; with this as context the call is dropped if the Voice is gone by then.
        QTimer::singleShot(0, this, [this] { f_.sv.dialogs.inform(QStringLiteral("Oxt Quandrel"), f_.text("voice.unavailable")); });
    };
    // A stored rate is kept only when it equals one of kRates; "0.3", for example, falls back to
    // 0.0.
    const double rate = settings_.value(kRateKey, 0.0).toDouble();
    setRate(std::find(std::begin(kRates), std::end(kRates), rate) != std::end(kRates) ? rate : 0.0);
    // Likewise, a stored volume of 60 is not in kVolumes and becomes 100.
    const int volume = settings_.value(kVolumeKey, 100).toInt();
    setVolume(std::find(std::begin(kVolumes), std::end(kVolumes), volume) != std::end(kVolumes) ? volume : 100);
}

Voice::~Voice() {
    // Cleared even if never set, since these lambdas capture this.
    SetReadOutListener(&f_, {});
    f_.sv.dialogs.onShown = nullptr;
    Speech& speech = f_.sv.speech;
    speech.onSpeaking = nullptr;
    speech.onUnavailable = nullptr;
}

// The setRate and setVolume calls at the end check the items for the values the constructor
// restored, because those earlier calls ran while the item pointers were still null.
void Voice::addMenu(QMenu* settingsMenu) {
    QMenu* menu = settingsMenu->addMenu(f_.text("menu.voice"));
    onItem_ = menu->addAction(f_.text("menu.voiceOn"));
    onItem_->setCheckable(true);
    connect(onItem_, &QAction::triggered, this, [this](bool on) { setOn(on); });
    menu->addSeparator();
    // Indexed in step with kRates: slow, normal, fast.
    static const char* const kRateNames[] = {"menu.speedSlow", "menu.speedNormal", "menu.speedFast"};
    // A QActionGroup is exclusive by default, so checking one rate unchecks the others; parented
    // to menu, it is deleted with it.
    auto* rates = new QActionGroup(menu);
    for (size_t i = 0; i < std::size(kRates); ++i) {
        QAction* a = menu->addAction(f_.text("menu.voiceRate").arg(f_.text(kRateNames[i])));
        a->setCheckable(true);
        rates->addAction(a);
        connect(a, &QAction::triggered, this, [this, i] { setRate(kRates[i]); });
        rateItems_[i] = a;
    }
    menu->addSeparator();
    auto* volumes = new QActionGroup(menu);
    for (size_t i = 0; i < std::size(kVolumes); ++i) {
        QAction* a = menu->addAction(f_.text("menu.voiceVolume").arg(kVolumes[i]));
        a->setCheckable(true);
        volumes->addAction(a);
        connect(a, &QAction::triggered, this, [this, i] { setVolume(kVolumes[i]); });
        volumeItems_[i] = a;
    }
    setRate(rate_);
    setVolume(volume_);
    // On/off is read only here, so until addMenu runs the voice stays off.
    setOn(settings_.value(kOnKey, false).toBool());
}

// On installs two hooks that both go through say: the window's read-out listener and
// dialogs.onShown for boxes. Off removes both, and stop() cuts off speech under way. Either way
// the state is saved.
void Voice::setOn(bool on) {
    on_ = on;
    if (onItem_) onItem_->setChecked(on);
    settings_.setValue(kOnKey, on);
    if (on) {
        SetReadOutListener(&f_, [this](const QString& text) { say(text); });
        f_.sv.dialogs.onShown = [this](const QString& text) { say(text); };
        say(f_.text("voice.started"));
    } else {
        SetReadOutListener(&f_, {});
        f_.sv.dialogs.onShown = nullptr;
        f_.sv.speech.stop();
    }
}

void Voice::setRate(double rate) {
    rate_ = rate;
    f_.sv.speech.setRate(rate);
    // One item ends up checked when rate is one of kRates; for any other value none is.
    for (size_t i = 0; i < std::size(kRates); ++i)
        if (rateItems_[i]) rateItems_[i]->setChecked(kRates[i] == rate);
    settings_.setValue(kRateKey, rate);
}

void Voice::setVolume(int percent) {
    volume_ = percent;
    // The engine takes a fraction: 75 becomes 0.75.
    f_.sv.speech.setVolume(percent / 100.0);
    for (size_t i = 0; i < std::size(kVolumes); ++i)
        if (volumeItems_[i]) volumeItems_[i]->setChecked(kVolumes[i] == percent);
    settings_.setValue(kVolumeKey, percent);
}

void Voice::say(const QString& text) { f_.sv.speech.say(text); }
