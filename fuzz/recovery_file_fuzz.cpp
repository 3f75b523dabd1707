// The recovery-file reader on any file content.
// Invariants: reading is deterministic; and a file that was read, written
// again from what was read, gives back the very same bytes, so nothing a
// reading accepts is lost or changed on the way.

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
    if (ok) {
        quillfen::fuzz::Check(quillfen::EncodeRecovery(record, text) == content,
                              "a recovery file read and written again differs");
    }
    return 0;
}
