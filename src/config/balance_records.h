#pragma once
// The tunable records of the game's balance, one per concern. Member names
// are the JSON member names of their remote values, spelled as the remote
// data spells them ("eanble", "diamnds"); the defaults below are also the
// built-in defaults of those values.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/numbers/decimal.h"
#include "platform/json/json_record.h"

// Double-speed offer.
struct Speed2xConfig {
  bool enable = true;
  std::int32_t increase_timer_value_by_for_2x = 160;  // seconds added per activation
};
QUILLORY_JSON_RECORD(Speed2xConfig, enable, increase_timer_value_by_for_2x)

// Level bar. Off in a fresh record: an unreadable remote value switches it
// off, while the registered default switches it on.
struct LevelUpMechanismConfig {
  static constexpr std::string_view KEY = "LEVEL_UP_SYSTEM";

  bool enable = false;
  float level_progression_time = 35.0F;  // seconds to fill the bar
  float level_reward = 150.0F;           // × production per second
  float level_reward_ad_mul = 3.0F;      // × the reward when taken with an advert
};
QUILLORY_JSON_RECORD(LevelUpMechanismConfig, enable, level_progression_time, level_reward, level_reward_ad_mul)

// Bonus bubbles; off in a fresh record, like the level bar.
struct BonusSystemConfig {
  static constexpr std::string_view KEY = "BONUSES_SYSTEM";

  bool eanble = false;
  float bonuses_frequency = 30.0F;             // seconds before the first bubble
  float bonuses_additional_frequency = 30.0F;  // seconds added after each bubble
  float bonuses_speed_power = 1.1F;
  float bonuses_speed_time = 10.0F;            // seconds of bonus per bubble taken
  float bonuses_free_upgrade_power = 50.0F;    // carried in the value, read by nothing
};
QUILLORY_JSON_RECORD(BonusSystemConfig, eanble, bonuses_frequency, bonuses_additional_frequency, bonuses_speed_power,
                     bonuses_speed_time, bonuses_free_upgrade_power)

// Fixed, never remote: the deployment's addresses and the mail subject.
struct GameSettings {
  std::string privacy_policy_link;
  std::string store_page_link;  // the game's page in the app store (share, rate)
  std::string support_mail;
  std::string mail_subject = " - Support Request";  // follows the game's name "Quillory"
};

// Starting values and fixed grants.
struct GameDefaultSettings {
  std::int32_t diamonds_get_value_using_ad = 5;
  std::int32_t default_cell_generaion_per_second = 1;
  std::int32_t default_cell_in_game_starting = 100;
  std::int32_t default_free_user_diamonds_count = 10;
  std::int32_t time_travel_value_using_ad = 300;  // seconds
  // Cells per tap on the free-cell button. Not a JSON member: no remote value
  // reaches it.
  MyCurrency::Decimal default_cell_production_on_free_cell{100};
};
QUILLORY_JSON_RECORD(GameDefaultSettings, diamonds_get_value_using_ad, default_cell_generaion_per_second,
                     default_cell_in_game_starting, default_free_user_diamonds_count, time_travel_value_using_ad)

// Time jumps: lengths and prices in button order.
struct TimeTravelConfig {
  std::vector<std::int32_t> time_travel_value{1000, 5000, 12000, 30000};  // seconds
  std::vector<std::int32_t> time_travel_diamond_price{15, 45, 80, 150};
  std::int32_t time_travel_value_using_ad = 150;  // seconds
};
QUILLORY_JSON_RECORD(TimeTravelConfig, time_travel_value, time_travel_diamond_price, time_travel_value_using_ad)

// Welcome-back screen.
struct WelcomeScreenConfig {
  float get_more_offline_energy_after_watching_ad = 0.5F;   // offline cells × (1 + this)
  float get_more_offline_energy_after_spend_diamnds = 1.0F;  // offline cells × (1 + this)
  std::int32_t spend_diamond_for_offline_screen = 18;
  std::int32_t max_offline_cell_capacity = 120;  // most offline seconds credited
};
QUILLORY_JSON_RECORD(WelcomeScreenConfig, get_more_offline_energy_after_watching_ad,
                     get_more_offline_energy_after_spend_diamnds, spend_diamond_for_offline_screen,
                     max_offline_cell_capacity)

// DNA screens: a track whose level is a positive multiple of this shows its
// advert panel.
struct DNASettings {
  std::int32_t dna_upgrade_ad_interval = 4;
};
QUILLORY_JSON_RECORD(DNASettings, dna_upgrade_ad_interval)
