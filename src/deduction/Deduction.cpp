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
    f.lblHINTA->setGeometry(40, 20, 593, 100);
    f.lblHINT->setGeometry(40, 25, 593, 387);
    QRect below = notebook::kWritingArea;
    below.setTop(notebook::kTextTop);
    KeepTextInside(f.lblHINTA, notebook::kWritingArea);
    KeepTextInside(f.lblHINT, below);
    f.lblHINTA->show();
    f.lblHINT->show();
}

void setMainPicture(FrmMain& f, const char* id) {
    f.st.gPICNAME = QLatin1String(id);
    LoadDeductionMainPicture(f);
}

} // namespace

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
    LoadInto(f, f.picSUIRI, f.partsFile(QStringLiteral("window.asf")));
    LoadInto(f, f.imgMSSG[1], f.dataPicture(QStringLiteral("8006")));
    LoadInto(f, f.comABOUT, f.partsFile(QStringLiteral("but001.asf")));
    LoadInto(f, f.comHINT, f.partsFile(QStringLiteral("but002.asf")));
    LoadInto(f, f.comNEXT, f.partsFile(QStringLiteral("but003.asf")));
    LoadInto(f, f.comSUIRI, f.partsFile(QStringLiteral("but004.asf")));
    LoadInto(f, f.comTALK, f.partsFile(QStringLiteral("but006.asf")));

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

    f.Click_Suiri->setEnabled(false);

    for (int k = 1; k <= 5; ++k) {
        f.ani[k]->setGeometry(17, 19 + 78 * (k - 1), 590, 78);
        f.aniStrip[k]->setGeometry(0, -6, 590, 2904);
        f.ani[k]->hide();
    }

    s.gRESULTSHOWN = 0;
    s.gTALKLINE = 0;
    s.gTALKTOPIC = 0;
    s.gTALKING = 0;

    for (QWidget* w : Widgets{f.comTALK, f.comABOUT, f.comNEXT, f.lblHINT, f.lblHINTA, f.comHINT, f.comSUIRI})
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
    for (GameImage* command : {f.comABOUT, f.comHINT, f.comNEXT, f.comSUIRI, f.comTALK}) command->hide();
    f.Click_Suiri->setEnabled(true);
    TalkStep(f);
}

void comSUIRI_Click(FrmMain& f) { EnterRiddle(f); }

void comABOUT_Click(FrmMain& f) {
    if (shown(f.lblHINT)) {
        f.lblMAIN[1]->setCaption(QString());
        setMainPicture(f, "0006");
        f.lblHINT->hide();
        f.lblHINTA->hide();
        return;
    }
    setMainPicture(f, "8002");
    f.lblMAIN[1]->setCaption(f.text("deduction.briefingIntro"));
    ShowBriefing(f);
    openPanel(f);
}

void comHINT_Click(FrmMain& f) {
    if (shown(f.lblHINT)) {
        setMainPicture(f, "0006");
        f.lblHINT->hide();
        f.lblHINTA->hide();
        f.lblMAIN[1]->setCaption(QString());
        return;
    }
    setMainPicture(f, "8002");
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
    if (s.gRESULTSHOWN != 0) return;
    for (int k = 1; k <= 5; ++k) f.ani[k]->hide();
    SelectTrack(f, 7);
    s.gRESULTSHOWN += 1;
    f.Click_Suiri->setEnabled(false);
    for (GameImage* command : {f.comTALK, f.comABOUT, f.comNEXT, f.comHINT, f.comSUIRI}) command->show();
    const int n = s.gHINTCOUNT - s.gHINTCOUNTPREV;
    if (n == 0) f.lblMAIN[1]->setCaption(f.text("week.nothingNew"));
    else f.lblMAIN[1]->setCaption(f.text("week.result").arg(n) + f.text("week.resultEnding"));
}

void RestoreDeductionScreen(FrmMain& f) {
    GameState& s = f.st;
    for (int k = 1; k <= 5; ++k) f.ani[k]->hide();
    s.gBGMNO = 7;
    StopMusic(f);
    s.gRESULTSHOWN = static_cast<qint16>(s.gRESULTSHOWN + 1);
    StartMusic(f);
    f.Click_Suiri->setEnabled(false);
    for (QWidget* w : {f.comTALK, f.comABOUT, f.comNEXT, f.comHINT, f.comSUIRI}) w->show();
    f.lblMAIN[1]->setCaption(f.text("save.restoredLine"));
    LoadDeductionPictures(f);
}

void DeductionClick(FrmMain& f) {
    if (f.st.gTALKING == 1) {
        TalkStep(f);
    } else if (f.Click_Suiri->isEnabled()) {
        Click_Suiri_Click(f);
    }
}

void Click_Suiri_Click(FrmMain& f) {
    if (f.st.gTALKING == 1) TalkStep(f);
    else AcknowledgeWeek(f);
}

namespace {

// The command bar from top to bottom, as keys 1 to 5 choose it.
struct Command {
    GameImage* FrmMain::*button;
    void (*click)(FrmMain&);
};
constexpr Command kCommandBar[] = {
    {&FrmMain::comABOUT, comABOUT_Click}, {&FrmMain::comHINT, comHINT_Click}, {&FrmMain::comNEXT, comNEXT_Click},
    {&FrmMain::comSUIRI, comSUIRI_Click}, {&FrmMain::comTALK, comTALK_Click},
};

} // namespace

namespace {

// The deduction screen's controls, bottom first.
void createDeductionScreen(FrmMain& f) {
    f.imgMAIN[1] = NewImage(f.picSUIRI, 16, 16, 589, 397, true);
    f.imgRIGHT[1] = NewImage(f.picSUIRI, 40, 448, 111, 131);
    f.imgLEFT[1] = NewImage(f.picSUIRI, 648, 448, 111, 131);
    for (int k = 1; k <= 5; ++k) {
        f.ani[k] = new GamePanel(f.picSUIRI, {585, 78}, Qt::black);
        f.ani[k]->move(-488, 16 + 80 * (k - 1));
        f.aniStrip[k] = NewImage(f.ani[k], 0, -6, 590, 2904);
        // The strips have no events: a click on them reaches the picture below,
        // so the week can be acknowledged by clicking anywhere on it.
        f.ani[k]->setAttribute(Qt::WA_TransparentForMouseEvents);
        f.ani[k]->hide();
    }
    f.imgMSSG[1] = NewImage(f.picSUIRI, 176, 456, 441, 120);
    f.lblMAIN[1] = NewLabel(f.picSUIRI, 208, 472, 393, 81);
    f.lblMAIN[1]->setFontFace(QStringLiteral("VoskLchrFont15x"), 12);
    f.lblHINTA = NewLabel(f.picSUIRI, 488, 192, 113, 25);
    f.lblHINTA->setFontFace(QStringLiteral("VoskLchrF11"), 14.25);
    f.lblHINTA->hide();
    f.lblHINT = new NotebookPage(f.picSUIRI);
    f.lblHINT->setGeometry(464, 232, 161, 161);
    f.lblHINT->setFontFace(QStringLiteral("VoskLchrF11"), 11.25);
    f.lblHINT->hide();
    f.comABOUT = NewImage(f.picSUIRI, 660, 24, 105, 44);
    f.comHINT = NewImage(f.picSUIRI, 660, 72, 105, 44);
    f.comNEXT = NewImage(f.picSUIRI, 660, 120, 105, 44);
    f.comSUIRI = NewImage(f.picSUIRI, 660, 168, 105, 44);
    f.comTALK = NewImage(f.picSUIRI, 660, 232, 105, 44);
    f.Click_Suiri = NewImage(f.picSUIRI, 616, 408, 185, 33);
    for (QWidget* w : {f.comABOUT, f.comHINT, f.comNEXT, f.comSUIRI, f.comTALK})
        w->setCursor(Qt::PointingHandCursor);
}

} // namespace

DeductionScreen::DeductionScreen(FrmMain& f) : f_(f) {
    createDeductionScreen(f);
    auto go = [&f] { DeductionClick(f); };
    BindSharedControls(f, 1, go);
    QObject::connect(f.picSUIRI, &GamePanel::clicked, &f, go);
    QObject::connect(f.lblHINT, &GameLabel::clicked, &f, go);
    QObject::connect(f.lblHINTA, &GameLabel::clicked, &f, go);
    QObject::connect(f.Click_Suiri, &GameImage::clicked, &f, [&f] {
        if (f.Click_Suiri->isEnabled()) Click_Suiri_Click(f);
    });
    for (const Command& c : kCommandBar)
        QObject::connect(f.*c.button, &GameImage::clicked, &f, [&f, click = c.click] { click(f); });
}

QWidget* DeductionScreen::panel() const { return f_.picSUIRI; }
void DeductionScreen::advance() { DeductionClick(f_); }
void DeductionScreen::escape() { HideMessageWindow(f_); }

bool DeductionScreen::choose(int n) {
    if (n < 1 || n > int(std::size(kCommandBar))) return false;
    const Command& c = kCommandBar[n - 1];
    if (!shown(f_.*c.button)) return false;
    c.click(f_);
    return true;
}

std::vector<QWidget*> DeductionScreen::textWindow() const { return {f_.imgMSSG[1], f_.lblMAIN[1]}; }

std::vector<Screen::KeyUse> DeductionScreen::keyUses() const {
    std::vector<KeyUse> uses;
    if (waitPlace()) uses.push_back({KeyUse::GoOn, {}, f_.text("keys.next")});
    static const char* const kWhat[] = {"keys.about", "keys.hints", "keys.nextWeek", "keys.riddle", "keys.talk"};
    for (int n = 1; n <= int(std::size(kCommandBar)); ++n)
        if (shown(f_.*kCommandBar[n - 1].button)) uses.push_back({KeyUse::Numbers, {n}, f_.text(kWhat[n - 1])});
    return uses;
}

std::optional<QPointF> DeductionScreen::waitPlace() const {
    const GameState& s = f_.st;
    const bool week = f_.Click_Suiri->isEnabled() && s.gRESULTSHOWN == 0;
    if ((s.gTALKING == 1 || week) && shown(f_.imgMSSG[1])) return MarkerCorner(f_.scene, f_.imgMSSG[1]);
    return std::nullopt;
}

const GameLabel* DeductionScreen::autoLine() const { return f_.st.gTALKING == 1 ? f_.lblMAIN[1] : nullptr; }
