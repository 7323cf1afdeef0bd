// What the player sees, measured with the real fonts and the generated
// pictures: every case's briefing and full hint list on the notebook page, the
// riddle's texts clear of the panel's frames, empty answers, the long dash,
// and the message boxes' language and colours.
#include "Harness.h"

#include "deduction/Deduction.h"
#include "deduction/NotebookPage.h"
#include "deduction/Riddle.h"
#include "platform/Dialogs.h"
#include "platform/Widgets.h"
#include "scenario/ScriptRunner.h"

#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QtMath>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

const CaseData& caseData(int index) { return *GameContent().cases.find(index); }

// The deduction screen of a case with every hint of the case found.
void deductionWithAllHints(Harness& h, int caseIndex) {
    h.start();
    GameState& s = h.st();
    s.gCASE = caseIndex;
    s.gMODE = 3;
    ResetCaseState(*h.f);
    const int hints = caseData(caseIndex).hintCount();
    for (int n = 1; n <= hints; ++n) s.gHINTFLAG[n] = 1;
    s.gHINTCOUNT = quint8(hints);
    EnterDeductionScreen(*h.f);
}

// The largest difference of any colour channel from the mean colour of the
// area: a bare page or panel stays low, a rule, a frame, a fold or a ribbon
// does not.
int unevenness(const QImage& picture, const QRect& area) {
    const QRect r = area & picture.rect();
    if (r.isEmpty()) return 0;
    double sum[3] = {0, 0, 0};
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb c = picture.pixel(x, y);
            sum[0] += qRed(c);
            sum[1] += qGreen(c);
            sum[2] += qBlue(c);
        }
    const double n = double(r.width()) * r.height();
    int worst = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb c = picture.pixel(x, y);
            worst = std::max({worst, int(std::abs(qRed(c) - sum[0] / n)), int(std::abs(qGreen(c) - sum[1] / n)),
                              int(std::abs(qBlue(c) - sum[2] / n))});
        }
    return worst;
}

// The first gold-coloured pixel of the panel's rules and frames in the area,
// or a null point.
QPoint goldIn(const QImage& picture, const QRect& area) {
    const QRect r = area & picture.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb c = picture.pixel(x, y);
            if (qRed(c) - qBlue(c) > 30 && qRed(c) > 60) return {x, y};
        }
    return {};
}

// Where a label's text lies, in pixels of its parent: as wide as the label,
// as high as its wrapped text.
QRect textRect(const GameLabel* label) {
    const QRect c = label->contentsRect().translated(label->pos());
    const QMargins m = label->contentsMargins();
    const int height = label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
    return QRect(c.topLeft(), QSize(c.width(), height - m.top() - m.bottom()));
}

// The widget drawn as the scaled view draws the scene: through a painter
// scaled by the given factor.
QImage renderedAt(QWidget* w, qreal scale, const QColor& background) {
    QImage img(QSize(qCeil(w->width() * scale), qCeil(w->height() * scale)), QImage::Format_RGB32);
    img.fill(background);
    QPainter p(&img);
    p.scale(scale, scale);
    w->render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    return img;
}

QImage rendered(QWidget* w, const QColor& background) {
    QImage img(w->size(), QImage::Format_RGB32);
    img.fill(background);
    w->render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    return img;
}

// Calls back for every event the watched object gets.
class EventSpy : public QObject {
public:
    EventSpy(QObject* watched, std::function<void(QEvent*)> seen) : seen_(std::move(seen)) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        seen_(e);
        return false;
    }

private:
    std::function<void(QEvent*)> seen_;
};

// Gives the label the face, size and weight of the current data row.
void setRowFace(GameLabel& label) {
    QFETCH(QString, face);
    QFETCH(qreal, points);
    QFETCH(bool, bold);
    label.setFontFace(face, points, bold);
}

} // namespace

class TestAppearance : public QObject {
    Q_OBJECT
private slots:
    void notebookHoldsTheWholeText_data();
    void notebookHoldsTheWholeText();
    void bulletHeads_data();
    void bulletHeads();
    void riddleTextsClearOfTheFrames_data();
    void riddleTextsClearOfTheFrames();
    void emptyAnswersDrawNothing();
    void dashIsOneLine_data();
    void dashIsOneLine();
    void partialRepaintsDrawTheWholeText_data() { dashIsOneLine_data(); }
    void partialRepaintsDrawTheWholeText();
    void drawnAsAPlainLabel_data();
    void drawnAsAPlainLabel();
    void typedLineRepaintsOnlyItsNewCharacters();
    void japaneseLineBreaks_data();
    void japaneseLineBreaks();
    void messageBoxesSpeakJapanese();
    void facesOrTheirStandIns_data();
    void facesOrTheirStandIns();
};

void TestAppearance::notebookHoldsTheWholeText_data() {
    QTest::addColumn<int>("caseIndex");
    QTest::addColumn<bool>("hints");
    for (int c : GameContent().cases.indexes()) {
        const QByteArray name = QByteArray::number(c);
        QTest::newRow(("case " + name + " briefing").constData()) << c << false;
        if (caseData(c).hintCount() > 0) QTest::newRow(("case " + name + " all hints").constData()) << c << true;
    }
}

// The text is laid out as the label draws it; the whole of it must stand
// inside the label, inside the page's writing area and over bare page.
void TestAppearance::notebookHoldsTheWholeText() {
    QFETCH(int, caseIndex);
    QFETCH(bool, hints);
    Harness h(PictureFiles::Decoded);
    deductionWithAllHints(h, caseIndex);
    if (hints) comHINT_Click(*h.f);
    else comABOUT_Click(*h.f);
    QVERIFY(shown(DeductionOf(*h.f).lblHINT));
    if (hints)
        for (const QString& hint : caseData(caseIndex).hints)
            QVERIFY(DeductionOf(*h.f).lblHINT->caption().contains(hint));

    auto* page = qobject_cast<NotebookPage*>(DeductionOf(*h.f).lblHINT);
    QVERIFY(page);
    const QRect text = page->textBounds().translated(page->pos()).toAlignedRect();
    const QRect header = textRect(DeductionOf(*h.f).lblHINTA);
    for (const auto& [what, r, label] : {std::tuple{"text", text, page->geometry()},
                                         std::tuple{"header", header, DeductionOf(*h.f).lblHINTA->geometry()}}) {
        const QByteArray where = QByteArray(what) + " at " + QByteArray::number(r.x()) + "," +
                                 QByteArray::number(r.y()) + " " + QByteArray::number(r.width()) + "x" +
                                 QByteArray::number(r.height());
        QVERIFY2(label.contains(r), where.constData());
        QVERIFY2(notebook::kWritingArea.contains(r), where.constData());
    }
    QVERIFY2(header.bottom() < text.top(), "the text starts below the header");

    QVERIFY(h.f->imgMAIN[1]->pictureSource().endsWith(QStringLiteral("8002.asf")));
    const QImage picture(h.f->imgMAIN[1]->pictureSource());
    QCOMPARE(picture.size(), h.f->imgMAIN[1]->size());
    const QPoint origin = h.f->imgMAIN[1]->pos();
    for (const QRect& r : {text, header}) {
        const int worst = unevenness(picture, r.translated(-origin));
        QVERIFY2(worst <= 20, qPrintable(QStringLiteral("marks under the text: %1").arg(worst)));
    }
}

void TestAppearance::bulletHeads_data() {
    QTest::addColumn<QString>("paragraph");
    QTest::addColumn<int>("head");
    QTest::newRow("hint") << QStringLiteral("　　・駅前の運送業者") << 3;
    QTest::newRow("ASCII blanks") << QStringLiteral(" \t・手紙") << 3;
    QTest::newRow("bullet first") << QStringLiteral("・手紙") << 1;
    QTest::newRow("no bullet") << QStringLiteral("　　手紙") << 0;
    QTest::newRow("bullet later") << QStringLiteral("手紙・封筒") << 0;
    QTest::newRow("blanks only") << QStringLiteral("　　") << 0;
}

// A hint's wrapped lines start under its first word; this is how much of the
// paragraph stands before it.
void TestAppearance::bulletHeads() {
    QFETCH(QString, paragraph);
    QFETCH(int, head);
    QCOMPARE(BulletHeadLength(paragraph), qsizetype(head));
}

void TestAppearance::riddleTextsClearOfTheFrames_data() {
    QTest::addColumn<int>("caseIndex");
    for (int c : GameContent().cases.indexes())
        if (!caseData(c).questions.isEmpty()) QTest::newRow(QByteArray("case " + QByteArray::number(c)).constData()) << c;
}

// Every question and the confirmation step, with every hint found and the
// longest answers in the blanks: each text fits its label and keeps two
// pixels from the panel's rules and box frames.
void TestAppearance::riddleTextsClearOfTheFrames() {
    QFETCH(int, caseIndex);
    Harness h(PictureFiles::Decoded);
    deductionWithAllHints(h, caseIndex);
    EnterRiddle(*h.f);
    const QImage panel(h.f->picRIDDLE->pictureSource());
    QVERIFY(!panel.isNull());
    const int questions = int(caseData(caseIndex).questions.size());
    for (int q = 1; q <= questions + 1; ++q) {
        QCOMPARE(int(h.st().gQUESTION), q);
        const RiddleScreen& riddle = RiddleOf(*h.f);
        QList<GameLabel*> labels{riddle.lblDAIMEI, riddle.lblHONBUN, riddle.lblSITUMON, riddle.lblKANREN, riddle.Label2};
        for (GameLabel* answer : riddle.lblANS)
            if (!answer->caption().isEmpty()) labels.append(answer);
        for (GameLabel* label : labels) {
            // Answers are black boxes: the whole box counts.
            const bool box = label->autoFillBackground();
            const QRect r = box ? label->geometry() : textRect(label);
            const QString where = QStringLiteral("question %1, text at %2,%3 %4x%5")
                                      .arg(q).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
            QVERIFY2(r.height() <= label->height(), qPrintable(where + QStringLiteral(": taller than its label")));
            const QPoint gold = goldIn(panel, r.adjusted(-2, -2, 2, 2));
            QVERIFY2(gold.isNull(), qPrintable(where + QStringLiteral(": frame at %1,%2").arg(gold.x()).arg(gold.y())));
        }
        if (q > questions) break;
        int longest = 0;
        for (int i = 1; i < 4; ++i)
            if (riddle.lblANS[i]->caption().size() > riddle.lblANS[longest]->caption().size()) longest = i;
        lblANS_Click(*h.f, longest);
    }
}

// At the confirmation step only "はい" and "いいえ" show as answers; the two
// answer labels without text leave the panel as it is.
void TestAppearance::emptyAnswersDrawNothing() {
    Harness h(PictureFiles::Decoded);
    deductionWithAllHints(h, 0);
    EnterRiddle(*h.f);
    const int questions = int(caseData(0).questions.size());
    for (int q = 1; q <= questions; ++q) lblANS_Click(*h.f, 0);
    QCOMPARE(RiddleOf(*h.f).lblANS[0]->caption(), QStringLiteral("はい"));
    QCOMPARE(RiddleOf(*h.f).lblANS[2]->caption(), QString());

    const QImage picture = QImage(h.f->picRIDDLE->pictureSource()).convertToFormat(QImage::Format_RGB32);
    const QImage screen = rendered(h.f->picRIDDLE, Qt::magenta);
    for (int i = 0; i < 4; ++i) {
        // The answers stand 24 pixels apart and are 25 high: the top row
        // belongs to the answer above as well.
        const QRect r = RiddleOf(*h.f).lblANS[i]->geometry().adjusted(0, 1, 0, 0);
        const bool untouched = screen.copy(r) == picture.copy(r);
        QCOMPARE(untouched, RiddleOf(*h.f).lblANS[i]->caption().isEmpty());
    }
    // Black behind the text of a filled answer.
    const QRect yes = RiddleOf(*h.f).lblANS[0]->geometry();
    QCOMPARE(screen.pixelColor(yes.right() - 2, yes.bottom() - 2), QColor(Qt::black));
}

void TestAppearance::dashIsOneLine_data() {
    QTest::addColumn<QString>("face");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<bool>("bold");
    QTest::newRow("story line") << QStringLiteral("VoskLchrFont15x") << 12.0 << false;
    QTest::newRow("title card") << QStringLiteral("VoskLchrF11") << 20.25 << false;
    QTest::newRow("riddle title") << QStringLiteral("VoskLchr9") << 18.0 << true;
    QTest::newRow("riddle text") << QStringLiteral("VoskLchr9") << 11.25 << false;
}

// "――" is two U+2015 in a row; drawn, it must be one unbroken line two
// characters long, or "――五年前" reads as the numeral "一一五年前".
void TestAppearance::dashIsOneLine() {
    Harness h(PictureFiles::Decoded);   // the game's fonts
    GameLabel label;
    setRowFace(label);
    label.resize(400, 60);
    const QString line = QStringLiteral("――五年前。");
    label.setCaption(line);
    QCOMPARE(label.caption(), line);

    const QImage img = rendered(&label, Qt::black);
    const int em = QFontInfo(label.font()).pixelSize();
    int longest = 0;
    for (int y = 0; y < img.height(); ++y) {
        int run = 0;
        for (int x = 0; x < 3 * em && x < img.width(); ++x) {
            run = qGray(img.pixel(x, y)) > 100 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    QVERIFY2(longest >= 2 * em - 2, qPrintable(QStringLiteral("longest stroke %1 px, em %2 px").arg(longest).arg(em)));
}

// A label leaves out repaints that miss its text. Drawn as many small
// repaints (as the blinking marker causes), it must look exactly as drawn
// whole: no edge of a glyph may fall outside the area it thinks it inks.
void TestAppearance::partialRepaintsDrawTheWholeText() {
    Harness h(PictureFiles::Decoded);   // the game's fonts
    GameLabel label;
    setRowFace(label);
    label.resize(409, 81);
    label.setCaption(
        QStringLiteral("ドール：「……開業の朝に霧、か。縁起がいいのか悪いのか。」\r\n――五年前の話だ。gjpqy"));
    const QImage whole = rendered(&label, Qt::black);
    QImage tiled(whole.size(), QImage::Format_RGB32);
    tiled.fill(Qt::black);
    constexpr int kTile = 6;
    for (int y = 0; y < label.height(); y += kTile)
        for (int x = 0; x < label.width(); x += kTile)
            label.render(&tiled, QPoint(x, y), QRegion(x, y, kTile, kTile), QWidget::DrawChildren);
    QImage blank(whole.size(), QImage::Format_RGB32);
    blank.fill(Qt::black);
    QVERIFY(whole != blank);
    QCOMPARE(tiled, whole);
}

void TestAppearance::drawnAsAPlainLabel_data() {
    QTest::addColumn<QString>("face");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("align");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<int>("indent");
    QTest::addColumn<int>("margin");
    QTest::addColumn<bool>("opaque");
    QTest::addColumn<bool>("enabled");
    const QString story = QStringLiteral("VoskLchrFont15x");
    const QString card = QStringLiteral("VoskLchrF11");
    const QString riddle = QStringLiteral("VoskLchr9");
    const QString line =
        QStringLiteral("ドール：「……開業の朝に霧、か。縁起がいいのか悪いのか。」\r\n――五年前の話だ。gjpqy");
    const QString longLine = QStringLiteral(
        "港の倉庫で見つかった手紙には、差出人の名前も日付もなく、ただ「三日後の夜、灯台の下で」とだけ書かれていた。 "
        "Words wrap at spaces too, here and there.");
    const int topLeft = Qt::AlignLeft | Qt::AlignTop;
    QTest::newRow("story line, CR LF and dashes")
        << story << 12.0 << QSize(409, 81) << line << topLeft << true << -1 << 0 << false << true;
    QTest::newRow("long wrapped line") << story << 12.0 << QSize(409, 81) << longLine << topLeft << true << -1 << 0
                                       << false << true;
    QTest::newRow("overflowing, clipped")
        << story << 12.0 << QSize(200, 30) << longLine << topLeft << true << -1 << 0 << false << true;
    QTest::newRow("ampersand and tabs") << story << 12.0 << QSize(300, 60) << QStringLiteral("A&B && C\tD\t\tE &")
                                        << topLeft << true << -1 << 0 << false << true;
    QTest::newRow("empty") << story << 12.0 << QSize(300, 60) << QString() << topLeft << true << -1 << 0 << true
                           << true;
    QTest::newRow("centred title") << card << 20.25 << QSize(600, 120) << QStringLiteral("第三話\r\n――消えた灯台守")
                                   << int(Qt::AlignHCenter | Qt::AlignTop) << true << -1 << 0 << false << true;
    QTest::newRow("right, no wrap, trailing spaces")
        << riddle << 11.25 << QSize(120, 20) << QStringLiteral("月曜日  ") << int(Qt::AlignRight | Qt::AlignTop)
        << false << -1 << 0 << false << true;
    QTest::newRow("right, centred vertically")
        << riddle << 11.25 << QSize(240, 40) << QStringLiteral("続きから 第2話")
        << int(Qt::AlignRight | Qt::AlignVCenter) << true << -1 << 0 << false << true;
    QTest::newRow("bottom, wrapped") << riddle << 11.25 << QSize(150, 90) << longLine
                                     << int(Qt::AlignLeft | Qt::AlignBottom) << true << -1 << 0 << false << true;
    QTest::newRow("opaque answer, no wrap")
        << riddle << 18.0 << QSize(220, 25) << QStringLiteral("はい") << topLeft << false << -1 << 0 << true << true;
    QTest::newRow("indent and margin") << story << 12.0 << QSize(300, 80) << line << topLeft << true << 7 << 3 << true
                                       << true;
    QTest::newRow("indent, right aligned") << story << 12.0 << QSize(300, 80) << line
                                           << int(Qt::AlignRight | Qt::AlignBottom) << true << 5 << 0 << false << true;
    QTest::newRow("disabled") << story << 12.0 << QSize(300, 60) << line << topLeft << true << -1 << 0 << false
                              << false;
}

// A game label draws its caption itself, from the layout it keeps: pixel for
// pixel what a plain label set up the same way draws, also scaled up as the
// view draws the scene on a large screen.
void TestAppearance::drawnAsAPlainLabel() {
    Harness h(PictureFiles::Decoded);   // the game's fonts
    QFETCH(QString, face);
    QFETCH(qreal, points);
    QFETCH(QSize, size);
    QFETCH(QString, caption);
    QFETCH(int, align);
    QFETCH(bool, wrap);
    QFETCH(int, indent);
    QFETCH(int, margin);
    QFETCH(bool, opaque);
    QFETCH(bool, enabled);

    const auto setUp = [&](QLabel& label) {
        label.setAlignment(Qt::Alignment(align));
        label.setWordWrap(wrap);
        label.setIndent(indent);
        label.setMargin(margin);
        label.setEnabled(enabled);
        label.resize(size);
    };
    GameLabel game;
    game.setFontFace(face, points);
    game.setForeColor(QColor(250, 240, 200));
    if (opaque) game.setOpaque(QColor(20, 30, 90));
    setUp(game);
    game.setCaption(caption);

    QLabel plain;
    plain.setTextFormat(Qt::PlainText);
    plain.setFont(game.font());
    plain.setPalette(game.palette());
    plain.setAutoFillBackground(game.autoFillBackground());
    setUp(plain);
    plain.setText(GameLabel::displayText(caption));

    for (const qreal scale : {1.0, 2.0, 3.57}) {
        const QImage want = renderedAt(&plain, scale, Qt::black);
        QCOMPARE(renderedAt(&game, scale, Qt::black), want);
        if (!caption.isEmpty() && !opaque) {
            QImage blank(want.size(), QImage::Format_RGB32);
            blank.fill(Qt::black);
            QVERIFY(want != blank);
        }
    }
}

// A line typed out keeps the line breaks of the whole line, each character
// repaints only its own place, and the line typed to its end looks exactly
// as the line shown at once.
void TestAppearance::typedLineRepaintsOnlyItsNewCharacters() {
    Harness h(PictureFiles::Decoded);   // the game's fonts
    const QString caption = QStringLiteral(
        "ドール：「港の倉庫で見つかった手紙には、差出人の名前も日付もなく、ただ三日後の夜とだけ。」"
        "\r\n――五年前の話だ。");
    QWidget window;
    window.resize(420, 100);
    auto* label = NewLabel(&window, 5, 5, 409, 81);
    label->setFontFace(QStringLiteral("VoskLchrFont15x"), 12);
    label->setCaption(caption);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage instant = rendered(label, Qt::black);

    QRegion painted;
    EventSpy spy(label, [&](QEvent* e) {
        if (e->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(e)->region();
    });
    // What the label repaints with the window's next update request.
    QRegion repainted;
    const auto settle = [&] {
        painted = QRegion();
        QTRY_VERIFY(!painted.isEmpty());
        QTest::qWait(10);
        repainted = painted;
    };
    label->showFirst(0);
    settle();

    QImage before = rendered(label, Qt::black);
    const int length = int(GameLabel::displayText(caption).size());
    const qreal labelArea = label->width() * label->height();
    for (int n = 1; n < length; ++n) {
        label->showFirst(n);
        settle();
        QCOMPARE(label->text(), GameLabel::displayText(caption).left(n));
        const QImage now = rendered(label, Qt::black);
        const QRect box = repainted.boundingRect();
        QVERIFY2(
            box.width() * box.height() < labelArea / 10,
            qPrintable(QStringLiteral("character %1 repainted %2 x %3").arg(n).arg(box.width()).arg(box.height())));
        for (int y = 0; y < now.height(); ++y)
            for (int x = 0; x < now.width(); ++x) {
                // What is drawn stands where the whole line has it ...
                QVERIFY(now.pixel(x, y) == instant.pixel(x, y) || now.pixel(x, y) == qRgb(0, 0, 0));
                // ... and what changed lies in the area repainted.
                if (now.pixel(x, y) != before.pixel(x, y))
                    QVERIFY2(repainted.contains(QPoint(x, y)),
                             qPrintable(QStringLiteral("character %1 at %2,%3").arg(n).arg(x).arg(y)));
            }
        before = now;
    }
    label->showFirst(-1);
    settle();
    QCOMPARE(label->text(), GameLabel::displayText(caption));
    QCOMPARE(rendered(label, Qt::black), instant);
    for (int y = 0; y < instant.height(); ++y)
        for (int x = 0; x < instant.width(); ++x)
            if (instant.pixel(x, y) != before.pixel(x, y)) QVERIFY(repainted.contains(QPoint(x, y)));
}

// Without the translation the game runs with Qt's English buttons; with it,
// found where the game looks, the buttons read はい and いいえ. Either way the
// box wears the game's colours.
void TestAppearance::messageBoxesSpeakJapanese() {
    Harness h(PictureFiles::Decoded);
    QTemporaryDir nowhere;
    QVERIFY(!LoadDialogTranslation({nowhere.path()}));
    auto english = MakeMessageBox(nullptr, QMessageBox::Question, QStringLiteral("確認"), QStringLiteral("?"),
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    QCOMPARE(english->button(QMessageBox::Yes)->text(), QStringLiteral("&Yes"));

    QVERIFY(LoadDialogTranslation(DialogTranslationFolders(h.appDir.path())));
    auto question = MakeMessageBox(nullptr, QMessageBox::Question, QStringLiteral("確認"), QStringLiteral("?"),
                                   QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    auto warning = MakeMessageBox(nullptr, QMessageBox::Warning, QStringLiteral("確認"), QStringLiteral("!"),
                                  QMessageBox::Ok);
    QVERIFY2(question->button(QMessageBox::Yes)->text().startsWith(QStringLiteral("はい")),
             qPrintable(question->button(QMessageBox::Yes)->text()));
    QVERIFY2(question->button(QMessageBox::No)->text().startsWith(QStringLiteral("いいえ")),
             qPrintable(question->button(QMessageBox::No)->text()));
    QCOMPARE(question->defaultButton(), question->button(QMessageBox::No));
    QCOMPARE(warning->button(QMessageBox::Ok)->text(), QStringLiteral("OK"));
    QCOMPARE(question->windowTitle(), QStringLiteral("確認"));

    question->adjustSize();
    const QImage look = rendered(question.get(), Qt::white);
    QVERIFY2(qGray(look.pixel(2, 2)) < 40, "dark panel");
    QVERIFY2(question->button(QMessageBox::Yes)->icon().isNull(), "no stock icons on the buttons");
}

void TestAppearance::facesOrTheirStandIns_data() {
    QTest::addColumn<QString>("face");
    QTest::addColumn<QStringList>("standIns");
    QTest::addColumn<QStringList>("families");
    const QStringList gothic{QStringLiteral("IPAexGothic"), QStringLiteral("Noto Sans CJK JP")};
    QTest::newRow("face not installed") << "NotInstalledFace9" << gothic << gothic;
    QTest::newRow("installed face with stand-ins") << "IPAexMincho" << QStringList{"IPAexGothic"}
                                                   << QStringList{"IPAexMincho"};
    QTest::newRow("installed face, other case") << "ipaexgothic" << QStringList{"IPAexMincho"}
                                                << QStringList{"ipaexgothic"};
    QTest::newRow("unknown face without stand-ins") << "NoSuchFace7" << QStringList() << QStringList{"NoSuchFace7"};
}

void TestAppearance::facesOrTheirStandIns() {
    QFETCH(QString, face);
    QFETCH(QStringList, standIns);
    QFETCH(QStringList, families);
    if (!standIns.isEmpty()) QFont::insertSubstitutions(face, standIns);
    GameLabel label(nullptr);
    label.setFontFace(face, 12);
    if (!standIns.isEmpty()) QFont::removeSubstitutions(face);
    // Qt keeps substitutes in lower case; families match in any case.
    QCOMPARE(label.font().families().join(u',').toLower(), families.join(u',').toLower());
    QCOMPARE(label.font().pointSizeF(), 12.0);
}

QTEST_MAIN(TestAppearance)
void TestAppearance::japaneseLineBreaks_data() {
    QTest::addColumn<QString>("face");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("fitting");    // characters that fill the width, from the start
    QTest::addColumn<QString>("last");   // the last line, when it matters
    const QString story = QStringLiteral("VoskLchrFont15x");
    const QString card = QStringLiteral("VoskLchrF11");
    // The case's closing line on the card (20.25 pt, 313 pixels wide).
    QTest::newRow("verdict card") << card << 20.25 << QStringLiteral("こうして事件は終わった。") << -1
                                  << QStringLiteral("終わった。");
    QTest::newRow("two characters left") << story << 12.0 << QStringLiteral("手紙の差出人はまだわかっていません。")
                                         << 16 << QString();
    QTest::newRow("one character left") << story << 12.0 << QStringLiteral("港の倉庫で見つかった手紙の話です。")
                                        << 16 << QString();
    QTest::newRow("。 at the break") << story << 12.0 << QStringLiteral("倉庫の鍵は三つあった。その一つは失われた。")
                                     << 10 << QString();
    QTest::newRow("closing bracket at the break")
        << story << 12.0 << QStringLiteral("ドール：「今夜は港だ」メアリ：「はい」と答えた少女は走り出した。") << 10 << QString();
    QTest::newRow("small kana at the break") << story << 12.0 << QStringLiteral("雨の中をずっと歩いていった男がいた。") << 5
                                             << QString();
    QTest::newRow("long vowel mark at the break")
        << story << 12.0 << QStringLiteral("あの夜のパーティーでは誰もが仮面をつけていた。") << 5 << QString();
    QTest::newRow("opening bracket at the break")
        << story << 12.0 << QStringLiteral("声がした。「誰だ」と叫んだ男は闇の向こうに消えた。") << 6 << QString();
    QTest::newRow("several paragraphs") << story << 12.0
                                        << QStringLiteral("手紙は港で見つかりました。\n差出人はまだわかっていません。")
                                        << 11 << QString();
}

// Lines break as Japanese is set: no small kana, long vowel mark, closing
// bracket, 。 or 、 at the start of a line, no opening bracket at its end, and
// no paragraph left with one or two characters on its last line when the
// line above can spare more. Each row's width is chosen so that the break
// falls where a rule has to act.
void TestAppearance::japaneseLineBreaks() {
    Harness h(PictureFiles::Decoded);   // the game's fonts
    QFETCH(QString, face);
    QFETCH(qreal, points);
    QFETCH(QString, caption);
    QFETCH(int, fitting);
    QFETCH(QString, last);
    GameLabel label;
    label.setFontFace(face, points);
    const QFontMetricsF m(label.font());
    const int width = fitting < 0 ? 313 : qCeil(m.horizontalAdvance(caption.left(fitting))) + 1;
    label.resize(width, 400);
    label.setCaption(caption);
    const QStringList lines = label.lines();
    QVERIFY2(lines.size() >= 2, qPrintable(lines.join(u'|')));
    const QString noStart = QStringLiteral("ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶー。、，．」』）】〕〉》！？・：；…‥々ゝゞ");
    const QString noEnd = QStringLiteral("「『（【〔〈《");
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = QString(lines[i]).remove(QChar::LineSeparator);
        QVERIFY2(!line.isEmpty(), qPrintable(lines.join(u'|')));
        if (i > 0) QVERIFY2(!noStart.contains(line.front()), qPrintable(lines.join(u'|')));
        if (i + 1 < lines.size()) QVERIFY2(!noEnd.contains(line.back()), qPrintable(lines.join(u'|')));
        const bool endsParagraph = i + 1 == lines.size() || lines[i].endsWith(QChar::LineSeparator);
        const bool startsParagraph = i == 0 || lines[i - 1].endsWith(QChar::LineSeparator);
        if (endsParagraph && !startsParagraph) QVERIFY2(line.size() >= 3, qPrintable(lines.join(u'|')));
    }
    if (!last.isEmpty()) QCOMPARE(lines.back(), last);
}

#include "tst_appearance.moc"
