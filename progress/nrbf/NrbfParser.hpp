#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "progress/nrbf/ByteReader.hpp"
#include "progress/nrbf/NrbfStream.hpp"
#include "progress/nrbf/RecordTypes.hpp"

namespace progress::nrbf {

// Parses one serialization stream: the header, then records in any order the format allows
// (libraries before the classes that name them, objects inline as member values or as records
// of their own), up to the message end, with nothing after it. Anything else throws StreamError.
class NrbfParser {
public:
    static NrbfStream parse(std::span<const std::uint8_t> bytes);

private:
    struct MemberInfo {
        std::string name;
        BinaryType type;
        std::optional<PrimitiveType> primitive;
    };
    struct ClassInfo {
        std::string name;
        std::vector<MemberInfo> members;
    };

    explicit NrbfParser(std::span<const std::uint8_t> bytes) : in_(bytes) {}

    void header();
    void topLevelRecords();
    RecordType recordTypeSkippingLibraries();
    void library();
    NrbfStream::Value value(RecordType type, int depth);
    // Each reads an object record and returns the id it defined.
    std::int32_t classRecord(RecordType type, int depth);
    std::int32_t classWithId(int depth);
    std::int32_t objectString();
    std::int32_t arraySinglePrimitive();
    std::int32_t arraySingleObjects(int depth);
    std::int32_t binaryArray(int depth);
    std::vector<NrbfStream::Member> memberValues(const ClassInfo& info, int depth);
    std::vector<std::int64_t> primitiveElements(PrimitiveType type, std::size_t count);
    void objectElements(std::size_t count, int depth);
    NrbfStream::Primitive primitive(PrimitiveType type);
    PrimitiveType primitiveType();
    BinaryType binaryType();
    std::int32_t objectId();
    void define(std::int32_t id, NrbfStream::Object object);

    ByteReader in_;
    NrbfStream out_;
    std::set<std::int32_t> libraries_;
    std::map<std::int32_t, ClassInfo> classes_;  // by the object id of the record that defined it
};

}  // namespace progress::nrbf
