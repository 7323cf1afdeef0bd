// Painting basics: colours, fonts, text, sky, light and the layered renderer.
#include "mk.h"

#include <QFile>
#include <QHash>
#include <QLinearGradient>
#include <QRadialGradient>
#include <QStringList>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace mk {

// Hashes the string one UTF-16 code unit at a time, xoring each unit into the state and then
// multiplying by a fixed odd constant. Equal strings always give equal seeds, so a name-based
// picture comes out the same on every run; the empty string returns the starting constant
// unchanged.
quint64 seedOf(const QString &s)
{
    quint64 h = 1469598103934665603ull;
    for (QChar ch : s) {
        h ^= ch.unicode();
        h *= 1099511628211ull;
    }
    return h;
}

QColor mix(const QColor &a, const QColor &b, double t)
{
    // Clamping keeps the result between a and b, so t = 1.7 acts as 1. Each channel, alpha
    // included, is blended linearly; for example, a red of 0.2 mixed toward 0.6 at t = 0.25 gives
    // 0.3.
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t),
                            float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

QColor alpha(QColor c, int a)
{
    // The value is clamped to 0..255, so callers may pass computed alphas such as alpha * 6 / 10
    // or 0 without checking them.
    c.setAlpha(std::clamp(a, 0, 255));
    return c;
}

QColor shade(const QColor &c, double f)
{
    // Factors up to 1 darken by scaling RGB, so 0.5 halves each channel. Alpha is never touched.
    if (f <= 1.0)
        return QColor(int(c.red() * f), int(c.green() * f), int(c.blue() * f), c.alpha());
    // Factors above 1 blend toward white, with the excess capped at 1. With f = 1.25, a red of 200
    // becomes 200 + 55 * 0.25 = 213. Any f of 2 or more gives pure white.
    const double t = std::min(f - 1.0, 1.0);
    return QColor(int(c.red() + (255 - c.red()) * t), int(c.green() + (255 - c.green()) * t),
                  int(c.blue() + (255 - c.blue()) * t), c.alpha());
}

QColor hex(const char *s) { return QColor(QString::fromLatin1(s)); }

static QFont makeFont(const QStringList &fams, double px, bool bold)
{
    QFont f;
    f.setFamilies(fams);
    // The size is rounded to whole pixels and held at no less than 1, so tiny or zero sizes still
    // give a usable font.
    f.setPixelSize(std::max(1, int(std::lround(px))));
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QFont gothic(double px, bool bold)
{
    // The families are tried in this order. The last entry is a Latin fallback for when neither
    // CJK face is installed.
    return makeFont({QStringLiteral("IPAexGothic"), QStringLiteral("Noto Sans CJK JP"),
                     QStringLiteral("DejaVu Sans")},
                    px, bold);
}

QFont mincho(double px, bool bold)
{
    // The mincho list falls back to the gothic faces rather than to a Latin font, so CJK text
    // keeps a CJK glyph source.
    return makeFont({QStringLiteral("IPAexMincho"), QStringLiteral("Noto Serif CJK JP"),
                     QStringLiteral("IPAexGothic"), QStringLiteral("Noto Sans CJK JP")},
                    px, bold);
}

void textFx(QPainter &p, const QRectF &r, int flags, const QString &s, const QFont &f, QColor fill,
            QColor outline, double ow)
{
    p.save();
    p.setFont(f);
    // The halo is skipped when the width is zero or the outline is fully transparent. In that case
    // only the plain fill is drawn.
    if (ow > 0 && outline.alpha() > 0) {
        QColor soft = outline;
        soft.setAlpha(outline.alpha() / 3);
        p.setPen(soft);
        // Twelve copies at a third of the outline alpha are drawn on a ring of radius 1.6 * ow and
        // shifted down by half of ow. This gives a soft, lower-weighted fringe that sits beneath
        // the hard outline.
        for (int i = 0; i < 12; ++i) {
            const double a = i * M_PI / 6;
            p.drawText(r.translated(std::cos(a) * ow * 1.6, std::sin(a) * ow * 1.6 + ow * 0.5), flags, s);
        }
        p.setPen(outline);
        // Eight copies at full outline alpha are spaced 45 degrees apart at radius ow. They are
        // drawn after the soft ring and before the fill, so each layer covers the one before it.
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            p.drawText(r.translated(std::cos(a) * ow, std::sin(a) * ow), flags, s);
        }
    }
    p.setPen(fill);
    p.drawText(r, flags, s);
    p.restore();
}

void plate(QPainter &p, const QRectF &r, const QString &s, double px, QColor bg, QColor border)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The fill runs top to bottom from a 25%-toward-white version of bg down to bg itself, which
    // lightens the upper edge.
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, shade(bg, 1.25));
    g.setColorAt(1, bg);
    p.setBrush(g);
    p.setPen(QPen(border, 1.0));
    p.drawRoundedRect(r, 3, 3);
    p.setPen(QPen(alpha(border, 90), 1.0));
    p.setBrush(Qt::NoBrush);
    // A second, fainter outline is inset 2 px inside the border. The brush is cleared first so
    // this rectangle does not repaint the gradient.
    p.drawRoundedRect(r.adjusted(2, 2, -2, -2), 2, 2);
    textFx(p, r, Qt::AlignCenter, s, gothic(px, true), QColor(248, 240, 222), QColor(0, 0, 0, 220), 1.0);
    p.restore();
}

void ornateBorder(QPainter &p, const QRectF &r, QColor gold, double w, double corner)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(gold, w));
    p.drawRect(r);
    // The inner frame uses 60% of gold's own alpha and 60% of the width. It is inset by 2.5 * w +
    // 1, so w = 2 gives a 6 px gap.
    p.setPen(QPen(alpha(gold, gold.alpha() * 6 / 10), w * 0.6));
    const double in = w * 2.5 + 1;
    p.drawRect(r.adjusted(in, in, -in, -in));
    const QPointF cs[4] = {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()};
    for (int i = 0; i < 4; ++i) {
        // sx and sy are +1 or -1 and point from each corner into the rectangle. The same offsets
        // can then be mirrored for all four corners: top-left is (+,+) and bottom-right is (-,-).
        const double sx = (i == 0 || i == 3) ? 1 : -1;
        const double sy = (i < 2) ? 1 : -1;
        const QPointF o = cs[i];
        QPainterPath path;
        // Two curves start on the inner frame, one along each edge at 1.8 * corner from the
        // corner. Both meet at the diagonal point 0.7 * corner inward, where the diamond is
        // placed.
        path.moveTo(o + QPointF(sx * corner * 1.8, sy * in));
        path.cubicTo(o + QPointF(sx * corner * 1.2, sy * corner * 0.9), o + QPointF(sx * corner * 0.5, sy * corner * 0.4),
                     o + QPointF(sx * corner * 0.7, sy * corner * 0.7));
        path.moveTo(o + QPointF(sx * in, sy * corner * 1.8));
        path.cubicTo(o + QPointF(sx * corner * 0.9, sy * corner * 1.2), o + QPointF(sx * corner * 0.4, sy * corner * 0.5),
                     o + QPointF(sx * corner * 0.7, sy * corner * 0.7));
        p.setPen(QPen(gold, w * 0.8));
        p.drawPath(path);
        p.setBrush(gold);
        p.setPen(Qt::NoPen);
        const QPointF d = o + QPointF(sx * corner * 0.7, sy * corner * 0.7);
        QPolygonF dia;
        // The diamond's half-diagonal grows with corner. The +1 keeps it visible when corner is 0.
        const double k = corner * 0.28 + 1;
        dia << d + QPointF(0, -k) << d + QPointF(k, 0) << d + QPointF(0, k) << d + QPointF(-k, 0);
        p.drawPolygon(dia);
        p.setBrush(Qt::NoBrush);
    }
    p.restore();
}

bool isTime(const QString &s)
{
    // This accepts six words, including "dawn". parseTod has no case for "dawn", so it is rendered
    // as Day.
    static const QStringList times = {"morning", "day", "dusk", "night", "rain", "dawn"};
    return times.contains(s);
}

Tod parseTod(const QString &s)
{
    if (s == QLatin1String("morning"))
        return Tod::Morning;
    if (s == QLatin1String("dusk"))
        return Tod::Dusk;
    if (s == QLatin1String("night"))
        return Tod::Night;
    if (s == QLatin1String("rain"))
        return Tod::Rain;
    // Any unmatched string, including "day", "dawn" and the empty string, falls through to Day.
    return Tod::Day;
}

Light lightFor(Tod t)
{
    Light L;
    L.tod = t;
    // Every enum case sets every field, so the result depends only on t. These values feed the sky
    // gradient, the multiply tint and the lamp, window and star switches.
    switch (t) {
    case Tod::Morning:
        L.skyTop = QColor(112, 140, 186);
        L.skyMid = QColor(214, 184, 178);
        L.skyLow = QColor(250, 214, 170);
        L.tint = QColor(255, 232, 212);
        L.haze = QColor(226, 206, 190);
        L.sun = QColor(255, 236, 190);
        L.litWindows = 0.12;
        L.lamps = false;
        L.stars = false;
        break;
    case Tod::Day:
        L.skyTop = QColor(78, 122, 180);
        L.skyMid = QColor(146, 176, 208);
        L.skyLow = QColor(206, 214, 216);
        L.tint = QColor(250, 250, 246);
        L.haze = QColor(190, 198, 204);
        L.sun = QColor(255, 250, 230);
        L.litWindows = 0.04;
        L.lamps = false;
        L.stars = false;
        break;
    case Tod::Dusk:
        L.skyTop = QColor(42, 40, 92);
        L.skyMid = QColor(178, 88, 92);
        L.skyLow = QColor(248, 164, 88);
        L.tint = QColor(236, 160, 128);
        L.haze = QColor(168, 100, 100);
        L.sun = QColor(255, 196, 110);
        L.litWindows = 0.45;
        L.lamps = true;
        L.stars = false;
        break;
    case Tod::Night:
        L.skyTop = QColor(6, 8, 24);
        L.skyMid = QColor(18, 26, 58);
        L.skyLow = QColor(44, 50, 84);
        L.tint = QColor(84, 96, 150);
        L.haze = QColor(34, 40, 70);
        L.sun = QColor(236, 238, 220);
        L.litWindows = 0.55;
        L.lamps = true;
        L.stars = true;
        break;
    case Tod::Rain:
        L.skyTop = QColor(52, 58, 68);
        L.skyMid = QColor(86, 94, 106);
        L.skyLow = QColor(118, 124, 134);
        L.tint = QColor(150, 160, 176);
        L.haze = QColor(104, 112, 124);
        L.sun = QColor(200, 200, 200);
        L.litWindows = 0.35;
        L.lamps = true;
        L.stars = false;
        break;
    }
    return L;
}

void glowAt(QPainter &p, QPointF c, double r, QColor col)
{
    // A zero or negative radius draws nothing. This also avoids building a degenerate gradient.
    if (r <= 0)
        return;
    p.save();
    // Screen mode only ever brightens what is underneath, so a glow cannot darken the scene. Alpha
    // drops to 45% of its starting value by a quarter of the radius, which gives a bright core
    // with a long faint tail.
    p.setCompositionMode(QPainter::CompositionMode_Screen);
    QRadialGradient g(c, r);
    g.setColorAt(0, col);
    g.setColorAt(0.25, alpha(col, col.alpha() * 45 / 100));
    g.setColorAt(1, alpha(col, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    p.restore();
}

void Ctx::glow(QPointF c, double r, QColor col)
{
    // The glow is queued through later rather than drawn now. The lambda captures by value because
    // it runs after this call has returned.
    later([=](QPainter &q) { glowAt(q, c, r, col); });
}

QColor Ctx::lit(const QColor &c) const
{
    // Each channel is multiplied by the current tint channel over 255, and alpha is kept. With the
    // night tint red of 84, a red of 200 becomes 200 * 84 / 255 = 65.
    return QColor(c.red() * L.tint.red() / 255, c.green() * L.tint.green() / 255, c.blue() * L.tint.blue() / 255,
                  c.alpha());
}

static void cloud(QPainter &p, QPointF c, double w, double h, QColor col, Rng &rng)
{
    // The puff count depends on the rng, so the number of random draws varies. Everything drawn
    // afterwards with the same rng shifts with it.
    const int n = 5 + rng.irange(0, 4);
    for (int i = 0; i < n; ++i) {
        const QPointF q = c + QPointF(rng.range(-w / 2, w / 2), rng.range(-h / 3, h / 3));
        const double rw = rng.range(w * 0.18, w * 0.4), rh = rng.range(h * 0.4, h * 0.8);
        QRadialGradient g(q, rw);
        g.setColorAt(0, col);
        g.setColorAt(1, alpha(col, 0));
        p.setBrush(g);
        p.setPen(Qt::NoPen);
        // Translating to the puff centre, scaling y and translating back stretches the round
        // gradient into an rw-by-rh ellipse about q itself, not about the origin. The brush was
        // set beforehand, and it is in user space, so it stretches with the shape.
        p.save();
        p.translate(q);
        p.scale(1.0, rh / rw);
        p.translate(-q);
        p.drawEllipse(q, rw, rw);
        p.restore();
    }
}

void drawSky(QPainter &p, const QRectF &r, const Light &L, Rng &rng, bool body, double horizon)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipRect(r);
    // A negative horizon means the gradient spans the whole rectangle. Otherwise the gradient ends
    // at the horizon, and everything below it is padded with skyLow.
    const double hy = horizon < 0 ? r.bottom() : horizon;
    QLinearGradient g(QPointF(0, r.top()), QPointF(0, hy));
    g.setColorAt(0, L.skyTop);
    g.setColorAt(0.55, L.skyMid);
    g.setColorAt(1, L.skyLow);
    p.fillRect(r, g);
    const double W = r.width(), H = hy - r.top();
    if (L.stars) {
        // The star count scales with area, one per 900 square units, so a 900 by 400 sky gets 400
        // stars. Multiplying two uniforms packs the stars toward the top.
        for (int i = 0; i < int(W * H / 900); ++i) {
            const QPointF s(r.left() + rng.uni() * W, r.top() + rng.uni() * rng.uni() * H * 0.9);
            const double b = rng.range(0.3, 1.0);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(230, 232, 255, int(200 * b)));
            const double sz = rng.chance(0.08) ? 1.4 : 0.7;
            p.drawEllipse(s, sz, sz);
        }
    }
    if (body) {
        // sx is drawn whenever a body is requested, even for Rain, where it goes unused. This
        // keeps the random sequence the same for the later clouds.
        const double sx = r.left() + W * rng.range(0.62, 0.86);
        switch (L.tod) {
        case Tod::Night: {
            const QPointF m(sx, r.top() + H * 0.22);
            // The moon's radius is at least 6 units so it stays visible on narrow skies. The two
            // faint circles are surface marks drawn over the disc.
            const double mr = std::max(6.0, W * 0.028);
            glowAt(p, m, mr * 6, QColor(140, 150, 200, 110));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(240, 238, 222));
            p.drawEllipse(m, mr, mr);
            p.setBrush(QColor(200, 200, 190, 90));
            p.drawEllipse(m + QPointF(-mr * 0.3, -mr * 0.2), mr * 0.25, mr * 0.25);
            p.drawEllipse(m + QPointF(mr * 0.35, mr * 0.3), mr * 0.18, mr * 0.18);
            break;
        }
        case Tod::Dusk: {
            // The dusk sun sits low, at 86% of the way down to the horizon. Morning ignores sx and
            // picks its own x in the left 15–40% of the width.
            const QPointF s(sx, r.top() + H * 0.86);
            glowAt(p, s, W * 0.45, QColor(255, 150, 70, 170));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 214, 140));
            p.drawEllipse(s, W * 0.05, W * 0.05);
            break;
        }
        case Tod::Morning: {
            const QPointF s(r.left() + W * rng.range(0.15, 0.4), r.top() + H * 0.8);
            glowAt(p, s, W * 0.5, QColor(255, 230, 170, 160));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 246, 220));
            p.drawEllipse(s, W * 0.035, W * 0.035);
            break;
        }
        case Tod::Day:
            glowAt(p, QPointF(sx, r.top() + H * 0.18), W * 0.3, QColor(255, 252, 235, 120));
            break;
        case Tod::Rain:
            break;
        }
    }
    // clouds
    QColor cc;
    // The cloud count and colour depend on the time of day: 4 by default, 3 at night and 9 in
    // rain. Rain clouds are the darkest and the most opaque.
    int n = 4;
    switch (L.tod) {
    case Tod::Morning: cc = QColor(255, 210, 200, 70); break;
    case Tod::Day: cc = QColor(255, 255, 255, 80); break;
    case Tod::Dusk: cc = QColor(120, 60, 100, 90); break;
    case Tod::Night: cc = QColor(60, 70, 110, 50); n = 3; break;
    case Tod::Rain: cc = QColor(40, 44, 52, 110); n = 9; break;
    }
    for (int i = 0; i < n; ++i)
        cloud(p, QPointF(r.left() + rng.uni() * W, r.top() + H * rng.range(0.1, 0.6)), W * rng.range(0.2, 0.45),
              H * rng.range(0.06, 0.16), cc, rng);
    p.restore();
}

void rainStreaks(QPainter &p, const QRectF &r, Rng &rng, int n, QColor col)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipRect(r);
    for (int i = 0; i < n; ++i) {
        // The x range is widened by 20 on each side because streaks slant left as they fall.
        // Without this, the right edge would be left bare.
        const QPointF a(r.left() + rng.uni() * (r.width() + 40) - 20, r.top() + rng.uni() * r.height());
        // Streak length is given per 400 units of height, so a 800-high rect gets 16–44 unit
        // streaks.
        const double len = rng.range(8, 22) * r.height() / 400;
        QColor c = col;
        c.setAlpha(int(col.alpha() * rng.range(0.4, 1.0)));
        p.setPen(QPen(c, rng.range(0.6, 1.2)));
        p.drawLine(a, a + QPointF(-len * 0.22, len));
    }
    p.restore();
}

void fogBands(QPainter &p, const QRectF &r, QColor col, int n, Rng &rng, int maxAlpha)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < n; ++i) {
        const double y = r.top() + rng.uni() * r.height();
        const double h = rng.range(0.06, 0.18) * r.height();
        // The left edge may start at -30% of the width and a band may be up to 120% wide, so bands
        // often run off either side.
        const double x = r.left() + rng.range(-0.3, 0.8) * r.width();
        const double w = rng.range(0.5, 1.2) * r.width();
        QRadialGradient g(QPointF(x + w / 2, y), w / 2);
        g.setColorAt(0, alpha(col, int(maxAlpha * rng.range(0.5, 1.0))));
        g.setColorAt(1, alpha(col, 0));
        p.setBrush(g);
        p.save();
        p.translate(x + w / 2, y);
        // The circle of radius w/2 is drawn at the origin and scaled by h / (w/2) in y, which
        // makes its vertical radius exactly h.
        p.scale(1.0, h / (w / 2));
        p.drawEllipse(QPointF(0, 0), w / 2, w / 2);
        p.restore();
    }
    p.restore();
}

void vignette(QImage &img, double strength)
{
    if (strength <= 0)
        return;
    const int w = img.width(), h = img.height();
    // factor table in 1/256 steps, computed once per size and strength
    static QHash<QString, std::vector<quint16>> cache;
    // The key combines the size and the strength, so each distinct pair builds and keeps its own
    // table for later calls.
    const QString key = QStringLiteral("%1x%2:%3").arg(w).arg(h).arg(strength);
    auto it = cache.find(key);
    if (it == cache.end()) {
        std::vector<quint16> f(size_t(w) * size_t(h));
        const double cx = w / 2.0, cy = h / 2.0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // dx and dy are normalised to -1..1, so corners reach dx² + dy² = 2. t is 0 out to
                // a squared radius of 0.5 and 1 at the corners, and the smoothstep then eases the
                // change between them.
                const double dx = (x - cx) / cx, dy = (y - cy) / cy;
                double t = ((dx * dx + dy * dy) * 0.5 - 0.25) / 0.75;
                t = std::clamp(t, 0.0, 1.0);
                // The factor is in 256ths. At strength 0.4 a corner gets 256 * 0.6 = 153, so a
                // channel value of 200 becomes 200 * 153 >> 8 = 119.
                f[size_t(y) * w + x] = quint16(256 * (1.0 - strength * t * t * (3 - 2 * t)));
            }
        it = cache.insert(key, std::move(f));
    }
    const quint16 *f = it->data();
    for (int y = 0; y < h; ++y) {
        // The image must have 32 bits per pixel for this cast. All three colour channels are
        // scaled by the same factor, so premultiplied pixels stay valid.
        QRgb *row = reinterpret_cast<QRgb *>(img.scanLine(y));
        const quint16 *fr = f + size_t(y) * w;
        for (int x = 0; x < w; ++x) {
            const quint32 k = fr[x];
            // Factors of 256 mean the pixel is unchanged, so the untouched centre is skipped.
            if (k >= 256)
                continue;
            const QRgb c = row[x];
            row[x] = qRgba(int(qRed(c) * k >> 8), int(qGreen(c) * k >> 8), int(qBlue(c) * k >> 8), qAlpha(c));
        }
    }
}

void grain(QImage &img, quint64 seed, int amp)
{
    if (amp <= 0)
        return;
    // The 64-bit seed is folded to 32 bits, and the low bit is forced to 1. The xorshift state can
    // then never be zero, since zero would repeat forever.
    quint32 s = quint32(seed ^ (seed >> 32)) | 1u;
    for (int y = 0; y < img.height(); ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            s ^= s << 13;
            s ^= s >> 17;
            s ^= s << 5;
            // Noise is uniform over -amp..amp; amp = 3 gives s % 7 - 3. The same seed always
            // yields the same grain.
            const int d = int(s % quint32(2 * amp + 1)) - amp;
            const QRgb c = row[x];
            const int a = qAlpha(c);
            // Channels are clamped to the pixel's alpha rather than to 255, so the premultiplied
            // rule (colour no greater than alpha) still holds.
            row[x] = qRgba(std::clamp(qRed(c) + d, 0, a), std::clamp(qGreen(c) + d, 0, a),
                           std::clamp(qBlue(c) + d, 0, a), a);
        }
    }
}

void multiplyTint(QImage &img, QColor tint)
{
    const int tr = tint.red(), tg = tint.green(), tb = tint.blue();
    for (int y = 0; y < img.height(); ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = row[x];
            // Fully transparent pixels are skipped because there is no colour in them to tint.
            if (!qAlpha(c))
                continue;
            row[x] = qRgba(qRed(c) * tr / 255, qGreen(c) * tg / 255, qBlue(c) * tb / 255, qAlpha(c));
        }
    }
}

// A small PNG writer (8-bit RGB, one IDAT, "up" filter) over Qt's zlib:
// much faster than the general image writer for the many large pictures here.
static quint32 crc32(const uchar *d, qsizetype n, quint32 crc = 0xffffffffu)
{
    // The lookup table is filled on the first call only. The caller passes the running value and
    // xors the final result with all ones.
    static quint32 table[256];
    static bool init = false;
    if (!init) {
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
        init = true;
    }
    for (qsizetype i = 0; i < n; ++i)
        crc = table[(crc ^ d[i]) & 0xff] ^ (crc >> 8);
    return crc;
}

static void chunk(QByteArray &out, const char *type, const QByteArray &data)
{
    auto be32 = [&](quint32 v) {
        out.append(char(v >> 24)).append(char(v >> 16)).append(char(v >> 8)).append(char(v));
    };
    // The length field counts the data only. The CRC covers the type and data bytes, starting at
    // the type.
    be32(quint32(data.size()));
    const qsizetype start = out.size();
    out.append(type, 4);
    out.append(data);
    be32(crc32(reinterpret_cast<const uchar *>(out.constData()) + start, out.size() - start) ^ 0xffffffffu);
}

bool savePng(const QImage &src, const QString &path, PngPacking packing)
{
    QImage img = src;
    if (img.format() == QImage::Format_ARGB32_Premultiplied)
        img.reinterpretAsFormat(QImage::Format_RGB32); // every picture here is opaque
    else if (img.format() != QImage::Format_RGB32 && img.format() != QImage::Format_ARGB32)
        img = img.convertToFormat(QImage::Format_RGB32);
    const int w = img.width(), h = img.height();
    QByteArray raw;
    // Each row takes one filter-type byte plus three bytes per pixel.
    raw.resize(qsizetype(h) * (1 + 3 * w));
    uchar *o = reinterpret_cast<uchar *>(raw.data());
    // prev starts as zeros, so the first row's "up" differences equal its raw bytes.
    std::vector<uchar> prev(size_t(3 * w), 0), cur(size_t(3 * w));
    for (int y = 0; y < h; ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            cur[3 * x] = uchar(qRed(row[x]));
            cur[3 * x + 1] = uchar(qGreen(row[x]));
            cur[3 * x + 2] = uchar(qBlue(row[x]));
        }
        if (packing == PngPacking::Stored) {
            *o++ = 0; // filter "none"
            for (int i = 0; i < 3 * w; ++i)
                *o++ = cur[i];
        } else {
            *o++ = 2; // filter "up"
            for (int i = 0; i < 3 * w; ++i)
                *o++ = uchar(cur[i] - prev[i]);
        }
        // After the swap, prev holds this row and cur is fully overwritten by the next one.
        prev.swap(cur);
    }
    // Stored packing uses compression level 0, so the data is framed by zlib but not packed. Level
    // 1 trades size for speed.
    QByteArray z = qCompress(raw, packing == PngPacking::Stored ? 0 : 1);
    z.remove(0, 4); // qCompress prefixes the length; the rest is a zlib stream
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray ihdr;
    auto be32 = [&](QByteArray &b, quint32 v) {
        b.append(char(v >> 24)).append(char(v >> 16)).append(char(v >> 8)).append(char(v));
    };
    be32(ihdr, quint32(w));
    be32(ihdr, quint32(h));
    // This is bit depth 8 and colour type 2, meaning RGB without alpha, followed by the default
    // compression, filter and interlace methods. Any alpha in the source is dropped.
    ihdr.append(char(8)).append(char(2)).append(char(0)).append(char(0)).append(char(0));
    chunk(png, "IHDR", ihdr);
    chunk(png, "IDAT", z);
    chunk(png, "IEND", QByteArray());
    QFile f(path);
    // The function returns false if the file cannot be opened or if fewer bytes were written than
    // the PNG holds.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(png) == png.size();
}

QTransform quadMap(const QRectF &flat, const QPolygonF &q)
{
    QPolygonF src;
    // The corners are listed clockwise from top-left, so q must give its corners in the same
    // order.
    src << flat.topLeft() << flat.topRight() << flat.bottomRight() << flat.bottomLeft();
    QTransform t;
    QTransform::quadToQuad(src, q, t);
    return t;
}

QImage render(QSize out, QSizeF logical, Tod tod, quint64 seed, const std::function<void(Ctx &)> &body,
              const RenderOpts &o)
{
    QImage base(out, QImage::Format_ARGB32_Premultiplied);
    base.fill(o.background);
    // This scales logical units to pixels. For example, 960x540 logical rendered at 1920x1080 uses
    // a factor of 2 on each axis.
    const QTransform xf = QTransform::fromScale(out.width() / logical.width(), out.height() / logical.height());
    Ctx c;
    c.rng = Rng(seed);
    c.L = lightFor(tod);
    c.W = logical.width();
    c.H = logical.height();
    QImage layer(out, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter bp(&base);
        bp.setRenderHint(QPainter::Antialiasing);
        bp.setRenderHint(QPainter::SmoothPixmapTransform);
        bp.setTransform(xf);
        // The sky is drawn before body and consumes c.rng first. What body draws for a given seed
        // therefore depends on whether o.sky is set.
        if (o.sky)
            drawSky(bp, QRectF(0, 0, c.W, c.H), c.L, c.rng, true, c.H * 0.62);
        // The far painter draws onto base and is left untinted. The near painter draws onto layer,
        // which is tinted later.
        QPainter lp(&layer);
        lp.setRenderHint(QPainter::Antialiasing);
        lp.setRenderHint(QPainter::SmoothPixmapTransform);
        lp.setTransform(xf);
        c.p = &lp;
        c.far = &bp;
        body(c);
    }
    // Both painters must have finished before the tint touches the pixels, which the enclosing
    // scope guarantees. Only the near layer is tinted.
    multiplyTint(layer, c.L.tint);
    {
        QPainter p(&base);
        p.drawImage(0, 0, layer);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setTransform(xf);
        // Each post callback gets its own save/restore, so pen, brush or composition changes do
        // not leak into the next one. These run after tinting, so deferred effects keep their own
        // colours.
        for (auto &f : c.post) {
            p.save();
            f(p);
            p.restore();
        }
        if (tod == Tod::Rain && o.rain) {
            // Rain uses its own generator derived from the seed, so the streaks stay the same
            // however much randomness body consumed. The count is one streak per 400 square units.
            Rng r2(seed ^ 0x5151);
            rainStreaks(p, QRectF(0, 0, c.W, c.H), r2, int(c.W * c.H / 400), QColor(200, 210, 230, 110));
        }
    }
    vignette(base, o.vignette);
    grain(base, seed, o.grain);
    // The image is tagged opaque for savePng, whose premultiplied path relies on the pictures
    // having no transparency.
    base.reinterpretAsFormat(QImage::Format_RGB32);
    return base;
}

} // namespace mk
