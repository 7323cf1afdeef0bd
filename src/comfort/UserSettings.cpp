#include "UserSettings.h"

#include <QSettings>

UserSettings::UserSettings(const QString& path) : path_(path) {
    if (path.isEmpty()) return;
    file_ = std::make_unique<QSettings>(path, QSettings::IniFormat);
    if (file_->status() != QSettings::NoError) {
        file_.reset();
        unreadable_ = true;
    }
}

UserSettings::~UserSettings() { sync(); }

QVariant UserSettings::value(const QString& key, const QVariant& fallback) const {
    if (file_) return file_->value(key, fallback);
    return memory_.value(key, fallback);
}

void UserSettings::setValue(const QString& key, const QVariant& value) {
    if (file_) file_->setValue(key, value);
    else memory_.insert(key, value);
}

QStringList UserSettings::childKeys(const QString& group) const {
    if (file_) {
        file_->beginGroup(group);
        const QStringList keys = file_->childKeys();
        file_->endGroup();
        return keys;
    }
    QStringList keys;
    const QString prefix = group + QLatin1Char('/');
    for (auto it = memory_.cbegin(); it != memory_.cend(); ++it)
        if (it.key().startsWith(prefix) && !it.key().mid(prefix.size()).contains(QLatin1Char('/')))
            keys.append(it.key().mid(prefix.size()));
    return keys;
}

bool UserSettings::sync() {
    if (!file_) return true;
    file_->sync();
    return file_->status() == QSettings::NoError;
}
