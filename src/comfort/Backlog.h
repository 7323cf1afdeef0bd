#pragma once
// The history of story lines shown since the program started, and the panel
// that shows it over the scene.
#include <QFont>
#include <QWidget>
#include <QString>
#include <deque>
#include <functional>

struct BacklogEntry {
    QString speaker;   // plain prefix before "：", or empty
    QString text;
    // Laid out once, when the backlog is first opened after the line was
    // added (or at once while it is open); below 0 until then. The story
    // line is laid out for the message window already; a second layout for
    // every line nobody may look back at would cost each click as much again.
    qreal height = -1;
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
    // Lines are numbered from 0 in the order they were added, the dropped
    // ones included: the number the next line gets.
    qint64 added() const { return added_; }
    // Forgets the lines numbered from n on, as if they had never been added.
    void dropFrom(qint64 n);
    // Whether the scene can be put back to where line n was shown; such a
    // line, pointed at, offers "returnLabel" and a click on it asks for it.
    std::function<bool(qint64 n)> returnable;
    QString returnLabel;
    // The kept line under a scene point, by its number; -1 for none.
    qint64 lineAt(QPointF p) const;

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
    void returnRequested(qint64 line);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    QRectF listArea() const;
    qreal heightOf(const QString& text) const;
    // Lays out the lines added while the backlog was closed.
    void measure();
    std::deque<BacklogEntry> entries_;
    qint64 added_ = 0;
    qint64 pointed_ = -1;
    qreal total_ = 0;
    qreal offset_ = 0;
    QFont font_;
    QFont speakerFont_;
    QFont hintFont_;
};
