#pragma once
// .NET's System.Collections.Generic.List`1 of Int32, and of such lists, as BinaryFormatter stores
// them: a system class with members _items (the backing array, often longer than the list),
// _size and _version. Builds the object tree to write and reads it back out of a document,
// checking every shape and bound. Stateless.

#include <string>
#include <vector>

#include "platform/NrbfValue.h"

class NrbfList {
  public:
    static const std::string kInt32ListName;
    static const std::string kInt32ListListName;

    static NrbfType Int32ListType() { return NrbfType::SystemClass(kInt32ListName); }
    static NrbfType Int32ListListType() { return NrbfType::SystemClass(kInt32ListListName); }

    static NrbfValue FromInts(const std::vector<int>& values);
    static NrbfValue FromIntLists(const std::vector<std::vector<int>>& lists);

    // False with `error` when `value` is not such a list (a null is not a list).
    static bool ToInts(const NrbfDocument& document, const NrbfValue& value, std::vector<int>& out,
                       std::string& error);
    static bool ToIntLists(const NrbfDocument& document, const NrbfValue& value,
                           std::vector<std::vector<int>>& out, std::string& error);
};
