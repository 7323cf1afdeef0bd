/*
 * Keeps each script's seen steps as sorted, disjoint, non-touching ranges, loaded from the
 * settings' read group at construction. contains answers with a binary search. add either widens
 * or joins neighbouring ranges or inserts a lone one, then writes the script's ranges back as
 * text. decode and encode convert between the ranges and that text, and decode also restores the
 * ordering rules for edited input.
 */
#include "ReadSteps.h"

#include "UserSettings.h"

#include <QStringList>
#include <algorithm>

namespace {

const QString kGroup = QStringLiteral("read");

// The range holding step, or the first one after it.
ReadSteps::Ranges::const_iterator rangeAtOrAfter(const ReadSteps::Ranges& ranges, int step) {
    // Finds the first range whose last step is at or after step. For {1,1},{3,7}, step 5 gives
    // {3,7}, which holds it; step 2 also gives {3,7}, but 3 > 2, so contains returns false.
    return std::lower_bound(ranges.cbegin(), ranges.cend(), step,
                            [](const std::pair<int, int>& r, int s) { return r.second < s; });
}

} // namespace

ReadSteps::ReadSteps(UserSettings& store) : store_(store) {
    for (const QString& script : store_.childKeys(kGroup))
        read_.insert(script, decode(store_.value(kGroup + QLatin1Char('/') + script).toString()));
}

bool ReadSteps::contains(const QString& script, int step) const {
    auto it = read_.constFind(script);
    if (it == read_.cend()) return false;
    const auto r = rangeAtOrAfter(*it, step);
    return r != it->cend() && r->first <= step;
}

void ReadSteps::add(const QString& script, int step) {
    // Returning early keeps a repeated step from touching the ranges or the store.
    if (contains(script, step)) return;
    Ranges& ranges = read_[script];
    const qsizetype at = rangeAtOrAfter(ranges, step) - ranges.cbegin();
    // Since step is not held, it lies in the gap before ranges[at]. For {1,3},{5,9} and step 4,
    // both neighbours touch, so the two ranges become {1,9}.
    const bool joinsBefore = at > 0 && ranges[at - 1].second == step - 1;
    const bool joinsAfter = at < ranges.size() && ranges[at].first == step + 1;
    if (joinsBefore && joinsAfter) {
        ranges[at - 1].second = ranges[at].second;
        ranges.removeAt(at);
    } else if (joinsBefore) {
        ranges[at - 1].second = step;
    } else if (joinsAfter) {
        ranges[at].first = step;
    } else {
        // At the cap a lone new step is not recorded, though steps that extend existing ranges
        // still are.
        if (ranges.size() >= kMaxRanges) return;
        ranges.insert(at, {step, step});
    }
    store_.setValue(kGroup + QLatin1Char('/') + script, encode(ranges));
}

QString ReadSteps::encode(const Ranges& ranges) {
    QStringList parts;
    parts.reserve(ranges.size());
    for (const auto& [first, last] : ranges)
        parts.append(first == last ? QString::number(first) : QStringLiteral("%1-%2").arg(first).arg(last));
    return parts.join(QLatin1Char(','));
}

ReadSteps::Ranges ReadSteps::decode(const QString& text) {
    Ranges ranges;
    for (QStringView part : QStringView(text).split(u',', Qt::SkipEmptyParts)) {
        part = part.trimmed();
        // A leading minus belongs to the first number.
        const qsizetype dash = part.indexOf(u'-', 1);
        const QStringView firstText = dash < 0 ? part : part.left(dash);
        const QStringView lastText = dash < 0 ? part : part.mid(dash + 1);
        bool okFirst = false, okLast = false;
        const int first = firstText.toInt(&okFirst);
        const int last = lastText.toInt(&okLast);
        // Steps are 16-bit numbers; anything else is not ours.
        if (!okFirst || !okLast || first > last || first < -32768 || last > 32767) continue;
        ranges.append({first, last});
    }
    // Written in order, so this is one pass over the text; the sort only
    // works for files mended by hand.
    if (!std::is_sorted(ranges.cbegin(), ranges.cend())) std::sort(ranges.begin(), ranges.end());
    Ranges merged;
    for (const auto& r : std::as_const(ranges)) {
        // Starting at or before last + 1 joins: "3-7,8,5-10" sorts to {3,7},{5,10},{8,8} and
        // merges to {3,10}. Past the cap, later ranges are dropped.
        if (!merged.isEmpty() && r.first <= merged.last().second + 1)
            merged.last().second = std::max(merged.last().second, r.second);
        else if (merged.size() < kMaxRanges)
            merged.append(r);
    }
    return merged;
}
