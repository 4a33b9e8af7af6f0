#pragma once
// The handle of an asynchronous service operation. The service completes it
// from its Poll on the game thread; the game tests IsCompleted() once per
// frame and reads the outcome after completion. Copies share one state.

#include <memory>
#include <string>
#include <utility>
#include <variant>

namespace platform {

template <class T = std::monostate>
class ServiceTask {
 public:
  // An empty task never completes.
  ServiceTask() = default;
  static ServiceTask Started() { return ServiceTask(std::make_shared<State>()); }

  bool IsCompleted() const { return state_ && state_->completed; }
  bool Succeeded() const { return IsCompleted() && state_->succeeded; }
  // Meaningful once completed with success.
  const T& Result() const { return state_ ? state_->result : kNone; }
  const std::string& ErrorText() const { return state_ ? state_->error : kNoText; }

  // For the service that runs the operation.
  void Complete(T result = T{}) const {
    state_->result = std::move(result);
    state_->succeeded = true;
    state_->completed = true;
  }
  void Fail(std::string error) const {
    state_->error = std::move(error);
    state_->completed = true;
  }

 private:
  struct State {
    bool completed = false;
    bool succeeded = false;
    std::string error;
    T result{};
  };
  explicit ServiceTask(std::shared_ptr<State> state) : state_(std::move(state)) {}

  inline static const T kNone{};
  inline static const std::string kNoText;
  std::shared_ptr<State> state_;
};

}  // namespace platform
