/*
 * Runs LoadMagazineData on a catalogue and a map written to a temporary folder, then reads the
 * result off the scripted host's screen and out of program.magazine. The fixture prepares the
 * screen and the labels, Load turns a Failure into a number, and Status and Blank read the rows
 * back. The tests follow the order of loading: structure, banner, map and insults report on rows
 * 30 to 33, and a failure leaves the later rows blank.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/program.h"
#include "app/start_up.h"
#include "host/scripted/scripted_host.h"
#include "pc/text_cell.h"
#include "support/temp_dir.h"

namespace mkv::app {
namespace {

using host::RowText;

constexpr std::string_view kBullet = "\u25A0 ";  // byte 254 as the screen shows it

std::string Catalogue(const std::string& banner) {
    return "MURKVALE catalogue\r\n" + banner + "\r\n1\r\nA\r\nA.ART\r\nsum\r\nd1\r\nd2\r\nd3\r\n" +
           "0\r\n0\r\n0\r\n";
}

std::string Map(int rows) {
    std::string bytes;
    for (int row = 0; row < rows; ++row) bytes += std::string(79, '\xFA') + "\r\n";
    return bytes;
}

class LoadMagazineDataTest : public ::testing::Test {
  protected:
    LoadMagazineDataTest() : machine(host), program(machine) {
        program.screen.SetTextMode();
        program.screen.ClearScreen();
        data::ReadLabels(program.magazine.builtInData, program.magazine.labels);
    }

    // The failure code, or 0 when everything loaded.
    int Load() {
        try {
            LoadMagazineData(program);
        } catch (const Failure& failure) {
            return static_cast<int>(failure.Code());
        }
        return 0;
    }
    // Columns count from 1 and RowText includes the last one, so a width of 40 reads columns 20 to
    // 59.
    std::string Status(int row, int width = 40) {
        return RowText(machine.Video().Shown(), row, 20, 19 + width);
    }
    bool Blank(int row) { return Status(row) == std::string(40, ' '); }

    mkv::testing::TempDir dir;
    // Members are built in this order, and it matters: machine takes host, and program takes
    // machine.
    host::ScriptedHost host;
    pc::Machine machine;
    Program program;
};

TEST_F(LoadMagazineDataTest, FourStatusLinesInDarkGreyOnLightGrey) {
    dir.Write("MURKVALE.STR", Catalogue("Issue 13"));
    dir.Write("MURKVALE.MAP", Map(50));
    ASSERT_EQ(Load(), 0);
    const std::string want[] = {"Structure file successfully parsed", "Issue 13",
                                "Screen mapping loaded", "16 Insults read"};
    for (int row = 30; row <= 33; ++row) {
        const std::string line = std::string(kBullet) + want[row - 30];
        SCOPED_TRACE(row);
        // The padding is worked out in screen cells: the bullet and its space are 2 cells but 4
        // bytes in UTF-8, so line.size() would give the wrong count. "Issue 13" takes 8 + 2 cells
        // and leaves 30 blanks.
        EXPECT_EQ(Status(row, 40), line + std::string(40 - (want[row - 30].size() + 2), ' '));
        for (int column = 20; column < 20 + static_cast<int>(want[row - 30].size()) + 2; ++column) {
            EXPECT_EQ(pc::CellAt(machine.Video().Shown(), row, column).attribute, 0x78);
        }
    }
    EXPECT_TRUE(Blank(29));
    EXPECT_TRUE(Blank(34));
    EXPECT_EQ(machine.Video().Print().attribute, 0x78);
    EXPECT_EQ(machine.Files().OpenCount(), 0U);
    EXPECT_EQ(program.magazine.catalogue.Entry(1, 1).target, "A.ART");
    EXPECT_EQ(data::HotSpotAt(program.magazine.screenMap, 50, 78), 0);
    EXPECT_EQ(program.magazine.screenMap.rows[49].size(), 79U);
    EXPECT_EQ(program.magazine.insults.Line(2, 1).substr(0, 12), "Let me guess");
}

TEST_F(LoadMagazineDataTest, ABannerOfUpTo59RunsOverTheBoxBorder) {
    const std::string banner(59, 'b');
    dir.Write("MURKVALE.STR", Catalogue(banner));
    dir.Write("MURKVALE.MAP", Map(50));
    ASSERT_EQ(Load(), 0);
    // The bullet's 2 cells and 59 letters fill columns 20 to 80, the end of the row; one letter
    // more no longer fits.
    EXPECT_EQ(Status(31, 61), std::string(kBullet) + banner);
}

TEST_F(LoadMagazineDataTest, ALongerBannerStartsOnTheNextRow) {
    dir.Write("MURKVALE.STR", Catalogue(std::string(60, 'c')));
    dir.Write("MURKVALE.MAP", Map(50));
    ASSERT_EQ(Load(), 0);
    EXPECT_TRUE(Blank(31));
    // Row 32 from column 20 is the map's line, printed over the banner's start.
    EXPECT_EQ(RowText(machine.Video().Shown(), 32, 1, 20),
              std::string(kBullet) + std::string(17, 'c') + "\u25A0");
    // The banner fills columns 3 to 62 and the map's line, 23 cells long, covers 20 to 42. That
    // leaves 17 letters in front of it and 20 behind it.
    EXPECT_EQ(RowText(machine.Video().Shown(), 32, 43, 63), std::string(20, 'c') + " ");
}

TEST_F(LoadMagazineDataTest, FailuresStopBeforeTheirStatusLines) {
    struct Case {
        std::string name;
        std::string catalogue;  // empty: no such file
        std::string map;
        int code;
        int linesShown;
    };
    // The cut at 40 bytes ends the catalogue inside the entry's target, after "A.AR". Both map
    // failures come when structure and banner have already been reported, hence two lines.
    const Case cases[] = {
        {"no catalogue", "", Map(50), 53, 0},
        {"no map", Catalogue("Issue 13"), "", 53, 2},
        {"catalogue short", Catalogue("Issue 13").substr(0, 40), Map(50), 62, 0},
        {"map short", Catalogue("Issue 13"), Map(49), 62, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mkv::testing::TempDir caseDir;
        if (!c.catalogue.empty())
            caseDir.Write("MURKVALE.STR", c.catalogue);
        if (!c.map.empty())
            caseDir.Write("MURKVALE.MAP", c.map);
        // The cases share one program and one screen, so the lines of the case before have to go
        // first.
        program.screen.ClearScreen();
        EXPECT_EQ(Load(), c.code);
        for (int row = 30; row <= 33; ++row) {
            EXPECT_EQ(Blank(row), row - 30 >= c.linesShown) << "row " << row;
        }
        EXPECT_EQ(machine.Files().OpenCount(), 0U);
    }
}

}  // namespace
}  // namespace mkv::app
