#pragma once
#include <jni.h>

#include <string>

// Text between the game (UTF-8) and Java (UTF-16). JNI's own "UTF" calls use modified UTF-8, which
// writes characters outside the basic plane as two three-byte halves; a picture path with such a
// character would then name another file, so the conversion is done here.
class JniStrings {
public:
    // "" for a null string. Unpaired surrogates become U+FFFD.
    static std::string toUtf8(JNIEnv* env, jstring text);
    // A new local reference (the caller deletes it); null, with no exception left pending, when
    // the JVM is out of memory. Malformed UTF-8 becomes U+FFFD.
    static jstring toJava(JNIEnv* env, const std::string& text);

    // The conversions themselves.
    static std::string utf16ToUtf8(const jchar* chars, size_t length);
    static std::u16string utf8ToUtf16(const std::string& text);
};
