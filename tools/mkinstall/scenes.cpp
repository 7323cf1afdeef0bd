// Scene pictures (600 x 400): every place of the story drawn by its kind,
// lit by its time of day.
#include "mk.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QHash>
#include <QtMath>
#include <cmath>

namespace mk {

namespace {

// A point and size factor along a line that runs from `near` to the vanishing point.
struct Along {
    // Position on screen of the sampled point along the near-to-vanishing line.
    QPointF pt;
    // Size factor at that point: 1 at the near end, falling toward 0 toward the vanishing point.
    double s;
};
// Walks from nearPt toward vp with a hyperbolic falloff, so equal steps in t cover less screen the
// farther they go. Example with k = 3: t = 0 gives s = 1 (the near point itself); t = 1 gives s =
// 0.25, a quarter of the way back from vp toward nearPt; t = 3 gives s = 0.1. A larger k makes
// things shrink faster.
Along along(QPointF nearPt, QPointF vp, double t, double k = 3.0)
{
    // t = 0 always gives s = 1, and for t, k >= 0 s stays in (0, 1], so the point never passes
    // beyond either end of the line.
    const double s = 1.0 / (1.0 + t * k);
    return {vp + (nearPt - vp) * s, s};
}

// Fills from height y down to the bottom of the picture with a vertical gradient: 85% of col at y,
// full col at the bottom edge. The horizon side is darker.
void ground(Ctx &c, double y, QColor col)
{
    // The gradient runs on y only and spans exactly the filled rect, so its two stops fall on the
    // rect's top and bottom edges.
    QLinearGradient g(QPointF(0, y), QPointF(0, c.H));
    g.setColorAt(0, shade(col, 0.85));
    g.setColorAt(1, col);
    c.p->fillRect(QRectF(0, y, c.W, c.H - y), g);
}

// Draws one rolling hill band whose crest sits around y, amp pixels high, closed down to the
// bottom corners. farLayer sends it to the far painter and hazes its colour. The near layer uses
// col exactly as passed.
void hill(Ctx &c, double y, double amp, QColor col, bool farLayer)
{
    // The far painter c.far is chosen over c.p for the back layer. Every far-layer caller in this
    // file passes farLayer = true.
    QPainter &p = farLayer ? *c.far : *c.p;
    if (farLayer)
        col = mix(c.lit(col), c.L.haze, 0.3);
    QPainterPath h;
    h.moveTo(0, c.H);
    h.lineTo(0, y + amp * 0.4);
    // A single cubic from the left edge (y + 0.4 amp) to the right edge (y + 0.2 amp). Its control
    // points pull the crest up toward y - amp around the left third.
    h.cubicTo(QPointF(c.W * 0.3, y - amp), QPointF(c.W * 0.6, y - amp * 0.6), QPointF(c.W, y + amp * 0.2));
    h.lineTo(c.W, c.H);
    h.closeSubpath();
    QLinearGradient g(QPointF(0, y - amp), QPointF(0, c.H));
    g.setColorAt(0, shade(col, 1.1));
    g.setColorAt(1, shade(col, 0.7));
    p.fillPath(h, g);
}

// Two rows of houses receding to a vanishing point, a cobbled road between.
void streetPerspective(Ctx &c, double narrow, QColor tintWalls, bool lamps, bool laundry)
{
    // Poverty goes with laundry: the same flag turns on soot, boarded windows, puddles, the barrel
    // and crate, and darker walls.
    const bool poor = laundry;
    const double H = c.H, W = c.W;
    const QPointF vp(W * 0.5, H * 0.5);
    // Half-width of the street opening at the vanishing point. With narrow = 1 and W = 600 the far
    // gap spans 240..360 around vp.x = 300.
    const double farHalf = 60 * narrow;
    // The backdrop goes first: the skyline and clock tower sit at the vanishing point and the fog
    // goes on the far layer. Everything drawn below covers them.
    skyline(c, vp.y() + 4, 20, 46, 0.55, true);
    clockTower(c, QPointF(vp.x() + 30, vp.y() + 4), H * 0.36, QColor(150, 140, 124), true);
    fogBands(*c.far, QRectF(0, vp.y() - 40, W, 60), c.L.haze, 5, c.rng, 120);
    // road
    QPolygonF road;
    // The road runs from 0.7 farHalf either side of vp (42 px for narrow = 1) down to 14%..86% of
    // the width just below the bottom edge. This leaves wedges for the pavements drawn later.
    road << QPointF(vp.x() - farHalf * 0.7, vp.y() + 6) << QPointF(vp.x() + farHalf * 0.7, vp.y() + 6)
         << QPointF(W * 0.86, H + 2) << QPointF(W * 0.14, H + 2);
    // save/restore brackets the road clip, so the walls and pavements after it draw unclipped.
    c.p->save();
    c.p->fillRect(QRectF(0, vp.y(), W, H - vp.y()), QColor(96, 92, 88));
    QPainterPath rp;
    rp.addPolygon(road);
    // Cobbles are laid over the whole lower half but clipped to the road trapezoid; the grey fill
    // under them shows beyond the road.
    c.p->setClipPath(rp);
    cobbles(c, QRectF(0, vp.y() + 4, W, H - vp.y()), QColor(116, 110, 104));
    c.p->restore();
    // walls
    for (int side = 0; side < 2; ++side) {
        // The sign flips the far edge: left row (side 0) ends at vp.x - farHalf, right row at vp.x
        // + farHalf.
        const double sx = side == 0 ? 1 : -1;
        QPolygonF q;
        // Far x of this row.
        const double fx = vp.x() - sx * farHalf;
        // Near x, pushed 2% past the picture edge so the mapped wall has no visible near edge.
        const double nx = side == 0 ? -W * 0.02 : W * 1.02;
        // The corner order tells quadMap which corner of the flat strip goes where. For side 0,
        // flat x = 0 lands at the near edge; for side 1 the order is mirrored, so flat x = 0 lands
        // at the far edge.
        if (side == 0)
            q << QPointF(nx, -H * 0.25) << QPointF(fx, vp.y() - H * 0.2) << QPointF(fx, vp.y() + 6) << QPointF(nx, H * 1.02);
        else
            q << QPointF(fx, vp.y() - H * 0.2) << QPointF(nx, -H * 0.25) << QPointF(nx, H * 1.02) << QPointF(fx, vp.y() + 6);
        // Houses are laid out in an unwarped 1400 x 300 strip; the transform below bends the strip
        // into the wall quad.
        const QRectF flat(0, 0, 1400, 300);
        c.p->save();
        // The transform is combined (true) with whatever c.p already carries, and undone by the
        // restore after the row.
        c.p->setTransform(quadMap(flat, q), true);
        const double lw = c.L.litWindows;
        // Lit windows are raised by 20% for the walls of this street, capped at 0.9 (0.5 becomes
        // 0.6). The original is put back once the row is drawn, so no other drawing sees the
        // raised value.
        c.L.litWindows = std::min(0.9, lw * 1.2);
        // seen from the street, the far end of each row is the vanishing side
        {
            double x = 0;
            // Houses of random width 150..240 are packed edge to edge until x reaches 1400. The
            // last one may run past the strip's end.
            while (x < 1400) {
                const double w = c.rng.range(150, 240);
                const double h = c.rng.range(190, 270);
                QColor wall = mix(QColor(150, 100, 80), tintWalls, c.rng.uni());
                // Poor streets darken each wall to 62% on top of the random 0.8..1.1 shade.
                wall = shade(wall, c.rng.range(0.8, 1.1) * (poor ? 0.62 : 1.0));
                const Roof roofs[] = {Roof::Gable, Roof::Mansard, Roof::Stepped, Roof::Flat};
                const bool shop = c.rng.chance(0.35);
                // Side 1's strip is mirrored, so x is measured from the strip's far end (1400 - x
                // - w). Both rows then start packing at the near edge of the picture and leave any
                // overrun at the vanishing point.
                facade(c, QRectF(side == 0 ? x : 1400 - x - w, 300 - h, w, h), wall, roofs[c.rng.irange(0, 3)], 3,
                       c.rng.irange(2, 3), true, shop, shop ? QColor(c.rng.irange(100, 180), 50, 50) : QColor());
                if (poor) {
                    // soot stains, boarded windows
                    const double wx = side == 0 ? x : 1400 - x - w;
                    // Four soft soot blots per house. Each gradient is filled over the whole house
                    // rect, and its alpha fades to 0 at the radius, so only the blot shows.
                    for (int k = 0; k < 4; ++k) {
                        QRadialGradient st(QPointF(wx + c.rng.range(0, w), c.rng.range(300 - h, 300)), c.rng.range(30, 70));
                        st.setColorAt(0, QColor(20, 18, 16, 110));
                        st.setColorAt(1, QColor(20, 18, 16, 0));
                        c.p->fillRect(QRectF(wx, 300 - h, w, h), st);
                    }
                    c.p->setPen(QPen(QColor(90, 70, 50), 7));
                    // One boarded window: a cross of two 7 px planks 40 x 30 in strip units,
                    // placed somewhere in the middle band of the wall height.
                    const double bx = wx + c.rng.range(20, w - 60), by = c.rng.range(300 - h * 0.8, 300 - h * 0.4);
                    c.p->drawLine(QPointF(bx, by), QPointF(bx + 40, by + 30));
                    c.p->drawLine(QPointF(bx, by + 30), QPointF(bx + 40, by));
                }
                x += w;
            }
        }
        // Restored before c.p->restore(); litWindows lives in c.L, not in the painter state, so
        // restore() would not reset it.
        c.L.litWindows = lw;
        c.p->restore();
    }
    // pavements
    for (int side = 0; side < 2; ++side) {
        QPolygonF pv;
        // Each pavement fills the wedge between the road edge and the wall base, from farHalf to
        // 0.7 farHalf at the far end and out past the picture edge at the near end.
        if (side == 0)
            pv << QPointF(vp.x() - farHalf, vp.y() + 6) << QPointF(vp.x() - farHalf * 0.7, vp.y() + 6) << QPointF(W * 0.14, H + 2)
               << QPointF(-W * 0.02, H + 2);
        else
            pv << QPointF(vp.x() + farHalf * 0.7, vp.y() + 6) << QPointF(vp.x() + farHalf, vp.y() + 6)
               << QPointF(W * 1.02, H + 2) << QPointF(W * 0.86, H + 2);
        c.p->setPen(Qt::NoPen);
        c.p->setBrush(QColor(130, 126, 120));
        c.p->drawPolygon(pv);
    }
    // Five puddles along lines from points near the bottom toward vp. With t up to 1.5 and k = 3,
    // the smallest is s = 1/5.5, about 0.18 of the near size.
    if (poor) {
        // puddles
        c.p->save();
        for (int i = 0; i < 5; ++i) {
            // The puddle's distance down the street.
            const double t = c.rng.range(0.0, 1.5);
            const Along a = along(QPointF(W * c.rng.range(0.3, 0.7), H * 0.95), vp, t);
            c.p->setBrush(QColor(150, 170, 190, 120));
            c.p->setPen(Qt::NoPen);
            // Flat ellipses, 50 x 8 at s = 1, so they read as lying on the ground.
            c.p->drawEllipse(a.pt, 50 * a.s, 8 * a.s);
        }
        c.p->restore();
        barrel(c, QPointF(W * 0.12, H * 0.97), H * 0.14, QColor(90, 64, 40));
        crate(c, QRectF(W * 0.8, H * 0.82, W * 0.09, H * 0.1), QColor(110, 84, 56));
    }
    // Three lines are strung between the two walls, at t = 0.15, 0.45 and 0.75 with k = 2. That
    // gives s ≈ 0.77, 0.53 and 0.40, so the farther lines are higher up the walls and shorter.
    if (laundry) {
        c.p->save();
        for (int i = 0; i < 3; ++i) {
            // The line's distance from the viewer.
            const double t = 0.15 + i * 0.3;
            // Left and right anchors, each on a line from a high point at the picture edge to just
            // above the row's far end.
            const Along l = along(QPointF(0, H * 0.12), QPointF(vp.x() - farHalf, vp.y() - H * 0.12), t, 2.0);
            const Along r = along(QPointF(W, H * 0.15), QPointF(vp.x() + farHalf, vp.y() - H * 0.12), t, 2.0);
            c.p->setPen(QPen(QColor(40, 36, 34), 1));
            QPainterPath line;
            line.moveTo(l.pt);
            // The control point sags 20 px times the left anchor's scale, so farther lines droop
            // less.
            const QPointF mid = (l.pt + r.pt) / 2 + QPointF(0, 20 * l.s);
            line.quadTo(mid, r.pt);
            c.p->setBrush(Qt::NoBrush);
            c.p->drawPath(line);
            // Six garments at u = 1/7 .. 6/7; the ends are left bare where the line meets the
            // walls.
            for (int k = 1; k < 7; ++k) {
                const double u = k / 7.0;
                // The same quadratic Bezier that quadTo draws, evaluated at u, so each garment
                // hangs exactly from the drawn line.
                const QPointF a = (1 - u) * (1 - u) * l.pt + 2 * u * (1 - u) * mid + u * u * r.pt;
                // Garment size scales with the left anchor only. The right end is farther away but
                // is not made smaller.
                const double cw = c.rng.range(10, 22) * l.s, ch = c.rng.range(14, 26) * l.s;
                static const QColor cl[] = {QColor(220, 214, 200), QColor(150, 60, 50), QColor(80, 100, 140),
                                            QColor(200, 180, 120)};
                c.p->fillRect(QRectF(a.x() - cw / 2, a.y(), cw, ch), cl[c.rng.irange(0, 3)]);
            }
        }
        c.p->restore();
    }
    if (lamps) {
        // Four lamps per side at t = 0, 0.5, 1.3 and 3.0 (s = 1, 0.4, about 0.2 and 0.1). The
        // right row is offset by 0.25 in t so the two rows do not mirror each other.
        for (double t : {0.0, 0.5, 1.3, 3.0}) {
            const Along a = along(QPointF(W * 0.1, H * 0.98), QPointF(vp.x() - farHalf * 0.8, vp.y() + 6), t);
            lampPost(c, a.pt, H * 0.62 * a.s);
            // Lamp height is 0.62 H times the size factor, so the posts shrink along with their
            // position.
            const Along b = along(QPointF(W * 0.9, H * 0.98), QPointF(vp.x() + farHalf * 0.8, vp.y() + 6), t + 0.25);
            lampPost(c, b.pt, H * 0.62 * b.s);
        }
    }
}

// A station square: the town behind, cobbles, and a hall built from two wing facades with a
// hand-drawn centre carrying the arched window, gable, clock turret, arches and name band.
// Carriage and people go in front.
void station(Ctx &c)
{
    // g is the ground line (280 for H = 400). The town behind is drawn first and the ground covers
    // its lower part.
    const double H = c.H, W = c.W, g = H * 0.7;
    skyline(c, g - 10, 30, 60, 0.6, true);
    houseRow(c, -20, W + 20, g - 8, 60, 100, 0.35, true);
    ground(c, g, QColor(120, 114, 106));
    cobbles(c, QRectF(0, g, W, H - g), QColor(124, 118, 110));
    // station hall
    const QColor stone(176, 156, 128);
    // The hall spans 60% of the width and stands 42% of the height above the ground line.
    const QRectF hall(W * 0.2, g - H * 0.42, W * 0.6, H * 0.42);
    facade(c, QRectF(hall.left(), hall.top() + H * 0.08, W * 0.16, hall.height() - H * 0.08), stone, Roof::Mansard, 3, 2, false);
    facade(c, QRectF(hall.right() - W * 0.16, hall.top() + H * 0.08, W * 0.16, hall.height() - H * 0.08), stone, Roof::Mansard, 3,
           2, false);
    // The centre block is what lies between the two 0.16 W wings. Its top is 0.08 H higher than
    // theirs, because the wings start 0.08 H down.
    const QRectF mid(hall.left() + W * 0.16, hall.top(), hall.width() - W * 0.32, hall.height());
    QPainter &p = *c.p;
    QLinearGradient mg(mid.topLeft(), mid.bottomLeft());
    mg.setColorAt(0, shade(stone, 1.1));
    mg.setColorAt(1, shade(stone, 0.8));
    p.fillRect(mid, mg);
    // the great arched window
    const QRectF aw(mid.left() + mid.width() * 0.1, mid.top() + mid.height() * 0.12, mid.width() * 0.8, mid.height() * 0.62);
    QPainterPath ap;
    // The window outline: straight sides up to the arc's centre height, a half circle, then closed
    // across the bottom.
    ap.moveTo(aw.bottomLeft());
    ap.lineTo(aw.left(), aw.top() + aw.width() / 2);
    // arcTo on a square of side aw.width() from 180° sweeping -180° traces the upper half circle,
    // left to right across the top.
    ap.arcTo(QRectF(aw.left(), aw.top(), aw.width(), aw.width()), 180, -180);
    ap.lineTo(aw.bottomRight());
    ap.closeSubpath();
    p.fillPath(ap, QColor(60, 74, 90));
    p.save();
    p.setClipPath(ap);
    p.setPen(QPen(QColor(40, 40, 44), 2));
    // Centre of that half circle; the fan of glazing bars radiates from here.
    const QPointF fc(aw.center().x(), aw.top() + aw.width() / 2);
    // Nine bars at angles from π to 2π. In screen coordinates y grows down, so sin < 0 points
    // upward and the fan covers the arch. All of them are clipped to the window.
    for (int i = 0; i <= 8; ++i) {
        const double a = M_PI + i * M_PI / 8;
        p.drawLine(fc, fc + QPointF(std::cos(a), std::sin(a)) * aw.width());
    }
    // Horizontal bars start at the arch's centre line; the arch above carries only the fan.
    for (double y = fc.y(); y < aw.bottom(); y += aw.height() * 0.14)
        p.drawLine(QPointF(aw.left(), y), QPointF(aw.right(), y));
    for (double x = aw.left(); x < aw.right(); x += aw.width() / 8)
        p.drawLine(QPointF(x, fc.y()), QPointF(x, aw.bottom()));
    p.restore();
    // In dark scenes the window glass is also lit. The fill goes through c.later, and the [=]
    // capture copies aw and ap into the callback, so it does not depend on these locals.
    if (c.dark())
        c.later([=](QPainter &q) {
            QLinearGradient lg(aw.topLeft(), aw.bottomLeft());
            lg.setColorAt(0, QColor(255, 214, 140, 170));
            lg.setColorAt(1, QColor(255, 190, 110, 120));
            q.fillPath(ap, lg);
        });
    // gable and clock
    QPolygonF gable;
    // A low triangular pediment, 4 px wider than the centre block each side, reaching 0.1 H above
    // it.
    gable << QPointF(mid.left() - 4, mid.top()) << QPointF(mid.right() + 4, mid.top()) << QPointF(mid.center().x(), mid.top() - H * 0.1);
    p.setBrush(shade(stone, 0.85));
    p.setPen(Qt::NoPen);
    p.drawPolygon(gable);
    // The clock turret sits 0.2 H above the centre block's top, so it rises through the gable.
    const QRectF tower(mid.center().x() - W * 0.04, mid.top() - H * 0.2, W * 0.08, H * 0.14);
    p.fillRect(tower, shade(stone, 1.05));
    QPolygonF tr;
    tr << QPointF(tower.left() - 3, tower.top()) << QPointF(tower.right() + 3, tower.top()) << QPointF(tower.center().x(), tower.top() - H * 0.08);
    p.setBrush(QColor(60, 80, 96));
    p.drawPolygon(tr);
    clockFace(p, tower.center(), W * 0.03, QColor(240, 236, 220), QColor(30, 30, 30), 9.5);
    // entrance arches
    for (int i = 0; i < 3; ++i)
        arch(p, QRectF(mid.left() + mid.width() * (0.14 + i * 0.26), mid.bottom() - mid.height() * 0.22, mid.width() * 0.2,
                       mid.height() * 0.22),
             QColor(36, 30, 28));
    // lettering band
    p.fillRect(QRectF(mid.left(), mid.top() + mid.height() * 0.76, mid.width(), mid.height() * 0.05), QColor(60, 50, 40));
    textFx(p, QRectF(mid.left(), mid.top() + mid.height() * 0.755, mid.width(), mid.height() * 0.055), Qt::AlignCenter,
           QStringLiteral("ルーネ中央駅"), gothic(H * 0.022, true), QColor(230, 200, 120), QColor(0, 0, 0, 0), 0);
    for (double x : {W * 0.08, W * 0.92})
        lampPost(c, QPointF(x, H * 0.98), H * 0.5);
    carriage(c, QPointF(W * 0.16, H * 0.9), W * 0.22, QColor(40, 50, 40), true);
    // Six people between just below the ground line and near the bottom edge, 0.28 H tall at the
    // near end.
    passersBy(c, g + 6, H * 0.95, 6, H * 0.28);
}

// A harbour at a horizon halfway up the picture, with hazed far coast, lighthouse, water and a
// distant ship. With dock false, a near ship, quays, goods, a crane and people are added in front.
// With dock true, only the far view is drawn.
void harbour(Ctx &c, bool dock)
{
    const double H = c.H, W = c.W, hz = H * 0.5;
    QPainter &far = *c.far;
    // far coast with a lighthouse
    QPainterPath coast;
    // The coast rises from the middle of the horizon to the right edge and runs 10 px past it so
    // no gap shows.
    coast.moveTo(W * 0.55, hz);
    coast.cubicTo(QPointF(W * 0.7, hz - H * 0.05), QPointF(W * 0.85, hz - H * 0.07), QPointF(W + 10, hz - H * 0.06));
    coast.lineTo(W + 10, hz);
    coast.closeSubpath();
    // Far colours are first lit for the time of day, then mixed 50% (coast) or 30% (lighthouse)
    // toward the haze.
    far.fillPath(coast, mix(c.lit(QColor(60, 70, 70)), c.L.haze, 0.5));
    const QRectF lh(W * 0.88, hz - H * 0.17, W * 0.018, H * 0.11);
    far.fillRect(lh, mix(c.lit(QColor(230, 226, 220)), c.L.haze, 0.3));
    far.fillRect(QRectF(lh.left(), lh.top() + lh.height() * 0.4, lh.width(), lh.height() * 0.15), mix(c.lit(QColor(170, 40, 40)), c.L.haze, 0.3));
    // The lighthouse lamp glows only in dark scenes, at the tower's top centre, through the
    // deferred layer.
    if (c.dark())
        c.later([=](QPainter &q) { glowAt(q, QPointF(lh.center().x(), lh.top()), H * 0.08, QColor(255, 230, 160, 200)); });
    water(c, QRectF(0, hz, W, H - hz), true);
    ship(c, QPointF(W * 0.72, hz + H * 0.04), W * 0.22, QColor(60, 40, 36), true, false);
    if (!dock) {
        // The near ship's last argument comes from the rng, so whether that option is on differs
        // from scene to scene but is fixed by the rng's sequence.
        ship(c, QPointF(W * 0.36, hz + H * 0.2), W * 0.5, QColor(50, 36, 30), false, true, c.rng.chance(0.5));
        pier(c, -10, W * 0.42, H * 0.86, H * 0.1);
        c.p->fillRect(QRectF(-10, H * 0.86, W * 0.44, H * 0.2), QColor(80, 60, 46));
        crate(c, QRectF(W * 0.05, H * 0.76, W * 0.07, H * 0.08), QColor(140, 104, 70));
        crate(c, QRectF(W * 0.12, H * 0.78, W * 0.06, H * 0.07), QColor(120, 90, 60));
        barrel(c, QPointF(W * 0.24, H * 0.86), H * 0.09, QColor(110, 74, 44));
        lampPost(c, QPointF(W * 0.34, H * 0.86), H * 0.4);
        // a crane on the right quay
        c.p->fillRect(QRectF(W * 0.8, H * 0.86, W * 0.3, H * 0.2), QColor(80, 64, 50));
        pier(c, W * 0.8, W + 10, H * 0.86, H * 0.1);
        QPainter &p = *c.p;
        p.setPen(QPen(QColor(50, 40, 34), 3));
        p.drawLine(QPointF(W * 0.9, H * 0.84), QPointF(W * 0.9, H * 0.4));
        p.drawLine(QPointF(W * 0.9, H * 0.42), QPointF(W * 0.72, H * 0.5));
        p.setPen(QPen(QColor(40, 40, 40), 1));
        p.drawLine(QPointF(W * 0.73, H * 0.5), QPointF(W * 0.73, H * 0.64));
        crate(c, QRectF(W * 0.715, H * 0.64, W * 0.035, H * 0.04), QColor(140, 104, 70));
        // Gulls are left out of dark scenes. The draws gulls would take are then skipped, so the
        // rng values that follow shift between day and night versions of the same scene.
        if (!c.dark())
            gulls(c, 6);
        passersBy(c, H * 0.84, H * 0.86, 2, H * 0.2);
    }
}

// A quay of warehouses across the left three quarters, then a quay strip, water, a pier, a moored
// ship at the right, and goods and people on the quay.
void docks(Ctx &c)
{
    const double H = c.H, W = c.W;
    // warehouses
    double x = -10;
    // Warehouses of random width 0.18..0.24 W, with 2 px gaps, are added until x reaches 0.75 W.
    // The last one can reach well past it.
    while (x < W * 0.75) {
        const double w = c.rng.range(W * 0.18, W * 0.24);
        const double h = c.rng.range(H * 0.38, H * 0.52);
        const QRectF r(x, H * 0.72 - h, w, h);
        facade(c, r, shade(QColor(120, 70, 52), c.rng.range(0.8, 1.1)), Roof::Stepped, 2, 3, false);
        QPainter &p = *c.p;
        const QRectF door(r.center().x() - w * 0.2, r.bottom() - h * 0.38, w * 0.4, h * 0.38);
        planksV(p, door, QColor(80, 56, 40), c.rng, w * 0.05);
        p.setPen(QPen(QColor(50, 36, 26), 2));
        p.drawLine(door.topLeft(), door.bottomRight());
        p.drawLine(door.topRight(), door.bottomLeft());
        p.fillRect(QRectF(r.center().x() - w * 0.03, r.top() + h * 0.05, w * 0.06, h * 0.1), QColor(40, 36, 30));
        // The 2 px gap leaves a dark seam between neighbouring buildings.
        x += w + 2;
    }
    // The quay strip covers the feet of the buildings at 0.72 H, and the water starts at 0.82 H
    // below it.
    c.p->fillRect(QRectF(0, H * 0.72, W, H * 0.1), QColor(96, 86, 76));
    water(c, QRectF(0, H * 0.82, W, H * 0.18), true);
    pier(c, -10, W * 0.75, H * 0.82, H * 0.08);
    ship(c, QPointF(W * 0.9, H * 0.88), W * 0.4, QColor(50, 40, 36), false, false, false);
    for (int i = 0; i < 5; ++i)
        crate(c, QRectF(W * (0.04 + i * 0.1), H * (0.66 + (i % 2) * 0.04), W * 0.07, H * 0.08), QColor(140, 104, 70));
    barrel(c, QPointF(W * 0.56, H * 0.8), H * 0.08, QColor(110, 74, 44));
    lampPost(c, QPointF(W * 0.62, H * 0.82), H * 0.4);
    passersBy(c, H * 0.78, H * 0.81, 2, H * 0.18);
}

// A town park centred on a tall clock tower on a low hill, trees at the sides, a path widening
// toward the viewer, fences and lamps. People only by day.
void clocktowerPark(Ctx &c)
{
    const double H = c.H, W = c.W;
    skyline(c, H * 0.62, 20, 40, 0.6, true);
    hill(c, H * 0.68, H * 0.1, QColor(70, 100, 60), false);
    // The tower's base at 0.72 H meets the top of the path drawn below, where the path is 0.08 W
    // wide.
    clockTower(c, QPointF(W * 0.5, H * 0.72), H * 0.68, QColor(168, 150, 124));
    for (double x : {0.08, 0.2, 0.8, 0.93})
        tree(c, QPointF(W * x, H * 0.84), H * c.rng.range(0.3, 0.42), QColor(60, 100, 56));
    QPainter &p = *c.p;
    QPolygonF path;
    path << QPointF(W * 0.46, H * 0.72) << QPointF(W * 0.54, H * 0.72) << QPointF(W * 0.7, H) << QPointF(W * 0.3, H);
    p.setBrush(QColor(170, 150, 120));
    p.setPen(Qt::NoPen);
    p.drawPolygon(path);
    fence(c, 0, W * 0.28, H * 0.9, H * 0.06, QColor(30, 30, 34));
    fence(c, W * 0.72, W, H * 0.9, H * 0.06, QColor(30, 30, 34));
    lampPost(c, QPointF(W * 0.3, H * 0.96), H * 0.45);
    lampPost(c, QPointF(W * 0.7, H * 0.96), H * 0.45);
    // Dark scenes leave the park empty, and also skip the rng draws passersBy would make.
    if (!c.dark())
        passersBy(c, H * 0.78, H * 0.9, 3, H * 0.2);
}

// A castle on a hill before mountains, a winding road up to its gate, trees in front and a few
// houses at the lower right.
void castleView(Ctx &c)
{
    const double H = c.H, W = c.W;
    // Back to front: mountains, hazed far hill, castle, then a lower near hill that hides the
    // castle's foot.
    mountains(c, H * 0.55, H * 0.14, 0.6);
    hill(c, H * 0.6, H * 0.14, QColor(76, 100, 64), true);
    castle(c, QPointF(W * 0.5, H * 0.6), W * 0.44, QColor(190, 180, 160));
    // This near hill is drawn with farLayer false, on c.p over the castle.
    hill(c, H * 0.8, H * 0.05, QColor(70, 96, 58), false);
    QPainter &p = *c.p;
    QPainterPath road;
    road.moveTo(W * 0.35, H);
    // The road is one shape: the right edge rises to 0.57 H, a short top edge at the castle, then
    // the left edge comes back down to the bottom.
    road.cubicTo(QPointF(W * 0.45, H * 0.85), QPointF(W * 0.6, H * 0.7), QPointF(W * 0.51, H * 0.57));
    road.lineTo(W * 0.49, H * 0.57);
    road.cubicTo(QPointF(W * 0.55, H * 0.7), QPointF(W * 0.36, H * 0.85), QPointF(W * 0.15, H));
    road.closeSubpath();
    p.fillPath(road, QColor(170, 150, 120));
    for (double x : {0.06, 0.16, 0.78, 0.9})
        tree(c, QPointF(W * x, H * (0.9 + 0.03 * x)), H * 0.3, QColor(50, 90, 50));
    houseRow(c, W * 0.62, W + 10, H, H * 0.12, H * 0.18, 0.0, false);
}

// A church on a green with a few gravestones to its left, two trees, a lamp and two people.
void churchView(Ctx &c)
{
    const double H = c.H, W = c.W;
    skyline(c, H * 0.7, 20, 40, 0.6, true);
    ground(c, H * 0.78, QColor(80, 100, 64));
    church(c, QPointF(W * 0.45, H * 0.82), W * 0.42, QColor(180, 170, 150));
    QPainter &p = *c.p;
    // Six rounded grey stones at random spots in the lower left; later stones cover earlier ones
    // where they overlap.
    for (int i = 0; i < 6; ++i) {
        const QPointF g(W * c.rng.range(0.05, 0.25), H * c.rng.range(0.86, 0.96));
        p.setBrush(QColor(150, 146, 140));
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(g.x() - 6, g.y() - 16, 12, 16), 5, 5);
    }
    tree(c, QPointF(W * 0.08, H * 0.86), H * 0.4, QColor(50, 86, 50));
    tree(c, QPointF(W * 0.88, H * 0.88), H * 0.42, QColor(60, 96, 56));
    lampPost(c, QPointF(W * 0.74, H * 0.95), H * 0.4);
    passersBy(c, H * 0.86, H * 0.96, 2, H * 0.2);
}

// A row of grand houses above a strip of cobbles, each with a tree in the gap after it, a railing,
// lamps and a carriage.
void mansions(Ctx &c)
{
    const double H = c.H, W = c.W;
    skyline(c, H * 0.6, 20, 40, 0.6, true);
    ground(c, H * 0.76, QColor(90, 96, 80));
    double x = -20;
    // Houses 0.3..0.38 W wide with 0.06 W gaps are added until x passes the width. The first
    // starts 20 px off the left edge.
    while (x < W) {
        const double w = c.rng.range(W * 0.3, W * 0.38);
        facade(c, QRectF(x, H * 0.3, w, H * 0.46), shade(QColor(196, 180, 150), c.rng.range(0.85, 1.05)), Roof::Mansard, 3, 5, true);
        // x now points past the gap, so the tree at x - 0.03 W stands in the middle of it.
        x += w + W * 0.06;
        tree(c, QPointF(x - W * 0.03, H * 0.8), H * 0.36, QColor(56, 90, 56));
    }
    cobbles(c, QRectF(0, H * 0.86, W, H * 0.14), QColor(120, 114, 108));
    fence(c, -5, W + 5, H * 0.86, H * 0.1, QColor(24, 24, 28));
    lampPost(c, QPointF(W * 0.2, H * 0.99), H * 0.5);
    lampPost(c, QPointF(W * 0.8, H * 0.99), H * 0.5);
    carriage(c, QPointF(W * 0.55, H * 0.98), W * 0.24, QColor(30, 30, 36), false);
}

// A stone building with a portico, columns and steps. dome adds a copper dome on a drum and
// switches from fences to people and from green to blue flags.
void classical(Ctx &c, bool dome)
{
    const double H = c.H, W = c.W;
    skyline(c, H * 0.66, 20, 40, 0.6, true);
    ground(c, H * 0.74, QColor(130, 124, 116));
    cobbles(c, QRectF(0, H * 0.8, W, H * 0.2), QColor(130, 124, 116));
    QPainter &p = *c.p;
    const QColor stone(206, 198, 180);
    const QRectF b(W * 0.12, H * 0.34, W * 0.76, H * 0.42);
    // The dome and drum are drawn before the facade; the facade then covers anything below 0.34 H.
    if (dome) {
        const QRectF drum(W * 0.4, H * 0.16, W * 0.2, H * 0.1);
        p.fillRect(drum, shade(stone, 0.95));
        QPainterPath d;
        d.moveTo(drum.left(), drum.top());
        // A cubic between the drum's top corners with both controls 0.14 H up makes the dome's
        // curve; closing the path runs back along the drum top.
        d.cubicTo(QPointF(drum.left(), drum.top() - H * 0.14), QPointF(drum.right(), drum.top() - H * 0.14), drum.topRight());
        d.closeSubpath();
        QLinearGradient dg(drum.topLeft(), drum.topRight());
        dg.setColorAt(0, QColor(120, 170, 150));
        dg.setColorAt(1, QColor(50, 90, 80));
        p.fillPath(d, dg);
        p.fillRect(QRectF(W * 0.36, H * 0.26, W * 0.28, H * 0.08), stone);
    }
    // Roof::Flat leaves the building's top straight, and the pediment sits on it.
    facade(c, b, stone, Roof::Flat, 2, 8, false);
    // portico
    QPolygonF ped;
    ped << QPointF(W * 0.3, b.top() + H * 0.02) << QPointF(W * 0.7, b.top() + H * 0.02) << QPointF(W * 0.5, b.top() - H * 0.08);
    p.setBrush(shade(stone, 1.05));
    p.setPen(QPen(shade(stone, 0.7), 1));
    p.drawPolygon(ped);
    p.fillRect(QRectF(W * 0.3, b.top() + H * 0.02, W * 0.4, H * 0.03), shade(stone, 0.9));
    for (int i = 0; i < 6; ++i) {
        // Six columns at 0.315 W + 0.07 W steps (0.315..0.665 W), each 0.03 W wide, so the outer
        // ones stand just inside the 0.3..0.7 W pediment.
        const QRectF col(W * (0.315 + i * 0.07), b.top() + H * 0.05, W * 0.03, b.height() - H * 0.08);
        QLinearGradient cg(col.topLeft(), col.topRight());
        cg.setColorAt(0, shade(stone, 1.15));
        cg.setColorAt(1, shade(stone, 0.7));
        p.fillRect(col, cg);
    }
    // Four steps, each lower, 0.04 W wider and 5% darker than the one above (shade 0.95 down to
    // 0.80).
    for (int i = 0; i < 4; ++i)
        p.fillRect(QRectF(W * (0.26 - i * 0.02), b.bottom() - H * 0.01 + i * H * 0.015, W * (0.48 + i * 0.04), H * 0.016),
                   shade(stone, 0.95 - i * 0.05));
    flag(c, QPointF(W * 0.2, b.top()), H * 0.12, dome ? QColor(40, 60, 150) : QColor(30, 110, 90));
    flag(c, QPointF(W * 0.8, b.top()), H * 0.12, dome ? QColor(40, 60, 150) : QColor(30, 110, 90));
    lampPost(c, QPointF(W * 0.06, H * 0.98), H * 0.45);
    lampPost(c, QPointF(W * 0.94, H * 0.98), H * 0.45);
    // The comma operator runs both fence calls as one statement under the if.
    if (!dome)
        fence(c, -5, W * 0.3, H * 0.88, H * 0.09, QColor(24, 24, 28)), fence(c, W * 0.7, W + 5, H * 0.88, H * 0.09, QColor(24, 24, 28));
    else
        passersBy(c, H * 0.84, H * 0.96, 4, H * 0.22);
}

// A garden. Royal: a hazed wall and small castle behind, flower beds in four colours and a
// fountain. Otherwise: a hill and a glass greenhouse, mostly green herb beds, a tree and a bush.
void gardenView(Ctx &c, bool royal)
{
    const double H = c.H, W = c.W;
    // Both branches paint before the ground, so the ground at 0.6 H covers their lower edges.
    if (royal) {
        QPainter &f = *c.far;
        // The wall is painted straight onto the far painter, with its colour lit and mixed 20%
        // toward the haze like the other far layers.
        stonewall(f, QRectF(0, H * 0.3, W, H * 0.32), mix(c.lit(QColor(180, 170, 150)), c.L.haze, 0.2), c.rng, 40, 18);
        castle(c, QPointF(W * 0.5, H * 0.3), W * 0.3, QColor(190, 180, 160), true);
    } else {
        hill(c, H * 0.58, H * 0.08, QColor(80, 110, 70), true);
        // greenhouse
        QPainter &p = *c.p;
        const QRectF gh(W * 0.58, H * 0.36, W * 0.3, H * 0.24);
        QPainterPath roof;
        roof.moveTo(gh.left(), gh.top());
        roof.cubicTo(QPointF(gh.left(), gh.top() - H * 0.12), QPointF(gh.right(), gh.top() - H * 0.12), gh.topRight());
        roof.closeSubpath();
        p.fillPath(roof, QColor(170, 200, 200, 200));
        p.fillRect(gh, QColor(150, 190, 190, 200));
        p.setPen(QPen(QColor(230, 236, 230), 1.5));
        // Nine glazing bars at eighths of the width. Bars within a third of the width from the
        // centre rise 0.08 H above the walls, outer ones 0.04 H, following the rise of the curved
        // roof.
        for (double x = gh.left(); x <= gh.right(); x += gh.width() / 8)
            p.drawLine(QPointF(x, gh.top() - (std::abs(x - gh.center().x()) < gh.width() / 3 ? H * 0.08 : H * 0.04)), QPointF(x, gh.bottom()));
        p.drawLine(gh.topLeft(), gh.topRight());
    }
    ground(c, H * 0.6, QColor(90, 130, 70));
    QPainter &p = *c.p;
    // beds of herbs or flowers
    for (int row = 0; row < 4; ++row) {
        // Rows step down from 0.66 H by 0.09 H. Plant size grows with the row index, so lower rows
        // read as nearer.
        const double y = H * (0.66 + row * 0.09);
        p.fillRect(QRectF(0, y, W, H * 0.04), QColor(110, 80, 56));
        // Plants are spaced a random 8..14 px apart from a random 0..10 px start, so the rows do
        // not line up.
        for (double x = c.rng.range(0, 10); x < W; x += c.rng.range(8, 14)) {
            static const QColor fl[] = {QColor(220, 80, 90), QColor(240, 220, 110), QColor(180, 120, 220), QColor(250, 250, 240),
                                        QColor(90, 160, 80)};
            // Royal beds take the four flower colours 0..3. Herb beds are green (index 4) 70% of
            // the time; otherwise any of the five, green included.
            const QColor col = royal ? fl[c.rng.irange(0, 3)] : fl[c.rng.chance(0.7) ? 4 : c.rng.irange(0, 4)];
            p.setBrush(shade(QColor(60, 120, 60), c.rng.range(0.8, 1.2)));
            p.setPen(Qt::NoPen);
            // The leaf clump is drawn first and the blossom dot goes just above it, offset by up
            // to 2 px.
            p.drawEllipse(QPointF(x, y), 4 + row, 3 + row * 0.7);
            p.setBrush(col);
            p.drawEllipse(QPointF(x + c.rng.range(-2, 2), y - 2 - row * 0.5), 1.4 + row * 0.4, 1.4 + row * 0.4);
        }
    }
    // The fountain: basin rim, water, a central column, an upper bowl, and seven jets arcing out
    // from its top.
    if (royal) {
        // fountain
        const QPointF f(W * 0.5, H * 0.8);
        p.setBrush(QColor(200, 196, 186));
        p.drawEllipse(f, W * 0.14, H * 0.05);
        p.setBrush(QColor(110, 150, 170));
        p.drawEllipse(f + QPointF(0, -H * 0.01), W * 0.12, H * 0.035);
        p.fillRect(QRectF(f.x() - W * 0.012, f.y() - H * 0.16, W * 0.024, H * 0.15), QColor(200, 196, 186));
        p.setBrush(QColor(200, 196, 186));
        p.drawEllipse(f + QPointF(0, -H * 0.16), W * 0.05, H * 0.015);
        p.setPen(QPen(QColor(220, 236, 250, 200), 1.4));
        for (int i = -3; i <= 3; ++i) {
            QPainterPath jet;
            jet.moveTo(f + QPointF(0, -H * 0.17));
            // Jet i bends through a control point out to i × 0.012 W and lands at i × 0.016 W near
            // basin level. i = 0 falls straight down.
            jet.quadTo(f + QPointF(i * W * 0.012, -H * 0.24), f + QPointF(i * W * 0.016, -H * 0.04));
            p.setBrush(Qt::NoBrush);
            p.drawPath(jet);
        }
        for (double x : {0.12, 0.88})
            tree(c, QPointF(W * x, H * 0.74), H * 0.34, QColor(50, 100, 60));
    } else {
        tree(c, QPointF(W * 0.12, H * 0.68), H * 0.4, QColor(70, 110, 60));
        bush(c, QPointF(W * 0.4, H * 0.62), W * 0.1, QColor(80, 120, 70));
    }
}

// An open country road from the horizon at 0.55 H, lined with trees in perspective, with a
// signpost on the left and a fence at the lower right.
void roadView(Ctx &c)
{
    const double H = c.H, W = c.W, hz = H * 0.55;
    mountains(c, hz, H * 0.16, 0.5);
    ground(c, hz, QColor(110, 120, 70));
    QPainter &p = *c.p;
    for (int i = 0; i < 6; ++i) {
        p.setPen(QPen(alpha(QColor(60, 80, 40), 90), 1));
        // Furrow lines are spaced by the square of (i+1)/7, so they crowd toward the horizon. With
        // H = 400 and hz = 220, i = 0 is at about 223.7 and i = 5 at about 352.2.
        const double y = hz + (H - hz) * (i + 1) / 7.0 * (i + 1) / 7.0;
        p.drawLine(QPointF(0, y), QPointF(W, y));
    }
    QPolygonF road;
    road << QPointF(W * 0.49, hz) << QPointF(W * 0.51, hz) << QPointF(W * 0.8, H) << QPointF(W * 0.3, H);
    p.setBrush(QColor(160, 136, 100));
    p.setPen(Qt::NoPen);
    p.drawPolygon(road);
    // Tree sizes at t = 0, 0.6, 1.6 and 4.0 are 1, 0.36, 0.17 and about 0.08 of 0.5 H.
    for (double t : {0.0, 0.6, 1.6, 4.0}) {
        const Along a = along(QPointF(W * 0.12, H * 0.96), QPointF(W * 0.47, hz), t);
        tree(c, a.pt, H * 0.5 * a.s, QColor(70, 96, 50));
        // The right row is offset by 0.3 in t, so its trees stand between the left row's.
        const Along b = along(QPointF(W * 0.9, H * 0.96), QPointF(W * 0.53, hz), t + 0.3);
        tree(c, b.pt, H * 0.5 * b.s, QColor(64, 90, 48));
    }
    // signpost
    p.fillRect(QRectF(W * 0.24, H * 0.7, 4, H * 0.22), QColor(90, 66, 46));
    QPolygonF arrow;
    arrow << QPointF(W * 0.24 - 30, H * 0.7) << QPointF(W * 0.24 + 20, H * 0.7) << QPointF(W * 0.24 + 30, H * 0.72)
          << QPointF(W * 0.24 + 20, H * 0.74) << QPointF(W * 0.24 - 30, H * 0.74);
    p.setBrush(QColor(150, 120, 80));
    p.drawPolygon(arrow);
    textFx(p, QRectF(W * 0.24 - 30, H * 0.7, 50, H * 0.04), Qt::AlignCenter, QStringLiteral("国境"), gothic(H * 0.028, true),
           QColor(40, 30, 20), QColor(0, 0, 0, 0), 0);
    fence(c, W * 0.6, W, H * 0.86, H * 0.06, QColor(90, 70, 50));
}

// An office building between two side shops, with a bracket over the door. signUp hangs the sign
// from the bracket; otherwise it leans covered at the foot of the wall. The brass plate, steps,
// lamp and bushes are drawn either way.
void officeExt(Ctx &c, const QString &sign, bool signUp)
{
    const double H = c.H, W = c.W;
    facade(c, QRectF(-W * 0.05, H * 0.1, W * 0.26, H * 0.78), QColor(140, 130, 118), Roof::Mansard, 4, 2, false, true,
           QColor(60, 90, 70));
    facade(c, QRectF(W * 0.79, H * 0.16, W * 0.28, H * 0.72), QColor(150, 92, 70), Roof::Gable, 4, 2, false, true, QColor(150, 50, 50));
    const QRectF m(W * 0.22, H * 0.06, W * 0.56, H * 0.82);
    // The main building's rect m is the shared reference for the bracket, the sign, the plate and
    // the bushes; officeRain repeats the same rect.
    facade(c, m, QColor(160, 84, 60), Roof::Mansard, 3, 3, true);
    cobbles(c, QRectF(0, H * 0.88, W, H * 0.12), QColor(120, 116, 110));
    QPainter &p = *c.p;
    // the bracket over the door; on the opening morning the sign still leans
    // against the wall beside the door under its cloth, and goes up later
    p.setPen(QPen(QColor(30, 30, 30), 2));
    p.drawLine(QPointF(m.left() + m.width() * 0.1, H * 0.56), QPointF(m.left() - W * 0.01, H * 0.56));
    p.drawLine(QPointF(m.left() + m.width() * 0.02, H * 0.56), QPointF(m.left() + m.width() * 0.08, H * 0.52));
    // Both sign states use the same fill, gilt edge and size (0.2 W x 0.09 H); only the placement
    // and the cloth differ.
    if (signUp) {
        const QRectF sg(m.left() + m.width() * 0.02, H * 0.575, W * 0.2, H * 0.09);
        p.drawLine(QPointF(sg.left() + 6, H * 0.56), QPointF(sg.left() + 6, sg.top()));
        p.drawLine(QPointF(sg.right() - 6, H * 0.56), QPointF(sg.right() - 6, sg.top()));
        p.setBrush(QColor(40, 50, 70));
        p.setPen(QPen(QColor(200, 170, 90), 2));
        p.drawRoundedRect(sg, 4, 4);
        textFx(p, sg, Qt::AlignCenter, sign, mincho(H * 0.034, true), QColor(240, 220, 150), QColor(0, 0, 0, 160), 1);
    } else {
        // The sign rect is built around the origin with its bottom edge at y = 0, so the translate
        // below puts its foot on the pavement and the rotation tilts it about that foot.
        const QRectF sg(-W * 0.1, -H * 0.09, W * 0.2, H * 0.09);
        p.save();
        // Origin at 0.17 W left of the building's centre and just below the pavement line (0.885
        // H), then rotated -8° so the top leans to the left.
        p.translate(m.center().x() - W * 0.17, H * 0.885);
        p.rotate(-8);
        // A 4 px strip along the sign's bottom edge, drawn before the sign, for its contact
        // shadow.
        p.fillRect(QRectF(sg.left() + 4, sg.bottom() - 2, sg.width() - 4, 4), QColor(0, 0, 0, 90));
        p.setBrush(QColor(40, 50, 70));
        p.setPen(QPen(QColor(200, 170, 90), 2));
        p.drawRoundedRect(sg, 4, 4);
        // a cloth thrown over it, the gilt edge showing at one corner
        QPainterPath cloth;
        cloth.moveTo(sg.left() - 3, sg.top() + 2);
        cloth.cubicTo(QPointF(sg.left() + sg.width() * 0.3, sg.top() - 6), QPointF(sg.left() + sg.width() * 0.6, sg.top() - 2),
                      QPointF(sg.right() - sg.width() * 0.18, sg.top() - 3));
        cloth.lineTo(sg.right() - sg.width() * 0.22, sg.bottom() + 2);
        cloth.cubicTo(QPointF(sg.center().x(), sg.bottom() + 5), QPointF(sg.left() + 10, sg.bottom() + 1),
                      QPointF(sg.left() - 4, sg.bottom() + 3));
        cloth.closeSubpath();
        QLinearGradient cg(sg.topLeft(), sg.bottomRight());
        cg.setColorAt(0, QColor(226, 218, 200));
        cg.setColorAt(1, QColor(170, 160, 140));
        p.setPen(QPen(QColor(120, 110, 96), 1));
        p.setBrush(cg);
        p.drawPath(cloth);
        p.setPen(QPen(QColor(150, 140, 122), 0.8));
        for (int i = 1; i < 4; ++i)
            p.drawLine(QPointF(sg.left() + i * sg.width() * 0.18, sg.top() + 2),
                       QPointF(sg.left() + i * sg.width() * 0.2 + 4, sg.bottom()));
        p.restore();
    }
    // brass plate by the door and steps
    p.fillRect(QRectF(m.center().x() + m.width() * 0.14, H * 0.72, W * 0.04, H * 0.04), QColor(200, 170, 90));
    p.fillRect(QRectF(m.center().x() - W * 0.08, H * 0.88, W * 0.16, H * 0.015), QColor(150, 144, 136));
    lampPost(c, QPointF(W * 0.86, H * 0.99), H * 0.55);
    bush(c, QPointF(m.center().x() - W * 0.12, H * 0.89), W * 0.06, QColor(60, 100, 60));
    bush(c, QPointF(m.center().x() + W * 0.12, H * 0.89), W * 0.06, QColor(60, 100, 60));
}

// The agency's door in the rain, the two of them seen from behind against
// the lit doorway: メアリ holds the umbrella, ドール has a hand up at the
// wet sign; a newspaper blows over the cobbles in front.
void officeRain(Ctx &c)
{
    // The office at night in the rain: officeExt with the sign up, then wet cobbles and
    // reflections, the lit doorway, two figures from behind under an umbrella, and a blowing
    // newspaper. Everything after the base facade goes through c.later.
    const double H = c.H, W = c.W;
    // The base picture is always the sign-up version.
    officeExt(c, QStringLiteral("ドール探偵事務所"), true);
    QPainter &p = *c.p;
    // the wet street: more of it, and the lights lying in it
    cobbles(c, QRectF(0, H * 0.9, W, H * 0.1), QColor(96, 94, 92));
    // Must stay equal to the m in officeExt, since the door and the reflection sit at its centre.
    const QRectF m(W * 0.22, H * 0.06, W * 0.56, H * 0.82);
    c.later([=](QPainter &q) {
        for (double x : {m.center().x(), W * 0.86}) {
            q.save();
            q.translate(x, H * 0.95);
            // Squashing y to 18% turns each round glow into a flat streak on the wet stones, under
            // the office door and under the lamp at 0.86 W.
            q.scale(1.0, 0.18);
            glowAt(q, QPointF(0, 0), W * 0.1, QColor(255, 200, 120, 90));
            q.restore();
        }
        q.setPen(QPen(QColor(200, 210, 225, 70), 1));
        for (int i = 0; i < 14; ++i) {
            // Fourteen short highlights across the street, with their heights cycling through four
            // small steps (i % 4).
            const double x = W * (0.05 + i * 0.067), y = H * (0.91 + 0.006 * (i % 4));
            q.drawLine(QPointF(x, y), QPointF(x + W * 0.03, y));
        }
    });
    // the door stands open on the lit hall
    const QRectF door(m.center().x() - W * 0.045, H * 0.66, W * 0.09, H * 0.22);
    p.fillRect(door, QColor(60, 40, 30));
    c.later([=](QPainter &q) {
        q.fillRect(door.adjusted(3, 3, -3, 0), QColor(255, 206, 130));
        glowAt(q, door.center(), W * 0.16, QColor(255, 190, 110, 120));
    });
    // ドール and メアリ from behind, dark against the doorway
    auto who = [&](QColor coat, bool dress) {
        Fig f;
        f.silhouette = true;
        f.sil = QColor(22, 22, 30);
        f.coat = coat;
        f.dress = dress;
        f.longCoat = !dress;
        f.face = false;
        return f;
    };
    Fig d = who(QColor(44, 74, 138), false);
    d.capelet = true;
    d.armL = 2.0; // up at the sign's end
    d.bendL = 0.35;
    d.tilt = -14;
    Fig m2 = who(QColor(184, 64, 94), true);
    m2.hairStyle = HairStyle::Bun;
    m2.armL = 2.3;
    m2.bendL = 0.5;
    m2.tilt = -10;
    const QPointF df(W * 0.45, H * 0.985), mf(W * 0.54, H * 0.985);
    const double dh = H * 0.44, mh = H * 0.38;
    c.later([=](QPainter &q) {
        figure(q, df, dh, d);
        figure(q, mf, mh, m2);
        // her umbrella, tipped over him
        const QPointF hand = handAt(mf, mh, m2, false);
        const QPointF top = hand + QPointF(-W * 0.025, -H * 0.13);
        q.setPen(QPen(QColor(20, 20, 26), 1.6));
        q.drawLine(hand, top);
        QPainterPath um;
        um.moveTo(top + QPointF(-W * 0.1, H * 0.045));
        um.quadTo(top + QPointF(-W * 0.08, -H * 0.04), top);
        um.quadTo(top + QPointF(W * 0.08, -H * 0.02), top + QPointF(W * 0.09, H * 0.06));
        // The hem is walked right to left in four scallops. At k = 3, a is where the second quadTo
        // ended (top + (0.09 W, 0.06 H)); at k = 0, b returns to the path's start. The outline
        // therefore closes without a jump.
        for (int k = 3; k >= 0; --k) {
            // Each scallop dips 0.012 H between its ends, giving the canopy's ribbed edge.
            const QPointF a = top + QPointF(-W * 0.1 + W * 0.19 * (k + 1) / 4.0, H * (0.045 + 0.015 * (k + 1) / 4.0));
            const QPointF b = top + QPointF(-W * 0.1 + W * 0.19 * k / 4.0, H * (0.045 + 0.015 * k / 4.0));
            um.lineTo(a);
            um.quadTo((a + b) / 2 + QPointF(0, -H * 0.012), b);
        }
        q.setPen(Qt::NoPen);
        q.setBrush(QColor(24, 24, 32));
        q.drawPath(um);
    });
    // the newspaper, caught by the wind and tumbling over the wet stones
    c.later([=](QPainter &q) {
        const QColor sheet(196, 192, 180);
        q.save();
        q.translate(W * 0.72, H * 0.9);
        q.rotate(-14);
        QPainterPath pg;
        pg.moveTo(-W * 0.06, H * 0.02);
        pg.cubicTo(QPointF(-W * 0.03, -H * 0.03), QPointF(W * 0.01, -H * 0.04), QPointF(W * 0.06, -H * 0.01));
        pg.lineTo(W * 0.05, H * 0.05);
        pg.cubicTo(QPointF(W * 0.01, H * 0.03), QPointF(-W * 0.02, H * 0.05), QPointF(-W * 0.055, H * 0.07));
        pg.closeSubpath();
        q.setPen(QPen(QColor(120, 116, 108), 0.6));
        q.setBrush(sheet);
        q.drawPath(pg);
        q.setPen(QPen(QColor(90, 88, 84, 200), 1.2));
        for (int i = 0; i < 6; ++i) {
            const double y = -H * 0.012 + i * H * 0.009;
            q.drawLine(QPointF(-W * 0.035, y + H * 0.008), QPointF(W * 0.035, y - H * 0.002));
        }
        q.setPen(QPen(QColor(60, 58, 56, 220), 2.4));
        q.drawLine(QPointF(-W * 0.04, -H * 0.02), QPointF(W * 0.03, -H * 0.028));
        q.restore();
        q.setPen(QPen(QColor(220, 226, 236, 90), 1));
        for (int i = 0; i < 3; ++i)
            q.drawLine(QPointF(W * (0.6 + i * 0.02), H * (0.88 + i * 0.02)), QPointF(W * (0.66 + i * 0.02), H * (0.87 + i * 0.02)));
    });
}

// A single shop front between the edges of two neighbouring house rows, with a painted name band,
// three crates topped with fruit, a barrel and two people.
void shopFront(Ctx &c, const QString &sign, QColor awning)
{
    const double H = c.H, W = c.W;
    houseRow(c, -10, W * 0.12, H * 0.86, H * 0.5, H * 0.7, 0, false);
    houseRow(c, W * 0.86, W + 10, H * 0.86, H * 0.5, H * 0.7, 0, false);
    const QRectF m(W * 0.12, H * 0.12, W * 0.74, H * 0.74);
    facade(c, m, QColor(188, 170, 140), Roof::Gable, 2, 4, false, true, awning);
    cobbles(c, QRectF(0, H * 0.86, W, H * 0.14), QColor(120, 116, 110));
    QPainter &p = *c.p;
    const QRectF band(m.left() + m.width() * 0.08, m.top() + m.height() * 0.52, m.width() * 0.84, m.height() * 0.08);
    p.setBrush(QColor(50, 40, 30));
    p.setPen(QPen(QColor(200, 170, 90), 1.5));
    p.drawRect(band);
    textFx(p, band, Qt::AlignCenter, sign, mincho(band.height() * 0.7, true), QColor(240, 220, 160), QColor(0, 0, 0, 0), 0);
    // goods outside
    for (int i = 0; i < 3; ++i) {
        const QRectF box(W * (0.16 + i * 0.09), H * 0.8, W * 0.08, H * 0.06);
        crate(c, box, QColor(150, 110, 70));
        p.setPen(Qt::NoPen);
        // One fruit colour per crate (red, orange, green), six fruits in a row along each crate's
        // top edge.
        static const QColor fr[] = {QColor(200, 40, 40), QColor(240, 170, 40), QColor(120, 170, 60)};
        for (int k = 0; k < 6; ++k) {
            p.setBrush(fr[i]);
            p.drawEllipse(QPointF(box.left() + box.width() * (0.15 + k * 0.14), box.top() - 1), 3, 3);
        }
    }
    barrel(c, QPointF(W * 0.9, H * 0.95), H * 0.1, QColor(110, 74, 44));
    passersBy(c, H * 0.9, H * 0.98, 2, H * 0.3);
}

// ------------------------------------------------------------------ rooms

void deckView(Ctx &c)
{
    // A ship's deck toward the bow: planked deck in perspective, railings, mast and rigging, a
    // lantern, a rope coil and cargo, with water at the horizon.
    const double H = c.H, W = c.W, hz = H * 0.5;
    water(c, QRectF(0, hz, W, H * 0.2), true);
    QPainter &p = *c.p;
    // deck in perspective
    QPolygonF deck;
    // The deck trapezoid runs well past both picture edges at the bottom, so its sides show only
    // as the deck narrows toward the horizon.
    deck << QPointF(W * 0.3, hz + H * 0.05) << QPointF(W * 0.7, hz + H * 0.05) << QPointF(W * 1.3, H) << QPointF(-W * 0.3, H);
    p.save();
    // Planks are laid in a flat 600 x 300 rect and mapped onto the trapezoid, so they converge
    // toward the far end.
    p.setTransform(quadMap(QRectF(0, 0, 600, 300), deck), true);
    planksV(p, QRectF(0, 0, 600, 300), QColor(140, 104, 70), c.rng, 30);
    p.restore();
    // railings
    for (int s : {0, 1}) {
        const QPointF n(s == 0 ? -W * 0.05 : W * 1.05, H * 0.72), f(s == 0 ? W * 0.3 : W * 0.7, hz + H * 0.01);
        p.setPen(QPen(QColor(90, 64, 44), 6));
        p.drawLine(n, f);
        for (int i = 0; i < 8; ++i) {
            const double t = i / 8.0;
            // Eight railing posts from near to far. Their pen width falls to 30% and their height
            // to 20% at t = 1.
            const QPointF a = n + (f - n) * t;
            p.setPen(QPen(QColor(80, 56, 38), 4 * (1 - t * 0.7)));
            p.drawLine(a, a + QPointF(0, H * 0.14 * (1 - t * 0.8)));
        }
    }
    // mast with rigging
    p.fillRect(QRectF(W * 0.47, -10, W * 0.03, hz + H * 0.1), QColor(90, 64, 44));
    p.setPen(QPen(QColor(40, 34, 30), 1));
    for (int i = 0; i < 6; ++i) {
        p.drawLine(QPointF(W * 0.485, H * 0.05), QPointF(W * (0.02 + i * 0.02), H * 0.72));
        p.drawLine(QPointF(W * 0.485, H * 0.05), QPointF(W * (0.98 - i * 0.02), H * 0.72));
    }
    p.fillRect(QRectF(W * 0.2, H * 0.12, W * 0.6, 4), QColor(90, 64, 44));
    lantern(c, QPointF(W * 0.53, H * 0.36), H * 0.07);
    // rope coil and barrels
    p.setPen(QPen(QColor(180, 150, 100), 3));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 4; ++i)
        p.drawEllipse(QPointF(W * 0.28, H * 0.9), W * (0.07 - i * 0.015), H * (0.03 - i * 0.006));
    barrel(c, QPointF(W * 0.78, H * 0.9), H * 0.16, QColor(110, 74, 44));
    crate(c, QRectF(W * 0.62, H * 0.68, W * 0.08, H * 0.1), QColor(140, 104, 70));
}

// A dark alley looking toward a lit gap of street, with brick walls mapped in perspective, a back
// door with a lantern on the right, a window on the left, clutter, a puddle and a cat.
void alleyView(Ctx &c)
{
    const double H = c.H, W = c.W;
    const QPointF vp(W * 0.52, H * 0.52);
    QPainter &p = *c.p;
    // the lit street at the far end
    const QRectF gap(vp.x() - W * 0.05, vp.y() - H * 0.16, W * 0.1, H * 0.2);
    p.fillRect(gap, QColor(60, 56, 60));
    c.later([=](QPainter &q) { glowAt(q, QPointF(gap.center().x(), gap.bottom() - 10), W * 0.12, QColor(255, 200, 120, 150)); });
    QPolygonF road;
    road << QPointF(gap.left(), gap.bottom()) << QPointF(gap.right(), gap.bottom()) << QPointF(W * 0.82, H + 2) << QPointF(W * 0.18, H + 2);
    p.save();
    QPainterPath rp;
    rp.addPolygon(road);
    p.setClipPath(rp);
    cobbles(c, QRectF(0, gap.bottom(), W, H - gap.bottom()), QColor(90, 86, 82));
    p.restore();
    for (int side = 0; side < 2; ++side) {
        QPolygonF q;
        // Extends the line from 'from' through 'through' to the given x and returns that point. It
        // keeps each wall's base on the road edge all the way out past the picture edge.
        auto edge = [&](QPointF from, QPointF through, double x) {
            // If through.x() equalled from.x() this would divide by zero; the points passed here
            // always differ in x.
            const double t = (x - from.x()) / (through.x() - from.x());
            return from + (through - from) * t;
        };
        // As in streetPerspective, the corner order sets which end of the 800 x 300 strip is near.
        // Side 0 has flat x = 0 near; side 1 has flat x = 0 at the far end.
        if (side == 0)
            q << QPointF(-2, -H * 0.4) << QPointF(gap.left(), gap.top() - H * 0.14) << QPointF(gap.left(), gap.bottom())
              << edge(QPointF(gap.left(), gap.bottom()), QPointF(W * 0.18, H + 2), -2);
        else
            q << QPointF(gap.right(), gap.top() - H * 0.14) << QPointF(W + 2, -H * 0.4)
              << edge(QPointF(gap.right(), gap.bottom()), QPointF(W * 0.82, H + 2), W + 2) << QPointF(gap.right(), gap.bottom());
        p.save();
        // Bricks, shading, door, window and pipes are all drawn in strip coordinates under this
        // transform.
        p.setTransform(quadMap(QRectF(0, 0, 800, 300), q), true);
        bricks(p, QRectF(0, 0, 800, 300), side == 0 ? QColor(120, 66, 50) : QColor(110, 72, 56), c.rng, 30, 12);
        QLinearGradient g(QPointF(0, 0), QPointF(0, 300));
        g.setColorAt(0, QColor(0, 0, 0, 30));
        g.setColorAt(1, QColor(0, 0, 0, 120));
        p.fillRect(QRectF(0, 0, 800, 300), g);
        // The door sits at flat x = 560 of 800 on the right wall, and the lantern just beside it.
        if (side == 1) {
            // the back door with a lantern
            const QRectF door(560, 130, 90, 170);
            planksV(p, door, QColor(80, 52, 34), c.rng, 18);
            p.fillRect(QRectF(550, 300, 110, 10), QColor(120, 116, 110));
            lantern(c, QPointF(530, 120), 40, false);
            p.fillRect(QRectF(200, 40, 12, 260), QColor(50, 54, 58));
        } else {
            windowGlass(c, QRectF(300, 80, 60, 80), QColor(90, 80, 70), false, 0.8);
            p.fillRect(QRectF(500, 0, 14, 300), QColor(50, 54, 58));
        }
        p.restore();
    }
    barrel(c, QPointF(W * 0.2, H * 0.98), H * 0.17, QColor(100, 70, 44));
    barrel(c, QPointF(W * 0.28, H * 0.9), H * 0.14, QColor(90, 64, 40));
    crate(c, QRectF(W * 0.3, H * 0.74, W * 0.08, H * 0.09), QColor(110, 84, 56));
    p.setBrush(QColor(140, 160, 190, 110));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(W * 0.55, H * 0.88), W * 0.1, H * 0.025);
    // a cat on the crate
    p.setBrush(QColor(20, 20, 22));
    p.drawEllipse(QPointF(W * 0.34, H * 0.715), W * 0.018, H * 0.014);
    p.drawEllipse(QPointF(W * 0.355, H * 0.7), W * 0.008, H * 0.012);
    QPolygonF ears;
    ears << QPointF(W * 0.349, H * 0.692) << QPointF(W * 0.352, H * 0.68) << QPointF(W * 0.356, H * 0.69);
    p.drawPolygon(ears);
}

// A merchant house front between two house rows: a flat-topped stone facade with a name band above
// it, a dark portico with four columns, an emblem, a carriage and people.
void companyView(Ctx &c)
{
    const double H = c.H, W = c.W;
    skyline(c, H * 0.5, 20, 40, 0.6, true);
    houseRow(c, -10, W * 0.16, H * 0.86, H * 0.5, H * 0.6, 0.1, false);
    houseRow(c, W * 0.84, W + 10, H * 0.86, H * 0.5, H * 0.6, 0.1, false);
    const QColor stone(176, 168, 156);
    const QRectF m(W * 0.14, H * 0.08, W * 0.72, H * 0.78);
    facade(c, m, stone, Roof::Flat, 4, 6, false);
    QPainter &p = *c.p;
    // name band on the attic and a portico
    const QRectF band(m.left() + m.width() * 0.18, m.top() - H * 0.07, m.width() * 0.64, H * 0.07);
    p.setBrush(QColor(40, 44, 60));
    p.setPen(QPen(QColor(210, 180, 90), 2));
    p.drawRect(band);
    textFx(p, band, Qt::AlignCenter, QStringLiteral("ビンダー商会"), mincho(band.height() * 0.72, true), QColor(240, 220, 160),
           QColor(0, 0, 0, 0), 0);
    const QRectF por(m.center().x() - W * 0.12, m.bottom() - H * 0.24, W * 0.24, H * 0.24);
    p.fillRect(por, QColor(60, 44, 34));
    for (int i = 0; i < 4; ++i) {
        // Four columns at thirds of the portico width, each centred on its mark, so the outer two
        // straddle the portico's edges.
        const QRectF col(por.left() + i * por.width() / 3 - W * 0.012, por.top(), W * 0.024, por.height());
        QLinearGradient cg(col.topLeft(), col.topRight());
        cg.setColorAt(0, shade(stone, 1.2));
        cg.setColorAt(1, shade(stone, 0.7));
        p.fillRect(col, cg);
    }
    p.fillRect(QRectF(por.left() - W * 0.02, por.top() - H * 0.03, por.width() + W * 0.04, H * 0.03), shade(stone, 1.1));
    // a winged-wheel emblem of the railway trade
    const QPointF e(m.center().x(), por.top() - H * 0.08);
    p.setPen(QPen(QColor(210, 180, 90), 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(e, H * 0.025, H * 0.025);
    // Six spokes at 60° steps inside the ring, with a short line out to each side for the wings.
    for (int i = 0; i < 6; ++i) {
        const double a = i * M_PI / 3;
        p.drawLine(e, e + QPointF(std::cos(a), std::sin(a)) * H * 0.025);
    }
    p.drawLine(e + QPointF(-H * 0.03, 0), e + QPointF(-H * 0.08, -H * 0.02));
    p.drawLine(e + QPointF(H * 0.03, 0), e + QPointF(H * 0.08, -H * 0.02));
    cobbles(c, QRectF(0, H * 0.86, W, H * 0.14), QColor(120, 116, 110));
    carriage(c, QPointF(W * 0.22, H * 0.98), W * 0.24, QColor(30, 40, 60), true);
    lampPost(c, QPointF(W * 0.9, H * 0.99), H * 0.5);
    passersBy(c, H * 0.9, H * 0.98, 2, H * 0.3);
}

void platformView(Ctx &c)
{
    // platform: canopy pillars on the left, a train on the right
    const double H = c.H, W = c.W;
    // Vanishing point a little left of centre and above the middle.
    const QPointF vp(W * 0.45, H * 0.45);
    QPainter &p = *c.p;
    QPolygonF plat;
    plat << QPointF(vp.x() - 20, vp.y() + 10) << QPointF(vp.x() + 2, vp.y() + 10) << QPointF(W * 0.55, H) << QPointF(-10, H);
    p.setBrush(QColor(150, 140, 126));
    p.setPen(Qt::NoPen);
    p.drawPolygon(plat);
    QPolygonF rails;
    // The track bed starts where the platform edge ends at the far end and opens to 0.55..1.2 W at
    // the bottom; the yellow line marks the shared edge.
    rails << QPointF(vp.x() + 2, vp.y() + 10) << QPointF(vp.x() + 40, vp.y() + 10) << QPointF(W * 1.2, H) << QPointF(W * 0.55, H);
    p.setBrush(QColor(70, 64, 60));
    p.drawPolygon(rails);
    p.setPen(QPen(QColor(200, 190, 80), 3));
    p.drawLine(QPointF(vp.x() + 1, vp.y() + 10), QPointF(W * 0.54, H));
    // train mapped onto the right side
    QPolygonF q;
    // The train's quad: a narrow 24 px edge at the vanishing point, out to past the right edge
    // near the viewer.
    q << QPointF(vp.x() + 8, vp.y() - 12) << QPointF(W * 1.05, H * 0.1) << QPointF(W * 1.05, H * 0.95) << QPointF(vp.x() + 8, vp.y() + 12);
    p.save();
    // The train is built in a flat 1000 x 200 strip: four 240 px cars at 250 px steps, mapped onto
    // the quad.
    p.setTransform(quadMap(QRectF(0, 0, 1000, 200), q), true);
    for (int k = 0; k < 4; ++k) {
        // Cars start 20 px down so their 8 px dark roof strip, drawn 8 px above, stays inside the
        // strip.
        const QRectF car(k * 250 + 6, 20, 240, 160);
        QLinearGradient g(car.topLeft(), car.bottomLeft());
        g.setColorAt(0, QColor(110, 40, 36));
        g.setColorAt(1, QColor(70, 24, 22));
        p.fillRect(car, g);
        p.fillRect(QRectF(car.left(), car.top() - 8, car.width(), 10), QColor(40, 40, 44));
        for (int i = 0; i < 5; ++i) {
            const QRectF w(car.left() + 14 + i * 45, car.top() + 30, 32, 44);
            p.fillRect(w, QColor(200, 190, 150));
            p.fillRect(w.adjusted(3, 3, -3, -3), QColor(60, 70, 80));
        }
        p.fillRect(QRectF(car.left(), car.top() + 100, car.width(), 4), QColor(200, 170, 90));
    }
    p.restore();
    // canopy pillars
    for (double t : {0.0, 0.6, 1.5, 3.5}) {
        // Pillars at t = 0, 0.6, 1.5 and 3.5 along the platform's left side. Each is H × s × 1.2
        // tall with a 60 × s cap, so the nearest one runs off the top of the picture.
        const Along a = along(QPointF(W * 0.08, H), QPointF(vp.x() - 16, vp.y() + 10), t);
        p.fillRect(QRectF(a.pt.x() - 5 * a.s, a.pt.y() - H * a.s * 1.2, 10 * a.s, H * a.s * 1.2), QColor(50, 60, 56));
        p.fillRect(QRectF(a.pt.x() - 30 * a.s, a.pt.y() - H * a.s * 1.2, 60 * a.s, 6 * a.s), QColor(50, 60, 56));
    }
    QPolygonF roof;
    roof << QPointF(-10, -10) << QPointF(W * 0.7, -10) << QPointF(vp.x() + 10, vp.y() - H * 0.12) << QPointF(vp.x() - 30, vp.y() - H * 0.12);
    p.setBrush(QColor(60, 66, 64, 220));
    p.setPen(Qt::NoPen);
    p.drawPolygon(roof);
    clockFace(p, QPointF(W * 0.22, H * 0.16), H * 0.05, QColor(240, 236, 220), QColor(30, 30, 30), 7.4);
    steam(c, QPointF(W * 0.62, H * 0.3), W * 0.04, 6);
    passersBy(c, H * 0.6, H * 0.95, 4, H * 0.4, QPointF(W * 0.25, 0));
}

} // namespace

// Scatters n random people over a depth band. Each t in [0,1) picks y between y0 and y1, a height
// from 35% to 100% of hNear, and a random cast member, facing and stride. Faces are always off.
void passersBy(Ctx &c, double y0, double y1, int n, double hNear, QPointF vp)
{
    // "woman" and "man" appear twice among seven names, so they come up more often in the pick.
    static const char *cast[] = {"woman", "man", "spy", "lloyd", "child", "woman", "man"};
    for (int i = 0; i < n; ++i) {
        const double t = c.rng.uni();
        const double y = y0 + (y1 - y0) * t;
        // Height tracks y: t = 0 at y0 gives 0.35 × hNear; nearer people at y1 grow toward hNear.
        const double h = hNear * (0.35 + 0.65 * t);
        double x = c.rng.range(40, c.W - 40);
        // With vp.x() >= 0, x is pulled toward vp.x by a factor of 0.3 + 0.7 t. Example: vp.x =
        // 150 and a drawn x = 500 give 255 at t = 0 and 500 at t = 1. A negative vp.x leaves x as
        // drawn.
        if (vp.x() >= 0)
            x = vp.x() + (x - vp.x()) * (0.3 + 0.7 * t);
        Fig f = character(cast[c.rng.irange(0, 6)]);
        f.dir = c.rng.chance(0.5) ? 1 : -1;
        f.walk = c.rng.range(-0.8, 0.8);
        f.face = false;
        figure(*c.p, QPointF(x, y), h, f);
    }
}

// The slum: a muddy lane between leaning wooden shacks with patched roofs,
// stovepipes and washing lines (no shops, no lamps).
void slumView(Ctx &c)
{
    // The scene is drawn back to front: skyline and fog on the far layer, muddy ground, lane, ruts
    // and sky-coloured puddles. Then seven depth steps of shacks on both sides, far to near, with
    // washing lines strung at two of the steps.
    const double H = c.H, W = c.W;
    QPainter &p = *c.p;
    const double hz = H * 0.5;
    skyline(c, hz + 2, 14, 36, 0.6, false);
    fogBands(*c.far, QRectF(0, hz - 50, W, 70), c.L.haze, 5, c.rng, 120);
    p.fillRect(QRectF(0, hz, W, H - hz), QColor(84, 72, 58));
    QPolygonF lane;
    lane << QPointF(W * 0.45, hz) << QPointF(W * 0.55, hz) << QPointF(W * 0.86, H + 2) << QPointF(W * 0.14, H + 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(106, 92, 72));
    p.drawPolygon(lane);
    // ruts and puddles that catch the sky
    p.setPen(QPen(QColor(70, 60, 48), 2));
    for (int s : {-1, 1})
        p.drawLine(QPointF(W * 0.5 + s * 4, hz + 4), QPointF(W * 0.5 + s * W * 0.14, H));
    for (int k = 0; k < 4; ++k) {
        const double t = c.rng.range(0.2, 0.95);
        const QPointF at(W * 0.5 + c.rng.range(-0.18, 0.18) * W * t, hz + t * (H - hz));
        p.setPen(Qt::NoPen);
        p.setBrush(mix(c.L.skyMid, QColor(60, 60, 70), 0.45));
        p.drawEllipse(at, 6 + 30 * t, 2 + 6 * t);
    }
    // shacks on both sides, far ones first
    for (int k = 6; k >= 0; --k) {
        // Step k = 6 is the farthest and k = 0 the nearest; looping downward lets nearer shacks
        // cover farther ones.
        const double t = k / 6.0; // 1 far .. 0 near
        const double near = 1 - t;
        for (int side : {-1, 1}) {
            // Sizes and positions follow near², so shacks crowd toward the horizon. With H = 400
            // and hz = 200: k = 0 has its base at 396, width 180 and height 230; k = 6 has its
            // base at 206, width 24 and height 22.
            const double baseY = hz + 6 + near * near * (H - hz) * 0.95;
            const double inner = W * 0.5 + side * (W * 0.07 + near * near * W * 0.3);
            // The inner edge sits 0.07 W from the centre line at the far end and 0.37 W at the
            // near end; the shack extends outward from it.
            const double w = 24 + near * near * W * 0.26, h = 22 + near * near * H * 0.52;
            // Random lean of up to ±6% of the height, applied to the top edge, the roof, the patch
            // and the pipe.
            const double lean = c.rng.range(-0.06, 0.06) * h;
            const double x0 = side > 0 ? inner : inner - w;
            const QRectF wall(x0, baseY - h, w, h);
            const QColor wood = shade(QColor(112, 90, 66), c.rng.range(0.75, 1.1));
            QPolygonF body;
            body << QPointF(wall.left(), wall.bottom()) << QPointF(wall.right(), wall.bottom())
                 << QPointF(wall.right() + lean, wall.top()) << QPointF(wall.left() + lean, wall.top());
            p.save();
            QPainterPath bp;
            bp.addPolygon(body);
            p.setClipPath(bp);
            // Planks fill a rect 8 px wider on each side, clipped to the leaning outline. Their
            // width is w/7 with a floor of 4 px.
            planksV(p, wall.adjusted(-8, -4, 8, 0), wood, c.rng, std::max(4.0, w / 7));
            p.restore();
            // a patched, overhanging roof of boards and sheets
            QPolygonF roof;
            const double oh = w * 0.08, rise = h * c.rng.range(0.12, 0.22);
            // The roof overhangs by 8% of w each side, and its peak is shifted toward the lane
            // side.
            roof << QPointF(wall.left() + lean - oh, wall.top() + 2) << QPointF(wall.right() + lean + oh, wall.top() + 2)
                 << QPointF(wall.center().x() + lean + side * w * 0.15, wall.top() - rise);
            p.setPen(QPen(QColor(40, 34, 30), 1));
            p.setBrush(shade(QColor(96, 92, 88), c.rng.range(0.7, 1.1)));
            p.drawPolygon(roof);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(130, 90, 60));
            p.drawRect(QRectF(wall.center().x() + lean - w * 0.1, wall.top() - rise * 0.5, w * 0.16, rise * 0.3));
            // stovepipe with a thread of smoke
            const QPointF pipe(wall.center().x() + lean - side * w * 0.2, wall.top() - rise * 0.4);
            p.setBrush(QColor(50, 48, 48));
            p.drawRect(QRectF(pipe.x() - 1.5 - near * 2, pipe.y() - 10 - near * 16, 3 + near * 4, 10 + near * 16));
            // Smoke only for near > 0.5, that is k = 0, 1 and 2; at k = 3 near is exactly 0.5 and
            // gets none.
            if (near > 0.5)
                steam(c, QPointF(pipe.x(), pipe.y() - 12 - near * 16), 4 + near * 6, 3);
            // a small window and a door of the lane's side
            const double ww = w * 0.22, wh = h * 0.2;
            // Window and door are placed on the lane-facing edge: the left edge for right-hand
            // shacks (side > 0), the right edge for left-hand ones.
            const QRectF win(side > 0 ? wall.left() + w * 0.18 : wall.right() - w * 0.18 - ww, wall.top() + h * 0.25, ww, wh);
            p.setBrush(QColor(34, 30, 30));
            p.drawRect(win);
            // The rng is consulted only when dark (short-circuit), so night and day versions of a
            // scene use different random values from this point on.
            if (c.dark() && c.rng.chance(0.5))
                c.glow(win.center(), ww * 1.2, QColor(255, 190, 110, 150));
            p.setPen(QPen(shade(wood, 0.5), std::max(1.0, near * 2)));
            p.drawLine(QPointF(win.center().x(), win.top()), QPointF(win.center().x(), win.bottom()));
            p.setPen(Qt::NoPen);
            const QRectF door(side > 0 ? wall.left() + w * 0.02 : wall.right() - w * 0.02 - w * 0.16, wall.bottom() - h * 0.5,
                              w * 0.16, h * 0.5);
            p.setBrush(QColor(44, 36, 32));
            p.drawRect(door);
            // Barrels stand at steps 1 and 3 and a crate at step 2, on both sides of the lane.
            if (k == 1 || k == 3) {
                barrel(c, QPointF(side > 0 ? wall.left() + w * 0.3 : wall.right() - w * 0.3, wall.bottom() + 2), h * 0.2,
                       QColor(110, 80, 54));
            }
            if (k == 2)
                crate(c, QRectF(side > 0 ? wall.left() + w * 0.45 : wall.right() - w * 0.45 - h * 0.14, wall.bottom() - h * 0.14,
                                h * 0.14, h * 0.14),
                      QColor(130, 100, 70));
        }
        // washing lines across the lane
        if (k == 1 || k == 4) {
            // The same near² as the shacks at this step (k = 4 gives about 0.11, k = 1 about
            // 0.69), so the line ends meet the shack roofs of that depth.
            const double near2 = (1 - t) * (1 - t);
            // Nearer lines rise higher above the horizon. With H = 400 and hz = 200, k = 1 puts
            // the line at about y = 134.5.
            const double y = hz - 10 + near2 * (H - hz) * 0.1 - near2 * H * 0.25;
            const double xl = W * 0.5 - W * 0.07 - near2 * W * 0.3, xr = W * 0.5 + W * 0.07 + near2 * W * 0.3;
            QPainterPath line;
            line.moveTo(xl, y);
            line.quadTo(QPointF(W * 0.5, y + 6 + near2 * 16), QPointF(xr, y));
            p.setPen(QPen(QColor(40, 36, 34), 1));
            p.setBrush(Qt::NoBrush);
            p.drawPath(line);
            p.setPen(Qt::NoPen);
            static const QColor cloth[] = {QColor(226, 220, 204), QColor(160, 70, 60), QColor(110, 120, 150), QColor(200, 190, 150)};
            for (int q = 1; q < 8; ++q) {
                const double u = q / 8.0;
                // pointAtPercent goes by length along the drawn curve, so each cloth hangs exactly
                // from the line.
                const QPointF at = line.pointAtPercent(u);
                const double cw = 5 + near2 * 22, ch = 7 + near2 * 28;
                p.setBrush(cloth[q % 4]);
                p.drawRect(QRectF(at.x() - cw / 2, at.y(), cw, ch * (0.7 + 0.3 * (q % 2))));
            }
        }
    }
}

namespace {

using Drawer = void (*)(Ctx &);

// The scene kinds under the open sky, by the name the catalogue gives.
const QHash<QString, Drawer> &outdoorKinds()
{
    // A function-local static, built on the first call and shared after. Lambdas without captures
    // convert to the plain Drawer pointer; they fix the arguments of scene builders that take
    // parameters.
    static const QHash<QString, Drawer> t = {
        {"office_ext", [](Ctx &c) { officeExt(c, QStringLiteral("ドール探偵事務所"), false); }},
        {"office_ext_open", [](Ctx &c) { officeExt(c, QStringLiteral("ドール探偵事務所"), true); }},
        {"office_rain", officeRain},
        {"station", station},
        {"street", [](Ctx &c) { streetPerspective(c, 1.0, QColor(180, 160, 130), true, false); }},
        {"harbour", [](Ctx &c) { harbour(c, false); }},
        {"shop", [](Ctx &c) { shopFront(c, QStringLiteral("グスタフ商店"), QColor(60, 110, 70)); }},
        {"company", companyView},
        {"slum", slumView},
        {"clocktower", clocktowerPark},
        {"castle_ext", castleView},
        {"church", churchView},
        {"alley", alleyView},
        {"platform", platformView},
        {"garden", [](Ctx &c) { gardenView(c, false); }},
        {"royal_garden", [](Ctx &c) { gardenView(c, true); }},
        {"docks", docks},
        {"ship", deckView},
        {"mansion_ext", mansions},
        {"embassy", [](Ctx &c) { classical(c, false); }},
        {"hall", [](Ctx &c) { classical(c, true); }},
        {"road", roadView},
    };
    return t;
}

} // namespace

// A kind counts if either the interior set or this outdoor table knows it.
bool isSceneKind(const QString &kind) { return isInteriorKind(kind) || outdoorKinds().contains(kind); }

// Interior kinds are tried first. An unknown outdoor kind stops the program with qFatal instead of
// producing an empty picture.
void sceneBackdrop(Ctx &c, const QString &kind)
{
    if (interiorBackdrop(c, kind))
        return;
    const Drawer draw = outdoorKinds().value(kind);
    // value() on a missing key returns a default-constructed Drawer, a null pointer, which is what
    // this tests.
    if (!draw)
        qFatal("mkinstall: no scene kind \"%s\" to draw", qPrintable(kind));
    draw(c);
}

QImage drawScene(const QString &id, const QString &kind0, const QString &time, const QString &name)
{
    // The kind can be refined from the place's name: an office whose name contains the given text
    // becomes "reception", and a garden whose name contains the other given text becomes
    // "royal_garden".
    QString kind = kind0;
    if (kind == "office" && name.contains(QStringLiteral("応接")))
        kind = "reception";
    if (kind == "garden" && name.contains(QStringLiteral("王城")))
        kind = "royal_garden";
    RenderOpts o;
    // Sky only for outdoor kinds, decided after the remapping above.
    o.sky = !isInteriorKind(kind);
    o.vignette = 0.5;
    // "dawn" is the hour before sunrise: the morning's light, cooled and misted
    const bool dawn = time == QLatin1String("dawn");
    QImage img = render(QSize(600, 400), QSizeF(600, 400), dawn ? Tod::Morning : parseTod(time), seedOf(id),
                        [&](Ctx &c) { sceneBackdrop(c, kind); }, o);
    // The dawn tint and fog go onto the finished image, above everything the render drew, vignette
    // included.
    if (dawn) {
        multiplyTint(img, QColor(150, 166, 206));
        QPainter p(&img);
        // The fog gets its own generator, derived from the id's seed, so its random draws leave
        // the render's sequence untouched and stay the same for a given id.
        Rng rng(seedOf(id) ^ 0xda);
        fogBands(p, QRectF(0, 120, 600, 280), QColor(190, 200, 222), 9, rng, 120);
    }
    return img;
}

} // namespace mk
