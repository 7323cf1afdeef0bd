#include "GameView.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QTimer>

GameView::GameView(QWidget* parent) : QGraphicsView(parent) {
    graphics_ = new QGraphicsScene(0, 0, kWidth, kHeight, this);
    graphics_->setItemIndexMethod(QGraphicsScene::NoIndex);
    setScene(graphics_);
    proxy_ = new QGraphicsProxyWidget;
    graphics_->addItem(proxy_);
    proxy_->setPos(0, 0);

    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignCenter);
    setBackgroundBrush(Qt::black);
    setRenderHints(QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    setFocusPolicy(Qt::StrongFocus);
}

void GameView::embed(QWidget* scene) {
    proxy_->setWidget(scene);
    // The scene is drawn from a cache, so that a small change (the blinking
    // marker) repaints only its corner at the scaled size. The cache is made
    // after the first frame: filling it would only delay the first picture.
    cacheDue_ = true;
}

QWidget* GameView::release() {
    QWidget* scene = proxy_->widget();
    proxy_->setCacheMode(QGraphicsItem::NoCache);   // frees the scaled copy
    proxy_->setWidget(nullptr);
    return scene;
}

void GameView::paintEvent(QPaintEvent* e) {
    QGraphicsView::paintEvent(e);
    if (cacheDue_ && proxy_->widget()) {
        cacheDue_ = false;
        QTimer::singleShot(0, this, [this] {
            if (proxy_->widget()) proxy_->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
        });
    }
}

void GameView::resizeEvent(QResizeEvent* e) {
    QGraphicsView::resizeEvent(e);
    fit();
}

// Not fitInView: it keeps a margin, and the scene must keep its aspect exactly.
void GameView::fit() {
    const QSize area = viewport()->size();
    const double s = qMin(area.width() / double(kWidth), area.height() / double(kHeight));
    if (s > 0) setTransform(QTransform::fromScale(s, s));
    centerOn(kWidth / 2.0, kHeight / 2.0);
}
