#pragma once
// One remotely updatable data file (a CSV table): where it comes from, where
// its stored copy lives, its built-in copy, its current text and who takes it.
// The loading scene sets the list; the loading sequence sets the addresses.

#include <functional>
#include <string>

#include "platform/scene/ref.h"

class ISetDataWrapper;

struct ConfigInfo {
  int index = 0;  // position in the downloader's list, set when downloading starts
  // The file's name for its receiver, and the saved key of the address it was
  // last downloaded from.
  std::string title;
  std::string url;                             // download address; empty: nothing to download
  std::string path;                            // the logical name; the stored copy's name derives from it
  std::string fullpath;                        // the stored copy, set when downloading starts
  std::string defaultFile;                     // the built-in copy's text
  std::string data;                            // the current text, handed to the receiver
  bool isAnyUpdate = false;                    // a download is due
  bool enableFileDownload = true;              // false: always the built-in copy, no stored copy, no download
  std::string setDataType;                     // the receiver's data type name ("SetRemoteData", "DNADatabase")
  platform::Ref<ISetDataWrapper> wrapperType;  // that receiver, found when downloading starts
  std::string encodedFileName;                 // the stored copy's file name
  std::function<void(bool)> donwloadResult;    // told whether this file's download succeeded
};
