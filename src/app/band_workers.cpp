/*
 * Start publishes a job under the mutex and bumps run_, by which each sleeping thread knows there
 * is new work, and it returns only when running_ is back to zero, so the caller's job may live on
 * its stack.
 */
#include "app/band_workers.h"

#include <algorithm>

namespace app {

BandWorkers::BandWorkers(int bands) {
  // Four bands make three threads, for bands 1 to 3; one or fewer makes none.
  for (int band = 1; band < std::max(1, bands); ++band) {
    threads_.emplace_back([this, band] { Work(band); });
  }
}

BandWorkers::~BandWorkers() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  for (std::thread& thread : threads_) {
    thread.join();
  }
}

void BandWorkers::Start(Call call, void* job) {
  {
    std::lock_guard lock(mutex_);
    call_ = call;
    job_ = job;
    running_ = static_cast<int>(threads_.size());
    ++run_;
  }
  wake_.notify_all();
  call(job, 0);
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return running_ == 0; });
}

void BandWorkers::Work(int band) {
  std::uint64_t seen = 0;
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stop_ || run_ != seen; });
    if (stop_) {
      return;
    }
    seen = run_;
    const Call call = call_;
    void* job = job_;
    lock.unlock();
    call(job, band);
    lock.lock();
    if (--running_ == 0) {
      done_.notify_one();
    }
  }
}

}  // namespace app
