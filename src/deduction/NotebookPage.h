#pragma once
// The briefing and the hint list are written into the notebook picture (8002)
// that the deduction screen shows behind them. The picture keeps one page clear
// for writing; the header line and the text stay inside it.
#include "platform/Widgets.h"

#include <QRect>

namespace notebook {

// The clear part of the page, in pixels of the deduction screen (the picture
// stands at 18,19). tools/mkinstall draws the page around it.
inline constexpr QRect kWritingArea{40, 31, 554, 364};
// Where the text under the header starts.
inline constexpr int kTextTop = 63;

} // namespace notebook

// Sets the label's margins so that its text is drawn inside `area` (pixels of
// the label's parent), wherever the label itself stands.
void KeepTextInside(GameLabel* label, const QRect& area);

// How much of a hint paragraph ("　　・...") stands before its first word:
// the leading blanks (ASCII or full-width) and the bullet '・'. 0 when the
// paragraph does not start with a bullet.
qsizetype BulletHeadLength(QStringView paragraph);

// A text label for whole paragraphs: line breaks at the start are left out
// (the margins already put the text below the header), and a blank line
// between two paragraphs becomes a gap smaller than a line, which shrinks
// further when a long list would not fit otherwise.
class NotebookPage : public GameLabel {
    Q_OBJECT
public:
    explicit NotebookPage(QWidget* parent = nullptr);
    // The laid-out text, in pixels of the label.
    QRectF textBounds() const;

    static constexpr qreal kGap = 8;      // between paragraphs, when there is room
    static constexpr qreal kMinGap = 3;   // the least gap when space runs short

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    struct Paragraph;
    // Lays the text out for a width and an available height; returns the
    // height used.
    qreal layout(qreal width, qreal available, std::vector<Paragraph>* out, qreal* widest) const;
};
