#include "Screen.h"

#include <QWidget>

Screen* InputRouter::current() const {
    for (Screen* s : screens_)
        if (!s->panel()->isHidden()) return s;
    return nullptr;
}

QPointF MarkerCorner(const QWidget* scene, const QWidget* frame) {
    const QPoint corner = frame->mapTo(scene, QPoint(frame->width(), frame->height()));
    return QPointF(corner.x() - 30, corner.y() - 22);
}
