#pragma once
// The game's own voice: with V (or 環境設定 → 読み上げ) it reads aloud each
// new line with its speaker, the entry or answer the selection moves to, and
// the boxes, through the platform's speech; the music is lowered while it
// speaks. On, rate and volume are kept with the player's settings.
#include <QObject>
#include <QString>
#include <array>
#include <functional>

class FrmMain;
class QAction;
class QMenu;
class UserSettings;

class Voice final : public QObject {
public:
    // duck(true) lowers the music while the voice speaks, duck(false) brings it back.
    Voice(FrmMain& f, UserSettings& settings, std::function<void(bool)> duck);
    ~Voice() override;
    void addMenu(QMenu* settingsMenu);

    void setOn(bool on);
    bool on() const { return on_; }
    // Rates and volumes the menu offers: slow, normal, fast; a quarter to all.
    static constexpr double kRates[] = {-0.4, 0.0, 0.4};
    static constexpr int kVolumes[] = {25, 50, 75, 100};
    void setRate(double rate);
    void setVolume(int percent);
    double rate() const { return rate_; }
    int volume() const { return volume_; }
    QAction* actionOn() const { return onItem_; }

private:
    void say(const QString& text);
    FrmMain& f_;
    UserSettings& settings_;
    std::function<void(bool)> duck_;
    bool on_ = false;
    double rate_ = 0;
    int volume_ = 100;
    bool told_ = false;
    QAction* onItem_ = nullptr;
    std::array<QAction*, std::size(kRates)> rateItems_{};
    std::array<QAction*, std::size(kVolumes)> volumeItems_{};
};
