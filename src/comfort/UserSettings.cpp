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

namespace {

// The file gives numbers and flags back as text.
bool sameAsStored(const QVariant& stored, const QVariant& value) {
    if (stored == value) return true;
    const int type = value.typeId();
    return stored.typeId() == QMetaType::QString &&
           (type == QMetaType::Int || type == QMetaType::Bool) && stored.toString() == value.toString();
}

} // namespace

void UserSettings::setValue(const QString& key, const QVariant& value) {
    // A value the file already holds is not set again: that would rewrite the
    // file at every start, before the first frame.
    if (file_) {
        if (!sameAsStored(file_->value(key), value)) file_->setValue(key, value);
    } else {
        memory_.insert(key, value);
    }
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
