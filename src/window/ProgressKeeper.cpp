/*
 * Keeps the game beyond the numbered slots, all as SceneSnapshot text: a quick save file, a resume
 * file written at the end and offered on the title, and a rollback history of story scenes.
 * capture turns the window and GameState into a snapshot, readScene parses one and refuses it
 * unless canGoOn accepts it, and restore puts the panels, controls and track back. Before each
 * script step, stepAboutToRun pushes a snapshot paired with the backlog count, and rollback and
 * rollbackToLine return to one. The history is cleared when a watched panel is shown, a slot is
 * written or read, or a quick save or load succeeds.
 */
#include "ProgressKeeper.h"

#include "audio/Music.h"
#include "comfort/Backlog.h"
#include "comfort/Comforts.h"
#include "cases/CaseModule.h"
#include "content/Content.h"
#include "deduction/Deduction.h"
#include "deduction/Riddle.h"
#include "investigation/Map.h"
#include "platform/Accessible.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/SoundDevice.h"
#include "platform/Widgets.h"
#include "scenario/ScriptRunner.h"
#include "scenario/StoryScreen.h"
#include "scenario/TitleCard.h"
#include "platform/Pictures.h"
#include "shell/FrmMain.h"
#include "shell/Loaders.h"
#include "title/OpeningMenu.h"
#include "title/SlotCommands.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <utility>

namespace {

// The modes counted as story here are plain story and both epilogues.
bool storyMode(int mode) { return mode == Mode::Story || mode == Mode::EpilogueRight || mode == Mode::EpilogueWrong; }

// A story snapshot belongs to the script that its case, mode and route
// choose now, or waits for the ending slides.
bool storyCanGoOn(const Content& ct, const SceneSnapshot& s) {
    // Fields 25 and 27 of the record are read as case index and mode; field 28 is the third input
    // of scriptFor.
    const int caseIndex = int(s.record.field[25]);
    const int mode = int(s.record.field[27]);
    // A case between FirstEnding and LastEnding saved in map mode still passes. A non-ending case
    // in map mode is refused.
    const bool slidesNext = caseIndex >= CaseIndex::FirstEnding && caseIndex <= CaseIndex::LastEnding && mode == Mode::Map;
    if (!storyMode(mode) && !slidesNext) return false;
    // The script the content selects now for these inputs must carry the saved name; otherwise the
    // snapshot is refused.
    return ct.episodes.scriptFor(caseIndex, mode, int(s.record.field[28])) == s.script;
}

// The map and the deduction screen are entered again as a slot load enters them.
bool enteredFromMode(const SlotRecord& r) { return r.field[27] == Mode::Map || r.field[27] == Mode::Deduction; }

// The talk and the riddle go on only where the case has them: a talk line
// its topic holds, a question up to the confirmation after the last one.
bool deductionCanGoOn(const Content& ct, const SceneSnapshot& s) {
    if (s.record.field[27] != Mode::Deduction) return false;
    // Case data is looked up only for cases with a case module. Other cases leave c null, so they
    // refuse riddles and talks.
    const CaseData* c = HasCaseModule(int(s.record.field[25])) ? ct.cases.find(int(s.record.field[25])) : nullptr;
    if (s.screen == SceneSnapshot::Screen::Riddle) {
        const int questions = c ? int(c->questions.size()) : 0;
        // One past the last question is the confirmation. With 10 questions, question 11 is
        // accepted and 12 refused, and a case without questions refuses every riddle.
        return questions > 0 && s.question <= questions + 1;
    }
    // Outside a talk, the deduction desk needs nothing from the case.
    if (!s.talking) return true;
    // talkLine may be as large as the topic's line count.
    return c && s.talkTopic < c->talk.size() && s.talkLine <= c->talk[s.talkTopic].size();
}

bool canGoOn(const Content& ct, const SceneSnapshot& s) {
    switch (s.screen) {
    case SceneSnapshot::Screen::Story: return storyCanGoOn(ct, s);
    // A plain record needs only a mode that EnterSavedScreen enters, map or deduction.
    case SceneSnapshot::Screen::Record: return enteredFromMode(s.record);
    // Deduction and riddle snapshots share this one check.
    default: return deductionCanGoOn(ct, s);
    }
}

} // namespace

// The notice after a save or a load: white text with a dark edge in the top
// left corner of the scene, without a box; clicks go through it.
class SaveNotice final : public QWidget {
public:
    // An 800 by 48 strip over the top of the scene; mouse events pass through it, and it stays
    // hidden until notify shows it.
    explicit SaveNotice(QWidget* scene) : QWidget(scene) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(0, 0, 800, 48);
        QFont f = font();
        f.setPixelSize(18);
        f.setBold(true);
        setFont(f);
        hide();
    }
    QString text;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addText(QPointF(24, 32), font(), text);
        // The 4-pixel dark stroke is painted before the white fill, so the fill covers its inner
        // half and leaves a dark edge around each glyph.
        p.strokePath(path, QPen(QColor(10, 14, 28), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.fillPath(path, Qt::white);
    }
};

// Builds the notice, the quick menu and the title's resume line, and hooks keys, backlog returns
// and script steps into the keeper.
ProgressKeeper::ProgressKeeper(FrmMain& f) : QObject(&f), f_(f) {
    notice_ = new SaveNotice(f.scene);
    notice_->setObjectName(QStringLiteral("lblNOTICE"));
    notice_->setAccessibleName(f.text("save.noticeTitle"));
    SetAccessibleRole(notice_, QAccessible::StaticText);
    noticeTimer_ = f.sv.clock.createTimer();
    noticeTimer_->setInterval(kNoticeMs);
    // The timer fires once per notice: it switches itself off and hides the notice.
    noticeTimer_->onTick = [this] {
        noticeTimer_->setEnabled(false);
        notice_->hide();
    };

    QMenu* quick = f.menuBar()->addMenu(f.text("menu.quick"));
    quickSaveItem_ = quick->addAction(f.text("menu.quickSave"));
    quickLoadItem_ = quick->addAction(f.text("menu.quickLoad"));
    quick->addSeparator();
    resumeItem_ = quick->addAction(f.text("menu.resume"));
    connect(quickSaveItem_, &QAction::triggered, this, &ProgressKeeper::quickSave);
    connect(quickLoadItem_, &QAction::triggered, this, &ProgressKeeper::quickLoad);
    connect(resumeItem_, &QAction::triggered, this, &ProgressKeeper::resume);

    // The offer on the title, in its bottom right corner, below the entries.
    resumeLine_ = NewLabel(f.picOP, 500, 574, 290, 20);
    resumeLine_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    resumeLine_->setAttribute(Qt::WA_TransparentForMouseEvents);
    resumeLine_->setCaption(f.text("resume.offer"));
    resumeLine_->setObjectName(QStringLiteral("lblRESUME"));
    resumeLine_->setAccessibleName(f.text("resume.offer"));
    // Any status but Missing counts as an offer. A file that later fails to read or parse is
    // therefore still offered, and readScene then refuses it.
    const bool offered = ReadWholeFile(ResumeFileIn(f.sv.workDir), SceneSnapshot::kMaxBytes).status !=
                         FileBytes::Status::Missing;
    resumeLine_->setVisible(offered);
    resumeItem_->setEnabled(offered);

    f.comforts->commandKey = [this](int k) { return key(k); };
    // The rows listed follow the same conditions under which key accepts each key.
    f.comforts->commandKeyRows = [this] {
        std::vector<Comforts::KeyRow> rows;
        if (resumeOffered() && dynamic_cast<TitleScreen*>(f_.router.current()))
            rows.push_back({{Qt::Key_C}, f_.text("keys.resume")});
        if (onStory()) rows.push_back({{Qt::Key_Left, Qt::Key_Backspace}, f_.text("keys.rollback")});
        rows.push_back({{Qt::Key_F5}, f_.text("keys.quickSave")});
        rows.push_back({{Qt::Key_F9}, f_.text("keys.quickLoad")});
        return rows;
    };
    BacklogPanel* backlog = f.comforts->backlog();
    backlog->returnLabel = f.text("backlog.returnHere");
    // A backlog line n can be returned to only on the story window, and only while some history
    // point recorded a backlog count of n + 1.
    backlog->returnable = [this](qint64 n) {
        if (!onStory()) return false;
        for (const Point& p : history_)
            if (p.backlogAdded == n + 1) return true;
        return false;
    };
    connect(backlog, &BacklogPanel::returnRequested, this, [this](qint64 n) { rollbackToLine(n); });
    // Each script step first offers the current scene to the rollback history.
    connect(&f, &FrmMain::scriptStepRun, this, &ProgressKeeper::stepAboutToRun);

    // A rollback never crosses a card, another screen, a save or a load.
    for (QWidget* panel : {f.picOMAKE, f.picOP, f.picTITLE, f.picSUIRI, f.picEND, f.picRIDDLE, f.picTYOUSA})
        panel->installEventFilter(this);

    // A logout ends the program without closing the window first.
    connect(qApp, &QGuiApplication::commitDataRequest, this, &ProgressKeeper::keepForResume);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &ProgressKeeper::keepForResume);
}

// The three callbacks capture this, so they are cleared and the comforts cannot call into a
// destroyed keeper.
ProgressKeeper::~ProgressKeeper() {
    // The comforts may outlive the keeper for a moment while the window goes.
    if (f_.comforts) {
        f_.comforts->commandKey = nullptr;
        f_.comforts->commandKeyRows = nullptr;
        f_.comforts->backlog()->returnable = nullptr;
    }
}

bool ProgressKeeper::eventFilter(QObject* watched, QEvent* e) {
    // Showing any watched panel clears the history, the card and riddle panels included.
    if (e->type() == QEvent::ShowToParent) forget();
    if (e->type() == QEvent::HideToParent && watched == f_.picOP) {
        // A game starts or goes on from a slot: nothing before it is taken back.
        forget();
        // The flag makes stepAboutToRun skip the first step after the title instead of recording
        // it.
        startingGame_ = true;
        // The offer holds for the title screen of the start only.
        withdrawOffer();
    }
    return false;
}

// Returns true when the key was used; C and the rollback keys return false outside their screens.
bool ProgressKeeper::key(int key) {
    switch (key) {
    case Qt::Key_F5: quickSave(); return true;
    case Qt::Key_F9: quickLoad(); return true;
    case Qt::Key_C:
        if (!resumeOffered() || dynamic_cast<TitleScreen*>(f_.router.current()) == nullptr) return false;
        resume();
        return true;
    case Qt::Key_Left:
    case Qt::Key_Backspace:
        if (!onStory()) return false;
        // An empty history still takes the key, but tells the player there is nothing to take
        // back.
        if (!rollback()) notify(f_.text("rollback.none"));
        return true;
    default: return false;
    }
}

// ---- What can be kept -----------------------------------------------------

// In the middle of something that runs by itself: a card coming up, the week
// playing back, the ending slides; or the gallery, which is no game.
bool ProgressKeeper::busy() const {
    // A running wait, ending or any of the five numbered timers counts as a scene playing by
    // itself.
    bool timed = f_.timWAIT->isEnabled() || f_.timENDING->isEnabled();
    for (int k = 1; k <= 5; ++k) timed = timed || f_.tim[size_t(k)]->isEnabled();
    // An open modal dialog also makes the keeper busy.
    return timed || shown(f_.picEND) || shown(f_.picOMAKE) || QApplication::activeModalWidget();
}

// No game is in progress while the opening, the gallery or the ending is shown.
bool ProgressKeeper::gameInProgress() const { return !shown(f_.picOP) && !shown(f_.picOMAKE) && !shown(f_.picEND); }

bool ProgressKeeper::onStory() const { return dynamic_cast<StoryScreen*>(f_.router.current()) != nullptr; }

SceneSnapshot ProgressKeeper::capture() const {
    const GameState& st = f_.st;
    SceneSnapshot s;
    s.record = SlotRecord::fromState(st);
    Screen* current = f_.router.current();
    // A card over the story is kept as a story scene.
    if (dynamic_cast<StoryScreen*>(current) || dynamic_cast<CardScreen*>(current)) {
        s.screen = SceneSnapshot::Screen::Story;
    } else if (const auto* desk = dynamic_cast<DeductionScreen*>(current); desk && st.gRESULTSHOWN != 0) {
        // The desk is kept only once gRESULTSHOWN is nonzero; before that, the screen field keeps
        // its default.
        s.screen = SceneSnapshot::Screen::Deduction;
        s.page = desk->page() == NotebookShown::Hints      ? SceneSnapshot::Page::Hints
                 : desk->page() == NotebookShown::Briefing ? SceneSnapshot::Page::Briefing
                                                           : SceneSnapshot::Page::None;
        // A talk counts only with a line above zero; otherwise the line is stored as 0.
        s.talking = st.gTALKING == 1 && st.gTALKLINE > 0;
        s.talkTopic = st.gTALKTOPIC;
        s.talkLine = s.talking ? st.gTALKLINE : 0;
        s.message = f_.lblMAIN[1]->caption();
    } else if (dynamic_cast<RiddleScreen*>(current) && st.gQUESTION >= 1) {
        s.screen = SceneSnapshot::Screen::Riddle;
        // The question is capped at 11, and only answers to earlier questions are kept. At
        // question 4, answers 1 to 3 are stored and the other seven entries are 0.
        s.question = qMin(int(st.gQUESTION), 11);
        for (int q = 1; q <= 10; ++q) s.answers[size_t(q - 1)] = q < s.question ? st.gANSWERNO[size_t(q)] : 0;
    }
    if (const Script* script = SelectScript(f_)) s.script = script->name;
    s.step = st.gSTEP;
    // endStep is clamped to 0..99.
    s.endStep = qBound(0, st.gENDSTEP, 99);
    s.track = st.gBGMNO;
    s.musicOn = f_.sv.sound.mode() == SoundDevice::Mode::Playing;
    // The plan holds the days before the current one, at most five; with gDAYNO 3, days 1 and 2
    // are stored.
    if (st.gMODE == Mode::Map && shown(f_.picTYOUSA))
        for (int day = 1; day < st.gDAYNO && day <= 5; ++day) s.plan[size_t(day - 1)] = st.gDAYSPOT[size_t(day)];
    const QDir app(st.gAPPPATH);
    const GameImage* controls[SceneSnapshot::Controls] = {f_.winOPEN, f_.imgMAIN[0], f_.imgRIGHT[0], f_.imgLEFT[0],
                                                          f_.imgMSSG[0]};
    for (int i = 0; i < SceneSnapshot::Controls; ++i) {
        SceneSnapshot::Control& c = s.controls[size_t(i)];
        c.shown = shown(controls[i]);
        c.place = controls[i]->geometry();
        // Picture paths are stored relative to the application path, and restore resolves them
        // again with appFile.
        if (!controls[i]->pictureSource().isEmpty()) c.picture = app.relativeFilePath(controls[i]->pictureSource());
    }
    s.line.shown = shown(f_.lblMAIN[0]);
    s.line.place = f_.lblMAIN[0]->geometry();
    s.caption = f_.lblMAIN[0]->caption();
    s.card = shown(f_.picTITLE);
    s.cardCaption = CardOf(f_).lblTITLE->caption();
    return s;
}

std::optional<SceneSnapshot> ProgressKeeper::readScene(const QString& path, const char* refusedKey) {
    const FileBytes file = ReadWholeFile(path, SceneSnapshot::kMaxBytes);
    std::optional<SceneSnapshot> s;
    // Only a file read with status Ok is parsed; any other status, missing included, ends in the
    // refusal box below.
    if (file.status == FileBytes::Status::Ok) s = SceneSnapshot::parse(file.bytes);
    // A story goes on only in the script it was kept in, a talk or a riddle
    // only where the case has them; the map is entered again from its mode, as
    // a slot load enters it.
    if (s && !canGoOn(f_.ct, *s)) s.reset();
    if (!s) f_.sv.dialogs.inform(f_.text("save.noticeTitle"), f_.text(refusedKey));
    return s;
}

// Puts the screen back as the snapshot shows it, whatever is up now.
void ProgressKeeper::restore(const SceneSnapshot& s) {
    FrmMain& f = f_;
    GameState& st = f.st;
    // Skip, auto and the backlog are stopped, and the ending and numbered timers halted, so
    // nothing keeps running into the restored scene.
    f.comforts->setSkip(false);
    f.comforts->setAuto(false);
    f.comforts->closeBacklog();
    f.timENDING->setEnabled(false);
    for (int k = 1; k <= 5; ++k) f.tim[size_t(k)]->setEnabled(false);
    ReleaseCardLock(f);
    for (QWidget* panel : {f.picOMAKE, f.picOP, f.picTITLE, f.picSUIRI, f.picEND, f.picRIDDLE, f.picTYOUSA})
        panel->hide();
    // All panels are hidden and pictures dropped before any state is written.
    f.sv.pictures.dropAll();

    // The record is applied onto a cleared case state, and the step counters are then taken from
    // the snapshot itself.
    ClearCaseState(st);
    s.record.toState(st);
    st.gSTEP = s.step;
    st.gENDSTEP = s.endStep;
    f.setMenuEnabled(f.menuTITLE, true);
    if (s.screen == SceneSnapshot::Screen::Deduction) {
        const NotebookShown page = s.page == SceneSnapshot::Page::Hints      ? NotebookShown::Hints
                                   : s.page == SceneSnapshot::Page::Briefing ? NotebookShown::Briefing
                                                                             : NotebookShown::None;
        ReturnToDesk(f, page, s.talkTopic, s.talking, s.talkLine, s.message);
    } else if (s.screen == SceneSnapshot::Screen::Riddle) {
        // The riddle needs its mode's screen entered first; then the question and the earlier
        // answers are put back.
        EnterSavedScreen(f);
        ReturnToQuestion(f, s.question, s.answers);
    }
    if (s.screen != SceneSnapshot::Screen::Story) {
        // Record snapshots enter the saved screen. The map plan below replays each stored spot, so
        // spot 3 clicks imgSPOT index 2, and 0 means no choice.
        if (s.screen == SceneSnapshot::Screen::Record) EnterSavedScreen(f);
        // The week's plan is chosen again, day by day, as the player chose it.
        if (st.gMODE == Mode::Map)
            for (int spot : s.plan)
                if (spot > 0) imgSPOT_Click(f, spot - 1);
        f.comforts->refreshMarker();
        return;
    }

    GameImage* controls[SceneSnapshot::Controls] = {f.winOPEN, f.imgMAIN[0], f.imgRIGHT[0], f.imgLEFT[0], f.imgMSSG[0]};
    for (int i = 0; i < SceneSnapshot::Controls; ++i) {
        const SceneSnapshot::Control& c = s.controls[size_t(i)];
        // An empty path clears both the pixmap and the source, so the next capture stores no
        // picture for this control.
        if (c.picture.isEmpty()) {
            controls[i]->setPicture(QPixmap());
            controls[i]->setPictureSource(QString());
        } else {
            LoadInto(f, controls[i], f.appFile(c.picture));
        }
        controls[i]->setGeometry(c.place);
        controls[i]->setVisible(c.shown);
    }
    f.lblMAIN[0]->setGeometry(s.line.place);
    f.lblMAIN[0]->setCaption(s.caption);
    f.lblMAIN[0]->setVisible(s.line.shown);
    // On the story window, save is switched off and load on.
    f.setMenuEnabled(f.menuSAVE, false);
    f.setMenuEnabled(f.menuLOAD, true);
    if (s.card) ShowCardCaption(f, s.cardCaption);

    // With music off, the track number is still restored. With music on, the track is selected
    // again only if it differs or nothing plays, so a matching track already playing is not
    // restarted.
    if (!s.musicOn) {
        st.gBGMNO = quint8(s.track);
        StopMusic(f);
    } else if (st.gBGMNO != s.track || f.sv.sound.mode() != SoundDevice::Mode::Playing) {
        SelectTrack(f, s.track);
    }
    f.comforts->refreshMarker();
}

// ---- Quick save and load, resume ------------------------------------------

void ProgressKeeper::quickSave() {
    // A busy scene is refused before the game check, so each refusal gets its own notice.
    if (busy()) return notify(f_.text("quick.busy"));
    if (!gameInProgress()) return notify(f_.text("quick.nothingToSave"));
    if (!WriteWholeFile(QuickSaveFileIn(f_.sv.workDir), capture().toText())) {
        f_.sv.dialogs.inform(f_.text("save.noticeTitle"), f_.text("quick.writeFailed"));
        return;
    }
    // The history is cleared after a save, so rollback cannot reach past it.
    forget();
    notify(f_.text("quick.saved"));
}

void ProgressKeeper::quickLoad() {
    if (busy()) return notify(f_.text("quick.busy"));
    const QString path = QuickSaveFileIn(f_.sv.workDir);
    // A missing file gets a short notice; any other problem goes to readScene's refusal box.
    if (ReadWholeFile(path, SceneSnapshot::kMaxBytes).status == FileBytes::Status::Missing)
        return notify(f_.text("quick.none"));
    const std::optional<SceneSnapshot> s = readScene(path, "quick.refused");
    if (!s) return;
    restore(*s);
    forget();
    startingGame_ = false;  // the loaded scene is where taking back may start
    notify(f_.text("quick.loaded"));
}

bool ProgressKeeper::resumeOffered() const { return resumeItem_->isEnabled(); }

void ProgressKeeper::withdrawOffer() {
    resumeItem_->setEnabled(false);
    resumeLine_->hide();
}

void ProgressKeeper::resume() {
    // A refused resume still withdraws the offer, so the resume file is tried at most once per
    // run.
    if (!resumeOffered() || busy()) return;
    const std::optional<SceneSnapshot> s = readScene(ResumeFileIn(f_.sv.workDir), "resume.refused");
    withdrawOffer();
    if (!s) return;
    restore(*s);
    forget();
    startingGame_ = false;
    notify(f_.text("resume.resumed"));
}

void ProgressKeeper::keepForResume() {
    const QString path = ResumeFileIn(f_.sv.workDir);
    // With no game in progress, the file is removed only when the offer is no longer standing; an
    // offer still standing keeps its file for the next run.
    if (!gameInProgress()) {
        // Nothing to continue: an older game is not offered again.
        if (!resumeOffered()) QFile::remove(path);
        return;
    }
    // A failed write is reported in a box, and the previous file is left to WriteWholeFile's
    // handling.
    if (!WriteWholeFile(path, capture().toText()))
        f_.sv.dialogs.inform(f_.text("save.noticeTitle"), f_.text("resume.writeFailed"));
}

// ---- Rollback -------------------------------------------------------------

void ProgressKeeper::stepAboutToRun() {
    // Only steps taken on the story window itself are taken back: the step
    // that takes a card down starts afresh.
    if (!onStory() || !storyMode(f_.st.gMODE) || std::exchange(startingGame_, false)) return forget();
    constexpr size_t kKeep = 500;
    // At most 500 points are kept, and the oldest is dropped first.
    if (history_.size() >= kKeep) history_.erase(history_.begin());
    // The snapshot is taken before the step runs, together with the backlog count at that moment.
    history_.push_back({capture(), f_.comforts->backlog()->added()});
}

bool ProgressKeeper::rollback() {
    if (!onStory() || history_.empty()) return false;
    // The point is copied before it is popped, since restore needs it afterwards.
    const Point p = history_.back();
    history_.pop_back();
    restore(p.scene);
    // The backlog is cut back at the count recorded with the point.
    f_.comforts->backlog()->dropFrom(p.backlogAdded);
    return true;
}

// Restores the first point whose backlog count is n + 1 and removes it and every later point. With
// 5 points and a match at index 2, only indices 0 and 1 remain.
bool ProgressKeeper::rollbackToLine(qint64 n) {
    if (!onStory()) return false;
    for (size_t i = 0; i < history_.size(); ++i) {
        if (history_[i].backlogAdded != n + 1) continue;
        const Point p = history_[i];
        history_.resize(i);
        restore(p.scene);
        f_.comforts->backlog()->dropFrom(p.backlogAdded);
        return true;
    }
    return false;
}

// ---- Notice ---------------------------------------------------------------

void ProgressKeeper::slotWrittenOrRead(const QString& text) {
    // A slot save or load also ends the rollback history.
    forget();
    notify(text);
}

void ProgressKeeper::notify(const QString& text) {
    notice_->text = text;
    notice_->setAccessibleDescription(text);
    Announce(notice_, text);
    notice_->raise();
    notice_->show();
    notice_->update();
    // Switching the timer off and on restarts it, so the notice stays its full time after the
    // latest call.
    noticeTimer_->setEnabled(false);
    noticeTimer_->setEnabled(true);
}

QString ProgressKeeper::noticeText() const { return notice_->text; }
bool ProgressKeeper::noticeShown() const { return shown(notice_); }
