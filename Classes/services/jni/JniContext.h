#pragma once

#include <jni.h>

#include <string>

/// The Java side as the native library sees it: the VM, each thread's JNI environment, the shell's classes and
/// activity, and text in both directions as real UTF-8 (JNI's own "UTF" is a modified form that breaks
/// characters outside the basic plane).
class JniContext {
public:
    /// The JNI version the library needs.
    static constexpr jint VERSION = JNI_VERSION_1_6;

    /// Remembers the VM and looks up the shell's classes while the loading class loader is at hand. Once per VM.
    static void attachVM(JavaVM* vm, JNIEnv* env);
    /// The VM, or none before the library was loaded by one.
    static JavaVM* vm();
    /// The calling thread's environment, attaching a native thread (detached again when it ends); none without VM.
    static JNIEnv* env();

    /// A shell class by slash-separated name: the one found at load, else looked up now; none when missing.
    static jclass findClass(JNIEnv* env, const char* name);
    /// Clears a pending Java exception, logging what was being done; whether there was one.
    static bool clearException(JNIEnv* env, const char* what);

    /// The text of a Java string as UTF-8; empty for none.
    static std::string toUtf8(JNIEnv* env, jstring text);
    /// A new local Java string holding UTF-8 text; none when the VM is out of memory.
    static jstring toJava(JNIEnv* env, const std::string& text);

    /// Keeps a global reference to the shell's activity, replacing an earlier one.
    static void keepActivity(JNIEnv* env, jobject activity);
    /// The activity kept last, or none.
    static jobject activity();
};
