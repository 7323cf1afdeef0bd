#include "GameView.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>

GameView::GameView(QWidget* parent) : QGraphicsView(parent) {
    graphics_ = new QGraphicsScene(0, 0, kWidth, kHeight, this);
    graphics_->setItemIndexMethod(QGraphicsScene::NoIndex);
    setScene(graphics_);
    proxy_ = new QGraphicsProxyWidget;
    graphics_->addItem(proxy_);
    proxy_->setPos(0, 0);
    // The scene is drawn straight through the view's scale, and only where it
    // changed: the proxy paints just the exposed part of the widgets, so the
    // blinking marker costs its own corner. (A cache of the whole scaled scene
    // would not fit the pixmap cache at large sizes, and each change would then
    // draw the whole scene again into a fresh buffer.)
    proxy_->setFlag(QGraphicsItem::ItemUsesExtendedStyleOption);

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
}

QWidget* GameView::release() {
    QWidget* scene = proxy_->widget();
    proxy_->setWidget(nullptr);
    return scene;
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
