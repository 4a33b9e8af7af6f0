#pragma once
// The loading scene, the first scene of the app: the advert manager (it
// survives into the game scene), a canvas for the loading view, and the
// remote configuration manager's object with the data file downloader and
// the receivers of the data files. The manager's sequence starts with the
// scene and ends by loading `gameScene`.

#include <filesystem>
#include <string_view>
#include <vector>

#include "config/config_info.h"
#include "core/data/model_definition.h"
#include "platform/scene/scene.h"

namespace platform {
class BuiltInResources;
class AdMediationSdk;
class Audio;
class NetServices;
class Prefs;
struct Settings;
}  // namespace platform

// What the scene works with; all of it outlives the scene.
struct LoadingSceneServices {
  platform::NetServices& net;
  platform::Prefs& prefs;
  const platform::BuiltInResources& resources;
  const platform::Settings& settings;
  platform::AdMediationSdk& adSdk;
  platform::Audio* audio = nullptr;
  // The catalogue the game scene goes on to use; the balance tables are
  // applied to its rule records.
  const CharacterViseModelData& catalogue;
  std::filesystem::path dataFolder;
};

inline constexpr std::string_view kLoadingSceneName = "loading";

platform::Scene LoadingScene(const LoadingSceneServices& services, platform::Scene gameScene);

// The data files: one per balance table of the catalogue, titled as the
// table and named "<title>.csv", in catalogue order, then "DNA Values"
// (dna_values.csv). Their built-in copies are content/tables/<name>; a table
// the build does not ship is a build fault and throws. No address is set
// here: the remote configuration supplies them, matched by title.
std::vector<ConfigInfo> DataFileEntries(const platform::BuiltInResources& resources,
                                        const CharacterViseModelData& catalogue);
