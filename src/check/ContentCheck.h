#pragma once
// The content check: the rules that the story, the cases and the texts keep,
// each problem given with its file and line. A writer runs it as
// `oxtquandrel --check-content <folder>`; the tests run the same rules over
// content/ and fail on any problem.
//
// A rule is one row of ContentRules(): a name, what it looks at, and a
// function that reads the CheckedContent and adds problems to a
// ContentReport. A new check is a new row.
#include "content/Content.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

class QTextStream;

struct ContentProblem {
    QString file;   // below the content folder, e.g. "scripts/rose_1.story"
    int line = 0;   // 1-based; 0 when the problem is the whole file's
    QString what;
    // "scripts/rose_1.story:12: what", as compilers and linters write it.
    QString text() const;
};

// A content folder as the rules see it: what the game loads from it, and its
// files as written, for the lines.
class CheckedContent {
public:
    // Loads the folder as the game does.
    explicit CheckedContent(const QString& root);

    QString root;
    Content content;
    QStringList loadErrors;   // the loaders' own messages
    QString outline;          // story/outline.md; empty when missing

    // Line of the value at `path` of a JSON file below the folder: keys and
    // array indexes joined by '/' ("riddle/questions/2/answers"). 0 when the
    // path is not written in the file.
    int jsonLine(const QString& file, const QString& path) const;
    // The file below the folder whose text holds a case's data.
    QString caseFile(int caseIndex) const { return caseFiles_.value(caseIndex); }
    // The case file and line of a case value; a value that the case takes
    // from another file ("inherit", common.json) is given where it is written.
    std::pair<QString, int> caseValue(int caseIndex, const QString& path) const;
    // The story file below the folder of a script.
    static QString scriptFile(const QString& script);
    // Names of the scripts that other scripts take as their base.
    QStringList baseScripts() const;

private:
    QHash<int, QString> caseFiles_;
    mutable QHash<QString, QHash<QString, int>> jsonLines_;
};

class ContentReport {
public:
    void add(const QString& file, int line, const QString& what);
    QList<ContentProblem> problems;
};

struct ContentRule {
    const char* name;
    const char* about;
    void (*check)(const CheckedContent&, ContentReport&);
};
const std::vector<ContentRule>& ContentRules();

// Runs the named rules (every rule when `rules` is empty) in table order.
QList<ContentProblem> CheckContent(const CheckedContent& content, const QStringList& rules = {});
// The command line's check: prints every problem and a closing count to `out`
// and returns the exit status, 0 when the content is clean.
int RunContentCheck(const QString& root, QTextStream& out);

// Line of every value of a JSON text by its path ("" is the whole document).
QHash<QString, int> JsonValueLines(const QByteArray& text);
