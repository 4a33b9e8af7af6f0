#pragma once
// The receiver of a data file: a component beside the downloader that turns
// the file's text into game data.

#include <string_view>

#include "config/config_info.h"
#include "platform/scene/component.h"

class ISetDataWrapper : public platform::Component {
 public:
  // The name a data file's setDataType uses for this receiver.
  virtual std::string_view DataTypeName() const = 0;
  // Takes the entry's text (reads title and data).
  virtual void SetData(const ConfigInfo& configInfo) = 0;
  // Whether the text reads as this receiver's data; a downloaded file that
  // does not is refused before it replaces the stored copy.
  virtual bool CanRead(std::string_view text, std::string& reason) const = 0;
};
