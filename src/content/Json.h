#pragma once
// Reads a JSON file that must hold one object; a problem is appended to errors.
#include <QJsonObject>
#include <QString>
#include <QStringList>

QJsonObject ReadJsonObject(const QString& path, QStringList* errors);

// Where in a JSON file a problem lies, as the loaders write it before their
// message: "case1.json@riddle/questions/2" (keys and array indexes from the
// top, joined by '/'). The content check turns it into a line of the file.
QString JsonPlace(const QString& file, const QString& path);
