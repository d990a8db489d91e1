#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Vantorel::Kavelcode {

/// The base types of the language, as the low four bits of a `TypeWord`.
enum class BaseType : uint32_t {
    None = 0,  ///< no type yet, or a function whose result is not known
    Void = 1,
    Byte = 2,
    Integer = 4,
    Long = 5,
    Single = 6,
    Double = 7,
    Structure = 8,
    String = 12,
};

/// What one derived field of a `TypeWord` makes of the type below it.
enum class Derived : uint32_t { None = 0, Pointer = 1, Function = 2, Array = 3 };

/// A type as the symbol tables and the object text hold it: the base type in bits 0-3, then three derived fields of
/// two bits each (bits 4-5, 6-7, 8-9), the first applying nearest to the name. A function is `Function` over its
/// result type, an array of n dimensions has n `Array` fields, a by-reference parameter a `Pointer` field, and a
/// STRING is an array of base STRING whose dimension counts the words of its text.
class TypeWord {
public:
    static constexpr uint32_t kPointerBit = 16;

    constexpr TypeWord() = default;
    constexpr explicit TypeWord(uint32_t bits) : bits_(bits) {}
    constexpr TypeWord(BaseType base) : bits_(static_cast<uint32_t>(base)) {}

    constexpr uint32_t Bits() const { return bits_; }
    constexpr BaseType Base() const { return static_cast<BaseType>(bits_ & 15); }
    constexpr bool IsNone() const { return bits_ == 0; }

    /// Field k, from 1 (bits 4-5) to 3 (bits 8-9).
    constexpr Derived Field(int k) const { return static_cast<Derived>((bits_ >> (2 + 2 * k)) & 3); }
    constexpr bool IsPointer() const { return Field(1) == Derived::Pointer; }
    constexpr bool IsFunction() const { return Field(1) == Derived::Function; }
    constexpr bool IsArray() const { return Field(1) == Derived::Array; }
    /// A by-reference or array parameter is being filled with this type.
    constexpr bool IsReference() const { return IsPointer() || IsArray(); }
    /// Any derived field at all.
    constexpr bool IsDerived() const { return (bits_ & ~15u) != 0; }
    /// The field just above the first `arrayFields` fields is a pointer: an array parameter held by reference.
    constexpr bool PointerAbove(int arrayFields) const { return ((bits_ >> (2 * arrayFields)) & kPointerBit) != 0; }

    /// The result type of a function.
    constexpr BaseType Result() const { return static_cast<BaseType>((bits_ ^ 32) & 15); }

    constexpr TypeWord WithBase(BaseType base) const { return TypeWord((bits_ & ~15u) | static_cast<uint32_t>(base)); }
    constexpr TypeWord WithPointer() const { return TypeWord(bits_ | kPointerBit); }

    friend constexpr bool operator==(TypeWord, TypeWord) = default;

private:
    uint32_t bits_ = 0;
};

/// Words that one value of a base type takes: 1 for BYTE, INTEGER and SINGLE, 2 for LONG and DOUBLE, 0 otherwise.
constexpr uint32_t ValueWords(BaseType base) {
    switch (base) {
    case BaseType::Byte:
    case BaseType::Integer:
    case BaseType::Single:
        return 1;
    case BaseType::Long:
    case BaseType::Double:
        return 2;
    default:
        return 0;
    }
}

/// The letter by which instruction names carry their operand type; none for types without instructions.
constexpr std::optional<char> TypeLetter(BaseType base) {
    switch (base) {
    case BaseType::Byte:
        return 'c';
    case BaseType::Integer:
        return 'i';
    case BaseType::Long:
        return 'l';
    case BaseType::Single:
        return 'f';
    case BaseType::Double:
        return 'd';
    case BaseType::String:
        return 's';
    default:
        return std::nullopt;
    }
}

/// A numeric type that has arithmetic instructions of its own.
constexpr bool IsArithmetic(BaseType base) {
    return base == BaseType::Integer || base == BaseType::Long || base == BaseType::Single || base == BaseType::Double;
}

/// How messages name a type.
constexpr std::string_view TypeName(BaseType base) {
    switch (base) {
    case BaseType::Byte:
        return "CHAR";
    case BaseType::Integer:
        return "INTEGER";
    case BaseType::Long:
        return "LONG";
    case BaseType::Single:
        return "FLOAT";
    case BaseType::Double:
        return "DOUBLE";
    case BaseType::String:
        return "STRING";
    default:
        return "";
    }
}

/// The base type of a type name as declarations write it; nothing for names that are no base type.
constexpr std::optional<BaseType> BaseTypeNamed(std::string_view name) {
    if (name == "BYTE") {
        return BaseType::Byte;
    }
    if (name == "INTEGER") {
        return BaseType::Integer;
    }
    if (name == "LONG") {
        return BaseType::Long;
    }
    if (name == "SINGLE") {
        return BaseType::Single;
    }
    if (name == "DOUBLE") {
        return BaseType::Double;
    }
    if (name == "STRING") {
        return BaseType::String;
    }
    return std::nullopt;
}

/// A STRING wanted as a value: the type of a STRING variable, an array of base STRING.
inline constexpr TypeWord kStringOperand(static_cast<uint32_t>(BaseType::String) |
                                         (static_cast<uint32_t>(Derived::Array) << 4));

/// Words of a STRING of n characters: its characters and a terminating zero, four to a word.
constexpr uint32_t StringWordCount(uint32_t characters) {
    return (characters + 4) / 4;
}

}  // namespace Vantorel::Kavelcode
