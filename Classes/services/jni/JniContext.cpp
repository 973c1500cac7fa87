/*
 * Gives native code its way into Java. attachVM must run first, during library load: it publishes
 * the VM that env() needs and caches the shell classes that findClass hands out. Threads attached
 * by env() stay attached until they end, when a thread-local object detaches them. Strings cross
 * as UTF-16 units and are converted by TextEncoding.
 */
#include "services/jni/JniContext.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <vector>

#include "engine/base/base.h"
#include "services/TextEncoding.h"

namespace {
// Looked up at load because FindClass on an attached native thread uses the system class loader,
// which does not see the app's classes.
const char* const SHELL_CLASSES[] = {"com/zelk/quillotop/Native", "com/zelk/quillotop/PaymentHelper"};
constexpr size_t SHELL_CLASS_COUNT = sizeof SHELL_CLASSES / sizeof SHELL_CLASSES[0];

std::atomic<JavaVM*> theVM{nullptr};
// Written at load, before any game thread asks; read-only afterwards.
jclass shellClasses[SHELL_CLASS_COUNT] = {};
std::mutex activityMutex;
jobject theActivity = nullptr;

// Detaches a thread this library attached when the thread ends.
struct AttachedThread {
    JavaVM* attachedTo = nullptr;
    ~AttachedThread()
    {
        if (attachedTo) attachedTo->DetachCurrentThread();
    }
};
thread_local AttachedThread attachedThread;
} // namespace

void JniContext::attachVM(JavaVM* vm, JNIEnv* env)
{
    JavaVM* expected = nullptr;
    // Only the first call gets past this exchange; later ones leave the VM and classes alone.
    if (!theVM.compare_exchange_strong(expected, vm)) return;
    for (size_t i = 0; i < SHELL_CLASS_COUNT; ++i) {
        jclass local = env->FindClass(SHELL_CLASSES[i]);
        if (!local) {
            // A pending exception must be cleared before the next FindClass may be called.
            env->ExceptionClear();
            engine::log("JNI: class %s not found at load", SHELL_CLASSES[i]);
            continue;
        }
        // The local reference dies when the load call returns; the global one is valid on all
        // threads.
        shellClasses[i] = static_cast<jclass>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
    }
}

JavaVM* JniContext::vm() { return theVM.load(); }

JNIEnv* JniContext::env()
{
    JavaVM* vm = theVM.load();
    if (!vm) return nullptr;
    void* env = nullptr;
    jint got = vm->GetEnv(&env, VERSION);
    if (got == JNI_OK) return static_cast<JNIEnv*>(env);
    if (got != JNI_EDETACHED) return nullptr;
    JNIEnv* attached = nullptr;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&attached), nullptr) != JNI_OK) return nullptr;
    // Marked only when attached here, so a thread that Java owns is never detached by this
    // library.
    attachedThread.attachedTo = vm;
    return attached;
}

jclass JniContext::findClass(JNIEnv* env, const char* name)
{
    for (size_t i = 0; i < SHELL_CLASS_COUNT; ++i)
        if (shellClasses[i] && std::strcmp(SHELL_CLASSES[i], name) == 0) return shellClasses[i];
    // A local reference: callers run inside a local frame.
    jclass found = env->FindClass(name);
    if (!found) env->ExceptionClear();
    return found;
}

bool JniContext::clearException(JNIEnv* env, const char* what)
{
    if (!env->ExceptionCheck()) return false;
    // Describing comes first, as it prints the exception that the next call removes.
    env->ExceptionDescribe();
    env->ExceptionClear();
    engine::log("JNI: %s failed with an exception", what);
    return true;
}

std::string JniContext::toUtf8(JNIEnv* env, jstring text)
{
    if (!text) return "";
    jsize length = env->GetStringLength(text);
    std::vector<jchar> units(static_cast<size_t>(length));
    if (length > 0) env->GetStringRegion(text, 0, length, units.data());
    return TextEncoding::utf16ToUtf8(std::u16string(units.begin(), units.end()));
}

jstring JniContext::toJava(JNIEnv* env, const std::string& text)
{
    std::u16string wide = TextEncoding::utf8ToUtf16(text);
    std::vector<jchar> units(wide.begin(), wide.end());
    // An empty vector may have a null data pointer, so an empty text passes this unit's address
    // with length 0.
    const jchar none = 0;
    jstring made = env->NewString(units.empty() ? &none : units.data(), static_cast<jsize>(units.size()));
    if (!made) clearException(env, "NewString");
    return made;
}

void JniContext::keepActivity(JNIEnv* env, jobject activity)
{
    // The argument is valid only during the caller's native call, so a global reference is made to
    // outlast it.
    jobject kept = activity ? env->NewGlobalRef(activity) : nullptr;
    std::lock_guard<std::mutex> lock(activityMutex);
    if (theActivity) env->DeleteGlobalRef(theActivity);
    theActivity = kept;
}

jobject JniContext::activity()
{
    std::lock_guard<std::mutex> lock(activityMutex);
    return theActivity;
}
