#pragma once
// The twelve procedures every case offers. Each dispatches on gCASE and does
// nothing for a case index without a module (6, 11 and above). The engine
// keeps the game state; it says what the deduction screen and the riddle panel
// show, and those screens write their own controls.
#include <QString>
#include <array>
#include <optional>

class FrmMain;

bool HasCaseModule(int caseIndex);
// Number of riddle questions of the current case (0 without a module); the
// step after the last question is the confirmation step.
int CaseQuestionCount(const FrmMain& f);
void DayMonday(FrmMain& f);
void DayTuesday(FrmMain& f);
void DayWednesday(FrmMain& f);
void DayThursday(FrmMain& f);
void DayFriday(FrmMain& f);

// A page of the notebook: the case's header line and the text below it.
struct NotebookText {
    QString header;
    QString text;
};
// The briefing, and the hints found so far (recorded in gHINTTEXT).
std::optional<NotebookText> BriefingText(const FrmMain& f);
std::optional<NotebookText> HintsText(FrmMain& f);

// One step of the talk: the next line, or the end of the topic (an empty line)
// after which the command bar comes back. None when the case has no talk.
struct TalkLine {
    QString line;
    bool ended = false;
};
std::optional<TalkLine> NextTalkLine(FrmMain& f);

// The riddle from its first question: every answer reset, the title and the
// body with its blanks open.
struct RiddleHead {
    QString title;
    QString body;
};
std::optional<RiddleHead> BeginRiddle(FrmMain& f);

// What the riddle panel shows for gQUESTION: the question and its four answers
// (the Yes/No confirmation after the last one; none past it) and the related
// hint lines.
struct QuestionText {
    bool asked = false;
    QString question;
    std::array<QString, 4> answers;
    QString related;
};
std::optional<QuestionText> CurrentQuestion(FrmMain& f);

// Records the answer shown on the clicked entry (gCLICKEDANSWER) for the
// current question; returns the riddle body with the answers in their blanks.
std::optional<QString> RecordAnswer(FrmMain& f, const QString& shownAnswer);

void CloseCase(FrmMain& f);
