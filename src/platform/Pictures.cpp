#include "Pictures.h"

#include <QImageReader>
#include <QPixmapCache>

QPixmap LoadPictureFile(const QString& path) {
    // A week shows five result strips of 590 x 2904 pixels (about 7 MB each
    // decoded); the cache holds a week's strips and the screen around them, so
    // that the next week does not decode them again.
    static const bool sized = [] {
        QPixmapCache::setCacheLimit(64 * 1024);
        return true;
    }();
    Q_UNUSED(sized);
    QPixmap pixmap;
    if (QPixmapCache::find(path, &pixmap)) return pixmap;
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull()) return {};
    pixmap = QPixmap::fromImage(image);
    QPixmapCache::insert(path, pixmap);
    return pixmap;
}
