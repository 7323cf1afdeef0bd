#pragma once
// Loads the game's pictures. The .asf files are ordinary image files; the
// format is read from their content, never from the file name. A missing or
// unreadable file gives a null pixmap, which leaves the control blank.
#include <QPixmap>
#include <QString>

QPixmap LoadPictureFile(const QString& path);
