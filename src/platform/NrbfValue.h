#pragma once
// The object graph of an MS-NRBF stream (the format of .NET's BinaryFormatter), as NrbfReader hands
// it out and NrbfWriter takes it in. A value is a primitive, a string, an object of a class, an
// array, null, or (only in what the reader produces) a reference to an object of the document by
// its id. Plain data; it lives as long as its holder.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum class NrbfPrimitive : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// How a member or array element is typed in a class record (BinaryTypeEnumeration plus its extra).
struct NrbfType {
    enum class Kind : std::uint8_t {
        Primitive = 0,
        String = 1,
        Object = 2,
        SystemClass = 3,
        Class = 4,
        ObjectArray = 5,
        StringArray = 6,
        PrimitiveArray = 7,
    };
    Kind kind = Kind::Object;
    NrbfPrimitive primitive = NrbfPrimitive::Int32;  // Primitive, PrimitiveArray
    std::string className;                           // SystemClass, Class
    std::string libraryName;                         // Class

    static NrbfType Primitive(NrbfPrimitive p) { return {Kind::Primitive, p, {}, {}}; }
    static NrbfType PrimitiveArray(NrbfPrimitive p) { return {Kind::PrimitiveArray, p, {}, {}}; }
    static NrbfType SystemClass(std::string name) { return {Kind::SystemClass, {}, std::move(name), {}}; }
    static NrbfType Class(std::string name, std::string library) {
        return {Kind::Class, {}, std::move(name), std::move(library)};
    }
};

// A class as a record names it: its full name, its library (empty for mscorlib) and its members.
struct NrbfClass {
    std::string name;
    std::string libraryName;
    std::vector<std::string> memberNames;
    std::vector<NrbfType> memberTypes;
};

struct NrbfValue {
    enum class Kind { Null, Primitive, String, Object, PrimitiveArray, ObjectArray, Reference };
    Kind kind = Kind::Null;

    NrbfPrimitive primitive = NrbfPrimitive::Int32;  // Primitive; PrimitiveArray's element type
    std::int64_t integer = 0;                        // Primitive: integers and booleans
    double real = 0;                                 // Primitive: Single and Double
    std::string text;                                // String
    std::int32_t id = 0;                             // Reference: the object it names
    std::shared_ptr<const NrbfClass> type;           // Object
    // Object: written inside its holder's record, as BinaryFormatter writes enums and structs.
    bool valueType = false;
    std::vector<NrbfValue> children;  // Object: member values in type order; ObjectArray: elements
    std::vector<std::int32_t> ints;   // PrimitiveArray of Int32
    std::size_t length = 0;           // PrimitiveArray of another type: element count only
    NrbfType elementType;             // ObjectArray

    // An Object's member value by name; null when it has no such member.
    const NrbfValue* Member(std::string_view name) const {
        if (kind != Kind::Object) return nullptr;
        for (std::size_t i = 0; i < type->memberNames.size() && i < children.size(); ++i) {
            if (type->memberNames[i] == name) return &children[i];
        }
        return nullptr;
    }

    static NrbfValue Int32(std::int32_t value) {
        NrbfValue v;
        v.kind = Kind::Primitive;
        v.integer = value;
        return v;
    }
    static NrbfValue Int32Array(std::vector<std::int32_t> values) {
        NrbfValue v;
        v.kind = Kind::PrimitiveArray;
        v.ints = std::move(values);
        v.length = v.ints.size();
        return v;
    }
    static NrbfValue Object(std::shared_ptr<const NrbfClass> type, std::vector<NrbfValue> members,
                            bool valueType = false) {
        NrbfValue v;
        v.kind = Kind::Object;
        v.type = std::move(type);
        v.children = std::move(members);
        v.valueType = valueType;
        return v;
    }
    static NrbfValue ObjectArray(NrbfType elementType, std::vector<NrbfValue> elements) {
        NrbfValue v;
        v.kind = Kind::ObjectArray;
        v.elementType = std::move(elementType);
        v.children = std::move(elements);
        return v;
    }
};

// A decoded stream: every object by its id, and the id of the root.
struct NrbfDocument {
    std::int32_t rootId = 0;
    std::map<std::int32_t, NrbfValue> objects;

    const NrbfValue* Root() const { return Find(rootId); }
    const NrbfValue* Find(std::int32_t id) const {
        auto it = objects.find(id);
        return it == objects.end() ? nullptr : &it->second;
    }
    // Follows a reference to its object; other values are returned as they are.
    const NrbfValue* Resolve(const NrbfValue& value) const {
        return value.kind == NrbfValue::Kind::Reference ? Find(value.id) : &value;
    }
};
