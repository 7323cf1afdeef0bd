#include "Music.h"

#include "platform/Clock.h"
#include "platform/SoundDevice.h"
#include "shell/FrmMain.h"

#include <QAction>
#include <QPointer>

namespace {

QString trackFile(const FrmMain& f) {
    return f.partsFile(QStringLiteral("%1.wav").arg(f.st.gBGMNO, 3, 10, QLatin1Char('0')));
}

} // namespace

void SelectTrack(FrmMain& f, int track) {
    f.st.gBGMNO = static_cast<quint8>(track);
    StopMusic(f);
    timBGM_Timer(f);
}

void StopMusic(FrmMain& f) { f.sv.sound.stop(); }

void StartMusic(FrmMain& f) { timBGM_Timer(f); }

// The poll that keeps the current track going. Tracks 1 to 9 are looked at
// every ten seconds and start again after a pause; track 25 is restarted the
// moment it ends (see the device's end notice), so it loops without a gap.
void timBGM_Timer(FrmMain& f) {
    GameState& s = f.st;
    if (s.gBGMSTATE == 2) return;
    if (s.gBGMNO >= 1 && s.gBGMNO <= 9) f.timBGM->setInterval(10000);
    SoundDevice& device = f.sv.sound;
    if (device.mode() == SoundDevice::Mode::Playing) return;
    device.close();
    if (device.open(trackFile(f))) device.play();
    // The device may outlive this window (a window made again on it), so the
    // end notice goes to the window that started the track, while it lives.
    device.onFinished = [window = QPointer<FrmMain>(&f)] {
        if (window && window->st.gBGMNO == 25) timBGM_Timer(*window);
    };
}

void menuBGM_Click(FrmMain& f) {
    GameState& s = f.st;
    if (f.menuBGM->isChecked()) {
        s.gBGMSTATE = 2;
        f.timBGM->setEnabled(false);
        f.menuBGM->setChecked(false);
        f.sv.sound.stop();
    } else {
        s.gBGMSTATE = 1;
        f.timBGM->setEnabled(true);
        f.menuBGM->setChecked(true);
        timBGM_Timer(f);
    }
}
