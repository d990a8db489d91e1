/*
 * Builds, checks, reads and edits a controller's parameter set held as a tinyxml2 document.
 * NewDefault builds one from the parameter table, and Parse accepts a text only after testing its
 * version and architecture. The other methods go from the root through "Parameters" to a section,
 * then from item to item by "number", and know a value by its "n" attribute. DefaultValueText
 * supplies both the gaps filled while reading and the elements that PrepareForSave adds, so the
 * two agree. The document owns its nodes, so element pointers and views of attribute texts hold
 * only while it lives.
 */
#include "Core/parameters/ParameterFile.h"

#include <fmt/format.h>
#include <tinyxml2.h>

#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Common/NumberText.h"
#include "Common/Text.h"

namespace Vantorel::Stratova {
namespace {

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;
using tinyxml2::XMLNode;

constexpr std::string_view kFormatVersion = "5.0";
constexpr std::string_view kArchitecture = "Stratova";
constexpr const char* kNamespace = "urn:vantorel:stratova:parameter-file";
constexpr std::string_view kAxisNameParameter = "AxisName";
// DefaultValueText takes these by axis index: axis 3 is "U", axis 4 is "A" and axis 8 is "XX". A
// larger kMaxAxes would leave the added axes with empty names, and a smaller one would not
// compile.
constexpr std::array<std::string_view, kMaxAxes> kDefaultAxisNames = {"X", "Y", "Z", "U",  "A",
                                                                      "B", "C", "D", "XX", "YY"};

[[noreturn]] void ThrowFormatError(std::string_view reason) {
    throw ErrorRecord(ErrorCode::InvalidParameterFile, reason);
}

[[noreturn]] void ThrowInvalidArgument(std::string_view reason) {
    throw ErrorRecord(ErrorCode::InvalidArgument, reason);
}

// NewDefault and Parse share these settings: entities such as &amp;amp; are translated, and white
// space around a text is kept, so that a string value with leading blanks is not altered by
// loading it.
std::unique_ptr<XMLDocument> NewDocument() {
    return std::make_unique<XMLDocument>(true, tinyxml2::PRESERVE_WHITESPACE);
}

const char* SectionName(ParameterScope scope) {
    switch (scope) {
    case ParameterScope::Axis:
        return "Axes";
    case ParameterScope::Task:
        return "Tasks";
    case ParameterScope::Controller:
        return "Controller";
    }
    // Reached only with a value outside the enum, since each case above returns.
    ThrowInvalidArgument("invalid parameter context specified");
}

/// The elements below a section; the controller's section is an item of its own.
const char* ItemName(ParameterScope scope) {
    return scope == ParameterScope::Axis ? "Axis" : "Task";
}

// A scope outside the enum counts as 0 instances, so that loops over instances do nothing and the
// mask in TransferredInstances comes out empty.
uint32_t InstanceCount(ParameterScope scope) {
    switch (scope) {
    case ParameterScope::Axis:
        return kMaxAxes;
    case ParameterScope::Task:
        return kTaskCount;
    case ParameterScope::Controller:
        return 1;
    }
    return 0;
}

std::string_view AttributeText(const XMLElement& element, const char* name) {
    return TextOrEmpty(element.Attribute(name));
}

/// An item's "number": 0 when it is missing or no integer.
int64_t ItemNumber(const XMLElement& item) {
    return LeadingInteger(AttributeText(item, "number")).value_or(0);
}

// For callers to whom a missing number matters: ItemNumber alone would read it as 0, and the item
// would pass for axis or task 0.
int64_t RequiredItemNumber(const XMLElement& item) {
    if (item.Attribute("number") == nullptr) {
        ThrowFormatError("\"number\" attribute not found");
    }
    return ItemNumber(item);
}

// Must hold before a number is used as an index into ParameterValueSet::texts or as a bit of its
// foundMask. Axes and tasks share the one bound of ten, because they share that array.
bool IsInstanceNumber(int64_t number) {
    return number >= 0 && number < kMaxAxes;
}

/// An axis counts as existing unless it says otherwise.
bool IsExisting(const XMLElement& axis) {
    // The comparison is exact, so "True" or "1" counts as not existing.
    return axis.Attribute("exists") == nullptr || AttributeText(axis, "exists") == "true";
}

// A template so that a const parent gives a const child and a mutable parent a mutable one; the
// reading and the writing methods use the same lookup. `missing` becomes the reason in the thrown
// InvalidParameterFile.
template <class Parent>
auto& RequiredChild(Parent& parent, const char* name, std::string_view missing) {
    auto* child = parent.FirstChildElement(name);
    if (child == nullptr) {
        ThrowFormatError(missing);
    }
    return *child;
}

template <class Document>
auto& Root(Document& document) {
    auto* root = document.FirstChildElement();
    if (root == nullptr) {
        ThrowFormatError("\"configuration\" element not found");
    }
    return *root;
}

/// The controller's section, or the first item of the axes' or the tasks' section.
template <class Document>
auto& FirstItem(Document& document, ParameterScope scope) {
    auto& parameters = RequiredChild(Root(document), "Parameters", "\"parameters\" element not found");
    auto& section = RequiredChild(parameters, SectionName(scope), "category in parameter file not found");
    if (scope == ParameterScope::Controller) {
        return section;
    }
    // A section without a single item is an error too. GetTexts, SetText and the mask methods let
    // it through to their caller, while AxisExists turns it into false.
    return RequiredChild(section, ItemName(scope), "context in parameter file not found");
}

/// Calls `visit(item, number)` for each item of the section that holds `scope`'s parameters, in document order.
template <class Element, class Visit>
void ForEachItem(Element& first, ParameterScope scope, Visit visit) {
    // The controller's section has no number to read, so it is visited once as instance 0.
    if (scope == ParameterScope::Controller) {
        visit(first, 0);
        return;
    }
    // The next sibling is looked up after the visit, so a visit may change its item but must not
    // delete it.
    for (Element* item = &first; item != nullptr; item = item->NextSiblingElement(ItemName(scope))) {
        visit(*item, ItemNumber(*item));
    }
}

/// The first element of the item that names the parameter, whatever the element's own name.
const XMLElement* FindValue(const XMLElement& item, std::string_view name) {
    for (const XMLElement* value = item.FirstChildElement(); value != nullptr; value = value->NextSiblingElement()) {
        if (AttributeText(*value, "n") == name) {
            return value;
        }
    }
    return nullptr;
}

// A string keeps its white space but loses what a controller could not give back: of 40
// characters, the first 31 remain. Other types are trimmed and never cut, so that long numbers
// stay whole.
std::string ValueText(const ParameterDefinition& parameter, std::string_view text) {
    if (parameter.type == ParameterType::String) {
        return std::string(text.substr(0, kParameterStringRead));
    }
    return std::string(Trim(text, kWhiteSpace));
}

/// Puts the text of one instance into the set: its element's, else the default, else nothing.
void ReadInstance(const ParameterDefinition& parameter, const XMLElement* value, uint32_t index,
                  ParameterValueSet& values) {
    // An element that is present but empty counts as found, with an empty text; the default
    // applies only when there is no element. The default is that of instance 0 whatever the index.
    // A parameter that is not transferred has no default, so without an element its bit stays
    // clear.
    std::optional<std::string> text =
        value != nullptr ? ValueText(parameter, TextOrEmpty(value->GetText())) : DefaultValueText(parameter, 0);
    if (text) {
        values.texts[index] = std::move(*text);
        values.foundMask |= 1U << index;
    }
}

// Adds at the end of the item without looking for an element of the same name, so callers must
// know that there is none. An empty text gets no text node. The views are copied into strings
// because tinyxml2 expects null-terminated text.
XMLElement& AppendValue(XMLElement& item, std::string_view name, std::string_view text) {
    XMLElement& value = *item.InsertNewChildElement("P");
    value.SetAttribute("n", std::string(name).c_str());
    if (!text.empty()) {
        value.InsertNewText(std::string(text).c_str());
    }
    return value;
}

/// Whether the parameter travels in files and belongs to the section.
bool IsFileParameter(const ParameterDefinition& parameter, ParameterScope scope) {
    return parameter.transferred && parameter.scope == scope;
}

/// The parameters that a new file holds in an item of the section, in their order there.
std::vector<const ParameterDefinition*> FileParameters(ParameterScope scope) {
    std::vector<const ParameterDefinition*> parameters;
    const ParameterDefinition* axisName = nullptr;
    // The order of the table becomes the order in the file; only AxisName is held back and moved
    // to the end.
    for (const ParameterDefinition& parameter : ParameterDefinitionTable()) {
        if (!IsFileParameter(parameter, scope)) {
            continue;
        }
        if (parameter.name == kAxisNameParameter) {
            axisName = &parameter;
        } else {
            parameters.push_back(&parameter);
        }
    }
    if (axisName != nullptr) {
        parameters.push_back(axisName);  // stands last in each axis
    }
    return parameters;
}

// For a new, empty item. A transferred parameter without a known default still gets its element,
// with no text in it.
void AppendDefaults(XMLElement& item, ParameterScope scope, uint32_t instance) {
    for (const ParameterDefinition* parameter : FileParameters(scope)) {
        AppendValue(item, parameter->name, DefaultValueText(*parameter, instance).value_or(""));
    }
}

/// Adds what a present item lacks. AxisName is never added, so that a file without it reads "X" on every axis.
void CompleteItem(XMLElement& item, ParameterScope scope) {
    // The names are collected once, before anything is added, so each parameter needs one lookup
    // instead of a pass over the item. The views point into the document's attributes, which stay
    // in place while elements are appended.
    std::unordered_set<std::string_view> present;
    for (const XMLElement* value = item.FirstChildElement(); value != nullptr; value = value->NextSiblingElement()) {
        present.insert(AttributeText(*value, "n"));
    }
    for (const ParameterDefinition* parameter : FileParameters(scope)) {
        if (parameter->name != kAxisNameParameter && !present.contains(parameter->name)) {
            AppendValue(item, parameter->name, DefaultValueText(*parameter, 0).value_or(""));
        }
    }
}

// An item without a number throws, while one numbered outside 0 to 9 is left as it is, just as the
// reading methods skip it.
void CompleteSection(XMLElement& section, ParameterScope scope) {
    for (XMLElement* item = section.FirstChildElement(ItemName(scope)); item != nullptr;
         item = item->NextSiblingElement(ItemName(scope))) {
        if (IsInstanceNumber(RequiredItemNumber(*item))) {
            CompleteItem(*item, scope);
        }
    }
}

/// Prints with a tab for each level of depth.
class TabPrinter : public tinyxml2::XMLPrinter {
protected:
    // XMLPrinter calls this for the indentation of a line; its own version writes four spaces for
    // each level.
    void PrintSpace(int depth) override {
        for (int level = 0; level < depth; ++level) {
            Putc('\t');
        }
    }
};

// The size that CStrSize gives includes the terminating null, which must not end up in the string.
std::string PrintNode(const XMLNode& node, tinyxml2::XMLPrinter&& printer) {
    node.Accept(&printer);
    return std::string(printer.CStr(), static_cast<size_t>(printer.CStrSize() - 1));
}

// Whole-number types drop any fraction. Other types always show that they are real: 2 becomes
// "2.0", while 0.5 and 1e+20 already have a point or an exponent and stay as they are.
std::string FormatDefault(const ParameterDefinition& parameter, double value) {
    if (parameter.type == ParameterType::Integer || parameter.type == ParameterType::Long) {
        return fmt::format("{}", static_cast<int64_t>(value));
    }
    std::string text = fmt::format("{}", value);
    return text.find_first_of(".e") == text.npos ? text + ".0" : text;
}

}  // namespace

// The axis mask is cut to the ten axes, so 0x401 gives 0x001. For the other scopes it is ignored
// and a bit is set for each instance: six tasks give 0x3F, the controller gives 1.
uint32_t TransferredInstances(ParameterScope scope, uint32_t axisMask) {
    return scope == ParameterScope::Axis ? axisMask & ((1U << kMaxAxes) - 1) : (1U << InstanceCount(scope)) - 1;
}

// Keeps two cases apart: nullopt means that the parameter does not belong in files at all, an
// empty text that it does but its default is not known. Only AxisName depends on `instance`, which
// must then be below ten, or at() throws std::out_of_range.
std::optional<std::string> DefaultValueText(const ParameterDefinition& parameter, uint32_t instance) {
    if (!parameter.transferred) {
        return std::nullopt;
    }
    if (parameter.name == kAxisNameParameter) {
        return std::string(kDefaultAxisNames.at(instance));
    }
    if (parameter.name == "UnitsName") {
        return "mm";
    }
    return parameter.defaultValue ? FormatDefault(parameter, *parameter.defaultValue) : "";
}

ParameterFile::ParameterFile(std::unique_ptr<XMLDocument> document) : document_(std::move(document)) {}

// Defined here because the header only declares XMLDocument, and the unique_ptr needs the complete
// type to delete it.
ParameterFile::~ParameterFile() = default;

std::unique_ptr<ParameterFile> ParameterFile::NewDefault() {
    auto document = NewDocument();
    // With this flag the printer puts a byte-order mark in front of the text. A parsed document
    // gets the flag from its own text, so a mark that was there is written again.
    document->SetBOM(true);
    document->InsertEndChild(document->NewDeclaration(R"(xml version="1.0" encoding="utf-8")"));
    XMLElement& root = *document->NewElement("configuration");
    document->InsertEndChild(&root);
    root.SetAttribute("version", std::string(kFormatVersion).c_str());
    root.SetAttribute("xmlns", kNamespace);
    XMLElement& parameters = *root.InsertNewChildElement("Parameters");
    parameters.SetAttribute("architecture", std::string(kArchitecture).c_str());
    AppendDefaults(*parameters.InsertNewChildElement("Controller"), ParameterScope::Controller, 0);
    for (const ParameterScope scope : {ParameterScope::Axis, ParameterScope::Task}) {
        XMLElement& section = *parameters.InsertNewChildElement(SectionName(scope));
        // Every instance gets an item, and its number is written out because the lookups go by
        // "number" and not by position.
        for (uint32_t instance = 0; instance < InstanceCount(scope); ++instance) {
            XMLElement& item = *section.InsertNewChildElement(ItemName(scope));
            if (scope == ParameterScope::Axis) {
                item.SetAttribute("exists", "true");
            }
            item.SetAttribute("number", instance);
            AppendDefaults(item, scope, instance);
        }
    }
    root.InsertNewChildElement("Data");
    return std::unique_ptr<ParameterFile>(new ParameterFile(std::move(document)));
}

std::unique_ptr<ParameterFile> ParameterFile::Parse(std::string_view text, std::string_view source) {
    auto document = NewDocument();
    // An empty text fails here as well, and so gives FileOpenFailed rather than a format error.
    // tinyxml2 works on its own copy, so `text` need not outlive the call.
    if (document->Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        throw ErrorRecord(ErrorCode::FileOpenFailed, source);
    }
    const XMLElement& root =
        RequiredChild(std::as_const(*document), "configuration", "\"configuration\" element not found");
    if (root.Attribute("version") == nullptr) {
        ThrowFormatError("\"version\" attribute not found");
    }
    if (AttributeText(root, "version") != kFormatVersion) {
        ThrowFormatError("parameter file version not supported");
    }
    // Only this element and its architecture are tested. A missing section or Data area shows up
    // later, in the method that needs it.
    const XMLElement& parameters = RequiredChild(root, "Parameters", "\"Parameters\" element not found");
    if (AttributeText(parameters, "architecture") != kArchitecture) {
        ThrowFormatError("parameter file cannot be used on this controller type");
    }
    return std::unique_ptr<ParameterFile>(new ParameterFile(std::move(document)));
}

std::string ParameterFile::Print() const {
    return PrintNode(*document_, tinyxml2::XMLPrinter());
}

// An instance without an item keeps its bit clear and its text empty, and gets no default.
// Defaults fill in only for elements missing from an item that is there.
ParameterValueSet ParameterFile::GetTexts(const ParameterDefinition& parameter) const {
    ParameterValueSet values;
    ForEachItem(FirstItem(std::as_const(*document_), parameter.scope), parameter.scope,
                [&](const XMLElement& item, int64_t number) {
                    if (IsInstanceNumber(number)) {
                        ReadInstance(parameter, FindValue(item, parameter.name), static_cast<uint32_t>(number), values);
                    }
                });
    return values;
}

std::vector<ParameterValueSet> ParameterFile::GetAllTexts() const {
    const std::span<const ParameterDefinition> table = ParameterDefinitionTable();
    std::vector<ParameterValueSet> all(table.size());
    for (const ParameterScope scope : {ParameterScope::Controller, ParameterScope::Axis, ParameterScope::Task}) {
        ForEachItem(FirstItem(std::as_const(*document_), scope), scope, [&](const XMLElement& item, int64_t number) {
            if (!IsInstanceNumber(number)) {
                return;
            }
            // Indexing the item by name spares a search through its elements for each row of the
            // table. The map is rebuilt for each item, as the same names recur in every axis and
            // task.
            std::unordered_map<std::string_view, const XMLElement*> byName;
            for (const XMLElement* value = item.FirstChildElement(); value != nullptr;
                 value = value->NextSiblingElement()) {
                byName.try_emplace(AttributeText(*value, "n"), value);  // the first of a name counts
            }
            // Row n of the result belongs to row n of the table. Rows of another scope are left to
            // the pass over their own section.
            for (size_t row = 0; row < table.size(); ++row) {
                if (table[row].scope == scope) {
                    const auto value = byName.find(table[row].name);
                    ReadInstance(table[row], value != byName.end() ? value->second : nullptr,
                                 static_cast<uint32_t>(number), all[row]);
                }
            }
        });
    }
    return all;
}

void ParameterFile::SetText(const ParameterDefinition& parameter, uint32_t index, std::string_view text) {
    XMLElement* target = nullptr;
    ForEachItem(FirstItem(*document_, parameter.scope), parameter.scope, [&](XMLElement& item, int64_t number) {
        if (target == nullptr && IsInstanceNumber(number) && number == index) {
            target = &item;
        }
    });
    // Thrown before anything is touched. The wording follows the scope, because only axes and
    // tasks have numbers that mean something to the caller.
    if (target == nullptr) {
        ThrowInvalidArgument(parameter.scope == ParameterScope::Task ? fmt::format("Task {} does not exist.", index)
                             : parameter.scope == ParameterScope::Axis
                                 ? fmt::format("Axis {} does not exist.", index)
                                 : "A non-zero index was specified for a system parameter.");
    }
    for (XMLElement* value = target->FirstChildElement("P"); value != nullptr; value = value->NextSiblingElement("P")) {
        if (AttributeText(*value, "n") == parameter.name) {
            if (XMLNode* old = value->FirstChild(); old != nullptr) {
                value->DeleteChild(old);
            }
            value->InsertEndChild(document_->NewText(std::string(text).c_str()));
            return;
        }
    }
    AppendValue(*target, parameter.name, text);
}

uint32_t ParameterFile::GetAxisMask() const {
    uint32_t mask = 0;
    ForEachItem(FirstItem(std::as_const(*document_), ParameterScope::Axis), ParameterScope::Axis,
                [&](const XMLElement& axis, int64_t) {
                    if (IsExisting(axis)) {
                        // The remainder keeps the shift within 32 bits: axis 33 sets bit 1. Only
                        // an existing axis needs a number; one marked as not existing may lack it.
                        mask |= 1U << (static_cast<uint64_t>(RequiredItemNumber(axis)) % 32);
                    }
                });
    return mask;
}

void ParameterFile::SetAxisMask(uint32_t mask) {
    // Tested first, so that a mask that is too large changes no axis.
    if (mask >= 1U << kMaxAxes) {
        ThrowInvalidArgument("Invalid axisMask");
    }
    ForEachItem(FirstItem(*document_, ParameterScope::Axis), ParameterScope::Axis, [&](XMLElement& axis, int64_t) {
        // With mask 5, axes 0 and 2 become "true" and the others "false". The number is reduced as
        // in GetAxisMask, so the two agree on the bit for an axis.
        const bool exists = (mask >> (static_cast<uint64_t>(RequiredItemNumber(axis)) % 32) & 1) != 0;
        axis.SetAttribute("exists", exists ? "true" : "false");
    });
}

bool ParameterFile::AxisExists(uint32_t axis) const {
    const XMLElement* first = nullptr;
    // A missing section or an empty one is an answer here and not a failure, so the error of
    // FirstItem ends at this point.
    try {
        first = &FirstItem(std::as_const(*document_), ParameterScope::Axis);
    } catch (const ErrorRecord&) {
        return false;
    }
    for (const XMLElement* item = first; item != nullptr; item = item->NextSiblingElement("Axis")) {
        // Tested before the comparison, since ItemNumber would give 0 and the item would answer
        // for axis 0.
        if (item->Attribute("number") == nullptr) {
            return false;
        }
        if (ItemNumber(*item) == axis) {
            return IsExisting(*item);
        }
    }
    return false;
}

std::string ParameterFile::GetData(std::string_view name) const {
    const XMLElement& data = RequiredChild(Root(std::as_const(*document_)), "Data", "\"Data\" element not found");
    const XMLElement* element = data.FirstChildElement(std::string(name).c_str());
    if (element == nullptr) {
        ThrowFormatError("requested element not found");
    }
    return PrintNode(*element, TabPrinter());
}

void ParameterFile::SetData(std::string_view xml) {
    std::string text(xml);
    if (!text.ends_with('\n')) {
        text += '\n';
    }
    XMLDocument parsed(true, tinyxml2::PRESERVE_WHITESPACE);
    // A text can be well formed and still hold no element, for instance only a comment, so both
    // are tested. Either failure leaves the file as it was.
    if (parsed.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS || parsed.FirstChildElement() == nullptr) {
        ThrowInvalidArgument("");
    }
    XMLElement& data = RequiredChild(Root(*document_), "Data", "\"Data\" element not found");
    // A node belongs to the document that made it, and `parsed` ends with this method, so the
    // element is copied into the file's own document. Further elements after the first are
    // ignored.
    XMLNode* clone = parsed.FirstChildElement()->DeepClone(document_.get());
    if (XMLElement* old = data.FirstChildElement(clone->Value()); old != nullptr) {
        data.DeleteChild(old);
    }
    data.InsertEndChild(clone);
}

void ParameterFile::PrepareForSave() {
    // SetData replaces an element of the same name, so repeated saves do not pile up copies of
    // these two.
    SetData(fmt::format("<FileInfo>\n<InterfaceVersion>{}.{}.{}.{}</InterfaceVersion>\n</FileInfo>\n", 5, 2, 1, 5));
    SetData(fmt::format("<{0}>{1}.{2}</{0}>\n", "OldestCompatibleParameterFileVersion", 3, 3));
    XMLElement& parameters = RequiredChild(Root(*document_), "Parameters", "\"Parameters\" element not found");
    XMLElement& controller = RequiredChild(parameters, "Controller", "\"Controller\" element not found");
    XMLElement& axes = RequiredChild(parameters, "Axes", "\"Axes\" element not found");
    XMLElement& tasks = RequiredChild(parameters, "Tasks", "\"Tasks\" element not found");
    // The controller's section is itself the item and has no number, so it is completed directly
    // and not through CompleteSection.
    CompleteItem(controller, ParameterScope::Controller);
    CompleteSection(axes, ParameterScope::Axis);
    CompleteSection(tasks, ParameterScope::Task);
}

}  // namespace Vantorel::Stratova
