#include "Deduction.h"

#include "audio/Music.h"
#include "cases/CaseModule.h"
#include "deduction/NotebookPage.h"
#include "deduction/Riddle.h"
#include "investigation/Map.h"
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
    EnterInvestigationMap(f);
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
