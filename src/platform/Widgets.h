#pragma once
// The three kinds of control the screens are built from: text labels, image
// controls and picture-box panels. Each reports clicks (left button, on
// release inside), mouse-downs (any button) and mouse moves.
#include <QLabel>
#include <QPixmap>
#include <QWidget>

#include <memory>

class LabelLayout;

class GameLabel : public QLabel {
    Q_OBJECT
public:
    explicit GameLabel(QWidget* parent = nullptr);
    ~GameLabel() override;
    // The caption exactly as the game set it (line breaks may be CR LF).
    QString caption() const { return caption_; }
    void setCaption(const QString& text);
    // Draws only the first n characters of the caption, for a line typed out
    // a character at a time; a negative n draws it whole again. The line
    // keeps the breaks of the whole caption while it grows, and each step
    // repaints only the characters it adds or takes away.
    void showFirst(int n);
    // What the label draws for a caption: line breaks as LF, and the dash
    // U+2015 as a full-width rule that joins its neighbour, so that "――"
    // reads as one long dash and not as the numeral "一一".
    static QString displayText(const QString& caption);
    // The lines the label draws its caption in, as it breaks them.
    QStringList lines();
    void setForeColor(const QColor& color);
    QColor foreColor() const { return fore_; }
    // Opaque labels paint their background colour behind their text; transparent
    // ones, and opaque ones without text, show what lies below.
    void setOpaque(const QColor& background);
    void setFontFace(const QString& face, qreal pointSize, bool bold = false);
    void setFontSize(qreal pointSize);

signals:
    void clicked();
    void mouseDown(Qt::MouseButton button);
    void mouseMoved();
    void captionChanged(const QString& caption);

protected:
    void paintEvent(QPaintEvent* e) override;
    void changeEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void applyPalette();
    bool drawsItself() const;
    const LabelLayout& laidOut();
    QRect inkedArea();
    QRegion inkOf(int from, int to);
    QString caption_;
    // The text laid out once as a plain label lays it out to draw it, with
    // where it is drawn; kept until the text, the size, the font or the
    // alignment changes.
    std::unique_ptr<LabelLayout> laid_;
    // While a line is typed out: the whole line, and how many of its
    // characters are drawn (-1 when the label draws its text whole).
    QString typedWhole_;
    int typed_ = -1;
    QColor fore_{Qt::white};
    QColor back_;
    bool opaque_ = false;
};

class GameImage : public QWidget {
    Q_OBJECT
public:
    explicit GameImage(QWidget* parent = nullptr, bool stretch = false);
    void setPicture(const QPixmap& picture);
    // A part of a larger picture, drawn with its top left corner at origin
    // (unstretched controls only): what is left of a strip once it rests.
    void setPicture(const QPixmap& picture, const QPoint& origin);
    const QPixmap& picture() const { return picture_; }
    // Which file the picture came from ("" when none); tests read it.
    QString pictureSource() const { return source_; }
    void setPictureSource(const QString& source) { source_ = source; }

signals:
    void clicked();
    void mouseDown(Qt::MouseButton button);
    void mouseMoved();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

protected:
    QPoint origin_;
    // Paints its whole rectangle whatever its picture (a panel's background).
    bool filled_ = false;

private:
    void updateOpaque();
    QPixmap picture_;
    QString source_;
    bool stretch_;
};

// A picture box: an image control that paints its background colour first
// and shows its picture unstretched from the top left corner.
class GamePanel : public GameImage {
    Q_OBJECT
public:
    explicit GamePanel(QWidget* parent, const QSize& size, const QColor& background);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QColor background_;
};

// Visible by the control's own flag, whatever its parents do.
inline bool shown(const QWidget* w) { return !w->isHidden(); }

// A control placed on its parent at x, y with size w x h.
GameLabel* NewLabel(QWidget* parent, int x, int y, int w, int h);
GameImage* NewImage(QWidget* parent, int x, int y, int w, int h, bool stretch = false);
// The face colour of panels and boxes without a colour of their own.
inline const QColor kDefaultBack(0xF0, 0xF0, 0xF0);
