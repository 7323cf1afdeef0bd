/*
 * Finds each "{digits}" blank in a riddle body, with its position, length and number.
 */
#include "RiddleBlanks.h"

namespace {

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

} // namespace

QList<RiddleBlank> FindRiddleBlanks(QStringView body) {
    QList<RiddleBlank> out;
    for (qsizetype open = body.indexOf(QLatin1Char('{')); open >= 0; open = body.indexOf(QLatin1Char('{'), open + 1)) {
        qsizetype close = open + 1;
        while (close < body.size() && isDigit(body[close])) ++close;
        if (close == open + 1 || close == body.size() || body[close] != QLatin1Char('}')) continue;
        out.append({open, close + 1 - open, body.sliced(open + 1, close - open - 1).toInt()});
        // Resumes the search after the '}', so "{12}" yields length 4 and number 12, and its
        // digits are never scanned again.
        open = close;
    }
    return out;
}
