/*
 * Ask starts a job on a worker thread, or parks it in FWaiting while one runs. The worker leaves
 * its outcome in FResult and FFailure under FLock and queues Came to the object's own thread. Came
 * then either shows the outcome or drops it and starts the parked job.
 */
#include "Background.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <system_error>

TBackground::TBackground(QObject* parent) : QObject(parent) {}

TBackground::~TBackground() {
  if (FWorker.joinable()) FWorker.join();
}

void TBackground::Ask(TJob job) {
  const unsigned number = ++FAsked;
  if (FRunning) {
    FWaiting = std::move(job);
    return;
  }
  Start(std::move(job), number);
}

void TBackground::Start(TJob job, unsigned number) {
  FRunning = number;
  auto work = [this, job = std::move(job), number] {
    TResult result;
    std::exception_ptr failure;
    try {
      result = job();
    } catch (...) {
      failure = std::current_exception();
    }
    {
      std::lock_guard<std::mutex> lock(FLock);
      FResult = std::move(result);
      FFailure = failure;
    }
    QMetaObject::invokeMethod(
        this, [this, number] { Came(number); }, Qt::QueuedConnection);
  };
  try {
    FWorker = std::thread(std::move(work));
  } catch (const std::system_error&) {
    work();  // no thread to be had: here, its result as it comes
  }
}

void TBackground::Came(unsigned number) {
  if (number != FRunning) return;  // already taken by Wait
  if (FWorker.joinable()) FWorker.join();
  // Cleared before the result runs, so a result that calls Ask starts its job at once.
  FRunning = 0;
  TResult result;
  std::exception_ptr failure;
  {
    std::lock_guard<std::mutex> lock(FLock);
    result = std::move(FResult);
    failure = FFailure;
    FResult = nullptr;
    FFailure = nullptr;
  }
  if (FWaiting) {
    // A newer job was asked meanwhile: this one's result is stale.
    TJob next = std::move(FWaiting);
    FWaiting = nullptr;
    // FWaiting holds only the latest ask: with 1 running, 2 and then 3 asked, 3 replaces 2 and
    // starts here as number 3.
    Start(std::move(next), FAsked);
    return;
  }
  FShown = number;
  if (failure) {
    if (OnFailure) OnFailure(failure);
  } else if (result) {
    result();
  }
}

void TBackground::Wait() {
  // Loops because Came may start the parked job instead of showing a result.
  while (Busy() && FRunning) {
    if (FWorker.joinable()) FWorker.join();
    Came(FRunning);
  }
}
