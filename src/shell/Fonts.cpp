#include "Fonts.h"

#include <QFont>
#include <QStringList>

void InstallFontSubstitutes() {
    const QStringList gothic{QStringLiteral("IPAexGothic"), QStringLiteral("Noto Sans CJK JP")};
    const QStringList mincho{QStringLiteral("IPAexMincho"), QStringLiteral("Noto Serif CJK JP"),
                             QStringLiteral("IPAexGothic")};
    QFont::insertSubstitutions(QStringLiteral("VoskLchrFont15x"), gothic);
    QFont::insertSubstitutions(QStringLiteral("VoskLchrF11"), gothic);
    QFont::insertSubstitutions(QStringLiteral("VoskLchr9"), mincho);
}
