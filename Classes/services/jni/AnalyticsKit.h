#pragma once

#include <jni.h>

#include <string>

/// Holds what the analytics kit is handed: the Java VM and the sales channel. The game records no events.
class AnalyticsKit {
public:
    /// The VM the kit's native side talks to.
    static void setJavaVM(JavaVM* vm);
    /// The sales channel the shell reports; from any thread.
    static void setChannel(const std::string& channel);
    /// The channel reported last (empty before); from any thread.
    static std::string channel();
};
