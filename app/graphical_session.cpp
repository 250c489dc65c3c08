/*
 * Prints the no-display line; the exit status is left to the caller.
 */
#include "app/graphical_session.h"

#include <cstdio>

void SayNoDisplay() {
  std::fputs(
      "Tactora: no display to connect to: this program needs a graphical session; "
      "tactoractl sets up the controller without one.\n",
      stderr);
}
