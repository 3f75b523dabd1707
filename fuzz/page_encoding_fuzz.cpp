// A page of any bytes through the encodings.
// Invariants: a page read in any encoding is written back as the very same
// bytes; a single-byte encoding always reads it; and a page opened as from a
// file, in whatever encoding it is found to be in, is saved as its bytes.

#include <fuzzer/FuzzedDataProvider.h>

#include <string>

#include "core/encoding_detect.h"
#include "core/page_encoding.h"
#include "core/page_format.h"
#include "fuzz_check.h"

namespace {

using quillfen::Encoding;
using quillfen::fuzz::Check;

bool SingleByte(Encoding encoding) {
    switch (encoding) {
        case Encoding::Windows1252:
        case Encoding::Iso8859_1:
        case Encoding::Iso8859_15:
        case Encoding::Iso8859_2:
        case Encoding::Windows1251:
        case Encoding::Koi8R:
            return true;
        default:
            return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const auto offered = quillfen::OfferedEncodings();
    const Encoding encoding =
        offered[input.ConsumeIntegralInRange<std::size_t>(0, offered.size() - 1)];
    const std::string bytes = input.ConsumeRemainingBytesAsString();

    const std::optional<std::string> text = quillfen::DecodePage(bytes, encoding);
    Check(text.has_value() || !SingleByte(encoding), "a single-byte encoding reads any page");
    if (text) {
        Check(quillfen::EncodePage(*text, encoding) == bytes, "decoded, then encoded, is the page");
    }

    const quillfen::OpenedPage page = quillfen::OpenPage(bytes);
    Check(quillfen::EncodePage(page.text, page.format.encoding) == bytes,
          "an opened page is saved as its bytes");
    return 0;
}
