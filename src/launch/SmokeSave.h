#pragma once
// The installed-package check behind --smoke-save: a real start of the game
// that saves and ends by itself.
class FrmMain;

// Once the event loop runs: saves the current state into slot n, closes the
// window as the player would (conf.asf is written) and leaves the event loop
// with 0 when the slot was written, 1 when not.
void ScheduleSmokeSave(FrmMain& f, int n);
