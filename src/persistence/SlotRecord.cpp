/*
 * Converts the slot record between GameState, its one-line text form and a slot file on disk.
 * fromState and toState copy the 28 fields to and from the game's variables, and toText writes
 * them. parse reads them back, checking each field against rangeOf. ReadSlotFile reads a file
 * through ReadWholeFile and hands its bytes to parse, so a slot either reads as a whole, valid
 * record or is refused with a reason.
 */
#include "SlotRecord.h"

#include "platform/Files.h"

#include "shell/GameState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

namespace {

// An inclusive range of the values one field may hold.
struct Range {
    qint64 low, high;
};

// Ranges by 1-based field: fields 1..16 (the hint count and the hint flags) lie within
// 0..CountLimit::Byte, field 24 within 0..CountLimit::Short, and every other field (17..23 and
// 25..28) within -CountLimit::Short - 1..CountLimit::Short.
Range rangeOf(int field) {
    if (field <= 16) return {0, CountLimit::Byte};
    // The calendar starts at week 0: a week before it has no date.
    if (field == 24) return {0, CountLimit::Short};
    return {-CountLimit::Short - 1, CountLimit::Short};
}

} // namespace

// isEmptySlot tests for kEmptyCase in field 25; fields 1..23 stay 0.
SlotRecord SlotRecord::empty() {
    SlotRecord r;
    r.field[24] = 12;
    r.field[25] = kEmptyCase;
    r.field[26] = 0;
    r.field[27] = 1;
    r.field[28] = 0;
    return r;
}

// Fields 2..16 take gHINTFLAG[1..15] and fields 17..23 take gVISIT[1..7]; index 0 of either array
// is not read here.
SlotRecord SlotRecord::fromState(const GameState& s) {
    SlotRecord r;
    r.field[1] = s.gHINTCOUNT;
    for (int n = 1; n <= 15; ++n) r.field[1 + n] = s.gHINTFLAG[n];
    for (int n = 1; n <= 7; ++n) r.field[16 + n] = s.gVISIT[n];
    r.field[24] = s.gWEEKNO;
    r.field[25] = s.gCASE;
    r.field[26] = s.gEPISODE;
    r.field[27] = s.gMODE;
    r.field[28] = s.gROUTE;
    return r;
}

// The reverse of fromState, field for field, with each value narrowed to the width of its
// variable.
void SlotRecord::toState(GameState& s) const {
    s.gHINTCOUNT = static_cast<quint8>(field[1]);
    for (int n = 1; n <= 15; ++n) s.gHINTFLAG[n] = static_cast<quint8>(field[1 + n]);
    for (int n = 1; n <= 7; ++n) s.gVISIT[n] = static_cast<qint16>(field[16 + n]);
    s.gWEEKNO = static_cast<int>(field[24]);
    s.gCASE = static_cast<int>(field[25]);
    s.gEPISODE = static_cast<int>(field[26]);
    s.gMODE = static_cast<qint16>(field[27]);
    s.gROUTE = static_cast<int>(field[28]);
}

QByteArray SlotRecord::toText() const {
    QByteArray out;
    for (int i = 1; i <= kFields; ++i) {
        if (i > 1) out += ',';
        out += QByteArray::number(field[i]);
    }
    out += "\r\n";
    return out;
}

std::optional<SlotRecord> SlotRecord::parse(const QByteArray& text, QString* problem) {
    auto refuse = [problem](const QString& why) -> std::optional<SlotRecord> {
        if (problem) *problem = why;
        return std::nullopt;
    };
    // Exactly one line ending, CR LF or a bare LF, is dropped; any CR or LF left over, as in a
    // blank second line, refuses the text.
    QByteArray line = text;
    if (line.endsWith("\r\n")) line.chop(2);
    else if (line.endsWith('\n')) line.chop(1);
    if (line.contains('\n') || line.contains('\r')) return refuse(QStringLiteral("more than one line"));
    // An empty text splits into one empty part, so it is refused as 1 field instead of 28.
    const QList<QByteArray> parts = line.split(',');
    if (parts.size() != kFields)
        return refuse(QStringLiteral("%1 fields instead of %2").arg(parts.size()).arg(kFields));
    SlotRecord r;
    for (int i = 1; i <= kFields; ++i) {
        const QByteArray& part = parts[i - 1];
        // A part must be 1 to 12 characters of digits, with an optional leading minus that is not
        // the whole part: "-", "+5" and " 5" are all refused. With at most twelve characters the
        // value stays well within qint64 for toLongLong.
        bool ok = !part.isEmpty() && part.size() <= 12;
        for (int c = 0; ok && c < part.size(); ++c)
            ok = (part[c] >= '0' && part[c] <= '9') || (c == 0 && part[c] == '-' && part.size() > 1);
        const qint64 value = ok ? part.toLongLong(&ok) : 0;
        if (!ok) return refuse(QStringLiteral("field %1 is not a number").arg(i));
        const Range range = rangeOf(i);
        if (value < range.low || value > range.high)
            return refuse(QStringLiteral("field %1 is out of range").arg(i));
        // field[0] is never filled and stays 0.
        r.field[i] = value;
    }
    return r;
}

SlotFile ReadSlotFile(const QString& path) {
    SlotFile result;
    // Only a plain file: a folder, a device or a pipe is not a slot (and a
    // pipe could block). A slot is one short line; anything much longer is
    // not a slot.
    const FileBytes file = ReadWholeFile(path, 4096);
    // A missing file returns the default SlotFile: status Missing, the empty record and no problem
    // text.
    if (file.status == FileBytes::Status::Missing) return result;
    if (file.status != FileBytes::Status::Ok) {
        result.status = SlotFile::Status::Unreadable;
        result.problem = QStringLiteral("cannot be opened");
        return result;
    }
    // When parse refuses, it writes its reason straight into result.problem.
    if (auto record = SlotRecord::parse(file.bytes, &result.problem)) {
        result.status = SlotFile::Status::Ok;
        result.record = *record;
    } else {
        result.status = SlotFile::Status::Unreadable;
    }
    return result;
}

// n is not checked; a name is formed for any number.
QString SlotFileIn(const QString& folder, int n) {
    return QDir(folder).filePath(QStringLiteral("dat%1.asf").arg(n));
}
