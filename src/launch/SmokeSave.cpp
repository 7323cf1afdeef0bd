/*
 * Runs the save on the first event-loop pass through a zero-delay timer, then closes and exits
 * with its result.
 */
#include "SmokeSave.h"

#include "persistence/Saves.h"
#include "shell/FrmMain.h"

#include <QCoreApplication>
#include <QTimer>

void ScheduleSmokeSave(FrmMain& f, int n) {
    QTimer::singleShot(0, &f, [&f, n] {
        const bool saved = SaveSlot(f, n);
        f.close();
        QCoreApplication::exit(saved ? 0 : 1);
    });
}
