/*
 * Turns SIGTERM, SIGINT and SIGHUP into endRequested on the event loop. The handler writes the
 * signal number as one byte into the socket pair, and the notifier on the reading end calls
 * readSignal, which emits once per byte. The destructor restores the saved handlers before closing
 * the sockets.
 */
#include "EndSignals.h"

#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <iterator>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
int pair[2] = {-1, -1};  // [0] read by the event loop, [1] written by the handler
struct sigaction before[std::size(kSignals)];  // the handlers put back at the end

extern "C" void onEndSignal(int number) {
    // write may change errno, and the interrupted code may be about to read it.
    const int saved = errno;
    const char byte = char(number);
    // A full socket already holds a request: nothing is lost.
    [[maybe_unused]] const ssize_t n = ::write(pair[1], &byte, 1);
    errno = saved;
}

} // namespace
#endif

EndSignals::EndSignals(QObject* parent) : QObject(parent) {
#ifdef Q_OS_UNIX
    // Non-blocking: a full socket never stalls the handler. On failure neither notifier_ nor the
    // handlers are set, so the destructor returns early.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, pair) != 0) return;
    notifier_ = new QSocketNotifier(pair[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &EndSignals::readSignal);
    struct sigaction action {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &action, &before[i]);
#endif
}

EndSignals::~EndSignals() {
#ifdef Q_OS_UNIX
    if (!notifier_) return;
    for (size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &before[i], nullptr);
    delete notifier_;
    for (int& fd : pair) {
        ::close(fd);
        fd = -1;
    }
#endif
}

void EndSignals::readSignal() {
#ifdef Q_OS_UNIX
    char byte = 0;
    while (::read(pair[0], &byte, 1) == 1) emit endRequested(int(byte));
#endif
}
