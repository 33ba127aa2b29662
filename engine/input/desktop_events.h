#pragma once

namespace engine {

class Engine;
class Window;

// Turns what happened to the window into the engine's input and app events: the mouse is a finger,
// Escape is the back key, and minimising is going to the background. While the app is in the
// background this waits for an event.
void PumpDesktopEvents(Engine& engine, const Window& window);

}  // namespace engine
