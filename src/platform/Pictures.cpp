#include "Pictures.h"

#include <QFile>
#include <QImageReader>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <future>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// Once the game is left for the title, a load or an ending, what its screens
// decoded is handed back to the system a moment later (when the new screen is
// drawn and dropped decodes have finished).
constexpr int kGiveBackAfterMs = 1000;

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

// Reads the picture with the format its content announces.
template <typename Read>
auto withReader(const QString& path, Read read) -> decltype(read(std::declval<QImageReader&>())) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray format = formatOf(file.peek(8));
    QImageReader reader(&file, format);
    if (format.isEmpty()) {
        reader.setDecideFormatFromContent(true);
    } else {
        reader.setAutoDetectImageFormat(false);
    }
    return read(reader);
}

QImage decode(const QString& path) {
    return withReader(path, [](QImageReader& reader) { return reader.read(); });
}

// What a picture holds in the cache, in KB, as Qt's own pixmap cache counts it.
int costOf(const QPixmap& pixmap) {
    return int(std::max<qint64>(1, qint64(pixmap.width()) * pixmap.height() * pixmap.depth() / 8 / 1024));
}

// Guesses that are never taken cannot pile up: at most this many are held.
constexpr int kMaxPrefetched = 24;

bool ready(const std::shared_future<QImage>& f) { return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }

} // namespace

QSize PictureFileSize(const QString& path) {
    return withReader(path, [](QImageReader& reader) { return reader.canRead() ? reader.size() : QSize(); });
}

FilePictures::FilePictures() {
    // Kept small: a week's strips do not go through the cache, and what a
    // story shows once need not stay in memory.
    cache_.setMaxCost(10 * 1024);
#ifdef __GLIBC__
    // Pictures are decoded on helper threads, each of which glibc would give
    // a heap of its own. A strip freed into one heap is not reused by a decode
    // in another, so every new game and week left a strip or more resident
    // (at the title 57 -> 87 MiB over ten games). One heap reuses the room.
    mallopt(M_ARENA_MAX, 1);
#endif
}

FilePictures::~FilePictures() = default;

void FilePictures::buryFinished() {
    dropped_.erase(std::remove_if(dropped_.begin(), dropped_.end(), ready), dropped_.end());
}

QImage FilePictures::takeImage(const QString& path) {
    if (auto it = prefetched_.find(path); it != prefetched_.end()) {
        const std::shared_future<QImage> future = *it;
        prefetched_.erase(it);
        prefetchOrder_.removeOne(path);
        // Half decoded already: waiting is quicker than starting again.
        return future.get();
    }
    return decode(path);
}

QPixmap FilePictures::load(const QString& path) {
    if (const QPixmap* cached = cache_.object(path)) return *cached;
    QImage image = takeImage(path);
    if (image.isNull()) return {};
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    cache_.insert(path, new QPixmap(pixmap), costOf(pixmap));
    return pixmap;
}

QPixmap FilePictures::take(const QString& path) {
    if (const QPixmap* cached = cache_.object(path)) return *cached;
    QImage image = takeImage(path);
    if (image.isNull()) return {};
    return QPixmap::fromImage(std::move(image));
}

void FilePictures::prefetch(const QStringList& paths) {
    buryFinished();
    for (const QString& path : paths) {
        if (prefetched_.contains(path) || cache_.contains(path)) continue;
        prefetched_.insert(path, std::async(std::launch::async, decode, path).share());
        prefetchOrder_.append(path);
    }
    while (prefetchOrder_.size() > kMaxPrefetched) {
        const auto future = prefetched_.take(prefetchOrder_.takeFirst());
        if (future.valid() && !ready(future)) dropped_.push_back(future);
    }
}

void FilePictures::dropPrefetched() {
    buryFinished();
    for (const auto& future : std::as_const(prefetched_))
        if (!ready(future)) dropped_.push_back(future);
    prefetched_.clear();
    prefetchOrder_.clear();
}

void FilePictures::dropAll() {
    dropPrefetched();
    cache_.clear();
#ifdef __GLIBC__
    // Freed pictures leave holes inside the heap that it keeps for later.
    QTimer::singleShot(kGiveBackAfterMs, [] { malloc_trim(0); });
#endif
}

void FilePictures::forget(const QString& path) { cache_.remove(path); }

QStringList FilePictures::held() const { return cache_.keys() + prefetchOrder_; }
