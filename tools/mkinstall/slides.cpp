// Ending slides (800 x 600): ed01..ed07, the quiet ending of the small
// agency carrying on; ed11..ed17, the happy ending of the royal case.
#include "mk.h"

#include <QLinearGradient>

namespace mk {

namespace {

// Scene units shared by every slide body: the 800 x 600 image is rendered from a 600 x 450 scene,
// and both sizes are 4:3.
constexpr double W = 600, H = 450;

// Draws a canopy as a cubic arch from (-r, 0.45r) over the top to (r, 0.45r), returns along a
// scalloped hem, fills it, then adds a handle.
void umbrella(QPainter &p, QPointF top, double r, QColor col)
{
    QPainterPath u;
    u.moveTo(top + QPointF(-r, r * 0.45));
    u.cubicTo(top + QPointF(-r, -r * 0.3), top + QPointF(r, -r * 0.3), top + QPointF(r, r * 0.45));
    // The hem runs back from right to left in five scallops, each 2r / 5 = 0.4r wide, with its
    // control point raised to 0.3r. For i = 4 the scallop ends at -r + 1.6r = 0.6r, and for i = 0
    // it ends at -r, which closes the hem.
    for (int i = 4; i >= 0; --i)
        u.quadTo(top + QPointF(-r + (i + 0.5) * r / 2.5, r * 0.3), top + QPointF(-r + i * r / 2.5, r * 0.45));
    u.closeSubpath();
    p.fillPath(u, col);
    p.setPen(QPen(QColor(30, 26, 24), 1.2));
    // The handle is drawn after the fill, so it lies over the canopy and hangs 1.3r below the top.
    p.drawLine(top, top + QPointF(0, r * 1.3));
}

// Colours are lit immediately, but drawing is deferred through c.later. The two strides get
// opposite signs, so the pair walk out of step.
void walkers(Ctx &c, double x, double y, double h, bool withUmbrella)
{
    Fig d = character("dor"), m = character("mary");
    d.dir = m.dir = 1;
    d.walk = 0.7;
    m.walk = -0.7;
    // Each listed colour is replaced in place through its pointer before the figures are captured.
    for (QColor *col : {&d.coat, &d.legs, &d.hair, &d.skin, &d.hatColor, &m.coat, &m.legs, &m.hair, &m.skin})
        *col = c.lit(*col);
    const QColor umb = c.lit(QColor(40, 40, 50));
    // [=] copies the figures, the colour and the coordinates, so the deferred callback does not
    // depend on this function's locals still existing.
    c.later([=](QPainter &q) {
        // Mary is drawn first, 0.3h to the left and at 0.9 of the height, so Dor overlaps her.
        figure(q, QPointF(x - h * 0.3, y), h * 0.9, m);
        figure(q, QPointF(x, y), h, d);
        if (withUmbrella)
            umbrella(q, QPointF(x - h * 0.14, y - h * 1.12), h * 0.36, umb);
    });
}

struct Slide {
    Tod tod;
    const char *backdrop; // scene kind, event motif (prefixed "*"), or "" for a custom body
    bool sky;
    const char *caption;
};

// Series A follows both the agency that carries on and the sign taken down in
// the rain, so its captions hold for either; series B names no one whom a route
// to the happy ending may not have met.
const Slide kSlides[] = {
    {Tod::Rain, "street", true, "雨の日も、霧の日も、この街の時は止まらない。"},
    {Tod::Night, "office", false, "霧の街の片隅で、二人は小さな扉を開けてきた。"},
    {Tod::Dusk, "harbour", true, "港を出ていく船を、二人はいくつ見送ってきただろう。"},
    {Tod::Dusk, "clocktower", true, "時計台は変わらず、霧の都の時を刻み続ける。"},
    {Tod::Night, "desk", false, "解けた謎も、解けなかった謎も、すべてこの手帳の中に。"},
    {Tod::Dusk, "", true, "この先の道がどこへ続いても、二人は並んで歩いていく。"},
    {Tod::Night, "", true, ""},
    {Tod::Day, "*return", true, "王女は無事に城へ戻り、街は歓声に包まれた。"},
    {Tod::Night, "*fireworks", true, "祝いの花火が、霧の都の夜空を彩る。"},
    {Tod::Day, "*medal", false, "国王は小さな探偵事務所に、心からの感謝を贈った。"},
    {Tod::Day, "harbour", true, "戦の影は遠のき、港には今日も穏やかな汽笛が響く。"},
    {Tod::Morning, "*new_morning", true, "新しい朝が、ルーネの街にやってくる。"},
    {Tod::Day, "", true, "そして二人は、次の事件へ。"},
    {Tod::Morning, "", true, ""},
};

void finText(QImage &img, bool bright)
{
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(img.rect(), QColor(0, 0, 10, bright ? 80 : 120));
    QFont f;
    f.setFamilies({QStringLiteral("Z003"), QStringLiteral("P052"), QStringLiteral("DejaVu Serif")});
    f.setPixelSize(150);
    f.setItalic(true);
    textFx(p, QRectF(0, 150, 800, 220), Qt::AlignCenter, QStringLiteral("Fin"), f, QColor(250, 232, 180), QColor(0, 0, 0, 200), 3);
    textFx(p, QRectF(0, 370, 800, 50), Qt::AlignCenter, QStringLiteral("霧の都の探偵事務所　― 完 ―"), mincho(26, true),
           QColor(250, 244, 228), QColor(0, 0, 0, 220), 2);
    ornateBorder(p, QRectF(20, 20, 760, 560), QColor(204, 170, 98, 150), 1.2, 18);
}

void captionLine(QImage &img, const QString &text)
{
    if (text.isEmpty())
        return;
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(QPointF(0, 500), QPointF(0, 600));
    g.setColorAt(0, QColor(4, 4, 10, 0));
    g.setColorAt(0.45, QColor(4, 4, 10, 180));
    g.setColorAt(1, QColor(4, 4, 10, 220));
    p.fillRect(QRectF(0, 500, 800, 100), g);
    textFx(p, QRectF(0, 535, 800, 50), Qt::AlignCenter, text, mincho(24, true), QColor(250, 244, 228), QColor(0, 0, 0, 220), 1.8);
}

} // namespace

QImage drawSlide(int n)
{
    // Maps slide numbers 1..7 to indexes 0..6 and 11..17 to 7..13. For example, n = 11 gives 11 -
    // 11 + 7 = 7, the "*return" entry.
    const int idx = n <= 7 ? n - 1 : n - 11 + 7;
    const Slide &s = kSlides[idx];
    const QString bd = QString::fromLatin1(s.backdrop);
    RenderOpts o;
    o.sky = s.sky;
    o.vignette = 0.55;
    // The seed comes from the slide name, for example "ed3".
    QImage img = render(QSize(800, 600), QSizeF(W, H), s.tod, seedOf(QStringLiteral("ed%1").arg(n)), [&](Ctx &c) {
        // A "*" prefix marks an event motif, and the prefix is stripped before the motif is passed
        // on.
        if (bd.startsWith('*')) {
            eventBody(c, bd.mid(1));
            return;
        }
        if (!bd.isEmpty()) {
            sceneBackdrop(c, bd);
            if (bd == "street") {
                // passers-by under umbrellas
                for (int i = 0; i < 3; ++i) {
                    Fig f = character(i % 2 ? "woman" : "man");
                    f.dir = i % 2 ? 1 : -1;
                    f.walk = 0.6;
                    f.face = false;
                    // Later passers-by stand lower and are taller, so they read as nearer. For i =
                    // 0: x = 180, y = 315, h = 81. For i = 2: x = 420, y = 387, h = 126.
                    const double x = W * (0.3 + i * 0.2), y = H * (0.7 + i * 0.08), h = H * (0.18 + i * 0.05);
                    figure(*c.p, QPointF(x, y), h, f);
                    umbrella(*c.p, QPointF(x, y - h * 1.1), h * 0.34, QColor(60 + i * 40, 40, 50));
                }
            }
            return;
        }
        // Only slides 6, 7, 16 and 17 have an empty backdrop: 6 and 16 show the pair walking, and
        // 7 and 17 show a panorama.
        if (n == 6 || n == 16) {
            sceneBackdrop(c, QStringLiteral("street"));
            walkers(c, W * 0.5, H * 0.98, H * 0.5, false);
        } else {
            panoramaBody(c, n == 17);
        }
    }, o);
    // Slides 7 and 17 have empty captions and get the "Fin" card instead. Slide 17 passes bright,
    // so its dimming is lighter: alpha 80 instead of 120.
    if (s.caption[0])
        captionLine(img, QString::fromUtf8(s.caption));
    else
        finText(img, n == 17);
    return img;
}

} // namespace mk
