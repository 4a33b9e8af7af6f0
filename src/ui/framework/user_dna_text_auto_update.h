#pragma once
// The DNA held in the short form: the current DNA at once when enabled, then
// every DNA update while enabled.

#include "core/data/currency_dna_config_data.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/text.h"

class UserDNATextAutoUpdate final : public platform::Component {
 public:
  platform::Ref<platform::Text> textView;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Write(const CurrencyDNAConfigData& dna) const;
};
