#include "Pictures.h"

#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QPixmapCache>
#include <algorithm>
#include <chrono>
#include <future>
#include <vector>

namespace {

// The format a picture's first bytes announce (the same signatures Qt's own
// probe goes by). Naming it spares the reader that probe, for which Qt loads
// every image plugin and its libraries to ask whether it knows the content.
QByteArray formatOf(const QByteArray& head) {
    static const struct {
        const char* signature;
        int length;
        const char* format;
    } known[] = {
        {"\x89PNG\r\n\x1a\n", 8, "png"},
        {"\xff\xd8\xff", 3, "jpeg"},
        {"GIF87a", 6, "gif"},
        {"GIF89a", 6, "gif"},
        {"BM", 2, "bmp"},
    };
    for (const auto& k : known)
        if (head.startsWith(QByteArray::fromRawData(k.signature, k.length))) return k.format;
    return {};
}

QImage decode(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray format = formatOf(file.peek(8));
    QImageReader reader(&file, format);
    if (format.isEmpty()) {
        reader.setDecideFormatFromContent(true);
    } else {
        reader.setAutoDetectImageFormat(false);
    }
    return reader.read();
}

// Decodes under way or done, by path; touched only on the window's thread.
QHash<QString, std::shared_future<QImage>>& prefetched() {
    static QHash<QString, std::shared_future<QImage>> pending;
    return pending;
}

// The order prefetches were asked in, oldest first: at most kMaxPrefetched are
// held, so that guesses that are never taken cannot pile up.
constexpr int kMaxPrefetched = 24;
QStringList& prefetchOrder() {
    static QStringList order;
    return order;
}

// Dropped decodes that were still running: kept until they finish, because
// the last reference to such a future waits for its thread.
std::vector<std::shared_future<QImage>>& dropped() {
    static std::vector<std::shared_future<QImage>> running;
    return running;
}

void buryFinished() {
    auto& d = dropped();
    d.erase(std::remove_if(d.begin(), d.end(),
                           [](const std::shared_future<QImage>& f) {
                               return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
                           }),
            d.end());
}

QImage takeImage(const QString& path) {
    // A decode that has not finished is not waited for: on a busy machine the
    // helper thread may be far behind, and this thread decodes at its own
    // pace instead (the helper's result is thrown away).
    if (auto it = prefetched().find(path); it != prefetched().end()) {
        const std::shared_future<QImage> future = *it;
        prefetched().erase(it);
        prefetchOrder().removeOne(path);
        if (future.wait_for(std::chrono::seconds(0)) == std::future_status::ready) return future.get();
        dropped().push_back(future);
    }
    return decode(path);
}

} // namespace

QPixmap LoadPictureFile(const QString& path) {
    // The cache keeps the pictures of the screens around the current one (the
    // message frame, the window frame, the deduction screen, recent scenes) so
    // that going back and forth does not decode them again. It is kept small:
    // a week's strips do not go through it, and what a story shows once need
    // not stay in memory.
    static const bool sized = [] {
        QPixmapCache::setCacheLimit(10 * 1024);
        return true;
    }();
    Q_UNUSED(sized);
    QPixmap pixmap;
    if (QPixmapCache::find(path, &pixmap)) return pixmap;
    QImage image = takeImage(path);
    if (image.isNull()) return {};
    pixmap = QPixmap::fromImage(std::move(image));
    QPixmapCache::insert(path, pixmap);
    return pixmap;
}

QPixmap TakePictureFile(const QString& path) {
    QPixmap pixmap;
    if (QPixmapCache::find(path, &pixmap)) return pixmap;
    QImage image = takeImage(path);
    if (image.isNull()) return {};
    return QPixmap::fromImage(std::move(image));
}

void PrefetchPictures(const QStringList& paths) {
    buryFinished();
    for (const QString& path : paths) {
        QPixmap cached;
        if (prefetched().contains(path) || QPixmapCache::find(path, &cached)) continue;
        prefetched().insert(path, std::async(std::launch::async, decode, path).share());
        prefetchOrder().append(path);
    }
    while (prefetchOrder().size() > kMaxPrefetched) {
        const auto future = prefetched().take(prefetchOrder().takeFirst());
        if (future.valid() && future.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            dropped().push_back(future);
    }
}

void DropPrefetchedPictures() {
    buryFinished();
    for (const auto& future : std::as_const(prefetched()))
        if (future.wait_for(std::chrono::seconds(0)) != std::future_status::ready) dropped().push_back(future);
    prefetched().clear();
    prefetchOrder().clear();
}
