#include "UserSettings.h"

#include "platform/Files.h"

#include <QDir>
#include <QFileInfo>

namespace {

// A settings file is a few kilobytes; anything far larger is not ours.
constexpr qint64 kMaxFileBytes = 1 << 20;

bool plainKeyChar(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_' ||
           u == u'-' || u == u'.';
}

// Keys and section names in the file: %XX and %UXXXX for anything else, as
// Qt's own INI files have them.
QString escapeKey(const QString& key) {
    QString out;
    for (QChar c : key) {
        if (plainKeyChar(c)) out += c;
        else if (c.unicode() < 0x100) out += QStringLiteral("%%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        else out += QStringLiteral("%U%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
    }
    return out;
}

bool unescapeKey(QStringView text, QString* key) {
    key->clear();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'%') {
            *key += text[i];
            continue;
        }
        const bool wide = i + 1 < text.size() && text[i + 1] == u'U';
        const qsizetype digits = wide ? 4 : 2;
        const qsizetype start = i + (wide ? 2 : 1);
        bool ok = false;
        const uint code = start + digits <= text.size() ? text.mid(start, digits).toUInt(&ok, 16) : 0;
        if (!ok) return false;
        *key += QChar(char16_t(code));
        i = start + digits - 1;
    }
    return !key->isEmpty();
}

// Values: as they are when plain, else quoted with backslash escapes.
QString quoteValue(const QString& value) {
    bool plain = !value.isEmpty() && !value.startsWith(u' ') && !value.endsWith(u' ');
    for (QChar c : value)
        plain = plain && (plainKeyChar(c) || c == u'/' || c == u'+' || c == u'=' || c == u' ');
    if (plain) return value;
    QString out = QStringLiteral("\"");
    for (QChar c : value) {
        switch (c.unicode()) {
        case u'"': out += QStringLiteral("\\\""); break;
        case u'\\': out += QStringLiteral("\\\\"); break;
        case u'\n': out += QStringLiteral("\\n"); break;
        case u'\r': out += QStringLiteral("\\r"); break;
        case u'\t': out += QStringLiteral("\\t"); break;
        default:
            if (c.unicode() < 0x20) out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            else out += c;
        }
    }
    return out + QLatin1Char('"');
}

bool unquoteValue(QStringView text, QString* value) {
    value->clear();
    text = text.trimmed();
    if (!text.startsWith(u'"')) {
        *value = text.toString();
        return true;
    }
    for (qsizetype i = 1; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"') return text.mid(i + 1).trimmed().isEmpty();
        if (c != u'\\') {
            *value += c;
            continue;
        }
        if (++i >= text.size()) return false;
        switch (text[i].unicode()) {
        case u'n': *value += QLatin1Char('\n'); break;
        case u'r': *value += QLatin1Char('\r'); break;
        case u't': *value += QLatin1Char('\t'); break;
        case u'x': {
            bool ok = false;
            const uint code = i + 2 < text.size() ? text.mid(i + 1, 2).toUInt(&ok, 16) : 0;
            if (!ok) return false;
            *value += QChar(char16_t(code));
            i += 2;
            break;
        }
        default: *value += text[i]; break;
        }
    }
    return false;  // no closing quote
}

QString toText(const QVariant& value) {
    if (value.typeId() == QMetaType::Bool) return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return value.toString();
}

} // namespace

UserSettings::UserSettings(const QString& path) : path_(path) {
    if (path.isEmpty()) return;
    const FileBytes file = ReadWholeFile(path, kMaxFileBytes);
    if (file.status == FileBytes::Status::Missing) return;
    if (file.status != FileBytes::Status::Ok || !parse(file.bytes, &values_)) {
        values_.clear();
        unreadable_ = true;
    }
}

UserSettings::~UserSettings() { sync(); }

QVariant UserSettings::value(const QString& key, const QVariant& fallback) const {
    const auto it = values_.constFind(key);
    return it == values_.cend() ? fallback : QVariant(*it);
}

void UserSettings::setValue(const QString& key, const QVariant& value) {
    // A value the file already holds is not set again: that would rewrite the
    // file at every start, before the first frame.
    const QString text = toText(value);
    const auto it = values_.constFind(key);
    if (it != values_.cend() && *it == text) return;
    values_.insert(key, text);
    dirty_ = true;
}

QStringList UserSettings::childKeys(const QString& group) const {
    QStringList keys;
    const QString prefix = group + QLatin1Char('/');
    for (auto it = values_.lowerBound(prefix); it != values_.cend() && it.key().startsWith(prefix); ++it)
        if (!QStringView(it.key()).mid(prefix.size()).contains(QLatin1Char('/'))) keys.append(it.key().mid(prefix.size()));
    return keys;
}

bool UserSettings::sync() {
    // An unreadable file is the player's to mend: it is never written over.
    if (!dirty_ || path_.isEmpty() || unreadable_) return true;
    // The folder is made at the first write, as the player's config folder may not hold it yet.
    QDir().mkpath(QFileInfo(path_).absolutePath());
    if (!WriteWholeFile(path_, format(values_))) return false;
    dirty_ = false;
    return true;
}

bool UserSettings::parse(const QByteArray& text, QMap<QString, QString>* values) {
    values->clear();
    QString section;
    const QString whole = QString::fromUtf8(text);
    for (QStringView line : QStringView(whole).split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#')) continue;
        if (line.startsWith(u'[')) {
            if (!line.endsWith(u']') || !unescapeKey(line.mid(1, line.size() - 2), &section)) return false;
            if (section == QLatin1String("General")) section.clear();
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        QString key, value;
        if (equals < 1 || !unescapeKey(line.left(equals).trimmed(), &key) || !unquoteValue(line.mid(equals + 1), &value))
            return false;
        values->insert(section.isEmpty() ? key : section + QLatin1Char('/') + key, value);
    }
    return true;
}

QByteArray UserSettings::format(const QMap<QString, QString>& values) {
    // Grouped by the key's first part. A key without one, or whose first or
    // last part would be empty ("/a", "a/"), or whose first part is
    // "General", goes whole under [General], its slashes escaped: each of
    // these read back as another key when split.
    QMap<QString, QStringList> sections;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        qsizetype slash = it.key().indexOf(QLatin1Char('/'));
        if (slash < 1 || slash == it.key().size() - 1 || it.key().left(slash) == QLatin1String("General")) slash = -1;
        const QString section = slash < 0 ? QStringLiteral("General") : it.key().left(slash);
        const QString name = slash < 0 ? it.key() : it.key().mid(slash + 1);
        sections[section].append(escapeKey(name) + QLatin1Char('=') + quoteValue(it.value()));
    }
    QString text;
    for (auto it = sections.cbegin(); it != sections.cend(); ++it) {
        if (!text.isEmpty()) text += QLatin1Char('\n');
        text += QLatin1Char('[') + escapeKey(it.key()) + QStringLiteral("]\n") + it.value().join(QLatin1Char('\n')) +
                QLatin1Char('\n');
    }
    return text.toUtf8();
}
