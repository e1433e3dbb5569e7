/*
 * Converts text both ways between Java's UTF-16 and the game's UTF-8, one code point at a time.
 * toUtf8 borrows the Java characters, runs utf16ToUtf8 over them and gives them back; toJava runs
 * utf8ToUtf16 and builds a new Java string from the result. Malformed text does not stop a
 * conversion: the bad piece turns into U+FFFD and decoding goes on behind it.
 */
#include "hosts/jni/JniStrings.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Writes 1 to 4 bytes depending on the size of c; the lead byte takes the top bits and each later
// byte six more, so U+20AC becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void appendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        // U+1F600 leaves 0xF600 here: its top ten bits, 0x3D, give 0xD83D and its low ten, 0x200,
        // give 0xDE00.
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (c >> 10));
        out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
}

bool isHigh(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLow(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// One code point from UTF-8 at text[i]; advances i. Overlong forms, encoded surrogates and values
// past U+10FFFF are malformed: one byte is consumed and U+FFFD returned.
char32_t decodeUtf8(const std::string& text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int extra = 0;
    char32_t c = 0;
    // The smallest value that needs this many bytes, used to reject overlong forms: C0 80 decodes
    // to 0, which is below 0x80.
    char32_t min = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, c = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, c = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, c = lead & 0x07, min = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    if (i + extra >= text.size()) {  // cut short
        ++i;
        return kReplacement;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) {
            // Just the lead byte is consumed, so a valid character right behind it survives: C3 41
            // gives U+FFFD and then "A".
            ++i;
            return kReplacement;
        }
        c = (c << 6) | (b & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        // The bytes left over are then refused one by one: ED A0 80 decodes to the surrogate
        // 0xD800 and ends up as three U+FFFD.
        ++i;
        return kReplacement;
    }
    i += extra + 1;
    return c;
}

}  // namespace

std::string JniStrings::utf16ToUtf8(const jchar* chars, size_t length) {
    std::string out;
    out.reserve(length);
    for (size_t i = 0; i < length; ++i) {
        const char32_t u = chars[i];
        if (isHigh(u) && i + 1 < length && isLow(chars[i + 1])) {
            // Undoes the split in appendUtf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
            appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (chars[i + 1] - 0xDC00));
            ++i;
        } else if (isHigh(u) || isLow(u)) {
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

std::u16string JniStrings::utf8ToUtf16(const std::string& text) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) appendUtf16(out, decodeUtf8(text, i));
    return out;
}

std::string JniStrings::toUtf8(JNIEnv* env, jstring text) {
    if (!env || !text) return {};
    const jsize length = env->GetStringLength(text);
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (!chars) {
        env->ExceptionClear();
        return {};
    }
    std::string out = utf16ToUtf8(chars, static_cast<size_t>(length));
    env->ReleaseStringChars(text, chars);
    return out;
}

jstring JniStrings::toJava(JNIEnv* env, const std::string& text) {
    if (!env) return nullptr;
    const std::u16string units = utf8ToUtf16(text);
    static_assert(sizeof(jchar) == sizeof(char16_t));
    jstring s = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    if (!s) env->ExceptionClear();
    return s;
}
