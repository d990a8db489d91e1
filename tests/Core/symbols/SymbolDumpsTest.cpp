#include "Core/symbols/SymbolDumps.h"

#include <gtest/gtest.h>

#include "Core/symbols/ObjectTextReader.h"

namespace Vantorel::Stratova {
namespace {

// A line, a function that holds a definition, a structure tag and a two-dimensional global array.
const char* const kObjectText =
    "\t.ln\t\t1,$00000001\n"
    "\t.bf\t\t2,$00000003\n"
    "\t.def\tFA\n\t.val\t5\n\t.scl\t-1\n\t.endef\n"
    "\t.ef\t\t3,$00000004\n"
    "\t.def\tFP\n\t.scl\t10\n\t.tag\tFP\n\t.type\t$8\n\t.size\t2\n\t.endef\n"
    "\t.def\tFM\n\t.val\t$10\n\t.scl\t2\n\t.type\t$34\n\t.size\t6\n"
    "\t.dim\t3\n\t.strt\t1\n\t.size\t6\n\t.dim\t2\n\t.strt\t0\n\t.size\t2\n\t.endef\n"
    "\t.file\t\t\t0,a&b.kv\n";

std::string UnusedDimensions(size_t first) {
    std::string text;
    for (size_t i = first; i < 6; ++i) {
        const std::string n = std::to_string(i);
        text +=
            "\tm_DimSize[" + n + "] = 00000000\n\tm_DimDim[" + n + "] = 00000000\n\tm_DimStrt[" + n + "] = 00000000\n";
    }
    return text;
}

const std::string kLineText = "\tm_LineNumber = 00000001\n\tm_StatementAddress = $00000001\n";
const std::string kArrayText =
    "\tm_Definition = FM\n\tm_Value = $00000010\n\tm_StorageClass = 00000002\n\tm_Type = $00000034\n"
    "\tm_Size = 00000006\n\tm_Tag = \n"
    "\tm_DimSize[0] = 00000006\n\tm_DimDim[0] = 00000003\n\tm_DimStrt[0] = 00000001\n"
    "\tm_DimSize[1] = 00000002\n\tm_DimDim[1] = 00000002\n\tm_DimStrt[1] = 00000000\n" +
    UnusedDimensions(2);
const std::string kTagText =
    "\tm_Definition = FP\n\tm_Value = $00000000\n\tm_StorageClass = 00000010\n\tm_Type = $00000008\n"
    "\tm_Size = 00000002\n\tm_Tag = FP\n";

TEST(SymbolDumps, TextDumpsOfTheListAndEachMap) {
    const SymbolTables symbols = ConvertObjectText(kObjectText).symbols;
    EXPECT_EQ(DumpSymbols(symbols, SymbolDump::RefList),
              "\nItem is " + kLineText +
                  "\nItem is \tm_LineNumber = 00000002\n\tm_FunctionStartAddress = $00000003\n"
                  "\nItem is \tm_Definition = FA\n\tm_Value = $00000005\n\tm_StorageClass = -0000001\n"
                  "\tm_Type = $00000000\n\tm_Size = 00000000\n"
                  "\nItem is \tm_LineNumber = 00000003\n\tm_FunctionEndAddress = $00000004\n"
                  "\nItem is " +
                  kTagText + "\nItem is " + kArrayText + "Number of Items processed was 6");
    EXPECT_EQ(DumpSymbols(symbols, SymbolDump::GlbDefMap),
              "\nKey is FM, " + kArrayText + "Number of Keys processed was 1");
    EXPECT_EQ(DumpSymbols(symbols, SymbolDump::StructDefMap),
              "\nKey is FP, " + kTagText + "Number of Keys processed was 1");
    EXPECT_EQ(DumpSymbols(symbols, SymbolDump::TypeDefMap), "Number of Keys processed was 0");
    EXPECT_EQ(DumpSymbols(symbols, SymbolDump::LineMap),
              "\nLine Number is 00000001, " + kLineText + "Number of Lines processed was 1");
    EXPECT_EQ(DumpSymbols(symbols, SymbolDump::AddressMap),
              "\nAddress Number is $00000001, " + kLineText + "Number of Address processed was 1");
}

TEST(SymbolDumps, AddressesAndLinesInAscendingOrder) {
    const SymbolTables symbols =
        ConvertObjectText("\t.ln\t\t-1,$fffffff0\n\t.ln\t\t7,$00000010\n\t.ln\t\t3,$00000002\n").symbols;
    const std::string dump = DumpSymbols(symbols, SymbolDump::AddressMap);
    EXPECT_LT(dump.find("$fffffff0"), dump.find("$00000002"));
    EXPECT_LT(dump.find("$00000002"), dump.find("$00000010"));
    EXPECT_TRUE(dump.ends_with("Number of Address processed was 3"));
    const std::string lines = DumpSymbols(symbols, SymbolDump::LineMap);
    EXPECT_LT(lines.find("Line Number is -0000001"), lines.find("Line Number is 00000003"));
}

TEST(SymbolDumps, ReferencesXml) {
    SymbolTables symbols = ConvertObjectText(kObjectText).symbols;
    ASSERT_TRUE(symbols.SetBreakpointFlag(1));
    const std::string line = "<line line=\"1\" statement=\"1\" breakpoint=\"true\"/>\n";
    const std::string tag = "<definition def=\"FP\" tag=\"FP\" value=\"0\" storage=\"10\" type=\"8\" size=\"2\"/>\n";
    const auto array = [](std::string_view indent) {
        std::string text = std::string(indent) +
                           "<definition def=\"FM\" tag=\"\" value=\"16\" storage=\"2\" type=\"52\" size=\"6\">\n";
        text += std::string(indent) + "\t<dimension size=\"6\" dimension=\"3\" start=\"1\"/>\n";
        text += std::string(indent) + "\t<dimension size=\"2\" dimension=\"2\" start=\"0\"/>\n";
        for (int i = 2; i < 6; ++i) {
            text += std::string(indent) + "\t<dimension size=\"0\" dimension=\"0\" start=\"0\"/>\n";
        }
        return text + std::string(indent) + "</definition>\n";
    };
    EXPECT_EQ(ReferencesXml(symbols),
              "<data>\n"
              "\t<refs>\n"
              "\t\t" +
                  line +
                  "\t\t<function>\n"
                  "\t\t\t<funcstart line=\"2\" start=\"3\"/>\n"
                  "\t\t<definition def=\"FA\" value=\"5\" storage=\"-1\" type=\"0\" size=\"0\"/>\n"
                  "\t\t\t<funcend line=\"3\" end=\"4\"/>\n"
                  "\t\t</function>\n"
                  "\t\t" +
                  tag + array("\t\t") +
                  "\t</refs>\n"
                  "\t<globals>\n\t\t<global name=\"FM\">\n" +
                  array("\t\t\t") +
                  "\t\t</global>\n\t</globals>\n"
                  "\t<structs>\n\t\t<struct name=\"FP\">\n\t\t\t" +
                  tag +
                  "\t\t</struct>\n\t</structs>\n"
                  "\t<types>\n\t</types>\n"
                  "\t<lines>\n\t\t<line number=\"1\">\n\t\t\t" +
                  line +
                  "\t\t</line>\n\t</lines>\n"
                  "\t<addresses>\n\t\t<address number=\"1\">\n\t\t\t" +
                  line +
                  "\t\t</address>\n\t</addresses>\n"
                  "\t<includes>\n\t\t<include name=\"0\" value=\"a&amp;b.kv\"/>\n\t</includes>\n"
                  "\t<libraries>\n\t</libraries>\n"
                  "</data>\n");
}

TEST(SymbolDumps, PathsEscapeWhatWouldBreakTheAttribute) {
    const SymbolTables symbols = ConvertObjectText("\t.lib\t\t1,x<\"y\">&z.lco\n").symbols;
    EXPECT_NE(ReferencesXml(symbols).find("<library name=\"1\" value=\"x&lt;&quot;y&quot;>&amp;z.lco\"/>"),
              std::string::npos);
}

}  // namespace
}  // namespace Vantorel::Stratova
