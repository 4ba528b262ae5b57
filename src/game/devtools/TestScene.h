// A room built in code that shows what the drawing layer does: lit floor, torches with flames,
// animated heroes and monsters with shadows, glowing shots, a cooldown wedge and a number over
// a head. What the program shows until content names a start scene.
#pragma once

namespace md {

class App;

void BuildTestScene(App& app);

}  // namespace md
