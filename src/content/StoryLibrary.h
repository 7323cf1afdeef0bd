#pragma once
// Story scripts as data: each maps step numbers to a list of actions.
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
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
    using Scripts = std::map<QString, Script>;

    // Reads and checks every script of the folder.
    static StoryLibrary load(const QString& folder, QStringList* errors);
    // Lists the scripts of the folder; each is read when it is first asked
    // for, so that start-up and memory do not grow with the story. Problems
    // found then go to onReadErrors.
    static StoryLibrary open(const QString& folder, QStringList* errors);
    // Parses one script; base scripts are looked up by name through `base`.
    static Script parse(const QString& name, const QString& text, const StoryLibrary* base, QStringList* errors);
    // The base script a file's text names: NAME of the first "!base NAME" that
    // starts a line, or empty. The blanks between the two may run over line
    // breaks; NAME ends at the next blank.
    static QString baseOf(const QString& text);

    bool contains(const QString& name) const { return scripts_.count(name) || unread_.contains(name); }
    // Pointers stay valid while the library lives.
    const Script* script(const QString& name) const;
    // Every script, all read.
    const Scripts& all() const;
    QStringList names() const;

    std::function<void(const QStringList&)> onReadErrors;

private:
    const Script* read(QString name) const;   // by value: it may be a key of unread_

    QString folder_;
    mutable QHash<QString, QString> unread_;   // script name -> file name
    mutable Scripts scripts_;
    mutable QStringList reading_;               // the base chain being read
};
