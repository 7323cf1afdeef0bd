/*
 * Keeps and shows a scrollable history of message lines over the 800×600 scene, splitting off a
 * speaker name before the full-width colon. Lines are numbered by a serial that counts every line
 * ever added, so the first kept line is added_ minus the number kept, even after old lines are
 * dropped. Heights are measured lazily: a negative height marks an unmeasured entry, total_ sums
 * only measured heights, and measuring happens while the panel is shown or on open(). Hovering
 * highlights lines that `returnable` accepts; a left click on one emits returnRequested with its
 * serial, and a right click asks to close.
 */
#include "Backlog.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr qreal kSpeakerLeft = 36;
constexpr qreal kSpeakerWidth = 130;
constexpr qreal kTextLeft = 176;
constexpr qreal kTextWidth = 580;
constexpr qreal kGap = 12;
const QChar kNameEnd(0xFF1A);   // "："

} // namespace

// The panel starts hidden at full-scene size; open() measures, scrolls to the end and shows it.
BacklogPanel::BacklogPanel(const QFont& font, QWidget* scene) : QWidget(scene) {
    setTextFont(font);
    setMouseTracking(true);   // nothing below reacts to the pointer while open
    setGeometry(0, 0, 800, 600);
    hide();
}

void BacklogPanel::setTextFont(const QFont& font) {
    font_ = font;
    speakerFont_ = font;
    speakerFont_.setBold(true);
    hintFont_ = font;
    hintFont_.setPointSizeF(font.pointSizeF() * 0.75);
    if (entries_.empty()) return;
    // Heights depend on the font, so every entry is measured again. A view within half a pixel of
    // the end stays at the end; otherwise it is clamped.
    const bool atEnd = offset_ >= maxOffset() - 0.5;
    total_ = 0;
    for (BacklogEntry& e : entries_) {
        e.height = heightOf(e.text);
        total_ += e.height;
    }
    offset_ = atEnd ? maxOffset() : qMin(offset_, maxOffset());
    update();
}

qreal BacklogPanel::heightOf(const QString& text) const {
    const QFontMetricsF m(font_);
    // The very tall rectangle lets word wrapping decide the height without a limit; kGap separates
    // the entries.
    return m.boundingRect(QRectF(0, 0, kTextWidth, 1e6), Qt::TextWordWrap, text).height() + kGap;
}

void BacklogPanel::addLine(const QString& line) {
    QString text = line;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    BacklogEntry e;
    const int colon = text.indexOf(kNameEnd);
    // A speaker is split off only when the colon is at position 1 to 12 with no newline before it.
    // For "ドール：「……」" the colon is at 3, giving speaker "ドール" and text "「……」".
    if (colon > 0 && colon <= 12 && !text.left(colon).contains(QLatin1Char('\n'))) {
        e.speaker = text.left(colon);
        e.text = text.mid(colon + 1);
    } else {
        e.text = text;
    }
    entries_.push_back(e);
    ++added_;
    while (entries_.size() > size_t(kKeep)) {
        // An unmeasured entry never entered total_. Moving the offset up by the dropped height
        // keeps the view on the same lines.
        if (entries_.front().height >= 0) {
            total_ -= entries_.front().height;
            offset_ = qMax<qreal>(0, offset_ - entries_.front().height);
        }
        entries_.pop_front();
    }
    // While hidden, the new entry stays unmeasured; measure() in open() handles it.
    if (isHidden()) return;
    const bool atEnd = offset_ >= maxOffset() - 0.5;
    measure();
    if (atEnd) offset_ = maxOffset();
    update();
}

void BacklogPanel::dropFrom(qint64 n) {
    // Removes every line whose serial is n or more: with added_ 10 and n 7, serials 7, 8 and 9 go.
    // If the entries run out first, added_ is clamped down to n, or to 0 when n is negative.
    while (!entries_.empty() && added_ > n) {
        if (entries_.back().height >= 0) total_ -= entries_.back().height;
        entries_.pop_back();
        --added_;
    }
    added_ = qMin(added_, qMax<qint64>(n, 0));
    offset_ = qMin(offset_, maxOffset());
    pointed_ = -1;
    if (!isHidden()) update();
}

qint64 BacklogPanel::lineAt(QPointF p) const {
    const QRectF area = listArea();
    if (!area.contains(p)) return -1;
    qreal y = area.top() - offset_;
    const qint64 first = added_ - qint64(entries_.size());
    for (size_t i = 0; i < entries_.size(); ++i) {
        // Returns the serial, not the index. It assumes heights have been measured, which holds
        // while the panel is shown.
        if (p.y() >= y && p.y() < y + entries_[i].height) return first + qint64(i);
        y += entries_[i].height;
    }
    return -1;
}

QRectF BacklogPanel::listArea() const { return QRectF(0, 64, 800, 520); }
qreal BacklogPanel::maxOffset() const { return qMax<qreal>(0, total_ - listArea().height()); }

void BacklogPanel::measure() {
    // Walks back from the newest entry and stops at the first measured one, so unmeasured entries
    // must form the tail of the list, as addLine leaves them.
    for (auto it = entries_.rbegin(); it != entries_.rend() && it->height < 0; ++it) {
        it->height = heightOf(it->text);
        total_ += it->height;
    }
}

void BacklogPanel::open() {
    measure();
    scrollToEnd();
    raise();
    show();
}

void BacklogPanel::scrollToEnd() {
    offset_ = maxOffset();
    update();
}

bool BacklogPanel::scrollBy(qreal dy) {
    const qreal next = qBound<qreal>(0, offset_ + dy, maxOffset());
    // Adding 1 lets qFuzzyCompare work near zero. Returning false means the view was already at a
    // bound and did not move.
    if (qFuzzyCompare(next + 1, offset_ + 1)) return false;
    offset_ = next;
    update();
    return true;
}

// Returns an index into the kept entries, not a serial. It counts from the list's own top, so the
// list area's position does not matter.
int BacklogPanel::firstVisible() const {
    qreal y = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (y + entries_[i].height > offset_) return int(i);
        y += entries_[i].height;
    }
    return -1;
}

void BacklogPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QPainter* p = &painter;
    p->fillRect(rect(), QColor(6, 10, 22, 232));
    p->setPen(QColor(0x9A, 0xA8, 0xC8));
    p->setFont(hintFont_);
    p->drawText(QRectF(kSpeakerLeft, 18, 730, 30), Qt::AlignLeft | Qt::AlignVCenter,
                heading);
    p->drawLine(QPointF(kSpeakerLeft, 54), QPointF(764, 54));

    const QRectF area = listArea();
    p->save();
    p->setClipRect(area);
    if (entries_.empty()) {
        p->setFont(font_);
        p->drawText(area, Qt::AlignCenter, emptyNote);
    }
    qreal y = area.top() - offset_;
    qint64 serial = added_ - qint64(entries_.size());
    for (const BacklogEntry& e : entries_) {
        if (y > area.bottom()) break;
        const bool pointed = serial++ == pointed_;
        if (pointed) p->fillRect(QRectF(kSpeakerLeft - 8, y - 2, 736, e.height), QColor(255, 255, 255, 36));
        // Entries above the area still advance y and may draw their highlight, but their text is
        // skipped.
        if (y + e.height >= area.top()) {
            if (!e.speaker.isEmpty()) {
                p->setFont(speakerFont_);
                p->setPen(QColor(0xF0, 0xC8, 0x78));
                p->drawText(QRectF(kSpeakerLeft, y, kSpeakerWidth, e.height), Qt::AlignRight | Qt::AlignTop,
                            e.speaker);
            }
            p->setFont(font_);
            p->setPen(Qt::white);
            p->drawText(QRectF(kTextLeft, y, kTextWidth, e.height), Qt::TextWordWrap | Qt::AlignTop, e.text);
        }
        if (pointed) {
            // The offer to put the scene back to this line.
            const QRectF offer(624, y - 2, 136, 22);
            p->fillRect(offer, QColor(0x30, 0x3A, 0x58));
            p->setFont(hintFont_);
            p->setPen(QColor(0xF0, 0xC8, 0x78));
            p->drawText(offer, Qt::AlignCenter, returnLabel);
        }
        y += e.height;
    }
    p->restore();

    // Where the view stands in the whole history.
    if (total_ > area.height()) {
        const qreal h = area.height() * area.height() / total_;
        const qreal top = area.top() + (area.height() - h) * (offset_ / maxOffset());
        p->fillRect(QRectF(780, top, 4, h), QColor(255, 255, 255, 110));
    }
}

void BacklogPanel::mousePressEvent(QMouseEvent* e) {
    // Every press is accepted, so no click reaches the scene below. A right press closes the panel
    // and then returns, because it is not a left press.
    e->accept();
    if (e->button() == Qt::RightButton) emit closeRequested();
    if (e->button() != Qt::LeftButton) return;
    const qint64 line = lineAt(e->position());
    if (line >= 0 && returnable && returnable(line)) emit returnRequested(line);
}

void BacklogPanel::mouseMoveEvent(QMouseEvent* e) {
    qint64 line = lineAt(e->position());
    // Lines that cannot be returned to are never highlighted, and the panel repaints only when the
    // pointed line changes.
    if (line >= 0 && !(returnable && returnable(line))) line = -1;
    if (line == pointed_) return;
    pointed_ = line;
    update();
}
