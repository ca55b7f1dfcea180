// Input on its own: the labels that text naming keys is given.
#include <gtest/gtest.h>

#include "platform/input/Input.h"

namespace cw {
namespace {

TEST(InputTest, TextNamesKeysByTheLabelsOfThePlayersLayout) {
    Input in;
    in.SetKeyLabel("w", "Z");
    in.SetKeyLabel("a", "Q");
    struct Case {
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {"{w}  drive  {a} {d}  steer", "Z  drive  Q D  steer"},  // a key with no label reads as its name
        {"{space}  handbrake", "space  handbrake"},
        {"no keys", "no keys"},
        {"{}, {w", "{}, {w"},  // no name, and a brace left open, stay as written
        {"{left shift}", "left shift"},
        {"{a{w}", "{aZ"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(in.LabelKeys(c.text), c.shown) << c.text;

    in.SetKeyLabel("w", "");
    EXPECT_EQ(in.KeyLabel("w"), "W") << "an empty label forgets the layout's";
    EXPECT_EQ(in.KeyLabel("left shift"), "left shift");
}

}  // namespace
}  // namespace cw
