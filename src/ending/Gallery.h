#pragma once
// The bonus gallery of story pictures already seen.
#include "shell/Screen.h"

class FrmMain;
class GameLabel;

void OpenGallery(FrmMain& f);
void ShowGalleryIntro(FrmMain& f);
void ShowNextPicture(FrmMain& f);
void GalleryClick(FrmMain& f);
void GalleryMouseDown(FrmMain& f, int button);
void CloseGallery(FrmMain& f);

// The gallery: a click shows the next picture seen, a right click or Esc leaves.
class GalleryScreen final : public Screen {
public:
    explicit GalleryScreen(FrmMain& f);
    QWidget* panel() const override;
    std::vector<KeyUse> keyUses() const override;
    void advance() override;
    void escape() override;

    // The caption under the pictures.
    GameLabel* lblOMAKE = nullptr;

private:
    FrmMain& f_;
};

// The gallery screen on a window's frame.
GalleryScreen& GalleryOf(const FrmMain& f);
