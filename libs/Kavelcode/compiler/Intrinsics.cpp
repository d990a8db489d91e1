// The built-in functions: the argument in the type of the function's row, sometimes a type code, the instruction, and
// the result converted for its consumer.

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "Kavelcode/compiler/Compilation.h"

namespace Vantorel::Kavelcode {

namespace {

/// What a function does beyond its row: ABS works in its consumer's type and says which, INPUT reads a value of its
/// consumer's type and says which.
enum class Special { None, Absolute, Input };

struct IntrinsicRow {
    std::string_view keyword;
    TypeWord argument;  ///< the first argument's type; also given for functions without one
    std::string_view mnemonic;
    BaseType native;       ///< the result's type, for ABS and INPUT settled when the function ends
    TypeWord second = {};  ///< the second argument's type, for the functions of two
    Special special = Special::None;
};

constexpr TypeWord kDouble = BaseType::Double;
constexpr TypeWord kInteger = BaseType::Integer;

constexpr std::array kIntrinsics = {
    IntrinsicRow{"ABS", {}, "abs_emb", BaseType::None, {}, Special::Absolute},
    IntrinsicRow{"ATN", kDouble, "atn_emb", BaseType::Double},
    IntrinsicRow{"COS", kDouble, "cos_emb", BaseType::Double},
    IntrinsicRow{"ACOS", kDouble, "acos_emb", BaseType::Double},
    IntrinsicRow{"SIN", kDouble, "sin_emb", BaseType::Double},
    IntrinsicRow{"ASIN", kDouble, "asin_emb", BaseType::Double},
    IntrinsicRow{"TAN", kDouble, "tan_emb", BaseType::Double},
    IntrinsicRow{"SQR", kDouble, "sqr_emb", BaseType::Double},
    IntrinsicRow{"LOG", kDouble, "log_emb", BaseType::Double},
    IntrinsicRow{"EXP", kDouble, "exp_emb", BaseType::Double},
    IntrinsicRow{"CEIL", kDouble, "ceil_emb", BaseType::Integer},
    IntrinsicRow{"FLOOR", kDouble, "floor_emb", BaseType::Integer},
    IntrinsicRow{"CLNG", kStringOperand, "clng_emb", BaseType::Long},
    IntrinsicRow{"CINT", kStringOperand, "cint_emb", BaseType::Integer},
    IntrinsicRow{"CSNG", kStringOperand, "csng_emb", BaseType::Single},
    IntrinsicRow{"CDBL", kStringOperand, "cdbl_emb", BaseType::Double},
    IntrinsicRow{"LEN", kStringOperand, "len_emb", BaseType::Integer},
    IntrinsicRow{"GETSTRMAXLEN", kStringOperand, "maxlen_emb", BaseType::Integer},
    IntrinsicRow{"DIR", kStringOperand, "dir_emb", BaseType::Integer},
    IntrinsicRow{"FILESIZE", kStringOperand, "filesize_emb", BaseType::Integer},
    IntrinsicRow{"CHECKTIMER", kInteger, "checktimer_emb", BaseType::Integer},
    IntrinsicRow{"RAND", kInteger, "rand_emb", BaseType::Double},
    IntrinsicRow{"INPUT", kInteger, "input_emb", BaseType::None, {}, Special::Input},
    IntrinsicRow{"READBYTE", kInteger, "readbyte_emb", BaseType::Integer},
    IntrinsicRow{"EOF", kInteger, "eof_emb", BaseType::Integer},
    IntrinsicRow{"LOC", kInteger, "loc_emb", BaseType::Integer},
    IntrinsicRow{"FREEFILE", kDouble, "freefile_emb", BaseType::Integer},
    IntrinsicRow{"FILEFREESPACE", kDouble, "filefree_emb", BaseType::Integer},
    IntrinsicRow{"FILECOUNT", kDouble, "filecount_emb", BaseType::Integer},
    IntrinsicRow{"TIMER", kDouble, "timer_emb", BaseType::Double},
    IntrinsicRow{"QUERYTIMEBIT", kDouble, "querytimebit_emb", BaseType::Double},
    IntrinsicRow{"TASKINDEX", kDouble, "taskindex", BaseType::Integer},
    IntrinsicRow{"MAKEDOUBLE", kInteger, "makedouble_emb", BaseType::Double, kInteger},
    IntrinsicRow{"MAKESINGLE", kInteger, "makesingle_emb", BaseType::Single},
    IntrinsicRow{"MAKEINTEGER", TypeWord(BaseType::Single), "makeinteger_emb", BaseType::Integer},
    IntrinsicRow{"EXTRACTINTEGER", kDouble, "extractint_emb", BaseType::Integer, kInteger},
};

/// The grammar gives only the keywords of the table.
const IntrinsicRow& RowOf(std::string_view keyword) {
    return *std::ranges::find(kIntrinsics, keyword, &IntrinsicRow::keyword);
}

bool IsArithmeticBase(BaseType type) {
    return type == BaseType::Integer || type == BaseType::Long || type == BaseType::Single || type == BaseType::Double;
}

}  // namespace

void Compilation::BeginIntrinsic(const std::string& keyword) {
    const IntrinsicRow& row = RowOf(keyword);
    TypeWord argument = row.argument;
    if (row.special == Special::Absolute) {
        // ABS computes in its consumer's type; a BYTE consumer takes an INTEGER, and one without a numeric type
        // (a condition not yet typed among them) a DOUBLE, so the instruction always has its type code.
        const BaseType wanted = expression_.type.Base();
        argument = IsArithmeticBase(wanted) ? wanted : wanted == BaseType::Byte ? BaseType::Integer : BaseType::Double;
    }
    BeginCommandFunction(fmt::format("<{} command>", keyword), keyword, argument);
}

void Compilation::BeginSecondIntrinsicArgument(const std::string& keyword) {
    if (Gate()) {
        expression_.type = RowOf(keyword).second;
    }
}

void Compilation::EndIntrinsic(SemanticValue& result, const std::string& keyword, const std::string* argument) {
    const IntrinsicRow& row = RowOf(keyword);
    if (!Gate() || expression_.levels.empty()) {
        return;
    }
    BaseType native = row.native;
    if (row.special == Special::Absolute) {
        native = expression_.type.Base();
        writer_.PushInt(static_cast<uint32_t>(native));
    } else if (row.special == Special::Input) {
        // INPUT reads a value of its consumer's type; an untyped condition takes an INTEGER, and so does every
        // consumer that is no wider number.
        const BaseType wanted = expression_.levels.back().savedType.Base();
        native = wanted == BaseType::Long || wanted == BaseType::Single || wanted == BaseType::Double
                     ? wanted
                     : BaseType::Integer;
        writer_.PushInt(static_cast<uint32_t>(native));
    }
    EndCommandFunction(result, row.mnemonic, native, keyword, argument ? *argument : std::string_view());
}

void Compilation::EndIntrinsicPair(SemanticValue& result, const std::string& keyword, const std::string& first,
                                   const std::string& second) {
    EndCommandFunction(result, RowOf(keyword).mnemonic, RowOf(keyword).native, keyword,
                       fmt::format("{}, {}", first, second));
}

}  // namespace Vantorel::Kavelcode
