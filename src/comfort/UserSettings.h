#pragma once
// The player's own settings: window size, full screen, volume and the story
// lines already read. They live in a file of the user's (never in the program
// folder beside conf.asf); without a file they last as long as the program.
#include <QMap>
#include <QString>
#include <QVariant>
#include <memory>

class QSettings;

class UserSettings {
public:
    // path: an INI file; empty keeps everything in memory.
    explicit UserSettings(const QString& path);
    ~UserSettings();
    QVariant value(const QString& key, const QVariant& fallback = {}) const;
    void setValue(const QString& key, const QVariant& value);
    // Keys directly below a group ("read" gives the script names).
    QStringList childKeys(const QString& group) const;
    // Writes pending changes; false when the file cannot be written.
    bool sync();
    QString path() const { return path_; }
    // Set when the file could not be read: the settings then live in memory
    // and the file is left exactly as it was.
    bool unreadable() const { return unreadable_; }

private:
    QString path_;
    std::unique_ptr<QSettings> file_;
    QMap<QString, QVariant> memory_;
    bool unreadable_ = false;
};
