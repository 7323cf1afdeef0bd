#pragma once
// Modal message boxes, behind an interface so tests can answer them.
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A modal box with Yes and No; true only for Yes.
    virtual bool askYesNo(const QString& title, const QString& prompt) = 0;
    // A modal box with OK, for failures the player must know about.
    virtual void inform(const QString& title, const QString& text) = 0;
    // Told each box's text as it comes up (the game's own voice reads it).
    std::function<void(const QString& text)> onShown;
};

class QtDialogs final : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    bool askYesNo(const QString& title, const QString& prompt) override;
    void inform(const QString& title, const QString& text) override;

private:
    QWidget* parent_;
};

// A message box in the game's colours (dark panel, gold-rimmed buttons), not
// yet shown. Every box of the game is made here.
std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                            const QString& text, QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// Qt's own Japanese wording for the buttons of its dialogs ("はい", "いいえ"),
// the file qtbase_ja.qm, looked for in these folders in turn. Returns whether
// it was found and installed; without it the buttons keep Qt's English words.
bool LoadDialogTranslation(const QStringList& folders);
// Where the game looks: "translations" in the program folder, then Qt's own
// translations folder.
QStringList DialogTranslationFolders(const QString& appPath);
