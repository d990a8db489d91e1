/*
 * Tests the ParameterFile class itself, which keeps each value as text in an XML document. The
 * files come from NewDefault, from the sparse file below or from short literals. Results are read
 * back through the getters, or from the printed XML, which ItemNames parses independently with
 * tinyxml2 to see which elements exist and in what order. Failures are compared as outcomes, which
 * Attempt makes from a callable. Several tests print a file and parse it again, so that they check
 * what would reach the disk and not just the state in memory.
 */
#include "Core/parameters/ParameterFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <vector>

#include "support/Outcome.h"

namespace Vantorel::Stratova {
namespace {

using Testing::Attempt;
using ::testing::ElementsAre;
using Testing::Failure;
using Testing::kSuccess;

// The name must be in the table, as the pointer found is dereferenced without a test.
const ParameterDefinition& Parameter(std::string_view name) {
    return *FindParameter(name);
}

std::string Texts(const ParameterFile& file, std::string_view name, uint32_t index = 0) {
    // The index is the axis or task number, and 0 for a controller parameter. at() throws beyond
    // the end, which fails the test instead of reading past the vector.
    return file.GetTexts(Parameter(name)).texts.at(index);
}

/// A hand-written file with axes 0 and 3, one task and a Data element of its own.
constexpr std::string_view kSparseFile = R"(<?xml version="1.0"?>
<configuration version="5.0" xmlns="urn:x">
  <Parameters architecture="Stratova">
    <Controller>
      <P n="SerialPort0BaudRate">19200</P>
      <Remark>kept</Remark>
    </Controller>
    <Axes>
      <Axis exists="true" number="0">
        <P n="CountsPerUnit"> 2.50000000000000000000000000000000000000001e3 </P>
        <P n="UnitsName"> inch  es and more than thirty-one characters</P>
        <P n="NotAParameter">7</P>
      </Axis>
      <Axis exists="false" number="3"><P n="AxisName">Q</P></Axis>
      <Axis number="12"/>
    </Axes>
    <Tasks><Task number="1"><P n="DefaultWaitMode">0</P></Task></Tasks>
  </Parameters>
  <Data><Mine a="1">text</Mine></Data>
</configuration>
)";

// Parses afresh on each call, so a test may change its file without touching another's.
std::unique_ptr<ParameterFile> SparseFile() {
    return ParameterFile::Parse(kSparseFile, "sparse.xml");
}

/// The names of the P elements of each item of a section, from a printed file.
std::vector<std::vector<std::string>> ItemNames(const std::string& printed, const char* section) {
    tinyxml2::XMLDocument document;
    EXPECT_EQ(document.Parse(printed.c_str()), tinyxml2::XML_SUCCESS);
    const tinyxml2::XMLElement* parameters =
        document.FirstChildElement("configuration")->FirstChildElement("Parameters");
    const tinyxml2::XMLElement* first = parameters->FirstChildElement(section);
    // The Controller section is itself the one item, while Axes and Tasks hold their items as
    // children.
    if (std::string_view(section) != "Controller") {
        first = first->FirstChildElement();
    }
    std::vector<std::vector<std::string>> items;
    for (const tinyxml2::XMLElement* item = first; item != nullptr; item = item->NextSiblingElement()) {
        // An item without children still gets its empty list, so the number of lists is the number
        // of items.
        std::vector<std::string>& names = items.emplace_back();
        for (const auto* p = item->FirstChildElement(); p != nullptr; p = p->NextSiblingElement()) {
            // An element without the n attribute, such as Remark, goes in under its tag name.
            // Unknown elements thus count and keep their place in the order.
            names.emplace_back(p->Attribute("n") != nullptr ? p->Attribute("n") : p->Name());
        }
        // The siblings of Controller are the sections Axes and Tasks, which must not be taken for
        // further items.
        if (std::string_view(section) == "Controller") {
            break;
        }
    }
    return items;
}

TEST(ParameterFile, NewDefaultHoldsEveryTransferredParameterInOrder) {
    const std::string printed = ParameterFile::NewDefault()->Print();
    const auto controller = ItemNames(printed, "Controller");
    const auto axes = ItemNames(printed, "Axes");
    const auto tasks = ItemNames(printed, "Tasks");
    // The sizes are asserted before the lists are indexed, since a missing item would otherwise be
    // read out of range.
    ASSERT_EQ(controller.size(), 1U);
    EXPECT_EQ(controller[0].size(), 99U);
    ASSERT_EQ(axes.size(), 10U);
    ASSERT_EQ(tasks.size(), 6U);
    for (const auto& axis : axes) {
        // Comparing whole lists checks the order too, so all axes carry the same names in the same
        // sequence as axis 0.
        EXPECT_EQ(axis, axes[0]);
        EXPECT_EQ(axis.size(), 313U);
    }
    for (const auto& task : tasks) {
        EXPECT_EQ(task, tasks[0]);
        EXPECT_EQ(task.size(), 16U);
    }
    EXPECT_EQ(axes[0].front(), "AxisType");
    EXPECT_EQ(axes[0].back(), "AxisName");
    EXPECT_EQ(axes[0][axes[0].size() - 2], "RequiredStageSerialNumber");
    EXPECT_EQ(controller[0].front(), "DataCollectionPoints");
    EXPECT_EQ(std::ranges::count(controller[0], "NLPW0"), 0);
    // The output starts with the UTF-8 byte order mark, directly before the declaration.
    EXPECT_TRUE(printed.starts_with("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>"));
}

TEST(ParameterFile, NewDefaultHoldsTheKnownDefaultsAndLeavesTheOthersEmpty) {
    const auto file = ParameterFile::NewDefault();
    // Defaults are compared as text, so "1000.0" with its fraction differs from "1000".
    EXPECT_EQ(Texts(*file, "CountsPerUnit", 4), "1000.0");
    EXPECT_EQ(Texts(*file, "GainKv"), "1.0");
    EXPECT_EQ(Texts(*file, "ServoRate"), "2");
    EXPECT_EQ(Texts(*file, "DataCollectionPoints"), "8000");
    EXPECT_EQ(Texts(*file, "DefaultWaitMode", 5), "1");
    EXPECT_EQ(Texts(*file, "UnitsName", 9), "mm");
    EXPECT_EQ(Texts(*file, "GainKp"), "");
    // A parameter without a known default is still present in each axis, with an empty text.
    // foundMask tells that there is an entry, not that it has a value: 0x3FF is bits 0 to 9 for
    // ten axes, and 0x3F is bits 0 to 5 for six tasks.
    EXPECT_EQ(file->GetTexts(Parameter("GainKp")).foundMask, 0x3FFU);
    EXPECT_EQ(file->GetTexts(Parameter("DefaultWaitMode")).foundMask, 0x3FU);
    EXPECT_THAT(file->GetTexts(Parameter("AxisName")).texts,
                ElementsAre("X", "Y", "Z", "U", "A", "B", "C", "D", "XX", "YY"));
    EXPECT_EQ(file->GetAxisMask(), 0x3FFU);
}

TEST(ParameterFile, OpensOnlyParameterFilesOfItsVersionAndFamily) {
    // The parsed file is dropped at once; only the outcome matters here.
    const auto open = [](std::string_view text) { return Attempt([&] { ParameterFile::Parse(text, "f.xml"); }); };
    const auto invalid = [](std::string_view reason) {
        return Failure(ErrorCode::InvalidParameterFile, std::string(reason));
    };
    const std::string parameters = R"(<Parameters architecture="Stratova"/>)";
    // An empty Parameters element is enough to open a file. Missing sections are reported only
    // when something asks for them.
    EXPECT_EQ(open(R"(<configuration version="5.0">)" + parameters + "</configuration>"), kSuccess);
    // The byte order mark is accepted but not required.
    EXPECT_EQ(open("\xEF\xBB\xBF<configuration version=\"5.0\">" + parameters + "</configuration>"), kSuccess);
    EXPECT_EQ(open(R"(<configuration version="5.1">)" + parameters + "</configuration>"),
              invalid("parameter file version not supported"));
    EXPECT_EQ(open("<configuration>" + parameters + "</configuration>"), invalid("\"version\" attribute not found"));
    // configuration is found by name behind another top-level element, so the complaint is about
    // the next thing missing.
    EXPECT_EQ(open(R"(<other/><configuration version="5.0"/>)"), invalid("\"Parameters\" element not found"));
    EXPECT_EQ(open(R"(<settings version="5.0"/>)"), invalid("\"configuration\" element not found"));
    EXPECT_EQ(open(R"(<configuration version="5.0"><Parameters architecture="Other"/></configuration>)"),
              invalid("parameter file cannot be used on this controller type"));
    // A missing architecture is treated like a wrong one.
    EXPECT_EQ(open(R"(<configuration version="5.0"><Parameters/></configuration>)"),
              invalid("parameter file cannot be used on this controller type"));
    // Text that is not complete XML, empty text included, fails as a file that cannot be opened
    // and names the file. The cases above are readable XML and give a reason instead.
    EXPECT_EQ(open("<configuration version=\"5.0\">"), Failure(ErrorCode::FileOpenFailed, "f.xml"));
    EXPECT_EQ(open(""), Failure(ErrorCode::FileOpenFailed, "f.xml"));
}

TEST(ParameterFile, ReadsValuesAndFallsBackToTheDefaults) {
    const auto file = SparseFile();
    EXPECT_EQ(Texts(*file, "SerialPort0BaudRate"), "19200");
    EXPECT_EQ(Texts(*file, "GlobalIntegers"), "256");  // from the defaults
    // The blanks around a number are removed, but all of its digits stay, because the text is
    // never turned into a double on this way.
    EXPECT_EQ(Texts(*file, "CountsPerUnit"), "2.50000000000000000000000000000000000000001e3");
    // A string keeps its leading and inner blanks and is cut after 31 characters.
    EXPECT_EQ(Texts(*file, "UnitsName"), " inch  es and more than thirty-");
    EXPECT_EQ(Texts(*file, "AxisName", 0), "X");
    // Axis 3 is read although its exists attribute is false; that attribute matters for the mask,
    // not for GetTexts.
    EXPECT_EQ(Texts(*file, "AxisName", 3), "Q");
    EXPECT_EQ(Texts(*file, "DefaultWaitMode", 1), "0");
    EXPECT_EQ(file->GetTexts(Parameter("DefaultWaitMode")).foundMask, 0x2U);  // the other tasks are missing
    // 0x9 is bits 0 and 3. Axis 3 has no CountsPerUnit of its own, so its bit comes from the
    // default: the axis must be in the file, the parameter need not be.
    EXPECT_EQ(file->GetTexts(Parameter("CountsPerUnit")).foundMask, 0x9U);    // axis 12 is skipped
    const ParameterValueSet none = file->GetTexts(Parameter("NLPW0"));        // neither in the file nor in the defaults
    EXPECT_EQ(none.foundMask, 0U);
    EXPECT_EQ(none.texts[0], "");
}

TEST(ParameterFile, SetsTextsInPlaceOrAppendsThem) {
    const auto file = SparseFile();
    file->SetText(Parameter("SerialPort0BaudRate"), 0, "38400");
    file->SetText(Parameter("GlobalIntegers"), 0, "512");
    // An empty text is a value as well. It must come back as empty and not as the default "1".
    file->SetText(Parameter("DefaultWaitMode"), 1, "");
    // These characters have a meaning in XML, so they return unchanged only if printing escapes
    // them.
    file->SetText(Parameter("AxisName"), 3, "A<&>\"B");
    // The existing element keeps its place before Remark, and the one that was missing goes to the
    // end.
    EXPECT_THAT(ItemNames(file->Print(), "Controller")[0],
                ElementsAre("SerialPort0BaudRate", "Remark", "GlobalIntegers"));
    const auto reopened = ParameterFile::Parse(file->Print(), "");
    EXPECT_EQ(Texts(*reopened, "SerialPort0BaudRate"), "38400");
    EXPECT_EQ(Texts(*reopened, "GlobalIntegers"), "512");
    EXPECT_EQ(Texts(*reopened, "DefaultWaitMode", 1), "");
    EXPECT_EQ(Texts(*reopened, "AxisName", 3), "A<&>\"B");

    const std::string before = file->Print();
    EXPECT_EQ(Attempt([&] { file->SetText(Parameter("DefaultWaitMode"), 2, "1"); }),
              Failure(ErrorCode::InvalidArgument, "Task 2 does not exist."));
    // Axis 12 does have an element in this file, but its number lies outside 0 to 9, so it cannot
    // be set.
    EXPECT_EQ(Attempt([&] { file->SetText(Parameter("GainKp"), 12, "1"); }),
              Failure(ErrorCode::InvalidArgument, "Axis 12 does not exist."));
    // A refused set must leave no trace, not even an empty new element.
    EXPECT_EQ(file->Print(), before);
}

TEST(ParameterFile, KeepsTheAxisMaskInTheExistsAttributes) {
    const auto file = ParameterFile::NewDefault();
    // 5 is binary 101, which is axes 0 and 2.
    file->SetAxisMask(5);
    EXPECT_EQ(file->GetAxisMask(), 5U);
    EXPECT_TRUE(file->AxisExists(2));
    EXPECT_FALSE(file->AxisExists(1));
    // An axis number past the last one is answered with false, not with an error.
    EXPECT_FALSE(file->AxisExists(10));
    // 1024 is bit 10, the first one above the ten axes.
    EXPECT_EQ(Attempt([&] { file->SetAxisMask(1024); }), Failure(ErrorCode::InvalidArgument, "Invalid axisMask"));
    // 0x1001 is bits 0 and 12; axis 3 is left out by exists="false". A mask read from a file can
    // thus have bits that SetAxisMask would refuse.
    EXPECT_EQ(SparseFile()->GetAxisMask(), 0x1001U);  // axis 12 has no exists, so it counts

    const auto unnumbered = ParameterFile::Parse(
        R"(<configuration version="5.0"><Parameters architecture="Stratova"><Axes><Axis/></Axes></Parameters></configuration>)",
        "");
    // An axis without a number stops only the mask, which needs a bit for every axis. AxisExists
    // and GetTexts pass over it, as the next checks show.
    EXPECT_EQ(Attempt([&] { unnumbered->GetAxisMask(); }),
              Failure(ErrorCode::InvalidParameterFile, "\"number\" attribute not found"));
    EXPECT_FALSE(unnumbered->AxisExists(0));
    EXPECT_EQ(Attempt([&] { unnumbered->GetTexts(Parameter("GainKp")); }), kSuccess);
    // An Axes section without usable axes is accepted, but a section that is absent altogether is
    // an error. This file has no Tasks.
    EXPECT_EQ(Attempt([&] { unnumbered->GetTexts(Parameter("DefaultWaitMode")); }),
              Failure(ErrorCode::InvalidParameterFile, "category in parameter file not found"));
}

TEST(ParameterFile, ReplacesDataElementsAtTheEnd) {
    const auto file = SparseFile();
    file->SetData("<MyData>1</MyData>");
    file->SetData("<Other/>");
    // The second MyData replaces the first and moves behind Other, which had been added after it.
    file->SetData("<MyData>\n\t<Inner b=\"2\">x</Inner>\n</MyData>\n");
    EXPECT_EQ(file->GetData("MyData"), "<MyData>\n\t<Inner b=\"2\">x</Inner>\n</MyData>\n");
    // GetData prints the element anew, so a line end follows even where the file had none.
    EXPECT_EQ(file->GetData("Mine"), "<Mine a=\"1\">text</Mine>\n");
    // Within the whole file the element is indented by eight spaces, whereas GetData returns it as
    // a document of its own, indented with tabs.
    EXPECT_THAT(file->Print(), ::testing::HasSubstr("<Other/>\n        <MyData>"));
    EXPECT_EQ(Attempt([&] { file->SetData("no element"); }), Failure(ErrorCode::InvalidArgument));
    EXPECT_EQ(Attempt([&] { file->SetData("<open>"); }), Failure(ErrorCode::InvalidArgument));
    EXPECT_EQ(Attempt([&] { file->GetData("Missing"); }),
              Failure(ErrorCode::InvalidParameterFile, "requested element not found"));
}

TEST(ParameterFile, SaveCompletesPresentItemsAndKeepsEverythingElse) {
    const auto file = SparseFile();
    // Works on the document in memory; nothing is written to disk in this test.
    file->PrepareForSave();
    const auto saved = ParameterFile::Parse(file->Print(), "");
    EXPECT_EQ(Texts(*saved, "CountsPerUnit"), "2.50000000000000000000000000000000000000001e3");
    EXPECT_EQ(Texts(*saved, "CountsPerUnit", 3), "1000.0");
    EXPECT_EQ(Texts(*saved, "AxisName", 3), "Q");
    EXPECT_EQ(saved->GetData("Mine"), "<Mine a=\"1\">text</Mine>\n");
    EXPECT_EQ(saved->GetData("OldestCompatibleParameterFileVersion"),
              "<OldestCompatibleParameterFileVersion>3.3</OldestCompatibleParameterFileVersion>\n");
    EXPECT_EQ(saved->GetData("FileInfo"), "<FileInfo>\n\t<InterfaceVersion>5.2.1.5</InterfaceVersion>\n</FileInfo>\n");

    const std::string printed = saved->Print();
    // The cut to 31 characters happens only when GetTexts reads. The file keeps the full text.
    EXPECT_THAT(printed, ::testing::HasSubstr("more than thirty-one characters</P>"));
    const auto controller = ItemNames(printed, "Controller")[0];
    // The 99 transferred parameters and Remark, which stays second, behind the element it followed
    // before.
    EXPECT_EQ(controller.size(), 99U + 1);
    EXPECT_EQ(controller[1], "Remark");
    const auto axes = ItemNames(printed, "Axes");
    ASSERT_EQ(axes.size(), 3U);              // no axis added
    // The axis had CountsPerUnit, UnitsName and one unknown element. Of the 313 parameters 311
    // were missing, and AxisName is not filled in, which leaves 310 to add.
    EXPECT_EQ(axes[0].size(), 3U + 310);     // what was missing, but AxisName
    EXPECT_EQ(axes[0][2], "NotAParameter");  // unknown elements stay
    // Here only AxisName was present, so the other 312 were added to it.
    EXPECT_EQ(axes[1].size(), 313U);         // AxisName was there
    EXPECT_EQ(axes[2].size(), 0U);           // numbered outside 0 to 9
    EXPECT_EQ(ItemNames(printed, "Tasks").size(), 1U);
    EXPECT_EQ(ItemNames(printed, "Tasks")[0].size(), 16U);

    // Preparing a file that is already complete must change nothing, or repeated saves would make
    // it grow.
    saved->PrepareForSave();
    EXPECT_EQ(saved->Print(), printed);
}

TEST(ParameterFile, SaveOfTheDefaultsOnlyAddsTheVersion) {
    const auto file = ParameterFile::NewDefault();
    const std::string before = file->Print();
    file->PrepareForSave();
    const std::string after = file->Print();
    // The empty Data element of the defaults marks the end of the parameters. Only the part before
    // it is compared, since the additions go into Data. The position is valid for both texts
    // because nothing before it may move.
    const size_t data = before.find("<Data/>");
    ASSERT_NE(data, before.npos);
    EXPECT_EQ(after.substr(0, data), before.substr(0, data));
}

}  // namespace
}  // namespace Vantorel::Stratova
