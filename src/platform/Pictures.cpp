#include "Pictures.h"

#include <QHash>
#include <QImageReader>
#include <QPixmapCache>
#include <future>

namespace {

QImage decode(const QString& path) {
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

// Decodes under way or done, by path; touched only on the window's thread.
QHash<QString, std::shared_future<QImage>>& prefetched() {
    static QHash<QString, std::shared_future<QImage>> pending;
    return pending;
}

} // namespace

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
    QImage image;
    if (auto it = prefetched().find(path); it != prefetched().end()) {
        image = it->get();
        prefetched().erase(it);
    } else {
        image = decode(path);
    }
    if (image.isNull()) return {};
    pixmap = QPixmap::fromImage(std::move(image));
    QPixmapCache::insert(path, pixmap);
    return pixmap;
}

void PrefetchPictures(const QStringList& paths) {
    for (const QString& path : paths) {
        QPixmap cached;
        if (prefetched().contains(path) || QPixmapCache::find(path, &cached)) continue;
        prefetched().insert(path, std::async(std::launch::async, decode, path).share());
    }
}

void DropPrefetchedPictures() {
    // Waits for decodes still running: their threads must not outlive the table.
    prefetched().clear();
}
