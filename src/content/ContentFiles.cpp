/*
 * Lists a folder's file names and keeps those long enough to hold the prefix and suffix, matched
 * case-insensitively.
 */
#include "ContentFiles.h"

QStringList ContentFiles(const QDir& dir, QStringView prefix, QStringView suffix) {
    QStringList out;
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
        if (name.size() >= prefix.size() + suffix.size() && name.startsWith(prefix, Qt::CaseInsensitive) &&
            name.endsWith(suffix, Qt::CaseInsensitive))
            out.append(name);
    return out;
}
