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

constexpr double W = 600, H = 450; // logical space of an event picture

Fig F(const char *who) { return character(QString::fromLatin1(who)); }

// Figures stand in front of every light of the backdrop, so they are drawn
// with the lights, in colours already tinted by the time of day.
void put(Ctx &c, Fig f, double x, double y, double h)
{
    for (QColor *col : {&f.coat, &f.legs, &f.hair, &f.skin, &f.hatColor, &f.sil})
        *col = c.lit(*col);
    c.later([=](QPainter &q) { figure(q, QPointF(x, y), h, f); });
}

Fig facing(Fig f, double dir)
{
    f.dir = dir;
    return f;
}

Fig arms(Fig f, double l, double r)
{
    f.armL = l;
    f.armR = r;
    return f;
}

void notes(Ctx &c, QPointF ctr, int n, double spread)
{
    Rng r(c.rng.next());
    c.later([=](QPainter &q) mutable {
        for (int i = 0; i < n; ++i) {
            const QPointF pt = ctr + QPointF(r.range(-spread, spread), r.range(-spread * 0.6, spread * 0.3));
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
            if (i % 2)
                q.drawLine(pt + QPointF(s * 0.28, -s), pt + QPointF(s * 0.6, -s * 0.7));
            glowAt(q, pt, s * 1.2, QColor(255, 210, 140, 60));
        }
    });
}

void spotlight(Ctx &c, QPointF top, QPointF floor, double w, QColor col = QColor(255, 236, 190, 80))
{
    c.later([=](QPainter &q) {
        QPolygonF cone;
        cone << top + QPointF(-w * 0.1, 0) << top + QPointF(w * 0.1, 0) << floor + QPointF(w, 0) << floor + QPointF(-w, 0);
        QLinearGradient g(top, floor);
        g.setColorAt(0, col);
        g.setColorAt(1, alpha(col, col.alpha() / 3));
        q.setCompositionMode(QPainter::CompositionMode_Screen);
        q.setPen(Qt::NoPen);
        q.setBrush(g);
        q.drawPolygon(cone);
        q.save();
        q.translate(floor);
        q.scale(1.0, 0.2);
        glowAt(q, QPointF(0, 0), w * 1.2, alpha(col, 120));
        q.restore();
    });
}

void confetti(Ctx &c, int n, double y0, double y1)
{
    Rng r(c.rng.next());
    c.later([=](QPainter &q) mutable {
        static const QColor cols[] = {QColor(240, 80, 90), QColor(250, 220, 100), QColor(120, 180, 250), QColor(250, 250, 250),
                                      QColor(150, 230, 140)};
        q.setPen(Qt::NoPen);
        for (int i = 0; i < n; ++i) {
            q.save();
            q.translate(r.range(0, W), r.range(y0, y1));
            q.rotate(r.range(0, 180));
            q.setBrush(cols[r.irange(0, 4)]);
            q.drawRect(QRectF(-2, -1, 4, 2.2));
            q.restore();
        }
    });
}

void burst(QPainter &q, QPointF ctr, double r, QColor col, Rng &rng)
{
    glowAt(q, ctr, r * 1.3, alpha(col, 70));
    const int n = 36;
    for (int i = 0; i < n; ++i) {
        const double a = i * 2 * M_PI / n + rng.range(-0.05, 0.05);
        const double len = r * rng.range(0.75, 1.0);
        const QPointF d(std::cos(a), std::sin(a));
        QLinearGradient g(ctr, ctr + d * len);
        g.setColorAt(0, alpha(col, 0));
        g.setColorAt(0.7, alpha(col, 200));
        g.setColorAt(1, QColor(255, 255, 240, 240));
        q.setPen(QPen(QBrush(g), 1.4));
        QPainterPath path;
        path.moveTo(ctr + d * r * 0.15);
        path.quadTo(ctr + d * len * 0.6, ctr + d * len + QPointF(0, len * 0.12));
        q.drawPath(path);
        q.setPen(Qt::NoPen);
        q.setBrush(QColor(255, 255, 230));
        q.drawEllipse(ctr + d * len + QPointF(0, len * 0.12), 1.3, 1.3);
    }
}

void crowd(Ctx &c, double y, int rows, double h, double x0 = 0, double x1 = W, bool wave = true)
{
    static const char *who[] = {"woman", "man", "lloyd", "child", "woman", "hans", "man", "gustav", "lisa"};
    for (int r = 0; r < rows; ++r) {
        const double yy = y + r * h * 0.22, hh = h * (0.8 + 0.2 * r);
        for (double x = x0 + c.rng.range(0, 20); x < x1; x += hh * c.rng.range(0.22, 0.34)) {
            Fig f = F(who[c.rng.irange(0, 8)]);
            f.face = false;
            if (wave && c.rng.chance(0.4))
                f.armR = c.rng.range(2.4, 2.9);
            f.coat = shade(f.coat, 0.7 + 0.1 * r);
            put(c, f, x, yy, hh);
        }
    }
}

// A table top filling the lower part of the picture, for close-ups of objects.
void tableTop(Ctx &c, QColor wood, double y0 = H * 0.35)
{
    QPainter &p = *c.p;
    QPolygonF top;
    top << QPointF(-40, y0) << QPointF(W + 40, y0) << QPointF(W + 140, H) << QPointF(-140, H);
    QLinearGradient g(QPointF(0, y0), QPointF(0, H));
    g.setColorAt(0, shade(wood, 0.6));
    g.setColorAt(1, shade(wood, 1.15));
    p.setBrush(g);
    p.setPen(Qt::NoPen);
    p.drawPolygon(top);
    p.setPen(QPen(alpha(shade(wood, 0.5), 120), 1));
    for (int i = 0; i < 14; ++i) {
        const double y = y0 + (H - y0) * (i + 0.5) / 14.0;
        p.drawLine(QPointF(-10, y + c.rng.range(-2, 2)), QPointF(W + 10, y + c.rng.range(-2, 2)));
    }
    QLinearGradient wallg(QPointF(0, 0), QPointF(0, y0));
    wallg.setColorAt(0, QColor(30, 24, 22));
    wallg.setColorAt(1, QColor(60, 46, 38));
    p.fillRect(QRectF(0, 0, W, y0), wallg);
}

void seal(QPainter &p, QPointF ctr, double r, QColor col)
{
    p.setPen(Qt::NoPen);
    QPainterPath blob;
    for (int i = 0; i <= 16; ++i) {
        const double a = i * M_PI / 8;
        const double rr = r * (i % 2 ? 1.0 : 1.12);
        const QPointF pt = ctr + QPointF(std::cos(a), std::sin(a)) * rr;
        if (i == 0)
            blob.moveTo(pt);
        else
            blob.lineTo(pt);
    }
    QRadialGradient g(ctr + QPointF(-r * 0.3, -r * 0.3), r * 1.3);
    g.setColorAt(0, shade(col, 1.4));
    g.setColorAt(1, shade(col, 0.7));
    p.fillPath(blob, g);
    p.setPen(QPen(shade(col, 0.6), r * 0.1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(ctr, r * 0.6, r * 0.6);
}

// The city seen from across the river, used by openings and endings.
void panorama(Ctx &c, bool harbour)
{
    const double hz = H * 0.58;
    skyline(c, hz, 30, 70, 0.65, true);
    clockTower(c, QPointF(W * 0.22, hz + 4), H * 0.44, QColor(160, 150, 136), true);
    castle(c, QPointF(W * 0.7, hz - 10), W * 0.26, QColor(180, 170, 156), true);
    fogBands(*c.far, QRectF(0, hz - 70, W, 90), c.L.haze, 8, c.rng, 130);
    houseRow(c, -20, W + 20, hz + 26, 40, 70, 0.3, true);
    fogBands(*c.far, QRectF(0, hz - 10, W, 50), c.L.haze, 6, c.rng, 110);
    water(c, QRectF(0, hz + 26, W, H - hz - 26), true);
    if (harbour) {
        ship(c, QPointF(W * 0.3, H * 0.86), W * 0.34, QColor(50, 40, 36), false, true, false);
        ship(c, QPointF(W * 0.8, H * 0.76), W * 0.2, QColor(60, 44, 40), true, false);
    } else {
        // a stone bridge
        QPainter &p = *c.p;
        const double by = hz + 46;
        QPainterPath br;
        br.moveTo(-10, by);
        br.lineTo(W + 10, by);
        br.lineTo(W + 10, by + 40);
        for (int i = 5; i >= 0; --i) {
            const double x = i * W / 5.0 - 10;
            br.lineTo(x + W / 10.0 + 50, by + 40);
            br.arcTo(QRectF(x + W / 10.0 - 50, by + 12, 100, 60), 0, 180);
        }
        br.lineTo(-10, by + 40);
        br.closeSubpath();
        p.fillPath(br, QColor(120, 110, 100));
        p.fillRect(QRectF(-10, by - 8, W + 20, 8), QColor(140, 130, 120));
        for (double x = 20; x < W; x += W / 5.0)
            lampPost(c, QPointF(x, by - 8), 60);
        fogBands(*c.p, QRectF(0, by, W, H - by), QColor(230, 230, 236), 5, c.rng, 70);
    }
}

// A ballroom: tall windows, chandeliers and a polished floor.
void ballroom(Ctx &c)
{
    const QRectF back(W * 0.26, H * 0.14, W * 0.48, H * 0.5);
    Room rm = room(c, back, QColor(130, 40, 50), QColor(150, 120, 90), QColor(210, 196, 170), 2, false);
    for (int i = 0; i < 3; ++i) {
        QPainter &p = *c.p;
        p.save();
        p.setTransform(quadMap(QRectF(0, 0, 400, 300), rm.left), true);
        skyWindow(c, QRectF(40 + i * 120, 40, 60, 200), QColor(230, 220, 200), true, true, QColor(150, 30, 40));
        p.restore();
        p.save();
        p.setTransform(quadMap(QRectF(0, 0, 400, 300), rm.right), true);
        skyWindow(c, QRectF(300 - i * 120, 40, 60, 200), QColor(230, 220, 200), true, true, QColor(150, 30, 40));
        p.restore();
    }
    painting(c, QRectF(back.center().x() - W * 0.08, back.top() + H * 0.06, W * 0.16, H * 0.2), QColor(180, 140, 60),
             QColor(90, 100, 120));
    chandelier(c, QPointF(W * 0.3, 0), W * 0.12);
    chandelier(c, QPointF(W * 0.5, 0), W * 0.16);
    chandelier(c, QPointF(W * 0.7, 0), W * 0.12);
}

struct Motif {
    Tod tod;
    const char *backdrop; // scene kind drawn first, or "" for none
    bool sky;
    std::function<void(Ctx &)> draw;
};

const QHash<QString, Motif> &motifs()
{
    static const QHash<QString, Motif> m = {
        {"city_dawn", {Tod::Morning, "", true, [](Ctx &c) { panorama(c, false); }}},
        {"sign", {Tod::Morning, "office_ext_open", true, [](Ctx &c) {
             put(c, arms(facing(F("dor"), -1), 0.3, 2.3), W * 0.56, H * 0.99, H * 0.58);
             put(c, arms(facing(F("mary"), -1), 2.6, 2.5), W * 0.74, H * 0.99, H * 0.5);
             confetti(c, 60, 0, H * 0.8);
         }}},
        {"stage", {Tod::Night, "club", false, [](Ctx &c) {
             spotlight(c, QPointF(W * 0.5, 0), QPointF(W * 0.5, H * 0.76), W * 0.16);
             put(c, arms(F("rose"), 1.9, 1.9), W * 0.5, H * 0.76, H * 0.5);
             notes(c, QPointF(W * 0.5, H * 0.3), 9, W * 0.3);
         }}},
        {"ball", {Tod::Night, "", false, [](Ctx &c) {
             ballroom(c);
             static const char *pairs[][2] = {{"luis", "lisa"}, {"victor", "rose"}, {"bertrand", "alicia"}, {"dor", "mary"}};
             const double xs[] = {0.3, 0.7, 0.16, 0.55}, ys[] = {0.72, 0.74, 0.9, 0.97};
             for (int i = 0; i < 4; ++i) {
                 Fig a = facing(F(pairs[i][0]), 1), b = facing(F(pairs[i][1]), -1);
                 a.mask = b.mask = true;
                 a.hat = Hat::None;
                 a = arms(a, 0.35, 0.75);
                 b = arms(b, 0.3, 0.95);
                 b.walk = 0.3;
                 const double h = H * (0.3 + 0.45 * (ys[i] - 0.7));
                 put(c, a, W * xs[i] - h * 0.07, H * ys[i], h);
                 put(c, b, W * xs[i] + h * 0.07, H * ys[i], h * 0.93);
             }
         }}},
        {"train", {Tod::Morning, "platform", true, [](Ctx &c) {
             put(c, arms(facing(F("dor"), 1), 0.2, 2.7), W * 0.28, H * 0.98, H * 0.62);
             put(c, arms(facing(F("mary"), 1), 2.8, 0.3), W * 0.14, H * 0.99, H * 0.55);
             steam(c, QPointF(W * 0.7, H * 0.2), W * 0.06, 6);
         }}},
        {"sunset_harbour", {Tod::Dusk, "harbour", true, [](Ctx &c) {
             Fig a = facing(F("dor"), 1), b = facing(F("mary"), 1);
             a.silhouette = b.silhouette = true;
             put(c, a, W * 0.2, H * 0.86, H * 0.36);
             put(c, b, W * 0.27, H * 0.86, H * 0.31);
         }}},
        {"group", {Tod::Day, "office", false, [](Ctx &c) {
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
             c.glow(QPointF(W * 0.5, H * 0.6), W * 0.4, QColor(255, 220, 170, 90));
             Fig l = arms(facing(F("luis"), 1), 0.7, 0.85);
             l.hat = Hat::None;
             put(c, l, W * 0.44, H * 0.98, H * 0.62);
             put(c, arms(facing(F("elena"), -1), 1.5, 1.3), W * 0.53, H * 0.98, H * 0.42);
         }}},
        {"party", {Tod::Night, "", false, [](Ctx &c) {
             ballroom(c);
             static const char *who[] = {"victor", "rose", "luis", "donna", "bertrand", "lisa", "klaus", "woman"};
             for (int i = 0; i < 8; ++i) {
                 Fig f = facing(F(who[i]), i % 2 ? -1 : 1);
                 f.hat = Hat::None;
                 f.armR = 0.45;
                 f.armL = 0.2;
                 const double y = H * (0.78 + (i % 3) * 0.08);
                 put(c, f, W * (0.08 + i * 0.12), y, H * (0.3 + (i % 3) * 0.06));
             }
         }}},
        {"battlefield", {Tod::Dusk, "", true, [](Ctx &c) {
             QPainter &p = *c.p;
             mountains(c, H * 0.6, H * 0.1, 0.4);
             QLinearGradient g(QPointF(0, H * 0.6), QPointF(0, H));
             g.setColorAt(0, QColor(80, 60, 44));
             g.setColorAt(1, QColor(40, 30, 24));
             p.fillRect(QRectF(0, H * 0.6, W, H * 0.4), g);
             for (int i = 0; i < 7; ++i) {
                 const double dir = i % 2 ? 1 : -1;
                 Fig s = facing(F("soldier"), dir);
                 s.silhouette = true;
                 s.walk = 0.7;
                 s.armL = 0.2;
                 s.armR = 0.9;
                 const double x = W * (0.08 + i * 0.14), y = H * (0.66 + (i % 3) * 0.05);
                 const double h = H * (0.16 + (i % 3) * 0.04);
                 put(c, s, x, y, h);
                 p.setPen(QPen(QColor(14, 14, 20), std::max(1.5, h * 0.03)));
                 p.drawLine(QPointF(x - dir * h * 0.12, y - h * 0.5), QPointF(x + dir * h * 0.3, y - h * 0.85));
             }
             // broken cannon and a fallen flag
             p.setBrush(QColor(20, 18, 18));
             p.setPen(Qt::NoPen);
             p.drawEllipse(QPointF(W * 0.7, H * 0.9), W * 0.05, W * 0.05);
             p.save();
             p.translate(W * 0.72, H * 0.86);
             p.rotate(-12);
             p.drawRoundedRect(QRectF(-W * 0.2, -10, W * 0.2, 20), 6, 6);
             p.restore();
             p.setPen(QPen(QColor(70, 50, 30), 3));
             p.drawLine(QPointF(W * 0.2, H * 0.98), QPointF(W * 0.34, H * 0.7));
             QPainterPath fl;
             fl.moveTo(W * 0.34, H * 0.7);
             fl.cubicTo(QPointF(W * 0.38, H * 0.72), QPointF(W * 0.42, H * 0.7), QPointF(W * 0.46, H * 0.76));
             fl.lineTo(W * 0.42, H * 0.82);
             fl.cubicTo(QPointF(W * 0.38, H * 0.78), QPointF(W * 0.35, H * 0.79), QPointF(W * 0.31, H * 0.77));
             p.fillPath(fl, QColor(40, 60, 140));
             fogBands(p, QRectF(0, H * 0.3, W, H * 0.6), QColor(70, 60, 60), 10, c.rng, 140);
             for (int i = 0; i < 4; ++i)
                 c.glow(QPointF(W * c.rng.range(0.1, 0.9), H * c.rng.range(0.62, 0.8)), W * 0.08, QColor(255, 120, 40, 160));
         }}},
        {"burning_letter", {Tod::Night, "", false, [](Ctx &c) {
             tableTop(c, QColor(90, 58, 36), H * 0.45);
             QPainter &p = *c.p;
             p.save();
             p.translate(W * 0.5, H * 0.55);
             p.rotate(-12);
             QPainterPath pg;
             pg.moveTo(-W * 0.2, -H * 0.22);
             pg.lineTo(W * 0.2, -H * 0.22);
             pg.lineTo(W * 0.2, H * 0.05);
             for (int i = 0; i <= 10; ++i)
                 pg.lineTo(W * 0.2 - i * W * 0.04, H * 0.05 + (i % 2 ? 14 : 0) + c.rng.range(0, 8));
             pg.closeSubpath();
             p.fillPath(pg, QColor(236, 224, 196));
             p.setPen(QPen(QColor(60, 50, 40, 170), 1.2));
             for (int i = 0; i < 9; ++i)
                 p.drawLine(QPointF(-W * 0.17, -H * 0.18 + i * 12), QPointF(W * (0.17 - 0.05 * (i % 3)), -H * 0.18 + i * 12));
             QLinearGradient ch(QPointF(0, -H * 0.05), QPointF(0, H * 0.08));
             ch.setColorAt(0, QColor(120, 60, 20, 0));
             ch.setColorAt(0.6, QColor(90, 40, 10, 200));
             ch.setColorAt(1, QColor(20, 10, 8, 255));
             p.fillPath(pg, ch);
             seal(p, QPointF(W * 0.13, -H * 0.15), 13, QColor(150, 20, 30));
             p.restore();
             c.later([](QPainter &q) {
                 glowAt(q, QPointF(W * 0.5, H * 0.62), W * 0.6, QColor(255, 150, 60, 110));
                 Rng fr(5);
                 for (int i = 0; i < 16; ++i) {
                     QPainterPath f;
                     const double x = W * fr.range(0.32, 0.7), fh = H * fr.range(0.06, 0.22);
                     const double y = H * (0.665 - (x / W - 0.32) * 0.22) + fr.range(-4, 4);
                     const double fw = fr.range(8, 18), lean = fr.range(-10, 10);
                     f.moveTo(x - fw, y);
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
                 for (int i = 0; i < 40; ++i) {
                     q.setBrush(QColor(255, 200, 100, r.irange(120, 240)));
                     q.drawEllipse(QPointF(W * r.range(0.3, 0.7), H * r.range(0.1, 0.55)), 1.2, 1.2);
                 }
             });
         }}},
        {"return", {Tod::Day, "castle_ext", true, [](Ctx &c) {
             carriage(c, QPointF(W * 0.45, H * 0.86), W * 0.36, QColor(230, 230, 240), true);
             put(c, arms(F("alicia"), 0.2, 2.6), W * 0.36, H * 0.66, H * 0.14);
             crowd(c, H * 0.93, 2, H * 0.26);
             confetti(c, 120, 0, H * 0.7);
             flag(c, QPointF(W * 0.06, H * 0.8), H * 0.4, QColor(40, 60, 150));
             flag(c, QPointF(W * 0.94, H * 0.8), H * 0.4, QColor(150, 30, 40));
         }}},
        {"torn_treaty", {Tod::Day, "", true, [](Ctx &c) {
             // the king on the castle balcony tears the pact in two before the square
             QPainter &p = *c.p;
             const QColor stone(200, 190, 170);
             stonewall(p, QRectF(W * 0.08, H * 0.02, W * 0.84, H * 0.8), stone, c.rng, 50, 24);
             for (int i = 0; i < 2; ++i)
                 windowGlass(c, QRectF(W * (0.16 + i * 0.58), H * 0.14, W * 0.1, H * 0.22), shade(stone, 1.1), true, 0);
             const QRectF door(W * 0.38, H * 0.08, W * 0.24, H * 0.44);
             arch(p, door, QColor(60, 40, 30));
             Fig king = arms(F("king"), 2.5, 2.5);
             put(c, king, W * 0.5, H * 0.6, H * 0.36);
             // the two halves of the pact, one in each raised hand
             const double hy = H * 0.6 - H * 0.36 * 0.86;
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
                 for (int k = 1; k < 8; ++k)
                     half.lineTo(sx * ((k % 2) ? 5 : 0), 22 - k * 44.0 / 8);
                 half.closeSubpath();
                 p.fillPath(half, QColor(238, 228, 198));
                 p.setPen(QPen(QColor(60, 40, 30, 160), 0.8));
                 for (int k = 0; k < 7; ++k)
                     p.drawLine(QPointF(sx * 8, -16 + k * 5), QPointF(sx * 21, -16 + k * 5));
                 seal(p, QPointF(sx * 15, 15), 4, side ? QColor(30, 60, 140) : QColor(150, 20, 30));
                 p.restore();
             }
             // the balustrade in front of him
             p.fillRect(QRectF(W * 0.3, H * 0.52, W * 0.4, H * 0.07), shade(stone, 0.9));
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
             castle(c, QPointF(W * 0.5, H * 0.7), W * 0.4, QColor(150, 140, 130), true);
             houseRow(c, -20, W + 20, H * 0.8, 40, 70, 0.2, false);
             water(c, QRectF(0, H * 0.8, W, H * 0.2), false);
             Rng r(c.rng.next());
             c.later([=](QPainter &q) mutable {
                 static const QColor cols[] = {QColor(255, 120, 120), QColor(255, 220, 120), QColor(140, 200, 255),
                                               QColor(200, 140, 255), QColor(150, 255, 170)};
                 for (int i = 0; i < 7; ++i) {
                     const QPointF ctr(W * r.range(0.1, 0.9), H * r.range(0.1, 0.45));
                     const double rad = W * r.range(0.06, 0.14);
                     const QColor col = cols[i % 5];
                     burst(q, ctr, rad, col, r);
                     q.setPen(QPen(alpha(col, 120), 2));
                     const double ry = H * 0.8 + (H * 0.8 - ctr.y()) * 0.3;
                     q.drawLine(QPointF(ctr.x() - rad * 0.4, ry), QPointF(ctr.x() + rad * 0.4, ry));
                 }
             });
             crowd(c, H * 1.02, 1, H * 0.2, 0, W, true);
         }}},
        {"medal", {Tod::Day, "throne", false, [](Ctx &c) {
             put(c, arms(facing(F("king"), -1), 1.3, 1.1), W * 0.58, H * 0.98, H * 0.62);
             Fig d = F("dor");
             d.hat = Hat::None;
             put(c, arms(facing(d, 1), 0.3, 0.2), W * 0.36, H * 0.99, H * 0.6);
             put(c, arms(facing(F("mary"), 1), 0.2, 0.2), W * 0.18, H * 1.0, H * 0.52);
             const QPointF m(W * 0.38, H * 0.6);
             c.later([=](QPainter &q) {
                 glowAt(q, m, W * 0.08, QColor(255, 220, 120, 200));
                 q.setPen(Qt::NoPen);
                 q.setBrush(QColor(160, 30, 40));
                 q.drawRect(QRectF(m.x() - 4, m.y() - 16, 8, 12));
                 QRadialGradient g(m + QPointF(-2, -2), 9);
                 g.setColorAt(0, QColor(255, 240, 160));
                 g.setColorAt(1, QColor(200, 150, 50));
                 q.setBrush(g);
                 q.drawEllipse(m, 7, 7);
             });
         }}},
        {"new_morning", {Tod::Morning, "", true, [](Ctx &c) {
             panorama(c, true);
             Fig a = facing(F("dor"), 1), b = facing(F("mary"), 1);
             put(c, a, W * 0.1, H * 1.0, H * 0.42);
             put(c, arms(b, 0.2, 2.6), W * 0.18, H * 1.0, H * 0.36);
             QPainter &p = *c.p;
             p.setPen(QPen(QColor(60, 50, 50), 1.5));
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
             p.fillRect(QRectF(0, 0, W, H), QColor(40, 40, 44));
             for (int i = 6; i >= 0; --i) {
                 const double s = 1.0 / (1.0 + i * 0.5);
                 const QRectF a(vp.x() - W * 0.6 * s, vp.y() - H * 0.6 * s, W * 1.2 * s, H * 1.2 * s);
                 QPainterPath ring;
                 ring.addRect(a.adjusted(-W, -H, W, H));
                 QPainterPath hole;
                 hole.moveTo(a.left() + a.width() * 0.08, a.bottom());
                 hole.lineTo(a.left() + a.width() * 0.08, a.center().y());
                 hole.arcTo(QRectF(a.left() + a.width() * 0.08, a.top() + a.height() * 0.08, a.width() * 0.84, a.height() * 0.84), 180, -180);
                 hole.lineTo(a.right() - a.width() * 0.08, a.bottom());
                 hole.closeSubpath();
                 p.fillPath(ring.subtracted(hole), shade(QColor(110, 100, 90), 0.5 + 0.5 * s));
             }
             QPolygonF ch;
             ch << QPointF(vp.x() - 10, vp.y() + 20) << QPointF(vp.x() + 10, vp.y() + 20) << QPointF(W * 0.8, H) << QPointF(W * 0.2, H);
             QLinearGradient wg(QPointF(0, vp.y()), QPointF(0, H));
             wg.setColorAt(0, QColor(20, 30, 36));
             wg.setColorAt(1, QColor(40, 60, 70));
             p.setBrush(wg);
             p.setPen(Qt::NoPen);
             p.drawPolygon(ch);
             Fig cl = facing(F("cloak"), 1);
             cl.walk = 0.9;
             put(c, cl, W * 0.56, H * 0.6, H * 0.16);
             Fig d = facing(F("dor"), 1);
             d.walk = -0.9;
             d.armR = 1.6;
             put(c, d, W * 0.14, H * 1.02, H * 0.6);
             lantern(c, QPointF(W * 0.28, H * 0.62), H * 0.07);
             c.glow(QPointF(W * 0.28, H * 0.62), W * 0.3, QColor(255, 190, 110, 90));
         }}},
        {"unmasking", {Tod::Night, "warehouse", false, [](Ctx &c) {
             spotlight(c, QPointF(W * 0.62, 0), QPointF(W * 0.62, H * 0.98), W * 0.16);
             Fig cl = F("cloak");
             cl.hat = Hat::None;
             cl.hair = QColor(40, 36, 34);
             cl.coat = QColor(50, 50, 60);
             put(c, arms(facing(cl, -1), 0.6, 0.3), W * 0.62, H * 0.98, H * 0.6);
             put(c, arms(facing(F("dor"), 1), 0.2, 1.5), W * 0.3, H * 1.0, H * 0.62);
             put(c, facing(F("lloyd"), 1), W * 0.12, H * 0.96, H * 0.54);
         }}},
        {"rescue", {Tod::Night, "cellar", false, [](Ctx &c) {
             chair(c, QPointF(W * 0.55, H * 0.94), H * 0.36, QColor(80, 56, 38));
             Fig e = arms(F("elena"), 0.1, 0.1);
             put(c, e, W * 0.55, H * 0.95, H * 0.42);
             c.later([](QPainter &q) {
                 q.setPen(QPen(QColor(150, 130, 100), 3));
                 for (int i = 0; i < 3; ++i)
                     q.drawLine(QPointF(W * 0.5, H * (0.7 + i * 0.03)), QPointF(W * 0.6, H * (0.71 + i * 0.03)));
             });
             Fig d = facing(F("dor"), 1);
             d.hat = Hat::None;
             put(c, arms(d, 1.2, 1.3), W * 0.36, H * 0.99, H * 0.6);
             put(c, arms(facing(F("mary"), 1), 0.3, 1.6), W * 0.16, H * 0.99, H * 0.52);
             lantern(c, QPointF(W * 0.25, H * 0.64), H * 0.06, false);
         }}},
        {"carriage_night", {Tod::Night, "street", true, [](Ctx &c) {
             carriage(c, QPointF(W * 0.5, H * 0.98), W * 0.55, QColor(24, 24, 28), false, true, 0.7);
             QPainter &p = *c.p;
             p.setPen(QPen(QColor(200, 200, 220, 80), 2));
             for (int i = 0; i < 8; ++i) {
                 const double y = H * (0.6 + i * 0.04);
                 p.drawLine(QPointF(W * 0.78, y), QPointF(W * 0.98, y));
             }
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(200, 60, 80));
             p.drawEllipse(QPointF(W * 0.86, H * 0.97), 10, 4);
         }}},
        {"letter", {Tod::Night, "", false, [](Ctx &c) {
             tableTop(c, QColor(80, 52, 34), H * 0.25);
             QPainter &p = *c.p;
             p.save();
             p.translate(W * 0.48, H * 0.62);
             p.rotate(-4);
             p.fillRect(QRectF(-W * 0.24, -H * 0.3, W * 0.48, H * 0.56), QColor(234, 226, 206));
             // the second letter, that moves the exchange to tonight; a stain of
             // indigo dye on its edge
             p.setPen(Qt::NoPen);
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
             Rng r(11);
             double x = -W * 0.21, y = -H * 0.26;
             for (int i = 0; i < msg.size(); ++i) {
                 const double s = r.range(17, 23);
                 // a full stop or comma never begins a line: it stays at the end of the last one
                 if (x + s > W * 0.21 && !noLineStart.contains(msg[i])) {
                     x = -W * 0.21;
                     y += 34;
                 }
                 static const QColor bgs[] = {QColor(250, 250, 240), QColor(230, 200, 120), QColor(40, 40, 40), QColor(200, 220, 240),
                                              QColor(240, 190, 190)};
                 const int k = r.irange(0, 4);
                 p.save();
                 p.translate(x + s / 2, y + s / 2);
                 p.rotate(r.range(-10, 10));
                 p.fillRect(QRectF(-s / 2 - 2, -s / 2 - 2, s + 4, s + 4), bgs[k]);
                 p.setPen(k == 2 ? QColor(240, 240, 240) : QColor(20, 20, 20));
                 p.setFont(r.chance(0.5) ? mincho(s * 0.85, true) : gothic(s * 0.85, r.chance(0.5)));
                 p.drawText(QRectF(-s / 2, -s / 2, s, s), Qt::AlignCenter, msg.mid(i, 1));
                 p.restore();
                 x += s + 4;
             }
             p.restore();
             // a knife pinning it
             p.save();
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
        {"confrontation", {Tod::Night, "mansion_room", false, [](Ctx &c) {
             put(c, arms(facing(F("dor"), 1), 0.2, 1.55), W * 0.22, H * 1.0, H * 0.66);
             put(c, arms(facing(F("victor"), -1), 0.6, 0.3), W * 0.76, H * 1.0, H * 0.66);
             put(c, facing(F("lloyd"), 1), W * 0.06, H * 0.96, H * 0.56);
             c.glow(QPointF(W * 0.5, H * 0.5), W * 0.2, QColor(255, 230, 200, 80));
         }}},
        {"announcement", {Tod::Day, "", true, [](Ctx &c) {
             QPainter &p = *c.p;
             const QColor stone(200, 190, 170);
             stonewall(p, QRectF(W * 0.08, H * 0.05, W * 0.84, H * 0.8), stone, c.rng, 50, 24);
             for (int i = 0; i < 2; ++i)
                 windowGlass(c, QRectF(W * (0.16 + i * 0.58), H * 0.18, W * 0.1, H * 0.22), shade(stone, 1.1), true, 0);
             for (int i = 0; i < 2; ++i) {
                 const QRectF b(W * (0.3 + i * 0.34), H * 0.1, W * 0.06, H * 0.3);
                 QPolygonF ban;
                 ban << b.topLeft() << b.topRight() << b.bottomRight() << QPointF(b.center().x(), b.bottom() - 14) << b.bottomLeft();
                 p.setBrush(QColor(40, 50, 140));
                 p.setPen(QPen(QColor(210, 180, 90), 1.5));
                 p.drawPolygon(ban);
             }
             const QRectF door(W * 0.4, H * 0.12, W * 0.2, H * 0.4);
             arch(p, door, QColor(60, 40, 30));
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
             p.save();
             p.translate(W * 0.52, H * 0.9);
             p.rotate(-14);
             carriage(c, QPointF(0, 0), W * 0.4, QColor(40, 50, 90), true, false);
             p.restore();
             steam(c, QPointF(W * 0.6, H * 0.6), W * 0.05, 6);
             for (int i = 0; i < 3; ++i) {
                 Fig r = facing(F("cloak"), -1);
                 r.walk = 0.6;
                 r.armR = 1.5;
                 put(c, r, W * (0.76 + i * 0.08), H * (0.95 - i * 0.05), H * (0.44 - i * 0.06));
             }
             put(c, arms(facing(F("edward"), 1), 0.2, 1.5), W * 0.18, H * 1.0, H * 0.56);
         }}},
        {"secret_talk", {Tod::Night, "corridor", false, [](Ctx &c) {
             put(c, facing(F("klaus"), 1), W * 0.4, H * 0.92, H * 0.5);
             put(c, arms(facing(F("bertrand"), -1), 0.3, 1.0), W * 0.54, H * 0.92, H * 0.5);
             candle(c, QPointF(W * 0.47, H * 0.5), H * 0.05);
             Fig d = facing(F("dor"), 1);
             d.silhouette = true;
             put(c, d, W * 0.08, H * 1.02, H * 0.7);
         }}},
        {"empty_room", {Tod::Night, "royal_room", false, [](Ctx &c) {
             const QPointF t(W * 0.5, H * 0.9);
             c.later([=](QPainter &q) {
                 glowAt(q, t, W * 0.06, QColor(255, 240, 200, 140));
                 QPainterPath tia;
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
             put(c, arms(F("edward"), 0.2, 0.2), W * 0.5, H * 0.96, H * 0.58);
             put(c, facing(F("guard"), -1), W * 0.38, H * 0.97, H * 0.56);
             put(c, facing(F("guard"), 1), W * 0.62, H * 0.97, H * 0.56);
             put(c, arms(facing(F("klaus"), -1), 0.3, 1.55), W * 0.86, H * 1.0, H * 0.62);
         }}},
        {"harbour_rescue", {Tod::Morning, "harbour", true, [](Ctx &c) {
             rowboat(c, QPointF(W * 0.55, H * 0.93), W * 0.3, QColor(110, 70, 40));
             put(c, arms(facing(F("alicia"), -1), 1.6, 0.3), W * 0.56, H * 0.9, H * 0.34);
             Fig d = facing(F("dor"), 1);
             put(c, arms(d, 0.3, 1.5), W * 0.36, H * 0.86, H * 0.42);
             put(c, arms(facing(F("mary"), 1), 0.3, 2.6), W * 0.24, H * 0.86, H * 0.36);
         }}},
        {"smuggler_ship", {Tod::Night, "", true, [](Ctx &c) {
             water(c, QRectF(0, H * 0.55, W, H * 0.45), true);
             ship(c, QPointF(W * 0.55, H * 0.68), W * 0.6, QColor(30, 26, 24), false, false, false);
             rowboat(c, QPointF(W * 0.28, H * 0.86), W * 0.2, QColor(70, 50, 34));
             crate(c, QRectF(W * 0.24, H * 0.8, W * 0.05, H * 0.05), QColor(120, 90, 60));
             crate(c, QRectF(W * 0.3, H * 0.81, W * 0.04, H * 0.04), QColor(110, 80, 54));
             Fig m = F("marco");
             m.silhouette = true;
             put(c, m, W * 0.2, H * 0.86, H * 0.14);
             lantern(c, QPointF(W * 0.62, H * 0.5), H * 0.04);
             fogBands(*c.p, QRectF(0, H * 0.5, W, H * 0.4), QColor(120, 130, 150), 8, c.rng, 90);
         }}},
        {"crates", {Tod::Night, "warehouse", false, [](Ctx &c) {
             crate(c, QRectF(W * 0.38, H * 0.7, W * 0.24, H * 0.2), QColor(150, 110, 70));
             QPainter &p = *c.p;
             for (int i = 0; i < 14; ++i) {
                 p.setBrush(shade(QColor(80, 140, 70), c.rng.range(0.7, 1.2)));
                 p.setPen(Qt::NoPen);
                 p.save();
                 p.translate(W * c.rng.range(0.4, 0.6), H * c.rng.range(0.66, 0.72));
                 p.rotate(c.rng.range(-40, 40));
                 p.drawEllipse(QPointF(0, 0), 16, 5);
                 p.restore();
             }
             put(c, arms(facing(F("dor"), 1), 0.2, 1.2), W * 0.24, H * 1.0, H * 0.6);
             put(c, arms(facing(F("reshina"), -1), 0.8, 0.4), W * 0.78, H * 1.0, H * 0.54);
             lantern(c, QPointF(W * 0.33, H * 0.66), H * 0.06, false);
         }}},
        {"tears", {Tod::Dusk, "herbshop", false, [](Ctx &c) {
             c.later([](QPainter &q) {
                 q.fillRect(QRectF(0, 0, W, H), QColor(20, 10, 10, 120));
                 glowAt(q, QPointF(W * 0.5, H * 0.45), W * 0.4, QColor(255, 200, 150, 90));
                 BustStyle st = bustStyleFor(QStringLiteral("レシーナ"), hex("#3a8a50"), hex("#e0e0d0"));
                 bust(q, QRectF(W * 0.5 - 160, H * 0.04, 320, 378), st, Mood::Crying);
             });
         }}},
        {"women_pier", {Tod::Night, "harbour", true, [](Ctx &c) {
             static const char *who[] = {"woman", "lisa", "woman", "gara", "woman"};
             for (int i = 0; i < 5; ++i) {
                 Fig f = facing(F(who[i]), i < 2 ? 1 : -1);
                 f.face = false;
                 put(c, f, W * (0.06 + i * 0.07), H * 0.86, H * (0.3 - (i % 2) * 0.03));
             }
             lantern(c, QPointF(W * 0.2, H * 0.6), H * 0.05);
         }}},
        {"pursuer", {Tod::Night, "alley", true, [](Ctx &c) {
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
             Fig m = facing(F("mary"), -1);
             m.walk = 0.9;
             put(c, m, W * 0.42, H * 0.74, H * 0.26);
         }}},
        {"ship_leaving", {Tod::Dusk, "", true, [](Ctx &c) {
             water(c, QRectF(0, H * 0.56, W, H * 0.44), true);
             ship(c, QPointF(W * 0.62, H * 0.6), W * 0.26, QColor(40, 34, 32), true, true);
             c.p->fillRect(QRectF(0, H * 0.86, W * 0.5, H * 0.14), QColor(90, 70, 50));
             pier(c, -10, W * 0.5, H * 0.86, H * 0.08);
             put(c, arms(facing(F("gara"), 1), 0.3, 2.7), W * 0.3, H * 0.86, H * 0.36);
             put(c, facing(F("mary"), 1), W * 0.18, H * 0.86, H * 0.38);
             gulls(c, 5);
         }}},
        {"ghost_light", {Tod::Night, "clocktower", true, [](Ctx &c) {
             const QPointF g(W * 0.5, H * 0.72 - H * 0.68 * 0.86);
             c.later([=](QPainter &q) {
                 glowAt(q, g, W * 0.12, QColor(150, 255, 200, 180));
                 glowAt(q, g, W * 0.03, QColor(230, 255, 240, 240));
             });
             fogBands(*c.p, QRectF(0, H * 0.4, W, H * 0.5), QColor(150, 170, 190), 10, c.rng, 110);
             Fig w = facing(F("child"), 1);
             w.silhouette = true;
             put(c, w, W * 0.16, H * 0.98, H * 0.26);
         }}},
        {"tower_boy", {Tod::Night, "", true, [](Ctx &c) {
             // seen from the square below: a small figure on the top of the
             // clock tower under the moon
             QPainter &p = *c.p;
             houseRow(c, -20, W * 0.34, H * 1.0, 60, 110, 0.2, false);
             houseRow(c, W * 0.66, W + 20, H * 1.0, 60, 110, 0.2, false);
             const double th = H * 1.0;
             const QPointF base(W * 0.5, H * 1.06);
             clockTower(c, base, th, QColor(150, 140, 126));
             // the ledge under the belfry where the boy stands
             const double w = th * 0.2, ledge = base.y() - th * 0.8;
             // moonlight behind him so the small shape reads against the sky
             c.glow(QPointF(base.x() + w * 0.5, ledge - H * 0.06), H * 0.12, QColor(200, 215, 255, 110));
             // a boy, drawn with a child's build: big head under a cap, shirt
             // and braces, short trousers, one arm up with the lamp's cloth
             {
                 const double u = H * 0.1 / 5.0; // five head-heights... a child is about five
                 const QPointF f(base.x() + w * 0.5, ledge);
                 p.save();
                 p.translate(f);
                 p.setPen(Qt::NoPen);
                 const QColor skin(226, 190, 160), shirt(214, 204, 178), shorts(96, 72, 52), cap(80, 64, 50);
                 p.setBrush(skin);
                 p.drawRect(QRectF(-0.55 * u, -1.6 * u, 0.4 * u, 1.6 * u));
                 p.drawRect(QRectF(0.15 * u, -1.6 * u, 0.4 * u, 1.6 * u));
                 p.setBrush(QColor(40, 32, 28));
                 p.drawRect(QRectF(-0.65 * u, -0.25 * u, 0.55 * u, 0.25 * u));
                 p.drawRect(QRectF(0.1 * u, -0.25 * u, 0.55 * u, 0.25 * u));
                 p.setBrush(shorts);
                 p.drawRoundedRect(QRectF(-0.7 * u, -2.4 * u, 1.4 * u, 1.0 * u), 0.2 * u, 0.2 * u);
                 p.setBrush(shirt);
                 p.drawRoundedRect(QRectF(-0.75 * u, -3.9 * u, 1.5 * u, 1.6 * u), 0.3 * u, 0.3 * u);
                 p.setPen(QPen(shorts, 0.14 * u));
                 p.drawLine(QPointF(-0.4 * u, -3.9 * u), QPointF(-0.4 * u, -2.4 * u));
                 p.drawLine(QPointF(0.4 * u, -3.9 * u), QPointF(0.4 * u, -2.4 * u));
                 // arms: one hanging, one raised with a pale cloth
                 p.setPen(QPen(shirt, 0.38 * u, Qt::SolidLine, Qt::RoundCap));
                 p.drawLine(QPointF(-0.75 * u, -3.6 * u), QPointF(-1.0 * u, -2.5 * u));
                 p.drawLine(QPointF(0.75 * u, -3.6 * u), QPointF(1.4 * u, -4.6 * u));
                 p.setPen(Qt::NoPen);
                 p.setBrush(QColor(236, 236, 240, 230));
                 QPolygonF cloth;
                 cloth << QPointF(1.4 * u, -4.7 * u) << QPointF(2.6 * u, -4.3 * u) << QPointF(2.3 * u, -3.4 * u)
                       << QPointF(1.5 * u, -3.9 * u);
                 p.drawPolygon(cloth);
                 // head and cap
                 p.setBrush(skin);
                 p.drawEllipse(QPointF(0, -4.5 * u), 0.62 * u, 0.66 * u);
                 p.setBrush(cap);
                 p.drawChord(QRectF(-0.68 * u, -5.3 * u, 1.36 * u, 1.2 * u), 0, 180 * 16);
                 p.drawRect(QRectF(0, -4.74 * u, 0.95 * u, 0.16 * u));
                 p.restore();
             }
             // the covered lamp at his feet
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(60, 56, 60));
             p.drawRect(QRectF(base.x() + w * 0.52, ledge - 7, 6, 7));
             fogBands(p, QRectF(0, H * 0.75, W, H * 0.25), QColor(150, 170, 200), 6, c.rng, 70);
         }}},
        {"signal_lamp", {Tod::Night, "", true, [](Ctx &c) {
             water(c, QRectF(0, H * 0.62, W, H * 0.38), true);
             houseRow(c, -20, W * 0.5, H * 0.7, 40, 80, 0.2, false);
             clockTower(c, QPointF(W * 0.24, H * 0.7), H * 0.62, QColor(150, 140, 126));
             ship(c, QPointF(W * 0.8, H * 0.74), W * 0.22, QColor(30, 26, 24), false, false, false);
             const QPointF lamp(W * 0.24, H * 0.7 - H * 0.62 * 0.86), reply(W * 0.8, H * 0.58);
             c.later([=](QPainter &q) {
                 glowAt(q, lamp, W * 0.1, QColor(255, 220, 140, 220));
                 q.setPen(QPen(QColor(255, 230, 160, 70), 10));
                 q.drawLine(lamp, reply + QPointF(-20, -10));
                 glowAt(q, reply, W * 0.05, QColor(255, 220, 140, 200));
             });
         }}},
        {"offer", {Tod::Day, "office", false, [](Ctx &c) {
             put(c, arms(facing(F("donna"), 1), 0.3, 1.5), W * 0.34, H * 1.0, H * 0.62);
             Fig d = F("dor");
             d.hat = Hat::None;
             put(c, arms(facing(d, -1), 0.2, 0.4), W * 0.7, H * 1.0, H * 0.64);
             c.later([](QPainter &q) { paper(q, QPointF(W * 0.48, H * 0.57), 30, 40, -10); });
         }}},
        {"two_signs", {Tod::Day, "", true, [](Ctx &c) {
             skyline(c, H * 0.5, 30, 60, 0.5, true);
             facade(c, QRectF(W * 0.02, H * 0.08, W * 0.56, H * 0.8), QColor(200, 190, 170), Roof::Mansard, 4, 5, true);
             facade(c, QRectF(W * 0.6, H * 0.3, W * 0.36, H * 0.58), QColor(150, 84, 62), Roof::Gable, 2, 2, true);
             cobbles(c, QRectF(0, H * 0.88, W, H * 0.12), QColor(120, 116, 110));
             QPainter &p = *c.p;
             const QRectF big(W * 0.06, H * 0.52, W * 0.48, H * 0.1);
             p.setBrush(QColor(30, 30, 40));
             p.setPen(QPen(QColor(230, 200, 100), 3));
             p.drawRect(big);
             textFx(p, big, Qt::AlignCenter, QStringLiteral("ドナ探偵社"), mincho(big.height() * 0.7, true), QColor(250, 220, 120),
                    QColor(0, 0, 0, 0), 0);
             const QRectF small(W * 0.66, H * 0.6, W * 0.22, H * 0.06);
             p.setBrush(QColor(40, 50, 70));
             p.setPen(QPen(QColor(200, 170, 90), 1.5));
             p.drawRoundedRect(small, 3, 3);
             textFx(p, small, Qt::AlignCenter, QStringLiteral("ドール探偵事務所"), mincho(small.height() * 0.55, true),
                    QColor(240, 220, 150), QColor(0, 0, 0, 0), 0);
             put(c, facing(F("dor"), -1), W * 0.66, H * 0.99, H * 0.36);
             put(c, arms(facing(F("mary"), -1), 0.2, 1.2), W * 0.76, H * 0.99, H * 0.32);
         }}},
        {"after_rain", {Tod::Day, "street", true, [](Ctx &c) {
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
             put(c, arms(facing(F("child"), 1), 0.5, 1.2), W * 0.36, H * 0.98, H * 0.32);
             Fig d = F("dor");
             d.hat = Hat::None;
             put(c, arms(facing(d, -1), 0.3, 0.6), W * 0.56, H * 0.99, H * 0.5);
             put(c, arms(F("mary"), 0.3, 2.2), W * 0.76, H * 0.99, H * 0.5);
         }}},
        {"office_evening", {Tod::Dusk, "office", false, [](Ctx &c) {
             Fig d = F("dor");
             d.hat = Hat::None;
             put(c, facing(d, 1), W * 0.42, H * 0.74, H * 0.4);
             put(c, arms(facing(F("mary"), 1), 0.9, 1.1), W * 0.2, H * 0.99, H * 0.54);
         }}},
        {"maid_disguise", {Tod::Day, "mansion_room", false, [](Ctx &c) {
             put(c, arms(F("maid"), 0.5, 0.5), W * 0.5, H * 0.99, H * 0.64);
             c.later([](QPainter &p) {
                 p.setBrush(QColor(200, 200, 206));
                 p.setPen(QPen(QColor(150, 150, 160), 1));
                 p.drawEllipse(QPointF(W * 0.5, H * 0.76), W * 0.09, H * 0.02);
                 p.setBrush(QColor(240, 240, 236));
                 p.drawRoundedRect(QRectF(W * 0.47, H * 0.7, 14, 12), 3, 3);
                 p.drawRoundedRect(QRectF(W * 0.51, H * 0.72, 10, 9), 3, 3);
             });
             put(c, facing(F("oscar"), 1), W * 0.16, H * 0.9, H * 0.46);
         }}},
        {"member_card", {Tod::Night, "", false, [](Ctx &c) {
             tableTop(c, QColor(90, 20, 34), H * 0.2);
             QPainter &p = *c.p;
             p.save();
             p.translate(W * 0.48, H * 0.6);
             p.rotate(-8);
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(0, 0, 0, 120));
             p.drawRoundedRect(QRectF(-W * 0.2 + 6, -H * 0.15 + 6, W * 0.4, H * 0.3), 10, 10);
             QLinearGradient g(QPointF(-W * 0.2, 0), QPointF(W * 0.2, 0));
             g.setColorAt(0, QColor(30, 28, 34));
             g.setColorAt(1, QColor(14, 12, 16));
             p.setBrush(g);
             p.drawRoundedRect(QRectF(-W * 0.2, -H * 0.15, W * 0.4, H * 0.3), 10, 10);
             ornateBorder(p, QRectF(-W * 0.19, -H * 0.14, W * 0.38, H * 0.28), QColor(210, 180, 90), 1.5, 12);
             // a rose and a key
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(200, 40, 60));
             for (int i = 0; i < 5; ++i) {
                 const double a = i * 2 * M_PI / 5;
                 p.drawEllipse(QPointF(std::cos(a) * 8, -20 + std::sin(a) * 8), 9, 9);
             }
             p.setBrush(QColor(240, 90, 110));
             p.drawEllipse(QPointF(0, -20), 6, 6);
             p.setPen(QPen(QColor(210, 180, 90), 3));
             p.drawLine(QPointF(-40, 14), QPointF(40, 14));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QPointF(-48, 14), 8, 8);
             p.drawLine(QPointF(30, 14), QPointF(30, 24));
             p.drawLine(QPointF(38, 14), QPointF(38, 22));
             textFx(p, QRectF(-W * 0.18, H * 0.06, W * 0.36, 20), Qt::AlignCenter, QStringLiteral("MEMBERS ONLY"),
                    mincho(13, true), QColor(210, 180, 90), QColor(0, 0, 0, 0), 0);
             p.restore();
             candle(c, QPointF(W * 0.12, H * 0.42), H * 0.16);
             // a glass of wine
             p.setBrush(QColor(220, 230, 240, 90));
             p.setPen(QPen(QColor(220, 230, 240, 160), 1));
             p.drawChord(QRectF(W * 0.8, H * 0.28, W * 0.08, H * 0.12), 180 * 16, 180 * 16);
             p.drawLine(QPointF(W * 0.84, H * 0.4), QPointF(W * 0.84, H * 0.5));
             p.drawEllipse(QPointF(W * 0.84, H * 0.5), W * 0.03, H * 0.01);
         }}},
        {"cellar_door", {Tod::Night, "cellar", false, [](Ctx &c) {
             const QRectF door(W * 0.44, H * 0.39, W * 0.12, H * 0.295);
             c.later([=](QPainter &q) {
                 q.fillRect(QRectF(door.left(), door.bottom() - 3, door.width(), 3), QColor(255, 210, 130));
                 glowAt(q, QPointF(door.center().x(), door.bottom()), W * 0.1, QColor(255, 190, 110, 150));
             });
             Fig d = facing(F("dor"), 1), m = facing(F("mary"), 1);
             d.silhouette = m.silhouette = true;
             put(c, d, W * 0.14, H * 1.02, H * 0.7);
             put(c, m, W * 0.86, H * 1.02, H * 0.62);
         }}},
        {"captive", {Tod::Night, "cellar", false, [](Ctx &c) {
             hangingLamp(c, QPointF(W * 0.5, 0), H * 0.2, W * 0.06);
             chair(c, QPointF(W * 0.5, H * 0.94), H * 0.36, QColor(80, 56, 38));
             put(c, arms(F("rose"), 0.05, 0.05), W * 0.5, H * 0.95, H * 0.5);
             c.later([](QPainter &q) {
                 q.setPen(QPen(QColor(150, 130, 100), 3));
                 for (int i = 0; i < 3; ++i)
                     q.drawLine(QPointF(W * 0.45, H * (0.66 + i * 0.03)), QPointF(W * 0.55, H * (0.67 + i * 0.03)));
             });
         }}},
        {"spy_unmasked", {Tod::Night, "corridor", false, [](Ctx &c) {
             for (int i = 0; i < 6; ++i)
                 paper(*c.p, QPointF(W * c.rng.range(0.3, 0.7), H * c.rng.range(0.86, 0.98)), 36, 26, c.rng.range(-40, 40));
             put(c, arms(facing(F("guard"), 1), 0.2, 1.2), W * 0.38, H * 0.92, H * 0.54);
             put(c, arms(F("spy"), 2.6, 2.6), W * 0.52, H * 0.92, H * 0.54);
             put(c, arms(facing(F("guard"), -1), 0.2, 1.2), W * 0.66, H * 0.92, H * 0.54);
             put(c, arms(facing(F("dor"), 1), 0.2, 2.0), W * 0.14, H * 1.0, H * 0.64);
             c.later([](QPainter &q) {
                 paper(q, QPointF(W * 0.22, H * 0.34), 40, 52, 10, QColor(150, 146, 140));
                 seal(q, QPointF(W * 0.22, H * 0.36), 9, QColor(20, 20, 20));
             });
         }}},
        {"song_night", {Tod::Night, "", true, [](Ctx &c) {
             skyline(c, H * 0.66, 30, 70, 0.5, true);
             water(c, QRectF(0, H * 0.66, W, H * 0.34), false);
             QPainter &p = *c.p;
             p.fillRect(QRectF(W * 0.2, H * 0.82, W * 0.6, H * 0.2), QColor(90, 70, 60));
             fence(c, W * 0.2, W * 0.8, H * 0.82, H * 0.08, QColor(40, 36, 34));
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
    const auto &m = motifs();
    auto it = m.find(motif);
    if (it == m.end()) {
        panorama(c, false);
        return;
    }
    if (*it->backdrop)
        sceneBackdrop(c, QString::fromLatin1(it->backdrop));
    it->draw(c);
}

void panoramaBody(Ctx &c, bool harbour) { panorama(c, harbour); }

QImage drawEventArt(const QString &motif, quint64 seed)
{
    const auto &m = motifs();
    auto it = m.find(motif);
    const Tod tod = it == m.end() ? Tod::Morning : it->tod;
    RenderOpts o;
    o.sky = it == m.end() ? true : it->sky;
    o.vignette = 0.55;
    return render(QSize(800, 600), QSizeF(W, H), tod, seed, [&](Ctx &c) { eventBody(c, motif); }, o);
}

void captionBand(QImage &img, const QString &text, bool serif)
{
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF band(0, 0, img.width(), 46);
    QLinearGradient g(band.topLeft(), band.bottomLeft());
    g.setColorAt(0, QColor(8, 8, 12, 230));
    g.setColorAt(0.75, QColor(8, 8, 12, 170));
    g.setColorAt(1, QColor(8, 8, 12, 0));
    p.fillRect(band, g);
    const QFont f = serif ? mincho(24, true) : gothic(22, true);
    const double tw = QFontMetricsF(f).horizontalAdvance(text);
    const double cx = img.width() / 2.0;
    p.setPen(QPen(QColor(200, 168, 100, 200), 1));
    p.drawLine(QPointF(cx - tw / 2 - 90, 23), QPointF(cx - tw / 2 - 18, 23));
    p.drawLine(QPointF(cx + tw / 2 + 18, 23), QPointF(cx + tw / 2 + 90, 23));
    p.setBrush(QColor(200, 168, 100));
    p.setPen(Qt::NoPen);
    for (double x : {cx - tw / 2 - 12, cx + tw / 2 + 12}) {
        QPolygonF d;
        d << QPointF(x, 19) << QPointF(x + 4, 23) << QPointF(x, 27) << QPointF(x - 4, 23);
        p.drawPolygon(d);
    }
    textFx(p, QRectF(0, 4, img.width(), 38), Qt::AlignCenter, text, f, QColor(250, 242, 224), QColor(0, 0, 0, 220), 1.6);
}

QImage drawEvent(const QString &id, const QString &motif, const QString &title)
{
    QImage img = drawEventArt(motif, seedOf(id));
    captionBand(img, title);
    return img;
}

} // namespace mk
