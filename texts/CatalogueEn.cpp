// Everything both programs say in English (UTF-8), each by its key, once:
// the programs' words, the command line's commands, the core's messages and
// the window's own texts. Sections live in texts/en/ so that each reads on
// its own; they are one table.
#include "texts/Catalogue.h"

namespace korvane::texts {

extern const TEntry kCatalogueEn[] = {
#include "texts/en/Commands.inc"
#include "texts/en/Messages.inc"
#include "texts/en/Programs.inc"
#include "texts/en/Window.inc"
};
extern const size_t kCatalogueEnSize =
    sizeof kCatalogueEn / sizeof *kCatalogueEn;

}  // namespace korvane::texts
