/*
 * Gives the game window's controls a design name and a translated accessible name and role, and
 * keeps their spoken names in step with what the screens show. A local lambda gathers one Control
 * record per widget, from the window and from each screen's panel, and a single pass then applies
 * them all. After that, four reading lines get the paragraph role and announce each non-blank
 * caption. The riddle answers and the title entries take their accessible name from their current
 * caption. It dereferences every screen, so it runs only once they exist.
 */
#include "ControlNames.h"

#include "deduction/Deduction.h"
#include "deduction/Riddle.h"
#include "ending/Gallery.h"
#include "investigation/Map.h"
#include "platform/Accessible.h"
#include "platform/Widgets.h"
#include "scenario/StoryScreen.h"
#include "scenario/TitleCard.h"
#include "shell/FrmMain.h"
#include "title/OpeningMenu.h"

namespace {

using Role = QAccessible::Role;

struct Control {
    QWidget* widget;
    QString name;      // the design name; arrays add their index in brackets
    QString accessible;
    Role role;         // NoRole keeps the one Qt gives the widget's class
};

} // namespace

void NameControls(FrmMain& f) {
    std::vector<Control> all;
    // Looks up the text under "access." plus the design name and fills its placeholder when an
    // argument is given. It then builds the recorded name; an index of -1 leaves the design name
    // bare.
    auto add = [&](QWidget* w, const char* name, Role role = QAccessible::NoRole, int index = -1,
                   const QString& arg = QString()) {
        QString text = f.text(QByteArray("access.").append(name).constData());
        if (!arg.isEmpty()) text = text.arg(arg);
        // For example, lblANS with index 2 is recorded as lblANS(2).
        const QString full = index < 0 ? QString::fromLatin1(name) : QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
        all.push_back({w, full, text, role});
    };
    const Role pane = QAccessible::Pane, picture = QAccessible::Graphic, button = QAccessible::Button;

    add(f.picOMAKE, "picOMAKE", pane);
    add(f.picOP, "picOP", pane);
    add(f.picTITLE, "picTITLE", pane);
    add(f.picSUIRI, "picSUIRI", pane);
    add(f.picEND, "picEND", pane);
    add(f.picRIDDLE, "picRIDDLE", pane);
    add(f.winOPEN, "winOPEN", pane);
    add(f.picTYOUSA, "picTYOUSA", pane);
    for (int i = 0; i < 2; ++i) {
        const size_t k = static_cast<size_t>(i);
        add(f.lblMAIN[k], "lblMAIN", QAccessible::NoRole, i);
        add(f.imgMSSG[k], "imgMSSG", button, i);
        add(f.imgMAIN[k], "imgMAIN", picture, i);
        add(f.imgLEFT[k], "imgLEFT", picture, i);
        add(f.imgRIGHT[k], "imgRIGHT", picture, i);
    }
    add(f.router.find<StoryScreen>()->ClickMAP, "ClickMAP", button);
    add(CardOf(f).lblTITLE, "lblTITLE");

    const DeductionScreen& d = DeductionOf(f);
    add(d.comABOUT, "comABOUT", button);
    add(d.comHINT, "comHINT", button);
    add(d.comNEXT, "comNEXT", button);
    add(d.comSUIRI, "comSUIRI", button);
    add(d.comTALK, "comTALK", button);
    add(d.Click_Suiri, "Click_Suiri", button);
    add(d.lblHINTA, "lblHINTA");
    add(d.lblHINT, "lblHINT");
    for (int k = 1; k <= 5; ++k) {
        add(d.ani[static_cast<size_t>(k)], "ani", pane, k);
        add(d.aniStrip[static_cast<size_t>(k)], "aniStrip", picture, k);
    }

    const RiddleScreen& r = RiddleOf(f);
    add(r.lblDAIMEI, "lblDAIMEI");
    add(r.lblHONBUN, "lblHONBUN");
    add(r.lblSITUMON, "lblSITUMON");
    // Answers are indexed from 0 but read out from 1, so lblANS(0) gets its text with 1 filled in.
    for (int i = 0; i < 4; ++i) add(r.lblANS[static_cast<size_t>(i)], "lblANS", button, i, QString::number(i + 1));
    add(r.lblBASE, "lblBASE");
    add(r.lblKANREN, "lblKANREN");
    add(r.Label2, "Label2");

    const TitleScreen& title = TitleOf(f);
    add(title.lblTTL01, "lblTTL01");
    add(title.comLOAD, "comLOAD", button);
    add(title.comLOAD2, "comLOAD2", button);
    add(title.comLOAD3, "comLOAD3", button);
    add(title.comSTART, "comSTART", button);
    add(title.comOMAKE, "comOMAKE", button);
    add(title.comSYOKIKA, "comSYOKIKA", button);
    add(title.imgTTLcover, "imgTTLcover", picture);

    const MapScreen& map = MapOf(f);
    // Each map spot is read out with the trimmed text under map.spot1 to map.spot6, matching
    // indices 0 to 5.
    for (int i = 0; i < 6; ++i)
        add(map.imgSPOT[static_cast<size_t>(i)], "imgSPOT", button, i,
            f.text(QStringLiteral("map.spot%1").arg(i + 1).toLatin1().constData()).trimmed());
    add(map.lbl01, "lbl01");
    add(map.lblMON, "lblMON");
    add(map.lblTUS, "lblTUS");
    add(map.lblWED, "lblWED");
    add(map.lblTHR, "lblTHR");
    add(map.lblFRI, "lblFRI");
    add(map.lbl02, "lbl02");
    add(map.lbl03, "lbl03");
    add(map.picKAKUNIN, "picKAKUNIN", pane);
    add(map.Image1, "Image1", picture);
    add(map.comKAKUNINYES, "comKAKUNINYES", button);
    add(map.comKAKUNINNO, "comKAKUNINNO", button);

    add(GalleryOf(f).lblOMAKE, "lblOMAKE");

    for (const Control& c : all) {
        // An objectName that is already set is kept, so only unnamed widgets receive the design
        // name.
        if (c.widget->objectName().isEmpty()) c.widget->setObjectName(c.name);
        if (c.role != QAccessible::NoRole) SetAccessibleRole(c.widget, c.role);
        c.widget->setAccessibleName(c.accessible);
    }

    // What the player reads next is read out as it appears. These are
    // paragraphs to assistive technology: screen readers pass over the name
    // changes of plain labels, which some desktops change all the time.
    for (GameLabel* line : {f.lblMAIN[0], f.lblMAIN[1], d.lblHINT, r.lblSITUMON}) {
        SetAccessibleRole(line, QAccessible::Paragraph);
        // The label is the connection's context, so the announcement ends when the label is
        // destroyed.
        QObject::connect(line, &GameLabel::captionChanged, line, [line](const QString& caption) {
            // Captions that are empty or only whitespace are not read out.
            if (!caption.trimmed().isEmpty()) Announce(line, GameLabel::displayText(caption));
        });
    }
    // Entries the selection moves over are named by what they show (a slot's
    // summary, an answer's text); without a caption, by what they are.
    std::vector<GameLabel*> entries(std::begin(r.lblANS), std::end(r.lblANS));
    for (GameLabel* e : title.entries()) entries.push_back(e);
    for (GameLabel* e : entries) {
        // The name set by the loop above is captured once here and used whenever the caption later
        // shows nothing.
        const QString fallback = e->accessibleName();
        auto name = [e, fallback](const QString& caption) {
            const QString shown = GameLabel::displayText(caption).trimmed();
            e->setAccessibleName(shown.isEmpty() ? fallback : shown);
        };
        // It is applied at once, so the caption shown now counts, not only later changes.
        name(e->caption());
        QObject::connect(e, &GameLabel::captionChanged, e, name);
    }
}
