// The floor the game's start-up is measured against: a bare Qt window of the
// game's size with one Japanese label in the game's interface font. A click
// changes the text, so that click latency has a reference too.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>

namespace {

class Label final : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void mouseReleaseEvent(QMouseEvent*) override {
        ++clicks_;
        setText(QStringLiteral("霧の港町で、%1 回目の手がかりを見つけた。").arg(clicks_));
    }

private:
    int clicks_ = 0;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QFont font = QGuiApplication::font();
    font.setFamilies({QStringLiteral("IPAexGothic"), QStringLiteral("Noto Sans CJK JP")});
    font.setPointSize(12);
    Label label(QStringLiteral("霧の港町で、探偵は最初の手がかりを見つけた。"));
    label.setFont(font);
    label.setAlignment(Qt::AlignCenter);
    label.setWindowTitle(QStringLiteral("Qt"));
    label.resize(800, 600);
    if (const QScreen* screen = label.screen())
        label.move(screen->availableGeometry().center() - label.rect().center());
    label.show();
    return app.exec();
}
