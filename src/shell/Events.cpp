// Binds every control event of the window to the procedure that handles it.
#include "FrmMain.h"

#include "audio/Music.h"
#include "deduction/Deduction.h"
#include "deduction/Riddle.h"
#include "ending/Ending.h"
#include "ending/Gallery.h"
#include "investigation/Map.h"
#include "investigation/WeekRun.h"
#include "persistence/Saves.h"
#include "platform/Clock.h"
#include "platform/Widgets.h"
#include "shell/DevControls.h"
#include "shell/Routing.h"
#include "title/MenuBar.h"
#include "title/OpeningMenu.h"

#include <QAction>
#include <QPushButton>

void FrmMain::bindEvents() {
    FrmMain& f = *this;
    auto on = [this](auto* sender, auto signal, auto handler) { connect(sender, signal, this, handler); };

    // Story window, title card.
    for (GamePanel* p : {winOPEN, picTITLE}) on(p, &GamePanel::clicked, [&f] { ScriptDispatcher(f); });
    on(lblTITLE, &GameLabel::clicked, [&f] { ScriptDispatcher(f); });
    on(ClickMAP, &GameImage::clicked, [&f] { ScriptDispatcher(f); });

    // The shared arrays: index 0 drives the story, index 1 the deduction screen.
    for (int i = 0; i < 2; ++i) {
        auto click = [&f, i] {
            if (i == 0) ScriptDispatcher(f);
            else DeductionClick(f);
        };
        on(lblMAIN[i], &GameLabel::clicked, click);
        on(imgMSSG[i], &GameImage::clicked, click);
        on(imgLEFT[i], &GameImage::clicked, click);
        on(imgRIGHT[i], &GameImage::clicked, click);
        on(imgMAIN[i], &GameImage::mouseDown, [click](Qt::MouseButton b) {
            if (b == Qt::LeftButton) click();
        });
        auto hideOnRight = [&f](Qt::MouseButton b) {
            if (b == Qt::RightButton) HideMessageWindow(f);
        };
        on(lblMAIN[i], &GameLabel::mouseDown, hideOnRight);
        on(imgMSSG[i], &GameImage::mouseDown, hideOnRight);
    }

    // Deduction screen.
    on(picSUIRI, &GamePanel::clicked, [&f] { DeductionClick(f); });
    on(lblHINT, &GameLabel::clicked, [&f] { DeductionClick(f); });
    on(lblHINTA, &GameLabel::clicked, [&f] { DeductionClick(f); });
    on(Click_Suiri, &GameImage::clicked, [&f] {
        if (f.Click_Suiri->isEnabled()) Click_Suiri_Click(f);
    });
    on(comABOUT, &GameImage::clicked, [&f] { comABOUT_Click(f); });
    on(comHINT, &GameImage::clicked, [&f] { comHINT_Click(f); });
    on(comNEXT, &GameImage::clicked, [&f] { comNEXT_Click(f); });
    on(comSUIRI, &GameImage::clicked, [&f] { comSUIRI_Click(f); });
    on(comTALK, &GameImage::clicked, [&f] { comTALK_Click(f); });

    // Title screen.
    on(comSTART, &GameLabel::clicked, [&f] { comSTART_Click(f); });
    on(comLOAD, &GameLabel::clicked, [&f] { comLOAD_Click(f); });
    on(comLOAD2, &GameLabel::clicked, [&f] { comLOAD2_Click(f); });
    on(comLOAD3, &GameLabel::clicked, [&f] { comLOAD3_Click(f); });
    on(comOMAKE, &GameLabel::clicked, [&f] { OpenGallery(f); });
    on(comSYOKIKA, &GameLabel::clicked, [&f] { comSYOKIKA_Click(f); });
    for (GameLabel* entry : {comLOAD, comLOAD2, comLOAD3, comSTART, comOMAKE, comSYOKIKA})
        on(entry, &GameLabel::mouseMoved, [&f, entry] { HighlightTitleEntry(f, entry); });
    on(imgTTLcover, &GameImage::mouseMoved, [&f] { imgTTLcover_MouseMove(f); });

    // Investigation map.
    for (int i = 0; i < 6; ++i) on(imgSPOT[i], &GameImage::clicked, [&f, i] { imgSPOT_Click(f, i); });
    on(comKAKUNINYES, &GameImage::clicked, [&f] { comKAKUNINYES_Click(f); });
    on(comKAKUNINNO, &GameImage::clicked, [&f] { comKAKUNINNO_Click(f); });
    on(comKAKUNINYES, &GameImage::mouseMoved, [&f] { comKAKUNINYES_MouseMove(f); });
    on(comKAKUNINNO, &GameImage::mouseMoved, [&f] { comKAKUNINNO_MouseMove(f); });
    on(Image1, &GameImage::mouseMoved, [&f] { Image1_MouseMove(f); });

    // Riddle panel.
    for (int i = 0; i < 4; ++i) {
        on(lblANS[i], &GameLabel::clicked, [&f, i] { lblANS_Click(f, i); });
        on(lblANS[i], &GameLabel::mouseMoved, [&f, i] { lblANS_MouseMove(f, i); });
    }
    on(lblBASE, &GameLabel::mouseMoved, [&f] { lblBASE_MouseMove(f); });

    // Ending and gallery.
    on(picEND, &GamePanel::clicked, [&f] { picEND_Click(f); });
    on(picOMAKE, &GamePanel::clicked, [&f] { GalleryClick(f); });
    on(lblOMAKE, &GameLabel::clicked, [&f] { GalleryClick(f); });
    on(picOMAKE, &GamePanel::mouseDown, [&f](Qt::MouseButton b) { GalleryMouseDown(f, b == Qt::RightButton ? 2 : 1); });
    on(lblOMAKE, &GameLabel::mouseDown, [&f](Qt::MouseButton b) { GalleryMouseDown(f, b == Qt::RightButton ? 2 : 1); });

    // Developer controls.
    on(comALL0, &QPushButton::clicked, [&f] { comALL0_Click(f); });
    on(comALLHINT, &QPushButton::clicked, [&f] { comALLHINT_Click(f); });
    on(Command1, &QPushButton::clicked, [&f] { Command1_Click(f); });
    on(Command2, &QPushButton::clicked, [&f] { Command2_Click(f); });

    // Menu bar.
    on(menuSV, &QAction::triggered, [&f] { menuSV_Click(f); });
    on(menuBGM, &QAction::triggered, [&f] {
        // The handler owns the check mark: undo Qt's own toggle first.
        f.menuBGM->setChecked(!f.menuBGM->isChecked());
        menuBGM_Click(f);
    });
    for (int n = 1; n <= 3; ++n) {
        on(menuSAV[n], &QAction::triggered, [&f, n] { menuSAV_Click(f, n); });
        on(menuLOADn[n], &QAction::triggered, [&f, n] { menuLOAD_Click(f, n); });
    }
    on(menuTITLE, &QAction::triggered, [&f] { menuTITLE_Click(f); });

    // Timers.
    timWAIT->onTick = [&f] { timWAIT_Timer(f); };
    timENDING->onTick = [&f] { timENDING_Timer(f); };
    for (int k = 1; k <= 5; ++k) tim[k]->onTick = [&f, k] { StripTimer(f, k); };
    timBGM->onTick = [&f] { timBGM_Timer(f); };
}
