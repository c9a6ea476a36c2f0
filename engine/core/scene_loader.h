// Reads scene files (assets/scenes/NAME.json) and template files (assets/templates/NAME.json).
//
// A file holds objects:  {"objects": [OBJECT, ...]}  (a template file holds one OBJECT)
// OBJECT: {"name": "Board", "active": true, "tag": "", "layer": 0,
//          "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z] or s,
//          "template": "NAME" (start from a copy of a template), "components": [COMPONENT, ...],
//          "children": [OBJECT, ...]}
// COMPONENT: {"type": "Camera", "field": value, ...}, fields as the component type declares them.
// References are strings: "Path/To/Object" (from the scene's roots, or from the template's root,
// where "." is the root itself) or "template:NAME"; a list of references may be "templates:FOLDER" for
// every template in that folder. Any unknown type, field or key, a wrong value
// or a dangling reference is a LoadError naming the file, object and field.
#pragma once

#include <memory>
#include <string>

#include "engine/core/registry.h"
#include "engine/core/scene.h"

namespace engine {

class Engine;

// Loads assets/scenes/<scene.name()>.json into an empty scene.
void LoadSceneFileInto(Engine& engine, Scene& scene);
// Loads objects from JSON text into a scene (used by LoadSceneFile and by tests).
void LoadSceneJson(Scene& scene, const std::string& jsonText, const std::string& fileName);
GameObject& LoadTemplateFile(Scene& scene, const std::string& name);

}  // namespace engine
