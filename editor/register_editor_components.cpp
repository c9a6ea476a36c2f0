// Scene fields of the level editor's components.
#include "editor/level_editor_controller.h"
#include "engine/core/registry.h"
#include "engine/render/camera.h"
#include "engine/render/text.h"
#include "engine/ui/widgets.h"

// Binds the names used in scene data to the controller's members through member pointers, so that
// a loaded scene can fill in its cameras, templates, buttons, labels and input widgets. It has to
// run before a scene with this component is loaded. The strings are the link to the scene data: a
// member can be renamed freely in code, but a changed string no longer matches scenes that use the
// old one. Run-time state such as the board array and the drag flags is not registered.
void RegisterLevelEditorComponents(engine::ComponentRegistry& registry) {
  using C = LevelEditorController;
  // A new scene reference needs a line here as well as its member in the class.
  registry.Register<C>("LevelEditorController")
      .Field("mainCamera", &C::mainCamera)
      .Field("uiCamera", &C::uiCamera)
      .Field("tileBox", &C::tileBox)
      .Field("tileMaster", &C::tileMaster)
      .Field("tileMasterPicker", &C::tileMasterPicker)
      .Field("tileSelectedMarker", &C::tileSelectedMarker)
      .Field("tilesMasterNormal", &C::tilesMasterNormal)
      .Field("tilesMasterCar", &C::tilesMasterCar)
      .Field("tilesMasterIce", &C::tilesMasterIce)
      .Field("tilesMasterTemple", &C::tilesMasterTemple)
      .Field("tilesMasterMulti", &C::tilesMasterMulti)
      .Field("uiStatusText", &C::uiStatusText)
      .Field("buttonShuffleBoard", &C::buttonShuffleBoard)
      .Field("buttonClearBoard", &C::buttonClearBoard)
      .Field("buttonSave", &C::buttonSave)
      .Field("buttonTestLevel", &C::buttonTestLevel)
      .Field("buttonPreviousLevel", &C::buttonPreviousLevel)
      .Field("buttonNextLevel", &C::buttonNextLevel)
      .Field("buttonIncrementLevelRow", &C::buttonIncrementLevelRow)
      .Field("buttonDecrementLevelRow", &C::buttonDecrementLevelRow)
      .Field("buttonIncrementLevelColumn", &C::buttonIncrementLevelColumn)
      .Field("buttonDecrementLevelColumn", &C::buttonDecrementLevelColumn)
      .Field("labelLevelRow", &C::labelLevelRow)
      .Field("labelLevelColumn", &C::labelLevelColumn)
      .Field("dropDownTheme", &C::dropDownTheme)
      .Field("dropDownMode", &C::dropDownMode)
      .Field("inputTextSelectedPack", &C::inputTextSelectedPack)
      .Field("inputTextSelectedLevel", &C::inputTextSelectedLevel)
      .Field("inputTextTimerCountDown", &C::inputTextTimerCountDown);
}
