/*
 * Plays the whole game without a screen on a new data folder and shows each model of the catalogue
 * in turn. The geometry manager has to finish its start-up first; a model that comes as a pack is
 * then downloaded and handed to the manager before it is displayed, while the others are displayed
 * straight away. Waiting means stepping frames up to a bound, so a download that never answers
 * fails the test instead of hanging it.
 */
#include "presentation/body_presentation.h"

#include <gtest/gtest.h>

#include <optional>

#include "headless/headless_game.h"
#include "platform/render3d/camera.h"
#include "presentation/constant_body_rotation.h"
#include "presentation/geometry_manager.h"
#include "support/temp_dir.h"

namespace {

// The shipped content on a fresh data folder, with no network: the packs
// come from the installed content through their file:// addresses, the
// real download and the cache, through the game scene's own body.
TEST(BodyPresentationTest, AFreshInstallPlaysEveryModelOfflineAndSpinsAtTheSavedSpeed) {
  const testsupport::TempDir data;
  HeadlessOptions options;
  options.contentDir = QUILLORY_CONTENT_DIR;
  options.dataDir = data.path();
  options.settings.adManager = "dummy";
  HeadlessGame game(std::move(options));
  ASSERT_NE(platform::Camera::main(), nullptr);
  GeometryManager& manager = *GeometryManager::Instance();
  for (int frame = 0; frame < 60 && !manager.IsInitialized(); ++frame) game.StepFrames(1);
  ASSERT_TRUE(manager.IsInitialized());

  for (const auto& definition : game.run().catalogue().modelInfos) {
    const ModelType type = definition->modelType;
    SCOPED_TRACE(ToString(type));
    GeometryManager::ModelInfo& info = manager.GetModelInfo(type);
    if (info.contentPackType == ContentPackType::ContentPack) {
      std::optional<bool> done;
      std::shared_ptr<platform::AssetArchive> pack;
      manager.DownloadContentPack(type, nullptr, [&](bool succeeded, std::shared_ptr<platform::AssetArchive> p) {
        done = succeeded;
        pack = std::move(p);
      });
      // done stays empty until the callback runs, so the loop ends on failure as well as success,
      // and the check below fails for a refusal and for no answer alike.
      for (int frame = 0; frame < 120 && !done; ++frame) game.StepFrames(1);
      ASSERT_EQ(done, true);
      ASSERT_TRUE(manager.OnContentPackReceived(type, pack));
    }
    game.game().SetMode(type);
    manager.DisplayModel(type);
    EXPECT_TRUE(info.model->activeInHierarchy());
    EXPECT_EQ(info.viewBinderWithDataArray.size(), definition->validationsData.size());
    manager.HideModel(type);
  }
  // Displaying a model remembers it and hiding does not forget it, so the last one shown in the
  // loop is expected here.
  EXPECT_EQ(manager.LoadModelNameAsLastUsed(), ModelType::Mermaid) << "cached now, so shown at once next time";

  // One frame is enough to carry the saved multiplier into the speed the bodies share.
  game.database().gameData.rotationSpeedMul = 0.25f;
  game.StepFrames(1);
  EXPECT_EQ(ConstantBodyRotation::speed(), 0.25f);
}

}  // namespace
