#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "progress/nrbf/RecordTypes.hpp"

namespace progress::nrbf {

// What a parsed stream holds: its root id and every object it defines, by object id. Member
// references stay ids here, so they resolve to an object wherever in the stream it stood.
class NrbfStream {
public:
    struct Null {};
    struct Reference {
        std::int32_t id;
    };
    // Booleans and integers keep their value; other primitives are checked and kept as 0.
    struct Primitive {
        PrimitiveType type;
        std::int64_t value;
    };
    using Value = std::variant<Null, Reference, Primitive>;

    struct Member {
        std::string name;
        BinaryType type;
        std::optional<PrimitiveType>
            primitive;  // the element or value type, where the type has one
        Value value;
    };
    struct ClassObject {
        std::string name;
        std::vector<Member> members;
    };
    // A one-dimensional array of primitives, index 0 first.
    struct PrimitiveArray {
        PrimitiveType type;
        std::vector<std::int64_t> elements;
    };
    // Strings, object arrays and arrays of other shapes: present, but nothing the game reads.
    struct OtherObject {};
    using Object = std::variant<ClassObject, PrimitiveArray, OtherObject>;

    std::int32_t rootId = 0;
    std::map<std::int32_t, Object> objects;

    const ClassObject* classObject(std::int32_t id) const { return find<ClassObject>(id); }
    const PrimitiveArray* primitiveArray(std::int32_t id) const { return find<PrimitiveArray>(id); }

private:
    template <class T>
    const T* find(std::int32_t id) const {
        auto it = objects.find(id);
        return it == objects.end() ? nullptr : std::get_if<T>(&it->second);
    }
};

}  // namespace progress::nrbf
