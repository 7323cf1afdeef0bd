#pragma once
// Every variable of the running game, under the names the whole program uses.
// "Variant" values of the original design are plain ints here: empty is 0.
// Numbered families (gHINTFLAG1..gHINTFLAG15 and so on) are arrays indexed
// from 1; element 0 is unused.
#include "content/Modes.h"

#include <QString>
#include <QtGlobal>
#include <array>

// The design's numbers, by name. They are the numbers the save slots store,
// so the names stand for plain values of the state's own types. The modes
// (Mode::Story and the others) are named in content/Modes.h.
namespace ClickLock {   // gCLICKLOCK
enum : int {
    Open = 1,   // story clicks run
    Shut = 2,   // a card is coming up: story clicks are ignored
};
}
namespace CaseIndex {   // gCASE beyond the cases and story episodes 0..10
enum : int {
    FirstRoyal = 7,     // cases 7 to 9: a wrong verdict ends the story
    LastRoyal = 9,
    FirstEnding = 11,   // the ending scripts 11 to 13
    LastEnding = 13,
    WrongEnding = 13,   // the ending after a wrong verdict in cases 7 to 9
    SlidesA = 14,       // the slideshows: 14 after the endings 12 and 13,
    SlidesB = 15,       // 15 after the ending 11
    EmptySlot = 20,     // what an empty save slot holds
};
}

// The most the counters that the save slots keep may hold (SlotRecord.h
// reads no more): play counts up to them and stops there, so that nothing
// wraps round and a game saved at a limit reads back.
namespace CountLimit {
constexpr int Byte = 255;     // gHINTCOUNT
constexpr int Short = 32767;  // gVISIT, gPLANVISIT, gWEEKNO, gEPISODE
}

// Adds one to a counter, never past its limit.
template <typename T>
void CountUp(T& counter, int limit) {
    if (counter < limit) counter = static_cast<T>(counter + 1);
}

struct GameState {
    // Status
    int gWEEKNO = 0;        // weeks since January of year 1; 12 in a new game
    int gWEEK = 0;          // week of month 0..3, derived
    int gMONTH = 0;         // month 0..11, derived
    int gYEAR = 0;          // year, 0-based, derived
    int gOMAKEPOS = 0;      // gallery position 1..47
    quint8 gBGMNO = 0;      // current music track (1..9, 25)
    quint8 gBGMSTATE = 0;   // 2 = music switched off
    QString gAPPPATH;       // program folder
    int gCASE = 0;          // case and episode index; 20 marks an empty slot
    int gEPISODE = 0;       // episode ordinal; the title card shows it plus one
    int gCASEKEEP = 0;
    int gEPISODEKEEP = 0;
    int gROUTE = 0;         // 1 after certain wrong verdicts
    qint16 gMODE = 0;       // 1 story, 2 map, 3 deduction, 5/6 epilogue right/wrong
    qint16 gSTEP = 0;       // step of the running story script
    QString gTITLETEXT;
    int gCLICKLOCK = 0;     // 2 = story clicks ignored
    int gENDSTEP = 0;       // next ending slide
    quint8 gDAYNO = 0;      // weekday being planned, 6 = plan complete
    quint8 gSPOTNO = 0;     // spot last clicked on the map
    std::array<int, 6> gDAYSPOT{};       // 1..5
    std::array<int, 6> gFRAMECOUNT{};    // 1..5
    qint16 gRESULTSHOWN = 0;
    quint8 gTALKLINE = 0;
    quint8 gTALKTOPIC = 0;
    int gTALKING = 0;
    quint8 gQUESTION = 0;
    std::array<QString, 11> gANSWERTEXT; // 1..10
    std::array<quint8, 11> gANSWERNO{};  // 1..10
    int gCLICKEDANSWER = 0;

    // Routines
    QString gPICNAME;

    // Hints
    quint8 gHINTCOUNT = 0;
    quint8 gHINTCOUNTPREV = 0;
    std::array<quint8, 16> gHINTFLAG{};  // 1..15
    std::array<QString, 16> gHINTTEXT;   // 1..15
    std::array<qint16, 8> gVISIT{};      // 1..7
    std::array<qint16, 7> gPLANVISIT{};  // 1..6
    std::array<QString, 6> gHINTHIT;     // 1..5, "yes" or "no"
};

// Clears the case's hints and visits before its first week, and before a slot
// is loaded.
inline void ClearCaseState(GameState& s) {
    s.gHINTCOUNT = 0;
    s.gHINTFLAG.fill(0);
    for (QString& t : s.gHINTTEXT) t.clear();
    s.gVISIT.fill(0);
}

// The values a new window and every return to the title start from. Hints and
// visits are left as they are.
inline void SetStartState(GameState& s) {
    s.gENDSTEP = 0;
    s.gWEEKNO = 12;
    s.gCASE = 0;
    s.gEPISODE = 0;
    s.gROUTE = 0;
    s.gMODE = Mode::Story;
    s.gSTEP = 0;
    s.gCLICKLOCK = ClickLock::Open;
}
