#include "maintenance/page_check.h"

#include <pthread.h>
#include <tidy.h>
#include <tidybuffio.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <optional>
#include <string>

#include "core/page_encoding.h"
#include "core/text_lines.h"

namespace quillfen {
namespace {

// Tidy's name for the page's encoding, null where tidy does not read it.
const char* TidyEncoding(std::string_view label) {
    const std::optional<Encoding> encoding = EncodingFromLabel(label);
    if (!encoding) {
        return nullptr;
    }
    switch (*encoding) {
        case Encoding::Utf8:
            return "utf8";
        case Encoding::Windows1252:
            return "win1252";
        case Encoding::Iso8859_1:
            return "latin1";
        case Encoding::Iso8859_15:
            return "latin0";
        case Encoding::ShiftJis:
            return "shiftjis";
        case Encoding::Big5:
            return "big5";
        default:
            return nullptr;
    }
}

bool IsUtf8(std::string_view label) {
    return EncodingFromLabel(label) == Encoding::Utf8;
}

// Tidy's own text starts with where the problem is ("line 3 column 7 - ");
// the row shows that apart.
std::string WithoutPlace(std::string_view output) {
    if (output.starts_with("line ")) {
        if (const std::size_t dash = output.find(" - "); dash != std::string_view::npos) {
            output.remove_prefix(dash + 3);
        }
    }
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) {
        output.remove_suffix(1);
    }
    return std::string(output);
}

Bool TIDY_CALL Collect(TidyMessage message) {
    auto* check = static_cast<PageCheck*>(tidyGetAppData(tidyGetMessageDoc(message)));
    switch (tidyGetMessageLevel(message)) {
        case TidyWarning:
        case TidyError:
        case TidyAccess:
        case TidyBadDocument:
        case TidyFatal:
            check->problems.push_back({tidyGetMessageLine(message), tidyGetMessageColumn(message),
                                       WithoutPlace(tidyGetMessageOutput(message))});
            break;
        default:
            break;
    }
    // Nothing goes to Tidy's own output.
    return no;
}

// The length of the UTF-8 sequence at the start of `text`, or 1 for a byte
// that does not start one: Tidy counts each such byte as one character.
std::size_t Utf8Length(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
    }
    if (length > text.size()) {
        return 1;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            return 1;
        }
    }
    return length;
}

// What a check takes, measured on the build machine with pages of 100 KB to
// 1 MB of nothing but tags (unknown, unclosed, nested): up to about 200
// bytes of memory for each byte of the page, every problem kept, and up to
// about 25 bytes of stack for each byte where the tags nest (an 8 MB stack
// overflows at 500 KB of "<b>").
constexpr Pos kMemoryPerPageByte = 256;
constexpr Pos kStackPerPageByte = 96;
constexpr Pos kBaseMemory = 16 << 20;
constexpr Pos kBaseStack = 8 << 20;

Pos StackFor(std::size_t size) {
    return kBaseStack + static_cast<Pos>(size) * kStackPerPageByte;
}

std::string Megabytes(Pos bytes) {
    return std::to_string((bytes + (1 << 20) - 1) >> 20) + " MB";
}

PageCheck NotEnoughMemory(const std::string& why) {
    PageCheck check;
    check.ran = false;
    check.failure = "Not enough memory to check this page: " + why + ".";
    return check;
}

// Tidy's memory, every block known: an allocation that fails, or that would
// take the check past its budget, throws, and the blocks Tidy held are all
// given back when the allocator goes (Tidy itself cannot be released then).
class TrackedAllocator : public TidyAllocator {
  public:
    explicit TrackedAllocator(Pos budget) : budget_(budget) { vtbl = &kTable; }
    ~TrackedAllocator() {
        while (head_ != nullptr) {
            Block* next = head_->next;
            std::free(head_);
            head_ = next;
        }
    }
    TrackedAllocator(const TrackedAllocator&) = delete;
    TrackedAllocator& operator=(const TrackedAllocator&) = delete;

  private:
    // Before each block; its size keeps the block aligned as malloc's are.
    struct alignas(std::max_align_t) Block {
        Block* previous;
        Block* next;
        std::size_t size;
    };

    void* Allocate(void* old, std::size_t size) {
        Block* block = old == nullptr ? nullptr : static_cast<Block*>(old) - 1;
        const Pos was = block == nullptr ? 0 : static_cast<Pos>(block->size);
        if (used_ - was + static_cast<Pos>(size) > budget_) {
            throw std::bad_alloc();
        }
        if (block != nullptr) {
            Unlink(block);
        }
        void* raw = std::realloc(block, sizeof(Block) + size);
        if (raw == nullptr) {
            if (block != nullptr) {
                Link(block);
            }
            throw std::bad_alloc();
        }
        block = static_cast<Block*>(raw);
        block->size = size;
        Link(block);
        used_ += static_cast<Pos>(size) - was;
        return block + 1;
    }
    void Free(void* memory) {
        if (memory != nullptr) {
            Block* block = static_cast<Block*>(memory) - 1;
            used_ -= static_cast<Pos>(block->size);
            Unlink(block);
            std::free(block);
        }
    }
    void Link(Block* block) {
        block->previous = nullptr;
        block->next = head_;
        if (head_ != nullptr) {
            head_->previous = block;
        }
        head_ = block;
    }
    void Unlink(Block* block) {
        (block->previous != nullptr ? block->previous->next : head_) = block->next;
        if (block->next != nullptr) {
            block->next->previous = block->previous;
        }
    }

    static TrackedAllocator& Self(TidyAllocator* self) {
        return *static_cast<TrackedAllocator*>(self);
    }
    static const TidyAllocatorVtbl kTable;

    Pos budget_;
    Pos used_ = 0;
    Block* head_ = nullptr;
};

const TidyAllocatorVtbl TrackedAllocator::kTable = {
    [](TidyAllocator* self, size_t size) { return Self(self).Allocate(nullptr, size); },
    [](TidyAllocator* self, void* block, size_t size) { return Self(self).Allocate(block, size); },
    [](TidyAllocator* self, void* block) { Self(self).Free(block); },
    [](TidyAllocator*, ctmbstr) { throw std::bad_alloc(); },
};

PageCheck RunTidy(std::string_view text, std::string_view encoding, Pos budget) {
    PageCheck check;
    TrackedAllocator allocator(budget);
    TidyDoc doc = tidyCreateWithAllocator(&allocator);
    TidyBuffer errors;
    tidyBufInitWithAllocator(&errors, &allocator);
    tidySetErrorBuffer(doc, &errors);
    tidySetAppData(doc, &check);
    tidySetMessageCallback(doc, Collect);
    tidyOptSetBool(doc, TidyQuiet, yes);
    tidyOptSetBool(doc, TidyShowInfo, no);
    tidyOptSetBool(doc, TidyShowWarnings, yes);
    // Every error, not the first six; a tab is one column, as in the editor.
    tidyOptSetInt(doc, TidyShowErrors, INT_MAX);
    tidyOptSetInt(doc, TidyTabSize, 1);
    const char* tidyEncoding = TidyEncoding(encoding);
    tidySetInCharEncoding(doc, tidyEncoding != nullptr ? tidyEncoding : "raw");

    // Tidy reads the text where it is; it does not write to it.
    TidyBuffer input;
    tidyBufInitWithAllocator(&input, &allocator);
    tidyBufAttach(&input, reinterpret_cast<byte*>(const_cast<char*>(text.data())),
                  static_cast<uint>(text.size()));
    const int status = tidyParseBuffer(doc, &input);
    if (status < 0) {
        check.ran = false;
        check.failure = "HTML Tidy could not read the page";
    }
    tidyBufDetach(&input);
    tidyBufFree(&errors);
    tidyRelease(doc);
    return check;
}

}  // namespace

PageCheck CheckPage(std::string_view text, std::string_view encoding, Pos memory) {
    const Pos needs = CheckPageNeeds(static_cast<Pos>(text.size()));
    if (needs > memory) {
        return NotEnoughMemory("the check would need about " + Megabytes(needs) + " and " +
                               Megabytes(memory) + " are free");
    }
    struct Run {
        std::string_view text;
        std::string_view encoding;
        Pos budget;
        PageCheck check;
    } run{text, encoding, std::min(memory, needs), {}};
    // Tidy goes as deep into the stack as the page's elements nest: its own
    // thread has room for the deepest this page can hold.
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, static_cast<std::size_t>(StackFor(text.size())));
    pthread_t thread;
    const int started = pthread_create(
        &thread, &attributes,
        [](void* argument) -> void* {
            auto& run = *static_cast<Run*>(argument);
            try {
                run.check = RunTidy(run.text, run.encoding, run.budget);
            } catch (const std::bad_alloc&) {
                run.check = NotEnoughMemory("it ran out part way");
            }
            return nullptr;
        },
        &run);
    pthread_attr_destroy(&attributes);
    if (started != 0) {
        return NotEnoughMemory("no room for the check's stack");
    }
    pthread_join(thread, nullptr);
    return std::move(run.check);
}

Pos CheckPageNeeds(Pos size) {
    return size * (kMemoryPerPageByte + kStackPerPageByte) + kBaseMemory + kBaseStack;
}

bool CheckerReads(std::string_view encoding) {
    return TidyEncoding(encoding) != nullptr;
}

Pos PositionOf(std::string_view text, int line, int column, std::string_view encoding) {
    const std::optional<Pos> start = LineStart(text, std::max(line, 1));
    if (!start) {
        return static_cast<Pos>(text.size());
    }
    auto at = static_cast<std::size_t>(*start);
    const bool utf8 = IsUtf8(encoding);
    for (int current = 1; current < column && at < text.size(); ++current) {
        if (text[at] == '\r' || text[at] == '\n') {
            break;
        }
        at += utf8 ? Utf8Length(text.substr(at)) : 1;
    }
    return static_cast<Pos>(at);
}

}  // namespace quillfen
