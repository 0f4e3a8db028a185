#pragma once
// Only a canvas draws the UI: an image, a label, a button, a slider or an input field with no
// canvas on its object or above it is never seen, however it is set up. These checks name every
// such one, active or not, so that a missing canvas is loud rather than an empty screen.
#include <string>
#include <vector>

namespace engine {

class Object;
class Runtime;

/// Appends one line for each UI graphic and control on or under `root` (inactive ones included)
/// that has no canvas on its object or above it: `object "Spots/Res_Wood/Info" component Label
/// has no canvas above it; it is never drawn`.
void FindGraphicsWithoutCanvas(const Object& root, std::vector<std::string>& lines);

/// Checks every scene `runtime` builds, and everything built into a live scene later (a template
/// instantiated during play), for graphics without a canvas: each is an error line of the scene
/// (Runtime::SceneLooksFaults), and the run plays on.
void InstallCanvasCheck(Runtime& runtime);

/// Adds to `runtime`'s --check-data a look at every registered template built on its own: a
/// template that stands in the world (its root is no UI element) must bring the canvas of its
/// graphics with it. A UI element's template is drawn by the canvas it is put under, which the
/// run's own check looks at where it is put.
void RegisterTemplateCanvasCheck(Runtime& runtime);

}  // namespace engine
