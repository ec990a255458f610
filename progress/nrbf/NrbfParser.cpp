/*
 * Turns a serialized byte stream into a table of objects keyed by id, in a single forward pass.
 * After the header, a loop reads record types and hands them to value, which picks the reader for
 * each; class and object array readers call back into value for what they contain. Object readers
 * store their result through define and pass back only the id, so nesting becomes references.
 * Library ids and class layouts are collected on the way for later records to look up. Data that
 * is not kept is still read, because the next record is found only by passing over the current one
 * exactly.
 */
#include "progress/nrbf/NrbfParser.hpp"

#include <limits>

#include "progress/nrbf/StreamError.hpp"

namespace progress::nrbf {
namespace {

// Nested objects are read recursively; a stream nesting deeper than any save file would is
// rejected before it can exhaust the stack.
constexpr int kMaxDepth = 64;
constexpr std::int32_t kMajorVersion = 1;
constexpr std::int32_t kMinorVersion = 0;

// Bytes one element of the type takes at least, for bounding counts before anything is read.
std::size_t minimumSize(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            return 8;
        // Covers Char and Decimal too, whose length varies: one byte is their least. For
        // fixed-width types the result is the exact width, and primitive relies on that to skip
        // them.
        default:
            return 1;
    }
}

// These shapes carry one extra Int32 per dimension after the lengths, which binaryArray must skip
// to reach the element type.
bool hasLowerBounds(BinaryArrayType type) {
    return type == BinaryArrayType::SingleOffset || type == BinaryArrayType::JaggedOffset ||
           type == BinaryArrayType::RectangularOffset;
}

}  // namespace

NrbfStream NrbfParser::parse(std::span<const std::uint8_t> bytes) {
    // A fresh parser per call keeps the ids and class layouts of one stream out of the next; a
    // throw leaves the caller with no partial result.
    NrbfParser parser(bytes);
    parser.header();
    parser.topLevelRecords();
    if (!parser.in_.atEnd()) {
        throw StreamError("bytes after the message end");
    }
    return std::move(parser.out_);
}

void NrbfParser::header() {
    if (static_cast<RecordType>(in_.u8()) != RecordType::SerializedStreamHeader) {
        throw StreamError("no stream header");
    }
    out_.rootId = in_.i32();
    in_.i32();  // HeaderId: unused by object streams
    std::int32_t major = in_.i32();
    std::int32_t minor = in_.i32();
    if (major != kMajorVersion || minor != kMinorVersion) {
        throw StreamError("unknown stream version");
    }
}

void NrbfParser::topLevelRecords() {
    for (;;) {
        RecordType type = recordTypeSkippingLibraries();
        switch (type) {
            case RecordType::MessageEnd:
                return;
            case RecordType::MemberReference:
            case RecordType::ObjectNull:
            case RecordType::ObjectNullMultiple:
            case RecordType::ObjectNullMultiple256:
            case RecordType::MemberPrimitiveTyped:
                throw StreamError("a member value outside an object");
            default:
                value(type, 0);
        }
    }
}

// A library record can stand before any other record, even between two members, so each place that
// expects a record asks here. Several in a row are all registered first.
RecordType NrbfParser::recordTypeSkippingLibraries() {
    for (;;) {
        auto type = static_cast<RecordType>(in_.u8());
        if (type != RecordType::BinaryLibrary) {
            return type;
        }
        library();
    }
}

void NrbfParser::library() {
    std::int32_t id = objectId();
    in_.lengthPrefixedString();  // the assembly name: whatever build wrote the file
    if (!libraries_.insert(id).second) {
        throw StreamError("library id used twice");
    }
}

NrbfStream::Value NrbfParser::value(RecordType type, int depth) {
    // Top-level records are at depth 0 and each level of members or elements adds 1, so 64 is
    // still read and 65 throws.
    if (depth > kMaxDepth) {
        throw StreamError("objects nested too deeply");
    }
    // An object standing inline as a value is defined under its own id; the value refers to it.
    using Ref = NrbfStream::Reference;
    switch (type) {
        case RecordType::MemberReference:
            // The id is not looked up, since the object may be defined further on in the stream.
            return Ref{in_.i32()};
        case RecordType::ObjectNull:
            return NrbfStream::Null{};
        case RecordType::MemberPrimitiveTyped:
            return primitive(primitiveType());
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembers:
            return Ref{classRecord(type, depth)};
        case RecordType::ClassWithId:
            return Ref{classWithId(depth)};
        case RecordType::BinaryObjectString:
            return Ref{objectString()};
        case RecordType::ArraySinglePrimitive:
            return Ref{arraySinglePrimitive()};
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
            return Ref{arraySingleObjects(depth)};
        case RecordType::BinaryArray:
            return Ref{binaryArray(depth)};
        default:
            throw StreamError("unexpected record type");
    }
}

std::int32_t NrbfParser::classRecord(RecordType type, int depth) {
    const bool withTypes = type == RecordType::ClassWithMembersAndTypes ||
                           type == RecordType::SystemClassWithMembersAndTypes;
    const bool inLibrary =
        type == RecordType::ClassWithMembersAndTypes || type == RecordType::ClassWithMembers;
    std::int32_t id = objectId();
    ClassInfo info;
    info.name = in_.lengthPrefixedString();
    // Each member needs at least the length byte of its name, so a count above the bytes left
    // throws before the resize.
    std::size_t memberCount = in_.count(1);
    info.members.resize(memberCount);
    for (MemberInfo& m : info.members) {
        m.name = in_.lengthPrefixedString();
        // Without type information every value is a record of its own.
        m.type = BinaryType::Object;
    }
    // The stream lists the type bytes of all members first and then their extra details in the
    // same order, so the two loops cannot be merged.
    if (withTypes) {
        for (MemberInfo& m : info.members) {
            m.type = binaryType();
        }
        for (MemberInfo& m : info.members) {
            switch (m.type) {
                case BinaryType::Primitive:
                case BinaryType::PrimitiveArray:
                    m.primitive = primitiveType();
                    break;
                case BinaryType::SystemClass:
                    in_.lengthPrefixedString();
                    break;
                case BinaryType::Class:
                    in_.lengthPrefixedString();
                    if (!libraries_.contains(in_.i32())) {
                        throw StreamError("member class from an unknown library");
                    }
                    break;
                default:
                    break;
            }
        }
    }
    // This id stands between the member details and the member values, so it must be read before
    // memberValues runs.
    if (inLibrary && !libraries_.contains(in_.i32())) {
        throw StreamError("class from an unknown library");
    }
    // The name is copied and the values are read while info is intact; after that it is moved into
    // classes_, where ClassWithId records find it by this object's id.
    NrbfStream::ClassObject object{info.name, memberValues(info, depth)};
    classes_.emplace(id, std::move(info));
    define(id, std::move(object));
    return id;
}

std::int32_t NrbfParser::classWithId(int depth) {
    std::int32_t id = objectId();
    auto it = classes_.find(in_.i32());
    if (it == classes_.end()) {
        throw StreamError("class metadata not defined before its use");
    }
    // Reading the members can add classes to the map, but inserting into a std::map leaves
    // iterators valid, so this one still holds after the nested reads.
    NrbfStream::ClassObject object{it->second.name, memberValues(it->second, depth)};
    define(id, std::move(object));
    return id;
}

std::vector<NrbfStream::Member> NrbfParser::memberValues(const ClassInfo& info, int depth) {
    std::vector<NrbfStream::Member> members;
    members.reserve(info.members.size());
    for (const MemberInfo& m : info.members) {
        // A member declared primitive is stored as bare bytes with no record type in front; every
        // other member starts with a record. classRecord sets the primitive type for each
        // Primitive member, so the dereference holds.
        NrbfStream::Value v = m.type == BinaryType::Primitive
                                  ? NrbfStream::Value{primitive(*m.primitive)}
                                  : value(recordTypeSkippingLibraries(), depth + 1);
        members.push_back({m.name, m.type, m.primitive, v});
    }
    return members;
}

std::int32_t NrbfParser::objectString() {
    std::int32_t id = objectId();
    in_.lengthPrefixedString();
    // The text is dropped but its id is still defined, so a second object with the same id is
    // caught.
    define(id, NrbfStream::OtherObject{});
    return id;
}

std::int32_t NrbfParser::arraySinglePrimitive() {
    std::int32_t id = objectId();
    std::int32_t length = in_.i32();
    PrimitiveType type = primitiveType();
    // The check waits for the type because it needs the element width: with 10 bytes left, 3 Int32
    // elements are refused, as 10 / 4 is 2.
    if (length < 0 || static_cast<std::size_t>(length) > in_.remaining() / minimumSize(type)) {
        throw StreamError("array length larger than the stream");
    }
    define(id, NrbfStream::PrimitiveArray{
                   type, primitiveElements(type, static_cast<std::size_t>(length))});
    return id;
}

std::int32_t NrbfParser::arraySingleObjects(int depth) {
    std::int32_t id = objectId();
    // Runs of nulls take one record, so a long array may be short in bytes: nothing is
    // allocated per element here.
    objectElements(in_.count(0), depth);
    define(id, NrbfStream::OtherObject{});
    return id;
}

std::int32_t NrbfParser::binaryArray(int depth) {
    std::int32_t id = objectId();
    auto shape = static_cast<BinaryArrayType>(in_.u8());
    if (shape > BinaryArrayType::RectangularOffset) {
        throw StreamError("unknown array shape");
    }
    std::size_t rank = in_.count(4);
    if (rank == 0) {
        throw StreamError("array of rank 0");
    }
    // The product cannot overflow 64 bits, as total and each length are below 2^31 when
    // multiplied. Lengths 3 and 4 give 12 elements, read as one flat run.
    std::uint64_t total = 1;
    for (std::size_t i = 0; i < rank; ++i) {
        total *= in_.count(0);
        if (total > std::numeric_limits<std::int32_t>::max()) {
            throw StreamError("array larger than the stream");
        }
    }
    if (hasLowerBounds(shape)) {
        in_.skip(4 * rank);
    }
    BinaryType elementType = binaryType();
    std::optional<PrimitiveType> primitive;
    if (elementType == BinaryType::Primitive || elementType == BinaryType::PrimitiveArray) {
        primitive = primitiveType();
    } else if (elementType == BinaryType::SystemClass) {
        in_.lengthPrefixedString();
    } else if (elementType == BinaryType::Class) {
        in_.lengthPrefixedString();
        in_.i32();
    }
    auto count = static_cast<std::size_t>(total);
    if (elementType != BinaryType::Primitive) {
        objectElements(count, depth);
        define(id, NrbfStream::OtherObject{});
        return id;
    }
    if (count > in_.remaining() / minimumSize(*primitive)) {
        throw StreamError("array length larger than the stream");
    }
    auto elements = primitiveElements(*primitive, count);
    // Only a one-dimensional array without lower bounds is kept; other shapes had their elements
    // read above just to reach the next record.
    if (shape == BinaryArrayType::Single && rank == 1) {
        define(id, NrbfStream::PrimitiveArray{*primitive, std::move(elements)});
    } else {
        define(id, NrbfStream::OtherObject{});
    }
    return id;
}

std::vector<std::int64_t> NrbfParser::primitiveElements(PrimitiveType type, std::size_t count) {
    std::vector<std::int64_t> elements;
    elements.reserve(count);  // the caller checked that the stream holds this many
    for (std::size_t i = 0; i < count; ++i) {
        elements.push_back(primitive(type).value);
    }
    return elements;
}

void NrbfParser::objectElements(std::size_t count, int depth) {
    std::size_t filled = 0;
    while (filled < count) {
        RecordType type = recordTypeSkippingLibraries();
        std::size_t nulls = 0;
        if (type == RecordType::ObjectNullMultiple256) {
            nulls = in_.u8();
        } else if (type == RecordType::ObjectNullMultiple) {
            nulls = in_.count(0);
        } else {
            value(type, depth + 1);
            ++filled;
            continue;
        }
        // A run of 0 would add nothing, and one past the end would push filled beyond count. With
        // 5 slots and 2 filled, a run of 3 ends the array and 4 throws.
        if (nulls == 0 || nulls > count - filled) {
            throw StreamError("null run outside its array");
        }
        filled += nulls;
    }
}

NrbfStream::Primitive NrbfParser::primitive(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean: {
            std::uint8_t b = in_.u8();
            if (b > 1) {
                throw StreamError("boolean neither 0 nor 1");
            }
            return {type, b};
        }
        case PrimitiveType::Int32:
            return {type, in_.i32()};
        case PrimitiveType::Char: {
            // One UTF-8 encoded character: the lead byte says how many follow.
            std::uint8_t lead = in_.u8();
            // C3 leads a two-byte character, so 1 is skipped; E2 skips 2 and F0 skips 3. The
            // character itself is not kept.
            in_.skip(lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1);
            return {type, 0};
        }
        case PrimitiveType::Decimal:
            in_.lengthPrefixedString();
            return {type, 0};
        default:
            // Passes over exactly the type's width so the next read starts in the right place; a
            // type of varying length needs a case of its own above.
            in_.skip(minimumSize(type));
            return {type, 0};
    }
}

PrimitiveType NrbfParser::primitiveType() {
    std::uint8_t raw = in_.u8();
    auto type = static_cast<PrimitiveType>(raw);
    // 4 is unused; Null and String are not primitives a value or an array element can hold.
    if (raw == 0 || raw == 4 || type == PrimitiveType::Null || raw > 18 ||
        type == PrimitiveType::String) {
        throw StreamError("unknown primitive type");
    }
    return type;
}

BinaryType NrbfParser::binaryType() {
    std::uint8_t raw = in_.u8();
    if (raw > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
        throw StreamError("unknown member type");
    }
    return static_cast<BinaryType>(raw);
}

std::int32_t NrbfParser::objectId() {
    std::int32_t id = in_.i32();
    if (id == 0) {
        throw StreamError("object id 0");
    }
    return id;
}

void NrbfParser::define(std::int32_t id, NrbfStream::Object object) {
    // emplace leaves an existing entry as it is and reports false, so a repeated id throws rather
    // than replacing an object that references may already point to.
    if (!out_.objects.emplace(id, std::move(object)).second) {
        throw StreamError("object id used twice");
    }
}

}  // namespace progress::nrbf
