/*
 * Writes the symbol tables as text dumps or as one XML text. Each format has a visitor that
 * appends one item to the output string, and std::visit picks the overload for the item's type.
 * FormOf pairs a map with its wording, and ForEachEntry hands every entry of that map to the
 * caller as a text key, an XML key and the item. The plain item list has no map, so both public
 * functions treat it apart.
 */
#include "Core/symbols/SymbolDumps.h"

#include <fmt/format.h>

#include "Common/AppendFormat.h"

namespace Vantorel::Stratova {
namespace {

/// Numbers that the dumps write in signed decimal.
int32_t Signed(uint32_t value) {
    // A value with the top bit set comes out negative: 0xFFFFFFFF is written as -1.
    return static_cast<int32_t>(value);
}

// The wording of one boundary kind for both formats. A start and its end share the same `opens`,
// so that their XML tags match.
struct BoundaryNames {
    std::string_view field;      ///< of the text dump
    std::string_view element;    ///< of the XML
    std::string_view attribute;  ///< of the address in the XML
    std::string_view opens;      ///< the element that this item opens, or closes when it is the end
    bool isEnd;
};

constexpr BoundaryNames NamesOf(BoundaryKind kind) {
    switch (kind) {
    case BoundaryKind::BlockStart:
        return {"m_BlockStartAddress", "blockstart", "start", "block", false};
    case BoundaryKind::BlockEnd:
        return {"m_BlockEndAddress", "blockend", "end", "block", true};
    case BoundaryKind::FunctionStart:
        return {"m_FunctionStartAddress", "funcstart", "start", "function", false};
    // The last kind leaves the switch for the return below it, which gives the function a result
    // on every path.
    case BoundaryKind::FunctionEnd:
        break;
    }
    return {"m_FunctionEndAddress", "funcend", "end", "function", true};
}

// Needs one overload for each alternative of SymbolItem, or std::visit does not compile. It holds
// a reference to the caller's string and is made afresh for each item.
struct TextDump {
    std::string& out;

    void operator()(const LineItem& line) const {
        AppendFormat(out, "\tm_LineNumber = {:08d}\n\tm_StatementAddress = ${:08x}\n", line.lineNumber,
                     line.statementAddress);
    }

    void operator()(const BoundaryItem& boundary) const {
        AppendFormat(out, "\tm_LineNumber = {:08d}\n\t{} = ${:08x}\n", boundary.lineNumber,
                     NamesOf(boundary.kind).field, boundary.address);
    }

    void operator()(const DefinitionItem& definition) const {
        AppendFormat(out, "\tm_Definition = {}\n\tm_Value = ${:08x}\n\tm_StorageClass = {:08d}\n\tm_Type = ${:08x}\n",
                     definition.name, definition.value, definition.storageClass, definition.type);
        AppendFormat(out, "\tm_Size = {:08d}\n", Signed(definition.size));
        if (definition.form != CoffDefinition::Form::Plain) {
            AppendFormat(out, "\tm_Tag = {}\n", definition.tag);
        }
        if (definition.form == CoffDefinition::Form::Dimensioned) {
            // All dimensions are written, the unused ones as zeros, so every dimensioned
            // definition has the same number of lines.
            for (size_t i = 0; i < definition.dimensions.size(); ++i) {
                const CoffDimension& dimension = definition.dimensions[i];
                // The numbered fields let the index `i` appear three times while it is passed
                // once; fmt does not allow them to be mixed with plain "{}" in one format text.
                AppendFormat(out, "\tm_DimSize[{0}] = {1:08d}\n\tm_DimDim[{0}] = {2:08d}\n\tm_DimStrt[{0}] = {3:08d}\n",
                             i, dimension.size, dimension.count, dimension.start);
            }
        }
    }
};

// The caller chooses the indent: two tabs for items in the reference list, three for items inside
// a map entry.
struct XmlDump {
    std::string& out;
    std::string_view indent;

    void operator()(const LineItem& line) const {
        AppendFormat(out, "{}<line line=\"{}\" statement=\"{}\" breakpoint=\"{}\"/>\n", indent, line.lineNumber,
                     Signed(line.statementAddress), line.breakpoint ? "true" : "false");
    }

    void operator()(const BoundaryItem& boundary) const {
        const BoundaryNames names = NamesOf(boundary.kind);
        // A start item writes the opening tag before its own element, and an end item writes the
        // closing tag after its own. The two tags come from different items, so the XML nests
        // properly when starts and ends pair up in the item list. The maps lead to lines and
        // definitions alone, so no such tag is split across map entries.
        if (!names.isEnd) {
            AppendFormat(out, "{}<{}>\n", indent, names.opens);
        }
        AppendFormat(out, "{}\t<{} line=\"{}\" {}=\"{}\"/>\n", indent, names.element, boundary.lineNumber,
                     names.attribute, Signed(boundary.address));
        if (names.isEnd) {
            AppendFormat(out, "{}</{}>\n", indent, names.opens);
        }
    }

    void operator()(const DefinitionItem& definition) const {
        AppendFormat(out, "{}<definition def=\"{}\" ", indent, definition.name);
        if (definition.form != CoffDefinition::Form::Plain) {
            AppendFormat(out, "tag=\"{}\" ", definition.tag);
        }
        AppendFormat(out, "value=\"{}\" storage=\"{}\" type=\"{}\" size=\"{}\"", Signed(definition.value),
                     definition.storageClass, Signed(definition.type), Signed(definition.size));
        // The tag is still open at this point. Without dimensions it closes itself here; otherwise
        // it becomes an element with one child for each dimension, used or not.
        if (definition.form != CoffDefinition::Form::Dimensioned) {
            out += "/>\n";
            return;
        }
        out += ">\n";
        for (const CoffDimension& dimension : definition.dimensions) {
            AppendFormat(out, "{}\t<dimension size=\"{}\" dimension=\"{}\" start=\"{}\"/>\n", indent, dimension.size,
                         dimension.count, dimension.start);
        }
        AppendFormat(out, "{}</definition>\n", indent);
    }
};

// Describes one map to ForEachEntry. FormOf sets either `names` or `numbers` and leaves the other
// null. The pointers lead into the symbol tables, which must outlive the form.
struct MapForm {
    const SymbolTables::NameMap* names = nullptr;
    const SymbolTables::NumberMap* numbers = nullptr;
    std::string_view textEntry;  ///< before each entry of the text dump; "{}" is the key
    std::string_view textCount;
    std::string_view xmlList;
    std::string_view xmlEntry;
    std::string_view xmlKey;
};

// The reference list yields an empty form with both pointers null. ForEachEntry would dereference
// the null `numbers`, so callers deal with that dump before they get there.
MapForm FormOf(const SymbolTables& symbols, SymbolDump dump) {
    switch (dump) {
    case SymbolDump::GlbDefMap:
        return {&symbols.Globals(), nullptr, "\nKey is {}, ", "Keys", "globals", "global", "name"};
    case SymbolDump::StructDefMap:
        return {&symbols.Structures(), nullptr, "\nKey is {}, ", "Keys", "structs", "struct", "name"};
    case SymbolDump::TypeDefMap:
        return {&symbols.Types(), nullptr, "\nKey is {}, ", "Keys", "types", "type", "name"};
    case SymbolDump::LineMap:
        return {nullptr, &symbols.Lines(), "\nLine Number is {:08d}, ", "Lines", "lines", "line", "number"};
    case SymbolDump::AddressMap:
        return {nullptr, &symbols.Addresses(), "\nAddress Number is ${:08x}, ", "Address", "addresses", "address",
                "number"};
    case SymbolDump::RefList:
        break;
    }
    return {};
}

/// Calls `visit` with the key text for the text dump, the key text for the XML and the item of every entry.
template <class Visit>
void ForEachEntry(const SymbolTables& symbols, const MapForm& form, Visit&& visit) {
    if (form.names != nullptr) {
        for (const auto& [name, position] : *form.names) {
            // The format text is chosen at run time, and fmt::runtime tells fmt not to check it
            // during compilation. The bare name serves as the XML key.
            visit(fmt::format(fmt::runtime(form.textEntry), name), name, symbols.Items()[position]);
        }
        return;
    }
    for (const auto& [number, position] : *form.numbers) {
        // Address keys are stored signed. Without the cast to unsigned, an address from 0x80000000
        // up would print with a minus sign: 0xFFFFFFFF as "-0000001" rather than "ffffffff".
        const std::string text = form.xmlEntry == "address"
                                     ? fmt::format(fmt::runtime(form.textEntry), static_cast<uint32_t>(number))
                                     : fmt::format(fmt::runtime(form.textEntry), number);
        // The XML key is signed decimal for addresses too, in line with the other numbers of the
        // XML.
        visit(text, std::to_string(number), symbols.Items()[position]);
    }
}

// Covers what a value in double quotes cannot hold as it stands; ">" and the apostrophe may stay.
// Each input character is looked at once, so the "&" of a replacement is not escaped again.
void AppendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
}

// The index goes into the "name" attribute and the file or library name into "value". Entries come
// in the order of the index text, so "10" stands before "2".
void AppendNamed(std::string& out, std::string_view list, std::string_view entry, const SymbolTables::IndexMap& names) {
    AppendFormat(out, "\t<{}>\n", list);
    for (const auto& [index, name] : names) {
        AppendFormat(out, "\t\t<{} name=\"{}\" value=\"", entry, index);
        AppendEscaped(out, name);
        out += "\"/>\n";
    }
    AppendFormat(out, "\t</{}>\n", list);
}

}  // namespace

std::string DumpSymbols(const SymbolTables& symbols, SymbolDump dump) {
    std::string out;
    size_t count = 0;
    // Walks the items in text order, including boundaries and definitions that no map holds.
    if (dump == SymbolDump::RefList) {
        for (const SymbolItem& item : symbols.Items()) {
            out += "\nItem is ";
            std::visit(TextDump{out}, item);
            ++count;
        }
        AppendFormat(out, "Number of Items processed was {}", count);
        return out;
    }
    const MapForm form = FormOf(symbols, dump);
    // Takes the text key, which already carries its lead-in and line break, and ignores the XML
    // key. The count covers map entries, not items of the program.
    ForEachEntry(symbols, form, [&](const std::string& key, const std::string&, const SymbolItem& item) {
        out += key;
        std::visit(TextDump{out}, item);
        ++count;
    });
    // The wording comes from the form, as in "Number of Keys processed was 12", and no line break
    // follows it.
    AppendFormat(out, "Number of {} processed was {}", form.textCount, count);
    return out;
}

std::string ReferencesXml(const SymbolTables& symbols) {
    std::string out = "<data>\n\t<refs>\n";
    for (const SymbolItem& item : symbols.Items()) {
        std::visit(XmlDump{out, "\t\t"}, item);
    }
    out += "\t</refs>\n";
    for (const auto& [dump, name] : kSymbolDumps) {
        // Its items are already written under "refs", and it has no map to walk.
        if (dump == SymbolDump::RefList) {
            continue;
        }
        const MapForm form = FormOf(symbols, dump);
        AppendFormat(out, "\t<{}>\n", form.xmlList);
        ForEachEntry(symbols, form, [&](const std::string&, const std::string& key, const SymbolItem& item) {
            AppendFormat(out, "\t\t<{} {}=\"{}\">\n", form.xmlEntry, form.xmlKey, key);
            std::visit(XmlDump{out, "\t\t\t"}, item);
            AppendFormat(out, "\t\t</{}>\n", form.xmlEntry);
        });
        AppendFormat(out, "\t</{}>\n", form.xmlList);
    }
    AppendNamed(out, "includes", "include", symbols.FileIndexes());
    AppendNamed(out, "libraries", "library", symbols.LibraryIndexes());
    out += "</data>\n";
    return out;
}

}  // namespace Vantorel::Stratova
