#include "kit/art/bin_form.h"

#include <algorithm>
#include <string_view>

#include "kit/common/kit_error.h"

namespace mkv::kit {

namespace {

constexpr std::string_view kSauceId = "SAUCE00";
constexpr std::size_t kSauceBytes = 128;
constexpr std::size_t kSauceCommentCountAt = 104;
constexpr std::size_t kCommentLineBytes = 64;
constexpr std::size_t kCommentHeaderBytes = 5;  // "COMNT"
constexpr char kEndOfFile = 0x1A;
constexpr std::u32string_view kSymbolPool =
    U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789*+=%&@$!?/|<>^~:;_(){}[]";

std::string_view WithoutSauce(std::string_view bytes) {
    if (bytes.size() < kSauceBytes)
        return bytes;
    const std::string_view record = bytes.substr(bytes.size() - kSauceBytes);
    if (!record.starts_with(kSauceId))
        return bytes;
    bytes.remove_suffix(kSauceBytes);
    const auto comments = static_cast<unsigned char>(record[kSauceCommentCountAt]);
    const std::size_t commentBytes =
        comments == 0 ? 0 : kCommentHeaderBytes + comments * kCommentLineBytes;
    if (commentBytes <= bytes.size())
        bytes.remove_suffix(commentBytes);
    if (!bytes.empty() && bytes.back() == kEndOfFile)
        bytes.remove_suffix(1);
    return bytes;
}

char32_t FreeSymbol(const ArtSource& source) {
    for (const char32_t symbol : kSymbolPool) {
        const bool taken = std::any_of(source.legend.begin(), source.legend.end(),
                                       [&](const LegendColour& c) { return c.symbol == symbol; });
        if (!taken)
            return symbol;
    }
    throw KitError({source.origin.file}, "more colours than legend symbols");
}

void NeedColour(ArtSource& source, std::uint8_t attribute) {
    const bool known = std::any_of(source.legend.begin(), source.legend.end(),
                                   [&](const LegendColour& c) { return c.attribute == attribute; });
    if (!known)
        source.legend.push_back({FreeSymbol(source), attribute});
}

}  // namespace

std::string BinBytes(const Picture& picture) {
    if (picture.width != pc::kScreenColumns) {
        throw KitError({}, picture.name + ": a .BIN picture is 80 columns wide");
    }
    std::string bytes;
    for (const auto& cell : picture.cells) {
        const pc::TextCell shown = cell.value_or(pc::TextCell{' ', 0x07});
        bytes += static_cast<char>(shown.character);
        bytes += static_cast<char>(shown.attribute);
    }
    return bytes;
}

std::vector<pc::TextCell> ReadBinCells(std::string_view bytes, std::string_view fileName) {
    bytes = WithoutSauce(bytes);
    const std::string name(fileName);
    if (bytes.empty() || bytes.size() % kBinRowBytes != 0) {
        throw KitError({name}, "a .BIN file holds whole rows of 160 bytes");
    }
    if (bytes.size() / kBinRowBytes > static_cast<std::size_t>(pc::kScreenRows)) {
        throw KitError({name}, "more than 50 rows");
    }
    std::vector<pc::TextCell> cells;
    for (std::size_t at = 0; at < bytes.size(); at += 2) {
        const auto character = static_cast<std::uint8_t>(bytes[at]);
        const auto attribute = static_cast<std::uint8_t>(bytes[at + 1]);
        if ((attribute & 0x80) != 0) {
            const std::size_t cell = at / 2;
            throw KitError({name},
                           "row " + std::to_string(cell / 80 + 1) + " column " +
                               std::to_string(cell % 80 + 1) +
                               " blinks (or has a bright background); the pictures use neither");
        }
        // Character 0 shows as a blank; the sources write it as one.
        cells.push_back({character == 0 ? std::uint8_t{' '} : character, attribute});
    }
    return cells;
}

void ImportCells(ArtSource& source, const std::vector<pc::TextCell>& cells, const Picture* under) {
    const int depth = static_cast<int>(cells.size()) / pc::kScreenColumns;
    if (!source.cells.empty() && depth != source.depth) {
        throw KitError({source.origin.file}, "the imported picture has " + std::to_string(depth) +
                                                 " rows, the source " +
                                                 std::to_string(source.depth));
    }
    if (source.topRow + depth - 1 > pc::kScreenRows) {
        throw KitError({source.origin.file}, "the picture runs past row 50 of the screen");
    }
    std::vector<SourceCell> kept = std::move(source.cells);
    source.width = pc::kScreenColumns;
    source.depth = depth;
    source.cells.assign(cells.size(), SourceCell{});
    for (std::size_t at = 0; at < cells.size(); ++at) {
        SourceCell& cell = source.cells[at];
        const int row = static_cast<int>(at) / pc::kScreenColumns;
        const int column = static_cast<int>(at) % pc::kScreenColumns;
        const int underRow = source.topRow + row - (under ? under->topRow : 0);
        if (!kept.empty() && kept[at].source == CellSource::Kept) {
            cell.source = CellSource::Kept;
        } else if (under && underRow >= 0 && underRow < under->depth &&
                   under->At(underRow, column) == cells[at]) {
            cell.source = CellSource::Under;
        } else {
            cell.cell = cells[at];
            NeedColour(source, cells[at].attribute);
        }
    }
}

}  // namespace mkv::kit
