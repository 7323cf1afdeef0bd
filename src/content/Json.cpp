/*
 * Reads one JSON object from a file and reports any failure as a message in errors, returning an
 * empty object.
 */
#include "Json.h"

#include <QFile>
#include <QJsonDocument>

QJsonObject ReadJsonObject(const QString& path, QStringList* errors) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        errors->append(path + QStringLiteral(": cannot be read"));
        return {};
    }
    const QByteArray text = file.readAll();
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError) {
        // The line of the slip, counted as an editor does.
        const int line = int(text.left(error.offset).count('\n')) + 1;
        errors->append(QStringLiteral("%1:%2: %3").arg(path).arg(line).arg(error.errorString()));
        return {};
    }
    if (!doc.isObject()) {
        errors->append(path + QStringLiteral(": not an object"));
        return {};
    }
    return doc.object();
}

QString JsonPlace(const QString& file, const QString& path) { return file + QLatin1Char('@') + path; }
