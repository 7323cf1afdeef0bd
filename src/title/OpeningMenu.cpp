/*
 * Builds and runs the title screen: six entries on picOP, their hover highlight and keyboard
 * choice, the slot captions shared by the menu bar and the title, and the return to the title.
 * Starting or continuing hides picOP and hands control to ScriptDispatcher; continuing first loads
 * a readable slot. The title picture is drawn from the random service, and StartTitlePictureFile
 * draws on a copy so that it predicts the start-up's draw. TitleLeaving drops the decoded picture
 * whenever picOP is hidden.
 */
#include "OpeningMenu.h"

#include "audio/Music.h"
#include "persistence/Progress.h"
#include "SlotCommands.h"
#include "persistence/Saves.h"
#include "persistence/SlotRecord.h"
#include "platform/Accessible.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Pictures.h"
#include "platform/Random.h"
#include "platform/Widgets.h"
#include "scenario/TitleCard.h"
#include "content/Content.h"
#include "shell/FrmMain.h"
#include "shell/Loaders.h"
#include "scenario/StoryScreen.h"

#include <QAction>
#include <QDir>
#include <QMenu>

namespace {

const QColor kHighlight(255, 192, 192);

// The title's picture is let go as the game leaves the title, whichever way it
// goes: every way back loads one afresh, and the rest of the game has no use
// for the 1.8 MiB it holds decoded.
class TitleLeaving final : public QObject {
public:
    // The filter is parented to picOP, so it lives as long as the panel it watches.
    explicit TitleLeaving(FrmMain& f) : QObject(f.picOP), f_(f) { f.picOP->installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* e) override {
        // HideToParent comes when picOP itself is hidden, so every way off the title reaches this
        // code; the picture is forgotten by its source path and the control is blanked.
        if (e->type() == QEvent::HideToParent) {
            f_.sv.pictures.forget(f_.picOP->pictureSource());
            f_.picOP->setPicture(QPixmap());
        }
        return false;
    }

private:
    FrmMain& f_;
};

void continueFrom(FrmMain& f, int n) {
    // A slot that cannot be read leaves the title screen as it is.
    if (!CheckSlotReadable(f, n)) return;
    f.setMenuEnabled(f.menuTITLE, true);
    f.picOP->hide();
    LoadSlot(f, n);
    // If the slot's case reads as the empty-slot mark, a new game starts from case 0 with no
    // notice; any other case shows the loaded notice for slot n.
    if (f.st.gCASE == SlotRecord::kEmptyCase) f.st.gCASE = 0;
    else NoticeSlot(f, "save.noticeLoaded", n);
    // The loaded or reset state goes to the dispatcher at once, just as a click would.
    ScriptDispatcher(f);
}

GameLabel* titleEntry(FrmMain& f, int n) {
    const TitleScreen& title = TitleOf(f);
    return n == 1 ? title.comLOAD : n == 2 ? title.comLOAD2 : title.comLOAD3;
}

} // namespace

void comSTART_Click(FrmMain& f) {
    // No slot is loaded, so play starts from the state as held; ReturnToTitle sets that state with
    // SetStartState.
    f.setMenuEnabled(f.menuTITLE, true);
    f.picOP->hide();
    ScriptDispatcher(f);
}

void comLOAD_Click(FrmMain& f) { continueFrom(f, 1); }
void comLOAD2_Click(FrmMain& f) { continueFrom(f, 2); }
void comLOAD3_Click(FrmMain& f) { continueFrom(f, 3); }

void comSYOKIKA_Click(FrmMain& f) {
    // After a yes, the save data is reset and the captions are reread, so the title and the menus
    // show the slots as they now are.
    if (!f.sv.dialogs.askYesNo(f.text("prompt.title"), f.text("prompt.reset"))) return;
    ResetSaveData(f);
    RefreshSlotCaptions(f);
}

void HighlightTitleEntry(FrmMain& f, GameLabel* entry) {
    for (GameLabel* l : TitleOf(f).entries())
        l->setForeColor(l == entry ? kHighlight : QColor(Qt::white));
}

void imgTTLcover_MouseMove(FrmMain& f) { HighlightTitleEntry(f, nullptr); }

void RefreshSlotCaptions(FrmMain& f) {
    GameState& s = f.st;
    static const char* const kPrefix[] = {"", "slot.titlePrefix1", "slot.titlePrefix2", "slot.titlePrefix3"};
    for (int n = 1; n <= 3; ++n) {
        // Each refresh rereads every slot file from the working directory, and each caption takes
        // one of three forms: unreadable, empty, or the saved game's title and date.
        const SlotFile slot = ReadSlotFile(SlotFileIn(f.sv.workDir, n));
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
            // BuildTitleText runs with the slot's case and episode in the state, and the running
            // game's values are put back afterwards; gTITLETEXT keeps the slot's title for the
            // lines below.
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
        // The action's text is the one-line form, while its data keeps the full caption with its
        // line break.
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
    // next() times 3 is truncated and one is added to give n; for example, next() = 0.5 gives n =
    // 2 and so ttl02.
    const int n = static_cast<int>(random.next() * 3) + 1;
    return QDir(appPath).filePath(QStringLiteral("parts/ttl0%1.asf").arg(n));
}

} // namespace

void LoadRandomTitlePicture(FrmMain& f) {
    LoadInto(f, f.picOP, randomTitlePicture(f.st.gAPPPATH, f.sv.random));
}

QString StartTitlePictureFile(const Services& sv) {
    // The draw is made on peek, a copy, so sv.random is left for the start-up's own draw.
    Random peek = sv.random;   // the same draw that the start-up will make
    return randomTitlePicture(sv.appPath, peek);
}

void PrefetchStartPictures(const Services& sv) {
    sv.pictures.prefetch({StartTitlePictureFile(sv), QDir(sv.appPath).filePath(QStringLiteral("data/8006.asf"))});
}

void ReturnToTitle(FrmMain& f, TitleReturn how) {
    GameState& s = f.st;
    const bool fromMenu = how == TitleReturn::FromMenu;
    // Nothing the game decoded is seen again from the title.
    f.sv.pictures.dropAll();
    f.picEND->hide();
    // gAPPPATH is reset from the services because LoadRandomTitlePicture builds its path on it.
    s.gAPPPATH = f.sv.appPath;
    SelectTrack(f, 1);
    f.winOPEN->move(0, 0);
    // A card that was coming up does not outlive the return: a later tick of
    // its timer would lock the title screen's clicks.
    ReleaseCardLock(f);
    // Only a return from the menu stops the ending timer and hides the game's panels; after an
    // ending, those are left as they stand.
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
    // This runs after the captions, which restore the running gCASE and gEPISODE, so the start
    // values are the ones that remain.
    SetStartState(s);
    f.lblMAIN[0]->setCaption(fromMenu ? QString() : f.text("title.afterEnding"));
    // From the menu the picture is drawn at random; after an ending it is always ttl01.
    if (fromMenu) LoadRandomTitlePicture(f);
    else LoadInto(f, f.picOP, f.partsFile(QStringLiteral("ttl01.asf")));
    LoadInto(f, f.imgMSSG[0], f.dataPicture(QStringLiteral("8006")));
}

TitleScreen::TitleScreen(FrmMain& f) : f_(f) {
    new TitleLeaving(f);
    // The picture cover and the entries.
    imgTTLcover = NewImage(f.picOP, 192, 264, 441, 321);
    auto entry = [&f](const char* key, int x, int y, int w) {
        GameLabel* l = NewLabel(f.picOP, x, y, w, 25);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        l->setCaption(f.text(key));
        l->setCursor(Qt::PointingHandCursor);
        return l;
    };
    lblTTL01 = entry("title.entryStart", 320, 312, 169);
    lblTTL01->setFontFace(QStringLiteral("VoskLchrFont15x"), 12);
    lblTTL01->setCursor(Qt::ArrowCursor);
    comLOAD = entry("title.entryLoad1", 280, 352, 257);
    comLOAD2 = entry("title.entryLoad2", 280, 392, 257);
    comLOAD3 = entry("title.entryLoad3", 280, 432, 257);
    comSTART = entry("title.entryNoLoad", 312, 472, 201);
    comSTART->setFontFace(QStringLiteral("VoskLchrF11"), 9);
    comOMAKE = entry("title.entryGallery", 296, 528, 105);
    comSYOKIKA = entry("title.entryReset", 424, 528, 113);
    // The slot entries hold two lines when a slot is empty.
    for (GameLabel* l : {comLOAD, comLOAD2, comLOAD3}) l->resize(257, 38);

    QObject::connect(comSTART, &GameLabel::clicked, &f, [&f] { comSTART_Click(f); });
    QObject::connect(comLOAD, &GameLabel::clicked, &f, [&f] { comLOAD_Click(f); });
    QObject::connect(comLOAD2, &GameLabel::clicked, &f, [&f] { comLOAD2_Click(f); });
    QObject::connect(comLOAD3, &GameLabel::clicked, &f, [&f] { comLOAD3_Click(f); });
    QObject::connect(comOMAKE, &GameLabel::clicked, &f, [&f] { f.ways.openGallery(); });
    QObject::connect(comSYOKIKA, &GameLabel::clicked, &f, [&f] { comSYOKIKA_Click(f); });
    for (GameLabel* e : entries())
        QObject::connect(e, &GameLabel::mouseMoved, &f, [&f, e] { HighlightTitleEntry(f, e); });
    QObject::connect(imgTTLcover, &GameImage::mouseMoved, &f, [&f] { imgTTLcover_MouseMove(f); });
}

std::array<GameLabel*, 6> TitleScreen::entries() const {
    return {comLOAD, comLOAD2, comLOAD3, comSTART, comOMAKE, comSYOKIKA};
}

TitleScreen& TitleOf(const FrmMain& f) { return *f.router.find<TitleScreen>(); }

QWidget* TitleScreen::panel() const { return f_.picOP; }

std::vector<Screen::KeyUse> TitleScreen::keyUses() const {
    std::vector<KeyUse> uses{{KeyUse::Own, {Qt::Key_Up, Qt::Key_Down}, f_.text("keys.titleChoose")}};
    // Return and Space are listed only once a key has chosen an entry.
    if (choice_ >= 0) uses.push_back({KeyUse::Own, {Qt::Key_Return, Qt::Key_Space}, f_.text("keys.titleTake")});
    return uses;
}

bool TitleScreen::key(int key) {
    switch (key) {
    case Qt::Key_Up: step(-1); return true;
    case Qt::Key_Down: step(1); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: take(); return true;
    default: return false;
    }
}

// Up and Down move the highlight the pointer would give.
void TitleScreen::step(int by) {
    const std::array<GameLabel*, 6> all = entries();
    const int n = int(all.size());
    // The first press picks the top entry on Down or the bottom one on Up, and after that the
    // choice wraps: from 0, Up gives (0 − 1 + 6) % 6 = 5.
    choice_ = choice_ < 0 ? (by > 0 ? 0 : n - 1) : (choice_ + by + n) % n;
    HighlightTitleEntry(f_, all[static_cast<size_t>(choice_)]);
    FocusOn(all[static_cast<size_t>(choice_)]);
}

void TitleScreen::take() {
    const int choice = choice_;
    // The choice is cleared before the command runs; if none was chosen (-1), it is put back and
    // nothing runs.
    choice_ = -1;
    switch (choice) {
    case 0: comLOAD_Click(f_); break;
    case 1: comLOAD2_Click(f_); break;
    case 2: comLOAD3_Click(f_); break;
    case 3: comSTART_Click(f_); break;
    case 4: f_.ways.openGallery(); break;
    case 5: comSYOKIKA_Click(f_); break;
    default: choice_ = choice; break;
    }
}
