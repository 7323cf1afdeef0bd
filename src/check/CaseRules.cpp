#include "CaseRules.h"

#include "ContentCheck.h"

#include <array>
#include <numeric>

namespace {

constexpr int kWeek = 5;             // visits a week
constexpr int kWeeksAQuestion = 3;   // for the hints that settle one answer
constexpr int kWeeksARiddle = 5;     // for those of the whole riddle

} // namespace

void CheckProofs(const CheckedContent& c, ContentReport& report) {
    for (int index : c.content.cases.indexes()) CheckCaseProofs(c, index, report);
}

void CheckCaseProofs(const CheckedContent& c, int index, ContentReport& report) {
    if (const CaseData* found = c.content.cases.find(index)) {
        const CaseData& data = *found;
        // The first visit that finds a hint; a hint needs its spot visited up
        // to its count, so a set of hints costs, per spot, the highest count.
        auto lowestVisit = [&](int hint) {
            HintRule best;
            for (const HintRule& r : data.hintTable)
                if (r.hint == hint && (!best.hint || r.visit < best.visit)) best = r;
            return best;
        };
        auto visitsFor = [&](const QList<int>& hints) {
            std::array<int, 7> upTo{};
            for (int n : hints) {
                const HintRule r = lowestVisit(n);
                // A row on a place the map lacks is reported where the case is read.
                if (r.hint && r.spot >= 1 && r.spot < int(upTo.size()))
                    upTo[size_t(r.spot)] = std::max(upTo[size_t(r.spot)], r.visit);
            }
            return std::accumulate(upTo.begin(), upTo.end(), 0);
        };
        auto fail = [&](const QString& path, const QString& what) {
            const auto [file, line] = c.caseValue(index, path);
            report.add(file, line, what);
        };
        QList<int> everything;
        for (int q = 0; q < data.questions.size(); ++q) {
            const CaseQuestion& question = data.questions[q];
            const QString at = QStringLiteral("riddle/questions/%1/").arg(q);
            for (int n : question.related)
                if (lowestVisit(n).hint != n)
                    fail(at + QStringLiteral("related"), QStringLiteral("question %1: related hint %2 is never found").arg(q + 1).arg(n));
            if (question.proof.isEmpty()) fail(at + QStringLiteral("q"), QStringLiteral("question %1 names no proof").arg(q + 1));
            for (int n : question.proof)
                if (lowestVisit(n).hint != n)
                    fail(at + QStringLiteral("proof"), QStringLiteral("question %1: proof hint %2 is never found").arg(q + 1).arg(n));
            const int visits = visitsFor(question.proof);
            if (visits > kWeeksAQuestion * kWeek)
                fail(at + QStringLiteral("proof"),
                     QStringLiteral("question %1: its proof needs %2 visits (at most %3)").arg(q + 1).arg(visits).arg(kWeeksAQuestion * kWeek));
            everything += question.proof;
        }
        const int visits = visitsFor(everything);
        if (visits > kWeeksARiddle * kWeek)
            fail(QStringLiteral("riddle"),
                 QStringLiteral("the whole riddle needs %1 visits (at most %2)").arg(visits).arg(kWeeksARiddle * kWeek));
    }
}
