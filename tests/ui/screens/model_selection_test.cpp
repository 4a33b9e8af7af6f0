// The model selection, the unlock popup and the switch on the gameplay
// screen of a running game, pressed through the event system.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "config/config_manager.h"
#include "config/content_pack_utility.h"
#include "core/game/model_moves.h"
#include "platform/archive/archive_cache.h"
#include "platform/net/web_client.h"
#include "presentation/geometry_manager.h"
#include "services/localization/localization_manager.h"
#include "support/log_capture.h"
#include "support/plan_text.h"
#include "support/zip_builder.h"
#include "ui/framework/popup_templates.h"
#include "ui/framework/popup_ui_manager.h"
#include "ui/framework/ui_input_switch.h"
#include "ui/screens/character_selection.h"
#include "ui/screens/gameplay_test_kit.h"
#include "ui/screens/model_selection_templates.h"
#include "ui/screens/unlock_model_view.h"

namespace modelselectiontest {

using MyCurrency::IdleCurrency;

// The cell price is text made of a value and a power of ten: "1-3" is 1 * 10^3 = 1000 cells. It is
// taken by value so that it can be moved into the price.
ModelUnlockPrice Price(ModelType model, std::string cells, int diamonds) {
  ModelUnlockPrice price;
  price.modelType = model;
  price.currencyValue = std::move(cells);
  price.diamondsPrice = diamonds;
  return price;
}

// The gameplay screen with the game's popups; the female model costs 1000
// cells or 50 diamonds, and nothing is produced while nothing is filled.
class ModelSelectionTest : public gameplaytest::GamePlayViewTest {
 protected:
  // The configuration is filled in before any screen is opened, and a test may still change it
  // until it launches the game or opens the screen.
  ModelSelectionTest() {
    config->modelUnlockPriceData.data = {Price(ModelType::Female, "1-3", 50)};
    config->gameDefaultSettings.default_cell_generaion_per_second = 0;  // the cells held stay as set
  }

  // The screen is opened first because the popup factory is attached to its canvas, which must
  // exist by then. The templates are registered last, on that factory, before any selection is
  // opened.
  GamePlayView& OpenWithPopups(const ui::Theme& theme = ui::Theme::Blue()) {
    GamePlayView& screen = Open(theme);
    factory = &ui::AddPopupFactory(*platform::GameObject::FindInScene("Canvas"));
    ui::UseModelSelectionTemplates(*factory);
    return screen;
  }
  // Calls the button's handler directly. The reference returned is good only while that popup
  // lives, so a test that has closed it asks for a new one.
  CharacterSelectionPopup& OpenSelection() {
    view->OnModelSelectionButtonClicked();
    StepSeconds(0.5);  // scaled in, laid out
    const auto open = AbstractPopup::GetActivePopup<CharacterSelectionPopup>();
    EXPECT_EQ(open.size(), 1U);
    return *open.front();
  }
  // Looks the row up by its model and not by its position, since the configured order decides
  // where a row stands. The model must be in the list.
  CharacterSelectionItem& Item(CharacterSelectionPopup& popup, ModelType model) {
    const auto found = std::find_if(popup.views.begin(), popup.views.end(),
                                    [model](const auto& item) { return item->data.modelType == model; });
    EXPECT_NE(found, popup.views.end()) << ToString(model);
    return **found;
  }
  // The model's row pressed in a freshly opened selection.
  void Pick(ModelType model) {
    // What follows depends on the model: the active one just closes the popup, a locked one brings
    // up the unlock offer, and an unlocked one starts the switch without asking a price.
    CharacterSelectionPopup& popup = OpenSelection();
    Press(Item(popup, model).gameObject());
    StepSeconds(0.5);
  }
  // Null when no unlock popup is active, which the tests also use to check that it has closed or
  // never came up.
  UnlockModelViewWithDiamonds* UnlockPopup() {
    const auto open = AbstractPopup::GetActivePopup<UnlockModelViewWithDiamonds>();
    return open.empty() ? nullptr : open.front();
  }
  // Gives the stored record itself, so a test can also write a status through it.
  GameData::ModelInfo& Status(ModelType model) { return database().gameData.getStatusForModel(model); }
  // Sets the wallet without telling an open popup; its buttons follow at the next tick of the
  // game.
  void Hold(double cells, int diamonds) {
    database().totalUserCells = IdleCurrency(cells);
    database().gameData.userDiamonds(diamonds);
  }
  // The slide of the bodies and the switch's end.
  void Slide() { StepSeconds(game().animationTime + GamePlayView::kSwitchMargin + 0.2); }

  // Null until OpenWithPopups has run; the canvas object holds the component, not the fixture.
  PopupUIManager* factory = nullptr;
};

// [the selection] -----------------------------------------------------------------

TEST_F(ModelSelectionTest, ListsTheModelsInTheirConfiguredOrderWithTheirProgress) {
  // A third model with nothing but its type, so that the order can be told from a plain swap of
  // two. The catalogue, the prices and the order all have to be in place before the launch.
  auto empty = std::make_shared<ModelDefinition>();
  empty->modelType = ModelType::Alien;
  catalogue.modelInfos.push_back(empty);
  config->modelUnlockPriceData.data.push_back(Price(ModelType::Alien, "1-9", 70));
  config->modelSoringOrder.datas = {{"", ModelType::Male, 2}, {"", ModelType::Female, 0}, {"", ModelType::Alien, 1}};
  Launch();
  SetElement(ElementType::MALE_STOMACH, 40, ElementStatus::Completed);
  SetElement(ElementType::MALE_LUNGS, 20);  // 60 of the male's 160 cells
  OpenWithPopups();
  // 60 / 160 = 0.375, shown as a percentage on the button and in the male's row, and as the plain
  // fraction in the bar's fill.
  EXPECT_EQ(view->characterSelectionButton->text->text, "37.5%");

  CharacterSelectionPopup& popup = OpenSelection();
  std::vector<ModelType> order;
  for (const auto& item : popup.views) order.push_back(item->data.modelType);
  EXPECT_EQ(order, (std::vector<ModelType>{ModelType::Female, ModelType::Alien, ModelType::Male}))
      << "orders 2, 0, 1 show as 0, 1, 2";

  CharacterSelectionItem& male = Item(popup, ModelType::Male);
  EXPECT_EQ(male.textOverProgress->text, "37.5%");
  EXPECT_TRUE(male.progressImage->enabled());
  EXPECT_FLOAT_EQ(male.progressImage->fillAmount, 0.375F);
  CharacterSelectionItem& female = Item(popup, ModelType::Female);
  // A locked row shows the word in place of a percentage, and its bar is both switched off and
  // empty.
  EXPECT_EQ(female.textOverProgress->text, "LOCKED");
  EXPECT_FALSE(female.progressImage->enabled());
  EXPECT_EQ(female.progressImage->fillAmount, 0);
}

TEST_F(ModelSelectionTest, ACompletedModelShowsCompletedWithoutABar) {
  Launch();
  for (ElementType element : {ElementType::MALE_STOMACH, ElementType::MALE_LUNGS, ElementType::MALE_HEART,
                              ElementType::MALE_JEANS}) {
    // Fills each of the male's elements to its own limit, so the whole model counts as complete.
    SetElement(element, static_cast<int>(Element(element).data->cellMaxLimit()), ElementStatus::Completed);
  }
  OpenWithPopups();
  CharacterSelectionItem& male = Item(OpenSelection(), ModelType::Male);
  EXPECT_EQ(male.textOverProgress->text, "COMPLETED");
  EXPECT_FALSE(male.progressImage->enabled());
  // The row's object is named after its state, which gives tests a path to look it up by.
  EXPECT_EQ(male.gameObject().name(), "CompletedItem");
}

struct ThemeCase {
  bool blue;
  const char* silhouette;
  friend void PrintTo(const ThemeCase& c, std::ostream* out) { *out << c.silhouette; }
};

class SilhouetteTest : public ModelSelectionTest, public testing::WithParamInterface<ThemeCase> {};

TEST_P(SilhouetteTest, ALockedModelShowsTheSilhouetteOfTheThemeAtLaunch) {
  // The theme flag is set before the launch, because the silhouette follows the theme the game was
  // launched with.
  ConfigManager::Instance().themeIsBlue = GetParam().blue;
  Launch();
  ModelDefinition& female = database().GetModelInfo(ModelType::Female);
  female.blueSprite = "art/models/female/locked_blue.svg";
  female.brownSprite = "art/models/female/locked_brown.svg";
  OpenWithPopups(GetParam().blue ? ui::Theme::Blue() : ui::Theme::Brown());
  // The sprite's name drops the leading folder and the extension:
  // "art/models/female/locked_blue.svg" becomes "models/female/locked_blue".
  EXPECT_EQ(Item(OpenSelection(), ModelType::Female).characterImage->sprite.name, GetParam().silhouette);
}

INSTANTIATE_TEST_SUITE_P(Themes, SilhouetteTest,
                         testing::Values(ThemeCase{true, "models/female/locked_blue"},
                                         ThemeCase{false, "models/female/locked_brown"}));

TEST_F(ModelSelectionTest, ALockedModelWithoutAPriceIsLeftOut) {
  config->modelUnlockPriceData.data.clear();
  // Starts capturing before the screen opens, so the error is caught whichever step reports it.
  const testsupport::LogCapture log;
  OpenWithPopups();
  CharacterSelectionPopup& popup = OpenSelection();
  // The missing price costs only the female her row; the popup still opens and lists the male.
  ASSERT_EQ(popup.views.size(), 1U);
  EXPECT_EQ(popup.views.front()->data.modelType, ModelType::Male);
  EXPECT_TRUE(log.Has(platform::LogLevel::Error, "Data not found Female"));
}

// The layout's off-and-on three frames after opening leaves a popup gone by
// then alone.
TEST_F(ModelSelectionTest, ASelectionClosedAtOnceIsLeftAlone) {
  OpenWithPopups();
  // OpenSelection is not used here: it waits half a second, and the popup has to be destroyed
  // before its delayed layout step.
  view->OnModelSelectionButtonClicked();
  const auto open = AbstractPopup::GetActivePopup<CharacterSelectionPopup>();
  ASSERT_EQ(open.size(), 1U);
  platform::DestroyImmediate(open.front()->gameObject());  // the popup sits on its copy's root
  // Five frames carry the test past the third, when the layout step would reach for the destroyed
  // popup.
  StepFrames(5);
  EXPECT_TRUE(AbstractPopup::GetActivePopup<CharacterSelectionPopup>().empty());
}

TEST_F(ModelSelectionTest, PickingTheActiveModelOnlyClosesThePopup) {
  OpenWithPopups();
  Pick(ModelType::Male);
  EXPECT_TRUE(AbstractPopup::GetActivePopups().empty());
  EXPECT_EQ(game().currentActveModel, ModelType::Male);
}

// [the unlock popup] --------------------------------------------------------------

struct ButtonCase {
  const char* name;
  friend void PrintTo(const ButtonCase& c, std::ostream* out) { *out << c.name; }
  double cells;
  int diamonds;
  // Whether each button should take presses with this wallet.
  bool cellButton;
  bool diamondButton;
};

class UnlockButtonsTest : public ModelSelectionTest, public testing::WithParamInterface<ButtonCase> {};

TEST_P(UnlockButtonsTest, TakePressesOnlyWhenTheWalletAffordsThePrice) {
  OpenWithPopups();
  Hold(GetParam().cells, GetParam().diamonds);
  Pick(ModelType::Female);
  UnlockModelViewWithDiamonds* popup = UnlockPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->priceText->text, IdleCurrency(1000).ToStringInCurrency());
  EXPECT_EQ(popup->diamondPriceText->text, "50");
  EXPECT_EQ(popup->unlockButton->interactable, GetParam().cellButton);
  EXPECT_EQ(popup->unlockButtonForDiamonds->interactable, GetParam().diamondButton);
  // A press on a button that does not take presses pays nothing.
  Press(popup->unlockButton->gameObject());
  // Both buttons are pressed in every case. No wallet in the table affords both prices, so at most
  // one press can unlock the model.
  Press(popup->unlockButtonForDiamonds->gameObject());
  EXPECT_EQ(Status(ModelType::Female).modelUnlockStatus,
            GetParam().cellButton || GetParam().diamondButton ? LockStatus::Unlocked : LockStatus::Locked);
}

// The two currencies differ at the exact price: cells must exceed it, so 1000 is refused and 1001
// accepted, while 50 diamonds are enough for a price of 50.
INSTANTIATE_TEST_SUITE_P(Wallets, UnlockButtonsTest,
                         testing::Values(ButtonCase{"cells_equal_to_the_price", 1000, 0, false, false},
                                         ButtonCase{"cells_above_it", 1001, 0, true, false},
                                         ButtonCase{"diamonds_equal_to_the_price", 0, 50, false, true},
                                         ButtonCase{"diamonds_below_it", 0, 49, false, false}),
                         [](const testing::TestParamInfo<ButtonCase>& info) { return info.param.name; });

TEST_F(ModelSelectionTest, TheButtonsAreCheckedAgainWhenTheWalletChanges) {
  OpenWithPopups();
  Hold(1000, 0);
  Pick(ModelType::Female);
  UnlockModelViewWithDiamonds* popup = UnlockPopup();
  ASSERT_NE(popup, nullptr);
  ASSERT_FALSE(popup->unlockButton->interactable);
  // One cell more than the price and exactly the diamonds asked, the smallest amounts that enable
  // both buttons.
  Hold(1001, 50);
  // The popup does not watch the wallet by itself, so without this tick the buttons would keep
  // their old state.
  game().LoopPerSecond();  // the tick's wallet notice
  EXPECT_TRUE(popup->unlockButton->interactable);
  EXPECT_TRUE(popup->unlockButtonForDiamonds->interactable);
}

TEST_F(ModelSelectionTest, TheBackKeyClosesTheUnlockPopupItOpened) {
  OpenWithPopups();
  Pick(ModelType::Female);
  ASSERT_NE(UnlockPopup(), nullptr);
  EXPECT_EQ(UnlockPopup()->state(), PopupState::Open) << "built and displayed";
  // The return value tells that a popup took the key. The closing needs time to play out, so the
  // popup is looked for again only after half a second.
  EXPECT_TRUE(factory->TakeBackKey());
  StepSeconds(0.5);
  EXPECT_EQ(UnlockPopup(), nullptr);
  EXPECT_EQ(Status(ModelType::Female).modelUnlockStatus, LockStatus::Locked);
}

TEST_F(ModelSelectionTest, ACellUnlockPaysSwitchesAndShowsTheFemaleRows) {
  OpenWithPopups();
  Hold(5000, 0);
  Pick(ModelType::Female);
  Press(UnlockPopup()->unlockButton->gameObject());
  // Payment and unlock happen on the press itself, 5000 - 1000 = 4000, while the model and its
  // rows are checked only once the slide has ended.
  EXPECT_EQ(database().totalUserCells, IdleCurrency(4000));
  EXPECT_EQ(Status(ModelType::Female).modelUnlockStatus, LockStatus::Unlocked);
  // Holds whether the list has been removed or merely switched off.
  EXPECT_FALSE(view->elementsView && view->elementsView->gameObject().activeSelf()) << "hidden while the bodies slide";
  Slide();
  EXPECT_EQ(UnlockPopup(), nullptr);
  EXPECT_EQ(game().currentActveModel, ModelType::Female);
  EXPECT_EQ(RowOrder(), (std::vector<ElementType>{ElementType::FEMALE_STOMACH, ElementType::FEMALE_HANDBAG}));
  EXPECT_TRUE(view->elementsView->gameObject().activeSelf());
  // Input has to be on again once the switch is over, or the screen would take no more presses.
  EXPECT_TRUE(UIInputSwitch::IsInputActive());
  EXPECT_EQ(view->characterSelectionButton->text->text, "0%");

  // Back to the male: no price asked, his list again.
  Pick(ModelType::Male);
  Slide();
  EXPECT_EQ(UnlockPopup(), nullptr);
  EXPECT_EQ(game().currentActveModel, ModelType::Male);
  EXPECT_EQ(RowOrder().front(), ElementType::MALE_STOMACH);
  // The same 4000 as before: going back to an unlocked model costs nothing.
  EXPECT_EQ(database().totalUserCells, IdleCurrency(4000));
}

}  // namespace modelselectiontest

// [downloads] -----------------------------------------------------------------------

namespace modelselectiontest {

// The version in the pack's entry. It stays the same when a test rewrites the file, so a mended
// pack still counts as this version.
const char* const kFemaleVersion = "000000000000000000000000000000f1";

// The female body comes in a pack shipped with the content (a file://
// address), and is already unlocked: a pick downloads it first.
class ModelDownloadTest : public ModelSelectionTest {
 protected:
  ModelDownloadTest() {
    // The folder has to exist before the pack can be written into it.
    std::filesystem::create_directories(Packs());
    WritePack();
    // The service looks at web_ on every call instead of keeping a client, because StartTransfers
    // replaces it. At this point there is none yet, hence the null check.
    engine().AddService("web", [this](const platform::Time&) {
      if (web_) web_->Poll();
    });
    StartTransfers();
    ContentPackUtility::ShipPacksFrom(Packs());
    AssetInfoForModel entry;
    entry.modelType = ModelType::Female;
    // Must match the part's file name inside the zip, "FemaleBody.json" without its extension; a
    // pack lacking it counts as a failed download.
    entry.prefabNames = {"FemaleBody"};
    entry.assetBundleUrl = platform::FileAddressOf(PackFile());
    entry.assetBundleHash = kFemaleVersion;
    // Compared with the free space before a download; the storage test sets its free space to this
    // same figure.
    entry.sizeInMB = 1;
    config->contentPackData.assetInfoForModels = {entry};
  }
  // Detaches the cache while it still exists: the members are destroyed only after this body has
  // run.
  ~ModelDownloadTest() override { ContentPackUtility::Attach(nullptr); }

  std::filesystem::path Packs() const { return dataDir() / "content" / "packs"; }
  std::filesystem::path PackFile() const { return Packs() / "female.zip"; }
  void WritePack() {
    std::ofstream(PackFile(), std::ios::binary)
        << testsupport::MakeZip({{"FemaleBody.json", testsupport::PlanText("Female", {"FEMALE_STOMACH", "FEMALE_HANDBAG"})}});
  }
  // Transfers and a pack cache over the data folder, as a launch makes them.
  void StartTransfers() {
    // The order matters, since the cache refers to the client. The old cache is detached and
    // dropped before its client is replaced, and the new one is attached only once both are built.
    // The cache lies in the data folder, so packs stored by an earlier one are found again.
    ContentPackUtility::Attach(nullptr);
    cache_.reset();
    web_ = std::make_unique<platform::WebClient>(platform::WebClientSettings{.fileFolders = {Packs()}});
    // Over the same data folder each time, so only the objects are new, not what is stored.
    cache_ = std::make_unique<platform::ArchiveCache>(dataDir(), *web_);
    ContentPackUtility::Attach(cache_.get());
  }

  void OpenWithBodies() {
    Launch();
    // Written straight into the record, so picking the female goes to the download without an
    // unlock offer.
    Status(ModelType::Female).modelUnlockStatus = LockStatus::Unlocked;
    platform::GameObject& scene = platform::GameObject::Create("Presentation");
    bodies = &scene.AddComponent<GeometryManager>(&device);
    GeometryManager::ModelInfo male{.modelType = ModelType::Male, .model = &scene.AddChild("Male")};
    // Only the female is marked as coming from a content pack; the male's body is there from the
    // start, so a switch to him needs no download.
    GeometryManager::ModelInfo female{.index = 1,
                                      .modelType = ModelType::Female,
                                      .model = &scene.AddChild("Female"),
                                      .contentPackType = ContentPackType::ContentPack};
    bodies->modelInfos = {std::move(male), std::move(female)};
    // The bodies are ready before the screen opens, so a pick cannot meet a manager that is still
    // starting.
    ASSERT_TRUE(StepUntil([this] { return bodies->IsInitialized(); }, 40));
    OpenWithPopups();
  }

  // The female picked; frames until the pack has come and the switch has
  // ended, or a message box has opened. The fills the progress popup showed.
  std::vector<float> PickFemaleAndWait() {
    CharacterSelectionPopup& popup = OpenSelection();
    Press(Item(popup, ModelType::Female).gameObject());
    std::vector<float> fills;
    // The limit keeps a transfer that never ends from hanging the test. With a sleep of a
    // millisecond each, 3000 frames give it at least three seconds of real time.
    for (int frame = 0; frame < 3000; ++frame) {
      for (PopupWithProgressbar* progress : AbstractPopup::GetActivePopup<PopupWithProgressbar>()) {
        // Keeps a fill only when it differs from the last one: 0, 0, 0.5, 0.5, 1 would be kept as
        // 0, 0.5, 1. The result stays empty if no progress popup was seen.
        if (fills.empty() || fills.back() != progress->progressbar->fillAmount) {
          fills.push_back(progress->progressbar->fillAmount);
        }
      }
      // Checked before the frame is stepped, so a message box left open from an earlier pick would
      // end the wait at once.
      if (game().currentActveModel == ModelType::Female || !factory->generalPopupInstance.empty()) break;
      StepFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the transfer runs on its own
    }
    Slide();
    return fills;
  }
  // The text of the first open message box, or an empty string when there is none.
  std::string Message() const {
    return factory->generalPopupInstance.empty() ? std::string() : factory->generalPopupInstance.front()->mesagText->text;
  }

  // Set by OpenWithBodies and null before it; the scene object holds the manager.
  GeometryManager* bodies = nullptr;

 private:
  // Declared before the cache that refers to it, so it is destroyed after the cache.
  std::unique_ptr<platform::WebClient> web_;
  std::unique_ptr<platform::ArchiveCache> cache_;
};

TEST_F(ModelDownloadTest, ThePackDownloadsBehindTheProgressPopupThenTheFemaleSlidesIn) {
  OpenWithBodies();
  const std::vector<float> fills = PickFemaleAndWait();
  ASSERT_FALSE(fills.empty()) << "a progress popup showed";
  EXPECT_EQ(fills.front(), 0);
  EXPECT_EQ(fills.back(), 1) << "it reached 100 %";
  // Progress may stand still but must not run backwards.
  EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
  EXPECT_TRUE(AbstractPopup::GetActivePopup<PopupWithProgressbar>().empty());
  EXPECT_EQ(game().currentActveModel, ModelType::Female);
  EXPECT_TRUE(bodies->GetModelInfo(ModelType::Female).isReady);
  EXPECT_EQ(bodies->activeModel, &bodies->GetModelInfo(ModelType::Female));
  EXPECT_EQ(RowOrder(), (std::vector<ElementType>{ElementType::FEMALE_STOMACH, ElementType::FEMALE_HANDBAG}));

  // The next launch: the pack is gone from the content, the cache has it.
  std::filesystem::remove(PackFile());
  // A new client and cache over the same data folder take the place of a restart. The bodies are
  // released too, or the female would still be loaded and the cache would not be asked.
  StartTransfers();
  bodies->ReleaseContentPacks();
  // The female has to stop being the active model first, since picking the active one only closes
  // the popup.
  Pick(ModelType::Male);
  Slide();
  ASSERT_EQ(game().currentActveModel, ModelType::Male);
  PickFemaleAndWait();
  // No message means that the missing file did not lead to a failed download.
  EXPECT_EQ(Message(), "");
  EXPECT_EQ(game().currentActveModel, ModelType::Female) << "served from the cache, with no transfer";
}

// Free space at the pack's size is not enough: the storage message, no
// download; an unknown free space tries the download.
TEST_F(ModelDownloadTest, WithoutStorageForThePackNothingIsFetched) {
  // Free space equals the entry's size of 1 MB, the largest amount that must still be refused.
  std::optional<platform::DiskSpace> space = platform::DiskSpace{.freeMb = 1, .usedMb = 10, .totalMb = 11};
  // Captures the variable by reference, so the reset further down changes what the device reports
  // from then on.
  device.SetSeams({.diskSpace = [&] { return space; }});
  OpenWithBodies();
  EXPECT_TRUE(PickFemaleAndWait().empty()) << "no progress popup";
  EXPECT_EQ(Message(), LocalizationManager::Live().GetText("popup_t67"));
  EXPECT_EQ(game().currentActveModel, ModelType::Male);

  // The old message has to be gone before the next pick, whose wait stops as soon as it sees a
  // message box.
  factory->generalPopupInstance.front()->Hide();
  StepSeconds(0.5);
  // An empty value stands for free space that is not known.
  space.reset();
  PickFemaleAndWait();
  EXPECT_EQ(game().currentActveModel, ModelType::Female);
}

// A pack that cannot be had, or that lacks a part its entry names, is a
// failed download.
struct BrokenPackCase {
  const char* name;
  friend void PrintTo(const BrokenPackCase& c, std::ostream* out) { *out << c.name; }
  // True for a pack that can be fetched but lacks the part its entry names, false for no file at
  // all.
  bool fileThere;
};

class BrokenPackTest : public ModelDownloadTest, public testing::WithParamInterface<BrokenPackCase> {};

TEST_P(BrokenPackTest, SaysTheDownloadFailedKeepsTheModelAndARetryIsFree) {
  // Takes away the good pack written by the constructor, so each case begins with its own broken
  // one.
  std::filesystem::remove(PackFile());
  if (GetParam().fileThere) {
    std::ofstream(PackFile(), std::ios::binary)
        << testsupport::MakeZip({{"OtherBody.json", testsupport::PlanText("Female", {"FEMALE_STOMACH"})}});
  }
  OpenWithBodies();
  // Enough for either price, so a charge made by mistake would show in the totals at the end.
  Hold(5000, 80);
  PickFemaleAndWait();
  EXPECT_EQ(Message(), LocalizationManager::Live().GetText("popup_t66"));
  EXPECT_TRUE(AbstractPopup::GetActivePopup<PopupWithProgressbar>().empty());
  EXPECT_EQ(game().currentActveModel, ModelType::Male);
  // The male's list must be back after the failure, not left hidden or replaced.
  EXPECT_EQ(RowOrder().front(), ElementType::MALE_STOMACH);
  EXPECT_EQ(Status(ModelType::Female).modelUnlockStatus, LockStatus::Unlocked) << "the payment is kept";

  factory->generalPopupInstance.front()->Hide();
  StepSeconds(0.5);
  // Puts the complete pack in place under the unchanged version, which is what separates the two
  // cases below.
  WritePack();
  PickFemaleAndWait();
  EXPECT_EQ(UnlockPopup(), nullptr) << "no price asked again";
  // A version that was fetched and refused stays refused (a mended pack
  // comes with a new version); one never fetched is fetched now.
  EXPECT_EQ(game().currentActveModel, GetParam().fileThere ? ModelType::Male : ModelType::Female);
  // Neither the failed attempt nor the retry touches the wallet.
  EXPECT_EQ(database().totalUserCells, IdleCurrency(5000));
  EXPECT_EQ(database().gameData.userDiamonds(), 80);
}

// The names become part of the test names, so they keep to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Packs, BrokenPackTest,
                         testing::Values(BrokenPackCase{"missing_file", false},
                                         BrokenPackCase{"missing_named_part", true}),
                         [](const testing::TestParamInfo<BrokenPackCase>& info) { return info.param.name; });

}  // namespace modelselectiontest
