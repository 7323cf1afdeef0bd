#pragma once
// A scene snapshot: the slot record plus what the screen showed, so that a
// quick load or a resumed game puts the screen back exactly as it was.
// UTF-8 text, one field per line in this order, each ended by CR LF:
//
//   oxtquandrel-scene 1|2                format name and version
//   record <28 integers>                 the slot record (SlotRecord.h), without its CR LF
//   screen story|record|deduction|riddle story: the story window (and a card over
//                                        it) as below; record: the saved screen
//                                        is entered again from the record, as a
//                                        slot load does. Version 2: deduction or
//                                        riddle, the two screens put back as the
//                                        two lines at the end show them
//   script <name>|-                      story script running, for a check on load
//   step <n>                             gSTEP, -32768..32767
//   endstep <n>                          gENDSTEP, 0..99
//   music <track> on|off                 gBGMNO 0..255, and whether it was playing
//   plan <5 spots>                       the places chosen on the map for Monday
//                                        to Friday so far, 1..6, then 0 for the
//                                        days still open
//   window|main|right|left|frame <shown 0|1> <x> <y> <w> <h> <picture>|-
//                                        the story panel and its four pictures:
//                                        shown, place, and the picture's file
//                                        below the program folder
//                                        ("data/0012.asf", "parts/window.asf")
//   line <shown 0|1> <x> <y> <w> <h> <caption>   the message line
//   card <shown 0|1> <caption>           the card over the story window
//
// Version 2 only, and only with screen deduction or riddle:
//
//   deduction none|briefing|hints <talking 0|1> <topic> <line> <caption>
//                                        the notebook page open, the talk's
//                                        gTALKING, gTALKTOPIC and gTALKLINE
//                                        (0..255; a talk under way has shown a
//                                        line, 1 or more, else 0) and the message
//   riddle <question> <10 answers>       gQUESTION (1..11 with screen riddle, 0
//                                        with screen deduction) and gANSWERNO of
//                                        questions 1..10: the answer chosen, 1..4,
//                                        for every question before the current
//                                        one, 0 for the others
//
// The writer uses version 1 unless the screen needs version 2.
// Captions are percent-encoded UTF-8. Places lie within -4000..4000. Anything
// else, a line too many or too few, or a file longer than kMaxBytes is refused
// with the reason; nothing is read from a refused file.
#include "SlotRecord.h"

#include <QByteArray>
#include <QRect>
#include <QString>
#include <array>
#include <optional>

struct SceneSnapshot {
    static constexpr int kVersion = 2;  // the newest; version 1 is still read and written
    static constexpr qint64 kMaxBytes = 16384;

    struct Control {
        bool shown = false;
        QRect place;
        QString picture;  // below the program folder; empty: none
    };
    enum { Window, Main, Right, Left, Frame, Controls };

    enum class Screen { Record, Story, Deduction, Riddle };
    enum class Page { None, Briefing, Hints };

    SlotRecord record = SlotRecord::empty();
    Screen screen = Screen::Record;
    QString script;
    qint16 step = 0;
    int endStep = 0;
    int track = 0;
    bool musicOn = false;
    std::array<int, 5> plan{};  // spots of Monday..Friday, 0 while open
    std::array<Control, Controls> controls{};
    Control line;  // its picture is unused
    QString caption;
    bool card = false;
    QString cardCaption;
    // The deduction screen.
    Page page = Page::None;
    bool talking = false;
    int talkTopic = 0;
    int talkLine = 0;
    QString message;
    // The riddle.
    int question = 0;
    std::array<int, 10> answers{};  // questions 1..10

    QByteArray toText() const;
    static std::optional<SceneSnapshot> parse(const QByteArray& text, QString* problem = nullptr);
};

// The quick save and the game kept at the last close, beside the slots.
QString QuickSaveFileIn(const QString& folder);
QString ResumeFileIn(const QString& folder);
