/*
 * Prepares the window when it is created: records the program folder in the game state, selects
 * track 1, shows the opening picture at the top left, fills in the slot captions, turns off the
 * save and title menus, resets the game state, and loads a title picture and the message frame.
 */
#include "Startup.h"

#include "shell/FrmMain.h"
#include "audio/Music.h"
#include "persistence/Progress.h"
#include "platform/Widgets.h"
#include "shell/Loaders.h"
#include "title/OpeningMenu.h"

#include <QMenu>

void Form_Load(FrmMain& f) {
    GameState& s = f.st;
    s.gAPPPATH = f.sv.appPath;
    RemoveInterruptedWrites(f);
    SelectTrack(f, 1);
    f.winOPEN->move(0, 0);
    f.winOPEN->show();
    f.picOP->move(0, 0);
    f.picOP->show();
    RefreshSlotCaptions(f);
    f.setMenuEnabled(f.menuSAVE, false);
    f.setMenuEnabled(f.menuTITLE, false);
    f.picSUIRI->move(0, 0);
    f.picTYOUSA->move(0, 0);
    SetStartState(s);
    f.lblMAIN[0]->setCaption(QString());
    LoadRandomTitlePicture(f);
    LoadInto(f, f.imgMSSG[0], f.dataPicture(QStringLiteral("8006")));
}
