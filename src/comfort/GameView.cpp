#include "GameView.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QTimer>

GameView::GameView(QWidget* scene, QWidget* parent) : QGraphicsView(parent) {
    graphics_ = new QGraphicsScene(0, 0, kWidth, kHeight, this);
    graphics_->setItemIndexMethod(QGraphicsScene::NoIndex);
    setScene(graphics_);
    proxy_ = graphics_->addWidget(scene);
    proxy_->setPos(0, 0);
    // The scene is drawn from a cache, so that a small change (the blinking
    // marker) repaints only its corner. The cache is made after the first
    // frame: filling it would only delay the first picture.

    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignCenter);
    setBackgroundBrush(Qt::black);
    setRenderHints(QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(kWidth / 4, kHeight / 4);
}

void GameView::paintEvent(QPaintEvent* e) {
    QGraphicsView::paintEvent(e);
    if (cacheDue_) {
        cacheDue_ = false;
        QTimer::singleShot(0, this, [this] { proxy_->setCacheMode(QGraphicsItem::DeviceCoordinateCache); });
    }
}

void GameView::resizeEvent(QResizeEvent* e) {
    QGraphicsView::resizeEvent(e);
    fit();
}

// Not fitInView: it keeps a margin, and at 800 x 600 the scene must sit at
// exactly one view pixel per scene pixel.
void GameView::fit() {
    const QSize area = viewport()->size();
    const double s = qMin(area.width() / double(kWidth), area.height() / double(kHeight));
    if (s > 0) setTransform(QTransform::fromScale(s, s));
    centerOn(kWidth / 2.0, kHeight / 2.0);
}
