// Where the game reads its pictures and music and where it writes: the build
// layout, the installed layout with the player's own game folder, and a game
// folder chosen on the command line.
#include "Harness.h"
#include "launch/GameFolders.h"
#include "launch/Launch.h"
#include "persistence/Progress.h"
#include "persistence/Saves.h"
#include "title/SlotCommands.h"
#include "persistence/SlotRecord.h"
#include "platform/Widgets.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Every file below dir with its content, to see that nothing was written there.
QMap<QString, QByteArray> snapshot(const QString& dir) {
    QMap<QString, QByteArray> files;
    QDirIterator it(dir, QDir::Files | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(dir).relativeFilePath(path), readAll(path));
    }
    return files;
}

} // namespace

class TestFolders : public QObject {
    Q_OBJECT
private slots:
    void layouts_data();
    void layouts();
    void firstStartFillsTheGameFolder();
    void preparingKeepsWhatThePlayerHas();
    void preparingLeavesWhatIsNotAFile();
    void aFolderThatCannotBeMadeIsReported();
    void missingPicturesAndMusicEndTheStart();
    void anInstalledGameWritesOnlyInItsOwnFolder();
};

// A tree with a program folder root/games and, where the row says so, data/
// and parts/ beside the program or in root/share/games/oxtquandrel. Expected
// folders name their place: PROG, SHARE, WORK, USER, CHOSEN.
void TestFolders::layouts_data() {
    QTest::addColumn<bool>("dataBeside");
    QTest::addColumn<bool>("dataInstalled");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<bool>("dataFound");
    QTest::addColumn<QString>("appPath");
    QTest::addColumn<QString>("recordsPath");
    QTest::addColumn<QString>("slotsPath");

    const QString none;
    QTest::newRow("build") << true << false << none << false << true << "PROG" << "PROG" << "WORK";
    QTest::newRow("installed") << false << true << none << true << true << "SHARE" << "USER" << "USER";
    QTest::newRow("a build wins over an installed copy") << true << true << none << false << true << "PROG" << "PROG" << "WORK";
    QTest::newRow("neither: as a build") << false << false << none << false << false << "PROG" << "PROG" << "WORK";
    QTest::newRow("build, folder chosen") << true << false << "CHOSEN" << false << true << "PROG" << "CHOSEN" << "CHOSEN";
    QTest::newRow("installed, folder chosen") << false << true << "CHOSEN" << true << true << "SHARE" << "CHOSEN" << "CHOSEN";
    QTest::newRow("installed, relative folder") << false << true << "mine/../saves" << true << true << "SHARE" << "WORK/saves" << "WORK/saves";
}

void TestFolders::layouts() {
    QFETCH(bool, dataBeside);
    QFETCH(bool, dataInstalled);
    QFETCH(QString, chosen);
    QTemporaryDir root;
    const QDir r(root.path());
    const QMap<QString, QString> place{{"PROG", r.filePath("games")},
                                       {"SHARE", r.filePath("share/games/oxtquandrel")},
                                       {"WORK", r.filePath("home/player")},
                                       {"USER", r.filePath("home/player/.local/share/oxtquandrel")},
                                       {"CHOSEN", r.filePath("stick/oxt")}};
    auto expand = [&place](QString s) {
        for (auto it = place.begin(); it != place.end(); ++it) s.replace(it.key(), it.value());
        return s;
    };
    for (const char* d : {"games", "home/player"}) QVERIFY(r.mkpath(d));
    for (const char* sub : {"data", "parts"}) {
        if (dataBeside) QVERIFY(r.mkpath(QStringLiteral("games/") + sub));
        if (dataInstalled) QVERIFY(r.mkpath(QStringLiteral("share/games/oxtquandrel/") + sub));
    }

    const GameFolders g = FindGameFolders({place["PROG"], place["WORK"], QStringLiteral("../share/games/oxtquandrel"),
                                           place["USER"], expand(chosen)});
    QTEST(g.installed, "installed");
    QTEST(g.dataFound, "dataFound");
    QCOMPARE(g.ownFolder, g.installed || !chosen.isEmpty());
    QFETCH(QString, appPath);
    QFETCH(QString, recordsPath);
    QFETCH(QString, slotsPath);
    QCOMPARE(g.appPath, expand(appPath));
    QCOMPARE(g.recordsPath, expand(recordsPath));
    QCOMPARE(g.slotsPath, expand(slotsPath));
}

void TestFolders::firstStartFillsTheGameFolder() {
    QTemporaryDir home;
    const QString folder = QDir(home.path()).filePath(QStringLiteral(".local/share/oxtquandrel"));
    QString problem;
    QVERIFY2(PrepareGameFolder(folder, &problem), qPrintable(problem));
    const QMap<QString, QByteArray> files = snapshot(folder);
    QCOMPARE(files.size(), 3 + 46);
    for (int n = 1; n <= 3; ++n)
        QCOMPARE(files.value(QStringLiteral("dat%1.asf").arg(n)), SlotRecord::empty().toText());
    for (int n = 1; n <= 46; ++n) QCOMPARE(files.value(QStringLiteral("cgs/%1.asf").arg(n)), QByteArray("0\r\n"));
}

void TestFolders::preparingKeepsWhatThePlayerHas() {
    QTemporaryDir folder;
    const QDir d(folder.path());
    const QByteArray saved("3,1,0,1,0,0,0,0,0,0,0,0,0,0,0,0,2,0,1,0,0,0,0,13,2,3,2,0\r\n");
    writeFile(d.filePath(QStringLiteral("dat2.asf")), saved);
    writeFile(d.filePath(QStringLiteral("cgs/7.asf")), "1\r\n");
    writeFile(d.filePath(QStringLiteral("conf.asf")), "0\r\n");
    QString problem;
    QVERIFY2(PrepareGameFolder(folder.path(), &problem), qPrintable(problem));
    QVERIFY2(PrepareGameFolder(folder.path(), &problem), qPrintable(problem));
    QCOMPARE(readAll(d.filePath(QStringLiteral("dat2.asf"))), saved);
    QCOMPARE(readAll(d.filePath(QStringLiteral("dat1.asf"))), SlotRecord::empty().toText());
    QCOMPARE(readAll(d.filePath(QStringLiteral("cgs/7.asf"))), QByteArray("1\r\n"));
    QCOMPARE(readAll(d.filePath(QStringLiteral("cgs/8.asf"))), QByteArray("0\r\n"));
    QCOMPARE(readAll(d.filePath(QStringLiteral("conf.asf"))), QByteArray("0\r\n"));
}

// A link to nothing or a pipe where a slot should be is the player's, as a
// folder is: the folder is prepared around it, the game starts, and the slot
// is refused when it is read.
void TestFolders::preparingLeavesWhatIsNotAFile() {
    QTemporaryDir folder;
    const QDir d(folder.path());
    QVERIFY(QFile::link(d.filePath(QStringLiteral("nowhere/dat9.asf")), d.filePath(QStringLiteral("dat1.asf"))));
    QCOMPARE(::mkfifo(QFile::encodeName(d.filePath(QStringLiteral("dat3.asf"))).constData(), 0600), 0);
    QString problem;
    QVERIFY2(PrepareGameFolder(folder.path(), &problem), qPrintable(problem));
    QVERIFY(QFileInfo(d.filePath(QStringLiteral("dat1.asf"))).isSymLink());
    QVERIFY(!QFileInfo::exists(d.filePath(QStringLiteral("dat1.asf"))));
    QCOMPARE(readAll(d.filePath(QStringLiteral("dat2.asf"))), SlotRecord::empty().toText());
    for (int n : {1, 3}) QCOMPARE(int(ReadSlotFile(SlotFileIn(folder.path(), n)).status), int(SlotFile::Status::Unreadable));
}

// A plain file where the folder should be: no write can succeed, whoever runs the test.
void TestFolders::aFolderThatCannotBeMadeIsReported() {
    QTemporaryDir root;
    const QString blocker = QDir(root.path()).filePath(QStringLiteral("oxtquandrel"));
    writeFile(blocker, "not a folder");
    QString problem;
    QVERIFY(!PrepareGameFolder(blocker, &problem));
    QVERIFY2(problem.contains(QDir::toNativeSeparators(blocker)), qPrintable(problem));
    QVERIFY2(problem.contains(QStringLiteral("作れませんでした")), qPrintable(problem));  // told in Japanese
    QCOMPARE(readAll(blocker), QByteArray("not a folder"));
}

// Without data/ and parts/ (beside this test program there are none) the
// start ends with a box that names the folders, before anything is written.
void TestFolders::missingPicturesAndMusicEndTheStart() {
    ScriptedDialogs dialogs;
    GameFolders folders;
    QVERIFY(!ChooseGameFolders(LaunchOptions{}, &folders, dialogs));
    QCOMPARE(dialogs.informed.size(), 1);
    const QDir program(QCoreApplication::applicationDirPath());
    for (const char* name : {"data", "parts"})
        QVERIFY2(dialogs.informed.first().contains(QDir::toNativeSeparators(program.filePath(QLatin1String(name)))),
                 qPrintable(dialogs.informed.first()));
}

// The game reads pictures from its (read-only) installed data and puts slots,
// gallery flags and conf.asf into the player's folder, never beside the data.
void TestFolders::anInstalledGameWritesOnlyInItsOwnFolder() {
    Harness h;
    QTemporaryDir user;
    QString problem;
    QVERIFY2(PrepareGameFolder(user.path(), &problem), qPrintable(problem));
    h.services->workDir = user.path();
    h.services->recordsPath = user.path();
    const QMap<QString, QByteArray> data = snapshot(h.appDir.path());
    const QMap<QString, QByteArray> work = snapshot(h.workDir.path());
    h.start();
    QVERIFY(!h.f->imgMSSG[0]->picture().isNull());  // pictures still come from the data folder

    h.dialogs.answers = {true};
    h.f->menuSAV[2]->trigger();
    UnlockPicture(*h.f, 12);
    QCOMPARE(ReadPictureFlag(*h.f, 12), 1);
    QVERIFY(h.f->close());

    const QDir u(user.path());
    QCOMPARE(readAll(u.filePath(QStringLiteral("dat2.asf"))), SlotRecord::fromState(h.st()).toText());
    QCOMPARE(readAll(u.filePath(QStringLiteral("cgs/12.asf"))), QByteArray("1\r\n"));
    QCOMPARE(readAll(u.filePath(QStringLiteral("conf.asf"))), QByteArray("255\r\n"));
    QCOMPARE(snapshot(h.appDir.path()), data);
    QCOMPARE(snapshot(h.workDir.path()), work);
    QVERIFY(h.dialogs.informed.isEmpty());
}

QTEST_MAIN(TestFolders)
#include "tst_folders.moc"
