#pragma once
// The content check's rules over the story scripts, and over every text
// against the story bible (content/story/outline.md).
#include <QList>
#include <QString>
#include <QStringList>
#include <map>

class CheckedContent;
class ContentReport;
struct Script;

void CheckStoryFlow(const CheckedContent& c, ContentReport& report);
void CheckPictures(const CheckedContent& c, ContentReport& report);
void CheckGallery(const CheckedContent& c, ContentReport& report);
void CheckCardsHideNoLine(const CheckedContent& c, ContentReport& report);
void CheckSpeakers(const CheckedContent& c, ContentReport& report);
void CheckFirstPersons(const CheckedContent& c, ContentReport& report);
void CheckGlossary(const CheckedContent& c, ContentReport& report);
// Every step that carries a line or a picture is reached on some route from a
// new game (the route walker's routes).
void CheckReached(const CheckedContent& c, ContentReport& report);

// The rows of the Markdown table under "## <heading>", header and rule left out.
QList<QStringList> OutlineTable(const QString& outline, const QString& heading);
// The cast sheet: speaker prefix -> first person ("" where the sheet gives none).
std::map<QString, QString> CastSheet(const QString& outline);
// The glossary: forbidden variant -> the word to use.
std::map<QString, QString> ForbiddenTerms(const QString& outline);
// The first persons a speech uses. Quoted words (『』) are someone else's. A
// pronoun counts only where it stands as a word: followed by a particle or a
// mark, and not glued to the kanji or kana before it (私服, くわしい, 余計).
QStringList FirstPersonsIn(QString speech);
// The steps of a script whose line a card covers as soon as it is set.
QList<int> LinesUnderCards(const Script& script);
