#pragma once
// DataBundle: what a screen switch hands to the next screen's in-preparation
// (the store's tab to open, the amount a welcome screen offers). Keys are
// texts, values any copyable type; a value is read back as the type it was
// stored with, and a read as another type finds nothing rather than guessing.
//
//   DataBundle bundle;
//   bundle.Set("tab", 2);
//   int tab = bundle.Get<int>("tab", 0);

#include <any>
#include <map>
#include <string>
#include <string_view>
#include <utility>

class DataBundle {
 public:
  template <class T>
  void Set(std::string key, T value) {
    values_.insert_or_assign(std::move(key), std::any(std::move(value)));
  }

  bool Has(std::string_view key) const { return values_.find(key) != values_.end(); }

  // The value under `key` when it was stored as a T, else nullptr.
  template <class T>
  const T* Find(std::string_view key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? nullptr : std::any_cast<T>(&found->second);
  }

  // The value under `key` when it was stored as a T, else `fallback`.
  template <class T>
  T Get(std::string_view key, T fallback) const {
    const T* found = Find<T>(key);
    return found != nullptr ? *found : std::move(fallback);
  }

  void Remove(std::string_view key) {
    if (const auto found = values_.find(key); found != values_.end()) values_.erase(found);
  }
  std::size_t size() const { return values_.size(); }
  bool empty() const { return values_.empty(); }

 private:
  std::map<std::string, std::any, std::less<>> values_;
};
