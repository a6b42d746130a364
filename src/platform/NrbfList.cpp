#include "platform/NrbfList.h"

#include <string_view>

namespace {

constexpr const char* kMscorlib =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
const std::string kInt32Name = std::string("System.Int32, ") + kMscorlib;

std::shared_ptr<const NrbfClass> ListClass(const std::string& name, NrbfType itemsType) {
    auto type = std::make_shared<NrbfClass>();
    type->name = name;
    type->memberNames = {"_items", "_size", "_version"};
    type->memberTypes = {std::move(itemsType), NrbfType::Primitive(NrbfPrimitive::Int32),
                         NrbfType::Primitive(NrbfPrimitive::Int32)};
    return type;
}

// The generic argument's type name, without its assembly: "System.Int32" for a List of Int32.
// Assembly versions are not compared, so a stream from another runtime version still reads.
bool IsListOf(const NrbfValue& object, std::string_view elementPrefix) {
    if (object.kind != NrbfValue::Kind::Object || !object.type->libraryName.empty()) return false;
    const std::string prefix = "System.Collections.Generic.List`1[[" + std::string(elementPrefix);
    return object.type->name.compare(0, prefix.size(), prefix) == 0;
}

// The list's backing array and its size, checked against each other.
const NrbfValue* ListItems(const NrbfDocument& document, const NrbfValue& list, NrbfValue::Kind kind,
                           std::size_t& size, std::string& error) {
    const NrbfValue* items = list.Member("_items");
    const NrbfValue* sizeValue = list.Member("_size");
    if (!items || !sizeValue) {
        error = "a list without _items or _size";
        return nullptr;
    }
    items = document.Resolve(*items);
    if (!items || items->kind != kind ||
        (kind == NrbfValue::Kind::PrimitiveArray && items->primitive != NrbfPrimitive::Int32)) {
        error = "a list whose _items is not the expected array";
        return nullptr;
    }
    const std::size_t length =
        kind == NrbfValue::Kind::PrimitiveArray ? items->ints.size() : items->children.size();
    if (sizeValue->kind != NrbfValue::Kind::Primitive || sizeValue->primitive != NrbfPrimitive::Int32 ||
        sizeValue->integer < 0 || static_cast<std::size_t>(sizeValue->integer) > length) {
        error = "a list whose _size is not between 0 and the length of _items";
        return nullptr;
    }
    size = static_cast<std::size_t>(sizeValue->integer);
    return items;
}

}  // namespace

const std::string NrbfList::kInt32ListName = "System.Collections.Generic.List`1[[" + kInt32Name + "]]";
const std::string NrbfList::kInt32ListListName =
    "System.Collections.Generic.List`1[[" + kInt32ListName + ", " + kMscorlib + "]]";

NrbfValue NrbfList::FromInts(const std::vector<int>& values) {
    static const auto type = ListClass(kInt32ListName, NrbfType::PrimitiveArray(NrbfPrimitive::Int32));
    const auto size = static_cast<std::int32_t>(values.size());
    return NrbfValue::Object(type, {NrbfValue::Int32Array({values.begin(), values.end()}),
                                    NrbfValue::Int32(size), NrbfValue::Int32(size)});
}

NrbfValue NrbfList::FromIntLists(const std::vector<std::vector<int>>& lists) {
    static const auto type = ListClass(kInt32ListListName, NrbfType::SystemClass(kInt32ListName + "[]"));
    std::vector<NrbfValue> elements;
    elements.reserve(lists.size());
    for (const auto& list : lists) elements.push_back(FromInts(list));
    const auto size = static_cast<std::int32_t>(lists.size());
    return NrbfValue::Object(type, {NrbfValue::ObjectArray(Int32ListType(), std::move(elements)),
                                    NrbfValue::Int32(size), NrbfValue::Int32(size)});
}

bool NrbfList::ToInts(const NrbfDocument& document, const NrbfValue& value, std::vector<int>& out,
                      std::string& error) {
    const NrbfValue* list = document.Resolve(value);
    if (!list || !IsListOf(*list, "System.Int32,")) {
        error = "not a list of Int32";
        return false;
    }
    std::size_t size = 0;
    const NrbfValue* items = ListItems(document, *list, NrbfValue::Kind::PrimitiveArray, size, error);
    if (!items) return false;
    out.assign(items->ints.begin(), items->ints.begin() + static_cast<std::ptrdiff_t>(size));
    return true;
}

bool NrbfList::ToIntLists(const NrbfDocument& document, const NrbfValue& value,
                          std::vector<std::vector<int>>& out, std::string& error) {
    const NrbfValue* list = document.Resolve(value);
    if (!list || !IsListOf(*list, "System.Collections.Generic.List`1[[System.Int32,")) {
        error = "not a list of lists of Int32";
        return false;
    }
    std::size_t size = 0;
    const NrbfValue* items = ListItems(document, *list, NrbfValue::Kind::ObjectArray, size, error);
    if (!items) return false;
    out.clear();
    out.resize(size);
    for (std::size_t i = 0; i < size; ++i) {
        if (!ToInts(document, items->children[i], out[i], error)) {
            error = "entry " + std::to_string(i) + " of a list of lists: " + error;
            return false;
        }
    }
    return true;
}
