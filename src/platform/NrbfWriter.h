#pragma once
// Writes an object tree as an MS-NRBF stream laid out as .NET's BinaryFormatter lays it out: the
// header, the root's class record with its member values, then every referenced object in the
// order it was first referenced, ids counted as BinaryFormatter counts them (libraries included),
// a class seen before written as a class with id, and value-type objects (enums) nested in their
// holder. Arrays of Int32 become single primitive arrays, arrays of objects binary arrays. Stateless.

#include <cstdint>
#include <vector>

#include "platform/NrbfValue.h"

class NrbfWriter {
  public:
    // `root` must be an Object. Values of kind Reference, and primitive arrays of another type
    // than Int32, are programming errors.
    static std::vector<std::uint8_t> Write(const NrbfValue& root);
};
