// Work that takes longer than a frame, done on a thread of its own while
// the window stays responsive.
#pragma once

#include <QObject>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

// One job at a time; one asked while another runs waits its turn, and a
// newer one takes its place. A job's result (the function it gives back)
// runs on the window's thread, and only when no newer job was asked since:
// what is shown is always what the latest ask gave. Where no thread can be
// had, a job runs as it is asked.
class TBackground : public QObject {
 public:
  using TResult = std::function<void()>;
  using TJob = std::function<TResult()>;
  explicit TBackground(QObject* parent = nullptr);
  ~TBackground() override;  // waits for the job running; shows nothing more

  void Ask(TJob job);
  // Whether a job asked has not shown its result yet.
  bool Busy() const { return FAsked != FShown; }
  // Until the latest job asked has shown its result.
  void Wait();
  // A failure of a job, told on the window's thread.
  std::function<void(std::exception_ptr)> OnFailure;

 private:
  void Start(TJob job, unsigned number);
  void Came(unsigned number);

  std::thread FWorker;
  TJob FWaiting;          // asked while another ran
  unsigned FAsked = 0;    // the number of the latest job asked
  unsigned FShown = 0;    // the latest whose result came
  unsigned FRunning = 0;  // the job on the worker, 0 for none
  TResult FResult;        // the running job's, once made
  std::exception_ptr FFailure;
  std::mutex FLock;
};
