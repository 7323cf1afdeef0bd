#pragma once
// Reads a JSON file that must hold one object; a problem is appended to errors.
#include <QJsonObject>
#include <QString>
#include <QStringList>

QJsonObject ReadJsonObject(const QString& path, QStringList* errors);
