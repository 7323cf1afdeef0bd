#pragma once
// The content of every case, read from content/cases.
#include <QString>
#include <QStringList>

class CaseBook {
public:
    static CaseBook load(const QString& folder, QStringList* errors);
};
