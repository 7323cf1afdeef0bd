/*
 * Builds an empty case book; the folder and the error list are not read.
 */
#include "CaseBook.h"

CaseBook CaseBook::load(const QString&, QStringList*) { return {}; }
