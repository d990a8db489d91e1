/*
 * Exercises the calls that write, read and locate a program's variables by name, against a
 * simulated controller. A small hand-written object is loaded as task 1, and its symbols give each
 * name a type and an address. Values go in through the put call and are checked twice: in the
 * simulated memory, which fixes the word layout, and through the get call, which must give the
 * same value back. The address call is tested apart, because it needs the symbols but not a
 * program known to match.
 */
#include <bit>
#include <cstring>

#include "Core/program/ProgramFixture.h"
#include "stratova/debugging.h"

namespace Vantorel::Stratova {
namespace {

using Testing::Call;
using Testing::Failure;
using Testing::kSuccess;

// Builds one symbol entry, from .def to .endef. The dimensions go in just before .endef and are
// copied as they are, so they must be whole lines with their own tabs and line ends.
std::string Definition(std::string_view name, std::string_view value, int storageClass, std::string_view type,
                       std::string_view dimensions = "") {
    return "\t.def\t" + std::string(name) + "\n\t.val\t" + std::string(value) + "\n\t.scl\t" +
           std::to_string(storageClass) + "\n\t.type\t" + std::string(type) + "\n" + std::string(dimensions) +
           "\t.endef\n";
}

// The tests drop the leading F of these names and may use either case: FSUB is found as sub or
// SUB. Addresses leave room for two-word values, so FL at $12 fills 0x12 and 0x13 and FF follows
// at $14. FX and FN come after FSUB and are reached only through it, with values that are offsets
// into its frame.
const std::string kObject =
    std::string("\t.ver\t\t200003\n\t.org\t\tp:$00000000\n0000008d 00000000\n") + "\t.ln\t\t1,$00000001\n" +
    Definition("FC", "$10", 2, "$2") + Definition("FI", "$11", 2, "$4") + Definition("FL", "$12", 2, "$5") +
    Definition("FF", "$14", 2, "$6") + Definition("FD", "$16", 2, "$7") +
    Definition("FS", "$20", 2, "$3c", "\t.size\t3\n\t.dim\t3\n\t.strt\t0\n\t.size\t3\n") +
    Definition("FA", "$30", 2, "$34", "\t.size\t4\n\t.dim\t4\n\t.strt\t0\n\t.size\t4\n") +
    Definition("FG", "$40", 2, "$24") + Definition("FP", "$41", 2, "$14") + Definition("FSUB", "$100", 2, "$27") +
    Definition("FX", "3", 1, "$7") + Definition("FN", "4", 9, "$4") + "\t.def\t.eof\n\t.scl\t-1\n\t.endef\n";

constexpr uint32_t kTask = 1;
constexpr uint32_t kFrame = 0x400;  // where the simulated task's context starts

struct Variables : ProgramControllers {
    void SetUp() override {
        ProgramControllers::SetUp();
        Load(kTask, kObject);
    }
    // Looks straight into the simulated memory, so a layout mistake that the put and get calls
    // share still shows.
    uint32_t Data(uint32_t address) {
        return Program([&](Simulator::ProgramModel& program) { return program.tasks[kTask].data[address]; });
    }
    // The record starts zeroed, so a value that a test doesn't set is zero or null. The name must
    // fit the record's array with its terminator.
    static VariableValueRecord Named(const char* name) {
        VariableValueRecord variable{};
        std::strcpy(variable.name, name);
        return variable;
    }
    // A failed call is reported but doesn't stop the test; the record comes back as the call left
    // it.
    VariableValueRecord Get(const char* name) {
        VariableValueRecord variable = Named(name);
        EXPECT_EQ(Call(dllGetIntrinsicVariable, 0, kTask, &variable), kSuccess) << name;
        return variable;
    }
    // The setter runs on the named record just before the call and fills the one value member that
    // suits the variable's type.
    template <class Set>
    void Put(const char* name, Set set) {
        VariableValueRecord variable = Named(name);
        set(variable);
        EXPECT_EQ(Call(dllPutIntrinsicVariable, 0, kTask, &variable), kSuccess) << name;
    }
};

TEST_F(Variables, EachTypeTravelsBothWaysAsAGlobal) {
    Put("c", [](VariableValueRecord& v) { v.charValue = -1; });
    Put("i", [](VariableValueRecord& v) { v.intValue = -7; });
    // Written as L and read back below as l: names match without regard to case.
    Put("L", [](VariableValueRecord& v) { v.longValue = 0x1122334455667788; });
    Put("f", [](VariableValueRecord& v) { v.floatValue = 2.5F; });
    Put("d", [](VariableValueRecord& v) { v.doubleValue = 1.5; });
    char text[] = "ABCDEF";
    Put("s[1]", [&](VariableValueRecord& v) { v.stringElement = text; });
    char shortText[] = "xy";
    Put("s[2]", [&](VariableValueRecord& v) { v.stringElement = shortText; });

    EXPECT_EQ(Data(0x10), 0xFFFFFFFFU);  // a char arrives sign-extended
    EXPECT_EQ(Data(0x11), static_cast<uint32_t>(-7));
    EXPECT_EQ(Data(0x12), 0x11223344U);  // a long's high word first
    EXPECT_EQ(Data(0x13), 0x55667788U);
    EXPECT_EQ(Data(0x14), std::bit_cast<uint32_t>(2.5F));
    EXPECT_EQ(Data(0x16), static_cast<uint32_t>(std::bit_cast<uint64_t>(1.5)));  // a double's low word first
    EXPECT_EQ(Data(0x17), static_cast<uint32_t>(std::bit_cast<uint64_t>(1.5) >> 32));
    // One word holds four characters, the first in the low byte: A is 0x41 and D is 0x44. The E
    // and F of the text are cut off.
    EXPECT_EQ(Data(0x21), 0x44434241U);
    EXPECT_EQ(Data(0x22), 0x7978U);  // nothing past the text's end

    EXPECT_EQ(Get("c").charValue, -1);
    EXPECT_EQ(Get("i").intValue, -7);
    EXPECT_EQ(Get("l").longValue, 0x1122334455667788);
    EXPECT_EQ(Get("f").floatValue, 2.5F);
    const VariableValueRecord d = Get("d");
    EXPECT_EQ(d.doubleValue, 1.5);
    // The record has type codes of its own: a double is $7 in the object and 6 here, an int $4 and
    // 3.
    EXPECT_EQ(d.type, 6U);
    EXPECT_EQ(d.address, 0x16U);
    EXPECT_EQ(d.isGlobal, 1U);
    EXPECT_EQ(d.name[0], '\0');  // the record is zeroed first
    const VariableValueRecord s = Get("s[1]");
    EXPECT_EQ(s.type, 12U);
    EXPECT_EQ(std::string_view(s.stringElement, 4), "ABCD");
    // The text is stored in the record itself, over intValue, and the pointer leads there. A plain
    // copy of the record would still point into the one it was copied from.
    EXPECT_EQ(static_cast<const void*>(s.stringElement), static_cast<const void*>(&s.intValue));
}

// The offsets count from the frame: x with value 3 starts at 0x403. Being a double, it also takes
// 0x404, which is where n lies, so x must be read back before n is written.
TEST_F(Variables, AFunctionsVariablesTravelInItsFrame) {
    Put("sub:x", [](VariableValueRecord& v) { v.doubleValue = -0.25; });
    EXPECT_EQ(Data(kFrame + 3), static_cast<uint32_t>(std::bit_cast<uint64_t>(-0.25)));
    const VariableValueRecord x = Get("SUB:X");
    EXPECT_EQ(x.doubleValue, -0.25);
    EXPECT_EQ(x.isGlobal, 0U);
    EXPECT_EQ(x.address, 3U);
    Put("sub:n", [](VariableValueRecord& v) { v.intValue = 9; });
    EXPECT_EQ(Data(kFrame + 4), 9U);
    EXPECT_EQ(Get("sub:n").intValue, 9);
}

TEST_F(Variables, WritesRefuseWhatHoldsNoValue) {
    VariableValueRecord variable = Named("g");
    EXPECT_EQ(Call(dllPutIntrinsicVariable, 0, kTask, &variable), Failure(ErrorCode::UnknownReferenceType, "g"));
    variable = Named("p");
    EXPECT_EQ(Call(dllPutIntrinsicVariable, 0, kTask, &variable), Failure(ErrorCode::UnknownReferenceType, "p"));
    // The element exists, but the zeroed record carries a null text pointer, and that is what gets
    // refused.
    variable = Named("s[0]");
    EXPECT_EQ(Call(dllPutIntrinsicVariable, 0, kTask, &variable), Failure(ErrorCode::NullArgument));
    variable = Named("nothing");
    // The error gives the name in capitals and the scope that was searched.
    EXPECT_EQ(Call(dllPutIntrinsicVariable, 0, kTask, &variable),
              Failure(ErrorCode::ReferenceNotFound, "NOTHING | global"));

    SetTaskState(kTask, 3);
    // Drops the commands gathered so far, so the list taken below holds only what the refused
    // write sent.
    TakeCommands();
    variable = Named("i");
    EXPECT_EQ(Call(dllPutIntrinsicVariable, 0, kTask, &variable), Failure(ErrorCode::TaskCannotExecute, "1"));
    const std::vector<uint16_t> commands = TakeCommands();
    // The refusal has to come before command 9 goes out; other commands are allowed.
    EXPECT_EQ(std::count(commands.begin(), commands.end(), 9), 0);
}

TEST_F(Variables, AddressesFromTheSymbolsAlone) {
    VariableValueRecord variable = Named("i");
    EXPECT_EQ(Call(dllGetVarAddress, 0, kTask, &variable), kSuccess);
    EXPECT_EQ(variable.address, 0x11U);
    // The address call leaves this flag at zero even for a global, whereas the get call sets it to
    // 1 for one.
    EXPECT_EQ(variable.isGlobal, 0U);
    EXPECT_EQ(variable.type, 3U);

    variable = Named("a[2]");
    // A marker that no type code here equals, to show whether the call writes the type.
    variable.type = 99;
    EXPECT_EQ(Call(dllGetVarAddress, 0, kTask, &variable), kSuccess);
    EXPECT_EQ(variable.address, 0x32U);
    EXPECT_EQ(variable.type, 99U);  // an element of a numeric array keeps the caller's type
    EXPECT_EQ(Get("a[2]").type, 3U);

    variable = Named("s[0]");
    EXPECT_EQ(Call(dllGetVarAddress, 0, kTask, &variable), kSuccess);
    EXPECT_EQ(variable.type, 12U);
    variable = Named("a");
    EXPECT_EQ(Call(dllGetVarAddress, 0, kTask, &variable), Failure(ErrorCode::ReferenceIsArray, "A"));
    // The record still names the whole array, yet the unloaded task is what gets reported. The
    // next call shows in the same way that the connection is checked before the task.
    EXPECT_EQ(Call(dllGetVarAddress, 0, 2, &variable), Failure(ErrorCode::ProgramNotLoaded, "2"));
    EXPECT_EQ(Call(dllGetVarAddress, 3, 2, &variable), Failure(ErrorCode::ControllerNotConnected, "3"));
    EXPECT_EQ(Call(dllGetVarAddress, 0, kTask, nullptr), Failure(ErrorCode::NullArgument));

    Open(kTask, "prog.bco", kObject);  // opened again, and not known to match
    variable = Named("i");
    EXPECT_EQ(Call(dllGetIntrinsicVariable, 0, kTask, &variable), Failure(ErrorCode::ProgramNotLoaded, "1"));
    variable = Named("i");
    EXPECT_EQ(Call(dllGetVarAddress, 0, kTask, &variable), kSuccess);
}

}  // namespace
}  // namespace Vantorel::Stratova
