#pragma once
// The rule-record kinds. They differ only in the key id under which a record
// saves its progress: nine build it from a prefix and the element's value
// ("male_18"), the others use their own kind name, so at most one element may
// use each of those.

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "core/data/base_validation.h"

// X(Kind, prefix): key id = prefix + the element type's value in decimal.
#define QUILLORY_PER_ELEMENT_VALIDATION_KINDS(X) \
  X(MaleValidation, "male_")                     \
  X(FamaleValidation, "female_")                 \
  X(AlienValidation, "alien_")                   \
  X(CyborgValidation, "cyborg_")                 \
  X(ZombieValidation, "zombie_")                 \
  X(YetiValidation, "yeti_")                     \
  X(MermaidValidation, "mermaid_")               \
  X(MaleClothValidation, "male_cloth_")          \
  X(FemaleClothValidation, "female_cloth_")

// X(Kind): key id = the kind's name.
#define QUILLORY_NAMED_VALIDATION_KINDS(X) \
  X(BloodValidation)                       \
  X(BloodVesselsValidation)                \
  X(BrainValidation)                       \
  X(EarsValidation)                        \
  X(EyesValidation)                        \
  X(HeartValidation)                       \
  X(MouthValidation)                       \
  X(NervesValidation)                      \
  X(NoseValidation)                        \
  X(SpinalCordValidation)                  \
  X(KidneysValidation)                     \
  X(LargeIntestineValidation)              \
  X(LiverValidation)                       \
  X(LungsValidation)                       \
  X(SmallIntestineValidation)              \
  X(StomachValidation)                     \
  X(HairValidation)                        \
  X(HandMusclesValidation)                 \
  X(HeadMusclesValidation)                 \
  X(LegMusclesValidation)                  \
  X(PelvisMusclesValidation)               \
  X(TorsoMusclesValidation)                \
  X(HandBonesValidation)                   \
  X(LegBonesValidation)                    \
  X(PelvisBoneValidation)                  \
  X(RibCageValidation)                     \
  X(SkullValidation)                       \
  X(SkinValidation)

#define QUILLORY_DECLARE_PER_ELEMENT_VALIDATION(Kind, prefix)                           \
  class Kind final : public BaseValidation {                                            \
   public:                                                                              \
    std::string GetKeyIdForData() const override {                                      \
      return prefix + std::to_string(static_cast<int>(elementType));                    \
    }                                                                                   \
    std::string_view KindName() const override { return #Kind; }                        \
  };
#define QUILLORY_DECLARE_NAMED_VALIDATION(Kind)                         \
  class Kind final : public BaseValidation {                            \
   public:                                                              \
    std::string GetKeyIdForData() const override { return #Kind; }      \
    std::string_view KindName() const override { return #Kind; }        \
  };

QUILLORY_PER_ELEMENT_VALIDATION_KINDS(QUILLORY_DECLARE_PER_ELEMENT_VALIDATION)
QUILLORY_NAMED_VALIDATION_KINDS(QUILLORY_DECLARE_NAMED_VALIDATION)

#undef QUILLORY_DECLARE_PER_ELEMENT_VALIDATION
#undef QUILLORY_DECLARE_NAMED_VALIDATION

// A new record of the named kind; nullptr for a name that is no kind.
std::shared_ptr<BaseValidation> MakeValidation(std::string_view kindName);

// Every kind's name, per-element kinds first.
std::span<const std::string_view> ValidationKindNames();
