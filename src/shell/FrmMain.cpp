#include "FrmMain.h"

#include "Content.h"
#include "comfort/Comforts.h"
#include "deduction/NotebookPage.h"
#include "persistence/SlotRecord.h"
#include "platform/Clock.h"
#include "platform/Widgets.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "title/MenuBar.h"

namespace {

const QColor kDefaultBack(0xF0, 0xF0, 0xF0);

GameLabel* label(QWidget* parent, int x, int y, int w, int h) {
    auto* l = new GameLabel(parent);
    l->setGeometry(x, y, w, h);
    return l;
}

GameImage* image(QWidget* parent, int x, int y, int w, int h, bool stretch = false) {
    auto* i = new GameImage(parent, stretch);
    i->setGeometry(x, y, w, h);
    return i;
}

} // namespace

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
    createStoryWindow();
    createDeductionScreen();
    createTitlePanel();
    createTitleCard();
    createMap();
    createRiddle();
    createGallery();
    createDeveloperControls();
    createTimers();
    bindEvents();

    // Puts the scene into its scaling view and sizes the window.
    comforts = new Comforts(*this);
}

// The comforts go first: they watch the application's events, which keep
// coming while the widgets are taken down.
FrmMain::~FrmMain() { delete comforts; }

QString FrmMain::appFile(const QString& relative) const { return QDir(st.gAPPPATH).filePath(relative); }
QString FrmMain::dataPicture(const QString& id) const { return appFile(QStringLiteral("data/") + id + QStringLiteral(".asf")); }
QString FrmMain::partsFile(const QString& name) const { return appFile(QStringLiteral("parts/") + name); }
QString FrmMain::recordFile(const QString& relative) const {
    return sv.recordsPath.isEmpty() ? appFile(relative) : QDir(sv.recordsPath).filePath(relative);
}
QString FrmMain::slotFile(int n) const {
    return SlotFileIn(sv.workDir, n);
}
QString FrmMain::text(const char* key) const { return ct.texts.value(QLatin1String(key)); }

void FrmMain::setMenuEnabled(QMenu* menu, bool on) { menu->menuAction()->setEnabled(on); }
void FrmMain::setMenuEnabled(QAction* action, bool on) { action->setEnabled(on); }
bool FrmMain::menuEnabled(QMenu* menu) const { return menu->menuAction()->isEnabled(); }
bool FrmMain::menuEnabled(QAction* action) const { return action->isEnabled(); }

void FrmMain::closeEvent(QCloseEvent* e) {
    Form_Unload(*this);
    comforts->storeSettings();
    e->accept();
}

void FrmMain::createMenuBar() {
    QMenuBar* bar = menuBar();
    menuSV = bar->addAction(QStringLiteral("終了"));
    menuCOFIG = bar->addMenu(QStringLiteral("環境設定"));
    menuBGM = menuCOFIG->addAction(QStringLiteral("ＢＧＭ"));
    menuBGM->setCheckable(true);
    menuBGM->setChecked(true);
    menuSAVE = bar->addMenu(QStringLiteral("保存"));
    menuLOAD = bar->addMenu(QStringLiteral("読み込み"));
    static const char* const kSlotNames[] = {"", "データ１", "データ２", "データ３"};
    for (int n = 1; n <= 3; ++n) {
        menuSAV[n] = menuSAVE->addAction(QString::fromUtf8(kSlotNames[n]));
        menuLOADn[n] = menuLOAD->addAction(QString::fromUtf8(kSlotNames[n]));
    }
    menuTITLE = bar->addAction(QStringLiteral("タイトルに戻る"));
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

void FrmMain::createStoryWindow() {
    // Bottom first: main picture, portraits, click area, frame, text.
    imgMAIN[0] = image(winOPEN, 24, 16, 591, 384, true);
    imgRIGHT[0] = image(winOPEN, 40, 448, 111, 131);
    imgLEFT[0] = image(winOPEN, 648, 448, 111, 131);
    ClickMAP = image(winOPEN, 632, 8, 177, 209);
    imgMSSG[0] = image(winOPEN, 176, 448, 441, 120);
    lblMAIN[0] = label(winOPEN, 192, 472, 409, 81);
    lblMAIN[0]->setFontFace(QStringLiteral("VoskLchrFont15x"), 12);
    lblMAIN[0]->setCaption(QStringLiteral("男：「先生のおかげで息子の居場所がわかりましたよ。」"));
}

void FrmMain::createDeductionScreen() {
    imgMAIN[1] = image(picSUIRI, 16, 16, 589, 397, true);
    imgRIGHT[1] = image(picSUIRI, 40, 448, 111, 131);
    imgLEFT[1] = image(picSUIRI, 648, 448, 111, 131);
    for (int k = 1; k <= 5; ++k) {
        ani[k] = new GamePanel(picSUIRI, {585, 78}, Qt::black);
        ani[k]->move(-488, 16 + 80 * (k - 1));
        aniStrip[k] = image(ani[k], 0, -6, 590, 2904);
        // The strips have no events: a click on them reaches the picture below,
        // so the week can be acknowledged by clicking anywhere on it.
        ani[k]->setAttribute(Qt::WA_TransparentForMouseEvents);
        ani[k]->hide();
    }
    imgMSSG[1] = image(picSUIRI, 176, 456, 441, 120);
    lblMAIN[1] = label(picSUIRI, 208, 472, 393, 81);
    lblMAIN[1]->setFontFace(QStringLiteral("VoskLchrFont15x"), 12);
    lblHINTA = label(picSUIRI, 488, 192, 113, 25);
    lblHINTA->setFontFace(QStringLiteral("VoskLchrF11"), 14.25);
    lblHINTA->hide();
    lblHINT = new NotebookPage(picSUIRI);
    lblHINT->setGeometry(464, 232, 161, 161);
    lblHINT->setFontFace(QStringLiteral("VoskLchrF11"), 11.25);
    lblHINT->hide();
    comABOUT = image(picSUIRI, 660, 24, 105, 44);
    comHINT = image(picSUIRI, 660, 72, 105, 44);
    comNEXT = image(picSUIRI, 660, 120, 105, 44);
    comSUIRI = image(picSUIRI, 660, 168, 105, 44);
    comTALK = image(picSUIRI, 660, 232, 105, 44);
    Click_Suiri = image(picSUIRI, 616, 408, 185, 33);
    for (QWidget* w : {comABOUT, comHINT, comNEXT, comSUIRI, comTALK})
        w->setCursor(Qt::PointingHandCursor);
}

void FrmMain::createTitlePanel() {
    imgTTLcover = image(picOP, 192, 264, 441, 321);
    auto entry = [this](const char* caption, int x, int y, int w) {
        GameLabel* l = label(picOP, x, y, w, 25);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        l->setCaption(QString::fromUtf8(caption));
        l->setCursor(Qt::PointingHandCursor);
        return l;
    };
    lblTTL01 = entry("▼ゲームを始める▼", 320, 312, 169);
    lblTTL01->setFontFace(QStringLiteral("VoskLchrFont15x"), 12);
    lblTTL01->setCursor(Qt::ArrowCursor);
    comLOAD = entry("続きから　その１", 280, 352, 257);
    comLOAD2 = entry("続きから　その２", 280, 392, 257);
    comLOAD3 = entry("続きから　その３", 280, 432, 257);
    comSTART = entry("-- ロードせずに始める --", 312, 472, 201);
    comSTART->setFontFace(QStringLiteral("VoskLchrF11"), 9);
    comOMAKE = entry("＜ＣＧを見る＞", 296, 528, 105);
    comSYOKIKA = entry("＜データ初期化＞", 424, 528, 113);
    // The slot entries hold two lines when a slot is empty.
    for (GameLabel* l : {comLOAD, comLOAD2, comLOAD3}) l->resize(257, 38);
}

void FrmMain::createTitleCard() {
    lblTITLE = label(picTITLE, 232, 208, 313, 145);
    lblTITLE->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblTITLE->setFontFace(QStringLiteral("VoskLchrF11"), 20.25);
    lblTITLE->setCaption(QStringLiteral("このラベルが一番上です"));
}

void FrmMain::createMap() {
    static const int kSpot[6][4] = {{8, 192, 313, 169}, {368, 184, 185, 97}, {464, 112, 153, 73},
                                    {712, 112, 113, 73}, {0, 112, 169, 81},  {168, 32, 209, 129}};
    for (int i = 0; i < 6; ++i) {
        imgSPOT[i] = image(picTYOUSA, kSpot[i][0], kSpot[i][1], kSpot[i][2], kSpot[i][3]);
        imgSPOT[i]->setCursor(Qt::PointingHandCursor);
    }
    lbl01 = label(picTYOUSA, 480, 424, 257, 17);
    GameLabel** days[] = {&lblMON, &lblTUS, &lblWED, &lblTHR, &lblFRI};
    for (int d = 0; d < 5; ++d) *days[d] = label(picTYOUSA, 496, 448 + 16 * d, 265, 17);
    lbl02 = label(picTYOUSA, 480, 536, 257, 17);
    lbl03 = label(picTYOUSA, 512, 552, 257, 17);
    lbl02->setAlignment(Qt::AlignRight | Qt::AlignTop);
    lbl03->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // The day lines hold 24 full-width characters: 8 points keep them inside 265 pixels.
    for (GameLabel* l : {lbl01, lblMON, lblTUS, lblWED, lblTHR, lblFRI, lbl02, lbl03}) {
        l->setWordWrap(false);
        l->setFontSize(8);
    }
    picKAKUNIN = new GamePanel(picTYOUSA, {171, 113}, kDefaultBack);
    picKAKUNIN->move(336, 256);
    Image1 = image(picKAKUNIN, 8, 32, 161, 73);
    comKAKUNINYES = image(picKAKUNIN, 24, 64, 49, 25);
    comKAKUNINNO = image(picKAKUNIN, 88, 64, 57, 25);
    comKAKUNINYES->setCursor(Qt::PointingHandCursor);
    comKAKUNINNO->setCursor(Qt::PointingHandCursor);
    picKAKUNIN->hide();
}

void FrmMain::createRiddle() {
    lblBASE = label(picRIDDLE, 48, 296, 369, 193);
    lblDAIMEI = label(picRIDDLE, 56, 48, 713, 49);
    lblDAIMEI->setFontFace(QStringLiteral("VoskLchr9"), 18, true);
    lblHONBUN = label(picRIDDLE, 88, 96, 681, 177);
    lblHONBUN->setFontFace(QStringLiteral("VoskLchr9"), 11.25);
    lblSITUMON = label(picRIDDLE, 88, 312, 321, 33);
    lblSITUMON->setFontFace(QStringLiteral("VoskLchrFont15x"), 11.25, true);
    static const int kWidth[4] = {225, 233, 241, 257};
    for (int i = 0; i < 4; ++i) {
        lblANS[i] = label(picRIDDLE, 104, 336 + 24 * i, kWidth[i], 25);
        lblANS[i]->setOpaque(Qt::black);
        lblANS[i]->setWordWrap(false);
        lblANS[i]->setCursor(Qt::PointingHandCursor);
    }
    lblKANREN = label(picRIDDLE, 144, 488, 537, 81);
    lblKANREN->setFontSize(8.5);
    Label2 = label(picRIDDLE, 520, 416, 193, 25);
    Label2->setWordWrap(false);
    Label2->setFontSize(8);
    Label2->setCaption(QStringLiteral("答えをクリックして選択してください。"));
}

void FrmMain::createGallery() {
    lblOMAKE = label(picOMAKE, 200, 504, 401, 57);
    lblOMAKE->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblOMAKE->setFontFace(QStringLiteral("VoskLchrFont15x"), 9.75);
}

void FrmMain::createDeveloperControls() {
    auto button = [this](const char* caption, int x, int y, int w, int h) {
        auto* b = new QPushButton(QString::fromUtf8(caption), scene);
        b->setGeometry(x, y, w, h);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    comALL0 = button("ALL_ON", 1048, 136, 105, 33);
    comALLHINT = button("ALLHINT", 1048, 104, 105, 33);
    Command1 = button("Step　Skip", 896, 300, 105, 33);
    Command2 = button("↑", 896, 340, 105, 33);
    button("Command4", 1016, 640, 105, 25);
    // The text box lies off the scene and is never used in play.
    auto* text1 = new QLineEdit(scene);
    text1->setGeometry(592, 768, 73, 18);
    text1->setFocusPolicy(Qt::NoFocus);
    label(scene, 896, 224, 97, 41)->setCaption(QStringLiteral("Label1"));
    label(scene, 24, 664, 89, 209)->setCaption(QStringLiteral("Label2"));
    image(scene, 152, 720, 33, 33);
}

void FrmMain::createTimers() {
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
