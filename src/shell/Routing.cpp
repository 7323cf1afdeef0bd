/*
 * Routes clicks on the story window and the deduction screen. The dispatcher runs the next script
 * step unless the click lock or a hidden message window takes the click. The wait timer flips the
 * lock on each tick, and a deduction click goes to the talk while one runs.
 */
#include "Routing.h"

#include "FrmMain.h"
#include "cases/CaseModule.h"
#include "ending/Ending.h"
#include "investigation/WeekRun.h"
#include "platform/Clock.h"
#include "platform/Widgets.h"
#include "scenario/ScriptRunner.h"

void ScriptDispatcher(FrmMain& f) {
    GameState& s = f.st;
    // The value 2 is ClickLock::Shut, meaning a card is coming up.
    if (s.gCLICKLOCK == 2) return;
    // A click while the message window is hidden only brings it back, from step 43 on.
    if (s.gSTEP >= 43 && !shown(f.imgMSSG[0])) {
        f.imgMSSG[0]->show();
        f.lblMAIN[0]->show();
        return;
    }
    if (s.gCASE >= 11 && s.gCASE <= 13 && s.gMODE == 2) {
        StartEndingSlides(f, s.gCASE);
        return;
    }
    if (const Script* script = SelectScript(f)) RunScriptStep(f, *script);
}

void HideMessageWindow(FrmMain& f) {
    if (shown(f.imgRIGHT[0])) return;
    f.imgMSSG[0]->hide();
    f.lblMAIN[0]->hide();
}

void timWAIT_Timer(FrmMain& f) {
    GameState& s = f.st;
    // Each tick flips the lock: Open becomes Shut, and the next tick reopens it and stops the
    // timer.
    if (s.gCLICKLOCK == 1) {
        s.gCLICKLOCK = 2;
    } else if (s.gCLICKLOCK == 2) {
        s.gCLICKLOCK = 1;
        f.timWAIT->setEnabled(false);
    }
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
