// Scene and template files into objects and components.
#include "engine/core/scene_loader.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/json_text.h"
#include "engine/resources/text_file.h"

namespace engine {

namespace {

// Builds objects and components from JSON in two passes. Loader::Object walks the tree
// depth-first, creates everything and queues each component entry; AssignFields then fills the
// component fields, so a reference may name an object that comes later in the file. Scene loading
// brackets both passes with BeginLoading and FinishLoading, while a template goes through the same
// passes and is registered with the scene between them. Queued entries point into the parsed
// document, so it must outlive AssignFields.
struct PendingFields {
  Component* component;
  const Json* desc;
  std::string objectPath;
  // Null for plain scene objects; inside a template file it is the template's root, from which
  // references are resolved.
  GameObject* scopeRoot;
};

class Loader {
 public:
  Loader(Scene& scene, std::string file) : scene_(scene), file_(std::move(file)) {}

  // Creates one object, then calls itself for the children with this object's path as parentPath:
  // a child "Cell" under "Board" gets the path "Board/Cell", which error messages report.
  // Component fields are only queued here.
  GameObject& Object(const Json& desc, Transform* parent, const std::string& parentPath, bool isTemplate,
                     GameObject* scopeRoot) {
    if (!desc.is_object()) Fail(parentPath, "", "an object must be a JSON object");
    static const char* known[] = {"name", "active", "tag", "layer", "position", "rotation", "scale",
                                  "template", "components", "children"};
    for (auto it = desc.begin(); it != desc.end(); ++it) {
      bool ok = false;
      for (const char* k : known) ok = ok || it.key() == k;
      if (!ok) Fail(parentPath, "", "unknown key '" + it.key() + "'");
    }
    std::string name = desc.contains("name") && desc["name"].is_string() ? desc["name"].get<std::string>() : "";
    if (name.empty()) Fail(parentPath, "", "object without a name");
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;

    GameObject* obj = nullptr;
    // The copy is made first, so the keys handled below override what it brought along, and listed
    // components and children are added to those it already has.
    if (desc.contains("template")) {
      if (!desc["template"].is_string()) Fail(path, "template", "expected a template name");
      // isTemplate is passed down to the children, so this rejects the key at any depth of a
      // template file.
      if (isTemplate) Fail(path, "template", "a template cannot contain another template");
      GameObject& proto = scene_.Template(desc["template"].get<std::string>());
      obj = &scene_.Instantiate(proto, parent);
      obj->SetName(name);
    } else if (isTemplate && !parent) {
      obj = &scene_.CreateTemplateRoot(name);
    } else {
      obj = &scene_.CreateObject(name, parent);
    }
    // Set once at the template's root and handed down unchanged, so every nested object shares the
    // same root.
    if (!scopeRoot && isTemplate) scopeRoot = obj;

    LoadContext ctx{scene_, scopeRoot, file_, path, ""};
    Transform& t = obj->transform();
    if (desc.contains("position")) {
      ctx.field = "position";
      LoadVec(&t.localPosition[0], 3, desc["position"], ctx);
    }
    if (desc.contains("rotation")) {
      ctx.field = "rotation";
      LoadQuat(t.localRotation, desc["rotation"], ctx);
    }
    if (desc.contains("scale")) {
      ctx.field = "scale";
      // A single number scales all axes: 2 becomes (2, 2, 2).
      if (desc["scale"].is_number()) {
        float s = 1.0f;
        LoadNumber(s, desc["scale"], ctx);
        t.localScale = glm::vec3(s);
      } else
        LoadVec(&t.localScale[0], 3, desc["scale"], ctx);
    }
    if (desc.contains("active")) {
      ctx.field = "active";
      bool on = true;
      LoadBool(on, desc["active"], ctx);
      obj->SetActive(on);
    }
    if (desc.contains("tag")) {
      ctx.field = "tag";
      LoadString(obj->tag, desc["tag"], ctx);
    }
    if (desc.contains("layer")) {
      ctx.field = "layer";
      LoadNumber(obj->layer, desc["layer"], ctx);
    }
    if (desc.contains("components")) {
      const Json& comps = desc["components"];
      if (!comps.is_array()) Fail(path, "components", "expected an array");
      for (const Json& c : comps) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
          Fail(path, "components", "a component needs a \"type\"");
        std::string typeName = c["type"].get<std::string>();
        const ComponentType* type = Engine::Get().registry().Find(typeName);
        if (!type) Fail(path, "", "unknown component type '" + typeName + "'");
        if (!type->create) Fail(path, "", "component type '" + typeName + "' is abstract");
        // Checking field names here lets AssignFields use the result of FindField without a null
        // test.
        for (auto it = c.begin(); it != c.end(); ++it) {
          if (it.key() == "type" || it.key() == "enabled") continue;
          if (!type->FindField(it.key())) Fail(path, it.key(), "unknown field of " + typeName);
        }
        Component* comp = nullptr;
        // An object already has its transform, so this entry sets fields on the existing one
        // instead of adding a second.
        if (typeName == "Transform") {
          comp = &obj->transform();
        } else {
          comp = obj->AddComponent(*type);
        }
        // Applied at once rather than queued, so the enabled state is settled before FinishLoading
        // starts the lifecycle calls.
        if (c.contains("enabled")) {
          bool on = true;
          ctx.field = "enabled";
          LoadBool(on, c["enabled"], ctx);
          comp->SetEnabled(on);
        }
        pending_.push_back({comp, &c, path, scopeRoot});
      }
    }
    if (desc.contains("children")) {
      const Json& kids = desc["children"];
      if (!kids.is_array()) Fail(path, "children", "expected an array");
      for (const Json& k : kids) Object(k, &obj->transform(), path, isTemplate, scopeRoot);
    }
    return *obj;
  }

  // Must run after the last Object call, when every reference target in the file exists. For
  // {"type": "Camera", "depth": 2} it skips "type" and loads only "depth"; ctx.field is set before
  // each load so that an error names the right field.
  void AssignFields() {
    for (auto& p : pending_) {
      LoadContext ctx{scene_, p.scopeRoot, file_, p.objectPath, ""};
      const ComponentType* type = p.component->type();
      for (auto it = p.desc->begin(); it != p.desc->end(); ++it) {
        if (it.key() == "type" || it.key() == "enabled") continue;
        ctx.field = it.key();
        WithJsonErrorsAsLoadErrors(ctx, [&] { type->FindField(it.key())->load(*p.component, it.value(), ctx); });
      }
    }
    pending_.clear();
  }

  [[noreturn]] void Fail(const std::string& object, const std::string& field, const std::string& msg) {
    LoadContext ctx{scene_, nullptr, file_, object, field};
    ctx.Fail(msg);
  }

 private:
  Scene& scene_;
  std::string file_;
  std::vector<PendingFields> pending_;
};

std::string ReadFile(const std::string& path) {
  TextFile read = ReadTextFile(path);
  if (!read.text) throw LoadError(path + ": " + read.problem);
  return std::move(*read.text);
}

Json Parse(const std::string& text, const std::string& file) { return ParseJsonText(text, file); }

}  // namespace

// The top-level shape and keys are checked before BeginLoading, so a file that fails there leaves
// the scene untouched.
void LoadSceneJson(Scene& scene, const std::string& jsonText, const std::string& fileName) {
  Json doc = Parse(jsonText, fileName);
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
    throw LoadError(fileName + ": a scene file needs an \"objects\" array");
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "objects") throw LoadError(fileName + ": unknown key '" + it.key() + "'");
  scene.BeginLoading();
  Loader loader(scene, fileName);
  LoadContext fileCtx{scene, nullptr, fileName, "", ""};
  WithJsonErrorsAsLoadErrors(fileCtx, [&] {
    for (const Json& o : doc["objects"]) loader.Object(o, nullptr, "", false, nullptr);
    loader.AssignFields();
  });
  // Comes after AssignFields because Awake and OnEnable must see finished fields.
  scene.FinishLoading();
}

void LoadSceneFileInto(Engine& engine, Scene& scene) {
  const std::string& name = scene.name();
  auto file = engine.resources().FindFile("scenes/" + name, {".json"});
  if (!file) throw LoadError("scene '" + name + "' not found (assets/scenes/" + name + ".json)");
  const std::string text = ReadFile(*file);
  LoadSceneJson(scene, text, *file);
}

GameObject& LoadTemplateFile(Scene& scene, const std::string& name) {
  Engine& engine = Engine::Get();
  auto file = engine.resources().FindFile("templates/" + name, {".json"});
  if (!file) throw LoadError("template '" + name + "' not found (assets/templates/" + name + ".json)");
  const std::string text = ReadFile(*file);
  Json doc = Parse(text, *file);
  Loader loader(scene, *file);
  LoadContext fileCtx{scene, nullptr, *file, "", ""};
  GameObject* root = nullptr;
  WithJsonErrorsAsLoadErrors(fileCtx, [&] {
    // The null parent together with isTemplate selects CreateTemplateRoot; the children then go
    // through CreateObject with a parent.
    root = &loader.Object(doc, nullptr, "", true, nullptr);
    // Registered before the fields load, so the name already maps to this root if one of its own
    // fields refers to the template.
    scene.AdoptTemplate(name, *root);
    loader.AssignFields();
  });
  return *root;
}

}  // namespace engine
