#pragma once
// The game modes that gMODE holds, by name. They are the numbers the save
// slots store, and the content knows them too: which script a case plays
// depends on the mode.
#include <QtGlobal>

namespace Mode {   // gMODE
enum : qint16 {
    Story = 1,          // a prologue, a story-only episode or an ending script
    Map = 2,            // the investigation map; in an ending: the slides come next
    Deduction = 3,      // the week confirmed: results, deduction screen, riddle
    EpilogueRight = 5,  // after a fully correct verdict
    EpilogueWrong = 6,  // after a wrong verdict
};
}
