/*
 * Parses the built-in frame source anew on every call, with nothing underneath.
 */
#include "kit/art/menu_frame_source.h"

namespace mkv::kit {

Picture MenuFramePicture() {
    return ResolvePicture(ParseArtSource(kMenuFrameSource, "menu_frame.art"), nullptr);
}

}  // namespace mkv::kit
