// Scene fields of the rate prompt, the attention effects and the menu button row.
#include "menus/menu_dialog_components.h"

#include "menus/attention_effects.h"
#include "menus/menu_button_row_ui.h"
#include "menus/rate_prompt.h"

void RegisterMenuDialogComponents(engine::ComponentRegistry& registry) {
  RegisterRatePrompt(registry);
  RegisterAttentionEffects(registry);
  RegisterMenuButtonRowUI(registry);
}
