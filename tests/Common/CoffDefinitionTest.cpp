#include "Common/CoffDefinition.h"

#include <gtest/gtest.h>

namespace Vantorel {
namespace {

using Line = CoffDefinitionReader::Line;

struct Case {
    const char* lines;  ///< Directive and rest, one a line.
    bool accepted;      ///< Every line taken, the last one completing the definition.
};

/// Feeds the lines; false at the first that is refused.
bool ReadAll(CoffDefinitionReader& reader, std::string_view lines, Line& last) {
    while (!lines.empty()) {
        std::string_view line = lines.substr(0, lines.find('\n'));
        lines.remove_prefix(std::min(line.size() + 1, lines.size()));
        const std::string_view directive = line.substr(0, line.find(' '));
        last = reader.Read(directive, line.substr(directive.size()));
        if (last == Line::Refused) {
            return false;
        }
    }
    return true;
}

TEST(CoffDefinition, KeepsToTheLimitsOfEachLine) {
    for (const Case& c : {
             Case{".def x\n.scl -1\n.endef", true},
             Case{".def x\n.scl 215\n.endef", true},
             Case{".def x\n.scl 216", false},
             Case{".def x\n.type $ffff\n.scl 2\n.endef", true},
             Case{".def x\n.type 65536", false},
             Case{".def x\n.scl 2\n.scl 2", false},
             Case{".def x\n.def y", false},
             Case{".def x y", false},
             Case{".def x\n.tag a\n.tag b", false},
             Case{".def x\n.size 1\n.size 2", false},
             Case{".def x\n.strt 8388608", false},
             Case{".def x\n.dim 8388608", false},
             Case{".def x\n.dim -8388608\n.size 8388607\n.strt 0\n.scl 2\n.endef", true},
             Case{".def x\n.dim 1\n.dim 1\n.size 1\n.strt 0\n.strt 0\n.scl 2\n.endef", false},
             Case{".def x\n.dim 1\n.dim 1\n.dim 1\n.dim 1\n.dim 1\n.dim 1\n.dim 1", false},
             Case{".scl 2\n.endef", false},
             Case{".def x\n.endef", false},
             Case{".def x\n.val\n.scl 1 \n.endef", true},
             Case{".def x\n.scl two", false},
         }) {
        CoffDefinitionReader reader;
        Line last = Line::Taken;
        const bool read = ReadAll(reader, c.lines, last);
        EXPECT_EQ(read && last == Line::Completed, c.accepted) << c.lines;
    }
}

TEST(CoffDefinition, GivesEachFormWithItsFields) {
    CoffDefinitionReader reader;
    Line last = Line::Taken;
    ASSERT_TRUE(ReadAll(reader,
                        ".def FA\n.val FA\n.size *\n.scl 2\n.tag FPOINT\n.dim 10\n.strt 1\n.size 20\n"
                        ".dim 3\n.size 2\n.strt 0\n.type $3f8\n.endef trailing words",
                        last));
    ASSERT_EQ(last, Line::Completed);
    const CoffDefinition array = reader.TakeCompleted();
    EXPECT_EQ(array.form, CoffDefinition::Form::Dimensioned);
    EXPECT_EQ(array.name, "FA");
    EXPECT_EQ(array.value, "FA");
    EXPECT_EQ(array.tag, "FPOINT");
    EXPECT_EQ(array.size, 0);
    EXPECT_EQ(array.typeWord, 0x3f8u);
    ASSERT_EQ(array.dimensionCount, 2u);
    EXPECT_EQ(array.dimensions[0].count, 10);
    EXPECT_EQ(array.dimensions[0].start, 1);
    EXPECT_EQ(array.dimensions[0].size, 20);
    EXPECT_EQ(array.dimensions[1].size, 2);

    ASSERT_TRUE(ReadAll(reader, ".def .eos\n.val 4\n.scl 102\n.tag FPOINT\n.size 4\n.endef", last));
    const CoffDefinition end = reader.TakeCompleted();
    EXPECT_EQ(end.form, CoffDefinition::Form::Tagged);
    EXPECT_EQ(end.size, 4);

    ASSERT_TRUE(ReadAll(reader, ".def\n.scl 13\n.endef", last));
    EXPECT_EQ(reader.TakeCompleted().form, CoffDefinition::Form::Plain);
    EXPECT_EQ(DefinitionNumber("12ab"), 12);
    EXPECT_EQ(DefinitionNumber("-7"), -7);
    EXPECT_EQ(DefinitionNumber("$"), std::nullopt);
    EXPECT_EQ(DefinitionNumber("x"), std::nullopt);
}

}  // namespace
}  // namespace Vantorel
