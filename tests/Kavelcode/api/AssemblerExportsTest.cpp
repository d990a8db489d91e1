#include <gtest/gtest.h>

#include "Common/CStdioMemFile.h"
#include "kavelcode/kavelcode.h"

namespace Vantorel::Kavelcode {
namespace {

// A caller's null stands for nothing to assemble: a refusal, never a crash.
TEST(AssemblerExports, RefuseWhatIsMissing) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(Assemble(nullptr, nullptr, 1, 0), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Assembler Error: Assembly source file must have extention \".bcm\" or \".lcm\"\n\n");

    CStdioMemFile source(std::string("\torg\tp:\n\t\tnop\n"));
    CStdioMemFile output;
    EXPECT_EQ(QuickAssemble(&source, 1, &output, nullptr), 0);
    EXPECT_EQ(QuickAssemble(nullptr, 1, &output, &output), 0);
    EXPECT_EQ(output.GetLength(), 0u);
}

}  // namespace
}  // namespace Vantorel::Kavelcode
