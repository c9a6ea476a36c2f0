// Scene fields of the widget components.
#include "engine/core/registry.h"
#include "engine/render/camera.h"
#include "engine/ui/widgets.h"

namespace engine::ui {

// Binds the serialised names of the canvas, drop-down and input field to their public members. The
// selected position and the typed text are not among them, so they start at 0 and empty until code
// or the user sets them.
void RegisterWidgetComponents(ComponentRegistry& registry) {
  registry.Register<WidgetCanvas>("WidgetCanvas")
      .Field("camera", &WidgetCanvas::camera)
      .Field("fontFile", &WidgetCanvas::fontFile)
      .Field("fontScreenFraction", &WidgetCanvas::fontScreenFraction);
  registry.Register<Dropdown>("Dropdown")
      .Field("options", &Dropdown::options)
      .Field("caption", &Dropdown::caption)
      .Field("rect", &Dropdown::rect);
  registry.Register<InputField>("InputField")
      .Field("caption", &InputField::caption)
      .Field("rect", &InputField::rect)
      .Field("characterLimit", &InputField::characterLimit);
}

}  // namespace engine::ui
