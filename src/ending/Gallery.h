#pragma once
// The bonus gallery of story pictures already seen.
class FrmMain;

void OpenGallery(FrmMain& f);
void ShowGalleryIntro(FrmMain& f);
void ShowNextPicture(FrmMain& f);
void GalleryClick(FrmMain& f);
void GalleryMouseDown(FrmMain& f, int button);
void CloseGallery(FrmMain& f);
