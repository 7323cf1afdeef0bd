// One engine plays every case: the twelve procedures read the current case's
// data (hint table, texts, dialogue, riddle) from the case book. Case indexes
// without a module (6, 11 and above) make every procedure do nothing.
#include "CaseModule.h"

#include "content/RiddleBlanks.h"
#include "platform/Widgets.h"
#include "content/Content.h"
#include "shell/FrmMain.h"
#include "shell/Loaders.h"

namespace {

// Line break for the notebook and riddle texts.
const QString kBreak = QStringLiteral("\r\n");

// Null when the index has no module or the case book has no entry for it; callers then return
// early or give none.
const CaseData* currentCase(const FrmMain& f) {
    if (!HasCaseModule(f.st.gCASE)) return nullptr;
    return f.ct.cases.find(f.st.gCASE);
}

// Day procedure of weekday k (1 Monday .. 5 Friday).
void runDay(FrmMain& f, int k) {
    const CaseData* c = currentCase(f);
    if (!c) return;
    GameState& s = f.st;
    // Only spots 1 to 6 count; gVISIT is indexed by spot.
    const int spot = s.gDAYSPOT[k];
    // The visit is counted before the lookup, so a first visit to a spot asks hintFor for visit 1.
    if (spot >= 1 && spot <= 6) CountUp(s.gVISIT[spot], CountLimit::Short);
    // Reset before the range check, so a day on no valid spot still records "no".
    s.gHINTHIT[k] = QStringLiteral("no");
    if (spot < 1 || spot > 6) return;
    // Zero means nothing is found here on this visit; a third visit to spot 4, for example, asks
    // hintFor(4, 3).
    const int hint = c->hintFor(spot, s.gVISIT[spot]);
    if (hint == 0) return;
    CountUp(s.gHINTCOUNT, CountLimit::Byte);
    s.gHINTFLAG[hint] = 1;
    s.gHINTHIT[k] = QStringLiteral("yes");
}

// The riddle body with the answer texts in their blanks.
QString riddleText(const CaseData& c, const GameState& s) {
    // Copies the text before each blank, then that blank's answer, and resumes after the blank. A
    // blank at 6 of length 3 copies characters 0 to 5 and resumes at 9. A number outside the
    // answer array inserts nothing.
    QString out;
    qsizetype from = 0;
    for (const RiddleBlank& blank : FindRiddleBlanks(c.riddleBody)) {
        out += c.riddleBody.mid(from, blank.start - from);
        const int n = blank.number;
        if (n >= 1 && n < int(s.gANSWERTEXT.size())) out += s.gANSWERTEXT[n];
        from = blank.start + blank.length;
    }
    out += c.riddleBody.mid(from);
    // Done after the answers go in, so newlines inside answers are converted too.
    out.replace(QLatin1Char('\n'), kBreak);
    return out;
}

int questionCount(const CaseData& c) { return int(c.questions.size()); }

} // namespace

bool HasCaseModule(int caseIndex) { return (caseIndex >= 0 && caseIndex <= 5) || (caseIndex >= 7 && caseIndex <= 10); }

int CaseQuestionCount(const FrmMain& f) {
    const CaseData* c = currentCase(f);
    return c ? questionCount(*c) : 0;
}

void DayMonday(FrmMain& f) { runDay(f, 1); }
void DayTuesday(FrmMain& f) { runDay(f, 2); }
void DayWednesday(FrmMain& f) { runDay(f, 3); }
void DayThursday(FrmMain& f) { runDay(f, 4); }
void DayFriday(FrmMain& f) { runDay(f, 5); }

std::optional<NotebookText> BriefingText(const FrmMain& f) {
    const CaseData* c = currentCase(f);
    if (!c) return std::nullopt;
    QString text;
    // Two breaks come before every paragraph, the first included.
    for (const QString& paragraph : c->briefing) text += kBreak + kBreak + paragraph;
    return NotebookText{c->header, text};
}

std::optional<NotebookText> HintsText(FrmMain& f) {
    const CaseData* c = currentCase(f);
    if (!c) return std::nullopt;
    GameState& s = f.st;
    QString text;
    // Found hints are also copied into gHINTTEXT, which CurrentQuestion later overwrites with
    // their related texts.
    if (s.gHINTCOUNT == 0) text += kBreak + kBreak + c->noHints;
    for (int n = 1; n <= c->hintCount(); ++n) {
        if (s.gHINTFLAG[n] != 1) continue;
        s.gHINTTEXT[n] = c->hints.value(n);
        text += kBreak + kBreak + s.gHINTTEXT[n];
    }
    return NotebookText{c->header, text};
}

std::optional<TalkLine> NextTalkLine(FrmMain& f) {
    const CaseData* c = currentCase(f);
    if (!c || c->talk.isEmpty()) return std::nullopt;
    GameState& s = f.st;
    s.gTALKING = 1;
    const int topics = int(c->talk.size());
    // Topics cycle by modulo. A topic of 3 lines returns them on calls 1 to 3. Call 4 rewinds
    // gTALKLINE, moves to the next topic, clears gTALKING and reports the end.
    const QStringList& topic = c->talk[s.gTALKTOPIC % topics];
    if (s.gTALKLINE < topic.size()) return TalkLine{topic[s.gTALKLINE++], false};
    s.gTALKLINE = 0;
    s.gTALKTOPIC = quint8((s.gTALKTOPIC + 1) % topics);
    s.gTALKING = 0;
    return TalkLine{QString(), true};
}

std::optional<RiddleHead> BeginRiddle(FrmMain& f) {
    const CaseData* c = currentCase(f);
    if (!c) return std::nullopt;
    GameState& s = f.st;
    s.gQUESTION = 1;
    // All ten slots are reset whatever the question count, so every blank shows the unanswered
    // text.
    for (int q = 1; q <= 10; ++q) {
        s.gANSWERTEXT[q] = f.text("riddle.unanswered");
        s.gANSWERNO[q] = 0;
    }
    return RiddleHead{c->riddleTitle, riddleText(*c, s)};
}

std::optional<QuestionText> CurrentQuestion(FrmMain& f) {
    const CaseData* c = currentCase(f);
    if (!c) return std::nullopt;
    GameState& s = f.st;
    const int q = s.gQUESTION;
    const int n = questionCount(*c);
    QuestionText out;
    // Question q sits at index q - 1, and missing answers stay empty. Step n + 1 is the Yes/No
    // confirmation, and any other step leaves asked false.
    if (q >= 1 && q <= n) {
        const CaseQuestion& question = c->questions[q - 1];
        out.asked = true;
        for (int i = 0; i < 4; ++i) out.answers[i] = question.answers.value(i);
        out.question = question.question;
    } else if (q == n + 1) {
        out.asked = true;
        out.answers = {f.text("riddle.yes"), f.text("riddle.no"), QString(), QString()};
        out.question = c->confirm;
    }
    // Each found hint's gHINTTEXT becomes its related text, which the lines below read.
    for (int h = 1; h <= c->hintCount(); ++h)
        if (s.gHINTFLAG[h] == 1) s.gHINTTEXT[h] = c->relatedText(h);
    out.related = c->noRelated;
    // The no-related text stays for steps outside the questions and when none of the question's
    // related hints has been found.
    if (q < 1 || q > n) return out;
    const QList<int>& related = c->questions[q - 1].related;
    bool anyFound = false;
    for (int h : related) anyFound = anyFound || (h >= 1 && h <= 15 && s.gHINTFLAG[h] == 1);
    if (!anyFound) return out;
    QStringList lines;
    // One line per related number, in order; numbers outside 1 to 15 give empty lines.
    for (int h : related) lines.append(h >= 1 && h <= 15 ? s.gHINTTEXT[h] : QString());
    out.related = lines.join(kBreak);
    return out;
}

std::optional<QString> RecordAnswer(FrmMain& f, const QString& shownAnswer) {
    const CaseData* c = currentCase(f);
    if (!c) return std::nullopt;
    GameState& s = f.st;
    const int q = s.gQUESTION;
    const int clicked = s.gCLICKEDANSWER;
    // Stored one-based, so clicking entry 2 stores 3. The body is returned even when nothing is
    // recorded.
    if (q >= 1 && q <= questionCount(*c) && clicked >= 0 && clicked <= 3) {
        s.gANSWERNO[q] = quint8(clicked + 1);
        s.gANSWERTEXT[q] = shownAnswer;
    }
    return riddleText(*c, s);
}

void CloseCase(FrmMain& f) {
    const CaseData* c = currentCase(f);
    if (!c) return;
    GameState& s = f.st;
    bool right = true;
    // A case with no questions counts as right.
    for (int q = 1; q <= questionCount(*c); ++q) right = right && c->accepts(q, s.gANSWERNO[q]);

    f.ways.showCard(c->closing);
    ShowWindowLayout(f);
    f.picRIDDLE->hide();

    // A wrong royal case moves to the wrong-ending case's story at step 1. Every other close goes
    // to an epilogue at step 101.
    const bool royal = s.gCASE >= CaseIndex::FirstRoyal && s.gCASE <= CaseIndex::LastRoyal;
    if (!right && royal) {
        s.gCASE = CaseIndex::WrongEnding;
        s.gMODE = Mode::Story;
        s.gSTEP = 1;
        return;
    }
    s.gMODE = right ? Mode::EpilogueRight : Mode::EpilogueWrong;
    s.gSTEP = 101;
}
