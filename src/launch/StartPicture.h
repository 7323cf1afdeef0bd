#pragma once
// The start picture: the title screen as an earlier start drew it, kept in the
// player's cache folder. When nothing the title shows has changed since, the
// start puts it up as the window's first frame and builds the live title
// behind it: reading the fonts and decoding the title picture then no longer
// hold up the first frame. The live title takes its place pixel for pixel,
// before the window handles any input.
//
// Each start that shows the title untouched for a moment draws it once more
// and keeps that drawing as the next start's picture, unless it is already
// the same. A picture that no longer matches (new fonts, say) is thus shown
// at most once.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QWidget>

class FrmMain;
struct Content;
struct Services;

struct StartPicture {
    QImage image;        // the whole window with its menu bar, in device pixels
    int menuHeight = 0;  // the menu bar's height when it was drawn
    bool isNull() const { return image.isNull(); }
    QSize windowSize() const;
};

// <cache folder>/start-picture; empty when there is no cache folder.
QString StartPicturePath();

// What the title screen may show differently from one start to the next: the
// program and Qt, the screen and the style, the fonts installed, the title
// picture and the save slots.
QByteArray StartPictureKey(const Services& sv, const QString& titlePicture);

// The picture kept at path under key; null when there is none, when it was
// kept under another key, or when the file is not a whole picture.
StartPicture ReadStartPicture(const QString& path, const QByteArray& key);
// Replaces the file at path in one step; false when it cannot be written.
bool WriteStartPicture(const QString& path, const QByteArray& key, const StartPicture& picture);
// True when the file at path holds exactly this picture under key.
bool StartPictureKept(const QString& path, const QByteArray& key, const StartPicture& picture);

// The window as it draws itself now.
StartPicture DrawStartPicture(FrmMain& window);
// Keeps the window as it draws itself now at path under key, drawn and
// compared a band at a time; true when the file was written, false when it
// already held that picture or cannot be written.
bool KeepWindowAsStartPicture(FrmMain& window, const QString& path, const QByteArray& key);

// Lies over the whole window before it is shown, at the picture's size, with
// the menu bar hidden and its room kept: showing the window then reads no
// font. Font work (RunFontWork) must be held from before the window was made.
class StartCover final : public QWidget {
    Q_OBJECT
public:
    StartCover(FrmMain& window, StartPicture picture);
    // Gives the window its menu bar back and runs the held font work; the
    // live screen shows once the cover is deleted.
    void lift();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    FrmMain& window_;
    StartPicture picture_;
};

// Once the window has shown the title untouched for delayMs, draws it and
// keeps the drawing at path under key, unless it is kept there already. Any
// input before then (the pointer moving included), full screen, an open menu or a message box
// leaves the file alone.
void KeepStartPicture(FrmMain& window, const QString& path, const QByteArray& key, int delayMs = 300);

// Draws the title the next start will show, in a window of its own that is
// never put on the screen, and keeps it at path, unless the picture kept
// there is already that title's. For the close of the game: a save or a
// reset changes the slots' captions on the title. windowSize: the size the
// next start opens at (invalid: the natural size). True when written.
bool KeepNextStartPicture(const Services& sv, const Content& content, const QString& path, const QSize& windowSize);
