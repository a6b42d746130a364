#include "platform/NrbfWriter.h"

#include <cassert>
#include <cstring>
#include <deque>
#include <map>
#include <utility>

namespace {

class Emitter {
  public:
    std::vector<std::uint8_t> Run(const NrbfValue& root) {
        assert(root.kind == NrbfValue::Kind::Object && "the root of a stream must be an object");
        const std::int32_t rootId = _nextId++;
        Byte(0);  // header
        Int32(rootId);
        Int32(-1);
        Int32(1);
        Int32(0);
        WriteObject(root, rootId);
        while (!_queue.empty()) {
            auto [id, value] = _queue.front();
            _queue.pop_front();
            WriteObject(*value, id);
        }
        Byte(11);  // message end
        return std::move(_out);
    }

  private:
    void Byte(std::uint8_t b) { _out.push_back(b); }
    void Int32(std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i) _out.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
    }
    void String(const std::string& text) {
        auto length = static_cast<std::uint32_t>(text.size());
        do {
            std::uint8_t b = length & 0x7F;
            length >>= 7;
            if (length) b |= 0x80;
            Byte(b);
        } while (length);
        _out.insert(_out.end(), text.begin(), text.end());
    }

    // The library's id, writing its record first when this is its first use.
    std::int32_t Library(const std::string& name) {
        auto it = _libraries.find(name);
        if (it != _libraries.end()) return it->second;
        const std::int32_t id = _nextId++;
        _libraries.emplace(name, id);
        Byte(12);
        Int32(id);
        String(name);
        return id;
    }

    void WriteObject(const NrbfValue& value, std::int32_t id) {
        switch (value.kind) {
            case NrbfValue::Kind::Object:
                WriteClass(value, id);
                break;
            case NrbfValue::Kind::PrimitiveArray:
                assert(value.primitive == NrbfPrimitive::Int32 && "only Int32 arrays are written");
                Byte(15);
                Int32(id);
                Int32(static_cast<std::int32_t>(value.ints.size()));
                Byte(static_cast<std::uint8_t>(NrbfPrimitive::Int32));
                for (std::int32_t v : value.ints) Int32(v);
                break;
            case NrbfValue::Kind::ObjectArray:
                WriteObjectArray(value, id);
                break;
            case NrbfValue::Kind::String:
                Byte(6);
                Int32(id);
                String(value.text);
                break;
            default:
                assert(false && "only objects, arrays and strings stand alone");
        }
    }

    void WriteClass(const NrbfValue& value, std::int32_t id) {
        const NrbfClass& type = *value.type;
        assert(type.memberNames.size() == type.memberTypes.size() &&
               value.children.size() == type.memberTypes.size());
        const std::string key = type.libraryName + '\n' + type.name;
        auto known = _classIds.find(key);
        if (known != _classIds.end()) {
            Byte(1);
            Int32(id);
            Int32(known->second);
        } else {
            _classIds.emplace(key, id);
            // Libraries of the class and of its members' types come before the record.
            std::int32_t libraryId = 0;
            if (!type.libraryName.empty()) libraryId = Library(type.libraryName);
            for (const auto& memberType : type.memberTypes) {
                if (memberType.kind == NrbfType::Kind::Class) Library(memberType.libraryName);
            }
            Byte(type.libraryName.empty() ? 4 : 5);
            Int32(id);
            String(type.name);
            Int32(static_cast<std::int32_t>(type.memberNames.size()));
            for (const auto& name : type.memberNames) String(name);
            for (const auto& memberType : type.memberTypes) Byte(static_cast<std::uint8_t>(memberType.kind));
            for (const auto& memberType : type.memberTypes) TypeExtra(memberType);
            if (!type.libraryName.empty()) Int32(libraryId);
        }
        for (std::size_t i = 0; i < value.children.size(); ++i) {
            const NrbfValue& member = value.children[i];
            if (type.memberTypes[i].kind == NrbfType::Kind::Primitive) {
                Primitive(member);
            } else {
                Member(member);
            }
        }
    }

    void TypeExtra(const NrbfType& type) {
        switch (type.kind) {
            case NrbfType::Kind::Primitive:
            case NrbfType::Kind::PrimitiveArray:
                Byte(static_cast<std::uint8_t>(type.primitive));
                break;
            case NrbfType::Kind::SystemClass:
                String(type.className);
                break;
            case NrbfType::Kind::Class:
                String(type.className);
                Int32(_libraries.at(type.libraryName));
                break;
            default:
                break;
        }
    }

    void Primitive(const NrbfValue& value) {
        assert(value.kind == NrbfValue::Kind::Primitive && value.primitive == NrbfPrimitive::Int32 &&
               "only Int32 members are written");
        Int32(static_cast<std::int32_t>(value.integer));
    }

    // A member or element that is not a primitive: null, nested value type or a reference.
    void Member(const NrbfValue& value) {
        if (value.kind == NrbfValue::Kind::Null) {
            Byte(10);
            return;
        }
        if (value.kind == NrbfValue::Kind::Object && value.valueType) {
            WriteClass(value, -(_nextId++));
            return;
        }
        const std::int32_t id = _nextId++;
        Byte(9);
        Int32(id);
        _queue.emplace_back(id, &value);
    }

    void WriteObjectArray(const NrbfValue& value, std::int32_t id) {
        if (value.elementType.kind == NrbfType::Kind::Class) Library(value.elementType.libraryName);
        Byte(7);
        Int32(id);
        Byte(0);  // single
        Int32(1);
        Int32(static_cast<std::int32_t>(value.children.size()));
        Byte(static_cast<std::uint8_t>(value.elementType.kind));
        TypeExtra(value.elementType);
        for (std::size_t i = 0; i < value.children.size();) {
            std::size_t nulls = 0;
            while (i + nulls < value.children.size() &&
                   value.children[i + nulls].kind == NrbfValue::Kind::Null) {
                ++nulls;
            }
            if (nulls == 0) {
                Member(value.children[i++]);
            } else if (nulls == 1) {
                Byte(10);
            } else if (nulls < 256) {
                Byte(13);
                Byte(static_cast<std::uint8_t>(nulls));
            } else {
                Byte(14);
                Int32(static_cast<std::int32_t>(nulls));
            }
            i += nulls;
        }
    }

    std::vector<std::uint8_t> _out;
    std::int32_t _nextId = 1;
    std::map<std::string, std::int32_t> _libraries;
    std::map<std::string, std::int32_t> _classIds;
    std::deque<std::pair<std::int32_t, const NrbfValue*>> _queue;
};

}  // namespace

std::vector<std::uint8_t> NrbfWriter::Write(const NrbfValue& root) {
    return Emitter().Run(root);
}
