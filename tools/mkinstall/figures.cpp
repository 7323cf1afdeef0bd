// People: full figures for scenes and events, and the portrait bust.
#include "mk.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QtMath>
#include <cmath>

namespace mk {

// ------------------------------------------------------------------ figure

static void hatShape(QPainter &p, Hat hat, QPointF hc, QColor col, double s)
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
        p.setBrush(shade(col, 2.0));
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
        p.setBrush(col);
        p.drawEllipse(QPointF(hc.x() - s * 0.1, hc.y() - s * 0.5), s * 1.25, s * 1.15);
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

// ------------------------------------------------------------------ bust

Mood parseMood(const QString &s)
{
    if (s == "thinking") return Mood::Thinking;
    if (s == "smile") return Mood::Smile;
    if (s == "worried") return Mood::Worried;
    if (s == "angry") return Mood::Angry;
    if (s == "hooded") return Mood::Hooded;
    if (s == "silhouette") return Mood::Silhouette;
    if (s == "crying") return Mood::Crying;
    return Mood::Normal;
}

BustStyle bustStyleFor(const QString &name, QColor coat, QColor hair)
{
    BustStyle st;
    st.coat = coat;
    st.hair = hair;
    auto has = [&](const char *s) { return name.contains(QString::fromUtf8(s)); };
    st.female = has("メアリ") || has("ローズ") || has("ドナ") || has("レシーナ") || has("リサ") || has("ガラ") ||
                has("王女") || has("エレナ");
    st.hairStyle = st.female ? HairStyle::Long : HairStyle::Short;
    if (has("メアリ")) st.hairStyle = HairStyle::Bun;
    if (has("ドナ")) st.hairStyle = HairStyle::Bun;
    if (has("ガラ")) { st.hairStyle = HairStyle::Wild; st.scarf = true; }
    if (has("エレナ")) st.child = true;
    if (has("王女")) st.hat = Hat::Tiara;
    if (has("ドール")) st.scarf = false;
    if (has("マルコ")) { st.hat = Hat::Cap; st.beard = true; }
    if (has("グスタフ")) { st.old = true; st.moustache = true; st.hairStyle = HairStyle::Bald; }
    if (has("ロイド")) { st.moustache = true; st.hat = Hat::Bowler; }
    if (has("ハンス")) { st.apron = true; st.hairStyle = HairStyle::Wild; }
    if (has("ルイス")) { st.moustache = true; st.old = true; }
    if (has("スミス")) { st.beard = true; st.old = true; st.apron = true; }
    if (has("ヴィクトル")) { st.moustache = true; }
    if (has("宰相")) { st.glasses = true; st.old = true; }
    if (has("将軍")) { st.uniform = true; st.epaulettes = true; st.moustache = true; st.old = true; }
    if (has("ベルトラン")) { st.uniform = false; }
    if (has("国王")) { st.hat = Hat::Crown; st.beard = true; st.old = true; }
    if (has("侍従長")) { st.old = true; st.hairStyle = HairStyle::Bald; st.moustache = true; }
    if (has("？？？")) st.hat = Hat::Bowler;
    return st;
}

static void face(QPainter &p, QPointF hc, const BustStyle &st, Mood mood)
{
    const QColor ink(40, 28, 24);
    const double ey = hc.y() + 1.5, ex = 7.6;
    const double lookX = mood == Mood::Thinking ? 1.1 : 0, lookY = mood == Mood::Thinking ? -0.6 : 0;
    const QColor iris = st.female ? shade(st.hair, 0.55) : QColor(60, 44, 36);
    // eyes
    for (int s : {-1, 1}) {
        const QPointF e(hc.x() + s * ex, ey);
        if (mood == Mood::Smile) {
            QPainterPath a;
            a.moveTo(e + QPointF(-3.4, 0.8));
            a.quadTo(e + QPointF(0, -3.2), e + QPointF(3.4, 0.8));
            p.setPen(QPen(ink, 1.3, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            p.drawPath(a);
            continue;
        }
        const double open = mood == Mood::Angry ? 0.75 : (mood == Mood::Crying ? 0.7 : 1.0);
        QPainterPath white;
        white.moveTo(e + QPointF(-3.6, 0));
        white.quadTo(e + QPointF(0, -3.0 * open), e + QPointF(3.6, 0));
        white.quadTo(e + QPointF(0, 2.4 * open), e + QPointF(-3.6, 0));
        p.fillPath(white, QColor(250, 248, 244));
        p.save();
        p.setClipPath(white);
        p.setPen(Qt::NoPen);
        p.setBrush(iris);
        p.drawEllipse(e + QPointF(lookX, lookY), 2.1, 2.3);
        p.setBrush(QColor(16, 12, 12));
        p.drawEllipse(e + QPointF(lookX, lookY), 1.0, 1.2);
        p.setBrush(Qt::white);
        p.drawEllipse(e + QPointF(lookX - 0.7, lookY - 0.8), 0.55, 0.55);
        p.restore();
        p.setPen(QPen(ink, st.female ? 1.3 : 1.0, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        QPainterPath lid;
        lid.moveTo(e + QPointF(-3.8, 0.3));
        lid.quadTo(e + QPointF(0, -3.2 * open), e + QPointF(3.9, -0.1));
        p.drawPath(lid);
        if (st.female) {
            p.drawLine(e + QPointF(s * 3.6, -0.2), e + QPointF(s * 4.6, -1.2));
        }
    }
    // eyebrows
    for (int s : {-1, 1}) {
        const double bx = hc.x() + s * ex, by = hc.y() - 4.8;
        double inner = 0, outer = 0; // vertical offsets
        switch (mood) {
        case Mood::Angry: inner = 2.0; outer = -1.2; break;
        case Mood::Worried:
        case Mood::Crying: inner = -1.8; outer = 1.0; break;
        case Mood::Thinking: if (s > 0) { inner = -1.6; outer = -1.8; } else { inner = 0.6; outer = 0.4; } break;
        case Mood::Smile: inner = -0.6; outer = -0.4; break;
        default: break;
        }
        const QPointF in(bx - s * 3.6, by + inner), out(bx + s * 3.8, by + outer + 0.6);
        QPainterPath br;
        br.moveTo(in);
        br.quadTo(QPointF(bx, by - 1.2 + (inner + outer) / 2), out);
        p.setPen(QPen(shade(st.hair, 0.7), st.female ? 1.0 : 1.7, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(br);
    }
    // nose
    p.setPen(QPen(shade(st.skin, 0.7), 1.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(hc + QPointF(0.8, 5.5), hc + QPointF(1.6, 9.0));
    p.drawLine(hc + QPointF(1.6, 9.0), hc + QPointF(-0.4, 9.6));
    // blush
    if (st.female || mood == Mood::Smile) {
        p.setPen(Qt::NoPen);
        for (int s : {-1, 1}) {
            QRadialGradient g(hc + QPointF(s * 9.5, 8), 4);
            g.setColorAt(0, QColor(236, 120, 120, mood == Mood::Smile ? 110 : 70));
            g.setColorAt(1, QColor(236, 120, 120, 0));
            p.setBrush(g);
            p.drawEllipse(hc + QPointF(s * 9.5, 8), 4, 3);
        }
    }
    // mouth
    const QPointF m = hc + QPointF(0.3, 14.0);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(130, 60, 56), 1.1, Qt::SolidLine, Qt::RoundCap));
    QPainterPath mp;
    switch (mood) {
    case Mood::Smile: {
        QPainterPath open;
        open.moveTo(m + QPointF(-4.2, -0.8));
        open.quadTo(m + QPointF(0, 0.2), m + QPointF(4.2, -0.8));
        open.quadTo(m + QPointF(0, 5.2), m + QPointF(-4.2, -0.8));
        p.fillPath(open, QColor(120, 40, 44));
        p.save();
        p.setClipPath(open);
        p.fillRect(QRectF(m.x() - 5, m.y() - 1.5, 10, 2.0), Qt::white);
        p.setBrush(QColor(210, 100, 100));
        p.setPen(Qt::NoPen);
        p.drawEllipse(m + QPointF(0, 3.4), 2.6, 1.6);
        p.restore();
        break;
    }
    case Mood::Angry:
        mp.moveTo(m + QPointF(-3.6, 1.0));
        mp.quadTo(m + QPointF(0, -1.8), m + QPointF(3.6, 1.0));
        p.drawPath(mp);
        break;
    case Mood::Worried:
    case Mood::Crying:
        mp.moveTo(m + QPointF(-3.0, 0.8));
        mp.cubicTo(m + QPointF(-1.2, -0.8), m + QPointF(1.0, 0.9), m + QPointF(3.0, -0.2));
        p.drawPath(mp);
        break;
    case Mood::Thinking:
        mp.moveTo(m + QPointF(-1.2, 0));
        mp.lineTo(m + QPointF(3.2, -0.6));
        p.drawPath(mp);
        break;
    default:
        mp.moveTo(m + QPointF(-3.0, -0.3));
        mp.quadTo(m + QPointF(0, 1.4), m + QPointF(3.0, -0.3));
        p.drawPath(mp);
        break;
    }
    if (mood == Mood::Crying) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(170, 220, 255, 220));
        for (int s : {-1, 1}) {
            QPainterPath t;
            const QPointF a = hc + QPointF(s * ex - s * 0.5, ey + 2.6);
            t.moveTo(a);
            t.cubicTo(a + QPointF(-1.2, 3.0), a + QPointF(-0.6, 5.5), a + QPointF(0.2, 7.5));
            t.cubicTo(a + QPointF(1.4, 5.5), a + QPointF(1.2, 3.0), a);
            p.drawPath(t);
        }
    }
    if (mood == Mood::Worried) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 230, 255, 200));
        const QPointF d = hc + QPointF(15, -8);
        QPainterPath drop;
        drop.moveTo(d + QPointF(0, -3));
        drop.quadTo(d + QPointF(2.2, 1.5), d + QPointF(0, 2.0));
        drop.quadTo(d + QPointF(-2.2, 1.5), d + QPointF(0, -3));
        p.drawPath(drop);
    }
    if (mood == Mood::Angry) {
        p.setPen(QPen(QColor(200, 40, 40), 1.0));
        const QPointF v = hc + QPointF(-13, -12);
        for (int i = 0; i < 4; ++i) {
            const double a = i * M_PI / 2 + M_PI / 4;
            p.drawLine(v + QPointF(std::cos(a), std::sin(a)) * 1.0, v + QPointF(std::cos(a), std::sin(a)) * 3.0);
        }
    }
    if (st.old) {
        p.setPen(QPen(alpha(shade(st.skin, 0.6), 150), 0.6));
        p.setBrush(Qt::NoBrush);
        for (int s : {-1, 1}) {
            p.drawLine(hc + QPointF(s * 4.5, 9.5), hc + QPointF(s * 6.0, 13.5));
            p.drawLine(hc + QPointF(s * (ex + 4.0), ey - 0.5), hc + QPointF(s * (ex + 5.2), ey + 0.6));
        }
        p.drawLine(hc + QPointF(-3, -9.5), hc + QPointF(3, -9.5));
    }
    if (st.glasses) {
        p.setPen(QPen(QColor(170, 140, 70), 0.9));
        p.setBrush(QColor(255, 255, 255, 30));
        for (int s : {-1, 1})
            p.drawEllipse(QPointF(hc.x() + s * ex, ey), 4.6, 3.8);
        p.drawLine(QPointF(hc.x() - ex + 4.6, ey), QPointF(hc.x() + ex - 4.6, ey));
    }
    if (st.moustache) {
        QPainterPath mu;
        const QPointF c = hc + QPointF(0.3, 11.4);
        mu.moveTo(c);
        mu.cubicTo(c + QPointF(-3, -1.5), c + QPointF(-6, 0), c + QPointF(-7, 2));
        mu.cubicTo(c + QPointF(-4.5, 1.2), c + QPointF(-2, 1.8), c);
        mu.cubicTo(c + QPointF(2, 1.8), c + QPointF(4.5, 1.2), c + QPointF(7, 2));
        mu.cubicTo(c + QPointF(6, 0), c + QPointF(3, -1.5), c);
        p.fillPath(mu, shade(st.hair, 0.9));
    }
}

void bust(QPainter &p, const QRectF &r, const BustStyle &st0, Mood mood)
{
    BustStyle st = st0;
    const bool sil = mood == Mood::Silhouette;
    const bool hooded = mood == Mood::Hooded;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(r.topLeft());
    p.scale(r.width() / 110.0, r.height() / 130.0);
    const double kid = st.child ? 0.88 : 1.0;
    const QPointF hc(55, st.child ? 56 : 52);
    const double hw = 18.5 * kid, hh = 22.5 * kid;
    QColor skin = st.skin, coat = st.coat, hair = st.hair;
    if (sil) {
        skin = coat = hair = QColor(14, 14, 20);
    }
    auto grad = [&](QColor c, double x0, double x1) {
        QLinearGradient g(QPointF(x0, 0), QPointF(x1, 0));
        g.setColorAt(0, shade(c, 1.25));
        g.setColorAt(0.5, c);
        g.setColorAt(1, shade(c, 0.6));
        return g;
    };
    // long hair behind
    if (!sil && !hooded && (st.hairStyle == HairStyle::Long)) {
        QPainterPath hp;
        hp.moveTo(hc + QPointF(-hw * 1.2, -hh * 0.2));
        hp.cubicTo(hc + QPointF(-hw * 1.5, hh * 1.2), hc + QPointF(-hw * 1.4, hh * 1.8), hc + QPointF(-hw * 0.9, hh * 2.3));
        hp.lineTo(hc + QPointF(hw * 0.9, hh * 2.3));
        hp.cubicTo(hc + QPointF(hw * 1.4, hh * 1.8), hc + QPointF(hw * 1.5, hh * 1.2), hc + QPointF(hw * 1.2, -hh * 0.2));
        hp.closeSubpath();
        p.fillPath(hp, grad(hair, hc.x() - hw * 1.4, hc.x() + hw * 1.4));
    }
    if (!sil && !hooded && st.hairStyle == HairStyle::Bun) {
        p.setPen(Qt::NoPen);
        p.setBrush(grad(hair, hc.x() - 10, hc.x() + 10));
        p.drawEllipse(hc + QPointF(0, -hh * 1.05), hw * 0.55, hh * 0.42);
    }
    // hood behind
    if (hooded) {
        QPainterPath hood;
        hood.moveTo(hc + QPointF(-hw * 1.45, hh * 2.2));
        hood.cubicTo(hc + QPointF(-hw * 1.7, -hh * 0.4), hc + QPointF(-hw * 1.2, -hh * 1.45), hc + QPointF(0, -hh * 1.45));
        hood.cubicTo(hc + QPointF(hw * 1.2, -hh * 1.45), hc + QPointF(hw * 1.7, -hh * 0.4), hc + QPointF(hw * 1.45, hh * 2.2));
        hood.closeSubpath();
        p.fillPath(hood, grad(coat, hc.x() - hw * 1.6, hc.x() + hw * 1.6));
    }
    // shoulders and clothes
    QPainterPath body;
    const double sy = 88 * (st.child ? 1.04 : 1.0);
    const double sx = st.female ? 38 : 44;
    body.moveTo(hc.x() - 9, sy - 6);
    body.cubicTo(QPointF(hc.x() - 20, sy), QPointF(hc.x() - sx, sy + 2), QPointF(hc.x() - sx - 6, sy + 20));
    body.lineTo(hc.x() - sx - 14, 131);
    body.lineTo(hc.x() + sx + 14, 131);
    body.lineTo(hc.x() + sx + 6, sy + 20);
    body.cubicTo(QPointF(hc.x() + sx, sy + 2), QPointF(hc.x() + 20, sy), QPointF(hc.x() + 9, sy - 6));
    body.closeSubpath();
    QLinearGradient bg(QPointF(hc.x() - sx - 10, 0), QPointF(hc.x() + sx + 10, 0));
    bg.setColorAt(0, shade(coat, 1.3));
    bg.setColorAt(0.45, coat);
    bg.setColorAt(1, shade(coat, 0.55));
    p.setPen(QPen(shade(coat, 0.4), 0.8));
    p.setBrush(bg);
    p.drawPath(body);
    // neck
    p.setPen(Qt::NoPen);
    QLinearGradient ng(QPointF(0, hc.y() + hh * 0.6), QPointF(0, sy));
    ng.setColorAt(0, shade(skin, 0.7));
    ng.setColorAt(1, shade(skin, 0.9));
    p.setBrush(ng);
    p.drawRect(QRectF(hc.x() - 7 * kid, hc.y() + hh * 0.6, 14 * kid, sy - hc.y() - hh * 0.6 + 2));
    if (!sil && !hooded) {
        if (st.female) {
            QPainterPath nl;
            nl.moveTo(hc.x() - 18, sy + 1);
            nl.quadTo(QPointF(hc.x(), sy + 18), QPointF(hc.x() + 18, sy + 1));
            nl.lineTo(hc.x() + 9, sy - 5);
            nl.quadTo(QPointF(hc.x(), sy - 3), QPointF(hc.x() - 9, sy - 5));
            nl.closeSubpath();
            p.fillPath(nl, shade(skin, 0.95));
            p.setPen(QPen(QColor(250, 246, 236), 2.2));
            p.setBrush(Qt::NoBrush);
            QPainterPath lace;
            lace.moveTo(hc.x() - 19, sy + 1.5);
            lace.quadTo(QPointF(hc.x(), sy + 19.5), QPointF(hc.x() + 19, sy + 1.5));
            p.drawPath(lace);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(230, 210, 140));
            p.drawEllipse(QPointF(hc.x(), sy + 13), 2.2, 2.2);
        } else if (st.uniform) {
            p.fillRect(QRectF(hc.x() - 9, sy - 6, 18, 9), shade(coat, 0.8));
            p.setBrush(QColor(220, 190, 90));
            for (int i = 0; i < 3; ++i)
                p.drawEllipse(QPointF(hc.x(), sy + 10 + i * 9), 1.8, 1.8);
            p.setPen(QPen(QColor(220, 190, 90), 1.2));
            p.drawLine(QPointF(hc.x() - 9, sy + 2), QPointF(hc.x() + 9, sy + 2));
            p.setPen(Qt::NoPen);
        } else {
            QPolygonF shirt;
            shirt << QPointF(hc.x() - 9, sy - 5) << QPointF(hc.x() + 9, sy - 5) << QPointF(hc.x() + 5, sy + 22)
                  << QPointF(hc.x(), sy + 26) << QPointF(hc.x() - 5, sy + 22);
            p.setBrush(QColor(238, 234, 226));
            p.drawPolygon(shirt);
            // cravat or tie
            QPolygonF tie;
            tie << QPointF(hc.x() - 3, sy - 1) << QPointF(hc.x() + 3, sy - 1) << QPointF(hc.x() + 2.5, sy + 18)
                << QPointF(hc.x(), sy + 22) << QPointF(hc.x() - 2.5, sy + 18);
            p.setBrush(mix(shade(coat, 0.5), QColor(120, 30, 40), 0.5));
            p.drawPolygon(tie);
            // lapels
            p.setBrush(shade(coat, 1.2));
            QPolygonF lapL, lapR;
            lapL << QPointF(hc.x() - 10, sy - 5) << QPointF(hc.x() - 4, sy + 26) << QPointF(hc.x() - 15, sy + 8);
            lapR << QPointF(hc.x() + 10, sy - 5) << QPointF(hc.x() + 4, sy + 26) << QPointF(hc.x() + 15, sy + 8);
            p.drawPolygon(lapL);
            p.setBrush(shade(coat, 0.8));
            p.drawPolygon(lapR);
        }
        if (st.apron) {
            p.fillRect(QRectF(hc.x() - 20, sy + 14, 40, 30), QColor(236, 232, 222));
            p.setPen(QPen(QColor(236, 232, 222), 2.5));
            p.drawLine(QPointF(hc.x() - 18, sy + 15), QPointF(hc.x() - 12, sy - 2));
            p.drawLine(QPointF(hc.x() + 18, sy + 15), QPointF(hc.x() + 12, sy - 2));
            p.setPen(Qt::NoPen);
        }
        if (st.scarf) {
            p.setBrush(QColor(170, 60, 40));
            p.drawRoundedRect(QRectF(hc.x() - 14, sy - 8, 28, 10), 5, 5);
            p.drawRoundedRect(QRectF(hc.x() + 4, sy - 2, 8, 22), 3, 3);
        }
        if (st.epaulettes) {
            p.setBrush(QColor(220, 186, 80));
            for (int s : {-1, 1}) {
                p.drawRoundedRect(QRectF(hc.x() + s * 33 - 9, sy + 3, 18, 6), 3, 3);
                for (int i = 0; i < 5; ++i)
                    p.fillRect(QRectF(hc.x() + s * 33 - 8 + i * 3.6, sy + 9, 1.6, 5), QColor(220, 186, 80));
            }
        }
        if (st.hat == Hat::Crown) {
            // ermine collar
            p.setBrush(QColor(246, 244, 240));
            p.drawRoundedRect(QRectF(hc.x() - 40, sy + 2, 80, 14), 7, 7);
            p.setBrush(QColor(20, 20, 20));
            for (int i = 0; i < 7; ++i)
                p.drawEllipse(QPointF(hc.x() - 33 + i * 11, sy + 9), 1.2, 1.8);
        }
    }
    // head
    if (!hooded) {
        // ears
        p.setBrush(shade(skin, 0.9));
        p.drawEllipse(hc + QPointF(-hw * 0.98, 3), 3.2, 5);
        p.drawEllipse(hc + QPointF(hw * 0.98, 3), 3.2, 5);
        QPainterPath head;
        head.moveTo(hc + QPointF(-hw, -hh * 0.2));
        head.cubicTo(hc + QPointF(-hw, -hh * 1.1), hc + QPointF(hw, -hh * 1.1), hc + QPointF(hw, -hh * 0.2));
        head.cubicTo(hc + QPointF(hw, hh * 0.45), hc + QPointF(hw * 0.45, hh * 0.95), hc + QPointF(0, hh * 0.98));
        head.cubicTo(hc + QPointF(-hw * 0.45, hh * 0.95), hc + QPointF(-hw, hh * 0.45), hc + QPointF(-hw, -hh * 0.2));
        QRadialGradient hg(hc + QPointF(-5, -4), hw * 1.6);
        hg.setColorAt(0, shade(skin, 1.06));
        hg.setColorAt(0.7, skin);
        hg.setColorAt(1, shade(skin, 0.8));
        p.fillPath(head, sil ? QBrush(skin) : QBrush(hg));
        if (mood == Mood::Angry) {
            QRadialGradient rg(hc + QPointF(0, -6), hw);
            rg.setColorAt(0, QColor(220, 60, 60, 50));
            rg.setColorAt(1, QColor(220, 60, 60, 0));
            p.fillPath(head, rg);
        }
        if (!sil && st.beard) {
            QPainterPath bd;
            bd.moveTo(hc + QPointF(-hw, 0));
            bd.cubicTo(hc + QPointF(-hw, hh * 0.7), hc + QPointF(-hw * 0.5, hh * 1.25), hc + QPointF(0, hh * 1.25));
            bd.cubicTo(hc + QPointF(hw * 0.5, hh * 1.25), hc + QPointF(hw, hh * 0.7), hc + QPointF(hw, 0));
            bd.cubicTo(hc + QPointF(hw * 0.7, hh * 0.6), hc + QPointF(hw * 0.4, hh * 0.5), hc + QPointF(0, hh * 0.5));
            bd.cubicTo(hc + QPointF(-hw * 0.4, hh * 0.5), hc + QPointF(-hw * 0.7, hh * 0.6), hc + QPointF(-hw, 0));
            p.fillPath(bd, shade(hair, 0.95));
        }
        // hair
        QPainterPath hp;
        switch (st.hairStyle) {
        case HairStyle::Bald:
            p.setBrush(hair);
            p.drawEllipse(hc + QPointF(-hw * 0.95, -hh * 0.15), 4, 8);
            p.drawEllipse(hc + QPointF(hw * 0.95, -hh * 0.15), 4, 8);
            break;
        case HairStyle::Wild:
            hp.moveTo(hc + QPointF(-hw * 1.1, hh * 0.1));
            for (int i = 0; i <= 8; ++i) {
                const double a = M_PI + i * M_PI / 8;
                const double rr = (i % 2 ? 1.28 : 1.1);
                hp.lineTo(hc + QPointF(std::cos(a) * hw * rr, -hh * 0.2 + std::sin(a) * hh * 0.95 * rr));
            }
            hp.lineTo(hc + QPointF(hw * 1.1, hh * 0.1));
            hp.lineTo(hc + QPointF(hw * 0.85, -hh * 0.35));
            hp.lineTo(hc + QPointF(hw * 0.3, -hh * 0.42));
            hp.lineTo(hc + QPointF(0, -hh * 0.3));
            hp.lineTo(hc + QPointF(-hw * 0.4, -hh * 0.45));
            hp.lineTo(hc + QPointF(-hw * 0.85, -hh * 0.3));
            hp.closeSubpath();
            break;
        default: {
            hp.moveTo(hc + QPointF(-hw * 1.08, hh * (st.female ? 0.5 : 0.05)));
            hp.cubicTo(hc + QPointF(-hw * 1.25, -hh * 1.35), hc + QPointF(hw * 1.25, -hh * 1.35),
                       hc + QPointF(hw * 1.08, hh * (st.female ? 0.5 : 0.05)));
            if (st.female) {
                hp.cubicTo(hc + QPointF(hw * 0.95, -hh * 0.2), hc + QPointF(hw * 0.6, -hh * 0.45), hc + QPointF(hw * 0.15, -hh * 0.5));
                hp.quadTo(hc + QPointF(-hw * 0.2, -hh * 0.2), hc + QPointF(-hw * 0.55, -hh * 0.15));
                hp.cubicTo(hc + QPointF(-hw * 0.8, -hh * 0.3), hc + QPointF(-hw * 0.95, 0), hc + QPointF(-hw * 1.08, hh * 0.5));
            } else {
                hp.cubicTo(hc + QPointF(hw * 0.95, -hh * 0.45), hc + QPointF(hw * 0.3, -hh * 0.5), hc + QPointF(-hw * 0.1, -hh * 0.55));
                hp.cubicTo(hc + QPointF(-hw * 0.6, -hh * 0.45), hc + QPointF(-hw * 0.95, -hh * 0.3), hc + QPointF(-hw * 1.08, hh * 0.05));
            }
            hp.closeSubpath();
            break;
        }
        }
        if (!hp.isEmpty()) {
            QLinearGradient hg2(hc + QPointF(-hw, -hh), hc + QPointF(hw, hh * 0.3));
            hg2.setColorAt(0, shade(hair, 1.35));
            hg2.setColorAt(0.5, hair);
            hg2.setColorAt(1, shade(hair, 0.7));
            p.fillPath(hp, hg2);
            if (!sil) {
                p.setPen(QPen(alpha(shade(hair, 1.6), 90), 1.2));
                p.setBrush(Qt::NoBrush);
                p.drawArc(QRectF(hc.x() - hw * 0.8, hc.y() - hh * 1.0, hw * 1.2, hh * 0.8), 60 * 16, 70 * 16);
            }
        }
        if (!sil)
            face(p, hc, st, mood);
        if (st.hat != Hat::None) {
            const QColor hcCol = sil ? QColor(14, 14, 20) : (st.hat == Hat::Cap ? QColor(70, 64, 60) : QColor(34, 30, 34));
            hatShape(p, st.hat, hc + QPointF(0, hh * 0.15), hcCol, hw * 1.02);
        }
        if (mood == Mood::Thinking && !sil) {
            // hand at the chin
            p.setPen(QPen(shade(coat, 0.5), 0.8));
            p.setBrush(grad(coat, 60, 100));
            QPainterPath sleeve;
            sleeve.moveTo(95, 131);
            sleeve.cubicTo(QPointF(86, 118), QPointF(76, 104), QPointF(68, 96));
            sleeve.lineTo(78, 90);
            sleeve.cubicTo(QPointF(88, 100), QPointF(102, 112), QPointF(110, 125));
            sleeve.closeSubpath();
            p.drawPath(sleeve);
            p.setPen(QPen(shade(skin, 0.7), 0.7));
            p.setBrush(skin);
            QPainterPath hand;
            hand.addRoundedRect(QRectF(hc.x() + 4, hc.y() + hh * 0.72, 14, 10), 4, 4);
            p.drawPath(hand);
            p.drawRoundedRect(QRectF(hc.x() + 4, hc.y() + hh * 0.5, 4.2, 8), 2, 2);
        }
    } else {
        // hooded: deep shadow with a glint of eyes
        QPainterPath faceHole;
        faceHole.addEllipse(hc + QPointF(0, 4), hw * 0.8, hh * 0.95);
        QRadialGradient fg(hc + QPointF(0, 14), hw);
        fg.setColorAt(0, QColor(50, 40, 38));
        fg.setColorAt(1, QColor(8, 8, 10));
        p.fillPath(faceHole, fg);
        p.setPen(Qt::NoPen);
        for (int s : {-1, 1}) {
            QRadialGradient eg(hc + QPointF(s * 6.5, 3), 3);
            eg.setColorAt(0, QColor(255, 230, 150));
            eg.setColorAt(1, QColor(255, 200, 100, 0));
            p.setBrush(eg);
            p.drawEllipse(hc + QPointF(s * 6.5, 3), 3, 2);
        }
        p.setPen(QPen(shade(coat, 1.5), 1.0));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(hc.x() - hw * 0.85, hc.y() - hh * 0.95 + 4, hw * 1.7, hh * 1.9), 20 * 16, 140 * 16);
    }
    if (sil) {
        // a cold rim light so the shape reads
        p.setPen(QPen(QColor(140, 150, 190, 120), 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(hc.x() - hw, hc.y() - hh, hw * 2, hh * 2), 30 * 16, 120 * 16);
        p.drawPath(body);
    }
    p.restore();
}

} // namespace mk
