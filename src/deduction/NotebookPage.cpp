/*
 * Lays out a label's caption as separate paragraphs with QTextLayout and paints them itself.
 * layout splits the displayed caption at line feeds. It turns runs of empty lines into one gap
 * before the next paragraph and wraps each paragraph to the given width, with a hanging indent for
 * bulleted hints. It then stacks the paragraphs from the top and shrinks the gaps when the whole
 * would not fit the available height. textBounds and paintEvent both call layout with the contents
 * rect, so the measured text and the painted text always agree.
 */
#include "NotebookPage.h"

#include "platform/TextLayout.h"

#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

// Each margin is how far the label reaches past `area` on that side, clamped at 0. For example, a
// label whose left edge is at 30 and an area whose left edge is at 40 get a left margin of 10.
void KeepTextInside(GameLabel* label, const QRect& area) {
    const QRect g = label->geometry();
    label->setContentsMargins(std::max(0, area.left() - g.left()), std::max(0, area.top() - g.top()),
                              std::max(0, g.right() - area.right()), std::max(0, g.bottom() - area.bottom()));
}

qsizetype BulletHeadLength(QStringView paragraph) {
    auto isBlank = [](QChar c) {
        // Blank means an ASCII space, tab through carriage return (tab, LF, VT, FF, CR), or the
        // ideographic space U+3000.
        return c == QLatin1Char(' ') || (c >= QLatin1Char('\t') && c <= QLatin1Char('\r')) || c == u'\u3000';
    };
    qsizetype bullet = 0;
    while (bullet < paragraph.size() && isBlank(paragraph[bullet])) ++bullet;
    return bullet < paragraph.size() && paragraph[bullet] == u'・' ? bullet + 1 : 0;
}

// One laid-out paragraph: its owned text layout and its top offset from the top of the contents
// rect.
struct NotebookPage::Paragraph {
    std::unique_ptr<QTextLayout> text;
    qreal top = 0;
};

NotebookPage::NotebookPage(QWidget* parent) : GameLabel(parent) {}

qreal NotebookPage::layout(qreal width, qreal available, std::vector<Paragraph>* out, qreal* widest) const {
    // Paragraphs, each marked when blank lines stand before it (the leading
    // ones do not count).
    QStringList paragraphs;
    QList<bool> gapBefore;
    int gaps = 0;
    bool blank = false;
    for (const QString& line : displayText(caption()).split(QLatin1Char('\n'))) {
        if (line.isEmpty()) {
            // The gap flag is set only once a paragraph exists, so leading empty lines count for
            // nothing. Several empty lines in a row still give a single gap.
            blank = !paragraphs.isEmpty();
            continue;
        }
        paragraphs.append(line);
        gapBefore.append(blank);
        gaps += blank ? 1 : 0;
        blank = false;
    }

    // Lines are spaced as the other labels space theirs.
    const QFontMetricsF fm(font());
    // The spacing is rounded up and one pixel added. For example, a line spacing of 16.3 gives an
    // advance of 18.
    const qreal advance = std::ceil(fm.lineSpacing()) + 1;
    QTextOption option;
    // A word wider than the line is still broken, so no line runs past `width`.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    std::vector<Paragraph> laid;
    int lineCount = 0;
    qreal w = 0;
    for (const QString& text : paragraphs) {
        Paragraph p;
        p.text = std::make_unique<QTextLayout>(text, font());
        p.text->setTextOption(option);
        // A hint ("　　・...") carries on under its first word, not under the bullet.
        const qsizetype head = BulletHeadLength(text);
        qreal indent = 0;
        qreal y = 0;
        qreal widest = 0;
        LayOutLines(
            *p.text, [&](int i) { return width - (i == 0 ? 0 : indent); },
            [&](QTextLine& line, int i) {
                if (i == 0) {
                    y = 0;
                    widest = 0;
                }
                line.setPosition(QPointF(i == 0 ? 0 : indent, y));
                // Lines after the first start at the x just past the bullet head, which is also
                // taken off their width, so they sit under the first word.
                if (i == 0 && head > 0) indent = line.cursorToX(int(head));
                y += advance;
                widest = std::max(widest, line.position().x() + line.naturalTextWidth());
                return true;
            });
        w = std::max(w, widest);
        lineCount += p.text->lineCount();
        laid.push_back(std::move(p));
    }

    qreal gap = kGap;
    const qreal lineHeight = lineCount * advance;
    // Example: with available 300, 270 pixels of lines and 5 gaps, 270 + 40 > 300, so the gap
    // becomes floor(30 / 5) = 6. When the lines alone exceed the height, the gap stays at kMinGap.
    if (gaps > 0 && lineHeight + gaps * gap > available)
        gap = std::max(kMinGap, std::floor((available - lineHeight) / gaps));
    qreal top = 0;
    for (size_t i = 0; i < laid.size(); ++i) {
        // gapBefore and laid were filled one entry per paragraph, so the same index matches.
        if (gapBefore[qsizetype(i)]) top += gap;
        laid[i].top = top;
        top += laid[i].text->lineCount() * advance;
    }
    // Either output may be null, and that result is then skipped.
    if (out) *out = std::move(laid);
    if (widest) *widest = w;
    return top;
}

QRectF NotebookPage::textBounds() const {
    const QRect r = contentsRect();
    qreal widest = 0;
    const qreal height = layout(r.width(), r.height(), nullptr, &widest);
    return QRectF(r.left(), r.top(), widest, height);
}

void NotebookPage::paintEvent(QPaintEvent*) {
    const QRect r = contentsRect();
    std::vector<Paragraph> laid;
    // The text is laid out again on every paint, from the current caption and contents rect.
    layout(r.width(), r.height(), &laid, nullptr);
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    // Drawing is clipped to the contents rect, so text that runs past the margins is cut off.
    p.setClipRect(r);
    for (const Paragraph& para : laid) para.text->draw(&p, QPointF(r.left(), r.top() + para.top));
}
