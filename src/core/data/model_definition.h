#pragma once
// A model's definition and the catalogue of all of them. Authored as content
// (content/models/, see model_catalogue_loader.h); the game database works on
// a copy and completes it at start-up.

#include <memory>
#include <string>
#include <vector>

#include "core/data/base_validation.h"
#include "core/data/body_part.h"
#include "core/data/element_type.h"
#include "core/data/model_type.h"
#include "platform/scene/ref.h"

// The gameplay screen's element list for one model (ui/screens).
class UIScrollView;

struct ModelDefinition {
  // The model's list while the gameplay screen shows it; reads empty once the
  // list is destroyed, so a model whose list has gone is never taken for the
  // one on screen.
  platform::Ref<UIScrollView> uiInstance;
  std::string modelName;
  std::string modelNameLocaleKey;
  ModelType modelType = ModelType::Male;
  // The model's elements; the list on screen sorts them by sortingOrder, ties
  // in this order.
  std::vector<std::shared_ptr<BaseValidation>> validationsData;
  // One per entry of validationsData, same order; built by the game database.
  std::vector<std::shared_ptr<BodyPart>> bodyPartsData;
  // The elements whose completion completes the model.
  std::vector<ElementType> elementsListForCompletedModel;
  std::string elementsViewTemplate;  // template name of the element list
  std::string frontFaceImage;        // art path: the face icon of model selection
  std::string coloredSprite;         // art path: the coloured portrait
  // Art paths: the locked model's silhouette in the blue and the brown theme.
  std::string blueSprite;
  std::string brownSprite;
  // Title of the balance table that may update this model's elements.
  std::string balanceTable;
};

struct CharacterViseModelData {
  std::vector<std::shared_ptr<ModelDefinition>> modelInfos;  // in catalogue order

  // New definitions holding the same rule records; the catalogue itself is
  // never changed by play.
  CharacterViseModelData Copy() const;

  // The balance-table titles the models name, in catalogue order, each once
  // (a model without one names none). Every per-model list of the loading
  // sequence (data files, remote table addresses) is this list.
  std::vector<std::string> BalanceTableTitles() const;
};
