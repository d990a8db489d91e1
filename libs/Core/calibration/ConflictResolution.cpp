#include "Core/calibration/ConflictResolution.h"

#include <algorithm>
#include <set>

namespace Vantorel::Stratova {
namespace {

using T1 = BinaryCalibrationTable1D;
using T2 = BinaryCalibrationTable2D;
using Kind = CalibrationConflictKind;

/// Only axes 0 to 31 can be named: every other axis falls on the bit of its number modulo 32.
class AxisMask {
public:
    explicit AxisMask(uint32_t mask) : mask_(mask) {}
    bool Names(uint32_t axis) const { return (mask_ >> (axis % 32) & 1U) != 0; }
    bool NamesAny(const std::vector<uint32_t>& axes) const {
        return std::ranges::any_of(axes, [&](uint32_t a) { return Names(a); });
    }
    bool Empty() const { return mask_ == 0; }

private:
    uint32_t mask_;
};

template <CalibrationTable Table>
class ConflictReport {
public:
    void Add(const std::vector<uint32_t>& axes, Kind kind) {
        for (const uint32_t axis : axes) {
            records_.push_back({axis, Table::kTableType, kind});
        }
    }
    const std::vector<CalibrationConflict>& Records() const { return records_; }

private:
    std::vector<CalibrationConflict> records_;
};

/// The axes reported for a table that is taken, in order: the master axis first.
std::vector<uint32_t> TakenAxes(const T1& table) {
    if (table.EffectiveMaster() == table.Axis) {
        return {table.Axis};
    }
    return {table.MasterAxis, table.Axis};
}

std::vector<uint32_t> TakenAxes(const T2& table) {
    return table.Axes();
}

std::vector<uint32_t> IncompleteAxes(std::span<const T1* const> group) {
    return TakenAxes(*group.front());
}

std::vector<uint32_t> IncompleteAxes(std::span<const T2* const> group) {
    std::set<uint32_t> sources;
    for (const T2* share : group) {
        sources.insert(share->SourceAxis);
    }
    return {sources.begin(), sources.end()};
}

/// Whole tables from the axes: a 1D one is taken for its axis. Shares of axes outside the mask are passed over.
void TakeWholeTables(BinaryCalibrationFile1D& gathered, BinaryCalibrationFile1D& resolved, ConflictReport<T1>& report,
                     AxisMask mask) {
    for (const auto& table : gathered.Tables()) {
        if (table->StorageFormat == 0 && mask.Names(table->Axis)) {
            resolved.Adopt(*table);
            report.Add({table->Axis}, Kind::AxisTableTaken);
        }
    }
    gathered.RemoveIf([&](const T1& table) { return table.StorageFormat == 0 || !mask.Names(table.SourceAxis); });
}

/// Every 2D table in axis data is a share.
void TakeWholeTables(BinaryCalibrationFile2D& gathered, BinaryCalibrationFile2D&, ConflictReport<T2>&, AxisMask mask) {
    for (const auto& table : gathered.Tables()) {
        if (table->StorageFormat != 1) {
            throw Unsupported();
        }
    }
    gathered.RemoveIf([&](const T2& table) { return !mask.Names(table.SourceAxis); });
}

/// The fields that every share of one table carries alike.
bool SameTable(const CalibrationTableHeader& a, const CalibrationTableHeader& b) {
    return a.TableFormat == b.TableFormat && a.TablePrecision == b.TablePrecision &&
           a.StorageFormat == b.StorageFormat && a.TableId == b.TableId && a.ByteOptions == b.ByteOptions &&
           a.DoubleOptions == b.DoubleOptions && a.StringOptions == b.StringOptions;
}

bool SameTable(const T1& a, const T1& b) {
    return SameTable(static_cast<const CalibrationTableHeader&>(a), b) && a.Axis == b.Axis &&
           a.MasterAxis == b.MasterAxis && a.NumPoints == b.NumPoints;
}

bool SameTable(const T2& a, const T2& b) {
    return SameTable(static_cast<const CalibrationTableHeader&>(a), b) && a.NamedAxes() == b.NamedAxes() &&
           a.NumRows == b.NumRows && a.NumColumns == b.NumColumns;
}

/// Whether the group is shares of one table, each from another axis and for another of its axes.
template <CalibrationTable Table>
bool AreDistinctShares(std::span<const Table* const> group) {
    for (size_t i = 0; i < group.size(); ++i) {
        if (group[i]->StorageFormat != 1 || !SameTable(*group[i], *group[0])) {
            return false;
        }
        for (size_t j = 0; j < i; ++j) {
            if (group[i]->StorageAxis == group[j]->StorageAxis || group[i]->SourceAxis == group[j]->SourceAxis) {
                return false;
            }
        }
    }
    return true;
}

/// The first share of the group that is stored for the axis.
template <CalibrationTable Table>
const Table* ShareFor(std::span<const Table* const> group, uint32_t axis) {
    const auto found = std::ranges::find(group, axis, &Table::StorageAxis);
    return found == group.end() ? nullptr : *found;
}

template <CalibrationTable Table>
Table WholeTableFrom(const Table& share) {
    Table joined = share;
    joined.StorageFormat = 0;
    joined.StorageAxis = kNoAxis;
    joined.SourceAxis = kNoAxis;
    return joined;
}

/// The two shares of a 1D table: the corrected axis's with the corrections, the master axis's with the positions. The
/// table comes out under the axes that the shares were read from.
std::optional<T1> JoinSplitTables(std::span<const T1* const> group) {
    if (group.size() != 2 || !AreDistinctShares(group)) {
        return std::nullopt;
    }
    const T1& first = *group.front();
    const T1* corrections = ShareFor(group, first.Axis);
    const T1* positions = ShareFor(group, first.MasterAxis);
    if (corrections == nullptr || positions == nullptr) {
        return std::nullopt;
    }
    T1 joined = WholeTableFrom(first);
    joined.Axis = corrections->SourceAxis;
    joined.Corrections = corrections->Corrections;
    joined.MasterAxis = positions->SourceAxis;
    joined.Positions = positions->Positions;
    return joined;
}

/// The shares of a 2D table, one for each of its axes: the output axes' carry their corrections.
std::optional<T2> JoinSplitTables(std::span<const T2* const> group) {
    if (group.size() < 2 || group.size() > 5 || !AreDistinctShares(group)) {
        return std::nullopt;
    }
    const T2& first = *group.front();
    T2 joined = WholeTableFrom(first);
    const struct {
        uint32_t T2::*axis;
        std::vector<double> T2::*corrections;
    } parts[] = {
        {&T2::RowAxis, nullptr},
        {&T2::ColumnAxis, nullptr},
        {&T2::OutputAxis1, &T2::Corrections1},
        {&T2::OutputAxis2, &T2::Corrections2},
        {&T2::OutputAxis3, &T2::Corrections3},
    };
    for (const auto& part : parts) {
        if (first.*part.axis == kNoAxis) {
            joined.Corrections3.assign(first.Corrections3.size(), 0.0);
            continue;
        }
        const T2* share = ShareFor(group, first.*part.axis);
        if (share == nullptr) {
            return std::nullopt;
        }
        joined.*part.axis = share->SourceAxis;
        if (part.corrections != nullptr) {
            joined.*part.corrections = share->*part.corrections;
        }
    }
    return joined;
}

/// Joins the shares that are left, grouped by their identifier in the order in which they come.
template <CalibrationFileHandle File>
void JoinGroups(File& gathered, File& resolved, ConflictReport<typename File::Table>& report) {
    using Table = typename File::Table;
    while (!gathered.Tables().empty()) {
        const uint32_t id = gathered.Tables().front()->TableId;
        std::vector<const Table*> group;
        for (const auto& table : gathered.Tables()) {
            if (table->TableId == id) {
                group.push_back(table.get());
            }
        }
        if (std::optional<Table> joined = JoinSplitTables(std::span<const Table* const>(group))) {
            report.Add(TakenAxes(*joined), Kind::AxisTableTaken);
            resolved.Adopt(*std::move(joined));
        } else {
            report.Add(IncompleteAxes(std::span<const Table* const>(group)), Kind::SplitTableIncomplete);
        }
        gathered.RemoveIf([&](const Table& table) { return table.TableId == id; });
    }
}

}  // namespace

template <CalibrationFileHandle File>
void ResolveConflicts(File* file, File** axisFiles, uint32_t numAxisFiles, uint32_t axisMask,
                      CalibrationConflict* conflicts, uint32_t* numConflicts, File** resolved) {
    using Table = typename File::Table;
    if (resolved != nullptr) {
        *resolved = nullptr;
    }
    RequireNonNull(axisFiles, numConflicts);
    const AxisMask mask(axisMask);
    auto result = std::make_unique<File>();
    ConflictReport<Table> report;
    if (file != nullptr) {
        for (const auto& table : file->Tables()) {
            const std::vector<uint32_t> axes = table->Axes();
            if (mask.NamesAny(axes)) {
                report.Add(axes, Kind::FileTableDropped);
            } else {
                result->Adopt(*table);
            }
        }
    }
    if (!mask.Empty()) {
        File gathered;
        for (File* const axisFile : std::span(axisFiles, numAxisFiles)) {
            RequireNonNull(axisFile);
            for (const auto& table : axisFile->Tables()) {
                gathered.Adopt(*table);
            }
        }
        TakeWholeTables(gathered, *result, report, mask);
        JoinGroups(gathered, *result, report);
    }
    DeliverOutput(std::span<const CalibrationConflict>(report.Records()), conflicts, numConflicts);
    if (resolved != nullptr) {
        HandOut(std::move(result), resolved);
    }
}

template void ResolveConflicts(BinaryCalibrationFile1D*, BinaryCalibrationFile1D**, uint32_t, uint32_t,
                               CalibrationConflict*, uint32_t*, BinaryCalibrationFile1D**);
template void ResolveConflicts(BinaryCalibrationFile2D*, BinaryCalibrationFile2D**, uint32_t, uint32_t,
                               CalibrationConflict*, uint32_t*, BinaryCalibrationFile2D**);

}  // namespace Vantorel::Stratova
