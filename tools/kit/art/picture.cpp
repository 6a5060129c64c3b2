/*
 * Loads a picture source and flattens it, with the sources it is drawn over, into one grid of
 * cells. LoadLayer follows the 'over' lines down to a source without one, then resolves on the way
 * back up, so each layer sees finished cells beneath it.
 */
#include "kit/art/picture.h"

#include "kit/common/files.h"
#include "kit/common/kit_error.h"

namespace mkv::kit {

namespace {

// A source drawn over a source drawn over ...: deeper than this is a loop.
constexpr int kMostLayers = 8;

std::optional<pc::TextCell> UnderCell(const ArtSource& source, const Picture& under, int row,
                                      int column) {
    // A source at top row 10 over a picture at top row 1 has its row 0 on row 9 there; columns are
    // not shifted.
    const int underRow = source.topRow + row - under.topRow;
    const bool inside = underRow >= 0 && underRow < under.depth && column < under.width;
    if (!inside || !under.At(underRow, column)) {
        throw KitError({source.origin.file, source.origin.attributesLine + row, column + 1},
                       "'.' takes the cell underneath, but " + under.name + " draws none there");
    }
    return under.At(underRow, column);
}

Picture LoadLayer(const std::filesystem::path& path, int layers) {
    // Counting starts at 0, so nine sources can load and a tenth throws, which ends a loop of
    // 'over' lines.
    if (layers > kMostLayers)
        throw KitError({path.string()}, "the 'over' lines run in a loop");
    const ArtSource source = LoadArtSource(path);
    if (source.over.empty())
        return ResolvePicture(source, nullptr);
    // The 'over' path is relative to the directory of the source that names it, not to the working
    // directory.
    const Picture under = LoadLayer(path.parent_path() / source.over, layers + 1);
    return ResolvePicture(source, &under);
}

}  // namespace

Picture ResolvePicture(const ArtSource& source, const Picture* under) {
    Picture picture{source.name, source.width, source.depth, source.topRow, {}};
    picture.cells.reserve(source.cells.size());
    for (int row = 0; row < source.depth; ++row) {
        for (int column = 0; column < source.width; ++column) {
            const SourceCell& cell = source.At(row, column);
            // Each case adds exactly one cell or throws, which keeps the cells in row order with
            // no gaps.
            switch (cell.source) {
                case CellSource::Drawn:
                    picture.cells.emplace_back(cell.cell);
                    break;
                case CellSource::Kept:
                    picture.cells.emplace_back();
                    break;
                case CellSource::Under:
                    // A missing picture underneath matters only once a '.' cell asks for it.
                    if (under == nullptr)
                        throw KitError({source.origin.file}, "'.' cells need 'over'");
                    picture.cells.push_back(UnderCell(source, *under, row, column));
                    break;
            }
        }
    }
    return picture;
}

ArtSource LoadArtSource(const std::filesystem::path& path) {
    const std::string name = path.string();
    return ParseArtSource(ReadInput(name), InputName(name));
}

Picture LoadPicture(const std::filesystem::path& path) {
    return LoadLayer(path, 0);
}

}  // namespace mkv::kit
