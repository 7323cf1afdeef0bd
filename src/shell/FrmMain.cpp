/*
 * Builds the fixed frame of the game window: an 800 x 600 scene under the menu bar, the menu
 * entries, eight hidden screen panels, developer controls placed off the scene, and the timers.
 * The constructor's order matters: panels and developer controls are parented to the scene, so the
 * scene comes first, and the menu captions need the content that the initializer stores. Path
 * helpers resolve data, parts and record files against gAPPPATH, and records go under the
 * services' records path when one is set.
 */
#include "FrmMain.h"

#include "content/Content.h"
#include "platform/Clock.h"
#include "platform/Widgets.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>


FrmMain::FrmMain(Services& services, const Content& content) : sv(services), ct(content) {
    setWindowTitle(QStringLiteral("Oxt Quandrel"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinMaxButtonsHint);
    scene = new QWidget(this);
    scene->setFixedSize(800, 600);
    setCentralWidget(scene);

    createMenuBar();
    createPanels();
    createDeveloperControls();
    createTimers();
}

FrmMain::~FrmMain() = default;

QString FrmMain::appFile(const QString& relative) const { return QDir(st.gAPPPATH).filePath(relative); }
// An id "a01" resolves to data/a01.asf inside gAPPPATH.
QString FrmMain::dataPicture(const QString& id) const { return appFile(QStringLiteral("data/") + id + QStringLiteral(".asf")); }
QString FrmMain::partsFile(const QString& name) const { return appFile(QStringLiteral("parts/") + name); }
QString FrmMain::recordFile(const QString& relative) const {
    // An empty recordsPath keeps records beside the program; otherwise a name such as conf.asf
    // goes under recordsPath.
    return sv.recordsPath.isEmpty() ? appFile(relative) : QDir(sv.recordsPath).filePath(relative);
}
// A missing key gives an empty string, since QHash::value returns a default-constructed value.
QString FrmMain::text(const char* key) const { return ct.texts.value(QLatin1String(key)); }

// A QMenu is switched through its menuAction, so its whole entry on the bar greys out.
void FrmMain::setMenuEnabled(QMenu* menu, bool on) { menu->menuAction()->setEnabled(on); }
void FrmMain::setMenuEnabled(QAction* action, bool on) { action->setEnabled(on); }
bool FrmMain::menuEnabled(QMenu* menu) const { return menu->menuAction()->isEnabled(); }
bool FrmMain::menuEnabled(QAction* action) const { return action->isEnabled(); }

void FrmMain::createMenuBar() {
    // Mnemonics on the bar; the slot items keep the captions the slots give them.
    QMenuBar* bar = menuBar();
    menuSV = bar->addAction(text("menu.quitKey"));
    menuSV->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));
    menuCOFIG = bar->addMenu(text("menu.settingsKey"));
    menuBGM = menuCOFIG->addAction(text("menu.musicKey"));
    menuBGM->setCheckable(true);
    menuBGM->setChecked(true);
    menuSAVE = bar->addMenu(text("menu.saveKey"));
    menuLOAD = bar->addMenu(text("menu.loadKey"));
    for (int n = 1; n <= 3; ++n) {
        // Captions come from menu.slot1 to menu.slot3, one caption shared by a slot's save and
        // load entries; index 0 of both arrays stays null.
        const QString name = ct.texts.value(QStringLiteral("menu.slot%1").arg(n));
        menuSAV[n] = menuSAVE->addAction(name);
        menuLOADn[n] = menuLOAD->addAction(name);
    }
    menuTITLE = bar->addAction(text("menu.returnToTitleKey"));
}

// Created bottom first, so that the panels stack with picOMAKE on top.
void FrmMain::createPanels() {
    picTYOUSA = new GamePanel(scene, {841, 601}, kDefaultBack);
    winOPEN = new GamePanel(scene, {817, 601}, kDefaultBack);
    picRIDDLE = new GamePanel(scene, {801, 601}, Qt::black);
    picEND = new GamePanel(scene, {801, 601}, kDefaultBack);
    picSUIRI = new GamePanel(scene, {809, 609}, kDefaultBack);
    picTITLE = new GamePanel(scene, {801, 601}, Qt::black);
    picOP = new GamePanel(scene, {801, 601}, QColor(0xF0, 0xF0, 0xF0));
    picOMAKE = new GamePanel(scene, {801, 601}, QColor(0xE0, 0xE0, 0xE0));
    for (GamePanel* p : {picTYOUSA, winOPEN, picRIDDLE, picEND, picSUIRI, picTITLE, picOP, picOMAKE})
        p->hide();
    // Design places of the panels that are moved to 0,0 when shown.
    picSUIRI->move(0, 0);
    picTYOUSA->move(0, 0);
}








void FrmMain::createDeveloperControls() {
    // The buttons take no focus, so the keyboard keeps going to the screens.
    auto button = [this](const char* caption, int x, int y, int w, int h) {
        auto* b = new QPushButton(QString::fromUtf8(caption), scene);
        b->setGeometry(x, y, w, h);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    // Each developer control lies at x 896 or more or y 640 or more, beyond the 800 x 600 scene.
    comALL0 = button("ALL_ON", 1048, 136, 105, 33);
    comALLHINT = button("ALLHINT", 1048, 104, 105, 33);
    Command1 = button("Step　Skip", 896, 300, 105, 33);
    Command2 = button("↑", 896, 340, 105, 33);
    button("Command4", 1016, 640, 105, 25);
    // The text box lies off the scene and is never used in play.
    auto* text1 = new QLineEdit(scene);
    text1->setGeometry(592, 768, 73, 18);
    text1->setFocusPolicy(Qt::NoFocus);
    NewLabel(scene, 896, 224, 97, 41)->setCaption(QStringLiteral("Label1"));
    NewLabel(scene, 24, 664, 89, 209)->setCaption(QStringLiteral("Label2"));
    NewImage(scene, 152, 720, 33, 33);
}

void FrmMain::createTimers() {
    // Its interval is the length of a card's lock: raiseCard starts it, and its first tick opens
    // the lock.
    timWAIT = sv.clock.createTimer();
    timWAIT->setInterval(1500);
    timENDING = sv.clock.createTimer();
    timENDING->setInterval(12000);
    for (int k = 1; k <= 5; ++k) {
        tim[k] = sv.clock.createTimer();
        tim[k]->setInterval(100);
    }
    // The music poll starts enabled with no interval: its first run sets one.
    timBGM = sv.clock.createTimer();
    timBGM->setEnabled(true);
}
