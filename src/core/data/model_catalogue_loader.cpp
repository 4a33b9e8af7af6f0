/*
 * Builds model definitions from JSON content: an index lists model names, and each name leads to
 * one JSON document beside it. Parsed text is first checked for member names the plain records
 * below don't have, then converted to those records, and finally translated into a ModelDefinition
 * with its names resolved to enumerators. Problems found on the way go through Fail, which adds
 * the file and the position, and a JsonError from parsing or conversion is turned into the same
 * exception type. The first error ends the load, so no partly filled definition or catalogue is
 * returned.
 */
#include "core/data/model_catalogue_loader.h"

#include <fstream>
#include <optional>
#include <sstream>

#include "core/data/validation_kinds.h"
#include "platform/json/json_record.h"

namespace {

// [the file format] -----------------------------------------------------------

struct RequirementFile {
  std::string elementType;
  std::int64_t requiredValue = 0;
};
// The names listed here are also the ones CheckMembers accepts, because it writes out a default
// record to learn them. A field added to a struct therefore has to be added to its list as well,
// or content that uses it is rejected as unknown.
QUILLORY_JSON_RECORD(RequirementFile, elementType, requiredValue)

struct ElementFile {
  std::string kind;
  std::string elementType;
  std::string name;
  std::int32_t sortingOrder = 0;
  std::int64_t cellMaxLimit = 0;
  std::int64_t cost = 0;
  float baseCostMultiplier = 0.0F;
  std::int64_t defaultCellsBoostPerUpgrade = 0;
  std::string localeKeyForUpperElementName;
  std::string localeKeyForElementName;
  std::string localeKeyForLowerElementName;
  std::string largeIcon;
  std::string dependsOn;  // empty: the element may overtake any other
  std::string depandentTextForValidation;
  std::vector<RequirementFile> requirements;
};
QUILLORY_JSON_RECORD(ElementFile, kind, elementType, name, sortingOrder, cellMaxLimit, cost, baseCostMultiplier,
                     defaultCellsBoostPerUpgrade, localeKeyForUpperElementName, localeKeyForElementName,
                     localeKeyForLowerElementName, largeIcon, dependsOn, depandentTextForValidation, requirements)

struct ModelFile {
  std::string modelType;
  std::string modelName;
  std::string modelNameLocaleKey;
  std::string balanceTable;
  std::string elementsViewTemplate;
  std::string frontFaceImage;
  std::string coloredSprite;
  std::string blueSprite;
  std::string brownSprite;
  std::vector<std::string> elementsListForCompletedModel;  // empty: every element of the model
  std::vector<ElementFile> elements;
};
QUILLORY_JSON_RECORD(ModelFile, modelType, modelName, modelNameLocaleKey, balanceTable, elementsViewTemplate,
                     frontFaceImage, coloredSprite, blueSprite, brownSprite, elementsListForCompletedModel, elements)

struct CatalogueFile {
  std::vector<std::string> models;
};
QUILLORY_JSON_RECORD(CatalogueFile, models)

// [checks] --------------------------------------------------------------------

using Json = nlohmann::ordered_json;

// Joins the non-empty parts with colons, as in: model catalogue 'male.json': elements[2].kind:
// unknown kind "X". An empty position, used for the root object, drops the middle part. Being
// noreturn, it lets callers such as ElementNamed end without a return value.
[[noreturn]] void Fail(std::string_view file, std::string_view where, std::string_view problem) {
  std::string message = "model catalogue '" + std::string(file) + "'";
  if (!where.empty()) message += ": " + std::string(where);
  throw CatalogueError(message + ": " + std::string(problem));
}

// Every member of `object` must be one the record writes.
template <class Record>
void CheckMembers(const Json& object, std::string_view file, const std::string& where) {
  if (!object.is_object()) return;  // the record reader reports the wrong shape
  // The allowed names come from a default record written as JSON, so they follow the record macro
  // without a second list. Only this one level is compared; nested objects need a call of their
  // own, which ReadModelDefinition makes for elements and requirements.
  const Json known = Record{};
  for (const auto& [member, value] : object.items()) {
    if (!known.contains(member)) Fail(file, where, "unknown member \"" + member + "\"");
  }
}

// The caller passes the position of the name inside the document, so the message points at the
// exact member, such as elements[2].dependsOn.
ElementType ElementNamed(std::string_view name, std::string_view file, const std::string& where) {
  if (const std::optional<ElementType> type = ElementTypeFromName(name)) return *type;
  Fail(file, where, "unknown element type \"" + std::string(name) + "\"");
}

std::string ReadFile(const std::filesystem::path& path) {
  // Binary mode hands the parser the bytes as stored, without newline translation.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw CatalogueError("model catalogue: cannot read " + path.string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Makes the rule object for the entry's kind, then copies the plain values and resolves the
// element names. The position passed in is extended for each nested name, so a bad requirement is
// reported as elements[2].requirements[0].elementType.
std::shared_ptr<BaseValidation> MakeRecord(const ElementFile& entry, std::string_view file, const std::string& where) {
  std::shared_ptr<BaseValidation> record = MakeValidation(entry.kind);
  if (!record) Fail(file, where, "unknown kind \"" + entry.kind + "\"");
  record->elementType = ElementNamed(entry.elementType, file, where + ".elementType");
  record->m_elementnName = entry.name;
  record->sortingOrder = entry.sortingOrder;
  record->m_cellMaxLimit = entry.cellMaxLimit;
  record->m_cost = entry.cost;
  record->m_baseCostMultiplier = entry.baseCostMultiplier;
  record->m_defaultCellsBoostPerUpgrade = entry.defaultCellsBoostPerUpgrade;
  record->localeKeyForUpperElementName = entry.localeKeyForUpperElementName;
  record->localeKeyForElementName = entry.localeKeyForElementName;
  record->localeKeyForLowerElementName = entry.localeKeyForLowerElementName;
  record->largeIconSprite = entry.largeIcon;
  // An empty name means no dependency, so it must not reach ElementNamed, which would reject it.
  // The flag and the element are set together.
  if (!entry.dependsOn.empty()) {
    record->m_isDepandentElement = true;
    record->m_depandentElement = ElementNamed(entry.dependsOn, file, where + ".dependsOn");
  }
  record->depandentTextForValidation = entry.depandentTextForValidation;
  for (std::size_t i = 0; i < entry.requirements.size(); ++i) {
    const std::string at = where + ".requirements[" + std::to_string(i) + "]";
    record->m_requiredElementsToUnlock.push_back(
        {.elementType = ElementNamed(entry.requirements[i].elementType, file, at + ".elementType"),
         .requiredValue = entry.requirements[i].requiredValue});
  }
  // Stem of the file and the element: tells two records of one element apart.
  std::string_view stem = file;
  // The folder is cut before the extension, so a dot in a folder name can't be mistaken for the
  // start of the extension. For content/models/male.json and element type MALE_HEART the record's
  // name becomes male/MALE_HEART.
  if (const auto slash = stem.find_last_of('/'); slash != std::string_view::npos) stem.remove_prefix(slash + 1);
  if (const auto dot = stem.rfind('.'); dot != std::string_view::npos) stem = stem.substr(0, dot);
  record->name = std::string(stem) + "/" + entry.elementType;
  return record;
}

}  // namespace

// Works in three steps: check the member names on the raw JSON, convert it to ModelFile, then
// translate that into the definition. The name check has to use the raw JSON because the converted
// record no longer shows which members the text contained.
std::shared_ptr<ModelDefinition> ReadModelDefinition(std::string_view text, std::string_view fileName) {
  ModelFile model;
  try {
    const Json json = platform::json::Parse(text);
    CheckMembers<ModelFile>(json, fileName, "");
    // The walk goes only into values of the expected shape, and find yields end() on anything that
    // is not an object. A wrong shape is left for the conversion below to judge.
    if (const auto elements = json.find("elements"); elements != json.end() && elements->is_array()) {
      for (std::size_t i = 0; i < elements->size(); ++i) {
        const Json& element = (*elements)[i];
        const std::string where = "elements[" + std::to_string(i) + "]";
        CheckMembers<ElementFile>(element, fileName, where);
        if (const auto req = element.find("requirements"); req != element.end() && req->is_array()) {
          for (std::size_t r = 0; r < req->size(); ++r) {
            CheckMembers<RequirementFile>((*req)[r], fileName, where + ".requirements[" + std::to_string(r) + "]");
          }
        }
      }
    }
    model = json.get<ModelFile>();
  } catch (const platform::json::JsonError& error) {
    // Only JsonError is converted here; a CatalogueError thrown by CheckMembers passes through
    // with its own position intact.
    Fail(fileName, error.path(), error.reason());
  }

  auto definition = std::make_shared<ModelDefinition>();
  // Unlike the element names, the model type is resolved here directly, and an unknown name ends
  // the load before any rule record is made.
  const std::optional<ModelType> type = ModelTypeFromName(model.modelType);
  if (!type) Fail(fileName, "modelType", "unknown model type \"" + model.modelType + "\"");
  definition->modelType = *type;
  definition->modelName = model.modelName;
  definition->modelNameLocaleKey = model.modelNameLocaleKey;
  definition->balanceTable = model.balanceTable;
  definition->elementsViewTemplate = model.elementsViewTemplate;
  definition->frontFaceImage = model.frontFaceImage;
  definition->coloredSprite = model.coloredSprite;
  definition->blueSprite = model.blueSprite;
  definition->brownSprite = model.brownSprite;
  // File order is kept, since it decides ties in sortingOrder and bodyPartsData is later matched
  // to this list by index.
  for (std::size_t i = 0; i < model.elements.size(); ++i) {
    definition->validationsData.push_back(
        MakeRecord(model.elements[i], fileName, "elements[" + std::to_string(i) + "]"));
  }
  // This has to run after validationsData is filled, because an omitted or empty list is replaced
  // by the element types of those records. A model with three elements and no list is complete
  // when all three are.
  if (model.elementsListForCompletedModel.empty()) {
    for (const auto& record : definition->validationsData) {
      definition->elementsListForCompletedModel.push_back(record->elementType);
    }
  } else {
    for (std::size_t i = 0; i < model.elementsListForCompletedModel.size(); ++i) {
      definition->elementsListForCompletedModel.push_back(ElementNamed(
          model.elementsListForCompletedModel[i], fileName, "elementsListForCompletedModel[" + std::to_string(i) + "]"));
    }
  }
  return definition;
}

// Reads the index first and then each model it names, in index order. With "models": ["male"] it
// opens catalogue.json and then male.json in the same folder. A file that can't be read throws
// from ReadFile and stops the whole load.
CharacterViseModelData LoadModelCatalogue(const std::filesystem::path& folder) {
  const std::filesystem::path indexPath = folder / "catalogue.json";
  CatalogueFile index;
  try {
    const Json json = platform::json::Parse(ReadFile(indexPath));
    CheckMembers<CatalogueFile>(json, indexPath.string(), "");
    index = json.get<CatalogueFile>();
  } catch (const platform::json::JsonError& error) {
    Fail(indexPath.string(), error.path(), error.reason());
  }
  CharacterViseModelData catalogue;
  for (const std::string& name : index.models) {
    const std::filesystem::path file = folder / (name + ".json");
    // The path does more than label messages: MakeRecord takes the first part of each record's
    // name from it, so renaming a model file renames its records.
    catalogue.modelInfos.push_back(ReadModelDefinition(ReadFile(file), file.string()));
  }
  return catalogue;
}
