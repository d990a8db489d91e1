/*
 * Turns collected scope samples into the text lines of a dump file. A selection holds one bit mask
 * of axes per item, and kScopeItems tells which requests an item is made of. NeededScopeRequests
 * uses that to list what must be collected; once the results are in, WriteScopeDumpFile writes a
 * header and one row per sample through a callback. ScopeSamples hides gaps in the collected data,
 * and ItemValue and ItemWord work out the single numbers.
 */
#include "Core/console/ScopeDumpFile.h"

#include <bit>
#include <string>

#include "Core/console/ConsoleCommand.h"

namespace Vantorel::Stratova {
namespace {

using enum ScopeItem;

/// One column's worth of a scope item: how it is named, and which requests it is made of.
struct ScopeItemColumn {
    std::string_view word;  ///< of the dump setup
    // Followed in the header by the axis, as in "PosCmd#2".
    std::string_view column;
    ScopeItem request;
    // Set for the error items, which are the difference of two requests and need both.
    std::optional<ScopeItem> secondRequest = std::nullopt;
    bool integer = false;  ///< written as a signed decimal, else with ten decimals
};

// The position of a row is the item's number. It indexes the selection, appears in the file's
// header and matches the case labels of ItemValue and ItemWord, so a moved row changes all of
// them: CURRENTERROR is row 12 and is computed by case 12.
constexpr ScopeItemColumn kScopeItems[kScopeItemCount] = {
    {"POSITIONCOMMAND", "PosCmd", PositionCommand},
    {"VELOCITYCOMMAND", "VelCmd", PositionCommand},
    {"ACCELERATIONCOMMAND", "AccCmd", PositionCommand},
    {"POSITIONFEEDBACK", "PosFbk", PositionFeedback},
    {"VELOCITYFEEDBACK", "VelFbk", PositionFeedback},
    {"POSITIONERROR", "PosErr", PositionCommand, PositionFeedback},
    {"VELOCITYERROR", "VelErr", PositionCommand, PositionFeedback},
    {"EXTERNALFEEDBACK", "ExtFbk", ExternalFeedback},
    {"AXISFAULT", "AxFlt", FaultStatus, std::nullopt, true},
    {"AXISSTATUS", "AxStat", DriveStatus, std::nullopt, true},
    {"CURRENTCOMMAND", "CurCmd", CurrentCommand},
    {"CURRENTFEEDBACK", "CurFbk", CurrentFeedback},
    {"CURRENTERROR", "CurErr", CurrentCommand, CurrentFeedback},
    {"ANALOGINPUTZERO", "AnalIn0", AnalogInputs},
    {"ANALOGINPUTONE", "AnalIn1", AnalogInputs},
    {"ANALOGOUTPUTZERO", "AnalOut0", AnalogOutputs},
    {"ANALOGOUTPUTONE", "AnalOut1", AnalogOutputs},
    {"DIGITALINPUTZERO", "DigIn0", DigitalInputs, std::nullopt, true},
    {"DIGITALINPUTONE", "DigIn1", DigitalInputs, std::nullopt, true},
    {"DIGITALOUTPUTZERO", "DigOut0", DigitalOutputs, std::nullopt, true},
    {"DIGITALOUTPUTONE", "DigOut1", DigitalOutputs, std::nullopt, true},
    {"OPTIONALDATAONE", "OptData1", OptionalData1},
    {"OPTIONALDATATWO", "OptData2", OptionalData2},
    {"PROGRAMCOUNTER", "ProgCtr", ProgramLine, std::nullopt, true},
};

// Sets the order in which NeededScopeRequests lists requests. A request that is absent here would
// never be listed, even if an item used it.
constexpr ScopeItem kRequestOrder[] = {
    PositionCommand, PositionFeedback, CurrentCommand, CurrentFeedback, ExternalFeedback, FaultStatus,   DriveStatus,
    AnalogInputs,    AnalogOutputs,    DigitalInputs,  DigitalOutputs,  OptionalData1,    OptionalData2, ProgramLine};

/// The samples of the requests, by block and sample; a sample that did not come back reads as zero.
class ScopeSamples {
public:
    // Keeps a reference, so the requests must outlive this object.
    explicit ScopeSamples(const ScopeRequests& requests) : requests_(requests) {}

    // False for a request with no data and for samples outside 0 to samples - 1, negative ones
    // included.
    bool Has(ScopeItem item, int64_t n) const {
        const auto& data = requests_[static_cast<size_t>(item)];
        return data && n >= 0 && n < data->samples;
    }
    uint32_t Word(ScopeItem item, size_t block, int64_t n, size_t half = 0) const {
        if (!Has(item, n)) {
            return 0;
        }
        const auto& data = requests_[static_cast<size_t>(item)];
        const size_t width = RowOf(item).wordsPerSample;
        // Samples of one block lie together, block after block. With 100 samples of two words,
        // block 2, sample 5, half 1 is at (2 * 100 + 5) * 2 + 1 = 411.
        const size_t index = (block * data->samples + static_cast<size_t>(n)) * width + half;
        // Guards against a word array shorter than its sample count implies.
        return index < data->words.size() ? data->words[index] : 0;
    }
    double Double(ScopeItem item, size_t block, int64_t n) const {
        // The low word comes first in the data, so half 1 supplies the upper 32 bits.
        return std::bit_cast<double>(uint64_t{Word(item, block, n, 1)} << 32 | Word(item, block, n, 0));
    }
    float Float(ScopeItem item, size_t block, int64_t n, size_t half = 0) const {
        return std::bit_cast<float>(Word(item, block, n, half));
    }
    /// A position, with the values before the first sample from the request's header.
    double Position(ScopeItem item, size_t block, int64_t n) const {
        if (n >= 0) {
            return Double(item, block, n);
        }
        const auto& data = requests_[static_cast<size_t>(item)];
        if (!data) {
            return 0;
        }
        // The feedback request's first header value is the sample before the first; the command request's second
        // and third are the two before it.
        const uint64_t bits = item == PositionFeedback ? data->first[block]
                              : n == -1                ? data->second[block]
                                                       : data->third[block];
        // The header values are the raw bits of a double, so they are reinterpreted, not
        // converted.
        return std::bit_cast<double>(bits);
    }

private:
    const ScopeRequests& requests_;
};

// Scales a difference between neighbouring samples. A negative rate multiplies and a positive one
// divides: -4 gives 4.0 and 4 gives 0.25. Zero gives 1.0, which also avoids a division by zero.
double RateFactor(int32_t rate) {
    if (rate == 0) {
        return 1.0;
    }
    return rate < 0 ? -static_cast<double>(rate) : 1.0 / rate;
}

/// Whether sample n came back from every request that the item is made of. A row without it is zero throughout, for a
/// value worked out from that sample and the ones before it would otherwise show the last of them.
bool HasSample(const ScopeSamples& s, size_t item, int64_t n) {
    // Only sample n itself is checked; for the first rows the earlier positions come from the
    // request's header.
    const ScopeItemColumn& column = kScopeItems[item];
    return s.Has(column.request, n) && (!column.secondRequest || s.Has(*column.secondRequest, n));
}

/// The value of one item for one axis and sample.
double ItemValue(const ScopeSamples& s, size_t item, size_t axis, int64_t n, double f) {
    const auto c = [&](int64_t k) { return s.Position(PositionCommand, axis, k); };
    const auto b = [&](int64_t k) { return s.Position(PositionFeedback, axis, k); };
    switch (item) {
    case 0:
        return c(n);
    case 1:
        return (c(n) - c(n - 1)) * f;
    case 2:
        // The change between two successive differences, scaled twice. Positions 1, 3 and 6 with a
        // factor of 10 give (3 - 2) * 10 * 10 = 100. Row 0 needs samples -1 and -2, which is why
        // Position reaches back that far.
        return ((c(n) - c(n - 1)) - (c(n - 1) - c(n - 2))) * f * f;
    case 3:
        return b(n);
    case 4:
        return (b(n) - b(n - 1)) * f;
    case 5:
        return c(n) - b(n);
    case 6:
        return (c(n) - c(n - 1)) - (b(n) - b(n - 1));
    case 7:
        return s.Double(ExternalFeedback, axis, n);
    case 10:
        return s.Float(CurrentCommand, axis, n);
    case 11:
        return s.Float(CurrentFeedback, axis, n);
    case 12:
        return s.Float(CurrentCommand, axis, n) - s.Float(CurrentFeedback, axis, n);
    case 13:
    case 14:
        // Both inputs share one sample: item 13 reads its first word and item 14 its second.
        return s.Float(AnalogInputs, axis, n, item - 13);
    case 15:
    case 16:
        return s.Float(AnalogOutputs, axis, n, item - 15);
    case 21:
        return s.Double(OptionalData1, axis, n);
    // Reached by item 22, as the integer items go to ItemWord instead.
    default:
        return s.Double(OptionalData2, axis, n);
    }
}

/// The value of an item that is written as an integer.
int32_t ItemWord(const ScopeSamples& s, size_t item, size_t axis, int64_t n) {
    switch (item) {
    case 8:
        return static_cast<int32_t>(s.Word(FaultStatus, axis, n));
    case 9:
        return static_cast<int32_t>(s.Word(DriveStatus, axis, n));
    case 17:
        // Two ports are packed in one word, the first in the low half. 0x00050003 gives 3 here and
        // 5 for item 18.
        return static_cast<int32_t>(s.Word(DigitalInputs, axis, n) & 0xFFFF);
    case 18:
        return static_cast<int32_t>(s.Word(DigitalInputs, axis, n) >> 16);
    case 19:
        return static_cast<int32_t>(s.Word(DigitalOutputs, axis, n) & 0xFFFF);
    case 20:
        return static_cast<int32_t>(s.Word(DigitalOutputs, axis, n) >> 16);
    default:
        // The controller's own program counter comes in the block of the chain's first device.
        return static_cast<int32_t>(s.Word(ProgramLine, kFirstDeviceBlock, n));
    }
}

struct ScopePair {
    size_t item;
    size_t axis;
};

// Lists the chosen columns by item and then by axis. The header lines and the rows all walk this
// list, which keeps them aligned.
std::vector<ScopePair> SelectedPairs(const ScopeDumpSelection& selection) {
    std::vector<ScopePair> pairs;
    for (size_t item = 0; item < kScopeItemCount; ++item) {
        for (size_t axis = 0; axis < kMaxAxes; ++axis) {
            // Bit number axis of the item's mask selects that axis, so a mask of 5 selects axes 0
            // and 2.
            if ((selection[item] >> axis & 1) != 0) {
                pairs.push_back({item, axis});
            }
        }
    }
    return pairs;
}

}  // namespace

std::vector<ScopeItem> NeededScopeRequests(const ScopeDumpSelection& selection) {
    std::vector<ScopeItem> needed;
    for (const ScopeItem request : kRequestOrder) {
        for (size_t item = 0; item < kScopeItemCount; ++item) {
            const ScopeItemColumn& column = kScopeItems[item];
            // Tests the low ten bits of the mask. Choosing POSITIONERROR alone yields
            // PositionCommand and then PositionFeedback.
            if ((selection[item] & 0x3FF) != 0 && (column.request == request || column.secondRequest == request)) {
                needed.push_back(request);
                // One match is enough; without the break a request shared by several items would
                // be listed repeatedly.
                break;
            }
        }
    }
    return needed;
}

// The comparison is exact, so the word must be in upper case. The result is the item's number, or
// empty for an unknown word.
std::optional<size_t> ScopeItemOfWord(std::string_view word) {
    const auto* column = std::ranges::find(kScopeItems, word, &ScopeItemColumn::word);
    return column != std::end(kScopeItems) ? std::optional<size_t>(column - std::begin(kScopeItems)) : std::nullopt;
}

void WriteScopeDumpFile(const ScopeDumpSelection& selection, const ScopeRequests& requests, int32_t points,
                        int32_t rate, const std::function<void(std::string_view line)>& write) {
    const std::vector<ScopePair> pairs = SelectedPairs(selection);
    // The three lists begin with one fixed entry each, to match the sample number at the start of
    // a row. Item 0 on axes 0 and 2 makes the names line "; SampleIndex PosCmd#0 PosCmd#2".
    std::string items = "; Item#: 161";
    std::string axes = "; Index: 0";
    std::string names = "; SampleIndex";
    for (const auto& [item, axis] : pairs) {
        items += Sprintf(" %d", item);
        axes += Sprintf(" %d", axis);
        names += Sprintf(" %s#%d", kScopeItems[item].column, axis);
    }
    write(Sprintf("; Samples %d, Items %d, SampleRate %d\r\n", points, pairs.size(), rate));
    write(items + "\r\n");
    write(axes + "\r\n");
    write(names + "\r\n");
    const ScopeSamples samples(requests);
    const double f = RateFactor(rate);
    std::string row;
    // The row count follows the points asked for, not the samples received, so missing samples
    // become rows of zeros. With zero points just the header and the closing lines are written.
    for (int32_t n = 0; n < points; ++n) {
        row = Sprintf("%d", n);
        for (const auto& [item, axis] : pairs) {
            const bool sampled = HasSample(samples, item, n);
            // The table's integer flag chooses the format and the function together, so a flag
            // must agree with the function that has the item's case.
            row += kScopeItems[item].integer ? Sprintf(" %d", sampled ? ItemWord(samples, item, axis, n) : 0)
                                             : Sprintf(" %.10f", sampled ? ItemValue(samples, item, axis, n, f) : 0.0);
        }
        write(row + "\r\n");
    }
    // The closing lines go out in a single call, so the callback must accept text with several
    // line ends in it.
    write("; POINTS COLLECTED\r\n;\r\n; [File]\r\n; Version=3\r\n");
}

}  // namespace Vantorel::Stratova
