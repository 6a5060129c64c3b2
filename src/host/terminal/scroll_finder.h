#pragma once
// Where the new picture is the shown one moved up or down: the bands of rows, and of columns
// where the terminal has left and right margins, that the terminal may scroll by itself
// before the rest is sent. Pure: two pictures in, the candidates out; the presenter sends each
// and keeps the cheapest, so a poor candidate costs bytes, never a wrong screen.

#include <vector>

#include "host/terminal/screen_writer.h"

namespace mkv::host {

struct ScrollCandidate {
    Band band;
    int shift = 0;  // rows up; down when negative
    bool operator==(const ScrollCandidate&) const = default;
};

struct ScrollSearch {
    int changedCells = 0;  // the cells that differ between the pictures
    std::vector<ScrollCandidate> scrolls;
};

// Whether two thirds of the band's rows, or more, show the shown rows `shift` away within
// its columns: the band moved again as it moved before.
bool BandMoved(PictureView shown, PictureView want, const Band& band, int shift);

// The best bands for the one or two shifts that bring the most changed cells into place.
// With `margins`, each shift gives a band of its columns too, besides one of whole rows.
ScrollSearch FindScrolls(PictureView shown, PictureView want, bool margins);

}  // namespace mkv::host
