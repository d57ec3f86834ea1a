#include "files/FileIO.h"

#include <cstring>

#include <algorithm>
#include <mutex>
#include <new>
#include <random>
#include <set>

#include "Error.h"
#include "Messages.h"
#include "files/Paths.h"
#include "platform/Platform.h"
#include "text/Text.h"

namespace korvane {

std::string OsDescription(sys::OsError err) {
  std::string text = sys::SystemMessage(err);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\r' ||
                           text.back() == '\n' || text.back() == '.'))
    text.pop_back();
  return text;
}

Error CannotOpenError(const std::string& path, sys::OsError err) {
  const std::string full = ExpandFileName(path);
  // A socket can't be opened at all, and the system's word for that
  // ("no such device") points nowhere.
  if (sys::IsSocket(path))
    return Error(MsgId::CannotOpenFile,
                 {full, OsDescription(sys::IsASocketError())}, full)
        .Because(OsReason::IsASocket);
  return Error(MsgId::CannotOpenFile, {full, OsDescription(err)}, full)
      .Because(sys::ReasonOf(err));
}

Error CannotCreateError(const std::string& path, sys::OsError err) {
  const std::string full = ExpandFileName(path);
  return Error(MsgId::CannotCreateFile, {full, OsDescription(err)}, full)
      .Because(sys::ReasonOf(err));
}

void OpenForReading(const std::string& path, sys::File& f) {
  sys::OsError err = 0;
  if (!f.Open(path, sys::OpenMode::Read, err)) throw CannotOpenError(path, err);
  const sys::FileKind kind = f.Kind();
  if (kind == sys::FileKind::Folder)
    throw CannotOpenError(path, sys::IsAFolderError());
  if (kind != sys::FileKind::Regular)
    throw CannotOpenError(path, sys::NotAFileError());
}

TBytes ReadFileBytes(const std::string& path) {
  sys::File f;
  OpenForReading(path, f);
  return ReadOpenFile(f);
}

Error InputTooLargeError(const std::string& path) {
  return Error(MsgId::InputTooLarge, {ExpandFileName(path), kMaxReadShown},
               ExpandFileName(path));
}

TBytes ReadFileOrStreamBytes(const std::string& path) {
  sys::File f;
  sys::OsError err = 0;
  if (!f.Open(path, sys::OpenMode::ReadStream, err))
    throw CannotOpenError(path, err);
  const sys::FileKind kind = f.Kind();
  if (kind == sys::FileKind::Folder)
    throw CannotOpenError(path, sys::IsAFolderError());
  if (kind != sys::FileKind::Regular && kind != sys::FileKind::Stream)
    throw CannotOpenError(path, sys::NotAFileError());
  if (kind == sys::FileKind::Regular && f.Size() > kMaxReadBytes)
    throw InputTooLargeError(path);
  // Read in pieces, so that a stream ends where it stops being a list.
  TBytes data;
  try {
    constexpr size_t kPiece = size_t(1) << 16;
    for (;;) {
      const size_t got = data.size();
      data.resize(got + kPiece);
      const long long n = f.Read(data.data() + got, kPiece);
      if (n < 0) throw Error(MsgId::StreamReadError);
      data.resize(got + static_cast<size_t>(n));
      if (n == 0) break;
      if (std::memchr(data.data() + got, 0, static_cast<size_t>(n))) break;
      if (data.size() > kMaxReadBytes) throw InputTooLargeError(path);
    }
  } catch (const std::bad_alloc&) {
    throw Error(MsgId::OutOfMemory);
  }
  return data;
}

TBytes ReadOpenFile(sys::File& f) {
  TBytes data;
  try {
    // One byte more than the file holds, so that its end shows without the
    // buffer having to grow.
    data.resize(static_cast<size_t>(f.Size()) + 1);
    size_t got = 0;
    for (;;) {
      if (got == data.size()) data.resize(data.size() * 2);
      const long long n = f.Read(data.data() + got, data.size() - got);
      if (n < 0) throw Error(MsgId::StreamReadError);
      if (n == 0) break;
      got += static_cast<size_t>(n);
    }
    data.resize(got);
  } catch (const std::bad_alloc&) {
    throw Error(MsgId::OutOfMemory);
  } catch (const std::length_error&) {
    throw Error(MsgId::OutOfMemory);
  }
  return data;
}

void RefuseWritingOver(const std::string& target,
                       const std::vector<TReadFile>& read) {
  const sys::FileId id = sys::IdentifyFile(target);
  if (!id.Known) return;
  for (const TReadFile& r : read)
    if (sys::IdentifyFile(r.Path) == id)
      throw Error(r.Role == TReadRole::Board ? MsgId::WriteOverBoard
                                             : MsgId::WriteOverSchematic,
                  {ExpandFileName(target), ExpandFileName(r.Path)},
                  ExpandFileName(target));
}

long long ByteSink::Write(sys::File& file, const char* data, size_t size) {
  const long long n = file.Write(data, size);
  FLastError = n < 0 ? sys::LastError() : 0;
  return n;
}

namespace {

// Temporary names: ".korvane-PID-SSSSSSBBBBBB-XXXXXXXX.tmp" for a new copy,
// "... .old" for a replaced file kept aside. PID is the run's process, S
// and B the system it runs on and that system's boot (ThisSystem, hashed):
// a later run can tell a stopped run's names from a live one's only for
// runs of its own system (a process number of another machine or
// container means nothing here), and every run of an earlier boot is over.
// Older builds wrote ".korvane-PID-XXXXXXXX.tmp", of no known system. A
// file kept aside names the file it was: ".big_1.pcb.korvane-....old"
// (where that name fits), so that a person, and a later run replacing
// that file again, can tell what it is.
constexpr std::string_view kTempHead = ".korvane-";
constexpr size_t kTempRandom = 8, kTagPart = 6, kTargetInName = 100;
enum class TTemp { New, Aside };

bool IsNameChar(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
}

std::string Tag(std::string_view text) {
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (const char c : text) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string tag;
  for (size_t i = 0; i < kTagPart; ++i, h /= 36) tag += digits[h % 36];
  return tag;
}

// This process's system and boot, as its names carry them.
const std::string& OwnTag() {
  static const std::string tag = [] {
    const sys::SystemIdentity id = sys::ThisSystem();
    return Tag(id.System) + Tag(id.Boot);
  }();
  return tag;
}

std::string TempNameIn(const std::string& folder, TTemp kind,
                       std::string_view target) {
  static std::mt19937_64 rng{std::random_device{}()};
  static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  const bool named =
      kind == TTemp::Aside && !target.empty() && target.size() <= kTargetInName;
  std::string name = folder + (named ? "." + std::string(target) : "") +
                     std::string(kTempHead) + std::to_string(sys::ProcessId()) +
                     "-" + OwnTag() + "-";
  for (size_t i = 0; i < kTempRandom; ++i) name += digits[rng() % 36];
  return name + (kind == TTemp::New ? ".tmp" : ".old");
}

// A temporary name (no folder) read back: the process that made it, its
// system's and boot's tag (empty for an older build's name), its kind.
struct TTempName {
  unsigned long Process = 0;  // 0: no such name
  std::string Tag;
  TTemp Kind = TTemp::New;
  std::string Target;  // the name of the file kept aside, where it says
};
TTempName ReadTempName(std::string_view name) {
  TTempName out;
  std::string target;
  if (name.substr(0, kTempHead.size()) != kTempHead) {
    const size_t head = name.rfind(kTempHead);
    if (name.empty() || name[0] != '.' || head == std::string_view::npos ||
        head < 2)
      return out;
    target = std::string(name.substr(1, head - 1));
    name.remove_prefix(head);
  }
  name.remove_prefix(kTempHead.size());
  unsigned long pid = 0;
  size_t i = 0;
  for (; i < name.size() && name[i] >= '0' && name[i] <= '9' && i < 10; ++i)
    pid = pid * 10 + static_cast<unsigned long>(name[i] - '0');
  if (i == 0 || i >= name.size() || name[i] != '-') return out;
  name.remove_prefix(i + 1);
  const size_t tag = 2 * kTagPart;
  if (name.size() == tag + 1 + kTempRandom + 4 && name[tag] == '-') {
    out.Tag = std::string(name.substr(0, tag));
    name.remove_prefix(tag + 1);
  }
  if (name.size() != kTempRandom + 4) return out;
  for (size_t k = 0; k < kTempRandom; ++k)
    if (!IsNameChar(name[k])) return out;
  for (const char c : out.Tag)
    if (!IsNameChar(c)) return out;
  const std::string_view ext = name.substr(kTempRandom);
  if (ext == ".tmp")
    out.Kind = TTemp::New;
  else if (ext == ".old")
    out.Kind = TTemp::Aside;
  else
    return out;
  if (!target.empty() && out.Kind != TTemp::Aside) return out;
  out.Target = std::move(target);
  out.Process = pid;
  return out;
}

// What became of the run that made a temporary name.
enum class TRunState { Live, Over, Unknown };
TRunState StateOf(const TTempName& t) {
  const std::string& own = OwnTag();
  if (t.Tag.size() != own.size() ||
      t.Tag.compare(0, kTagPart, own, 0, kTagPart))
    return TRunState::Unknown;  // another system's, or an older build's
  if (t.Tag.compare(kTagPart, kTagPart, own, kTagPart, kTagPart))
    return TRunState::Over;  // an earlier boot of this system
  if (t.Process == sys::ProcessId()) return TRunState::Live;
  // A process that can't be signalled is alive; only one that is gone is
  // over.
  return sys::ProcessEnded(t.Process) ? TRunState::Over : TRunState::Live;
}

std::mutex gLeftoverMutex;
std::function<void(const TLeftover&)> gLeftoverObserver;
std::set<std::string> gClearedFolders;

// Draws temporary names in `folder` until `make(name)` makes one; a name
// that exists already is drawn again, any other failure ends the tries.
// The name made, or empty.
template <class Make>
std::string MakeTempName(const std::string& folder, TTemp kind, Make&& make,
                         std::string_view target = {}) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = TempNameIn(folder, kind, target);
    if (make(name)) return name;
    if (sys::Inspect(name).Kind == sys::FileKind::Missing) break;
  }
  return {};
}

}  // namespace

void SetLeftoverObserver(std::function<void(const TLeftover&)> observer) {
  const std::lock_guard<std::mutex> lock(gLeftoverMutex);
  gLeftoverObserver = std::move(observer);
}

void ClearLeftovers(const std::string& folder) {
  std::vector<TLeftover> found;
  {
    const std::lock_guard<std::mutex> lock(gLeftoverMutex);
    if (!gClearedFolders
             .insert(
                 sys::PathKey(ExpandFileName(folder.empty() ? "." : folder)))
             .second)
      return;
  }
  for (const std::string& name : sys::FolderNames(folder)) {
    const TTempName temp = ReadTempName(name);
    if (!temp.Process) continue;
    const TRunState state = StateOf(temp);
    if (state == TRunState::Live) continue;
    const std::string path = folder + name;
    if (!sys::IsRegularFile(path) || sys::IsSymlink(path)) continue;
    if (state == TRunState::Unknown) {
      found.push_back({path, temp.Process, false, true,
                       temp.Target.empty() ? "" : folder + temp.Target});
      continue;
    }
    // A file kept aside with no other name is the only copy of what its
    // target held before the run replaced it.
    const bool remove = temp.Kind == TTemp::New || sys::LinkCount(path) > 1;
    if (remove) sys::RemoveFile(path);
    if (remove && sys::Inspect(path).Kind != sys::FileKind::Missing) continue;
    found.push_back({path, temp.Process, remove, false,
                     temp.Target.empty() ? "" : folder + temp.Target});
  }
  if (!found.empty()) sys::SyncFolder(folder);
  const std::lock_guard<std::mutex> lock(gLeftoverMutex);
  if (gLeftoverObserver)
    for (const TLeftover& l : found) gLeftoverObserver(l);
}

namespace {

// Copies an ended run kept of `target` before it replaced it, removed now
// that this run has replaced `target` again: what they held is two
// contents ago.
void RemoveSupersededBackups(const std::string& target) {
  const std::string folder(FolderPart(target));
  const std::string_view own = NamePart(target);
  std::vector<TLeftover> gone;
  for (const std::string& name : sys::FolderNames(folder)) {
    const TTempName temp = ReadTempName(name);
    if (!temp.Process || temp.Kind != TTemp::Aside || temp.Target != own ||
        StateOf(temp) != TRunState::Over)
      continue;
    const std::string path = folder + name;
    if (!sys::IsRegularFile(path) || sys::IsSymlink(path)) continue;
    sys::RemoveFile(path);
    if (sys::Inspect(path).Kind == sys::FileKind::Missing)
      gone.push_back({path, temp.Process, true, false, target, true});
  }
  if (gone.empty()) return;
  sys::SyncFolder(folder);
  const std::lock_guard<std::mutex> lock(gLeftoverMutex);
  if (gLeftoverObserver)
    for (const TLeftover& l : gone) gLeftoverObserver(l);
}

}  // namespace

void WriteFileAtomic(const std::string& path, std::string_view data,
                     ByteSink* sink) {
  WriteFileAtomic(path, std::vector<std::string_view>{data}, sink);
}

void WriteFileAtomic(const std::string& path,
                     const std::vector<std::string_view>& parts,
                     ByteSink* sink) {
  TPendingFile pending(path, parts, sink);
  pending.Commit();
}

TPendingFile::TPendingFile(const std::string& path,
                           const std::vector<std::string_view>& parts,
                           ByteSink* sink)
    : TPendingFile(path, sink) {
  for (std::string_view data : parts) Append(data);
  Finish();
}

TPendingFile::TPendingFile(const std::string& path, ByteSink* sink)
    // A symbolic link is followed, so the file it names is replaced and the
    // link stays.
    : FPath(path),
      FTarget(sys::LinkTarget(path)),
      FSink(sink ? sink : &FPlainSink) {
  // The target must be a file we may write, just as if it were opened for
  // writing; probing it changes nothing.
  const sys::PathInfo target = sys::Inspect(FTarget);
  const bool exists = target.Kind != sys::FileKind::Missing;
  if (exists) {
    if (target.Kind == sys::FileKind::Folder)
      throw CannotCreateError(path, sys::IsAFolderError());
    // A result is written aside and then takes its target's name: a device
    // or a pipe would be replaced, not written to. Said before the probe,
    // whose open a device may refuse with a reason of its own.
    if (target.Kind != sys::FileKind::Regular)
      throw Error(MsgId::ResultNotAFile, {ExpandFileName(path)},
                  ExpandFileName(path));
    sys::File probe;
    sys::OsError err = 0;
    if (!probe.Open(FTarget, sys::OpenMode::WriteExisting, err))
      throw CannotCreateError(path, err);

  } else if (!path.empty() && sys::IsSeparator(path.back())) {
    throw CannotCreateError(path, sys::IsAFolderError());
  }

  const std::string folder(FolderPart(FTarget));
  ClearLeftovers(folder);
  sys::OsError err = 0;
  FUnnamed = FFile.OpenUnnamedIn(folder, err);
  if (!FUnnamed) {
    FTemp = MakeTempName(folder, TTemp::New, [&](const std::string& name) {
      return FFile.Open(name, sys::OpenMode::CreateNew, err);
    });
    if (FTemp.empty()) throw CannotCreateError(path, err);
  }
  if (exists) sys::KeepOwnerAndMode(FFile, target);
}

void TPendingFile::Append(std::string_view data) {
  size_t done = 0;
  while (done < data.size()) {
    const size_t chunk = std::min<size_t>(data.size() - done, size_t(1) << 24);
    const long long n = FSink->Write(FFile, data.data() + done, chunk);
    if (n <= 0) Fail(n < 0 ? FSink->LastError() : 0);
    done += static_cast<size_t>(n);
  }
  // The disk writes while the rest is made.
  FUnflushed += data.size();
  if (FUnflushed >= (size_t(8) << 20)) {
    FFile.StartWriteBack();
    FUnflushed = 0;
  }
}

void TPendingFile::Finish() {
  if (!FFile.Flush()) Fail(sys::LastError());
  // A file with a name already is complete; an unnamed one stays open
  // until Commit names it.
  if (!FUnnamed && !FFile.Close()) Fail(sys::LastError());
}

void TPendingFile::Fail(sys::OsError err) {
  Discard();
  if (err)
    throw Error(MsgId::StreamWriteErrorWhy, {OsDescription(err)},
                ExpandFileName(FPath))
        .Because(sys::ReasonOf(err));
  throw Error(MsgId::StreamWriteError, {}, ExpandFileName(FPath));
}

TPendingFile::~TPendingFile() { Discard(); }

void TPendingFile::Discard() {
  FFile.Close();
  if (!FTemp.empty()) sys::RemoveFile(FTemp);
  FTemp.clear();
}

void TPendingFile::Commit() {
  sys::OsError err = 0;
  if (FUnnamed) {
    // Named only now, right before the rename: a process killed between
    // the two calls is all that can leave the temporary name behind.
    FTemp = MakeTempName(
        std::string(FolderPart(FTarget)), TTemp::New,
        [&](const std::string& name) { return FFile.LinkAs(name, err); });
    if (FTemp.empty()) {
      Discard();
      throw CannotCreateError(FPath, err);
    }
    FUnnamed = false;
  }
  if (!sys::RenameOver(FTemp, FTarget, err)) {
    Discard();
    throw CannotCreateError(FPath, err);
  }
  FTemp.clear();
  // The bytes are durable since Finish; closing can report nothing more.
  FFile.Close();
  sys::Unhide(FTarget);
  sys::SyncFolder(std::string(FolderPart(FTarget)));
}

void CommitAll(const std::vector<TPendingFile*>& batch) {
  struct Kept {
    std::string target, aside;  // aside empty: there was no target
    bool moved = false;         // aside by renaming, not by a second name
  };
  std::vector<Kept> kept;
  // A stop asked for while the targets are replaced undoes the
  // replacements, as a failure does: never some targets new and others old.
  sys::HeldStop stop;
  auto restore = [&kept] {
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
      sys::OsError ignored = 0;
      if (it->aside.empty())
        sys::RemoveFile(it->target);
      else
        sys::RenameOver(it->aside, it->target, ignored);
      sys::SyncFolder(std::string(FolderPart(it->target)));
    }
  };
  for (TPendingFile* file : batch) {
    Kept k{file->Target(), {}, false};
    // Only a file is kept: anything else at the target fails the commit.
    if (sys::Inspect(k.target).Kind == sys::FileKind::Regular) {
      const std::string folder(FolderPart(k.target));
      sys::OsError err = 0;
      const std::string_view own = NamePart(k.target);
      k.aside = MakeTempName(
          folder, TTemp::Aside,
          [&](const std::string& name) {
            return sys::HardLink(k.target, name, err);
          },
          own);
      if (k.aside.empty()) {
        // No second names here (FAT): the target itself moves aside, and
        // the commit puts the new file in its place.
        k.aside = MakeTempName(
            folder, TTemp::Aside,
            [&](const std::string& name) {
              return sys::RenameOver(k.target, name, err);
            },
            own);
        k.moved = !k.aside.empty();
      }
      if (k.aside.empty()) {
        restore();
        throw CannotCreateError(file->Target(), err);
      }
    }
    try {
      file->Commit();
    } catch (...) {
      if (k.moved) {
        sys::OsError ignored = 0;
        sys::RenameOver(k.aside, k.target, ignored);
      } else if (!k.aside.empty()) {
        sys::RemoveFile(k.aside);
      }
      restore();
      throw;
    }
    kept.push_back(k);
    if (stop.Came()) {
      restore();  // each target's own content back under its name
      stop.Forget();
      throw Error(MsgId::Interrupted);
    }
  }
  for (const Kept& k : kept)
    if (!k.aside.empty()) sys::RemoveFile(k.aside);
  for (const Kept& k : kept) RemoveSupersededBackups(k.target);
}

void CommitAll(const std::vector<std::unique_ptr<TPendingFile>>& batch) {
  std::vector<TPendingFile*> files;
  for (const auto& p : batch) files.push_back(p.get());
  CommitAll(files);
}

}  // namespace korvane
