#pragma once
// A component that writes each lifecycle callback it receives into a shared
// journal ("tag:Update"), with optional hooks to act in the middle of a frame.

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace testsupport {

using Journal = std::vector<std::string>;

class Recorder : public platform::Component {
 public:
  Recorder(Journal& journal, std::string tag) : journal_(&journal), tag_(std::move(tag)) {}

  std::function<void()> onAwake;
  std::function<void()> onUpdate;

 protected:
  void Awake() override { Note("Awake", onAwake); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update", onUpdate); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* callback, const std::function<void()>& hook = {}) {
    journal_->push_back(tag_ + ":" + callback);
    if (hook) hook();
  }

  Journal* journal_;
  std::string tag_;
};

}  // namespace testsupport
