#include "Map.h"

#include "platform/Widgets.h"
#include "shell/FrmMain.h"
#include "shell/Loaders.h"

void EnterInvestigationMap(FrmMain& f) {
    f.picOP->hide();
    f.picTYOUSA->show();
    f.winOPEN->hide();
    LoadInto(f, f.picTYOUSA, f.dataPicture(QStringLiteral("8007")));
}
void UpdateCalendar(FrmMain&) {}
void imgSPOT_Click(FrmMain&, int) {}
void comKAKUNINNO_Click(FrmMain&) {}
void comKAKUNINYES_MouseMove(FrmMain&) {}
void comKAKUNINNO_MouseMove(FrmMain&) {}
void Image1_MouseMove(FrmMain&) {}
