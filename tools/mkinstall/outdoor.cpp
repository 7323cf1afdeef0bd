// Outdoor props: streets, water, lamps, ships, piers, trees, crates, carriages,
// the locomotive, flags, fences and mountains.
#include "mk.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace mk {

// Fills r with rows of rounded stones whose height grows from 2 at the top edge to 11 at the
// bottom, so the street seems to recede; how many c.rng draws a call uses depends on the size of
// r.
void cobbles(Ctx &c, const QRectF &r, QColor base)
{
    QPainter &p = *c.p;
    p.save();
    p.setClipRect(r);
    // The vertical gradient under the stones shows through the gaps left between them as mortar.
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, shade(base, 0.8));
    g.setColorAt(1, base);
    p.fillRect(r, g);
    p.setPen(Qt::NoPen);
    double y = r.top();
    double rowH = 2.0;
    while (y < r.bottom()) {
        // t is the fraction of the way down r; the max with 1.0 keeps a zero-height rectangle from
        // dividing by zero.
        const double t = (y - r.top()) / std::max(1.0, r.height());
        // Worked example: halfway down, t = 0.5 gives rowH = 6.5 and stone width sw = 11.05; at
        // the bottom edge rowH reaches 11.
        rowH = 2 + t * 9;
        const double sw = rowH * 1.7;
        // Each row starts up to one stone width left of r, staggering the joints between rows; the
        // clip set above hides this overhang, and also any last row that runs past the bottom.
        for (double x = r.left() - c.rng.range(0, sw); x < r.right(); x += sw) {
            p.setBrush(shade(base, c.rng.range(0.8, 1.15)));
            // The 0.5 inset and the 1.2 and 1.0 shrink leave thin gaps between stones, and the
            // corner radius scales with row height so near stones stay as rounded as far ones.
            p.drawRoundedRect(QRectF(x + 0.5, y + 0.5, sw - 1.2, rowH - 1.0), rowH * 0.3, rowH * 0.3);
        }
        y += rowH;
    }
    // Only Rain and Night get the fading sheen laid over the stones.
    if (c.L.tod == Tod::Rain || c.L.tod == Tod::Night) {
        // wet sheen
        QLinearGradient s(r.topLeft(), r.bottomLeft());
        s.setColorAt(0, QColor(180, 190, 210, 50));
        s.setColorAt(1, QColor(180, 190, 210, 0));
        p.fillRect(r, s);
    }
    // Restoring also drops the clip rectangle set at the start.
    p.restore();
}

// Paints a water surface in r as a vertical gradient crossed by short horizontal ripple strokes;
// when reflections is set at Dusk or Morning it also hands c.later a callback that paints a streak
// in c.L.sun's colour.
void water(Ctx &c, const QRectF &r, bool reflections)
{
    QPainter &p = *c.p;
    p.save();
    p.setClipRect(r);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(96, 122, 140));
    g.setColorAt(1, QColor(30, 48, 66));
    p.fillRect(r, g);
    // One ripple per 260 square units of area, truncated: a 260 by 100 rectangle gets 100 strokes,
    // and anything under 260 square units gets none.
    for (int i = 0; i < int(r.width() * r.height() / 260); ++i) {
        const double t = c.rng.uni();
        // Squaring t packs ripples toward the top; since length and pen width also grow with t,
        // strokes lower in r are longer and thicker, e.g. a base length of 30 and width 1.6 at t =
        // 1 against 4 and 0.6 at t = 0.
        const double y = r.top() + t * t * r.height();
        const double x = r.left() + c.rng.uni() * r.width();
        const double len = (4 + 26 * t) * c.rng.range(0.5, 1.5);
        // A coin flip picks a light or a dark stroke, both at alpha 90.
        p.setPen(QPen(c.rng.chance(0.5) ? QColor(170, 196, 210, 90) : QColor(16, 28, 40, 90), 0.6 + t));
        p.drawLine(QPointF(x, y), QPointF(x + len, y));
    }
    // Restored before the reflection block so this clip does not stay on c.p; the callback sets
    // its own clip on the painter it receives.
    p.restore();
    if (reflections && (c.L.tod == Tod::Dusk || c.L.tod == Tod::Morning)) {
        const QColor sc = c.L.sun;
        // The streak's centre column sits between 55% and 80% across r and is chosen now, so it is
        // fixed before the callback exists.
        const double sx = r.left() + r.width() * c.rng.range(0.55, 0.8);
        // The callback draws from its own Rng seeded by a single c.rng.next(), so c.rng advances
        // by one draw here however many values the callback uses; mutable lets the captured copy
        // of rr advance.
        Rng rr(c.rng.next());
        c.later([=](QPainter &q) mutable {
            q.setClipRect(r);
            // 40 strokes at uniform depth: width grows from 8 to 68 (times 0.4 to 1.0), alpha
            // falls from 160 at the top to 64 at the bottom, and the ±10 jitter of each end is
            // scaled by up to 4, so the streak widens and frays downward.
            for (int i = 0; i < 40; ++i) {
                const double t = rr.uni();
                const double y = r.top() + t * r.height();
                const double w = (8 + t * 60) * rr.range(0.4, 1.0);
                q.setPen(QPen(alpha(sc, int(160 * (1 - t * 0.6))), 1 + t * 1.5));
                q.drawLine(QPointF(sx - w / 2 + rr.range(-10, 10) * (1 + t * 3), y),
                           QPointF(sx + w / 2 + rr.range(-10, 10) * (1 + t * 3), y));
            }
        });
    }
}

// Draws an iron street lamp standing on b with height h: a trapezoid foot, a post up to 0.86h, a
// crossbar, a tapered glass pane and a pointed cap reaching about 1.04h above b.
void lampPost(Ctx &c, QPointF b, double h)
{
    QPainter &p = *c.p;
    // Post width is 3.5% of h with a floor of 1.2, e.g. h = 100 gives w = 3.5, so tiny lamps keep
    // a visible post.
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
    // The glass box is 0.12h wide, centred on the post, spanning from 0.98h to 0.85h above b; the
    // cap, pane and sill all derive from it.
    const QRectF glass(b.x() - h * 0.06, b.y() - h * 0.98, h * 0.12, h * 0.13);
    QPolygonF cap;
    cap << QPointF(glass.left() - w, glass.top()) << QPointF(glass.right() + w, glass.top())
        << QPointF(b.x(), glass.top() - h * 0.06);
    p.drawPolygon(cap);
    // The pane colour follows c.L.lamps, and the same flag decides below whether the glow callback
    // is registered.
    p.setBrush(c.L.lamps ? QColor(240, 200, 120) : QColor(170, 180, 186));
    QPolygonF gl;
    // The pane narrows by 0.8w on each side toward its bottom.
    gl << glass.topLeft() << glass.topRight() << QPointF(glass.right() - w * 0.8, glass.bottom())
       << QPointF(glass.left() + w * 0.8, glass.bottom());
    p.drawPolygon(gl);
    p.setBrush(iron);
    p.drawRect(QRectF(glass.left() + w * 0.5, glass.bottom(), glass.width() - w, w * 0.8));
    p.restore();
    if (c.L.lamps) {
        // The lambda copies gl, glass, b and h, so it needs no locals of this call; it repaints
        // the pane bright, adds a wide and a tight glow at its centre, and a flattened glow at the
        // foot of the post.
        c.later([=](QPainter &q) {
            q.setPen(Qt::NoPen);
            q.setBrush(QColor(255, 226, 150));
            q.drawPolygon(gl);
            glowAt(q, glass.center(), h * 0.45, QColor(255, 200, 110, 150));
            glowAt(q, glass.center(), h * 0.12, QColor(255, 240, 200, 200));
            q.save();
            // Translating to b and scaling y by 0.22 turns the circular glow into a flat ellipse
            // on the ground; save and restore keep that transform off q afterwards.
            q.translate(b);
            q.scale(1.0, 0.22);
            glowAt(q, QPointF(0, 0), h * 0.5, QColor(255, 190, 100, 90));
            q.restore();
        });
    }
}

// Draws a small lantern of size s whose body spans from 0.5s above at to 0.3s below it, with a cap
// above and a ledge beneath; hanging adds a cord from 0.9s above at down to the body top.
void lantern(Ctx &c, QPointF at, double s, bool hanging)
{
    QPainter &p = *c.p;
    p.save();
    p.setPen(QPen(QColor(30, 28, 26), std::max(0.8, s * 0.08)));
    if (hanging)
        p.drawLine(at + QPointF(0, -s * 0.9), at + QPointF(0, -s * 0.5));
    const QRectF body(at.x() - s * 0.3, at.y() - s * 0.5, s * 0.6, s * 0.8);
    // c.dark() picks the body colour here and, below, whether the inner light and glow are handed
    // to c.later.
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
        c.later([=](QPainter &q) {
            // The light is the body inset by 0.06s on each side, and the glow radius is 3.5 times
            // the lantern size.
            q.fillRect(body.adjusted(s * 0.06, s * 0.06, -s * 0.06, -s * 0.06), QColor(255, 222, 140));
            glowAt(q, body.center(), s * 3.5, QColor(255, 190, 100, 140));
        });
    }
}

// Draws a ship with waterline centre wl and length len in a local frame translated to wl and
// mirrored when right is false; steamer selects one short mast, a funnel, a cabin row and steam,
// otherwise three tall masts with yards and either set or furled sails.
void ship(Ctx &c, QPointF wl, double len, QColor hull, bool steamer, bool right, bool sails)
{
    QPainter &p = *c.p;
    p.save();
    p.translate(wl);
    if (!right)
        p.scale(-1, 1);
    // dh is 0.13L and sets deck height and hull depth throughout.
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
        // The thin pen is set for the two stays to the ends of the hull, then the wood pen comes
        // back at once because the yards and the next mast expect it.
        p.setPen(QPen(alpha(QColor(30, 26, 22), 180), std::max(0.5, L * 0.003)));
        p.drawLine(QPointF(x, -dh - mh), QPointF(-L * 0.48, -dh));
        p.drawLine(QPointF(x, -dh - mh), QPointF(L * 0.5, -dh * 0.9));
        p.setPen(QPen(wood, std::max(1.0, L * 0.012)));
        if (!steamer) {
            for (int k = 0; k < 3; ++k) {
                // Three yards at 35%, 59% and 83% up the mast, each narrower than the one below:
                // half-widths 0.13L, 0.10L and 0.07L.
                const double y = -dh - mh * (0.35 + k * 0.24);
                const double yw = L * (0.13 - k * 0.03);
                p.drawLine(QPointF(x - yw, y), QPointF(x + yw, y));
                if (sails) {
                    // A set sail hangs 20% of the mast height below its yard and bellies out more
                    // on the +x side.
                    QPainterPath sp;
                    sp.moveTo(x - yw, y);
                    sp.lineTo(x + yw, y);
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
        p.fillRect(QRectF(f.left(), f.top() + f.height() * 0.15, f.width(), f.height() * 0.18), QColor(170, 40, 36));
        // superstructure
        p.fillRect(QRectF(-L * 0.12, -dh - L * 0.08, L * 0.36, L * 0.08), QColor(222, 214, 196));
        // Six cabin windows spaced 0.055L apart from -0.1L.
        for (int i = 0; i < 6; ++i)
            p.fillRect(QRectF(-L * 0.1 + i * L * 0.055, -dh - L * 0.06, L * 0.025, L * 0.025), QColor(40, 50, 60));
    } else {
        // Sailing ships get a raised stern house instead.
        p.fillRect(QRectF(-L * 0.42, -dh - L * 0.06, L * 0.16, L * 0.06), shade(hull, 1.2));
    }
    // hull
    QPainterPath h;
    // The hull runs from the stern at -0.5L to a raised bow at 0.54L and dips 0.35dh below the
    // waterline; painted after the masts, it hides their lower ends.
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
    // After this restore the mirror is gone, so portholes and steam below flip x by hand using
    // right.
    p.restore();
    // portholes
    std::vector<QPointF> ports;
    // Seven portholes from -0.36L to 0.30L in steps of 0.11L, 0.45dh above the waterline.
    for (int i = 0; i < 7; ++i) {
        const double x = -L * 0.36 + i * L * 0.11;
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
        // Each porthole is lit independently with chance 0.6 from an Rng seeded by one
        // c.rng.next(); the lit list is copied into the callback, so the choice is fixed now.
        Rng rr(c.rng.next());
        std::vector<QPointF> litp;
        for (auto &pt : ports)
            if (rr.chance(0.6))
                litp.push_back(pt);
        c.later([=](QPainter &q) {
            q.setPen(Qt::NoPen);
            for (auto &pt : litp) {
                q.setBrush(QColor(255, 214, 130));
                q.drawEllipse(pt, pr, pr);
                glowAt(q, pt, pr * 5, QColor(255, 190, 100, 90));
            }
        });
    }
    if (steamer)
        steam(c, wl + QPointF((right ? 1 : -1) * L * 0.065, -dh - L * 0.28), L * 0.06, 5);
}

// Fills a shallow hull whose gunwale runs from -len/2 to len/2 just above wl and whose belly dips
// 0.08len below it, then strokes the gunwale; it draws directly in scene coordinates.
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

// Draws a pier from x0 to x1 with its deck edge at y: pilings, then a deck strip 0.2depth tall
// above y and a front face 0.35depth tall below it, then bollards on the deck.
void pier(Ctx &c, double x0, double x1, double y, double depth)
{
    QPainter &p = *c.p;
    const QColor wood(104, 78, 56);
    p.save();
    // Pilings every 26 units from x0 + 6, each 5 wide and 2.2depth long; drawn first so the deck
    // and face cover their tops.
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
    // Board joints on the front face every 9 units.
    for (double x = x0; x < x1; x += 9)
        p.drawLine(QPointF(x, y), QPointF(x, y + depth * 0.35));
    // bollards
    for (double x = x0 + 20; x < x1 - 10; x += 90) {
        // Bollards every 90 units from x0 + 20, stopping 10 short of x1, so a pier 30 or shorter
        // has none.
        p.setBrush(QColor(40, 38, 38));
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(x, y - depth * 0.2 - 6, 6, 7), 2, 2);
    }
    p.restore();
}


// Draws a tree of height h at b as a tapered trunk to half height and nine shaded leaf blobs
// around a point 0.62h up; with farLayer the colours pass through c.lit and are mixed 0.4 toward
// c.L.haze.
void tree(Ctx &c, QPointF b, double h, QColor leaves, bool farLayer)
{
    // fs lives until the function returns, so whatever it does with farLayer spans every drawing
    // call below.
    FarSwap fs(c, farLayer);
    QPainter &p = *c.p;
    if (farLayer)
        leaves = mix(c.lit(leaves), c.L.haze, 0.4);
    // Bark gets the same far-layer treatment as the leaves so the trunk fades with the crown.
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
        // Blob centres scatter ±0.26h sideways and from 0.28h above to 0.18h below the crown
        // centre, with radii of 0.14h to 0.22h, so they overlap into one crown.
        const QPointF q = cc + QPointF(c.rng.range(-h * 0.26, h * 0.26), c.rng.range(-h * 0.28, h * 0.18));
        const double r = h * c.rng.range(0.14, 0.22);
        // The gradient centre is offset up and left of each blob, giving every blob a lit
        // upper-left side.
        QRadialGradient g(q + QPointF(-r * 0.3, -r * 0.4), r * 1.3);
        g.setColorAt(0, shade(leaves, 1.25));
        g.setColorAt(1, shade(leaves, 0.7));
        p.setBrush(g);
        p.drawEllipse(q, r, r);
    }
    p.restore();
}

// Draws six overlapping blobs like the tree crown, centred between 0.1w and 0.3w above b and
// spread ±0.4w sideways, with no trunk.
void bush(Ctx &c, QPointF b, double w, QColor leaves)
{
    QPainter &p = *c.p;
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 6; ++i) {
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

// Draws a crate whose front face is r, with a top and right side pushed back by d = 0.18 of the
// width along (d, -0.7d).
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
    // Top and side go down before the front planks so the front covers their shared edges.
    p.drawPolygon(top);
    p.setBrush(shade(wood, 0.7));
    p.drawPolygon(side);
    // The last argument is the width divided by 4 with a floor of 3, e.g. 5 for a crate 20 wide.
    planksV(p, r, wood, c.rng, std::max(3.0, r.width() / 4));
    p.setPen(QPen(shade(wood, 0.5), std::max(1.0, r.width() * 0.06)));
    p.setBrush(Qt::NoBrush);
    // A frame inset by 1 and one diagonal brace from top left to bottom right go over the planks.
    p.drawRect(r.adjusted(1, 1, -1, -1));
    p.drawLine(r.topLeft() + QPointF(2, 2), r.bottomRight() - QPointF(2, 2));
    p.restore();
}

void barrel(Ctx &c, QPointF b, double h, QColor wood)
{
    QPainter &p = *c.p;
    p.save();
    const double w = h * 0.7;
    QPainterPath path;
    path.moveTo(b + QPointF(-w * 0.42, 0));
    path.quadTo(b + QPointF(-w * 0.56, -h / 2), b + QPointF(-w * 0.42, -h));
    path.lineTo(b + QPointF(w * 0.42, -h));
    path.quadTo(b + QPointF(w * 0.56, -h / 2), b + QPointF(w * 0.42, 0));
    path.closeSubpath();
    // The horizontal gradient puts the highlight 40% across, left of centre.
    QLinearGradient g(b + QPointF(-w / 2, 0), b + QPointF(w / 2, 0));
    g.setColorAt(0, shade(wood, 0.7));
    g.setColorAt(0.4, shade(wood, 1.15));
    g.setColorAt(1, shade(wood, 0.55));
    p.fillPath(path, g);
    p.setPen(QPen(QColor(50, 50, 54), std::max(1.0, h * 0.05)));
    for (double t : {0.15, 0.85}) {
        // Hoops at 15% and 85% of the height; for t = 0.15, sin(0.15π) ≈ 0.45 gives a half width
        // near 0.496w, just outside the body's 0.456w there.
        const double ww = w * (0.46 + 0.08 * std::sin(t * M_PI));
        p.drawLine(b + QPointF(-ww, -h * t), b + QPointF(ww, -h * t));
    }
    // The lid ellipse is drawn with the hoop pen still set, so it gets the same dark outline.
    p.setBrush(shade(wood, 0.8));
    p.drawEllipse(QPointF(b.x(), b.y() - h), w * 0.42, h * 0.06);
    p.restore();
}

// Draws a horse carriage with ground point g and width w in a local frame mirrored when right is
// false; run is a phase that turns the spokes and swings the horse's legs, so advancing it
// animates both.
void carriage(Ctx &c, QPointF g, double w, QColor body, bool right, bool horse, double run)
{
    QPainter &p = *c.p;
    p.save();
    p.translate(g);
    if (!right)
        p.scale(-1, 1);
    const double wr = w * 0.17;
    // The lambda captures p by reference and draws six full-diameter spokes, twelve ends 30
    // degrees apart, so a wheel looks the same again after run grows by π/6.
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
    // Both wheels touch y = 0: the rear has radius 0.17w centred wr up, the front 0.8 of that.
    wheel(QPointF(-w * 0.38, -wr), wr);
    wheel(QPointF(w * 0.02, -wr * 0.8), wr * 0.8);
    if (horse) {
        const QColor hc(70, 50, 40);
        // The horse centre is 0.55w ahead and 0.33w up; the trace line runs to it from the
        // driver's box.
        const double hx = w * 0.55, hy = -w * 0.33;
        p.setPen(QPen(QColor(40, 30, 24), std::max(0.8, w * 0.01)));
        p.drawLine(QPointF(w * 0.18, -w * 0.3), QPointF(hx - w * 0.1, hy));
        p.setPen(QPen(hc, std::max(1.2, w * 0.035), Qt::SolidLine, Qt::RoundCap));
        // Leg angles in radians, at most ±0.5; the legs in each pair swing opposite, fore and hind
        // pairs are a quarter cycle apart, and every foot lands on y = 0.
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
    // After the restore the lantern is placed in scene coordinates, flipped by hand with right,
    // 0.5w up and just ahead of centre.
    lantern(c, g + QPointF((right ? 1 : -1) * w * 0.1, -w * 0.5), w * 0.05, false);
}

// Draws a steam locomotive of width w and height h = 0.42w on ground point g, mirrored when right
// is false: cab at the rear, banded boiler, chimney and dome, frame, cowcatcher, three wheels
// joined by a rod, then a headlamp and steam.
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
    // Bands across the boiler at -0.1w, 0.1w and 0.28w.
    for (double x : {-0.1, 0.1, 0.28})
        p.drawRect(QRectF(w * x, -h * 0.76, w * 0.015, h * 0.46));
    // chimney and dome
    p.setBrush(QColor(30, 30, 32));
    // The chimney spans 0.3w to 0.37w; its centre 0.335w is where the steam is placed at the end.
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
        // Wheels of radius 0.13h centred 0.13h up, so each rests on y = 0; the rod drawn next
        // joins the three centres.
        p.drawEllipse(QPointF(w * x, -h * 0.13), h * 0.13, h * 0.13);
    }
    p.setPen(QPen(QColor(170, 170, 170), std::max(1.0, w * 0.012)));
    p.drawLine(QPointF(-w * 0.36, -h * 0.13), QPointF(w * 0.12, -h * 0.13));
    p.restore();
    // The headlamp sits 0.42w ahead and is handed to c.later with no check on c.dark() or
    // c.L.lamps.
    const QPointF lamp = g + QPointF((right ? 1 : -1) * w * 0.42, -h * 0.62);
    c.later([=](QPainter &q) {
        q.setPen(Qt::NoPen);
        q.setBrush(QColor(255, 240, 190));
        q.drawEllipse(lamp, w * 0.025, w * 0.025);
        glowAt(q, lamp, w * 0.12, QColor(255, 220, 140, 150));
    });
    // Steam rises from just above the chimney top at -1.15h.
    steam(c, g + QPointF((right ? 1 : -1) * w * 0.335, -h * 1.15), w * 0.06, 6);
}

// Draws puffs radial-gradient puffs from at, starting at radius s, each 1.3 times larger and less
// opaque than the last: for 5 puffs the radii run s, 1.3s, 1.69s and on, and the centre alpha 190,
// 168, 146, 124, 102.
void steam(Ctx &c, QPointF at, double s, int puffs)
{
    QPainter &p = *c.p;
    p.save();
    p.setPen(Qt::NoPen);
    QPointF q = at;
    double r = s;
    for (int i = 0; i < puffs; ++i) {
        QRadialGradient g(q, r);
        g.setColorAt(0, QColor(236, 236, 240, 190 - i * 22));
        g.setColorAt(1, QColor(220, 220, 226, 0));
        p.setBrush(g);
        p.drawEllipse(q, r, r);
        // The next centre rises by 0.8 to 1.2 radii and drifts between 0.9 radii toward -x and 0.3
        // toward +x, so the plume leans toward -x.
        q += QPointF(c.rng.range(-0.6, 0.2) * r * 1.5, -r * c.rng.range(0.8, 1.2));
        r *= 1.3;
    }
    p.restore();
}

// Draws a pole of height h rising from pole and a cloth 0.8h long and 0.4h deep hanging from its
// top toward +x, with wavy upper and lower edges from cubic curves.
void flag(Ctx &c, QPointF pole, double h, QColor cloth, bool farLayer)
{
    // As in tree, fs stays alive for every drawing call in the function.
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

// Draws two rails, 0.8h and 0.15h above y, and pickets every 0.22h from x0 up to x1, including x1
// when it falls on the step, each topped by a point reaching 1.12h.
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
        // The tip uses the picket colour as brush and, through the pen set above, as outline.
        tip << QPointF(x - h * 0.05, y - h) << QPointF(x + h * 0.05, y - h) << QPointF(x, y - h * 1.12);
        p.drawPolygon(tip);
    }
    p.restore();
}

// Draws a jagged ridge on c.far, not c.p, starting at x = -10 and stepping until x passes c.W +
// 10.
void mountains(Ctx &c, double base, double h, double depth)
{
    QPainter &p = *c.far;
    QPainterPath path;
    path.moveTo(-10, base);
    double x = -10;
    while (x < c.W + 10) {
        // Each segment 40 to 110 wide gets a peak at its middle, 0.4h to h above base, and a
        // saddle at its end, 0.1h to 0.4h above base.
        const double w = c.rng.range(40, 110);
        path.lineTo(x + w / 2, base - h * c.rng.range(0.4, 1.0));
        x += w;
        path.lineTo(x, base - h * c.rng.range(0.1, 0.4));
    }
    // The last segment can overshoot c.W + 10 by up to 110; the path then closes back along base
    // to the start.
    path.lineTo(x, base);
    path.closeSubpath();
    QLinearGradient g(QPointF(0, base - h), QPointF(0, base));
    // The lower stop is mixed 0.2 further toward c.L.haze than the top, so the foot of the range
    // fades more; a larger depth fades both.
    g.setColorAt(0, mix(c.lit(QColor(80, 90, 110)), c.L.haze, depth));
    g.setColorAt(1, mix(c.lit(QColor(60, 70, 80)), c.L.haze, depth + 0.2));
    p.fillPath(path, g);
}

void gulls(Ctx &c, int n)
{
    c.p->save();
    c.p->setPen(QPen(QColor(40, 40, 44), 1.2, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < n; ++i) {
        const QPointF g(c.rng.range(20, c.W - 20), c.rng.range(c.H * 0.08, c.H * 0.35));
        const double s = c.rng.range(3, 7);
        QPainterPath w;
        w.moveTo(g + QPointF(-s, -s * 0.3));
        w.quadTo(g + QPointF(-s * 0.4, -s * 0.7), g);
        w.quadTo(g + QPointF(s * 0.4, -s * 0.7), g + QPointF(s, -s * 0.3));
        c.p->drawPath(w);
    }
    c.p->restore();
}

} // namespace mk
