#include "Ending.h"

#include "shell/FrmMain.h"

void StartEndingSlides(FrmMain&, int) {}
void timENDING_Timer(FrmMain&) {}
void picEND_Click(FrmMain&) {}
