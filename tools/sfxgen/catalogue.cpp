// The clip list.
#include "tools/sfxgen/catalogue.h"

#include "tools/sfxgen/music/music.h"
#include "tools/sfxgen/sounds/ball_sounds.h"
#include "tools/sfxgen/sounds/board_sounds.h"
#include "tools/sfxgen/sounds/car_sounds.h"
#include "tools/sfxgen/sounds/fanfares.h"
#include "tools/sfxgen/sounds/reward_sounds.h"
#include "tools/sfxgen/sounds/ui_sounds.h"

namespace sfxgen {

// Builds the table that drives the sound generator: each row joins a name, a manifest description,
// a loop flag and the function that makes the samples. GenerateSounds walks it to render and write
// the WAV files, and ManifestJson asks for it again to describe them. Building the table makes no
// sound; synthesis starts only when a row's render is called. Each call returns a new vector, so
// callers share no state, and the row order is the order of both rendering and manifest entries.
std::vector<ClipSpec> Catalogue() {
  // The name serves as file name, manifest path and key for the measured length, so it must be
  // unique: a second row with the same name would overwrite the first one's WAV and length, yet
  // both would be listed. The loop flag is only copied to the manifest and does not alter
  // rendering, so a clip marked true needs a render function whose end already meets its start.
  // StarPop takes the star's number, so lambdas wrap it to fit a function without arguments. For
  // example, star_2 calls StarPop(2), is written as star_2.wav and is listed as sounds/star_2.
  return {
      // Menus and dialogs.
      {"button_click", "Soft click of any on-screen button", false, ButtonClick},
      {"popup_in", "Rising swoosh as a dialog or card slides in", false, PopupIn},
      {"popup_out", "Falling swoosh as a dialog or card slides away", false, PopupOut},
      {"menu_swipe", "Short whoosh as the theme turntable turns to the next board", false, MenuSwipe},
      {"error_buzz", "Soft two-note 'no' for a refused action", false, ErrorBuzz},
      {"countdown_beep", "Beep for each second of a timer level's countdown", false, CountdownBeep},
      {"countdown_go", "Higher, longer beep as the countdown ends and the ball starts", false, CountdownGo},
      {"notification_ping", "Two-note ping for a reminder or a ready gift", false, NotificationPing},
      {"progress_tick", "One short tick and its gap; loop it while a counter runs up", true, ProgressTick},
      // Rewards.
      {"reward_ding", "Bright bell ding for a reward", false, RewardDing},
      {"star_1", "Pop and chime of the first star", false, [] { return StarPop(1); }},
      {"star_2", "Pop and chime of the second star, a step higher", false, [] { return StarPop(2); }},
      {"star_3", "Pop and chime of the third star, highest", false, [] { return StarPop(3); }},
      {"key_collected", "Three rising bells with glitter as a key lands", false, KeyCollected},
      {"padlock_open", "Two metal clicks and a small chime as a padlock opens", false, PadlockOpen},
      {"gift_box_rumble", "Box shaken: low tumble with cardboard knocks", false, GiftBoxRumble},
      {"gift_box_boom", "Soft boom as the shaking box bursts", false, GiftBoxBoom},
      {"gift_box_open", "Lid pop, climbing bells and glitter as the prize appears", false, GiftBoxOpen},
      {"item_land", "Small pop as a prize icon lands on its counter", false, ItemLand},
      {"level_won_fanfare", "Short brass fanfare for a solved level (about 1.5 s)", false, LevelWonFanfare},
      {"pack_complete_fanfare", "Longer fanfare for a completed pack (about 2.5 s)", false, PackCompleteFanfare},
      // Board.
      {"tile_slide", "Soft wooden scrape while a tile slides", false, TileSlide},
      {"tile_stop", "Wooden bump as a tile arrives", false, TileStop},
      {"tile_slide_ice", "Glassy hiss of an ice tile sliding", false, TileSlideIce},
      {"switch_turn", "Ratchet clicks and a thunk as switch tiles turn", false, SwitchTurn},
      {"toggle_clack", "Wooden clack as the ball crosses a toggle", false, ToggleClack},
      {"spring_boing", "Springy boing as the ball bounces back", false, SpringBoing},
      {"portal_whoosh", "Shimmering whoosh as the ball jumps between portals", false, PortalWhoosh},
      {"finish_impact", "Thunk and small chime as the ball drops into the finish", false, FinishImpact},
      {"ball_crash", "Soft thud and rattle as the ball leaves the track", false, BallCrash},
      {"ball_roll_loop", "Seamless 2 s rolling rumble; pitch it up with the ball's speed", true, BallRollLoop},
      {"board_fly_away", "Rising whoosh as the tiles fly off at the end of a level", false, BoardFlyAway},
      // Car theme.
      {"car_engine_loop", "Seamless 2 s toy-car motor hum; pitch it with the car's speed", true, CarEngineLoop},
      {"car_start", "Toy car starting: starter chugs, then the motor revs and settles", false, CarStart},
      {"tyre_screech", "Rubbery tyre squeal for a burnout", false, TyreScreech},
      {"car_crash", "Cartoon crunch, clank and falling bits as a car crashes", false, CarCrash},
      // Music.
      {"music_menu_loop", "Calm menu music: pads, plucked arpeggio, bass and bells; loops exactly", true, MenuMusicLoop},
      {"music_game_loop", "Light in-level music: pluck, bass, marimba tune and soft drums; loops exactly", true,
       GameMusicLoop},
  };
}

}  // namespace sfxgen
