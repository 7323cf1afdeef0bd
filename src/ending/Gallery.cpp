#include "Gallery.h"

#include "shell/FrmMain.h"

void OpenGallery(FrmMain&) {}
void ShowGalleryIntro(FrmMain&) {}
void ShowNextPicture(FrmMain&) {}
void GalleryClick(FrmMain&) {}
void GalleryMouseDown(FrmMain&, int) {}
void CloseGallery(FrmMain&) {}
