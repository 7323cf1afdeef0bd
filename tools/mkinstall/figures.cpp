// People: full figures for scenes and events, hats, and the cast.
#include "mk.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QtMath>
#include <cmath>

namespace mk {

// ------------------------------------------------------------------ figure

void hatShape(QPainter &p, Hat hat, QPointF hc, QColor col, double s)
{
    // hc: head centre, s: head half-width in local units
    p.setPen(Qt::NoPen);
    // Every offset is relative to the head centre hc and scaled by s, and y grows downward, so
    // negative y offsets lie above the centre. The pen is cleared first, so each shape is a plain
    // fill in the current brush. Hood and None draw nothing here; figure() draws the hood itself.
    switch (hat) {
    case Hat::Top:
        p.setBrush(col);
        // The brim ellipse sits 0.75s above centre. The crown rectangle runs from 3.0s up down to
        // 0.7s up (3.0 − 2.3), ending just below the brim's centre line. With s = 6.2, the crown
        // top lands 18.6 units above hc.
        p.drawEllipse(QPointF(hc.x(), hc.y() - s * 0.75), s * 1.5, s * 0.28);
        p.drawRect(QRectF(hc.x() - s * 0.85, hc.y() - s * 3.0, s * 1.7, s * 2.3));
        p.setBrush(shade(col, 1.6));
        p.drawRect(QRectF(hc.x() - s * 0.85, hc.y() - s * 1.15, s * 1.7, s * 0.3));
        break;
    case Hat::Bowler: {
        p.setBrush(col);
        p.drawEllipse(QPointF(hc.x(), hc.y() - s * 0.7), s * 1.45, s * 0.28);
        // The dome is a cubic from the left brim point to the right one, with both control points
        // 2.1s up. Its apex at t = 0.5 is (−0.7 − 6.3 − 6.3 − 0.7)/8 = −1.75s. closeSubpath seals
        // it along the brim.
        QPainterPath d;
        d.moveTo(hc.x() - s * 0.95, hc.y() - s * 0.7);
        d.cubicTo(QPointF(hc.x() - s * 0.95, hc.y() - s * 2.1), QPointF(hc.x() + s * 0.95, hc.y() - s * 2.1),
                  QPointF(hc.x() + s * 0.95, hc.y() - s * 0.7));
        d.closeSubpath();
        // The gradient is horizontal, from hc.x − s to hc.x + s. Its y coordinates are irrelevant,
        // so 0 is used.
        QLinearGradient g(QPointF(hc.x() - s, 0), QPointF(hc.x() + s, 0));
        g.setColorAt(0, shade(col, 1.6));
        g.setColorAt(1, col);
        p.fillPath(d, g);
        p.setBrush(mix(col, QColor(110, 40, 40), 0.6));
        p.drawRect(QRectF(hc.x() - s * 0.95, hc.y() - s * 0.95, s * 1.9, s * 0.2));
        break;
    }
    case Hat::Cap: {
        p.setBrush(col);
        QPainterPath d;
        // The crown curve ends at +1.6s on the right, so the peak juts toward +x, the facing side
        // when turned. figure()'s mirror for dir < 0 carries it to the other side.
        d.moveTo(hc.x() - s * 1.05, hc.y() - s * 0.35);
        d.cubicTo(QPointF(hc.x() - s * 1.1, hc.y() - s * 1.6), QPointF(hc.x() + s * 1.2, hc.y() - s * 1.5),
                  QPointF(hc.x() + s * 1.6, hc.y() - s * 0.5));
        d.lineTo(hc.x() + s * 1.0, hc.y() - s * 0.35);
        d.closeSubpath();
        p.drawPath(d);
        break;
    }
    case Hat::Crown: {
        QPolygonF cr;
        // y0 is the crown's base line and y1 is its tip height.
        const double y0 = hc.y() - s * 0.85, y1 = hc.y() - s * 1.9;
        cr << QPointF(hc.x() - s * 0.95, y0);
        // Five points are spaced 0.475s apart across the 1.9s width. Even i sit at y1 and odd i
        // drop 0.45s lower, giving three tips (i = 0, 2, 4) with two dips between them. The first
        // and last tips share x with the base corners, so the sides are vertical.
        for (int i = 0; i <= 4; ++i) {
            const double x = hc.x() - s * 0.95 + i * s * 0.475;
            cr << QPointF(x, i % 2 ? y1 + s * 0.45 : y1);
        }
        cr << QPointF(hc.x() + s * 0.95, y0);
        // The gradient runs vertically from tip height to base. The crown ignores col and uses
        // fixed colours.
        QLinearGradient g(QPointF(0, y1), QPointF(0, y0));
        g.setColorAt(0, QColor(255, 230, 130));
        g.setColorAt(1, QColor(180, 130, 40));
        p.setBrush(g);
        p.drawPolygon(cr);
        p.setBrush(QColor(190, 30, 50));
        p.drawEllipse(QPointF(hc.x(), y0 - s * 0.3), s * 0.16, s * 0.16);
        break;
    }
    case Hat::Tiara: {
        QPainterPath t;
        // The tiara is two quadratics between the same endpoints. The outer one peaks at
        // 0.5·(−0.75) + 0.5·(−1.75) = −1.25s and the inner one at −1.05s, forming a thin crescent.
        // fillPath uses its own colour rather than the brush.
        t.moveTo(hc.x() - s * 0.85, hc.y() - s * 0.75);
        t.quadTo(QPointF(hc.x(), hc.y() - s * 1.75), QPointF(hc.x() + s * 0.85, hc.y() - s * 0.75));
        t.quadTo(QPointF(hc.x(), hc.y() - s * 1.35), QPointF(hc.x() - s * 0.85, hc.y() - s * 0.75));
        p.fillPath(t, QColor(230, 214, 150));
        p.setBrush(QColor(120, 170, 240));
        // The jewel, centred at −1.38s with radius 0.15s, spans −1.23s to −1.53s, so it sits on
        // top of the band's outer edge.
        p.drawEllipse(QPointF(hc.x(), hc.y() - s * 1.38), s * 0.15, s * 0.15);
        break;
    }
    case Hat::Helmet: {
        QPainterPath d;
        // The dome apex is at (−0.4 − 6 − 6 − 0.4)/8 = −1.6s. The plume ellipse, centred at −1.75s
        // with vertical radius 0.5s, overlaps that top. This case uses fixed colours and leaves
        // col unused.
        d.moveTo(hc.x() - s * 1.1, hc.y() - s * 0.4);
        d.cubicTo(QPointF(hc.x() - s * 1.1, hc.y() - s * 2.0), QPointF(hc.x() + s * 1.1, hc.y() - s * 2.0),
                  QPointF(hc.x() + s * 1.1, hc.y() - s * 0.4));
        d.closeSubpath();
        QLinearGradient g(QPointF(hc.x() - s, 0), QPointF(hc.x() + s, 0));
        g.setColorAt(0, QColor(230, 230, 236));
        g.setColorAt(1, QColor(120, 120, 130));
        p.fillPath(d, g);
        p.setBrush(QColor(180, 30, 40));
        p.drawEllipse(QPointF(hc.x(), hc.y() - s * 1.75), s * 0.25, s * 0.5);
        break;
    }
    case Hat::Police: {
        // a constable's tall domed helmet with a badge
        QPainterPath d;
        // The helmet is two cubics meeting at the centre top, 2.9s above hc, and closed along the
        // rim at 0.35s up.
        d.moveTo(hc.x() - s * 1.12, hc.y() - s * 0.35);
        d.cubicTo(QPointF(hc.x() - s * 1.05, hc.y() - s * 2.3), QPointF(hc.x() - s * 0.4, hc.y() - s * 2.9),
                  QPointF(hc.x(), hc.y() - s * 2.9));
        d.cubicTo(QPointF(hc.x() + s * 0.4, hc.y() - s * 2.9), QPointF(hc.x() + s * 1.05, hc.y() - s * 2.3),
                  QPointF(hc.x() + s * 1.12, hc.y() - s * 0.35));
        d.closeSubpath();
        QLinearGradient g(QPointF(hc.x() - s, 0), QPointF(hc.x() + s, 0));
        g.setColorAt(0, shade(col, 1.7));
        g.setColorAt(1, col);
        p.fillPath(d, g);
        p.setBrush(shade(col, 0.7));
        // The band spans 0.5s to 0.25s above centre and is wider than the dome (±1.2s against
        // ±1.12s). The badge sits at 1.5s up and the knob at 2.95s, just over the apex.
        p.drawRect(QRectF(hc.x() - s * 1.2, hc.y() - s * 0.5, s * 2.4, s * 0.25));
        p.setBrush(QColor(220, 214, 190));
        p.drawEllipse(QPointF(hc.x(), hc.y() - s * 1.5), s * 0.3, s * 0.36);
        p.drawEllipse(QPointF(hc.x(), hc.y() - s * 2.95), s * 0.14, s * 0.14);
        break;
    }
    case Hat::Bonnet: {
        // a frilled cap over the crown of the head (the back is drawn behind it)
        p.setBrush(col);
        // drawChord takes angles in sixteenths of a degree, so 0 to 180·16 is the upper half of
        // the ellipse. The rect is centred 0.95s up, which puts the flat edge there.
        p.drawChord(QRectF(hc.x() - s * 1.1, hc.y() - s * 1.75, s * 2.2, s * 1.6), 0, 180 * 16);
        break;
    }
    case Hat::Hood:
    case Hat::None:
        break;
    }
}

namespace {

// Geometry shared by figure() and handAt(), in the figure's own units: feet at
// (0, 0), 100 units tall, facing right when turned.
struct Pose {
    // side is true when dir is not within 0.01 of zero. It switches every part to the profile
    // drawing.
    bool side;
    double sw;     // half shoulder width
    double seat;   // how far the body sinks when seated
    QTransform upper; // maps the upper body (leaned, lowered) into figure units
};

Pose poseOf(const Fig &f)
{
    Pose g;
    g.side = std::abs(f.dir) > 0.01;
    // Dresses get narrower shoulders and all figures scale with build; for example, build 1.25
    // without a dress gives 14.
    g.sw = (f.dress ? 9.8 : 11.2) * f.build;
    // A seat of 22 lowers the upper body so the hips move from −48 to −26, where the seated legs
    // in figure() start.
    g.seat = f.sit ? 22 : 0;
    // QTransform calls prepend, so a point is first moved by +48, then rotated by lean, then moved
    // by seat − 48. The lean therefore pivots at hip height (y = −48). For example, seated with no
    // lean, the shoulder line at −78 maps to −56.
    g.upper.translate(0, g.seat - 48);
    g.upper.rotateRadians(f.lean);
    g.upper.translate(0, 48);
    return g;
}

QPointF armVec(const Pose &g, double a, double s)
{
    // The angle a is measured from straight down: a = 0 gives (0, 1), toward the feet. In front
    // view the x part is multiplied by s (±1) so the left arm mirrors the right. In profile both
    // arms swing the same way.
    return g.side ? QPointF(std::sin(a), std::cos(a)) : QPointF(std::sin(a) * s, std::cos(a));
}

// elbow and hand of an arm from the shoulder sh, angle a, forearm bend b
std::pair<QPointF, QPointF> armPoints(const Pose &g, QPointF sh, double a, double b, double s)
{
    // Upper arm and forearm are each 16.5 units long. The forearm angle is a·1.15 + b, plus 0.12
    // in profile. For example, a = b = 0 in front view puts the hand straight down at sh + (0,
    // 33).
    const double armLen = 33;
    const QPointF elbow = sh + armVec(g, a, s) * (armLen * 0.5);
    const QPointF hand = elbow + armVec(g, a * 1.15 + b + (g.side ? 0.12 : 0), s) * (armLen * 0.5);
    return {elbow, hand};
}

QPointF shoulder(const Pose &g, bool right)
{
    // Shoulders sit at y = −78, inset 1.2 from the half width. In profile each one moves 2 further
    // inward.
    const QPointF shL(-g.sw + 1.2, -78), shR(g.sw - 1.2, -78);
    if (g.side)
        return right ? shR - QPointF(2, 0) : shL + QPointF(2, 0);
    return right ? shR : shL;
}

} // namespace

QPointF handAt(QPointF feet, double h, const Fig &f, bool right)
{
    // This repeats figure()'s arm geometry and transforms without drawing, so a caller can place a
    // prop at a hand. The cuff override, the feet translate, the h/100 scale, the mirror and
    // g.upper must stay in step with figure().
    const Pose g = poseOf(f);
    double a = right ? f.armR : f.armL, b = right ? f.bendR : f.bendL;
    if (f.cuffs) {
        a = g.side ? 0.55 : -0.3;
        b = g.side ? 0.9 : -0.35;
    }
    const QPointF hand = armPoints(g, shoulder(g, right), a, b, right ? 1 : -1).second;
    QTransform t;
    t.translate(feet.x(), feet.y());
    t.scale(h / 100.0, h / 100.0);
    if (f.dir < 0)
        t.scale(-1, 1);
    // g.upper * t applies the upper-body lean and seat first, then the placement on the page, as
    // p.setTransform(g.upper * base) does in figure().
    return (g.upper * t).map(hand);
}

void figure(QPainter &p, QPointF feet, double h, const Fig &f0)
{
    // Overrides go to a copy, so the caller's Fig is untouched. A silhouette paints every part in
    // sil and drops the face.
    Fig f = f0;
    if (f.silhouette) {
        f.coat = f.legs = f.hair = f.skin = f.hatColor = f.sil;
        f.face = false;
    }
    const Pose g = poseOf(f);
    // Both arms are forced to the same angle and bend, so the hands meet in front of the body.
    if (f.cuffs) {
        // wrists together before the body
        f.armL = f.armR = g.side ? 0.55 : -0.3;
        f.bendL = f.bendR = g.side ? 0.9 : -0.35;
    }
    // This save pairs with the restore at the end. Between them, the transform is switched among
    // base, upperT and headT·upperT with setTransform.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(feet);
    p.scale(h / 100.0, h / 100.0);
    if (f.dir < 0)
        p.scale(-1, 1);
    // base is the ground-level frame: feet at the origin and 100 units tall. The legs, the lower
    // skirt of a bowing dress and the seated lap use it, so they do not lean.
    const QTransform base = p.transform();
    p.setTransform(g.upper * base);
    const bool side = g.side;
    const double dx = side ? 1.6 : 0;
    // In profile the head and features shift 1.6 forward. hw is the head half-width, which later
    // also scales the hat.
    const QPointF hc(dx, -91);
    const double hw = 6.2;
    const double sw = g.sw;
    const QColor outline = shade(f.coat, 0.45);
    // The gradient shades across x0..x1 with three stops; only x matters.
    auto grad = [&](QColor c, double x0, double x1) {
        QLinearGradient gr(QPointF(x0, 0), QPointF(x1, 0));
        gr.setColorAt(0, shade(c, 1.2));
        gr.setColorAt(0.55, c);
        gr.setColorAt(1, shade(c, 0.62));
        return gr;
    };
    // cape behind
    if (f.cape || f.hat == Hat::Hood) {
        QPolygonF cape;
        const double bottom = f.sit ? -28 : -6;
        cape << QPointF(-sw - 1, -80) << QPointF(sw + 1, -80) << QPointF(sw + 9, bottom) << QPointF(-sw - 9, bottom);
        p.setBrush(grad(shade(f.coat, f.hat == Hat::Hood ? 0.9 : 0.8), -sw - 9, sw + 9));
        p.setPen(QPen(outline, 0.6));
        p.drawPolygon(cape);
    }
    // the head's transformation: tilted at the neck, enlarged for a child
    QTransform headT;
    // The tilt and headScale both pivot at the neck point (hc.x, −85). headT is then composed
    // before upperT, so the head also follows the lean.
    headT.translate(hc.x(), -85);
    headT.rotate(f.tilt);
    headT.scale(f.headScale, f.headScale);
    headT.translate(-hc.x(), 85);
    const QTransform upperT = p.transform();
    // long hair behind
    if (f.hairStyle == HairStyle::Long && f.hat != Hat::Hood) {
        p.setTransform(headT * upperT);
        QPainterPath hp;
        hp.addRoundedRect(QRectF(hc.x() - hw * 1.25, hc.y() - hw * 0.9, hw * 2.5, hw * 3.4), hw, hw);
        p.fillPath(hp, f.hair);
        p.setTransform(upperT);
    }
    // The bonnet's back, or a bun, is drawn behind the head here. The bonnet's front comes later
    // from hatShape.
    if (f.hat == Hat::Bonnet || (f.hairStyle == HairStyle::Bun && f.hat != Hat::Hood)) {
        p.setTransform(headT * upperT);
        p.setPen(Qt::NoPen);
        if (f.hat == Hat::Bonnet) {
            p.setBrush(f.hatColor);
            p.drawEllipse(hc + QPointF(-0.4, -1.0), hw * 1.35, hw * 1.45);
        } else {
            p.setBrush(f.hair);
            p.drawEllipse(hc + QPointF(-hw * 0.6, -hw * 1.05), hw * 0.6, hw * 0.6);
        }
        p.setTransform(upperT);
    }
    auto drawArm = [&](bool right) {
        // The pen width grows with sqrt(build). In profile the left arm is the far one and gets
        // the darker 0.7 shade.
        const double a = right ? f.armR : f.armL, b = right ? f.bendR : f.bendL;
        const QPointF sh = shoulder(g, right);
        const auto [elbow, hand] = armPoints(g, sh, a, b, right ? 1 : -1);
        p.setPen(QPen(shade(f.coat, right || !side ? 0.85 : 0.7), 6.0 * std::sqrt(f.build), Qt::SolidLine, Qt::RoundCap,
                      Qt::RoundJoin));
        p.drawPolyline(QPolygonF() << sh << elbow << hand);
        // cuff
        const QPointF d = hand - elbow;
        // len is clamped at 0.01 so a hand lying on the elbow does not divide by zero. The cuff
        // band spans 2.6 to 1.4 units back along the forearm, and the hand sits 1.2 beyond its
        // end.
        const double len = std::max(0.01, std::hypot(d.x(), d.y()));
        p.setPen(QPen(shade(f.coat, 0.6), 6.2 * std::sqrt(f.build), Qt::SolidLine, Qt::FlatCap));
        p.drawLine(hand - d / len * 2.6, hand - d / len * 1.4);
        p.setPen(Qt::NoPen);
        p.setBrush(f.skin);
        p.drawEllipse(hand + d / len * 1.2, 2.4, 2.6);
    };
    // In profile the far arm is drawn before the legs and torso, which then cover it.
    if (side)
        drawArm(false);
    // legs, on the ground whatever the upper body does
    p.setTransform(base);
    // Each leg swings by walk·0.42 radians, the two in opposite directions.
    const double stride = f.walk * 0.42;
    if (f.sit) {
        for (int i = 0; i < 2; ++i) {
            // Seated hips are at −26, matching the upper body lowered by 22. In profile the knees
            // reach 22 units forward and the feet fall below them. In front view the legs splay
            // slightly.
            const double off = side ? (i == 0 ? 0 : -1.5) : (i == 0 ? -4.5 : 4.5);
            const QPointF hip(off, -26);
            const QPointF knee = side ? QPointF(off + 22, -27) : QPointF(off * 1.3, -22);
            const QPointF foot = side ? QPointF(off + 23 + (i ? -3 : 0), 0) : QPointF(off * 1.4, 0);
            const QColor lc = i == 0 ? f.legs : shade(f.legs, 0.85);
            p.setPen(QPen(lc, 7.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(QPolygonF() << hip << knee << foot);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(24, 20, 18));
            p.drawEllipse(foot + QPointF(side ? 2.2 : 0, -0.8), side ? 4.2 : 3.2, 1.8);
        }
    } else if (!f.dress || f.walk != 0) {
        for (int i = 0; i < 2; ++i) {
            const double a = (i == 0 ? stride : -stride);
            const QPointF hip(side ? 0 : (i == 0 ? -4.5 : 4.5) * f.build, -48);
            // A 48-unit leg from a hip at −48 puts the foot on y = 0 when a = 0. n is
            // perpendicular to the leg, so the outline tapers from 3.9·build at the hip to 2.5 at
            // the foot.
            const QPointF foot = hip + QPointF(std::sin(a) * 48, std::cos(a) * 48);
            // the knee bends a little on the leading leg
            const QPointF knee = (hip + foot) / 2 + QPointF(side ? std::abs(a) * 4 : 0, 0);
            QPainterPath leg;
            const QPointF n(std::cos(a), -std::sin(a));
            leg.moveTo(hip - n * 3.9 * f.build);
            leg.lineTo(knee - n * 3.1);
            leg.lineTo(foot - n * 2.5);
            leg.lineTo(foot + n * 2.5);
            leg.lineTo(knee + n * 3.1);
            leg.lineTo(hip + n * 3.9 * f.build);
            leg.closeSubpath();
            p.setBrush(grad(i == 0 ? f.legs : shade(f.legs, 0.85), -8, 8));
            p.setPen(QPen(shade(f.legs, 0.5), 0.5));
            p.drawPath(leg);
            p.setBrush(QColor(24, 20, 18));
            p.setPen(Qt::NoPen);
            p.drawEllipse(foot + QPointF(side ? 2.2 : 0, -0.8), side ? 4.2 : 3.2, 1.8);
        }
    }
    p.setTransform(upperT);
    // torso
    QPainterPath body;
    // The hem sits at −46 for a short coat or −30 for a long one. A dress hangs to −1, or to −14
    // while walking so the legs show.
    double hemY = f.longCoat ? -30 : -46;
    double hemW = (f.longCoat ? 13.5 : 11.5) * f.build;
    if (f.dress) {
        hemY = f.walk != 0 ? -14 : -1;
        hemW = 19;
    }
    if (f.sit) {
        // Seated hems are clamped into −40..−30: a short coat's −46 becomes −40, a long coat's −30
        // stays, and a dress's −1 becomes −30.
        hemY = std::max(hemY, -40.0);
        if (hemY > -30)
            hemY = -30; // the skirt or coat folds over the lap
    }
    const double waist = f.dress ? 7.5 : (sw - 1.5);
    body.moveTo(-sw, -80);
    body.quadTo(QPointF(-sw - 1.5, -78), QPointF(-sw + 0.5, -66));
    body.lineTo(-waist, f.dress ? -55 : -52);
    body.quadTo(QPointF(-hemW * 0.8, (hemY - 55) / 2), QPointF(-hemW, hemY));
    if (f.dress && !f.sit) {
        // Six quadratic scallops, each hemW/3 wide, span −hemW to +hemW with control points 2.2
        // below the hem. At hemW 19 each scallop is about 6.3 wide.
        for (int i = 1; i <= 6; ++i)
            body.quadTo(QPointF(-hemW + (i - 0.5) * hemW / 3, hemY + 2.2), QPointF(-hemW + i * hemW / 3, hemY));
    } else {
        body.lineTo(hemW, hemY);
    }
    body.quadTo(QPointF(hemW * 0.8, (hemY - 55) / 2), QPointF(waist, f.dress ? -55 : -52));
    body.lineTo(sw - 0.5, -66);
    body.quadTo(QPointF(sw + 1.5, -78), QPointF(sw, -80));
    body.closeSubpath();
    p.setPen(QPen(outline, 0.6));
    p.setBrush(grad(f.coat, -hemW, hemW));
    if (f.dress && f.lean != 0 && !f.sit) {
        // a bow bends the bodice; the skirt still hangs to the ground
        p.save();
        // A bowing dress is drawn twice. The first clip, down to y −53, uses the leaned frame. The
        // second clip, from −54 down in the ground frame, keeps the skirt upright. The two bands
        // overlap by one unit.
        p.setClipRect(QRectF(-80, -140, 160, 140 - 53));
        p.drawPath(body);
        p.restore();
        p.save();
        p.setTransform(base);
        p.setClipRect(QRectF(-80, -54, 160, 60));
        p.drawPath(body);
        p.restore();
    } else {
        p.drawPath(body);
    }
    // The lap piece is drawn in the ground frame so it lies over the seated thighs, which start at
    // −26.
    if (f.sit && (f.dress || f.longCoat)) {
        // the lap: skirt or coat tails over the thighs
        p.setTransform(base);
        QPainterPath lap;
        if (side && f.dress) {
            // the skirt over the knees and down to the ankles
            lap.moveTo(-10, -44);
            lap.lineTo(22, -35);
            lap.quadTo(QPointF(29, -33), QPointF(28, -26));
            lap.lineTo(31, -4);
            lap.quadTo(QPointF(22, -1), QPointF(14, -4));
            lap.lineTo(16, -24);
            lap.lineTo(-10, -24);
            lap.closeSubpath();
        } else if (side) {
            lap.addRoundedRect(QRectF(-8, -33, 28, 11), 4, 4);
        } else {
            lap.addRoundedRect(QRectF(-hemW, -34, hemW * 2, f.dress ? 24 : 12), 4, 4);
        }
        p.setBrush(grad(shade(f.coat, 0.92), -hemW, hemW));
        p.drawPath(lap);
        p.setTransform(upperT);
    }
    if (f.apron) {
        QPainterPath ap;
        // The apron runs from −60 to 4 units past the hem. For example, hemY −1 ends it at 3. A
        // bib covers −76 to −62.
        ap.addRoundedRect(QRectF(-7, -60, 14, (hemY + 4) + 60), 2, 2);
        p.fillPath(ap, f.linen);
        p.fillRect(QRectF(-5, -76, 10, 14), f.linen);
    }
    // A silhouette skips the collar, buttons and bow tie.
    if (!f.silhouette) {
        // collar and buttons
        QPolygonF v;
        v << QPointF(-3.2, -80) << QPointF(3.2, -80) << QPointF(0, -71);
        p.setPen(Qt::NoPen);
        p.setBrush(f.dress ? shade(f.coat, 1.5) : QColor(236, 232, 222));
        p.drawPolygon(v);
        if (!f.dress) {
            p.setPen(QPen(shade(f.coat, 0.6), 0.6));
            // The placket line runs from the collar tip to the hem, and the two buttons sit at −62
            // and −55.
            p.drawLine(QPointF(0, -71), QPointF(0, hemY));
            p.setPen(QPen(shade(f.coat, 1.4), 0.8));
            p.drawLine(QPointF(-3.2, -80), QPointF(-1, -64));
            p.drawLine(QPointF(3.2, -80), QPointF(1, -64));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(210, 180, 100));
            for (double y : {-62.0, -55.0})
                p.drawEllipse(QPointF(1.6, y), 0.8, 0.8);
        } else {
            // Dresses get a waistband at −56 instead of a placket.
            p.fillRect(QRectF(-7.6, -56, 15.2, 2.2), shade(f.coat, 0.7));
        }
        if (f.bowTie) {
            QPolygonF bow;
            bow << QPointF(-2.8, -78.6) << QPointF(0, -77.3) << QPointF(2.8, -78.6) << QPointF(2.8, -75.4)
                << QPointF(0, -76.7) << QPointF(-2.8, -75.4);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(14, 14, 18));
            p.drawPolygon(bow);
        }
    }
    if (f.capelet) {
        QPainterPath cl;
        cl.moveTo(-sw - 2.5, -62);
        cl.quadTo(QPointF(-sw - 2, -80), QPointF(-4, -82));
        cl.lineTo(4, -82);
        cl.quadTo(QPointF(sw + 2, -80), QPointF(sw + 2.5, -62));
        cl.quadTo(QPointF(0, -58), QPointF(-sw - 2.5, -62));
        p.setPen(QPen(outline, 0.6));
        p.setBrush(grad(shade(f.coat, 1.08), -sw - 3, sw + 3));
        p.drawPath(cl);
    }
    // front arms
    if (side) {
        drawArm(true);
    } else {
        drawArm(false);
        drawArm(true);
    }
    if (f.bound) {
        p.setPen(QPen(f.silhouette ? f.sil : QColor(176, 150, 110), 1.6));
        for (int i = 0; i < 3; ++i) {
            // Three cords cross the chest at −70, −64 and −58, each dropping 1.5 from left to
            // right.
            const double y = -70 + i * 6;
            p.drawLine(QPointF(-sw - 3, y), QPointF(sw + 3, y + 1.5));
        }
    }
    if (f.cuffs && !f.silhouette) {
        // These hand points come from the arm values already overridden for cuffs. In profile the
        // hands overlap, so the second ring is offset from the right hand instead.
        const QPointF b = armPoints(g, shoulder(g, true), f.armR, f.bendR, 1).second;
        const QPointF a = side ? b + QPointF(-3.5, 0.8) : armPoints(g, shoulder(g, false), f.armL, f.bendL, -1).second;
        p.setPen(QPen(QColor(190, 190, 200), 1.0));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(a, 2.6, 2.6);
        p.drawEllipse(b, 2.6, 2.6);
        p.drawLine(a, b);
    }
    // neck and head
    p.setPen(Qt::NoPen);
    // The neck is drawn before the head transform is set, so it does not tilt or scale.
    p.setBrush(shade(f.skin, 0.85));
    p.drawRect(QRectF(hc.x() - 2.2, -85, 4.4, 6));
    p.setTransform(headT * upperT);
    // A hood replaces the head, hair and face with a dark opening. Two eye points are added unless
    // it is a silhouette.
    if (f.hat == Hat::Hood) {
        QPainterPath hood;
        hood.addEllipse(QPointF(hc.x() - 0.4, hc.y() - 1.2), hw * 1.45, hw * 1.55);
        p.fillPath(hood, grad(f.coat, -hw * 1.5, hw * 1.5));
        p.setBrush(QColor(10, 10, 14));
        p.drawEllipse(QPointF(hc.x() + (side ? 1.0 : 0), hc.y() + 1.0), hw * 0.82, hw * 1.0);
        if (!f.silhouette) {
            p.setBrush(QColor(250, 220, 120));
            p.drawEllipse(QPointF(hc.x() - 2 + (side ? 1.5 : 0), hc.y()), 0.7, 0.5);
            p.drawEllipse(QPointF(hc.x() + 2 + (side ? 1.5 : 0), hc.y()), 0.7, 0.5);
        }
    } else {
        QRadialGradient hg(hc + QPointF(-2, -2), hw * 1.6);
        hg.setColorAt(0, shade(f.skin, 1.08));
        hg.setColorAt(1, shade(f.skin, 0.82));
        p.setBrush(hg);
        p.drawEllipse(hc, hw, hw * 1.18);
        // The profile nose points toward +x, and the figure's mirror turns it for dir < 0.
        if (side) {
            QPolygonF nose;
            nose << hc + QPointF(hw * 0.9, -1) << hc + QPointF(hw * 1.22, 1.8) << hc + QPointF(hw * 0.9, 2.4);
            p.drawPolygon(nose);
        }
        if (f.beard) {
            QPainterPath bd;
            bd.moveTo(hc + QPointF(-hw * 1.0, 0));
            bd.cubicTo(hc + QPointF(-hw * 1.0, hw * 1.5), hc + QPointF(hw * 1.0, hw * 1.5), hc + QPointF(hw * 1.0, 0));
            bd.quadTo(hc + QPointF(0, hw * 0.7), hc + QPointF(-hw * 1.0, 0));
            p.fillPath(bd, shade(f.hair, 0.9));
        }
        // hair cap
        if (f.hairStyle != HairStyle::Bald) {
            QPainterPath cap;
            cap.moveTo(hc + QPointF(-hw * 1.08, 1));
            cap.cubicTo(hc + QPointF(-hw * 1.25, -hw * 1.7), hc + QPointF(hw * 1.25, -hw * 1.7), hc + QPointF(hw * 1.08, 0));
            if (f.hairStyle == HairStyle::Wild) {
                cap.lineTo(hc + QPointF(hw * 1.3, -hw * 0.9));
                cap.lineTo(hc + QPointF(hw * 0.6, -hw * 0.5));
            }
            cap.quadTo(hc + QPointF(side ? hw * 0.4 : 0, -hw * 0.55), hc + QPointF(-hw * 1.08, 1));
            p.fillPath(cap, f.hair);
        } else {
            p.setBrush(f.hair);
            p.drawEllipse(hc + QPointF(-hw * 0.95, 0), hw * 0.25, hw * 0.5);
            p.drawEllipse(hc + QPointF(hw * 0.95, 0), hw * 0.25, hw * 0.5);
        }
        if (f.face) {
            // ex moves the features forward in profile, where the far eye is also drawn narrower.
            const double ex = side ? 2.2 : 0;
            p.setBrush(QColor(30, 24, 22));
            if (f.mask) {
                QPainterPath m;
                m.moveTo(hc + QPointF(-hw * 1.15, -2.5));
                m.quadTo(hc + QPointF(0, -4.5), hc + QPointF(hw * 1.15, -2.5));
                m.lineTo(hc + QPointF(hw * 0.9, 1.2));
                m.quadTo(hc + QPointF(0, -0.5), hc + QPointF(-hw * 0.9, 1.2));
                m.closeSubpath();
                p.fillPath(m, QColor(200, 170, 70));
                // The mask is filled first, then the brush is reset so the eyes are drawn over it.
                p.setBrush(QColor(20, 16, 14));
            }
            p.drawEllipse(hc + QPointF(-2.3 + ex, -0.8), side ? 0.6 : 0.8, 0.95);
            p.drawEllipse(hc + QPointF(2.3 + ex, -0.8), 0.8, 0.95);
            // brows
            p.setPen(QPen(shade(f.hair, 0.8), 0.7, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(hc + QPointF(-3.4 + ex, -2.6), hc + QPointF(-1.3 + ex, -2.4));
            p.drawLine(hc + QPointF(1.3 + ex, -2.4), hc + QPointF(3.4 + ex, -2.6));
            p.setPen(QPen(shade(f.skin, 0.55), 0.6, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(hc + QPointF(-1.2 + ex, 4.2), hc + QPointF(1.2 + ex, 4.2));
            if (f.moustache) {
                p.setPen(QPen(shade(f.hair, 0.85), 1.2, Qt::SolidLine, Qt::RoundCap));
                p.drawLine(hc + QPointF(-2.2 + ex, 3.0), hc + QPointF(0 + ex, 2.6));
                p.drawLine(hc + QPointF(0 + ex, 2.6), hc + QPointF(2.2 + ex, 3.0));
            }
            if (f.goatee) {
                QPolygonF tuft;
                tuft << hc + QPointF(-1.1 + ex, 4.9) << hc + QPointF(1.1 + ex, 4.9) << hc + QPointF(0.2 + ex, 8.2);
                p.setPen(Qt::NoPen);
                p.setBrush(shade(f.hair, 0.9));
                p.drawPolygon(tuft);
            }
            // A monocle is the single lens over the +x eye, and glasses add the second lens.
            if (f.monocle || f.glasses) {
                p.setPen(QPen(QColor(210, 180, 90), 0.5));
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(hc + QPointF(2.3 + ex, -0.8), 1.7, 1.7);
                if (f.glasses)
                    p.drawEllipse(hc + QPointF(-2.3 + ex, -0.8), 1.7, 1.7);
            }
            if (f.tears) {
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(160, 210, 255, 220));
                p.drawEllipse(hc + QPointF(-2.5 + ex, 2.2), 0.6, 1.1);
                p.drawEllipse(hc + QPointF(2.5 + ex, 3.0), 0.6, 1.1);
            }
        }
    }
    // The hat is drawn last under the head transform, so it tilts and scales with the head. hw
    // serves as its s.
    hatShape(p, f.hat, hc, f.hatColor, hw);
    p.restore();
}

Fig character(const QString &who)
{
    Fig f;
    // Each call to set resets these six fields and ties longCoat to !dress. Any field set neither
    // by it nor by the branch below keeps the value it has in a default-constructed Fig.
    auto set = [&](const char *coat, const char *hair, HairStyle hs, bool dress, Hat hat = Hat::None) {
        f.coat = hex(coat);
        f.hair = hex(hair);
        f.hairStyle = hs;
        f.dress = dress;
        f.hat = hat;
        f.longCoat = !dress;
    };
    // Names are matched exactly, and any unmatched name falls to the last branch.
    if (who == "dor") {
        // bareheaded, in the caped greatcoat of his portrait
        set("#2c4a8a", "#2a2320", HairStyle::Short, false);
        f.capelet = true;
    } else if (who == "mary") {
        set("#b8405e", "#c07a3a", HairStyle::Bun, true);
    } else if (who == "maid") {
        set("#26242c", "#c07a3a", HairStyle::Bun, true);
        f.apron = true;
    } else if (who == "rose") {
        set("#a01830", "#e8c870", HairStyle::Long, true);
    } else if (who == "donna") {
        set("#5a5a60", "#803020", HairStyle::Bun, false);
    } else if (who == "reshina") {
        set("#3a8a50", "#e0e0d0", HairStyle::Long, true);
    } else if (who == "marco") {
        set("#405a70", "#303030", HairStyle::Short, false, Hat::Cap);
        // A short jacket: set() turned on the long coat because dress is false, so it is cleared
        // after the call.
        f.longCoat = false;
        f.hatColor = QColor(50, 50, 60);
    } else if (who == "lisa") {
        set("#d08a30", "#7a4a20", HairStyle::Long, true);
    } else if (who == "gara") {
        set("#6a3a8a", "#1a1a1a", HairStyle::Wild, false, Hat::Cap);
        f.longCoat = false;
        f.hatColor = QColor(60, 50, 44);
    } else if (who == "gustav") {
        set("#6a5a40", "#b0b0b0", HairStyle::Bald, false);
        f.moustache = f.glasses = true;
        // Wider shoulders, arm strokes and hips follow from build through poseOf and drawArm.
        f.build = 1.25;
    } else if (who == "lloyd") {
        // the inspector: a heavy brown ulster, bowler and moustache
        set("#5a4a3a", "#5a4030", HairStyle::Short, false, Hat::Bowler);
        f.hatColor = QColor(50, 44, 36);
        f.moustache = true;
        f.build = 1.22;
    } else if (who == "police") {
        set("#1e2a48", "#3a2a20", HairStyle::Short, false, Hat::Police);
        f.hatColor = QColor(24, 30, 52);
        f.longCoat = false;
        f.build = 1.1;
    } else if (who == "orlov") {
        // as in his portrait: silver hair, monocle, moustache and a pointed
        // tuft on the chin, a black evening coat
        set("#2a2a2a", "#d4d4d0", HairStyle::Short, false);
        f.monocle = f.moustache = f.goatee = f.bowTie = true;
    } else if (who == "nina") {
        set("#40404f", "#3a2a1a", HairStyle::Bun, true);
        f.apron = true;
    } else if (who == "toby") {
        set("#6a5a4a", "#a07040", HairStyle::Wild, false);
        f.longCoat = false;
        f.build = 0.88;
    } else if (who == "zack") {
        set("#5a4a2a", "#2a1a10", HairStyle::Short, false, Hat::Cap);
        f.hatColor = QColor(70, 60, 40);
        f.beard = true;
        f.longCoat = false;
        f.build = 1.25;
    } else if (who == "hans") {
        set("#c8b890", "#a06030", HairStyle::Wild, false);
        f.apron = true;
        f.build = 1.15;
    } else if (who == "luis") {
        set("#2f5a3a", "#707070", HairStyle::Short, false, Hat::Top);
        f.moustache = true;
    } else if (who == "cloak") {
        set("#202028", "#101010", HairStyle::Short, false, Hat::Hood);
        f.cape = true;
    } else if (who == "smith") {
        set("#7a3020", "#c0c0c0", HairStyle::Short, false);
        f.apron = true;
        f.beard = true;
    } else if (who == "victor") {
        set("#4a2a5a", "#202020", HairStyle::Short, false, Hat::Top);
        f.hatColor = QColor(20, 18, 24);
        f.moustache = true;
    } else if (who == "klaus") {
        set("#8a6a20", "#d0d0d0", HairStyle::Short, false);
        f.glasses = true;
        f.build = 0.9;
    } else if (who == "alicia") {
        set("#e0e0f0", "#f0d890", HairStyle::Long, true, Hat::Tiara);
    } else if (who == "edward") {
        set("#6a1a1a", "#909090", HairStyle::Short, false);
        f.longCoat = false;
        f.moustache = true;
        f.build = 1.2;
    } else if (who == "bertrand") {
        set("#1a3a3a", "#402010", HairStyle::Short, false);
    } else if (who == "king") {
        set("#5a1a6a", "#e0e0e0", HairStyle::Short, false, Hat::Crown);
        f.cape = true;
        f.beard = true;
    } else if (who == "oscar") {
        set("#3a3a3a", "#e8e8e8", HairStyle::Bald, false);
        f.moustache = true;
        f.build = 0.9;
    } else if (who == "elena") {
        set("#6a9ad0", "#e8c060", HairStyle::Long, true);
    } else if (who == "guard") {
        set("#8a2428", "#3a2a20", HairStyle::Short, false, Hat::Helmet);
        f.longCoat = false;
    } else if (who == "soldier") {
        set("#4a5a6a", "#3a2a20", HairStyle::Short, false, Hat::Helmet);
        f.longCoat = false;
    } else if (who == "child") {
        set("#7a5a3a", "#6a4020", HairStyle::Wild, false, Hat::Cap);
        f.longCoat = false;
        f.hatColor = QColor(90, 70, 50);
        // headScale 1.35 enlarges the head about the neck through headT in figure().
        f.headScale = 1.35;
        f.build = 0.9;
    } else if (who == "woman") {
        set("#5a4a5a", "#4a3020", HairStyle::Bun, true, Hat::Bonnet);
        f.hatColor = QColor(90, 70, 80);
    } else if (who == "spy") {
        set("#2a2a2a", "#202020", HairStyle::Short, false, Hat::Bowler);
        f.hatColor = QColor(16, 16, 16);
    } else {
        set("#4a4a52", "#3a3030", HairStyle::Short, false);
    }
    // The Fig is returned by value, so callers may adjust it before drawing.
    return f;
}

} // namespace mk
