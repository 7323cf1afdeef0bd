#include "WeekRun.h"

#include "shell/FrmMain.h"

void comKAKUNINYES_Click(FrmMain&) {}
void StripTimer(FrmMain&, int) {}
void AcknowledgeWeek(FrmMain&) {}
