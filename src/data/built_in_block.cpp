#include <array>

#include "data/built_in_data.h"

namespace mkv::data {

namespace {

// Every item is quoted, so that labels and insults keep their leading and trailing spaces. The
// first line of insult 10 was stored without its closing quote: the item then runs to the end
// of its line, which gives the same text.
constexpr std::array<StoredLine, 51> kBlock = {{
    {1, R"("Feature Stories","    Reviews    ","     People    ","Info / Actions ")"},
    {2, R"("   Next Page   "," Previous Page ","               ","Return to Main ")"},
    // Insult 1
    {3, R"("Congratulations! You have found the one spot on this screen that ")"},
    {4, R"("does absolutely nothing. Your prize is this message. Enjoy it.")"},
    {5, R"(" ")"},
    // Insult 2
    {6, R"("Let me guess - it's the mouse's fault that you can't figure out ")"},
    {7, R"("where the buttons are. Poor little mouse. It tries so hard.")"},
    {8, R"(" ")"},
    // Insult 3
    {9, R"("That was not a button. It has never been a button. When the sun ")"},
    {10, R"("burns out, that spot will still not be a button. Try the grey ones.")"},
    {11, R"(" ")"},
    // Insult 4
    {12, R"("Geez oh CRIMINEY; can't you figure out where to click the mouse ")"},
    {13, R"("yet? The buttons are the things that look like buttons. Try one.")"},
    {14, R"(" ")"},
    // Insult 5
    {15, R"("You click like someone who reads the manual after the smoke clears.")"},
    {16, R"("The buttons are along the bottom. The smoke, hopefully, is not.")"},
    {17, R"(" ")"},
    // Insult 6
    {18, R"("Were you aiming at something, or just giving the mouse a workout? ")"},
    {19, R"("Either way, that empty patch of screen thanks you for the visit.")"},
    {20, R"(" ")"},
    // Insult 7
    {21, R"(" ")"},
    {22, R"("Click there again. I dare you. Nothing will happen, only harder.")"},
    {23, R"(" ")"},
    // Insult 8
    {24, R"("Breaking news from the valley: a reader has clicked on empty screen.")"},
    {25, R"("Witnesses report that nothing happened. Experts are baffled that ")"},
    {26, R"("anyone expected anything else. More news as it fails to develop.")"},
    // Insult 9
    {27, R"("Here is a good one - You just teleported from the Paleolithic Era")"},
    {28, R"("and discovered the mouse. Splendid. Now discover where to point it.")"},
    {29, R"(" ")"},
    // Insult 10
    {30, R"("Somewhere an artist drew real buttons for you, and you clicked )"},
    {31, R"("right beside them. The artist is now weeping into a box of crayons.")"},
    {32, R"(" ")"},
    // Insult 11
    {33, R"("Roses are red, the buttons are grey, they sit where you see them ")"},
    {34, R"("and wait night and day. But you clicked the void, and the void, ")"},
    {35, R"("being void, had nothing to say.")"},
    // Insult 12
    {36, R"("If clicking on nothing were a sport, you would be on the podium by ")"},
    {37, R"("now, humbly waving your trophy at an empty part of the screen.")"},
    {38, R"(" ")"},
    // Insult 13
    {39, R"("This is your mouse. This is your mouse on empty screen space. ")"},
    {40, R"("Any questions? No? Then point it at a button, one of the boxes ")"},
    {41, R"("with words in them, and press. It really is that simple.")"},
    // Insult 14
    {42, R"(" ")"},
    {43, R"("Somewhere on this screen a hot-spot is waiting for you. Not here.")"},
    {44, R"(" ")"},
    // Insult 15
    {45, R"(" ")"},
    {46, R"("Keep clicking there. Who knows, one day you might strike oil.")"},
    {47, R"(" ")"},
    // Insult 16
    {48, R"("You have clicked on nothing so often now that nothing has asked ")"},
    {49, R"("for a restraining order. Please respect its personal space.")"},
    {50, R"(" ")"},
    {kEndTag, "\x01"},
}};

}  // namespace

// The span refers to the constant table itself, which lives as long as the program, so callers may
// keep it and nothing has to be released. It covers all 51 rows, the closing one included. The
// quotes inside the raw strings are part of the text, so whoever reads a row has to take them off.
// A row added or removed needs the array size changed with it: too small a size does not compile,
// and too large a one leaves empty rows after the closing row.
std::span<const StoredLine> BuiltInBlock() {
    return kBlock;
}

}  // namespace mkv::data
