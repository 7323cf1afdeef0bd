// Save slots: the record on disk, loading back into the map and the deduction
// screen, slot files that cannot be read or written, and the data reset; and
// every file of the game's (slots, flags, conf.asf, the player's settings)
// faced with pipes, devices, folders and links in its place and with a file
// size limit.
#include "Harness.h"

#include "comfort/Comforts.h"
#include "comfort/SceneHost.h"
#include "content/CaseBook.h"
#include "deduction/Deduction.h"
#include "investigation/Map.h"

#include "persistence/Progress.h"
#include "persistence/Saves.h"
#include "persistence/SceneSnapshot.h"
#include "title/SlotCommands.h"
#include "platform/Widgets.h"
#include "title/MenuBar.h"
#include "title/OpeningMenu.h"
#include "window/GameWindow.h"
#include "window/ProgressKeeper.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <dlfcn.h>
#include <functional>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/sysmacros.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

Comforts& comforts(Harness& h) { return *h.f->comforts; }

const QByteArray kEmptyRecord = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,12,20,0,1,0\r\n";

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A record of the given fields, written as the game writes it.
QByteArray record(std::initializer_list<qint64> fields) {
    QByteArrayList parts;
    for (qint64 v : fields) parts.append(QByteArray::number(v));
    return parts.join(',') + "\r\n";
}

// Everything a refused load must leave alone.
QString snapshot(Harness& h) {
    const GameState& s = h.st();
    QStringList out;
    out << QString::number(s.gHINTCOUNT) << QString::number(s.gWEEKNO) << QString::number(s.gCASE)
        << QString::number(s.gEPISODE) << QString::number(s.gMODE) << QString::number(s.gROUTE)
        << QString::number(s.gSTEP) << QString::number(s.gBGMNO) << QString::number(s.gRESULTSHOWN);
    for (int n = 1; n <= 15; ++n) out << QString::number(s.gHINTFLAG[n]);
    for (int n = 1; n <= 7; ++n) out << QString::number(s.gVISIT[n]);
    for (QWidget* p : {static_cast<QWidget*>(h.f->picOP), static_cast<QWidget*>(h.f->winOPEN),
                       static_cast<QWidget*>(h.f->picTYOUSA), static_cast<QWidget*>(h.f->picSUIRI),
                       static_cast<QWidget*>(h.f->picTITLE)})
        out << (shown(p) ? QStringLiteral("shown") : QStringLiteral("hidden"));
    out << QString::number(h.f->menuEnabled(h.f->menuSAVE)) << QString::number(h.f->menuEnabled(h.f->menuLOAD))
        << QString::number(h.f->menuEnabled(h.f->menuTITLE)) << QString::number(h.sound.commands.size());
    return out.join(QLatin1Char(' '));
}

// A game in the middle of case 2: three hints found, some visits made.
void midCase(GameState& s, qint16 mode) {
    s.gHINTCOUNT = 3;
    s.gHINTFLAG = {};
    s.gHINTFLAG[1] = s.gHINTFLAG[4] = s.gHINTFLAG[9] = 1;
    s.gVISIT = {0, 2, 0, 1, 5, 0, 3, -7};
    s.gWEEKNO = 13;
    s.gCASE = 2;
    s.gEPISODE = 2;
    s.gMODE = mode;
    s.gROUTE = 1;
}

const QByteArray kMidCaseMap = "3,1,0,0,1,0,0,0,0,1,0,0,0,0,0,0,2,0,1,5,0,3,-7,13,2,2,2,1\r\n";

bool endsWith(const QString& path, const char* tail) { return path.endsWith(QLatin1String(tail)); }

// One week on the map: the five spots, the confirmation, the playback and the
// click that acknowledges it.
void playWeek(Harness& h, std::initializer_list<int> spots) {
    for (int spot : spots) h.click(MapOf(*h.f).imgSPOT[spot - 1]);
    h.click(MapOf(*h.f).comKAKUNINYES);
    h.clock.advance(16000);
    h.clickAt(400, 510);
}

// Every file of the two folders with its content, folders by name only.
QMap<QString, QByteArray> filesOf(const Harness& h) {
    QMap<QString, QByteArray> out;
    for (const QString& root : {h.workDir.path(), h.appDir.path()}) {
        for (const QString& sub : {QString(), QStringLiteral("cgs")}) {
            const QDir dir(QDir(root).filePath(sub));
            for (const QFileInfo& i : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
                if (i.isSymLink()) continue;  // the links to the built pictures
                out[i.filePath()] = i.isFile() ? readAll(i.filePath()) : QByteArray("<folder>");
            }
        }
    }
    return out;
}

bool isPipe(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

bool isCharDevice(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISCHR(st.st_mode);
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes);
}

// A settings file of about 12 KB: many scripts' read lines.
QByteArray largeSettings() {
    QByteArray text = "[audio]\nvolume=70\n\n[read]\n";
    for (int n = 0; text.size() < 12000; ++n) text += "script" + QByteArray::number(n) + "=\"1-40,42,44-60\"\n";
    return text;
}

// Set in a child process: fsync fails as on a file system that reports a
// lack of space or an I/O error only when the data goes to the disk.
bool failFsync = false;

// Plays the new game up to its first line that waits on the story window.
void toFirstLine(Harness& h) {
    h.click(TitleOf(*h.f).comSTART);
    QVERIFY(h.storyUntil([&h] {
        return !shown(h.f->picTITLE) && !h.f->timWAIT->isEnabled() && !h.f->lblMAIN[0]->caption().isEmpty();
    }));
}

} // namespace

// Every fsync of the program (the game's writer is the one caller) comes here.
extern "C" int fsync(int fd) {
    if (failFsync) {
        errno = EIO;
        return -1;
    }
    using Fsync = int (*)(int);
    static const Fsync real = reinterpret_cast<Fsync>(dlsym(RTLD_NEXT, "fsync"));
    return real(fd);
}

class TestSaves : public QObject {
    Q_OBJECT
private slots:
    void saveWritesTheRecordByteForByte();
    void saveAnsweredNoLeavesTheSlot();
    void roundTrip_data();
    void roundTrip();
    void loadIntoTheMap();
    void loadIntoTheDeductionScreen();
    void loadFromTheMenuClearsTheCard();
    void emptySlotFromTheMenuDoesNothing();
    void emptySlotFromTheTitleStartsANewGame();
    void missingSlotFile();
    void malformedSlot_data();
    void malformedSlot();
    void slotThatIsNotAFile_data();
    void slotThatIsNotAFile();
    void oddRecordsLoadWithoutHarm_data();
    void oddRecordsLoadWithoutHarm();
    void failingWrite_data();
    void failingWrite();
    void reset_data();
    void reset();
    void resetWithAnUnwritableSlot();
    void playthroughWithASaveInTheMiddle();
    void writeOnAFullDisk_data();
    void writeOnAFullDisk();
    void failedFsyncKeepsTheOldFile_data();
    void failedFsyncKeepsTheOldFile();
    void countersStopAtTheirLimits_data();
    void countersStopAtTheirLimits();
    void slotLinkedToSomethingElse_data();
    void slotLinkedToSomethingElse();
    void interruptedWritesAreClearedAtStartUp();
    void interruptedWritesBesideTheRecordsAndSettings();
    void writePastTheFileSizeLimit_data();
    void writePastTheFileSizeLimit();
    void settingsOnAFullDisk();
    void somethingElseInPlaceOfAFile_data();
    void somethingElseInPlaceOfAFile();
    void settingsLinkedToARegularFile();
};

void TestSaves::saveWritesTheRecordByteForByte() {
    Harness h;
    h.start();
    midCase(h.st(), 2);
    h.dialogs.answers = {true};
    menuSAV_Click(*h.f, 2);
    QCOMPARE(readAll(h.slotPath(2)), kMidCaseMap);
    QCOMPARE(readAll(h.slotPath(1)), kEmptyRecord);
    QCOMPARE(readAll(h.slotPath(3)), kEmptyRecord);
    QCOMPARE(h.dialogs.asked, QStringList{h.f->text("prompt.save")});
    QVERIFY(h.dialogs.informed.isEmpty());
    // The captions come from the file just written: week 13 is year 1, April, week 2.
    QVERIFY2(h.f->menuSAV[2]->text().contains(QStringLiteral("1年目4月2")), qPrintable(h.f->menuSAV[2]->text()));
    QCOMPARE(h.f->menuLOADn[2]->text(), h.f->menuSAV[2]->text());
    QVERIFY(TitleOf(*h.f).comLOAD2->caption().startsWith(h.f->text("slot.titlePrefix2")));
    QCOMPARE(h.f->menuSAV[1]->text(), h.f->text("slot.emptyMenu"));
}

void TestSaves::saveAnsweredNoLeavesTheSlot() {
    Harness h;
    h.start();
    h.writeSlot(2, kMidCaseMap);
    h.st().gCASE = 5;
    h.st().gMODE = 3;
    h.dialogs.answers = {false};
    menuSAV_Click(*h.f, 2);
    QCOMPARE(readAll(h.slotPath(2)), kMidCaseMap);
    QCOMPARE(h.dialogs.asked.size(), 1);
}

void TestSaves::roundTrip_data() {
    QTest::addColumn<QByteArray>("line");
    // Modes without a screen of their own, so only the fields change.
    QTest::newRow("epilogue") << record({9, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 4, 4, 0, 0, 1, 0, 0, 30, 4, 5, 5, 0});
    QTest::newRow("extremes") << record({255, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, -32768, 32767, 0, 0, 0,
                                         0, -1, 32767, -32768, -5, 6, 32767});
    QTest::newRow("empty record") << kEmptyRecord;
}

// Whatever the state held before, a load restores exactly the saved fields and
// a save writes them back unchanged.
void TestSaves::roundTrip() {
    QFETCH(QByteArray, line);
    Harness h;
    h.start();
    h.writeSlot(1, line);
    GameState& s = h.st();
    s.gHINTFLAG.fill(1);
    s.gHINTCOUNT = 200;
    s.gVISIT.fill(99);
    s.gSTEP = 77;
    s.gDAYSPOT[2] = 4;
    QVERIFY(LoadSlot(*h.f, 1));
    QCOMPARE(s.gSTEP, qint16(77));     // not a slot field
    QCOMPARE(s.gDAYSPOT[2], 4);
    h.dialogs.answers = {true};
    menuSAV_Click(*h.f, 3);
    QCOMPARE(readAll(h.slotPath(3)), line);
}

void TestSaves::loadIntoTheMap() {
    Harness h;
    h.writeSlot(2, kMidCaseMap);
    h.start();
    h.st().gHINTFLAG.fill(1);
    h.st().gVISIT.fill(50);
    h.st().gHINTTEXT[2] = QStringLiteral("old hint");
    h.dialogs.answers = {true};
    const qsizetype before = h.sound.commands.size();
    menuLOAD_Click(*h.f, 2);
    const GameState& s = h.st();
    QCOMPARE(h.dialogs.asked, QStringList{h.f->text("prompt.load")});
    QCOMPARE(s.gHINTCOUNT, quint8(3));
    for (int n = 1; n <= 15; ++n) QCOMPARE(s.gHINTFLAG[n], quint8(n == 1 || n == 4 || n == 9 ? 1 : 0));
    const std::array<qint16, 8> visits{0, 2, 0, 1, 5, 0, 3, -7};
    QCOMPARE(s.gVISIT, visits);
    QVERIFY(s.gHINTTEXT[2].isEmpty());  // the case state is cleared before the fields are stored
    QCOMPARE(s.gWEEKNO, 13);
    QCOMPARE(s.gCASE, 2);
    QCOMPARE(s.gEPISODE, 2);
    QCOMPARE(s.gMODE, qint16(2));
    QCOMPARE(s.gROUTE, 1);
    QVERIFY(shown(h.f->picTYOUSA));
    QCOMPARE(s.gBGMNO, quint8(4));
    const QStringList music = h.sound.commands.mid(before);
    QVERIFY2(music.indexOf(QStringLiteral("stop")) >= 0 &&
                 music.indexOf(QStringLiteral("open 004.wav")) > music.indexOf(QStringLiteral("stop")),
             qPrintable(music.join(QLatin1Char(','))));
    QVERIFY(h.f->menuEnabled(h.f->menuTITLE));
}

void TestSaves::loadIntoTheDeductionScreen() {
    Harness h;
    h.start();
    midCase(h.st(), 3);
    h.dialogs.answers = {true};
    menuSAV_Click(*h.f, 1);
    QCOMPARE(readAll(h.slotPath(1)).split(',').at(26), QByteArray("3"));

    // Back to the title, then continue from the first title entry.
    h.dialogs.answers = {true};
    menuTITLE_Click(*h.f);
    QVERIFY(shown(h.f->picOP));
    for (int k = 1; k <= 5; ++k) DeductionOf(*h.f).ani[k]->show();
    DeductionOf(*h.f).Click_Suiri->setEnabled(true);
    const qint16 acknowledged = h.st().gRESULTSHOWN;
    h.click(TitleOf(*h.f).comLOAD);
    const GameState& s = h.st();
    QCOMPARE(s.gMODE, qint16(3));
    QCOMPARE(s.gCASE, 2);
    QVERIFY(!shown(h.f->picOP));
    for (int k = 1; k <= 5; ++k) QVERIFY(!shown(DeductionOf(*h.f).ani[k]));
    QCOMPARE(s.gBGMNO, quint8(7));
    QCOMPARE(s.gRESULTSHOWN, qint16(acknowledged + 1));
    QVERIFY(!DeductionOf(*h.f).Click_Suiri->isEnabled());
    const DeductionScreen& d = DeductionOf(*h.f);
    for (QWidget* w : {d.comTALK, d.comABOUT, d.comNEXT, d.comHINT, d.comSUIRI}) QVERIFY(shown(w));
    QCOMPARE(h.f->lblMAIN[1]->caption(), h.f->text("save.restoredLine"));
    QVERIFY(!h.f->lblMAIN[1]->caption().isEmpty());
    QVERIFY(endsWith(h.f->imgMAIN[1]->pictureSource(), "data/0006.asf"));
    QVERIFY(endsWith(h.f->imgRIGHT[1]->pictureSource(), "data/1011.asf"));
    QVERIFY(endsWith(h.f->imgLEFT[1]->pictureSource(), "data/1001.asf"));
    QVERIFY(h.f->menuEnabled(h.f->menuTITLE));
}

void TestSaves::loadFromTheMenuClearsTheCard() {
    Harness h;
    h.start();
    h.writeSlot(3, kMidCaseMap);
    RefreshSlotCaptions(*h.f);
    h.f->picTITLE->show();
    h.f->timWAIT->setEnabled(true);
    h.dialogs.answers = {true};
    h.f->menuLOADn[3]->trigger();
    QVERIFY(!shown(h.f->picTITLE));
    QVERIFY(!h.f->timWAIT->isEnabled());
    QVERIFY(h.f->menuEnabled(h.f->menuTITLE));
    QVERIFY(h.dialogs.informed.isEmpty());
}

void TestSaves::emptySlotFromTheMenuDoesNothing() {
    Harness h;
    h.start();
    h.st().gSTEP = 12;
    h.dialogs.answers = {true};
    const QString before = snapshot(h);
    for (int n = 1; n <= 3; ++n) h.f->menuLOADn[n]->trigger();
    QVERIFY(h.dialogs.asked.isEmpty());
    QVERIFY(h.dialogs.informed.isEmpty());
    QCOMPARE(snapshot(h), before);
}

void TestSaves::emptySlotFromTheTitleStartsANewGame() {
    Harness h;
    h.start();
    h.click(TitleOf(*h.f).comLOAD2);
    const GameState& s = h.st();
    QCOMPARE(s.gCASE, 0);
    QCOMPARE(s.gWEEKNO, 12);
    QCOMPARE(s.gEPISODE, 0);
    QCOMPARE(s.gHINTCOUNT, quint8(0));
    QVERIFY(!shown(h.f->picOP));
    QCOMPARE(s.gSTEP, qint16(3));  // the opening has played its first step
    QVERIFY(h.dialogs.informed.isEmpty());
}

// A slot file that is not there reads as the empty record; saving creates it.
void TestSaves::missingSlotFile() {
    Harness h;
    QVERIFY(QFile::remove(h.slotPath(2)));
    h.start();
    QCOMPARE(h.f->menuLOADn[2]->text(), h.f->text("slot.emptyMenu"));
    QVERIFY(TitleOf(*h.f).comLOAD2->caption().endsWith(h.f->text("slot.emptyTitle")));
    h.dialogs.answers = {true};
    h.f->menuLOADn[2]->trigger();
    QVERIFY(h.dialogs.asked.isEmpty());
    h.click(TitleOf(*h.f).comLOAD2);
    QCOMPARE(h.st().gCASE, 0);
    QVERIFY(h.dialogs.informed.isEmpty());

    midCase(h.st(), 2);
    h.dialogs.answers = {true};
    menuSAV_Click(*h.f, 2);
    QCOMPARE(readAll(h.slotPath(2)), kMidCaseMap);
}

void TestSaves::malformedSlot_data() {
    QTest::addColumn<QByteArray>("content");
    const QByteArray good = kMidCaseMap;
    QByteArray shortLine = good;
    shortLine.truncate(good.lastIndexOf(','));
    QTest::newRow("27 fields") << shortLine + "\r\n";
    QTest::newRow("29 fields") << good.left(good.size() - 2) + ",0\r\n";
    QTest::newRow("letter in a field") << QByteArray(good).replace("13,2,2,2", "13,x,2,2");
    QTest::newRow("empty field") << QByteArray(good).replace("13,2,2,2", "13,,2,2");
    QTest::newRow("space in a field") << QByteArray(good).replace("13,2,2,2", "13, 2,2,2");
    QTest::newRow("decimal point") << QByteArray(good).replace("13,2,2,2", "13.5,2,2,2");
    QTest::newRow("byte 256") << QByteArray("256") + good.mid(1);
    QTest::newRow("byte -1") << QByteArray("-1") + good.mid(1);
    QTest::newRow("16-bit 32768") << QByteArray(good).replace(",-7,", ",32768,");
    QTest::newRow("16-bit -32769") << QByteArray(good).replace(",-7,", ",-32769,");
    QTest::newRow("mode 40000") << QByteArray(good).replace("13,2,2,2,1", "13,2,2,40000,1");
    QTest::newRow("week 32768") << QByteArray(good).replace("13,2,2,2", "32768,2,2,2");
    QTest::newRow("week -1") << QByteArray(good).replace("13,2,2,2", "-1,2,2,2");
    QTest::newRow("episode beyond 32 bits") << QByteArray(good).replace("13,2,2,2", "13,2,2147483648,2");
    QTest::newRow("route -32769") << QByteArray(good.left(good.size() - 3)) + "-32769\r\n";
    QTest::newRow("huge number") << QByteArray(good).replace("13,2,2,2", "99999999999999999999,2,2,2");
    QTest::newRow("extra line") << good + good;
    QTest::newRow("second line of junk") << good + "junk\r\n";
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("only a line end") << QByteArray("\r\n");
    static const char junk[] = "\x00\xff\x13,\x80\x81\r\n\x00garbage\xfe";
    QTest::newRow("binary junk") << QByteArray(junk, sizeof junk - 1);
    QTest::newRow("NUL inside a field") << QByteArray(good).replace("13,2", QByteArray("1\x00" "3,2", 5));
    QTest::newRow("long file") << QByteArray(100000, '7');
}

// A slot that cannot be read says so in its captions, cannot be loaded from
// the menu or the title, changes nothing, and leaves the other slots working.
void TestSaves::malformedSlot() {
    QFETCH(QByteArray, content);
    Harness h;
    h.writeSlot(1, kMidCaseMap);
    h.writeSlot(2, content);
    h.start();
    QCOMPARE(h.f->menuSAV[2]->text(), h.f->text("slot.unreadableMenu"));
    QCOMPARE(h.f->menuLOADn[2]->text(), h.f->text("slot.unreadableMenu"));
    QCOMPARE(TitleOf(*h.f).comLOAD2->caption(), QStringLiteral("セーブデータ２\r\n") + h.f->text("slot.unreadableTitle"));
    QVERIFY(h.f->menuSAV[1]->text().contains(QStringLiteral("1年目4月2")));
    QCOMPARE(h.f->menuSAV[3]->text(), h.f->text("slot.emptyMenu"));

    // From the title: the title screen stays, nothing is loaded.
    h.st().gHINTFLAG[7] = 1;
    const QString before = snapshot(h);
    h.dialogs.answers = {true, true};
    h.click(TitleOf(*h.f).comLOAD2);
    QCOMPARE(h.dialogs.informed.size(), 1);
    QCOMPARE(snapshot(h), before);
    QVERIFY(shown(h.f->picOP));

    // From the menu: no question is asked, the player is told, nothing changes.
    h.f->menuLOADn[2]->trigger();
    QVERIFY(h.dialogs.asked.isEmpty());
    QCOMPARE(h.dialogs.informed.size(), 2);
    QCOMPARE(snapshot(h), before);
    QVERIFY(!LoadSlot(*h.f, 2));
    QCOMPARE(snapshot(h), before);
    QCOMPARE(readAll(h.slotPath(2)), content);  // the file itself is left as it is

    // Slot 1 still loads, and saving over the broken slot repairs it.
    h.dialogs.answers = {true};
    h.f->menuLOADn[1]->trigger();
    QCOMPARE(h.st().gCASE, 2);
    QCOMPARE(h.st().gMODE, qint16(2));
    QCOMPARE(h.dialogs.informed.size(), 3);
    h.dialogs.answers = {true};
    h.f->menuSAV[2]->trigger();
    QCOMPARE(readAll(h.slotPath(2)), kMidCaseMap);
    QCOMPARE(h.f->menuSAV[2]->text(), h.f->menuSAV[1]->text());
}

void TestSaves::slotThatIsNotAFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("folder") << QStringLiteral("folder");
    QTest::newRow("link to a device") << QStringLiteral("device");
    QTest::newRow("named pipe") << QStringLiteral("pipe");
    QTest::newRow("dangling link") << QStringLiteral("dangling");
}

// Whatever stands at a slot's name, the title comes up and nothing waits on it.
void TestSaves::slotThatIsNotAFile() {
    QFETCH(QString, kind);
    Harness h;
    const QString slot = h.slotPath(2);
    QVERIFY(QFile::remove(slot));
    if (kind == QLatin1String("folder")) QVERIFY(QDir().mkdir(slot));
    else if (kind == QLatin1String("device")) QVERIFY(QFile::link(QStringLiteral("/dev/zero"), slot));
    else if (kind == QLatin1String("pipe")) QCOMPARE(::mkfifo(QFile::encodeName(slot).constData(), 0600), 0);
    else QVERIFY(QFile::link(h.workDir.filePath(QStringLiteral("nowhere/dat9.asf")), slot));
    h.start();
    QCOMPARE(h.f->menuLOADn[2]->text(), h.f->text("slot.unreadableMenu"));
    h.dialogs.answers = {true};
    h.f->menuLOADn[2]->trigger();
    QCOMPARE(h.dialogs.informed.size(), 1);
    QVERIFY(h.dialogs.asked.isEmpty());
    QCOMPARE(h.st().gMODE, qint16(1));
}

void TestSaves::oddRecordsLoadWithoutHarm_data() {
    QTest::addColumn<QByteArray>("line");
    const QByteArray hints = "255,255,255,255,255,255,255,255,255,255,255,255,255,255,255,255,";
    QTest::newRow("unknown case on the map") << hints + "32767,32767,32767,32767,32767,32767,32767,12,99,0,2,0\r\n";
    QTest::newRow("negative case on the deduction screen")
        << hints + "-32768,0,0,0,0,0,0,400,-5,-1,3,-3\r\n";
    QTest::newRow("episode 6 on the map") << hints + "0,0,0,0,0,0,0,70,6,7,2,1\r\n";
    QTest::newRow("ending case in the story") << hints + "0,0,0,0,0,0,0,32767,12,32767,1,0\r\n";
    QTest::newRow("slide case in mode 2") << hints + "0,0,0,0,0,0,0,12,14,0,2,0\r\n";
    QTest::newRow("unknown mode") << hints + "0,0,0,0,0,0,0,12,3,3,-32768,0\r\n";
    QTest::newRow("empty marker on the map") << hints + "0,0,0,0,0,0,0,12,20,0,2,0\r\n";
}

// A record that the reader accepts may still make little sense; loading it
// from the title or the menu and playing on must not break the game.
void TestSaves::oddRecordsLoadWithoutHarm() {
    QFETCH(QByteArray, line);
    Harness h;
    h.writeSlot(1, line);
    h.writeSlot(2, line);
    h.start();
    h.click(TitleOf(*h.f).comLOAD);
    auto playAround = [&h] {
        for (const QPoint p : {QPoint(400, 510), QPoint(100, 250), QPoint(700, 45), QPoint(700, 190), QPoint(700, 255),
                               QPoint(450, 150), QPoint(160, 360), QPoint(700, 420), QPoint(150, 400)}) {
            h.clickAt(p.x(), p.y());
            h.clock.advance(2000);
        }
        h.clock.advance(30000);
    };
    playAround();
    h.dialogs.answers = {true};
    h.f->menuLOADn[2]->trigger();
    playAround();
    RefreshSlotCaptions(*h.f);
    QVERIFY(h.dialogs.informed.isEmpty());
}

void TestSaves::failingWrite_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("slot is a folder") << QStringLiteral("folder");
    QTest::newRow("working directory read-only") << QStringLiteral("readonly-dir");
    QTest::newRow("slot file read-only") << QStringLiteral("readonly-file");
}

// A save that cannot be written tells the player, leaves the old slot whole
// and does not show the new game in the captions.
void TestSaves::failingWrite() {
    QFETCH(QString, how);
    Harness h;
    const QByteArray old = record({1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 20, 1, 1, 3, 0});
    h.writeSlot(2, old);
    const QString slot = h.slotPath(2);
    const QDir work(h.workDir.path());
    if (how == QLatin1String("folder")) {
        QVERIFY(QFile::remove(slot));
        QVERIFY(work.mkdir(QStringLiteral("dat2.asf")));
        QFile inside(slot + QStringLiteral("/keep.txt"));
        QVERIFY(inside.open(QIODevice::WriteOnly));
        inside.write("kept");
        inside.close();
    } else {
        if (geteuid() == 0) QSKIP("file permissions do not bind the superuser");
        const QString target = how == QLatin1String("readonly-dir") ? work.path() : slot;
        QVERIFY(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }
    h.start();
    const QString captionBefore = h.f->menuSAV[2]->text();
    const QStringList entriesBefore = work.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    midCase(h.st(), 2);
    h.dialogs.answers = {true};
    h.f->menuSAV[2]->trigger();
    QCOMPARE(h.dialogs.informed.size(), 1);
    QVERIFY(!SaveSlot(*h.f, 2));
    QCOMPARE(h.f->menuSAV[2]->text(), captionBefore);
    // No half-written file or temporary copy is left behind.
    QCOMPARE(work.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), entriesBefore);
    if (how == QLatin1String("folder")) {
        QVERIFY(QFileInfo(slot).isDir());
        QCOMPARE(readAll(slot + QStringLiteral("/keep.txt")), QByteArray("kept"));
        QCOMPARE(h.f->menuSAV[2]->text(), h.f->text("slot.unreadableMenu"));
    } else {
        QFile::setPermissions(how == QLatin1String("readonly-dir") ? work.path() : slot,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(readAll(slot), old);
    }
    // The other slots can still be written.
    h.dialogs.answers = {true};
    if (how == QLatin1String("folder")) {
        h.f->menuSAV[3]->trigger();
        QCOMPARE(readAll(h.slotPath(3)), kMidCaseMap);
        QCOMPARE(h.dialogs.informed.size(), 2);
    }
}

void TestSaves::reset_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes") << true;
    QTest::newRow("No") << false;
}

void TestSaves::reset() {
    QFETCH(bool, yes);
    Harness h;
    // A quick save and a game kept at the last close, offered on the title.
    const QString quick = QuickSaveFileIn(h.workDir.path());
    const QString kept = ResumeFileIn(h.workDir.path());
    writeFile(quick, "a quick save\r\n");
    writeFile(kept, "a kept game\r\n");
    h.start();
    ProgressKeeper& keeper = *static_cast<GameWindow&>(*h.f).keeper();
    QVERIFY(keeper.resumeOffered());
    for (int n : {1, 17, 46}) UnlockPicture(*h.f, n);
    h.writeSlot(1, kMidCaseMap);
    h.writeSlot(3, kMidCaseMap);
    QFile conf(h.appDir.filePath(QStringLiteral("conf.asf")));
    QVERIFY(conf.open(QIODevice::WriteOnly));
    conf.write("255\r\n");
    conf.close();
    RefreshSlotCaptions(*h.f);
    h.st().gHINTFLAG[3] = 1;
    h.st().gCASE = 4;

    h.dialogs.answers = {yes};
    h.click(TitleOf(*h.f).comSYOKIKA);
    QCOMPARE(h.dialogs.asked, QStringList{h.f->text("prompt.reset")});
    QVERIFY(h.dialogs.informed.isEmpty());
    QCOMPARE(readAll(h.slotPath(1)), yes ? kEmptyRecord : kMidCaseMap);
    QCOMPARE(readAll(h.slotPath(2)), kEmptyRecord);
    QCOMPARE(readAll(h.slotPath(3)), yes ? kEmptyRecord : kMidCaseMap);
    for (int n = 1; n <= 46; ++n) {
        const bool seen = !yes && (n == 1 || n == 17 || n == 46);
        QCOMPARE(readAll(h.appDir.filePath(QStringLiteral("cgs/%1.asf").arg(n))), QByteArray(seen ? "1\r\n" : "0\r\n"));
    }
    QCOMPARE(readAll(h.appDir.filePath(QStringLiteral("conf.asf"))), QByteArray("255\r\n"));
    // Every file that holds a game is gone, and nothing is offered to continue.
    QCOMPARE(QFileInfo::exists(quick), !yes);
    QCOMPARE(QFileInfo::exists(kept), !yes);
    QCOMPARE(keeper.resumeOffered(), !yes);
    QCOMPARE(shown(keeper.resumeLine()), !yes);
    // The running game is not touched; the title stays with fresh captions.
    QCOMPARE(h.st().gHINTFLAG[3], quint8(1));
    QCOMPARE(h.st().gCASE, 4);
    QVERIFY(shown(h.f->picOP));
    QCOMPARE(h.f->menuLOADn[1]->text(), yes ? h.f->text("slot.emptyMenu") : h.f->menuLOADn[3]->text());
    QCOMPARE(TitleOf(*h.f).comLOAD->caption(), yes ? QStringLiteral("セーブデータ１\r\n") + h.f->text("slot.emptyTitle")
                                          : TitleOf(*h.f).comLOAD->caption());
}

// A reset that cannot empty one slot still empties the rest and says so once.
void TestSaves::resetWithAnUnwritableSlot() {
    Harness h;
    h.writeSlot(1, kMidCaseMap);
    QVERIFY(QFile::remove(h.slotPath(3)));
    QVERIFY(QDir(h.workDir.path()).mkdir(QStringLiteral("dat3.asf")));
    h.start();
    UnlockPicture(*h.f, 9);
    h.dialogs.answers = {true};
    comSYOKIKA_Click(*h.f);
    QCOMPARE(h.dialogs.informed.size(), 1);
    QCOMPARE(readAll(h.slotPath(1)), kEmptyRecord);
    QCOMPARE(readAll(h.appDir.filePath(QStringLiteral("cgs/9.asf"))), QByteArray("0\r\n"));
    QVERIFY(QFileInfo(h.slotPath(3)).isDir());
    QCOMPARE(h.f->menuLOADn[3]->text(), h.f->text("slot.unreadableMenu"));
}

// Case 0 from the title: a week on the map, a save on the deduction screen, a
// fresh start, the load, one more week and the riddle answered right.
void TestSaves::playthroughWithASaveInTheMiddle() {
    Harness h;
    h.start();
    const GameState& s = h.st();
    h.click(TitleOf(*h.f).comSTART);
    QVERIFY(h.storyUntil([&s] { return s.gMODE == 2; }));
    playWeek(h, {2, 2, 2, 2, 2});
    QCOMPARE(s.gMODE, qint16(3));
    const quint8 found = s.gHINTCOUNT;
    QVERIFY(found > 0);
    const auto flags = s.gHINTFLAG;
    const auto visits = s.gVISIT;
    const int week = s.gWEEKNO;
    QVERIFY(h.f->menuEnabled(h.f->menuSAVE));
    h.dialogs.answers = {true};
    h.f->menuSAV[1]->trigger();

    // Back to the title and into a new game as far as its map.
    h.dialogs.answers = {true};
    h.f->menuTITLE->trigger();
    h.click(TitleOf(*h.f).comSTART);
    QVERIFY(h.storyUntil([&s] { return s.gMODE == 2; }));
    QCOMPARE(s.gHINTCOUNT, quint8(0));

    h.dialogs.answers = {true};
    QVERIFY(h.f->menuEnabled(h.f->menuLOAD));
    h.f->menuLOADn[1]->trigger();
    QCOMPARE(s.gMODE, qint16(3));
    QCOMPARE(s.gHINTCOUNT, found);
    QCOMPARE(s.gHINTFLAG, flags);
    QCOMPARE(s.gVISIT, visits);
    QCOMPARE(s.gWEEKNO, week);
    QVERIFY(shown(h.f->picSUIRI));
    QVERIFY(shown(DeductionOf(*h.f).comNEXT));

    // The saved visits count on: the third visit to the harbour finds its hint.
    h.click(DeductionOf(*h.f).comNEXT);
    QCOMPARE(s.gMODE, qint16(2));
    playWeek(h, {3, 3, 3, 3, 3});
    QCOMPARE(s.gHINTCOUNT, quint8(found + 1));
    for (int n = 1; n <= 15; ++n) QVERIFY(s.gHINTFLAG[n] >= flags[n]);

    h.solveRiddle(0);
    QCOMPARE(s.gMODE, qint16(5));
    QVERIFY(h.storyUntil([&s] { return s.gCASE == 1; }));
    QCOMPARE(s.gMODE, qint16(1));
}

void TestSaves::writeOnAFullDisk_data() {
    QTest::addColumn<QString>("write");
    QTest::newRow("save from the menu") << QStringLiteral("save");
    QTest::newRow("gallery flag") << QStringLiteral("flag");
    QTest::newRow("settings at close") << QStringLiteral("settings");
    QTest::newRow("data reset") << QStringLiteral("reset");
}

// A write that runs out of space on the way is reported, and every file keeps
// its old content to the byte; nothing is left behind.
void TestSaves::writeOnAFullDisk() {
    QFETCH(QString, write);
    Harness h;
    h.writeSlot(1, kMidCaseMap);
    h.start();
    for (int n : {3, 5, 46}) UnlockPicture(*h.f, n);
    QFile conf(h.appDir.filePath(QStringLiteral("conf.asf")));
    QVERIFY(conf.open(QIODevice::WriteOnly));
    conf.write("255\r\n");
    conf.close();
    midCase(h.st(), 3);
    h.st().gCASE = 4;
    const QMap<QString, QByteArray> before = filesOf(h);

    const int status = InChild(1, [&h, &write] {
        if (write == QLatin1String("save")) {
            h.dialogs.answers = {true};
            h.f->menuSAV[1]->trigger();
        } else if (write == QLatin1String("flag")) {
            UnlockPicture(*h.f, 7);
        } else if (write == QLatin1String("settings")) {
            h.f->menuBGM->trigger();  // music off: 0 would replace 255
            h.f->close();
        } else {
            h.dialogs.answers = {true};
            h.click(TitleOf(*h.f).comSYOKIKA);
        }
        // At a close the player's settings file fails too, with a box of its own.
        return h.dialogs.informed.size() == (write == QLatin1String("settings") ? 2 : 1);
    });
    QVERIFY2(status == 0, "the player is told once of each write that failed");
    QCOMPARE(filesOf(h), before);
}

void TestSaves::failedFsyncKeepsTheOldFile_data() {
    QTest::addColumn<QString>("write");
    QTest::addColumn<int>("boxes");
    QTest::newRow("save from the menu") << QStringLiteral("save") << 1;
    QTest::newRow("quick save") << QStringLiteral("quick") << 1;
    // The game kept for the next start, the player's settings and conf.asf.
    QTest::newRow("close") << QStringLiteral("close") << 3;
}

// A write whose data fails on its way to the disk (fsync fails, every write
// before it worked) is a failed write: the player is told, and the slot, the
// quick save, the game kept for the next start, the player's settings and
// conf.asf keep their old content to the byte.
void TestSaves::failedFsyncKeepsTheOldFile() {
    QFETCH(QString, write);
    QFETCH(int, boxes);
    Harness h;
    h.writeSlot(1, kMidCaseMap);
    writeFile(h.services->userSettings, "[audio]\nvolume=70\n");
    writeFile(QuickSaveFileIn(h.workDir.path()), "an older quick save\r\n");
    writeFile(h.appDir.filePath(QStringLiteral("conf.asf")), "255\r\n");
    h.start();
    toFirstLine(h);
    const QMap<QString, QByteArray> before = filesOf(h);
    const QByteArray settings = readAll(h.services->userSettings);
    const int status = InChild(RLIM_INFINITY, [&h, &write, boxes] {
        failFsync = true;
        h.dialogs.answers = {true};
        if (write == QLatin1String("save")) {
            h.f->menuSAV[1]->trigger();
        } else if (write == QLatin1String("quick")) {
            QTest::keyClick(h.f->comforts->host(), Qt::Key_F5);
        } else {
            comforts(h).actionVolume(40)->trigger();
            h.f->menuBGM->trigger();  // music off: conf.asf would change
            h.f->close();
        }
        return h.dialogs.informed.size() == boxes;
    });
    QVERIFY2(status == 0, "the player is told of each write that failed");
    QCOMPARE(filesOf(h), before);
    QCOMPARE(readAll(h.services->userSettings), settings);
}

void TestSaves::countersStopAtTheirLimits_data() {
    QTest::addColumn<int>("field");  // of the slot record, set to its limit on the map
    QTest::addColumn<bool>("verdict");  // played on to the next case, else one week
    QTest::newRow("hints found") << 1 << false;
    QTest::newRow("visits") << 18 << false;
    QTest::newRow("weeks") << 24 << false;
    QTest::newRow("episodes") << 26 << true;
}

// A counter at the limit that the slot reader accepts stays there however
// play goes on: nothing wraps round, and the game saved then reads back.
void TestSaves::countersStopAtTheirLimits() {
    QFETCH(int, field);
    QFETCH(bool, verdict);
    Harness h;
    h.start();
    h.click(TitleOf(*h.f).comSTART);
    QVERIFY(h.storyUntil([&h] { return h.st().gMODE == Mode::Map; }));
    const qint64 limit = field == 1 ? CountLimit::Byte : CountLimit::Short;
    SlotRecord r = SlotRecord::fromState(h.st());
    r.field[field] = limit;
    r.toState(h.st());
    EnterInvestigationMap(*h.f);
    playWeek(h, {2, 2, 2, 2, 2});  // the second visit to the station finds a hint
    if (verdict) {
        h.solveRiddle(0);
        QVERIFY(h.storyUntil([&h] { return h.st().gCASE == 1; }));
    }
    QCOMPARE(SlotRecord::fromState(h.st()).field[field], limit);
    h.dialogs.answers = {true};
    h.f->menuSAV[2]->trigger();
    const SlotFile saved = ReadSlotFile(h.slotPath(2));
    QCOMPARE(int(saved.status), int(SlotFile::Status::Ok));
    QCOMPARE(saved.record.field[field], limit);
}

void TestSaves::slotLinkedToSomethingElse_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("written");
    QTest::newRow("named pipe") << QStringLiteral("pipe") << false;
    QTest::newRow("link to a link to a named pipe") << QStringLiteral("pipe via link") << false;
    QTest::newRow("folder") << QStringLiteral("folder") << false;
    QTest::newRow("regular file") << QStringLiteral("file") << true;
}

// A slot that is a link is saved through it only when it leads to a regular
// file; anything else is refused like any failed write and stays as it is.
void TestSaves::slotLinkedToSomethingElse() {
    QFETCH(QString, target);
    QFETCH(bool, written);
    Harness h;
    const QDir elsewhere(h.appDir.path());
    const QString thing = elsewhere.filePath(QStringLiteral("thing"));
    if (target.startsWith(QLatin1String("pipe"))) QCOMPARE(::mkfifo(QFile::encodeName(thing).constData(), 0600), 0);
    else if (target == QLatin1String("folder")) QVERIFY(elsewhere.mkdir(QStringLiteral("thing")));
    else {
        QFile file(thing);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kEmptyRecord);
    }
    QVERIFY(QFile::remove(h.slotPath(2)));
    if (target == QLatin1String("pipe via link")) {
        const QString hop = elsewhere.filePath(QStringLiteral("hop"));
        QVERIFY(QFile::link(thing, hop));
        QVERIFY(QFile::link(hop, h.slotPath(2)));
    } else {
        QVERIFY(QFile::link(thing, h.slotPath(2)));
    }
    h.start();
    midCase(h.st(), 2);
    h.dialogs.answers = {true};
    h.f->menuSAV[2]->trigger();
    QCOMPARE(h.dialogs.informed, written ? QStringList() : QStringList{h.f->text("save.writeFailed").arg(QChar(0xFF12))});
    QVERIFY(QFileInfo(h.slotPath(2)).isSymLink());
    if (target.startsWith(QLatin1String("pipe"))) QVERIFY(isPipe(thing));
    else if (target == QLatin1String("folder")) QVERIFY(QFileInfo(thing).isDir());
    else QCOMPARE(readAll(thing), kMidCaseMap);
}

// An interrupted write can leave its temporary file beside the target (the
// target's name, a dot and six letters). The next start removes such files
// beside the slots, the flags and the settings, and nothing else.
void TestSaves::interruptedWritesAreClearedAtStartUp() {
    Harness h;
    const QDir work(h.workDir.path());
    const QDir cgs(h.appDir.filePath(QStringLiteral("cgs")));
    auto touch = [](const QString& path) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) file.write("x");
    };
    const QStringList stale{work.filePath(QStringLiteral("dat1.asf.AbCdEf")), work.filePath(QStringLiteral("dat3.asf.zzzzzz")),
                            cgs.filePath(QStringLiteral("5.asf.QwErTy")), cgs.filePath(QStringLiteral("46.asf.aaaaaa")),
                            h.appDir.filePath(QStringLiteral("conf.asf.xYzXyZ"))};
    const QStringList kept{work.filePath(QStringLiteral("dat1.asf.bak")), work.filePath(QStringLiteral("dat1.asf.AbCdE")),
                           work.filePath(QStringLiteral("dat1.asf.AbCdEfG")), work.filePath(QStringLiteral("dat1.asf.ab-def")),
                           work.filePath(QStringLiteral("dat4.asf.abcdef")), work.filePath(QStringLiteral("notes.txt")),
                           cgs.filePath(QStringLiteral("47.asf.abcdef")), cgs.filePath(QStringLiteral("5.asf")),
                           h.appDir.filePath(QStringLiteral("conf.asf"))};
    for (const QString& path : stale + kept) touch(path);
    QVERIFY(work.mkdir(QStringLiteral("dat2.asf.folder")));

    h.start();
    for (const QString& path : stale) QVERIFY2(!QFileInfo::exists(path), qPrintable(path));
    for (const QString& path : kept) QVERIFY2(QFileInfo::exists(path), qPrintable(path));
    QVERIFY(QFileInfo(work.filePath(QStringLiteral("dat2.asf.folder"))).isDir());
}

// With the records in a folder of their own (an installed game, or
// --game-folder), the temporaries of conf.asf are looked for there; those of
// the player's settings file beside it.
void TestSaves::interruptedWritesBesideTheRecordsAndSettings() {
    Harness h;
    QTemporaryDir records;
    h.services->recordsPath = records.path();
    const QString settings = h.services->userSettings;
    const QStringList stale{records.filePath(QStringLiteral("conf.asf.AbCdEf")), settings + QStringLiteral(".QwErTy")};
    const QStringList kept{records.filePath(QStringLiteral("conf.asf")), settings + QStringLiteral(".bak"),
                           settings + QStringLiteral(".AbCdEfG")};
    for (const QString& path : stale + kept) writeFile(path, "x");
    h.start();
    for (const QString& path : stale) QVERIFY2(!QFileInfo::exists(path), qPrintable(path));
    for (const QString& path : kept) QVERIFY2(QFileInfo::exists(path), qPrintable(path));
}

void TestSaves::writePastTheFileSizeLimit_data() {
    QTest::addColumn<QString>("write");
    QTest::newRow("save from the menu") << QStringLiteral("save");
    QTest::newRow("settings at close") << QStringLiteral("settings");
}

// Past a file size limit (ulimit -f) a write fails like any other: the game is
// not ended by the signal, the player is told, and the old file stays whole.
// The settings file of 12 KB meets a limit of 8 KB, as on a nearly full disk.
void TestSaves::writePastTheFileSizeLimit() {
    QFETCH(QString, write);
    Harness h;
    h.writeSlot(1, kMidCaseMap);
    const QString settings = h.services->userSettings;
    writeFile(settings, largeSettings());
    h.start();
    const QByteArray slotBefore = readAll(h.slotPath(1));
    midCase(h.st(), 3);
    h.st().gCASE = 4;
    const int status = InChild(
        write == QLatin1String("save") ? 16 : 8192,
        [&h, &write] {
            if (write == QLatin1String("save")) {
                h.dialogs.answers = {true};
                h.f->menuSAV[1]->trigger();
                return h.dialogs.informed.size() == 1;
            }
            comforts(h).actionVolume(40)->trigger();
            h.f->close();
            return h.dialogs.informed.size() == 1 && h.dialogs.informed.first().contains(QStringLiteral("settings.ini"));
        },
        false);
    QCOMPARE(status, 0);
    QCOMPARE(readAll(h.slotPath(1)), slotBefore);
    QCOMPARE(readAll(settings), largeSettings());
    QCOMPARE(QDir(QFileInfo(settings).path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// The settings file on a real file system that runs out of room: 4 KB left
// for a new copy of 12 KB. The old file stays whole and the player is told.
void TestSaves::settingsOnAFullDisk() {
    Harness h;
    QTemporaryDir disk;
    if (::mount("tmpfs", QFile::encodeName(disk.path()).constData(), "tmpfs", 0, "size=32k") != 0)
        QSKIP("mounting a small file system is not permitted here");
    const auto unmount = qScopeGuard([&disk] { ::umount2(QFile::encodeName(disk.path()).constData(), MNT_DETACH); });
    const QString settings = disk.filePath(QStringLiteral("settings.ini"));
    writeFile(settings, largeSettings());
    writeFile(disk.filePath(QStringLiteral("filler")), QByteArray(16 * 1024, 'x'));
    QCOMPARE(readAll(settings), largeSettings());
    h.services->userSettings = settings;
    h.start();
    comforts(h).actionVolume(40)->trigger();
    h.f->close();
    QCOMPARE(h.dialogs.informed.size(), 1);
    QVERIFY(h.dialogs.informed.first().contains(QStringLiteral("settings.ini")));
    QCOMPARE(readAll(settings), largeSettings());
    QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

void TestSaves::somethingElseInPlaceOfAFile_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("thing");
    for (const char* file : {"slot", "flag", "settings", "picture"})
        for (const char* thing : {"pipe", "device", "folder", "link to a pipe", "link to a device"})
            QTest::addRow("%s: %s", file, thing) << QString::fromLatin1(file) << QString::fromLatin1(thing);
}

// A pipe, a device node or a folder where a slot, a flag, the settings file or
// a picture (the message frame, drawn at the start) should be, or a link to
// one: the game starts at once (nothing waits on a pipe), saves, unlocks,
// closes, and the thing is still what it was.
void TestSaves::somethingElseInPlaceOfAFile() {
    QFETCH(QString, file);
    QFETCH(QString, thing);
    Harness h;
    if (file == QLatin1String("picture")) {
        // The pictures one by one, so that one of them can be something else.
        const QDir data(h.appDir.filePath(QStringLiteral("data")));
        const QDir built(data.canonicalPath());
        QVERIFY(QFile::remove(data.path()));
        QVERIFY(data.mkpath(QStringLiteral(".")));
        for (const QString& name : built.entryList(QDir::Files))
            QVERIFY(QFile::link(built.filePath(name), data.filePath(name)));
    }
    const QString path = file == QLatin1String("slot")      ? h.slotPath(2)
                         : file == QLatin1String("flag")    ? h.appDir.filePath(QStringLiteral("cgs/5.asf"))
                         : file == QLatin1String("picture") ? h.appDir.filePath(QStringLiteral("data/8006.asf"))
                                                            : h.services->userSettings;
    QFile::remove(path);
    const bool linked = thing.startsWith(QLatin1String("link"));
    const QString made = linked ? h.appDir.filePath(QStringLiteral("thing")) : path;
    const QByteArray name = QFile::encodeName(made);
    if (thing.endsWith(QLatin1String("pipe"))) {
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
    } else if (thing.endsWith(QLatin1String("device"))) {
        // A node of our own, the same device as /dev/null.
        if (::mknod(name.constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
            QSKIP("making a device node is not permitted here");
    } else {
        QVERIFY(QDir().mkdir(made));
    }
    if (linked) QVERIFY(QFile::link(made, path));

    const int status = InChild(RLIM_INFINITY, [&h] {
        h.start();
        QCoreApplication::processEvents();
        midCase(h.st(), 2);
        h.dialogs.answers = {true};
        h.f->menuSAV[2]->trigger();
        UnlockPicture(*h.f, 5);
        comforts(h).actionVolume(40)->trigger();
        h.f->close();
        return true;
    });
    QVERIFY2(status == 0, qPrintable(QStringLiteral("the child ended with %1").arg(status)));
    if (linked) QVERIFY(QFileInfo(path).isSymLink());
    if (thing.endsWith(QLatin1String("pipe"))) QVERIFY(isPipe(made));
    else if (thing.endsWith(QLatin1String("device"))) QVERIFY(isCharDevice(made));
    else QVERIFY(QFileInfo(made).isDir());
}

// A settings file that is a link to a regular file is written through the
// link: the file it leads to gets the new settings, the link stays.
void TestSaves::settingsLinkedToARegularFile() {
    Harness h;
    const QString target = h.appDir.filePath(QStringLiteral("my-settings.ini"));
    writeFile(target, "[audio]\nvolume=70\n");
    QVERIFY(QFile::link(target, h.services->userSettings));
    h.start();
    QCOMPARE(comforts(h).volume(), 70);
    comforts(h).actionVolume(30)->trigger();
    h.f->close();
    QVERIFY(h.dialogs.informed.isEmpty());
    QVERIFY(QFileInfo(h.services->userSettings).isSymLink());
    QVERIFY(readAll(target).contains("volume=30"));
}

QTEST_MAIN(TestSaves)
#include "tst_saves.moc"
