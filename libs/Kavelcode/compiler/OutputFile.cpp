// The output file around the code: its start, and the blocks that close it with the definitions of structures,
// globals and the data that the compiler made itself.

#include <algorithm>

#include "Kavelcode/compiler/Compilation.h"

namespace Vantorel::Kavelcode {
namespace {

constexpr int32_t kVersion = 200003;

}  // namespace

void Compilation::WriteFileStart() {
    writer_.BlankLine();
    writer_.Header(settings_.library);
    writer_.BlankLine();
    writer_.Version(kVersion);
    writer_.BlankLine();
    writer_.Origin('p');
    writer_.BlankLine();
}

void Compilation::WriteFileEnd() {
    writer_.BlankLine();
    // The label has to stand ahead of the end instruction, so that a jump to it runs straight into
    // the end. The reset keeps a later call from placing the same label twice.
    if (programExitLabel_) {
        writer_.CodeLabel(*programExitLabel_);
        programExitLabel_.reset();
    }
    writer_.LineDirective(-1);
    writer_.Op(Opcode::end);
    writer_.BlankLine();
    // This is a reference to the writer's own buffer, so clearing it below empties the writer and
    // its text cannot come out a second time. The added newline keeps the last buffered line from
    // running into what follows.
    std::string& passOne = writer_.PassOneBuffer();
    if (!passOne.empty() && !passOne.ends_with('\n')) {
        passOne += '\n';
    }
    writer_.Line(passOne);
    passOne.clear();
    WriteStructureDefinitions();
    WriteGlobalDefinitions();
    WriteHiddenGlobals();
}

void Compilation::WriteStructureDefinitions() {
    writer_.BlankLine();
    for (const auto& item : symbols_.Items()) {
        if (item->storageClass != StorageClass::StructureTag) {
            continue;
        }
        writer_.Origin('y');
        writer_.BlankLine();
        writer_.DefUser(item->name);
        writer_.StorageClass(static_cast<int32_t>(StorageClass::StructureTag));
        writer_.Type(item->type);
        writer_.Size(item->size);
        writer_.EndDef();
        writer_.BlankLine();
        // The tag's item and its scope share one name, and the scope must exist, since the members
        // are read straight from it.
        const StructureScope* structure = symbols_.Structure(item->name);
        for (const SymbolItem* member : structure->members) {
            WriteSymbolDefinition(*member);
            writer_.BlankLine();
        }
        writer_.DefPlain(".eos");
        writer_.ValNumber(static_cast<int32_t>(item->size));
        writer_.StorageClass(static_cast<int32_t>(StorageClass::EndOfStructure));
        writer_.Tag(item->name);
        writer_.Size(item->size);
        writer_.EndDef();
        writer_.BlankLine();
    }
}

void Compilation::WriteGlobalDefinitions() {
    const bool library = settings_.library;
    writer_.BlankLine();
    for (const auto& item : symbols_.Items()) {
        // Functions are External symbols too, but they have code instead of storage, so they are
        // passed over here.
        if (item->storageClass != StorageClass::External || item->type.IsFunction()) {
            continue;
        }
        if (library) {
            writer_.GlobalBlockBegin(item->name);
        }
        writer_.Origin('y');
        writer_.BlankLine();
        writer_.DefUser(item->name);
        writer_.ValUser(item->name);
        writer_.StorageClass(static_cast<int32_t>(StorageClass::External));
        // The storage size is settled in steps: the words of one value, then the structure's own
        // size, then for an array the size of its first dimension with a count. That dimension's
        // size therefore has to cover the whole array.
        uint32_t words = ValueWords(item->type.Base());
        if (item->type.Base() == BaseType::Structure) {
            if (item->IsTagged() && !item->tag.empty()) {
                writer_.Tag(item->tag);
            }
            writer_.Size(item->size);
            words = item->size;
        }
        bool first = true;
        if (item->IsDimensioned()) {
            for (const Dimension& dimension : item->dims) {
                if (dimension.count != 0) {
                    writer_.Dimension(dimension.count);
                    writer_.Start(dimension.first);
                    writer_.Size(dimension.size);
                    if (first) {
                        words = dimension.size;
                        first = false;
                    }
                }
            }
        }
        writer_.Type(item->type);
        writer_.EndDef();
        // Initial data takes the place of the bare storage request, so a global gets one or the
        // other and its label is not set twice.
        if (const auto data = globalInitialData_.find(item->name); data != globalInitialData_.end()) {
            WriteConstantData(item.get(), data->second, item->name, TypeWord(), false);
        } else {
            writer_.UserStorage(item->name, words);
        }
        if (library) {
            writer_.GlobalBlockEnd();
        }
        writer_.BlankLine();
    }
    if (settings_.writer.listingComments) {
        writer_.Comment("Compiler generated constants...\n");
    }
    // Shared by both loops below. The item may be null, which is the case for texts that belong to
    // no local.
    const auto writePool = [&](const SymbolItem* item, const DataBlocks& blocks, const std::string& label,
                               TypeWord type) {
        if (library) {
            writer_.ConstantBlockBegin(label);
        }
        writer_.Origin('y');
        WriteConstantData(item, blocks, label, type, true);
        if (library) {
            writer_.ConstantBlockEnd();
        }
        writer_.BlankLine();
    };
    // First the data of initialised locals, pooled texts among them, then the texts that only code uses; each in
    // the order in which its label was made.
    std::vector<LocalData> localPools = std::move(localInitialData_);
    for (const auto& [label, words] : pooledStrings_) {
        if (const auto local = pooledLocals_.find(label); local != pooledLocals_.end()) {
            localPools.push_back({.label = label, .item = local->second, .blocks = {words}});
        }
    }
    // The two leading characters of a label are dropped and the rest is compared as a number. A
    // label ending in 9 thus comes before one ending in 10, which a comparison as text would turn
    // round. What follows the prefix must start with digits, or stoul throws.
    std::ranges::sort(localPools, {}, [](const LocalData& data) { return std::stoul(data.label.substr(2)); });
    for (const LocalData& data : localPools) {
        const bool constant = stringConstants_.contains(data.label);
        writePool(data.item, data.blocks, data.label, constant ? TypeWord(BaseType::String) : TypeWord());
    }
    // Texts with a local went out in the loop above, so the test here keeps them from being
    // written twice.
    for (const auto& [label, words] : pooledStrings_) {
        if (!pooledLocals_.contains(label)) {
            writePool(nullptr, DataBlocks{words}, label, BaseType::String);
        }
    }
}

// Unlike the named globals, these get plain storage of the item's size and no initial data, and
// their names go through the writer's compiler forms instead of the user ones.
void Compilation::WriteHiddenGlobals() {
    writer_.BlankLine();
    for (const auto& item : symbols_.HiddenItems()) {
        if (settings_.library) {
            writer_.HiddenGlobalBlockBegin(item->name);
        }
        writer_.Origin('y');
        writer_.BlankLine();
        writer_.DefCompiler(item->name);
        writer_.ValCompiler(item->name);
        writer_.StorageClass(static_cast<int32_t>(StorageClass::HiddenGlobal));
        writer_.Type(item->type);
        writer_.EndDef();
        writer_.CompilerStorage(item->name, item->size);
        if (settings_.library) {
            writer_.GlobalBlockEnd();
        }
        writer_.BlankLine();
    }
}

}  // namespace Vantorel::Kavelcode
