#pragma once
// The game asks for its three font faces by name; where they are not
// installed, Japanese system fonts stand in for them. The interface font is
// set to a Japanese one too. Call after the application object exists.
void InstallFontSubstitutes();
