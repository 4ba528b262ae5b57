// A room built in code that shows what the drawing layer does: lit floor, torches with flames,
// animated heroes and monsters with shadows, glowing shots, a cooldown wedge and a number over
// a head. What the program shows until content names a start scene, there as a room to play.
#pragma once

namespace md {

class App;

void BuildTestScene(App& app);

/// The same room to play in: the real hero with its controls, two training dummies, and a gun,
/// a charge gun, a sword and a few others on the floor to pick up and try.
void BuildTrainingRoom(App& app);

}  // namespace md
