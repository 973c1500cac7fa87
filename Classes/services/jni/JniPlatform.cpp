/*
 * Answers the game's platform requests by calling Java, using static methods of one shell class
 * and a new object of the other for each call. The JavaCall constructor goes from environment to
 * local frame, class and method id, and leaves the id null at the first failure, so ready() must
 * be checked before calling or making a string argument. When a lookup or call fails, requests
 * with an answer return a fallback and void requests are dropped.
 */
#include "services/jni/JniPlatform.h"

#include <utility>

#include "services/jni/JniContext.h"

namespace {
const char* const NATIVE = "com/zelk/quillotop/Native";
const char* const PAYMENT = "com/zelk/quillotop/PaymentHelper";

// One Java call: its local references go with the frame, so a native thread that never returns to Java does
// not pile them up.
class JavaCall {
public:
    // onInstance chooses the route: false looks up a static method, true creates an object with
    // the no-argument constructor and looks up an instance method.
    JavaCall(const char* className, const char* method, const char* signature, bool onInstance)
        : method_(method)
    {
        JNIEnv* env = JniContext::env();
        if (!env) return;
        if (env->PushLocalFrame(16) != JNI_OK) {
            JniContext::clearException(env, "PushLocalFrame");
            return;
        }
        // Set only once the frame is pushed, because the destructor pops a frame whenever env_ is
        // set.
        env_ = env;
        jclass cls = JniContext::findClass(env_, className);
        // findClass has already cleared its exception, so nothing is left pending here.
        if (!cls) return;
        if (!onInstance) {
            id_ = env_->GetStaticMethodID(cls, method, signature);
            // A failed lookup leaves a Java exception pending, which would upset the next JNI call
            // on this thread.
            if (!id_) JniContext::clearException(env_, method);
            cls_ = cls;
            return;
        }
        // Each JavaCall makes its own object, so fields set on it by one request are not seen by
        // the next.
        jmethodID constructor = env_->GetMethodID(cls, "<init>", "()V");
        if (!constructor) {
            JniContext::clearException(env_, "<init>");
            return;
        }
        object_ = env_->NewObject(cls, constructor);
        if (!object_) {
            JniContext::clearException(env_, "<init>");
            return;
        }
        id_ = env_->GetMethodID(cls, method, signature);
        if (!id_) JniContext::clearException(env_, method);
    }
    ~JavaCall()
    {
        // Frees the class, object, strings and answer together; passing null means no reference is
        // carried out of the frame.
        if (env_) env_->PopLocalFrame(nullptr);
    }
    JavaCall(const JavaCall&) = delete;
    JavaCall& operator=(const JavaCall&) = delete;

    /// Whether the method was found.
    bool ready() const { return id_ != nullptr; }
    JNIEnv* env() const { return env_; }

    // The arguments go through C varargs, which nothing checks against the signature, so callers
    // must pass exact JNI types such as jint.
    template <class... Args> void callVoid(Args... args)
    {
        // object_ is set only on the instance route, so it also tells which kind of call to make.
        if (object_) env_->CallVoidMethod(object_, id_, args...);
        else env_->CallStaticVoidMethod(cls_, id_, args...);
        JniContext::clearException(env_, method_);
    }

    template <class... Args> bool callBool(bool fallback, Args... args)
    {
        jboolean answer = object_ ? env_->CallBooleanMethod(object_, id_, args...)
                                  : env_->CallStaticBooleanMethod(cls_, id_, args...);
        // The exception is tested first because the answer means nothing after a throw.
        return JniContext::clearException(env_, method_) ? fallback : answer == JNI_TRUE;
    }

    template <class... Args> bool callString(std::string& out, Args... args)
    {
        jobject answer = object_ ? env_->CallObjectMethod(object_, id_, args...)
                                 : env_->CallStaticObjectMethod(cls_, id_, args...);
        if (JniContext::clearException(env_, method_)) return false;
        // Copied into a std::string now, since the Java reference ends with the frame. A null
        // answer counts as success and gives an empty text.
        out = JniContext::toUtf8(env_, static_cast<jstring>(answer));
        return true;
    }

    /// A Java string for an argument, freed with the frame.
    jstring text(const std::string& utf8) { return JniContext::toJava(env_, utf8); }

private:
    // The pointer is kept, not the text, so the name must outlive the call; string literals do.
    const char* method_;
    JNIEnv* env_ = nullptr;
    jclass cls_ = nullptr;
    jobject object_ = nullptr;
    jmethodID id_ = nullptr;
};

std::string nativeString(const char* method, std::string fallback)
{
    JavaCall call(NATIVE, method, "()Ljava/lang/String;", false);
    std::string answer;
    // The fallback replaces a failed call only: an empty answer from Java is returned as it is.
    return call.ready() && call.callString(answer) ? answer : fallback;
}

std::string paymentString(const char* method, std::string fallback)
{
    JavaCall call(PAYMENT, method, "()Ljava/lang/String;", true);
    std::string answer;
    return call.ready() && call.callString(answer) ? answer : fallback;
}

bool paymentBool(const char* method, bool fallback)
{
    JavaCall call(PAYMENT, method, "()Z", true);
    // Java's false is returned as false; the fallback covers a failed lookup or an exception.
    return call.ready() ? call.callBool(fallback) : fallback;
}

template <class... Args> void paymentVoid(const char* method, const char* signature, Args... args)
{
    JavaCall call(PAYMENT, method, signature, true);
    if (call.ready()) call.callVoid(args...);
}
} // namespace

// The qualified name runs the base class's version, not this override, which would call itself
// without end. The fallback is worked out before Java is asked, even when it is not needed.
std::string JniPlatform::getDeviceId() { return nativeString("getDeviceId", Platform::getDeviceId()); }

std::string JniPlatform::getRunningAppVersion()
{
    return nativeString("getRunningAppVersion", Platform::getRunningAppVersion());
}

void JniPlatform::schedulePetNotification(int id, const std::string& title, const std::string& text, int delaySeconds)
{
    JavaCall call(NATIVE, "schedulePetNotification", "(ILjava/lang/String;Ljava/lang/String;I)V", false);
    // The strings are made inside the call's frame and only after ready(), which guarantees an
    // environment to make them with. Types and order follow the signature: int, two strings, int.
    if (call.ready()) call.callVoid(static_cast<jint>(id), call.text(title), call.text(text), static_cast<jint>(delaySeconds));
}

void JniPlatform::cancelPetNotification(int id)
{
    JavaCall call(NATIVE, "cancelPetNotification", "(I)V", false);
    if (call.ready()) call.callVoid(static_cast<jint>(id));
}

void JniPlatform::playVideo(const std::string& path)
{
    JavaCall call(NATIVE, "playVideo", "(Ljava/lang/String;)V", false);
    if (call.ready()) call.callVoid(call.text(path));
}

std::string JniPlatform::getSerTime() { return paymentString("getSerTime", Platform::getSerTime()); }
std::string JniPlatform::getUid() { return paymentString("getUid", Platform::getUid()); }
bool JniPlatform::getMusicState() { return paymentBool("getMusicState", Platform::getMusicState()); }
bool JniPlatform::isShowMoreGame() { return paymentBool("isShowMoreGame", Platform::isShowMoreGame()); }
void JniPlatform::moreGame() { paymentVoid("moreGame", "()V"); }
bool JniPlatform::isShowKefu() { return paymentBool("isShowKefu", Platform::isShowKefu()); }
void JniPlatform::showKeFu() { paymentVoid("showKeFu", "()V"); }
bool JniPlatform::isChannel_Dianxin() { return paymentBool("isChannel_Dianxin", Platform::isChannel_Dianxin()); }
void JniPlatform::exitGame() { paymentVoid("exitGame", "()V"); }

void JniPlatform::sendCDKey(const std::string& code)
{
    JavaCall call(PAYMENT, "sendCDKey", "(Ljava/lang/String;)V", true);
    if (call.ready()) call.callVoid(call.text(code));
}

void JniPlatform::sendCollect(int a, int b) { paymentVoid("sendCollect", "(II)V", jint(a), jint(b)); }

void JniPlatform::sendDeadLog(int a, int b, int c, int d, int e, int f, int g)
{
    paymentVoid("sendDeadLog", "(IIIIIII)V", jint(a), jint(b), jint(c), jint(d), jint(e), jint(f), jint(g));
}

void JniPlatform::buyLog(int a, int b, int c, int d) { paymentVoid("buyLog", "(IIII)V", jint(a), jint(b), jint(c), jint(d)); }
