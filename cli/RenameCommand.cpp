// korvane-cli rename: writes the renamed copy of a board, or of a board and
// its schematic together.
#include <CLI/CLI.hpp>

#include "Command.h"
#include "Error.h"
#include "Messages.h"
#include "board/Comps.h"
#include "files/Paths.h"
#include "files/Settings.h"
#include "run/Rename.h"
#include "text/Text.h"

using namespace korvane;

namespace cli {
namespace {

class RenameCommand : public Command {
 public:
  const char* Name() const override { return "rename"; }
  const char* Summary() const override {
    return "write renamed copies of boards and schematics";
  }

  void Declare(CLI::App& app) override {
    app.add_option("FILE", FFiles, "boards and schematics")->required();
    AddListOption(app, FList);
    app.add_option("-o", FResult, "the result (of one FILE only)")
        ->type_name("RESULT");
    app.add_option("--suffix", FSuffix,
                   "put before each result's extension (\"_1\")")
        ->type_name("S");
    app.add_flag("--keep-path", FKeepPath,
                 "keep the folder in the header line");
    CLI::Option* places =
        app.add_option("--places", FPlaces,
                       "the kinds of places to rename, of\n"
                       "designators (always), pins, nets, styles,\n"
                       "names, attributes, texts and other, or\n"
                       "all (the default); see korvane-cli check")
            ->type_name("KINDS");
    app.add_flag("--designators-only", FDesignatorsOnly,
                 "the same as --places designators")
        ->excludes(places);
    AddYesFlag(app, FYes, "replace existing results");
    app.footer(
        "Writes a copy of each FILE with the designators of LIST renamed.\n"
        "The copy is RESULT, or FILE's name with the suffix S before its\n"
        "extension.\n"
        "\n"
        "Several files are renamed together: every source is read and every\n"
        "result written aside first, and only when all are complete do they\n"
        "replace their targets. The targets replaced so far are put back\n"
        "when one can't be, so a failure leaves every target as it was;\n"
        "only a crash between two replacements leaves some replaced.");
  }

  int Run() override {
    if (!FResult.empty() && FFiles.size() != 1)
      throw UsageError("-o names the result of one file only");
    std::vector<TRenameJob> jobs;
    for (const std::string& file : FFiles) {
      // Paths are used as given: folding ".." before the system resolves a
      // link would name another file.
      jobs.push_back(
          {CheckedSource(file),
           !FResult.empty() ? FResult : MakeDstFileName(file, FSuffix)});
    }
    TReplList repls;
    LoadPairs(FList, repls);
    RenameHooks hooks;
    hooks.AskOverwrite = [this](const std::string&) { return FYes; };
    hooks.Completed = [](const std::string& notice) {
      WriteOut(ForTerminal(notice) + "\n");
    };
    try {
      RunRenameFiles(jobs, repls, !FKeepPath, Mode(), hooks);
    } catch (const Error& e) {
      // The window asks whether to replace; here --yes is the answer.
      if (e.what() == std::string(msg::ChangeDst))
        throw Error(std::string(msg::ChangeDst) + " " + msg::OrUseYes,
                    e.File());
      throw;
    }
    return 0;
  }

 private:
  TRenameMode Mode() const {
    if (FDesignatorsOnly) return TRenameMode::DesignatorsOnly();
    if (FPlaces.empty()) return TRenameMode::AllQuotedTexts();
    TPlaceSet set = 0;
    for (const std::string& word : ListItems(FPlaces, "--places")) {
      if (word == "all") {
        set = kAllPlaces;
        continue;
      }
      bool known = false;
      for (size_t p = 0; p < kPlaceCount; ++p)
        if (word == PlaceWord(TPlace(p))) {
          set |= PlaceBit(TPlace(p));
          known = true;
        }
      if (!known)
        throw UsageError(
            "--places takes designators, pins, nets, styles, "
            "names, attributes, texts, other or all, not \"" +
            word + "\"");
    }
    return TRenameMode(set);
  }

  std::vector<std::string> FFiles;
  std::string FList, FResult, FSuffix = msg::DefaultDstSuffix, FPlaces;
  bool FKeepPath = false, FDesignatorsOnly = false, FYes = false;
};

}  // namespace

std::unique_ptr<Command> MakeRenameCommand() {
  return std::make_unique<RenameCommand>();
}

}  // namespace cli
