#pragma once
// Loads the game's pictures. The .asf files are ordinary image files; the
// format is read from their content, never from the file name. A missing or
// unreadable file gives a null pixmap, which leaves the control blank.
#include <QPixmap>
#include <QString>
#include <QStringList>

QPixmap LoadPictureFile(const QString& path);

// Starts decoding pictures on helper threads, so that a later LoadPictureFile
// of the same path takes the result if it is ready (and decodes the picture
// itself if it is not, rather than wait for a helper on a busy machine). For
// pictures known before they are shown: the title picture, a week's strips.
void PrefetchPictures(const QStringList& paths);
// Takes a picture for one showing: the prefetched one if there is one, else
// decoded now; it is not kept in the picture cache (a week's strips would
// fill it with 7 MB each).
QPixmap TakePictureFile(const QString& path);
// Drops prefetched pictures that were not taken (for example the strip of a
// day's other outcome), so that they do not hold memory. Never waits.
void DropPrefetchedPictures();
