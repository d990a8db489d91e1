// One program with every form of every controller command and command function. The compiler gives each statement
// its line, and the assembler turns every instruction that the compiler writes into that instruction's opcode, in
// the same order.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "Kavelcode/assembler/InstructionTable.h"
#include "kavelcode/kavelcode.h"
#include "support/TemporaryFolder.h"

namespace Vantorel::Kavelcode {
namespace {

// Kept apart from the statements because the line count below is taken from the statements alone.
// The targets have different types, so the assignments are not all to one kind of variable. The
// closing newline matters, since the statements are appended directly to this text.
constexpr std::string_view kDeclarations = R"(DIM S AS STRING
DIM I AS INTEGER
DIM L AS LONG
DIM F AS SINGLE
DIM B AS BYTE
)";

// One statement a line; the functions stand in assignments and conditions.
constexpr std::string_view kStatements = R"(INDEX 0:10, 1:20:5
MOVEINC 0:1:2:3
MOVEABS 0:5
FREERUN 2:100, 3:1:2
MSET 1:2.5, 7
MCOMM 3:1.5
MCOMM 3:1.5, 20
OSCILLATE 1: 2, 3, 4
OSCILLATE 1: 2, 3, 4, 5
LINEAR 0:10, 1:20 @ 5 | DOUT 1:2, 1 | TRIGGER 0:100
LINEAR 0:1 @ 2, 3
LINEAR 0:1 | AOUT 1:2:0.5 | DOUT 2:ALL, 4, 5
LINEAR 0:1 | DOUT 0:ALL, 3 | DOUT 0:1, 2, 3
PVT 0:10,5, 1:20,6 @ 0.1
PVT @ 0.5
PT 0:1 | TRIGGER 0:5
PT 0:1, 1:2 @ 0.5 | AOUT 1:0:2.5
PV 0:1,2 @ 0, 3, 4, 5, 6 | DOUT 1:2, 3
PV @ 1, 2
PVT_INIT 0:1 @ 3
PT_INIT @ 2
PV_INIT 0:1
CW 0, 0:10, 1:20, 5 @ 100
CCW 1, 0:10, 1:20, 3, 4 | DOUT 1:2, 3
CIRCLIN CW 0, 0:1, 1:1, 2 LINEAR 2:5, 3:6
CIRCLIN CCW 1, 0:1, 1:1, 2, 3 @ 4 LINEAR 2:5 @ 7 | TRIGGER 0:1
ENABLE 0, 1, 2
DISABLE 1
HOME 1
REF 2
FAULTACK 0
ABORT 0, 1
WAIT MOVEDONE 1
WAIT INPOS 1
FINDMARKER 0, 1
HOMECONDITIONAL 3
RECONCILE 0, 1
CALENABLE 0
CALDISABLE 0
BRAKE 0, 1: OFF
AUTOFOCUS 0, 2: ON
BLOCKMOTION 1: OFF
POSCAP TRIGGER 1: 2
POSCAP ARM 4
POSCAP SOURCE 1: 2
POSOFFSET SET 1: 2.5
POSOFFSET CLEAR 2
SCALEFACTOR SET 1: 2.5
SCALEFACTOR CLEAR 3
SCURVE 50
STARTSYNC 3
VELOCITY ON
VELOCITY OFF
ABS
INC
HALT
START
WAIT MODE NOWAIT
WAIT MODE MOVEDONE
WAIT MODE INPOS
SAVEPARAMETERS
COMMITPARAMETERS
REBOOTDRIVE
REBOOTCONTROLLER
RESETCONTROLLER
RESET
SYNC
ACKNOWLEDGEALL
AOUT 1:2.5, 3:0
AOUT:2::0:1.5
DOUT 1, 255
DOUT 1, 0:1, 5:0
DOUT ALL, 0
DOUT:1::ALL, 2:1
OPENCOM 1
CLOSECOM 1
CLEARCOM 1
FLUSHCOM 1
WRITECOM 1, "go\n"
WRITECOMCHAR 1, 65
READCOM 1, S, 10
READCOMTERM 2, S, 13
WRITECOMDOUBLE 0, 1, 2
WRITECOMINTEGER 0, 1, 2
WRITECOMSINGLE 0, 1, 2
MODBUS READ MASTEROUTPUTWORDS, 10, 2
MODBUS WRITE MASTEROUTPUTBITS, 1, 2
MODBUSREGINT16 MASTEROUTPUTWORDS, 4, 1
MODBUSREGINT32 MASTEROUTPUTWORDS, 4, 1
MODBUSREGSINGLE MASTEROUTPUTWORDS, 4, 1.5
MODBUSREGDOUBLE MASTEROUTPUTWORDS, 4, 1.5
MODBUSBIT SLAVEOUTPUTBITS, 3, 1
DSPMEM @2, 100, 7.5, FLOAT
DSPMEM 100, 7.5
PROGRAM STOP 1
PROGRAM RUN 1, S
PROGRAM RESUME 3
PROGRAMPAUSEINTERNAL_ 2
PROGRAM PAUSE
RAMP RATE ACCEL 0:1000, 1:500
RAMP TIME @ 0.25
RAMP DIST DECEL @ 1
RAMP MODE 0, 1: DIST
RAMP MODE TIME
SETPARM 0:GainKpos, 2.5
SETPARM 1:AxisName, "X"
DGLOBAL(3) = 2
IGLOBAL(1) = 2
SGLOBAL(1) = "ab"
GENERICCMD 1, 2, 0.5, 7
THROW_OP 1:2
GEAR 1:2
SERVO 0:ON
FEEDBACKTUNING 1:OFF
TIMESCALE 50
LOADCAM "cam1"
CAMSYNC 1
SETGAIN 1:1, 2, 3, 4
SETGAIN 0:1, 2, 3, 4, 5, 6, 7, 8, 9
LOOPTRANS 0:1, 2, 3, 4
SETEXTPOS 1:2
SCOPEBUFFER 100
SCOPETRIGPERIOD 2
SCOPETRIG
SCOPETRIG STOP
SCOPETRIG ID 2
PSOCONTROL 0:FIRE CONTINUOUS
PSOOUTPUT 0:PULSE WINDOW BIT MASK EDGE 1
PSOOUTPUT 0:BIT MAP 3
PSOPULSE 0:TIME 1, 2 CYCLES 3 DELAY 4
PSODISTANCE 1:ARRAY
PSODISTANCE 1:FIXED 10 UNITS
PSOTRACK 0:SCALE 5
PSOTRACK 0:DIRECTION 1
PSOWINDOW 2:1 RANGE 0.5, 7 UNITS
PSOWINDOW 2:1 RANGE ARRAY EDGE 1
PSOWINDOW 2:1 ON INVERT
PSOARRAY 0:1, 2, LASER
DATAACQ 0:READ 10, 20
DATAACQ 0:INPUT 1
ANALOG TRACK 0, 1, 2 SCALE 1.5 OFFSET 0.1 LIMIT -1, 1
ANALOG CONTROL 1:ON 0, 2.5, 1, 3
ANALOG CONTROL 0:OFF
JOYSTICK AXISGROUP 0, 1, 2
IVRAJOYSTICK RESET
PLANE 1
CALDATA(7) = 1
CALDATAUNITS(1, 5, 2, 3) = 2.5
X = PFBK(2) + PCMD(0) + PCMDCAL(0) + PCMDPROG(0) + PFBKCAL(0) + PERR(0) + VCMD(0) + VFBK(0) + VERR(0)
F = ICMD(0) + IFBK(0) + IERR(0) + CMDPOS(0) + POSCAP(0) + EXTPOS(0) + PMRKLATCH(1) + EXTVEL(1) + PFBKPROG(1)
I = AXISSTATUS(1) + AXISFAULT(1) + ETHERSTATUS() + TASKSTATE(1) + TASKERROR(1) + PSOSTATUS(0) + PLANESTATUS(0)
L = DIN(ALL) + DIN(1, 3) + DIN:2::(1) + AIN(3) + AIN:2::(1) + DOUT(3) + DOUT::0::(ALL) + AOUT(1) + AOUT::1::(0)
B = READCOMCOUNT(1) + READCOMSTAT(1) + READCOMCHAR(1) + READCOMDOUBLE(1, 4) + READCOMINTEGER(1, 4) + READCOMSINGLE(1, 4)
X = MODBUSREGINT16(MASTERINPUTWORDS, 2) + MODBUSREGINT32(MASTERINPUTWORDS, 2) + MODBUSREGSINGLE(SLAVEINPUTWORDS, 2)
X = MODBUSREGDOUBLE(MASTERINPUTWORDS, 0) + MODBUSBIT(MASTERINPUTBITS, 7)
X = DSPMEM(@2, 100, FLOAT) + DSPMEM(100) + DSPMEM(@0, 5, DOUBLE) + GETPARM(0:GainKi)
X = DGLOBAL(0) + IGLOBAL(0) + GENERICFUNC(1, 2, 3, GENERICFUNC(4, 5, 6), 8)
S = SGLOBAL(4)
X = GETMODE(0) + SCOPESTATUS(0) + SCOPEDATA(POSITIONCOMMAND, 3) + PLANEPOS(1) + POSCAPREARM(1, 2)
X = DRIVEINFO(0, 5) + DRIVEINFO(0, 5, 1) + CALDATA(1, 2) + CALDATAUNITS(3) + CALINFO(ROWCOUNT) + CALINFOUNITS(2, ROWCOUNT)
IF AXISSTATUS(0) > 2.5 THEN
HALT
END IF
)";

/// The instructions of an assembly text, in order.
std::vector<std::string> Mnemonics(const std::string& text) {
    // Relies on the layout of the assembly text: instructions are indented by two tabs, directives
    // by one, and labels start in the first column. The order of the lines is kept, because the
    // result is later compared position by position.
    std::vector<std::string> mnemonics;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // The length check must come before line[2] is read. A semicolon there marks a comment
        // line, which yields no instruction.
        if (line.starts_with("\t\t") && line.size() > 2 && line[2] != ';') {
            // The mnemonic runs to the next tab. In "\t\tpushc_i\t\t$00000000" that tab is at 9,
            // so 9 - 2 = 7 characters are taken. Without a further tab find returns npos, the
            // count becomes huge, and substr stops at the end of the line.
            mnemonics.push_back(line.substr(2, line.find('\t', 2) - 2));
        }
    }
    return mnemonics;
}

/// The first word of each instruction of an object text's code, in order; the data follows the code.
std::vector<uint32_t> Opcodes(const std::string& text) {
    // Needs the code to come before the data and to consist of instructions, because any line that
    // starts with a hex digit is counted, storage and constants included.
    std::vector<uint32_t> opcodes;
    std::istringstream lines(text);
    std::string line;
    // Stops at the first org of the y space. The data words after it are hex as well and would be
    // taken for opcodes.
    while (std::getline(lines, line) && !line.starts_with("\t.org\t\ty:")) {
        // Directives start with a tab and fall out here. The cast is needed because isxdigit is
        // undefined for negative char values.
        if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0]))) {
            // The first 8 digits are the opcode and the operands behind them are ignored:
            // "0000004c 00000001" gives 76.
            opcodes.push_back(static_cast<uint32_t>(std::stoul(line.substr(0, 8), nullptr, 16)));
        }
    }
    return opcodes;
}

// Compiles the source to prog.bcm, assembles that to prog.bco, and derives the expected opcodes
// from the assembly text. An instruction that is lost, added or moved by the assembler makes the
// two lists differ. Operands are not compared here.
TEST(CommandOpcodes, EveryFormCompilesAndAssemblesIntoItsInstructions) {
    Testing::TemporaryFolder folder;
    const std::string source = folder.Write("prog.bas", std::string(kDeclarations) + std::string(kStatements));
    // Asserted, since the steps below read the file that this run writes. On failure the
    // compiler's own error file is printed, which tells which statement was refused.
    ASSERT_EQ(Compile(source.c_str(), "", 1, KAVELCODE_COMPILE_QUIET), 1) << folder.Read("progComp.err");
    const std::string assembly = folder.Read("prog.bcm");

    // One line for each statement, the condition's included, and the program's end.
    const size_t statements = static_cast<size_t>(std::count(kStatements.begin(), kStatements.end(), '\n')) - 1;
    // The statement count is the number of newlines in kStatements less one. The \n inside the
    // WRITECOM string does not disturb it, because in a raw string it is a backslash and a letter.
    // Operations joined by "|" share one source line and count once.
    size_t lines = 0;
    // The search goes on one character after the last hit, so each directive is counted once. The
    // tabs on both sides keep longer directive names from matching.
    for (size_t at = assembly.find("\t.ln\t"); at != std::string::npos; at = assembly.find("\t.ln\t", at + 1)) {
        ++lines;
    }
    EXPECT_EQ(lines, statements + 1);

    // Assembles the file that the compiler left in the folder, so the text read above and the
    // assembler's input are the same.
    ASSERT_EQ(Assemble(folder.PathOf("prog.bcm").c_str(), "", 1, 1), 1) << folder.Read("progAsm.err");
    const std::vector<std::string> mnemonics = Mnemonics(assembly);
    std::vector<uint32_t> expected;
    // The expected opcodes come from the instruction table by name, so this test follows the
    // table. The numbers themselves are pinned in InstructionTableTest.
    for (const std::string& mnemonic : mnemonics) {
        const Instruction* instruction = FindInstruction(mnemonic);
        // Stops before the pointer is used, and names the mnemonic that the table does not know.
        ASSERT_NE(instruction, nullptr) << mnemonic;
        expected.push_back(static_cast<uint32_t>(instruction->opcode));
    }
    // Comparing the vectors checks the number of instructions, their order and each opcode at
    // once.
    EXPECT_EQ(Opcodes(folder.Read("prog.bco")), expected);
}

}  // namespace
}  // namespace Vantorel::Kavelcode
