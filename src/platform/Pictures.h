#pragma once
// Loads the game's pictures. The .asf files are ordinary image files; the
// format is read from their content, never from the file name. A missing or
// unreadable file gives a null pixmap, which leaves the control blank.
#include <QCache>
#include <QHash>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <future>
#include <vector>

class Pictures {
public:
    virtual ~Pictures() = default;
    // A picture kept in a small cache for the screens around the current one.
    virtual QPixmap load(const QString& path) = 0;
    // Takes a picture for one showing: the prefetched one if there is one, else
    // loaded now; it is not kept in the cache (a week's strips would fill it
    // with 7 MB each).
    virtual QPixmap take(const QString& path) = 0;
    // Starts loading pictures known before they are shown (the title picture,
    // a week's strips), so that a later load or take of the same path finds
    // them ready.
    virtual void prefetch(const QStringList& paths) = 0;
    // Drops prefetched pictures that were not taken (for example the coming
    // pictures of a story left early), so that they do not hold memory. Never
    // waits.
    virtual void dropPrefetched() = 0;
    // Drops every picture it holds, decoded ahead or kept for the screens
    // around the current one: for the ways out of a game (back to the title,
    // a load, an ending), after which those screens are not seen again. Never
    // waits.
    virtual void dropAll() { dropPrefetched(); }
    // Drops a picture from the cache, for one that is not seen for a long
    // while (the map during a week's playback).
    virtual void forget(const QString& path) { Q_UNUSED(path); }
    // The pictures it holds decoded or decoding, kept or decoded ahead.
    virtual QStringList held() const { return {}; }
};

// Decodes the files, prefetches on helper threads. A prefetched picture that
// is not ready when it is needed is decoded again on the window's thread
// rather than waited for, since on a busy machine the helper may be far behind.
class FilePictures final : public Pictures {
public:
    FilePictures();
    ~FilePictures() override;
    QPixmap load(const QString& path) override;
    QPixmap take(const QString& path) override;
    void prefetch(const QStringList& paths) override;
    void dropPrefetched() override;
    void dropAll() override;
    void forget(const QString& path) override;
    QStringList held() const override;

private:
    QImage takeImage(const QString& path);
    void buryFinished();
    // The pictures of the screens around the current one (the message frame,
    // the window frame, the deduction screen, recent scenes), costed in KB.
    QCache<QString, QPixmap> cache_;
    // Decodes under way or done, by path, and the order they were asked in.
    QHash<QString, std::shared_future<QImage>> prefetched_;
    QStringList prefetchOrder_;
    // Dropped decodes still running: kept until they finish, because the last
    // reference to such a future waits for its thread.
    std::vector<std::shared_future<QImage>> dropped_;
};

// The size a picture file announces, read without decoding it; invalid when
// the file is missing or not a picture.
QSize PictureFileSize(const QString& path);
