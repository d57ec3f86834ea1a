// Everything both programs say in Russian (UTF-8), each by its key, once:
// the programs' words, the command line's commands, the core's messages and
// the window's own texts. Sections live in texts/ru/ so that each reads on
// its own; they are one table.
#include "texts/Catalogue.h"

namespace korvane::texts {

extern const TEntry kCatalogueRu[] = {
#include "texts/ru/Commands.inc"
#include "texts/ru/Messages.inc"
#include "texts/ru/Programs.inc"
#include "texts/ru/Window.inc"
};
extern const size_t kCatalogueRuSize =
    sizeof kCatalogueRu / sizeof *kCatalogueRu;

}  // namespace korvane::texts
