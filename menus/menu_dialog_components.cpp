// Scene fields of the rate prompt and the attention effects.
#include "menus/menu_dialog_components.h"

#include "menus/attention_effects.h"
#include "menus/rate_prompt.h"

void RegisterMenuDialogComponents(engine::ComponentRegistry& registry) {
  RegisterRatePrompt(registry);
  RegisterAttentionEffects(registry);
}
