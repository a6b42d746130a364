#pragma once
// Reads an MS-NRBF stream into an NrbfDocument: the serialisation header, libraries, class records
// (with members and types, system classes, class with id), strings, single primitive and binary
// arrays, member references, nulls and the message end, in whatever order and with whatever ids a
// BinaryFormatter chose. Anything else, or anything malformed, is rejected with a message naming
// the byte offset. Every length is checked against the bytes left and against fixed caps, so a
// hostile stream can neither crash the reader nor make it allocate much. Stateless.

#include <cstdint>
#include <span>
#include <string>

#include "platform/NrbfValue.h"

class NrbfReader {
  public:
    // Caps well above anything the game writes (its blobs are a few kilobytes).
    static constexpr std::size_t kMaxInputBytes = 1 << 20;
    static constexpr std::size_t kMaxObjects = 1 << 16;
    static constexpr std::size_t kMaxMembers = 1 << 10;
    // Primitive arrays are bounded by the bytes they need; arrays of objects and null runs are not,
    // so their elements are capped one by one and in all.
    static constexpr std::size_t kMaxArrayLength = 1 << 20;
    static constexpr std::size_t kMaxObjectArrayLength = 1 << 16;
    static constexpr std::size_t kMaxTotalElements = 1 << 17;
    static constexpr int kMaxDepth = 32;

    // True with the document filled, or false with `error` saying why.
    static bool Read(std::span<const std::uint8_t> bytes, NrbfDocument& document, std::string& error);
};
