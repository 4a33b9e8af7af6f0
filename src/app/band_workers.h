#pragma once
// Runs one job on several bands at once — the calling thread takes band 0,
// threads kept for the purpose take the others — and returns when every band
// is done. A run allocates nothing and costs a wake-up per thread.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace app {

class BandWorkers {
 public:
  explicit BandWorkers(int bands);
  ~BandWorkers();
  BandWorkers(const BandWorkers&) = delete;
  BandWorkers& operator=(const BandWorkers&) = delete;

  int bands() const { return static_cast<int>(threads_.size()) + 1; }

  // Calls job(band) for band 0 .. bands() - 1.
  template <class Job>
  void Run(Job& job) {
    Start([](void* j, int band) { (*static_cast<Job*>(j))(band); }, &job);
  }

 private:
  using Call = void (*)(void*, int);
  void Start(Call call, void* job);
  void Work(int band);

  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  Call call_ = nullptr;
  void* job_ = nullptr;
  std::uint64_t run_ = 0;
  int running_ = 0;
  bool stop_ = false;
};

}  // namespace app
