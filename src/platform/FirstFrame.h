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

// Work that reads the font database: choosing the labels' faces, sizing the
// window to its menu bar. Reading it starts fontconfig, a good part of a
// start-up. While a start picture stands in for the window's first frame
// (launch/StartPicture.h), nothing is drawn with those fonts yet, so such
// work is held and runs, in the order it was asked for, when it is released.
// Otherwise it runs at once. The work is dropped if context is gone by then.
void RunFontWork(QObject* context, std::function<void()> work);
void HoldFontWork();
void ReleaseFontWork();
bool FontWorkHeld();
