#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace quillfen {

// quillfen --check-links [--] FOLDER
//
// Checks the links of every page below FOLDER as Tools > Check Site Links
// does and prints what the window lists to `out`: a line for each broken
// reference, the remote ones apart, the files skipped, and the summary.
// `arguments` are those after --check-links. Returns the exit status: 0 when
// nothing is broken, 1 when something is, 2 for a wrong command line or a
// folder that cannot be read (explained on `err`).
int RunCheckLinks(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace quillfen
