// GameManager: the rules that move an element from locked to filled, the
// tap multiplier and the progress of a model.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "core/data/constants.h"
#include "core/data/data_manager.h"
#include "core/data/saved_keys.h"
#include "core/game/game_manager.h"
#include "platform/log/log.h"
#include "services/localization/localization_manager.h"

namespace {

// Moves elements through their statuses and keeps the numbers a tap depends on. Met requirements
// or a paid activation open an element, taps then buy cells with DNA, and a full element is marked
// completed, which feeds the completion of its model. The steps pass their results through fields
// of BodyPart: CalculateDepandency writes the gap to the base element, UpdateCellMultiplier turns
// that gap, the remaining cells and the chosen multiplier into the cells of one tap, and CheckFill
// and GetTapCost read the result. After cell counts change, dependencies must therefore be
// recomputed before multipliers, and multipliers before a price is quoted.
constexpr std::string_view kModule = "GAME";

// 32-bit sums wrap as the game's integers do, without undefined behaviour.
std::int32_t WrappingAdd(std::int32_t a, std::int64_t b) {
  // Only the low 32 bits of b take part, so 2147483647 plus 1 gives -2147483648.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// Puts the values into the slots {0}, {1} and so on, wherever each occurs. The search resumes
// behind the inserted text, so a value that contains its own slot cannot make the loop endless.
std::string Fill(std::string text, std::initializer_list<std::string> values) {
  int index = 0;
  for (const std::string& value : values) {
    const std::string slot = "{" + std::to_string(index++) + "}";
    for (std::size_t at = text.find(slot); at != std::string::npos; at = text.find(slot, at + value.size())) {
      text.replace(at, slot.size(), value);
    }
  }
  return text;
}

}  // namespace

// Each required element counts only up to its own requirement, so a surplus in one cannot cover a
// shortfall in another. With requirements of 10 and 20 and cells of 50 and 5, required is 30 and
// reached is 15, so the element stays locked. Without requirements both sums are 0, which counts
// as met.
bool GameManager::CheckElementUnlocked(BodyPart& bodyPart) {
  std::int32_t required = 0;
  std::int32_t reached = 0;
  for (const BaseValidation::RequiredElements& requirement : bodyPart.data->GetRequiredElementsToUnlock()) {
    const BodyPart& other = Database().GetBodyPart(requirement.elementType);
    required = WrappingAdd(required, requirement.requiredValue);
    reached =
        WrappingAdd(reached, std::min<std::int64_t>(other.data->currentTotalActiveCells, requirement.requiredValue));
  }
  bodyPart.unlockProgress = {required, reached};
  return required == reached;
}

// Until its base is completed, a dependent element may grow only while it has fewer cells than the
// base. With 30 cells in the base and 23 here the gap is 7 and growth is allowed; at 30 and 30 it
// is refused. An element without a base is always allowed.
void GameManager::CalculateDepandency(BodyPart& bodyPart) {
  bool enough = true;
  const BaseValidation& record = *bodyPart.data;
  if (record.isDepandentElement()) {
    const BaseValidation& base = *Database().GetBodyPart(record.depandentOnThisElement()).data;
    if (base.elementStatus() != ElementStatus::Completed) {
      // The gap loses its sign here, so it cannot tell which element is ahead; the comparison
      // below does that.
      bodyPart.cellDiffrenceWithForBaseDependent =
          std::abs(base.currentTotalActiveCells - record.currentTotalActiveCells);
      enough = record.currentTotalActiveCells < base.currentTotalActiveCells;
    }
  }
  bodyPart.isBaseDepandencyValueEnoughToCreate = enough;
}

// Uses the gaps as CalculateDepandency last left them and does not refresh them itself.
void GameManager::UpdateCellMultiplier(int mul) {
  for (const std::shared_ptr<BodyPart>& element : Database().GetModelInfo(currentActveModel).bodyPartsData) {
    const BaseValidation& record = *element->data;
    switch (record.elementStatus()) {
      case ElementStatus::Locked:
      case ElementStatus::LockedAndNeedToActivate: element->cellAddMultiplier = 1; break;
      case ElementStatus::Completed:
        // This is not an amount a tap can add, since CheckFill refuses every status but Unlocked.
        element->cellAddMultiplier = static_cast<std::int32_t>(record.cellMaxLimit());
        break;
      case ElementStatus::Unlocked: {
        // With mul at 100, 40 cells remaining and a gap of 7, a dependent element gets 7 and an
        // independent one 40.
        int cells = std::min(mul, element->GetRemainingMeshCells());
        // A gap of 0 sets no cap here; while the base is unfinished, CheckFill turns such an
        // element away.
        if (record.isDepandentElement() && element->cellDiffrenceWithForBaseDependent > 0) {
          cells = std::min(cells, element->cellDiffrenceWithForBaseDependent);
        }
        element->cellAddMultiplier = cells;
        break;
      }
    }
  }
}

bool GameManager::IsEnoughCellsAvailableToActivate(const BodyPart& bodyPart) const {
  return Database().IsLowerThenTotalCells(MyCurrency::IdleCurrency(bodyPart.data->activatePrice()));
}

void GameManager::AddCellForBodyPart(BodyPart& bodyPart) { bodyPart.data->currentTotalActiveCells += 1; }

// Compares the cell count with the limit, so it can hold before the status says Completed. The
// overloads that take element types read the status instead.
bool GameManager::CheckIsCompleted(const BodyPart& bodyPart) const {
  return static_cast<std::int64_t>(bodyPart.data->currentTotalActiveCells) == bodyPart.data->cellMaxLimit();
}

bool GameManager::CheckIsCompleted(ElementType elementType) {
  return Database().GetBodyPart(elementType).data->elementStatus() == ElementStatus::Completed;
}

// An empty list counts as completed.
bool GameManager::CheckIsCompleted(const std::vector<ElementType>& elementTypes) {
  return std::all_of(elementTypes.begin(), elementTypes.end(),
                     [this](ElementType type) { return CheckIsCompleted(type); });
}

// The status is set before the save so that the record is written with it. Nobody is told here;
// FillElementByTap calls onElementCompleted itself.
void GameManager::MarkAsCompleted(BodyPart& bodyPart) {
  bodyPart.data->elementStatus(ElementStatus::Completed);
  bodyPart.data->SaveData();
}

// Pools the cells of all elements instead of averaging their shares, so large elements weigh more:
// 50 of 100 and 0 of 300 give 50 ÷ 400, or 0.125.
float GameManager::TotalModelProgress(ModelType model) {
  std::int32_t cells = 0;
  std::int32_t limits = 0;
  for (const std::shared_ptr<BodyPart>& element : Database().GetModelInfo(model).bodyPartsData) {
    cells = WrappingAdd(cells, element->data->currentTotalActiveCells);
    limits = WrappingAdd(limits, static_cast<std::int32_t>(element->data->cellMaxLimit()));
  }
  // A model with nothing to fill has no progress, not 0 ÷ 0.
  return limits == 0 ? 0.0F : static_cast<float>(cells) / static_cast<float>(limits);
}

CharacterSelectionData GameManager::GetCharacterSelectionData(ModelType model) {
  GameDatabase& database = Database();
  CharacterSelectionData data;
  data.modelType = model;
  for (const std::shared_ptr<GameDatabase::ModelInfo>& definition : database.modelsDataArray) {
    if (definition->modelType == model) {
      data.modelInfo = definition;
      break;
    }
  }
  if (!data.modelInfo) throw std::out_of_range("Key not found : " + std::string(ToString(model)));
  data.progress = TotalModelProgress(model);
  data.characterName = data.modelInfo->modelName;
  // This is a pointer to the live status, not a snapshot like the progress, so it must not be used
  // after the database is gone.
  data.modelStatedata = &database.gameData.getStatusForModel(model);
  // A model without a configured order keeps the default sortingData.
  if (const std::optional<std::int32_t> order = gameConfig->modelSoringOrder.OrderOf(model)) data.sortingData = *order;
  return data;
}

// The texts are stored on the elements, so they stay in the old language until this runs again.
void GameManager::UpdateElementNameTextForLocale() {
  const LocalizationManager& texts = LocalizationManager::Live();
  for (const std::shared_ptr<BodyPart>& element : Database().allModelsBodyPartData) {
    element->elementNameInLower = texts.GetText(element->data->localeKeyForLowerElementName);
    element->elementNameInUpper = texts.GetText(element->data->localeKeyForUpperElementName);
    element->elementNameInTitle = texts.GetText(element->data->localeKeyForElementName);
  }
}

void GameManager::UpdateModelNamelInLocale() {
  for (const std::shared_ptr<GameDatabase::ModelInfo>& definition : Database().modelsDataArray) {
    definition->modelName = LocalizationManager::Live().GetText(definition->modelNameLocaleKey);
  }
}

void GameManager::ValidateDataForGame() {
  GameDatabase& database = Database();
  for (const std::shared_ptr<BodyPart>& element : database.allModelsBodyPartData) {
    const BaseValidation& record = *element->data;
    const std::vector<ElementType>& completion = database.GetModelInfo(record.modelType).elementsListForCompletedModel;
    for (const BaseValidation::RequiredElements& requirement : record.GetRequiredElementsToUnlock()) {
      // A required element must be on the completion list of the model that the requiring element
      // belongs to.
      if (std::find(completion.begin(), completion.end(), requirement.elementType) == completion.end()) {
        platform::Log::Error(kModule, "Invalid required type : " + ToString(requirement.elementType) +
                                          " For Element : " + ToString(record.elementType));
      }
      const std::int64_t limit = database.GetBodyPart(requirement.elementType).data->cellMaxLimit();
      // With a limit of 50 and a requirement of 80, even a full element would leave
      // CheckElementUnlocked at 50 of 80.
      if (limit < requirement.requiredValue) {
        platform::Log::Error(kModule, Fill("Invalid required value for {0} => {1} \n Total {2} and required {3}",
                                           {ToString(record.elementType), ToString(requirement.elementType),
                                            std::to_string(limit), std::to_string(requirement.requiredValue)}));
      }
    }
    if (record.isDepandentElement()) {
      const std::int64_t baseLimit = database.GetBodyPart(record.depandentOnThisElement()).data->cellMaxLimit();
      // A dependent element and its base are expected to have the same number of cells.
      if (record.cellMaxLimit() != baseLimit) {
        platform::Log::Error(kModule, Fill("Invalid dependent value for {0} => {1}, {2} => {3}",
                                           {ToString(record.elementType), ToString(record.depandentOnThisElement()),
                                            std::to_string(record.cellMaxLimit()), std::to_string(baseLimit)}));
      }
    }
  }
}

// [the tap multiplier] --------------------------------------------------------

void GameManager::LoadCellAddMultiplier() {
  // A saved place outside the table moves to the nearest end: -1 loads 1 and 7 loads 100. The
  // multipliers of the elements are left alone until UpdateCellMultiplier runs.
  const int last = static_cast<int>(Constants::cellAddMultiplayerArray.size()) - 1;
  cellAddMultiplier = Constants::cellAddMultiplayerArray[static_cast<std::size_t>(
      std::clamp(DataManager::Get(SavedKeys::cellAddMultiplierIndex), 0, last))];
}

void GameManager::SetCellAddMultiplierIndex(int index) {
  // A wrong place is refused before anything is saved or changed, whereas loading clamps it.
  if (index < 0 || index >= static_cast<int>(Constants::cellAddMultiplayerArray.size())) {
    throw std::out_of_range("tap multiplier: no place " + std::to_string(index) + " in the table of 3");
  }
  DataManager::Set(SavedKeys::cellAddMultiplierIndex, index);
  cellAddMultiplier = Constants::cellAddMultiplayerArray[static_cast<std::size_t>(index)];
  UpdateCellMultiplier(cellAddMultiplier);
}

void GameManager::CycleCellAddMultiplier() {
  const auto& table = Constants::cellAddMultiplayerArray;
  const auto at = std::find(table.begin(), table.end(), cellAddMultiplier);
  // A multiplier that is not in the table restarts at place 0. From 100, at place 2, the next
  // index is 3, which the remainder by 3 below turns into 0.
  const int index = at == table.end() ? 0 : static_cast<int>(at - table.begin()) + 1;
  SetCellAddMultiplierIndex(index % static_cast<int>(table.size()));
}

// [taps and status changes] ---------------------------------------------------

MyCurrency::IdleCurrency GameManager::GetTapCost(const BodyPart& bodyPart) {
  // The whole batch is charged at the current cost of one cell: cost 3, 10 cells and a power
  // multiplier of 2 give 60.
  return bodyPart.data->GetCurrentCost() * MyCurrency::IdleCurrency(bodyPart.cellAddMultiplier) *
         MyCurrency::IdleCurrency(Database().dnaConfigData->power.GetCurrentPowerMultiplier());
}

GameManager::FillRefusal GameManager::CheckFill(BodyPart& bodyPart) {
  if (bodyPart.data->elementStatus() != ElementStatus::Unlocked) return FillRefusal::NotUnlocked;
  // The base may have grown since the last refresh, so the dependency is recomputed before it is
  // read.
  CalculateDepandency(bodyPart);
  if (!bodyPart.isBaseDepandencyValueEnoughToCreate) return FillRefusal::BaseAhead;
  // An empty batch would have a price of 0, so it is caught before the price is compared.
  if (bodyPart.cellAddMultiplier <= 0) return FillRefusal::NothingToAdd;
  if (Database().dnaConfigData->IsHigherThenTotalDNA(GetTapCost(bodyPart))) return FillRefusal::NotEnoughDna;
  return FillRefusal::None;
}

int GameManager::FillElementByTap(BodyPart& bodyPart) {
  // The fill button is enabled only for an unlocked element that its base
  // element allows to grow; a tap elsewhere does nothing, not even a click.
  const FillRefusal refusal = CheckFill(bodyPart);
  // A shortage of DNA passes this line so that the click is still heard, and then returns below
  // with nothing paid.
  if (refusal != FillRefusal::None && refusal != FillRefusal::NotEnoughDna) return 0;
  PlayButtonClickSound();
  if (refusal == FillRefusal::NotEnoughDna) return 0;

  BaseValidation& record = *bodyPart.data;
  GameDatabase& database = Database();
  CurrencyDNAConfigData& dna = *database.dnaConfigData;
  // The price is taken while the batch size is still the one CheckFill has just approved.
  dna.SubtractFromDNA(GetTapCost(bodyPart));
  ThrowDNAChanged();

  // The size is copied because UpdateCellMultiplier below overwrites the field, and the caller
  // must get the number really added.
  const int cells = bodyPart.cellAddMultiplier;
  for (int i = 0; i < cells; ++i) AddCellForBodyPart(bodyPart);
  record.SaveData();
  // The tapped element may be the base of others, so every gap in the active model is renewed
  // before UpdateCellMultiplier reads them.
  for (const std::shared_ptr<BodyPart>& element : database.GetModelInfo(currentActveModel).bodyPartsData) {
    CalculateDepandency(*element);
  }
  CalCulateCellGenerationPerSecond();
  database.SaveGameData();
  const bool completed = CheckIsCompleted(bodyPart);
  if (completed) MarkAsCompleted(bodyPart);
  // Runs after the completion mark so that the multiplier follows the new status.
  UpdateCellMultiplier(cellAddMultiplier);
  // The list's refresh opens what the new cells allow before anyone hears of
  // the completion.
  UnlockReadyElements(currentActveModel);
  if (completed && onElementCompleted) onElementCompleted(bodyPart);
  return cells;
}

// Activation is paid from the wallet, unlike taps, which cost DNA. Both checks come before the
// payment, so a refusal changes nothing.
bool GameManager::ActivateElement(BodyPart& bodyPart) {
  if (bodyPart.data->elementStatus() != ElementStatus::LockedAndNeedToActivate) return false;
  if (!IsEnoughCellsAvailableToActivate(bodyPart)) return false;
  Database().SubtractFromTotalUserCoin(MyCurrency::IdleCurrency(bodyPart.data->activatePrice()));
  bodyPart.data->elementStatus(ElementStatus::Unlocked);
  bodyPart.data->SaveData();
  return true;
}

void GameManager::PrepareModelElements(ModelType model) {
  GameDatabase::ModelInfo& definition = Database().GetModelInfo(model);
  for (const std::shared_ptr<BodyPart>& element : definition.bodyPartsData) {
    BaseValidation& record = *element->data;
    if (record.elementStatus() == ElementStatus::Completed) {
      // The status outranks the count: an element marked completed with 90 of 100 cells is raised
      // to 100.
      record.currentTotalActiveCells = static_cast<std::int32_t>(record.cellMaxLimit());
    }
    if (record.elementStatus() == ElementStatus::Locked && CheckElementUnlocked(*element)) {
      record.elementStatus(ElementStatus::Unlocked);
    }
    if (CheckIsCompleted(*element)) MarkAsCompleted(*element);
  }
  // A second pass is needed because the first can complete a base that stands later in the list
  // than its dependent.
  for (const std::shared_ptr<BodyPart>& element : definition.bodyPartsData) CalculateDepandency(*element);
  // UpdateCellMultiplier works on the active model alone, so for another model the call would not
  // touch these elements.
  if (model == currentActveModel) UpdateCellMultiplier(cellAddMultiplier);
}

// One pass is enough: requirements look at cell counts, and unlocking an element adds no cells
// that could open another.
int GameManager::UnlockReadyElements(ModelType model) {
  int unlocked = 0;
  for (const std::shared_ptr<BodyPart>& element : Database().GetModelInfo(model).bodyPartsData) {
    BaseValidation& record = *element->data;
    if (record.elementStatus() != ElementStatus::Locked || !CheckElementUnlocked(*element)) continue;
    // An element with an activation price waits for ActivateElement instead of opening at once.
    record.elementStatus(record.activatePrice() > 0 ? ElementStatus::LockedAndNeedToActivate : ElementStatus::Unlocked);
    record.SaveData();
    ++unlocked;
    TriggerNewElementUnlockedEvent(*element);
  }
  // A newly unlocked element takes the current multiplier at once, not at the next tap.
  if (unlocked > 0 && model == currentActveModel) UpdateCellMultiplier(cellAddMultiplier);
  return unlocked;
}

std::vector<ModelType> GameManager::MarkCompletedModels() {
  GameDatabase& database = Database();
  std::vector<ModelType> marked;
  for (const std::shared_ptr<GameDatabase::ModelInfo>& definition : database.modelsDataArray) {
    GameData::ModelInfo& status = database.gameData.getStatusForModel(definition->modelType);
    // Models already marked are passed over, so a model is returned only by the call that marks
    // it.
    if (status.modelBodyCompletedStatus == CompletedStatus::Completed) continue;
    if (!CheckIsCompleted(definition->elementsListForCompletedModel)) continue;
    status.modelBodyCompletedStatus = CompletedStatus::Completed;
    marked.push_back(definition->modelType);
  }
  // One save covers all the models marked in this call.
  if (!marked.empty()) database.SaveGameData();
  return marked;
}
