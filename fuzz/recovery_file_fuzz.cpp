// The recovery-file reader on any file content.
// Invariants: reading is deterministic; a file of the current version that
// was read, written again from what was read, gives back the very same
// bytes, and one of the first version is written as the current one that
// reads back the same, so nothing a reading accepts is lost or changed on
// the way; and the header alone says what the whole file says.

#include <string>

#include "core/recovery_store.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string content(reinterpret_cast<const char*>(data), size);
    quillfen::RecoveryRecord record;
    std::string text;
    const bool ok = quillfen::DecodeRecovery(content, record, text);
    quillfen::RecoveryRecord again;
    std::string againText;
    quillfen::fuzz::Check(quillfen::DecodeRecovery(content, again, againText) == ok,
                          "reading the same content twice gave different results");
    if (!ok) {
        return 0;
    }
    const std::string written = quillfen::EncodeRecovery(record, text);
    if (content.starts_with("QUILLFEN RECOVERY 2\n")) {
        quillfen::fuzz::Check(written == content, "a recovery file read and written again differs");
    } else {
        quillfen::fuzz::Check(quillfen::DecodeRecovery(written, again, againText) &&
                                  again == record && againText == text,
                              "a file of the first version, written again, reads differently");
    }
    quillfen::RecoveryHeader header;
    quillfen::fuzz::Check(quillfen::DecodeRecoveryHeader(content, header) &&
                              header.record == record && header.textLength == text.size() &&
                              header.textAt + header.textLength + 5 == content.size(),
                          "the header says other than the whole file");
    return 0;
}
