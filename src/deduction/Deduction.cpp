/*
 * Runs the deduction screen on picSUIRI. Entering lays out the shared message, picture and
 * portrait controls and hides the command bar, which AcknowledgeWeek or RestoreDeductionScreen
 * shows later. From the bar the player opens the briefing or hints page, starts the talk, enters
 * the riddle or moves on to the map. While a talk runs (gTALKING 1), clicks go to TalkStep until
 * the talk ends and the bar returns. DeductionScreen binds these handlers to clicks, number keys
 * and Esc and reports where the screen waits.
 */
#include "Deduction.h"

#include "NotebookPage.h"
#include "Riddle.h"
#include "audio/Music.h"
#include "cases/CaseModule.h"
#include "platform/Widgets.h"
#include "platform/Pictures.h"
#include "shell/FrmMain.h"
#include "shell/Loaders.h"

namespace {

using Widgets = std::initializer_list<QWidget*>;

// The briefing and hint panel is open exactly while lblHINT is visible. The
// header and the text are written on the notebook's page, the text below the
// header.
void openPanel(FrmMain& f) {
    // Header and text get fixed frames, then KeepTextInside limits each to the notebook's writing
    // area, and the text to the part below kTextTop so it cannot run into the header.
    const DeductionScreen& d = DeductionOf(f);
    d.lblHINTA->setGeometry(40, 20, 593, 100);
    d.lblHINT->setGeometry(40, 25, 593, 387);
    QRect below = notebook::kWritingArea;
    below.setTop(notebook::kTextTop);
    KeepTextInside(d.lblHINTA, notebook::kWritingArea);
    KeepTextInside(d.lblHINT, below);
    d.lblHINTA->show();
    d.lblHINT->show();
}

void setMainPicture(FrmMain& f, const char* id) {
    f.st.gPICNAME = QLatin1String(id);
    LoadDeductionMainPicture(f);
}

// Back to the desk: the page goes, and with it the line that introduced it
// unless the talk's line stands there now.
void closePanel(FrmMain& f, bool talking = false) {
    const DeductionScreen& d = DeductionOf(f);
    // The desk picture replaces the one the page was opened with.
    setMainPicture(f, "0006");
    d.lblHINT->hide();
    d.lblHINTA->hide();
    if (!talking) f.lblMAIN[1]->setCaption(QString());
}

} // namespace

// The list matches what EnterDeductionScreen and LoadDeductionPictures load: the window, the five
// command buttons and four pictures. Older guesses are dropped before these are requested, so the
// new requests are not dropped with them.
void PrefetchDeductionPictures(FrmMain& f) {
    QStringList paths{f.partsFile(QStringLiteral("window.asf"))};
    for (const char* name : {"but001", "but002", "but003", "but004", "but006"})
        paths.append(f.partsFile(QLatin1String(name) + QStringLiteral(".asf")));
    for (const char* id : {"8006", "0006", "1011", "1001"}) paths.append(f.dataPicture(QLatin1String(id)));
    f.sv.pictures.dropPrefetched();   // what the story or the last week guessed and did not show
    f.sv.pictures.prefetch(paths);
}

void EnterDeductionScreen(FrmMain& f) {
    GameState& s = f.st;
    const DeductionScreen& d = DeductionOf(f);
    LoadInto(f, f.picSUIRI, f.partsFile(QStringLiteral("window.asf")));
    LoadInto(f, f.imgMSSG[1], f.dataPicture(QStringLiteral("8006")));
    LoadInto(f, d.comABOUT, f.partsFile(QStringLiteral("but001.asf")));
    LoadInto(f, d.comHINT, f.partsFile(QStringLiteral("but002.asf")));
    LoadInto(f, d.comNEXT, f.partsFile(QStringLiteral("but003.asf")));
    LoadInto(f, d.comSUIRI, f.partsFile(QStringLiteral("but004.asf")));
    LoadInto(f, d.comTALK, f.partsFile(QStringLiteral("but006.asf")));

    f.picOP->hide();
    f.setMenuEnabled(f.menuSAVE, true);
    f.setMenuEnabled(f.menuLOAD, true);
    f.picSUIRI->move(0, 0);
    f.picSUIRI->show();
    f.picRIDDLE->hide();
    f.winOPEN->hide();

    f.imgMSSG[1]->setGeometry(180, 450, 440, 120);
    f.imgMAIN[1]->setGeometry(18, 19, 588, 387);
    f.imgRIGHT[1]->setGeometry(648, 448, 110, 130);
    f.imgLEFT[1]->setGeometry(40, 448, 110, 130);
    f.lblMAIN[1]->setGeometry(210, 472, 380, 81);
    f.lblMAIN[1]->setFontSize(12);
    for (QWidget* w : Widgets{f.imgMSSG[1], f.imgMAIN[1], f.imgRIGHT[1], f.imgLEFT[1], f.lblMAIN[1]}) w->show();

    d.Click_Suiri->setEnabled(false);

    for (int k = 1; k <= 5; ++k) {
        // Stacks the five strip windows 78 pixels apart, from y 19 for strip 1 to y 331 for strip
        // 5, ending at 409; each strip image starts 6 pixels above its window.
        d.ani[k]->setGeometry(17, 19 + 78 * (k - 1), 590, 78);
        d.aniStrip[k]->setGeometry(0, -6, 590, 2904);
        d.ani[k]->hide();
    }

    // gRESULTSHOWN 0 lets AcknowledgeWeek act again, and gTALKING 0 sends clicks to the week
    // instead of the talk.
    s.gRESULTSHOWN = 0;
    s.gTALKLINE = 0;
    s.gTALKTOPIC = 0;
    s.gTALKING = 0;

    // The bar stays hidden until the week is acknowledged or the screen is restored.
    for (QWidget* w : Widgets{d.comTALK, d.comABOUT, d.comNEXT, d.lblHINT, d.lblHINTA, d.comHINT, d.comSUIRI})
        w->hide();
    f.picTYOUSA->hide();

    for (int k = 1; k <= 5; ++k) s.gFRAMECOUNT[k] = 1;
}

void comNEXT_Click(FrmMain& f) {
    f.picSUIRI->hide();
    f.st.gMODE -= 1;
    f.ways.toMap();
    SelectTrack(f, 4);
}

void comTALK_Click(FrmMain& f) {
    const DeductionScreen& d = DeductionOf(f);
    // The bar goes while the talk runs and the switch is enabled so that clicks on it reach
    // TalkStep; TalkStep brings the bar back when the talk ends.
    for (GameImage* command : {d.comABOUT, d.comHINT, d.comNEXT, d.comSUIRI, d.comTALK}) command->hide();
    d.Click_Suiri->setEnabled(true);
    TalkStep(f);
}

void comSUIRI_Click(FrmMain& f) { EnterRiddle(f); }

void comABOUT_Click(FrmMain& f) {
    // Either page command closes an open page, whichever it is: with the briefing shown, HINT
    // closes it instead of switching to the hints.
    if (shown(DeductionOf(f).lblHINT)) {
        closePanel(f);
        return;
    }
    setMainPicture(f, "8002");
    // Set before the page is written and opened, since page() reads it to tell briefing from
    // hints.
    DeductionOf(f).hintsOnPage = false;
    f.lblMAIN[1]->setCaption(f.text("deduction.briefingIntro"));
    ShowBriefing(f);
    openPanel(f);
}

void comHINT_Click(FrmMain& f) {
    if (shown(DeductionOf(f).lblHINT)) {
        closePanel(f);
        return;
    }
    setMainPicture(f, "8002");
    DeductionOf(f).hintsOnPage = true;
    f.lblMAIN[1]->setCaption(f.text("deduction.hintsIntro"));
    ShowHints(f);
    openPanel(f);
}

void LoadDeductionPictures(FrmMain& f) {
    GameState& s = f.st;
    s.gPICNAME = QStringLiteral("0006");
    LoadDeductionMainPicture(f);
    s.gPICNAME = QStringLiteral("1011");
    LoadDeductionRightPortrait(f);
    s.gPICNAME = QStringLiteral("1001");
    LoadDeductionLeftPortrait(f);
}

void AcknowledgeWeek(FrmMain& f) {
    GameState& s = f.st;
    const DeductionScreen& d = DeductionOf(f);
    // Only the first call counts: this function raises gRESULTSHOWN to 1, and only
    // EnterDeductionScreen here sets it back to 0.
    if (s.gRESULTSHOWN != 0) return;
    for (int k = 1; k <= 5; ++k) d.ani[k]->hide();
    SelectTrack(f, 7);
    s.gRESULTSHOWN += 1;
    d.Click_Suiri->setEnabled(false);
    for (GameImage* command : {d.comTALK, d.comABOUT, d.comNEXT, d.comHINT, d.comSUIRI}) command->show();
    // With gHINTCOUNT 7 and gHINTCOUNTPREV 4 the result line gets 3; with nothing new the
    // nothing-new line shows.
    const int n = s.gHINTCOUNT - s.gHINTCOUNTPREV;
    if (n == 0) f.lblMAIN[1]->setCaption(f.text("week.nothingNew"));
    else f.lblMAIN[1]->setCaption(f.text("week.result").arg(n) + f.text("week.resultEnding"));
}

void RestoreDeductionScreen(FrmMain& f) {
    GameState& s = f.st;
    const DeductionScreen& d = DeductionOf(f);
    for (int k = 1; k <= 5; ++k) d.ani[k]->hide();
    s.gBGMNO = 7;
    StopMusic(f);
    // Raising it keeps AcknowledgeWeek from running afterwards; after EnterDeductionScreen it goes
    // from 0 to 1.
    s.gRESULTSHOWN = static_cast<qint16>(s.gRESULTSHOWN + 1);
    StartMusic(f);
    d.Click_Suiri->setEnabled(false);
    for (QWidget* w : {d.comTALK, d.comABOUT, d.comNEXT, d.comHINT, d.comSUIRI}) w->show();
    f.lblMAIN[1]->setCaption(f.text("save.restoredLine"));
    LoadDeductionPictures(f);
}

void ReturnToDesk(FrmMain& f, NotebookShown page, int topic, bool talking, int line, const QString& message) {
    EnterDeductionScreen(f);
    RestoreDeductionScreen(f);
    f.st.gTALKTOPIC = quint8(topic);
    if (page == NotebookShown::Briefing) comABOUT_Click(f);
    if (page == NotebookShown::Hints) comHINT_Click(f);
    if (talking && line > 0) {
        f.st.gTALKLINE = quint8(line - 1);
        comTALK_Click(f);
    }
    // Last, because the page commands and TalkStep each write this caption.
    f.lblMAIN[1]->setCaption(message);
}

void DeductionClick(FrmMain& f) {
    // A running talk takes every click; otherwise a click acts only while the continue switch is
    // enabled.
    if (f.st.gTALKING == 1) {
        TalkStep(f);
    } else if (DeductionOf(f).Click_Suiri->isEnabled()) {
        Click_Suiri_Click(f);
    }
}

void Click_Suiri_Click(FrmMain& f) {
    if (f.st.gTALKING == 1) TalkStep(f);
    else AcknowledgeWeek(f);
}

namespace {

void writePage(FrmMain& f, const std::optional<NotebookText>& page) {
    if (!page) return;
    const DeductionScreen& d = DeductionOf(f);
    d.lblHINTA->setCaption(page->header);
    d.lblHINT->setCaption(page->text);
}

} // namespace

void ShowBriefing(FrmMain& f) { writePage(f, BriefingText(f)); }
void ShowHints(FrmMain& f) { writePage(f, HintsText(f)); }

void TalkStep(FrmMain& f) {
    const std::optional<TalkLine> talk = NextTalkLine(f);
    if (!talk) return;
    f.lblMAIN[1]->setCaption(talk->line);
    // The bar returns only on the talk's last line; until then the switch stays enabled for the
    // next click.
    if (!talk->ended) return;
    const DeductionScreen& d = DeductionOf(f);
    for (GameImage* command : {d.comABOUT, d.comHINT, d.comNEXT, d.comSUIRI, d.comTALK}) command->show();
    d.Click_Suiri->setEnabled(false);
}

namespace {

// The command bar from top to bottom, as keys 1 to 5 choose it.
struct Command {
    GameImage* DeductionScreen::*button;
    void (*click)(FrmMain&);
};
// Order matters: entry n-1 is key n and matches kWhat in keyUses.
constexpr Command kCommandBar[] = {
    {&DeductionScreen::comABOUT, comABOUT_Click}, {&DeductionScreen::comHINT, comHINT_Click},
    {&DeductionScreen::comNEXT, comNEXT_Click},   {&DeductionScreen::comSUIRI, comSUIRI_Click},
    {&DeductionScreen::comTALK, comTALK_Click},
};

} // namespace

namespace {

// The deduction screen's controls, bottom first.
void createDeductionScreen(FrmMain& f, DeductionScreen& d) {
    f.imgMAIN[1] = NewImage(f.picSUIRI, 16, 16, 589, 397, true);
    f.imgRIGHT[1] = NewImage(f.picSUIRI, 40, 448, 111, 131);
    f.imgLEFT[1] = NewImage(f.picSUIRI, 648, 448, 111, 131);
    for (int k = 1; k <= 5; ++k) {
        // The strip windows start at x -488 with 80-pixel spacing; EnterDeductionScreen moves them
        // to where they are shown.
        d.ani[k] = new GamePanel(f.picSUIRI, {585, 78}, Qt::black);
        d.ani[k]->move(-488, 16 + 80 * (k - 1));
        d.aniStrip[k] = NewImage(d.ani[k], 0, -6, 590, 2904);
        // The strips have no events: a click on them reaches the picture below,
        // so the week can be acknowledged by clicking anywhere on it.
        d.ani[k]->setAttribute(Qt::WA_TransparentForMouseEvents);
        d.ani[k]->hide();
    }
    f.imgMSSG[1] = NewImage(f.picSUIRI, 176, 456, 441, 120);
    f.lblMAIN[1] = NewLabel(f.picSUIRI, 208, 472, 393, 81);
    f.lblMAIN[1]->setFontFace(QStringLiteral("VoskLchrFont15x"), 12);
    d.lblHINTA = NewLabel(f.picSUIRI, 488, 192, 113, 25);
    d.lblHINTA->setFontFace(QStringLiteral("VoskLchrF11"), 14.25);
    d.lblHINTA->hide();
    d.lblHINT = new NotebookPage(f.picSUIRI);
    d.lblHINT->setGeometry(464, 232, 161, 161);
    d.lblHINT->setFontFace(QStringLiteral("VoskLchrF11"), 11.25);
    d.lblHINT->hide();
    d.comABOUT = NewImage(f.picSUIRI, 660, 24, 105, 44);
    d.comHINT = NewImage(f.picSUIRI, 660, 72, 105, 44);
    d.comNEXT = NewImage(f.picSUIRI, 660, 120, 105, 44);
    d.comSUIRI = NewImage(f.picSUIRI, 660, 168, 105, 44);
    d.comTALK = NewImage(f.picSUIRI, 660, 232, 105, 44);
    d.Click_Suiri = NewImage(f.picSUIRI, 616, 408, 185, 33);
    for (QWidget* w : {d.comABOUT, d.comHINT, d.comNEXT, d.comSUIRI, d.comTALK})
        w->setCursor(Qt::PointingHandCursor);
}

} // namespace

DeductionScreen::DeductionScreen(FrmMain& f) : f_(f) {
    createDeductionScreen(f, *this);
    DeductionScreen& d = *this;
    // Every background, page and shared-control click goes through DeductionClick, so the talk or
    // the week decides what a click does.
    auto go = [&f] { DeductionClick(f); };
    BindSharedControls(f, 1, go);
    QObject::connect(f.picSUIRI, &GamePanel::clicked, &f, go);
    QObject::connect(d.lblHINT, &GameLabel::clicked, &f, go);
    QObject::connect(d.lblHINTA, &GameLabel::clicked, &f, go);
    QObject::connect(d.Click_Suiri, &GameImage::clicked, &f, [&f, &d] {
        if (d.Click_Suiri->isEnabled()) Click_Suiri_Click(f);
    });
    for (const Command& c : kCommandBar)
        QObject::connect(d.*c.button, &GameImage::clicked, &f, [&f, click = c.click] { click(f); });
}

QWidget* DeductionScreen::panel() const { return f_.picSUIRI; }
NotebookShown DeductionScreen::page() const {
    if (!shown(lblHINT)) return NotebookShown::None;
    return hintsOnPage ? NotebookShown::Hints : NotebookShown::Briefing;
}
void DeductionScreen::advance() { DeductionClick(f_); }
// Esc first closes an open notebook page as its command would.
void DeductionScreen::escape() {
    if (shown(lblHINT)) closePanel(f_, f_.st.gTALKING == 1);
    else HideMessageWindow(f_);
}

bool DeductionScreen::choose(int n) {
    // Key 3 runs comNEXT_Click; a number outside 1 to 5 or a hidden button returns false, so the
    // keys do nothing while the bar is away.
    if (n < 1 || n > int(std::size(kCommandBar))) return false;
    const Command& c = kCommandBar[n - 1];
    if (!shown(this->*c.button)) return false;
    c.click(f_);
    return true;
}

std::vector<QWidget*> DeductionScreen::textWindow() const { return {f_.imgMSSG[1], f_.lblMAIN[1]}; }

std::vector<Screen::KeyUse> DeductionScreen::keyUses() const {
    std::vector<KeyUse> uses;
    // The key list follows the screen's state: going on only while something waits, the back key
    // only with a page open, and one number per visible command.
    if (waitPlace()) uses.push_back({KeyUse::GoOn, {}, f_.text("keys.next")});
    if (shown(lblHINT)) uses.push_back({KeyUse::Back, {}, f_.text("keys.closePage")});
    static const char* const kWhat[] = {"keys.about", "keys.hints", "keys.nextWeek", "keys.riddle", "keys.talk"};
    for (int n = 1; n <= int(std::size(kCommandBar)); ++n)
        if (shown(this->*kCommandBar[n - 1].button)) uses.push_back({KeyUse::Numbers, {n}, f_.text(kWhat[n - 1])});
    return uses;
}

std::optional<QPointF> DeductionScreen::waitPlace() const {
    const GameState& s = f_.st;
    // The week waits only while the switch is enabled and no result is acknowledged, and the
    // marker shows at the message frame's corner only while that frame is visible.
    const bool week = Click_Suiri->isEnabled() && s.gRESULTSHOWN == 0;
    if ((s.gTALKING == 1 || week) && shown(f_.imgMSSG[1])) return MarkerCorner(f_.scene, f_.imgMSSG[1]);
    return std::nullopt;
}

const GameLabel* DeductionScreen::autoLine() const { return f_.st.gTALKING == 1 ? f_.lblMAIN[1] : nullptr; }

DeductionScreen& DeductionOf(const FrmMain& f) { return *f.router.find<DeductionScreen>(); }
