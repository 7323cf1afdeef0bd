/*
 * Loads picture files into the window's image controls and arranges the story window's two
 * layouts. Each picture loader reads the name in gPICNAME, so callers set it first. Index 0 of the
 * shared control arrays belongs to the story window and index 1 to the deduction screen.
 * BindSharedControls wires one index of those controls to a go-on callback and to the right-press
 * hide.
 */
#include "Loaders.h"

#include "FrmMain.h"
#include "platform/Pictures.h"
#include "platform/Widgets.h"

#include <QMenu>

void LoadInto(FrmMain& f, GameImage* target, const QString& path) {
    // The path is also kept as the control's source, which is how TitleLeaving later finds the
    // decoded picture to forget.
    target->setPicture(f.sv.pictures.load(path));
    target->setPictureSource(path);
}

void LoadMainPicture(FrmMain& f) { LoadInto(f, f.imgMAIN[0], f.dataPicture(f.st.gPICNAME)); }
void LoadRightPortrait(FrmMain& f) { LoadInto(f, f.imgRIGHT[0], f.dataPicture(f.st.gPICNAME)); }
void LoadLeftPortrait(FrmMain& f) { LoadInto(f, f.imgLEFT[0], f.dataPicture(f.st.gPICNAME)); }
void LoadDeductionMainPicture(FrmMain& f) { LoadInto(f, f.imgMAIN[1], f.dataPicture(f.st.gPICNAME)); }
void LoadDeductionRightPortrait(FrmMain& f) { LoadInto(f, f.imgRIGHT[1], f.dataPicture(f.st.gPICNAME)); }
void LoadDeductionLeftPortrait(FrmMain& f) { LoadInto(f, f.imgLEFT[1], f.dataPicture(f.st.gPICNAME)); }

void ShowWindowLayout(FrmMain& f) {
    LoadInto(f, f.winOPEN, f.partsFile(QStringLiteral("window.asf")));
    f.imgMAIN[0]->show();
    f.lblMAIN[0]->show();
    f.imgMSSG[0]->show();
    f.setMenuEnabled(f.menuSAVE, false);
    f.setMenuEnabled(f.menuLOAD, true);
    f.winOPEN->show();
    f.picSUIRI->hide();
    f.picTYOUSA->hide();
    // These are fixed scene pixels: the main picture sits above, the message frame is at the
    // bottom centre with its line inside it, and the two portraits sit either side of the frame.
    f.imgMSSG[0]->setGeometry(178, 450, 444, 118);
    f.imgMAIN[0]->setGeometry(18, 19, 588, 387);
    f.imgRIGHT[0]->setGeometry(648, 448, 110, 130);
    f.imgLEFT[0]->setGeometry(40, 448, 110, 130);
    f.lblMAIN[0]->setGeometry(210, 472, 390, 81);
    for (QWidget* w : {f.imgMSSG[0], f.imgMAIN[0], f.imgRIGHT[0], f.imgLEFT[0]}) w->show();
    f.lblMAIN[0]->show();
    f.lblMAIN[0]->setFontSize(12);
}

void ShowFullScreenLayout(FrmMain& f) {
    // The main picture covers the whole 800 by 600 scene and both portraits hide, while the frame
    // keeps the window layout's rectangle.
    f.imgMAIN[0]->setGeometry(0, 0, 800, 600);
    f.imgMAIN[0]->show();
    f.imgMSSG[0]->setGeometry(178, 450, 444, 118);
    f.imgMSSG[0]->show();
    f.imgRIGHT[0]->hide();
    f.imgLEFT[0]->hide();
}

void HideMessageWindow(FrmMain& f) {
    // A shown portrait marks the window layout, and there the message stays.
    if (shown(f.imgRIGHT[0])) return;
    f.imgMSSG[0]->hide();
    f.lblMAIN[0]->hide();
}

void BindSharedControls(FrmMain& f, int i, const std::function<void()>& goOn) {
    const size_t k = static_cast<size_t>(i);
    QObject::connect(f.lblMAIN[k], &GameLabel::clicked, &f, goOn);
    QObject::connect(f.imgMSSG[k], &GameImage::clicked, &f, goOn);
    QObject::connect(f.imgLEFT[k], &GameImage::clicked, &f, goOn);
    QObject::connect(f.imgRIGHT[k], &GameImage::clicked, &f, goOn);
    // The main picture reports a press rather than a click, so only its left button goes on; its
    // right button is not bound here.
    QObject::connect(f.imgMAIN[k], &GameImage::mouseDown, &f, [goOn](Qt::MouseButton b) {
        if (b == Qt::LeftButton) goOn();
    });
    // The lambda holds f by reference, and f is the connections' context, so Qt drops them before
    // f goes.
    auto hideOnRight = [&f](Qt::MouseButton b) {
        if (b == Qt::RightButton) HideMessageWindow(f);
    };
    QObject::connect(f.lblMAIN[k], &GameLabel::mouseDown, &f, hideOnRight);
    QObject::connect(f.imgMSSG[k], &GameImage::mouseDown, &f, hideOnRight);
}
