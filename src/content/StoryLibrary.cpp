/*
 * Parses story script text into numbered steps of actions and keeps parsed scripts by name. It
 * either reads a whole folder at once (load) or reads each file at its first lookup (open, script,
 * read). A "!base NAME" line copies another script's steps first, so a base must be parsed
 * earlier: load defers files whose base is not yet read, and lazy reading follows the chain
 * through script and read, with reading_ stopping a loop. Problems are collected as
 * "name.story:line: problem", and parsing goes on past them.
 */
#include "StoryLibrary.h"

#include "ContentFiles.h"

#include <QDir>
#include <QFile>
#include <algorithm>

namespace {

using Op = Action::Op;

// The blanks of the script language: space, tab and the other ASCII control
// blanks (line feed, vertical tab, form feed, carriage return). A full-width
// blank is part of the text.
bool isBlank(QChar c) { return c == QLatin1Char(' ') || (c >= QLatin1Char('\t') && c <= QLatin1Char('\r')); }

// A spoken line without its trailing note. The note starts at the first '#'
// with two or more blanks right before it and runs to the end of the line;
// those blanks go with it. A '#' with fewer blanks before it is text.
QString withoutNote(const QString& said) {
    // Tries each '#' in turn: in "Hi  # aside" the two blanks before it make the result "Hi",
    // while "C# rocks" and "a #b" have too few blanks and stay whole.
    for (qsizetype hash = said.indexOf(QLatin1Char('#')); hash >= 0; hash = said.indexOf(QLatin1Char('#'), hash + 1)) {
        qsizetype start = hash;
        while (start > 0 && isBlank(said[start - 1])) --start;
        if (hash - start >= 2) return said.left(start);
    }
    return said;
}

struct Directive {
    const char* word;
    Op op;
    // How the word after the directive is checked and stored: a number goes to Action::n, a
    // picture id to Action::text, and Layout and Card pick the op itself from their argument.
    enum Arg { None, Number, Picture, Layout, Card } arg;
};

// One row per directive of the script language.
const Directive kDirectives[] = {
    // Message line
    {"clear", Op::Clear, Directive::None},
    {"hideframe", Op::HideFrame, Directive::None},
    // Pictures and layouts
    {"main", Op::Main, Directive::Picture},
    {"right", Op::Right, Directive::Picture},
    {"left", Op::Left, Directive::Picture},
    {"layout", Op::LayoutW, Directive::Layout},
    // Cards
    {"card", Op::CardTitle, Directive::Card},
    {"hidecard", Op::HideCard, Directive::None},
    // Music and gallery
    {"music", Op::Music, Directive::Number},
    {"musicstop", Op::MusicStop, Directive::None},
    {"unlock", Op::Unlock, Directive::Number},
    // Step flow
    {"skip", Op::Skip, Directive::Number},
    {"jump", Op::Jump, Directive::Number},
    {"stay", Op::Stay, Directive::None},
    // Hand-overs
    {"route", Op::Route, Directive::None},
    {"tomap", Op::ToMap, Directive::None},
    {"episode", Op::Episode, Directive::Number},
    {"endpanel", Op::EndPanel, Directive::None},
    {"toslides", Op::ToSlides, Directive::None},
};

// Looks the word up in kDirectives and fills the action; on failure it writes the reason to
// problem and returns false. problem must come in empty, because the no-argument case returns
// whether it is still empty.
bool parseAction(const QString& word, const QString& arg, Action* out, QString* problem) {
    for (const Directive& d : kDirectives) {
        if (word != QLatin1String(d.word)) continue;
        out->op = d.op;
        switch (d.arg) {
        case Directive::None:
            if (!arg.isEmpty()) *problem = QStringLiteral("takes no argument");
            return problem->isEmpty();
        case Directive::Number: {
            bool ok = false;
            out->n = arg.toInt(&ok);
            if (!ok) *problem = QStringLiteral("needs a number");
            return ok;
        }
        case Directive::Picture:
            if (arg.size() != 4 || !std::all_of(arg.begin(), arg.end(), [](QChar c) { return c.isDigit(); })) {
                *problem = QStringLiteral("needs a four-digit picture id");
                return false;
            }
            out->text = arg;
            return true;
        case Directive::Layout:
            if (arg == QLatin1String("W")) out->op = Op::LayoutW;
            else if (arg == QLatin1String("FS")) out->op = Op::LayoutFS;
            else { *problem = QStringLiteral("layout is W or FS"); return false; }
            return true;
        case Directive::Card:
            if (arg == QLatin1String("title")) out->op = Op::CardTitle;
            else if (arg == QLatin1String("blank")) out->op = Op::CardBlank;
            else if (arg == QLatin1String("black")) out->op = Op::CardBlack;
            else { *problem = QStringLiteral("card is title, blank or black"); return false; }
            return true;
        }
    }
    *problem = QStringLiteral("unknown directive");
    return false;
}

} // namespace

// Route, EndPanel and the display ops are not in this list, so a step holding only those does not
// count as changing the step.
bool Step::changesStep() const {
    for (const Action& a : actions)
        switch (a.op) {
        case Op::Skip: case Op::Jump: case Op::Stay: case Op::ToMap: case Op::Episode: case Op::ToSlides:
            return true;
        default:
            break;
        }
    return false;
}

// Reads the text line by line, gathering directives into a pending step until a "> text" or "."
// line closes it. The step takes the number of a preceding @N or, without one, the number one past
// the last closed step.
Script StoryLibrary::parse(const QString& name, const QString& text, const StoryLibrary* base, QStringList* errors) {
    Script script;
    script.name = name;
    auto fail = [&](int line, const QString& what) {
        errors->append(QStringLiteral("%1.story:%2: %3").arg(name).arg(line).arg(what));
    };

    Step pending;
    bool pendingNumbered = false;  // an @N stands before the pending step
    bool pendingStarted = false;   // the pending step holds a directive
    // -1 means no step has been closed yet.
    int lastNumber = -1;
    // Own steps are kept apart and merged only at the end, so they override a base's steps of the
    // same number wherever the !base line stands.
    std::map<int, Step> own;

    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const int lineNo = i + 1;
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#'))) continue;

        if (trimmed.startsWith(QLatin1String("!base "))) {
            const QString baseName = trimmed.mid(6).trimmed();
            const Script* b = base ? base->script(baseName) : nullptr;
            if (!b) { fail(lineNo, QStringLiteral("unknown base script ") + baseName); continue; }
            for (const auto& [number, step] : b->steps) script.steps[number] = step;
            continue;
        }
        if (trimmed.startsWith(QLatin1Char('@'))) {
            // A number after a directive would renumber a half-built step; two @ lines in a row
            // simply take the second number.
            if (pendingStarted) { fail(lineNo, QStringLiteral("@ inside a step")); continue; }
            bool ok = false;
            const int number = trimmed.mid(1).toInt(&ok);
            if (!ok) { fail(lineNo, QStringLiteral("bad step number")); continue; }
            pending.number = number;
            pendingNumbered = true;
            continue;
        }
        const bool closesWithLine = trimmed.startsWith(QLatin1String("> ")) || trimmed == QLatin1String(">");
        if (closesWithLine || trimmed == QLatin1String(".")) {
            if (closesWithLine) {
                // Text is cut from the untrimmed line after the first '>' and only one space is
                // dropped, so ">   hi" keeps two leading blanks. The note is removed before "\n"
                // turns into a line break.
                QString said = line.mid(line.indexOf(QLatin1Char('>')) + 1);
                if (said.startsWith(QLatin1Char(' '))) said.remove(0, 1);
                said = withoutNote(said);
                said.replace(QLatin1String("\\n"), QLatin1String("\n"));
                pending.actions.push_back({Op::Line, 0, said, lineNo});
            }
            if (!pendingNumbered) {
                // Reported, yet the step is still stored, as number 0 since lastNumber is -1.
                if (lastNumber < 0) { fail(lineNo, QStringLiteral("the first step needs @N")); }
                pending.number = lastNumber + 1;
            }
            pending.line = lineNo;
            pending.script = name;
            // A duplicate is reported and the later step replaces the earlier.
            if (own.count(pending.number)) fail(lineNo, QStringLiteral("step %1 defined twice").arg(pending.number));
            own[pending.number] = pending;
            lastNumber = pending.number;
            pending = Step{};
            pendingNumbered = pendingStarted = false;
            continue;
        }
        // The word runs to the first space and the trimmed rest is its argument: "skip  2" gives
        // word "skip" and argument "2".
        const int space = trimmed.indexOf(QLatin1Char(' '));
        const QString word = space < 0 ? trimmed : trimmed.left(space);
        const QString arg = space < 0 ? QString() : trimmed.mid(space + 1).trimmed();
        Action action{Op::Clear, 0, {}, lineNo};
        QString problem;
        if (!parseAction(word, arg, &action, &problem)) {
            fail(lineNo, word + QStringLiteral(": ") + problem);
            continue;
        }
        pending.actions.push_back(action);
        pendingStarted = true;
    }
    // An unclosed last step is reported and dropped, because only closed steps reach own.
    if (pendingStarted) fail(lines.size(), QStringLiteral("the last step is not closed with > or ."));
    for (auto& [number, step] : own) script.steps[number] = std::move(step);
    return script;
}

// Checks each line start for "!base", then at least one blank, then a name. "!base\n  intro x"
// gives "intro", while "!baseline" is passed over.
QString StoryLibrary::baseOf(const QString& text) {
    const QLatin1String directive("!base");
    for (qsizetype line = 0;;) {
        if (QStringView(text).sliced(line).startsWith(directive)) {
            const qsizetype afterWord = line + directive.size();
            qsizetype name = afterWord;
            while (name < text.size() && isBlank(text[name])) ++name;
            qsizetype end = name;
            while (end < text.size() && !isBlank(text[end])) ++end;
            if (name > afterWord && end > name) return text.mid(name, end - name);
        }
        line = text.indexOf(QLatin1Char('\n'), line);
        if (line < 0) return QString();
        ++line;
    }
}

StoryLibrary StoryLibrary::load(const QString& folder, QStringList* errors) {
    StoryLibrary library;
    QDir dir(folder);
    QStringList pending = ContentFiles(dir, u"", u".story");
    if (pending.isEmpty()) errors->append(folder + QStringLiteral(": no scripts"));
    // Scripts with a base are read after their base.
    for (int round = 0; round < 4 && !pending.isEmpty(); ++round) {
        // Chain example D based on C on B on A: A is read in round 0, B in round 1, C in round 2
        // and D in round 3. A deeper file, or one whose base never appears, is parsed anyway in
        // round 3, and parse reports the unknown base.
        QStringList later;
        for (const QString& fileName : pending) {
            QFile file(dir.filePath(fileName));
            if (!file.open(QIODevice::ReadOnly)) {
                errors->append(fileName + QStringLiteral(": cannot be read"));
                continue;
            }
            const QString text = QString::fromUtf8(file.readAll());
            const QString base = baseOf(text);
            if (!base.isEmpty() && !library.scripts_.count(base) && round < 3) {
                later.append(fileName);
                continue;
            }
            // chopped(6) drops ".story", so "intro.story" is named "intro".
            const QString name = fileName.chopped(6);
            library.scripts_.emplace(name, parse(name, text, &library, errors));
        }
        pending = later;
    }
    return library;
}

StoryLibrary StoryLibrary::open(const QString& folder, QStringList* errors) {
    StoryLibrary library;
    library.folder_ = folder;
    for (const QString& fileName : ContentFiles(QDir(folder), u"", u".story"))
        library.unread_.insert(fileName.chopped(6), fileName);
    if (library.unread_.isEmpty()) errors->append(folder + QStringLiteral(": no scripts"));
    return library;
}

const Script* StoryLibrary::script(const QString& name) const {
    const auto it = scripts_.find(name);
    if (it != scripts_.end()) return &it->second;
    return unread_.contains(name) ? read(name) : nullptr;
}

// Reads one script at its first need, its base first (by way of parse). A
// script that is its own base somewhere up the chain finds no base.
const Script* StoryLibrary::read(QString name) const {
    // A name already on the chain means a loop. With A based on B and B on A, reading A reaches B,
    // whose !base A finds nothing here, so B reports an unknown base and A still gets B's steps.
    if (reading_.contains(name)) return nullptr;
    QStringList errors;
    QFile file(QDir(folder_).filePath(unread_.value(name)));
    if (!file.open(QIODevice::ReadOnly)) {
        errors.append(unread_.value(name) + QStringLiteral(": cannot be read"));
        // Removed so the file is not tried again; afterwards script() returns nullptr for it and
        // contains() is false.
        unread_.remove(name);
    } else {
        reading_.append(name);
        Script parsed = parse(name, QString::fromUtf8(file.readAll()), this, &errors);
        reading_.removeLast();
        unread_.remove(name);
        scripts_.emplace(name, std::move(parsed));
    }
    if (!errors.isEmpty()) {
        // A lazy read has no caller's list, so its errors go to onReadErrors when one is set, and
        // otherwise to the Qt warning log.
        if (onReadErrors) onReadErrors(errors);
        else qWarning("%s", qPrintable(errors.join(QLatin1Char('\n'))));
    }
    const auto it = scripts_.find(name);
    return it == scripts_.end() ? nullptr : &it->second;
}

// Every read takes its name out of unread_, whether it failed or not, so the loop ends once all
// are read.
const StoryLibrary::Scripts& StoryLibrary::all() const {
    while (!unread_.isEmpty()) read(QString(unread_.begin().key()));
    return scripts_;
}

QStringList StoryLibrary::names() const {
    QStringList out;
    for (const auto& [name, script] : all()) out.append(name);
    return out;
}
