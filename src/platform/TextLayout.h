#pragma once
// How the game lays out the text it wraps: a label's caption laid out once
// and kept for finding where it is inked, for drawing it and for drawing it a
// character at a time; and the Japanese line breaking every wrapped text
// shares.
#include <QFont>
#include <QPointF>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QTextLayout>

#include <functional>
#include <vector>

class QPainter;

// Lays out the text set on `layout` line by line: line i is at most width(i)
// wide, and place(line, i) positions it (false: no more lines). Lines break
// where Japanese typesetting allows (no small kana, closing bracket, 。 or 、
// at the start of a line, no opening bracket at its end), and the last line
// of a paragraph does not hold one or two characters alone ("す。") when the
// line above can give it more without the text taking more lines. A line
// separator (U+2028) ends a paragraph. Runs beginLayout() and endLayout().
void LayOutLines(QTextLayout& layout, const std::function<qreal(int line)>& width,
                 const std::function<bool(QTextLine& line, int index)>& place);

// A label's caption laid out as a plain label lays it out to draw it: line
// breaks as line separators, carriage returns as spaces, a tab stop every
// eight x widths, the font's leading between lines, each line on a whole
// pixel, no line past the one that fills the area, and every line aligned on
// its own. Kept until the text, the font, the area, the alignment or the
// wrapping changes, so that one layout serves the inked area, every repaint
// and the typing out of the line.
class LabelLayout {
public:
    // Lays the text out again if anything it was laid out for changed.
    void update(const QString& text, const QFont& font, const QRect& area, int align, bool wrap);
    // The font changed in a way the label's QFont does not compare (a style
    // change, a new device): the next update lays the text out again.
    void invalidate() { valid_ = false; }

    // False for text the label's own painting must draw (right-to-left
    // text, or text with a character a plain label treats specially).
    bool own() const { return own_; }
    bool empty() const { return origins_.empty(); }
    // Where the text is inked, with a few pixels more for antialiased edges.
    QRect inked() const { return inked_; }
    // Where the characters from..to-1 are drawn.
    QRegion inkOf(int from, int to) const;
    // Draws the text, only its first `typed` characters when typed >= 0.
    void draw(QPainter& p, int typed) const;
    // Lines laid out, for tests and the backlog.
    int lineCount() const { return int(origins_.size()); }
    QString lineText(int i) const;

private:
    bool valid_ = false;
    QString text_;
    QFont font_;
    QRect area_;
    int align_ = 0;
    bool wrap_ = false;
    bool own_ = false;
    QTextLayout layout_;
    // The lines drawn, each with the point it is drawn from.
    std::vector<QPointF> origins_;
    // Glyphs are clipped to the area when the text overflows it.
    bool clip_ = false;
    QRect inked_;
};
