#pragma once
// Which steps of which story scripts the player has already seen, in this
// game or any earlier one. Skipping passes only these.
#include <QHash>
#include <QSet>
#include <QString>

class UserSettings;

class ReadSteps {
public:
    explicit ReadSteps(UserSettings& store);
    bool contains(const QString& script, int step) const;
    // Records a step as seen; stores the script's set when it grew.
    void add(const QString& script, int step);

    // "1,3-7,101" and back; malformed parts are left out.
    static QString encode(const QSet<int>& steps);
    static QSet<int> decode(const QString& text);

private:
    UserSettings& store_;
    QHash<QString, QSet<int>> read_;
};
