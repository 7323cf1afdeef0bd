#pragma once
// The content of every case, read from content/cases: one file per case plus
// common.json with the lines most cases share. The case engine (CaseModule)
// plays every case from this data.
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <array>
#include <map>

// A visit that brings a spot's counter exactly to `visit` finds hint `hint`.
struct HintRule {
    int spot = 0;
    int visit = 0;
    int hint = 0;
};

struct CaseQuestion {
    QString question;
    QStringList answers;   // four captions, answer 1 first
    QList<int> related;    // hint numbers shown with the question, in this order
    QList<int> proof;      // hints that, with the story and the dialogue, settle the answer
};

struct CaseData {
    int index = -1;
    QString module;
    QString mapTitle;
    int hintTotal = 0;
    QString header;
    QStringList briefing;              // two paragraphs
    QList<HintRule> hintTable;
    QMap<int, QString> hints;          // hint number -> text of the hint list
    QMap<int, QString> relatedHints;   // hint number -> the riddle panel's own wording
    QList<QStringList> talk;           // topics of lines
    QString riddleTitle;
    QString riddleBody;                // "{n}" marks the blank of question n, "\n" a line break
    QList<CaseQuestion> questions;
    QList<QList<int>> key;             // accepted answer numbers per question
    QString noHints;
    QString noRelated;
    QString confirm;
    QString closing;

    // The hint found by a visit that raised `spot` to `visit`, or 0.
    int hintFor(int spot, int visit) const;
    // Highest hint number that has a text.
    int hintCount() const { return hints.isEmpty() ? 0 : hints.lastKey(); }
    // The wording the riddle panel uses for hint n.
    QString relatedText(int n) const { return relatedHints.value(n, hints.value(n)); }
    bool accepts(int question, int answerNo) const;   // question 1-based
};

class CaseBook {
public:
    static CaseBook load(const QString& folder, QStringList* errors);
    // The case with this index, or null.
    const CaseData* find(int caseIndex) const;
    QList<int> indexes() const;

private:
    std::map<int, CaseData> cases_;
};
