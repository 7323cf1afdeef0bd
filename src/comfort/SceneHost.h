#pragma once
// Holds the 800 x 600 scene in the window. At exactly that size the scene is
// an ordinary child, drawn straight into the window as it always was; at any
// other size (a resized window, full screen) it moves into a scaling view,
// made the first time it is needed, and comes back when the size does.
#include <QWidget>

class GameView;

class SceneHost : public QWidget {
    Q_OBJECT
public:
    SceneHost(QWidget* scene, QWidget* parent);

    QWidget* scene() const { return scene_; }
    // The scaling view, or null before the window was first scaled.
    GameView* view() const { return view_; }
    bool scaled() const { return scaled_; }

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void setScaled(bool on);
    QWidget* scene_;
    GameView* view_ = nullptr;
    bool scaled_ = false;
};
