#include "text/Parts.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#include "Error.h"

namespace korvane {

namespace {

std::atomic<size_t> gParts{0}, gLeast{0};

// One caller's parts: taken by number by whoever is free, the caller too.
struct TJob {
  const std::function<void(size_t)>* Work = nullptr;
  size_t N = 0;
  std::atomic<size_t> Next{0};
  size_t Done = 0;    // under the pool's lock
  size_t Active = 0;  // workers still in the job, under the pool's lock
  std::vector<std::exception_ptr> Errors;
};

thread_local bool tIsWorker = false;

// Workers for the life of the process, started on first use. They wait
// for a job; the job is let go only once no worker holds it.
class TPool {
 public:
  // The pool's workers, as many as could be started up to `wanted`.
  size_t Workers(size_t wanted) {
    std::lock_guard<std::mutex> lock(FLock);
    while (FThreads.size() < wanted) {
      try {
        FThreads.emplace_back([this] { Serve(); });
      } catch (const std::system_error&) {
        break;
      }
    }
    return FThreads.size();
  }
  // One caller at a time; another runs its parts itself.
  bool TryTake() { return FBusy.try_lock(); }
  void Release() { FBusy.unlock(); }

  void Run(TJob& job) {
    {
      std::lock_guard<std::mutex> lock(FLock);
      FJob = &job;
      ++FGeneration;
    }
    FWake.notify_all();
    Take(job);
    std::unique_lock<std::mutex> lock(FLock);
    FDone.wait(lock, [&] { return job.Done == job.N && job.Active == 0; });
    FJob = nullptr;
  }

 private:
  static void RunOne(TJob& job, size_t k) {
    try {
      (*job.Work)(k);
    } catch (...) {
      job.Errors[k] = std::current_exception();
    }
  }
  // Parts of `job` until none is left.
  void Take(TJob& job) {
    size_t done = 0;
    for (size_t k; (k = job.Next.fetch_add(1)) < job.N; ++done) RunOne(job, k);
    std::lock_guard<std::mutex> lock(FLock);
    job.Done += done;
    if (job.Done == job.N) FDone.notify_all();
  }
  [[noreturn]] void Serve() {
    tIsWorker = true;
    unsigned seen = 0;
    for (;;) {
      TJob* job;
      {
        std::unique_lock<std::mutex> lock(FLock);
        FWake.wait(lock, [&] { return FJob && FGeneration != seen; });
        seen = FGeneration;
        job = FJob;
        ++job->Active;
      }
      Take(*job);
      std::lock_guard<std::mutex> lock(FLock);
      if (--job->Active == 0) FDone.notify_all();
    }
  }

  std::mutex FLock, FBusy;
  std::condition_variable FWake, FDone;
  std::vector<std::thread> FThreads;
  TJob* FJob = nullptr;
  unsigned FGeneration = 0;
};

// Never destroyed: its workers wait to the process's end.
TPool& Pool() {
  static TPool* pool = new TPool;
  return *pool;
}

// Where a part ends at or after `at`: past the line break found first.
size_t BreakFrom(std::string_view lines, size_t at) {
  for (; at < lines.size(); ++at) {
    const char c = lines[at];
    if (c == '\n') return at + 1;
    if (c == '\r' && at + 1 < lines.size() && lines[at + 1] != '\n')
      return at + 1;
  }
  return lines.size();
}

}  // namespace

size_t PartCount() {
  if (const size_t set = gParts.load()) return set;
  // Asked once: the system reads it from a file each time.
  static const size_t cores =
      std::clamp<size_t>(std::thread::hardware_concurrency(), 1, kMostParts);
  return cores;
}

size_t LeastPart() {
  const size_t set = gLeast.load();
  return set ? set : kLeastPart;
}

void SetParts(size_t parts, size_t least) {
  gParts = std::min(parts, kMostParts);
  gLeast = least;
}

std::vector<std::string_view> SplitLines(std::string_view lines, size_t parts,
                                         size_t least) {
  std::vector<std::string_view> out;
  least = std::max<size_t>(least, 1);
  parts = std::max<size_t>(1, std::min(parts, lines.size() / least));
  const size_t each = lines.size() / parts;
  size_t start = 0;
  for (size_t k = 1; k < parts && start < lines.size(); ++k) {
    const size_t end = BreakFrom(lines, std::max(start + least, k * each) - 1);
    if (end >= lines.size()) break;
    out.push_back(lines.substr(start, end - start));
    start = end;
  }
  out.push_back(lines.substr(start));
  return out;
}

void InParts(size_t n, const std::function<void(size_t)>& work) {
  try {
    TPool& pool = Pool();
    const bool shared = n > 1 && !tIsWorker && pool.TryTake();
    if (!shared || pool.Workers(PartCount() - 1) == 0) {
      if (shared) pool.Release();
      std::exception_ptr first;
      for (size_t k = 0; k < n; ++k) {
        try {
          work(k);
        } catch (...) {
          if (!first) first = std::current_exception();
        }
      }
      if (first) std::rethrow_exception(first);
      return;
    }
    TJob job;
    job.Work = &work;
    job.N = n;
    job.Errors.resize(n);
    pool.Run(job);
    pool.Release();
    for (const std::exception_ptr& e : job.Errors)
      if (e) std::rethrow_exception(e);
  } catch (const std::bad_alloc&) {
    throw Error(MsgId::OutOfMemory);
  }
}

size_t PosInLines(std::string_view key, std::string_view lines) {
  const std::vector<std::string_view> parts =
      SplitLines(lines, PartCount(), std::max(LeastPart(), key.size()));
  std::vector<size_t> found(parts.size(), std::string_view::npos);
  InParts(parts.size(), [&](size_t k) { found[k] = parts[k].find(key); });
  for (size_t k = 0; k < parts.size(); ++k)
    if (found[k] != std::string_view::npos)
      return static_cast<size_t>(parts[k].data() - lines.data()) + found[k];
  return std::string_view::npos;
}

struct TWriteBehind::State {
  std::function<void(std::string_view)> Write;
  std::vector<TBytes> Sets[2];
  size_t Count[2] = {0, 0};
  bool Posted[2] = {false, false};  // handed on and not yet written
  size_t Filling = 0;               // the set Next gives
  bool Ending = false;
  std::exception_ptr Failure;
  std::mutex Lock;
  std::condition_variable Changed;
  std::thread Writer;

  void WriteSet(size_t set) {
    for (size_t k = 0; k < Count[set]; ++k)
      Write(std::string_view(Sets[set][k].data(), Sets[set][k].size()));
  }
  void Serve() {
    for (size_t set = 0;; set ^= 1) {
      {
        std::unique_lock<std::mutex> lock(Lock);
        Changed.wait(lock, [&] { return Posted[set] || Ending; });
        if (!Posted[set]) return;
      }
      std::exception_ptr failed;
      try {
        WriteSet(set);
      } catch (...) {
        failed = std::current_exception();
      }
      std::lock_guard<std::mutex> lock(Lock);
      Posted[set] = false;
      Changed.notify_all();
      if (failed) {
        Failure = failed;
        return;
      }
    }
  }
  // Waits until `set` is written, or the writing failed.
  void Await(std::unique_lock<std::mutex>& lock, size_t set) {
    Changed.wait(lock, [&] { return !Posted[set] || Failure; });
    if (Failure) std::rethrow_exception(Failure);
  }
};

TWriteBehind::TWriteBehind(std::function<void(std::string_view)> write)
    : FState(std::make_unique<State>()) {
  FState->Write = std::move(write);
  try {
    FState->Writer = std::thread([st = FState.get()] { st->Serve(); });
  } catch (const std::system_error&) {
  }
}

TWriteBehind::~TWriteBehind() {
  State& st = *FState;
  if (!st.Writer.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(st.Lock);
    st.Ending = true;
  }
  st.Changed.notify_all();
  st.Writer.join();
}

std::vector<TBytes>& TWriteBehind::Next() {
  State& st = *FState;
  std::unique_lock<std::mutex> lock(st.Lock);
  st.Await(lock, st.Filling);
  return st.Sets[st.Filling];
}

void TWriteBehind::Post(size_t count) {
  State& st = *FState;
  const size_t set = st.Filling;
  st.Count[set] = count;
  st.Filling ^= 1;
  if (!st.Writer.joinable()) {
    st.WriteSet(set);
    return;
  }
  {
    std::lock_guard<std::mutex> lock(st.Lock);
    if (st.Failure) std::rethrow_exception(st.Failure);
    st.Posted[set] = true;
  }
  st.Changed.notify_all();
}

void TWriteBehind::Finish() {
  State& st = *FState;
  if (!st.Writer.joinable()) return;
  std::unique_lock<std::mutex> lock(st.Lock);
  st.Await(lock, 0);
  st.Await(lock, 1);
}

}  // namespace korvane
