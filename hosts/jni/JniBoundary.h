#pragma once

#include <exception>

// A C++ exception that reaches a JNI frame aborts the whole app, so nothing thrown inside the
// library may leave an exported entry point. Each one runs its body through run() or answer():
// whatever is thrown is caught and logged under the entry point's name, and the caller gets the
// failure value. What the game was doing is left to JniHost, which keeps it consistent.
//
//   JNIEXPORT void JNICALL ...nativeFoo(JNIEnv*, jclass) { JniBoundary::run("nativeFoo", [] { ... }); }
class JniBoundary {
public:
    template <class Body>
    static void run(const char* entry, Body&& body) noexcept {
        try {
            body();
        } catch (const std::exception& e) {
            report(entry, e.what());
        } catch (...) {
            report(entry, nullptr);
        }
    }

    // The body's result, or `failed` when it threw.
    template <class Result, class Body>
    static Result answer(const char* entry, Result failed, Body&& body) noexcept {
        try {
            return body();
        } catch (const std::exception& e) {
            report(entry, e.what());
        } catch (...) {
            report(entry, nullptr);
        }
        return failed;
    }

private:
    // Logs "jni: ENTRY threw: WHAT"; never throws itself (out of memory included).
    static void report(const char* entry, const char* what) noexcept;
};
