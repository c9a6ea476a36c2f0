// Runs the real level editor scene headless: input scripts aimed at board cells, palette tiles,
// buttons and widgets, and the controller and the store read back.
#pragma once

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>

#include "editor/level_editor_controller.h"
#include "engine/render/camera.h"
#include "engine/ui/widgets.h"
#include "tests/editor/widget_layout.h"
#include "tests/support/scene_harness.h"

namespace testing_support {

// Every row of a store file, read by another connection: key -> kind and value.
inline std::map<std::string, std::string> StoreRows(const std::string& path) {
  std::map<std::string, std::string> rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &q, nullptr) == SQLITE_OK)
      while (sqlite3_step(q) == SQLITE_ROW) {
        auto col = [&](int i) {
          const unsigned char* t = sqlite3_column_text(q, i);
          return std::string(t ? reinterpret_cast<const char*>(t) : "");
        };
        rows[col(0)] = col(1) + ":" + col(2);
      }
    sqlite3_finalize(q);
  }
  sqlite3_close(db);
  return rows;
}

class EditorScene : public SceneHarness {
 public:
  static constexpr int W = 1080, H = 1920;

  explicit EditorScene(const std::string& dataDir, bool withDataDir = true)
      : SceneHarness(withDataDir ? dataDir : "", W, H) {}

  void Open() {
    engine_->LoadSceneNow("SceneLevelEditor");
    Frame();
  }
  LevelEditorController& editor() { return *engine_->activeScene()->FindObjectOfType<LevelEditorController>(); }

  // Script coordinates (top-left origin) of a world point seen through a camera.
  static std::string Pixel(const engine::Camera& cam, const glm::vec3& world) {
    glm::vec3 s = cam.WorldToScreenPoint(world);
    std::ostringstream o;
    o << std::lround(s.x) << " " << std::lround(H - s.y);
    return o.str();
  }
  std::string Cell(int x, int y) { return Pixel(*editor().mainCamera, editor().GetTileWorldPos(x, y)); }
  // A point offset from a cell's centre by (dx, dy) world units.
  std::string Near(int x, int y, float dx, float dy) {
    return Pixel(*editor().mainCamera, editor().GetTileWorldPos(x, y) + glm::vec3(dx, dy, 0));
  }
  std::string PaletteSlot(int k) {
    return Pixel(*editor().uiCamera, editor().tilesPicker.at(static_cast<std::size_t>(k))->transform().position());
  }

  static glm::vec2 BoxCentre(const glm::vec4& rect) { return WidgetLayout{W, H}.BoxCentre(rect); }
  static glm::vec2 OptionCentre(const glm::vec4& rect, int i) { return WidgetLayout{W, H}.OptionCentre(rect, i); }
  static std::string Xy(glm::vec2 p) { return WidgetLayout::Xy(p); }

  // Chooses an option of a drop-down the way a designer does: open the list, pick the option.
  void Choose(engine::ui::Dropdown& d, int option) {
    const std::string box = Xy(BoxCentre(d.rect)), item = Xy(OptionCentre(d.rect, option));
    Play("1 down " + box + "\n2 up " + box + "\n4 move " + item + "\n5 down " + item + "\n6 up " + item + "\n");
  }
  // Types into a text field: click it (which selects its text), type, press Enter.
  void Type(engine::ui::InputField& f, const std::string& text) {
    const std::string box = Xy(BoxCentre(f.rect));
    Play("1 down " + box + "\n2 up " + box + "\n4 text " + text + "\n5 key enter\n");
  }
  void SelectLevel(int theme, int pack, int level) {
    Choose(*editor().dropDownTheme, theme);
    Type(*editor().inputTextSelectedPack, std::to_string(pack));
    Type(*editor().inputTextSelectedLevel, std::to_string(level));
  }
  void Tap(const std::string& object) { Play("1 tap " + object + "\n"); }
};

}  // namespace testing_support
