// The system's journal, through libsystemd: the JournalSend that tactoractl's main gives apply.
#pragma once

#include "cli/apply_journal.h"

void SendToSystemJournal(const std::vector<std::string>& fields);
