#include "Fonts.h"

#include <QFont>
#include <QGuiApplication>
#include <QStringList>

void InstallFontSubstitutes() {
    const QStringList gothic{QStringLiteral("IPAexGothic"), QStringLiteral("Noto Sans CJK JP")};
    const QStringList mincho{QStringLiteral("IPAexMincho"), QStringLiteral("Noto Serif CJK JP"),
                             QStringLiteral("IPAexGothic")};
    QFont::insertSubstitutions(QStringLiteral("VoskLchrFont15x"), gothic);
    QFont::insertSubstitutions(QStringLiteral("VoskLchrF11"), gothic);
    QFont::insertSubstitutions(QStringLiteral("VoskLchr9"), mincho);
    // Labels without a face of their own use the interface font; make it a
    // Japanese one, so that kana and kanji do not come from different fonts.
    QFont ui = QGuiApplication::font();
    ui.setFamilies(gothic);
    QGuiApplication::setFont(ui);
}
