// Interface pictures: the story window frame, message frame, notebook,
// cover, title pictures, command buttons, the confirmation box and the
// riddle panel.
#include "mk.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QStringList>
#include <QtMath>
#include <cmath>

namespace mk {

namespace {

// Shared gold used for the frames, rules, diamonds and borders throughout; several callers pass it
// through alpha() for fainter strokes.
const QColor kGold(204, 170, 98);
// Darker gold, used only for the notebook's corner guards.
const QColor kGoldDim(150, 120, 70);

// Every picture starts from an opaque fill (black by default), so every pixel keeps full alpha as
// long as later drawing is opaque or blended over it; finish() depends on that.
QImage blank(int w, int h, QColor c = Qt::black)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(c);
    return img;
}

// The bits are relabelled as RGB32 without converting them. On fully opaque premultiplied pixels
// the colour bytes already equal the plain values, so the picture looks the same with the alpha
// channel dropped.
QImage finish(QImage img)
{
    img.reinterpretAsFormat(QImage::Format_RGB32);
    return img;
}

// Dark leather with a faint damask pattern.
void leather(QPainter &p, const QRectF &r, QColor base, quint64 seed)
{
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, shade(base, 1.25));
    g.setColorAt(0.5, base);
    g.setColorAt(1, shade(base, 0.7));
    p.fillRect(r, g);
    Rng rng(seed);
    p.setPen(Qt::NoPen);
    // The speck count scales with area, one per 60 square pixels: 800 x 600 gives 8000 specks and
    // 588 x 387 gives 3792. Each is nearly transparent (alpha 2..6), so together they read as
    // grain.
    for (int i = 0; i < int(r.width() * r.height() / 60); ++i) {
        p.setBrush(QColor(255, 255, 255, rng.irange(2, 7)));
        p.drawEllipse(QPointF(r.left() + rng.uni() * r.width(), r.top() + rng.uni() * r.height()), rng.range(1, 3), rng.range(1, 3));
    }
    p.setBrush(alpha(shade(base, 1.6), 10));
    // The diamonds sit on a 36 px grid starting 12 px below the top. The row index int((y - top) /
    // 36) is 0 for the first row and 1 for the next, so every second row shifts right by 18 px and
    // the grid staggers.
    for (double y = r.top() + 12; y < r.bottom(); y += 36)
        for (double x = r.left() + ((int((y - r.top()) / 36) % 2) ? 18 : 0); x < r.right(); x += 36) {
            QPolygonF d;
            // Each diamond is 12 px wide and 18 px tall, centred on (x, y).
            d << QPointF(x, y - 9) << QPointF(x + 6, y) << QPointF(x, y + 9) << QPointF(x - 6, y);
            p.drawPolygon(d);
        }
}

// A sunken inset with a gold rim around the rectangle `r`.
void inset(QPainter &p, const QRectF &r, double rim = 5)
{
    // `o` is the rim's outer edge, `rim` pixels beyond `r` on every side. The inner well is drawn
    // last, so only the band between `o` and `r` shows as gold.
    const QRectF o = r.adjusted(-rim, -rim, rim, rim);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 110));
    // The drop shadow goes first, offset 2 px right and 3 px down, so the rim drawn over it leaves
    // a dark edge only along the lower right.
    p.drawRoundedRect(o.translated(2, 3), 4, 4);
    QLinearGradient g(o.topLeft(), o.bottomRight());
    g.setColorAt(0, QColor(232, 204, 136));
    g.setColorAt(0.5, QColor(150, 112, 56));
    g.setColorAt(1, QColor(96, 70, 34));
    p.setBrush(g);
    p.drawRoundedRect(o, 4, 4);
    p.setBrush(QColor(10, 10, 12));
    // The well overshoots `r` by 1 px so the rim never bleeds into the picture area.
    p.drawRect(r.adjusted(-1, -1, 1, 1));
    p.setPen(QPen(QColor(255, 240, 200, 90), 1));
    p.setBrush(Qt::NoBrush);
    // The highlight is pulled in by half a pixel so the 1 px pen lands on whole pixels instead of
    // smearing across two.
    p.drawRoundedRect(o.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
}

void magnifier(QPainter &p, QPointF c, double r, QColor col, double w)
{
    p.save();
    p.setPen(QPen(col, w));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r, r);
    p.setPen(QPen(col, w * 2.2, Qt::SolidLine, Qt::RoundCap));
    // The handle starts at 0.72 r along the diagonal, about 1.02 r from the centre, just outside
    // the ring. It runs out to 1.7 r with a pen 2.2 times the ring's width.
    p.drawLine(c + QPointF(r * 0.72, r * 0.72), c + QPointF(r * 1.7, r * 1.7));
    p.restore();
}

void logo(QPainter &p, const QRectF &r, double px)
{
    QFont f;
    f.setFamilies({QStringLiteral("P052"), QStringLiteral("C059"), QStringLiteral("DejaVu Serif")});
    f.setPixelSize(int(px));
    f.setBold(true);
    f.setItalic(true);
    f.setLetterSpacing(QFont::PercentageSpacing, 104);
    QPainterPath path;
    const QString text = QStringLiteral("Oxt Quandrel");
    const QFontMetricsF fm(f);
    // The advance width centres the text horizontally. The baseline sits 0.35 ascent below the
    // centre of `r`, which centres the capitals vertically.
    const double tw = fm.horizontalAdvance(text);
    path.addText(QPointF(r.center().x() - tw / 2, r.center().y() + fm.ascent() * 0.35), f, text);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Six strokes from 13.2 px down to 2.2 px wide, each at alpha 26 and shifted 2 px down. The
    // narrower strokes overlap more often, so the shadow is darkest near the letters and fades
    // outward.
    for (int i = 6; i >= 1; --i) {
        p.setPen(QPen(QColor(0, 0, 0, 26), i * 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path.translated(0, 2));
    }
    // The gradient runs in picture coordinates over the height of `r`, not of the glyphs, so the
    // metallic band's position depends on the rectangle passed in.
    QLinearGradient g(QPointF(0, r.top()), QPointF(0, r.bottom()));
    g.setColorAt(0, QColor(255, 244, 200));
    g.setColorAt(0.45, QColor(226, 186, 100));
    g.setColorAt(0.55, QColor(176, 128, 56));
    g.setColorAt(1, QColor(236, 200, 120));
    p.setPen(QPen(QColor(60, 36, 14), 1.6));
    p.setBrush(g);
    p.drawPath(path);
    p.restore();
}

void subtitle(QPainter &p, const QRectF &r, double px)
{
    const QString s = QStringLiteral("霧の都の探偵事務所");
    const QFont f = mincho(px, true);
    const double tw = QFontMetricsF(f).horizontalAdvance(s);
    const double cx = r.center().x(), cy = r.center().y();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(alpha(kGold, 220), 1.2));
    // The rules start 22 px beyond each end of the text and run 88 px outward. The diamonds below
    // sit between them, 14 px from the text.
    p.drawLine(QPointF(cx - tw / 2 - 110, cy), QPointF(cx - tw / 2 - 22, cy));
    p.drawLine(QPointF(cx + tw / 2 + 22, cy), QPointF(cx + tw / 2 + 110, cy));
    p.setPen(Qt::NoPen);
    p.setBrush(kGold);
    for (double x : {cx - tw / 2 - 14, cx + tw / 2 + 14}) {
        QPolygonF d;
        d << QPointF(x, cy - 5) << QPointF(x + 5, cy) << QPointF(x, cy + 5) << QPointF(x - 5, cy);
        p.drawPolygon(d);
    }
    p.restore();
    // The text is drawn after restore(), so the painter state textFx sees is the caller's, not the
    // antialiasing set here.
    textFx(p, r, Qt::AlignCenter, s, f, QColor(250, 244, 228), QColor(0, 0, 0, 220), 2.0);
}

// A dark translucent panel with an ornate border.
void darkPanel(QPainter &p, const QRectF &r, int a = 170)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(6, 8, 16, a));
    // The panel darkens towards the bottom by 30 alpha, clamped at 255: a = 175 ends at 205.
    g.setColorAt(1, QColor(4, 4, 10, std::min(255, a + 30)));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(r, 10, 10);
    p.restore();
    ornateBorder(p, r.adjusted(6, 6, -6, -6), alpha(kGold, 170), 1.2, 14);
}

QImage messageFrame()
{
    // 444 x 118 is the same size as the message inset in drawWindowFrame.
    QImage img = blank(444, 118);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(QPointF(0, 0), QPointF(0, 118));
    g.setColorAt(0, QColor(30, 34, 52));
    g.setColorAt(0.12, QColor(16, 18, 30));
    g.setColorAt(1, QColor(8, 9, 16));
    p.fillRect(img.rect(), g);
    // faint glass sheen
    QLinearGradient sheen(QPointF(0, 0), QPointF(444, 118));
    sheen.setColorAt(0, QColor(255, 255, 255, 16));
    sheen.setColorAt(0.4, QColor(255, 255, 255, 0));
    p.fillRect(img.rect(), sheen);
    p.setPen(QPen(QColor(0, 0, 0), 2));
    p.drawRect(QRectF(1, 1, 442, 116));
    ornateBorder(p, QRectF(5, 5, 434, 108), kGold, 1.4, 12);
    // small flourishes at the middle of the long sides
    p.setPen(Qt::NoPen);
    p.setBrush(kGold);
    // The two diamonds sit at x 222, the middle of the 444 px width, centred on the top and bottom
    // lines of the ornate border (y 5 and 113).
    for (double y : {5.0, 113.0}) {
        QPolygonF d;
        d << QPointF(222, y - 4) << QPointF(228, y) << QPointF(222, y + 4) << QPointF(216, y);
        p.drawPolygon(d);
    }
    return finish(img);
}

// One wide page of the detective's casebook on its leather cover. The game
// writes the briefing and the hint list into x 22..575, y 12..375 of this
// picture (a header line, the rule below it, then the text), so nothing but
// the bare page may be drawn there.
QImage notebook()
{
    // 588 x 387 is the same size as the main picture inset in drawWindowFrame.
    QImage img = blank(588, 387);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    leather(p, QRectF(0, 0, 588, 387), QColor(58, 34, 24), 802);
    const QRectF pg(6, 6, 576, 376);
    // the pages below, seen at the lower edge
    for (int i = 3; i >= 1; --i)
        p.fillRect(pg.translated(0, i * 1.5), QColor(40 - i * 4, 34 - i * 4, 28 - i * 4));
    QLinearGradient g(pg.topLeft(), pg.bottomRight());
    g.setColorAt(0, QColor(60, 50, 40));
    g.setColorAt(1, QColor(52, 44, 36));
    p.fillRect(pg, g);
    // The fixed seed makes the grain identical on every run, as the leather seed does.
    Rng rng(8002);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 900; ++i) {
        p.setBrush(QColor(255, 240, 210, rng.irange(2, 6)));
        p.drawEllipse(QPointF(pg.left() + rng.uni() * pg.width(), pg.top() + rng.uni() * pg.height()), 1.2, 1.2);
    }
    // a thin shade along the edges of the page, outside the writing
    p.setPen(QPen(QColor(0, 0, 0, 70), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(pg.adjusted(1, 1, -1, -1));
    // binder holes down the left margin
    for (double y = 34; y < 370; y += 42) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(24, 18, 14));
        p.drawEllipse(QPointF(14, y), 3.2, 3.2);
        p.setPen(QPen(QColor(255, 240, 210, 30), 0.8));
        p.setBrush(Qt::NoBrush);
        // Qt angles are in sixteenths of a degree, so this is an arc from 200° through 160° to
        // 360°: a faint highlight along the hole's lower edge.
        p.drawArc(QRectF(10.8, y - 3.2, 6.4, 6.4), 200 * 16, 160 * 16);
    }
    // the rule under the header line
    p.setPen(QPen(alpha(kGold, 120), 1));
    // The rule sits at y 39.5 so a 1 px pen fills exactly pixel row 39. It spans exactly the
    // writing width, 22 to 575.
    p.drawLine(QPointF(22, 39.5), QPointF(575, 39.5));
    // gold corner guards
    p.setPen(Qt::NoPen);
    p.setBrush(kGoldDim);
    const double c = 12;
    for (const QPointF &corner : {pg.topLeft(), pg.topRight(), pg.bottomLeft(), pg.bottomRight()}) {
        // The signs make each triangle's legs run from its corner into the page. Testing against
        // 100 separates left from right and top from bottom, because the page starts at 6 and ends
        // far past 100 on both axes.
        const double sx = corner.x() < 100 ? 1 : -1, sy = corner.y() < 100 ? 1 : -1;
        QPolygonF t;
        t << corner << corner + QPointF(sx * c, 0) << corner + QPointF(0, sy * c);
        p.drawPolygon(t);
    }
    // the ribbon marker hangs out below the page
    p.setBrush(QColor(120, 24, 34));
    QPolygonF rib;
    // The ribbon starts at y 378, inside the page (which ends at 382), and runs to the picture's
    // bottom edge. Its lower end has a V notch whose point is at y 383.
    rib << QPointF(520, 378) << QPointF(532, 378) << QPointF(532, 387) << QPointF(526, 383) << QPointF(520, 387);
    p.drawPolygon(rib);
    return finish(img);
}

} // namespace

QImage drawPanorama(QSize out, Tod tod, quint64 seed, bool harbour)
{
    RenderOpts o;
    o.vignette = 0.5;
    // The scene body receives `harbour` by reference capture and is drawn through render() with a
    // 600 x 450 size, a vignette of 0.5 and the given output size.
    return render(out, QSizeF(600, 450), tod, seed, [&](Ctx &c) { panoramaBody(c, harbour); }, o);
}

QImage drawInterface(const QString &kind)
{
    // The cover is a morning panorama with two gradients on top: one darkens the top 230 px behind
    // the logo and subtitle, the other the bottom 130 px.
    if (kind == "cover") {
        QImage img = drawPanorama(QSize(800, 600), Tod::Morning, seedOf("cover"), false);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient band(QPointF(0, 0), QPointF(0, 230));
        band.setColorAt(0, QColor(6, 8, 16, 200));
        band.setColorAt(1, QColor(6, 8, 16, 0));
        p.fillRect(QRectF(0, 0, 800, 230), band);
        logo(p, QRectF(0, 30, 800, 90), 64);
        subtitle(p, QRectF(0, 122, 800, 50), 34);
        QLinearGradient low(QPointF(0, 470), QPointF(0, 600));
        low.setColorAt(0, QColor(4, 4, 8, 0));
        low.setColorAt(0.4, QColor(4, 4, 8, 150));
        low.setColorAt(1, QColor(4, 4, 8, 210));
        p.fillRect(QRectF(0, 470, 800, 130), low);
        return img;
    }
    if (kind == "notebook")
        return notebook();
    if (kind == "message_frame")
        return messageFrame();
    // "black" is the only kind that reaches the plain 800 x 600 fill. Any other name not matched
    // above stops the program through qFatal.
    if (kind != "black")
        qFatal("mkinstall: no interface picture \"%s\" to draw", qPrintable(kind));
    return finish(blank(800, 600));
}

bool isInterfaceKind(const QString &kind)
{
    // Membership test against a fixed list, built once on first call.
    static const QStringList kinds = {"cover", "notebook", "message_frame", "black", "map"};
    return kinds.contains(kind);
}

QImage drawWindowFrame()
{
    QImage img = blank(800, 600);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    leather(p, QRectF(0, 0, 800, 600), QColor(34, 30, 40), 7);
    // the right column: a calmer panel for the command buttons
    const QRectF col(620, 0, 180, 440);
    QLinearGradient cg(col.topLeft(), col.topRight());
    cg.setColorAt(0, QColor(26, 24, 32));
    cg.setColorAt(1, QColor(20, 18, 26));
    p.fillRect(col, cg);
    p.setPen(QPen(alpha(kGold, 120), 1));
    p.drawLine(QPointF(620.5, 8), QPointF(620.5, 432));
    p.drawLine(QPointF(628, 436.5), QPointF(796, 436.5));
    // A large magnifier at alpha 34, so it shows only faintly behind the buttons.
    magnifier(p, QPointF(704, 330), 30, QColor(204, 170, 98, 34), 3);
    // main picture, portraits, message area
    inset(p, QRectF(18, 19, 588, 387), 6);
    inset(p, QRectF(40, 448, 110, 130), 4);
    inset(p, QRectF(648, 448, 110, 130), 4);
    inset(p, QRectF(178, 450, 444, 118), 4);
    ornateBorder(p, QRectF(3, 3, 794, 594), alpha(kGold, 150), 1.2, 16);
    // rivets between the boxes
    p.setPen(Qt::NoPen);
    // The rivet columns sit in the gaps between boxes: x 164 between the left portrait (ending at
    // 150) and the message box (starting at 178), and x 634 between the message box (ending at
    // 622) and the right portrait (starting at 648).
    for (double x : {164.0, 634.0})
        for (double y : {470.0, 513.0, 556.0}) {
            // The gradient centre is 1 px up and left of the rivet centre, which puts the
            // highlight on the upper left.
            QRadialGradient g(QPointF(x - 1, y - 1), 4);
            g.setColorAt(0, QColor(250, 226, 160));
            g.setColorAt(1, QColor(120, 90, 40));
            p.setBrush(g);
            p.drawEllipse(QPointF(x, y), 3, 3);
        }
    return finish(img);
}

QImage drawTitle(int n)
{
    QImage img;
    if (n == 1) {
        img = drawPanorama(QSize(800, 600), Tod::Morning, seedOf("ttl01"), false);
    } else {
        RenderOpts o;
        o.vignette = 0.6;
        // n == 2 draws the night harbour. Every n other than 1 and 2 draws the dusk park. The seed
        // name follows n, so n = 3 gives "ttl03".
        const Tod tod = n == 2 ? Tod::Night : Tod::Dusk;
        img = render(QSize(800, 600), QSizeF(600, 450), tod, seedOf(QStringLiteral("ttl0%1").arg(n)),
                     [&](Ctx &c) {
                         if (n == 2) {
                             sceneBackdrop(c, QStringLiteral("harbour"));
                             return;
                         }
                         // the clock tower stands beside the menu, the park around it
                         skyline(c, c.H * 0.7, 20, 50, 0.6, true);
                         clockTower(c, QPointF(c.W * 0.11, c.H * 0.97), c.H * 0.74, QColor(168, 150, 124));
                         for (double x : {0.84, 0.95, 0.72})
                             tree(c, QPointF(c.W * x, c.H * 0.98), c.H * c.rng.range(0.36, 0.5), QColor(60, 96, 56));
                         fence(c, 0, c.W, c.H * 0.99, c.H * 0.05, QColor(30, 30, 34));
                         lampPost(c, QPointF(c.W * 0.25, c.H * 1.0), c.H * 0.4);
                     },
                     o);
    }
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(QPointF(0, 0), QPointF(0, 250));
    band.setColorAt(0, QColor(6, 8, 16, 210));
    band.setColorAt(0.7, QColor(6, 8, 16, 120));
    band.setColorAt(1, QColor(6, 8, 16, 0));
    p.fillRect(QRectF(0, 0, 800, 250), band);
    logo(p, QRectF(0, 52, 800, 100), 76);
    subtitle(p, QRectF(0, 160, 800, 50), 30);
    // The dark panel covers x 186..644, y 258..592, below the logo band.
    darkPanel(p, QRectF(186, 258, 458, 334), 175);
    return img;
}

QImage drawButton(const QString &label, int icon)
{
    QImage img = blank(105, 44);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(img.rect(), QColor(20, 18, 26));
    const QRectF r(1.5, 1.5, 102, 41);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(66, 58, 70));
    g.setColorAt(0.5, QColor(38, 32, 44));
    g.setColorAt(1, QColor(22, 18, 26));
    p.setBrush(g);
    p.setPen(QPen(kGold, 1.2));
    p.drawRoundedRect(r, 6, 6);
    p.setPen(QPen(QColor(255, 240, 200, 60), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(2.5, 2.5, -2.5, -2.5), 4, 4);
    // icon
    const QPointF ic(17, 22);
    const QColor ink(232, 204, 140);
    p.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Icon 0 is a sheet with three lines and 1 a magnifier. Icon 2 is an arrow pointing right and
    // 3 a question-mark glyph. Icon 4 is a diagonal stroke with a short tick. Any other value
    // draws a rounded box with a tail at its lower left.
    switch (icon) {
    case 0: // a case file
        p.drawRect(QRectF(ic.x() - 6, ic.y() - 8, 12, 16));
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(ic.x() - 3, ic.y() - 4 + i * 4), QPointF(ic.x() + 3, ic.y() - 4 + i * 4));
        break;
    case 1:
        magnifier(p, ic + QPointF(-2, -2), 5, ink, 1.6);
        break;
    case 2: {
        QPolygonF a;
        a << ic + QPointF(-7, -4) << ic + QPointF(1, -4) << ic + QPointF(1, -8) << ic + QPointF(8, 0) << ic + QPointF(1, 8)
          << ic + QPointF(1, 4) << ic + QPointF(-7, 4);
        p.drawPolygon(a);
        break;
    }
    case 3:
        textFx(p, QRectF(ic.x() - 9, ic.y() - 11, 18, 22), Qt::AlignCenter, QStringLiteral("？"), mincho(18, true), ink,
               QColor(0, 0, 0, 0), 0);
        break;
    case 4:
        p.drawLine(ic + QPointF(-6, 7), ic + QPointF(6, -7));
        p.drawLine(ic + QPointF(-6, 7), ic + QPointF(-3, 6));
        break;
    default: {
        QPainterPath b;
        b.addRoundedRect(QRectF(ic.x() - 8, ic.y() - 7, 16, 11), 4, 4);
        p.drawPath(b);
        p.drawLine(ic + QPointF(-3, 4), ic + QPointF(-6, 8));
        break;
    }
    }
    double px = 14.5;
    // The label font shrinks in 0.5 px steps from 14.5 until the text fits 70 px. It stops at 9 px
    // after at most 11 steps, even if the text still does not fit.
    while (px > 9 && QFontMetricsF(gothic(px, true)).horizontalAdvance(label) > 70)
        px -= 0.5;
    textFx(p, QRectF(28, 0, 72, 44), Qt::AlignCenter, label, gothic(px, true), QColor(250, 244, 230), QColor(0, 0, 0, 220), 1.2);
    return finish(img);
}

QImage drawConfirm(int highlight)
{
    QImage img = blank(171, 113);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The opaque fill under the rounded box keeps the corners outside the rounding opaque, for
    // finish().
    p.fillRect(img.rect(), QColor(14, 12, 20));
    QLinearGradient g(QPointF(0, 0), QPointF(0, 113));
    g.setColorAt(0, QColor(40, 36, 52));
    g.setColorAt(1, QColor(16, 14, 22));
    p.setBrush(g);
    p.setPen(QPen(kGold, 1.2));
    p.drawRoundedRect(QRectF(1, 1, 169, 111), 6, 6);
    p.fillRect(QRectF(4, 4, 163, 18), QColor(70, 54, 34));
    textFx(p, QRectF(4, 3, 163, 19), Qt::AlignCenter, QStringLiteral("確認"), gothic(12, true), QColor(250, 236, 200),
           QColor(0, 0, 0, 0), 0);
    textFx(p, QRectF(4, 30, 163, 24), Qt::AlignCenter, QStringLiteral("この予定で調査しますか？"), gothic(12.5, true),
           QColor(250, 246, 236), QColor(0, 0, 0, 200), 1);
    // A lit button gets a glow 3 px larger on every side, a light gold fill, a pale outline and
    // dark text without shadow. An unlit one is grey-violet with light, shadowed text.
    auto button = [&](const QRectF &r, const QString &s, bool on) {
        QLinearGradient bg(r.topLeft(), r.bottomLeft());
        if (on) {
            bg.setColorAt(0, QColor(255, 226, 150));
            bg.setColorAt(1, QColor(196, 142, 60));
        } else {
            bg.setColorAt(0, QColor(70, 62, 78));
            bg.setColorAt(1, QColor(34, 30, 40));
        }
        if (on) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 210, 120, 70));
            p.drawRoundedRect(r.adjusted(-3, -3, 3, 3), 6, 6);
        }
        p.setBrush(bg);
        p.setPen(QPen(on ? QColor(255, 246, 220) : kGold, 1));
        p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        textFx(p, r, Qt::AlignCenter, s, gothic(12.5, true), on ? QColor(40, 26, 10) : QColor(250, 244, 230),
               on ? QColor(0, 0, 0, 0) : QColor(0, 0, 0, 200), on ? 0 : 1);
    };
    // highlight 1 lights the first button and 2 the second. Any other value leaves both unlit.
    button(QRectF(24, 64, 49, 25), QStringLiteral("はい"), highlight == 1);
    button(QRectF(88, 64, 57, 25), QStringLiteral("いいえ"), highlight == 2);
    return finish(img);
}

QImage drawRiddlePanel()
{
    QImage img = blank(800, 600);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    leather(p, QRectF(0, 0, 800, 600), QColor(30, 26, 24), 4301);
    // The radial vignette stays clear out to 0.6 × 520 = 312 px from the centre, then darkens
    // towards alpha 150 at 520 px. The corners lie 500 px away, at 0.96 of the radius, so they
    // reach about alpha 135.
    QRadialGradient v(QPointF(400, 300), 520);
    v.setColorAt(0.6, QColor(0, 0, 0, 0));
    v.setColorAt(1, QColor(0, 0, 0, 150));
    p.fillRect(img.rect(), v);
    ornateBorder(p, QRectF(10, 10, 780, 580), alpha(kGold, 170), 1.4, 18);
    auto box = [&](const QRectF &r, int a) {
        p.setPen(QPen(alpha(kGold, 90), 1));
        p.setBrush(QColor(0, 0, 0, a));
        p.drawRoundedRect(r, 6, 6);
    };
    // The game writes the title at 56,48, the riddle text at 88,96 (681 x 177),
    // the question and answers at 88..361, 312..433 and the related hints at
    // 144,488 (537 x 81): every rule and box frame keeps clear of them.
    // title line
    p.setPen(QPen(alpha(kGold, 160), 1.2));
    // The title rule lies below the title written at y 48 and spans x 56..769, the same width as
    // the body box below.
    p.drawLine(QPointF(56, 84.5), QPointF(769, 84.5));
    p.setPen(Qt::NoPen);
    p.setBrush(kGold);
    QPolygonF d;
    d << QPointF(412, 80.5) << QPointF(416, 84.5) << QPointF(412, 88.5) << QPointF(408, 84.5);
    p.drawPolygon(d);
    // Each box encloses its text area with margins: the body 76..781 x 90..282 holds 88..769 x
    // 96..273, the question box 40..428 x 292..474 holds 88..361 x 312..433, and the hints box
    // 134..691 x 480..577 holds 144..681 x 488..569.
    box(QRectF(76, 90, 705, 192), 70);   // body
    box(QRectF(40, 292, 388, 182), 80);  // question and answers
    box(QRectF(134, 480, 557, 97), 80);  // related hints
    // a quiet emblem on the right: magnifier over a question mark
    const QColor emb(204, 170, 98, 40);
    magnifier(p, QPointF(612, 338), 40, emb, 3);
    // The question mark's square is the ring's bounding square (612 ± 40, 338 ± 40), so the glyph
    // sits centred inside the magnifier.
    textFx(p, QRectF(572, 298, 80, 80), Qt::AlignCenter, QStringLiteral("？"), mincho(56, true), emb, QColor(0, 0, 0, 0), 0);
    return finish(img);
}

} // namespace mk
