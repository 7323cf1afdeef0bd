// Interior scenes: offices, shops, rooms of houses and of the castle, all in
// one-point perspective.
#include "mk.h"

#include <QHash>
#include <QLinearGradient>
#include <QRadialGradient>
#include <QtMath>
#include <cmath>

namespace mk {

namespace {

// Draws an office in one of two layouts: the reception flag swaps the desk, chairs, papers and
// candle for a low table, a pair of sofas, a paper and a small white vessel. The shelves, window,
// wall decorations and hanging lamp are the same in both layouts.
void officeRoom(Ctx &c, bool reception)
{
    const double H = c.H, W = c.W;
    const QRectF back(W * 0.2, H * 0.14, W * 0.6, H * 0.56);
    // The returned Room is kept only so that both wallPaint calls below can draw on its side
    // walls.
    Room rm = room(c, back, QColor(120, 90, 70), QColor(110, 76, 50), QColor(90, 70, 56), 3, true);
    skyWindow(c, QRectF(back.center().x() - W * 0.1, back.top() + H * 0.06, W * 0.2, H * 0.3), QColor(70, 50, 36), false, true,
              QColor(110, 40, 40));
    // Both shelves are 0.16W wide and inset 0.02W inside the back wall, so they clear the central
    // window. At W=800 the left shelf spans 176–304, the window spans 320–480 and the right shelf
    // spans 496–624.
    bookshelf(c, QRectF(back.left() + W * 0.02, back.top() + H * 0.05, W * 0.16, back.height() - H * 0.05), QColor(90, 60, 40));
    bookshelf(c, QRectF(back.right() - W * 0.18, back.top() + H * 0.05, W * 0.16, back.height() - H * 0.05), QColor(90, 60, 40));
    // The map is drawn in fixed pixel coordinates that are not scaled by W or H, so its size
    // depends only on the frame that wallPaint sets up for this wall.
    wallPaint(c, rm, true, [&](QPainter &p, QRectF f) {
        // a city map pinned to the left wall
        p.fillRect(QRectF(140, 60, 150, 110), QColor(220, 206, 170));
        p.setPen(QPen(QColor(120, 90, 60), 2));
        // The line tops step 18 px and the bottoms step 14 px, so the eight lines lean closer
        // together towards the bottom. For i=7 the line runs from x=276 at the top to x=258 at the
        // bottom.
        for (int i = 0; i < 8; ++i)
            p.drawLine(QPointF(150 + i * 18, 64), QPointF(160 + i * 14, 166));
        p.setPen(QPen(QColor(190, 40, 40), 3));
        p.drawEllipse(QPointF(220, 110), 10, 8);
        // The frame argument is ignored here; Q_UNUSED only stops the unused-parameter warning.
        Q_UNUSED(f);
    });
    wallPaint(c, rm, false, [&](QPainter &p, QRectF) {
        // coat rack
        p.fillRect(QRectF(250, 60, 8, 230), QColor(60, 40, 28));
        p.setBrush(QColor(40, 40, 46));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(254, 70), 26, 8);
        p.drawRoundedRect(QRectF(236, 44, 36, 26), 10, 10);
        p.fillRect(QRectF(232, 80, 44, 110), QColor(90, 80, 70));
    });
    if (reception) {
        table(c, QPointF(W * 0.5, H * 0.9), W * 0.34, H * 0.14, H * 0.06, QColor(100, 66, 40));
        // The sign s mirrors each sofa about W*0.5: left = 0.5W + s·0.3W − 0.1W. At W=800 the two
        // sofas span 80–240 and 560–720, both 0.2W wide.
        for (int s : {-1, 1}) {
            QPainter &p = *c.p;
            const QRectF sofa(W * 0.5 + s * W * 0.3 - W * 0.1, H * 0.66, W * 0.2, H * 0.26);
            p.setBrush(QColor(110, 40, 40));
            p.setPen(QPen(QColor(60, 20, 20), 1));
            p.drawRoundedRect(sofa, 10, 10);
            p.setBrush(QColor(140, 56, 50));
            // The cushion is inset 10 px on each side and starts 40% of the way down the sofa, so
            // the darker top part reads as the backrest.
            p.drawRoundedRect(sofa.adjusted(10, sofa.height() * 0.4, -10, 0), 8, 8);
        }
        paper(*c.p, QPointF(W * 0.48, H * 0.73), W * 0.06, H * 0.04, -8);
        // The vessel is an ellipse and a 10×7 rectangle in the same colour, with the rectangle's
        // bottom edge on the ellipse's centre line.
        QPainter &p = *c.p;
        p.setBrush(QColor(240, 240, 236));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(W * 0.56, H * 0.74), 7, 3);
        p.fillRect(QRectF(W * 0.56 - 5, H * 0.74 - 7, 10, 7), QColor(240, 240, 236));
    } else {
        // The chair is drawn before the desk, so the desk covers its lower part. The second chair,
        // at H*0.98 and with a larger height, stands nearer the viewer in the left foreground.
        chair(c, QPointF(W * 0.5, H * 0.72), H * 0.2, QColor(70, 40, 30));
        desk(c, QRectF(W * 0.3, H * 0.68, W * 0.4, H * 0.2), QColor(110, 70, 42));
        paper(*c.p, QPointF(W * 0.42, H * 0.655), W * 0.07, H * 0.03, 6);
        paper(*c.p, QPointF(W * 0.5, H * 0.66), W * 0.06, H * 0.03, -10);
        candle(c, QPointF(W * 0.62, H * 0.665), H * 0.05);
        chair(c, QPointF(W * 0.12, H * 0.98), H * 0.32, QColor(80, 46, 30), true);
    }
    // The lamp is drawn last so that it hangs in front of everything else in the room.
    hangingLamp(c, QPointF(W * 0.5, 0), H * 0.06, W * 0.06);
}

// Draws a close-up of a desk rather than a room: a wall with a pin board fills the top half of the
// canvas and a desk top fills the bottom half. The pins are random, but the sketch is tied to the
// third pin.
void deskView(Ctx &c)
{
    const double H = c.H, W = c.W;
    QPainter &p = *c.p;
    // wall with a pin board
    p.fillRect(QRectF(0, 0, W, H * 0.5), QColor(110, 84, 66));
    stonewall(p, QRectF(0, 0, W, H * 0.5), QColor(120, 92, 72), c.rng, 60, 30);
    const QRectF board(W * 0.16, H * 0.04, W * 0.68, H * 0.4);
    p.fillRect(board.adjusted(-6, -6, 6, 6), QColor(70, 44, 28));
    p.fillRect(board, QColor(170, 130, 86));
    // Each pin sits 0.03H above its note's centre. The string links and the sketch below read pins
    // by index, so the loop's fixed count of 7 is what makes pins[2] valid.
    std::vector<QPointF> pins;
    for (int i = 0; i < 7; ++i) {
        const QPointF pc(board.left() + board.width() * c.rng.range(0.1, 0.9), board.top() + board.height() * c.rng.range(0.2, 0.8));
        // Every third note (i = 0, 3, 6) uses the darker paper colour.
        paper(p, pc, W * c.rng.range(0.07, 0.1), H * c.rng.range(0.07, 0.1), c.rng.range(-8, 8),
              i % 3 == 0 ? QColor(230, 222, 200) : QColor(240, 236, 220));
        pins.push_back(pc + QPointF(0, -H * 0.03));
    }
    p.setPen(QPen(QColor(190, 30, 30), 1.2));
    // Only odd i draws a segment, so the string joins pins 0–1, 2–3 and 4–5, and pin 6 is left
    // unlinked.
    for (size_t i = 1; i < pins.size(); ++i)
        if (i % 2 || i == 3)
            p.drawLine(pins[i - 1], pins[i]);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 40, 40));
    for (auto &pt : pins)
        p.drawEllipse(pt, 2.5, 2.5);
    // a silhouette sketch on one note
    p.setBrush(QColor(40, 40, 40, 160));
    // The sketch is placed 12 px below the third pin, so it lands on whichever note that pin
    // holds.
    p.drawEllipse(pins[2] + QPointF(0, 12), 4, 5);
    // desk top
    QPolygonF top;
    // The desk top overshoots the canvas by 10 px at the top edge and by 60 px at the bottom.
    // Widening towards the viewer gives a slight perspective and leaves no gaps at the sides.
    top << QPointF(-10, H * 0.5) << QPointF(W + 10, H * 0.5) << QPointF(W + 60, H) << QPointF(-60, H);
    QLinearGradient tg(QPointF(0, H * 0.5), QPointF(0, H));
    tg.setColorAt(0, QColor(90, 56, 34));
    tg.setColorAt(1, QColor(130, 84, 50));
    p.setBrush(tg);
    p.drawPolygon(top);
    p.setPen(QPen(QColor(70, 44, 26, 120), 1));
    // Ten grain lines run from 0.55H to 1.0H in steps of 0.05H. Only the right end of each line is
    // jittered, by ±3 px, so the lines tilt slightly and by differing amounts.
    for (int i = 0; i < 10; ++i)
        p.drawLine(QPointF(-10, H * (0.55 + i * 0.05)), QPointF(W + 10, H * (0.55 + i * 0.05) + c.rng.range(-3, 3)));
    // green leather blotter, papers, map
    QPolygonF blot;
    // The blotter narrows from 0.22–0.78W at the bottom to 0.26–0.74W at the top, following the
    // same perspective as the desk top.
    blot << QPointF(W * 0.26, H * 0.56) << QPointF(W * 0.74, H * 0.56) << QPointF(W * 0.78, H * 0.9) << QPointF(W * 0.22, H * 0.9);
    p.setBrush(QColor(40, 80, 56));
    p.setPen(QPen(QColor(200, 170, 90), 1));
    p.drawPolygon(blot);
    paper(p, QPointF(W * 0.44, H * 0.72), W * 0.18, H * 0.2, -6);
    paper(p, QPointF(W * 0.58, H * 0.7), W * 0.16, H * 0.18, 9, QColor(226, 214, 186));
    // magnifying glass
    p.save();
    // The translate and rotate are bracketed by save/restore, so nothing drawn later inherits
    // them. The handle starts at x=0.045W, the lens radius, so it begins at the rim and the whole
    // glass tilts by −30°.
    p.translate(W * 0.62, H * 0.8);
    p.rotate(-30);
    p.fillRect(QRectF(W * 0.045, -4, W * 0.1, 8), QColor(70, 40, 24));
    p.setPen(QPen(QColor(200, 170, 90), 4));
    p.setBrush(QColor(200, 220, 230, 90));
    p.drawEllipse(QPointF(0, 0), W * 0.045, W * 0.045);
    p.setPen(QPen(QColor(255, 255, 255, 150), 2));
    // Qt arc angles are given in 1/16 degree, so this highlight runs from 100° to 160° on the
    // upper left of the lens.
    p.drawArc(QRectF(-W * 0.03, -W * 0.03, W * 0.06, W * 0.06), 100 * 16, 60 * 16);
    p.restore();
    // inkwell and quill
    p.setBrush(QColor(30, 30, 40));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(W * 0.8, H * 0.66, W * 0.06, H * 0.06), 4, 4);
    p.setPen(QPen(QColor(236, 230, 216), 2.5));
    p.drawLine(QPointF(W * 0.83, H * 0.67), QPointF(W * 0.88, H * 0.5));
    // pipe
    p.setPen(QPen(QColor(60, 36, 24), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(W * 0.22, H * 0.95), QPointF(W * 0.3, H * 0.9));
    p.setBrush(QColor(70, 40, 26));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(W * 0.16, H * 0.9, W * 0.05, H * 0.07), 4, 4);
    // banker's lamp
    p.fillRect(QRectF(W * 0.12, H * 0.5, 4, H * 0.12), QColor(180, 150, 70));
    // The lamp base is an ellipse centred 2 px right of the stem's left edge, so it sits under the
    // middle of the 4 px stem.
    p.setBrush(QColor(180, 150, 70));
    p.drawEllipse(QPointF(W * 0.12 + 2, H * 0.62), W * 0.04, H * 0.015);
    QPainterPath shadeP;
    shadeP.moveTo(W * 0.04, H * 0.52);
    shadeP.quadTo(QPointF(W * 0.12, H * 0.42), QPointF(W * 0.2, H * 0.52));
    shadeP.closeSubpath();
    p.fillPath(shadeP, QColor(30, 110, 70));
    // The lamp's glow is stronger in dark scenes (alpha 170) than in light ones (alpha 80).
    c.glow(QPointF(W * 0.12, H * 0.53), W * 0.2, QColor(255, 220, 150, c.dark() ? 170 : 80));
    // tea
    p.setBrush(QColor(240, 240, 236));
    p.drawEllipse(QPointF(W * 0.86, H * 0.86), W * 0.05, H * 0.025);
    p.drawRoundedRect(QRectF(W * 0.835, H * 0.8, W * 0.05, H * 0.06), 4, 4);
    p.setBrush(QColor(140, 80, 40));
    p.drawEllipse(QPointF(W * 0.86, H * 0.805), W * 0.022, H * 0.008);
}

// Draws a drawing room with a carpet, fireplace, painting, two windows and a chandelier, followed
// by foreground furniture and a vase of flowers. Each call paints over what was drawn before it,
// so the wall items are drawn first and the sofa and table come last.
void mansionRoom(Ctx &c)
{
    const double H = c.H, W = c.W;
    const QRectF back(W * 0.22, H * 0.12, W * 0.56, H * 0.58);
    Room rm = room(c, back, QColor(120, 60, 64), QColor(100, 66, 44), QColor(200, 190, 170), 2, true);
    carpet(c, rm, 0.25, 0.75, QColor(120, 30, 40));
    // The fireplace stands on the floor line of the back wall. At H=600 the back wall's bottom is
    // 420, so the fireplace spans 300–420, with the painting above it.
    fireplace(c, QRectF(back.center().x() - W * 0.1, back.bottom() - H * 0.2, W * 0.2, H * 0.2), QColor(200, 190, 170), true);
    painting(c, QRectF(back.center().x() - W * 0.07, back.top() + H * 0.08, W * 0.14, H * 0.18), QColor(170, 130, 60),
             QColor(80, 90, 110));
    skyWindow(c, QRectF(back.left() + W * 0.03, back.top() + H * 0.08, W * 0.08, H * 0.3), QColor(230, 220, 200), true, false);
    skyWindow(c, QRectF(back.right() - W * 0.11, back.top() + H * 0.08, W * 0.08, H * 0.3), QColor(230, 220, 200), true, false);
    chandelier(c, QPointF(W * 0.5, 0), W * 0.16);
    // sofa and armchair
    QPainter &p = *c.p;
    const QRectF sofa(W * 0.08, H * 0.7, W * 0.3, H * 0.22);
    p.setBrush(QColor(60, 80, 60));
    p.setPen(QPen(QColor(30, 40, 30), 1));
    p.drawRoundedRect(sofa, 12, 12);
    p.setBrush(QColor(80, 104, 76));
    p.drawRoundedRect(sofa.adjusted(12, sofa.height() * 0.42, -12, 0), 8, 8);
    // The table is drawn before the vase so the vase stands on it. The extra colour passed here is
    // a second colour that the office reception table does not get.
    table(c, QPointF(W * 0.62, H * 0.95), W * 0.2, H * 0.14, H * 0.05, QColor(90, 56, 36), QColor(230, 226, 210));
    p.setBrush(QColor(150, 170, 200));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(W * 0.6, H * 0.72, W * 0.03, H * 0.08), 4, 4);
    // Five flower blobs alternate between red (odd i) and yellow (even i). Their vertical jitter
    // of −8..+2 px around 0.7H keeps them mostly above the vase top at 0.72H.
    for (int i = 0; i < 5; ++i) {
        p.setBrush(i % 2 ? QColor(230, 80, 90) : QColor(250, 230, 120));
        p.drawEllipse(QPointF(W * 0.615 + c.rng.range(-10, 10), H * 0.7 + c.rng.range(-8, 2)), 4, 4);
    }
}

// Draws a bare room with no furniture, whose back wall matches the mansion room's. The trim colour
// is always the wall colour darkened by shade(wall, 0.8).
void simpleRoom(Ctx &c, QColor wall, int pattern, QColor floorCol, bool planks)
{
    const double H = c.H, W = c.W;
    room(c, QRectF(W * 0.22, H * 0.14, W * 0.56, H * 0.56), wall, floorCol, shade(wall, 0.8), pattern, planks);
}

// Draws a warehouse whose big doors depend on the time of day. The doors stand open, showing sky
// and water, only in the morning and by day; otherwise they are closed plank doors.
void warehouseRoom(Ctx &c)
{
    const double H = c.H, W = c.W;
    const QRectF back(W * 0.24, H * 0.16, W * 0.52, H * 0.54);
    room(c, back, QColor(110, 84, 62), QColor(90, 80, 70), QColor(60, 50, 40), 6, false);
    QPainter &p = *c.p;
    // big doors
    const QRectF door(back.center().x() - W * 0.1, back.bottom() - H * 0.34, W * 0.2, H * 0.34);
    // Only Morning and Day open the doors; every other time of day takes the closed branch.
    if (c.L.tod == Tod::Morning || c.L.tod == Tod::Day) {
        // by day the doors stand open on the misty harbour, and light spills in
        QLinearGradient sky(door.topLeft(), door.bottomLeft());
        // The gradient stops at 0.62 and 0.63 make a hard horizon at 62–63% of the door height.
        // Above it is sky from the scene's light set, and below it is fixed-colour water.
        sky.setColorAt(0, c.L.skyMid);
        sky.setColorAt(0.62, c.L.skyLow);
        sky.setColorAt(0.63, QColor(120, 140, 160));
        sky.setColorAt(1, QColor(90, 110, 130));
        p.fillRect(door, sky);
        // This dark band covers the left 40% of the opening from 55% of its height and ends at
        // 63%, so it sits right on the horizon.
        p.fillRect(QRectF(door.left(), door.top() + door.height() * 0.55, door.width() * 0.4, door.height() * 0.08),
                   QColor(60, 60, 66));
        // The two open leaves are placed just outside the doorway, each 0.05W wide, one on each
        // side.
        for (int s = -1; s <= 1; s += 2) {
            const QRectF leaf(s < 0 ? door.left() - W * 0.05 : door.right(), door.top(), W * 0.05, door.height());
            planksV(p, leaf, QColor(70, 50, 36), c.rng, 8);
        }
        // The light beam is handed to c.later as a lambda that captures d, H and W by value, so it
        // does not refer to this function's locals when it runs.
        const QRectF d = door;
        c.later([d, H, W](QPainter &q) {
            QPolygonF beam;
            // The beam spreads from the door's sill to the bottom of the canvas, widening by 0.14W
            // on each side. Its alpha fades from 90 to 0 to give a soft patch of light on the
            // floor.
            beam << d.bottomLeft() << d.bottomRight() << QPointF(d.right() + W * 0.14, H) << QPointF(d.left() - W * 0.14, H);
            QLinearGradient g(QPointF(0, d.bottom()), QPointF(0, H));
            g.setColorAt(0, QColor(255, 240, 220, 90));
            g.setColorAt(1, QColor(255, 240, 220, 0));
            q.setPen(Qt::NoPen);
            q.setBrush(g);
            q.drawPolygon(beam);
        });
    } else {
        // The closed doors get a diagonal brace and a centre seam drawn over the planks.
        planksV(p, door, QColor(70, 50, 36), c.rng, 12);
        p.setPen(QPen(QColor(40, 30, 22), 3));
        p.drawLine(door.topLeft(), door.bottomRight());
        p.drawLine(QPointF(door.center().x(), door.top()), QPointF(door.center().x(), door.bottom()));
    }
    // beams
    for (int i = 0; i < 3; ++i) {
        // Three ceiling beams sit at 0.02H, 0.07H and 0.12H, each 0.03H tall.
        const double y = H * (0.02 + i * 0.05);
        p.fillRect(QRectF(0, y, W, H * 0.03), QColor(60, 42, 30));
    }
    // Each side gets five crates. Column i%3 and row i/3 place i=0–2 on the floor at 0.92H and
    // i=3–4 a row higher at 0.78H, over the first two columns. The columns are 0.07W apart but
    // each crate is 0.1W wide, so every crate partly covers the one drawn before it.
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i < 5; ++i) {
            const double x = s == 0 ? W * (0.02 + (i % 3) * 0.07) : W * (0.78 + (i % 3) * 0.07);
            const double y = H * (0.92 - (i / 3) * 0.14);
            crate(c, QRectF(x, y - H * 0.14, W * 0.1, H * 0.14), shade(QColor(140, 104, 70), c.rng.range(0.8, 1.1)));
        }
    barrel(c, QPointF(W * 0.35, H * 0.86), H * 0.14, QColor(110, 74, 44));
    barrel(c, QPointF(W * 0.42, H * 0.84), H * 0.13, QColor(100, 70, 40));
    crate(c, QRectF(W * 0.58, H * 0.74, W * 0.09, H * 0.1), QColor(150, 110, 70));
    hangingLamp(c, QPointF(W * 0.5, 0), H * 0.14, W * 0.06);
}

// Draws a pale clinic room with a window, a light shelf, a bed, a folding screen and a small table
// holding a basin and a bottle.
void clinicRoom(Ctx &c)
{
    const double H = c.H, W = c.W;
    const QRectF back(W * 0.22, H * 0.12, W * 0.56, H * 0.58);
    room(c, back, QColor(200, 210, 200), QColor(150, 140, 120), QColor(220, 224, 220), 0, true);
    skyWindow(c, QRectF(back.center().x() - W * 0.08, back.top() + H * 0.06, W * 0.16, H * 0.24), QColor(240, 240, 236));
    bookshelf(c, QRectF(back.right() - W * 0.17, back.top() + H * 0.12, W * 0.14, back.height() - H * 0.12), QColor(220, 220, 214), true);
    bed(c, QRectF(W * 0.04, H * 0.7, W * 0.36, H * 0.16), QColor(240, 240, 236), QColor(170, 170, 170));
    QPainter &p = *c.p;
    // folding screen
    for (int i = 0; i < 3; ++i) {
        // The three screen panels sit side by side from 0.62W to 0.80W with alternating tints, and
        // a 2 px grey line marks the left edge of each panel.
        const QRectF panel(W * (0.62 + i * 0.06), H * 0.5, W * 0.06, H * 0.36);
        p.fillRect(panel, i % 2 ? QColor(214, 220, 214) : QColor(236, 240, 236));
        p.fillRect(QRectF(panel.left(), panel.top(), 2, panel.height()), QColor(150, 150, 150));
    }
    table(c, QPointF(W * 0.5, H * 0.92), W * 0.14, H * 0.16, H * 0.04, QColor(200, 200, 196));
    p.setBrush(QColor(220, 230, 240));
    p.setPen(QPen(QColor(150, 160, 170), 1));
    p.drawEllipse(QPointF(W * 0.5, H * 0.75), W * 0.04, H * 0.015);
    p.setBrush(QColor(120, 170, 130));
    p.drawRoundedRect(QRectF(W * 0.53, H * 0.72, W * 0.015, H * 0.04), 2, 2);
}

// Draws a tavern with a bar counter across the back wall, a long shelf above it, barrels, two
// tables with candles and mugs, two lanterns and people passing through.
void tavernRoom(Ctx &c)
{
    const double H = c.H, W = c.W;
    const QRectF back(W * 0.18, H * 0.12, W * 0.64, H * 0.56);
    room(c, back, QColor(100, 70, 46), QColor(80, 56, 38), QColor(60, 42, 30), 6, true);
    QPainter &p = *c.p;
    bookshelf(c, QRectF(back.left() + W * 0.04, back.top() + H * 0.06, back.width() - W * 0.08, H * 0.28), QColor(70, 46, 30), true);
    // anchor emblem
    const QPointF a(back.center().x(), back.top() + H * 0.02);
    // The anchor is a vertical shank 16 px long with an arc below it.
    p.setPen(QPen(QColor(200, 170, 90), 2));
    p.setBrush(Qt::NoBrush);
    p.drawLine(a + QPointF(0, -2), a + QPointF(0, 14));
    // The arc starts at 180° and sweeps 180°, through 270°, so it traces the lower half of the
    // 16×14 ellipse.
    p.drawArc(QRectF(a.x() - 8, a.y() + 2, 16, 14), 180 * 16, 180 * 16);
    // bar counter
    const QRectF bar(back.left() - W * 0.02, back.bottom() - H * 0.14, back.width() + W * 0.04, H * 0.16);
    // The counter runs 0.02W past the back wall on each side. Its top rail overhangs by 4 px and
    // sits 6 px above the planks.
    planksV(p, bar, QColor(110, 70, 40), c.rng, 16);
    p.fillRect(QRectF(bar.left() - 4, bar.top() - 6, bar.width() + 8, 8), QColor(140, 96, 56));
    // Four barrels are lined up at x = 0.03, 0.08, 0.13 and 0.18W, all at the same height.
    for (int i = 0; i < 4; ++i)
        barrel(c, QPointF(W * (0.03 + i * 0.05), H * 0.76), H * 0.1, QColor(110, 74, 44));
    table(c, QPointF(W * 0.3, H * 1.0), W * 0.26, H * 0.16, H * 0.06, QColor(100, 64, 38));
    table(c, QPointF(W * 0.76, H * 0.96), W * 0.24, H * 0.15, H * 0.05, QColor(100, 64, 38));
    candle(c, QPointF(W * 0.3, H * 0.82), H * 0.04);
    candle(c, QPointF(W * 0.76, H * 0.79), H * 0.04);
    // mugs
    p.setBrush(QColor(200, 190, 170));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(W * 0.22, H * 0.8, 10, 14), 2, 2);
    p.drawRoundedRect(QRectF(W * 0.68, H * 0.77, 10, 14), 2, 2);
    lantern(c, QPointF(W * 0.3, H * 0.2), H * 0.06);
    lantern(c, QPointF(W * 0.7, H * 0.2), H * 0.06);
    passersBy(c, H * 0.66, H * 0.7, 2, H * 0.26);
}

// Draws a shabby inn room with a small window, a patch of plaster, a bed, a chair and a bedside
// table with a candle.
void innRoom(Ctx &c)
{
    const double H = c.H, W = c.W;
    const QRectF back(W * 0.25, H * 0.14, W * 0.5, H * 0.54);
    room(c, back, QColor(120, 104, 86), QColor(84, 66, 50), QColor(70, 60, 50), 5, true);
    skyWindow(c, QRectF(back.left() + W * 0.06, back.top() + H * 0.08, W * 0.1, H * 0.14), QColor(70, 56, 40));
    QPainter &p = *c.p;
    // patches of bare plaster
    p.setBrush(QColor(170, 150, 120, 160));
    // The plaster patch is semi-transparent (alpha 160), so the wall colour shows through its
    // edge.
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(back.right() - W * 0.1, back.top() + H * 0.1), W * 0.05, H * 0.03);
    bed(c, QRectF(W * 0.4, H * 0.62, W * 0.34, H * 0.14), QColor(150, 146, 130), QColor(80, 60, 44));
    chair(c, QPointF(W * 0.22, H * 0.9), H * 0.26, QColor(80, 56, 38));
    // The bedside table is a body from 0.12W to 0.22W plus a wider top from 0.10W to 0.24W. The
    // candle at 0.76H stands on that top.
    p.fillRect(QRectF(W * 0.12, H * 0.78, W * 0.1, H * 0.16), QColor(80, 56, 38));
    p.fillRect(QRectF(W * 0.1, H * 0.76, W * 0.14, H * 0.03), QColor(100, 70, 46));
    candle(c, QPointF(W * 0.17, H * 0.76), H * 0.06);
}

// Draws an apothecary with shelves, a window, a row of hanging herb bundles, and a counter holding
// a balance, a mortar and pestle, and leaves.
void herbRoom(Ctx &c)
{
    const double H = c.H, W = c.W;
    const QRectF back(W * 0.2, H * 0.14, W * 0.6, H * 0.56);
    room(c, back, QColor(140, 110, 76), QColor(110, 80, 54), QColor(90, 70, 50), 6, true);
    bookshelf(c, QRectF(back.left() + W * 0.02, back.top() + H * 0.04, W * 0.22, back.height() - H * 0.2), QColor(90, 60, 36), true);
    bookshelf(c, QRectF(back.right() - W * 0.24, back.top() + H * 0.04, W * 0.22, back.height() - H * 0.2), QColor(90, 60, 36), true);
    skyWindow(c, QRectF(back.center().x() - W * 0.06, back.top() + H * 0.06, W * 0.12, H * 0.2), QColor(90, 60, 36), true);
    QPainter &p = *c.p;
    // hanging bundles
    p.fillRect(QRectF(0, H * 0.05, W, H * 0.025), QColor(70, 46, 30));
    // The loop starts at x=0.04W and steps 0.07W while x<W, which gives 14 bundles (the last at
    // 0.95W). Each bundle draws two random values, so the number of rng draws does not depend on
    // W.
    for (double x = W * 0.04; x < W; x += W * 0.07) {
        const double len = c.rng.range(H * 0.05, H * 0.1);
        p.setPen(QPen(QColor(60, 50, 40), 1));
        p.drawLine(QPointF(x, H * 0.07), QPointF(x, H * 0.07 + len * 0.3));
        // Each bundle hangs by a string for the first 30% of its length, then flares from 6 px
        // wide to 24 px wide at its bottom.
        QPolygonF b;
        b << QPointF(x - 3, H * 0.07 + len * 0.3) << QPointF(x + 3, H * 0.07 + len * 0.3) << QPointF(x + 12, H * 0.07 + len)
          << QPointF(x - 12, H * 0.07 + len);
        p.setPen(Qt::NoPen);
        p.setBrush(shade(QColor(90, 130, 60), c.rng.range(0.7, 1.2)));
        p.drawPolygon(b);
    }
    // counter with a scale and mortar
    const QRectF counter(W * 0.14, H * 0.72, W * 0.72, H * 0.2);
    // The counter spans 0.14–0.86W, and its top board overhangs by 6 px on each side.
    planksV(p, counter, QColor(120, 80, 48), c.rng, 20);
    p.fillRect(QRectF(counter.left() - 6, counter.top() - 8, counter.width() + 12, 10), QColor(150, 104, 64));
    // The balance has a post from 0.71H up to 0.6H and a beam from 0.25W to 0.35W. Its two pans
    // are lower-half chords hung at the beam's ends.
    p.setPen(QPen(QColor(190, 160, 80), 2));
    p.drawLine(QPointF(W * 0.3, H * 0.71), QPointF(W * 0.3, H * 0.6));
    p.drawLine(QPointF(W * 0.25, H * 0.6), QPointF(W * 0.35, H * 0.6));
    p.setBrush(QColor(190, 160, 80));
    p.drawChord(QRectF(W * 0.23, H * 0.6, W * 0.05, H * 0.04), 180 * 16, 180 * 16);
    p.drawChord(QRectF(W * 0.32, H * 0.6, W * 0.05, H * 0.04), 180 * 16, 180 * 16);
    // The mortar is a lower-half chord 0.08W wide. The pestle is a thick round-capped line leaning
    // out of it to the right.
    p.setBrush(QColor(150, 146, 140));
    p.setPen(Qt::NoPen);
    p.drawChord(QRectF(W * 0.6, H * 0.64, W * 0.08, H * 0.1), 180 * 16, 180 * 16);
    p.setPen(QPen(QColor(120, 110, 100), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(W * 0.65, H * 0.69), QPointF(W * 0.68, H * 0.62));
    for (int i = 0; i < 4; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(90, 140, 70));
        p.drawEllipse(QPointF(W * (0.45 + i * 0.03), H * 0.7), 6, 3);
    }
}

// Draws a nightclub: a stage with curtains and a microphone takes up most of the back wall, with
// three tables holding lanterns, two chandeliers and a crowd in front.
void clubRoom(Ctx &c)
{
    const double H = c.H, W = c.W;
    const QRectF back(W * 0.18, H * 0.1, W * 0.64, H * 0.56);
    room(c, back, QColor(110, 30, 40), QColor(60, 30, 30), QColor(40, 20, 24), 2, false);
    QPainter &p = *c.p;
    // stage
    const QRectF stage(back.left() + W * 0.12, back.top() + H * 0.06, back.width() - W * 0.24, back.height() - H * 0.06);
    // The stage is inset 0.12W from each side of the back wall and runs from 0.06H below the
    // wall's top down to the wall's bottom.
    p.fillRect(stage, QColor(30, 16, 20));
    curtainPair(c, stage, QColor(150, 20, 40));
    p.fillRect(QRectF(stage.left() - 10, stage.bottom() - H * 0.05, stage.width() + 20, H * 0.05), QColor(90, 60, 40));
    // The glow is centred 0.12H above the stage floor. Its alpha is fixed, unlike the desk lamp's,
    // so it does not change with c.dark().
    c.glow(QPointF(stage.center().x(), stage.bottom() - H * 0.12), W * 0.16, QColor(255, 230, 180, 120));
    // microphone stand
    p.setPen(QPen(QColor(170, 170, 170), 2));
    p.drawLine(QPointF(stage.center().x(), stage.bottom() - H * 0.05), QPointF(stage.center().x(), stage.bottom() - H * 0.2));
    p.setBrush(QColor(170, 170, 170));
    p.drawEllipse(QPointF(stage.center().x(), stage.bottom() - H * 0.21), 3, 4);
    // The three tables sit at x = 0.18, 0.50 and 0.82W. The middle one (i=1) and its lantern are
    // placed 0.06H lower, so they appear nearer the viewer.
    for (int i = 0; i < 3; ++i) {
        const double x = W * (0.18 + i * 0.32);
        table(c, QPointF(x, H * (0.92 + (i % 2) * 0.06)), W * 0.18, H * 0.14, H * 0.05, QColor(60, 30, 20), QColor(230, 220, 200));
        lantern(c, QPointF(x, H * (0.74 + (i % 2) * 0.06)), H * 0.04, false);
    }
    chandelier(c, QPointF(W * 0.3, 0), W * 0.12);
    chandelier(c, QPointF(W * 0.7, 0), W * 0.12);
    passersBy(c, H * 0.8, H * 0.84, 3, H * 0.3);
}

// Draws a vaulted cellar with a barred door and barrels on both sides. By default it adds a crate
// with a candle and returns early. With office true it adds a fireplace, a desk, scattered papers,
// a dark box and a candle instead.
void cellarRoom(Ctx &c, bool office = false)
{
    const double H = c.H, W = c.W;
    const QRectF back(W * 0.28, H * 0.18, W * 0.44, H * 0.5);
    room(c, back, QColor(110, 104, 96), QColor(80, 74, 66), QColor(70, 66, 60), 4, false);
    QPainter &p = *c.p;
    // The door is 0.12W wide and 0.3H tall, centred on the back wall's floor line. Its surround is
    // enlarged by 6 px at the sides and top but not at the bottom, so the frame still stands on
    // the floor.
    const QRectF door(back.center().x() - W * 0.06, back.bottom() - H * 0.3, W * 0.12, H * 0.3);
    arch(p, door.adjusted(-6, -6, 6, 0), QColor(60, 56, 52));
    QPainterPath dp;
    dp.addRect(door);
    // save/restore brackets the door and its bars, so the 3 px bar pen does not carry over to the
    // vault arcs.
    p.save();
    arch(p, door, QColor(70, 50, 36));
    p.setPen(QPen(QColor(40, 40, 40), 3));
    for (double t : {0.35, 0.75})
        p.drawLine(QPointF(door.left(), door.top() + door.height() * t), QPointF(door.right(), door.top() + door.height() * t));
    p.restore();
    // arches on the ceiling
    p.setPen(QPen(QColor(60, 56, 50), 10));
    // NoBrush keeps drawArc from filling anything; only the 10 px pen stroke is drawn.
    p.setBrush(Qt::NoBrush);
    // The two vault ribs use k=1 and k=1.5, and dividing by k makes the second rib smaller and
    // lower so it reads as further away. At k=1 the arc's box is 1.1W wide starting at −0.05W,
    // with height 0.7H from y=0.05H. At k=1.5 the box is about 0.733W wide starting at 0.133W,
    // with height 0.467H from y=0.075H. The 0°–180° span draws only the upper half.
    for (int i = 0; i < 2; ++i) {
        const double k = 1 + i * 0.5;
        p.drawArc(QRectF(W * 0.5 - W * 0.5 / k * 1.1, H * 0.05 * k, W / k * 1.1, H * 0.7 / k), 0, 180 * 16);
    }
    // Each pair of barrels steps 0.07W inward and 0.05H up, and shrinks by 0.03H. Their sizes are
    // 0.2, 0.17 and 0.14H.
    for (int i = 0; i < 3; ++i) {
        barrel(c, QPointF(W * (0.06 + i * 0.07), H * (0.9 - i * 0.05)), H * (0.2 - i * 0.03), QColor(100, 70, 44));
        barrel(c, QPointF(W * (0.94 - i * 0.07), H * (0.9 - i * 0.05)), H * (0.2 - i * 0.03), QColor(96, 66, 40));
    }
    if (!office) {
        crate(c, QRectF(W * 0.44, H * 0.78, W * 0.12, H * 0.12), QColor(120, 90, 60));
        candle(c, QPointF(W * 0.5, H * 0.76), H * 0.05);
        return;
    }
    // the club's cellar office: a fireplace to burn papers in, a desk, a strongbox
    fireplace(c, QRectF(back.left() + W * 0.01, back.bottom() - H * 0.2, W * 0.13, H * 0.2), QColor(150, 140, 128), true);
    desk(c, QRectF(W * 0.56, H * 0.7, W * 0.2, H * 0.12), QColor(90, 60, 40));
    // Five papers are scattered over the lower floor with random positions and rotations of up to
    // ±40°.
    for (int i = 0; i < 5; ++i)
        paper(p, QPointF(W * c.rng.range(0.3, 0.62), H * c.rng.range(0.84, 0.96)), W * 0.05, H * 0.03, c.rng.range(-40, 40));
    p.fillRect(QRectF(W * 0.6, H * 0.62, W * 0.07, H * 0.06), QColor(50, 50, 56));
    candle(c, QPointF(W * 0.72, H * 0.665), H * 0.05);
}

// Draws a castle throne room with a carpet, banners, a dais and throne, and an arched window on
// the left wall looking onto the sea. Columns stand at three depths, with a chandelier and two
// guards in front.
void throneRoom(Ctx &c)
{
    const double H = c.H, W = c.W;
    const QRectF back(W * 0.3, H * 0.1, W * 0.4, H * 0.52);
    Room rm = room(c, back, QColor(190, 176, 150), QColor(150, 140, 126), QColor(170, 150, 120), 4, false);
    carpet(c, rm, 0.38, 0.62, QColor(150, 20, 34));
    QPainter &p = *c.p;
    // banners
    for (int s : {-1, 1}) {
        // The banners are mirrored 0.12W either side of the back wall's centre. Each is a
        // five-point polygon whose bottom edge is notched up by 0.03H in the middle, with a gold
        // disc at its centre.
        const QRectF b(back.center().x() + s * W * 0.12 - W * 0.03, back.top() + H * 0.04, W * 0.06, H * 0.24);
        QPolygonF ban;
        ban << b.topLeft() << b.topRight() << b.bottomRight() << QPointF(b.center().x(), b.bottom() - H * 0.03) << b.bottomLeft();
        p.setBrush(QColor(40, 50, 140));
        p.setPen(QPen(QColor(200, 170, 80), 1));
        p.drawPolygon(ban);
        p.setBrush(QColor(220, 190, 90));
        p.drawEllipse(b.center(), W * 0.012, W * 0.012);
    }
    // dais and throne
    p.fillRect(QRectF(back.center().x() - W * 0.12, back.bottom() - H * 0.04, W * 0.24, H * 0.04), QColor(170, 150, 120));
    // The throne is built from three layers: a gold rounded back that rises 0.04H above th, a red
    // panel over the top 55%, and a gold seat over the lower 45% that is widened by 4 px on each
    // side.
    const QRectF th(back.center().x() - W * 0.04, back.bottom() - H * 0.22, W * 0.08, H * 0.18);
    QPainterPath tp;
    tp.addRoundedRect(QRectF(th.left(), th.top() - H * 0.04, th.width(), th.height() * 0.7), 6, 6);
    p.fillPath(tp, QColor(200, 160, 70));
    p.fillRect(QRectF(th.left() + 4, th.top(), th.width() - 8, th.height() * 0.55), QColor(150, 20, 40));
    p.fillRect(QRectF(th.left() - 4, th.top() + th.height() * 0.55, th.width() + 8, th.height() * 0.45), QColor(200, 160, 70));
    // a tall window in the left wall: the harbour far below
    {
        p.save();
        // quadMap maps a flat 400×300 frame onto the left wall quad. Passing true combines it with
        // the current transform, so the window below can be laid out in plain wall coordinates.
        p.setTransform(quadMap(QRectF(0, 0, 400, 300), rm.left), true);
        const QRectF win(120, 24, 190, 250);
        QPainterPath wp;
        // The window outline rises straight up to win.top() + width/2, then follows a half-circle
        // drawn in a square box as wide as the window, then comes back down the right side. With a
        // width of 190 the arch radius is 95 and the sides reach y=119.
        wp.moveTo(win.left(), win.bottom());
        wp.lineTo(win.left(), win.top() + win.width() / 2);
        wp.arcTo(QRectF(win.left(), win.top(), win.width(), win.width()), 180, -180);
        wp.lineTo(win.right(), win.bottom());
        wp.closeSubpath();
        p.setClipPath(wp);
        // The sky and the sea share a horizon at 55% of the window height, which is y=161.5 for
        // this window.
        drawSky(p, win, c.L, c.rng, false, win.top() + win.height() * 0.55);
        const double sea = win.top() + win.height() * 0.55;
        p.fillRect(QRectF(win.left(), sea, win.width(), win.bottom() - sea), c.lit(QColor(70, 110, 140)));
        // This dark strip lies on the horizon across the left half of the window.
        p.fillRect(QRectF(win.left(), sea - 8, win.width() * 0.5, 8), c.lit(QColor(120, 110, 100)));
        p.setPen(Qt::NoPen);
        // Three boats step 32 px right and 18 px down each time. Each boat has a 22×5 hull, an 18
        // px mast at x+10 and a triangular sail to the right of the mast.
        for (int i = 0; i < 3; ++i) {
            const double x = win.left() + 20 + i * 32, y = sea + 20 + i * 18;
            p.setBrush(c.lit(QColor(60, 46, 40)));
            p.drawRect(QRectF(x, y, 22, 5));
            p.fillRect(QRectF(x + 10, y - 18, 1.5, 18), c.lit(QColor(60, 46, 40)));
            p.setBrush(c.lit(QColor(236, 230, 216)));
            p.drawPolygon(QPolygonF() << QPointF(x + 12, y - 17) << QPointF(x + 21, y - 4) << QPointF(x + 12, y - 4));
        }
        p.setPen(QPen(c.lit(QColor(240, 240, 250)), 0.8));
        // Eight 10 px wave dashes are placed at random inside the sea area. The x range stops 20
        // px short of the right edge to leave room for the dash length.
        for (int i = 0; i < 8; ++i) {
            const double x = win.left() + c.rng.range(5, win.width() - 20), y = c.rng.range(sea + 6, win.bottom() - 4);
            p.drawLine(QPointF(x, y), QPointF(x + 10, y));
        }
        // Clipping is turned off first because the 8 px frame stroke is centred on the outline.
        // Left on, the clip would cut away the outer half of the stroke.
        p.setClipping(false);
        p.setPen(QPen(QColor(220, 210, 190), 8));
        p.setBrush(Qt::NoBrush);
        p.drawPath(wp);
        p.setPen(QPen(QColor(220, 210, 190), 4));
        // The two mullions cross at the window's centre, dividing it into four panes.
        p.drawLine(QPointF(win.center().x(), win.top()), QPointF(win.center().x(), win.bottom()));
        p.drawLine(QPointF(win.left(), win.top() + win.height() * 0.5), QPointF(win.right(), win.top() + win.height() * 0.5));
        p.restore();
    }
    // pillars in perspective
    for (double t : {0.1, 0.45, 0.8}) {
        // Pillars stand at depths 0.1, 0.45 and 0.8, at floor positions 0.1 and 0.9 across the
        // room. The left pillar at depth 0.45 is skipped because the window is there, so five
        // pillars are drawn.
        for (int s : {0, 1}) {
            if (s == 0 && t == 0.45)
                continue; // the window's place
            const QPointF b = rm.floorAt(s == 0 ? 0.1 : 0.9, t);
            const double sc = rm.scaleAt(t);
            // The pillar width is 0.06W scaled by the room's scale at that depth. The height is
            // 98% of the distance from the canvas top to the pillar's floor point, so nearer
            // pillars come out taller.
            const double w = W * 0.06 * sc, hgt = (b.y() - H * 0.0) * 0.98;
            // The horizontal gradient lights each pillar's left side and darkens its right side.
            QLinearGradient g(QPointF(b.x() - w / 2, 0), QPointF(b.x() + w / 2, 0));
            g.setColorAt(0, QColor(230, 222, 206));
            g.setColorAt(1, QColor(150, 140, 124));
            p.fillRect(QRectF(b.x() - w / 2, b.y() - hgt, w, hgt), g);
            p.fillRect(QRectF(b.x() - w * 0.7, b.y() - w * 0.4, w * 1.4, w * 0.4), QColor(200, 190, 170));
        }
    }
    chandelier(c, QPointF(W * 0.5, 0), W * 0.14);
    // One guard figure is reused for both guards, who stand at floor positions 0.3 and 0.7 near
    // the front.
    Fig g1 = character("guard");
    figure(p, rm.floorAt(0.3, 0.9), H * 0.2, g1);
    figure(p, rm.floorAt(0.7, 0.9), H * 0.2, g1);
}

// Draws a royal bedchamber with a tall window, a canopy bed, a chandelier, and a vanity holding an
// oval mirror, flowers and a bottle.
void royalRoom(Ctx &c)
{
    const double H = c.H, W = c.W;
    const QRectF back(W * 0.2, H * 0.12, W * 0.6, H * 0.56);
    room(c, back, QColor(236, 214, 214), QColor(170, 140, 110), QColor(240, 230, 220), 1, true);
    skyWindow(c, QRectF(back.center().x() - W * 0.08, back.top() + H * 0.06, W * 0.16, H * 0.34), QColor(240, 236, 226), true, true,
              QColor(180, 150, 200));
    bed(c, QRectF(W * 0.02, H * 0.66, W * 0.4, H * 0.18), QColor(240, 236, 246), QColor(200, 170, 90), true);
    QPainter &p = *c.p;
    // vanity with mirror
    const QRectF v(W * 0.66, H * 0.66, W * 0.22, H * 0.16);
    p.fillRect(v, QColor(240, 236, 226));
    p.fillRect(QRectF(v.left() - 4, v.top() - 6, v.width() + 8, 8), QColor(210, 190, 150));
    p.setBrush(QColor(180, 200, 220));
    p.setPen(QPen(QColor(210, 180, 90), 4));
    // The mirror is an ellipse centred 0.12H above the vanity top, 0.12W wide and 0.2H tall, with
    // a 4 px gold rim.
    p.drawEllipse(QPointF(v.center().x(), v.top() - H * 0.12), W * 0.06, H * 0.1);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 120, 150));
    // Five pink blooms are jittered around a point 0.03W in from the vanity's left end and 12 px
    // above its top.
    for (int i = 0; i < 5; ++i)
        p.drawEllipse(QPointF(v.left() + W * 0.03 + c.rng.range(-6, 6), v.top() - 12 + c.rng.range(-6, 3)), 4, 4);
    p.setBrush(QColor(200, 220, 240));
    p.drawRoundedRect(QRectF(v.left() + W * 0.02, v.top() - 8, 8, 12), 3, 3);
    chandelier(c, QPointF(W * 0.5, 0), W * 0.12);
}

// Draws a long corridor with a small, distant back wall, so the side walls and floor take up most
// of the canvas. It adds a carpet runner, windows on the left wall, paintings on the right wall
// and three arches spanning the hall at different depths.
void corridorRoom(Ctx &c)
{
    const double H = c.H, W = c.W;
    // The back wall is only 0.16W × 0.26H, which is what makes the corridor look deep.
    const QRectF back(W * 0.42, H * 0.3, W * 0.16, H * 0.26);
    Room rm = room(c, back, QColor(200, 190, 170), QColor(150, 130, 110), QColor(190, 176, 150), 0, false);
    carpet(c, rm, 0.3, 0.7, QColor(130, 24, 36));
    skyWindow(c, QRectF(back.center().x() - W * 0.03, back.top() + H * 0.04, W * 0.06, H * 0.16), QColor(220, 210, 190), true);
    // windows on the left wall, paintings on the right wall (in the wall's own flat space)
    for (int i = 0; i < 4; ++i) {
        // Window i sits at x = 30 + 92i in the left wall's 400-wide frame (30, 122, 214, 306). The
        // painting on the right wall uses 400 − x − 56, which places the paintings at 314, 222,
        // 130 and 38, mirroring the windows.
        const double x = 30 + i * 92;
        QPainter &p = *c.p;
        p.save();
        // Same wall mapping as the throne room's window. Because it is combined and then restored
        // for each window, every skyWindow lands on the left wall.
        p.setTransform(quadMap(QRectF(0, 0, 400, 300), rm.left), true);
        skyWindow(c, QRectF(x, 50, 50, 150), QColor(220, 210, 190), true);
        p.restore();
        wallPaint(c, rm, false, [&](QPainter &q, QRectF) {
            const QRectF fr(400 - x - 56, 80, 56, 70);
            q.fillRect(fr.adjusted(-6, -6, 6, 6), QColor(180, 140, 60));
            QLinearGradient g(fr.topLeft(), fr.bottomLeft());
            g.setColorAt(0, QColor(90, 100, 130));
            g.setColorAt(1, QColor(60, 70, 50));
            q.fillRect(fr, g);
            q.setBrush(QColor(40, 30, 30));
            q.setPen(Qt::NoPen);
            q.drawEllipse(QPointF(fr.center().x(), fr.top() + 26), 9, 11);
        });
    }
    // arches at intervals
    QPainter &p = *c.p;
    for (double t : {0.15, 0.5, 0.8}) {
        const QPointF l = rm.floorAt(0, t), r = rm.floorAt(1, t);
        // The arch top is found by scaling the distance from the canvas top down to the vanishing
        // point. A scale of 1 puts the top at y=0, and smaller scales move it down towards vp.y.
        const double top = rm.vp.y() - (rm.vp.y() - 0) * rm.scaleAt(t);
        p.setPen(QPen(QColor(170, 160, 140), 14 * rm.scaleAt(t)));
        p.setBrush(Qt::NoBrush);
        // Each post rises to top + 0.2·span. That is the centre line of the arc's box, which is
        // 0.4·span tall, so the upper-half arc meets both posts exactly.
        p.drawLine(l, QPointF(l.x(), top + (r.x() - l.x()) * 0.2));
        p.drawLine(r, QPointF(r.x(), top + (r.x() - l.x()) * 0.2));
        p.drawArc(QRectF(l.x(), top, r.x() - l.x(), (r.x() - l.x()) * 0.4), 0, 180 * 16);
    }
}

} // namespace

namespace {

using Drawer = void (*)(Ctx &);

// The rooms, by the scene kind the catalogue gives.
const QHash<QString, Drawer> &roomKinds()
{
    // Holds the lookup table as a function-local static, so it is built once on first use. The
    // lambdas have no captures, which lets them convert to Drawer and bind the office and cellar
    // flags. The "room" entry fixes the simpleRoom arguments.
    static const QHash<QString, Drawer> t = {
        {"office", [](Ctx &c) { officeRoom(c, false); }},
        {"reception", [](Ctx &c) { officeRoom(c, true); }},
        {"desk", deskView},
        {"mansion_room", mansionRoom},
        {"warehouse", warehouseRoom},
        {"clinic", clinicRoom},
        {"tavern", tavernRoom},
        {"inn", innRoom},
        {"herbshop", herbRoom},
        {"club", clubRoom},
        {"cellar", [](Ctx &c) { cellarRoom(c); }},
        {"cellar_office", [](Ctx &c) { cellarRoom(c, true); }},
        {"throne", throneRoom},
        {"royal_room", royalRoom},
        {"corridor", corridorRoom},
        {"room", [](Ctx &c) { simpleRoom(c, QColor(140, 120, 100), 3, QColor(110, 80, 54), true); }},
    };
    return t;
}

} // namespace

// True exactly when kind is a key of the table, which is the same test interiorBackdrop uses to
// decide whether to draw.
bool isInteriorKind(const QString &kind) { return roomKinds().contains(kind); }

bool interiorBackdrop(Ctx &c, const QString &kind)
{
    // QHash::value returns a null pointer for an unknown kind, so the function returns false
    // without drawing anything.
    const Drawer draw = roomKinds().value(kind);
    if (!draw)
        return false;
    draw(c);
    return true;
}

} // namespace mk
