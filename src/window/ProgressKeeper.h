#pragma once
// Keeps the player's progress beyond the three slots: the quick save (F5) and
// quick load (F9), the game kept at every close and offered at the next start
// (C on the title), the rollback of story lines within a scene (← or
// Backspace, or a line chosen in the backlog), and the short notice after
// every save and load.
#include "persistence/SceneSnapshot.h"

#include <QObject>
#include <memory>
#include <vector>

class FrmMain;
class GameLabel;
class QAction;
class Timer;
class SaveNotice;

class ProgressKeeper final : public QObject {
    Q_OBJECT
public:
    static constexpr int kNoticeMs = 2000;

    // After the comforts: binds their keys and the backlog, adds the menu items.
    explicit ProgressKeeper(FrmMain& f);
    ~ProgressKeeper() override;

    void quickSave();
    void quickLoad();
    // Continues the game kept at the last close, when one is offered.
    void resume();
    bool resumeOffered() const;
    // Writes the game in progress for the next start when it changed since
    // the last write, or removes what an earlier game left when none is in
    // progress. Runs at every end of the program, and by itself a moment
    // after each card and each change of screen, so that a kill or a power
    // cut loses at most the scene being played. A write that fails is told
    // once until one succeeds again; the next start then offers this game as
    // it was last kept, never an older one.
    static constexpr int kKeepDelayMs = 500;
    void keepForResume();
    // One story step back; false when there is none to go back to.
    bool rollback();
    // Back to where backlog line n was shown.
    bool rollbackToLine(qint64 n);
    int rollbackDepth() const { return int(history_.size()); }

    // A short line over the scene that goes away by itself.
    void notify(const QString& text);
    // A slot was saved or loaded: nothing before it is taken back, and the
    // player is told.
    void slotWrittenOrRead(const QString& text);
    QString noticeText() const;
    bool noticeShown() const;

    QAction* actionQuickSave() const { return quickSaveItem_; }
    QAction* actionQuickLoad() const { return quickLoadItem_; }
    QAction* actionResume() const { return resumeItem_; }
    GameLabel* resumeLine() const { return resumeLine_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct Point {
        SceneSnapshot scene;
        qint64 backlogAdded = 0;
    };
    bool key(int key);
    bool busy() const;
    bool gameInProgress() const;
    bool onStory() const;
    SceneSnapshot capture() const;
    void restore(const SceneSnapshot& s);
    std::optional<SceneSnapshot> readScene(const QString& path, const char* refusedKey);
    void stepAboutToRun();
    void forget() { history_.clear(); }
    void withdrawOffer();

    FrmMain& f_;
    std::vector<Point> history_;
    SaveNotice* notice_ = nullptr;
    std::unique_ptr<Timer> noticeTimer_;
    GameLabel* resumeLine_ = nullptr;
    QAction* quickSaveItem_ = nullptr;
    QAction* quickLoadItem_ = nullptr;
    QAction* resumeItem_ = nullptr;
    bool startingGame_ = false;
    std::unique_ptr<Timer> keepTimer_;
    QByteArray kept_;            // what this window last wrote for the next start
    bool keptIsThisGame_ = false;  // the file holds this window's game: written or continued here
    bool keepFailureTold_ = false;
};
