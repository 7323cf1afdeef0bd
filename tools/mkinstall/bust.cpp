// The portrait bust: head and shoulders with a face for each mood.
#include "mk.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QStringList>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace mk {

// Builds and paints a small portrait bust. bustStyleFor turns a character name into a BustStyle by
// substring matching against fixed name keys. Per-name if-blocks set flags and proportions, then
// two lookup tables fill in eye, nose, hair cut, age, build, stature and head size. bust maps a
// 110 by 130 design box onto the target rectangle and paints back to front: back hair and hood,
// shoulders and clothing, ears, head, beard, front hair, head ornaments, the face (through face),
// the hat and, for the thinking mood, a hand. isMood and parseMood turn mood strings into the Mood
// that bust and face use to pick expressions.
bool isMood(const QString &s)
{
    // The accepted mood names; "empty" is accepted here but has no case in parseMood, so it falls
    // through to Normal there.
    static const QStringList moods = {"normal", "thinking", "smile", "worried", "angry",
                                      "hooded", "silhouette", "crying", "empty"};
    // The comparison is exact and case-sensitive, since QStringList::contains defaults to
    // Qt::CaseSensitive.
    return moods.contains(s);
}

Mood parseMood(const QString &s)
{
    // Only exact matches are mapped; "normal", "empty" and any unknown string all fall through to
    // Mood::Normal.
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
    // Starts from BustStyle's defaults and keeps the caller's coat and hair colours, then lets
    // every name key found in name add its features. The if-blocks run top to bottom, so when name
    // holds several keys a later block overwrites fields an earlier one set; the lookup tables
    // further down stop at their first match instead.
    BustStyle st;
    st.coat = coat;
    st.hair = hair;
    // has is a plain substring test, so a key also matches inside a longer name.
    auto has = [&](const char *s) { return name.contains(QString::fromUtf8(s)); };
    // female is decided only by this key list. It picks long hair, larger eyes, a narrower jaw and
    // thinner brows as a base that the per-name blocks below can still change.
    st.female = has("メアリ") || has("ローズ") || has("ドナ") || has("レシーナ") || has("リサ") || has("ガラ") ||
                has("王女") || has("エレナ") || has("ニナ");
    st.hairStyle = st.female ? HairStyle::Long : HairStyle::Short;
    if (st.female) {
        st.eyeScale = 1.12;
        st.jaw = 0.4;
        st.browW = 0.8;
    }
    // The values are multipliers or offsets read by bust and face: faceW and faceH scale the head
    // radii, jaw sets the chin's width in the head outline, eyeOpen scales eye height, and
    // browTilt lowers the inner brow end and lifts the outer end.
    if (has("ドール")) { // the detective: long face, level gaze, caped greatcoat
        st.faceW = 0.95; st.faceH = 1.05; st.jaw = 0.42; st.eyeOpen = 0.82; st.iris = QColor(70, 96, 120);
        st.capeCollar = true; st.browTilt = -0.3; st.neck = Neck::Cravat; st.tie = QColor(110, 30, 40);
    }
    // Replaces the female default of Long hair with Bun; this only works because the default was
    // assigned above.
    if (has("メアリ")) { // the assistant: round face, big eyes, bun and ribbon
        st.hairStyle = HairStyle::Bun; st.faceW = 1.02; st.faceH = 0.95; st.jaw = 0.55; st.eyeScale = 1.22;
        st.iris = QColor(60, 120, 80); st.freckles = true; st.maidCollar = true; st.ribbon = true;
        st.accent = QColor(60, 90, 160);
    }
    if (has("ローズ")) { // the singer: elegant, a rose in her hair
        st.faceH = 1.04; st.jaw = 0.36; st.eyeOpen = 0.85; st.iris = QColor(70, 70, 140); st.flower = true;
        st.earrings = true; st.necklace = true; st.accent = QColor(200, 30, 50);
    }
    if (has("ドナ")) { // the rich agency's owner: sharp and businesslike
        st.hairStyle = HairStyle::Bun; st.faceW = 0.96; st.jaw = 0.34; st.eyeOpen = 0.78; st.browTilt = 0.9;
        st.browW = 1.0; st.iris = QColor(110, 80, 40); st.suit = true; st.earrings = true;
    }
    if (has("レシーナ")) { // the herbalist: gentle, silver hair, a sprig of herbs
        st.eyeOpen = 0.9; st.browTilt = -0.6; st.iris = QColor(70, 130, 90); st.flower = true;
        st.accent = QColor(120, 170, 90); st.necklace = true; st.faceH = 1.02;
    }
    // Male keys keep the Short hairstyle set above unless a block picks another; skin here
    // overrides BustStyle's default skin colour.
    if (has("マルコ")) { st.hat = Hat::Cap; st.beard = true; st.scar = true; st.faceW = 1.1; st.jaw = 0.7; st.eyeOpen = 0.8;
        st.skin = QColor(206, 160, 124); st.browW = 1.3; st.neck = Neck::Open; }
    if (has("リサ")) { st.ribbon = true; st.accent = QColor(220, 140, 60); st.jaw = 0.5; st.eyeScale = 1.18;
        st.iris = QColor(110, 70, 40); }
    if (has("ガラ")) { st.hairStyle = HairStyle::Wild; st.scarf = true; st.eyeOpen = 0.78; st.browTilt = 0.8;
        st.plaster = true; st.skin = QColor(222, 180, 146); st.iris = QColor(80, 60, 40); st.faceW = 0.94; }
    // child makes bust shrink the shoulders and neck, lower the eyes and force the small nose; it
    // also removes the lips further down.
    if (has("エレナ")) { st.child = true; st.ribbon = true; st.accent = QColor(240, 240, 250); st.eyeScale = 1.25;
        st.iris = QColor(70, 110, 170); st.necklace = true; }
    // Overrides the coat colour passed by the caller, so this face ignores the coat argument.
    if (has("ニナ")) { st.hairStyle = HairStyle::Bun; st.maidCap = true; st.maidCollar = true; st.freckles = true;
        st.eyeOpen = 0.92; st.browTilt = -0.4; st.coat = QColor(40, 40, 52); }
    // Bald draws only side tufts in bust; glasses put rims over both eyes in face.
    if (has("グスタフ")) { st.old = true; st.moustache = true; st.hairStyle = HairStyle::Bald; st.faceW = 1.14; st.jaw = 0.72;
        st.eyeOpen = 0.75; st.glasses = true; }
    if (has("ロイド")) { st.moustache = true; st.hat = Hat::Bowler; st.faceW = 1.08; st.jaw = 0.75; st.browW = 1.5;
        st.eyeOpen = 0.8; st.stubble = true; st.tie = QColor(60, 64, 70); }
    if (has("ハンス")) { st.apron = true; st.hairStyle = HairStyle::Wild; st.faceW = 1.12; st.jaw = 0.68; st.sideburns = true;
        st.eyeScale = 0.9; st.neck = Neck::Open; }
    if (has("ルイス")) { st.moustache = true; st.old = true; st.sideburns = true; st.highCollar = true; st.faceH = 1.04; st.neck = Neck::Cravat; st.tie = QColor(200, 190, 170); }
    if (has("スミス")) { st.beard = true; st.old = true; st.apron = true; st.hairStyle = HairStyle::Bald; st.faceW = 1.08;
        st.browW = 1.4; st.neck = Neck::Open; }
    if (has("ヴィクトル")) { st.moustache = true; st.hat = Hat::Top; st.faceH = 1.08; st.faceW = 0.92; st.jaw = 0.28;
        st.eyeOpen = 0.7; st.browTilt = 0.7; st.iris = QColor(90, 70, 40); st.neck = Neck::Bow; st.tie = QColor(20, 20, 24); }
    if (has("宰相")) { st.glasses = true; st.old = true; st.faceW = 0.9; st.faceH = 1.1; st.jaw = 0.34; st.highCollar = true;
        st.sash = true; st.accent = QColor(40, 60, 120); st.neck = Neck::Cravat; st.tie = QColor(240, 238, 230); }
    if (has("王女")) { st.hat = Hat::Tiara; st.eyeScale = 1.25; st.iris = QColor(60, 100, 180); st.necklace = true;
        st.earrings = true; }
    if (has("将軍")) { st.uniform = true; st.epaulettes = true; st.moustache = true; st.old = true; st.faceW = 1.1;
        st.jaw = 0.8; st.browW = 1.6; st.sash = true; st.accent = QColor(30, 60, 140); st.scar = true; }
    if (has("ベルトラン")) { st.goatee = true; st.sash = true; st.accent = QColor(30, 110, 90); st.eyeOpen = 0.72;
        st.browTilt = 0.6; st.faceH = 1.06; st.jaw = 0.3; st.highCollar = true; st.neck = Neck::Bow; st.tie = QColor(150, 30, 40); }
    // A Crown hat also makes bust draw the ermine collar over the shoulders.
    if (has("国王")) { st.hat = Hat::Crown; st.beard = true; st.old = true; st.faceW = 1.04; st.eyeOpen = 0.85; }
    if (has("侍従長")) { st.old = true; st.hairStyle = HairStyle::Bald; st.moustache = true; st.faceH = 1.1; st.faceW = 0.9;
        st.eyeOpen = 0.65; st.jaw = 0.35; st.highCollar = true; st.neck = Neck::Bow; st.tie = QColor(246, 244, 240); }
    if (has("オルロフ")) { st.monocle = true; st.goatee = true; st.faceH = 1.06; st.jaw = 0.32; st.eyeOpen = 0.75;
        st.browTilt = 0.5; st.iris = QColor(80, 110, 130); st.neck = Neck::Bow; st.tie = QColor(16, 16, 20); }
    if (has("ザック")) { st.hat = Hat::Cap; st.stubble = true; st.sideburns = true; st.eyeOpen = 0.7; st.browTilt = 0.9;
        st.faceW = 1.04; st.scarf = true; st.accent = QColor(120, 110, 60); st.neck = Neck::Open; }
    if (has("トビー")) { st.hairStyle = HairStyle::Wild; st.freckles = true; st.eyeScale = 1.15; st.browTilt = -0.8;
        st.faceW = 0.96; st.scarf = true; st.accent = QColor(90, 110, 150); st.neck = Neck::Open; }
    // Like the block for the other child, this sets child; the coat override replaces the caller's
    // colour.
    if (has("少年")) { st.child = true; st.hat = Hat::Cap; st.freckles = true; st.eyeScale = 1.3; st.jaw = 0.55;
        st.plaster = true; st.coat = QColor(110, 92, 66); st.neck = Neck::Open; }

    // each face its own eyes, nose, hair, years and build
    struct Look { const char *who; int eye, nose, cut; double age, shoulders, neck; };
    // The first row whose key occurs in name wins. eye indexes face's eye shapes (0 to 5), nose
    // picks the nose case, cut picks the hairline in bust, age drives wrinkles and eye bags,
    // shoulders scales shoulder width and neck scales neck width. A name with no row keeps
    // BustStyle's defaults.
    static const Look looks[] = {
        {"ドール", 0, 2, 1, 0.25, 1.0, 1.0},      {"メアリ", 1, 1, 4, 0, 0.9, 0.9},
        {"ローズ", 4, 0, 0, 0.1, 0.95, 0.9},      {"ドナ", 4, 2, 1, 0.35, 1.0, 0.95},
        {"レシーナ", 3, 1, 5, 0.4, 0.92, 0.9},    {"マルコ", 5, 3, 0, 0.45, 1.22, 1.35},
        {"リサ", 1, 1, 4, 0, 0.88, 0.88},         {"ガラ", 2, 0, 0, 0.15, 0.94, 0.95},
        {"エレナ", 1, 1, 4, 0, 1.0, 1.0},         {"ニナ", 3, 1, 5, 0.1, 0.88, 0.86},
        {"グスタフ", 5, 3, 0, 0.85, 1.22, 1.4},   {"ロイド", 5, 3, 0, 0.5, 1.2, 1.35},
        {"ハンス", 5, 3, 0, 0.35, 1.16, 1.3},     {"ルイス", 3, 2, 1, 0.65, 1.0, 1.0},
        {"スミス", 3, 3, 0, 0.8, 1.1, 1.2},       {"ヴィクトル", 2, 2, 2, 0.45, 0.92, 0.85},
        {"宰相", 3, 2, 6, 0.85, 0.88, 0.8},       {"王女", 1, 1, 5, 0, 0.88, 0.86},
        {"将軍", 5, 3, 0, 0.7, 1.26, 1.45},       {"ベルトラン", 2, 2, 1, 0.35, 1.0, 0.95},
        {"国王", 3, 2, 0, 0.85, 1.12, 1.1},       {"侍従長", 3, 2, 0, 0.95, 0.9, 0.8},
        {"オルロフ", 2, 2, 6, 0.6, 0.96, 0.9},    {"ザック", 5, 3, 0, 0.4, 1.3, 1.5},
        {"トビー", 3, 1, 3, 0.25, 0.86, 0.85},    {"少年", 1, 1, 3, 0, 1.0, 1.0},
    };
    for (const Look &l : looks) {
        // A row is skipped unless its key occurs somewhere in name.
        if (!has(l.who))
            continue;
        st.eyeKind = l.eye;
        st.noseKind = l.nose;
        st.cut = l.cut;
        st.age = l.age;
        st.shoulders = l.shoulders;
        st.neckW = l.neck;
        // Stops at the first match, so a name containing two keys takes the earlier row, unlike
        // the if-blocks above where the later one wins.
        break;
    }
    // Sets a floor of 0.6 on age for old faces, which puts them past face's eye-bag (0.45) and
    // brow-furrow (0.55) thresholds; an old face with a table age of 0.25 would draw as 0.6.
    if (st.old)
        st.age = std::max(st.age, 0.6);
    // Computed after all the blocks, so child, set above, removes the lips: female children get
    // none.
    st.lips = st.female && !st.child;
    // wavy and braids only change the shape of the long back hair in bust.
    if (has("ローズ")) st.wavy = true;
    if (has("リサ")) st.braids = true;
    // eyeY moves both eyes down in face by this many local units, on top of the fixed 1.5.
    if (has("メアリ")) st.eyeY = 0.8;
    // gaunt adds shadowed hollows under the cheekbones in face.
    if (has("ヴィクトル") || has("宰相") || has("侍従長") || has("オルロフ")) st.gaunt = true;
    // Runs after the earlier block for this key and undoes its stubble and sideburns, replacing
    // them with a full beard, a moustache and a broader face and jaw.
    if (has("ザック")) { // a big docker with a proper beard
        st.beard = true; st.moustache = true; st.stubble = false; st.sideburns = false; st.faceW = 1.12; st.jaw = 0.82; }
    // Replaces the Wild hairstyle that the earlier block for this key set with Short.
    if (has("トビー")) { // a timid actor: long face, soft chin
        st.hairStyle = HairStyle::Short; st.faceH = 1.08; st.jaw = 0.36; st.mouthW = 0.85; }
    // mouthW moves the lip corners and scales the mouth stroke horizontally about its centre in
    // face.
    if (has("グスタフ") || has("ハンス")) st.mouthW = 1.15;
    if (has("宰相") || has("侍従長")) st.mouthW = 0.85;
    if (has("ニナ")) { st.eyeY = 0.6; st.faceW = 0.94; }
    // height in the frame and size of the head
    struct Stature { const char *who; double stature, head; };
    // stature raises the head: bust puts the head centre 4.5 units higher per unit, so 1.0 lifts
    // it from y 54 to 49.5 and -0.7 lowers it to 57.15. head multiplies both head radii. The two
    // keys that set child have no row here, so they keep the defaults.
    static const Stature statures[] = {
        {"ドール", 0.5, 1.0},      {"メアリ", -0.6, 0.97},   {"ローズ", 0.2, 0.97},   {"ドナ", 0.3, 0.96},
        {"レシーナ", -0.2, 0.97},  {"マルコ", 0.4, 1.06},    {"リサ", -0.7, 0.96},    {"ガラ", -0.3, 0.95},
        {"ニナ", -0.4, 0.95},      {"グスタフ", -0.6, 1.06}, {"ロイド", 0.2, 1.05},   {"ハンス", 0.0, 1.07},
        {"ルイス", 0.4, 1.0},      {"スミス", -0.3, 1.04},   {"ヴィクトル", 1.0, 0.95}, {"宰相", 1.0, 0.94},
        {"王女", -0.2, 0.97},      {"将軍", 0.5, 1.06},      {"ベルトラン", 0.7, 0.98}, {"国王", 0.2, 1.02},
        {"侍従長", 0.9, 0.94},     {"オルロフ", 0.7, 0.97},  {"ザック", 0.6, 1.1},    {"トビー", 0.3, 0.95},
    };
    // First match wins, as with looks.
    for (const Stature &t : statures)
        if (has(t.who)) {
            st.stature = t.stature;
            st.headSize = t.head;
            break;
        }
    return st;
}

// Paints the features of one face around head centre hc in a fixed local frame; bust scales the
// painter beforehand so these constant offsets follow the head's size. Order is eyes, brows, nose,
// blush, lips and mouth, mood marks (tears, sweat drop, anger vein), age lines, then facial hair
// and accessories, so each later item overlays the earlier ones.
static void face(QPainter &p, QPointF hc, const BustStyle &st, Mood mood)
{
    // The shared line colour for lids, lashes, creases and smiling eyes.
    const QColor ink(40, 28, 24);
    // ey is the eye line, 1.5 below hc plus eyeY. ex is the eye's distance from the centre line,
    // 7.6 scaled by eyeGap; brows, crow's feet, glasses, the monocle and tears reuse it.
    const double ey = hc.y() + 1.5 + st.eyeY, ex = 7.6 * st.eyeGap;
    // Only Thinking moves the irises, 1.1 to the right and 0.6 up, so the gaze turns aside.
    const double lookX = mood == Mood::Thinking ? 1.1 : 0, lookY = mood == Mood::Thinking ? -0.6 : 0;
    const QColor iris = st.iris;
    // the eye's own shape: half width, height above and below the corners,
    // lift of the outer corner, size of the iris
    struct EyeShape { double w, top, bot, outer, iris; };
    // w is the eye's half width, top and bot are the bulge above and below the corner line, outer
    // lifts the outer corner (negative raises it, since y grows downward) and iris is the iris
    // radius.
    static const EyeShape shapes[] = {
        {3.6, 3.0, 2.4, 0.0, 2.1},  // almond
        {3.5, 3.8, 3.3, -0.2, 2.6}, // large and round
        {3.9, 1.9, 1.6, -0.3, 2.0}, // narrow under a heavy lid
        {3.6, 2.7, 2.2, 1.2, 2.0},  // drooping
        {3.8, 2.6, 2.0, -1.4, 2.0}, // lifted
        {2.9, 2.2, 1.9, 0.2, 1.5},  // small
    };
    // The clamp makes an out-of-range eyeKind draw as almond (below 0) or small (above 5) instead
    // of reading past the array.
    const EyeShape es = shapes[std::clamp(st.eyeKind, 0, 5)];
    // eyes
    for (int s : {-1, 1}) {
        const QPointF e(hc.x() + s * ex, ey);
        // Scales each eye about its own centre by 1.2 × eyeScale; for example eyeScale 1.12 gives
        // 1.344.
        p.save();
        p.translate(e);
        p.scale(1.2 * st.eyeScale, 1.2 * st.eyeScale);
        p.translate(-e);
        // Restore undoes the save above when the iteration ends, including the early continue of
        // the smile case; without it the saved states would pile up and the first eye's scale
        // would carry over to the second.
        struct Restore { QPainter &p; ~Restore() { p.restore(); } } restore{p};
        // inner is the corner towards the nose; outer also takes the shape's corner lift.
        const QPointF inner = e + QPointF(-s * es.w, 0), outer = e + QPointF(s * es.w, es.outer);
        // A smiling eye is a single upward arch between the corners with no white or iris; round
        // eyes get the thicker pen.
        if (mood == Mood::Smile) {
            QPainterPath a;
            a.moveTo(inner + QPointF(0, 0.8));
            a.quadTo(e + QPointF(0, -3.2), outer + QPointF(0, 0.8));
            p.setPen(QPen(ink, st.eyeKind == 1 ? 1.5 : 1.3, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            p.drawPath(a);
            continue;
        }
        // Angry narrows the eye to 75 % and Crying to 70 %; eyeOpen 0.82 when angry gives 0.615.
        const double open = st.eyeOpen * (mood == Mood::Angry ? 0.75 : (mood == Mood::Crying ? 0.7 : 1.0));
        QPainterPath white;
        white.moveTo(inner);
        // The white is two quadratics between the corners: the upper one bulges by top × 1.15 ×
        // open and the lower by bot × 1.1 × open, both shifted down by half the corner lift so the
        // curve follows a tilted eye.
        white.quadTo(e + QPointF(0, -es.top * 1.15 * open) + QPointF(0, es.outer * 0.5), outer);
        white.quadTo(e + QPointF(0, es.bot * open * 1.1) + QPointF(0, es.outer * 0.5), inner);
        p.fillPath(white, QColor(250, 248, 244));
        // Clipping to the white keeps the iris, pupil, highlights and lid shadow inside the
        // eyelids; the restore below drops the clip before the outline is stroked.
        p.save();
        p.setClipPath(white);
        p.setPen(Qt::NoPen);
        // Heavy-lidded eyes (kind 2) place the iris 0.5 lower, under the lid.
        const QPointF ic = e + QPointF(lookX, lookY + (st.eyeKind == 2 ? 0.5 : 0));
        // The gradient centre sits 0.8 above the iris centre, so the colour changes from top to
        // bottom.
        QRadialGradient ig(ic + QPointF(0, -0.8), es.iris * 1.2);
        ig.setColorAt(0, shade(iris, 1.5));
        ig.setColorAt(1, shade(iris, 0.75));
        p.setBrush(ig);
        p.drawEllipse(ic, es.iris, es.iris * 1.1);
        p.setBrush(QColor(16, 12, 12));
        p.drawEllipse(ic, es.iris * 0.48, es.iris * 0.55);
        p.setBrush(Qt::white);
        // A white catch-light at the upper left; round eyes (kind 1) get a second, smaller one at
        // the lower right.
        p.drawEllipse(ic + QPointF(-es.iris * 0.35, -es.iris * 0.4), es.iris * 0.26, es.iris * 0.26);
        if (st.eyeKind == 1)
            p.drawEllipse(ic + QPointF(es.iris * 0.4, es.iris * 0.45), es.iris * 0.14, es.iris * 0.14);
        // the lid's shadow on the white
        p.setBrush(QColor(120, 80, 70, 50));
        // The shadow band runs from 6 above the eye centre down to top × open × 0.7 above it; a
        // fully open almond eye gives 6 − 2.1 = 3.9 units of height, inside the clip.
        p.drawRect(QRectF(e.x() - 5, e.y() - 6, 10, 6 - es.top * open * 0.7));
        p.restore();
        // Lid line weight is 1.0, ×1.3 for women and ×1.5 for heavy lids, so 1.95 at most.
        const double lidW = (st.female ? 1.3 : 1.0) * (st.eyeKind == 2 ? 1.5 : 1.0);
        p.setPen(QPen(ink, lidW, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        QPainterPath lid;
        lid.moveTo(inner + QPointF(-s * 0.2, 0.3));
        // Same upper curve as the white, with the ends pushed just past the corners so the line
        // overhangs the eye.
        lid.quadTo(e + QPointF(0, -es.top * 1.15 * open) + QPointF(0, es.outer * 0.5), outer + QPointF(s * 0.3, -0.1));
        p.drawPath(lid);
        // the crease above the lid, a heavy lid lies low over the eye
        p.setPen(QPen(alpha(ink, st.eyeKind == 2 ? 170 : 90), 0.5));
        QPainterPath crease;
        crease.moveTo(inner + QPointF(s * 0.6, -1.4));
        crease.quadTo(e + QPointF(0, -es.top * open - (st.eyeKind == 2 ? 0.8 : 1.8)), outer + QPointF(0, -1.2));
        p.drawPath(crease);
        // A lash flick at the outer corner for women and for lifted eyes (kind 4); lifted eyes get
        // a second one.
        if (st.female || st.eyeKind == 4) {
            p.setPen(QPen(ink, 0.9, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(outer + QPointF(0, -0.2), outer + QPointF(s * 1.1, -1.4));
            if (st.eyeKind == 4)
                p.drawLine(outer + QPointF(-s * 0.8, -0.8), outer + QPointF(s * 0.4, -2.0));
        }
        // lower lid, and bags under tired or old eyes
        p.setPen(QPen(alpha(ink, 80), 0.5));
        QPainterPath low;
        low.moveTo(inner + QPointF(s * 0.8, 0.6));
        low.quadTo(e + QPointF(0, es.bot * open * 1.1 + 0.3) + QPointF(0, es.outer * 0.5), outer + QPointF(-s * 0.3, 0.3));
        p.drawPath(low);
        // Bags only past age 0.45, with opacity 60 + 90 × age; age 0.85 gives 136.
        if (st.age > 0.45) {
            p.setPen(QPen(alpha(shade(st.skin, 0.6), int(60 + 90 * st.age)), 0.6));
            QPainterPath bag;
            bag.moveTo(inner + QPointF(s * 0.8, 2.2));
            bag.quadTo(e + QPointF(0, es.bot * open + 3.2), outer + QPointF(0, 1.6));
            p.drawPath(bag);
        }
    }
    // eyebrows
    for (int s : {-1, 1}) {
        const double bx = hc.x() + s * ex, by = hc.y() - 4.8;
        double inner = 0, outer = 0; // vertical offsets
        // Vertical offsets for the inner and outer ends; positive values move an end down.
        switch (mood) {
        case Mood::Angry: inner = 2.0; outer = -1.2; break;
        case Mood::Worried:
        case Mood::Crying: inner = -1.8; outer = 1.0; break;
        // Thinking raises only the right brow and lowers the left a little.
        case Mood::Thinking: if (s > 0) { inner = -1.6; outer = -1.8; } else { inner = 0.6; outer = 0.4; } break;
        case Mood::Smile: inner = -0.6; outer = -0.4; break;
        default: break;
        }
        // browTilt lowers the inner end and lifts the outer end by half as much. Angry with
        // browTilt 0.9 gives inner 2.9 and outer −1.65, a steep frown.
        inner += st.browTilt;
        outer -= st.browTilt * 0.5;
        const QPointF in(bx - s * 3.6, by + inner), out(bx + s * 3.8, by + outer + 0.6);
        QPainterPath br;
        br.moveTo(in);
        // The control point is 1.2 above the mean of the two end offsets, so the brow always
        // arches.
        br.quadTo(QPointF(bx, by - 1.2 + (inner + outer) / 2), out);
        // Brows are 1.0 wide for women and 1.7 for men, times browW, drawn in a shade of the hair
        // colour.
        p.setPen(QPen(shade(st.hair, 0.7), (st.female ? 1.0 : 1.7) * st.browW, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(br);
    }
    // nose
    p.setPen(QPen(shade(st.skin, 0.7), 1.0, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // noseKind 0, and any value other than 1 to 3, falls to the plain two-stroke nose of the
    // default case.
    switch (st.noseKind) {
    case 1: { // small, turned up
        QPainterPath n;
        n.moveTo(hc + QPointF(-1.4, 8.4));
        n.quadTo(hc + QPointF(0.2, 9.8), hc + QPointF(1.6, 8.2));
        p.drawPath(n);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 70));
        // A faint white highlight on the tip of the small nose.
        p.drawEllipse(hc + QPointF(0.2, 7.0), 0.9, 0.7);
        break;
    }
    case 2: { // long, with a bridge and a hooked tip
        QPainterPath n;
        n.moveTo(hc + QPointF(0.2, 3.2));
        n.cubicTo(hc + QPointF(1.0, 5.0), hc + QPointF(2.4, 7.6), hc + QPointF(2.0, 10.2));
        n.quadTo(hc + QPointF(1.0, 11.2), hc + QPointF(-0.8, 10.4));
        p.drawPath(n);
        p.setPen(QPen(shade(st.skin, 0.55), 0.7, Qt::SolidLine, Qt::RoundCap));
        // The nostril arc sits to the left of the hooked tip; Qt arc angles are in sixteenths of a
        // degree, so 180 * 16 is a half circle.
        p.drawArc(QRectF(hc.x() - 3.4, hc.y() + 8.8, 2.4, 1.8), 0, 180 * 16);
        break;
    }
    case 3: { // broad
        p.drawLine(hc + QPointF(0.6, 4.0), hc + QPointF(1.4, 8.0));
        QPainterPath n;
        n.moveTo(hc + QPointF(-3.4, 8.6));
        n.quadTo(hc + QPointF(-3.0, 10.6), hc + QPointF(-1.0, 10.2));
        n.quadTo(hc + QPointF(0.2, 11.2), hc + QPointF(1.4, 10.2));
        n.quadTo(hc + QPointF(3.4, 10.6), hc + QPointF(3.6, 8.6));
        p.drawPath(n);
        break;
    }
    default:
        p.drawLine(hc + QPointF(0.8, 5.5), hc + QPointF(1.6, 9.0));
        p.drawLine(hc + QPointF(1.6, 9.0), hc + QPointF(-0.4, 9.6));
        break;
    }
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
    // Lips are filled only for faces with lips and a closed-mouth mood (Normal, Thinking,
    // Worried); Smile, Angry and Crying skip them. Only the corner x values scale with mouthW.
    if (st.lips && (mood == Mood::Normal || mood == Mood::Thinking || mood == Mood::Worried)) {
        QPainterPath lp;
        lp.moveTo(m + QPointF(-3.4 * st.mouthW, -0.2));
        lp.quadTo(m + QPointF(-1.2, -1.6), m + QPointF(0, -0.9));
        lp.quadTo(m + QPointF(1.2, -1.6), m + QPointF(3.4 * st.mouthW, -0.2));
        lp.quadTo(m + QPointF(0, 2.6), m + QPointF(-3.4 * st.mouthW, -0.2));
        p.setPen(Qt::NoPen);
        p.fillPath(lp, QColor(200, 90, 100, 170));
    }
    {
    // The painter is scaled horizontally about m by mouthW, and MouthRestore restores it at the
    // closing brace of this block, before the tears and marks below, which use unscaled
    // coordinates.
    p.save();
    p.translate(m);
    p.scale(st.mouthW, 1);
    p.translate(-m);
    struct MouthRestore { QPainter &p; ~MouthRestore() { p.restore(); } } mouthRestore{p};
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(130, 60, 56), 1.1, Qt::SolidLine, Qt::RoundCap));
    QPainterPath mp;
    switch (mood) {
    // The open smile is filled dark, then clipped to its own outline for a white band of teeth at
    // the top and a tongue near the bottom.
    case Mood::Smile: {
        QPainterPath open;
        open.moveTo(m + QPointF(-4.2, -0.8));
        open.quadTo(m + QPointF(0, 0.2), m + QPointF(4.2, -0.8));
        open.quadTo(m + QPointF(0, 5.2), m + QPointF(-4.2, -0.8));
        p.fillPath(open, QColor(120, 40, 44));
        // The inner save and restore pair drops the mouth clip and brush while keeping the mouthW
        // scale.
        p.save();
        p.setClipPath(open);
        p.fillRect(QRectF(m.x() - 5, m.y() - 1.5, 10, 2.0), Qt::white);
        p.setBrush(QColor(210, 100, 100));
        p.setPen(Qt::NoPen);
        p.drawEllipse(m + QPointF(0, 3.4), 2.6, 1.6);
        p.restore();
        break;
    }
    // Anger turns the corners down: the control point lies above both ends.
    case Mood::Angry:
        mp.moveTo(m + QPointF(-3.6, 1.0));
        mp.quadTo(m + QPointF(0, -1.8), m + QPointF(3.6, 1.0));
        p.drawPath(mp);
        break;
    // A wavering S-shaped cubic for worry and tears.
    case Mood::Worried:
    case Mood::Crying:
        mp.moveTo(m + QPointF(-3.0, 0.8));
        mp.cubicTo(m + QPointF(-1.2, -0.8), m + QPointF(1.0, 0.9), m + QPointF(3.0, -0.2));
        p.drawPath(mp);
        break;
    // A short slanted line pushed to the right, a mouth pulled aside.
    case Mood::Thinking:
        mp.moveTo(m + QPointF(-1.2, 0));
        mp.lineTo(m + QPointF(3.2, -0.6));
        p.drawPath(mp);
        break;
    // The neutral mouth curves slightly down in the middle.
    default:
        mp.moveTo(m + QPointF(-3.0, -0.3));
        mp.quadTo(m + QPointF(0, 1.4), m + QPointF(3.0, -0.3));
        p.drawPath(mp);
        break;
    }
    }
    // One tear per eye, starting 2.6 below the eye line and 0.5 towards the nose, as a teardrop of
    // two cubics.
    if (mood == Mood::Crying) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(170, 220, 255, 220));
        for (int s : {-1, 1}) {
            QPainterPath t;
            const QPointF a(hc.x() + s * ex - s * 0.5, ey + 2.6);
            t.moveTo(a);
            t.cubicTo(a + QPointF(-1.2, 3.0), a + QPointF(-0.6, 5.5), a + QPointF(0.2, 7.5));
            t.cubicTo(a + QPointF(1.4, 5.5), a + QPointF(1.2, 3.0), a);
            p.drawPath(t);
        }
    }
    // A single sweat drop beside the upper right of the head.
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
    // The anger mark: four short spokes at 45°, 135°, 225° and 315°, from radius 1 to radius 3,
    // above the left brow.
    if (mood == Mood::Angry) {
        p.setPen(QPen(QColor(200, 40, 40), 1.0));
        const QPointF v = hc + QPointF(-13, -12);
        for (int i = 0; i < 4; ++i) {
            const double a = i * M_PI / 2 + M_PI / 4;
            p.drawLine(v + QPointF(std::cos(a), std::sin(a)) * 1.0, v + QPointF(std::cos(a), std::sin(a)) * 3.0);
        }
    }
    if (st.age > 0.2) {
        // the years: folds from the nose, crow's feet, a furrowed brow
        const int a = int(60 + 120 * std::min(1.0, st.age));
        p.setPen(QPen(alpha(shade(st.skin, 0.6), a), 0.6 + 0.3 * st.age));
        p.setBrush(Qt::NoBrush);
        for (int s : {-1, 1}) {
            QPainterPath fold;
            fold.moveTo(hc + QPointF(s * 4.0, 9.0));
            // The fold from each nostril reaches further out and lower with age.
            fold.quadTo(hc + QPointF(s * 6.6, 11.5), hc + QPointF(s * (5.2 + 1.2 * st.age), 14.0 + 2.0 * st.age));
            p.drawPath(fold);
            // Crow's feet just beyond the outer eye corners past age 0.45, a furrowed brow past
            // 0.55 and chin lines past 0.8.
            if (st.age > 0.45) {
                p.drawLine(hc + QPointF(s * (ex + 4.0), ey - 0.5), hc + QPointF(s * (ex + 5.4), ey + 0.4));
                p.drawLine(hc + QPointF(s * (ex + 4.0), ey + 0.6), hc + QPointF(s * (ex + 5.2), ey + 1.8));
            }
        }
        if (st.age > 0.55) {
            p.drawLine(hc + QPointF(-4, -9.5), hc + QPointF(4, -9.5));
            p.drawLine(hc + QPointF(-3, -11.3), hc + QPointF(3, -11.3));
        }
        if (st.age > 0.8) {
            for (int s : {-1, 1})
                p.drawLine(hc + QPointF(s * 3.5, 17.0), hc + QPointF(s * 4.5, 19.5));
        }
    }
    // Gaunt faces get soft shadowed hollows below the cheekbones.
    if (st.gaunt) {
        p.setPen(Qt::NoPen);
        for (int s : {-1, 1}) {
            QRadialGradient g(hc + QPointF(s * 11, 9), 5);
            g.setColorAt(0, alpha(shade(st.skin, 0.6), 90));
            g.setColorAt(1, alpha(shade(st.skin, 0.6), 0));
            p.setBrush(g);
            p.drawEllipse(hc + QPointF(s * 11, 9), 4, 5.5);
        }
    }
    // The rims are 4.6 by 3.8 ellipses at the eye centres and do not follow eyeScale; the bridge
    // joins their inner edges.
    if (st.glasses) {
        p.setPen(QPen(QColor(170, 140, 70), 0.9));
        p.setBrush(QColor(255, 255, 255, 30));
        for (int s : {-1, 1})
            p.drawEllipse(QPointF(hc.x() + s * ex, ey), 4.6, 3.8);
        p.drawLine(QPointF(hc.x() - ex + 4.6, ey), QPointF(hc.x() + ex - 4.6, ey));
    }
    // One closed path of four cubics runs from the centre out to each tip and back, filled in the
    // hair colour.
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
    // A pointed goatee under the mouth, always paired with a thinner moustache of its own.
    if (st.goatee) {
        QPainterPath g;
        const QPointF c = hc + QPointF(0.3, 16.5);
        g.moveTo(c + QPointF(-3, 0));
        g.quadTo(c + QPointF(0, 1.2), c + QPointF(3, 0));
        g.quadTo(c + QPointF(2, 5), c + QPointF(0, 8));
        g.quadTo(c + QPointF(-2, 5), c + QPointF(-3, 0));
        p.fillPath(g, shade(st.hair, 0.9));
        QPainterPath mu;
        const QPointF m = hc + QPointF(0.3, 11.6);
        mu.moveTo(m);
        mu.quadTo(m + QPointF(-3, -1.2), m + QPointF(-5.5, 1.2));
        mu.quadTo(m + QPointF(-3, 0.6), m);
        mu.quadTo(m + QPointF(3, 0.6), m + QPointF(5.5, 1.2));
        mu.quadTo(m + QPointF(3, -1.2), m);
        p.fillPath(mu, shade(st.hair, 0.9));
    }
    // Sideburns fill the strip 14.5 to 17.5 from the centre, in front of the ears.
    if (st.sideburns) {
        p.setPen(Qt::NoPen);
        for (int sgn : {-1, 1}) {
            QPainterPath sb;
            sb.moveTo(hc + QPointF(sgn * 17.5, -2));
            sb.lineTo(hc + QPointF(sgn * 14.5, -2));
            sb.quadTo(hc + QPointF(sgn * 13.5, 6), hc + QPointF(sgn * 14.5, 11));
            sb.lineTo(hc + QPointF(sgn * 17, 9));
            sb.closeSubpath();
            p.fillPath(sb, shade(st.hair, 0.9));
        }
    }
    // Stubble is a translucent crescent between the jaw and the upper lip line.
    if (st.stubble) {
        p.setPen(Qt::NoPen);
        p.setBrush(alpha(shade(st.hair, 0.8), 70));
        QPainterPath sb;
        sb.moveTo(hc + QPointF(-14, 8));
        sb.cubicTo(hc + QPointF(-12, 20), hc + QPointF(12, 20), hc + QPointF(14, 8));
        sb.cubicTo(hc + QPointF(8, 13), hc + QPointF(-8, 13), hc + QPointF(-14, 8));
        p.drawPath(sb);
    }
    // Four freckles per side; for i = 0 to 3 their x offsets are 7.5, 10.5, 8.7 and 11.7 and their
    // y values 6.4, 7.0, 8.0 and 8.6.
    if (st.freckles) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(170, 100, 70, 150));
        for (int s : {-1, 1})
            for (int i = 0; i < 4; ++i)
                p.drawEllipse(hc + QPointF(s * (7.5 + (i % 2) * 2.4 + i * 0.6), 6.4 + (i / 2) * 1.6 + (i % 2) * 0.6), 0.45, 0.45);
    }
    // The scar runs down the right cheek, crossed by three short stitches.
    if (st.scar) {
        p.setPen(QPen(QColor(150, 80, 70, 190), 0.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(hc + QPointF(10.5, -2.5), hc + QPointF(13.5, 6));
        for (int i = 0; i < 3; ++i) {
            const QPointF a = hc + QPointF(10.5 + i * 1.1, -1 + i * 2.8);
            p.drawLine(a + QPointF(-1, 0.4), a + QPointF(1, -0.4));
        }
    }
    // A small rectangle of plaster tilted −25° on the left cheek; save and restore confine the
    // rotation.
    if (st.plaster) {
        p.save();
        p.translate(hc + QPointF(-11, 9));
        p.rotate(-25);
        p.setPen(QPen(QColor(190, 160, 120), 0.4));
        p.setBrush(QColor(236, 214, 176));
        p.drawRect(QRectF(-3, -1.2, 6, 2.4));
        p.restore();
    }
    // The monocle sits over the right eye, with a chain that hangs 30 units down from its rim.
    if (st.monocle) {
        p.setPen(QPen(QColor(200, 170, 80), 0.8));
        p.setBrush(QColor(230, 240, 255, 40));
        p.drawEllipse(QPointF(hc.x() + ex, ey), 4.6, 4.6);
        p.setBrush(Qt::NoBrush);
        QPainterPath chain;
        chain.moveTo(hc.x() + ex + 4.2, ey + 1.8);
        chain.cubicTo(hc + QPointF(ex + 8, 12), hc + QPointF(ex + 6, 22), hc + QPointF(ex + 9, 30));
        p.setPen(QPen(QColor(200, 170, 80, 200), 0.5));
        p.drawPath(chain);
    }
}

void bust(QPainter &p, const QRectF &r, const BustStyle &st0, Mood mood)
{
    // st0 is copied so the child adjustments below stay local; the whole drawing is bracketed by
    // the painter save here and the restore at the end.
    BustStyle st = st0;
    // Silhouette and Hooded change what is drawn at all; the other moods only change the face and
    // a few overlays.
    const bool sil = mood == Mood::Silhouette;
    const bool hooded = mood == Mood::Hooded;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(r.topLeft());
    // All later coordinates are in a 110 by 130 box mapped onto r, stretched unevenly if r has
    // another aspect ratio.
    p.scale(r.width() / 110.0, r.height() / 130.0);
    // Applied before hc, hw and hh are derived, so they shape the whole figure.
    if (st.child) {
        // a child: the head large for narrow shoulders and a thin neck, the
        // face round, the eyes low under a high forehead
        st.shoulders *= 0.64;
        st.neckW *= 0.68;
        st.faceH *= 0.9;
        st.eyeY += 2.6;
        st.noseKind = 1;
    }
    // Children's heads shrink by 2 %, then everything takes headSize.
    const double kid = (st.child ? 0.98 : 1.0) * st.headSize;
    // The head centre starts at x 55 and y 54, or y 60 for children, and rises 4.5 units per unit
    // of stature.
    const QPointF hc(55, (st.child ? 60 : 54) - 4.5 * st.stature);
    // hw and hh are the head's half width and half height; faceW 1.1 and headSize 1.06 give hw =
    // 21 × 1.06 × 1.1 ≈ 24.49.
    const double hw = 21.0 * kid * st.faceW, hh = 25.5 * kid * st.faceH;
    QColor skin = st.skin, coat = st.coat, hair = st.hair;
    // In silhouette the skin, coat and hair share one near-black, so only the outline reads;
    // face() is skipped further down.
    if (sil) {
        skin = coat = hair = QColor(14, 14, 20);
    }
    // grad builds a horizontal gradient from x0 to x1 with shade factors 1.25, 1 and 0.6 on the
    // colour.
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
        if (st.braids) {
            // two plaits over the shoulders
            hp.addEllipse(hc + QPointF(0, -hh * 0.1), hw * 1.15, hh * 1.0);
            for (int sgn : {-1, 1})
                for (int i = 0; i < 5; ++i)
                    hp.addEllipse(hc + QPointF(sgn * hw * (1.0 - i * 0.02), hh * (0.55 + i * 0.28)), hw * 0.26, hh * 0.17);
        } else if (st.wavy) {
            // Down the left edge in five quadratics whose controls alternate between 1.75 and 1.3
            // hw, across the bottom, then back up the right edge.
            hp.moveTo(hc + QPointF(-hw * 1.2, -hh * 0.2));
            for (int i = 1; i <= 5; ++i)
                hp.quadTo(hc + QPointF(-hw * (i % 2 ? 1.75 : 1.3), hh * (0.45 * i - 0.3)), hc + QPointF(-hw * 1.4, hh * 0.48 * i));
            hp.lineTo(hc + QPointF(-hw * 0.9, hh * 2.4));
            hp.lineTo(hc + QPointF(hw * 0.9, hh * 2.4));
            for (int i = 5; i >= 1; --i)
                hp.quadTo(hc + QPointF(hw * (i % 2 ? 1.75 : 1.3), hh * (0.45 * i - 0.3)), hc + QPointF(hw * 1.4, hh * (0.48 * i - 0.48)));
            hp.lineTo(hc + QPointF(hw * 1.2, -hh * 0.2));
            hp.closeSubpath();
        } else {
            // Plain long hair: one cubic down each side to 2.3 hh below hc.
            hp.moveTo(hc + QPointF(-hw * 1.2, -hh * 0.2));
            hp.cubicTo(hc + QPointF(-hw * 1.5, hh * 1.2), hc + QPointF(-hw * 1.4, hh * 1.8), hc + QPointF(-hw * 0.9, hh * 2.3));
            hp.lineTo(hc + QPointF(hw * 0.9, hh * 2.3));
            hp.cubicTo(hc + QPointF(hw * 1.4, hh * 1.8), hc + QPointF(hw * 1.5, hh * 1.2), hc + QPointF(hw * 1.2, -hh * 0.2));
            hp.closeSubpath();
        }
        p.fillPath(hp, grad(hair, hc.x() - hw * 1.4, hc.x() + hw * 1.4));
        // Each braid link gets a shading arc, and a tie in the accent colour sits near the lowest
        // links.
        if (st.braids) {
            p.setPen(QPen(shade(hair, 0.6), 0.6));
            for (int sgn : {-1, 1})
                for (int i = 0; i < 5; ++i)
                    p.drawArc(QRectF(hc.x() + sgn * hw - hw * 0.26, hc.y() + hh * (0.55 + i * 0.28) - hh * 0.17, hw * 0.52, hh * 0.34),
                              200 * 16, 140 * 16);
            p.setPen(Qt::NoPen);
            p.setBrush(st.accent);
            for (int sgn : {-1, 1})
                p.drawEllipse(hc + QPointF(sgn * hw * 0.92, hh * 1.78), 3, 2);
        }
    }
    // The bun sits above the crown and is painted before the head, which hides its lower part.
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
    // sy is the shoulder line, 1.2 hh below hc; hc.y 54 and hh 25.5 give 84.6. sx is the shoulder
    // half width, 38 or 44 units times shoulders.
    const double sy = hc.y() + hh * 1.2;
    const double sx = (st.female ? 38 : 44) * st.shoulders;
    body.moveTo(hc.x() - 9, sy - 6);
    // From the neck base out along each shoulder, then straight down to y 131, just below the
    // 130-unit box, so the coat reaches the bottom edge.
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
    // The neck runs from 0.6 hh below hc to 2 below the shoulder line, overlapping the body top,
    // with a vertical skin gradient.
    QLinearGradient ng(QPointF(0, hc.y() + hh * 0.6), QPointF(0, sy));
    ng.setColorAt(0, shade(skin, 0.7));
    ng.setColorAt(1, shade(skin, 0.9));
    p.setBrush(ng);
    p.drawRect(QRectF(hc.x() - 8 * st.neckW, hc.y() + hh * 0.6, 16 * st.neckW, sy - hc.y() - hh * 0.6 + 2));
    // Clothing detail is skipped for Silhouette and Hooded; the plain body shape stays.
    if (!sil && !hooded) {
        // Exactly one of three necklines: a scooped lace neckline with a brooch for women not in a
        // suit, a uniform collar with buttons, or a shirt front with neckwear and lapels.
        if (st.female && !st.suit) {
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
            // The uniform's collar band, three gold buttons down the front and a gold braid line
            // across.
            p.fillRect(QRectF(hc.x() - 9, sy - 6, 18, 9), shade(coat, 0.8));
            p.setBrush(QColor(220, 190, 90));
            for (int i = 0; i < 3; ++i)
                p.drawEllipse(QPointF(hc.x(), sy + 10 + i * 9), 1.8, 1.8);
            p.setPen(QPen(QColor(220, 190, 90), 1.2));
            p.drawLine(QPointF(hc.x() - 9, sy + 2), QPointF(hc.x() + 9, sy + 2));
            p.setPen(Qt::NoPen);
        } else {
            // The white shirt front tapers to a point 26 below the shoulder line.
            QPolygonF shirt;
            shirt << QPointF(hc.x() - 9, sy - 5) << QPointF(hc.x() + 9, sy - 5) << QPointF(hc.x() + 5, sy + 22)
                  << QPointF(hc.x(), sy + 26) << QPointF(hc.x() - 5, sy + 22);
            p.setBrush(QColor(238, 234, 226));
            p.drawPolygon(shirt);
            // what each wears at the neck
            const QColor tieCol = st.tie.isValid() ? st.tie : mix(shade(coat, 0.5), QColor(120, 30, 40), 0.5);
            // Each case draws on top of the shirt, and the lapels drawn after overlap its edges.
            switch (st.neck) {
            case Neck::Tie: {
                QPolygonF tie;
                tie << QPointF(hc.x() - 3, sy - 1) << QPointF(hc.x() + 3, sy - 1) << QPointF(hc.x() + 2.5, sy + 18)
                    << QPointF(hc.x(), sy + 22) << QPointF(hc.x() - 2.5, sy + 18);
                p.setBrush(tieCol);
                p.drawPolygon(tie);
                break;
            }
            case Neck::Bow:
                p.setBrush(tieCol);
                for (int sgn : {-1, 1}) {
                    QPolygonF wing;
                    wing << QPointF(hc.x(), sy - 1) << QPointF(hc.x() + sgn * 6, sy - 4) << QPointF(hc.x() + sgn * 6, sy + 2);
                    p.drawPolygon(wing);
                }
                p.drawEllipse(QPointF(hc.x(), sy - 1), 1.5, 1.5);
                break;
            case Neck::Cravat: {
                QPainterPath cv;
                cv.moveTo(hc.x() - 5, sy - 3);
                cv.cubicTo(QPointF(hc.x() - 8, sy + 6), QPointF(hc.x() - 3, sy + 14), QPointF(hc.x(), sy + 15));
                cv.cubicTo(QPointF(hc.x() + 3, sy + 14), QPointF(hc.x() + 8, sy + 6), QPointF(hc.x() + 5, sy - 3));
                cv.closeSubpath();
                p.setBrush(tieCol);
                p.drawPath(cv);
                p.setBrush(QColor(226, 196, 100));
                p.drawEllipse(QPointF(hc.x(), sy + 5), 1.3, 1.3);
                break;
            }
            case Neck::Open: {
                // collar open at the throat, no tie
                QPolygonF v;
                v << QPointF(hc.x() - 5, sy - 5) << QPointF(hc.x() + 5, sy - 5) << QPointF(hc.x(), sy + 8);
                p.setBrush(shade(skin, 0.92));
                p.drawPolygon(v);
                break;
            }
            }
            // lapels
            p.setBrush(shade(coat, 1.2));
            QPolygonF lapL, lapR;
            lapL << QPointF(hc.x() - 10, sy - 5) << QPointF(hc.x() - 4, sy + 26) << QPointF(hc.x() - 15, sy + 8);
            lapR << QPointF(hc.x() + 10, sy - 5) << QPointF(hc.x() + 4, sy + 26) << QPointF(hc.x() + 15, sy + 8);
            p.drawPolygon(lapL);
            p.setBrush(shade(coat, 0.8));
            p.drawPolygon(lapR);
        }
        // An apron bib below the chest with two straps up to the neck.
        if (st.apron) {
            p.fillRect(QRectF(hc.x() - 20, sy + 14, 40, 30), QColor(236, 232, 222));
            p.setPen(QPen(QColor(236, 232, 222), 2.5));
            p.drawLine(QPointF(hc.x() - 18, sy + 15), QPointF(hc.x() - 12, sy - 2));
            p.drawLine(QPointF(hc.x() + 18, sy + 15), QPointF(hc.x() + 12, sy - 2));
            p.setPen(Qt::NoPen);
        }
        // High collar points, skipped with a uniform, which already draws its own collar.
        if (st.highCollar && !st.uniform) {
            p.setBrush(QColor(244, 242, 236));
            QPolygonF cl;
            cl << QPointF(hc.x() - 9, sy - 9) << QPointF(hc.x() - 2, sy + 2) << QPointF(hc.x() - 10, sy + 1);
            p.drawPolygon(cl);
            QPolygonF cr;
            cr << QPointF(hc.x() + 9, sy - 9) << QPointF(hc.x() + 2, sy + 2) << QPointF(hc.x() + 10, sy + 1);
            p.drawPolygon(cr);
        }
        // Two white lobes at the throat, apron straps down both sides and a bib, with a small bow
        // in the accent colour.
        if (st.maidCollar) {
            // white rounded collar and the straps of an apron
            p.setBrush(QColor(246, 244, 238));
            p.setPen(QPen(QColor(200, 196, 190), 0.6));
            p.drawEllipse(QPointF(hc.x() - 7, sy + 1), 8, 5);
            p.drawEllipse(QPointF(hc.x() + 7, sy + 1), 8, 5);
            p.setPen(Qt::NoPen);
            p.fillRect(QRectF(hc.x() - 24, sy + 6, 6, 40), QColor(246, 244, 238));
            p.fillRect(QRectF(hc.x() + 18, sy + 6, 6, 40), QColor(246, 244, 238));
            p.fillRect(QRectF(hc.x() - 18, sy + 30, 36, 20), QColor(246, 244, 238));
            p.setBrush(st.accent);
            p.drawEllipse(QPointF(hc.x(), sy + 5), 2.6, 2.0);
        }
        if (st.capeCollar) {
            // the caped greatcoat: a short cape over the shoulders, collar turned up
            QPainterPath cape;
            cape.moveTo(hc.x() - 12, sy - 8);
            cape.cubicTo(QPointF(hc.x() - 30, sy - 2), QPointF(hc.x() - 50, sy + 6), QPointF(hc.x() - 56, sy + 30));
            cape.lineTo(hc.x() - 30, sy + 36);
            cape.lineTo(hc.x() - 12, sy + 30);
            cape.lineTo(hc.x() - 9, sy);
            cape.closeSubpath();
            // The right half of the cape is the left path mirrored about x = hc.x: the transform
            // maps x to 2·hc.x − x.
            QTransform mirror;
            mirror.translate(2 * hc.x(), 0);
            mirror.scale(-1, 1);
            const QPainterPath cape2 = mirror.map(cape);
            p.setPen(QPen(shade(coat, 0.45), 0.8));
            p.setBrush(shade(coat, 1.1));
            p.drawPath(cape);
            p.setBrush(shade(coat, 0.85));
            p.drawPath(cape2);
            p.setPen(QPen(shade(coat, 0.5), 0.6));
            p.drawLine(QPointF(hc.x() - 50, sy + 24), QPointF(hc.x() - 30, sy + 30));
            p.drawLine(QPointF(hc.x() + 50, sy + 24), QPointF(hc.x() + 30, sy + 30));
            p.setPen(Qt::NoPen);
            p.setBrush(shade(coat, 0.7));
            QPolygonF cl;
            cl << QPointF(hc.x() - 10, sy - 12) << QPointF(hc.x() - 17, sy - 4) << QPointF(hc.x() - 11, sy + 6);
            p.drawPolygon(cl);
            QPolygonF cr;
            cr << QPointF(hc.x() + 10, sy - 12) << QPointF(hc.x() + 17, sy - 4) << QPointF(hc.x() + 11, sy + 6);
            p.drawPolygon(cr);
        }
        // The sash runs from the left shoulder down to the right hip, with a gold medal on the
        // chest.
        if (st.sash) {
            QPolygonF band;
            band << QPointF(hc.x() - 30, sy + 4) << QPointF(hc.x() - 20, sy + 2) << QPointF(hc.x() + 34, sy + 40)
                 << QPointF(hc.x() + 24, sy + 44);
            p.setBrush(st.accent);
            p.drawPolygon(band);
            p.setBrush(QColor(226, 196, 100));
            p.drawEllipse(QPointF(hc.x() - 14, sy + 14), 3.2, 3.2);
        }
        if (st.necklace) {
            p.setPen(QPen(QColor(230, 210, 150), 0.9));
            p.setBrush(Qt::NoBrush);
            QPainterPath nk;
            nk.moveTo(hc.x() - 8, sy - 4);
            nk.quadTo(QPointF(hc.x(), sy + 7), QPointF(hc.x() + 8, sy - 4));
            p.drawPath(nk);
            p.setPen(Qt::NoPen);
            // The pendant is blue for a woman wearing a tiara, gold otherwise.
            p.setBrush(st.female && st.hat == Hat::Tiara ? QColor(120, 160, 230) : QColor(220, 190, 110));
            p.drawEllipse(QPointF(hc.x(), sy + 3.5), 1.8, 2.2);
        }
        // A scarf band round the neck and one end hanging down.
        if (st.scarf) {
            p.setBrush(st.accent);
            p.drawRoundedRect(QRectF(hc.x() - 14, sy - 8, 28, 10), 5, 5);
            p.drawRoundedRect(QRectF(hc.x() + 4, sy - 2, 8, 22), 3, 3);
        }
        // Gold boards 33 units out on each shoulder, each with five fringe strands.
        if (st.epaulettes) {
            p.setBrush(QColor(220, 186, 80));
            for (int s : {-1, 1}) {
                p.drawRoundedRect(QRectF(hc.x() + s * 33 - 9, sy + 3, 18, 6), 3, 3);
                for (int i = 0; i < 5; ++i)
                    p.fillRect(QRectF(hc.x() + s * 33 - 8 + i * 3.6, sy + 9, 1.6, 5), QColor(220, 186, 80));
            }
        }
        // A crown also brings an ermine collar across the shoulders, with seven black spots.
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
        // Ears come first so the head covers their inner halves.
        p.drawEllipse(hc + QPointF(-hw * 0.98, 3), 3.2, 5);
        p.drawEllipse(hc + QPointF(hw * 0.98, 3), 3.2, 5);
        QPainterPath head;
        // The dome is one cubic over the top; each side then curves in to the chin, where jaw sets
        // the width: jaw 0.4 gives a narrower chin than 0.8.
        head.moveTo(hc + QPointF(-hw, -hh * 0.2));
        head.cubicTo(hc + QPointF(-hw, -hh * 1.1), hc + QPointF(hw, -hh * 1.1), hc + QPointF(hw, -hh * 0.2));
        head.cubicTo(hc + QPointF(hw, hh * 0.45), hc + QPointF(hw * st.jaw, hh * 0.95), hc + QPointF(0, hh * 0.98));
        head.cubicTo(hc + QPointF(-hw * st.jaw, hh * 0.95), hc + QPointF(-hw, hh * 0.45), hc + QPointF(-hw, -hh * 0.2));
        QRadialGradient hg(hc + QPointF(-5, -4), hw * 1.6);
        hg.setColorAt(0, shade(skin, 1.06));
        hg.setColorAt(0.7, skin);
        hg.setColorAt(1, shade(skin, 0.8));
        // Silhouette fills the head flat so it matches the body.
        p.fillPath(head, sil ? QBrush(skin) : QBrush(hg));
        // Anger adds a red flush over the upper face.
        if (mood == Mood::Angry) {
            QRadialGradient rg(hc + QPointF(0, -6), hw);
            rg.setColorAt(0, QColor(220, 60, 60, 50));
            rg.setColorAt(1, QColor(220, 60, 60, 0));
            p.fillPath(head, rg);
        }
        if (!sil && st.beard) {
            // a full beard from ear to ear: the cheeks stay bare above it and
            // the lower lip shows through; combed strands give it its grain
            const double len = st.age > 0.7 ? 1.5 : 1.28;
            QPainterPath bd;
            // The outer edge runs from ear to ear round the chin; the inner edge climbs back round
            // the mouth to the opposite cheek, so the closed path leaves the cheeks and lower lip
            // bare.
            bd.moveTo(hc + QPointF(-hw * 1.0, -hh * 0.08));
            bd.cubicTo(hc + QPointF(-hw * 1.04, hh * 0.7), hc + QPointF(-hw * 0.62, hh * len), hc + QPointF(0, hh * len));
            bd.cubicTo(hc + QPointF(hw * 0.62, hh * len), hc + QPointF(hw * 1.04, hh * 0.7), hc + QPointF(hw * 1.0, -hh * 0.08));
            bd.lineTo(hc + QPointF(hw * 0.86, -hh * 0.05));
            bd.cubicTo(hc + QPointF(hw * 0.8, hh * 0.25), hc + QPointF(hw * 0.5, hh * 0.42), hc + QPointF(hw * 0.3, hh * 0.56));
            bd.quadTo(hc + QPointF(hw * 0.2, hh * 0.78), hc + QPointF(0, hh * 0.78));
            bd.quadTo(hc + QPointF(-hw * 0.2, hh * 0.78), hc + QPointF(-hw * 0.3, hh * 0.56));
            bd.cubicTo(hc + QPointF(-hw * 0.5, hh * 0.42), hc + QPointF(-hw * 0.8, hh * 0.25), hc + QPointF(-hw * 0.86, -hh * 0.05));
            bd.closeSubpath();
            QLinearGradient bg2(hc + QPointF(0, 0), hc + QPointF(0, hh * len));
            bg2.setColorAt(0, shade(hair, 1.05));
            bg2.setColorAt(1, shade(hair, 0.8));
            p.fillPath(bd, bg2);
            p.save();
            // The strands are clipped to the beard shape, and the clip is dropped at the restore.
            p.setClipPath(bd);
            // The seed is a constant, so the strand layout does not depend on st or mood.
            Rng br(0xbea4d);
            for (int i = 0; i < 140; ++i) {
                // t runs down the beard and u across it; the band narrows to 55 % width at the
                // bottom, and dx slants each strand towards the centre line. Every third strand is
                // light, the rest dark.
                const double t = br.uni(), u = br.range(-1, 1);
                const QPointF at = hc + QPointF(u * hw * (1.0 - 0.45 * t), hh * (0.05 + t * (len - 0.1)));
                const double dx = -u * 1.2;
                p.setPen(QPen(i % 3 ? alpha(shade(hair, 0.55), 150) : alpha(shade(hair, 1.6), 110), 0.6, Qt::SolidLine, Qt::RoundCap));
                QPainterPath st2;
                st2.moveTo(at);
                st2.quadTo(at + QPointF(dx, 2.2), at + QPointF(dx * 1.6, 4.4));
                p.drawPath(st2);
            }
            p.restore();
            p.setPen(Qt::NoPen);
        }
        // hair
        QPainterPath hp;
        // Bald leaves hp empty and Wild builds spikes; Short, Long, Bun and any other style share
        // the default hairline.
        switch (st.hairStyle) {
        case HairStyle::Bald:
            p.setBrush(hair);
            // Bald heads keep only two tufts above the ears.
            p.drawEllipse(hc + QPointF(-hw * 0.95, -hh * 0.15), 4, 8);
            p.drawEllipse(hc + QPointF(hw * 0.95, -hh * 0.15), 4, 8);
            break;
        case HairStyle::Wild:
            hp.moveTo(hc + QPointF(-hw * 1.1, hh * 0.1));
            // Nine points over the upper half of the head, from angle π to 2π, with radius
            // alternating between 1.1 and 1.28 so the hair spikes.
            for (int i = 0; i <= 8; ++i) {
                const double a = M_PI + i * M_PI / 8;
                const double rr = (i % 2 ? 1.28 : 1.1);
                hp.lineTo(hc + QPointF(std::cos(a) * hw * rr, -hh * 0.2 + std::sin(a) * hh * 0.95 * rr));
            }
            // Then a zig-zag hairline back across the brow closes the shape.
            hp.lineTo(hc + QPointF(hw * 1.1, hh * 0.1));
            hp.lineTo(hc + QPointF(hw * 0.85, -hh * 0.35));
            hp.lineTo(hc + QPointF(hw * 0.3, -hh * 0.42));
            hp.lineTo(hc + QPointF(0, -hh * 0.3));
            hp.lineTo(hc + QPointF(-hw * 0.4, -hh * 0.45));
            hp.lineTo(hc + QPointF(-hw * 0.85, -hh * 0.3));
            hp.closeSubpath();
            break;
        default: {
            // the crown of the head, then the hairline back across the brow
            const double side = st.female ? 0.5 : 0.05;
            // Crown height depends on the cut: 1.36 for slicked back, 1.55 for the mop, 1.45
            // otherwise.
            const double lift = st.cut == 2 ? 1.36 : (st.cut == 3 ? 1.55 : 1.45);
            hp.moveTo(hc + QPointF(-hw * 1.08, hh * side));
            hp.cubicTo(hc + QPointF(-hw * 1.3, -hh * lift), hc + QPointF(hw * 1.3, -hh * lift), hc + QPointF(hw * 1.08, hh * side));
            std::vector<QPointF> line; // hairline from the right temple to the left, in units of hw, hh
            switch (st.cut) {
            case 1: // side parting, a lock falling over the brow
                line = {{0.98, 0.12}, {0.8, -0.3}, {0.5, -0.36}, {0.3, -0.2}, {0.12, -0.5}, {-0.3, -0.58}, {-0.7, -0.42}, {-0.97, 0.1}};
                break;
            case 2: // combed back from a widow's peak
                line = {{0.96, -0.02}, {0.7, -0.58}, {0.3, -0.66}, {0.0, -0.5}, {-0.3, -0.66}, {-0.7, -0.58}, {-0.96, -0.02}};
                break;
            case 3: // a mop of locks
                line = {{1.05, 0.2}, {0.78, -0.1}, {0.6, -0.34}, {0.42, -0.06}, {0.2, -0.36}, {0.0, -0.12}, {-0.22, -0.38},
                        {-0.42, -0.1}, {-0.62, -0.36}, {-0.8, -0.06}, {-1.05, 0.2}};
                break;
            case 4: // a straight fringe
                line = {{st.female ? 0.98 : 0.96, st.female ? 0.1 : 0.05}, {0.86, -0.3}, {0.6, -0.28}, {0.3, -0.31}, {0.0, -0.28},
                        {-0.3, -0.31}, {-0.6, -0.28}, {-0.86, -0.3}, {st.female ? -0.98 : -0.96, st.female ? 0.1 : 0.05}};
                break;
            case 5: // centre parting, the hair drawn to both sides
                line = {{0.96, 0.25}, {0.75, -0.35}, {0.35, -0.68}, {0.0, -0.82}, {-0.35, -0.68}, {-0.75, -0.35}, {-0.96, 0.25}};
                break;
            case 6: // receding at the temples
                line = {{0.98, 0.05}, {0.92, -0.5}, {0.6, -0.86}, {0.25, -0.74}, {0.0, -0.8}, {-0.25, -0.74}, {-0.6, -0.86},
                        {-0.92, -0.5}, {-0.98, 0.05}};
                break;
            default:
                if (st.female)
                    line = {{1.0, 0.3}, {0.8, -0.3}, {0.45, -0.5}, {0.15, -0.5}, {-0.2, -0.22}, {-0.55, -0.15}, {-0.85, -0.2},
                            {-1.02, 0.3}};
                else
                    line = {{0.98, 0.12}, {0.85, -0.35}, {0.25, -0.52}, {-0.35, -0.32}, {-0.78, -0.3}, {-0.98, 0.15}};
                break;
            }
            // Women's cuts other than 0 get an extra point at each side 0.5 hh below hc, so the
            // hair falls past the temples.
            if (st.female && st.cut != 0) {
                line.insert(line.begin(), QPointF(1.06, 0.5));
                line.push_back(QPointF(-1.06, 0.5));
            }
            auto at = [&](QPointF u) { return hc + QPointF(u.x() * hw, u.y() * hh); };
            hp.lineTo(at(line.front()));
            // Each interior point serves as a control point, and the midpoint to the next point as
            // the end, which smooths the line; the first and last points are joined by straight
            // lines. The seven points of cut 2 give one line, five quadratics and one line.
            for (size_t i = 1; i + 1 < line.size(); ++i)
                hp.quadTo(at(line[i]), (at(line[i]) + at(line[i + 1])) / 2);
            hp.lineTo(at(line.back()));
            hp.closeSubpath();
            break;
        }
        }
        // The path is empty only when Bald drew tufts instead.
        if (!hp.isEmpty()) {
            QLinearGradient hg2(hc + QPointF(-hw, -hh), hc + QPointF(hw, hh * 0.3));
            hg2.setColorAt(0, shade(hair, 1.35));
            hg2.setColorAt(0.5, hair);
            hg2.setColorAt(1, shade(hair, 0.7));
            p.fillPath(hp, hg2);
            // A gloss arc on the crown and per-cut parting or comb strokes, all skipped in
            // silhouette.
            if (!sil) {
                p.setPen(QPen(alpha(shade(hair, 1.6), 90), 1.2));
                p.setBrush(Qt::NoBrush);
                p.drawArc(QRectF(hc.x() - hw * 0.8, hc.y() - hh * 1.0, hw * 1.2, hh * 0.8), 60 * 16, 70 * 16);
                p.setPen(QPen(alpha(shade(hair, 0.55), 160), 0.9, Qt::SolidLine, Qt::RoundCap));
                if (st.cut == 1)
                    p.drawLine(hc + QPointF(-hw * 0.3, -hh * 1.05), hc + QPointF(-hw * 0.3, -hh * 0.6));
                if (st.cut == 5)
                    p.drawLine(hc + QPointF(0, -hh * 1.08), hc + QPointF(0, -hh * 0.8));
                if (st.cut == 2) {
                    // combed lines, glossy with oil
                    p.setPen(QPen(alpha(shade(hair, 1.9), 110), 0.7));
                    for (int i = -2; i <= 2; ++i)
                        p.drawLine(hc + QPointF(i * hw * 0.22, -hh * 0.62), hc + QPointF(i * hw * 0.3, -hh * 1.05));
                }
                if (st.cut == 3) {
                    p.setPen(QPen(alpha(shade(hair, 0.6), 140), 0.7));
                    for (int i = -3; i <= 3; ++i)
                        p.drawLine(hc + QPointF(i * hw * 0.2, -hh * 0.9), hc + QPointF(i * hw * 0.22 + 1, -hh * 0.35));
                }
            }
        }
        // Head ornaments and the face are skipped in silhouette, so only the outline shows.
        if (!sil) {
            p.setPen(Qt::NoPen);
            // A frilled cap band: eight scallops across the head, arched by a sine so the middle
            // rises 5 above the ends.
            if (st.maidCap) {
                QPainterPath band;
                const int n = 7;
                const double y0 = hc.y() - hh * 0.82;
                band.moveTo(hc.x() - hw * 0.95, y0 + 6);
                for (int i = 0; i <= n; ++i) {
                    const double t = double(i) / n, x = hc.x() - hw * 0.95 + t * hw * 1.9;
                    const double y = y0 - 5 * std::sin(t * M_PI) + 1;
                    band.quadTo(QPointF(x - hw * 0.14, y - 4), QPointF(x, y));
                }
                band.lineTo(hc.x() + hw * 0.95, y0 + 6);
                band.quadTo(QPointF(hc.x(), y0 - 1), QPointF(hc.x() - hw * 0.95, y0 + 6));
                p.fillPath(band, QColor(248, 246, 240));
                p.setPen(QPen(QColor(200, 196, 190), 0.5));
                p.setBrush(Qt::NoBrush);
                p.drawPath(band);
                p.setPen(Qt::NoPen);
            }
            if (st.ribbon) {
                // The ribbon sits at the top of a bun, or at the upper right of the head for other
                // styles.
                const QPointF bc = st.hairStyle == HairStyle::Bun ? hc + QPointF(0, -hh * 0.78)
                                                                  : hc + QPointF(hw * 0.72, -hh * 0.72);
                p.setBrush(st.accent);
                for (int sgn : {-1, 1}) {
                    QPolygonF wing;
                    wing << bc << bc + QPointF(sgn * 7, -4) << bc + QPointF(sgn * 7, 4);
                    p.drawPolygon(wing);
                }
                p.setBrush(shade(st.accent, 0.7));
                p.drawEllipse(bc, 1.8, 1.8);
            }
            if (st.flower) {
                // The flower sits at the upper left of the head, with a leaf below it and two arcs
                // for petals.
                const QPointF fc = hc + QPointF(-hw * 0.82, -hh * 0.55);
                p.setBrush(QColor(70, 120, 60));
                p.drawEllipse(fc + QPointF(-4, 4), 3.5, 1.8);
                p.setBrush(st.accent);
                p.drawEllipse(fc, 5, 5);
                p.setPen(QPen(shade(st.accent, 0.6), 0.7));
                p.setBrush(Qt::NoBrush);
                p.drawArc(QRectF(fc.x() - 3, fc.y() - 3, 6, 6), 30 * 16, 250 * 16);
                p.drawArc(QRectF(fc.x() - 1.5, fc.y() - 1.5, 3, 3), 200 * 16, 250 * 16);
                p.setPen(Qt::NoPen);
            }
            if (st.earrings) {
                p.setBrush(QColor(230, 200, 110));
                for (int sgn : {-1, 1})
                    p.drawEllipse(hc + QPointF(sgn * hw * 0.98, 9.5), 1.4, 2.0);
            }
            // Scales about hc by hw/18.5 and hh/22.5 so face()'s fixed offsets follow the head's
            // size; hw 21 and hh 25.5 give about 1.135 and 1.133.
            p.save();
            p.translate(hc);
            p.scale(hw / 18.5, hh / 22.5);
            p.translate(-hc);
            face(p, hc, st, mood);
            p.restore();
        }
        // The hat is painted after the face so it covers the brow and hair; hatShape gets a point
        // 0.15 hh below hc and a width of 1.02 hw.
        if (st.hat != Hat::None) {
            // Caps are a lighter grey-brown, other hats near-black, and everything takes the
            // silhouette colour in silhouette.
            const QColor hcCol = sil ? QColor(14, 14, 20) : (st.hat == Hat::Cap ? QColor(70, 64, 60) : QColor(34, 30, 34));
            hatShape(p, st.hat, hc + QPointF(0, hh * 0.15), hcCol, hw * 1.02);
        }
        // The thinking pose: a sleeve rising from the lower right corner of the box to a hand
        // under the chin, with one finger raised.
        if (mood == Mood::Thinking && !sil) {
            // hand at the chin
            p.setPen(QPen(shade(coat, 0.5), 0.8));
            p.setBrush(grad(coat, 60, 100));
            QPainterPath sleeve;
            // The sleeve's coordinates are fixed in the box and do not follow hc.
            sleeve.moveTo(95, 131);
            sleeve.cubicTo(QPointF(86, 118), QPointF(76, 104), QPointF(68, 96));
            sleeve.lineTo(78, 90);
            sleeve.cubicTo(QPointF(88, 100), QPointF(102, 112), QPointF(110, 125));
            sleeve.closeSubpath();
            p.drawPath(sleeve);
            p.setPen(QPen(shade(skin, 0.7), 0.7));
            p.setBrush(skin);
            p.drawRoundedRect(QRectF(hc.x() + 2, hc.y() + hh * 0.8, 15, 12), 5, 5);
            p.save();
            // The raised finger is tilted −18° about its base at the chin.
            p.translate(hc.x() + 5, hc.y() + hh * 0.85);
            p.rotate(-18);
            p.drawRoundedRect(QRectF(-2.2, -12, 4.4, 13), 2.2, 2.2);
            p.restore();
            p.setPen(QPen(shade(skin, 0.6), 0.6));
            for (int i = 1; i < 3; ++i)
                p.drawLine(QPointF(hc.x() + 6 + i * 3.5, hc.y() + hh * 0.8 + 2), QPointF(hc.x() + 6 + i * 3.5, hc.y() + hh * 0.8 + 6));
        }
    } else {
        // hooded: deep shadow with a glint of eyes
        QPainterPath faceHole;
        // Hooded faces show only a dark oval hole in the hood, lighter near the bottom.
        faceHole.addEllipse(hc + QPointF(0, 4), hw * 0.8, hh * 0.95);
        QRadialGradient fg(hc + QPointF(0, 14), hw);
        fg.setColorAt(0, QColor(50, 40, 38));
        fg.setColorAt(1, QColor(8, 8, 10));
        p.fillPath(faceHole, fg);
        p.setPen(Qt::NoPen);
        for (int s : {-1, 1}) {
            // Two glowing eyes at ±6.5 from the centre, fixed rather than taken from ex.
            QRadialGradient eg(hc + QPointF(s * 6.5, 3), 3);
            eg.setColorAt(0, QColor(255, 230, 150));
            eg.setColorAt(1, QColor(255, 200, 100, 0));
            p.setBrush(eg);
            p.drawEllipse(hc + QPointF(s * 6.5, 3), 3, 2);
        }
        p.setPen(QPen(shade(coat, 1.5), 1.0));
        p.setBrush(Qt::NoBrush);
        // A lighter rim along the top of the hood's opening.
        p.drawArc(QRectF(hc.x() - hw * 0.85, hc.y() - hh * 0.95 + 4, hw * 1.7, hh * 1.9), 20 * 16, 140 * 16);
    }
    // In silhouette, a cold rim light traces the top of the head ellipse and the whole body
    // outline so the dark shape stands out.
    if (sil) {
        // a cold rim light so the shape reads
        p.setPen(QPen(QColor(140, 150, 190, 120), 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(hc.x() - hw, hc.y() - hh, hw * 2, hh * 2), 30 * 16, 120 * 16);
        p.drawPath(body);
    }
    // Matches the save at the start, undoing the antialiasing hint, the box transform and any pen
    // or brush set above.
    p.restore();
}

} // namespace mk
