// mkicon <out-dir>
// Draws the game's icon into <out-dir>/<n>x<n>/apps/oxtquandrel.png for the
// sizes of the desktop's icon theme: a magnifying glass over the harbour city
// at night, with fog and a moon.
#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdio>

namespace {

// The icon on a 256 x 256 canvas; the painter is scaled for other sizes.
void paintIcon(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath tile;
    tile.addRoundedRect(QRectF(8, 8, 240, 240), 40, 40);
    QLinearGradient sky(0, 8, 0, 248);
    sky.setColorAt(0, QColor(0x1b, 0x2a, 0x41));
    sky.setColorAt(1, QColor(0x4a, 0x64, 0x7e));
    p.fillPath(tile, sky);
    // Everything after this is clipped to the rounded tile, so shapes that start outside it, such
    // as the fog band at x = -20, stop at its edge.
    p.setClipPath(tile);

    QRadialGradient halo(QPointF(184, 68), 56);
    halo.setColorAt(0, QColor(0xfb, 0xf3, 0xd5, 200));
    halo.setColorAt(1, QColor(0xfb, 0xf3, 0xd5, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(QPointF(184, 68), 56, 56);
    p.setBrush(QColor(0xf3, 0xe9, 0xc6));
    p.drawEllipse(QPointF(184, 68), 24, 24);

    // The skyline: roofs, chimneys and the clock tower on the hill.
    QPainterPath town;
    // The outline starts at the bottom-left corner, runs along the roof points from left to right
    // and comes back along the bottom edge, so the fill is solid below the skyline.
    town.moveTo(8, 248);
    const QPointF roofs[] = {{8, 176}, {30, 176}, {30, 160}, {52, 148}, {74, 160}, {74, 170},
                             {92, 170}, {92, 120}, {100, 108}, {108, 120}, {108, 168}, {130, 168},
                             {130, 150}, {142, 150}, {142, 162}, {170, 162}, {186, 146}, {202, 162},
                             {220, 162}, {220, 180}, {248, 180}};
    for (const QPointF& pt : roofs) town.lineTo(pt);
    town.lineTo(248, 248);
    town.closeSubpath();
    p.setBrush(QColor(0x0e, 0x16, 0x24));
    p.drawPath(town);
    p.setBrush(QColor(0xf6, 0xd3, 0x7a));
    p.drawEllipse(QPointF(100, 132), 4.5, 4.5);  // the clock face
    for (const QRectF& w : {QRectF(38, 180, 8, 10), QRectF(150, 174, 8, 10), QRectF(196, 176, 8, 10)})
        p.drawRect(w);

    // Fog over the harbour.
    for (int i = 0; i < 3; ++i) {
        p.setBrush(QColor(0xdf, 0xe7, 0xee, 70 - 15 * i));
        // Each band sits further right, lower and fainter: i = 0 spans x -20 to 180 at y 196 with
        // alpha 70, and i = 2 spans x 52 to 252 at y 228 with alpha 40.
        p.drawRoundedRect(QRectF(-20 + 36 * i, 196 + 16 * i, 200, 14), 7, 7);
    }

    // The magnifying glass.
    p.save();
    // After rotate(-45), local +y points down and to the right, so the handle, drawn from 62 to
    // 140 along it, lies outside the lens ring of radius 56.
    p.translate(112, 116);
    p.rotate(-45);
    p.setBrush(QColor(0x5a, 0x36, 0x1e));
    p.drawRoundedRect(QRectF(-11, 62, 22, 78), 9, 9);
    p.setBrush(QColor(0xc9, 0x93, 0x2f));
    p.drawRect(QRectF(-13, 56, 26, 12));
    p.restore();
    QRadialGradient glass(QPointF(100, 104), 62);
    glass.setColorAt(0, QColor(0xdd, 0xf0, 0xff, 90));
    glass.setColorAt(1, QColor(0x9c, 0xc4, 0xe4, 60));
    p.setBrush(glass);
    p.setPen(QPen(QColor(0xd9, 0xa4, 0x41), 13));
    p.drawEllipse(QPointF(112, 116), 56, 56);
    p.setPen(QPen(QColor(0xff, 0xff, 0xff, 150), 6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt arc angles are in sixteenths of a degree, counted counter-clockwise from three o'clock,
    // so 100 to 160 degrees puts the highlight at the upper left.
    p.drawArc(QRectF(76, 80, 72, 72), 100 * 16, 60 * 16);
}

} // namespace

int main(int argc, char** argv) {
    // Chooses the offscreen platform unless the caller set one, so the tool runs without a
    // display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkicon <out-dir>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString dir = out.filePath(QStringLiteral("%1x%1/apps").arg(size));
        QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        // Scales the 256-unit drawing to the target size; for 16 the factor is 16 / 256 = 0.0625.
        p.scale(size / 256.0, size / 256.0);
        paintIcon(p);
        p.end();
        const QString path = QDir(dir).filePath(QStringLiteral("oxtquandrel.png"));
        // mkpath creates the size directory together with its parents. A write failure returns 1,
        // which keeps it apart from the usage error 2.
        if (!QDir().mkpath(dir) || !img.save(path)) {
            std::fprintf(stderr, "mkicon: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
