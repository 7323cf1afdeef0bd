#pragma once
// The content folder of the sources under the content check, as a writer
// runs it with `oxtquandrel --check-content content`.
#include "check/ContentCheck.h"

#include <QtGlobal>

inline const CheckedContent& SourceContent() {
    static const CheckedContent content(QStringLiteral(OXT_SOURCE_DIR "/content"));
    return content;
}

// Lists every problem, then says whether there was none.
inline bool NoProblems(const QList<ContentProblem>& problems) {
    for (const ContentProblem& p : problems) qWarning("%s", qPrintable(p.text()));
    if (!problems.isEmpty()) qWarning("%lld problems", qlonglong(problems.size()));
    return problems.isEmpty();
}
