// The start picture: the file that keeps it and the files it is keyed on, a
// covered start that turns into the live title pixel for pixel, and the
// keeper that takes only the untouched title.
#include "Harness.h"

#include "comfort/Backlog.h"
#include "comfort/Comforts.h"
#include "comfort/SceneHost.h"
#include "launch/StartPicture.h"
#include "platform/FirstFrame.h"
#include "platform/Widgets.h"
#include "window/GameWindow.h"
#include "window/Startup.h"
#include "title/OpeningMenu.h"

#include <QFile>
#include <QMenuBar>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace {

StartPicture SamplePicture(qreal ratio = 1.0) {
    QImage image(QSize(40, 30) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(QColor(20, 40, 60));
    QPainter p(&image);
    p.fillRect(QRectF(5, 7, 10, 11), QColor(200, 100, 50));
    return {image, 6};
}

QByteArray Key(char c) { return QByteArray(32, c); }

bool SamePixels(const QImage& a, const QImage& b) {
    return a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

void Append(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::Append)) file.write(bytes);
}

} // namespace

class TestStart : public QObject {
    Q_OBJECT
private slots:
    void pictureFile_data();
    void pictureFile();
    void keyFollowsWhatTheTitleShows_data();
    void keyFollowsWhatTheTitleShows();
    void coveredStartBecomesTheLiveTitle();
    void keeperTakesOnlyTheUntouchedTitle();
    void nextStartPictureDrawnAtClose();
};

void TestStart::pictureFile_data() {
    QTest::addColumn<std::function<void(QByteArray&)>>("damage");
    QTest::addColumn<bool>("readable");
    using D = std::function<void(QByteArray&)>;
    QTest::newRow("whole") << D([](QByteArray&) {}) << true;
    QTest::newRow("one row short") << D([](QByteArray& b) { b.chop(40 * 4); }) << false;
    QTest::newRow("a byte too many") << D([](QByteArray& b) { b.append('x'); }) << false;
    QTest::newRow("only the header") << D([](QByteArray& b) { b.truncate(64); }) << false;
    QTest::newRow("empty") << D([](QByteArray& b) { b.clear(); }) << false;
    QTest::newRow("another magic") << D([](QByteArray& b) { b[0] = 'X'; }) << false;
    QTest::newRow("another version") << D([](QByteArray& b) { b[8] = 2; }) << false;
    // Width and height that would need far more bytes than the file has.
    QTest::newRow("huge width") << D([](QByteArray& b) { b[13] = char(0x7f); }) << false;
    QTest::newRow("menu taller than the picture") << D([](QByteArray& b) { b[20] = char(200); }) << false;
    QTest::newRow("no ratio") << D([](QByteArray& b) { b[24] = 0; b[25] = 0; }) << false;
}

void TestStart::pictureFile() {
    QFETCH(std::function<void(QByteArray&)>, damage);
    QFETCH(bool, readable);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cache/start-picture"));
    const StartPicture picture = SamplePicture(1.5);
    QVERIFY(WriteStartPicture(path, Key('a'), picture));
    QVERIFY(StartPictureKept(path, Key('a'), picture));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    damage(bytes);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();

    const StartPicture read = ReadStartPicture(path, Key('a'));
    QCOMPARE(!read.isNull(), readable);
    QCOMPARE(StartPictureKept(path, Key('a'), picture), readable);
    if (!readable) return;
    QVERIFY(SamePixels(read.image, picture.image));
    QCOMPARE(read.image.devicePixelRatio(), 1.5);
    QCOMPARE(read.windowSize(), QSize(40, 30));
    QCOMPARE(read.menuHeight, 6);
    // Kept under another key, or with one pixel changed, it is not this picture.
    QVERIFY(ReadStartPicture(path, Key('b')).isNull());
    QVERIFY(!StartPictureKept(path, Key('b'), picture));
    StartPicture changed = picture;
    changed.image.setPixel(39, 29, qRgb(1, 2, 3));
    QVERIFY(!StartPictureKept(path, Key('a'), changed));
    QVERIFY(ReadStartPicture(dir.filePath(QStringLiteral("none")), Key('a')).isNull());
    QVERIFY(ReadStartPicture(QString(), Key('a')).isNull());
}

void TestStart::keyFollowsWhatTheTitleShows_data() {
    QTest::addColumn<std::function<void(Harness&)>>("change");
    QTest::addColumn<bool>("newKey");
    using C = std::function<void(Harness&)>;
    QTest::newRow("nothing") << C([](Harness&) {}) << false;
    QTest::newRow("a slot saved") << C([](Harness& h) {
        h.writeSlot(2, "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,12,0,0,1,0\r\n");
    }) << true;
    QTest::newRow("a slot rewritten as it was") << C([](Harness& h) {
        h.writeSlot(1, "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,12,20,0,1,0\r\n");
    }) << false;
    // What the title does not show: conf.asf, written again at every close,
    // the gallery flags, and the settings (lines read, volume).
    QTest::newRow("conf.asf written at a close") << C([](Harness& h) {
        QFile conf(h.appDir.filePath(QStringLiteral("conf.asf")));
        if (conf.open(QIODevice::WriteOnly | QIODevice::Truncate)) conf.write("255\r\n");
    }) << false;
    QTest::newRow("a gallery flag set") << C([](Harness& h) {
        QFile flag(h.appDir.filePath(QStringLiteral("cgs/3.asf")));
        if (flag.open(QIODevice::WriteOnly | QIODevice::Truncate)) flag.write("1\r\n");
    }) << false;
    QTest::newRow("settings changed") << C([](Harness& h) { Append(h.services->userSettings, "[read]\nx=1\n"); })
                                      << false;
}

void TestStart::keyFollowsWhatTheTitleShows() {
    QFETCH(std::function<void(Harness&)>, change);
    QFETCH(bool, newKey);
    Harness h;
    const QString title = StartTitlePictureFile(*h.services);
    QVERIFY(title.contains(QStringLiteral("parts/ttl0")));
    const QByteArray before = StartPictureKey(*h.services, title);
    QCOMPARE(before.size(), 32);
    QTest::qWait(20);   // a new time of change, where there is one
    change(h);
    QCOMPARE(StartPictureKey(*h.services, title) != before, newKey);
    // Another title picture is another title.
    QVERIFY(StartPictureKey(*h.services, title + QStringLiteral(".other")) != StartPictureKey(*h.services, title));
}

// What a start does with a picture, step by step as the program does it: the
// cover shows the picture exactly, showing the window reads no font on the
// way, and once lifted the live title draws the same pixels as a start
// without a picture, with the same fonts and size.
void TestStart::coveredStartBecomesTheLiveTitle() {
    Harness plain;
    plain.start();
    const StartPicture live = DrawStartPicture(*plain.f);
    QVERIFY(!live.isNull());
    QVERIFY(live.menuHeight > 0);
    QCOMPARE(live.windowSize(), plain.f->size());

    Harness h;
    HoldFontWork();
    h.f = std::make_unique<GameWindow>(*h.services, GameContent());
    QVERIFY(FontWorkHeld());
    // Chosen faces wait: the label asks for its face by name only.
    QCOMPARE(TitleOf(*h.f).lblTTL01->font().families(), QStringList{QStringLiteral("VoskLchrFont15x")});
    QVERIFY(h.f->comforts->mayOpenAt(live.windowSize()));
    auto* cover = new StartCover(*h.f, live);
    h.f->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.f.get()));
    QCOMPARE(h.f->size(), live.windowSize());
    QVERIFY(!h.f->menuBar()->isVisible());
    QVERIFY(!h.f->comforts->host()->scaled());
    QVERIFY(SamePixels(h.f->grab().toImage(), live.image));

    cover->lift();
    QVERIFY(!FontWorkHeld());
    Form_Load(*h.f);
    delete cover;
    QCOMPARE(h.f->size(), plain.f->size());
    // The scene kept its size throughout: its scaling view was never made.
    QVERIFY(!h.f->comforts->view());
    for (auto [mine, theirs] : {std::pair{TitleOf(*h.f).lblTTL01, TitleOf(*plain.f).lblTTL01}, {TitleOf(*h.f).comSTART, TitleOf(*plain.f).comSTART},
                                {h.f->lblMAIN[0], plain.f->lblMAIN[0]}, {h.f->lblDAIMEI, plain.f->lblDAIMEI}})
        QCOMPARE(mine->font(), theirs->font());
    const StartPicture after = DrawStartPicture(*h.f);
    QCOMPARE(after.menuHeight, live.menuHeight);
    QVERIFY(SamePixels(after.image, live.image));
    // The backlog took the story line's chosen face too.
    h.f->comforts->backlog()->addLine(QStringLiteral("メアリ：霧が晴れてきましたね。"));
    plain.f->comforts->backlog()->addLine(QStringLiteral("メアリ：霧が晴れてきましたね。"));
    QCOMPARE(h.f->comforts->backlog()->entries().back().height, plain.f->comforts->backlog()->entries().back().height);

    // Work held for a widget that is gone by the release is dropped.
    HoldFontWork();
    int ran = 0;
    auto* gone = new QObject;
    RunFontWork(gone, [&ran] { ran += 1; });
    RunFontWork(h.f.get(), [&ran] { ran += 10; });
    delete gone;
    QCOMPARE(ran, 0);
    ReleaseFontWork();
    QCOMPARE(ran, 10);
    RunFontWork(h.f.get(), [&ran] { ran += 100; });
    QCOMPARE(ran, 110);
}

void TestStart::keeperTakesOnlyTheUntouchedTitle() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("start-picture"));
    {
        Harness h;
        h.start();
        QVERIFY(QTest::qWaitForWindowExposed(h.f.get()));
        KeepStartPicture(*h.f, path, Key('k'), 10);
        QTRY_VERIFY(QFile::exists(path));
        QVERIFY(StartPictureKept(path, Key('k'), DrawStartPicture(*h.f)));
    }
    QVERIFY(QFile::remove(path));
    {
        // The pointer crossing an entry lights it up: that title is not kept.
        Harness h;
        h.start();
        QVERIFY(QTest::qWaitForWindowExposed(h.f.get()));
        KeepStartPicture(*h.f, path, Key('k'), 50);
        QTest::mouseMove(TitleOf(*h.f).comSTART);
        QTest::qWait(150);
        QVERIFY(!QFile::exists(path));
    }
    {
        // A file that already holds the title is left as it is.
        Harness h;
        h.start();
        QVERIFY(QTest::qWaitForWindowExposed(h.f.get()));
        StartPicture stale = DrawStartPicture(*h.f);
        QVERIFY(WriteStartPicture(path, Key('k'), stale));
        const QDateTime written = QFileInfo(path).lastModified();
        QTest::qWait(20);
        KeepStartPicture(*h.f, path, Key('k'), 10);
        QTest::qWait(150);
        QCOMPARE(QFileInfo(path).lastModified(), written);
        // One under another key is replaced.
        KeepStartPicture(*h.f, path, Key('m'), 10);
        QTRY_VERIFY(StartPictureKept(path, Key('m'), DrawStartPicture(*h.f)));
    }
}

// A save changes a slot's caption on the title. At the close the next start's
// title is drawn off screen; that start then finds a picture under its key,
// and it is exactly what its live title draws.
void TestStart::nextStartPictureDrawnAtClose() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("start-picture"));
    Harness h;
    h.start();
    QVERIFY(QTest::qWaitForWindowExposed(h.f.get()));
    KeepStartPicture(*h.f, path, StartPictureKey(*h.services, StartTitlePictureFile(*h.services)), 10);
    QTRY_VERIFY(QFile::exists(path));
    h.clickAt(400, 480);   // a new game: the title draws its next picture when it comes back
    h.writeSlot(2, "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,12,0,0,1,0\r\n");
    const QStringList played = h.sound.commands;
    QVERIFY(KeepNextStartPicture(*h.services, GameContent(), path, h.f->size()));
    QVERIFY(!KeepNextStartPicture(*h.services, GameContent(), path, h.f->size()));
    QCOMPARE(h.sound.commands, played);   // the drawing played nothing
    QVERIFY(h.dialogs.informed.isEmpty());

    Random fresh;
    Services next{h.clock, h.dialogs, h.sound, fresh, *h.pictures, h.services->appPath, h.services->workDir, {}, {},
                  h.services->userSettings};
    const StartPicture kept = ReadStartPicture(path, StartPictureKey(next, StartTitlePictureFile(next)));
    QVERIFY(!kept.isNull());
    GameWindow live(next, GameContent());
    Form_Load(live);
    live.show();
    QVERIFY(QTest::qWaitForWindowExposed(&live));
    QVERIFY(TitleOf(live).comLOAD2->caption() != TitleOf(*h.f).comLOAD2->caption());
    QVERIFY(SamePixels(DrawStartPicture(live).image, kept.image));
}

QTEST_MAIN(TestStart)
#include "tst_start.moc"
