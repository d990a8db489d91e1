/*
 * Sends text lines to the system console and checks the error code and text that come back, with
 * no simulated controller behind it. Console runs one line and returns an Outcome, which is mostly
 * compared whole, so a changed wording fails just as a changed code does. Two tests walk a table
 * of lines in order, and state set by one line, such as the Ethernet timeout, is still there for
 * the next. The last test calls ExecuteSystemCommand directly, because Console cannot pass null
 * pointers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "ConsoleFixture.h"

namespace Vantorel::Stratova {
namespace {

using Testing::Failure;
using Testing::Outcome;

// Splits at newlines and drops them. A newline at the very end adds no empty entry, so "A\nB\n"
// gives two lines and empty text gives none; the keyword count below relies on this.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(ConsoleDispatch, ShowListsEveryKeywordAndParameterInByteOrder) {
    const Outcome commands = Console("SHOW commands");
    ASSERT_EQ(commands.code, ErrorCode::NoError);
    const std::vector<std::string> keywords = Lines(commands.text);
    // An exact count, so adding or removing a console command means changing this number too.
    EXPECT_EQ(keywords.size(), 151U);
    EXPECT_TRUE(std::ranges::is_sorted(keywords));
    // Looking at neighbours is enough to find a duplicate only because the list is sorted, which
    // the line before checks.
    EXPECT_TRUE(std::ranges::adjacent_find(keywords) == keywords.end());
    EXPECT_EQ(keywords.front(), "ABORTALLAXIS");
    EXPECT_TRUE(commands.text.ends_with("WRITEINPUTDATA\n"));

    const Outcome parameters = Console("show PARAMS");
    ASSERT_EQ(parameters.code, ErrorCode::NoError);
    // The 1 is for the terminating null. As the comparison is strict, the longest listing must
    // leave at least one byte of the result buffer unused.
    EXPECT_LT(parameters.text.size() + 1, size_t{STRATOVA_CONSOLE_RESULT_SIZE});
    const std::vector<std::string> names = Lines(parameters.text);
    EXPECT_GT(names.size(), 400U);
    EXPECT_TRUE(std::ranges::is_sorted(names));  // upper case before lower case
    EXPECT_NE(std::ranges::find(names, "CountsPerUnit"), names.end());

    // An unknown type is not an error: it succeeds with empty text. Only a type left out
    // altogether fails, and the failure names the kind and position of the argument, "string | 1".
    EXPECT_EQ(Console("SHOW nothing"), Succeeds(""));
    EXPECT_EQ(Console("SHOW"), Failure(ErrorCode::MissingArgument, "string | 1"));
    EXPECT_EQ(Console("SHOW ?"),
              Succeeds("Provides a list of commands or parameters\n\n SHOW <Type>\n\n <Type> is the "
                       "type of data to display\n        Possible values are COMMANDS and PARAMS\n"));
}

// What the console itself decides, before any operation runs.
TEST(ConsoleDispatch, LinesThatEndBeforeTheirOperation) {
    // A newline ends the command line, and what follows is ignored. So "\nGETNUMDRIVES" is an
    // empty line, "close\n5" closes without complaint although "CLOSE 5" is refused, and
    // "GETTASKERRORSTRING 0\n1" still lacks its second argument.
    const struct {
        // Several rows sit on a limit. 4294967296 is 2^32, one more than 32 bits hold, and fails
        // to convert. Memory from 0xFFFFFFFC with length 8 would end at 0x100000004, beyond 32-bit
        // addresses, and the length is refused. An intrinsic variable name of 128 characters is
        // refused with the whole name as the text.
        std::string line;
        // The text tells which check refused the line. A bare number is the position of an
        // unwanted argument, "string | 3" is the kind and position of a missing one, and "x1 |
        // int" is the word that did not convert and its target type. NetworkNotOpen means the line
        // got past its argument checks; the IMMEDIATECOMMAND row gets there despite its extra x,
        // so that check comes later.
        Outcome outcome;
    } cases[] = {
        {"", Failure(ErrorCode::EmptyCommandLine)},
        {" \t ", Failure(ErrorCode::EmptyCommandLine)},
        {"\nGETNUMDRIVES", Failure(ErrorCode::EmptyCommandLine)},
        {"FOO 1", Failure(ErrorCode::UnknownConsoleCommand)},
        {"CLOSE 5", Failure(ErrorCode::InvalidConsoleArgument, "1")},
        {"close\n5", Succeeds("")},
        {"CLOSE x", Failure(ErrorCode::InvalidConsoleArgument, "1")},
        {"EXIT ?", Failure(ErrorCode::InvalidConsoleArgument, "1")},
        {"OPENAPPLICATION 0 1", Failure(ErrorCode::MissingArgument, "string | 3")},
        {"OPENAPPLICATION 0 1 \"\"", Failure(ErrorCode::MissingArgument, "string | 3")},
        {"OPENAPPLICATION 0 1 \"a b.bco", Failure(ErrorCode::EndQuoteMissing)},
        {"OPENIMMEDIATEAPPLICATION a.bco b", Failure(ErrorCode::InvalidConsoleArgument, "2")},
        {"GETTASKERRORSTRING 0", Failure(ErrorCode::MissingArgument, "integer | 2")},
        {"GETTASKERRORSTRING 0\n1", Failure(ErrorCode::MissingArgument, "integer | 2")},
        {"GETTASKSTATES x1", Failure(ErrorCode::ConversionFailed, "x1 | int")},
        {"GETTASKSTATES 4294967296", Failure(ErrorCode::ConversionFailed, "4294967296 | int")},
        {"SAFETYSETABORTRATE 0 1 fast", Failure(ErrorCode::ConversionFailed, "fast | double")},
        {"WRITEDSPMEMLONG 0 0", Failure(ErrorCode::MissingArgument, "long | 3")},
        {"GETDRIVEINFO 0 PositionFeedback x", Failure(ErrorCode::ConversionFailed, "x | int")},
        {"GETDRIVEINFO 0 NoSuchItem 0", Failure(ErrorCode::InvalidConsoleArgument, "2|unknown item")},
        {"GETPARAMETER 0 0 CountsPerUnit oct", Failure(ErrorCode::InvalidReturnType, "OCT")},
        {"SETUPOPTIONALDATA 0 1 5 x", Failure(ErrorCode::ConversionFailed, "x | int")},
        {"SETUPOPTIONALDATA 0 1 5 1 2", Failure(ErrorCode::InvalidConsoleArgument, "5")},
        {"SETPASSWORD 0 old", Failure(ErrorCode::MissingArgument, "string | 3")},
        {"SETCALLBACKACTIVE 0 0 1", Failure(ErrorCode::MissingArgument, "integer | 4")},
        {"PROCESSAXISCALFILE", Failure(ErrorCode::MissingArgument, "string | 1")},
        {"PROCESSCAMFILE a.cam b", Failure(ErrorCode::InvalidConsoleArgument, "2")},
        {"BURNFIRMWARE 1", Failure(ErrorCode::InvalidConsoleArgument, "1")},
        {"FLASHCONFIG 0 READ", Failure(ErrorCode::MissingArgument, "string | 3")},
        {"FLASHCONFIG 0 COMMIT cfg.bin", Failure(ErrorCode::InvalidConsoleArgument, "3")},
        {"FLASHCONFIG 0 MOVE", Failure(ErrorCode::InvalidConsoleArgument, "2|unknown mode type")},
        {"FLASHCOMMAND 0 SHOW", Failure(ErrorCode::CommandParameterWithoutSize, "SHOW")},
        {"FLASHCOMMAND 0 READ short 7", Failure(ErrorCode::CommandParameterWithoutSize, "SHORT")},
        {"SAFETYSETESTOPACTION 0 1 HALT", Failure(ErrorCode::CommandParameterWithoutSize, "HALT")},
        {"FLASHINFO 0", Failure(ErrorCode::NetworkNotOpen)},
        {"IMMEDIATECOMMAND 0 1 \"RET=1\" HEX x", Failure(ErrorCode::NetworkNotOpen)},
        {"COMPILE demo.kv x", Failure(ErrorCode::DirectiveNotBitMask, "Compiler")},
        {"ASSEMBLE demo.bcm zz", Failure(ErrorCode::DirectiveNotBitMask, "Assembler")},
        {"TRIGGERTASKUSAGESTATS 0 kern_min 5", Failure(ErrorCode::InvalidConsoleArgument, "2 | invalid mode type")},
        {"PLUGINCOMMAND 0 NONE VALID extra", Failure(ErrorCode::InvalidConsoleArgument, "4")},
        {"PLUGINCOMMAND 0 FULL VALID", Failure(ErrorCode::InvalidConsoleArgument, "2 | unknown access type")},
        {"PLUGINCOMMAND 0 NONE STOP", Failure(ErrorCode::InvalidConsoleArgument, "3 | unknown mode type")},
        {"DUMPSCOPESETUP 0 positioncommand 1",
         Failure(ErrorCode::InvalidConsoleArgument, "2|Invalid Item Name positioncommand")},
        {"DUMPSCOPESETUP 0 POSITIONCOMMAND",
         Failure(ErrorCode::InvalidConsoleArgument, "3|Axis Mask not specified for axis type item")},
        {"DUMPSCOPESETUP 0 RESET", Succeeds("")},
        {"DUMPSCOPEDATA 0 0 scope.txt", Failure(ErrorCode::InvalidConsoleArgument, "2|invalid number of points")},
        {"DUMPMEMORY 0 0xFFFFFFFC 8 memory.txt", Failure(ErrorCode::InvalidConsoleArgument, "3|invalid length")},
        {"PUTINTRINSICVARIABLE 1024 1 tally 7", Failure(ErrorCode::ControllerOutOfBounds, "1024")},
        {"PUTINTRINSICVARIABLE 0 6 tally 7", Failure(ErrorCode::TaskOutOfBounds, "6")},
        {"PUTINTRINSICVARIABLE 0 1 " + std::string(128, 'n') + " 7",
         Failure(ErrorCode::InvalidArgument, std::string(128, 'n'))},
        {"WAITFORPROGRAMDONE 0 9 100", Failure(ErrorCode::TaskOutOfBounds, "9")},
        {"GETETHERNETMAXRETRYS 1", Failure(ErrorCode::InvalidConsoleArgument, "1")},
        {"GETETHERNETSTATS 1 2", Succeeds("\tNumber of Retry Attempts: 0\n\tNumber of Duplicate Packets: 0\n"
                                          "\tNumber of Delayed Packets: 0\n")},
        {"QUERYPERFORMANCECOUNTER", Succeeds("\tTotal Time (Msec):\t0.000000\n\tAverage Time (Msec):\t0.000000")},
    };
    const Testing::TemporaryFolder folder;
    for (const auto& row : cases) {
        // The line is printed with a mismatch, since the table gives its rows no other name, and
        // EXPECT lets the remaining rows run.
        EXPECT_EQ(Console(row.line), row.outcome) << row.line;
    }
    EXPECT_FALSE(folder.Has("scope.txt"));
    EXPECT_FALSE(folder.Has("memory.txt"));
}

// Integers are decimal unless they begin with 0x in either case, and a number ends where its digits do.
TEST(ConsoleDispatch, IntegerArgumentsReadAsTheConsoleAlwaysHas) {
    // The rows depend on their order: timeout is the value in force after the row, and a refused
    // row must leave the earlier one alone. The last four all expect 300, which "0300" set; read
    // as octal it would have been 192. In "-0x10" the prefix does not come first, so the number
    // ends at the x and 0 is refused. 4294967295 wraps to -1 as a signed 32-bit integer and is
    // refused as out of range, not as unreadable.
    const struct {
        std::string argument;
        Outcome outcome;
        std::string timeout;
    } cases[] = {
        {"0X64", Succeeds(""), "100"},
        {"0x1f4", Succeeds(""), "500"},
        {"120abc", Succeeds(""), "120"},
        {"0300", Succeeds(""), "300"},
        {"-0x10", Failure(ErrorCode::EthernetSettingOutOfRange, "0 | Timeout"), "300"},
        {"4294967295", Failure(ErrorCode::EthernetSettingOutOfRange, "-1 | Timeout"), "300"},
        {"abc", Failure(ErrorCode::ConversionFailed, "abc | int"), "300"},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(Console("SETETHERNETTIMEOUT " + row.argument), row.outcome) << row.argument;
        // Reads the setting back through a second command, which shows that a refusal changed
        // nothing. The mixed case also shows that keywords match in any case.
        EXPECT_EQ(Console("GetEthernetTimeout"), Succeeds("The current Ethernet timeout is:  " + row.timeout));
    }
    // The timeout outlives a single line, so without this the 300 from the table would stay in
    // force for later tests in the same process.
    EXPECT_EQ(Console("SETETHERNETTIMEOUT 500"), Succeeds(""));
}

TEST(ConsoleDispatch, MakerOnlyHelpShowsInMakerModeAndNoCommandIsBarred) {
    const Testing::TemporarySettings settings;
    constexpr std::string_view kReserved = "This command reserved for Vantorel use only\n";
    for (const char* keyword :
         {"DUMPALLREFERENCES", "FLASHCOMMAND", "FLASHINFO", "DUMPMEMORY", "READDSPMEMINT", "READDSPMEMFLOAT",
          "READDSPMEMLONG", "READDSPMEMDOUBLE", "WRITEDSPMEMINT", "WRITEDSPMEMFLOAT", "WRITEDSPMEMLONG",
          "WRITEDSPMEMDOUBLE", "LOADFIRMWARE", "BURNFIRMWARE", "QUERYPERFORMANCECOUNTER", "SENDDUPLICATE"}) {
        // Must run before maker mode is enabled below, since the reserved text replaces the real
        // help only until then.
        EXPECT_EQ(Console(std::string(keyword) + " ?"), Succeeds(std::string(kReserved))) << keyword;
    }
    // Only the help is withheld. The command itself runs outside maker mode and gets as far as
    // needing a network.
    EXPECT_EQ(Console("READDSPMEMINT 0 0x100"), Failure(ErrorCode::NetworkNotOpen));
    settings.EnableMakerMode();
    // A first argument that merely begins with a question mark asks for help, and the arguments
    // after it are not counted, although FLASHINFO takes just one.
    EXPECT_EQ(Console("FLASHINFO ?x 1 2"),
              Succeeds("Reads the define set of flash parameters on the Stratova/Pellaro\n\n FLASHINFO "
                       "<ControllerNumber>\n\n <ControllerNumber> is the controller index from OpenNetwork\n"));
    EXPECT_EQ(Console("DRIVEBOOT ?"), Succeeds("Do not use this command.  Use OpenNetwork instead.\n"));
    EXPECT_EQ(Console("STARTTASKWITHNOPROGRAM ?"), Succeeds("This command is not useful\n"));
    EXPECT_EQ(Console("DUMPREFERENCESXMLSTRING ?"), Succeeds("No help available\n"));
}

TEST(ConsoleDispatch, EveryCommandAnswersWithItsOwnHelp) {
    const Testing::TemporarySettings settings;
    settings.EnableMakerMode();
    // The keywords come from the console's own list, so a newly added command is tested here
    // without any change to the test.
    for (const std::string& keyword : Lines(Console("SHOW COMMANDS").text)) {
        const Outcome help = Console(keyword + " ?");
        // EXIT has no help; it refuses the question mark as an unwanted argument, as the table of
        // failing lines above expects.
        if (keyword == "EXIT") {
            continue;
        }
        ASSERT_EQ(help.code, ErrorCode::NoError) << keyword;
        // Help counts as a command's own when it contains the keyword in the upper case of the
        // list. The exceptions have fixed texts that do not name the command, or, for
        // GETTASKSTATES, spell it in mixed case, which this case-sensitive search misses; that one
        // is checked after the loop.
        const bool own = help.text.find(keyword) != std::string::npos || keyword == "GETTASKSTATES" ||
                         keyword == "DRIVEBOOT" || keyword == "DRIVERESET" || keyword == "STARTTASKWITHNOPROGRAM" ||
                         keyword == "DUMPREFERENCESXMLSTRING";
        EXPECT_TRUE(own) << keyword << ": " << help.text;
    }
    EXPECT_NE(Console("GETTASKSTATES ?").text.find(" GetTaskStates <ControllerNumber>\n\n"), std::string::npos);
}

TEST(ConsoleDispatch, NullPointersRunNothingAndAFailureTextIsCut) {
    // Starts out non-empty, so the empty string found after the first call proves that the console
    // wrote to it.
    char result[8] = "x";
    uint32_t code = 0;
    ExecuteSystemCommand(nullptr, result, &code);
    EXPECT_EQ(code, static_cast<uint32_t>(ErrorCode::NullArgument));
    EXPECT_STREQ(result, "");
    ExecuteSystemCommand("CLOSE", nullptr, &code);
    EXPECT_EQ(code, static_cast<uint32_t>(ErrorCode::NullArgument));
    // With no place for a code there is nothing to compare; the call only has to return.
    ExecuteSystemCommand("CLOSE", result, nullptr);

    // The leading x put before these digits makes the conversion fail, and the full text would be
    // over 2000 characters. What remains is the x and 1022 sevens, 1023 characters and a
    // terminating null, so the " | int" at the end is lost.
    const std::string token(2000, '7');
    const Outcome cut = Console("GETTASKSTATES x" + token);
    EXPECT_EQ(cut.code, ErrorCode::ConversionFailed);
    EXPECT_EQ(cut.text, ("x" + token).substr(0, 1023));
}

}  // namespace
}  // namespace Vantorel::Stratova
