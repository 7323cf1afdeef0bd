// Rooms in one-point perspective and their furniture.
#include "mk.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace mk {

// ------------------------------------------------------------------ rooms

QPointF Room::floorAt(double x, double t) const
{
    // Maps a floor position to a screen point: x runs 0..1 from the left wall to the right wall,
    // and t runs 0..1 from the near edge at the bottom of the canvas to the back wall. The floor
    // quad lists the two back corners first, so indexes 3 and 2 are the near corners and 0 and 1
    // are the far ones.
    const QPointF nl = floor[3], nr = floor[2], fl = floor[0], fr = floor[1];
    // perspective-correct depth: interpolate in inverse distance
    const double s0 = 1.0, s1 = back.width() / std::max(1.0, nr.x() - nl.x());
    // s is the on-screen scale at depth t, interpolated in 1/s so that equal steps of t are equal
    // steps in distance. Example: a back wall 400 wide and a near edge 1600 wide give s1 = 0.25.
    // At t = 0.5, 1/s = 1 + 0.5 × 3 = 2.5, so s = 0.4.
    const double s = 1.0 / (1.0 / s0 + t * (1.0 / s1 - 1.0 / s0));
    // Screen offset is linear in scale, so k is the fraction of the way from the near edge to the
    // back edge. With the numbers above, k = (1 − 0.4) / 0.75 = 0.8: halfway in depth sits 80% of
    // the way up the floor. At t = 0 this gives k = 0, and at t = 1 it gives k = 1.
    const double k = (s0 - s) / (s0 - s1);
    // a and b are the points on the left and right floor edges at that depth; x then interpolates
    // linearly between them.
    const QPointF a = nl + (fl - nl) * k, b = nr + (fr - nr) * k;
    return a + (b - a) * x;
}

// Returns the floor width at depth t divided by the near-edge width, a size factor for objects
// standing at that depth. With the example numbers, t = 0.5 gives a width of 640 / 1600 = 0.4, the
// same as s.
double Room::scaleAt(double t) const
{
    const QPointF a = floorAt(0, t), b = floorAt(1, t);
    // The max(1.0, …) guard keeps a degenerate floor from dividing by zero or by a negative width.
    return (b.x() - a.x()) / std::max(1.0, floor[2].x() - floor[3].x());
}

// Fills r with a vertical gradient in the wall colour, then overlays a motif chosen by kind. Kinds
// 1 and 2 use fixed spacing, and kinds 3–6 hand rng to the texture helpers. Any other value leaves
// the gradient plain.
static void pattern(QPainter &p, const QRectF &r, QColor wall, int kind, Rng &rng)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, shade(wall, 0.9));
    g.setColorAt(1, shade(wall, 1.05));
    p.fillRect(r, g);
    // The choice of kind is shared by the back wall and both side walls, so all three show the
    // same motif.
    switch (kind) {
    case 1: // stripes
        for (double x = r.left(); x < r.right(); x += 16)
            p.fillRect(QRectF(x, r.top(), 6, r.height()), alpha(shade(wall, 1.2), 90));
        break;
    case 2: // damask dots
        p.setPen(Qt::NoPen);
        p.setBrush(alpha(shade(wall, 1.3), 80));
        // Diamond rows sit 22 apart. Every other row is shifted by 11 so the dots interlock: the
        // row at y = top + 30 is row index 1 and starts at left + 11.
        for (double y = r.top() + 8; y < r.bottom(); y += 22)
            for (double x = r.left() + ((int((y - r.top()) / 22) % 2) ? 11 : 0); x < r.right(); x += 22) {
                QPolygonF d;
                d << QPointF(x, y - 5) << QPointF(x + 3, y) << QPointF(x, y + 5) << QPointF(x - 3, y);
                p.drawPolygon(d);
            }
        break;
    // Planks cover the lower 40% of the wall, from 60% of its height down. A dark 4-pixel rail is
    // laid across the joint, starting 3 above it.
    case 3: { // wood panelling below, paper above
        const double wy = r.top() + r.height() * 0.6;
        planksV(p, QRectF(r.left(), wy, r.width(), r.bottom() - wy), QColor(92, 60, 40), rng, 40);
        p.fillRect(QRectF(r.left(), wy - 3, r.width(), 4), QColor(70, 46, 30));
        break;
    }
    case 4:
        stonewall(p, r, wall, rng, 40, 20);
        break;
    case 5:
        bricks(p, r, wall, rng, 24, 11);
        break;
    case 6:
        planksV(p, r, wall, rng, 26);
        break;
    default:
        break;
    }
}

// Builds the geometry of a one-point-perspective box room whose vanishing point is the centre of
// the back wall, paints its shell, and returns the Room. Later placement calls such as floorAt,
// wallPaint and carpet reuse the returned polygons.
Room room(Ctx &c, const QRectF &back, QColor wall, QColor floorCol, QColor ceilCol, int wallPattern, bool planks)
{
    Room rm;
    rm.back = back;
    rm.W = c.W;
    rm.H = c.H;
    rm.vp = back.center();
    // Finds where the ray from the vanishing point through a back-wall corner crosses the vertical
    // line at x. The ray's screen point is returned even when it lies above or below the canvas.
    // The corner must not share the vanishing point's x; a back rectangle of zero width would make
    // this divide by zero.
    auto extend = [&](QPointF corner, double x) {
        // point on the ray from vp through corner at the given x
        const double t = (x - rm.vp.x()) / (corner.x() - rm.vp.x());
        return rm.vp + (corner - rm.vp) * t;
    };
    // The left wall reaches the canvas edge x = 0 and the right wall reaches x = c.W.
    const QPointF ftl = extend(back.topLeft(), 0), fbl = extend(back.bottomLeft(), 0);
    const QPointF ftr = extend(back.topRight(), c.W), fbr = extend(back.bottomRight(), c.W);
    // Point order matters to the quadMap calls below. For both walls the third and fourth points
    // are the floor edge, and that is where sideWall draws the baseboard band at flat y =
    // 288..300.
    rm.left << ftl << back.topLeft() << back.bottomLeft() << fbl;
    rm.right << back.topRight() << ftr << fbr << back.bottomRight();
    auto extendY = [&](QPointF corner, double y) {
        const double t = (y - rm.vp.y()) / (corner.y() - rm.vp.y());
        return rm.vp + (corner - rm.vp) * t;
    };
    // The floor runs from the back wall's bottom edge down to the canvas bottom y = c.H, listing
    // the far edge first. floorAt relies on this order.
    rm.floor << back.bottomLeft() << back.bottomRight() << extendY(back.bottomRight(), c.H)
             << extendY(back.bottomLeft(), c.H);
    // The ceiling runs from the canvas top y = 0 to the back wall's top edge.
    rm.ceil << extendY(back.topLeft(), 0) << extendY(back.topRight(), 0) << back.topRight() << back.topLeft();
    QPainter &p = *c.p;
    // The painter state is saved so the pens, brushes and transforms set while painting the shell
    // don't leak to the caller.
    p.save();
    // ceiling
    QLinearGradient cg(QPointF(0, 0), QPointF(0, back.top()));
    // The ceiling is darker near the top of the canvas and reaches the full ceiling colour at the
    // back wall.
    cg.setColorAt(0, shade(ceilCol, 0.7));
    cg.setColorAt(1, ceilCol);
    p.setBrush(cg);
    p.setPen(Qt::NoPen);
    p.drawPolygon(rm.ceil);
    // floor
    {
        // The floor is painted in a flat 600×300 space and warped onto the floor quad. The true
        // flag composes the warp with any transform the painter already has.
        const QRectF flat(0, 0, 600, 300);
        p.save();
        // quadMap warps the flat 600×300 rectangle onto the floor polygon, so the grid lines drawn
        // below follow the room's perspective.
        p.setTransform(quadMap(flat, rm.floor), true);
        QLinearGradient fg(QPointF(0, 0), QPointF(0, 300));
        fg.setColorAt(0, shade(floorCol, 0.7));
        fg.setColorAt(1, floorCol);
        p.fillRect(flat, fg);
        if (planks) {
            p.setPen(QPen(shade(floorCol, 0.6), 1.2));
            // There are 21 board seams, one every 30 flat units. After them, each of the 20
            // columns gets butt joints starting at a random 0–60 and spaced a random 40–90 apart.
            // These draws advance c.rng, so the order of later random calls depends on this flag.
            for (double x = 0; x <= 600; x += 30)
                p.drawLine(QPointF(x, 0), QPointF(x, 300));
            for (double x = 0; x < 600; x += 30)
                for (double y = c.rng.range(0, 60); y < 300; y += c.rng.range(40, 90))
                    p.drawLine(QPointF(x, y), QPointF(x + 30, y));
        } else {
            p.setPen(QPen(shade(floorCol, 0.7), 1.0));
            // Without planks, the floor is a plain tile grid with 12 columns of 50 by 7 rows of
            // 40.
            for (double x = 0; x <= 600; x += 50)
                p.drawLine(QPointF(x, 0), QPointF(x, 300));
            for (double y = 0; y <= 300; y += 40)
                p.drawLine(QPointF(0, y), QPointF(600, y));
        }
        p.restore();
    }
    // walls
    auto sideWall = [&](const QPolygonF &q, bool left) {
        // Each side wall is painted in its own flat 400×300 space and warped onto its quad. Its
        // colour is 0.86 of the back wall's, so the side walls read as turned away from the light.
        const QRectF flat(0, 0, 400, 300);
        p.save();
        p.setTransform(quadMap(flat, q), true);
        pattern(p, flat, shade(wall, 0.86), wallPattern, c.rng);
        QLinearGradient sh(QPointF(0, 0), QPointF(400, 0));
        // The shadow gradient is strongest at flat x = 0 on the left wall and at x = 400 on the
        // right wall; given the point orders above, both of those are the near edge.
        sh.setColorAt(left ? 0 : 1, QColor(0, 0, 0, 70));
        sh.setColorAt(left ? 1 : 0, QColor(0, 0, 0, 0));
        p.fillRect(flat, sh);
        p.fillRect(QRectF(0, 288, 400, 12), QColor(50, 34, 24));
        p.restore();
    };
    // The left wall, the right wall and the back wall are drawn in this order, so c.rng is
    // consumed in that sequence. The walls are drawn after the floor, so they cover the floor's
    // side edges.
    sideWall(rm.left, true);
    sideWall(rm.right, false);
    // The back wall takes the unshaded colour. Its baseboard is 4% of its height, and a faint
    // outline marks its edge against the side walls.
    pattern(p, back, wall, wallPattern, c.rng);
    p.fillRect(QRectF(back.left(), back.bottom() - back.height() * 0.04, back.width(), back.height() * 0.04),
               QColor(50, 34, 24));
    p.setPen(QPen(QColor(0, 0, 0, 60), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(back);
    p.restore();
    return rm;
}

// Runs a caller's drawing in the same flat 400×300 coordinates that sideWall uses for the chosen
// wall. Items drawn this way line up with the wall pattern and the baseboard at y 288..300. The
// painter is saved and restored around the callback.
void wallPaint(Ctx &c, const Room &rm, bool leftWall, const std::function<void(QPainter &, QRectF)> &draw)
{
    const QRectF flat(0, 0, 400, 300);
    c.p->save();
    c.p->setTransform(quadMap(flat, leftWall ? rm.left : rm.right), true);
    draw(*c.p, flat);
    c.p->restore();
}

// Draws a window looking out onto sky and rooftops, optionally arched and curtained. The seed, the
// light and the lit colours are taken now, and all drawing is deferred through c.later. The main
// generator advances by exactly one draw here, however many random values the deferred code uses.
void skyWindow(Ctx &c, const QRectF &r, QColor frame, bool archTop, bool curtains, QColor curtain)
{
    QPainterPath path;
    // The arch is a half circle as wide as the window. Its straight sides start one half-width
    // below the top, and the arc sweeps from the left side over the top to the right.
    if (archTop) {
        path.moveTo(r.left(), r.bottom());
        path.lineTo(r.left(), r.top() + r.width() / 2);
        path.arcTo(QRectF(r.left(), r.top(), r.width(), r.width()), 180, -180);
        path.lineTo(r.right(), r.bottom());
        path.closeSubpath();
    } else {
        path.addRect(r);
    }
    // The light is copied by value so the deferred closure keeps this call's settings.
    const Light L = c.L;
    const quint64 seed = c.rng.next();
    const QColor fr = c.lit(frame), cu = c.lit(curtain), roofs = mix(c.lit(QColor(50, 52, 60)), L.haze, 0.3);
    c.later([=](QPainter &q) {
        Rng rr(seed);
        q.save();
        q.setClipPath(path);
        const QRectF sky(r.left(), r.top(), r.width(), r.height());
        drawSky(q, sky, L, rr, true, r.bottom());
        // rooftops outside
        QPainterPath rt;
        rt.moveTo(r.left(), r.bottom());
        double x = r.left();
        // Each roof is 12–30% of the window wide, so about four to eight gables fill the width.
        // The last gable may run past the right edge; the clip trims it.
        while (x < r.right()) {
            const double w = rr.range(r.width() * 0.12, r.width() * 0.3);
            const double h = rr.range(r.height() * 0.12, r.height() * 0.35);
            rt.lineTo(x, r.bottom() - h);
            rt.lineTo(x + w * 0.5, r.bottom() - h - w * 0.3);
            rt.lineTo(x + w, r.bottom() - h);
            x += w;
        }
        rt.lineTo(r.right(), r.bottom());
        rt.closeSubpath();
        q.fillPath(rt, roofs);
        // In rain, the streak count scales with the window area: an 80×120 opening gets 9600 / 80
        // = 120 streaks.
        if (L.tod == Tod::Rain)
            rainStreaks(q, r, rr, int(r.width() * r.height() / 80), QColor(220, 230, 240, 150));
        q.restore();
        const double fw = std::max(2.0, r.width() * 0.05);
        q.setPen(QPen(fr, fw));
        q.setBrush(Qt::NoBrush);
        q.drawPath(path);
        q.setPen(QPen(fr, fw * 0.6));
        // A centre mullion and two transoms at 35% and 68% of the height divide the glass. Their
        // pen is 0.6 of the frame width, which is at least 2 or else 5% of the window width.
        q.drawLine(QPointF(r.center().x(), r.top() + (archTop ? 0 : 0)), QPointF(r.center().x(), r.bottom()));
        for (double t : {0.35, 0.68})
            q.drawLine(QPointF(r.left(), r.top() + r.height() * t), QPointF(r.right(), r.top() + r.height() * t));
        q.fillRect(QRectF(r.left() - fw * 1.5, r.bottom(), r.width() + fw * 3, fw * 1.4), shade(fr, 0.8));
        if (curtains) {
            for (int side = 0; side < 2; ++side) {
                // Each curtain panel is 30% of the window wide. The left panel starts 18% of the
                // width outside the window, so it covers the outer 12% of the glass; the right
                // panel starts 12% inside the right edge. Both panels hang from 8% above the top
                // to 115% of the height.
                const double x0 = side == 0 ? r.left() - r.width() * 0.18 : r.right() - r.width() * 0.12;
                const QRectF cr(x0, r.top() - r.height() * 0.08, r.width() * 0.3, r.height() * 1.15);
                QPainterPath cp;
                const double inner = side == 0 ? cr.right() : cr.left();
                const double outer = side == 0 ? cr.left() : cr.right();
                cp.moveTo(outer, cr.top());
                cp.lineTo(inner, cr.top());
                cp.quadTo(QPointF(outer + (inner - outer) * 0.2, cr.center().y()), QPointF(inner - (inner - outer) * 0.3, cr.bottom()));
                cp.lineTo(outer, cr.bottom());
                cp.closeSubpath();
                QLinearGradient cg(QPointF(cr.left(), 0), QPointF(cr.right(), 0));
                for (int i = 0; i <= 6; ++i)
                    cg.setColorAt(i / 6.0, i % 2 ? shade(cu, 0.65) : shade(cu, 1.1));
                q.fillPath(cp, cg);
            }
            // The curtain rod is 144% of the window's width, starting 22% to the left. Its colour
            // is the frame colour scaled to three quarters with integer arithmetic.
            q.fillRect(QRectF(r.left() - r.width() * 0.22, r.top() - r.height() * 0.1, r.width() * 1.44, r.height() * 0.04),
                       QColor(fr.red() * 3 / 4, fr.green() * 3 / 4, fr.blue() * 3 / 4));
        }
        // Only day and morning light add a warm glow around the window.
        if (L.tod == Tod::Day || L.tod == Tod::Morning)
            glowAt(q, r.center(), r.width() * 1.2, QColor(255, 244, 220, 50));
    });
}

// Fills a case with rows of books or, when jars is set, rows of labelled jars. Items are placed
// left to right with random sizes from c.rng until a row is full.
void bookshelf(Ctx &c, const QRectF &r, QColor wood, bool jars)
{
    QPainter &p = *c.p;
    p.save();
    p.fillRect(r, shade(wood, 0.5));
    // There are at least three shelves and about one per 38 pixels: a case 200 high gets 5 shelves
    // of 40 each.
    const int shelves = std::max(3, int(r.height() / 38));
    const double sh = r.height() / shelves;
    const double side = std::max(2.0, r.width() * 0.05);
    for (int s = 0; s < shelves; ++s) {
        const double y1 = r.top() + (s + 1) * sh;
        double x = r.left() + side;
        // Items stand on the shelf line y1 and advance x until it comes within the side thickness
        // plus 2 of the right edge.
        while (x < r.right() - side - 2) {
            if (jars) {
                // A jar is 35–55% of the shelf height wide. Its width is drawn before the fit
                // test, so a jar that is rejected still consumes a random value.
                const double jw = c.rng.range(sh * 0.35, sh * 0.55);
                if (x + jw > r.right() - side)
                    break;
                const double jh = c.rng.range(sh * 0.45, sh * 0.75);
                const QRectF jr(x, y1 - jh - 2, jw, jh);
                static const QColor jc[] = {QColor(120, 150, 90), QColor(170, 120, 60), QColor(100, 80, 120),
                                            QColor(150, 60, 50), QColor(200, 180, 120), QColor(80, 120, 110)};
                QLinearGradient g(jr.topLeft(), jr.topRight());
                const QColor col = jc[c.rng.irange(0, 5)];
                g.setColorAt(0, shade(col, 0.7));
                g.setColorAt(0.35, shade(col, 1.3));
                g.setColorAt(1, shade(col, 0.6));
                p.setBrush(g);
                p.setPen(Qt::NoPen);
                p.drawRoundedRect(jr, jw * 0.25, jw * 0.25);
                p.fillRect(QRectF(jr.left() + jw * 0.1, jr.top() - jh * 0.08, jw * 0.8, jh * 0.12), QColor(90, 70, 50));
                p.fillRect(QRectF(jr.left() + jw * 0.2, jr.center().y() - jh * 0.1, jw * 0.6, jh * 0.22),
                           QColor(230, 220, 190));
                x += jw + c.rng.range(1, 4);
            } else {
                // Books are narrow, 10–20% of the shelf height wide, and 60–85% of it tall. Each
                // picks a colour from the seven-entry table.
                const double bw = c.rng.range(sh * 0.1, sh * 0.2);
                const double bh = c.rng.range(sh * 0.6, sh * 0.85);
                static const QColor bc[] = {QColor(120, 30, 30), QColor(40, 60, 100), QColor(40, 80, 50),
                                            QColor(140, 110, 60), QColor(80, 40, 60), QColor(160, 140, 110),
                                            QColor(60, 40, 30)};
                const QColor col = bc[c.rng.irange(0, 6)];
                const QRectF br(x, y1 - bh, bw, bh);
                QLinearGradient g(br.topLeft(), br.topRight());
                g.setColorAt(0, shade(col, 1.25));
                g.setColorAt(1, shade(col, 0.7));
                // About 8% of books lie flat, turned so their height runs along the shelf and
                // their width is the thickness. This happens only when that length still fits
                // before the right side panel.
                if (c.rng.chance(0.08) && x + bh < r.right() - side) {
                    p.fillRect(QRectF(x, y1 - bw, bh, bw), col);
                    x += bh + 1;
                    continue;
                }
                p.fillRect(br, g);
                // A thin gold band 15% down the spine, at least 0.6 thick, suggests lettering.
                p.fillRect(QRectF(x, br.top() + bh * 0.15, bw, std::max(0.6, bh * 0.03)), QColor(210, 180, 90));
                // Books usually sit 0.4 apart. One in ten leaves a random 2–8 gap.
                x += bw + (c.rng.chance(0.1) ? c.rng.range(2, 8) : 0.4);
            }
        }
        // The shelf board is drawn after its row of items, so its top edge overlaps the item bases
        // by 1 pixel.
        QLinearGradient sg(QPointF(0, y1 - 1), QPointF(0, y1 + side));
        sg.setColorAt(0, shade(wood, 1.2));
        sg.setColorAt(1, shade(wood, 0.8));
        p.fillRect(QRectF(r.left(), y1 - 1, r.width(), side), sg);
    }
    // The side panels and the top cornice are painted last, over the shelf contents. The right
    // panel is darker for shading.
    p.fillRect(QRectF(r.left(), r.top(), side, r.height()), wood);
    p.fillRect(QRectF(r.right() - side, r.top(), side, r.height()), shade(wood, 0.8));
    p.fillRect(QRectF(r.left() - side * 0.5, r.top() - side, r.width() + side, side * 1.5), shade(wood, 1.1));
    p.restore();
}

// Draws a table whose front edge is centred on floor point fc, with its top h above the floor and
// receding depth pixels upward. The top narrows by 8% of the width on each side to suggest
// perspective.
void table(Ctx &c, QPointF fc, double w, double h, double depth, QColor wood, QColor cloth)
{
    QPainter &p = *c.p;
    p.save();
    const double th = std::max(2.0, h * 0.08);
    const QPointF fl = fc + QPointF(-w / 2, -h), fr = fc + QPointF(w / 2, -h);
    QPolygonF top;
    top << fl << fr << fr + QPointF(-w * 0.08, -depth) << fl + QPointF(w * 0.08, -depth);
    p.setPen(Qt::NoPen);
    // legs
    p.setBrush(shade(wood, 0.6));
    // The front legs come first. The back legs are darker, raised by 0.8 of the depth, 0.8 of the
    // height and set further in, so they read as further away.
    for (double x : {-w / 2 + w * 0.04, w / 2 - w * 0.08})
        p.drawRect(QRectF(fc.x() + x, fc.y() - h, w * 0.04, h));
    p.setBrush(shade(wood, 0.45));
    for (double x : {-w / 2 + w * 0.14, w / 2 - w * 0.18})
        p.drawRect(QRectF(fc.x() + x, fc.y() - h - depth * 0.8, w * 0.035, h * 0.8));
    QLinearGradient tg(QPointF(0, fl.y() - depth), QPointF(0, fl.y()));
    tg.setColorAt(0, shade(wood, 0.9));
    tg.setColorAt(1, shade(wood, 1.2));
    // A default-constructed (invalid) cloth colour means a bare wooden top with the woodgrain
    // gradient. A valid cloth colour paints the top in the cloth instead.
    p.setBrush(cloth.isValid() ? QBrush(cloth) : QBrush(tg));
    p.drawPolygon(top);
    if (cloth.isValid()) {
        QPainterPath d;
        d.moveTo(fl);
        d.lineTo(fr);
        d.lineTo(fr + QPointF(2, h * 0.45));
        // The cloth hangs 45% of the height below the front edge. Its hem walks back from right to
        // left through seven points that alternate 3 pixels lower to make folds, and the gradient
        // stripes match those folds.
        for (int i = 6; i >= 0; --i)
            d.lineTo(QPointF(fl.x() + w * i / 6.0, fl.y() + h * 0.45 + (i % 2 ? 3 : 0)));
        d.closeSubpath();
        QLinearGradient dg(fl, fr);
        for (int i = 0; i <= 6; ++i)
            dg.setColorAt(i / 6.0, i % 2 ? shade(cloth, 0.8) : cloth);
        p.fillPath(d, dg);
    } else {
        // Without a cloth, a front apron at least 2 thick, or 8% of the height, shows the
        // tabletop's edge.
        p.fillRect(QRectF(fl.x(), fl.y(), w, th), shade(wood, 0.7));
    }
    p.restore();
}

// Draws a side-view chair standing at base point b, h tall. It is drawn with the back post at
// negative x, so the seat faces right. When right is false, the drawing is mirrored about b to
// face left.
void chair(Ctx &c, QPointF b, double h, QColor wood, bool right)
{
    QPainter &p = *c.p;
    p.save();
    p.translate(b);
    if (!right)
        p.scale(-1, 1);
    p.setPen(QPen(wood, std::max(1.0, h * 0.06), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(-h * 0.25, 0), QPointF(-h * 0.25, -h * 0.5));
    p.drawLine(QPointF(h * 0.2, 0), QPointF(h * 0.2, -h * 0.5));
    p.drawLine(QPointF(-h * 0.25, -h * 0.5), QPointF(-h * 0.3, -h));
    p.setBrush(shade(wood, 1.2));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(-h * 0.3, -h * 0.55, h * 0.55, h * 0.07));
    p.drawRoundedRect(QRectF(-h * 0.36, -h * 1.0, h * 0.1, h * 0.45), 2, 2);
    p.restore();
}

// Draws a two-pedestal desk whose front face is f. The top is a trapezoid rising 35% of the face
// height above f's top edge and inset 6% of the width at the back.
void desk(Ctx &c, const QRectF &f, QColor wood)
{
    QPainter &p = *c.p;
    p.save();
    const double d = f.height() * 0.35;
    QPolygonF top;
    top << f.topLeft() << f.topRight() << f.topRight() + QPointF(-f.width() * 0.06, -d)
        << f.topLeft() + QPointF(f.width() * 0.06, -d);
    QLinearGradient tg(QPointF(0, f.top() - d), QPointF(0, f.top()));
    tg.setColorAt(0, shade(wood, 0.85));
    tg.setColorAt(1, shade(wood, 1.25));
    p.setBrush(tg);
    p.setPen(Qt::NoPen);
    p.drawPolygon(top);
    QLinearGradient fg(f.topLeft(), f.bottomLeft());
    fg.setColorAt(0, shade(wood, 0.9));
    fg.setColorAt(1, shade(wood, 0.55));
    p.fillRect(f, fg);
    p.fillRect(QRectF(f.left(), f.top(), f.width(), f.height() * 0.06), shade(wood, 1.3));
    // drawers on both pedestals
    for (double x0 : {f.left() + f.width() * 0.04, f.right() - f.width() * 0.28}) {
        for (int i = 0; i < 3; ++i) {
            // The pedestals start at 4% and 72% of the width and are each 24% wide. Each holds
            // three drawers at 12%, 40% and 68% of the height, 24% tall, ending at 92%. Each
            // drawer gets a small brass knob at its centre.
            const QRectF dr(x0, f.top() + f.height() * (0.12 + i * 0.28), f.width() * 0.24, f.height() * 0.24);
            p.setPen(QPen(shade(wood, 0.45), 1));
            p.setBrush(shade(wood, 0.95));
            p.drawRect(dr);
            p.setBrush(QColor(200, 170, 90));
            p.setPen(Qt::NoPen);
            p.drawEllipse(dr.center(), 1.5, 1.5);
        }
    }
    p.restore();
}

// Draws a rotated sheet centred on ctr with an offset drop shadow. When lines is set, it adds
// ruled text lines every 9% of the height. The right end of each line is varied with fmod of y
// instead of the random generator, so repeated calls with the same arguments draw identical
// sheets.
void paper(QPainter &p, QPointF ctr, double w, double h, double angle, QColor col, bool lines)
{
    p.save();
    p.translate(ctr);
    p.rotate(angle);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawRect(QRectF(-w / 2 + 2, -h / 2 + 2, w, h));
    p.setBrush(col);
    p.drawRect(QRectF(-w / 2, -h / 2, w, h));
    if (lines) {
        p.setPen(QPen(QColor(60, 50, 40, 150), std::max(0.5, h * 0.012)));
        for (double y = -h / 2 + h * 0.14; y < h / 2 - h * 0.1; y += h * 0.09)
            p.drawLine(QPointF(-w / 2 + w * 0.12, y), QPointF(w / 2 - w * (0.12 + 0.2 * std::fmod(y * 7.3, 1.0)), y));
    }
    p.restore();
}

// Draws the candle body now and defers its flame and glow through c.later. The flame centre sits
// 18% of the height above the wick, and the holder is twice the candle's width.
void candle(Ctx &c, QPointF b, double h)
{
    QPainter &p = *c.p;
    const double w = h * 0.22;
    p.fillRect(QRectF(b.x() - w / 2, b.y() - h, w, h), QColor(236, 226, 200));
    p.fillRect(QRectF(b.x() - w, b.y() - h * 0.08, w * 2, h * 0.08), QColor(170, 140, 70));
    const QPointF fl = b + QPointF(0, -h - h * 0.18);
    c.later([=](QPainter &q) {
        q.setPen(Qt::NoPen);
        q.setBrush(QColor(255, 236, 160));
        q.drawEllipse(fl, w * 0.35, h * 0.16);
        glowAt(q, fl, h * 2.2, QColor(255, 190, 100, 130));
    });
}

// Draws a ring chandelier hanging from top, w wide. Its candles are drawn now, while the flames
// and glow are deferred through c.later.
void chandelier(Ctx &c, QPointF top, double w)
{
    QPainter &p = *c.p;
    p.save();
    const QColor gold(190, 150, 70);
    p.setPen(QPen(gold, std::max(0.8, w * 0.02)));
    p.drawLine(top, top + QPointF(0, w * 0.4));
    const QPointF ctr = top + QPointF(0, w * 0.5);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(ctr, w / 2, w * 0.1);
    p.setBrush(gold);
    p.drawEllipse(ctr + QPointF(0, w * 0.05), w * 0.06, w * 0.08);
    std::vector<QPointF> flames;
    // Seven candles sit at angles 0, π/6, …, π around the elliptical ring, and their sin values
    // are never negative, so all stand on its lower (front) half. The −cos term puts i = 0 at the
    // left end and i = 6 at the right end.
    for (int i = 0; i < 7; ++i) {
        const double a = i * M_PI / 6;
        const QPointF q = ctr + QPointF(-std::cos(a) * w / 2, std::sin(a) * w * 0.1 - w * 0.02);
        p.fillRect(QRectF(q.x() - w * 0.012, q.y() - w * 0.08, w * 0.024, w * 0.08), QColor(236, 226, 200));
        flames.push_back(q + QPointF(0, -w * 0.1));
    }
    p.restore();
    c.later([=](QPainter &q) {
        glowAt(q, ctr, w * 1.4, QColor(255, 200, 120, 90));
        // The broad glow is drawn before the small flames so the flames stay bright on top of it.
        for (auto &f : flames) {
            q.setPen(Qt::NoPen);
            q.setBrush(QColor(255, 236, 170));
            q.drawEllipse(f, w * 0.012, w * 0.025);
            glowAt(q, f, w * 0.12, QColor(255, 210, 130, 160));
        }
    });
}

// Draws a cord of length len and a conical shade of size s. The bulb, a light cone reaching the
// canvas bottom at c.H, and a glow are deferred through c.later.
void hangingLamp(Ctx &c, QPointF top, double len, double s)
{
    QPainter &p = *c.p;
    p.save();
    p.setPen(QPen(QColor(30, 30, 30), std::max(0.6, s * 0.04)));
    p.drawLine(top, top + QPointF(0, len));
    QPolygonF shadePoly;
    const QPointF b = top + QPointF(0, len);
    shadePoly << b + QPointF(-s * 0.15, 0) << b + QPointF(s * 0.15, 0) << b + QPointF(s * 0.5, s * 0.35)
              << b + QPointF(-s * 0.5, s * 0.35);
    p.setBrush(QColor(50, 70, 50));
    p.setPen(Qt::NoPen);
    p.drawPolygon(shadePoly);
    p.restore();
    const double H = c.H;
    c.later([=](QPainter &q) {
        q.setPen(Qt::NoPen);
        q.setBrush(QColor(255, 236, 180));
        q.drawEllipse(b + QPointF(0, s * 0.36), s * 0.14, s * 0.06);
        QPolygonF cone;
        // The cone widens from 0.9·s at the shade's rim to 4.4·s at the bottom of the canvas,
        // fading to transparent along the gradient.
        cone << b + QPointF(-s * 0.45, s * 0.36) << b + QPointF(s * 0.45, s * 0.36)
             << QPointF(b.x() + s * 2.2, H) << QPointF(b.x() - s * 2.2, H);
        QLinearGradient g(b, QPointF(b.x(), H));
        g.setColorAt(0, QColor(255, 220, 150, 90));
        g.setColorAt(1, QColor(255, 220, 150, 0));
        // Screen composition only lightens what is underneath, so the beam brightens the scene
        // without greying it.
        q.setCompositionMode(QPainter::CompositionMode_Screen);
        q.setBrush(g);
        q.drawPolygon(cone);
        glowAt(q, b + QPointF(0, s * 0.4), s * 1.2, QColor(255, 210, 140, 150));
    });
}

// Draws a stone fireplace front with a wider mantel and a dark arched opening. When fire is set,
// the flames and glow are deferred through c.later.
void fireplace(Ctx &c, const QRectF &r, QColor stone, bool fire)
{
    QPainter &p = *c.p;
    p.save();
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0, shade(stone, 1.1));
    g.setColorAt(1, shade(stone, 0.8));
    p.fillRect(r, g);
    p.fillRect(QRectF(r.left() - r.width() * 0.06, r.top(), r.width() * 1.12, r.height() * 0.1), shade(stone, 1.2));
    // The opening is the middle 60% of the width and the lower 70% of the height.
    const QRectF open(r.left() + r.width() * 0.2, r.top() + r.height() * 0.3, r.width() * 0.6, r.height() * 0.7);
    arch(p, open, QColor(20, 14, 12));
    p.restore();
    if (fire) {
        const QRectF o = open;
        c.later([=](QPainter &q) {
            q.setPen(Qt::NoPen);
            for (int i = 0; i < 5; ++i) {
                QPainterPath f;
                const double x = o.left() + o.width() * (0.2 + i * 0.15);
                // Five flames sit at 20%, 35%, 50%, 65% and 80% across the opening. Their heights
                // are 35% plus 25%·sin²(2.1·i) of the opening height, so flame 0 is 35% and flame
                // 1 is about 54%. No random values are used.
                const double fh = o.height() * (0.35 + 0.25 * std::sin(i * 2.1) * std::sin(i * 2.1));
                f.moveTo(x - o.width() * 0.08, o.bottom());
                f.quadTo(QPointF(x - o.width() * 0.06, o.bottom() - fh * 0.6), QPointF(x, o.bottom() - fh));
                f.quadTo(QPointF(x + o.width() * 0.06, o.bottom() - fh * 0.6), QPointF(x + o.width() * 0.08, o.bottom()));
                QLinearGradient fg(QPointF(0, o.bottom()), QPointF(0, o.bottom() - fh));
                fg.setColorAt(0, QColor(255, 230, 140));
                fg.setColorAt(0.6, QColor(250, 140, 50));
                fg.setColorAt(1, QColor(200, 60, 30, 0));
                q.fillPath(f, fg);
            }
            glowAt(q, QPointF(o.center().x(), o.bottom() - o.height() * 0.2), o.width() * 1.5, QColor(255, 150, 60, 120));
        });
    }
}

// Draws a framed picture. The frame margin is 8% of the width on every side, the vertical margin
// included.
void painting(Ctx &c, const QRectF &r, QColor frame, QColor art)
{
    QPainter &p = *c.p;
    p.save();
    p.fillRect(r.adjusted(-r.width() * 0.08, -r.width() * 0.08, r.width() * 0.08, r.width() * 0.08), frame);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, shade(art, 1.3));
    g.setColorAt(1, shade(art, 0.6));
    p.fillRect(r, g);
    // a simple landscape or portrait
    if (r.width() > r.height()) {
        // A picture wider than tall gets a hill landscape; otherwise it gets a dark
        // head-and-shoulders silhouette.
        QPolygonF hill;
        hill << QPointF(r.left(), r.bottom()) << QPointF(r.left(), r.center().y() + r.height() * 0.1)
             << QPointF(r.center().x(), r.center().y() - r.height() * 0.05) << QPointF(r.right(), r.center().y() + r.height() * 0.15)
             << r.bottomRight();
        p.setBrush(shade(QColor(70, 90, 50), 1.0));
        p.setPen(Qt::NoPen);
        p.drawPolygon(hill);
    } else {
        p.setBrush(QColor(40, 30, 30));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(r.center().x(), r.top() + r.height() * 0.38), r.width() * 0.18, r.width() * 0.22);
        p.drawRoundedRect(QRectF(r.left() + r.width() * 0.2, r.top() + r.height() * 0.58, r.width() * 0.6, r.height() * 0.5),
                          r.width() * 0.2, r.width() * 0.2);
    }
    p.setPen(QPen(shade(frame, 1.3), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(-r.width() * 0.08, -r.width() * 0.08, r.width() * 0.08, r.width() * 0.08));
    p.restore();
}

// Draws two pleated curtain panels, each 22% of r's width, at its left and right edges, with a
// valance across the top 8%. The painter state isn't changed here, so no save or restore is used.
void curtainPair(Ctx &c, const QRectF &r, QColor col)
{
    QPainter &p = *c.p;
    for (int side = 0; side < 2; ++side) {
        const QRectF cr = side == 0 ? QRectF(r.left(), r.top(), r.width() * 0.22, r.height())
                                    : QRectF(r.right() - r.width() * 0.22, r.top(), r.width() * 0.22, r.height());
        QLinearGradient g(cr.topLeft(), cr.topRight());
        for (int i = 0; i <= 8; ++i)
            g.setColorAt(i / 8.0, i % 2 ? shade(col, 0.6) : shade(col, 1.1));
        QPainterPath path;
        const double inner = side == 0 ? cr.right() : cr.left();
        const double outer = side == 0 ? cr.left() : cr.right();
        path.moveTo(outer, cr.top());
        path.lineTo(inner, cr.top());
        // Each panel's inner edge curves outward, ending 35% of the way toward its outer edge at
        // the bottom, like a tied-back drape.
        path.quadTo(QPointF(inner + (outer - inner) * 0.1, cr.center().y()), QPointF(inner + (outer - inner) * 0.35, cr.bottom()));
        path.lineTo(outer, cr.bottom());
        path.closeSubpath();
        p.fillPath(path, g);
    }
    p.fillRect(QRectF(r.left(), r.top(), r.width(), r.height() * 0.08), shade(col, 0.8));
}

// Lays a rug across the floor quad in the same flat 600×300 space that room uses for the floor. x0
// and x1 are fractions of the floor's width, and the rug spans the full depth.
void carpet(Ctx &c, const Room &rm, double x0, double x1, QColor col)
{
    QPainter &p = *c.p;
    const QRectF flat(0, 0, 600, 300);
    p.save();
    p.setTransform(quadMap(flat, rm.floor), true);
    // Example: x0 = 0.25 and x1 = 0.75 cover flat x 150..450, the middle half of the floor.
    const QRectF cr(x0 * 600, 0, (x1 - x0) * 600, 300);
    p.fillRect(cr, col);
    p.setPen(QPen(QColor(200, 170, 80), 4));
    p.setBrush(Qt::NoBrush);
    // The gold border is inset 8 at the sides but pushed 10 past the top and bottom, so only its
    // two side lines fall inside the flat rectangle.
    p.drawRect(cr.adjusted(8, -10, -8, 10));
    p.restore();
}

// Draws a side-view bed whose mattress box is r, optionally with a four-poster canopy. The canopy
// is drawn first, so the bed is painted over it.
void bed(Ctx &c, const QRectF &r, QColor sheet, QColor frame, bool canopy)
{
    QPainter &p = *c.p;
    p.save();
    if (canopy) {
        // The posts start 1.4 heights above r's top and are 2.4 heights long, so they end at r's
        // bottom.
        p.fillRect(QRectF(r.left(), r.top() - r.height() * 1.4, r.width() * 0.04, r.height() * 2.4), frame);
        p.fillRect(QRectF(r.right() - r.width() * 0.04, r.top() - r.height() * 1.4, r.width() * 0.04, r.height() * 2.4), frame);
        QPainterPath dr;
        dr.moveTo(r.left() - 6, r.top() - r.height() * 1.4);
        dr.lineTo(r.right() + 6, r.top() - r.height() * 1.4);
        dr.lineTo(r.right() + 6, r.top() - r.height() * 1.1);
        // The valance hem alternates between 1.1 and 1.02 heights above the top across nine
        // points, giving a scalloped edge.
        for (int i = 8; i >= 0; --i)
            dr.lineTo(QPointF(r.left() - 6 + (r.width() + 12) * i / 8.0, r.top() - r.height() * (i % 2 ? 1.1 : 1.02)));
        dr.closeSubpath();
        p.fillPath(dr, shade(sheet, 0.85));
        QLinearGradient cg(r.topLeft(), r.topRight());
        cg.setColorAt(0, alpha(shade(sheet, 0.9), 200));
        cg.setColorAt(0.2, alpha(sheet, 60));
        cg.setColorAt(0.8, alpha(sheet, 60));
        cg.setColorAt(1, alpha(shade(sheet, 0.9), 200));
        // The sheer drape is nearly opaque at both ends and mostly see-through in the middle 60%.
        p.fillRect(QRectF(r.left(), r.top() - r.height() * 1.1, r.width(), r.height() * 1.6), cg);
    }
    // The headboard stands at the left, 6% of the width, from half a height above the top down to
    // the bottom.
    p.fillRect(QRectF(r.left(), r.top() - r.height() * 0.5, r.width() * 0.06, r.height() * 1.5), frame);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, shade(sheet, 1.1));
    g.setColorAt(1, shade(sheet, 0.75));
    p.setBrush(g);
    p.setPen(Qt::NoPen);
    // The mattress fills the top 70% of r, the pillow sits toward the headboard, and the frame
    // rail covers the bottom 30%.
    p.drawRoundedRect(QRectF(r.left() + r.width() * 0.04, r.top(), r.width() * 0.96, r.height() * 0.7), 6, 6);
    p.setBrush(shade(sheet, 1.2));
    p.drawRoundedRect(QRectF(r.left() + r.width() * 0.08, r.top() - r.height() * 0.12, r.width() * 0.22, r.height() * 0.25), 5, 5);
    p.fillRect(QRectF(r.left(), r.top() + r.height() * 0.7, r.width(), r.height() * 0.3), frame);
    p.restore();
}

} // namespace mk
