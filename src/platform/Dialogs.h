#pragma once
// Modal message boxes, behind an interface so tests can answer them.
#include <QString>

class QWidget;

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A modal box with Yes and No; true only for Yes.
    virtual bool askYesNo(const QString& title, const QString& prompt) = 0;
    // A modal box with OK, for failures the player must know about.
    virtual void inform(const QString& title, const QString& text) = 0;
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
