#pragma once
// The history of story lines shown since the program started, and the panel
// that shows it over the scene.
#include <QFont>
#include <QWidget>
#include <QString>
#include <deque>

struct BacklogEntry {
    QString speaker;   // plain prefix before "：", or empty
    QString text;
    qreal height = 0;  // laid out once, when the line is added
};

class BacklogPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kKeep = 500;   // oldest lines drop out beyond this

    // A child of the scene, covering it whole; hidden until opened.
    BacklogPanel(const QFont& font, QWidget* scene);
    QString heading;     // the line above the kept lines
    QString emptyNote;   // shown while nothing is kept
    // The story line's font; the kept lines are measured again.
    void setTextFont(const QFont& font);
    void addLine(const QString& line);
    const std::deque<BacklogEntry>& entries() const { return entries_; }

    // Opening shows the newest lines at the bottom.
    void open();
    // Scrolls by dy scene pixels (negative: towards older lines). Returns
    // false when already at that end.
    bool scrollBy(qreal dy);
    void scrollToEnd();
    qreal offset() const { return offset_; }
    qreal maxOffset() const;
    // Index of the first entry drawn at the top, for tests.
    int firstVisible() const;

signals:
    void closeRequested();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    QRectF listArea() const;
    qreal heightOf(const QString& text) const;
    std::deque<BacklogEntry> entries_;
    qreal total_ = 0;
    qreal offset_ = 0;
    QFont font_;
    QFont speakerFont_;
    QFont hintFont_;
};
