#pragma once
// Which steps of which story scripts the player has already seen, in this
// game or any earlier one. Skipping passes only these. Each script's steps
// are kept as sorted, merged ranges, so the record stays as small as the
// story and is read in one pass.
#include <QHash>
#include <QList>
#include <QString>
#include <utility>

class UserSettings;

class ReadSteps {
public:
    using Ranges = QList<std::pair<int, int>>;  // first and last step, sorted, apart

    explicit ReadSteps(UserSettings& store);
    bool contains(const QString& script, int step) const;
    // Records a step as seen; stores the script's ranges when they grew.
    void add(const QString& script, int step);

    // "1,3-7,101" and back; malformed parts are left out, overlapping and
    // touching ranges merged, and no more than kMaxRanges kept.
    static QString encode(const Ranges& ranges);
    static Ranges decode(const QString& text);
    static constexpr int kMaxRanges = 4096;

private:
    UserSettings& store_;
    QHash<QString, Ranges> read_;
};
