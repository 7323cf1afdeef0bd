#include "GameWindow.h"

#include "ControlNames.h"
#include "DevControls.h"
#include "ProgressKeeper.h"
#include "audio/Music.h"
#include "comfort/Comforts.h"
#include "deduction/Deduction.h"
#include "deduction/Riddle.h"
#include "ending/Ending.h"
#include "ending/Gallery.h"
#include "investigation/Map.h"
#include "platform/Clock.h"
#include "scenario/StoryScreen.h"
#include "scenario/TitleCard.h"
#include "WindowClose.h"
#include "platform/EndSignals.h"
#include "title/MenuBar.h"
#include "title/OpeningMenu.h"
#include "title/SlotCommands.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <utility>

GameWindow::GameWindow(Services& services, const Content& content) : FrmMain(services, content) {
    ways.toMap = [this] { EnterInvestigationMap(*this); };
    ways.toTitleAfterEnding = [this] { ReturnToTitle(*this, TitleReturn::AfterEnding); };
    ways.openGallery = [this] { OpenGallery(*this); };
    ways.quit = [this] { quit(); };
    ways.showCard = [this](const QString& caption) { ShowCardCaption(*this, caption); };
    createScreens();
    bindEvents();
    // Puts the scene into its scaling view and sizes the window.
    comforts = new Comforts(*this);
    // Every click on the game passes the router's click handlers first.
    router.watchClicks(centralWidget());
    keeper_ = new ProgressKeeper(*this);
    ways.notify = [this](const QString& text) { keeper_->slotWrittenOrRead(text); };
    NameControls(*this);
    // The application may end without the window's close (quit() from
    // elsewhere); a logout asks for the game to be kept and may go on.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &GameWindow::keepAtEnd);
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this] {
        keeper_->keepForResume();
        comforts->storeSettings();
    });
}

// The comforts go first: they watch the application's events, which keep
// coming while the widgets are taken down.
GameWindow::~GameWindow() {
    delete keeper_;
    delete comforts;
}

void GameWindow::closeEvent(QCloseEvent* e) {
    // The game first, while its music still plays: it goes on with its music.
    keepAtEnd();
    if (!quitting_) Form_Unload(*this);
    e->accept();
}

void GameWindow::quit() {
    quitting_ = true;
    keepAtEnd();
    if (sv.endProgram) sv.endProgram();
    else QCoreApplication::exit(0);
}

void GameWindow::keepAtEnd() {
    if (std::exchange(kept_, true)) return;
    keeper_->keepForResume();
    comforts->storeSettings();
}

void GameWindow::closeOnEndSignals(EndSignals& ends) {
    connect(&ends, &EndSignals::endRequested, this, [this] {
        close();
        // Leaves the event loop, and a box's loop, if one is open.
        QCoreApplication::quit();
    });
}

// Each screen creates the controls of its panel and binds them.
void GameWindow::createScreens() {
    // Topmost first, as the panels stack.
    auto add = [this](std::unique_ptr<Screen> s) {
        router.add(s.get());
        screens_.push_back(std::move(s));
    };
    add(std::make_unique<GalleryScreen>(*this));
    add(std::make_unique<TitleScreen>(*this));
    add(std::make_unique<CardScreen>(*this));
    add(std::make_unique<DeductionScreen>(*this));
    add(std::make_unique<EndingScreen>(*this));
    add(std::make_unique<RiddleScreen>(*this));
    add(std::make_unique<StoryScreen>(*this));
    add(std::make_unique<MapScreen>(*this));
}

// The window's own controls: the developer buttons, the menu bar and the music timer.
void GameWindow::bindEvents() {
    FrmMain& f = *this;
    auto on = [this](auto* sender, auto signal, auto handler) { connect(sender, signal, this, handler); };

    // Developer controls.
    on(comALL0, &QPushButton::clicked, [&f] { comALL0_Click(f); });
    on(comALLHINT, &QPushButton::clicked, [&f] { comALLHINT_Click(f); });
    on(Command1, &QPushButton::clicked, [&f] { Command1_Click(f); });
    on(Command2, &QPushButton::clicked, [&f] { Command2_Click(f); });

    // Menu bar.
    on(menuSV, &QAction::triggered, [&f] { menuSV_Click(f); });
    on(menuBGM, &QAction::triggered, [&f] {
        // The handler owns the check mark: undo Qt's own toggle first.
        f.menuBGM->setChecked(!f.menuBGM->isChecked());
        menuBGM_Click(f);
    });
    for (int n = 1; n <= 3; ++n) {
        on(menuSAV[n], &QAction::triggered, [&f, n] { menuSAV_Click(f, n); });
        on(menuLOADn[n], &QAction::triggered, [&f, n] { menuLOAD_Click(f, n); });
    }
    on(menuTITLE, &QAction::triggered, [&f] { menuTITLE_Click(f); });

    // Timers.
    timBGM->onTick = [&f] { timBGM_Timer(f); };
}
