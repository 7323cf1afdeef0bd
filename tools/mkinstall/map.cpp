// The investigation map (800 x 600): the city seen from above, with the six
// places at their fixed rectangles and a quiet panel for the week's text.
#include "mk.h"

#include <QLinearGradient>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <QtMath>
#include <cmath>

namespace mk {

namespace {

// A place on the map: its rectangle in window coordinates and the UTF-8 name shown on its plate.
struct Spot {
    QRectF r;
    const char *name;
};
// Order matters. Each place's drawing block below reads a fixed index, and the label loop treats
// index 4 on its own. The slum at index 3 spans x 712 to 825, past the 800-pixel width.
const Spot kSpots[6] = {
    {QRectF(8, 192, 313, 169), "市街地"}, {QRectF(368, 184, 185, 97), "駅前"},  {QRectF(464, 112, 153, 73), "船着場"},
    {QRectF(712, 112, 113, 73), "貧民街"}, {QRectF(0, 112, 169, 81), "時計台"}, {QRectF(168, 32, 209, 129), "王城"},
};
// The panel rectangle. The roofs keep 8 pixels away from it, and it is painted through c.later,
// over everything drawn directly.
const QRectF kCalm(468, 412, 326, 170);

// The part of a place the 800 x 600 window shows (the slum reaches past it).
QRectF visible(const QRectF &r) { return r.intersected(QRectF(0, 0, 800, 600)); }

// A closed region across the top right. Its corners go 5 pixels past the image edges, so the fill
// reaches the border and the outline stroke on those sides falls outside the picture. The same
// path is filled, used as a clip for the waves and added to the roof avoidance.
QPainterPath seaPath()
{
    QPainterPath s;
    s.moveTo(372, -5);
    s.cubicTo(QPointF(395, 40), QPointF(420, 96), QPointF(452, 128));
    s.cubicTo(QPointF(500, 158), QPointF(600, 160), QPointF(660, 150));
    s.cubicTo(QPointF(690, 140), QPointF(696, 104), QPointF(730, 98));
    s.lineTo(805, 92);
    s.lineTo(805, -5);
    s.closeSubpath();
    return s;
}

// An open curve from the shore near (440, 120) to below the bottom edge. It passes through (352,
// 330), where a bridge and two road pieces meet.
QPainterPath riverLine()
{
    QPainterPath r;
    r.moveTo(440, 120);
    r.cubicTo(QPointF(440, 190), QPointF(350, 250), QPointF(352, 330));
    r.cubicTo(QPointF(354, 400), QPointF(300, 460), QPointF(282, 610));
    return r;
}

// Walks a grid of square cells. Each cell is kept with probability fill and skipped when its
// centre lies in avoid; only the centre is tested, so blocks at the edge of a cell may reach
// slightly into an avoided area. Every call draws from the shared c.rng, so adding, removing or
// reordering calls changes every random detail drawn after it.
void roofBlocks(Ctx &c, const QRectF &area, double cell, const std::vector<QColor> &pal, const QPainterPath &avoid,
                double fill = 0.85)
{
    QPainter &p = *c.p;
    for (double y = area.top(); y < area.bottom(); y += cell) {
        for (double x = area.left(); x < area.right(); x += cell) {
            if (!c.rng.chance(fill))
                continue;
            const QPointF ctr(x + cell / 2, y + cell / 2);
            if (avoid.contains(ctr))
                continue;
            const int n = c.rng.irange(1, 3);
            for (int k = 0; k < n; ++k) {
                const double w = c.rng.range(cell * 0.35, cell * 0.8), h = c.rng.range(cell * 0.3, cell * 0.75);
                // Keeps each block inside its cell with a 1-pixel margin. With cell 22 and a width
                // of 17.6, the left offset ranges from 1 to 3.4.
                const QRectF b(x + c.rng.range(1, cell - w - 1), y + c.rng.range(1, cell - h - 1), w, h);
                const QColor col = shade(pal[size_t(c.rng.irange(0, int(pal.size()) - 1))], c.rng.range(0.85, 1.12));
                p.fillRect(b.translated(1.6, 1.6), QColor(0, 0, 0, 90));
                QLinearGradient g(b.topLeft(), b.bottomLeft());
                // The steps at 0.5 and 0.51 make an almost hard edge, so each block reads as a lit
                // upper half and a darker lower half.
                g.setColorAt(0, shade(col, 1.15));
                g.setColorAt(0.5, shade(col, 1.0));
                g.setColorAt(0.51, shade(col, 0.82));
                g.setColorAt(1, shade(col, 0.75));
                p.fillRect(b, g);
            }
        }
    }
}

// Draws an edge pen 2 pixels wider and darker first, then the road colour on top, so each street
// gets a 1-pixel outline on both sides.
void road(QPainter &p, const QPainterPath &path, double w, QColor col = QColor(176, 160, 128))
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(40, 34, 28, 160), w + 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(col, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
}

// Makes n attempts; a point inside avoid is dropped rather than moved, so fewer than n trees may
// appear.
void trees(Ctx &c, const QRectF &area, int n, const QPainterPath &avoid)
{
    QPainter &p = *c.p;
    p.setPen(Qt::NoPen);
    for (int i = 0; i < n; ++i) {
        const QPointF q(c.rng.range(area.left(), area.right()), c.rng.range(area.top(), area.bottom()));
        if (avoid.contains(q))
            continue;
        const double r = c.rng.range(3, 6);
        p.setBrush(QColor(0, 0, 0, 70));
        p.drawEllipse(q + QPointF(1.5, 1.5), r, r);
        // The gradient centre is shifted up and left by 0.3 of the radius, so the highlight sits
        // away from the shadow, which is offset by 1.5 pixels down and right.
        QRadialGradient g(q + QPointF(-r * 0.3, -r * 0.3), r * 1.3);
        g.setColorAt(0, QColor(110, 150, 80));
        g.setColorAt(1, QColor(44, 76, 40));
        p.setBrush(g);
        p.drawEllipse(q, r, r);
    }
}

// Draws the dashed frame 2 pixels inside the rectangle. The plate is as wide as the name's advance
// plus 20, centred on plateCx and placed 26 pixels above the bottom. save and restore leave the
// caller's pen and brush as they were.
void spotFrame(QPainter &p, const QRectF &r, const QString &name, double plateCx)
{
    p.save();
    p.setBrush(Qt::NoBrush);
    QPen pen(QColor(236, 204, 130, 170), 1.4, Qt::DashLine);
    pen.setDashPattern({4, 3});
    p.setPen(pen);
    p.drawRoundedRect(r.adjusted(2, 2, -2, -2), 6, 6);
    const QFont f = gothic(14, true);
    const double w = QFontMetricsF(f).horizontalAdvance(name) + 20;
    plate(p, QRectF(plateCx - w / 2, r.bottom() - 26, w, 21), name, 14, QColor(24, 18, 12, 225), QColor(230, 196, 120));
    p.restore();
}

} // namespace

QImage drawMap()
{
    RenderOpts o;
    // The map is seen from above, so no sky is drawn; the vignette darkens the edges by 0.35.
    o.sky = false;
    o.vignette = 0.35;
    return render(QSize(800, 600), QSizeF(800, 600), Tod::Day, seedOf("map"), [](Ctx &c) {
        QPainter &p = *c.p;
        // land
        QLinearGradient lg(QPointF(0, 0), QPointF(800, 600));
        lg.setColorAt(0, QColor(104, 104, 80));
        lg.setColorAt(1, QColor(78, 76, 60));
        p.fillRect(QRectF(0, 0, 800, 600), lg);
        p.setPen(Qt::NoPen);
        // 260 large, very faint blotches (alpha 4 to 12) in random warm or dark tints break up the
        // flat land gradient.
        for (int i = 0; i < 260; ++i) {
            p.setBrush(QColor(c.rng.chance(0.5) ? 255 : 0, c.rng.chance(0.5) ? 240 : 0, 200, c.rng.irange(4, 12)));
            p.drawEllipse(QPointF(c.rng.range(0, 800), c.rng.range(0, 600)), c.rng.range(8, 40), c.rng.range(6, 24));
        }
        // sea
        const QPainterPath sea = seaPath();
        QLinearGradient sg(QPointF(600, 0), QPointF(600, 160));
        sg.setColorAt(0, QColor(30, 52, 78));
        sg.setColorAt(1, QColor(52, 84, 110));
        p.fillPath(sea, sg);
        p.save();
        p.setClipPath(sea);
        p.setPen(QPen(QColor(150, 190, 210, 70), 1));
        for (int i = 0; i < 120; ++i) {
            const QPointF a(c.rng.range(360, 800), c.rng.range(0, 160));
            // Qt arc angles are in sixteenths of a degree, so 180 * 16 gives half-ellipse ripples.
            // The clip keeps them inside the sea.
            p.drawArc(QRectF(a.x(), a.y(), 12, 5), 0, 180 * 16);
        }
        p.restore();
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(210, 200, 160, 120), 2.5));
        p.drawPath(sea);
        // river
        const QPainterPath river = riverLine();
        // The 16-pixel stroke is used only as the roof avoidance area; the visible river is drawn
        // with a 20-pixel bank pen under a 15-pixel water pen.
        QPainterPathStroker st;
        st.setWidth(16);
        st.setCapStyle(Qt::FlatCap);
        const QPainterPath riverArea = st.createStroke(river);
        p.setPen(QPen(QColor(210, 200, 160, 110), 20, Qt::SolidLine, Qt::FlatCap));
        p.drawPath(river);
        p.setPen(QPen(QColor(48, 80, 104), 15, Qt::SolidLine, Qt::FlatCap));
        p.drawPath(river);
        // parks
        const QRectF park(30, 400, 160, 110);
        p.setBrush(QColor(70, 100, 56));
        p.setPen(QPen(QColor(40, 60, 34), 1));
        p.drawRoundedRect(park, 18, 18);
        // districts of roofs
        QPainterPath avoid = sea;
        avoid.addPath(riverArea);
        for (const Spot &s : kSpots)
            avoid.addRect(s.r.adjusted(-2, -2, 2, 2));
        avoid.addRect(kCalm.adjusted(-8, -8, 8, 8));
        avoid.addRoundedRect(park, 18, 18);
        avoid.addRect(QRectF(0, 0, 168, 108));
        const std::vector<QColor> town = {QColor(118, 72, 58), QColor(104, 68, 56), QColor(126, 100, 80), QColor(92, 86, 84)};
        roofBlocks(c, QRectF(0, 0, 800, 600), 22, town, avoid, 0.8);
        // An empty avoid path lets trees fall anywhere inside the park rectangle, including its
        // rounded corners.
        trees(c, park, 40, QPainterPath());
        // roads (drawn over the blocks as streets)
        QPainterPath main;
        main.moveTo(165, 276);
        main.cubicTo(QPointF(260, 290), QPointF(330, 250), QPointF(460, 232));
        main.moveTo(460, 232);
        main.cubicTo(QPointF(500, 200), QPointF(520, 180), QPointF(540, 168));
        main.lineTo(700, 164);
        main.lineTo(800, 160);
        main.moveTo(165, 276);
        main.cubicTo(QPointF(140, 220), QPointF(110, 190), QPointF(84, 160));
        main.moveTo(200, 200);
        main.cubicTo(QPointF(230, 170), QPointF(262, 150), QPointF(272, 130));
        main.moveTo(165, 276);
        main.cubicTo(QPointF(170, 380), QPointF(210, 460), QPointF(240, 600));
        main.moveTo(352, 330);
        main.cubicTo(QPointF(420, 340), QPointF(440, 380), QPointF(470, 410));
        main.moveTo(0, 380);
        main.cubicTo(QPointF(120, 372), QPointF(240, 360), QPointF(352, 330));
        road(p, main, 5);
        QPainterPath lanes;
        // Fourteen short random lanes are confined to the lower left, x 0 to 460 and y 360 to 600.
        for (int i = 0; i < 14; ++i) {
            const QPointF a(c.rng.range(0, 460), c.rng.range(360, 600));
            lanes.moveTo(a);
            lanes.lineTo(a + QPointF(c.rng.range(-70, 70), c.rng.range(-40, 40)));
        }
        road(p, lanes, 2.5, QColor(150, 136, 110));
        // bridges
        for (const QPointF &b : {QPointF(380, 240), QPointF(352, 330), QPointF(318, 430)}) {
            p.save();
            p.translate(b);
            p.setBrush(QColor(170, 156, 130));
            p.setPen(QPen(QColor(60, 50, 40), 1));
            p.drawRect(QRectF(-12, -4, 24, 8));
            p.restore();
        }
        // railway to the east
        QPainterPath rail;
        // Both pieces leave the station rectangle (x 368 to 553): one from its right edge heading
        // east, the other from its left edge heading south-west. A dashed light pen over a solid
        // dark one gives the sleepers.
        rail.moveTo(553, 250);
        rail.cubicTo(QPointF(620, 270), QPointF(700, 300), QPointF(805, 330));
        rail.moveTo(368, 262);
        rail.cubicTo(QPointF(330, 300), QPointF(300, 330), QPointF(250, 370));
        p.setPen(QPen(QColor(40, 36, 34), 5));
        p.drawPath(rail);
        p.setPen(QPen(QColor(150, 140, 130), 5, Qt::DashLine));
        p.drawPath(rail);

        // --- the six places ---
        // 1 old town: dense roofs around a market square
        {
            // Clipping to the place and refilling its ground covers any roads drawn across it
            // earlier.
            const QRectF r = kSpots[0].r;
            p.save();
            p.setClipRect(r);
            p.fillRect(r, QColor(120, 108, 88));
            QPainterPath plaza;
            plaza.addEllipse(QPointF(165, 272), 30, 22);
            // A smaller cell and fill 0.95 make the old town denser than the surrounding roofs,
            // and the plaza ellipse is kept free of roofs.
            roofBlocks(c, r, 16, {QColor(176, 86, 60), QColor(150, 74, 54), QColor(186, 126, 82), QColor(130, 110, 100)}, plaza, 0.95);
            QPainterPath st1;
            st1.moveTo(r.left(), 272);
            st1.lineTo(r.right(), 266);
            st1.moveTo(165, r.top());
            st1.lineTo(160, r.bottom());
            st1.moveTo(r.left() + 20, r.top() + 10);
            st1.lineTo(r.right() - 30, r.bottom() - 10);
            road(p, st1, 4);
            p.setBrush(QColor(190, 176, 146));
            p.setPen(QPen(QColor(90, 80, 60), 1));
            p.drawEllipse(QPointF(165, 272), 30, 22);
            p.setBrush(QColor(90, 130, 160));
            p.drawEllipse(QPointF(165, 272), 7, 5);
            p.restore();
            // Drawn after restore, so the church is not clipped to the old-town rectangle.
            church(c, QPointF(255, 250), 40, QColor(190, 180, 160));
            // market awnings
            for (int i = 0; i < 6; ++i) {
                // Six stalls 60 degrees apart on a 20 by 14 ellipse around the fountain,
                // alternating two colours.
                const double a = i * M_PI / 3;
                const QPointF m = QPointF(165, 272) + QPointF(std::cos(a) * 20, std::sin(a) * 14);
                p.fillRect(QRectF(m.x() - 4, m.y() - 3, 8, 6), i % 2 ? QColor(200, 60, 50) : QColor(236, 226, 200));
            }
        }
        // 2 station square
        {
            const QRectF r = kSpots[1].r;
            p.save();
            p.setClipRect(r);
            p.fillRect(r, QColor(136, 128, 112));
            p.setPen(QPen(QColor(40, 36, 34), 3));
            // Four tracks 7 pixels apart, starting 18 pixels below the top of the station square.
            for (int i = 0; i < 4; ++i)
                p.drawLine(QPointF(r.left(), r.top() + 18 + i * 7), QPointF(r.right(), r.top() + 18 + i * 7));
            p.restore();
            // The facade, clock and carriage are drawn after restore, so they are not clipped to
            // the square.
            facade(c, QRectF(r.left() + 40, r.top() + 34, 105, 40), QColor(180, 160, 130), Roof::Mansard, 2, 5, true);
            clockFace(p, QPointF(r.center().x(), r.top() + 28), 7, QColor(240, 236, 220), QColor(30, 30, 30), 9.5);
            carriage(c, QPointF(r.left() + 24, r.bottom() - 24), 30, QColor(40, 50, 40), true);
        }
        // 3 harbour: piers into the water, ships, warehouses
        {
            const QRectF r = kSpots[2].r;
            p.save();
            p.setClipRect(r);
            QLinearGradient wg(r.topLeft(), QPointF(r.left(), r.top() + 44));
            wg.setColorAt(0, QColor(36, 60, 86));
            wg.setColorAt(1, QColor(56, 90, 114));
            // Water fills the top 44 pixels, and the quay starts at 42 so the two overlap with no
            // gap. The 3-pixel light band at 40 marks the quay edge.
            p.fillRect(QRectF(r.left(), r.top(), r.width(), 44), wg);
            p.fillRect(QRectF(r.left(), r.top() + 42, r.width(), r.height()), QColor(110, 96, 80));
            p.fillRect(QRectF(r.left(), r.top() + 40, r.width(), 3), QColor(170, 150, 120));
            for (int i = 0; i < 3; ++i)
                p.fillRect(QRectF(r.left() + 30 + i * 46, r.top() + 14, 7, 28), QColor(150, 120, 84));
            roofBlocks(c, QRectF(r.left(), r.top() + 46, r.width(), 22), 14, {QColor(130, 70, 52), QColor(110, 90, 70)}, QPainterPath(),
                       1.0);
            p.restore();
            // The ships are drawn unclipped, after restore.
            ship(c, QPointF(r.left() + 60, r.top() + 36), 52, QColor(70, 44, 34), false, true, true);
            ship(c, QPointF(r.left() + 124, r.top() + 34), 40, QColor(50, 44, 40), true, false);
            crate(c, QRectF(r.left() + 8, r.top() + 46, 9, 8), QColor(150, 110, 70));
        }
        // 4 slum: cramped shacks with patched roofs and washing lines, all of
        // it inside the part of the place that the window shows
        {
            // Only the part inside the window is used, so the shacks, clotheslines and plate all
            // stay on screen. The clip is inset by 2 to keep the shacks inside the dashed frame.
            const QRectF r = visible(kSpots[3].r);
            p.save();
            p.setClipRect(r.adjusted(2, 2, -2, -2));
            p.fillRect(r, QColor(104, 92, 74));
            const QRectF yard = r.adjusted(5, 5, -5, -24);
            // A private generator with a fixed seed. The shacks come out the same regardless of
            // what came before, and drawing them does not advance c.rng for the parts after them.
            Rng rr(4242);
            // The yard leaves 24 pixels at the bottom for the name plate, which starts 26 above
            // the bottom edge. Rows are 12 apart and stop 4 short of the yard's bottom.
            for (double y = yard.top(); y < yard.bottom() - 4; y += 12) {
                double x = yard.left() + rr.range(-3, 2);
                while (x < yard.right() - 6) {
                    const double w = rr.range(9, 16), h = rr.range(8, 11);
                    // The width is cut at the yard's right edge so the last shack does not
                    // overrun. x still advances by the uncut width plus a gap of 1.5 to 3.5.
                    const QRectF b(x, y + rr.range(0, 2), std::min(w, yard.right() - x), h);
                    const QColor col = rr.chance(0.3) ? QColor(122, 84, 60) : (rr.chance(0.5) ? QColor(110, 106, 100) : QColor(92, 78, 64));
                    p.fillRect(b.translated(1.2, 1.2), QColor(0, 0, 0, 110));
                    p.fillRect(b, shade(col, rr.range(0.8, 1.15)));
                    // corrugated sheets and patches
                    p.setPen(QPen(alpha(shade(col, 0.6), 160), 0.7));
                    for (double sx = b.left() + 2; sx < b.right() - 1; sx += 2.5)
                        p.drawLine(QPointF(sx, b.top() + 1), QPointF(sx, b.bottom() - 1));
                    if (rr.chance(0.4))
                        p.fillRect(QRectF(b.left() + rr.range(1, b.width() / 2), b.top() + 1, 4, 3), QColor(140, 120, 90));
                    x += w + rr.range(1.5, 3.5);
                }
            }
            // washing lines across the alleys
            p.setPen(QPen(QColor(40, 34, 30), 0.8));
            for (int i = 0; i < 2; ++i) {
                // Two lines, 10 and 26 pixels below the yard top, each falling 3 pixels across the
                // yard. Each garment's offset of 3 * (x - left) / width follows that slope.
                // Garments start 8 in and sit 12 apart, so the sixth is at 68.
                const double y = yard.top() + 10 + i * 16;
                p.drawLine(QPointF(yard.left() + 4, y), QPointF(yard.right() - 4, y + 3));
                for (int k = 0; k < 6; ++k) {
                    const double x = yard.left() + 8 + k * 12;
                    p.fillRect(QRectF(x, y + 0.5 + 3.0 * (x - yard.left()) / yard.width(), 4, 5),
                               k % 2 ? QColor(226, 220, 204) : QColor(160, 70, 60));
                }
            }
            p.restore();
        }
        // 5 clock tower on its hill, standing whole above the name plate
        {
            const QRectF r = kSpots[4].r;
            p.save();
            p.setClipRect(r);
            QRadialGradient hg(r.center(), r.width() * 0.6);
            hg.setColorAt(0, QColor(110, 140, 80));
            hg.setColorAt(1, QColor(70, 96, 56));
            p.fillRect(r, hg);
            // Trees are kept right of x + 70 and out of the bottom 26 pixels, leaving room for the
            // tower and its plate.
            trees(c, r.adjusted(70, 0, 0, -26), 24, QPainterPath());
            // the square at the foot of the tower
            p.setPen(QPen(QColor(150, 134, 104), 1));
            p.setBrush(QColor(196, 182, 150));
            p.drawEllipse(QPointF(r.left() + 40, r.bottom() - 11), 26, 6);
            // Drawn before restore, so the tower is clipped to the place rectangle.
            clockTower(c, QPointF(r.left() + 40, r.bottom() - 11), 60, QColor(184, 168, 144));
            p.restore();
        }
        // 6 the royal castle with its walls
        {
            const QRectF r = kSpots[5].r;
            p.save();
            p.setClipRect(r);
            QRadialGradient hg(r.center(), r.width() * 0.6);
            hg.setColorAt(0, QColor(116, 140, 86));
            hg.setColorAt(1, QColor(74, 96, 60));
            p.fillRect(r, hg);
            p.setPen(QPen(QColor(60, 90, 110), 6));
            p.setBrush(Qt::NoBrush);
            // The moat is a rounded rectangle inset from the place edges; trees are then scattered
            // over the whole rectangle, across the moat too.
            p.drawRoundedRect(r.adjusted(14, 12, -14, -14), 30, 30);
            trees(c, r, 30, QPainterPath());
            p.restore();
            // The castle stands on a point 26 pixels above the bottom, where the plate starts, and
            // is drawn unclipped.
            castle(c, QPointF(r.center().x(), r.bottom() - 26), 118, QColor(200, 190, 170));
        }
        // compass rose on the sea
        {
            // The compass sits inside the sea region. Points are drawn every 45 degrees starting
            // from -pi/2, so the first, longest point (32 pixels, with the other even points)
            // points up to the N label; the odd points are 16.
            const QPointF cc(752, 46);
            p.setPen(QPen(QColor(220, 200, 150, 180), 1));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(cc, 26, 26);
            for (int i = 0; i < 8; ++i) {
                const double a = i * M_PI / 4 - M_PI / 2;
                const double len = i % 2 ? 16 : 32;
                QPolygonF star;
                star << cc + QPointF(std::cos(a), std::sin(a)) * len << cc + QPointF(std::cos(a + 0.3), std::sin(a + 0.3)) * 6
                     << cc << cc + QPointF(std::cos(a - 0.3), std::sin(a - 0.3)) * 6;
                p.setBrush(i % 2 ? QColor(180, 160, 120, 200) : QColor(236, 214, 160, 230));
                p.setPen(Qt::NoPen);
                p.drawPolygon(star);
            }
            textFx(p, QRectF(cc.x() - 10, cc.y() - 48, 20, 14), Qt::AlignCenter, QStringLiteral("N"), gothic(11, true),
                   QColor(236, 214, 160), QColor(0, 0, 0, 160), 1);
        }
        // title cartouche, top left
        {
            // Falls inside the top-left corner that the roofs avoid.
            const QRectF t(6, 8, 156, 92);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(230, 214, 176, 230));
            p.drawRoundedRect(t, 6, 6);
            ornateBorder(p, t.adjusted(3, 3, -3, -3), QColor(120, 84, 40), 1.2, 10);
            textFx(p, QRectF(t.left(), t.top() + 14, t.width(), 34), Qt::AlignCenter, QStringLiteral("ルーネ市街図"),
                   mincho(21, true), QColor(60, 36, 20), QColor(0, 0, 0, 0), 0);
            textFx(p, QRectF(t.left(), t.top() + 50, t.width(), 24), Qt::AlignCenter, QStringLiteral("霧の都・調査地図"),
                   mincho(12, false), QColor(90, 60, 36), QColor(0, 0, 0, 0), 0);
        }
        // the quiet panel for the week's text
        c.later([](QPainter &q) {
            QLinearGradient g(kCalm.topLeft(), kCalm.bottomLeft());
            g.setColorAt(0, QColor(10, 10, 16, 230));
            g.setColorAt(1, QColor(6, 6, 10, 240));
            q.setPen(Qt::NoPen);
            q.setBrush(g);
            q.drawRoundedRect(kCalm, 8, 8);
            ornateBorder(q, kCalm.adjusted(4, 4, -4, -4), QColor(204, 170, 98, 150), 1.1, 12);
            q.setPen(QPen(QColor(204, 170, 98, 70), 1));
            q.drawLine(QPointF(kCalm.left() + 14, 442), QPointF(kCalm.right() - 14, 442));
            q.drawLine(QPointF(kCalm.left() + 14, 532), QPointF(kCalm.right() - 14, 532));
        });
        // frames and names of the places, drawn last so they read
        c.later([](QPainter &q) {
            for (int i = 0; i < 6; ++i) {
                const Spot &s = kSpots[i];
                // The clock tower's plate is centred at x 108 instead of its rectangle centre
                // 84.5, keeping it clear of the tower at x 40. Every other plate uses the centre
                // of the visible part, e.g. the slum's is x 756.
                const double cx = i == 4 ? 108 : visible(s.r).center().x();
                spotFrame(q, visible(s.r), QString::fromUtf8(s.name), cx);
            }
        });
    }, o);
}

} // namespace mk
