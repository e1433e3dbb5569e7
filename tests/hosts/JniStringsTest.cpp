// The text conversions between the game (UTF-8) and Java (UTF-16) on their own, without a JVM, so
// that they run on every target's build: they read bytes of text, whose char is signed on x86-64
// and unsigned on ARM.
#include <gtest/gtest.h>

#include <string>

#include "hosts/jni/JniStrings.h"

namespace {

TEST(JniStrings, MalformedTextBecomesReplacementCharacters) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"plain", u"plain"},
        {"\xC3\xBC", u"\u00FC"},
        {"\xF0\x9F\x92\x85", u"\U0001F485"},
        {"a\xFF" "b", u"a\uFFFDb"},          // not a lead byte
        {"\xC3", u"\uFFFD"},                 // cut short
        {"\xC0\xAF", u"\uFFFD\uFFFD"},       // overlong '/'
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // an encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(JniStrings::utf8ToUtf16(c.utf8), c.utf16);
    }
    // Java text with an unpaired surrogate comes out as U+FFFD, the pair as one character.
    const jchar lone[] = {u'a', 0xD83D, u'b', 0xDC85};
    EXPECT_EQ(JniStrings::utf16ToUtf8(lone, 4), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
    const jchar pair[] = {0xD83D, 0xDC85};
    EXPECT_EQ(JniStrings::utf16ToUtf8(pair, 2), "\xF0\x9F\x92\x85");
}

}  // namespace
