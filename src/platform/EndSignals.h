#pragma once
// The signals that ask a program to end, SIGTERM (a shutdown, `kill`), SIGINT
// (Ctrl+C in a terminal) and SIGHUP (its terminal closed), turned into a Qt
// signal on the event loop. The handler only writes one byte to a socket
// pair; what the program does about it runs after the handler, as any other
// event. A signal that comes before anything is connected waits in the
// socket until the event loop runs.
//
// One at a time in a process. Each handler goes back to the default at its
// first signal, so that a second Ctrl+C ends a program that cannot close.
#include <QObject>

class QSocketNotifier;

class EndSignals final : public QObject {
    Q_OBJECT
public:
    explicit EndSignals(QObject* parent = nullptr);
    // Puts back the handlers there were before.
    ~EndSignals() override;

signals:
    void endRequested(int signalNumber);

private:
    void readSignal();
    QSocketNotifier* notifier_ = nullptr;
};
