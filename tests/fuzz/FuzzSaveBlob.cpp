// libFuzzer target for the save blobs: the input is tried as the stored Base64 text and as the
// raw MS-NRBF bytes. Whatever decodes to a record must write and read back to the same record.

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "data/PlayerStatistics.h"
#include "data/PrevData.h"
#include "platform/Base64.h"
#include "platform/NrbfReader.h"
#include "platform/NrbfWriter.h"

namespace {

template <typename Record>
void CheckRoundTrip(const NrbfDocument& document) {
    Record record;
    std::string error;
    if (!Record::FromNrbf(document, record, error)) return;
    NrbfDocument again;
    Record back;
    if (!NrbfReader::Read(NrbfWriter::Write(record.ToNrbf()), again, error) ||
        !Record::FromNrbf(again, back, error) || !(back == record)) {
        std::abort();
    }
}

void ReadBlob(std::span<const std::uint8_t> bytes) {
    NrbfDocument document;
    std::string error;
    if (!NrbfReader::Read(bytes, document, error)) return;
    CheckRoundTrip<PlayerStatistics>(document);
    CheckRoundTrip<PrevData>(document);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    ReadBlob(bytes);
    if (auto decoded = Base64::Decode(std::string_view(reinterpret_cast<const char*>(data), size))) {
        if (Base64::Encode(*decoded) != std::string_view(reinterpret_cast<const char*>(data), size))
            std::abort();
        ReadBlob(*decoded);
    }
    return 0;
}
