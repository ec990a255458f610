/*
 * Turns LevelData into a binary record stream and back. Writing emits the records front to back in
 * one fixed order, with the two arrays after the class record that refers to them by id. Reading
 * lets NrbfParser build the object graph, then decode picks the members by name and follows the
 * array references, so it does not depend on the ids or member order used for writing. A mismatch
 * throws StreamError, which read turns into an empty result.
 */
#include "progress/LevelDataCodec.hpp"

#include <string_view>

#include "progress/nrbf/ByteWriter.hpp"
#include "progress/nrbf/NrbfParser.hpp"
#include "progress/nrbf/RecordTypes.hpp"
#include "progress/nrbf/StreamError.hpp"

namespace progress {
namespace {

using namespace nrbf;

// Object ids tie the records together: the header names the root's id, and each MemberReference
// repeats the id of the array record it stands for.
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;
constexpr std::int32_t kStarsId = 3;
constexpr std::int32_t kLevelsId = 4;
constexpr std::int32_t kNoHeaderId = -1;

constexpr std::string_view kClassName = "LevelData";
constexpr std::string_view kStars = "Stars";
constexpr std::string_view kHighScore = "highScore";
constexpr std::string_view kLevels = "Levels";
constexpr std::string_view kFirstTime = "IsGameStartedFirstTime";

void record(ByteWriter& out, RecordType type) {
    out.u8(static_cast<std::uint8_t>(type));
}
void type(ByteWriter& out, BinaryType t) {
    out.u8(static_cast<std::uint8_t>(t));
}
void type(ByteWriter& out, PrimitiveType t) {
    out.u8(static_cast<std::uint8_t>(t));
}

// The member of that name, which must exist once, with that type.
const NrbfStream::Member& member(const NrbfStream::ClassObject& object, std::string_view name,
                                 BinaryType binary, PrimitiveType primitive) {
    // The scan goes on after a match so that a second member of the same name is noticed and
    // refused.
    const NrbfStream::Member* found = nullptr;
    for (const auto& m : object.members) {
        if (m.name == name) {
            if (found != nullptr) {
                throw StreamError("member named twice");
            }
            found = &m;
        }
    }
    if (found == nullptr || found->type != binary || found->primitive != primitive) {
        throw StreamError("member missing or of another type");
    }
    return *found;
}

// std::get throws std::bad_variant_access on any other alternative, which read does not catch, so
// pass members that member() has checked as Primitive.
std::int64_t primitiveValue(const NrbfStream::Member& m) {
    return std::get<NrbfStream::Primitive>(m.value).value;
}

// The member's declared type does not prove what its id leads to, so the array's own element type
// is checked too. A value that is not a reference fails like an unknown id. The result points into
// `stream`, which must outlive it.
const std::vector<std::int64_t>& arrayValue(const NrbfStream& stream, const NrbfStream::Member& m,
                                            PrimitiveType elements) {
    const auto* ref = std::get_if<NrbfStream::Reference>(&m.value);
    const NrbfStream::PrimitiveArray* array = ref ? stream.primitiveArray(ref->id) : nullptr;
    if (array == nullptr || array->type != elements) {
        throw StreamError("array reference does not resolve");
    }
    return array->elements;
}

LevelData decode(const NrbfStream& stream) {
    const NrbfStream::ClassObject* root = stream.classObject(stream.rootId);
    if (root == nullptr || root->name != kClassName) {
        throw StreamError("the root is not a LevelData record");
    }
    const auto& stars =
        arrayValue(stream, member(*root, kStars, BinaryType::PrimitiveArray, PrimitiveType::Int32),
                   PrimitiveType::Int32);
    const auto& levels = arrayValue(
        stream, member(*root, kLevels, BinaryType::PrimitiveArray, PrimitiveType::Boolean),
        PrimitiveType::Boolean);
    LevelData data;
    // The parser holds elements as 64-bit integers; they are narrowed here after the Int32 check.
    data.Stars.assign(stars.begin(), stars.end());
    data.highScore = static_cast<std::int32_t>(
        primitiveValue(member(*root, kHighScore, BinaryType::Primitive, PrimitiveType::Int32)));
    for (std::int64_t flag : levels) {
        data.Levels.push_back(flag != 0);
    }
    data.IsGameStartedFirstTime = primitiveValue(member(*root, kFirstTime, BinaryType::Primitive,
                                                        PrimitiveType::Boolean)) != 0;
    return data;
}

}  // namespace

std::vector<std::uint8_t> LevelDataCodec::write(const LevelData& data) {
    ByteWriter out;
    record(out, RecordType::SerializedStreamHeader);
    out.i32(kRootId);
    out.i32(kNoHeaderId);
    out.i32(1);  // major version
    out.i32(0);  // minor version

    record(out, RecordType::BinaryLibrary);
    out.i32(kLibraryId);
    out.lengthPrefixedString(kLibraryName);

    record(out, RecordType::ClassWithMembersAndTypes);
    out.i32(kRootId);
    out.lengthPrefixedString(kClassName);
    out.i32(4);
    // Names, types and values are matched by position alone, so all three must keep this member
    // order.
    for (std::string_view name : {kStars, kHighScore, kLevels, kFirstTime}) {
        out.lengthPrefixedString(name);
    }
    // First one BinaryType per member, then the extra type information, again one per member. The
    // second member, highScore, thus gets Primitive from the first group and Int32 from the
    // second.
    type(out, BinaryType::PrimitiveArray);
    type(out, BinaryType::Primitive);
    type(out, BinaryType::PrimitiveArray);
    type(out, BinaryType::Primitive);
    type(out, PrimitiveType::Int32);
    type(out, PrimitiveType::Int32);
    type(out, PrimitiveType::Boolean);
    type(out, PrimitiveType::Boolean);
    out.i32(kLibraryId);

    // The member values follow with no names or tags of their own: a primitive is its bare bytes,
    // while an array member is a whole MemberReference record.
    record(out, RecordType::MemberReference);
    out.i32(kStarsId);
    out.i32(data.highScore);
    record(out, RecordType::MemberReference);
    out.i32(kLevelsId);
    out.u8(data.IsGameStartedFirstTime ? 1 : 0);

    // The element count comes before the element type, then the bare values. Stars {2, 0, 0} gives
    // the count 3, Int32 and 12 bytes of values; the Levels array below takes one byte per flag.
    record(out, RecordType::ArraySinglePrimitive);
    out.i32(kStarsId);
    out.i32(static_cast<std::int32_t>(data.Stars.size()));
    type(out, PrimitiveType::Int32);
    for (std::int32_t s : data.Stars) {
        out.i32(s);
    }

    record(out, RecordType::ArraySinglePrimitive);
    out.i32(kLevelsId);
    out.i32(static_cast<std::int32_t>(data.Levels.size()));
    type(out, PrimitiveType::Boolean);
    for (bool unlocked : data.Levels) {
        out.u8(unlocked ? 1 : 0);
    }

    record(out, RecordType::MessageEnd);
    return out.take();
}

// StreamError alone becomes an empty result; any other exception reaches the caller.
std::optional<LevelData> LevelDataCodec::read(std::span<const std::uint8_t> bytes) {
    try {
        return decode(NrbfParser::parse(bytes));
    } catch (const StreamError&) {
        return std::nullopt;
    }
}

}  // namespace progress
