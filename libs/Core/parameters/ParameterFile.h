#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Common/ParameterTable.h"
#include "Core/state/Limits.h"

namespace tinyxml2 {
class XMLDocument;
}

namespace Vantorel::Stratova {

/// The value texts of one parameter in a parameter file: one for the controller, or one for each of ten axes or tasks.
struct ParameterValueSet {
    /// Bit n is set when the file or the defaults hold a value for instance n.
    uint32_t foundMask = 0;
    /// A string is cut to kParameterStringRead characters; a number is whole, without white space around it.
    std::array<std::string, kMaxAxes> texts;
};

/// Controllers keep a string parameter in 32 bytes, of which 31 can be read back.
inline constexpr size_t kParameterStringRead = 31;

/// A parameter file in memory: the values of a controller, its ten axes and its six tasks, and a free Data area for
/// the applications that keep the file. Of all the library, only this type sees XML. It neither reads nor writes files:
/// it parses from a text and prints to one. Values that a file lacks are read as the defaults of a new file.
///
/// Every failure is a thrown ErrorRecord, mostly InvalidParameterFile with the reason.
class ParameterFile {
public:
    /// A file with every transferred parameter at its default value, or empty where that is not known.
    static std::unique_ptr<ParameterFile> NewDefault();

    /// `text` may begin with a UTF-8 byte-order mark. Text that is not XML gives FileOpenFailed with `source`.
    static std::unique_ptr<ParameterFile> Parse(std::string_view text, std::string_view source);

    ParameterFile(const ParameterFile&) = delete;
    ParameterFile& operator=(const ParameterFile&) = delete;
    ~ParameterFile();

    /// The whole document as XML, as it would be saved.
    std::string Print() const;

    /// The texts of a parameter in every instance that the file's section for it holds, ignoring whether an axis
    /// exists. Items numbered outside 0 to 9 are skipped.
    ParameterValueSet GetTexts(const ParameterDefinition& parameter) const;

    /// The texts of every parameter, by row of the parameter table, from one pass over the file.
    std::vector<ParameterValueSet> GetAllTexts() const;

    /// Sets the text of one instance, adding the parameter's element at the end of its item when it is missing. An
    /// instance without an item gives InvalidArgument and changes nothing.
    void SetText(const ParameterDefinition& parameter, uint32_t index, std::string_view text);

    /// Bit n for every axis n that exists (taken modulo 32).
    uint32_t GetAxisMask() const;
    /// Marks the axes of the mask as existing and all others as not. The mask must be below 1024.
    void SetAxisMask(uint32_t mask);
    /// False also where the file has no axes at all.
    bool AxisExists(uint32_t axis) const;

    /// The named element of the Data area, indented by tabs, as XML text.
    std::string GetData(std::string_view name) const;
    /// Puts the first element of `xml` at the end of the Data area, in place of one with the same name.
    void SetData(std::string_view xml);

    /// What a save puts into a file first: its interface version in the Data area, and every transferred parameter
    /// that an item present lacks, at its default value. Values present stay as they are, and no item is added.
    void PrepareForSave();

private:
    explicit ParameterFile(std::unique_ptr<tinyxml2::XMLDocument> document);

    std::unique_ptr<tinyxml2::XMLDocument> document_;
};

/// The instances of a parameter that travel between a file and a controller, bit n for instance n: the axes of the
/// mask, every task, or the one controller.
uint32_t TransferredInstances(ParameterScope scope, uint32_t axisMask);

/// The text that a new file holds for a parameter's instance; none for a parameter that is not transferred.
std::optional<std::string> DefaultValueText(const ParameterDefinition& parameter, uint32_t instance);

}  // namespace Vantorel::Stratova
