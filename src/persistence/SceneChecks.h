#pragma once
// Whether play can bring about what a scene snapshot holds. A quick save or a
// kept game is read back only when it can: the reader (SceneSnapshot.h) takes
// any value of the right form, these take only those the story and the cases
// can produce, so a hand-edited or foreign file never leaves the player stuck
// on a scene where clicks do nothing.
//
// Each screen checks the part it puts back: the story window its script,
// step, controls and pictures; the map and the deduction screen, entered
// again from the record, their case; the notebook its talk; the riddle its
// question. What every snapshot holds besides is checked by SceneReachable.
struct Content;
struct SceneSnapshot;

// Screen story: a step of the script the record's case, mode and route play
// (or the wait for the ending slides), the story window at its place with
// every control inside the scene, and pictures of the catalogue only.
bool StorySceneReachable(const Content& ct, const SceneSnapshot& s);
// Screen record: the map or the deduction screen of a case that has them.
bool EnteredSceneReachable(const Content& ct, const SceneSnapshot& s);
// Screen deduction: a talk line its topic holds.
bool DeskSceneReachable(const Content& ct, const SceneSnapshot& s);
// Screen riddle: a question of the case, or the confirmation after the last.
bool RiddleSceneReachable(const Content& ct, const SceneSnapshot& s);

// The check of the snapshot's own screen, and the fields every screen
// shares: the ending's slide counter, and a week's plan only on the map.
bool SceneReachable(const Content& ct, const SceneSnapshot& s);
