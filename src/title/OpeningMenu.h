#pragma once
// The title screen: its entries, the slot captions and the way back to it.
#include "shell/Screen.h"

#include <QString>
#include <array>

class FrmMain;
class GameImage;
class GameLabel;
struct Services;

void comSTART_Click(FrmMain& f);
void comLOAD_Click(FrmMain& f);
void comLOAD2_Click(FrmMain& f);
void comLOAD3_Click(FrmMain& f);
void comSYOKIKA_Click(FrmMain& f);
// Hover: the entry under the pointer turns pink, the others white.
void HighlightTitleEntry(FrmMain& f, GameLabel* entry);
void imgTTLcover_MouseMove(FrmMain& f);
void RefreshSlotCaptions(FrmMain& f);
enum class TitleReturn { FromMenu, AfterEnding };
void ReturnToTitle(FrmMain& f, TitleReturn how);
// Loads the title picture chosen by the unseeded generator.
void LoadRandomTitlePicture(FrmMain& f);
// The title picture a start shows: the generator's first draw.
QString StartTitlePictureFile(const Services& sv);
// Starts decoding the pictures the start-up loads (the title picture that
// LoadRandomTitlePicture will choose, and the message frame), beside the
// creation of the window.
void PrefetchStartPictures(const Services& sv);

// The title screen: a click on an entry, or ↑ / ↓ to choose one and Return or
// Space to take it.
class TitleScreen final : public Screen {
public:
    explicit TitleScreen(FrmMain& f);
    QWidget* panel() const override;
    std::vector<KeyUse> keyUses() const override;
    bool key(int key) override;

    // The title's controls on picOP.
    GameLabel* lblTTL01 = nullptr;
    GameLabel* comLOAD = nullptr;
    GameLabel* comLOAD2 = nullptr;
    GameLabel* comLOAD3 = nullptr;
    GameLabel* comSTART = nullptr;
    GameLabel* comOMAKE = nullptr;
    GameLabel* comSYOKIKA = nullptr;
    GameImage* imgTTLcover = nullptr;
    // The six entries from top to bottom.
    std::array<GameLabel*, 6> entries() const;

private:
    void step(int by);
    void take();
    FrmMain& f_;
    int choice_ = -1;   // entry chosen by keys, top to bottom; -1 none yet
};

// The title screen on a window's frame.
TitleScreen& TitleOf(const FrmMain& f);
