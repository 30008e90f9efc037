#pragma once

namespace mf {

class CommandTable;

// Adds the "opened" console command: every link opened and share intent started this run,
// in order, one a line:
//   link "https://..."
//   intent action=android.intent.action.SEND type="text/plain" subject="..." text="..." chooser="Share Via"
// (the intent as the platform describes it). A link is quoted, with backslash, quote and
// control characters escaped; "none" when nothing was opened.
void RegisterOpenedCommand(CommandTable& table);

}  // namespace mf
