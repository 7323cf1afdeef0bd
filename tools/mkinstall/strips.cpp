// Result strips (590 x 2904): 33 frames of 88 pixels. The detective and his
// assistant walk to the place, search it, and either find something or nothing.
#include "mk.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QtMath>
#include <cmath>

namespace mk {

namespace {

// The frames are stacked vertically: 33 × 88 = 2904 rows, each 590 wide.
constexpr int kW = 590, kFrame = 88, kFrames = 33;
constexpr double kGround = 80; // feet line inside a frame (visible rows are 6..83)

// The place at the right end of the strip, drawn once.
QImage placeBackground(int spot)
{
    RenderOpts o;
    o.vignette = 0;
    o.rain = false;
    // Output size equals scene size, so units are pixels. The seed 9000 + spot keeps each place's
    // random detail, such as shack sizes, tied to that spot.
    return render(QSize(kW, kFrame), QSizeF(kW, kFrame), Tod::Day, quint64(9000 + spot), [spot](Ctx &c) {
        QPainter &p = *c.p;
        c.L.litWindows = 0.05;
        skyline(c, 62, 8, 20, 0.55, true);
        QLinearGradient g(QPointF(0, 70), QPointF(0, 88));
        g.setColorAt(0, QColor(130, 124, 112));
        g.setColorAt(1, QColor(100, 94, 86));
        QColor groundCol(120, 114, 104);
        // The park (5) and the castle (6) get grass instead of paving.
        if (spot == 5 || spot == 6)
            groundCol = QColor(90, 120, 70);
        p.fillRect(QRectF(0, 70, kW, 18), groundCol);
        // A lighter 1.5 px line marks the top edge of the ground.
        p.fillRect(QRectF(0, 70, kW, 1.5), shade(groundCol, 1.2));
        switch (spot) {
        case 1: // old town: houses and a market stall
            // Props sit between x ≈ 330 and 600, to the right of where the walk stops (dx = 330).
            houseRow(c, 400, 600, 71, 46, 62, 0, false);
            p.fillRect(QRectF(372, 54, 40, 16), QColor(120, 80, 50));
            for (int i = 0; i < 5; ++i)
                p.fillRect(QRectF(368 + i * 10, 48, 10, 7), i % 2 ? QColor(236, 226, 206) : QColor(190, 50, 50));
            break;
        case 2: // station hall with its clock
            facade(c, QRectF(420, 30, 150, 41), QColor(180, 160, 130), Roof::Mansard, 2, 6, true);
            clockFace(p, QPointF(495, 20), 6, QColor(240, 236, 220), QColor(30, 30, 30), 9.5);
            locomotive(c, QPointF(395, 71), 50, QColor(40, 60, 50), false);
            break;
        case 3: // pier and ships
            water(c, QRectF(360, 66, 240, 22), false);
            ship(c, QPointF(480, 70), 120, QColor(60, 40, 34), false, false, true);
            pier(c, 330, 430, 71, 12);
            crate(c, QRectF(340, 60, 10, 10), QColor(140, 104, 70));
            break;
        case 4: { // crooked shacks with a washing line
            double x = 400;
            // Shacks are laid left to right from x = 400 with a random width of 26..44 and a 2 px
            // gap. The last one starts before 600 but may extend past it.
            while (x < 600) {
                const double w = c.rng.range(26, 44), h = c.rng.range(26, 44);
                QPolygonF sh;
                // The polygon is a base, a right wall, a peak at mid-width raised a further 6..12,
                // and a jittered top-left corner.
                sh << QPointF(x, 71) << QPointF(x + w, 71) << QPointF(x + w, 71 - h) << QPointF(x + w / 2, 71 - h - c.rng.range(6, 12))
                   << QPointF(x + c.rng.range(-2, 2), 71 - h + c.rng.range(-3, 3));
                p.setBrush(shade(QColor(100, 84, 70), c.rng.range(0.7, 1.1)));
                p.setPen(QPen(QColor(50, 40, 34), 1));
                p.drawPolygon(sh);
                p.fillRect(QRectF(x + w * 0.3, 71 - h * 0.6, w * 0.25, h * 0.3), QColor(40, 40, 46));
                x += w + 2;
            }
            p.setPen(QPen(QColor(40, 36, 34), 1));
            p.drawLine(QPointF(400, 30), QPointF(590, 26));
            for (int i = 0; i < 8; ++i)
                p.fillRect(QRectF(410 + i * 22, 29, 8, 10), i % 2 ? QColor(220, 214, 200) : QColor(150, 60, 50));
            break;
        }
        case 5: // clock tower in the park
            tree(c, QPointF(420, 72), 40, QColor(60, 100, 56));
            tree(c, QPointF(560, 72), 44, QColor(56, 96, 52));
            clockTower(c, QPointF(490, 72), 66, QColor(170, 150, 124));
            fence(c, 380, 590, 72, 8, QColor(30, 30, 34));
            break;
        case 6: // the castle on its hill
        // Any spot outside 1..5 falls through to the castle.
        default: {
            QPainterPath hill;
            hill.moveTo(380, 72);
            hill.cubicTo(QPointF(420, 52), QPointF(560, 50), QPointF(600, 60));
            hill.lineTo(600, 72);
            hill.closeSubpath();
            p.fillPath(hill, QColor(80, 110, 64));
            castle(c, QPointF(490, 60), 110, QColor(196, 186, 166));
            break;
        }
        }
    }, o);
}

// The find itself stays a glint of light: what was found is the hint's to
// say, so the strip shows no object or word that could contradict it.
void clueGlint(QPainter &p, QPointF at, double glow)
{
    // Zero or negative glow draws nothing. Glow from 0 to 1 scales the halo radius from 16 to 36
    // and raises its alpha.
    if (glow <= 0)
        return;
    glowAt(p, at, 16 + 20 * glow, QColor(255, 230, 140, int(200 * glow)));
    p.save();
    p.setPen(QPen(QColor(255, 250, 210, int(230 * glow)), 1.2));
    for (int i = 0; i < 8; ++i) {
        // Eight rays sit 45° apart and are rotated by glow, so they turn as glow changes. Odd rays
        // are 0.6 as long.
        const double a = i * M_PI / 4 + glow;
        const double r0 = 6, r1 = 9 + 14 * glow * (i % 2 ? 0.6 : 1.0);
        p.drawLine(at + QPointF(std::cos(a), std::sin(a)) * r0, at + QPointF(std::cos(a), std::sin(a)) * r1);
    }
    // a four-pointed sparkle at the heart of the glow
    QPainterPath star;
    const double r = 3 + 3 * glow;
    // Each quad curve bends toward the centre, pinching the sides into a concave four-point star
    // with tips at 1.6r.
    star.moveTo(at + QPointF(0, -r * 1.6));
    star.quadTo(at, at + QPointF(r * 1.6, 0));
    star.quadTo(at, at + QPointF(0, r * 1.6));
    star.quadTo(at, at + QPointF(-r * 1.6, 0));
    star.quadTo(at, at + QPointF(0, -r * 1.6));
    p.setPen(Qt::NoPen);
    // The alpha floor of 0.2 keeps the sparkle visible at low glow, capped at 255.
    p.setBrush(QColor(255, 255, 236, int(255 * std::min(1.0, glow + 0.2))));
    p.drawPath(star);
    p.restore();
}

} // namespace

QImage drawStrip(int spot, bool found)
{
    // The background is rendered once and drawn into each frame.
    const QImage bg = placeBackground(spot);
    QImage img(kW, kFrame * kFrames, QImage::Format_ARGB32_Premultiplied);
    // Opaque black fill: opaque premultiplied ARGB32 pixels have the same layout as RGB32, so the
    // relabel at the end changes no pixel.
    img.fill(Qt::black);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const Fig dor = character("dor"), mary = character("mary");
    const QPointF cluePos(372, kGround - 3);
    for (int k = 0; k < kFrames; ++k) {
        const int f = std::max(1, k); // frame 0 is never shown; it repeats frame 1
        p.save();
        // Each frame draws in its own 88-row band. The clip stops figures and text bleeding into
        // neighbouring frames.
        p.translate(0, kFrame * k);
        p.setClipRect(QRectF(0, 0, kW, kFrame));
        p.drawImage(0, 0, bg);
        // walking (frames 1..16), searching (17..21), result (22..32)
        const double walkT = std::min(1.0, (f - 1) / 15.0);
        const double dx = -20 + walkT * 350;
        Fig d = dor, m = mary;
        d.dir = m.dir = 1;
        if (f <= 16) {
            // Stride signs flip every frame and are opposite for the two figures, giving a
            // two-pose walk.
            d.walk = (f % 2 ? 0.8 : -0.8);
            m.walk = (f % 2 ? -0.8 : 0.8);
        }
        if (f >= 17 && f <= 21) {
            d.armR = 1.5;
            // While searching, Dor raises his right arm and Mary turns each frame.
            m.dir = (f % 2) ? 1 : -1;
        }
        // Frames 22..32 give r = 1..11. Earlier frames give r ≤ 0 and skip the result.
        const int r = f - 21; // result frame 1..11
        if (r >= 1) {
            if (found) {
                // If found, Dor's arm rises further from r = 3 and Mary lifts both arms from r =
                // 4. Otherwise both get dir 0 and arms at 0.75.
                d.armR = r > 2 ? 2.7 : 1.5;
                m.armL = m.armR = r > 3 ? 2.5 : 0.3;
            } else {
                d.dir = 0;
                d.armL = d.armR = 0.75;
                m.dir = 0;
            }
        }
        // Mary is drawn 34 px behind and smaller, first, so Dor overlaps her.
        figure(p, QPointF(dx - 34, kGround), 54, m);
        figure(p, QPointF(dx, kGround), 60, d);
        if (f >= 17 && f <= 21) {
            // the magnifying glass sweeping the ground
            const QPointF g(dx + 22 + 6 * std::sin(f * 1.7), kGround - 30 + 4 * std::cos(f * 1.3));
            p.setPen(QPen(QColor(200, 170, 90), 2));
            p.setBrush(QColor(200, 220, 230, 90));
            p.drawEllipse(g, 6, 6);
            p.drawLine(g + QPointF(-4, 4), g + QPointF(-9, 9));
            textFx(p, QRectF(dx - 10, 4, 30, 22), Qt::AlignCenter, QStringLiteral("？"), gothic(16, true), QColor(255, 255, 255),
                   QColor(0, 0, 0, 200), 1.2);
        }
        if (r >= 1) {
            if (found) {
                // Glow ramps as r / 4, reaching full at r = 4, and flickers between 0.8 and 1.0.
                // For example, r = 1 gives 0.25 × (0.8 + 0.2 sin 1.4) ≈ 0.249.
                clueGlint(p, cluePos, std::min(1.0, r / 4.0) * (0.8 + 0.2 * std::sin(r * 1.4)));
                // The label grows from 0.70 at r = 1 to full size at r = 3. Translating first
                // makes it scale about its own centre at (180, 42).
                const double s = std::min(1.0, 0.55 + r * 0.15);
                p.save();
                p.translate(180, 42);
                p.scale(s, s);
                textFx(p, QRectF(-110, -24, 220, 48), Qt::AlignCenter, QStringLiteral("発見！"), gothic(30, true),
                       QColor(255, 222, 110), QColor(60, 20, 0, 230), 2.2);
                p.restore();
            } else {
                // The label fades in: r = 1 gives alpha 115, r = 4 gives 250, and r ≥ 5 is capped
                // at 255. The outline alpha stops at 220.
                const int a = std::min(255, 70 + r * 45);
                textFx(p, QRectF(70, 20, 220, 44), Qt::AlignCenter, QStringLiteral("収穫なし"), gothic(26, true),
                       QColor(200, 214, 236, a), QColor(10, 14, 30, std::min(220, a)), 2.0);
                textFx(p, QRectF(dx + 8, 2, 40, 24), Qt::AlignCenter, QStringLiteral("…"), gothic(18, true), QColor(255, 255, 255, a),
                       QColor(0, 0, 0, 160), 1.2);
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(170, 210, 255, a));
                // A small pale-blue drop is drawn beside Dor's head.
                p.drawEllipse(QPointF(dx + 8, kGround - 58), 1.8, 2.6);
            }
        }
        // thin frame lines at the edges of the visible band
        p.fillRect(QRectF(0, 0, kW, 6), QColor(10, 10, 12));
        // The bottom band covers rows 84..87 and the top covers 0..5, leaving rows 6..83 visible.
        p.fillRect(QRectF(0, 84, kW, 4), QColor(10, 10, 12));
        p.restore();
    }
    p.end();
    // The alpha label is dropped without converting pixels; see the opaque fill above.
    img.reinterpretAsFormat(QImage::Format_RGB32);
    return img;
}

} // namespace mk
