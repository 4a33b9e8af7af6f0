#include "support/test_screens.h"

#include "platform/log/my_debug.h"
#include "platform/scene/kind_registry.h"

namespace testsupport {

void RegisterTestScreens() {
  platform::KindRegistry::Register<AlphaView>("AlphaView");
  platform::KindRegistry::Register<BetaView>("BetaView");
  platform::KindRegistry::Register<GammaView>("GammaView");
}

ScreenManagerTest::ScreenManagerTest() {
  platform::MyDebug::IsDebugOn() = false;  // Init's list of screens on every test is noise
  RegisterTestScreens();
  manager_ = &platform::GameObject::Create("UIManager").AddComponent<UIManager>();
  scripts_ = &Place(canvas(), "Scripts", ui::Stretch());
  manager_->uiScriptsParent = scripts_;
}

}  // namespace testsupport
