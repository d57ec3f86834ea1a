/*
 * Finds a text by its key and language, fills in its arguments and builds from it counts, lists of
 * names and whole error lines. Patterns come from the catalogue through Lookup, and Fill puts the
 * arguments in. Three pieces of shared state shape the result: the current language, whether the
 * catalogue's own words replace the system's reasons, and the paths as the user typed them. They
 * are read at the moment a text is made, so SetLanguage, SetOwnReasons and RememberTyped must be
 * called before the messages they should affect.
 */
#include "texts/Say.h"

#include <array>

#include <map>

#include <string_view>
#include "text/Cp1251.h"
#include "texts/Catalogue.h"

using korvane::MsgId;
using korvane::TLanguage;

namespace korvane::texts {

const char* Lookup(TKey key, TLanguage language) {
  // The tables are built once, on the first call, and later calls only index them. Since entries
  // are placed by key, their order in the catalogue doesn't matter; if a key came twice, the later
  // entry would win.
  static const auto byKey = [] {
    std::array<std::array<const char*, kKeyCount>, 2> out{};
    const auto fill = [](auto& texts, const TEntry* entries, size_t size) {
      // Filling with empty strings first means that a key without an entry gives "" and not null,
      // which callers turn straight into a string_view.
      texts.fill("");
      for (size_t i = 0; i < size; ++i)
        if (IndexOf(entries[i].Key) < kKeyCount)
          texts[IndexOf(entries[i].Key)] = entries[i].Text;
    };
    fill(out[0], kCatalogueEn, kCatalogueEnSize);
    fill(out[1], kCatalogueRu, kCatalogueRuSize);
    return out;
  }();
  const size_t at = IndexOf(key);
  if (at >= kKeyCount) return "";
  return byKey[language == TLanguage::Russian ? 1 : 0][at];
}

const char* Pattern(T id, TLanguage language) { return Lookup(id, language); }

const char* Pattern(MsgId id, TLanguage language) {
  return Lookup(id, language);
}

namespace {

TLanguage gLanguage = TLanguage::English;

// Replaces {1} to {9} by the arguments: "{2} of {1}" with a and b gives "b of a". A placeholder
// without an argument disappears. Inserted text isn't scanned again, so an argument that holds
// "{1}" is shown as it is. Other braces, such as those of "{12}", are copied unchanged.
std::string Fill(std::string_view pattern,
                 const std::vector<std::string>& args) {
  std::string out;
  out.reserve(pattern.size() + 32);
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' &&
        pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
      const size_t n = static_cast<size_t>(pattern[i + 1] - '1');
      if (n < args.size()) out += args[n];
      i += 2;
      continue;
    }
    out += pattern[i];
  }
  return out;
}

// The noun's form `form` (0 one, 1 a few, 2 many, 3 the plural).
std::string Form(T noun, int form, TLanguage language) {
  // A noun's forms stand in one text, parted by bars. For "a|b|c|d" form 2 drops two of them and
  // returns "c". When there are fewer forms than asked for, the last one serves: "a|b" gives "b"
  // for form 2 and for form 3.
  std::string_view all = Pattern(noun, language);
  for (int i = 0; i < form; ++i) {
    const size_t bar = all.find('|');
    if (bar == std::string_view::npos) break;
    all.remove_prefix(bar + 1);
  }
  return std::string(all.substr(0, all.find('|')));
}

// The argument of a list's message that holds its line, if it has one.
int LineArgument(MsgId id) {
  switch (id) {
    case MsgId::ListCharNotCp1251:
    case MsgId::ListNotUtf8:
    case MsgId::ListNotUtf16:
      return 0;
    default:
      return -1;
  }
}

// The argument of a message that holds the system's reason, if it has one.
int ReasonArgument(MsgId id) {
  // The index counts from 0 while placeholders count from 1, so 1 here belongs to {2} in the
  // patterns, and 0 to {1}.
  switch (id) {
    case MsgId::CannotOpenFile:
    case MsgId::CannotCreateFile:
      return 1;
    case MsgId::StreamWriteErrorWhy:
      return 0;
    default:
      return -1;
  }
}

T ReasonWords(korvane::OsReason reason) {
  using korvane::OsReason;
  switch (reason) {
    case OsReason::NotFound:
      return T::ReasonNotFound;
    case OsReason::PermissionDenied:
      return T::ReasonPermissionDenied;
    case OsReason::NoSpace:
      return T::ReasonNoSpace;
    case OsReason::ReadOnly:
      return T::ReasonReadOnly;
    case OsReason::IsAFolder:
      return T::ReasonIsAFolder;
    case OsReason::NotAFolder:
      return T::ReasonNotAFolder;
    case OsReason::TooLarge:
      return T::ReasonTooLarge;
    case OsReason::NameTooLong:
      return T::ReasonNameTooLong;
    case OsReason::NoDevice:
      return T::ReasonNoDevice;
    case OsReason::LinkLoop:
      return T::ReasonLinkLoop;
    case OsReason::Busy:
      return T::ReasonBusy;
    case OsReason::IsASocket:
    case OsReason::None:
      break;
  }
  return T::ReasonIsASocket;
}

bool gOwnReasons = false;
std::map<std::string, std::string> gTyped;

}  // namespace

void SetOwnReasons(bool own) { gOwnReasons = own; }

// Works on a copy, so the error keeps the system's text. The reason is replaced only when the
// message has a place for it and the arguments reach that far. None is ruled out first, because
// ReasonWords would word it as a socket.
korvane::TMessage WithReason(const korvane::Error& e) {
  korvane::TMessage m = e.Message();
  const int at = ReasonArgument(e.Id());
  // The system has no words of its own for a socket opened as a file.
  const bool own = e.Reason() == korvane::OsReason::IsASocket ||
                   (gOwnReasons && e.Reason() != korvane::OsReason::None);
  if (own && at >= 0 && static_cast<size_t>(at) < m.Args.size())
    m.Args[static_cast<size_t>(at)] = Say(ReasonWords(e.Reason()));
  return m;
}

// An absolute path keeps the first spelling it was given with, since emplace doesn't overwrite; an
// empty side is ignored.
void RememberTyped(const std::string& typed, const std::string& absolute) {
  if (!typed.empty() && !absolute.empty()) gTyped.emplace(absolute, typed);
}

std::string AsTyped(const std::string& path) {
  const auto it = gTyped.find(path);
  const std::string& shown = it != gTyped.end() ? it->second : path;
  return shown == "-" ? Say(T::StandardInput) : shown;
}

void SetLanguage(TLanguage language) { gLanguage = language; }
TLanguage Language() { return gLanguage; }

std::string Say(T id, const std::vector<std::string>& args) {
  return Fill(Pattern(id, gLanguage), args);
}

std::string Say(T id, TLanguage language,
                const std::vector<std::string>& args) {
  return Fill(Pattern(id, language), args);
}

// The words fill the result by position, so their order must match the order of the members of
// TPictureWords.
korvane::TPictureWords PictureWords(TLanguage language) {
  auto w = [&](T id) { return Pattern(id, language); };
  return {w(T::PictureTop),
          w(T::PictureBottomFromAbove),
          w(T::PictureBottomFromBelow),
          w(T::PictureTopPart),
          w(T::PictureBottomPart),
          w(T::PictureKeptPart),
          w(T::PictureStart),
          w(T::PictureWay)};
}

std::string Format(std::string_view pattern,
                   const std::vector<std::string>& args) {
  return Fill(pattern, args);
}

namespace {

// A side the run refused, its control characters written as escapes and a
// side that begins or ends with a blank in quotes: they are why it was
// refused, and would show as nothing.
std::string ShownSide(const std::string& utf8) {
  // The empty test comes first because front and back may not be called on an empty string. An
  // empty side is thus shown as a pair of quotes.
  if (utf8.empty() || utf8.front() == ' ' || utf8.back() == ' ')
    return "\"" + EscapeField(utf8) + "\"";
  std::string out;
  for (const char c : EscapeField(utf8)) {
    // EscapeField has already dealt with tabs and line ends, so this handles the other control
    // characters: byte 0x01 becomes \x01. The cast to unsigned matters where char is signed, or
    // the bytes of UTF-8 letters would count as below 0x20.
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) {
      out += c;
      continue;
    }
    static const char kHex[] = "0123456789ABCDEF";
    const auto u = static_cast<unsigned char>(c);
    out += std::string("\\x") + kHex[u >> 4] + kHex[u & 15];
  }
  return out;
}

}  // namespace

std::vector<std::string> ShownArgs(const korvane::TMessage& message,
                                   const char* lineBreak) {
  if (message.Id != korvane::MsgId::UnsafeRepls &&
      message.Id != korvane::MsgId::RefusedRepls)
    return message.Args;
  std::string lines;
  // Arguments alternate between old and new side. R1, R2, C1 and an empty string become "R1 → R2"
  // and "C1 → """, joined by lineBreak into the single argument that {1} takes.
  for (size_t i = 0; i + 1 < message.Args.size(); i += 2)
    lines += (lines.empty() ? "" : lineBreak) + ShownSide(message.Args[i]) +
             " → " + ShownSide(message.Args[i + 1]);
  return {lines};
}

// Only an argument equal to a remembered absolute path is swapped for what was typed. Calling
// AsTyped on every argument would also turn a plain "-" into the words for standard input.
std::string Say(const korvane::TMessage& message) {
  std::vector<std::string> args = ShownArgs(message, "\n");
  for (std::string& a : args)
    if (const auto it = gTyped.find(a); it != gTyped.end()) a = AsTyped(a);
  return Fill(Pattern(message.Id, gLanguage), args);
}

int CountForm(size_t n, TLanguage language) {
  if (language == TLanguage::English) return n == 1 ? 0 : 2;
  // Russian goes by the last digits: 1 and 21 take form 0, 3 and 23 form 1, 5 and 20 form 2. The
  // last two digits are checked as well because 11 to 14 break the pattern and take form 2.
  const size_t ones = n % 10, tens = n % 100;
  if (ones == 1 && tens != 11) return 0;
  if (ones >= 2 && ones <= 4 && (tens < 12 || tens > 14)) return 1;
  return 2;
}

std::string Count(size_t n, T noun) { return Count(n, noun, gLanguage); }

std::string Count(size_t n, T noun, TLanguage language) {
  return std::to_string(n) + " " + Form(noun, CountForm(n, language), language);
}

std::string Singular(T noun) { return Form(noun, 0, gLanguage); }
std::string Plural(T noun) { return Form(noun, 3, gLanguage); }
std::string Singular(T noun, TLanguage language) {
  return Form(noun, 0, language);
}
std::string Plural(T noun, TLanguage language) {
  return Form(noun, 3, language);
}

std::string EscapeField(const std::string& utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (char c : utf8) {
    switch (c) {
      // The backslash is doubled so that a tab, shown as \t, can be told from a backslash followed
      // by the letter t.
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string ShownDesignator(const std::string& cp1251) {
  return EscapeField(Cp1251ToUtf8(cp1251));
}

std::string Quoted(const std::string& cp1251) {
  return "\"" + ShownDesignator(cp1251) + "\"";
}

std::string ErrorLine(const korvane::Error& e) {
  const std::string text = Say(WithReason(e));
  if (e.File().empty()) return text;
  const std::string file = AsTyped(e.File());
  // List errors carry their line, so the result is "list.txt:7: ..."; others give "board.pcb:
  // ...". An error without a file has returned above with its bare text.
  const int line = LineArgument(e.Id());
  if (line >= 0 && static_cast<size_t>(line) < e.Message().Args.size())
    return file + ":" + e.Message().Args[static_cast<size_t>(line)] + ": " +
           text;
  return file + ": " + text;
}

std::string NamedFirst(const std::vector<std::string>& names,
                       TLanguage language) {
  std::string out;
  const size_t shown =
      names.size() > kNamedAtMost ? kNamedAtMost : names.size();
  for (size_t i = 0; i < shown; ++i) out += (i ? ", " : "") + names[i];
  // When all names fit, the list stands alone. Otherwise AndMore gets the joined names and the
  // number left out: two names beyond kNamedAtMost give "2".
  if (shown == names.size()) return out;
  return Say(T::AndMore, language, {out, std::to_string(names.size() - shown)});
}

}  // namespace korvane::texts
