// The screens in their stacking order, and the events of the window's own
// controls: the menu bar, the music timer and the developer buttons. Each
// screen binds the controls of its own panel.
#include "FrmMain.h"

#include "audio/Music.h"
#include "deduction/Deduction.h"
#include "deduction/Riddle.h"
#include "ending/Ending.h"
#include "ending/Gallery.h"
#include "investigation/Map.h"
#include "persistence/Saves.h"
#include "platform/Clock.h"
#include "scenario/StoryScreen.h"
#include "scenario/TitleCard.h"
#include "shell/DevControls.h"
#include "title/MenuBar.h"
#include "title/OpeningMenu.h"

#include <QAction>
#include <QPushButton>

void FrmMain::createScreens() {
    // Topmost first, as the panels stack.
    auto add = [this](std::unique_ptr<Screen> s) {
        router.add(s.get());
        screens_.push_back(std::move(s));
    };
    add(std::make_unique<GalleryScreen>(*this));
    add(std::make_unique<TitleScreen>(*this, [this] { OpenGallery(*this); }));
    add(std::make_unique<CardScreen>(*this));
    add(std::make_unique<DeductionScreen>(*this));
    add(std::make_unique<EndingScreen>(*this));
    add(std::make_unique<RiddleScreen>(*this));
    add(std::make_unique<StoryScreen>(*this));
    add(std::make_unique<MapScreen>(*this));
}

void FrmMain::bindEvents() {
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
