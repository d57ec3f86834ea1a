# Sourced by the scripts that read the real boards: where they are, the
# folder KORVANE_CORPUS_DIR names or ../shared/corpus beside the checkout.
corpus=${KORVANE_CORPUS_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/shared/corpus}
