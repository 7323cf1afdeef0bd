#include "StartPicture.h"

#include "persistence/SlotRecord.h"
#include "platform/Dialogs.h"
#include "platform/FirstFrame.h"
#include "platform/Random.h"
#include "platform/SoundDevice.h"
#include "shell/FrmMain.h"
#include "shell/Services.h"
#include "window/GameWindow.h"
#include "window/Startup.h"
#include "title/OpeningMenu.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLayout>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QSaveFile>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QtEndian>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

namespace {

// The file: a header of kHeaderBytes, then the rows of 32-bit pixels
// (0xffRRGGBB), top first, without padding.
constexpr char kMagic[8] = {'O', 'X', 'T', 'S', 'T', 'A', 'R', 'T'};
constexpr quint32 kVersion = 1;
constexpr int kKeyBytes = 32;      // SHA-256
constexpr qint64 kHeaderBytes = 64;
constexpr quint32 kLargest = 16384;

struct Header {
    quint32 version = 0;
    quint32 width = 0;       // device pixels
    quint32 height = 0;
    quint32 menuHeight = 0;  // window pixels
    quint32 ratioPermille = 0;
    QByteArray key;
};

QByteArray headerBytes(const Header& h) {
    QByteArray b(kHeaderBytes, '\0');
    char* p = b.data();
    std::memcpy(p, kMagic, sizeof kMagic);
    const quint32 words[] = {h.version, h.width, h.height, h.menuHeight, h.ratioPermille};
    for (size_t i = 0; i < std::size(words); ++i) qToLittleEndian(words[i], p + sizeof kMagic + 4 * i);
    std::memcpy(p + sizeof kMagic + 4 * std::size(words), h.key.constData(), size_t(qMin<qsizetype>(h.key.size(), kKeyBytes)));
    return b;
}

// The header of an open file, checked against the file's size; false for
// anything that is not a whole picture of this version.
bool readHeader(QFile& file, Header* h) {
    const QByteArray b = file.read(kHeaderBytes);
    if (b.size() != kHeaderBytes || std::memcmp(b.constData(), kMagic, sizeof kMagic) != 0) return false;
    const char* p = b.constData() + sizeof kMagic;
    h->version = qFromLittleEndian<quint32>(p);
    h->width = qFromLittleEndian<quint32>(p + 4);
    h->height = qFromLittleEndian<quint32>(p + 8);
    h->menuHeight = qFromLittleEndian<quint32>(p + 12);
    h->ratioPermille = qFromLittleEndian<quint32>(p + 16);
    h->key = b.mid(sizeof kMagic + 20, kKeyBytes);
    return h->version == kVersion && h->width > 0 && h->width <= kLargest && h->height > 0 &&
           h->height <= kLargest && h->ratioPermille >= 250 && h->ratioPermille <= 16000 &&
           h->menuHeight <= h->height && file.size() == kHeaderBytes + qint64(h->width) * h->height * 4;
}

QImage pixelsOf(const StartPicture& picture) {
    return picture.image.format() == QImage::Format_RGB32 ? picture.image
                                                          : picture.image.convertToFormat(QImage::Format_RGB32);
}

Header headerFor(const QSize& devicePixels, qreal ratio, int menuHeight, const QByteArray& key) {
    Header h;
    h.version = kVersion;
    h.width = quint32(devicePixels.width());
    h.height = quint32(devicePixels.height());
    h.menuHeight = quint32(qMax(0, menuHeight));
    h.ratioPermille = quint32(qRound(ratio * 1000));
    h.key = key;
    return h;
}

Header headerOf(const QImage& image, int menuHeight, const QByteArray& key) {
    return headerFor(image.size(), image.devicePixelRatio(), menuHeight, key);
}

QSize devicePixelsOf(const QWidget& window, qreal ratio) { return (QSizeF(window.size()) * ratio).toSize(); }

int menuHeightOf(FrmMain& window) { return window.menuBar()->isVisible() ? window.menuBar()->height() : 0; }

class KeyHash {
public:
    void word(const QString& s) {
        hash_.addData(s.toUtf8());
        hash_.addData(QByteArrayView("\n", 1));
    }
    // A file or folder by its size and time of change.
    void stamp(const QString& path) {
        const QFileInfo info(path);
        word(path);
        word(info.exists() ? QStringLiteral("%1 %2").arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch())
                           : QStringLiteral("none"));
    }
    // A small file by its content.
    void content(const QString& path) {
        word(path);
        QFile file(path);
        hash_.addData(file.open(QIODevice::ReadOnly) ? file.read(1 << 16) : QByteArray("none"));
        word(QString());
    }
    QByteArray result() const { return hash_.result(); }

private:
    QCryptographicHash hash_{QCryptographicHash::Sha256};
};

} // namespace

QSize StartPicture::windowSize() const { return image.deviceIndependentSize().toSize(); }

QString StartPicturePath() {
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return cache.isEmpty() ? QString() : QDir(cache).filePath(QStringLiteral("start-picture"));
}

QByteArray StartPictureKey(const Services& sv, const QString& titlePicture) {
    KeyHash h;
    h.word(QStringLiteral("start picture %1").arg(kVersion));
    // The program and how Qt draws.
    h.stamp(QCoreApplication::applicationFilePath());
    h.word(QString::fromLatin1(qVersion()));
    h.word(QGuiApplication::platformName());
    h.word(QApplication::style() ? QApplication::style()->name() : QString());
    h.word(QCoreApplication::arguments().mid(1).join(QLatin1Char('\n')));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        h.word(QStringLiteral("%1 %2 %3")
                   .arg(screen->devicePixelRatio())
                   .arg(screen->logicalDotsPerInchX())
                   .arg(screen->logicalDotsPerInchY()));
    for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING",
                             "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_FONT_DPI", "QT_QPA_PLATFORMTHEME",
                             "QT_STYLE_OVERRIDE"})
        h.word(qEnvironmentVariable(name));
    // The fonts installed: fontconfig's configuration and caches change with them.
    h.stamp(QStringLiteral("/etc/fonts"));
    h.stamp(QStringLiteral("/etc/fonts/conf.d"));
    h.stamp(QStringLiteral("/var/cache/fontconfig"));
    h.stamp(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/fontconfig"));
    h.stamp(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/fonts"));
    h.stamp(QDir::homePath() + QStringLiteral("/.fonts"));
    // What the title shows: its picture and the slots' captions. The gallery
    // flags and conf.asf (written again at every close) do not show on it.
    h.stamp(titlePicture);
    for (int n = 1; n <= 3; ++n) h.content(SlotFileIn(sv.workDir, n));
    return h.result();
}

StartPicture ReadStartPicture(const QString& path, const QByteArray& key) {
    if (path.isEmpty()) return {};
    auto file = std::make_unique<QFile>(path);
    Header h;
    if (!file->open(QIODevice::ReadOnly) || !readHeader(*file, &h) || h.key != key) return {};
    // Mapped rather than read: the pages come straight from the file cache.
    const qint64 bytes = qint64(h.width) * h.height * 4;
    const uchar* pixels = file->map(kHeaderBytes, bytes);
    if (!pixels) return {};
    QImage image(
        pixels, int(h.width), int(h.height), qsizetype(h.width) * 4, QImage::Format_RGB32,
        [](void* owner) { delete static_cast<QFile*>(owner); }, file.release());
    image.setDevicePixelRatio(h.ratioPermille / 1000.0);
    return {image, int(h.menuHeight)};
}

namespace {

// A picture's rows, top first, each width * 4 bytes of 0xffRRGGBB, handed to
// take until it returns false; false then.
using Rows = std::function<bool(const std::function<bool(const uchar*)>& take)>;

Rows rowsOf(const QImage& image) {
    return [image](const std::function<bool(const uchar*)>& take) {
        for (int y = 0; y < image.height(); ++y)
            if (!take(image.constScanLine(y))) return false;
        return true;
    };
}

bool writeRows(const QString& path, const Header& h, const Rows& rows) {
    if (path.isEmpty() || !QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(headerBytes(h));
    const qint64 rowBytes = qint64(h.width) * 4;
    rows([&](const uchar* row) { return file.write(reinterpret_cast<const char*>(row), rowBytes) == rowBytes; });
    return file.commit();
}

bool sameRows(const QString& path, const Header& h, const Rows& rows) {
    if (path.isEmpty()) return false;
    QFile file(path);
    Header kept;
    if (!file.open(QIODevice::ReadOnly) || !readHeader(file, &kept) || headerBytes(kept) != headerBytes(h)) return false;
    QByteArray buffer(qsizetype(h.width) * 4, Qt::Uninitialized);
    return rows([&](const uchar* row) {
        return file.read(buffer.data(), buffer.size()) == buffer.size() &&
               std::memcmp(buffer.constData(), row, size_t(buffer.size())) == 0;
    });
}

// The window drawn a band at a time, so that no second copy of the whole
// window is held beside the game.
Rows windowRows(FrmMain& window, qreal ratio) {
    return [&window, ratio](const std::function<bool(const uchar*)>& take) {
        const int width = window.width();
        const int height = window.height();
        // Bands whose edges fall on whole device pixels draw exactly what one
        // drawing of the whole window would.
        int band = 64;
        if (std::abs(band * ratio - std::round(band * ratio)) > 1e-9) band = height;
        QImage image((QSizeF(width, band) * ratio).toSize(), QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        for (int top = 0; top < height; top += band) {
            const int rows = std::min(band, height - top);
            image.fill(Qt::black);
            window.render(&image, QPoint(), QRegion(0, top, width, rows));
            const int deviceRows = int(std::lround(rows * ratio));
            for (int y = 0; y < deviceRows; ++y)
                if (!take(image.constScanLine(y))) return false;
        }
        return true;
    };
}

} // namespace

bool WriteStartPicture(const QString& path, const QByteArray& key, const StartPicture& picture) {
    if (picture.isNull()) return false;
    const QImage image = pixelsOf(picture);
    return writeRows(path, headerOf(image, picture.menuHeight, key), rowsOf(image));
}

bool StartPictureKept(const QString& path, const QByteArray& key, const StartPicture& picture) {
    if (picture.isNull()) return false;
    const QImage image = pixelsOf(picture);
    return sameRows(path, headerOf(image, picture.menuHeight, key), rowsOf(image));
}

StartPicture DrawStartPicture(FrmMain& window) {
    const qreal ratio = window.devicePixelRatioF();
    QImage image(devicePixelsOf(window, ratio), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    window.render(&image);
    return {image, menuHeightOf(window)};
}

bool KeepWindowAsStartPicture(FrmMain& window, const QString& path, const QByteArray& key) {
    const qreal ratio = window.devicePixelRatioF();
    const Header h = headerFor(devicePixelsOf(window, ratio), ratio, menuHeightOf(window), key);
    const Rows rows = windowRows(window, ratio);
    if (sameRows(path, h, rows)) return false;
    return writeRows(path, h, rows);
}

// ---- The cover -------------------------------------------------------------

StartCover::StartCover(FrmMain& window, StartPicture picture)
    : QWidget(&window), window_(window), picture_(std::move(picture)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Laying out a visible menu bar measures its texts.
    window.menuBar()->hide();
    window.setContentsMargins(0, picture_.menuHeight, 0, 0);
    window.resize(picture_.windowSize());
    setGeometry(QRect(QPoint(0, 0), picture_.windowSize()));
    raise();
}

void StartCover::lift() {
    // Laid out together: one change at a time would hand the scene a passing
    // size other than its own, and the scene would make its scaling view.
    QLayout* layout = window_.layout();
    layout->setEnabled(false);
    window_.menuBar()->show();
    window_.setContentsMargins(0, 0, 0, 0);
    layout->setEnabled(true);
    layout->activate();
    ReleaseFontWork();
}

void StartCover::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, picture_.image);
}

// ---- Keeping the picture ---------------------------------------------------

namespace {

class StartPictureKeeper final : public QObject {
public:
    StartPictureKeeper(FrmMain& window, QString path, QByteArray key, int delayMs)
        : QObject(&window), window_(window), path_(std::move(path)), key_(std::move(key)), delayMs_(delayMs) {
        qApp->installEventFilter(this);
        QTimer::singleShot(delayMs_, this, [this] { keep(); });
    }

    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
        case QEvent::MouseMove:   // the title's entries light up under the pointer
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::Wheel:
        case QEvent::Close:
            // The title may be about to change: this start keeps nothing.
            qApp->removeEventFilter(this);
            deleteLater();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void keep() {
        if (window_.findChild<StartCover*>()) {
            // The live title is not up yet.
            QTimer::singleShot(delayMs_, this, [this] { keep(); });
            return;
        }
        qApp->removeEventFilter(this);
        deleteLater();
        // Only the title as it opens: not maximised or in full screen, nor
        // under an open menu or a message box.
        if (!window_.isVisible() ||
            (window_.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) ||
            QApplication::activePopupWidget() ||
            QApplication::activeModalWidget())
            return;
        KeepWindowAsStartPicture(window_, path_, key_);
    }

    FrmMain& window_;
    const QString path_;
    const QByteArray key_;
    const int delayMs_;
};

} // namespace

void KeepStartPicture(FrmMain& window, const QString& path, const QByteArray& key, int delayMs) {
    if (path.isEmpty()) return;
    new StartPictureKeeper(window, path, key, delayMs);
}

// ---- The next start's picture ----------------------------------------------

namespace {

class SilentSound final : public SoundDevice {
public:
    bool open(const QString&) override { return false; }
    void play() override {}
    void stop() override {}
    void close() override {}
    Mode mode() const override { return Mode::NotOpen; }
    void setVolume(double) override {}
};

class SilentDialogs final : public Dialogs {
public:
    bool askYesNo(const QString&, const QString&) override { return false; }
    void inform(const QString&, const QString&) override {}
};

QByteArray keptKey(const QString& path) {
    QFile file(path);
    Header h;
    return file.open(QIODevice::ReadOnly) && readHeader(file, &h) ? h.key : QByteArray();
}

} // namespace

bool KeepNextStartPicture(const Services& sv, const Content& content, const QString& path, const QSize& windowSize) {
    if (path.isEmpty()) return false;
    // A title of its own: no music, no boxes, no settings written, and the
    // title picture of a fresh start.
    SilentSound sound;
    SilentDialogs dialogs;
    Random random;
    Services quiet{sv.clock, dialogs, sound, random, sv.pictures, sv.appPath, sv.workDir, [] {}, sv.recordsPath, QString()};
    const QByteArray key = StartPictureKey(quiet, StartTitlePictureFile(quiet));
    if (keptKey(path) == key) return false;
    GameWindow title(quiet, content);
    Form_Load(title);
    title.setAttribute(Qt::WA_DontShowOnScreen);
    if (windowSize.isValid()) title.resize(windowSize);
    title.show();
    return KeepWindowAsStartPicture(title, path, key);
}
