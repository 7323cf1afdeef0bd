// The built program as a player's desktop starts and ends it: one copy at a
// time on a game folder, and a signal to end (a shutdown or `kill`, Ctrl+C,
// a closed terminal) closes it as its window's close does.
#include "Fakes.h"
#include "launch/Launch.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <functional>

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The built game, started offscreen on a game folder, with a settings folder
// of its own.
class Game {
public:
    Game(const QTemporaryDir& folder, const QTemporaryDir& config, const QStringList& more = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral(OXT_PROGRAM), QStringList{QStringLiteral("--game-folder"), folder.path()} + more);
    }
    ~Game() {
        if (process.state() == QProcess::NotRunning) return;
        process.kill();
        process.waitForFinished();
    }
    bool ended() { return process.waitForFinished(60000); }
    QProcess process;
};

// A real process runs on real time: waited for, a minute at most.
bool waitFor(const std::function<bool()>& done) {
    const QDeadlineTimer deadline(60000);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QThread::msleep(20);
    }
    return true;
}

QString lockIn(const QTemporaryDir& folder) { return QDir(folder.path()).filePath(QStringLiteral("oxtquandrel.lock")); }

} // namespace

class TestProcess : public QObject {
    Q_OBJECT
private slots:
    void aSecondCopyOnTheSameFolderEnds();
    void signalsToEndCloseTheWindow_data();
    void signalsToEndCloseTheWindow();
};

// While one copy runs on a folder, another is told in a box that the game is
// already running and ends without writing anything there.
void TestProcess::aSecondCopyOnTheSameFolderEnds() {
    QTemporaryDir folder, config;
    Game first(folder, config);
    QVERIFY(waitFor([&] { return QFileInfo::exists(lockIn(folder)); }));

    ScriptedDialogs dialogs;
    GameFolders folders;
    folders.slotsPath = folder.path();
    std::unique_ptr<QLockFile> lock;
    QVERIFY(!ClaimGameFolder(LaunchOptions{}, folders, dialogs, &lock));
    QCOMPARE(dialogs.informed.size(), 1);
    QVERIFY2(dialogs.informed.first().contains(QStringLiteral("もう起動しています")), qPrintable(dialogs.informed.first()));
    QVERIFY(!lock);

    const QString slot = QDir(folder.path()).filePath(QStringLiteral("dat2.asf"));
    const QByteArray before = readAll(slot);
    Game second(folder, config, {QStringLiteral("--smoke-save"), QStringLiteral("2")});
    QVERIFY(second.ended());
    QCOMPARE(second.process.exitCode(), 1);
    QVERIFY(QString::fromUtf8(second.process.readAll()).contains(QStringLiteral("もう起動しています")));
    QCOMPARE(readAll(slot), before);

    // Once the first has ended, the folder is free again.
    ::kill(pid_t(first.process.processId()), SIGTERM);
    QVERIFY(first.ended());
    QVERIFY(!QFileInfo::exists(lockIn(folder)));
    QVERIFY(ClaimGameFolder(LaunchOptions{}, folders, dialogs, &lock));
    QVERIFY(lock);
}

void TestProcess::signalsToEndCloseTheWindow_data() {
    QTest::addColumn<int>("number");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

// The signal ends the program as the window's close does: conf.asf and the
// player's settings written, the folder free again, exit status 0.
void TestProcess::signalsToEndCloseTheWindow() {
    QFETCH(int, number);
    QTemporaryDir folder, config;
    Game game(folder, config);
    QVERIFY(waitFor([&] { return QFileInfo::exists(lockIn(folder)); }));
    ::kill(pid_t(game.process.processId()), number);
    QVERIFY(game.ended());
    QCOMPARE(game.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(game.process.exitCode(), 0);
    QCOMPARE(readAll(QDir(folder.path()).filePath(QStringLiteral("conf.asf"))), QByteArray("255\r\n"));
    QVERIFY(QFileInfo::exists(QDir(config.path()).filePath(QStringLiteral("oxtquandrel/settings.ini"))));
    QVERIFY(!QFileInfo::exists(lockIn(folder)));
}

QTEST_MAIN(TestProcess)
#include "tst_process.moc"
