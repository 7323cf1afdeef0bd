#pragma once
// Shows the 800 x 600 scene at any other window size: scaled with its aspect
// kept, black bars beside it. The scene's widgets stay laid out in their own
// pixels; they are drawn through the view's scale, so text is rasterised at
// the size it appears and clicks land on the same controls at every size.
#include <QGraphicsView>

class QGraphicsProxyWidget;
class QGraphicsScene;

class GameView : public QGraphicsView {
    Q_OBJECT
public:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

    explicit GameView(QWidget* parent);
    // Takes the scene widget in (it must have no parent), or gives it back
    // parentless.
    void embed(QWidget* scene);
    QWidget* release();

    // Scale from scene pixels to view pixels.
    double scale() const { return transform().m11(); }
    QSize sizeHint() const override { return {kWidth, kHeight}; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void fit();
    QGraphicsScene* graphics_;
    QGraphicsProxyWidget* proxy_;
};
