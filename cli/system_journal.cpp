#include "cli/system_journal.h"

#include <sys/uio.h>
#include <systemd/sd-journal.h>

void SendToSystemJournal(const std::vector<std::string>& fields) {
  std::vector<iovec> entry;
  for (const std::string& field : fields) entry.push_back({const_cast<char*>(field.data()), field.size()});
  // A journal that cannot be reached leaves the output's lines, which the unit's stdout also sends.
  sd_journal_sendv(entry.data(), static_cast<int>(entry.size()));
}
