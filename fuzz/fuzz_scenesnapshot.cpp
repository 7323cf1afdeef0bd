// Feeds arbitrary bytes to the scene snapshot reader (quick save and the game
// kept at a close). A snapshot it accepts must survive being written and read
// again without changing (numbers may have been written with leading zeros,
// as the slot record allows), and every refusal must say why.
#include "persistence/SceneSnapshot.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray text = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QString problem;
    const std::optional<SceneSnapshot> scene = SceneSnapshot::parse(text, &problem);
    if (!scene) {
        if (problem.isEmpty()) std::abort();
        return 0;
    }
    const QByteArray written = scene->toText();
    if (written.size() > text.size()) std::abort();  // never longer than what was read
    const std::optional<SceneSnapshot> again = SceneSnapshot::parse(written);
    if (!again || again->toText() != written) std::abort();
    return 0;
}
