/*
 * Lays out wrapped text with a first pass at natural breaks, then a second pass that ends some
 * lines early so that no paragraph closes on a line of one or two characters. LabelLayout runs
 * that layout for a label's caption, places each line on whole pixels within the area and aligns
 * it. It keeps one origin per line, which inkOf(), draw() and lineText() read by line index.
 * update() lays out again only when text, area, alignment or wrapping differ from the last call,
 * or after invalidate().
 */
#include "TextLayout.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QtMath>

namespace {

bool isKanji(QChar c) { return c.script() == QChar::Script_Han; }
bool isKana(QChar c) { return c.script() == QChar::Script_Hiragana || c.script() == QChar::Script_Katakana; }

// A line ends its paragraph when it reaches the end of the text or its last character is a line
// separator.
bool endsParagraph(const QString& text, const QTextLine& line) {
    const int end = line.textStart() + line.textLength();
    return end >= text.size() || (end > 0 && text[end - 1] == QChar::LineSeparator);
}

// The characters a line shows, without the line separator and spaces at its end.
int shownLength(const QString& text, const QTextLine& line) {
    // For "す。" followed by a separator, this walks back over the separator and returns 2.
    int end = line.textStart() + line.textLength();
    while (end > line.textStart() && (text[end - 1] == QChar::LineSeparator || text[end - 1].isSpace())) --end;
    return end - line.textStart();
}

// Where the line before a short last line should end so that the last line
// holds three characters or more: at a break the text allows, and not
// between a kanji and the kana that follow it ("終／わった。" would split the
// word the tail was meant to keep whole).
int tailBreak(const QString& text, const QTextLine& above, const QTextLine& last, int shown) {
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    // With the last line starting at 40 and shown 1, the finder starts at 39, so the previous
    // boundary is at most 38 and the last line gains at least two characters; with shown 2 it
    // starts at 40 and gains at least one.
    breaks.setPosition(last.textStart() - (3 - shown) + 1);
    int at = int(breaks.toPreviousBoundary());
    // Steps further back only while the moved part stays under six characters, so a long kanji and
    // kana run is split rather than pulled down whole.
    while (at > above.textStart() && isKanji(text[at - 1]) && isKana(text[at]) && last.textStart() - at < 6)
        at = int(breaks.toPreviousBoundary());
    // toPreviousBoundary() gives -1 when there is none; that, or a break at the start of the line
    // above, would empty that line, so no break is offered.
    return at > above.textStart() ? at : -1;
}

} // namespace

void LayOutLines(QTextLayout& layout, const std::function<qreal(int)>& width,
                 const std::function<bool(QTextLine&, int)>& place) {
    const QString text = layout.text();
    // Line breaks themselves follow the Unicode rules, which keep the
    // Japanese ones above; endBy lets a line end earlier than it could.
    auto pass = [&](const QHash<int, int>& endBy) {
        layout.beginLayout();
        for (int i = 0;; ++i) {
            QTextLine line = layout.createLine();
            if (!line.isValid()) break;
            line.setLineWidth(width(i));
            const auto end = endBy.find(i);
            // Only a line that would run past its chosen end is narrowed, to the pen distance from
            // its start to that end; the extra hundredth keeps the last character before the break
            // from falling over by rounding.
            if (end != endBy.end() && line.textStart() + line.textLength() > *end) {
                const qreal x = line.cursorToX(*end) - line.cursorToX(line.textStart());
                if (x > 0) line.setLineWidth(x + 0.01);
            }
            if (!place(line, i)) break;
        }
        layout.endLayout();
    };
    // The first pass, with no limits, gives the natural breaks that the tails are measured on.
    pass({});

    QHash<int, int> endBy;
    for (int i = 1; i < layout.lineCount(); ++i) {
        const QTextLine above = layout.lineAt(i - 1);
        const QTextLine line = layout.lineAt(i);
        // Only the last line of a paragraph, and only when the line above belongs to the same
        // paragraph.
        if (endsParagraph(text, above) || !endsParagraph(text, line)) continue;
        const int shown = shownLength(text, line);
        // Zero means the line holds nothing but spaces or a separator; three or more needs no
        // help.
        if (shown == 0 || shown > 2) continue;
        const int at = tailBreak(text, above, line, shown);
        if (at > 0) endBy.insert(i - 1, at);
    }
    if (endBy.isEmpty()) return;
    // The count is kept so that a second pass that takes more lines, as when a shortened line
    // pushes its words onto later lines, can be undone.
    const int lines = layout.lineCount();
    pass(endBy);
    // Only where the paragraphs still take the lines they took.
    if (layout.lineCount() != lines) pass({});
}

void LabelLayout::update(const QString& text, const QFont& font, const QRect& area, int align, bool wrap) {
    if (valid_ && text_ == text && area_ == area && align_ == align && wrap_ == wrap) return;
    valid_ = true;
    text_ = text;
    font_ = font;
    area_ = area;
    align_ = align;
    wrap_ = wrap;
    origins_.clear();
    clip_ = false;
    inked_ = QRect();
    // Without own_, nothing is laid out and origins_ stays empty.
    own_ = !text.contains(QChar(0x9c)) && !text.isRightToLeft();
    if (!own_ || text.isEmpty()) return;

    QString shown = text;
    bool tabs = false;
    // Newlines become line separators so that LayOutLines ends paragraphs there.
    for (QChar& c : shown) {
        if (c == u'\r') c = u' ';
        else if (c == u'\t') tabs = true;
        else if (c == u'\n') c = QChar::LineSeparator;
    }
    layout_.setFont(font);
    layout_.setText(shown);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    // With an x advance of 7.4 pixels the stop falls every 59 pixels.
    if (tabs) option.setTabStopDistance(qRound(QFontMetricsF(font).horizontalAdvance(u'x') * 8));
    layout_.setTextOption(option);
    layout_.setCacheEnabled(true);
    const qreal leading = QFontMetricsF(font).leading();
    // Without wrapping, a width of 16,777,216 pixels keeps each paragraph on one line.
    const qreal lineWidth = wrap ? qMax<qreal>(0, area.width()) : 0x01000000;
    qreal height = 0;
    qreal width = 0;
    LayOutLines(
        layout_, [lineWidth](int) { return lineWidth; },
        [&](QTextLine& line, int i) {
            // Starting at minus the leading puts the first line at 0. With ascent plus descent
            // 20.4 and leading 1, the second line sits at ceil(21.4) = 22.
            if (i == 0) {
                height = -leading;
                width = 0;
            }
            height = qCeil(height + leading);
            line.setPosition(QPointF(0, height));
            height += line.ascent() + line.descent();
            width = qMax(width, line.naturalTextWidth());
            // The line that reaches the area's height is kept; no line after it is created.
            return height < area.height();
        });

    qreal xoff = 0;
    qreal yoff = 0;
    // Negative when the text is taller than the area, so it overflows above as well as below.
    if (align & Qt::AlignBottom) yoff = area.height() - height;
    else if (align & Qt::AlignVCenter) yoff = (area.height() - height) / 2;
    if (align & Qt::AlignRight) xoff = area.width() - width;
    else if (align & Qt::AlignHCenter) xoff = (area.width() - width) / 2;
    const QRectF bounds(area.x() + xoff, area.y() + yoff, width, height);
    clip_ = !QRectF(area).contains(bounds);
    for (int i = 0; i < layout_.lineCount(); ++i) {
        const qreal advance = layout_.lineAt(i).horizontalAdvance();
        qreal x = 0;
        // Each line is aligned by its own advance, while all lines share the block's vertical
        // offset; the line's own y is added when it is drawn.
        if (align & Qt::AlignRight) x = area.width() - advance;
        else if (align & Qt::AlignHCenter) x = (area.width() - advance) / 2;
        origins_.emplace_back(area.x() + x, area.y() + yoff);
    }
    // A few pixels more for antialiased edges and glyphs that reach past their advance.
    inked_ = bounds.toAlignedRect().adjusted(-4, -4, 4, 4);
}

QRegion LabelLayout::inkOf(int from, int to) const {
    QRegion area;
    for (int i = 0; i < int(origins_.size()); ++i) {
        const QTextLine line = layout_.lineAt(i);
        const int a = qMax(from, line.textStart());
        const int b = qMin(to, line.textStart() + line.textLength());
        if (a >= b) continue;
        // cursorToX() can give the two ends in either order, hence the minimum and the absolute
        // width.
        const qreal x0 = line.cursorToX(a);
        const qreal x1 = line.cursorToX(b);
        const QRectF box(origins_[size_t(i)] + QPointF(qMin(x0, x1), line.y()), QSizeF(qAbs(x1 - x0), line.height()));
        area += box.toAlignedRect().adjusted(-4, -4, 4, 4);
    }
    return area;
}

void LabelLayout::draw(QPainter& p, int typed) const {
    if (clip_) p.setClipRect(QRectF(area_), Qt::IntersectClip);
    // A typed value of 0 or below sets no clip here, and every line is drawn whole.
    if (typed > 0) {
        // Only the characters typed so far: the lines above the one being
        // typed, and that line up to the end of its last typed character.
        constexpr int kFar = 1 << 20;
        for (int i = 0; i < int(origins_.size()); ++i) {
            const QTextLine line = layout_.lineAt(i);
            // Fully typed lines are passed over; the first line not yet fully typed sets the clip.
            if (typed >= line.textStart() + line.textLength()) continue;
            const QPointF at = origins_[size_t(i)];
            const int top = qRound(at.y() + line.y());
            const int cut = qRound(at.x() + line.cursorToX(typed));
            const int bottom = i + 1 < int(origins_.size()) ? qRound(at.y() + layout_.lineAt(i + 1).y()) : kFar;
            // Everything above that line's top shows, plus the band of that line left of the cut,
            // down to the next line's top, or without end for the last line.
            QRegion shown(QRect(QPoint(-kFar, -kFar), QPoint(kFar, top - 1)));
            shown += QRect(QPoint(-kFar, top), QPoint(cut - 1, bottom - 1));
            p.setClipRegion(shown, Qt::IntersectClip);
            break;
        }
    }
    for (int i = 0; i < int(origins_.size()); ++i) layout_.lineAt(i).draw(&p, origins_[size_t(i)]);
}

// Includes the line's trailing spaces and separator, as laid out.
QString LabelLayout::lineText(int i) const {
    const QTextLine line = layout_.lineAt(i);
    return layout_.text().mid(line.textStart(), line.textLength());
}
