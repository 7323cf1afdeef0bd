#pragma once
class FrmMain;
struct Script;

// Runs the step numbered gSTEP of a script; an unmapped step does nothing.
void RunScriptStep(FrmMain& f, const Script& script);
// The script that the current case, mode and route select, or null.
const Script* SelectScript(const FrmMain& f);
// Clears the case's hints and visits before its first week.
void ResetCaseState(FrmMain& f);
