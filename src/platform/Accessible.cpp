#include "Accessible.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace {

const char* const kRole = "accessibleRole";

QAccessibleInterface* RoleFactory(const QString&, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    const QVariant role = object->property(kRole);
    if (!role.isValid()) return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Role(role.toInt()));
}

// The window's notification: an empty pixel in its corner that is shown anew
// with each text told away from the focus. It keeps the window's listener too.
class Announcer final : public QWidget {
public:
    explicit Announcer(QWidget* window) : QWidget(window) {
        setObjectName(QStringLiteral("announcer"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 1, 1);
        SetAccessibleRole(this, QAccessible::Notification);
        hide();
    }
    void tell(const QString& text) {
        hide();
        setAccessibleName(text);
        show();
    }
    std::function<void(const QString&)> listener;
};

Announcer* AnnouncerOf(QWidget* window, bool make) {
    if (!window) return nullptr;
    auto* found = dynamic_cast<Announcer*>(
        window->findChild<QWidget*>(QStringLiteral("announcer"), Qt::FindDirectChildrenOnly));
    if (!found && make) found = new Announcer(window);
    return found;
}

} // namespace

void SetAccessibleRole(QWidget* w, QAccessible::Role role) {
    static const bool installed = [] {
        QAccessible::installFactory(RoleFactory);
        return true;
    }();
    Q_UNUSED(installed);
    w->setProperty(kRole, int(role));
    // An interface Qt made before (a label's, as its text was set) is made again.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(w); made && made->role() != role)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void Announce(QWidget* w, const QString& text) {
    QWidget* window = w->window();
    // Named first, so that a reader speaks the new text once: as the name of
    // the control that takes the focus, or as the focused control's new name.
    w->setAccessibleName(text);
    // A control that takes the focus is spoken with its new name. Once it
    // holds the focus, its later texts go out in the notification as well:
    // Qt's bridge sends a name change without the new name, and Orca takes
    // such a change for no change at all.
    if (w->isVisible() && window->focusWidget() != w) w->setFocus(Qt::OtherFocusReason);
    else AnnouncerOf(window, true)->tell(text);
    ReadOut(window, text);
}

void FocusOn(QWidget* w) {
    if (w->window()->focusWidget() == w) return;
    w->setFocus(Qt::OtherFocusReason);
    ReadOut(w->window(), w->accessibleName());
}

void SetReadOutListener(QWidget* window, std::function<void(const QString&)> listener) {
    if (Announcer* a = AnnouncerOf(window, bool(listener))) a->listener = std::move(listener);
}

void ReadOut(QWidget* window, const QString& text) {
    if (Announcer* a = AnnouncerOf(window, false); a && a->listener && !text.isEmpty()) a->listener(text);
}
