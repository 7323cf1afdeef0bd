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
    // The description keeps the text for a reader that asks later; the value
    // change is the event that reads it out now.
    w->setAccessibleDescription(text);
    QAccessibleValueChangeEvent event(w, text);
    QAccessible::updateAccessibility(&event);
}
