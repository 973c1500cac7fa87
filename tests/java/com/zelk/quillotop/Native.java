package com.zelk.quillotop;

import java.util.List;
import java.util.concurrent.CopyOnWriteArrayList;

/** The shell's static side, as the test needs it: fixed answers, and a record of every call the game makes. */
public final class Native {
    /** Answered by getDeviceId: characters outside the basic plane must reach the game intact. */
    public static final String DEVICE_ID = "设备-\uD83D\uDE00-01";
    public static final String APP_VERSION = "3.1.4";

    /** Every call from the game, one line each, in order. */
    public static final List<String> calls = new CopyOnWriteArrayList<>();

    private Native() {}

    public static String getDeviceId() {
        calls.add("getDeviceId");
        return DEVICE_ID;
    }

    public static String getRunningAppVersion() {
        calls.add("getRunningAppVersion");
        return APP_VERSION;
    }

    public static void schedulePetNotification(int id, String title, String text, int delaySeconds) {
        calls.add("schedulePetNotification " + id + " " + title + " | " + text + " | " + delaySeconds);
    }

    public static void cancelPetNotification(int id) {
        calls.add("cancelPetNotification " + id);
    }

    public static void playVideo(String path) {
        calls.add("playVideo " + path);
    }

    public static native void passActivityInstanceToNative(GameActivity activity);

    public static native void setUmengChannel(String channel);

    public static native void socialShareResult(int result);

    public static native void videoFinished();
}
