#include "Screen.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

// Sees the application's mouse buttons; the router keeps those on its area.
class InputRouter::ClickFilter : public QObject {
public:
    explicit ClickFilter(InputRouter& router) : router_(router) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
            return router_.click(watched, *static_cast<QMouseEvent*>(e));
        default:
            return false;
        }
    }

private:
    InputRouter& router_;
};

InputRouter::InputRouter() = default;

InputRouter::~InputRouter() {
    if (filter_) qApp->removeEventFilter(filter_.get());
}

void InputRouter::watchClicks(QWidget* area) {
    area_ = area;
    if (filter_) return;
    filter_ = std::make_unique<ClickFilter>(*this);
    qApp->installEventFilter(filter_.get());
}

void InputRouter::addClickHandler(QObject* owner, ClickHandler handler) {
    handlers_.push_back({owner, std::move(handler)});
}

// A widget of the area only: while the scene is scaled it lies in a view,
// whose own press is the one seen here, and the copy the view hands on to the
// scene's control is not seen twice.
bool InputRouter::click(QObject* watched, const QMouseEvent& e) {
    if (!area_ || !watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    if (w != area_ && !area_->isAncestorOf(w)) return false;
    const Seen seen{e.type(), e.button(), e.timestamp(), e.globalPosition()};
    if (last_ == seen) return false;
    last_ = seen;
    for (const Handler& h : handlers_)
        if (h.owner && h.run(e)) return true;
    return false;
}

Screen* InputRouter::current() const {
    for (Screen* s : screens_)
        if (!s->panel()->isHidden()) return s;
    return nullptr;
}

QPointF MarkerCorner(const QWidget* scene, const QWidget* frame) {
    const QPoint corner = frame->mapTo(scene, QPoint(frame->width(), frame->height()));
    return QPointF(corner.x() - 30, corner.y() - 22);
}
