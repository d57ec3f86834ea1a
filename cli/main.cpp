// korvane-cli's process: the heap, the signals, the standard streams and
// the user's language, then one command line.
#include "Command.h"
#include "files/Settings.h"
#include "platform/Platform.h"
#include "texts/Say.h"

using namespace korvane;

int main(int argc, char** argv) {
  sys::PrepareHeap();
  sys::IgnoreFileSizeSignal();
  sys::PrepareStandardStreams();
  cli::SetLanguage(CommandLineLanguage());
  // The system's reasons in the user's language: the system's own words
  // where its locale is installed, the catalogue's where it isn't.
  const bool systemSpeaks = sys::UseUsersLanguageForReasons();
  cli::SetOwnReasons(!systemSpeaks && cli::Language() != TLanguage::English);
  cli::SayLeftovers();
  return cli::RunProgram(sys::Arguments(argc, argv));
}
