#include "board/BoardReader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <unordered_set>
#include <vector>

#include "Error.h"
#include "Messages.h"
#include "board/QuotedTexts.h"
#include "files/FileIO.h"
#include "files/LineList.h"
#include "files/Paths.h"
#include "platform/Platform.h"
#include "text/Parts.h"
#include "text/Text.h"

namespace korvane {

// Whether `head` (the file's first bytes) begins with the signature in any
// ASCII letter case.
bool HasSignature(std::string_view head) {
  const size_t n = sizeof msg::Signature - 1;
  if (head.size() < n) return false;
  for (size_t i = 0; i < n; ++i) {
    unsigned char a = static_cast<unsigned char>(head[i]);
    if (a >= 'a' && a <= 'z') a = static_cast<unsigned char>(a - 'a' + 'A');
    if (a != static_cast<unsigned char>(msg::Signature[i])) return false;
  }
  return true;
}

namespace {

// Up to `n` first bytes of an open file.
std::string Head(sys::File& f, size_t n) {
  std::string head(n, '\0');
  size_t got = 0;
  while (got < n) {
    const long long r = f.Read(head.data() + got, n - got);
    if (r <= 0) break;
    got += static_cast<size_t>(r);
  }
  head.resize(got);
  return head;
}

// Whether anything but blanks follows the first line of an open file,
// read from its start. Reads no further than the first such byte.
bool HoldsBlocks(sys::File& f) {
  char buf[4096];
  bool firstLine = true;
  for (long long n; (n = f.Read(buf, sizeof buf)) > 0;) {
    for (long long i = 0; i < n; ++i) {
      const auto c = static_cast<unsigned char>(buf[i]);
      if (firstLine)
        firstLine = c != '\n' && c != '\r';
      else if (c > ' ')
        return true;
    }
  }
  return false;
}

// A pipe, a FIFO, /dev/stdin, open in `file`: read whole the first time
// (opened again so as to wait for its writer), and from then on `file` is
// a copy of what was read, from its start, however often the stream is
// opened again in this process.
void OpenSpooled(const std::string& path, sys::File& file) {
  static std::mutex mutex;
  static std::map<std::pair<std::uint64_t, std::uint64_t>,
                  std::unique_ptr<sys::File>>
      spools;
  const sys::FileId id = file.Id();
  const std::lock_guard<std::mutex> lock(mutex);
  std::unique_ptr<sys::File>& spool = spools[{id.Volume, id.Index}];
  sys::OsError err = 0;
  if (!spool) {
    // Read no further than it can be a board: past its first bytes when
    // they are no signature (the gate below then says what they are),
    // past kMaxReadBytes at all.
    sys::File::SpoolRule rule;
    rule.MaxBytes = kMaxReadBytes;
    rule.HeadBytes = sizeof msg::Signature - 1;
    rule.Head = [](std::string_view head) { return HasSignature(head); };
    auto fresh = std::make_unique<sys::File>();
    if (!fresh->Open(path, sys::OpenMode::ReadStream, err) ||
        !fresh->SpoolStream(err, rule))
      throw CannotOpenError(path, err);
    if (rule.TooLong) throw InputTooLargeError(path);
    spool = std::move(fresh);
  }
  if (!file.OpenCopyOf(*spool, err) || !file.Rewind())
    throw CannotOpenError(path, err);
}

}  // namespace

void OpenSource(const std::string& path, sys::File& file) {
  if (path.empty()) throw Error(MsgId::NoSourceChosen);
  sys::OsError err = 0;
  if (!file.Open(path, sys::OpenMode::Read, err)) {
    if (sys::IsNotFoundError(err))
      throw Error(MsgId::FileNotExists, {ExpandFileName(path)},
                  ExpandFileName(path));
    throw CannotOpenError(path, err);
  }
  sys::FileKind kind = file.Kind();
  if (kind == sys::FileKind::Folder)
    throw CannotOpenError(path, sys::IsAFolderError());
  if (kind == sys::FileKind::Stream) {
    OpenSpooled(path, file);
    kind = file.Kind();
  }
  if (kind != sys::FileKind::Regular)
    throw CannotOpenError(path, sys::NotAFileError());
  if (file.Size() > kMaxReadBytes) throw InputTooLargeError(path);
  // Room for a UTF-8 byte-order mark before the signature: an editor that
  // saved the file as UTF-8 put it there, and P-CAD never does.
  const std::string head = Head(file, 3 + sizeof msg::Signature - 1);
  if (!HasSignature(head)) {
    const bool bom =
        head.compare(0, 3, "\xEF\xBB\xBF") == 0 && HasSignature(head.substr(3));
    const bool binary = head.compare(0, 4, msg::PcadBinarySignature) == 0;
    throw Error(bom      ? MsgId::SourceHasBom
                : binary ? MsgId::PcadBinary
                         : MsgId::NotAsciiPcb,
                {ExpandFileName(path)}, ExpandFileName(path));
  }
  if (!file.Rewind())
    throw Error(MsgId::StreamReadError, {}, ExpandFileName(path));
}

void CheckSource(const std::string& path, TSourceGate gate) {
  sys::File file;
  OpenSource(path, file);
  if (gate == TSourceGate::Blocks && !HoldsBlocks(file))
    throw Error(MsgId::NotAsciiPcb, {ExpandFileName(path)},
                ExpandFileName(path));
}

bool IsAsciiPcb(const std::string& path) {
  try {
    CheckSource(path);
    return true;
  } catch (const Error&) {
    return false;
  }
}

namespace {

// Length of the block that starts at `text[0]` with the depth `depth`
// already counted for what came before it; `depth` is left as counted at
// its end (0 when the block closes in `text`).
size_t BlockLength(std::string_view text, long long& depth, size_t from) {
  constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7Full;
  constexpr std::uint64_t tops = 0x8080808080808080ull;
  // The top bit of each byte of `w` that is `c`, exactly (no carry crosses
  // a byte).
  auto bytesOf = [](std::uint64_t w, unsigned char c) {
    const std::uint64_t x = w ^ (0x0101010101010101ull * c);
    return ~(((x & low7) + low7) | x) & tops;
  };
  // How many bytes such a mask marks: each a 1 in its byte, summed into
  // the top byte by one multiplication.
  auto count = [](std::uint64_t marks) {
    return static_cast<int>(((marks >> 7) * 0x0101010101010101ull) >> 56);
  };
  const char* const d = text.data();
  const size_t n = text.size();
  for (size_t i = from; i < n;) {
    // Eight bytes that close fewer parentheses than are open leave the
    // block open: only their count matters.
    if (depth > 0 && n - i >= 8) {
      std::uint64_t w;
      std::memcpy(&w, d + i, 8);
      const int opens = count(bytesOf(w, '('));
      const int closes = count(bytesOf(w, ')'));
      if (depth > closes) {
        depth += opens - closes;
        i += 8;
        continue;
      }
    }
    const char c = d[i++];
    if (c == '(')
      ++depth;
    else if (c == ')')
      --depth;
    if (depth == 0) return i;
  }
  return n;
}

size_t BlockLength(std::string_view text, long long depth) {
  return BlockLength(text, depth, 0);
}

}  // namespace

bool IsSchematicText(std::string_view text) {
  return PosInLines(msg::SchematicDesignKey, text) != npos;
}

std::string_view TNetlistKeeper::Add(std::string_view lines) {
  if (FState == kAfter) return {};
  size_t from = 0;
  const bool starts = FState == kBefore;
  if (starts) {
    // The key stands inside a line, so it never straddles two runs.
    from = Pos(msg::NetlistKey, lines);
    if (from == npos) return {};
    FState = kInside;
  }
  const std::string_view rest = lines.substr(from);
  const size_t length = BlockLength(rest, FDepth, 0);
  if (starts && FDepth == 0 && rest.substr(length, 2) == "\r\n") {
    // Whole in these lines and ended as joined text ends: read where it
    // stands, not copied.
    FState = kAfter;
    return rest.substr(0, length + 2);
  }
  // A netlist that goes on into the next run is likely as long again:
  // room made once, rather than doubled step by step, touches less fresh
  // memory.
  if (starts && FDepth != 0) FText.reserve(2 * length);
  FText.append(rest.substr(0, length));
  if (FDepth == 0) {
    // Ended as joined text ends, so that a netlist whose breaks are all CR
    // LF is read as it stands; the walk stops at the closing parenthesis.
    FText.append("\r\n", 2);
    FState = kAfter;
  }
  return {};
}

std::string_view ExtractBlock(std::string_view key, std::string_view text) {
  size_t at = Pos(key, text);
  if (at == npos) return {};
  std::string_view rest = text.substr(at);
  return rest.substr(0, BlockLength(rest, 0));
}

namespace {

// The first double-quoted value of the block's text before its first CR,
// as a view of the block.
std::string_view RefdesOf(std::string_view block) {
  const size_t cr = block.find('\r');
  if (cr == npos) return {};
  block = block.substr(0, cr);
  const size_t open = block.find('"');
  if (open != npos) block.remove_prefix(open + 1);
  return block.substr(0, block.find('"'));
}

}  // namespace

std::string ExtractRefdes(std::string_view block) {
  return std::string(RefdesOf(block));
}

std::string ExtractOriginalName(std::string_view block) {
  return FirstQuoted(ExtractBlock(msg::OriginalNameKey, block));
}

namespace {

// Calls `comp(block)` for each component block of the netlist of
// `joinedText`, in netlist order. The netlist is walked once. Taking each
// component block out and searching again from the start finds the same
// blocks as this walk, with one exception handled here: removing a block
// joins the bytes before it to the bytes behind it, and the key can form
// across that seam. `kept` holds the bytes that stay before the walk's
// position, as pieces of the netlist, so that the seam can be read after
// blocks have been removed. A block is a view of the text but for one
// formed across a seam.
template <class F>
void ForEachCompBlock(std::string_view joinedText, F&& comp) {
  const std::string_view netlist = ExtractBlock(msg::NetlistKey, joinedText);
  const std::string_view key = msg::CompInstKey;
  struct Piece {
    size_t begin, end;
  };
  std::vector<Piece> kept;
  auto keep = [&](size_t b, size_t e) {
    if (b == e) return;
    if (!kept.empty() && kept.back().end == b)
      kept.back().end = e;
    else
      kept.push_back({b, e});
  };
  // The last `n` bytes of what is kept (fewer when less is kept).
  auto keptTail = [&](size_t n, char* out) {
    size_t got = 0;
    for (auto it = kept.rbegin(); it != kept.rend() && got < n; ++it) {
      size_t take = std::min(n - got, it->end - it->begin);
      std::memcpy(out + (n - got - take), netlist.data() + it->end - take,
                  take);
      got += take;
    }
    return got;
  };
  auto dropTail = [&](size_t n) {
    while (n > 0) {
      Piece& last = kept.back();
      size_t take = std::min(n, last.end - last.begin);
      last.end -= take;
      n -= take;
      if (last.begin == last.end) kept.pop_back();
    }
  };

  std::string seamed;
  size_t pos = 0;
  for (;;) {
    std::string_view rest = netlist.substr(pos);
    // A key across the seam starts at the earliest kept byte that can begin
    // it, so the longest kept share is tried first.
    char tail[sizeof msg::CompInstKey];
    size_t have = keptTail(key.size() - 1, tail);
    size_t share = 0;
    for (size_t k = have; k >= 1 && !share; --k) {
      if (std::memcmp(tail + (have - k), key.data(), k) == 0 &&
          rest.substr(0, key.size() - k) == key.substr(k))
        share = k;
    }
    std::string_view block;
    size_t consumed = 0;
    if (share) {
      // The kept share of the key holds its opening parenthesis only.
      consumed = BlockLength(rest, 1);
      seamed.assign(key.substr(0, share));
      seamed.append(rest.substr(0, consumed));
      block = seamed;
      dropTail(share);
    } else {
      size_t at = Pos(key, rest);
      if (at == npos) break;
      keep(pos, pos + at);
      rest.remove_prefix(at);
      consumed = BlockLength(rest, 0);
      block = rest.substr(0, consumed);
      pos += at;
    }
    pos += consumed;
    comp(block);
  }
}

}  // namespace

void LoadCompsFromText(std::string_view text, const TReplList& repls,
                       TCompList& comps) {
  std::unordered_set<std::string_view> olds;
  for (int i = 0; i < repls.Count(); ++i) olds.insert(repls.Items(i).OldRefdes);
  comps.Clear();
  ForEachCompBlock(text, [&](std::string_view block) {
    std::string refdes = ExtractRefdes(block);
    std::string name = ExtractOriginalName(block);
    bool inRepl = olds.count(refdes) != 0;
    comps.Add(
        std::make_unique<TComp>(std::move(refdes), std::move(name), inRepl));
  });
}

std::vector<std::string> NetlistDesignators(std::string_view text) {
  std::vector<std::string> out;
  auto take = [&](std::string_view joined) {
    ForEachCompBlock(joined, [&](std::string_view block) {
      out.emplace_back(RefdesOf(block));
    });
  };
  // A netlist written by P-CAD is joined text already: read as it stands.
  if (IsJoinedText(text))
    take(text);
  else
    take(JoinedText(text));
  return out;
}

TBytes ReadSourceBytes(const std::string& path) {
  sys::File file;
  OpenSource(path, file);
  return ReadSourceBytes(path, file);
}

TBytes ReadSourceBytes(const std::string& path, sys::File& file) {
  if (!file.Rewind())
    throw Error(MsgId::StreamReadError, {}, ExpandFileName(path));
  TBytes source = ReadOpenFile(file);
  if (const void* nul = std::memchr(source.data(), 0, source.size()))
    RefuseNul(path, static_cast<size_t>(static_cast<const char*>(nul) -
                                        source.data()));
  return source;
}

void RefuseNul(const std::string& path, size_t at) {
  throw Error(MsgId::SrcHasNul, {ExpandFileName(path), std::to_string(at)},
              ExpandFileName(path));
}

std::uint64_t ReadSourceBlocks(
    const std::string& path,
    const std::function<void(std::string_view lines)>& lines) {
  sys::File file;
  OpenSource(path, file);
  return ReadSourceBlocks(path, file, lines);
}

namespace {

// One buffer of ReadSourceBlocks: the bytes held, and where its whole lines
// end.
struct TBlockBuffer {
  TBytes Bytes;
  size_t Held = 0, Cut = 0;
  bool Ended = false;  // the file ends with what is held
};

// Reads on into `b` until it holds a line break that may end a block, or
// the file ends: up to the last LF, or the last CR that isn't the last byte
// read (a CR LF may be cut between blocks).
void ReadLines(const std::string& path, sys::File& file, TBlockBuffer& b,
               std::uint64_t& readSoFar) {
  b.Cut = 0;
  while (!b.Ended) {
    if (b.Held == b.Bytes.size())
      b.Bytes.resize(b.Bytes.size() * 2);  // a huge line
    const long long n =
        file.Read(b.Bytes.data() + b.Held, b.Bytes.size() - b.Held);
    if (n < 0) throw Error(MsgId::StreamReadError, {}, ExpandFileName(path));
    if (n == 0) {
      b.Ended = true;
      break;
    }
    const size_t fresh = static_cast<size_t>(n);
    const char* from = b.Bytes.data() + b.Held;
    if (const void* nul = std::memchr(from, 0, fresh))
      RefuseNul(path,
                static_cast<size_t>(readSoFar) +
                    static_cast<size_t>(static_cast<const char*>(nul) - from));
    readSoFar += fresh;
    b.Held += fresh;
    for (size_t i = b.Held; i > 0; --i) {
      const char c = b.Bytes[i - 1];
      if (c == '\n' || (c == '\r' && i < b.Held)) {
        b.Cut = i;
        return;
      }
    }
  }
}

}  // namespace

std::uint64_t ReadSourceBlocks(
    const std::string& path, sys::File& file,
    const std::function<void(std::string_view lines)>& lines) {
  if (!file.Rewind())
    throw Error(MsgId::StreamReadError, {}, ExpandFileName(path));
  // The block is small because fresh memory is what costs most on a
  // virtual machine: each megabyte first touched takes milliseconds,
  // reading one a fraction of that. One byte less than the block: with the
  // string's terminator the buffer is the block. Two buffers take turns:
  // the next block is read on a thread of its own while the lines of the
  // one before are handed on (and renamed, a part on each core, with room
  // for both blocks' results: the whole run holds about four blocks).
  TBlockBuffer bufs[2];
  bufs[0].Bytes.assign(kSourceBlock - 1, '\0');
  std::uint64_t readSoFar = 0;
  ReadLines(path, file, bufs[0], readSoFar);
  for (size_t at = 0;; at ^= 1) {
    TBlockBuffer& b = bufs[at];
    if (b.Cut == 0) {  // the file ended without a break after its last line
      if (b.Held) lines(std::string_view(b.Bytes.data(), b.Held));
      break;
    }
    // What follows the last whole line starts the next buffer.
    TBlockBuffer& next = bufs[at ^ 1];
    const size_t rest = b.Held - b.Cut;
    if (next.Bytes.size() < std::max(kSourceBlock - 1, 2 * rest))
      next.Bytes.assign(std::max(kSourceBlock - 1, 2 * rest), '\0');
    std::memcpy(next.Bytes.data(), b.Bytes.data() + b.Cut, rest);
    next.Held = rest;
    next.Ended = b.Ended;
    std::exception_ptr failed;
    const auto readNext = [&] {
      try {
        ReadLines(path, file, next, readSoFar);
      } catch (...) {
        failed = std::current_exception();
      }
    };
    std::thread reader;
    try {
      reader = std::thread(readNext);
    } catch (const std::system_error&) {
    }
    try {
      lines(std::string_view(b.Bytes.data(), b.Cut));
    } catch (...) {
      if (reader.joinable()) reader.join();
      throw;
    }
    if (reader.joinable())
      reader.join();
    else
      readNext();
    if (failed) std::rethrow_exception(failed);
  }
  return readSoFar;
}

TBytes ReadBoard(const std::string& path, const TReplList& repls,
                 TCompList& comps) {
  TBytes text = JoinedBytes(ReadSourceBytes(path));
  LoadCompsFromText(std::string_view(text.data(), text.size()), repls, comps);
  return text;
}

}  // namespace korvane
