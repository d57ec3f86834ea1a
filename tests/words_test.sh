#!/usr/bin/env bash
# What a person reads lives in the catalogues (texts/): no Russian word and
# no quotation mark of a sentence stands in the core or in either front
# end, comments included, and the window fills its sentences with the one
# formatter, not QString::arg.
#   words_test.sh SOURCE_DIR
set -euo pipefail
cd "$1"
if found=$(LC_ALL=C.UTF-8 grep -rnP '[\x{0400}-\x{04FF}«»]' core ui cli app); then
  echo "words outside texts/ (move them into the catalogues):"
  echo "$found"
  exit 1
fi
if found=$(grep -rn '\.arg(' ui app); then
  echo "sentences filled by QString::arg (use texts::Format):"
  echo "$found"
  exit 1
fi
