// Feeds arbitrary bytes to the slot record reader. A record it accepts must
// survive being written and read again, and being stored into the game state
// and taken back out, without changing a field.
#include "persistence/SlotRecord.h"
#include "shell/GameState.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Raw data, not copied: reads past the input are caught by the sanitizer.
    const QByteArray text = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QString problem;
    const std::optional<SlotRecord> record = SlotRecord::parse(text, &problem);
    if (!record) {
        if (problem.isEmpty()) std::abort();  // a refusal always says why
        return 0;
    }
    const QByteArray written = record->toText();
    if (!written.endsWith("\r\n") || written.count(',') != SlotRecord::kFields - 1) std::abort();
    const std::optional<SlotRecord> again = SlotRecord::parse(written);
    if (!again || again->field != record->field) std::abort();
    GameState state;
    record->toState(state);
    if (SlotRecord::fromState(state).field != record->field) std::abort();
    return 0;
}
