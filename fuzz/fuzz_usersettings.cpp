// Feeds arbitrary bytes to the reader of the player's settings file. A file
// it accepts must read back to the same settings once the game has written
// it, and writing those again must give the same text.
#include "comfort/UserSettings.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray text = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QMap<QString, QString> values;
    if (!UserSettings::parse(text, &values)) return 0;
    const QByteArray written = UserSettings::format(values);
    QMap<QString, QString> again;
    if (!UserSettings::parse(written, &again) || again != values) std::abort();
    if (UserSettings::format(again) != written) std::abort();
    return 0;
}
