#include "Json.h"

#include <QFile>
#include <QJsonDocument>

QJsonObject ReadJsonObject(const QString& path, QStringList* errors) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        errors->append(path + QStringLiteral(": cannot be read"));
        return {};
    }
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        errors->append(path + QStringLiteral(": ") +
                       (error.error != QJsonParseError::NoError ? error.errorString() : QStringLiteral("not an object")));
        return {};
    }
    return doc.object();
}
