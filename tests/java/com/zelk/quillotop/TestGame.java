package com.zelk.quillotop;

/**
 * The test's own door into the game library (from a support library of the test, not the game's): start it,
 * step its frames, and ask it questions that are answered on its main thread.
 */
final class TestGame {
    private TestGame() {}

    /** Sets up the content and writable folders and a silent audio engine. */
    static native void start(String assetsDir, String writableDir);

    /** One frame of the game's main loop, on the calling thread, which thereby is the game's main thread. */
    static native void step();

    /** A text answer of the game, as its UTF-8 bytes. */
    static native byte[] query(String name);

    /** A number answer of the game. */
    static native int number(String name);

    /** Makes the game do something on its main thread. */
    static native void act(String name);
}
