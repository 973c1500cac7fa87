package com.zelk.quillotop;

import java.util.concurrent.atomic.AtomicInteger;

/**
 * The shell's store side, as the test needs it. The game makes a new instance for every call. A gift code is
 * checked here and answered from a thread of the shell's own, as a server round trip would.
 */
public final class PaymentHelper {
    /** The one gift code this shell knows: 50 diamonds. */
    public static final String GIFT_CODE = "码\uD83C\uDF81-50";

    public static final AtomicInteger instances = new AtomicInteger();

    public PaymentHelper() {
        instances.incrementAndGet();
    }

    public String getSerTime() {
        return "2015-06-01";
    }

    public String getUid() {
        return "玩家\uD83D\uDC3B";
    }

    public boolean getMusicState() {
        return false;
    }

    public boolean isShowMoreGame() {
        return true;
    }

    public void moreGame() {
        Native.calls.add("moreGame");
    }

    /** Throws: the game must take the default answer and carry on. */
    public boolean isShowKefu() {
        throw new IllegalStateException("customer service is down");
    }

    public void showKeFu() {
        Native.calls.add("showKeFu");
    }

    public boolean isChannel_Dianxin() {
        return true;
    }

    public void exitGame() {
        Native.calls.add("exitGame");
    }

    public void sendCDKey(String code) {
        Native.calls.add("sendCDKey " + code);
        if (!code.equals(GIFT_CODE)) return;
        Thread answer = new Thread(() -> cdKeyResult(1, 1, 50), "gift-code-server");
        answer.start();
    }

    public void sendCollect(int a, int b) {
        Native.calls.add("sendCollect " + a + " " + b);
    }

    public void sendDeadLog(int a, int b, int c, int d, int e, int f, int g) {
        Native.calls.add("sendDeadLog " + a + " " + b + " " + c + " " + d + " " + e + " " + f + " " + g);
    }

    public void buyLog(int a, int b, int c, int diamonds) {
        Native.calls.add("buyLog " + a + " " + b + " " + c + " " + diamonds);
    }

    public native void cdKeyResult(int kind, int type, int amount);
}
