#include "platform/NrbfReader.h"

#include <cstring>
#include <unordered_map>

namespace {

enum class Record : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

struct Failure {
    std::string message;
};

// Size in bytes of a fixed-size primitive, 0 for the kinds the reader does not take.
std::size_t PrimitiveSize(NrbfPrimitive type) {
    switch (type) {
        case NrbfPrimitive::Boolean:
        case NrbfPrimitive::Byte:
        case NrbfPrimitive::SByte:
            return 1;
        case NrbfPrimitive::Int16:
        case NrbfPrimitive::UInt16:
            return 2;
        case NrbfPrimitive::Int32:
        case NrbfPrimitive::UInt32:
        case NrbfPrimitive::Single:
            return 4;
        case NrbfPrimitive::Int64:
        case NrbfPrimitive::UInt64:
        case NrbfPrimitive::Double:
        case NrbfPrimitive::TimeSpan:
        case NrbfPrimitive::DateTime:
            return 8;
        default:
            return 0;
    }
}

class Parser {
  public:
    Parser(std::span<const std::uint8_t> bytes, NrbfDocument& document) : _bytes(bytes), _doc(document) {}

    void Run() {
        if (ReadRecordType() != Record::SerializedStreamHeader)
            Fail("the stream does not start with a header");
        _doc.rootId = ReadInt32();
        ReadInt32();  // header id
        const std::int32_t major = ReadInt32();
        const std::int32_t minor = ReadInt32();
        if (major != 1 || minor != 0) Fail("unsupported format version");
        for (;;) {
            const std::size_t start = _pos;
            const Record record = ReadRecordType();
            if (record == Record::MessageEnd) break;
            if (record == Record::BinaryLibrary) {
                ReadLibrary();
                continue;
            }
            if (record == Record::ObjectNull || record == Record::MemberReference ||
                record == Record::MemberPrimitiveTyped) {
                Fail("a top-level record that is not an object");
            }
            _pos = start;
            ReadValueRecord(0);
        }
        if (_pos != _bytes.size()) Fail("bytes after the message end");
        if (!_doc.Find(_doc.rootId)) Fail("the root object " + std::to_string(_doc.rootId) + " is missing");
        for (std::int32_t id : _references) {
            if (!_doc.Find(id)) Fail("reference to missing object " + std::to_string(id));
        }
    }

    [[noreturn]] void Fail(const std::string& why) const {
        throw Failure{"at byte " + std::to_string(_pos) + ": " + why};
    }

  private:
    void Need(std::size_t count) const {
        if (count > _bytes.size() - _pos) Fail("the stream ends early");
    }
    std::uint8_t ReadByte() {
        Need(1);
        return _bytes[_pos++];
    }
    std::uint64_t ReadUnsigned(std::size_t size) {
        Need(size);
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < size; ++i)
            value |= static_cast<std::uint64_t>(_bytes[_pos + i]) << (8 * i);
        _pos += size;
        return value;
    }
    std::int32_t ReadInt32() {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(ReadUnsigned(4)));
    }
    Record ReadRecordType() { return static_cast<Record>(ReadByte()); }

    // Counts are int32 in the stream; a negative one is malformed.
    std::size_t ReadCount(std::size_t cap, const char* what) {
        const std::int32_t count = ReadInt32();
        if (count < 0) Fail(std::string("negative ") + what);
        if (static_cast<std::size_t>(count) > cap) Fail(std::string("too large a ") + what);
        return static_cast<std::size_t>(count);
    }

    std::string ReadString() {
        // 7 bits a byte, at most five bytes, at most 2^31 - 1.
        std::uint32_t length = 0;
        for (int i = 0;; ++i) {
            const std::uint8_t byte = ReadByte();
            if (i == 4 && (byte & 0xF8)) Fail("bad string length");
            length |= static_cast<std::uint32_t>(byte & 0x7F) << (7 * i);
            if (!(byte & 0x80)) break;
        }
        Need(length);
        std::string text(reinterpret_cast<const char*>(_bytes.data() + _pos), length);
        _pos += length;
        return text;
    }

    NrbfPrimitive ReadPrimitiveType(bool forArray) {
        const auto type = static_cast<NrbfPrimitive>(ReadByte());
        if (PrimitiveSize(type) == 0) {
            Fail("unsupported primitive type " + std::to_string(static_cast<int>(type)) +
                 (forArray ? " in an array" : ""));
        }
        return type;
    }

    NrbfValue ReadPrimitive(NrbfPrimitive type) {
        NrbfValue value;
        value.kind = NrbfValue::Kind::Primitive;
        value.primitive = type;
        const std::size_t size = PrimitiveSize(type);
        const std::uint64_t raw = ReadUnsigned(size);
        switch (type) {
            case NrbfPrimitive::SByte:
                value.integer = static_cast<std::int8_t>(raw);
                break;
            case NrbfPrimitive::Int16:
                value.integer = static_cast<std::int16_t>(raw);
                break;
            case NrbfPrimitive::Int32:
                value.integer = static_cast<std::int32_t>(raw);
                break;
            case NrbfPrimitive::Boolean:
                if (raw > 1) Fail("bad boolean");
                value.integer = static_cast<std::int64_t>(raw);
                break;
            case NrbfPrimitive::Single: {
                float f;
                const auto bits = static_cast<std::uint32_t>(raw);
                std::memcpy(&f, &bits, sizeof f);
                value.real = f;
                break;
            }
            case NrbfPrimitive::Double:
                std::memcpy(&value.real, &raw, sizeof value.real);
                break;
            default:
                value.integer = static_cast<std::int64_t>(raw);
                break;
        }
        return value;
    }

    void ReadLibrary() {
        const std::int32_t id = ReadInt32();
        std::string name = ReadString();
        if (!_libraries.emplace(id, std::move(name)).second) Fail("library id used twice");
    }

    const std::string& Library(std::int32_t id) const {
        auto it = _libraries.find(id);
        if (it == _libraries.end()) Fail("unknown library " + std::to_string(id));
        return it->second;
    }

    NrbfType ReadTypeExtra(NrbfType::Kind kind) {
        NrbfType type;
        type.kind = kind;
        switch (kind) {
            case NrbfType::Kind::Primitive:
                type.primitive = ReadPrimitiveType(false);
                break;
            case NrbfType::Kind::PrimitiveArray:
                type.primitive = ReadPrimitiveType(true);
                break;
            case NrbfType::Kind::SystemClass:
                type.className = ReadString();
                break;
            case NrbfType::Kind::Class:
                type.className = ReadString();
                type.libraryName = Library(ReadInt32());
                break;
            case NrbfType::Kind::String:
            case NrbfType::Kind::Object:
            case NrbfType::Kind::ObjectArray:
            case NrbfType::Kind::StringArray:
                break;
            default:
                Fail("bad member type " + std::to_string(static_cast<int>(kind)));
        }
        return type;
    }

    void Register(std::int32_t id, NrbfValue value) {
        if (id == 0) Fail("object id 0");
        if (_doc.objects.size() >= NrbfReader::kMaxObjects) Fail("too many objects");
        if (!_doc.objects.emplace(id, std::move(value)).second)
            Fail("object id " + std::to_string(id) + " used twice");
    }

    static NrbfValue ReferenceTo(std::int32_t id) {
        NrbfValue ref;
        ref.kind = NrbfValue::Kind::Reference;
        ref.id = id;
        return ref;
    }

    void CountElements(std::size_t count) {
        _totalElements += count;
        if (_totalElements > NrbfReader::kMaxTotalElements) Fail("too many elements in all");
    }

    // A class record with members and types; the values follow it.
    NrbfValue ReadClass(Record record, int depth, std::int32_t& id) {
        auto type = std::make_shared<NrbfClass>();
        if (record == Record::ClassWithId) {
            id = ReadInt32();
            const std::int32_t metadataId = ReadInt32();
            auto it = _classes.find(metadataId);
            if (it == _classes.end())
                Fail("class with id names unknown metadata " + std::to_string(metadataId));
            auto known = it->second;
            if (!_classes.emplace(id, known).second) Fail("object id " + std::to_string(id) + " used twice");
            return ReadMembers(known, depth);
        }
        id = ReadInt32();
        type->name = ReadString();
        const std::size_t count = ReadCount(NrbfReader::kMaxMembers, "member count");
        CountElements(count);
        type->memberNames.reserve(count);
        for (std::size_t i = 0; i < count; ++i) type->memberNames.push_back(ReadString());
        Need(count);
        std::vector<NrbfType::Kind> kinds;
        for (std::size_t i = 0; i < count; ++i) kinds.push_back(static_cast<NrbfType::Kind>(ReadByte()));
        for (auto kind : kinds) type->memberTypes.push_back(ReadTypeExtra(kind));
        if (record == Record::ClassWithMembersAndTypes) type->libraryName = Library(ReadInt32());
        if (!_classes.emplace(id, type).second) Fail("object id " + std::to_string(id) + " used twice");
        return ReadMembers(type, depth);
    }

    NrbfValue ReadMembers(const std::shared_ptr<const NrbfClass>& type, int depth) {
        NrbfValue object;
        object.kind = NrbfValue::Kind::Object;
        object.type = type;
        object.children.reserve(type->memberTypes.size());
        for (const auto& memberType : type->memberTypes) {
            if (memberType.kind == NrbfType::Kind::Primitive) {
                object.children.push_back(ReadPrimitive(memberType.primitive));
            } else {
                object.children.push_back(ReadValueRecord(depth + 1));
            }
        }
        return object;
    }

    NrbfValue ReadArrayElements(NrbfValue array, std::size_t length, int depth) {
        while (array.children.size() < length) {
            const Record record = static_cast<Record>(_bytes.size() > _pos ? _bytes[_pos] : 0xFF);
            if (record == Record::ObjectNullMultiple256 || record == Record::ObjectNullMultiple) {
                ++_pos;
                const std::size_t nulls = record == Record::ObjectNullMultiple256
                                              ? ReadByte()
                                              : ReadCount(NrbfReader::kMaxObjectArrayLength, "null count");
                if (nulls == 0 || nulls > length - array.children.size())
                    Fail("null run past the array's end");
                array.children.resize(array.children.size() + nulls);
            } else {
                array.children.push_back(ReadValueRecord(depth + 1));
            }
        }
        return array;
    }

    // One record that stands for a value: a member's, an array element's, or a top-level object.
    // Objects are registered under their id and come back as a reference to it.
    NrbfValue ReadValueRecord(int depth) {
        if (depth > NrbfReader::kMaxDepth) Fail("objects nested too deep");
        Record record = ReadRecordType();
        while (record == Record::BinaryLibrary) {
            ReadLibrary();
            record = ReadRecordType();
        }
        switch (record) {
            case Record::ObjectNull:
                return NrbfValue{};
            case Record::MemberReference: {
                NrbfValue ref = ReferenceTo(ReadInt32());
                _references.push_back(ref.id);
                return ref;
            }
            case Record::MemberPrimitiveTyped:
                return ReadPrimitive(ReadPrimitiveType(false));
            case Record::BinaryObjectString: {
                const std::int32_t id = ReadInt32();
                NrbfValue value;
                value.kind = NrbfValue::Kind::String;
                value.text = ReadString();
                Register(id, std::move(value));
                return ReferenceTo(id);
            }
            case Record::ClassWithId:
            case Record::SystemClassWithMembersAndTypes:
            case Record::ClassWithMembersAndTypes: {
                std::int32_t id = 0;
                NrbfValue object = ReadClass(record, depth, id);
                Register(id, std::move(object));
                return ReferenceTo(id);
            }
            case Record::ArraySinglePrimitive: {
                const std::int32_t id = ReadInt32();
                const std::size_t length = ReadCount(NrbfReader::kMaxArrayLength, "array length");
                NrbfValue array;
                array.kind = NrbfValue::Kind::PrimitiveArray;
                array.primitive = ReadPrimitiveType(true);
                ReadPrimitiveElements(array, length);
                Register(id, std::move(array));
                return ReferenceTo(id);
            }
            case Record::BinaryArray:
                return ReadBinaryArray(depth);
            default:
                Fail("unsupported record type " + std::to_string(static_cast<int>(record)));
        }
    }

    void ReadPrimitiveElements(NrbfValue& array, std::size_t length) {
        const std::size_t size = PrimitiveSize(array.primitive);
        Need(length * size);  // length is capped, so this cannot overflow
        array.length = length;
        if (array.primitive == NrbfPrimitive::Int32) {
            array.ints.resize(length);
            for (auto& v : array.ints) v = ReadInt32();
        } else {
            _pos += length * size;
        }
    }

    NrbfValue ReadBinaryArray(int depth) {
        const std::int32_t id = ReadInt32();
        const std::uint8_t shape = ReadByte();  // 0 single, 3 single with lower bound
        if (shape != 0 && shape != 3) Fail("only single-dimension arrays are read");
        if (ReadInt32() != 1) Fail("array rank other than 1");
        const std::size_t length = ReadCount(NrbfReader::kMaxArrayLength, "array length");
        if (shape == 3 && ReadInt32() != 0) Fail("array lower bound other than 0");
        const NrbfType elementType = ReadTypeExtra(static_cast<NrbfType::Kind>(ReadByte()));
        NrbfValue array;
        if (elementType.kind == NrbfType::Kind::Primitive) {
            array.kind = NrbfValue::Kind::PrimitiveArray;
            array.primitive = elementType.primitive;
            ReadPrimitiveElements(array, length);
        } else {
            if (length > NrbfReader::kMaxObjectArrayLength) Fail("too large an array length");
            CountElements(length);
            array.kind = NrbfValue::Kind::ObjectArray;
            array.elementType = elementType;
            array = ReadArrayElements(std::move(array), length, depth);
        }
        Register(id, std::move(array));
        return ReferenceTo(id);
    }

    std::span<const std::uint8_t> _bytes;
    NrbfDocument& _doc;
    std::size_t _pos = 0;
    std::size_t _totalElements = 0;
    std::unordered_map<std::int32_t, std::string> _libraries;
    std::unordered_map<std::int32_t, std::shared_ptr<const NrbfClass>> _classes;
    std::vector<std::int32_t> _references;
};

}  // namespace

bool NrbfReader::Read(std::span<const std::uint8_t> bytes, NrbfDocument& document, std::string& error) {
    document = NrbfDocument{};
    if (bytes.size() > kMaxInputBytes) {
        error = "the stream is too large";
        return false;
    }
    try {
        Parser(bytes, document).Run();
        return true;
    } catch (const Failure& failure) {
        error = failure.message;
    } catch (const std::bad_alloc&) {
        error = "out of memory";
    }
    document = NrbfDocument{};
    return false;
}
