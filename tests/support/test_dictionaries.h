#pragma once

namespace quillfen::testing {

// Two small Hunspell dictionaries where Enchant looks for the user's own
// (under XDG_CONFIG_HOME): "tt_TT" with hello, world, café, the, cat, sat,
// on, mat, and, a, picture, of, link, text, say, don't; "fr_TT" with
// bonjour, le, chat, monde. Done once for the run; call it before the first
// use of Enchant.
void InstallTestDictionaries();

}  // namespace quillfen::testing
