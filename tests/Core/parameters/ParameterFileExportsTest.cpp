/*
 * Checks the exported C functions for parameter files through Call, which turns each call into an
 * outcome that compares with kSuccess or with a Failure of code and message. Each test starts from
 * the default file and holds it in a FileHandle, so it is closed on leaving the scope, even after
 * a failed assertion. Value and Text expect success themselves; calls that are meant to fail
 * therefore go straight to Call. What a file keeps across a save is shown by closing it and
 * opening it again from a temporary folder.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Common/ParameterTable.h"
#include "stratova/parameter_files.h"
#include "support/Outcome.h"
#include "support/TemporaryFolder.h"

namespace Vantorel::Stratova {
namespace {

using Testing::Call;
using Testing::Failure;
using Testing::kSuccess;
using Testing::Outcome;
using Testing::TemporaryFolder;

constexpr uint32_t kCountsPerUnit = 2;
constexpr uint32_t kAxisName = 140;
constexpr uint32_t kDataCollectionPoints = 81;
constexpr uint32_t kDefaultWaitMode = 79;
constexpr uint32_t kAutoRunProgram = 118;

// The trailing null is the argument that Call otherwise supplies. The result is dropped, as a
// deleter has nowhere to report it. unique_ptr skips the deleter for null, so a failed open closes
// nothing.
struct CloseFile {
    void operator()(ParameterFile* file) const { dllParameterFileClose(file, nullptr); }
};
using FileHandle = std::unique_ptr<ParameterFile, CloseFile>;

FileHandle DefaultFile() {
    ParameterFile* file = nullptr;
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a function
    // that returns one. After a failure the caller gets an empty handle.
    EXPECT_EQ(Call(dllParameterFileGetDefault, &file), kSuccess);
    return FileHandle(file);
}

FileHandle OpenFile(const std::string& path) {
    ParameterFile* file = nullptr;
    EXPECT_EQ(Call(dllParameterFileOpen, path.c_str(), &file), kSuccess);
    return FileHandle(file);
}

double Value(ParameterFile* file, uint32_t number, uint32_t index) {
    // No caller expects -1, so a call that writes nothing also fails the caller's comparison.
    double value = -1;
    EXPECT_EQ(Call(dllParameterFileGetValue, file, number, index, &value), kSuccess);
    return value;
}

std::string Text(ParameterFile* file, uint32_t number, uint32_t index) {
    // 32 bytes hold a text of 31 characters and its terminator.
    char text[32] = "unchanged";
    EXPECT_EQ(Call(dllParameterFileGetValueString, file, number, index, text, 32U), kSuccess);
    return text;
}

TEST(ParameterFileExports, AnswerEveryNumberOfTheTable) {
    const FileHandle file = DefaultFile();
    int answered = 0;
    int vacant = 0;
    // The limit itself is asked too. The two counts below add up to 442 + 393 = 835, which is
    // every number from 0 to 834.
    for (uint32_t number = 0; number <= kParameterNumberLimit; ++number) {
        const ParameterDefinition* parameter = GetParameterDefinition(number);
        double value = 0;
        char text[32];
        // The getter must suit the type, or the answer would be a type mismatch. A number without
        // a definition may go to either and takes the numeric one. Index 0 exists in each scope of
        // the default file.
        const Outcome outcome = parameter == nullptr || parameter->type != ParameterType::String
                                    ? Call(dllParameterFileGetValue, file.get(), number, 0U, &value)
                                    : Call(dllParameterFileGetValueString, file.get(), number, 0U, text, 32U);
        if (parameter != nullptr) {
            // A defined parameter that fails is counted nowhere, so it shows as a sum below 442.
            answered += outcome == kSuccess;
        } else {
            vacant += outcome == Failure(ErrorCode::InvalidParameterName, std::to_string(number));
        }
    }
    EXPECT_EQ(answered, 442);
    EXPECT_EQ(vacant, 392 + 1);
}

TEST(ParameterFileExports, TestTypeIndexAndAxesBeforeTheyRead) {
    const FileHandle file = DefaultFile();
    double value = 0;
    char text[32];
    EXPECT_EQ(Value(file.get(), kCountsPerUnit, 0), 1000);
    EXPECT_EQ(Text(file.get(), kAxisName, 1), "Y");
    EXPECT_EQ(Value(file.get(), kDefaultWaitMode, 9), 0);  // no such task in the file
    // Each getter refuses the type of the other, and the message names the parameter, not its
    // number.
    EXPECT_EQ(Call(dllParameterFileGetValueString, file.get(), kCountsPerUnit, 0U, text, 32U),
              Failure(ErrorCode::ParameterTypeMismatch, "CountsPerUnit is not of type string"));
    EXPECT_EQ(Call(dllParameterFileGetValue, file.get(), kAxisName, 0U, &value),
              Failure(ErrorCode::ParameterTypeMismatch, "AxisName is of type string"));
    EXPECT_EQ(Call(dllParameterFileGetValue, file.get(), kDataCollectionPoints, 1U, &value),
              Failure(ErrorCode::InvalidArgument, "A non-zero index was specified for a system parameter."));
    EXPECT_EQ(Call(dllParameterFileGetValue, file.get(), kDefaultWaitMode, 10U, &value),
              Failure(ErrorCode::InvalidArgument, "Task 10 does not exist."));
    // Writing has a tighter limit than reading. The file holds tasks 0 to 5, so a write to task 6
    // has no place to go, while a read accepts indexes up to 9 and answers 0.
    EXPECT_EQ(Call(dllParameterFileSetValue, file.get(), kDefaultWaitMode, 6U, 1.0),
              Failure(ErrorCode::InvalidArgument, "Task 6 does not exist."));
    EXPECT_EQ(Call(dllParameterFileGetValue, file.get(), 58U, 0U, &value),
              Failure(ErrorCode::InvalidParameterName, "58"));
    EXPECT_EQ(Call(dllParameterFileGetValue, nullptr, kCountsPerUnit, 0U, &value), Failure(ErrorCode::NullArgument));
    EXPECT_EQ(Call(dllParameterFileGetValue, file.get(), kCountsPerUnit, 0U, nullptr),
              Failure(ErrorCode::NullArgument));

    // Mask 3 is binary 11 and leaves axes 0 and 1. Axis 2 is refused from here on, while axis 1
    // still reads its default.
    EXPECT_EQ(Call(dllParameterFileSetAxisMask, file.get(), 3U), kSuccess);
    EXPECT_EQ(Call(dllParameterFileGetValue, file.get(), kCountsPerUnit, 2U, &value),
              Failure(ErrorCode::InvalidArgument, "Axis 2 does not exist."));
    EXPECT_EQ(Call(dllParameterFileSetValueString, file.get(), kAxisName, 10U, "Q"),
              Failure(ErrorCode::InvalidArgument, "Axis 10 does not exist."));
    EXPECT_EQ(Value(file.get(), kCountsPerUnit, 1), 1000);
    uint32_t mask = 0;
    EXPECT_EQ(Call(dllParameterFileGetAxisMask, file.get(), &mask), kSuccess);
    EXPECT_EQ(mask, 3U);

    // The name of axis 0 is "X", which takes two bytes with its terminator: length 1 is refused
    // and length 2 is just enough.
    EXPECT_EQ(Call(dllParameterFileGetValueString, file.get(), kAxisName, 0U, text, 1U),
              Failure(ErrorCode::InvalidArgument, "Buffer length too short"));
    EXPECT_EQ(Call(dllParameterFileGetValueString, file.get(), kAxisName, 0U, text, 2U), kSuccess);
}

TEST(ParameterFileExports, WriteValuesThatReadBackAfterASave) {
    const TemporaryFolder folder;
    const std::string path = folder.PathOf("machine.xml");
    {
        // The scope closes this file before the next one is opened, so the values read below can
        // come only from the disk.
        const FileHandle file = DefaultFile();
        EXPECT_EQ(Call(dllParameterFileSetValue, file.get(), kCountsPerUnit, 3U, 0.1), kSuccess);
        // The default text of this parameter is "1000.0". Finding "1000" directly before the
        // closing tag below proves that the set replaced the text, although the number is the
        // same.
        EXPECT_EQ(Call(dllParameterFileSetValue, file.get(), kCountsPerUnit, 4U, 1000.0), kSuccess);
        EXPECT_EQ(Call(dllParameterFileSetValue, file.get(), kDefaultWaitMode, 5U, -1e300), kSuccess);
        // Blanks at the start, inside and at the end must all survive the XML.
        EXPECT_EQ(Call(dllParameterFileSetValueString, file.get(), kAutoRunProgram, 2U, " a  b "), kSuccess);
        EXPECT_EQ(Call(dllParameterFileSetData, file.get(), "<Mine>1</Mine>"), kSuccess);
        EXPECT_EQ(Call(dllParameterFileSave, file.get(), path.c_str()), kSuccess);
    }
    const std::string saved = folder.Read("machine.xml");
    EXPECT_NE(saved.find("<P n=\"CountsPerUnit\">0.1</P>"), saved.npos);
    EXPECT_NE(saved.find("<P n=\"CountsPerUnit\">1000</P>"), saved.npos);

    const FileHandle file = OpenFile(path);
    EXPECT_EQ(Value(file.get(), kCountsPerUnit, 3), 0.1);
    EXPECT_EQ(Value(file.get(), kDefaultWaitMode, 5), -1e300);
    EXPECT_EQ(Text(file.get(), kAutoRunProgram, 2), " a  b ");
    char data[64] = "";
    EXPECT_EQ(Call(dllParameterFileGetData, file.get(), "Mine", data, 64U), kSuccess);
    EXPECT_STREQ(data, "<Mine>1</Mine>\n");
    // The element has 14 characters and the line end makes 15, so with the terminator 16 bytes are
    // needed and 15 are one too few.
    EXPECT_EQ(Call(dllParameterFileGetData, file.get(), "Mine", data, 15U),
              Failure(ErrorCode::InvalidArgument, "Buffer length too short"));
}

TEST(ParameterFileExports, ReportFilesThatCannotBeReadOrWritten) {
    const TemporaryFolder folder;
    const FileHandle defaults = DefaultFile();
    // This pointer owns nothing; the default file still belongs to the handle, so losing the
    // address here leaks nothing.
    ParameterFile* file = defaults.get();  // to see that a failure sets it to null
    const std::string missing = folder.PathOf("missing.xml");
    EXPECT_EQ(Call(dllParameterFileOpen, missing.c_str(), &file), Failure(ErrorCode::FileOpenFailed, missing));
    EXPECT_EQ(file, nullptr);
    EXPECT_EQ(Call(dllParameterFileOpen, folder.Path().c_str(), &file),
              Failure(ErrorCode::FileOpenFailed, folder.Path()));
    // Well-formed XML of another version is an invalid parameter file, not a file that failed to
    // open.
    const std::string wrong = folder.Write("wrong.xml", "<configuration version=\"4.0\"/>");
    EXPECT_EQ(Call(dllParameterFileOpen, wrong.c_str(), &file),
              Failure(ErrorCode::InvalidParameterFile, "parameter file version not supported"));
    EXPECT_EQ(file, nullptr);

    // Saving does not create the folders that are missing on the way.
    const std::string unwritable = folder.PathOf("no/such/folder.xml");
    EXPECT_EQ(Call(dllParameterFileSave, defaults.get(), unwritable.c_str()),
              Failure(ErrorCode::FileCreateFailed, unwritable));
    EXPECT_EQ(Call(dllParameterFileSave, defaults.get(), nullptr), Failure(ErrorCode::NullArgument));
    EXPECT_EQ(Call(dllParameterFileClose, nullptr), kSuccess);
}

}  // namespace
}  // namespace Vantorel::Stratova
