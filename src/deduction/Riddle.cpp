/*
 * Drives the riddle panel on picRIDDLE. EnterRiddle hides the other panels, disables save and
 * load, loads the panel picture, selects track 9 and starts the riddle. StartRiddle, ShowQuestion
 * and TakeAnswer take their texts from BeginRiddle, CurrentQuestion and RecordAnswer and put them
 * on RiddleScreen's labels. A click on an answer records it, advances gQUESTION and shows the next
 * question. RiddleScreen creates the labels, connects their clicks and mouse moves, and maps keys
 * 1 to 4 onto the answers that are shown. RiddleOf reaches the screen through the window's router.
 */
#include "Riddle.h"

#include "audio/Music.h"
#include "cases/CaseModule.h"
#include "platform/Widgets.h"
#include "shell/FrmMain.h"
#include "shell/Loaders.h"

namespace {

const QColor kHighlight(255, 128, 128);

void clearHighlight(FrmMain& f) {
    // Every answer is reset to white first, so at most one stays highlighted.
    for (GameLabel* answer : RiddleOf(f).lblANS) answer->setForeColor(Qt::white);
}

} // namespace

void EnterRiddle(FrmMain& f) {
    f.picOP->hide();
    f.picRIDDLE->show();
    f.picTYOUSA->hide();
    f.winOPEN->hide();
    f.picSUIRI->hide();
    f.setMenuEnabled(f.menuSAVE, false);
    f.setMenuEnabled(f.menuLOAD, false);
    LoadInto(f, f.picRIDDLE, f.partsFile(QStringLiteral("suiri01.asf")));
    f.picRIDDLE->move(0, 0);
    SelectTrack(f, 9);
    StartRiddle(f);
}

void lblANS_MouseMove(FrmMain& f, int index) {
    clearHighlight(f);
    if (index >= 0 && index < 4) RiddleOf(f).lblANS[index]->setForeColor(kHighlight);
}

void lblBASE_MouseMove(FrmMain& f) { clearHighlight(f); }

void StartRiddle(FrmMain& f) {
    const std::optional<RiddleHead> head = BeginRiddle(f);
    // With no riddle head, the labels keep whatever they held before.
    if (!head) return;
    const RiddleScreen& r = RiddleOf(f);
    r.lblDAIMEI->setCaption(head->title);
    r.lblHONBUN->setCaption(head->body);
    ShowQuestion(f);
}

void ShowQuestion(FrmMain& f) {
    const std::optional<QuestionText> q = CurrentQuestion(f);
    if (!q) return;
    const RiddleScreen& r = RiddleOf(f);
    // When the question is not asked, the answers and the question line keep their earlier
    // captions; only the related hints change.
    if (q->asked) {
        for (int i = 0; i < 4; ++i) r.lblANS[i]->setCaption(q->answers[i]);
        r.lblSITUMON->setCaption(q->question);
    }
    r.lblKANREN->setCaption(q->related);
}

void TakeAnswer(FrmMain& f) {
    const RiddleScreen& r = RiddleOf(f);
    const int clicked = f.st.gCLICKEDANSWER;
    // A clicked index outside 0..3 records an empty string.
    const QString shown = clicked >= 0 && clicked <= 3 ? r.lblANS[clicked]->caption() : QString();
    if (const std::optional<QString> body = RecordAnswer(f, shown)) r.lblHONBUN->setCaption(*body);
}

void lblANS_Click(FrmMain& f, int index) {
    GameState& s = f.st;
    s.gCLICKEDANSWER = index;
    // Once gQUESTION is past the case's questions (count + 1 or more), the answers act as the
    // verdict choice. Index 1 restarts the riddle, index 0 closes the case, and any other index
    // does nothing. For example, with 5 questions this happens at gQUESTION 6.
    if (HasCaseModule(s.gCASE) && s.gQUESTION >= CaseQuestionCount(f) + 1) {
        if (index == 1) StartRiddle(f);
        else if (index == 0) CloseCase(f);
        return;
    }
    // The answer is recorded for the current question before gQUESTION moves on to the next one.
    TakeAnswer(f);
    s.gQUESTION += 1;
    ShowQuestion(f);
}

void ReturnToQuestion(FrmMain& f, int question, const std::array<int, 10>& answers) {
    EnterRiddle(f);
    // Answers are 1-based and lblANS_Click takes a 0-based index. For question 3, answers[0] - 1
    // and answers[1] - 1 are replayed. At most 10 answers are replayed.
    for (int q = 1; q < question && q <= int(answers.size()); ++q) lblANS_Click(f, answers[size_t(q - 1)] - 1);
}

namespace {

void createRiddle(FrmMain& f, RiddleScreen& r) {
    r.lblBASE = NewLabel(f.picRIDDLE, 48, 296, 369, 193);
    r.lblDAIMEI = NewLabel(f.picRIDDLE, 56, 48, 713, 49);
    r.lblDAIMEI->setFontFace(QStringLiteral("VoskLchr9"), 18, true);
    r.lblHONBUN = NewLabel(f.picRIDDLE, 88, 96, 681, 177);
    r.lblHONBUN->setFontFace(QStringLiteral("VoskLchr9"), 11.25);
    r.lblSITUMON = NewLabel(f.picRIDDLE, 88, 312, 321, 33);
    r.lblSITUMON->setFontFace(QStringLiteral("VoskLchrFont15x"), 11.25, true);
    // Each answer row is wider than the one above it.
    static const int kWidth[4] = {225, 233, 241, 257};
    for (int i = 0; i < 4; ++i) {
        r.lblANS[i] = NewLabel(f.picRIDDLE, 104, 336 + 24 * i, kWidth[i], 25);
        r.lblANS[i]->setOpaque(Qt::black);
        r.lblANS[i]->setWordWrap(false);
        r.lblANS[i]->setCursor(Qt::PointingHandCursor);
    }
    r.lblKANREN = NewLabel(f.picRIDDLE, 144, 488, 537, 81);
    r.lblKANREN->setFontSize(8.5);
    r.Label2 = NewLabel(f.picRIDDLE, 520, 416, 193, 25);
    r.Label2->setWordWrap(false);
    r.Label2->setFontSize(8);
    r.Label2->setCaption(f.text("riddle.howTo"));
}

} // namespace

RiddleScreen::RiddleScreen(FrmMain& f) : f_(f) {
    createRiddle(f, *this);
    RiddleScreen& r = *this;
    for (int i = 0; i < 4; ++i) {
        // Using f as the connection context drops these connections when f is destroyed, so the
        // lambdas never run with a dangling reference.
        QObject::connect(r.lblANS[i], &GameLabel::clicked, &f, [&f, i] { lblANS_Click(f, i); });
        QObject::connect(r.lblANS[i], &GameLabel::mouseMoved, &f, [&f, i] { lblANS_MouseMove(f, i); });
    }
    QObject::connect(r.lblBASE, &GameLabel::mouseMoved, &f, [&f] { lblBASE_MouseMove(f); });
}

QWidget* RiddleScreen::panel() const { return f_.picRIDDLE; }

std::vector<Screen::KeyUse> RiddleScreen::keyUses() const {
    std::vector<KeyUse> uses;
    // Only answers currently shown get a key entry, numbered 1 to 4.
    for (int n = 1; n <= 4; ++n)
        if (shown(lblANS[static_cast<size_t>(n - 1)])) uses.push_back({KeyUse::Numbers, {n}, f_.text("keys.answer").arg(n)});
    return uses;
}

bool RiddleScreen::choose(int n) {
    // Numbers outside 1..4, or for a hidden answer, are refused without any effect.
    if (n < 1 || n > 4 || !shown(lblANS[static_cast<size_t>(n - 1)])) return false;
    lblANS_Click(f_, n - 1);
    return true;
}

RiddleScreen& RiddleOf(const FrmMain& f) { return *f.router.find<RiddleScreen>(); }
