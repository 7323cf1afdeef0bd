/*
 * Runs the bonus gallery on picOMAKE. OpenGallery plays track 7, writes an intro counting the
 * entries already seen, shows the cover and sets gOMAKEPOS, the next entry to try, to 1. Each
 * click clears the caption and goes on to the next seen entry. After the last seen entry comes the
 * end text and the cover again. A right click or Esc closes the gallery, selects track 1 and
 * re-enables only the load menu.
 */
#include "Gallery.h"

#include "GalleryEntries.h"
#include "audio/Music.h"
#include "persistence/Progress.h"
#include "platform/Widgets.h"
#include "shell/FrmMain.h"
#include "shell/Loaders.h"

namespace {

// gOMAKEPOS after the last entry.
constexpr int kPastLast = kGalleryEntryCount + 1;
const QString kLineBreak = QStringLiteral("\r\n");

void showCover(FrmMain& f) { LoadInto(f, f.picOMAKE, f.dataPicture(QLatin1String(kGalleryCover))); }

} // namespace

void OpenGallery(FrmMain& f) {
    SelectTrack(f, 7);
    ShowGalleryIntro(f);
    showCover(f);
    f.st.gOMAKEPOS = 1;
    f.picOMAKE->move(0, 0);
    f.picOMAKE->show();
    f.setMenuEnabled(f.menuSAVE, false);
    f.setMenuEnabled(f.menuLOAD, false);
    f.setMenuEnabled(f.menuTITLE, false);
}

void ShowGalleryIntro(FrmMain& f) {
    int seen = 0;
    // The flags of entries 1..46 are summed into the count.
    for (int n = 1; n <= kGalleryEntryCount; ++n) seen += ReadPictureFlag(f, n);
    const QString howTo = f.text("gallery.howTo");
    const QString rightClick = f.text("gallery.rightClick");
    QString caption;
    // All seen gets the full caption, none seen leaves out the how-to line, and anything between
    // shows the count.
    if (seen == kGalleryEntryCount)
        caption = f.text("gallery.allSeen") + kLineBreak + howTo + kLineBreak + rightClick;
    else if (seen == 0)
        caption = f.text("gallery.noneSeen") + kLineBreak + rightClick;
    else
        caption = f.text("gallery.countPrefix") + QString::number(seen) + f.text("gallery.countSuffix") +
                  kLineBreak + howTo + kLineBreak + rightClick;
    GalleryOf(f).lblOMAKE->setCaption(caption);
}

void ShowNextPicture(FrmMain& f) {
    int& pos = f.st.gOMAKEPOS;
    // The loop is bounded at kPastLast passes; each pass either returns or advances pos, so it
    // always ends.
    for (int pass = 0; pass < kPastLast; ++pass) {
        // Out of range, including 47 after entry 46, shows the end caption and the cover and
        // resets pos to 1. Example with nothing seen: passes 0..45 skip entries 1..46, and pass 46
        // finds pos 47.
        if (pos < 1 || pos >= kPastLast) {
            GalleryOf(f).lblOMAKE->setCaption(f.text("gallery.end"));
            showCover(f);
            pos = 1;
            return;
        }
        // pos moves past each entry whether or not it is shown.
        const int entry = pos++;
        if (ReadPictureFlag(f, entry) == 1) {
            LoadInto(f, f.picOMAKE, f.dataPicture(QLatin1String(kGalleryPicture[entry])));
            return;
        }
    }
}

void GalleryClick(FrmMain& f) {
    GalleryOf(f).lblOMAKE->setCaption(QString());
    // pos reaches kPastLast only when entry 46 was just shown, so the click after it closes the
    // gallery instead of showing the end caption.
    if (f.st.gOMAKEPOS == kPastLast) CloseGallery(f);
    else ShowNextPicture(f);
}

void GalleryMouseDown(FrmMain& f, int button) {
    if (button == 2) CloseGallery(f);
}

void CloseGallery(FrmMain& f) {
    SelectTrack(f, 1);
    f.st.gOMAKEPOS = 1;
    f.picOMAKE->hide();
    f.setMenuEnabled(f.menuSAVE, false);
    f.setMenuEnabled(f.menuLOAD, true);
    f.setMenuEnabled(f.menuTITLE, false);
}

GalleryScreen::GalleryScreen(FrmMain& f) : f_(f) {
    lblOMAKE = NewLabel(f.picOMAKE, 200, 504, 401, 57);
    lblOMAKE->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblOMAKE->setFontFace(QStringLiteral("VoskLchrFont15x"), 9.75);

    QObject::connect(f.picOMAKE, &GamePanel::clicked, &f, [&f] { GalleryClick(f); });
    QObject::connect(lblOMAKE, &GameLabel::clicked, &f, [&f] { GalleryClick(f); });
    // The right button maps to 2 and any other button to 1; only 2 closes.
    auto down = [&f](Qt::MouseButton b) { GalleryMouseDown(f, b == Qt::RightButton ? 2 : 1); };
    QObject::connect(f.picOMAKE, &GamePanel::mouseDown, &f, down);
    QObject::connect(lblOMAKE, &GameLabel::mouseDown, &f, down);
}

GalleryScreen& GalleryOf(const FrmMain& f) { return *f.router.find<GalleryScreen>(); }

QWidget* GalleryScreen::panel() const { return f_.picOMAKE; }
void GalleryScreen::advance() { GalleryClick(f_); }

std::vector<Screen::KeyUse> GalleryScreen::keyUses() const {
    return {{KeyUse::GoOn, {}, f_.text("keys.galleryNext")}, {KeyUse::Back, {}, f_.text("keys.galleryLeave")}};
}
// Esc is handled as a right click.
void GalleryScreen::escape() { GalleryMouseDown(f_, 2); }
