#include "TitleCard.h"

#include "platform/Clock.h"
#include "platform/Widgets.h"
#include "shell/Content.h"
#include "shell/FrmMain.h"

void BuildTitleText(FrmMain& f) {
    GameState& s = f.st;
    if (s.gCASE < 0 || s.gCASE > 12) return;
    s.gTITLETEXT = f.text("title.episodeNumber").arg(qint64(s.gEPISODE) + 1) + QStringLiteral("\r\n") +
                   f.ct.titles[static_cast<size_t>(s.gCASE)];
}

namespace {

void raiseCard(FrmMain& f, const QString& caption) {
    f.lblTITLE->setGeometry(250, 240, 300, 120);
    f.lblTITLE->show();
    f.lblTITLE->setCaption(caption);
    f.picTITLE->move(0, 0);
    f.picTITLE->show();
    f.st.gCLICKLOCK = 2;
    f.timWAIT->setEnabled(true);
}

} // namespace

void ShowTitleCard(FrmMain& f) {
    BuildTitleText(f);
    raiseCard(f, f.st.gTITLETEXT);
}

void ShowBlankCard(FrmMain& f) { raiseCard(f, QString()); }

void ReleaseCardLock(FrmMain& f) {
    f.timWAIT->setEnabled(false);
    f.st.gCLICKLOCK = 1;
}
