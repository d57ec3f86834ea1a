// Prints the console's output code page, so that a test can read it
// before and after another program in the same console (windows.sh).
#include <windows.h>

#include <cstdio>

int main() {
  // One word: a console drawn on a terminal spells blanks as cursor moves.
  std::printf("codepage=%u\n", ::GetConsoleOutputCP());
  return 0;
}
