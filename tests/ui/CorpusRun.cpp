#include "CorpusRun.h"

#include <algorithm>

#include "Harness.h"

std::vector<std::string> RunCorpusThroughTheWindow(const std::string& outDir,
                                                   std::string& error) {
  std::vector<std::string> files = testutil::CorpusFiles(true);
  std::sort(files.begin(), files.end());
  Harness h;
  h.edPrefix()->setText("N");
  for (const std::string& file : files) {
    const std::string name = file.substr(file.find_last_of("/\\") + 1);
    h.ChooseSource(file);
    h.btnInsertAll()->click();
    // The question's answers: designators, with lettering, every place.
    const std::pair<const char*, int> kinds[] = {
        {"all", 2}, {"desig", 0}, {"lett", 1}};
    for (const auto& [kind, answer] : kinds) {
      h.dialogs.files.push_back(
          QString::fromStdString(outDir + "/" + name + "." + kind));
      h.btnDstFile()->click();
      // Without a colliding pair the run asks nothing, and every run writes
      // the same bytes. What needs consent is asked once more, after the
      // run is chosen: nets made one only by the run of every place,
      // lettering made one by the runs that rename it.
      bool collides = false, consent = false;
      for (const auto& c : h.w->ReplChecks()) {
        collides = collides || (c.Flags & korvane::cfCollides);
        consent =
            consent || (c.Flags & (korvane::cfDuplicate | korvane::cfBadChar |
                                   korvane::cfScript));
        for (const auto& m : c.Merges)
          consent = consent || answer == 2 ||
                    (answer == 1 && m.In == korvane::TPlace::Text);
      }
      h.dialogs.choiceAnswers = {answer, 0};
      if (!collides) h.dialogs.choiceAnswers = {0};
      const size_t asked = h.dialogs.choices.size();
      h.btnRun()->click();
      if (!h.Errors().empty()) {
        error = file + ": " + h.LastError();
        return {};
      }
      if (h.dialogs.choices.size() !=
          asked + (collides ? 1 : 0) + (consent ? 1 : 0)) {
        error = file + ": the question came or didn't come as it should";
        return {};
      }
    }
  }
  return files;
}
