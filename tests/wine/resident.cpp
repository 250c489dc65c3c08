// An idle Windows process that keeps the wine session warm for the tests that follow it: while one
// wine process lives, each test program starts in a tenth of a second instead of seconds.
#include <windows.h>

int main() {
  ::Sleep(INFINITE);
  return 0;
}
