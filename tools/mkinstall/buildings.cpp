// Buildings: wall textures, windows, facades, rows of houses, skylines, towers,
// the castle and the church.
#include "mk.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace mk {

namespace {
// Picks one of nine wall colours. Each call takes one number from r, so every random value drawn
// after it depends on this call.
QColor wallColor(Rng &r)
{
    static const QColor pal[] = {QColor(150, 82, 62),  QColor(120, 70, 56),  QColor(178, 150, 118),
                                 QColor(140, 132, 120), QColor(104, 98, 96), QColor(166, 112, 82),
                                 QColor(188, 170, 140), QColor(96, 84, 80),  QColor(132, 100, 84)};
    return pal[r.irange(0, 8)];
}
} // namespace

// Fills the whole rect with the darker mortar colour, then lays bw by bh bricks inset by 0.6 on
// each side, which leaves a 1.2 joint. Odd rows start half a brick to the left to make a running
// bond, and the clip trims the overhang. Each brick draws one random shade, so the number of
// values taken from rng grows with the area. bw and bh must be positive or the loops never
// advance.
void bricks(QPainter &p, const QRectF &r, QColor brick, Rng &rng, double bw, double bh)
{
    p.save();
    p.setClipRect(r);
    p.fillRect(r, shade(brick, 0.8));
    p.setPen(Qt::NoPen);
    int row = 0;
    for (double y = r.top(); y < r.bottom(); y += bh, ++row) {
        for (double x = r.left() - (row % 2) * bw / 2; x < r.right(); x += bw) {
            p.setBrush(shade(brick, rng.range(0.85, 1.1)));
            p.drawRect(QRectF(x + 0.6, y + 0.6, bw - 1.2, bh - 1.2));
        }
    }
    p.restore();
}

// Lays rows of stones bh high whose widths vary from 0.6 to 1.4 times bw. Each row starts up to
// one bw left of the rect, so joints do not line up from row to row. Each stone gets its own
// shade, lighter at the top, and is inset by 1 so the darker fill shows as joints. bw and bh must
// be positive for the loops to end.
void stonewall(QPainter &p, const QRectF &r, QColor stone, Rng &rng, double bw, double bh)
{
    p.save();
    p.setClipRect(r);
    p.fillRect(r, shade(stone, 0.7));
    int row = 0;
    for (double y = r.top(); y < r.bottom(); y += bh, ++row) {
        double x = r.left() - rng.range(0, bw);
        while (x < r.right()) {
            const double w = bw * rng.range(0.6, 1.4);
            QLinearGradient g(QPointF(0, y), QPointF(0, y + bh));
            const QColor s = shade(stone, rng.range(0.85, 1.12));
            g.setColorAt(0, shade(s, 1.08));
            g.setColorAt(1, shade(s, 0.9));
            p.setBrush(g);
            p.setPen(Qt::NoPen);
            p.drawRoundedRect(QRectF(x + 1, y + 1, w - 2, bh - 2), 2, 2);
            x += w;
        }
    }
    p.restore();
}

// Draws vertical planks pw wide. Each has its own shade, light on the left and dark on the right,
// and a dark seam on its left edge. The clip cuts the last plank to the rect.
void planksV(QPainter &p, const QRectF &r, QColor wood, Rng &rng, double pw)
{
    p.save();
    p.setClipRect(r);
    for (double x = r.left(); x < r.right(); x += pw) {
        QLinearGradient g(QPointF(x, 0), QPointF(x + pw, 0));
        const QColor w = shade(wood, rng.range(0.85, 1.1));
        g.setColorAt(0, shade(w, 1.1));
        g.setColorAt(1, shade(w, 0.85));
        p.fillRect(QRectF(x, r.top(), pw, r.height()), g);
        p.setPen(QPen(shade(wood, 0.5), 1));
        p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
    }
    p.restore();
}

// Fills a round-topped opening made of straight sides under a semicircle whose diameter is the
// rect width. For a 12 by 16 rect the radius is 6, so the sides rise 10 and the arch takes the top
// 6. The arc starts at 180 degrees with a negative span, so it runs over the top from left to
// right.
void arch(QPainter &p, const QRectF &r, QColor col)
{
    QPainterPath path;
    const double rad = r.width() / 2;
    path.moveTo(r.left(), r.bottom());
    path.lineTo(r.left(), r.top() + rad);
    path.arcTo(QRectF(r.left(), r.top(), r.width(), r.width()), 180, -180);
    path.lineTo(r.right(), r.bottom());
    path.closeSubpath();
    p.fillPath(path, col);
}

// ------------------------------------------------------------------ windows

void windowGlass(Ctx &c, const QRectF &w, QColor trim, bool archTop, double litChance)
{
    // The glass, frame, mullion cross and sill go onto the current painter now. A lit window is
    // painted again in a closure handed to c.later. That closure captures by value because it runs
    // after this call has returned, so the path, colours and widths are copied into it first.
    QPainter &p = *c.p;
    QPainterPath path;
    if (archTop) {
        path.moveTo(w.left(), w.bottom());
        path.lineTo(w.left(), w.top() + w.width() / 2);
        path.arcTo(QRectF(w.left(), w.top(), w.width(), w.width()), 180, -180);
        path.lineTo(w.right(), w.bottom());
        path.closeSubpath();
    } else {
        path.addRect(w);
    }
    p.save();
    // The frame and mullions are 12 and 6 percent of the window width, with floors of 1 and 0.6 so
    // that small windows keep a visible frame.
    p.setPen(QPen(trim, std::max(1.0, w.width() * 0.12)));
    QLinearGradient g(w.topLeft(), w.bottomRight());
    g.setColorAt(0, QColor(70, 86, 104));
    g.setColorAt(0.5, QColor(34, 40, 52));
    g.setColorAt(1, QColor(50, 60, 74));
    p.setBrush(g);
    p.drawPath(path);
    p.setPen(QPen(shade(trim, 0.8), std::max(0.6, w.width() * 0.06)));
    p.drawLine(QPointF(w.center().x(), w.top() + 1), QPointF(w.center().x(), w.bottom()));
    p.drawLine(QPointF(w.left(), w.center().y()), QPointF(w.right(), w.center().y()));
    // sill
    p.fillRect(QRectF(w.left() - w.width() * 0.12, w.bottom(), w.width() * 1.24, std::max(1.0, w.height() * 0.08)),
               shade(trim, 0.9));
    p.restore();
    // One random draw decides whether the window is lit. Only a lit window takes a second draw,
    // which moves its warm colour up to half way toward pale yellow.
    if (c.rng.chance(litChance)) {
        const QColor warm = mix(kWarm, QColor(255, 240, 200), c.rng.uni() * 0.5);
        const QPainterPath lit = path;
        const double tw = std::max(0.6, w.width() * 0.06);
        // The mullion colour goes through c.lit now, while the closure is built, not when the
        // closure runs.
        const QColor tr = c.lit(shade(trim, 0.8));
        c.later([=](QPainter &q) {
            QLinearGradient lg(w.topLeft(), w.bottomLeft());
            lg.setColorAt(0, shade(warm, 1.1));
            lg.setColorAt(1, shade(warm, 0.75));
            q.fillPath(lit, lg);
            q.setPen(QPen(tr, tw));
            q.drawLine(QPointF(w.center().x(), w.top() + 1), QPointF(w.center().x(), w.bottom()));
            q.drawLine(QPointF(w.left(), w.center().y()), QPointF(w.right(), w.center().y()));
            glowAt(q, w.center(), w.width() * 1.6, alpha(warm, 70));
        });
    }
}

// Draws one house front in a fixed order: chimneys, then the roof over their bases, dormers, the
// wall with its courses and cornice, the upper floors from the top down, an optional ground storey
// with a shop or door, and a shadow on the right. The roof rises from r.top(), so it is drawn
// above r rather than inside it.
void facade(Ctx &c, const QRectF &r, QColor wall, Roof roof, int floors, int cols, bool door, bool shop,
            QColor awning)
{
    QPainter &p = *c.p;
    Rng &rng = c.rng;
    p.save();
    // roof
    const QColor roofCol = shade(QColor(70, 66, 72), rng.range(0.8, 1.1));
    // rh, 22 percent of the wall height, is the unit for every roof shape. A gable peaks 1.3 rh
    // above the wall and overhangs each side by 3.
    const double rh = r.height() * 0.22;
    QPolygonF roofPoly;
    switch (roof) {
    case Roof::Gable:
        roofPoly << QPointF(r.left() - 3, r.top()) << QPointF(r.center().x(), r.top() - rh * 1.3)
                 << QPointF(r.right() + 3, r.top());
        break;
    case Roof::Mansard:
        roofPoly << QPointF(r.left() - 2, r.top()) << QPointF(r.left() + r.width() * 0.1, r.top() - rh)
                 << QPointF(r.right() - r.width() * 0.1, r.top() - rh) << QPointF(r.right() + 2, r.top());
        break;
    case Roof::Stepped: {
        // The width is cut into sevenths. Three steps rise on each side by 0.45 rh each, and the
        // middle seventh slopes up to 1.6 rh. For a wall 100 high, rh is 22, so the steps sit at
        // 9.9, 19.8 and 29.7 and the peak at 35.2.
        const double s = r.width() / 7;
        roofPoly << QPointF(r.left(), r.top());
        for (int i = 0; i < 3; ++i)
            roofPoly << QPointF(r.left() + s * i, r.top() - rh * 0.45 * (i + 1))
                     << QPointF(r.left() + s * (i + 1), r.top() - rh * 0.45 * (i + 1));
        roofPoly << QPointF(r.right() - s * 3, r.top() - rh * 1.6) << QPointF(r.right() - s * 3, r.top() - rh * 1.35);
        for (int i = 2; i >= 0; --i)
            roofPoly << QPointF(r.right() - s * (i + 1), r.top() - rh * 0.45 * (i + 1))
                     << QPointF(r.right() - s * i, r.top() - rh * 0.45 * (i + 1));
        roofPoly << QPointF(r.right(), r.top());
        break;
    }
    case Roof::Flat:
        // A flat roof leaves the polygon empty, so nothing is drawn above the wall.
        break;
    }
    // chimneys
    if (roof != Roof::Stepped) {
        // Stepped gables get no chimneys. Every other roof gets rng.irange(0, 2) of them, each
        // rising 0.9 to 1.6 rh, so some stand above a gable peak at 1.3 rh.
        const int nc = rng.irange(0, 2);
        for (int i = 0; i < nc; ++i) {
            const double cx = r.left() + r.width() * rng.range(0.15, 0.8);
            const double ch = rh * rng.range(0.9, 1.6);
            p.fillRect(QRectF(cx, r.top() - ch, r.width() * 0.07 + 2, ch), shade(wall, 0.7));
            p.fillRect(QRectF(cx - 1, r.top() - ch, r.width() * 0.07 + 4, 2.5), shade(wall, 0.5));
        }
    }
    if (!roofPoly.isEmpty()) {
        QLinearGradient g(QPointF(0, r.top() - rh), QPointF(0, r.top()));
        g.setColorAt(0, shade(roofCol, 1.15));
        g.setColorAt(1, shade(roofCol, 0.8));
        // A stepped gable is filled with the wall colour as a continuation of the facade; the
        // other roofs get the graded roof colour.
        p.setBrush(roof == Roof::Stepped ? QBrush(wall) : QBrush(g));
        p.setPen(QPen(shade(roofCol, 0.5), 1));
        p.drawPolygon(roofPoly);
        if (roof == Roof::Mansard) {
            // There is one dormer fewer than there are window columns, with at least one, spaced
            // evenly. With 4 columns there are 3, at a quarter, a half and three quarters of the
            // width.
            const int nd = std::max(1, cols - 1);
            for (int i = 0; i < nd; ++i) {
                const double dx = r.left() + r.width() * (i + 1) / (nd + 1);
                const double dw = r.width() / cols * 0.3;
                windowGlass(c, QRectF(dx - dw / 2, r.top() - rh * 0.8, dw, rh * 0.55),
                            QColor(200, 196, 184), true, c.L.litWindows);
            }
        }
    }
    // wall
    QLinearGradient wg(r.topLeft(), r.bottomLeft());
    wg.setColorAt(0, shade(wall, 1.08));
    wg.setColorAt(1, shade(wall, 0.78));
    p.fillRect(r, wg);
    // faint masonry courses
    p.setPen(QPen(alpha(shade(wall, 0.7), 70), 0.6));
    // A course is drawn every height / 40, but never closer than 3 apart.
    for (double y = r.top() + 4; y < r.bottom(); y += std::max(3.0, r.height() / 40))
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    // cornice and string courses
    const QColor trim = mix(wall, QColor(226, 218, 200), 0.55);
    p.fillRect(QRectF(r.left() - 2, r.top(), r.width() + 4, std::max(2.0, r.height() * 0.03)), trim);
    const int nfl = std::max(1, floors);
    // With a door or shop, the ground storey gets 1.15 of an even share. Height 120 with 3 floors
    // gives 120 / 4 * 1.15 = 34.5, which leaves (120 - 34.5) / 3 = 28.5 for each upper floor.
    // Without either, the upper floors fill the whole wall.
    const double groundH = (door || shop) ? r.height() / (nfl + 1) * 1.15 : 0;
    const double fh = (r.height() - groundH) / nfl;
    for (int f = 0; f < nfl; ++f) {
        const double fy = r.top() + f * fh;
        // The top floor starts right under the cornice, so only the floors below it get a string
        // course.
        if (f > 0)
            p.fillRect(QRectF(r.left(), fy, r.width(), std::max(1.0, fh * 0.04)), alpha(trim, 160));
        for (int k = 0; k < cols; ++k) {
            const double cw = r.width() / cols;
            const double ww = cw * 0.46, wh = fh * 0.58;
            // f = 0 is the top floor. Its windows are arched only when there are more than two
            // floors.
            windowGlass(c, QRectF(r.left() + cw * k + (cw - ww) / 2, fy + fh * 0.22, ww, wh), trim, f == 0 && nfl > 2,
                        c.L.litWindows);
        }
    }
    if (groundH > 0) {
        const double gy = r.bottom() - groundH;
        p.fillRect(QRectF(r.left(), gy, r.width(), std::max(1.5, groundH * 0.05)), trim);
        if (shop) {
            const QRectF sw(r.left() + r.width() * 0.06, gy + groundH * 0.3, r.width() * 0.56, groundH * 0.62);
            // The shop window is lit far more often after dark: 0.9 against 0.3.
            windowGlass(c, sw, QColor(60, 44, 32), false, c.dark() ? 0.9 : 0.3);
            // An invalid awning colour leaves the awning out.
            if (awning.isValid()) {
                QPolygonF aw;
                aw << QPointF(sw.left() - 4, gy + groundH * 0.1) << QPointF(sw.right() + 4, gy + groundH * 0.1)
                   << QPointF(sw.right() + 10, gy + groundH * 0.32) << QPointF(sw.left() - 10, gy + groundH * 0.32);
                p.setPen(Qt::NoPen);
                p.setBrush(awning);
                p.drawPolygon(aw);
                const int ns = 7;
                // The awning is split into seven equal slices, and the even ones (0, 2, 4 and 6)
                // are painted cream, which gives four stripes. at() widens the x range from ±4 at
                // the top edge to ±10 at the bottom, so each stripe follows the slanted sides.
                for (int i = 0; i < ns; i += 2) {
                    QPolygonF st;
                    const double t0 = double(i) / ns, t1 = double(i + 1) / ns;
                    auto at = [&](double t, double yy) {
                        const double l = (yy < gy + groundH * 0.2) ? sw.left() - 4 : sw.left() - 10;
                        const double rr = (yy < gy + groundH * 0.2) ? sw.right() + 4 : sw.right() + 10;
                        return QPointF(l + (rr - l) * t, yy);
                    };
                    st << at(t0, gy + groundH * 0.1) << at(t1, gy + groundH * 0.1) << at(t1, gy + groundH * 0.32)
                       << at(t0, gy + groundH * 0.32);
                    p.setBrush(QColor(236, 226, 206));
                    p.drawPolygon(st);
                }
            }
            // The shop door spans 70 to 90 percent of the width, to the right of the window, which
            // ends at 62 percent.
            const QRectF d(r.left() + r.width() * 0.7, gy + groundH * 0.25, r.width() * 0.2, groundH * 0.75);
            p.fillRect(d, QColor(58, 40, 30));
            p.fillRect(d.adjusted(d.width() * 0.2, d.height() * 0.1, -d.width() * 0.2, -d.height() * 0.55),
                       QColor(40, 50, 60));
        } else if (door) {
            const double dw = r.width() / cols * 0.55;
            const QRectF d(r.center().x() - dw / 2, gy + groundH * 0.2, dw, groundH * 0.8);
            arch(p, d.adjusted(-2, -2, 2, 0), trim);
            arch(p, d, QColor(64, 42, 30));
            p.setPen(QPen(QColor(40, 26, 18), 1));
            p.drawLine(QPointF(d.center().x(), d.top() + dw / 2), QPointF(d.center().x(), d.bottom()));
            p.setBrush(QColor(210, 180, 90));
            p.setPen(Qt::NoPen);
            p.drawEllipse(QPointF(d.center().x() + dw * 0.15, d.center().y() + d.height() * 0.1), 1.2, 1.2);
            // Each ground window's centre, cw * 0.27 + cw * 0.23, is the middle of its column. A
            // column whose middle lies within half a column of the door is skipped, so no window
            // overlaps the door.
            for (int k = 0; k < cols; ++k) {
                const double cw = r.width() / cols;
                const double x = r.left() + cw * k + cw * 0.27;
                if (std::abs(x + cw * 0.23 - d.center().x()) < cw * 0.5)
                    continue;
                windowGlass(c, QRectF(x, gy + groundH * 0.25, cw * 0.46, groundH * 0.5), trim, false, c.L.litWindows);
            }
        }
    }
    // side shadow for depth
    QLinearGradient sg(QPointF(r.right() - r.width() * 0.12, 0), QPointF(r.right(), 0));
    sg.setColorAt(0, QColor(0, 0, 0, 0));
    sg.setColorAt(1, QColor(0, 0, 0, 60));
    // The shadow covers the rightmost 12 percent of the wall, running from clear to black at alpha
    // 60.
    p.fillRect(QRectF(r.right() - r.width() * 0.12, r.top(), r.width() * 0.12, r.height()), sg);
    p.restore();
}

// Places facades left to right from x0 until x reaches x1, so the last house can run past x1. The
// FarSwap object lasts for the whole row.
void houseRow(Ctx &c, double x0, double x1, double base, double hMin, double hMax, double depth, bool farLayer)
{
    FarSwap fs(c, farLayer);
    double x = x0;
    // unit, the mean height, sets the house width (0.55 to 0.95 units) and the window grid. With
    // heights from 60 to 100, unit is 80, so a house 90 high and 60 wide gets int(90 / 24) = 3
    // floors and int(60 / 17.6) = 3 columns.
    const double unit = (hMin + hMax) / 2;
    while (x < x1) {
        const double w = unit * c.rng.range(0.55, 0.95);
        const double h = c.rng.range(hMin, hMax);
        QColor wall = wallColor(c.rng);
        // Far walls are lit and then mixed toward the haze by depth. Near walls lean toward grey
        // by only 60 percent of depth.
        if (farLayer)
            wall = mix(c.lit(wall), c.L.haze, depth);
        else
            wall = mix(wall, QColor(150, 156, 164), depth * 0.6);
        // Mansard appears twice in the list, so two indices can pick it.
        const Roof roofs[] = {Roof::Gable, Roof::Mansard, Roof::Stepped, Roof::Flat, Roof::Mansard};
        const Roof roof = roofs[c.rng.irange(0, 4)];
        const int floors = std::max(1, int(h / (unit * 0.3)));
        const int cols = std::max(2, int(w / (unit * 0.22)));
        // The shared lit-window rate is cut to 60 percent for a far facade and put back after each
        // one. Without the restore, the cut would compound from house to house.
        const double lw = c.L.litWindows;
        if (farLayer)
            c.L.litWindows *= 0.6;
        // Far houses get no door, and because && stops early they take no random draw for one
        // either.
        facade(c, QRectF(x, base - h, w, h), wall, roof, floors, cols, !farLayer && c.rng.chance(0.7), false);
        c.L.litWindows = lw;
        // About three houses in ten leave a small gap before the next.
        x += w + (c.rng.chance(0.3) ? c.rng.range(1, unit * 0.1) : 0);
    }
}

// Paints one flat silhouette straight onto c.far, from x = -10 to past c.W + 10. Building widths
// scale with hMax / 60. One draw per building picks its top: with spires, below 0.12 gives a spire
// and below 0.2 a dome; then below 0.5 gives a pointed roof and below 0.7 a chimney stack;
// anything else is flat. Without spires the first two cases are skipped, so any r below 0.5 gives
// a pointed roof.
void skyline(Ctx &c, double base, double hMin, double hMax, double depth, bool spires)
{
    QPainter &p = *c.far;
    const QColor col = mix(c.lit(QColor(54, 56, 66)), c.L.haze, depth);
    QPainterPath path;
    path.moveTo(-10, base + 2);
    double x = -10;
    std::vector<QPointF> lights;
    while (x < c.W + 10) {
        const double w = c.rng.range(12, 34) * (hMax / 60);
        const double h = c.rng.range(hMin, hMax);
        path.lineTo(x, base - h);
        const double r = c.rng.uni();
        if (spires && r < 0.12) {
            path.lineTo(x + w * 0.3, base - h);
            path.lineTo(x + w * 0.5, base - h - hMax * 0.9);
            path.lineTo(x + w * 0.7, base - h);
        } else if (spires && r < 0.2) {
            path.arcTo(QRectF(x + w * 0.1, base - h - w * 0.4, w * 0.8, w * 0.8), 180, -180);
        } else if (r < 0.5) {
            path.lineTo(x + w * 0.5, base - h - w * 0.35);
        } else if (r < 0.7) {
            path.lineTo(x + w * 0.2, base - h);
            path.lineTo(x + w * 0.2, base - h - hMax * 0.15);
            path.lineTo(x + w * 0.28, base - h - hMax * 0.15);
            path.lineTo(x + w * 0.28, base - h);
        }
        path.lineTo(x + w, base - h);
        // Tries int(w * h / 300) light spots per building (3 for a building 20 wide and 45 high).
        // Each is lit at half the lit-window rate, and all of them are painted in one deferred
        // closure.
        for (int i = 0; i < int(w * h / 300); ++i)
            if (c.rng.chance(c.L.litWindows * 0.5))
                lights.push_back(QPointF(x + c.rng.range(2, w - 2), base - c.rng.range(3, h - 3)));
        x += w;
    }
    // The outline drops to base + 2 at both ends, so the fill leaves no seam along the base line.
    path.lineTo(x, base + 2);
    path.closeSubpath();
    p.save();
    p.fillPath(path, col);
    p.restore();
    if (!lights.empty()) {
        // Lights fade toward the haze half as much as the silhouette does.
        const QColor lc = mix(kWarm, c.L.haze, depth * 0.5);
        c.later([=](QPainter &q) {
            q.setPen(Qt::NoPen);
            q.setBrush(alpha(lc, 200));
            for (auto &pt : lights)
                q.drawRect(QRectF(pt, QSizeF(1.6, 2.0)));
        });
    }
}


// Draws a tick every 30 degrees, with longer ticks at 12, 3, 6 and 9. Angles run clockwise from
// twelve as (sin, -cos). hour carries the minutes in its fraction: 10.15 sets the hour hand at
// 10.15 / 12 of a turn and the minute hand at 0.15 of a turn, nine minutes past.
void clockFace(QPainter &p, QPointF ctr, double r, QColor face, QColor hands, double hour)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(ctr, r);
    g.setColorAt(0, shade(face, 1.05));
    g.setColorAt(1, shade(face, 0.85));
    p.setBrush(g);
    p.setPen(QPen(QColor(190, 160, 80), std::max(1.0, r * 0.1)));
    p.drawEllipse(ctr, r, r);
    p.setPen(QPen(hands, std::max(0.6, r * 0.05)));
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        const QPointF d(std::sin(a), -std::cos(a));
        p.drawLine(ctr + d * r * 0.72, ctr + d * r * (i % 3 == 0 ? 0.95 : 0.86));
    }
    const double ha = hour / 12 * 2 * M_PI, ma = (hour - std::floor(hour)) * 2 * M_PI;
    p.setPen(QPen(hands, std::max(0.8, r * 0.1), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(ctr, ctr + QPointF(std::sin(ha), -std::cos(ha)) * r * 0.5);
    p.setPen(QPen(hands, std::max(0.6, r * 0.06), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(ctr, ctr + QPointF(std::sin(ma), -std::cos(ma)) * r * 0.8);
    p.restore();
}

// Every size is a fraction of h, measured up from the base point b. The tower is 0.2 h wide, the
// shaft reaches 0.62 h and the clock stage runs from 0.61 to 0.8 h. The belfry sits 0.1 h above
// the stage, and the spire ends at h with a finial up to 1.04 h.
void clockTower(Ctx &c, QPointF b, double h, QColor stone, bool farLayer)
{
    FarSwap fs(c, farLayer);
    QPainter &p = *c.p;
    if (farLayer)
        stone = mix(c.lit(stone), c.L.haze, 0.35);
    const double w = h * 0.2;
    p.save();
    QLinearGradient g(QPointF(b.x() - w / 2, 0), QPointF(b.x() + w / 2, 0));
    g.setColorAt(0, shade(stone, 1.1));
    g.setColorAt(0.6, stone);
    g.setColorAt(1, shade(stone, 0.7));
    // shaft
    const QRectF shaft(b.x() - w / 2, b.y() - h * 0.62, w, h * 0.62);
    // The plinth is drawn before the shaft, so the shaft covers its middle and only the wider ends
    // show.
    p.fillRect(QRectF(b.x() - w * 0.62, b.y() - h * 0.1, w * 1.24, h * 0.1), shade(stone, 0.85));
    p.fillRect(shaft, g);
    p.setPen(QPen(alpha(shade(stone, 0.6), 120), 0.6));
    for (double y = shaft.top(); y < shaft.bottom(); y += std::max(2.0, h * 0.025))
        p.drawLine(QPointF(shaft.left(), y), QPointF(shaft.right(), y));
    // slit windows
    for (int i = 0; i < 3; ++i) {
        const QRectF sw(b.x() - w * 0.07, b.y() - h * (0.2 + i * 0.13), w * 0.14, h * 0.07);
        arch(p, sw, QColor(30, 30, 36));
    }
    // clock stage
    const QRectF stage(b.x() - w * 0.62, b.y() - h * 0.8, w * 1.24, h * 0.19);
    QLinearGradient g2(QPointF(stage.left(), 0), QPointF(stage.right(), 0));
    g2.setColorAt(0, shade(stone, 1.12));
    g2.setColorAt(1, shade(stone, 0.72));
    p.fillRect(stage, g2);
    p.fillRect(QRectF(stage.left() - w * 0.05, stage.bottom() - h * 0.012, stage.width() + w * 0.1, h * 0.015),
               shade(stone, 0.6));
    p.fillRect(QRectF(stage.left() - w * 0.05, stage.top(), stage.width() + w * 0.1, h * 0.015), shade(stone, 0.6));
    const QPointF cc = stage.center();
    const double cr = w * 0.44;
    // After dark the face is painted twice: once here in a warm colour, then again brighter, with
    // a glow, in the deferred pass.
    const bool litFace = c.dark();
    clockFace(p, cc, cr, litFace ? QColor(240, 220, 160) : QColor(236, 230, 214), QColor(30, 26, 24), 10.15);
    // belfry
    const QRectF bel(b.x() - w * 0.48, stage.top() - h * 0.1, w * 0.96, h * 0.1);
    p.fillRect(bel, g);
    for (int i = 0; i < 2; ++i)
        arch(p, QRectF(bel.left() + bel.width() * (0.15 + i * 0.45), bel.top() + bel.height() * 0.15, bel.width() * 0.25,
                       bel.height() * 0.8),
             QColor(24, 22, 28));
    // spire
    QPolygonF sp;
    sp << QPointF(bel.left() - w * 0.08, bel.top()) << QPointF(bel.right() + w * 0.08, bel.top())
       << QPointF(b.x(), b.y() - h);
    QLinearGradient sg(QPointF(bel.left(), 0), QPointF(bel.right(), 0));
    // Far towers mix the slate toward the haze by the same 0.35 as the stone.
    const QColor slate = farLayer ? mix(c.lit(QColor(60, 74, 90)), c.L.haze, 0.35) : QColor(60, 74, 90);
    sg.setColorAt(0, shade(slate, 1.3));
    sg.setColorAt(1, shade(slate, 0.7));
    p.setBrush(sg);
    p.setPen(Qt::NoPen);
    p.drawPolygon(sp);
    p.setPen(QPen(QColor(180, 150, 70), std::max(0.8, h * 0.006)));
    p.drawLine(QPointF(b.x(), b.y() - h), QPointF(b.x(), b.y() - h * 1.04));
    p.restore();
    if (litFace) {
        c.later([=](QPainter &q) {
            clockFace(q, cc, cr, QColor(255, 232, 170), QColor(40, 30, 20), 10.15);
            glowAt(q, cc, cr * 3, QColor(255, 210, 130, 110));
        });
    }
}

// Builds a curtain wall, a central keep and four towers, all sized as fractions of w from base
// point b. crenel cuts a top edge into nine parts and fills the even ones, which gives five
// merlons. tower draws either a cone roof with a flag or crenels, plus three arched windows lit at
// 1.2 times the usual rate.
void castle(Ctx &c, QPointF b, double w, QColor stone, bool farLayer)
{
    FarSwap fs(c, farLayer);
    QPainter &p = *c.p;
    QColor slate(56, 70, 96);
    if (farLayer) {
        stone = mix(c.lit(stone), c.L.haze, 0.3);
        slate = mix(c.lit(slate), c.L.haze, 0.3);
    }
    p.save();
    auto crenel = [&](const QRectF &r, QColor col) {
        const double m = r.width() / 9;
        for (int i = 0; i < 9; i += 2)
            p.fillRect(QRectF(r.left() + i * m, r.top() - m * 0.8, m, m * 0.8 + 1), col);
    };
    auto tower = [&](double cx, double tw, double th, bool cone) {
        const QRectF t(cx - tw / 2, b.y() - th, tw, th);
        QLinearGradient g(t.topLeft(), t.topRight());
        g.setColorAt(0, shade(stone, 1.12));
        g.setColorAt(1, shade(stone, 0.72));
        p.fillRect(t, g);
        if (cone) {
            QPolygonF roof;
            roof << QPointF(t.left() - tw * 0.1, t.top()) << QPointF(t.right() + tw * 0.1, t.top())
                 << QPointF(cx, t.top() - tw * 1.3);
            QLinearGradient rg(roof[0], roof[1]);
            rg.setColorAt(0, shade(slate, 1.3));
            rg.setColorAt(1, shade(slate, 0.7));
            p.setBrush(rg);
            p.setPen(Qt::NoPen);
            p.drawPolygon(roof);
            flag(c, QPointF(cx, t.top() - tw * 1.3), tw * 0.8, QColor(150, 30, 40), false);
        } else {
            crenel(t, shade(stone, 0.9));
        }
        for (int i = 0; i < 3; ++i) {
            const QRectF win(cx - tw * 0.1, t.top() + th * (0.15 + i * 0.22), tw * 0.2, th * 0.09);
            windowGlass(c, win, shade(stone, 0.8), true, c.L.litWindows * 1.2);
        }
    };
    // curtain wall
    const QRectF wall(b.x() - w / 2, b.y() - w * 0.28, w, w * 0.28);
    QLinearGradient wg(wall.topLeft(), wall.bottomLeft());
    wg.setColorAt(0, shade(stone, 1.05));
    wg.setColorAt(1, shade(stone, 0.75));
    p.fillRect(wall, wg);
    crenel(wall, shade(stone, 0.95));
    // keep
    tower(b.x(), w * 0.34, w * 0.62, false);
    const QRectF keep(b.x() - w * 0.17, b.y() - w * 0.62, w * 0.34, w * 0.62);
    QPolygonF kr;
    kr << QPointF(keep.left() + w * 0.03, keep.top() - w * 0.02) << QPointF(keep.right() - w * 0.03, keep.top() - w * 0.02)
       << QPointF(b.x(), keep.top() - w * 0.22);
    p.setBrush(slate);
    p.setPen(Qt::NoPen);
    p.drawPolygon(kr);
    flag(c, QPointF(b.x(), keep.top() - w * 0.22), w * 0.18, QColor(40, 60, 150), false);
    // The outer towers at ±0.44 w reach just past the wall ends at ±0.5 w; the inner pair is
    // shorter and narrower.
    tower(b.x() - w * 0.44, w * 0.13, w * 0.5, true);
    tower(b.x() + w * 0.44, w * 0.13, w * 0.5, true);
    tower(b.x() - w * 0.26, w * 0.1, w * 0.4, true);
    tower(b.x() + w * 0.26, w * 0.1, w * 0.4, true);
    // gate
    arch(p, QRectF(b.x() - w * 0.06, b.y() - w * 0.16, w * 0.12, w * 0.16), QColor(30, 24, 22));
    p.setPen(QPen(QColor(70, 66, 60), std::max(0.6, w * 0.004)));
    // Draws four portcullis bars, 0.024 w apart, across the gate.
    for (int i = 1; i < 5; ++i)
        p.drawLine(QPointF(b.x() - w * 0.06 + i * w * 0.024, b.y() - w * 0.13), QPointF(b.x() - w * 0.06 + i * w * 0.024, b.y()));
    p.restore();
}

void church(Ctx &c, QPointF b, double w, QColor stone)
{
    QPainter &p = *c.p;
    p.save();
    // The nave is 0.72 w wide starting at b.x - w / 2, and the steeple adds 0.26 w to its right,
    // so the church is 0.98 w wide in all.
    const QRectF nave(b.x() - w / 2, b.y() - w * 0.55, w * 0.72, w * 0.55);
    QLinearGradient g(nave.topLeft(), nave.bottomLeft());
    g.setColorAt(0, shade(stone, 1.1));
    g.setColorAt(1, shade(stone, 0.8));
    p.fillRect(nave, g);
    QPolygonF gable;
    gable << QPointF(nave.left() - 4, nave.top()) << QPointF(nave.right() + 4, nave.top())
          << QPointF(nave.center().x(), nave.top() - w * 0.3);
    p.setBrush(QColor(70, 70, 80));
    p.setPen(Qt::NoPen);
    p.drawPolygon(gable);
    // rose window
    const QPointF rc(nave.center().x(), nave.top() + w * 0.14);
    const double rr = w * 0.09;
    p.setBrush(QColor(60, 40, 70));
    p.setPen(QPen(shade(stone, 1.2), 1.5));
    p.drawEllipse(rc, rr, rr);
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        p.drawLine(rc, rc + QPointF(std::cos(a), std::sin(a)) * rr);
    }
    if (c.dark())
        c.later([=](QPainter &q) {
            q.setPen(Qt::NoPen);
            QRadialGradient rg(rc, rr);
            rg.setColorAt(0, QColor(255, 220, 140));
            rg.setColorAt(0.6, QColor(200, 80, 120));
            rg.setColorAt(1, QColor(60, 60, 160));
            q.setBrush(rg);
            q.drawEllipse(rc, rr * 0.9, rr * 0.9);
            glowAt(q, rc, rr * 3, QColor(255, 180, 140, 80));
        });
    // door
    arch(p, QRectF(nave.center().x() - w * 0.08, b.y() - w * 0.24, w * 0.16, w * 0.24), shade(stone, 1.2));
    arch(p, QRectF(nave.center().x() - w * 0.065, b.y() - w * 0.22, w * 0.13, w * 0.22), QColor(60, 36, 26));
    // Two arched side windows sit 0.06 w and 0.56 w from the nave's left edge.
    for (int i = 0; i < 2; ++i)
        windowGlass(c, QRectF(nave.left() + w * (0.06 + i * 0.5), nave.top() + w * 0.22, w * 0.07, w * 0.18),
                    shade(stone, 1.1), true, c.L.litWindows);
    // steeple
    const QRectF st(nave.right(), b.y() - w * 0.95, w * 0.26, w * 0.95);
    QLinearGradient sg(st.topLeft(), st.topRight());
    sg.setColorAt(0, shade(stone, 1.1));
    sg.setColorAt(1, shade(stone, 0.72));
    p.fillRect(st, sg);
    arch(p, QRectF(st.center().x() - w * 0.05, st.top() + w * 0.08, w * 0.1, w * 0.16), QColor(30, 28, 36));
    QPolygonF spire;
    spire << QPointF(st.left() - 3, st.top()) << QPointF(st.right() + 3, st.top())
          << QPointF(st.center().x(), st.top() - w * 0.6);
    QLinearGradient spg(spire[0], spire[1]);
    spg.setColorAt(0, QColor(90, 110, 120));
    spg.setColorAt(1, QColor(40, 56, 64));
    p.setBrush(spg);
    p.drawPolygon(spire);
    // Draws a gilded cross on the spire tip: the upright rises 0.1 w and the bar crosses it 0.07 w
    // up.
    p.setPen(QPen(QColor(200, 170, 80), 2));
    const QPointF top(st.center().x(), st.top() - w * 0.6);
    p.drawLine(top, top + QPointF(0, -w * 0.1));
    p.drawLine(top + QPointF(-w * 0.03, -w * 0.07), top + QPointF(w * 0.03, -w * 0.07));
    p.restore();
}

} // namespace mk
