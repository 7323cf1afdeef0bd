/*
 * Writes a scene snapshot as text lines, each ending in CR LF and holding a key followed by fields
 * separated by single spaces, and parses that text back. Version 2 is written exactly when the
 * screen is the deduction screen or the riddle, and it adds a deduction line and a riddle line.
 * parse accepts only the form that toText writes: the line count of the version, each key in its
 * order with exactly its number of fields, numbers in their ranges, and captions percent-encoded
 * just as encode() gives them. The first reason for a refusal is kept in problem. Whether play can
 * reach the values is left to SceneChecks.
 */
#include "SceneSnapshot.h"

#include <QDir>
#include <QList>
#include <QRegularExpression>

namespace {

// Indexed alongside controls: toText and parse both walk the control lines in this order.
const char* const kControlKeys[SceneSnapshot::Controls] = {"window", "main", "right", "left", "frame"};
// x and y may lie between -4000 and 4000; width and height between 0 and 4000.
constexpr int kPlaceLimit = 4000;
constexpr int kMaxCaption = 4096;
// Indexed by int(screen) when writing and cast back with Screen(index) when reading, so the order
// must follow the Screen enum.
const char* const kScreens[] = {"record", "story", "deduction", "riddle"};
const char* const kPages[] = {"none", "briefing", "hints"};

bool needsVersion2(SceneSnapshot::Screen s) {
    return s == SceneSnapshot::Screen::Deduction || s == SceneSnapshot::Screen::Riddle;
}

// The index of text among names, or -1.
int indexIn(const QByteArray& text, const char* const* names, int count) {
    for (int i = 0; i < count; ++i)
        if (text == names[i]) return i;
    return -1;
}

// Letters, digits and -._~ stay as they are and everything else is escaped, a space included, so a
// caption never splits its line into extra fields.
QByteArray encode(const QString& caption) { return caption.toUtf8().toPercentEncoding(); }

// A control shown at (10, 20) with size 300×40 gives "1 10 20 300 40".
QByteArray placeText(const SceneSnapshot::Control& c) {
    return QByteArray(c.shown ? "1" : "0") + ' ' + QByteArray::number(c.place.x()) + ' ' +
           QByteArray::number(c.place.y()) + ' ' + QByteArray::number(c.place.width()) + ' ' +
           QByteArray::number(c.place.height());
}

// Reads the fields of one line after its key; every failure says why.
class Reader {
public:
    explicit Reader(QString* problem) : problem_(problem) {}
    bool fail(const QString& why) {
        // Only the first reason is kept; later failures leave it as it is.
        if (problem_ && problem_->isEmpty()) *problem_ = why;
        return false;
    }
    bool number(const QByteArray& text, qint64 low, qint64 high, qint64& out, const char* what) {
        // Up to 12 characters, digits only, with an optional leading minus before at least one
        // digit: "+5", "1e3" and a lone "-" are refused, and the value cannot overflow qint64.
        bool ok = !text.isEmpty() && text.size() <= 12;
        for (int c = 0; ok && c < text.size(); ++c)
            ok = (text[c] >= '0' && text[c] <= '9') || (c == 0 && text[c] == '-' && text.size() > 1);
        if (ok) out = text.toLongLong(&ok);
        if (!ok || out < low || out > high) return fail(QStringLiteral("%1 is not a number in range").arg(QLatin1String(what)));
        return true;
    }
    bool flag(const QByteArray& text, bool& out, const char* what) {
        if (text != "0" && text != "1") return fail(QStringLiteral("%1 is not 0 or 1").arg(QLatin1String(what)));
        out = text == "1";
        return true;
    }
    bool caption(const QByteArray& text, QString& out, const char* what) {
        // Decoding and then encoding again must give back the text: "%41" decodes to "A", which
        // encode() writes plainly, so it is refused.
        const QByteArray bytes = QByteArray::fromPercentEncoding(text);
        out = QString::fromUtf8(bytes);
        // Only what encode() writes: valid UTF-8, every byte outside the plain set escaped.
        if (out.toUtf8() != bytes || encode(out) != text || out.size() > kMaxCaption)
            return fail(QStringLiteral("%1 is not a caption").arg(QLatin1String(what)));
        return true;
    }
    bool place(const QList<QByteArray>& f, int from, SceneSnapshot::Control& c, const char* what) {
        // x, y, width and height; only the first two may be negative.
        qint64 v[4] = {};
        if (!flag(f[from], c.shown, what)) return false;
        for (int i = 0; i < 4; ++i)
            if (!number(f[from + 1 + i], i < 2 ? -kPlaceLimit : 0, kPlaceLimit, v[i], what)) return false;
        c.place = QRect(int(v[0]), int(v[1]), int(v[2]), int(v[3]));
        return true;
    }
    bool picture(const QByteArray& text, QString& out, const char* what) {
        // Accepts a data/ or parts/ name of 1 to 32 letters, digits or underscores ending in .asf,
        // such as parts/window.asf; "-" stands for no picture.
        static const QRegularExpression valid(QStringLiteral("^(data|parts)/[A-Za-z0-9_]{1,32}\\.asf$"));
        if (text == "-") {
            out.clear();
            return true;
        }
        // Latin-1 turns each byte into one character, so the expression sees exactly the bytes
        // that were written.
        out = QString::fromLatin1(text);
        if (!valid.match(out).hasMatch()) return fail(QStringLiteral("%1 names no picture of the game").arg(QLatin1String(what)));
        return true;
    }

private:
    QString* problem_;
};

} // namespace

QByteArray SceneSnapshot::toText() const {
    QByteArray out;
    auto add = [&out](const QByteArray& line) { out += line + "\r\n"; };
    const bool v2 = needsVersion2(screen);
    add("oxtquandrel-scene " + QByteArray(v2 ? "2" : "1"));
    QByteArray rec = record.toText();
    // The record's last two bytes are dropped before it goes into this line. parse reads the
    // record back as one field, so its text must hold no space.
    rec.chop(2);
    add("record " + rec);
    add(QByteArray("screen ") + kScreens[int(screen)]);
    add("script " + (script.isEmpty() ? QByteArray("-") : script.toLatin1()));
    add("step " + QByteArray::number(step));
    add("endstep " + QByteArray::number(endStep));
    add("music " + QByteArray::number(track) + (musicOn ? " on" : " off"));
    QByteArray days = "plan";
    for (int spot : plan) days += ' ' + QByteArray::number(spot);
    add(days);
    for (int i = 0; i < Controls; ++i) {
        const Control& c = controls[size_t(i)];
        add(QByteArray(kControlKeys[i]) + ' ' + placeText(c) + ' ' + (c.picture.isEmpty() ? QByteArray("-") : c.picture.toLatin1()));
    }
    add("line " + placeText(line) + ' ' + encode(caption));
    add(QByteArray("card ") + (card ? "1 " : "0 ") + encode(cardCaption));
    // Version 1 ends after the card line.
    if (!v2) return out;
    add(QByteArray("deduction ") + kPages[int(page)] + (talking ? " 1 " : " 0 ") + QByteArray::number(talkTopic) + ' ' +
        QByteArray::number(talkLine) + ' ' + encode(message));
    QByteArray riddle = "riddle " + QByteArray::number(question);
    for (int answer : answers) riddle += ' ' + QByteArray::number(answer);
    add(riddle);
    return out;
}

std::optional<SceneSnapshot> SceneSnapshot::parse(const QByteArray& text, QString* problem) {
    if (problem) problem->clear();
    Reader r(problem);
    auto refuse = [&r](const QString& why) -> std::optional<SceneSnapshot> {
        r.fail(why);
        return std::nullopt;
    };
    // The size limit is checked before any splitting.
    if (text.size() > kMaxBytes) return refuse(QStringLiteral("longer than a snapshot"));
    if (!text.endsWith("\r\n")) return refuse(QStringLiteral("the last line is not complete"));
    // The final CR LF is removed and the rest is split on LF: "a\r\nb\r\n" gives "a\r" and "b".
    // Each line but the last then sheds its CR.
    QList<QByteArray> lines = text.left(text.size() - 2).split('\n');
    for (QByteArray& l : lines) {
        // The last line lost its CR LF above, so it alone is exempt.
        if (!l.endsWith('\r') && &l != &lines.last()) return refuse(QStringLiteral("a line does not end in CR LF"));
        if (l.endsWith('\r')) l.chop(1);
        if (l.contains('\r')) return refuse(QStringLiteral("a stray CR"));
    }
    // The version decides how many lines follow.
    const QByteArray head = lines.first();
    int version = 0;
    // Any other head leaves version 0. Such text either fails the line count or is refused by the
    // first next() call, whose key does not match.
    if (head == "oxtquandrel-scene 1") version = 1;
    else if (head == "oxtquandrel-scene 2") version = 2;
    else if (head.startsWith("oxtquandrel-scene "))
        return refuse(QStringLiteral("version %1 is not known").arg(QString::fromLatin1(head.mid(18, 12))));
    // Ten fixed lines (header, record, screen, script, step, endstep, music, plan, line and card)
    // plus one per control, and two more in version 2.
    const int expected = 10 + Controls + (version == 2 ? 2 : 0);
    if (lines.size() != expected) return refuse(QStringLiteral("%1 lines instead of %2").arg(lines.size()).arg(expected));

    // Each line: its key, then its fields, exactly as many as the key takes.
    int at = 0;
    QList<QByteArray> f;
    // A doubled space yields an empty field, so the field count no longer matches and the line is
    // refused.
    auto next = [&](const char* key, int fields) {
        f = lines[at++].split(' ');
        if (f.size() != fields + 1 || f[0] != key) return r.fail(QStringLiteral("line %1 is not \"%2\"").arg(at).arg(QLatin1String(key)));
        return true;
    };

    SceneSnapshot s;
    qint64 v = 0;
    if (!next("oxtquandrel-scene", 1)) return std::nullopt;
    if (!next("record", 1)) return std::nullopt;
    QString why;
    const std::optional<SlotRecord> record = SlotRecord::parse(f[1], &why);
    if (!record) return refuse(QStringLiteral("record: ") + why);
    s.record = *record;
    if (!next("screen", 1)) return std::nullopt;
    const int screen = indexIn(f[1], kScreens, int(std::size(kScreens)));
    if (screen < 0) return refuse(QStringLiteral("screen is not known"));
    s.screen = Screen(screen);
    // Deduction and riddle need version 2; the other screens need version 1.
    if (needsVersion2(s.screen) != (version == 2)) return refuse(QStringLiteral("screen does not belong to the version"));
    if (!next("script", 1)) return std::nullopt;
    static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    if (f[1] != "-") {
        s.script = QString::fromLatin1(f[1]);
        if (!name.match(s.script).hasMatch()) return refuse(QStringLiteral("script is not a name"));
    }
    // The range is that of qint16, so the narrowing below cannot change the value.
    if (!next("step", 1) || !r.number(f[1], -32768, 32767, v, "step")) return std::nullopt;
    s.step = qint16(v);
    if (!next("endstep", 1) || !r.number(f[1], 0, 99, v, "endstep")) return std::nullopt;
    s.endStep = int(v);
    if (!next("music", 2) || !r.number(f[1], 0, 255, v, "music")) return std::nullopt;
    s.track = int(v);
    if (f[2] != "on" && f[2] != "off") return refuse(QStringLiteral("music is neither on nor off"));
    s.musicOn = f[2] == "on";
    if (!next("plan", 5)) return std::nullopt;
    for (int day = 0; day < 5; ++day) {
        if (!r.number(f[day + 1], 0, 6, v, "plan")) return std::nullopt;
        // Days are chosen in order: an open day is followed by open days only.
        if (v != 0 && day > 0 && s.plan[size_t(day - 1)] == 0) return refuse(QStringLiteral("plan has a gap"));
        s.plan[size_t(day)] = int(v);
    }
    for (int i = 0; i < Controls; ++i) {
        Control& c = s.controls[size_t(i)];
        // Each control line is "key shown x y w h picture", that is, six fields after the key.
        if (!next(kControlKeys[i], 6) || !r.place(f, 1, c, kControlKeys[i]) || !r.picture(f[6], c.picture, kControlKeys[i]))
            return std::nullopt;
    }
    if (!next("line", 6) || !r.place(f, 1, s.line, "line") || !r.caption(f[6], s.caption, "line")) return std::nullopt;
    if (!next("card", 2) || !r.flag(f[1], s.card, "card") || !r.caption(f[2], s.cardCaption, "card")) return std::nullopt;
    if (version == 1) return s;

    if (!next("deduction", 5)) return std::nullopt;
    const int page = indexIn(f[1], kPages, int(std::size(kPages)));
    if (page < 0) return refuse(QStringLiteral("deduction names no page"));
    s.page = Page(page);
    if (!r.flag(f[2], s.talking, "talking") || !r.number(f[3], 0, 255, v, "topic")) return std::nullopt;
    s.talkTopic = int(v);
    if (!r.number(f[4], 0, 255, v, "talk line")) return std::nullopt;
    s.talkLine = int(v);
    // A talk line must go with talking, and talking must have a talk line: "1 ... 0" and "0 ... 3"
    // are both refused.
    if (s.talking != (s.talkLine > 0)) return refuse(QStringLiteral("a talk line without a talk"));
    if (!r.caption(f[5], s.message, "deduction")) return std::nullopt;

    // The riddle line holds the current question, then one field for each answer.
    if (!next("riddle", 1 + int(s.answers.size()))) return std::nullopt;
    const bool onRiddle = s.screen == Screen::Riddle;
    // On the riddle the question runs from 1 to 11; on every other screen it must be 0.
    if (!r.number(f[1], onRiddle ? 1 : 0, onRiddle ? 11 : 0, v, "question")) return std::nullopt;
    s.question = int(v);
    for (int q = 1; q <= int(s.answers.size()); ++q) {
        // Answered are exactly the questions before the current one.
        const bool answered = q < s.question;
        // With question 3, answers 1 and 2 must lie between 1 and 4, and every later answer must
        // be 0.
        if (!r.number(f[q + 1], answered ? 1 : 0, answered ? 4 : 0, v, "answer")) return std::nullopt;
        s.answers[size_t(q - 1)] = int(v);
    }
    return s;
}

// Both files sit directly in the given folder under fixed names.
QString QuickSaveFileIn(const QString& folder) { return QDir(folder).filePath(QStringLiteral("quicksave.scene")); }
QString ResumeFileIn(const QString& folder) { return QDir(folder).filePath(QStringLiteral("resume-game.scene")); }
