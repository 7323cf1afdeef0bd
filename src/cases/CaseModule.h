#pragma once
// The twelve procedures every case offers. Each dispatches on gCASE and does
// nothing for a case index without a module (6, 11 and above).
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
void ShowBriefing(FrmMain& f);
void ShowHints(FrmMain& f);
void TalkStep(FrmMain& f);
void StartRiddle(FrmMain& f);
void ShowQuestion(FrmMain& f);
void TakeAnswer(FrmMain& f);
void CloseCase(FrmMain& f);
