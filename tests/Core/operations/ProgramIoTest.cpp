/*
 * Tests the dialogue between a program on the controller and the caller: prompts, default texts,
 * printed strings and the answers sent back. A callback has to be registered for the controller
 * and the type before texts can be read or written, and releasing it closes that path again. The
 * simulator supplies the texts, can refuse a registration, and records the answers and the
 * commands, which Ran hands out and forgets.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "TaskControllers.h"
#include "stratova/program_io.h"

namespace Vantorel::Stratova {
namespace {

using namespace Testing;

/// A text of the controller's dialogue as the caller receives it: all 96 bytes.
std::string Block(std::string_view text) {
    std::string block(text);
    // The padding with zeros matters because the comparison covers the whole block and not just
    // the part before the first terminator.
    block.resize(STRATOVA_DIALOGUE_TEXT_SIZE, '\0');
    return block;
}

// Read and Answers look at the two directions: what the caller's buffer received and what reached
// controller 0.
struct Dialogue : TaskControllers {
    std::string Read(ErrorCode (*read)(uint32_t, char*, char*), Outcome expected = kSuccess) {
        char text[STRATOVA_DIALOGUE_TEXT_SIZE];
        // Filling the buffer with '#' makes untouched bytes visible. A refused read must return 96
        // of them, a successful one none beyond the text itself.
        std::memset(text, '#', sizeof text);
        EXPECT_EQ(Call(read, 0, text), expected);
        // Built from pointer and length, so that the zeros behind the text stay part of the
        // result.
        return {text, sizeof text};
    }

    std::vector<std::string> Answers() {
        return simulator.With(0, [](Simulator::ControllerModel& model) { return model.dialogue.answers; });
    }
};

TEST_F(Dialogue, AWholeInputBoxRunsBetweenRegisterAndRelease) {
    simulator.With(0, [](Simulator::ControllerModel& model) {
        model.dialogue.prompt = "Feed rate?";
        model.dialogue.defaultText = "12.5";
    });
    // The third argument is the state, 1 to register and 0 to release; the fourth forces the
    // change through a refusal.
    EXPECT_EQ(Call(dllSetCallbackActive, 0, CallbackType_InputBox, 1, 0), kSuccess);
    EXPECT_EQ(Read(dllReadInputPrompt), Block("Feed rate?"));
    EXPECT_EQ(Read(dllReadInputDefault), Block("12.5"));
    // With its terminator a text of 95 characters fills the 96 bytes exactly, which makes it the
    // longest answer accepted.
    const std::string answer(95, 'a');
    EXPECT_EQ(Call(dllWriteInputData, 0, answer.c_str()), kSuccess);
    EXPECT_EQ(Call(dllWriteInputData, 0, ""), kSuccess);
    EXPECT_EQ(Answers(), (std::vector<std::string>{answer, ""}));

    // Empties the log, so that the check after the two bad answers sees their commands alone.
    Ran(0);
    const std::string tooLong(96, 'a');
    // One character more leaves no room for the terminator. The call reports it with the same code
    // as a null pointer and sends nothing.
    EXPECT_EQ(Call(dllWriteInputData, 0, tooLong.c_str()), Failure(ErrorCode::NullArgument));
    EXPECT_EQ(Call(dllWriteInputData, 0, nullptr), Failure(ErrorCode::NullArgument));
    EXPECT_TRUE(Ran(0).empty());

    EXPECT_EQ(Call(dllSetCallbackActive, 0, CallbackType_InputBox, 0, 0), kSuccess);
    // The release is a single command, and the two refused answers before it have added none.
    EXPECT_EQ(CommandsRan(0), std::vector<uint16_t>{76});
    // After the release the library itself turns the calls away, without a command and without
    // touching the buffer.
    EXPECT_EQ(Read(dllReadInputPrompt, Failure(ErrorCode::CallbackNotRegistered, "INPUTBOX")), std::string(96, '#'));
    EXPECT_EQ(Call(dllWriteInputData, 0, "1"), Failure(ErrorCode::CallbackNotRegistered, "INPUTBOX"));
    EXPECT_TRUE(Ran(0).empty());

    // The length is judged once the network is known to be open, before the controller is looked for.
    EXPECT_EQ(Call(dllWriteInputData, 7, tooLong.c_str()), Failure(ErrorCode::NullArgument));
    EXPECT_EQ(Call(dllCloseNetwork), kSuccess);
    EXPECT_EQ(Call(dllWriteInputData, 0, tooLong.c_str()), Failure(ErrorCode::NetworkNotOpen));
}

TEST_F(Dialogue, TheAnswerTravelsAsAHeaderAndFourPacketsOfSixWords) {
    EXPECT_EQ(Call(dllSetCallbackActive, 0, CallbackType_InputBox, 1, 0), kSuccess);
    Ran(0);
    EXPECT_EQ(Call(dllWriteInputData, 0, "abcdefg"), kSuccess);
    const std::vector<Simulator::Call> calls = Ran(0);
    // A header and four packets of six words, 24 words or 96 bytes, are sent however short the
    // text is.
    ASSERT_EQ(calls.size(), 5U);
    for (const Simulator::Call& call : calls) {
        EXPECT_EQ(call.command, 79);
    }
    EXPECT_EQ(calls[0].arguments, Arguments{});
    // The first character goes into the lowest byte: "abcd" becomes 0x64636261 and "efg"
    // 0x00676665, its top byte being the terminator.
    EXPECT_EQ(calls[1].arguments, (Arguments{0x64636261, 0x00676665, 0, 0, 0, 0}));
    EXPECT_EQ(calls[4].arguments, Arguments{});
}

TEST_F(Dialogue, RegistrationsChangeOnlyWhenTheyMustAndBelongToTheController) {
    simulator.With(0, [](Simulator::ControllerModel& model) { model.dialogue.printText = "Hello"; });
    EXPECT_EQ(Read(dllReadPrintString, Failure(ErrorCode::CallbackNotRegistered, "PRINT")), std::string(96, '#'));
    EXPECT_EQ(Call(dllSetCallbackActive, 0, CallbackType_Print, 0, 0), kSuccess);  // nothing to release
    EXPECT_TRUE(Ran(0).empty());

    // Any state but zero registers. The second call finds the registration in place and sends
    // nothing, so one command remains in the log.
    EXPECT_EQ(Call(dllSetCallbackActive, 0, CallbackType_Print, 0x10000, 0), kSuccess);
    EXPECT_EQ(Call(dllSetCallbackActive, 0, CallbackType_Print, 1, 0), kSuccess);
    const std::vector<Simulator::Call> calls = Ran(0);
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls[0].arguments, (Arguments{0, 0x10000, 0, 0, 0, 0}));  // the state goes as it is
    EXPECT_EQ(Read(dllReadPrintString), Block("Hello"));
    EXPECT_EQ(Call(dllSetCallbackActive, 1, CallbackType_Print, 1, 0), kSuccess);  // a registration of its own
    // Registering for printing does not open the input box on the same controller; the types are
    // kept apart.
    EXPECT_EQ(Read(dllReadInputPrompt, Failure(ErrorCode::CallbackNotRegistered, "INPUTBOX")), std::string(96, '#'));

    // A reopened network keeps what the process holds.
    EXPECT_EQ(Call(dllCloseNetwork), kSuccess);
    DriveListEntry* drives = nullptr;
    int32_t count = 0;
    ASSERT_EQ(dllOpenNetwork(&drives, &count, nullptr), ErrorCode::NoError);
    dllFreeOpenNetworkAllocation(drives, 0, nullptr);
    EXPECT_EQ(Read(dllReadPrintString), Block("Hello"));
}

TEST_F(Dialogue, ARefusedRegistrationIsNotStoredUnlessForced) {
    simulator.With(0, [](Simulator::ControllerModel& model) { model.dialogue.refuses = true; });
    EXPECT_EQ(Call(dllSetCallbackActive, 0, CallbackType_InputBox, 1, 0),
              Failure(ErrorCode::CallbackAlreadyRegistered));
    EXPECT_EQ(Call(dllWriteInputData, 0, "x"), Failure(ErrorCode::CallbackNotRegistered, "INPUTBOX"));
    EXPECT_EQ(Call(dllSetCallbackActive, 0, CallbackType_InputBox, 1, 1), kSuccess);
    EXPECT_EQ(Call(dllSetCallbackActive, 0, CallbackType_InputBox, 1, 1), kSuccess);  // sent again
    // One refused attempt and two forced ones. The answer refused in between was stopped before it
    // reached the controller, and a forced call is sent even when the registration is already
    // held.
    EXPECT_EQ(CommandsRan(0), (std::vector<uint16_t>{76, 76, 76}));
    EXPECT_EQ(Call(dllWriteInputData, 0, "x"), kSuccess);
    // A refused release keeps the registration.
    EXPECT_EQ(Call(dllSetCallbackActive, 0, CallbackType_InputBox, 0, 0),
              Failure(ErrorCode::CallbackAlreadyRegistered));
    EXPECT_EQ(Call(dllWriteInputData, 0, "y"), kSuccess);

    EXPECT_EQ(Call(dllSetCallbackActive, 0, 2, 1, 1), Failure(ErrorCode::InvalidCallbackType, "2"));
    // Type 2 is invalid here as well, but the missing connection is reported: the controller is
    // checked before the type.
    EXPECT_EQ(Call(dllSetCallbackActive, 7, 2, 1, 1), Failure(ErrorCode::ControllerNotConnected, "7"));
    EXPECT_EQ(Call(dllSetCallbackActive, 1024, 0, 1, 1), Failure(ErrorCode::ControllerOutOfBounds, "1024"));
    EXPECT_EQ(Call(dllReadPrintString, 0, nullptr), Failure(ErrorCode::NullArgument));
}

}  // namespace
}  // namespace Vantorel::Stratova
