// The bonus gallery: the opening caption, the pictures seen in entry order,
// the wrap through the cover, leaving it; and the gallery flag files.
#include "Harness.h"

#include "ending/Gallery.h"
#include "ending/GalleryEntries.h"
#include "persistence/Progress.h"
#include "platform/Widgets.h"
#include "title/OpeningMenu.h"
#include "window/DevControls.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QTest>

namespace {

// The picture on the gallery panel: its id, or "" when none.
QString pictureId(Harness& h) { return QFileInfo(h.f->picOMAKE->pictureSource()).completeBaseName(); }

// Path of the flag file for gallery entry n, in the cgs folder under the harness's app folder and
// named by the entry number, so entry 5 maps to cgs/5.asf.
QString flagFile(Harness& h, int n) { return h.appDir.filePath(QStringLiteral("cgs/%1.asf").arg(n)); }

// Writes the bytes over any earlier content; if the file cannot be opened, for example because a
// folder sits at the path, nothing is written and nothing is reported.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes);
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    // Returns the marker "<missing>" when the file cannot be opened, so a check against "1\r\n"
    // fails rather than comparing an empty read.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A click on the gallery picture as the player makes it, reported as what is
// then on screen: a picture id, "8001 T6" for the cover with the closing
// caption, or "closed". The caption below the picture takes clicks alike.
QString clickGallery(Harness& h, bool onCaption = false) {
    // (400, 520) lies on the caption label and (400, 200) on the picture panel, as
    // allUnlockedByTheDeveloperButton and openingState confirm with childAt.
    if (onCaption) h.clickAt(400, 520);
    else h.clickAt(400, 200);
    // Checked first, so a closed gallery reports "closed" and not the id of whatever picture was
    // left on the hidden panel.
    if (!shown(h.f->picOMAKE)) return QStringLiteral("closed");
    const QString id = pictureId(h);
    // The cover is told apart by its caption: the opening screen also shows 8001, but with the
    // intro caption, so it falls through to the " with caption" result.
    if (id == QLatin1String("8001") && GalleryOf(*h.f).lblOMAKE->caption() == h.f->text("gallery.end"))
        return QStringLiteral("8001 T6");
    // A plain picture has no caption, so any leftover text is reported with the id and makes the
    // sequence comparison fail.
    if (!GalleryOf(*h.f).lblOMAKE->caption().isEmpty()) return id + QStringLiteral(" with caption");
    return id;
}

} // namespace

// Each private slot runs as one test, and a slot with a _data twin runs once for each row that
// twin adds.
class TestGallery : public QObject {
    Q_OBJECT
private slots:
    void pictureTable();
    void sequences_data();
    void sequences();
    void countCaption();
    void openingState();
    void rightClickCloses_data();
    void rightClickCloses();
    void allUnlockedByTheDeveloperButton();
    void flagFiles_data();
    void flagFiles();
    void unwritableFlagIsReportedOnce();
};

void TestGallery::pictureTable() {
    // Spot checks against the list of story pictures; every entry is a distinct
    // full-screen event picture.
    QCOMPARE(QLatin1String(kGalleryPicture[1]), QLatin1String("2011"));
    QCOMPARE(QLatin1String(kGalleryPicture[7]), QLatin1String("2017"));
    QCOMPARE(QLatin1String(kGalleryPicture[8]), QLatin1String("2021"));
    QCOMPARE(QLatin1String(kGalleryPicture[10]), QLatin1String("3101"));
    QCOMPARE(QLatin1String(kGalleryPicture[27]), QLatin1String("3401"));
    QCOMPARE(QLatin1String(kGalleryPicture[36]), QLatin1String("3601"));
    QCOMPARE(QLatin1String(kGalleryPicture[45]), QLatin1String("3804"));
    QCOMPARE(QLatin1String(kGalleryPicture[46]), QLatin1String("3903"));
    QSet<QString> ids;
    // Entries are numbered 1 to kGalleryEntryCount, so index 0 of the table is not read here.
    for (int n = 1; n <= kGalleryEntryCount; ++n) {
        const QString id = QLatin1String(kGalleryPicture[n]);
        // Each id must have four characters and begin with 2 or 3; the failing id is printed.
        QVERIFY2(id.size() == 4 && (id[0] == QLatin1Char('2') || id[0] == QLatin1Char('3')), qPrintable(id));
        ids.insert(id);
    }
    // The set drops duplicates, so its size equals the entry count only when all ids are distinct.
    QCOMPARE(ids.size(), kGalleryEntryCount);
}

// Each row gives the entries whose flag files exist, the expected opening caption ("T4 T3" when
// none are seen, "count N" when N are), and what each following click leaves on screen.
void TestGallery::sequences_data() {
    QTest::addColumn<QList<int>>("seen");
    QTest::addColumn<QString>("intro");
    QTest::addColumn<QStringList>("clicks");
    // With no entry seen, every click lands on the cover with the closing caption, so clicking
    // never closes the gallery.
    QTest::newRow("none seen") << QList<int>{} << QStringLiteral("T4 T3")
                               << QStringList{"8001 T6", "8001 T6", "8001 T6"};
    // When entry 46 has been seen, the click after it closes the gallery instead of showing the
    // cover, as the "45 and 46" row also shows.
    QTest::newRow("only 46") << QList<int>{46} << QStringLiteral("count 1") << QStringList{"3903", "closed"};
    // Unseen entry 2 is skipped; after entry 3 comes the cover with its closing caption, and the
    // next click wraps back to entry 1.
    QTest::newRow("entries 1 and 3") << QList<int>{1, 3} << QStringLiteral("count 2")
                                     << QStringList{"2011", "2013", "8001 T6", "2011", "2013"};
    QTest::newRow("45 and 46") << QList<int>{45, 46} << QStringLiteral("count 2")
                               << QStringList{"3804", "3903", "closed"};
    QTest::newRow("first and middle") << QList<int>{1, 20} << QStringLiteral("count 2")
                                      << QStringList{"2011", "3223", "8001 T6", "2011"};
}

void TestGallery::sequences() {
    QFETCH(QList<int>, seen);
    QFETCH(QString, intro);
    QFETCH(QStringList, clicks);
    Harness h;
    // Flags are written before start, so they are already on disk when the gallery reads them.
    for (int n : seen) writeFile(flagFile(h, n), "1\r\n");
    h.start();
    // Opening through the title command, rather than OpenGallery, follows the path a player takes.
    h.click(TitleOf(*h.f).comOMAKE);
    QVERIFY(shown(h.f->picOMAKE));
    QCOMPARE(pictureId(h), QStringLiteral("8001"));
    const QString t2 = h.f->text("gallery.howTo");
    const QString t3 = h.f->text("gallery.rightClick");
    // For "count N", mid(6) drops "count " and keeps the number, so "count 2" gives "2"; the
    // none-seen caption has no how-to line.
    const QString expectedIntro =
        intro == QLatin1String("T4 T3")
            ? h.f->text("gallery.noneSeen") + QStringLiteral("\r\n") + t3
            : QStringLiteral("４６枚中") + intro.mid(6) + h.f->text("gallery.countSuffix") + QStringLiteral("\r\n") +
                  t2 + QStringLiteral("\r\n") + t3;
    QCOMPARE(GalleryOf(*h.f).lblOMAKE->caption(), expectedIntro);
    QStringList shownAfter;
    // One click on the picture for each expected step, recording what is on screen after each.
    for (qsizetype i = 0; i < clicks.size(); ++i) shownAfter << clickGallery(h);
    QCOMPARE(shownAfter, clicks);
}

void TestGallery::countCaption() {
    Harness h;
    // Twelve distinct entries, so the caption must begin with the count prefix, 12 and the count
    // suffix.
    for (int n : {2, 5, 8, 9, 11, 13, 21, 30, 33, 40, 44, 45}) writeFile(flagFile(h, n), "1\r\n");
    h.start();
    OpenGallery(*h.f);
    QVERIFY(GalleryOf(*h.f).lblOMAKE->caption().startsWith(QStringLiteral("４６枚中12") + h.f->text("gallery.countSuffix")));
    QVERIFY(h.f->text("gallery.noneSeen").startsWith(QStringLiteral("まだ１")));
    // Each of these keys must resolve to a non-empty text; the key is printed if one does not.
    for (const char* key : {"gallery.allSeen", "gallery.howTo", "gallery.rightClick", "gallery.countSuffix", "gallery.end"})
        QVERIFY2(!h.f->text(key).isEmpty(), key);
}

void TestGallery::openingState() {
    Harness h;
    h.start();
    // The panel is moved and the position set to 30 beforehand, so the checks below show that
    // OpenGallery resets both rather than meeting default values.
    h.f->picOMAKE->move(5, 5);
    h.st().gOMAKEPOS = 30;
    OpenGallery(*h.f);
    // Opening switches the music to track 7, which plays 007.wav.
    QCOMPARE(h.st().gBGMNO, quint8(7));
    QCOMPARE(h.sound.file, QStringLiteral("007.wav"));
    QCOMPARE(h.st().gOMAKEPOS, 1);
    QCOMPARE(h.f->picOMAKE->pos(), QPoint(0, 0));
    // The picture panel must be the topmost widget at the point clickGallery uses for picture
    // clicks.
    QCOMPARE(h.f->scene->childAt(400, 200), static_cast<QWidget*>(h.f->picOMAKE));
    QVERIFY(shown(h.f->picOP));  // the title stays below
}

void TestGallery::rightClickCloses_data() {
    QTest::addColumn<QPoint>("where");
    QTest::newRow("on the picture") << QPoint(400, 200);
    QTest::newRow("on the caption") << QPoint(400, 520);
}

void TestGallery::rightClickCloses() {
    QFETCH(QPoint, where);
    Harness h;
    writeFile(flagFile(h, 4), "1\r\n");
    h.start();
    OpenGallery(*h.f);
    h.clickAt(400, 200);
    // Entry 4 is the only one seen, so the first click goes straight to picture 2014.
    QCOMPARE(pictureId(h), QStringLiteral("2014"));
    // A marker caption is set so the later check shows that closing leaves the caption untouched.
    GalleryOf(*h.f).lblOMAKE->setCaption(QStringLiteral("kept"));
    h.clickAt(where.x(), where.y(), Qt::RightButton);
    QVERIFY(!shown(h.f->picOMAKE));
    QVERIFY(shown(h.f->picOP));
    // Closing brings back track 1 and the title beneath; of the three menus only load is enabled.
    QCOMPARE(h.st().gBGMNO, quint8(1));
    QCOMPARE(h.sound.file, QStringLiteral("001.wav"));
    QCOMPARE(h.st().gOMAKEPOS, 1);
    QCOMPARE(GalleryOf(*h.f).lblOMAKE->caption(), QStringLiteral("kept"));
    QVERIFY(!h.f->menuEnabled(h.f->menuSAVE));
    QVERIFY(h.f->menuEnabled(h.f->menuLOAD));
    QVERIFY(!h.f->menuEnabled(h.f->menuTITLE));
    // The gallery opens again from its start.
    OpenGallery(*h.f);
    // The position starts again at the first entry, so the first click shows 2014 again rather
    // than the closing cover.
    h.clickAt(400, 200);
    QCOMPARE(pictureId(h), QStringLiteral("2014"));
}

void TestGallery::allUnlockedByTheDeveloperButton() {
    Harness h;
    h.start();
    // The developer button writes "1\r\n" into the flag file of every entry.
    h.click(h.f->comALL0);
    for (int n = 1; n <= kGalleryEntryCount; ++n) QCOMPARE(readAll(flagFile(h, n)), QByteArray("1\r\n"));
    OpenGallery(*h.f);
    // With every entry seen, the all-seen text replaces the count, followed by the how-to and
    // right-click lines.
    QCOMPARE(GalleryOf(*h.f).lblOMAKE->caption(), h.f->text("gallery.allSeen") + QStringLiteral("\r\n") +
                                           h.f->text("gallery.howTo") + QStringLiteral("\r\n") +
                                           h.f->text("gallery.rightClick"));
    QCOMPARE(h.f->scene->childAt(400, 520), static_cast<QWidget*>(GalleryOf(*h.f).lblOMAKE));
    // Clicks alternate between picture (odd n) and caption (even n), and each must advance to
    // entry n in table order.
    for (int n = 1; n <= kGalleryEntryCount; ++n)
        QCOMPARE(clickGallery(h, n % 2 == 0), QLatin1String(kGalleryPicture[n]));
    // After entry 46 the next click closes the gallery, here made on the caption.
    QCOMPARE(clickGallery(h, true), QStringLiteral("closed"));
}

void TestGallery::flagFiles_data() {
    // Each row gives what flag file 5 holds and whether entry 5 must count as seen; "<missing>"
    // and "<folder>" are markers the test acts on, not file contents.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("seen");
    QTest::newRow("1 with CR LF") << QByteArray("1\r\n") << 1;
    QTest::newRow("1 without line end") << QByteArray("1") << 1;
    QTest::newRow("0") << QByteArray("0\r\n") << 0;
    QTest::newRow("2") << QByteArray("2\r\n") << 0;
    QTest::newRow("-1") << QByteArray("-1\r\n") << 0;
    QTest::newRow("empty") << QByteArray() << 0;
    // The length is passed so the bytes after the NUL are kept; built from a bare char pointer,
    // the array would end at the NUL.
    QTest::newRow("junk") << QByteArray("\xff\x00\x01zz", 5) << 0;
    QTest::newRow("1 and a NUL before junk") << QByteArray("1\x00junk", 6) << 0;
    // "1", then 70 spaces, then "junk" starting at byte 71; the flag must still read as unseen.
    QTest::newRow("1 with junk after 64 bytes") << QByteArray("1") + QByteArray(70, ' ') + "junk" << 0;
    QTest::newRow("missing") << QByteArray("<missing>") << 0;
    QTest::newRow("folder") << QByteArray("<folder>") << 0;
}

// Only a flag that clearly says 1 counts as seen; nothing in a flag file can
// stop the gallery.
void TestGallery::flagFiles() {
    QFETCH(QByteArray, content);
    QFETCH(int, seen);
    Harness h;
    const QString path = flagFile(h, 5);
    // Removing first means the "missing" row starts with no file at the path.
    QFile::remove(path);
    // A folder at the flag path cannot be opened as a file, for reading or for writing.
    if (content == "<folder>") QVERIFY(QDir().mkpath(path));
    else if (content != "<missing>") writeFile(path, content);
    // Entry 6 is seen in every row, so the first gallery click shows 2015 when entry 5 counts and
    // 2016 when it does not, and the gallery must open either way.
    writeFile(flagFile(h, 6), "1\r\n");
    h.start();
    // ReadPictureFlag gives 1 or 0 for the entry, compared with the row's expectation.
    QCOMPARE(ReadPictureFlag(*h.f, 5), seen);
    OpenGallery(*h.f);
    QCOMPARE(clickGallery(h), QLatin1String(seen ? "2015" : "2016"));
}

// A folder at the path of flag 5 makes every write of that flag fail.
void TestGallery::unwritableFlagIsReportedOnce() {
    Harness h;
    QFile::remove(flagFile(h, 5));
    QVERIFY(QDir().mkpath(flagFile(h, 5)));
    h.start();
    UnlockPicture(*h.f, 5);
    // The second failure for the same entry adds no dialog, so exactly one is recorded.
    UnlockPicture(*h.f, 5);
    QCOMPARE(h.dialogs.informed.size(), 1);
    UnlockPicture(*h.f, 6);  // a flag that can be written clears the warning
    // After the write, the flag of entry 6 holds exactly "1\r\n".
    QCOMPARE(readAll(flagFile(h, 6)), QByteArray("1\r\n"));
    // Because the successful write came in between, the next failure on entry 5 is reported again,
    // bringing the count to 2.
    UnlockPicture(*h.f, 5);
    QCOMPARE(h.dialogs.informed.size(), 2);
    // Seeing a picture again writes it again.
    UnlockPicture(*h.f, 6);
    // The second write leaves the file at exactly "1\r\n", with no second line added.
    QCOMPARE(readAll(flagFile(h, 6)), QByteArray("1\r\n"));
}

// Generates main, which creates the application and runs every private slot of TestGallery.
QTEST_MAIN(TestGallery)
#include "tst_gallery.moc"
