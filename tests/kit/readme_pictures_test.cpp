// The README's pictures in docs/screens are what snap makes of the sample issue now.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "kit_run.h"
#include "support/png_reader.h"
#include "support/same_image.h"
#include "support/temp_dir.h"

namespace {

const std::filesystem::path kScreens = std::filesystem::path(MKV_SOURCE_DIR) / "docs/screens";

TEST(ReadmePictures, AreWhatSnapMakesNow) {
    std::ifstream list(kScreens / "screens.txt");
    mkv::testing::TempDir dir;
    int pictures = 0;
    for (std::string line; std::getline(list, line);) {
        if (line.empty() || line.starts_with("#"))
            continue;
        const std::string file = line.substr(0, line.find(' '));
        // The rest keeps its leading space, so it can be appended straight after now.png in the
        // command; a line with a name alone leaves it empty.
        const std::string arguments = line.substr(file.size());
        SCOPED_TRACE(file);
        ++pictures;
        ASSERT_EQ(mkv::testing::RunKit("snap " MKV_ISSUE_DIR " now.png" + arguments), 0)
            << mkv::testing::KitErrors();
        // The name now.png is used again for each picture, so it has to be read before the next
        // run of snap writes over it.
        const auto now = mkv::testing::ReadPng("now.png");
        if (!now)
            FAIL() << "snap wrote no PNG";
        EXPECT_TRUE(mkv::testing::SameImage(mkv::testing::ReadPng(kScreens / file), *now))
            << "docs/screens/" << file << " is not what snap makes now: "
            << "cmake --build --preset release --target readme_pictures makes it anew";
    }
    // The count guards the loop itself: a list that cannot be opened would run no round, and
    // nothing would have been compared.
    EXPECT_EQ(pictures, 4);
}

}  // namespace
