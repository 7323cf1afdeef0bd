// Event pictures (800 x 600): full-screen compositions by motif, built from
// the scene backdrops, figures and a few close-up objects.
#include "mk.h"

#include <QHash>
#include <QLinearGradient>
#include <QRadialGradient>
#include <QtMath>
#include <cmath>

namespace mk {

namespace {

// Logical drawing space shared by every motif below: 600 by 450 units, the same 4:3 shape as the
// 800 by 600 image that drawEventArt asks render for. Positions are written as fractions of W and
// H, so W * 0.5 = 300 is the horizontal centre and H * 0.99 is just above the bottom edge.
constexpr double W = 600, H = 450; // logical space of an event picture

// Every figure in the motifs starts here: the Latin-1 key is turned into a QString for
// character(), and the returned Fig is then changed by value with facing, arms, posed or direct
// field writes.
Fig F(const char *who) { return character(QString::fromLatin1(who)); }

// Figures stand in front of every light of the backdrop, so they are drawn
// with the lights, in colours already tinted by the time of day.
void put(Ctx &c, Fig f, double x, double y, double h)
{
    // The Fig arrives by value, so tinting its seven colour fields through c.lit changes only this
    // copy. The caller's Fig keeps its raw colours and can be put again without being tinted
    // twice.
    for (QColor *col : {&f.coat, &f.legs, &f.hair, &f.skin, &f.hatColor, &f.sil, &f.linen})
        *col = c.lit(*col);
    // The lambda captures the tinted copy and the point and height by value. The same point and
    // height are what callers later hand to handAt to find where a hand ends up, so the two must
    // match for props to meet the hand.
    c.later([=](QPainter &q) { figure(q, QPointF(x, y), h, f); });
}

// Returns a changed copy so calls can nest, as in arms(facing(F(...), -1), ...). Most motifs pass
// +1 or -1, but ghost_light passes fractions such as -0.3.
Fig facing(Fig f, double dir)
{
    f.dir = dir;
    return f;
}

// Sets only the two arm values. Bends, lean and tilt stay as character() or an earlier call left
// them, unlike posed, which overwrites all six pose fields.
Fig arms(Fig f, double l, double r)
{
    f.armL = l;
    f.armR = r;
    return f;
}

// A pose for a figure: arms, bends at the elbow, lean of the body, tilt of the head.
struct Pose {
    // The defaults hold the arms slightly off the body with no bend, lean or tilt. Motifs build a
    // Pose with designated initialisers, which must name fields in this declared order (armL,
    // bendL, armR, bendR, lean, tilt). Any field left out keeps its default here, not the figure's
    // own value.
    double armL = 0.1, bendL = 0, armR = 0.1, bendR = 0, lean = 0, tilt = 0;
};

// All six fields are copied, including those left at their Pose defaults, so posing resets any arm
// or bend set earlier. Set walk, hat, sit and similar fields after posed, as the motifs do.
Fig posed(Fig f, const Pose &q)
{
    f.armL = q.armL;
    f.bendL = q.bendL;
    f.armR = q.armR;
    f.bendR = q.bendR;
    f.lean = q.lean;
    f.tilt = q.tilt;
    return f;
}

// Queues n small glyphs, each a tilted ellipse with a stem and a flag on every other one, with a
// soft glow around each. They are scattered around ctr.
void notes(Ctx &c, QPointF ctr, int n, double spread)
{
    // One value is taken from the shared stream now, and the glyphs use their own generator seeded
    // with it. Their layout is fixed when notes is called and does not depend on how much of c.rng
    // later calls consume.
    Rng r(c.rng.next());
    // mutable is needed because r.range advances the generator the lambda holds by value.
    c.later([=](QPainter &q) mutable {
        for (int i = 0; i < n; ++i) {
            // The vertical range is lopsided, so the cluster sits mostly above ctr. With spread =
            // W * 0.3 = 180, x falls within ±180 and y between 108 above and 54 below the centre.
            const QPointF pt = ctr + QPointF(r.range(-spread, spread), r.range(-spread * 0.6, spread * 0.3));
            // Size s runs from 10 to 18 units. The head's radii are 0.32s by 0.22s, and the stem
            // rises from near the head's right edge (0.28s) to a full s above it.
            const double s = r.range(10, 18);
            QColor col(255, 226, 150, 220);
            q.setPen(Qt::NoPen);
            q.setBrush(col);
            q.save();
            q.translate(pt);
            q.rotate(-20);
            q.drawEllipse(QPointF(0, 0), s * 0.32, s * 0.22);
            q.restore();
            q.setPen(QPen(col, 1.4));
            q.drawLine(pt + QPointF(s * 0.28, -s * 0.05), pt + QPointF(s * 0.28, -s));
            // Odd-numbered glyphs get a short stroke from the stem top down to the right; even
            // ones stay plain.
            if (i % 2)
                q.drawLine(pt + QPointF(s * 0.28, -s), pt + QPointF(s * 0.6, -s * 0.7));
            // The glow is twice as wide as the glyph itself (radius 1.2s) and faint (alpha 60), so
            // neighbouring glows overlap softly.
            glowAt(q, pt, s * 1.2, QColor(255, 210, 140, 60));
        }
    });
}

// Queues a light cone from top down to floor, then a flattened glow where it lands. The default
// colour is a warm cream at alpha 80; song_night passes a cooler one.
void spotlight(Ctx &c, QPointF top, QPointF floor, double w, QColor col = QColor(255, 236, 190, 80))
{
    c.later([=](QPainter &q) {
        QPolygonF cone;
        // The trapezoid is 0.2w wide at the top and 2w at the floor. With w = W * 0.16 = 96 it
        // opens from about 19 units to 192.
        cone << top + QPointF(-w * 0.1, 0) << top + QPointF(w * 0.1, 0) << floor + QPointF(w, 0) << floor + QPointF(-w, 0);
        QLinearGradient g(top, floor);
        g.setColorAt(0, col);
        // The cone fades along its length to a third of the colour's alpha, 80 down to 26 with the
        // default colour.
        g.setColorAt(1, alpha(col, col.alpha() / 3));
        // Screen composition only brightens what lies beneath, so the cone lightens the club or
        // the night sky without covering them.
        q.setCompositionMode(QPainter::CompositionMode_Screen);
        q.setPen(Qt::NoPen);
        q.setBrush(g);
        q.drawPolygon(cone);
        q.save();
        q.translate(floor);
        // Squashing the vertical axis to a fifth turns the round glow into a pool on the floor,
        // 1.2w wide and 0.24w tall.
        q.scale(1.0, 0.2);
        glowAt(q, QPointF(0, 0), w * 1.2, alpha(col, 120));
        q.restore();
    });
}

// Queues n small rotated rectangles across the full width between y0 and y1. Their positions are
// fixed by a seed taken from c.rng at call time, like notes.
void confetti(Ctx &c, int n, double y0, double y1)
{
    Rng r(c.rng.next());
    c.later([=](QPainter &q) mutable {
        // A table of five colours. irange(0, 4) below indexes it, just as crowd uses irange(0, 8)
        // for its nine-entry table.
        static const QColor cols[] = {QColor(240, 80, 90), QColor(250, 220, 100), QColor(120, 180, 250), QColor(250, 250, 250),
                                      QColor(150, 230, 140)};
        q.setPen(Qt::NoPen);
        for (int i = 0; i < n; ++i) {
            q.save();
            q.translate(r.range(0, W), r.range(y0, y1));
            q.rotate(r.range(0, 180));
            q.setBrush(cols[r.irange(0, 4)]);
            // Each piece is 4 by 2.2 units around the translated and rotated origin, so rotation
            // turns it about its own centre.
            q.drawRect(QRectF(-2, -1, 4, 2.2));
            q.restore();
        }
    });
}

// Draws in front of the figures queued so far, in the time of day's colours
// (furniture before a seated man, the side of a crate before the one inside).
void front(Ctx &c, std::function<void(Ctx &)> draw)
{
    // The light and a seed are captured now. The inner drawing therefore uses the lighting and
    // random stream in force at this point in the motif, even though it runs later.
    const Light L = c.L;
    const quint64 seed = c.rng.next();
    // Inside the callback the drawing goes onto a transparent layer the size of the device, is
    // tinted as a whole, and is then laid over everything drawn before it. Anything the inner code
    // collected in t.post runs afterwards, untinted, on top of that layer.
    c.later([=](QPainter &q) {
        QImage layer(q.device()->width(), q.device()->height(), QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
        // Only the fields set below are given values. Everything else in t keeps Ctx's defaults,
        // so draw code passed to front must not rely on other context state from the outer
        // picture.
        Ctx t;
        t.L = L;
        t.rng = Rng(seed);
        t.W = W;
        t.H = H;
        {
            QPainter lp(&layer);
            lp.setRenderHint(QPainter::Antialiasing);
            // Copying q's transform lets draw work in the same W by H logical units as the rest of
            // the motif while the layer holds device pixels.
            lp.setTransform(q.transform());
            // p and far both point at the layer painter, so helpers that draw on either layer land
            // in the same image and receive the same tint.
            t.p = t.far = &lp;
            draw(t);
        }
        // The tint is applied once to the finished layer. Colours inside draw are therefore given
        // raw, and the whole layer ends up in the time of day's cast as the existing comment
        // describes.
        multiplyTint(layer, L.tint);
        q.save();
        // The layer is already in device pixels, so it is blitted with the transform reset.
        // Drawing it through the logical transform would scale it a second time.
        q.resetTransform();
        q.drawImage(0, 0, layer);
        q.restore();
        // Each collected callback runs between save and restore, so one callback's pen, brush or
        // transform cannot leak into the next.
        for (auto &f : t.post) {
            q.save();
            f(q);
            q.restore();
        }
    });
}

// A lamp carried in a hand: the bail, the glass and its light.
void heldLamp(Ctx &c, QPointF hand, double s, bool candleOnly = false)
{
    // Both styles are drawn relative to hand in units of s. Callers size s from the picture
    // height, usually H * 0.05 or H * 0.06.
    c.later([=](QPainter &q) {
        q.setPen(Qt::NoPen);
        // The candle stands on the hand: a pale stick 0.24s wide and 0.6s tall rising from it, a
        // flame ellipse 0.78s above it, and a warm glow of radius 5s around the flame. The early
        // return skips the lantern entirely.
        if (candleOnly) {
            q.setBrush(QColor(236, 230, 214));
            q.drawRect(QRectF(hand.x() - s * 0.12, hand.y() - s * 0.6, s * 0.24, s * 0.6));
            q.setBrush(QColor(255, 230, 150));
            q.drawEllipse(QPointF(hand.x(), hand.y() - s * 0.78), s * 0.1, s * 0.2);
            glowAt(q, QPointF(hand.x(), hand.y() - s * 0.78), s * 5, QColor(255, 200, 120, 150));
            return;
        }
        // The lantern hangs below the hand: a bail 0.35s long, then a dark case 0.05s larger than
        // the body, then the lit glass inset 0.07s. With s = 22.5 (H * 0.05), the body is 13.5 by
        // 18 units.
        q.setPen(QPen(QColor(30, 28, 26), s * 0.07));
        q.drawLine(hand, hand + QPointF(0, s * 0.35));
        const QRectF body(hand.x() - s * 0.3, hand.y() + s * 0.35, s * 0.6, s * 0.8);
        q.setBrush(QColor(40, 34, 30));
        q.drawRect(body.adjusted(-s * 0.05, -s * 0.05, s * 0.05, s * 0.05));
        q.setPen(Qt::NoPen);
        q.setBrush(QColor(255, 222, 140));
        q.drawRect(body.adjusted(s * 0.07, s * 0.07, -s * 0.07, -s * 0.07));
        // The glow sits at the glass centre with radius 4s, a little smaller than the candle's 5s.
        glowAt(q, body.center(), s * 4, QColor(255, 190, 100, 150));
    });
}

// The empire's crest: an eagle with spread wings, seen from the front.
void eagle(QPainter &p, QPointF ctr, double s, QColor col)
{
    // The crest is designed in a box about 40 units across, centred on the origin, and scaled by s
    // / 20, so s is roughly its half-width. It draws straight on p rather than queuing, and save
    // and restore keep the caller's transform, pen and brush.
    p.save();
    p.translate(ctr);
    p.scale(s / 20.0, s / 20.0);
    p.setPen(Qt::NoPen);
    p.setBrush(col);
    // Each wing is built once and mirrored by side (-1 left, +1 right), so the two halves stay
    // symmetric by construction.
    for (int side : {-1, 1}) {
        QPainterPath w;
        w.moveTo(side * 3, -4);
        w.cubicTo(QPointF(side * 9, -12), QPointF(side * 16, -15), QPointF(side * 20, -13));
        // the feathers step down the wing's lower edge
        for (int k = 0; k < 5; ++k) {
            // The wing's lower edge zig-zags in five steps: k = 0 starts at x = 19 (times side), y
            // = -9, and k = 4 ends at x = 6.2, y = 1.4. Each step also dips back 1.6 units to cut
            // a notch.
            const double x = side * (19 - k * 3.2), y = -9 + k * 2.6;
            w.lineTo(x, y);
            w.lineTo(x - side * 1.6, y - 1.6);
        }
        w.lineTo(side * 4, 2);
        w.closeSubpath();
        p.drawPath(w);
        // claws and tail
        p.drawRect(QRectF(side > 0 ? 1.2 : -3.2, 8, 2, 5));
    }
    // The body ellipse and tail are drawn once, centred, after both wings, so they cover the
    // wings' inner roots.
    p.drawEllipse(QPointF(0, 1), 4.2, 8.5);
    QPolygonF tail;
    tail << QPointF(-4, 8) << QPointF(4, 8) << QPointF(6, 15) << QPointF(0, 13) << QPointF(-6, 15);
    p.drawPolygon(tail);
    // the head turned to one side, with its hooked beak
    p.drawEllipse(QPointF(1.2, -9.5), 2.8, 2.6);
    QPolygonF beak;
    beak << QPointF(3.4, -10.5) << QPointF(6.4, -9.2) << QPointF(4.2, -7.6);
    p.drawPolygon(beak);
    // a crown above it
    QPolygonF cr;
    // Seven points form a three-pointed crown, with its base at y = -13.5, just above the head's
    // top.
    cr << QPointF(-3, -13.5) << QPointF(-3.4, -17) << QPointF(-1.5, -15.3) << QPointF(0, -18) << QPointF(1.5, -15.3)
       << QPointF(3.4, -17) << QPointF(3, -13.5);
    p.drawPolygon(cr);
    p.restore();
}

// A small pistol held in a hand, pointing along dir (+1 right).
void pistol(Ctx &c, QPointF hand, double s, double dir)
{
    // The hand is made the origin, and scale(dir, 1) mirrors the shape for dir = -1. The same
    // rectangles then point left or right without separate geometry.
    c.later([=](QPainter &q) {
        q.save();
        q.translate(hand);
        q.scale(dir, 1);
        q.setPen(Qt::NoPen);
        q.setBrush(QColor(30, 30, 34));
        // A barrel 0.9s long and 0.2s deep extending forward of the hand, and a grip 0.2s wide
        // hanging below it.
        q.drawRect(QRectF(-s * 0.1, -s * 0.28, s * 0.9, s * 0.2));
        q.drawRect(QRectF(-s * 0.1, -s * 0.12, s * 0.2, s * 0.4));
        q.restore();
    });
}

// The office desk again, in front of someone sitting behind it.
void officeDeskFront(Ctx &c)
{
    // The desk is drawn through front so that it lands over whichever figure has just been put
    // behind it. Its top edge at H * 0.68 matches the base height of the seated figures in offer
    // and office_evening.
    front(c, [](Ctx &t) {
        desk(t, QRectF(W * 0.3, H * 0.68, W * 0.4, H * 0.2), QColor(110, 70, 42));
        paper(*t.p, QPointF(W * 0.42, H * 0.655), W * 0.07, H * 0.03, 6);
        paper(*t.p, QPointF(W * 0.5, H * 0.66), W * 0.06, H * 0.03, -10);
        // The candle sits on the desk's right side, close to the desk top.
        candle(t, QPointF(W * 0.62, H * 0.665), H * 0.05);
    });
}

// Draws straight onto q and advances the caller's generator, so successive bursts from the same
// Rng differ.
void burst(QPainter &q, QPointF ctr, double r, QColor col, Rng &rng)
{
    glowAt(q, ctr, r * 1.3, alpha(col, 70));
    // There are 36 rays 10 degrees apart, each jittered by up to 0.05 radians (about 3 degrees).
    // Their lengths run from 75% to 100% of r.
    const int n = 36;
    for (int i = 0; i < n; ++i) {
        const double a = i * 2 * M_PI / n + rng.range(-0.05, 0.05);
        const double len = r * rng.range(0.75, 1.0);
        const QPointF d(std::cos(a), std::sin(a));
        QLinearGradient g(ctr, ctr + d * len);
        // Each ray is invisible at the centre, reaches alpha 200 at 70% of its length, and ends
        // almost white at the tip.
        g.setColorAt(0, alpha(col, 0));
        g.setColorAt(0.7, alpha(col, 200));
        g.setColorAt(1, QColor(255, 255, 240, 240));
        q.setPen(QPen(QBrush(g), 1.4));
        QPainterPath path;
        path.moveTo(ctr + d * r * 0.15);
        // The ray starts 0.15r out from the centre and bends so its end drops by 12% of its length
        // below the straight line. The bright dot below is placed on that lowered end.
        path.quadTo(ctr + d * len * 0.6, ctr + d * len + QPointF(0, len * 0.12));
        q.drawPath(path);
        q.setPen(Qt::NoPen);
        q.setBrush(QColor(255, 255, 230));
        q.drawEllipse(ctr + d * len + QPointF(0, len * 0.12), 1.3, 1.3);
    }
}

// Fills a band with rows of faceless figures. Each row is 0.22h lower and taller than the one
// before: row 0 is 0.8h and row 1 is h. Rows are put in order, so the lower, taller row comes
// later in the queue.
void crowd(Ctx &c, double y, int rows, double h, double x0 = 0, double x1 = W, bool wave = true)
{
    static const char *who[] = {"woman", "man", "lloyd", "child", "woman", "hans", "man", "gustav", "lisa"};
    for (int r = 0; r < rows; ++r) {
        // With h = H * 0.24 = 108, row 0 stands at y with height 86.4, and row 1 stands 23.8 lower
        // with height 108.
        const double yy = y + r * h * 0.22, hh = h * (0.8 + 0.2 * r);
        // The start is jittered by up to 20 units, and the spacing is 22% to 34% of the row's
        // figure height. The row stops once x reaches x1, so a narrow band yields just a few
        // figures.
        for (double x = x0 + c.rng.range(0, 20); x < x1; x += hh * c.rng.range(0.22, 0.34)) {
            // Every figure draws several values from the shared c.rng. Changing rows, bounds or
            // wave changes how many values are used, which shifts every random choice made after
            // the crowd in the same motif.
            Fig f = F(who[c.rng.irange(0, 8)]);
            f.face = false;
            // The && short-circuits, so with wave false no chance() value is drawn at all. About
            // 40% of figures raise the right arm to between 2.4 and 2.9.
            if (wave && c.rng.chance(0.4))
                f.armR = c.rng.range(2.4, 2.9);
            // Coats are darkened to 70% in row 0 and to 80% in row 1, so the rows read apart.
            f.coat = shade(f.coat, 0.7 + 0.1 * r);
            put(c, f, x, yy, hh);
        }
    }
}

// A table top filling the lower part of the picture, for close-ups of objects.
void tableTop(Ctx &c, QColor wood, double y0 = H * 0.35)
{
    // Draws at once on *c.p, not queued: a wooden top from y0 to the bottom, widening past both
    // edges to suggest perspective, and a dark wall above it.
    QPainter &p = *c.p;
    QPolygonF top;
    // The far edge spans 40 units beyond each side and the near edge 140 beyond, so the sloping
    // sides never show inside the picture.
    top << QPointF(-40, y0) << QPointF(W + 40, y0) << QPointF(W + 140, H) << QPointF(-140, H);
    QLinearGradient g(QPointF(0, y0), QPointF(0, H));
    g.setColorAt(0, shade(wood, 0.6));
    g.setColorAt(1, shade(wood, 1.15));
    p.setBrush(g);
    p.setPen(Qt::NoPen);
    p.drawPolygon(top);
    p.setPen(QPen(alpha(shade(wood, 0.5), 120), 1));
    for (int i = 0; i < 14; ++i) {
        // Fourteen grain lines are spaced evenly at (i + 0.5) / 14 of the top's depth. Each end is
        // jittered by ±2 units, which takes 28 values from c.rng.
        const double y = y0 + (H - y0) * (i + 0.5) / 14.0;
        p.drawLine(QPointF(-10, y + c.rng.range(-2, 2)), QPointF(W + 10, y + c.rng.range(-2, 2)));
    }
    QLinearGradient wallg(QPointF(0, 0), QPointF(0, y0));
    wallg.setColorAt(0, QColor(30, 24, 22));
    wallg.setColorAt(1, QColor(60, 46, 38));
    // The wall fills exactly 0 to y0, meeting the table's far edge without overlap.
    p.fillRect(QRectF(0, 0, W, y0), wallg);
}

void seal(QPainter &p, QPointF ctr, double r, QColor col)
{
    // Draws a round wax seal directly on p: a wavy blob, a shaded fill and a stamped ring.
    p.setPen(Qt::NoPen);
    QPainterPath blob;
    // i runs to 16 inclusive, so the last point, at 2π with the even radius, lands exactly on the
    // first and closes the outline. Even points at 1.12r and odd points at r give eight bumps.
    for (int i = 0; i <= 16; ++i) {
        const double a = i * M_PI / 8;
        const double rr = r * (i % 2 ? 1.0 : 1.12);
        const QPointF pt = ctr + QPointF(std::cos(a), std::sin(a)) * rr;
        if (i == 0)
            blob.moveTo(pt);
        else
            blob.lineTo(pt);
    }
    // The gradient's centre is shifted up and left by 0.3r, so the lit side of the seal is its
    // upper left.
    QRadialGradient g(ctr + QPointF(-r * 0.3, -r * 0.3), r * 1.3);
    g.setColorAt(0, shade(col, 1.4));
    g.setColorAt(1, shade(col, 0.7));
    p.fillPath(blob, g);
    p.setPen(QPen(shade(col, 0.6), r * 0.1));
    p.setBrush(Qt::NoBrush);
    // The ring is outlined at 0.6r with a pen a tenth of r wide. The brush was cleared first so
    // the fill stays visible inside it.
    p.drawEllipse(ctr, r * 0.6, r * 0.6);
}

// The city seen from across the river, used by openings and endings.
void panorama(Ctx &c, bool harbour)
{
    // The horizon is at 0.58H = 261. The layers are drawn back to front: skyline, tower and
    // castle, a fog band, a row of houses, more fog, then water from just below the houses to the
    // bottom.
    const double hz = H * 0.58;
    skyline(c, hz, 30, 70, 0.65, true);
    clockTower(c, QPointF(W * 0.22, hz + 4), H * 0.44, QColor(160, 150, 136), true);
    castle(c, QPointF(W * 0.7, hz - 10), W * 0.26, QColor(180, 170, 156), true);
    fogBands(*c.far, QRectF(0, hz - 70, W, 90), c.L.haze, 8, c.rng, 130);
    houseRow(c, -20, W + 20, hz + 26, 40, 70, 0.3, true);
    fogBands(*c.far, QRectF(0, hz - 10, W, 50), c.L.haze, 6, c.rng, 110);
    water(c, QRectF(0, hz + 26, W, H - hz - 26), true);
    // The harbour version adds two ships, a large one low and near and a smaller one higher and
    // further right. Otherwise a stone bridge crosses the water.
    if (harbour) {
        ship(c, QPointF(W * 0.3, H * 0.86), W * 0.34, QColor(50, 40, 36), false, true, false);
        ship(c, QPointF(W * 0.8, H * 0.76), W * 0.2, QColor(60, 44, 40), true, false);
    } else {
        // a stone bridge
        QPainter &p = *c.p;
        // The bridge's top edge is 46 units below the horizon (307). Its band is 40 deep, and the
        // parapet strip drawn later sits 8 units above by.
        const double by = hz + 46;
        QPainterPath br;
        br.moveTo(-10, by);
        br.lineTo(W + 10, by);
        br.lineTo(W + 10, by + 40);
        // Walking from right to left, each arch is cut as the upper half of a 100 by 60 ellipse.
        // The arches are centred at 50, 170, 290, 410, 530 and 650 (the last half off the
        // picture), 120 apart, each rising to 12 units below the deck.
        for (int i = 5; i >= 0; --i) {
            const double x = i * W / 5.0 - 10;
            br.lineTo(x + W / 10.0 + 50, by + 40);
            br.arcTo(QRectF(x + W / 10.0 - 50, by + 12, 100, 60), 0, 180);
        }
        br.lineTo(-10, by + 40);
        br.closeSubpath();
        p.fillPath(br, QColor(120, 110, 100));
        p.fillRect(QRectF(-10, by - 8, W + 20, 8), QColor(140, 130, 120));
        // The lamp posts stand on the parapet at x = 20, 140, 260, 380 and 500, five in all, 120
        // apart.
        for (double x = 20; x < W; x += W / 5.0)
            lampPost(c, QPointF(x, by - 8), 60);
        // This band goes onto *c.p, the painter the bridge was drawn with, so it lies over the
        // bridge and lower water. The earlier bands went onto c.far.
        fogBands(*c.p, QRectF(0, by, W, H - by), QColor(230, 230, 236), 5, c.rng, 70);
    }
}

// A night sunk in fog: a veil over the sky hides the moon and the stars, and
// lies thickest low down where the fog rests on the town.
void fogNight(Ctx &c)
{
    // The gradient is darkest at the top and palest at 70% of the height, then darkens again to
    // the bottom. That pale band low down is where the existing comment says the fog rests. It
    // fills the whole picture on c.far, so callers use it first, as the sky.
    QLinearGradient g(0, 0, 0, H);
    g.setColorAt(0, QColor(14, 18, 28));
    g.setColorAt(0.45, QColor(34, 40, 54));
    g.setColorAt(0.7, QColor(48, 54, 68));
    g.setColorAt(1, QColor(30, 34, 44));
    c.far->fillRect(QRectF(0, 0, W, H), g);
}

// Fog drifting in front of everything drawn so far (untinted, pale blue grey).
void fogVeil(Ctx &c, const QRectF &r, int n, int maxAlpha)
{
    // The seed is taken when the veil is queued, and rr is rebuilt from it inside the callback.
    // The bands come out identical however often the callback runs.
    const quint64 seed = c.rng.next();
    c.later([=](QPainter &q) {
        Rng rr(seed);
        // The colour is fixed and c.lit is not applied, so the veil keeps the same pale tone over
        // whatever light lies beneath.
        fogBands(q, r, QColor(120, 132, 152), n, rr, maxAlpha);
    });
}

// Fog banked up below a line, pale where it is thick, thinning out towards x1.
void fogBelow(Ctx &c, double y, double x1 = W)
{
    c.later([=](QPainter &q) {
        // The fog is transparent at y, reaches alpha 190 a third of the way down, and is nearly
        // opaque (230) at the bottom edge.
        QLinearGradient g(0, y, 0, H);
        g.setColorAt(0, QColor(112, 122, 142, 0));
        g.setColorAt(0.35, QColor(112, 122, 142, 190));
        g.setColorAt(1, QColor(90, 100, 120, 230));
        // When x1 is W or beyond, the band is filled straight onto q with a 10-unit overshoot on
        // each side and no side fade.
        if (x1 >= W) {
            q.fillRect(QRectF(-10, y, W + 20, H - y), g);
            return;
        }
        // thinning out towards x1: drawn on its own layer, then faded sideways
        QImage layer(q.device()->width(), q.device()->height(), QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
        {
            QPainter lp(&layer);
            lp.setTransform(q.transform());
            // Only the span from -10 to x1 is filled on the layer. Below, its alpha is multiplied
            // by a horizontal ramp using DestinationIn, which keeps the fog's colour and scales
            // only its coverage.
            lp.fillRect(QRectF(-10, y, x1 + 10, H - y), g);
            // The fog is fully kept up to x1 / 2 (the gradient pads opaque to the left of its
            // start) and is gone by x1. In signal_lamp, x1 = 0.72W = 432, so the fog is full up to
            // 216 and fades out by 432.
            QLinearGradient fade(x1 * 0.5, 0, x1, 0);
            fade.setColorAt(0, QColor(0, 0, 0, 255));
            fade.setColorAt(1, QColor(0, 0, 0, 0));
            lp.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            lp.fillRect(QRectF(-10, y, x1 + 10, H - y), fade);
        }
        q.save();
        q.resetTransform();
        q.drawImage(0, 0, layer);
        q.restore();
    });
}

// A stone ledge high above the fog: a cornice of dressed blocks with a wall
// rising behind one end of it; nothing says what it crowns.
void stoneLedge(Ctx &c, double x0, double x1, double y, double wallX0, double wallX1)
{
    // Draws at once on *c.p. One value from c.rng seeds the wall's own generator, so the block
    // pattern does not shift with other draws.
    QPainter &p = *c.p;
    const QColor stone(150, 144, 134);
    Rng r(c.rng.next());
    // the wall behind, its blocks in the dark
    stonewall(p, QRectF(wallX0, -10, wallX1 - wallX0, y + 10), shade(stone, 0.8), r, 30, 15);
    // A horizontal shadow deepens toward wallX1, to alpha 120, over the stone just drawn.
    QLinearGradient sh(wallX0, 0, wallX1, 0);
    sh.setColorAt(0, QColor(0, 0, 0, 0));
    sh.setColorAt(1, QColor(0, 0, 0, 120));
    p.fillRect(QRectF(wallX0, -10, wallX1 - wallX0, y + 10), sh);
    // the cornice: a top slab, a moulding and a shadowed underside
    p.fillRect(QRectF(x0, y, x1 - x0, 9), shade(stone, 1.1));
    p.fillRect(QRectF(x0 + 4, y + 9, x1 - x0 - 8, 5), shade(stone, 0.75));
    p.fillRect(QRectF(x0 + 8, y + 14, x1 - x0 - 16, 20), shade(stone, 0.55));
    p.setPen(QPen(shade(stone, 0.6), 0.8));
    // Joints between slab blocks start 28 units in and repeat every 38 units along the slab's
    // 9-unit depth.
    for (double x = x0 + 28; x < x1; x += 38)
        p.drawLine(QPointF(x, y), QPointF(x, y + 9));
    p.setPen(Qt::NoPen);
    // The 8 by 7 blocks hang every 19 units along the top of the shadowed underside. They stop 10
    // units short of x1 so the last one cannot overhang the end.
    for (double x = x0 + 14; x < x1 - 10; x += 19)
        p.fillRect(QRectF(x, y + 14, 8, 7), shade(stone, 0.7)); // dentils
}

// The boy with the lamp, drawn with a child's build (five heads tall): a cap
// pulled low over his eyes, a patched shirt, braces, trousers to the knee,
// bare shins. Standing, his covered lantern waits at his feet; signalling,
// he holds the lantern up in one hand and the cloth in the other, and the
// lamp burns pale blue. Returns where the lamp is.
QPointF ledgeBoy(Ctx &c, QPointF f, double h, bool signalling)
{
    // u is one head-height, so all body measurements below are multiples of u counted upward from
    // f, where the boots rest. With h = H * 0.34 = 153, u is 30.6.
    const double u = h / 5.0;
    // Colours are blended only 55% toward the light's tint, so the boy keeps more of his own
    // colour than a figure passed through put.
    auto soft = [&](QColor col) { return mix(col, c.lit(col), 0.55); };
    const QColor skin = soft(QColor(228, 192, 162)), shirt = soft(QColor(212, 202, 176)),
                 patch = soft(QColor(160, 140, 104)), patch2 = soft(QColor(120, 130, 150)),
                 trousers = soft(QColor(92, 70, 52)), cap = soft(QColor(78, 64, 52)), boots = soft(QColor(40, 32, 28)),
                 hair = soft(QColor(120, 80, 44)), lampCase = soft(QColor(60, 58, 62)), cloth = soft(QColor(200, 196, 184));
    // The lamp's position is worked out before queuing so it can be returned. In signalling mode
    // it sits 2.1u right and 5.3u up, about head height (the cap's top is 5.55u up); otherwise it
    // sits at his right foot. For f = (132, 288) and u = 30.6, the raised lamp is at about (196,
    // 126).
    const QPointF lamp = signalling ? f + QPointF(2.1 * u, -5.3 * u) : f + QPointF(1.1 * u, -0.55 * u);
    c.later([=](QPainter &p) {
        p.save();
        // Everything up to the restore below is drawn relative to f. The lamp's position is
        // converted by subtracting f where it is used.
        p.translate(f);
        p.setPen(Qt::NoPen);
        // boots and bare shins
        p.setBrush(boots);
        p.drawRoundedRect(QRectF(-0.72 * u, -0.3 * u, 0.62 * u, 0.3 * u), 0.1 * u, 0.1 * u);
        p.drawRoundedRect(QRectF(0.12 * u, -0.3 * u, 0.62 * u, 0.3 * u), 0.1 * u, 0.1 * u);
        p.setBrush(skin);
        p.drawRect(QRectF(-0.55 * u, -1.4 * u, 0.36 * u, 1.12 * u));
        p.drawRect(QRectF(0.2 * u, -1.4 * u, 0.36 * u, 1.12 * u));
        // trousers to the knee, a little wide
        p.setBrush(trousers);
        QPainterPath tr;
        tr.moveTo(-0.72 * u, -2.55 * u);
        tr.lineTo(0.72 * u, -2.55 * u);
        tr.lineTo(0.78 * u, -1.3 * u);
        tr.lineTo(0.1 * u, -1.3 * u);
        tr.lineTo(0, -1.9 * u);
        tr.lineTo(-0.1 * u, -1.3 * u);
        tr.lineTo(-0.78 * u, -1.3 * u);
        tr.closeSubpath();
        p.drawPath(tr);
        // arms behind the shirt's edge
        const QPointF shL(-0.72 * u, -3.75 * u), shR(0.72 * u, -3.75 * u);
        const QPointF handL = signalling ? QPointF(-1.9 * u, -4.4 * u) : QPointF(-0.95 * u, -2.45 * u);
        // The raised right hand is placed at the top of the lantern body, where the bail rises, so
        // it appears to hold the lamp up. The left hand goes up and out to the other side, holding
        // the cloth.
        const QPointF handR = signalling ? lamp - f + QPointF(0, -0.3 * u) : QPointF(0.95 * u, -2.45 * u);
        const QPointF elL = signalling ? QPointF(-1.3 * u, -3.5 * u) : QPointF(-0.9 * u, -3.1 * u);
        const QPointF elR = signalling ? QPointF(1.5 * u, -4.1 * u) : QPointF(0.9 * u, -3.1 * u);
        p.setPen(QPen(shirt, 0.4 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF() << shL << elL << handL);
        p.drawPolyline(QPolygonF() << shR << elR << handR);
        p.setPen(Qt::NoPen);
        p.setBrush(skin);
        p.drawEllipse(handL, 0.2 * u, 0.2 * u);
        p.drawEllipse(handR, 0.2 * u, 0.2 * u);
        // the shirt with its patches and the braces
        p.setBrush(shirt);
        p.drawRoundedRect(QRectF(-0.78 * u, -4.0 * u, 1.56 * u, 1.6 * u), 0.3 * u, 0.3 * u);
        p.setBrush(patch);
        p.drawRect(QRectF(-0.62 * u, -3.3 * u, 0.42 * u, 0.38 * u));
        p.setBrush(patch2);
        p.drawRect(QRectF(0.3 * u, -3.85 * u, 0.34 * u, 0.3 * u));
        p.setPen(QPen(shade(shirt, 0.6), 0.04 * u, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        // Only the lower-left patch gets a dashed outline, drawn over its fill with the brush
        // cleared.
        p.drawRect(QRectF(-0.62 * u, -3.3 * u, 0.42 * u, 0.38 * u));
        p.setPen(QPen(trousers, 0.15 * u));
        p.drawLine(QPointF(-0.4 * u, -3.98 * u), QPointF(-0.34 * u, -2.5 * u));
        p.drawLine(QPointF(0.4 * u, -3.98 * u), QPointF(0.34 * u, -2.5 * u));
        // head: tufts of hair under a cap pulled low, the eyes in its shadow
        p.setPen(Qt::NoPen);
        p.setBrush(skin);
        p.drawRect(QRectF(-0.14 * u, -4.2 * u, 0.28 * u, 0.3 * u));
        p.drawEllipse(QPointF(0, -4.62 * u), 0.6 * u, 0.64 * u);
        p.setBrush(hair);
        for (int sd : {-1, 1}) {
            QPolygonF tuft;
            tuft << QPointF(sd * 0.42 * u, -4.98 * u) << QPointF(sd * 0.66 * u, -4.95 * u) << QPointF(sd * 0.62 * u, -4.55 * u)
                 << QPointF(sd * 0.54 * u, -4.72 * u) << QPointF(sd * 0.5 * u, -4.5 * u);
            p.drawPolygon(tuft);
        }
        // A translucent black band across the upper face, at 4.9u to 4.7u, lies under the cap's
        // brim and darkens the eyes.
        p.setBrush(QColor(0, 0, 0, 90));
        p.drawRect(QRectF(-0.5 * u, -4.9 * u, 1.0 * u, 0.2 * u));
        p.setPen(QPen(shade(skin, 0.6), 0.05 * u));
        p.drawLine(QPointF(-0.14 * u, -4.3 * u), QPointF(0.14 * u, -4.3 * u));
        p.setPen(Qt::NoPen);
        p.setBrush(cap);
        // drawChord takes sixteenths of a degree. 0 to 180 * 16 is the upper half of the ellipse,
        // forming the cap's crown above its brim strip.
        p.drawChord(QRectF(-0.7 * u, -5.55 * u, 1.4 * u, 1.3 * u), 0, 180 * 16);
        p.drawRoundedRect(QRectF(-0.78 * u, -4.98 * u, 1.56 * u, 0.14 * u), 0.05 * u, 0.05 * u);
        p.setBrush(shade(cap, 1.25));
        p.drawEllipse(QPointF(0, -5.52 * u), 0.09 * u, 0.06 * u);
        // the lantern, and the cloth that covers it or flies from his hand
        const QRectF body(lamp.x() - f.x() - 0.28 * u, lamp.y() - f.y() - 0.3 * u, 0.56 * u, 0.72 * u);
        p.setBrush(lampCase);
        p.drawRect(body.adjusted(-0.05 * u, 0, 0.05 * u, 0));
        p.drawRect(QRectF(body.center().x() - 0.2 * u, body.top() - 0.14 * u, 0.4 * u, 0.14 * u));
        if (signalling) {
            // Signalling: pale glass fills the case, and the cloth is a closed blob trailing
            // outward from the left hand.
            p.setBrush(QColor(226, 240, 255));
            p.drawRect(body.adjusted(0.08 * u, 0.1 * u, -0.08 * u, -0.1 * u));
            QPainterPath cl;
            cl.moveTo(handL + QPointF(0, -0.1 * u) - QPointF(0, 0));
            cl.cubicTo(handL + QPointF(-0.6 * u, -0.5 * u), handL + QPointF(-1.1 * u, 0.1 * u), handL + QPointF(-1.6 * u, -0.2 * u));
            cl.cubicTo(handL + QPointF(-1.3 * u, 0.5 * u), handL + QPointF(-0.7 * u, 0.9 * u), handL + QPointF(0, 0.2 * u));
            cl.closeSubpath();
            p.setBrush(cloth);
            p.drawPath(cl);
        } else {
            // Standing: the cloth is a dome from just outside the body's lower left, over the top,
            // to its lower right, hiding the glass. Only a thin pale strip shows along the bottom
            // edge.
            QPainterPath cl;
            cl.moveTo(body.left() - 0.12 * u, body.bottom());
            cl.quadTo(QPointF(body.left() - 0.05 * u, body.top() - 0.3 * u), QPointF(body.center().x(), body.top() - 0.24 * u));
            cl.quadTo(QPointF(body.right() + 0.05 * u, body.top() - 0.3 * u), QPointF(body.right() + 0.12 * u, body.bottom()));
            cl.closeSubpath();
            p.setBrush(cloth);
            p.drawPath(cl);
            // a thread of light escapes under the cloth
            p.fillRect(QRectF(body.left(), body.bottom() - 0.06 * u, body.width(), 0.06 * u), QColor(200, 225, 255, 160));
        }
        p.restore();
        // The glows are drawn after restore, at the absolute lamp position: a wide pale blue halo
        // of radius 5u and a near-white core of 1.4u.
        if (signalling) {
            glowAt(p, lamp, u * 5, QColor(170, 210, 255, 150));
            glowAt(p, lamp, u * 1.4, QColor(235, 245, 255, 230));
        }
    });
    // The returned point is in the same picture coordinates as f, so signal_lamp can aim its beam
    // from it.
    return lamp;
}

// The round field of a spyglass: dark all round, a brass rim and a glint.
void spyglassField(Ctx &c, QPointF ctr, double r)
{
    c.later([=](QPainter &q) {
        // A rectangle 20 units larger than the picture on every side, minus a circle of radius r,
        // is filled near black. Everything outside the round field is hidden, including any
        // overshoot from earlier drawing.
        QPainterPath outside;
        outside.addRect(QRectF(-20, -20, W + 40, H + 40));
        QPainterPath hole;
        hole.addEllipse(ctr, r, r);
        q.fillPath(outside.subtracted(hole), QColor(6, 6, 8));
        // The gradient is clear out to 80% of r and darkens to alpha 200 at the rim, so the field
        // dims toward its edge.
        QRadialGradient g(ctr, r);
        g.setColorAt(0.8, QColor(0, 0, 0, 0));
        g.setColorAt(1, QColor(0, 0, 0, 200));
        q.setPen(Qt::NoPen);
        q.setBrush(g);
        q.drawEllipse(ctr, r, r);
        q.setBrush(Qt::NoBrush);
        q.setPen(QPen(QColor(90, 74, 44), 3));
        q.drawEllipse(ctr, r + 1.5, r + 1.5);
        q.setPen(QPen(QColor(255, 255, 255, 30), 4, Qt::SolidLine, Qt::RoundCap));
        // The highlight is a faint arc spanning from 110 to 150 degrees (in Qt's sixteenths,
        // counted anticlockwise from three o'clock), just inside the rim at the upper left.
        q.drawArc(QRectF(ctr.x() - r * 0.82, ctr.y() - r * 0.82, r * 1.64, r * 1.64), 110 * 16, 40 * 16);
    });
}

// A ballroom: tall windows, chandeliers and a polished floor.
void ballroom(Ctx &c)
{
    // The back wall is the middle 48% of the width and the upper half of the height. room returns
    // the side walls as quads used below.
    const QRectF back(W * 0.26, H * 0.14, W * 0.48, H * 0.5);
    Room rm = room(c, back, QColor(130, 40, 50), QColor(150, 120, 90), QColor(210, 196, 170), 2, false);
    for (int i = 0; i < 3; ++i) {
        QPainter &p = *c.p;
        p.save();
        // quadMap maps a 400 by 300 design rectangle onto each side wall. It is combined with the
        // current transform on *c.p, so whatever skyWindow draws through that painter is bent onto
        // the wall.
        p.setTransform(quadMap(QRectF(0, 0, 400, 300), rm.left), true);
        // The left wall's windows sit at x = 40, 160 and 280 in design units, and the right wall's
        // at 300, 180 and 60. The two rows mirror each other across the room.
        skyWindow(c, QRectF(40 + i * 120, 40, 60, 200), QColor(230, 220, 200), true, true, QColor(150, 30, 40));
        // Each mapping is undone by restore right after its window, so the painting and
        // chandeliers below use the plain transform.
        p.restore();
        p.save();
        p.setTransform(quadMap(QRectF(0, 0, 400, 300), rm.right), true);
        skyWindow(c, QRectF(300 - i * 120, 40, 60, 200), QColor(230, 220, 200), true, true, QColor(150, 30, 40));
        p.restore();
    }
    // The painting is centred on the back wall, W * 0.16 wide and H * 0.2 tall, 0.06H below the
    // wall's top.
    painting(c, QRectF(back.center().x() - W * 0.08, back.top() + H * 0.06, W * 0.16, H * 0.2), QColor(180, 140, 60),
             QColor(90, 100, 120));
    // Three chandeliers hang from the top edge. The middle one is larger (W * 0.16 against W *
    // 0.12).
    chandelier(c, QPointF(W * 0.3, 0), W * 0.12);
    chandelier(c, QPointF(W * 0.5, 0), W * 0.16);
    chandelier(c, QPointF(W * 0.7, 0), W * 0.12);
}

// One entry per motif. tod is the time of day drawEventArt hands to render, and sky goes into
// RenderOpts. A backdrop whose first character is zero (the empty string) is skipped by eventBody.
// draw adds the motif's own content after the backdrop.
struct Motif {
    Tod tod;
    const char *backdrop; // scene kind drawn first, or "" for none
    bool sky;
    std::function<void(Ctx &)> draw;
};

// Returns the table of all motifs by name. eventBody, isMotif and drawEventArt all look names up
// here.
const QHash<QString, Motif> &motifs()
{
    // A function-local static is built once, on first use. C++ makes that initialisation happen
    // only once even if several threads call in. Later calls return the same table.
    static const QHash<QString, Motif> m = {
        {"city_dawn", {Tod::Morning, "", true, [](Ctx &c) { panorama(c, false); }}},
        {"sign", {Tod::Morning, "office_ext_open", true, [](Ctx &c) {
             // Both figures face left with arms raised, the second a little smaller and further
             // right. The confetti is queued after them, so it falls over them.
             put(c, arms(facing(F("dor"), -1), 0.3, 2.3), W * 0.56, H * 0.99, H * 0.58);
             put(c, arms(facing(F("mary"), -1), 2.6, 2.5), W * 0.74, H * 0.99, H * 0.5);
             confetti(c, 60, 0, H * 0.8);
         }}},
        {"stage", {Tod::Night, "club", false, [](Ctx &c) {
             // The cone lands at H * 0.76, the same height as the singer's base below, so the pool
             // of light sits where she stands.
             spotlight(c, QPointF(W * 0.5, 0), QPointF(W * 0.5, H * 0.76), W * 0.16);
             // Designated initialisers must follow Pose's order: armL, bendL, armR, bendR, then
             // tilt. lean is left out and so stays 0.
             Fig r = posed(F("rose"), {.armL = 1.2, .bendL = 0.5, .armR = 0.5, .bendR = 1.2, .tilt = -8});
             put(c, r, W * 0.5, H * 0.76, H * 0.5);
             // The glyphs cluster around H * 0.3, above her head, spread over ±W * 0.3.
             notes(c, QPointF(W * 0.5, H * 0.3), 9, W * 0.3);
         }}},
        {"ball", {Tod::Night, "", false, [](Ctx &c) {
             // The ballroom is drawn by the motif itself, since its backdrop field is empty.
             ballroom(c);
             static const char *pairs[][2] = {{"luis", "lisa"}, {"victor", "rose"}, {"bertrand", "alicia"}, {"dor", "mary"}};
             // Four couples, each at a pair of fractions of W and H taken from xs and ys by index.
             const double xs[] = {0.3, 0.7, 0.16, 0.55}, ys[] = {0.72, 0.74, 0.9, 0.97};
             for (int i = 0; i < 4; ++i) {
                 // dancers hold each other: his hand at her waist, hers on his shoulder
                 Fig a = facing(F(pairs[i][0]), 1), b = facing(F(pairs[i][1]), -1);
                 a.mask = b.mask = true;
                 a.hat = Hat::None;
                 // Both partners' arms are set one field at a time rather than through posed, so
                 // walk, tilt and mask can be set alongside them.
                 a.armR = 0.9;
                 a.bendR = 0.5;
                 a.armL = 1.2;
                 a.bendL = 0.2;
                 // Couples alternate their step direction, +0.35 for odd indices and -0.35 for
                 // even ones, so the couples do not all step alike.
                 a.walk = i % 2 ? 0.35 : -0.35;
                 a.tilt = -4;
                 b.armR = 1.3;
                 b.bendR = 0.3;
                 b.armL = 0.9;
                 b.bendL = 0.5;
                 b.walk = 0.3;
                 b.tilt = -10;
                 // Height grows with distance down the picture: h = H * (0.3 + 0.45 * (y - 0.7)).
                 // y = 0.72 gives 0.309H (about 139 units) and y = 0.97 gives about 0.42H (190),
                 // so nearer couples are larger.
                 const double h = H * (0.3 + 0.45 * (ys[i] - 0.7));
                 // The pair is split 0.07h either side of the couple's centre. The second partner
                 // is 93% of the first's height.
                 put(c, a, W * xs[i] - h * 0.07, H * ys[i], h);
                 put(c, b, W * xs[i] + h * 0.07, H * ys[i], h * 0.93);
             }
         }}},
        {"train", {Tod::Morning, "platform", true, [](Ctx &c) {
             // Both face right. The first raises the right arm high (2.7), the second the left
             // (2.8). The steam at the upper right is queued after them.
             put(c, arms(facing(F("dor"), 1), 0.2, 2.7), W * 0.28, H * 0.98, H * 0.62);
             put(c, arms(facing(F("mary"), 1), 2.8, 0.3), W * 0.14, H * 0.99, H * 0.55);
             steam(c, QPointF(W * 0.7, H * 0.2), W * 0.06, 6);
         }}},
        {"sunset_harbour", {Tod::Dusk, "harbour", true, [](Ctx &c) {
             Fig a = facing(F("dor"), 1), b = facing(F("mary"), 1);
             // Both are set as silhouettes before put, so the light's tint is applied only to
             // colours that the silhouette drawing does not use.
             a.silhouette = b.silhouette = true;
             put(c, a, W * 0.2, H * 0.86, H * 0.36);
             put(c, b, W * 0.27, H * 0.86, H * 0.31);
         }}},
        {"group", {Tod::Day, "office", false, [](Ctx &c) {
             // The four back figures stand at 0.88H to 0.92H. The two nearest, at the bottom edge,
             // are put last and largest, so they come later in the queue than the rest.
             put(c, arms(F("lloyd"), 0.2, 0.2), W * 0.14, H * 0.9, H * 0.52);
             put(c, arms(F("reshina"), 0.2, 0.4), W * 0.32, H * 0.88, H * 0.48);
             put(c, arms(F("rose"), 0.3, 0.2), W * 0.7, H * 0.88, H * 0.48);
             put(c, arms(F("gara"), 0.2, 2.6), W * 0.86, H * 0.92, H * 0.42);
             Fig d = F("dor");
             d.hat = Hat::None;
             put(c, arms(d, 0.15, 0.5), W * 0.44, H * 1.0, H * 0.62);
             put(c, arms(F("mary"), 0.5, 2.5), W * 0.58, H * 1.0, H * 0.54);
         }}},
        {"reunion", {Tod::Day, "mansion_room", false, [](Ctx &c) {
             // the father bends to hold his daughter, who runs into his arms
             c.glow(QPointF(W * 0.5, H * 0.6), W * 0.4, QColor(255, 220, 170, 90));
             // Leaning forward 0.3 with a 14-degree tilt and both arms bent at the elbow. The hat
             // is removed and a step added after posing.
             Fig l = posed(facing(F("luis"), 1), {.armL = 0.7, .bendL = 0.9, .armR = 0.6, .bendR = 1.0, .lean = 0.3, .tilt = 14});
             l.hat = Hat::None;
             l.walk = 0.3;
             put(c, l, W * 0.42, H * 0.98, H * 0.62);
             // The second figure, facing back, is about 70% of the first's height (0.44H against
             // 0.62H), with both arms raised toward him.
             Fig e = posed(facing(F("elena"), -1), {.armL = 1.9, .bendL = 0.5, .armR = 1.7, .bendR = 0.6, .lean = 0.12, .tilt = -12});
             put(c, e, W * 0.53, H * 0.98, H * 0.44);
         }}},
        {"party", {Tod::Night, "", false, [](Ctx &c) {
             ballroom(c);
             static const char *who[] = {"victor", "rose", "luis", "donna", "bertrand", "lisa", "klaus", "woman"};
             // Eight guests across the room at x = W * (0.08 + 0.12i), from 48 to 552 units. They
             // face alternately right and left.
             for (int i = 0; i < 8; ++i) {
                 // guests turn to each other, glass in hand
                 Fig f = posed(facing(F(who[i]), i % 2 ? -1 : 1), {.armR = 0.6 + 0.1 * (i % 3), .bendR = 1.1});
                 f.hat = Hat::None;
                 // Only guests with i % 3 == 1 also lift and bend the left arm. The others keep it
                 // nearly at their side.
                 f.armL = i % 3 == 1 ? 1.2 : 0.15;
                 f.bendL = i % 3 == 1 ? 0.6 : 0;
                 f.tilt = i % 2 ? -6 : 4;
                 f.lean = i % 4 == 0 ? 0.08 : 0;
                 // i % 3 picks one of three depths: base at 0.78H, 0.86H or 0.94H, with heights
                 // 0.3H, 0.36H or 0.42H, so lower guests are larger.
                 const double y = H * (0.78 + (i % 3) * 0.08), h = H * (0.3 + (i % 3) * 0.06);
                 const QPointF at(W * (0.08 + i * 0.12), y);
                 put(c, f, at.x(), at.y(), h);
                 // handAt gets the same base point, height and Fig that put received, so the glass
                 // lands on the drawn hand.
                 const QPointF g = handAt(at, h, f, true);
                 // The glass is queued after the guest, so it comes later than the hand. Its size
                 // s is 5% of the guest's height.
                 c.later([=](QPainter &q) {
                     const double s = h * 0.05;
                     q.setPen(QPen(QColor(230, 236, 244, 200), std::max(0.6, s * 0.12)));
                     q.setBrush(i % 2 ? QColor(150, 30, 50, 200) : QColor(240, 220, 150, 200));
                     // The lower half of an s-wide circle (chord from 180 to 360 degrees) forms
                     // the bowl, and a line down from it forms the stem. The pen width never drops
                     // below 0.6 for small guests.
                     q.drawChord(QRectF(g.x() - s * 0.5, g.y() - s * 1.3, s, s), 180 * 16, 180 * 16);
                     q.drawLine(g + QPointF(0, -s * 0.8), g + QPointF(0, s * 0.1));
                 });
             }
         }}},
        {"battlefield", {Tod::Dusk, "", true, [](Ctx &c) {
             QPainter &p = *c.p;
             // The ground is filled from 0.6H down, darkening toward the bottom edge, on *c.p
             // after the mountains.
             mountains(c, H * 0.6, H * 0.1, 0.4);
             QLinearGradient g(QPointF(0, H * 0.6), QPointF(0, H));
             g.setColorAt(0, QColor(80, 60, 44));
             g.setColorAt(1, QColor(40, 30, 24));
             p.fillRect(QRectF(0, H * 0.6, W, H * 0.4), g);
             for (int i = 0; i < 7; ++i) {
                 // Seven silhouetted soldiers alternate direction and take one of three depths by
                 // i % 3. Heights are 0.16H, 0.2H or 0.24H.
                 const double dir = i % 2 ? 1 : -1;
                 Fig s = posed(facing(F("soldier"), dir), {.armL = 0.2, .armR = 0.9});
                 s.silhouette = true;
                 s.walk = 0.7;
                 const double x = W * (0.08 + i * 0.14), y = H * (0.66 + (i % 3) * 0.05);
                 const double h = H * (0.16 + (i % 3) * 0.04);
                 put(c, s, x, y, h);
                 // A slanted line per soldier, drawn straight on p. It runs from behind the base
                 // line at half his height to forward of him at 85% of his height, along the
                 // facing direction, with a stroke of at least 1.5.
                 p.setPen(QPen(QColor(14, 14, 20), std::max(1.5, h * 0.03)));
                 p.drawLine(QPointF(x - dir * h * 0.12, y - h * 0.5), QPointF(x + dir * h * 0.3, y - h * 0.85));
             }
             // broken cannon and a fallen flag
             p.setBrush(QColor(20, 18, 18));
             p.setPen(Qt::NoPen);
             // A dark ellipse and, beside it, a rounded bar rotated -12 degrees about a point just
             // right of the ellipse, drawn straight on p.
             p.drawEllipse(QPointF(W * 0.7, H * 0.9), W * 0.05, W * 0.05);
             p.save();
             p.translate(W * 0.72, H * 0.86);
             p.rotate(-12);
             p.drawRoundedRect(QRectF(-W * 0.2, -10, W * 0.2, 20), 6, 6);
             p.restore();
             p.setPen(QPen(QColor(70, 50, 30), 3));
             // A pole slanting up from the bottom to (0.34W, 0.7H), with a blue cloth hanging from
             // its top as a closed curved shape.
             p.drawLine(QPointF(W * 0.2, H * 0.98), QPointF(W * 0.34, H * 0.7));
             QPainterPath fl;
             fl.moveTo(W * 0.34, H * 0.7);
             fl.cubicTo(QPointF(W * 0.38, H * 0.72), QPointF(W * 0.42, H * 0.7), QPointF(W * 0.46, H * 0.76));
             fl.lineTo(W * 0.42, H * 0.82);
             fl.cubicTo(QPointF(W * 0.38, H * 0.78), QPointF(W * 0.35, H * 0.79), QPointF(W * 0.31, H * 0.77));
             p.fillPath(fl, QColor(40, 60, 140));
             // Smoke bands over the middle of the picture, drawn before the glows, so the glows
             // stay bright over them.
             fogBands(p, QRectF(0, H * 0.3, W, H * 0.6), QColor(70, 60, 60), 10, c.rng, 140);
             // Four warm glows at random spots in the lower field. Each uses two more values from
             // c.rng.
             for (int i = 0; i < 4; ++i)
                 c.glow(QPointF(W * c.rng.range(0.1, 0.9), H * c.rng.range(0.62, 0.8)), W * 0.08, QColor(255, 120, 40, 160));
         }}},
        {"burning_letter", {Tod::Night, "", false, [](Ctx &c) {
             // The table top starts at 0.45H. Everything below until restore is drawn rotated -12
             // degrees about (0.5W, 0.55H).
             tableTop(c, QColor(90, 58, 36), H * 0.45);
             QPainter &p = *c.p;
             p.save();
             p.translate(W * 0.5, H * 0.55);
             p.rotate(-12);
             QPainterPath pg;
             pg.moveTo(-W * 0.2, -H * 0.22);
             pg.lineTo(W * 0.2, -H * 0.22);
             pg.lineTo(W * 0.2, H * 0.05);
             // The lower edge of the page is torn: 11 points step left by 0.04W from +0.2W to
             // -0.2W. Odd points drop 14 units, and every point adds 0 to 8 units of jitter from
             // c.rng.
             for (int i = 0; i <= 10; ++i)
                 pg.lineTo(W * 0.2 - i * W * 0.04, H * 0.05 + (i % 2 ? 14 : 0) + c.rng.range(0, 8));
             pg.closeSubpath();
             p.fillPath(pg, QColor(236, 224, 196));
             p.setPen(QPen(QColor(60, 50, 40, 170), 1.2));
             for (int i = 0; i < 9; ++i)
                 p.drawLine(QPointF(-W * 0.17, -H * 0.18 + i * 12), QPointF(W * (0.17 - 0.05 * (i % 3)), -H * 0.18 + i * 12));
             // The scorch gradient is clear above -0.05H and reaches near-black at 0.08H, so the
             // page darkens toward its burnt edge.
             QLinearGradient ch(QPointF(0, -H * 0.05), QPointF(0, H * 0.08));
             ch.setColorAt(0, QColor(120, 60, 20, 0));
             ch.setColorAt(0.6, QColor(90, 40, 10, 200));
             ch.setColorAt(1, QColor(20, 10, 8, 255));
             p.fillPath(pg, ch);
             seal(p, QPointF(W * 0.13, -H * 0.15), 13, QColor(150, 20, 30));
             p.restore();
             // The flames and embers are queued and use fixed seeds (5 and 7). They come out the
             // same in every render, whatever seed the picture gets.
             c.later([](QPainter &q) {
                 glowAt(q, QPointF(W * 0.5, H * 0.62), W * 0.6, QColor(255, 150, 60, 110));
                 Rng fr(5);
                 for (int i = 0; i < 16; ++i) {
                     QPainterPath f;
                     const double x = W * fr.range(0.32, 0.7), fh = H * fr.range(0.06, 0.22);
                     // The flames lie along a line that rises to the right. At x = 0.32W the base
                     // is at 0.665H (about 299 units); at 0.7W it is about 0.58H (262), near the
                     // page's rotated lower edge.
                     const double y = H * (0.665 - (x / W - 0.32) * 0.22) + fr.range(-4, 4);
                     const double fw = fr.range(8, 18), lean = fr.range(-10, 10);
                     f.moveTo(x - fw, y);
                     // Each flame is two cubics from the left of its base up to a tip shifted
                     // sideways by lean, and back down to the right. Width is 8 to 18 and height
                     // 6% to 22% of H.
                     f.cubicTo(QPointF(x - fw * 1.1, y - fh * 0.5), QPointF(x + lean - fw * 0.2, y - fh * 0.7), QPointF(x + lean, y - fh));
                     f.cubicTo(QPointF(x + lean * 0.5 + fw * 0.3, y - fh * 0.6), QPointF(x + fw * 1.1, y - fh * 0.4), QPointF(x + fw, y));
                     QLinearGradient g(QPointF(0, y), QPointF(0, y - fh));
                     g.setColorAt(0, QColor(255, 240, 160, 230));
                     g.setColorAt(0.5, QColor(255, 140, 40, 200));
                     g.setColorAt(1, QColor(200, 40, 20, 0));
                     q.fillPath(f, g);
                 }
                 Rng r(7);
                 q.setPen(Qt::NoPen);
                 // 40 specks of 1.2 units with random alpha from 120 to 240, scattered above the
                 // flames from 0.1H to 0.55H.
                 for (int i = 0; i < 40; ++i) {
                     q.setBrush(QColor(255, 200, 100, r.irange(120, 240)));
                     q.drawEllipse(QPointF(W * r.range(0.3, 0.7), H * r.range(0.1, 0.55)), 1.2, 1.2);
                 }
             });
         }}},
        {"return", {Tod::Day, "castle_ext", true, [](Ctx &c) {
             // The carriage is drawn first. The small figure at 0.66H is only 0.14H tall, matching
             // the carriage's scale rather than the crowd's.
             carriage(c, QPointF(W * 0.45, H * 0.86), W * 0.36, QColor(230, 230, 240), true);
             put(c, arms(F("alicia"), 0.2, 2.6), W * 0.36, H * 0.66, H * 0.14);
             // Two crowd rows from 0.93H with h = 0.26H, so the front row's figures are about 117
             // units tall. The 120 confetti pieces and the two flags at the edges are queued after
             // them.
             crowd(c, H * 0.93, 2, H * 0.26);
             confetti(c, 120, 0, H * 0.7);
             flag(c, QPointF(W * 0.06, H * 0.8), H * 0.4, QColor(40, 60, 150));
             flag(c, QPointF(W * 0.94, H * 0.8), H * 0.4, QColor(150, 30, 40));
         }}},
        {"torn_treaty", {Tod::Day, "", true, [](Ctx &c) {
             // the king on the castle balcony tears the pact in two before the square
             QPainter &p = *c.p;
             // The same stone colour is used for the wall, window frames and the shaded
             // balustrade, so they read as one building.
             const QColor stone(200, 190, 170);
             stonewall(p, QRectF(W * 0.08, H * 0.02, W * 0.84, H * 0.8), stone, c.rng, 50, 24);
             for (int i = 0; i < 2; ++i)
                 windowGlass(c, QRectF(W * (0.16 + i * 0.58), H * 0.14, W * 0.1, H * 0.22), shade(stone, 1.1), true, 0);
             const QRectF door(W * 0.38, H * 0.08, W * 0.24, H * 0.44);
             arch(p, door, QColor(60, 40, 30));
             // Both arms raised at 2.5. The base is at 0.6H, with a height of 0.36H.
             Fig king = arms(F("king"), 2.5, 2.5);
             put(c, king, W * 0.5, H * 0.6, H * 0.36);
             // the two halves of the pact, one in each raised hand
             const double hy = H * 0.6 - H * 0.36 * 0.86;
             // Each half is drawn in its own mirrored frame, 0.075W (45 units) either side of
             // centre and turned ±14 degrees, so one path serves both sides.
             for (int side = 0; side < 2; ++side) {
                 const double sx = side ? 1 : -1;
                 p.save();
                 p.translate(W * 0.5 + sx * W * 0.075, hy);
                 p.rotate(sx * 14);
                 QPainterPath half;
                 half.moveTo(sx * 2, -22);
                 half.lineTo(sx * 24, -22);
                 half.lineTo(sx * 24, 22);
                 half.lineTo(sx * 2, 22);
                 // The inner edge zig-zags between 5 and 0 units in seven steps of 5.5 units from
                 // bottom to top, giving the torn line down the middle.
                 for (int k = 1; k < 8; ++k)
                     half.lineTo(sx * ((k % 2) ? 5 : 0), 22 - k * 44.0 / 8);
                 half.closeSubpath();
                 p.fillPath(half, QColor(238, 228, 198));
                 p.setPen(QPen(QColor(60, 40, 30, 160), 0.8));
                 for (int k = 0; k < 7; ++k)
                     p.drawLine(QPointF(sx * 8, -16 + k * 5), QPointF(sx * 21, -16 + k * 5));
                 // The seals differ by side: blue on the right half, red on the left. Each is 4
                 // units across, near the lower outer corner.
                 seal(p, QPointF(sx * 15, 15), 4, side ? QColor(30, 60, 140) : QColor(150, 20, 30));
                 p.restore();
             }
             // the balustrade in front of him
             p.fillRect(QRectF(W * 0.3, H * 0.52, W * 0.4, H * 0.07), shade(stone, 0.9));
             // Balusters 5 units wide every 12 units between 0.31W and 0.69W, in lighter stone
             // over the rail's darker band.
             for (double x = W * 0.31; x < W * 0.69; x += 12)
                 p.fillRect(QRectF(x, H * 0.52, 5, H * 0.07), shade(stone, 1.15));
             p.fillRect(QRectF(W * 0.28, H * 0.59, W * 0.44, H * 0.03), shade(stone, 0.7));
             flag(c, QPointF(W * 0.12, H * 0.5), H * 0.34, QColor(40, 60, 150));
             flag(c, QPointF(W * 0.88, H * 0.5), H * 0.34, QColor(40, 60, 150));
             crowd(c, H * 1.02, 2, H * 0.24);
             // scraps of paper on the wind
             Rng r(3102);
             p.setPen(Qt::NoPen);
             for (int k = 0; k < 18; ++k) {
                 p.save();
                 p.translate(W * r.range(0.2, 0.9), H * r.range(0.08, 0.7));
                 p.rotate(r.range(0, 360));
                 p.setBrush(QColor(240, 232, 206, 230));
                 p.drawRect(QRectF(-3, -2, r.range(4, 8), r.range(3, 6)));
                 p.restore();
             }
         }}},
        {"fireworks", {Tod::Night, "", true, [](Ctx &c) {
             // The castle stands at 0.7H. The row of houses and the water both start at 0.8H, so
             // the water begins where the houses end.
             castle(c, QPointF(W * 0.5, H * 0.7), W * 0.4, QColor(150, 140, 130), true);
             houseRow(c, -20, W + 20, H * 0.8, 40, 70, 0.2, false);
             water(c, QRectF(0, H * 0.8, W, H * 0.2), false);
             // The bursts get their own generator, seeded once from c.rng. It is passed by
             // reference into every burst, so each firework continues the same stream.
             Rng r(c.rng.next());
             c.later([=](QPainter &q) mutable {
                 static const QColor cols[] = {QColor(255, 120, 120), QColor(255, 220, 120), QColor(140, 200, 255),
                                               QColor(200, 140, 255), QColor(150, 255, 170)};
                 for (int i = 0; i < 7; ++i) {
                     const QPointF ctr(W * r.range(0.1, 0.9), H * r.range(0.1, 0.45));
                     const double rad = W * r.range(0.06, 0.14);
                     // Colours cycle through the five-entry table, so the sixth and seventh bursts
                     // reuse the first two colours.
                     const QColor col = cols[i % 5];
                     burst(q, ctr, rad, col, r);
                     q.setPen(QPen(alpha(col, 120), 2));
                     // Each burst leaves a faint horizontal streak on the water below. Higher
                     // bursts reflect lower: a burst at 0.2H (90) gives ry = 360 + 81 = 441, near
                     // the bottom edge.
                     const double ry = H * 0.8 + (H * 0.8 - ctr.y()) * 0.3;
                     q.drawLine(QPointF(ctr.x() - rad * 0.4, ry), QPointF(ctr.x() + rad * 0.4, ry));
                 }
             });
             // A single crowd row along the bottom, queued after the fireworks.
             crowd(c, H * 1.02, 1, H * 0.2, 0, W, true);
         }}},
        {"medal", {Tod::Day, "throne", false, [](Ctx &c) {
             // the feast: the king gives his thanks and nothing more
             for (int i = 0; i < 4; ++i) {
                 Fig g = F(i % 2 ? "woman" : "man");
                 g.face = false;
                 g.armR = 0.3 + 0.2 * i;
                 put(c, g, W * (0.06 + i * 0.29), H * 0.7, H * 0.24);
             }
             // The main four stand much lower and larger (0.52H to 0.6H tall). Two face left from
             // the right side and two face right from the left.
             Fig k = posed(facing(F("king"), -1), {.armL = 0.9, .armR = 1.1, .bendR = 0.3});
             put(c, k, W * 0.62, H * 0.96, H * 0.6);
             Fig a = posed(facing(F("alicia"), -1), {.armR = 0.7, .bendR = 0.9, .tilt = 6});
             put(c, a, W * 0.78, H * 0.95, H * 0.52);
             Fig d = posed(facing(F("dor"), 1), {.armL = 0.1, .armR = 0.9, .bendR = 1.3, .lean = 0.26, .tilt = 12});
             put(c, d, W * 0.34, H * 0.99, H * 0.6);
             Fig m = posed(facing(F("mary"), 1), {.armL = 0.5, .armR = 0.5, .lean = 0.14, .tilt = 12});
             put(c, m, W * 0.18, H * 1.0, H * 0.52);
         }}},
        {"new_morning", {Tod::Morning, "", true, [](Ctx &c) {
             // The harbour panorama covers the whole frame before the two figures are put at the
             // lower left.
             panorama(c, true);
             Fig a = facing(F("dor"), 1), b = facing(F("mary"), 1);
             put(c, a, W * 0.1, H * 1.0, H * 0.42);
             put(c, arms(b, 0.2, 2.6), W * 0.18, H * 1.0, H * 0.36);
             QPainter &p = *c.p;
             p.setPen(QPen(QColor(60, 50, 50), 1.5));
             // Seven small curved V marks in a loose band across the upper middle, drawn straight
             // on p. Three heights are cycled by i % 3.
             for (int i = 0; i < 7; ++i) {
                 const QPointF g(W * (0.45 + i * 0.05), H * (0.18 + (i % 3) * 0.04));
                 QPainterPath w;
                 w.moveTo(g + QPointF(-7, -2));
                 w.quadTo(g + QPointF(-3, -6), g);
                 w.quadTo(g + QPointF(3, -6), g + QPointF(7, -2));
                 p.drawPath(w);
             }
         }}},
        {"canal_chase", {Tod::Night, "", false, [](Ctx &c) {
             QPainter &p = *c.p;
             const QPointF vp(W * 0.5, H * 0.45);
             // A flat dark fill, then seven frames. Each is a huge rectangle with an arched
             // opening cut out, drawn from the furthest (i = 6) to the nearest, so nearer frames
             // cover further ones.
             p.fillRect(QRectF(0, 0, W, H), QColor(40, 40, 44));
             for (int i = 6; i >= 0; --i) {
                 // The scale s shrinks with depth: i = 0 gives 1, i = 6 gives 0.25. The shade 0.5
                 // + 0.5s makes further frames darker, 0.625 at the back against 1.0 at the front.
                 const double s = 1.0 / (1.0 + i * 0.5);
                 const QRectF a(vp.x() - W * 0.6 * s, vp.y() - H * 0.6 * s, W * 1.2 * s, H * 1.2 * s);
                 QPainterPath ring;
                 ring.addRect(a.adjusted(-W, -H, W, H));
                 QPainterPath hole;
                 hole.moveTo(a.left() + a.width() * 0.08, a.bottom());
                 hole.lineTo(a.left() + a.width() * 0.08, a.center().y());
                 // The opening is the frame inset 8% on each side, with straight sides up to
                 // mid-height and a half-ellipse over the top. Subtracting it from the surround
                 // leaves the masonry.
                 hole.arcTo(QRectF(a.left() + a.width() * 0.08, a.top() + a.height() * 0.08, a.width() * 0.84, a.height() * 0.84), 180, -180);
                 hole.lineTo(a.right() - a.width() * 0.08, a.bottom());
                 hole.closeSubpath();
                 p.fillPath(ring.subtracted(hole), shade(QColor(110, 100, 90), 0.5 + 0.5 * s));
             }
             QPolygonF ch;
             // The water narrows from 0.2W to 0.8W at the bottom edge to 20 units wide just below
             // the vanishing point, so it reads as running into the distance.
             ch << QPointF(vp.x() - 10, vp.y() + 20) << QPointF(vp.x() + 10, vp.y() + 20) << QPointF(W * 0.8, H) << QPointF(W * 0.2, H);
             QLinearGradient wg(QPointF(0, vp.y()), QPointF(0, H));
             wg.setColorAt(0, QColor(20, 30, 36));
             wg.setColorAt(1, QColor(40, 60, 70));
             p.setBrush(wg);
             p.setPen(Qt::NoPen);
             p.drawPolygon(ch);
             Fig cl = facing(F("cloak"), 1);
             cl.walk = 0.9;
             // A small figure (0.16H) far down the channel, mid-stride.
             put(c, cl, W * 0.56, H * 0.6, H * 0.16);
             Fig m = posed(facing(F("mary"), 1), {.armL = 0.9, .armR = 1.7, .bendR = -0.2, .lean = 0.1});
             m.walk = 0.8;
             put(c, m, W * 0.34, H * 0.9, H * 0.44);
             // handAt gets the same base, height and Fig as the put above, so the lamp hangs from
             // the raised right hand.
             heldLamp(c, handAt(QPointF(W * 0.34, H * 0.9), H * 0.44, m, true), H * 0.05);
             Fig d = posed(facing(F("dor"), 1), {.armL = 0.9, .bendL = 0.8, .armR = 1.6, .lean = 0.2});
             d.walk = -0.9;
             put(c, d, W * 0.14, H * 1.02, H * 0.6);
             // A warm glow around the lamp bearer, queued after the three figures.
             c.glow(QPointF(W * 0.4, H * 0.62), W * 0.3, QColor(255, 190, 110, 90));
         }}},
        {"unmasking", {Tod::Night, "", false, [](Ctx &c) {
             // the loading shed beside the canal: the hood is off, the man cowers
             QPainter &p = *c.p;
             // Vertical planking covers everything above 0.74H. The opening at the right is filled
             // dark, with water in its lower 38% and a grey band across it just above.
             planksV(p, QRectF(0, 0, W, H * 0.74), QColor(92, 70, 50), c.rng, 28);
             const QRectF gap(W * 0.64, H * 0.1, W * 0.28, H * 0.64);
             p.fillRect(gap, QColor(16, 20, 30));
             water(c, QRectF(gap.left(), gap.top() + gap.height() * 0.62, gap.width(), gap.height() * 0.38), true);
             p.fillRect(QRectF(gap.left(), gap.top() + gap.height() * 0.56, gap.width(), gap.height() * 0.07), QColor(70, 66, 62));
             p.setPen(QPen(QColor(58, 42, 30), 9));
             p.setBrush(Qt::NoBrush);
             p.drawRect(gap);
             // The 9-unit pen outlines the opening and then draws a beam across at 0.08H. The
             // chain drawn later hangs from this beam.
             p.drawLine(QPointF(0, H * 0.08), QPointF(W, H * 0.08));
             QLinearGradient fl(QPointF(0, H * 0.74), QPointF(0, H));
             fl.setColorAt(0, QColor(70, 54, 40));
             fl.setColorAt(1, QColor(110, 84, 60));
             p.fillRect(QRectF(0, H * 0.74, W, H * 0.26), fl);
             p.setPen(QPen(QColor(50, 38, 28), 1));
             // The floor lines are spaced by i * i * 2.2 (2.2, 8.8 and so on up to 79.2 below
             // 0.74H), widening toward the viewer.
             for (int i = 1; i < 7; ++i)
                 p.drawLine(QPointF(0, H * 0.74 + i * i * 2.2), QPointF(W, H * 0.74 + i * i * 2.2));
             crate(c, QRectF(W * 0.02, H * 0.6, W * 0.14, H * 0.16), QColor(120, 90, 60));
             crate(c, QRectF(W * 0.05, H * 0.47, W * 0.1, H * 0.13), QColor(110, 84, 56));
             // a coil of rope and a hook on its chain
             p.setPen(QPen(QColor(160, 134, 96), 3));
             // Four concentric ellipses, each 3 units narrower and 1 unit flatter than the one
             // before, form the coil.
             for (int i = 0; i < 4; ++i)
                 p.drawEllipse(QPointF(W * 0.9, H * 0.9), W * 0.05 - i * 3, H * 0.025 - i);
             p.setPen(QPen(QColor(60, 60, 64), 2));
             p.drawLine(QPointF(W * 0.56, H * 0.08), QPointF(W * 0.56, H * 0.3));
             // The hook is an open arc of 200 degrees starting at 180, hung from the chain's lower
             // end.
             p.drawArc(QRectF(W * 0.56 - 6, H * 0.3, 12, 12), 180 * 16, 200 * 16);
             lantern(c, QPointF(W * 0.3, H * 0.2), H * 0.06);
             c.glow(QPointF(W * 0.3, H * 0.24), W * 0.35, QColor(255, 190, 110, 70));
             // トビー: an actor's plain face out of the hood, hands up
             Fig t = posed(F("toby"), {.armL = 2.1, .bendL = 0.7, .armR = 2.5, .bendR = 0.5, .lean = -0.16, .tilt = -10});
             t.cape = true;
             t.coat = QColor(44, 42, 50);
             t.dir = -1;
             t.walk = 0.25;
             put(c, t, W * 0.62, H * 0.98, H * 0.56);
             // ドール has him by the collar
             Fig d = posed(facing(F("dor"), 1), {.armR = 1.45, .bendR = -0.15, .lean = 0.12});
             d.walk = 0.45;
             put(c, d, W * 0.4, H * 1.0, H * 0.62);
             // メアリ holds up the lamp and demands his name
             Fig m = posed(facing(F("mary"), 1), {.armL = 0.5, .armR = 2.1, .bendR = -0.5, .lean = 0.05});
             put(c, m, W * 0.2, H * 1.0, H * 0.52);
             // As in canal_chase, the lamp's position comes from handAt with the same base, height
             // and Fig as the put.
             heldLamp(c, handAt(QPointF(W * 0.2, H * 1.0), H * 0.52, m, true), H * 0.05);
         }}},
        {"rescue", {Tod::Night, "cellar", false, [](Ctx &c) {
             // エレナ tied to a chair; ドール cuts the rope, メアリ runs to her,
             // the constables pour in by the door
             for (int i = 0; i < 2; ++i) {
                 // Two figures at the back, at 0.7H, 0.08W apart, stepping toward the left with
                 // the right arm out.
                 Fig pc = facing(F("police"), -1);
                 pc.walk = 0.6;
                 pc.armR = 1.4;
                 put(c, pc, W * (0.47 + i * 0.08), H * 0.7, H * 0.28);
             }
             Fig l = facing(F("lloyd"), -1);
             l.armR = 2.2;
             l.walk = 0.4;
             put(c, l, W * 0.66, H * 0.74, H * 0.36);
             // The chair is called before the seated figure is put at the same point and height,
             // so the chair comes first.
             chair(c, QPointF(W * 0.6, H * 0.96), H * 0.21, QColor(80, 56, 38));
             Fig e = facing(F("elena"), 1);
             // Seated and bound, with arms at her sides and the head tilted.
             e.sit = true;
             e.bound = true;
             e.armL = e.armR = 0.1;
             e.tilt = -10;
             put(c, e, W * 0.6, H * 0.96, H * 0.42);
             Fig d = posed(facing(F("dor"), 1), {.armL = 0.8, .armR = 1.1, .bendR = 0.5, .lean = 0.22, .tilt = 10});
             d.hat = Hat::None;
             d.walk = 0.45;
             put(c, d, W * 0.4, H * 0.99, H * 0.58);
             Fig m = posed(facing(F("mary"), 1), {.armL = 1.3, .armR = 1.6});
             m.walk = 0.8;
             put(c, m, W * 0.16, H * 0.99, H * 0.52);
             // The last argument to lantern is true here. crates passes false, and the other calls
             // leave it out.
             lantern(c, QPointF(W * 0.3, H * 0.36), H * 0.06, true);
         }}},
        {"carriage_night", {Tod::Night, "street", true, [](Ctx &c) {
             // The carriage is placed at the bottom edge, more than half the picture wide.
             carriage(c, QPointF(W * 0.5, H * 0.98), W * 0.55, QColor(24, 24, 28), false, true, 0.7);
             QPainter &p = *c.p;
             p.setPen(QPen(QColor(200, 200, 220, 80), 2));
             // Eight faint horizontal strokes on the right, 4% of H apart, from 0.6H to 0.88H,
             // drawn at once on p.
             for (int i = 0; i < 8; ++i) {
                 const double y = H * (0.6 + i * 0.04);
                 p.drawLine(QPointF(W * 0.78, y), QPointF(W * 0.98, y));
             }
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(200, 60, 80));
             p.drawEllipse(QPointF(W * 0.86, H * 0.97), 10, 4);
         }}},
        {"letter", {Tod::Night, "", false, [](Ctx &c) {
             // The table top starts at 0.25H. The page is then drawn rotated -4 degrees about
             // (0.48W, 0.62H) until the restore below.
             tableTop(c, QColor(80, 52, 34), H * 0.25);
             QPainter &p = *c.p;
             p.save();
             p.translate(W * 0.48, H * 0.62);
             p.rotate(-4);
             p.fillRect(QRectF(-W * 0.24, -H * 0.3, W * 0.48, H * 0.56), QColor(234, 226, 206));
             // the second letter, that moves the exchange to tonight; a stain of
             // indigo dye on its edge
             p.setPen(Qt::NoPen);
             // The stain is three overlapping blobs, each 7 units right and 9 units down from the
             // last and smaller by 3 units of radius. They fade from alpha 170 to nothing.
             for (int k = 0; k < 3; ++k) {
                 const QPointF at(-W * 0.225 + k * 7, H * 0.02 + k * 9);
                 QRadialGradient st(at, 16 - k * 3);
                 st.setColorAt(0, QColor(40, 60, 150, 170));
                 st.setColorAt(1, QColor(40, 60, 150, 0));
                 p.setBrush(st);
                 p.drawEllipse(at, 16 - k * 3, 13 - k * 2);
             }
             const QString msg = QStringLiteral("取引は今夜に早める。零時、金を持ってひとりで時計台へ来い");
             const QString noLineStart = QStringLiteral("。、」");
             // A fixed seed makes the tile layout identical in every render. Each character draws
             // its values in a fixed order (size, tile colour, turn, font), so changing that order
             // moves every later tile.
             Rng r(11);
             // Text is laid out within ±0.21W (±126 units) of the page centre, starting 0.26H
             // above it.
             double x = -W * 0.21, y = -H * 0.26;
             for (int i = 0; i < msg.size(); ++i) {
                 // Each character gets its own cell size from 17 to 23 units. The advance is s + 4
                 // and lines are 34 units apart.
                 const double s = r.range(17, 23);
                 // a full stop or comma never begins a line: it stays at the end of the last one
                 if (x + s > W * 0.21 && !noLineStart.contains(msg[i])) {
                     x = -W * 0.21;
                     y += 34;
                 }
                 // Five tile colours. Index 2 is the dark one, and the pen below switches to light
                 // text for it.
                 static const QColor bgs[] = {QColor(250, 250, 240), QColor(230, 200, 120), QColor(40, 40, 40), QColor(200, 220, 240),
                                              QColor(240, 190, 190)};
                 const int k = r.irange(0, 4);
                 p.save();
                 p.translate(x + s / 2, y + s / 2);
                 p.rotate(r.range(-10, 10));
                 p.fillRect(QRectF(-s / 2 - 2, -s / 2 - 2, s + 4, s + 4), bgs[k]);
                 p.setPen(k == 2 ? QColor(240, 240, 240) : QColor(20, 20, 20));
                 // Half the characters use mincho. The rest use gothic, with its bold flag decided
                 // by a second coin toss, which only happens on that branch.
                 p.setFont(r.chance(0.5) ? mincho(s * 0.85, true) : gothic(s * 0.85, r.chance(0.5)));
                 // msg.mid(i, 1) takes one UTF-16 unit. Characters outside the basic plane would
                 // be split across two tiles.
                 p.drawText(QRectF(-s / 2, -s / 2, s, s), Qt::AlignCenter, msg.mid(i, 1));
                 p.restore();
                 x += s + 4;
             }
             p.restore();
             // a knife pinning it
             p.save();
             // The knife is drawn about its blade's root at (0.7W, 0.4H), turned 35 degrees: an
             // 80-unit blade and a 50-unit handle behind it.
             p.translate(W * 0.7, H * 0.4);
             p.rotate(35);
             p.setBrush(QColor(200, 204, 210));
             p.setPen(Qt::NoPen);
             QPolygonF blade;
             blade << QPointF(0, 0) << QPointF(70, -6) << QPointF(80, 0) << QPointF(70, 6);
             p.drawPolygon(blade);
             p.setBrush(QColor(60, 40, 30));
             p.drawRoundedRect(QRectF(-50, -6, 50, 12), 4, 4);
             p.restore();
             candle(c, QPointF(W * 0.1, H * 0.5), H * 0.16);
         }}},
        {"confrontation", {Tod::Night, "", false, [](Ctx &c) {
             // グレイ商会の事務所: ヴィクトル at his desk with the bell; メアリ
             // sees the cloaked man run past the window
             const QRectF back(W * 0.16, H * 0.1, W * 0.68, H * 0.56);
             // The room's back wall spans most of the frame. The window, bookshelf and painting
             // are placed relative to the wall or to fixed fractions of W and H.
             room(c, back, QColor(52, 70, 58), QColor(84, 56, 38), QColor(60, 50, 40), 2, true);
             const QRectF win(W * 0.6, H * 0.16, W * 0.16, H * 0.34);
             skyWindow(c, win, QColor(70, 50, 36), false, true, QColor(90, 30, 36));
             bookshelf(c, QRectF(back.left() + W * 0.02, back.top() + H * 0.04, W * 0.16, back.height() - H * 0.04), QColor(70, 46, 30));
             painting(c, QRectF(W * 0.4, H * 0.16, W * 0.12, H * 0.15), QColor(170, 130, 60), QColor(60, 70, 60));
             // a safe in the corner
             QPainter &p = *c.p;
             // The safe sits in the back wall's lower right corner, 0.06W by 0.16H, with a brass
             // dial at its centre.
             const QRectF safe(back.right() - W * 0.06, back.bottom() - H * 0.16, W * 0.06, H * 0.16);
             p.fillRect(safe, QColor(50, 54, 56));
             p.setBrush(QColor(170, 150, 90));
             p.setPen(Qt::NoPen);
             p.drawEllipse(safe.center(), 4, 4);
             hangingLamp(c, QPointF(W * 0.42, 0), H * 0.08, W * 0.05);
             // the running cloak beyond the glass
             c.later([=](QPainter &q) {
                 Fig r = facing(F("cloak"), 1);
                 r.silhouette = true;
                 r.walk = 0.9;
                 r.sil = QColor(10, 10, 16);
                 figure(q, QPointF(win.left() + win.width() * 0.4, win.bottom() - 4), win.height() * 0.3, r);
             });
             // Seated, with the hat off. The Pose sets both arms forward and bent over the desk.
             Fig v = posed(F("victor"), {.armL = 0.7, .bendL = 0.8, .armR = 0.9, .bendR = 0.5, .tilt = -4});
             v.hat = Hat::None;
             v.sit = true;
             put(c, v, W * 0.44, H * 0.76, H * 0.44);
             // The bell is placed at the seated figure's hand, found with the same base, height
             // and Fig as the put.
             const QPointF bellAt = handAt(QPointF(W * 0.44, H * 0.76), H * 0.44, v, true);
             // The desk, paper and bell go through front, so they are laid over the seated figure
             // queued above and hide his lower body. The two standing figures are put afterwards
             // and stay in front of the desk.
             front(c, [=](Ctx &t) {
                 desk(t, QRectF(W * 0.27, H * 0.6, W * 0.34, H * 0.18), QColor(96, 60, 36));
                 paper(*t.p, QPointF(W * 0.36, H * 0.585), W * 0.06, H * 0.025, 8);
                 // the brass bell under his hand
                 t.p->setPen(Qt::NoPen);
                 t.p->setBrush(QColor(200, 160, 70));
                 // The bell is the upper half of a 12-unit circle whose lower edge rests at H *
                 // 0.575 + 6, with a small knob on top. Only its x follows the hand.
                 t.p->drawChord(QRectF(bellAt.x() - 6, H * 0.575, 12, 12), 0, 180 * 16);
                 t.p->drawEllipse(QPointF(bellAt.x(), H * 0.575), 1.6, 1.6);
             });
             Fig d = posed(facing(F("dor"), 1), {.armR = 1.25, .bendR = 0.1, .lean = 0.06});
             put(c, d, W * 0.16, H * 1.0, H * 0.66);
             Fig m = posed(facing(F("mary"), -1), {.armL = 0.4, .armR = 2.3, .bendR = -0.3});
             m.walk = 0.3;
             put(c, m, W * 0.84, H * 1.0, H * 0.56);
         }}},
        {"announcement", {Tod::Day, "", true, [](Ctx &c) {
             QPainter &p = *c.p;
             const QColor stone(200, 190, 170);
             // The same balcony frame as torn_treaty, with the windows 0.04H lower and two blue
             // pennants above.
             stonewall(p, QRectF(W * 0.08, H * 0.05, W * 0.84, H * 0.8), stone, c.rng, 50, 24);
             for (int i = 0; i < 2; ++i)
                 windowGlass(c, QRectF(W * (0.16 + i * 0.58), H * 0.18, W * 0.1, H * 0.22), shade(stone, 1.1), true, 0);
             for (int i = 0; i < 2; ++i) {
                 const QRectF b(W * (0.3 + i * 0.34), H * 0.1, W * 0.06, H * 0.3);
                 QPolygonF ban;
                 // Each pennant is its rectangle with the bottom edge notched 14 units up at the
                 // centre, outlined in gold.
                 ban << b.topLeft() << b.topRight() << b.bottomRight() << QPointF(b.center().x(), b.bottom() - 14) << b.bottomLeft();
                 p.setBrush(QColor(40, 50, 140));
                 p.setPen(QPen(QColor(210, 180, 90), 1.5));
                 p.drawPolygon(ban);
             }
             const QRectF door(W * 0.4, H * 0.12, W * 0.2, H * 0.4);
             arch(p, door, QColor(60, 40, 30));
             // Two figures at 0.6H, the second a little smaller. The balustrade strips and the
             // crowd come next.
             put(c, arms(F("king"), 0.3, 2.2), W * 0.45, H * 0.6, H * 0.34);
             put(c, arms(F("alicia"), 0.3, 0.5), W * 0.55, H * 0.6, H * 0.3);
             p.fillRect(QRectF(W * 0.32, H * 0.52, W * 0.36, H * 0.06), shade(stone, 0.9));
             for (double x = W * 0.33; x < W * 0.68; x += 12)
                 p.fillRect(QRectF(x, H * 0.52, 5, H * 0.06), shade(stone, 1.15));
             p.fillRect(QRectF(W * 0.3, H * 0.58, W * 0.4, H * 0.03), shade(stone, 0.7));
             crowd(c, H * 1.02, 2, H * 0.24);
             confetti(c, 100, 0, H * 0.8);
         }}},
        {"carriage_attack", {Tod::Dusk, "road", true, [](Ctx &c) {
             QPainter &p = *c.p;
             // Translating and rotating *c.p tilts by -14 degrees, about (0.52W, 0.9H), whatever
             // carriage draws through that painter before the restore. The carriage is given the
             // origin as its position.
             p.save();
             p.translate(W * 0.52, H * 0.9);
             p.rotate(-14);
             carriage(c, QPointF(0, 0), W * 0.4, QColor(40, 50, 90), true, false);
             p.restore();
             steam(c, QPointF(W * 0.6, H * 0.6), W * 0.05, 6);
             // Three figures recede up and to the right: x from 0.76W to 0.92W, base from 0.95H to
             // 0.85H, height from 0.44H down to 0.32H.
             for (int i = 0; i < 3; ++i) {
                 Fig r = facing(F("cloak"), -1);
                 r.walk = 0.6;
                 r.armR = 1.5;
                 put(c, r, W * (0.76 + i * 0.08), H * (0.95 - i * 0.05), H * (0.44 - i * 0.06));
             }
             // Facing right, toward the three, with the right arm held out (1.5).
             put(c, arms(facing(F("edward"), 1), 0.2, 1.5), W * 0.18, H * 1.0, H * 0.56);
         }}},
        {"secret_talk", {Tod::Night, "corridor", false, [](Ctx &c) {
             // night after night the great men whisper in the corridor
             Fig a = posed(facing(F("klaus"), 1), {.armL = 0.3, .armR = 1.0, .bendR = 1.3, .lean = 0.12, .tilt = 10});
             put(c, a, W * 0.38, H * 0.92, H * 0.5);
             Fig b = posed(facing(F("bertrand"), -1), {.armL = 0.4, .bendL = 1.2, .armR = 0.9, .bendR = 0.8, .lean = 0.14, .tilt = 12});
             put(c, b, W * 0.56, H * 0.92, H * 0.5);
             Fig m = posed(F("man"), {.armL = 0.6, .bendL = 1.0, .armR = 0.6, .bendR = 1.0, .tilt = 8});
             m.coat = QColor(70, 40, 50);
             put(c, m, W * 0.47, H * 0.84, H * 0.42);
             // The candle at 0.47W matches the middle figure's x, so it sits between the two
             // heads.
             candle(c, QPointF(W * 0.47, H * 0.5), H * 0.05);
         }}},
        {"empty_room", {Tod::Night, "royal_room", false, [](Ctx &c) {
             const QPointF t(W * 0.5, H * 0.9);
             // A small crescent-shaped object lies near the bottom centre, on a pale glow. It is
             // queued, so it comes after the backdrop and figures queued before it.
             c.later([=](QPainter &q) {
                 glowAt(q, t, W * 0.06, QColor(255, 240, 200, 140));
                 QPainterPath tia;
                 // The crescent is two curves between the same endpoints 40 units apart: the upper
                 // rises 22 units and the lower 12, leaving a band between them. A blue dot sits
                 // at its centre.
                 tia.moveTo(t + QPointF(-20, 4));
                 tia.quadTo(t + QPointF(0, -22), t + QPointF(20, 4));
                 tia.quadTo(t + QPointF(0, -12), t + QPointF(-20, 4));
                 q.fillPath(tia, QColor(230, 214, 150));
                 q.setBrush(QColor(120, 170, 240));
                 q.setPen(Qt::NoPen);
                 q.drawEllipse(t + QPointF(0, -10), 3, 3);
             });
             paper(*c.p, QPointF(W * 0.62, H * 0.94), 40, 26, 18);
             // curtains blown in by the night wind
             c.later([](QPainter &q) {
                 QLinearGradient g(QPointF(W * 0.4, 0), QPointF(W * 0.6, 0));
                 g.setColorAt(0, QColor(200, 200, 230, 90));
                 g.setColorAt(1, QColor(200, 200, 230, 0));
                 QPainterPath cu;
                 cu.moveTo(W * 0.42, H * 0.1);
                 cu.cubicTo(QPointF(W * 0.3, H * 0.3), QPointF(W * 0.5, H * 0.4), QPointF(W * 0.36, H * 0.62));
                 cu.lineTo(W * 0.46, H * 0.6);
                 cu.cubicTo(QPointF(W * 0.56, H * 0.4), QPointF(W * 0.46, H * 0.3), QPointF(W * 0.5, H * 0.1));
                 q.fillPath(cu, g);
             });
         }}},
        {"accused", {Tod::Day, "throne", false, [](Ctx &c) {
             // before the king on his throne: the general held by the guards,
             // his hands open in protest
             Fig k = F("king");
             k.sit = true;
             k.armL = k.armR = 0.5;
             k.bendL = k.bendR = 0.9;
             k.tilt = 6;
             put(c, k, W * 0.5, H * 0.6, H * 0.2);
             Fig g1 = facing(F("guard"), 1);
             g1.armR = 0.4;
             put(c, g1, W * 0.36, H * 0.8, H * 0.42);
             Fig kl = posed(facing(F("klaus"), 1), {.armL = 0.4, .bendL = 1.2, .armR = 1.35, .bendR = 0.1});
             put(c, kl, W * 0.2, H * 1.0, H * 0.62);
             // Both arms out at 0.75 with a slight bend, the hands open to the sides, and the head
             // tilted back.
             Fig e = F("edward");
             e.armL = e.armR = 0.75;
             e.bendL = e.bendR = 0.3;
             e.tilt = -8;
             put(c, e, W * 0.64, H * 0.96, H * 0.58);
             Fig g = posed(facing(F("guard"), -1), {.armR = 1.15, .bendR = 0.3, .lean = 0.08});
             put(c, g, W * 0.8, H * 0.98, H * 0.57);
         }}},
        {"harbour_rescue", {Tod::Morning, "harbour", true, [](Ctx &c) {
             // dawn on the pier before warehouse three: the crate is open.
             // What matters stands above the message frame's band.
             QPainter &p = *c.p;
             // Everything is placed relative to pierTop = 0.6H (270). The existing comment asks
             // that what matters stays above the band at the bottom.
             const double pierTop = H * 0.6;
             const QRectF wh(W * 0.0, H * 0.16, W * 0.3, pierTop - H * 0.16);
             p.fillRect(wh, QColor(120, 96, 78));
             bricks(p, wh, QColor(130, 80, 60), c.rng, 20, 9);
             // The door is set 0.07W in from the warehouse's left edge and 0.16H below its top,
             // reaching down to the pier. The painted mark above it is centred over the door.
             const QRectF door(wh.left() + W * 0.07, wh.top() + H * 0.16, W * 0.15, wh.height() - H * 0.16);
             p.fillRect(door, QColor(24, 20, 18));
             textFx(p, QRectF(door.left(), wh.top() + H * 0.02, door.width(), H * 0.12), Qt::AlignCenter, QStringLiteral("三"),
                    mincho(H * 0.09, true), QColor(240, 230, 200), QColor(0, 0, 0, 160), 1.5);
             QLinearGradient pl(QPointF(0, pierTop), QPointF(0, H));
             pl.setColorAt(0, QColor(110, 86, 62));
             pl.setColorAt(1, QColor(150, 118, 86));
             p.fillRect(QRectF(0, pierTop, W * 0.8, H - pierTop), pl);
             p.setPen(QPen(QColor(70, 54, 40), 1));
             // Pier boards are spaced 1.8 * i * i below pierTop (1.8 up to 145.8), widening toward
             // the viewer. They run only to 0.8W, where the water and rowboat begin.
             for (int i = 1; i < 10; ++i)
                 p.drawLine(QPointF(0, pierTop + i * i * 1.8), QPointF(W * 0.8, pierTop + i * i * 1.8));
             rowboat(c, QPointF(W * 0.9, H * 0.7), W * 0.18, QColor(110, 70, 40));
             // constables seize the men in the warehouse door
             Fig man = posed(facing(F("man"), -1), {.armL = 2.2, .armR = 2.4, .lean = -0.15});
             man.walk = -0.8;
             put(c, man, W * 0.13, pierTop + H * 0.01, H * 0.24);
             Fig pc = facing(F("police"), -1);
             pc.armR = 1.5;
             pc.walk = 0.7;
             put(c, pc, W * 0.26, pierTop + H * 0.02, H * 0.26);
             Fig l = posed(facing(F("lloyd"), -1), {.armR = 2.3, .bendR = -0.3});
             put(c, l, W * 0.36, pierTop + H * 0.05, H * 0.32);
             // the princess sits up in the crate, wrapped in a greatcoat
             Fig a = posed(F("alicia"), {.armL = 0.6, .bendL = 1.1, .armR = 0.7, .bendR = 1.0, .tilt = 8});
             a.sit = true;
             a.cape = true;
             a.coat = QColor(60, 62, 74);
             const QRectF box(W * 0.48, H * 0.56, W * 0.22, H * 0.15);
             // The seated figure's base is 0.04H above the crate's bottom, so its lower body falls
             // behind the crate that front lays over it next.
             put(c, a, box.center().x(), box.bottom() - H * 0.04, H * 0.42);
             // front lays the crate and its lid over the seated figure. Mary and Dor are put after
             // this call and stay in front of it.
             front(c, [=](Ctx &t) {
                 crate(t, box, QColor(150, 116, 76));
                 // the lid, prised off and leaning on the crate
                 t.p->save();
                 // The lid is planking 0.04W wide and 1.2 times the crate's height, rotated -12
                 // degrees about the crate's lower right corner plus 0.02W, so it leans against
                 // the side.
                 t.p->translate(box.right() + W * 0.02, box.bottom());
                 t.p->rotate(-12);
                 planksV(*t.p, QRectF(0, -box.height() * 1.2, W * 0.04, box.height() * 1.2), QColor(140, 106, 70), t.rng, 6);
                 t.p->restore();
             });
             Fig m = posed(facing(F("mary"), 1), {.armL = 1.1, .armR = 1.4, .bendR = 0.2, .lean = 0.3, .tilt = 10});
             put(c, m, W * 0.4, H * 0.8, H * 0.46);
             Fig d = posed(facing(F("dor"), -1), {.armR = 0.6, .bendR = 0.6, .lean = 0.1});
             put(c, d, W * 0.82, H * 0.86, H * 0.56);
         }}},
        {"smuggler_ship", {Tod::Night, "", true, [](Ctx &c) {
             // The water starts at 0.55H. The ship's base is at 0.68H, and the rowboat with its
             // two small crates is lower left and nearer.
             water(c, QRectF(0, H * 0.55, W, H * 0.45), true);
             ship(c, QPointF(W * 0.55, H * 0.68), W * 0.6, QColor(30, 26, 24), false, false, false);
             rowboat(c, QPointF(W * 0.28, H * 0.86), W * 0.2, QColor(70, 50, 34));
             crate(c, QRectF(W * 0.24, H * 0.8, W * 0.05, H * 0.05), QColor(120, 90, 60));
             crate(c, QRectF(W * 0.3, H * 0.81, W * 0.04, H * 0.04), QColor(110, 80, 54));
             Fig m = F("marco");
             m.silhouette = true;
             put(c, m, W * 0.2, H * 0.86, H * 0.14);
             lantern(c, QPointF(W * 0.62, H * 0.5), H * 0.04);
             // The fog bands go onto *c.p over the lower middle of the picture.
             fogBands(*c.p, QRectF(0, H * 0.5, W, H * 0.4), QColor(120, 130, 150), 8, c.rng, 90);
         }}},
        {"crates", {Tod::Night, "warehouse", false, [](Ctx &c) {
             crate(c, QRectF(W * 0.38, H * 0.7, W * 0.24, H * 0.2), QColor(150, 110, 70));
             QPainter &p = *c.p;
             // Fourteen green ellipses of 16 by 5 units over the big crate's top, each rotated
             // randomly up to ±40 degrees and shaded 0.7 to 1.2. Each uses four values from c.rng.
             for (int i = 0; i < 14; ++i) {
                 p.setBrush(shade(QColor(80, 140, 70), c.rng.range(0.7, 1.2)));
                 p.setPen(Qt::NoPen);
                 p.save();
                 p.translate(W * c.rng.range(0.4, 0.6), H * c.rng.range(0.66, 0.72));
                 p.rotate(c.rng.range(-40, 40));
                 p.drawEllipse(QPointF(0, 0), 16, 5);
                 p.restore();
             }
             put(c, posed(facing(F("dor"), 1), {.armL = 0.2, .armR = 1.2, .bendR = 0.3, .lean = 0.2, .tilt = 12}), W * 0.24, H * 1.0,
                 H * 0.6);
             put(c, posed(facing(F("reshina"), -1), {.armL = 0.9, .bendL = 0.9, .armR = 0.7, .bendR = 1.2, .tilt = 10}), W * 0.78,
                 H * 1.0, H * 0.54);
             lantern(c, QPointF(W * 0.33, H * 0.66), H * 0.06, false);
         }}},
        {"tears", {Tod::Dusk, "herbshop", false, [](Ctx &c) {
             // One queued callback darkens the whole herbshop backdrop with a translucent overlay,
             // adds a warm glow, and draws a 320 by 378 bust centred horizontally.
             c.later([](QPainter &q) {
                 q.fillRect(QRectF(0, 0, W, H), QColor(20, 10, 10, 120));
                 glowAt(q, QPointF(W * 0.5, H * 0.45), W * 0.4, QColor(255, 200, 150, 90));
                 BustStyle st = bustStyleFor(QStringLiteral("レシーナ"), hex("#3a8a50"), hex("#e0e0d0"));
                 bust(q, QRectF(W * 0.5 - 160, H * 0.04, 320, 378), st, Mood::Crying);
             });
         }}},
        {"women_pier", {Tod::Night, "harbour", true, [](Ctx &c) {
             // Five faceless figures along the pier at x = W * (0.06 + 0.07i). The first two face
             // right and the rest left, with heights alternating between 0.3H and 0.27H.
             static const char *who[] = {"woman", "lisa", "woman", "gara", "woman"};
             for (int i = 0; i < 5; ++i) {
                 Fig f = facing(F(who[i]), i < 2 ? 1 : -1);
                 f.face = false;
                 put(c, f, W * (0.06 + i * 0.07), H * 0.86, H * (0.3 - (i % 2) * 0.03));
             }
             lantern(c, QPointF(W * 0.2, H * 0.6), H * 0.05);
         }}},
        {"pursuer", {Tod::Night, "alley", true, [](Ctx &c) {
             // The tall translucent shape is drawn straight through figure on p, not through put,
             // so it is not lit or queued. The shear slants it by a quarter of each point's
             // vertical offset from the anchor at (0.86W, 0.92H).
             QPainter &p = *c.p;
             p.save();
             p.translate(W * 0.86, H * 0.92);
             p.shear(-0.25, 0);
             Fig s = facing(F("spy"), -1);
             s.silhouette = true;
             s.walk = 0.5;
             s.sil = QColor(0, 0, 0, 160);
             figure(p, QPointF(0, 0), H * 0.86, s);
             p.restore();
             // The figure running away is much smaller (0.26H) and stands higher, at 0.74H,
             // further down the alley.
             Fig m = facing(F("mary"), -1);
             m.walk = 0.9;
             put(c, m, W * 0.42, H * 0.74, H * 0.26);
         }}},
        {"ship_leaving", {Tod::Dusk, "", true, [](Ctx &c) {
             water(c, QRectF(0, H * 0.56, W, H * 0.44), true);
             ship(c, QPointF(W * 0.62, H * 0.6), W * 0.26, QColor(40, 34, 32), true, true);
             // The pier's ground covers the left half below 0.86H. The two figures and the gulls
             // follow on top.
             c.p->fillRect(QRectF(0, H * 0.86, W * 0.5, H * 0.14), QColor(90, 70, 50));
             pier(c, -10, W * 0.5, H * 0.86, H * 0.08);
             put(c, arms(facing(F("gara"), 1), 0.3, 2.7), W * 0.3, H * 0.86, H * 0.36);
             put(c, facing(F("mary"), 1), W * 0.18, H * 0.86, H * 0.38);
             gulls(c, 5);
         }}},
        {"ghost_light", {Tod::Night, "", true, [](Ctx &c) {
             // from the foggy pier: the town has sunk into the fog, and high
             // over its roofs, where no one can say, a pale light hangs
             fogNight(c);
             // The horizon is 0.62H (279). The fog bands alternate with the skyline and the
             // houses, so each layer sits partly in fog.
             const double hz = H * 0.62;
             {
                 // a darker mass behind the roofs: a rise of ground, or more town
                 QPainterPath hill;
                 hill.moveTo(W * 0.1, hz);
                 hill.cubicTo(QPointF(W * 0.35, hz - H * 0.1), QPointF(W * 0.45, hz - H * 0.2), QPointF(W * 0.62, hz - H * 0.19));
                 hill.cubicTo(QPointF(W * 0.78, hz - H * 0.18), QPointF(W * 0.85, hz - H * 0.08), QPointF(W * 1.05, hz - H * 0.04));
                 hill.lineTo(W * 1.05, hz + 10);
                 hill.lineTo(W * 0.1, hz + 10);
                 // A translucent dark mass rising toward the middle behind the roofs, drawn onto
                 // c.far.
                 c.far->fillPath(hill, QColor(30, 36, 48, 150));
             }
             fogBands(*c.far, QRectF(0, H * 0.3, W, H * 0.3), QColor(70, 80, 98), 9, c.rng, 120);
             skyline(c, hz, 16, 44, 0.8, false);
             fogBands(*c.far, QRectF(0, hz - 50, W, 60), QColor(70, 80, 98), 8, c.rng, 130);
             houseRow(c, -20, W + 20, hz + 14, 34, 64, 0.65, true);
             fogBands(*c.far, QRectF(0, hz - 20, W, 50), QColor(70, 80, 98), 7, c.rng, 120);
             water(c, QRectF(0, hz + 14, W, H - hz - 14), true);
             // the pier's end, a bollard and its rope
             QPainter &p = *c.p;
             p.fillRect(QRectF(0, H * 0.87, W, H * 0.13), QColor(74, 60, 46));
             p.setPen(QPen(QColor(50, 40, 30), 1));
             // Pier boards every 9 units from 0.89H to the bottom, over a brown fill from 0.87H.
             for (double y = H * 0.89; y < H; y += 9)
                 p.drawLine(QPointF(0, y), QPointF(W, y));
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(44, 40, 38));
             p.drawRoundedRect(QRectF(W * 0.47, H * 0.84, 20, 26), 4, 4);
             // a veil of fog over the town, then the light itself
             fogVeil(c, QRectF(0, H * 0.2, W, H * 0.5), 10, 70);
             c.later([](QPainter &q) {
                 // A band from 0.5H to 0.75H, thickest (alpha 165) at its middle, lies low over
                 // the town under the light.
                 QLinearGradient v(0, H * 0.5, 0, H * 0.75);
                 v.setColorAt(0, QColor(96, 106, 126, 40));
                 v.setColorAt(0.5, QColor(96, 106, 126, 165));
                 v.setColorAt(1, QColor(96, 106, 126, 60));
                 q.fillRect(QRectF(0, H * 0.5, W, H * 0.25), v);
             });
             const QPointF g(W * 0.57, H * 0.22);
             c.later([=](QPainter &q) {
                 // the fog catches the light and spreads it sideways
                 q.save();
                 // The wide glow is squashed to 30% of its height, so it spreads sideways, 0.34W
                 // across. Two round glows of 0.06W and 0.016W make the bright core.
                 q.translate(g);
                 q.scale(1.0, 0.3);
                 glowAt(q, QPointF(0, 0), W * 0.34, QColor(140, 200, 230, 90));
                 q.restore();
                 glowAt(q, g, W * 0.06, QColor(170, 230, 250, 170));
                 glowAt(q, g, W * 0.016, QColor(235, 255, 255, 255));
             });
             fogVeil(c, QRectF(0, H * 0.55, W, H * 0.3), 6, 60);
             // sailors and the two of them at the pier's end, dark against the fog
             const struct { const char *who; double x, h, dir; } at[] = {
                 {"dor", 0.66, 0.36, -0.3}, {"mary", 0.76, 0.31, -0.3}, {"sailor", 0.18, 0.35, 0.3}, {"sailor", 0.29, 0.33, 0.2}};
             // Each entry gives a key, an x and height as fractions, and a facing. All four stand
             // at 0.98H as dark silhouettes.
             for (const auto &a : at) {
                 Fig s = facing(F(a.who), a.dir);
                 s.silhouette = true;
                 s.sil = QColor(26, 28, 38);
                 // Only the two sailor entries get a cap, a short coat and a broader build.
                 if (QLatin1String(a.who) == QLatin1String("sailor")) {
                     s.hat = Hat::Cap;
                     s.longCoat = false;
                     s.build = 1.15;
                 }
                 put(c, s, W * a.x, H * 0.98, H * a.h);
             }
         }}},
        {"tower_boy", {Tod::Night, "", true, [](Ctx &c) {
             // through the spyglass, in a break in the fog: a boy standing on a
             // high stone ledge, his covered lantern at his feet
             fogNight(c);
             // After the night sky, fog fills most of the frame before the ledge is drawn over it.
             fogBands(*c.far, QRectF(0, H * 0.1, W, H * 0.6), QColor(66, 76, 96), 10, c.rng, 110);
             // The ledge's top is at 0.68H from 0.12W to 0.9W, with the wall rising behind its
             // right end (0.66W to 0.9W).
             stoneLedge(c, W * 0.12, W * 0.9, H * 0.68, W * 0.66, W * 0.9);
             fogBands(*c.p, QRectF(0, H * 0.74, W, H * 0.3), QColor(130, 140, 160), 10, c.rng, 160);
             // The boy stands on the ledge top at 0.44W. Not signalling, so the covered lamp rests
             // at his feet and the returned position is not needed.
             ledgeBoy(c, QPointF(W * 0.44, H * 0.68), H * 0.34, false);
             // fog drifts in under the ledge and over its edge
             fogBelow(c, H * 0.72);
             fogVeil(c, QRectF(0, H * 0.66, W, H * 0.34), 10, 120);
             fogVeil(c, QRectF(0, 0, W * 0.5, H * 0.4), 4, 50);
             // The spyglass is queued last, so its dark surround covers everything queued before
             // it, including the fog veils, and leaves only the round field open.
             spyglassField(c, QPointF(W * 0.5, H * 0.5), H * 0.47);
         }}},
        {"signal_lamp", {Tod::Night, "", true, [](Ctx &c) {
             // the cloth is off: from the ledge high over the fog the pale light
             // runs out to sea, long, short, long, and far out the dark ship
             // answers once
             fogNight(c);
             // The sea starts at 0.46H (207) and is darkened by a translucent black overlay
             // straight after the water.
             const double sea = H * 0.46;
             water(c, QRectF(0, sea, W, H - sea), false);
             c.p->fillRect(QRectF(0, sea, W, H - sea), QColor(0, 0, 0, 110));
             {
                 // the ship waits with every light out: no lit portholes
                 const Tod t = c.L.tod;
                 c.L.tod = Tod::Day;
                 ship(c, QPointF(W * 0.8, H * 0.58), W * 0.13, QColor(26, 24, 24), false, false, false);
                 c.L.tod = t;
             }
             fogBands(*c.p, QRectF(0, sea - 10, W, H * 0.12), QColor(120, 130, 150), 8, c.rng, 120);
             // The fog below 0.5H fades out toward 0.72W, so it stops short of the ship and the
             // reply light near 0.8W.
             fogBelow(c, H * 0.5, W * 0.72);
             // The ledge goes through front, so it is tinted as a layer and laid over what was
             // queued before it. It spans from off the left edge to 0.42W at 0.64H.
             front(c, [](Ctx &t) { stoneLedge(t, -10, W * 0.42, H * 0.64, -10, W * 0.08); });
             // The boy stands on that ledge's top at 0.22W. Signalling, so the lamp is raised and
             // its position returned for the beam.
             const QPointF lamp = ledgeBoy(c, QPointF(W * 0.22, H * 0.64), H * 0.34, true);
             const QPointF reply(W * 0.805, H * 0.5);
             c.later([=](QPainter &q) {
                 // the beam in three strokes: long, short, long
                 const QPointF d = reply - lamp;
                 // Three stretches of the line, as fractions of d: 0.1–0.42 (long), 0.5–0.62
                 // (short) and 0.7–0.93 (long again). The first runs from about (225, 136) to
                 // (317, 168).
                 const double spans[][2] = {{0.1, 0.42}, {0.5, 0.62}, {0.7, 0.93}};
                 q.setCompositionMode(QPainter::CompositionMode_Screen);
                 for (const auto &s : spans) {
                     const QPointF a = lamp + d * s[0], b = lamp + d * s[1];
                     for (int k = 0; k < 3; ++k) {
                         // Each stretch is stroked three times, narrower and brighter each pass
                         // (widths 12, 7.5 and 3; alpha 40, 80 and 120). Under Screen this gives a
                         // soft edge around a pale core.
                         q.setPen(QPen(QColor(160, 200, 250, 40 + k * 40), 12 - k * 4.5, Qt::SolidLine, Qt::RoundCap));
                         q.drawLine(a, b);
                     }
                 }
                 // Normal blending is restored before the reply glows, so the two warm glows are
                 // drawn normally rather than screened.
                 q.setCompositionMode(QPainter::CompositionMode_SourceOver);
                 glowAt(q, reply, W * 0.035, QColor(255, 226, 160, 220));
                 glowAt(q, reply, W * 0.007, QColor(255, 250, 230, 255));
             });
             fogVeil(c, QRectF(0, H * 0.72, W, H * 0.28), 8, 90);
         }}},
        {"offer", {Tod::Day, "office", false, [](Ctx &c) {
             // ドナ lays the contract on the desk; ドール, seated, does not reach for it
             Fig d = posed(facing(F("dor"), -1), {.armL = 0.9, .bendL = 1.2, .armR = 0.3, .tilt = -4});
             // Seated at the desk's height, 0.68H. officeDeskFront comes next so the desk is laid
             // over him.
             d.sit = true;
             put(c, d, W * 0.5, H * 0.68, H * 0.4);
             officeDeskFront(c);
             // The standing figure is put after the desk and so stays in front of it. The right
             // arm reaches out at 1.3.
             Fig dn = posed(facing(F("donna"), 1), {.armL = 0.4, .bendL = 1.4, .armR = 1.3, .bendR = 0.1, .lean = 0.2});
             put(c, dn, W * 0.24, H * 1.0, H * 0.62);
             const QPointF hand = handAt(QPointF(W * 0.24, H * 1.0), H * 0.62, dn, true);
             // The contract is drawn 10 units right of and 4 below the hand, turned -6 degrees,
             // and queued after the figure.
             c.later([=](QPainter &q) { paper(q, hand + QPointF(10, 4), 30, 20, -6); });
         }}},
        {"two_signs", {Tod::Day, "", true, [](Ctx &c) {
             skyline(c, H * 0.5, 30, 60, 0.5, true);
             // Two facades: a tall pale one on the left with a mansard roof, and a lower red one
             // on the right with a gable. Cobbles cover the bottom 12%.
             facade(c, QRectF(W * 0.02, H * 0.08, W * 0.56, H * 0.8), QColor(200, 190, 170), Roof::Mansard, 4, 5, true);
             facade(c, QRectF(W * 0.6, H * 0.3, W * 0.36, H * 0.58), QColor(150, 84, 62), Roof::Gable, 2, 2, true);
             cobbles(c, QRectF(0, H * 0.88, W, H * 0.12), QColor(120, 116, 110));
             QPainter &p = *c.p;
             // The left facade's sign is a wide dark panel with a gold border. textFx is given a
             // mincho font sized to 70% of the panel's height.
             const QRectF big(W * 0.06, H * 0.52, W * 0.48, H * 0.1);
             p.setBrush(QColor(30, 30, 40));
             p.setPen(QPen(QColor(230, 200, 100), 3));
             p.drawRect(big);
             textFx(p, big, Qt::AlignCenter, QStringLiteral("ドナ探偵社"), mincho(big.height() * 0.7, true), QColor(250, 220, 120),
                    QColor(0, 0, 0, 0), 0);
             // The right facade's sign is smaller and rounded, with its font at 55% of its height.
             const QRectF small(W * 0.66, H * 0.6, W * 0.22, H * 0.06);
             p.setBrush(QColor(40, 50, 70));
             p.setPen(QPen(QColor(200, 170, 90), 1.5));
             p.drawRoundedRect(small, 3, 3);
             textFx(p, small, Qt::AlignCenter, QStringLiteral("ドール探偵事務所"), mincho(small.height() * 0.55, true),
                    QColor(240, 220, 150), QColor(0, 0, 0, 0), 0);
             // across the street the rival's great sign; they look up at it
             put(c, posed(facing(F("dor"), -1), {.armL = 0.5, .bendL = 1.2, .tilt = -12}), W * 0.66, H * 0.99, H * 0.36);
             put(c, posed(facing(F("mary"), -1), {.armL = 0.2, .armR = 2.0, .bendR = -0.2, .tilt = -14}), W * 0.76, H * 0.99, H * 0.32);
         }}},
        {"after_rain", {Tod::Day, "street", true, [](Ctx &c) {
             // Six concentric arcs, each 5 units smaller in radius (252 down to 227) with a 5-unit
             // pen, so the bands touch. All run from 20 to 160 degrees, the upper part of the
             // circle.
             c.later([](QPainter &q) {
                 const QPointF ctr(W * 0.5, H * 0.62);
                 static const QColor rb[] = {QColor(255, 80, 80, 60), QColor(255, 170, 60, 60), QColor(255, 240, 80, 60),
                                             QColor(100, 220, 100, 60), QColor(80, 140, 255, 60), QColor(150, 90, 230, 60)};
                 for (int i = 0; i < 6; ++i) {
                     q.setPen(QPen(rb[i], 5));
                     q.setBrush(Qt::NoBrush);
                     const double r = W * 0.42 - i * 5;
                     q.drawArc(QRectF(ctr.x() - r, ctr.y() - r, 2 * r, 2 * r), 20 * 16, 140 * 16);
                 }
             });
             QPainter &p = *c.p;
             // Six puddles scattered over the street from 0.62H to 0.96H. Each is scaled by y / H,
             // so lower ones are wider: at 0.96H the width is 0.0576W.
             for (int i = 0; i < 6; ++i) {
                 p.setBrush(QColor(170, 200, 230, 150));
                 p.setPen(Qt::NoPen);
                 const double y = H * c.rng.range(0.62, 0.96);
                 p.drawEllipse(QPointF(W * c.rng.range(0.3, 0.7), y), W * 0.06 * (y / H), H * 0.015 * (y / H));
             }
             put(c, arms(facing(F("mary"), 1), 0.2, 2.6), W * 0.4, H * 0.98, H * 0.4);
             put(c, facing(F("dor"), 1), W * 0.52, H * 0.98, H * 0.44);
         }}},
        {"small_client", {Tod::Day, "reception", false, [](Ctx &c) {
             // a little girl sits very straight on the sofa; メアリ listens
             // from the other one, ドール comes in
             Fig g = facing(F("child"), 1);
             g.hat = Hat::None;
             g.dress = true;
             g.longCoat = false;
             g.hairStyle = HairStyle::Long;
             g.coat = QColor(180, 110, 120);
             g.sit = true;
             g.armL = g.armR = 0.5;
             g.bendL = g.bendR = 0.8;
             put(c, g, W * 0.28, H * 0.9, H * 0.36);
             Fig m = posed(facing(F("mary"), -1), {.armR = 0.8, .bendR = 0.7, .lean = 0.12, .tilt = 8});
             m.sit = true;
             put(c, m, W * 0.72, H * 0.9, H * 0.5);
             Fig d = posed(facing(F("dor"), -1), {.armR = 0.3, .bendR = 0.8});
             d.hat = Hat::None;
             // Standing at the right edge, with its base 0.02H below the bottom of the picture.
             put(c, d, W * 0.92, H * 1.02, H * 0.62);
         }}},
        {"office_evening", {Tod::Dusk, "office", false, [](Ctx &c) {
             // the usual evening: ドール at his desk with a book, メアリ brings the tea
             Fig d = posed(facing(F("dor"), 1), {.armL = 0.9, .bendL = 1.0, .armR = 1.0, .bendR = 0.9, .tilt = 8});
             d.sit = true;
             put(c, d, W * 0.46, H * 0.68, H * 0.4);
             // The book is drawn at the seated figure's hand, found with the same base, height and
             // Fig as the put, and queued before the desk.
             const QPointF book = handAt(QPointF(W * 0.46, H * 0.68), H * 0.4, d, true);
             c.later([=](QPainter &q) {
                 q.setPen(Qt::NoPen);
                 q.setBrush(QColor(120, 40, 40));
                 q.drawRect(QRectF(book.x() - 6, book.y() - 6, 12, 8));
             });
             // The desk comes after the book. The standing figure and her tray are put after the
             // desk and stay in front of it.
             officeDeskFront(c);
             Fig m = posed(facing(F("mary"), 1), {.armL = 1.2, .bendL = 0.8, .armR = 1.3, .bendR = 0.7});
             m.walk = 0.3;
             put(c, m, W * 0.22, H * 0.99, H * 0.54);
             const QPointF tray = handAt(QPointF(W * 0.22, H * 0.99), H * 0.54, m, true);
             c.later([=](QPainter &q) {
                 q.setPen(QPen(QColor(170, 140, 80), 1));
                 q.setBrush(QColor(200, 170, 100));
                 // A flat ellipse for the tray, two cups on it, and above each cup a left-half arc
                 // (90 to 270 degrees) as a wisp of steam.
                 q.drawEllipse(QPointF(tray.x() + 4, tray.y() - 2), 18, 4);
                 q.setBrush(QColor(244, 240, 230));
                 q.drawRoundedRect(QRectF(tray.x() - 6, tray.y() - 12, 10, 9), 2, 2);
                 q.drawRoundedRect(QRectF(tray.x() + 8, tray.y() - 11, 9, 8), 2, 2);
                 q.setPen(QPen(QColor(255, 255, 255, 90), 1.2));
                 for (int i = 0; i < 2; ++i)
                     q.drawArc(QRectF(tray.x() - 4 + i * 13, tray.y() - 24, 5, 11), 90 * 16, 180 * 16);
             });
         }}},
        {"maid_disguise", {Tod::Night, "", false, [](Ctx &c) {
             // メアリ in a maid's dress with a tray among the guests, an eye on
             // the cloakroom door
             ballroom(c);
             static const char *who[] = {"man", "woman", "victor", "woman", "man"};
             for (int i = 0; i < 5; ++i) {
                 // Five faceless guests 0.2W apart. They alternate facing and tilt, and odd ones
                 // stand 0.03H lower.
                 Fig f = posed(facing(F(who[i]), i % 2 ? -1 : 1), {.armR = 0.7, .bendR = 1.0, .tilt = i % 2 ? -5.0 : 5.0});
                 f.hat = Hat::None;
                 f.face = false;
                 put(c, f, W * (0.1 + i * 0.2), H * (0.72 + (i % 2) * 0.03), H * 0.3);
             }
             // the cloakroom: an officer's coat on the stand by the door
             QPainter &p = *c.p;
             // The door's frame and its dark inset are drawn at the right. A stand stands 16 units
             // to its left with a green coat and a gold strip near the top.
             const QRectF door(W * 0.82, H * 0.4, W * 0.12, H * 0.5);
             p.fillRect(door, QColor(70, 44, 30));
             p.fillRect(door.adjusted(6, 6, -6, 0), QColor(30, 22, 18));
             p.setPen(QPen(QColor(40, 30, 24), 3));
             p.drawLine(QPointF(door.left() - 16, door.bottom()), QPointF(door.left() - 16, door.top() + 10));
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(40, 60, 50));
             p.drawRoundedRect(QRectF(door.left() - 26, door.top() + 14, 20, 60), 4, 4);
             p.setBrush(QColor(210, 180, 80));
             p.drawRect(QRectF(door.left() - 26, door.top() + 14, 20, 4));
             // The maid figure, larger and nearer than the guests, with the right arm bent to
             // carry the tray.
             Fig m = posed(facing(F("maid"), 1), {.armL = 0.3, .armR = 1.2, .bendR = 0.8, .tilt = -6});
             m.walk = 0.3;
             put(c, m, W * 0.56, H * 0.99, H * 0.64);
             const QPointF tray = handAt(QPointF(W * 0.56, H * 0.99), H * 0.64, m, true);
             c.later([=](QPainter &q) {
                 q.setBrush(QColor(200, 200, 206));
                 q.setPen(QPen(QColor(150, 150, 160), 1));
                 // The tray is an ellipse 0.06W by 0.012H, with three glasses 12 units apart, each
                 // a lower-half bowl and a stem.
                 q.drawEllipse(QPointF(tray.x() + 4, tray.y() - 2), W * 0.06, H * 0.012);
                 q.setBrush(QColor(230, 236, 244, 170));
                 for (int i = 0; i < 3; ++i) {
                     const QPointF g(tray.x() - 14 + i * 12, tray.y() - 4);
                     q.drawChord(QRectF(g.x() - 4, g.y() - 14, 8, 8), 180 * 16, 180 * 16);
                     q.drawLine(g + QPointF(0, -8), g);
                 }
             });
         }}},
        {"member_card", {Tod::Night, "", false, [](Ctx &c) {
             // by candlelight: the back of the black-edged card and its eagle
             tableTop(c, QColor(90, 62, 40), H * 0.2);
             candle(c, QPointF(W * 0.84, H * 0.42), H * 0.18);
             c.glow(QPointF(W * 0.6, H * 0.42), W * 0.5, QColor(255, 190, 110, 70));
             // the card lies in the candle's light, so it keeps its own colours
             c.later([](QPainter &p) {
                 p.translate(W * 0.5, H * 0.47);
                 p.rotate(-8);
                 p.setPen(Qt::NoPen);
                 p.setBrush(QColor(0, 0, 0, 120));
                 // The shadow is the same rounded rectangle shifted 6 units right and down, at
                 // alpha 120, drawn before the card.
                 p.drawRoundedRect(QRectF(-W * 0.2 + 6, -H * 0.14 + 6, W * 0.4, H * 0.28), 6, 6);
                 p.setBrush(QColor(214, 200, 172));
                 p.drawRoundedRect(QRectF(-W * 0.2, -H * 0.14, W * 0.4, H * 0.28), 6, 6);
                 // A 7-unit black border inset 6 units, then a thin line inset 14, both inside the
                 // card's edge.
                 p.setPen(QPen(QColor(18, 16, 18), 7));
                 p.setBrush(Qt::NoBrush);
                 p.drawRoundedRect(QRectF(-W * 0.2 + 6, -H * 0.14 + 6, W * 0.4 - 12, H * 0.28 - 12), 4, 4);
                 p.setPen(QPen(QColor(18, 16, 18), 1));
                 p.drawRoundedRect(QRectF(-W * 0.2 + 14, -H * 0.14 + 14, W * 0.4 - 28, H * 0.28 - 28), 3, 3);
                 // the hidden engraving: pressed into the card, caught by the light
                 eagle(p, QPointF(1, 1), 30, QColor(255, 250, 236, 160));
                 eagle(p, QPointF(0, 0), 30, QColor(140, 122, 96));
             });
         }}},
        {"cellar_door", {Tod::Night, "", false, [](Ctx &c) {
             // the back room: the wall hanging pulled aside, an iron door behind it
             const QRectF back(W * 0.12, H * 0.06, W * 0.76, H * 0.66);
             // The back wall covers most of the frame. The door and hanging are then queued in one
             // callback, with their colours worked out by the local lit below.
             room(c, back, QColor(90, 40, 44), QColor(70, 46, 34), QColor(40, 26, 24), 2, true);
             // the door and the hanging are drawn as the candle lights them:
             // bare iron, grey and cold, not the night's blue
             const QColor tint = c.L.tint;
             c.later([=](QPainter &p) {
                 // Each channel is multiplied by the tint's channel over 255, keeping alpha, and
                 // the result is mixed 45% toward that tinted colour. For k = (110, 110, 116) and
                 // a tint of (128, 128, 200), the tinted value is (55, 55, 90) before mixing.
                 auto lit = [&](QColor k) {
                     const QColor t(k.red() * tint.red() / 255, k.green() * tint.green() / 255, k.blue() * tint.blue() / 255,
                                    k.alpha());
                     return mix(k, t, 0.45);
                 };
                 const QRectF door(W * 0.4, H * 0.2, W * 0.22, H * 0.52);
                 p.fillRect(door.adjusted(-8, -8, 8, 0), lit(QColor(40, 36, 36)));
                 // Left to right the iron darkens from 110 to 54, giving the door a lit left side.
                 QLinearGradient ig(door.topLeft(), door.topRight());
                 ig.setColorAt(0, lit(QColor(110, 110, 116)));
                 ig.setColorAt(0.5, lit(QColor(80, 82, 88)));
                 ig.setColorAt(1, lit(QColor(54, 54, 60)));
                 p.fillRect(door, ig);
                 p.setPen(QPen(lit(QColor(40, 40, 44)), 2));
                 // Two straps across the door at 18% and 82% of its height. Six rivets on each, at
                 // 10% + 16% steps of the width.
                 for (double t : {0.18, 0.82})
                     p.drawLine(QPointF(door.left(), door.top() + door.height() * t), QPointF(door.right(), door.top() + door.height() * t));
                 p.setPen(Qt::NoPen);
                 p.setBrush(lit(QColor(150, 150, 156)));
                 for (int i = 0; i < 6; ++i)
                     for (double t : {0.18, 0.82})
                         p.drawEllipse(QPointF(door.left() + door.width() * (0.1 + i * 0.16), door.top() + door.height() * t), 2, 2);
                 // the crest above the keyhole, and the slot for the card
                 eagle(p, QPointF(door.center().x(), door.top() + door.height() * 0.41), 26, lit(QColor(200, 170, 90)));
                 p.setBrush(QColor(10, 10, 10));
                 p.drawEllipse(QPointF(door.center().x(), door.top() + door.height() * 0.55), 3, 3);
                 p.drawRect(QRectF(door.center().x() - 1.5, door.top() + door.height() * 0.55, 3, 8));
                 p.drawRect(QRectF(door.center().x() - 9, door.top() + door.height() * 0.64, 18, 2.5));
                 // the tapestry, bunched to the left on its rod
                 p.setPen(QPen(lit(QColor(170, 140, 70)), 3));
                 // The rod runs from 0.14W left of the door to 0.04W past its right edge, 14 units
                 // above the top.
                 p.drawLine(QPointF(door.left() - W * 0.14, door.top() - 14), QPointF(door.right() + W * 0.04, door.top() - 14));
                 p.setPen(Qt::NoPen);
                 QPainterPath tap;
                 tap.moveTo(door.left() - W * 0.14, door.top() - 14);
                 tap.lineTo(door.left() + 6, door.top() - 14);
                 // The hanging runs from the rod's left end to just past the door's left edge,
                 // with its right side curving down to below the door's bottom. It is gathered to
                 // the left, clear of the door.
                 tap.cubicTo(QPointF(door.left() - 6, door.center().y()), QPointF(door.left() + 8, door.bottom() - 40),
                             QPointF(door.left() - 4, door.bottom() + 4));
                 tap.lineTo(door.left() - W * 0.14, door.bottom() + 4);
                 tap.closeSubpath();
                 QLinearGradient tg(QPointF(door.left() - W * 0.14, 0), QPointF(door.left(), 0));
                 // Seven gradient stops alternate two reds across the hanging's width, making
                 // vertical folds.
                 for (int i = 0; i <= 6; ++i)
                     tg.setColorAt(i / 6.0, i % 2 ? lit(QColor(120, 30, 36)) : lit(QColor(80, 20, 26)));
                 p.fillPath(tap, tg);
                 p.setPen(QPen(lit(QColor(200, 170, 90, 160)), 1.5));
                 p.drawLine(QPointF(door.left() - W * 0.14, door.bottom()), QPointF(door.left() - 4, door.bottom()));
             });
             // ドール fits the card into the slot; メアリ holds the candle up
             Fig d = posed(facing(F("dor"), 1), {.armR = 1.55, .bendR = -0.2, .lean = 0.1});
             put(c, d, W * 0.3, H * 1.0, H * 0.66);
             c.later([=](QPainter &q) {
                 // The card's position is worked out inside the callback from the copied Fig. It
                 // is a 10 by 6 pale rectangle at the hand, queued after the figure.
                 const QPointF hnd = handAt(QPointF(W * 0.3, H * 1.0), H * 0.66, d, true);
                 q.fillRect(QRectF(hnd.x(), hnd.y() - 3, 10, 6), QColor(236, 228, 206));
             });
             Fig m = posed(facing(F("maid"), 1), {.armR = 2.2, .bendR = -0.2, .tilt = -6});
             put(c, m, W * 0.12, H * 1.0, H * 0.56);
             // candleOnly is true, so a candle rather than a lantern is drawn at the raised hand.
             heldLamp(c, handAt(QPointF(W * 0.12, H * 1.0), H * 0.56, m, true), H * 0.06, true);
         }}},
        {"captive", {Tod::Night, "cellar", false, [](Ctx &c) {
             // ニナ, roped and worn out, stands in the small room at the back
             hangingLamp(c, QPointF(W * 0.56, 0), H * 0.2, W * 0.05);
             Fig n = F("nina");
             // Bound, arms at her sides, head tilted and leaning slightly. Her skin colour is set
             // directly.
             n.bound = true;
             n.armL = n.armR = 0.05;
             n.tilt = 14;
             n.lean = 0.05;
             n.skin = QColor(222, 200, 186);
             put(c, n, W * 0.58, H * 0.9, H * 0.5);
             Fig m = posed(facing(F("mary"), 1), {.armL = 1.2, .armR = 1.6, .lean = 0.15});
             m.walk = 0.8;
             put(c, m, W * 0.34, H * 0.98, H * 0.52);
             Fig d = posed(facing(F("dor"), 1), {.armR = 1.2, .bendR = 0.4});
             put(c, d, W * 0.12, H * 1.02, H * 0.66);
             // Dor carries the lantern, found with the same base, height and Fig as the put.
             heldLamp(c, handAt(QPointF(W * 0.12, H * 1.02), H * 0.66, d, true), H * 0.06);
         }}},
        {"spy_unmasked", {Tod::Night, "corridor", false, [](Ctx &c) {
             // the masquerade's corridor: ロイド's constables have the spy
             for (int i = 0; i < 6; ++i)
                 paper(*c.p, QPointF(W * c.rng.range(0.3, 0.7), H * c.rng.range(0.86, 0.98)), 36, 26, c.rng.range(-40, 40));
             // constables behind with their pistols drawn
             for (int i = 0; i < 2; ++i) {
                 // Two figures face inward from 0.34W and 0.76W with arms out. Each pistol points
                 // the same way the figure faces.
                 Fig pc = posed(facing(F("police"), i ? -1 : 1), {.armR = 1.5, .bendR = 0.05});
                 const QPointF at(W * (0.34 + i * 0.42), H * 0.84);
                 put(c, pc, at.x(), at.y(), H * 0.44);
                 // The pistol is placed with handAt using the figure's own base point and height,
                 // and is 0.03H in size.
                 pistol(c, handAt(at, H * 0.44, pc, true), H * 0.03, i ? -1 : 1);
             }
             Fig pc = posed(facing(F("police"), -1), {.armR = 1.2, .bendR = 0.2, .lean = 0.08});
             put(c, pc, W * 0.68, H * 0.9, H * 0.52);
             // オルロフ, grey and monocled, wrists in irons, head still high
             Fig o = F("orlov");
             // Cuffs set, head tilted slightly back, standing at the centre under a warm glow
             // queued after him.
             o.cuffs = true;
             o.tilt = -5;
             put(c, o, W * 0.5, H * 0.96, H * 0.6);
             c.glow(QPointF(W * 0.5, H * 0.5), W * 0.2, QColor(255, 214, 160, 90));
             Fig l = posed(facing(F("lloyd"), -1), {.armR = 1.1, .bendR = 0.2});
             l.walk = 0.3;
             put(c, l, W * 0.84, H * 1.0, H * 0.64);
             Fig d = posed(facing(F("dor"), 1), {.armL = 0.15, .armR = 0.9, .bendR = 0.9});
             put(c, d, W * 0.16, H * 1.0, H * 0.64);
             // A small grey paper with a tiny dark crest at its centre, queued last at (0.3W,
             // 0.5H).
             c.later([](QPainter &q) {
                 paper(q, QPointF(W * 0.3, H * 0.5), 34, 44, 10, QColor(150, 146, 140));
                 eagle(q, QPointF(W * 0.3, H * 0.49), 10, QColor(30, 30, 30));
             });
         }}},
        {"song_night", {Tod::Night, "", true, [](Ctx &c) {
             // The skyline and water meet at 0.66H. A platform with a fence starts at 0.82H.
             skyline(c, H * 0.66, 30, 70, 0.5, true);
             water(c, QRectF(0, H * 0.66, W, H * 0.34), false);
             QPainter &p = *c.p;
             p.fillRect(QRectF(W * 0.2, H * 0.82, W * 0.6, H * 0.2), QColor(90, 70, 60));
             fence(c, W * 0.2, W * 0.8, H * 0.82, H * 0.08, QColor(40, 36, 34));
             // A cool cone from just above the frame down to the platform's edge. The singer is
             // put at that same height, and the glyphs cluster above her.
             spotlight(c, QPointF(W * 0.5, -10), QPointF(W * 0.5, H * 0.82), W * 0.12, QColor(200, 210, 255, 70));
             put(c, arms(F("rose"), 2.0, 1.4), W * 0.5, H * 0.82, H * 0.46);
             notes(c, QPointF(W * 0.5, H * 0.25), 11, W * 0.35);
         }}},
    };
    return m;
}

} // namespace

void eventBody(Ctx &c, const QString &motif)
{
    // Looks the motif up, aborts with qFatal if the name is unknown, draws the backdrop if one is
    // named, then runs the motif's draw. The time of day is not set here; drawEventArt passes it
    // to render.
    const auto &m = motifs();
    auto it = m.find(motif);
    if (it == m.end())
        qFatal("mkinstall: no event motif \"%s\" to draw", qPrintable(motif));
    // Only the first character is tested. Any non-empty backdrop key is drawn before the motif.
    if (*it->backdrop)
        sceneBackdrop(c, QString::fromLatin1(it->backdrop));
    it->draw(c);
}

// Exposes panorama outside this file with the same two variants.
void panoramaBody(Ctx &c, bool harbour) { panorama(c, harbour); }

// Lets callers check a name before drawEventArt or eventBody, which would abort on an unknown one.
bool isMotif(const QString &motif) { return motifs().contains(motif); }

// Renders one motif at 800 by 600 over the W by H logical space, with the motif's time of day and
// sky flag and a vignette of 0.55.
QImage drawEventArt(const QString &motif, quint64 seed)
{
    const auto &m = motifs();
    auto it = m.find(motif);
    // An unknown name aborts here, before any rendering starts.
    if (it == m.end())
        qFatal("mkinstall: no event motif \"%s\" to draw", qPrintable(motif));
    const Tod tod = it->tod;
    RenderOpts o;
    o.sky = it->sky;
    o.vignette = 0.55;
    // The motif code takes its random values only from c.rng or from fixed seeds. Its choices
    // therefore depend only on the seed given to render.
    return render(QSize(800, 600), QSizeF(W, H), tod, seed, [&](Ctx &c) { eventBody(c, motif); }, o);
}

// The picture alone: story scenes show it under their own lines, so no
// title is written on it.
QImage drawEvent(const QString &id, const QString &motif) { return drawEventArt(motif, seedOf(id)); }

} // namespace mk
