// Every story script checked against its frame: the steps it maps, the path a
// player clicks through it, the actions of its notable steps, its gallery
// records, its pictures and its hand-over. Then every script is played by
// clicks through the real engine.
#include "Harness.h"
#include "SourceContent.h"

#include "platform/Widgets.h"
#include "content/StoryLibrary.h"
#include "scenario/RouteWalk.h"
#include "content/ScriptMap.h"
#include "content/StoryLibrary.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace {

using Op = Action::Op;

// The frame of one script.
//  mapped:   the step numbers it maps ("a-b" ranges); optional ones may be left out.
//  notable:  "step: tokens; ..." (a step may be a range "a-b"). Tokens:
//            W FS            layouts          T B K     title, blank, plain black card
//            hide            hide the card    frame     hide the message frame
//            line / clear    the message line ends up non-empty / empty
//            m0105 r1011 l1001   main picture / right / left portrait
//            t5 / stop       music track / music stop      u10  gallery entry
//            >N              the next step is N (skip or jump)
//            route endpanel  tomap / epN / slides  (hand-overs)
//            !X              no action of kind X (l r m t B T K W FS u route)
//  Steps that are not listed are line steps: one line, and picture changes
//  unless plainLines says the line is all they carry.
//  handOver: "tomap", "ep N" or "ep N route", "slides"; it ends the run at `last`.
//  silent:   event pictures the script shows without recording their gallery entry.
struct Frame {
    // Name under which the story library holds the script; everyScriptHasAFrame compares the set
    // of these names with the library's own list.
    const char* script;
    // scriptsPlayByClicks writes these into gCASE, gMODE and gROUTE before the run, and the run
    // lasts only while gCASE and gMODE keep these values; for example case0_right runs as case 0,
    // mode 5, route 0.
    int caseIndex, mode, route;   // what selects it
    // Step number where both the checked click path and the played run begin.
    int first;
    // Comma-separated numbers and "a-b" ranges, expanded by parseRanges; every step the script
    // holds must lie in this set.
    const char* mapped;
    const char* optional;
    // Parsed by parseNotable into a token list per step; each token is checked by checkToken, and
    // ">N" tokens also shape the expected path.
    const char* notable;
    // The expected path stops here, and the real path must end here with the hand-over the next
    // field names.
    int last;
    // Split on blanks: the first word chooses which hand-over checks run in frames and
    // scriptsPlayByClicks, and "ep" takes the case number as its second word.
    const char* handOver;
    // Space-separated picture ids left out of the per-step gallery match; each one must still be
    // shown somewhere on the click path.
    const char* silent;
    // When true, unlisted steps may carry only their line, with no Main, Right, Left or HideCard
    // action.
    bool plainLines;
};

// One row per framed script; the array index is the data-row value that frames and
// scriptsPlayByClicks receive. Notable entries may list a step more than once or out of order,
// because parseNotable gathers them into a map.
const Frame kFrames[] = {
    {"case0_prologue", 0, 1, 0, 0, "0, 3-54, 101-201, 502-513", "52-54",
     "0: W m0001 l1001 r1102 t7 line >3; 7: >9; 46: >48; 35: FS m2032 >502; 513: >36;"
     "36: m8000 FS frame clear t1; 37: m8001 clear; 38: m2011 clear >41; 41: FS line; 48: K;"
     "49: m2012 hide; 51: B clear >101; 101: W t5 m0105 r1011 l1001 hide; 170: >200; 200: T",
     201, "tomap", "", false},
    {"case0_right", 0, 5, 0, 101, "101-158", "",
     "101: t5 m0007 r1104 l1001 hide line; 158: line B", 158, "ep 1", "", false},
    {"case0_wrong", 0, 6, 0, 101, "101-112", "",
     "101: t5 m0105 r1011 l1001 hide line; 108: m0015 r1003 l1003; 112: line B", 112, "ep 2 route", "", false},
    {"case1_prologue", 1, 1, 0, 1, "1, 102-159, 200-201, 400", "",
     "1: t8 m0009 r1110 l1003 hide line >102; 124: FS m3221; 129: >400; 400: B >130;"
     "130: m0105 r1011 l1001 W t5 hide; 159: >200; 200: T",
     201, "tomap", "", false},
    {"case1_right", 1, 5, 0, 101, "101-240", "",
     "101: t5 m0005 r1201 l1002 hide line; 127: t8 m3222 FS; 142: >159; 161: m3223; 178: W;"
     "183: FS m3211; 191: m3212; 209: m3213; 217: W; 229: FS m2021; 240: line B",
     240, "ep 2", "", false},
    {"case1_wrong", 1, 6, 0, 101, "101-106", "",
     "101: W m0008 r1003 l1002 hide t8 line; 106: clear B", 106, "ep 2 route", "", false},
    {"case2_prologue", 2, 1, 0, 1, "1, 102-225", "",
     "1: t7 W m0105 r1011 l1001 hide line >102; 172: t25 m3511 FS; 194: >201; 210: W; 224: T",
     225, "tomap", "", false},
    {"case2_right", 2, 5, 0, 101, "101-107", "",
     "101: t7 m0141 r1112 l1002 hide line; 107: line !B", 107, "ep 3", "", false},
    {"case2_wrong", 2, 6, 0, 101, "101-113", "",
     "101: t7 m0141 r1112 l1002 hide line; 113: B", 113, "ep 4", "", false},
    {"case3_prologue", 3, 1, 0, 1, "1, 102-181", "",
     "1: m0141 r1112 l1002 hide line >102; 109: B; 136: B; 121: m3521 FS; 137: W m0105 r1011 l1001;"
     "145: B stop; 146: t8 FS m3522; 166: m3523; 180: T",
     181, "tomap", "", false},
    {"case3_right", 3, 5, 0, 101, "101-213, 400-403, 500-503, 600-603", "",
     "101: t7 m0017 r1103 l1002 hide line; 157: >400; 403: B >158; 164: t25 FS m3511; 175: m3512;"
     "180: >500; 503: >181; 190: m3513; 203: >600; 600: m8000; 603: B clear >204; 204: t8 W; 213: B",
     213, "ep 5", "3511", false},
    {"case3_wrong", 3, 6, 0, 101, "101-118", "",
     "101: t7 m0017 r1103 l1002 hide line; 118: B", 118, "ep 5 route", "", false},
    {"lesina_1", 4, 1, 0, 1, "1, 102-185, 300", "",
     "1: W t5 m0105 r1031 l1001 hide line >102; 145: >300; 300: clear B >146;"
     "146: m0182 r1003 l1002 hide; 184: T",
     185, "tomap", "", false},
    {"lesina_2", 4, 5, 0, 101, "101-184", "",
     "101: W t5 m0184 r1003 l1002 hide line; 108: t6; 144: m8000 t25 FS; 147: m3401; 155: m3402;"
     "164: m8000; 166: m3403; 169: m8000; 170: t5 W; 184: B",
     184, "ep 5", "", false},
    {"lesina_3", 4, 6, 0, 101, "101-145", "",
     "101: W t5 m0184 r1003 l1002 hide line; 118: t7; 145: B", 145, "ep 5 route", "", false},
    {"rose_1", 5, 1, 0, 1, "1, 102-191", "",
     "1: W t5 m0201 r1011 l1003 hide line >102; 190: T", 191, "tomap", "", false},
    {"rose_2", 5, 5, 0, 101, "101-315, 1010", "",
     "101: W t5 m0201 r1011 l1001 hide line; 116: FS m2031; 121: >1010; 1010: line >122; 130: W;"
     "153: m8000 FS; 166: t25 m3701; 171: m3702; 182: m3703; 195: m3704; 212: t5 m8000; 223: W;"
     "260: FS m2013; 270: m2014; 278: W; 297: FS m3804; 302: W; 308: FS m3903; 311: W; 315: B",
     315, "ep 6", "", false},
    {"rose_3", 6, 1, 0, 1, "1, 101-247", "",
     "1: T W t7 m0104 r1031 l1001 >101; 101: hide line; 230: t5 FS m2015; 236: m2016; 238: t7 W; 247: B",
     247, "ep 7", "", false},
    {"dona", 6, 1, 1, 1, "1, 101-320, 367", "",
     "1: T W t7 m0104 r1031 l1001 >101; 101: hide line; 230: FS m2015 !t; 236: m2016; 238: W;"
     "263: t25; 265: >267; 270: FS m3601; 287: m3602; 294: m3603; 306: m3604; 313: m3605;"
     "320: >367; 367: B stop endpanel",
     367, "ep 12", "2015 2016", false},
    {"royal01_1", 7, 1, 0, 1, "1, 102-171, 1010-1012, 1020", "1020",
     "1: W t5 m0105 r1011 l1001 hide line >102; 118: >1010; 1010: line; 1011: line;"
     "1012: stop clear B >119; 119: FS t25 m3311; 129: m3312; 140: m3313; 147: m8000; 152: W t7; 170: T",
     171, "tomap", "", false},
    {"royal01_2", 7, 5, 0, 101, "101-106", "",
     "101: W t5 m0252 r1116 l1002 hide line; 106: line !B", 106, "ep 8", "", false},
    {"royal02_1", 8, 1, 0, 1, "1, 101-103", "",
     "1: m0252 r1116 l1002 hide line >101; 102: T", 103, "tomap", "", false},
    {"royal02_2", 8, 5, 0, 101, "101-122", "",
     "101: W t5 m0283 r1118 l1002 hide line; 122: B", 122, "ep 9", "", false},
    {"royal03_1", 9, 1, 0, 1, "1, 102-112", "",
     "1: W t5 m0252 r1116 l1002 hide line >102; 111: T", 112, "tomap", "", false},
    {"royal03_2", 9, 5, 0, 101, "101-248, 502-519, 600-602, 1010", "",
     "101: W t5 m0184 r1003 l1002 hide line; 130: >1010; 1010: B >131; 131: FS t8 m3321; 144: m3322;"
     "155: m3323; 163: t6; 165: m2034; 168: W; 222: >502; 507: >509; 519: >600; 602: >228; 248: stop B",
     248, "ep 11", "", false},
    // The three ending stories: one line a step, nothing else unless listed.
    {"ending_11", 11, 1, 0, 1, "1, 102-156", "",
     "1: W t7 m0105 r1011 l1001 hide line >102; 111: r1041; 113: r1011; 118: t25 m3101 FS u10;"
     "124: u11 m3102; 132: u12 m3103; 138: u13 m3104; 151: u14 m3105; 156: clear",
     156, "slides", "", true},
    {"ending_12", 12, 1, 0, 1, "1, 102-125", "",
     "1: t7 W m0006 r1003 l1001 hide line >102; 106: m0105 r1041; 108: r1011; 113: r1041; 114: r1011;"
     "120: r1041; 122: m0006 r1003; 125: line",
     125, "slides", "", true},
    {"ending_13", 13, 1, 0, 1, "1, 3, 102-104", "",
     "1: W stop !t m0015 r1003 l1003 hide line >3; 3: line >102; 104: line", 104, "slides", "", true},
};

// Scripts that only lend their steps to others.
const QStringList kBaseScripts = {QStringLiteral("episode6_common")};

// Gallery number of every event picture that has one; 3101..3105 are the ending's.
const std::map<QString, int>& galleryNumbers() {
    // Built once by an immediately invoked lambda on first call; the literal list and the three
    // loops together give 45 ids covering gallery numbers 1 to 46, all but 7.
    static const std::map<QString, int> numbers = [] {
        std::map<QString, int> m = {
            {"2011", 1}, {"2012", 2}, {"2013", 3}, {"2014", 4}, {"2015", 5}, {"2016", 6}, {"2021", 8},
            {"2031", 9}, {"3211", 15}, {"3212", 16}, {"3213", 17}, {"3221", 18}, {"3222", 19}, {"3223", 20},
            {"3311", 21}, {"3312", 22}, {"3313", 23}, {"3321", 24}, {"3322", 25}, {"3323", 26}, {"3401", 27},
            {"3402", 28}, {"3403", 29}, {"3511", 30}, {"3512", 31}, {"3513", 32}, {"3521", 33}, {"3522", 34},
            {"3523", 35}, {"3804", 45}, {"3903", 46},
        };
        // 3601 to 3605 map to 36 to 40.
        for (int i = 0; i < 5; ++i) m[QString::number(3601 + i)] = 36 + i;
        // 3701 to 3704 map to 41 to 44.
        for (int i = 0; i < 4; ++i) m[QString::number(3701 + i)] = 41 + i;
        // The ending pictures 3101 to 3105 map to 10 to 14, matching the u10 to u14 tokens in the
        // ending_11 frame.
        for (int i = 0; i < 5; ++i) m[QString::number(3101 + i)] = 10 + i;
        return m;
    }();
    return numbers;
}

// Returns a reference into the static table, so the Frame outlives the test row.
const Frame& frame(int index) { return kFrames[index]; }

// Expands "101-103, 400" to {101, 102, 103, 400}; a single number splits into one part, so its
// first and last ends coincide. Empty text gives an empty set, and a part whose first end exceeds
// its last adds nothing.
std::set<int> parseRanges(const QString& text) {
    std::set<int> out;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // Trimming lets parts follow ", " without a blank reaching toInt.
        const QStringList ends = part.trimmed().split(QLatin1Char('-'));
        const int a = ends.first().toInt();
        const int b = ends.last().toInt();
        for (int n = a; n <= b; ++n) out.insert(n);
    }
    return out;
}

// Turns "7: >9; 36: m8000 FS" into {7: [">9"], 36: ["m8000", "FS"]}; a range before the colon
// gives every step in it the same tokens.
std::map<int, QStringList> parseNotable(const QString& text) {
    std::map<int, QStringList> out;
    for (const QString& entry : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int colon = entry.indexOf(QLatin1Char(':'));
        // Tokens are whatever follows the colon, split on blanks, so a step listed twice collects
        // both lists through the append below.
        const QStringList tokens = entry.mid(colon + 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (int n : parseRanges(entry.left(colon))) out[n] += tokens;
    }
    return out;
}

// Where a step leaves the step counter, as the engine runs it.
struct Next {
    // Step number the counter holds after this step.
    int step = 0;
    // Set when the step leaves the script for the map, another case or the slides; step is then
    // not meaningful.
    bool handOver = false;
};
// Replays the step's step-changing actions in order, starting from the step's own number: Skip 2
// on step 7 gives 9, Jump 48 gives 48, and a Skip after a Jump adds to the jumped value. Stay
// keeps the number unchanged, which the path walk in frames then reports as a loop.
Next nextOf(const Step& step) {
    Next next{step.number, false};
    bool set = false;
    for (const Action& a : step.actions) {
        switch (a.op) {
        case Op::Skip: next.step += a.n; set = true; break;
        case Op::Jump: next.step = a.n; set = true; break;
        case Op::Stay: set = true; break;
        case Op::ToMap: case Op::Episode: case Op::ToSlides: next.handOver = true; set = true; break;
        default: break;
        }
    }
    // Only a step with none of these actions falls through to the next number.
    if (!set) next.step += 1;
    return next;
}

// The message line after the step, if the step touches it.
std::optional<QString> messageAfter(const Step& step) {
    // The last Line or Clear wins; nullopt means the step leaves the message line alone, which
    // callers keep apart from an emptied line.
    std::optional<QString> line;
    for (const Action& a : step.actions) {
        if (a.op == Op::Line) line = a.text;
        else if (a.op == Op::Clear) line = QString();
    }
    return line;
}

// A negative n or empty text acts as a wildcard, so has(step, Op::Main) asks for any main picture
// and has(step, Op::Main, -1, "0105") for that one.
bool has(const Step& step, Op op, int n = -1, const QString& text = {}) {
    for (const Action& a : step.actions)
        if (a.op == op && (n < 0 || a.n == n) && (text.isEmpty() || a.text == text)) return true;
    return false;
}

// Maps the letter after "!" in a notable token to an action kind; an unknown letter yields
// nullopt, which checkToken reports as an unknown token.
std::optional<Op> kindOf(const QString& kind) {
    static const std::map<QString, Op> kinds = {
        {"l", Op::Left}, {"r", Op::Right}, {"m", Op::Main}, {"t", Op::Music}, {"B", Op::CardBlank},
        {"T", Op::CardTitle}, {"K", Op::CardBlack}, {"W", Op::LayoutW}, {"FS", Op::LayoutFS},
        {"u", Op::Unlock}, {"route", Op::Route},
    };
    auto it = kinds.find(kind);
    if (it == kinds.end()) return std::nullopt;
    return it->second;
}

// Empty when the step carries what the token says.
QString checkToken(const Step& step, const QString& token) {
    // Built lazily so the message is only formatted when a check fails.
    const auto bad = [&] { return QStringLiteral("step %1 lacks %2").arg(step.number).arg(token); };
    static const std::map<QString, Op> plain = {
        {"W", Op::LayoutW}, {"FS", Op::LayoutFS}, {"T", Op::CardTitle}, {"B", Op::CardBlank},
        {"K", Op::CardBlack}, {"hide", Op::HideCard}, {"frame", Op::HideFrame}, {"stop", Op::MusicStop},
        {"route", Op::Route}, {"tomap", Op::ToMap}, {"slides", Op::ToSlides}, {"endpanel", Op::EndPanel},
    };
    // Plain tokens only need one action of their kind anywhere in the step, whatever its
    // arguments.
    if (auto it = plain.find(token); it != plain.end()) return has(step, it->second) ? QString() : bad();
    if (token.startsWith(QLatin1Char('!'))) {
        const auto op = kindOf(token.mid(1));
        if (!op) return QStringLiteral("unknown token ") + token;
        // Fails if any action of the kind is present, whatever its argument.
        return has(step, *op) ? QStringLiteral("step %1 must not have %2").arg(step.number).arg(token.mid(1)) : QString();
    }
    if (token == QLatin1String("line")) {
        const auto line = messageAfter(step);
        // "line" passes only when the last line-touching action leaves text, so a Line followed by
        // Clear fails.
        return line && !line->isEmpty() ? QString() : bad();
    }
    if (token == QLatin1String("clear")) {
        const auto line = messageAfter(step);
        return line && line->isEmpty() ? QString() : bad();
    }
    // Static so the pattern is compiled once; the anchors reject extra characters such as
    // "m0105x".
    static const QRegularExpression withNumber(QStringLiteral("^(m|r|l|t|u|ep|>)(\\d+)$"));
    const QRegularExpressionMatch m = withNumber.match(token);
    if (!m.hasMatch()) return QStringLiteral("unknown token ") + token;
    const QString kind = m.captured(1);
    const int n = m.captured(2).toInt();
    // The captured digits, not n, are compared, which keeps leading zeros: toInt would turn "0105"
    // into 105.
    if (kind == QLatin1String("m")) return has(step, Op::Main, -1, m.captured(2)) ? QString() : bad();
    if (kind == QLatin1String("r")) return has(step, Op::Right, -1, m.captured(2)) ? QString() : bad();
    if (kind == QLatin1String("l")) return has(step, Op::Left, -1, m.captured(2)) ? QString() : bad();
    if (kind == QLatin1String("t")) return has(step, Op::Music, n) ? QString() : bad();
    if (kind == QLatin1String("u")) return has(step, Op::Unlock, n) ? QString() : bad();
    if (kind == QLatin1String("ep")) return has(step, Op::Episode, n) ? QString() : bad();
    // Only ">N" gets here; it passes when the step continues to N inside the script, and a
    // hand-over step never does.
    const Next next = nextOf(step);
    return !next.handOver && next.step == n
               ? QString()
               : QStringLiteral("step %1 goes on to %2, not %3").arg(step.number).arg(next.step).arg(n);
}

// Space-joined numbers give readable failure messages and let whole paths be compared as strings
// with QCOMPARE.
QString joinSteps(const std::vector<int>& steps) {
    QStringList out;
    for (int n : steps) out.append(QString::number(n));
    return out.join(QLatin1Char(' '));
}

} // namespace

// Data-driven rows come from addFrameRows; the two private counters add up over every row of
// scriptsPlayByClicks and are reported once in cleanupTestCase.
class TestScripts : public QObject {
    Q_OBJECT
private slots:
    void everyScriptHasAFrame();
    void frames_data();
    void frames();
    void galleryIsCoveredOnce();
    void donaSharesEpisodeSix();
    void scriptsPlayByClicks_data();
    void scriptsPlayByClicks();
    void documentedDirectivesParse();
    void trailingNotes_data();
    void trailingNotes();
    void baseScriptNames_data();
    void baseScriptNames();
    void routesWalkClean();
    void routeWalkerFlags();
    void scriptsReadAtFirstNeed();
    void cleanupTestCase();

private:
    void addFrameRows();
    // Steps across all played scripts whose message line ended non-empty.
    int lineSteps_ = 0;
    // Clicks across all played scripts, swallowed clicks included.
    int clicks_ = 0;
};

// Names each row after its script, so a failure names the script rather than an index.
void TestScripts::addFrameRows() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(kFrames)); ++i) QTest::newRow(kFrames[i].script) << i;
}

// Removes the scripts that only lend steps, then compares sorted lists so order in the library and
// in kFrames does not matter.
void TestScripts::everyScriptHasAFrame() {
    QStringList scripts = GameContent().story.names();
    for (const QString& base : kBaseScripts) scripts.removeAll(base);
    QStringList framed;
    for (const Frame& fr : kFrames) framed.append(QLatin1String(fr.script));
    scripts.sort();
    framed.sort();
    QCOMPARE(scripts, framed);
    // The count of frames is fixed as well, so adding a script needs both a frame and this number
    // raised.
    QCOMPARE(framed.size(), qsizetype(28));   // 25 episode scripts and three endings
}

void TestScripts::frames_data() { addFrameRows(); }

// Checks one script against its frame in order: mapped steps, notable tokens, the click path,
// unlisted line steps, the hand-over, gallery records and the content check.
void TestScripts::frames() {
    QFETCH(int, index);
    const Frame& fr = frame(index);
    const Script* script = GameContent().story.script(QLatin1String(fr.script));
    QVERIFY(script);

    // Mapped steps: exactly the frame's ranges, the optional ones allowed to be missing.
    const std::set<int> mapped = parseRanges(QLatin1String(fr.mapped));
    // Steps listed here may be absent from the script but still count as inside the frame.
    const std::set<int> optional = parseRanges(QLatin1String(fr.optional));
    // Every step the script holds must be in the mapped set.
    for (const auto& [number, step] : script->steps)
        QVERIFY2(mapped.count(number), qPrintable(QStringLiteral("step %1 lies outside the frame").arg(number)));
    // Every mapped step must exist unless it is optional.
    for (int number : mapped)
        QVERIFY2(optional.count(number) || script->step(number),
                 qPrintable(QStringLiteral("step %1 is not mapped").arg(number)));

    // Notable steps carry their actions.
    const std::map<int, QStringList> notable = parseNotable(QLatin1String(fr.notable));
    // A notable step must exist before its tokens can be checked, so a frame naming an unmapped
    // step fails here.
    for (const auto& [number, tokens] : notable) {
        const Step* step = script->step(number);
        QVERIFY2(step, qPrintable(QStringLiteral("notable step %1 is not mapped").arg(number)));
        for (const QString& token : tokens) {
            const QString problem = checkToken(*step, token);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        }
    }

    // The path a player clicks: from the first step, one step per click, to the hand-over.
    std::vector<int> path;
    std::set<int> seen;
    int at = fr.first;
    // Follows nextOf from the first step until a hand-over; an unmapped step or a step already
    // visited stops the test, so the loop always ends.
    while (true) {
        const Step* step = script->step(at);
        QVERIFY2(step, qPrintable(QStringLiteral("the run reaches unmapped step %1 after %2")
                                      .arg(at).arg(joinSteps(path).right(40))));
        QVERIFY2(seen.insert(at).second, qPrintable(QStringLiteral("the run loops at step %1").arg(at)));
        path.push_back(at);
        const Next next = nextOf(*step);
        if (next.handOver) break;
        at = next.step;
    }
    // ... and the path the frame gives: consecutive steps but for the listed jumps and skips.
    std::vector<int> expected;
    // Builds the path the frame implies: each step goes to the next number unless a ">N" token
    // redirects it. The size bound stops a frame whose jumps never reach last, and the comparison
    // below then fails.
    for (int n = fr.first; int(expected.size()) <= int(mapped.size());) {
        expected.push_back(n);
        if (n == fr.last) break;
        int next = n + 1;
        if (auto it = notable.find(n); it != notable.end())
            for (const QString& token : it->second)
                if (token.startsWith(QLatin1Char('>'))) next = token.mid(1).toInt();
        n = next;
    }
    QCOMPARE(joinSteps(path), joinSteps(expected));

    // Steps the frame does not list (but the hand-over) are line steps.
    for (int number : path) {
        const Step& step = *script->step(number);
        if (notable.count(number) || number == fr.last) continue;
        int lines = 0;
        for (const Action& a : step.actions) {
            switch (a.op) {
            case Op::Line:
                ++lines;
                QVERIFY2(!a.text.trimmed().isEmpty(), qPrintable(QStringLiteral("step %1 shows an empty line").arg(number)));
                break;
            case Op::Main:
                // Pictures whose id does not start with '0' must be listed in notable, and
                // plainLines scripts allow no picture change on a line step at all.
                QVERIFY2(!fr.plainLines && a.text.startsWith(QLatin1Char('0')),
                         qPrintable(QStringLiteral("line step %1 shows %2").arg(number).arg(a.text)));
                break;
            case Op::Right: case Op::Left: case Op::HideCard:
                QVERIFY2(!fr.plainLines, qPrintable(QStringLiteral("line step %1 changes more than its line").arg(number)));
                break;
            default:
                // QFAIL returns from the test, so one stray action ends the row.
                QFAIL(qPrintable(QStringLiteral("step %1 is not in the frame but does more than a line").arg(number)));
            }
        }
        QVERIFY2(lines == 1, qPrintable(QStringLiteral("line step %1 shows %2 lines").arg(number).arg(lines)));
    }

    // The hand-over.
    const Step& last = *script->step(path.back());
    QCOMPARE(path.back(), fr.last);
    // "ep 2 route" splits into ["ep", "2", "route"].
    const QStringList handOver = QString::fromLatin1(fr.handOver).split(QLatin1Char(' '));
    bool routeSet = false;
    // Looks at every step, not only those on the path, so a route action on a step players never
    // reach still counts.
    for (const auto& [number, step] : script->steps) routeSet = routeSet || has(step, Op::Route);
    if (handOver.first() == QLatin1String("tomap")) {
        QVERIFY(has(last, Op::ToMap));
        // The step just before the map hand-over must raise the title card.
        QVERIFY2(path.size() >= 2 && has(*script->step(path[path.size() - 2]), Op::CardTitle),
                 "the hand-over to the map follows the title card");
        QVERIFY(!routeSet);
    } else if (handOver.first() == QLatin1String("ep")) {
        QVERIFY2(has(last, Op::Episode, handOver.at(1).toInt()),
                 qPrintable(QStringLiteral("the last step does not lead to case %1").arg(handOver.at(1))));
        // The route flag may appear only when the frame's hand-over mentions route, and then it
        // must sit on the hand-over step itself.
        QVERIFY2(routeSet == handOver.contains(QStringLiteral("route")),
                 routeSet ? "only the wrong epilogues of cases 0, 1, 3 and 4 set the route flag"
                          : "the wrong epilogue sets the route flag");
        if (routeSet) QVERIFY2(has(last, Op::Route), "the route flag is set by the hand-over step");
    } else {
        QVERIFY(has(last, Op::ToSlides));
        QVERIFY(!routeSet);
    }

    // Gallery: a step that shows a numbered picture records exactly that number, and only then.
    const QStringList silent = QString::fromLatin1(fr.silent).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // For each step, the gallery numbers of the main pictures it shows, minus silent ones, must
    // equal the numbers it unlocks. For example ending_11 step 118 shows 3101 and unlocks 10. A
    // step unlocking one number twice fails at once.
    for (const auto& [number, step] : script->steps) {
        std::set<int> shown, recorded;
        for (const Action& a : step.actions) {
            if (a.op == Op::Main) {
                auto it = galleryNumbers().find(a.text);
                if (it != galleryNumbers().end() && !silent.contains(a.text)) shown.insert(it->second);
            }
            if (a.op == Op::Unlock) QVERIFY2(recorded.insert(a.n).second, "one record a picture");
        }
        QVERIFY2(shown == recorded, qPrintable(QStringLiteral("step %1 records [%2] for pictures numbered [%3]")
                                                   .arg(number)
                                                   .arg(joinSteps({recorded.begin(), recorded.end()}))
                                                   .arg(joinSteps({shown.begin(), shown.end()}))));
    }
    // A silent id must appear on the click path, so a silent entry cannot hide a picture the
    // script never shows.
    for (const QString& id : silent) {
        bool shownSomewhere = false;
        for (int number : path) shownSomewhere = shownSomewhere || has(*script->step(number), Op::Main, -1, id);
        QVERIFY2(shownSomewhere, qPrintable(id + QStringLiteral(" is never shown")));
    }

    // The content check on the script's steps (its base's included): every picture in the
    // catalog, portraits in the portrait places, event pictures only full screen.
    QStringList files;
    for (const auto& [number, step] : script->steps)
        if (!files.contains(CheckedContent::scriptFile(step.script))) files.append(CheckedContent::scriptFile(step.script));
    // Runs the picture and flow checks over all source content and fails only on problems in this
    // script's files.
    for (const ContentProblem& p : CheckContent(SourceContent(), {QStringLiteral("pictures"), QStringLiteral("flow")}))
        QVERIFY2(!files.contains(p.file), qPrintable(p.text()));
}

// 45 of the 46 entries come from the stories; entry 7 is the last slide of an ending.
void TestScripts::galleryIsCoveredOnce() {
    std::map<int, QStringList> recordedBy;
    for (const Frame& fr : kFrames)
        for (const auto& [number, step] : GameContent().story.script(QLatin1String(fr.script))->steps)
            for (const Action& a : step.actions)
                if (a.op == Op::Unlock) recordedBy[a.n].append(QLatin1String(fr.script));
    for (int n = 1; n <= 46; ++n) {
        // Uses count rather than operator[] so checking 7 adds no key to the map.
        if (n == 7) {
            QVERIFY(!recordedBy.count(7));
            continue;
        }
        QVERIFY2(recordedBy[n].size() == 1,
                 qPrintable(QStringLiteral("entry %1 is recorded by [%2]").arg(n).arg(recordedBy[n].join(QLatin1Char(' ')))));
    }
    // Forty-five keys, with 1 to 46 checked above, leaves no room for a number outside that range.
    QCOMPARE(int(recordedBy.size()), 45);
}

// Both versions of episode 6 tell steps 1 to 229 alike; one keeps the left portrait at 165.
void TestScripts::donaSharesEpisodeSix() {
    const Script* rose = GameContent().story.script(QStringLiteral("rose_3"));
    const Script* dona = GameContent().story.script(QStringLiteral("dona"));
    QVERIFY(rose && dona);
    const auto same = [](const Action& a, const Action& b) { return a.op == b.op && a.n == b.n && a.text == b.text; };
    for (int n = 1; n <= 229; ++n) {
        const Step* r = rose->step(n);
        const Step* d = dona->step(n);
        QCOMPARE(bool(r), bool(d));
        if (!r) continue;
        std::vector<Action> expected = r->actions;
        if (n == 165) {
            const auto left = std::find_if(expected.begin(), expected.end(), [](const Action& a) { return a.op == Op::Left; });
            QVERIFY2(left != expected.end(), "rose_3 changes the left portrait at 165");
            expected.erase(left);
        }
        QCOMPARE(d->actions.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
            QVERIFY2(same(d->actions[i], expected[i]), qPrintable(QStringLiteral("step %1 differs").arg(n)));
    }
}

void TestScripts::scriptsPlayByClicks_data() { addFrameRows(); }

// Each script from its first step by clicks on the story window, through the card locks,
// to its hand-over; an unmapped step on the way would stop the run.
void TestScripts::scriptsPlayByClicks() {
    QFETCH(int, index);
    const Frame& fr = frame(index);
    const Script* script = GameContent().story.script(QLatin1String(fr.script));
    Harness h;
    h.start();
    // picOP is hidden before the run starts.
    h.f->picOP->hide();
    GameState& s = h.st();
    s.gCASE = fr.caseIndex;
    s.gMODE = static_cast<qint16>(fr.mode);
    s.gROUTE = fr.route;
    s.gSTEP = static_cast<qint16>(fr.first);
    // Set to 3 so the episode hand-over can be checked by its value of 4.
    s.gEPISODE = 3;

    int clicks = 0, lines = 0;
    // The step number alone cannot end the loop, since a hand-over also resets it; only a changed
    // case or mode does.
    while (s.gCASE == fr.caseIndex && s.gMODE == fr.mode) {
        // Caps a run that never hands over; no frame's last step is near 1000.
        QVERIFY2(clicks < 1000, "the script does not end");
        const int before = s.gSTEP;
        const Step* step = script->step(before);
        QVERIFY2(step, qPrintable(QStringLiteral("clicked onto unmapped step %1").arg(before)));
        h.clickStory();
        ++clicks;
        // A click that leaves step, case and mode unchanged passes only from step 43 on, and the
        // loop clicks again without checking a line.
        if (s.gSTEP == before && s.gCASE == fr.caseIndex && s.gMODE == fr.mode) {
            // Only the reveal of a hidden message window may swallow a click.
            QVERIFY2(before >= 43, qPrintable(QStringLiteral("step %1 did not run").arg(before)));
            continue;
        }
        if (const auto line = messageAfter(*step)) {
            // The caption is compared only when the step touches the line; otherwise the earlier
            // text stays.
            QCOMPARE(h.f->lblMAIN[0]->caption(), *line);
            if (!line->isEmpty()) ++lines;
        }
        // While the click lock holds value 2, the harness clock is moved on 1500 before the next
        // click.
        if (s.gCLICKLOCK == 2) h.clock.advance(1500);
    }
    lineSteps_ += lines;
    clicks_ += clicks;

    const QStringList handOver = QString::fromLatin1(fr.handOver).split(QLatin1Char(' '));
    // Every hand-over leaves the step counter at 1.
    QCOMPARE(s.gSTEP, qint16(1));
    if (handOver.first() == QLatin1String("tomap")) {
        QCOMPARE(s.gMODE, qint16(2));
        QVERIFY(shown(h.f->picTYOUSA) && !shown(h.f->winOPEN) && !shown(h.f->picTITLE));
        QCOMPARE(s.gBGMNO, quint8(4));
    } else if (handOver.first() == QLatin1String("ep")) {
        QCOMPARE(s.gMODE, qint16(1));
        QCOMPARE(s.gCASE, handOver.at(1).toInt());
        QCOMPARE(s.gEPISODE, 4);
        // dona starts with route 1, so its flag stays set even though its hand-over sets none.
        QCOMPARE(s.gROUTE, fr.route == 1 || handOver.contains(QStringLiteral("route")) ? 1 : 0);
    } else {
        QCOMPARE(s.gMODE, qint16(2));
        QCOMPARE(s.gENDSTEP, 2);
    }
}

// The directives that docs/content-format.md lists are the ones the parser
// reads, those it calls step-changing do change the step, and every directive
// the scripts use is documented.
void TestScripts::documentedDirectivesParse() {
    QFile doc(QStringLiteral(OXT_SOURCE_DIR "/docs/content-format.md"));
    QVERIFY(doc.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(doc.readAll());
    const QRegularExpression code(QStringLiteral("`([^`]+)`"));
    // Wraps one directive as step 1 of a throwaway script; it fails on any parse error or a
    // missing step 1, and otherwise reports whether that step changes the step counter.
    auto parses = [](const QString& directive, bool* changesStep) {
        QStringList errors;
        const Script sc = StoryLibrary::parse(QStringLiteral("doc"), QStringLiteral("@1\n") + directive + QStringLiteral("\n.\n"),
                                              nullptr, &errors);
        if (!errors.isEmpty() || !sc.step(1)) return false;
        *changesStep = sc.step(1)->changesStep();
        return true;
    };

    // The table: "| `main ID` / `right ID` | ..." with placeholders for the arguments.
    QStringList documented;
    // Takes the text after the table header up to the first blank line, which is taken to be the
    // end of the table.
    const QString table = text.section(QStringLiteral("| Directive | Effect |"), 1).section(QStringLiteral("\n\n"), 0, 0);
    for (const QString& row : table.split(QLatin1Char('\n'))) {
        // Only the first column holds directives; a cell may hold several in backticks.
        const QString first = row.section(QLatin1Char('|'), 1, 1);
        for (auto it = code.globalMatch(first); it.hasNext();) {
            QString directive = it.next().captured(1);
            // The directive word is the part before the first blank, ignoring placeholder
            // arguments.
            documented.append(directive.section(QLatin1Char(' '), 0, 0));
            // Placeholders become parseable arguments: ID becomes "0001" and N or K becomes 2; the
            // word boundaries keep letters inside other words untouched.
            directive.replace(QRegularExpression(QStringLiteral("\\bID\\b")), QStringLiteral("0001"));
            directive.replace(QRegularExpression(QStringLiteral("\\b[NK]\\b")), QStringLiteral("2"));
            bool changes = false;
            QVERIFY2(parses(directive, &changes), qPrintable(directive));
        }
    }
    // Guards against the table section coming back empty when the header text changes.
    QVERIFY(documented.size() > 20);

    // The list of directives that change the step themselves.
    const QString list = text.section(QStringLiteral("changes the step itself ("), 1).section(QLatin1Char(')'), 0, 0);
    QStringList changers;
    for (auto it = code.globalMatch(list); it.hasNext();) changers.append(it.next().captured(1));
    QVERIFY(!changers.isEmpty());
    for (const QString& word : changers) {
        bool changes = false;
        // Tries the bare word first, then with one numeric argument for directives that need one.
        QVERIFY2(parses(word, &changes) || parses(word + QStringLiteral(" 2"), &changes), qPrintable(word));
        QVERIFY2(changes, qPrintable(word));
        QVERIFY2(documented.contains(word), qPrintable(word));
    }

    // Every directive word in the scripts has its row.
    QDir scripts(QStringLiteral(OXT_SOURCE_DIR "/content/scripts"));
    // Skips blank lines, notes, step headers, text lines, base lines and the step terminator, so
    // the first word of what is left must be a documented directive.
    for (const QString& name : scripts.entryList({QStringLiteral("*.story")})) {
        QFile file(scripts.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        for (const QString& raw : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            const QString line = raw.trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char('@')) ||
                line.startsWith(QLatin1Char('>')) || line.startsWith(QLatin1Char('!')) || line == QLatin1String("."))
                continue;
            const QString word = line.section(QLatin1Char(' '), 0, 0);
            QVERIFY2(documented.contains(word), qPrintable(name + QStringLiteral(": ") + word));
        }
    }
}

// The cases pin the note rule: two or more ASCII blanks or tabs before "#" start a note; one
// blank, no blank and full-width blanks keep the "#" as text.
void TestScripts::trailingNotes_data() {
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("shown");
    // A full-width text line is used so full-width blanks stay apart from ASCII ones.
    const QString line = QStringLiteral("ドール：「はい。」");
    QTest::newRow("no note") << line << line;
    QTest::newRow("two blanks") << line + QStringLiteral("  # step 102") << line;
    QTest::newRow("many blanks") << line + QStringLiteral("      #102") << line;
    QTest::newRow("tab and space") << line + QStringLiteral("\t # step 102") << line;
    QTest::newRow("one blank") << line + QStringLiteral(" # 102") << line + QStringLiteral(" # 102");
    QTest::newRow("no blank") << QStringLiteral("「No.1#2」") << QStringLiteral("「No.1#2」");
    QTest::newRow("full-width blanks are text")
        << line + QStringLiteral("　　# 102") << line + QStringLiteral("　　# 102");
    QTest::newRow("'#' without blanks, then a note")
        << QStringLiteral("「#1」  # note") << QStringLiteral("「#1」");
    QTest::newRow("two notes") << line + QStringLiteral("  # one  # two") << line;
    // A line that is only a note still yields one line action, with empty text.
    QTest::newRow("a note alone") << QStringLiteral("  # nothing said") << QString();
}

// A note after two or more blanks is left out of the line; everything else
// is said as written.
void TestScripts::trailingNotes() {
    QFETCH(QString, written);
    QFETCH(QString, shown);
    QStringList errors;
    const Script sc = StoryLibrary::parse(QStringLiteral("notes"), QStringLiteral("@1\n> ") + written + QStringLiteral("\n"),
                                          nullptr, &errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    QVERIFY(sc.step(1));
    QCOMPARE(sc.step(1)->actions.size(), size_t(1));
    QCOMPARE(sc.step(1)->actions[0].text, shown);
}

// A base name counts only from "!base" at the very start of a line, followed by a blank or tab and
// a name; the first such line wins, and an empty result means no base.
void TestScripts::baseScriptNames_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("base");
    QTest::newRow("first line") << QStringLiteral("!base episode6_common\n@1\n> 「…」\n") << QStringLiteral("episode6_common");
    QTest::newRow("after a comment") << QStringLiteral("# route 1\n!base common\n") << QStringLiteral("common");
    QTest::newRow("tabs") << QStringLiteral("!base\tcommon\t\n") << QStringLiteral("common");
    QTest::newRow("CRLF") << QStringLiteral("!base common\r\n@1\r\n") << QStringLiteral("common");
    QTest::newRow("note after the name") << QStringLiteral("!base common  # shared steps") << QStringLiteral("common");
    QTest::newRow("the first of two") << QStringLiteral("!base one\n!base two\n") << QStringLiteral("one");
    QTest::newRow("indented") << QStringLiteral("  !base common\n") << QString();
    QTest::newRow("inside a line") << QStringLiteral("> 「!base common」\n") << QString();
    QTest::newRow("no blank") << QStringLiteral("!basecommon\n") << QString();
    QTest::newRow("no name") << QStringLiteral("@1\n!base") << QString();
    QTest::newRow("none") << QStringLiteral("@1\n> 「…」\n") << QString();
}

// The loader reads a script's base first; this is the name it waits for.
void TestScripts::baseScriptNames() {
    QFETCH(QString, text);
    QFETCH(QString, base);
    QCOMPARE(StoryLibrary::baseOf(text), base);
}

// Every route from a new game to its ending, walked as a player clicks it:
// nothing the writers wrote lies out of reach, and every gallery picture a
// route shows is recorded on it. The route-1 version of episode 6 shows the
// station and the harbour farewell without recording them; its frame says so.
void TestScripts::routesWalkClean() {
    const RouteWalk walk = WalkRoutes(GameContent().story, GameContent().episodes);
    // 0R 1R / 0R 1W / 0W, times 2R 3R / 2R 3W / 2W 4R / 2W 4W: two of the twelve
    // reach the royal cases, which end in four ways; the ten others in ドナ's.
    QCOMPARE(int(walk.routes.size()), 2 * 4 + 10);
    std::map<QString, int> endings;
    for (const WalkedRoute& r : walk.routes) ++endings[r.scripts.last()];
    QCOMPARE(endings[QStringLiteral("ending_11")], 2);
    QCOMPARE(endings[QStringLiteral("ending_12")], 10);
    QCOMPARE(endings[QStringLiteral("ending_13")], 6);
    // Only the two dona pictures listed as silent in its frame may be reported; any other problem
    // fails.
    const QRegularExpression framed(QStringLiteral("^dona (230|236): picture (2015|2016) is shown but"));
    QStringList problems;
    for (const QString& p : walk.problems)
        if (!framed.match(p).hasMatch()) problems.append(p);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    // The description must name royal03_2 as reached by routes 1 and 6.
    QVERIFY(DescribeRoutes(walk).contains(QStringLiteral("== royal03_2: routes 1, 6\n")));
}

// The walker itself on a small story: a step no run reaches, a picture never
// recorded, the verdict's window layout after a full-screen prologue, the
// cards, and an ending both verdicts share printed once.
void TestScripts::routeWalkerFlags() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Step 0 jumps to 2, so step 1 is never reached; case0_right shows 2011 at 102 without
    // recording it; both verdicts hand over to episode 11.
    const std::map<QString, QString> files = {
        {"case0_prologue", "@0\njump 2\n> 始まり\n@1\n> 誰も読まない行\n@2\nlayout FS\nmain 2032\ncard title\n.\n@3\ntomap\n.\n"},
        {"case0_right", "@101\nhidecard\nmain 0105\n> 朝\n@102\nlayout FS\nmain 2011\n> 夜明け\n@103\nepisode 11\n.\n"},
        {"case0_wrong", "@101\nlayout FS\nmain 2012\nunlock 2\n> 雨\n@102\ncard blank\nepisode 11\n.\n"},
        {"ending_11", "@1\nlayout W\nmain 0006\nhidecard\ntoslides\n> 終わり\n"},
    };
    for (const auto& [name, text] : files) {
        QFile file(dir.filePath(name + QStringLiteral(".story")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
    QStringList errors;
    const StoryLibrary story = StoryLibrary::load(dir.path(), &errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    QFile map(dir.filePath(QStringLiteral("episodes.json")));
    QVERIFY(map.open(QIODevice::WriteOnly));
    // The map names the three case 0 scripts and the ending; no other case is given.
    map.write(R"({"scripts": {"0": {"story": "case0_prologue", "right": "case0_right", "wrong": "case0_wrong"},
                              "11": {"story": "ending_11"}}})");
    map.close();
    const ScriptMap episodes = ScriptMap::load(map.fileName(), story, &errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    const RouteWalk walk = WalkRoutes(story, episodes);
    // One route per verdict of case 0.
    QCOMPARE(int(walk.routes.size()), 2);
    QCOMPARE(walk.routes[0].verdicts, QStringLiteral("0R"));
    QCOMPARE(walk.routes[0].scripts.join(QLatin1Char(' ')), QStringLiteral("case0_prologue case0_right ending_11"));
    // Exactly the two planted problems, in the order checked below.
    QCOMPARE(walk.problems.size(), 2);
    QVERIFY2(walk.problems[0].startsWith(QStringLiteral("case0_prologue 1: never reached")), qPrintable(walk.problems[0]));
    QVERIFY2(walk.problems[1].startsWith(QStringLiteral("case0_right 102: picture 2011")), qPrintable(walk.problems[1]));
    const QString text = DescribeRoutes(walk);
    const QStringList shown = {
        QStringLiteral("   2 [FS 2032 title card, clicks locked] (line kept)\n"),
        QStringLiteral("     -> map\n"),
        QStringLiteral("== case0_right: route 1\n     (right verdict: the closing card over the window layout)\n 101 [W 0105 R L] 朝\n"),
        QStringLiteral(" 102 [FS 2011] 夜明け\n"),
        QStringLiteral("     (wrong verdict: the closing card over the window layout)\n 101 [FS 2012 closing card +gallery2] 雨\n"),
        QStringLiteral(" 102 [FS 2012 blank card, clicks locked] (line kept)\n     -> episode 11\n"),
        QStringLiteral("== ending_11: every route\n   1 [W 0006 R L] 終わり\n     -> slides\n     slides ed11 to ed17"),
    };
    for (const QString& s : shown) QVERIFY2(text.contains(s), qPrintable(s + QStringLiteral("\nnot in\n") + text));
    // The ending both verdicts share is printed once.
    QCOMPARE(text.count(QStringLiteral("== ending_11")), 1);
}

void TestScripts::scriptsReadAtFirstNeed() {
    // The game lists the scripts and reads each when it is first asked for,
    // its base first; what it reads is what reading them all at once gives,
    // and a problem in a script read late is handed on, not lost.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::map<QString, QString> files = {
        {"common", "@1\n> 共通の行\n@2\nmain 0001\n> 二つ目\n"},
        {"route", "!base common\n@2\n> 分かれ道\n"},
        {"broken", "@1\nnosuchdirective 3\n"},
    };
    for (const auto& [name, text] : files) {
        QFile file(dir.filePath(name + QStringLiteral(".story")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
    QStringList errors;
    // open only lists the scripts, so the broken one raises no error yet.
    StoryLibrary lazy = StoryLibrary::open(dir.path(), &errors);
    QVERIFY(errors.isEmpty());
    QStringList late;
    // Errors from scripts read later arrive through this callback, not through the list given to
    // open.
    lazy.onReadErrors = [&late](const QStringList& e) { late += e; };
    QVERIFY(lazy.contains(QStringLiteral("route")) && !lazy.contains(QStringLiteral("nothing")));
    QVERIFY(!lazy.script(QStringLiteral("nothing")));

    // The same errors list, still empty after open, now gathers what load finds in the broken
    // script.
    const StoryLibrary eager = StoryLibrary::load(dir.path(), &errors);
    QVERIFY2(!errors.isEmpty(), "the broken script, read at once");
    const Script* route = lazy.script(QStringLiteral("route"));
    QVERIFY(route);
    // Reading route and its base reports nothing, since the broken script is not read yet.
    QVERIFY(late.isEmpty());
    const Script* whole = eager.script(QStringLiteral("route"));
    QCOMPARE(int(route->steps.size()), int(whole->steps.size()));
    for (const auto& [number, step] : whole->steps) {
        QVERIFY(route->step(number));
        QCOMPARE(int(route->step(number)->actions.size()), int(step.actions.size()));
        // Only the first action's text is compared for each step, beside the step and action
        // counts.
        QCOMPARE(route->step(number)->actions.front().text, step.actions.front().text);
    }
    // The same pointer on a second request shows the script is read once and kept.
    QVERIFY2(route == lazy.script(QStringLiteral("route")), "read once, and kept where it is");

    QVERIFY(lazy.script(QStringLiteral("broken")));
    // Reading the broken script late hands on the same errors that load reported.
    QCOMPARE(late, errors);
    // names lists every script, base included, whether read or not.
    QCOMPARE(lazy.names(), QStringList({"broken", "common", "route"}));
    // Reading another script later does not move the one already read.
    QCOMPARE(route, lazy.script(QStringLiteral("route")));
}

// Prints the totals only when scriptsPlayByClicks ran at least one click.
void TestScripts::cleanupTestCase() {
    if (clicks_ > 0)
        qInfo("all scripts: %d clicks, %d of them show a line", clicks_, lineSteps_);
}

// Creates the application the harness widgets need and runs every slot above.
QTEST_MAIN(TestScripts)
#include "tst_scripts.moc"
