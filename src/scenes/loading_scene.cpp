/*
 * Assembles the scene that fetches configuration and data files before the game. DataFileEntries
 * turns the catalogue's balance tables into a work list for the downloader, and each entry names
 * the receiver meant for its contents. LoadingScene puts the downloader, both receivers and the
 * RemoteConfigManager on one object, and gives the manager the scene to go on to.
 */
#include "scenes/loading_scene.h"

#include "config/data_file_receivers.h"
#include "config/remote_confg_data_file_download.h"
#include "config/remote_config_manager.h"
#include "platform/files/built_in_resources.h"
#include "platform/net/net_services.h"
#include "platform/settings/settings.h"
#include "platform/ui/canvas.h"
#include "services/ads/ads_manager_factory.h"
#include "ui/screens/loading_view.h"

std::vector<ConfigInfo> DataFileEntries(const platform::BuiltInResources& resources,
                                        const CharacterViseModelData& catalogue) {
  std::vector<ConfigInfo> entries;
  const auto add = [&](const std::string& title, const std::string& name, std::string_view receiver) {
    // The reference is good only until the next emplace_back, which may move the vector's storage;
    // it is used within this one call.
    ConfigInfo& entry = entries.emplace_back();
    entry.title = title;
    entry.path = name;
    entry.defaultFile = resources.File(std::filesystem::path("tables") / name);
    // This string ties an entry to its receiver: the same kDataType constants belong to the two
    // receiver components added in LoadingScene.
    entry.setDataType = std::string(receiver);
  };
  for (const std::string& title : catalogue.BalanceTableTitles()) {
    add(title, title + ".csv", BalanceTableReceiver::kDataType);
  }
  add(std::string(RemoteConfigManager::kDnaTitle), "dna_values.csv", DnaTableReceiver::kDataType);
  return entries;
}

platform::Scene LoadingScene(const LoadingSceneServices& services, platform::Scene gameScene) {
  return {.name = std::string(kLoadingSceneName), .build = [services, gameScene = std::move(gameScene)] {
            // One advert manager for the whole run: the first launch of this
            // scene makes it, a later one (after a reset) finds it.
            if (!AdsManager::instance()) {
              platform::GameObject& ads = platform::GameObject::Create("AdsManager");
              AddAdsManager(ads, services.settings, services.adSdk, services.audio);
              ads.DontDestroyOnLoad();
            }

            platform::GameObject& canvas =
                platform::GameObject::Create("Canvas", nullptr, platform::TransformKind::Rect);
            canvas.AddComponent<platform::Canvas>();

            platform::GameObject& host = platform::GameObject::Create("RemoteConfigManager");
            auto& downloader = host.AddComponent<RemoteConfgDataFileDownload>(
                services.net.web(), services.dataFolder, platform::DataFileLimits(services.settings));
            downloader.configInfo = DataFileEntries(services.resources, services.catalogue);
            host.AddComponent<BalanceTableReceiver>(services.catalogue);
            host.AddComponent<DnaTableReceiver>();
            // gameScene is copied, not moved: the build lambda is not mutable and may run again
            // after a reset, when it needs the scene once more.
            auto& manager =
                host.AddComponent<RemoteConfigManager>(services.net.remoteConfig(), services.prefs, services.resources,
                                                       services.catalogue.BalanceTableTitles(), gameScene);
            // Templates, parent and links are filled in during the build, ahead of the manager's
            // sequence.
            manager.templateBlue = GameLoadingProgressViewTemplate(LoadingViewTheme::Blue);
            manager.templateBrown = GameLoadingProgressViewTemplate(LoadingViewTheme::Brown);
            manager.viewParent = &canvas;
            manager.gameSettings.privacy_policy_link = services.settings.privacyPolicyUrl;
            manager.gameSettings.store_page_link = services.settings.storePageUrl;
            manager.gameSettings.support_mail = services.settings.supportMail;
          }};
}
