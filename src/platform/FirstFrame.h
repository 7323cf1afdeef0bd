#pragma once
// Work the first frame should not wait for. It runs right after the window's
// first frame has been painted, or before the window's first input if that
// comes sooner, and at the latest a second after the call, for platforms that
// never expose the window. It runs once, on the event loop.
#include <functional>

class QObject;
class QWidget;

// Call once the window is shown.
void AfterFirstFrame(QWidget& window, std::function<void()> work);

