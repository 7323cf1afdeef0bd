#include "ReadSteps.h"

#include "UserSettings.h"

#include <QStringList>
#include <algorithm>
#include <vector>

namespace {
const QString kGroup = QStringLiteral("read");
}

ReadSteps::ReadSteps(UserSettings& store) : store_(store) {
    for (const QString& script : store_.childKeys(kGroup))
        read_.insert(script, decode(store_.value(kGroup + QLatin1Char('/') + script).toString()));
}

bool ReadSteps::contains(const QString& script, int step) const {
    auto it = read_.constFind(script);
    return it != read_.cend() && it->contains(step);
}

void ReadSteps::add(const QString& script, int step) {
    QSet<int>& steps = read_[script];
    if (steps.contains(step)) return;
    steps.insert(step);
    store_.setValue(kGroup + QLatin1Char('/') + script, encode(steps));
}

QString ReadSteps::encode(const QSet<int>& steps) {
    std::vector<int> sorted(steps.begin(), steps.end());
    std::sort(sorted.begin(), sorted.end());
    QStringList parts;
    for (size_t i = 0; i < sorted.size();) {
        size_t j = i;
        while (j + 1 < sorted.size() && sorted[j + 1] == sorted[j] + 1) ++j;
        parts.append(j == i ? QString::number(sorted[i])
                            : QStringLiteral("%1-%2").arg(sorted[i]).arg(sorted[j]));
        i = j + 1;
    }
    return parts.join(QLatin1Char(','));
}

QSet<int> ReadSteps::decode(const QString& text) {
    QSet<int> steps;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList ends = part.trimmed().split(QLatin1Char('-'));
        bool okFirst = false, okLast = false;
        const int first = ends.first().toInt(&okFirst);
        const int last = ends.last().toInt(&okLast);
        // Steps are 16-bit numbers; anything else is not ours.
        if (ends.size() > 2 || !okFirst || !okLast || first > last || first < -32768 || last > 32767) continue;
        for (int n = first; n <= last; ++n) steps.insert(n);
    }
    return steps;
}
