/*
 * Registers the test screen kinds, then either adds an AlphaView row to a running game's manager
 * or builds a new manager for the fixture.
 */
#include "support/test_screens.h"

#include "platform/log/my_debug.h"
#include "platform/scene/kind_registry.h"

namespace testsupport {

void RegisterTestScreens() {
  platform::KindRegistry::Register<AlphaView>("AlphaView");
  platform::KindRegistry::Register<BetaView>("BetaView");
  platform::KindRegistry::Register<GammaView>("GammaView");
}

AlphaView& AddAlphaViewToTheGame() {
  RegisterTestScreens();
  // The row is added before Init runs, so that GetScreen can find the screen afterwards.
  UIManager::Instance()->templateMapping.push_back(
      {.screenType = "AlphaView",
       .template_ = ScreenTemplate<AlphaView>("Alpha"),
       .uiParent = platform::GameObject::FindInScene("Canvas/Screens")});
  UIManager::Init();
  return *UIManager::GetScreen<AlphaView>();
}

ScreenManagerTest::ScreenManagerTest() {
  platform::MyDebug::IsDebugOn() = false;  // Init's list of screens on every test is noise
  RegisterTestScreens();
  manager_ = &platform::GameObject::Create("UIManager").AddComponent<UIManager>();
  // The canvas already exists here, because the UiTest base is constructed first.
  scripts_ = &Place(canvas(), "Scripts", ui::Stretch());
  manager_->uiScriptsParent = scripts_;
}

}  // namespace testsupport
