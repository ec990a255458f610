/*
 * Names the one-byte codes by which the save stream's parser tells records, member types and array
 * shapes apart; the format fixes the numbers, so changing one would break reading of existing
 * saves.
 */
#pragma once

#include <cstdint>

// The enumerations of the .NET binary serialization stream (MS-NRBF) that the save file uses.
namespace progress::nrbf {

enum class RecordType : std::uint8_t {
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

// Primitive and PrimitiveArray need a PrimitiveType beside them to say how the bytes are read.
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// Code 4 is unassigned, so a range check alone would admit it. Stars holds Int32 and Levels
// Boolean: 4 + 1 = 5 bytes per level.
enum class PrimitiveType : std::uint8_t {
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

enum class BinaryArrayType : std::uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    // The offset kinds also carry a lower bound per dimension.
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

}  // namespace progress::nrbf
