package com.zelk.quillotop;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Arrays;
import java.util.Comparator;
import java.util.function.BooleanSupplier;
import java.util.stream.Stream;

/**
 * Loads the game's JNI library into this JVM, runs its main loop on a thread of its own and calls the entry points
 * from other Java threads, as the Android shell does; checks what the game does with them.
 * Argument: the content folder; the writable folder is a fresh temporary one. Exit status 0 when every check
 * passed.
 */
public final class TestDriver {
    private static int failures = 0;

    /** The game's main loop: steps frames until told to stop. */
    private static final class GameLoop extends Thread {
        private volatile boolean running = true;

        GameLoop() {
            super("game-main");
        }

        @Override
        public void run() {
            while (running) {
                TestGame.step();
                try {
                    Thread.sleep(2);
                } catch (InterruptedException e) {
                    return;
                }
            }
        }

        void finish() throws InterruptedException {
            running = false;
            join();
        }
    }

    private static void check(boolean ok, String what) {
        if (ok) {
            System.out.println("ok: " + what);
        } else {
            ++failures;
            System.out.println("FAILED: " + what);
        }
    }

    private static String text(byte[] utf8) {
        return new String(utf8, StandardCharsets.UTF_8);
    }

    /** Whether the game's bytes are exactly the UTF-8 of the Java text. */
    private static boolean sameText(byte[] utf8, String expected) {
        return Arrays.equals(utf8, expected.getBytes(StandardCharsets.UTF_8));
    }

    private static boolean logged(String line) {
        return Arrays.asList(text(TestGame.query("log")).split("\n")).contains(line);
    }

    private static void waitFor(BooleanSupplier condition, String what) throws InterruptedException {
        long deadline = System.nanoTime() + 20_000_000_000L;
        while (!condition.getAsBoolean()) {
            if (System.nanoTime() > deadline) {
                check(false, what + " (timed out)");
                return;
            }
            Thread.sleep(5);
        }
        check(true, what);
    }

    /** Runs work on a shell thread of its own and waits for it, as the activity's threads call in. */
    private static void onShellThread(Runnable work) throws InterruptedException {
        Thread shell = new Thread(work, "shell");
        shell.start();
        shell.join();
    }

    public static void main(String[] args) throws Exception {
        System.loadLibrary("lumifrax_jni");
        System.loadLibrary("lumifrax_jni_test_support");
        Path writable = Files.createTempDirectory("lumifrax-jni-");
        TestGame.start(args[0], writable + "/");
        GameLoop loop = new GameLoop();
        loop.start();
        try {
            run();
        } finally {
            loop.finish();
            removeAll(writable);
        }
        System.out.println(failures == 0 ? "all JNI checks passed" : failures + " JNI checks failed");
        System.exit(failures == 0 ? 0 : 1);
    }

    private static void removeAll(Path folder) throws IOException {
        try (Stream<Path> paths = Files.walk(folder)) {
            for (Path p : (Iterable<Path>) paths.sorted(Comparator.reverseOrder())::iterator) Files.delete(p);
        }
    }

    private static void run() throws Exception {
        check(TestGame.number("onLoadVersion") == 0x00010006, "JNI_OnLoad returns JNI 1.6");

        onShellThread(() -> Native.passActivityInstanceToNative(new GameActivity()));
        check(TestGame.number("activityKept") == 1, "the activity is kept");

        // Java to C++: the answers arrive as real UTF-8.
        check(sameText(TestGame.query("deviceId"), Native.DEVICE_ID), "device id with an emoji arrives as UTF-8");
        check(sameText(TestGame.query("savedDeviceId"), Native.DEVICE_ID), "the first run saves that device id");
        check(sameText(TestGame.query("appVersion"), Native.APP_VERSION), "application version");
        check(sameText(TestGame.query("uid"), "玩家\uD83D\uDC3B"), "user id with an emoji");
        check(sameText(TestGame.query("serverDate"), "2015-06-01"), "server date");
        check(TestGame.number("musicState") == 0, "music state");
        check(TestGame.number("showMoreGame") == 1, "more-games flag");
        check(TestGame.number("dianxin") == 1, "channel flag");
        check(TestGame.number("showKefu") == 0, "a Java exception gives the default answer");
        String channel = "渠道\uD83D\uDE80";
        onShellThread(() -> Native.setUmengChannel(channel));
        check(sameText(TestGame.query("channel"), channel), "the channel name arrives as UTF-8");

        // Gift codes: the result arrives on a shell thread and is applied on the main thread, and saved.
        TestGame.act("watchDiamonds");
        int before = TestGame.number("diamonds");
        onShellThread(() -> new PaymentHelper().cdKeyResult(1, 1, 50));
        waitFor(() -> TestGame.number("diamonds") == before + 50, "cdKeyResult(1, 1, 50) adds 50 diamonds");
        check(TestGame.number("savedDiamonds") == before + 50, "the diamonds are in the save file");
        check(logged("Java_com_zelk_quillotop_GameActivity_cdKeyResult"), "the gift-code entry point logs");
        TestGame.act("sendCDKey");
        check(Native.calls.contains("sendCDKey " + PaymentHelper.GIFT_CODE), "C++ to Java: the typed code as UTF-16");
        check(logged("sendCDKey!!!!!: 码\uD83C\uDF81-50"), "sendCDKey logs the code");
        waitFor(() -> TestGame.number("diamonds") == before + 100, "the shell's answer to the code is granted");
        check(TestGame.number("diamondChangesOffMain") == 0, "every diamond change ran on the main thread");

        // Window changes pause and resume the music.
        TestGame.act("playMusic");
        check(text(TestGame.query("music")).equals("playing"), "music plays");
        onShellThread(() -> new GameActivity().onWindowChange1());
        check(text(TestGame.query("music")).equals("paused"), "onWindowChange1 pauses the music");
        check(logged("Java_com_zelk_quillotop_GameActivity_onWindowChange1"), "onWindowChange1 logs its name");
        onShellThread(() -> new GameActivity().onWindowChange());
        check(text(TestGame.query("music")).equals("playing"), "onWindowChange resumes it");
        check(logged("Java_com_zelk_quillotop_GameActivity_onWindowChange"), "onWindowChange logs its name");

        // The video's callback runs once, on the main thread.
        TestGame.act("playVideo");
        check(Native.calls.contains("playVideo video/开场\uD83D\uDE00.mp4"), "the video path reaches Java intact");
        onShellThread(() -> {
            Native.videoFinished();
            Native.videoFinished();
        });
        waitFor(() -> TestGame.number("videoCallbacks") >= 1, "videoFinished runs the remembered callback");
        for (int i = 0; i < 5; ++i) TestGame.act("nothing");
        check(TestGame.number("videoCallbacks") == 1, "only once");
        check(TestGame.number("videoCallbacksOffMain") == 0, "on the main thread");

        onShellThread(() -> Native.socialShareResult(3));
        waitFor(() -> logged("socialShareResult: 3"), "the share result reaches the main thread");

        // Notifications and usage reports reach the shell unchanged; each store call makes a new PaymentHelper.
        TestGame.act("notify");
        check(Native.calls.contains("schedulePetNotification 2 宠物\uD83D\uDC12 | 回来了 | 60"), "pet notification");
        check(Native.calls.contains("cancelPetNotification 2"), "notification withdrawn");
        int diamonds = TestGame.number("diamonds");
        int instances = PaymentHelper.instances.get();
        TestGame.act("reports");
        check(PaymentHelper.instances.get() == instances + 6, "a new PaymentHelper for every call");
        for (String call : new String[] {"moreGame", "showKeFu", "sendCollect 1 2", "sendDeadLog 1 2 3 4 5 6 7",
                                         "buyLog 4 15 6 " + diamonds, "exitGame"}) {
            check(Native.calls.contains(call), call);
        }
    }
}
