#pragma once
// The numbered blanks of a riddle body: "{n}" stands for the answer text of
// question n.
#include <QList>
#include <QStringView>

struct RiddleBlank {
    qsizetype start = 0;   // at the '{'
    qsizetype length = 0;  // up to and with the '}'
    int number = 0;        // n; 0 when it does not fit an int
};

// Every "{digits}" of `body`, left to right. Only ASCII digits count; "{}",
// "{x}" and a '{' that is never closed are text.
QList<RiddleBlank> FindRiddleBlanks(QStringView body);
