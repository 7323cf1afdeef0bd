#pragma once
// The content check's rules over the cases.
class CheckedContent;
class ContentReport;

// Every hint a riddle question leans on can be found, and the hints that
// settle each answer come within a few weeks of visits.
void CheckProofs(const CheckedContent& c, ContentReport& report);
// The same for one case.
void CheckCaseProofs(const CheckedContent& c, int caseIndex, ContentReport& report);
