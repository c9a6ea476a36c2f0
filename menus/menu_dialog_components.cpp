// Scene fields of the rate prompt, the attention effects, the menu button row and the menu dialogs.
#include "menus/menu_dialog_components.h"

#include "menus/attention_effects.h"
#include "menus/menu_button_row_ui.h"
#include "menus/menu_dialogs_ui.h"
#include "menus/rate_prompt.h"

void RegisterMenuDialogComponents(engine::ComponentRegistry& registry) {
  RegisterRatePrompt(registry);
  RegisterAttentionEffects(registry);
  RegisterMenuButtonRowUI(registry);
  RegisterMenuDialogsUI(registry);
}
