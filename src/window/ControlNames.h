#pragma once
// Names every control of the scene under its design name (its objectName) and
// gives it the accessible name and role that say what it is and does; the
// names come from content/texts. The lines the player reads one after another
// (story and talk, hints, riddle questions) are announced as they change.
class FrmMain;

void NameControls(FrmMain& f);
