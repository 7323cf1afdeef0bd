// Shared declarations of the installation generator: painting helpers,
// props, figures and the drawers of every picture family.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <functional>
#include <vector>

namespace mk {

// ---------------------------------------------------------------- basics

// Small deterministic generator (splitmix64); every picture seeds its own.
struct Rng {
    quint64 s;
    explicit Rng(quint64 seed) : s(seed) {}
    quint64 next()
    {
        quint64 z = (s += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double uni() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    double range(double a, double b) { return a + (b - a) * uni(); }
    int irange(int a, int b) { return a + int(next() % quint64(b - a + 1)); }
    bool chance(double p) { return uni() < p; }
};
quint64 seedOf(const QString &s);

QColor mix(const QColor &a, const QColor &b, double t);
QColor alpha(QColor c, int a);
QColor shade(const QColor &c, double f); // f < 1 darker, f > 1 lighter
QColor hex(const char *s);

QFont gothic(double px, bool bold = false);
QFont mincho(double px, bool bold = false);
// Text with a dark outline so it reads on any picture.
void textFx(QPainter &p, const QRectF &r, int flags, const QString &s, const QFont &f,
            QColor fill = Qt::white, QColor outline = QColor(0, 0, 0, 200), double ow = 2.0);
// Small dark plate with a thin gold border carrying a text.
void plate(QPainter &p, const QRectF &r, const QString &s, double px,
           QColor bg = QColor(18, 14, 10, 215), QColor border = QColor(196, 164, 96));
// Ornate gold border (double line with corner flourishes).
void ornateBorder(QPainter &p, const QRectF &r, QColor gold, double w = 1.5, double corner = 10);

// Time of day of a picture.
enum class Tod { Morning, Day, Dusk, Night, Rain };
Tod parseTod(const QString &s);
bool isTime(const QString &s); // a time a catalogue may give (dawn among them)

struct Light {
    Tod tod;
    QColor skyTop, skyMid, skyLow; // sky gradient
    QColor tint;                   // multiplied into the near scenery
    QColor haze;                   // colour distant things fade into
    QColor sun;                    // sun or moon
    double litWindows;             // share of lit windows
    bool lamps;                    // street lamps burn
    bool stars;
};
Light lightFor(Tod t);

// Drawing context of one picture. Near scenery is drawn with `p` on a layer
// that is tinted by the time of day; distant silhouettes go on `far` (already
// in the sky's colours); lights are queued with `emit` and drawn untinted.
struct Ctx {
    QPainter *p = nullptr;
    QPainter *far = nullptr;
    Rng rng{1};
    Light L{};
    double W = 600, H = 400;
    std::vector<std::function<void(QPainter &)>> post;
    // queues a light; it is drawn later with the transformation current now
    void later(std::function<void(QPainter &)> f)
    {
        const QTransform t = p ? p->transform() : QTransform();
        post.push_back([t, f = std::move(f)](QPainter &q) {
            q.setTransform(t);
            f(q);
        });
    }
    void glow(QPointF c, double r, QColor col);
    QColor lit(const QColor &c) const; // colour as the tint would make it
    bool night() const { return L.tod == Tod::Night; }
    bool dark() const { return L.tod == Tod::Night || L.tod == Tod::Dusk || L.tod == Tod::Rain; }
};

struct RenderOpts {
    bool sky = true;
    bool rain = true;       // rain streaks when the time is rain
    double vignette = 0.45;
    int grain = 0;
    QColor background = Qt::black;
};
// Renders `body` in a logical space of `logical` scaled to `out`.
QImage render(QSize out, QSizeF logical, Tod tod, quint64 seed,
              const std::function<void(Ctx &)> &body, const RenderOpts &o = {});

void drawSky(QPainter &p, const QRectF &r, const Light &L, Rng &rng, bool body = true, double horizon = -1);
void glowAt(QPainter &p, QPointF c, double r, QColor col);
void rainStreaks(QPainter &p, const QRectF &r, Rng &rng, int n, QColor col);
void fogBands(QPainter &p, const QRectF &r, QColor col, int n, Rng &rng, int maxAlpha = 90);
void vignette(QImage &img, double strength);
void grain(QImage &img, quint64 seed, int amp);
void multiplyTint(QImage &img, QColor tint);
// Compact: each row filtered "up" and deflated. Stored: rows as they are,
// not deflated; about four times the size, decoded four times as fast.
enum class PngPacking { Compact, Stored };
bool savePng(const QImage &img, const QString &path, PngPacking packing = PngPacking::Compact);

// Projective mapping of the flat rectangle `flat` onto the quad `q` (tl, tr, br, bl).
QTransform quadMap(const QRectF &flat, const QPolygonF &q);

// ---------------------------------------------------------------- props
// All props draw in the context's logical coordinates.

inline const QColor kWarm(255, 206, 120); // lamplight in windows

// Draws with the far painter while it lives (when `on`).
struct FarSwap {
    Ctx &c;
    QPainter *old;
    FarSwap(Ctx &cc, bool on) : c(cc), old(cc.p)
    {
        if (on)
            c.p = c.far;
    }
    ~FarSwap() { c.p = old; }
};

enum class Roof { Flat, Gable, Mansard, Stepped };
// A window pane with its trim; lit ones glow by time of day.
void windowGlass(Ctx &c, const QRectF &w, QColor trim, bool archTop, double litChance);
// A facade seen from the front with windows (lit ones glow by time of day).
void facade(Ctx &c, const QRectF &r, QColor wall, Roof roof, int floors, int cols, bool door = true,
            bool shop = false, QColor awning = QColor());
// A row of houses along a base line; depth 0 near .. 1 far (fades into haze).
void houseRow(Ctx &c, double x0, double x1, double base, double hMin, double hMax, double depth,
              bool farLayer = false);
// A flat silhouette skyline with spires and chimneys on the far layer.
void skyline(Ctx &c, double base, double hMin, double hMax, double depth, bool spires = true);
void cobbles(Ctx &c, const QRectF &r, QColor base);
void water(Ctx &c, const QRectF &r, bool reflections = true);
void lampPost(Ctx &c, QPointF base, double h);
void lantern(Ctx &c, QPointF at, double s, bool hanging = true);
void ship(Ctx &c, QPointF wl, double len, QColor hull, bool steam, bool right = true, bool sails = true);
void rowboat(Ctx &c, QPointF wl, double len, QColor hull);
void pier(Ctx &c, double x0, double x1, double y, double depth);
void clockTower(Ctx &c, QPointF base, double h, QColor stone, bool farLayer = false);
void clockFace(QPainter &p, QPointF ctr, double r, QColor face, QColor hands, double hour = 10.2);
void castle(Ctx &c, QPointF base, double w, QColor stone, bool farLayer = false);
void church(Ctx &c, QPointF base, double w, QColor stone);
void tree(Ctx &c, QPointF base, double h, QColor leaves, bool farLayer = false);
void bush(Ctx &c, QPointF base, double w, QColor leaves);
void crate(Ctx &c, const QRectF &r, QColor wood);
void barrel(Ctx &c, QPointF base, double h, QColor wood);
void carriage(Ctx &c, QPointF ground, double w, QColor body, bool right = true, bool horse = true,
              double run = 0);
void locomotive(Ctx &c, QPointF ground, double w, QColor body, bool right = false);
void steam(Ctx &c, QPointF at, double s, int puffs);
void flag(Ctx &c, QPointF pole, double h, QColor cloth, bool farLayer = false);
void fence(Ctx &c, double x0, double x1, double y, double h, QColor col);
void mountains(Ctx &c, double base, double h, double depth);

// Rooms in one-point perspective.
struct Room {
    QRectF back;      // back wall
    QPointF vp;       // vanishing point
    QPolygonF floor, left, right, ceil;
    double W, H;
    // point on the floor at depth t (0 = front edge, 1 = back wall) and x in 0..1 across
    QPointF floorAt(double x, double t) const;
    double scaleAt(double t) const; // size factor at depth t
};
Room room(Ctx &c, const QRectF &back, QColor wall, QColor floorCol, QColor ceilCol, int wallPattern = 0,
          bool planks = true);
void wallPaint(Ctx &c, const Room &rm, bool leftWall, const std::function<void(QPainter &, QRectF)> &draw);
void skyWindow(Ctx &c, const QRectF &r, QColor frame, bool arch = false, bool curtains = false,
               QColor curtain = QColor(120, 30, 40));
void bookshelf(Ctx &c, const QRectF &r, QColor wood, bool jars = false);
void table(Ctx &c, QPointF frontCenter, double w, double h, double depth, QColor wood,
           QColor cloth = QColor());
void chair(Ctx &c, QPointF base, double h, QColor wood, bool right = true);
void desk(Ctx &c, const QRectF &front, QColor wood);
void paper(QPainter &p, QPointF ctr, double w, double h, double angle, QColor col = QColor(236, 226, 200),
           bool lines = true);
void candle(Ctx &c, QPointF base, double h);
void chandelier(Ctx &c, QPointF top, double w);
void hangingLamp(Ctx &c, QPointF top, double len, double s);
void fireplace(Ctx &c, const QRectF &r, QColor stone, bool fire);
void painting(Ctx &c, const QRectF &r, QColor frame, QColor art);
void curtainPair(Ctx &c, const QRectF &r, QColor col);
void carpet(Ctx &c, const Room &rm, double x0, double x1, QColor col);
void bed(Ctx &c, const QRectF &r, QColor sheet, QColor frame, bool canopy = false);
void stonewall(QPainter &p, const QRectF &r, QColor stone, Rng &rng, double bw = 34, double bh = 16);
void bricks(QPainter &p, const QRectF &r, QColor brick, Rng &rng, double bw = 18, double bh = 8);
void planksV(QPainter &p, const QRectF &r, QColor wood, Rng &rng, double pw = 22);
void arch(QPainter &p, const QRectF &r, QColor col);

// ---------------------------------------------------------------- figures
enum class Hat { None, Top, Bowler, Hood, Crown, Tiara, Cap, Bonnet, Helmet, Police };
enum class HairStyle { Short, Long, Bun, Bald, Wild };
struct Fig {
    QColor coat{40, 52, 90}, legs{32, 30, 36}, hair{42, 34, 30}, skin{232, 196, 168};
    QColor hatColor{28, 26, 30};
    Hat hat = Hat::None;
    HairStyle hairStyle = HairStyle::Short;
    bool dress = false;
    bool cape = false;
    bool longCoat = true;
    double dir = 0;    // -1 left .. +1 right (turns the head and feet)
    double walk = 0;   // stride amount -1..1 (phase sign gives which leg leads)
    double armL = 0.1; // arm angles from hanging down, radians, positive = forward/outwards
    double armR = 0.1;
    bool silhouette = false;
    QColor sil{14, 14, 20};
    bool face = true;
    bool tears = false;
    bool mask = false; // a masquerade mask
    bool apron = false;
    QColor linen{240, 240, 236}; // apron
    // pose and build
    double lean = 0;      // the upper body bends forward (+) or back (-), radians
    double tilt = 0;      // the head tilts forward (+) or back (-), degrees
    double bendL = 0, bendR = 0; // extra bend of the forearms at the elbow, radians
    bool sit = false;     // seated: thighs forward, shins down; feet stay on the ground line
    double build = 1;     // shoulder and waist width (1 slim .. 1.3 stout)
    double headScale = 1; // a child's head is large for the body
    bool beard = false, moustache = false, monocle = false, glasses = false;
    bool goatee = false;  // a small pointed tuft on the chin
    bool bowTie = false;  // a black bow at the collar (evening dress)
    bool capelet = false; // a short cape over the shoulders of a greatcoat
    bool bound = false;   // rope round the arms and body
    bool cuffs = false;   // wrists held together in front
};
void figure(QPainter &p, QPointF feet, double h, const Fig &f);
// Where a figure drawn by figure() with these arguments has its right (or left) hand.
QPointF handAt(QPointF feet, double h, const Fig &f, bool right);
// A hat on a head centred at hc with half-width s.
void hatShape(QPainter &p, Hat hat, QPointF hc, QColor col, double s);
Fig character(const QString &who); // the cast as full figures (dor, mary, rose, ...)

enum class Mood { Normal, Thinking, Smile, Worried, Angry, Hooded, Silhouette, Crying };
Mood parseMood(const QString &s);
bool isMood(const QString &s); // a mood a catalogue may give ("empty": nobody there)
enum class Neck { Tie, Bow, Cravat, Open };
struct BustStyle {
    QColor coat, hair, skin{236, 200, 172};
    QColor iris{60, 44, 36};
    HairStyle hairStyle = HairStyle::Short;
    bool female = false;
    Hat hat = Hat::None;
    bool beard = false, moustache = false, glasses = false, epaulettes = false, old = false;
    bool uniform = false, apron = false, scarf = false, child = false;
    // the face's own shape: width and length of the head, fullness of the
    // jaw (small = pointed chin), size and opening of the eyes, brows
    double faceW = 1, faceH = 1, jaw = 0.45, eyeScale = 1, eyeOpen = 1, browW = 1, browTilt = 0;
    bool goatee = false, sideburns = false, monocle = false, scar = false, freckles = false, plaster = false;
    bool stubble = false;
    // eyes: 0 almond, 1 large and round, 2 narrow under a heavy lid, 3 drooping
    // at the outer corner, 4 lifted at the outer corner, 5 small
    int eyeKind = 0;
    int noseKind = 0; // 0 a line, 1 small and turned up, 2 long and hooked, 3 broad
    // hair: 0 as the style gives, 1 side parting, 2 combed back, 3 a mop of
    // locks, 4 a straight fringe, 5 centre parting, 6 receding
    int cut = 0;
    double eyeY = 0, eyeGap = 1, mouthW = 1;
    double age = 0; // 0 young .. 1 old: folds, bags under the eyes, lines
    double shoulders = 1, neckW = 1;
    double stature = 0, headSize = 1; // a tall figure's head sits higher in the frame
    bool gaunt = false, lips = false, wavy = false, braids = false;
    // clothes and accessories
    bool capeCollar = false; // a detective's caped greatcoat
    bool maidCollar = false; // white collar and apron straps
    bool maidCap = false;    // frilled white band on the hair
    bool ribbon = false, flower = false, earrings = false, necklace = false, sash = false, suit = false;
    bool highCollar = false;
    QColor accent{170, 40, 50}; // ribbon, flower, sash
    Neck neck = Neck::Tie;
    QColor tie;                 // invalid: a shade of the coat
};
BustStyle bustStyleFor(const QString &name, QColor coat, QColor hair);
// A head-and-shoulders bust filling r (portrait framing).
void bust(QPainter &p, const QRectF &r, const BustStyle &st, Mood mood);

// ---------------------------------------------------------------- families
// The names the catalogue may give. The drawers refuse any other: a picture
// never falls back silently to something else.
bool isSceneKind(const QString &kind);
bool isInteriorKind(const QString &kind);
bool isMotif(const QString &motif);
bool isInterfaceKind(const QString &kind);

QImage drawScene(const QString &id, const QString &kind, const QString &time, const QString &name);
void sceneBackdrop(Ctx &c, const QString &kind); // a scene's scenery in any 600-wide space
bool interiorBackdrop(Ctx &c, const QString &kind); // false for kinds that are not rooms
// A few pedestrians between the lines y0 and y1 (nearer ones larger).
void passersBy(Ctx &c, double y0, double y1, int n, double hNear, QPointF vp = QPointF(-1, -1));
QImage drawPortrait(const QString &id, const QString &name, QColor coat, QColor hair, const QString &mood);
QImage drawEventArt(const QString &motif, quint64 seed); // without caption
void eventBody(Ctx &c, const QString &motif);   // an event's drawing in a 600 x 450 space
void panoramaBody(Ctx &c, bool harbour);         // the city across the water
void gulls(Ctx &c, int n);
QImage drawEvent(const QString &id, const QString &motif);
QImage drawInterface(const QString &kind);
QImage drawMap();
QImage drawWindowFrame();
QImage drawTitle(int n);
QImage drawButton(const QString &label, int icon);
QImage drawConfirm(int highlight); // 0 none, 1 yes, 2 no
QImage drawRiddlePanel();
QImage drawStrip(int spot, bool found);
QImage drawSlide(int n);
QImage drawPanorama(QSize out, Tod tod, quint64 seed, bool harbour = false);

// music: returns 16-bit mono samples at 22050 Hz
std::vector<qint16> synthTrack(int n);
bool writeWav(const QString &path, const std::vector<qint16> &samples, int rate = 22050);

} // namespace mk
