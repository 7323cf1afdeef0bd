/*
 * Builds the game's message boxes and the Qt implementation of Dialogs. MakeMessageBox styles and
 * fills a box without showing it; askYesNo and inform each make one, pass its text to onShown, and
 * then run it modally. LoadDialogTranslation installs Qt's Japanese dialog wording once for the
 * whole program, taken from the first folder that holds it.
 */
#include "Dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// The colours of the game's frames and buttons.
const char* const kBoxStyle = R"(
QMessageBox { background-color: #16141c; }
QMessageBox QDialogButtonBox { dialogbuttonbox-buttons-have-icons: 0; }
QMessageBox QLabel { color: #faf4e6; }
QMessageBox QPushButton {
    color: #faf4e6;
    background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #463e4e, stop:1 #221e28);
    border: 1px solid #ccaa62;
    border-radius: 4px;
    padding: 4px 16px;
    min-width: 64px;
}
QMessageBox QPushButton:hover, QMessageBox QPushButton:focus, QMessageBox QPushButton:default { border-color: #ffe29a; }
QMessageBox QPushButton:pressed { background-color: #c48e3c; color: #281a0a; }
)";

} // namespace

std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                            const QString& text, QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton defaultButton) {
    // The style comes first: the buttons take their look when they are made.
    auto box = std::make_unique<QMessageBox>(parent);
    box->setStyleSheet(QString::fromLatin1(kBoxStyle));
    box->setIcon(icon);
    box->setWindowTitle(title);
    box->setText(text);
    box->setStandardButtons(buttons);
    // With NoButton, the choice of default is left to QMessageBox.
    if (defaultButton != QMessageBox::NoButton) box->setDefaultButton(defaultButton);
    return box;
}

bool QtDialogs::askYesNo(const QString& title, const QString& prompt) {
    // No is the default, so pressing Enter without choosing answers no.
    auto box = MakeMessageBox(parent_, QMessageBox::Question, title, prompt, QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::No);
    // onShown is called before exec, because exec blocks until the box is closed.
    if (onShown) onShown(prompt);
    return box->exec() == QMessageBox::Yes;
}

void QtDialogs::inform(const QString& title, const QString& text) {
    auto box = MakeMessageBox(parent_, QMessageBox::Warning, title, text, QMessageBox::Ok);
    if (onShown) onShown(text);
    box->exec();
}

bool LoadDialogTranslation(const QStringList& folders) {
    // Set once a translator is installed, after which later calls return true without loading
    // again. The translator is released from its unique_ptr and never deleted, so it stays
    // installed for the life of the program.
    static QTranslator* installed = nullptr;
    if (installed) return true;
    auto translator = std::make_unique<QTranslator>();
    for (const QString& folder : folders) {
        // Empty folders and folders without the file are skipped, and the same translator is tried
        // on the next one.
        if (folder.isEmpty() || !translator->load(QStringLiteral("qtbase_ja"), folder)) continue;
        QCoreApplication::installTranslator(translator.get());
        installed = translator.release();
        return true;
    }
    return false;
}

QStringList DialogTranslationFolders(const QString& appPath) {
    // The program folder comes first, so a file shipped with the game is used in place of Qt's
    // own.
    return {QDir(appPath).filePath(QStringLiteral("translations")), QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
}
