#pragma once
// The bonus gallery of story pictures already seen.
class FrmMain;

void OpenGallery(FrmMain& f);
void ShowGalleryIntro(FrmMain& f);
void ShowNextPicture(FrmMain& f);
void GalleryClick(FrmMain& f);
void GalleryMouseDown(FrmMain& f, int button);
void CloseGallery(FrmMain& f);

#include "shell/Screen.h"

// The gallery: a click shows the next picture seen, a right click or Esc leaves.
class GalleryScreen final : public Screen {
public:
    explicit GalleryScreen(FrmMain& f);
    QWidget* panel() const override;
    void advance() override;
    void escape() override;

private:
    FrmMain& f_;
};
