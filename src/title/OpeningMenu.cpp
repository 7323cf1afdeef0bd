#include "OpeningMenu.h"

#include "audio/Music.h"
#include "persistence/Progress.h"
#include "persistence/Saves.h"
#include "persistence/SlotRecord.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Pictures.h"
#include "platform/Random.h"
#include "platform/Widgets.h"
#include "scenario/TitleCard.h"
#include "shell/Content.h"
#include "shell/FrmMain.h"
#include "shell/Loaders.h"
#include "shell/Routing.h"

#include <QAction>
#include <QDir>
#include <QMenu>

namespace {

const QColor kHighlight(255, 192, 192);

void continueFrom(FrmMain& f, int n) {
    // A slot that cannot be read leaves the title screen as it is.
    if (!CheckSlotReadable(f, n)) return;
    f.setMenuEnabled(f.menuTITLE, true);
    f.picOP->hide();
    LoadSlot(f, n);
    if (f.st.gCASE == SlotRecord::kEmptyCase) f.st.gCASE = 0;
    ScriptDispatcher(f);
}

GameLabel* titleEntry(FrmMain& f, int n) {
    return n == 1 ? f.comLOAD : n == 2 ? f.comLOAD2 : f.comLOAD3;
}

} // namespace

void comSTART_Click(FrmMain& f) {
    f.setMenuEnabled(f.menuTITLE, true);
    f.picOP->hide();
    ScriptDispatcher(f);
}

void comLOAD_Click(FrmMain& f) { continueFrom(f, 1); }
void comLOAD2_Click(FrmMain& f) { continueFrom(f, 2); }
void comLOAD3_Click(FrmMain& f) { continueFrom(f, 3); }

void comSYOKIKA_Click(FrmMain& f) {
    if (!f.sv.dialogs.askYesNo(f.text("prompt.title"), f.text("prompt.reset"))) return;
    ResetSaveData(f);
    RefreshSlotCaptions(f);
}

void HighlightTitleEntry(FrmMain& f, GameLabel* entry) {
    for (GameLabel* l : {f.comLOAD, f.comLOAD2, f.comLOAD3, f.comSTART, f.comSYOKIKA, f.comOMAKE})
        l->setForeColor(l == entry ? kHighlight : QColor(Qt::white));
}

void imgTTLcover_MouseMove(FrmMain& f) { HighlightTitleEntry(f, nullptr); }

void RefreshSlotCaptions(FrmMain& f) {
    GameState& s = f.st;
    static const char* const kPrefix[] = {"", "slot.titlePrefix1", "slot.titlePrefix2", "slot.titlePrefix3"};
    for (int n = 1; n <= 3; ++n) {
        const SlotFile slot = ReadSlotFile(f.slotFile(n));
        QString menuCaption;
        QString titleCaption;
        const QString heading = f.ct.texts.value(QStringLiteral("slot.heading%1").arg(n));
        if (slot.status == SlotFile::Status::Unreadable) {
            menuCaption = f.text("slot.unreadableMenu");
            titleCaption = heading + QStringLiteral("\r\n") + f.text("slot.unreadableTitle");
        } else if (slot.record.isEmptySlot()) {
            menuCaption = f.text("slot.emptyMenu");
            titleCaption = heading + QStringLiteral("\r\n") + f.text("slot.emptyTitle");
        } else {
            const SlotRecord& r = slot.record;
            // The reader accepts no negative week, so plain division is the calendar rule.
            const int w = static_cast<int>(r.field[24]);
            s.gYEAR = w / 4 / 12;
            s.gMONTH = w / 4 - 12 * s.gYEAR;
            s.gWEEK = w - 4 * (w / 4);
            s.gCASEKEEP = s.gCASE;
            s.gEPISODEKEEP = s.gEPISODE;
            s.gEPISODE = static_cast<int>(r.field[26]);
            s.gCASE = static_cast<int>(r.field[25]);
            BuildTitleText(f);
            s.gCASE = s.gCASEKEEP;
            s.gEPISODE = s.gEPISODEKEEP;
            const QString date = f.text("slot.date").arg(s.gYEAR + 1).arg(s.gMONTH + 1).arg(s.gWEEK + 1);
            menuCaption = s.gTITLETEXT + QStringLiteral("  ") + date + f.text("slot.menuWeekSuffix");
            titleCaption = f.text(kPrefix[n]) + s.gTITLETEXT + QStringLiteral("  ") + date +
                           f.text("slot.titleWeekSuffix");
        }
        // A menu item shows one line.
        QString menuLine = menuCaption;
        menuLine.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        f.menuSAV[n]->setText(menuLine);
        f.menuLOADn[n]->setText(menuLine);
        f.menuSAV[n]->setData(menuCaption);
        f.menuLOADn[n]->setData(menuCaption);
        titleEntry(f, n)->setCaption(titleCaption);
    }
}

namespace {

QString randomTitlePicture(const QString& appPath, Random& random) {
    const int n = static_cast<int>(random.next() * 3) + 1;
    return QDir(appPath).filePath(QStringLiteral("parts/ttl0%1.asf").arg(n));
}

} // namespace

void LoadRandomTitlePicture(FrmMain& f) {
    LoadInto(f, f.picOP, randomTitlePicture(f.st.gAPPPATH, f.sv.random));
}

QString StartTitlePictureFile(const Services& sv) {
    Random peek = sv.random;   // the same draw that the start-up will make
    return randomTitlePicture(sv.appPath, peek);
}

void PrefetchStartPictures(const Services& sv) {
    sv.pictures.prefetch({StartTitlePictureFile(sv), QDir(sv.appPath).filePath(QStringLiteral("data/8006.asf"))});
}

void ReturnToTitle(FrmMain& f, TitleReturn how) {
    GameState& s = f.st;
    const bool fromMenu = how == TitleReturn::FromMenu;
    f.picEND->hide();
    s.gAPPPATH = f.sv.appPath;
    SelectTrack(f, 1);
    f.winOPEN->move(0, 0);
    // A card that was coming up does not outlive the return: a later tick of
    // its timer would lock the title screen's clicks.
    ReleaseCardLock(f);
    if (fromMenu) {
        f.timENDING->setEnabled(false);
        for (GamePanel* p : {f.picSUIRI, f.picTITLE, f.picTYOUSA, f.picEND, f.picRIDDLE}) p->hide();
    }
    f.picOP->move(0, 0);
    f.picOP->show();
    f.winOPEN->show();
    RefreshSlotCaptions(f);
    f.setMenuEnabled(f.menuSAVE, false);
    if (fromMenu) f.setMenuEnabled(f.menuTITLE, false);
    f.picSUIRI->move(0, 0);
    f.picTYOUSA->move(0, 0);
    SetStartState(s);
    f.lblMAIN[0]->setCaption(fromMenu ? QString() : f.text("title.afterEnding"));
    if (fromMenu) LoadRandomTitlePicture(f);
    else LoadInto(f, f.picOP, f.partsFile(QStringLiteral("ttl01.asf")));
    LoadInto(f, f.imgMSSG[0], f.dataPicture(QStringLiteral("8006")));
}
