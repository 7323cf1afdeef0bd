#include "Comforts.h"

#include "Backlog.h"
#include "GameView.h"
#include "PadKeys.h"
#include "SceneHost.h"
#include "Voice.h"
#include "platform/Accessible.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/SoundDevice.h"
#include "platform/Widgets.h"
#include "shell/FrmMain.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>

namespace {

constexpr int kSkipMs = 40;
constexpr int kAutoMs = 100;
constexpr qreal kWheelStep = 60;     // backlog pixels per wheel notch
constexpr qreal kPageStep = 400;

const QString kVolumeKey = QStringLiteral("audio/volume");
const QString kGeometryKey = QStringLiteral("window/geometry");
const QString kOldSizeKey = QStringLiteral("window/size");  // "@Size(w h)", as older versions kept it
const QString kFullScreenKey = QStringLiteral("window/fullScreen");
const QString kTextSpeedKey = QStringLiteral("text/speed");
const QString kAutoSpeedKey = QStringLiteral("auto/speed");

// The keys that go on, as a left click does (Enter of the number pad too).
constexpr int kGoOnKeys[] = {Qt::Key_Return, Qt::Key_Space, Qt::Key_Right, Qt::Key_PageDown};
bool goesOn(int key) {
    return key == Qt::Key_Enter || std::find(std::begin(kGoOnKeys), std::end(kGoOnKeys), key) != std::end(kGoOnKeys);
}
constexpr int kAutoKey = Qt::Key_A;
constexpr int kHideKey = Qt::Key_H;
constexpr int kGuideKey = Qt::Key_F1;
constexpr int kVoiceKey = Qt::Key_V;

// value when the list holds it, else the fallback.
template <size_t N>
int offered(const int (&list)[N], int value, int fallback) {
    return std::find(std::begin(list), std::end(list), value) != std::end(list) ? value : fallback;
}

bool modifierOnly(int key) {
    return key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Alt || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr;
}

} // namespace

// AUTO or SKIP in the scene's top right corner while either runs, and for a
// moment VOICE ON or OFF after V: letters in the white of the captions with a
// dark edge, over whatever picture lies below.
class DriveSign final : public QWidget {
public:
    explicit DriveSign(QWidget* scene) : QWidget(scene) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(672, 6, 120, 26);
        hide();
    }
    void setWord(const QString& word) {
        if (word == word_) return;
        word_ = word;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QFont font = p.font();
        font.setPixelSize(15);
        font.setBold(true);
        QPainterPath path;
        const int w = QFontMetrics(font).horizontalAdvance(word_);
        path.addText(width() - w - 4, 19, font, word_);
        p.strokePath(path, QPen(QColor(20, 24, 40), 3));
        p.fillPath(path, Qt::white);
    }

private:
    QString word_;
};

// The small ▼ drawn where the game waits for a click, in the white of the
// game's captions with a dark edge so that it shows on light pictures too.
// Clicks go through it to whatever lies below. It stays shown while the wait
// lasts and blinks by painting or not: showing and hiding a widget would ask
// the X server where the pointer is at every turn. The shape is drawn once
// for each scale it is shown at, then copied.
class Marker final : public QWidget {
public:
    explicit Marker(QWidget* scene) : QWidget(scene) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        resize(18, 14);
        hide();
    }
    // Centres the marker on p, in scene pixels.
    void placeAt(QPointF p) { move(qRound(p.x()) - 9, qRound(p.y()) - 7); }
    bool lit() const { return lit_; }
    void setLit(bool on) {
        if (on == lit_) return;
        lit_ = on;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!lit_) return;
        QPainter p(this);
        const qreal scale = p.deviceTransform().m11();
        if (scale != shapeScale_) {
            shapeScale_ = scale;
            shape_ = QImage((QSizeF(size()) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
            shape_.setDevicePixelRatio(scale);
            shape_.fill(Qt::transparent);
            QPainter s(&shape_);
            s.setRenderHint(QPainter::Antialiasing);
            s.translate(9, 7);
            const QPointF corners[3] = {{-7, -5}, {7, -5}, {0, 6}};
            s.setPen(QPen(QColor(20, 24, 40), 1.5));
            s.setBrush(Qt::white);
            s.drawPolygon(corners, 3);
        }
        // On whole device pixels, so that the copy is exact and stays crisp.
        const QPointF at = p.deviceTransform().map(QPointF(0, 0));
        p.drawImage(QPointF(qRound(at.x()) - at.x(), qRound(at.y()) - at.y()) / scale, shape_);
    }

private:
    bool lit_ = true;
    qreal shapeScale_ = 0;
    QImage shape_;
};

Comforts::Comforts(FrmMain& f)
    : QObject(&f), f_(f), settings_(f.sv.userSettings), read_(settings_) {
    // The scene's holder scales it whenever the window is not 800 x 600.
    QWidget* scene = f.takeCentralWidget();
    host_ = new SceneHost(scene, &f);
    f.setCentralWidget(host_);
    host_->setFocus();

    // Last children of the scene, so they lie over every panel.
    marker_ = new Marker(scene);
    sign_ = new DriveSign(scene);
    backlog_ = new BacklogPanel(f.lblMAIN[0]->font(), scene);
    backlog_->heading = f.text("backlog.heading");
    backlog_->emptyNote = f.text("backlog.empty");
    connect(backlog_, &BacklogPanel::closeRequested, this, &Comforts::closeBacklog);
    // The key guide, over the middle of the scene; a click or a key closes it.
    auto* guide = new QLabel(scene);
    guide->setTextFormat(Qt::RichText);
    guide->setStyleSheet(QStringLiteral("QLabel { background-color: rgba(22, 20, 28, 232); color: #faf4e6;"
                                        " border: 1px solid #ccaa62; border-radius: 6px; padding: 14px; }"));
    guide->hide();
    guide_ = guide;
    const std::pair<QWidget*, const char*> overlays[] = {
        {marker_, "marker"}, {sign_, "sign"}, {backlog_, "backlog"}, {guide_, "guide"}};
    SetAccessibleRole(marker_, QAccessible::Graphic);
    SetAccessibleRole(sign_, QAccessible::Graphic);
    SetAccessibleRole(backlog_, QAccessible::Pane);
    for (const auto& [w, name] : overlays) {
        w->setObjectName(QString::fromLatin1(name));
        w->setAccessibleName(f.text(QByteArray("access.").append(name).constData()));
    }

    for (GameLabel* line : f.lblMAIN)
        connect(line, &GameLabel::captionChanged, this, [this, line](const QString& text) { lineShown(line, text); });
    connect(&f, &FrmMain::scriptStepRun, this, [this](const QString& script, int step) { read_.add(script, step); });

    blink_ = f.sv.clock.createTimer();
    blink_->setInterval(kBlinkMs);
    blink_->onTick = [this] { blink(); };
    // A wait that begins without input (a card's lock ending, a week played
    // back) says so; so does every command of the menu bar.
    connect(&f, &FrmMain::waitChanged, this, &Comforts::refreshMarker);
    connect(f.menuBar(), &QMenuBar::triggered, this, &Comforts::refreshMarker);
    drive_ = f.sv.clock.createTimer();
    drive_->onTick = [this] { driveTick(); };
    voiceSign_ = f.sv.clock.createTimer();
    voiceSign_->setInterval(kVoiceSignMs);
    voiceSign_->onTick = [this] {
        voiceSign_->setEnabled(false);
        updateSign();
    };
    type_ = f.sv.clock.createTimer();
    type_->onTick = [this] { typeTick(); };

    voice_ = std::make_unique<Voice>(f_, settings_, [this](bool speaking) {
        ducked_ = speaking;
        applyVolume();
    });
    pad_ = std::make_unique<PadKeys>(f_, [this]() -> QWidget* {
        return host_->scaled() ? static_cast<QWidget*>(host_->view()) : host_;
    });
    createMenuItems();
    bool number = false;
    const int stored = settings_.value(kVolumeKey, 100).toInt(&number);
    setVolume(number ? stored : 100);
    // Speeds the menu does not offer, as a hand-edited file may hold, fall back to the defaults.
    setTextSpeed(offered(kTextSpeeds, settings_.value(kTextSpeedKey, 0).toInt(), 0), false);
    setAutoSpeed(offered(kAutoSpeeds, settings_.value(kAutoSpeedKey, 100).toInt(), 100), false);
    // The window's natural size is its menu bar's height over the scene.
    restoreWindow();
    qApp->installEventFilter(this);
    f.router.addClickHandler(this, [this](const QMouseEvent& e) { return clicked(e); });
    if (settings_.unreadable()) {
        // Told once the window is up; nothing is written over the file.
        QTimer::singleShot(0, this, [this] {
            f_.sv.dialogs.inform(QStringLiteral("Oxt Quandrel"),
                                 f_.text("settings.unreadable").arg(QDir::toNativeSeparators(settings_.path())));
        });
    }
}

GameView* Comforts::view() const { return host_->view(); }

void Comforts::attachPads(GamePads& pads) { pad_->attach(pads); }

Comforts::~Comforts() {
    qApp->removeEventFilter(this);
    settings_.sync();
}

void Comforts::createMenuItems() {
    QMenu* volume = new QMenu(f_.text("menu.volume"), f_.menuCOFIG);
    auto* group = new QActionGroup(volume);
    for (int p = 0; p <= 100; p += 10) {
        QAction* a = volume->addAction(f_.text("menu.volumeLevel").arg(p));
        a->setCheckable(true);
        group->addAction(a);
        connect(a, &QAction::triggered, this, [this, p] { setVolume(p); });
        volumeItems_[static_cast<size_t>(p / 10)] = a;
    }
    f_.menuCOFIG->addMenu(volume);
    f_.menuCOFIG->addSeparator();

    // Keys shown after a tab are only a hint: the keys themselves are read
    // from the scene (F11 and Alt+Return in keyPressed), so each press acts once.
    fullScreenItem_ = f_.menuCOFIG->addAction(f_.text("menu.fullScreen"));
    fullScreenItem_->setCheckable(true);
    connect(fullScreenItem_, &QAction::triggered, this, [this](bool on) { setFullScreen(on); });
    QAction* normal = f_.menuCOFIG->addAction(f_.text("menu.normalSize"));
    connect(normal, &QAction::triggered, this, [this] {
        setFullScreen(false);
        f_.showNormal();
        f_.resize(f_.sizeHint());
    });
    f_.menuCOFIG->addSeparator();

    backlogItem_ = f_.menuCOFIG->addAction(f_.text("menu.backlog"));
    connect(backlogItem_, &QAction::triggered, this, &Comforts::openBacklog);
    skipItem_ = f_.menuCOFIG->addAction(f_.text("menu.skip"));
    skipItem_->setCheckable(true);
    connect(skipItem_, &QAction::triggered, this, [this](bool on) { setSkip(on); });
    autoItem_ = f_.menuCOFIG->addAction(f_.text("menu.auto"));
    autoItem_->setCheckable(true);
    connect(autoItem_, &QAction::triggered, this, [this](bool on) { setAuto(on); });

    // Text and auto speed, kept with the player's settings.
    static const char* const kTextSpeedNames[] = {"menu.speedInstant", "menu.speedFast", "menu.speedNormal",
                                                  "menu.speedSlow"};
    QMenu* text = f_.menuCOFIG->addMenu(f_.text("menu.textSpeed"));
    auto* textGroup = new QActionGroup(text);
    for (size_t i = 0; i < std::size(kTextSpeeds); ++i) {
        QAction* a = text->addAction(f_.text(kTextSpeedNames[i]));
        a->setCheckable(true);
        textGroup->addAction(a);
        connect(a, &QAction::triggered, this, [this, i] { setTextSpeed(kTextSpeeds[i]); });
        textSpeedItems_[i] = a;
    }
    static const char* const kAutoSpeedNames[] = {"menu.speedFast", "menu.speedNormal", "menu.speedSlow"};
    QMenu* autoSpeed = f_.menuCOFIG->addMenu(f_.text("menu.autoSpeed"));
    auto* autoGroup = new QActionGroup(autoSpeed);
    for (size_t i = 0; i < std::size(kAutoSpeeds); ++i) {
        QAction* a = autoSpeed->addAction(f_.text(kAutoSpeedNames[i]));
        a->setCheckable(true);
        autoGroup->addAction(a);
        connect(a, &QAction::triggered, this, [this, i] { setAutoSpeed(kAutoSpeeds[i]); });
        autoSpeedItems_[i] = a;
    }
    voice_->addMenu(f_.menuCOFIG);
    f_.menuCOFIG->addSeparator();
    guideItem_ = f_.menuCOFIG->addAction(f_.text("menu.keyGuide"));
    connect(guideItem_, &QAction::triggered, this, &Comforts::openGuide);
}

void Comforts::restoreWindow() {
    f_.resize(f_.sizeHint());
    const QByteArray geometry = QByteArray::fromBase64(settings_.value(kGeometryKey).toString().toLatin1());
    if (geometry.isEmpty() || !f_.restoreGeometry(geometry)) {
        const QStringList old = settings_.value(kOldSizeKey).toString().remove(QStringLiteral("@Size(")).remove(
            QLatin1Char(')')).split(QLatin1Char(' '));
        const QSize size = old.size() == 2 ? QSize(old[0].toInt(), old[1].toInt()) : QSize();
        if (size.width() >= f_.minimumSizeHint().width() && size.height() >= f_.minimumSizeHint().height() &&
            size.width() <= 16384 && size.height() <= 16384)
            f_.resize(size);
    }
    // The full-screen switch has the last word over the geometry's own state.
    const bool full = settings_.value(kFullScreenKey, false).toBool();
    f_.setWindowState(full ? f_.windowState() | Qt::WindowFullScreen : f_.windowState() & ~Qt::WindowFullScreen);
    fullScreenItem_->setChecked(full);
}

bool Comforts::storeSettings() {
    settings_.setValue(kGeometryKey, QString::fromLatin1(f_.saveGeometry().toBase64()));
    if (settings_.sync()) return true;
    f_.sv.dialogs.inform(QStringLiteral("Oxt Quandrel"),
                         QStringLiteral("設定ファイル「%1」に書き込めませんでした。\n"
                                        "ファイルは前のまま残っています。空き容量や書き込みの権限を確かめてください。")
                             .arg(QDir::toNativeSeparators(settings_.path())));
    return false;
}

// ---- Inputs ---------------------------------------------------------------

bool Comforts::ours(QObject* o) const {
    if (!o->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(o);
    if (w == &f_ || w == host_ || w == f_.scene || f_.scene->isAncestorOf(w)) return true;
    const GameView* view = host_->view();
    return view && (w == view || w == view->viewport());
}

bool Comforts::eventFilter(QObject* watched, QEvent* e) {
    switch (e->type()) {
    case QEvent::KeyPress:
        if (ours(watched)) {
            blinks_ = 0;
            padLast_ = pad_->sending();
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->isAutoRepeat() && k->key() == Qt::Key_Control) return false;
            if (keyPressed(k->key(), k->modifiers())) return true;
        }
        break;
    case QEvent::KeyRelease:
        if (ours(watched) && !static_cast<QKeyEvent*>(e)->isAutoRepeat())
            keyReleased(static_cast<QKeyEvent*>(e)->key());
        break;
    case QEvent::Wheel:
        // Taken where it first arrives: the view, or the scene's widget under the pointer.
        if (ours(watched)) {
            blinks_ = 0;
            wheelTurned(static_cast<QWheelEvent*>(e)->angleDelta().y());
            return true;
        }
        break;
    case QEvent::WindowDeactivate:
        // A key released in another window never reaches us.
        if (watched == &f_ && heldSkip_) setSkip(false);
        break;
    case QEvent::WindowStateChange:
        if (watched == &f_) {
            const bool full = f_.windowState() & Qt::WindowFullScreen;
            fullScreenItem_->setChecked(full);
            settings_.setValue(kFullScreenKey, full);
        }
        break;
    default:
        break;
    }
    return false;
}

bool Comforts::clicked(const QMouseEvent& e) {
    if (e.type() != QEvent::MouseButtonRelease) {
        padLast_ = false;
        // Any click on the game ends skip and auto; the click itself goes on as usual.
        setSkip(false);
        setAuto(false);
        blinks_ = 0;
        return swallowClick(e);
    }
    if (swallowRelease_) {
        swallowRelease_ = e.buttons() != Qt::NoButton;
        return true;
    }
    if (!refreshDue_) {
        // Once the control has taken the click.
        refreshDue_ = true;
        QTimer::singleShot(0, this, [this] {
            refreshDue_ = false;
            refreshMarker();
        });
    }
    return false;
}

bool Comforts::keyPressed(int key, Qt::KeyboardModifiers modifiers) {
    const bool alt = modifiers & Qt::AltModifier;
    if (key == Qt::Key_F11 || (alt && (key == Qt::Key_Return || key == Qt::Key_Enter))) {
        setFullScreen(!(f_.windowState() & Qt::WindowFullScreen));
        return true;
    }
    if (modifiers & (Qt::AltModifier | Qt::MetaModifier)) return false;

    // The guide or a hidden message window take the next key for themselves.
    if (guideOpen() && !modifierOnly(key)) {
        closeGuide();
        return true;
    }
    if (textHidden() && !modifierOnly(key)) {
        showText();
        return true;
    }

    if (backlogOpen()) {
        switch (key) {
        case Qt::Key_Escape: closeBacklog(); break;
        case Qt::Key_Up: backlog_->scrollBy(-kWheelStep); break;
        case Qt::Key_PageUp: backlog_->scrollBy(-kPageStep); break;
        case Qt::Key_Down: if (!backlog_->scrollBy(kWheelStep)) closeBacklog(); break;
        case Qt::Key_PageDown: if (!backlog_->scrollBy(kPageStep)) closeBacklog(); break;
        case Qt::Key_Home: backlog_->scrollBy(-1e9); break;
        case Qt::Key_End: backlog_->scrollToEnd(); break;
        default: break;
        }
        return true;   // nothing reaches the game while the history is open
    }

    if (key == Qt::Key_Control) {
        heldSkip_ = true;
        setSkip(true);
        return false;   // Ctrl also starts the menu shortcuts
    }
    if (modifiers & Qt::ControlModifier) return false;

    if (commandKey && commandKey(key)) {
        refreshMarker();
        return true;
    }
    Screen* screen = f_.router.current();
    if (screen && screen->key(key)) {
        refreshMarker();
        return true;
    }
    if (goesOn(key)) {
        advance();
        return true;
    }
    switch (key) {
    case Qt::Key_PageUp:
        openBacklog();
        return true;
    case Qt::Key_Escape:
        escape();
        return true;
    case kGuideKey:
        openGuide();
        return true;
    case kAutoKey:
        setAuto(!auto_);
        return true;
    case kHideKey:
        hideText();
        return true;
    case kVoiceKey:
        voice_->setOn(!voice_->on());
        voiceSign_->setEnabled(false);
        voiceSign_->setEnabled(true);
        updateSign();
        return true;
    default:
        break;
    }
    if (key >= Qt::Key_1 && key <= Qt::Key_6) {
        setSkip(false);
        setAuto(false);
        if (!screen || !screen->choose(key - Qt::Key_0)) return false;
        refreshMarker();
        return true;
    }
    return false;
}

void Comforts::keyReleased(int key) {
    if (key == Qt::Key_Control && heldSkip_) setSkip(false);
}

bool Comforts::wheelTurned(int angle) {
    if (angle == 0) return false;
    if (guideOpen()) {
        closeGuide();
        return true;
    }
    if (textHidden()) {
        showText();
        return true;
    }
    if (backlogOpen()) {
        const qreal dy = -angle / 120.0 * kWheelStep;
        if (!backlog_->scrollBy(dy) && dy > 0) closeBacklog();
        return true;
    }
    if (angle > 0) openBacklog();
    else advance();
    return true;
}

void Comforts::advance() {
    if (backlogOpen()) return;
    setSkip(false);
    setAuto(false);
    if (finishTyping()) return;
    if (Screen* screen = f_.router.current()) screen->advance();
    refreshMarker();
}

void Comforts::escape() {
    setSkip(false);
    setAuto(false);
    if (Screen* screen = f_.router.current()) screen->escape();
    refreshMarker();
}

// ---- Click-wait marker ----------------------------------------------------

std::optional<QPointF> Comforts::waitPlace() const {
    const Screen* screen = f_.router.current();
    return screen ? screen->waitPlace() : std::nullopt;
}

bool Comforts::markerVisible() const { return !marker_->isHidden() && marker_->lit(); }

void Comforts::refreshMarker() {
    const std::optional<QPointF> place = waitPlace();
    if (!place || backlogOpen() || typing()) {
        marker_->hide();
        blinkOn_ = true;
        lastPlace_ = QPointF();
        blink_->setEnabled(false);
        return;
    }
    // A new wait shows the marker at once; the blink starts from there.
    if (*place != lastPlace_ || !marker_->isVisible()) {
        if (*place != lastPlace_) {
            blinkOn_ = true;
            blinks_ = 0;
        }
        lastPlace_ = *place;
        marker_->placeAt(*place);
        marker_->raise();
        marker_->show();
    }
    // The timer runs only while the marker blinks: once it rests lit, nothing
    // wakes the game until the next input or the next wait.
    const bool blinking = blinks_ < kBlinkForMs / kBlinkMs;
    if (!blinking) blinkOn_ = true;
    marker_->setLit(blinkOn_);
    blink_->setEnabled(blinking);
}

void Comforts::blink() {
    if (blinks_ < kBlinkForMs / kBlinkMs) {
        ++blinks_;
        blinkOn_ = !blinkOn_;
    }
    refreshMarker();
}

// ---- Backlog --------------------------------------------------------------

void Comforts::lineShown(GameLabel* label, const QString& line) {
    finishTyping();
    if (line.trimmed().isEmpty()) return;
    backlog_->addLine(line);
    if (textSpeed_ == 0 || skip_) return;
    // Only a line the player sees is typed out: a click elsewhere must not go to finishing it.
    const Screen* screen = f_.router.current();
    if (!screen || !label->isVisible() || !screen->panel()->isAncestorOf(label)) return;
    typing_ = label;
    typed_ = 0;
    label->showFirst(0);
    type_->setEnabled(true);
    refreshMarker();
}

void Comforts::typeTick() {
    if (!typing_) return;
    if (++typed_ >= GameLabel::displayText(typing_->caption()).size()) finishTyping();
    else typing_->showFirst(typed_);
}

bool Comforts::finishTyping() {
    if (!typing_) return false;
    GameLabel* label = typing_;
    typing_ = nullptr;
    type_->setEnabled(false);
    label->showFirst(-1);
    refreshMarker();
    return true;
}

void Comforts::setTextSpeed(int charsPerSecond, bool store) {
    finishTyping();
    textSpeed_ = charsPerSecond;
    if (charsPerSecond > 0) type_->setInterval(1000 / charsPerSecond);
    for (size_t i = 0; i < std::size(kTextSpeeds); ++i)
        if (kTextSpeeds[i] == charsPerSecond) textSpeedItems_[i]->setChecked(true);
    if (store) settings_.setValue(kTextSpeedKey, charsPerSecond);
}

void Comforts::setAutoSpeed(int percent, bool store) {
    autoSpeed_ = percent;
    for (size_t i = 0; i < std::size(kAutoSpeeds); ++i)
        if (kAutoSpeeds[i] == percent) autoSpeedItems_[i]->setChecked(true);
    if (store) settings_.setValue(kAutoSpeedKey, percent);
}

void Comforts::openBacklog() {
    if (backlogOpen()) {
        backlog_->scrollBy(-kPageStep);
        return;
    }
    backlog_->open();
    marker_->hide();
}

void Comforts::closeBacklog() {
    if (!backlogOpen()) return;
    backlog_->hide();
    refreshMarker();
}

bool Comforts::backlogOpen() const { return !backlog_->isHidden(); }

// ---- Skip and auto --------------------------------------------------------

void Comforts::setSkip(bool on) {
    if (!on) heldSkip_ = false;
    if (skip_ == on) return;
    skip_ = on;
    skipItem_->setChecked(on);
    if (on) finishTyping();
    updateDrive();
    updateSign();
}

void Comforts::setAuto(bool on) {
    if (auto_ == on) return;
    auto_ = on;
    autoLine_.clear();
    autoWaited_ = 0;
    autoItem_->setChecked(on);
    updateDrive();
    updateSign();
}

void Comforts::updateSign() {
    if (voiceSign_ && voiceSign_->isEnabled()) {
        sign_->setWord(f_.text(voice_->on() ? "sign.voiceOn" : "sign.voiceOff"));
    } else if (skip_ || auto_) {
        sign_->setWord(f_.text(skip_ ? "sign.skip" : "sign.auto") + QStringLiteral(" ▶▶"));
    } else {
        sign_->hide();
        return;
    }
    sign_->raise();
    sign_->show();
}

bool Comforts::signShown() const { return !sign_->isHidden(); }

void Comforts::updateDrive() {
    drive_->setEnabled(false);
    if (!skip_ && !auto_) return;
    drive_->setInterval(skip_ ? kSkipMs : kAutoMs);
    drive_->setEnabled(true);
}

int Comforts::autoDelayMs(const QString& line) { return qMin(1200 + 80 * int(line.trimmed().size()), 9000); }

void Comforts::driveTick() {
    if (backlogOpen() || guideOpen() || textHidden() || QApplication::activeModalWidget()) return;
    const GameState& s = f_.st;
    Screen* screen = f_.router.current();
    if (skip_) {
        const std::optional<Screen::StoryStep> next = screen ? screen->skipStep() : std::nullopt;
        if (!next) {
            setSkip(false);
            return;
        }
        // Lines seen before go by; the first one never seen is shown and skipping stops there.
        const bool seen = read_.contains(next->script, next->step);
        if (!seen && next->onlyIfSeen) {
            setSkip(false);
            return;
        }
        screen->skipOver();
        finishTyping();
        if (!seen) setSkip(false);
        refreshMarker();
        return;
    }
    // Auto: the screen's line goes on after a pause that grows with its length.
    const GameLabel* line = screen ? screen->autoLine() : nullptr;
    if (typing()) return;   // the pause starts once the line is whole
    if (!line) {
        autoLine_.clear();
        return;
    }
    const QString key = QStringLiteral("%1/%2/%3/").arg(s.gCASE).arg(s.gMODE).arg(s.gSTEP) + line->caption();
    if (key != autoLine_) {
        autoLine_ = key;
        autoWaited_ = 0;
    }
    autoWaited_ += kAutoMs;
    if (autoWaited_ < autoDelay(line->caption())) return;
    autoLine_.clear();
    screen->advance();
    refreshMarker();
}

// ---- Volume and window ----------------------------------------------------

void Comforts::setVolume(int percent) {
    volume_ = qBound(0, (percent + 5) / 10 * 10, 100);
    applyVolume();
    volumeItems_[static_cast<size_t>(volume_ / 10)]->setChecked(true);
    settings_.setValue(kVolumeKey, volume_);
}

void Comforts::applyVolume() {
    f_.sv.sound.setVolume(volume_ / 100.0 * (ducked_ ? kDuckedPercent / 100.0 : 1.0));
}

void Comforts::setFullScreen(bool on) {
    Qt::WindowStates state = f_.windowState();
    state.setFlag(Qt::WindowFullScreen, on);
    f_.setWindowState(state);
    fullScreenItem_->setChecked(on);
    settings_.setValue(kFullScreenKey, on);
}

// ---- Key guide ------------------------------------------------------------

QString Comforts::keyName(int key) const {
    if (padLast_) {
        const QString button = pad_->buttonName(key);
        if (!button.isEmpty()) return button;
    }
    static const std::pair<int, const char*> kNames[] = {
        {Qt::Key_Return, "keys.name.Return"}, {Qt::Key_Space, "keys.name.Space"},
        {Qt::Key_Right, "keys.name.Right"},   {Qt::Key_Up, "keys.name.Up"},
        {Qt::Key_Down, "keys.name.Down"},     {Qt::Key_PageDown, "keys.name.PageDown"},
        {Qt::Key_PageUp, "keys.name.PageUp"}, {Qt::Key_Escape, "keys.name.Escape"},
        {Qt::Key_Control, "keys.name.Control"}, {Qt::Key_Left, "keys.name.Left"}};
    for (const auto& [k, name] : kNames)
        if (k == key) return f_.text(name);
    return QKeySequence(key).toString(QKeySequence::NativeText);
}

std::vector<Comforts::KeyRow> Comforts::keyGuide() const {
    std::vector<KeyRow> rows;
    Screen* screen = f_.router.current();
    if (screen) {
        for (const Screen::KeyUse& use : screen->keyUses()) {
            switch (use.kind) {
            case Screen::KeyUse::GoOn:
                rows.push_back({{std::begin(kGoOnKeys), std::end(kGoOnKeys)}, use.what});
                break;
            case Screen::KeyUse::Back:
                rows.push_back({{Qt::Key_Escape}, use.what});
                break;
            case Screen::KeyUse::Numbers: {
                KeyRow row{{}, use.what};
                for (int n : use.keys) row.keys.push_back(Qt::Key_0 + n);
                rows.push_back(row);
                break;
            }
            case Screen::KeyUse::Own:
                rows.push_back({use.keys, use.what});
                break;
            }
        }
    }
    if (commandKeyRows)
        for (KeyRow& row : commandKeyRows()) rows.push_back(std::move(row));
    // The comforts' own keys, where they have something to do.
    if (screen && screen->skipStep()) rows.push_back({{Qt::Key_Control}, f_.text("keys.skip")});
    rows.push_back({{kAutoKey}, f_.text("keys.auto")});
    if (screen) {
        const std::vector<QWidget*> window = screen->textWindow();
        if (!window.empty() && std::all_of(window.begin(), window.end(), [](QWidget* w) { return shown(w); }))
            rows.push_back({{kHideKey}, f_.text("keys.hide")});
    }
    rows.push_back({{Qt::Key_PageUp}, f_.text("keys.backlog")});
    rows.push_back({{kVoiceKey}, f_.text("keys.voice")});
    rows.push_back({{Qt::Key_F11}, f_.text("keys.fullScreen")});
    rows.push_back({{kGuideKey}, f_.text("keys.guide")});
    return rows;
}

QString Comforts::guideText() const {
    QString html = QStringLiteral("<p style='color:#ffe29a'>%1</p><table cellspacing='0' cellpadding='3'>")
                       .arg(f_.text("keys.heading").toHtmlEscaped());
    for (const KeyRow& row : keyGuide()) {
        // With the pad in hand, a row shows its buttons (once each) and only
        // the keys that no button gives.
        QStringList names;
        std::vector<int> keys = row.keys;
        if (padLast_ && std::any_of(keys.begin(), keys.end(), [this](int k) { return !pad_->buttonName(k).isEmpty(); }))
            std::erase_if(keys, [this](int k) { return pad_->buttonName(k).isEmpty(); });
        for (int k : keys)
            if (!names.contains(keyName(k).toHtmlEscaped())) names << keyName(k).toHtmlEscaped();
        html += QStringLiteral("<tr><td style='padding-right:18px'><b>%1</b></td><td>%2</td></tr>")
                    .arg(names.join(QStringLiteral(" / ")), row.what.toHtmlEscaped());
    }
    return html + QStringLiteral("</table>");
}

void Comforts::openGuide() {
    auto* guide = static_cast<QLabel*>(guide_);
    guide->setText(guideText());
    guide->adjustSize();
    guide->move((800 - guide->width()) / 2, (600 - guide->height()) / 2);
    guide->raise();
    guide->show();
    marker_->hide();
}

void Comforts::closeGuide() {
    if (!guideOpen()) return;
    guide_->hide();
    refreshMarker();
}

bool Comforts::guideOpen() const { return !guide_->isHidden(); }

// ---- Hidden message window ------------------------------------------------

void Comforts::hideText() {
    Screen* screen = f_.router.current();
    if (!screen || textHidden()) return;
    for (QWidget* w : screen->textWindow()) {
        if (!shown(w)) continue;
        w->hide();
        hiddenText_.push_back(w);
    }
    if (textHidden()) setSkip(false);
    refreshMarker();
}

void Comforts::showText() {
    for (QWidget* w : hiddenText_) w->show();
    hiddenText_.clear();
    refreshMarker();
}

// A click that closes the guide or brings the message window back does only
// that; the middle button hides the message window. The press is taken, and so
// is its release, so that no control sees half a click.
bool Comforts::swallowClick(const QMouseEvent& e) {
    if (guideOpen()) closeGuide();
    else if (textHidden()) showText();
    else if (e.button() == Qt::MiddleButton) hideText();
    else if (e.button() == Qt::LeftButton && finishTyping()) {}
    else return false;
    swallowRelease_ = true;
    return true;
}
