// The remote-configuration file kept in the data folder: the active and the
// fetched values and the time of the last fetch, read at every launch.
#include <chrono>
#include <fstream>

#include "fuzz_targets.h"
#include "platform/net/web_client.h"
#include "platform/remote_config/remote_config.h"

namespace fuzz {

void RemoteConfigFile(Input input) {
  BeginInput();
  static platform::WebClient web;  // no address: nothing is ever sent
  const std::filesystem::path& folder = ScratchFolder();
  {
    std::ofstream out(folder / "remote_config.json", std::ios::binary);
    out.write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
  }
  platform::RemoteConfig config(folder, web);
  (void)config.SetDefaults({{"SPEED_2X", "{}"}});
  // A cached fetch compares the saved time with the clock.
  (void)config.Fetch(std::chrono::hours(12));
  (void)config.Activate();
  config.Poll();
  config.Poll();
  for (const std::string& key : config.Keys()) (void)config.GetValue(key);
}

}  // namespace fuzz
