/*
 * Walks an object tree, carrying down whether a canvas has been met, and writes a line for each
 * graphic or control found outside one. The same search serves two hooks: the runtime's looks
 * check takes it as it is, and the data check runs it on templates built detached, putting the
 * template's name before each line.
 */
#include "engine/ui/CanvasCheck.h"

#include <exception>

#include "engine/core/EditorData.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"

namespace engine {

namespace {

void Walk(const Object& o, bool underCanvas, std::vector<std::string>& lines) {
  // The flag is a copy for this branch, so a canvas covers its own object and what lies below it,
  // not its siblings.
  underCanvas = underCanvas || o.GetComponent<Canvas>() != nullptr;
  if (!underCanvas)
    for (auto& c : o.Components())
      if (dynamic_cast<const Graphic*>(c.get()) || dynamic_cast<const Selectable*>(c.get()))
        lines.push_back("object \"" + o.Path() + "\" component " + c->Name() +
                        " has no canvas above it; it is never drawn");
  for (const Transform* child : o.transform().Children()) Walk(child->object(), underCanvas, lines);
}

}  // namespace

void FindGraphicsWithoutCanvas(const Object& root, std::vector<std::string>& lines) {
  // The walk only goes down, so a canvas above `root` has to be looked up before it starts.
  Walk(root, root.Parent() && root.Parent()->GetComponentInParent<Canvas>(), lines);
}

void InstallCanvasCheck(Runtime& runtime) { runtime.AddLooksCheck("canvases", FindGraphicsWithoutCanvas); }

void RegisterTemplateCanvasCheck(Runtime& runtime) {
  runtime.editorData().RegisterCheck("template canvases", [&runtime](EditorData& data) {
    for (const std::string& name : runtime.TemplateNames()) {
      std::vector<std::string> lines;
      try {
        runtime.BuildDetached(name, [&](Object& root) {
          if (!UiRect::Of(root)) FindGraphicsWithoutCanvas(root, lines);
        });
      } catch (const std::exception&) {
        // A recipe that fails is named where a scene or a run uses it, with its reason.
        continue;
      }
      for (const std::string& line : lines) data.Report().Problem("template \"" + name + "\": " + line);
    }
  });
}

}  // namespace engine
