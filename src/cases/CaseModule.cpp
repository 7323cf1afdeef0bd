#include "CaseModule.h"

#include "shell/FrmMain.h"

bool HasCaseModule(int caseIndex) { return (caseIndex >= 0 && caseIndex <= 5) || (caseIndex >= 7 && caseIndex <= 10); }
void DayMonday(FrmMain&) {}
void DayTuesday(FrmMain&) {}
void DayWednesday(FrmMain&) {}
void DayThursday(FrmMain&) {}
void DayFriday(FrmMain&) {}
void ShowBriefing(FrmMain&) {}
void ShowHints(FrmMain&) {}
void TalkStep(FrmMain&) {}
void StartRiddle(FrmMain&) {}
void ShowQuestion(FrmMain&) {}
void TakeAnswer(FrmMain&) {}
void CloseCase(FrmMain&) {}
