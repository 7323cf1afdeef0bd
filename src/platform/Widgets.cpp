#include "Widgets.h"

#include "TextLayout.h"


#include <QFontDatabase>
#include <QHash>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>


namespace {

template <typename W>
void pressed(W* w, QMouseEvent* e) {
    emit w->mouseDown(e->button());
}

template <typename W>
void released(W* w, QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && w->rect().contains(e->position().toPoint()))
        emit w->clicked();
}

} // namespace

GameLabel::GameLabel(QWidget* parent) : QLabel(parent), laid_(std::make_unique<LabelLayout>()) {
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(true);
    setMouseTracking(true);
    setTextFormat(Qt::PlainText);
    applyPalette();
}

GameLabel::~GameLabel() = default;

void GameLabel::setCaption(const QString& text) {
    caption_ = text;
    const QString shown = displayText(text);
    if (opaque_ || !isVisible() || (shown == QLabel::text() && typed_ < 0)) {
        typed_ = -1;
        setText(shown);
    } else {
        // Only where the old or the new text is inked changes: the rest of a
        // transparent label shows the pictures below it, and drawing those
        // again, scaled up on a large screen, costs more than the text.
        const QRect before = inkedArea();
        typed_ = -1;
        setAttribute(Qt::WA_UpdatesDisabled);
        setText(shown);
        setAttribute(Qt::WA_UpdatesDisabled, false);
        update(QRegion(before).united(inkedArea()));
    }
    if (opaque_) applyPalette();
    emit captionChanged(text);
}

void GameLabel::showFirst(int n) {
    const QString all = displayText(caption_);
    const bool whole = n < 0 || n >= all.size();
    const QString shown = whole ? all : all.left(n);
    // Typing goes on from the whole line as drawn now or from the part typed.
    const bool fromLine = typed_ >= 0 ? typedWhole_ == all : QLabel::text() == all;
    if (!isVisible() || !fromLine || !drawsItself()) {
        typed_ = whole ? -1 : n;
        typedWhole_ = all;
        setText(shown);
        update();
        return;
    }
    const int was = typed_ < 0 ? int(all.size()) : typed_;
    const int now = int(shown.size());
    typedWhole_ = all;
    setAttribute(Qt::WA_UpdatesDisabled);
    setText(shown);
    setAttribute(Qt::WA_UpdatesDisabled, false);
    typed_ = whole ? -1 : n;
    update(inkOf(qMin(was, now), qMax(was, now)));
}

QString GameLabel::displayText(const QString& caption) {
    QString shown = caption;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The Japanese fonts draw U+2015 with a margin on both sides; the box
    // drawing rule U+2500 has the same height and none.
    shown.replace(QChar(0x2015), QChar(0x2500));
    return shown;
}

void GameLabel::setForeColor(const QColor& color) {
    if (fore_ == color) return;
    fore_ = color;
    applyPalette();
}

void GameLabel::setOpaque(const QColor& background) {
    opaque_ = true;
    back_ = background;
    applyPalette();
}

namespace {

// Looked up in the list of installed families: QFontDatabase::hasFamily()
// would also run fontconfig's alias rules for the name, a millisecond or more
// for each face before the first frame.
bool IsInstalled(const QString& face) {
    static const QStringList families = QFontDatabase::families();
    const QString withFoundry = face + QStringLiteral(" [");
    for (const QString& family : families)
        if (family.compare(face, Qt::CaseInsensitive) == 0 || family.startsWith(withFoundry, Qt::CaseInsensitive))
            return true;
    return false;
}

// A face that is not installed is asked for by its stand-ins straight away;
// given the unknown name first, Qt would have fontconfig sort every installed
// font as fallbacks for it before it looks at the stand-ins.
QStringList FamiliesFor(const QString& face) {
    static QHash<QString, QStringList> resolved;
    auto it = resolved.find(face);
    if (it == resolved.end()) {
        const QStringList standIns = QFont::substitutes(face);
        it = resolved.insert(face, standIns.isEmpty() || IsInstalled(face) ? QStringList{face} : standIns);
    }
    return *it;
}

} // namespace

void GameLabel::setFontFace(const QString& face, qreal pointSize, bool bold) {
    QFont f;
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    f.setFamilies(FamiliesFor(face));
    setFont(f);
}

void GameLabel::setFontSize(qreal pointSize) {
    QFont f = font();
    f.setPointSizeF(pointSize);
    setFont(f);
}

void GameLabel::applyPalette() {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, fore_);
    if (opaque_) p.setColor(QPalette::Window, back_);
    setPalette(p);
    setAutoFillBackground(opaque_ && !caption_.isEmpty());
}

// The labels the game shows draw their plain text themselves, from one
// layout per caption that also says where the text is inked. Anything else a
// label can be (a pixmap, rich text, a frame, a buddy's shortcut, selectable
// text, a style sheet, a disabled look) is left to the label's own painting.
bool GameLabel::drawsItself() const {
    const QFont& f = font();
    return isEnabled() && textFormat() == Qt::PlainText && !buddy() && pixmap().isNull() && !movie() &&
           frameWidth() == 0 && focusPolicy() == Qt::NoFocus &&
           !(textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable)) &&
           !testAttribute(Qt::WA_StyleSheet) && !(alignment() & Qt::AlignJustify) && !f.underline() &&
           !f.overline() && !f.strikeOut();
}

// The kept layout of what the label draws now: the whole line while it is
// typed out, for the breaks of the whole line.
const LabelLayout& GameLabel::laidOut() {
    if (typed_ >= 0 && !typedWhole_.startsWith(QLabel::text())) typed_ = -1;
    const QString& text = typed_ >= 0 ? typedWhole_ : QLabel::text();
    const int align = int(QStyle::visualAlignment(Qt::LeftToRight, alignment()));
    QRect r = contentsRect();
    const int m = margin();
    r.adjust(m, m, -m, -m);
    if (const int in = indent(); in > 0) {
        if (align & Qt::AlignLeft) r.setLeft(r.left() + in);
        if (align & Qt::AlignRight) r.setRight(r.right() - in);
        if (align & Qt::AlignTop) r.setTop(r.top() + in);
        if (align & Qt::AlignBottom) r.setBottom(r.bottom() - in);
    }
    laid_->update(text, QFont(font(), this), r, align, wordWrap());
    return *laid_;
}

QRect GameLabel::inkedArea() {
    if (!drawsItself()) return rect();
    const LabelLayout& l = laidOut();
    return l.own() ? l.inked() : rect();
}

QStringList GameLabel::lines() {
    const LabelLayout& l = laidOut();
    QStringList out;
    for (int i = 0; i < l.lineCount(); ++i) out << l.lineText(i);
    return out;
}

// Where the characters from..to-1 of the laid out text are drawn.
QRegion GameLabel::inkOf(int from, int to) {
    const LabelLayout& l = laidOut();
    if (!l.own()) return rect();
    return l.inkOf(from, to);
}

// A repaint that touches only the label's empty part, such as the blinking
// click-wait marker beside the text, has nothing to draw.
void GameLabel::paintEvent(QPaintEvent* e) {
    if (!drawsItself() || !laidOut().own()) {
        QLabel::paintEvent(e);
        return;
    }
    const LabelLayout& l = *laid_;
    if (l.empty() || typed_ == 0 || !e->region().intersects(l.inked())) return;
    QPainter p(this);
    QStyleOption opt;
    opt.initFrom(this);
    p.setPen(QPen(opt.palette.brush(foregroundRole()), p.pen().widthF()));
    l.draw(p, typed_);
}

void GameLabel::changeEvent(QEvent* e) {
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) laid_->invalidate();
    QLabel::changeEvent(e);
}

void GameLabel::mousePressEvent(QMouseEvent* e) { pressed(this, e); }
void GameLabel::mouseReleaseEvent(QMouseEvent* e) { released(this, e); }
void GameLabel::mouseMoveEvent(QMouseEvent*) { emit mouseMoved(); }

GameImage::GameImage(QWidget* parent, bool stretch) : QWidget(parent), stretch_(stretch) {
    setMouseTracking(true);
}

void GameImage::setPicture(const QPixmap& picture) { setPicture(picture, QPoint()); }

void GameImage::setPicture(const QPixmap& picture, const QPoint& origin) {
    picture_ = picture;
    origin_ = origin;
    updateOpaque();
    update();
}

void GameImage::resizeEvent(QResizeEvent*) { updateOpaque(); }

// A picture without transparent pixels that covers the whole control hides
// what lies below it: marked opaque, the control spares its parents drawing
// their own pictures under it again, which on a large screen is half the cost
// of a new line in the message frame.
void GameImage::updateOpaque() {
    const bool covers = !picture_.isNull() && !picture_.hasAlphaChannel() &&
                        (stretch_ || QRect(origin_, picture_.deviceIndependentSize().toSize()).contains(rect()));
    setAttribute(Qt::WA_OpaquePaintEvent, filled_ || covers);
}

void GameImage::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) return;
    QPainter p(this);
    // Smooth also when the whole scene is drawn scaled.
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (stretch_) {
        p.drawPixmap(rect(), picture_);
    } else {
        p.drawPixmap(origin_, picture_);
    }
}

void GameImage::mousePressEvent(QMouseEvent* e) { pressed(this, e); }
void GameImage::mouseReleaseEvent(QMouseEvent* e) { released(this, e); }
void GameImage::mouseMoveEvent(QMouseEvent*) { emit mouseMoved(); }

GamePanel::GamePanel(QWidget* parent, const QSize& size, const QColor& background)
    : GameImage(parent), background_(background) {
    resize(size);
    filled_ = true;
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GamePanel::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.fillRect(e->rect(), background_);
    if (!picture().isNull()) p.drawPixmap(origin_, picture());
}

GameLabel* NewLabel(QWidget* parent, int x, int y, int w, int h) {
    auto* l = new GameLabel(parent);
    l->setGeometry(x, y, w, h);
    return l;
}

GameImage* NewImage(QWidget* parent, int x, int y, int w, int h, bool stretch) {
    auto* i = new GameImage(parent, stretch);
    i->setGeometry(x, y, w, h);
    return i;
}
