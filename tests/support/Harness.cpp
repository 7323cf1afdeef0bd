/*
 * Builds the headless game for tests. It makes a private program folder linked to the built data
 * and parts, with fresh cgs flag files and three slot files. It also builds the Services bundle
 * that wires in the fakes. start then creates the window and runs Form_Load as the program does.
 * GameContent loads the bundled content once and aborts on any error. InChild runs a test body in
 * a forked child under a file-size limit.
 */
#include "Harness.h"

#include "content/CaseBook.h"
#include "deduction/Deduction.h"
#include "deduction/Riddle.h"
#include "platform/Widgets.h"
#include "shell/Fonts.h"
#include "window/GameWindow.h"
#include "window/Startup.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

const Content& GameContent() {
    // A function-local static filled by the lambda: loaded at the first call only, once per
    // process.
    static const Content content = [] {
        QStringList errors;
        Content c = Content::load(QStringLiteral(":/content"), &errors);
        if (!errors.isEmpty()) qFatal("content: %s", qPrintable(errors.join(QLatin1Char('\n'))));
        return c;
    }();
    return content;
}

int InChild(rlim_t limit, const std::function<bool()>& what, bool ignoreLimitSignal) {
    const pid_t pid = fork();
    if (pid == 0) {
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
        // child.
        if (ignoreLimitSignal) std::signal(SIGXFSZ, SIG_IGN);
        const rlimit size{limit, limit};
        setrlimit(RLIMIT_FSIZE, &size);
        // A hung child is ended by SIGALRM, which the parent reports as 128 plus that signal.
        alarm(60);
        // _exit leaves the copied static destructors and atexit handlers unrun in the child.
        _exit(what() ? 0 : 1);
    }
    int status = 0;
    // -1 when fork or waitpid fails.
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

Harness::Harness(PictureFiles pictureFiles) {
    if (pictureFiles == PictureFiles::Decoded) {
        pictures = std::make_unique<FilePictures>();
    } else {
        pictures = std::make_unique<BlankPictures>();
    }
    InstallFontSubstitutes();
    const QDir game(QStringLiteral(OXT_GAME_DIR));
    QDir app(appDir.path());
    // Links, not copies, so each harness shares the built data and parts.
    QFile::link(game.filePath(QStringLiteral("data")), app.filePath(QStringLiteral("data")));
    QFile::link(game.filePath(QStringLiteral("parts")), app.filePath(QStringLiteral("parts")));
    app.mkdir(QStringLiteral("cgs"));
    for (int n = 1; n <= 46; ++n) {
        QFile flag(app.filePath(QStringLiteral("cgs/%1.asf").arg(n)));
        if (flag.open(QIODevice::WriteOnly)) flag.write("0\r\n");
    }
    for (int n = 1; n <= 3; ++n) writeSlot(n, "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,12,20,0,1,0\r\n");
    services = std::make_unique<Services>(
        Services{clock, dialogs, sound, random, *pictures, speech, appDir.path(), workDir.path(), {}, {},
                 QDir(userDir.path()).filePath(QStringLiteral("settings.ini"))});
}

Harness::~Harness() = default;

void Harness::start() {
    // Each start builds a new window on the same services and folders, so a start after f.reset
    // sees the slots and settings the first window left.
    f = std::make_unique<GameWindow>(*services, GameContent());
    Form_Load(*f);
    f->show();
}

QWidget* Harness::widgetAt(int x, int y) const { return f->scene->childAt(x, y); }

void Harness::clickAt(int x, int y, Qt::MouseButton button) {
    QWidget* w = widgetAt(x, y);
    // A point over no widget drops the click.
    if (!w) return;
    // childAt works in scene coordinates; the click needs the widget's own.
    const QPoint local = w->mapFrom(f->scene, QPoint(x, y));
    QTest::mouseClick(w, button, {}, local);
}

void Harness::click(QWidget* w, Qt::MouseButton button) {
    QTest::mouseClick(w, button, {}, w->rect().center());
}

QString Harness::slotPath(int n) const { return QDir(workDir.path()).filePath(QStringLiteral("dat%1.asf").arg(n)); }

void Harness::writeSlot(int n, const QByteArray& text) {
    QFile file(slotPath(n));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(text);
}

void Harness::solveRiddle(int caseIndex) {
    click(DeductionOf(*f).comSUIRI);
    QVERIFY(shown(f->picRIDDLE));
    const CaseData& c = *GameContent().cases.find(caseIndex);
    // The first accepted answer of each question is clicked; answers count from 1 and labels from
    // 0.
    for (const QList<int>& accepted : c.key) click(RiddleOf(*f).lblANS[accepted.first() - 1]);
    click(RiddleOf(*f).lblANS[0]);  // confirm the answers
}
