/*
 * Lets GoogleTest print a recorded message readably when a comparison fails.
 */
#include "tests/support/recorded_message.h"

void PrintTo(const RecordedMessage& message, std::ostream* out) {
  *out << '"' << message.text << '"' << (message.icon == MessageIcon::Warning ? " (warning)" : " (no icon)");
}
