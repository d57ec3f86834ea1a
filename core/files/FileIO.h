// Reading whole files and replacing files so that a failure never leaves a
// damaged target behind.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <functional>
#include <memory>

#include "Error.h"
#include "platform/Platform.h"
#include "text/Bytes.h"

namespace korvane {

// The system's description of a failure, with trailing blanks, line breaks
// and full stops removed.
std::string OsDescription(sys::OsError err);

// "Cannot open file ..." / "Cannot create file ..." for `path` (made
// absolute) and the system's failure `err`.
Error CannotOpenError(const std::string& path, sys::OsError err);
Error CannotCreateError(const std::string& path, sys::OsError err);

// Copies a run left behind when it was stopped (killed, a power cut)
// between writing its files aside and putting them in place. Each write
// into a folder first clears what runs that have ended left there: a new
// copy that never took its place is removed (its source is still whole);
// a file kept aside while its target was replaced is removed when the
// target's other name still holds the same bytes, and kept otherwise (it
// may be the only copy of a file the run replaced). Each is told to the
// observer, where one is set.
struct TLeftover {
  std::string Path;
  unsigned long Process = 0;  // the run that left it
  bool Removed = false;       // false: kept, as the only copy of its bytes
  // Left alone: a run of another system (machine, container) or of an
  // older build, which this one can't tell has ended.
  bool Unknown = false;
  // The file a copy kept aside was, where its name says (a path).
  std::string Target;
  // Removed because this run has just replaced that file again: the copy
  // held what it was before the ended run's replacement.
  bool Superseded = false;
};
void SetLeftoverObserver(std::function<void(const TLeftover&)> observer);
// What ended runs left in `folder`, cleared as above (each folder once in a
// process; the writes call it).
void ClearLeftovers(const std::string& folder);

// More than any board, schematic or list holds, by far: a file or stream
// past it is refused unread (an endless stream, /dev/zero named by a slip
// of the hand), so that memory stays bounded whatever is named.
inline constexpr std::uint64_t kMaxReadBytes = std::uint64_t(1) << 30;
inline constexpr const char* kMaxReadShown = "1 GiB";
// The error for a file or stream past kMaxReadBytes.
Error InputTooLargeError(const std::string& path);

// The whole file as bytes. Raises "Cannot open file" when the file can't be
// opened (a folder can't), "Stream read error" when reading fails midway and
// "Out of memory" when it doesn't fit.
TBytes ReadFileBytes(const std::string& path);
// The same for a file or a stream (a pipe, a FIFO, /dev/stdin), read to
// its end as its writer gives it: what a person names as a list. Reading
// stops after the first byte of code 0, which makes it no list; past
// kMaxReadBytes it is refused.
TBytes ReadFileOrStreamBytes(const std::string& path);

// The rest of a file opened for reading, raising as ReadFileBytes does.
TBytes ReadOpenFile(sys::File& file);

// Opens `path` for reading as ReadFileBytes does, raising as it does.
void OpenForReading(const std::string& path, sys::File& file);

// A file a command or the window reads, and what it is to the person.
enum class TReadRole { Board, Schematic };
struct TReadFile {
  std::string Path;
  TReadRole Role = TReadRole::Board;
};

// Refuses to write `target` when it is, by identity (a link, "..", another
// spelling: the system's file id, never the path's text), one of the files
// `read`, naming both: writing it would lose that file. Called before
// anything is written.
void RefuseWritingOver(const std::string& target,
                       const std::vector<TReadFile>& read);

// The step that moves bytes to an open file; tests swap it for one that
// fails. Returns the bytes written, or 0 or less on a failure.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual long long Write(sys::File& file, const char* data, size_t size);
  // The system's reason for the last write that failed here; 0 when a
  // write fell short without one, or failed elsewhere (a stand-in's).
  sys::OsError LastError() const { return FLastError; }

 private:
  sys::OsError FLastError = 0;
};

// Replaces (or creates) `path` with `data`, atomically: the bytes go to a
// temporary file in the same folder, which is flushed and then renamed over
// the target, keeping an existing target's permission bits. A target that
// can't be written (read-only, a folder, a missing folder) fails with
// "Cannot create file"; a write that falls short with "Stream write error".
// On failure the target is untouched and the temporary file is gone.
void WriteFileAtomic(const std::string& path, std::string_view data,
                     ByteSink* sink = nullptr);
// The same, for a file made of several parts written one after the other.
void WriteFileAtomic(const std::string& path,
                     const std::vector<std::string_view>& parts,
                     ByteSink* sink = nullptr);

// A replacement made in steps, so that a file can be written as it is made
// and several files can be replaced together. The constructor checks the
// target as WriteFileAtomic does and opens a temporary file beside it
// (where the system offers it, one without a name, which nothing can leave
// behind); Append writes to it; Finish makes it durable; Commit gives an
// unnamed file its name and at once renames it over the target, so that
// only a crash between those two calls can leave it behind. A failure
// raises as WriteFileAtomic does and leaves nothing behind; a pending file
// that is never committed is removed, and the target stays as it was. A
// write that fails says why ("Stream write error. No space left on
// device").
class TPendingFile {
 public:
  explicit TPendingFile(const std::string& path, ByteSink* sink = nullptr);
  // Writes `parts` and finishes.
  TPendingFile(const std::string& path,
               const std::vector<std::string_view>& parts,
               ByteSink* sink = nullptr);
  ~TPendingFile();
  TPendingFile(const TPendingFile&) = delete;
  TPendingFile& operator=(const TPendingFile&) = delete;

  void Append(std::string_view data);
  void Finish();
  void Commit();
  const std::string& Target() const { return FTarget; }

 private:
  void Discard();
  [[noreturn]] void Fail(sys::OsError err);
  std::string FPath, FTarget, FTemp;
  sys::File FFile;
  ByteSink FPlainSink;
  ByteSink* FSink;
  bool FUnnamed = false;
  size_t FUnflushed = 0;
};

// Commits finished pending files together: each existing target is kept
// under a second name until every commit has succeeded, and when one fails
// the targets replaced so far get their old contents back (new ones are
// removed) before the failure is raised. Only a crash between two commits
// leaves some targets replaced and others not.
void CommitAll(const std::vector<TPendingFile*>& batch);
void CommitAll(const std::vector<std::unique_ptr<TPendingFile>>& batch);

}  // namespace korvane
