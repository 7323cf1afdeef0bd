// Props: buildings, street furniture, ships, towers, rooms and furniture.
#include "mk.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace mk {

namespace {
// Temporarily draws with the far painter.
struct FarSwap {
    // Drawing context whose painter pointer is swapped. Every helper that reads *c.p after a
    // FarSwap is built draws on whatever c.p points at.
    Ctx &c;
    // Painter that c.p held when the swap was built. The destructor puts it back.
    QPainter *old;
    // Records the current painter before any switch. With on == false nothing changes, so a nested
    // FarSwap(c, false) keeps the far painter an outer swap already chose. That is how flag()
    // inside a far castle() stays on the far layer.
    FarSwap(Ctx &cc, bool on) : c(cc), old(cc.p) { if (on) c.p = c.far; }
    // Restores c.p whether or not the constructor switched it. Scope exit always undoes the swap.
    ~FarSwap() { c.p = old; }
};

// Base warm tone for lit panes in windowGlass and for skyline lights. Each site blends it toward a
// paler colour or toward haze.
const QColor kWarm(255, 206, 120);

// Picks one of nine masonry and plaster tones with a single Rng draw.
QColor wallColor(Rng &r)
{
    static const QColor pal[] = {QColor(150, 82, 62),  QColor(120, 70, 56),  QColor(178, 150, 118),
                                 QColor(140, 132, 120), QColor(104, 98, 96), QColor(166, 112, 82),
                                 QColor(188, 170, 140), QColor(96, 84, 80),  QColor(132, 100, 84)};
    // The bounds passed to irange match the palette's last index. Adding or removing a colour
    // needs both the array and the upper bound changed together.
    return pal[r.irange(0, 8)];
}
} // namespace

// Draws a running-bond brick wall. Odd rows start half a brick further left, so the joints
// alternate. The darker base fill shows through as mortar.
void bricks(QPainter &p, const QRectF &r, QColor brick, Rng &rng, double bw, double bh)
{
    // save/restore scopes the clip rectangle, so bricks that overhang r on either side are cut off
    // without leaking the clip to the caller.
    p.save();
    p.setClipRect(r);
    p.fillRect(r, shade(brick, 0.8));
    p.setPen(Qt::NoPen);
    int row = 0;
    // bh and bw are the only loop steps, so both must be positive. Every brick takes one rng draw,
    // so the random sequence depends on the size of r.
    for (double y = r.top(); y < r.bottom(); y += bh, ++row) {
        // Example with bw = 24: row 0 starts at r.left(), row 1 at r.left() - 12, row 2 back at
        // r.left().
        for (double x = r.left() - (row % 2) * bw / 2; x < r.right(); x += bw) {
            p.setBrush(shade(brick, rng.range(0.85, 1.1)));
            // Insetting each brick by 0.6 px on every side leaves a 1.2 px mortar gap between
            // neighbours.
            p.drawRect(QRectF(x + 0.6, y + 0.6, bw - 1.2, bh - 1.2));
        }
    }
    p.restore();
}

// Draws irregular coursed stone. Each row has its own random start, and stones vary in width. Each
// stone gets a vertical gradient that is lighter at the top, so the courses read as rounded
// blocks.
void stonewall(QPainter &p, const QRectF &r, QColor stone, Rng &rng, double bw, double bh)
{
    p.save();
    p.setClipRect(r);
    // Darker fill first, so the 1 px margins around each stone read as joints.
    p.fillRect(r, shade(stone, 0.7));
    int row = 0;
    for (double y = r.top(); y < r.bottom(); y += bh, ++row) {
        // Starting up to one block width left of r staggers the rows. The clip hides the part left
        // of the edge.
        double x = r.left() - rng.range(0, bw);
        while (x < r.right()) {
            // Stone width is 0.6 to 1.4 times bw. For example, bw = 40 gives 24 to 56 px. The row
            // ends once x passes r.right().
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

// Fills r with vertical planks pw wide. Each plank gets a random tint and a left-to-right
// gradient, and a dark seam on its left edge. The clip trims the last plank where it overruns r.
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
        // The seam is drawn at each plank's left edge, so the boundary with the previous plank
        // reads as a groove.
        p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
    }
    p.restore();
}

// Fills a round-headed shape: straight sides up to r.top() + width/2, then a half circle across
// the top. Qt's sweep of -180 from 180 degrees runs from the left point over the top to the right
// point. A rect shorter than half its width makes the arc overhang the top.
void arch(QPainter &p, const QRectF &r, QColor col)
{
    QPainterPath path;
    const double rad = r.width() / 2;
    path.moveTo(r.left(), r.bottom());
    path.lineTo(r.left(), r.top() + rad);
    // The arc box is square (width by width), so the head is a true semicircle of radius width/2.
    path.arcTo(QRectF(r.left(), r.top(), r.width(), r.width()), 180, -180);
    path.lineTo(r.right(), r.bottom());
    path.closeSubpath();
    p.fillPath(path, col);
}

// ------------------------------------------------------------------ windows

static void windowGlass(Ctx &c, const QRectF &w, QColor trim, bool archTop, double litChance)
{
    // Reads *c.p, so it draws on whichever painter a FarSwap has selected. The unlit pane is drawn
    // there. A lit copy is only handed to c.emit when the litChance roll succeeds.
    QPainter &p = *c.p;
    QPainterPath path;
    // The arched outline is the same construction as arch(), so arched panes match arched doors.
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
    // Frame width scales with the pane. A 10 px wide window gets a 1.2 px trim pen; anything under
    // about 8.3 px wide is held at 1 px.
    p.setPen(QPen(trim, std::max(1.0, w.width() * 0.12)));
    QLinearGradient g(w.topLeft(), w.bottomRight());
    g.setColorAt(0, QColor(70, 86, 104));
    g.setColorAt(0.5, QColor(34, 40, 52));
    g.setColorAt(1, QColor(50, 60, 74));
    p.setBrush(g);
    // drawPath both fills the dark glass gradient and strokes the trim, so the frame is centred on
    // the outline.
    p.drawPath(path);
    p.setPen(QPen(shade(trim, 0.8), std::max(0.6, w.width() * 0.06)));
    // Vertical mullion starts 1 px below the top so its stroke does not poke above an arched head.
    p.drawLine(QPointF(w.center().x(), w.top() + 1), QPointF(w.center().x(), w.bottom()));
    p.drawLine(QPointF(w.left(), w.center().y()), QPointF(w.right(), w.center().y()));
    // sill
    p.fillRect(QRectF(w.left() - w.width() * 0.12, w.bottom(), w.width() * 1.24, std::max(1.0, w.height() * 0.08)),
               shade(trim, 0.9));
    p.restore();
    // chance() is drawn for every window. uni() is only drawn when it succeeds. Lit outcomes
    // therefore shift all later draws from c.rng.
    if (c.rng.chance(litChance)) {
        // Warmth varies per window between kWarm and at most halfway to the paler cream.
        const QColor warm = mix(kWarm, QColor(255, 240, 200), c.rng.uni() * 0.5);
        // Path, pen width and trim colour are copied into locals so the [=] closure holds its own
        // values. It stays valid even if it runs after this call returns.
        const QPainterPath lit = path;
        const double tw = std::max(0.6, w.width() * 0.06);
        // The mullion colour is passed through c.lit now, while c is available. The closure only
        // captures the result.
        const QColor tr = c.lit(shade(trim, 0.8));
        // The lit copy repaints the glass with a warm top-to-bottom gradient and redraws both
        // mullions over it. It adds a glow 1.6 times the window width.
        c.emit([=](QPainter &q) {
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

// Draws one building front in r, in this order: chimneys, roof, dormers, wall, courses, upper
// floors, ground storey, side shadow. Chimneys come before the roof polygon so the roof covers
// their bases. All window panes go through windowGlass, so their lighting follows c.L.litWindows.
void facade(Ctx &c, const QRectF &r, QColor wall, Roof roof, int floors, int cols, bool door, bool shop,
            QColor awning)
{
    QPainter &p = *c.p;
    Rng &rng = c.rng;
    p.save();
    // roof
    const QColor roofCol = shade(QColor(70, 66, 72), rng.range(0.8, 1.1));
    // rh is the roof rise unit, 22 % of wall height. A gable peaks at 1.3 rh and a mansard at rh.
    const double rh = r.height() * 0.22;
    QPolygonF roofPoly;
    switch (roof) {
    case Roof::Gable:
        // Gable eaves overhang the wall by 3 px on each side.
        roofPoly << QPointF(r.left() - 3, r.top()) << QPointF(r.center().x(), r.top() - rh * 1.3)
                 << QPointF(r.right() + 3, r.top());
        break;
    case Roof::Mansard:
        roofPoly << QPointF(r.left() - 2, r.top()) << QPointF(r.left() + r.width() * 0.1, r.top() - rh)
                 << QPointF(r.right() - r.width() * 0.1, r.top() - rh) << QPointF(r.right() + 2, r.top());
        break;
    // Stepped gable over seven equal slices of width s. Three 0.45 rh steps climb over the first
    // three slices. A slanted cap rises to 1.6 rh across the middle slice and drops back to 1.35
    // rh. A mirrored staircase then descends to the right corner. Example: width 70 gives s = 10,
    // so the cap spans x + 30 to x + 40.
    case Roof::Stepped: {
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
    // Flat leaves roofPoly empty, so the roof block below is skipped entirely.
    case Roof::Flat:
        break;
    }
    // chimneys
    if (roof != Roof::Stepped) {
        // Zero to two chimneys, except on stepped gables. Each is about 7 % of the width plus 2
        // px, with a darker cap 1 px wider on each side.
        const int nc = rng.irange(0, 2);
        for (int i = 0; i < nc; ++i) {
            const double cx = r.left() + r.width() * rng.range(0.15, 0.8);
            const double ch = rh * rng.range(0.9, 1.6);
            p.fillRect(QRectF(cx, r.top() - ch, r.width() * 0.07 + 2, ch), shade(wall, 0.7));
            p.fillRect(QRectF(cx - 1, r.top() - ch, r.width() * 0.07 + 4, 2.5), shade(wall, 0.5));
        }
    }
    // Stepped gables are filled with the wall colour, not the slate gradient, so they read as part
    // of the facade.
    if (!roofPoly.isEmpty()) {
        QLinearGradient g(QPointF(0, r.top() - rh), QPointF(0, r.top()));
        g.setColorAt(0, shade(roofCol, 1.15));
        g.setColorAt(1, shade(roofCol, 0.8));
        p.setBrush(roof == Roof::Stepped ? QBrush(wall) : QBrush(g));
        p.setPen(QPen(shade(roofCol, 0.5), 1));
        p.drawPolygon(roofPoly);
        if (roof == Roof::Mansard) {
            // Dormers sit at (i + 1)/(nd + 1) of the width. With cols = 4 that gives three dormers
            // at 1/4, 1/2 and 3/4. With one column a single dormer still appears.
            const int nd = std::max(1, cols - 1);
            for (int i = 0; i < nd; ++i) {
                const double dx = r.left() + r.width() * (i + 1) / (nd + 1);
                const double dw = r.width() / cols * 0.3;
                // Dormer panes are always arched and pale-framed, and use the same lit chance as
                // the floors below.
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
    // Courses start 4 px below the top and repeat every height/40 px, but never closer than 3 px.
    for (double y = r.top() + 4; y < r.bottom(); y += std::max(3.0, r.height() / 40))
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    // cornice and string courses
    const QColor trim = mix(wall, QColor(226, 218, 200), 0.55);
    p.fillRect(QRectF(r.left() - 2, r.top(), r.width() + 4, std::max(2.0, r.height() * 0.03)), trim);
    const int nfl = std::max(1, floors);
    // A door or shop reserves a ground storey 1.15 times a plain floor share. Example: height 120
    // with 3 floors gives groundH = 120/4 × 1.15 = 34.5, then fh = (120 − 34.5)/3 = 28.5. Without
    // either, groundH is 0 and floors split the full height.
    const double groundH = (door || shop) ? r.height() / (nfl + 1) * 1.15 : 0;
    const double fh = (r.height() - groundH) / nfl;
    for (int f = 0; f < nfl; ++f) {
        const double fy = r.top() + f * fh;
        // String courses go between floors, not above the top floor, where the cornice already
        // sits.
        if (f > 0)
            p.fillRect(QRectF(r.left(), fy, r.width(), std::max(1.0, fh * 0.04)), alpha(trim, 160));
        for (int k = 0; k < cols; ++k) {
            const double cw = r.width() / cols;
            const double ww = cw * 0.46, wh = fh * 0.58;
            // Windows are centred in equal columns at 46 % of column width and 58 % of floor
            // height. Only the top floor of buildings with more than two floors gets arched heads.
            windowGlass(c, QRectF(r.left() + cw * k + (cw - ww) / 2, fy + fh * 0.22, ww, wh), trim, f == 0 && nfl > 2,
                        c.L.litWindows);
        }
    }
    if (groundH > 0) {
        const double gy = r.bottom() - groundH;
        p.fillRect(QRectF(r.left(), gy, r.width(), std::max(1.5, groundH * 0.05)), trim);
        if (shop) {
            const QRectF sw(r.left() + r.width() * 0.06, gy + groundH * 0.3, r.width() * 0.56, groundH * 0.62);
            // Shop windows ignore litWindows: 90 % lit when c.dark() is true, otherwise 30 %.
            windowGlass(c, sw, QColor(60, 44, 32), false, c.dark() ? 0.9 : 0.3);
            // An invalid QColor, such as a default-constructed one, skips the awning.
            if (awning.isValid()) {
                QPolygonF aw;
                // The awning is a trapezoid that flares from 4 px past the window at its top edge
                // to 10 px past it at its lower edge.
                aw << QPointF(sw.left() - 4, gy + groundH * 0.1) << QPointF(sw.right() + 4, gy + groundH * 0.1)
                   << QPointF(sw.right() + 10, gy + groundH * 0.32) << QPointF(sw.left() - 10, gy + groundH * 0.32);
                p.setPen(Qt::NoPen);
                p.setBrush(awning);
                p.drawPolygon(aw);
                // Of seven equal slots, the even ones 0, 2, 4 and 6 get cream stripes, giving four
                // stripes over the awning colour.
                const int ns = 7;
                for (int i = 0; i < ns; i += 2) {
                    QPolygonF st;
                    const double t0 = double(i) / ns, t1 = double(i + 1) / ns;
                    // Maps a fraction t across the awning at height yy. It uses the narrow top
                    // span above the awning's midline and the wide bottom span below it, so each
                    // stripe follows the flare.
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
            // The shop door sits at 70 % of the width. A darker glazed panel covers its upper
            // part.
            const QRectF d(r.left() + r.width() * 0.7, gy + groundH * 0.25, r.width() * 0.2, groundH * 0.75);
            p.fillRect(d, QColor(58, 40, 30));
            p.fillRect(d.adjusted(d.width() * 0.2, d.height() * 0.1, -d.width() * 0.2, -d.height() * 0.55),
                       QColor(40, 50, 60));
        } else if (door) {
            // The door is 55 % of one column wide, centred on the facade.
            const double dw = r.width() / cols * 0.55;
            const QRectF d(r.center().x() - dw / 2, gy + groundH * 0.2, dw, groundH * 0.8);
            // Trim is drawn 2 px larger first, so it shows as a surround behind the dark door
            // leaf.
            arch(p, d.adjusted(-2, -2, 2, 0), trim);
            arch(p, d, QColor(64, 42, 30));
            p.setPen(QPen(QColor(40, 26, 18), 1));
            // The split between the leaves starts dw/2 below the top, where the arch's curve meets
            // its straight sides.
            p.drawLine(QPointF(d.center().x(), d.top() + dw / 2), QPointF(d.center().x(), d.bottom()));
            p.setBrush(QColor(210, 180, 90));
            p.setPen(Qt::NoPen);
            p.drawEllipse(QPointF(d.center().x() + dw * 0.15, d.center().y() + d.height() * 0.1), 1.2, 1.2);
            for (int k = 0; k < cols; ++k) {
                const double cw = r.width() / cols;
                const double x = r.left() + cw * k + cw * 0.27;
                // Each ground window's centre is the column centre. A column whose centre is less
                // than half a column from the door is skipped. With odd cols the middle window is
                // dropped. With even cols the two middle columns sit exactly half a column away,
                // on the strict-less-than boundary.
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
    p.fillRect(QRectF(r.right() - r.width() * 0.12, r.top(), r.width() * 0.12, r.height()), sg);
    p.restore();
}

// Packs facades from x0 rightward until x reaches x1; the last one may overrun x1. Building widths
// are 0.55 to 0.95 of the mean of hMin and hMax. Far rows go through FarSwap and are hazed by
// depth. Near rows are greyed by 0.6 × depth and may get doors.
void houseRow(Ctx &c, double x0, double x1, double base, double hMin, double hMax, double depth, bool farLayer)
{
    FarSwap fs(c, farLayer);
    double x = x0;
    const double unit = (hMin + hMax) / 2;
    while (x < x1) {
        const double w = unit * c.rng.range(0.55, 0.95);
        const double h = c.rng.range(hMin, hMax);
        QColor wall = wallColor(c.rng);
        if (farLayer)
            wall = mix(c.lit(wall), c.L.haze, depth);
        else
            wall = mix(wall, QColor(150, 156, 164), depth * 0.6);
        // Mansard appears twice among the five entries, so it is picked about twice as often as
        // each other roof kind.
        const Roof roofs[] = {Roof::Gable, Roof::Mansard, Roof::Stepped, Roof::Flat, Roof::Mansard};
        const Roof roof = roofs[c.rng.irange(0, 4)];
        // Example with hMin 60 and hMax 100, so unit = 80. A building 90 high gets int(90/24) = 3
        // floors. One 60 wide gets int(60/17.6) = 3 columns. The max() calls keep at least one
        // floor and two columns.
        const int floors = std::max(1, int(h / (unit * 0.3)));
        const int cols = std::max(2, int(w / (unit * 0.22)));
        // litWindows is saved and dimmed by 0.6 only around far facades. It is restored right
        // after, because facade reads it through windowGlass.
        const double lw = c.L.litWindows;
        if (farLayer)
            c.L.litWindows *= 0.6;
        // Far rows never get doors. The && short-circuit also skips the chance draw for them.
        facade(c, QRectF(x, base - h, w, h), wall, roof, floors, cols, !farLayer && c.rng.chance(0.7), false);
        c.L.litWindows = lw;
        // 30 % of the time a gap of 1 px up to 10 % of unit separates neighbouring buildings.
        x += w + (c.rng.chance(0.3) ? c.rng.range(1, unit * 0.1) : 0);
    }
}

// Draws a city silhouette straight onto c.far, whatever c.p is, from x = −10 until past W + 10.
// Building widths scale with hMax/60. One uni() draw picks the roof shape. Lit windows are
// collected as points and handed to c.emit as small warm rectangles.
void skyline(Ctx &c, double base, double hMin, double hMax, double depth, bool spires)
{
    QPainter &p = *c.far;
    const QColor col = mix(c.lit(QColor(54, 56, 66)), c.L.haze, depth);
    QPainterPath path;
    path.moveTo(-10, base + 2);
    double x = -10;
    std::vector<QPointF> lights;
    while (x < c.W + 10) {
        // Example: hMax = 90 scales the 12–34 px base widths by 1.5, giving 18–51 px.
        const double w = c.rng.range(12, 34) * (hMax / 60);
        const double h = c.rng.range(hMin, hMax);
        path.lineTo(x, base - h);
        const double r = c.rng.uni();
        // With spires: r < 0.12 gives a needle 0.9 × hMax tall and r < 0.2 a dome. Otherwise r <
        // 0.5 gives a pitched peak, r < 0.7 a thin chimney notch, and the rest a flat top. Without
        // spires the first two cases fall through to the peak.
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
        // Candidate windows are w × h/300 per building. Example: 20 × 45 gives 3 candidates, each
        // lit with chance litWindows × 0.5.
        for (int i = 0; i < int(w * h / 300); ++i)
            if (c.rng.chance(c.L.litWindows * 0.5))
                lights.push_back(QPointF(x + c.rng.range(2, w - 2), base - c.rng.range(3, h - 3)));
        x += w;
    }
    // The outline closes at the last building's right edge, which lies beyond W + 10.
    path.lineTo(x, base + 2);
    path.closeSubpath();
    p.save();
    p.fillPath(path, col);
    p.restore();
    if (!lights.empty()) {
        // Light colour is warm but pulled halfway as far toward haze as the silhouette, so distant
        // lights fade less than the buildings.
        const QColor lc = mix(kWarm, c.L.haze, depth * 0.5);
        c.emit([=](QPainter &q) {
            q.setPen(Qt::NoPen);
            q.setBrush(alpha(lc, 200));
            for (auto &pt : lights)
                q.drawRect(QRectF(pt, QSizeF(1.6, 2.0)));
        });
    }
}

// Cobbles grow from 2 px rows at the top of r to 11 px at the bottom to fake perspective. Each
// stone is 1.7 times its row height wide, with a random tint. Each row starts at a random offset.
void cobbles(Ctx &c, const QRectF &r, QColor base)
{
    QPainter &p = *c.p;
    p.save();
    p.setClipRect(r);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, shade(base, 0.8));
    g.setColorAt(1, base);
    p.fillRect(r, g);
    p.setPen(Qt::NoPen);
    double y = r.top();
    double rowH = 2.0;
    while (y < r.bottom()) {
        // max(1, height) avoids dividing by zero for a flat rect. t runs from 0 at the top to just
        // under 1 at the bottom.
        const double t = (y - r.top()) / std::max(1.0, r.height());
        // Example at mid-height, t = 0.5: rowH = 6.5 and sw = 11.05.
        rowH = 2 + t * 9;
        const double sw = rowH * 1.7;
        for (double x = r.left() - c.rng.range(0, sw); x < r.right(); x += sw) {
            p.setBrush(shade(base, c.rng.range(0.8, 1.15)));
            p.drawRoundedRect(QRectF(x + 0.5, y + 0.5, sw - 1.2, rowH - 1.0), rowH * 0.3, rowH * 0.3);
        }
        y += rowH;
    }
    // Rain and Night both add a cool sheen that fades downward, suggesting wet stone.
    if (c.L.tod == Tod::Rain || c.L.tod == Tod::Night) {
        // wet sheen
        QLinearGradient s(r.topLeft(), r.bottomLeft());
        s.setColorAt(0, QColor(180, 190, 210, 50));
        s.setColorAt(1, QColor(180, 190, 210, 0));
        p.fillRect(r, s);
    }
    p.restore();
}

// Fills r with water darkening downward and area/260 short ripple strokes. At Dusk or Morning,
// when reflections are requested, it emits a shimmering column of sun-coloured strokes.
void water(Ctx &c, const QRectF &r, bool reflections)
{
    QPainter &p = *c.p;
    p.save();
    p.setClipRect(r);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(96, 122, 140));
    g.setColorAt(1, QColor(30, 48, 66));
    p.fillRect(r, g);
    for (int i = 0; i < int(r.width() * r.height() / 260); ++i) {
        const double t = c.rng.uni();
        // Squaring t crowds ripples toward the top, the distant water, while length and pen width
        // grow with t toward the viewer.
        const double y = r.top() + t * t * r.height();
        const double x = r.left() + c.rng.uni() * r.width();
        // Example: t = 1 gives a base length of 30 px, scaled 0.5–1.5 to 15–45 px.
        const double len = (4 + 26 * t) * c.rng.range(0.5, 1.5);
        p.setPen(QPen(c.rng.chance(0.5) ? QColor(170, 196, 210, 90) : QColor(16, 28, 40, 90), 0.6 + t));
        p.drawLine(QPointF(x, y), QPointF(x + len, y));
    }
    p.restore();
    if (reflections && (c.L.tod == Tod::Dusk || c.L.tod == Tod::Morning)) {
        const QColor sc = c.L.sun;
        const double sx = r.left() + r.width() * c.rng.range(0.55, 0.8);
        // The closure gets its own Rng seeded from one c.rng.next() draw. Its 40 streaks then cost
        // c.rng only one value, and the mutable lambda can advance rr.
        Rng rr(c.rng.next());
        c.emit([=](QPainter &q) mutable {
            q.setClipRect(r);
            for (int i = 0; i < 40; ++i) {
                const double t = rr.uni();
                const double y = r.top() + t * r.height();
                const double w = (8 + t * 60) * rr.range(0.4, 1.0);
                // Streak alpha falls from 160 at the far edge to int(160 × 0.4) = 64 at the near
                // edge. Width and sideways scatter grow with t.
                q.setPen(QPen(alpha(sc, int(160 * (1 - t * 0.6))), 1 + t * 1.5));
                q.drawLine(QPointF(sx - w / 2 + rr.range(-10, 10) * (1 + t * 3), y),
                           QPointF(sx + w / 2 + rr.range(-10, 10) * (1 + t * 3), y));
            }
        });
    }
}

void lampPost(Ctx &c, QPointF b, double h)
{
    QPainter &p = *c.p;
    // Post thickness is 3.5 % of the height, at least 1.2 px. Base, crossbar and cap all scale
    // from it.
    const double w = std::max(1.2, h * 0.035);
    const QColor iron(30, 32, 36);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(iron);
    QPolygonF base;
    base << b + QPointF(-w * 2.2, 0) << b + QPointF(w * 2.2, 0) << b + QPointF(w * 1.2, -h * 0.12)
         << b + QPointF(-w * 1.2, -h * 0.12);
    p.drawPolygon(base);
    p.drawRect(QRectF(b.x() - w / 2, b.y() - h * 0.86, w, h * 0.86));
    p.drawRect(QRectF(b.x() - w * 2, b.y() - h * 0.8, w * 4, w * 0.8));
    // The glass box sits near the top, 0.98 h to 0.85 h above the base. A pyramid cap 0.06 h tall
    // sits above it.
    const QRectF glass(b.x() - h * 0.06, b.y() - h * 0.98, h * 0.12, h * 0.13);
    QPolygonF cap;
    cap << QPointF(glass.left() - w, glass.top()) << QPointF(glass.right() + w, glass.top())
        << QPointF(b.x(), glass.top() - h * 0.06);
    p.drawPolygon(cap);
    p.setBrush(c.L.lamps ? QColor(240, 200, 120) : QColor(170, 180, 186));
    QPolygonF gl;
    // The pane tapers toward its bottom by 0.8 w on each side.
    gl << glass.topLeft() << glass.topRight() << QPointF(glass.right() - w * 0.8, glass.bottom())
       << QPointF(glass.left() + w * 0.8, glass.bottom());
    p.drawPolygon(gl);
    p.setBrush(iron);
    p.drawRect(QRectF(glass.left() + w * 0.5, glass.bottom(), glass.width() - w, w * 0.8));
    p.restore();
    // With lamps on, the pane is repainted warm and given two glows. A third glow is squashed
    // vertically to 22 % around the base, so it reads as a pool of light on the ground.
    if (c.L.lamps) {
        c.emit([=](QPainter &q) {
            q.setPen(Qt::NoPen);
            q.setBrush(QColor(255, 226, 150));
            q.drawPolygon(gl);
            glowAt(q, glass.center(), h * 0.45, QColor(255, 200, 110, 150));
            glowAt(q, glass.center(), h * 0.12, QColor(255, 240, 200, 200));
            q.save();
            // Translating to b before scaling makes the flattening centred on the base rather than
            // the origin.
            q.translate(b);
            q.scale(1.0, 0.22);
            glowAt(q, QPointF(0, 0), h * 0.5, QColor(255, 190, 100, 90));
            q.restore();
        });
    }
}

// Lantern of size s centred at at. Hanging adds a chain from 0.9 s to 0.5 s above. When c.dark()
// is true the body is tinted warm and a bright pane with a 3.5 s glow is emitted.
void lantern(Ctx &c, QPointF at, double s, bool hanging)
{
    QPainter &p = *c.p;
    p.save();
    p.setPen(QPen(QColor(30, 28, 26), std::max(0.8, s * 0.08)));
    if (hanging)
        p.drawLine(at + QPointF(0, -s * 0.9), at + QPointF(0, -s * 0.5));
    const QRectF body(at.x() - s * 0.3, at.y() - s * 0.5, s * 0.6, s * 0.8);
    p.setBrush(c.dark() ? QColor(240, 190, 100) : QColor(190, 180, 150));
    p.drawRect(body);
    p.setBrush(QColor(30, 28, 26));
    QPolygonF cap;
    cap << QPointF(body.left() - s * 0.08, body.top()) << QPointF(body.right() + s * 0.08, body.top())
        << QPointF(at.x(), body.top() - s * 0.25);
    p.drawPolygon(cap);
    p.drawRect(QRectF(body.left() - s * 0.05, body.bottom(), body.width() + s * 0.1, s * 0.08));
    p.restore();
    if (c.dark()) {
        c.emit([=](QPainter &q) {
            q.fillRect(body.adjusted(s * 0.06, s * 0.06, -s * 0.06, -s * 0.06), QColor(255, 222, 140));
            glowAt(q, body.center(), s * 3.5, QColor(255, 190, 100, 140));
        });
    }
}

// Draws in local coordinates: origin at the waterline point wl, mirrored when facing left. Layers
// go back to front: masts, rigging and yards, then superstructure, then hull. Portholes are placed
// in scene coordinates after restore, so the emitted lights need no transform.
void ship(Ctx &c, QPointF wl, double len, QColor hull, bool steamer, bool right, bool sails)
{
    QPainter &p = *c.p;
    p.save();
    p.translate(wl);
    if (!right)
        p.scale(-1, 1);
    // dh, the freeboard, is 13 % of the length. Masts, deck and hull curves are all offsets from
    // it.
    const double L = len, dh = L * 0.13;
    // masts and rigging behind
    const int masts = steamer ? 1 : 3;
    const QColor wood(70, 50, 36);
    std::vector<double> mx;
    for (int i = 0; i < masts; ++i)
        mx.push_back(steamer ? -L * 0.2 : (-L * 0.28 + i * L * 0.26));
    p.setPen(QPen(wood, std::max(1.0, L * 0.012)));
    for (double x : mx) {
        const double mh = steamer ? L * 0.42 : L * 0.62;
        p.drawLine(QPointF(x, -dh), QPointF(x, -dh - mh));
        // Rigging runs from each masthead to near bow and stern in a thin translucent pen. The
        // wood pen is reset after, because the next mast and the yards use it.
        p.setPen(QPen(alpha(QColor(30, 26, 22), 180), std::max(0.5, L * 0.003)));
        p.drawLine(QPointF(x, -dh - mh), QPointF(-L * 0.48, -dh));
        p.drawLine(QPointF(x, -dh - mh), QPointF(L * 0.5, -dh * 0.9));
        p.setPen(QPen(wood, std::max(1.0, L * 0.012)));
        if (!steamer) {
            for (int k = 0; k < 3; ++k) {
                // Yards sit at 35 %, 59 % and 83 % of mast height, with half-widths 0.13 L, 0.10 L
                // and 0.07 L, narrowing upward.
                const double y = -dh - mh * (0.35 + k * 0.24);
                const double yw = L * (0.13 - k * 0.03);
                p.drawLine(QPointF(x - yw, y), QPointF(x + yw, y));
                if (sails) {
                    QPainterPath sp;
                    sp.moveTo(x - yw, y);
                    sp.lineTo(x + yw, y);
                    // Set sails belly out below each yard through two quadratic curves, dropping
                    // 0.2 of mast height.
                    sp.quadTo(QPointF(x + yw * 1.1, y + mh * 0.12), QPointF(x + yw * 0.95, y + mh * 0.2));
                    sp.lineTo(x - yw * 0.95, y + mh * 0.2);
                    sp.quadTo(QPointF(x - yw * 0.8, y + mh * 0.1), QPointF(x - yw, y));
                    QLinearGradient sg(QPointF(x - yw, 0), QPointF(x + yw, 0));
                    sg.setColorAt(0, QColor(214, 204, 180));
                    sg.setColorAt(1, QColor(170, 160, 140));
                    p.fillPath(sp, sg);
                } else {
                    p.save();
                    p.setPen(QPen(QColor(200, 190, 170), std::max(1.0, L * 0.012)));
                    p.drawLine(QPointF(x - yw * 0.9, y + 1.5), QPointF(x + yw * 0.9, y + 1.5));
                    p.restore();
                }
            }
        }
    }
    if (steamer) {
        // funnel
        const QRectF f(L * 0.02, -dh - L * 0.26, L * 0.09, L * 0.2);
        p.fillRect(f, QColor(40, 36, 36));
        // The funnel's red band starts 15 % down and covers 18 % of its height.
        p.fillRect(QRectF(f.left(), f.top() + f.height() * 0.15, f.width(), f.height() * 0.18), QColor(170, 40, 36));
        // superstructure
        p.fillRect(QRectF(-L * 0.12, -dh - L * 0.08, L * 0.36, L * 0.08), QColor(222, 214, 196));
        for (int i = 0; i < 6; ++i)
            p.fillRect(QRectF(-L * 0.1 + i * L * 0.055, -dh - L * 0.06, L * 0.025, L * 0.025), QColor(40, 50, 60));
    } else {
        // Sailing ships get a low stern cabin in a lighter hull tone instead of a superstructure.
        p.fillRect(QRectF(-L * 0.42, -dh - L * 0.06, L * 0.16, L * 0.06), shade(hull, 1.2));
    }
    // hull
    QPainterPath h;
    // The hull outline runs from a raised stern along the deck to a raised bow at 0.54 L. It
    // curves down to a keel 0.35 dh below the waterline and back up to the stern.
    h.moveTo(-L * 0.5, -dh * 1.15);
    h.lineTo(L * 0.38, -dh);
    h.quadTo(QPointF(L * 0.5, -dh * 1.05), QPointF(L * 0.54, -dh * 1.25));
    h.quadTo(QPointF(L * 0.44, dh * 0.2), QPointF(L * 0.3, dh * 0.35));
    h.lineTo(-L * 0.44, dh * 0.35);
    h.quadTo(QPointF(-L * 0.5, 0), QPointF(-L * 0.5, -dh * 1.15));
    QLinearGradient hg(QPointF(0, -dh), QPointF(0, dh * 0.4));
    hg.setColorAt(0, shade(hull, 1.15));
    hg.setColorAt(1, shade(hull, 0.6));
    p.fillPath(h, hg);
    p.setPen(QPen(QColor(200, 170, 90), std::max(0.8, L * 0.006)));
    p.drawLine(QPointF(-L * 0.49, -dh * 0.8), QPointF(L * 0.42, -dh * 0.75));
    // Ends the translated and mirrored transform. Everything after this uses scene coordinates.
    p.restore();
    // portholes
    std::vector<QPointF> ports;
    for (int i = 0; i < 7; ++i) {
        const double x = -L * 0.36 + i * L * 0.11;
        // Portholes are spaced 0.11 L apart, seven in all. x is negated by hand when facing left,
        // since the transform is gone.
        ports.push_back(wl + QPointF(right ? x : -x, -dh * 0.45));
    }
    const double pr = std::max(0.8, L * 0.011);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 34, 40));
    for (auto &pt : ports)
        p.drawEllipse(pt, pr, pr);
    p.restore();
    if (c.dark()) {
        // A separate Rng seeded from one c.rng value decides which portholes are lit (60 % each),
        // so c.rng advances by one draw however many portholes there are.
        Rng rr(c.rng.next());
        std::vector<QPointF> litp;
        for (auto &pt : ports)
            if (rr.chance(0.6))
                litp.push_back(pt);
        c.emit([=](QPainter &q) {
            q.setPen(Qt::NoPen);
            for (auto &pt : litp) {
                q.setBrush(QColor(255, 214, 130));
                q.drawEllipse(pt, pr, pr);
                glowAt(q, pt, pr * 5, QColor(255, 190, 100, 90));
            }
        });
    }
    // Steam starts at the funnel centre: 0.02 L + 0.045 L = 0.065 L from wl, mirrored with
    // direction, just above the funnel top.
    if (steamer)
        steam(c, wl + QPointF((right ? 1 : -1) * L * 0.065, -dh - L * 0.28), L * 0.06, 5);
}

// A shallow boat hull from two quadratic curves, with a lighter gunwale line along its top. It
// draws on *c.p without save/restore, so its pen remains set afterwards.
void rowboat(Ctx &c, QPointF wl, double len, QColor hull)
{
    QPainter &p = *c.p;
    QPainterPath h;
    h.moveTo(wl + QPointF(-len / 2, -len * 0.12));
    h.quadTo(wl + QPointF(-len * 0.3, len * 0.1), wl + QPointF(0, len * 0.08));
    h.quadTo(wl + QPointF(len * 0.3, len * 0.1), wl + QPointF(len / 2, -len * 0.14));
    h.lineTo(wl + QPointF(-len / 2, -len * 0.12));
    p.fillPath(h, hull);
    p.setPen(QPen(shade(hull, 1.4), std::max(0.8, len * 0.02)));
    p.drawLine(wl + QPointF(-len / 2, -len * 0.12), wl + QPointF(len / 2, -len * 0.14));
}

// Timber pier between x0 and x1 whose deck face starts at y. Piles every 26 px hang 2.2 × depth
// below it. The deck top rises 0.2 × depth above y. Face boards every 9 px and bollards every 90
// px are drawn over it.
void pier(Ctx &c, double x0, double x1, double y, double depth)
{
    QPainter &p = *c.p;
    const QColor wood(104, 78, 56);
    p.save();
    // Piles are drawn first so the deck face covers their tops.
    for (double x = x0 + 6; x < x1; x += 26)
        p.fillRect(QRectF(x, y, 5, depth * 2.2), shade(wood, 0.55));
    QPolygonF deck;
    deck << QPointF(x0, y) << QPointF(x1, y) << QPointF(x1, y - depth * 0.2) << QPointF(x0, y - depth * 0.2);
    QLinearGradient g(QPointF(0, y - depth * 0.2), QPointF(0, y));
    g.setColorAt(0, shade(wood, 1.2));
    g.setColorAt(1, wood);
    p.setBrush(g);
    p.setPen(Qt::NoPen);
    p.drawPolygon(deck);
    p.fillRect(QRectF(x0, y, x1 - x0, depth * 0.35), shade(wood, 0.7));
    p.setPen(QPen(shade(wood, 0.6), 0.6));
    for (double x = x0; x < x1; x += 9)
        p.drawLine(QPointF(x, y), QPointF(x, y + depth * 0.35));
    // bollards
    for (double x = x0 + 20; x < x1 - 10; x += 90) {
        p.setBrush(QColor(40, 38, 38));
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(x, y - depth * 0.2 - 6, 6, 7), 2, 2);
    }
    p.restore();
}

// hour is decimal on a 12-hour dial. Its fractional part is the minute hand's fraction of a turn.
// Example: 10.15 puts the hour hand at 10.15/12 of a turn, about 304.5°, and the minute hand at
// 0.15 of a turn, 54°, which is nine past.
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
        // (sin a, −cos a) measures angles clockwise from twelve o'clock in Qt's y-down
        // coordinates.
        const QPointF d(std::sin(a), -std::cos(a));
        // Every third tick, at 12, 3, 6 and 9, reaches 0.95 r; the others stop at 0.86 r.
        p.drawLine(ctr + d * r * 0.72, ctr + d * r * (i % 3 == 0 ? 0.95 : 0.86));
    }
    const double ha = hour / 12 * 2 * M_PI, ma = (hour - std::floor(hour)) * 2 * M_PI;
    p.setPen(QPen(hands, std::max(0.8, r * 0.1), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(ctr, ctr + QPointF(std::sin(ha), -std::cos(ha)) * r * 0.5);
    p.setPen(QPen(hands, std::max(0.6, r * 0.06), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(ctr, ctr + QPointF(std::sin(ma), -std::cos(ma)) * r * 0.8);
    p.restore();
}

// Tower of height h standing on b, width 0.2 h. From the bottom: plinth to 0.1 h, shaft to 0.62 h,
// clock stage from 0.61 h to 0.8 h, belfry to 0.9 h, then a slate spire to h. A finial rises 4 %
// more. Far towers use FarSwap and haze both stone and slate.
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
    // The plinth is 1.24 times the shaft width, the same width as the clock stage.
    p.fillRect(QRectF(b.x() - w * 0.62, b.y() - h * 0.1, w * 1.24, h * 0.1), shade(stone, 0.85));
    p.fillRect(shaft, g);
    p.setPen(QPen(alpha(shade(stone, 0.6), 120), 0.6));
    for (double y = shaft.top(); y < shaft.bottom(); y += std::max(2.0, h * 0.025))
        p.drawLine(QPointF(shaft.left(), y), QPointF(shaft.right(), y));
    // slit windows
    for (int i = 0; i < 3; ++i) {
        // Three slit windows at 0.2 h, 0.33 h and 0.46 h above the base.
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
    // A dark scene tints the dial warm. It is also repainted through c.emit with a glow three
    // times its radius.
    const bool litFace = c.dark();
    // The time is fixed at 10.15 for both the base dial and the emitted lit dial, so the two line
    // up.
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
        c.emit([=](QPainter &q) {
            clockFace(q, cc, cr, QColor(255, 232, 170), QColor(40, 30, 20), 10.15);
            glowAt(q, cc, cr * 3, QColor(255, 210, 130, 110));
        });
    }
}

// Castle of width w centred on b. Back to front: curtain wall, central keep with pointed roof and
// flag, outer and inner cone towers. Then the gate and portcullis. Both lambdas capture p by
// reference, so they draw on the painter FarSwap picked.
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
    // Splits the top edge into nine slots and raises merlons on the even ones, giving five. They
    // are 0.8 slot tall and extend 1 px down to overlap the edge.
    auto crenel = [&](const QRectF &r, QColor col) {
        const double m = r.width() / 9;
        for (int i = 0; i < 9; i += 2)
            p.fillRect(QRectF(r.left() + i * m, r.top() - m * 0.8, m, m * 0.8 + 1), col);
    };
    // A tower tw wide and th tall on the castle's base line. A cone roof 1.3 × tw tall with a
    // flag, or a crenellated top. Three arched windows lit at 1.2 times litWindows.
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
            // flag() is called with farLayer false, so its FarSwap keeps the current painter, the
            // far one when this castle is far.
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
    // Same rectangle the tower lambda just filled for the keep, rebuilt here to place its pointed
    // roof.
    const QRectF keep(b.x() - w * 0.17, b.y() - w * 0.62, w * 0.34, w * 0.62);
    QPolygonF kr;
    kr << QPointF(keep.left() + w * 0.03, keep.top() - w * 0.02) << QPointF(keep.right() - w * 0.03, keep.top() - w * 0.02)
       << QPointF(b.x(), keep.top() - w * 0.22);
    p.setBrush(slate);
    p.setPen(Qt::NoPen);
    p.drawPolygon(kr);
    flag(c, QPointF(b.x(), keep.top() - w * 0.22), w * 0.18, QColor(40, 60, 150), false);
    // Outer towers at ±0.44 w are taller than the inner ones at ±0.26 w. Their extents do not
    // overlap the keep or each other.
    tower(b.x() - w * 0.44, w * 0.13, w * 0.5, true);
    tower(b.x() + w * 0.44, w * 0.13, w * 0.5, true);
    tower(b.x() - w * 0.26, w * 0.1, w * 0.4, true);
    tower(b.x() + w * 0.26, w * 0.1, w * 0.4, true);
    // gate
    arch(p, QRectF(b.x() - w * 0.06, b.y() - w * 0.16, w * 0.12, w * 0.16), QColor(30, 24, 22));
    p.setPen(QPen(QColor(70, 66, 60), std::max(0.6, w * 0.004)));
    // Four portcullis bars spaced 0.024 w across the 0.12 w gate, stopping short of the arch's
    // crown.
    for (int i = 1; i < 5; ++i)
        p.drawLine(QPointF(b.x() - w * 0.06 + i * w * 0.024, b.y() - w * 0.13), QPointF(b.x() - w * 0.06 + i * w * 0.024, b.y()));
    p.restore();
}

// Church on the current painter: a nave 0.72 w wide starting at b.x − w/2, and a steeple 0.26 w
// wide against the nave's right side. The whole building spans b.x − 0.5 w to b.x + 0.48 w.
void church(Ctx &c, QPointF b, double w, QColor stone)
{
    QPainter &p = *c.p;
    p.save();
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
    // Eight spokes at 45° steps, drawn with the stone pen also used for the rim.
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        p.drawLine(rc, rc + QPointF(std::cos(a), std::sin(a)) * rr);
    }
    // In the dark, the rose window is repainted with a warm-to-blue radial gradient and glow
    // through c.emit.
    if (c.dark())
        c.emit([=](QPainter &q) {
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
    p.setPen(QPen(QColor(200, 170, 80), 2));
    const QPointF top(st.center().x(), st.top() - w * 0.6);
    p.drawLine(top, top + QPointF(0, -w * 0.1));
    p.drawLine(top + QPointF(-w * 0.03, -w * 0.07), top + QPointF(w * 0.03, -w * 0.07));
    p.restore();
}

// Tapered trunk over the lower half, with a crown of nine shaded circles around 0.62 h. Each
// circle costs three rng draws, 27 per tree. Far trees use FarSwap and haze both leaves and bark.
void tree(Ctx &c, QPointF b, double h, QColor leaves, bool farLayer)
{
    FarSwap fs(c, farLayer);
    QPainter &p = *c.p;
    if (farLayer)
        leaves = mix(c.lit(leaves), c.L.haze, 0.4);
    const QColor bark = farLayer ? mix(c.lit(QColor(60, 44, 34)), c.L.haze, 0.4) : QColor(60, 44, 34);
    p.save();
    QPolygonF trunk;
    trunk << b + QPointF(-h * 0.05, 0) << b + QPointF(h * 0.05, 0) << b + QPointF(h * 0.025, -h * 0.5)
          << b + QPointF(-h * 0.025, -h * 0.5);
    p.setBrush(bark);
    p.setPen(Qt::NoPen);
    p.drawPolygon(trunk);
    const QPointF cc = b + QPointF(0, -h * 0.62);
    for (int i = 0; i < 9; ++i) {
        // Crown blobs scatter up to 0.26 h sideways, 0.28 h up and 0.18 h down from the crown
        // centre, with radii 0.14 to 0.22 h.
        const QPointF q = cc + QPointF(c.rng.range(-h * 0.26, h * 0.26), c.rng.range(-h * 0.28, h * 0.18));
        const double r = h * c.rng.range(0.14, 0.22);
        // The gradient centre is offset up and left, so every blob looks lit from the upper left.
        QRadialGradient g(q + QPointF(-r * 0.3, -r * 0.4), r * 1.3);
        g.setColorAt(0, shade(leaves, 1.25));
        g.setColorAt(1, shade(leaves, 0.7));
        p.setBrush(g);
        p.drawEllipse(q, r, r);
    }
    p.restore();
}

void bush(Ctx &c, QPointF b, double w, QColor leaves)
{
    QPainter &p = *c.p;
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 6; ++i) {
        // All six blobs sit above the base, raised 0.1–0.3 w, so the bush rests on b.
        const QPointF q = b + QPointF(c.rng.range(-w * 0.4, w * 0.4), -c.rng.range(w * 0.1, w * 0.3));
        const double r = w * c.rng.range(0.15, 0.28);
        QRadialGradient g(q + QPointF(-r * 0.3, -r * 0.4), r * 1.3);
        g.setColorAt(0, shade(leaves, 1.2));
        g.setColorAt(1, shade(leaves, 0.7));
        p.setBrush(g);
        p.drawEllipse(q, r, r);
    }
    p.restore();
}

// Pseudo-3D crate: r is the front face. The top and right side are offset by 18 % of the width and
// rise 0.7 of that. Planks fill the front, then a frame and a diagonal brace go over them.
void crate(Ctx &c, const QRectF &r, QColor wood)
{
    QPainter &p = *c.p;
    p.save();
    const double d = r.width() * 0.18;
    QPolygonF top;
    top << r.topLeft() << r.topRight() << r.topRight() + QPointF(d, -d * 0.7) << r.topLeft() + QPointF(d, -d * 0.7);
    QPolygonF side;
    side << r.topRight() << r.topRight() + QPointF(d, -d * 0.7) << r.bottomRight() + QPointF(d, -d * 0.7)
         << r.bottomRight();
    p.setPen(QPen(shade(wood, 0.45), 0.8));
    p.setBrush(shade(wood, 1.2));
    p.drawPolygon(top);
    p.setBrush(shade(wood, 0.7));
    p.drawPolygon(side);
    // Plank width is a quarter of the crate, never below 3 px.
    planksV(p, r, wood, c.rng, std::max(3.0, r.width() / 4));
    p.setPen(QPen(shade(wood, 0.5), std::max(1.0, r.width() * 0.06)));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(1, 1, -1, -1));
    p.drawLine(r.topLeft() + QPointF(2, 2), r.bottomRight() - QPointF(2, 2));
    p.restore();
}

void barrel(Ctx &c, QPointF b, double h, QColor wood)
{
    QPainter &p = *c.p;
    p.save();
    // Barrel width is 0.7 h. Quadratic controls at 0.56 w against 0.42 w at the ends give the
    // bulge.
    const double w = h * 0.7;
    QPainterPath path;
    path.moveTo(b + QPointF(-w * 0.42, 0));
    path.quadTo(b + QPointF(-w * 0.56, -h / 2), b + QPointF(-w * 0.42, -h));
    path.lineTo(b + QPointF(w * 0.42, -h));
    path.quadTo(b + QPointF(w * 0.56, -h / 2), b + QPointF(w * 0.42, 0));
    path.closeSubpath();
    QLinearGradient g(b + QPointF(-w / 2, 0), b + QPointF(w / 2, 0));
    g.setColorAt(0, shade(wood, 0.7));
    g.setColorAt(0.4, shade(wood, 1.15));
    g.setColorAt(1, shade(wood, 0.55));
    p.fillPath(path, g);
    p.setPen(QPen(QColor(50, 50, 54), std::max(1.0, h * 0.05)));
    for (double t : {0.15, 0.85}) {
        // Hoops at 15 % and 85 % of the height widen slightly with sin(t·π), following the bulge.
        const double ww = w * (0.46 + 0.08 * std::sin(t * M_PI));
        p.drawLine(b + QPointF(-ww, -h * t), b + QPointF(ww, -h * t));
    }
    p.setBrush(shade(wood, 0.8));
    // The lid ellipse is drawn with the hoop pen still set, so it is outlined in iron colour.
    p.drawEllipse(QPointF(b.x(), b.y() - h), w * 0.42, h * 0.06);
    p.restore();
}

// Carriage in local coordinates with origin at ground point g, mirrored when facing left. run
// turns the wheel spokes and swings the horse's legs, so stepping it animates motion. The lantern
// is placed after restore in scene coordinates, with the mirror applied by hand.
void carriage(Ctx &c, QPointF g, double w, QColor body, bool right, bool horse, double run)
{
    QPainter &p = *c.p;
    p.save();
    p.translate(g);
    if (!right)
        p.scale(-1, 1);
    const double wr = w * 0.17;
    // Six lines through the hub at 30° steps give twelve spoke ends. Adding run rotates them all.
    auto wheel = [&](QPointF ctr, double r) {
        p.setPen(QPen(QColor(40, 30, 24), std::max(1.0, r * 0.14)));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(ctr, r, r);
        p.setPen(QPen(QColor(60, 46, 36), std::max(0.6, r * 0.06)));
        for (int i = 0; i < 6; ++i) {
            const double a = i * M_PI / 6 + run;
            p.drawLine(ctr + QPointF(std::cos(a), std::sin(a)) * r, ctr - QPointF(std::cos(a), std::sin(a)) * r);
        }
    };
    // body
    QPainterPath b;
    b.addRoundedRect(QRectF(-w * 0.5, -w * 0.62, w * 0.6, w * 0.42), w * 0.06, w * 0.06);
    QLinearGradient bg(QPointF(0, -w * 0.62), QPointF(0, -w * 0.2));
    bg.setColorAt(0, shade(body, 1.25));
    bg.setColorAt(1, shade(body, 0.7));
    p.fillPath(b, bg);
    p.fillRect(QRectF(-w * 0.52, -w * 0.66, w * 0.64, w * 0.05), shade(body, 0.5));
    p.fillRect(QRectF(-w * 0.36, -w * 0.56, w * 0.18, w * 0.14), QColor(50, 56, 66));
    p.setPen(QPen(QColor(200, 170, 90), std::max(0.6, w * 0.008)));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(-w * 0.47, -w * 0.58, w * 0.54, w * 0.35));
    // driver's box
    p.fillRect(QRectF(w * 0.08, -w * 0.45, w * 0.14, w * 0.05), shade(body, 0.6));
    // Rear wheel radius is 0.17 w, centred one radius up so it touches the ground. The front wheel
    // is 0.8 of that.
    wheel(QPointF(-w * 0.38, -wr), wr);
    wheel(QPointF(w * 0.02, -wr * 0.8), wr * 0.8);
    if (horse) {
        const QColor hc(70, 50, 40);
        const double hx = w * 0.55, hy = -w * 0.33;
        p.setPen(QPen(QColor(40, 30, 24), std::max(0.8, w * 0.01)));
        p.drawLine(QPointF(w * 0.18, -w * 0.3), QPointF(hx - w * 0.1, hy));
        p.setPen(QPen(hc, std::max(1.2, w * 0.035), Qt::SolidLine, Qt::RoundCap));
        // Front and back leg pairs use sin and cos of 3·run, and each pair swings in opposite
        // phase, giving a walking gait. All hooves end on y = 0.
        const double s1 = std::sin(run * 3) * 0.5, s2 = std::cos(run * 3) * 0.5;
        for (auto [x, a] : {std::pair{hx - w * 0.12, s1}, {hx - w * 0.08, -s1}, {hx + w * 0.1, s2}, {hx + w * 0.14, -s2}})
            p.drawLine(QPointF(x, hy + w * 0.05), QPointF(x + std::sin(a) * w * 0.12, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(hc);
        p.drawEllipse(QPointF(hx, hy), w * 0.17, w * 0.08);
        QPainterPath neck;
        neck.moveTo(hx + w * 0.1, hy - w * 0.04);
        neck.lineTo(hx + w * 0.22, hy - w * 0.2);
        neck.lineTo(hx + w * 0.3, hy - w * 0.12);
        neck.lineTo(hx + w * 0.17, hy + w * 0.03);
        p.drawPath(neck);
        p.drawEllipse(QPointF(hx + w * 0.28, hy - w * 0.15), w * 0.06, w * 0.035);
        p.setBrush(QColor(30, 22, 18));
        p.drawEllipse(QPointF(hx - w * 0.18, hy), w * 0.03, w * 0.06);
    }
    p.restore();
    lantern(c, g + QPointF((right ? 1 : -1) * w * 0.1, -w * 0.5), w * 0.05, false);
}

// Locomotive in local coordinates at g, mirrored when facing left, with height 0.42 w. Back to
// front: cab, boiler with brass bands, chimney and dome, frame, cowcatcher, three driving wheels
// and a connecting rod. The headlamp glow is always emitted, whatever the light, and steam rises
// from the chimney.
void locomotive(Ctx &c, QPointF g, double w, QColor body, bool right)
{
    QPainter &p = *c.p;
    p.save();
    p.translate(g);
    if (!right)
        p.scale(-1, 1);
    const double h = w * 0.42;
    // cab
    p.fillRect(QRectF(-w * 0.5, -h, w * 0.26, h * 0.78), body);
    p.fillRect(QRectF(-w * 0.54, -h * 1.06, w * 0.34, h * 0.08), shade(body, 0.6));
    p.fillRect(QRectF(-w * 0.45, -h * 0.9, w * 0.14, h * 0.22), QColor(60, 70, 80));
    // boiler
    QLinearGradient bg(QPointF(0, -h * 0.78), QPointF(0, -h * 0.3));
    bg.setColorAt(0, shade(body, 1.4));
    bg.setColorAt(0.5, body);
    bg.setColorAt(1, shade(body, 0.6));
    p.setPen(Qt::NoPen);
    p.setBrush(bg);
    p.drawRoundedRect(QRectF(-w * 0.26, -h * 0.76, w * 0.68, h * 0.46), h * 0.2, h * 0.2);
    p.setBrush(QColor(200, 170, 90));
    for (double x : {-0.1, 0.1, 0.28})
        p.drawRect(QRectF(w * x, -h * 0.76, w * 0.015, h * 0.46));
    // chimney and dome
    p.setBrush(QColor(30, 30, 32));
    p.drawRect(QRectF(w * 0.3, -h * 1.1, w * 0.07, h * 0.36));
    p.drawRect(QRectF(w * 0.28, -h * 1.14, w * 0.11, h * 0.06));
    p.setBrush(shade(body, 1.2));
    p.drawEllipse(QPointF(w * 0.08, -h * 0.78), w * 0.05, h * 0.1);
    // frame, wheels, cowcatcher
    p.fillRect(QRectF(-w * 0.5, -h * 0.32, w * 0.96, h * 0.08), QColor(40, 36, 36));
    QPolygonF cow;
    cow << QPointF(w * 0.42, -h * 0.26) << QPointF(w * 0.52, -h * 0.02) << QPointF(w * 0.4, -h * 0.02);
    p.setBrush(QColor(150, 40, 36));
    p.drawPolygon(cow);
    for (double x : {-0.36, -0.12, 0.12}) {
        p.setBrush(QColor(150, 36, 32));
        p.setPen(QPen(QColor(30, 28, 28), std::max(1.0, w * 0.01)));
        p.drawEllipse(QPointF(w * x, -h * 0.13), h * 0.13, h * 0.13);
    }
    p.setPen(QPen(QColor(170, 170, 170), std::max(1.0, w * 0.012)));
    p.drawLine(QPointF(-w * 0.36, -h * 0.13), QPointF(w * 0.12, -h * 0.13));
    p.restore();
    // The headlamp sits at the boiler front, 0.42 w ahead, mirrored by hand since the transform is
    // gone.
    const QPointF lamp = g + QPointF((right ? 1 : -1) * w * 0.42, -h * 0.62);
    c.emit([=](QPainter &q) {
        q.setPen(Qt::NoPen);
        q.setBrush(QColor(255, 240, 190));
        q.drawEllipse(lamp, w * 0.025, w * 0.025);
        glowAt(q, lamp, w * 0.12, QColor(255, 220, 140, 150));
    });
    // Steam starts at the chimney's centre: 0.3 w + 0.035 w = 0.335 w.
    steam(c, g + QPointF((right ? 1 : -1) * w * 0.335, -h * 1.15), w * 0.06, 6);
}

// A chain of soft puffs rising from at. Each puff is 1.3 times larger than the last. Each next
// centre moves up 0.8–1.2 radii and drifts mostly left in scene coordinates, whatever way the
// source faces.
void steam(Ctx &c, QPointF at, double s, int puffs)
{
    QPainter &p = *c.p;
    p.save();
    p.setPen(Qt::NoPen);
    QPointF q = at;
    double r = s;
    for (int i = 0; i < puffs; ++i) {
        QRadialGradient g(q, r);
        // Alpha falls by 22 per puff: 190, 168, 146, and so on. It stays non-negative only for i ≤
        // 8, so at most nine puffs keep a valid alpha.
        g.setColorAt(0, QColor(236, 236, 240, 190 - i * 22));
        g.setColorAt(1, QColor(220, 220, 226, 0));
        p.setBrush(g);
        p.drawEllipse(q, r, r);
        q += QPointF(c.rng.range(-0.6, 0.2) * r * 1.5, -r * c.rng.range(0.8, 1.2));
        r *= 1.3;
    }
    p.restore();
}

// Pole of height h rising from pole, with a waving cloth 0.8 h wide and 0.4 h tall that always
// flies to the right. farLayer true routes it to the far painter.
void flag(Ctx &c, QPointF pole, double h, QColor cloth, bool farLayer)
{
    FarSwap fs(c, farLayer);
    QPainter &p = *c.p;
    p.save();
    p.setPen(QPen(QColor(60, 50, 40), std::max(0.6, h * 0.04)));
    p.drawLine(pole, pole + QPointF(0, -h));
    QPainterPath f;
    const QPointF t = pole + QPointF(0, -h);
    f.moveTo(t);
    f.cubicTo(t + QPointF(h * 0.3, -h * 0.1), t + QPointF(h * 0.5, h * 0.1), t + QPointF(h * 0.8, 0));
    f.lineTo(t + QPointF(h * 0.8, h * 0.4));
    f.cubicTo(t + QPointF(h * 0.5, h * 0.5), t + QPointF(h * 0.3, h * 0.3), t + QPointF(0, h * 0.4));
    f.closeSubpath();
    p.fillPath(f, cloth);
    p.restore();
}

// Rails at 80 % and 15 % of h, with pickets every 0.22 h topped by triangles 12 % taller. The <=
// test puts a picket on x1 when the spacing lands exactly on it.
void fence(Ctx &c, double x0, double x1, double y, double h, QColor col)
{
    QPainter &p = *c.p;
    p.save();
    p.setPen(QPen(col, std::max(0.8, h * 0.06)));
    p.drawLine(QPointF(x0, y - h * 0.8), QPointF(x1, y - h * 0.8));
    p.drawLine(QPointF(x0, y - h * 0.15), QPointF(x1, y - h * 0.15));
    p.setBrush(col);
    for (double x = x0; x <= x1; x += h * 0.22) {
        p.drawLine(QPointF(x, y), QPointF(x, y - h));
        QPolygonF tip;
        tip << QPointF(x - h * 0.05, y - h) << QPointF(x + h * 0.05, y - h) << QPointF(x, y - h * 1.12);
        p.drawPolygon(tip);
    }
    p.restore();
}

// Jagged range drawn straight onto c.far. Each 40–110 px segment climbs to a peak at 0.4–1.0 h and
// drops to a saddle at 0.1–0.4 h. The lower colour is hazed 0.2 more than the top, so the foot
// fades into the distance.
void mountains(Ctx &c, double base, double h, double depth)
{
    QPainter &p = *c.far;
    QPainterPath path;
    path.moveTo(-10, base);
    double x = -10;
    while (x < c.W + 10) {
        const double w = c.rng.range(40, 110);
        path.lineTo(x + w / 2, base - h * c.rng.range(0.4, 1.0));
        x += w;
        path.lineTo(x, base - h * c.rng.range(0.1, 0.4));
    }
    path.lineTo(x, base);
    path.closeSubpath();
    QLinearGradient g(QPointF(0, base - h), QPointF(0, base));
    g.setColorAt(0, mix(c.lit(QColor(80, 90, 110)), c.L.haze, depth));
    g.setColorAt(1, mix(c.lit(QColor(60, 70, 80)), c.L.haze, depth + 0.2));
    p.fillPath(path, g);
}

// ------------------------------------------------------------------ rooms

QPointF Room::floorAt(double x, double t) const
{
    // floor comes from room() in this order: back-left, back-right, front-right, front-left. "n"
    // names the near edge at the canvas bottom, "f" the far edge at the back wall.
    const QPointF nl = floor[3], nr = floor[2], fl = floor[0], fr = floor[1];
    // perspective-correct depth: interpolate in inverse distance
    const double s0 = 1.0, s1 = back.width() / std::max(1.0, nr.x() - nl.x());
    // 1/s is linear in depth t, which gives perspective foreshortening. Example: back 200, near
    // 400, so s1 = 0.5. At t = 0.5, 1/s = 1.5, s ≈ 0.667, and k = 0.333/0.5 ≈ 0.667. Half the
    // depth is two thirds of the way up on screen.
    const double s = 1.0 / (1.0 / s0 + t * (1.0 / s1 - 1.0 / s0));
    const double k = (s0 - s) / (s0 - s1);
    const QPointF a = nl + (fl - nl) * k, b = nr + (fr - nr) * k;
    // x runs 0 at the left wall to 1 at the right, along the floor line at that depth.
    return a + (b - a) * x;
}

double Room::scaleAt(double t) const
{
    const QPointF a = floorAt(0, t), b = floorAt(1, t);
    // Floor width at depth t over the near width. It equals s from floorAt: 1 at t = 0 and s1 at t
    // = 1. Callers use it to size objects standing there.
    return (b.x() - a.x()) / std::max(1.0, floor[2].x() - floor[3].x());
}

// Paints a wall texture over a gradient darker at the top. Kinds: 1 stripes 6 px every 16, 2
// staggered diamonds every 22, 3 wood panelling under the lower 40 %, 4 stone, 5 brick, 6 planks.
// Any other value leaves just the gradient.
static void pattern(QPainter &p, const QRectF &r, QColor wall, int kind, Rng &rng)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, shade(wall, 0.9));
    g.setColorAt(1, shade(wall, 1.05));
    p.fillRect(r, g);
    switch (kind) {
    case 1: // stripes
        for (double x = r.left(); x < r.right(); x += 16)
            p.fillRect(QRectF(x, r.top(), 6, r.height()), alpha(shade(wall, 1.2), 90));
        break;
    case 2: // damask dots
        p.setPen(Qt::NoPen);
        p.setBrush(alpha(shade(wall, 1.3), 80));
        for (double y = r.top() + 8; y < r.bottom(); y += 22)
            for (double x = r.left() + ((int((y - r.top()) / 22) % 2) ? 11 : 0); x < r.right(); x += 22) {
                QPolygonF d;
                d << QPointF(x, y - 5) << QPointF(x + 3, y) << QPointF(x, y + 5) << QPointF(x - 3, y);
                p.drawPolygon(d);
            }
        break;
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

// Builds a one-point-perspective room from the back wall rect: the vanishing point is its centre.
// The four side quads reach the canvas edges. It paints ceiling, floor and walls, then returns the
// quads so floorAt, wallPaint and carpet can map into them.
Room room(Ctx &c, const QRectF &back, QColor wall, QColor floorCol, QColor ceilCol, int wallPattern, bool planks)
{
    Room rm;
    rm.back = back;
    rm.W = c.W;
    rm.H = c.H;
    rm.vp = back.center();
    // Scales the ray from vp through corner until it reaches the given x. Example: W = 640, back
    // (220, 120, 200, 120), vp (320, 180). For the top-left corner at x = 0, t = 3.2, giving (0,
    // −12).
    auto extend = [&](QPointF corner, double x) {
        // point on the ray from vp through corner at the given x
        const double t = (x - rm.vp.x()) / (corner.x() - rm.vp.x());
        return rm.vp + (corner - rm.vp) * t;
    };
    const QPointF ftl = extend(back.topLeft(), 0), fbl = extend(back.bottomLeft(), 0);
    const QPointF ftr = extend(back.topRight(), c.W), fbr = extend(back.bottomRight(), c.W);
    // Left and right quads list their corners as top-left, top-right, bottom-right, bottom-left as
    // seen facing that wall. wallPaint and carpet map flat rects onto these same lists.
    rm.left << ftl << back.topLeft() << back.bottomLeft() << fbl;
    rm.right << back.topRight() << ftr << fbr << back.bottomRight();
    auto extendY = [&](QPointF corner, double y) {
        const double t = (y - rm.vp.y()) / (corner.y() - rm.vp.y());
        return rm.vp + (corner - rm.vp) * t;
    };
    // Floor corners reach down to y = H and ceiling corners up to y = 0 along the same rays.
    rm.floor << back.bottomLeft() << back.bottomRight() << extendY(back.bottomRight(), c.H)
             << extendY(back.bottomLeft(), c.H);
    rm.ceil << extendY(back.topLeft(), 0) << extendY(back.topRight(), 0) << back.topRight() << back.topLeft();
    QPainter &p = *c.p;
    p.save();
    // ceiling
    QLinearGradient cg(QPointF(0, 0), QPointF(0, back.top()));
    cg.setColorAt(0, shade(ceilCol, 0.7));
    cg.setColorAt(1, ceilCol);
    p.setBrush(cg);
    p.setPen(Qt::NoPen);
    p.drawPolygon(rm.ceil);
    // floor
    {
        // The floor is drawn in a flat 600 × 300 space mapped onto the floor quad. Lines parallel
        // in flat space converge toward vp.
        const QRectF flat(0, 0, 600, 300);
        p.save();
        p.setTransform(quadMap(flat, rm.floor), true);
        QLinearGradient fg(QPointF(0, 0), QPointF(0, 300));
        fg.setColorAt(0, shade(floorCol, 0.7));
        fg.setColorAt(1, floorCol);
        p.fillRect(flat, fg);
        if (planks) {
            p.setPen(QPen(shade(floorCol, 0.6), 1.2));
            // Planks run in depth every 30 units. Their butt joints fall at random 40–90 unit
            // steps, so each plank's seams are staggered.
            for (double x = 0; x <= 600; x += 30)
                p.drawLine(QPointF(x, 0), QPointF(x, 300));
            for (double x = 0; x < 600; x += 30)
                for (double y = c.rng.range(0, 60); y < 300; y += c.rng.range(40, 90))
                    p.drawLine(QPointF(x, y), QPointF(x + 30, y));
        } else {
            p.setPen(QPen(shade(floorCol, 0.7), 1.0));
            // Without planks the floor is a 50 × 40 tile grid.
            for (double x = 0; x <= 600; x += 50)
                p.drawLine(QPointF(x, 0), QPointF(x, 300));
            for (double y = 0; y <= 300; y += 40)
                p.drawLine(QPointF(0, y), QPointF(600, y));
        }
        p.restore();
    }
    // walls
    auto sideWall = [&](const QPolygonF &q, bool left) {
        const QRectF flat(0, 0, 400, 300);
        p.save();
        p.setTransform(quadMap(flat, q), true);
        pattern(p, flat, shade(wall, 0.86), wallPattern, c.rng);
        QLinearGradient sh(QPointF(0, 0), QPointF(400, 0));
        // The shadow ramp runs in opposite directions on the two walls.
        sh.setColorAt(left ? 0 : 1, QColor(0, 0, 0, 70));
        sh.setColorAt(left ? 1 : 0, QColor(0, 0, 0, 0));
        p.fillRect(flat, sh);
        p.fillRect(QRectF(0, 288, 400, 12), QColor(50, 34, 24));
        p.restore();
    };
    sideWall(rm.left, true);
    sideWall(rm.right, false);
    // The back wall is patterned in screen space without a transform, in the unshaded wall colour,
    // so it reads lighter than the sides.
    pattern(p, back, wall, wallPattern, c.rng);
    p.fillRect(QRectF(back.left(), back.bottom() - back.height() * 0.04, back.width(), back.height() * 0.04),
               QColor(50, 34, 24));
    p.setPen(QPen(QColor(0, 0, 0, 60), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(back);
    p.restore();
    return rm;
}

// Runs draw in the chosen side wall's flat 400 × 300 coordinates, the space room() painted that
// wall in, so pictures and shelves hang in perspective.
void wallPaint(Ctx &c, const Room &rm, bool leftWall, const std::function<void(QPainter &, QRectF)> &draw)
{
    const QRectF flat(0, 0, 400, 300);
    c.p->save();
    c.p->setTransform(quadMap(flat, leftWall ? rm.left : rm.right), true);
    draw(*c.p, flat);
    c.p->restore();
}

// Window onto the outside, drawn entirely through c.emit. The pane holds sky, random rooftops and
// rain when raining, clipped to the opening. Frame, mullions, sill and optional curtains go on
// top. Light, colours and a seed are captured up front, so the deferred drawing does not read c.
void skyWindow(Ctx &c, const QRectF &r, QColor frame, bool archTop, bool curtains, QColor curtain)
{
    QPainterPath path;
    if (archTop) {
        path.moveTo(r.left(), r.bottom());
        path.lineTo(r.left(), r.top() + r.width() / 2);
        path.arcTo(QRectF(r.left(), r.top(), r.width(), r.width()), 180, -180);
        path.lineTo(r.right(), r.bottom());
        path.closeSubpath();
    } else {
        path.addRect(r);
    }
    const Light L = c.L;
    // One c.rng draw seeds the closure's own Rng, making the rooftops deterministic and
    // independent of when the closure runs.
    const quint64 seed = c.rng.next();
    const QColor fr = c.lit(frame), cu = c.lit(curtain), roofs = mix(c.lit(QColor(50, 52, 60)), L.haze, 0.3);
    c.emit([=](QPainter &q) {
        Rng rr(seed);
        q.save();
        // The clip keeps sky, roofs and rain inside the opening. The restore at 1409 drops it so
        // the frame and curtains can extend past it.
        q.setClipPath(path);
        const QRectF sky(r.left(), r.top(), r.width(), r.height());
        drawSky(q, sky, L, rr, true, r.bottom());
        // rooftops outside
        QPainterPath rt;
        rt.moveTo(r.left(), r.bottom());
        double x = r.left();
        while (x < r.right()) {
            // Each roof is 12–30 % of the window wide with a pitched top. The last one is cut by
            // the clip.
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
        if (L.tod == Tod::Rain)
            rainStreaks(q, r, rr, int(r.width() * r.height() / 80), QColor(220, 230, 240, 150));
        q.restore();
        const double fw = std::max(2.0, r.width() * 0.05);
        q.setPen(QPen(fr, fw));
        q.setBrush(Qt::NoBrush);
        q.drawPath(path);
        q.setPen(QPen(fr, fw * 0.6));
        q.drawLine(QPointF(r.center().x(), r.top() + (archTop ? 0 : 0)), QPointF(r.center().x(), r.bottom()));
        // Two transoms at 35 % and 68 % of the height, plus the centre mullion above.
        for (double t : {0.35, 0.68})
            q.drawLine(QPointF(r.left(), r.top() + r.height() * t), QPointF(r.right(), r.top() + r.height() * t));
        q.fillRect(QRectF(r.left() - fw * 1.5, r.bottom(), r.width() + fw * 3, fw * 1.4), shade(fr, 0.8));
        if (curtains) {
            for (int side = 0; side < 2; ++side) {
                // Curtains are 30 % of the window wide and overlap its sides. They are 15 % taller
                // than the window, with a rail darkened to three quarters of the frame colour.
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
                // Seven stops alternating light and dark make vertical folds.
                for (int i = 0; i <= 6; ++i)
                    cg.setColorAt(i / 6.0, i % 2 ? shade(cu, 0.65) : shade(cu, 1.1));
                q.fillPath(cp, cg);
            }
            q.fillRect(QRectF(r.left() - r.width() * 0.22, r.top() - r.height() * 0.1, r.width() * 1.44, r.height() * 0.04),
                       QColor(fr.red() * 3 / 4, fr.green() * 3 / 4, fr.blue() * 3 / 4));
        }
        // In Day and Morning a faint glow 1.2 times the window width spills into the room.
        if (L.tod == Tod::Day || L.tod == Tod::Morning)
            glowAt(q, r.center(), r.width() * 1.2, QColor(255, 244, 220, 50));
    });
}

// Shelving unit in r filled with books or, with jars set, labelled jars. Items fill each shelf
// from the left until the next would not fit. Shelf planks and side boards are drawn after the
// items so they cover their edges.
void bookshelf(Ctx &c, const QRectF &r, QColor wood, bool jars)
{
    QPainter &p = *c.p;
    p.save();
    p.fillRect(r, shade(wood, 0.5));
    // At least three shelves, otherwise one per 38 px. Example: height 200 gives 5 shelves 40 px
    // apart.
    const int shelves = std::max(3, int(r.height() / 38));
    const double sh = r.height() / shelves;
    const double side = std::max(2.0, r.width() * 0.05);
    for (int s = 0; s < shelves; ++s) {
        // Items stand on y1, the shelf line. The board thickness at the top keeps tall items below
        // the shelf above.
        const double y0 = r.top() + s * sh + side, y1 = r.top() + (s + 1) * sh;
        double x = r.left() + side;
        while (x < r.right() - side - 2) {
            if (jars) {
                const double jw = c.rng.range(sh * 0.35, sh * 0.55);
                // A jar that would cross the right board ends the shelf. Its width was already
                // drawn from rng.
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
                // About 8 % of books lie flat, using their height as width, but only when that
                // still fits inside the right board.
                if (c.rng.chance(0.08) && x + bh < r.right() - side) {
                    p.fillRect(QRectF(x, y1 - bw, bh, bw), col);
                    x += bh + 1;
                    continue;
                }
                p.fillRect(br, g);
                p.fillRect(QRectF(x, br.top() + bh * 0.15, bw, std::max(0.6, bh * 0.03)), QColor(210, 180, 90));
                // Books usually sit 0.4 px apart. One in ten is followed by a 2–8 px gap.
                x += bw + (c.rng.chance(0.1) ? c.rng.range(2, 8) : 0.4);
            }
        }
        QLinearGradient sg(QPointF(0, y1 - 1), QPointF(0, y1 + side));
        sg.setColorAt(0, shade(wood, 1.2));
        sg.setColorAt(1, shade(wood, 0.8));
        p.fillRect(QRectF(r.left(), y1 - 1, r.width(), side), sg);
    }
    QLinearGradient fg(r.topLeft(), r.topRight());
    p.fillRect(QRectF(r.left(), r.top(), side, r.height()), wood);
    p.fillRect(QRectF(r.right() - side, r.top(), side, r.height()), shade(wood, 0.8));
    p.fillRect(QRectF(r.left() - side * 0.5, r.top() - side, r.width() + side, side * 1.5), shade(wood, 1.1));
    p.restore();
}

// Table whose front edge is centred at floor point fc, h tall. The top recedes depth upward with
// an 8 % inset on each side. Back legs are darker and shorter, and drawn before the top so it
// covers them. With a valid cloth, a scalloped drape hangs 45 % of h down the front.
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
    for (double x : {-w / 2 + w * 0.04, w / 2 - w * 0.08})
        p.drawRect(QRectF(fc.x() + x, fc.y() - h, w * 0.04, h));
    p.setBrush(shade(wood, 0.45));
    // Back legs start depth × 0.8 higher and are 0.8 h tall, so they appear further away.
    for (double x : {-w / 2 + w * 0.14, w / 2 - w * 0.18})
        p.drawRect(QRectF(fc.x() + x, fc.y() - h - depth * 0.8, w * 0.035, h * 0.8));
    QLinearGradient tg(QPointF(0, fl.y() - depth), QPointF(0, fl.y()));
    tg.setColorAt(0, shade(wood, 0.9));
    tg.setColorAt(1, shade(wood, 1.2));
    p.setBrush(cloth.isValid() ? QBrush(cloth) : QBrush(tg));
    p.drawPolygon(top);
    if (cloth.isValid()) {
        QPainterPath d;
        d.moveTo(fl);
        d.lineTo(fr);
        d.lineTo(fr + QPointF(2, h * 0.45));
        // The hem has seven points; odd ones drop 3 px lower, forming scallops.
        for (int i = 6; i >= 0; --i)
            d.lineTo(QPointF(fl.x() + w * i / 6.0, fl.y() + h * 0.45 + (i % 2 ? 3 : 0)));
        d.closeSubpath();
        QLinearGradient dg(fl, fr);
        for (int i = 0; i <= 6; ++i)
            dg.setColorAt(i / 6.0, i % 2 ? shade(cloth, 0.8) : cloth);
        p.fillPath(d, dg);
    } else {
        p.fillRect(QRectF(fl.x(), fl.y(), w, th), shade(wood, 0.7));
    }
    p.restore();
}

// Side-view chair standing at b, facing right unless mirrored. The tall back post rises at the
// rear.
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

// Desk whose front face is f. The top recedes 35 % of f's height with a 6 % inset. Two pedestals
// each carry three drawers at 12 %, 40 % and 68 % of the height, each with a brass knob.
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

// A rotated sheet at ctr, angle in degrees, with a shadow offset 2 px down-right. Optional text
// lines are spaced 9 % of the height.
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

// Candle of height h standing at b, with a brass dish. The flame and its glow are always emitted,
// whatever the light.
void candle(Ctx &c, QPointF b, double h)
{
    QPainter &p = *c.p;
    const double w = h * 0.22;
    p.fillRect(QRectF(b.x() - w / 2, b.y() - h, w, h), QColor(236, 226, 200));
    p.fillRect(QRectF(b.x() - w, b.y() - h * 0.08, w * 2, h * 0.08), QColor(170, 140, 70));
    const QPointF fl = b + QPointF(0, -h - h * 0.18);
    c.emit([=](QPainter &q) {
        q.setPen(Qt::NoPen);
        q.setBrush(QColor(255, 236, 160));
        q.drawEllipse(fl, w * 0.35, h * 0.16);
        glowAt(q, fl, h * 2.2, QColor(255, 190, 100, 130));
    });
}

// Brass ring chandelier hanging from top, w wide. Seven candles sit on its front half. Flames and
// glows are always emitted.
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
    for (int i = 0; i < 7; ++i) {
        const double a = i * M_PI / 6;
        // Angles 0 to π in steps of π/6 walk from the ring's left end to its right along the
        // lower, nearer half of the ellipse.
        const QPointF q = ctr + QPointF(-std::cos(a) * w / 2, std::sin(a) * w * 0.1 - w * 0.02);
        p.fillRect(QRectF(q.x() - w * 0.012, q.y() - w * 0.08, w * 0.024, w * 0.08), QColor(236, 226, 200));
        flames.push_back(q + QPointF(0, -w * 0.1));
    }
    p.restore();
    c.emit([=](QPainter &q) {
        glowAt(q, ctr, w * 1.4, QColor(255, 200, 120, 90));
        for (auto &f : flames) {
            q.setPen(Qt::NoPen);
            q.setBrush(QColor(255, 236, 170));
            q.drawEllipse(f, w * 0.012, w * 0.025);
            glowAt(q, f, w * 0.12, QColor(255, 210, 130, 160));
        }
    });
}

// Lamp on a cord of length len with a green shade. The emitted part adds a bulb, a glow, and a
// light cone widening to 2.2 s each side at the canvas bottom H.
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
    // H is copied to a local so the [=] closure holds a value, not the context.
    const double H = c.H;
    c.emit([=](QPainter &q) {
        q.setPen(Qt::NoPen);
        q.setBrush(QColor(255, 236, 180));
        q.drawEllipse(b + QPointF(0, s * 0.36), s * 0.14, s * 0.06);
        QPolygonF cone;
        cone << b + QPointF(-s * 0.45, s * 0.36) << b + QPointF(s * 0.45, s * 0.36)
             << QPointF(b.x() + s * 2.2, H) << QPointF(b.x() - s * 2.2, H);
        QLinearGradient g(b, QPointF(b.x(), H));
        g.setColorAt(0, QColor(255, 220, 150, 90));
        g.setColorAt(1, QColor(255, 220, 150, 0));
        // Screen composition brightens what lies below the cone instead of covering it.
        q.setCompositionMode(QPainter::CompositionMode_Screen);
        q.setBrush(g);
        q.drawPolygon(cone);
        glowAt(q, b + QPointF(0, s * 0.4), s * 1.2, QColor(255, 210, 140, 150));
    });
}

// Stone surround with a mantel 12 % wider than r. The dark arched opening takes the lower 70 %.
// With fire set, five flames and a glow are emitted into the opening.
void fireplace(Ctx &c, const QRectF &r, QColor stone, bool fire)
{
    QPainter &p = *c.p;
    p.save();
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0, shade(stone, 1.1));
    g.setColorAt(1, shade(stone, 0.8));
    p.fillRect(r, g);
    p.fillRect(QRectF(r.left() - r.width() * 0.06, r.top(), r.width() * 1.12, r.height() * 0.1), shade(stone, 1.2));
    const QRectF open(r.left() + r.width() * 0.2, r.top() + r.height() * 0.3, r.width() * 0.6, r.height() * 0.7);
    arch(p, open, QColor(20, 14, 12));
    p.restore();
    if (fire) {
        const QRectF o = open;
        c.emit([=](QPainter &q) {
            q.setPen(Qt::NoPen);
            for (int i = 0; i < 5; ++i) {
                QPainterPath f;
                const double x = o.left() + o.width() * (0.2 + i * 0.15);
                // Flame heights follow sin² of i, so they are fixed. Example: i = 0 gives 0.35 of
                // the opening and i = 1 gives 0.35 + 0.25 × 0.745 ≈ 0.54.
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

// Framed picture. A wider-than-tall r gets a hill landscape, otherwise a head-and-shoulders
// figure. The frame border is 8 % of the width on every side, including top and bottom.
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

// Pair of curtains, each 22 % of r's width, against its left and right edges. A pelmet covers the
// top 8 %.
void curtainPair(Ctx &c, const QRectF &r, QColor col)
{
    QPainter &p = *c.p;
    for (int side = 0; side < 2; ++side) {
        const QRectF cr = side == 0 ? QRectF(r.left(), r.top(), r.width() * 0.22, r.height())
                                    : QRectF(r.right() - r.width() * 0.22, r.top(), r.width() * 0.22, r.height());
        QLinearGradient g(cr.topLeft(), cr.topRight());
        // Nine stops alternating light and dark make the folds.
        for (int i = 0; i <= 8; ++i)
            g.setColorAt(i / 8.0, i % 2 ? shade(col, 0.6) : shade(col, 1.1));
        QPainterPath path;
        const double inner = side == 0 ? cr.right() : cr.left();
        const double outer = side == 0 ? cr.left() : cr.right();
        path.moveTo(outer, cr.top());
        path.lineTo(inner, cr.top());
        // The inner hem curves outward to 35 % of the curtain's width at the bottom, so the
        // curtains look tied back.
        path.quadTo(QPointF(inner + (outer - inner) * 0.1, cr.center().y()), QPointF(inner + (outer - inner) * 0.35, cr.bottom()));
        path.lineTo(outer, cr.bottom());
        path.closeSubpath();
        p.fillPath(path, g);
    }
    p.fillRect(QRectF(r.left(), r.top(), r.width(), r.height() * 0.08), shade(col, 0.8));
}

// Rug in the floor's flat 600 × 300 space. x0 and x1 are fractions of the floor width. It runs the
// full depth. Its gold border is inset 8 units at the sides but extends 10 units past the near and
// far ends.
void carpet(Ctx &c, const Room &rm, double x0, double x1, QColor col)
{
    QPainter &p = *c.p;
    const QRectF flat(0, 0, 600, 300);
    p.save();
    p.setTransform(quadMap(flat, rm.floor), true);
    const QRectF cr(x0 * 600, 0, (x1 - x0) * 600, 300);
    p.fillRect(cr, col);
    p.setPen(QPen(QColor(200, 170, 80), 4));
    p.setBrush(Qt::NoBrush);
    p.drawRect(cr.adjusted(8, -10, -8, 10));
    p.restore();
}

// Bed whose mattress top is at r.top(). A canopy adds posts rising 1.4 × height above, a scalloped
// valance and translucent side drapes. Headboard, mattress, pillow and base follow.
void bed(Ctx &c, const QRectF &r, QColor sheet, QColor frame, bool canopy)
{
    QPainter &p = *c.p;
    p.save();
    if (canopy) {
        p.fillRect(QRectF(r.left(), r.top() - r.height() * 1.4, r.width() * 0.04, r.height() * 2.4), frame);
        p.fillRect(QRectF(r.right() - r.width() * 0.04, r.top() - r.height() * 1.4, r.width() * 0.04, r.height() * 2.4), frame);
        QPainterPath dr;
        dr.moveTo(r.left() - 6, r.top() - r.height() * 1.4);
        dr.lineTo(r.right() + 6, r.top() - r.height() * 1.4);
        dr.lineTo(r.right() + 6, r.top() - r.height() * 1.1);
        // The valance hem alternates between 1.1 and 1.02 × height above the mattress over nine
        // points, giving scallops.
        for (int i = 8; i >= 0; --i)
            dr.lineTo(QPointF(r.left() - 6 + (r.width() + 12) * i / 8.0, r.top() - r.height() * (i % 2 ? 1.1 : 1.02)));
        dr.closeSubpath();
        p.fillPath(dr, shade(sheet, 0.85));
        QLinearGradient cg(r.topLeft(), r.topRight());
        cg.setColorAt(0, alpha(shade(sheet, 0.9), 200));
        cg.setColorAt(0.2, alpha(sheet, 60));
        cg.setColorAt(0.8, alpha(sheet, 60));
        // Drapes are nearly opaque at the edges (alpha 200) and faint in the middle (alpha 60), so
        // the bed shows through.
        cg.setColorAt(1, alpha(shade(sheet, 0.9), 200));
        p.fillRect(QRectF(r.left(), r.top() - r.height() * 1.1, r.width(), r.height() * 1.6), cg);
    }
    p.fillRect(QRectF(r.left(), r.top() - r.height() * 0.5, r.width() * 0.06, r.height() * 1.5), frame);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, shade(sheet, 1.1));
    g.setColorAt(1, shade(sheet, 0.75));
    p.setBrush(g);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(r.left() + r.width() * 0.04, r.top(), r.width() * 0.96, r.height() * 0.7), 6, 6);
    p.setBrush(shade(sheet, 1.2));
    p.drawRoundedRect(QRectF(r.left() + r.width() * 0.08, r.top() - r.height() * 0.12, r.width() * 0.22, r.height() * 0.25), 5, 5);
    p.fillRect(QRectF(r.left(), r.top() + r.height() * 0.7, r.width(), r.height() * 0.3), frame);
    p.restore();
}

} // namespace mk
