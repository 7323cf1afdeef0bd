#include "Dialogs.h"

#include <QMessageBox>

bool QtDialogs::askYesNo(const QString& title, const QString& prompt) {
    return QMessageBox::question(parent_, title, prompt, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

void QtDialogs::inform(const QString& title, const QString& text) {
    QMessageBox::warning(parent_, title, text);
}
