#pragma once
class FrmMain;
// What the window does when it is created.
void Form_Load(FrmMain& f);
