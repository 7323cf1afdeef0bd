#pragma once
// The slot record: one line of 28 comma-separated integers ended by CR LF.
//  1      gHINTCOUNT                 byte
//  2..16  gHINTFLAG1..gHINTFLAG15    byte
// 17..23  gVISIT1..gVISIT7           16-bit
// 24      gWEEKNO, 25 gCASE, 26 gEPISODE (whole numbers, read within 16 bits;
//         the week number is never negative)
// 27      gMODE                      16-bit
// 28      gROUTE                     (whole number, read within 16 bits)
// The whole numbers never come near 16 bits in play (a week number of 32767
// is some 680 years of the game's calendar); a file holding more is refused,
// and the counters stop at their limits (CountLimit in shell/GameState.h),
// so that no counter read from disk can overflow when the game adds to it.
#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

struct GameState;

struct SlotRecord {
    static constexpr int kFields = 28;
    static constexpr int kEmptyCase = 20;
    std::array<qint64, kFields + 1> field{};  // 1-based

    static SlotRecord empty();
    static SlotRecord fromState(const GameState& s);
    void toState(GameState& s) const;
    bool isEmptySlot() const { return field[25] == kEmptyCase; }

    QByteArray toText() const;
    // Refuses anything that is not exactly 28 integers, each within its field's range.
    static std::optional<SlotRecord> parse(const QByteArray& text, QString* problem = nullptr);
};

struct SlotFile {
    enum class Status { Ok, Missing, Unreadable };
    Status status = Status::Missing;
    SlotRecord record = SlotRecord::empty();  // the empty record unless Ok
    QString problem;
};

// The file of slot n (1 to 3) in folder: dat<n>.asf.
QString SlotFileIn(const QString& folder, int n);

// A missing file reads as the empty record; a malformed one is Unreadable.
SlotFile ReadSlotFile(const QString& path);
