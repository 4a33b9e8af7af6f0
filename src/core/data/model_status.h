#pragma once
// Per-model states and the currency a model's unlock price is asked in. All are
// saved as their integer values.

#include <cstdint>

// Whether a model may be played.
enum class LockStatus : std::int32_t { Locked = 0, Unlocked = 1 };

// Whether a model's body is finished.
enum class CompletedStatus : std::int32_t { Incomplete = 0, Completed = 1 };

// Values start at 1 on purpose: they come from remote data that uses them so.
enum class ModelUnlockType : std::int32_t { Cell = 1, Diamond = 2 };

// Selects the per-platform entries of downloadable model content.
enum class ApplicationPlatformType : std::int32_t { Android = 0, iOS = 1 };
