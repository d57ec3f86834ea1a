// korvane-cli's English words for the system's reasons, the files a
// stopped run left behind, and the exit statuses.
#include "texts/Say.h"

namespace korvane::texts {

// Turns a message identifier into its English pattern through one switch, keeping no state between
// calls. What it returns points to a string literal, so it stays valid for the whole run and must
// not be freed or written to. A pattern comes back with its {1} still in it; putting a process or
// a file name there is the work of Format. SystemTextRu answers the same identifiers in Russian,
// so a case added or given another argument here needs the same change there. The same words also
// stand in kTextsEn as literals of their own, and a change to one leaves the other as it was.
const char* SystemTextEn(T id) {
  switch (id) {
    case T::ReasonNotFound:
      return "no such file or folder";
    case T::ReasonPermissionDenied:
      return "permission denied";
    case T::ReasonNoSpace:
      return "no space left on the disk";
    case T::ReasonReadOnly:
      return "the file system is read-only";
    case T::ReasonIsAFolder:
      return "it is a folder";
    case T::ReasonNotAFolder:
      return "a part of the path is a file, not a folder";
    case T::ReasonTooLarge:
      return "the file is too large";
    case T::ReasonIsASocket:
      return "it is a socket, not a file";
    // {1} is the process of the stopped run. This copy was unfinished, so the text asks nothing of
    // the user, unlike the next one.
    case T::LeftoverRemoved:
      return "removed: a copy left behind by a run (process {1}) that was "
             "stopped before it finished";
    // Here the file left behind is the only copy of the old content, so the text has to say that
    // it was kept and what to do with it.
    case T::LeftoverKept:
      return "kept: left behind by a run (process {1}) that was stopped "
             "while it replaced a file, and the only copy of what that file "
             "held before; rename it back or remove it";
    case T::UsageStreamNeedsResult:
      return "\"{1}\" is read as a stream (a pipe, a FIFO): name its result "
             "with -o";
    case T::HelpExitHead:
      return "Exit status:";
    // The columns are laid by hand: two blanks, the digit and two blanks make five, so a continued
    // line starts with five blanks. Only \n breaks a line; the end of a literal doesn't.
    case T::HelpExitStatus:
      return "  0  done\n"
             "  1  an error, or a list the run refuses: nothing written\n"
             "  2  a mistake in the command line\n"
             "  3  nothing written: the findings need consent (--allow), the "
             "run\n"
             "     must be chosen (--places...), or no pair names a "
             "component";
    // The numbers mean what they mean for rename, worded as what it would do: a list that needs
    // --allow gives 3 in both.
    case T::HelpExitStatusCheck:
      return "  0  rename would write\n"
             "  1  an error, or rename would refuse the list\n"
             "  2  a mistake in the command line\n"
             "  3  rename would write nothing: the findings need consent\n"
             "     (--allow), the run must be chosen (--places...), or no "
             "pair\n"
             "     names a component";
    // This wording has no status 3, so it suits only a command that can't end with one.
    case T::HelpExitStatusPlain:
      return "  0  done\n"
             "  1  an error: nothing written\n"
             "  2  a mistake in the command line";
    // An identifier with no case above, such as T::HelpFlag, gives an empty string and not a null
    // pointer, so the result can be read as text without a test for null.
    default:
      return "";
  }
}

}  // namespace korvane::texts
