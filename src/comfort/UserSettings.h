#pragma once
// The player's own settings: window geometry, full screen, volume and the
// story lines already read. They live in a file of the user's (never in the
// program folder beside conf.asf); without a file they last as long as the
// program. The file is an INI file that the game reads and writes itself,
// through the same safe writer as the saves.
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

class UserSettings {
public:
    // path: an INI file; empty keeps everything in memory.
    explicit UserSettings(const QString& path);
    ~UserSettings();
    // Values come back as text ("true", "70"); QVariant converts them.
    QVariant value(const QString& key, const QVariant& fallback = {}) const;
    void setValue(const QString& key, const QVariant& value);
    // Keys directly below a group ("read" gives the script names).
    QStringList childKeys(const QString& group) const;
    // Writes pending changes; false when the file cannot be written (the old
    // file is then kept whole and the changes stay pending).
    bool sync();
    QString path() const { return path_; }
    // Set when the file could not be read: the settings then live in memory
    // and the file is left exactly as it was.
    bool unreadable() const { return unreadable_; }

    // The file's text and back; false for text that is not such a file.
    static bool parse(const QByteArray& text, QMap<QString, QString>* values);
    static QByteArray format(const QMap<QString, QString>& values);

private:
    QString path_;
    QMap<QString, QString> values_;
    bool dirty_ = false;
    bool unreadable_ = false;
};
