#include "FirstFrame.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

constexpr int kLatestMs = 1000;

class FirstFrameWatch final : public QObject {
public:
    FirstFrameWatch(QWindow* window, std::function<void()> work) : QObject(window), work_(std::move(work)) {
        window->installEventFilter(this);
        QTimer::singleShot(kLatestMs, this, [this] { run(); });
    }

    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
        case QEvent::Expose:
            // The frame is painted and flushed while this event is handled;
            // the work is queued behind it.
            QTimer::singleShot(0, this, [this] { run(); });
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::Close:
            // Input goes nowhere the work has not prepared.
            run();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void run() {
        if (!work_) return;
        const std::function<void()> work = std::move(work_);
        work_ = nullptr;
        deleteLater();
        work();
    }

    std::function<void()> work_;
};

} // namespace

void AfterFirstFrame(QWidget& window, std::function<void()> work) {
    window.winId();  // makes the native window if show() has not
    new FirstFrameWatch(window.windowHandle(), std::move(work));
}
