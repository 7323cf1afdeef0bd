#pragma once
// The game asks for its three font faces by name; where they are not
// installed, Japanese system fonts stand in for them.
void InstallFontSubstitutes();
