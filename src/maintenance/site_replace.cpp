/*
 * Rewrites the pages of a job one at a time: each is read, decoded, passed through ReplacedText,
 * encoded back and compared with its old bytes. Only a page whose bytes differ goes on, first into
 * the undo store and then to disk, so the store holds the old bytes before the file changes. A
 * page that fails a step is noted in outcome.left with a reason, and the loop moves on to the
 * next.
 */
#include "maintenance/site_replace.h"

#include <algorithm>
#include <optional>

#include "core/atomic_writer.h"
#include "core/line_ends.h"
#include "core/page_encoding.h"
#include "maintenance/site_page.h"

namespace quillfen {

std::string ReplacedText(std::string_view text, const TextQuery& query,
                         std::string_view replacement, LineEnd lineEnd, std::size_t& count) {
    std::string out;
    count = 0;
    const Pos size = static_cast<Pos>(text.size());
    Pos copied = 0;
    for (Pos from = 0; from <= size;) {
        const std::optional<TextMatch> match = query.Next(text, from);
        if (!match) {
            break;
        }
        out.append(text.substr(std::size_t(copied), std::size_t(match->start - copied)));
        // Converted after the expansion, so line breaks that the expansion brings in become the
        // page's own as well.
        out += ConvertLineEnds(query.Expand(replacement, text, *match), lineEnd);
        ++count;
        copied = match->start + match->length;
        // An empty match does not hold the search in place: the character
        // after it is kept and the search goes on past it.
        from = match->length > 0 ? copied : NextCharacter(text, copied);
        // With "ab", an empty match at 0 and "-" as the replacement, out becomes "-a" and the
        // search resumes at 1. The min keeps the copied stretch inside the text.
        if (match->length == 0) {
            const Pos next = std::min(from, size);
            out.append(text.substr(std::size_t(copied), std::size_t(next - copied)));
            copied = next;
        }
    }
    out.append(text.substr(std::size_t(std::min(copied, size))));
    return out;
}

IoResult ReplaceInSite(const SiteReplace& job, SiteUndoStore& undo,
                       const std::function<bool(const std::string&)>& heldWithChanges,
                       ReplaceOutcome& outcome) {
    outcome = {};
    std::string error;
    // Compiled before Begin() wipes the store, so a pattern that does not compile leaves the last
    // run's undo intact.
    std::optional<TextQuery> query = TextQuery::Compile(job.pattern, job.options, &error);
    if (!query) {
        return IoResult::Failure(error);
    }
    if (const IoResult started = undo.Begin(); !started) {
        return IoResult::Failure("Cannot keep the pages for Undo Site Replace in " + undo.Folder() +
                                 ": " + started.reason);
    }
    for (const ReplacePage& page : job.pages) {
        if (heldWithChanges && heldWithChanges(page.path)) {
            outcome.left.push_back({page.relative, "open with unsaved changes"});
            continue;
        }
        std::string original;
        if (const IoResult read = ReadFileBytes(page.path, original); !read) {
            outcome.left.push_back({page.relative, read.reason});
            continue;
        }
        std::string reason;
        const std::optional<OpenedPage> opened = OpenSitePage(original, reason);
        if (!opened) {
            outcome.left.push_back({page.relative, reason});
            continue;
        }
        std::size_t count = 0;
        const std::string text =
            ReplacedText(opened->text, *query, job.replacement, opened->format.lineEnd, count);
        const std::optional<std::string> bytes =
            count > 0 ? EncodePage(text, opened->format.encoding) : std::nullopt;
        // No bytes can mean that nothing matched or that the encoding failed, so count is tested
        // first. Equal bytes, as when "a" is replaced by "a", leave both the file and the undo
        // store alone.
        if (count == 0 || (bytes && *bytes == original)) {
            outcome.left.push_back({page.relative, "no match changes it"});
            continue;
        }
        if (!bytes) {
            outcome.left.push_back(
                {page.relative, "this system cannot write text in " +
                                    std::string(EncodingName(opened->format.encoding))});
            continue;
        }
        if (const IoResult kept = undo.Keep(page.path, original, *bytes); !kept) {
            outcome.left.push_back({page.relative, "cannot be kept for Undo: " + kept.reason});
            continue;
        }
        // If this fails, the page stays listed in the store; Undo passes over it while its bytes
        // still equal the kept copy.
        if (const IoResult written = WriteFileAtomic(page.path, *bytes); !written) {
            outcome.left.push_back({page.relative, written.reason});
            continue;
        }
        outcome.replaced.push_back({page.path, page.relative, count});
        outcome.matches += count;
    }
    return IoResult::Success();
}

}  // namespace quillfen
