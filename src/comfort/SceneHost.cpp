/*
 * Keeps the scene as a plain child at exactly 800 x 600 and hands it to a GameView at any other
 * size. resizeEvent decides which, and setScaled moves the scene between the two parents, taking
 * keyboard focus along.
 */
#include "SceneHost.h"

#include "GameView.h"

#include <QResizeEvent>

SceneHost::SceneHost(QWidget* scene, QWidget* parent) : QWidget(parent), scene_(scene) {
    scene_->setParent(this);
    scene_->move(0, 0);
    scene_->show();
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(GameView::kWidth / 4, GameView::kHeight / 4);
}

QSize SceneHost::sizeHint() const { return {GameView::kWidth, GameView::kHeight}; }

void SceneHost::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // A window resized back to exactly 800 x 600 draws unscaled again.
    setScaled(e->size() != QSize(GameView::kWidth, GameView::kHeight));
    if (view_) view_->setGeometry(rect());
}

void SceneHost::setScaled(bool on) {
    if (on == scaled_) return;
    scaled_ = on;
    // Read before the move, so the focus follows the scene to whichever widget now shows it.
    const bool focused = hasFocus() || (view_ && view_->hasFocus());
    if (on) {
        if (!view_) view_ = new GameView(this);
        view_->setGeometry(rect());
        // embed requires a parentless scene.
        scene_->setParent(nullptr);
        view_->embed(scene_);
        view_->show();
        if (focused) view_->setFocus();
    } else {
        view_->release();
        view_->hide();
        scene_->setParent(this);
        scene_->move(0, 0);
        scene_->show();
        if (focused) setFocus();
    }
}
