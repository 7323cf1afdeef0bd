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
    switch (hat) {
    case Hat::Top:
        p.setBrush(col);
        p.drawEllipse(QPointF(hc.x(), hc.y() - s * 0.75), s * 1.5, s * 0.28);
        p.drawRect(QRectF(hc.x() - s * 0.85, hc.y() - s * 3.0, s * 1.7, s * 2.3));
        p.setBrush(shade(col, 1.6));
        p.drawRect(QRectF(hc.x() - s * 0.85, hc.y() - s * 1.15, s * 1.7, s * 0.3));
        break;
    case Hat::Bowler: {
        p.setBrush(col);
        p.drawEllipse(QPointF(hc.x(), hc.y() - s * 0.7), s * 1.45, s * 0.28);
        QPainterPath d;
        d.moveTo(hc.x() - s * 0.95, hc.y() - s * 0.7);
        d.cubicTo(QPointF(hc.x() - s * 0.95, hc.y() - s * 2.1), QPointF(hc.x() + s * 0.95, hc.y() - s * 2.1),
                  QPointF(hc.x() + s * 0.95, hc.y() - s * 0.7));
        d.closeSubpath();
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
        const double y0 = hc.y() - s * 0.85, y1 = hc.y() - s * 1.9;
        cr << QPointF(hc.x() - s * 0.95, y0);
        for (int i = 0; i <= 4; ++i) {
            const double x = hc.x() - s * 0.95 + i * s * 0.475;
            cr << QPointF(x, i % 2 ? y1 + s * 0.45 : y1);
        }
        cr << QPointF(hc.x() + s * 0.95, y0);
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
        t.moveTo(hc.x() - s * 0.85, hc.y() - s * 0.75);
        t.quadTo(QPointF(hc.x(), hc.y() - s * 1.75), QPointF(hc.x() + s * 0.85, hc.y() - s * 0.75));
        t.quadTo(QPointF(hc.x(), hc.y() - s * 1.35), QPointF(hc.x() - s * 0.85, hc.y() - s * 0.75));
        p.fillPath(t, QColor(230, 214, 150));
        p.setBrush(QColor(120, 170, 240));
        p.drawEllipse(QPointF(hc.x(), hc.y() - s * 1.38), s * 0.15, s * 0.15);
        break;
    }
    case Hat::Helmet: {
        QPainterPath d;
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
    case Hat::Bonnet: {
        // a frilled cap over the crown of the head (the back is drawn behind it)
        p.setBrush(col);
        p.drawChord(QRectF(hc.x() - s * 1.1, hc.y() - s * 1.75, s * 2.2, s * 1.6), 0, 180 * 16);
        break;
    }
    case Hat::Hood:
    case Hat::None:
        break;
    }
}

void figure(QPainter &p, QPointF feet, double h, const Fig &f0)
{
    Fig f = f0;
    if (f.silhouette) {
        f.coat = f.legs = f.hair = f.skin = f.hatColor = f.sil;
        f.face = false;
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(feet);
    p.scale(h / 100.0, h / 100.0);
    if (f.dir < 0)
        p.scale(-1, 1);
    const bool side = std::abs(f.dir) > 0.01;
    const double dx = side ? 1.6 : 0;
    const QPointF hc(dx, -91);
    const double hw = 6.2;
    const double sw = f.dress ? 9.8 : 11.2; // half shoulder width
    const QColor outline = shade(f.coat, 0.45);
    auto grad = [&](QColor c, double x0, double x1) {
        QLinearGradient g(QPointF(x0, 0), QPointF(x1, 0));
        g.setColorAt(0, shade(c, 1.2));
        g.setColorAt(0.55, c);
        g.setColorAt(1, shade(c, 0.62));
        return g;
    };
    auto armVec = [&](double a, double s) {
        return side ? QPointF(std::sin(a), std::cos(a)) : QPointF(std::sin(a) * s, std::cos(a));
    };
    // cape behind
    if (f.cape || f.hat == Hat::Hood) {
        QPolygonF cape;
        cape << QPointF(-sw - 1, -80) << QPointF(sw + 1, -80) << QPointF(sw + 9, -6) << QPointF(-sw - 9, -6);
        p.setBrush(grad(shade(f.coat, f.hat == Hat::Hood ? 0.9 : 0.8), -sw - 9, sw + 9));
        p.setPen(QPen(outline, 0.6));
        p.drawPolygon(cape);
    }
    // long hair behind
    if (f.hairStyle == HairStyle::Long && f.hat != Hat::Hood) {
        QPainterPath hp;
        hp.addRoundedRect(QRectF(hc.x() - hw * 1.25, hc.y() - hw * 0.9, hw * 2.5, hw * 3.4), hw, hw);
        p.fillPath(hp, f.hair);
    }
    if (f.hat == Hat::Bonnet) {
        p.setPen(Qt::NoPen);
        p.setBrush(f.hatColor);
        p.drawEllipse(hc + QPointF(-0.4, -1.0), hw * 1.35, hw * 1.45);
    }
    if (f.hairStyle == HairStyle::Bun && f.hat != Hat::Hood) {
        p.setBrush(f.hair);
        p.setPen(Qt::NoPen);
        p.drawEllipse(hc + QPointF(-hw * 0.6, -hw * 1.05), hw * 0.6, hw * 0.6);
    }
    // back arm
    const double armLen = 33;
    const QPointF shL(-sw + 1.2, -78), shR(sw - 1.2, -78);
    auto drawArm = [&](QPointF sh, double a, double s) {
        const QPointF v = armVec(a, s);
        const QPointF elbow = sh + v * (armLen * 0.5);
        const QPointF hand = elbow + armVec(a * 1.15 + (side ? 0.12 : 0), s) * (armLen * 0.5);
        p.setPen(QPen(shade(f.coat, 0.85), 6.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF() << sh << elbow << hand);
        p.setPen(Qt::NoPen);
        p.setBrush(f.skin);
        p.drawEllipse(hand + v * 1.2, 2.4, 2.6);
    };
    if (side)
        drawArm(shL + QPointF(2, 0), f.armL, -1);
    // legs
    const double stride = f.walk * 0.42;
    if (!f.dress || f.walk != 0) {
        for (int i = 0; i < 2; ++i) {
            const double a = (i == 0 ? stride : -stride);
            const QPointF hip(side ? 0 : (i == 0 ? -4.5 : 4.5), -48);
            const QPointF foot = hip + QPointF(std::sin(a) * 48, std::cos(a) * 48);
            QPolygonF leg;
            const QPointF n(std::cos(a), -std::sin(a));
            leg << hip - n * 3.8 << hip + n * 3.8 << foot + n * 2.6 << foot - n * 2.6;
            p.setBrush(grad(i == 0 ? f.legs : shade(f.legs, 0.85), -8, 8));
            p.setPen(QPen(shade(f.legs, 0.5), 0.5));
            p.drawPolygon(leg);
            p.setBrush(QColor(24, 20, 18));
            p.setPen(Qt::NoPen);
            p.drawEllipse(foot + QPointF(side ? 2.2 : 0, -0.8), side ? 4.2 : 3.2, 1.8);
        }
    }
    // torso
    QPainterPath body;
    double hemY = f.longCoat ? -30 : -46;
    double hemW = f.longCoat ? 13.5 : 11.5;
    if (f.dress) {
        hemY = f.walk != 0 ? -14 : -1;
        hemW = 19;
    }
    body.moveTo(-sw, -80);
    body.quadTo(QPointF(-sw - 1.5, -78), QPointF(-sw + 0.5, -66));
    body.lineTo(f.dress ? -7.5 : -sw + 1.5, f.dress ? -55 : -52);
    body.quadTo(QPointF(-hemW * 0.8, (hemY - 55) / 2), QPointF(-hemW, hemY));
    if (f.dress) {
        for (int i = 1; i <= 6; ++i)
            body.quadTo(QPointF(-hemW + (i - 0.5) * hemW / 3, hemY + 2.2), QPointF(-hemW + i * hemW / 3, hemY));
    } else {
        body.lineTo(hemW, hemY);
    }
    body.quadTo(QPointF(hemW * 0.8, (hemY - 55) / 2), QPointF(f.dress ? 7.5 : sw - 1.5, f.dress ? -55 : -52));
    body.lineTo(sw - 0.5, -66);
    body.quadTo(QPointF(sw + 1.5, -78), QPointF(sw, -80));
    body.closeSubpath();
    p.setPen(QPen(outline, 0.6));
    p.setBrush(grad(f.coat, -hemW, hemW));
    p.drawPath(body);
    if (f.apron) {
        QPainterPath ap;
        ap.addRoundedRect(QRectF(-7, -60, 14, (hemY + 4) + 60), 2, 2);
        p.fillPath(ap, QColor(240, 240, 236));
        p.fillRect(QRectF(-5, -76, 10, 14), QColor(240, 240, 236));
    }
    if (!f.silhouette) {
        // collar and buttons
        QPolygonF v;
        v << QPointF(-3.2, -80) << QPointF(3.2, -80) << QPointF(0, -71);
        p.setPen(Qt::NoPen);
        p.setBrush(f.dress ? shade(f.coat, 1.5) : QColor(236, 232, 222));
        p.drawPolygon(v);
        if (!f.dress) {
            p.setPen(QPen(shade(f.coat, 0.6), 0.6));
            p.drawLine(QPointF(0, -71), QPointF(0, hemY));
            p.setPen(QPen(shade(f.coat, 1.4), 0.8));
            p.drawLine(QPointF(-3.2, -80), QPointF(-1, -64));
            p.drawLine(QPointF(3.2, -80), QPointF(1, -64));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(210, 180, 100));
            for (double y : {-62.0, -55.0})
                p.drawEllipse(QPointF(1.6, y), 0.8, 0.8);
        } else {
            p.fillRect(QRectF(-7.6, -56, 15.2, 2.2), shade(f.coat, 0.7));
        }
    }
    // front arms
    if (side) {
        drawArm(shR - QPointF(2, 0), f.armR, 1);
    } else {
        drawArm(shL, f.armL, -1);
        drawArm(shR, f.armR, 1);
    }
    // neck and head
    p.setPen(Qt::NoPen);
    p.setBrush(shade(f.skin, 0.85));
    p.drawRect(QRectF(hc.x() - 2.2, -85, 4.4, 6));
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
        if (side) {
            QPolygonF nose;
            nose << hc + QPointF(hw * 0.9, -1) << hc + QPointF(hw * 1.22, 1.8) << hc + QPointF(hw * 0.9, 2.4);
            p.drawPolygon(nose);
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
                p.setBrush(QColor(20, 16, 14));
            }
            p.drawEllipse(hc + QPointF(-2.3 + ex, -0.8), side ? 0.6 : 0.8, 0.95);
            p.drawEllipse(hc + QPointF(2.3 + ex, -0.8), 0.8, 0.95);
            p.setPen(QPen(shade(f.skin, 0.55), 0.6, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(hc + QPointF(-1.2 + ex, 4.2), hc + QPointF(1.2 + ex, 4.2));
            if (f.tears) {
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(160, 210, 255, 220));
                p.drawEllipse(hc + QPointF(-2.5 + ex, 2.2), 0.6, 1.1);
                p.drawEllipse(hc + QPointF(2.5 + ex, 3.0), 0.6, 1.1);
            }
        }
    }
    hatShape(p, f.hat, hc, f.hatColor, hw);
    p.restore();
}

Fig character(const QString &who)
{
    Fig f;
    auto set = [&](const char *coat, const char *hair, HairStyle hs, bool dress, Hat hat = Hat::None) {
        f.coat = hex(coat);
        f.hair = hex(hair);
        f.hairStyle = hs;
        f.dress = dress;
        f.hat = hat;
        f.longCoat = !dress;
    };
    if (who == "dor") {
        set("#2c4a8a", "#2a2320", HairStyle::Short, false, Hat::Bowler);
        f.hatColor = QColor(30, 30, 36);
    } else if (who == "mary") {
        set("#b8405e", "#c07a3a", HairStyle::Bun, true);
    } else if (who == "maid") {
        set("#26242c", "#c07a3a", HairStyle::Bun, true, Hat::Bonnet);
        f.hatColor = QColor(244, 244, 240);
        f.apron = true;
    } else if (who == "rose") {
        set("#a01830", "#e8c870", HairStyle::Long, true);
    } else if (who == "donna") {
        set("#5a5a60", "#803020", HairStyle::Bun, false);
    } else if (who == "reshina") {
        set("#3a8a50", "#e0e0d0", HairStyle::Long, true);
    } else if (who == "marco") {
        set("#405a70", "#303030", HairStyle::Short, false, Hat::Cap);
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
    } else if (who == "lloyd") {
        set("#303850", "#5a4030", HairStyle::Short, false, Hat::Bowler);
        f.hatColor = QColor(50, 44, 36);
    } else if (who == "hans") {
        set("#c8b890", "#a06030", HairStyle::Wild, false);
        f.apron = true;
    } else if (who == "luis") {
        set("#2f5a3a", "#707070", HairStyle::Short, false, Hat::Top);
    } else if (who == "cloak") {
        set("#202028", "#101010", HairStyle::Short, false, Hat::Hood);
        f.cape = true;
    } else if (who == "smith") {
        set("#7a3020", "#c0c0c0", HairStyle::Short, false);
        f.apron = true;
    } else if (who == "victor") {
        set("#4a2a5a", "#202020", HairStyle::Short, false, Hat::Top);
        f.hatColor = QColor(20, 18, 24);
    } else if (who == "klaus") {
        set("#8a6a20", "#d0d0d0", HairStyle::Short, false);
    } else if (who == "alicia") {
        set("#e0e0f0", "#f0d890", HairStyle::Long, true, Hat::Tiara);
    } else if (who == "edward") {
        set("#6a1a1a", "#909090", HairStyle::Short, false);
        f.longCoat = false;
    } else if (who == "bertrand") {
        set("#1a3a3a", "#402010", HairStyle::Short, false);
    } else if (who == "king") {
        set("#5a1a6a", "#e0e0e0", HairStyle::Short, false, Hat::Crown);
        f.cape = true;
    } else if (who == "oscar") {
        set("#3a3a3a", "#e8e8e8", HairStyle::Bald, false);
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
    } else if (who == "woman") {
        set("#5a4a5a", "#4a3020", HairStyle::Bun, true, Hat::Bonnet);
        f.hatColor = QColor(90, 70, 80);
    } else if (who == "spy") {
        set("#2a2a2a", "#202020", HairStyle::Short, false, Hat::Bowler);
        f.hatColor = QColor(16, 16, 16);
    } else {
        set("#4a4a52", "#3a3030", HairStyle::Short, false);
    }
    return f;
}

} // namespace mk
