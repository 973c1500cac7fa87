// The functions the Android shell calls, on its own threads. Game work is handed to the main thread; the window
// changes only touch the audio service, which is safe from any thread.
#include <jni.h>

#include <memory>

#include "engine/base/base.h"
#include "services/EngineUtil.h"
#include "services/PurchaseUtil.h"
#include "services/SoundManager.h"
#include "services/VideoPlayer.h"
#include "services/jni/AnalyticsKit.h"
#include "services/jni/JniContext.h"
#include "services/jni/JniPlatform.h"

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/)
{
    void* env = nullptr;
    if (vm->GetEnv(&env, JniContext::VERSION) != JNI_OK) return JNI_ERR;
    // The JVM may ask again for a library that depends on this one: the platform is installed once.
    if (!JniContext::vm()) {
        JniContext::attachVM(vm, static_cast<JNIEnv*>(env));
        AnalyticsKit::setJavaVM(vm);
        Platform::install(std::make_unique<JniPlatform>());
    }
    return JniContext::VERSION;
}

JNIEXPORT void JNICALL Java_com_zelk_quillotop_GameActivity_onWindowChange(JNIEnv*, jobject)
{
    engine::log("Java_com_zelk_quillotop_GameActivity_onWindowChange");
    SoundManager::getInstance()->handleForeground();
}

JNIEXPORT void JNICALL Java_com_zelk_quillotop_GameActivity_onWindowChange1(JNIEnv*, jobject)
{
    engine::log("Java_com_zelk_quillotop_GameActivity_onWindowChange1");
    SoundManager::getInstance()->handleBackground();
}

JNIEXPORT void JNICALL Java_com_zelk_quillotop_Native_passActivityInstanceToNative(JNIEnv* env, jclass, jobject activity)
{
    JniContext::keepActivity(env, activity);
}

JNIEXPORT void JNICALL Java_com_zelk_quillotop_Native_setUmengChannel(JNIEnv* env, jclass, jstring channel)
{
    AnalyticsKit::setChannel(JniContext::toUtf8(env, channel));
}

JNIEXPORT void JNICALL Java_com_zelk_quillotop_Native_socialShareResult(JNIEnv*, jclass, jint result)
{
    // The game starts no share requests; the result is only noted.
    EngineUtil::scheduleFunction([result] { engine::log("socialShareResult: %d", static_cast<int>(result)); }, 0);
}

JNIEXPORT void JNICALL Java_com_zelk_quillotop_Native_videoFinished(JNIEnv*, jclass)
{
    EngineUtil::scheduleFunction([] { VideoPlayer::videoFinished(); }, 0);
}

// Declared with an object receiver: a static or an instance method of PaymentHelper passes its class or itself.
JNIEXPORT void JNICALL Java_com_zelk_quillotop_PaymentHelper_cdKeyResult(JNIEnv*, jobject, jint kind, jint type,
                                                                         jint amount)
{
    PurchaseUtil::postCdKeyResult(kind, type, amount);
}

} // extern "C"
