/*
 * Plays one console session from start to finish against the simulated controller: find and open
 * the network, set and read a parameter, build a program, run it, and exit. The steps share the
 * state of the network, the files and the controller's tasks, so their order matters and one
 * failing step can upset those after it.
 */
#include <gtest/gtest.h>

#include "ConsoleFixture.h"

namespace Vantorel::Stratova {
namespace {

using Testing::Failure;

// The walk through the console that the README shows. The simulated controller runs no program text, so the walk sets
// the program's variable itself; the program runs until it is stopped, and an immediate line ends at once.
TEST_F(ConsoleController, TheFirstWalk) {
    // The fixture makes this folder the current one, so the bare file names in the lines below are
    // found here.
    folder.Write(
        "demo.kv",
        "DECLARATIONS\nGLOBAL tally AS INTEGER\nEND DECLARATIONS\n\nPROGRAM\n    tally = tally + 1\nEND PROGRAM\n");

    const Testing::Outcome identified = Console("IDENTIFYNETWORK");
    ASSERT_EQ(identified.code, ErrorCode::NoError) << identified.text;
    // Only the text around the MAC address is checked, not the address itself.
    EXPECT_NE(identified.text.find("\nController Index 0:\n\tMAC Address: "), std::string::npos) << identified.text;
    EXPECT_NE(identified.text.find("\tController's Name: Alpha\n"), std::string::npos);

    EXPECT_EQ(Console("OPENNETWORK"), Succeeds("\tStratovaM0D Node called Alpha at Controller address 0\n"
                                               "\t\tCommunications type is Ethernet\n\t\twith Trelvox\n\t\t\n"));
    EXPECT_EQ(Console("PUTPARAMETER 0 0 UserInteger0 42"), Succeeds(""));
    EXPECT_EQ(Console("GETPARAMETER 0 0 UserInteger0"),
              Succeeds("\tValue of Parameter \"USERINTEGER0\" is DEC: 42\nThis parameter has no bounds"));
    // The mask 0xB is binary 1011, three bits set, in agreement with the three devices reported.
    EXPECT_EQ(Console("INTERDRIVERESET 0"), Succeeds("\tInter-drive reset detected 3 devices on chain\n"
                                                     "\t\tAxis Mask: 0xB\n\t\tAxis Mismatch: 0\n\t\tReboot Count: 2"));
    EXPECT_EQ(Console("SELECTINTERDRIVEAXIS 0 0"), Succeeds(""));
    EXPECT_EQ(Console("GETPARAMETER 0 0 CountsPerUnit"),
              Succeeds("\tValue of Parameter \"COUNTSPERUNIT\" is 0\nThis parameter has no bounds"));
    EXPECT_EQ(Console("SELECTINTERDRIVEAXIS 0 1023"), Succeeds(""));
    // Only demo.kv was written by the test; the files that the next two lines name, demo.bcm and
    // demo.bco, have to come from compiling and assembling.
    EXPECT_EQ(Console("COMPILE demo.kv"), Succeeds("Compiled"));
    EXPECT_EQ(Console("ASSEMBLE demo.bcm"), Succeeds("Assembled"));
    EXPECT_EQ(Console("OPENAPPLICATION 0 1 demo.bco"), Succeeds(""));
    EXPECT_EQ(Console("LOADAPPLICATION 0 1"), Succeeds(""));
    EXPECT_EQ(Console("PUTINTRINSICVARIABLE 0 1 tally 7"), Succeeds("\tInteger value is 7\n\t\tAUTO\t000000\tint"));
    EXPECT_EQ(Console("GETINTRINSICVARIABLE 0 1 tally"), Succeeds("\tInteger value is 7\n\t\tAUTO\t000000\tint"));
    EXPECT_EQ(Console("RUNAPPLICATION 0 1"), Succeeds(""));
    // The states are listed from task 0, so the second one, running, is task 1.
    EXPECT_EQ(Console("GETTASKSTATES 0"),
              Succeeds("\tTask States at Controller number 0:\n\t\tIdle\n\t\tProgram Running\n\t\tIdle\n\t\tIdle\n"
                       "\t\tIdle\n\t\tIdle\n\t\tRunning Ethernet\n\t\tRunning Ascii Command\n\t\tRunning Display"));
    // Running out of time is no failure: the code is NoError and only the text tells it from a
    // finished program, which gives empty text as for task 2 below.
    EXPECT_EQ(Console("WAITFORPROGRAMDONE 0 1 100"), Succeeds("Timed out waiting for program to finish\n"));
    // Uses task 2, as task 1 is still occupied by the running program.
    EXPECT_EQ(Console("IMMEDIATECOMMAND 0 2 \"RET=PFBK(X)\""), Succeeds("Variable RET Return Value - DOUBLE: 0"));
    EXPECT_EQ(Console("WAITFORPROGRAMDONE 0 2 100"), Succeeds(""));
    EXPECT_EQ(Console("GETARCHIVEDIRECTORY 0"), Succeeds("\n\tFiles stored on Controller #0 are as follows:\n"));
    EXPECT_EQ(Console("EXIT"), Succeeds(""));
}

}  // namespace
}  // namespace Vantorel::Stratova
