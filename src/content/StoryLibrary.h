#pragma once
// Story scripts as data: each maps step numbers to a list of actions.
#include <QHash>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

struct Action {
    enum class Op {
        Line, Clear, Main, Right, Left, LayoutW, LayoutFS, HideFrame,
        CardTitle, CardBlank, CardBlack, HideCard, Music, MusicStop, Unlock,
        Skip, Jump, Route, ToMap, Episode, EndPanel, ToSlides, Stay,
    };
    Op op;
    int n = 0;       // track, gallery entry, skip distance, jump target, next case
    QString text;    // line text or picture id
    int line = 0;    // where it is written in its file, for messages
};

struct Step {
    int number = 0;
    std::vector<Action> actions;
    int line = 0;    // where the step closes in its file, for messages
    QString script;  // the script whose file writes it (a base's steps keep the base's name)
    // True when one of the actions sets the step counter itself.
    bool changesStep() const;
};

struct Script {
    QString name;
    std::map<int, Step> steps;
    const Step* step(int number) const {
        auto it = steps.find(number);
        return it == steps.end() ? nullptr : &it->second;
    }
};

class StoryLibrary {
public:
    static StoryLibrary load(const QString& folder, QStringList* errors);
    // Parses one script; base scripts are looked up by name through `base`.
    static Script parse(const QString& name, const QString& text, const StoryLibrary* base, QStringList* errors);
    // The base script a file's text names: NAME of the first "!base NAME" that
    // starts a line, or empty. The blanks between the two may run over line
    // breaks; NAME ends at the next blank.
    static QString baseOf(const QString& text);

    const Script* script(const QString& name) const {
        auto it = scripts_.find(name);
        return it == scripts_.end() ? nullptr : &it.value();
    }
    const QHash<QString, Script>& all() const { return scripts_; }

private:
    QHash<QString, Script> scripts_;
};
